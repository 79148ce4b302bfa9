/*
 * Runs a toolbar of layer, stage, type and colour controls that follow one view and stamp their
 * values on a drawing object. OnReset swaps the buttons the bar already has for the real controls,
 * found by command id. SetCurrentView binds the bar to a view and its document, or unbinds it with
 * NULL, and passes the view on to the combos. AssignProperty goes the other way and writes the
 * bar's choices into an object. View and document are kept as plain pointers, so ForgetDocument
 * has to run before the bound document goes away.
 */
#include "QVPropertyBar.h"

#include "QVLayerCombo.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVView.h"

IMPLEMENT_DYNCREATE(CQVPropertyBar, CBCGToolBar)

namespace
{
// The colour menu's palette, in menu order. The names are the colour
// menu's own, "Light Green " with its trailing blank included.
const QVPALETTECOLOR s_Palette[] = {
    {"Black", RGB(0, 0, 0)},
    {"Brown", RGB(165, 42, 0)},
    {"Dark Olive Green", RGB(0, 64, 64)},
    {"Dark Green", RGB(0, 85, 0)},
    {"Dark Teal", RGB(0, 0, 94)},
    {"Dark Blue", RGB(0, 0, 139)},
    {"Indigo", RGB(75, 0, 130)},
    {"Gray-80%", RGB(40, 40, 40)},
    {"Dark Red", RGB(139, 0, 0)},
    {"Orange", RGB(255, 104, 32)},
    {"Dark Yellow", RGB(139, 139, 0)},
    {"Green", RGB(0, 147, 0)},
    {"Teal", RGB(56, 142, 142)},
    {"Blue", RGB(0, 0, 255)},
    {"Blue-Gray", RGB(123, 123, 192)},
    {"Gray-50%", RGB(102, 102, 102)},
    {"Red", RGB(255, 0, 0)},
    {"Light Orange", RGB(255, 173, 91)},
    {"Lime", RGB(50, 205, 50)},
    {"Sea Green", RGB(60, 179, 113)},
    {"Aqua", RGB(51, 204, 204)},
    {"Light Blue", RGB(125, 158, 192)},
    {"Violet", RGB(128, 0, 128)},
    {"Gray-40%", RGB(127, 127, 127)},
    {"Pink", RGB(255, 192, 203)},
    {"Gold", RGB(255, 215, 0)},
    {"Yellow", RGB(255, 255, 0)},
    {"Bright Green", RGB(0, 255, 0)},
    {"Turquoise", RGB(0, 255, 255)},
    {"Sky Blue", RGB(0, 204, 255)},
    {"Plum", RGB(234, 128, 102)},
    {"Gray-25%", RGB(192, 192, 192)},
    {"Rose", RGB(255, 228, 225)},
    {"Tan", RGB(255, 254, 153)},
    {"Light Yellow", RGB(255, 255, 224)},
    {"Light Green ", RGB(204, 255, 204)},
    {"Light Turquoise", RGB(204, 255, 255)},
    {"Pale Blue", RGB(153, 204, 255)},
    {"Lavender", RGB(204, 153, 255)},
    {"White", RGB(255, 255, 255)},
};
// The constructor's 40 for m_nColors relies on this count, and 8 columns lay the colours out in 5
// full rows.
static_assert(sizeof(s_Palette) / sizeof(s_Palette[0]) == 40);
} // namespace

const QVPALETTECOLOR* QVGetPropertyBarPalette(int* pCount)
{
    if (pCount != NULL)
        *pCount = static_cast<int>(sizeof(s_Palette) / sizeof(s_Palette[0]));
    return s_Palette;
}

// ---------------------------------------------------------------- combo buttons

IMPLEMENT_DYNCREATE(CQVLayerComboBoxButton, CBCGToolbarComboBoxButton)
IMPLEMENT_DYNCREATE(CQVStageComboBoxButton, CBCGToolbarComboBoxButton)
IMPLEMENT_DYNCREATE(CQVTypeComboBoxButton, CBCGToolbarComboBoxButton)

namespace
{
// A new combo of class T as the button's control; NULL, with nothing left
// behind, when its window cannot be made.
template <class T>
CComboBox* MakeCombo(DWORD dwStyle, UINT nID, CWnd* pWndParent, const CRect& rect)
{
    T* pCombo = new T;
    if (!pCombo->Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, pWndParent, nID))
    {
        delete pCombo;
        return NULL;
    }
    return pCombo;
}
} // namespace

CQVLayerComboBoxButton::CQVLayerComboBoxButton() = default;
CQVLayerComboBoxButton::CQVLayerComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
{
}
// The class made here is the one GetLayerComboBox casts to; with another combo class that getter
// would return NULL and the bar would skip the layer.
CComboBox* CQVLayerComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    return MakeCombo<CQVLayerComboBox>(m_dwStyle, m_nID, pWndParent, rect);
}

CQVStageComboBoxButton::CQVStageComboBoxButton() = default;
CQVStageComboBoxButton::CQVStageComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
{
}
CComboBox* CQVStageComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    return MakeCombo<CQVStageComboBox>(m_dwStyle, m_nID, pWndParent, rect);
}

CQVTypeComboBoxButton::CQVTypeComboBoxButton() = default;
CQVTypeComboBoxButton::CQVTypeComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth)
{
}
CComboBox* CQVTypeComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    return MakeCombo<CQVTypeComboBox>(m_dwStyle, m_nID, pWndParent, rect);
}

// ---------------------------------------------------------------- the bar

namespace
{
// These ids tie three steps together: reading the old button's image, the replacement in OnReset
// and the later lookup. They must match the ids in the loaded toolbar, or CommandToIndex finds
// nothing.
constexpr UINT ID_BAR_LAYER = 42970;
constexpr UINT ID_BAR_STAGE = 42971;
constexpr UINT ID_BAR_COLOR = 42972;
constexpr UINT ID_BAR_TYPE = 42973;
constexpr UINT IDS_OTHER_COLORS = 41508; // "其它颜色..."
constexpr UINT IDS_BY_LAYER = 41509;     // "By Layer"
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A missing or empty string resource falls back to the built-in text, so the button still gets a
// label.
CString BarString(UINT nID, const char* fallback)
{
    CString s;
    if (!s.LoadString(nID) || s.IsEmpty())
        s = fallback;
    return s;
}
} // namespace

CQVPropertyBar::CQVPropertyBar() : m_pView(nullptr), m_pDoc(nullptr), m_nColors(40) {}

CQVPropertyBar::~CQVPropertyBar() {}

// Takes the image of the button that holds the id now, so its replacement keeps the same picture;
// -1 when the bar has no such button.
int CQVPropertyBar::ImageOf(UINT nID) const
{
    const int i = CommandToIndex(nID);
    return i >= 0 ? GetButton(i)->m_iImage : -1;
}

// CBS_DROPDOWNLIST lets the user pick an entry but not type one. The caller owns the returned
// button.
CQVLayerComboBoxButton* CQVPropertyBar::CreateLayerButton()
{
    return new CQVLayerComboBoxButton(ID_BAR_LAYER, ImageOf(ID_BAR_LAYER), CBS_DROPDOWNLIST, 0);
}

CQVStageComboBoxButton* CQVPropertyBar::CreateStageButton()
{
    return new CQVStageComboBoxButton(ID_BAR_STAGE, ImageOf(ID_BAR_STAGE), CBS_DROPDOWNLIST, 0);
}

CQVTypeComboBoxButton* CQVPropertyBar::CreateTypeButton()
{
    return new CQVTypeComboBoxButton(ID_BAR_TYPE, ImageOf(ID_BAR_TYPE), CBS_DROPDOWNLIST, 0);
}

CBCGColorMenuButton* CQVPropertyBar::CreateColorButton()
{
    // OnReset can run more than once; the palette and the colour names, which are set through the
    // class and not on one button, are filled the first time only.
    if (m_Palette.empty())
    {
        int n = 0;
        const QVPALETTECOLOR* pColors = QVGetPropertyBarPalette(&n);
        m_Palette.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            m_Palette.push_back(pColors[i].color);
            CBCGColorMenuButton::SetColorName(pColors[i].color, pColors[i].pszName);
        }
        m_nColors = n;
    }
    CBCGColorMenuButton* pButton = new CBCGColorMenuButton(ID_BAR_COLOR, "Text Color...", m_Palette);
    // White stands both for the By Layer entry and for a bar without a document, as SetCurrentView
    // shows it.
    pButton->EnableAutomaticButton(BarString(IDS_BY_LAYER, "By Layer"), kWhite);
    pButton->EnableOtherButton(BarString(IDS_OTHER_COLORS, "其它颜色..."), TRUE);
    pButton->EnableDocumentColors("Document's Colors");
    pButton->SetColumnsNumber(8);
    pButton->SetColor(kWhite, FALSE); // what an unbound bar shows
    return pButton;
}

void CQVPropertyBar::OnReset()
{
    // All four buttons are built before the first replacement, so ImageOf still reads the buttons
    // the bar had on entry.
    struct
    {
        UINT nID;
        CBCGToolbarButton* pButton;
    } buttons[] = {{ID_BAR_LAYER, CreateLayerButton()},
                   {ID_BAR_COLOR, CreateColorButton()},
                   {ID_BAR_STAGE, CreateStageButton()},
                   {ID_BAR_TYPE, CreateTypeButton()}};
    for (auto& b : buttons)
    {
        ReplaceButton(b.nID, *b.pButton); // the bar keeps a copy
        delete b.pButton;
    }
    // The new combos have not been given a view yet, so an existing binding is applied again.
    if (m_pView != nullptr)
        SetCurrentView(m_pView);
}

// Can run before the bar has its window: the getters return NULL, the controls are skipped, and
// the stored view is applied at the next OnReset. With no document the colour button shows white.
void CQVPropertyBar::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView ? pView->GetDocument() : nullptr;
    const COLORREF color = m_pDoc != nullptr ? m_pDoc->GetCurColor() : kWhite;
    if (CQVLayerComboBox* pLayers = GetLayerComboBox())
        pLayers->SetCurrentView(pView);
    if (CQVStageComboBox* pStages = GetStageComboBox())
        pStages->SetCurrentView(pView);
    if (CQVTypeComboBox* pTypes = GetTypeComboBox())
        pTypes->SetCurrentView(pView);
    if (CBCGColorMenuButton* pColor = GetColorMenuButton())
        pColor->SetColor(color, TRUE);
}

// Closing some other document leaves the bar as it is. For the bound one, going through
// SetCurrentView also hands NULL to the combos instead of clearing m_pDoc alone.
void CQVPropertyBar::ForgetDocument(CQVDoc* pDoc)
{
    if (pDoc != nullptr && m_pDoc == pDoc)
        SetCurrentView(nullptr);
}

// Answers TRUE in every case, a NULL object included; a control the bar lacks leaves its property
// of the object as it was.
BOOL CQVPropertyBar::AssignProperty(CQVDrwGeneral* pObj)
{
    if (pObj == nullptr)
        return TRUE;
    if (CQVLayerComboBox* pLayers = GetLayerComboBox())
        pLayers->AssignProperty(pObj);
    if (CQVStageComboBox* pStages = GetStageComboBox())
        pStages->AssignProperty(pObj);
    if (CQVTypeComboBox* pTypes = GetTypeComboBox())
        pTypes->AssignProperty(pObj);
    // Stamping always sets colour-by-layer, whatever the colour.
    if (CBCGColorMenuButton* pColor = GetColorMenuButton())
        pObj->SetColor(pColor->GetColor(), TRUE);
    return TRUE;
}

// NULL when the bar has no window, no button with this id, or a button there that is no combo
// button.
CComboBox* CQVPropertyBar::ComboOf(UINT nID) const
{
    if (GetSafeHwnd() == NULL)
        return nullptr;
    const int i = CommandToIndex(nID);
    CBCGToolbarComboBoxButton* pButton =
        i >= 0 ? dynamic_cast<CBCGToolbarComboBoxButton*>(GetButton(i)) : nullptr;
    return pButton ? pButton->GetComboBox() : nullptr;
}

CBCGColorMenuButton* CQVPropertyBar::GetColorMenuButton()
{
    if (GetSafeHwnd() == NULL)
        return nullptr;
    const int i = CommandToIndex(ID_BAR_COLOR);
    return i >= 0 ? dynamic_cast<CBCGColorMenuButton*>(GetButton(i)) : nullptr;
}

// dynamic_cast of NULL is NULL, so a failure in ComboOf reaches the caller as NULL. Fetch the
// pointer anew after OnReset, which replaces the button.
CQVLayerComboBox* CQVPropertyBar::GetLayerComboBox()
{
    return dynamic_cast<CQVLayerComboBox*>(ComboOf(ID_BAR_LAYER));
}

CQVStageComboBox* CQVPropertyBar::GetStageComboBox()
{
    return dynamic_cast<CQVStageComboBox*>(ComboOf(ID_BAR_STAGE));
}

CQVTypeComboBox* CQVPropertyBar::GetTypeComboBox()
{
    return dynamic_cast<CQVTypeComboBox*>(ComboOf(ID_BAR_TYPE));
}
