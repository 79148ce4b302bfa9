// CQVView: construction, the life cycle, the command table and the command
// handlers (undo and redo, redraw, selection of all or none).
#include "QVView.h"

#include <GL/gl.h>

#include <set>

#include "fw_controls.h"
#include "fw_print.h"

#include "QVDoc.h"
#include "QVLine.h"
#include "QVElement.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "QVPropertyBar.h"
#include "QVLayerCombo.h"
#include "QVWorkspaceBar.h"

namespace
{
// The views that exist: a command bound to a view checks here before it
// touches it again.
std::set<const CQVView*>& LiveViews()
{
    // A local static is built on first use, so the set exists before the first constructor enters
    // its view, whatever the order in which other globals are initialised.
    static std::set<const CQVView*> views;
    return views;
}

// String ids used here.
constexpr UINT IDS_REDRAW = 41209;   // "redraw,r"
constexpr UINT IDS_UNDO = 41228;     // "undo,u"
constexpr UINT IDS_REDO = 41229;     // "redo,re"

// Command ids of the view's table.
constexpr UINT ID_VIEW_ZOOMIN = 42500;
constexpr UINT ID_VIEW_ZOOMOUT = 42501;
constexpr UINT ID_VIEW_ZOOMWINDOW = 42502;
constexpr UINT ID_VIEW_ZOOMREALTIME = 42503;
constexpr UINT ID_VIEW_ZOOMEXTENTS = 42504;
constexpr UINT ID_VIEW_ZOOMPREVIOUS = 42505;
constexpr UINT ID_VIEW_ZOOMALL = 42506;
constexpr UINT ID_VIEW_PAN = 42507;
constexpr UINT ID_VIEW_REDRAW = 42515;
constexpr UINT ID_VIEW_ZOOM = 42528;
constexpr UINT ID_VIEW_ZOOMEND = 42529;
constexpr UINT ID_VIEW_REGENERATE = 42530;
constexpr UINT ID_VIEW_ZOOMSELECTED = 42531;
constexpr UINT ID_DRAW_LINE = 42550;
constexpr UINT ID_DRAW_RECT = 42551;
constexpr UINT ID_DRAW_POINT = 42566;
constexpr UINT ID_DRAW_CONSTRAINT = 42567;
constexpr UINT ID_DRAW_FORCE = 42568;
constexpr UINT ID_DRAW_TRACTION = 42569;
constexpr UINT ID_DRAW_SPRING1 = 42570;
constexpr UINT ID_DRAW_SPRING2 = 42571;
constexpr UINT ID_DRAW_POREPRESSURE = 42572;
constexpr UINT ID_DRAW_NODE = 42573;
constexpr UINT ID_DRAW_ELEMENT = 42574;
constexpr UINT ID_DRAW_CIRCLE_CD = 42554;
constexpr UINT ID_DRAW_CIRCLE_2P = 42555;
constexpr UINT ID_DRAW_CIRCLE_3P = 42556;
constexpr UINT ID_DRAW_ARC_3P = 42557;
constexpr UINT ID_DRAW_ARC_CPP = 42558;
constexpr UINT ID_DRAW_ARC_CRAA = 42560;
constexpr UINT ID_DRAW_CIRCLE = 42562;
constexpr UINT ID_DRAW_QUADILATERAL = 42552;
constexpr UINT ID_DRAW_TRIANGLE = 42553;
constexpr UINT ID_EDIT_SELECTALL = 42650;
constexpr UINT ID_EDIT_DESELECTALL = 42651;
constexpr UINT ID_OPTION_FONT = 42750;
constexpr UINT ID_MODIFY_DIVIDE = 42809;
constexpr UINT ID_TOOLS_SELECTFILTER = 42900;
constexpr UINT ID_FILTER_ALL = 42901;
constexpr UINT ID_FILTER_NONE = 42902;
constexpr UINT ID_FILTER_LINE = 42903;
constexpr UINT ID_FILTER_ARC = 42904;
constexpr UINT ID_FILTER_CIRCLE = 42905;
constexpr UINT ID_FILTER_POLYLINE = 42906;
constexpr UINT ID_FILTER_SIMPLETEXT = 42907;
constexpr UINT ID_FILTER_OTHERSTAGES = 42908;
constexpr UINT ID_EDIT_UNDO_CMD = 57643;
constexpr UINT ID_EDIT_REDO_CMD = 57644;
} // namespace

unsigned char* CQVView::m_pLogoBytes = NULL;
int CQVView::m_iLogoWidth = 0;
int CQVView::m_iLogoHeight = 0;

// The framework can create the view from its run-time class, which is why the constructor takes no
// arguments and the work that needs a window or a document waits for Create and OnInitialUpdate.
// In the table below, 42970, 42971 and 42973 are bound twice, as plain commands and as the combo
// boxes' CBN_SELENDOK notification, so both routes end in the same handler; 42972 is bound as a
// command only.
IMPLEMENT_DYNCREATE(CQVView, CView)

BEGIN_MESSAGE_MAP(CQVView, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_READCOMMANDFILE, &CQVView::OnReadCommandFileMessage)
    ON_COMMAND(ID_VIEW_PAN, &CQVView::OnViewPan)
    ON_COMMAND(ID_VIEW_ZOOM, &CQVView::OnViewZoom)
    ON_COMMAND(ID_VIEW_ZOOMIN, &CQVView::OnViewZoomIn)
    ON_COMMAND(ID_VIEW_ZOOMOUT, &CQVView::OnViewZoomOut)
    ON_COMMAND(ID_VIEW_ZOOMWINDOW, &CQVView::OnViewZoomWindow)
    ON_COMMAND(ID_VIEW_ZOOMREALTIME, &CQVView::OnViewZoomRealtime)
    ON_COMMAND(ID_VIEW_ZOOMEXTENTS, &CQVView::OnViewZoomExtents)
    ON_COMMAND(ID_VIEW_ZOOMPREVIOUS, &CQVView::OnViewZoomPrevious)
    ON_COMMAND(ID_VIEW_ZOOMALL, &CQVView::OnViewZoomAll)
    ON_COMMAND(ID_VIEW_ZOOMSELECTED, &CQVView::OnViewZoomSelected)
    ON_COMMAND(ID_VIEW_ZOOMEND, &CQVView::OnViewZoomEnd)
    ON_COMMAND(ID_DRAW_LINE, &CQVView::OnDrawLine)
    ON_COMMAND(ID_DRAW_RECT, &CQVView::OnDrawRect)
    ON_COMMAND(ID_DRAW_POINT, &CQVView::OnDrawPoint)
    ON_COMMAND(ID_DRAW_CONSTRAINT, &CQVView::OnDrawConstraint)
    ON_COMMAND(ID_DRAW_FORCE, &CQVView::OnDrawForce)
    ON_COMMAND(ID_DRAW_TRACTION, &CQVView::OnDrawTraction)
    ON_COMMAND(ID_DRAW_SPRING1, &CQVView::OnDrawSpring1)
    ON_COMMAND(ID_DRAW_SPRING2, &CQVView::OnDrawSpring2)
    ON_COMMAND(ID_DRAW_POREPRESSURE, &CQVView::OnDrawPorePressure)
    ON_COMMAND(ID_DRAW_NODE, &CQVView::OnDrawNode)
    ON_COMMAND(ID_DRAW_ELEMENT, &CQVView::OnDrawElement)
    ON_COMMAND(ID_DRAW_CIRCLE, &CQVView::OnDrawCircle)
    ON_COMMAND(ID_DRAW_CIRCLE_CD, &CQVView::OnDrawCircleCD)
    ON_COMMAND(ID_DRAW_CIRCLE_2P, &CQVView::OnDrawCircle2P)
    ON_COMMAND(ID_DRAW_CIRCLE_3P, &CQVView::OnDrawCircle3P)
    ON_COMMAND(ID_DRAW_ARC_3P, &CQVView::OnDrawArc3P)
    ON_COMMAND(ID_DRAW_ARC_CPP, &CQVView::OnDrawArcCPP)
    ON_COMMAND(ID_DRAW_ARC_CRAA, &CQVView::OnDrawArcCRAA)
    ON_COMMAND(42561, &CQVView::OnDrawSimpletext)
    ON_COMMAND(42564, &CQVView::OnDrawPlane)
    ON_COMMAND(42565, &CQVView::OnDrawLinePair)
    ON_COMMAND(ID_VIEW_REDRAW, &CQVView::OnViewRedraw)
    ON_COMMAND(ID_VIEW_REGENERATE, &CQVView::OnViewRegenerate)
    ON_COMMAND(ID_EDIT_SELECTALL, &CQVView::OnEditSelectAll)
    ON_COMMAND(ID_EDIT_DESELECTALL, &CQVView::OnEditDeselectAll)
    ON_COMMAND(ID_EDIT_UNDO_CMD, &CQVView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO_CMD, &CQVView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO_CMD, &CQVView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO_CMD, &CQVView::OnUpdateEditRedo)
    ON_COMMAND(42800, &CQVView::OnModifyProperty)
    ON_COMMAND(42801, &CQVView::OnModifyDelete)
    ON_COMMAND(42803, &CQVView::OnModifyCopy)
    ON_COMMAND(42804, &CQVView::OnModifyMirror)
    ON_COMMAND(42805, &CQVView::OnModifyOffset)
    ON_COMMAND(42806, &CQVView::OnModifyMove)
    ON_COMMAND(42807, &CQVView::OnModifyTrim)
    ON_COMMAND(42808, &CQVView::OnModifyExtend)
    ON_COMMAND(42810, &CQVView::OnModifyHide)
    ON_COMMAND(42811, &CQVView::OnModifyUnhide)
    ON_COMMAND(42812, &CQVView::OnModifyExcavate)
    ON_COMMAND(ID_DRAW_QUADILATERAL, &CQVView::OnDrawQuadilateral)
    ON_COMMAND(ID_DRAW_TRIANGLE, &CQVView::OnDrawTriangle)
    ON_COMMAND(ID_OPTION_FONT, &CQVView::OnOptionFont)
    ON_COMMAND(42752, &CQVView::OnOptionLayer)
    ON_COMMAND(ID_MODIFY_DIVIDE, &CQVView::OnModifyDivide)
    ON_COMMAND(ID_TOOLS_SELECTFILTER, &CQVView::OnToolsSelectFilter)
    ON_COMMAND(ID_FILTER_ALL, &CQVView::OnFilterAll)
    ON_COMMAND(ID_FILTER_NONE, &CQVView::OnFilterNone)
    ON_COMMAND(ID_FILTER_LINE, &CQVView::OnFilterLine)
    ON_COMMAND(ID_FILTER_ARC, &CQVView::OnFilterArc)
    ON_COMMAND(ID_FILTER_CIRCLE, &CQVView::OnFilterCircle)
    ON_COMMAND(ID_FILTER_POLYLINE, &CQVView::OnFilterPolyline)
    ON_COMMAND(ID_FILTER_SIMPLETEXT, &CQVView::OnFilterSimpletext)
    ON_COMMAND(ID_FILTER_OTHERSTAGES, &CQVView::OnFilterOtherStages)
    ON_COMMAND(42700, &CQVView::OnFileSaveImage)
    ON_COMMAND(57634, &CQVView::OnEditCopy)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CQVView::OnFilePrintPreview)
    ON_COMMAND(42970, &CQVView::OnChangeLayer)
    ON_COMMAND(42971, &CQVView::OnChangeStage)
    ON_COMMAND(42972, &CQVView::OnChangeColor)
    ON_COMMAND(42973, &CQVView::OnChangeType)
    ON_CONTROL(CBN_SELENDOK, 42970, &CQVView::OnChangeLayer)
    ON_CONTROL(CBN_SELENDOK, 42971, &CQVView::OnChangeStage)
    ON_CONTROL(CBN_SELENDOK, 42973, &CQVView::OnChangeType)
    ON_UPDATE_COMMAND_UI(ID_FILTER_LINE, &CQVView::OnUpdateFilterLine)
    ON_UPDATE_COMMAND_UI(ID_FILTER_ARC, &CQVView::OnUpdateFilterArc)
    ON_UPDATE_COMMAND_UI(ID_FILTER_CIRCLE, &CQVView::OnUpdateFilterCircle)
    ON_UPDATE_COMMAND_UI(ID_FILTER_POLYLINE, &CQVView::OnUpdateFilterPolyline)
    ON_UPDATE_COMMAND_UI(ID_FILTER_SIMPLETEXT, &CQVView::OnUpdateFilterSimpletext)
    ON_UPDATE_COMMAND_UI(ID_FILTER_OTHERSTAGES, &CQVView::OnUpdateFilterOtherStages)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the tooltip

BEGIN_MESSAGE_MAP(CQVToolTipCtrl, CToolTipCtrl)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CQVToolTipCtrl::CQVToolTipCtrl() = default;
CQVToolTipCtrl::~CQVToolTipCtrl() = default;

// TRUE tells Windows that the cursor has been dealt with, so the tooltip window does not put its
// own cursor in place of the view's.
BOOL CQVToolTipCtrl::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

// ---------------------------------------------------------------- construction

CQVView::CQVView()
    : m_pCurAction(NULL),
      m_pDefaultAction(NULL),
      m_pCmdView(NULL),
      m_pPropertyBar(NULL),
      m_hRC(NULL),
      m_dZoomScale(1.0),
      m_iCursorMode(2),
      m_iCrossHairSize(20),
      m_hCursor(NULL),
      m_iViewportWidth(0),
      m_iViewportHeight(0),
      m_iHScrollPos(0),
      m_iVScrollPos(0),
      m_bSnapPending(FALSE),
      m_pScreenList(new CQVDrwList(10)),
      m_bSnapSymbolShown(FALSE),
      m_bScreenListStale(FALSE),
      m_bCursorInView(FALSE),
      m_nFullRedraws(0),
      m_bPanZoomActive(FALSE),
      m_bViewReady(FALSE),
      m_bPlayingFile(FALSE),
      m_rcTip(0, 0, 0, 0)
{
    m_WindowRect.dwSize = 40;
    // A provisional window of 100 by 100 units, which serves any sizing that happens before
    // OnInitialUpdate puts the document's own window in its place.
    m_WindowRect.xmin = 0.0;
    m_WindowRect.ymin = 0.0;
    m_WindowRect.xmax = 100.0;
    m_WindowRect.ymax = 100.0;
    m_LastCmdMsg = MSG{};
    const int screen = GetSystemMetrics(SM_CXSCREEN);
    // Replaces the value from the initialiser list by one that grows with the screen width: 800
    // pixels give 20, 1024 give 25 and 1280 give 30.
    m_iCrossHairSize = screen <= 800 ? 20 : (screen <= 1024 ? 25 : 30);
    LiveViews().insert(this);
}

CQVView::~CQVView()
{
    // Commands end while the view still counts as live; after the erase below, IsLiveView answers
    // FALSE for it. OnDestroy makes the same call, so this one matters for a view that goes
    // without having received that message.
    EndCurrentCommands();
    LiveViews().erase(this);
    // The document's record must not keep naming a view that is gone: the
    // objects reach the view through it.
    if (CQVDoc* pDoc = GetDocument())
    {
        // A record that names another view is left as it is.
        if (pDoc->GetDrawSetting().pView == this)
        {
            tagQVDRAWSETTING ds = pDoc->GetDrawSetting();
            ds.pView = NULL;
            for (POSITION pos = pDoc->GetFirstViewPosition(); pos != NULL;)
            {
                CView* pOther = pDoc->GetNextView(pos);
                CQVView* pQV = dynamic_cast<CQVView*>(pOther);
                // The document's list may still hold this view at this point, so it is excluded
                // explicitly. The first other live view of this class takes over; if there is
                // none, the record keeps the NULL set above.
                if (pQV != NULL && pQV != this && IsLiveView(pQV))
                {
                    ds.pView = pQV;
                    break;
                }
            }
            pDoc->SetDrawSetting(ds);
        }
    }
    // Both pointers can name the same action. The current one is cleared before
    // DeleteDefaultAction runs, so it does not keep pointing at an object that is gone.
    if (m_pCurAction == m_pDefaultAction)
        m_pCurAction = NULL;
    DeleteDefaultAction();
    delete m_pScreenList;
    m_pScreenList = NULL;
}

// The pointer is only looked up by its address and not dereferenced, so a caller may ask about a
// view that has already been destroyed.
BOOL CQVView::IsLiveView(const CQVView* pView) { return LiveViews().count(pView) != 0; }

// NULL both without a document and with a document of another class, so callers test the result
// before using it.
CQVDoc* CQVView::GetDocument() const { return dynamic_cast<CQVDoc*>(m_pDocument); }

CQVCmdView* CQVView::GetCommandView() const
{
    CQVDoc* pDoc = GetDocument();
    return pDoc != NULL ? pDoc->GetCommandView() : NULL;
}

// ---------------------------------------------------------------- window creation

BOOL CQVView::PreCreateWindow(CREATESTRUCT& cs)
{
    // OpenGL on Windows requires both clipping styles on a window it draws to; they also keep the
    // drawing off child and sibling windows.
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

BOOL CQVView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The base makes the window first, because a pixel format needs its device. WM_CREATE arrives
    // during this call, so OnCreate still finds m_hRC NULL.
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
        return FALSE;
    CClientDC dc(this);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 8;
    pfd.cDepthBits = 8;
    pfd.cStencilBits = 8;
    // The bit counts above are requests, and ChoosePixelFormat answers with the nearest format the
    // device offers. The format must be set before wglCreateContext, which builds the context for
    // it, and Windows lets the format of a window be set only once.
    const int format = ChoosePixelFormat(dc.GetSafeHdc(), &pfd);
    SetPixelFormat(dc.GetSafeHdc(), format, &pfd);
    // Shows the wait cursor while the context is made; the call with -1 below takes it back, so
    // the two must stay paired.
    AfxDoWaitCursor(1);
    m_hRC = wglCreateContext(dc.GetSafeHdc());
    wglMakeCurrent(dc.GetSafeHdc(), m_hRC);
    AfxDoWaitCursor(-1);
    return TRUE;
}

int CQVView::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CView::OnCreate(lpCreateStruct); }

void CQVView::OnDestroy()
{
    // Commands end first, while the window and its rendering context still exist for whatever they
    // do on ending.
    EndCurrentCommands();
    if (m_CompiledLists.GetSize() > 0 && m_hRC != NULL)
    {
        // Display lists belong to the rendering context, so they are released before it is deleted
        // further down. glIsList passes over numbers that no longer name a list.
        for (INT_PTR i = 0; i < m_CompiledLists.GetSize(); ++i)
            if (glIsList(m_CompiledLists[i]))
                glDeleteLists(m_CompiledLists[i], 1);
        m_CompiledLists.RemoveAll();
    }
    CView::OnDestroy();
    if (m_hRC != NULL)
    {
        wglDeleteContext(m_hRC);
        // Cleared so that later tests of m_hRC see that there is no context any more.
        m_hRC = NULL;
    }
}

// TRUE reports the background as erased, so Windows does not paint it before each OpenGL frame,
// which would flicker.
BOOL CQVView::OnEraseBkgnd(CDC*) { return TRUE; }

void CQVView::OnPrepareDC(CDC*, CPrintInfo*) {}

// ---------------------------------------------------------------- initial update

void CQVView::OnInitialUpdate()
{
    // The steps depend on one another. The document's record must name this view before objects
    // are regenerated, because they reach the view through it, and the window must be set before
    // the screen list is built for it. Without a document the method returns at once and
    // m_bViewReady stays FALSE.
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    // 1. the document's record names this view from now on
    tagQVDRAWSETTING ds = pDoc->GetDrawSetting();
    // The record is copied, changed and stored back whole; the local copy then also supplies the
    // display options in step 3.
    ds.pView = this;
    ds.pDocument = pDoc;
    pDoc->SetDrawSetting(ds);
    // 2. the document's window
    SetCurrentWindowCoord(pDoc->GetCurrentWindowRect());
    // 3. the display options of the header to the object classes
    CQVNode::ShowNodeNumber(ds.bShowNodeNumber);
    // These are calls on the classes and not on single objects, so the options of the view
    // initialised last are the ones in force.
    CQVElement::ShowEleNum(ds.bShowElementNumber);
    CQVElement::HideEleBorderWhenFill(ds.bHideElementBorderWhenFill);
    CQVPosition::SetSize(ds.dPointSize);
    // 4., 5.
    pDoc->ValidateList(NULL);
    RegenerateAll();
    // The screen list of the document's window: the one built by the first
    // OnSize was for the default window, and the first redraw's overlay
    // (highlights, pure-GDI objects) draws from it.
    BuildScreenList();
    // 6. the base redraws through OnUpdate
    CView::OnInitialUpdate();
    // 7.
    if (CMDIChildWnd* pChild = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
        pChild->MDIMaximize();
    // 8.
    m_hCursor = AfxLoadCursor(221);
    // 9.
    m_pPropertyBar = pDoc->GetPropertyBar();
    m_pCmdView = pDoc->GetCommandView();
    // 10.
    UpdateUnits();
    SetScrollBar();
    // 11. the tooltip
    EnableToolTips(TRUE);
    if (m_ToolTip.Create(this, TTS_ALWAYSTIP))
    {
        // The tool covers m_rcTip, which the constructor left empty, so no point of the view lies
        // in it until the rectangle is given a size.
        m_ToolTip.AddTool(this, "", &m_rcTip, 1);
        // The order matters: TTDT_AUTOMATIC derives all three delays from one value, and its
        // display time would be ten times 500, or 5 seconds. The next call then raises that alone
        // to 30 seconds.
        m_ToolTip.SetDelayTime(TTDT_AUTOMATIC, 500);
        m_ToolTip.SetDelayTime(TTDT_AUTOPOP, 30000);
        // Setting a maximum width also lets the tip break into several lines.
        m_ToolTip.SetMaxTipWidth(300);
    }
    // 12.
    CString empty;
    // A named string is needed because Prompt takes a CString by non-const reference and may
    // shorten it.
    Prompt(empty, '\n');
    // 13. the default command
    InstallDefaultAction();
    // 14. The crosshair shows from the pointer's first move in the view:
    // a view not yet in its final place cannot tell where the pointer is.
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HideCrosshair();
    // The position is stored although the crosshair is hidden, so that m_LastPoint starts with a
    // real place in drawing coordinates.
    m_ptCursor = CPoint(cursor.x, cursor.y);
    CPoint2QVPoint(m_ptCursor, &m_LastPoint);
    // 15. registers the line class's icon before any line exists
    delete new CQVLine;
    // Set last, when everything above is in place.
    m_bViewReady = TRUE;
}

// Hint 1 means that the screen list no longer fits the objects, and hint 2 that the objects must
// be regenerated as well. Any other hint, such as the 0 sent by the base class's initial update,
// asks for a redraw alone. Each case ends by marking the application dirty; the drawing itself
// happens in OnFlushUpdate.
void CQVView::OnUpdate(CView*, LPARAM lHint, CObject*)
{
    // A played file or a command's many changes would otherwise rebuild and
    // redraw everything per change: that work waits for the flush.
    // Regeneration stays at once: objects keep what it computes, and files
    // store it.
    if (lHint == 1)
        m_bScreenListStale = TRUE;
    else if (lHint == 2)
    {
        RegenerateAll();
        m_bScreenListStale = TRUE;
    }
    FwSetDirty();
}

void CQVView::OnFlushUpdate() { QVUpdateWindow(); }

// Has the effect of hint 1, but for this view alone and without going through the document.
void CQVView::RedrawLater()
{
    m_bScreenListStale = TRUE;
    FwSetDirty();
}

CQVDrwList* CQVView::GetScreenList() const
{
    // The list is rebuilt only when someone asks for it: ten changes in a row set the flag ten
    // times and cost one rebuild at the next call. The cast is needed because this getter is const
    // while building changes the view. The view keeps ownership of the returned list.
    if (m_bScreenListStale)
        const_cast<CQVView*>(this)->BuildScreenList();
    return m_pScreenList;
}

// ---------------------------------------------------------------- small operations

int CQVView::ChangeFont(int, bool) { return 0; }
void CQVView::FilterObjects() {}
void CQVView::ModifyProperty() {}

void CQVView::SaveCurCmdMsg()
{
    // The message is copied, since the framework's own one changes with the next message. When
    // there is no current message, the previous copy stays.
    if (const MSG* pMsg = AfxGetCurrentMessage())
        m_LastCmdMsg = *pMsg;
}

// Points into the view, so the contents change when the next command is saved.
const MSG* CQVView::GetLastCmdMsg() { return &m_LastCmdMsg; }

void CQVView::GetPropFromPropBar(CQVDrwGeneral* pObj)
{
    // The bar is fetched only in OnInitialUpdate; before that, or when the document has none, the
    // object keeps the properties it has.
    if (m_pPropertyBar != NULL && pObj != NULL)
        m_pPropertyBar->AssignProperty(pObj);
}

void CQVView::Prompt(UINT nID, char end)
{
    CString text;
    text.LoadString(nID);
    Prompt(text, end);
}

void CQVView::Prompt(CString& text, char end)
{
    // Only the part before the first comma is shown: "redraw,r" appears as "redraw". The caller's
    // string is shortened too, and an ordinary sentence with a comma would also be cut there.
    const int comma = text.Find(',');
    if (comma >= 0)
        text = text.Left(comma);
    PromptInCommandWindow(text, end);
}

void CQVView::SelectAll(DWORD, int)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    CQVDrwList* pList = pDoc->GetDrawList();
    // Walks the document's list and not the screen list, so objects outside the visible window are
    // selected too. Both parameters are ignored. The redraw and the selection notice come once
    // after the loop, not once per object.
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        pList->GetNext(pos)->Highlight(TRUE, TRUE);
    QVUpdateWindow();
    // A change of selection marks the document as modified, here and in DeselectAll.
    pDoc->SetModifiedFlag(TRUE);
    pDoc->OnSelectionChanged();
}

void CQVView::DeselectAll(int)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    CQVDrwList* pList = pDoc->GetDrawList();
    // The counterpart of SelectAll, over the same full list, so nothing outside the visible window
    // stays selected.
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        pList->GetNext(pos)->Highlight(FALSE, TRUE);
    QVUpdateWindow();
    pDoc->SetModifiedFlag(TRUE);
    pDoc->OnSelectionChanged();
}

BOOL CQVView::GetObjectUnderPoint(CPoint point, CQVDrwGeneral*& pObj)
{
    pObj = NULL;
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return FALSE;
    QVPoint2<double> p;
    CPoint2QVPoint(point, &p);
    // The pixel position is converted to drawing coordinates first, because the document searches
    // in those. GetScreenList rebuilds a stale list, so the search does not meet objects of an
    // earlier state. A miss leaves pObj NULL and answers FALSE.
    pObj = pDoc->SelectByPoint(p, 0, 0, 1, GetScreenList());
    return pObj != NULL;
}

// ---------------------------------------------------------------- command handlers

BOOL CQVView::StartCommand(CQVAction* pAction)
{
    // The message is saved before the action is initialised, so GetLastCmdMsg already names this
    // command during InitAction.
    SaveCurCmdMsg();
    const BOOL ok = InitAction(pAction, m_pCurAction);
    // InitAction is also given the running action. Only success makes the new one current, so
    // after a refusal m_pCurAction still names the earlier action.
    if (ok)
        m_pCurAction = pAction;
    return ok;
}

void CQVView::TypeIntoCommandWindow(const char* pszText, BOOL bEnter)
{
    // The cast keeps bytes above 127 positive: where char is signed, 0xE9 would otherwise be
    // extended to a huge WPARAM instead of arriving as 233.
    for (const char* p = pszText; *p != '\0'; ++p)
        SendToCommandWindow(WM_CHAR, static_cast<unsigned char>(*p), 0);
    // 13 is the carriage return, the character that the Enter key produces.
    if (bEnter)
        SendToCommandWindow(WM_CHAR, 13, 0);
}

void CQVView::StartZoomWith(const char* pszOption)
{
    // The zoom command starts first, so that the characters reach it as if the user had typed
    // them: "2x" arrives as '2', 'x' and Enter. Menu and keyboard thus share one implementation of
    // each option, and an option renamed in the zoom command must be renamed in the handlers
    // below.
    OnViewZoom();
    TypeIntoCommandWindow(pszOption, TRUE);
}

void CQVView::OnViewZoomIn() { StartZoomWith("2x"); }
void CQVView::OnViewZoomOut() { StartZoomWith(".5x"); }
void CQVView::OnViewZoomWindow() { StartZoomWith("w"); }
void CQVView::OnViewZoomRealtime() { StartZoomWith(""); }
void CQVView::OnViewZoomExtents() { StartZoomWith("e"); }
void CQVView::OnViewZoomPrevious() { StartZoomWith("p"); }
void CQVView::OnViewZoomAll() { StartZoomWith("a"); }
void CQVView::OnViewZoomSelected() { StartZoomWith("se"); }
// Unlike the other zoom handlers, it starts no command and only types into the command window.
void CQVView::OnViewZoomEnd() { TypeIntoCommandWindow("", TRUE); }

void CQVView::OnViewRedraw()
{
    // The message is saved by hand because redraw does not go through StartCommand. m_pCurAction
    // is untouched, so a command in progress remains the current one.
    SaveCurCmdMsg();
    Prompt(IDS_REDRAW, '\n');
    CString empty;
    Prompt(empty, '\n');
    // The screen list first, so the overlay shows what came into view.
    BuildScreenList();
    QVUpdateWindow();
}

void CQVView::OnViewRegenerate()
{
    RegenerateAll();
    QVUpdateWindow();
}

void CQVView::OnEditSelectAll() { SelectAll(0, 1); }
void CQVView::OnEditDeselectAll() { DeselectAll(1); }

void CQVView::RefreshAfterSnapshotStep(UINT nPromptID)
{
    // Not tested for NULL, since both callers have done so. Loading a snapshot replaces every
    // object, so whatever was derived from the old ones is renewed here: units, regenerated
    // objects, trees and the layer list. It also runs when there was no step to take; the prompt
    // then still appears and the document is still marked as modified.
    CQVDoc* pDoc = GetDocument();
    UpdateUnits();
    RegenerateAll();
    if (CWorkspaceBar* pBar = pDoc->GetWorkspaceBar())
        pBar->UpdateAllTrees();
    if (CQVPropertyBar* pBar = pDoc->GetPropertyBar())
        if (CQVLayerComboBox* pLayers = pBar->GetLayerComboBox())
        {
            pLayers->SetCurrentView(this);
            pLayers->SetToVisibleLayer();
        }
    // With NULL as the sender no view is left out, this one included. Hint 1 marks their screen
    // lists stale, because these were built from objects that the snapshot has replaced.
    pDoc->UpdateAllViews(NULL, 1);
    pDoc->SetModifiedFlag(TRUE);
    Prompt(nPromptID, '\n');
    CString empty;
    Prompt(empty, '\n');
}

void CQVView::OnEditUndo()
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    // A running command has put objects into the document already: it ends
    // first and takes its snapshot, so undo removes exactly what it did and
    // no command keeps pointers into the replaced contents.
    EndCurrentCommands();
    pDoc->UndoSnapshot();
    RefreshAfterSnapshotStep(IDS_UNDO);
}

void CQVView::OnEditRedo()
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    // Ends a running command as undo does. If that records a new snapshot, the redo list is
    // emptied and the redo below does nothing.
    EndCurrentCommands();
    pDoc->RedoSnapshot();
    RefreshAfterSnapshotStep(IDS_REDO);
}

void CQVView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    CQVDoc* pDoc = GetDocument();
    // A due snapshot counts as well, so inside a batch one recorded state plus a due one already
    // enables undo. Without a document the command is greyed.
    pCmdUI->Enable(pDoc != NULL && pDoc->CanUndoSnapshot());
}

void CQVView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    CQVDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc != NULL && pDoc->CanRedoSnapshot());
}

void CQVView::OnDrawQuadilateral() {}
void CQVView::OnDrawTriangle() {}
void CQVView::OnOptionFont() {}
void CQVView::OnModifyDivide() {}
void CQVView::OnToolsSelectFilter() {}
void CQVView::OnFilterAll() {}
void CQVView::OnFilterNone() {}
void CQVView::OnFilterLine() {}
void CQVView::OnFilterArc() {}
void CQVView::OnFilterCircle() {}
void CQVView::OnFilterPolyline() {}
void CQVView::OnFilterSimpletext() {}
void CQVView::OnFilterOtherStages() {}
void CQVView::OnUpdateFilterLine(CCmdUI*) {}
void CQVView::OnUpdateFilterArc(CCmdUI*) {}
void CQVView::OnUpdateFilterCircle(CCmdUI*) {}
void CQVView::OnUpdateFilterPolyline(CCmdUI*) {}
void CQVView::OnUpdateFilterSimpletext(CCmdUI*) {}
void CQVView::OnUpdateFilterOtherStages(CCmdUI*) {}
