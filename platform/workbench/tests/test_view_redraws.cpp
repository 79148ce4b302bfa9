// Redraws follow the work: changes mark the view dirty and one full redraw
// happens per burst (the idle flush), the screen list is current at every
// read, and a drag's picture reaches the window.
#include "test_cmd_doc.h"
#include "test_view_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fw_wnd_qt.h"
#include "QVLine.h"
#include "VorlaneTestUtil.h"

using namespace viewtest;

namespace
{
// 400 × 400 on (0, 0)–(100, 100): 4 px per unit, device (4x, 400 − 4y).
struct RedrawScene
{
    std::unique_ptr<CCmdDoc> owner;
    ViewScene scene;
    CTestView* view;

    RedrawScene() : owner(NewDoc()), scene(400, 400, owner.get())
    {
        SetWindows(owner.get(), 0, 0, 100, 100);
        view = scene.AddView(FALSE);
        owner->Attach(view);
        view->OnInitialUpdate();
        view->ChangeCursor(0);
        AfxGetApp()->FwRunIdleBurst();
    }
    static CCmdDoc* NewDoc()
    {
        EnsureApp();
        CCmdDoc* d = new CCmdDoc;
        d->OnNewDocument();
        return d;
    }
    static CPoint Device(double x, double y) { return CPoint(int(4 * x), int(400 - 4 * y)); }
    long Redraws() const { return view->GetFullRedrawCount(); }
    static void Idle() { AfxGetApp()->FwRunIdleBurst(); }
};

// Paint events the view's widget receives: what reaches the window.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

TEST(ViewRedraws, UpdatesWaitForTheIdleFlushAndMakeOneRedraw)
{
    RedrawScene s;
    const long before = s.Redraws();
    for (int i = 0; i < 1000; ++i)
        s.owner->UpdateAllViews(nullptr, 1);
    EXPECT_EQ(s.Redraws(), before);
    EXPECT_TRUE(s.view->FwIsDirty());
    s.Idle();
    EXPECT_EQ(s.Redraws(), before + 1);
    EXPECT_FALSE(s.view->FwIsDirty());
    s.Idle(); // nothing changed since
    EXPECT_EQ(s.Redraws(), before + 1);
    // Where the picture is wanted at once, the flush runs at once.
    s.owner->UpdateAllViews(nullptr, 1);
    s.view->FwFlushNow();
    EXPECT_EQ(s.Redraws(), before + 2);
    EXPECT_FALSE(s.view->FwIsDirty());
}

// Each command of a played file ends with an undo snapshot, whose purge
// used to rebuild and redraw everything: N commands, N full redraws.
TEST(ViewRedraws, APlayedFileOfManyCommandsRedrawsAHandfulOfTimes)
{
    RedrawScene s;
    char tmpl[] = "/tmp/qvview_redraws_XXXXXX";
    const std::filesystem::path dir = mkdtemp(tmpl);
    const std::filesystem::path path = dir / "lines.txt";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 200; ++i)
            out << "line " << i % 50 << "," << i / 50 << " " << i % 50 + 1 << "," << i / 50 + 1 << "  \n";
    }
    const long before = s.Redraws();
    ASSERT_TRUE(s.view->ReadCommandFile(path.c_str()));
    s.Idle();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(s.owner->GetDrawList()->GetCount(), 200);
    EXPECT_LE(s.Redraws() - before, 5);
    // What the user sees at the end: every line is listed and drawn.
    EXPECT_EQ(s.view->GetScreenList()->GetCount(), 200);
}

// The purge runs at every snapshot; it sends an update (and so redraws)
// only when it removed something.
TEST(ViewRedraws, ThePurgeRedrawsOnlyWhenItRemovedObjects)
{
    struct Row
    {
        const char* what;
        bool deleteOne;
        long redraws;
    };
    for (const Row& row : {Row{"nothing deleted", false, 0}, Row{"one deleted", true, 1}})
    {
        SCOPED_TRACE(row.what);
        RedrawScene s;
        CQVLine* line = qvtest::AddTestLine(*s.owner, 10, 10, 20, 20);
        ASSERT_NE(line, nullptr);
        s.view->BuildScreenList();
        if (row.deleteOne)
            line->Delete();
        const long before = s.Redraws();
        EXPECT_EQ(s.owner->CleanDeletedObjects(nullptr), row.deleteOne ? 1 : 0);
        EXPECT_EQ(s.Redraws() - before, row.redraws);
        // No freed object stays listed, whether or not a redraw ran.
        EXPECT_EQ(s.view->GetScreenList()->GetCount(), row.deleteOne ? 0 : 1);
    }
}

// Hit tests read the screen list before any redraw: it is rebuilt on use.
TEST(ViewRedraws, TheScreenListIsCurrentWhenReadBeforeTheFlush)
{
    RedrawScene s;
    CQVLine* line = qvtest::AddTestLine(*s.owner, 10, 10, 20, 20);
    ASSERT_NE(line, nullptr);
    s.view->BuildScreenList();
    ASSERT_EQ(s.view->GetScreenList()->GetCount(), 1);
    line->Move(QVPoint2<double>(0, 0), QVPoint2<double>(500, 500)); // out of the window
    s.owner->UpdateAllViews(nullptr, 1);
    EXPECT_EQ(s.view->GetScreenList()->GetCount(), 0);
    CQVDrwGeneral* hit = reinterpret_cast<CQVDrwGeneral*>(1);
    EXPECT_FALSE(s.view->GetObjectUnderPoint(RedrawScene::Device(15, 15), hit));
}

// A pan drag moves the window at every motion event; the picture follows at
// the next flush and is put on the window, not only into its image.
TEST(ViewRedraws, APanDragReachesTheWindowOncePerBurst)
{
    RedrawScene s;
    ASSERT_NE(qvtest::AddTestLine(*s.owner, 10, 10, 20, 10), nullptr);
    s.owner->UpdateAllViews(nullptr, 1);
    s.Idle();
    QWidget* w = FwWidgetOf(s.view);
    ASSERT_NE(w, nullptr);
    // The window system's expose first: paints before it are dropped.
    for (int i = 0; i < 20 && !w->window()->testAttribute(Qt::WA_Mapped); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w->window()->testAttribute(Qt::WA_Mapped));
    PaintCounter counter;
    w->installEventFilter(&counter);

    s.view->OnViewPan();
    const CClientImage* image = s.view->GetClientImage();
    // The line's row before: y = 10 is device row 360.
    auto lineAt = [&](int x, int y) { return image->GetPixel(x, y) != image->GetPixel(200, 200); };
    ASSERT_TRUE(lineAt(60, 360));
    s.view->OnMouseMove(0, CPoint(100, 200));
    s.view->OnLButtonDown(MK_LBUTTON, CPoint(100, 200));
    const long before = s.Redraws();
    const int paintsBefore = counter.paints;
    for (int i = 1; i <= 10; ++i)
        s.view->OnMouseMove(MK_LBUTTON, CPoint(100 + 4 * i, 200 - 4 * i));
    EXPECT_EQ(s.Redraws(), before); // ten moves, no redraw yet
    s.Idle();
    EXPECT_EQ(s.Redraws(), before + 1);
    EXPECT_GT(counter.paints, paintsBefore);
    // 40 px right and up: the line's row is now 320, from x = 80.
    EXPECT_TRUE(lineAt(100, 320));
    EXPECT_FALSE(lineAt(60, 360));
    s.view->OnLButtonUp(0, CPoint(140, 160));
    w->removeEventFilter(&counter);
}
