// Construction stages: flat indexes and pairs, names, stage validity of the
// objects, the filter marks of GotoStage and the navigation commands.
#include <gtest/gtest.h>

#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLine.h"

namespace
{
// The table (1, 2, 1): stage 0 with one increment, stage 1 with two, stage 2 with one.
void UseTable121(CQVDoc& doc)
{
    CWordArray steps;
    steps.Add(1);
    steps.Add(2);
    steps.Add(1);
    doc.SetStepNumberArray(steps);
}

CQVLine* AddStagedLine(CQVDoc& doc, WORD addStage, WORD addInc, WORD excStage, WORD excInc)
{
    CQVLine* line = nullptr;
    doc.NewObject(line);
    line->FromPoint(0, 0);
    line->ToPoint(1, 1);
    line->SetAddStage(addStage, addInc);
    line->SetExcStage(excStage, excInc);
    return line;
}

BOOL RunCommand(CQVDoc& doc, UINT id)
{
    return doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}
} // namespace

TEST(QVDocStages, IndexesAndPairsOfTheTable121)
{
    CQVDoc doc;
    UseTable121(doc);
    EXPECT_EQ(doc.GetTotalStages(), 4);
    EXPECT_EQ(doc.RegisterStages(nullptr), 4); // one name per flat index

    struct Row { int index; BOOL ok; WORD stage; WORD increment; };
    const Row rows[] = {
        {0, TRUE, 0, 1},       {1, TRUE, 1, 1},       {2, TRUE, 1, 2}, {3, TRUE, 2, 1},
        {4, FALSE, 0xFFFF, 0xFFFF}, {-1, FALSE, 0xFFFF, 0xFFFF}, {-7, FALSE, 0xFFFF, 0xFFFF},
    };
    for (const Row& r : rows)
    {
        WORD s = 5, i = 5;
        EXPECT_EQ(doc.Index2Stage(r.index, &s, &i), r.ok) << r.index;
        EXPECT_EQ(s, r.stage) << r.index;
        EXPECT_EQ(i, r.increment) << r.index;
        if (r.ok)
        {
            EXPECT_EQ(doc.Stage2Index(r.stage, r.increment), r.index);
        }
    }

    struct Pair { WORD stage; WORD increment; int index; };
    const Pair pairs[] = {
        {2, 1, 3},
        {0xFFFF, 1, -1},
        {3, 1, 4},  // a stage equal to the table's size is not refused
        {4, 1, -1}, // beyond it is
        {0, 3, 2},  // the increment is not checked against its stage
    };
    for (const Pair& p : pairs)
        EXPECT_EQ(doc.Stage2Index(p.stage, p.increment), p.index) << p.stage << "," << p.increment;
}

TEST(QVDocStages, StageNamesShowTheIncrementOnlyForStagesWithSeveral)
{
    CQVDoc doc;
    UseTable121(doc);
    const char* names[] = {"施工步0", "施工步1, 增量步1", "施工步1, 增量步2", "施工步2", "施工步65535"};
    for (int index = 0; index < 5; ++index)
    {
        CString name;
        doc.GetStageName(index, &name);
        EXPECT_EQ(name, names[index]) << index;
    }
}

TEST(QVDocStages, TheTwoSettersKeepPairAndIndexInStep)
{
    CQVDoc doc;
    UseTable121(doc);
    doc.SetCurStage(2);
    WORD s, i;
    doc.GetCurStage(&s, &i);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(i, 2);
    doc.SetCurStage((WORD)2, (WORD)1);
    EXPECT_EQ(doc.GetCurStage(), 3);
}

TEST(QVDocStages, ValidityFollowsTheCurrentStage)
{
    CQVDoc doc;
    UseTable121(doc);
    CQVLine* line = AddStagedLine(doc, 1, 1, 2, 1); // added in (1,1), excavated in (2,1)
    CQVLine* always = AddStagedLine(doc, 0, 1, 0xFFFF, 0xFFFF);
    CQVLine* gone = AddStagedLine(doc, 0, 1, 1, 1);
    gone->Delete();
    gone->SetStageValid(TRUE);

    struct Row { int index; BOOL currentOnly; BOOL valid; BOOL alwaysValid; };
    const Row rows[] = {
        {0, 0, FALSE, TRUE}, {1, 0, TRUE, TRUE}, {2, 0, TRUE, TRUE}, {3, 0, FALSE, TRUE},
        {0, 1, FALSE, TRUE}, {1, 1, TRUE, FALSE}, {2, 1, FALSE, FALSE}, {3, 1, FALSE, FALSE},
    };
    for (const Row& r : rows)
    {
        tagQVSTAGEINFO info = doc.GetStageInfo();
        info.bCurrentStageOnly = r.currentOnly;
        doc.SetStageInfo(info);
        doc.SetCurStage(r.index);
        doc.ValidateList(nullptr);
        EXPECT_EQ(line->IsStageValid(), r.valid) << r.index << " only " << r.currentOnly;
        EXPECT_EQ(always->IsStageValid(), r.alwaysValid) << r.index << " only " << r.currentOnly;
    }
    EXPECT_TRUE(gone->IsStageValid()); // deleted objects are left alone
}

TEST(QVDocStages, GotoStageWithTheTopFilterBitMarksObjectsOfOtherStages)
{
    CQVDoc doc;
    UseTable121(doc);
    CQVLine* inStage = AddStagedLine(doc, 1, 2, 0xFFFF, 0xFFFF);
    CQVLine* earlier = AddStagedLine(doc, 0, 1, 0xFFFF, 0xFFFF);
    earlier->SetFilter(FALSE);
    inStage->SetFilter(TRUE);

    // Without the top bit the marks stay as they are.
    doc.SetCurStage(2);
    doc.GotoStage(2, FALSE);
    EXPECT_TRUE(inStage->IsFiltered());
    EXPECT_FALSE(earlier->IsFiltered());
    EXPECT_TRUE(inStage->IsStageValid());

    tagQVDRAWSETTING setting = doc.GetDrawSetting();
    setting.dwFilterMask = 0x80000000u;
    doc.SetDrawSetting(setting);
    doc.GotoStage(2, TRUE);
    EXPECT_FALSE(inStage->IsFiltered()); // added in exactly (1, 2)
    EXPECT_TRUE(earlier->IsFiltered());

    // A mask that the line's own filter takes keeps every line marked.
    setting.dwFilterMask = 0x80000001u;
    doc.SetDrawSetting(setting);
    doc.GotoStage(2, FALSE);
    EXPECT_TRUE(inStage->IsFiltered());
    EXPECT_TRUE(earlier->IsFiltered());
}

TEST(QVDocStages, NavigationCommandsMoveWithinTheTable)
{
    CQVDoc doc;
    UseTable121(doc);
    CQVLine* line = AddStagedLine(doc, 1, 1, 2, 1);

    struct Step { UINT command; int expected; };
    const Step steps[] = {
        {42953, 1}, // next
        {42953, 2}, {42953, 3},
        {42953, 3}, // next at the last index does nothing
        {42951, 2}, // previous
        {42952, 0}, // first
        {42951, 0}, // previous at the first does nothing
        {42950, 3}, // last
        {42954, 3}, // play from the last index does nothing
    };
    for (const Step& s : steps)
    {
        EXPECT_TRUE(RunCommand(doc, s.command)) << s.command;
        EXPECT_EQ(doc.GetCurStage(), s.expected) << s.command;
        WORD st, inc;
        doc.GetCurStage(&st, &inc);
        EXPECT_EQ(doc.Stage2Index(st, inc), s.expected);
        // the stage shown is validated
        EXPECT_EQ(line->IsStageValid(), s.expected == 1 || s.expected == 2) << s.command;
    }
}
