/*
 * Lays boundary conditions (constraints, forces, water pressure, springs, distributed loads and
 * springs) on picked objects and mesh nodes. Init clears the selection and asks for objects,
 * clicks add to the selection through a command's filter, and Enter reads the selection back from
 * the document, asks for values in a dialog and creates the conditions. The single-value commands
 * make one condition per object. The distributed ones part the nodes from the rest and lay a
 * straight run of nodes as one chain, with values that change along it. AskDocument is the last
 * step for a new condition, which must be complete by then.
 */
#include "QVDrawBndAction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fw_modal.h"
#include "QVBnd.h"
#include "QVBndInputDlg.h"
#include "QVBndFrc.h"
#include "QVBndSpr.h"
#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVDrawingTree.h"
#include "QVDrwBnd.h"
#include "QVModifyShared.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVBndActionBase, CQVAction)
IMPLEMENT_DYNAMIC(CQVDrawBndDspAction, CQVBndActionBase)
IMPLEMENT_DYNAMIC(CQVDrawBndFrcAction, CQVBndActionBase)
IMPLEMENT_DYNAMIC(CQVDrawBndPrpAction, CQVBndActionBase)
IMPLEMENT_DYNAMIC(CQVDrawBndSpring1Action, CQVBndActionBase)
IMPLEMENT_DYNAMIC(CQVDrawBndTractionAction, CQVBndActionBase)
IMPLEMENT_DYNAMIC(CQVDrawBndSpring2Action, CQVBndActionBase)

// Name counters of the process, one per command and path; never reset.
int CQVDrawBndDspAction::s_nCounter = 1;
int CQVDrawBndFrcAction::s_nCounter = 1;
int CQVDrawBndPrpAction::s_nCounter = 1;
int CQVDrawBndSpring1Action::s_nCounter = 1;
// Loads on objects and loads on node runs count separately under one prefix, so one of each may
// carry the same name: the name is no unique key.
int CQVDrawBndTractionAction::s_nCounterOnDraw = 1;
int CQVDrawBndTractionAction::s_nCounterOnNode = 1;
int CQVDrawBndSpring2Action::s_nCounterOnDraw = 1;
int CQVDrawBndSpring2Action::s_nCounterOnNode = 1;

namespace
{
using P2 = QVPoint2<double>;

// Keywords, first prompts, messages.
enum
{
    // These numbers are keys into the string table and have to stay in step with it.
    IDS_KW_CONSTRAINT = 41221,
    IDS_KW_FORCE = 41222,
    IDS_KW_TRACTION = 41223,
    IDS_KW_SPRING1 = 41224,
    IDS_KW_SPRING2 = 41225,
    IDS_KW_PRP = 41226,
    IDS_ASK_DSP = 42081,
    IDS_NO_DSP = 42082,
    IDS_ASK_FORCE = 42083,
    IDS_NO_FORCE = 42084,
    IDS_NO_TRACTION = 42085,
    IDS_ASK_TRACTION = 42086,
    IDS_NOT_ON_LINE = 42087,
    IDS_NO_SPRING1 = 42088,
    IDS_ASK_SPRING1 = 42089,
    IDS_NO_SPRING2 = 42090,
    IDS_ASK_SPRING2 = 42091,
    IDS_NO_PRP = 42092,
    IDS_ASK_PRP = 42093,
    IDS_PREFIX_DSP = 42096,
    IDS_PREFIX_FORCE = 42097,
    IDS_PREFIX_TRACTION = 42098,
    IDS_PREFIX_SPRING1 = 42099,
    IDS_PREFIX_SPRING2 = 42100,
    IDS_PREFIX_PRP = 42101,
    IDS_ADD_REFUSED = 42214
};

// Colours (0x00BBGGRR).
const COLORREF kGreen = 0x00FF00;
const COLORREF kBlue = 0xFF0000;
const COLORREF kRed = 0x0000FF;

BOOL IsNode(const CQVDrwGeneral* p) { return p->IsKindOf(RUNTIME_CLASS(CQVNode)); }
BOOL IsPosition(const CQVDrwGeneral* p) { return p->IsKindOf(RUNTIME_CLASS(CQVPosition)); }

// Removes from the list what accept() refuses.
template <class Accept>
void Keep(CQVDrwList* pList, Accept accept)
{
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the entry is removed, so the walk does not depend on a
        // removed position. The object itself stays alive; it just leaves the list.
        POSITION at = pos;
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (!accept(pObj))
            pList->RemoveAt(at);
    }
}

double Dist(const P2& a, const P2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Keeps the list's order and drops entries that are not nodes, so the result can be shorter than
// the list, or empty. Callers therefore test it again.
std::vector<CQVNode*> NodesOf(CQVDrwList* pNodes)
{
    std::vector<CQVNode*> out;
    for (POSITION pos = pNodes->GetHeadPosition(); pos;)
        if (CQVNode* n = DYNAMIC_DOWNCAST(CQVNode, pNodes->GetNext(pos)))
            out.push_back(n);
    return out;
}

// The first node after node 0 that does not coincide with it; nodes 0 and 1
// may be picked on one spot.
int SecondDistinct(const std::vector<CQVNode*>& nodes)
{
    // An empty or one-node vector skips the loop and gives -1, as does a run whose nodes all lie
    // within g_tolerance of node 0.
    for (size_t i = 1; i < nodes.size(); ++i)
        if (Dist(nodes[0]->GetPosition(), nodes[i]->GetPosition()) >= g_tolerance)
            return (int)i;
    return -1;
}

// Calls each(node, values) for every node of a run after the first, the
// values going in a straight line from pStart at the first node to pEnd at
// the last, by distance from the first (all pStart on a run without length).
template <class Each>
void ForEachLink(const std::vector<CQVNode*>& nodes, const double* pStart, const double* pEnd, Each each)
{
    // The vector must not be empty, and its nodes should be in order along the run, since the last
    // one sets the length. Values follow distance, not index: nodes at x = 0, 2 and 10 with 100 at
    // the start and 200 at the end give 120 and 200. On an unsorted run a node beyond the last
    // would get a value past pEnd.
    const P2 first = nodes.front()->GetPosition();
    const double length = Dist(first, nodes.back()->GetPosition());
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        const double d = Dist(first, nodes[i]->GetPosition());
        double v[3];
        // The test on length keeps a run whose first and last node coincide from dividing by zero.
        // The array v lives for one call, so the callback has to use its values at once.
        for (int j = 0; j < 3; ++j)
            v[j] = length > 0 ? pStart[j] + (pEnd[j] - pStart[j]) * d / length : pStart[j];
        each(nodes[i], v);
    }
}

// A chain of node conditions along a run: the head, a document object, on
// the first node with pStart, then one link per further node with its value
// from ForEachLink. setup(obj, values) gives each its type and values,
// link(obj, next) hangs the next one on; the chain ends in null.
template <class T, class Setup, class Link>
T* LayChain(CQVDoc* pDoc, const std::vector<CQVNode*>& nodes, const double* pStart, const double* pEnd, Setup setup,
            Link link)
{
    // Only the head is made through NewObject and later reported to the document; the links are
    // plain objects reached through it. The vector must hold at least one node. With a single node
    // the chain is the head alone, ended by the null link.
    T* head = nullptr;
    pDoc->NewObject(head);
    pDoc->AssignProperty(head);
    head->SetNodeNum(nodes.front()->GetNodeNum());
    head->SetPosition(nodes.front()->GetPosition());
    setup(head, pStart);
    T* tail = head;
    ForEachLink(nodes, pStart, pEnd, [&](CQVNode* node, const double* v) {
        T* next = new T;
        // The document's properties go on first, so what setup writes afterwards is what stays.
        pDoc->AssignProperty(next);
        next->SetNodeNum(node->GetNodeNum());
        next->SetPosition(node->GetPosition());
        setup(next, v);
        link(tail, next);
        tail = next;
    });
    // Ends the chain explicitly instead of relying on what a new object holds as its next link.
    link(tail, nullptr);
    return head;
}
} // namespace

// ================================================================ shared steps

CQVBndActionBase::CQVBndActionBase() {}

namespace
{
// The dialog's values into the command's record, on OK only.
template <class Dlg, class Copy>
int RunInputDialog(tagQVBNDINPUT& input, Copy copy)
{
    // On any result but IDOK the record is left as it came in, so callers must test the result
    // before they use the values.
    Dlg dlg(nullptr);
    const int result = (int)dlg.DoModal();
    if (result == IDOK)
        copy(dlg, input);
    return result;
}

// The array references accept exactly three doubles, so a dialog with another number of values
// would not compile. The first node's values become dStart and the second's dEnd.
void CopyNodes(const double (&n1)[3], const double (&n2)[3], tagQVBNDINPUT& in)
{
    for (int i = 0; i < 3; ++i)
    {
        in.dStart[i] = n1[i];
        in.dEnd[i] = n2[i];
    }
}
} // namespace

// Fills only the fields that the dialog in question has; the others keep what the caller's record
// held. An unknown dialog id counts as a cancel, so nothing is created for it.
int CQVBndActionBase::AskInput(UINT nDialogID, tagQVBNDINPUT& input)
{
    switch (nDialogID)
    {
    case IDD_QV_ADD_DSP:
        return RunInputDialog<CQVAddDspBndDlg>(input, [](CQVAddDspBndDlg& d, tagQVBNDINPUT& in) {
            // an indeterminate check fixes nothing
            in.bFixX = d.m_bFixX == BST_CHECKED;
            in.bFixY = d.m_bFixY == BST_CHECKED;
            in.bFixRot = d.m_bFixRot == BST_CHECKED;
            // CreateBoundaries compares this mode with 1 to decide whether the three values below
            // are used at all.
            in.nConstraint = d.m_nMode;
            in.dStart[0] = d.m_dX;
            in.dStart[1] = d.m_dY;
            in.dStart[2] = d.m_dRot;
        });
    case IDD_QV_ADD_FORCE:
        return RunInputDialog<CQVAddForceDlg>(input, [](CQVAddForceDlg& d, tagQVBNDINPUT& in) {
            in.dStart[0] = d.m_dFx;
            in.dStart[1] = d.m_dFy;
            in.dStart[2] = d.m_dM;
        });
    case IDD_QV_ADD_PRP:
        return RunInputDialog<CQVAddPrpDlg>(input,
                                            [](CQVAddPrpDlg& d, tagQVBNDINPUT& in) { in.dPressure = d.m_dPrp; });
    case IDD_QV_ADD_SPRING1:
        return RunInputDialog<CQVAddSpring1Dlg>(input, [](CQVAddSpring1Dlg& d, tagQVBNDINPUT& in) {
            in.dStart[0] = d.m_dKx;
            in.dStart[1] = d.m_dKy;
            in.dStart[2] = d.m_dKr;
            in.nSpringOption = d.m_nSpringOption;
        });
    case IDD_QV_ADD_TRACTION:
        return RunInputDialog<CQVAddTractionDlg>(input, [](CQVAddTractionDlg& d, tagQVBNDINPUT& in) {
            CopyNodes(d.m_dNode1, d.m_dNode2, in);
            in.nCoordOption = d.m_nCoordOption;
        });
    case IDD_QV_ADD_SPRING2:
        return RunInputDialog<CQVAddSpring2Dlg>(input, [](CQVAddSpring2Dlg& d, tagQVBNDINPUT& in) {
            CopyNodes(d.m_dNode1, d.m_dNode2, in);
            in.nCoordOption = d.m_nCoordOption;
            in.nSpringOption = d.m_nSpringOption;
        });
    default:
        return IDCANCEL;
    }
}

// The old selection is dropped before the first pick because Enter applies the values to whatever
// the document then has selected; objects left from earlier work would get a condition too. The
// question is prompted last, so that the user's input follows it.
int CQVBndActionBase::InitBnd(CQVView* pView, CQVAction* pPrev, UINT nKeyword, UINT nFirstPrompt)
{
    CQVAction::Init(pView, pPrev);
    if (m_pView)
        m_pView->DeselectAll(1);
    Prompt(nKeyword, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(qvmodify::kCursorPickBox);
    Prompt(nFirstPrompt, 10);
    return 1;
}

// The filter is a plain function pointer without an object, so it gets the list and the document
// as arguments and cannot use the command's members. The base click handling runs after the pick.
void CQVBndActionBase::PickBnd(UINT nFlags, const QVPoint2<double>& pt, int (*pfn)(CQVDrwList*, CQVDoc*),
                               BOOL bAutoBox)
{
    qvmodify::PickWithSelect(m_pView, nFlags, pt, bAutoBox, pfn);
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Needs a document and a finished object: name, values, and node or object link are set before the
// call. Conditions on nodes go to the FEM tree, the others to the drawing tree. After FALSE the
// object has been given up through Delete, so the caller must not use it again.
BOOL CQVBndActionBase::AskDocument(CQVDrwGeneral* pObj, BOOL bFemTree)
{
    if (m_pView)
        m_pView->UpdateScreenList(pObj);
    if (CQVWorkspaceTree* pTree = bFemTree ? m_pDoc->GetFEMTree() : m_pDoc->GetDrawingTree())
        pTree->Add(pObj);
    // Asked after the screen list and the tree have the object, so a refusal comes for an object
    // that is already listed there.
    if (!m_pDoc->OnObjectChanged(OC_ADD, pObj, nullptr))
    {
        SetTextColor(RGB(255, 0, 0));
        Prompt(IDS_ADD_REFUSED, 10);
        pObj->Delete();
        return FALSE;
    }
    return TRUE;
}

// Returns 0 only when nothing is left and prompts are on; with prompts off an empty list also
// gives 1, so a 1 does not prove that something was picked. It has no command object to work with
// and reaches the command window through the document.
int CQVBndActionBase::FilterResult(CQVDrwList* pList, CQVDoc* pDoc, UINT nMessage, BOOL bRed)
{
    if (!pList->IsEmpty() || !CQVAction::GetPromptFlag())
        return 1;
    if (CQVCmdView* pCmd = pDoc ? pDoc->GetCommandView() : nullptr)
    {
        CString current;
        // The open question is read before the message is written and is prompted again after it,
        // so the user still sees what is being asked. Just the prompt is put back, not what was
        // typed behind it.
        pCmd->GetLastInputString(&current);
        CString text;
        AfxLoadString(nMessage, text);
        if (bRed)
            pCmd->SetColor(RGB(255, 0, 0));
        pCmd->Prompt(text, 10);
        pCmd->Prompt(current, 10);
    }
    return 0;
}

// The counter goes up through the reference: at 7 the name ends in 7 and the next call gets 8. A
// number is used up even if the document then refuses the object.
CString CQVBndActionBase::NextName(UINT nPrefix, int& counter)
{
    CString prefix, name;
    AfxLoadString(nPrefix, prefix);
    name.Format("%s%d", (const char*)prefix, counter++);
    return name;
}

// Has to run before a chain is laid: it leaves the node list sorted along the run. An empty list
// gives FALSE without a message, which is the normal case when only other objects were picked. A
// single node is refused with the not-on-line message.
BOOL CQVBndActionBase::ChainReady(CQVDrwList* pNodes)
{
    if (!pNodes || pNodes->IsEmpty())
        return FALSE;
    if (pNodes->GetCount() > QV_CHAIN_MAX_NODES)
    {
        SetTextColor(RGB(255, 0, 0));
        CString text(QV_TOO_MANY_NODES);
        Prompt(text, 10);
        return FALSE;
    }
    // The line test comes before the sort, because sorting projects the nodes on a direction that
    // exists only when at least two of them are apart.
    if (!CQVDrawBndTractionAction::IsNodeOnLine(pNodes))
    {
        Prompt(IDS_NOT_ON_LINE, 10);
        return FALSE;
    }
    CQVDrawBndTractionAction::SortNodes(pNodes);
    return TRUE;
}

// The four single-value commands: Enter applies to the highlighted objects.
#define QV_SINGLE_VALUE_COMMAND(Class, keyword, ask)                                                             \
    int Class::Init(CQVView* pView, CQVAction* pPrev) { return InitBnd(pView, pPrev, keyword, ask); }            \
    void Class::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)                                           \
    {                                                                                                          \
        PickBnd(nFlags, pt, &Class::FilterSeleted, TRUE);                                                      \
    }                                                                                                          \
    void Class::OnDefault()                                                                                    \
    {                                                                                                          \
        CQVDrwList* pList = m_pDoc ? m_pDoc->GetSelected(NULL) : nullptr;                                      \
        if (pList && !pList->IsEmpty())                                                                        \
            ApplyBoundary(pList);                                                                              \
        delete pList;                                                                                          \
        Finish();                                                                                              \
    }

// Each line defines Init, OnLButtonDown and OnDefault for one command. OnDefault deletes the list
// it got from GetSelected but not the objects in it, and calls Finish even when nothing was
// selected, so Enter ends the command either way. The class has to supply FilterSeleted and
// ApplyBoundary.
QV_SINGLE_VALUE_COMMAND(CQVDrawBndDspAction, IDS_KW_CONSTRAINT, IDS_ASK_DSP)
QV_SINGLE_VALUE_COMMAND(CQVDrawBndFrcAction, IDS_KW_FORCE, IDS_ASK_FORCE)
QV_SINGLE_VALUE_COMMAND(CQVDrawBndPrpAction, IDS_KW_PRP, IDS_ASK_PRP)
QV_SINGLE_VALUE_COMMAND(CQVDrawBndSpring1Action, IDS_KW_SPRING1, IDS_ASK_SPRING1)

namespace
{
// ApplyBoundary's frame: the dialog, the conditions, the views.
template <class Cmd>
int RunSingle(Cmd* cmd, CQVDoc* pDoc, CQVDrwList* pList, UINT dialog)
{
    // The result tells that there was something to work on, not that conditions were made: a
    // cancelled dialog also gives 1. The views are updated in both cases.
    if (!pList || pList->IsEmpty())
        return 0;
    tagQVBNDINPUT input;
    if (CQVBndActionBase::AskInput(dialog, input) == IDOK)
        cmd->CreateBoundaries(pList, input);
    if (pDoc)
        pDoc->UpdateAllViews(nullptr, 1, nullptr);
    return 1;
}
} // namespace

// One condition per object: NodeT on nodes, DrwT on the other objects;
// set(obj) gives the command's values.
#define QV_CREATE_EACH(NodeT, DrwT, nodeColour, drwColour, prefix, counter, set)                                 \
    for (POSITION pos = pList->GetHeadPosition(); pos;)                                                        \
    {                                                                                                          \
        CQVDrwGeneral* pObj = pList->GetNext(pos);                                                             \
        const CString name = NextName(prefix, counter);                                                        \
        pObj->Highlight(FALSE, 1);                                                                             \
        CQVBnd* pNew;                                                                                          \
        BOOL bOnNode = FALSE;                                                                                  \
        if (CQVNode* pNode = DYNAMIC_DOWNCAST(CQVNode, pObj))                                                  \
        {                                                                                                      \
            NodeT* p = nullptr;                                                                                \
            m_pDoc->NewObject(p);                                                                              \
            m_pDoc->AssignProperty(p);                                                                         \
            p->SetName(name);                                                                                  \
            p->SetColor(nodeColour, 1);                                                                        \
            p->SetNodeNum(pNode->GetNodeNum());                                                                \
            p->SetPosition(pNode->GetPosition());                                                              \
            set(p);                                                                                            \
            pNew = p;                                                                                          \
            bOnNode = TRUE;                                                                                    \
        }                                                                                                      \
        else                                                                                                   \
        {                                                                                                      \
            DrwT* p = nullptr;                                                                                 \
            m_pDoc->NewObject(p);                                                                              \
            m_pDoc->AssignProperty(p);                                                                         \
            p->SetName(name);                                                                                  \
            p->SetColor(drwColour, 1);                                                                         \
            set(p);                                                                                            \
            p->SetObject(pObj);                                                                                \
            pNew = p;                                                                                          \
        }                                                                                                      \
        AskDocument(pNew, bOnNode);                                                                            \
    }

// ---------------------------------------------------------------- displacement constraint

int CQVDrawBndDspAction::ApplyBoundary(CQVDrwList* pList) { return RunSingle(this, m_pDoc, pList, IDD_QV_ADD_DSP); }

// Builds one set of direction bits and values for the whole selection. X and rotation checked in a
// mode other than 1 give QV_DSP_X | QV_DSP_ROTATION with three zeros, whatever was typed in the
// value fields. In mode 1 QV_DSP_FLEXIBLE is added and the typed values are passed on, including
// those of directions that are not checked.
int CQVDrawBndDspAction::CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& in)
{
    if (!m_pDoc || !pList)
        return 0;
    int bits = (in.bFixX ? QV_DSP_X : 0) | (in.bFixY ? QV_DSP_Y : 0) | (in.bFixRot ? QV_DSP_ROTATION : 0);
    double values[3] = {0, 0, 0};
    if (in.nConstraint == 1)
    {
        bits |= QV_DSP_FLEXIBLE;
        std::copy(in.dStart, in.dStart + 3, values);
    }
    // Called for the node class and for the object class alike, which works because the object
    // class derives from CQVBndDsp. The macro below finds it under the name set and runs it once
    // per object.
    auto set = [&](CQVBndDsp* p) {
        p->SetConstraintType(bits);
        p->SetConstraintValue(values);
    };
    // Expands to a loop over pList that takes off the highlight and makes one named condition per
    // object. On a node the condition copies the node's number and position; on another object it
    // is tied to it by SetObject. The properties of the document come before the colour and the
    // values, so these override them. A refused object does not stop the loop.
    QV_CREATE_EACH(CQVBndDsp, CQVDrwBndDsp, kGreen, kBlue, IDS_PREFIX_DSP, s_nCounter, set)
    return 1;
}

// A condition can sit on whatever object says it can have a boundary, without a limit on its kind.
int CQVDrawBndDspAction::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary(); });
    return FilterResult(pList, pDoc, IDS_NO_DSP, FALSE);
}

// ---------------------------------------------------------------- concentrated load

int CQVDrawBndFrcAction::ApplyBoundary(CQVDrwList* pList) { return RunSingle(this, m_pDoc, pList, IDD_QV_ADD_FORCE); }

int CQVDrawBndFrcAction::CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& in)
{
    if (!m_pDoc || !pList)
        return 0;
    // Type 1 goes with a single set of values; the distributed load further down uses type 2 and a
    // second set.
    auto set = [&](CQVBndFrc* p) {
        p->SetFrcType(1);
        p->SetFrcValue(in.dStart);
    };
    QV_CREATE_EACH(CQVBndFrc, CQVDrwBndFrc, kRed, kRed, IDS_PREFIX_FORCE, s_nCounter, set)
    return 1;
}

int CQVDrawBndFrcAction::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    // A concentrated load acts at a point, so lines and areas drop out of the pick and only
    // positions and nodes stay.
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary() && (IsPosition(p) || IsNode(p)); });
    return FilterResult(pList, pDoc, IDS_NO_FORCE, FALSE);
}

// ---------------------------------------------------------------- pore water pressure

int CQVDrawBndPrpAction::ApplyBoundary(CQVDrwList* pList) { return RunSingle(this, m_pDoc, pList, IDD_QV_ADD_PRP); }

int CQVDrawBndPrpAction::CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& in)
{
    if (!m_pDoc || !pList)
        return 0;
    // Pressure is one number and comes from its own field; the three-value arrays of the record
    // are not used.
    auto set = [&](CQVBndPrp* p) { p->SetPrpValue(in.dPressure); };
    QV_CREATE_EACH(CQVBndPrp, CQVDrwBndPrp, kGreen, kBlue, IDS_PREFIX_PRP, s_nCounter, set)
    return 1;
}

int CQVDrawBndPrpAction::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary(); });
    return FilterResult(pList, pDoc, IDS_NO_PRP, FALSE);
}

// ---------------------------------------------------------------- concentrated spring

int CQVDrawBndSpring1Action::ApplyBoundary(CQVDrwList* pList)
{
    return RunSingle(this, m_pDoc, pList, IDD_QV_ADD_SPRING1);
}

int CQVDrawBndSpring1Action::CreateBoundaries(CQVDrwList* pList, const tagQVBNDINPUT& in)
{
    if (!m_pDoc || !pList)
        return 0;
    // The direction option belongs to the values: both come from the same dialog and go on each
    // spring together.
    auto set = [&](CQVBndSpr* p) {
        p->SetSprType(1);
        p->SetSprValue(in.dStart);
        p->SetDirectionOption(in.nSpringOption);
    };
    QV_CREATE_EACH(CQVBndSpr, CQVDrwBndSpr, kRed, kGreen, IDS_PREFIX_SPRING1, s_nCounter, set)
    return 1;
}

int CQVDrawBndSpring1Action::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    // Points only, by the same rule as for the concentrated load.
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary() && (IsPosition(p) || IsNode(p)); });
    return FilterResult(pList, pDoc, IDS_NO_SPRING1, FALSE);
}

// ================================================================ distributed commands

namespace
{
// OnDefault of the two distributed commands: un-highlight the picks, part
// the nodes from the other objects, ask, apply.
template <class Cmd>
void RunDistributed(Cmd* cmd, CQVDoc* pDoc, UINT dialog)
{
    // The list is owned here and deleted at the end. Without a document or a list it returns
    // early, so the callers call Finish themselves, outside this function.
    CQVDrwList* pList = pDoc ? pDoc->GetSelected(NULL) : nullptr;
    if (!pList)
        return;
    // The highlight goes before the dialog opens, so a cancel leaves the picks un-highlighted as
    // well.
    pDoc->SelectAll(FALSE, pList);
    if (!pList->IsEmpty())
    {
        // Nodes move to a list of their own because a set of nodes becomes one chain, while each
        // other object gets a condition for itself. Their order of picking is kept, which matters
        // for a run of two nodes.
        CQVDrwList nodes;
        for (POSITION pos = pList->GetHeadPosition(); pos;)
        {
            POSITION at = pos;
            CQVDrwGeneral* pObj = pList->GetNext(pos);
            if (IsNode(pObj))
            {
                nodes.AddTail(pObj);
                pList->RemoveAt(at);
            }
        }
        tagQVBNDINPUT input;
        if (CQVBndActionBase::AskInput(dialog, input) == IDOK)
        {
            cmd->ApplyInput(pList, &nodes, input);
            pDoc->UpdateAllViews(nullptr, 1, nullptr);
        }
    }
    delete pList;
}

} // namespace

// ---------------------------------------------------------------- distributed load

int CQVDrawBndTractionAction::Init(CQVView* pView, CQVAction* pPrev)
{
    return InitBnd(pView, pPrev, IDS_KW_TRACTION, IDS_ASK_TRACTION);
}

void CQVDrawBndTractionAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickBnd(nFlags, pt, &CQVDrawBndTractionAction::FilterSeleted, TRUE);
}

void CQVDrawBndTractionAction::OnDefault()
{
    RunDistributed(this, m_pDoc, IDD_QV_ADD_TRACTION);
    Finish();
}

// The two parts are independent: nodes that fail ChainReady do not hold back the objects picked
// with them. ChainReady also sorts pNodes in place, so it must come before ApplyBoundaryOnNode.
void CQVDrawBndTractionAction::ApplyInput(CQVDrwList* pList, CQVDrwList* pNodes, const tagQVBNDINPUT& in)
{
    if (pList && !pList->IsEmpty())
        ApplyBoundaryOnDraw(pList, in.dStart, in.dEnd, in.nCoordOption);
    if (ChainReady(pNodes))
        ApplyBoundaryOnNode(pNodes, in.dStart, in.dEnd, in.nCoordOption);
}

// Each object gets the full range from pStart to pEnd; it is not shared out among them. With 100
// and 200 on two lines, both lines go from 100 to 200. The start values are held by the condition
// itself, the end values by a second one hung on it.
int CQVDrawBndTractionAction::ApplyBoundaryOnDraw(CQVDrwList* pList, const double* pStart, const double* pEnd,
                                                  int nCoordOption)
{
    if (!m_pDoc || !pList || pList->IsEmpty())
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        pObj->Highlight(FALSE, 1);
        CQVDrwBndFrc* p = nullptr;
        m_pDoc->NewObject(p);
        m_pDoc->AssignProperty(p);
        p->SetColor(kRed, 1);
        p->SetFrcType(2);
        p->SetFrcValue(pStart);
        p->SetObject(pObj);
        p->SetCoordOption(nCoordOption);
        p->SetName(NextName(IDS_PREFIX_TRACTION, s_nCounterOnDraw));
        // This object serves just to carry the end values: it gets no type, name or position and
        // is not reported to the document. It is reached through p alone.
        CQVBndFrc* holder = new CQVBndFrc;
        holder->SetFrcValue(pEnd);
        p->SetNextFrc(holder);
        AskDocument(p, FALSE);
    }
    return 1;
}

// The whole run becomes one object of the document. The nodes must already be in a line and
// sorted, since the values are laid out by the distance from the first node. A refusal by the
// document does not change the result of 1.
int CQVDrawBndTractionAction::ApplyBoundaryOnNode(CQVDrwList* pNodes, const double* pStart, const double* pEnd,
                                                  int nCoordOption)
{
    if (!m_pDoc || !pNodes || pNodes->IsEmpty())
        return 0;
    std::vector<CQVNode*> nodes = NodesOf(pNodes);
    if (nodes.empty())
        return 0;
    CQVBndFrc* head = LayChain<CQVBndFrc>(
        m_pDoc, nodes, pStart, pEnd,
        [&](CQVBndFrc* p, const double* v) {
            p->SetFrcType(2);
            p->SetCoordOption(nCoordOption);
            p->SetFrcValue(v);
        },
        [](CQVBndFrc* p, CQVBndFrc* next) { p->SetNextFrc(next); });
    // Colour and name go on the head alone, because the document and the tree see the chain
    // through it; the links keep the properties of the document.
    head->SetColor(kRed, 1);
    head->SetName(NextName(IDS_PREFIX_TRACTION, s_nCounterOnNode));
    AskDocument(head, TRUE);
    return 1;
}

int CQVDrawBndTractionAction::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    // The reverse of the concentrated rule: a position has no length to spread a load on, so it is
    // dropped, while nodes stay because several of them form a run.
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary() && !IsPosition(p); });
    return FilterResult(pList, pDoc, IDS_NO_TRACTION, FALSE);
}

// Needs at least two nodes that are apart. Two such nodes are a line by themselves; from three on,
// the direction from node 0 to each node is compared with one reference direction.
int CQVDrawBndTractionAction::IsNodeOnLine(CQVDrwList* pNodes)
{
    if (!pNodes)
        return FALSE;
    std::vector<CQVNode*> nodes = NodesOf(pNodes);
    if (nodes.size() < 2)
        return FALSE;
    // A run without length (all nodes on one spot) has no line to lay
    // values along.
    const int second = SecondDistinct(nodes);
    if (second < 0)
        return FALSE;
    if (nodes.size() == 2)
        return TRUE;
    const P2 p0 = nodes[0]->GetPosition();
    // The reference is the first node clear of node 0, not a best fit, so the order of picking
    // decides which pair sets the line.
    const P2 p1 = nodes[second]->GetPosition();
    const double theta = std::atan2(p1.y - p0.y, p1.x - p0.x);
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        const P2 p = nodes[i]->GetPosition();
        if (Dist(p0, p) < g_tolerance)
            continue; // on the first node: on the line, at distance 0
        // Nodes on both sides of node 0 belong to the line, so a difference of pi has to count as
        // 0. Whole turns go the same way: directions 3.14 and -3.14 differ by 6.28, which is
        // reduced by two half turns to about -0.003 and passes.
        double diff = std::atan2(p.y - p0.y, p.x - p0.x) - theta;
        // reduce by whole half turns into [-pi/2, pi/2]
        diff -= M_PI * std::round(diff / M_PI);
        // The limit is an angle, about 0.57 degrees, so the allowed offset grows with distance:
        // some 0.1 at 10 units from node 0 and 1 at 100.
        if (std::fabs(diff) > 0.01)
            return FALSE;
    }
    return TRUE;
}

// Two nodes stay as picked, so the first one picked gets the start values. From three on the order
// of picking no longer counts: the start values go to the end with the smaller x, or the smaller y
// on a vertical run.
void CQVDrawBndTractionAction::SortNodes(CQVDrwList* pNodes)
{
    if (!pNodes || pNodes->GetCount() <= 2)
        return;
    std::vector<CQVNode*> nodes = NodesOf(pNodes);
    if (nodes.size() <= 2)
        return;
    // Order by the projection on the run's direction, taken from node 0 to
    // node 1 and turned to point towards growing x (or, on a vertical run,
    // growing y): nodes up to 0.01 rad off the line then keep their order
    // along it even on a steep run, where the smallest x may lie inside.
    const int second = SecondDistinct(nodes);
    const P2 p0 = nodes[0]->GetPosition();
    // When all nodes coincide there is no second one, and node 1 stands in; it exists because
    // there are more than two.
    const P2 p1 = nodes[second < 0 ? 1 : second]->GetPosition();
    double dx = p1.x - p0.x, dy = p1.y - p0.y;
    // A dx below g_tolerance counts as vertical, and then dy decides. From node 0 at (5,0) to node
    // 1 at (0,0) the direction is (-5,0), which is turned to (5,0).
    if (std::fabs(dx) >= g_tolerance ? dx < 0 : dy < 0)
    {
        dx = -dx;
        dy = -dy;
    }
    std::vector<std::pair<double, CQVNode*>> keyed;
    // The key is the projection times the length of the direction; leaving out the division does
    // not change the order. Nodes at x = 5, 0 and 9 with direction (5,0) get the keys 0, -25 and
    // 20 and come out as 0, 5, 9.
    for (CQVNode* n : nodes)
        keyed.emplace_back((n->GetPosition().x - p0.x) * dx + (n->GetPosition().y - p0.y) * dy, n);
    // Equal keys keep the order of picking, and the comparison leaves the pointers out, so the
    // result does not depend on where the nodes lie in memory.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The caller's list is refilled in place, which is how the order reaches ApplyBoundaryOnNode.
    pNodes->RemoveAll();
    for (const auto& k : keyed)
        pNodes->AddTail(k.second);
}

// ---------------------------------------------------------------- distributed spring

int CQVDrawBndSpring2Action::Init(CQVView* pView, CQVAction* pPrev)
{
    return InitBnd(pView, pPrev, IDS_KW_SPRING2, IDS_ASK_SPRING2);
}

void CQVDrawBndSpring2Action::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickBnd(nFlags, pt, &CQVDrawBndSpring2Action::FilterSeleted, TRUE);
}

void CQVDrawBndSpring2Action::OnDefault()
{
    RunDistributed(this, m_pDoc, IDD_QV_ADD_SPRING2);
    Finish();
}

// The same two independent parts as for the distributed load, with the direction option handed on
// as well.
void CQVDrawBndSpring2Action::ApplyInput(CQVDrwList* pList, CQVDrwList* pNodes, const tagQVBNDINPUT& in)
{
    if (pList && !pList->IsEmpty())
        ApplyBoundaryOnDraw(pList, in.dStart, in.dEnd, in.nCoordOption, in.nSpringOption);
    if (ChainReady(pNodes))
        ApplyBoundaryOnNode(pNodes, in.dStart, in.dEnd, in.nCoordOption, in.nSpringOption);
}

// Each object again takes the full range of stiffness from pStart to pEnd, however many were
// picked.
int CQVDrawBndSpring2Action::ApplyBoundaryOnDraw(CQVDrwList* pList, const double* pStart, const double* pEnd,
                                                 int nCoordOption, int nDirectionOption)
{
    if (!m_pDoc || !pList || pList->IsEmpty())
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        pObj->Highlight(FALSE, 1);
        CQVDrwBndSpr* p = nullptr;
        m_pDoc->NewObject(p);
        m_pDoc->AssignProperty(p);
        p->SetColor(kGreen, 1);
        p->SetSprType(2);
        p->SetSprValue(pStart);
        p->SetObject(pObj);
        p->SetCoordOption(nCoordOption);
        p->SetDirectionOption(nDirectionOption);
        p->SetName(NextName(IDS_PREFIX_SPRING2, s_nCounterOnDraw));
        // Holds the end stiffness and nothing else; type and options are read from p, the
        // condition it hangs on.
        CQVBndSpr* holder = new CQVBndSpr;
        holder->SetSprValue(pEnd);
        p->SetNextSpr(holder);
        AskDocument(p, FALSE);
    }
    return 1;
}

// Expects the line-checked, sorted list that ChainReady leaves and turns it into a single document
// object, with the stiffness going in a straight line by distance.
int CQVDrawBndSpring2Action::ApplyBoundaryOnNode(CQVDrwList* pNodes, const double* pStart, const double* pEnd,
                                                 int nCoordOption, int nDirectionOption)
{
    if (!m_pDoc || !pNodes || pNodes->IsEmpty())
        return 0;
    std::vector<CQVNode*> nodes = NodesOf(pNodes);
    if (nodes.empty())
        return 0;
    CQVBndSpr* head = LayChain<CQVBndSpr>(
        m_pDoc, nodes, pStart, pEnd,
        [](CQVBndSpr* p, const double* v) {
            p->SetSprType(2);
            p->SetSprValue(v);
        },
        [](CQVBndSpr* p, CQVBndSpr* next) { p->SetNextSpr(next); });
    head->SetColor(kGreen, 1);
    // Both options are set on the head only, while the links carry type, node and stiffness. Code
    // that walks this chain has to take the options from its head.
    head->SetCoordOption(nCoordOption);
    head->SetDirectionOption(nDirectionOption);
    head->SetName(NextName(IDS_PREFIX_SPRING2, s_nCounterOnNode));
    AskDocument(head, TRUE);
    return 1;
}

int CQVDrawBndSpring2Action::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    // Positions are dropped for want of a length, as with the distributed load.
    Keep(pList, [](CQVDrwGeneral* p) { return p->CanHasBoundary() && !IsPosition(p); });
    return FilterResult(pList, pDoc, IDS_NO_SPRING2, FALSE);
}
