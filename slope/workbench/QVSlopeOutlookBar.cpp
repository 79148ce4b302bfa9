/*
 * Builds the slope module's button bar from one static table in which a row ties a command to its
 * page, caption and bitmap. InitPages sets the look, then walks the table once, opening a page
 * wherever a row carries a page caption and hanging the row's button on that page.
 * SkarvelOutlookTable hands the same rows to other code, so both work from one list.
 */
#include "QVSlopeOutlookBar.h"

#include "fw_commctrl.h"

#include "SkarvelModule.h"

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLightGrey = 0xC0C0C0;

// Page ids skip 3. The report button carries 66003, which the 16-bit
// command field of WM_COMMAND delivers as 467: the document maps 467.
const SkarvelOutlookButton kTable[] = {
    {0, "基本设置", "绘图设定", 60001, 4018, kWhite},
    {0, nullptr, "施工步设定", 60004, 4028, kLightGrey},
    {0, nullptr, "捕捉与栅格", 60002, 4019, kWhite},
    {0, nullptr, "物体捕捉设置", 60003, 4020, kWhite},
    {1, "定义材料", "土层", 61001, 4021, kWhite},
    {1, nullptr, "土钉", 61002, 4010, kWhite},
    {1, nullptr, "土锚", 61003, 4011, kWhite},
    {1, nullptr, "抗滑桩", 61004, 4014, kWhite},
    {1, nullptr, "挡土墙", 61005, 4013, kWhite},
    {1, nullptr, "土工布", 61006, 4012, kWhite},
    {2, "模型绘制", "土层轮廓线", 62001, 4004, kWhite},
    {2, nullptr, "水位线", 62002, 4003, kWhite},
    {2, nullptr, "土钉", 62004, 4010, kWhite},
    {2, nullptr, "土锚", 62005, 4011, kWhite},
    {2, nullptr, "抗滑桩", 62006, 4014, kWhite},
    {2, nullptr, "挡土墙", 62007, 4013, kWhite},
    {2, nullptr, "土工布", 62008, 4012, kWhite},
    {2, nullptr, "集中荷载", 62009, 4015, kWhite},
    {2, nullptr, "分布荷载", 62010, 4016, kWhite},
    {2, nullptr, "自定义滑动面", 62012, 4024, kWhite},
    {4, "图形转换", "转换->土层轮廓线", 64001, 4004, kWhite},
    {4, nullptr, "转换->水位线", 64002, 4003, kWhite},
    {4, nullptr, "转换->土钉", 64003, 4010, kWhite},
    {4, nullptr, "转换->土锚", 64004, 4011, kWhite},
    {4, nullptr, "转换->抗滑桩", 64005, 4014, kWhite},
    {4, nullptr, "转换->挡土墙", 64006, 4013, kWhite},
    {4, nullptr, "转换->土工布", 64007, 4012, kWhite},
    {5, "计算分析", "稳定分析设定", 65002, 4023, kWhite},
    {5, nullptr, "稳定分析", 65003, 4022, kWhite},
    {5, nullptr, "滑坡推力计算", 65004, 4032, kWhite},
    {6, "计算报告", "计算报告(WORD格式)", 66003, 4025, kWhite},
};
} // namespace

// The pointer is to static storage: it stays valid for the whole run and must not be freed. pCount
// may be null when the length is not wanted.
const SkarvelOutlookButton* SkarvelOutlookTable(int* pCount)
{
    if (pCount)
        *pCount = (int)(sizeof kTable / sizeof kTable[0]);
    return kTable;
}

CQVSlopeOutlookBar::CQVSlopeOutlookBar() : m_pDocument(nullptr) {}
CQVSlopeOutlookBar::~CQVSlopeOutlookBar() = default;

void CQVSlopeOutlookBar::InitPages(int)
{
    // COLORREF keeps red in the low byte, so 0x0A0A64 is a dark red (red 0x64), not a dark blue.
    SetTransparentColor(0xFFFFFF);
    SetInitialSize(150);
    SetTextColor(0x0A0A64, 0);
    SetBackColor(0xDCBEDC);

    // The bitmaps are the module's.
    CSkarvelLocalResource resources;
    CImageList images;
    for (const SkarvelOutlookButton& b : kTable)
    {
        // The page has to exist before its buttons are added, so the captioned row must stay first
        // among the rows of its page.
        if (b.pszPageCaption)
            AddPage(b.nPageID, b.pszPageCaption, nullptr, -1);
        // The list is built anew for each row because the mask colour belongs to the list and one
        // row uses grey instead of white.
        images.Create(b.nBitmapID, 16, 0, b.crMask);
        HICON icon = ImageList_GetIcon((HIMAGELIST)images.GetSafeHandle(), 0, ILD_NORMAL);
        AddButton(icon, b.pszCaption, b.nCommandID, b.nPageID, -1);
        // ImageList_GetIcon made an icon of its own, so the list can go now and be created again
        // for the next row.
        images.DeleteImageList();
    }

    EnableTextLabels(TRUE);
    EnableSplitter(TRUE);
    SetBarStyle(GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    SetDefaultState();
}
