/*
 * Copies, moves, mirrors and offsets drawing objects interactively; in each command m_nStep
 * decides what a click, a typed word or an empty Enter means. Copy, move and mirror collect picks
 * at step 0, or skip to step 1 when EstablishTempList can take a selection from the document. Two
 * clicks then fix a rubber line while XOR ghosts follow the mouse, and the points read back from
 * that line drive DoCopy, DoMove or DoMirror. Their Finish must erase the ghosts before it frees
 * them and the selection list. Offset uses no ghosts: after a distance is set it alternates
 * between picking one object and giving a side or point until Enter ends it. Every change is put
 * to the document's OnObjectChanged, and a refused one is dropped.
 */
#include "QVModifyTransform.h"

#include <cmath>

#include "QVCmdView.h"
#include "QVModifyShared.h"

IMPLEMENT_DYNAMIC(CQVModifyCopyAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyMoveAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyMirrorAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyOffsetAction, CQVAction)

using namespace qvmodify;

namespace
{
// Ids of the string table, so the numbers must agree with the resources. Some of the strings are
// format texts, whose conversions must fit the arguments passed to Format.
enum : UINT
{
    IDS_CMD_COPY = 41215,
    IDS_CMD_MOVE = 41214,
    IDS_CMD_MIRROR = 41216,
    IDS_CMD_OFFSET = 41217,
    IDS_SELECT_OBJECTS = 42057, // "选择对象:"
    IDS_FOUND = 42058,          // "找到%d个对象"
    IDS_BASE_POINT = 42059,     // "指定基准点或者位移:"
    IDS_SECOND_OR_DISP = 42060, // "指定第二点或者<用第一点坐标做为位移值>:"
    IDS_ALL_LOCKED = 42061,     // "*无法移动锁定的对象*"
    IDS_IGNORED_LOCKED = 42062, // "忽略%d个锁定的对象!"
    IDS_BASE_OR_MULTI = 42063,  // "指定基准点或者位移，或者[Multiple]:"
    IDS_SECOND_POINT = 42064,   // "指定第二点:"
    IDS_MIRROR_FIRST = 42065,   // "指定镜象直线上的第一点:"
    IDS_MIRROR_SECOND = 42066,  // "指定镜象指线上的第二点:" (its wording as it stands)
    IDS_DELETE_SOURCE = 42067,  // "删除原来的对象?[Yes/No]<N>:"
    IDS_OFFSET_DISTANCE = 42068,
    IDS_OFFSET_SECOND = 42069,
    IDS_OFFSET_OBJECT = 42070,
    IDS_OFFSET_SIDE = 42071,
    IDS_OFFSET_THROUGH = 42072,
    IDS_CANNOT_COPY = 42210 // "*指定的对象无法复制*"
};

// The cast is unchecked. It holds because the selection lists of these commands come from
// GetSelected, which hands out a CQVDrwList.
CQVDrwList* AsDrwList(CObList* p)
{
    return static_cast<CQVDrwList*>(p);
}

// The UINT overload of Format loads the format from the string table, so the resource must keep
// exactly one %d for the int.
CString FoundText(int n)
{
    CString text;
    text.Format((UINT)IDS_FOUND, n);
    return text;
}

CString IgnoredText(int n)
{
    CString text;
    text.Format((UINT)IDS_IGNORED_LOCKED, n);
    return text;
}

// Un-highlights every object of the selection list and frees the list.
void ReleaseSelection(CObList*& pSelected)
{
    if (!pSelected)
        return;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
        static_cast<CQVDrwGeneral*>(pSelected->GetNext(pos))->Highlight(0, 1);
    delete AsDrwList(pSelected);
    pSelected = nullptr;
}

// Frees the list alone: the objects in it belong to the document and are not touched, not even
// their highlighting. ReleaseSelection is the variant that walks the objects first.
void FreeSelection(CObList*& pSelected)
{
    delete AsDrwList(pSelected);
    pSelected = nullptr;
}

CString WithSuffix(const CString& name, const char* suffix)
{
    return name + suffix;
}

// The class CQVBnd and all derived, once the boundary conditions exist.
bool IsBoundaryCondition(const CQVDrwGeneral* pObj)
{
    // Looked up by name, so this code needs no declaration of the class; the answer is kept for
    // later calls, and a null one makes the test false.
    static CRuntimeClass* pBnd = CRuntimeClass::FromName("CQVBnd");
    return pBnd && pObj->IsKindOf(pBnd);
}

// The common end of copy, move and mirror: ghosts erased and freed, the
// selection released, screen lists rebuilt.
void EndTransform(CObList*& pGhosts, CObList*& pSelected, CQVDoc* pDoc)
{
    // The ghosts must already be off the screen here: XOR erasing means drawing them once more,
    // which is impossible after they are deleted.
    DeleteObjects(pGhosts);
    ReleaseSelection(pSelected);
    RebuildScreenLists(pDoc);
}
} // namespace

// ================================================================ copy

CQVModifyCopyAction::CQVModifyCopyAction()
    : m_nStep(0), m_pGhosts(nullptr), m_pSelected(nullptr), m_ptGhost(0.0, 0.0), m_bMultiple(0)
{
}

CQVModifyCopyAction::~CQVModifyCopyAction()
{
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
}

// Handed to the temporary select command as its filter. It takes finite element objects and
// boundary conditions out of the candidate list without deleting them, and answers 1 while
// something is left. A null list or an emptied one answers 0, the emptied one with a red message
// when prompting is on.
int CQVModifyCopyAction::FilterSeleted(CTypedPtrList<CObList, CQVDrwGeneral*>* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the test, so the object's own position is kept for RemoveAt,
        // and the walk continues from a node that still exists.
        POSITION at = pos;
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsFEMObject() || IsBoundaryCondition(pObj))
            pList->RemoveAt(at);
    }
    if (!pList->IsEmpty())
        return 1;
    if (CQVAction::GetPromptFlag() && pDoc)
    {
        if (CQVCmdView* pCmd = pDoc->GetCommandView())
        {
            // The text read here is prompted again after the error message, so that the message
            // does not leave the command window without it.
            CString current;
            pCmd->GetLastInputString(&current);
            CString text;
            AfxLoadString(IDS_CANNOT_COPY, text);
            pCmd->SetColor(RGB(255, 0, 0));
            pCmd->Prompt(text, 10);
            pCmd->Prompt(current, 10);
        }
    }
    return 0;
}

// Answers 1 on both paths, since even with a selection at hand the command still needs points from
// the user. Ghosts and list of an earlier run are freed first, so Init may be called again on the
// same object.
int CQVModifyCopyAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_COPY, 10);
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
    m_ptGhost = QVPoint2<double>(0.0, 0.0);
    m_bMultiple = 0;
    SetInputState(INPUT_POINT);
    if (EstablishTempList())
        m_nStep = 1;
    else
    {
        m_nStep = 0;
        if (m_pView)
            m_pView->ChangeCursor(kCursorPickBox);
        Prompt(IDS_SELECT_OBJECTS, 10);
    }
    return 1;
}

// Takes the document's current selection as the working set and makes one ghost per object. On
// success the step becomes 1 and the first point is asked for; on FALSE the step is left to the
// caller, which stays at or returns to picking.
BOOL CQVModifyCopyAction::EstablishTempList()
{
    if (!m_pDoc)
        return FALSE;
    FreeSelection(m_pSelected);
    DeleteObjects(m_pGhosts);
    // The list is the caller's to free, also when it is empty; once stored in m_pSelected it lives
    // until Finish, the next Init or the destructor.
    CQVDrwList* pSelected = m_pDoc->GetSelected();
    if (pSelected->IsEmpty())
    {
        delete pSelected;
        return FALSE;
    }
    m_pSelected = pSelected;
    CQVDrwList* pGhosts = new CQVDrwList;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
        pGhosts->AddTail(MakeGhost(pSelected->GetNext(pos), m_pDoc));
    m_pGhosts = pGhosts;
    CString found = FoundText((int)pSelected->GetCount());
    Prompt(found, ' ');
    Prompt(IDS_BASE_OR_MULTI, 10);
    m_nStep = 1;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(kCursorCross);
    return TRUE;
}

// Step 0 picks, step 1 sets the base point, step 2 sets the target. In multiple mode step 2 is
// never left by a click, so each further click makes another set of copies.
void CQVModifyCopyAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    switch (m_nStep)
    {
    case 0:
        PickWithSelect(m_pView, nFlags, pt, TRUE, &CQVModifyCopyAction::FilterSeleted);
        break;
    case 1:
        RubberLineFirstPoint(nFlags, pt);
        // The ghosts still lie on their sources, so the base point is the reference from which
        // their first displacement is measured.
        m_ptGhost = pt;
        Prompt(m_bMultiple ? IDS_SECOND_POINT : IDS_SECOND_OR_DISP, 10);
        m_nStep = 2;
        break;
    case 2:
    {
        QVPoint2<double> from, to;
        RubberLineSecondPoint(nFlags, pt);
        RubberLineGetPoints(&from, &to);
        DoCopy(from, to);
        if (!m_bMultiple)
        {
            // The base handler runs before Finish, and the return keeps the call at the end of the
            // method from running it again on a finished command.
            CQVAction::OnLButtonDown(nFlags, pt);
            Finish();
            return;
        }
        RebuildScreenLists(m_pDoc);
        Prompt(IDS_SECOND_POINT, 10);
        break;
    }
    default:
        break;
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Moves the ghosts by the difference from the last mouse position, not from the base point. With
// base (10,10) and mouse positions (15,10) and (18,12), the steps are (5,0) and (3,2), together
// (8,2), which is the displacement from the base.
void CQVModifyCopyAction::OnMouseMove(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep != 2 || !m_pGhosts)
        return;
    // XOR erases only when the ghosts are drawn again exactly where they were, so this comes
    // before they move. The flag tells whether they are on the screen at all; without the test the
    // first move would draw them instead of erasing.
    if (m_bClearFlag)
        XorDraw(m_pGhosts, m_pView, m_pDoc);
    RubberLineRubberPoint(nFlags, pt);
    QVPoint2<double> e;
    // The end point is read back from the rubber line instead of using pt, so that ghosts, line
    // and final copy share the same point.
    RubberLineGetPoints(nullptr, &e);
    for (POSITION pos = m_pGhosts->GetHeadPosition(); pos;)
        static_cast<CQVDrwGeneral*>(m_pGhosts->GetNext(pos))->Move(m_ptGhost, e);
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    m_ptGhost = e;
    SetClearFlag(1);
}

// The multiple keyword counts only at step 1, before the base point is given; everything else goes
// to the base class.
void CQVModifyCopyAction::OnInput(const CString& str)
{
    if (m_nStep == 1 && !str.IsEmpty() && KeywordCompare(str, "multiple"))
    {
        m_bMultiple = 1;
        Prompt(IDS_BASE_POINT, 10);
        return;
    }
    CQVAction::OnInput(str);
}

// Empty Enter: at step 0 it closes the picking, or ends the command if nothing is selected; at
// step 2 it ends multiple mode or applies the base point as a displacement. Other steps have no
// default and report an error.
void CQVModifyCopyAction::OnDefault()
{
    switch (m_nStep)
    {
    case 0:
        if (!m_pDoc || !m_pDoc->GetFirstSelected())
            Finish();
        else if (!EstablishTempList())
            Prompt(IDS_SELECT_OBJECTS, 10);
        break;
    case 2:
        if (m_bMultiple)
            Finish();
        else
        {
            // The displacement is the base point's own coordinates.
            QVPoint2<double> base;
            // The base must be read before the rubber line is cleared. The line is then restarted
            // at the origin and a click at the base is simulated: base (30,20) gives from (0,0)
            // and to (30,20), so the copies are shifted by (30,20).
            RubberLineGetPoints(&base, nullptr);
            ClearRubberLine();
            RubberLineFirstPoint(QVMK_TYPED, QVPoint2<double>(0.0, 0.0));
            OnMouseMove(QVMK_TYPED, base);
            OnLButtonDown(QVMK_TYPED, base);
        }
        break;
    default:
        ErrorMessage();
        break;
    }
}

// Drawing the ghosts a second time removes them, but called while they are not visible this would
// paint them. Finish therefore checks m_bClearFlag first.
void CQVModifyCopyAction::ClearRubber()
{
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    CQVAction::ClearRubber();
}

// Order matters: erase the ghosts while they exist, then free them and the selection, and let the
// base class finish last.
void CQVModifyCopyAction::Finish()
{
    if (m_bClearFlag)
        ClearRubber();
    EndTransform(m_pGhosts, m_pSelected, m_pDoc);
    m_nStep = 0;
    CQVAction::Finish();
}

// Each copy enters the document before the hook is asked, because the hook receives source and
// copy together. At that moment the copy still has the source's position; name, displacement and
// tree entry follow only on consent, and a refused copy is deleted again.
void CQVModifyCopyAction::DoCopy(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    if (!m_pDoc || !m_pSelected)
        return;
    for (POSITION pos = m_pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pSource = static_cast<CQVDrwGeneral*>(m_pSelected->GetNext(pos));
        CQVDrwGeneral* pCopy = AddCopy(m_pDoc, pSource);
        if (m_pDoc->OnObjectChanged(OC_COPY, pSource, pCopy))
        {
            pCopy->SetName(WithSuffix(pSource->GetName(), QV_COPY_SUFFIX));
            pCopy->Move(from, to);
            AddToTree(m_pDoc, pCopy);
            pCopy->Highlight(0, 1);
        }
        else
            pCopy->Delete();
    }
}

// ================================================================ move

CQVModifyMoveAction::CQVModifyMoveAction()
    : m_nStep(0), m_pGhosts(nullptr), m_pSelected(nullptr), m_ptGhost(0.0, 0.0)
{
}

CQVModifyMoveAction::~CQVModifyMoveAction()
{
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
}

int CQVModifyMoveAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_MOVE, 10);
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
    m_ptGhost = QVPoint2<double>(0.0, 0.0);
    SetInputState(INPUT_POINT);
    if (EstablishTempList())
        m_nStep = 1;
    else
    {
        m_nStep = 0;
        if (m_pView)
            m_pView->ChangeCursor(kCursorPickBox);
        Prompt(IDS_SELECT_OBJECTS, 10);
    }
    return 1;
}

// Like the copy command's, but locked objects get no ghost and lose their highlighting. They stay
// in m_pSelected, so DoMove has to test the lock again. With 5 objects of which 2 are locked, 3
// ghosts are made and the prompts report 5 found and 2 ignored.
BOOL CQVModifyMoveAction::EstablishTempList()
{
    if (!m_pDoc)
        return FALSE;
    FreeSelection(m_pSelected);
    DeleteObjects(m_pGhosts);
    CQVDrwList* pSelected = m_pDoc->GetSelected();
    if (pSelected->IsEmpty())
    {
        delete pSelected;
        return FALSE;
    }
    const int nAll = (int)pSelected->GetCount();
    int nLocked = 0;
    CQVDrwList* pGhosts = new CQVDrwList;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pSelected->GetNext(pos);
        if (pObj->GetLock())
        {
            pObj->Highlight(0, 1);
            ++nLocked;
        }
        else
            pGhosts->AddTail(MakeGhost(pObj, m_pDoc));
    }
    if (nLocked > 0 && m_pView)
        m_pView->QVUpdateWindow();
    // The empty selection was dealt with above, so equality means that at least one object was
    // there and every one is locked. No ghost was made in that case, so deleting the two lists is
    // enough; neither has reached a member yet.
    if (nLocked == nAll)
    {
        delete pSelected;
        delete pGhosts;
        Prompt(IDS_ALL_LOCKED, 10);
        return FALSE;
    }
    m_pSelected = pSelected;
    m_pGhosts = pGhosts;
    CString found = FoundText(nAll);
    Prompt(found, ' ');
    if (nLocked > 0)
    {
        CString ignored = IgnoredText(nLocked);
        Prompt(ignored, ',');
    }
    Prompt(IDS_BASE_POINT, 10);
    m_nStep = 1;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(kCursorCross);
    return TRUE;
}

// Same steps as copy without the multiple mode: the second point always moves the objects and ends
// the command.
void CQVModifyMoveAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    switch (m_nStep)
    {
    case 0:
        // No filter is set: locked objects can be picked here and are sorted out when the
        // selection is taken over.
        PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
        break;
    case 1:
        RubberLineFirstPoint(nFlags, pt);
        m_ptGhost = pt;
        Prompt(IDS_SECOND_OR_DISP, 10);
        m_nStep = 2;
        break;
    case 2:
    {
        QVPoint2<double> from, to;
        RubberLineSecondPoint(nFlags, pt);
        RubberLineGetPoints(&from, &to);
        DoMove(from, to);
        CQVAction::OnLButtonDown(nFlags, pt);
        Finish();
        return;
    }
    default:
        break;
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Works as in the copy command: erase at the old place, shift by the step since the last position,
// draw, and only then remember the position and set the flag.
void CQVModifyMoveAction::OnMouseMove(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep != 2 || !m_pGhosts)
        return;
    if (m_bClearFlag)
        XorDraw(m_pGhosts, m_pView, m_pDoc);
    RubberLineRubberPoint(nFlags, pt);
    QVPoint2<double> e;
    RubberLineGetPoints(nullptr, &e);
    for (POSITION pos = m_pGhosts->GetHeadPosition(); pos;)
        static_cast<CQVDrwGeneral*>(m_pGhosts->GetNext(pos))->Move(m_ptGhost, e);
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    m_ptGhost = e;
    SetClearFlag(1);
}

void CQVModifyMoveAction::OnDefault()
{
    switch (m_nStep)
    {
    case 0:
        if (!m_pDoc || !m_pDoc->GetFirstSelected())
            Finish();
        else if (!EstablishTempList())
            Prompt(IDS_SELECT_OBJECTS, 10);
        break;
    case 2:
    {
        // The displacement is the base point's own coordinates.
        QVPoint2<double> base;
        // As in copy, Enter turns the base point into a displacement from the origin: base (5,0)
        // moves everything by 5 along x.
        RubberLineGetPoints(&base, nullptr);
        ClearRubberLine();
        RubberLineFirstPoint(QVMK_TYPED, QVPoint2<double>(0.0, 0.0));
        OnMouseMove(QVMK_TYPED, base);
        OnLButtonDown(QVMK_TYPED, base);
        break;
    }
    default:
        ErrorMessage();
        break;
    }
}

void CQVModifyMoveAction::ClearRubber()
{
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    CQVAction::ClearRubber();
}

// The ghosts are erased through ClearRubber before EndTransform deletes them; the list goes with
// them, so DoMove has to run earlier.
void CQVModifyMoveAction::Finish()
{
    if (m_bClearFlag)
        ClearRubber();
    EndTransform(m_pGhosts, m_pSelected, m_pDoc);
    m_nStep = 0;
    CQVAction::Finish();
}

// The hook is asked before each object is touched, so a refused object keeps its place and the
// others still move. The document is marked as modified only if at least one object moved.
void CQVModifyMoveAction::DoMove(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    if (!m_pDoc || !m_pSelected)
        return;
    BOOL bMoved = FALSE;
    for (POSITION pos = m_pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = static_cast<CQVDrwGeneral*>(m_pSelected->GetNext(pos));
        if (pObj->GetLock())
            continue;
        if (m_pDoc->OnObjectChanged(OC_MOVE, pObj, nullptr))
        {
            pObj->Move(from, to);
            bMoved = TRUE;
        }
    }
    // Moved geometry must be saved like any other change.
    if (bMoved)
        m_pDoc->SetModifiedFlag(TRUE);
}

// ================================================================ mirror

CQVModifyMirrorAction::CQVModifyMirrorAction()
    : m_nStep(0), m_pGhosts(nullptr), m_pSelected(nullptr), m_bDeleteSource(0)
{
}

CQVModifyMirrorAction::~CQVModifyMirrorAction()
{
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
}

int CQVModifyMirrorAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_MIRROR, 10);
    DeleteObjects(m_pGhosts);
    FreeSelection(m_pSelected);
    m_bDeleteSource = 0;
    SetInputState(INPUT_POINT);
    if (EstablishTempList())
        m_nStep = 1;
    else
    {
        m_nStep = 0;
        if (m_pView)
            m_pView->ChangeCursor(kCursorPickBox);
        Prompt(IDS_SELECT_OBJECTS, 10);
    }
    return 1;
}

// Makes no ghosts, unlike copy and move: a reflection depends on the mirror line, so OnMouseMove
// builds them anew. Locked objects are accepted, since mirroring leaves the source alone unless
// its deletion is asked for.
BOOL CQVModifyMirrorAction::EstablishTempList()
{
    if (!m_pDoc)
        return FALSE;
    FreeSelection(m_pSelected);
    CQVDrwList* pSelected = m_pDoc->GetSelected();
    if (pSelected->IsEmpty())
    {
        delete pSelected;
        return FALSE;
    }
    m_pSelected = pSelected;
    CString found = FoundText((int)pSelected->GetCount());
    Prompt(found, ' ');
    Prompt(IDS_MIRROR_FIRST, 10);
    m_nStep = 1;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(kCursorCross);
    return TRUE;
}

// The second click only fixes the mirror line. The work waits at step 3 for the answer about the
// source, and the rubber line must keep its two points until DoMirror reads them.
void CQVModifyMirrorAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    switch (m_nStep)
    {
    case 0:
        PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
        break;
    case 1:
        RubberLineFirstPoint(nFlags, pt);
        Prompt(IDS_MIRROR_SECOND, 10);
        m_nStep = 2;
        break;
    case 2:
        RubberLineSecondPoint(nFlags, pt);
        RebuildScreenLists(m_pDoc);
        Prompt(IDS_DELETE_SOURCE, 10);
        EnableObjectSnap(0);
        m_nStep = 3;
        break;
    default:
        break;
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Replaces the whole ghost list on each move: the old ghosts are erased, then deleted, and new
// ones are reflected in the line from the first point to the mouse. The guard tests m_pSelected,
// not m_pGhosts, because no ghosts exist before the first move.
void CQVModifyMirrorAction::OnMouseMove(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep != 2 || !m_pSelected)
        return;
    if (m_bClearFlag)
        XorDraw(m_pGhosts, m_pView, m_pDoc);
    DeleteObjects(m_pGhosts);
    RubberLineRubberPoint(nFlags, pt);
    QVPoint2<double> p1, p2;
    RubberLineGetPoints(&p1, &p2);
    CQVDrwList* pGhosts = new CQVDrwList;
    const COLORREF background = QVFloatToColorref(m_pDoc->GetDrawSetting().ColorInfo.fBackground);
    for (POSITION pos = m_pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pGhost = static_cast<CQVDrwGeneral*>(m_pSelected->GetNext(pos))->Mirror(p1, p2);
        if (!pGhost)
            continue;
        pGhost->Highlight(0, 1);
        // Worked example on a white background 0xFFFFFF: a red object 0x0000FF gets the ghost
        // colour 0xFFFF00. XOR drawing on white gives 0x0000FF, the red again, and a second
        // drawing gives back 0xFFFFFF.
        pGhost->SetColor(pGhost->GetColor() ^ background, TRUE);
        pGhosts->AddTail(pGhost);
    }
    m_pGhosts = pGhosts;
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    SetClearFlag(1);
}

// At step 3 yes or no does the work and ends the command. Other text goes to the base class and
// the question stays open, as the step is unchanged.
void CQVModifyMirrorAction::OnInput(const CString& str)
{
    if (m_nStep == 3 && !str.IsEmpty())
    {
        if (KeywordCompare(str, "yes"))
            m_bDeleteSource = 1;
        else if (KeywordCompare(str, "no"))
            m_bDeleteSource = 0;
        else
        {
            CQVAction::OnInput(str);
            return;
        }
        DoMirror();
        Finish();
        return;
    }
    CQVAction::OnInput(str);
}

void CQVModifyMirrorAction::OnDefault()
{
    switch (m_nStep)
    {
    case 0:
        if (!m_pDoc || !m_pDoc->GetFirstSelected())
            Finish();
        else if (!EstablishTempList())
            Prompt(IDS_SELECT_OBJECTS, 10);
        break;
    // Enter takes the default shown in the prompt and keeps the sources. DoMirror must precede
    // Finish, which frees the selection it walks.
    case 3:
        m_bDeleteSource = 0;
        DoMirror();
        Finish();
        break;
    default:
        ErrorMessage();
        break;
    }
}

void CQVModifyMirrorAction::ClearRubber()
{
    XorDraw(m_pGhosts, m_pView, m_pDoc);
    CQVAction::ClearRubber();
}

void CQVModifyMirrorAction::Finish()
{
    if (m_bClearFlag)
        ClearRubber();
    EndTransform(m_pGhosts, m_pSelected, m_pDoc);
    m_nStep = 0;
    CQVAction::Finish();
}

// Mirror returns a temporary object that this method owns; the document receives its own copy
// through AddCopy, and the temporary is deleted whether the hook agrees or not. A source without a
// usable mirror image, or whose copy is refused, is skipped before the deletion step, so it is
// never lost without a replacement.
void CQVModifyMirrorAction::DoMirror()
{
    if (!m_pDoc || !m_pSelected)
        return;
    QVPoint2<double> p1, p2;
    RubberLineGetPoints(&p1, &p2);
    int nLocked = 0;
    for (POSITION pos = m_pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pSource = static_cast<CQVDrwGeneral*>(m_pSelected->GetNext(pos));
        CQVDrwGeneral* pMirrored = pSource->Mirror(p1, p2);
        if (!pMirrored)
            continue;
        // A class without a mirror of its own answers a plain base object
        // with no geometry: nothing to add.
        if (pMirrored->GetRuntimeClass() == RUNTIME_CLASS(CQVDrwGeneral) &&
            pSource->GetRuntimeClass() != RUNTIME_CLASS(CQVDrwGeneral))
        {
            delete pMirrored;
            continue;
        }
        // Name and highlighting are set on the temporary before AddCopy, because the document's
        // object is made from it.
        pMirrored->SetName(WithSuffix(pSource->GetName(), QV_MIRROR_SUFFIX));
        pMirrored->Highlight(0, 1);
        CQVDrwGeneral* pCopy = AddCopy(m_pDoc, pMirrored);
        if (m_pDoc->OnObjectChanged(OC_MIRROR, pSource, pCopy))
        {
            AddToTree(m_pDoc, pCopy);
            if (m_bDeleteSource)
            {
                // The source goes as erase would take it: locked objects stay,
                // the hook hears of every deletion and may keep the object.
                if (pSource->GetLock())
                {
                    pSource->Highlight(0, 1);
                    ++nLocked;
                }
                else if (m_pDoc->OnObjectChanged(OC_DELETE, pSource, nullptr))
                    pSource->Delete();
            }
        }
        else
            pCopy->Delete();
        delete pMirrored;
    }
    if (nLocked > 0)
    {
        SetTextColor(RGB(255, 0, 0));
        CString ignored = IgnoredText(nLocked);
        Prompt(ignored, 10);
    }
}

// ================================================================ offset

double CQVModifyOffsetAction::m_dDistance = 10.0;

CQVModifyOffsetAction::CQVModifyOffsetAction()
    : m_nStep(0), m_bThrough(0), m_ptFirst(0.0, 0.0), m_pObject(nullptr)
{
}

// Nothing to free: m_pObject points to an object of the document.
CQVModifyOffsetAction::~CQVModifyOffsetAction() {}

// Starts with the distance question rather than with a selection. Through mode is switched off
// each time, while m_dDistance is static and keeps the value last used, 10 at first.
int CQVModifyOffsetAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    // Step 2 takes the document's first selected object as the pick, so an older selection would
    // be mistaken for it.
    if (m_pView)
        m_pView->DeselectAll(1);
    Prompt(IDS_CMD_OFFSET, 10);
    m_bThrough = 0;
    m_pObject = nullptr;
    SetInputState(INPUT_POINT);
    EnableObjectSnap(1);
    m_nStep = 0;
    if (m_pView)
        m_pView->ChangeCursor(kCursorCross);
    CString text;
    // The distance is passed as a double, so the string resource needs a floating point
    // conversion.
    text.Format((UINT)IDS_OFFSET_DISTANCE, m_dDistance);
    Prompt(text, 10);
    return 1;
}

// Entry to step 2 from every way of settling the distance, and again after each offset, which
// makes the command repeat. Snapping is off because an object is wanted here, not a point.
void CQVModifyOffsetAction::AskForObject()
{
    Prompt(IDS_OFFSET_OBJECT, 10);
    EnableObjectSnap(0);
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    m_nStep = 2;
}

void CQVModifyOffsetAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    switch (m_nStep)
    {
    case 0:
        m_ptFirst = pt;
        Prompt(IDS_OFFSET_SECOND, 10);
        m_nStep = 1;
        break;
    case 1:
    {
        // The distance may be shown with two points: (0,0) and (3,4) give 5. The negated
        // comparison below also refuses NaN, and the step stays at 1 so that the second point can
        // be given again.
        const double d = std::hypot(pt.x - m_ptFirst.x, pt.y - m_ptFirst.y);
        // A distance of 0 would offset onto the object itself and stay as
        // the process-wide distance: refused, as a typed 0 is.
        if (!(d > 0.0))
        {
            ErrorMessage();
            return;
        }
        m_dDistance = d;
        AskForObject();
        break;
    }
    case 2:
        // Automatic box selection is off because just one object is offset at a time. After a miss
        // m_pObject is null and the step stays at 2 for another try.
        PickWithSelect(m_pView, nFlags, pt, FALSE, nullptr);
        m_pObject = m_pDoc ? m_pDoc->GetFirstSelected() : nullptr;
        if (m_pObject)
        {
            Prompt(m_bThrough ? IDS_OFFSET_THROUGH : IDS_OFFSET_SIDE, 10);
            EnableObjectSnap(1);
            if (m_pView)
                m_pView->ChangeCursor(kCursorCross);
            m_nStep = 3;
        }
        break;
    case 3:
        // In through mode the point is one the result should pass through, otherwise it tells the
        // side.
        DoOffset(pt);
        AskForObject();
        break;
    default:
        break;
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// A whole number counts as a distance too, so it takes the same checks as a typed decimal.
void CQVModifyOffsetAction::OnInput(int n)
{
    OnInput((double)n);
}

// Accepts a number only as the distance at step 0 and only if it is positive and finite; DoOffset
// relies on this to tell a distance from its through mark.
void CQVModifyOffsetAction::OnInput(double d)
{
    if (m_nStep == 0 && d > 0.0 && std::isfinite(d))
    {
        m_dDistance = d;
        AskForObject();
        return;
    }
    ErrorMessage();
}

void CQVModifyOffsetAction::OnInput(const CString& str)
{
    if (m_nStep == 0 && !str.IsEmpty() && KeywordCompare(str, "through"))
    {
        m_bThrough = 1;
        AskForObject();
        return;
    }
    CQVAction::OnInput(str);
}

// Enter at step 0 accepts the distance shown in the prompt, and at step 2 it ends the command.
// While a second point or a side is awaited there is no default.
void CQVModifyOffsetAction::OnDefault()
{
    switch (m_nStep)
    {
    case 0:
        AskForObject();
        break;
    case 2:
        Finish();
        break;
    default:
        ErrorMessage();
        break;
    }
}

void CQVModifyOffsetAction::DoOffset(const QVPoint2<double>& pt)
{
    if (!m_pObject || !m_pDoc)
        return;
    m_pObject->Highlight(0, 1);
    // The -1.0 stands for through mode. It cannot be confused with a distance, since both places
    // that set m_dDistance let only positive values in.
    CQVDrwGeneral* pResult = m_pObject->Offset(m_bThrough ? -1.0 : m_dDistance, pt);
    if (pResult)
    {
        CQVDrwGeneral* pCopy = AddCopy(m_pDoc, pResult);
        if (m_pDoc->OnObjectChanged(OC_OFFSET, m_pObject, pCopy))
        {
            pCopy->SetName(WithSuffix(m_pObject->GetName(), QV_OFFSET_SUFFIX));
            AddToTree(m_pDoc, pCopy);
        }
        else
            pCopy->Delete();
        // The offset result is a temporary owned here; the document holds the copy made by
        // AddCopy, so this is deleted after consent and refusal alike. A null result adds nothing.
        delete pResult;
    }
    RebuildScreenLists(m_pDoc);
}
