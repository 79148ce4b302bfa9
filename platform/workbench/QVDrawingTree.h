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

    // The extended style is kept with the others (the layer has one style word).
    BOOL Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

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
    // Every visible item from one end to the other selected, every other
    // visible item deselected, hTo the caret. FALSE when neither end is
    // visible; with only one end found the range runs to the last visible item.
    BOOL SelectItems(HTREEITEM hFrom, HTREEITEM hTo);
    // Unless bMultiOnly the caret selection first; then every selected
    // visible item (but the caret with bMultiOnly).
    void ClearSelection(BOOL bMultiOnly = FALSE);
    UINT GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSelectedItem(HTREEITEM hItem) const;
    // Depth-first from hStart (the root when NULL): the first item with data.
    HTREEITEM ItemFromData(DWORD_PTR dwData, HTREEITEM hStart = NULL) const;
    // Code 15: the next item depth first; others as the control has them.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;

    HTREEITEM GetAnchorItem() const { return m_hAnchor; }

    // Collapsing deselects what it hides; TVN_SELCHANGED waits until a
    // multiple selection is complete.
    BOOL OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult) override;

protected:
    // A click's selection: a range with Shift, a toggle with Ctrl, else the item alone.
    void SelectMultiple(HTREEITEM hClicked, UINT nFlags);
    // The caret to hTarget, the old caret deselected through OnDeselect.
    void MoveCaret(HTREEITEM hTarget);
    // Where an arrow or page key takes the caret (NULL: nowhere).
    HTREEITEM KeyTarget(HTREEITEM hCaret, UINT nChar) const;
    // The parent's TVN_ notification for hItem (action as given).
    LRESULT NotifyItem(UINT nCode, HTREEITEM hItem, UINT nAction, CPoint pt = CPoint(0, 0));

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    BOOL m_bSelectPending;   // the pressed item was selected: decide on release
    CPoint m_ptClick;        // where the left button went down
    HTREEITEM m_hClickItem;  // the item pressed, until release or drag
    HTREEITEM m_hAnchor;     // the first item of a Shift range
    BOOL m_bSelectionComplete;
    BOOL m_bEditLabelPending;
    UINT_PTR m_idTimer;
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

    // Label editing, through the tree's own notifications: the root and the
    // stage items are not renamed (TRUE refuses); an edit ending with a text
    // renames the object, a saved and undoable change.
    BOOL OnBeginLabelEdit(HTREEITEM hItem) const;
    void OnEndLabelEdit(HTREEITEM hItem, const char* pszText);
    BOOL OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult) override;

protected:
    // Typing in the tree types into the view's command window.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void ForgetItemsBelow(HTREEITEM hParent);
    // Every item goes and no object of the document points here any more.
    void ForgetObjects();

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
