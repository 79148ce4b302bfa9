// The first show of a slope window as the program gives it: the document is
// opened while the main frame is still hidden, then the frame is shown and
// the child window takes its final size. A new model must fit the window it
// appears in; what a user's resize does after that stays as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "SkarvelDoc.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_frame_fixture.h"

#ifndef SKARVEL_EXAMPLES
#define SKARVEL_EXAMPLES ""
#endif

namespace
{
class FirstShow : public SlopeFrameTest
{
protected:
    // The frame stays hidden until a document is open, as in the host.
    void SetUp() override { OpenFrame(m_drive, m_drive); }

    CQVView* Open(const char* path)
    {
        m_doc = dynamic_cast<CSkarvelDoc*>(m_template->OpenDocumentFile(path));
        if (!m_doc)
            return nullptr;
        POSITION pos = m_doc->GetFirstViewPosition();
        return pos ? dynamic_cast<CQVView*>(m_doc->GetNextView(pos)) : nullptr;
    }
    void ShowFrame()
    {
        m_frame->ShowWindow(SW_SHOW);
        m_frame->UpdateWindow();
        Settle();
    }
    // Layout, resizes and paints of the shown frame, as the event loop
    // runs them before the user can act.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
        {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    static tagQVWINDOWRECT Window(const CQVView* view)
    {
        tagQVWINDOWRECT w;
        view->GetCurrentWindowCoord(&w);
        return w;
    }
    static CSize Client(CQVView* view)
    {
        CRect rc;
        view->GetClientRect(&rc);
        return CSize(rc.Width(), rc.Height());
    }

    CSkarvelDoc* m_doc = nullptr;
    TempFolder m_drive;
};

void ExpectSameWindow(const tagQVWINDOWRECT& a, const tagQVWINDOWRECT& b)
{
    EXPECT_EQ(a.xmin, b.xmin);
    EXPECT_EQ(a.ymin, b.ymin);
    EXPECT_EQ(a.xmax, b.xmax);
    EXPECT_EQ(a.ymax, b.ymax);
}
} // namespace

TEST_F(FirstShow, ANewModelFitsTheWindowItIsShownInAndALaterResizeKeepsTheWindow)
{
    CQVView* view = Open(nullptr);
    ASSERT_NE(view, nullptr);
    const CSize before = Client(view);
    ShowFrame();
    const CSize shown = Client(view);
    ASSERT_GT(shown.cx, 0);
    ASSERT_GT(shown.cy, 0);
    ASSERT_TRUE(shown != before) << "the frame's show must change the child's size, or this shows nothing";

    // The zoom to the extents centres the model's bounds in the visible
    // part of the window and gives them 0.9 of it along the tighter axis.
    tagQVWINDOWRECT bounds;
    ASSERT_TRUE(m_doc->GetDrawingBoundsRect(&bounds));
    const QVRect2<double> v = view->GetVisibleWindow();
    const double vw = v.xmax - v.xmin, vh = v.ymax - v.ymin;
    const double pixel = vw / shown.cx;
    EXPECT_NEAR((bounds.xmin + bounds.xmax) / 2, (v.xmin + v.xmax) / 2, 2 * pixel);
    EXPECT_NEAR((bounds.ymin + bounds.ymax) / 2, (v.ymin + v.ymax) / 2, 2 * pixel);
    const double fill = std::max((bounds.xmax - bounds.xmin) / vw, (bounds.ymax - bounds.ymin) / vh);
    EXPECT_NEAR(fill, 0.9, 0.01);

    // Shown and seen: a resize is the user's and leaves the window alone.
    const tagQVWINDOWRECT seen = Window(view);
    CRect rc;
    m_frame->GetWindowRect(&rc);
    m_frame->MoveWindow(rc.left, rc.top, rc.Width() - 120, rc.Height() - 90);
    Settle();
    ASSERT_TRUE(Client(view) != shown);
    ExpectSameWindow(Window(view), seen);
}

TEST_F(FirstShow, AModelReadFromAFileKeepsItsWindowThroughTheShow)
{
    const std::string path = m_work.file("model.slp");
    std::filesystem::copy_file(std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp", path);
    CQVView* view = Open(path.c_str());
    ASSERT_NE(view, nullptr);
    const tagQVWINDOWRECT stored = Window(view);
    ShowFrame();
    ExpectSameWindow(Window(view), stored);
}
