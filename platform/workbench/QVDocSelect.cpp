// Selection and quick select: which objects are meant by a point, a
// rectangle, a class, a set of properties or a quick-select query; and the
// highlighting, locking, filtering and re-ordering of objects.
#include <memory>
#include <set>

#include "QVDoc.h"
#include "QVDocStrings.h"
#include "QVDrwGeneral.h"
#include "QVGLPolygonPatterns.h"
#include "fw_commctrl.h"
#include "QVLine.h"

namespace
{
// Objects marked deleted can still be in a list, so the queries below test each entry with this.
// The null test must come first.
bool IsLive(const CQVDrwGeneral* pObj)
{
    return pObj && !pObj->IsDeleted();
}

// The object's own stipple (the getter is not const in the object's interface).
void StippleOf(CQVDrwGeneral* pObj, int* factor, WORD* pattern)
{
    pObj->GetLineStipple(factor, pattern);
}

// The closed outline of a rectangle as four temporary lines, for the
// crossing test: an object crosses the rectangle when it meets one of them.
struct RectangleOutline
{
    CQVLine edges[4];

    explicit RectangleOutline(const QVRect2<double>& r)
    {
        const QVPoint2<double> p[4] = {{r.xmin, r.ymin}, {r.xmax, r.ymin}, {r.xmax, r.ymax}, {r.xmin, r.ymax}};
        for (int i = 0; i < 4; ++i)
        {
            edges[i].FromPoint(p[i]);
            // The modulo closes the outline: edge 3 runs from p[3] back to p[0].
            edges[i].ToPoint(p[(i + 1) % 4]);
        }
    }

    bool Meets(CQVDrwGeneral* pObj)
    {
        // The intersection points are thrown away; only their number counts. The first edge that
        // is met ends the test.
        QVPoint2<double> points[10];
        for (CQVLine& edge : edges)
            if (edge.IntersectWith(pObj, 0, points, 10) > 0)
                return true;
        return false;
    }
};
} // namespace

// Sets or clears the highlight, depending on bHighlight, and returns how many live objects were
// handled. Hidden and filtered objects are included, and so are those that already had the wanted
// state.
int CQVDoc::SelectAll(int bHighlight, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (!IsLive(pObj))
            continue;
        pObj->Highlight(bHighlight, TRUE);
        ++n;
    }
    return n;
}

// Collects the live objects that pass each test whose bit is set in dwMask; one mismatch drops the
// object. A mask of 0 therefore returns every live object. The new list belongs to the caller,
// while the objects in it are the same ones as in the source list.
CQVDrwList* CQVDoc::SelectByProperty(const tagQVDRAWITEM& item, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    CQVDrwList* result = new CQVDrwList;
    const DWORD mask = item.dwMask;
    // The colour is converted once, before the loop, and compared as a COLORREF. Its channels have
    // 8 bits, so float colours that differ by less than a step can count as equal.
    const COLORREF color = QVFloatToColorref(item.fColor);
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (!IsLive(pObj))
            continue;
        if ((mask & DI_NAME) && pObj->GetName() != item.strName)
            continue;
        // The flags here are compared by value and not as true or false, so the item should carry
        // the same values that the object's getters return.
        if ((mask & DI_HIGHLIGHT) && pObj->IsHighlighted() != item.bHighlight)
            continue;
        if ((mask & DI_COLOR) && pObj->GetColor() != color)
            continue;
        if ((mask & DI_TYPE) && pObj->GetType() != item.nType)
            continue;
        if ((mask & DI_VISIBLE) && pObj->IsVisible() != item.bVisible)
            continue;
        if ((mask & DI_LAYER) && pObj->GetLayerName() != item.strLayerName)
            continue;
        if (mask & DI_STIPPLE)
        {
            int factor = 0;
            WORD pattern = 0;
            StippleOf(pObj, &factor, &pattern);
            if (factor != item.nStippleFactor || pattern != item.wStipplePattern)
                continue;
        }
        // This is an exact comparison without a tolerance, so the wanted thickness must be the
        // stored value itself.
        if ((mask & DI_THICKNESS) && pObj->GetThickness() != item.fThickness)
            continue;
        if (mask & DI_ADDSTAGE)
        {
            WORD s = 0, i = 0;
            pObj->GetAddStage(&s, &i);
            // Stage and increment must both match: an object added at stage 2, increment 1 is not
            // found by a query for stage 2, increment 2.
            if (s != item.wAddStage || i != item.wAddIncrement)
                continue;
        }
        if (mask & DI_EXCSTAGE)
        {
            WORD s = 0, i = 0;
            pObj->GetExcStage(&s, &i);
            if (s != item.wExcStage || i != item.wExcIncrement)
                continue;
        }
        if ((mask & DI_FILTER) && pObj->IsFiltered() != item.bFilter)
            continue;
        result->AddTail(pObj);
    }
    return result;
}

// Counts the live objects of one class and, when pOut is given, appends them to it. pOut is not
// cleared first. It must not be the list being walked, or the appended entries would be visited
// and counted as well.
int CQVDoc::SelectByClassID(int iClassID, CQVDrwList* pOut, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    int n = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (IsLive(pObj) && pObj->GetClassID() == iClassID)
        {
            if (pOut)
                pOut->AddTail(pObj);
            ++n;
        }
    }
    return n;
}

// Returns the topmost object at the point, or null when none qualifies. The state tests come
// before IsPointOn, so the hit test runs only for objects that may be picked.
CQVDrwGeneral* CQVDoc::SelectByPoint(const QVPoint2<double>& point, int bSkipFiltered, int bOnlyInWindow,
                                     int bIncludeHighlighted, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    // From the tail: the object drawn last is on top.
    POSITION pos = list->GetTailPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetPrev(pos);
        if (!IsLive(pObj) || !pObj->IsVisible())
            continue;
        // An object that is already highlighted is passed over unless the caller includes such
        // objects or the object itself allows multiple selection. This lets a further pick at the
        // same point reach an object underneath.
        if (pObj->IsHighlighted() && !bIncludeHighlighted && !pObj->AllowMultiSelect())
            continue;
        if (bSkipFiltered && pObj->IsFiltered())
            continue;
        if (bOnlyInWindow && !pObj->HasBounding(m_DrawSetting))
            continue;
        if (pObj->IsPointOn(m_DrawSetting, point))
            return pObj;
    }
    return nullptr;
}

// Mode 1 takes objects that lie inside the rectangle or cross its outline, mode 2 takes those
// whose bounding box overlaps it, and other modes take only those whose box lies inside. The
// rectangle must be normalised: with xmin 10 and xmax 0 no ordinary box could count as inside. The
// caller owns the returned list, which is empty when nothing fits.
CQVDrwList* CQVDoc::SelectByRectangle(const QVRect2<double>& rect, int nMode, int bSkipFiltered, int bOnlyInWindow,
                                      int bIncludeHighlighted, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    CQVDrwList* result = new CQVDrwList;
    // Only mode 1 needs the four edge lines, so they are built once for that mode and the pointer
    // stays null otherwise.
    std::unique_ptr<RectangleOutline> outline;
    if (nMode == 1)
        outline.reset(new RectangleOutline(rect));

    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (!IsLive(pObj) || !pObj->IsVisible())
            continue;
        // Unlike SelectByPoint, this does not ask AllowMultiSelect; only bIncludeHighlighted lets
        // highlighted objects through.
        if (pObj->IsHighlighted() && !bIncludeHighlighted)
            continue;
        if (bSkipFiltered && pObj->IsFiltered())
            continue;
        if (bOnlyInWindow && !pObj->HasBounding(m_DrawSetting))
            continue;

        const QVRect2<double>& box = pObj->GetBoundingBox(m_DrawSetting);
        if (nMode == 2)
        {
            // Two boxes overlap unless one lies wholly to one side of the other. Touching counts:
            // for a rectangle from 0 to 10 in x, a box from 10 to 15 passes the x tests, because
            // 10 < 10 is false.
            if (!(box.xmax < rect.xmin) && !(rect.xmax < box.xmin) && !(box.ymax < rect.ymin) &&
                !(rect.ymax < box.ymin))
                result->AddTail(pObj);
            continue;
        }
        // The borders belong to the rectangle. With a rectangle from 0 to 10, a box from 2 to 8 is
        // inside, while one from 5 to 12 is not and can be taken only through the outline test.
        const bool inside = box.xmin >= rect.xmin && box.xmax <= rect.xmax && box.ymin >= rect.ymin &&
                            box.ymax <= rect.ymax;
        // Both tests are needed, since an object wholly inside meets no edge. The box test goes
        // first and spares the intersection work for objects it accepts.
        if (inside || (outline && outline->Meets(pObj)))
            result->AddTail(pObj);
    }
    return result;
}

// Walks from the head, so of several highlighted objects it returns the one earliest in the list,
// whereas SelectByPoint prefers the latest.
CQVDrwGeneral* CQVDoc::GetFirstSelected(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (IsLive(pObj) && pObj->IsHighlighted())
            return pObj;
    }
    return nullptr;
}

// Returns a new list in the order of the source list. It is empty, not null, when nothing is
// highlighted, and the caller must delete it.
CQVDrwList* CQVDoc::GetSelected(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    CQVDrwList* result = new CQVDrwList;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (IsLive(pObj) && pObj->IsHighlighted())
            result->AddTail(pObj);
    }
    return result;
}

// Picks the first live object of each class ID, in list order. The quick-select methods use these
// objects to speak for their classes. The caller owns the list.
CQVDrwList* CQVDoc::GetOneObjectOfEachClass(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    CQVDrwList* result = new CQVDrwList;
    std::set<int> seen;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        // The insertion reports true only for an ID not seen before. IsLive is tested first, so a
        // deleted object cannot use up its class's place.
        if (IsLive(pObj) && seen.insert(pObj->GetClassID()).second)
            result->AddTail(pObj);
    }
    return result;
}

// Answers FALSE for an object marked deleted even if it is still in the list. The object is read
// before the search, so pObj must be null or point to an existing object.
BOOL CQVDoc::InList(CQVDrwGeneral* pObj, CQVDrwList* pList)
{
    return IsLive(pObj) && ListOrDraw(pList)->Find(pObj) != nullptr;
}

// Reports the common family first and then lets one object of each class report its own families.
// bSelectedOnly narrows the classes, not the common family.
BOOL CQVDoc::EnumQuickSelectFamilies(QV_QS_FAMILY_CALLBACK pfnCallback, long lUserData, int bSelectedOnly)
{
    // The family of the properties every object has, under its own name.
    {
        // A temporary base object supplies the common properties, so the family is available even
        // in an empty document. The item passed to the callback is a local; a callback that wants
        // to keep it must copy it.
        CQVDrwGeneral common;
        tagQV_QS_ITEM family;
        common.PrepareQuickSelectItem(family);
        family.strName = QVDocString(QVDOC_STR_ALL_OBJECTS, "所有对象");
        if (pfnCallback)
            pfnCallback(&family, lUserData);
    }

    std::unique_ptr<CQVDrwList> selected;
    if (bSelectedOnly)
        selected.reset(GetSelected(nullptr));
    // With bSelectedOnly and no selection an empty list is passed here, not null, which keeps
    // "nothing selected" apart from "no restriction".
    std::unique_ptr<CQVDrwList> oneOfEach(GetOneObjectOfEachClass(selected ? selected.get() : nullptr));
    POSITION pos = oneOfEach->GetHeadPosition();
    while (pos)
        oneOfEach->GetNext(pos)->EnumQuickSelectFamilies(pfnCallback, lUserData);
    return TRUE;
}

// Serves only the type property, whose entries come from RegisterTypes. The combo is cleared
// before the property is checked, so old values disappear even when the answer is FALSE.
BOOL CQVDoc::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* pSelected, CComboBoxEx* pCombo)
{
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return FALSE;
    pCombo->ResetContent();
    if (pSelected == nullptr || pSelected->strPropertyName != QVDocString(QVDOC_STR_QS_TYPE, "类型"))
        return FALSE;
    RegisterTypes(pCombo);
    return TRUE;
}

// Fills the combo with the choices for a property, recognised by its displayed name. The names
// must therefore come from the same string resources as those in the query.
BOOL CQVDoc::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* pSelected, CComboBox* pCombo)
{
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return FALSE;
    pCombo->ResetContent();
    if (pSelected == nullptr)
        return FALSE;
    const CString& name = pSelected->strPropertyName;
    if (name == QVDocString(QVDOC_STR_QS_LAYER, "层"))
    {
        RegisterLayers(pCombo);
        return TRUE;
    }
    if (name == QVDocString(QVDOC_STR_QS_ADDSTAGE, "起始步"))
    {
        RegisterStages(pCombo);
        return TRUE;
    }
    if (name == QVDocString(QVDOC_STR_QS_EXCSTAGE, "终止步"))
    {
        RegisterStages(pCombo);
        // Goes after the stage entries, so the positions of the stages in the combo stay equal to
        // their flat indices.
        pCombo->AddString(QVDocString(QVDOC_STR_NEVER_EXCAVATED, "始终存在"));
        return TRUE;
    }
    if (name == QVDocString(QVDOC_STR_QS_FILLMODE, "填充模式"))
    {
        if (CQVGLPolygonPatterns* patterns = CQVDrwGeneral::GetGLPolygonPattern())
            patterns->RegisterPatterns(pCombo);
        return TRUE;
    }
    // A class's own choice property: the first class that knows it fills the combo.
    std::unique_ptr<CQVDrwList> oneOfEach(GetOneObjectOfEachClass(nullptr));
    POSITION pos = oneOfEach->GetHeadPosition();
    while (pos)
        if (oneOfEach->GetNext(pos)->QuickSelectPropertyValueCallBack(pSelected, pCombo))
            break;
    return FALSE;
}

// Tests each object against one query and returns a new list owned by the caller. A null query
// gives an empty list. Hidden objects take part only with bIncludeHidden.
CQVDrwList* CQVDoc::QuickSelect(const tagQV_QS_SELECTED_ITEM* pSelected, int bIncludeHidden, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    CQVDrwList* result = new CQVDrwList;
    if (!pSelected)
        return result;
    const bool common = pSelected->strFamilyName == QVDocString(QVDOC_STR_ALL_OBJECTS, "所有对象");
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        // Objects marked deleted are skipped by every query of the document.
        if (!IsLive(pObj))
            continue;
        if (!bIncludeHidden && !pObj->IsVisible())
            continue;
        if (common)
        {
            // The qualified call runs the base class's test even where a class has its own,
            // because the common family holds only properties that every object has.
            if (pObj->CQVDrwGeneral::QuickSelect(pSelected))
                result->AddTail(pObj);
            continue;
        }
        CString name;
        pObj->GetClassNameA(name);
        // The class name must equal the family name exactly, so the class's own test sees only
        // queries meant for that class.
        if (name == pSelected->strFamilyName && pObj->QuickSelect(pSelected))
            result->AddTail(pObj);
    }
    return result;
}

// Does not test for deleted objects, so those in the list are locked or unlocked too.
void CQVDoc::LockSubList(int bLock, CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        if (bLock)
            pObj->Lock();
        else
            pObj->UnLock();
    }
}

// Moves an object within the draw list, where the head is the back and the tail the front. The
// object is first inserted at its new place and then removed from the old one. In A, B, C, moving
// B backward gives B, A, B, C and then B, A, C. An object not in the draw list is ignored.
void CQVDoc::ReOrderObjects(CQVDrwGeneral* pObj, ReOrderFlag flag)
{
    if (!pObj || flag < REORDER_TOBACK || flag > REORDER_FORWARD)
        return;
    POSITION old = m_DrawList.Find(pObj);
    if (!old)
        return;
    POSITION neighbour = old;
    switch (flag)
    {
    case REORDER_TOBACK:
        if (old == m_DrawList.GetHeadPosition())
            return;
        m_DrawList.AddHead(pObj);
        break;
    case REORDER_TOFRONT:
        if (old == m_DrawList.GetTailPosition())
            return;
        m_DrawList.AddTail(pObj);
        break;
    case REORDER_BACKWARD:
        // GetPrev moves the position to the previous entry and leaves it null at the head. The
        // returned object is not needed.
        m_DrawList.GetPrev(neighbour);
        if (!neighbour)
            return; // already at the head
        m_DrawList.InsertBefore(neighbour, pObj);
        break;
    case REORDER_FORWARD:
        m_DrawList.GetNext(neighbour);
        if (!neighbour)
            return; // already at the tail
        m_DrawList.InsertAfter(neighbour, pObj);
        break;
    }
    // Removal goes by position because the pointer is in the list twice at this moment. The old
    // position stays valid, since inserting into a linked list does not move other entries.
    m_DrawList.RemoveAt(old);
}

void CQVDoc::ReOrderObjects(CQVDrwList* pList, ReOrderFlag flag)
{
    // Only the draw list is changed, so any other list can be walked directly. The recursive call
    // ends at once, as the copy is neither null nor the draw list.
    if (!pList || pList == &m_DrawList)
    {
        // Moving the objects of the draw list while walking it: walk a copy.
        CQVDrwList copy;
        copy.AddTail(&m_DrawList);
        ReOrderObjects(&copy, flag);
        return;
    }
    POSITION pos = pList->GetHeadPosition();
    while (pos)
        ReOrderObjects(pList->GetNext(pos), flag);
}

void CQVDoc::HighlightObject(CQVDrwGeneral* pObj, int bHighlight)
{
    if (pObj)
        pObj->Highlight(bHighlight, TRUE);
}

// Unlike SelectAll, this neither skips deleted objects nor counts.
void CQVDoc::HighlightList(CQVDrwList* pList, int bHighlight)
{
    CQVDrwList* list = ListOrDraw(pList);
    POSITION pos = list->GetHeadPosition();
    while (pos)
        list->GetNext(pos)->Highlight(bHighlight, TRUE);
}

void CQVDoc::FilterObjects(CQVDrwList* pList)
{
    CQVDrwList* list = ListOrDraw(pList);
    const DWORD mask = m_DrawSetting.dwFilterMask;
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list->GetNext(pos);
        // The old mark is cleared first, so that a filter result from an earlier mask does not
        // survive. GotoStage repeats this and adds a test on the stage.
        pObj->SetFilter(FALSE);
        pObj->Filter(mask);
    }
}
