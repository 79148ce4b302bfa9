/*
 * Builds finite-element nodes and elements from clicks. For an element, clicks pass through
 * FilterSeleted, which toggles nodes in the static m_listSelected, and Enter makes AddElement turn
 * that list into one element. The node command adds a node per click until Enter. Both fill a
 * temporary object, let the document add it, drop the temporary and then call Consent, which
 * enters the new object in the tree and asks the document to accept it.
 */
#include "QVDrawElementAction.h"

#include <memory>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVDrawingTree.h"
#include "QVElement.h"
#include "QVModifyShared.h"
#include "QVNode.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawElementAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVDrawNodeAction, CQVAction)

CQVDrwList CQVDrawElementAction::m_listSelected;
// Neither Init resets these counters, so names go on counting from one run of a command to the
// next.
int CQVDrawElementAction::s_nCounter = 1;
int CQVDrawNodeAction::s_nCounter = 1;

namespace
{
enum
{
    IDS_KW_ELEMENT = 41231,     // "element,e"
    IDS_ASK_NODES = 42211,      // "选择节点:"
    IDS_NODES_ONLY = 42212,     // "*请选择节点*"
    IDS_TOO_FEW_NODES = 42213,  // "*节点数不够*"
    IDS_ELEMENT_PREFIX = 42136, // "单元"
    IDS_KW_NODE = 41230,        // "node,n"
    IDS_ASK_POSITION = 42079,   // "指定点的位置:"
    IDS_NODE_PREFIX = 42131,    // "结点"
    IDS_ADD_REFUSED = 42214
};

// Uses the counter, then raises it: with the counter at 1 the name ends in 1 and the next one in
// 2. The number stays used even if the object is refused later.
CString NextName(UINT prefix, int& counter)
{
    CString text, name;
    AfxLoadString(prefix, text);
    name.Format("%s%d", (const char*)text, counter++);
    return name;
}

// The document's consent to a new object (code 11): a refusal is a red
// line and leaves the object marked deleted.
// The new node or element joins the finite-element tree, then the document
// is asked.
BOOL Consent(CQVDoc* pDoc, CQVCmdView* pCmd, CQVDrwGeneral* pObj)
{
    if (CQVWorkspaceTree* pTree = pDoc->GetFEMTree())
        pTree->Add(pObj);
    if (pDoc->OnObjectChanged(OC_ADD, pObj, nullptr))
        return TRUE;
    // The message depends on the command view and the prompt flag; the Delete below does not, so a
    // silent refusal still marks the object.
    if (pCmd && CQVAction::GetPromptFlag())
    {
        CString text;
        AfxLoadString(IDS_ADD_REFUSED, text);
        pCmd->SetColor(RGB(255, 0, 0));
        pCmd->Prompt(text, 10);
    }
    pObj->Delete();
    return FALSE;
}
} // namespace

// ================================================================ element

int CQVDrawElementAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    // The list is static and would otherwise still hold the picks of an earlier run. The view's
    // selection is cleared with it so that both start empty.
    m_listSelected.RemoveAll();
    if (m_pView)
        m_pView->DeselectAll(1);
    Prompt(IDS_KW_ELEMENT, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(qvmodify::kCursorPickBox);
    Prompt(IDS_ASK_NODES, 10);
    return 1;
}

void CQVDrawElementAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    qvmodify::PickWithSelect(m_pView, nFlags, pt, FALSE, &CQVDrawElementAction::FilterSeleted);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawElementAction::OnDefault()
{
    CQVDrwList* pList = m_pDoc ? m_pDoc->GetSelected(NULL) : nullptr;
    const int n = pList ? pList->GetCount() : 0;
    // One node cannot make an element, so the command stays open for more picks; with none
    // selected it ends without an element.
    if (n == 1)
    {
        if (CQVCmdView* pCmd = GetCommandView())
        {
            // The current prompt is fetched before the red message is printed, so that it can be
            // shown again after it.
            CString current;
            pCmd->GetLastInputString(&current);
            SetTextColor(RGB(255, 0, 0));
            Prompt(IDS_TOO_FEW_NODES, 10);
            Prompt(current, 10);
        }
        // The list from GetSelected is released here, on this path as on the one below.
        delete pList;
        return; // the command goes on
    }
    if (n >= 2)
        AddElement(pList);
    delete pList;
    Finish();
}

// Takes no notice of its argument: the nodes come from m_listSelected, whose order becomes the
// node order of the element.
void CQVDrawElementAction::AddElement(CQVDrwList*)
{
    if (!m_pDoc)
        return;
    CArray<int, int> numbers;
    CQVPointArray points;
    // Both arrays grow together, so entry i of numbers and entry i of points describe the same
    // node. An object that is not a node is skipped in both.
    for (POSITION pos = m_listSelected.GetHeadPosition(); pos;)
    {
        CQVNode* pNode = DYNAMIC_DOWNCAST(CQVNode, m_listSelected.GetNext(pos));
        if (!pNode)
            continue;
        numbers.Add(pNode->GetNodeNum());
        QVPoint2<double> p = pNode->GetPosition();
        points.Add(p);
    }
    const CString name = NextName(IDS_ELEMENT_PREFIX, s_nCounter);
    std::unique_ptr<CQVElement> pElement(m_pDoc->NewElement());
    if (!pElement)
        return;
    pElement->SetName(name);
    pElement->SetNodes(numbers);
    pElement->SetPoints(points);
    m_pDoc->AssignProperty(pElement.get());
    // One above the highest number in the document: after 7 comes 8. This is separate from the
    // counter in the name.
    pElement->SetEleNum(m_pDoc->GetMaxElementNum() + 1);
    // An element of two nodes gets thickness 3 and red, since a COLORREF keeps red in its lowest
    // byte. This follows AssignProperty so that these values are the ones that stay.
    if (numbers.GetSize() == 2)
    {
        pElement->SetThickness(3.0f);
        pElement->SetColor((COLORREF)0x0000FF, 1);
    }
    CQVDrwGeneral* pCopy = m_pDoc->AddObject(*static_cast<CQVDrwGeneral*>(pElement.get()));
    // From here on pCopy is the element to work with; the temporary has served its purpose.
    pElement.reset();
    m_pDoc->ReOrderObjects(pCopy, REORDER_TOBACK);
    if (m_pView)
        m_pView->UpdateScreenList(pCopy);
    Consent(m_pDoc, GetCommandView(), pCopy);
}

// Takes everything but nodes out of the pick and toggles each node in m_listSelected. Returns 0
// for a null list, or when no node is left and prompts are on; an emptied list with prompts off
// still gives 1.
int CQVDrawElementAction::FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc)
{
    if (!pList)
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        // Kept because GetNext moves pos on; RemoveAt needs the entry just read, and pos stays
        // valid for the next round.
        POSITION at = pos;
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (CQVNode* pNode = DYNAMIC_DOWNCAST(CQVNode, pObj))
            AddToNodesList(pNode);
        else
            pList->RemoveAt(at);
    }
    if (!pList->IsEmpty() || !CQVAction::GetPromptFlag())
        return 1;
    if (CQVCmdView* pCmd = pDoc ? pDoc->GetCommandView() : nullptr)
    {
        CString current;
        pCmd->GetLastInputString(&current);
        CString text;
        AfxLoadString(IDS_NODES_ONLY, text);
        pCmd->SetColor(RGB(255, 0, 0));
        pCmd->Prompt(text, 10);
        pCmd->Prompt(current, 10);
    }
    return 0;
}

void CQVDrawElementAction::AddToNodesList(CQVNode* pNode)
{
    if (!pNode)
        return;
    // A second pick removes the node and a third puts it at the end: picking A, B, A, A leaves B,
    // A.
    if (POSITION at = m_listSelected.Find(pNode))
        m_listSelected.RemoveAt(at);
    else
        m_listSelected.AddTail(pNode);
}

// ================================================================ node

int CQVDrawNodeAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_KW_NODE, 10);
    Prompt(IDS_ASK_POSITION, 10);
    SetInputState(INPUT_POINT);
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(qvmodify::kCursorCross);
    return 1;
}

void CQVDrawNodeAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_pView)
        m_pView->ChangeCursor(qvmodify::kCursorNone);
    AddNode(pt);
    Prompt(IDS_ASK_POSITION, 10);
    if (m_pView)
        m_pView->ChangeCursor(qvmodify::kCursorCross);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawNodeAction::OnDefault() { Finish(); }

// The node is returned even when Consent refused it, and is then marked deleted. NULL means there
// was no document or NewNode gave nothing.
CQVNode* CQVDrawNodeAction::AddNode(const QVPoint2<double>& pt)
{
    if (!m_pDoc)
        return nullptr;
    std::unique_ptr<CQVNode> pNode(m_pDoc->NewNode());
    if (!pNode)
        return nullptr;
    // The name is taken once NewNode has succeeded, so a failed attempt uses up no number.
    pNode->SetName(NextName(IDS_NODE_PREFIX, s_nCounter));
    pNode->SetPosition(pt);
    m_pDoc->AssignProperty(pNode.get());
    pNode->SetColor((COLORREF)255, 1);
    pNode->SetNodeNum(m_pDoc->GetMaxNodeNum() + 1);
    CQVNode* pCopy = static_cast<CQVNode*>(m_pDoc->AddObject(*static_cast<CQVDrwGeneral*>(pNode.get())));
    pNode.reset();
    if (m_pView)
        m_pView->UpdateScreenList(pCopy);
    Consent(m_pDoc, GetCommandView(), pCopy);
    return pCopy;
}
