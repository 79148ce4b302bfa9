// The chart frame's data: the parts' defaults, links, copies and stored
// forms, the axis, and the frame's setters and defaults from the record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QVAxis.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
// The case tables below build these points from plain brace lists such as {40, 0}, x first.
typedef QVPoint2<double> P;

// Compares addresses, not values: each part has to point at the axis line and ticks of the very
// axis passed in. A copy whose pointers still led to its source would hold equal values and pass
// other checks, but fail here. Call it after anything that builds, copies or reads an axis.
void ExpectLinkedTo(CQVAxis& a)
{
    EXPECT_EQ(a.m_Title.GetAxisLine(), &a.m_AxisLine);
    EXPECT_EQ(a.m_MajorLabel.GetAxisLine(), &a.m_AxisLine);
    EXPECT_EQ(a.m_MinorLabel.GetAxisLine(), &a.m_AxisLine);
    EXPECT_EQ(a.m_MajorTick.GetAxisLine(), &a.m_AxisLine);
    EXPECT_EQ(a.m_MinorTick.GetAxisLine(), &a.m_AxisLine);
    EXPECT_EQ(a.m_AxisStrokes.m_pAxisLine, &a.m_AxisLine);
    // A minor tick, and the strokes along the axis, need a tick as well as the axis line, so these
    // links can go wrong on their own.
    EXPECT_EQ(a.m_MinorTick.GetMajorTick(), &a.m_MajorTick);
    EXPECT_EQ(a.m_AxisStrokes.m_pMajorTick, &a.m_MajorTick);
    EXPECT_EQ(a.m_AxisStrokes.m_pMinorTick, &a.m_MinorTick);
    EXPECT_EQ(a.m_MajorLabel.GetTick(), &a.m_MajorTick);
    EXPECT_EQ(a.m_MinorLabel.GetTick(), &a.m_MinorTick);
}
} // namespace

// No setter runs first, so these are the values the constructors leave. The stored-form test
// further down relies on the same numbers for fields it does not set, such as tick length 4.0,
// title offset 20.0 and title height 6.0; a changed default has to be changed in both places.
TEST(ChartData, PartDefaultsAndLinks)
{
    CQVAxis a;
    EXPECT_EQ(a.m_MajorTick.GetLength(), 4.0);
    EXPECT_TRUE(a.m_MajorTick.IsShown());
    EXPECT_EQ(a.m_MinorTick.GetLength(), 2.0);
    EXPECT_FALSE(a.m_MinorTick.IsShown());
    EXPECT_EQ(a.m_MajorTick.GetInterval(), 10.0);
    EXPECT_EQ(a.m_MajorTick.GetSide(), 1);
    EXPECT_EQ(a.m_MajorLabel.GetOffset(), 10.0);
    EXPECT_TRUE(a.m_MajorLabel.IsShown());
    EXPECT_FALSE(a.m_MinorLabel.IsShown());
    EXPECT_EQ(a.m_MajorLabel.GetPrecision(), 0);
    EXPECT_EQ(a.m_MajorLabel.m_TextStyle.m_dHeight, 6.0);
    EXPECT_EQ(a.m_Title.GetOffset(), 20.0);
    EXPECT_EQ(a.m_Title.GetSide(), 1);
    EXPECT_TRUE(a.m_Title.IsShown());
    EXPECT_EQ(a.m_AxisStrokes.m_iMode, 0);
    EXPECT_EQ(a.m_AxisStrokes.m_dSpacing, 10.0);
    EXPECT_EQ(a.m_AxisLine.m_Style.m_crColor, 0x288228u);
    EXPECT_EQ(a.GetClassID(), 1001);
    CString name;
    a.GetClassNameA(name);
    EXPECT_EQ(name, "坐标轴");
    ExpectLinkedTo(a);
}

// A copy shares no member with its source and is linked to its own parts.
TEST(ChartData, AxisCopiesAreIndependent)
{
    CQVAxis a;
    a.SetStartPt(P(0, 0));
    a.SetEndPt(P(40, 0));
    a.SetEndValue(40);
    a.SetMajorTickInterval(10);
    a.SetTitle("计算范围");
    // Gives the tick's stroke list one entry, so the copy has a stroke to duplicate and GetHead
    // below is not called on an empty list.
    a.m_MajorTick.m_Strokes.AddLine(P(10, 0), P(10, 1));
    a.Highlight(TRUE, FALSE);

    // The caller owns what Copy returns, through the base class pointer; the cast below shows that
    // the object is a whole axis, and the ASSERT stops the test before a null pointer is used.
    std::unique_ptr<CQVDrwGeneral> c(a.Copy());
    CQVAxis* copy = dynamic_cast<CQVAxis*>(c.get());
    ASSERT_NE(copy, nullptr);
    ExpectLinkedTo(*copy);
    EXPECT_EQ(copy->GetEndPt().x, 40.0);
    EXPECT_EQ(copy->GetTitle(), "计算范围");
    EXPECT_EQ(copy->m_MajorTick.m_Strokes.GetStrokeList().GetCount(), 1);
    // The equal count shows that the stroke came across; the different heads show that it is a new
    // stroke and not the source's own.
    EXPECT_NE(copy->m_MajorTick.m_Strokes.GetStrokeList().GetHead(), a.m_MajorTick.m_Strokes.GetStrokeList().GetHead());
    EXPECT_FALSE(copy->m_MajorTick.m_bHighlighted); // highlight flags are not copied
    // A write to the copy after copying: the source has to stay at the 10 it was given above.
    copy->SetMajorTickInterval(5);
    EXPECT_EQ(a.m_MajorTick.GetInterval(), 10.0);
    // ASSERT and not EXPECT, because the next line writes through the copy's pointer and would
    // change the source if the two titles shared one text.
    ASSERT_NE(copy->m_Title.m_pText, a.m_Title.m_pText); // each title owns its text
    copy->m_Title.m_pText->SetText("x");
    EXPECT_EQ(a.m_Title.m_pText->GetText(), "");

    // Clones keep every stored field and the links of their source.
    std::unique_ptr<CTick> minor(a.m_MinorTick.Clone());
    // Unlike Copy of a whole axis, Clone of a single part does not relink: the new tick still
    // points into axis a, so a clone's links are good only as long as the source axis lives.
    EXPECT_EQ(static_cast<CMinorTick*>(minor.get())->GetMajorTick(), &a.m_MajorTick);
    EXPECT_EQ(minor->GetLength(), 2.0);
    std::unique_ptr<CTickLabel> label(a.m_MajorLabel.Clone());
    EXPECT_EQ(label->GetTick(), &a.m_MajorTick);
    // Clone is called for a part but returned as the base label type; the cast shows that the
    // derived type survives.
    EXPECT_NE(dynamic_cast<CMajorTickLabel*>(label.get()), nullptr);
}

TEST(ChartData, AxisLineGeometryAndTooltip)
{
    const double pi = 3.14159265358979323846;
    struct Case
    {
        P s, e;
        // The angle is in radians from start to end, and the downward case expects 1.5 * pi, not
        // the -pi / 2 that atan2 gives for dx = 0, dy = -30. A change to the angle code has to
        // keep this positive form.
        double angle, length;
    } cases[] = {{{0, 0}, {40, 0}, 0, 40}, {{0, 0}, {0, 30}, pi / 2, 30}, {{0, 30}, {0, 0}, 1.5 * pi, 30},
                 {{40, 0}, {0, 0}, pi, 40}};
    for (const Case& c : cases)
    {
        CAxisLine l;
        l.SetStartPt(c.s);
        l.SetEndPt(c.e);
        EXPECT_NEAR(l.GetAngle(), c.angle, 1e-12);
        EXPECT_DOUBLE_EQ(l.GetLength(), c.length);
    }
    CQVAxis a;
    a.SetStartPt(P(0, 0));
    a.SetEndPt(P(40, 0));
    // The value range is made twice the model length on purpose: with a scale of 1, a
    // ValueToLength that returned its argument unchanged would pass.
    a.SetStartValue(0);
    a.SetEndValue(80);
    // 10 axis units of an 80-unit scale along 40 model units: 5.
    EXPECT_DOUBLE_EQ(a.m_MajorTick.ValueToLength(10), 5.0);
    CString tip;
    EXPECT_TRUE(a.GetTipText(tagQVDRAWSETTING(), &tip));
    // The tooltip shows model coordinates with four decimals; the value range 0 to 80 does not
    // appear in it.
    EXPECT_EQ(tip, "StartPt(0.0000, 0.0000), EndPt(40.0000, 0.0000)");
}

// The parts' member forms, each written by hand from its field list.
TEST(ChartData, PartStoredForms)
{
    CAxisLine line;
    // The four coordinates all differ, so two fields stored in the wrong order change the bytes.
    line.SetStartPt(P(1, 2));
    line.SetEndPt(P(3, 4));
    line.SetColor(0x00112233);
    line.SetStartValue(-5);
    line.SetEndValue(5);
    // Each call in the chain appends one field, so the order and the types of the calls are the
    // file layout. Adding, dropping or moving a field in Serialize breaks this comparison, as it
    // would break reading of files already stored.
    const ByteVec lineBytes = Bytes()
                                  .dbl(1).dbl(2).dbl(3).dbl(4) // start x, y, end x, y
                                  .d(0x00112233)               // colour
                                  .f(1.0f)                     // width
                                  .l(1)                        // stipple factor
                                  .w(0xFFFF)                   // stipple pattern
                                  .dbl(-5).dbl(5)              // start value, end value
                                  .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { line.Serialize(ar); }), lineBytes);

    CMajorTick tick;
    // Interval and side are moved off their defaults of 10 and 1, so the read-back at the end of
    // the test cannot pass on values the constructor left.
    tick.SetInterval(2.5);
    tick.SetSide(0);
    // The record holds no link to the axis line. A tick read from a file therefore gets its links
    // from the axis that owns it, not from the archive.
    const ByteVec tickBytes = Bytes()
                                  .w(0)        // the stroke list: count 0
                                  .l(1)        // shown
                                  .l(0)        // side
                                  .dbl(2.5)    // interval
                                  .dbl(4.0)    // length
                                  .d(0x288228) // colour
                                  .f(1.0f)     // width
                                  .l(1)        // stipple factor
                                  .w(0xFFFF)   // stipple pattern
                                  .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { tick.Serialize(ar); }), tickBytes);

    CMinorTickLabel label;
    label.SetPrecision(2);
    label.SetHeight(0.6);
    label.m_TextStyle.m_dRotation = 90;
    const ByteVec labelBytes = Bytes()
                                   .l(0)        // shown (minor labels start hidden)
                                   .l(1)        // side
                                   .dbl(10.0)   // offset
                                   .l(2)        // precision
                                   .l(0)        // italic
                                   .d(0x288228) // colour
                                   .dbl(0.6)    // height
                                   .dbl(90)     // rotation
                                   .l(0)        // spare
                                   .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { label.Serialize(ar); }), labelBytes);

    CAxisStrokes strokes;
    // Nothing is set on this part, so these bytes are the constructor's values, spacing 10.0 and
    // mode 0 among them.
    const ByteVec strokesBytes = Bytes()
                                     .w(0)        // the stroke list: count 0
                                     .d(0x288228) // colour
                                     .f(1.0f)     // width
                                     .l(1)        // stipple factor
                                     .w(0xFFFF)   // stipple pattern
                                     .l(1)        // side
                                     .dbl(0.0)    // offset
                                     .dbl(10.0)   // spacing
                                     .l(0)        // mode
                                     .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { strokes.Serialize(ar); }), strokesBytes);

    // The title: its text in the platform's own record first, inline.
    CAxisTitle title;
    // The title string and the text object are two separate fields of the record, so both are
    // given a value here.
    title.SetTitle("边坡高度");
    title.SetSide(0);
    title.m_pText->SetText("边坡高度");
    title.m_pText->SetPosition(2.0, -3.0);
    // The expected bytes come from the text object itself: this test fixes where the text record
    // sits inside the title, not how it is laid out. It has to be taken after the text and
    // position are set, or it would not match what the title stores.
    const ByteVec textRecord = StoreBytes([&](CArchive& ar) { title.m_pText->Serialize(ar); });
    const ByteVec titleBytes = Bytes()
                                   .raw(textRecord) // the text object's record, no class tag
                                   .l(0)            // side
                                   .dbl(20.0)       // offset
                                   .l(0)            // reserved
                                   .str("边坡高度") // title
                                   .l(0)            // italic
                                   .d(0x288228)     // colour
                                   .dbl(6.0)        // height
                                   .dbl(0.0)        // rotation
                                   .l(0)            // spare
                                   .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { title.Serialize(ar); }), titleBytes);
    CAxisTitle title2;
    LoadBytes(titleBytes, [&](CArchive& ar) { title2.Serialize(ar); });
    EXPECT_EQ(title2.GetTitle(), "边坡高度");
    EXPECT_EQ(title2.m_pText->GetText(), "边坡高度");
    EXPECT_EQ(title2.m_pText->GetPosition().y, -3.0);
    // The side is stored right after the text record and starts as 1, so reading 0 shows that the
    // text consumed exactly its own bytes and the fields after it are still aligned.
    EXPECT_EQ(title2.GetSide(), 0);

    // Each reads back into a part whose values differ.
    CAxisLine line2;
    // The last coordinate and the colour behind it are checked; a slip in reading the earlier
    // doubles would shift both.
    LoadBytes(lineBytes, [&](CArchive& ar) { line2.Serialize(ar); });
    EXPECT_EQ(line2.GetEndPt().y, 4.0);
    EXPECT_EQ(line2.GetColor(), 0x00112233u);
    CMajorTick tick2;
    LoadBytes(tickBytes, [&](CArchive& ar) { tick2.Serialize(ar); });
    EXPECT_EQ(tick2.GetInterval(), 2.5);
    EXPECT_EQ(tick2.GetSide(), 0);
    CMinorTickLabel label2;
    LoadBytes(labelBytes, [&](CArchive& ar) { label2.Serialize(ar); });
    EXPECT_EQ(label2.GetPrecision(), 2);
    EXPECT_EQ(label2.m_TextStyle.m_dRotation, 90.0);
}

// The default chart frame from the built-in record: corners, sides, titles
// and label switches as the builder fixes them.
TEST(ChartData, FrameFromTheDefaultRecord)
{
    CSkarvelGraph g;
    // Checked before the setting is applied: the frame's constructor already turns these two
    // titles off, though a plain axis starts with its title shown.
    EXPECT_FALSE(g.m_TopAxis.IsTitleShown());
    EXPECT_FALSE(g.m_RightAxis.IsTitleShown());
    g.ApplyGraphSetting(SkarvelDefaultGraphSetting());

    EXPECT_EQ(g.GetName(), "图框");
    EXPECT_EQ(g.GetColor(), 0x008000u);
    EXPECT_EQ(g.GetFrameColor(), 0x008000u);
    EXPECT_EQ(g.GetLowerLeftPt().x, 0.0);
    EXPECT_EQ(g.GetUpperRightPt().x, 40.0);
    EXPECT_EQ(g.GetUpperRightPt().y, 30.0);
    struct AxisCase
    {
        const char* what;
        CQVAxis* axis;
        P start, end;
        double startValue, endValue;
        // Side is relative to the axis direction from start to end. With ticks pointing into the
        // frame, 1 is the left of that direction and 0 the right. The bottom axis runs rightwards
        // with the frame above it, hence 1; the left axis runs upwards with the frame to its
        // right, hence 0. Opposite axes run the same way, so they need opposite sides.
        int tickSide;
        BOOL labels;
    } axes[] = {
        {"bottom", &g.m_BottomAxis, {0, 0}, {40, 0}, 0, 40, 1, TRUE},
        {"left", &g.m_LeftAxis, {0, 0}, {0, 30}, 0, 30, 0, TRUE},
        {"top", &g.m_TopAxis, {0, 30}, {40, 30}, 0, 40, 0, FALSE},
        {"right", &g.m_RightAxis, {40, 0}, {40, 30}, 0, 30, 1, FALSE},
    };
    for (const AxisCase& c : axes)
    {
        CQVAxis& a = *c.axis;
        EXPECT_EQ(a.GetStartPt().x, c.start.x) << c.what;
        EXPECT_EQ(a.GetStartPt().y, c.start.y) << c.what;
        EXPECT_EQ(a.GetEndPt().x, c.end.x) << c.what;
        EXPECT_EQ(a.GetEndPt().y, c.end.y) << c.what;
        // Start and end values equal the model coordinates here, so one axis unit is one model
        // unit in the default frame.
        EXPECT_EQ(a.m_AxisLine.GetStartValue(), c.startValue) << c.what;
        EXPECT_EQ(a.m_AxisLine.GetEndValue(), c.endValue) << c.what;
        // Every tick points into the frame.
        EXPECT_EQ(a.m_MajorTick.GetSide(), c.tickSide) << c.what;
        EXPECT_EQ(a.m_MinorTick.GetSide(), c.tickSide) << c.what;
        EXPECT_TRUE(a.IsMajorTickShown()) << c.what;
        EXPECT_TRUE(a.IsMinorTickShown()) << c.what;
        EXPECT_EQ(a.IsMajorTickLabelShown(), c.labels) << c.what;
        EXPECT_FALSE(a.IsMinorTickLabelShown()) << c.what;
        // The record replaces the parts' own lengths of 4.0 and 2.0.
        EXPECT_EQ(a.GetMajorTickLength(), 0.5) << c.what;
        EXPECT_EQ(a.GetMinorTickLength(), 0.25) << c.what;
        EXPECT_EQ(a.m_AxisLine.GetColor(), 0x008000u) << c.what;
    }
    EXPECT_EQ(g.m_BottomAxis.m_MajorTick.GetInterval(), 10.0);
    EXPECT_EQ(g.m_LeftAxis.m_MinorTick.GetInterval(), 2.0);
    EXPECT_EQ(g.GetXTitle(), "计算范围");
    EXPECT_EQ(g.GetYTitle(), "边坡高度");
    EXPECT_EQ(g.m_BottomAxis.m_Title.GetSide(), 1);
    EXPECT_EQ(g.m_LeftAxis.m_Title.GetSide(), 0);
    EXPECT_EQ(g.m_BottomAxis.m_MajorLabel.GetSide(), 1);
    EXPECT_EQ(g.m_LeftAxis.m_MajorLabel.GetSide(), 0);
    EXPECT_EQ(g.GetTitleHeight(), 0.8);
    EXPECT_EQ(g.GetTickLabelHeight(), 0.6);
    EXPECT_EQ(g.GetTickLabelOffset(), 1.0);
    EXPECT_EQ(g.m_TopAxis.GetTitleHeight(), 6.0); // set on bottom and left only
    // The frame colour reaches the axis lines of all four axes, as checked in the loop, but the
    // top title keeps the colour its constructor gave it.
    EXPECT_EQ(g.m_TopAxis.m_Title.GetColor(), 0x288228u);
}

TEST(ChartData, FrameSetters)
{
    CSkarvelGraph g;
    g.SetLowerLeftPt(P(0, 0));
    g.SetUpperRightPt(P(40, 30));
    // The upper-right corner first: the top and right axes keep starting
    // from the old lower-left corner.
    g.SetUpperRightPt(P(100, 60));
    // The top axis starts at the lower-left x and the right axis at the lower-left y. The call
    // above placed them from the corner known then, (0, 0), and this one does not move their
    // starts, so they stay at x = 0 and y = 0 and do not become 10 and 5. The order of the two
    // setters therefore matters.
    g.SetLowerLeftPt(P(10, 5));
    EXPECT_EQ(g.m_TopAxis.GetStartPt().x, 0.0);
    EXPECT_EQ(g.m_RightAxis.GetStartPt().y, 0.0);
    EXPECT_EQ(g.GetLowerLeftPt().x, 10.0);

    // Hiding the labels and showing them again never turns on the top or
    // right labels.
    g.ShowMajorTickLabels(FALSE);
    EXPECT_FALSE(g.GetShowMajorTickLabels());
    g.ShowMajorTickLabels(TRUE);
    EXPECT_TRUE(g.GetShowMajorTickLabels());
    EXPECT_TRUE(g.m_LeftAxis.IsMajorTickLabelShown());
    EXPECT_FALSE(g.m_TopAxis.IsMajorTickLabelShown());
    EXPECT_FALSE(g.m_RightAxis.IsMajorTickLabelShown());

    // One call sets both vertical axes: the left gets the value and the right its opposite. With 1
    // the left ticks point out of the frame, and the right ones with 0 do too, the reverse of the
    // default record.
    g.SetYTickSide(1);
    EXPECT_EQ(g.m_LeftAxis.m_MinorTick.GetSide(), 1);
    EXPECT_EQ(g.m_RightAxis.m_MajorTick.GetSide(), 0);

    CString tip;
    EXPECT_TRUE(g.GetTipText(tagQVDRAWSETTING(), &tip));
    EXPECT_EQ(tip, "图表框");
    EXPECT_EQ(g.GetClassID(), 1002);
    EXPECT_TRUE(g.IsPureGDIObject());

    g.SetXTitle("X");
    std::unique_ptr<CQVDrwGeneral> copy(g.Copy());
    auto* c = dynamic_cast<CSkarvelGraph*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetXTitle(), "X");
    // Each axis inside the copied frame has to be linked to its own parts, not to those of g;
    // otherwise it would point at freed memory once g is gone.
    ExpectLinkedTo(c->m_BottomAxis);
    ExpectLinkedTo(c->m_RightAxis);
    c->SetXTitle("Y");
    EXPECT_EQ(g.GetXTitle(), "X");
}

// A frame stored and read back gives the same bytes and the same setters'
// values; the members' highlight flags are not stored.
TEST(ChartData, FrameRoundTrip)
{
    CSkarvelGraph g;
    g.ApplyGraphSetting(SkarvelDefaultGraphSetting());
    g.SetXTitle("计算范围 x");
    // The part test stores only empty stroke lists; this one covers a list with an entry, whose
    // length shifts every field stored after it.
    g.m_BottomAxis.m_MajorTick.m_Strokes.AddLine(P(10, 0), P(10, 0.5));
    g.Highlight(TRUE, FALSE);
    const ByteVec stored = StoreBytes([&](CArchive& ar) { g.Serialize(ar); });

    CSkarvelGraph back;
    LoadBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
    // Comparing the bytes of a second store covers every stored field without naming it. A field
    // that Serialize skips both ways would go unnoticed, so some values are also read through
    // getters below.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { back.Serialize(ar); }), stored);
    EXPECT_EQ(back.GetXTitle(), "计算范围 x");
    EXPECT_EQ(back.GetUpperRightPt().y, 30.0);
    EXPECT_EQ(back.m_RightAxis.m_MajorTick.GetSide(), 1);
    EXPECT_EQ(back.m_BottomAxis.m_MajorTick.m_Strokes.GetStrokeList().GetCount(), 1);
    EXPECT_FALSE(back.m_BottomAxis.m_MajorTick.m_bHighlighted);
    EXPECT_FALSE(back.m_LeftAxis.m_Title.m_bHighlighted);
    // The links are not in the stored parts, so this shows that an axis filled from an archive
    // still points at its own parts.
    ExpectLinkedTo(back.m_TopAxis);
}
