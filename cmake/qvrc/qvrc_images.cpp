// qvrc: icons.txt and cursors.txt, the ICON and CURSOR resources.
//
//   icon 230 "icons/230.png"
//   cursor 221 "cursors/221.png" 15 15
//
// A cursor gives its hotspot, which must lie inside the image.

#include "qvrc_resources.h"

namespace {

// Appends the low 16 bits of w, low byte first: 0x1234 goes out as the bytes 34 12.
void PutWord(std::vector<unsigned char>& b, unsigned w)
{
    b.push_back((unsigned char)(w & 0xFF));
    b.push_back((unsigned char)((w >> 8) & 0xFF));
}

// Both kinds share one record layout: six words holding width, height, hotspot x, hotspot y and
// the PNG's length (low word, then high), followed by the PNG file's bytes unchanged. An icon has
// no hotspot in its text line and carries (0, 0) in those fields.
void Compile(const std::string& path, const std::string& folder, const char* keyword, const char* type,
             bool bHotSpot, std::vector<QvrcResource>& out)
{
    QvrcLexer lex(path);
    while (!lex.AtEnd()) {
        // Taken before ExpectWord moves on, so the keyword's line is at hand for the error and for
        // the record.
        const QvrcToken t = lex.Peek();
        const std::string w = lex.ExpectWord(keyword);
        if (w != keyword) lex.Fail(t.line, std::string("expected \"") + keyword + "\", found \"" + w + "\"");
        QvrcResource r;
        r.type = type;
        r.id = (unsigned)lex.ExpectNumber("an id", 1, 65535);
        r.file = path;
        r.line = t.line;
        const int imageLine = lex.Peek().line;
        const std::string image = lex.ExpectString("the image file");
        unsigned cx = 0, cy = 0;
        std::vector<unsigned char> png = QvrcReadPng(lex, imageLine, folder, image, cx, cy);
        unsigned x = 0, y = 0;
        if (bHotSpot) {
            const int hotLine = lex.Peek().line;
            x = (unsigned)lex.ExpectNumber("the hotspot x", 0, 4095);
            y = (unsigned)lex.ExpectNumber("the hotspot y", 0, 4095);
            // Coordinates count from 0, so a 32 x 32 image accepts 0 to 31 and refuses 32.
            if (x >= cx || y >= cy)
                lex.Fail(hotLine, "the hotspot (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") lies outside the " + std::to_string(cx) + " x " + std::to_string(cy) + " image");
        }
        PutWord(r.bytes, cx);
        PutWord(r.bytes, cy);
        PutWord(r.bytes, x);
        PutWord(r.bytes, y);
        // A PNG can pass 65535 bytes, so its length takes two words: 70000 (0x11170) is written as
        // 0x1170, then 1.
        const unsigned n = (unsigned)png.size();
        PutWord(r.bytes, n & 0xFFFF);
        PutWord(r.bytes, n >> 16);
        r.bytes.insert(r.bytes.end(), png.begin(), png.end());
        out.push_back(std::move(r));
    }
}

}  // namespace

void QvrcCompileIcons(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out)
{
    Compile(path, folder, "icon", "ICON", false, out);
}

void QvrcCompileCursors(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out)
{
    Compile(path, folder, "cursor", "CURSOR", true, out);
}
