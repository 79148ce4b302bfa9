#pragma once
// The drawing-settings record of a document.
//
// The header and the ten sub-records are stored in .pre archives byte for
// byte as sized records (WriteSizedStructure / ReadSizedStructure), so each
// is a plain standard-layout struct whose offsets and size are checked below.
// Default member initialisers give the defaults of a fresh document;
// `tagQVDRAWSETTING ds;` is a fresh document's record except for pDocument,
// which the document sets.
#include <cstddef>

#include "fw_types.h"

#include "VorlaneExport.h"

class CQVView;
class CQVDoc;
class CDC;
class CArchive;

// Object-snap mode bits of tagQVSNAPINFO::dwOSnapMode.
inline constexpr DWORD OSNAP_ENDPOINT = 0x1;
inline constexpr DWORD OSNAP_MIDPOINT = 0x2;
inline constexpr DWORD OSNAP_QUARTER = 0x4;
inline constexpr DWORD OSNAP_NEAREST = 0x8;
inline constexpr DWORD OSNAP_CENTER = 0x10;
inline constexpr DWORD OSNAP_NODE = 0x20;
inline constexpr DWORD OSNAP_INTERSECTION = 0x40;
inline constexpr DWORD OSNAP_POINT = 0x400;

// "黑体" (string 41101) in code page 936: the stored face name is CP936.
#define QV_DEFAULT_FONT_FACE_CP936 "\xBA\xDA\xCC\xE5"

struct tagQVWINDOWRECT
{
    DWORD dwSize = 40;
    DWORD dwReserved = 0;
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = 420.0;
    double ymax = 297.0;
};

struct tagQVGRIDINFO
{
    DWORD dwSize = 32;
    BOOL bShowGrid = 0;
    BOOL bGridSnap = 0;
    DWORD dwReserved = 0;
    double dGridX = 10.0;
    double dGridY = 10.0;
};

struct tagQVSNAPINFO
{
    DWORD dwSize = 24;
    BOOL bAngleSnap = 0;
    double dSnapAngle = 30.0; // degrees
    DWORD dwOSnapMode = OSNAP_ENDPOINT | OSNAP_NODE | OSNAP_INTERSECTION | OSNAP_POINT; // 0x461
    BOOL bOSnapOn = 1;
};

struct tagQVSIZEINFO
{
    DWORD dwSize = 88;
    DWORD dwReserved = 0;
    // World sizes, valid only after the view has derived them from the pixel counts.
    double dPickSize = 0.0;
    double dGripSize = 0.0;
    double dApertureSize = 0.0;
    double dMarkerSize = 0.0;
    int nPickPixels = 3;
    int nGripPixels = 7;
    int nAperturePixels = 12;
    int nMarkerPixels = 12;
    double dDspSymbolSize = 6.0;
    double dUnitLoadSize = 1.0;
    double dSpringSymbolSize = 10.0;
    double dPrpSymbolSize = 8.0;
};

struct tagQVUNITINFO
{
    DWORD dwSize = 20;
    int nReserved1 = 0;
    int nDecimals = 4;
    int nReserved2 = 0;
    int nReserved3 = 0;
};

struct tagQVCOLORINFO
{
    DWORD dwSize = 40;
    float fBackground[3] = {1.0f, 1.0f, 1.0f}; // white
    float fGrip[3] = {0.0f, 0.0f, 1.0f};       // blue
    float fSnapMarker[3] = {0.0f, 0.0f, 1.0f}; // blue
};

struct tagQVSTAGEINFO
{
    DWORD dwSize = 12;
    WORD wStageCount = 0; // stages after the initial one
    WORD wDefaultIncrements = 1;
    BOOL bCurrentStageOnly = 0;
};

struct tagQVFONTINFO
{
    DWORD dwSize = 68;
    char szFaceName[64] = QV_DEFAULT_FONT_FACE_CP936; // zero-terminated, CP936
};

struct tagQVRBUTTONINFO
{
    DWORD dwSize = 16;
    BOOL bRightClickIsEnter = 1;
    int nReserved1 = 1;
    int nReserved2 = 1;
};

struct tagQVDRAWSETTING
{
    // Header (40 bytes, stored as one sized record from dwSize).
    DWORD dwSize = 40;
    DWORD dwFilterMask = 0;
    BOOL bOrthoMode = 0;
    BOOL bShowTip = 1;
    BOOL bShowNodeNumber = 0;
    BOOL bShowElementNumber = 0;
    BOOL bHideElementBorderWhenFill = 1;
    int nReserved = 0;
    double dPointSize = 5.0;

    DWORD dwReserved = 0; // neither stored nor read

    tagQVWINDOWRECT UserWindow;
    tagQVWINDOWRECT CurrentWindow; // starts as a copy of the user window
    tagQVGRIDINFO GridInfo;
    tagQVSNAPINFO SnapInfo;
    tagQVSIZEINFO SizeInfo;
    tagQVUNITINFO UnitInfo;
    tagQVCOLORINFO ColorInfo;
    tagQVSTAGEINFO StageInfo;
    tagQVFONTINFO FontInfo;
    tagQVRBUTTONINFO RButtonInfo;

    // Run-time pointers, never stored.
    CQVView* pView = nullptr;
    CQVDoc* pDocument = nullptr;
    CDC* pDC = nullptr;
};

// Puts a face name (UTF-8, as CString holds it) into the record as CP936,
// cut to at most 63 bytes on a character boundary. Used with string 41101 by
// the document's constructor and with the chosen font by the settings command.
VORLANE_API void QVSetFontFaceName(tagQVFONTINFO& info, const char* faceUtf8);

// Stores or loads (as the archive is) the header and the ten sub-records in
// the order of the .pre archive (items 11 to 21), each as a sized
// record; the pointers and dwReserved are not stored.
VORLANE_API void QVSerializeDrawSetting(CArchive& ar, tagQVDRAWSETTING& setting);

// Colours: float RGB in 0..1 against COLORREF 0x00BBGGRR; float to byte
// multiplies by 255 and truncates, byte to float divides by 255.
inline COLORREF QVFloatToColorref(const float rgb[3])
{
    return RGB(static_cast<BYTE>(rgb[0] * 255.0f), static_cast<BYTE>(rgb[1] * 255.0f),
               static_cast<BYTE>(rgb[2] * 255.0f));
}

inline void QVColorrefToFloat(COLORREF color, float rgb[3])
{
    rgb[0] = GetRValue(color) / 255.0f;
    rgb[1] = GetGValue(color) / 255.0f;
    rgb[2] = GetBValue(color) / 255.0f;
}

// ---------------------------------------------------------------- layout checks
// Every stored record has its Windows layout; the offsets are the stored ones.

static_assert(sizeof(tagQVWINDOWRECT) == 40);
static_assert(offsetof(tagQVWINDOWRECT, xmin) == 8 && offsetof(tagQVWINDOWRECT, ymin) == 16 &&
              offsetof(tagQVWINDOWRECT, xmax) == 24 && offsetof(tagQVWINDOWRECT, ymax) == 32);
static_assert(sizeof(tagQVGRIDINFO) == 32);
static_assert(offsetof(tagQVGRIDINFO, bShowGrid) == 4 && offsetof(tagQVGRIDINFO, bGridSnap) == 8 &&
              offsetof(tagQVGRIDINFO, dGridX) == 16 && offsetof(tagQVGRIDINFO, dGridY) == 24);
static_assert(sizeof(tagQVSNAPINFO) == 24);
static_assert(offsetof(tagQVSNAPINFO, bAngleSnap) == 4 && offsetof(tagQVSNAPINFO, dSnapAngle) == 8 &&
              offsetof(tagQVSNAPINFO, dwOSnapMode) == 16 && offsetof(tagQVSNAPINFO, bOSnapOn) == 20);
static_assert(sizeof(tagQVSIZEINFO) == 88);
static_assert(offsetof(tagQVSIZEINFO, dPickSize) == 8 && offsetof(tagQVSIZEINFO, nPickPixels) == 40 &&
              offsetof(tagQVSIZEINFO, nMarkerPixels) == 52 && offsetof(tagQVSIZEINFO, dDspSymbolSize) == 56 &&
              offsetof(tagQVSIZEINFO, dPrpSymbolSize) == 80);
static_assert(sizeof(tagQVUNITINFO) == 20);
static_assert(offsetof(tagQVUNITINFO, nDecimals) == 8);
static_assert(sizeof(tagQVCOLORINFO) == 40);
static_assert(offsetof(tagQVCOLORINFO, fBackground) == 4 && offsetof(tagQVCOLORINFO, fGrip) == 16 &&
              offsetof(tagQVCOLORINFO, fSnapMarker) == 28);
static_assert(sizeof(tagQVSTAGEINFO) == 12);
static_assert(offsetof(tagQVSTAGEINFO, wStageCount) == 4 && offsetof(tagQVSTAGEINFO, wDefaultIncrements) == 6 &&
              offsetof(tagQVSTAGEINFO, bCurrentStageOnly) == 8);
static_assert(sizeof(tagQVFONTINFO) == 68);
static_assert(offsetof(tagQVFONTINFO, szFaceName) == 4);
static_assert(sizeof(tagQVRBUTTONINFO) == 16);
static_assert(offsetof(tagQVRBUTTONINFO, bRightClickIsEnter) == 4);

// The header is the first 40 bytes of the whole record.
static_assert(offsetof(tagQVDRAWSETTING, dwFilterMask) == 4 && offsetof(tagQVDRAWSETTING, bOrthoMode) == 8 &&
              offsetof(tagQVDRAWSETTING, bShowTip) == 12 && offsetof(tagQVDRAWSETTING, nReserved) == 28 &&
              offsetof(tagQVDRAWSETTING, dPointSize) == 32 && offsetof(tagQVDRAWSETTING, dwReserved) == 40);
// The sub-records sit where the original 32-bit layout put them; only the
// three pointers at the end are wider here (the whole record is 440 bytes on
// 32-bit Windows, 456 on LP64, and is never stored whole).
static_assert(offsetof(tagQVDRAWSETTING, UserWindow) == 48 && offsetof(tagQVDRAWSETTING, CurrentWindow) == 88 &&
              offsetof(tagQVDRAWSETTING, GridInfo) == 128 && offsetof(tagQVDRAWSETTING, SnapInfo) == 160 &&
              offsetof(tagQVDRAWSETTING, SizeInfo) == 184 && offsetof(tagQVDRAWSETTING, UnitInfo) == 272 &&
              offsetof(tagQVDRAWSETTING, ColorInfo) == 292 && offsetof(tagQVDRAWSETTING, StageInfo) == 332 &&
              offsetof(tagQVDRAWSETTING, FontInfo) == 344 && offsetof(tagQVDRAWSETTING, RButtonInfo) == 412);
static_assert(offsetof(tagQVDRAWSETTING, pView) == (sizeof(void*) == 4 ? 428 : 432));
static_assert(sizeof(tagQVDRAWSETTING) == (sizeof(void*) == 4 ? 440 : 456));
