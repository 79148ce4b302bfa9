#pragma once
// A drawing view on its own window for tests: a document, a host window of
// the requested client size and a CQVView in it, initialised as the frames
// initialise it. Runs under the offscreen platform.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fw_ui.h"
#include "fw_gl.h"

#include "QVDoc.h"
#include "QVView.h"

#include "QVTestApp.h"

namespace viewtest
{
// The application object and the toolkit, once per test process.
inline void EnsureApp()
{
    qvtest::TestApp("VorlaneTests");
}

// The view with its protected members reachable, and a record of the
// prompts it passes on.
class CTestView : public CQVView
{
public:
    CTestView() = default;

    std::vector<CString> prompts;
    void Prompt(CString& text, char end) override
    {
        prompts.push_back(text);
        CQVView::Prompt(text, end);
    }
    using CQVView::Prompt;

    // member access for tests
    using CQVView::ApplyBarChoice;
    using CQVView::ApplyBarColor;
    using CQVView::OnChar;
    using CQVView::OnKeyDown;
    using CQVView::OnLButtonDblClk;
    using CQVView::OnLButtonDown;
    using CQVView::OnLButtonUp;
    using CQVView::OnMButtonDown;
    using CQVView::OnMButtonUp;
    using CQVView::OnMouseMove;
    using CQVView::OnMouseWheel;
    using CQVView::OnRButtonDown;
    using CQVView::OnRButtonUp;
    using CQVView::OnSize;
    using CQVView::OnSetCursor;
    using CQVView::StartCommand;
    using CQVView::OnHScroll;
    using CQVView::OnVScroll;
    using CQVView::m_bSnapPending;
    using CQVView::m_bPlayingFile;
    using CQVView::m_bSnapSymbolShown;
    using CQVView::m_dZoomScale;
    using CQVView::m_iCursorMode;
    using CQVView::m_LastCmdMsg;
    using CQVView::m_LastPoint;
    using CQVView::m_ptCursor;
    using CQVView::m_SnapState;
    using CQVView::m_WindowRect;
};

// One document shown by one or more views, each on a host window of its own.
class ViewScene
{
public:
    explicit ViewScene(int cx = 800, int cy = 600, CQVDoc* pDoc = nullptr) : m_cx(cx), m_cy(cy)
    {
        EnsureApp();
        m_pDoc = pDoc != nullptr ? pDoc : new CQVDoc;
        m_bOwnDoc = pDoc == nullptr;
        m_pDoc->m_bAutoDelete = FALSE;
        if (m_bOwnDoc)
            m_pDoc->OnNewDocument();
    }
    ~ViewScene()
    {
        for (CTestView* v : m_views)
            if (CQVView::IsLiveView(v))
                v->DestroyWindow(); // deletes the view
        for (auto& h : m_hosts)
            h->DestroyWindow();
        m_hosts.clear();
        if (m_bOwnDoc)
            delete m_pDoc;
    }

    // A new view of the document on a host of the scene's size, not yet initialised.
    CTestView* AddView(BOOL bInitialise = TRUE)
    {
        auto host = std::make_unique<CWnd>();
        host->Create(nullptr, "view host", WS_VISIBLE | WS_POPUP, CRect(0, 0, m_cx, m_cy), nullptr, 0);
        CTestView* view = new CTestView;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = m_pDoc;
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, m_cx, m_cy), host.get(),
                     AFX_IDW_PANE_FIRST, &ctx);
        m_hosts.push_back(std::move(host));
        m_views.push_back(view);
        if (bInitialise)
            view->OnInitialUpdate();
        return view;
    }

    // The view's client image, redrawn whole.
    CClientImage* Picture(CQVView* view)
    {
        view->QVUpdateWindow();
        return view->GetClientImage();
    }

    CQVDoc* Doc() const { return m_pDoc; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    int m_cx, m_cy;
    CQVDoc* m_pDoc;
    BOOL m_bOwnDoc;
    std::vector<std::unique_ptr<CWnd>> m_hosts;
    std::vector<CTestView*> m_views;
};

// Limits and window of a scene's document: (x0, y0)-(x1, y1) both.
inline void SetWindows(CQVDoc* pDoc, double x0, double y0, double x1, double y1)
{
    tagQVWINDOWRECT w;
    w.xmin = x0;
    w.ymin = y0;
    w.xmax = x1;
    w.ymax = y1;
    pDoc->SetUserDefinedWindowRect(w);
    pDoc->SetCurrentWindowRect(w);
}
} // namespace viewtest
