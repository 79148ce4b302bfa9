/*
 * Trims objects at cutting edges and extends objects to a boundary, as two commands of the same
 * two-step shape. Step 0 gathers the edges or the boundary through the selection; in step 1 each
 * click looks up the object under it and hands it to DoTrim or DoExtend. Trimming adds the new
 * pieces first and asks the hook afterwards, while extending asks first and then changes the
 * object. Init and Finish both reset the step and the pointers, so nothing carries over from one
 * run to the next.
 */
#include "QVModifyCut.h"

#include "QVModifyShared.h"

IMPLEMENT_DYNAMIC(CQVModifyTrimAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyExtendAction, CQVAction)

using namespace qvmodify;

namespace
{
enum : UINT
{
    IDS_CMD_TRIM = 41218,
    IDS_CMD_EXTEND = 41219,
    IDS_PICK_EDGES = 42073,    // "选择剪切边:"
    IDS_PICK_TRIMMED = 42074,  // "选择修剪的对象:"
    IDS_PICK_BOUNDARY = 42075, // "选择边界线:"
    IDS_PICK_EXTENDED = 42076  // "选择延伸的对象:"
};

// The object under the point: filtered objects and objects outside the
// window are skipped, highlighted ones count.
CQVDrwGeneral* ObjectUnder(CQVDoc* pDoc, const QVPoint2<double>& pt)
{
    return pDoc ? pDoc->SelectByPoint(pt, 1, 1, 1, pDoc->GetDrawList()) : nullptr;
}

// Deletes the objects in the list as well as the list, so it suits only lists whose objects nobody
// else holds.
void FreePieces(CQVDrwList* pPieces)
{
    if (!pPieces)
        return;
    while (!pPieces->IsEmpty())
        delete pPieces->RemoveHead();
    delete pPieces;
}
} // namespace

// ================================================================ trim

CQVModifyTrimAction::CQVModifyTrimAction() : m_nStep(0), m_pEdges(nullptr), m_pObject(nullptr) {}

CQVModifyTrimAction::~CQVModifyTrimAction()
{
    delete static_cast<CQVDrwList*>(m_pEdges);
}

int CQVModifyTrimAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    if (m_pView)
        m_pView->DeselectAll(1);
    Prompt(IDS_CMD_TRIM, 10);
    Prompt(IDS_PICK_EDGES, 10);
    // Drops a list left from an earlier run, so Init can be called again on the same command
    // object.
    delete static_cast<CQVDrwList*>(m_pEdges);
    m_pEdges = nullptr;
    m_pObject = nullptr;
    SetInputState(INPUT_POINT);
    m_nStep = 0;
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyTrimAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep == 0)
        PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
    else
    {
        m_pObject = ObjectUnder(m_pDoc, pt);
        if (m_pObject)
            DoTrim(pt);
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyTrimAction::OnDefault()
{
    if (m_nStep == 0)
    {
        delete static_cast<CQVDrwList*>(m_pEdges);
        // Takes the selection as it stands when Enter is pressed; from here on this command owns
        // the list. An empty selection still leads to step 1, where DoTrim returns at once for
        // each click.
        m_pEdges = m_pDoc ? m_pDoc->GetSelected() : nullptr;
        Prompt(IDS_PICK_TRIMMED, 10);
        if (m_pView)
            m_pView->ChangeCursor(kCursorPickBox);
        m_nStep = 1;
    }
    else
        Finish();
}

void CQVModifyTrimAction::Finish()
{
    // Without an edge list, that is when the command ends in step 0, the selection is not cleared
    // here.
    if (m_pEdges)
    {
        delete static_cast<CQVDrwList*>(m_pEdges);
        m_pEdges = nullptr;
        if (m_pView)
            m_pView->DeselectAll(1);
    }
    m_pObject = nullptr;
    m_nStep = 0;
    CQVAction::Finish();
}

// The pieces join the document before the hook is asked, because the hook is handed the added
// objects themselves. A refusal therefore has to undo both sides: revive the original and delete
// each added piece. When Trim returns NULL the method leaves before anything is added.
void CQVModifyTrimAction::DoTrim(const QVPoint2<double>& pt)
{
    CQVDrwList* pEdges = static_cast<CQVDrwList*>(m_pEdges);
    if (!m_pDoc || !pEdges || pEdges->IsEmpty() || !m_pObject)
        return;
    // A locked object (a plane's boundary, a pair's member) keeps its geometry.
    if (m_pObject->GetLock())
        return;
    tagQVDRAWSETTING settings = m_pDoc->GetDrawSetting();
    // settings is a local copy, so the view is set for this one call and not in the document.
    settings.pView = m_pView;
    CQVDrwList* pPieces = m_pObject->Trim(pEdges, pt, settings);
    if (!pPieces)
        return;
    // A list on the stack: the pointer passed to the hook is good only during that call.
    CQVDrwList added;
    for (POSITION pos = pPieces->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pPiece = m_pDoc->AddObject(*pPieces->GetNext(pos));
        AddToTree(m_pDoc, pPiece);
        added.AddTail(pPiece);
    }
    // The hook receives the new pieces as a list in the object argument.
    if (!m_pDoc->OnObjectChanged(OC_TRIM, m_pObject, reinterpret_cast<CQVDrwGeneral*>(&added)))
    {
        m_pObject->Revive();
        AddToTree(m_pDoc, m_pObject);
        for (POSITION pos = added.GetHeadPosition(); pos;)
            added.GetNext(pos)->Delete();
    }
    else
        m_pDoc->SetModifiedFlag(TRUE);
    FreePieces(pPieces);
    RebuildScreenLists(m_pDoc);
}

// ================================================================ extend

CQVModifyExtendAction::CQVModifyExtendAction() : m_nStep(0), m_pBoundary(nullptr), m_pObject(nullptr) {}
CQVModifyExtendAction::~CQVModifyExtendAction() {}

int CQVModifyExtendAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    if (m_pView)
        m_pView->DeselectAll(1);
    Prompt(IDS_CMD_EXTEND, 10);
    Prompt(IDS_PICK_BOUNDARY, 10);
    SetInputState(INPUT_POINT);
    m_nStep = 0;
    m_pBoundary = nullptr;
    m_pObject = nullptr;
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyExtendAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep == 0)
    {
        PickWithSelect(m_pView, nFlags, pt, FALSE, nullptr);
        // The pick works through the selection, and its first object becomes the boundary. A click
        // that selects nothing leaves the command in step 0 for another try.
        m_pBoundary = m_pDoc ? m_pDoc->GetFirstSelected() : nullptr;
        if (m_pBoundary)
        {
            Prompt(IDS_PICK_EXTENDED, 10);
            m_nStep = 1;
        }
    }
    else
    {
        m_pObject = ObjectUnder(m_pDoc, pt);
        if (m_pObject)
            DoExtend(pt);
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyExtendAction::OnDefault()
{
    if (m_nStep == 0)
    {
        Prompt(IDS_PICK_EXTENDED, 10);
        if (m_pView)
            m_pView->ChangeCursor(kCursorPickBox);
        // m_pBoundary is still null on this path, so DoExtend returns early for every later click.
        m_nStep = 1;
    }
    else
        Finish();
}

void CQVModifyExtendAction::Finish()
{
    if (m_pBoundary)
    {
        m_pBoundary->Highlight(0, 1);
        if (m_pView)
            m_pView->QVUpdateWindow();
        m_pBoundary = nullptr;
    }
    m_pObject = nullptr;
    m_nStep = 0;
    CQVAction::Finish();
}

// The click point has already served to find the object and plays no part here. Extend is called
// on the boundary with the object to extend as its argument, not the other way round. The document
// counts as modified only if Extend reports success.
void CQVModifyExtendAction::DoExtend(const QVPoint2<double>&)
{
    if (!m_pDoc || !m_pBoundary || !m_pObject)
        return;
    // A locked object keeps its geometry; the hook is not asked about it.
    if (m_pObject->GetLock())
        return;
    if (!m_pDoc->OnObjectChanged(OC_EXTEND, m_pObject, nullptr))
        return;
    if (m_pBoundary->Extend(m_pObject))
    {
        m_pDoc->SetModifiedFlag(TRUE);
        RebuildScreenLists(m_pDoc);
    }
}
