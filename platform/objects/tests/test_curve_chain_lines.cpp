// The exported chaining over real lines: lines met the wrong way
// round are turned so that the chain runs head to tail.
#include <gtest/gtest.h>

#include "QVCurveChain.h"
#include "QVLine.h"

namespace
{
// Builds real CQVLine objects on the heap, passes them to ConvertToContinousCurve and checks the
// return value and the list left behind. Chaining changes the list and may turn lines, but the
// test keeps ownership of both and deletes them at the end.
typedef QVPoint2<double> P;

CQVLine* NewLine(P from, P to)
{
    CQVLine* line = new CQVLine;
    line->FromPoint(from);
    line->ToPoint(to);
    return line;
}
} // namespace

TEST(QVCurveChainLines, ATriangleOfLinesListedAnyWayRoundClosesHeadToTail)
{
    CQVLine* ab = NewLine(P(0, 0), P(4, 0));
    CQVLine* cb = NewLine(P(0, 3), P(4, 0)); // against the ring
    CQVLine* ca = NewLine(P(0, 3), P(0, 0));
    CTypedPtrList<CObList, CQVDrwGeneral*>* list = new CTypedPtrList<CObList, CQVDrwGeneral*>;
    list->AddTail(ab);
    list->AddTail(cb);
    list->AddTail(ca);

    EXPECT_EQ(ConvertToContinousCurve(list), 2);
    ASSERT_EQ(list->GetCount(), 3);
    CQVLine* ring[3];
    POSITION pos = list->GetHeadPosition();
    for (int i = 0; i < 3; ++i)
        ring[i] = static_cast<CQVLine*>(list->GetNext(pos));
    // The index wraps, so for i = 2 the last line's end is compared with the first line's start.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsSamePoint(ring[i]->ToPoint(), ring[(i + 1) % 3]->FromPoint(), g_tolerance)) << i;

    delete ab;
    delete cb;
    delete ca;
    delete list;
}

TEST(QVCurveChainLines, TwoDisjointLinesGiveZero)
{
    CQVLine* a = NewLine(P(0, 0), P(1, 0));
    CQVLine* b = NewLine(P(5, 5), P(6, 5));
    CTypedPtrList<CObList, CQVDrwGeneral*>* list = new CTypedPtrList<CObList, CQVDrwGeneral*>;
    list->AddTail(a);
    list->AddTail(b);
    EXPECT_EQ(ConvertToContinousCurve(list), 0);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetHead(), b);
    // Chaining took this line out of the list without deleting it, so it is still freed here.
    delete a;
    delete b;
    delete list;
}
