// The circle, arc, text, plane and line-pair commands in a drawing view:
// started by their keywords and menu handlers, fed through the command
// window, with the prompts and refusals it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "command_scene_fixture.h"

#include "QVAction.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "QVCmdView.h"
#include "QVDrawArcAction.h"
#include "QVDrawSimpleTextAction.h"
#include "QVSimpleText.h"

using namespace viewtest;

namespace
{
// Types UTF-8 text as the keyboard does, one character (code point) at a time.
void TypeText(Scene& s, const char* utf8)
{
    const unsigned char* p = (const unsigned char*)utf8;
    while (*p)
    {
        UINT cp = *p;
        int n = cp < 0x80 ? 0 : cp < 0xE0 ? 1 : cp < 0xF0 ? 2 : 3;
        if (n)
            cp &= 0x3F >> n;
        ++p;
        for (; n > 0 && *p; --n, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        s.cmd->OnChar(cp, 1, 0);
    }
    s.cmd->OnChar(13, 1, 0);
}

template <class C>
std::vector<C*> Live(CQVDoc& doc)
{
    std::vector<C*> v;
    for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = doc.GetDrawList()->GetNext(pos);
        if (!o->IsDeleted())
            if (C* c = dynamic_cast<C*>(o))
                v.push_back(c);
    }
    return v;
}
} // namespace

TEST(DrawCommandFlow, ACircleByTwoPointsThenEnterRepeatsTheCircle)
{
    Scene s;
    const int undos = s.doc->UndoCount();
    s.Type("c");
    EXPECT_EQ(s.Line(0), "指定圆心，或者[3P/2P]:");
    s.Type("2p");
    EXPECT_EQ(s.Line(0), "指定直径的第一个端点:");
    s.Type("0,0");
    s.Type("4,0");
    EXPECT_EQ(s.Line(0), "命令:");
    const std::vector<CQVCircle*> circles = Live<CQVCircle>(*s.doc);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->GetCenter().x, 2.0);
    EXPECT_EQ(circles[0]->GetRadius(), 2.0);
    EXPECT_EQ(s.doc->UndoCount(), undos + 1);
    s.Type("");
    EXPECT_EQ(s.Line(0), "指定圆心，或者[3P/2P]:") << "an empty Enter repeats the circle";
    s.cmd->OnChar(27, 1, 0);
}

TEST(DrawCommandFlow, CollinearPointsAndLongChordsAreReportedInTheWindow)
{
    Scene s;
    s.Type("c");
    s.Type("3p");
    s.Type("0,0");
    s.Type("1,1");
    s.Type("2,2");
    EXPECT_EQ(s.Line(1), "*输入错误*");
    EXPECT_EQ(s.Line(0), "指定圆上的第三点:") << "the third point is asked again";
    s.Type("2,0");
    EXPECT_EQ(Live<CQVCircle>(*s.doc).size(), 1u);

    s.Type("a");
    s.Type("c");
    s.Type("0,0");
    s.Type("1,0");
    s.Type("l");
    EXPECT_EQ(s.Line(0), "指定圆弧的弦长:");
    s.Type("3");
    EXPECT_EQ(s.Line(1), "*输入错误*");
    EXPECT_EQ(s.Line(0), "命令:") << "a chord longer than the diameter ends the command";
    EXPECT_TRUE(Live<CQVArc>(*s.doc).empty());
}

TEST(DrawCommandFlow, TheCentreRadiusAnglesArcAsksForTheStartAngleAtOnce)
{
    Scene s;
    // What the menu handler does: the arc, "c" and Enter, then method 8.
    s.Type("a");
    s.Type("c");
    EXPECT_EQ(s.Line(0), "指定圆弧的圆心:");
    CQVDrawArcAction* arc = dynamic_cast<CQVDrawArcAction*>(s.view->m_pCurAction);
    ASSERT_NE(arc, nullptr);
    arc->SetArcMethod(8);
    s.Type("0,0");
    s.Type("2,0");
    EXPECT_EQ(s.Line(0), "指定圆弧的起始角:");
    s.Type("30");
    s.Type("120");
    const std::vector<CQVArc*> arcs = Live<CQVArc>(*s.doc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->GetRadius(), 2.0);
    EXPECT_NEAR(arcs[0]->GetStartAngle(), 3.141592653589793 / 6, 1e-12);
    EXPECT_NEAR(arcs[0]->GetEndAngle(), 2 * 3.141592653589793 / 3, 1e-12);
}

TEST(DrawCommandFlow, TextLinesAreTakenAsTypedAndTheWindowLeavesStringMode)
{
    Scene s;
    s.Type("t");
    s.Type("0,0");
    EXPECT_EQ(s.Line(0), "指定文字的高度<12.000000>:") << "six decimals";
    s.Type("");
    EXPECT_EQ(s.Line(0), "输入文本:");
    s.Type("two Words");
    TypeText(s, "比例1:100");
    s.Type("1,2");
    s.Type("");
    EXPECT_EQ(s.Line(0), "命令:");
    const std::vector<CQVSimpleText*> texts = Live<CQVSimpleText>(*s.doc);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_STREQ((const char*)texts[0]->GetText(), "two Words");
    EXPECT_STREQ((const char*)texts[1]->GetText(), "比例1:100");
    EXPECT_STREQ((const char*)texts[2]->GetText(), "1,2");
    EXPECT_EQ(texts[2]->GetPosition().x, 0.0);
    // Back in normal mode: a blank ends the word again.
    s.Type("l");
    EXPECT_EQ(s.Line(0), "第一点:");
    s.cmd->OnChar(27, 1, 0);

    // Heights of 0 and less are refused in place.
    s.Type("t");
    s.Type("5,5");
    s.Type("0");
    EXPECT_EQ(s.Line(1), "*输入错误*");
    s.Type("-2");
    EXPECT_EQ(s.Line(1), "*输入错误*");
    s.cmd->OnChar(27, 1, 0);
    EXPECT_EQ(CQVDrawSimpleTextAction::m_dTextHeight, 12.0);
}

// The rubber figures are drawn with XOR on the view's picture: moving
// replaces them, and ending the command gives the picture back byte for byte.
TEST(DrawCommandFlow, RubberCirclesAndArcsLeaveNoTraceOnThePicture)
{
    Scene s;
    CClientImage* picture = s.scene.Picture(s.view);
    ASSERT_NE(picture, nullptr);
    CClientImage before;
    before.CopyFrom(*picture);

    for (const char* command : {"c", "a"})
    {
        SCOPED_TRACE(command);
        s.Type(command);
        if (command[0] == 'a')
            s.Type("c"); // the arc by centre, start point and end point
        s.Type("200,150");
        if (command[0] == 'a')
            s.Type("250,150");
        s.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(230, 190));
        EXPECT_FALSE(picture->SamePixels(before)) << "the figure is shown";
        s.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(260, 120));
        EXPECT_FALSE(picture->SamePixels(before));
        s.cmd->OnChar(27, 1, 0);
        EXPECT_TRUE(picture->SamePixels(before)) << "erased when the command ends";
    }
}
