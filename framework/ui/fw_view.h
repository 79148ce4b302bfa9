#pragma once
// CView: a window showing a document, a scroll-area-like container whose
// viewport is the client image. OnDraw runs only while the image is invalid
// (first show, resize, Invalidate); a paint otherwise only shows the image,
// so XOR figures drawn between paints stay. Shown scroll bars shrink the
// client area and send WM_SIZE. A client DC obtained outside a paint shows
// at once when it is released.
//
// The first CView made installs the document's view-update route, so
// CDocument::UpdateAllViews reaches OnUpdate.
//
// Repaints later or now, one mechanism. A change that needs an expensive
// redraw marks the view dirty (FwSetDirty) instead of drawing. The
// application's idle burst, which runs once the event queue has drained,
// flushes every dirty view once (OnFlushUpdate), so a burst of changes (a
// played command file, the motion events of a drag) costs one redraw.
// Where the picture is wanted before the loop is idle (captures, printing,
// a long computation showing its progress) FwFlushNow runs the same flush
// at once and puts the image on the screen before it returns (FwShowNow,
// the platform's UpdateWindow for a picture drawn outside a paint).

#include "fw_wnd.h"

#include "fw_export.h"

class CDocument;
class CFrameWnd;
struct CPrintInfo;

class FW_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;  // leaves its document

    CDocument* GetDocument() const { return m_pDocument; }

    // Creates the widget; with a context, joins pContext->m_pCurrentDoc.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();  // the base calls OnUpdate(NULL, 0, NULL)
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);  // the base invalidates
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Printing (fw_print.h): the base's preparation is DoPreparePrinting;
    // OnPrint draws the page with OnDraw.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog (none in preview or for direct printing); FALSE when
    // it was refused or no printer can be had.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    // TRUE from the end of OnInitialUpdate on (the layer's own).
    BOOL FwIsInitialised() const { return m_bInitialised; }

    // Routing: the view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void PostNcDestroy() override;  // deletes the view

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();

    // The layer calls these (initial update through the frame).
    void FwInitialUpdate();

    // Coalesced redraws (see the top of this file).
    void FwSetDirty();
    void FwClearDirty();
    BOOL FwIsDirty() const { return m_bDirty; }
    // The pending flush, if any, then the image to the screen.
    void FwFlushNow();
    // The image as it is to the screen now (a window just shown is mapped
    // first, within a short bound); nothing for a hidden window.
    void FwShowNow();
    // The idle burst's step: every dirty view, once.
    static void FwFlushDirtyViews();
    // The expensive part of an update; the base invalidates.
    virtual void OnFlushUpdate();

protected:
    CDocument* m_pDocument;
    BOOL m_bInitialised;
    BOOL m_bDirty;
    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};
