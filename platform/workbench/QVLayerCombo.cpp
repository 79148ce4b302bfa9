/*
 * Connects the layer, stage and type combos to the document of the current view. SetCurrentView
 * stores the view and document, has the document fill the list and then selects its current entry;
 * AssignProperty later writes the selected entry into a drawing object. The list position is the
 * shared key: it is used as the layer manager's index, as the flat stage index or as the type
 * itself, so the lists must keep the document's order. The layer combo also paints its own items
 * and edits the selected layer from clicks on the bulb and swatch, notifying the document and
 * recording each edit.
 */
#include "QVLayerCombo.h"

#include "fw_dlgs.h"
#include "fw_gdi.h"

#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLayer.h"
#include "QVView.h"
#include "QVPropertyBar.h"

namespace
{
constexpr UINT IDB_BULBS = 200;       // 0 off, 1 on; green is transparent
constexpr COLORREF kBulbMask = RGB(0, 255, 0);
constexpr UINT IDS_ITEM_FONT = 41100; // "宋体"
// Relative to the closed box's client area: the bulb takes x 0 to 15, the swatch x 20 to 31 and y
// 2 to 13. DrawItem paints at the same offsets with its own literals, so both places must change
// together.
const CRect kBulb(0, 0, 16, 16);      // hot zones, right and bottom edges excluded
const CRect kSwatch(20, 2, 32, 14);
constexpr int kTextLeft = 50;

// Bulb nImage of strip 200 at (x, y), its mask colour left out.
void DrawBulb(CDC* pDC, int nImage, int x, int y)
{
    CBitmap strip;
    if (!strip.LoadBitmap(IDB_BULBS) || strip.GetImage() == NULL)
        return;
    const CClientImage* img = strip.GetImage();
    for (int j = 0; j < 16 && j < img->Height(); ++j)
        for (int i = 0; i < 16; ++i)
        {
            // Image n starts at column 16 * n, so pixel (3, 5) of bulb 1 is read from column 19,
            // row 5.
            const COLORREF c = img->GetPixel(16 * nImage + i, j);
            if (c != kBulbMask && c != CLR_INVALID)
                pDC->SetPixelV(x + i, y + j, c);
        }
}
} // namespace

IMPLEMENT_DYNAMIC(CQVLayerComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CQVLayerComboBox, CComboBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CQVLayerComboBox::CQVLayerComboBox() : m_pView(NULL), m_pDoc(NULL) {}

CQVLayerComboBox::~CQVLayerComboBox() = default;

BOOL CQVLayerComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Owner drawing is added whatever style the caller passes, since the items are painted by
    // DrawItem; the fixed variant gives every item the height set in MeasureItem.
    return CComboBox::Create(dwStyle | CBS_OWNERDRAWFIXED, rect, pParentWnd, nID);
}

void CQVLayerComboBox::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView != NULL ? pView->GetDocument() : NULL;
    // The binding is kept even before the window exists, but the list stays unfilled until this is
    // called again with a window.
    if (GetSafeHwnd() == NULL)
        return;
    ResetContent();
    if (m_pDoc == NULL)
        return;
    m_pDoc->RegisterLayers(this);
    // Selecting comes after filling, because an index can only be selected once its item exists.
    SetCurSel(m_pDoc->GetCurLayer());
}

CQVLayer* CQVLayerComboBox::SelectedLayer() const
{
    if (m_pDoc == NULL || m_pDoc->GetLayerManager() == NULL || GetSafeHwnd() == NULL)
        return NULL;
    const int sel = GetCurSel();
    return sel >= 0 ? m_pDoc->GetLayerManager()->GetLayer(sel) : NULL;
}

BOOL CQVLayerComboBox::AssignProperty(CQVDrwGeneral* pObj)
{
    // Without a selection (an empty layer list) there is no layer to name.
    if (CQVLayer* pLayer = SelectedLayer())
        if (pObj != NULL)
            pObj->SetLayerName(pLayer->GetName());
    return TRUE;
}

// Moves only the combo's selection; SetCurSel sends the parent no selection-change notification,
// and the document's current layer is not set here.
void CQVLayerComboBox::SetToVisibleLayer()
{
    if (m_pDoc == NULL || m_pDoc->GetLayerManager() == NULL || GetSafeHwnd() == NULL)
        return;
    CQVLayerManager* pManager = m_pDoc->GetLayerManager();
    for (int i = 0; i < pManager->GetNumLayers(); ++i)
        if (pManager->GetLayer(i)->IsLayerOn())
        {
            SetCurSel(i);
            return;
        }
    SetCurSel(0);
}

void CQVLayerComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = 16;
    lpMIS->itemWidth = 150;
}

void CQVLayerComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (m_pDoc == NULL || m_pDoc->GetLayerManager() == NULL)
        return;
    const int index = static_cast<int>(lpDIS->itemID);
    // An itemID of -1, which Windows passes for an empty combo, becomes a negative index and draws
    // nothing.
    CQVLayer* pLayer = index >= 0 ? m_pDoc->GetLayerManager()->GetLayer(index) : NULL;
    if (pLayer == NULL)
        return;
    // A full draw paints bulb, swatch and text. A focus change alone repaints just the text part,
    // and an action with neither flag paints nothing.
    const BOOL bEntire = (lpDIS->itemAction & ODA_DRAWENTIRE) != 0;
    const BOOL bFocus = !bEntire && (lpDIS->itemAction & ODA_FOCUS) != 0;
    if (!bEntire && !bFocus)
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (pDC == NULL)
        return;
    const CRect rc(lpDIS->rcItem);
    CBrush brush(pLayer->GetColor());
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CFont font;
    CString face;
    face.LoadString(IDS_ITEM_FONT);
    font.CreateFont(12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CFont* pOldFont = pDC->SelectObject(&font);

    BOOL bHighlight;
    if (bEntire)
    {
        DrawBulb(pDC, pLayer->IsLayerOn() ? 1 : 0, rc.left, rc.top);
        pDC->Rectangle(rc.left + 20, rc.top + 2, rc.left + 32, rc.top + 14);
        bHighlight = (lpDIS->itemState & ODS_SELECTED) != 0;
    }
    else
        bHighlight = (lpDIS->itemState & ODS_FOCUS) != 0;
    // The background is filled over the full item height, then the text rectangle loses two pixels
    // at the bottom, which lifts the centred name by one pixel.
    CRect text(rc.left + kTextLeft, rc.top, rc.right, rc.bottom);
    pDC->FillSolidRect(&text, GetSysColor(bHighlight ? COLOR_ACTIVECAPTION : COLOR_WINDOW));
    const COLORREF oldText = pDC->SetTextColor(bHighlight ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    text.bottom -= 2;
    pDC->DrawText(pLayer->GetName(), &text, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    // The old objects go back into the device context before the local font, brush and pen are
    // destroyed, as GDI objects must not be deleted while selected.
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Needs a bound document. HandleClick ensures this, as SelectedLayer returns NULL without one, and
// calls here last, when the layer and its dependants already have the new state.
void CQVLayerComboBox::LayerEdited()
{
    m_pDoc->SetModifiedFlag(TRUE);
    m_pDoc->TakeUndoSnapshot();
}

BOOL CQVLayerComboBox::HandleClick(CPoint point)
{
    CQVLayer* pLayer = SelectedLayer();
    // Without a document or a selected layer the click opens the list.
    if (pLayer == NULL)
        return FALSE;
    if (kBulb.PtInRect(point))
    {
        // The layer is switched before the document is told, so the call below passes the new
        // state, not the old one.
        pLayer->SetLayerOn(pLayer->IsLayerOn() ? 0 : 1);
        Invalidate();
        m_pDoc->OnLayerVisibilityChanged(pLayer->GetName(), pLayer->IsLayerOn());
        m_pDoc->UpdateAllViews(NULL, 1);
        LayerEdited();
        return TRUE;
    }
    if (kSwatch.PtInRect(point))
    {
        CColorDialog dlg(pLayer->GetColor(), 0, this);
        // Leaving here on Cancel comes before any change, so the document is neither marked
        // modified nor given an undo step.
        if (dlg.DoModal() != IDOK)
            return FALSE; // after a Cancel the click opens the list
        pLayer->SetColor(dlg.GetColor());
        m_pDoc->OnLayerColorChanged(pLayer->GetName(), dlg.GetColor());
        Invalidate();
        // The colour button is brought into line only when the combo sits directly on a property
        // bar; under another parent this step is skipped.
        if (CQVPropertyBar* pBar = dynamic_cast<CQVPropertyBar*>(GetParent()))
            if (CBCGColorMenuButton* pColor = pBar->GetColorMenuButton())
                pColor->SetColor(dlg.GetColor(), TRUE);
        LayerEdited();
        return TRUE;
    }
    return FALSE;
}

void CQVLayerComboBox::OnLButtonDown(UINT, CPoint point)
{
    // Default passes the original message on to the control, which opens the list; a click that
    // was handled stops here.
    if (!HandleClick(point))
        Default();
}

// ---------------------------------------------------------------- stage and type

namespace
{
// Binds a stage or type chooser to the view's document and refills it
// (fill(doc): the document's entries and its current one); no window, no fill.
template <class Fill>
void BindChooser(CComboBoxEx& box, CQVView* pView, CQVView*& view, CQVDoc*& doc, Fill fill)
{
    // Both are references to the caller's members, so the new binding is in place before the fill
    // runs. The list is emptied even for a null view, which removes the previous document's
    // entries.
    view = pView;
    doc = pView != NULL ? pView->GetDocument() : NULL;
    if (box.GetSafeHwnd() == NULL)
        return;
    box.ResetContent();
    if (doc != NULL)
        fill(doc);
}
} // namespace

IMPLEMENT_DYNAMIC(CQVStageComboBox, CComboBoxEx)

CQVStageComboBox::CQVStageComboBox() : m_pView(NULL), m_pDoc(NULL) {}

CQVStageComboBox::~CQVStageComboBox() = default;

void CQVStageComboBox::SetCurrentView(CQVView* pView)
{
    BindChooser(*this, pView, m_pView, m_pDoc, [this](CQVDoc* doc) {
        doc->RegisterStages(this);
        SetCurSel(doc->GetCurStage());
    });
}

BOOL CQVStageComboBox::AssignProperty(CQVDrwGeneral* pObj)
{
    // No selection would become the pair (0xFFFF, 0xFFFF): an object that
    // shows in no stage.
    WORD wStage, wIncrement;
    // The tests run left to right: the index is converted only when a selection exists, and the
    // pair is used only when Index2Stage reports success, since both words are uninitialised until
    // then.
    if (pObj != NULL && m_pDoc != NULL && GetSafeHwnd() != NULL && GetCurSel() >= 0 &&
        m_pDoc->Index2Stage(GetCurSel(), &wStage, &wIncrement))
        pObj->SetAddStage(wStage, wIncrement);
    return TRUE;
}

IMPLEMENT_DYNAMIC(CQVTypeComboBox, CComboBoxEx)

CQVTypeComboBox::CQVTypeComboBox() : m_pView(NULL), m_pDoc(NULL) {}

CQVTypeComboBox::~CQVTypeComboBox() = default;

void CQVTypeComboBox::SetCurrentView(CQVView* pView)
{
    BindChooser(*this, pView, m_pView, m_pDoc, [this](CQVDoc* doc) {
        doc->RegisterTypes(this);
        SetCurSel(doc->GetCurType());
    });
}

BOOL CQVTypeComboBox::AssignProperty(CQVDrwGeneral* pObj)
{
    if (pObj != NULL && GetSafeHwnd() != NULL && GetCurSel() >= 0)
        pObj->SetType(GetCurSel());
    return TRUE;
}
