#pragma once
// The property pages of the slope objects: the five reinforcement pages,
// the soil-area page, the concentrated-load page, the two result pages of
// the slip surfaces and the structural-plane page. Each edits one object or
// a selection of objects of its class; a selection shows values that
// differ between its objects as empty fields, and an empty field leaves
// every object's own value.
//
// Numbers go through DDX_Text_Fix (one object) or the strict list-mode
// reading: a text that is no number is refused with the invalid-number
// prompt and the page stays on that control, so a typo never zeroes or
// moves anything. A field left as it was shown keeps each object's exact
// value.
#include "fw_commctrl.h"
#include "fw_controls.h"
#include "fw_propsheet.h"

#include "QVDrwGeneral.h"
#include "SkarvelExport.h"
#include "SkarvelMaterials.h"

class CQVSoilNail;
class CQVSoilAnchor;
class CQVConcentrationLoad;
class CQVJointPLine;
class CSkarvelGraphicData;

// What every material page shares: the type combo, the read-only values of
// the chosen record, the type-differs flag. A page of a class names its
// table, its record's shown values and its object's type index.
class CSKARVEL_API CQVSlopeTypePropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CQVSlopeTypePropertyPage)

public:
    enum
    {
        MAX_VALUES = 8
    };

    CQVSlopeTypePropertyPage(UINT nIDTemplate, int nComboId, const int* valueIds, int nValues);
    ~CQVSlopeTypePropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    // Writes the page back; nothing before the page was shown.
    virtual void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    CComboBox m_TypeCombo;
    double m_dValue[MAX_VALUES]; // the chosen record's shown values
    CQVDrwGeneral* m_pObject;    // the object, or the selection's first
    CQVDrwList* m_pList;         // the selection; null for one object
    int m_nType;
    int m_bInitialised;
    int m_bSeveral;
    int m_bTypeDiffers;

protected:
    // The kind: its table's names, the shown values of a record, an
    // object's type index.
    virtual int TableCount(CSkarvelGraphicData* gd) const = 0;
    virtual CString TableName(CSkarvelGraphicData* gd, int i) const = 0;
    virtual void RecordValues(CSkarvelGraphicData* gd, int index, double* values) const = 0;
    virtual int GetObjectType(CQVDrwGeneral* obj) const = 0;
    virtual void SetObjectType(CQVDrwGeneral* obj, int type) const = 0;
    // The geometry a page adds (nail, anchor); nothing by default.
    virtual void ClearGeometryFlags() {}
    virtual void TakeGeometry() {}
    virtual void CompareGeometry(CQVDrwGeneral*) {}
    virtual void ExchangeGeometry(CDataExchange*) {}
    virtual void EmptyGeometry() {}
    virtual BOOL ReadListGeometry() { return TRUE; }
    virtual void WriteOne(CQVDrwGeneral*) {}
    virtual void WriteListed(CQVDrwGeneral*) {}

    void DoDataExchange(CDataExchange* pDX) override;
    // The read-only values into their controls, the editable ones left as
    // typed.
    void ShowValues();
    // A list-mode edit: empty gives flag 1; the text shown and left as it
    // was gives flag 1 and *pUntouched; else the strict reading (FALSE with
    // the prompt for a text that is no number).
    BOOL ReadListField(UINT id, int& flag, double& value, int* pUntouched = nullptr);
    // The type combo's id differs by page: its selection change is caught
    // here rather than in a message map.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelchangeType();

    int m_nComboId;
    const int* m_pValueIds;
    int m_nValues;
};

// 4032: soil nail, its material and its position and direction.
class CSKARVEL_API CQVSoilNailPropertyPage : public CQVSlopeTypePropertyPage
{
    DECLARE_DYNCREATE(CQVSoilNailPropertyPage)

public:
    enum
    {
        IDD = 4032
    };
    enum
    {
        D_X,
        D_Y,
        D_LENGTH,
        D_ANGLE,
        D_COUNT
    };
    CQVSoilNailPropertyPage();

    double m_dX, m_dY, m_dLength, m_dAngle;
    int m_bDiffers[D_COUNT];

protected:
    int TableCount(CSkarvelGraphicData* gd) const override;
    CString TableName(CSkarvelGraphicData* gd, int i) const override;
    void RecordValues(CSkarvelGraphicData* gd, int index, double* values) const override;
    int GetObjectType(CQVDrwGeneral* obj) const override;
    void SetObjectType(CQVDrwGeneral* obj, int type) const override;
    void ClearGeometryFlags() override;
    void TakeGeometry() override;
    void CompareGeometry(CQVDrwGeneral* obj) override;
    void ExchangeGeometry(CDataExchange* pDX) override;
    void EmptyGeometry() override;
    BOOL ReadListGeometry() override;
    void WriteOne(CQVDrwGeneral* obj) override;
    void WriteListed(CQVDrwGeneral* obj) override;
};

// 4033: soil anchor; its material's two lengths lay it out from its start.
class CSKARVEL_API CQVSoilAnchorPropertyPage : public CQVSlopeTypePropertyPage
{
    DECLARE_DYNCREATE(CQVSoilAnchorPropertyPage)

public:
    enum
    {
        IDD = 4033
    };
    enum
    {
        D_X,
        D_Y,
        D_ANGLE,
        D_COUNT
    };
    CQVSoilAnchorPropertyPage();

    double m_dX, m_dY, m_dAngle;
    int m_bDiffers[D_COUNT];
    int m_bAngleUntouched; // list mode: the shown common angle left as it was

protected:
    int TableCount(CSkarvelGraphicData* gd) const override;
    CString TableName(CSkarvelGraphicData* gd, int i) const override;
    void RecordValues(CSkarvelGraphicData* gd, int index, double* values) const override;
    int GetObjectType(CQVDrwGeneral* obj) const override;
    void SetObjectType(CQVDrwGeneral* obj, int type) const override;
    void ClearGeometryFlags() override;
    void TakeGeometry() override;
    void CompareGeometry(CQVDrwGeneral* obj) override;
    void ExchangeGeometry(CDataExchange* pDX) override;
    void EmptyGeometry() override;
    BOOL ReadListGeometry() override;
    void WriteOne(CQVDrwGeneral* obj) override;
    void WriteListed(CQVDrwGeneral* obj) override;
    // Intersect and end point from the start along the angle (degrees).
    static void Lay(CQVSoilAnchor* a, double angle, double freeLength, double anchoredLength);
    afx_msg void OnChangeGeometry();
    DECLARE_MESSAGE_MAP()
};

#define SKARVEL_DECLARE_TYPE_PAGE(CLASS, ID)                                                  \
    class CSKARVEL_API CLASS : public CQVSlopeTypePropertyPage                                \
    {                                                                                         \
        DECLARE_DYNCREATE(CLASS)                                                              \
                                                                                              \
    public:                                                                                   \
        enum                                                                                  \
        {                                                                                     \
            IDD = ID                                                                          \
        };                                                                                    \
        CLASS();                                                                              \
                                                                                              \
    protected:                                                                                \
        int TableCount(CSkarvelGraphicData* gd) const override;                               \
        CString TableName(CSkarvelGraphicData* gd, int i) const override;                     \
        void RecordValues(CSkarvelGraphicData* gd, int index, double* values) const override; \
        int GetObjectType(CQVDrwGeneral* obj) const override;                                 \
        void SetObjectType(CQVDrwGeneral* obj, int type) const override;                      \
    };

// 4034 pile, 4035 wall, 4036 geotextile, 4031 soil area: the material alone.
SKARVEL_DECLARE_TYPE_PAGE(CQVAntiSlidePilePropertyPage, 4034)
SKARVEL_DECLARE_TYPE_PAGE(CQVRetainingWallPropertyPage, 4035)
SKARVEL_DECLARE_TYPE_PAGE(CQVGeoTextilePropertyPage, 4036)
SKARVEL_DECLARE_TYPE_PAGE(CQVSoilAreaPropertyPage, 4031)

// 4037: concentrated load.
class CSKARVEL_API CQVConcentrationLoadPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVConcentrationLoadPropertyPage)

public:
    enum
    {
        IDD = 4037
    };
    enum
    {
        D_X,
        D_Y,
        D_MAGNITUDE,
        D_DISPLAY,
        D_RATIO,
        D_DIRECTION,
        D_COUNT
    };
    CQVConcentrationLoadPropertyPage();

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;

    CComboBox m_DirectionCombo;
    double m_dMagnitude, m_dX, m_dY, m_dArrowRatio, m_dDisplayLength;
    CQVConcentrationLoad* m_pObject;
    CQVDrwList* m_pList;
    int m_nDirection;
    int m_bInitialised;
    int m_bSeveral;
    int m_bDiffers[D_COUNT];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChangeEdit();
    afx_msg void OnSelchangeDirection();
    DECLARE_MESSAGE_MAP()
};

// 4029 (slide arc) and 4030 (polyline slip surface): the factor and the
// method of the last run, read-only.
class CSKARVEL_API CQVSlopeResultPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CQVSlopeResultPropertyPage)

public:
    CQVSlopeResultPropertyPage(UINT nIDTemplate, int nFactorId, int nMethodId);

    void SetObject(CQVDrwGeneral* pObject);
    void SetObject(CQVDrwList* pList);
    // The pages only show results.
    void UpdateObject() {}

    BOOL OnInitDialog() override;

    CString m_strMethod, m_strFactor;
    CQVDrwGeneral* m_pObject;
    CQVDrwList* m_pList;
    int m_bInitialised;
    int m_bSeveral;
    int m_bFactorDiffers;
    int m_bMethodDiffers;

protected:
    virtual double FactorOf(CQVDrwGeneral* obj) const = 0;
    virtual int MethodOf(CQVDrwGeneral* obj) const = 0;
    virtual BOOL IsComputed(double factor) const = 0;
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nFactorId, m_nMethodId;
};

class CSKARVEL_API CQVSlideArcPropertyPage : public CQVSlopeResultPropertyPage
{
    DECLARE_DYNCREATE(CQVSlideArcPropertyPage)

public:
    enum
    {
        IDD = 4029
    };
    CQVSlideArcPropertyPage();
    BOOL OnSetActive() override;

protected:
    double FactorOf(CQVDrwGeneral* obj) const override;
    int MethodOf(CQVDrwGeneral* obj) const override;
    BOOL IsComputed(double factor) const override;
};

// The platform has a polyline page of the same class name; this one lives
// in the module's namespace so that the two never share a symbol.
namespace skarvel
{
class CSKARVEL_API CQVPLinePropertyPage : public CQVSlopeResultPropertyPage
{
    DECLARE_DYNCREATE(CQVPLinePropertyPage)

public:
    enum
    {
        IDD = 4030
    };
    CQVPLinePropertyPage();

protected:
    double FactorOf(CQVDrwGeneral* obj) const override;
    int MethodOf(CQVDrwGeneral* obj) const override;
    BOOL IsComputed(double factor) const override;
};
} // namespace skarvel

// 4042: structural plane, one segment at a time through the up-down
// control; c and phi of each segment are edited in copies that reach the
// plane only when the sheet applies the page.
class CSKARVEL_API CQVJointPLinePropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CQVJointPLinePropertyPage)

public:
    enum
    {
        IDD = 4042
    };
    CQVJointPLinePropertyPage();
    ~CQVJointPLinePropertyPage() override;

    void SetObject(CQVDrwGeneral* pObject);
    // Several planes: the first is shown read-only and nothing is written.
    void SetObject(CQVDrwList* pList);
    void UpdateObject() {}

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Shows segment n (from 1) after taking the edits of the one shown.
    void ScrollTo(int nPos);

    double m_dStartX, m_dStartY, m_dCohesion, m_dFriction, m_dEndX, m_dEndY;
    CString m_strFactor, m_strMethod;
    CQVJointPLine* m_pObject;
    CQVDrwList* m_pList;
    CArray<double, double> m_Cohesion;
    CArray<double, double> m_Friction;
    int m_nSegment; // shown, from 1
    int m_bInitialised;
    int m_bEditable; // one plane with at least one segment

protected:
    int SegmentCount() const;
    void ShowSegment(int n);
    void TakeEdits();
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnDeltaposSegment(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// An object's own page in its class's page pointer: bound to the selection
// when the sheet has one, else to the object; added and made active.
template <class PAGE>
void SkarvelAddOwnPage(CObject*& slot, CQVDrwGeneral* self, CPropertySheet* sheet, CQVDrwList* list)
{
    delete slot;
    PAGE* page = new PAGE;
    slot = page;
    if (list)
        page->SetObject(list);
    else
        page->SetObject(self);
    if (sheet)
    {
        sheet->AddPage(page);
        sheet->SetActivePage(page);
    }
}

// The end of the sheet: the page writes back when it was accepted, then
// goes.
template <class PAGE>
void SkarvelEndOwnPage(CObject*& slot, BOOL ok)
{
    PAGE* page = static_cast<PAGE*>(slot);
    if (page && ok)
        page->UpdateObject();
    delete page;
    slot = nullptr;
}
