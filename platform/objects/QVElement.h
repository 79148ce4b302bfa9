#pragma once
// CQVElement: an element of the finite-element model (class id 100). Its
// corners are kept as points and as node numbers, in node order; it may
// belong to a drawing object, which it keeps locked while it refers to it.
#include "QVDrwGeneral.h"

class CQVDoc;

enum
{
    IDS_QV_ELEMENT = 42136,         // "单元"
    IDS_QV_QS_ELEMENT_NUM = 42137,  // "单元号"
    IDS_QV_QS_VERTEX_COUNT = 42138  // "顶点数"
};

// Stored shapes; 0 lets the document or the point count decide.
enum
{
    QV_ELEMENT_AUTO = 0,
    QV_ELEMENT_LINE = 1,
    QV_ELEMENT_TRIANGLE = 2,
    QV_ELEMENT_QUADRILATERAL = 3,
    QV_ELEMENT_SPRING = 4
};

class VORLANE_API CQVElement : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVElement)

public:
    CQVElement();
    CQVElement(const CQVElement& other);
    CQVElement& operator=(const CQVElement& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVElement() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    BOOL IsFEMObject() const override;
    void Delete() override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Regenerate(const tagQVDRAWSETTING& settings) override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual CQVDrwGeneral* GetDrawObj() const;
    virtual int GetShape() const;
    virtual const CQVPointArray& GetPoints() const;
    virtual const CArray<int, int>& GetNodes() const;
    virtual int GetEleNum() const;
    virtual int get_id() const;
    virtual void SetDrawObj(CQVDrwGeneral* object);
    virtual void SetShape(int shape);
    virtual void SetPoints(const CQVPointArray& points);
    virtual void SetNodes(const CArray<int, int>& nodes);
    virtual void SetEleNum(int number);

protected:
    virtual int AutoSetShape(CQVDoc* doc);

public:
    // ---------------------------------------------------------------- non-virtual
    int GetDrawObjID() const { return m_iDrawObjID; }
    // The shape drawing uses: the stored one, else the document's or the
    // point count's, reduced to 0 (number only) when there are too few
    // points for it.
    int EffectiveShape(CQVDoc* doc);
    // A copy that enters a document takes its own lock on its drawing
    // object, found again by id in that document.
    void AdoptLink(CQVDoc* doc);

    static void ShowEleNum(int show);
    static void HideEleBorderWhenFill(int hide);

    static int m_bShowElementNumber;
    static int m_bHideElementBorderWhenFill;
    static int m_nImage;
    static int m_iClassID;

protected:
    int m_iDrawObjID;
    CQVDrwGeneral* m_pDrawObj;
    CQVPointArray m_Points;
    CArray<int, int> m_Nodes;
    int m_iShape;
    int m_iEleNum;
    // Whether this object holds one of the drawing object's locks; copies
    // share the pointer without one until they enter a document.
    int m_bOwnsLock;
};
