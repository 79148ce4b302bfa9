/*
 * Builds the application's main window and handles the commands that show, hide and customise its
 * bars. LoadQVFrame allocates the frame and calls LoadFrame, whose window creation runs OnCreate;
 * there the bars are created, titled, docked and joined by the user toolbars, in that order.
 * Afterwards the view commands toggle bars, while BuildToolbarMenu supplies the same bar list to
 * the context menu and to a popup holding the placeholder. The active document takes part when the
 * standard toolbar is reset and when the frame closes.
 */
#include "QVMainFrame.h"

#include "QVDoc.h"
#include "QVLocalResource.h"
#include "QVModule.h"
#include "QVSystemSettings.h"
#include "QVView.h"

namespace {

constexpr UINT kMenuBarID = 59398;
constexpr UINT kStandardBarID = 59392;
constexpr UINT kStatusBarID = 59393;
constexpr UINT kDrawBarID = 41521;
constexpr UINT kModifyBarID = 41522;
constexpr UINT kPropertyBarID = 236;
// This id and the command pane's are also the command ids that toggle those bars in the message
// map.
constexpr UINT kWorkspaceBarID = 42509;
constexpr UINT kCmdPaneID = 42510;

constexpr UINT kFrameResource = 230;
constexpr UINT kStandardToolbar = 230;
constexpr UINT kDrawToolbar = 234;
constexpr UINT kModifyToolbar = 235;
constexpr UINT kPropertyToolbar = 236;
constexpr UINT kBarsMenu = 232;

constexpr UINT kToolbarListPlaceholder = 42516;
// Both user toolbar ranges hold ten ids, and a command's offset from the first is the toolbar's
// index: 42520 means index 2. The message map spells out 42518 and 42527, so it must change
// together with these constants.
constexpr UINT kUserToolbarCmdFirst = 42518;
constexpr UINT kUserToolbarCmdLast = 42527;
constexpr UINT kUserToolbarFirstID = 59432;
constexpr UINT kUserToolbarLastID = 59441;
const char kUserToolbarsEntry[] = "KWPlatfrom";

// The frame being made or shown: a frame whose creation failed after its
// window existed has freed itself already.
const CQVMainFrame* s_pLiveFrame = nullptr;

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Gives null for no document or one of another class, so callers can pass the active document
// unchecked.
CQVDoc* PlatformDocument(CDocument* pDoc)
{
    return pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CQVDoc)) ? static_cast<CQVDoc*>(pDoc) : nullptr;
}

// The toolbar resource is loaded only once the window exists; failure of either step gives FALSE.
BOOL CreateToolBar(CBCGToolBar& bar, CWnd* pParent, UINT nID, UINT nResource)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
                        CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;
    return bar.CreateEx(pParent, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), nID) && bar.LoadToolBar(nResource);
}

} // namespace

IMPLEMENT_DYNAMIC(CQVMainFrame, CBCGMDIFrameWnd)

BEGIN_MESSAGE_MAP(CQVMainFrame, CBCGMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(42517, &CQVMainFrame::OnViewCustomize)
    ON_COMMAND(42511, &CQVMainFrame::OnViewPropertyBar)
    ON_COMMAND(42512, &CQVMainFrame::OnViewDrawbar)
    ON_COMMAND(42513, &CQVMainFrame::OnViewModifybar)
    ON_COMMAND(42509, &CQVMainFrame::OnViewWorkspace)
    ON_COMMAND(42510, &CQVMainFrame::OnViewCommandView)
    ON_UPDATE_COMMAND_UI(42511, &CQVMainFrame::OnUpdateViewPropertyBar)
    ON_UPDATE_COMMAND_UI(42512, &CQVMainFrame::OnUpdateViewDrawbar)
    ON_UPDATE_COMMAND_UI(42513, &CQVMainFrame::OnUpdateViewModifybar)
    ON_UPDATE_COMMAND_UI(42509, &CQVMainFrame::OnUpdateViewWorkspace)
    ON_UPDATE_COMMAND_UI(42510, &CQVMainFrame::OnUpdateViewCommandView)
    ON_COMMAND_EX_RANGE(42518, 42527, &CQVMainFrame::OnToolsViewUserToolbar)
    ON_UPDATE_COMMAND_UI_RANGE(42518, 42527, &CQVMainFrame::OnUpdateToolsViewUserToolbar)
    ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, &CQVMainFrame::OnToolbarReset)
    ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, &CQVMainFrame::OnToolbarContextMenu)
END_MESSAGE_MAP()

CQVMainFrame::CQVMainFrame()
{
    // Set before LoadFrame can run, so that LoadQVFrame can tell afterwards whether this object
    // still exists.
    s_pLiveFrame = this;
    m_gSystemSettings.Resume();
}

CQVMainFrame::~CQVMainFrame()
{
    m_gSystemSettings.Save();
    // The comparison keeps the record of a newer frame intact when an older one is destroyed.
    if (s_pLiveFrame == this)
        s_pLiveFrame = nullptr;
}

CQVMainFrame* LoadQVFrame()
{
    // Has to span LoadFrame so that resource 230 and the bars' resources come from the platform
    // library.
    CQVLocalResource guard;
    CQVMainFrame* pFrame = new CQVMainFrame;
    if (!pFrame->LoadFrame(230, 0x00CF8000, NULL, NULL))
    {
        // The destructor clears the pointer, so a match means the frame failed before it could
        // free itself and must be deleted here. Without the test, a frame already gone would be
        // deleted twice. Only the pointer's value is compared; the object is not touched.
        if (s_pLiveFrame == pFrame)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

BOOL CQVMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CBCGMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CQVMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // The base call creates the window and so runs OnCreate, which means the menu bar already
    // exists when the loop below looks for it.
    if (!CBCGMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // A menu bar customised in an earlier run goes back to its resource.
    const CObList& bars = CBCGToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos;)
    {
        // GetNext returns the current bar and moves pos on, so the loop needs no step of its own.
        CObject* pBar = bars.GetNext(pos);
        if (pBar && pBar->IsKindOf(RUNTIME_CLASS(CBCGMenuBar)))
            static_cast<CBCGMenuBar*>(pBar)->RestoreOriginalstate();
    }
    return TRUE;
}

// Any bar that cannot be created returns -1, which makes Windows abandon the window and LoadFrame
// fail.
int CQVMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBCGMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CBCGToolBar::EnableQuickCustomization();

    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM |
                                       CBRS_HIDE_INPLACE,
                             kMenuBarID))
        return -1;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    FwSetMenuBar(&m_wndMenuBar);

    // The chain stops at the first toolbar that fails, so later ones are not attempted.
    if (!CreateToolBar(m_wndToolBar, this, kStandardBarID, kStandardToolbar) ||
        !CreateToolBar(m_wndDrawBar, this, kDrawBarID, kDrawToolbar) ||
        !CreateToolBar(m_wndModifyBar, this, kModifyBarID, kModifyToolbar))
        return -1;

    // Loading toolbar 236 puts the bar's controls in (its OnReset).
    if (!m_wndPropertyBar.CreateEx(this, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM |
                                       CBRS_BORDER_3D | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_HIDE_INPLACE |
                                       CBRS_SIZE_DYNAMIC,
                                   CRect(1, 1, 1, 1), kPropertyBarID) ||
        !m_wndPropertyBar.LoadToolBar(kPropertyToolbar))
        return -1;

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarID) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(sizeof kIndicators / sizeof kIndicators[0])))
        return -1;

    CString caption;
    caption.LoadString(41502);
    if (!m_wndWorkspace.Create(caption, this, CSize(200, 200), TRUE, kWorkspaceBarID,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return -1;
    caption.LoadString(41505);
    if (!m_wndCmdPane.Create(caption, this, CSize(150, 150), TRUE, kCmdPaneID,
                             WS_CHILD | WS_VISIBLE | CBRS_BOTTOM))
        return -1;

    const struct
    {
        CWnd* pBar;
        UINT nText;
    } texts[] = {{&m_wndToolBar, 41513}, {&m_wndDrawBar, 41521}, {&m_wndModifyBar, 41522}, {&m_wndPropertyBar, 41514}};
    // The window text is the title a toolbar shows while it floats.
    for (const auto& t : texts)
    {
        CString text;
        text.LoadString(t.nText);
        t.pBar->SetWindowText(text);
    }

    // Docking has to be enabled on each bar and on the frame before DockControlBar is called. The
    // property bar accepts only the top and bottom edges; the others accept any side.
    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndDrawBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndModifyBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndPropertyBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_wndWorkspace.EnableDocking(CBRS_ALIGN_ANY);
    m_wndCmdPane.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);

    // The calls fix the initial arrangement. Bars without a named dock bar go to the default place
    // in this order, while the workspace goes left and the command pane to the bottom.
    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndDrawBar);
    DockControlBar(&m_wndModifyBar);
    DockControlBar(&m_wndPropertyBar);
    DockControlBar(&m_wndWorkspace, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wndCmdPane, AFX_IDW_DOCKBAR_BOTTOM);

    // Beside the bar layout the documents save, so the layout finds them.
    InitUserToolbars(kUserToolbarsEntry, kUserToolbarFirstID, kUserToolbarLastID);
    return 0;
}

void CQVMainFrame::OnClose()
{
    // Done before the base class handles the close, since that can close the document and destroy
    // the frame.
    if (CQVDoc* pDoc = PlatformDocument(GetActiveDocument()))
        pDoc->RemoveUserToolbars();
    CBCGMDIFrameWnd::OnClose();
}

// Gives null when no child window is active, when the child has no active view, or when the view
// is of another class, so callers have to check the result.
CQVView* CQVMainFrame::GetActiveQVView()
{
    CMDIChildWnd* pChild = MDIGetActive();
    if (!pChild)
        return nullptr;
    CView* pView = pChild->GetActiveView();
    return pView && pView->IsKindOf(RUNTIME_CLASS(CQVView)) ? static_cast<CQVView*>(pView) : nullptr;
}

// ---------------------------------------------------------------- bars shown and hidden

void CQVMainFrame::ToggleBar(CControlBar* pBar)
{
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    RecalcLayout();
}

void CQVMainFrame::OnViewPropertyBar() { ToggleBar(&m_wndPropertyBar); }
void CQVMainFrame::OnViewDrawbar() { ToggleBar(&m_wndDrawBar); }
void CQVMainFrame::OnViewModifybar() { ToggleBar(&m_wndModifyBar); }
void CQVMainFrame::OnViewWorkspace() { ToggleBar(&m_wndWorkspace); }
void CQVMainFrame::OnViewCommandView() { ToggleBar(&m_wndCmdPane); }

void CQVMainFrame::OnUpdateViewPropertyBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndPropertyBar.IsVisible()); }
void CQVMainFrame::OnUpdateViewDrawbar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndDrawBar.IsVisible()); }
void CQVMainFrame::OnUpdateViewModifybar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndModifyBar.IsVisible()); }
void CQVMainFrame::OnUpdateViewWorkspace(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndWorkspace.IsVisible()); }
void CQVMainFrame::OnUpdateViewCommandView(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndCmdPane.IsVisible()); }

BOOL CQVMainFrame::OnToolsViewUserToolbar(UINT nID)
{
    CBCGToolBar* pBar = GetUserBarByIndex(static_cast<int>(nID - kUserToolbarCmdFirst));
    // FALSE tells command routing that the command was not handled here, so it can go on to other
    // targets.
    if (!pBar)
        return FALSE;
    ToggleBar(pBar);
    FwSaveUserToolbars(); // shown or hidden as at the next start
    return TRUE;
}

void CQVMainFrame::OnUpdateToolsViewUserToolbar(CCmdUI* pCmdUI)
{
    CBCGToolBar* pBar = GetUserBarByIndex(static_cast<int>(pCmdUI->m_nID - kUserToolbarCmdFirst));
    // A command whose index has no user toolbar is greyed out.
    if (!pBar)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pBar->IsVisible());
}

void CQVMainFrame::OnViewCustomize()
{
    // Modeless: the dialog deletes itself when it is closed.
    auto* pDlg = new CBCGToolbarCustomize(this, TRUE, 15);
    pDlg->EnableUserDefinedToolbars();
    // If creation fails there is no window whose closing would delete the dialog, so it is deleted
    // here.
    if (!pDlg->Create())
        delete pDlg;
}

// ---------------------------------------------------------------- kit messages

LRESULT CQVMainFrame::OnToolbarReset(WPARAM wParam, LPARAM)
{
    // Only the standard toolbar carries the document's customisation at this point. A reset puts
    // back the resource's buttons, so the active platform document is asked to customise the frame
    // and then the menu bar again; without such a document the plain bars remain.
    if (static_cast<UINT>(wParam) != kStandardToolbar)
        return 0;
    if (CQVDoc* pDoc = PlatformDocument(GetActiveDocument()))
    {
        pDoc->CustomizeMainFrame(TRUE, this);
        pDoc->CustomizeMenuBar(TRUE, &m_wndMenuBar);
    }
    return 0;
}

HMENU CQVMainFrame::BuildToolbarMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(kBarsMenu))
        return nullptr;
    // The popup is copied because destroying the loaded menu destroys its submenus as well.
    HMENU hPopup = AfxCopyMenu(::GetSubMenu(menu.GetSafeHmenu(), 0));
    menu.DestroyMenu();
    if (!hPopup)
        return nullptr;
    CMenu popup;
    popup.Attach(hPopup);
    SetupToolbarMenu(popup, kUserToolbarCmdFirst, kUserToolbarCmdLast);
    // Detach keeps the CMenu destructor from destroying the handle, which now belongs to the
    // caller. Null is returned when the menu cannot be loaded or copied.
    return popup.Detach();
}

LRESULT CQVMainFrame::OnToolbarContextMenu(WPARAM wParam, LPARAM lParam)
{
    // The kit passes the screen point itself in wParam; lParam's packing
    // would lose negative coordinates on a second screen.
    CPoint pt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    // Without a point in wParam the unpacked position stays in use. Its casts to short keep the
    // sign, so a word of 0xFFF6 becomes -10 rather than 65526.
    if (wParam)
        pt = *reinterpret_cast<const POINT*>(wParam);
    // If the menu cannot be built, no popup is created and the message still returns 0.
    HMENU hMenu = BuildToolbarMenu();
    if (!hMenu)
        return 0;
    auto* pPopup = new CBCGPopupMenu; // deletes itself
    pPopup->Create(this, pt.x, pt.y, hMenu);
    ::DestroyMenu(hMenu);
    return 0;
}

BOOL CQVMainFrame::OnShowPopupMenu(CBCGPopupMenu* pMenuPopup)
{
    if (!pMenuPopup)
        return TRUE;
    CBCGPopupMenuBar* pBar = pMenuPopup->GetMenuBar();
    // Popups without the placeholder command are shown unchanged.
    if (!pBar || pBar->CommandToIndex(kToolbarListPlaceholder) < 0)
        return TRUE;
    // In customise mode FALSE keeps this popup from opening, so the generated list is not built
    // into it then.
    if (CBCGToolBar::IsCustomizeMode())
        return FALSE;
    // When the list cannot be built, the popup keeps its own items and is still shown.
    if (HMENU hMenu = BuildToolbarMenu())
    {
        pBar->ImportFromMenu(hMenu);
        ::DestroyMenu(hMenu);
    }
    return TRUE;
}

// Checks the window's class before casting, so callers get null early in startup, before a main
// window is set, instead of a wrong pointer.
CQVMainFrame* g_GetMainFrame()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pWnd = pApp ? pApp->m_pMainWnd : nullptr;
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CQVMainFrame)) ? static_cast<CQVMainFrame*>(pWnd) : nullptr;
}
