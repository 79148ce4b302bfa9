// The drawing-settings record. Its stored records keep the layout of the
// original files byte for byte, and a fresh record has a new document's defaults.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "QVDrawSetting.h"
#include "QVGeometry.h"
#include "fw_archive.h"
#include "fw_file.h"

namespace
{
// Pairs the offset the compiler gives a member with the one the stored layout demands. The
// expected value is a literal, so a changed struct cannot move both sides together.
struct Field
{
    const char* name;
    size_t offset;
    size_t expected;
};

// The member is named once and used both as text and in offsetof, so the label in a failure cannot
// drift from the offset tested.
#define FIELD(type, member, at) {#member, offsetof(type, member), at}

void ExpectOffsets(const char* record, std::initializer_list<Field> fields)
{
    for (const Field& f : fields)
        EXPECT_EQ(f.offset, f.expected) << record << "::" << f.name;
}

// The eleven stored records of the whole record, in archive order: offset
// within tagQVDRAWSETTING and stored size.
struct Stored
{
    const char* name;
    size_t offset;
    size_t size;
};

// The rows follow each other without gaps except at 40, where the 8 bytes up to 48 hold dwReserved
// and are not stored. For example 184 + 88 = 272, where UnitInfo starts. A new stored record needs
// its row here in archive order, as the archive tests walk this table.
const Stored kStored[] = {
    {"header", 0, 40},        {"UserWindow", 48, 40}, {"CurrentWindow", 88, 40}, {"GridInfo", 128, 32},
    {"SnapInfo", 160, 24},    {"SizeInfo", 184, 88},  {"UnitInfo", 272, 20},     {"ColorInfo", 292, 40},
    {"StageInfo", 332, 12},   {"FontInfo", 344, 68},  {"RButtonInfo", 412, 16},
};

DWORD SizeWordAt(const tagQVDRAWSETTING& ds, size_t offset)
{
    // Copying the four bytes out avoids reading the record through a DWORD pointer, so neither
    // alignment nor aliasing matters.
    DWORD size = 0;
    std::memcpy(&size, reinterpret_cast<const BYTE*>(&ds) + offset, 4);
    return size;
}

std::vector<BYTE> StoreSetting(tagQVDRAWSETTING& ds)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        QVSerializeDrawSetting(ar, ds);
        // The archive buffers its output. It has to be closed before GetLength below, or the tail
        // of the last records could be missing from the bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end of the file, where a Read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Both callers pass a freshly constructed record, so a field that loading leaves alone shows its
// default afterwards.
void LoadSetting(const std::vector<BYTE>& bytes, tagQVDRAWSETTING& ds)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    QVSerializeDrawSetting(ar, ds);
    ar.Close();
}
} // namespace

TEST(QVDrawSettingLayout, EveryStoredRecordHasItsStoredSize)
{
    EXPECT_EQ(sizeof(tagQVWINDOWRECT), 40u);
    EXPECT_EQ(sizeof(tagQVGRIDINFO), 32u);
    EXPECT_EQ(sizeof(tagQVSNAPINFO), 24u);
    EXPECT_EQ(sizeof(tagQVSIZEINFO), 88u);
    EXPECT_EQ(sizeof(tagQVUNITINFO), 20u);
    EXPECT_EQ(sizeof(tagQVCOLORINFO), 40u);
    EXPECT_EQ(sizeof(tagQVSTAGEINFO), 12u);
    EXPECT_EQ(sizeof(tagQVFONTINFO), 68u);
    EXPECT_EQ(sizeof(tagQVRBUTTONINFO), 16u);
    // The header has no struct of its own, so its size is measured by where the first member after
    // it begins.
    EXPECT_EQ(offsetof(tagQVDRAWSETTING, dwReserved), 40u); // the header is 40 bytes
}

// Catches what the size checks cannot: two fields of equal width that changed places leave sizeof
// as it was but move their offsets.
TEST(QVDrawSettingLayout, EveryFieldSitsAtItsStoredOffset)
{
    ExpectOffsets("header", {
        FIELD(tagQVDRAWSETTING, dwSize, 0), FIELD(tagQVDRAWSETTING, dwFilterMask, 4),
        FIELD(tagQVDRAWSETTING, bOrthoMode, 8), FIELD(tagQVDRAWSETTING, bShowTip, 12),
        FIELD(tagQVDRAWSETTING, bShowNodeNumber, 16), FIELD(tagQVDRAWSETTING, bShowElementNumber, 20),
        FIELD(tagQVDRAWSETTING, bHideElementBorderWhenFill, 24), FIELD(tagQVDRAWSETTING, nReserved, 28),
        FIELD(tagQVDRAWSETTING, dPointSize, 32),
    });
    ExpectOffsets("tagQVWINDOWRECT", {
        FIELD(tagQVWINDOWRECT, dwSize, 0), FIELD(tagQVWINDOWRECT, dwReserved, 4),
        FIELD(tagQVWINDOWRECT, xmin, 8), FIELD(tagQVWINDOWRECT, ymin, 16),
        FIELD(tagQVWINDOWRECT, xmax, 24), FIELD(tagQVWINDOWRECT, ymax, 32),
    });
    ExpectOffsets("tagQVGRIDINFO", {
        FIELD(tagQVGRIDINFO, dwSize, 0), FIELD(tagQVGRIDINFO, bShowGrid, 4), FIELD(tagQVGRIDINFO, bGridSnap, 8),
        FIELD(tagQVGRIDINFO, dwReserved, 12), FIELD(tagQVGRIDINFO, dGridX, 16), FIELD(tagQVGRIDINFO, dGridY, 24),
    });
    ExpectOffsets("tagQVSNAPINFO", {
        FIELD(tagQVSNAPINFO, dwSize, 0), FIELD(tagQVSNAPINFO, bAngleSnap, 4), FIELD(tagQVSNAPINFO, dSnapAngle, 8),
        FIELD(tagQVSNAPINFO, dwOSnapMode, 16), FIELD(tagQVSNAPINFO, bOSnapOn, 20),
    });
    // Four doubles fill 8 to 40, four pixel counts 40 to 56, and four more doubles 56 to 88. The
    // archive test for a shorter record cuts at that 56.
    ExpectOffsets("tagQVSIZEINFO", {
        FIELD(tagQVSIZEINFO, dwSize, 0), FIELD(tagQVSIZEINFO, dwReserved, 4),
        FIELD(tagQVSIZEINFO, dPickSize, 8), FIELD(tagQVSIZEINFO, dGripSize, 16),
        FIELD(tagQVSIZEINFO, dApertureSize, 24), FIELD(tagQVSIZEINFO, dMarkerSize, 32),
        FIELD(tagQVSIZEINFO, nPickPixels, 40), FIELD(tagQVSIZEINFO, nGripPixels, 44),
        FIELD(tagQVSIZEINFO, nAperturePixels, 48), FIELD(tagQVSIZEINFO, nMarkerPixels, 52),
        FIELD(tagQVSIZEINFO, dDspSymbolSize, 56), FIELD(tagQVSIZEINFO, dUnitLoadSize, 64),
        FIELD(tagQVSIZEINFO, dSpringSymbolSize, 72), FIELD(tagQVSIZEINFO, dPrpSymbolSize, 80),
    });
    ExpectOffsets("tagQVUNITINFO", {
        FIELD(tagQVUNITINFO, dwSize, 0), FIELD(tagQVUNITINFO, nReserved1, 4), FIELD(tagQVUNITINFO, nDecimals, 8),
        FIELD(tagQVUNITINFO, nReserved2, 12), FIELD(tagQVUNITINFO, nReserved3, 16),
    });
    ExpectOffsets("tagQVCOLORINFO", {
        FIELD(tagQVCOLORINFO, dwSize, 0), FIELD(tagQVCOLORINFO, fBackground, 4), FIELD(tagQVCOLORINFO, fGrip, 16),
        FIELD(tagQVCOLORINFO, fSnapMarker, 28),
    });
    // The two 16-bit counts share one 4-byte slot, at 4 and 6, which keeps bCurrentStageOnly at 8
    // without padding.
    ExpectOffsets("tagQVSTAGEINFO", {
        FIELD(tagQVSTAGEINFO, dwSize, 0), FIELD(tagQVSTAGEINFO, wStageCount, 4),
        FIELD(tagQVSTAGEINFO, wDefaultIncrements, 6), FIELD(tagQVSTAGEINFO, bCurrentStageOnly, 8),
    });
    ExpectOffsets("tagQVFONTINFO", {FIELD(tagQVFONTINFO, dwSize, 0), FIELD(tagQVFONTINFO, szFaceName, 4)});
    ExpectOffsets("tagQVRBUTTONINFO", {
        FIELD(tagQVRBUTTONINFO, dwSize, 0), FIELD(tagQVRBUTTONINFO, bRightClickIsEnter, 4),
        FIELD(tagQVRBUTTONINFO, nReserved1, 8), FIELD(tagQVRBUTTONINFO, nReserved2, 12),
    });
    // From UnitInfo on, records start at offsets such as 292 and 332 that are not multiples of 8.
    // That works only while they hold no double; adding one would make the compiler insert padding
    // and move everything behind it.
    ExpectOffsets("tagQVDRAWSETTING", {
        FIELD(tagQVDRAWSETTING, UserWindow, 48), FIELD(tagQVDRAWSETTING, CurrentWindow, 88),
        FIELD(tagQVDRAWSETTING, GridInfo, 128), FIELD(tagQVDRAWSETTING, SnapInfo, 160),
        FIELD(tagQVDRAWSETTING, SizeInfo, 184), FIELD(tagQVDRAWSETTING, UnitInfo, 272),
        FIELD(tagQVDRAWSETTING, ColorInfo, 292), FIELD(tagQVDRAWSETTING, StageInfo, 332),
        FIELD(tagQVDRAWSETTING, FontInfo, 344), FIELD(tagQVDRAWSETTING, RButtonInfo, 412),
    });
    // The type widths of the stored fields.
    EXPECT_EQ(sizeof(tagQVDRAWSETTING::bOrthoMode), 4u);
    EXPECT_EQ(sizeof(tagQVSNAPINFO::dwOSnapMode), 4u);
    EXPECT_EQ(sizeof(tagQVSIZEINFO::nPickPixels), 4u);
    EXPECT_EQ(sizeof(tagQVSTAGEINFO::wStageCount), 2u);
    EXPECT_EQ(sizeof(tagQVCOLORINFO::fGrip), 12u);
    // Nothing follows the name inside its record, so no later offset bounds its length. The 64
    // bytes are the record's 68 less the size word.
    EXPECT_EQ(sizeof(tagQVFONTINFO::szFaceName), 64u);
}

// The constructor has to write these words itself. They lead each stored record, so a wrong one
// would go straight into the files.
TEST(QVDrawSettingDefaults, EverySizeWordHoldsItsRecordsSize)
{
    tagQVDRAWSETTING ds;
    for (const Stored& s : kStored)
        EXPECT_EQ(SizeWordAt(ds, s.offset), s.size) << s.name;
}

// The doubles are compared exactly because each default here is a whole number, which a double
// holds without rounding.
TEST(QVDrawSettingDefaults, AFreshRecordHasThePartsDefaults)
{
    tagQVDRAWSETTING ds;
    // Header.
    EXPECT_EQ(ds.dwFilterMask, 0u);
    EXPECT_EQ(ds.bOrthoMode, 0);
    EXPECT_EQ(ds.bShowTip, 1);
    EXPECT_EQ(ds.bShowNodeNumber, 0);
    EXPECT_EQ(ds.bShowElementNumber, 0);
    EXPECT_EQ(ds.bHideElementBorderWhenFill, 1);
    EXPECT_EQ(ds.nReserved, 0);
    EXPECT_EQ(ds.dPointSize, 5.0);
    EXPECT_EQ(ds.dwReserved, 0u);
    // Limits 0, 0 to 420, 297; the current window a copy of them.
    for (const tagQVWINDOWRECT* w : {&ds.UserWindow, &ds.CurrentWindow})
    {
        EXPECT_EQ(w->dwReserved, 0u);
        EXPECT_EQ(w->xmin, 0.0);
        EXPECT_EQ(w->ymin, 0.0);
        EXPECT_EQ(w->xmax, 420.0);
        EXPECT_EQ(w->ymax, 297.0);
    }
    // Grid 10 by 10, off.
    EXPECT_EQ(ds.GridInfo.bShowGrid, 0);
    EXPECT_EQ(ds.GridInfo.bGridSnap, 0);
    EXPECT_EQ(ds.GridInfo.dwReserved, 0u);
    EXPECT_EQ(ds.GridInfo.dGridX, 10.0);
    EXPECT_EQ(ds.GridInfo.dGridY, 10.0);
    // Object snap on with end points, nodes, intersections and points.
    EXPECT_EQ(ds.SnapInfo.bAngleSnap, 0);
    EXPECT_EQ(ds.SnapInfo.dSnapAngle, 30.0);
    // The literal pins the stored bits, while the next check ties them to the named flags. 0x461
    // is 0x400 + 0x40 + 0x20 + 0x1, four bits for four flags, so renumbering a flag shows up in
    // one check or the other.
    EXPECT_EQ(ds.SnapInfo.dwOSnapMode, 0x461u);
    EXPECT_EQ(ds.SnapInfo.dwOSnapMode, OSNAP_ENDPOINT | OSNAP_NODE | OSNAP_INTERSECTION | OSNAP_POINT);
    EXPECT_EQ(ds.SnapInfo.bOSnapOn, 1);
    // Sizes.
    EXPECT_EQ(ds.SizeInfo.dwReserved, 0u);
    EXPECT_EQ(ds.SizeInfo.dPickSize, 0.0);
    EXPECT_EQ(ds.SizeInfo.dGripSize, 0.0);
    EXPECT_EQ(ds.SizeInfo.dApertureSize, 0.0);
    EXPECT_EQ(ds.SizeInfo.dMarkerSize, 0.0);
    EXPECT_EQ(ds.SizeInfo.nPickPixels, 3);
    EXPECT_EQ(ds.SizeInfo.nGripPixels, 7);
    EXPECT_EQ(ds.SizeInfo.nAperturePixels, 12);
    EXPECT_EQ(ds.SizeInfo.nMarkerPixels, 12);
    EXPECT_EQ(ds.SizeInfo.dDspSymbolSize, 6.0);
    EXPECT_EQ(ds.SizeInfo.dUnitLoadSize, 1.0);
    EXPECT_EQ(ds.SizeInfo.dSpringSymbolSize, 10.0);
    EXPECT_EQ(ds.SizeInfo.dPrpSymbolSize, 8.0);
    // Units.
    EXPECT_EQ(ds.UnitInfo.nReserved1, 0);
    EXPECT_EQ(ds.UnitInfo.nDecimals, 4);
    EXPECT_EQ(ds.UnitInfo.nReserved2, 0);
    EXPECT_EQ(ds.UnitInfo.nReserved3, 0);
    // White background, blue grips and markers.
    const float white[3] = {1, 1, 1}, blue[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ds.ColorInfo.fBackground[i], white[i]);
        EXPECT_EQ(ds.ColorInfo.fGrip[i], blue[i]);
        EXPECT_EQ(ds.ColorInfo.fSnapMarker[i], blue[i]);
    }
    // One stage shown, with one increment for new stages.
    EXPECT_EQ(ds.StageInfo.wStageCount, 0);
    EXPECT_EQ(ds.StageInfo.wDefaultIncrements, 1);
    EXPECT_EQ(ds.StageInfo.bCurrentStageOnly, 0);
    // "黑体" in CP936, zero-terminated and zero-filled.
    EXPECT_STREQ(ds.FontInfo.szFaceName, "\xBA\xDA\xCC\xE5");
    // The two characters take bytes 0 to 3, so the loop covers the terminator and the 59 bytes
    // behind it. They matter because the whole array is stored, not just the text.
    for (size_t i = 4; i < sizeof ds.FontInfo.szFaceName; ++i)
        EXPECT_EQ(ds.FontInfo.szFaceName[i], 0) << i;
    // Right click as Enter.
    EXPECT_EQ(ds.RButtonInfo.bRightClickIsEnter, 1);
    EXPECT_EQ(ds.RButtonInfo.nReserved1, 1);
    EXPECT_EQ(ds.RButtonInfo.nReserved2, 1);
    // No view, document or device context yet.
    EXPECT_EQ(ds.pView, nullptr);
    EXPECT_EQ(ds.pDocument, nullptr);
    EXPECT_EQ(ds.pDC, nullptr);
}

TEST(QVDrawSettingArchive, StoresTheElevenRecordsInOrderAsSizedRecords)
{
    tagQVDRAWSETTING ds;
    std::vector<BYTE> bytes = StoreSetting(ds);
    size_t total = 0;
    for (const Stored& s : kStored)
        total += s.size;
    // Fatal on purpose: the comparisons below would read past the end of a shorter vector.
    ASSERT_EQ(bytes.size(), total); // 420: neither the pointers nor dwReserved
    // This runs through the packed stream, not the struct. From UserWindow on it is 8 less than
    // the struct offset, 40 against 48, because dwReserved is left out.
    size_t at = 0;
    for (const Stored& s : kStored)
    {
        // Each stored record is the record's own bytes, size word first.
        EXPECT_EQ(0, std::memcmp(bytes.data() + at, reinterpret_cast<const BYTE*>(&ds) + s.offset, s.size))
            << s.name;
        at += s.size;
    }
}

TEST(QVDrawSettingArchive, WritingAndReadingBackKeepsEveryStoredByteReservedOnesIncluded)
{
    tagQVDRAWSETTING written;
    // The pattern starts at byte 4 to leave the size words intact. Within a record the values rise
    // by 7 modulo 256, so no two bytes of even the 88-byte record are equal and a shifted field
    // cannot pass. In UserWindow, byte 4 gets 48 + 28 = 76 and byte 30 gets 258, cut to 2.
    BYTE* raw = reinterpret_cast<BYTE*>(&written);
    // Give every byte after each size word its own value, reserved bytes too.
    for (const Stored& s : kStored)
        for (size_t i = 4; i < s.size; ++i)
            raw[s.offset + i] = static_cast<BYTE>(s.offset + i * 7);
    // These two lie outside the stored records. They are set to non-zero values so that finding
    // zeros after loading proves they were not carried over.
    written.dwReserved = 0x12345678;
    written.pView = reinterpret_cast<CQVView*>(0x1000);

    tagQVDRAWSETTING read;
    LoadSetting(StoreSetting(written), read);
    // The comparison is on raw bytes because the pattern may form doubles that are NaN, which
    // would not compare equal even when read back correctly.
    const BYTE* back = reinterpret_cast<const BYTE*>(&read);
    for (const Stored& s : kStored)
        EXPECT_EQ(0, std::memcmp(back + s.offset, raw + s.offset, s.size)) << s.name;
    EXPECT_EQ(read.dwReserved, 0u); // not stored
    EXPECT_EQ(read.pView, nullptr);
}

TEST(QVDrawSettingArchive, AShorterStoredRecordKeepsTheDefaultsOfItsTail)
{
    // A file from a layout whose size record ended after the pixel counts.
    tagQVDRAWSETTING older;
    // 56 is the offset of dDspSymbolSize, so nMarkerPixels at 52 is the last field inside the
    // shortened record.
    older.SizeInfo.dwSize = 56;
    older.SizeInfo.nPickPixels = 5;
    older.SizeInfo.dDspSymbolSize = 99.0; // beyond the stored 56 bytes
    older.GridInfo.dGridX = 2.5;

    tagQVDRAWSETTING read;
    LoadSetting(StoreSetting(older), read);
    // The size word describes the record in memory again, not the shorter one that was read.
    EXPECT_EQ(read.SizeInfo.dwSize, 88u);
    EXPECT_EQ(read.SizeInfo.nPickPixels, 5);
    // The fresh record's 6.0 and not the 99.0 planted above, so the tail came neither from the
    // file nor from the writer's memory.
    EXPECT_EQ(read.SizeInfo.dDspSymbolSize, 6.0);
    EXPECT_EQ(read.SizeInfo.dPrpSymbolSize, 8.0);
    EXPECT_EQ(read.GridInfo.dGridX, 2.5); // and the records after it are read in step
    // RButtonInfo is the last record in the archive. A loader that took 88 bytes where 56 were
    // stored would be 32 bytes out by the time it got here.
    EXPECT_EQ(read.RButtonInfo.bRightClickIsEnter, 1);
}

TEST(QVDrawSettingFont, FaceNamesAreStoredAsCP936AndCutOnACharacterBoundary)
{
    tagQVFONTINFO info;
    QVSetFontFaceName(info, "宋体");
    EXPECT_STREQ(info.szFaceName, "\xCB\xCE\xCC\xE5");
    QVSetFontFaceName(info, "Arial");
    EXPECT_STREQ(info.szFaceName, "Arial");
    for (size_t i = 5; i < sizeof info.szFaceName; ++i)
        EXPECT_EQ(info.szFaceName[i], 0) << i; // no rest of the previous name

    // The single byte in front puts every two-byte character at an odd offset: the first at 1, the
    // 31st at 1 + 30 * 2 = 61. The full name would need 81 bytes.
    std::string longName = "A";
    for (int i = 0; i < 40; ++i)
        longName += "黑"; // 2 bytes each in CP936
    QVSetFontFaceName(info, longName.c_str());
    EXPECT_EQ(std::strlen(info.szFaceName), 63u); // 1 + 31 * 2: the 32nd character would pass 63
    // Bytes 61 and 62 are both halves of the last character that fits, leaving byte 63 for the
    // terminator.
    EXPECT_EQ(static_cast<BYTE>(info.szFaceName[61]), 0xBA);
    EXPECT_EQ(static_cast<BYTE>(info.szFaceName[62]), 0xDA);
    EXPECT_EQ(info.dwSize, 68u);
}

TEST(QVDrawSettingColour, FloatsMeetColorrefsByTruncation)
{
    const float blue[3] = {0, 0, 1};
    EXPECT_EQ(QVFloatToColorref(blue), RGB(0, 0, 255));
    const float mixed[3] = {0.5f, 0.999f, 0.0f};
    // 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.745 gives 254.
    EXPECT_EQ(QVFloatToColorref(mixed), RGB(127, 254, 0)); // truncated, not rounded
    float back[3];
    QVColorrefToFloat(RGB(255, 0, 51), back);
    EXPECT_FLOAT_EQ(back[0], 1.0f);
    EXPECT_FLOAT_EQ(back[1], 0.0f);
    // 51 / 255 is 0.2, which binary floating point cannot hold exactly, hence the tolerant
    // comparison.
    EXPECT_FLOAT_EQ(back[2], 0.2f);
}
