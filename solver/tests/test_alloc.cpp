// An evaluation allocates nothing after the first one of a run. Counts every
// operator new of this test program (the counter is read only around the
// evaluations).
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Initialised at compile time, so allocations made by static constructors before main already find
// a valid counter.
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n)
{
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so at least one byte is
    // requested.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// Calls malloc itself instead of the single-object form, so an array allocation counts once.
void* operator new[](std::size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
// Memory from the replaced new forms comes from malloc, so every delete form must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace soltest;

namespace {
// The benchmark's model: 50 slices, three soil layers, a water level, one
// soil nail, one strip load.
Model Busy()
{
    Model m = SimpleSlope(10.0, {19.0, 12.0, 24.0}, 50);
    m.inner = {{-20.0, 4.0, 20.0, -2.0, {20.0, 15.0, 26.0}}, {-20.0, -2.0, 50.0, -4.0, {21.0, 25.0, 30.0}}};
    m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 50.0, -0.5}};
    m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    m.strips = {{-4.0, 10.0, -1.0, 10.0, 0, 20.0, 30.0, 2.0, 3.0}};
    m.pointLoads = {{3.3, 8.35, 1, 20.0}};
    m.waterFlag = 1;
    m.anchors = {{12.0, 4.0, 0.0, -2.0, -8.0, -6.0, 0.001, 500000.0, 120.0, 0.15, 100.0, 2.0}};
    return m;
}
}  // namespace

TEST(Allocation, CircleEvaluationsAllocateNothingAfterTheFirst)
{
    for (int method : {0, 1, 2, 3}) {
        Model m = Busy();
        m.method = method;
        Interface i;
        i.Read(m.Sections1to5() + CircleSearchSimplex(2.0, 100));
        ASSERT_TRUE(i.Model().AllocSlices());
        // Ground distances of entry and exit, then the radius: about (-5, 10) to (25, 0) with
        // radius 25.
        double x[3] = {15.0, 47.36, 25.0};
        // This first call may allocate. It also shows that the model has a factor here, so the
        // loop starts from a surface that is really evaluated.
        ASSERT_LT(Interface::Circular_Factor(x, &i), 10000.0);
        const long before = g_allocations.load();
        for (int k = 0; k < 200; ++k) {
            // The circle changes on each pass, s1 from 10 to 19.95 and r from 22 to 29.96, so the
            // slices are computed anew.
            double y[3] = {10.0 + 0.05 * k, 45.0 + 0.03 * k, 22.0 + 0.04 * k};
            Interface::Circular_Factor(y, &i);
        }
        EXPECT_EQ(g_allocations.load() - before, 0) << "method " << method;
    }
}

TEST(Allocation, PolylineEvaluationsAllocateNothingAfterTheFirst)
{
    // Method 1 is left out because it has no factor on a polyline, so the ASSERT_LT below would
    // fail.
    for (int method : {0, 2, 3}) {
        Model m = Busy();
        m.method = method;
        Interface i;
        i.Read(m.Sections1to5() + PolylineSearchSimplex(2, 2.0, 100));
        ASSERT_TRUE(i.Model().AllocSlices());
        // A polyline of n vertices takes 2n - 2 values; two segments have 3 vertices, hence 4.
        double x[4] = {15.0, 10.0, -1.0, 47.36};
        ASSERT_LT(Interface::PLine_Factor(x, &i), 10000.0);
        const long before = g_allocations.load();
        for (int k = 0; k < 200; ++k) {
            double y[4] = {14.0 + 0.01 * k, 9.0 + 0.02 * k, -1.5 + 0.005 * k, 46.0 + 0.01 * k};
            Interface::PLine_Factor(y, &i);
        }
        // The counter is read before the macro can allocate for a failure message.
        EXPECT_EQ(g_allocations.load() - before, 0) << "method " << method;
    }
}
