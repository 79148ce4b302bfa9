/*
 * Decides what the settings dialog offers and selects, and turns the user's choice back into
 * stored settings. Open copies the document's surfaces into three groups plus one joint name list,
 * then fills the lists and values from the stored kind and method. The event methods reshape only
 * the lists and flags, and Store writes the result back. Surfaces are addressed by position
 * throughout: joint planes first, then arcs, then polylines, so every index calculation here
 * depends on that order. Methods and surfaces are matched by their text when a list is filled,
 * because list positions differ from the stored numbers.
 */
#include "QVAnalysisSettingForm.h"

#include "QVDrwGeneral.h"
#include "SkarvelGraphicData.h"
#include "SkarvelRunRules.h"

namespace
{
// The settings' own spelling: "简化毕肖甫法" here, "简化毕肖普法" in results.
const char* const kMethodNames[] = {"简化毕肖甫法", "瑞典圆弧法", "不平衡推力传递法", "简化Janbu法", "Spencer法", "", "平面滑动法"};
// The array index is the method number, so inserting or removing an entry would renumber methods
// already stored. The entry without text keeps position 5 occupied, which leaves the last name at
// 6.
const int kMethodCount = (int)(sizeof kMethodNames / sizeof kMethodNames[0]);

// These texts are more than labels: Store compares the chosen search method with kSimplex and kGA
// to find the number to save.
const char* const kArcSearch = "圆弧滑动面";
const char* const kPLineSearch = "折线滑动面";
const char* const kNoSurface = "无自定义滑动面";
const char* const kSimplex = "单纯形法";
const char* const kGA = "遗传算法";

// Keeps the list's order from head to tail, which becomes the order of the items the user sees
// within a group.
void ObjectsOf(const CQVDrwList* list, std::vector<CQVDrwGeneral*>& objects)
{
    objects.clear();
    POSITION pos = list->GetHeadPosition();
    while (pos)
        objects.push_back(list->GetNext(pos));
}

CString NameOf(CQVDrwGeneral* obj)
{
    return obj ? obj->GetName() : CString();
}
} // namespace

CQVAnalysisSettingForm::CQVAnalysisSettingForm()
    : m_nMode(MODE_SEARCH), m_nSurface(-1), m_nMethod(-1), m_nSearchMethod(-1), m_bSearchControlsEnabled(TRUE),
      m_nSlices(0), m_nSegments(0), m_nStressMode(0), m_bSeepage(0), m_bEarthquake(0), m_dSeismicCoefficient(0.0),
      m_bSeismicEnabled(0), m_bDynamicDisplay(0)
{
}

// A number outside the table gives an empty text, which ShowMethods takes as "select nothing".
const char* CQVAnalysisSettingForm::MethodName(int method)
{
    return method >= 0 && method < kMethodCount ? kMethodNames[method] : "";
}

// Entries without text are skipped, so an empty name yields -1 and not the number of the unnamed
// slot.
int CQVAnalysisSettingForm::MethodOfName(const CString& name)
{
    for (int m = 0; m < kMethodCount; ++m)
        if (kMethodNames[m][0] && name == kMethodNames[m])
            return m;
    return -1;
}

// Names are laid end to end in group order, so m_Names shares its index with the verify list. With
// 2 planes, 1 arc and 3 polylines, items 0 and 1 are planes, item 2 is the arc and items 3 to 5
// are polylines.
void CQVAnalysisSettingForm::TakeSurfaces(const CSkarvelGraphicData& gd)
{
    ObjectsOf(gd.m_pJointPLineList, m_Planes);
    ObjectsOf(gd.m_pCustomArcList, m_Arcs);
    ObjectsOf(gd.m_pCustomPLineList, m_PLines);
    m_Names.clear();
    for (const auto* group : {&m_Planes, &m_Arcs, &m_PLines})
        for (CQVDrwGeneral* obj : *group)
            m_Names.push_back(NameOf(obj));
}

// The remembered pointers are only compared, never followed, because their objects may be gone by
// now. Names are read from the current objects instead.
BOOL CQVAnalysisSettingForm::SurfacesMatch(const CSkarvelGraphicData& gd) const
{
    std::vector<CQVDrwGeneral*> planes, arcs, plines;
    ObjectsOf(gd.m_pJointPLineList, planes);
    ObjectsOf(gd.m_pCustomArcList, arcs);
    ObjectsOf(gd.m_pCustomPLineList, plines);
    if (planes.size() != m_Planes.size() || arcs.size() != m_Arcs.size() || plines.size() != m_PLines.size())
        return FALSE;
    // Undo and redo replace the objects: compare the objects themselves too,
    // so that OK never stores a pointer the document no longer holds.
    if (planes != m_Planes || arcs != m_Arcs || plines != m_PLines)
        return FALSE;
    // The groups are known to have equal sizes here, so i stays within m_Names. This pass catches
    // a surface that was renamed but is still the same object.
    size_t i = 0;
    for (const auto* group : {&planes, &arcs, &plines})
        for (CQVDrwGeneral* obj : *group)
            if (NameOf(obj) != m_Names[i++])
                return FALSE;
    return TRUE;
}

void CQVAnalysisSettingForm::ShowSearchList(int selected)
{
    m_Surfaces = {kArcSearch, kPLineSearch};
    m_nSurface = selected;
}

void CQVAnalysisSettingForm::ShowVerifyList(int selected)
{
    // Without surfaces the list holds one placeholder line. It is selectable but stands for no
    // object, which is why OnSurfaceChanged and Store test HasSurfaces before using the index.
    m_Surfaces = HasSurfaces() ? m_Names : std::vector<CString>{kNoSurface};
    m_nSurface = selected < (int)m_Surfaces.size() ? selected : -1;
}

// Fills the list that suits the surface's shape and selects the method by its text, since its
// position varies. Method 3 is item 3 in the circle list but item 1 in the plane and polyline
// lists; method 6 in the circle list leaves nothing selected.
void CQVAnalysisSettingForm::ShowMethods(MethodList list, int method)
{
    switch (list)
    {
    case LIST_CIRCLE: m_Methods = {MethodName(0), MethodName(1), MethodName(2), MethodName(3)}; break;
    case LIST_PLANE: m_Methods = {MethodName(2), MethodName(3), MethodName(6)}; break;
    case LIST_PLINE: m_Methods = {MethodName(2), MethodName(3), MethodName(0)}; break;
    }
    // By name: the first item of that text, none when the list lacks it.
    m_nMethod = -1;
    const CString name = MethodName(method);
    for (size_t i = 0; i < m_Methods.size(); ++i)
        if (!name.IsEmpty() && m_Methods[i] == name)
        {
            m_nMethod = (int)i;
            break;
        }
}

// Searches whatever m_Surfaces holds, so the list must be filled first. Of several surfaces with
// one name the earliest is selected.
void CQVAnalysisSettingForm::SelectSurfaceNamed(const CString& name)
{
    for (size_t i = 0; i < m_Surfaces.size(); ++i)
        if (m_Surfaces[i] == name)
        {
            m_nSurface = (int)i;
            return;
        }
    m_nSurface = -1;
}

void CQVAnalysisSettingForm::Open(const CSkarvelGraphicData& gd)
{
    // Must come before the list methods: ShowVerifyList and HasSurfaces read the groups taken
    // here.
    TakeSurfaces(gd);
    const int k = gd.m_nSlipSurfaceKind;
    const int m = gd.m_nMethod;
    CQVDrwGeneral* arc = SkarvelAsObject(gd.m_pGivenArc);
    CQVDrwGeneral* pline = SkarvelAsObject(gd.m_pGivenPLine);
    CQVDrwGeneral* plane = SkarvelAsObject(gd.m_pJointPLine);

    // A stored kind that names a given arc but has no arc to refer to falls back to searching for
    // one. The next branch does the same for polylines and joint planes, with the polyline search.
    if (k == SKARVEL_SURFACE_SEARCH_ARC || (k == SKARVEL_SURFACE_GIVEN_ARC && !arc))
    {
        m_nMode = MODE_SEARCH;
        ShowSearchList(0);
        ShowMethods(LIST_CIRCLE, m);
    }
    else if (k == SKARVEL_SURFACE_SEARCH_PLINE || (k == SKARVEL_SURFACE_GIVEN_PLINE && !pline) ||
             (k == SKARVEL_SURFACE_JOINT && !plane))
    {
        m_nMode = MODE_SEARCH;
        ShowSearchList(1);
        ShowMethods(LIST_PLINE, m);
    }
    else if (k == SKARVEL_SURFACE_NOTHING)
    {
        m_nMode = MODE_SEARCH;
        ShowSearchList(-1);
        ShowMethods(LIST_PLINE, m);
    }
    else if (k == SKARVEL_SURFACE_GIVEN_ARC || k == SKARVEL_SURFACE_GIVEN_PLINE || k == SKARVEL_SURFACE_JOINT)
    {
        m_nMode = MODE_VERIFY;
        ShowVerifyList(-1);
        // The reference for the stored kind is present here, because the branches above took the
        // cases where it was missing.
        CQVDrwGeneral* given = k == SKARVEL_SURFACE_GIVEN_ARC ? arc : k == SKARVEL_SURFACE_GIVEN_PLINE ? pline : plane;
        ShowMethods(k == SKARVEL_SURFACE_GIVEN_ARC ? LIST_CIRCLE : k == SKARVEL_SURFACE_GIVEN_PLINE ? LIST_PLINE : LIST_PLANE, m);
        // The list was filled with no selection above; this sets it by the name of the referenced
        // surface.
        SelectSurfaceNamed(NameOf(given));
    }
    else if (k == SKARVEL_SURFACE_GIVEN_NONE)
    {
        m_nMode = MODE_VERIFY;
        ShowVerifyList(0);
        ShowMethods(LIST_CIRCLE, m);
    }
    else
    {
        // A kind no dialog writes (a damaged file): search, nothing chosen.
        m_nMode = MODE_SEARCH;
        ShowSearchList(-1);
        ShowMethods(LIST_CIRCLE, m);
    }
    m_bSearchControlsEnabled = m_nMode == MODE_SEARCH;

    m_nSlices = gd.m_nSlices;
    // Any stored value other than 0 or 1 is shown as 0, so the radio group has a valid choice.
    m_nStressMode = gd.m_nStressMode == 0 || gd.m_nStressMode == 1 ? gd.m_nStressMode : 0;
    m_bSeepage = gd.m_bSeepage ? 1 : 0;
    m_bEarthquake = gd.m_bEarthquake ? 1 : 0;
    m_dSeismicCoefficient = gd.m_dSeismicCoefficient;
    m_nSegments = gd.m_nPLineSegments;
    m_bDynamicDisplay = gd.m_bDynamicDisplay ? 1 : 0;
    m_bSeismicEnabled = m_bEarthquake;

    m_SearchMethods = {kSimplex, kGA};
    // The stored number serves directly as the combo's index here, whereas Store goes back through
    // the text. An unknown number selects nothing, and Store then leaves it as it was.
    m_nSearchMethod = gd.m_nSearchMethod == SKARVEL_SEARCH_SIMPLEX || gd.m_nSearchMethod == SKARVEL_SEARCH_GA
                          ? gd.m_nSearchMethod
                          : -1;
}

BOOL CQVAnalysisSettingForm::Reshow(const CSkarvelGraphicData& gd)
{
    // With unchanged surfaces the form is left alone, which keeps entries the user has made but
    // not yet stored. A refill replaces them all with the stored settings.
    if (SurfacesMatch(gd))
        return FALSE;
    Open(gd);
    return TRUE;
}

// Goes back to the arc search with its default method; slices, stress mode and the other values
// stay as entered.
void CQVAnalysisSettingForm::OnSearch()
{
    m_nMode = MODE_SEARCH;
    ShowSearchList(0);
    ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
    m_bSearchControlsEnabled = TRUE;
}

// Picks the selection in three steps: the surface the settings refer to, then the stored kind if
// the document has surfaces of it, then whatever exists. The method list gets the default for the
// shape and not the stored method, unlike in Open.
void CQVAnalysisSettingForm::OnVerify(const CSkarvelGraphicData& gd)
{
    m_nMode = MODE_VERIFY;
    const int k = gd.m_nSlipSurfaceKind;
    CQVDrwGeneral* arc = SkarvelAsObject(gd.m_pGivenArc);
    CQVDrwGeneral* pline = SkarvelAsObject(gd.m_pGivenPLine);
    CQVDrwGeneral* plane = SkarvelAsObject(gd.m_pJointPLine);

    if (k == SKARVEL_SURFACE_GIVEN_ARC && arc)
    {
        ShowVerifyList(-1);
        ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
        SelectSurfaceNamed(NameOf(arc));
    }
    else if (k == SKARVEL_SURFACE_GIVEN_PLINE && pline)
    {
        ShowVerifyList(-1);
        ShowMethods(LIST_PLINE, SKARVEL_METHOD_JANBU);
        SelectSurfaceNamed(NameOf(pline));
    }
    else if (k == SKARVEL_SURFACE_JOINT && plane)
    {
        ShowVerifyList(-1);
        ShowMethods(LIST_PLANE, SKARVEL_METHOD_THRUST);
        SelectSurfaceNamed(NameOf(plane));
    }
    else if (k == SKARVEL_SURFACE_GIVEN_ARC && Arcs() > 0)
    {
        ShowVerifyList(0);
        ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
    }
    else if (k == SKARVEL_SURFACE_GIVEN_PLINE && PLines() > 0)
    {
        ShowVerifyList(0);
        ShowMethods(LIST_PLINE, SKARVEL_METHOD_JANBU);
    }
    else if (k == SKARVEL_SURFACE_JOINT && Planes() > 0)
    {
        ShowVerifyList(0);
        ShowMethods(LIST_PLANE, SKARVEL_METHOD_THRUST);
    }
    else
    {
        // The groups are tested in list order, so the method list fits item 0, which is selected
        // below. With no surfaces at all the method list stays as it was and the placeholder is
        // shown.
        if (Planes() > 0)
            ShowMethods(LIST_PLANE, SKARVEL_METHOD_THRUST);
        else if (Arcs() > 0)
            ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
        else if (PLines() > 0)
            ShowMethods(LIST_PLINE, SKARVEL_METHOD_JANBU);
        ShowVerifyList(0);
    }
    m_bSearchControlsEnabled = FALSE;
}

void CQVAnalysisSettingForm::OnSurfaceChanged(int s)
{
    if (m_nMode == MODE_SEARCH)
    {
        // Only the two search items react; another index leaves surface and method as they are.
        if (s == 0)
        {
            ShowSearchList(0);
            ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
        }
        else if (s == 1)
        {
            ShowSearchList(1);
            ShowMethods(LIST_PLINE, SKARVEL_METHOD_JANBU);
        }
        return;
    }
    if (!HasSurfaces())
        return;
    m_nSurface = s;
    // The group follows from running totals. With 2 planes and 1 arc, index 1 is a plane, 2 is the
    // arc (not below 2, but below 3) and 3 is the first polyline.
    if (s < Planes())
        ShowMethods(LIST_PLANE, SKARVEL_METHOD_THRUST);
    else if (s < Planes() + Arcs())
        ShowMethods(LIST_CIRCLE, SKARVEL_METHOD_BISHOP);
    else
        ShowMethods(LIST_PLINE, SKARVEL_METHOD_JANBU);
}

// Switching off only disables the coefficient: its value is kept, and Store still writes it.
void CQVAnalysisSettingForm::OnEarthquake(BOOL on)
{
    m_bEarthquake = on ? 1 : 0;
    m_bSeismicEnabled = m_bEarthquake;
}

CQVAnalysisSettingForm::StoreResult CQVAnalysisSettingForm::Store(CSkarvelGraphicData& gd, UINT* refusal)
{
    if (refusal)
        *refusal = 0;
    // Both checks come before the first write, so a refilled or refused form leaves the graphic
    // data untouched. The surfaces are checked first, since a refill discards the entered values
    // anyway.
    if (!SurfacesMatch(gd))
    {
        Open(gd);
        return REFILLED;
    }
    UINT bad = 0;
    // Both limits are inclusive. When both counts are out of range, only the slices are reported.
    if (m_nSlices < SKARVEL_MIN_SLICES || m_nSlices > SKARVEL_MAX_SLICES)
        bad = IDS_SKARVEL_RUN_SLICES_RANGE;
    else if (m_nSegments < SKARVEL_MIN_PLINE_SEGMENTS || m_nSegments > SKARVEL_MAX_PLINE_SEGMENTS)
        bad = IDS_SKARVEL_RUN_SEGMENTS_RANGE;
    if (bad)
    {
        if (refusal)
            *refusal = bad;
        return REFUSED;
    }

    gd.m_nSlices = m_nSlices;
    gd.m_bEarthquake = m_bEarthquake;
    gd.m_bSeepage = m_bSeepage;
    gd.m_dSeismicCoefficient = m_dSeismicCoefficient;

    // With no surface selected neither mode's branch writes a kind, so the stored one stays.
    if (m_nMode == MODE_SEARCH)
    {
        if (m_nSurface == 0)
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
        else if (m_nSurface == 1)
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_PLINE;
        else if (m_nSurface == 2)
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_NOTHING;
    }
    else if (!HasSurfaces())
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_NONE;
    else if (m_nSurface >= 0)
    {
        // Subtracting the sizes of the earlier groups gives the position within the group. With 2
        // planes and 1 arc, index 4 becomes 4 - 2 - 1 = 1, the second polyline. Only the reference
        // belonging to the chosen kind is set; the other two are left alone.
        const int s = m_nSurface;
        if (s < Planes())
        {
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_JOINT;
            SkarvelSetReference(gd.m_pJointPLine, m_Planes[(size_t)s]);
        }
        else if (s < Planes() + Arcs())
        {
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
            SkarvelSetReference(gd.m_pGivenArc, m_Arcs[(size_t)(s - Planes())]);
        }
        else if (s < Planes() + Arcs() + PLines())
        {
            gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_PLINE;
            SkarvelSetReference(gd.m_pGivenPLine, m_PLines[(size_t)(s - Planes() - Arcs())]);
        }
    }

    if (m_nMethod >= 0 && m_nMethod < (int)m_Methods.size())
    {
        // The position alone is ambiguous: item 0 is method 0 in the circle list but method 2 in
        // the plane list. The text identifies it.
        const int method = MethodOfName(m_Methods[(size_t)m_nMethod]);
        if (method >= 0)
            gd.m_nMethod = method;
    }

    gd.m_nStressMode = m_nStressMode == 1 ? 1 : 0;
    gd.m_nPLineSegments = m_nSegments;
    gd.m_bDynamicDisplay = m_bDynamicDisplay;

    if (m_nSearchMethod >= 0 && m_nSearchMethod < (int)m_SearchMethods.size())
    {
        if (m_SearchMethods[(size_t)m_nSearchMethod] == kSimplex)
            gd.m_nSearchMethod = SKARVEL_SEARCH_SIMPLEX;
        else if (m_SearchMethods[(size_t)m_nSearchMethod] == kGA)
            gd.m_nSearchMethod = SKARVEL_SEARCH_GA;
    }
    return STORED;
}
