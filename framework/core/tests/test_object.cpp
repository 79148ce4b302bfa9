// Runtime classes: one registry per process, classes of every loaded library
// in it, dynamic creation by name, derivation tests.

#include "archive_fixture.h"

#include <dlfcn.h>

TEST(RuntimeClass, RecordsNameSizeSchemaFactoryAndBase)
{
    // RUNTIME_CLASS yields the address of the class's one descriptor, so classes can be compared
    // by pointer.
    CRuntimeClass* c = RUNTIME_CLASS(CTestText);
    EXPECT_STREQ(c->m_lpszClassName, "CTestText");
    EXPECT_EQ(c->m_nObjectSize, (int)sizeof(CTestText));
    // The flag is combined with the version number 3 in one field, so the field cannot be compared
    // with the bare version.
    EXPECT_EQ(c->m_wSchema, VERSIONABLE_SCHEMA | 3u);
    EXPECT_NE(c->m_pfnCreateObject, nullptr);
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CObject));
    // Only the direct base is stored; more distant ones are reached by following m_pBaseClass from
    // class to class.
    EXPECT_EQ(RUNTIME_CLASS(CTestLabel)->m_pBaseClass, RUNTIME_CLASS(CTestText));
    // This value marks a class that can be created by name but not serialized, which is why
    // IsSerializable is false for it in the next test.
    EXPECT_EQ(RUNTIME_CLASS(CTestDynOnly)->m_wSchema, 0xFFFFu);
    EXPECT_EQ(RUNTIME_CLASS(CException)->m_pfnCreateObject, nullptr) << "DYNAMIC classes have no factory";
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CTestLabel label;
    EXPECT_EQ(label.GetRuntimeClass(), RUNTIME_CLASS(CTestLabel));
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CTestLabel)));
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CTestText)));
    EXPECT_TRUE(label.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(label.IsKindOf(RUNTIME_CLASS(CTestPoint)));
    // A null class is answered with false, so the walk along the bases must not take the null
    // after CObject for a match.
    EXPECT_FALSE(label.IsKindOf(nullptr));
    EXPECT_TRUE(RUNTIME_CLASS(CMemFile)->IsDerivedFrom(RUNTIME_CLASS(CFile)));
    EXPECT_FALSE(RUNTIME_CLASS(CFile)->IsDerivedFrom(RUNTIME_CLASS(CMemFile)));
    // Going through a CObject pointer leaves the real type to be found at run time.
    CObject* o = &label;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestText, o), &label);
    // A mismatch yields null and no exception, so callers have to test the result.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CTestPoint, o), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CTestText, o), &label);
    EXPECT_TRUE(label.IsSerializable());
    CTestDynOnly dyn;
    EXPECT_FALSE(dyn.IsSerializable());
}

TEST(RuntimeClass, CreationByName)
{
    EXPECT_EQ(CRuntimeClass::FromName("CTestPoint"), RUNTIME_CLASS(CTestPoint));
    EXPECT_EQ(CRuntimeClass::FromName("ctestpoint"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // CreateObject returns a new object that the caller owns, here held by a unique_ptr.
    std::unique_ptr<CObject> p(CRuntimeClass::CreateObject("CTestLabel"));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CTestLabel)));
    std::unique_ptr<CObject> q(RUNTIME_CLASS(CTestDynOnly)->CreateObject());
    EXPECT_TRUE(q && q->IsKindOf(RUNTIME_CLASS(CTestDynOnly)));
    // A known class without a factory and an unknown name both give null; the result alone does
    // not tell them apart.
    EXPECT_EQ(CRuntimeClass::CreateObject("CException"), nullptr) << "no factory";
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(RuntimeClass, TheFrameworksOwnClassesAreRegistered)
{
    for (const char* name : {"CObject", "CObList", "CObArray", "CWordArray", "CDWordArray", "CStringArray",
                             "CFile", "CMemFile", "CStdioFile", "CArchiveException", "CFileException"})
        EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << name;
    int n = 0;
    // A captureless lambda converts to a plain function pointer, so the counter has to travel
    // through the context argument.
    AfxDoForAllClasses([](const CRuntimeClass*, void* ctx) { ++*(int*)ctx; }, &n);
    // A lower bound is used because the total also includes the test classes and depends on which
    // libraries are loaded.
    EXPECT_GT(n, 15);
}

#ifdef FW_TEST_PLUGIN
// A library loaded at run time registers its classes in the same registry,
// objects of its classes are read from archives by name, and unloading it
// takes the classes out again.
TEST(RuntimeClass, ClassesOfALibraryLoadedLaterJoinTheOneRegistry)
{
    // If the name were already known, finding it after dlopen would prove nothing.
    ASSERT_EQ(CRuntimeClass::FromName("CPluginShape"), nullptr);
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // means the plugin's function must be fetched through this handle.
    void* h = dlopen(FW_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    CRuntimeClass* c = CRuntimeClass::FromName("CPluginShape");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CObject)) << "its base lives in FrameworkCore";

    Bytes e;
    // 0xFFFF announces a class not yet seen in the archive; 12 is the length of the name that
    // follows.
    e.w(0xFFFF).w(2).w(12).s("CPluginShape");  // new class of the plugin, schema 2
    e.l(1).l(99);                              //   its data
    LoadBytes(e.v, [&](CArchive& ar) {
        CObject* p = nullptr;
        ar >> p;
        // A failed assertion inside the lambda leaves only the lambda, so the test still goes on
        // to dlclose.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetRuntimeClass(), c);
        // The test has no declaration of the plugin's class, so it reads the second stored value,
        // 99, through an exported function.
        auto y = (LONG(*)(CObject*))dlsym(h, "PluginShapeY");
        ASSERT_NE(y, nullptr);
        EXPECT_EQ(y(p), 99);
        // The object's destructor lives in the plugin, so it has to be deleted before the library
        // is closed.
        delete p;
    });

    ASSERT_EQ(dlclose(h), 0);
    // From here on c points into the unloaded library, so only the lookup by name may be used.
    EXPECT_EQ(CRuntimeClass::FromName("CPluginShape"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CTestPoint"), nullptr);
}
#endif

// --- Win32 value types ------------------------------------------------------------

TEST(Win32Types, WindowsWidths)
{
    EXPECT_EQ(sizeof(BYTE), 1u);
    EXPECT_EQ(sizeof(WORD), 2u);
    EXPECT_EQ(sizeof(DWORD), 4u);
    // A native long has 8 bytes on 64-bit Linux, so LONG must be a narrower type there to keep the
    // Windows layout of POINT and RECT.
    EXPECT_EQ(sizeof(LONG), 4u);
    EXPECT_EQ(sizeof(BOOL), 4u);
    EXPECT_EQ(sizeof(UINT), 4u);
    EXPECT_EQ(sizeof(COLORREF), 4u);
    EXPECT_EQ(sizeof(POINT), 8u);
    EXPECT_EQ(sizeof(RECT), 16u);
    // Message parameters can carry pointers, so they follow the pointer size rather than staying
    // at 4 bytes.
    EXPECT_EQ(sizeof(WPARAM), sizeof(void*));
    EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
    EXPECT_EQ(TRUE, 1);
    EXPECT_EQ(FALSE, 0);
}

TEST(Win32Types, Colours)
{
    COLORREF c = RGB(0x12, 0x34, 0x56);
    EXPECT_EQ(c, 0x00563412u) << "red in the low byte";
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    EXPECT_EQ(RGB(255, 255, 255), 0x00FFFFFFu);
    EXPECT_EQ(LOWORD(0x12345678), 0x5678);
    EXPECT_EQ(HIWORD(0x12345678), 0x1234);
    // MAKELONG takes the low word first, the reverse of how the result reads.
    EXPECT_EQ(MAKELONG(0x5678, 0x1234), 0x12345678);
}

TEST(Win32Types, PointSizeRect)
{
    CPoint p(3, 4);
    p.Offset(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(p + CSize(1, 2), CPoint(5, 7));
    // Subtracting two points gives a size, while subtracting a size would give a point.
    EXPECT_EQ(p - CPoint(1, 1), CSize(3, 4));
    EXPECT_EQ(-p, CPoint(-4, -5));

    CRect r(10, 20, 30, 60);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(20, 40));
    // The centre is the mean of opposite edges: (10 + 30) / 2 = 20 and (20 + 60) / 2 = 40.
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(30, 60));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20))) << "right and bottom edges are outside";
    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    // The right edge lies left of the left one, so the width is -4 and the rectangle counts as
    // empty until NormalizeRect swaps the edges.
    CRect n(5, 5, 1, 1);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(1, 1, 5, 5));
    // Each side moves outward, so the width grows by 2 and the height by 4.
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(9, 18, 31, 62));
    // Deflating by the same amounts restores (10, 20, 30, 60), and the offset then moves the
    // corner to the origin.
    r.DeflateRect(1, 2);
    r.OffsetRect(-10, -20);
    EXPECT_EQ(r, CRect(0, 0, 20, 40));
    CRect i;
    EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(i, CRect(5, 5, 10, 10));
    // Without overlap the old result is not kept: i is emptied as well as false being returned.
    EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_TRUE(i.IsRectEmpty());
    CRect u;
    // The union is the smallest rectangle around both, including the gap between them.
    u.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6));
    EXPECT_EQ(u, CRect(0, 0, 6, 6));
    EXPECT_EQ(CRect(0, 0, 4, 4) + CPoint(1, 1), CRect(1, 1, 5, 5));
    EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 8, 8), CRect(2, 2, 4, 4));
    EXPECT_EQ(CRect(0, 0, 4, 4) | CRect(2, 2, 8, 8), CRect(0, 0, 8, 8));
    // The conversion gives a pointer to r itself, so lp is valid only as long as r is.
    LPCRECT lp = r;
    EXPECT_EQ(lp->right, 20);

    MSG msg{};
    msg.message = 0x0111;
    msg.wParam = 42;
    EXPECT_EQ(msg.wParam, 42u);
}
