#pragma once
// The workspace trees: CTreeCtrlEx, a tree control whose items are selected
// several at a time; CQVWorkspaceTree, a document's objects under one item
// per construction stage, in step with the objects' highlights both ways;
// CDrawingTree, the document's drawing tree with its root.
#include "fw_core.h"
#include "fw_ui.h"
#include "fw_commctrl.h"

#include <vector>

#include "VorlaneExport.h"

class CQVView;
class CQVDoc;
class CQVDrwGeneral;

class VORLANE_API CTreeCtrlEx : public CTreeCtrl
{
    DECLARE_DYNAMIC(CTreeCtrlEx)

public:
    CTreeCtrlEx();
    ~CTreeCtrlEx() override;

    // ------------------------------------------------ virtual operations, in this order
    // Just before an item becomes selected or deselected.
    virtual void OnSelect(HTREEITEM hItem);
    virtual void OnDeselect(HTREEITEM hItem);

    // With the mask exactly TVIS_SELECTED, OnSelect or OnDeselect first.
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // The caret selection; NULL deselects the caret item.
    BOOL SelectItem(HTREEITEM hItem);
    // One item selected or deselected, the others kept. FALSE only for
    // selecting the caret item again.
    BOOL SelectItemEx(HTREEITEM hItem, BOOL bSelect);
    // Unless bMultiOnly the caret selection first; then every selected
    // visible item.
    void ClearSelection(BOOL bMultiOnly = FALSE);
    UINT GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    // Depth-first from hStart (the root when NULL): the first item with data.
    HTREEITEM ItemFromData(DWORD_PTR dwData, HTREEITEM hStart = NULL) const;
    // Code 15: the next item depth first; others as the control has them.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;

protected:
    HTREEITEM m_hAnchor;
};

class VORLANE_API CQVWorkspaceTree : public CTreeCtrlEx
{
    DECLARE_DYNAMIC(CQVWorkspaceTree)

public:
    explicit CQVWorkspaceTree(int nTreeID = 0);
    ~CQVWorkspaceTree() override;

    // Made with the shared image list.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void OnSelect(HTREEITEM hItem) override;
    void OnDeselect(HTREEITEM hItem) override;

    // ------------------------------------------------ virtual operations, in this order
    virtual void SetActiveView(CQVView* pView);
    virtual void SetDocument(CQVDoc* pDoc);
    virtual void SetTreeID(int nTreeID);
    virtual int GetTreeID() const;
    // Every item below the root goes; the objects forget their items first,
    // so nothing is left pointing into the tree.
    virtual void RemoveAll();
    virtual void DeleteChildItems(HTREEITEM hItem);
    virtual void UpdateStageTree();
    virtual void UpdateAll();
    virtual BOOL IsItemChecked(HTREEITEM hItem) const;
    virtual HTREEITEM GetStageTreeItem(int nIndex);
    virtual HTREEITEM Add(CQVDrwGeneral* pObj);
    virtual HTREEITEM Change(CQVDrwGeneral* pObj);
    virtual BOOL Delete(CQVDrwGeneral* pObj);

    HTREEITEM GetRootTreeItem() const { return m_hRoot; }

    // Label editing, as the tree's notifications reach its parent: the root
    // and the stage items are not renamed (TRUE refuses); an edit ending with
    // a text renames the object, a saved and undoable change.
    BOOL OnBeginLabelEdit(HTREEITEM hItem) const;
    void OnEndLabelEdit(HTREEITEM hItem, const char* pszText);

protected:
    void ForgetItemsBelow(HTREEITEM hParent);

    CQVView* m_pView;
    CQVDoc* m_pDoc;
    HTREEITEM m_hRoot;
    int m_nStages;
    std::vector<HTREEITEM> m_StageItems; // one per stage index, then other stages (NULL until needed)
    int m_nTreeID;
};

class VORLANE_API CDrawingTree : public CQVWorkspaceTree
{
    DECLARE_DYNAMIC(CDrawingTree)

public:
    explicit CDrawingTree(int nTreeID = 0);
    ~CDrawingTree() override;

    // With the root item "图形", expanded.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};
