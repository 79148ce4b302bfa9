// What a run refuses before calling the solver, which answers count as
// computed, and the texts of the results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "QVLine.h"
#include "SkarvelGraphicData.h"
#include "SkarvelRunRules.h"

// The odd values matter as much as the limit. 10000.0 itself is refused while 9999.999 passes, so
// the comparison is strict, and zero is a valid factor. A bare "below 10000" test would let minus
// infinity through, and a bare "refuse from 10000 up" test would let NaN through, because
// comparisons with NaN are false.
TEST(RunRules, OnlyFiniteFactorsBelowTheSolversMarkAreComputed)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        BOOL computed;
    } cases[] = {{1.234, TRUE}, {0.0, TRUE},   {9999.999, TRUE}, {10000.0, FALSE},
                 {1e6, FALSE},  {inf, FALSE},  {-inf, FALSE},    {std::nan(""), FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(SkarvelIsComputed(c.value), c.computed) << c.value;
}

// One row per surface kind, one column per method -1 ... 7.
TEST(RunRules, MethodsEachSurfaceTakes)
{
    const struct
    {
        int kind;
        // A '1' means the method is taken. The character index is the method plus one, so row 5,
        // "000110010", has ones at indexes 3, 4 and 7 and takes methods 2, 3 and 6.
        const char* fits; // methods -1 .. 7
    } rows[] = {
        {0, "011110000"}, {1, "010110000"}, {2, "011110000"}, {3, "010110000"},
        {4, "000000000"}, {5, "000110010"}, {6, "000000000"},
    };
    // Methods -1 and 7 lie just outside what the rows accept, so both ends of the range are
    // checked as refusals too.
    for (const auto& r : rows)
        for (int m = -1; m <= 7; ++m)
            EXPECT_EQ(SkarvelMethodFitsSurface(r.kind, m), r.fits[m + 1] == '1') << "kind " << r.kind << " method " << m;
}

// Each refused row breaks just one setting that counts for its kind. The table therefore fixes the
// limits but not which refusal wins when two settings are bad at once.
TEST(RunRules, SettingsTheRunRefuses)
{
    const struct
    {
        const char* what;
        int kind, method, slices, segments, search;
        // Zero means the run may go on; otherwise this is the string ID of the refusal.
        UINT refusal;
    } cases[] = {
        {"defaults", 0, 0, 100, 5, 0, 0},
        {"plane sliding left on a polyline search", 1, 6, 100, 5, 0, IDS_SKARVEL_RUN_METHOD_UNFIT},
        {"Swedish on a given polyline", 3, 1, 100, 5, 0, IDS_SKARVEL_RUN_METHOD_UNFIT},
        {"Bishop on a structural plane", 5, 0, 100, 5, 0, IDS_SKARVEL_RUN_METHOD_UNFIT},
        {"no slices", 2, 0, 0, 5, 0, IDS_SKARVEL_RUN_SLICES_RANGE},
        {"too many slices", 0, 0, 10001, 5, 0, IDS_SKARVEL_RUN_SLICES_RANGE},
        {"most slices", 0, 0, 10000, 5, 0, 0},
        {"negative segments", 1, 0, 100, -3, 0, IDS_SKARVEL_RUN_SEGMENTS_RANGE},
        {"too many segments", 1, 2, 100, 51, 1, IDS_SKARVEL_RUN_SEGMENTS_RANGE},
        {"segments matter to polyline searches only", 0, 0, 100, 0, 0, 0},
        {"unknown optimiser", 0, 0, 100, 5, 2, IDS_SKARVEL_RUN_SEARCH_METHOD},
        {"unknown optimiser of a polyline search", 1, 3, 100, 5, -1, IDS_SKARVEL_RUN_SEARCH_METHOD},
        {"a verification uses no optimiser", 2, 1, 100, 5, 7, 0},
        {"no given surface: no solver call", 4, 9, -1, -1, 9, 0},
        {"reserved kind: no solver call", 6, 9, -1, -1, 9, 0},
    };
    for (const auto& c : cases)
    {
        // A new object for each row keeps one row's settings from leaking into the next.
        CSkarvelGraphicData gd;
        gd.m_nSlipSurfaceKind = c.kind;
        gd.m_nMethod = c.method;
        gd.m_nSlices = c.slices;
        gd.m_nPLineSegments = c.segments;
        gd.m_nSearchMethod = c.search;
        EXPECT_EQ(SkarvelCheckRunSettings(gd), c.refusal) << c.what;
    }
}

TEST(RunRules, MethodLines)
{
    EXPECT_STREQ(SkarvelArcSearchMethodLine(0), "圆弧滑动面—简化毕肖普法\n");
    EXPECT_STREQ(SkarvelArcSearchMethodLine(3), "圆弧滑动面—简化Janbu法\n");
    // An arc method without a line gives a null pointer, whereas the polyline search below gives
    // an empty string for method 1. Code that appends the line must allow for both.
    EXPECT_EQ(SkarvelArcSearchMethodLine(4), nullptr);
    EXPECT_STREQ(SkarvelPLineSearchMethodLine(0), "折线滑动面—简化毕肖普法\n");
    EXPECT_STREQ(SkarvelPLineSearchMethodLine(2), "折线滑动面—不平衡推力传递法\n");
    EXPECT_STREQ(SkarvelPLineSearchMethodLine(3), "折线滑动面—简化简布法\n");
    EXPECT_STREQ(SkarvelPLineSearchMethodLine(1), "");
    // No line for a given arc with method 3, nor a given polyline or plane
    // with methods 0 and 1.
    const struct
    {
        int kind, method;
        const char* line;
    } given[] = {
        {2, 0, "自定义圆弧滑动面—简化毕肖普法\n"}, {2, 2, "自定义圆弧滑动面—不平衡推力传递法\n"}, {2, 3, nullptr},
        {3, 0, nullptr}, {3, 1, nullptr}, {3, 3, "自定义折线滑动面—简化简布法\n"},
        {5, 1, nullptr}, {5, 2, "结构面—不平衡推力传递法\n"}, {5, 6, nullptr}, {0, 0, nullptr},
    };
    for (const auto& g : given)
    {
        const char* line = SkarvelGivenSurfaceMethodLine(g.kind, g.method);
        // A null row demands a null pointer: an empty string would fail here.
        if (g.line)
            EXPECT_STREQ(line, g.line) << g.kind << " " << g.method;
        else
            EXPECT_EQ(line, nullptr) << g.kind << " " << g.method;
    }
}

TEST(RunRules, ResultTexts)
{
    // The whole window text of a circle search matches the main road's pattern.
    const CString text = SkarvelArcSearchText(1.2345678, SkarvelArcSearchMethodLine(0), QVPoint2<double>(-1.5, 20.25), 12);
    // Six decimals, rounded: 1.2345678 becomes 1.234568. The text ends in a newline so that the
    // elapsed time appended next starts its own line.
    EXPECT_EQ(text, "安全系数Fs:1.234568\n圆弧滑动面—简化毕肖普法\n圆心坐标:(-1.500000,20.250000)\n半径:12.000000\n");
    const std::string window = std::string(text.GetString()) + SkarvelElapsedText(0.1256).GetString();
    // regex_match must consume the whole string, so stray text before the factor or after the
    // seconds fails. The elapsed 0.1256 is shown as 0.126.
    EXPECT_TRUE(std::regex_match(window, std::regex("安全系数Fs:\\d+\\.\\d{6}\n圆弧滑动面—简化毕肖普法\n"
                                                    "圆心坐标:\\(-?\\d+\\.\\d{6},-?\\d+\\.\\d{6}\\)\n"
                                                    "半径:\\d+\\.\\d{6}\n用时：\\d+\\.\\d{3}秒")))
        << window;

    // No valid surface: the refusal and no centre.
    EXPECT_EQ(SkarvelArcSearchText(10000.0, "x\n", QVPoint2<double>(1, 2), 3), "未找到有效滑动面，请检查模型!\n");
    // NaN takes the same refusal as the 10000.0 mark, and the method line is dropped with the
    // number.
    EXPECT_EQ(SkarvelPLineSearchText(std::nan(""), "x\n"), "未找到有效滑动面，请检查模型!\n");
    EXPECT_EQ(SkarvelPLineSearchText(1.5, SkarvelPLineSearchMethodLine(2)), "安全系数1.500000\n折线滑动面—不平衡推力传递法\n\n");

    const struct
    {
        int kind;
        double fs;
        const char* method;
        BOOL hint;
        // The layouts differ by kind and are compared exactly. Kind 2 puts a colon before the
        // factor, 3 and 5 do not; 2 and 3 add a blank line after the method, 5 does not. An
        // invalid factor drops the method line but keeps the hint.
        const char* text;
    } given[] = {
        {2, 1.25, "自定义圆弧滑动面—简化毕肖普法\n", FALSE, "安全系数:1.250000\n自定义圆弧滑动面—简化毕肖普法\n\n"},
        {2, 1.25, "", FALSE, "安全系数:1.250000\n\n"},
        {3, 0.75, "自定义折线滑动面—简化简布法\n", FALSE, "安全系数0.750000\n自定义折线滑动面—简化简布法\n\n"},
        {5, 2.0, "结构面—简化简布法\n", FALSE, "安全系数2.000000\n结构面—简化简布法\n"},
        {5, 2.0, "", TRUE, "安全系数2.000000\n\n\n提示:结构面的粘聚力和内摩擦角均为0,请检查!\n\n"},
        {5, 10000.0, "", TRUE, "该滑动面无效，请检查模型!\n\n\n提示:结构面的粘聚力和内摩擦角均为0,请检查!\n\n"},
        {2, 10000.0, "x\n", FALSE, "该滑动面无效，请检查模型!\n"},
    };
    for (const auto& g : given)
        EXPECT_EQ(SkarvelGivenSurfaceText(g.kind, g.fs, g.method, g.hint), g.text) << g.kind << " " << g.fs;

    EXPECT_EQ(SkarvelThrustText(123.45678), "剩余下滑力:123.457kN");
    // The value 10000.0 marks failure for the thrust as well, so it is never printed as a force.
    EXPECT_EQ(SkarvelThrustText(10000.0), "该滑动面无效，无法计算剩余下滑力!");
    EXPECT_EQ(SkarvelElapsedText(2.0), "用时：2.000秒");
}

namespace
{
// The main road's ground: (0,20)-(15,20)-(25,10)-(40,10), 15 + 10*sqrt(2) + 15 long.
struct Ground
{
    // The list stores the addresses of this object's own lines, added from left to right.
    // Positions are measured along them in that order, so position 20 lies 5 into the slope.
    Ground()
    {
        const double pts[4][2] = {{0, 20}, {15, 20}, {25, 10}, {40, 10}};
        for (int i = 0; i < 3; ++i)
        {
            lines[i].FromPoint(pts[i][0], pts[i][1]);
            lines[i].ToPoint(pts[i + 1][0], pts[i + 1][1]);
            list.AddTail(&lines[i]);
        }
    }
    CQVLine lines[3];
    // Declared after the lines, so it is destroyed before the objects it points to.
    CQVDrwList list;
};
} // namespace

// A = (5, 20) at position 5, B = (30, 10) at 15 + 10*sqrt(2) + 5, radius 30.
// By hand: the chord's midpoint (17.5, 15), its length sqrt(725) = 26.925824,
// the centre sqrt(900 - 725/4) = 26.809513 along the upward normal
// (10, 25)/26.925824 = (0.3713907, 0.9284767): (27.456804, 39.892006).
// Angles atan2 taken into [0, 2pi).
TEST(RunRules, ArcFromOutlinePositions)
{
    Ground g;
    // The vector holds the two outline positions, then the radius.
    const double x[3] = {5.0, 15.0 + 10.0 * std::sqrt(2.0) + 5.0, 30.0};
    SkarvelArcGeometry arc;
    ASSERT_TRUE(SkarvelArcOfPositions(g.list, x, &arc));
    EXPECT_NEAR(arc.centre.x, 27.456804, 1e-5);
    EXPECT_NEAR(arc.centre.y, 39.892006, 1e-5);
    // Exact, because the radius is passed through and not computed.
    EXPECT_EQ(arc.radius, 30.0);
    const double twoPi = 2.0 * 3.14159265358979323846;
    // Both ends lie below the centre, so atan2 is negative and one full turn is added: about
    // -2.417 becomes 3.866 here, and -1.486 becomes 4.797 for the end.
    EXPECT_NEAR(arc.startAngle, std::atan2(20 - 39.892006, 5 - 27.456804) + twoPi, 1e-5);
    EXPECT_NEAR(arc.endAngle, std::atan2(10 - 39.892006, 30 - 27.456804) + twoPi, 1e-5);

    CQVDrwList empty;
    EXPECT_FALSE(SkarvelArcOfPositions(empty, x, &arc));
}

// Two segments: the first vertex at position 2, one inner vertex (20, 5),
// the last at position 40 (15 + 14.14214 + 10.85786: (35.85786, 10)).
TEST(RunRules, PolylineFromTheSolversVector)
{
    Ground g;
    // The layout is first position, then x and y of each inner vertex, then last position: two
    // values per segment, giving one more vertex than segments.
    const double x[4] = {2.0, 20.0, 5.0, 40.0};
    CQVPointArray v;
    ASSERT_TRUE(SkarvelPLineOfPositions(g.list, x, 2, v));
    ASSERT_EQ(v.GetSize(), 3);
    EXPECT_NEAR(v[0].x, 2.0, 1e-12);
    EXPECT_NEAR(v[0].y, 20.0, 1e-12);
    EXPECT_EQ(v[1].x, 20.0);
    EXPECT_EQ(v[1].y, 5.0);
    EXPECT_NEAR(v[2].x, 40.0 - 15.0 - 10.0 * std::sqrt(2.0) + 25.0, 1e-9);
    EXPECT_NEAR(v[2].y, 10.0, 1e-12);

    // One segment: no inner vertex, the last position is x[1].
    const double one[2] = {0.0, 45.0};
    ASSERT_TRUE(SkarvelPLineOfPositions(g.list, one, 1, v));
    // The array still held three points from the call above; a size of 2 shows that it is
    // refilled, not appended to.
    ASSERT_EQ(v.GetSize(), 2);
    // The ground is about 44.142 long, so position 45 is clamped to its end.
    EXPECT_NEAR(v[1].x, 40.0, 1e-9); // beyond the end: the last point

    CQVDrwList empty;
    EXPECT_FALSE(SkarvelPLineOfPositions(empty, x, 2, v));
    // A failed call also clears the two points left from before.
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_FALSE(SkarvelPLineOfPositions(g.list, x, 0, v));
}
