#pragma once
// CDocument: the framework's document, as far as the platform's documents use
// it: title and path, the modified flag, the list of views, new/open/save
// through the virtual Serialize and a CArchive, the save/load failure report
// and closing.
//
// Saving never destroys the previous file: the archive is written to a
// temporary file in the same folder, which replaces the old file only once the
// whole archive is on disk. Opening a damaged file ends in the load-failure
// report with the document emptied (DeleteContents).

#include "fw_core.h"
#include "fw_cmdtarget.h"
#include "fw_export.h"

#ifndef afx_msg
#define afx_msg
#endif

class CView;
class CFrameWnd;
class CDocTemplate;

// The framework's default prompts of the document (string ids). Their texts
// are built in; a string of the same id along the resource chain wins.
#ifndef AFX_IDP_INVALID_FILENAME
#define AFX_IDP_INVALID_FILENAME 0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102
#endif

class FW_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();

    // ------------------------------------------------------------ attributes
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the title the file name of the path.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // ------------------------------------------------------------ views
    // Views enter and leave through AddView/RemoveView (the view's own
    // creation and destruction). When the last view leaves an auto-delete
    // document, the document closes itself.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    virtual POSITION GetFirstViewPosition() const;
    virtual CView* GetNextView(POSITION& rPosition) const;
    // Every view but pSender receives the hint (through the view route
    // below); with no views nothing happens.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);

    // The view class lives above this layer: it installs the call that hands
    // one view its update (CView::OnUpdate) here once, when it is built.
    typedef void (*ViewUpdateRoute)(CView* pView, CView* pSender, LPARAM lHint, CObject* pHint);
    static void SetViewUpdateRoute(ViewUpdateRoute pfn);

    // ------------------------------------------------------------ overridables
    virtual void OnChangedViewList();
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Empties the document and, for an auto-delete document, deletes it.
    virtual void OnCloseDocument();
    // Reports a failed load or save through the message-box sink: the text of
    // the exception when it has one, else the default prompt nIDPDefault,
    // each with the path. e may be NULL.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // Opens a file for the document (NULL and pError filled on failure) and
    // gives it back (bAbort: close without raising).
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // Idle processing of the application object (once per burst of events).
    virtual void OnIdle();

    // ------------------------------------------------------------ file commands
    // A modified document asks "save changes?" through the message-box sink
    // (yes saves, no discards, cancel answers FALSE).
    virtual BOOL SaveModified();
    // Save As (lpszPathName NULL or bReplace) asks for a path through the file
    // dialog; FALSE when cancelled or the save failed.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void UpdateFrameCounts();
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    // The frames showing the document (one per view's parent frame).
    CFrameWnd* FwGetFirstFrame() const;

    // ------------------------------------------------------------ data
    BOOL m_bAutoDelete;  // TRUE: OnCloseDocument deletes the document
    BOOL m_bEmbedded;

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    CPtrList m_viewList;
    BOOL m_bModified;

    friend class CDocTemplate;
    DECLARE_MESSAGE_MAP()
};
