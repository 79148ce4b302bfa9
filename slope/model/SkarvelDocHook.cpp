// The slope document's answers to the platform's hooks: the veto hook that
// keeps the role lists and references in step with the platform's delete
// and trim commands, the colour of soil areas, and the clean-up of deleted
// objects before storing.
#include "QVBndFrc.h"
#include "QVLine.h"
#include "QVPlane.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"

namespace
{
// The kinds of the hook, in the order it tests them: an object is of the
// first kind whose class it is or derives from.
enum HookKind
{
    KIND_NONE = 0,
    KIND_OUTLINE,
    KIND_WATERLEVEL,
    KIND_PLANE, // soil areas included
    KIND_SOILNAIL,
    KIND_SOILANCHOR,
    KIND_GEOTEXTILE,
    KIND_ANTISLIDEPILE,
    KIND_RETAININGWALL,
    KIND_LINE, // any other line but a concentrated load: frame-boundary lines
    KIND_GRAPH,
    KIND_SLIDEARC,
    KIND_PLINE,
    KIND_JOINTPLINE,
    KIND_LOAD,
    KIND_BNDFRC // loads on objects included
};

HookKind KindOf(const CQVDrwGeneral* obj)
{
    static const struct
    {
        HookKind kind;
        const CRuntimeClass* cls;
    } kinds[] = {
        {KIND_OUTLINE, RUNTIME_CLASS(CQVOutLine)},
        {KIND_WATERLEVEL, RUNTIME_CLASS(CQVWaterLevelLine)},
        {KIND_PLANE, RUNTIME_CLASS(CQVPlane)},
        {KIND_SOILNAIL, RUNTIME_CLASS(CQVSoilNail)},
        {KIND_SOILANCHOR, RUNTIME_CLASS(CQVSoilAnchor)},
        {KIND_GEOTEXTILE, RUNTIME_CLASS(CQVGeoTextile)},
        {KIND_ANTISLIDEPILE, RUNTIME_CLASS(CQVAntiSlidePile)},
        {KIND_RETAININGWALL, RUNTIME_CLASS(CQVRetainingWall)},
        {KIND_LINE, RUNTIME_CLASS(CQVLine)},
        {KIND_GRAPH, RUNTIME_CLASS(CSkarvelGraph)},
        {KIND_SLIDEARC, RUNTIME_CLASS(CQVSlideArc)},
        {KIND_PLINE, RUNTIME_CLASS(CQVPLine)},
        {KIND_JOINTPLINE, RUNTIME_CLASS(CQVJointPLine)},
        {KIND_LOAD, RUNTIME_CLASS(CQVConcentrationLoad)},
        {KIND_BNDFRC, RUNTIME_CLASS(CQVBndFrc)}, // loads on objects included
    };
    for (const auto& k : kinds)
    {
        if (!obj->IsKindOf(k.cls))
            continue;
        // A concentrated load is drawn as a line but has a row of its own.
        if (k.kind == KIND_LINE && obj->IsKindOf(RUNTIME_CLASS(CQVConcentrationLoad)))
            continue;
        return k.kind;
    }
    return KIND_NONE;
}

// The role list of the kinds that have exactly one.
CQVDrwList* ListOf(CSkarvelGraphicData& gd, HookKind kind)
{
    switch (kind)
    {
    case KIND_OUTLINE: return gd.m_pOutLineList;
    case KIND_WATERLEVEL: return gd.m_pWaterLevelLineList;
    case KIND_PLANE: return gd.m_pSoilAreaList;
    case KIND_SOILNAIL: return gd.m_pSoilNailList;
    case KIND_SOILANCHOR: return gd.m_pSoilAnchorList;
    case KIND_GEOTEXTILE: return gd.m_pGeoTextileList;
    case KIND_ANTISLIDEPILE: return gd.m_pAntiSlidePileList;
    case KIND_RETAININGWALL: return gd.m_pRetainingWallList;
    case KIND_LINE: return gd.m_pBoundaryLineList;
    case KIND_LOAD: return gd.m_pConcentrationLoadList;
    case KIND_BNDFRC: return gd.m_pDistributedLoadList;
    default: return nullptr;
    }
}

template <class T>
void ClearIfNames(T*& ref, const CQVDrwGeneral* obj)
{
    if (ref && SkarvelAsObject(ref) == obj)
        ref = nullptr;
}

void RemoveFirst(CQVDrwList* list, CQVDrwGeneral* obj)
{
    if (!list)
        return;
    if (POSITION pos = list->Find(obj))
        list->RemoveAt(pos);
}

BOOL BoundaryNames(CQVPlane* plane, CQVDrwGeneral* curve)
{
    if (plane->GetOuterBoundary().Find(curve))
        return TRUE;
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        if (plane->GetInnerBoundary(i).Find(curve))
            return TRUE;
    return FALSE;
}

// A curve that bounds a live soil area must stay while that area does:
// after the purge its boundary would name a freed object.
BOOL BoundsALiveSoilArea(CSkarvelGraphicData& gd, CQVDrwGeneral* curve)
{
    POSITION pos = gd.m_pSoilAreaList->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* area = gd.m_pSoilAreaList->GetNext(pos);
        if (!area || area == curve || area->IsDeleted())
            continue;
        if (CQVPlane* plane = dynamic_cast<CQVPlane*>(area))
            if (BoundaryNames(plane, curve))
                return TRUE;
    }
    return FALSE;
}

BOOL OnDeleting(CSkarvelGraphicData& gd, CQVDrwGeneral* obj)
{
    const HookKind kind = KindOf(obj);
    switch (kind)
    {
    case KIND_NONE:
        return TRUE;
    case KIND_GRAPH:
        return FALSE; // the chart frame stays
    case KIND_OUTLINE:
    case KIND_LINE:
        if (BoundsALiveSoilArea(gd, obj))
            return FALSE;
        RemoveFirst(ListOf(gd, kind), obj);
        return TRUE;
    case KIND_SLIDEARC:
        ClearIfNames(gd.m_pReservedArc, obj);
        ClearIfNames(gd.m_pGivenArc, obj);
        ClearIfNames(gd.m_pThrustSurface, obj);
        RemoveFirst(gd.m_pCustomArcList, obj);
        RemoveFirst(gd.m_pDangerousArcList, obj);
        return TRUE;
    case KIND_PLINE:
        ClearIfNames(gd.m_pReservedPLine1, obj);
        ClearIfNames(gd.m_pReservedPLine2, obj);
        ClearIfNames(gd.m_pGivenPLine, obj);
        ClearIfNames(gd.m_pThrustSurface, obj);
        RemoveFirst(gd.m_pCustomPLineList, obj);
        RemoveFirst(gd.m_pDangerousPLineList, obj);
        return TRUE;
    case KIND_JOINTPLINE:
        ClearIfNames(gd.m_pJointPLine, obj);
        ClearIfNames(gd.m_pThrustSurface, obj);
        RemoveFirst(gd.m_pJointPLineList, obj);
        return TRUE;
    default:
        RemoveFirst(ListOf(gd, kind), obj);
        return TRUE;
    }
}

// The platform's trim command passes the list of the new pieces in the
// object argument.
BOOL OnTrimming(CSkarvelGraphicData& gd, CQVDrwGeneral* obj, CQVDrwList* pieces)
{
    const HookKind kind = KindOf(obj);
    switch (kind)
    {
    case KIND_SOILNAIL:
    case KIND_ANTISLIDEPILE:
    case KIND_RETAININGWALL:
    case KIND_GEOTEXTILE:
    case KIND_WATERLEVEL:
    {
        // The pieces take the trimmed object's role.
        CQVDrwList* list = ListOf(gd, kind);
        RemoveFirst(list, obj);
        if (pieces)
        {
            POSITION pos = pieces->GetHeadPosition();
            while (pos)
                list->AddTail(pieces->GetNext(pos));
        }
        return TRUE;
    }
    case KIND_OUTLINE:
    case KIND_SLIDEARC:
    case KIND_PLINE:
    case KIND_JOINTPLINE:
    case KIND_LOAD:
        // Outline segments bound soil areas; pieces of a slip surface or a
        // load would stand for nothing the model knows.
        return FALSE;
    case KIND_LINE:
        return gd.m_pBoundaryLineList->Find(obj) ? FALSE : TRUE;
    default:
        return TRUE;
    }
}

void DropDeleted(CQVDrwList* list)
{
    POSITION pos = list->GetHeadPosition();
    while (pos)
    {
        const POSITION at = pos;
        CQVDrwGeneral* obj = list->GetNext(pos);
        if (!obj || obj->IsDeleted())
            list->RemoveAt(at);
    }
}

template <class T>
void ClearIfDeleted(T*& ref)
{
    if (ref && SkarvelAsObject(ref)->IsDeleted())
        ref = nullptr;
}
} // namespace

BOOL CSkarvelDoc::OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther)
{
    if (!pObj || !m_pGraphicData)
        return TRUE;
    switch (nCode)
    {
    case OC_DELETE:
        return OnDeleting(*m_pGraphicData, pObj);
    case OC_TRIM:
        return OnTrimming(*m_pGraphicData, pObj, reinterpret_cast<CQVDrwList*>(pOther));
    default:
        return TRUE;
    }
}

void CSkarvelDoc::ForgetDeletedObjects()
{
    CSkarvelGraphicData* gd = m_pGraphicData;
    if (!gd)
        return;
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
        DropDeleted(gd->GetRoleList(i));
    if (gd->m_pGraph && gd->m_pGraph->IsDeleted())
        gd->m_pGraph = nullptr;
    ClearIfDeleted(gd->m_pReservedPLine1);
    ClearIfDeleted(gd->m_pGivenPLine);
    ClearIfDeleted(gd->m_pReservedPLine2);
    ClearIfDeleted(gd->m_pReservedArc);
    ClearIfDeleted(gd->m_pGivenArc);
    ClearIfDeleted(gd->m_pJointPLine);
    ClearIfDeleted(gd->m_pThrustSurface);
}
