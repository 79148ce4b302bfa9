// The layer dialog.
#include "QVLayerDlg.h"

#include <vector>

#include "fw_dlgs.h"
#include "fw_gdi.h"

#include "QVDoc.h"
#include "QVDocStrings.h"
#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVLocalResource.h"
#include "QVPropertyBar.h"
#include "QVView.h"

namespace
{
// These indexes double as the iSubItem values that OnClickListLayer switches on, so they must
// match the order in which OnInitDialog inserts the columns.
const int kColumnName = 0;
const int kColumnOnOff = 1;
const int kColumnColor = 2;
const UINT IDS_LAYER_HAS_OBJECTS = 40002;  // "层中包含有绘图数据，不能删除！"
const UINT IDS_LAYER_IS_CURRENT = 40003;   // "不能删除当前层!"
const UINT IDS_LAYER_NAME_EMPTY = 40020;   // "层名不能为空！"
const UINT IDS_LAYER_NAME_EXISTS = 40021;  // "已经有名为“%s”的层！"

// Gives the position of the first match, or -1 when the name is absent or the array is empty.
// Callers rely on the index to reach the partner entry in the parallel rename arrays.
int IndexOf(const CStringArray& names, const CString& name)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == name)
            return i;
    return -1;
}

void RenameIn(CStringArray& names, const CString& strOld, const CString& strNew)
{
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == strOld)
            names[i] = strNew;
}

// Walks from the end because RemoveAt moves the later entries down; counting upwards would skip
// the entry after each removed one.
void RemoveFrom(CStringArray& names, const CString& name)
{
    for (int i = names.GetSize() - 1; i >= 0; --i)
        if (names[i] == name)
            names.RemoveAt(i);
}
} // namespace

BEGIN_MESSAGE_MAP(CQVLayerDlg, CDialog)
    ON_WM_DRAWITEM()
    ON_NOTIFY(NM_CLICK, 1014, &CQVLayerDlg::OnClickListLayer)
    ON_BN_CLICKED(1015, &CQVLayerDlg::OnButtonNew)
    ON_BN_CLICKED(1016, &CQVLayerDlg::OnButtonDelete)
    ON_NOTIFY(LVN_BEGINLABELEDIT, 1014, &CQVLayerDlg::OnBeginLabelEditListLayer)
    ON_NOTIFY(LVN_ENDLABELEDIT, 1014, &CQVLayerDlg::OnEndLabelEditListLayer)
    ON_NOTIFY(LVN_ITEMCHANGED, 1014, &CQVLayerDlg::OnItemChangedListLayer)
END_MESSAGE_MAP()

CQVLayerDlg::CQVLayerDlg(CWnd* pParent) : CDialog(IDD_QV_LAYER_DLG, pParent) {}

CQVLayerDlg::~CQVLayerDlg()
{
    // The flag is 0 once OnOK has handed the copy to the document, and then nothing is freed here.
    // After Cancel it is still 1 and the copy goes with the dialog.
    if (m_bDeleteLayerManager && m_pLayerManager != nullptr)
    {
        m_pLayerManager->DeleteContents();
        delete m_pLayerManager;
    }
}

// May be called again: a copy still owned is dropped first, while one already handed over is only
// forgotten. With a null document no manager is made here, and OnInitDialog supplies an empty one.
void CQVLayerDlg::SetDocument(CQVDoc* pDoc)
{
    if (m_bDeleteLayerManager)
        delete m_pLayerManager;
    m_pLayerManager = nullptr;
    m_bDeleteLayerManager = 1;
    m_pDoc = pDoc;
    m_strCurLayer.Empty();
    if (pDoc == nullptr)
        return;
    CQVLayerManager* pManager = pDoc->GetLayerManager();
    m_pLayerManager = pManager != nullptr ? new CQVLayerManager(*pManager) : new CQVLayerManager;
    // Kept by name because deleting an earlier layer shifts positions. The name is not updated by
    // renames in the dialog, so later code compares it with original names or translates it first.
    if (CQVLayer* pCur = pManager != nullptr ? pManager->GetLayer(pDoc->GetCurLayer()) : nullptr)
        m_strCurLayer = pCur->GetName();
}

void CQVLayerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1014, m_ListLayer);
}

BOOL CQVLayerDlg::OnInitDialog()
{
    // Runs DoDataExchange, which attaches m_ListLayer to the control; every list call below
    // depends on that.
    CDialog::OnInitDialog();
    if (m_pLayerManager == nullptr)
        m_pLayerManager = new CQVLayerManager;
    // Pure green is the mask colour, so those pixels of the bitmap stay transparent when
    // OnDrawItem draws an image.
    m_ImageList.Create(IDB_QV_LAYER_BULBS, 16, 1, RGB(0, 255, 0));
    m_ListLayer.SetImageList(&m_ImageList, LVSIL_SMALL);
    m_ListLayer.InsertColumn(kColumnName, QVDocString(41510, "名称"), LVCFMT_CENTER, 100);
    m_ListLayer.InsertColumn(kColumnOnOff, QVDocString(41517, "开/关"), LVCFMT_CENTER, 50);
    m_ListLayer.InsertColumn(kColumnColor, QVDocString(41518, "颜色"), LVCFMT_CENTER, 40);
    // Row i stands for layer i of the copy. Drawing, clicking and label editing all find the layer
    // by row number, so the list and the manager must keep the same order. Only the name is stored
    // as item text; the other two columns are painted from the layer itself.
    for (int i = 0; i < m_pLayerManager->GetNumLayers(); ++i)
        m_ListLayer.InsertItem(i, m_pLayerManager->GetLayer(i)->GetName());
    // An index outside the rows leaves the list without an initial selection.
    if (m_pDoc != nullptr && m_pDoc->GetCurLayer() >= 0 && m_pDoc->GetCurLayer() < m_ListLayer.GetItemCount())
        m_ListLayer.SetItemState(m_pDoc->GetCurLayer(), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CQVLayerDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (nIDCtl != 1014 || lpDIS == nullptr)
    {
        CDialog::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    // itemID is the row number, which is also the layer's index in the copy; a row without a layer
    // is left unpainted.
    CQVLayer* pLayer = m_pLayerManager != nullptr ? m_pLayerManager->GetLayer((int)lpDIS->itemID) : nullptr;
    if (pDC == nullptr || pLayer == nullptr)
        return;
    const CRect row(lpDIS->rcItem);
    const int w0 = m_ListLayer.GetColumnWidth(kColumnName);
    const int w1 = m_ListLayer.GetColumnWidth(kColumnOnOff);
    const int w2 = m_ListLayer.GetColumnWidth(kColumnColor);
    // With the initial widths 100, 50 and 40 and row.left at 0, the name cell runs from 2 to 100,
    // the on/off cell from 100 to 150 and the colour cell from 150 to 190. Widths are read at each
    // draw, so resized columns are followed.
    const CRect name(row.left + 2, row.top, row.left + w0, row.bottom);
    const CRect onOff(row.left + w0, row.top, row.left + w0 + w1, row.bottom);
    const CRect color(onOff.right, row.top, onOff.right + w2, row.bottom);

    const bool focused = (lpDIS->itemState & ODS_FOCUS) != 0;
    const bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // Selection colours only the name cell; the other two are filled with the window colour
    // further down, so the bulb and swatch look the same in a selected row.
    const COLORREF fill = selected ? GetSysColor(COLOR_ACTIVECAPTION) : GetSysColor(COLOR_WINDOW);
    const COLORREF outline = focused ? RGB(0, 0, 0) : fill;
    // Focus shows as a dotted black border. Without focus the outline takes the fill colour and so
    // disappears.
    CPen pen(focused ? PS_DOT : PS_SOLID, 1, outline);
    CBrush brush(fill);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&name);
    const COLORREF oldText = pDC->SetTextColor(GetSysColor(selected ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect text(name);
    text.DeflateRect(2, 0);
    pDC->DrawText(m_ListLayer.GetItemText((int)lpDIS->itemID, kColumnName), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);

    pDC->FillSolidRect(&onOff, GetSysColor(COLOR_WINDOW));
    // Starting 8 pixels left of the centre centres the 16-pixel image: a cell from 100 to 150 has
    // its centre at 125, so the image starts at 117.
    m_ImageList.Draw(pDC, pLayer->IsLayerOn() ? 1 : 0, CPoint(onOff.CenterPoint().x - 8, row.top), ILD_TRANSPARENT);

    pDC->FillSolidRect(&color, GetSysColor(COLOR_WINDOW));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush swatch(pLayer->GetColor());
    // The objects returned here are the local pen and brush, so they need not be kept; the device
    // context's own are already in pOldPen and pOldBrush.
    pDC->SelectObject(&black);
    pDC->SelectObject(&swatch);
    const int cx = color.CenterPoint().x;
    pDC->Rectangle(cx - 8, row.top + 1, cx + 8, row.bottom - 1);
    // The original objects must be back in the device context before the local pens and brushes
    // are destroyed at the end of the function, since GDI objects must not be deleted while
    // selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Acts on the cell under the cursor: the name selects the row, the on/off cell toggles the layer,
// and the colour cell opens the colour dialog. Changes go to the copy and are recorded by name for
// OnOK.
void CQVLayerDlg::OnClickListLayer(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    LVHITTESTINFO hit = {};
    // The cursor position is in screen coordinates, while the hit test expects the list's client
    // coordinates.
    GetCursorPos(&hit.pt);
    m_ListLayer.ScreenToClient(&hit.pt);
    m_ListLayer.SubItemHitTest(&hit);
    CQVLayer* pLayer = m_pLayerManager != nullptr ? m_pLayerManager->GetLayer(hit.iItem) : nullptr;
    if (hit.iItem < 0 || pLayer == nullptr)
        return;
    switch (hit.iSubItem)
    {
    case kColumnName:
        m_ListLayer.SetItemState(hit.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_ListLayer.Update(hit.iItem);
        break;
    case kColumnOnOff:
        // The mask covers both bits but the value sets only focus, so the row gains focus and
        // loses its selection.
        m_ListLayer.SetItemState(hit.iItem, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        pLayer->SetLayerOn(pLayer->IsLayerOn() ? 0 : 1);
        m_ListLayer.Update(hit.iItem);
        RecordVisibilityChange(pLayer->GetName());
        *pResult = 1;
        break;
    case kColumnColor:
    {
        m_ListLayer.SetItemState(hit.iItem, LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        CColorDialog dlg(pLayer->GetColor(), 0, this);
        // Cancelling the colour dialog leaves the colour as it was and records nothing.
        if (dlg.DoModal() == IDOK)
        {
            pLayer->SetColor(dlg.GetColor());
            m_ListLayer.Update(hit.iItem);
            RecordColorChange(pLayer->GetName());
        }
        *pResult = 1;
        break;
    }
    default:
        break;
    }
}

// Needs a non-null manager. With three rows the search starts at Layer3 and moves to Layer4 if
// Layer3 is taken. Names renamed away are refused too: the document still files objects under them
// until OK, so OnButtonDelete would count those objects as belonging to the new layer.
CString CQVLayerDlg::FreeLayerName(int nFirst) const
{
    for (int n = nFirst < 0 ? 0 : nFirst;; ++n)
    {
        CString name;
        name.Format("Layer%d", n);
        if (m_pLayerManager->GetLayer(name) == nullptr && IndexOf(m_arOldNames, name) < 0)
            return name;
    }
}

void CQVLayerDlg::OnButtonNew()
{
    if (m_pLayerManager == nullptr)
        return;
    // The count serves as the new row's index and as the first number tried for its name.
    const int n = m_ListLayer.GetItemCount();
    // A repeated name would merge two layers' objects.
    const CString name = FreeLayerName(n);
    m_pLayerManager->AddLayer(name, 1, 0xFFFFFF);
    m_ListLayer.InsertItem(n, name);
    // Index -1 addresses all rows, so the previous selection is cleared before the new row is
    // selected alone.
    m_ListLayer.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_ListLayer.SetItemState(n, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_ListLayer.SetFocus();
    // Label editing requires the list to have the focus, hence the SetFocus before it. If the user
    // cancels, the layer keeps its generated name.
    m_ListLayer.EditLabel(n);
}

// Looks a rename up backwards: after A became B, asking for B gives A. A name with no recorded
// rename is returned unchanged.
CString CQVLayerDlg::OriginalName(const CString& strName) const
{
    const int i = IndexOf(m_arNewNames, strName);
    return i >= 0 ? m_arOldNames[i] : strName;
}

// Works in two passes. The first checks each selected row and deletes permitted layers from the
// copy; the second removes their rows, so that the walk through the selection never runs over
// shifting row numbers. A refused layer gets a message and the remaining rows are still handled.
void CQVLayerDlg::OnButtonDelete()
{
    if (m_pLayerManager == nullptr)
        return;
    CStringArray deleted;
    for (int row = m_ListLayer.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_ListLayer.GetNextItem(row, LVNI_SELECTED))
    {
        const CString name = m_ListLayer.GetItemText(row, kColumnName);
        // The document knows a layer renamed here only by its old name.
        const CString original = OriginalName(name);
        if (m_pDoc != nullptr && m_pDoc->GetLayerObjectsNum(original) != 0)
            AfxMessageBox(QVDocString(IDS_LAYER_HAS_OBJECTS, "层中包含有绘图数据，不能删除！"));
        else if (original == m_strCurLayer)
            AfxMessageBox(QVDocString(IDS_LAYER_IS_CURRENT, "不能删除当前层!"));
        else
        {
            deleted.Add(name);
            m_pLayerManager->DeleteLayer(name);
        }
    }
    for (int i = 0; i < deleted.GetSize(); ++i)
    {
        // Rows are found again by text because each deletion moves the rows below it up.
        for (int row = 0; row < m_ListLayer.GetItemCount(); ++row)
            if (m_ListLayer.GetItemText(row, kColumnName) == deleted[i])
            {
                m_ListLayer.DeleteItem(row);
                break;
            }
        // A later layer of the same name is another layer.
        RemoveFrom(m_arVisibilityChanged, deleted[i]);
        RemoveFrom(m_arColorChanged, deleted[i]);
    }
}

// A result of 0 allows the edit to begin.
void CQVLayerDlg::OnBeginLabelEditListLayer(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CQVLayerDlg::OnItemChangedListLayer(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

// The result decides what the list shows: 1 accepts the typed text, 0 puts the old label back.
// Each refusal therefore returns with 0, and 1 is set only when the layer's name and the text
// agree.
void CQVLayerDlg::OnEndLabelEditListLayer(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLVDISPINFO* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    CQVLayer* pLayer = m_pLayerManager != nullptr ? m_pLayerManager->GetLayer(pInfo->item.iItem) : nullptr;
    if (pInfo->item.pszText == nullptr || pLayer == nullptr)
        return; // cancelled
    const CString text = pInfo->item.pszText;
    const CString old = pLayer->GetName();
    // Must come before the duplicate check, which would otherwise find this very layer and reject
    // its own name.
    if (text == old)
    {
        *pResult = 1;
        return;
    }
    if (text.IsEmpty())
    {
        AfxMessageBox(QVDocString(IDS_LAYER_NAME_EMPTY, "层名不能为空！"));
        return;
    }
    if (m_pLayerManager->GetLayer(text) != nullptr)
    {
        CString prompt;
        prompt.Format(QVDocString(IDS_LAYER_NAME_EXISTS, "已经有名为“%s”的层！"), text.GetString());
        AfxMessageBox(prompt);
        return;
    }
    // The old name was copied before this call because RecordRename needs both names.
    pLayer->SetName(text);
    RecordRename(old, text);
    *pResult = 1;
}

void CQVLayerDlg::RecordRename(const CString& strOld, const CString& strNew)
{
    if (strOld == strNew)
        return;
    // After A to B, renaming B to C finds B among the new names and turns the pair into A, C. A
    // separate pair B, C would name a layer the document has never known.
    const int chain = IndexOf(m_arNewNames, strOld);
    if (chain >= 0)
        m_arNewNames[chain] = strNew;
    else
    {
        m_arOldNames.Add(strOld);
        m_arNewNames.Add(strNew);
    }
    // The change lists hold current names, so they have to follow the rename for OnOK to find the
    // layers.
    RenameIn(m_arVisibilityChanged, strOld, strNew);
    RenameIn(m_arColorChanged, strOld, strNew);
}

// Each name is kept once, however often the layer is toggled. OnOK reads the state at that time,
// so switching off and on again reports the final state.
void CQVLayerDlg::RecordVisibilityChange(const CString& strName)
{
    if (IndexOf(m_arVisibilityChanged, strName) < 0)
        m_arVisibilityChanged.Add(strName);
}

void CQVLayerDlg::RecordColorChange(const CString& strName)
{
    if (IndexOf(m_arColorChanged, strName) < 0)
        m_arColorChanged.Add(strName);
}

// The order matters: the document gets the new manager first, then the renames, and only then the
// visibility and colour changes, which are reported under the new names. The current layer is set
// last, by position in the new manager.
void CQVLayerDlg::OnOK()
{
    if (m_pDoc == nullptr || m_pLayerManager == nullptr)
    {
        CDialog::OnOK();
        return;
    }
    // The current layer under the name it has now.
    const int renamed = IndexOf(m_arOldNames, m_strCurLayer);
    const CString curName = renamed >= 0 ? m_arNewNames[renamed] : m_strCurLayer;

    m_pDoc->SetLayerManager(m_pLayerManager);
    // The document owns the manager from here on, so the destructor must leave it alone; the
    // pointer is still used below.
    m_bDeleteLayerManager = 0;

    // Two phases, so that swapped names (A to B and B to A) do not merge
    // two layers' objects: every old name to a name no object carries, then
    // those to the new names.
    std::vector<CString> temporary;
    // Renaming A to T, B to A and T to B in the dialog leaves the pairs A, B and B, A. Applied
    // directly, the first would put A's objects among B's and the second would move both sets to
    // A.
    for (int i = 0; i < m_arOldNames.GetSize(); ++i)
    {
        CString name;
        for (int n = i;; ++n)
        {
            // The search starts at the pair's own index and goes on until neither an object nor a
            // layer uses the name.
            name.Format("\x01layer-rename-%d", n);
            if (m_pDoc->GetLayerObjectsNum(name) == 0 && m_pLayerManager->GetLayer(name) == nullptr)
                break;
        }
        temporary.push_back(name);
        m_pDoc->OnLayerNameChanged(m_arOldNames[i], name);
    }
    // Entry i of temporary belongs to pair i, since the first loop adds exactly one name per pair.
    for (int i = 0; i < m_arNewNames.GetSize(); ++i)
        m_pDoc->OnLayerNameChanged(temporary[(size_t)i], m_arNewNames[i]);

    // A recorded name that no longer matches a layer is skipped.
    for (int i = 0; i < m_arVisibilityChanged.GetSize(); ++i)
        if (CQVLayer* pLayer = m_pLayerManager->GetLayer(m_arVisibilityChanged[i]))
            m_pDoc->OnLayerVisibilityChanged(pLayer->GetName(), pLayer->IsLayerOn());
    for (int i = 0; i < m_arColorChanged.GetSize(); ++i)
        if (CQVLayer* pLayer = m_pLayerManager->GetLayer(m_arColorChanged[i]))
            m_pDoc->OnLayerColorChanged(pLayer->GetName(), pLayer->GetColor());

    // Deleting layers before the current one moves its position.
    for (int i = 0; i < m_pLayerManager->GetNumLayers(); ++i)
        if (m_pLayerManager->GetLayer(i)->GetName() == curName)
        {
            m_pDoc->SetCurLayer(i);
            break;
        }
    CDialog::OnOK();
}

// ------------------------------------------------------------ the view's layers command

void CQVView::OnOptionLayer()
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // Must exist before the dialog is run so that its template and the bulb images are loaded from
    // the platform's resources; it stays in force until this function returns.
    CQVLocalResource local;
    CQVLayerDlg dlg;
    dlg.SetDocument(pDoc);
    // On Cancel the views, the modified flag and the undo history are left untouched.
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pPropertyBar != nullptr)
        if (CQVLayerComboBox* pLayers = m_pPropertyBar->GetLayerComboBox())
            pLayers->SetCurrentView(this);
    pDoc->UpdateAllViews(NULL, 1);
    // Names, visibility and colours are content of the file, and a rename
    // moves objects: saved on close and undoable like any other edit.
    pDoc->SetModifiedFlag(TRUE);
    pDoc->TakeUndoSnapshot();
}
