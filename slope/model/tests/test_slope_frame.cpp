// The slope document in the main frame: its activation hides the
// platform's five bars, and the bar layout goes to the module's own group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "fw_drives.h"
#include "fw_ui.h"

#include "QVMainFrame.h"
#include "QVModule.h"
#include "SkarvelDoc.h"
#include "skarvel_app_fixture.h"

TEST(SlopeFrame, ActivationHidesThePlatformBars)
{
    CWinApp* app = NewSkarvelTestApp();
    TempFolder drive;
    AfxSetDriveFolder('d', drive.path().c_str());
    // The profile in the test's own folder, not the user's.
    std::free((void*)app->m_pszProfileName);
    app->m_pszProfileName = strdup(drive.file("profile.ini").c_str());

    CQVMainFrame* frame = LoadQVFrame();
    ASSERT_NE(frame, nullptr);
    app->m_pMainWnd = frame;
    CControlBar* bars[] = {frame->GetWorkspaceBar(), frame->GetCmdPane(), frame->GetDrawBar(), frame->GetModifyBar(),
                           frame->GetPropertyBar()};
    for (CControlBar* bar : bars)
        frame->ShowControlBar(bar, TRUE, FALSE);

    CSkarvelDoc doc;
    EXPECT_TRUE(doc.CustomizeMainFrame(TRUE, frame));
    for (CControlBar* bar : bars)
        EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(frame->GetToolBar()->IsVisible()); // the standard bar stays

    EXPECT_TRUE(doc.CustomizeMainFrame(FALSE, frame));
    BYTE* state = nullptr;
    UINT size = 0;
    EXPECT_TRUE(app->GetProfileBinary(SKARVEL_BAR_STATE_SECTION, "State", &state, &size));
    EXPECT_GT(size, 0u);
    delete[] state;
    EXPECT_EQ(app->GetProfilePath(), drive.file("profile.ini").c_str());
    EXPECT_TRUE(doc.CustomizeMainFrame(TRUE, nullptr));

    frame->DestroyWindow();
    AfxSetDriveFolder('d', nullptr);
    // The toolkit stays to the process end, as the OpenGL driver does.
    delete app; // frees the handle tables
}
