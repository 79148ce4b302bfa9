#pragma once
// Set-ups the slope tests share: the application object a test runs under,
// drive folders and the profile, and a slope view of a document on a host
// window of a fixed size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelView.h"
#include "skarvel_test_util.h"

// The document's chart frame, made from a frame record with these corners.
inline void MakeChartFrame(CSkarvelDoc& doc, double x0, double y0, double x1, double y1)
{
    GraphSetting& gs = doc.GetGraphicSetting()->m_GraphSetting;
    gs.dLowerLeftX = x0;
    gs.dLowerLeftY = y0;
    gs.dUpperRightX = x1;
    gs.dUpperRightY = y1;
    doc.GetGraphicData()->CreateDefaultGraph();
}

// The application object lives for the test (windows and dialogs need the
// toolkit) and frees the handle tables
// when it goes. The caller owns what comes back.
inline CWinApp* NewSkarvelTestApp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "CSkarvelTests";
    static char* argv[] = {arg0, nullptr};
    CWinApp* app = new CWinApp("CSkarvelTests");
    AfxWinInit(argc, argv);
    return app;
}

// Drives C: and D: in the given folders, and the application's profile in
// "profile.ini" of the profile folder, so that no test reads or writes the
// user's own.
inline void UseTestDrives(CWinApp* app, const TempFolder& driveC, const TempFolder& driveD,
                          const TempFolder& profileFolder)
{
    AfxSetDriveFolder('c', driveC.path().c_str());
    AfxSetDriveFolder('d', driveD.path().c_str());
    std::free((void*)app->m_pszProfileName);
    app->m_pszProfileName = strdup(profileFolder.file("profile.ini").c_str());
}
inline void UseTestDrives(CWinApp* app, const TempFolder& drive) { UseTestDrives(app, drive, drive, drive); }

// A view of the document on a fresh popup host of the given size; the
// caller gives it its first update (after whatever it attaches first).
template <class View = CSkarvelView>
View* CreateViewOnHost(View* view, CDocument* doc, std::unique_ptr<CWnd>& host, int cx, int cy)
{
    host = std::make_unique<CWnd>();
    host->Create(nullptr, "view host", WS_VISIBLE | WS_POPUP, CRect(0, 0, cx, cy), nullptr, 0);
    CCreateContext ctx;
    ctx.m_pCurrentDoc = doc;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), host.get(), AFX_IDW_PANE_FIRST, &ctx);
    return view;
}
inline CSkarvelView* CreateSlopeView(CDocument* doc, std::unique_ptr<CWnd>& host, int cx = 640, int cy = 480)
{
    return CreateViewOnHost(static_cast<CSkarvelView*>(RUNTIME_CLASS(CSkarvelView)->CreateObject()), doc, host, cx,
                            cy);
}

// Destroys the view unless its document's close already did, then its host.
inline void DestroySlopeView(CSkarvelView*& view, std::unique_ptr<CWnd>& host)
{
    if (view && CQVView::IsLiveView(view))
        view->DestroyWindow();
    view = nullptr;
    if (host)
        host->DestroyWindow();
    host.reset();
}

// A new slope document shown in one 640 x 480 view, the defaults files in a
// fresh drive folder D:, message boxes recorded rather than shown.
class SlopeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->m_bAutoDelete = FALSE;
        m_view = CreateSlopeView(m_doc.get(), m_host);
        m_view->OnInitialUpdate();
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }

    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
    std::unique_ptr<CWnd> m_host;
    CSkarvelView* m_view = nullptr;
};
