// Strip loads: the platform's loads on drawing lines that the analysis
// takes (live loads on live lines, with their end values), and their rows
// in section 3 of "stability.txt", checked against rows written by hand
// from the section's format.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fw_drives.h"

#include "QVArc.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "QVSlopeAnalysis.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "skarvel_test_util.h"

namespace
{
class StripLoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        m_doc->GetGraphicData()->CreateDefaultGraph();
        m_run.SetDocument(m_doc.get());
        CQVLine probe;
        m_doc->AssignProperty(&probe);
        probe.GetAddStage(&m_stage, &m_increment);
    }
    void TearDown() override
    {
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
    }

    CQVLine* Line(double x1, double y1, double x2, double y2)
    {
        CQVLine* line = nullptr;
        m_doc->NewObject(line);
        m_doc->AssignProperty(line);
        line->FromPoint(x1, y1);
        line->ToPoint(x2, y2);
        return line;
    }

    // A load as the platform's strip-load command makes it: the values at
    // the start in the load, those at the end in its chained holder.
    CQVDrwBndFrc* Load(CQVDrwGeneral* carrier, int option, std::vector<double> start, std::vector<double> end,
                       bool withEnd = true)
    {
        CQVDrwBndFrc* load = nullptr;
        m_doc->NewObject(load);
        m_doc->AssignProperty(load);
        load->SetFrcType(2);
        start.resize(3), end.resize(3);
        load->SetFrcValue(start.data());
        if (withEnd)
        {
            auto* holder = new CQVBndFrc;
            holder->SetFrcValue(end.data());
            load->SetNextFrc(holder);
        }
        load->SetCoordOption(option);
        if (carrier)
            load->SetObject(carrier);
        return load;
    }

    std::string Section3()
    {
        const std::string path = m_drive.file("stability.txt");
        FILE* fp = std::fopen(path.c_str(), "w");
        EXPECT_NE(fp, nullptr);
        m_run.WriteOverloadToFile(fp, m_stage, m_increment);
        std::fclose(fp);
        return ReadWholeFile(path);
    }

    std::vector<CQVDrwGeneral*> Listed()
    {
        std::vector<CQVDrwGeneral*> v;
        CQVDrwList* list = m_doc->GetGraphicData()->m_pDistributedLoadList;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            v.push_back(list->GetNext(pos));
        return v;
    }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
    CQVSlopeAnalysis m_run;
    WORD m_stage = 0, m_increment = 0;
};
} // namespace

// Only live loads on live lines with an end holder are strip loads; each
// row is the carrier's ends and the two components at start and end.
TEST_F(StripLoads, LiveLoadsOnLiveLinesAreWrittenAsTheyHoldThem)
{
    CQVDrwBndFrc* crest = Load(Line(2, 20, 12, 20), 0, {10, 2.5}, {20, -4});
    CQVDrwBndFrc* global = Load(Line(30, 10, 38.125, 10), 1, {5, 0}, {7.5, 1});

    Load(nullptr, 0, {9, 9}, {9, 9}, false); // a load on a position: no end, no line
    Load(Line(0, 25, 5, 25), 0, {1, 1}, {1, 1})->Delete();  // erased, not yet purged
    CQVLine* gone = Line(0, 26, 5, 26);
    Load(gone, 0, {2, 2}, {2, 2});
    gone->Delete(); // its carrier erased
    CQVArc* arc = nullptr;
    m_doc->NewObject(arc);
    arc->SetCenter(QVPoint2<double>(20, 20));
    arc->SetRadius(3.0);
    arc->SetEndAngle(1.0);
    Load(arc, 0, {3, 3}, {3, 3}); // not on a line
    CQVDrwBndFrc* later = Load(Line(14, 18, 16, 18), 0, {4, 4}, {4, 4});
    later->SetAddStage((WORD)(m_stage + 1), m_increment); // listed, not in this stage's run

    m_doc->UpdateDistributedLoads();
    m_doc->UpdateDistributedLoads(); // starts afresh
    EXPECT_EQ(Listed(), (std::vector<CQVDrwGeneral*>{crest, global, later}));

    // Format "%d %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf\n": option;
    // the carrier's from and to point; first component at start and end,
    // second component at start and end. No concentrated loads follow.
    EXPECT_EQ(Section3(), "2 \n"
                          "0 2.0000 20.0000 12.0000 20.0000 10.0000 20.0000 2.5000 -4.0000\n"
                          "1 30.0000 10.0000 38.1250 10.0000 5.0000 7.5000 0.0000 1.0000\n"
                          "0 \n"
                          "\n");
}

// The hook's row for loads keeps the list free of an erased load.
TEST_F(StripLoads, AnErasedLoadLeavesTheList)
{
    CQVDrwBndFrc* load = Load(Line(2, 20, 12, 20), 0, {10, 0}, {10, 0});
    m_doc->UpdateDistributedLoads();
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_TRUE(m_doc->OnObjectChanged(0, load, nullptr));
    EXPECT_TRUE(Listed().empty());
}
