/*
 * Runs the file and colour dialogs and carries their outcome back into Win32-style records. Each
 * DoModal copies its record (m_ofn or m_cc) into a CQVModalRequest, adds a Qt dialog and a
 * callback that executes it when a QApplication exists, and passes the request to AfxRunModal. The
 * record takes the result only on IDOK, so callers set its fields before DoModal and read them
 * after. File filters change form on the way: bar-separated text from the caller, NUL-separated
 * text in the record, Qt name filters in the dialog.
 */
#include "fw_dlgs.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <memory>

namespace {

// A null pointer becomes an empty string, so optional record fields can be passed straight in.
QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

// The cast also fails for a plain QCoreApplication, under which widgets cannot be created; the
// request then goes out without a widget or callback.
bool HasQtApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Copies with truncation and always terminates, unless nSize is 0, when nothing is written. With
// "aé" (3 bytes) and nSize 3, n starts at 2, where the first dropped byte is the second half of
// "é"; n steps back to 1 and the result is "a".
void CopyTo(char* pszDest, size_t nSize, const char* pszSrc)
{
    if (nSize == 0) return;
    size_t n = pszSrc ? std::strlen(pszSrc) : 0;
    if (n > nSize - 1) {
        n = nSize - 1;
        while (n > 0 && ((unsigned char)pszSrc[n] & 0xC0) == 0x80) --n;  // whole UTF-8 characters only
    }
    if (n) std::memcpy(pszDest, pszSrc, n);
    pszDest[n] = '\0';
}

std::vector<CString> SplitPatterns(const CString& strPatterns)
{
    std::vector<CString> patterns;
    std::string s = strPatterns.str();
    size_t start = 0;
    // The <= lets the piece after the last ';' be handled; start then becomes size + 1 and ends
    // the loop. Blank pieces are dropped, so "*.txt; ;*.doc" gives two patterns.
    while (start <= s.size()) {
        size_t end = s.find(';', start);
        if (end == std::string::npos) end = s.size();
        CString p(s.substr(start, end - start));
        p.Trim();
        if (!p.IsEmpty()) patterns.push_back(p);
        start = end + 1;
    }
    return patterns;
}

// Pairs of strings, the first of each pair non-empty, from a list of parts.
int PairsToFilters(const std::vector<std::string>& parts, std::vector<QVFILEFILTER>& filters)
{
    filters.clear();
    // Needing i + 1 in range drops a description that has no pattern part. "A|*.a|" arrives as
    // "A", "*.a", "" and yields one filter.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // the terminator
        QVFILEFILTER f;
        f.strDescription = parts[i];
        f.strPatterns = parts[i + 1];
        f.patterns = SplitPatterns(f.strPatterns);
        filters.push_back(std::move(f));
    }
    return (int)filters.size();
}

// The Win32 form: "desc\0patterns\0...\0\0".
std::string ToWin32Filter(const std::vector<QVFILEFILTER>& filters)
{
    std::string s;
    for (const QVFILEFILTER& f : filters) {
        s += f.strDescription.str();
        s += '\0';
        s += f.strPatterns.str();
        s += '\0';
    }
    // Appended as a char because a string literal would stop at its first NUL. An empty list
    // yields just this NUL, which FromWin32Filter reads as no filters.
    s += '\0';
    return s;
}

std::vector<QVFILEFILTER> FromWin32Filter(const char* psz)
{
    std::vector<std::string> parts;
    if (psz) {
        // An empty string ends the list, so the input must finish with a double NUL; each step
        // skips the text and its own terminator.
        while (*psz) {
            parts.emplace_back(psz);
            psz += parts.back().size() + 1;
        }
    }
    std::vector<QVFILEFILTER> filters;
    PairsToFilters(parts, filters);
    return filters;
}

// A Qt name filter: "Description (patterns)". Windows' "*.*" matches every
// file, Qt's only names with a dot, so it becomes "*". A description that
// already ends with its patterns in parentheses keeps them in place.
QString QtNameFilter(const QVFILEFILTER& f)
{
    QStringList patterns;
    for (const CString& p : f.patterns) patterns << (p == "*.*" ? QStringLiteral("*") : Q(p));
    // Without any usable pattern the filter shows every file.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    QString desc = Q(f.strDescription).trimmed();
    const int open = desc.lastIndexOf(QLatin1Char('('));
    // The trailing parentheses are cut and rebuilt from the patterns: "Text (*.txt)" with
    // "*.txt;*.doc" becomes "Text (*.txt *.doc)".
    if (open >= 0 && desc.endsWith(QLatin1Char(')'))) desc = desc.left(open).trimmed();
    return desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

// Splits at each '|' and keeps empty pieces, since an empty description is what marks the end for
// PairsToFilters. A null string clears the list and answers 0.
int AfxParseFileFilter(const char* pszFilter, std::vector<QVFILEFILTER>& filters)
{
    std::vector<std::string> parts;
    if (pszFilter) {
        std::string s = pszFilter;
        size_t start = 0;
        for (;;) {
            const size_t end = s.find('|', start);
            if (end == std::string::npos) {
                parts.push_back(s.substr(start));
                break;
            }
            parts.push_back(s.substr(start, end - start));
            start = end + 1;
        }
    }
    return PairsToFilters(parts, filters);
}

// ---------------------------------------------------------------------------
// CFileDialog

IMPLEMENT_DYNAMIC(CFileDialog, CCmdTarget)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    // Must come before the assignments below; fields not set there stay null or 0, including
    // nFilterIndex, which DoModal reads as "use the first filter".
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        // Points into the member copy, so the caller's string need not outlive the constructor;
        // changing m_strDefExt later would leave this pointer stale.
        m_ofn.lpstrDefExt = m_strDefExt.GetString();
    }
    if (lpszFileName) CopyTo(m_szFileName, sizeof m_szFileName, lpszFileName);
    if (lpszFilter) {
        std::vector<QVFILEFILTER> filters;
        AfxParseFileFilter(lpszFilter, filters);
        m_strFilter = ToWin32Filter(filters);
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

// Parses the record's pointer, not m_strFilter, so a filter the caller assigns to m_ofn after
// construction is the one used.
std::vector<QVFILEFILTER> CFileDialog::GetFilters() const { return FromWin32Filter(m_ofn.lpstrFilter); }

int CFileDialog::DoModal()
{
    const std::vector<QVFILEFILTER> filters = GetFilters();

    CQVModalRequest request(QVMODAL_FILEDIALOG);
    request.m_bOpenFileDialog = m_bOpenFileDialog;
    request.m_strCaption = m_ofn.lpstrTitle;
    // Rebuilds the bar form; with the extra bar below, one filter reads "Text|*.txt||".
    for (const QVFILEFILTER& f : filters) request.m_strFilter += f.strDescription + "|" + f.strPatterns + "|";
    if (!filters.empty()) request.m_strFilter += "|";
    request.m_strDefExt = m_ofn.lpstrDefExt;
    // ".txt" becomes "txt", because the dot is added again when the extension is appended.
    if (request.m_strDefExt.GetLength() > 0 && request.m_strDefExt[0] == '.') request.m_strDefExt.Delete(0);
    request.m_strFileName = m_ofn.lpstrFile;
    request.m_strInitialDir = m_ofn.lpstrInitialDir;
    request.m_dwFlags = m_ofn.Flags;
    // Forces the 1-based index into range: with two filters, 0 or 5 becomes 1. The
    // selectNameFilter call below relies on this when it subtracts 1.
    request.m_nFilterIndex = filters.empty() ? 0 : (m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= filters.size()
                                                        ? (int)m_ofn.nFilterIndex
                                                        : 1);
    request.m_pObject = this;

    std::unique_ptr<QFileDialog> dlg;
    if (HasQtApplication()) {
        dlg = std::make_unique<QFileDialog>(QApplication::activeWindow(), Q(m_ofn.lpstrTitle));
        dlg->setOption(QFileDialog::DontUseNativeDialog, true);
        dlg->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (m_bOpenFileDialog)
            dlg->setFileMode((m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        else
            dlg->setFileMode(QFileDialog::AnyFile);
        if (!m_bOpenFileDialog && !(m_ofn.Flags & OFN_OVERWRITEPROMPT))
            dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!request.m_strDefExt.IsEmpty()) dlg->setDefaultSuffix(Q(request.m_strDefExt));
        QStringList nameFilters;
        for (const QVFILEFILTER& f : filters) nameFilters << QtNameFilter(f);
        if (!nameFilters.isEmpty()) {
            dlg->setNameFilters(nameFilters);
            dlg->selectNameFilter(nameFilters.at(request.m_nFilterIndex - 1));
        }
        dlg->setDirectory(request.m_strInitialDir.IsEmpty() ? QDir::currentPath() : Q(request.m_strInitialDir));
        const QString name = Q(request.m_strFileName);
        // A name with wildcards is a pattern and not a file, so it is not preselected.
        if (!name.isEmpty() && !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
            dlg->selectFile(name);
        request.m_pWidget = dlg.get();
        QFileDialog* pDlg = dlg.get();
        // Holds a raw pointer to the dialog and a reference to the request, both locals of
        // DoModal, so it must not be called after DoModal returns.
        request.m_fnRunReal = [pDlg, &request, nameFilters]() {
            if (pDlg->exec() != QDialog::Accepted) return IDCANCEL;
            const QStringList files = pDlg->selectedFiles();
            if (files.isEmpty()) return IDCANCEL;
            request.m_strPath = C(files.first());
            // The chosen filter is found by its text, so of two identical filters the first is
            // reported.
            const int nIndex = (int)nameFilters.indexOf(pDlg->selectedNameFilter());
            if (nIndex >= 0) request.m_nFilterIndex = nIndex + 1;
            return IDOK;
        };
    }

    const int nResult = AfxRunModal(request);
    // An accepted answer without a path counts as cancel; the record is still untouched here.
    if (nResult != IDOK || request.m_strPath.IsEmpty()) return IDCANCEL;

    // What the user typed is relative to the folder the dialog showed.
    const QString base = request.m_strInitialDir.IsEmpty() ? QDir::currentPath() : Q(request.m_strInitialDir);
    // An absolute path ignores the base; "../clay.sMat" under "/data/soil" becomes
    // "/data/clay.sMat".
    QString path = QDir::cleanPath(QDir(base).absoluteFilePath(Q(request.m_strPath)));
    QFileInfo info(path);
    const QString ext = Q(request.m_strDefExt);
    // Only the name is tested, so a dot in a folder does not count, while "v1.2" is taken to have
    // an extension already.
    if (!ext.isEmpty() && !info.fileName().contains(QLatin1Char('.'))) {
        const QString withExt = path + QLatin1Char('.') + ext;
        if (!m_bOpenFileDialog || (!info.exists() && QFileInfo::exists(withExt))) path = withExt;
    }
    SetChosenPath(C(path));
    if (request.m_nFilterIndex > 0) m_ofn.nFilterIndex = (DWORD)request.m_nFilterIndex;
    // This also moves where the next file dialog opens if it has no initial directory, since that
    // falls back to the current path.
    if (!(m_ofn.Flags & OFN_NOCHANGEDIR)) QDir::setCurrent(QFileInfo(path).absolutePath());
    return IDOK;
}

void CFileDialog::SetChosenPath(const CString& strPath)
{
    // Must be set first: GetFileName below derives the name from it. It keeps the full path even
    // where the fixed buffer has to truncate.
    m_strPathName = strPath;
    CopyTo(m_szFileName, sizeof m_szFileName, strPath);
    m_ofn.lpstrFile = m_szFileName;
    const CString strName = GetFileName();
    CopyTo(m_szFileTitle, sizeof m_szFileTitle, strName);
    m_ofn.lpstrFileTitle = m_szFileTitle;
    const int nSlash = strPath.ReverseFind('/');
    // For "/data/soil/clay.sMat" the last slash is at 10, so the name starts at 11; the dot is at
    // 4 within the name, so the extension starts at 16. Without a slash, -1 + 1 gives 0.
    m_ofn.nFileOffset = (WORD)(nSlash + 1);
    const int nDot = strName.ReverseFind('.');
    m_ofn.nFileExtension = nDot >= 0 ? (WORD)(nSlash + 1 + nDot + 1) : 0;
}

// Until a path has been chosen this answers the initial name in the record.
CString CFileDialog::GetPathName() const { return m_strPathName.IsEmpty() ? CString(m_ofn.lpstrFile) : m_strPathName; }

CString CFileDialog::GetFileName() const
{
    const CString strPath = GetPathName();
    // Without a slash ReverseFind answers -1, so Mid(0) returns the whole string.
    return strPath.Mid(strPath.ReverseFind('/') + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    // The last dot decides: "a.tar.gz" has extension "gz" and title "a.tar".
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFolderPath() const
{
    const CString strPath = GetPathName();
    const int nSlash = strPath.ReverseFind('/');
    if (nSlash < 0) return CString();
    // A file directly under the root keeps "/" as its folder instead of an empty string.
    return nSlash == 0 ? CString("/") : strPath.Left(nSlash);
}

// ---------------------------------------------------------------------------
// CColorDialog

IMPLEMENT_DYNAMIC(CColorDialog, CCmdTarget)

namespace {
QColor ToQColor(COLORREF cr) { return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr)); }
COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
}  // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    // Points at the shared table by default; a caller may substitute its own array of 16 colours,
    // or null to skip custom colours.
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    // Black leaves the flag as passed in, which does no harm because DoModal also starts from 0
    // when the flag is missing.
    if ((m_cc.rgbResult = clrInit) != 0) m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

// The table is static, so the pointer stays valid and colours edited in one dialog appear in the
// next.
COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    static COLORREF s_colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_colors;
}

int CColorDialog::DoModal()
{
    CQVModalRequest request(QVMODAL_COLORDIALOG);
    // The mask clears the top byte, leaving only the three colour components.
    request.m_crInitial = (m_cc.Flags & CC_RGBINIT) ? (m_cc.rgbResult & 0x00FFFFFF) : 0;
    // Preset so that an IDOK answer that sets no colour keeps the initial one.
    request.m_crResult = request.m_crInitial;
    request.m_dwFlags = m_cc.Flags;
    request.m_pObject = this;

    std::unique_ptr<QColorDialog> dlg;
    if (HasQtApplication()) {
        dlg = std::make_unique<QColorDialog>(ToQColor(request.m_crInitial), QApplication::activeWindow());
        dlg->setOption(QColorDialog::DontUseNativeDialog, true);
        COLORREF* pCustom = m_cc.lpCustColors;
        if (pCustom)
            for (int i = 0; i < 16 && i < QColorDialog::customCount(); i++)
                QColorDialog::setCustomColor(i, ToQColor(pCustom[i]));
        request.m_pWidget = dlg.get();
        QColorDialog* pDlg = dlg.get();
        request.m_fnRunReal = [pDlg, pCustom, &request]() {
            const int nResult = pDlg->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
            // Custom colours are copied back even after Cancel; only the chosen colour depends on
            // acceptance.
            if (pCustom)
                for (int i = 0; i < 16 && i < QColorDialog::customCount(); i++)
                    pCustom[i] = FromQColor(QColorDialog::customColor(i));
            if (nResult == IDOK) request.m_crResult = FromQColor(pDlg->selectedColor());
            return nResult;
        };
    }

    if (AfxRunModal(request) != IDOK) return IDCANCEL;
    m_cc.rgbResult = request.m_crResult & 0x00FFFFFF;
    return IDOK;
}
