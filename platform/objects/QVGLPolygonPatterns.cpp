/*
 * Cuts a bitmap sheet into OpenGL stipple patterns and uses them to fill regions. The constructor
 * loads the sheet's raw bits and passes them to AddPatternsFromBitmapBits, which builds one record
 * per cell and appends it through AddPattern, so a pattern's position is also its fill mode.
 * QVGLSetFillStipple looks that position up in the table held by CQVDrwGeneral. QVGLStencilRegion
 * works apart from the table: it limits later drawing to a region, and since it turns stipple off,
 * the fill pattern must be set after it.
 */
#include "QVGLPolygonPatterns.h"

#include "fw_controls.h"

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "fw_gdi.h"
#include "fw_string.h"

#include "QVDrwGeneral.h"

namespace
{

// Names of cells 0 to 49, code page 936 (the records hold CP936 bytes).
// Written as UTF-8 here and converted once, when the table is built.
const char* const kNames[QV_PATTERN_NAMED] = {
    "5%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "75%", "80%", "90%",
    "浅色下对角线", "浅色上对角线", "深色下对角线", "深色上对角线", "宽下对角线", "宽上对角线",
    "浅色竖线", "浅色横线", "窄竖线", "窄横线", "深色竖线", "深色横线",
    "下对角虚线", "上对角虚线", "横虚线", "竖虚线", "小纸屑", "大纸屑",
    "之字形", "波浪线", "对角砖形", "横向砖形", "编织物", "苏格兰方格呢", "草皮",
    "虚线网格", "点式菱形", "瓦形", "棚架", "球体", "小网格", "大网格",
    "小棋盘", "大棋盘", "轮廓式菱形", "实心菱形", "ANSI31", "ANSI32", "ANSI33"};

// Converted names, filled on first use; an empty entry means not converted yet.
std::string g_cp936Names[QV_PATTERN_NAMED];

// The index must lie in 0 to 49; both callers check it first.
const std::string& Cp936Name(int index)
{
    std::string& s = g_cp936Names[index];
    if (s.empty())
        s = FwUtf8ToCP936(kNames[index]);
    return s;
}

// Bitmap 206 as raw bits (rows top-down, 40 bytes a row, ink = 1).
bool LoadPatternBitmap(BYTE* bits)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_QV_POLYGON_PATTERNS))
        return false;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    // A sheet of another size would cut the cells wrongly.
    if (info.bmWidth != QV_PATTERN_BITMAP_SIZE || info.bmHeight != QV_PATTERN_BITMAP_SIZE)
        return false;
    return bitmap.GetBitmapBits(QV_PATTERN_BITMAP_BYTES, bits) == QV_PATTERN_BITMAP_BYTES;
}

} // namespace

// The returned pointer refers to the shared name cache, so callers must not free it.
const char* CQVGLPolygonPatterns::GetBuiltInName(int index)
{
    if (index < 0 || index >= QV_PATTERN_NAMED)
        return "";
    return Cp936Name(index).c_str();
}

CQVGLPolygonPatterns::CQVGLPolygonPatterns()
{
    // If the bitmap is missing or has another size, the table starts empty rather than failing.
    std::vector<BYTE> bits(QV_PATTERN_BITMAP_BYTES);
    if (LoadPatternBitmap(bits.data()))
        AddPatternsFromBitmapBits(bits.data());
}

CQVGLPolygonPatterns::CQVGLPolygonPatterns(const CQVGLPolygonPatterns& other) : m_Patterns(other.m_Patterns) {}

CQVGLPolygonPatterns& CQVGLPolygonPatterns::operator=(const CQVGLPolygonPatterns& other)
{
    m_Patterns = other.m_Patterns;
    return *this;
}

CQVGLPolygonPatterns::~CQVGLPolygonPatterns() = default;

const std::vector<tagQVGLPolygonPattern>& CQVGLPolygonPatterns::GetPatterns() const { return m_Patterns; }

const tagQVGLPolygonPattern& CQVGLPolygonPatterns::GetPattern(int i) const
{
    ASSERT(i >= 0 && i < (int)m_Patterns.size());
    return m_Patterns[(size_t)i];
}

int CQVGLPolygonPatterns::GetSize() const { return (int)m_Patterns.size(); }

// Returns the new pattern's index. Appending may move the storage, so references from GetPattern
// do not survive it.
int CQVGLPolygonPatterns::AddPattern(const tagQVGLPolygonPattern& pattern)
{
    m_Patterns.push_back(pattern);
    return (int)m_Patterns.size() - 1;
}

void CQVGLPolygonPatterns::AddPatternsFromBitmapBits(const BYTE* bits)
{
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
        {
            // Zeroing first leaves cells 50 to 99 unnamed and keeps the last name byte zero, as
            // strncpy copies at most 31 bytes.
            tagQVGLPolygonPattern p;
            std::memset(&p, 0, sizeof p);
            // OpenGL takes the first stipple row as the bottom one: the cell
            // goes in upside down.
            for (int k = 0; k < 32; ++k)
                std::memcpy(p.byPattern + 4 * k, bits + (32 * r + 31 - k) * QV_PATTERN_BITMAP_ROW_BYTES + 4 * c, 4);
            // Cells are numbered row by row: r = 2, c = 3 gives index 23, whose first stipple row
            // comes from bitmap row 95, byte offset 95 * 40 + 12 = 3812.
            const int index = 10 * r + c;
            if (index < QV_PATTERN_NAMED)
                std::strncpy(p.szName, Cp936Name(index).c_str(), sizeof p.szName - 1);
            AddPattern(p);
        }
}

void CQVGLPolygonPatterns::RegisterPatterns(CComboBox* combo)
{
    if (combo == NULL || combo->GetSafeHwnd() == NULL)
        return;
    // These two entries must stay first, in this order, and the combo must not sort, or list
    // positions no longer match fill modes.
    combo->AddString("不填充");
    combo->AddString("实填充");
    for (const tagQVGLPolygonPattern& pattern : m_Patterns)
    {
        const CString name = FwCP936FieldToString(pattern.szName, (int)sizeof pattern.szName);
        if (!name.IsEmpty())
            combo->AddString(name);
    }
}

// ---------------------------------------------------------------- fills

void QVGLSetFillStipple(int fillMode)
{
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    // A fill mode read from a file may name no entry: it draws solid, as the
    // hit test answers for it.
    if (fillMode >= 0 && table != NULL && fillMode < table->GetSize())
    {
        glEnable(GL_POLYGON_STIPPLE);
        glPolygonStipple(table->GetPattern(fillMode).byPattern);
    }
    else
        glDisable(GL_POLYGON_STIPPLE);
}

void QVGLStencilRegion(const CQVPointArray* const* rings, const int* counts, int nRings)
{
    glEnable(GL_STENCIL_TEST);
    // Parity must start from a cleared buffer; this also discards the region marked by an earlier
    // call.
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // Inverts on depth failure too, so that hidden fragments still count towards the parity.
    glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // An active stipple would punch its pattern into the mask.
    glDisable(GL_POLYGON_STIPPLE);
    glBegin(GL_TRIANGLES);
    for (int r = 0; r < nRings; ++r)
    {
        const CQVPointArray& P = *rings[r];
        const int n = counts[r];
        if (n < 3)
            continue;
        // A ring of 5 points gives triangles 0-1-2, 0-2-3 and 0-3-4; where a concave ring's fan
        // spills outside, pixels are covered an even number of times and cancel out.
        for (int i = 0; i + 2 < n; ++i)
        {
            glVertex2d(P[0].x, P[0].y);
            glVertex2d(P[i + 1].x, P[i + 1].y);
            glVertex2d(P[i + 2].x, P[i + 2].y);
        }
    }
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // GL_INVERT flips every stencil bit, so only the lowest is compared.
    glStencilFunc(GL_NOTEQUAL, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}
