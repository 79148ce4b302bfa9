// The kit's toolbars and menu bar (first form).

#include "bcg_toolbar.h"

#include "bcgcb.h"

IMPLEMENT_DYNCREATE(CBCGToolbarButton, CObject)
IMPLEMENT_DYNCREATE(CBCGToolbarMenuButton, CBCGToolbarButton)
IMPLEMENT_DYNCREATE(CBCGToolBar, CControlBar)
IMPLEMENT_DYNCREATE(CBCGPopupMenuBar, CBCGToolBar)
IMPLEMENT_DYNCREATE(CBCGMenuBar, CBCGToolBar)

CBCGToolbarButton::CBCGToolbarButton()
    : m_nID(0), m_iImage(-1), m_nStyle(TBBS_BUTTON), m_bText(FALSE), m_bImage(TRUE), m_bUserButton(FALSE),
      m_bLocked(FALSE)
{
}
CBCGToolbarButton::CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText ? lpszText : ""), m_nStyle(TBBS_BUTTON),
      m_bText(lpszText != nullptr), m_bImage(iImage >= 0), m_bUserButton(bUserButton), m_bLocked(bLocked)
{
}
CBCGToolbarButton::~CBCGToolbarButton() {}
void CBCGToolbarButton::CopyFrom(const CBCGToolbarButton& src)
{
    m_nID = src.m_nID;
    m_iImage = src.m_iImage;
    m_strText = src.m_strText;
    m_nStyle = src.m_nStyle;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bUserButton = src.m_bUserButton;
    m_bLocked = src.m_bLocked;
}
CBCGToolbarButton* CBCGToolbarButton::Clone() const
{
    CBCGToolbarButton* p = new CBCGToolbarButton;
    p->CopyFrom(*this);
    return p;
}

CBCGToolbarMenuButton::CBCGToolbarMenuButton() : m_hMenu(nullptr) {}
CBCGToolbarMenuButton::CBCGToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserTool)
    : CBCGToolbarButton(uiID, iImage, lpszText, bUserTool), m_hMenu(AfxCopyMenu(hMenu))
{
}
CBCGToolbarMenuButton::CBCGToolbarMenuButton(const CBCGToolbarMenuButton& src) : CBCGToolbarButton(), m_hMenu(nullptr)
{
    CopyFrom(src);
}
CBCGToolbarMenuButton::~CBCGToolbarMenuButton() { ::DestroyMenu(m_hMenu); }
void CBCGToolbarMenuButton::CopyFrom(const CBCGToolbarButton& src)
{
    CBCGToolbarButton::CopyFrom(src);
    if (const auto* pMenuButton = dynamic_cast<const CBCGToolbarMenuButton*>(&src)) {
        HMENU h = AfxCopyMenu(pMenuButton->m_hMenu);
        ::DestroyMenu(m_hMenu);
        m_hMenu = h;
    }
}
CBCGToolbarButton* CBCGToolbarMenuButton::Clone() const { return new CBCGToolbarMenuButton(*this); }
HMENU CBCGToolbarMenuButton::CreateMenu() const { return AfxCopyMenu(m_hMenu); }

CBCGToolBar::CBCGToolBar() : m_bUserDefined(FALSE), m_uiOriginalResID(0), m_pImages(nullptr) {}
CBCGToolBar::~CBCGToolBar() {}
BOOL CBCGToolBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
BOOL CBCGToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT) { return FALSE; }
BOOL CBCGToolBar::LoadToolBar(UINT, UINT, UINT, BOOL, UINT, UINT, UINT) { return FALSE; }
int CBCGToolBar::GetCount() const { return (int)m_Buttons.GetCount(); }
CBCGToolbarButton* CBCGToolBar::GetButton(int) const { return nullptr; }
UINT CBCGToolBar::GetItemID(int) const { return 0; }
int CBCGToolBar::CommandToIndex(UINT, int) const { return -1; }
int CBCGToolBar::InsertButton(const CBCGToolbarButton&, int) { return -1; }
int CBCGToolBar::InsertSeparator(int) { return -1; }
BOOL CBCGToolBar::RemoveButton(int) { return FALSE; }
void CBCGToolBar::RemoveAllButtons() {}
CString CBCGToolBar::GetButtonText(int) const { return CString(); }
void CBCGToolBar::SetButtonText(int, LPCTSTR) {}
BOOL CBCGToolBar::RestoreOriginalstate() { return FALSE; }
void CBCGToolBar::AdjustLayout() {}
CString CBCGToolBar::FwGetToolTip(int) const { return CString(); }
CString CBCGToolBar::FwGetStatusText(int) const { return CString(); }
BOOL CBCGToolBar::FwIsButtonEnabled(int) const { return FALSE; }
BOOL CBCGToolBar::FwIsButtonChecked(int) const { return FALSE; }
void CBCGToolBar::FwClickButton(int) {}
void CBCGToolBar::FwContextMenu(CPoint) {}
void CBCGToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
BOOL CBCGToolBar::DestroyWindow() { return CControlBar::DestroyWindow(); }
const CObList& CBCGToolBar::GetAllToolbars() { static CObList list; return list; }
BOOL CBCGToolBar::IsCustomizeMode() { return FALSE; }
void CBCGToolBar::SetCustomizeMode(BOOL) {}
void CBCGToolBar::EnableQuickCustomization(BOOL) {}
BOOL CBCGToolBar::IsQuickCustomization() { return FALSE; }
void CBCGToolBar::FwRebuild() {}

CBCGPopupMenuBar::CBCGPopupMenuBar() {}
CBCGPopupMenuBar::~CBCGPopupMenuBar() {}
BOOL CBCGPopupMenuBar::ImportFromMenu(HMENU) { return FALSE; }
HMENU CBCGPopupMenuBar::ExportToMenu() const { return nullptr; }

CBCGMenuBar::CBCGMenuBar() : m_hMenu(nullptr), m_hDefaultMenu(nullptr) {}
CBCGMenuBar::~CBCGMenuBar() {}
BOOL CBCGMenuBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
void CBCGMenuBar::CreateFromMenu(HMENU, BOOL, BOOL) {}
BOOL CBCGMenuBar::RestoreOriginalstate() { return FALSE; }
int CBCGMenuBar::InsertButton(const CBCGToolbarButton&, int) { return -1; }
BOOL CBCGMenuBar::RemoveButton(int) { return FALSE; }
int CBCGMenuBar::FwFindButtonByText(LPCTSTR) const { return -1; }
void CBCGMenuBar::AdjustLayout() {}
