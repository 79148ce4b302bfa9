#pragma once
// The dialogs of an analysis run: the stage choice before a run over
// several construction stages, and the modeless results window each run
// opens.
#include "fw_dialog.h"
#include "fw_string.h"

#include "QVPushForceSettingForm.h"
#include "SkarvelExport.h"

class CSkarvelDoc;

enum
{
    IDD_SKARVEL_STAGE_CHOICE = 4044,
    IDC_SKARVEL_WHOLE_PROCESS = 4200,
    IDC_SKARVEL_CURRENT_STAGE = 4016,
    IDD_SKARVEL_PUSHFORCE = 4043,
    IDC_SKARVEL_PUSHFORCE_SURFACE = 4191,
    IDC_SKARVEL_PUSHFORCE_FACTOR = 4192,
    IDD_SKARVEL_RESULT = 4039,
    IDC_SKARVEL_RESULT_PICTURE = 4152,
    IDC_SKARVEL_RESULT_TEXT = 4139,
    IDC_SKARVEL_RESULT_SETTING = 4140,
    IDC_SKARVEL_RESULT_REPORT = 4141
};

class CSKARVEL_API CQVStageChoiceDlg : public CDialog
{
public:
    explicit CQVStageChoiceDlg(CWnd* pParent = nullptr);
    // 0 the whole process, 1 the current stage.
    int m_nChoice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The residual-thrust settings: the surface to compute and the specified
// factor, stored in the document's graphic data on OK. OK is refused (the
// dialog stays open) while the chosen text names no surface.
class CSKARVEL_API CQVPushForceSettingDlg : public CDialog
{
public:
    explicit CQVPushForceSettingDlg(CWnd* pParent = nullptr);
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }

    void OnOK() override;

protected:
    CSkarvelDoc* m_pDocument;
    CQVPushForceSettingForm m_Form;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Modeless and without parent; it deletes itself when it is destroyed. Its
// document keeps it while it is open and destroys it when the document
// closes, so its buttons never reach a freed document.
class CSKARVEL_API CQVResultDlg : public CDialog
{
public:
    explicit CQVResultDlg(CWnd* pParent = nullptr);
    ~CQVResultDlg() override;

    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }
    CSkarvelDoc* GetDocument() const { return m_pDocument; }
    // Stores the text and shows it.
    void SetText(const CString& text);
    const CString& GetText() const { return m_strText; }

    void OnOK() override;
    void OnCancel() override;
    void OnCalculationReport();
    void OnAnalysisSetting();

protected:
    CStatic m_Picture;
    CString m_strText;
    CSkarvelDoc* m_pDocument;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    // The document's own frame becomes active before a button acts on it.
    void ActivateDocumentFrame();

    DECLARE_MESSAGE_MAP()
};
