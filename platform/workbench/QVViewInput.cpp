// CQVView: input routing to the current command and the command window,
// the cursor, tooltips, the context menu and command files.
#include "QVView.h"

#include <cstdio>
#include <memory>
#include <string>

#include "QVDoc.h"

namespace
{
constexpr UINT IDS_CANNOT_OPEN_COMMAND_FILE = 40008; // "打不开命令文件：%s！"
constexpr UINT IDR_VIEW_POPUP = 237;

// The code points of a UTF-8 text (an invalid byte counts as itself).
std::u32string CodePoints(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();)
    {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size())
        {
            out.push_back(c);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool BlankAfterTrimming(const std::string& line)
{
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            return false;
    return true;
}

bool IsOpenDocument(const CDocument* pDoc)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return false;
    for (POSITION tpos = pApp->GetFirstDocTemplatePosition(); tpos != NULL;)
    {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(tpos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos != NULL;)
            if (pTemplate->GetNextDoc(dpos) == pDoc)
                return true;
    }
    return false;
}

// A played file is one undo step: the snapshots its commands ask for are
// taken once, when the play ends (CUndo's batch), so a file of N commands
// does not serialise the drawing N times.
class CPlayedFileUndoStep
{
public:
    CPlayedFileUndoStep(const CQVView* pView, CQVDoc* pDoc) : m_pView(pView), m_pDoc(pDoc)
    {
        if (m_pDoc != NULL)
            m_pDoc->BeginSnapshotBatch();
    }
    ~CPlayedFileUndoStep()
    {
        // A played command may have closed the view, and its document with it.
        if (m_pDoc != NULL && (CQVView::IsLiveView(m_pView) || IsOpenDocument(m_pDoc)))
            m_pDoc->EndSnapshotBatch();
    }
    CPlayedFileUndoStep(const CPlayedFileUndoStep&) = delete;
    CPlayedFileUndoStep& operator=(const CPlayedFileUndoStep&) = delete;

private:
    const CQVView* m_pView;
    CQVDoc* m_pDoc;
};
} // namespace

// ---------------------------------------------------------------- mouse

void CQVView::OnMouseMove(UINT nFlags, CPoint point)
{
    CQVDoc* pDoc = GetDocument();
    if (!m_bViewReady || pDoc == NULL)
    {
        CView::OnMouseMove(nFlags, point);
        return;
    }
    QVPoint2<double> p;
    CPoint2QVPoint(point, &p);
    CPoint device = point;
    if (IsGridSnapOn())
    {
        GridSnap(p, &p);
        QVPoint2CPoint(p, &device);
    }
    const int old = ChangeCursor(0);
    ShowXYOnStatusBar(p);
    BOOL bSearched = FALSE;
    if (m_pCurAction != NULL)
    {
        MouseToAction(WM_MOUSEMOVE, nFlags, p);
        if (ActionWantsObjectSnap() && pDoc->GetSnapInfo().bOSnapOn)
        {
            m_bSnapPending = OSnap(0, p, NULL);
            bSearched = TRUE;
        }
    }
    if (!bSearched)
    {
        // Snap switched off, or a command without it: no old marker may
        // linger to move the next click.
        m_SnapState.Clear(m_bSnapSymbolShown, SnapDrawFn());
        m_bSnapPending = FALSE;
    }
    m_LastPoint = p;
    m_ptCursor = device;
    m_bCursorInView = TRUE;
    ChangeCursor(old);
    CView::OnMouseMove(nFlags, point);
}

void CQVView::OnMouseLeave() { HideCrosshair(); }

void CQVView::HideCrosshair()
{
    // Erased while still marked shown, so the XOR pair stays matched.
    DrawCursor(m_ptCursor, m_iCursorMode);
    m_bCursorInView = FALSE;
}

void CQVView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    HideCrosshair();
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CQVView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CQVDoc* pDoc = GetDocument();
    if (!m_bViewReady || pDoc == NULL || GetCommandView() == NULL)
    {
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    // Typed and picked input never mix.
    if (CommandWindowHasInput())
    {
        CView::OnLButtonDown(nFlags, point);
        return;
    }
    QVPoint2<double> p;
    if (IsGridSnapOn())
        p = m_LastPoint;
    else
        CPoint2QVPoint(point, &p);
    if (m_bSnapPending)
    {
        if (ActionWantsObjectSnap() && pDoc->GetSnapInfo().bOSnapOn)
        {
            OSnap(1, p, &p);
            nFlags |= QVMK_SNAPPED;
        }
        else
            m_SnapState.Clear(m_bSnapSymbolShown, SnapDrawFn());
        m_bSnapPending = FALSE;
    }
    MouseToAction(WM_LBUTTONDOWN, nFlags, p);
    CView::OnLButtonDown(nFlags, point);
}

void CQVView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bViewReady && m_pCurAction != NULL)
    {
        QVPoint2<double> p;
        CPoint2QVPoint(point, &p);
        MouseToAction(WM_LBUTTONUP, nFlags, p);
    }
    CView::OnLButtonUp(nFlags, point);
}

void CQVView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bViewReady && m_pCurAction != NULL)
    {
        QVPoint2<double> p;
        CPoint2QVPoint(point, &p);
        MouseToAction(WM_RBUTTONDOWN, nFlags, p);
    }
    CView::OnRButtonDown(nFlags, point);
}

void CQVView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CQVDoc* pDoc = GetDocument();
    if (m_bViewReady && pDoc != NULL)
    {
        if (nFlags & MK_SHIFT)
            RButtonPopUp(point);
        else if (pDoc->GetRButtonInfo().bRightClickIsEnter == 1)
            PostMessage(WM_KEYDOWN, VK_RETURN, 0);
    }
    CView::OnRButtonUp(nFlags, point);
}

void CQVView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bViewReady)
    {
        DeselectAll(0);
        OnLButtonDown(nFlags, point);
        OnModifyProperty();
    }
    CView::OnLButtonDblClk(nFlags, point);
}

void CQVView::OnMButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bViewReady)
    {
        CView::OnMButtonDown(nFlags, point);
        return;
    }
    // Only the command window's Enter ends this pan: without one it would
    // stay current for good.
    CQVAction* pPan = GetMiddleButtonPan();
    if (pPan == NULL || GetCommandView() == NULL)
    {
        CView::OnMButtonDown(nFlags, point);
        return;
    }
    SetActionPrompts(0);
    if (!InitAction(pPan, m_pCurAction))
    {
        SetActionPrompts(1);
        CView::OnMButtonDown(nFlags, point);
        return;
    }
    m_pCurAction = pPan;
    SetCursorOfAction(this, 0, 0);
    OnLButtonDown(nFlags, point);
    CView::OnMButtonDown(nFlags, point);
}

void CQVView::OnMButtonUp(UINT nFlags, CPoint point)
{
    // Only the release of a middle-button drag: a double click's release
    // would otherwise send Enter to whatever command is current.
    if (m_bViewReady && m_pCurAction != NULL && m_pCurAction == GetMiddleButtonPan())
    {
        OnLButtonUp(nFlags, point);
        SendToCommandWindow(WM_CHAR, 13, 0);
        SetActionPrompts(1);
        ForgetRubberOfAction();
    }
    CView::OnMButtonUp(nFlags, point);
}

// ---------------------------------------------------------------- keys, cursor

void CQVView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bViewReady)
        SendToCommandWindow(WM_KEYDOWN, nChar, static_cast<LPARAM>(nRepCnt));
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CQVView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bViewReady)
        SendToCommandWindow(WM_CHAR, nChar, static_cast<LPARAM>(nRepCnt));
    CView::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CQVView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A tip rectangle with left edge 0 means no tip is set.
    if (nHitTest == HTCLIENT && m_rcTip.left == 0 && m_pCurAction != NULL)
    {
        SetCursorOfAction(pWnd, HTCLIENT, message);
        return FALSE;
    }
    return CView::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------- messages

BOOL CQVView::PreTranslateMessage(MSG* pMsg)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc != NULL && pDoc->IsTipOn() && m_pCurAction != NULL && m_pCurAction == m_pDefaultAction &&
        m_ToolTip.GetSafeHwnd() != NULL)
        m_ToolTip.RelayEvent(pMsg);
    return CView::PreTranslateMessage(pMsg);
}

LRESULT CQVView::OnReadCommandFileMessage(WPARAM, LPARAM lParam)
{
    // The path is an owned copy made by QVPostCommandFile.
    std::unique_ptr<CString> path(reinterpret_cast<CString*>(lParam));
    if (!path)
        return FALSE;
    return ReadCommandFile(path->GetString());
}

BOOL QVPostCommandFile(CWnd* pView, const char* pszPath, BOOL bSend)
{
    if (pView == NULL || pszPath == NULL)
        return FALSE;
    CString* pPath = new CString(pszPath);
    if (bSend)
        return static_cast<BOOL>(pView->SendMessage(WM_READCOMMANDFILE, 0, reinterpret_cast<LPARAM>(pPath)));
    if (!pView->PostMessage(WM_READCOMMANDFILE, 0, reinterpret_cast<LPARAM>(pPath)))
    {
        delete pPath;
        return FALSE;
    }
    return TRUE;
}

BOOL CQVView::ReadCommandFile(const char* pszPath)
{
    // A command file that plays another is refused: the inner one would
    // type into the middle of the outer one's input.
    if (m_bPlayingFile || pszPath == NULL)
        return FALSE;
    FILE* f = std::fopen(pszPath, "rb");
    if (f == NULL)
    {
        CString text;
        text.Format(IDS_CANNOT_OPEN_COMMAND_FILE, pszPath);
        AfxMessageBox(text, MB_OK);
        return FALSE;
    }
    m_bPlayingFile = TRUE;
    const CQVView* self = this;
    const CPlayedFileUndoStep undoStep(this, GetDocument());
    // Whole physical lines of CP936 bytes: a double-byte character is never
    // split, and no piece of a long line is lost.
    std::string line;
    int ch = 0;
    bool more = true;
    while (more)
    {
        line.clear();
        while ((ch = std::fgetc(f)) != EOF && ch != '\n')
            line.push_back(static_cast<char>(ch));
        more = ch != EOF;
        if (!more && line.empty())
            break;
        // A CRLF file types the same as an LF file.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (BlankAfterTrimming(line) || line[0] == '*')
            continue;
        for (char32_t cp : CodePoints(FwCP936ToUtf8(line)))
        {
            if (GetCommandView() == NULL)
                break;
            SendToCommandWindow(WM_CHAR, static_cast<WPARAM>(cp), 0);
            if (!IsLiveView(self))
            {
                std::fclose(f);
                return TRUE; // a played command closed this view
            }
        }
    }
    std::fclose(f);
    m_bPlayingFile = FALSE;
    return TRUE;
}

// ---------------------------------------------------------------- tooltips, context menu

void CQVView::BuildToolTipOnIdle()
{
    CQVDoc* pDoc = GetDocument();
    if (!m_bViewReady || pDoc == NULL || !pDoc->IsTipOn() || m_pCurAction == NULL ||
        m_pCurAction != m_pDefaultAction || GetSafeHwnd() == NULL)
        return;
    // Only the active view with the mouse over it: background documents
    // must not write the status bar or pop up tips.
    if (g_GetActiveView() != this)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CPoint pt(cursor.x, cursor.y);
    if (!ClientRect().PtInRect(pt))
        return;
    SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    if (m_ToolTip.GetSafeHwnd() == NULL)
        return;
    if (m_rcTip.PtInRect(pt))
        return;
    CQVDrwGeneral* pObj = NULL;
    m_ToolTip.DelTool(this, 1);
    if (!GetObjectUnderPoint(pt, pObj))
    {
        m_rcTip = CRect(0, 0, 0, 0);
        m_ToolTip.AddTool(this, "", &m_rcTip, 1);
        return;
    }
    CString text;
    pObj->GetTipText(DrawSettingsFor(NULL), &text);
    m_rcTip = CRect(pt.x - 3, pt.y - 3, pt.x + 3, pt.y + 3);
    m_ToolTip.AddTool(this, text, &m_rcTip, 1);
    m_ToolTip.Activate(TRUE);
}

void CQVView::RButtonPopUp(CPoint point)
{
    CPoint pt = point;
    if (point.x == -1 && point.y == -1)
    {
        CRect rc = ClientRect();
        pt = CPoint(rc.left + 5, rc.top + 5);
    }
    ClientToScreen(&pt);
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUP))
        return;
    if (CMenu* pSub = menu.GetSubMenu(2))
        pSub->TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, GetTopLevelParent());
    menu.DestroyMenu();
}
