#pragma once
// The workspace bar of the main frame (id 42509, docked left): a sizing bar
// holding a tab window, where the active document shows its drawing tree.
//
// CQVTabWnd removes tabs without destroying their windows (any mode but 1):
// documents own their trees and keep them while another document is active.

#include "bcgcb.h"
#include "VorlaneExport.h"

class CQVView;
class CQVDoc;

class VORLANE_API CQVTabWnd : public CBCGTabWnd
{
    DECLARE_DYNCREATE(CQVTabWnd)

public:
    CQVTabWnd();
    ~CQVTabWnd() override;

    using CBCGTabWnd::RemoveTab;
    using CBCGTabWnd::RemoveAllTabs;
    // Mode 1: the kit's own removal; any other mode: the tab record only.
    BOOL RemoveTab(int nIndex, int nMode);
    void RemoveAllTabs(int nMode);
};

class VORLANE_API CWorkspaceBar : public CBCGSizingControlBar
{
    DECLARE_DYNAMIC(CWorkspaceBar)

public:
    CWorkspaceBar();
    virtual ~CWorkspaceBar();

    // ------------------------------------------------ virtual operations, in this order
    virtual CQVTabWnd* GetTabWnd();
    // A view of another document moves the bar to that document (the bound
    // one leaves first); NULL unbinds it.
    virtual void SetCurrentView(CQVView* pView);
    // Rebuilds every tree shown in the tabs.
    virtual void UpdateAllTrees();

    CQVView* GetCurrentView() const { return m_pView; }
    CQVDoc* GetDocument() const { return m_pDoc; }
    // A document being destroyed: the bar no longer names it.
    void ForgetDocument(CQVDoc* pDoc);

protected:
    CQVTabWnd m_wndTabs;
    CQVDoc* m_pDoc; // NULL when none
    CQVView* m_pView;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
