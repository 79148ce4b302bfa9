// The font chooser (TrueType families, each once, cached for later boxes)
// and the owner-drawn line-style and marker-style choosers.
#include "test_view_fixture.h"

#include "fw_controls.h"
#include "fw_gdi.h"

#include "QVStyleCombos.h"

namespace
{
constexpr COLORREF kBack = RGB(1, 2, 3);

DRAWITEMSTRUCT Item(CDC& dc, int index, UINT state, int width)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = (UINT)index;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, width, 16);
    return dis;
}

bool Untouched(const CClientImage& img)
{
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.GetPixel(x, y) != kBack)
                return false;
    return true;
}

template <class Combo>
void CheckItemsAndSize(int count, UINT width)
{
    Combo combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, CRect(0, 0, 150, 200), nullptr, 1082));
    EXPECT_EQ(combo.GetCount(), count);
    EXPECT_TRUE(combo.IsOwnerDraw());
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_COMBOBOX;
    combo.MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 16u);
    EXPECT_EQ(mis.itemWidth, width);
    COMPAREITEMSTRUCT cis = {};
    cis.itemID1 = 3;
    cis.itemID2 = 0;
    EXPECT_EQ(combo.CompareItem(&cis), 1); // never sorted by content
}

// Draws one item into a fresh image; answers whether anything was painted.
template <class Combo>
bool DrawsAnything(int index, int width)
{
    Combo combo;
    CClientImage img(width, 16, kBack);
    CImageDC dc(&img);
    DRAWITEMSTRUCT dis = Item(dc, index, 0, width);
    combo.DrawItem(&dis);
    dc.Flush();
    return !Untouched(img);
}
struct StyleCombos : ::testing::Test
{
    void SetUp() override { viewtest::EnsureApp(); }
};
struct FontCombo : StyleCombos
{
};
} // namespace

TEST_F(StyleCombos, ItemsAndMeasuredSize)
{
    CheckItemsAndSize<CQVLineStyleComboBox>(5, 128);
    CheckItemsAndSize<CQVPointStyleComboBox>(11, 64);
}

// Only the style indexes are drawn; the closed box without an item (-1) and
// any index past the last style leave the DC alone.
TEST_F(StyleCombos, DrawsOnlyStyleIndexes)
{
    EXPECT_TRUE(DrawsAnything<CQVLineStyleComboBox>(0, 128));
    EXPECT_TRUE(DrawsAnything<CQVLineStyleComboBox>(4, 128));
    EXPECT_FALSE(DrawsAnything<CQVLineStyleComboBox>(5, 128));
    EXPECT_FALSE(DrawsAnything<CQVLineStyleComboBox>(-1, 128));
    EXPECT_TRUE(DrawsAnything<CQVPointStyleComboBox>(10, 64));
    EXPECT_FALSE(DrawsAnything<CQVPointStyleComboBox>(11, 64));
    EXPECT_FALSE(DrawsAnything<CQVPointStyleComboBox>(-1, 64));
}

// A solid line across the middle from left + 5 to right - 5 on the window
// colour; a selected item gets a black frame inset by one pixel.
TEST_F(StyleCombos, LineStyleDrawsLineAndSelectionFrame)
{
    CQVLineStyleComboBox combo;
    CClientImage img(128, 16, kBack);
    CImageDC dc(&img);
    DRAWITEMSTRUCT dis = Item(dc, 0, 0, 128);
    combo.DrawItem(&dis);
    dc.Flush();
    EXPECT_EQ(img.GetPixel(64, 8), RGB(0, 0, 0));
    EXPECT_EQ(img.GetPixel(2, 8), RGB(255, 255, 255));
    EXPECT_EQ(img.GetPixel(64, 3), RGB(255, 255, 255));
    EXPECT_EQ(img.GetPixel(1, 1), RGB(255, 255, 255));

    dis = Item(dc, 0, ODS_SELECTED, 128);
    combo.DrawItem(&dis);
    dc.Flush();
    EXPECT_EQ(img.GetPixel(64, 1), RGB(0, 0, 0));
}

// Marker 1 is a solid square of half-size 5 at the item's middle, in black,
// or in the inactive-border colour for a disabled item.
TEST_F(StyleCombos, PointStyleDrawsMarkerInStateColour)
{
    CQVPointStyleComboBox combo;
    CClientImage img(64, 16, kBack);
    CImageDC dc(&img);
    DRAWITEMSTRUCT dis = Item(dc, 1, 0, 64);
    combo.DrawItem(&dis);
    dc.Flush();
    EXPECT_EQ(img.GetPixel(32 + 3, 8 - 3), RGB(0, 0, 0));
    EXPECT_EQ(img.GetPixel(32 + 8, 8), RGB(255, 255, 255));

    dis = Item(dc, 1, ODS_DISABLED, 64);
    combo.DrawItem(&dis);
    dc.Flush();
    EXPECT_EQ(img.GetPixel(32 + 3, 8 - 3), GetSysColor(11)); // COLOR_INACTIVEBORDER
}

TEST_F(FontCombo, CallbackSkipsVerticalNonTrueTypeAndDuplicates)
{
    CQVFontComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), nullptr, 1056));
    auto offer = [&](const char* face, DWORD type) {
        ENUMLOGFONTEX e = {};
        strncpy(e.elfLogFont.lfFaceName, face, LF_FACESIZE - 1);
        strncpy((char*)e.elfFullName, face, LF_FULLFACESIZE - 1);
        return CQVFontComboBox::EnumTruetypeFontCallBackEx(&e.elfLogFont, nullptr, type, (LPARAM)&combo);
    };
    EXPECT_EQ(offer("Serif", TRUETYPE_FONTTYPE), 1);
    EXPECT_EQ(offer("@Serif", TRUETYPE_FONTTYPE), 1);
    EXPECT_EQ(offer("Bitmap", 1), 1);
    EXPECT_EQ(offer("Serif", TRUETYPE_FONTTYPE), 1);
    EXPECT_EQ(offer("serif", TRUETYPE_FONTTYPE), 1); // the duplicate test is case-sensitive
    ASSERT_EQ(combo.GetCount(), 2);
    CString a, b;
    combo.GetLBText(0, a);
    combo.GetLBText(1, b);
    EXPECT_EQ(a, CString("Serif"));
    EXPECT_EQ(b, CString("serif"));
}

// The first box enumerates and fills the cache; a later box is filled from
// the cache alone.
TEST_F(FontCombo, BuildFontsEnumeratesOnceThenUsesCache)
{
    CQVFontComboBox::m_arFontsName.RemoveAll();
    CQVFontComboBox::m_bInit = 0;
    CQVFontComboBox first;
    ASSERT_TRUE(first.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), nullptr, 1056));
    first.BuildFonts();
    EXPECT_EQ(CQVFontComboBox::m_bInit, 1);
    ASSERT_GT(first.GetCount(), 0);
    ASSERT_EQ(CQVFontComboBox::m_arFontsName.GetSize(), (INT_PTR)first.GetCount());
    for (int i = 0; i < first.GetCount(); ++i)
    {
        CString name;
        first.GetLBText(i, name);
        EXPECT_NE(name.Left(1), CString("@"));
        EXPECT_EQ(name, CQVFontComboBox::m_arFontsName[i]);
    }

    CQVFontComboBox::m_arFontsName.Add("Cached Only");
    CQVFontComboBox second;
    ASSERT_TRUE(second.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), nullptr, 1031));
    second.BuildFonts();
    EXPECT_EQ(second.GetCount(), first.GetCount() + 1);
    CString last;
    second.GetLBText(second.GetCount() - 1, last);
    EXPECT_EQ(last, CString("Cached Only"));
}
