// qvrc: menus.txt, the MENU resources.
//
//   menu 230
//       popup "文件(&F)"
//           item "新建(&N)\tCtrl+N" 57600
//           separator
//           item "退出(&X)" 57665 grayed
//       end
//   end
//
// An item is "item", its text, its command id (1-65535) and optional flags
// (grayed, checked, help); a popup is "popup", its text, optional flags and
// its items up to "end". The bytes are those fw_resource.h describes.

#include "qvrc_resources.h"

namespace {

void PutWord(std::vector<unsigned char>& b, unsigned w)
{
    b.push_back((unsigned char)(w & 0xFF));
    b.push_back((unsigned char)((w >> 8) & 0xFF));
}

void PutText(std::vector<unsigned char>& b, const std::string& s)
{
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
}

unsigned Flags(QvrcLexer& lex)
{
    unsigned f = 0;
    for (;;) {
        if (lex.PeekWord("grayed")) f |= 0x0001;
        else if (lex.PeekWord("checked")) f |= 0x0008;
        else if (lex.PeekWord("help")) f |= 0x4000;
        else return f;
        lex.Next();
    }
}

// One level up to its "end"; each item's bytes with the end marker on the last.
void Level(QvrcLexer& lex, std::vector<unsigned char>& b, int openLine, int depth)
{
    if (depth > 16) lex.Fail(openLine, "menus nest more than 16 levels deep");
    size_t lastFlags = std::string::npos;  // offset of the last item's flags
    for (;;) {
        const QvrcToken t = lex.Peek();
        if (t.kind == QvrcToken::End) lex.Fail(openLine, "this menu or popup has no \"end\"");
        const std::string w = lex.ExpectWord("\"item\", \"popup\", \"separator\" or \"end\"");
        if (w == "end") break;
        if (w == "separator") {
            lastFlags = b.size();
            PutWord(b, 0x0800);
        } else if (w == "item") {
            const std::string text = lex.ExpectString("the item's text");
            const unsigned id = (unsigned)lex.ExpectNumber("a command id", 1, 65535);
            const unsigned f = Flags(lex);
            lastFlags = b.size();
            PutWord(b, f);
            PutWord(b, id);
            PutText(b, text);
        } else if (w == "popup") {
            const std::string text = lex.ExpectString("the popup's text");
            const unsigned f = Flags(lex);
            lastFlags = b.size();
            PutWord(b, f | 0x0010);
            PutText(b, text);
            Level(lex, b, t.line, depth + 1);
        } else {
            lex.Fail(t.line, "unknown word \"" + w + "\" (expected item, popup, separator or end)");
        }
    }
    if (lastFlags == std::string::npos) lex.Fail(openLine, "a menu or popup needs at least one item");
    b[lastFlags] |= 0x80;
}

}  // namespace

void QvrcCompileMenus(const std::string& path, std::vector<QvrcResource>& out)
{
    QvrcLexer lex(path);
    while (!lex.AtEnd()) {
        const QvrcToken t = lex.Peek();
        const std::string w = lex.ExpectWord("\"menu\"");
        if (w != "menu") lex.Fail(t.line, "expected \"menu\", found \"" + w + "\"");
        QvrcResource r;
        r.type = "MENU";
        r.id = (unsigned)lex.ExpectNumber("a menu id", 1, 65535);
        r.file = path;
        r.line = t.line;
        Level(lex, r.bytes, t.line, 0);
        out.push_back(std::move(r));
    }
}
