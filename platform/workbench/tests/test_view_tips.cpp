// Tooltips of the drawing view, built when the application is idle: only in
// the main frame's active view, with the mouse over it, at the default
// command.
#include "test_view_fixture.h"

#include "QVLine.h"

using namespace viewtest;

namespace
{
class CTipView : public CTestView
{
    DECLARE_DYNCREATE(CTipView)

public:
    using CQVView::m_rcTip;
};
IMPLEMENT_DYNCREATE(CTipView, CQVView)

// A main frame with one platform document open per call of Open.
struct FrameScene
{
    CMDIFrameWnd* frame = new CMDIFrameWnd;
    CMultiDocTemplate* tmpl = nullptr;

    FrameScene()
    {
        EnsureApp();
        EXPECT_TRUE(frame->LoadFrame(230));
        frame->MoveWindow(0, 0, 800, 600);
        frame->ShowWindow(SW_SHOW);
        AfxGetApp()->m_pMainWnd = frame;
        tmpl = new CMultiDocTemplate(237, RUNTIME_CLASS(CQVDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTipView));
    }
    ~FrameScene()
    {
        for (CQVDoc* d : docs)
            d->OnCloseDocument();
        frame->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        delete tmpl;
    }
    CTipView* Open()
    {
        CQVDoc* doc = static_cast<CQVDoc*>(tmpl->OpenDocumentFile(nullptr));
        if (doc == nullptr)
            return nullptr;
        docs.push_back(doc);
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<CTipView*>(doc->GetNextView(pos));
    }
    std::vector<CQVDoc*> docs;
};

// Moves the mouse to a world point of the view; answers its client pixel.
CPoint MouseAt(CQVView* view, double x, double y)
{
    CPoint p;
    view->QVPoint2CPoint(QVPoint2<double>(x, y), &p);
    CPoint screen = p;
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    return p;
}
} // namespace

TEST(ViewTips, OnlyTheActiveViewUnderTheMouseBuildsATip)
{
    FrameScene s;
    CTipView* a = s.Open();
    ASSERT_NE(a, nullptr);
    CQVDoc* docA = a->GetDocument();
    docA->AddLine(10, 10, 200, 10, RGB(0, 0, 0), 1.0);
    a->OnUpdate(NULL, 1, NULL);
    ASSERT_EQ(g_GetActiveView(), a);

    const CPoint p = MouseAt(a, 100, 10);
    a->BuildToolTipOnIdle();
    EXPECT_EQ(a->m_rcTip, CRect(p.x - 3, p.y - 3, p.x + 3, p.y + 3));
    // away from the line the tip goes
    MouseAt(a, 100, 150);
    a->BuildToolTipOnIdle();
    EXPECT_EQ(a->m_rcTip.left, 0);

    // a second document's view is active now: the first one builds nothing
    CTipView* b = s.Open();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(g_GetActiveView(), b);
    MouseAt(a, 100, 10);
    a->BuildToolTipOnIdle();
    EXPECT_EQ(a->m_rcTip.left, 0);
}
