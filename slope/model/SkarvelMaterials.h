#pragma once
// The six material records of the slope model, the tables that hold them
// and the operations every table shares: growth to the default record,
// bounded lookups, the record built from a material dialog's row of texts
// and the archive form.
//
// The records are stored byte for byte (inside .slp files and as sized
// records), so every field keeps its offset and every padding byte is
// part of the layout; the static_asserts below hold them there.
#include <cstddef>

#include "fw_types.h"
#include "fw_coll.h"
#include "fw_archive.h"
#include "fw_string.h"

#include "SkarvelExport.h"

// Material kinds, numbered alike wherever a number stands for a kind.
enum
{
    SKARVEL_MAT_SOIL = 0,
    SKARVEL_MAT_SOILNAIL = 1,
    SKARVEL_MAT_SOILANCHOR = 2,
    SKARVEL_MAT_RETAININGWALL = 3,
    SKARVEL_MAT_ANTISLIDEPILE = 4,
    SKARVEL_MAT_GEOTEXTILE = 5
};

#define SKARVEL_MAT_NAME_SIZE 128

struct SoilType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dCohesion;      // kN/m2
    double dFrictionAngle; // degrees
    double dUnitWeight;    // kN/m3
    COLORREF crColor;      // display colour of the soil areas of this type
    BYTE reserved1[4];
};

struct SoilNailType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dReserved1;
    double dDiameter;        // m, borehole
    double dArea;            // m2
    double dTensileStrength; // kPa
    double dShearStrength;   // kPa, shown only
    double dBondStrength;    // kPa
    double dSpacing;         // m
};

struct SoilAnchorType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dFreeLength;          // m
    double dAnchoredLength;      // m
    double dReserved1;
    double dFreeArea;            // m2
    double dFreeShearStrength;   // kPa, shown only
    double dFreeTensileStrength; // kPa
    double dBondStrength;        // kPa
    double dDiameter;            // m
    double dPrestress;           // kN
    double dSpacing;             // m
};

struct AntiSlidePileType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dReserved1;
    double dArea; // m2
    double dReserved2;
    double dShearStrength;   // kPa
    double dTensileStrength; // kPa
    double dSpacing;         // m
};

struct RetainingWallType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dThickness; // m
    double dReserved;
    double dShearStrength; // kN/m2
};

struct GeoTextileType
{
    int nSize;
    char szName[SKARVEL_MAT_NAME_SIZE];
    BYTE reserved0[4];
    double dTensileStrength; // kN/m
    double dBondStrength;    // kPa, shown only
};

static_assert(sizeof(SoilType) == 168 && offsetof(SoilType, szName) == 4 &&
                  offsetof(SoilType, dCohesion) == 136 && offsetof(SoilType, dFrictionAngle) == 144 &&
                  offsetof(SoilType, dUnitWeight) == 152 && offsetof(SoilType, crColor) == 160,
              "SoilType is stored byte for byte");
static_assert(sizeof(SoilNailType) == 192 && offsetof(SoilNailType, szName) == 4 &&
                  offsetof(SoilNailType, dReserved1) == 136 && offsetof(SoilNailType, dDiameter) == 144 &&
                  offsetof(SoilNailType, dArea) == 152 && offsetof(SoilNailType, dTensileStrength) == 160 &&
                  offsetof(SoilNailType, dShearStrength) == 168 && offsetof(SoilNailType, dBondStrength) == 176 &&
                  offsetof(SoilNailType, dSpacing) == 184,
              "SoilNailType is stored byte for byte");
static_assert(sizeof(SoilAnchorType) == 216 && offsetof(SoilAnchorType, szName) == 4 &&
                  offsetof(SoilAnchorType, dFreeLength) == 136 && offsetof(SoilAnchorType, dAnchoredLength) == 144 &&
                  offsetof(SoilAnchorType, dReserved1) == 152 && offsetof(SoilAnchorType, dFreeArea) == 160 &&
                  offsetof(SoilAnchorType, dFreeShearStrength) == 168 &&
                  offsetof(SoilAnchorType, dFreeTensileStrength) == 176 &&
                  offsetof(SoilAnchorType, dBondStrength) == 184 && offsetof(SoilAnchorType, dDiameter) == 192 &&
                  offsetof(SoilAnchorType, dPrestress) == 200 && offsetof(SoilAnchorType, dSpacing) == 208,
              "SoilAnchorType is stored byte for byte");
static_assert(sizeof(AntiSlidePileType) == 184 && offsetof(AntiSlidePileType, szName) == 4 &&
                  offsetof(AntiSlidePileType, dReserved1) == 136 && offsetof(AntiSlidePileType, dArea) == 144 &&
                  offsetof(AntiSlidePileType, dReserved2) == 152 &&
                  offsetof(AntiSlidePileType, dShearStrength) == 160 &&
                  offsetof(AntiSlidePileType, dTensileStrength) == 168 && offsetof(AntiSlidePileType, dSpacing) == 176,
              "AntiSlidePileType is stored byte for byte");
static_assert(sizeof(RetainingWallType) == 160 && offsetof(RetainingWallType, szName) == 4 &&
                  offsetof(RetainingWallType, dThickness) == 136 && offsetof(RetainingWallType, dReserved) == 144 &&
                  offsetof(RetainingWallType, dShearStrength) == 152,
              "RetainingWallType is stored byte for byte");
static_assert(sizeof(GeoTextileType) == 152 && offsetof(GeoTextileType, szName) == 4 &&
                  offsetof(GeoTextileType, dTensileStrength) == 136 && offsetof(GeoTextileType, dBondStrength) == 144,
              "GeoTextileType is stored byte for byte");

typedef CArray<SoilType, SoilType&> CSoilTypeArray;
typedef CArray<SoilNailType, SoilNailType&> CSoilNailTypeArray;
typedef CArray<SoilAnchorType, SoilAnchorType&> CSoilAnchorTypeArray;
typedef CArray<AntiSlidePileType, AntiSlidePileType&> CAntiSlidePileTypeArray;
typedef CArray<RetainingWallType, RetainingWallType&> CRetainingWallTypeArray;
typedef CArray<GeoTextileType, GeoTextileType&> CGeoTextileTypeArray;

// ---------------------------------------------------------------- default records
// nSize the kind's size, every double and padding byte 0; the name "未命名"
// for soil types and soil nails, empty for the others; soil colour 255.
CSKARVEL_API SoilType SkarvelDefaultSoilType();
CSKARVEL_API SoilNailType SkarvelDefaultSoilNailType();
CSKARVEL_API SoilAnchorType SkarvelDefaultSoilAnchorType();
CSKARVEL_API AntiSlidePileType SkarvelDefaultAntiSlidePileType();
CSKARVEL_API RetainingWallType SkarvelDefaultRetainingWallType();
CSKARVEL_API GeoTextileType SkarvelDefaultGeoTextileType();

// ---------------------------------------------------------------- tables
// Sets the table's size. New elements are zero-filled and then set to the
// kind's default record, so a regrown table never shows old values;
// shrinking keeps the remaining elements.
CSKARVEL_API void SkarvelSetTableSize(CSoilTypeArray& table, int size);
CSKARVEL_API void SkarvelSetTableSize(CSoilNailTypeArray& table, int size);
CSKARVEL_API void SkarvelSetTableSize(CSoilAnchorTypeArray& table, int size);
CSKARVEL_API void SkarvelSetTableSize(CAntiSlidePileTypeArray& table, int size);
CSKARVEL_API void SkarvelSetTableSize(CRetainingWallTypeArray& table, int size);
CSKARVEL_API void SkarvelSetTableSize(CGeoTextileTypeArray& table, int size);

// The element at index when 0 <= index < count, else the kind's default
// record; a null table answers the default record too.
CSKARVEL_API SoilType SkarvelLookup(const CSoilTypeArray* table, int index);
CSKARVEL_API SoilNailType SkarvelLookup(const CSoilNailTypeArray* table, int index);
CSKARVEL_API SoilAnchorType SkarvelLookup(const CSoilAnchorTypeArray* table, int index);
CSKARVEL_API AntiSlidePileType SkarvelLookup(const CAntiSlidePileTypeArray* table, int index);
CSKARVEL_API RetainingWallType SkarvelLookup(const CRetainingWallTypeArray* table, int index);
CSKARVEL_API GeoTextileType SkarvelLookup(const CGeoTextileTypeArray* table, int index);

// ---------------------------------------------------------------- records from a dialog row
// texts[i] is the text of column i of the kind's material dialog (UTF-8),
// count how many columns the row has; a missing column reads as empty.
// The name (column 0, for soil types column 1) is cut to 127 bytes of its
// CP936 form between characters; every value goes through atof in the C
// locale (the leading number, 0 when there is none), whatever the process
// locale is. The soil type's colour is the row's colour cell background.
CSKARVEL_API SoilType SkarvelSoilTypeFromRow(const CString* texts, int count, COLORREF color);
CSKARVEL_API SoilNailType SkarvelSoilNailTypeFromRow(const CString* texts, int count);
CSKARVEL_API SoilAnchorType SkarvelSoilAnchorTypeFromRow(const CString* texts, int count);
CSKARVEL_API AntiSlidePileType SkarvelAntiSlidePileTypeFromRow(const CString* texts, int count);
CSKARVEL_API RetainingWallType SkarvelRetainingWallTypeFromRow(const CString* texts, int count);
CSKARVEL_API GeoTextileType SkarvelGeoTextileTypeFromRow(const CString* texts, int count);

// atof in the C locale.
CSKARVEL_API double SkarvelAtof(const char* text);

// The record's name as UTF-8.
template <class R>
CString SkarvelMaterialName(const R& record)
{
    return FwCP936FieldToString(record.szName, SKARVEL_MAT_NAME_SIZE);
}

// ---------------------------------------------------------------- archive form
// One record as a sized record: its size word, then the other bytes as laid
// out. Reading keeps the destination's size word, fills it from byte 4 on
// (a shorter stored record leaves the rest, a longer one is read past) and
// ends the name with NUL at a character boundary, so a damaged file never
// leaves an unterminated name.
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const SoilType& r);
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const SoilNailType& r);
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const SoilAnchorType& r);
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const AntiSlidePileType& r);
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const RetainingWallType& r);
CSKARVEL_API void SkarvelStoreRecord(CArchive& ar, const GeoTextileType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, SoilType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, SoilNailType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, SoilAnchorType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, AntiSlidePileType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, RetainingWallType& r);
CSKARVEL_API void SkarvelLoadRecord(CArchive& ar, GeoTextileType& r);

// Forces a NUL at the end of a fixed CP936 text field read from a file,
// cut back to the last whole character.
CSKARVEL_API void SkarvelTerminateCP936Field(char* field, int size);
// Fills a fixed text field from CP936 bytes: at most size - 1 of them, cut
// between characters, the rest NUL.
CSKARVEL_API void SkarvelCopyCP936Field(char* field, int size, const char* bytes, int count);
