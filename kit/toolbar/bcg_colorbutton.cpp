// The colour button: a swatch on a push button, its palette popup through
// the modal answerer, other colours through CColorDialog.

#include "bcg_colorbutton.h"

#include "fw_dlgs.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_wnd_qt.h"

#include <QDialog>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CBCGColorButton, CButton)

namespace {

QColor QC(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The widget of the templates: its clicks open the palette instead of
// notifying at once.
class FwColorButtonWidget : public QPushButton {
public:
    explicit FwColorButtonWidget(QWidget* parent) : QPushButton(parent)
    {
        setProperty("fwNotify", true);
        connect(this, &QPushButton::clicked, this, [this] {
            if (auto* p = dynamic_cast<CBCGColorButton*>(FwWndFromWidget(this))) p->FwPress();
        });
    }
};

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

void CBCGColorButton::PreSubclassWindow() { UpdateSwatch(); }

void CBCGColorButton::SetColor(COLORREF color)
{
    m_Color = color;
    m_bAutomatic = FALSE;
    UpdateSwatch();
}
void CBCGColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_strAutoColorText = lpszLabel ? lpszLabel : "";
    m_ColorAutomatic = colorAutomatic;
    m_bAutoEnabled = bEnable;
}
void CBCGColorButton::EnableOtherButton(LPCTSTR lpszLabel, BOOL, BOOL bEnable)
{
    m_strOtherText = lpszLabel ? lpszLabel : "";
    m_bOtherEnabled = bEnable;
}
void CBCGColorButton::SetColumnsNumber(int nColumns) { m_nColumns = nColumns > 0 ? nColumns : 0; }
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

void CBCGColorButton::FwPress()
{
    QWidget* w = FwWidgetOf(this);
    if (!w) return;
    const int columns = m_nColumns > 0 ? m_nColumns : 5;
    CQVModalRequest request(QVMODAL_COLORPOPUP);
    request.m_nID = (UINT)GetDlgCtrlID();
    request.m_crInitial = m_Color;
    request.m_pObject = static_cast<CCmdTarget*>(this);
    request.m_nCancelResult = BCGCOLOR_CHOSE_NONE;
    const std::vector<COLORREF> colors = m_Colors;
    const bool bAuto = m_bAutoEnabled, bOther = m_bOtherEnabled;
    const QString autoText = QString::fromUtf8(m_strAutoColorText.GetString());
    const QString otherText = QString::fromUtf8(m_strOtherText.GetString());
    request.m_fnRunReal = [&request, w, colors, columns, bAuto, bOther, autoText, otherText]() -> int {
        QDialog popup(w->window(), Qt::Popup);
        auto* column = new QVBoxLayout(&popup);
        int answer = BCGCOLOR_CHOSE_NONE;
        if (bAuto) {
            auto* a = new QPushButton(autoText, &popup);
            QObject::connect(a, &QPushButton::clicked, &popup, [&] {
                answer = BCGCOLOR_CHOSE_AUTOMATIC;
                popup.accept();
            });
            column->addWidget(a);
        }
        auto* grid = new QGridLayout;
        for (size_t i = 0; i < colors.size(); i++) {
            auto* cell = new QToolButton(&popup);
            QPixmap pm(14, 14);
            pm.fill(QC(colors[i]));
            cell->setIcon(QIcon(pm));
            const COLORREF c = colors[i];
            QObject::connect(cell, &QToolButton::clicked, &popup, [&, c] {
                answer = BCGCOLOR_CHOSE_COLOR;
                request.m_crResult = c;
                popup.accept();
            });
            grid->addWidget(cell, (int)i / columns, (int)i % columns);
        }
        column->addLayout(grid);
        if (bOther) {
            auto* o = new QPushButton(otherText, &popup);
            QObject::connect(o, &QPushButton::clicked, &popup, [&] {
                answer = BCGCOLOR_CHOSE_OTHER;
                popup.accept();
            });
            column->addWidget(o);
        }
        popup.move(w->mapToGlobal(QPoint(0, w->height())));
        popup.exec();
        return answer;
    };
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    const int r = AfxRunModal(request);
    if (!CWnd::FromHandle((HWND)h)) return;
    switch (r) {
    case BCGCOLOR_CHOSE_COLOR:
        m_Color = request.m_crResult;
        m_bAutomatic = FALSE;
        break;
    case BCGCOLOR_CHOSE_AUTOMATIC:
        if (!m_bAutoEnabled) return;
        m_Color = m_ColorAutomatic;
        m_bAutomatic = TRUE;
        break;
    case BCGCOLOR_CHOSE_OTHER: {
        if (!m_bOtherEnabled) return;
        CColorDialog dlg(m_Color, CC_FULLOPEN, GetParent());
        if (dlg.DoModal() != IDOK) return;
        m_Color = dlg.GetColor();
        m_bAutomatic = FALSE;
        break;
    }
    default:
        return;  // nothing chosen: the parent hears nothing
    }
    UpdateSwatch();
    if (CWnd* pParent = GetParent())
        FwDispatch(pParent, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}
