// Finite-element objects inside a real view: what their drawing may and may
// not do while the view paints or captures itself.
#include "test_view_fixture.h"

#include "QVBndFrc.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "QVPostedMessage.h"
#include "fw_msgbox.h"

using namespace viewtest;

// A strip load whose carrier line was deleted warns once, after the pass,
// however often the view repaints or captures itself meanwhile, and is
// soft-deleted at once.
TEST(FemView, StripLoadWithADeletedCarrierWarnsOnceThroughRedrawsAndACapture)
{
    ViewScene scene(200, 150);
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope sink(&recorder);
    CQVDoc* doc = scene.Doc();
    SetWindows(doc, 0, 0, 100, 100);
    CQVLine* line = doc->AddLine(0, 50, 95, 50, RGB(0, 0, 0), 1.0);
    CQVDrwBndFrc* load = nullptr;
    doc->NewObject(load);
    load->SetFrcType(2);
    const double v[3] = {10, 0, 0};
    load->SetFrcValue(v);
    CQVBndFrc* holder = new CQVBndFrc;
    holder->SetFrcValue(v);
    load->SetNextFrc(holder);
    load->SetObject(line);
    line->Delete();

    CTestView* view = scene.AddView(); // the first paint
    for (int i = 0; i < 3; ++i)
    {
        view->Invalidate();
        view->QVUpdateWindow();
    }
    ASSERT_TRUE(view->CaptureView());
    view->m_Dib.Free();
    EXPECT_TRUE(load->IsDeleted());
    QVProcessPostedMessages();
    ASSERT_EQ(recorder.GetCount(), 1);
    EXPECT_EQ(std::string(recorder.GetLast()->strText), "警告：图形荷载所施加的对象已经被删除，图形荷载自动被删除！");

    view->Invalidate();
    view->QVUpdateWindow();
    QVProcessPostedMessages();
    EXPECT_EQ(recorder.GetCount(), 1);
}
