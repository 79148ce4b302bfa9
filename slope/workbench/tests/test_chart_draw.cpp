// The chart frame's drawing: tick and label layouts (also of damaged
// scales), hits and boxes, highlight, and the picture on an image, one world
// unit a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QVAxis.h"
#include "QVDrawSetting.h"
#include "SkarvelGraph.h"
#include "fw_gdi.h"
#include "fw_winapp.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
typedef QVPoint2<double> P;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kFrame = RGB(0, 128, 0);

// Fonts need the application object (one per test process).
void EnsureApp()
{
    static int argc = 1;
    static char arg0[] = "CSkarvelTests";
    static char* argv[] = {arg0, nullptr};
    static const BOOL made = AfxWinInit(argc, argv);
    (void)made;
}

// A world window of w x h units on a w x h image.
struct Scene
{
    int w, h;
    CClientImage img;
    CImageDC dc;
    tagQVDRAWSETTING ds;
    Scene(int width = 240, int height = 200) : w(width), h(height), img(width, height, kWhite), dc(&img)
    {
        EnsureApp();
        ds.CurrentWindow.xmin = 0;
        ds.CurrentWindow.ymin = 0;
        ds.CurrentWindow.xmax = width;
        ds.CurrentWindow.ymax = height;
        ds.SizeInfo.dPickSize = 1.0;
        ds.pDC = &dc;
    }
    // The pixel whose lower-left corner is world (x, y).
    COLORREF At(int x, int y) const { return img.GetPixel(x, h - 1 - y); }
    // The colour near world (x, y): the first pixel of `c` within one pixel.
    bool Near(int x, int y, COLORREF c) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy) == c)
                    return true;
        return false;
    }
    // Whether any pixel of the world rectangle [x0, x1) x [y0, y1) is not white.
    bool Ink(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) != kWhite && At(x, y) != CLR_INVALID)
                    return true;
        return false;
    }
    int Count(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += img.GetPixel(x, y) == c;
        return n;
    }
    void Clear() { img.Fill(kWhite); }
};

void SetAxis(CQVAxis& a, P s, P e, double v0, double v1, double major, double minor)
{
    a.SetStartPt(s);
    a.SetEndPt(e);
    a.SetStartValue(v0);
    a.SetEndValue(v1);
    a.SetMajorTickInterval(major);
    a.SetMinorTickInterval(minor);
    a.ShowMinorTicks(TRUE);
    a.ShowMinorTickLabels(TRUE);
}

// Distances from the start of the stroke lines' first ends.
std::vector<double> TickDistances(CTick& t)
{
    std::vector<double> out;
    const P s = t.GetAxisLine()->GetStartPt();
    for (POSITION pos = t.m_Strokes.GetStrokeList().GetHeadPosition(); pos != NULL;)
    {
        const CQVStrokeLine* l = dynamic_cast<const CQVStrokeLine*>(t.m_Strokes.GetStrokeList().GetNext(pos));
        out.push_back(std::round(std::hypot(l->m_ptFrom.x - s.x, l->m_ptFrom.y - s.y) * 1e6) / 1e6);
    }
    return out;
}

std::vector<std::string> Labels(CTickLabel& l)
{
    std::vector<std::string> out;
    for (POSITION pos = l.m_Texts.GetHeadPosition(); pos != NULL;)
        out.push_back(static_cast<CAxisText*>(l.m_Texts.GetNext(pos))->GetText().GetString());
    return out;
}

std::vector<double> Range(double from, double step, double to, double skipEvery = 0)
{
    std::vector<double> v;
    for (int k = 0; from + k * step <= to + 1e-9; ++k)
    {
        const double d = from + k * step;
        if (skipEvery > 0 && std::fmod(d + 1e-9, skipEvery) < 1e-6)
            continue;
        v.push_back(d);
    }
    return v;
}

bool AllFinite(CQVAxis& a)
{
    for (CTick* t : {(CTick*)&a.m_MajorTick, (CTick*)&a.m_MinorTick})
        for (POSITION pos = t->m_Strokes.GetStrokeList().GetHeadPosition(); pos != NULL;)
        {
            const CQVStrokeLine* l = dynamic_cast<const CQVStrokeLine*>(t->m_Strokes.GetStrokeList().GetNext(pos));
            if (!std::isfinite(l->m_ptFrom.x + l->m_ptFrom.y + l->m_ptTo.x + l->m_ptTo.y))
                return false;
        }
    for (CTickLabel* l : {(CTickLabel*)&a.m_MajorLabel, (CTickLabel*)&a.m_MinorLabel})
        for (POSITION pos = l->m_Texts.GetHeadPosition(); pos != NULL;)
        {
            const P p = static_cast<CAxisText*>(l->m_Texts.GetNext(pos))->GetPosition();
            if (!std::isfinite(p.x + p.y))
                return false;
        }
    const P t = a.m_Title.m_pText->GetPosition();
    return std::isfinite(t.x + t.y) && std::isfinite(a.m_AxisLine.GetAngle());
}

// A frame with corners ll, ur whose scales are its coordinates.
void SetFrame(CSkarvelGraph& g, P ll, P ur, double major, double minor)
{
    g.SetLowerLeftPt(ll);
    g.SetUpperRightPt(ur);
    g.SetXStartValue(ll.x);
    g.SetYStartValue(ll.y);
    g.SetXEndValue(ur.x);
    g.SetYEndValue(ur.y);
    g.SetXMajorTickInterval(major);
    g.SetYMajorTickInterval(major);
    g.SetXMinorTickInterval(minor);
    g.SetYMinorTickInterval(minor);
    g.SetFrameColor(kFrame);
    g.SetXTickSide(1);
    g.SetYTickSide(0);
    g.SetXTickLabelSide(1);
    g.SetYTickLabelSide(0);
    g.SetXTitleSide(1);
    g.SetYTitleSide(0);
    g.SetXTitle("X");
    g.SetYTitle("Y");
    g.ShowMajorTicks(TRUE);
    g.ShowMinorTicks(TRUE);
    g.ShowMajorTickLabels(TRUE);
}
} // namespace

// ---------------------------------------------------------------- layouts

TEST(ChartLayout, TicksAndLabelsFollowTheScale)
{
    struct Case
    {
        const char* name;
        P end;
        double v1, major, minor;
        int precision;
        std::vector<double> majors, minors;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        // 40 long, exact multiple: the last tick sits on the end point.
        {"forty", P(40, 0), 40, 10, 2, 0, {10, 20, 30, 40}, Range(2, 2, 38, 10), {"0", "10", "20", "30", "40"}},
        {"precision 2",
         P(40, 0),
         40,
         10,
         2,
         2,
         {10, 20, 30, 40},
         Range(2, 2, 38, 10),
         {"0.00", "10.00", "20.00", "30.00", "40.00"}},
        // Not a multiple: the last label falls short of the end.
        {"short end", P(35, 0), 35, 10, 5, 0, {10, 20, 30}, {5, 15, 25, 35}, {"0", "10", "20", "30"}},
        // Values differ from lengths: 100 units over 50 world units.
        {"scaled",
         P(50, 0),
         100,
         25,
         5,
         0,
         {12.5, 25, 37.5, 50},
         Range(2.5, 2.5, 47.5, 12.5),
         {"0", "25", "50", "75", "100"}},
        {"vertical", P(0, 30), 30, 10, 2, 0, {10, 20, 30}, Range(2, 2, 28, 10), {"0", "10", "20", "30"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene s;
        CQVAxis a;
        SetAxis(a, P(0, 0), c.end, 0, c.v1, c.major, c.minor);
        a.m_MajorLabel.SetPrecision(c.precision);
        a.GDI_Draw(s.ds);
        EXPECT_EQ(TickDistances(a.m_MajorTick), c.majors);
        EXPECT_EQ(TickDistances(a.m_MinorTick), c.minors);
        EXPECT_EQ(Labels(a.m_MajorLabel), c.labels);
        // Minor labels sit at the minor ticks, never on a major one.
        EXPECT_EQ(Labels(a.m_MinorLabel).size(), c.minors.size());
        EXPECT_TRUE(AllFinite(a));
    }
}

TEST(ChartLayout, SidesPlaceTicksAndTextsAcrossTheAxis)
{
    Scene s;
    // Vertical axis, side 0 everywhere: ticks and labels at x < 0, labels
    // turned by 90 degrees and laid along the axis by their extent.
    CQVAxis a;
    SetAxis(a, P(0, 0), P(0, 30), 0, 30, 10, 2);
    a.SetMajorTickSide(0);
    a.SetMajorTickLabelSide(0);
    a.SetTitleSide(0);
    a.SetTitle("Y");
    a.GDI_Draw(s.ds);
    EXPECT_EQ(a.m_MajorTick.GetLength(), -4.0);
    EXPECT_EQ(a.m_MajorLabel.GetOffset(), -10.0);
    for (POSITION pos = a.m_MajorTick.m_Strokes.GetStrokeList().GetHeadPosition(); pos != NULL;)
    {
        const CQVStrokeLine* l =
            dynamic_cast<const CQVStrokeLine*>(a.m_MajorTick.m_Strokes.GetStrokeList().GetNext(pos));
        EXPECT_NEAR(l->m_ptTo.x, 4.0, 1e-12); // left of an upward axis is -x: side 0 is +x
    }
    // Side 0 of a labels set is the left of the direction: x < 0 for an upward axis.
    int k = 0;
    for (POSITION pos = a.m_MajorLabel.m_Texts.GetHeadPosition(); pos != NULL; ++k)
    {
        CAxisText* t = static_cast<CAxisText*>(a.m_MajorLabel.m_Texts.GetNext(pos));
        EXPECT_NEAR(t->GetRotateAngle(), 90.0, 1e-9);
        double xs[4], ys[4];
        t->GetTextExtent(s.ds, xs, ys, 4);
        const double width = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
        ASSERT_GT(width, 0.0);
        // Centred on its tick along the axis, lying beyond the offset line.
        EXPECT_NEAR((ys[0] + ys[1]) / 2, 10.0 * k, 1e-9);
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(xs[i], 10.0 + 1e-9);
        EXPECT_LT(std::min(xs[2], xs[3]), -10.0);
    }
    // Side 1 on the bottom axis: labels wholly below the offset line.
    CQVAxis b;
    SetAxis(b, P(0, 0), P(40, 0), 0, 40, 10, 2);
    b.GDI_Draw(s.ds);
    for (POSITION pos = b.m_MajorLabel.m_Texts.GetHeadPosition(); pos != NULL;)
    {
        CAxisText* t = static_cast<CAxisText*>(b.m_MajorLabel.m_Texts.GetNext(pos));
        double xs[4], ys[4];
        t->GetTextExtent(s.ds, xs, ys, 4);
        EXPECT_NEAR(ys[3], -10.0, 1e-9); // its top on the offset line
        EXPECT_LT(ys[0], -10.0);
    }
    EXPECT_NEAR(b.m_Title.m_ptAnchor.x, 20.0, 1e-12);
    EXPECT_NEAR(b.m_Title.m_ptAnchor.y, -20.0, 1e-12);
}

// Scales a damaged file can carry: each drawing ends, with finite geometry and
// no more positions than the cap.
TEST(ChartLayout, DegenerateScalesLayOutWhatTheyCan)
{
    const double nan = std::nan("");
    struct Case
    {
        const char* name;
        P end;
        double v0, v1, major, minor, labelOffset;
        bool majorsExpected;
    };
    const std::vector<Case> cases = {
        {"end value = start value", P(40, 0), 5, 5, 10, 2, 10, false},
        {"end value < start value", P(40, 0), 40, 0, 10, 2, 10, false},
        {"interval 0", P(40, 0), 0, 40, 0, 0, 10, false},
        {"interval -1", P(40, 0), 0, 40, -1, -1, 10, false},
        {"interval NaN", P(40, 0), 0, 40, nan, nan, 10, false},
        {"interval 1e-12", P(40, 0), 0, 40, 1e-12, 1e-12, 10, false},
        {"major below minor", P(40, 0), 0, 40, 2, 10, 10, true},
        {"length 0", P(0, 0), 0, 40, 10, 2, 10, false},
        {"left axis, label offset 0", P(0, 30), 0, 30, 10, 2, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene s;
        CQVAxis a;
        SetAxis(a, P(0, 0), c.end, c.v0, c.v1, c.major, c.minor);
        a.SetMajorTickLabelSide(0);
        a.SetMajorTickLabelOffset(c.labelOffset);
        a.SetTitle("T");
        a.GDI_Draw(s.ds);
        a.CalcBoundingBox(s.ds);
        EXPECT_TRUE(AllFinite(a));
        EXPECT_EQ(!a.m_MajorTick.m_Strokes.GetStrokeList().IsEmpty(), c.majorsExpected);
        EXPECT_LE(a.m_MajorLabel.m_Texts.GetCount(), AXIS_MAX_POSITIONS);
        EXPECT_LE(a.m_MinorLabel.m_Texts.GetCount(), AXIS_MAX_POSITIONS);
        if (std::string(c.name) == "major below minor")
        {
            EXPECT_TRUE(a.m_MinorTick.m_Strokes.GetStrokeList().IsEmpty()); // n < 1
            EXPECT_EQ(a.m_MinorLabel.m_Texts.GetCount(), 0);
        }
        const QVRect2<double> box = a.GetBoundingBox(s.ds);
        EXPECT_TRUE(std::isfinite(box.xmin + box.xmax + box.ymin + box.ymax));
    }
    // Precisions a damaged file may carry: none below 0, at most 20 decimals.
    for (const int precision : {-3, 2000000000})
    {
        SCOPED_TRACE(precision);
        Scene s;
        CQVAxis a;
        SetAxis(a, P(0, 0), P(40, 0), 0, 40, 10, 2);
        a.m_MajorLabel.SetPrecision(precision);
        a.GDI_Draw(s.ds);
        const std::vector<std::string> labels = Labels(a.m_MajorLabel);
        ASSERT_EQ(labels.size(), 5u);
        EXPECT_EQ(labels[1], precision < 0 ? "10" : "10.00000000000000000000");
    }
}

// ---------------------------------------------------------------- objects

TEST(ChartObjects, HitsAndBoxesUseTheLastDrawing)
{
    Scene s;
    CQVAxis a;
    SetAxis(a, P(20, 40), P(200, 40), 0, 180, 30, 10);
    a.SetTitle("XX");
    a.GDI_Draw(s.ds);
    EXPECT_TRUE(a.IsPointOn(s.ds, P(100, 40)));  // line
    EXPECT_TRUE(a.IsPointOn(s.ds, P(50, 43)));   // a major tick, 4 long to the left
    EXPECT_FALSE(a.IsPointOn(s.ds, P(100, 60))); // inside, nothing there
    // A label and the title, at the centres of their texts.
    CAxisText* label = static_cast<CAxisText*>(a.m_MajorLabel.m_Texts.GetAt(a.m_MajorLabel.m_Texts.FindIndex(2)));
    double xs[4], ys[4];
    label->GetTextExtent(s.ds, xs, ys, 4);
    const P labelCentre((xs[0] + xs[2]) / 2, (ys[0] + ys[2]) / 2);
    EXPECT_TRUE(a.IsPointOn(s.ds, labelCentre));
    a.m_Title.m_pText->GetTextExtent(s.ds, xs, ys, 4);
    const P titleCentre((xs[0] + xs[2]) / 2, (ys[0] + ys[2]) / 2);
    EXPECT_TRUE(a.IsPointOn(s.ds, titleCentre));
    EXPECT_NEAR(titleCentre.x, 110.0, 1e-9);

    a.CalcBoundingBox(s.ds);
    const QVRect2<double> shown = a.GetBoundingBox(s.ds);
    EXPECT_LE(shown.ymin, ys[0]);

    // Hidden sets keep their last texts for hits; a hidden title is not boxed.
    a.ShowTitle(FALSE);
    a.ShowMajorTickLabels(FALSE);
    s.Clear();
    a.GDI_Draw(s.ds);
    EXPECT_TRUE(a.IsPointOn(s.ds, labelCentre));
    EXPECT_TRUE(a.IsPointOn(s.ds, titleCentre));
    a.CalcBoundingBox(s.ds);
    const QVRect2<double> hidden = a.GetBoundingBox(s.ds);
    EXPECT_GT(hidden.ymin, shown.ymin);    // the title lay lowest
    EXPECT_LE(hidden.ymin, labelCentre.y); // the labels still count
}

TEST(ChartObjects, CopiesDrawAlikeAndStayIndependent)
{
    Scene s1, s2;
    CSkarvelGraph g;
    SetFrame(g, P(40, 40), P(200, 160), 20, 5);
    std::unique_ptr<CSkarvelGraph> copy(static_cast<CSkarvelGraph*>(g.Copy()));
    g.GDI_Draw(s1.ds);
    copy->GDI_Draw(s2.ds);
    EXPECT_TRUE(s1.img.SamePixels(s2.img));
    copy->SetXMajorTickInterval(40);
    copy->GDI_Draw(s2.ds);
    g.GDI_Draw(s1.ds);
    EXPECT_EQ(TickDistances(g.m_BottomAxis.m_MajorTick).size(), 8u);
    EXPECT_EQ(TickDistances(copy->m_BottomAxis.m_MajorTick).size(), 4u);

    // Stored and read back, it lays out the same ticks and labels, highlight off.
    g.Highlight(TRUE, FALSE);
    const ByteVec bytes = StoreBytes([&](CArchive& ar) { g.Serialize(ar); });
    CSkarvelGraph back;
    LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    g.Highlight(FALSE, FALSE);
    Scene s3, s4;
    g.GDI_Draw(s3.ds);
    back.GDI_Draw(s4.ds);
    EXPECT_FALSE(back.m_BottomAxis.m_AxisLine.m_bHighlighted);
    EXPECT_EQ(Labels(back.m_LeftAxis.m_MajorLabel), Labels(g.m_LeftAxis.m_MajorLabel));
    EXPECT_TRUE(s3.img.SamePixels(s4.img));
}

TEST(ChartObjects, FramePictureTicksInwardLabelsBottomAndLeft)
{
    Scene s;
    CSkarvelGraph g;
    SetFrame(g, P(40, 40), P(200, 160), 20, 5);
    g.GDI_Draw(s.ds);
    // The four sides in the frame colour.
    EXPECT_TRUE(s.Near(120, 40, kFrame));
    EXPECT_TRUE(s.Near(120, 160, kFrame));
    EXPECT_TRUE(s.Near(40, 100, kFrame));
    EXPECT_TRUE(s.Near(200, 100, kFrame));
    // Major ticks (4 long) at x = 60 and y = 60 point into the frame on every side.
    EXPECT_TRUE(s.Near(60, 43, kFrame));
    EXPECT_TRUE(s.Near(60, 157, kFrame));
    EXPECT_TRUE(s.Near(43, 60, kFrame));
    EXPECT_TRUE(s.Near(197, 60, kFrame));
    EXPECT_FALSE(s.Ink(57, 34, 64, 38)); // nothing outside the bottom side there
    // Labels and titles outside the bottom and left sides only.
    EXPECT_TRUE(s.Ink(30, 0, 210, 30));
    EXPECT_TRUE(s.Ink(0, 30, 30, 170));
    // (the end labels of the bottom and left sides pass the corners by half their width)
    EXPECT_FALSE(s.Ink(31, 163, s.w, s.h));
    EXPECT_FALSE(s.Ink(203, 31, s.w, s.h));
    EXPECT_EQ(s.Count(kRed), 0);
}

TEST(ChartObjects, HighlightIsDottedRedAndClears)
{
    Scene s;
    CSkarvelGraph g;
    SetFrame(g, P(40, 40), P(200, 160), 20, 5);
    g.Highlight(TRUE, FALSE);
    g.GDI_Draw(s.ds);
    EXPECT_EQ(s.Count(kFrame), 0);
    // The bottom side alternates red and background: dotted.
    int red = 0, white = 0;
    for (int x = 80; x < 180; ++x)
    {
        const COLORREF c = s.At(x, 40) == kRed || s.At(x, 39) == kRed || s.At(x, 41) == kRed ? kRed : kWhite;
        (c == kRed ? red : white)++;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
    EXPECT_TRUE(s.Ink(30, 0, 210, 30)); // labels, red
    int labelRed = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 210; ++x)
            labelRed += s.At(x, y) == kRed;
    EXPECT_GT(labelRed, 0);

    g.Highlight(FALSE, FALSE);
    s.Clear();
    g.GDI_Draw(s.ds);
    EXPECT_EQ(s.Count(kRed), 0);
    EXPECT_TRUE(s.Near(120, 40, kFrame));
}

TEST(ChartObjects, Tooltips)
{
    CQVAxis a;
    a.SetStartPt(P(0, 0));
    a.SetEndPt(P(40, 0));
    CString tip;
    tagQVDRAWSETTING ds;
    EXPECT_TRUE(a.GetTipText(ds, &tip));
    EXPECT_EQ(tip, "StartPt(0.0000, 0.0000), EndPt(40.0000, 0.0000)");
    CSkarvelGraph g;
    SetFrame(g, P(0, 0), P(1000, 500), 10, 2);
    EXPECT_TRUE(g.GetTipText(ds, &tip));
    EXPECT_EQ(tip, "图表框");
}
