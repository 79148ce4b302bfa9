#pragma once
// CSkarvelGraphicData: the registry of the slope model inside a slope
// document. The drawing objects live in the document's draw list; this
// object keeps, for each role of the model, a list of pointers into it
// (owning nothing), the chart frame, the naming counters, the six material
// tables and every analysis parameter. The analysis reads the model only
// through these members; the commands, dialogs and pages write them.
//
// Invariant: every pointer of a role list and every reference names a live
// object of the document's draw list. The document's change hook takes
// deleted objects out and clears references that name them.
#include <cstddef>

#include "fw_archive.h"
#include "fw_object.h"
#include "fw_string.h"
#include "fw_types.h"

#include "QVDrwGeneral.h"
#include "SkarvelExport.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelMaterials.h"

class CSkarvelDoc;
class CSkarvelGraph;
class CQVPLine;
class CQVSlideArc;
class CQVJointPLine;
class CQVPlane;

// Genetic-algorithm parameters (a sized record, stored byte for byte).
struct GAParameter
{
    int nSize;
    BYTE reserved0[4];
    double dCrossoverProbability;
    int nMaxGenerations;
    BYTE reserved1[4];
    double dMutationProbability;
    int nPopulationSize;
    int nBitsPerVariable;
    int nStallGenerations; // generations without a better best before stopping
    BYTE reserved2[4];
};
static_assert(sizeof(GAParameter) == 48 && offsetof(GAParameter, dCrossoverProbability) == 8 &&
                  offsetof(GAParameter, nMaxGenerations) == 16 && offsetof(GAParameter, dMutationProbability) == 24 &&
                  offsetof(GAParameter, nPopulationSize) == 32 && offsetof(GAParameter, nBitsPerVariable) == 36 &&
                  offsetof(GAParameter, nStallGenerations) == 40,
              "GAParameter is stored byte for byte");

// Simplex parameters (a sized record, stored byte for byte).
struct SimplexParameter
{
    int nSize;
    BYTE reserved0[4];
    double dInitialStep;
    int nMaxIterations;
    BYTE reserved1[4];
};
static_assert(sizeof(SimplexParameter) == 24 && offsetof(SimplexParameter, dInitialStep) == 8 &&
                  offsetof(SimplexParameter, nMaxIterations) == 16,
              "SimplexParameter is stored byte for byte");

CSKARVEL_API GAParameter SkarvelDefaultGAParameter();
CSKARVEL_API SimplexParameter SkarvelDefaultSimplexParameter();

// Analysis codes of the graphic data.
enum
{
    SKARVEL_SURFACE_SEARCH_ARC = 0,
    SKARVEL_SURFACE_SEARCH_PLINE = 1,
    SKARVEL_SURFACE_GIVEN_ARC = 2,
    SKARVEL_SURFACE_GIVEN_PLINE = 3,
    SKARVEL_SURFACE_GIVEN_NONE = 4,
    SKARVEL_SURFACE_JOINT = 5,
    SKARVEL_SURFACE_NOTHING = 6
};
enum
{
    SKARVEL_METHOD_BISHOP = 0,
    SKARVEL_METHOD_SWEDISH = 1,
    SKARVEL_METHOD_THRUST = 2,
    SKARVEL_METHOD_JANBU = 3,
    SKARVEL_METHOD_SPENCER = 4,
    SKARVEL_METHOD_PLANE = 6
};
enum
{
    SKARVEL_SEARCH_SIMPLEX = 0,
    SKARVEL_SEARCH_GA = 1
};
enum
{
    SKARVEL_LOAD_UP = 0,
    SKARVEL_LOAD_DOWN = 1,
    SKARVEL_LOAD_LEFT = 2,
    SKARVEL_LOAD_RIGHT = 3
};

// Module strings of the kinds' names (a running number follows).
enum
{
    IDS_SKARVEL_NAME_OUTLINE = 2,       // "边坡轮廓线"
    IDS_SKARVEL_NAME_WATERLEVEL = 3,    // "地下水位线"
    IDS_SKARVEL_NAME_SOILNAIL = 6,      // "土钉"
    IDS_SKARVEL_NAME_SOILANCHOR = 7,    // "土锚"
    IDS_SKARVEL_NAME_GEOTEXTILE = 8,    // "土工布"
    IDS_SKARVEL_NAME_ANTISLIDEPILE = 9, // "抗滑桩"
    IDS_SKARVEL_NAME_RETAININGWALL = 10, // "挡土墙"
    IDS_SKARVEL_NAME_LOAD = 11,         // "集中荷载"
    IDS_SKARVEL_NAME_CUSTOMARC = 25,    // "自定义圆弧滑动面"
    IDS_SKARVEL_NAME_CUSTOMPLINE = 26,  // "自定义折线滑动面"
    IDS_SKARVEL_NAME_JOINTPLINE = 801   // "岩层结构面"
};

// The slip-surface references name objects of the draw list; code that
// needs only the drawing object goes through these. The caller vouches for
// the object's class (the lists hold only objects of their class).
template <class T>
inline CQVDrwGeneral* SkarvelAsObject(T* ref)
{
    return static_cast<CQVDrwGeneral*>(ref);
}
template <class T>
inline void SkarvelSetReference(T*& ref, CQVDrwGeneral* obj)
{
    ref = static_cast<T*>(obj);
}

class CSKARVEL_API CSkarvelGraphicData : public CObject
{
    DECLARE_SERIAL(CSkarvelGraphicData)

public:
    // Every list and table made empty, every default set.
    CSkarvelGraphicData();
    // Clears, then deletes the lists and tables.
    ~CSkarvelGraphicData() override;

    // The .slp form of these members (SkarvelGraphicDataArchive.cpp).
    // Reading resolves ids through the archive's document and never
    // allocates from a stored count: an id that names no live object of
    // the list's (or reference's) class is dropped, and the chart frame
    // stays null when the file names none; the document then builds the
    // default frame from the graphic setting it has just read, which comes
    // after this object in the file.
    void Serialize(CArchive& ar) override;

    // Empties every role list (freeing no object), sets every table to size
    // 0 and drops the chart frame. Counters, parameters, references and the
    // document stay.
    void Clear();

    // The name of the next object of a kind: the counter goes up by one and
    // the kind's string is followed by its new value ("土钉3").
    static CString TakeName(int& counter, UINT nameStringId);

    // The default chart frame from the document's graphic-setting record,
    // entered into the document as the standard insertion does; a frame
    // held before is marked deleted. Null without a document.
    CSkarvelGraph* CreateDefaultGraph();

    // 1 when the curve is on the plane's outer boundary, 2 when on its first
    // hole's, 0 otherwise (other holes included).
    static int GetBoundaryKind(CQVDrwGeneral* curve, CQVPlane* plane);

    // ---------------------------------------------------------------- members, in declaration order
    CSkarvelGraph* m_pGraph;

    CQVDrwList* m_pOutLineList;
    CQVDrwList* m_pSoilAreaList;
    CQVDrwList* m_pWaterLevelLineList;
    CQVDrwList* m_pSoilNailList;
    CQVDrwList* m_pSoilAnchorList;
    CQVDrwList* m_pAntiSlidePileList;
    CQVDrwList* m_pRetainingWallList;
    CQVDrwList* m_pGeoTextileList;
    CQVDrwList* m_pConcentrationLoadList;
    CQVDrwList* m_pDistributedLoadList;
    CQVDrwList* m_pBoundaryLineList; // lines along the chart frame's left, bottom and right edges
    CQVDrwList* m_pCustomPLineList;
    CQVDrwList* m_pCustomArcList;
    CQVDrwList* m_pJointPLineList;
    CQVDrwList* m_pDangerousArcList;   // one most dangerous arc per stage
    CQVDrwList* m_pDangerousPLineList; // one most dangerous polyline per stage

    // Naming counters: the number of objects of each kind made so far.
    int m_nOutLineCount;
    int m_nWaterLevelLineCount;
    int m_nSoilNailCount;
    int m_nSoilAnchorCount;
    int m_nAntiSlidePileCount;
    int m_nRetainingWallCount;
    int m_nGeoTextileCount;
    int m_nConcentrationLoadCount;
    int m_nReservedCount1; // never changed
    int m_nReservedCount2; // never changed
    int m_nCustomArcCount;
    int m_nCustomPLineCount;
    int m_nJointPLineCount;

    CSoilTypeArray* m_pSoilTypes;
    CSoilNailTypeArray* m_pSoilNailTypes;
    CSoilAnchorTypeArray* m_pSoilAnchorTypes;
    CAntiSlidePileTypeArray* m_pAntiSlidePileTypes;
    CRetainingWallTypeArray* m_pRetainingWallTypes;
    CGeoTextileTypeArray* m_pGeoTextileTypes;

    // The number behind "未命名%d" of each table's next new dialog row.
    int m_nSoilTypeNameCount;
    int m_nSoilNailTypeNameCount;
    int m_nSoilAnchorTypeNameCount;
    int m_nAntiSlidePileTypeNameCount;
    int m_nRetainingWallTypeNameCount;
    int m_nGeoTextileTypeNameCount;

    // Table index given to new reinforcements of each kind; -1 none chosen.
    int m_nCurSoilNailType;
    int m_nCurSoilAnchorType;
    int m_nCurGeoTextileType;
    int m_nCurAntiSlidePileType;
    int m_nCurRetainingWallType;

    BOOL m_bSeepage;
    BOOL m_bEarthquake;
    BOOL m_bDynamicDisplay;
    int m_nSlipSurfaceKind;  // SKARVEL_SURFACE_*
    int m_nSlipDirection;    // 0 automatic, 1 left to right, 2 right to left; report only
    int m_nMethod;           // SKARVEL_METHOD_*
    double m_dSeismicCoefficient;
    double m_dReserved;      // stored and read, used nowhere else
    int m_nSlices;
    int m_nStressMode;       // 0 total, 1 effective
    int m_nSearchMethod;     // SKARVEL_SEARCH_*
    GAParameter m_GAParameter;
    SimplexParameter m_SimplexParameter;
    int m_nCustomSurfaceKind; // next user-drawn surface: 0 arc, 1 polyline, 2 structural plane
    int m_nLoadDirection;     // next concentrated load: SKARVEL_LOAD_*
    double m_dLoadMagnitude;  // kN
    int m_nPLineSegments;
    CQVPLine* m_pReservedPLine1;
    CQVPLine* m_pGivenPLine;
    CQVPLine* m_pReservedPLine2;
    CQVSlideArc* m_pReservedArc;
    CQVSlideArc* m_pGivenArc;
    CQVJointPLine* m_pJointPLine;
    CQVDrwGeneral* m_pThrustSurface; // an arc, polyline or structural plane
    double m_dSpecifiedSafetyFactor;
    CSkarvelDoc* m_pDocument;

    // The sixteen role lists in declaration order.
    CQVDrwList* GetRoleList(int index) const;
    enum
    {
        ROLE_LIST_COUNT = 16
    };
};
