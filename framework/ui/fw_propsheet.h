#pragma once
// CPropertySheet and CPropertyPage: a modal sheet of tabbed pages.
//
// Each page is a dialog on its own template; its widgets are made when it is
// first shown, and its tab reads the template's caption. The protocol:
// - a tab switch runs OnKillActive of the page left (FALSE keeps it) and
//   OnSetActive of the page entered;
// - OK runs the active page's OnKillActive, then OnApply of every page made
//   so far, in order (FALSE stops there, on that page), then closes with IDOK;
// - Apply does the same without closing; it is enabled while some page is
//   modified (SetModified), and each page's OnApply clears that page's mark;
// - Cancel, Esc and the close box answer IDCANCEL and write nothing more.
// DoModal asks the modal answerer as CDialog does (QVMODAL_DIALOG, m_nID 0,
// the sheet in m_pObject): a step selects a tab with AfxUserSelect(sheet,
// AFX_IDC_TAB_CONTROL, index) and presses IDOK, ID_APPLY_NOW or IDCANCEL
// with AfxUserClick(sheet, id).

#include "fw_dialog.h"

#include <vector>

#include "fw_export.h"

#define AFX_IDC_TAB_CONTROL 0x3020
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif
#define PSH_NOAPPLYNOW 0x00000080

class CPropertySheet;
struct FwSheetState;  // private to the layer

class FW_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The framework's: OnSetActive reloads the controls (UpdateData(FALSE))
    // on every activation but the first; OnKillActive exchanges and
    // validates (UpdateData(TRUE)); OnApply runs OnOK and answers TRUE.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    void OnOK() override;
    void OnCancel() override;
    virtual void OnReset();

    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The tab's text (the template's caption unless given).
    CString m_strCaption;

private:
    friend class CPropertySheet;
    CPropertySheet* m_pSheet;
    BOOL m_bModified;
    BOOL m_bFirstSetActive;
};

class FW_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)

public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Pages are not owned.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

    virtual INT_PTR DoModal();
    void EndDialog(int nResult);
    // Apply's state, as the protocol sets it.
    BOOL IsApplyEnabled() const;

    struct {
        DWORD dwFlags;
    } m_psh;
    CString m_strCaption;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    // The protocol's steps; FALSE when a page refused.
    BOOL ApplyAll();
    BOOL Switch(int nTo);
    BOOL MakePage(int nPage);
    void UpdateApply();

private:
    friend class CPropertyPage;
    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd;
    UINT m_nStartPage;
    int m_nActive;
    FwSheetState* m_pState;
};

// The sheet a QVMODAL_DIALOG request is about (NULL for another request).
FW_API CPropertySheet* AfxGetRequestSheet(const class CQVModalRequest& request);
