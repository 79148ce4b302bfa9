#pragma once
// The analysis-settings dialog, the parameter dialogs of the two search
// methods, the command that runs the settings dialog while the user may
// still pick in the view, and the sheet of the module's basic settings.
//
// The dialog's rules live in CQVAnalysisSettingForm; the dialog only shows
// the form in its controls and reads them back.
#include "fw_dialog.h"
#include "fw_propsheet.h"

#include "QVAnalysisSettingForm.h"
#include "QVEPIDAction.h"
#include "SkarvelExport.h"

class CSkarvelDoc;

enum
{
    IDD_SKARVEL_ANALYSIS_SETTING = 4013,
    IDC_SKARVEL_AS_SEARCH = 4154,
    IDC_SKARVEL_AS_VERIFY = 4155,
    IDC_SKARVEL_AS_SURFACE = 4032,
    IDC_SKARVEL_AS_METHOD = 4033,
    IDC_SKARVEL_AS_SLICES = 4089,
    IDC_SKARVEL_AS_TOTAL_STRESS = 4135,
    IDC_SKARVEL_AS_EFFECTIVE_STRESS = 4016,
    IDC_SKARVEL_AS_SEEPAGE = 4167,
    IDC_SKARVEL_AS_EARTHQUAKE = 4021,
    IDC_SKARVEL_AS_SEISMIC = 4025,
    IDC_SKARVEL_AS_SEISMIC_LABEL = 4168,
    IDC_SKARVEL_AS_SEARCH_METHOD = 4038,
    IDC_SKARVEL_AS_PARAMETERS = 4169,
    IDC_SKARVEL_AS_SEGMENTS = 4094,
    IDC_SKARVEL_AS_DYNAMIC = 4022,
    IDC_SKARVEL_AS_START = 3,

    IDD_SKARVEL_SIMPLEX_PARAMETER = 4038,
    IDC_SKARVEL_SIMPLEX_STEP = 4170,
    IDC_SKARVEL_SIMPLEX_ITERATIONS = 4171,

    IDD_SKARVEL_GA_PARAMETER = 4040,
    IDC_SKARVEL_GA_POPULATION = 4171,
    IDC_SKARVEL_GA_CROSSOVER = 4172,
    IDC_SKARVEL_GA_MUTATION = 4173,
    IDC_SKARVEL_GA_GENERATIONS = 4174,
    IDC_SKARVEL_GA_BITS = 4175,
    IDC_SKARVEL_GA_STALL = 4176
};

class CSKARVEL_API CQVAnalysisSettingDlg : public CDialog
{
public:
    explicit CQVAnalysisSettingDlg(CWnd* pParent = nullptr);

    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }
    CSkarvelDoc* GetDocument() const { return m_pDocument; }
    // Before the hidden dialog shows again: an undo or redo meanwhile may
    // have replaced the surfaces the lists show, which are then refilled.
    void Refresh();
    const CQVAnalysisSettingForm& GetForm() const { return m_Form; }

    void OnOK() override;

protected:
    CSkarvelDoc* m_pDocument;
    CQVAnalysisSettingForm m_Form;
    CComboBox m_SearchMethodCombo; // 4038
    CButton m_SeepageCheck;        // 4167
    CButton m_DynamicCheck;        // 4022
    CButton m_EarthquakeCheck;     // 4021
    CComboBox m_SurfaceCombo;      // 4032
    CComboBox m_MethodCombo;       // 4033

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSearch();
    afx_msg void OnVerify();
    afx_msg void OnSurfaceChanged();
    afx_msg void OnEarthquake();
    afx_msg void OnStartAnalysis();
    afx_msg void OnParameters();

    // The form's lists, selections and enabled states into the controls.
    void ShowLists();
    // The whole form, values included.
    void ShowAll();
    // The combos' selections into the form.
    void ReadSelections();
    // OK's work; TRUE when the settings were stored and the dialog ended.
    BOOL Store();

    DECLARE_MESSAGE_MAP()
};

class CSKARVEL_API CQVSimplexParameterDlg : public CDialog
{
public:
    explicit CQVSimplexParameterDlg(CWnd* pParent = nullptr);
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }
    void OnOK() override;

    double m_dInitialStep;
    int m_nMaxIterations;

protected:
    CSkarvelDoc* m_pDocument;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSKARVEL_API CQVGAParameterDlg : public CDialog
{
public:
    explicit CQVGAParameterDlg(CWnd* pParent = nullptr);
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }
    void OnOK() override;

    int m_nPopulationSize;
    double m_dCrossoverProbability;
    double m_dMutationProbability;
    int m_nMaxGenerations;
    int m_nBitsPerVariable;
    int m_nStallGenerations;

protected:
    CSkarvelDoc* m_pDocument;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The view's command 65002: its dialog is the settings dialog.
class CSKARVEL_API CQVAnalysisSettingAction : public CEPIDAction
{
public:
    CQVAnalysisSettingAction();
    ~CQVAnalysisSettingAction() override;

    int Init(CQVView* pView, CQVAction* pPrev) override;
    void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt) override;
    // Shows the dialog again.
    void OnRButtonDown(UINT nFlags, const QVPoint2<double>& pt) override;
    // The user's Esc shows the dialog again: it is refreshed first.
    int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    CDialog* NewDialog() override;
};

class CSKARVEL_API CQVGeneralSettingPropertySheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CQVGeneralSettingPropertySheet)

public:
    explicit CQVGeneralSettingPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
};
