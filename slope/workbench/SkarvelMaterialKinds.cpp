// The table of material kinds.
#include "SkarvelMaterialKinds.h"

#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelGraphicData.h"

namespace
{
// Describes the six material kinds as rows of data and function pointers, so that shared code can
// work on any of them without knowing the record or object type. TableOf reaches a kind's record
// array through a member pointer, and IndexOf reaches the material number kept in a drawn object.
// Each row of g_kinds joins both with a function that builds a record from grid texts and appends
// it. Callers fetch a row with SkarvelMaterialKind and then use its columns and pointers.
template <class R, class A, A* CSkarvelGraphicData::*Table>
struct TableOf
{
    static int Count(const CSkarvelGraphicData& gd) { return (int)(gd.*Table)->GetSize(); }
    static const char* Record(const CSkarvelGraphicData& gd, int i)
    {
        // The address is given as char so that a column's offsetof, which counts bytes, can be
        // added to it: the cohesion of soil record 2 lies at Record(gd, 2) plus offsetof(SoilType,
        // dCohesion). The index is not checked, so it must be below Count, and the pointer must
        // not be kept once the table grows or is cleared.
        return reinterpret_cast<const char*>((gd.*Table)->GetData() + i);
    }
    // Empties the array but keeps the array object, so records can be added again straight away.
    static void Clear(CSkarvelGraphicData& gd) { (gd.*Table)->RemoveAll(); }
};

// The getter and setter are template arguments, so each object type yields two plain functions
// with the same signature, which fit the same fields of the table whatever the accessors are
// called.
template <class T, int (T::*Get)() const, void (T::*Set)(int)>
struct IndexOf
{
    static int GetIndex(CQVDrwGeneral* obj)
    {
        auto* t = dynamic_cast<T*>(obj);
        // -1 answers both a null pointer and an object of another type, as dynamic_cast gives null
        // for either.
        return t ? (t->*Get)() : -1;
    }
    static void SetIndex(CQVDrwGeneral* obj, int index)
    {
        // An object of another type is passed over silently, so a caller cannot tell that nothing
        // was set.
        if (auto* t = dynamic_cast<T*>(obj))
            (t->*Set)(index);
    }
};

// Names the TableOf instance for one table. The array type A must be the one MEMBER points to,
// otherwise the code does not compile.
#define SKARVEL_TABLE(R, A, MEMBER) TableOf<R, A, &CSkarvelGraphicData::MEMBER>
// Expands to six initialisers in a fixed order: Count, Record, Clear, the adding function,
// GetIndex and SetIndex. They are matched to the struct's fields by position, so the order must
// follow its declaration. The adding function ignores the colour it receives; soil layers need it,
// which is why their row spells the six out by hand.
#define SKARVEL_OPS(R, A, MEMBER, FROMROW, T, GET, SET)                                                       \
    &SKARVEL_TABLE(R, A, MEMBER)::Count, &SKARVEL_TABLE(R, A, MEMBER)::Record,                               \
        &SKARVEL_TABLE(R, A, MEMBER)::Clear,                                                                 \
        [](CSkarvelGraphicData& gd, const CString* texts, int n, COLORREF) {                                 \
            R r = FROMROW(texts, n);                                                                         \
            gd.MEMBER->Add(r);                                                                               \
        },                                                                                                   \
        &IndexOf<T, &T::GET, &T::SET>::GetIndex, &IndexOf<T, &T::GET, &T::SET>::SetIndex

// Filled by position. The two small numbers at the start of a row are the name column and the
// column count; the count must match the list that follows, as loops run up to it. Soil has 1 and
// 5 because the colour takes column 0. An empty extension, as for retaining walls and geotextiles,
// turns import and export off. Soil layers have a null pointer where the other kinds name their
// current type. Adding, removing or moving a value column also changes the layout of that kind's
// library files.
const SkarvelMaterialKindInfo g_kinds[] = {
    {SKARVEL_MAT_SOIL, 4010, 1, 5,
     {{"显示颜色", nullptr, SKARVEL_COLUMN_COLOUR},
      {"土层名称", nullptr, SKARVEL_COLUMN_NAME},
      {"容重(kN/m3)", "%.2lf", offsetof(SoilType, dUnitWeight)},
      {"粘聚力(kN/m2)", "%.2lf", offsetof(SoilType, dCohesion)},
      {"内摩擦角(°)", "%.2lf", offsetof(SoilType, dFrictionAngle)}},
     "这种材料已被赋予土层，不能删除!", 4086, 62001, 4087, 4088, "sMat",
     "土层参数数据文件(*.sMat)|*.sMat|所有文件(*.*)|*.*|", "非土层参数数据文件，导入失败!",
     &CSkarvelGraphicData::m_pSoilAreaList, &CSkarvelGraphicData::m_nSoilTypeNameCount, nullptr,
     &SKARVEL_TABLE(SoilType, CSoilTypeArray, m_pSoilTypes)::Count,
     &SKARVEL_TABLE(SoilType, CSoilTypeArray, m_pSoilTypes)::Record,
     &SKARVEL_TABLE(SoilType, CSoilTypeArray, m_pSoilTypes)::Clear,
     [](CSkarvelGraphicData& gd, const CString* texts, int n, COLORREF color) {
         // The colour comes as an argument of its own because it is a cell's background, not one
         // of the texts.
         SoilType r = SkarvelSoilTypeFromRow(texts, n, color);
         // Records are appended, so they end up in the order of the calls; rebuilding a table from
         // the grid therefore needs Clear first and then the rows from top to bottom.
         gd.m_pSoilTypes->Add(r);
     },
     &IndexOf<CQVSoilArea, &CQVSoilArea::GetSoilTypeNo, &CQVSoilArea::SetSoilTypeNo>::GetIndex,
     &IndexOf<CQVSoilArea, &CQVSoilArea::GetSoilTypeNo, &CQVSoilArea::SetSoilTypeNo>::SetIndex},
    {SKARVEL_MAT_SOILNAIL, 4014, 0, 6,
     {{"土钉名称", nullptr, SKARVEL_COLUMN_NAME},
      {"钻孔直径(m)", "%.5lf", offsetof(SoilNailType, dDiameter)},
      {"截面积(m2)", "%.5lf", offsetof(SoilNailType, dArea)},
      {"抗拉强度(kPa)", "%.2lf", offsetof(SoilNailType, dTensileStrength)},
      {"与岩土介质粘结力(kPa)", "%.2lf", offsetof(SoilNailType, dBondStrength)},
      {"土钉水平间距(m)", "%.2lf", offsetof(SoilNailType, dSpacing)}},
     "这种材料已被赋予土钉，不能删除!", 4085, 62004, 4161, 4162, "snMat",
     "土钉参数数据文件(*.snMat)|*.snMat|所有文件(*.*)|*.*|", "非土钉参数数据文件，导入失败!",
     &CSkarvelGraphicData::m_pSoilNailList, &CSkarvelGraphicData::m_nSoilNailTypeNameCount,
     &CSkarvelGraphicData::m_nCurSoilNailType,
     SKARVEL_OPS(SoilNailType, CSoilNailTypeArray, m_pSoilNailTypes, SkarvelSoilNailTypeFromRow, CQVSoilNail,
                 GetSoilNailTypeNo, SetSoilNailTypeNo)},
    {SKARVEL_MAT_SOILANCHOR, 4016, 0, 9,
     {{"土锚名称", nullptr, SKARVEL_COLUMN_NAME},
      {"非锚固段长(m)", "%.2lf", offsetof(SoilAnchorType, dFreeLength)},
      {"锚固段长(m)", "%.2lf", offsetof(SoilAnchorType, dAnchoredLength)},
      {"非锚段截面积(m2)", "%.5lf", offsetof(SoilAnchorType, dFreeArea)},
      {"非锚段抗拉(kPa)", "%.1lf", offsetof(SoilAnchorType, dFreeTensileStrength)},
      {"锚固段与土体粘结强度(kPa)", "%.1lf", offsetof(SoilAnchorType, dBondStrength)},
      {"锚固体直径(m)", "%.3lf", offsetof(SoilAnchorType, dDiameter)},
      {"预应力锁定值(kN)", "%.1lf", offsetof(SoilAnchorType, dPrestress)},
      {"水平间距(m)", "%.1lf", offsetof(SoilAnchorType, dSpacing)}},
     "这种材料已被赋予土锚，不能删除!", 4084, 62005, 4163, 4164, "saMat",
     "土锚参数数据文件(*.saMat)|*.saMat|所有文件(*.*)|*.*|", "非土锚参数数据文件，导入失败!",
     &CSkarvelGraphicData::m_pSoilAnchorList, &CSkarvelGraphicData::m_nSoilAnchorTypeNameCount,
     &CSkarvelGraphicData::m_nCurSoilAnchorType,
     SKARVEL_OPS(SoilAnchorType, CSoilAnchorTypeArray, m_pSoilAnchorTypes, SkarvelSoilAnchorTypeFromRow,
                 CQVSoilAnchor, GetSoilAnchorTypeNo, SetSoilAnchorTypeNo)},
    {SKARVEL_MAT_RETAININGWALL, 4021, 0, 3,
     {{"挡土墙名称", nullptr, SKARVEL_COLUMN_NAME},
      {"厚度(m)", "%.2lf", offsetof(RetainingWallType, dThickness)},
      {"抗剪强度(kN/m2)", "%.1lf", offsetof(RetainingWallType, dShearStrength)}},
     "这种材料已被赋予挡土墙，不能删除!", 4083, 62007, 0, 0, "", nullptr, nullptr,
     &CSkarvelGraphicData::m_pRetainingWallList, &CSkarvelGraphicData::m_nRetainingWallTypeNameCount,
     &CSkarvelGraphicData::m_nCurRetainingWallType,
     SKARVEL_OPS(RetainingWallType, CRetainingWallTypeArray, m_pRetainingWallTypes,
                 SkarvelRetainingWallTypeFromRow, CQVRetainingWall, GetRetainingWallTypeNo,
                 SetRetainingWallTypeNo)},
    {SKARVEL_MAT_ANTISLIDEPILE, 4020, 0, 5,
     {{"抗滑桩名称", nullptr, SKARVEL_COLUMN_NAME},
      {"截面积(m)", "%.5lf", offsetof(AntiSlidePileType, dArea)},
      {"抗剪强度(kPa)", "%.1lf", offsetof(AntiSlidePileType, dShearStrength)},
      {"抗拉强度(kPa)", "%.1lf", offsetof(AntiSlidePileType, dTensileStrength)},
      {"水平间距(m)", "%.1lf", offsetof(AntiSlidePileType, dSpacing)}},
     "这种材料已被赋予抗滑桩，不能删除!", 4081, 62006, 4165, 4166, "aspMat",
     "抗滑桩参数数据文件(*.aspMat)|*.aspMat|所有文件(*.*)|*.*|", "非抗滑桩参数数据文件，导入失败!",
     &CSkarvelGraphicData::m_pAntiSlidePileList, &CSkarvelGraphicData::m_nAntiSlidePileTypeNameCount,
     &CSkarvelGraphicData::m_nCurAntiSlidePileType,
     SKARVEL_OPS(AntiSlidePileType, CAntiSlidePileTypeArray, m_pAntiSlidePileTypes,
                 SkarvelAntiSlidePileTypeFromRow, CQVAntiSlidePile, GetAntiSlidePileTypeNo,
                 SetAntiSlidePileTypeNo)},
    {SKARVEL_MAT_GEOTEXTILE, 4018, 0, 2,
     {{"土工布名称", nullptr, SKARVEL_COLUMN_NAME},
      {"每延米抗拉强度(kN/m)", "%.1lf", offsetof(GeoTextileType, dTensileStrength)}},
     "这种材料已被赋予土工布，不能删除!", 4082, 62008, 0, 0, "", nullptr, nullptr,
     &CSkarvelGraphicData::m_pGeoTextileList, &CSkarvelGraphicData::m_nGeoTextileTypeNameCount,
     &CSkarvelGraphicData::m_nCurGeoTextileType,
     SKARVEL_OPS(GeoTextileType, CGeoTextileTypeArray, m_pGeoTextileTypes, SkarvelGeoTextileTypeFromRow,
                 CQVGeoTextile, GetGeoTextileTypeNo, SetGeoTextileTypeNo)},
};
#undef SKARVEL_OPS
#undef SKARVEL_TABLE
} // namespace

// Searches by the kind field, so the order of the rows is free except for the first, which is the
// fallback. The reference stays valid for the whole run, so a dialog can hold on to it.
const SkarvelMaterialKindInfo& SkarvelMaterialKind(int kind)
{
    for (const SkarvelMaterialKindInfo& k : g_kinds)
        if (k.kind == kind)
            return k;
    // An unknown kind gets the soil row instead of an error; a caller that must refuse such a kind
    // has to check the number itself.
    return g_kinds[0];
}

int SkarvelMaterialValueCount(const SkarvelMaterialKindInfo& info)
{
    int n = 0;
    // Name and colour columns carry negative markers instead of offsets and are not counted, while
    // 0 is a valid offset, that of a record's first field. The comparison adds 1 or 0: soil has 3
    // values in 5 columns, anchors 8 in 9. The parser reads exactly this many numbers per record.
    for (int c = 0; c < info.columnCount; ++c)
        n += info.columns[c].offset >= 0;
    return n;
}
