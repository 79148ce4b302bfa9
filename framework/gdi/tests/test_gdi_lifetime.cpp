// Lifetime of GDI objects selected into device contexts: an object deleted
// while a DC holds it stays usable by that DC and goes on the last release;
// wrappers handed out by FromHandle never outlive their object with a handle.
// The sanitizer run turns any read of a freed record here into a failure.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <memory>

#include "fw_gdi.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

}  // namespace

TEST(GdiObjectLifetime, MemoryDCKeepsTheBitmapThatDiedBeforeIt)
{
    // The memory-DC idiom without selecting the old bitmap back: the bitmap
    // is destroyed first, the DC still reads its pixels and frees it last.
    CClientImage screen(8, 8, kWhite);
    CImageDC dc(&screen);
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
        auto bmp = std::make_unique<CBitmap>();
        ASSERT_TRUE(bmp->CreateCompatibleBitmap(&dc, 4, 4));
        mem.SelectObject(bmp.get());
        mem.FillSolidRect(0, 0, 4, 4, kRed);
        const HGDIOBJ h = bmp->GetSafeHandle();
        bmp.reset();
        // Still selected, now behind a wrapper of the DC's own.
        EXPECT_EQ(mem.GetCurrentBitmap()->GetSafeHandle(), h) << "freed while selected";
        dc.BitBlt(2, 2, 4, 4, &mem, 0, 0, SRCCOPY);
        dc.Flush();
        EXPECT_EQ(screen.GetPixel(5, 5), kRed);
    }
    // The same shape with both in one scope, the bitmap declared last.
    {
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, 4, 4);
        mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 4, 4, kRed);
    }
}

TEST(GdiObjectLifetime, ObjectDeletedWhileSelectedDrawsUntilItsLastRelease)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CGdiObject>()> make;
        std::function<void(CDC&)> draw;
        std::function<void(CDC&, const CClientImage&)> check;
    };
    // Fonts need the application: the test executable's, made before any test.
    const Case cases[] = {
        {"pen", [] { return std::make_unique<CPen>(PS_SOLID, 1, kRed); },
         [](CDC& dc) {
             dc.MoveTo(0, 5);
             dc.LineTo(20, 5);
         },
         [](CDC&, const CClientImage& img) { EXPECT_EQ(img.GetPixel(10, 5), kRed); }},
        {"brush", [] { return std::make_unique<CBrush>(kRed); },
         [](CDC& dc) { dc.Rectangle(2, 2, 12, 12); },
         [](CDC&, const CClientImage& img) { EXPECT_EQ(img.GetPixel(6, 6), kRed); }},
        {"font",
         [] {
             auto f = std::make_unique<CFont>();
             LOGFONT lf{};
             lf.lfHeight = -30;
             f->CreateFontIndirect(&lf);
             return f;
         },
         [](CDC& dc) { dc.TextOut(0, 0, CString("F")); },
         [](CDC& dc, const CClientImage&) {
             TEXTMETRIC tm{};
             ASSERT_TRUE(dc.GetTextMetrics(&tm));
             EXPECT_GE(tm.tmHeight, 30);  // the deleted font, not the 12-pixel stock one
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClientImage img(40, 40, kWhite);
        CImageDC dc(&img);
        std::unique_ptr<CGdiObject> obj = c.make();
        const HGDIOBJ h = obj->GetSafeHandle();
        CGdiObject* old = dc.SelectObject(obj.get());
        obj.reset();  // the wrapper goes; the DC keeps the object
        c.draw(dc);
        dc.Flush();
        c.check(dc, img);
        CGdiObject* held = CGdiObject::FromHandle(h);
        ASSERT_EQ(held->GetSafeHandle(), h);
        dc.SelectObject(old);  // the last release frees the object ...
        EXPECT_EQ(held->GetSafeHandle(), nullptr);  // ... and empties its wrapper
    }
}

TEST(GdiObjectLifetime, SavedStateAndDeleteDCHoldAndReleaseTheirObjects)
{
    CClientImage img(20, 20, kWhite);
    CPen* pen = new CPen(PS_SOLID, 1, kRed);
    const HGDIOBJ h = pen->GetSafeHandle();
    auto dc = std::make_unique<CImageDC>(&img);
    CPen* stock = dc->SelectObject(pen);
    const int saved = dc->SaveDC();
    dc->SelectObject(stock);
    ::DeleteObject(h);  // the framework's call on the handle: pen's wrapper is emptied
    EXPECT_EQ(pen->GetSafeHandle(), nullptr);
    delete pen;
    ASSERT_TRUE(dc->RestoreDC(saved));  // brings the deleted pen back into use
    dc->MoveTo(0, 3);
    dc->LineTo(10, 3);
    dc->Flush();
    EXPECT_EQ(img.GetPixel(4, 3), kRed);
    CGdiObject* held = CGdiObject::FromHandle(h);
    dc.reset();  // deleting the DC is the last release
    EXPECT_EQ(held->GetSafeHandle(), nullptr);
}

TEST(GdiObjectLifetime, FromHandleNeverHandsAStaleWrapperToANewObject)
{
    // A brush without an owner gets a FromHandle wrapper; it is freed, and
    // pens are made until one lands at the brush's old address.
    CBrush brush(kRed);
    const HGDIOBJ hOld = brush.Detach();
    CGdiObject* oldWrapper = CGdiObject::FromHandle(hOld);
    ASSERT_TRUE(oldWrapper->IsKindOf(RUNTIME_CLASS(CBrush)));
    ::DeleteObject(hOld);
    EXPECT_EQ(oldWrapper->GetSafeHandle(), nullptr);

    // The address sanitizer holds freed memory back for a while: allow for it.
    const int kTries = 1 << 22;
    for (int i = 0; i < kTries; ++i) {
        CPen pen(PS_SOLID, 1, kRed);
        const HGDIOBJ h = pen.Detach();
        if (h == hOld) {
            CGdiObject* w = CGdiObject::FromHandle(h);
            EXPECT_NE(w, oldWrapper);
            EXPECT_TRUE(w->IsKindOf(RUNTIME_CLASS(CPen)));
            EXPECT_EQ(w->GetSafeHandle(), h);
            ::DeleteObject(h);
            return;
        }
        ::DeleteObject(h);
    }
    GTEST_SKIP() << "the allocator never gave the old address back";
}

TEST(GdiObjectLifetime, FromHandleOfADCAnswersItsOwnerOrOneWrapper)
{
    CClientImage img(4, 4);
    CDC owner;
    owner.AttachImage(&img);
    EXPECT_EQ(CDC::FromHandle(owner.GetSafeHdc()), &owner);
    const HDC h = owner.Detach();  // nobody owns the state now
    CDC* temp = CDC::FromHandle(h);
    ASSERT_NE(temp, nullptr);
    EXPECT_NE(temp, &owner);
    EXPECT_EQ(temp->GetSafeHdc(), h);
    EXPECT_EQ(CDC::FromHandle(h), temp);
    CDC taker;
    taker.Attach(h);
    taker.SetPixel(1, 1, kRed);
    taker.Flush();
    EXPECT_EQ(img.GetPixel(1, 1), kRed);
}
