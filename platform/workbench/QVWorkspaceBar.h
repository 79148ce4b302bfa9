#pragma once
// The workspace bar of the main frame (id 42509, docked left): a sizing bar
// holding a tab window, where each document's drawing tree will go. For now
// the tab window stays empty.

#include "bcgcb.h"
#include "VorlaneExport.h"

class CQVView;
class CQVDoc;

class VORLANE_API CWorkspaceBar : public CBCGSizingControlBar
{
    DECLARE_DYNAMIC(CWorkspaceBar)

public:
    CWorkspaceBar();
    virtual ~CWorkspaceBar();

    virtual CBCGTabWnd* GetTabWnd();
    // Stores the view and its document (both NULL for no view).
    virtual void SetCurrentView(CQVView* pView);
    virtual void UpdateAllTrees();

    CQVView* GetCurrentView() const { return m_pView; }

protected:
    CBCGTabWnd m_wndTabs;
    CQVDoc* m_pDoc; // NULL when none
    CQVView* m_pView;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
