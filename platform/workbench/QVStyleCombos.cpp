/*
 * Fills a combo box with the names of the installed TrueType fonts and paints two owner-drawn
 * boxes whose entries show a pen line or a point marker. The first BuildFonts call runs the system
 * enumeration and copies the resulting items into a static array, from which later boxes are
 * filled. The style boxes add blank entries as their window is attached, so an item's index is
 * itself the style number. Their DrawItem passes that index through BeginStyleItem, which rejects
 * one out of range and paints the shared frame, then draws the sample on top.
 */
#include "QVStyleCombos.h"

#include "QVPosition.h"

#ifndef COLOR_INACTIVEBORDER
#define COLOR_INACTIVEBORDER 11
#endif

CStringArray CQVFontComboBox::m_arFontsName;
int CQVFontComboBox::m_bInit = 0;

void CQVFontComboBox::BuildFonts()
{
    if (m_bInit)
    {
        for (INT_PTR i = 0; i < m_arFontsName.GetSize(); ++i)
            AddString(m_arFontsName[i]);
        return;
    }
    LOGFONT lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // The callback adds to this box directly and the items are read back from it afterwards, so
    // the box must be empty on the first call: entries already in it would enter the cache of
    // every later box.
    EnumFontFamiliesEx(nullptr, &lf, &CQVFontComboBox::EnumTruetypeFontCallBackEx, (LPARAM)this, 0);
    m_arFontsName.RemoveAll();
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
    {
        CString name;
        GetLBText(i, name);
        m_arFontsName.Add(name);
    }
    m_bInit = 1;
}

int CALLBACK CQVFontComboBox::EnumTruetypeFontCallBackEx(const LOGFONT* lpelfe, const TEXTMETRIC*, DWORD FontType,
                                                         LPARAM lParam)
{
    auto* combo = (CComboBox*)lParam;
    // Returning 1 keeps the enumeration going past a skipped font; 0 would end it. Names starting
    // with '@' are the rotated variants for vertical writing.
    if (!combo || !lpelfe || FontType != TRUETYPE_FONTTYPE || lpelfe->lfFaceName[0] == '@')
        return 1;
    const auto* e = (const ENUMLOGFONTEX*)lpelfe;
    // The extra zero byte ends the string even when the name fills all LF_FULLFACESIZE bytes.
    char full[LF_FULLFACESIZE + 1] = {};
    memcpy(full, e->elfFullName, LF_FULLFACESIZE);
    const CString name(FwCP936ToUtf8(full).c_str());
    // Exact, case-sensitive: FindStringExact ignores case.
    const int n = combo->GetCount();
    // DEFAULT_CHARSET makes the system report a typeface once for each character set it supports,
    // so the same name arrives repeatedly and is added only the first time.
    for (int i = 0; i < n; ++i)
    {
        CString item;
        combo->GetLBText(i, item);
        if (item == name)
            return 1;
    }
    combo->AddString(name);
    return 1;
}

namespace
{
// The common frame of a style item; answers the drawing colour.
COLORREF DrawItemFrame(CDC* dc, const DRAWITEMSTRUCT* dis)
{
    CRect rc(dis->rcItem);
    // The background is repainted on every call because DrawFocusRect works by XOR: over its own
    // old pixels it would erase the rectangle.
    dc->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    const COLORREF colour =
        (dis->itemState & ODS_DISABLED) ? GetSysColor(COLOR_INACTIVEBORDER) : RGB(0, 0, 0);
    if (dis->itemState & (ODS_SELECTED | ODS_FOCUS))
    {
        CRect inset = rc;
        inset.DeflateRect(1, 1);
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        dc->FrameRect(&inset, &black);
        dc->DrawFocusRect(&rc);
    }
    return colour;
}

// The device of style item dis, its frame drawn and colour set; NULL for an
// item outside the count styles (nothing drawn).
CDC* BeginStyleItem(const DRAWITEMSTRUCT* dis, int count, COLORREF& colour)
{
    // Windows passes an itemID of all ones when there is no item; as an int that is -1, which the
    // range test refuses.
    const int style = (int)dis->itemID;
    if (style < 0 || style >= count)
        return NULL;
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (dc)
        colour = DrawItemFrame(dc, dis);
    return dc;
}

// One blank entry per style, drawn by the owner.
void AddStyleItems(CComboBox* box, int count)
{
    for (int i = 0; i < count; ++i)
        box->AddString("");
    box->SetOwnerDraw(TRUE);
}
} // namespace

void CQVLineStyleComboBox::PreSubclassWindow()
{
    AddStyleItems(this, 5);
    CComboBox::PreSubclassWindow();
}

void CQVLineStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = 16;
    lpMeasureItemStruct->itemWidth = 128;
}

void CQVLineStyleComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    COLORREF colour = 0;
    CDC* dc = BeginStyleItem(lpDrawItemStruct, 5, colour);
    if (!dc)
        return;
    const int style = (int)lpDrawItemStruct->itemID;
    const CRect rc(lpDrawItemStruct->rcItem);
    CPen pen;
    // The index serves directly as the GDI pen style, 0 for PS_SOLID to 4 for PS_DASHDOTDOT. The
    // broken styles need a width of at most 1, and width 0 gives one pixel.
    pen.CreatePen(style, 0, colour);
    CPen* old = dc->SelectObject(&pen);
    const int y = (rc.top + rc.bottom) / 2;
    dc->MoveTo(rc.left + 5, y);
    dc->LineTo(rc.right - 5, y);
    // The pen must leave the device before its destructor runs, since GDI does not delete a
    // selected object.
    dc->SelectObject(old);
}

int CQVLineStyleComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 1;
}

void CQVPointStyleComboBox::PreSubclassWindow()
{
    AddStyleItems(this, 11);
    CComboBox::PreSubclassWindow();
}

void CQVPointStyleComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = 16;
    lpMeasureItemStruct->itemWidth = 64;
}

void CQVPointStyleComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    COLORREF colour = 0;
    CDC* dc = BeginStyleItem(lpDrawItemStruct, 11, colour);
    if (!dc)
        return;
    const int style = (int)lpDrawItemStruct->itemID;
    const CRect rc(lpDrawItemStruct->rcItem);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, colour);
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // The marker is centred in the item: a rectangle of 64 by 16 at the origin puts it at (32, 8).
    CQVPointUtility::GDI_Draw(dc, style, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, 5);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

int CQVPointStyleComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 1;
}
