#pragma once
// What the object property pages share: binding to one object or to a list,
// activation in list mode, and Apply. A page keeps the members these touch:
// m_bListMode, m_pList, m_pObject (its class's pointer) and m_bMulti (the
// mixed-value flags, an array or one flag), and its own UpdateObject.
#include "QVPageUtil.h"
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
