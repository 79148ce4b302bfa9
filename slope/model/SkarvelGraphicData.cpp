/*
 * Builds, empties and frees the registry of the slope model, and makes its default chart frame and
 * its object names. The constructor allocates the role lists and material tables, so the other
 * methods use them without null tests, and the destructor empties them before freeing them.
 * GetRoleList gives the lists an index, which lets clearing and freeing run as loops. The lists
 * only point at drawing objects, so emptying or deleting one frees no object. Creating the frame
 * needs m_pDocument, which starts null and must be set from outside first.
 */
#include "SkarvelGraphicData.h"

#include "QVDrawingTree.h"

#include <cstring>

#include "QVPlane.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"

// VERSIONABLE_SCHEMA lets Serialize be called for files of another schema number and tell them
// apart itself; without it the archive would reject them with an exception.
IMPLEMENT_SERIAL(CSkarvelGraphicData, CObject, VERSIONABLE_SCHEMA | 15)

GAParameter SkarvelDefaultGAParameter()
{
    GAParameter p;
    // Zeroed as a whole first: the record is stored byte for byte, so its reserved bytes would
    // otherwise carry stack contents into the file. The size is then set to the 48 bytes the
    // header asserts.
    std::memset(&p, 0, sizeof p);
    p.nSize = (int)sizeof p;
    p.dCrossoverProbability = 0.6;
    p.nMaxGenerations = 500;
    p.dMutationProbability = 0.03;
    p.nPopulationSize = 50;
    p.nBitsPerVariable = 32;
    p.nStallGenerations = 10;
    return p;
}

SimplexParameter SkarvelDefaultSimplexParameter()
{
    SimplexParameter p;
    // Zeroed for the same reason as the genetic-algorithm record; the size here comes to 24.
    std::memset(&p, 0, sizeof p);
    p.nSize = (int)sizeof p;
    p.dInitialStep = 10.0;
    p.nMaxIterations = 200;
    return p;
}

// Initialisers follow the declaration order of the header, which is the order C++ runs them in
// whatever is written here. Counters start at 0 so that the first object of a kind gets number 1,
// while the current types start at -1 because 0 is already a valid table index.
CSkarvelGraphicData::CSkarvelGraphicData()
    : m_pGraph(nullptr),
      m_pOutLineList(new CQVDrwList(10)),
      m_pSoilAreaList(new CQVDrwList(10)),
      m_pWaterLevelLineList(new CQVDrwList(10)),
      m_pSoilNailList(new CQVDrwList(10)),
      m_pSoilAnchorList(new CQVDrwList(10)),
      m_pAntiSlidePileList(new CQVDrwList(10)),
      m_pRetainingWallList(new CQVDrwList(10)),
      m_pGeoTextileList(new CQVDrwList(10)),
      m_pConcentrationLoadList(new CQVDrwList(10)),
      m_pDistributedLoadList(new CQVDrwList(10)),
      m_pBoundaryLineList(new CQVDrwList(10)),
      m_pCustomPLineList(new CQVDrwList(10)),
      m_pCustomArcList(new CQVDrwList(10)),
      m_pJointPLineList(new CQVDrwList(10)),
      m_pDangerousArcList(new CQVDrwList(10)),
      m_pDangerousPLineList(new CQVDrwList(10)),
      m_nOutLineCount(0),
      m_nWaterLevelLineCount(0),
      m_nSoilNailCount(0),
      m_nSoilAnchorCount(0),
      m_nAntiSlidePileCount(0),
      m_nRetainingWallCount(0),
      m_nGeoTextileCount(0),
      m_nConcentrationLoadCount(0),
      m_nReservedCount1(0),
      m_nReservedCount2(0),
      m_nCustomArcCount(0),
      m_nCustomPLineCount(0),
      m_nJointPLineCount(0),
      m_pSoilTypes(new CSoilTypeArray),
      m_pSoilNailTypes(new CSoilNailTypeArray),
      m_pSoilAnchorTypes(new CSoilAnchorTypeArray),
      m_pAntiSlidePileTypes(new CAntiSlidePileTypeArray),
      m_pRetainingWallTypes(new CRetainingWallTypeArray),
      m_pGeoTextileTypes(new CGeoTextileTypeArray),
      m_nSoilTypeNameCount(0),
      m_nSoilNailTypeNameCount(0),
      m_nSoilAnchorTypeNameCount(0),
      m_nAntiSlidePileTypeNameCount(0),
      m_nRetainingWallTypeNameCount(0),
      m_nGeoTextileTypeNameCount(0),
      m_nCurSoilNailType(-1),
      m_nCurSoilAnchorType(-1),
      m_nCurGeoTextileType(-1),
      m_nCurAntiSlidePileType(-1),
      m_nCurRetainingWallType(-1),
      m_bSeepage(0),
      m_bEarthquake(0),
      m_bDynamicDisplay(1),
      m_nSlipSurfaceKind(SKARVEL_SURFACE_SEARCH_ARC),
      m_nSlipDirection(0),
      m_nMethod(SKARVEL_METHOD_BISHOP),
      m_dSeismicCoefficient(0.1),
      m_dReserved(0.0),
      m_nSlices(100),
      m_nStressMode(0),
      m_nSearchMethod(SKARVEL_SEARCH_SIMPLEX),
      m_GAParameter(SkarvelDefaultGAParameter()),
      m_SimplexParameter(SkarvelDefaultSimplexParameter()),
      m_nCustomSurfaceKind(0),
      // Set, so that no stored file holds unset bytes: the load dialog's own
      // defaults (down, 10 kN).
      m_nLoadDirection(SKARVEL_LOAD_DOWN),
      m_dLoadMagnitude(10.0),
      m_nPLineSegments(5),
      m_pReservedPLine1(nullptr),
      m_pGivenPLine(nullptr),
      m_pReservedPLine2(nullptr),
      m_pReservedArc(nullptr),
      m_pGivenArc(nullptr),
      m_pJointPLine(nullptr),
      m_pThrustSurface(nullptr),
      m_dSpecifiedSafetyFactor(1.0),
      m_pDocument(nullptr)
{
}

CSkarvelGraphicData::~CSkarvelGraphicData()
{
    // Must come before the deletes, since Clear works through the list and table pointers.
    Clear();
    for (int i = 0; i < ROLE_LIST_COUNT; ++i)
        delete GetRoleList(i);
    delete m_pSoilTypes;
    delete m_pSoilNailTypes;
    delete m_pSoilAnchorTypes;
    delete m_pAntiSlidePileTypes;
    delete m_pRetainingWallTypes;
    delete m_pGeoTextileTypes;
}

CQVDrwList* CSkarvelGraphicData::GetRoleList(int index) const
{
    // The order must match the declarations, and the entries must match ROLE_LIST_COUNT. A count
    // raised without a new entry would leave a null at the end, which Clear would then
    // dereference.
    CQVDrwList* const lists[ROLE_LIST_COUNT] = {
        m_pOutLineList,        m_pSoilAreaList,        m_pWaterLevelLineList, m_pSoilNailList,
        m_pSoilAnchorList,     m_pAntiSlidePileList,   m_pRetainingWallList,  m_pGeoTextileList,
        m_pConcentrationLoadList, m_pDistributedLoadList, m_pBoundaryLineList, m_pCustomPLineList,
        m_pCustomArcList,      m_pJointPLineList,      m_pDangerousArcList,   m_pDangerousPLineList};
    return index >= 0 && index < ROLE_LIST_COUNT ? lists[index] : nullptr;
}

void CSkarvelGraphicData::Clear()
{
    for (int i = 0; i < ROLE_LIST_COUNT; ++i)
        GetRoleList(i)->RemoveAll();
    SkarvelSetTableSize(*m_pSoilTypes, 0);
    SkarvelSetTableSize(*m_pSoilNailTypes, 0);
    SkarvelSetTableSize(*m_pSoilAnchorTypes, 0);
    SkarvelSetTableSize(*m_pAntiSlidePileTypes, 0);
    SkarvelSetTableSize(*m_pRetainingWallTypes, 0);
    SkarvelSetTableSize(*m_pGeoTextileTypes, 0);
    // The frame is only forgotten, not marked deleted; it remains the document's object.
    m_pGraph = nullptr;
}

CString CSkarvelGraphicData::TakeName(int& counter, UINT nameStringId)
{
    // Raised before use, so the counter holds the last number given out: from 0, the first name
    // ends in 1 and the counter stays at 1.
    ++counter;
    CString name = SkarvelLoadString(nameStringId);
    name.AppendFormat("%d", counter);
    return name;
}

CSkarvelGraph* CSkarvelGraphicData::CreateDefaultGraph()
{
    if (!m_pDocument)
        return nullptr;
    // The old frame is marked directly, without the document's change hook, which refuses to
    // delete a chart frame.
    if (m_pGraph)
        m_pGraph->Delete();

    CSkarvelGraph templ;
    const GraphSetting record = m_pDocument->GetGraphicSetting()->GetGraphSetting();
    templ.SetDocument(m_pDocument);
    m_pDocument->AssignProperty(&templ);
    // Applied after AssignProperty, so the stored setting has the last word on whatever both of
    // them set.
    templ.ApplyGraphSetting(record);

    // The member takes the pointer AddObject returns, because the local template is gone when this
    // function ends.
    m_pGraph = m_pDocument->AddObject(templ);
    if (CQVWorkspaceTree* tree = m_pDocument->GetDrawingTree())
        tree->Add(m_pGraph);
    m_pDocument->UpdateAllViews(nullptr, 1);
    return m_pGraph;
}

// The outer boundary is tested first, so a curve found on both it and the first hole counts as 1.
// A null curve or plane gives 0, the same answer as a curve on neither.
int CSkarvelGraphicData::GetBoundaryKind(CQVDrwGeneral* curve, CQVPlane* plane)
{
    if (!curve || !plane)
        return 0;
    if (plane->GetOuterBoundary().Find(curve))
        return 1;
    if (plane->GetInnerBoundary(0).Find(curve))
        return 2;
    return 0;
}
