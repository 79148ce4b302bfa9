#pragma once
// qvrc's resources of kinds other than strings: each kind's compiler turns
// its text file into records of bytes under a type name and an id; the
// records are written out together as the module's AFX_RESOURCE_ENTRY table.

#include <stdexcept>
#include <string>
#include <vector>

struct QvrcResource {
    std::string type;                  // "MENU", "TOOLBAR", ...
    unsigned id = 0;
    std::vector<unsigned char> bytes;
    std::string file;                  // where it was defined (for duplicate reports)
    int line = 0;
};

// "file:line: error: what" as a std::runtime_error.
[[noreturn]] void QvrcFail(const std::string& file, int line, const std::string& what);

// A token of the resource text files: a word, a number or a quoted string.
struct QvrcToken {
    enum Kind { Word, Number, String, End } kind = End;
    std::string text;    // word or string contents (escapes resolved)
    unsigned long value = 0;
    int line = 0;
};

// Reads a resource text file (UTF-8; "#" starts a comment outside strings;
// strings in double quotes with \" \\ \t \n escapes; numbers decimal or 0x).
class QvrcLexer {
public:
    explicit QvrcLexer(const std::string& path);
    const QvrcToken& Peek() const { return m_tokens[m_pos]; }
    QvrcToken Next();
    bool AtEnd() const { return m_tokens[m_pos].kind == QvrcToken::End; }
    // The next token as a keyword / number / string, failing with a clear message.
    std::string ExpectWord(const char* what);
    unsigned long ExpectNumber(const char* what, unsigned long lo, unsigned long hi);
    std::string ExpectString(const char* what);
    bool PeekWord(const char* word) const;
    [[noreturn]] void Fail(int line, const std::string& what) const { QvrcFail(m_path, line, what); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::vector<QvrcToken> m_tokens;
    size_t m_pos = 0;
};

// The file bytes of an image in the folder and its size (PNG only).
std::vector<unsigned char> QvrcReadPng(const QvrcLexer& lexer, int line, const std::string& folder,
                                       const std::string& relativePath, unsigned& width, unsigned& height);

// The kinds. Each reads <folder>/<its file> when present and appends its records.
void QvrcCompileMenus(const std::string& path, std::vector<QvrcResource>& out);
void QvrcCompileToolbars(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out);
void QvrcCompileAccelerators(const std::string& path, std::vector<QvrcResource>& out);
void QvrcCompileIcons(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out);
void QvrcCompileDialogs(const std::string& dir, std::vector<QvrcResource>& out);
void QvrcCompileCursors(const std::string& path, const std::string& folder, std::vector<QvrcResource>& out);
// The Windows bitmap files of a folder (<id>.bmp or <id>-<words>.bmp).
void QvrcCompileBitmaps(const std::string& dir, std::vector<QvrcResource>& out);
// Every window kind of the folder (menus.txt, toolbars.txt, accelerators.txt,
// icons.txt, cursors.txt, bitmaps/).
void QvrcCompileWindowResources(const std::string& folder, std::vector<QvrcResource>& out);

// The C++ of the records (byte arrays and the sorted entry table named
// tableName); fails on two records of one type and id.
std::string QvrcEmitResources(std::vector<QvrcResource>& resources, const std::string& tableName);
