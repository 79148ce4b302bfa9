#pragma once
// What the object property pages share: binding to one object or to a list,
// activation in list mode, and Apply. A page keeps the members these touch:
// m_bListMode, m_pList, m_pObject (its class's pointer) and m_bMulti (the
// mixed-value flags, an array or one flag), and its own UpdateObject.
#include "QVPageUtil.h"
#include "fw_msgbox.h"
#include "fw_propsheet.h"

#include <cstring>
#include <type_traits>

// Single mode: the page edits this object (NULL: none).
template <class Page>
void QVBindPageObject(Page& page, CQVDrwGeneral* object)
{
    page.m_bListMode = 0;
    page.m_pList = NULL;
    page.m_pObject = static_cast<decltype(page.m_pObject)>(object);
}

// List mode: every object of the list is edited; the first one loads the
// controls and mark(first, other) raises, for each other object, the flags
// of the values that differ (both the page's class). An empty list binds no
// object.
template <class Page, class Mark>
void QVBindPageList(Page& page, CQVDrwList* list, Mark mark)
{
    typedef std::remove_pointer_t<decltype(page.m_pObject)> Object;
    page.m_bListMode = 1;
    page.m_pList = list;
    std::memset(&page.m_bMulti, 0, sizeof page.m_bMulti);
    page.m_pObject = NULL;
    if (!list || list->IsEmpty())
        return;
    POSITION pos = list->GetHeadPosition();
    page.m_pObject = static_cast<Object*>(list->GetNext(pos));
    while (pos)
        mark(page.m_pObject, static_cast<Object*>(list->GetNext(pos)));
}

// A page in list mode is not reloaded when it is entered again: that would
// put the first object's values into the fields shown blank as mixed.
template <class Page>
BOOL QVPageSetActive(Page& page)
{
    return page.m_bListMode ? TRUE : page.CPropertyPage::OnSetActive();
}

// Apply: write, tell the document, clear the page's modified mark.
template <class Page>
BOOL QVPageApply(Page& page)
{
    page.UpdateObject();
    QVNotifyPropertyChanged(page.m_pList, page.m_pObject, page.m_bListMode);
    page.SetModified(FALSE);
    return page.CPropertyPage::OnApply();
}

// Writing back (the page's UpdateObject). Single mode: one(object) writes the
// bound object, unless it is locked; then the page warns, once, since OK
// writes twice (Apply, then the end of the sheet). List mode: each(object)
// writes every unlocked object of the list.
template <class Page, class One, class Each>
void QVPageUpdate(Page& page, One one, Each each)
{
    typedef std::remove_pointer_t<decltype(page.m_pObject)> Object;
    if (!page.m_bInitialised)
        return;
    if (!page.m_bListMode)
    {
        if (!page.m_pObject)
            return;
        if (page.m_pObject->GetLock())
        {
            if (!page.m_bLockWarned)
            {
                page.m_bLockWarned = 1;
                AfxMessageBox(40005, MB_OK | MB_ICONINFORMATION);
            }
            return;
        }
        one(page.m_pObject);
        return;
    }
    if (!page.m_pList)
        return;
    for (POSITION pos = page.m_pList->GetHeadPosition(); pos;)
    {
        Object* o = static_cast<Object*>(page.m_pList->GetNext(pos));
        if (!o->GetLock())
            each(o);
    }
}

// List mode, leaving the page: every edit of ids read into values, the empty
// or untouched ones flagged in multi. Nothing is kept unless all parse, so a
// refusal keeps the page and its values.
template <int N>
BOOL QVReadPageList(CWnd* page, const int (&ids)[N], double (&values)[N], int (&multi)[N])
{
    int flags[N] = {};
    double v[N];
    std::memcpy(v, values, sizeof v);
    for (int i = 0; i < N; ++i)
        if (!GetWindow_Double(page, ids[i], flags[i], v[i]))
            return FALSE;
    std::memcpy(multi, flags, sizeof flags);
    std::memcpy(values, v, sizeof v);
    return TRUE;
}
