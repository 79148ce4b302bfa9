#pragma once
// CQVGLPolygonPatterns: the process-wide table of OpenGL polygon stipple
// patterns. A fill mode k >= 0 of a drawing object is an index into it; -1 is
// solid fill and -2 no fill. The built-in table holds the 100 cells of bitmap
// 206; the first 50 have names and fill the fill-mode choosers ("不填充",
// "实填充", then the named patterns, so list index j means fill mode j - 2).
#include <vector>

#include "fw_types.h"
#include "VorlaneExport.h"
#include "QVGeometry.h"

class CComboBox;

// One pattern as OpenGL takes it, and as it is handed between libraries.
struct tagQVGLPolygonPattern
{
    char szName[32];      // zero-terminated, code page 936; empty when unnamed
    BYTE byPattern[128];  // 32 rows of 4 bytes, first row at the bottom, most significant bit leftmost
};
static_assert(sizeof(tagQVGLPolygonPattern) == 160);

enum
{
    IDB_QV_POLYGON_PATTERNS = 206, // 320 x 320 monochrome, 10 x 10 cells of 32 x 32
    QV_PATTERN_BITMAP_SIZE = 320,
    QV_PATTERN_BITMAP_ROW_BYTES = 40,
    QV_PATTERN_BITMAP_BYTES = 12800,
    QV_PATTERN_NAMED = 50
};

class VORLANE_API CQVGLPolygonPatterns
{
public:
    // The built-in table, from bitmap 206 of the library's resources.
    CQVGLPolygonPatterns();
    CQVGLPolygonPatterns(const CQVGLPolygonPatterns& other);
    CQVGLPolygonPatterns& operator=(const CQVGLPolygonPatterns& other);
    virtual ~CQVGLPolygonPatterns();

    const std::vector<tagQVGLPolygonPattern>& GetPatterns() const;
    // i must lie in 0 .. size - 1.
    const tagQVGLPolygonPattern& GetPattern(int i) const;
    int GetSize() const;
    int AddPattern(const tagQVGLPolygonPattern& pattern);
    void RegisterPatterns(CComboBox* combo);

    // Appends the 100 cells of a 320 x 320 monochrome bitmap given as its raw
    // bits (rows top-down, 40 bytes a row, most significant bit leftmost), each
    // cell turned upside down for OpenGL, named from the built-in name table.
    void AddPatternsFromBitmapBits(const BYTE* bits);

    // The built-in display names, code page 936 as stored in each record.
    static const char* GetBuiltInName(int index);

protected:
    std::vector<tagQVGLPolygonPattern> m_Patterns;
};

// ---------------------------------------------------------------- fills shared by the filled objects

// Sets polygon stipple for a fill mode of -1 or above: a pattern index of the
// process-wide table enables stipple with that pattern; -1, an index beyond
// the table and a missing table disable it (solid fill, as the hit test
// answers). Call inside a glPushAttrib(GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT).
VORLANE_API void QVGLSetFillStipple(int fillMode);

// Marks the inside of a region in the stencil buffer by parity: every ring of
// 3 or more points is drawn as a fan of triangles with GL_INVERT, so that a
// pixel ends with stencil 1 exactly when it is inside an odd number of rings
// (outer minus holes; a concave ring too). Leaves colour writes on and the
// stencil test passing only where stencil is 1. Call inside a
// glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
// GL_POLYGON_BIT), whose pop ends the stencil test.
VORLANE_API void QVGLStencilRegion(const CQVPointArray* const* rings, const int* counts, int nRings);
