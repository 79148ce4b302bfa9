// Material library files: the import and export of the material dialogs'
// rows. A file is parsed whole before the grid changes, and written beside
// its final name and renamed over it when complete.
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>

#include "fw_docfile.h"
#include "fw_dlgs.h"
#include "fw_msgbox.h"

#include "SkarvelMaterialDlg.h"
#include "SkarvelMaterialKinds.h"
#include "SkarvelModule.h"

namespace
{
// Moves material rows between the dialog's grid and library text. Import reads the chosen file's
// bytes, has SkarvelParseLibrary build the complete record list, then adds one grid row per
// record; export collects the cell values first, builds records from them and hands those to
// SkarvelFormatLibrary. The text is a record count, then one line per record: three colour numbers
// for soil layers, the name's byte length, the name and the values. Both directions follow the
// kind's column list, so that list fixes the order of the values in the file.
enum
{
    IDS_SKARVEL_FILE_OPEN_FAILED = 985,
    IDS_SKARVEL_FILE_WRITE_FAILED = 986
};

// The longest name a library file may carry: far above what a material
// dialog makes, far below what a damaged length would ask for.
const long long kMaxNameBytes = 4096;

// Numbers of the file are read and written in the C locale.
class CLocaleScope
{
public:
    // uselocale switches the calling thread only and returns the locale it replaces, kept for the
    // destructor. If newlocale fails, nothing is switched. Under a locale with a decimal comma,
    // 18.5 would be written as 18,5 and strtod would stop at the point.
    CLocaleScope() : m_c(newlocale(LC_NUMERIC_MASK, "C", (locale_t)0)), m_old(m_c ? uselocale(m_c) : (locale_t)0) {}
    ~CLocaleScope()
    {
        if (m_c)
        {
            // The old locale goes back first, because a locale still in use must not be freed.
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    // Must stay declared before m_old, whose initialiser reads it.
    locale_t m_c;
    locale_t m_old;
};

// A cursor over the text, which must outlive it. A refused number leaves i at the start of that
// token.
struct Reader
{
    const std::string& s;
    size_t i = 0;

    void SkipSpace()
    {
        // Line ends count as blanks too. The cast is needed because isspace is undefined for
        // negative char values, which CP936 bytes can be.
        while (i < s.size() && std::isspace((unsigned char)s[i]))
            ++i;
    }
    // "%d": blanks, a sign, digits; within [lo, hi].
    bool Int(long long lo, long long hi, long long* out)
    {
        SkipSpace();
        size_t j = i;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            negative = s[j++] == '-';
        long long v = 0;
        size_t digits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
        {
            v = v * 10 + (s[j++] - '0');
            // More than 12 digits are refused, leading zeros included, so v cannot overflow before
            // the range check.
            if (++digits > 12)
                return false;
        }
        if (digits == 0)
            return false;
        v = negative ? -v : v;
        if (v < lo || v > hi)
            return false;
        // Reading stops at the first character that is no digit, so after a name length the cursor
        // stands right on the separator.
        i = j;
        *out = v;
        return true;
    }
    // "%lf" of one blank-separated word, which must be a finite number as a whole.
    bool Double(double* out)
    {
        SkipSpace();
        size_t j = i;
        while (j < s.size() && !std::isspace((unsigned char)s[j]))
            ++j;
        if (j == i)
            return false;
        const std::string word = s.substr(i, j - i);
        char* end = nullptr;
        const double v = std::strtod(word.c_str(), &end);
        // Refuses 1.5x, where strtod stops early, and also nan, inf and 1e999, which are not
        // finite.
        if (end != word.c_str() + word.size() || !std::isfinite(v))
            return false;
        i = j;
        *out = v;
        return true;
    }
};

// The bytes must survive the trip to UTF-8 and back unchanged, so an imported name is encoded to
// the same bytes on export.
bool IsCP936(const std::string& bytes) { return FwUtf8ToCP936(FwCP936ToUtf8(bytes)) == bytes; }

CString WithPath(UINT nID, const CString& path)
{
    CString text;
    text.Format(SkarvelLoadString(nID), path.GetString());
    return text;
}

bool ReadWhole(const char* path, std::string& out)
{
    FILE* fp = std::fopen(path, "rb");
    if (!fp)
        return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
        out.append(buf, n);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart. After a
    // failure out may hold part of the file.
    const bool ok = !std::ferror(fp);
    std::fclose(fp);
    return ok;
}
} // namespace

// Each record must bring one value per value column, since the parser counts on that number. A
// soil record with colour 200, 100, 50, name Clay and values 18.5, 10 and 20 becomes "200 100 50 4
// Clay 18.500000 10.000000 20.000000".
std::string SkarvelFormatLibrary(int nKind, const std::vector<SkarvelLibraryRecord>& records)
{
    const CLocaleScope c;
    const bool soil = nKind == SKARVEL_MAT_SOIL;
    char buf[512];
    std::string out;
    std::snprintf(buf, sizeof buf, "%d\r\n", (int)records.size());
    out += buf;
    for (const SkarvelLibraryRecord& r : records)
    {
        if (soil)
        {
            std::snprintf(buf, sizeof buf, "%d %d %d ", r.red, r.green, r.blue);
            out += buf;
        }
        const std::string name = FwUtf8ToCP936(r.name.GetString());
        // The length counts CP936 bytes, not characters, and lets a name contain blanks.
        std::snprintf(buf, sizeof buf, "%d ", (int)name.size());
        out += buf;
        out += name;
        out += ' ';
        for (size_t v = 0; v < r.values.size(); ++v)
        {
            // The largest double takes 309 digits before the point, so sign, blank and six
            // decimals still fit in buf.
            std::snprintf(buf, sizeof buf, v ? " %lf" : "%lf", r.values[v]);
            out += buf;
        }
        out += "\r\n";
    }
    return out;
}

BOOL SkarvelParseLibrary(int nKind, const std::string& raw, std::vector<SkarvelLibraryRecord>& records)
{
    records.clear();
    const CLocaleScope c;
    // CR LF and LF alike: the text mode the files were written in.
    std::string bytes;
    bytes.reserve(raw.size());
    for (size_t k = 0; k < raw.size(); ++k)
        if (!(raw[k] == '\r' && k + 1 < raw.size() && raw[k + 1] == '\n'))
            bytes += raw[k];
    const SkarvelMaterialKindInfo& info = SkarvelMaterialKind(nKind);
    const int nValues = SkarvelMaterialValueCount(info);
    Reader in{bytes};
    long long count = 0;
    // A count of zero or less is accepted and gives an empty list.
    if (!in.Int(INT32_MIN, INT32_MAX, &count))
        return FALSE;
    // Nothing is reserved from count, which is still unproven: a count of 2000000000 over two
    // records fails at the third instead of claiming memory for all.
    std::vector<SkarvelLibraryRecord> parsed;
    // Every record must be there: a count beyond the file fails at its end.
    for (long long n = 0; n < count; ++n)
    {
        SkarvelLibraryRecord r;
        long long v = 0;
        if (nKind == SKARVEL_MAT_SOIL)
        {
            if (!in.Int(INT32_MIN, INT32_MAX, &v))
                return FALSE;
            // Only the low byte is kept: 300 becomes 44 and -1 becomes 255.
            r.red = (int)(v & 0xFF);
            if (!in.Int(INT32_MIN, INT32_MAX, &v))
                return FALSE;
            r.green = (int)(v & 0xFF);
            if (!in.Int(INT32_MIN, INT32_MAX, &v))
                return FALSE;
            r.blue = (int)(v & 0xFF);
        }
        long long length = 0;
        if (!in.Int(0, kMaxNameBytes, &length))
            return FALSE;
        // One separator, then the name by its byte count, on one line.
        if (in.i >= bytes.size() || bytes[in.i] == '\n')
            return FALSE;
        // Skips one byte rather than all blanks, because the name itself may begin with a blank.
        ++in.i;
        // Cannot wrap below zero, as in.i is at most the size here.
        if (bytes.size() - in.i < (size_t)length)
            return FALSE;
        const std::string name = bytes.substr(in.i, (size_t)length);
        if (name.find('\n') != std::string::npos || name.find('\0') != std::string::npos || !IsCP936(name))
            return FALSE;
        in.i += (size_t)length;
        r.name = CString(FwCP936ToUtf8(name));
        for (int k = 0; k < nValues; ++k)
        {
            double d = 0.0;
            if (!in.Double(&d))
                return FALSE;
            r.values.push_back(d);
        }
        parsed.push_back(std::move(r));
    }
    records = std::move(parsed);
    return TRUE;
}

void CQVMaterialDlg::OnImport()
{
    if (!m_info.extension || !*m_info.extension)
        return;
    CFileDialog dlg(TRUE, m_info.extension, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    m_info.filter);
    if (dlg.DoModal() != IDOK)
        return;
    // The filter also offers all files, so the extension has to be checked after the choice.
    if (dlg.GetFileExt() != m_info.extension)
    {
        AfxMessageBox(m_info.wrongFile, MB_OK);
        return;
    }
    const CString path = dlg.GetPathName();
    std::string bytes;
    if (!ReadWhole(path, bytes))
    {
        AfxMessageBox(WithPath(IDS_SKARVEL_FILE_OPEN_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<SkarvelLibraryRecord> records;
    if (!SkarvelParseLibrary(m_info.kind, bytes, records))
    {
        AfxMessageBox(m_info.wrongFile, MB_OK);
        return;
    }
    for (const SkarvelLibraryRecord& r : records)
    {
        const int row = m_Grid.InsertRow("");
        if (m_info.kind == SKARVEL_MAT_SOIL)
            m_Grid.SetItemBkColour(row, 0, RGB(r.red, r.green, r.blue));
        m_Grid.SetItemText(row, m_info.nameColumn, r.name);
        // v advances on value columns only: for soil, columns 0 and 1 are passed over and values
        // 0, 1 and 2 land in columns 2, 3 and 4.
        size_t v = 0;
        for (int c = 0; c < m_info.columnCount; ++c)
            if (m_info.columns[c].offset >= 0)
                SetValueCell(row, c, v < r.values.size() ? r.values[v++] : 0.0);
    }
    m_Grid.Invalidate();
}

void CQVMaterialDlg::OnExport()
{
    if (!m_info.extension || !*m_info.extension)
        return;
    // A cell that holds no number is refused before anything is written.
    std::vector<double> values;
    if (!ReadAllValues(values))
        return;
    CFileDialog dlg(FALSE, m_info.extension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, m_info.filter);
    if (dlg.DoModal() != IDOK)
        return;
    const int nValues = SkarvelMaterialValueCount(m_info);
    std::vector<SkarvelLibraryRecord> records;
    // Runs through the flat list across all rows: with three values per row, row 2 takes entries 3
    // to 5.
    size_t next = 0;
    for (int r = 1; r < m_Grid.GetRowCount(); ++r)
    {
        SkarvelLibraryRecord rec;
        if (m_info.kind == SKARVEL_MAT_SOIL)
        {
            // CLR_DEFAULT marks a cell without a colour of its own. Split into its parts it would
            // be saved as black, so the default soil colour stands in.
            COLORREF color = m_Grid.GetItemBkColour(r, 0);
            if (color == CLR_DEFAULT)
                color = SkarvelDefaultSoilType().crColor;
            rec.red = GetRValue(color);
            rec.green = GetGValue(color);
            rec.blue = GetBValue(color);
        }
        rec.name = m_Grid.GetItemText(r, m_info.nameColumn);
        for (int k = 0; k < nValues; ++k)
            rec.values.push_back(values[next++]);
        records.push_back(std::move(rec));
    }
    const std::string text = SkarvelFormatLibrary(m_info.kind, records);
    const CString path = dlg.GetPathName();
    CFwReplacingFile file(path);
    bool ok = file.IsReady();
    if (ok)
    {
        FILE* fp = std::fopen(file.GetTempPath(), "wb");
        ok = fp && std::fwrite(text.data(), 1, text.size(), fp) == text.size();
        // Closing flushes the buffered rest, so a full disk may show only here. It has to come
        // before Commit, or an incomplete file could replace the old one.
        if (fp && std::fclose(fp) != 0)
            ok = false;
        ok = ok && file.Commit() == 0;
        if (!ok)
            file.Discard();
    }
    if (!ok)
        AfxMessageBox(WithPath(IDS_SKARVEL_FILE_WRITE_FAILED, path), MB_OK | MB_ICONEXCLAMATION);
}
