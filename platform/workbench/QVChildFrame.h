#pragma once
// CQVChildFrame: the frame of every document window, the analysis modules'
// included. Activating one lets its document customise the main frame's bars
// and menu bar and points the bars at its view; deactivating undoes that.

#include "fw_ui.h"
#include "bcgcb.h"

#include "VorlaneExport.h"

class VORLANE_API CQVChildFrame : public CBCGMDIChildWnd
{
    DECLARE_DYNCREATE(CQVChildFrame)

public:
    CQVChildFrame();
    virtual ~CQVChildFrame();

    // A document answering a GetDocIconID other than 0 loads the frame with that id.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    DECLARE_MESSAGE_MAP()
};
