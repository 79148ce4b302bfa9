// The first show of a slope view: a new document gets its chart frame and
// the module's defaults; a document read from an archive keeps what it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "fw_drives.h"
#include "fw_ui.h"

#include "QVGeometry.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelView.h"
#include "skarvel_app_fixture.h"

namespace
{
// One slope view of a document on a host window of a fixed size.
class SlopeViewScene : public ::testing::Test
{
protected:
    // The application object lives for the test and frees the handle
    // tables when it goes.
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetDriveFolder('d', m_drive.path().c_str());
    }
    void TearDown() override
    {
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
        // The toolkit stays to the process end, as the OpenGL driver does.
        m_app.reset();
    }

    CSkarvelView* Show(CSkarvelDoc* doc)
    {
        doc->m_bAutoDelete = FALSE;
        m_view = CreateSlopeView(doc, m_host);
        m_view->OnInitialUpdate();
        return m_view;
    }

    static void Dirty(CSkarvelDoc& doc)
    {
        tagQVSNAPINFO snap = doc.GetSnapInfo();
        snap.dwOSnapMode = 0x1;
        doc.SetSnapInfo(snap);
        tagQVCOLORINFO colors = doc.GetColorInfo();
        colors.fBackground[0] = colors.fBackground[1] = colors.fBackground[2] = 0.0f;
        doc.SetColorInfo(colors);
        g_SetFrcCoordOption(1);
    }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
    std::unique_ptr<CWnd> m_host;
    CSkarvelView* m_view = nullptr;
};

int FramesIn(CQVDoc& doc)
{
    int n = 0;
    POSITION pos = doc.GetDrawList()->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* obj = doc.GetDrawList()->GetNext(pos);
        if (obj->IsKindOf(RUNTIME_CLASS(CSkarvelGraph)) && !obj->IsDeleted())
            ++n;
    }
    return n;
}
} // namespace

TEST_F(SlopeViewScene, ANewDocumentGetsItsFrameAndTheModulesDefaults)
{
    m_doc.reset(new CSkarvelDoc);
    ASSERT_TRUE(m_doc->OnNewDocument());
    Dirty(*m_doc);
    Show(m_doc.get());

    CSkarvelGraph* graph = m_doc->GetGraphicData()->m_pGraph;
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(FramesIn(*m_doc), 1);
    EXPECT_EQ(graph->GetLowerLeftPt().x, 0.0);
    EXPECT_EQ(graph->GetUpperRightPt().x, 40.0);
    EXPECT_EQ(graph->GetUpperRightPt().y, 30.0);
    EXPECT_EQ(m_doc->GetSnapInfo().dwOSnapMode, 0x9u); // the nearest point joins
    for (float c : m_doc->GetColorInfo().fBackground)
        EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(g_GetFrcCoordOption(), 0);
}

TEST_F(SlopeViewScene, ADocumentReadFromAnArchiveKeepsWhatItHolds)
{
    ByteVec bytes;
    {
        CSkarvelDoc source;
        source.OnNewDocument();
        source.GetGraphicData()->CreateDefaultGraph();
        bytes = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
    }
    m_doc.reset(new CSkarvelDoc);
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.m_pDocument = m_doc.get();
        m_doc->Serialize(ar);
    });
    ASSERT_TRUE(m_doc->IsLoaded());
    Dirty(*m_doc);
    Show(m_doc.get());

    EXPECT_EQ(FramesIn(*m_doc), 1); // the stored one, no second frame
    EXPECT_EQ(m_doc->GetSnapInfo().dwOSnapMode, 0x1u);
    EXPECT_EQ(m_doc->GetColorInfo().fBackground[0], 0.0f);
    EXPECT_EQ(g_GetFrcCoordOption(), 1);
}
