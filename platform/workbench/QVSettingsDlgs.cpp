// The settings dialogs of the document.
#include "QVSettingsDlgs.h"

#include "fw_dlgs.h"
#include "fw_gdi.h"
#include "fw_msgbox.h"

#include "bcg_colorbutton.h"

#include "QVPageUtil.h"
#include "QVSystemSettings.h"

#include <cmath>

namespace
{
// Grid snap and the grid dots divide by a spacing, so it must be a finite
// number above 0; refused with the framework's range prompt, as a radius is.
void DDV_Positive(CDataExchange* pDX, double value)
{
    // Acts only when reading the controls. NaN fails isfinite, and so does infinity, which a plain
    // comparison with 0 would let through.
    if (!pDX->m_bSaveAndValidate || (std::isfinite(value) && value > 0))
        return;
    QVPositivePrompt(NULL, 0);
    // Fail throws, so the exchange stops here and UpdateData returns FALSE. Focus goes to the
    // control exchanged last, which is why each call must directly follow the DDX line of its own
    // value.
    pDX->Fail();
}

// The class check guards the cast: a missing control, or one that isn't a colour button, gives
// NULL, and callers then skip the colour.
CBCGColorButton* ColorButtonOf(CWnd* pDlg, int nID)
{
    CWnd* w = pDlg->GetDlgItem(nID);
    return w && w->IsKindOf(RUNTIME_CLASS(CBCGColorButton)) ? (CBCGColorButton*)w : NULL;
}
} // namespace

// ------------------------------------------------------------ limits

CQVLimitsDlg::CQVLimitsDlg(CWnd* pParent) : CDialog(IDD_QV_LIMITS_DLG, pParent) {}

// The corners are exchanged independently and not compared with each other, so their order is left
// to the caller.
void CQVLimitsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1081, m_dX1);
    DDX_Text_Fix(pDX, 1027, m_dY1);
    DDX_Text_Fix(pDX, 1028, m_dX2);
    DDX_Text_Fix(pDX, 1029, m_dY2);
}

// ------------------------------------------------------------ grid and snap

CQVGridAndSnapDlg::CQVGridAndSnapDlg(CWnd* pParent) : CDialog(IDD_QV_GRIDSNAP_DLG, pParent) {}

// Each check stands right after its own field, so a refused value returns focus to that field.
// Later fields are not read once one has failed.
void CQVGridAndSnapDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1002, m_bShowGrid);
    DDX_Text_Fix(pDX, 1004, m_dGridX);
    DDV_Positive(pDX, m_dGridX);
    DDX_Text_Fix(pDX, 1007, m_dGridY);
    DDV_Positive(pDX, m_dGridY);
    DDX_Check(pDX, 1003, m_bGridSnap);
    DDX_Check(pDX, 1005, m_bAngleSnap);
    DDX_Text_Fix(pDX, 1006, m_dSnapAngle);
    // Both ends are accepted: 0 and 360 pass, 360.5 is refused.
    DDV_MinMaxDouble(pDX, m_dSnapAngle, 0, 360);
    DDX_Check(pDX, 1140, m_bOrtho);
}

// ------------------------------------------------------------ object snap

BEGIN_MESSAGE_MAP(CQVOSnapDlg, CDialog)
    ON_CONTROL(BN_CLICKED, 1011, &CQVOSnapDlg::OnButtonColor)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQVOSnapDlg::CQVOSnapDlg(CWnd* pParent) : CDialog(IDD_QV_OSNAP_DLG, pParent) {}

// The ids follow neither the member order nor the other dialogs: 1005 is the end-point mode here
// but angle snap in the grid dialog. The colour isn't exchanged, since OnButtonColor writes
// m_color directly.
void CQVOSnapDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1005, m_bEndPoint);
    DDX_Check(pDX, 1006, m_bMidPoint);
    DDX_Check(pDX, 1008, m_bQuarter);
    DDX_Check(pDX, 1015, m_bNearest);
    DDX_Check(pDX, 1009, m_bCenter);
    DDX_Check(pDX, 1010, m_bNode);
    DDX_Check(pDX, 1007, m_bIntersection);
    DDX_Check(pDX, 1016, m_bPoint);
    DDX_Text_Fix(pDX, 1013, m_nAperture);
    DDX_Text_Fix(pDX, 1014, m_nMarkerSize);
}

// Cancelling the colour dialog keeps the old colour. m_color changes before this dialog is
// confirmed, so the caller should take it over only on IDOK.
void CQVOSnapDlg::OnButtonColor()
{
    CColorDialog dlg(m_color);
    if (dlg.DoModal() == IDOK)
        m_color = dlg.GetColor();
    InvalidateSwatch();
}

// The dialog itself paints the swatch, so the area to refresh is in the dialog's client
// coordinates, converted from the control's screen rectangle.
void CQVOSnapDlg::InvalidateSwatch()
{
    CWnd* swatch = GetDlgItem(1012);
    if (!swatch)
        return;
    CRect r;
    swatch->GetWindowRect(&r);
    ScreenToClient(&r);
    InvalidateRect(&r);
}

void CQVOSnapDlg::OnPaint()
{
    // Constructed before the early return, because it validates the update region. Without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* swatch = GetDlgItem(1012);
    if (!swatch)
        return;
    CRect r;
    swatch->GetWindowRect(&r);
    ScreenToClient(&r);
    CBrush brush(m_color);
    dc.FillRect(&r, &brush);
}

// ------------------------------------------------------------ system settings

CQVOptionSettingDlg::CQVOptionSettingDlg(CWnd* pParent) : CDialog(IDD_QV_OPTION_SETTING_DLG, pParent) {}

// Prepares the controls and the scroll-bar value first and calls the base last, since the base
// runs the exchange that loads the members into the controls.
BOOL CQVOptionSettingDlg::OnInitDialog()
{
    // The families are listed before the face is exchanged into the combo.
    if (m_comboFont.SubclassDlgItem(1031, this) && m_comboFont.GetCount() == 0)
        m_comboFont.BuildFonts();
    if (CBCGColorButton* button = ColorButtonOf(this, 1021))
    {
        CString other;
        other.LoadString(41508);
        button->EnableOtherButton(other);
        button->SetColumnsNumber(10);
    }
    // Taken from the process-wide settings, so a value the caller put into this member before
    // DoModal is replaced.
    m_bShowScrollBar = m_gSystemSettings.m_bShowScrollBar ? 1 : 0;
    return CDialog::OnInitDialog();
}

void CQVOptionSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // A stored count outside the items shows none and is kept.
    QVExchangeChoice(pDX, 1041, m_nDecimals);
    // The colour button has no DDX call here, so both directions are written out: reading takes
    // its colour, loading sets it.
    if (CBCGColorButton* button = ColorButtonOf(this, 1021))
    {
        if (pDX->m_bSaveAndValidate)
            m_crBackground = button->GetColor();
        else
            button->SetColor(m_crBackground);
    }
    DDX_Check(pDX, 1040, m_bShowTip);
    DDX_CBString(pDX, 1031, m_strFontName);
    DDX_Check(pDX, 1093, m_bShowScrollBar);
}

// The shared option is written only after the exchange succeeds, so a refused input or Cancel
// leaves it alone. The other values stay in the members for the caller.
void CQVOptionSettingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_gSystemSettings.m_bShowScrollBar = m_bShowScrollBar ? 1 : 0;
    EndDialog(IDOK);
}

// ------------------------------------------------------------ boundary symbols

CQVOptionBndDlg::CQVOptionBndDlg(CWnd* pParent) : CDialog(IDD_QV_OPTION_BND_DLG, pParent) {}

// The ids don't run in member order: 1129 goes with m_dDspSymbolSize and 1128 with
// m_dUnitLoadSize.
void CQVOptionBndDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1129, m_dDspSymbolSize);
    DDX_Text_Fix(pDX, 1128, m_dUnitLoadSize);
    DDX_Text_Fix(pDX, 1131, m_dSpringSymbolSize);
    DDX_Text_Fix(pDX, 1133, m_dPrpSymbolSize);
}

// ------------------------------------------------------------ nodes and elements

CQVNodeElementFormatDlg::CQVNodeElementFormatDlg(CWnd* pParent) : CDialog(IDD_QV_NODE_ELEMENT_DLG, pParent) {}

void CQVNodeElementFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1042, m_bShowNodeNumber);
    DDX_Check(pDX, 1043, m_bShowElementNumber);
    DDX_Check(pDX, 1079, m_bHideElementBorderWhenFill);
}

// ------------------------------------------------------------ point size

CPointFormatDlg::CPointFormatDlg(CWnd* pParent) : CDialog(IDD_QV_POINT_FORMAT_DLG, pParent) {}

void CPointFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1077, m_dPointSize);
}
