#pragma once
// CQVCmdPane: the main frame's docking pane that shows the command window
// of the active document. Each document owns its window; the pane only
// tells the documents when they gain and lose it.

#include "fw_core.h"
#include "fw_ui.h"
#include "bcg_sizingbar.h"

#include "VorlaneExport.h"

class CQVDoc;
class CQVView;

class VORLANE_API CQVCmdPane : public CBCGSizingControlBar
{
public:
    CQVCmdPane();
    virtual ~CQVCmdPane();

    // With a view: the view's document becomes the shown one (the old one
    // is deactivated first, the same one changes nothing). With NULL: the
    // shown document is deactivated and forgotten.
    void SetCurrentView(CQVView* pView);
    CQVDoc* GetDocument() const { return m_pDocument; }
    // A document going away while shown.
    void ForgetDocument(CQVDoc* pDoc);

    // Sizes the shown document's command window to the pane.
    void OnSize(UINT nType, int cx, int cy);

protected:
    DECLARE_MESSAGE_MAP()

    CQVDoc* m_pDocument;
};
