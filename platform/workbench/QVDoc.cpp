// CQVDoc core: construction, the framework steps, settings accessors, object
// list, ids, creation, clean-up, lookups, boundary housekeeping, layer
// callbacks, drawing bounds, prompts and the command keywords.
#include "QVDoc.h"
#include "QVDrawingTree.h"

#include <sys/stat.h>

#include "fw_resource.h"
#include "QVCmdView.h"
#include "QVDocStrings.h"
#include "QVDrwGeneral.h"
#include "QVLayer.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "QVLine.h"
#include "QVSimpleText.h"
#include "QVBnd.h"
#include "QVElement.h"
#include "QVNode.h"
#include "QVCmdView.h"
#include "QVLocalResource.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVView.h"
#include "QVPropertyBar.h"
#include "QVWorkspaceBar.h"

// Keeps a drawing as one owned list of objects plus a settings record, and connects both to the
// main frame's bars, menu and views. Objects enter through the Add functions, which number them
// from one counter; housekeeping passes mark objects deleted, and CleanDeletedObjects later takes
// marked ones out and frees them, so a list walk has to expect marked objects. The command window,
// the drawing tree and the menu are made on first use, shown and hidden as views are activated,
// and destroyed with the document. Layers are tied to objects by name, so layer changes arrive as
// callbacks that walk the list.
IMPLEMENT_DYNCREATE(CQVDoc, CDocument)

BEGIN_MESSAGE_MAP(CQVDoc, CDocument)
    ON_COMMAND(42701, &CQVDoc::OnFileDxfIn)
    ON_COMMAND(42702, &CQVDoc::OnFileDxfOut)
    ON_COMMAND(42703, &CQVDoc::OnFilePreIn)
    ON_COMMAND(42704, &CQVDoc::OnFilePreOut)
    ON_COMMAND(42952, &CQVDoc::OnStageFirst)
    ON_COMMAND(42950, &CQVDoc::OnStageLast)
    ON_COMMAND(42953, &CQVDoc::OnStageNext)
    ON_COMMAND(42951, &CQVDoc::OnStagePrevious)
    ON_COMMAND(42954, &CQVDoc::OnStagePlay)
    ON_COMMAND(43020, &CQVDoc::OnSwitchGrid)
    ON_COMMAND(43021, &CQVDoc::OnSwitchGridSnap)
    ON_COMMAND(43022, &CQVDoc::OnSwitchAngleSnap)
    ON_COMMAND(43023, &CQVDoc::OnSwitchOrtho)
    ON_COMMAND(43024, &CQVDoc::OnSwitchOsnap)
    ON_UPDATE_COMMAND_UI(43020, &CQVDoc::OnUpdateSwitchGrid)
    ON_UPDATE_COMMAND_UI(43021, &CQVDoc::OnUpdateSwitchGridSnap)
    ON_UPDATE_COMMAND_UI(43022, &CQVDoc::OnUpdateSwitchAngleSnap)
    ON_UPDATE_COMMAND_UI(43023, &CQVDoc::OnUpdateSwitchOrtho)
    ON_UPDATE_COMMAND_UI(43024, &CQVDoc::OnUpdateSwitchOsnap)
    ON_COMMAND(42755, &CQVDoc::OnOptionLimits)
    ON_COMMAND(42861, &CQVDoc::OnToolsGridAndSnap)
    ON_COMMAND(42862, &CQVDoc::OnToolsOSnap)
    ON_COMMAND(42751, &CQVDoc::OnOptionSetting)
    ON_COMMAND(42756, &CQVDoc::OnOptionBoundary)
    ON_COMMAND(32832, &CQVDoc::OnOptionPoint)
    ON_COMMAND(42758, &CQVDoc::OnOptionElementAndNode)
    ON_COMMAND(42910, &CQVDoc::OnToolsSwitchDrwFem)
    ON_COMMAND(42753, &CQVDoc::OnOptionStage)
    ON_COMMAND(42863, &CQVDoc::OnToolsQuickSelect)
END_MESSAGE_MAP()

namespace
{
// The platform's command keywords, in the order the command window gets them.
const tagQV_CMD_ITEM kCommandItems[] = {
    {41228, 57643, FALSE}, // "undo,u"
    {41229, 57644, FALSE}, // "redo,re"
    {41220, 42566, FALSE}, // "point,po"
    {41200, 42550, FALSE}, // "line,l"
    {41203, 42551, FALSE}, // "rectangle,rec"
    {41204, 42562, FALSE}, // "circle,c"
    {41205, 42557, FALSE}, // "arc,a"
    {41206, 42561, FALSE}, // "text,t"
    {41207, 42564, FALSE}, // "plane,pl"
    {41208, 42565, FALSE}, // "linepair,lp"
    {41221, 42567, FALSE}, // "constraint,con"
    {41222, 42568, FALSE}, // "force,f"
    {41223, 42569, FALSE}, // "traction,tra"
    {41224, 42570, FALSE}, // "spring1,s1"
    {41225, 42571, FALSE}, // "spring2,s2"
    {41226, 42572, FALSE}, // "porepressure,prp"
    {41230, 42573, FALSE}, // "node,n"
    {41231, 42574, FALSE}, // "element,e"
    {41209, 42515, FALSE}, // "redraw,r"
    {41210, 42800, FALSE}, // "properties,props"
    {41211, 42801, FALSE}, // "erase,er"
    {41212, 42810, FALSE}, // "hide,h"
    {41213, 42811, FALSE}, // "unhide,uh"
    {41214, 42806, FALSE}, // "move,m"
    {41215, 42803, FALSE}, // "copy,co"
    {41216, 42804, FALSE}, // "mirror,mi"
    {41217, 42805, FALSE}, // "offset,o"
    {41218, 42807, FALSE}, // "trim,tr"
    {41219, 42808, FALSE}, // "extend,ex"
    {41227, 42812, FALSE}, // "excavate,exc"
    {41201, 42507, TRUE},  // "pan,p"
    {41202, 42528, TRUE},  // "zoom,z"
};
// Adding or dropping a table row stops the build until this count is changed along with it.
static_assert(sizeof kCommandItems / sizeof kCommandItems[0] == 32);

// Last-write time of a file opened through the document, or FALSE.
BOOL LastWriteTime(CFile* file, struct timespec* out)
{
    // The descriptor already open is asked, not the path, so the time belongs to the very file
    // that was opened even if the name is reused meanwhile. On failure *out is left as it was, so
    // the caller sets it beforehand.
    struct stat st;
    if (!file || fstat(file->m_hFile, &st) != 0)
        return FALSE;
    *out = st.st_mtim;
    return TRUE;
}
} // namespace

// ---------------------------------------------------------------- strings

CString QVDocString(UINT nID, const char* pszText)
{
    // The fallback text is used both when the id is missing and when its entry is empty, so an
    // empty table entry cannot blank a caption or a font name.
    CString text;
    if (AfxLoadString(nID, text) && !text.IsEmpty())
        return text;
    return pszText;
}

// ---------------------------------------------------------------- construction

CQVDoc::CQVDoc()
    : CUndo(0x8000, 10),
      m_DrawList(10),
      m_pLayerManager(new CQVLayerManager),
      m_iCurLayer(0),
      m_iCurType(0),
      m_iCurStage(0),
      m_wCurStage(0),
      m_wCurIncrement(1),
      m_crCurColor(0),
      m_iNextID(1),
      m_pDrawingTree(nullptr),
      m_pCommandView(nullptr),
      m_pMenu(nullptr)
{
    m_StepNumberArray.Add(1);
    // The record's own initialisers are the defaults; the face comes from the
    // string table when it holds one.
    QVSetFontFaceName(m_DrawSetting.FontInfo, QVDocString(41101, "黑体"));
    // This is set on the class, not on the document, so every document constructed sets the one
    // default that all simple texts share.
    CQVSimpleText::SetDefaultTextFontName(QVDocString(41101, "黑体"));
    // The settings record is handed to objects when their boxes are computed, and this pointer
    // goes along with it.
    m_DrawSetting.pDocument = this;
}

// The order matters: outside references are cut first, then the windows go, then the layer
// manager, and the objects last.
CQVDoc::~CQVDoc()
{
    // Outside modules must not reach a document that is gone.
    if (g_doc == this)
        g_doc = nullptr;
    // At shutdown the main frame can be gone before the document; then there are no bars left to
    // tell.
    if (CQVMainFrame* pFrame = g_GetMainFrame())
    {
        // The bars belong to the frame and live on after this document, so they drop their
        // pointers to it while its windows still exist.
        pFrame->GetCmdPane()->ForgetDocument(this);
        pFrame->GetWorkspaceBar()->ForgetDocument(this);
        pFrame->GetPropertyBar()->ForgetDocument(this);
    }
    // The document owns its command window and menu (the pane only shows the
    // window); the window's widget is gone already when the pane went first.
    if (m_pCommandView)
    {
        // The window is destroyed before the C++ object that wraps it, and the pointer is cleared
        // so that a late GetCommandView gets null instead of a freed view.
        m_pCommandView->DestroyWindow();
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
    if (m_pDrawingTree)
    {
        if (m_pDrawingTree->GetSafeHwnd() != NULL)
            m_pDrawingTree->DestroyWindow();
        delete m_pDrawingTree;
        m_pDrawingTree = nullptr;
    }
    if (m_pMenu)
    {
        m_pMenu->DestroyMenu();
        delete m_pMenu;
        m_pMenu = nullptr;
    }
    // The manager goes before the drawing objects. While those are destroyed GetLayerManager
    // returns null, so an object's destructor must not count on finding its layer through the
    // document.
    delete m_pLayerManager;
    m_pLayerManager = nullptr;
    // A document destroyed without DeleteContents still frees its objects.
    while (!m_DrawList.IsEmpty())
        delete m_DrawList.RemoveHead();
}

// ---------------------------------------------------------------- framework steps

BOOL CQVDoc::OnNewDocument()
{
    // In MFC the base step calls DeleteContents, so old objects and layers are already gone when
    // layer "0" is added below.
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_pLayerManager) // taken away with SetLayerManager(NULL)
        m_pLayerManager = new CQVLayerManager;
    // AddLine, AddCircle, AddArc and AddSimpleText put their objects on a layer named "0", so that
    // layer has to exist in each new document.
    m_pLayerManager->AddLayer("0", TRUE, 0xFFFFFF);
    // The current values return to what the constructor gave them. The id counter is not among
    // them: if the last object had id 41, the next one after this step gets 42.
    m_iCurLayer = 0;
    m_iCurType = 0;
    m_iCurStage = 0;
    m_wCurStage = 0;
    m_wCurIncrement = 1;
    m_crCurColor = 0;
    // Taken last, so the snapshot cannot catch the document before its layer and current values
    // are in place.
    TakeUndoSnapshot();
    return TRUE;
}

// Empties the document but keeps it usable: the list, the tree and the layer manager remain as
// empty containers. The work runs in two passes, first cutting the links to tree items and then
// freeing the objects.
void CQVDoc::DeleteContents()
{
    // No tree item may point at an object about to be freed: a selection
    // event between here and the next UpdateAll would read it.
    if (m_pDrawingTree != nullptr)
        m_pDrawingTree->RemoveAll();
    // Links are cut while all objects still exist. Freeing in the same pass would let a tree event
    // triggered by one removal reach an object that is already destroyed.
    for (POSITION pos = m_DrawList.GetHeadPosition(); pos != nullptr;)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        // Whatever tree lists the object loses its item.
        if (CQVWorkspaceTree* pTree = pObj->GetWorkspaceTree())
            pTree->Delete(pObj);
        pObj->SetTreeItem(NULL);
        pObj->SetWorkspaceTree(NULL);
    }
    // RemoveHead takes the pointer out before delete runs, so a destructor that walks the list
    // does not meet its own object there.
    while (!m_DrawList.IsEmpty())
        delete m_DrawList.RemoveHead();
    // The manager can be null after SetLayerManager(NULL); OnNewDocument makes a new one in that
    // case.
    if (m_pLayerManager)
        m_pLayerManager->DeleteContents();
    CDocument::DeleteContents();
}

BOOL CQVDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return CDocument::OnSaveDocument(lpszPathName);
}

void CQVDoc::OnCloseDocument()
{
    CDocument::OnCloseDocument();
}

void CQVDoc::PreCloseFrame(CFrameWnd* pFrame)
{
    CDocument::PreCloseFrame(pFrame);
}

void CQVDoc::OnIdle()
{
    CDocument::OnIdle();
    // The first view builds the tooltip of the object under the cursor.
    POSITION pos = GetFirstViewPosition();
    // A document without views gives a null position, and GetNextView must not be called with
    // that.
    CView* pView = pos ? GetNextView(pos) : nullptr;
    // The first view may be of another class, so the run-time class test has to come before the
    // unchecked static_cast.
    if (pView && pView->IsKindOf(RUNTIME_CLASS(CQVView)))
        static_cast<CQVView*>(pView)->BuildToolTipOnIdle();
}

BOOL CQVDoc::IsModified()
{
    return CDocument::IsModified();
}

void CQVDoc::SetModifiedFlag(BOOL bModified)
{
    CDocument::SetModifiedFlag(bModified);
}

// ---------------------------------------------------------------- bars and windows

CWorkspaceBar* CQVDoc::GetWorkspaceBar()
{
    // The bars are the frame's, so this getter and the two after it look the frame up on each call
    // and give null when there is none. Callers test the result.
    CQVMainFrame* pFrame = g_GetMainFrame();
    return pFrame ? pFrame->GetWorkspaceBar() : nullptr;
}

CQVCmdPane* CQVDoc::GetCommandPane()
{
    CQVMainFrame* pFrame = g_GetMainFrame();
    return pFrame ? pFrame->GetCmdPane() : nullptr;
}

CQVPropertyBar* CQVDoc::GetPropertyBar()
{
    CQVMainFrame* pFrame = g_GetMainFrame();
    return pFrame ? pFrame->GetPropertyBar() : nullptr;
}

// Null until the workspace bar has been activated once with a live tab window, because that
// OnActivate builds the tree.
CQVWorkspaceTree* CQVDoc::GetDrawingTree()
{
    return m_pDrawingTree;
}

// One tree serves both the drawing and the finite-element side, so a caller that updates both
// trees touches the same window twice.
CQVWorkspaceTree* CQVDoc::GetFEMTree()
{
    return GetDrawingTree();
}

CQVCmdView* CQVDoc::GetCommandView()
{
    return m_pCommandView;
}

CQVDrwList* CQVDoc::GetDrawList()
{
    return &m_DrawList;
}

const CQVDrwList& CQVDoc::GetDrawList() const
{
    return m_DrawList;
}

// ---------------------------------------------------------------- settings

const tagQVDRAWSETTING& CQVDoc::GetDrawSetting() const { return m_DrawSetting; }
// These getters return references into the document's own record: a later setter changes what the
// caller sees, and the reference ends with the document. Copy the value to keep an earlier state.
const tagQVWINDOWRECT& CQVDoc::GetUserDefinedWindowRect() const { return m_DrawSetting.UserWindow; }
const tagQVWINDOWRECT& CQVDoc::GetCurrentWindowRect() const { return m_DrawSetting.CurrentWindow; }
const tagQVGRIDINFO& CQVDoc::GetGridInfo() const { return m_DrawSetting.GridInfo; }
const tagQVSNAPINFO& CQVDoc::GetSnapInfo() const { return m_DrawSetting.SnapInfo; }
const tagQVSIZEINFO& CQVDoc::GetSizeInfo() const { return m_DrawSetting.SizeInfo; }
const tagQVUNITINFO& CQVDoc::GetUnitInfo() const { return m_DrawSetting.UnitInfo; }
const tagQVCOLORINFO& CQVDoc::GetColorInfo() const { return m_DrawSetting.ColorInfo; }
const tagQVSTAGEINFO& CQVDoc::GetStageInfo() const { return m_DrawSetting.StageInfo; }
const tagQVFONTINFO& CQVDoc::GetFontInfo() const { return m_DrawSetting.FontInfo; }
const tagQVRBUTTONINFO& CQVDoc::GetRButtonInfo() const { return m_DrawSetting.RButtonInfo; }
BOOL CQVDoc::IsOrthoMode() const { return m_DrawSetting.bOrthoMode; }
BOOL CQVDoc::IsTipOn() const { return m_DrawSetting.bShowTip; }

const CWordArray& CQVDoc::GetStepNumberArray() const { return m_StepNumberArray; }
CQVLayerManager* CQVDoc::GetLayerManager() { return m_pLayerManager; }
int CQVDoc::GetCurLayer() const { return m_iCurLayer; }

// Either pointer may be null when only the other value is wanted.
void CQVDoc::GetCurStage(WORD* pStage, WORD* pIncrement) const
{
    if (pStage)
        *pStage = m_wCurStage;
    if (pIncrement)
        *pIncrement = m_wCurIncrement;
}

// Reads m_iCurStage, a separate field from the m_wCurStage that the overload above hands out.
// OnNewDocument sets both to 0, but a change to one does not carry over to the other.
int CQVDoc::GetCurStage() const { return m_iCurStage; }
int CQVDoc::GetCurType() const { return m_iCurType; }
COLORREF CQVDoc::GetCurColor() const { return m_crCurColor; }

// Replaces the whole record, including the pDocument pointer set in the constructor, so a caller
// best starts from a copy of GetDrawSetting and changes only what it needs.
void CQVDoc::SetDrawSetting(const tagQVDRAWSETTING& setting) { m_DrawSetting = setting; }

void CQVDoc::SetUserDefinedWindowRect(const tagQVWINDOWRECT& rect)
{
    m_DrawSetting.UserWindow = rect;
    // The size is stamped here, so a caller need not fill dwSize. SetCurrentWindowRect stores its
    // record just as it comes.
    m_DrawSetting.UserWindow.dwSize = sizeof(tagQVWINDOWRECT);
}

void CQVDoc::SetCurrentWindowRect(const tagQVWINDOWRECT& rect) { m_DrawSetting.CurrentWindow = rect; }
void CQVDoc::SetGridInfo(const tagQVGRIDINFO& info) { m_DrawSetting.GridInfo = info; }
void CQVDoc::SetSnapInfo(const tagQVSNAPINFO& info) { m_DrawSetting.SnapInfo = info; }
void CQVDoc::SetSizeInfo(const tagQVSIZEINFO& info) { m_DrawSetting.SizeInfo = info; }
void CQVDoc::SetUnitInfo(const tagQVUNITINFO& info) { m_DrawSetting.UnitInfo = info; }
void CQVDoc::SetColorInfo(const tagQVCOLORINFO& info) { m_DrawSetting.ColorInfo = info; }
void CQVDoc::SetStageInfo(const tagQVSTAGEINFO& info) { m_DrawSetting.StageInfo = info; }
void CQVDoc::SetFontInfo(const tagQVFONTINFO& info) { m_DrawSetting.FontInfo = info; }
void CQVDoc::SetRButtonInfo(const tagQVRBUTTONINFO& info) { m_DrawSetting.RButtonInfo = info; }
void CQVDoc::SetOrthoMode(int bOrtho) { m_DrawSetting.bOrthoMode = bOrtho; }
void CQVDoc::ShowTip(int bShow) { m_DrawSetting.bShowTip = bShow; }

void CQVDoc::SetStepNumberArray(const CWordArray& steps)
{
    m_StepNumberArray.RemoveAll();
    m_StepNumberArray.Append(steps);
}

void CQVDoc::SetLayerManager(CQVLayerManager* pManager)
{
    // The document takes ownership of the new manager and deletes the old one, so the argument
    // must come from new and not be freed by the caller. Without the equality test, setting the
    // current manager again would delete it and keep the dead pointer.
    if (pManager == m_pLayerManager)
        return;
    delete m_pLayerManager;
    m_pLayerManager = pManager;
}

void CQVDoc::SetCurLayer(int iLayer) { m_iCurLayer = iLayer; }
void CQVDoc::SetCurType(int iType) { m_iCurType = iType; }
void CQVDoc::SetCurColor(COLORREF color) { m_crCurColor = color; }

// ---------------------------------------------------------------- frame customisation

UINT CQVDoc::GetDocIconID()
{
    return 0;
}

BOOL CQVDoc::CustomizeMainFrame(int bActivate, CQVMainFrame* pFrame)
{
    // Saving and loading share this key, spelling included; with a changed string, layouts stored
    // earlier would no longer be found.
    static const char kBarState[] = "KWPlatfrom\\ControlBar";
    if (!pFrame)
        return TRUE;
    // Deactivation only stores the layout; the bars stay as they are for whoever takes over the
    // frame.
    if (!bActivate)
    {
        pFrame->SaveBarState(kBarState);
        return TRUE;
    }
    // The stored layout first, then the bars shown: a bar hidden before the
    // last save comes back on every activation.
    pFrame->LoadBarState(kBarState);
    // The third argument delays the frame's layout. The first four calls pass TRUE and the last
    // passes FALSE, so the frame is laid out once for all five bars; a bar added here goes before
    // that last call.
    pFrame->ShowControlBar(pFrame->GetWorkspaceBar(), TRUE, TRUE);
    pFrame->ShowControlBar(pFrame->GetCmdPane(), TRUE, TRUE);
    pFrame->ShowControlBar(pFrame->GetDrawBar(), TRUE, TRUE);
    pFrame->ShowControlBar(pFrame->GetModifyBar(), TRUE, TRUE);
    pFrame->ShowControlBar(pFrame->GetPropertyBar(), TRUE, FALSE);
    return TRUE;
}

// On activation merges the document's top-level menus into the frame's bar, and on deactivation
// takes out those recorded in m_MenuButtons. Buttons are matched by their text, so text is what
// ties the two halves together. Without a menu or a bar the result is FALSE.
BOOL CQVDoc::CustomizeMenuBar(int bActivate, CBCGMenuBar* pMenuBar)
{
    CMenu* pMenu = GetMenu();
    if (!pMenu || !pMenuBar)
        return FALSE;
    const int nItems = static_cast<int>(pMenu->GetMenuItemCount());
    if (bActivate)
    {
        // Before the frame's last two menus (窗口, 帮助); a maximised child's
        // buttons live in corner widgets, never among the bar's buttons.
        int nPos = pMenuBar->GetCount() - 2;
        if (nPos < 0)
            nPos = 0;
        // The position is worked out once and moves on with each insertion, which keeps the menus
        // in order. With 6 buttons on the bar the first goes in at 4 and the next at 5, and the
        // frame's last two stay at the end.
        for (int i = 0; i < nItems; ++i)
        {
            CString text;
            pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            // A menu already on the bar is skipped and does not move nPos, so a second activation
            // adds nothing. It is not recorded either, which leaves a frame menu of the same text
            // alone on deactivation.
            if (pMenuBar->FwFindButtonByText(text) >= 0)
                continue;
            CMenu* pSub = pMenu->GetSubMenu(i);
            CBCGToolbarMenuButton button(0, pSub ? pSub->GetSafeHmenu() : nullptr, -1, text);
            // Giving up here leaves the menus inserted so far on the bar. They are already
            // recorded, so the next deactivation still removes them.
            if (pMenuBar->InsertButton(button, nPos) < 0)
                return FALSE;
            // The text may already be recorded from an earlier activation. Recording it twice
            // would make deactivation look for a second button and report failure.
            BOOL bRecorded = FALSE;
            for (int k = 0; k < m_MenuButtons.GetSize() && !bRecorded; ++k)
                bRecorded = m_MenuButtons[k] == text;
            if (!bRecorded) // a button someone else removed comes back once
                m_MenuButtons.Add(text);
            ++nPos;
            pMenuBar->AdjustLayout();
        }
        return TRUE;
    }
    // Only what this document put there goes: a frame menu of the same text stays.
    BOOL bOk = TRUE;
    // A button that is missing does not stop the loop: the others still go, and only the result
    // turns FALSE.
    for (int i = 0; i < m_MenuButtons.GetSize(); ++i)
    {
        const int nButton = pMenuBar->FwFindButtonByText(m_MenuButtons[i]);
        if (nButton < 0 || !pMenuBar->RemoveButton(nButton))
            bOk = FALSE;
    }
    // The record is cleared even after a failed removal, so the next activation starts its own
    // list.
    m_MenuButtons.RemoveAll();
    pMenuBar->AdjustLayout();
    return bOk;
}

// Loads the menu on the first call and returns the same one afterwards. The document owns it, so
// callers must not destroy it.
CMenu* CQVDoc::GetMenu()
{
    if (m_pMenu)
        return m_pMenu;
    const UINT nID = GetMenuID();
    if (nID == 0)
        return nullptr;
    CQVLocalResource guard;
    // m_pMenu is set only after a successful load, so a failure leaves it null and the next call
    // tries again.
    CMenu* pMenu = new CMenu;
    if (!pMenu->LoadMenu(nID))
    {
        delete pMenu;
        return nullptr;
    }
    m_pMenu = pMenu;
    return m_pMenu;
}

// GetMenu takes 0 to mean that there is no menu, and CustomizeMenuBar then leaves the bar alone
// and returns FALSE.
UINT CQVDoc::GetMenuID()
{
    return 0;
}

void CQVDoc::RemoveUserToolbars()
{
}

void CQVDoc::OnActivate(CQVCmdPane* pPane, CQVView* pView)
{
    if (!pPane)
        return;
    // The window is built on the first activation only. Later ones just hand it the active view
    // and show it, so its text survives switching between documents.
    if (!m_pCommandView)
    {
        CRect rect;
        pPane->GetClientRect(&rect);
        CQVCmdView* pCmdView = new CQVCmdView;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
        if (!pCmdView->Create(style, rect, pPane, 220))
        {
            // m_pCommandView is still null here, so the next activation starts over with a new
            // window.
            pCmdView->DestroyWindow();
            delete pCmdView;
            return;
        }
        m_pCommandView = pCmdView;
        // The document and the keywords are in place before the view is asked to parse again.
        pCmdView->SetDocument(this);
        RegisterCommands(pCmdView);
        pCmdView->ReparseCommand();
        CHARFORMAT cf{};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_COLOR;
        // With CFE_AUTOCOLOR set the control uses the system's text colour and ignores
        // crTextColor, which is why that member is left at zero.
        cf.dwEffects = CFE_AUTOCOLOR;
        // The height is in twips, twentieths of a point: 180 / 20 gives 9 points.
        cf.yHeight = 180;
        cf.bCharSet = 1;
        const CString face = QVDocString(41100, "宋体");
        // At most one byte less than the array is copied. The structure was zeroed above, so the
        // last byte stays the terminator even when a longer face name is cut off.
        strncpy(cf.szFaceName, face.GetString(), sizeof cf.szFaceName - 1);
        pCmdView->SetDefaultCharFormat(cf);
        pCmdView->LimitText(CQVCmdView::kTextLimit);
    }
    m_pCommandView->SetActiveView(pView);
    m_pCommandView->ShowWindow(SW_SHOW);
}

void CQVDoc::OnActivate(CWorkspaceBar* pBar, CQVView* pView)
{
    // Without a bar, or before its tab window exists, nothing is built; a later activation can
    // still create the tree.
    CQVTabWnd* pTabs = pBar ? pBar->GetTabWnd() : nullptr;
    if (!pTabs || pTabs->GetSafeHwnd() == NULL)
        return;
    if (!m_pDrawingTree)
    {
        CDrawingTree* pTree = new CDrawingTree(0);
        const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
        // The tree is created with an empty rectangle as a child of the tab window; its size comes
        // later, as a tab page.
        if (!pTree->Create(style, CRect(0, 0, 0, 0), pTabs, 2))
        {
            pTree->DestroyWindow();
            delete pTree;
            return;
        }
        m_pDrawingTree = pTree;
        m_pDrawingTree->SetDocument(this);
    }
    m_pDrawingTree->SetActiveView(pView);
    // The tab is added on each activation and taken off again by OnDeactivate, so the two calls
    // must alternate or the tree would be listed twice.
    pTabs->AddTab(m_pDrawingTree, QVDocString(41520, "绘图设计树"), 0);
    m_pDrawingTree->ShowWindow(SW_SHOW);
    m_pDrawingTree->UpdateWindow();
    // The index counts from 0, so the last tab is the count minus one: with 3 tabs, index 2.
    pTabs->SetActiveTab(pTabs->GetTabsNum() - 1);
}

// Only hides the window. It stays the document's and is shown again by the next activation.
void CQVDoc::OnDeactivate(CQVCmdPane*)
{
    if (m_pCommandView)
        m_pCommandView->ShowWindow(SW_HIDE);
}

void CQVDoc::OnDeactivate(CWorkspaceBar* pBar)
{
    CQVTabWnd* pTabs = pBar ? pBar->GetTabWnd() : nullptr;
    if (!m_pDrawingTree || !pTabs)
        return;
    for (int i = 0; i < pTabs->GetTabsNum(); ++i)
        if (pTabs->GetTabWnd(i) == m_pDrawingTree)
        {
            // The tree stays the document's: only its tab goes.
            pTabs->RemoveTab(i, 0);
            // Removing a tab shifts the ones behind it, so the loop must not go on with the old
            // index.
            break;
        }
    // The tree's window may already be gone while its object still exists, and then there is
    // nothing to hide.
    if (m_pDrawingTree->GetSafeHwnd() != NULL)
        m_pDrawingTree->ShowWindow(SW_HIDE);
}

int CQVDoc::RegisterCommands(CQVCmdView* pCmdView)
{
    if (!pCmdView)
        return -1;
    for (const tagQV_CMD_ITEM& item : kCommandItems)
    {
        // Each row is passed on as a local copy, so the constant table itself cannot be altered
        // through the call.
        tagQV_CMD_ITEM copy = item;
        pCmdView->AddCommandItem(copy);
    }
    return 28;
}

// ---------------------------------------------------------------- lookups

CQVDrwGeneral* CQVDoc::GetObjectByID(int iID)
{
    // A walk from the head, so the first match wins and the cost grows with the list. Objects
    // marked deleted can still be in the list, but count as absent.
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        if (!pObj->IsDeleted() && pObj->GetID() == iID)
            return pObj;
    }
    return nullptr;
}

CQVNode* CQVDoc::GetNode(int iNumber)
{
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        // The class id is compared before the cast, so an object that reports another id is passed
        // over even if its class derives from CQVNode. GetMaxNodeNum relies on the cast alone.
        if (!pObj->IsDeleted() && pObj->GetClassID() == CQVNode::m_iClassID)
        {
            CQVNode* pNode = DYNAMIC_DOWNCAST(CQVNode, pObj);
            if (pNode && pNode->GetNodeNum() == iNumber)
                return pNode;
        }
    }
    return nullptr;
}

CQVElement* CQVDoc::GetElement(int iNumber)
{
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        if (!pObj->IsDeleted() && pObj->GetClassID() == CQVElement::m_iClassID)
        {
            CQVElement* pElement = DYNAMIC_DOWNCAST(CQVElement, pObj);
            if (pElement && pElement->GetEleNum() == iNumber)
                return pElement;
        }
    }
    return nullptr;
}

int CQVDoc::GetElementShape(CQVElement*)
{
    return 0;
}

int CQVDoc::GetMaxNodeNum()
{
    // bAny lets the first node set the maximum whatever its sign: nodes -5 and -3 give -3, not 0.
    // With no live node the result is 0, the same as for a single node numbered 0.
    int nMax = 0;
    BOOL bAny = FALSE;
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVNode* pNode = DYNAMIC_DOWNCAST(CQVNode, m_DrawList.GetNext(pos));
        if (pNode && !pNode->IsDeleted() && (!bAny || pNode->GetNodeNum() > nMax))
        {
            nMax = pNode->GetNodeNum();
            bAny = TRUE;
        }
    }
    return nMax;
}

int CQVDoc::GetMaxElementNum()
{
    int nMax = 0;
    BOOL bAny = FALSE;
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVElement* pElement = DYNAMIC_DOWNCAST(CQVElement, m_DrawList.GetNext(pos));
        if (pElement && !pElement->IsDeleted() && (!bAny || pElement->GetEleNum() > nMax))
        {
            nMax = pElement->GetEleNum();
            bAny = TRUE;
        }
    }
    return nMax;
}

// ---------------------------------------------------------------- layer callbacks

void CQVDoc::OnLayerNameChanged(const CString& strOld, const CString& strNew)
{
    // Objects refer to their layer by name, so a rename has to reach each of them. Those marked
    // deleted are renamed too, so none in the list keeps a name whose layer is gone.
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        if (pObj->GetLayerName() == strOld)
            pObj->SetLayerName(strNew);
    }
}

void CQVDoc::OnLayerVisibilityChanged(const CString& strName, int bVisible)
{
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        // The layer's state overwrites the object's own flag: an object hidden by itself becomes
        // visible again when its layer is shown.
        if (pObj->GetLayerName() == strName)
            pObj->SetVisible(bVisible);
    }
}

void CQVDoc::OnLayerColorChanged(const CString& strName, COLORREF color)
{
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        // An object with a colour of its own keeps it; only those that take their colour from the
        // layer follow the change.
        if (pObj->GetLayerName() == strName && pObj->IsColorByLayer())
            pObj->SetColor(color, TRUE);
    }
}

int CQVDoc::GetLayerObjectsNum(const CString& strName)
{
    int n = 0;
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        // Unlike the three callbacks above, the count leaves out objects marked deleted, so a
        // layer that holds nothing else counts as empty.
        if (!pObj->IsDeleted() && pObj->GetLayerName() == strName)
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------- object creation

int CQVDoc::AddList(CQVDrwList* pList)
{
    if (!pList || pList == &m_DrawList)
        return 0; // the draw list is already in the draw list
    POSITION pos = pList->GetHeadPosition();
    // All objects get fresh ids, whatever they carried before, so they cannot clash with ids
    // already given out. With the counter at 7, a list of three gets 7, 8 and 9, and the next
    // object 10.
    while (pos)
        pList->GetNext(pos)->SetID(m_iNextID++);
    // The pointers are appended and pList keeps its own entries, so both lists now name the same
    // objects. The draw list is the one that frees them; the caller must not delete them through
    // pList.
    m_DrawList.AddTail(pList);
    SetModifiedFlag();
    return pList->GetCount();
}

// The new element has no id from this document and is in no list; until the caller adds it, for
// instance through AddList, the caller has to free it. The same goes for NewNode.
CQVElement* CQVDoc::NewElement()
{
    return new CQVElement;
}

CQVNode* CQVDoc::NewNode()
{
    return new CQVNode;
}

// Elements and boundaries are the kinds handled here, since a copy of one can refer to other
// objects; each resolves its link against this document. Anything else passes through unchanged.
void CQVDoc::AdoptCopiedLinks(CQVDrwGeneral* pObj)
{
    if (CQVElement* pElement = DYNAMIC_DOWNCAST(CQVElement, pObj))
        pElement->AdoptLink(this);
    else if (CQVBnd* pBnd = DYNAMIC_DOWNCAST(CQVBnd, pObj))
        pBnd->AdoptLink(this);
}

// Builds the line completely before it joins the list, so a walk cannot meet it half set up. The
// returned pointer is for further changes only; the document owns the line. The other Add
// functions for single shapes follow the same pattern.
CQVLine* CQVDoc::AddLine(double x1, double y1, double x2, double y2, COLORREF color, double dScale)
{
    CQVLine* pLine = new CQVLine;
    pLine->SetID(m_iNextID++);
    pLine->SetLayerName("0");
    pLine->SetColor(color, TRUE);
    // Both ends are multiplied by dScale: x1 = 2 with a scale of 1000 is stored as 2000.
    pLine->FromPoint(x1 * dScale, y1 * dScale);
    pLine->ToPoint(x2 * dScale, y2 * dScale);
    // Stage 0 and increment 1 are the values a new document starts with, so the line is tied to
    // that first step. The 0xFFFF pair below is the largest value a WORD can hold.
    pLine->SetAddStage(0, 1);
    pLine->SetExcStage(0xFFFF, 0xFFFF);
    m_DrawList.AddTail(pLine);
    return pLine;
}

// The centre is scaled; the radius and the angles are taken as they are.
CQVCircle* CQVDoc::AddCircle(double x, double y, double dRadius, COLORREF color, double dScale)
{
    CQVCircle* pCircle = new CQVCircle;
    pCircle->SetID(m_iNextID++);
    pCircle->SetLayerName("0");
    pCircle->SetColor(color, TRUE);
    pCircle->SetCenter(QVPoint2<double>(x * dScale, y * dScale));
    pCircle->SetRadius(dRadius);
    pCircle->SetAddStage(0, 1);
    pCircle->SetExcStage(0xFFFF, 0xFFFF);
    m_DrawList.AddTail(pCircle);
    return pCircle;
}

CQVArc* CQVDoc::AddArc(double x, double y, double dRadius, double dStart, double dEnd, COLORREF color,
                       double dScale)
{
    CQVArc* pArc = new CQVArc;
    pArc->SetID(m_iNextID++);
    pArc->SetLayerName("0");
    pArc->SetColor(color, TRUE);
    pArc->SetCenter(QVPoint2<double>(x * dScale, y * dScale));
    // As with the circle, dScale applies to the centre only: centre (1, 2), radius 5 and scale 10
    // give centre (10, 20) with radius 5. A caller that wants a scaled radius multiplies it first.
    pArc->SetRadius(dRadius);
    pArc->SetStartAngle(dStart);
    pArc->SetEndAngle(dEnd);
    pArc->SetAddStage(0, 1);
    pArc->SetExcStage(0xFFFF, 0xFFFF);
    m_DrawList.AddTail(pArc);
    return pArc;
}

CQVSimpleText* CQVDoc::AddSimpleText(double x, double y, const CString& strText, COLORREF color, double dScale)
{
    CQVSimpleText* pText = new CQVSimpleText;
    pText->SetID(m_iNextID++);
    pText->SetLayerName("0");
    pText->SetColor(color, TRUE);
    // Only the position is scaled; the text's size is not touched here.
    pText->SetPosition(x * dScale, y * dScale);
    pText->SetText(strText);
    pText->SetAddStage(0, 1);
    pText->SetExcStage(0xFFFF, 0xFFFF);
    m_DrawList.AddTail(pText);
    return pText;
}

// ---------------------------------------------------------------- bounds, prompts, clean-up

BOOL CQVDoc::GetDrawingBoundsRect(tagQVWINDOWRECT* pRect, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    // An all-zero rectangle stands for "nothing yet", and the return value below tests for the
    // same thing.
    QVRect2<double> bounds(0.0, 0.0, 0.0, 0.0);
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        // Hidden objects, deleted ones and those not valid in the current stage do not widen the
        // bounds, so the result can change with the stage alone.
        if (!pObj->IsVisible() || pObj->IsDeleted() || !pObj->IsStageValid())
            continue;
        UnionBlock(bounds, pObj->GetBoundingBox(m_DrawSetting));
    }
    // Only the four edges are written; other members such as dwSize stay as the caller left them.
    // For an empty drawing the edges are all zero.
    if (pRect)
    {
        pRect->xmin = bounds.xmin;
        pRect->ymin = bounds.ymin;
        pRect->xmax = bounds.xmax;
        pRect->ymax = bounds.ymax;
    }
    // FALSE means that there is no extent to work with. Bounds that shrink to the single point (0,
    // 0) count as none too.
    return !(bounds.xmin == 0.0 && bounds.ymin == 0.0 && bounds.xmax == 0.0 && bounds.ymax == 0.0);
}

void CQVDoc::Prompt(const CString& strText)
{
    // Before the first activation there is no command window, and the text is dropped instead of
    // being kept for later.
    if (!m_pCommandView)
        return;
    m_pCommandView->Prompt(strText, 10);
    m_pCommandView->Prompt(CString(), 10);
}

void CQVDoc::Prompt(UINT nStringID)
{
    if (!m_pCommandView)
        return;
    CString text;
    AfxLoadString(nStringID, text);
    Prompt(text);
}

void CQVDoc::SetPromptTextColor(COLORREF color) const
{
    if (m_pCommandView)
        m_pCommandView->SetColor(color);
}

// Takes out and frees the objects marked deleted in the given list, and returns how many.
// Afterwards pointers to them held elsewhere are dead, so anything that needs to see a marked
// object has to run before this.
int CQVDoc::CleanDeletedObjects(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        // GetNext moves pos on, so the entry's own position is kept here. RemoveAt then drops that
        // entry while pos already stands on the next one.
        POSITION at = pos;
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (pObj->IsDeleted())
        {
            list->RemoveAt(at);
            // Objects of another list belong to the draw list as well; it
            // must not keep a pointer to a destroyed object.
            if (list != &m_DrawList)
                if (POSITION inDraw = m_DrawList.Find(pObj))
                    m_DrawList.RemoveAt(inDraw);
            // Freed only after both lists have let go of it.
            delete pObj;
            ++n;
        }
    }
    // Every undo snapshot comes through here: with nothing removed the
    // views have nothing to show anew.
    if (n > 0)
        UpdateAllViews(nullptr, 1);
    // What is stored next (a snapshot, a file) includes what objects compute
    // when listed and drawn (boxes, a plane's outline): a redraw still
    // pending is made now, as the one that used to follow every purge was,
    // and the boxes its screen-list rebuild computed are brought up to date.
    BOOL listed = FALSE;
    for (POSITION at = GetFirstViewPosition(); at;)
        if (CQVView* view = dynamic_cast<CQVView*>(GetNextView(at)))
        {
            // The flush comes before the shortcut in the next statement, so every dirty CQVView is
            // drawn, even after one has already answered TRUE.
            if (view->FwIsDirty())
                view->FwFlushNow();
            listed = listed || view->CanListObjects();
        }
    // Objects drawn by GDI alone mark their box stale at every redraw: the
    // one skipped would have left it so.
    if (listed)
        for (POSITION at = m_DrawList.GetHeadPosition(); at;)
        {
            // The objects the rebuild's window test reaches (HasBounding),
            // without the window itself, which costs more than the box.
            CQVDrwGeneral* pObj = m_DrawList.GetNext(at);
            // The returned box is not used; the call is made so that the object computes its box
            // and keeps it. Objects drawn by GDI alone are left out, because their boxes are meant
            // to stay stale.
            if (pObj->IsVisible() && !pObj->IsDeleted() && pObj->IsStageValid() && !pObj->IsPureGDIObject())
                pObj->GetBoundingBox(m_DrawSetting);
        }
    return n;
}

// ---------------------------------------------------------------- boundary housekeeping

BOOL CQVDoc::IsDrawBoundary(CQVDrwGeneral* pObj)
{
    if (!pObj)
        return FALSE;
    // The range includes both ends: 9 and 12 are drawing boundaries, 8 and 13 are not. A new
    // boundary class with an id outside it would be missed by DeleteBoundaryNotConnectDraw.
    const int id = pObj->GetClassID();
    return id >= 9 && id <= 12;
}

BOOL CQVDoc::IsNodeBoundary(CQVDrwGeneral* pObj)
{
    if (!pObj)
        return FALSE;
    // Ids 102 to 105, both included, are boundaries that sit on nodes; DeleteBoundaryOnNodes picks
    // its objects by this test.
    const int id = pObj->GetClassID();
    return id >= 102 && id <= 105;
}

int CQVDoc::DeleteBoundaryOnNodes(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (IsNodeBoundary(pObj))
        {
            // Delete marks the object, and CleanDeletedObjects takes marked ones out later.
            // Objects already marked are not filtered, so the count can include them.
            pObj->Delete();
            ++n;
        }
    }
    return n;
}

int CQVDoc::DeleteBoundaryNotConnectDraw(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (!IsDrawBoundary(pObj))
            continue;
        CQVBnd* pBnd = DYNAMIC_DOWNCAST(CQVBnd, pObj);
        if (!pBnd)
            continue;
        // A boundary without a carrier, or whose carrier is marked deleted, goes as well. The mark
        // is read from the carrier itself, so this pass belongs before CleanDeletedObjects frees
        // it.
        CQVDrwGeneral* pCarrier = pBnd->GetObjectA();
        if (!pCarrier || pCarrier->IsDeleted())
        {
            pObj->Delete();
            ++n;
        }
    }
    return n;
}

void CQVDoc::ShowAllOjbects(int bDrawVisible, int bFEMVisible, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (pObj->IsDeleted())
            continue;
        // One of the two flags applies to each object: with 1 and 0 the drawing objects show and
        // the finite-element objects hide. Earlier settings of single objects are overwritten.
        pObj->SetVisible(pObj->IsFEMObject() ? bFEMVisible : bDrawVisible);
    }
}

// ---------------------------------------------------------------- non-virtual helpers

int CQVDoc::QVCompareFileTime(const char* pszFirst, const char* pszSecond)
{
    // Compares like strcmp: -1 when the first file is older, 1 when it is newer, 0 for equal
    // times. A file that cannot be opened counts as older, and the first is tried first, so two
    // missing files give -1.
    CFileException fe;
    CFile* first = GetFile(pszFirst, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!first)
        return -1;
    CFile* second = GetFile(pszSecond, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!second)
    {
        // The first file is already open here and has to be released before the early return.
        ReleaseFile(first, TRUE);
        return 1;
    }
    // Starting from zero gives a defined result even if a time cannot be read: that file then
    // compares as older than one with a present-day time.
    struct timespec a = {}, b = {};
    LastWriteTime(first, &a);
    LastWriteTime(second, &b);
    // TRUE makes ReleaseFile abort the file instead of closing it, which raises no exception;
    // nothing was written, so nothing is lost.
    ReleaseFile(first, TRUE);
    ReleaseFile(second, TRUE);
    // Nanoseconds count only when the seconds are equal: 100 s and 900 ns is older than 101 s and
    // 5 ns, although 900 is more than 5.
    if (a.tv_sec != b.tv_sec)
        return a.tv_sec < b.tv_sec ? -1 : 1;
    if (a.tv_nsec != b.tv_nsec)
        return a.tv_nsec < b.tv_nsec ? -1 : 1;
    return 0;
}

int CQVDoc::DeleteObjectsWithAutoDeleteFlag(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        // Picks objects by their own flag, whatever their class. As in the boundary passes they
        // are only marked here, and the memory is freed by a later CleanDeletedObjects.
        if (pObj->IsAutoDelete())
        {
            pObj->Delete();
            ++n;
        }
    }
    return n;
}
