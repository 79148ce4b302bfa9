/*
 * Five commands on the current selection: erase, hide, unhide, excavate and edit properties. All
 * but unhide act at once in Init if something is selected, finish and return 0; otherwise they
 * return 1 and let clicks build the selection until an empty Enter. The first four go through
 * their list, ask the document's hook about the objects, leave refused ones alone, mark the
 * document modified if something changed and rebuild the screen lists. Properties leaves the
 * editing to ModifyProperty and tells the document afterwards.
 */
#include "QVModifyEdit.h"

#include <memory>

#include "QVModifyShared.h"

IMPLEMENT_DYNAMIC(CQVModifyDeleteAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyHideAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyUnhideAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyExcavateAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVModifyPropsAction, CQVAction)

using namespace qvmodify;

namespace
{
enum : UINT
{
    IDS_CMD_PROPERTIES = 41210,
    IDS_CMD_ERASE = 41211,
    IDS_CMD_HIDE = 41212,
    IDS_CMD_UNHIDE = 41213,
    IDS_CMD_EXCAVATE = 41227,
    IDS_PICK_PROPERTIES = 42054, // "选择要修改属性的对象:"
    IDS_PICK_ERASE = 42055,      // "选择要删除的对象:"
    IDS_PICK_HIDE = 42056,       // "选择要隐藏的对象:"
    IDS_IGNORED_LOCKED = 42062,  // "忽略%d个锁定的对象!"
    IDS_ERASED = 42077,          // "删除%d个对象"
    IDS_HIDDEN = 42078,          // "隐藏%d个对象，共%d个隐藏的对象"
    IDS_PICK_EXCAVATE = 42094,   // "指定要挖去的对象:"
    IDS_EXCAVATED = 42095,       // "共挖去%d个对象"
    IDS_UNHIDE_WHICH = 42102     // "取消隐藏[所有对象All/选中的对象Selected]<Selected>:"
};

// The selection as a list the caller owns; NULL without a document.
std::unique_ptr<CQVDrwList> Selection(CQVDoc* pDoc)
{
    // The list is freed when the caller's pointer goes out of scope; the objects in it stay with
    // the document.
    return std::unique_ptr<CQVDrwList>(pDoc ? pDoc->GetSelected() : nullptr);
}

BOOL HasSelection(CQVDoc* pDoc)
{
    return pDoc && pDoc->GetFirstSelected() != nullptr;
}

} // namespace

// ================================================================ erase

CQVModifyDeleteAction::CQVModifyDeleteAction() {}
CQVModifyDeleteAction::~CQVModifyDeleteAction() {}

int CQVModifyDeleteAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_ERASE, 10);
    if (HasSelection(m_pDoc))
    {
        DoDelete();
        Finish();
        return 0;
    }
    Prompt(IDS_PICK_ERASE, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyDeleteAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyDeleteAction::OnDefault()
{
    DoDelete();
    Finish();
}

// Locked objects are sorted out before the hook is asked. Of five selected objects, two locked and
// one refused by the hook, the messages report 2 ignored and 2 erased; the refused one appears in
// neither count.
void CQVModifyDeleteAction::DoDelete()
{
    std::unique_ptr<CQVDrwList> pSelected = Selection(m_pDoc);
    if (!pSelected || pSelected->IsEmpty())
        return;
    int nIgnored = 0, nDeleted = 0;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pSelected->GetNext(pos);
        if (pObj->GetLock())
        {
            pObj->Highlight(0, 1);
            ++nIgnored;
        }
        else if (m_pDoc->OnObjectChanged(OC_DELETE, pObj, nullptr))
        {
            // This is the object's own Delete, not the delete operator. The object remains valid
            // afterwards, and code that walks the draw list has to test IsDeleted, as DoHide and
            // DoUnHide do.
            pObj->Delete();
            ++nDeleted;
        }
    }
    if (nIgnored > 0)
    {
        SetTextColor(RGB(255, 0, 0));
        CString text;
        text.Format((UINT)IDS_IGNORED_LOCKED, nIgnored);
        Prompt(text, 10);
    }
    CString text;
    text.Format((UINT)IDS_ERASED, nDeleted);
    Prompt(text, 10);
    if (nDeleted > 0)
        m_pDoc->SetModifiedFlag(TRUE);
    RebuildScreenLists(m_pDoc);
}

// ================================================================ hide

CQVModifyHideAction::CQVModifyHideAction() {}
CQVModifyHideAction::~CQVModifyHideAction() {}

int CQVModifyHideAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_HIDE, 10);
    if (HasSelection(m_pDoc))
    {
        DoHide();
        Finish();
        return 0;
    }
    Prompt(IDS_PICK_HIDE, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyHideAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyHideAction::OnDefault()
{
    DoHide();
    Finish();
}

// Unlike DoDelete, this does not look at the lock, so locked objects can be hidden too. An empty
// selection returns before any message is printed.
void CQVModifyHideAction::DoHide()
{
    std::unique_ptr<CQVDrwList> pSelected = Selection(m_pDoc);
    if (!pSelected || pSelected->IsEmpty())
        return;
    int nHidden = 0;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pSelected->GetNext(pos);
        if (m_pDoc->OnObjectChanged(OC_HIDE, pObj, nullptr))
        {
            pObj->SetVisible(0);
            pObj->Highlight(0, 1);
            ++nHidden;
        }
    }
    // The second number covers the whole drawing, including objects hidden by earlier runs: with 3
    // hidden before and 2 more now, the message says 2 and 5. Deleted objects are still in the
    // draw list and would inflate the count if they were not skipped.
    int nAll = 0;
    CQVDrwList* pList = m_pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (!pObj->IsDeleted() && !pObj->IsVisible())
            ++nAll;
    }
    CString text;
    text.Format((UINT)IDS_HIDDEN, nHidden, nAll);
    Prompt(text, 10);
    if (nHidden > 0)
        m_pDoc->SetModifiedFlag(TRUE);
    RebuildScreenLists(m_pDoc);
}

// ================================================================ unhide

CQVModifyUnhideAction::CQVModifyUnhideAction() {}
CQVModifyUnhideAction::~CQVModifyUnhideAction() {}

// A selection does not start the work here, since the user first has to choose between all objects
// and the selected ones. An empty Enter means the selected ones.
int CQVModifyUnhideAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_UNHIDE, 10);
    Prompt(IDS_UNHIDE_WHICH, 10);
    if (m_pView)
        m_pView->ChangeCursor(kCursorCross);
    return 1;
}

// An empty string does not reach KeywordCompare; like a line that matches neither keyword, it goes
// to the base class.
void CQVModifyUnhideAction::OnInput(const CString& str)
{
    if (!str.IsEmpty() && KeywordCompare(str, "all"))
    {
        DoUnHide(1);
        Finish();
    }
    else if (!str.IsEmpty() && KeywordCompare(str, "selected"))
    {
        DoUnHide(0);
        Finish();
    }
    else
        CQVAction::OnInput(str);
}

void CQVModifyUnhideAction::OnDefault()
{
    DoUnHide(0);
    Finish();
}

void CQVModifyUnhideAction::DoUnHide(int all)
{
    if (!m_pDoc)
        return;
    // pSelected owns the list only in the selected case, and pList merely points to it. For all
    // objects pList is the document's own draw list, which must not be freed here.
    std::unique_ptr<CQVDrwList> pSelected;
    CQVDrwList* pList = m_pDoc->GetDrawList();
    if (!all)
    {
        pSelected = Selection(m_pDoc);
        pList = pSelected.get();
    }
    BOOL bChanged = FALSE;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        // A deleted object is no longer part of the drawing.
        if (pObj->IsDeleted())
            continue;
        if (m_pDoc->OnObjectChanged(OC_UNHIDE, pObj, nullptr))
        {
            // Visibility has to be read before SetVisible, or the change would go unnoticed.
            // Objects that were visible already do not count: unhiding three visible objects
            // leaves the modified flag alone, and one hidden object among them sets it.
            bChanged = bChanged || !pObj->IsVisible();
            pObj->SetVisible(1);
        }
    }
    if (bChanged)
        m_pDoc->SetModifiedFlag(TRUE);
    RebuildScreenLists(m_pDoc);
}

// ================================================================ excavate

CQVModifyExcavateAction::CQVModifyExcavateAction() {}
CQVModifyExcavateAction::~CQVModifyExcavateAction() {}

int CQVModifyExcavateAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(IDS_CMD_EXCAVATE, 10);
    if (HasSelection(m_pDoc))
    {
        DoExcavate();
        Finish();
        return 0;
    }
    Prompt(IDS_PICK_EXCAVATE, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyExcavateAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyExcavateAction::OnDefault()
{
    DoExcavate();
    Finish();
}

void CQVModifyExcavateAction::DoExcavate()
{
    std::unique_ptr<CQVDrwList> pSelected = Selection(m_pDoc);
    if (!pSelected || pSelected->IsEmpty())
        return;
    // Stage and increment are read once before the loop, so all objects of one run get the same
    // pair. The objects are marked with it and neither deleted nor hidden here.
    WORD wStage = 0, wIncrement = 0;
    m_pDoc->GetCurStage(&wStage, &wIncrement);
    int n = 0;
    for (POSITION pos = pSelected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pSelected->GetNext(pos);
        if (m_pDoc->OnObjectChanged(OC_EXCAVATE, pObj, nullptr))
        {
            pObj->Highlight(0, 1);
            pObj->SetExcStage(wStage, wIncrement);
            pObj->SetStageValid(0);
            ++n;
        }
    }
    CString text;
    text.Format((UINT)IDS_EXCAVATED, n);
    Prompt(text, 10);
    if (n > 0)
        m_pDoc->SetModifiedFlag(TRUE);
    RebuildScreenLists(m_pDoc);
}

// ================================================================ properties

CQVModifyPropsAction::CQVModifyPropsAction() {}
CQVModifyPropsAction::~CQVModifyPropsAction() {}

int CQVModifyPropsAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    // The test comes before the prompts, so a run on an existing selection prints neither the
    // command name nor the pick prompt; the other commands print their name first.
    if (HasSelection(m_pDoc))
    {
        DoModify();
        Finish();
        return 0;
    }
    Prompt(IDS_CMD_PROPERTIES, 10);
    Prompt(IDS_PICK_PROPERTIES, 10);
    SetInputState(INPUT_POINT);
    if (m_pView)
        m_pView->ChangeCursor(kCursorPickBox);
    return 1;
}

void CQVModifyPropsAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    PickWithSelect(m_pView, nFlags, pt, TRUE, nullptr);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVModifyPropsAction::OnDefault()
{
    DoModify();
    Finish();
}

// Needs a document: m_pDoc is not tested here, and the three Modify methods that call this test it
// first. The view is set in a copy, so the document's own settings keep their value.
tagQVDRAWSETTING CQVModifyPropsAction::SheetSettings() const
{
    tagQVDRAWSETTING settings = m_pDoc->GetDrawSetting();
    settings.pView = m_pView;
    return settings;
}

// Picks one of three ways by count and class. One object is edited alone; two or more of the same
// run-time class go together through the first of them; three objects of two classes go through
// the general object in ModifyMultiObjectsOfMultiClass.
void CQVModifyPropsAction::DoModify()
{
    std::unique_ptr<CQVDrwList> pSelected = Selection(m_pDoc);
    if (!pSelected || pSelected->IsEmpty())
        return;
    if (pSelected->GetCount() == 1)
        ModifySingleObject(pSelected->GetHead());
    else if (CheckObjectsOfSingleClass(pSelected.get()))
        ModifyMultiObjectsOfSingleClass(pSelected.get());
    else
        ModifyMultiObjectsOfMultiClass(pSelected.get());
}

void CQVModifyPropsAction::ModifySingleObject(CQVDrwGeneral* pObj)
{
    if (!pObj || !m_pDoc)
        return;
    // The document is told only if ModifyProperty returns non-zero; the two methods for several
    // objects follow the same rule.
    if (pObj->ModifyProperty(SheetSettings(), nullptr))
        m_pDoc->OnPropertyChanged(pObj, 1);
}

// The match is exact: an object of a derived class and one of its base class count as two classes.
// A list of one object passes, as the head is compared with itself.
BOOL CQVModifyPropsAction::CheckObjectsOfSingleClass(CQVDrwList* pList)
{
    if (!pList || pList->IsEmpty())
        return FALSE;
    // Run-time classes, not class ids: two module classes may share an id
    // and still have different pages.
    const CRuntimeClass* pClass = pList->GetHead()->GetRuntimeClass();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        if (pList->GetNext(pos)->GetRuntimeClass() != pClass)
            return FALSE;
    return TRUE;
}

void CQVModifyPropsAction::ModifyMultiObjectsOfSingleClass(CQVDrwList* pList)
{
    if (!pList || pList->IsEmpty() || !m_pDoc)
        return;
    // The first object itself builds the sheet: pages that edit the object
    // they were built through then edit a real one.
    if (pList->GetHead()->ModifyProperty(SheetSettings(), pList))
        m_pDoc->OnPropertyChanged(pList, 1);
}

void CQVModifyPropsAction::ModifyMultiObjectsOfMultiClass(CQVDrwList* pList)
{
    if (!pList || pList->IsEmpty() || !m_pDoc)
        return;
    // With no class in common, none of the listed objects can speak for the rest, so a plain
    // CQVDrwGeneral on the stack takes the call and the list carries the real objects. It is not
    // added to the document and ends with this method, so nothing may keep a pointer to it.
    CQVDrwGeneral common;
    if (common.ModifyProperty(SheetSettings(), pList))
        m_pDoc->OnPropertyChanged(pList, 1);
}
