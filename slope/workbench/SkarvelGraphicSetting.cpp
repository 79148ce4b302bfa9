/*
 * Holds the default chart frame and the drawing styles, and moves them between memory, two small
 * text files and the document archive. The constructor fills in built-in values first and then
 * lets the files override them line by line, so an unreadable line leaves its value standing. A
 * file that can't be opened is written from the current values. Both savers build the whole text
 * in memory and hand it to WriteWhole. Serialize carries more than the text files do, including
 * tick intervals and stipple patterns.
 */
#include "SkarvelGraphicSetting.h"

#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "fw_docfile.h"
#include "fw_drives.h"

#include "SkarvelMaterials.h"

IMPLEMENT_SERIAL(CSkarvelGraphicSetting, CObject, VERSIONABLE_SCHEMA | 15)

namespace
{
// Created at the first call and kept for the life of the process. It is null if newlocale fails,
// which CLocaleScope checks for.
locale_t CLocale()
{
    static locale_t s_c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return s_c;
}

// Numbers in the defaults files are written and read in the C locale,
// whatever the process locale is.
class CLocaleScope
{
public:
    // uselocale changes the calling thread alone and returns its previous locale, which the
    // destructor puts back. When there is no C locale nothing is switched, m_old stays null and
    // nothing is restored.
    CLocaleScope() : m_old(CLocale() ? uselocale(CLocale()) : (locale_t)0) {}
    ~CLocaleScope()
    {
        if (m_old)
            uselocale(m_old);
    }

private:
    locale_t m_old;
};

// The styles written to "d:\Graphic.set", in file order.
const int kGraphicFileStyles[10] = {0, 3, 1, 4, 5, 8, 7, 6, 11, 12};

struct StyleDefault
{
    COLORREF color;
    float width;
};

// Colours are COLORREF values with red in the lowest byte: 0xFF0000 is blue and 0x0000FF is red.
// The position in the table is the style's index.
const StyleDefault kStyleDefaults[SKARVEL_STYLE_COUNT] = {
    {0xA800A8, 1.0f}, // 0 outline and soil-layer lines
    {0xFF0000, 1.0f}, // 1 water level line
    {0x0000FF, 1.0f}, // 2 no user
    {0x780000, 5.0f}, // 3 soil nail
    {0x7B17F5, 3.0f}, // 4 anchor, free part
    {0xDF7B00, 7.0f}, // 5 anchor, anchored part
    {0x005000, 7.0f}, // 6 anti-slide pile
    {0xE1E17D, 7.0f}, // 7 retaining wall
    {0xFF7DFF, 7.0f}, // 8 geotextile
    {0x288228, 1.0f}, // 9 no user
    {0x288228, 1.0f}, // 10 no user
    {0x34EB22, 2.0f}, // 11 user-defined slide arc
    {0xB29137, 2.0f}, // 12 user-defined polyline slip surface
    {0x0000FF, 4.0f}, // 13 most dangerous circle
    {0x0000FF, 4.0f}, // 14 most dangerous polyline
    {0x8080E4, 2.0f}, // 15 rock structural plane
};

// Keeps the low byte of each part instead of refusing values out of range: 300 becomes 44 and -1
// becomes 255.
COLORREF FromRGB(long r, long g, long b)
{
    return (COLORREF)((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF));
}

int Red(COLORREF c) { return (int)(c & 0xFF); }
int Green(COLORREF c) { return (int)((c >> 8) & 0xFF); }
int Blue(COLORREF c) { return (int)((c >> 16) & 0xFF); }

// Splits at line feeds and drops a carriage return before them, so files with either line ending
// read alike. Text after the last line feed counts as a line even when empty: "a\n" gives "a" and
// "". False means that the file could not be opened.
bool ReadLines(const CString& path, std::vector<std::string>* lines)
{
    FILE* fp = std::fopen(path, "rb");
    if (!fp)
        return false;
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        all.append(buf, n);
    std::fclose(fp);
    size_t start = 0;
    while (start <= all.size())
    {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(line);
        start = end + 1;
    }
    return true;
}

bool IsBlank(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == 0;
}

// Exactly `count` finite numbers and nothing else on the line.
bool ParseDoubles(const std::string& line, double* out, int count)
{
    const char* p = line.c_str();
    for (int i = 0; i < count; ++i)
    {
        char* end = nullptr;
        // Parsing in the C locale keeps the point as decimal sign, so "1,5 2" stops at the comma
        // and is refused. The values before a failure are already in out, which is why callers
        // parse into scratch arrays.
        const double v = strtod_l(p, &end, CLocale());
        if (end == p || !std::isfinite(v))
            return false;
        out[i] = v;
        p = end;
    }
    return IsBlank(p);
}

bool ParseInts(const std::string& line, long* out, int count)
{
    const char* p = line.c_str();
    for (int i = 0; i < count; ++i)
    {
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
        // number. The INT limits matter where long is wider than int, as callers cast the results
        // to int.
        errno = 0;
        const long v = std::strtol(p, &end, 10);
        if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX)
            return false;
        out[i] = v;
        p = end;
    }
    return IsBlank(p);
}

// "%d %s": the length in bytes, one blank, then at most that many bytes of
// the line. The title goes into its field, cut to 127 bytes.
bool ParseTitle(const std::string& line, char* field)
{
    const char* p = line.c_str();
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || n < 0)
        return false;
    // Steps over the separator only if there is one, so a line holding just the number does not
    // run past its terminator.
    const char* text = *end ? end + 1 : end; // the separating character
    const size_t available = std::strlen(text);
    const size_t take = (size_t)n < available ? (size_t)n : available;
    SkarvelCopyCP936Field(field, SKARVEL_GRAPH_TEXT_SIZE, text, (int)take);
    return true;
}

// The file is written beside its final name and renamed over it when
// complete; an error leaves the old file as it was.
bool WriteWhole(const CString& path, const std::string& text)
{
    if (!AfxCreateFolderOf(path))
        return false;
    CFwReplacingFile file(path);
    if (!file.IsReady())
        return false;
    FILE* fp = std::fopen(file.GetTempPath(), "wb");
    if (!fp)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
    // Closing writes out buffered data and can fail by itself. It stands first in the test so that
    // the file is closed after a short write too.
    if (std::fclose(fp) != 0 || !ok)
        return false; // the temporary file goes with the helper
    return file.Commit() == 0;
}

std::string Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 511 bytes. The titles are joined as strings instead and do not pass through
// here.
std::string Printf(const char* fmt, ...)
{
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// The length is bounded by the field size, so a field filled to its last byte without a terminator
// is not read beyond its end.
std::string FieldBytes(const char* field)
{
    return std::string(field, strnlen(field, SKARVEL_GRAPH_TEXT_SIZE));
}
} // namespace

GraphSetting SkarvelDefaultGraphSetting()
{
    GraphSetting g;
    // Cleared first so that whatever is not set below is zero.
    std::memset(&g, 0, sizeof g);
    g.nSize = (int)sizeof(GraphSetting);
    FwCopyToCP936Field(g.szName, SKARVEL_GRAPH_TEXT_SIZE, "图框");
    g.dLowerLeftX = 0.0;
    g.dLowerLeftY = 0.0;
    g.dUpperRightX = 40.0;
    g.dUpperRightY = 30.0;
    // The four intervals are not part of the text file, so these values stay until an archive or
    // other code replaces them.
    g.dXMajorTickInterval = 10.0;
    g.dYMajorTickInterval = 10.0;
    g.dXMinorTickInterval = 2.0;
    g.dYMinorTickInterval = 2.0;
    g.dTitleHeight = 0.8;
    g.dTitleOffset = 2.5;
    g.dTickLabelHeight = 0.6;
    g.dTickLabelOffset = 1.0;
    g.crFrameColor = 0x008000;
    g.dMajorTickLength = 0.5;
    g.dMinorTickLength = 0.25;
    g.bShowMajorTicks = 1;
    g.bShowMinorTicks = 1;
    g.bShowMajorTickLabels = 1;
    g.bShowMinorTickLabels = 0;
    FwCopyToCP936Field(g.szXTitle, SKARVEL_GRAPH_TEXT_SIZE, "计算范围");
    FwCopyToCP936Field(g.szYTitle, SKARVEL_GRAPH_TEXT_SIZE, "边坡高度");
    return g;
}

// An index outside the table yields a style as its constructor left it. The stipple fields keep
// their constructor values for valid indexes as well.
CQVDrawStyle SkarvelDefaultDrawStyle(int index)
{
    CQVDrawStyle s;
    if (index >= 0 && index < SKARVEL_STYLE_COUNT)
    {
        s.m_crColor = kStyleDefaults[index].color;
        s.m_fWidth = kStyleDefaults[index].width;
    }
    return s;
}

// The defaults must be in place before the loaders run, since these skip bad lines and save the
// current values when a file is absent. Creating this object can therefore write to the disk.
CSkarvelGraphicSetting::CSkarvelGraphicSetting() : m_GraphSetting(SkarvelDefaultGraphSetting())
{
    for (int i = 0; i < SKARVEL_STYLE_COUNT; ++i)
        m_DrawStyle[i] = SkarvelDefaultDrawStyle(i);
    LoadGraphSettings(SKARVEL_GRAPH_SET_PATH);
    LoadGraphicSettings(SKARVEL_GRAPHIC_SET_PATH);
}

CSkarvelGraphicSetting::~CSkarvelGraphicSetting() = default;

QVPoint2<double> CSkarvelGraphicSetting::GetFrameLowerLeft() const
{
    return QVPoint2<double>(m_GraphSetting.dLowerLeftX, m_GraphSetting.dLowerLeftY);
}

QVPoint2<double> CSkarvelGraphicSetting::GetFrameUpperRight() const
{
    return QVPoint2<double>(m_GraphSetting.dUpperRightX, m_GraphSetting.dUpperRightY);
}

void CSkarvelGraphicSetting::LoadGraphSettings(CString path)
{
    const CString file = AfxResolveDrivePath(path);
    std::vector<std::string> lines;
    if (!ReadLines(file, &lines))
    {
        // The unresolved path is passed on, because the saver resolves it itself.
        SaveGraphSettings(path);
        return;
    }
    lines.resize(10); // missing lines read as empty, and so change nothing
    GraphSetting& g = m_GraphSetting;
    double v[2];
    long n[3];

    double llx = g.dLowerLeftX, lly = g.dLowerLeftY, urx = g.dUpperRightX, ury = g.dUpperRightY;
    if (ParseDoubles(lines[0], v, 2))
        llx = v[0], lly = v[1];
    if (ParseDoubles(lines[1], v, 2))
        urx = v[0], ury = v[1];
    // The corners are accepted or refused together. If the first line gives 50 0 and the second is
    // unreadable, 50 is compared with the current 40, the test fails and both corners keep their
    // old values.
    if (llx < urx && lly < ury)
    {
        g.dLowerLeftX = llx;
        g.dLowerLeftY = lly;
        g.dUpperRightX = urx;
        g.dUpperRightY = ury;
    }
    if (ParseDoubles(lines[2], v, 2))
        g.dTitleHeight = v[0], g.dTickLabelHeight = v[1];
    if (ParseDoubles(lines[3], v, 2))
        g.dMajorTickLength = v[0], g.dMinorTickLength = v[1];
    if (ParseDoubles(lines[4], v, 2))
        g.dTitleOffset = v[0], g.dTickLabelOffset = v[1];
    if (ParseInts(lines[5], n, 2))
        g.bShowMajorTicks = (int)n[0], g.bShowMinorTicks = (int)n[1];
    if (ParseInts(lines[6], n, 2))
        g.bShowMajorTickLabels = (int)n[0], g.bShowMinorTickLabels = (int)n[1];
    if (ParseInts(lines[7], n, 3))
        g.crFrameColor = FromRGB(n[0], n[1], n[2]);
    ParseTitle(lines[8], g.szXTitle);
    ParseTitle(lines[9], g.szYTitle);
}

// The line order has to match LoadGraphSettings, which knows values by position alone. Numbers are
// rounded to two decimals, so finer differences are lost on the next load.
BOOL CSkarvelGraphicSetting::SaveGraphSettings(CString path)
{
    const GraphSetting& g = m_GraphSetting;
    std::string text;
    {
        CLocaleScope c;
        text += Printf("%.2lf %.2lf\n", g.dLowerLeftX, g.dLowerLeftY);
        text += Printf("%.2lf %.2lf\n", g.dUpperRightX, g.dUpperRightY);
        text += Printf("%.2lf %.2lf\n", g.dTitleHeight, g.dTickLabelHeight);
        text += Printf("%.2lf %.2lf\n", g.dMajorTickLength, g.dMinorTickLength);
        text += Printf("%.2lf %.2lf\n", g.dTitleOffset, g.dTickLabelOffset);
        text += Printf("%d %d\n", g.bShowMajorTicks, g.bShowMinorTicks);
        text += Printf("%d %d\n", g.bShowMajorTickLabels, g.bShowMinorTickLabels);
        text += Printf("%d %d %d\n", Red(g.crFrameColor), Green(g.crFrameColor), Blue(g.crFrameColor));
    }
    const std::string x = FieldBytes(g.szXTitle);
    const std::string y = FieldBytes(g.szYTitle);
    // The length counts bytes, not characters, as ParseTitle expects.
    text += std::to_string(x.size()) + " " + x + "\n";
    text += std::to_string(y.size()) + " " + y + "\n";
    return WriteWhole(AfxResolveDrivePath(path), text) ? TRUE : FALSE;
}

void CSkarvelGraphicSetting::LoadGraphicSettings(CString path)
{
    const CString file = AfxResolveDrivePath(path);
    std::vector<std::string> lines;
    if (!ReadLines(file, &lines))
    {
        SaveGraphicSettings(path);
        return;
    }
    lines.resize(10);
    for (int i = 0; i < 10; ++i)
    {
        // "%f %d %d %d": width, then the colour's red, green and blue.
        const char* p = lines[i].c_str();
        char* end = nullptr;
        const double width = strtod_l(p, &end, CLocale());
        if (end == p || !std::isfinite(width))
            continue;
        long rgb[3];
        // Width and colour change together or not at all. The line "5.00 0 0 120" at index 1 gives
        // style 3 the width 5 and the colour 0x780000.
        if (!ParseInts(end, rgb, 3))
            continue;
        CQVDrawStyle& s = m_DrawStyle[kGraphicFileStyles[i]];
        s.m_fWidth = (float)width;
        s.m_crColor = FromRGB(rgb[0], rgb[1], rgb[2]);
    }
}

BOOL CSkarvelGraphicSetting::SaveGraphicSettings(CString path)
{
    std::string text;
    {
        CLocaleScope c;
        for (int idx : kGraphicFileStyles)
        {
            const CQVDrawStyle& s = m_DrawStyle[idx];
            text += Printf("%.2f %d %d %d\n", (double)s.m_fWidth, Red(s.m_crColor), Green(s.m_crColor),
                           Blue(s.m_crColor));
        }
    }
    return WriteWhole(AfxResolveDrivePath(path), text) ? TRUE : FALSE;
}

void CSkarvelGraphicSetting::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // The size is set on a copy, so storing leaves the member untouched.
        GraphSetting copy = m_GraphSetting;
        copy.nSize = (int)sizeof(GraphSetting);
        WriteSizedStructure(ar, reinterpret_cast<BYTE*>(&copy));
        for (const CQVDrawStyle& s : m_DrawStyle)
        {
            ar << (DWORD)s.m_crColor;
            ar << s.m_fWidth;
            ar << (LONG)s.m_iStippleFactor;
            ar << s.m_wStipplePattern;
        }
    }
    else
    {
        ar.GetObjectSchema(); // no field depends on it
        m_GraphSetting.nSize = (int)sizeof(GraphSetting);
        ReadSizedStructure(ar, reinterpret_cast<BYTE*>(&m_GraphSetting));
        // The text comes from the archive as raw bytes, so each field is terminated before
        // anything treats it as a string.
        SkarvelTerminateCP936Field(m_GraphSetting.szName, SKARVEL_GRAPH_TEXT_SIZE);
        SkarvelTerminateCP936Field(m_GraphSetting.szXTitle, SKARVEL_GRAPH_TEXT_SIZE);
        SkarvelTerminateCP936Field(m_GraphSetting.szYTitle, SKARVEL_GRAPH_TEXT_SIZE);
        // Fields are read in the order and widths used for storing. No count of styles is written,
        // so the length of m_DrawStyle is part of the format: changing it would shift everything
        // read afterwards.
        for (CQVDrawStyle& s : m_DrawStyle)
        {
            DWORD color;
            LONG factor;
            ar >> color;
            ar >> s.m_fWidth;
            ar >> factor;
            ar >> s.m_wStipplePattern;
            s.m_crColor = color;
            s.m_iStippleFactor = (int)factor;
        }
    }
}
