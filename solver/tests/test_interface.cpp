// The interface: construction, callback fields, extents, the
// objectives' guards, the message notifier of the public header, and the
// result calls without a matching read.
#include "QVStabilityInterface.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <array>

using namespace soltest;

static_assert(!std::is_copy_constructible_v<CQVStabilityInterface>, "copying is deleted");
static_assert(!std::is_copy_assignable_v<CQVStabilityInterface>, "copying is deleted");
static_assert(std::has_virtual_destructor_v<CQVStabilityInterface>);

TEST(Interface, ConstructionLeavesTheCallbackFieldsNull)
{
    CQVStabilityInterface i;
    EXPECT_EQ(i.m_pDrawFunction, nullptr);
    EXPECT_EQ(i.m_pUser1, nullptr);  // initialised although no client reads it first
    EXPECT_EQ(i.m_pUser2, nullptr);
    // Destroyed without a read: frees only its own objects (ASan checks).
}

namespace {
void Draw(double*, double, void*, void*) {}
}

TEST(Interface, SetDrawFunctionStoresAllThree)
{
    CQVStabilityInterface i;
    int a = 0, b = 0;
    i.SetDrawFunction(&Draw, &a, &b);
    EXPECT_EQ(i.m_pDrawFunction, &Draw);
    EXPECT_EQ(i.m_pUser1, &a);
    EXPECT_EQ(i.m_pUser2, &b);
}

TEST(Interface, ResultsWithoutARead)
{
    // No model, no factor; the searches write nothing.
    CQVStabilityInterface i;
    EXPECT_EQ(i.ArcFactor(), 10000.0);
    EXPECT_EQ(i.PLineFactor(), 10000.0);
    EXPECT_EQ(i.JointPLineFactor(), 10000.0);
    EXPECT_EQ(i.PushForce(), 10000.0);
    double fs = -1, x1 = -1, x2 = -1, r = -1, v[4] = {-1, -1, -1, -1};
    i.SearchArc(&fs, &x1, &x2, &r);
    i.SearchPLine(&fs, v);
    EXPECT_EQ(fs, -1.0);
    EXPECT_EQ(x1, -1.0);
    EXPECT_EQ(v[0], -1.0);
}

TEST(Interface, ResultsThatDoNotMatchTheFile)
{
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    {  // a circle search file asked for a given circle: its fields are 0
        Interface i;
        i.Read(m.Sections1to5() + CircleSearchSimplex(2.0, 50));
        EXPECT_EQ(i.ArcFactor(), 10000.0);
        EXPECT_EQ(i.PLineFactor(), 10000.0);
        EXPECT_EQ(i.JointPLineFactor(), 10000.0);
    }
    {  // a given circle asked for a polyline search: no optimiser, nothing written
        Interface i;
        i.Read(m.Sections1to5() + GivenCircle(15.0, 40.0, 25.0));
        double fs = -1, v[2] = {-1, -1};
        i.SearchPLine(&fs, v);
        i.SearchArc(&fs, nullptr, nullptr, nullptr);
        EXPECT_EQ(fs, -1.0);
    }
    {  // the exit beyond the outline
        Interface i;
        i.Read(m.Sections1to5() + GivenCircle(15.0, m.OutlineLength() + 1.0, 25.0));
        EXPECT_EQ(i.ArcFactor(), 10000.0);
    }
}

TEST(Interface, ExtentsAndHighestPoint)
{
    Model m;
    m.outline = {{-3, 12}, {5, 8}, {9, 11}, {20, 1}};
    m.soils.assign(3, {20.0, 10.0, 30.0});
    Interface i;
    i.Read(m.Sections1to5() + "9\n");
    double a = 0, b = 0, y = 0;
    i.GetXExtent(&a, &b);
    i.GetYMax(&y);
    EXPECT_EQ(a, -3.0);
    EXPECT_EQ(b, 20.0);
    EXPECT_EQ(y, 12.0);  // the start of the first segment
    // An empty outline writes 0.0.
    Interface e;
    e.Read(Model().Sections1to5() + "9\n");
    a = b = y = 5;
    e.GetXExtent(&a, &b);
    e.GetYMax(&y);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(Interface, ObjectiveGuards)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Interface i;
    i.Read(m.Sections1to5() + PolylineSearchSimplex(2, 2.0, 50));
    ASSERT_TRUE(i.Model().AllocSlices());
    const double L = m.OutlineLength();
    // Circular_Factor: negative entry, exit before entry, exit beyond L.
    for (auto x : {std::array<double, 3>{-1.0, 40.0, 25.0}, std::array<double, 3>{40.0, 15.0, 25.0},
                   std::array<double, 3>{15.0, L + 0.5, 25.0}}) {
        EXPECT_EQ(Interface::Circular_Factor(x.data(), &i), 10000.0);
    }
    // PLine_Factor: x[0] < 0, x[0] > x[2n−3], x[2n−3] > L.
    double a[4] = {-1.0, 10.0, -1.0, 40.0}, b[4] = {41.0, 10.0, -1.0, 40.0}, c[4] = {15.0, 10.0, -1.0, L + 1};
    EXPECT_EQ(Interface::PLine_Factor(a, &i), 10000.0);
    EXPECT_EQ(Interface::PLine_Factor(b, &i), 10000.0);
    EXPECT_EQ(Interface::PLine_Factor(c, &i), 10000.0);
    double d[4] = {15.0, 10.0, -1.0, 47.36};
    EXPECT_LT(Interface::PLine_Factor(d, &i), 10000.0);
    // NewPLine_Factor (n = 3 vertices): 0.0 when 0 <= x[0] < x[n−1].
    double e[3] = {1.0, 0.0, 2.0}, f[3] = {2.0, 0.0, 1.0};
    EXPECT_EQ(Interface::NewPLine_Factor(e, &i), 0.0);
    EXPECT_EQ(Interface::NewPLine_Factor(f, &i), 10000.0);
}

namespace {
std::string g_messages;
void Record(const char* text, const char* caption)
{
    g_messages += text;
    g_messages += '|';
    g_messages += caption;
    g_messages += '\n';
}
}  // namespace

TEST(Interface, SimplexLimitGoesToTheInstalledMessageFunction)
{
    // The public header's setter: the solver shows no window.
    SetSolverMessageFunction(&Record);
    g_messages.clear();
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    CQVStabilityInterface i;
    std::string text = m.Sections1to5() + CircleSearchSimplex(2.0, 0);
    FILE* f = fmemopen(text.data(), text.size(), "r");
    i.ReadFile(f);
    std::fclose(f);
    double fs = -1, x1, x2, r;
    i.SearchArc(&fs, &x1, &x2, &r);
    EXPECT_EQ(g_messages, "单纯形法迭代0次仍未收敛到最小值|\n");
    EXPECT_LT(fs, 10000.0);
    SetSolverMessageFunction(nullptr);
}
