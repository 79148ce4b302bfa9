#pragma once
// CBCGOutlookBar: a docked column of command buttons in pages, one page
// open at a time (a QDockWidget holding a QToolBox). Its object name is its
// control id, so the frame's bar state finds it. A button sends WM_COMMAND
// with its id to the bar's frame, as a menu item does.
//
// The bar owns the icons handed to AddButton and destroys them with its
// window. Its buttons and its dock outlive the window until the event queue
// runs, so a command that removes the bar from inside the button's own click,
// or an activation while Qt shows the main window, is safe.

#include "fw_bars.h"
#include "kit_export.h"

#include <vector>

class KIT_API CBCGOutlookBar : public CControlBar {
    DECLARE_DYNAMIC(CBCGOutlookBar)
public:
    CBCGOutlookBar();
    ~CBCGOutlookBar() override;

    // Docked on the side the CBRS_ALIGN_ style names (left by default).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL DestroyWindow() override;

    // The colour of image pixels drawn transparent where an icon has none.
    void SetTransparentColor(COLORREF color);
    // The width of the bar across its docking side, in pixels.
    void SetInitialSize(int nSize);
    // COLORREF values; the second (the selected text) has no Qt meaning.
    void SetTextColor(COLORREF clrRegular, COLORREF clrSelected);
    void SetBackColor(COLORREF color);
    // Appends (or inserts at iInsertAt) a page; pWndPage is not used: every
    // page is a list of buttons. FALSE for an id already used.
    BOOL AddPage(int nPageID, LPCTSTR lpszCaption, CWnd* pWndPage = nullptr, int iInsertAt = -1);
    // A button of the page with the id nPageID (-1: the last page added).
    BOOL AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID, int nPageID = -1, int iInsertAt = -1);
    // Text beside the icon (TRUE) or the icon alone.
    void EnableTextLabels(BOOL bEnable);
    // No Qt meaning: the toolbox has no splitter, and the state is the frame's.
    void EnableSplitter(BOOL bEnable);
    void SetDefaultState();

    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    COLORREF GetRegularTextColor() const { return m_clrText; }
    COLORREF GetBackColor() const { return m_clrBack; }
    int GetInitialSize() const { return m_nInitialSize; }
    BOOL AreTextLabelsEnabled() const { return m_bTextLabels; }

    // The layer's own: what the bar holds, and the user's click on a button.
    int FwGetPageCount() const { return (int)m_Pages.size(); }
    int FwGetPageID(int iPage) const;
    CString FwGetPageCaption(int iPage) const;
    int FwGetButtonCount(int iPage) const;
    UINT FwGetButtonID(int iPage, int iButton) const;
    CString FwGetButtonText(int iPage, int iButton) const;
    HICON FwGetButtonIcon(int iPage, int iButton) const;
    // The caption shown on the page's section and the button's tooltip, as Qt has them.
    CString FwGetShownPageCaption(int iPage) const;
    CString FwGetShownToolTip(int iPage, int iButton) const;
    void FwClickButton(int iPage, int iButton);

protected:
    // Sends the command to the frame (the parent when there is none).
    virtual void OnButtonCommand(UINT nID);

private:
    struct Button {
        HICON hIcon;
        CString strText;
        UINT nID;
    };
    struct Page {
        int nID;
        CString strCaption;
        std::vector<Button> buttons;
    };
    std::vector<Page> m_Pages;
    COLORREF m_clrTransparent;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    int m_nInitialSize;
    BOOL m_bTextLabels;
    void* m_pBox;  // the toolbox (a QToolBox*), while the window exists

    int FindPage(int nPageID) const;
    // The widgets from the records: all of them, one page, one button.
    void Rebuild();
    void InsertPageWidget(int iPage);
    void* MakeButton(const Button& b);  // a QToolButton*
    void ApplyLook();
    class QPalette FwPalette() const;
    void FreeIcons();
};
