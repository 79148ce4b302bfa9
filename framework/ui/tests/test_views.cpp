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
