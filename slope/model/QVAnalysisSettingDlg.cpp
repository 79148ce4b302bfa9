// The analysis-settings dialog over its form, the two parameter dialogs, the
// dialog command of the view and the basic-settings sheet.
#include "QVAnalysisSettingDlg.h"

#include "fw_msgbox.h"

#include "QVPageUtil.h"
#include "QVView.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"
#include "SkarvelRunRules.h"

namespace
{
// Replaces the list and selects by position. An index outside the items, such as 2 for a list of
// two, becomes -1, which clears the selection. Callers use the position as the index into their
// vector, so the combo must keep insertion order; a sorted list would break that match.
void Fill(CComboBox* combo, const std::vector<CString>& items, int selected)
{
    if (!combo)
        return;
    combo->ResetContent();
    for (const CString& item : items)
        combo->AddString(item);
    combo->SetCurSel(selected >= 0 && selected < (int)items.size() ? selected : -1);
}

// An id with no control in the dialog is skipped.
void Enable(CWnd* dlg, int id, BOOL on)
{
    if (CWnd* ctrl = dlg->GetDlgItem(id))
        ctrl->EnableWindow(on);
}
} // namespace

// ---------------------------------------------------------------- settings dialog

BEGIN_MESSAGE_MAP(CQVAnalysisSettingDlg, CDialog)
    ON_BN_CLICKED(IDC_SKARVEL_AS_SEARCH, &CQVAnalysisSettingDlg::OnSearch)
    ON_BN_CLICKED(IDC_SKARVEL_AS_VERIFY, &CQVAnalysisSettingDlg::OnVerify)
    ON_CBN_SELCHANGE(IDC_SKARVEL_AS_SURFACE, &CQVAnalysisSettingDlg::OnSurfaceChanged)
    ON_BN_CLICKED(IDC_SKARVEL_AS_EARTHQUAKE, &CQVAnalysisSettingDlg::OnEarthquake)
    ON_BN_CLICKED(IDC_SKARVEL_AS_START, &CQVAnalysisSettingDlg::OnStartAnalysis)
    ON_BN_CLICKED(IDC_SKARVEL_AS_PARAMETERS, &CQVAnalysisSettingDlg::OnParameters)
END_MESSAGE_MAP()

CQVAnalysisSettingDlg::CQVAnalysisSettingDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_ANALYSIS_SETTING, pParent), m_pDocument(nullptr)
{
}

// Runs in both directions: UpdateData(TRUE) fills the form from the controls, UpdateData(FALSE)
// does the reverse. The three combos are only bound to their members here; their choices travel
// through Fill and ReadSelections. Each DDX_Radio holds the zero-based position within the group
// that starts at the given button.
void CQVAnalysisSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SKARVEL_AS_SEARCH_METHOD, m_SearchMethodCombo);
    DDX_Control(pDX, IDC_SKARVEL_AS_SEEPAGE, m_SeepageCheck);
    DDX_Control(pDX, IDC_SKARVEL_AS_DYNAMIC, m_DynamicCheck);
    DDX_Control(pDX, IDC_SKARVEL_AS_EARTHQUAKE, m_EarthquakeCheck);
    DDX_Control(pDX, IDC_SKARVEL_AS_SURFACE, m_SurfaceCombo);
    DDX_Control(pDX, IDC_SKARVEL_AS_METHOD, m_MethodCombo);
    DDX_Radio(pDX, IDC_SKARVEL_AS_SEARCH, m_Form.m_nMode);
    DDX_Text_Fix(pDX, IDC_SKARVEL_AS_SEISMIC, m_Form.m_dSeismicCoefficient);
    DDX_Text(pDX, IDC_SKARVEL_AS_SLICES, m_Form.m_nSlices);
    DDX_Text(pDX, IDC_SKARVEL_AS_SEGMENTS, m_Form.m_nSegments);
    DDX_Radio(pDX, IDC_SKARVEL_AS_TOTAL_STRESS, m_Form.m_nStressMode);
    // A text field that does not parse throws out of the exchange before this point, so the check
    // boxes are read only once every field above has been accepted.
    if (pDX->m_bSaveAndValidate)
    {
        m_Form.m_bSeepage = m_SeepageCheck.GetCheck() == BST_CHECKED;
        m_Form.m_bEarthquake = m_EarthquakeCheck.GetCheck() == BST_CHECKED;
        m_Form.m_bDynamicDisplay = m_DynamicCheck.GetCheck() == BST_CHECKED;
    }
    else
    {
        m_SeepageCheck.SetCheck(m_Form.m_bSeepage ? BST_CHECKED : BST_UNCHECKED);
        m_EarthquakeCheck.SetCheck(m_Form.m_bEarthquake ? BST_CHECKED : BST_UNCHECKED);
        m_DynamicCheck.SetCheck(m_Form.m_bDynamicDisplay ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CQVAnalysisSettingDlg::OnInitDialog()
{
    // The form is opened before the base call because CDialog::OnInitDialog runs
    // UpdateData(FALSE), which already shows the form's values. ShowAll has to wait until after
    // it, since the combos get their windows in that same exchange.
    if (m_pDocument)
        m_Form.Open(*m_pDocument->GetGraphicData());
    CDialog::OnInitDialog();
    ShowAll();
    return TRUE;
}

// Shows only what depends on the mode and the surface. The edit fields are left alone, so numbers
// typed but not yet stored survive a change of mode or surface.
void CQVAnalysisSettingDlg::ShowLists()
{
    Fill(&m_SurfaceCombo, m_Form.m_Surfaces, m_Form.m_nSurface);
    Fill(&m_MethodCombo, m_Form.m_Methods, m_Form.m_nMethod);
    Enable(this, IDC_SKARVEL_AS_SEARCH_METHOD, m_Form.m_bSearchControlsEnabled);
    Enable(this, IDC_SKARVEL_AS_PARAMETERS, m_Form.m_bSearchControlsEnabled);
    Enable(this, IDC_SKARVEL_AS_SEISMIC, m_Form.m_bSeismicEnabled);
    Enable(this, IDC_SKARVEL_AS_SEISMIC_LABEL, m_Form.m_bSeismicEnabled);
}

// Unlike ShowLists, this also rewrites the edit fields, radio buttons and check boxes from the
// form, so anything typed since the last exchange is lost.
void CQVAnalysisSettingDlg::ShowAll()
{
    Fill(&m_SearchMethodCombo, m_Form.m_SearchMethods, m_Form.m_nSearchMethod);
    ShowLists();
    UpdateData(FALSE);
}

// Handlers that refill the lists call this first; otherwise Fill would put back the older choice
// still held by the form.
void CQVAnalysisSettingDlg::ReadSelections()
{
    // The form's selection stays when a list shows nothing it could select.
    m_Form.m_nSurface = m_SurfaceCombo.GetCurSel();
    m_Form.m_nMethod = m_MethodCombo.GetCurSel();
    m_Form.m_nSearchMethod = m_SearchMethodCombo.GetCurSel();
}

// Needs both a document and a created window. The controls are rewritten only when Reshow answers
// true; otherwise what the user has typed stays.
void CQVAnalysisSettingDlg::Refresh()
{
    if (!m_pDocument || !GetSafeHwnd())
        return;
    if (m_Form.Reshow(*m_pDocument->GetGraphicData()))
        ShowAll();
}

void CQVAnalysisSettingDlg::OnSearch()
{
    ReadSelections();
    m_Form.OnSearch();
    ShowLists();
}

// Takes the document's graphic data as well, which OnSearch does not need, so without a document
// the click changes nothing in the form.
void CQVAnalysisSettingDlg::OnVerify()
{
    if (!m_pDocument)
        return;
    ReadSelections();
    m_Form.OnVerify(*m_pDocument->GetGraphicData());
    ShowLists();
}

// The form takes the new surface first, then the lists are rebuilt from whatever it holds after
// that change.
void CQVAnalysisSettingDlg::OnSurfaceChanged()
{
    m_Form.OnSurfaceChanged(m_SurfaceCombo.GetCurSel());
    ShowLists();
}

// Updates the coefficient field and its label directly instead of through ShowLists, so combo
// choices not yet read into the form are not overwritten.
void CQVAnalysisSettingDlg::OnEarthquake()
{
    m_Form.OnEarthquake(m_EarthquakeCheck.GetCheck() == BST_CHECKED);
    Enable(this, IDC_SKARVEL_AS_SEISMIC, m_Form.m_bSeismicEnabled);
    Enable(this, IDC_SKARVEL_AS_SEISMIC_LABEL, m_Form.m_bSeismicEnabled);
}

// Answers TRUE only when the form was stored and the dialog ended; OnStartAnalysis relies on this.
// A field that does not parse, a refusal or a refill leaves the dialog open.
BOOL CQVAnalysisSettingDlg::Store()
{
    if (!m_pDocument || !UpdateData(TRUE))
        return FALSE;
    ReadSelections();
    UINT refusal = 0;
    // The graphic data is taken afresh: an undo while the dialog was hidden
    // replaced it.
    switch (m_Form.Store(*m_pDocument->GetGraphicData(), &refusal))
    {
    case CQVAnalysisSettingForm::STORED:
        EndDialog(IDOK);
        return TRUE;
    // The refusal is a string id that serves twice: as the message text and to pick the field that
    // gets the focus. The slices range leads to the slices field, any other refusal to the
    // segments field.
    case CQVAnalysisSettingForm::REFUSED:
        AfxMessageBox(SkarvelLoadString(refusal), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(refusal == IDS_SKARVEL_RUN_SLICES_RANGE ? IDC_SKARVEL_AS_SLICES
                                                                       : IDC_SKARVEL_AS_SEGMENTS));
        return FALSE;
    // The form now holds new contents, so they are shown and the dialog stays open; the user has
    // to confirm again before anything is stored.
    case CQVAnalysisSettingForm::REFILLED:
        ShowAll();
        return FALSE;
    }
    return FALSE;
}

void CQVAnalysisSettingDlg::OnOK() { Store(); }

void CQVAnalysisSettingDlg::OnStartAnalysis()
{
    // The pointer is copied first so that no member of the dialog is read after Store has ended
    // it.
    CSkarvelDoc* doc = m_pDocument;
    if (Store() && doc)
        doc->OnStabilityAnalysis();
}

void CQVAnalysisSettingDlg::OnParameters()
{
    // Declared ahead of the switch so that it outlives the modal dialogs created below.
    CSkarvelLocalResource resources;
    // Reads the combo itself because no handler tracks changes of the search method, so the form's
    // copy may be older. Position 0 opens the simplex dialog, 1 the GA dialog, and no selection
    // (-1) opens nothing. Either dialog writes to the document on its own OK, whether or not the
    // settings are stored later.
    switch (m_SearchMethodCombo.GetCurSel())
    {
    case 0:
    {
        CQVSimplexParameterDlg dlg(this);
        dlg.SetDocument(m_pDocument);
        dlg.DoModal();
        break;
    }
    case 1:
    {
        CQVGAParameterDlg dlg(this);
        dlg.SetDocument(m_pDocument);
        dlg.DoModal();
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- parameter dialogs

CQVSimplexParameterDlg::CQVSimplexParameterDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_SIMPLEX_PARAMETER, pParent), m_dInitialStep(0.0), m_nMaxIterations(0),
      m_pDocument(nullptr)
{
}

// The members are loaded before the base call, whose UpdateData(FALSE) puts them in the fields.
// Without a document the constructor's zeros are shown.
BOOL CQVSimplexParameterDlg::OnInitDialog()
{
    if (m_pDocument)
    {
        const SimplexParameter& p = m_pDocument->GetGraphicData()->m_SimplexParameter;
        m_dInitialStep = p.dInitialStep;
        m_nMaxIterations = p.nMaxIterations;
    }
    return CDialog::OnInitDialog();
}

void CQVSimplexParameterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, IDC_SKARVEL_SIMPLEX_STEP, m_dInitialStep);
    DDX_Text(pDX, IDC_SKARVEL_SIMPLEX_ITERATIONS, m_nMaxIterations);
}

// Ends the dialog directly rather than through CDialog::OnOK, which would run the exchange a
// second time. A field that does not parse keeps the dialog open and the document unchanged.
void CQVSimplexParameterDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pDocument)
    {
        // Every field is overwritten; the default only brings the record's size and zeroed padding.
        SimplexParameter p = SkarvelDefaultSimplexParameter();
        p.dInitialStep = m_dInitialStep;
        p.nMaxIterations = m_nMaxIterations;
        m_pDocument->GetGraphicData()->m_SimplexParameter = p;
    }
    EndDialog(IDOK);
}

CQVGAParameterDlg::CQVGAParameterDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_GA_PARAMETER, pParent), m_nPopulationSize(0), m_dCrossoverProbability(0.0),
      m_dMutationProbability(0.0), m_nMaxGenerations(0), m_nBitsPerVariable(0), m_nStallGenerations(0),
      m_pDocument(nullptr)
{
}

// Same order as in the simplex dialog: members first, then the base call that displays them.
BOOL CQVGAParameterDlg::OnInitDialog()
{
    if (m_pDocument)
    {
        const GAParameter& p = m_pDocument->GetGraphicData()->m_GAParameter;
        m_nPopulationSize = p.nPopulationSize;
        m_dCrossoverProbability = p.dCrossoverProbability;
        m_dMutationProbability = p.dMutationProbability;
        m_nMaxGenerations = p.nMaxGenerations;
        m_nBitsPerVariable = p.nBitsPerVariable;
        m_nStallGenerations = p.nStallGenerations;
    }
    return CDialog::OnInitDialog();
}

void CQVGAParameterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SKARVEL_GA_POPULATION, m_nPopulationSize);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GA_CROSSOVER, m_dCrossoverProbability);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GA_MUTATION, m_dMutationProbability);
    DDX_Text(pDX, IDC_SKARVEL_GA_GENERATIONS, m_nMaxGenerations);
    DDX_Text(pDX, IDC_SKARVEL_GA_BITS, m_nBitsPerVariable);
    DDX_Text(pDX, IDC_SKARVEL_GA_STALL, m_nStallGenerations);
}

void CQVGAParameterDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_pDocument)
    {
        // The record starts from the defaults and is assigned whole, so a field added to
        // GAParameter but not copied below would fall back to its default at every OK. It would
        // also need loading in OnInitDialog and a line in DoDataExchange.
        GAParameter p = SkarvelDefaultGAParameter();
        p.dCrossoverProbability = m_dCrossoverProbability;
        p.nMaxGenerations = m_nMaxGenerations;
        p.dMutationProbability = m_dMutationProbability;
        p.nPopulationSize = m_nPopulationSize;
        p.nBitsPerVariable = m_nBitsPerVariable;
        p.nStallGenerations = m_nStallGenerations;
        m_pDocument->GetGraphicData()->m_GAParameter = p;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the dialog command

CQVAnalysisSettingAction::CQVAnalysisSettingAction() = default;
CQVAnalysisSettingAction::~CQVAnalysisSettingAction() = default;

// Reports 1 whatever the base Init returns.
int CQVAnalysisSettingAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CEPIDAction::Init(pView, pPrev);
    EnableObjectSnap(1);
    return 1;
}

// Calls CQVAction directly, passing over any handling of the click that CEPIDAction has of its
// own.
void CQVAnalysisSettingAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    CQVAction::OnLButtonDown(nFlags, pt);
}

// The dialog is refreshed before EPID receives it, so a form outdated by an undo is brought in
// line with the document first. The cast gives null when there is no dialog yet, and the refresh
// is then skipped.
void CQVAnalysisSettingAction::OnRButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (auto* dlg = dynamic_cast<CQVAnalysisSettingDlg*>(m_pDialog))
        dlg->Refresh();
    EPID(m_pDialog, 0, 1);
    CQVAction::OnRButtonDown(nFlags, pt);
}

int CQVAnalysisSettingAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // 27 is Esc. The refresh comes before the base class acts on the key; a repeat count of zero
    // skips the refresh, but the character is still passed on.
    if (nChar == 27 && nRepCnt != 0)
        if (auto* dlg = dynamic_cast<CQVAnalysisSettingDlg*>(m_pDialog))
            dlg->Refresh();
    return CEPIDAction::OnChar(nChar, nRepCnt, nFlags);
}

// The document is set before the window exists because OnInitDialog opens the form from it. If the
// command's document is not a CSkarvelDoc the cast gives null, which the dialog's handlers test
// for before using it.
CDialog* CQVAnalysisSettingAction::NewDialog()
{
    auto* dlg = new CQVAnalysisSettingDlg(nullptr);
    dlg->SetDocument(dynamic_cast<CSkarvelDoc*>(m_pDoc));
    return dlg;
}

// ---------------------------------------------------------------- basic-settings sheet

IMPLEMENT_DYNAMIC(CQVGeneralSettingPropertySheet, CPropertySheet)

CQVGeneralSettingPropertySheet::CQVGeneralSettingPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd,
                                                               UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}
