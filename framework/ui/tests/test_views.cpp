// Views draw only while their picture is invalid: an exposure shows the
// image as it is, so XOR figures drawn between paints stay; a client DC
// draws straight into the image. A modified document asks before it closes.

#include <gtest/gtest.h>

#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "qt_app.h"

#include <QApplication>

namespace {

void Pump()
{
    for (int i = 0; i < 5; i++) QApplication::processEvents();
}

class CountingView : public CView {
public:
    int nDraws = 0;
    void OnDraw(CDC* pDC) override
    {
        nDraws++;
        CRect r;
        GetClientRect(&r);
        pDC->FillSolidRect(&r, RGB(0, 0, 255));
    }
};

}  // namespace

TEST(PaintModel, OnDrawRunsOnlyWhileThePictureIsInvalid)
{
    qvtest::EnsureQtApp();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    auto* pView = new CountingView;  // deletes itself when destroyed
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 60), &host, AFX_IDW_PANE_FIRST));
    pView->UpdateWindow();
    Pump();
    EXPECT_EQ(1, pView->nDraws);
    CClientImage* img = pView->GetClientImage();
    ASSERT_NE(nullptr, img);
    EXPECT_EQ(100, img->Width());
    EXPECT_EQ(RGB(0, 0, 255), img->GetPixel(50, 30));

    // A client DC outside a paint draws into the picture; an exposure keeps it.
    {
        CClientDC dc(pView);
        dc.SetROP2(R2_XORPEN);
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(10, 10);
        dc.LineTo(20, 10);
        dc.SelectObject(old);
    }
    EXPECT_EQ(RGB(255, 255, 0), img->GetPixel(15, 10));
    FwWidgetOf(pView)->update();
    Pump();
    EXPECT_EQ(1, pView->nDraws);
    EXPECT_EQ(RGB(255, 255, 0), img->GetPixel(15, 10));

    // Invalidate and resize redraw the whole picture.
    pView->Invalidate();
    Pump();
    EXPECT_EQ(2, pView->nDraws);
    EXPECT_EQ(RGB(0, 0, 255), img->GetPixel(15, 10));
    pView->MoveWindow(0, 0, 80, 40);
    EXPECT_EQ(80, pView->GetClientImage()->Width());
    Pump();
    EXPECT_EQ(3, pView->nDraws);
    host.DestroyWindow();  // the view goes with its parent
}

namespace {

class ModifiedDoc : public CDocument {
public:
    int nSaves = 0;
    BOOL OnSaveDocument(LPCTSTR) override
    {
        nSaves++;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
};

}  // namespace

TEST(FileCommands, AModifiedDocumentAsksThroughTheAnswerer)
{
    qvtest::EnsureQtApp();
    CWinApp app("AskTest");
    struct Case {
        int answer;
        BOOL result;
        int saves;
    };
    for (Case c : {Case{IDYES, TRUE, 1}, Case{IDNO, TRUE, 0}, Case{IDCANCEL, FALSE, 0}}) {
        ModifiedDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.SetPathName("/tmp/asked.pre");
        doc.SetModifiedFlag(TRUE);
        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        answerer.AnswerMessageBox(c.answer);
        EXPECT_EQ(c.result, doc.SaveModified()) << c.answer;
        EXPECT_TRUE(answerer.IsFinished()) << c.answer;
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
        EXPECT_EQ(c.saves, doc.nSaves) << c.answer;
    }
    // An unmodified document asks nothing.
    ModifiedDoc doc;
    doc.m_bAutoDelete = FALSE;
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(0, answerer.GetAskedCount());
}

namespace {

// Counts its flushes; may destroy another view from inside one.
class FlushingView : public CView {
public:
    int nFlushes = 0;
    CView* pDoomed = nullptr;
    void OnDraw(CDC*) override {}
    void OnFlushUpdate() override
    {
        nFlushes++;
        if (pDoomed) {
            pDoomed->DestroyWindow();  // deletes it
            pDoomed = nullptr;
        }
    }
};

}  // namespace

// Marks wait for the idle flush, which runs each marked view once; a view
// destroyed by another's flush is skipped, not touched.
TEST(CoalescedRedraws, EachMarkedViewFlushesOnceAndADestroyedOneIsSkipped)
{
    qvtest::EnsureQtApp();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    auto* a = new FlushingView;
    auto* b = new FlushingView;
    ASSERT_TRUE(a->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 60, 60), &host, 1));
    ASSERT_TRUE(b->Create(nullptr, nullptr, WS_VISIBLE, CRect(60, 0, 120, 60), &host, 2));
    for (int i = 0; i < 3; i++) a->FwSetDirty();
    b->FwSetDirty();
    EXPECT_EQ(0, a->nFlushes);
    CView::FwFlushDirtyViews();
    EXPECT_EQ(1, a->nFlushes);
    EXPECT_EQ(1, b->nFlushes);
    CView::FwFlushDirtyViews();
    a->FwFlushNow();  // nothing pending: the picture is shown, nothing redrawn
    EXPECT_EQ(1, a->nFlushes);
    EXPECT_EQ(1, b->nFlushes);

    a->FwSetDirty();
    b->FwSetDirty();
    a->pDoomed = b;
    CView::FwFlushDirtyViews();
    EXPECT_EQ(2, a->nFlushes);
    EXPECT_FALSE(a->FwIsDirty());
    host.DestroyWindow();
}
