// qvrc: toolbars.txt, the TOOLBAR resources.
//
//   toolbar 230 16 15 "toolbars/230.png"
//       button 57600
//       separator
//       button 57601
//   end
//
// The id, the button width and height, then optionally the PNG of the
// button images side by side (as many images as buttons, each width ×
// height), then the buttons up to "end".

#include "qvrc_resources.h"

namespace {

// Appends the low 16 bits of w, low byte first.
void PutWord(std::vector<unsigned char>& b, unsigned w)
{
    b.push_back((unsigned char)(w & 0xFF));
    b.push_back((unsigned char)((w >> 8) & 0xFF));
}

}  // namespace

// Parses each toolbar up to its "end" before it opens the image, because the image's required
// width depends on how many buttons were listed. A failure leaves through Fail, so a toolbar is
// appended to out only once it is complete.
void QvrcCompileToolbars(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out)
{
    QvrcLexer lex(path);
    while (!lex.AtEnd()) {
        const QvrcToken t = lex.Peek();
        const std::string w = lex.ExpectWord("\"toolbar\"");
        if (w != "toolbar") lex.Fail(t.line, "expected \"toolbar\", found \"" + w + "\"");
        QvrcResource r;
        r.type = "TOOLBAR";
        r.id = (unsigned)lex.ExpectNumber("a toolbar id", 1, 65535);
        r.file = path;
        r.line = t.line;
        const unsigned cx = (unsigned)lex.ExpectNumber("the button width", 1, 256);
        const unsigned cy = (unsigned)lex.ExpectNumber("the button height", 1, 256);
        std::string image;
        int imageLine = t.line;
        if (lex.Peek().kind == QvrcToken::String) {
            imageLine = lex.Peek().line;
            image = lex.ExpectString("the image file");
        }
        std::vector<unsigned> ids;
        unsigned nButtons = 0;
        for (;;) {
            const QvrcToken b = lex.Peek();
            // Checked before ExpectWord so that a missing "end" is reported at the line where the
            // toolbar opened, not at the end of the file.
            if (b.kind == QvrcToken::End) lex.Fail(t.line, "this toolbar has no \"end\"");
            const std::string k = lex.ExpectWord("\"button\", \"separator\" or \"end\"");
            if (k == "end") break;
            // A separator is stored as id 0, which cannot clash with a button because command ids
            // start at 1. It is left out of nButtons since it has no picture in the image.
            if (k == "separator") ids.push_back(0);
            else if (k == "button") {
                ids.push_back((unsigned)lex.ExpectNumber("a command id", 1, 65535));
                nButtons++;
            } else lex.Fail(b.line, "unknown word \"" + k + "\" (expected button, separator or end)");
        }
        std::vector<unsigned char> png;
        if (!image.empty()) {
            unsigned w2 = 0, h2 = 0;
            png = QvrcReadPng(lex, imageLine, folder, image, w2, h2);
            // Two buttons of 16 x 15 with a separator between them need an image of exactly 32 x
            // 15.
            if (h2 != cy || w2 != cx * nButtons)
                lex.Fail(imageLine, "the image " + image + " is " + std::to_string(w2) + " x " + std::to_string(h2) +
                                        "; " + std::to_string(nButtons) + " buttons of " + std::to_string(cx) + " x " +
                                        std::to_string(cy) + " need " + std::to_string(cx * nButtons) + " x " +
                                        std::to_string(cy));
        }
        PutWord(r.bytes, 1);
        PutWord(r.bytes, cx);
        PutWord(r.bytes, cy);
        // Counts the separators too, so it can be larger than nButtons; a reader needs it to know
        // where the ids stop and the PNG length begins.
        PutWord(r.bytes, (unsigned)ids.size());
        for (unsigned id : ids) PutWord(r.bytes, id);
        // The length is written even without an image, as 0, so the record keeps the same shape.
        const unsigned n = (unsigned)png.size();
        PutWord(r.bytes, n & 0xFFFF);
        PutWord(r.bytes, n >> 16);
        r.bytes.insert(r.bytes.end(), png.begin(), png.end());
        out.push_back(std::move(r));
    }
}
