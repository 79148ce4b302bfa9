// The colour button: a swatch on a push button, its palette popup through
// the modal answerer, other colours through CColorDialog.

#include "bcg_colorbutton.h"

#include "fw_dlgs.h"
#include "fw_frame.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

#include <map>

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Lets the user pick a colour from a popup palette, on a dialog button or on a toolbar button.
// Both kinds fill a FwColorPopupSpec from their own settings and pass it to FwRunColorPopup, which
// asks through a modal request and returns a BCGCOLOR_CHOSE_ code. The caller then checks that its
// window or bar still exists before it touches its members, runs CColorDialog for the
// other-colours answer, stores the colour, repaints and only then sends WM_COMMAND. Toolbar
// buttons also pass their colour on to buttons of the same command, and share one map of colour
// names.
IMPLEMENT_DYNAMIC(CBCGColorButton, CButton)
IMPLEMENT_DYNCREATE(CBCGColorMenuButton, CBCGToolbarMenuButton)

namespace {

// A COLORREF keeps red in its low byte, so RGB(166, 202, 240) is 0x00F0CAA6. Taking the channels
// apart keeps red and blue from changing places in the QColor.
QColor QC(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The widget of the templates: its clicks open the palette instead of
// notifying at once.
class FwColorButtonWidget : public QPushButton {
public:
    explicit FwColorButtonWidget(QWidget* parent) : QPushButton(parent)
    {
        setProperty("fwNotify", true);
        // The CWnd is looked up at each click, not stored. If the lookup gives null or another
        // class, the cast gives null and the click does nothing.
        connect(this, &QPushButton::clicked, this, [this] {
            if (auto* p = dynamic_cast<CBCGColorButton*>(FwWndFromWidget(this))) p->FwPress();
        });
    }
};

// The constructor of the static g_register enters both factories during static initialisation,
// under the one name that templates use: the first makes the Qt widget, the second the CWnd.
struct RegisterColorButton {
    RegisterColorButton()
    {
        FwRegisterDialogWidgetClass("CBCGColorButton", [](QWidget* p) -> QWidget* { return new FwColorButtonWidget(p); });
        FwRegisterDialogControlClass("CBCGColorButton", []() -> CWnd* { return new CBCGColorButton; });
    }
} g_register;

// The system palette's twenty static colours.
const COLORREF kSystemColors[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

}  // namespace

CBCGColorButton::CBCGColorButton()
    : m_Color(0), m_ColorAutomatic(0), m_bAutomatic(FALSE), m_bAutoEnabled(FALSE), m_bOtherEnabled(FALSE),
      m_nColumns(0), m_Colors(std::begin(kSystemColors), std::end(kSystemColors))
{
}
CBCGColorButton::~CBCGColorButton() = default;

// Paints a colour that was set before there was a widget, when UpdateSwatch could only return.
void CBCGColorButton::PreSubclassWindow() { UpdateSwatch(); }

void CBCGColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    // Must be cleared before the repaint, since UpdateSwatch paints m_ColorAutomatic while the
    // flag is set. The parent is not told of a colour set this way.
    m_bAutomatic = FALSE;
    UpdateSwatch();
}
// Sets up the entry without choosing it: the current colour and swatch stay as they are. A null
// label is stored as an empty one.
void CBCGColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutoColorText = lpszLabel ? lpszLabel : "";
    m_ColorAutomatic = colorAutomatic;
    m_bAutoEnabled = bEnable;
}
// The unnamed second argument is ignored; the other-colours answer leads to CColorDialog whatever
// its value.
void CBCGColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bEnable)
{
    m_strOtherText = lpszLabel ? lpszLabel : "";
    m_bOtherEnabled = bEnable;
}
// Zero and negative counts are stored as 0, which FwRunColorPopup turns into five columns.
void CBCGColorButton::SetColumnsNumber(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 0; }
// An empty palette is kept as it is here, and the popup then has no colour cells.
void CBCGColorButton::SetPalette(const std::vector<COLORREF>& colors) { m_Colors = colors; }

void CBCGColorButton::UpdateSwatch()
{
    auto* b = qobject_cast<QAbstractButton*>(FwWidgetOf(this));
    if (!b) return;
    QPixmap pm(24, 12);
    pm.fill(QC(m_bAutomatic ? m_ColorAutomatic : m_Color));
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
}

int FwRunColorPopup(CWnd* pAnchor, UINT nID, COLORREF crInitial, void* pObject, const FwColorPopupSpec& spec,
                    COLORREF* pResult)
{
    QWidget* w = pAnchor ? FwWidgetOf(pAnchor) : nullptr;
    CQVModalRequest request(QVMODAL_COLORPOPUP);
    request.m_nID = nID;
    request.m_crInitial = crInitial;
    request.m_pObject = pObject;
    request.m_nCancelResult = BCGCOLOR_CHOSE_NONE;
    // The closure below holds its own copy of the spec but only a reference to request, so it must
    // not be run after this function has returned.
    const FwColorPopupSpec sp = spec;
    // The count must be above zero because the grid divides by it.
    const int columns = sp.nColumns > 0 ? sp.nColumns : 5;
    request.m_fnRunReal = [&request, w, sp, columns]() -> int {
        QDialog popup(w ? w->window() : nullptr, Qt::Popup);
        auto* column = new QVBoxLayout(&popup);
        // Stays at BCGCOLOR_CHOSE_NONE unless a click handler changes it, so closing the popup by
        // a click outside or by Escape counts as no choice.
        int answer = BCGCOLOR_CHOSE_NONE;
        if (sp.bAuto) {
            auto* a = new QPushButton(QString::fromUtf8(sp.strAuto.GetString()), &popup);
            QObject::connect(a, &QPushButton::clicked, &popup, [&] {
                answer = BCGCOLOR_CHOSE_AUTOMATIC;
                popup.accept();
            });
            column->addWidget(a);
        }
        auto* grid = new QGridLayout;
        for (size_t i = 0; i < sp.colors.size(); i++) {
            auto* cell = new QToolButton(&popup);
            QPixmap pm(14, 14);
            pm.fill(QC(sp.colors[i]));
            cell->setIcon(QIcon(pm));
            // The list of names may be shorter than the list of colours. CBCGColorButton leaves it
            // empty and so gets no tips.
            if (i < sp.names.size()) cell->setToolTip(QString::fromUtf8(sp.names[i].GetString()));
            // Copied by value into the handler, because the handler runs from popup.exec(), long
            // after this turn of the loop has ended.
            const COLORREF c = sp.colors[i];
            QObject::connect(cell, &QToolButton::clicked, &popup, [&, c] {
                answer = BCGCOLOR_CHOSE_COLOR;
                request.m_crResult = c;
                popup.accept();
            });
            // Fills row by row: with five columns, colour 7 goes to row 1, column 2, and twenty
            // colours make four rows.
            grid->addWidget(cell, (int)i / columns, (int)i % columns);
        }
        column->addLayout(grid);
        if (sp.bDocColors) column->addWidget(new QLabel(QString::fromUtf8(sp.strDocColors.GetString()), &popup));
        if (sp.bOther) {
            auto* o = new QPushButton(QString::fromUtf8(sp.strOther.GetString()), &popup);
            QObject::connect(o, &QPushButton::clicked, &popup, [&] {
                answer = BCGCOLOR_CHOSE_OTHER;
                popup.accept();
            });
            column->addWidget(o);
        }
        // Puts the popup's top left corner at the anchor's bottom left corner, in screen
        // coordinates.
        if (w) popup.move(w->mapToGlobal(QPoint(0, w->height())));
        popup.exec();
        return answer;
    };
    const int r = AfxRunModal(request);
    // The other answers leave *pResult untouched, so callers set it to the current colour
    // beforehand.
    if (r == BCGCOLOR_CHOSE_COLOR && pResult) *pResult = request.m_crResult;
    return r;
}

void CBCGColorButton::FwPress()
{
    if (!FwWidgetOf(this)) return;
    FwColorPopupSpec spec;
    spec.colors = m_Colors;
    spec.nColumns = m_nColumns;
    spec.bAuto = m_bAutoEnabled != FALSE;
    spec.strAuto = m_strAutoColorText;
    spec.bOther = m_bOtherEnabled != FALSE;
    spec.strOther = m_strOtherText;
    // Copied before the popup runs, so that the check after it reads no member of a button that
    // may have been destroyed meanwhile.
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    COLORREF chosen = m_Color;
    // The object travels as a void* made from a CCmdTarget*, so whoever reads m_pObject must cast
    // it back to that type. FwOnClick passes a CBCGColorMenuButton* instead.
    const int r = FwRunColorPopup(this, (UINT)GetDlgCtrlID(), m_Color, static_cast<CCmdTarget*>(this), spec, &chosen);
    if (!CWnd::FromHandle((HWND)h)) return;
    switch (r) {
    case BCGCOLOR_CHOSE_COLOR:
        m_Color = chosen;
        m_bAutomatic = FALSE;
        break;
    case BCGCOLOR_CHOSE_AUTOMATIC:
        // An answer for an entry that is not enabled is refused, and the button keeps its colour.
        if (!m_bAutoEnabled) return;
        m_Color = m_ColorAutomatic;
        m_bAutomatic = TRUE;
        break;
    case BCGCOLOR_CHOSE_OTHER: {
        if (!m_bOtherEnabled) return;
        CColorDialog dlg(m_Color, CC_FULLOPEN, GetParent());
        // Cancelling leaves before anything is stored, so there is no repaint and no message.
        if (dlg.DoModal() != IDOK) return;
        m_Color = dlg.GetColor();
        m_bAutomatic = FALSE;
        break;
    }
    default:
        return;  // nothing chosen: the parent hears nothing
    }
    UpdateSwatch();
    // Comes after the colour is stored, so a handler that calls GetColor() reads the new one.
    if (CWnd* pParent = GetParent())
        FwDispatch(pParent, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

// ---------------------------------------------------------------------------
// CBCGColorMenuButton

namespace {
// The map is built on first use, so names can be registered even from static initialisers in other
// files.
std::map<COLORREF, CString>& ColorNames()
{
    static std::map<COLORREF, CString> names;
    return names;
}
}  // namespace

CBCGColorMenuButton::CBCGColorMenuButton()
    : m_Color(0), m_ColorAutomatic(0), m_bAutomatic(FALSE), m_bAutoEnabled(FALSE), m_bOtherEnabled(FALSE),
      m_bDocColorsEnabled(FALSE), m_nColumns(0), m_Colors(std::begin(kSystemColors), std::end(kSystemColors))
{
}
CBCGColorMenuButton::CBCGColorMenuButton(UINT uiCmdID, const CString& strText, const std::vector<COLORREF>& palette)
    : CBCGToolbarMenuButton(uiCmdID, nullptr, -1, strText), m_Color(0), m_ColorAutomatic(0), m_bAutomatic(FALSE),
      m_bAutoEnabled(FALSE), m_bOtherEnabled(FALSE), m_bDocColorsEnabled(FALSE), m_nColumns(0),
      m_Colors(palette.empty() ? std::vector<COLORREF>(std::begin(kSystemColors), std::end(kSystemColors)) : palette)
{
}
CBCGColorMenuButton::~CBCGColorMenuButton() = default;

// The base part is copied from any source, the colour state only from another colour menu button.
// A field added to the class must be added here too, or copies lose it.
void CBCGColorMenuButton::CopyFrom(const CBCGToolbarButton& src)
{
    CBCGToolbarMenuButton::CopyFrom(src);
    const auto* p = dynamic_cast<const CBCGColorMenuButton*>(&src);
    if (!p) return;
    m_Color = p->m_Color;
    m_ColorAutomatic = p->m_ColorAutomatic;
    m_bAutomatic = p->m_bAutomatic;
    m_bAutoEnabled = p->m_bAutoEnabled;
    m_bOtherEnabled = p->m_bOtherEnabled;
    m_bDocColorsEnabled = p->m_bDocColorsEnabled;
    m_strAutoColorText = p->m_strAutoColorText;
    m_strOtherText = p->m_strOtherText;
    m_strDocColorsText = p->m_strDocColorsText;
    m_nColumns = p->m_nColumns;
    m_Colors = p->m_Colors;
}

// Despite its name, bNotify sends no WM_COMMAND; it only decides whether other buttons of this
// command take the colour.
void CBCGColorMenuButton::SetColor(COLORREF clr, BOOL bNotify)
{
    m_Color = clr;
    m_bAutomatic = FALSE;
    FwRefreshBars(bNotify);
}

// The bars showing this button (and, with bSameCommand, every colour menu
// button of its command, which take its colour) show the new swatch.
void CBCGColorMenuButton::FwRefreshBars(BOOL bSameCommand)
{
    const CObList& bars = CBCGToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* bar = (CBCGToolBar*)bars.GetNext(pos);
        bool changed = false;
        for (int i = 0; i < bar->GetCount(); i++) {
            auto* b = dynamic_cast<CBCGColorMenuButton*>(bar->GetButton(i));
            if (!b) continue;
            if (b == this) {
                changed = true;
            } else if (bSameCommand && b->m_nID == m_nID) {
                // Assigned directly, because SetColor would clear the automatic flag and, with its
                // default argument, call back into this function without end.
                b->m_Color = m_Color;
                b->m_bAutomatic = m_bAutomatic;
                changed = true;
            }
        }
        // Done once per bar and only after the walk over its buttons, since the layout call
        // rebuilds the bar.
        if (changed) bar->AdjustLayout();
    }
}

void CBCGColorMenuButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutoColorText = lpszLabel ? lpszLabel : "";
    m_ColorAutomatic = colorAutomatic;
    m_bAutoEnabled = bEnable;
}
void CBCGColorMenuButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bEnable)
{
    m_strOtherText = lpszLabel ? lpszLabel : "";
    m_bOtherEnabled = bEnable;
}
void CBCGColorMenuButton::EnableDocumentColors(LPCTSTR lpszLabel, BOOL bEnable)
{
    m_strDocColorsText = lpszLabel ? lpszLabel : "";
    m_bDocColorsEnabled = bEnable;
}
void CBCGColorMenuButton::SetColumnsNumber(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 0; }

void CBCGColorMenuButton::SetColorName(COLORREF color, const CString& strName) { ColorNames()[color] = strName; }
BOOL CBCGColorMenuButton::FwGetColorName(COLORREF color, CString& strName)
{
    // Uses find, not the index operator, so that asking for an unnamed colour does not add an
    // empty entry.
    const auto it = ColorNames().find(color);
    if (it == ColorNames().end()) {
        strName.Empty();
        return FALSE;
    }
    strName = it->second;
    return TRUE;
}

BOOL CBCGColorMenuButton::FwOnClick(CBCGToolBar* pBar)
{
    if (!pBar || !pBar->m_hWnd) return TRUE;
    FwColorPopupSpec spec;
    spec.colors = m_Colors;
    // An unnamed colour still adds an empty string, which keeps names and colours in step: if only
    // the third colour is named, its name must stay at index 2.
    for (COLORREF c : m_Colors) {
        CString name;
        FwGetColorName(c, name);
        spec.names.push_back(name);
    }
    spec.nColumns = m_nColumns;
    spec.bAuto = m_bAutoEnabled != FALSE;
    spec.strAuto = m_strAutoColorText;
    spec.bOther = m_bOtherEnabled != FALSE;
    spec.strOther = m_strOtherText;
    spec.bDocColors = m_bDocColorsEnabled != FALSE;
    spec.strDocColors = m_strDocColorsText;
    const HWND hBar = pBar->m_hWnd;
    const UINT nID = m_nID;
    COLORREF chosen = m_Color;
    const int r = FwRunColorPopup(pBar, nID, m_Color, this, spec, &chosen);
    // The popup's loop may have taken the bar (and this button) away.
    auto* bar = dynamic_cast<CBCGToolBar*>(CWnd::FromHandlePermanent(hBar));
    // A destroyed bar gives null, and another bar under the same handle gives a different pointer;
    // both end the click here.
    if (bar != pBar) return TRUE;
    bool alive = false;
    // Compares pointers only. No member may be read until this search has shown that the button is
    // still on the bar.
    for (int i = 0; i < bar->GetCount(); i++) alive = alive || bar->GetButton(i) == this;
    if (!alive) return TRUE;
    // The result is gathered in bAuto and chosen, and the members change only once the choice is
    // final, so a cancelled dialog alters nothing.
    bool bAuto = false;
    switch (r) {
    // FwRunColorPopup has already put the picked colour in chosen.
    case BCGCOLOR_CHOSE_COLOR:
        break;
    case BCGCOLOR_CHOSE_AUTOMATIC:
        if (!m_bAutoEnabled) return TRUE;
        chosen = m_ColorAutomatic;
        bAuto = true;
        break;
    case BCGCOLOR_CHOSE_OTHER: {
        if (!m_bOtherEnabled) return TRUE;
        CColorDialog dlg(m_Color, CC_FULLOPEN, bar);
        if (dlg.DoModal() != IDOK) return TRUE;
        chosen = dlg.GetColor();
        break;
    }
    default:
        return TRUE;  // nothing chosen: the frame hears nothing
    }
    m_Color = chosen;
    m_bAutomatic = bAuto;
    FwRefreshBars(TRUE);  // rebuilds the bar; this button stays its own copy
    CWnd* f = bar->GetParentFrame();
    // A bar without a parent frame reports to its plain parent; with neither, the colour still
    // changes but no message goes out.
    if (!f) f = bar->GetParent();
    if (f) f->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return TRUE;
}
