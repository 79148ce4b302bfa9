#pragma once
// CDialog: a dialog built from its template (resources/<library>/dialogs/<id>.ui)
// found along the resource chain, the current module first.
//
// DoModal builds the form, attaches a control object to every control of
// the template that carries a ctrlId (GetDlgItem answers it), runs
// OnInitDialog, and then asks the modal answerer (QVMODAL_DIALOG, m_nID the
// template id, m_pWidget the form, m_pObject the dialog). The program's
// answerer shows the form and runs the dialog's own event loop, which only
// EndDialog ends (hiding does not). A test step drives the controls by id
// (fw_controls.h: AfxUserSetText, AfxUserClick ...); pressing a button runs
// the dialog's handlers, so OK runs the exchange and its validation, and a
// refused exchange keeps the dialog open. DoModal answers what EndDialog
// received; when the step returns and nothing ended the dialog, the step's
// answer (as closing the dialog would).
//
// Esc, the close box and Cancel send IDCANCEL; Enter presses the default
// button.

#include "fw_controls.h"
#include "fw_ddx.h"
#include "fw_modal.h"
#include "fw_wnd.h"

#include <vector>

#include "fw_export.h"

class CDataExchange;

#ifndef WM_DRAWITEM
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#endif
// Owner-draw messages of a dialog's controls (the list view's rows):
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT), void OnMeasureItem(int, LPMEASUREITEMSTRUCT).
enum AfxSigDlg : UINT {
    AfxSig_viD = AfxSig_window_first + 0x80,
    AfxSig_viM,
};
typedef void (CCmdTarget::*AFX_PMSG_viD)(int, LPDRAWITEMSTRUCT);
typedef void (CCmdTarget::*AFX_PMSG_viM)(int, LPMEASUREITEMSTRUCT);
#define ON_WM_DRAWITEM() FW_WM_ENTRY(WM_DRAWITEM, AfxSig_viD, AFX_PMSG_viD, &ThisClass::OnDrawItem)
#define ON_WM_MEASUREITEM() FW_WM_ENTRY(WM_MEASUREITEM, AfxSig_viM, AFX_PMSG_viM, &ThisClass::OnMeasureItem)
struct FwDialogState;  // private to the layer

class FW_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: builds the form (a window of its own, shown), runs OnInitDialog.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // -1 when the template is missing or the dialog is already open.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    BOOL IsModal() const;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Puts rControl in place of the control object the dialog attached.
    BOOL AttachControl(UINT nID, CWnd& rControl);

    UINT m_nIDHelp;
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

protected:
    BOOL OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult) override;
    virtual void DoDataExchange(CDataExchange* pDX);
    // Builds the form of m_nIDTemplate into this window (pages use it too).
    BOOL CreateFromTemplate(void* pParentWidget, BOOL bChild);
    void DestroyForm();

    DECLARE_MESSAGE_MAP()

private:
    FwDialogState* m_pState;
    friend struct FwDialogState;
    friend class CPropertySheet;
};

// The dialog a QVMODAL_DIALOG request is about (NULL for another request).
FW_API CDialog* AfxGetRequestDialog(const class CQVModalRequest& request);
