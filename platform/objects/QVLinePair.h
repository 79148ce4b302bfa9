#pragma once
// CQVLinePair: two drawing objects of one class (two lines or two arcs) tied
// together (class id 8), locked while the pair exists, drawn as a dashed
// display segment.
//
// The segment joins the mid points of the two objects (GetMidPoint: lines and
// arcs have one); it is computed in SetObject2, Regenerate and each Draw, and
// the pair's box is its extent. It is not stored. A pair whose object is
// missing keeps that pointer NULL and draws nothing.
//
// Locks follow the plane's rule: held exactly while the pair is not marked
// deleted (Delete unlocks when it sets the mark, Revive locks again).
#include "QVDrwGeneral.h"

enum
{
    IDS_QV_LINEPAIR = 42053 // "对偶线"
};

class VORLANE_API CQVLinePair : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVLinePair)

public:
    CQVLinePair();
    CQVLinePair(const CQVLinePair& other);
    CQVLinePair& operator=(const CQVLinePair& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVLinePair() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Delete() override;
    void Revive() override;
    void Regenerate(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual void SetObject1(CQVDrwGeneral* object);
    virtual void SetObject2(CQVDrwGeneral* object);
    virtual CQVDrwGeneral* GetObject1();
    virtual CQVDrwGeneral* GetObject2();
    virtual void GenerateID();
    virtual void LockObjects(BOOL lock);

    // The stored ids (for the document's import, which rewrites them).
    int GetID1() const { return m_iID1; }
    int GetID2() const { return m_iID2; }
    void SetIDs(int id1, int id2)
    {
        m_iID1 = id1;
        m_iID2 = id2;
    }
    const QVPoint2<double>& GetSegmentStart() const { return m_ptStart; }
    const QVPoint2<double>& GetSegmentEnd() const { return m_ptEnd; }

    static int m_iClassID;
    static int m_nImage;

protected:
    // The display segment from the objects' mid points, and the box with it.
    // FALSE while an object is missing.
    BOOL UpdateSegment();

    int m_iID1;
    int m_iID2;
    CQVDrwGeneral* m_pObject1;
    CQVDrwGeneral* m_pObject2;
    QVPoint2<double> m_ptStart;
    QVPoint2<double> m_ptEnd;
};
