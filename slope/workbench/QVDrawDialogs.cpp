/*
 * Asks two questions whose answers end up in a document's graphic data. Both dialogs work on the
 * document set beforehand or else the active one, and OnOK copies the exchanged values there
 * before closing. Only the surface dialog loads its stored answer when it opens.
 */
#include "QVDrawDialogs.h"

#include "QVGeometry.h"
#include "QVPageUtil.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"

namespace
{
// Null when the active document is of another kind, so callers test the result.
CSkarvelDoc* OrActive(CSkarvelDoc* doc) { return doc ? doc : dynamic_cast<CSkarvelDoc*>(g_GetActiveDocument()); }
} // namespace

CQVCustomSlipSurfaceDlg::CQVCustomSlipSurfaceDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_CUSTOM_SURFACE, pParent), m_nChoice(0), m_pDocument(nullptr)
{
}

CSkarvelDoc* CQVCustomSlipSurfaceDlg::Document() const { return OrActive(m_pDocument); }

BOOL CQVCustomSlipSurfaceDlg::OnInitDialog()
{
    // Must precede the base call, whose UpdateData(FALSE) moves m_nChoice into the radio buttons;
    // loaded later, it would not show.
    if (CSkarvelDoc* doc = Document())
        m_nChoice = doc->GetGraphicData()->m_nCustomSurfaceKind;
    return CDialog::OnInitDialog();
}

void CQVCustomSlipSurfaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SKARVEL_CUSTOM_ARC, m_nChoice);
}

void CQVCustomSlipSurfaceDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CSkarvelDoc* doc = Document())
        doc->GetGraphicData()->m_nCustomSurfaceKind = m_nChoice;
    EndDialog(IDOK);
}

CQVConcentrationLoadDlg::CQVConcentrationLoadDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_LOAD, pParent), m_nDirection(SKARVEL_LOAD_DOWN), m_dMagnitude(10.0), m_pDocument(nullptr)
{
}

CSkarvelDoc* CQVConcentrationLoadDlg::Document() const { return OrActive(m_pDocument); }

void CQVConcentrationLoadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SKARVEL_LOAD_UP, m_nDirection);
    DDX_Text_Fix(pDX, IDC_SKARVEL_LOAD_MAGNITUDE, m_dMagnitude);
}

void CQVConcentrationLoadDlg::OnOK()
{
    // A failed exchange keeps the dialog open and leaves the document untouched.
    if (!UpdateData(TRUE))
        return;
    if (CSkarvelDoc* doc = Document())
    {
        doc->GetGraphicData()->m_nLoadDirection = m_nDirection;
        doc->GetGraphicData()->m_dLoadMagnitude = m_dMagnitude;
    }
    EndDialog(IDOK);
}
