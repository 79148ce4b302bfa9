// EPID, the dialog commands' switch between the dialog and the view: the
// parent is enabled or disabled as asked, a dialog over a disabled parent
// stays usable, and the dialog is shown or hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "fw_dialog.h"
#include "fw_ui.h"
#include "QVEPIDAction.h"

TEST(EPID, ParentAndDialogFollowTheArguments)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "VorlaneTests";
    static char* argv[] = {arg0, nullptr};
    auto app = std::make_unique<CWinApp>("VorlaneTests");
    AfxWinInit(argc, argv);
    {
        EXPECT_EQ(EPID(nullptr, 0, 1), 0);

        CWnd host;
        ASSERT_TRUE(host.Create(nullptr, "host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(261, &host));

        EXPECT_EQ(EPID(&dlg, FALSE, TRUE), 1);
        EXPECT_FALSE(host.IsWindowEnabled());
        EXPECT_TRUE(dlg.IsWindowEnabled());
        EXPECT_TRUE(dlg.IsWindowVisible());

        EXPECT_EQ(EPID(&dlg, TRUE, FALSE), 1);
        EXPECT_TRUE(host.IsWindowEnabled());
        EXPECT_FALSE(dlg.IsWindowVisible());

        dlg.DestroyWindow();
        host.DestroyWindow();
    }
    app.reset();
}
