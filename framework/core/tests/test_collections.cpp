// Lists keep their positions while other elements come and go; arrays grow,
// insert and remove like the framework's; both serialise as count then
// elements.

#include "archive_fixture.h"

#include <vector>

namespace {
// Walks by GetNext, which returns the element at pos and moves pos to the next one. After the tail
// pos becomes null, so an empty list gives an empty vector. Each element is dereferenced for m_x,
// so lists passed here must hold no null pointers.
template <class LIST>
std::vector<LONG> Xs(const LIST& list)
{
    std::vector<LONG> v;
    for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos)->m_x);
    return v;
}
}  // namespace

TEST(CTypedPtrList, PositionsStayValidWhileOtherElementsAreRemoved)
{
    CTestPoint p[6] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};
    CTypedPtrList<CObList, CTestPoint*> list;
    POSITION pos[6];
    // AddTail returns the position of the new element; all six are kept here so that they can be
    // used again after the list has changed around them.
    for (int i = 0; i < 6; i++) pos[i] = list.AddTail(&p[i]);

    // These four removals take away both neighbours of the pair 2, 3: element 1 before it and
    // element 4 after it, then the two ends. The list is left as 2, 3, so the links of both
    // survivors have been rewritten at least once.
    list.RemoveAt(pos[1]);
    list.RemoveAt(pos[4]);
    EXPECT_EQ(list.RemoveHead(), &p[0]);
    EXPECT_EQ(list.RemoveTail(), &p[5]);
    // the survivors' positions still lead to them and to each other
    EXPECT_EQ(list.GetAt(pos[2]), &p[2]);
    EXPECT_EQ(list.GetAt(pos[3]), &p[3]);
    // GetNext gives the element at walk and then advances walk, so the first call returns element
    // 2 and leaves walk on element 3, and the second returns element 3 and leaves null.
    POSITION walk = pos[2];
    EXPECT_EQ(list.GetNext(walk), &p[2]);
    EXPECT_EQ(walk, pos[3]);
    EXPECT_EQ(list.GetNext(walk), &p[3]);
    EXPECT_EQ(walk, nullptr);
    walk = pos[3];
    list.GetPrev(walk);
    EXPECT_EQ(walk, pos[2]);
    EXPECT_EQ(list.GetCount(), 2);

    // and through insertions around them
    POSITION before = list.InsertBefore(pos[2], &p[1]);
    // The list was 1, 2, 3 after the insertion before element 2. Putting 4 straight after element
    // 2 gives 1, 2, 4, 3.
    POSITION after = list.InsertAfter(pos[2], &p[4]);
    EXPECT_EQ(list.GetAt(pos[2]), &p[2]);
    EXPECT_EQ(Xs(list), (std::vector<LONG>{1, 2, 4, 3}));
    EXPECT_EQ(list.GetHeadPosition(), before);
    list.RemoveAt(after);
    list.AddHead(&p[0]);
    EXPECT_EQ(Xs(list), (std::vector<LONG>{0, 1, 2, 3}));
    EXPECT_EQ(list.GetAt(pos[3]), &p[3]);

    // removing every other element while walking
    for (POSITION it = list.GetHeadPosition(); it;) {
        // The position is saved before GetNext moves the iterator on, so that the element removed
        // is never the one the loop stands on. With 0, 1, 2, 3 the even values 0 and 2 go and 1
        // and 3 stay.
        POSITION cur = it;
        CTestPoint* q = list.GetNext(it);
        if (q->m_x % 2 == 0) list.RemoveAt(cur);
    }
    EXPECT_EQ(Xs(list), (std::vector<LONG>{1, 3}));
}

TEST(CTypedPtrList, FindHeadTailAndLists)
{
    CTestPoint a(1, 0), b(2, 0), c(3, 0);
    CTypedPtrList<CObList, CTestPoint*> list, other;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    // The list becomes a, b, a. The repeated pointer lets the two forms of Find be told apart.
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &a);
    POSITION first = list.Find(&a);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search starts after the given position, not at it. Passing the first match therefore
    // finds the second a at the tail instead of the same element again.
    EXPECT_EQ(list.Find(&a, first), list.GetTailPosition());
    EXPECT_EQ(list.Find(&c), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(1)), &b);
    // Three elements have the indexes 0 to 2. An index one past the end and a negative one both
    // give a null position instead of an error.
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    // Replaces b by c in place, and the next line replaces the second a by b, so a, b, a becomes
    // a, c, b with m_x values 1, 3, 2.
    list.SetAt(list.FindIndex(1), &c);
    list.GetAt(list.FindIndex(2)) = &b;  // through the TYPE& the framework hands out
    EXPECT_EQ(Xs(list), (std::vector<LONG>{1, 3, 2}));

    other.AddTail(&c);
    // Appending or prepending a list adds its elements, not the list itself. The single c in other
    // lands at both ends, and other still holds it, as the check at the end of the test shows.
    list.AddTail(&other);
    list.AddHead(&other);
    EXPECT_EQ(Xs(list), (std::vector<LONG>{3, 1, 3, 2, 3}));
    // Source and target are the same, so a copy loop that ran until the tail would chase its own
    // additions. Five elements must become exactly ten.
    list.AddTail(&list);  // a list appended to itself doubles once
    EXPECT_EQ(list.GetCount(), 10);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTailPosition(), nullptr);

    // the typed list is a CObList for code that takes one
    CObList& base = other;
    EXPECT_EQ(base.GetHead(), &c);
}

TEST(CObList, SerializesCountThenObjectReferences)
{
    CTestPoint a(1, 2);
    CObList list;
    list.AddTail(&a);
    // The cast makes the null an element pointer, because AddTail also has a form that takes a
    // pointer to a list.
    list.AddTail((CObject*)nullptr);
    list.AddTail(&a);
    ByteVec got = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    Bytes want;
    want.w(3);                                        // count
    // The first use of a class writes the new-class tag 0xFFFF, schema 1, the name's length 10 and
    // the name, and then the object's own two values.
    want.w(0xFFFF).w(1).w(10).s("CTestPoint").l(1).l(2);  // the object
    want.w(0);                                        // null
    // The class took index 1 in the archive's table and the object index 2, so the second mention
    // is only that index. Null has index 0.
    want.w(2);                                        // the object again
    EXPECT_EQ(got, want.v);
}

TEST(CStringList, StoresStrings)
{
    CStringList list;
    list.AddTail("a");
    list.AddTail(CString("bc"));
    list.AddHead("z");
    // The literal is not the stored string, so this match has to be by content, not by address.
    EXPECT_NE(list.Find("bc"), nullptr);
    ByteVec got = StoreBytes([&](CArchive& ar) { list.Serialize(ar); });
    // Each string is a length byte followed by its characters. AddHead put z in front, so the
    // stored order is z, a, bc.
    EXPECT_EQ(got, Bytes().w(3).b(1).s("z").b(1).s("a").b(2).s("bc").v);
    CStringList back;
    LoadBytes(got, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetTail(), "bc");
}

TEST(CPtrList, HoldsPlainPointers)
{
    int x = 1, y = 2;
    CTypedPtrList<CPtrList, int*> list;
    list.AddTail(&x);
    list.AddTail(&y);
    // The typed wrapper returns int*, so the value can be read without a cast. The list holds only
    // pointers to the two locals and does not own them.
    EXPECT_EQ(*list.GetTail(), 2);
    EXPECT_EQ(list.RemoveHead(), &x);
    EXPECT_EQ(list.GetCount(), 1);
}

// --- arrays -------------------------------------------------------------------

namespace {
struct Rec {
    int size;
    double value;
    char name[12];
};
// 4 bytes of int, 4 of padding, 8 of double, 12 of name and 4 of tail padding make 32. Records are
// stored as raw bytes, so this size is also part of the stored form checked further down.
static_assert(sizeof(Rec) == 32);
}  // namespace

TEST(CArray, GrowthZeroFillsNewPlainElementsAndKeepsOldOnes)
{
    CArray<Rec, Rec&> arr;
    // The second argument is the grow step. It may reserve room but does not count as elements, so
    // the size is 2, not 10.
    arr.SetSize(2, 10);
    EXPECT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr.GetUpperBound(), 1);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(arr[i].size, 0);
        EXPECT_EQ(arr[i].value, 0.0);
        // The last byte of name is checked so that zeroing only the leading members would not
        // pass.
        EXPECT_EQ(arr[i].name[11], 0);
    }
    arr[1].size = 7;
    arr.SetSize(50);  // beyond the first allocation
    EXPECT_EQ(arr[1].size, 7);
    EXPECT_EQ(arr[49].size, 0);
    // Leaves a stale value in slot 49. The array then shrinks to 10 and grows back to 50, and the
    // slot must read 0, not 9, even if the memory was never released in between.
    arr[49].size = 9;
    arr.SetSize(10);  // shrinking keeps the rest
    EXPECT_EQ(arr[1].size, 7);
    arr.SetSize(50);  // regrown elements are zero again
    EXPECT_EQ(arr[49].size, 0);
    arr.RemoveAll();
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_EQ(arr.GetData(), nullptr);
}

TEST(CArray, AddSetAtGrowAppendAndCopy)
{
    CArray<int, int> a;
    // Add returns the index of the new element, which equals the size before the call.
    for (int i = 0; i < 1000; i++) EXPECT_EQ(a.Add(i), i);
    EXPECT_EQ(a.GetSize(), 1000);
    for (int i = 0; i < 1000; i++) ASSERT_EQ(a[i], i);
    // Writing past the end grows the array to index + 1, here 1006, and the skipped elements 1000
    // to 1004 are zero.
    a.SetAtGrow(1005, 5);
    EXPECT_EQ(a.GetSize(), 1006);
    EXPECT_EQ(a[1002], 0);
    EXPECT_EQ(a[1005], 5);
    a.SetAt(0, -1);
    EXPECT_EQ(a.GetAt(0), -1);
    a.ElementAt(1) = -2;
    EXPECT_EQ(a[1], -2);

    CArray<int, int> b;
    b.Add(7);
    // Append returns the index where the added elements start. b held one element, so that is 1,
    // and the size becomes 1 + 1006 = 1007.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.GetSize(), 1007);
    EXPECT_EQ(b[1], -1);
    // Copy replaces the content instead of adding to it, so the 7 is gone and the size falls to
    // 1006.
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 1006);
    EXPECT_EQ(b[0], -1);
    // The source is the array that grows, so it may move during the call. The second copy starts
    // at 1006, where the -1 from index 0 must appear again.
    b.Append(b);
    EXPECT_EQ(b.GetSize(), 2012);
    EXPECT_EQ(b[1006], -1);
    // Giving up spare room may move the elements. The last one, 2011 = 1006 + 1005, must still be
    // the 5 set by SetAtGrow.
    b.FreeExtra();
    EXPECT_EQ(b[2011], 5);
}

TEST(CArray, InsertionAndRemoval)
{
    CArray<int, int> a;
    for (int i = 0; i < 5; i++) a.Add(i);             // 0 1 2 3 4
    a.InsertAt(2, 9);                                 // 0 1 9 2 3 4
    a.InsertAt(0, 8, 2);                              // 8 8 0 1 9 2 3 4
    a.InsertAt(10, 7);                                // beyond the end: grows, gap zero
    const int want1[] = {8, 8, 0, 1, 9, 2, 3, 4, 0, 0, 7};
    ASSERT_EQ(a.GetSize(), 11);
    for (int i = 0; i < 11; i++) EXPECT_EQ(a[i], want1[i]) << i;
    // Undoes the insertions from the back: indexes 8 to 10 go first, then the two 8s at the front.
    // That leaves 0 1 9 2 3 4, where index 2 is the 9.
    a.RemoveAt(8, 3);
    a.RemoveAt(0, 2);
    a.RemoveAt(2);
    const int want2[] = {0, 1, 2, 3, 4};
    ASSERT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; i++) EXPECT_EQ(a[i], want2[i]) << i;

    CArray<int, int> b;
    b.Add(100);
    b.Add(200);
    a.InsertAt(1, &b);                                // 0 100 200 1 2 3 4
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[1], 100);
    EXPECT_EQ(a[2], 200);
    EXPECT_EQ(a[3], 1);
    // The elements being inserted are also the ones being shifted. The old content must come out
    // twice in a row, so old elements 0 and 1 are found again at 7 and 8.
    a.InsertAt(0, &a);                                // inserting itself
    EXPECT_EQ(a.GetSize(), 14);
    EXPECT_EQ(a[7], 0);
    EXPECT_EQ(a[8], 100);

    // an element of the array itself as the value, across a reallocation
    CArray<int, const int&> c;
    c.Add(42);
    // The value is passed by reference and points into the array's own storage, which InsertAt
    // shifts and sometimes reallocates. Unless the value is taken before that, some slots would
    // not hold 42.
    for (int i = 0; i < 100; i++) c.InsertAt(0, c[c.GetUpperBound()]);
    for (int i = 0; i < c.GetSize(); i++) ASSERT_EQ(c[i], 42);
}

TEST(CArray, ElementsWithOwnMemoryMoveSafely)
{
    CStringArray a;
    for (int i = 0; i < 200; i++) {
        CString s;
        s.Format("string number %d, long enough to live on the heap", i);
        a.Add(s);
    }
    a.Add("short");
    a.InsertAt(0, "first");
    // At this point index 100 holds string 99, since "first" pushed all strings up by one. The
    // three copies move it to 103, and removing strings 0 and 1 in the next step brings it to 101
    // and the copies to 98 to 100.
    a.InsertAt(100, CString("middle"), 3);
    a.RemoveAt(1, 2);
    EXPECT_EQ(a[0], "first");
    EXPECT_EQ(a[1], "string number 2, long enough to live on the heap");
    EXPECT_EQ(a[98], "middle");
    EXPECT_EQ(a[101], "string number 99, long enough to live on the heap");
    EXPECT_EQ(a[a.GetUpperBound()], "short");
    // Keeps "first" and strings 2 and 3. The two slots added again afterwards must be newly made
    // empty strings, not leftovers of the removed ones.
    a.SetSize(3);
    EXPECT_EQ(a[2], "string number 3, long enough to live on the heap");
    a.SetSize(5);
    EXPECT_TRUE(a[4].IsEmpty());
}

TEST(CArray, NamedArraysSerializeAsCountThenElements)
{
    CWordArray w;
    w.Add(1);
    w.Add(0xBEEF);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { w.Serialize(ar); }),
              Bytes().w(2).w(1).w(0xBEEF).v);  // count, then the raw WORDs

    CDWordArray d;
    d.Add(0x01020304);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { d.Serialize(ar); }), Bytes().w(1).d(0x01020304).v);

    CByteArray b;
    b.Add(9);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { b.Serialize(ar); }), Bytes().w(1).b(9).v);

    CStringArray s;
    s.Add("ab");
    s.Add("");
    // An empty string is stored as its zero length byte alone.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Serialize(ar); }), Bytes().w(2).b(2).s("ab").b(0).v);

    CArray<Rec, Rec&> r;
    r.SetSize(1);
    r[0].size = 32;
    r[0].value = 2.0;
    std::strcpy(r[0].name, "n");
    ByteVec rb = StoreBytes([&](CArchive& ar) { r.Serialize(ar); });
    ASSERT_EQ(rb.size(), 2u + 32u);  // count, then the record's raw bytes, padding included
    CArray<Rec, Rec&> r2;
    LoadBytes(rb, [&](CArchive& ar) { r2.Serialize(ar); });
    ASSERT_EQ(r2.GetSize(), 1);
    EXPECT_EQ(r2[0].size, 32);
    EXPECT_EQ(r2[0].value, 2.0);
    EXPECT_STREQ(r2[0].name, "n");

    // many elements: the count takes its 32-bit form
    CWordArray big;
    big.SetSize(70000);
    big[69999] = 5;
    ByteVec bb = StoreBytes([&](CArchive& ar) { big.Serialize(ar); });
    // The 16-bit count cannot hold 70000, so 0xFFFF is written as a marker and a 32-bit count
    // follows, 6 bytes in all. The elements take 70000 * 2 = 140000 bytes.
    ASSERT_EQ(bb.size(), 6u + 140000u);
    EXPECT_EQ(ByteVec(bb.begin(), bb.begin() + 6), Bytes().w(0xFFFF).d(70000).v);
    CWordArray big2;
    LoadBytes(bb, [&](CArchive& ar) { big2.Serialize(ar); });
    EXPECT_EQ(big2.GetSize(), 70000);
    EXPECT_EQ(big2[69999], 5);
}

TEST(CTypedPtrArray, ObjectArraysStoreReferences)
{
    CTestPoint a(1, 2);
    CTypedPtrArray<CObArray, CTestPoint*> arr;
    arr.Add(&a);
    arr.Add(&a);
    // The cast types the null as an element, as InsertAt also has a form that takes a pointer to
    // an array.
    arr.InsertAt(1, (CTestPoint*)nullptr);
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr[0], &a);
    EXPECT_EQ(arr.GetAt(1), nullptr);
    ByteVec got = StoreBytes([&](CArchive& ar) { arr.Serialize(ar); });
    EXPECT_EQ(got, Bytes().w(3).w(0xFFFF).w(1).w(10).s("CTestPoint").l(1).l(2).w(0).w(2).v);

    CTypedPtrArray<CObArray, CTestPoint*> back;
    Owner own;
    LoadBytes(got, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 3);
    // Loading created one object for both references, so it is handed over once: back[2] is the
    // same pointer and back[1] is null.
    own.add(back[0]);
    EXPECT_EQ(back[0]->m_y, 2);
    EXPECT_EQ(back[1], nullptr);
    EXPECT_EQ(back[2], back[0]);
    back.ElementAt(1) = back[0];
    EXPECT_EQ(back.GetAt(1), back[0]);
}

TEST(CPtrArray, PointersHaveNoStoredForm)
{
    CPtrArray arr;
    int x;
    arr.Add(&x);
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    try {
        // An address would mean nothing when read back, so storing must raise. If it returns
        // normally, the next line reports the failure.
        arr.Serialize(ar);
        ADD_FAILURE() << "no exception";
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)));
        // Framework exceptions are caught by pointer, and the handler that ends them releases them
        // with Delete.
        e->Delete();
    }
}
