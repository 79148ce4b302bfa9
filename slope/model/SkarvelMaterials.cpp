/*
 * Builds, looks up, resizes and archives the six kinds of material record through one set of
 * templates, which thin overloads expose for each kind. Records begin as zeroed memory with their
 * size word set, then take either default values or the texts of a dialog row. Names are held as
 * CP936 bytes in a fixed field, while dialog texts and literals arrive as UTF-8 and are converted
 * on the way in. Storing works on a copy with a corrected size word; loading fills the caller's
 * record in place and then makes sure its name is terminated.
 */
#include "SkarvelMaterials.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "QVGeometry.h"

namespace
{
// UTF-8 here; the default makers convert it to CP936, where its three characters take 6 bytes and
// fit the name field easily.
const char kUnnamed[] = "未命名";

template <class R>
R ZeroRecord()
{
    // The whole record goes to disk, reserved bytes included, so all of it is cleared and not just
    // the named values.
    R r;
    std::memset(&r, 0, sizeof(R));
    r.nSize = (int)sizeof(R);
    return r;
}

template <class R>
void SetTableSize(CArray<R, R&>& table, int size, R (*makeDefault)())
{
    if (size < 0)
        size = 0;
    const int old = table.GetSize();
    table.SetSize(size);
    // Only elements beyond the old size are touched: growing from 3 to 5 sets elements 3 and 4,
    // and shrinking runs no pass at all.
    for (int i = old; i < size; ++i)
    {
        R& r = table.ElementAt(i);
        std::memset(&r, 0, sizeof(R));
        r = makeDefault();
    }
}

// Returns a copy, so changing the result does not change the table. An index of -1 or one equal to
// the size gives the default record.
template <class R>
R Lookup(const CArray<R, R&>* table, int index, R (*makeDefault)())
{
    if (table && index >= 0 && index < table->GetSize())
        return table->GetAt(index);
    return makeDefault();
}

CString Column(const CString* texts, int count, int i)
{
    return (texts && i >= 0 && i < count) ? texts[i] : CString();
}

// Starts from the zeroed record and not from the kind's default, so an empty name cell does not
// turn into the unnamed text. Fields without a dialog column stay 0.
template <class R>
R FromRowHead(const CString* texts, int count, int nameColumn)
{
    R r = ZeroRecord<R>();
    FwCopyToCP936Field(r.szName, SKARVEL_MAT_NAME_SIZE, Column(texts, count, nameColumn));
    return r;
}

double Value(const CString* texts, int count, int i) { return SkarvelAtof(Column(texts, count, i)); }

template <class R>
void Store(CArchive& ar, const R& r)
{
    // The record is const and the writer takes a mutable byte pointer, so the size word is
    // corrected on a copy.
    R copy = r;
    copy.nSize = (int)sizeof(R); // the record's own size, whatever a caller left there
    WriteSizedStructure(ar, reinterpret_cast<BYTE*>(&copy));
}

template <class R>
void Load(CArchive& ar, R& r)
{
    // Set before reading because the reader keeps the destination's size word. The other bytes are
    // deliberately not cleared: Walker::Table relies on them surviving a shorter stored record.
    r.nSize = (int)sizeof(R);
    ReadSizedStructure(ar, reinterpret_cast<BYTE*>(&r));
    SkarvelTerminateCP936Field(r.szName, SKARVEL_MAT_NAME_SIZE);
}
} // namespace

// ---------------------------------------------------------------- defaults

SoilType SkarvelDefaultSoilType()
{
    SoilType r = ZeroRecord<SoilType>();
    std::strcpy(r.szName, FwUtf8ToCP936(kUnnamed).c_str());
    // In a COLORREF the low byte is red, so 255 is pure red.
    r.crColor = 255;
    return r;
}

SoilNailType SkarvelDefaultSoilNailType()
{
    SoilNailType r = ZeroRecord<SoilNailType>();
    std::strcpy(r.szName, FwUtf8ToCP936(kUnnamed).c_str());
    return r;
}

SoilAnchorType SkarvelDefaultSoilAnchorType() { return ZeroRecord<SoilAnchorType>(); }
AntiSlidePileType SkarvelDefaultAntiSlidePileType() { return ZeroRecord<AntiSlidePileType>(); }
RetainingWallType SkarvelDefaultRetainingWallType() { return ZeroRecord<RetainingWallType>(); }
GeoTextileType SkarvelDefaultGeoTextileType() { return ZeroRecord<GeoTextileType>(); }

// ---------------------------------------------------------------- tables

void SkarvelSetTableSize(CSoilTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultSoilType); }
// The templates are local to this source file; these overloads are what other code can call, with
// the kind chosen by the argument type.
void SkarvelSetTableSize(CSoilNailTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultSoilNailType); }
void SkarvelSetTableSize(CSoilAnchorTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultSoilAnchorType); }
void SkarvelSetTableSize(CAntiSlidePileTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultAntiSlidePileType); }
void SkarvelSetTableSize(CRetainingWallTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultRetainingWallType); }
void SkarvelSetTableSize(CGeoTextileTypeArray& t, int n) { SetTableSize(t, n, &SkarvelDefaultGeoTextileType); }

SoilType SkarvelLookup(const CSoilTypeArray* t, int i) { return Lookup(t, i, &SkarvelDefaultSoilType); }
SoilNailType SkarvelLookup(const CSoilNailTypeArray* t, int i) { return Lookup(t, i, &SkarvelDefaultSoilNailType); }
SoilAnchorType SkarvelLookup(const CSoilAnchorTypeArray* t, int i)
{
    return Lookup(t, i, &SkarvelDefaultSoilAnchorType);
}
AntiSlidePileType SkarvelLookup(const CAntiSlidePileTypeArray* t, int i)
{
    return Lookup(t, i, &SkarvelDefaultAntiSlidePileType);
}
RetainingWallType SkarvelLookup(const CRetainingWallTypeArray* t, int i)
{
    return Lookup(t, i, &SkarvelDefaultRetainingWallType);
}
GeoTextileType SkarvelLookup(const CGeoTextileTypeArray* t, int i)
{
    return Lookup(t, i, &SkarvelDefaultGeoTextileType);
}

// ---------------------------------------------------------------- rows

double SkarvelAtof(const char* text)
{
    // A dialog cell may hold "12,5" in a German session; the tables always
    // read the leading number as the C locale does.
    static locale_t s_c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    if (!text)
        return 0.0;
    // Under the C locale "12,5" stops at the comma and gives 12, and text with no leading number
    // gives 0. Using a locale object leaves the process locale alone; plain strtod, which follows
    // that locale, serves only if the object could not be created.
    return s_c ? strtod_l(text, nullptr, s_c) : std::strtod(text, nullptr);
}

SoilType SkarvelSoilTypeFromRow(const CString* texts, int count, COLORREF color)
{
    // Soil rows carry the name in column 1, not 0, and unit weight comes before cohesion, unlike
    // the order of the struct's fields.
    SoilType r = FromRowHead<SoilType>(texts, count, 1);
    r.dUnitWeight = Value(texts, count, 2);
    r.dCohesion = Value(texts, count, 3);
    r.dFrictionAngle = Value(texts, count, 4);
    r.crColor = color;
    return r;
}

SoilNailType SkarvelSoilNailTypeFromRow(const CString* texts, int count)
{
    SoilNailType r = FromRowHead<SoilNailType>(texts, count, 0);
    r.dDiameter = Value(texts, count, 1);
    r.dArea = Value(texts, count, 2);
    r.dTensileStrength = Value(texts, count, 3);
    r.dBondStrength = Value(texts, count, 4);
    r.dSpacing = Value(texts, count, 5);
    return r;
}

SoilAnchorType SkarvelSoilAnchorTypeFromRow(const CString* texts, int count)
{
    // Columns 1 to 8 run without a gap although the struct has fields between them: dReserved1 and
    // dFreeShearStrength have no column and stay 0.
    SoilAnchorType r = FromRowHead<SoilAnchorType>(texts, count, 0);
    r.dFreeLength = Value(texts, count, 1);
    r.dAnchoredLength = Value(texts, count, 2);
    r.dFreeArea = Value(texts, count, 3);
    r.dFreeTensileStrength = Value(texts, count, 4);
    r.dBondStrength = Value(texts, count, 5);
    r.dDiameter = Value(texts, count, 6);
    r.dPrestress = Value(texts, count, 7);
    r.dSpacing = Value(texts, count, 8);
    return r;
}

AntiSlidePileType SkarvelAntiSlidePileTypeFromRow(const CString* texts, int count)
{
    AntiSlidePileType r = FromRowHead<AntiSlidePileType>(texts, count, 0);
    r.dArea = Value(texts, count, 1);
    r.dShearStrength = Value(texts, count, 2);
    r.dTensileStrength = Value(texts, count, 3);
    r.dSpacing = Value(texts, count, 4);
    return r;
}

RetainingWallType SkarvelRetainingWallTypeFromRow(const CString* texts, int count)
{
    RetainingWallType r = FromRowHead<RetainingWallType>(texts, count, 0);
    r.dThickness = Value(texts, count, 1);
    r.dShearStrength = Value(texts, count, 2);
    return r;
}

GeoTextileType SkarvelGeoTextileTypeFromRow(const CString* texts, int count)
{
    // dBondStrength is not taken from the row and stays 0.
    GeoTextileType r = FromRowHead<GeoTextileType>(texts, count, 0);
    r.dTensileStrength = Value(texts, count, 1);
    return r;
}

// ---------------------------------------------------------------- archive

void SkarvelStoreRecord(CArchive& ar, const SoilType& r) { Store(ar, r); }
// Walker::Table calls these by one name for every kind, so a new kind of record needs its own
// store and load overload.
void SkarvelStoreRecord(CArchive& ar, const SoilNailType& r) { Store(ar, r); }
void SkarvelStoreRecord(CArchive& ar, const SoilAnchorType& r) { Store(ar, r); }
void SkarvelStoreRecord(CArchive& ar, const AntiSlidePileType& r) { Store(ar, r); }
void SkarvelStoreRecord(CArchive& ar, const RetainingWallType& r) { Store(ar, r); }
void SkarvelStoreRecord(CArchive& ar, const GeoTextileType& r) { Store(ar, r); }
void SkarvelLoadRecord(CArchive& ar, SoilType& r) { Load(ar, r); }
void SkarvelLoadRecord(CArchive& ar, SoilNailType& r) { Load(ar, r); }
void SkarvelLoadRecord(CArchive& ar, SoilAnchorType& r) { Load(ar, r); }
void SkarvelLoadRecord(CArchive& ar, AntiSlidePileType& r) { Load(ar, r); }
void SkarvelLoadRecord(CArchive& ar, RetainingWallType& r) { Load(ar, r); }
void SkarvelLoadRecord(CArchive& ar, GeoTextileType& r) { Load(ar, r); }

void SkarvelTerminateCP936Field(char* field, int size)
{
    if (!field || size <= 0)
        return;
    if (std::memchr(field, 0, (size_t)size))
        return; // terminated as written
    // Cut to size - 1 bytes, never between the two bytes of a character.
    const int limit = size - 1;
    int i = 0;
    while (i < limit)
    {
        // Without the unsigned cast a signed char would make lead bytes negative and the range
        // test below would fail.
        const unsigned char b = (unsigned char)field[i];
        // The walk has to start at the front: a second byte can also lie in the lead byte range,
        // so a byte alone does not tell where a character begins.
        const int width = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
        // With size 128 the limit is 127. After 63 two-byte characters i is 126, another would end
        // at 128, so the walk stops and bytes 126 and 127 become NUL.
        if (i + width > limit)
            break;
        i += width;
    }
    std::memset(field + i, 0, (size_t)(size - i));
}

void SkarvelCopyCP936Field(char* field, int size, const char* bytes, int count)
{
    if (!field || size <= 0)
        return;
    // Clears the field before copying, so bytes must not point into it.
    std::memset(field, 0, (size_t)size);
    if (!bytes || count <= 0)
        return;
    // Allows a full field without a NUL, so that the call below sees the overflow and cuts it:
    // "ABCDE" into size 4 is copied as "ABCD" and ends as "ABC". Shorter input keeps the NULs set
    // above.
    const int n = count < size ? count : size;
    std::memcpy(field, bytes, (size_t)n);
    if (n == size)
        SkarvelTerminateCP936Field(field, size); // too long: cut between characters
}
