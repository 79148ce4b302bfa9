// qvrc: compiles one library's resource folder into C++ (see QVResources.cmake).
//
//   qvrc --module NAME --out-cpp FILE --out-h FILE [--strings strings.txt] [--folder DIR]
//
// --folder compiles the window resources of DIR (qvrc_resources.h).
//
// Errors are reported as "file:line: error: ..." and end the run with exit
// code 1, so a malformed table fails the build instead of shipping a string
// that no one can find.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "qvrc_resources.h"

namespace {

struct Failure {
    std::string message;
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    std::ostringstream s;
    s << file;
    if (line > 0) s << ':' << line;
    s << ": error: " << what;
    throw Failure{s.str()};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, 0, "cannot open the file");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Offset of the first byte that is not well-formed UTF-8, or npos.
size_t FirstInvalidUtf8(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = (unsigned char)s[i];
        size_t len;
        unsigned cp;
        if (c < 0x80) { i++; continue; }
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return i;
        if (i + len > n) return i;
        for (size_t k = 1; k < len; k++) {
            const unsigned char d = (unsigned char)s[i + k];
            if ((d & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return std::string::npos;
}

std::map<unsigned, std::string> ParseStrings(const std::string& path)
{
    std::string text = ReadFile(path);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    const size_t bad = FirstInvalidUtf8(text);
    if (bad != std::string::npos) {
        const int line = 1 + (int)std::count(text.begin(), text.begin() + (std::ptrdiff_t)bad, '\n');
        Fail(path, line, "not UTF-8 (the table must be saved as UTF-8, not code page 936)");
    }

    std::map<unsigned, std::string> strings;
    std::map<unsigned, int> lineOf;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        lineNo++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank
        if (line[0] == '#') continue;                                        // comment

        // the id
        size_t i = 0;
        unsigned long id = 0;
        if (line.compare(0, 2, "0x") == 0 || line.compare(0, 2, "0X") == 0) {
            i = 2;
            const size_t start = i;
            while (i < line.size() && std::isxdigit((unsigned char)line[i])) {
                const char c = line[i];
                id = id * 16 + (unsigned)(std::isdigit((unsigned char)c) ? c - '0' : (std::tolower(c) - 'a' + 10));
                if (id > 0xFFFFFFul) break;
                i++;
            }
            if (i == start) Fail(path, lineNo, "the line must start with a string id");
        } else {
            while (i < line.size() && std::isdigit((unsigned char)line[i])) {
                id = id * 10 + (unsigned)(line[i] - '0');
                if (id > 0xFFFFFFul) break;
                i++;
            }
            if (i == 0) Fail(path, lineNo, "the line must start with a string id");
        }
        if (i >= line.size() || line[i] != '\t')
            Fail(path, lineNo, "the id must be followed by one TAB, then the text");
        if (id == 0 || id > 0xFFFF) Fail(path, lineNo, "string ids run from 1 to 65535");

        // the text
        std::string value;
        for (size_t k = i + 1; k < line.size(); k++) {
            const char c = line[k];
            if (c != '\\') {
                value += c;
                continue;
            }
            if (k + 1 >= line.size()) Fail(path, lineNo, "a backslash ends the line (write \\\\ for one backslash)");
            const char e = line[++k];
            switch (e) {
            case 'n': value += '\n'; break;
            case 't': value += '\t'; break;
            case '\\': value += '\\'; break;
            default:
                Fail(path, lineNo, std::string("unknown escape \\") + e + " (only \\n, \\t and \\\\)");
            }
        }

        auto it = lineOf.find((unsigned)id);
        if (it != lineOf.end())
            Fail(path, lineNo, "string id " + std::to_string(id) + " is already defined on line " +
                                   std::to_string(it->second));
        lineOf[(unsigned)id] = lineNo;
        strings[(unsigned)id] = value;
    }
    return strings;
}

// A C++ string literal holding exactly these bytes (everything outside
// printable ASCII as octal escapes, so the compiler's source charset
// does not matter).
std::string Literal(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c == '?') out += "\\?";  // no trigraphs, whatever the standard
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c >= 0x20 && c < 0x7F) out += (char)c;
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string Identifier(const std::string& name)
{
    std::string id;
    for (unsigned char c : name) id += std::isalnum(c) ? (char)c : '_';
    if (id.empty() || std::isdigit((unsigned char)id[0])) id = "_" + id;
    return id;
}

void WriteIfChanged(const std::string& path, const std::string& content)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str() == content) return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail(path, 0, "cannot write the file");
    out << content;
    if (!out) Fail(path, 0, "cannot write the file");
}

}  // namespace

int main(int argc, char** argv)
{
    std::string module, outCpp, outH, stringsPath, folder;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "qvrc: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--module") module = next();
        else if (a == "--out-cpp") outCpp = next();
        else if (a == "--out-h") outH = next();
        else if (a == "--strings") stringsPath = next();
        else if (a == "--folder") folder = next();
        else {
            std::fprintf(stderr, "qvrc: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (module.empty() || outCpp.empty() || outH.empty()) {
        std::fprintf(stderr, "usage: qvrc --module NAME --out-cpp FILE --out-h FILE [--strings strings.txt] [--folder DIR]\n");
        return 2;
    }

    try {
        std::map<unsigned, std::string> strings;
        if (!stringsPath.empty()) strings = ParseStrings(stringsPath);
        const std::string id = Identifier(module);
        std::vector<QvrcResource> resources;
        if (!folder.empty()) QvrcCompileWindowResources(folder, resources);

        std::ostringstream h;
        h << "#pragma once\n"
          << "// Generated by qvrc from the resources of " << module << "; do not edit.\n"
          << "#include \"fw_types.h\"\n\n"
          << "// The module of " << module << "'s resources in the framework's chain.\n"
          << "HINSTANCE QVGetResourceModule_" << id << "();\n"
          << "// Joins the chain again after QVUnloadResources_" << id << ".\n"
          << "void QVLoadResources_" << id << "();\n"
          << "// Leaves the chain: the library's unload step calls it.\n"
          << "void QVUnloadResources_" << id << "();\n";

        std::ostringstream c;
        c << "// Generated by qvrc from the resources of " << module << "; do not edit.\n"
          << "#include \"" << outH.substr(outH.find_last_of('/') + 1) << "\"\n"
          << "#include \"fw_resource.h\"\n\n"
          << "namespace {\n\n";
        if (!strings.empty()) {
            c << "const AFX_STRING_ENTRY s_strings[] = {\n";
            for (const auto& [nID, text] : strings) c << "    {" << nID << "u, " << Literal(text) << "},\n";
            c << "};\n\n";
        }
        if (!resources.empty()) c << QvrcEmitResources(resources, "s_resources");
        c << "// Plain data, constant-initialised; only the chain's link fields change.\n"
          << "AFX_RESOURCE_MODULE s_module = {\n"
          << "    " << Literal(module) << ",\n"
          << "    " << (strings.empty() ? "nullptr" : "s_strings") << ", " << strings.size() << "u,\n"
          << "    " << (resources.empty() ? "nullptr" : "s_resources") << ", " << resources.size() << "u,\n"
          << "    nullptr, FALSE,\n"
          << "};\n\n"
          << "// Joins the chain when the library is loaded: registration of plain data only.\n"
          << "const HINSTANCE s_hRegistered = AfxRegisterResourceModule(&s_module);\n\n"
          << "}  // namespace\n\n"
          << "HINSTANCE QVGetResourceModule_" << id << "() { return reinterpret_cast<HINSTANCE>(&s_module); }\n"
          << "void QVLoadResources_" << id << "() { AfxRegisterResourceModule(&s_module); }\n"
          << "void QVUnloadResources_" << id << "() { AfxUnregisterResourceModule(reinterpret_cast<HINSTANCE>(&s_module)); }\n";

        WriteIfChanged(outH, h.str());
        WriteIfChanged(outCpp, c.str());
    } catch (const Failure& f) {
        std::fprintf(stderr, "%s\n", f.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
