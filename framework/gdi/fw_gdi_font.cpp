// Fonts of the GDI layer: face substitution, GDI's height rule, text
// extents, glyph bitmaps and the font enumeration.

#include "fw_gdi_internal.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <cstring>

using namespace fwgdi;

namespace {

// The CJK face every missing face falls back to (installed by the setup script).
const char* const kBundledFace = "WenQuanYi Micro Hei";

// The system's Chinese faces, which Linux does not have under these names.
const char* const kSubstituted[] = {"黑体", "宋体", "新宋体", "楷体", "仿宋", "微软雅黑"};

// (ascent + descent) / em of a family: GDI's positive height is the cell,
// the toolkit's pixel size the em.
double CellPerEm(const QString& family)
{
    // Kept for the life of the process, so each family is measured once.
    static QHash<QString, double> cache;
    auto it = cache.find(family);
    if (it != cache.end()) return *it;
    QFont f(family);
    // A large size keeps rounding out of the ratio; 1.0 stands in when the face gives no usable
    // metrics, making cell and em equal.
    f.setPixelSize(1000);
    const QRawFont raw = QRawFont::fromFont(f);
    double r = 1.0;
    if (raw.isValid() && raw.ascent() + raw.descent() > 0) r = (raw.ascent() + raw.descent()) / 1000.0;
    cache.insert(family, r);
    return r;
}

QString Family(const LOGFONT& lf)
{
    // The name may fill lfFaceName without a terminator; the extra zeroed byte supplies one.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    // An empty result tells MakeFont to leave the toolkit's default family, whereas
    // FwResolveFontFamily would turn an empty name into the bundled face.
    if (!face[0]) return QString();
    return QString::fromUtf8((const char*)FwResolveFontFamily(FwCP936ToUtf8(face).c_str()));
}

}  // namespace

CString FwResolveFontFamily(const char* utf8Face)
{
    if (!utf8Face || !*utf8Face) return CString(kBundledFace);
    // Tested before the installed fonts, so these names give the bundled face even where such a
    // font exists.
    for (const char* s : kSubstituted)
        if (std::strcmp(s, utf8Face) == 0) return CString(kBundledFace);
    // Remembers misses as well as hits, so a face added after its first lookup is not noticed.
    static QHash<QString, bool> installed;
    const QString face = QString::fromUtf8(utf8Face);
    auto it = installed.find(face);
    if (it == installed.end()) it = installed.insert(face, QFontDatabase::hasFamily(face));
    return *it ? CString(utf8Face) : CString(kBundledFace);
}

namespace fwgdi {

QFont MakeFont(const FwGdiObj* o)
{
    QFont f;
    const LOGFONT& lf = o->font;
    const QString family = Family(lf);
    if (!family.isEmpty()) f.setFamily(family);
    int px = 12;
    // A negative height is the em itself: -16 gives 16 pixels. A positive one is the cell and is
    // divided by the ratio: 24 at 1.2 gives 20. Zero keeps the 12 set above.
    if (lf.lfHeight < 0) px = -(int)lf.lfHeight;
    else if (lf.lfHeight > 0) px = std::max(1, (int)std::lround(lf.lfHeight / CellPerEm(f.family())));
    f.setPixelSize(px);
    // Only two weights come out: FW_BOLD and above is bold, any other positive value normal. Zero
    // leaves the default.
    if (lf.lfWeight > 0) f.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // The low two bits hold the pitch; the family bits above them are masked off.
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) f.setStyleHint(QFont::Monospace);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setKerning(false);
    return f;
}

FontCell FontCellOf(const FwGdiObj* o)
{
    const QFont f = MakeFont(o);
    const QFontMetrics fm(f);
    FontCell c;
    if (o->font.lfHeight > 0) {
        // The cell asked for, split in the face's proportions.
        c.height = o->font.lfHeight;
        // For a height of 22 and metrics 19 + 5, the ascent is 22 * 19 / 24, rounded to 17. The
        // descent is the remainder, 5, so the two add up to the height whatever the rounding.
        const double total = fm.ascent() + fm.descent();
        c.ascent = total > 0 ? (int)std::lround(c.height * fm.ascent() / total) : c.height;
        c.descent = c.height - c.ascent;
    } else {
        c.ascent = fm.ascent();
        c.descent = fm.descent();
        c.height = c.ascent + c.descent;
    }
    return c;
}

}  // namespace fwgdi

BOOL CDC::GetTextExtentPoint32(const char* text, int n, LPSIZE size) const
{
    if (!State() || !text || !size) return FALSE;
    const CSize e = GetTextExtent(text, n);
    size->cx = e.cx;
    size->cy = e.cy;
    return TRUE;
}

namespace {

// The ink of one glyph: an 8-bit coverage image and where its top-left
// pixel lies from the pen position (toolkit y, down).
struct GlyphInk {
    QImage coverage;  // Format_Alpha8, cropped to the ink; null for no ink
    int left = 0;
    int top = 0;
    // Measured along the unrotated baseline; GetGlyphOutline turns it by the escapement.
    double advance = 0;
};

// False means the glyph could not be made. A glyph without ink, such as a space, returns true with
// its advance set and coverage left null, and the caller has to tell the two apart.
bool RenderGlyph(const FwGdiObj* font, UINT ch, bool antialiased, GlyphInk& ink)
{
    const char32_t cp = (char32_t)ch;
    const QString s = QString::fromUcs4(&cp, 1);
    if (s.isEmpty()) return false;
    // A text layout picks a fallback face per character, as drawing does.
    QTextLayout layout(s, MakeFont(font));
    // The layout has no glyph runs until a line has been created in it.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs[0].glyphIndexes().isEmpty()) return false;
    const QRawFont raw = runs[0].rawFont();
    const quint32 glyph = runs[0].glyphIndexes()[0];
    if (!raw.isValid()) return false;
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    ink.advance = adv.isEmpty() ? 0.0 : adv[0].x();
    QTransform t;
    // Escapement is in tenths of a degree, and the toolkit's positive angles run clockwise with y
    // down, hence the minus: 900 becomes -90.
    t.rotate(-font->font.lfEscapement / 10.0);  // counter-clockwise on screen
    const QPainterPath path = t.map(raw.pathForGlyph(glyph));
    const QRectF br = path.boundingRect();
    if (path.isEmpty() || br.isEmpty()) return true;
    // Leaves a spare pixel around the outline: a left edge at 0.4 and a right edge at 7.2 give x0
    // = -1 and w = 11.
    const int x0 = (int)std::floor(br.left()) - 1, y0 = (int)std::floor(br.top()) - 1;
    const int w = (int)std::ceil(br.right()) - x0 + 2, h = (int)std::ceil(br.bottom()) - y0 + 2;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    QImage img(w, h, QImage::Format_Alpha8);
    img.fill(0);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        p.translate(-x0, -y0);
        p.fillPath(path, Qt::black);
    }
    // Crop to the pixels that count as ink in the format asked for.
    const int threshold = antialiased ? 2 : 1;  // gray: level (a * 64 + 127) / 255 >= 1
    // The bounds start inside out, so the first ink pixel sets all four, and r stays -1 if there
    // is none.
    int l = w, r = -1, top = h, b = -1;
    for (int y = 0; y < h; y++) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < w; x++)
            if (row[x] >= threshold) {
                l = std::min(l, x), r = std::max(r, x), top = std::min(top, y), b = std::max(b, y);
            }
    }
    if (r < 0) return true;
    ink.coverage = img.copy(l, top, r - l + 1, b - top + 1);
    // Adding the crop offset to the image origin makes the position relative to the pen again.
    ink.left = x0 + l;
    ink.top = y0 + top;
    return true;
}

}  // namespace

// Meant to be called twice: without a buffer it returns the bytes needed, then with one it fills
// them in. The metrics are written on both calls.
DWORD CDC::GetGlyphOutline(UINT ch, UINT format, LPGLYPHMETRICS gm, DWORD cb, LPVOID buffer, const MAT2*) const
{
    FwDCState* s = State();
    if (!s || !gm || (format != GGO_METRICS && format != GGO_BITMAP && format != GGO_GRAY8_BITMAP)) return GDI_ERROR;
    GlyphInk ink;
    // GGO_METRICS is rendered without antialiasing, so its box matches GGO_BITMAP; the gray box
    // can be larger.
    if (!RenderGlyph(s->a.font, ch, format == GGO_GRAY8_BITMAP, ink)) return GDI_ERROR;
    const double a = s->a.font->font.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
    gm->gmCellIncX = (short)std::lround(ink.advance * std::cos(a));
    // Positive is up here: an advance of 10 at escapement 900 gives increments 0 and 10.
    gm->gmCellIncY = (short)std::lround(ink.advance * std::sin(a));
    if (ink.coverage.isNull()) {
        gm->gmBlackBoxX = gm->gmBlackBoxY = 1;
        gm->gmptGlyphOrigin = POINT{0, 0};
        return 0;
    }
    const int w = ink.coverage.width(), h = ink.coverage.height();
    gm->gmBlackBoxX = (UINT)w;
    gm->gmBlackBoxY = (UINT)h;
    // The origin counts upwards from the baseline, so a top of -12 becomes 12.
    gm->gmptGlyphOrigin = POINT{ink.left, -ink.top};
    if (format == GGO_METRICS) return 0;
    // Both formats pad rows to 4 bytes: a width of 10 takes 4 bytes as bits and 12 as gray.
    const int stride = format == GGO_BITMAP ? (w + 31) / 32 * 4 : (w + 3) / 4 * 4;
    const DWORD size = (DWORD)(stride * h);
    if (!buffer || cb == 0) return size;
    if (cb < size) return GDI_ERROR;
    BYTE* out = (BYTE*)buffer;
    std::memset(out, 0, size);
    for (int y = 0; y < h; y++) {
        const uchar* row = ink.coverage.constScanLine(y);
        BYTE* o = out + (size_t)y * stride;
        for (int x = 0; x < w; x++) {
            if (format == GGO_BITMAP) {
                if (row[x]) o[x >> 3] |= (BYTE)(0x80 >> (x & 7));
            } else {
                // Scales coverage to 0..64 with rounding: 255 gives 64, 128 gives 32.
                o[x] = (BYTE)((row[x] * 64 + 127) / 255);
            }
        }
    }
    return size;
}

int EnumFontFamiliesEx(HDC, const LOGFONT* lf, FONTENUMPROC proc, LPARAM lParam, DWORD)
{
    if (!proc) return 0;
    QString only;
    if (lf && lf->lfFaceName[0]) {
        char face[LF_FACESIZE + 1] = {};
        std::memcpy(face, lf->lfFaceName, LF_FACESIZE);
        // Compared as given, without FwResolveFontFamily, so a substituted name does not report
        // the bundled face.
        only = QString::fromUtf8(FwCP936ToUtf8(face).c_str());
    }
    int answer = 1;
    for (const QString& family : QFontDatabase::families()) {
        if (!only.isEmpty() && family != only) continue;
        if (!QFontDatabase::isSmoothlyScalable(family)) continue;  // TrueType and other outline faces
        ENUMLOGFONTEX e{};
        const std::string cp = FwUtf8ToCP936(family.toUtf8().constData());
        // The structure is zeroed and one byte is held back, so the copied name stays terminated.
        std::strncpy(e.elfLogFont.lfFaceName, cp.c_str(), LF_FACESIZE - 1);
        std::strncpy((char*)e.elfFullName, cp.c_str(), LF_FULLFACESIZE - 1);
        std::strncpy((char*)e.elfStyle, "Regular", LF_FACESIZE - 1);
        e.elfLogFont.lfCharSet = DEFAULT_CHARSET;
        e.elfLogFont.lfWeight = FW_NORMAL;
        TEXTMETRIC tm{};
        tm.tmWeight = FW_NORMAL;
        // Both structures live only for this pass, so the callback must copy what it wants to
        // keep.
        answer = proc(&e.elfLogFont, &tm, TRUETYPE_FONTTYPE, lParam);
        if (answer == 0) break;
    }
    // The last callback's answer, or 1 if no family matched.
    return answer;
}
