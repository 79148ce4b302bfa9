// Quillport: the document model of WordInterface and its Office Open XML
// writer. The parts are built as strings at SaveDoc and zipped with libzip;
// pictures are turned into PNG (zlib) when they are placed.
#include "WordInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// A4 with 1800-twip side margins: the text is 8306 twips wide.
const int kPageWidth = 11906, kPageHeight = 16838, kMarginSide = 1800, kMarginTopBottom = 1440;
const int kTextWidthTwips = kPageWidth - 2 * kMarginSide;
// An inch is 914400 EMU and 1440 twips, so one twip is 914400 / 1440 = 635 EMU; drawings are sized
// in EMU, page and table measures in twips.
const long long kEmuPerTwip = 635;
// Pictures beyond this many pixels are refused rather than held in memory.
const long long kMaxPicturePixels = 64LL * 1024 * 1024;

// These defaults apply when a caller passes no FontStyle and to table cells that are not filled.
// The 10.5 points match the w:sz of 21 half-points in kStyles.
struct Font {
    std::string chinese = "宋体";
    std::string western = "Times New Roman";
    double points = 10.5;
    bool bold = false;
    bool italic = false;
};

// Indents are kept in characters and turn into twips only in ParagraphProperties, where the font
// size is known. A negative firstLine means a hanging indent.
struct Para {
    double left = 0, right = 0, firstLine = 0;  // characters
    double before = 0, after = 0;               // lines
    double lineSpacing = 1.0;                   // multiple
    // Indexes kJc in ParagraphProperties: 0 left, 1 center, 2 right, 3 both; any other value is
    // written as left.
    int alignment = 0;
};

// The text is kept as given, with "\n" for line breaks; Run splits and escapes it when the
// document is written.
struct Paragraph {
    Para para;
    Font font;
    std::string text;
};

struct Cell {
    std::string text;
    Font font;
};

struct Table {
    int rows = 0, cols = 0;
    // TableXml indexes this without a check, so its size must stay rows * cols.
    std::vector<Cell> cells;  // rows x cols, row-major
};

struct Picture {
    int index = 0;  // 1-based: media/image<index>.png
    int width = 0, height = 0;
    std::string png;
};

// Only the member that kind names carries content; the other two stay at their defaults.
struct Block {
    enum Kind { kParagraph, kTable, kPicture } kind;
    Paragraph paragraph;
    Table table;
    Picture picture;
};

// NaN and infinity become 0 because llround in Round has no defined result for them.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Chinese size numbers the callers use; any other value is points.
double SizeToPoints(float size)
{
    // The three size numbers are taken before points, so a caller cannot ask for a real 2, 4.5 or
    // 5 point font: 5 gives 10.5 points, while 6 gives 6.
    const double s = size;
    if (std::fabs(s - 2.0) < 1e-6) return 22.0;
    if (std::fabs(s - 4.5) < 1e-6) return 12.0;
    if (std::fabs(s - 5.0) < 1e-6) return 10.5;
    // NaN fails the comparisons above and is caught here, together with infinity and sizes below
    // one point, which fall back to the default 10.5.
    if (!std::isfinite(s) || s < 1.0) return 10.5;
    return std::min(s, 1638.0);  // the format's largest size
}

// Copies the names into strings, so the caller's pointers need to be valid only during the call. A
// null style gives the defaults, and a null name keeps the default for that script alone.
Font FontOf(const FontStyle* fs)
{
    Font f;
    if (!fs) return f;
    if (fs->pszChineseFont) f.chinese = fs->pszChineseFont;
    if (fs->pszWesternFont) f.western = fs->pszWesternFont;
    f.points = SizeToPoints(fs->fSize);
    f.bold = fs->iBold != 0;
    f.italic = fs->iItalic != 0;
    return f;
}

// Turns the caller's numbers into ones that can be written: indents may be negative, spacing
// before and after is cut at 0, and a line spacing that is zero, negative or not finite becomes
// single. The alignment passes unchecked, since ParagraphProperties checks it.
Para ParaOf(const ParagraphFormat* pf)
{
    Para p;
    if (!pf) return p;
    p.left = Finite(pf->fLeftIndent);
    p.right = Finite(pf->fRightIndent);
    p.firstLine = Finite(pf->fFirstLineIndent);
    p.before = std::max(0.0, Finite(pf->fSpaceBefore));
    p.after = std::max(0.0, Finite(pf->fSpaceAfter));
    p.lineSpacing = pf->fLineSpacing > 0 && std::isfinite(pf->fLineSpacing) ? pf->fLineSpacing : 1.0;
    p.alignment = pf->iAlignment;
    return p;
}

// Valid UTF-8 with XML's forbidden characters dropped and the markup
// characters escaped; a byte that starts no valid sequence becomes U+FFFD.
std::string Escape(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + 16);
    const unsigned char* p = (const unsigned char*)s.data();
    const size_t n = s.size();
    // The step depends on the sequence found, so each branch advances i itself.
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Line feeds are dropped here too, which is why Run must cut the text at "\n"
                // before escaping the pieces.
                if (c >= 0x20 || c == '\t') out += (char)c;
            }
            ++i;
            continue;
        }
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        // The length is checked before the following bytes are read, so a sequence cut off by the
        // end of the string is not read past it.
        bool ok = len > 0 && i + len <= n;
        // The mask keeps the lead byte's payload bits, and each following byte adds six more. For
        // E5 AE 8B: 5, then 5 << 6 | 2E = 16E, then 16E << 6 | 0B = 5B8B, the first character of
        // the default Chinese font name.
        unsigned cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k < len; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Well-formed bytes can still carry a code that XML or UTF-8 forbids: overlong forms
        // (below 800 in three bytes, below 10000 in four), surrogates, FFFE, FFFF and anything
        // above 10FFFF.
        if (ok)
            ok = !(len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)) &&
                 !(len == 4 && (cp < 0x10000 || cp > 0x10FFFF));
        if (ok) {
            out.append((const char*)p + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Only the lead byte is skipped, so what follows is examined afresh: E5 followed by
            // "A" gives U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

std::string Num(long long v) { return std::to_string(v); }
long long Round(double v) { return (long long)std::llround(v); }

// Font sizes are written in half-points, so 10.5 becomes 21 and finer fractions are rounded. The
// child elements stand in the order the schema prescribes; a new property has to go in at its own
// place in that order.
std::string RunProperties(const Font& f)
{
    const long long half = Round(f.points * 2);
    std::string r = "<w:rPr><w:rFonts w:ascii=\"" + Escape(f.western) + "\" w:hAnsi=\"" + Escape(f.western) +
                    "\" w:eastAsia=\"" + Escape(f.chinese) + "\" w:cs=\"" + Escape(f.western) + "\"/>";
    if (f.bold) r += "<w:b/><w:bCs/>";
    if (f.italic) r += "<w:i/><w:iCs/>";
    r += "<w:sz w:val=\"" + Num(half) + "\"/><w:szCs w:val=\"" + Num(half) + "\"/></w:rPr>";
    return r;
}

// Each measure is written twice, in twips and in hundredths of a line or character, because the
// format has both attributes. With a 10.5 point font a character is 210 twips, so a left indent of
// 2 gives w:left 420 and w:leftChars 200.
std::string ParagraphProperties(const Para& p, const Font& f)
{
    static const char* const kJc[] = {"left", "center", "right", "both"};
    const double charTwips = f.points * 20;  // one character of the paragraph's font
    // Spacing counts 240 twips to a line, so 0.5 before gives 120 and beforeLines 50. With
    // lineRule auto, w:line is in 240ths of a single line instead: 1.5 gives 360.
    std::string r = "<w:pPr><w:spacing w:before=\"" + Num(Round(p.before * 240)) + "\" w:beforeLines=\"" +
                    Num(Round(p.before * 100)) + "\" w:after=\"" + Num(Round(p.after * 240)) + "\" w:afterLines=\"" +
                    Num(Round(p.after * 100)) + "\" w:line=\"" + Num(Round(p.lineSpacing * 240)) +
                    "\" w:lineRule=\"auto\"/>";
    r += "<w:ind w:left=\"" + Num(Round(p.left * charTwips)) + "\" w:leftChars=\"" + Num(Round(p.left * 100)) +
         "\" w:right=\"" + Num(Round(p.right * charTwips)) + "\" w:rightChars=\"" + Num(Round(p.right * 100)) + "\"";
    // The hanging attributes take the size of the indent as a positive number, hence the sign
    // change: -2 at 10.5 points is written as hanging 420 and hangingChars 200.
    if (p.firstLine >= 0)
        r += " w:firstLine=\"" + Num(Round(p.firstLine * charTwips)) + "\" w:firstLineChars=\"" +
             Num(Round(p.firstLine * 100)) + "\"/>";
    else
        r += " w:hanging=\"" + Num(Round(-p.firstLine * charTwips)) + "\" w:hangingChars=\"" +
             Num(Round(-p.firstLine * 100)) + "\"/>";
    const int a = p.alignment >= 0 && p.alignment <= 3 ? p.alignment : 0;
    r += std::string("<w:jc w:val=\"") + kJc[a] + "\"/>";
    r += RunProperties(f);  // the paragraph mark's font
    r += "</w:pPr>";
    return r;
}

// One run; each "\n" is a line break.
std::string Run(const std::string& text, const Font& f)
{
    std::string r = "<w:r>" + RunProperties(f);
    size_t start = 0;
    // The text "A\n\nB" gives A, two breaks and B: the empty piece between the breaks writes no
    // w:t. Empty text gives a run with properties only.
    for (;;) {
        const size_t nl = text.find('\n', start);
        const std::string part = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!part.empty()) r += "<w:t xml:space=\"preserve\">" + Escape(part) + "</w:t>";
        if (nl == std::string::npos) break;
        r += "<w:br/>";
        start = nl + 1;
    }
    return r + "</w:r>";
}

// The same font goes to the paragraph mark and to the run, so an empty paragraph still takes the
// height of its font.
std::string ParagraphXml(const Paragraph& p)
{
    return "<w:p>" + ParagraphProperties(p.para, p.font) + Run(p.text, p.font) + "</w:p>";
}

std::string TableXml(const Table& t)
{
    // Integer division rounds down, so the table may be slightly narrower than the text: 3 columns
    // get 8306 / 3 = 2768 twips each, 8304 together. The inner max keeps a table without columns
    // from dividing by zero.
    const int colWidth = std::max(1, kTextWidthTwips / std::max(1, t.cols));
    std::string r = "<w:tbl><w:tblPr><w:tblW w:w=\"" + Num((long long)colWidth * t.cols) +
                    "\" w:type=\"dxa\"/><w:jc w:val=\"center\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        r += std::string("<w:") + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    // The fixed layout makes the column widths hold whatever the cells contain, instead of being
    // fitted to the text.
    r += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>";
    for (int c = 0; c < t.cols; ++c) r += "<w:gridCol w:w=\"" + Num(colWidth) + "\"/>";
    r += "</w:tblGrid>";
    for (int row = 0; row < t.rows; ++row) {
        r += "<w:tr>";
        for (int c = 0; c < t.cols; ++c) {
            const Cell& cell = t.cells[(size_t)row * t.cols + c];
            r += "<w:tc><w:tcPr><w:tcW w:w=\"" + Num(colWidth) + "\" w:type=\"dxa\"/></w:tcPr>";
            // The format requires a paragraph in each cell, so one is written even when the cell
            // is empty. It uses the default Para, left aligned and without indents.
            Paragraph p;
            p.font = cell.font;
            p.text = cell.text;
            r += ParagraphXml(p);
            r += "</w:tc>";
        }
        r += "</w:tr>";
    }
    return r + "</w:tbl>";
}

// Scales the picture to the full text width, 8306 * 635 = 5274310 EMU, whatever its pixel size.
// The height keeps the proportions: 800 x 600 pixels gives 5274310 * 600 / 800 = 3955732.
std::string PictureXml(const Picture& pic)
{
    const long long cx = kTextWidthTwips * kEmuPerTwip;
    const long long cy = pic.width > 0 ? cx * pic.height / pic.width : 0;
    // The index serves as the drawing's id, which should be unique in the document, and forms the
    // relationship id; "rIdImage" plus the index must match what DocumentRels writes.
    const std::string id = Num(pic.index);
    const std::string ext = "cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\"";
    return "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:drawing>"
           "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " +
           ext + "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"" + id + "\" name=\"Picture " +
           id +
           "\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
           "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
           "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"" +
           id + "\" name=\"image" + id +
           ".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImage" + id +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
           ext +
           "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
           "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// ---------------------------------------------------------------- pictures

uint32_t U32(const std::string& b, size_t at)
{
    // BMP fields are little-endian. Going through unsigned char keeps bytes of 80 hex and above
    // from being sign-extended into the higher bits. The caller must have checked that at + 3 lies
    // inside the string.
    return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
           (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
}
uint16_t U16(const std::string& b, size_t at)
{
    return (uint16_t)((unsigned char)b[at] | (unsigned char)b[at + 1] << 8);
}

// PNG stores its integers with the highest byte first, the reverse of BMP: 13 is written as 00 00
// 00 0D.
void PutBE32(std::string& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) out += (char)((v >> s) & 0xFF);
}

// A chunk is length, type, data and checksum. The length counts the data alone, while the CRC
// covers type and data, which is why the two are joined first. The type must have four characters.
void PngChunk(std::string& out, const char* type, const std::string& data)
{
    PutBE32(out, (uint32_t)data.size());
    std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBE32(out, (uint32_t)crc32(0L, (const Bytef*)typed.data(), (uInt)typed.size()));
}

// An uncompressed 24- or 32-bit BMP as 8-bit RGB rows, top down; false when
// the file is not one.
bool ReadBmp(const char* path, int& width, int& height, std::string& rgb)
{
    if (!path) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 54 bytes are the 14-byte file header and the 40-byte info header, so the fixed fields read
    // below lie inside the data.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offBits = U32(b, 10), headerSize = U32(b, 14);
    // Both are signed: a negative height marks a file whose rows are stored top down.
    const int32_t w = (int32_t)U32(b, 18), h = (int32_t)U32(b, 22);
    const uint16_t bits = U16(b, 28);
    const uint32_t compression = U32(b, 30);
    // INT32_MIN is refused because its positive counterpart does not fit in the int that height
    // returns.
    if (headerSize < 40 || w <= 0 || h == 0 || h == INT32_MIN || U16(b, 26) != 1) return false;
    if (!(bits == 24 && compression == 0) && !(bits == 32 && (compression == 0 || compression == 3))) return false;
    const long long rows = h < 0 ? -(long long)h : h;
    // Checked before the buffer is allocated; it also bounds the products computed below.
    if ((long long)w * rows > kMaxPicturePixels) return false;
    // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, (120 +
    // 31) / 32 = 4 words, so 16 bytes for 15 of pixels.
    const long long stride = ((long long)w * bits + 31) / 32 * 4;
    if ((long long)offBits + stride * rows > (long long)b.size()) return false;
    // The outputs are first written here, after the last check, so a refused file leaves the
    // caller's variables as they were.
    width = w;
    height = (int)rows;
    rgb.assign((size_t)w * rows * 3, '\0');
    const int bytes = bits / 8;
    for (long long y = 0; y < rows; ++y) {
        // A positive height means the bottom row comes first in the file: with 3 rows, output row
        // 0 is read from file row 2.
        const long long src = offBits + stride * (h > 0 ? rows - 1 - y : y);
        char* dst = &rgb[(size_t)(y * w * 3)];
        for (int x = 0; x < w; ++x) {
            const char* px = b.data() + src + (long long)x * bytes;
            // BMP keeps blue, green, red, so the order is reversed; with 32 bits the fourth byte
            // is skipped.
            dst[x * 3] = px[2];
            dst[x * 3 + 1] = px[1];
            dst[x * 3 + 2] = px[0];
        }
    }
    return true;
}

// Expects rgb to hold width * height * 3 bytes, as ReadBmp leaves it. Each row gets a leading
// filter byte before the whole is deflated into a single IDAT chunk.
bool EncodePng(int width, int height, const std::string& rgb, std::string& png)
{
    std::string raw;
    raw.reserve((size_t)height * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        raw.append(rgb, (size_t)y * width * 3, (size_t)width * 3);
    }
    // compressBound gives the worst case for the buffer; compress2 then replaces size with the
    // length really used, and the string is cut to it.
    uLongf size = compressBound((uLong)raw.size());
    std::string z(size, '\0');
    if (compress2((Bytef*)&z[0], &size, (const Bytef*)raw.data(), (uLong)raw.size(), 6) != Z_OK) return false;
    z.resize(size);
    png.assign("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    PutBE32(ihdr, (uint32_t)width);
    PutBE32(ihdr, (uint32_t)height);
    // The explicit length is needed because the bytes contain zeros, at which a plain C string
    // would end.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
    PngChunk(png, "IHDR", ihdr);
    PngChunk(png, "IDAT", z);
    PngChunk(png, "IEND", std::string());
    return true;
}

// ---------------------------------------------------------------- package parts

const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
    "</Types>";

// The target must stay the name under which WriteZip stores the main document, or a reader cannot
// find it.
const char* const kPackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// The size of 21 half-points and the font names repeat the defaults of Font; change them together.
const char* const kStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
    "w:eastAsia=\"宋体\" w:cs=\"Times New Roman\"/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"
    "<w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/></w:rPr></w:rPrDefault><w:pPrDefault/></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal Table\"/>"
    "<w:tblPr><w:tblCellMar><w:left w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
    "</w:tblCellMar></w:tblPr></w:style></w:styles>";

// Flushes the finished package to disk. SaveDoc does this before the rename, so that a crash does
// not leave the target name on a file whose data was not yet written.
bool Fsync(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// "report.docx" gives ".", "/report.docx" gives "/" and "/a/b.docx" gives "/a".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

// The document in memory: the export methods append blocks in reading order, and nothing reaches
// the disk until SaveDoc. Blocks are only appended or cleared all together, so tableBlock stays
// right as the vector grows, where a pointer to the table could be left dangling.
struct WordInterface::Impl {
    bool started = false;
    std::string path;
    std::vector<Block> blocks;
    int tableBlock = -1;  // index of the newest table, or -1
    // Count of the pictures placed so far, and so the index of the newest.
    int pictures = 0;

    std::string DocumentXml() const
    {
        std::string d = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                        "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><w:body>";
        for (const Block& b : blocks) {
            if (b.kind == Block::kParagraph)
                d += ParagraphXml(b.paragraph);
            else if (b.kind == Block::kTable)
                d += TableXml(b.table);
            else
                d += PictureXml(b.picture);
        }
        // A document may not end with a table.
        if (!blocks.empty() && blocks.back().kind == Block::kTable) d += "<w:p/>";
        // The section properties must be the last child of the body, so new content has to be
        // added before this point.
        d += "<w:sectPr><w:pgSz w:w=\"" + Num(kPageWidth) + "\" w:h=\"" + Num(kPageHeight) + "\"/><w:pgMar w:top=\"" +
             Num(kMarginTopBottom) + "\" w:right=\"" + Num(kMarginSide) + "\" w:bottom=\"" + Num(kMarginTopBottom) +
             "\" w:left=\"" + Num(kMarginSide) +
             "\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
        return d;
    }

    // Lists the styles part and each picture. Ids and targets are built from the same index as in
    // PictureXml and WriteZip; all three must agree for a picture to show.
    std::string DocumentRels() const
    {
        std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rIdStyles\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                        "Target=\"styles.xml\"/>";
        for (const Block& b : blocks)
            if (b.kind == Block::kPicture)
                r += "<Relationship Id=\"rIdImage" + Num(b.picture.index) +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"media/image" +
                     Num(b.picture.index) + ".png\"/>";
        return r + "</Relationships>";
    }

    // Writes the package to `file`; false on any failure (the file may then
    // hold anything and is the caller's to remove).
    bool WriteZip(const std::string& file) const
    {
        int err = 0;
        // With ZIP_EXCL an existing file makes the open fail instead of being added to.
        zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
        if (!za) return false;
        // Holds the bytes of every part until the archive is closed. It is filled before the first
        // source is made, since a later emplace_back could move the strings that the sources point
        // to.
        std::vector<std::pair<std::string, std::string>> parts;
        parts.emplace_back("[Content_Types].xml", kContentTypes);
        parts.emplace_back("_rels/.rels", kPackageRels);
        parts.emplace_back("word/document.xml", DocumentXml());
        parts.emplace_back("word/_rels/document.xml.rels", DocumentRels());
        parts.emplace_back("word/styles.xml", kStyles);
        for (const Block& b : blocks)
            if (b.kind == Block::kPicture)
                parts.emplace_back("word/media/image" + Num(b.picture.index) + ".png", b.picture.png);
        for (const auto& part : parts) {
            // The final 0 leaves the buffer in our ownership: libzip neither copies nor frees it.
            zip_source_t* src = zip_source_buffer(za, part.second.data(), part.second.size(), 0);
            if (!src) {
                zip_discard(za);
                return false;
            }
            // A source belongs to the archive only once it has been added, so after a failed add
            // it must be freed here.
            if (zip_file_add(za, part.first.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(src);
                zip_discard(za);
                return false;
            }
        }
        // The buffers live until here: zip_close reads them.
        if (zip_close(za) != 0) {
            // A failed zip_close leaves the archive open, so it still has to be discarded to
            // release it.
            zip_discard(za);
            return false;
        }
        return true;
    }
};

WordInterface::WordInterface() : m_pImpl(new Impl) {}

WordInterface::~WordInterface() { delete m_pImpl; }

// Starts an empty document and drops whatever was gathered before, so it has to come before the
// exports. The path is only remembered here; a bad one shows when SaveDoc fails.
void WordInterface::CreatDoc(CString path, int)
{
    m_pImpl->started = true;
    m_pImpl->path = path.GetString();
    m_pImpl->blocks.clear();
    m_pImpl->tableBlock = -1;
    m_pImpl->pictures = 0;
}

// Stores the values unchecked; ParaOf corrects them when the format is used. The last three are
// kept but not read by ParaOf.
void WordInterface::SetParaFormat(ParagraphFormat& pf, float leftIndent, float rightIndent, float firstLineIndent,
                                  float spaceBefore, float spaceAfter, float lineSpacing, int alignment, int i2, int i3,
                                  int i4)
{
    pf.fLeftIndent = leftIndent;
    pf.fRightIndent = rightIndent;
    pf.fFirstLineIndent = firstLineIndent;
    pf.fSpaceBefore = spaceBefore;
    pf.fSpaceAfter = spaceAfter;
    pf.fLineSpacing = lineSpacing;
    pf.iAlignment = alignment;
    pf.iReserved1 = i2;
    pf.iReserved2 = i3;
    pf.iReserved3 = i4;
}

// Keeps the font name pointers, not copies, so the strings must outlive every use of the style.
// The size follows SizeToPoints: 4.5 means 12 points.
void WordInterface::SetFontStyle(FontStyle& fs, const char* chineseFont, const char* westernFont, float size, int bold,
                                 int italic, int i3, int i4, int i5, int i6, float f)
{
    fs.pszChineseFont = chineseFont;
    fs.pszWesternFont = westernFont;
    fs.fSize = size;
    fs.iBold = bold;
    fs.iItalic = italic;
    fs.iReserved1 = i3;
    fs.iReserved2 = i4;
    fs.iReserved3 = i5;
    fs.iReserved4 = i6;
    fs.fReserved = f;
}

// Formats are converted and copied at once, so the caller may change or reuse them afterwards.
// Null text gives an empty paragraph.
void WordInterface::ExportTxt(const char* text, long, int, const ParagraphFormat* pf, const FontStyle* fs)
{
    Block b{Block::kParagraph, {}, {}, {}};
    b.paragraph.para = ParaOf(pf);
    b.paragraph.font = FontOf(fs);
    b.paragraph.text = text ? text : "";
    m_pImpl->blocks.push_back(std::move(b));
}

// Adds two blocks, the caption and an empty grid that FillTable fills afterwards. The caption
// paragraph is added even without a caption, which also keeps two tables in a row from touching.
void WordInterface::CreatTable(int rows, int cols, const char* caption, long, TableFormat*, TblCaptionStyle*)
{
    // The caption in the table header font, centred before the table.
    Block c{Block::kParagraph, {}, {}, {}};
    c.paragraph.para.alignment = 1;
    c.paragraph.font.bold = true;
    c.paragraph.text = caption ? caption : "";
    m_pImpl->blocks.push_back(std::move(c));

    Block t{Block::kTable, {}, {}, {}};
    // A table needs a cell; a size the format cannot hold is cut to it.
    t.table.rows = std::max(1, std::min(rows, 32767));
    t.table.cols = std::max(1, std::min(cols, 63));
    // Fresh cells have empty text and the default font, so the table can be written even if some
    // are not filled.
    t.table.cells.resize((size_t)t.table.rows * t.table.cols);
    m_pImpl->blocks.push_back(std::move(t));
    // From here on FillTable reaches only this table; earlier ones can no longer be changed.
    m_pImpl->tableBlock = (int)m_pImpl->blocks.size() - 1;
}

// Rows and columns count from 1: in a table of 4 columns, row 2, column 3 is cell (2 - 1) * 4 + 2
// = 6. Positions outside the table are ignored, and a second call for a cell replaces both text
// and font.
void WordInterface::FillTable(int row, int col, const CString& text, const FontStyle* fs)
{
    if (m_pImpl->tableBlock < 0) return;
    Table& t = m_pImpl->blocks[(size_t)m_pImpl->tableBlock].table;
    if (row < 1 || row > t.rows || col < 1 || col > t.cols) return;
    Cell& cell = t.cells[(size_t)(row - 1) * t.cols + (col - 1)];
    cell.text = text.GetString();
    cell.font = FontOf(fs);
}

// Places the picture and then its caption. A bitmap that cannot be read or encoded adds neither,
// and the caller is not told.
void WordInterface::ExportPic(const char* bmpPath, const char* caption, long, PicFormat*, PicCaptionStyle* cs)
{
    int w = 0, h = 0;
    std::string rgb;
    Block p{Block::kPicture, {}, {}, {}};
    if (!ReadBmp(bmpPath, w, h, rgb) || !EncodePng(w, h, rgb, p.picture.png)) return;
    // Counted only after the encoding has succeeded, so a refused bitmap leaves no gap in the
    // numbering.
    p.picture.index = ++m_pImpl->pictures;
    p.picture.width = w;
    p.picture.height = h;
    m_pImpl->blocks.push_back(std::move(p));

    Block c{Block::kParagraph, {}, {}, {}};
    // Without a caption style the caption is centred in the default font; a given style sets the
    // alignment itself.
    if (cs) {
        c.paragraph.para = ParaOf(&cs->para);
        c.paragraph.font = FontOf(&cs->font);
    } else
        c.paragraph.para.alignment = 1;
    c.paragraph.text = caption ? caption : "";
    m_pImpl->blocks.push_back(std::move(c));
}

// Writes the package under a temporary name, flushes it and renames it over the target, so a
// failure on the way leaves an existing target as it was. The blocks are kept, so the document can
// be extended and saved again.
BOOL WordInterface::SaveDoc()
{
    if (!m_pImpl->started || m_pImpl->path.empty()) return FALSE;
    const std::string& target = m_pImpl->path;
    // A fresh name beside the target, so the rename stays on one file system.
    std::string temp;
    for (int k = 0; k < 1000; ++k) {
        temp = FolderOf(target) + "/.quillport-" + std::to_string(::getpid()) + "-" + std::to_string(k) + ".tmp";
        struct stat st;
        // lstat does not follow links, so a dangling link also counts as a taken name. Any failure
        // ends the search, a missing folder included; writing the package then fails.
        if (::lstat(temp.c_str(), &st) != 0) break;
        // Clearing the name lets the check after the loop tell that all 1000 names were taken.
        temp.clear();
    }
    if (temp.empty()) return FALSE;
    // The order matters: the rename may come only after the data is complete and flushed.
    // Whichever step fails, the temporary file is removed.
    if (!m_pImpl->WriteZip(temp) || !Fsync(temp) || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return FALSE;
    }
    return TRUE;
}
