#pragma once
// The general page that opens every object property sheet: name, layer,
// type, stages, colour, line and fill, for one object or a list (values that
// differ between the objects show blank and are written only when given).
#include "fw_propsheet.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

class CQVView;
class CQVDoc;
class CBCGColorButton;

class VORLANE_API CGeneralPropertyDlg : public CPropertyPage
{
    DECLARE_DYNCREATE(CGeneralPropertyDlg)

public:
    enum { IDD = 279 };
    // The mixed-value flags, in the order of m_bMulti.
    enum { M_NAME, M_LAYER, M_TYPE, M_ADD, M_EXC, M_COLOR, M_WIDTH, M_PATTERN, M_SCALE, M_FILL, M_COUNT };

    CGeneralPropertyDlg();
    ~CGeneralPropertyDlg() override;

    virtual void SetCurrentView(CQVView* pView);
    virtual void SetObject(CQVDrwList* pList);
    virtual void SetObject(CQVDrwGeneral* pObject);
    virtual void UpdateObject();

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnKillActive() override;
    BOOL OnSetActive() override;

    CComboBox* Combo(int id) const { return (CComboBox*)GetDlgItem(id); }
    CBCGColorButton* ColorButton() const;

    CString m_strName;
    short m_nLinePattern;
    int m_iPatternScale;
    float m_fLineWidth;
    int m_iFillIndex;
    CQVView* m_pView;
    CQVDoc* m_pDoc;
    CQVDrwGeneral* m_pObject;
    CQVDrwList* m_pList;
    COLORREF m_color;
    CString m_strLayerName;
    WORD m_wAddStage[2];
    WORD m_wExcStage[2];
    int m_iType;
    int m_bInitialised;
    int m_bListMode;
    int m_bMulti[M_COUNT];
    // The lock warning is shown once per sheet, although OK writes twice.
    int m_bLockWarned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnButtonColor();
    afx_msg void OnSelchangeComboLayer();
    afx_msg void OnSelchangeComboStartStage();
    afx_msg void OnSelchangeComboEndStage();
    afx_msg void OnSelchangeComboType();
    afx_msg void OnChangeEditName();
    DECLARE_MESSAGE_MAP()
};
