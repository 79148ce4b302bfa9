// The pieces every resource kind of qvrc shares: errors, the lexer of the
// text files, PNG sizes and the emitted table.

#include "qvrc_resources.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <sstream>

// Turns resource text files and images into byte records and then into C++ source. The lexer
// splits a whole file into tokens up front, and the compilers of the single kinds pull from it
// with calls that check kind and range. The folder pass runs those compilers into one shared list,
// which the emitter sorts, checks for duplicate ids and prints as arrays plus one table. Errors
// raised here are thrown as std::runtime_error, which main catches to print the message and exit
// with code 1; a line of 0 leaves the number out.
void QvrcFail(const std::string& file, int line, const std::string& what)
{
    std::ostringstream s;
    s << file;
    if (line > 0) s << ':' << line;
    s << ": error: " << what;
    throw std::runtime_error(s.str());
}

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) QvrcFail(path, 0, "cannot open the file");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Tokenises the complete file, so a malformed token anywhere is reported before a compiler sees
// the first one. Line breaks only raise the line count and yield no token, so a statement may run
// over several lines.
QvrcLexer::QvrcLexer(const std::string& path) : m_path(path)
{
    std::string text = Slurp(path);
    // A byte order mark left in place would become part of the first word.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\n') { line++; i++; continue; }
        if (c == ' ' || c == '\t' || c == '\r') { i++; continue; }
        // Stops in front of the newline, so the branch above still counts the line.
        if (c == '#') {
            while (i < n && text[i] != '\n') i++;
            continue;
        }
        QvrcToken t;
        t.line = line;
        if (c == '"') {
            t.kind = QvrcToken::String;
            i++;
            bool closed = false;
            while (i < n) {
                const char d = text[i];
                if (d == '\n') break;
                if (d == '"') { closed = true; i++; break; }
                if (d == '\\') {
                    // A backslash at the end of the line or file leaves the string open, and the
                    // check after the loop reports it.
                    if (i + 1 >= n || text[i + 1] == '\n') break;
                    const char e = text[i + 1];
                    switch (e) {
                    case 'n': t.text += '\n'; break;
                    case 't': t.text += '\t'; break;
                    case '\\': t.text += '\\'; break;
                    case '"': t.text += '"'; break;
                    default: Fail(line, std::string("unknown escape \\") + e + " (only \\n, \\t, \\\\ and \\\")");
                    }
                    i += 2;
                    continue;
                }
                t.text += d;
                i++;
            }
            if (!closed) Fail(line, "the string is not closed on its line");
        } else if (std::isdigit((unsigned char)c) || (c == '-' && i + 1 < n && std::isdigit((unsigned char)text[i + 1]))) {
            // Only white space, # or a quote ends the token, so 12,5 is read as one piece and
            // rejected as a number.
            size_t j = i;
            while (j < n && !std::isspace((unsigned char)text[j]) && text[j] != '#' && text[j] != '"') j++;
            t.text = text.substr(i, j - i);
            i = j;
            if (t.text[0] == '-') Fail(line, "negative number " + t.text);
            char* end = nullptr;
            errno = 0;
            // The base is chosen here rather than by strtoul, so a leading zero does not mean
            // octal: 010 is 10, and 0x10 is 16.
            const bool hex = t.text.size() > 2 && t.text[0] == '0' && (t.text[1] == 'x' || t.text[1] == 'X');
            t.value = std::strtoul(t.text.c_str(), &end, hex ? 16 : 10);
            // The explicit limit matters where unsigned long has 64 bits, since strtoul would then
            // accept larger values without setting errno.
            if (errno || !end || *end || t.value > 0xFFFFFFFFul) Fail(line, "not a number: " + t.text);
            t.kind = QvrcToken::Number;
        } else {
            size_t j = i;
            while (j < n && !std::isspace((unsigned char)text[j]) && text[j] != '#' && text[j] != '"') j++;
            t.text = text.substr(i, j - i);
            t.kind = QvrcToken::Word;
            i = j;
        }
        m_tokens.push_back(t);
    }
    // Even an empty file gets this token, so reading the current position is valid from the start;
    // its line is where errors about the end of the file point.
    QvrcToken end;
    end.line = line;
    m_tokens.push_back(end);
}

// Does not move past the last token, so further calls keep returning it. Loops over tokens must
// therefore test for the end themselves.
QvrcToken QvrcLexer::Next()
{
    QvrcToken t = m_tokens[m_pos];
    if (m_pos + 1 < m_tokens.size()) m_pos++;
    return t;
}

// Leaves the position alone. The kind is compared too, so a quoted "ctrl" does not count as the
// word.
bool QvrcLexer::PeekWord(const char* word) const
{
    return Peek().kind == QvrcToken::Word && Peek().text == word;
}

std::string QvrcLexer::ExpectWord(const char* what)
{
    const QvrcToken t = Next();
    if (t.kind != QvrcToken::Word) Fail(t.line, std::string("expected ") + what + (t.kind == QvrcToken::End ? ", found the end of the file" : ", found \"" + t.text + "\""));
    return t.text;
}

// Both limits are inclusive. The token is consumed before it is checked, and the message quotes it
// as written in the file, hex included.
unsigned long QvrcLexer::ExpectNumber(const char* what, unsigned long lo, unsigned long hi)
{
    const QvrcToken t = Next();
    if (t.kind != QvrcToken::Number)
        Fail(t.line, std::string("expected ") + what + (t.kind == QvrcToken::End ? ", found the end of the file" : ", found \"" + t.text + "\""));
    if (t.value < lo || t.value > hi)
        Fail(t.line, std::string(what) + " " + t.text + " is out of range " + std::to_string(lo) + " to " + std::to_string(hi));
    return t.value;
}

// An empty pair of quotes passes as a valid, empty string.
std::string QvrcLexer::ExpectString(const char* what)
{
    const QvrcToken t = Next();
    if (t.kind != QvrcToken::String)
        Fail(t.line, std::string("expected ") + what + " in double quotes" + (t.kind == QvrcToken::End ? ", found the end of the file" : ", found \"" + t.text + "\""));
    return t.text;
}

// Returns the whole file unchanged and takes the size from its header without decoding the image.
// Errors are reported at the line of the text file that names the image.
std::vector<unsigned char> QvrcReadPng(const QvrcLexer& lexer, int line, const std::string& folder,
                                       const std::string& relativePath, unsigned& width, unsigned& height)
{
    const std::string path = folder + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) lexer.Fail(line, "cannot open the image " + relativePath);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string data = s.str();
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes cover the 8-byte signature, the chunk's length and type, and the width and height
    // read below.
    if (data.size() < 24 || std::memcmp(data.data(), sig, 8) != 0 || data.compare(12, 4, "IHDR") != 0)
        lexer.Fail(line, "the image " + relativePath + " is not a PNG file");
    // Big-endian read. Each byte passes through unsigned char first, as a negative char would
    // otherwise spread its sign over the higher bits; 00 00 01 00 gives 256.
    auto be32 = [&](size_t o) {
        return ((unsigned)(unsigned char)data[o] << 24) | ((unsigned)(unsigned char)data[o + 1] << 16) |
               ((unsigned)(unsigned char)data[o + 2] << 8) | (unsigned)(unsigned char)data[o + 3];
    };
    width = be32(16);
    height = be32(20);
    if (width == 0 || height == 0 || width > 4096 || height > 4096)
        lexer.Fail(line, "the image " + relativePath + " has an unusable size");
    return std::vector<unsigned char>(data.begin(), data.end());
}

// Each text file and subfolder is optional: what cannot be opened is skipped without an error, so
// a folder with none of them adds nothing.
void QvrcCompileWindowResources(const std::string& folder, std::vector<QvrcResource>& out)
{
    auto exists = [](const std::string& p) { return (bool)std::ifstream(p); };
    if (exists(folder + "/menus.txt")) QvrcCompileMenus(folder + "/menus.txt", out);
    if (exists(folder + "/toolbars.txt")) QvrcCompileToolbars(folder + "/toolbars.txt", folder, out);
    if (exists(folder + "/accelerators.txt")) QvrcCompileAccelerators(folder + "/accelerators.txt", out);
    if (exists(folder + "/icons.txt")) QvrcCompileIcons(folder + "/icons.txt", folder, out);
    if (exists(folder + "/cursors.txt")) QvrcCompileCursors(folder + "/cursors.txt", folder, out);
    // Opened only as a probe; the bitmap compiler opens the folder again itself and would fail on
    // a missing one.
    if (DIR* d = opendir((folder + "/bitmaps").c_str())) {
        closedir(d);
        QvrcCompileBitmaps(folder + "/bitmaps", out);
    }
    if (DIR* d = opendir((folder + "/dialogs").c_str())) {
        closedir(d);
        QvrcCompileDialogs(folder + "/dialogs", out);
    }
}

// Reorders the caller's list in place and returns the source text. An empty list would give an
// array without elements, so main calls it only when there are resources.
std::string QvrcEmitResources(std::vector<QvrcResource>& resources, const std::string& tableName)
{
    // Orders by type name, then by numeric id: ACCELERATOR 230 comes before BITMAP 5. Being
    // stable, it keeps duplicates in the order they were compiled, so the error names the later
    // one as the repeat.
    std::stable_sort(resources.begin(), resources.end(), [](const QvrcResource& a, const QvrcResource& b) {
        const int c = std::strcmp(a.type.c_str(), b.type.c_str());
        return c != 0 ? c < 0 : a.id < b.id;
    });
    // After the sort equal keys are neighbours, so comparing adjacent pairs finds every duplicate.
    for (size_t i = 1; i < resources.size(); i++) {
        if (resources[i].type == resources[i - 1].type && resources[i].id == resources[i - 1].id)
            QvrcFail(resources[i].file, resources[i].line,
                     resources[i].type + " " + std::to_string(resources[i].id) + " is already defined in " +
                         resources[i - 1].file + ":" + std::to_string(resources[i - 1].line));
    }
    std::ostringstream c;
    for (size_t i = 0; i < resources.size(); i++) {
        c << "const unsigned char " << tableName << "_data" << i << "[] = {";
        const auto& b = resources[i].bytes;
        for (size_t k = 0; k < b.size(); k++) {
            if (k % 24 == 0) c << "\n    ";
            c << (unsigned)b[k] << ",";
        }
        // C++ has no empty arrays, so a filler byte is written; the table below still records a
        // size of 0.
        if (b.empty()) c << "0";
        c << "\n};\n";
    }
    c << "const AFX_RESOURCE_ENTRY " << tableName << "[] = {\n";
    for (size_t i = 0; i < resources.size(); i++)
        c << "    {\"" << resources[i].type << "\", " << resources[i].id << "u, " << tableName << "_data" << i << ", "
          << resources[i].bytes.size() << "u},\n";
    c << "};\n\n";
    return c.str();
}
