#pragma once
// CQVBitmapTexts: the small bitmap font of OpenGL labels that keep their
// pixel size at every zoom (node and element numbers, the plane's "P"). One
// process-wide set is made on first use (CQVDrwGeneral::GetGLBitmapTexts)
// and freed with the library. Callers set the colour and the raster position
// (glRasterPos2d of a world point) and then draw.
//
// The glyphs are the 8 x 13 cells of bitmap 207: characters 32 to 131, the
// cell at grid row i, column j being character 32 + 10 i + j. Bytes outside
// that range (control characters, the bytes of CP936 or UTF-8 text) have no
// glyph: they draw nothing but still advance.
#include "fw_types.h"

#include "VorlaneExport.h"

enum
{
    IDB_QV_GLYPH_SHEET = 207
};

class VORLANE_API CQVBitmapTexts
{
public:
    CQVBitmapTexts();
    virtual ~CQVBitmapTexts();
    CQVBitmapTexts(const CQVBitmapTexts&) = delete;
    CQVBitmapTexts& operator=(const CQVBitmapTexts&) = delete;

    // One glyph at the current raster position, which then moves by the advance.
    void QVGL_Char(float xOrigin, float yOrigin, float xAdvance, float yAdvance, char c);
    void QVGL_Char(char c);
    void QVGL_String(float xOrigin, float yOrigin, float xAdvance, float yAdvance, const char* text);
    void QVGL_String(const char* text);
    void QVGL_Number(float xOrigin, float yOrigin, float xAdvance, float yAdvance, int n);
    void QVGL_Number(int n);

    // The 13 rows of character c's glyph, bottom row first (as glBitmap takes
    // them), or NULL when the set has no glyph for it.
    const BYTE* GetGlyph(char c) const;

protected:
    BYTE** m_pGlyphs;
    int m_iColumns;
    int m_iRows;
    int m_iWidth;
    int m_iHeight;
    int m_iFirstChar;

private:
    void DrawGlyph(float xOrigin, float yOrigin, float xAdvance, float yAdvance, char c);
};
