#pragma once
// The common dialogs: CFileDialog and CColorDialog.
//
// Both ask the modal answerer (fw_modal.h): the program's answerer shows a
// QFileDialog or QColorDialog, a test's answerer answers from its script.
// Both derive from CCmdTarget for now; they move under CCommonDialog when
// the dialog classes arrive.

#include "fw_cmdtarget.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_string.h"
#include "fw_types.h"

#include <string>
#include <vector>

class CWnd;

// ---------------------------------------------------------------------------
// File dialog

#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#endif

// Win32's record, with the fields the system may read or set. lpstrFilter
// holds the filter in Win32's form (pairs of NUL-terminated strings, ended by
// an empty one), as the framework converts it.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;      // 1-based
    LPSTR lpstrFile;         // in: initial name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;    // out: name and extension
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;        // out: offset of the name in lpstrFile
    WORD nFileExtension;     // out: offset of the extension (after the dot), 0 without one
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME OPENFILENAMEA;
typedef OPENFILENAME* LPOPENFILENAME;

// One filter of the framework's filter string.
struct QVFILEFILTER {
    CString strDescription;          // "Text (*.txt)"
    CString strPatterns;             // "*.txt;*.doc" as written
    std::vector<CString> patterns;   // "*.txt", "*.doc"
};

// Parses the framework's form "Text (*.txt)|*.txt|All Files (*.*)|*.*||":
// description and pattern pairs separated by '|', ended by "||", a single
// trailing '|', or the end of the string. An incomplete last pair is dropped.
// Answers the number of filters.
FW_API int AfxParseFileFilter(const char* pszFilter, std::vector<QVFILEFILTER>& filters);

class FW_API CFileDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CFileDialog)

public:
    explicit CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    OPENFILENAME m_ofn;

    // IDOK or IDCANCEL. On IDOK: the path is absolute; a name without an
    // extension takes the default extension (a save dialog always; an open
    // dialog when only the name with it exists); unless OFN_NOCHANGEDIR, the
    // current directory becomes the folder of the chosen file, as the
    // Windows dialog does.
    virtual int DoModal();

    CString GetPathName() const;   // "/data/soil/clay.sMat"
    CString GetFileName() const;   // "clay.sMat"
    CString GetFileExt() const;    // "sMat" (no dot; empty without one)
    CString GetFileTitle() const;  // "clay"
    CString GetFolderPath() const; // "/data/soil"
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }

    BOOL m_bOpenFileDialog;

    // The filters parsed from m_ofn.lpstrFilter (Win32's form).
    std::vector<QVFILEFILTER> GetFilters() const;

protected:
    void SetChosenPath(const CString& strPath);

    CWnd* m_pParentWnd;
    CString m_strDefExt;
    std::string m_strFilter;  // Win32's form, NULs inside
    CString m_strPathName;
    char m_szFileName[4096];
    char m_szFileTitle[256];
};

// ---------------------------------------------------------------------------
// Colour dialog

#ifndef CC_RGBINIT
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_ENABLETEMPLATEHANDLE 0x00000040
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100
#endif

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR CHOOSECOLORA;

class FW_API CColorDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CColorDialog)

public:
    // A non-zero initial colour sets CC_RGBINIT, as the framework does.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;

    CHOOSECOLOR m_cc;

    // IDOK (the colour is then the chosen one) or IDCANCEL (unchanged).
    virtual int DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }

    // The 16 custom colours shared by every colour dialog of the process.
    static COLORREF* PASCAL GetSavedCustomColors();

protected:
    CWnd* m_pParentWnd;
};
