// The input reader: numbers
// separated by any blanks and line breaks, counts of 0, the section kinds,
// malformed and truncated files, and independence of the process locale.
#include "SolverReader.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <unistd.h>

using namespace soltest;

namespace {

// The stream reads the string's own storage, so buf has to outlive the FILE and stay unchanged
// while it is open. Closing the FILE is the caller's job.
FILE* Mem(std::string& buf)
{
    // size() leaves out the terminating null, so the reader meets end of file right after the last
    // character of the text.
    return fmemopen(buf.data(), buf.size(), "r");
}

// A model with one item of every list, so each reader has something to read.
Model Full()
{
    // The last argument is the slice count. Its 25, like method 3 below, differs from the 0 and −1
    // that a model keeps when section 5 is not read, so a lost value cannot pass for one that was
    // read.
    Model m = SimpleSlope(10.0, {19.0, 12.0, 22.0}, 25);
    m.inner = {{-20.0, 2.0, 20.0, -1.0, {21.0, 15.0, 28.0}}};
    m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    m.anchors = {{12.0, 4.0, 0.0, -2.0, -8.0, -6.0, 0.001, 500000.0, 120.0, 0.15, 100.0, 2.0}};
    m.piles = {{14.3, 2.85, 14.0, -8.0, 0.5, 800.0, 2000.0, 3.0}};
    m.walls = {{21.0, 0.5, 20.5, -3.0, 0.4, 900.0}};
    m.geotextiles = {{17.5, 1.0, -2.0, 1.0, 45.0}};
    m.strips = {{-4.0, 10.0, -1.0, 10.0, 0, 20.0, 30.0, 2.0, 3.0}};
    m.pointLoads = {{3.3, 8.35, 1, 50.0}};
    m.water = {{-20.0, 8.0, 50.0, -0.5}};
    m.method = 3;
    m.stress = 1;
    m.seismic = 0.1;
    m.waterFlag = 1;
    m.lowest = -12.5;
    m.facing = 0;
    return m;
}

// Compares soil lines by selected fields, the other lists by length and the section 5 scalars by
// value. Exact equality is right for the doubles: the same digits, only spaced differently, have
// to parse to the same number.
void ExpectSameModel(CQVStabilityModel& a, CQVStabilityModel& b)
{
    // The sizes are asserted first because the loop indexes both lists with one counter. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.m_pOutline->size(), b.m_pOutline->size());
    ASSERT_EQ(a.m_pSoilLines->size(), b.m_pSoilLines->size());
    for (size_t i = 0; i < a.m_pSoilLines->size(); ++i) {
        const auto& p = (*a.m_pSoilLines)[i];
        const auto& q = (*b.m_pSoilLines)[i];
        EXPECT_EQ(p.x1, q.x1);
        EXPECT_EQ(p.y2, q.y2);
        EXPECT_EQ(p.c, q.c);
        EXPECT_EQ(p.phi, q.phi);
        EXPECT_EQ(p.gamma, q.gamma);
    }
    // Only the counts are compared from here to the water lines; single values of these lists are
    // checked in EverySectionLandsInItsFields.
    EXPECT_EQ(a.m_pSoilNails->size(), b.m_pSoilNails->size());
    EXPECT_EQ(a.m_pSoilAnchors->size(), b.m_pSoilAnchors->size());
    EXPECT_EQ(a.m_pAntiSlidePiles->size(), b.m_pAntiSlidePiles->size());
    EXPECT_EQ(a.m_pRetainingWalls->size(), b.m_pRetainingWalls->size());
    EXPECT_EQ(a.m_pGeoTextiles->size(), b.m_pGeoTextiles->size());
    EXPECT_EQ(a.m_pStripLoads->size(), b.m_pStripLoads->size());
    EXPECT_EQ(a.m_pPointLoads->size(), b.m_pPointLoads->size());
    EXPECT_EQ(a.m_pWaterLines->size(), b.m_pWaterLines->size());
    EXPECT_EQ(a.m_nSlices, b.m_nSlices);
    EXPECT_EQ(a.m_nMethod, b.m_nMethod);
    EXPECT_EQ(a.m_nStressMode, b.m_nStressMode);
    EXPECT_EQ(a.m_dSeismicK, b.m_dSeismicK);
    EXPECT_EQ(a.m_bWater, b.m_bWater);
    EXPECT_EQ(a.m_dLowestY, b.m_dLowestY);
    EXPECT_EQ(a.m_nFacing, b.m_nFacing);
}

}  // namespace

// --- the scanner ---------------------------------------------------------

TEST(SolverReader, TokenSyntaxFollowsFormattedInput)
{
    // asInt chooses between ReadInt and ReadDouble. value counts only when ok is true; for a
    // refused token the test checks that the target was not touched.
    struct Case
    {
        const char* text;
        bool asInt;
        bool ok;
        double value;
    };
    // The refusals are the delicate part. "1e+x" fails as a whole instead of yielding 1, numbers
    // beyond the range of the type fail instead of being clamped, and "nan" and "inf" are refused
    // although strtod takes them. "0x10" read as an integer gives 0, because decimal reading stops
    // at the x.
    const Case cases[] = {
        {"42", true, true, 42},        {"  \n\t -17 ", true, true, -17},
        {"+3", true, true, 3},         {"1.2345", false, true, 1.2345},
        {"-.5", false, true, -0.5},    {"7.", false, true, 7.0},
        {"1e3", false, true, 1000.0},  {"2.5E-2", false, true, 0.025},
        {"abc", true, false, 0},       {"abc", false, false, 0},
        {"-", false, false, 0},        {"1e+x", false, false, 0},
        {"nan", false, false, 0},      {"inf", false, false, 0},
        {"1e999", false, false, 0},    {"99999999999", true, false, 0},
        {"", true, false, 0},          {"0x10", true, true, 0},
    };
    for (const Case& c : cases) {
        // A writable copy is needed, since Mem takes a non-const string; it lives until the fclose
        // at the end of the same pass.
        std::string buf = c.text;
        FILE* f = Mem(buf);
        if (!f) {  // fmemopen refuses an empty buffer on some libcs
            EXPECT_FALSE(c.ok) << c.text;
            continue;
        }
        CQVSolverReader in(f);
        bool ok;
        // −999 marks an untouched target and is the value of no case, so a reader that stored 0 or
        // a partial number on failure would be caught.
        double got = -999.0;
        if (c.asInt) {
            // v starts from the same marker and is copied to got even after a failed read, so the
            // check below serves both types.
            int v = -999;
            ok = in.ReadInt(v);
            got = v;
        } else {
            ok = in.ReadDouble(got);
        }
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(got, c.value) << c.text;
        else
            EXPECT_EQ(got, -999.0) << "target kept: " << c.text;
        std::fclose(f);
    }
}

TEST(SolverReader, IntStopsAtThePointLikeScanf)
{
    // "%d" of "1.5" reads 1 and leaves ".5" for the next "%lf".
    std::string buf = "1.5 x";
    FILE* f = Mem(buf);
    CQVSolverReader in(f);
    int i = 0;
    double d = 0.0;
    EXPECT_TRUE(in.ReadInt(i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(in.ReadDouble(d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    // The failed read may skip the blank before the x but must not consume the x itself.
    EXPECT_FALSE(in.ReadDouble(d));  // "x" is no number and stays unread
    // Reading from the same FILE shows that a character looked at but not used goes back to the
    // stream and is not held inside the reader.
    EXPECT_EQ(std::getc(f), 'x');
    std::fclose(f);
}

// --- sections ------------------------------------------------------------

TEST(SolverReader, AnyBlanksAndLineBreaksReadTheSame)
{
    const Model m = Full();
    const std::string text = m.Sections1to5() + CircleSearchSimplex(2.0, 300);
    std::string oneLine = text, manyBreaks;
    // With the line breaks gone, sections and list items are told apart by the counts alone.
    for (char& c : oneLine)
        if (c == '\n')
            c = ' ';
    // Each space grows to six characters: carriage return, line feed, tab, two spaces and vertical
    // tab. The original line breaks stay as they are.
    for (char c : text)
        manyBreaks += c == ' ' ? std::string("\r\n\t  \v") : std::string(1, c);
    Interface a, b, c;
    a.Read(text);
    b.Read(oneLine);
    c.Read(manyBreaks);
    ExpectSameModel(a.Model(), b.Model());
    ExpectSameModel(a.Model(), c.Model());
    EXPECT_EQ(a.m_nOptimizer, 0);
    EXPECT_EQ(c.m_nOptimizer, 0);
    // Section 6 lives in the interface and not in the model, so ExpectSameModel does not cover it
    // and it is checked separately.
    EXPECT_DOUBLE_EQ(c.m_dSimplexStep, 2.0);
    EXPECT_EQ(c.m_nSimplexIterations, 300);
}

TEST(SolverReader, EverySectionLandsInItsFields)
{
    const Model m = Full();
    Interface i;
    i.Read(m.Sections1to5() + GivenCircle(15.0, 40.0, 25.0));
    CQVStabilityModel& M = i.Model();
    // Section 1: 4 points give 3 outline segments; the inner line follows
    // them in the soil lines. Soil values are read as γ, c, φ and stored as
    // c, φ, γ.
    ASSERT_EQ(M.m_pOutline->size(), 3u);
    // Three outline segments plus one inner line make four. The assertion also guards the index 3
    // used below.
    ASSERT_EQ(M.m_pSoilLines->size(), 4u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ((*M.m_pSoilLines)[k].x1, (*M.m_pOutline)[k].x1);
        EXPECT_EQ((*M.m_pSoilLines)[k].y2, (*M.m_pOutline)[k].y2);
    }
    // The first segment is the level crest from (−20, 10) to (0, 10). Its soil was given as 19,
    // 12, 22, three different numbers, so a wrong order of γ, c and φ would show.
    const SoilSegment& s0 = (*M.m_pOutline)[0];
    EXPECT_EQ(s0.x1, -20.0);
    EXPECT_EQ(s0.y1, 10.0);
    EXPECT_EQ(s0.x2, 0.0);
    EXPECT_EQ(s0.c, 12.0);
    EXPECT_EQ(s0.phi, 22.0);
    EXPECT_EQ(s0.gamma, 19.0);
    const SoilSegment& in = (*M.m_pSoilLines)[3];
    EXPECT_EQ(in.x2, 20.0);
    EXPECT_EQ(in.c, 15.0);
    EXPECT_EQ(in.gamma, 21.0);
    // Section 2, in file order.
    ASSERT_EQ(M.m_pSoilNails->size(), 1u);
    // These are the last two of the nail's nine numbers. Checking late values is a cheap test of
    // the whole item, because one number skipped or read twice before them would shift both.
    EXPECT_EQ((*M.m_pSoilNails)[0].dBond, 80.0);
    EXPECT_EQ((*M.m_pSoilNails)[0].dSpacing, 1.5);
    ASSERT_EQ(M.m_pSoilAnchors->size(), 1u);
    // yj is the fourth of the anchor's twelve numbers, the other two checked are the eleventh and
    // twelfth, so both the coordinates and the tail of the item are covered.
    EXPECT_EQ((*M.m_pSoilAnchors)[0].yj, -2.0);
    EXPECT_EQ((*M.m_pSoilAnchors)[0].dPrestress, 100.0);
    EXPECT_EQ((*M.m_pSoilAnchors)[0].dSpacing, 2.0);
    ASSERT_EQ(M.m_pAntiSlidePiles->size(), 1u);
    EXPECT_EQ((*M.m_pAntiSlidePiles)[0].dTensile, 2000.0);
    ASSERT_EQ(M.m_pRetainingWalls->size(), 1u);
    EXPECT_EQ((*M.m_pRetainingWalls)[0].dShear, 900.0);
    ASSERT_EQ(M.m_pGeoTextiles->size(), 1u);
    EXPECT_EQ((*M.m_pGeoTextiles)[0].dTensile, 45.0);
    // Section 3.
    ASSERT_EQ(M.m_pStripLoads->size(), 1u);
    EXPECT_EQ((*M.m_pStripLoads)[0].nKind, 0);
    EXPECT_EQ((*M.m_pStripLoads)[0].p2, 30.0);
    EXPECT_EQ((*M.m_pStripLoads)[0].t2, 3.0);
    ASSERT_EQ(M.m_pPointLoads->size(), 1u);
    EXPECT_EQ((*M.m_pPointLoads)[0].nDirection, 1);
    EXPECT_EQ((*M.m_pPointLoads)[0].dMagnitude, 50.0);
    // Section 4.
    ASSERT_EQ(M.m_pWaterLines->size(), 1u);
    EXPECT_EQ((*M.m_pWaterLines)[0].y2, -0.5);
    // Section 5.
    EXPECT_EQ(M.m_nSlices, 25);
    // Method, stress mode, seismic coefficient, water flag, lowest level and facing follow the
    // slice count in one run, so a single missed number would move the ones after it.
    EXPECT_EQ(M.m_nMethod, 3);
    EXPECT_EQ(M.m_nStressMode, 1);
    EXPECT_EQ(M.m_dSeismicK, 0.1);
    EXPECT_EQ(M.m_bWater, 1);
    EXPECT_EQ(M.m_dLowestY, -12.5);
    EXPECT_EQ(M.m_nFacing, 0);
    // Section 6, kind 2.
    EXPECT_EQ(i.m_dArcX1, 15.0);
    EXPECT_EQ(i.m_dArcX2, 40.0);
    EXPECT_EQ(i.m_dArcR, 25.0);
}

TEST(SolverReader, CountsOfZeroLeaveListsEmptyAndTheNextSectionFollows)
{
    // Outline of one point: an empty outline; zero of everything else.
    const std::string text =
        "1\n0.0 5.0\n0\n"        // section 1
        "0\n0\n0\n0\n0\n"        // section 2
        "0\n0\n"                 // section 3
        "0\n"                    // section 4
        "30 1 0 0.0 0 -3.0 1\n"  // section 5
        "2\n1.0 2.0 3.0\n";      // section 6
    // In section 5 of this text 30 is the slice count, 1 the method, −3.0 the lowest level and the
    // final 1 the facing.
    Interface i;
    i.Read(text);
    CQVStabilityModel& M = i.Model();
    EXPECT_TRUE(M.m_pOutline->empty());
    EXPECT_TRUE(M.m_pSoilLines->empty());
    EXPECT_TRUE(M.m_pSoilNails->empty());
    EXPECT_TRUE(M.m_pGeoTextiles->empty());
    EXPECT_TRUE(M.m_pStripLoads->empty());
    EXPECT_TRUE(M.m_pPointLoads->empty());
    EXPECT_TRUE(M.m_pWaterLines->empty());
    EXPECT_EQ(M.m_nSlices, 30);
    EXPECT_EQ(M.m_nMethod, 1);
    EXPECT_EQ(M.m_nFacing, 1);
    EXPECT_EQ(M.m_dLowestY, -3.0);
    // 3.0 is the last number of the text; finding it here shows that no zero count consumed a
    // number too many or too few.
    EXPECT_EQ(i.m_dArcR, 3.0);
}

TEST(SolverReader, EmptyOutlineReadsNoFirstPoint)
{
    // With n = 0 no first point is read, so nothing shifts.
    const std::string text = "0\n0\n0 0 0 0 0\n0 0\n0\n12 2 0 0.0 0 0.0 0\n2\n4.0 5.0 6.0\n";
    // Nine zeros stand between the outline count and the 12. If two of them were taken as a first
    // point, the 12 would be read as a list count and not as the number of slices.
    Interface i;
    i.Read(text);
    EXPECT_TRUE(i.Model().m_pOutline->empty());
    EXPECT_EQ(i.Model().m_nSlices, 12);
    EXPECT_EQ(i.Model().m_nMethod, 2);
    EXPECT_EQ(i.m_dArcX1, 4.0);
}

TEST(SolverReader, SectionSixKinds)
{
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    // The blocks below share this head and differ only in section 6. Each uses a fresh Interface,
    // because the point and joint arrays are appended to by a further read.
    const std::string head = m.Sections1to5();
    {  // kind 0, simplex
        Interface i;
        i.Read(head + CircleSearchSimplex(3.5, 250));
        EXPECT_EQ(i.m_nOptimizer, 0);
        EXPECT_EQ(i.m_dSimplexStep, 3.5);
        EXPECT_EQ(i.m_nSimplexIterations, 250);
    }
    {  // kind 0, genetic algorithm
        Interface i;
        i.Read(head + CircleSearchGA(96, 0.6, 0.01, 120, 40));
        EXPECT_EQ(i.m_nOptimizer, 1);
        // The two 3s are not arguments of the call above; they agree with the three numbers that
        // fix a circle: x1, x2 and the radius.
        EXPECT_EQ(i.m_nGAVariables, 3);
        EXPECT_EQ(i.m_nGAReserved, 3);
        EXPECT_EQ(i.m_nGAChromosomeLength, 96);
        EXPECT_EQ(i.m_dGACrossover, 0.6);
        EXPECT_EQ(i.m_dGAMutation, 0.01);
        EXPECT_EQ(i.m_nGAMaxGenerations, 120);
        EXPECT_EQ(i.m_nGAPopulation, 40);
    }
    {  // kind 1: 4 segments give 5 vertices
        Interface i;
        i.Read(head + PolylineSearchSimplex(4, 1.0, 100));
        EXPECT_EQ(i.Model().m_nPLineVertices, 5);
        EXPECT_EQ(i.m_nOptimizer, 0);
    }
    {  // kind 1 with an unknown optimiser reads nothing more
        Interface i;
        i.Read(head + "1 3\n7\n1.0 100\n");
        EXPECT_EQ(i.Model().m_nPLineVertices, 4);
        // The unknown code 7 is still stored, while the step stays at its initial 0.0 and the 1.0
        // in the text is not taken.
        EXPECT_EQ(i.m_nOptimizer, 7);
        EXPECT_EQ(i.m_dSimplexStep, 0.0);
    }
    {  // kind 3
        Interface i;
        i.Read(head + GivenPolyline({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}}));
        ASSERT_EQ(i.m_PLinePoints.size(), 3u);
        EXPECT_EQ(i.m_PLinePoints[2].y, 6.0);
    }
    {  // kind 4: n points, n − 1 cohesions, n − 1 friction angles
        Interface i;
        // The cohesions come as one run and the friction angles as another. Read as pairs, 7 8 9
        // 10 would give m_JointC[1] = 9 and m_JointPhi[0] = 8, which is why these two elements are
        // the ones checked.
        i.Read(head + GivenPlane({{1.0, 2.0}, {3.0, 4.0}, {5.0, 6.0}}, {7.0, 8.0}, {9.0, 10.0}));
        ASSERT_EQ(i.m_PLinePoints.size(), 3u);
        ASSERT_EQ(i.m_JointC.size(), 2u);
        ASSERT_EQ(i.m_JointPhi.size(), 2u);
        EXPECT_EQ(i.m_JointC[1], 8.0);
        EXPECT_EQ(i.m_JointPhi[0], 9.0);
    }
    {  // kind 4 with one point reads no values
        Interface i;
        // With n = 1 there are n − 1 = 0 planes, hence no cohesion and no friction angle to read.
        i.Read(head + "4\n1\n1.0 2.0\n");
        EXPECT_EQ(i.m_PLinePoints.size(), 1u);
        EXPECT_TRUE(i.m_JointC.empty());
        EXPECT_TRUE(i.m_JointPhi.empty());
    }
    {  // another kind reads nothing
        Interface i;
        i.Read(head + "9\n1.0 2.0 3.0\n");
        EXPECT_EQ(i.m_dArcX1, 0.0);
        EXPECT_TRUE(i.m_PLinePoints.empty());
        // −1 is the value from before any read: an optimiser is recorded only for the search kinds
        // 0 and 1.
        EXPECT_EQ(i.m_nOptimizer, -1);
    }
}

TEST(SolverReader, SectionSevenKinds)
{
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    // Kinds 12, 13 and 14 take the same surfaces as kinds 2, 3 and 4 of section 6, with the
    // specified factor of safety read before the surface.
    const std::string head = m.Sections1to5();
    {
        Interface i;
        i.ReadPushForce(head + ThrustCircle(1.25, 15.0, 40.0, 25.0));
        EXPECT_EQ(i.m_nPushForceKind, 12);
        // m_pModel points to the base class. The cast succeeds only if ReadPushForce created the
        // derived model that holds the specified factor; it is asserted before pm is used.
        auto* pm = dynamic_cast<CQVPushForceModel*>(i.m_pModel);
        ASSERT_NE(pm, nullptr);
        EXPECT_EQ(pm->m_dSpecifiedFs, 1.25);
        EXPECT_EQ(i.m_dArcX2, 40.0);
    }
    {
        Interface i;
        i.ReadPushForce(head + ThrustPolyline(1.1, {{1.0, 2.0}, {3.0, 4.0}}));
        EXPECT_EQ(i.m_nPushForceKind, 13);
        EXPECT_EQ(i.m_PLinePoints.size(), 2u);
    }
    {
        Interface i;
        i.ReadPushForce(head + ThrustPlane(1.1, {{1.0, 2.0}, {3.0, 4.0}}, {5.0}, {6.0}));
        EXPECT_EQ(i.m_nPushForceKind, 14);
        ASSERT_EQ(i.m_JointC.size(), 1u);
        EXPECT_EQ(i.m_JointC[0], 5.0);
        EXPECT_EQ(i.m_JointPhi[0], 6.0);
    }
    {  // another kind reads its factor and nothing more
        Interface i;
        i.ReadPushForce(head + "15 1.5\n1.0 2.0 3.0\n");
        EXPECT_EQ(i.m_nPushForceKind, 15);
        EXPECT_EQ(i.m_dArcX1, 0.0);
    }
}

TEST(SolverReader, ASecondReadReplacesTheModelAndAppendsTheArrays)
{
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Interface i;
    i.Read(m.Sections1to5() + GivenPolyline({{1.0, 2.0}, {3.0, 4.0}}));
    CQVStabilityModel* first = i.m_pModel;
    // The same interface is used again on purpose: the model starts afresh, but the 2 points of
    // the first read stay and the new one becomes the third, at index 2.
    i.Read(m.Sections1to5() + GivenPolyline({{5.0, 6.0}}));
    EXPECT_NE(i.m_pModel, nullptr);
    EXPECT_EQ(i.Model().m_pOutline->size(), 3u);  // not 6: a fresh model
    (void)first;
    ASSERT_EQ(i.m_PLinePoints.size(), 3u);         // appended, not cleared
    EXPECT_EQ(i.m_PLinePoints[2].x, 5.0);
}

TEST(SolverReader, TruncatedAndMalformedFilesLeaveTheRestUnread)
{
    const Model m = Full();
    const std::string full = m.Sections1to5() + GivenCircle(15.0, 40.0, 25.0);
    // Every prefix of the file reads without harm; a cut inside a list item
    // drops that item.
    for (size_t n = 0; n <= full.size(); n += 7) {
        // n = 0 is an empty text, and even then a model has to exist afterwards. Steps of 7
        // characters place the cuts at varying spots, inside numbers as well as between them.
        Interface i;
        i.Read(full.substr(0, n));
        ASSERT_NE(i.m_pModel, nullptr);
        EXPECT_LE(i.Model().m_pOutline->size(), 3u);
        EXPECT_LE(i.Model().m_pSoilNails->size(), 1u);
    }
    {  // a huge count in a short file reads what is there and stops
        Interface i;
        // After the first point (0, 0), the numbers 10 0 20 10 30 complete one segment: its end
        // point and γ, c, φ. The next item finds the end of the file, which has to end the loop
        // long before the claimed two billion.
        i.Read("2000000000\n0 0 10 0 20 10 30\n");
        EXPECT_EQ(i.Model().m_pOutline->size(), 1u);
    }
    {  // garbage where a number belongs: that value and all after it unread
        Interface i;
        // "fifty" stops section 5 at its first value. A reader that skipped the word and went on
        // would store 0 as the method, so the −1 checked below proves that nothing after it was
        // read.
        i.Read("2\n0 0 10 0 20 10 30\n0\n0 0 0 0 0\n0 0\n0\nfifty 0 0 0 0 0 0\n2\n1 2 3\n");
        EXPECT_EQ(i.Model().m_pOutline->size(), 1u);
        EXPECT_EQ(i.Model().m_nSlices, 0);   // initialised, not garbage
        EXPECT_EQ(i.Model().m_nMethod, -1);
        EXPECT_EQ(i.m_dArcX1, 0.0);
    }
}

// --- locale --------------------------------------------------------------

namespace {
// Replaces only the decimal point of the C++ streams; the C library's number functions follow
// setlocale instead, so the test has to switch both.
struct CommaNumpunct : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// Tries to make the C library's numeric locale use a decimal comma: an
// installed locale, else one built with localedef into a temporary folder.
bool SetCommaLocale()
{
    // setlocale returns null for a locale that is not installed. On success the comma locale stays
    // active for the whole process, so the caller has to set LC_NUMERIC back.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',')
            return true;
    namespace fs = std::filesystem;
    // Building a locale needs both its source file and the localedef tool. Without them the
    // function gives up, and the test goes on with the C++ locale alone.
    if (!fs::exists("/usr/share/i18n/locales/de_DE") || std::system("command -v localedef >/dev/null 2>&1") != 0)
        return false;
    // The process id in the folder name keeps test programs that run at the same time out of each
    // other's way.
    const fs::path dir = fs::temp_directory_path() / ("qv_locale_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // localedef can return a non-zero status for mere warnings and still write the locale, so this
    // counts as failed only if the output is absent too.
    if (std::system(cmd.c_str()) != 0 && !fs::exists(dir / "de_DE.UTF-8"))
        return false;
    ::setenv("LOCPATH", dir.c_str(), 1);
    // LOCPATH has to be set before this call, because glibc looks there for the locale just built.
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',';
}
}  // namespace

TEST(SolverReader, DecimalCommaLocaleChangesNoResult)
{
    const Model m = Full();
    const std::string text = m.Sections1to5() + GivenCircle(15.0, 47.3607, 25.0);
    Interface ref;
    ref.Read(text);
    // The reference is computed before any locale is changed.
    const double expected = ref.ArcFactor();
    // Asserting a real factor matters: if both reads failed, 10000.0 would equal 10000.0 and the
    // comparison below would prove nothing. It also stands before the locale switch, so leaving
    // early here restores nothing because nothing has changed.
    ASSERT_LT(expected, 10000.0);

    const bool cLocale = SetCommaLocale();
    // The C++ side too: a global locale whose numbers use a comma.
    const std::locale old = std::locale::global(std::locale(std::locale(), new CommaNumpunct));
    if (cLocale) {
        // Shows that the switch took effect; with a decimal point still active, the checks below
        // would pass without testing the comma.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        EXPECT_STREQ(buf, "1,5") << "the comma locale is active for the C library";
    }
    Interface i;
    i.Read(text);
    // A parser that followed the locale would stop at the point of "0.1", store 0 and leave ".1"
    // to shift the numbers behind it.
    EXPECT_EQ(i.Model().m_dSeismicK, 0.1);
    EXPECT_EQ(i.Model().m_dLowestY, -12.5);
    // Exact equality is intended: equal input numbers go through the same calculation, so not even
    // the last bit may differ.
    EXPECT_EQ(i.ArcFactor(), expected);
    std::locale::global(old);
    // Both locales are global to the process and would otherwise leak into later tests. The checks
    // after the switch are EXPECTs, which do not leave the function, so a failed one still reaches
    // this point.
    std::setlocale(LC_NUMERIC, "C");
    if (!cLocale)
        GTEST_LOG_(INFO) << "no decimal-comma C locale available: checked the C++ locale only";
}
