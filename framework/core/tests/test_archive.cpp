// The archive writes and reads the framework's persistent object format byte
// for byte. Every fixture below is
// written out by hand from that encoding, one builder call per field; each
// fixture is then checked three ways: storing gives exactly its bytes,
// loading them gives the values back and consumes every byte, and every
// truncated copy raises CArchiveException::endOfFile.

#include "archive_fixture.h"

#include <gtest/gtest-spi.h>

#include <functional>
#include <memory>

namespace {

struct Fixture {
    const char* name;
    std::function<ByteVec()> expected;
    std::function<void(CArchive&)> store;
    std::function<void(CArchive&, Owner&)> loadAndCheck;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// --- strings --------------------------------------------------------------

Fixture StringFixture(const char* name, size_t n, std::function<void(Bytes&)> lengthField)
{
    return Fixture{
        name,
        [n, lengthField] {
            Bytes e;
            lengthField(e);   // length in its form
            e.rep('a', n);    // the characters, no terminator
            return e.v;
        },
        [n](CArchive& ar) { ar << CString(Repeat('a', n)); },
        [n](CArchive& ar, Owner&) {
            CString s;
            ar >> s;
            EXPECT_EQ(s.GetLength(), (int)n);
            EXPECT_EQ(s.str(), Repeat('a', n));
        },
    };
}

// 璟峦通用模型文件(*.pre): the .pre filter text
const char* const kChinese = "\xE7\x92\x9F\xE5\xB3\xA6\xE9\x80\x9A\xE7\x94\xA8\xE6\xA8\xA1\xE5\x9E\x8B\xE6\x96\x87\xE4\xBB\xB6(*.pre)";

// --- the fixtures ---------------------------------------------------------

std::vector<Fixture> AllFixtures()
{
    std::vector<Fixture> f;

    f.push_back(Fixture{
        "Primitives",
        [] {
            Bytes e;
            e.b(0xAB);                 // BYTE
            e.w(0xBEEF);               // WORD
            e.l(-2);                   // LONG
            e.d(0xDEADBEEF);           // DWORD
            e.l(123456);               // int
            e.d(7u);                   // unsigned
            e.w(0xFFFE);               // short -2
            e.b('Z');                  // char
            e.f(1.5f);                 // float
            e.dbl(-0.1);               // double
            e.d(1);                    // BOOL TRUE, 32 bits
            e.d(0);                    // BOOL FALSE
            e.l(8).l(9);               // POINT
            e.l(1).l(2).l(3).l(4);     // RECT left top right bottom
            return e.v;
        },
        [](CArchive& ar) {
            ar << (BYTE)0xAB << (WORD)0xBEEF << (LONG)-2 << (DWORD)0xDEADBEEF << 123456 << 7u << (short)-2 << 'Z'
               << 1.5f << -0.1 << (BOOL)TRUE << (BOOL)FALSE;
            ar << CPoint(8, 9) << CRect(1, 2, 3, 4);
        },
        [](CArchive& ar, Owner&) {
            BYTE by; WORD w; LONG l; DWORD dw; int i; unsigned u; short s; char c; float fl; double db; BOOL b1, b2;
            POINT pt; RECT rc;
            ar >> by >> w >> l >> dw >> i >> u >> s >> c >> fl >> db >> b1 >> b2 >> pt >> rc;
            EXPECT_EQ(by, 0xAB);
            EXPECT_EQ(w, 0xBEEF);
            EXPECT_EQ(l, -2);
            EXPECT_EQ(dw, 0xDEADBEEFu);
            EXPECT_EQ(i, 123456);
            EXPECT_EQ(u, 7u);
            EXPECT_EQ(s, -2);
            EXPECT_EQ(c, 'Z');
            EXPECT_EQ(fl, 1.5f);
            EXPECT_EQ(db, -0.1);
            EXPECT_EQ(b1, TRUE);
            EXPECT_EQ(b2, FALSE);
            EXPECT_EQ(CPoint(pt), CPoint(8, 9));
            EXPECT_EQ(CRect(rc), CRect(1, 2, 3, 4));
        },
    });

    f.push_back(StringFixture("String254", 254, [](Bytes& e) { e.b(0xFE); /* BYTE length 254 */ }));
    f.push_back(StringFixture("String255", 255, [](Bytes& e) {
        e.b(0xFF);     // not a BYTE length
        e.w(0x00FF);   // WORD length 255
    }));
    f.push_back(StringFixture("String65533", 65533, [](Bytes& e) {
        e.b(0xFF);     // not a BYTE length
        e.w(0xFFFD);   // WORD length 65533, the largest WORD form
    }));
    f.push_back(StringFixture("String65534", 65534, [](Bytes& e) {
        e.b(0xFF);       // not a BYTE length
        e.w(0xFFFF);     // not a WORD length
        e.d(0x0000FFFE); // DWORD length 65534
    }));
    f.push_back(StringFixture("String65535", 65535, [](Bytes& e) {
        e.b(0xFF);       // not a BYTE length
        e.w(0xFFFF);     // not a WORD length
        e.d(0x0000FFFF); // DWORD length 65535
    }));
    f.push_back(StringFixture("StringEmpty", 0, [](Bytes& e) { e.b(0x00); /* BYTE length 0 */ }));

    f.push_back(Fixture{
        "StringChinese",
        [] {
            Bytes e;
            e.b(23);   // length: 8 characters of 2 CP936 bytes + 7 ASCII bytes
            e.raw({0xAD, 0x5A, 0xC2, 0xCD, 0xCD, 0xA8, 0xD3, 0xC3,    // 璟 峦 通 用
                   0xC4, 0xA3, 0xD0, 0xCD, 0xCE, 0xC4, 0xBC, 0xFE});  // 模 型 文 件
            e.s("(*.pre)");
            return e.v;
        },
        [](CArchive& ar) { ar << CString(kChinese); },
        [](CArchive& ar, Owner&) {
            CString s;
            ar >> s;
            EXPECT_EQ(s, kChinese);
        },
    });

    f.push_back(Fixture{
        "Counts",
        [] {
            Bytes e;
            e.w(0x0000);                 // count 0
            e.w(0xFFFE);                 // count 0xFFFE, the largest WORD form
            e.w(0xFFFF).d(0x0000FFFF);   // count 0xFFFF: marker + DWORD
            e.w(0xFFFF).d(0x00012345);   // count 0x12345
            return e.v;
        },
        [](CArchive& ar) {
            ar.WriteCount(0);
            ar.WriteCount(0xFFFE);
            ar.WriteCount(0xFFFF);
            ar.WriteCount(0x12345);
        },
        [](CArchive& ar, Owner&) {
            EXPECT_EQ(ar.ReadCount(), 0u);
            EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
            EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
            EXPECT_EQ(ar.ReadCount(), 0x12345u);
        },
    });

    f.push_back(Fixture{
        "NullObject",
        [] { return Bytes().w(0x0000 /* null tag */).v; },
        [](CArchive& ar) { ar << (CObject*)nullptr; },
        [](CArchive& ar, Owner&) {
            CObject* p = reinterpret_cast<CObject*>(1);
            ar >> p;
            EXPECT_EQ(p, nullptr);
        },
    });

    f.push_back(Fixture{
        "TwoObjectsOfOneClass",
        [] {
            Bytes e;
            e.w(0xFFFF);         // new class                      (index 1)
            e.w(1);              //   schema
            e.w(10);             //   name length
            e.s("CTestPoint");   //   name
            e.l(1).l(2);         // first object's data            (index 2)
            e.w(0x8001);         // class index 1
            e.l(3).l(4);         // second object's data           (index 3)
            return e.v;
        },
        [](CArchive& ar) {
            CTestPoint a(1, 2), b(3, 4);
            ar << &a << &b;
        },
        [](CArchive& ar, Owner& own) {
            CObject* a = nullptr;
            CObject* b = nullptr;
            ar >> a;
            own.add(a);
            ar >> b;
            own.add(b);
            ASSERT_TRUE(a && a->IsKindOf(RUNTIME_CLASS(CTestPoint)));
            ASSERT_TRUE(b && b->IsKindOf(RUNTIME_CLASS(CTestPoint)));
            EXPECT_NE(a, b);
            EXPECT_EQ(((CTestPoint*)a)->m_x, 1);
            EXPECT_EQ(((CTestPoint*)a)->m_y, 2);
            EXPECT_EQ(((CTestPoint*)b)->m_x, 3);
            EXPECT_EQ(((CTestPoint*)b)->m_y, 4);
        },
    });

    f.push_back(Fixture{
        "SameObjectTwice",
        [] {
            Bytes e;
            e.w(0xFFFF).w(1).w(10).s("CTestPoint");   // new class: tag, schema, name length, name (index 1)
            e.l(5).l(6);                              // the object's data                        (index 2)
            e.w(0x0002);                              // the same object again: its index
            return e.v;
        },
        [](CArchive& ar) {
            CTestPoint a(5, 6);
            ar << &a << &a;
        },
        [](CArchive& ar, Owner& own) {
            CTestPoint* a = nullptr;
            CTestPoint* b = nullptr;
            ar >> a;  // the typed reads of DECLARE_SERIAL
            own.add(a);
            ar >> b;
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a, b);
            EXPECT_EQ(a->m_x, 5);
            EXPECT_EQ(a->m_y, 6);
        },
    });

    f.push_back(Fixture{
        "ListOfTwoClasses",
        [] {
            Bytes e;
            e.w(5);                                    // count of the list
            e.w(0xFFFF).w(1).w(10).s("CTestPoint");    // new class CTestPoint            (index 1)
            e.l(1).l(2);                               //   point (1, 2)                  (index 2)
            e.w(0xFFFF).w(3).w(9).s("CTestText");      // new class CTestText, schema 3   (index 3)
            e.b(2).s("ab").l(10);                      //   text "ab", extra 10           (index 4)
            e.w(0x8001);                               // class index 1: CTestPoint
            e.l(5).l(6);                               //   point (5, 6)                  (index 5)
            e.w(0x8003);                               // class index 3: CTestText
            e.b(1).s("c").l(11);                       //   text "c", extra 11            (index 6)
            e.w(0x0002);                               // object index 2 again: point (1, 2)
            return e.v;
        },
        [](CArchive& ar) {
            CTestPoint p1(1, 2), p2(5, 6);
            CTestText t1("ab", 10), t2("c", 11);
            CTypedPtrList<CObList, CObject*> list;
            list.AddTail(&p1);
            list.AddTail(&t1);
            list.AddTail(&p2);
            list.AddTail(&t2);
            list.AddTail(&p1);
            list.Serialize(ar);
        },
        [](CArchive& ar, Owner& own) {
            CObList list;
            try {
                list.Serialize(ar);
            } catch (...) {
                for (POSITION pos = list.GetHeadPosition(); pos;) own.add(list.GetNext(pos));
                throw;
            }
            for (POSITION pos = list.GetHeadPosition(); pos;) own.add(list.GetNext(pos));
            ASSERT_EQ(list.GetCount(), 5);
            CObject* o[5];
            POSITION pos = list.GetHeadPosition();
            for (int i = 0; i < 5; i++) o[i] = list.GetNext(pos);
            ASSERT_TRUE(o[0]->IsKindOf(RUNTIME_CLASS(CTestPoint)));
            ASSERT_TRUE(o[1]->IsKindOf(RUNTIME_CLASS(CTestText)));
            ASSERT_TRUE(o[2]->IsKindOf(RUNTIME_CLASS(CTestPoint)));
            ASSERT_TRUE(o[3]->IsKindOf(RUNTIME_CLASS(CTestText)));
            EXPECT_EQ(o[4], o[0]);
            EXPECT_EQ(((CTestPoint*)o[2])->m_x, 5);
            EXPECT_EQ(((CTestText*)o[1])->m_strName, "ab");
            EXPECT_EQ(((CTestText*)o[1])->m_lExtra, 10);
            EXPECT_EQ(((CTestText*)o[3])->m_strName, "c");
            EXPECT_EQ(((CTestText*)o[3])->m_nSchema, 3u);   // current schema
        },
    });

    f.push_back(Fixture{
        "VersionableOlderSchema",
        [] {
            Bytes e;
            e.w(0xFFFF).w(2).w(9).s("CTestText");      // new class CTestText stored with schema 2 (index 1)
            e.b(3).s("old");                           //   schema-2 data: the name only            (index 2)
            e.w(0x8001);                               // class index 1: still schema 2
            e.b(1).s("x");                             //   name                                    (index 3)
            e.w(0xFFFF).w(1).w(10).s("CTestLabel");    // new class CTestLabel, schema 1            (index 4)
            e.b(1).s("L").w(0x0102);                   //   base part (schema 1: name only), flags  (index 5)
            return e.v;
        },
        nullptr,  // the current classes write schema 3: not this file
        [](CArchive& ar, Owner& own) {
            CTestText* a = nullptr;
            CTestText* b = nullptr;
            CTestLabel* c = nullptr;
            ar >> a;
            own.add(a);
            ar >> b;
            own.add(b);
            ar >> c;
            own.add(c);
            ASSERT_TRUE(a && b && c);
            EXPECT_EQ(a->m_nSchema, 2u);                // the stored schema, not the class's 3
            EXPECT_EQ(a->m_nSecondCall, (UINT)-1);      // readable once per object
            EXPECT_EQ(a->m_strName, "old");
            EXPECT_EQ(a->m_lExtra, -1);                 // not in schema 2
            EXPECT_EQ(b->m_nSchema, 2u);                // the class index keeps the stored schema
            EXPECT_EQ(b->m_strName, "x");
            EXPECT_EQ(c->m_nSchema, 1u);
            EXPECT_EQ(c->m_nLabelSchema, 1u);           // put back by the base for the derived class
            EXPECT_EQ(c->m_wFlags, 0x0102);
        },
    });

    f.push_back(Fixture{
        "NestedObjectsAndSelfReference",
        [] {
            Bytes e;
            e.w(0xFFFF).w(5).w(9).s("CTestNode");   // new class CTestNode, schema 5   (index 1)
            //                                         node A                            (index 2)
            e.w(0x8001);                            //   its child: class index 1 (node B, index 3)
            e.w(0x0003);                            //     B's child: B itself
            return e.v;
        },
        [](CArchive& ar) {
            CTestNode a, b;
            a.m_pChild = &b;
            b.m_pChild = &b;
            ar << &a;
        },
        [](CArchive& ar, Owner& own) {
            CTestNode* a = nullptr;
            ar >> a;
            own.add(a);
            ASSERT_TRUE(a);
            CTestNode* b = (CTestNode*)a->m_pChild;
            own.add(b);
            ASSERT_TRUE(b && b->IsKindOf(RUNTIME_CLASS(CTestNode)));
            EXPECT_EQ(b->m_pChild, b);
            EXPECT_EQ(b->m_nSchemaAfterChild, 5u);  // a back reference leaves the schema of the object being read
            EXPECT_EQ(a->m_nSchemaAfterChild, 5u);  // the outer object's schema survives its child
        },
    });

    return f;
}

// The big-index fixture: more than 0x7FFE classes and objects.
const DWORD kPoints = 0x7FFF;  // points take indexes 2 .. 0x8000

ByteVec BigIndexBytes()
{
    Bytes e;
    e.w(0xFFFF).w(1).w(10).s("CTestPoint");   // new class CTestPoint                 (index 1)
    e.l(0).l(0);                              //   point 0                            (index 2)
    for (DWORD k = 1; k < kPoints; k++) {
        e.w(0x8001);                          // class index 1
        e.l((LONG)k).l(-(LONG)k);             //   point k                            (index k + 2)
    }
    e.w(0xFFFF).w(3).w(9).s("CTestText");     // new class CTestText                  (index 0x8001)
    e.b(2).s("t1").l(1);                      //   text t1                            (index 0x8002)
    e.w(0x7FFF).d(0x80008001);                // class index 0x8001: 32-bit form with the class bit
    e.b(2).s("t2").l(2);                      //   text t2                            (index 0x8003)
    e.w(0x7FFE);                              // object index 0x7FFE (point 0x7FFC), last WORD form
    e.w(0x7FFF).d(0x00007FFF);                // object index 0x7FFF (point 0x7FFD), first 32-bit form
    e.w(0x7FFF).d(0x00008000);                // object index 0x8000: the last point
    e.w(0x7FFF).d(0x00008002);                // object index 0x8002: t1
    e.w(0x8001);                              // class index 1: still the WORD form
    e.l(7).l(8);                              //   one more point                     (index 0x8004)
    e.w(0x7FFF).d(0x00008004);                // object index 0x8004: that point
    return e.v;
}

Fixture BigIndexFixture()
{
    return Fixture{
        "BigIndex",
        BigIndexBytes,
        [](CArchive& ar) {
            std::unique_ptr<CTestPoint[]> pts(new CTestPoint[kPoints]);
            for (DWORD k = 0; k < kPoints; k++) {
                pts[k].m_x = (LONG)k;
                pts[k].m_y = -(LONG)k;
                ar << &pts[k];
            }
            CTestText t1("t1", 1), t2("t2", 2);
            CTestPoint last(7, 8);
            ar << &t1 << &t2 << &pts[0x7FFC] << &pts[0x7FFD] << &pts[kPoints - 1] << &t1 << &last << &last;
        },
        [](CArchive& ar, Owner& own) {
            std::vector<CTestPoint*> pts(kPoints);
            for (DWORD k = 0; k < kPoints; k++) {
                ar >> pts[k];
                own.add(pts[k]);
                ASSERT_TRUE(pts[k]);
                ASSERT_EQ(pts[k]->m_x, (LONG)k);
                ASSERT_EQ(pts[k]->m_y, -(LONG)k);
            }
            CTestText *t1, *t2, *t1again;
            CTestPoint *r1, *r2, *r3, *last, *lastAgain;
            ar >> t1;
            own.add(t1);
            ar >> t2;
            own.add(t2);
            ar >> r1 >> r2 >> r3 >> t1again >> last;
            own.add(last);
            ar >> lastAgain;
            ASSERT_TRUE(t1 && t2 && last);
            EXPECT_EQ(t1->m_strName, "t1");
            EXPECT_EQ(t2->m_strName, "t2");
            EXPECT_EQ(t2->m_lExtra, 2);
            EXPECT_EQ(r1, pts[0x7FFC]);
            EXPECT_EQ(r2, pts[0x7FFD]);
            EXPECT_EQ(r3, pts[kPoints - 1]);
            EXPECT_EQ(t1again, t1);
            EXPECT_EQ(last->m_x, 7);
            EXPECT_EQ(lastAgain, last);
        },
    };
}

std::vector<Fixture>& Fixtures()
{
    static std::vector<Fixture> all = [] {
        auto v = AllFixtures();
        v.push_back(BigIndexFixture());
        return v;
    }();
    return all;
}

class ArchiveFixture : public ::testing::TestWithParam<size_t> {
protected:
    const Fixture& F() const { return Fixtures()[GetParam()]; }
};

std::string FixtureName(const ::testing::TestParamInfo<size_t>& info) { return Fixtures()[info.param].name; }

// Hex dump of the first difference, so a failing fixture says where.
::testing::AssertionResult SameBytes(const ByteVec& got, const ByteVec& want)
{
    size_t n = std::min(got.size(), want.size());
    for (size_t i = 0; i < n; i++)
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "first difference at byte " << i << ": got 0x" << std::hex
                                                 << (int)got[i] << ", want 0x" << (int)want[i];
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << "size " << got.size() << ", want " << want.size();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST_P(ArchiveFixture, StoringGivesTheFixtureBytes)
{
    if (!F().store) {
        SUCCEED() << "a file of an older schema: the current classes write schema 3, so it is only read";
        return;
    }
    EXPECT_TRUE(SameBytes(StoreBytes(F().store), F().expected()));
}

TEST_P(ArchiveFixture, LoadingTheFixtureGivesTheValuesBack)
{
    const ByteVec bytes = F().expected();
    Owner own;
    size_t used = LoadBytes(bytes, [&](CArchive& ar) { F().loadAndCheck(ar, own); });
    EXPECT_EQ(used, bytes.size()) << "every byte of the fixture is read";
}

TEST_P(ArchiveFixture, EveryTruncatedCopyRaisesEndOfFile)
{
    const ByteVec bytes = F().expected();
    std::vector<size_t> cuts;
    for (size_t n = 0; n < bytes.size() && n < 80; n++) cuts.push_back(n);
    if (bytes.size() > 80) {
        const size_t step = std::max<size_t>(1, bytes.size() / 150);
        for (size_t n = 80; n < bytes.size(); n += step) cuts.push_back(n);
        for (size_t n = bytes.size() > 40 ? bytes.size() - 40 : 0; n < bytes.size(); n++) cuts.push_back(n);
    }
    for (size_t n : cuts) {
        ByteVec part(bytes.begin(), bytes.begin() + (std::ptrdiff_t)n);
        Owner own;
        // the checks of a partial load are not the point here
        ::testing::ScopedTrace trace(__FILE__, __LINE__, "cut at byte " + std::to_string(n));
        int cause = -1;
        {
            ::testing::TestPartResultArray ignored;
            ::testing::ScopedFakeTestPartResultReporter quiet(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &ignored);
            cause = LoadCause(part, [&](CArchive& ar) { F().loadAndCheck(ar, own); });
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ArchiveFixture, ::testing::Range<size_t>(0, Fixtures().size()), FixtureName);

// --- the same bytes on disk -----------------------------------------------

TEST(ArchiveFile, TheListFixtureOnDiskIsReadThroughCFile)
{
    // tests/data/list_two_classes.bin holds the ListOfTwoClasses fixture
    const std::string path = std::string(QV_SOURCE_DIR) + "/framework/core/tests/data/list_two_classes.bin";
    CFile file;
    CFileException fe;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &fe)) << fe.GetErrorMessage().GetString();
    ByteVec disk(file.GetLength());
    ASSERT_EQ(file.Read(disk.data(), (UINT)disk.size()), disk.size());
    const Fixture* list = nullptr;
    for (const Fixture& f : Fixtures())
        if (std::string(f.name) == "ListOfTwoClasses") list = &f;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(SameBytes(disk, list->expected()));

    file.SeekToBegin();
    Owner own;
    {
        CArchive ar(&file, CArchive::load, 4096);
        EXPECT_EQ(ar.m_strFileName, path.c_str());
        list->loadAndCheck(ar, own);
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), disk.size());
}

// --- errors -----------------------------------------------------------------

namespace {
void ReadOneObject(CArchive& ar)
{
    Owner own;
    CObject* p = nullptr;
    ar >> p;
    own.add(p);
}
}  // namespace

TEST(ArchiveErrors, AnUnknownClassNameRaisesBadClass)
{
    Bytes e;
    e.w(0xFFFF).w(1).w(12).s("CNoSuchClass");  // new class of a name nobody registered
    e.l(0).l(0);
    EXPECT_EQ(LoadCause(e.v, ReadOneObject), CArchiveException::badClass);
}

TEST(ArchiveErrors, AClassOnlyDynamicallyCreatableRaisesBadClass)
{
    Bytes e;
    e.w(0xFFFF).w(0xFFFF).w(12).s("CTestDynOnly");
    EXPECT_EQ(LoadCause(e.v, ReadOneObject), CArchiveException::badClass);
}

TEST(ArchiveErrors, ASchemaMismatchOfANonVersionableClassRaisesBadSchema)
{
    Bytes e;
    e.w(0xFFFF).w(2).w(10).s("CTestPoint");  // CTestPoint is schema 1, not versionable
    e.l(1).l(2);
    EXPECT_EQ(LoadCause(e.v, ReadOneObject), CArchiveException::badSchema);
}

TEST(ArchiveErrors, ANewerSchemaOfAVersionableClassIsHandedToTheObject)
{
    Bytes e;
    e.w(0xFFFF).w(7).w(9).s("CTestText");  // schema 7, newer than the class's 3
    e.b(1).s("n").l(3);
    Owner own;
    LoadBytes(e.v, [&](CArchive& ar) {
        CTestText* t = nullptr;
        ar >> t;
        own.add(t);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_nSchema, 7u);
    });
}

TEST(ArchiveErrors, ATypedReadOfAnotherClassRaisesBadClass)
{
    Bytes e;
    e.w(0xFFFF).w(1).w(10).s("CTestPoint");
    e.l(1).l(2);
    EXPECT_EQ(LoadCause(e.v,
                        [](CArchive& ar) {
                            CTestText* t = nullptr;
                            ar >> t;  // ReadObject(RUNTIME_CLASS(CTestText))
                            delete t;
                        }),
              CArchiveException::badClass);

    // and a back reference to an object of another class
    Bytes r;
    r.w(0xFFFF).w(1).w(10).s("CTestPoint").l(1).l(2);
    r.w(0x0002);
    EXPECT_EQ(LoadCause(r.v,
                        [](CArchive& ar) {
                            Owner own;
                            CTestPoint* p = nullptr;
                            ar >> p;
                            own.add(p);
                            CTestText* t = nullptr;  // stays NULL: the read raises
                            ar >> t;
                        }),
              CArchiveException::badClass);
}

TEST(ArchiveErrors, ImpossibleIndexesRaiseBadIndex)
{
    const ByteVec prefix = Bytes().w(0xFFFF).w(1).w(10).s("CTestPoint").l(1).l(2).v;  // class 1, object 2
    struct Case {
        const char* what;
        ByteVec tag;
    };
    const Case cases[] = {
        {"object index beyond the table", Bytes().w(0x0003).v},
        {"object index naming a class", Bytes().w(0x0001).v},
        {"class index beyond the table", Bytes().w(0x8005).v},
        {"class index 0", Bytes().w(0x8000).v},
        {"class index naming an object", Bytes().w(0x8002).v},
        {"32-bit object index beyond the table", Bytes().w(0x7FFF).d(0x00123456).v},
        {"32-bit class index beyond the table", Bytes().w(0x7FFF).d(0xFFFFFFFF).v},
    };
    for (const Case& c : cases) {
        ByteVec bytes = prefix;
        bytes.insert(bytes.end(), c.tag.begin(), c.tag.end());
        bytes.insert(bytes.end(), 16, 0);
        EXPECT_EQ(LoadCause(bytes,
                            [](CArchive& ar) {
                                ReadOneObject(ar);
                                ReadOneObject(ar);
                            }),
                  CArchiveException::badIndex)
            << c.what;
    }
}

TEST(ArchiveErrors, ReadClassOnAnObjectTagRaisesBadIndex)
{
    EXPECT_EQ(LoadCause(Bytes().w(0x0000).v, [](CArchive& ar) { ar.ReadClass(); }), CArchiveException::badIndex);
}

TEST(ArchiveErrors, TheThirtyTwoBitClassFormIsAcceptedForSmallIndexes)
{
    Bytes e;
    e.w(0xFFFF).w(1).w(10).s("CTestPoint").l(1).l(2);
    e.w(0x7FFF).d(0x80000001).l(3).l(4);  // class index 1 in the 32-bit form
    e.w(0x7FFF).d(0x00000003);            // object index 3 in the 32-bit form
    Owner own;
    LoadBytes(e.v, [&](CArchive& ar) {
        CTestPoint *a, *b, *c;
        ar >> a;
        own.add(a);
        ar >> b;
        own.add(b);
        ar >> c;
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->m_x, 3);
        EXPECT_EQ(c, b);
    });
}

TEST(ArchiveErrors, AHugeStoredLengthEndsAtTheEndOfTheDataWithoutAllocatingIt)
{
    Bytes e;
    e.b(0xFF).w(0xFFFF).d(0xFFFFFFF0);  // a string of almost 4 GB
    e.s("abc");                         // ... of which 3 bytes are there
    EXPECT_EQ(LoadCause(e.v,
                        [](CArchive& ar) {
                            CString s;
                            ar >> s;
                        }),
              CArchiveException::endOfFile);

    Bytes a;
    a.w(0xFFFF).d(0x7FFFFFF0);  // an array count of two thousand million
    a.w(1).w(2);
    EXPECT_EQ(LoadCause(a.v,
                        [](CArchive& ar) {
                            CDWordArray arr;
                            arr.Serialize(ar);
                        }),
              CArchiveException::endOfFile);
}

TEST(ArchiveErrors, WritingALoadingArchiveOrReadingAStoringOneRaises)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        try {
            WORD w;
            ar >> w;
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
            e->Delete();
        }
    }
    mf.SeekToBegin();
    {
        CArchive ar(&mf, CArchive::load);
        try {
            ar << (WORD)1;
            ADD_FAILURE() << "no exception";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
            e->Delete();
        }
    }
}

TEST(ArchiveErrors, ExceptionsAreHeapPointersCaughtAsCException)
{
    bool caught = false;
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, "x.pre");
    } catch (CException* e) {
        caught = true;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
        CArchiveException* ae = DYNAMIC_DOWNCAST(CArchiveException, e);
        ASSERT_NE(ae, nullptr);
        EXPECT_EQ(ae->m_cause, CArchiveException::badSchema);
        EXPECT_EQ(ae->m_strFileName, "x.pre");
        EXPECT_FALSE(e->GetErrorText().IsEmpty());
        e->Delete();
    }
    EXPECT_TRUE(caught);
}

// Bytes flipped at random in a valid archive: loading either works or raises
// an exception of the framework; it never crashes or reads out of bounds.
TEST(ArchiveErrors, CorruptCopiesRaiseOrLoadButNeverCrash)
{
    const Fixture* list = nullptr;
    for (const Fixture& f : Fixtures())
        if (std::string(f.name) == "ListOfTwoClasses") list = &f;
    ASSERT_NE(list, nullptr);
    const ByteVec good = list->expected();
    unsigned seed = 12345;
    auto rnd = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    int raised = 0, loaded = 0;
    for (int iter = 0; iter < 3000; iter++) {
        ByteVec bad = good;
        int flips = 1 + (int)(rnd() % 4);
        for (int k = 0; k < flips; k++) bad[rnd() % bad.size()] = (BYTE)rnd();
        Owner own;
        int cause = LoadCause(bad, [&](CArchive& ar) {
            CObList l;
            try {
                l.Serialize(ar);
            } catch (...) {
                for (POSITION pos = l.GetHeadPosition(); pos;) own.add(l.GetNext(pos));
                throw;
            }
            for (POSITION pos = l.GetHeadPosition(); pos;) own.add(l.GetNext(pos));
        });
        if (cause == -1) loaded++;
        else raised++;
        EXPECT_NE(cause, -2) << "only archive exceptions for damaged data";
    }
    EXPECT_GT(raised, 0);
    EXPECT_GT(loaded + raised, 0);
}

// --- other archive operations --------------------------------------------------

TEST(ArchiveMisc, UnicodeStringsOfTheFrameworkAreRead)
{
    Bytes e;
    e.b(0xFF).w(0xFFFE);           // Unicode marker
    e.b(3);                        // length in characters
    e.raw({'a', 0, 0x9F, 0x74, 'b', 0});  // a 璟 (U+749F) b in UTF-16LE
    Owner own;
    LoadBytes(e.v, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, "a\xE7\x92\x9F" "b");
    });
}

TEST(ArchiveMisc, GetObjectSchemaOutsideAnObjectIsMinusOne)
{
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);
    ar.SetObjectSchema(4);
    EXPECT_EQ(ar.GetObjectSchema(), 4u);
    EXPECT_EQ(ar.GetObjectSchema(), (UINT)-1);
}

TEST(ArchiveMisc, TheDocumentPointerIsJustAPointer)
{
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    EXPECT_EQ(ar.m_pDocument, nullptr);
    ar.m_pDocument = reinterpret_cast<CDocument*>(0x1000);
    EXPECT_EQ(ar.m_pDocument, reinterpret_cast<CDocument*>(0x1000));
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
}

TEST(ArchiveMisc, WriteStringAndReadStringWorkOnLines)
{
    ByteVec bytes = StoreBytes([](CArchive& ar) {
        ar.WriteString("one\r\n");
        ar.WriteString("\xE6\x96\x87\n");  // 文: stored in CP936
        ar.WriteString("last");
    });
    EXPECT_TRUE(SameBytes(bytes, Bytes().s("one\r\n").raw({0xCE, 0xC4}).s("\nlast").v));
    LoadBytes(bytes, [](CArchive& ar) {
        CString s;
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_EQ(s, "one");
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_EQ(s, "\xE6\x96\x87");
        EXPECT_TRUE(ar.ReadString(s));
        EXPECT_EQ(s, "last");
        EXPECT_FALSE(ar.ReadString(s));
        EXPECT_TRUE(s.IsEmpty());
    });
}

TEST(ArchiveMisc, MapObjectMakesLaterReferencesBackReferences)
{
    CTestPoint known(1, 1);
    ByteVec bytes = StoreBytes([&](CArchive& ar) {
        ar.MapObject(&known);  // index 1
        ar << &known;
    });
    EXPECT_TRUE(SameBytes(bytes, Bytes().w(0x0001).v));
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(&known);
        CTestPoint* p = nullptr;
        ar >> p;
        EXPECT_EQ(p, &known);
    });
}

TEST(ArchiveMisc, ANonSerialClassCannotBeWritten)
{
    CTestDynOnly o;
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    try {
        ar << &o;
        ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::badClass);
        e->Delete();
    }
}

TEST(ArchiveMisc, SmallBuffersAndLargeBlocksGiveTheSameBytes)
{
    auto write = [](CArchive& ar) {
        for (int i = 0; i < 1000; i++) ar << (DWORD)i << CString(Repeat('x', (size_t)(i % 300)));
        ByteVec block(10000, 0x5A);
        ar.Write(block.data(), (UINT)block.size());
    };
    ByteVec big, small;
    {
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store, 65536);
            write(ar);
        }  // the destructor flushes
        big.resize(mf.GetLength());
        mf.SeekToBegin();
        mf.Read(big.data(), (UINT)big.size());
    }
    {
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store, 16);
            write(ar);
        }
        small.resize(mf.GetLength());
        mf.SeekToBegin();
        mf.Read(small.data(), (UINT)small.size());
    }
    EXPECT_TRUE(SameBytes(small, big));

    CMemFile mf;
    mf.Write(big.data(), (UINT)big.size());
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load, 16);
    for (int i = 0; i < 1000; i++) {
        DWORD v;
        CString s;
        ar >> v >> s;
        ASSERT_EQ(v, (DWORD)i);
        ASSERT_EQ(s.GetLength(), i % 300);
    }
    ByteVec block(10000);
    EXPECT_EQ(ar.Read(block.data(), (UINT)block.size()), 10000u);
    EXPECT_EQ(block[9999], 0x5A);
    EXPECT_EQ(ar.Read(block.data(), 1), 0u);  // raw reads return short at the end
}
