/*
 * Cuts a bitmap sheet into one-byte-wide glyphs at construction and draws text with them through
 * glBitmap. Strings, numbers and single characters all end in DrawGlyph, which moves the raster
 * position on after each one. The public calls set the unpack alignment around it, so DrawGlyph
 * must not be used without that.
 */
#include "QVBitmapTexts.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "fw_gdi.h"
#include "fw_resource.h"

CQVBitmapTexts::CQVBitmapTexts()
    : m_pGlyphs(NULL), m_iColumns(10), m_iRows(10), m_iWidth(8), m_iHeight(13), m_iFirstChar(32)
{
    const int count = m_iColumns * m_iRows;
    const int stride = m_iColumns * m_iWidth / 8; // 10 bytes a scan line
    // The sheet starts as 10 * 13 * 10 = 1300 zero bytes, so when the resource is absent or fails
    // to load the glyphs are blank but text still advances.
    std::vector<BYTE> sheet((size_t)stride * m_iHeight * m_iRows, 0);
    CBitmap bitmap;
    // Found along the resource chain: a module may bring a sheet of its own.
    if (AfxFindResourceHandle(IDB_QV_GLYPH_SHEET, RT_BITMAP) != NULL && bitmap.LoadBitmap(IDB_QV_GLYPH_SHEET))
        bitmap.GetBitmapBits((DWORD)sheet.size(), sheet.data());
    m_pGlyphs = new BYTE*[count];
    for (int i = 0; i < m_iRows; ++i)
        for (int j = 0; j < m_iColumns; ++j)
        {
            BYTE* glyph = new BYTE[m_iHeight];
            for (int k = 0; k < m_iHeight; ++k)
                glyph[k] = sheet[(size_t)((i + 1) * m_iHeight - 1 - k) * stride + j];
            m_pGlyphs[j + m_iColumns * i] = glyph;
        }
    bitmap.DeleteObject();
}

CQVBitmapTexts::~CQVBitmapTexts()
{
    const int count = m_iColumns * m_iRows;
    for (int k = 0; k < count; ++k)
        delete[] m_pGlyphs[k];
    delete[] m_pGlyphs;
}

const BYTE* CQVBitmapTexts::GetGlyph(char c) const
{
    // The cast keeps bytes above 127 from turning negative where char is signed: byte 200 gives
    // 168, beyond the last index 99, hence NULL.
    const int k = (unsigned char)c - m_iFirstChar;
    return k >= 0 && k < m_iColumns * m_iRows ? m_pGlyphs[k] : NULL;
}

void CQVBitmapTexts::DrawGlyph(float xOrigin, float yOrigin, float xAdvance, float yAdvance, char c)
{
    const BYTE* glyph = GetGlyph(c);
    if (glyph != NULL)
        glBitmap(m_iWidth, m_iHeight, xOrigin, yOrigin, xAdvance, yAdvance, glyph);
    else
        glBitmap(0, 0, 0, 0, xAdvance, yAdvance, NULL); // no glyph: only the advance
}

// The unpack alignment the glyph rows need (1 byte) is set for the call and
// given back, so that later pixel transfers of the pass see their own.
void CQVBitmapTexts::QVGL_Char(float xOrigin, float yOrigin, float xAdvance, float yAdvance, char c)
{
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    DrawGlyph(xOrigin, yOrigin, xAdvance, yAdvance, c);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void CQVBitmapTexts::QVGL_Char(char c) { QVGL_Char(0.0f, 0.0f, 8.0f, 0.0f, c); }

void CQVBitmapTexts::QVGL_String(float xOrigin, float yOrigin, float xAdvance, float yAdvance, const char* text)
{
    if (text == NULL)
        return;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are one byte each; an alignment of 4 would make OpenGL skip three bytes after every
    // row. It is set once for the whole string.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const char* p = text; *p != '\0'; ++p)
        DrawGlyph(xOrigin, yOrigin, xAdvance, yAdvance, *p);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void CQVBitmapTexts::QVGL_String(const char* text) { QVGL_String(0.0f, 0.0f, 8.0f, 0.0f, text); }

void CQVBitmapTexts::QVGL_Number(float xOrigin, float yOrigin, float xAdvance, float yAdvance, int n)
{
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    QVGL_String(xOrigin, yOrigin, xAdvance, yAdvance, text);
}

void CQVBitmapTexts::QVGL_Number(int n) { QVGL_Number(0.0f, 0.0f, 8.0f, 0.0f, n); }
