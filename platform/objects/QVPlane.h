#pragma once
// CQVPlane: a closed region (class id 7) bounded by existing curves of the
// same document: one outer boundary and up to ten holes, each a chain of
// curves that closes on itself. The plane owns no geometry: it refers to its
// curves, stores their ids, rebuilds its polygons from them and locks them
// while it exists. The slope module derives its soil areas from it.
//
// A plane keeps its curves locked exactly while it is not marked deleted:
// Delete unlocks only when it sets the mark, Revive locks again when it
// clears it. Whoever enters a plane into a document locks it once
// (LockObjects(TRUE)); a Copy holds the same curves without a lock of its own.
#include "QVDrwGeneral.h"

enum
{
    IDS_QV_PLANE = 42047,     // "面"
    IDS_QV_PLANE_TIP = 41004, // ", 内部边界面数:%d"
    QV_PLANE_MAX_INNER = 10
};

class VORLANE_API CQVPlane : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVPlane)

public:
    CQVPlane();
    CQVPlane(const CQVPlane& other);
    CQVPlane& operator=(const CQVPlane& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVPlane() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void Delete() override;
    void Revive() override;
    void Update() override;
    void Regenerate(const tagQVDRAWSETTING& settings) override;
    int ConvertToPoints(CQVPointArray& points, int n) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual CQVDrwList& GetOuterBoundary();
    virtual CQVDrwList& GetInnerBoundary(int i);
    virtual const CQVPointArray& GetOuterPoints() const;
    virtual const CQVPointArray& GetInnerPoints(int i) const;
    virtual void RemoveAll();
    virtual void GenerateID();
    virtual void LockObjects(BOOL lock);

    // ---------------------------------------------------------------- non-virtual
    // Signed area, positive for counter-clockwise order; 0 below 3 points.
    double CalculateAreaOfPolygon(const CQVPointArray& points);
    BOOL IsNeedReverseTheFirstCurvePoint(CQVDrwList& list);
    void AssemblePolygon(CQVPointArray& polygon, const CQVPointArray& points, BOOL reverse);
    void FormClosdPointsFromCurveList(CQVPointArray& polygon, CQVDrwList& list, int n);

    // The stored ids (for the document's import, which rewrites them).
    CArray<int, int>& GetOuterIDs() { return m_OuterIDs; }
    CArray<int, int>& GetInnerIDs(int i) { return m_InnerIDs[i]; }

    static int m_iClassID;
    static int m_nImage;

protected:
    void ReleaseList();
    BOOL HasCurves() const;

    CArray<int, int> m_OuterIDs;
    CArray<int, int> m_InnerIDs[QV_PLANE_MAX_INNER];
    CQVDrwList m_OuterList;
    CQVDrwList m_InnerList[QV_PLANE_MAX_INNER];
    CQVPointArray m_OuterPoints;
    CQVPointArray m_InnerPoints[QV_PLANE_MAX_INNER];
    int m_bListValid;
    unsigned int m_nList;
};
