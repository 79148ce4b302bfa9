// The text: its stored record, its face limits, its box as GDI measures it,
// its display lists (freed whatever they hold) and its pictures both ways.
#include "curve_test_util.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "fw_winapp.h"

#include "QVSimpleText.h"

using qvtest::Scene;
using P = QVPoint2<double>;

namespace
{
const char* const kFace = "WenQuanYi Micro Hei"; // pinned, so no other CJK face changes a result
// The background of the scenes. Ink treats every other colour as drawn, including the pale pixels
// at smoothed edges.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

// Fonts need the application object (one per test process).
void EnsureApp()
{
    // Static, so the argument pointers stay valid after the function returns. The static result
    // below makes the start-up run once, however many tests call this.
    static int argc = 1;
    static char arg0[] = "VorlaneTests";
    static char* argv[] = {arg0, nullptr};
    static const BOOL made = AfxWinInit(argc, argv);
    (void)made;
}

// Opens the cache fields.
class Text : public CQVSimpleText
{
public:
    using CQVSimpleText::_CreateFont;
    // The display lists are numbered in a row from First() to First() + Count() - 1.
    int First() const { return m_iFirstList; }
    int Count() const { return m_iListCount; }
    // Set for outline lists only. A bitmap list leaves it at 0 and is matched by its cached pixel
    // height instead.
    int Valid() const { return m_bListValid; }
    int Cached() const { return m_iCachedPixelHeight; }
};

// A world height whose pixel height (the length of (h, h) in pixels, one
// unit a pixel in the scene) truncates to p.
double HeightFor(int p) { return (p + 0.5) / std::sqrt(2.0); }

std::unique_ptr<Text> MakeText(const char* text, int pixels, double x = 10, double y = 10)
{
    auto t = std::make_unique<Text>();
    t->SetFontName(kFace);
    t->SetText(text);
    t->SetPosition(x, y);
    // For 20 pixels the height is 20.5 / 1.41421, about 14.496. The length of (h, h) is then 20.5,
    // which truncates to 20. The half pixel keeps a rounding error from slipping to 19.
    t->SetHeight(HeightFor(pixels));
    t->SetColor(kRed, FALSE);
    return t;
}

// These values must agree with text.hex, since the stored bytes are compared whole. The caller
// owns the text.
CQVSimpleText* FixtureText()
{
    CQVSimpleText* t = new CQVSimpleText;
    t->SetColor(kRed, FALSE);
    t->SetName("文字1");
    t->SetLayerName("0");
    t->SetID(3);
    t->SetAddStage(0, 1);
    t->SetText("边坡");
    t->SetPosition(10, 20);
    t->SetHeight(2.5);
    t->SetRotateAngle(30);
    t->SetFontName("黑体");
    t->SetAutoDeletable(1);
    return t;
}

// The box of every pixel that is not background.
struct InkBox
{
    // The limits start inverted, so the first inked pixel sets all four. With no ink they stay
    // that way and n is 0, which is why tests check n before using the box.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
};
InkBox Ink(const CClientImage& img)
{
    InkBox b;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.GetPixel(x, y) != kWhite)
            {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
                ++b.n;
            }
    return b;
}
} // namespace

TEST(TextArchive, StoresTheDocumentedRecordAndReadsItBack)
{
    std::unique_ptr<CQVSimpleText> t(FixtureText());
    const std::vector<BYTE> fixture = qvtest::HexFixture("text.hex");
    EXPECT_EQ(qvtest::Store(t.get()), fixture);
    std::unique_ptr<CObject> loaded(qvtest::Load(fixture));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetRuntimeClass(), RUNTIME_CLASS(CQVSimpleText));
    const CQVSimpleText* back = static_cast<const CQVSimpleText*>(loaded.get());
    EXPECT_STREQ((const char*)back->GetText(), "边坡");
    EXPECT_STREQ(back->GetFontName(), "黑体");
    EXPECT_EQ(back->GetRotateAngle(), 30.0);
    EXPECT_EQ(back->AutoDeletable(), 1);
    // Covers the fields that no getter above looks at, such as the name, layer and colour.
    EXPECT_EQ(qvtest::Store(loaded.get()), fixture) << "loading then storing gives the same bytes";

    // Schema 4 had no auto-delete flag: the default stays.
    std::unique_ptr<CObject> old(qvtest::Load(qvtest::HexFixture("text_schema4.hex")));
    ASSERT_NE(old, nullptr);
    // The current fixture stores a 1 here, so the 0 shows that the flag is not read from the older
    // record. The angle below shows that the fields before it still line up.
    EXPECT_EQ(static_cast<CQVSimpleText*>(old.get())->AutoDeletable(), 0);
    EXPECT_EQ(static_cast<CQVSimpleText*>(old.get())->GetRotateAngle(), 30.0);
}

TEST(TextArchive, DamagedRecordsRaiseOrLoadAndStaySafeToUse)
{
    EnsureApp();
    const std::vector<BYTE> fixture = qvtest::HexFixture("text.hex");
    const size_t own = fixture.size() - (109 + 4);
    // The cuts fall near the start, at the last 113 bytes, 3 and 40 bytes into them, inside the
    // face field, and one byte before the end.
    for (size_t cut : {size_t(5), own, own + 3, own + 40, fixture.size() - 30, fixture.size() - 1})
    {
        std::vector<BYTE> part(fixture.begin(), fixture.begin() + (long)cut);
        EXPECT_EQ(qvtest::Load(part), nullptr) << "cut at " << cut;
    }
    // A face field without a zero, ending in a lead byte at byte 63 whose
    // trail is byte 64: read up to byte 63, the lone lead dropped.
    std::vector<BYTE> bytes(fixture);
    // The face field takes 64 bytes and is followed by one 4-byte value, the auto-delete flag.
    const size_t face = fixture.size() - 4 - 64;
    memset(&bytes[face], 'A', 62);
    // Only bytes 0 to 62 of the field count as text. This lead byte is the last of them, and its
    // trail byte falls outside, so keeping it would leave half a character at the end of the name.
    bytes[face + 62] = 0xBA;
    bytes[face + 63] = 0xDA;
    std::unique_ptr<CObject> o(qvtest::Load(bytes));
    ASSERT_NE(o, nullptr);
    CQVSimpleText* t = static_cast<CQVSimpleText*>(o.get());
    EXPECT_EQ(std::string(t->GetFontName()), std::string(62, 'A'));
    Scene s(60, 60);
    t->GetBoundingBox(s.settings);
    t->IsPointOn(s.settings, P(11, 21));
    s.GL([&] { t->Draw(s.settings); });
    t->GDI_Draw(s.settings);
    const std::vector<BYTE> again = qvtest::Store(t);
    // The field has a fixed width, so a shorter name must not shorten the record. The dropped lead
    // byte comes back as a zero.
    ASSERT_EQ(again.size(), fixture.size());
    EXPECT_EQ(again[face + 61], 'A');
    EXPECT_EQ(again[face + 62], 0) << "zero-padded";
}

TEST(TextFace, LongFacesAreCutOnACharacterBoundaryTo63Bytes)
{
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "黑";
    // The character takes 3 bytes in UTF-8 but 2 in CP936, and the limit counts CP936 bytes. 31
    // characters make 62, and a 32nd would need 64. The name handed back is UTF-8, so its 31
    // characters are 93 bytes long.
    CQVSimpleText t;
    t.SetFontName(forty.c_str());
    EXPECT_EQ(FwCP936Length(t.GetFontName()), 62) << "31 double-byte characters";
    EXPECT_EQ(std::string(t.GetFontName()), forty.substr(0, 31 * 3)) << "whole characters";
    // The font's face field holds 31 bytes: 15 whole characters.
    Text u;
    u.SetFontName(forty.c_str());
    std::unique_ptr<CFont> font(u._CreateFont(20, TRUE));
    ASSERT_NE(font, nullptr);
    LOGFONT lf{};
    font->GetLogFont(&lf);
    // 15 characters take 30 of the 31 bytes, and half of a 16th would not be a character. The font
    // holds the name in CP936, so the expected text is converted first.
    EXPECT_EQ(std::string(lf.lfFaceName), FwUtf8ToCP936(forty.substr(0, 15 * 3)));
    const std::string latin(80, 'x');
    CQVSimpleText::SetDefaultTextFontName(latin.c_str());
    CQVSimpleText later;
    EXPECT_EQ(std::string(later.GetFontName()), std::string(63, 'x')) << "later texts take the cut default";
    // The default face is shared by the whole process, so it is set again for the tests that
    // follow. The check above is an EXPECT, so a failure there still reaches this line.
    CQVSimpleText::SetDefaultTextFontName("黑体");
}

TEST(TextBox, TheBoxIsTheMeasuredExtentTurnedByTheRotation)
{
    EnsureApp();
    Scene s(300, 200);
    for (int p : {12, 30, 49})
    {
        auto shortText = MakeText("AB", p), longText = MakeText("ABCDEF", p);
        double xs[4], ys[4];
        // The corners run from the lower left anticlockwise: 0 lower left, 1 lower right, 2 upper
        // right, 3 upper left.
        ASSERT_EQ(shortText->GetTextExtent(s.settings, xs, ys, 4), 1);
        EXPECT_NEAR(ys[3] - ys[0], p, 1e-9) << "the box is as high as the font's cell";
        EXPECT_NEAR(xs[0], 10.0, 1e-12);
        const double wShort = xs[1] - xs[0];
        ASSERT_EQ(longText->GetTextExtent(s.settings, xs, ys, 4), 1);
        // Six letters against two would be three times as wide if the letters were equal. The
        // factor 2.5 leaves room for their different widths.
        EXPECT_GT(xs[1] - xs[0], 2.5 * wShort) << "the width grows with the text";
        // Four corners don't fit into room for three, so the call refuses.
        EXPECT_EQ(longText->GetTextExtent(s.settings, xs, ys, 3), 0);
    }
    // Turned a quarter: the upper-left corner is (x0 - h, y0).
    auto t = MakeText("AB", 20, 100, 50);
    // The turn is anticlockwise about (100, 50). The upward side of 20 then points left, to (80,
    // 50), and the text runs up from the start point. So (95, 55) is inside and (105, 55) lies on
    // the wrong side.
    t->SetRotateAngle(90);
    double xs[4], ys[4];
    ASSERT_EQ(t->GetTextExtent(s.settings, xs, ys, 4), 1);
    EXPECT_NEAR(xs[3], 100 - 20, 1e-9);
    EXPECT_NEAR(ys[3], 50, 1e-9);
    EXPECT_NEAR(xs[1], 100, 1e-9) << "the lower-right corner is straight above";
    EXPECT_TRUE(t->IsPointOn(s.settings, P(95, 55)));
    EXPECT_FALSE(t->IsPointOn(s.settings, P(105, 55)));
    // No pixels at all (no DC): an empty, dirty box.
    tagQVDRAWSETTING none = s.settings;
    // Changed on a copy, so the scene keeps its own DC.
    none.pDC = nullptr;
    auto lost = MakeText("AB", 20);
    const QVRect2<double> box = lost->GetBoundingBox(none);
    EXPECT_EQ(box.xmax, 0.0);
    EXPECT_EQ(lost->GetTextExtent(none, xs, ys, 2), 1);
}

TEST(TextLists, OutlinesAndBitmapsAreCachedAndFreedWhateverTheyHold)
{
    EnsureApp();
    Scene s(300, 200);
    auto big = MakeText("边坡ab", 80);
    big->GetBoundingBox(s.settings);
    int first = 0, count = 0;
    // List calls need the scene's OpenGL context, so the checks with glIsList run inside this call
    // too.
    s.GL([&] {
        big->Draw(s.settings);
        first = big->First();
        count = big->Count();
        EXPECT_EQ(count, 5) << "four characters, a double-byte one counted once, and the frame list";
        EXPECT_EQ(big->Valid(), 1);
        big->Draw(s.settings);
        EXPECT_EQ(big->First(), first) << "reused at the next drawing";
        big->Update();
        // Uses the first list and count saved before Update, because the text no longer owns those
        // lists.
        for (int k = 0; k < count; ++k)
            EXPECT_FALSE(glIsList(first + k)) << k;

        auto small = MakeText("AB", 20);
        small->GetBoundingBox(s.settings);
        small->Draw(s.settings);
        const int bitmap = small->First();
        EXPECT_TRUE(glIsList(bitmap));
        EXPECT_EQ(small->Valid(), 0) << "a bitmap list is no outline";
        EXPECT_EQ(small->Cached(), 20);
        small->Draw(s.settings);
        EXPECT_EQ(small->First(), bitmap) << "same pixel height: the list is reused";
        small->SetHeight(HeightFor(30));
        EXPECT_FALSE(glIsList(bitmap)) << "the bitmap list is freed by Update too";
        // OpenGL may give a freed list number out again, so the new list is checked for existence
        // and not for a number different from the old one.
        small->Draw(s.settings);
        const int rebuilt = small->First();
        EXPECT_TRUE(glIsList(rebuilt));
        // Destroyed here rather than at the end of the scope, so that its list can be checked
        // while the context is still in use. The text above had its lists freed by Update.
        small.reset();
        EXPECT_FALSE(glIsList(rebuilt)) << "and by the destructor";

        auto empty = MakeText("", 80);
        empty->Draw(s.settings);
        EXPECT_EQ(empty->Count(), 0) << "an empty text builds no list";
    });
}

TEST(TextLists, DrawsIntoAListBeingCompiledWithoutListsOfItsOwn)
{
    EnsureApp();
    Scene s(200, 100);
    auto a = MakeText("AB", 20, 10, 10), b = MakeText("AB", 80, 60, 10);
    a->GetBoundingBox(s.settings);
    b->GetBoundingBox(s.settings);
    s.GL([&] {
        const GLuint outer = glGenLists(1);
        // OpenGL doesn't allow one list to be opened inside another, so a text that started its
        // own here would raise an error. The two sizes cover the bitmap and the outline way of
        // drawing.
        glNewList(outer, GL_COMPILE);
        a->Draw(s.settings);
        b->Draw(s.settings);
        glEndList();
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        EXPECT_EQ(a->Count() + b->Count(), 0) << "the caches stay untouched";
        // GL_COMPILE records without drawing, so the ink checked below comes from this call.
        glCallList(outer);
        glDeleteLists(outer, 1);
    });
    EXPECT_GT(Ink(s.img).n, 50) << "the outer list draws both";
}

TEST(TextPixels, SizesChooseNothingABoxBitmapsOrOutlines)
{
    EnsureApp();
    auto inked = [](int p, const char* text, int option, double x = 20, double y = 20) {
        Scene s(400, 200);
        // Option 1 fills the glyphs and option 0 draws their outline loops. The pixel height
        // decides separately between nothing, a box, bitmaps and outlines.
        auto t = MakeText(text, p, x, y);
        t->SetOption(option);
        t->GetBoundingBox(s.settings);
        s.GL([&] { t->Draw(s.settings); });
        return Ink(s.img).n;
    };
    EXPECT_EQ(inked(1, "T", 1), 0) << "one pixel: nothing";
    {
        Scene s(100, 100);
        auto t = MakeText("TT", 3, 20, 20);
        t->GetBoundingBox(s.settings);
        s.GL([&] { t->Draw(s.settings); });
        const InkBox b = Ink(s.img);
        EXPECT_GT(b.n, 0);
        // Ink that fills its own bounding box has no gaps, which two separate letters would have.
        EXPECT_EQ(b.n, (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1)) << "three pixels: one filled box";
        EXPECT_EQ(s.At(21, 21), kRed);
    }
    EXPECT_LT(inked(80, "WH", 0), inked(80, "WH", 1)) << "outline loops ink less than filled glyphs";
    EXPECT_GT(inked(80, "WH", 0), 100);
    // Beyond the measuring limit: scaled up from it. The stem of an "I" of
    // 1500 pixels, its baseline near the image's bottom, covers a block of it.
    EXPECT_GT(inked(1500, "I", 1, -50, -350), 10000);
}

TEST(TextPixels, BitmapGlyphsStandUprightWhereGDIDrawsThem)
{
    EnsureApp();
    Scene gl(120, 60), gdi(120, 60);
    auto t = MakeText("T", 20, 30, 15);
    t->GetBoundingBox(gl.settings);
    // 4 is OpenGL's initial row alignment. Bitmap drawing that changes it must put it back, or
    // later pixel transfers would read their rows wrongly.
    GLint unpack = 0;
    gl.GL([&] {
        t->Draw(gl.settings);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    });
    EXPECT_EQ(unpack, 4) << "the pixel store is given back";
    t->GDI_Draw(gdi.settings);
    const InkBox a = Ink(gl.img), b = Ink(gdi.img);
    ASSERT_GT(a.n, 0);
    ASSERT_GT(b.n, 0);
    EXPECT_NEAR(a.x0, b.x0, 2);
    EXPECT_NEAR(a.x1, b.x1, 2);
    EXPECT_NEAR(a.y0, b.y0, 2);
    EXPECT_NEAR(a.y1, b.y1, 2);
    // The T's bar is its widest row, at the top of the ink.
    int widest = a.y0, widestInk = 0;
    for (int y = a.y0; y <= a.y1; ++y)
    {
        int n = 0;
        for (int x = a.x0; x <= a.x1; ++x)
            n += gl.img.GetPixel(x, y) != kWhite;
        // The strict comparison keeps the topmost of several equally wide rows, since the bar is
        // more than one row thick at some sizes.
        if (n > widestInk)
            widest = y, widestInk = n;
    }
    EXPECT_LE(widest, a.y0 + 2);
}

TEST(TextPixels, HiddenDeletedAndOtherStageTextsDrawNothing)
{
    EnsureApp();
    // The same letter at the same size leaves ink in the test above, so an empty image here comes
    // from the one state changed. Delete only marks the text, which is still there to be drawn and
    // freed.
    for (int which = 0; which < 3; ++which)
    {
        Scene s(100, 60);
        auto t = MakeText("T", 20, 20, 20);
        t->GetBoundingBox(s.settings);
        if (which == 0)
            t->SetVisible(FALSE);
        else if (which == 1)
            t->Delete();
        else
            t->SetStageValid(FALSE);
        s.GL([&] { t->Draw(s.settings); });
        EXPECT_EQ(Ink(s.img).n, 0) << which;
    }
}

TEST(TextPixels, TheHighlightIsARedDottedBoxWithHandles)
{
    EnsureApp();
    Scene s(120, 60);
    auto t = MakeText("AB", 20, 20, 20);
    t->GetBoundingBox(s.settings);
    t->Highlight(TRUE, FALSE);
    t->GDI_Draw(s.settings);
    EXPECT_GT(s.Count(kRed), 20);
    // The text is red, so blue pixels can't come from its letters.
    EXPECT_GT(s.Count(RGB(0, 0, 255)), 8) << "grip handles at the corners";
}

TEST(GlyphString, RefusesUnknownModesAndEmptyTexts)
{
    EnsureApp();
    Scene s(20, 20);
    const float c[3] = {0, 0, 0}, bg[3] = {1, 1, 1};
    // Modes 0 and 1 exist, and 2 is the first unknown one. Neither call goes through the scene's
    // GL, so the refusal must come before any drawing.
    EXPECT_EQ(GLDrawGlyphString(&s.dc, P(1, 1), CString("A"), 0, 2, c, bg, 1, 1, 0), 0);
    EXPECT_EQ(GLDrawGlyphString(&s.dc, P(1, 1), CString(""), 0, 1, c, bg, 1, 1, 0), 0);
}

TEST(GlyphString, MonochromeAndGreyGlyphsLandOnTheSameUprightInk)
{
    EnsureApp();
    InkBox boxes[2];
    for (int mode = 0; mode < 2; ++mode)
    {
        Scene s(120, 60);
        LOGFONT lf{};
        lf.lfHeight = 24;
        std::strcpy(lf.lfFaceName, kFace);
        CFont font;
        font.CreateFontIndirect(&lf);
        // The glyphs are drawn in the font selected into the DC. It has to be deselected below,
        // because the font is declared after the scene and is destroyed before it.
        CFont* old = s.dc.SelectObject(&font);
        const float ink[3] = {0, 0, 0}, bg[3] = {1, 1, 1};
        int answer = 0;
        s.GL([&] { answer = GLDrawGlyphString(&s.dc, P(20, 20), CString("TL"), 0, mode, ink, bg, 1, 1, 0); });
        s.dc.SelectObject(old);
        EXPECT_EQ(answer, 1);
        boxes[mode] = Ink(s.img);
        ASSERT_GT(boxes[mode].n, 0) << mode;
    }
    // Grey glyphs can add pale pixels at their edges, which also count as ink, so the boxes may
    // differ by one pixel.
    EXPECT_NEAR(boxes[0].x0, boxes[1].x0, 1);
    EXPECT_NEAR(boxes[0].x1, boxes[1].x1, 1);
    EXPECT_NEAR(boxes[0].y0, boxes[1].y0, 1);
    EXPECT_NEAR(boxes[0].y1, boxes[1].y1, 1);
    // The start point is 20 units up in an image 60 rows high, which is row 40 from the top.
    // Upright letters end above that row, and mirrored ones would hang below it.
    EXPECT_LT(boxes[1].y1, 60 - 20) << "above the start point's baseline offset, not mirrored below it";
}
