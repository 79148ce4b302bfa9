// Material records: stored layout, defaults, bounded lookups, table growth,
// records from a dialog row, and reading damaged records.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "SkarvelMaterials.h"
#include "skarvel_test_util.h"

namespace
{
std::string Name(const char* field) { return FwCP936FieldToString(field, SKARVEL_MAT_NAME_SIZE).str(); }
} // namespace

// The stored form is the record as laid out: size word, 128-byte CP936 name,
// 4 padding bytes, then the doubles (and the soil colour) at their offsets.
TEST(MaterialRecords, StoredBytesFollowTheLayout)
{
    SoilType soil = SkarvelDefaultSoilType();
    FwCopyToCP936Field(soil.szName, SKARVEL_MAT_NAME_SIZE, "粘土");
    soil.dCohesion = 10.0;
    soil.dFrictionAngle = 25.0;
    soil.dUnitWeight = 18.0;
    soil.crColor = 0x00336699;

    const ByteVec expected = Bytes()
                                 .l(168)              // nSize
                                 .field("粘土", 128)  // szName, CP936 "D5 B3 CD C1" then NUL
                                 .zeros(4)            // padding before the doubles
                                 .dbl(10.0)           // 136 dCohesion
                                 .dbl(25.0)           // 144 dFrictionAngle
                                 .dbl(18.0)           // 152 dUnitWeight
                                 .d(0x00336699)       // 160 crColor
                                 .zeros(4)            // 164 padding to a multiple of 8
                                 .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { SkarvelStoreRecord(ar, soil); }), expected);

    SoilAnchorType anchor = SkarvelDefaultSoilAnchorType();
    anchor.dFreeLength = 1;
    anchor.dAnchoredLength = 2;
    anchor.dFreeArea = 4;
    anchor.dFreeShearStrength = 5;
    anchor.dFreeTensileStrength = 6;
    anchor.dBondStrength = 7;
    anchor.dDiameter = 8;
    anchor.dPrestress = 9;
    anchor.dSpacing = 10;
    const ByteVec anchorBytes = Bytes()
                                    .l(216)          // nSize
                                    .zeros(128 + 4)  // empty name, padding
                                    .dbl(1)          // dFreeLength
                                    .dbl(2)          // dAnchoredLength
                                    .dbl(0)          // dReserved1
                                    .dbl(4)          // dFreeArea
                                    .dbl(5)          // dFreeShearStrength
                                    .dbl(6)          // dFreeTensileStrength
                                    .dbl(7)          // dBondStrength
                                    .dbl(8)          // dDiameter
                                    .dbl(9)          // dPrestress
                                    .dbl(10)         // dSpacing
                                    .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { SkarvelStoreRecord(ar, anchor); }), anchorBytes);
}

TEST(MaterialRecords, DefaultsOfEachKind)
{
    const SoilType soil = SkarvelDefaultSoilType();
    EXPECT_EQ(soil.nSize, 168);
    EXPECT_EQ(Name(soil.szName), "未命名");
    EXPECT_EQ(soil.crColor, 255u);
    EXPECT_EQ(soil.dCohesion, 0.0);
    EXPECT_EQ(Name(SkarvelDefaultSoilNailType().szName), "未命名");
    EXPECT_EQ(SkarvelDefaultSoilNailType().nSize, 192);
    EXPECT_EQ(Name(SkarvelDefaultSoilAnchorType().szName), "");
    EXPECT_EQ(SkarvelDefaultAntiSlidePileType().nSize, 184);
    EXPECT_EQ(SkarvelDefaultRetainingWallType().nSize, 160);
    EXPECT_EQ(Name(SkarvelDefaultGeoTextileType().szName), "");
    EXPECT_EQ(SkarvelDefaultGeoTextileType().nSize, 152);
}

// An index of -1 or equal to the count gives the default record, never a
// neighbouring element.
TEST(MaterialRecords, LookupsOutsideTheTableAnswerTheDefault)
{
    CSoilTypeArray soils;
    SkarvelSetTableSize(soils, 2);
    soils[0].dCohesion = 10;
    soils[1].dCohesion = 20;
    soils[1].crColor = 0x123456;

    struct Case
    {
        int index;
        double cohesion;
        COLORREF color;
    } cases[] = {{-1, 0, 255}, {0, 10, 255}, {1, 20, 0x123456}, {2, 0, 255}, {1000000, 0, 255}};
    for (const Case& c : cases)
    {
        const SoilType r = SkarvelLookup(&soils, c.index);
        EXPECT_EQ(r.dCohesion, c.cohesion) << "index " << c.index;
        EXPECT_EQ(r.crColor, c.color) << "index " << c.index;
    }
    EXPECT_EQ(Name(SkarvelLookup((const CSoilTypeArray*)nullptr, 0).szName), "未命名");

    CGeoTextileTypeArray textiles;
    SkarvelSetTableSize(textiles, 1);
    textiles[0].dTensileStrength = 5;
    EXPECT_EQ(SkarvelLookup(&textiles, 1).dTensileStrength, 0.0);
    EXPECT_EQ(SkarvelLookup(&textiles, -1).nSize, 152);
}

TEST(MaterialRecords, ARegrownTableShowsDefaultsNotOldValues)
{
    CSoilNailTypeArray nails;
    SkarvelSetTableSize(nails, 3);
    for (int i = 0; i < 3; ++i)
    {
        nails[i].dDiameter = 0.1 * (i + 1);
        FwCopyToCP936Field(nails[i].szName, SKARVEL_MAT_NAME_SIZE, "老");
    }
    SkarvelSetTableSize(nails, 1);
    EXPECT_DOUBLE_EQ(nails[0].dDiameter, 0.1); // shrinking keeps what stays
    SkarvelSetTableSize(nails, 3);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ(nails[i].dDiameter, 0.0);
        EXPECT_EQ(Name(nails[i].szName), "未命名");
        EXPECT_EQ(nails[i].nSize, 192);
    }
    SkarvelSetTableSize(nails, 0);
    SkarvelSetTableSize(nails, 1);
    EXPECT_EQ(nails[0].dDiameter, 0.0);
}

TEST(MaterialRecords, RecordFromRowTexts)
{
    // Soil rows: colour cell, name, γ, c, φ.
    const CString soilRow[] = {"", "粉质粘土", "18.5", "12abc", "x25"};
    const SoilType soil = SkarvelSoilTypeFromRow(soilRow, 5, 0x00FF8000);
    EXPECT_EQ(Name(soil.szName), "粉质粘土");
    EXPECT_EQ(soil.dUnitWeight, 18.5);
    EXPECT_EQ(soil.dCohesion, 12.0); // the leading number
    EXPECT_EQ(soil.dFrictionAngle, 0.0);
    EXPECT_EQ(soil.crColor, 0x00FF8000u);
    EXPECT_EQ(soil.nSize, 168);

    // Anchor rows: name, free length, anchored length, area, tensile, bond,
    // diameter, prestress, spacing; the reserved and shown-only fields stay 0.
    const CString anchorRow[] = {"A1", "3", "6", "0.001", "300", "150", "0.13", "100", "2.5"};
    const SoilAnchorType a = SkarvelSoilAnchorTypeFromRow(anchorRow, 9);
    EXPECT_EQ(a.dFreeLength, 3);
    EXPECT_EQ(a.dAnchoredLength, 6);
    EXPECT_EQ(a.dFreeArea, 0.001);
    EXPECT_EQ(a.dFreeTensileStrength, 300);
    EXPECT_EQ(a.dBondStrength, 150);
    EXPECT_EQ(a.dDiameter, 0.13);
    EXPECT_EQ(a.dPrestress, 100);
    EXPECT_EQ(a.dSpacing, 2.5);
    EXPECT_EQ(a.dReserved1, 0);
    EXPECT_EQ(a.dFreeShearStrength, 0);

    // A short row reads its missing cells as empty.
    const CString wallRow[] = {"W"};
    const RetainingWallType w = SkarvelRetainingWallTypeFromRow(wallRow, 1);
    EXPECT_EQ(w.dThickness, 0.0);
    EXPECT_EQ(w.dShearStrength, 0.0);
}

TEST(MaterialRecords, LongNamesAreCutAtACharacterBoundary)
{
    const CString ascii(std::string(130, 'n'));
    const CString row[] = {ascii, "1"};
    const GeoTextileType g = SkarvelGeoTextileTypeFromRow(row, 2);
    EXPECT_EQ(std::string(g.szName), std::string(127, 'n'));
    EXPECT_EQ(g.szName[127], 0);

    // 64 two-byte characters are 128 CP936 bytes: 63 of them fit with the NUL.
    std::string wide;
    for (int i = 0; i < 64; ++i)
        wide += "土";
    const CString wideRow[] = {wide, "1"};
    const SoilNailType n = SkarvelSoilNailTypeFromRow(wideRow, 2);
    EXPECT_EQ(std::string(n.szName).size(), 126u);
    EXPECT_EQ(Name(n.szName), wide.substr(0, 63 * 3));
}

TEST(MaterialRecords, ValuesIgnoreTheProcessLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const CString row[] = {"P", "0.75", "1,5"};
    const AntiSlidePileType p = SkarvelAntiSlidePileTypeFromRow(row, 3);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(p.dArea, 0.75);
    EXPECT_EQ(p.dShearStrength, 1.0); // the comma ends the number, as in the C locale
}

// Reading keeps the destination's size, lets a shorter stored record leave
// the rest as it was, reads a longer one past its end, and never leaves a
// name without its NUL.
TEST(MaterialRecords, ReadingShortLongAndUnterminatedRecords)
{
    // A shorter stored record: size 140 (name, padding and 4 bytes of dCohesion).
    Bytes shortRec;
    shortRec.l(140).field("短", 128).zeros(4).zeros(4);
    SoilType soil = SkarvelDefaultSoilType();
    soil.dFrictionAngle = 33;
    LoadBytes(shortRec.v, [&](CArchive& ar) { SkarvelLoadRecord(ar, soil); });
    EXPECT_EQ(soil.nSize, 168);
    EXPECT_EQ(Name(soil.szName), "短");
    EXPECT_EQ(soil.dFrictionAngle, 33.0);

    // A longer stored record followed by a marker: the surplus is dropped.
    Bytes longRec;
    // A wall stored with one more double (168 bytes), then a marker.
    longRec.l(168).field("W", 128).zeros(4).dbl(0.5).dbl(0).dbl(80).dbl(99).l(0x7E57);
    RetainingWallType wall = SkarvelDefaultRetainingWallType();
    LONG marker = 0;
    LoadBytes(longRec.v, [&](CArchive& ar) {
        SkarvelLoadRecord(ar, wall);
        ar >> marker;
    });
    EXPECT_EQ(wall.nSize, 160);
    EXPECT_EQ(wall.dThickness, 0.5);
    EXPECT_EQ(wall.dShearStrength, 80.0);
    EXPECT_EQ(marker, 0x7E57);

    // A name field of 128 bytes without NUL ending in half a character.
    Bytes bad;
    bad.l(152);
    for (int i = 0; i < 127; ++i)
        bad.b('a');
    bad.b(0xCD); // lead byte of a CP936 character in the last byte
    bad.zeros(4).dbl(7).dbl(0);
    GeoTextileType g = SkarvelDefaultGeoTextileType();
    LoadBytes(bad.v, [&](CArchive& ar) { SkarvelLoadRecord(ar, g); });
    EXPECT_EQ(std::string(g.szName), std::string(127, 'a'));
    EXPECT_EQ(g.dTensileStrength, 7.0);

    Bytes halfChar;
    halfChar.l(152);
    for (int i = 0; i < 63; ++i)
        halfChar.b(0xCD).b(0xC1); // 126 bytes of whole characters
    halfChar.b(0xCD).b(0xC1);     // a whole character in bytes 126-127
    halfChar.zeros(4).dbl(1).dbl(0);
    LoadBytes(halfChar.v, [&](CArchive& ar) { SkarvelLoadRecord(ar, g); });
    EXPECT_EQ(std::string(g.szName).size(), 126u); // the last character does not fit beside the NUL
}
