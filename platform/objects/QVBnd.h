#pragma once
// Boundary conditions of the finite-element model. CQVBnd is the common base:
// a condition sits at a node position and carries the node number; the
// conditions placed on drawing objects (QVDrwBnd.h) also link the object
// they act on, which they keep locked. CQVBndDsp is the displacement
// constraint (class id 102), CQVBndPrp the pore water pressure (105); the
// load and the spring are in QVBndFrc.h and QVBndSpr.h.
#include "QVDrwGeneral.h"
#include "QVStrokes.h"

class CQVDoc;
class CQVDspPropertyPage;
class CQVPrpPropertyPage;

enum
{
    IDS_QV_BND_DSP = 42096,         // "位移约束"
    IDS_QV_BND_PRP = 42101,         // "孔隙水压力"
    IDS_QV_DSP_TIP = 41005,         // "位移边界:"
    IDS_QV_DSP_TIP_X = 41006,       // "X约束"
    IDS_QV_DSP_TIP_Y = 41007,       // "Y约束"
    IDS_QV_DSP_TIP_ROT = 41008,     // "转动约束"
    IDS_QV_PRP_TIP = 41014,         // "孔隙水压力:%g"
    IDS_QV_QS_DSP_TYPE = 42153,     // "约束类型"
    IDS_QV_QS_DSP_X = 42154,        // "X位移值"
    IDS_QV_QS_DSP_Y = 42155,        // "Y位移值"
    IDS_QV_QS_DSP_ROT = 42156,      // "转动位移值"
    IDS_QV_QS_DSP_CHOICE_X = 42157, // "X约束"
    IDS_QV_QS_DSP_CHOICE_Y = 42158, // "Y约束"
    IDS_QV_QS_DSP_CHOICE_R = 42159, // "转动约束"
    IDS_QV_QS_PRP_VALUE = 42181     // "孔隙水压力值"
};

// Constraint type bits.
enum
{
    QV_DSP_X = 0x1,
    QV_DSP_Y = 0x2,
    QV_DSP_ROTATION = 0x8,
    QV_DSP_FLEXIBLE = 0x8000 // the three values are prescribed displacements
};

class VORLANE_API CQVBnd : public CQVDrwGeneral
{
    DECLARE_SERIAL(CQVBnd)

public:
    CQVBnd();
    CQVBnd(const CQVBnd& other);
    CQVBnd& operator=(const CQVBnd& other);

    // ---------------------------------------------------------------- overrides, in the base's slot order
    ~CQVBnd() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    BOOL IsFEMObject() const override;
    void Delete() override;
    void Regenerate(const tagQVDRAWSETTING& settings) override;

    // ---------------------------------------------------------------- own virtual operations, after the base's hundred
    virtual const QVPoint2<double>& GetPosition() const;
    virtual int GetNodeNum() const;
    virtual CQVDrwGeneral* GetObjectA() const;
    virtual void SetPosition(const QVPoint2<double>& p);
    virtual void SetNodeNum(int number);
    virtual void SetObject(CQVDrwGeneral* object);
    // New node conditions for mesh points (the caller owns the list and its
    // objects); NULL for a node condition.
    virtual CQVDrwList* ApplyToFemModel(const CQVPointArray& points, const CArray<int, int>& nodes);

    // ---------------------------------------------------------------- non-virtual
    int GetObjectID() const { return m_iObjectID; }
    // A copy that enters a document takes its own lock on its carrier,
    // found again by id in that document (drawing-object conditions only).
    void AdoptLink(CQVDoc* doc);

protected:
    QVPoint2<double> m_ptPosition;
    int m_iNodeNum;
    int m_iObjectID;
    CQVDrwGeneral* m_pObject;
    // Whether this object holds one of the carrier's locks; copies share the
    // pointer without one until they enter a document.
    int m_bOwnsLock;
};

class VORLANE_API CQVBndDsp : public CQVBnd
{
    DECLARE_SERIAL(CQVBndDsp)

public:
    CQVBndDsp();
    CQVBndDsp(const CQVBndDsp& other);
    CQVBndDsp& operator=(const CQVBndDsp& other);

    ~CQVBndDsp() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void CalcBoundingBox(const tagQVDRAWSETTING& settings) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    virtual int GetConstraintType() const;
    virtual const double* GetConstraintValue() const;
    virtual void SetConstraintType(int type);
    virtual void SetConstraintValue(const double* values);

    static int m_iClassID;
    static int m_nImage;
    static CQVDspPropertyPage* m_pDspPropertyPage;

protected:
    int m_iConstraintType;
    double m_dValue[3];
    int m_bListBuilt;
    unsigned int m_nList;
};

class VORLANE_API CQVBndPrp : public CQVBnd
{
    DECLARE_SERIAL(CQVBndPrp)

public:
    CQVBndPrp();
    CQVBndPrp(const CQVBndPrp& other);
    CQVBndPrp& operator=(const CQVBndPrp& other);

    ~CQVBndPrp() override;
    void Serialize(CArchive& ar) override;
    CQVDrwGeneral* Copy() const override;
    int GetClassID() const override;
    void GetClassNameA(CString& out) const override;
    int GetImageIndex() const override;
    void PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) override;
    void EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok) override;
    void Update() override;
    void Draw(const tagQVDRAWSETTING& settings) override;
    void GDI_Draw(const tagQVDRAWSETTING& settings) override;
    BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p) override;
    BOOL GetTipText(const tagQVDRAWSETTING& settings, CString* text) override;
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override;
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override;

    virtual double GetPrpValue() const;
    virtual void SetPrpValue(double value);

    // ---------------------------------------------------------------- non-virtual
    // The symbol as last laid out (empty before the first drawing).
    const CQVStrokes& GetStrokes() const { return m_Strokes; }
    // Lays the symbol out into the strokes and the box, without drawing.
    void BuildSymbol(const tagQVDRAWSETTING& settings);

    static int m_iClassID;
    static int m_nImage;
    static CQVPrpPropertyPage* m_pPrpPropertyPage;

protected:
    double m_dPressure;
    CQVStrokes m_Strokes;
    int m_bListBuilt;
    unsigned int m_nList;
};
