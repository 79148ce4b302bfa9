#include "QVDrawingTree.h"

#include "fw_gdi.h"
#include "fw_windc.h"

#include "QVClassIcons.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVView.h"

namespace
{
constexpr UINT IDS_OTHER_STAGES = 41512; // "其它步"
constexpr UINT IDS_TREE_ROOT = 41511;    // "图形"
constexpr int kImageRoot = 0;
constexpr int kImageStage = 1;
constexpr int kImageOtherStages = 2;

CString LoadText(UINT nID, const char* fallback)
{
    CString s;
    if (!s.LoadString(nID))
        s = fallback;
    return s;
}
} // namespace

// ---------------------------------------------------------------- CTreeCtrlEx

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

CTreeCtrlEx::CTreeCtrlEx() : m_hAnchor(NULL) {}

CTreeCtrlEx::~CTreeCtrlEx() = default;

void CTreeCtrlEx::OnSelect(HTREEITEM) {}
void CTreeCtrlEx::OnDeselect(HTREEITEM) {}

BOOL CTreeCtrlEx::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    if (nStateMask == TVIS_SELECTED)
    {
        if (nState == 0)
            OnDeselect(hItem);
        else if (nState == TVIS_SELECTED)
            OnSelect(hItem);
    }
    return CTreeCtrl::SetItemState(hItem, nState, nStateMask);
}

BOOL CTreeCtrlEx::SelectItem(HTREEITEM hItem)
{
    if (hItem != NULL)
        OnSelect(hItem);
    else if (HTREEITEM hCaret = GetSelectedItem())
        OnDeselect(hCaret);
    return CTreeCtrl::SelectItem(hItem);
}

BOOL CTreeCtrlEx::SelectItemEx(HTREEITEM hItem, BOOL bSelect)
{
    if (hItem == NULL)
        return TRUE;
    HTREEITEM hCaret = GetSelectedItem();
    if (hItem == hCaret)
    {
        if (bSelect)
            return FALSE;
        SelectItem(NULL);
        CTreeCtrl::SetItemState(hItem, 0, TVIS_SELECTED);
        return TRUE;
    }
    if (bSelect)
    {
        const BOOL bKeep = hCaret != NULL && (CTreeCtrl::GetItemState(hCaret, TVIS_SELECTED) & TVIS_SELECTED);
        SelectItem(hItem);
        CTreeCtrl::SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        if (bKeep)
            CTreeCtrl::SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
        m_hAnchor = hItem;
    }
    else
        SetItemState(hItem, 0, TVIS_SELECTED);
    return TRUE;
}

void CTreeCtrlEx::ClearSelection(BOOL bMultiOnly)
{
    if (!bMultiOnly)
        SelectItem(NULL);
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (CTreeCtrl::GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            if (!bMultiOnly || h != GetSelectedItem())
                SetItemState(h, 0, TVIS_SELECTED);
}

UINT CTreeCtrlEx::GetSelectedCount() const
{
    UINT n = 0;
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            ++n;
    return n;
}

HTREEITEM CTreeCtrlEx::GetFirstSelectedItem() const
{
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            return h;
    return NULL;
}

HTREEITEM CTreeCtrlEx::GetNextSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetNextVisibleItem(hItem); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            return h;
    return NULL;
}

HTREEITEM CTreeCtrlEx::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    if (nCode != 15)
        return CTreeCtrl::GetNextItem(hItem, nCode);
    if (HTREEITEM hChild = GetChildItem(hItem))
        return hChild;
    for (HTREEITEM h = hItem; h != NULL; h = GetParentItem(h))
        if (HTREEITEM hNext = GetNextSiblingItem(h))
            return hNext;
    return NULL;
}

HTREEITEM CTreeCtrlEx::ItemFromData(DWORD_PTR dwData, HTREEITEM hStart) const
{
    HTREEITEM h = hStart != NULL ? hStart : GetRootItem();
    for (; h != NULL; h = GetNextItem(h, 15))
        if (GetItemData(h) == dwData)
            return h;
    return NULL;
}

// ---------------------------------------------------------------- CQVWorkspaceTree

IMPLEMENT_DYNAMIC(CQVWorkspaceTree, CTreeCtrlEx)

CQVWorkspaceTree::CQVWorkspaceTree(int nTreeID)
    : m_pView(NULL), m_pDoc(NULL), m_hRoot(NULL), m_nStages(0), m_nTreeID(nTreeID)
{
}

CQVWorkspaceTree::~CQVWorkspaceTree()
{
    // The objects outlive their tree items only as plain objects.
    if (GetSafeHwnd() != NULL)
        RemoveAll();
}

BOOL CQVWorkspaceTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Win32's TVS_EDITLABELS | TVS_SHOWSELALWAYS
    if (!CTreeCtrlEx::Create(dwStyle | 0x0008 | 0x0020, rect, pParentWnd, nID))
        return FALSE;
    if (CImageList* pImages = QVMakeTreeImageList())
        SetImageList(pImages, TVSIL_NORMAL);
    return TRUE;
}

void CQVWorkspaceTree::SetActiveView(CQVView* pView) { m_pView = pView; }

void CQVWorkspaceTree::SetDocument(CQVDoc* pDoc)
{
    m_pDoc = pDoc;
    UpdateAll();
}

void CQVWorkspaceTree::SetTreeID(int nTreeID) { m_nTreeID = nTreeID; }

int CQVWorkspaceTree::GetTreeID() const { return m_nTreeID; }

void CQVWorkspaceTree::RemoveAll()
{
    DeleteChildItems(NULL);
    m_StageItems.clear();
    m_nStages = 0;
}

void CQVWorkspaceTree::DeleteChildItems(HTREEITEM hItem)
{
    HTREEITEM hParent = hItem != NULL ? hItem : m_hRoot;
    if (hParent == NULL || GetSafeHwnd() == NULL)
        return;
    ForgetItemsBelow(hParent);
    while (HTREEITEM h = GetChildItem(hParent))
        DeleteItem(h);
}

void CQVWorkspaceTree::ForgetItemsBelow(HTREEITEM hParent)
{
    for (HTREEITEM h = GetChildItem(hParent); h != NULL; h = GetNextSiblingItem(h))
    {
        if (CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(h)))
            if (pObj->GetTreeItem() == h)
                pObj->SetTreeItem(NULL);
        ForgetItemsBelow(h);
    }
}

void CQVWorkspaceTree::UpdateStageTree()
{
    RemoveAll();
    if (m_pDoc == NULL || m_hRoot == NULL)
        return;
    m_nStages = m_pDoc->GetTotalStages();
    m_StageItems.assign(static_cast<size_t>(m_nStages) + 1, NULL);
    for (int i = 0; i < m_nStages; ++i)
    {
        CString name;
        m_pDoc->GetStageName(i, &name);
        m_StageItems[i] = InsertItem(name, kImageStage, kImageStage, m_hRoot);
        SetItemData(m_StageItems[i], 0);
    }
}

void CQVWorkspaceTree::UpdateAll()
{
    UpdateStageTree();
    if (m_pDoc == NULL || m_hRoot == NULL)
        return;
    CQVDrwList* pList = m_pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsDeleted() || pObj->GetWorkspaceTreeID() != m_nTreeID)
            continue;
        HTREEITEM h = Add(pObj);
        if (h != NULL && pObj->IsHighlighted())
            SelectItemEx(h, TRUE);
    }
}

BOOL CQVWorkspaceTree::IsItemChecked(HTREEITEM hItem) const
{
    // Check-box trees keep 1 unchecked, 2 checked in the state image; the
    // platform's trees have none.
    return (GetItemState(hItem, 0xF000) >> 12) == 2;
}

HTREEITEM CQVWorkspaceTree::GetStageTreeItem(int nIndex)
{
    if (m_hRoot == NULL || GetChildItem(m_hRoot) == NULL || m_StageItems.empty())
        return NULL;
    if (nIndex >= 0 && nIndex < m_nStages)
        return m_StageItems[nIndex];
    HTREEITEM& hOther = m_StageItems[m_nStages];
    if (hOther == NULL)
    {
        hOther = InsertItem(LoadText(IDS_OTHER_STAGES, "其它步"), kImageOtherStages, kImageOtherStages, m_hRoot);
        SetItemData(hOther, 0);
    }
    return hOther;
}

HTREEITEM CQVWorkspaceTree::Add(CQVDrwGeneral* pObj)
{
    if (pObj == NULL || m_pDoc == NULL)
        return NULL;
    WORD wStage, wIncrement;
    pObj->GetAddStage(&wStage, &wIncrement);
    HTREEITEM hStage = GetStageTreeItem(m_pDoc->Stage2Index(wStage, wIncrement));
    if (hStage == NULL)
        return NULL;
    const int image = pObj->GetImageIndex();
    HTREEITEM h = InsertItem(pObj->GetName(), image, image, hStage);
    SetItemData(h, reinterpret_cast<DWORD_PTR>(pObj));
    pObj->SetTreeItem(h);
    pObj->SetWorkspaceTree(this);
    return h;
}

HTREEITEM CQVWorkspaceTree::Change(CQVDrwGeneral* pObj)
{
    if (pObj == NULL || m_pDoc == NULL)
        return NULL;
    HTREEITEM h = pObj->GetTreeItem();
    if (h == NULL)
        return Add(pObj);
    WORD wStage, wIncrement;
    pObj->GetAddStage(&wStage, &wIncrement);
    if (GetParentItem(h) == GetStageTreeItem(m_pDoc->Stage2Index(wStage, wIncrement)))
    {
        SetItemText(h, pObj->GetName());
        SetItemData(h, reinterpret_cast<DWORD_PTR>(pObj));
        return h;
    }
    DeleteItem(h);
    pObj->SetTreeItem(NULL);
    return Add(pObj);
}

BOOL CQVWorkspaceTree::Delete(CQVDrwGeneral* pObj)
{
    if (pObj != NULL && pObj->GetTreeItem() != NULL)
    {
        DeleteItem(pObj->GetTreeItem());
        pObj->SetTreeItem(NULL);
        pObj->SetWorkspaceTree(NULL);
    }
    return TRUE;
}

void CQVWorkspaceTree::OnSelect(HTREEITEM hItem)
{
    CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem));
    if (m_pView == NULL || m_pDoc == NULL || pObj == NULL || pObj->IsHighlighted() ||
        m_pView->GetSafeHwnd() == NULL)
        return;
    CClientDC dc(m_pView);
    tagQVDRAWSETTING ds = m_pDoc->GetDrawSetting();
    ds.pView = m_pView;
    ds.pDocument = m_pDoc;
    ds.pDC = &dc;
    const COLORREF oldBk = dc.SetBkColor(QVFloatToColorref(ds.ColorInfo.fBackground));
    const int oldRop = dc.SetROP2(R2_XORPEN);
    pObj->Highlight(TRUE, FALSE);
    pObj->GDI_Draw(ds);
    dc.SetROP2(oldRop);
    dc.SetBkColor(oldBk);
}

void CQVWorkspaceTree::OnDeselect(HTREEITEM hItem)
{
    CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem));
    if (m_pView == NULL || m_pDoc == NULL || pObj == NULL || !pObj->IsHighlighted())
        return;
    // Not XOR-erased: some objects draw their highlight with their own
    // raster operation, so the next full redraw shows the object plain.
    pObj->Highlight(FALSE, FALSE);
    if (m_pView->GetSafeHwnd() != NULL)
        m_pView->Invalidate();
}

BOOL CQVWorkspaceTree::OnBeginLabelEdit(HTREEITEM hItem) const
{
    return hItem == NULL || GetItemData(hItem) == 0;
}

void CQVWorkspaceTree::OnEndLabelEdit(HTREEITEM hItem, const char* pszText)
{
    CQVDrwGeneral* pObj = hItem != NULL ? reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem)) : NULL;
    if (pObj == NULL || pszText == NULL)
        return;
    pObj->SetName(pszText);
    SetItemText(hItem, pszText);
    if (m_pDoc != NULL)
    {
        m_pDoc->SetModifiedFlag(TRUE);
        m_pDoc->TakeUndoSnapshot();
    }
}

// ---------------------------------------------------------------- CDrawingTree

IMPLEMENT_DYNAMIC(CDrawingTree, CQVWorkspaceTree)

CDrawingTree::CDrawingTree(int nTreeID) : CQVWorkspaceTree(nTreeID) {}

CDrawingTree::~CDrawingTree() = default;

BOOL CDrawingTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CQVWorkspaceTree::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    m_hRoot = InsertItem(LoadText(IDS_TREE_ROOT, "图形"), kImageRoot, kImageRoot, TVI_ROOT);
    SetItemData(m_hRoot, 0);
    Expand(m_hRoot, TVE_EXPAND);
    return TRUE;
}
