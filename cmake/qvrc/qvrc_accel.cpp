// qvrc: accelerators.txt, the ACCELERATOR resources.
//
//   accelerators 230
//       "N" 57600 ctrl
//       F5 42515
//       Delete 42801 shift
//   end
//
// A key is a quoted letter or digit, or a key name (F1-F12, Delete, Insert,
// Escape, Return, Back, Tab, Space, Left, Right, Up, Down, Home, End, PageUp,
// PageDown); then the command id and any of ctrl, shift, alt.

#include "qvrc_resources.h"

#include <cctype>
#include <map>

namespace {

// Turns the accelerator text into ACCELERATOR resources, one per table, each appended to the
// caller's list as packed six-byte entries. The lexer supplies tokens with line numbers. For each
// table the compiler reads the header and id, then loops over the keys until the bare word "end",
// resolving named keys through this map and quoted ones by their character. The map is built on
// the first call and shared after that; its lookup is case-sensitive, so "delete" is an unknown
// key.
const std::map<std::string, unsigned>& KeyNames()
{
    static const std::map<std::string, unsigned> names = {
        {"Back", 0x08},   {"Tab", 0x09},      {"Return", 0x0D},  {"Escape", 0x1B}, {"Space", 0x20},
        {"PageUp", 0x21}, {"PageDown", 0x22}, {"End", 0x23},     {"Home", 0x24},   {"Left", 0x25},
        {"Up", 0x26},     {"Right", 0x27},    {"Down", 0x28},    {"Insert", 0x2D}, {"Delete", 0x2E},
        {"F1", 0x70},     {"F2", 0x71},       {"F3", 0x72},      {"F4", 0x73},     {"F5", 0x74},
        {"F6", 0x75},     {"F7", 0x76},       {"F8", 0x77},      {"F9", 0x78},     {"F10", 0x79},
        {"F11", 0x7A},    {"F12", 0x7B},
    };
    return names;
}

}  // namespace

void QvrcCompileAccelerators(const std::string& path, std::vector<QvrcResource>& out)
{
    QvrcLexer lex(path);
    while (!lex.AtEnd()) {
        // Copied before the word is consumed, because its line is used for the header error, for
        // the resource and for a table that never ends.
        const QvrcToken t = lex.Peek();
        const std::string w = lex.ExpectWord("\"accelerators\"");
        if (w != "accelerators") lex.Fail(t.line, "expected \"accelerators\", found \"" + w + "\"");
        QvrcResource r;
        r.type = "ACCELERATOR";
        r.id = (unsigned)lex.ExpectNumber("an accelerator table id", 1, 65535);
        r.file = path;
        r.line = t.line;
        for (;;) {
            const QvrcToken k = lex.Next();
            // The lexer repeats its end token forever, so without this test an unclosed table
            // would loop endlessly.
            if (k.kind == QvrcToken::End) lex.Fail(t.line, "this table has no \"end\"");
            if (k.kind == QvrcToken::Word && k.text == "end") break;
            unsigned key = 0;
            if (k.kind == QvrcToken::String) {
                if (k.text.size() != 1 || !std::isalnum((unsigned char)k.text[0]))
                    lex.Fail(k.line, "a quoted key is one letter or digit, not \"" + k.text + "\"");
                // Letters are folded to upper case, so "n" and "N" give the same key 0x4E; shift
                // has to be written out as a word.
                key = (unsigned)std::toupper((unsigned char)k.text[0]);
            } else if (k.kind == QvrcToken::Word) {
                auto it = KeyNames().find(k.text);
                if (it == KeyNames().end()) lex.Fail(k.line, "unknown key name \"" + k.text + "\"");
                key = it->second;
            } else {
                lex.Fail(k.line, "expected a key, found \"" + k.text + "\"");
            }
            const unsigned cmd = (unsigned)lex.ExpectNumber("a command id", 1, 65535);
            unsigned char fVirt = 0x01;  // FVIRTKEY
            // Modifiers may come in any order, and a repeated one changes nothing as the bits are
            // ORed. The first token that is not a modifier stays unread for the next key.
            for (;;) {
                if (lex.PeekWord("ctrl")) fVirt |= 0x08;
                else if (lex.PeekWord("shift")) fVirt |= 0x04;
                else if (lex.PeekWord("alt")) fVirt |= 0x10;
                else break;
                lex.Next();
            }
            // Low byte first: "N" 57600 ctrl gives 09 00 4E 00 00 E1, as 57600 is 0xE100.
            r.bytes.push_back(fVirt);
            r.bytes.push_back(0);
            r.bytes.push_back((unsigned char)(key & 0xFF));
            r.bytes.push_back((unsigned char)(key >> 8));
            r.bytes.push_back((unsigned char)(cmd & 0xFF));
            r.bytes.push_back((unsigned char)(cmd >> 8));
        }
        if (r.bytes.empty()) lex.Fail(t.line, "an accelerator table needs at least one key");
        out.push_back(std::move(r));
    }
}
