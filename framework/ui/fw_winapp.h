#pragma once
// The application object.
//
// CWinApp keeps the framework's shape: names (m_pszAppName, m_pszExeName,
// m_pszProfileName, m_pszRegistryKey, allocated with malloc and freed with
// free, so that a program may replace them as it does with the framework),
// the main window, and the profile.
//
// The profile is an INI file read and written through QSettings:
// - no registry key: m_pszProfileName is the INI file (an absolute path as it
//   is; a relative name in the user's configuration folder);
// - after SetRegistryKey(key): the INI file is <configuration folder>/<key>/
//   <m_pszProfileName>.ini (the profile name is then the application name).
// A section is a QSettings group of the same name; a registry path such as
// "KWPlatfrom\ControlBar" is the nested group KWPlatfrom/ControlBar. The
// configuration folder is the user's (XDG_CONFIG_HOME, else ~/.config).
//
// Made, the object puts LC_NUMERIC to "C" for the process and installs the
// real message-box sink (a QMessageBox through the modal answerer); destroyed,
// it puts the previous sink back. Idle processing and the event loop join
// later (OnIdle, Run).

#include "fw_cmdtarget.h"
#include "fw_coll.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_string.h"
#include "fw_types.h"

#ifndef afx_msg
#define afx_msg
#endif

class CWnd;
class CDocTemplate;
class CDocument;

// The choice of a new document's type (File New with several types).
enum { AFX_IDD_NEWTYPEDLG = 30721 };

class FW_API CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // names (malloc'ed; NULL until known)
    const char* m_pszAppName;
    const char* m_pszExeName;
    const char* m_pszProfileName;
    const char* m_pszRegistryKey;
    const char* m_pszHelpFilePath;

    CWnd* m_pMainWnd;
    HINSTANCE m_hInstance;  // the program's own resource module, if it has one

    // Profile.
    void SetRegistryKey(const char* lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);  // the key from a string resource
    UINT GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault);
    BOOL WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue);
    CString GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = nullptr);
    // A NULL value removes the entry; a NULL entry removes the whole section.
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes);
    BOOL WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData, UINT nBytes);
    // The INI file the profile lives in (the layer's own addition).
    CString GetProfilePath() const;

    // Start-up and the loop.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Qt's event loop until the main window is gone or the loop is quit,
    // with idle processing: once the queue has drained after an event that
    // was not a paint, an update request, one of the layer's own timers or a
    // synthetic move at the same position, OnIdle(0), OnIdle(1), ... run
    // while they answer TRUE. Answers ExitInstance's result.
    virtual int Run();
    // lCount 0: command-UI updates of the main frame's bars and every
    // document's OnIdle; answers TRUE while more idle work is wanted.
    virtual BOOL OnIdle(LONG lCount);
    // How often OnIdle(0) has run (the layer's own, for tests).
    LONG FwGetIdleBursts() const { return m_nIdleBursts; }
    // One burst: the views marked dirty are flushed (CView::FwSetDirty),
    // then OnIdle(0), OnIdle(1), ... while they answer TRUE.
    void FwRunIdleBurst();
    // Asks for one burst once the queue next drains, whatever event caused
    // the request (a view marked dirty from a timer, for instance).
    static void FwRequestIdle();

    // Document templates (owned; deleted with the application object).
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    int FwGetDocTemplateCount() const;
    // Opens a file through the template whose extension matches (the first
    // template else); NULL when it cannot be opened (reported).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // File commands: New (the one template that names a new document; with
    // several, the choice AFX_IDD_NEWTYPEDLG through the modal answerer, one
    // line of its text per name, answered by its list's current row), Open
    // (the file dialog through the modal answerer), Exit (asks for modified
    // documents, then closes the main window).
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();

    // Cursors and icons from the resource chain, and the standard cursors.
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    // The wait cursor (override cursor): 1 begin, -1 end, 0 restore.
    virtual void DoWaitCursor(int nCode);
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    int m_nWaitCursorCount;

protected:
    LONG m_nIdleBursts;
    CPtrList m_templateList;

public:

    DECLARE_MESSAGE_MAP()
};

FW_API CWinApp* AfxGetApp();
FW_API const char* AfxGetAppName();

// Makes the Qt application object when there is none yet (with argc and
// argv, which must outlive it), then puts LC_NUMERIC back to "C" (Qt sets the
// locale from the environment), installs Qt's Chinese translations when
// they are there, and fills the application's missing names.
FW_API BOOL AfxWinInit(int& argc, char** argv);
// Installs Qt's own Chinese translations from pszFolder (NULL: Qt's
// translations folder) into the application object, once; FALSE, and
// nothing changed, when they cannot be loaded. AfxWinInit calls it.
FW_API BOOL FwInstallQtTranslations(const char* pszFolder);
// Destroys the Qt application object that AfxWinInit made (after the
// libraries' clean-up and before the process ends); nothing otherwise.
FW_API void AfxWinTerm();

// The real message-box sink: a QMessageBox with the framework's buttons
// (Chinese labels), icon and default button, run through the modal answerer.
// CWinApp installs it; a program without an application object may too.
FW_API CQVMessageBoxSink* AfxGetQtMessageBoxSink();
