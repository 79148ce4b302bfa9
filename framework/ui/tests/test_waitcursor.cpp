// The wait cursor of any command target, nested, and CWaitCursor's scope.
#include "fw_waitcursor.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace {
// Qt gives null when no override cursor is set, so the pointer is tested before the shape.
bool Waiting()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}
}  // namespace

TEST(WaitCursor, BeginAndEndNestOnAnyCommandTargetAndAScopeEndsItsOwn)
{
    qvtest::EnsureQtApp();
    CCmdTarget target;
    EXPECT_FALSE(Waiting());
    target.BeginWaitCursor();
    EXPECT_TRUE(Waiting());
    {
        // Adds a second level on top of target's begin. Its destructor takes off that one level
        // only, so the wait cursor outlasts the block.
        CWaitCursor wait;
        EXPECT_TRUE(Waiting());
        wait.Restore();
        EXPECT_TRUE(Waiting()) << "after a message box the cursor comes back";
    }
    EXPECT_TRUE(Waiting()) << "the outer begin still holds";
    target.EndWaitCursor();
    EXPECT_FALSE(Waiting());
    target.EndWaitCursor();
    EXPECT_FALSE(Waiting()) << "an extra end is harmless";
}
