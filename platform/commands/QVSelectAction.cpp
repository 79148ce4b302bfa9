/*
 * Selects objects on the drawing, singly by a click or together by a rectangle. A click is first
 * tried as a point pick; on a miss, or at once with Shift, and if automatic box selection is on,
 * it is passed to the one shared box command, which takes it as its first corner and becomes the
 * view's current action until the second. Hits pass an optional filter, are highlighted and
 * redrawn directly on the window, and the document is told. The selection itself lives in the
 * objects' highlight state, not in these commands.
 */
#include "QVSelectAction.h"

#include <algorithm>
#include <optional>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"
#include "QVViewMath.h"
#include "fw_windc.h"

IMPLEMENT_DYNAMIC(CQVSelectAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVBoxSelectAction, CQVAction)

namespace
{
// The document's drawing settings for highlighting in pView, with a client
// DC (when the view has a window) in copy-pen mode on the background colour.
struct SelectDrawing
{
    tagQVDRAWSETTING settings;
    // settings.pDC points into this member, so the settings can be used for drawing only while
    // this object lives. Without a window pDC stays null.
    std::optional<CClientDC> dc;

    SelectDrawing(CQVView* pView, CQVDoc* pDoc) : settings(pDoc->GetDrawSetting())
    {
        settings.pView = pView;
        settings.pDC = nullptr;
        if (pView && pView->GetSafeHwnd())
        {
            dc.emplace(pView);
            dc->SetBkColor(QVFloatToColorref(settings.ColorInfo.fBackground));
            dc->SetROP2(R2_COPYPEN);
            settings.pDC = &*dc;
        }
    }
};

// Replaces the Shift and Control bits with the keyboard state, where a negative GetKeyState means
// the key is down. The other flag bits pass through.
UINT KeyFlags(UINT nFlags)
{
    nFlags &= ~(UINT)(QVMK_SHIFT | QVMK_CONTROL);
    if (GetKeyState(VK_SHIFT) < 0)
        nFlags |= QVMK_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        nFlags |= QVMK_CONTROL;
    return nFlags;
}
} // namespace

// ---------------------------------------------------------------- CQVSelectAction

CQVSelectAction::CQVSelectAction() : m_bAutoBoxSelect(1), m_pfnFilter(nullptr) {}
CQVSelectAction::~CQVSelectAction() {}

int CQVSelectAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    EnableUndo(0);
    return 1;
}

// Needs a non-null m_pView. The filter is set at each start, even to null, because the shared box
// may still hold that of another command. The current action is passed to Init before the box
// takes its place, which lets the box return to it.
void CQVSelectAction::StartBoxSelect(UINT nFlags, const QVPoint2<double>& pt)
{
    CQVBoxSelectAction& box = CQVBoxSelectAction::Shared();
    box.SetFilterObjectsProc(m_pfnFilter);
    if (box.Init(m_pView, m_pView->m_pCurAction))
    {
        box.OnLButtonDown(nFlags, pt);
        m_pView->m_pCurAction = &box;
    }
}

void CQVSelectAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (!m_pView || !m_pDoc)
        return;
    const int nOldCursor = m_pView->ChangeCursor(0);
    nFlags = KeyFlags(nFlags);
    const BOOL bCtrl = (nFlags & QVMK_CONTROL) != 0;

    if ((nFlags & QVMK_SHIFT) && m_bAutoBoxSelect)
    {
        // The box saves the cursor it finds: give it this command's own.
        m_pView->ChangeCursor(nOldCursor);
        StartBoxSelect(nFlags, pt);
        return;
    }

    CQVDrwGeneral* pObj = nullptr;
    {
        // The block ends the life of the client DC before a box selection, which opens its own,
        // can start.
        SelectDrawing draw(m_pView, m_pDoc);
        pObj = m_pDoc->SelectByPoint(pt, 1, 1, bCtrl, m_pView->GetScreenList());
        if (pObj)
        {
            BOOL bAccepted = TRUE;
            // The filter works on lists, so the object is wrapped in a list of one, and a zero
            // result rejects it. pObj stays set then, so a rejected object does not start a box as
            // a miss would.
            if (m_pfnFilter)
            {
                CQVDrwList one;
                one.AddTail(pObj);
                bAccepted = m_pfnFilter(&one, m_pDoc) != 0;
                one.RemoveAll();
            }
            if (bAccepted)
            {
                // A plain click on a highlighted object leaves it highlighted; Control switches it
                // off. Objects that allow multiple selection are highlighted again at each pick
                // and never reach the Control branch.
                if (!pObj->IsHighlighted() || pObj->AllowMultiSelect())
                {
                    pObj->Highlight(TRUE, 1);
                    DrawObject(pObj, draw.settings);
                }
                else if (bCtrl)
                {
                    DrawObject(pObj, draw.settings);
                    pObj->Highlight(FALSE, 1);
                    DrawObject(pObj, draw.settings);
                }
                m_pDoc->OnSelectionChanged();
            }
        }
    }
    m_pView->ChangeCursor(nOldCursor);

    if (!pObj && m_bAutoBoxSelect)
        StartBoxSelect(nFlags, pt);
}

int CQVSelectAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == 13)
        return 1;
    if (nChar == 27)
    {
        // The cancelling Esc of a starting command changes nothing.
        if (nRepCnt == 0)
            return 0;
        Prompt(42003, ' ');
        if (m_pView)
        {
            m_pView->ChangeCursor(0);
            m_pView->DeselectAll(1);
            m_pView->ChangeCursor(2);
        }
        Finish();
        return 0;
    }
    return CQVAction::OnChar(nChar, nRepCnt, nFlags);
}

// ---------------------------------------------------------------- CQVBoxSelectAction

CQVBoxSelectAction::CQVBoxSelectAction() : m_bHasFirstCorner(0), m_pfnFilter(nullptr)
{
    SetTransparent(1);
}

CQVBoxSelectAction::~CQVBoxSelectAction() {}

// One instance serves every caller, so its corners and filter are shared state: Init drops an old
// first corner and StartBoxSelect replaces the filter.
CQVBoxSelectAction& CQVBoxSelectAction::Shared()
{
    static CQVBoxSelectAction box;
    return box;
}

int CQVBoxSelectAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    SetInputState(INPUT_POINT);
    EnableUndo(0);
    m_bHasFirstCorner = 0;
    if (m_pView)
        m_pView->ChangeCursor(0);
    return 1;
}

void CQVBoxSelectAction::XorBox(const QVPoint2<double>& pt)
{
    if (!m_pView || !m_pView->GetSafeHwnd() || !m_pDoc)
        return;
    QVPoint2<double> pts[2] = {m_ptFirstCorner, pt};
    m_pView->GL_LPtoDP(pts, 2);
    CClientDC dc(m_pView);
    // Solid to the right, dotted to the left or straight up and down, matching the mode
    // OnLButtonDown picks at the second corner. The style depends only on the two points, so a
    // repeated call erases exactly.
    CPen pen(pt.x > m_ptFirstCorner.x ? PS_SOLID : PS_DOT, 0, RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    // In opaque mode the gaps of the dotted pen would be painted in the background colour too.
    const int oldBk = dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(QVFloatToColorref(m_pDoc->GetDrawSetting().ColorInfo.fBackground));
    dc.Rectangle(QVSaturateInt(pts[0].x), QVSaturateInt(pts[0].y), QVSaturateInt(pts[1].x),
                 QVSaturateInt(pts[1].y));
    dc.SetBkMode(oldBk);
    dc.SetROP2(oldRop);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CQVBoxSelectAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (!m_bHasFirstCorner)
    {
        m_ptFirstCorner = m_ptLastCorner = pt;
        m_bHasFirstCorner = 1;
        if (m_pView && m_bPromptFlag)
            m_pView->Prompt(42006, ' ');
        CQVAction::OnLButtonDown(nFlags, pt);
        return;
    }
    if (!m_pView || !m_pDoc)
        return;

    // The rubber box goes before any object is redrawn, since XOR restores only pixels that
    // nothing else has changed.
    if (m_bClearFlag)
        ClearRubber();
    CQVAction::OnLButtonDown(nFlags, pt);
    {
        SelectDrawing draw(m_pView, m_pDoc);
        // Sorting the corners loses the drag direction, so the mode below is taken from the
        // original points: (10, 5) then (4, 9) gives the rectangle 4, 5 to 10, 9 and mode 1.
        const QVRect2<double> rect(std::min(m_ptFirstCorner.x, pt.x), std::min(m_ptFirstCorner.y, pt.y),
                                   std::max(m_ptFirstCorner.x, pt.x), std::max(m_ptFirstCorner.y, pt.y));
        // Dragged to the left (or not at all) is crossing.
        const int nMode = m_ptFirstCorner.x >= pt.x ? 1 : 0;
        const BOOL bCtrl = (nFlags & QVMK_CONTROL) != 0;
        CQVDrwList* pList = m_pDoc->SelectByRectangle(rect, nMode, 1, 1, bCtrl, m_pView->GetScreenList());
        if (pList)
        {
            if (!pList->IsEmpty() && m_pfnFilter)
            {
                // The result is not tested here, unlike in the point pick: an object is kept out
                // only if the filter removes it from pList. This command's prompts are off during
                // the call and then put back as they were.
                const int old = m_bPromptFlag;
                SetPromptFlag(0);
                m_pfnFilter(pList, m_pDoc);
                SetPromptFlag(old);
            }
            for (POSITION pos = pList->GetHeadPosition(); pos;)
            {
                CQVDrwGeneral* pObj = pList->GetNext(pos);
                // Control toggles each object in the list: a box over a highlighted A and a plain
                // B leaves only B highlighted. Without Control, A stays as it is.
                if (!pObj->IsHighlighted())
                {
                    pObj->Highlight(TRUE, 1);
                    DrawObject(pObj, draw.settings);
                }
                else if (bCtrl)
                {
                    DrawObject(pObj, draw.settings);
                    pObj->Highlight(FALSE, 1);
                    DrawObject(pObj, draw.settings);
                }
            }
            pList->RemoveAll();
            delete pList;
        }
        // Told once for the whole box, even when it caught nothing.
        m_pDoc->OnSelectionChanged();
    }
    Finish();
}

void CQVBoxSelectAction::OnMouseMove(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_bHasFirstCorner)
    {
        if (m_bClearFlag)
            XorBox(m_ptLastCorner);
        XorBox(pt);
        SetClearFlag(1);
        m_ptLastCorner = pt;
    }
    CQVAction::OnMouseMove(nFlags, pt);
}

void CQVBoxSelectAction::ClearRubber()
{
    XorBox(m_ptLastCorner);
    CQVAction::ClearRubber();
}

void CQVBoxSelectAction::Finish()
{
    // Prompts are muted while the base class ends the command and turned on again for the next use
    // of the shared box. m_pView, m_pPrevAction and m_strPrevPrompt are read after that call, so
    // the base Finish must leave them intact.
    SetPromptFlag(0);
    CQVAction::Finish();
    SetPromptFlag(1);
    if (!m_pView)
        return;
    if (m_pPrevAction)
    {
        CString prompt = m_strPrevPrompt;
        m_pView->Prompt(prompt, 10);
    }
    else
    {
        CString empty;
        Prompt(empty, 10);
    }
}
