/*
 * Implements a line of text with position, height, face, slant and rotation, drawn through OpenGL
 * or GDI. CalcBoundingBox measures the text with a font selected into the settings' DC and derives
 * the three other corners, which hit testing and drawing then use as they stand. In Draw the
 * height in pixels picks the method: nothing below 2, a filled quad up to 4, smoothed glyph
 * bitmaps up to 50, and filled or line outlines above that. Bitmaps and outlines are kept in
 * display lists owned by the one object. Setters that alter the look call Update, which deletes
 * the lists and marks the box dirty.
 */
#include "QVSimpleText.h"
#include "SimpleTextPropertyPage.h"
#include "fw_propsheet.h"
#include "fw_controls.h"
#include "fw_waitcursor.h"
#include "QVStyleCombos.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "fw_gdi.h"
#include "fw_gl.h"

#include "QVViewMath.h"

// The versionable flag makes MFC hand other schema numbers to Serialize, where otherwise it would
// refuse the object.
IMPLEMENT_SERIAL(CQVSimpleText, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

CString CQVSimpleText::m_pszDefaultFontName;
int CQVSimpleText::m_iClassID = 6;
int CQVSimpleText::m_nImage = -1;
CQVSimpleTextPropertyPage* CQVSimpleText::m_pSimpleTextPropertyPage = NULL;

namespace
{
const double kDegree = 0.017453292519943295;

// Fonts are made, measured and tessellated at most this many pixels high;
// larger texts scale that linearly (outlines are em-normalised anyway).
const int kMaxFontPixels = 1024;
// The face field of the archive and the in-memory limit: 63 bytes and a zero.
const int kFaceField = 64;

// The code points of a UTF-8 text (a CP936 lead and trail pair is one).
std::vector<UINT> CodePoints(const CString& text)
{
    // Gives one entry per character, so its size, unlike the byte length, is the number of glyphs.
    std::vector<UINT> out;
    const unsigned char* s = (const unsigned char*)(const char*)text;
    const int n = text.GetLength();
    for (int i = 0; i < n;)
    {
        const unsigned char c = s[i];
        // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray trail
        // byte or an invalid lead counts as one character by itself.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, so the loop below
        // cannot read past the end.
        if (i + len > n)
            len = 1;
        // The mask keeps the lead byte's payload bits, 0x0F for three bytes. E4 BD A0 starts as 4,
        // becomes 0x13D after the second byte and 0x4F60 after the third.
        UINT cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// A rotation as a font's escapement (tenths of a degree), safe for any value.
LONG Escapement(double degrees)
{
    // Infinity and NaN have no remainder to convert, so they count as unrotated.
    if (!std::isfinite(degrees))
        return 0;
    // Taking the remainder first keeps the product within a LONG: 725.5 degrees becomes 5.5 and
    // then 55, and -90 becomes -900.
    return (LONG)(std::fmod(degrees, 360.0) * 10.0);
}

// The pixel height as the switch points see it (truncated, as an int).
int Pixels(double p)
{
    // The cap avoids a cast that int cannot hold at extreme zoom. Below it the fraction is
    // dropped, so 4.9 still counts as 4.
    return p >= 1.0e9 ? 1000000000 : (int)p;
}

// The face read from the archive's 64 bytes: up to byte 63 or the first
// zero, without a lead byte whose trail was cut off.
CString FaceFromField(const char* field)
{
    int n = 0;
    while (n < kFaceField - 1 && field[n] != '\0')
        ++n;
    // The walk must start at the front, since a trail byte can also be 0x81 or more and look like
    // a lead. With 62 ASCII bytes and a lead at index 62, n drops from 63 to 62.
    for (int i = 0; i < n; ++i)
        if ((unsigned char)field[i] >= 0x81)
        {
            if (i + 1 >= n)
            {
                n = i; // a lone lead byte at the end
                break;
            }
            ++i;
        }
    return CString(FwCP936ToUtf8(std::string_view(field, (size_t)n)));
}

// Zeroes the caller's two fields, so a second call does nothing. An object that holds no names
// makes no GL call here.
void ReleaseNames(int& first, int& count)
{
    // Names exist only once the shared context made them; it stays current.
    if (count > 0 && first != 0)
        for (int k = 0; k < count; ++k)
            if (glIsList((GLuint)(first + k)))
                glDeleteLists((GLuint)(first + k), 1);
    first = 0;
    count = 0;
}

// Selects a font into a DC for one scope.
struct SelectedFont
{
    CDC* dc;
    CFont* font;
    CFont* old;
    // Takes ownership of the font. If either pointer is null nothing is selected, so callers test
    // the font member before they draw or measure.
    SelectedFont(CDC* d, CFont* f) : dc(d), font(f), old(d && f ? d->SelectObject(f) : NULL) {}
    ~SelectedFont()
    {
        // The old font goes back first, because GDI cannot delete a font that is still selected.
        if (dc && font)
            dc->SelectObject(old);
        delete font;
    }
};
} // namespace

// ---------------------------------------------------------------- construction

CQVSimpleText::CQVSimpleText()
    : m_iOption(1), m_strFontName(m_pszDefaultFontName), m_dHeight(12.0), m_dRotateAngle(0.0), m_bItalic(0),
      m_bAutoDeletable(0), m_bListValid(0), m_iFirstList(0), m_iListCount(0), m_iCachedPixelHeight(-1)
{
}

// The copy starts without lists. If it took over the names, two destructors would delete the same
// lists. The corners are copied, so they match the copied position at once.
CQVSimpleText::CQVSimpleText(const CQVSimpleText& other)
    : CQVDrwGeneral(other), m_strText(other.m_strText), m_ptPosition(other.m_ptPosition), m_iOption(other.m_iOption),
      m_strFontName(other.m_strFontName), m_dHeight(other.m_dHeight), m_dRotateAngle(other.m_dRotateAngle),
      m_bItalic(other.m_bItalic), m_bAutoDeletable(other.m_bAutoDeletable), m_bListValid(0), m_iFirstList(0),
      m_iListCount(0), m_ptLowerRight(other.m_ptLowerRight), m_ptUpperRight(other.m_ptUpperRight),
      m_ptUpperLeft(other.m_ptUpperLeft), m_iCachedPixelHeight(-1)
{
}

CQVSimpleText& CQVSimpleText::operator=(const CQVSimpleText& other)
{
    if (this != &other)
    {
        // Must run while this object still holds its own list names.
        ReleaseLists(); // lists are never shared
        CQVDrwGeneral::operator=(other);
        m_strText = other.m_strText;
        m_ptPosition = other.m_ptPosition;
        m_iOption = other.m_iOption;
        m_dHeight = other.m_dHeight;
        m_bItalic = other.m_bItalic;
        m_bAutoDeletable = other.m_bAutoDeletable;
        m_dRotateAngle = other.m_dRotateAngle;
        m_strFontName = other.m_strFontName;
        m_ptLowerRight = other.m_ptLowerRight;
        m_ptUpperRight = other.m_ptUpperRight;
        m_ptUpperLeft = other.m_ptUpperLeft;
        m_iCachedPixelHeight = -1;
    }
    return *this;
}

CQVSimpleText::~CQVSimpleText()
{
    // Called for its release of the display lists. Inside a destructor the virtual call resolves
    // to this class's Update.
    Update();
}

void CQVSimpleText::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
    {
        // The face is stored as a fixed 64-byte CP936 field, while in memory it is UTF-8.
        char face[kFaceField];
        FwCopyToCP936Field(face, kFaceField, m_strFontName);
        ar << m_strText << m_ptPosition.x << m_ptPosition.y << (LONG)m_iOption << m_dHeight << (LONG)m_bItalic
           << m_dRotateAngle;
        ar.Write(face, kFaceField);
        ar << (LONG)m_bAutoDeletable;
        return;
    }
    // (UINT)-1, an object read directly rather than through ReadObject,
    // counts as the newest schema.
    const UINT schema = ar.GetObjectSchema();
    // In MFC, GetObjectSchema resets the archive's value as it returns it, so it is put back for a
    // later call.
    ar.SetObjectSchema(schema);
    LONG option = 0, italic = 0;
    ar >> m_strText >> m_ptPosition.x >> m_ptPosition.y >> option >> m_dHeight >> italic >> m_dRotateAngle;
    m_iOption = option;
    m_bItalic = italic;
    char face[kFaceField];
    ar.EnsureRead(face, kFaceField);
    m_strFontName = FaceFromField(face);
    // Older schemas hold no such field, and reading it would consume the bytes that follow this
    // object. The flag then keeps its value, 0 for a newly constructed text.
    if (schema >= 5)
    {
        LONG autoDelete = 0;
        ar >> autoDelete;
        m_bAutoDeletable = autoDelete;
    }
}

// The caller owns the copy.
CQVDrwGeneral* CQVSimpleText::Copy() const { return new CQVSimpleText(*this); }
int CQVSimpleText::GetClassID() const { return m_iClassID; }
void CQVSimpleText::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_TEXT); }
int CQVSimpleText::GetImageIndex() const { return QVClassImageIndex(m_nImage, 4); }

// ---------------------------------------------------------------- own accessors

const CString& CQVSimpleText::GetText() const { return m_strText; }
const QVPoint2<double>& CQVSimpleText::GetPosition() const { return m_ptPosition; }
int CQVSimpleText::GetOption() const { return m_iOption; }
double CQVSimpleText::GetHeight() const { return m_dHeight; }
// The pointer leads into the object's own string and is good only until the name changes.
const char* CQVSimpleText::GetFontName() const { return m_strFontName; }
int CQVSimpleText::IsItalic() const { return m_bItalic; }
double CQVSimpleText::GetRotateAngle() const { return m_dRotateAngle; }
int CQVSimpleText::AutoDeletable() const { return m_bAutoDeletable; }

void CQVSimpleText::SetText(const CString& text)
{
    m_strText = text;
    Update();
}

void CQVSimpleText::SetPosition(double x, double y)
{
    m_ptPosition = QVPoint2<double>(x, y);
    Update();
}

void CQVSimpleText::SetPosition(const QVPoint2<double>& p)
{
    m_ptPosition = p;
    Update();
}

void CQVSimpleText::SetOption(int option)
{
    m_iOption = option;
    Update();
}

void CQVSimpleText::SetHeight(double height)
{
    m_dHeight = height;
    Update();
}

void CQVSimpleText::SetFontName(const char* face)
{
    // The cut to 63 CP936 bytes leaves room for the closing zero in the archive field, so a name
    // set here is stored whole. A null face becomes an empty name.
    m_strFontName = FwCP936Cut(face ? face : "", kFaceField - 1);
    Update();
}

void CQVSimpleText::SetItalic(int italic)
{
    m_bItalic = italic;
    Update();
}

void CQVSimpleText::SetRotateAngle(double degrees)
{
    m_dRotateAngle = degrees;
    Update();
}

// The flag has no effect on the look, so the lists and the box are kept.
void CQVSimpleText::SetAutoDeletable(int autoDelete) { m_bAutoDeletable = autoDelete; }

// Reaches only texts constructed afterwards; existing ones keep their face.
void CQVSimpleText::SetDefaultTextFontName(const char* face)
{
    m_pszDefaultFontName = FwCP936Cut(face ? face : "", kFaceField - 1);
}

// The kind is the number of points wanted, and xs and ys must have room for that many. Two gives
// the ends of the diagonal, position and upper right; four gives the corners in order around the
// text. Any other kind returns 0 and writes nothing.
int CQVSimpleText::GetTextExtent(const tagQVDRAWSETTING& settings, double* xs, double* ys, int kind)
{
    if (kind != 2 && kind != 4)
        return 0;
    // The corners date from the last measurement, so they are refreshed before being handed out.
    if (m_bBoxDirty)
        CalcBoundingBox(settings);
    xs[0] = m_ptPosition.x;
    ys[0] = m_ptPosition.y;
    if (kind == 2)
    {
        xs[1] = m_ptUpperRight.x;
        ys[1] = m_ptUpperRight.y;
        return 1;
    }
    const QVPoint2<double>* corners[3] = {&m_ptLowerRight, &m_ptUpperRight, &m_ptUpperLeft};
    for (int i = 0; i < 3; ++i)
    {
        xs[i + 1] = corners[i]->x;
        ys[i + 1] = corners[i]->y;
    }
    return 1;
}

// ---------------------------------------------------------------- geometry

double CQVSimpleText::_GetHeightInDeviceUnit(const tagQVDRAWSETTING& settings) const
{
    // Combines the height along both axes by Pythagoras. A text 10 pixels high on each axis
    // therefore gives 14.14, and Draw's limits of 1, 4 and 50 are compared with this larger
    // figure. Squaring also removes the sign of a reversed axis.
    double hx = m_dHeight, hy = m_dHeight;
    QVWorldToDeviceSizeX(settings, &hx, 1);
    QVWorldToDeviceSizeY(settings, &hy, 1);
    const double p = std::sqrt(hx * hx + hy * hy);
    return p >= 0.0 ? p : 0.0; // NaN gives 0
}

// Returns a new font that the caller must delete, usually through SelectedFont, or NULL if it
// cannot be made.
CFont* CQVSimpleText::_CreateFont(int pixelHeight, BOOL withRotation) const
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    FwCopyToCP936Field(lf.lfFaceName, LF_FACESIZE, m_strFontName);
    // A positive height asks for the whole cell, internal leading included, not just the em.
    lf.lfHeight = pixelHeight;
    // Bitmaps and GDI text are turned by the font itself. Outlines ask for an upright font because
    // DrawOutlines turns them by matrix.
    lf.lfEscapement = withRotation ? Escapement(m_dRotateAngle) : 0;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = m_bItalic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    CFont* font = new CFont;
    if (!font->CreateFontIndirect(&lf))
    {
        delete font;
        return NULL;
    }
    return font;
}

void CQVSimpleText::CalcBoundingBox(const tagQVDRAWSETTING& settings)
{
    const double p = _GetHeightInDeviceUnit(settings);
    const int pixels = Pixels(p);
    // Without a DC, or below one pixel, there is nothing to measure with.
    CFont* font = settings.pDC != NULL && pixels >= 1 ? _CreateFont(std::min(pixels, kMaxFontPixels), TRUE) : NULL;
    if (font == NULL)
    {
        m_rcBoundingBox = QVRect2<double>(0, 0, 0, 0);
        // Staying dirty makes a later request measure again, perhaps with a DC or at a closer
        // zoom.
        m_bBoxDirty = 1;
        return;
    }
    SelectedFont selected(settings.pDC, font);
    SIZE extent = {0, 0};
    settings.pDC->GetTextExtentPoint32(m_strText, m_strText.GetLength(), &extent);
    // The measuring font stops at 1024 pixels and the result is stretched: at 2048 pixels the
    // extent is doubled.
    const double scale = pixels > kMaxFontPixels ? p / kMaxFontPixels : 1.0;
    const double cx = extent.cx * scale, cy = extent.cy * scale;
    // The rectangle starts at the device origin, not at the text. Only its width and height are
    // used after the conversion to world units.
    QVRect2<double> r(std::min(0.0, cx), std::min(0.0, cy), std::max(0.0, cx), std::max(0.0, cy));
    QVDeviceToWorld(settings, &r);
    const double w = std::fabs(r.xmax - r.xmin), h = std::fabs(r.ymax - r.ymin);
    const double a = m_dRotateAngle * kDegree;
    const double ca = std::cos(a), sa = std::sin(a);
    const double x0 = m_ptPosition.x, y0 = m_ptPosition.y;
    // Width runs along the text direction and height at a right angle to it. From (0, 0) with w =
    // 10, h = 2 and 90 degrees, the lower right is (0, 10), the upper right (-2, 10) and the upper
    // left (-2, 0).
    m_ptLowerRight = QVPoint2<double>(x0 + w * ca, y0 + w * sa);
    m_ptUpperRight = QVPoint2<double>(m_ptLowerRight.x - h * sa, m_ptLowerRight.y + h * ca);
    m_ptUpperLeft = QVPoint2<double>(x0 - h * sa, y0 + h * ca);
    const QVPoint2<double> c[4] = {m_ptPosition, m_ptLowerRight, m_ptUpperRight, m_ptUpperLeft};
    // Starts from a corner rather than from zero, which would pull the world origin into the box.
    m_rcBoundingBox = QVRect2<double>(c[0].x, c[0].y, c[0].x, c[0].y);
    for (const QVPoint2<double>& q : c)
        m_rcBoundingBox = m_rcBoundingBox.UnionWith(QVRect2<double>(q.x, q.y, q.x, q.y));
    m_bBoxDirty = 0;
}

void CQVSimpleText::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    // The corners and the box are shifted by hand although Update marks them stale. IsPointOn and
    // the small quad in Draw read the corners without measuring, so they must be right before the
    // next measurement.
    for (QVPoint2<double>* q : {&m_ptPosition, &m_ptLowerRight, &m_ptUpperRight, &m_ptUpperLeft})
    {
        q->x += dx;
        q->y += dy;
    }
    const double x0 = m_rcBoundingBox.xmin + dx, x1 = m_rcBoundingBox.xmax + dx;
    const double y0 = m_rcBoundingBox.ymin + dy, y1 = m_rcBoundingBox.ymax + dy;
    m_rcBoundingBox = QVRect2<double>(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    // The display lists contain the old position, so they have to go.
    Update();
}

// Tests the turned rectangle of the text, not its upright bounding box. The corners must be added
// in order around it, or the polygon would cross itself.
BOOL CQVSimpleText::IsPointOn(const tagQVDRAWSETTING&, const QVPoint2<double>& p)
{
    CArray<QVPoint2<double>, QVPoint2<double>&> corners;
    corners.Add(m_ptPosition);
    corners.Add(m_ptLowerRight);
    corners.Add(m_ptUpperRight);
    corners.Add(m_ptUpperLeft);
    return PtInPolygon(p, corners) ? 1 : 0;
}

BOOL CQVSimpleText::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text != NULL)
        *text = m_strText;
    return 1;
}

BOOL CQVSimpleText::Filter(DWORD mask)
{
    // The flag is only ever set here; a mask without this bit returns the earlier state.
    if (mask & 0x20)
        m_bFiltered = 1;
    return m_bFiltered;
}

// ---------------------------------------------------------------- drawing

void CQVSimpleText::ReleaseLists()
{
    // Whatever names are held, bitmap list included, whatever the flag says.
    ReleaseNames(m_iFirstList, m_iListCount);
    m_bListValid = 0;
}

void CQVSimpleText::Update()
{
    ReleaseLists();
    m_bBoxDirty = 1;
    // No pixel height is -1, so Draw's test for reusing the bitmap list fails until a new one is
    // built.
    m_iCachedPixelHeight = -1;
}

// Draws text from glyph bitmaps of the font selected in pDC, as one-bit shapes in mode 0 and as
// grey levels in mode 1. A nonzero list also records the drawing. px and py are world units per
// pixel, and rotation must match the font's, since the glyphs already come turned. Returns 1 only
// if each character had a glyph; it returns 0 when one was missing or when the mode, text or DC
// rules out drawing.
int GLDrawGlyphString(CDC* pDC, const QVPoint2<double>& start, const CString& text, int list, int mode,
                      const float* textColor, const float* backColor, double px, double py, double rotation)
{
    if ((mode != 0 && mode != 1) || text.IsEmpty() || pDC == NULL)
        return 0;
    TEXTMETRIC tm;
    std::memset(&tm, 0, sizeof tm);
    pDC->GetTextMetrics(&tm);
    const double a = rotation * kDegree;
    // (-s, c) leads from the bottom of the cell, where the position lies, to the baseline. A
    // descent of 4 gives (0, 4) at 0 degrees and (-4, 0) at 90.
    const double c = tm.tmDescent * std::cos(a), s = tm.tmDescent * std::sin(a);
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}}; // 1.0 as 16.16 fixed point
    const UINT format = mode == 0 ? GGO_BITMAP : GGO_GRAY8_BITMAP;

    // The glyph rows are padded to 4 bytes; the pass's own alignment comes back.
    GLint alignment = 4;
    // Unpack alignment is client state, which glPushAttrib does not save, so it is kept by hand.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (list != 0)
        glNewList((GLuint)list, GL_COMPILE_AND_EXECUTE);
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    // The colour first: glBitmap draws in the colour latched by glRasterPos.
    glColor3fv(textColor);
    // Only mode 0 relies on this position, which each glBitmap then advances. Mode 1 sets a new
    // one for each glyph from pen.
    glRasterPos2d(start.x, start.y);
    QVPoint2<double> pen = start;
    int result = 1;
    std::vector<BYTE> bits, rgba;
    for (UINT ch : CodePoints(text))
    {
        GLYPHMETRICS gm;
        std::memset(&gm, 0, sizeof gm);
        // With no buffer the call returns the number of bytes needed. A blank such as a space
        // gives 0, and then only the advance is applied.
        const DWORD size = pDC->GetGlyphOutline(ch, format, &gm, 0, NULL, &identity);
        if (size == GDI_ERROR)
        {
            // No glyph: skip it by the average width and go on compiling.
            result = 0;
            const double w = tm.tmAveCharWidth;
            if (mode == 0)
                glBitmap(0, 0, 0, 0, (GLfloat)(w * std::cos(a)), (GLfloat)(w * std::sin(a)), NULL);
            pen.x += px * w * std::cos(a);
            pen.y += py * w * std::sin(a);
            continue;
        }
        const int h = (int)gm.gmBlackBoxY;
        // Dividing recovers the padded row length: a grey glyph 5 wide and 7 high takes 56 bytes,
        // so 8 per row.
        const int stride = size > 0 && h > 0 ? (int)(size / h) : 0;
        if (size > 0)
        {
            bits.assign(size + 1, 0);
            pDC->GetGlyphOutline(ch, format, &gm, size, bits.data(), &identity);
        }
        // Rows come top-down; GL takes the bottom row first: drawn upright,
        // the black box's bottom at the pen plus its origin, the baseline
        // lifted by the descent.
        const double ox = gm.gmptGlyphOrigin.x - s, oy = gm.gmptGlyphOrigin.y - h + c;
        if (mode == 0)
        {
            std::vector<BYTE> flipped((size_t)stride * h);
            for (int r = 0; r < h && size > 0; ++r)
                std::memcpy(&flipped[(size_t)r * stride], &bits[(size_t)(h - 1 - r) * stride], (size_t)stride);
            // glBitmap subtracts its origin, hence the minus signs. A blank passes size 0 and
            // merely moves the raster position.
            glBitmap(size > 0 ? (GLsizei)gm.gmBlackBoxX : 0, size > 0 ? h : 0, (GLfloat)-ox, (GLfloat)-oy,
                     (GLfloat)gm.gmCellIncX, (GLfloat)gm.gmCellIncY, size > 0 ? flipped.data() : NULL);
            continue;
        }
        if (size > 0)
        {
            rgba.assign((size_t)stride * h * 4, 0);
            for (int r = 0; r < h; ++r)
                for (int x = 0; x < stride; ++x)
                {
                    // Grey levels run from 0 to 64, so t runs from 0 to 1. Level 32 gives a colour
                    // midway between background and text, with alpha 127.
                    const double t = bits[(size_t)(h - 1 - r) * stride + x] / 64.0;
                    BYTE* px4 = &rgba[((size_t)r * stride + x) * 4];
                    for (int k = 0; k < 3; ++k)
                        px4[k] = (BYTE)((backColor[k] + t * (textColor[k] - backColor[k])) * 255.0);
                    px4[3] = (BYTE)(t * 255.0);
                }
            glEnable(GL_ALPHA_TEST);
            // Pixels without coverage have alpha 0 and are dropped, so the glyph's box does not
            // paint over what lies beneath.
            glAlphaFunc(GL_GREATER, 0.0f);
            glRasterPos2d(pen.x + ox * px, pen.y + oy * py);
            // The full padded width is drawn; the padding bytes are 0 and fail the alpha test.
            glDrawPixels(stride, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            glDisable(GL_ALPHA_TEST);
        }
        // A turned font advances in both directions, so y has to move as well.
        pen.x += px * gm.gmCellIncX;
        pen.y += py * gm.gmCellIncY;
    }
    glPopAttrib();
    if (list != 0)
        glEndList();
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return result;
}

// Draws the text as glyph outlines. pixels is the font height after the limit, and scale makes up
// for what the limit took off. While an outer list is being compiled the glyphs are emitted
// directly; otherwise the object builds its own lists once and calls them again.
void CQVSimpleText::DrawOutlines(const tagQVDRAWSETTING& settings, int pixels, double scale, double py,
                                 bool compiling)
{
    CDC* dc = settings.pDC;
    const double a = m_dRotateAngle * kDegree;
    const std::vector<UINT> chars = CodePoints(m_strText);
    // Sets up the frame in which glyphs one em high follow each other along x. The matrices act on
    // the glyph in reverse order: turned first, then enlarged to world size, then moved to the
    // baseline, a descent above the position.
    auto emitFrame = [&](const TEXTMETRIC& tm, auto&& glyphs) {
        glColor3fv(m_fColor);
        glPushMatrix();
        glTranslated(m_ptPosition.x - py * tm.tmDescent * scale * std::sin(a),
                     m_ptPosition.y + py * tm.tmDescent * scale * std::cos(a), 0.0);
        // For a cell height of 1024, py = 0.1 and scale = 2 this gives 204.8 world units.
        const double k = tm.tmHeight * py * scale;
        glScaled(k, k, k);
        glRotated(m_dRotateAngle, 0.0, 0.0, 1.0);
        glLineWidth(1.0f);
        glyphs();
        glPopMatrix();
    };
    // A glyph the font refuses is skipped by the average width, in em.
    auto skip = [](const TEXTMETRIC& tm) {
        // The matrix already works in em units, so the pixel width is divided by the em, which is
        // the cell height without its internal leading.
        const int em = tm.tmHeight - tm.tmInternalLeading;
        glTranslated(em > 0 ? (double)tm.tmAveCharWidth / em : 0.5, 0.0, 0.0);
    };

    // OpenGL rejects glNewList while another list is open. Calling this object's own lists would
    // not do either: the outer list would refer to them by name after Update had deleted them.
    if (compiling)
    {
        // Inside another list: no lists of our own, the glyphs go straight in.
        if (chars.empty() || dc == NULL)
            return;
        SelectedFont selected(dc, _CreateFont(pixels, FALSE));
        if (selected.font == NULL)
            return;
        TEXTMETRIC tm;
        std::memset(&tm, 0, sizeof tm);
        dc->GetTextMetrics(&tm);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        emitFrame(tm, [&] {
            for (UINT ch : chars)
                if (!FwGLEmitFontOutline(dc->GetSafeHdc(), ch, m_iOption, NULL))
                    skip(tm);
        });
        return;
    }

    if (!m_bListValid)
    {
        // The flag can be 0 while a bitmap list is still held, so its name is freed before new
        // ones are stored.
        ReleaseLists();
        if (chars.empty() || dc == NULL)
            return;
        const int count = (int)chars.size();
        // One name is for the whole text and one for each character: three characters use first
        // for the frame and first + 1 to first + 3 for the glyphs.
        const GLuint first = glGenLists(count + 1);
        if (first == 0)
            return;
        // Stored before the font is made, so that ReleaseLists can free the names if that fails.
        m_iFirstList = (int)first;
        m_iListCount = count + 1;
        SelectedFont selected(dc, _CreateFont(pixels, FALSE));
        if (selected.font == NULL)
        {
            ReleaseLists();
            return;
        }
        TEXTMETRIC tm;
        std::memset(&tm, 0, sizeof tm);
        dc->GetTextMetrics(&tm);
        // Each glyph list ends by moving to the next glyph's start. If the font cannot supply one,
        // its list holds just that move and the rest stay in line.
        for (int k = 1; k <= count; ++k)
            if (!wglUseFontOutlines(dc->GetSafeHdc(), chars[k - 1], 1, first + k, 0.0f, 0.0f, m_iOption, NULL))
            {
                glNewList(first + k, GL_COMPILE);
                skip(tm);
                glEndList();
            }
        glNewList(first, GL_COMPILE);
        emitFrame(tm, [&] {
            for (int k = 1; k <= count; ++k)
                glCallList(first + k);
        });
        glEndList();
        // The recorded size is in world units, because py shrinks as the cell height grows with
        // the zoom. The list can therefore be reused at other zoom levels.
        m_bListValid = 1;
    }
    // The fill mode is not part of the list and must be set before each call.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glCallList((GLuint)m_iFirstList);
}

void CQVSimpleText::Draw(const tagQVDRAWSETTING& settings)
{
    // Compiled view lists record every live object: the text keeps out what
    // is not to be seen.
    if (!m_bVisible || m_bDeleted || !m_bStageValid)
        return;
    const double p = _GetHeightInDeviceUnit(settings);
    const int pixels = Pixels(p);
    if (pixels <= 1)
        return;
    double hx = m_dHeight, hy = m_dHeight;
    QVWorldToDeviceSizeX(settings, &hx, 1);
    QVWorldToDeviceSizeY(settings, &hy, 1);
    // Guards the two divisions below.
    if (hx == 0.0 || hy == 0.0)
        return;
    // World units per pixel on each axis: a height of 12 shown as 24 pixels gives 0.5.
    const double px = m_dHeight / hx, py = m_dHeight / hy;
    GLint compiling = 0;
    // Nonzero while the view is compiling a list. The object's own lists are then neither used nor
    // replaced.
    glGetIntegerv(GL_LIST_INDEX, &compiling);

    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    if (pixels <= 4)
    {
        glColor3fv(m_fColor);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glLineWidth(1.0f);
        // Too small to read, so the measured rectangle is filled in the text colour instead.
        glBegin(GL_QUADS);
        glVertex2d(m_ptPosition.x, m_ptPosition.y);
        glVertex2d(m_ptLowerRight.x, m_ptLowerRight.y);
        glVertex2d(m_ptUpperRight.x, m_ptUpperRight.y);
        glVertex2d(m_ptUpperLeft.x, m_ptUpperLeft.y);
        glEnd();
        if (!compiling)
            m_iCachedPixelHeight = -1;
    }
    else if (pixels <= 50)
    {
        // Bitmaps have a fixed size in pixels, so the list is good for one pixel height only and a
        // zoom step rebuilds it.
        if (!compiling && pixels == m_iCachedPixelHeight && m_iFirstList != 0 && glIsList((GLuint)m_iFirstList))
        {
            glColor3fv(m_fColor);
            glCallList((GLuint)m_iFirstList);
        }
        else
        {
            SelectedFont selected(settings.pDC, settings.pDC ? _CreateFont(pixels, TRUE) : NULL);
            if (selected.font != NULL)
            {
                if (compiling)
                    GLDrawGlyphString(settings.pDC, m_ptPosition, m_strText, 0, 1, m_fColor,
                                      settings.ColorInfo.fBackground, px, py, m_dRotateAngle);
                else
                {
                    m_iCachedPixelHeight = pixels;
                    // ReleaseLists leaves the cached height alone; Update would reset it to -1 and
                    // undo the line above.
                    ReleaseLists();
                    m_iFirstList = (int)glGenLists(1);
                    m_iListCount = m_iFirstList != 0 ? 1 : 0;
                    glColor3fv(m_fColor);
                    if (m_iFirstList != 0)
                    {
                        GLDrawGlyphString(settings.pDC, m_ptPosition, m_strText, m_iFirstList, 1, m_fColor,
                                          settings.ColorInfo.fBackground, px, py, m_dRotateAngle);
                        m_bListValid = 0; // the list holds bitmaps, not outlines
                        glCallList((GLuint)m_iFirstList);
                    }
                }
            }
        }
    }
    else
    {
        // At 4096 pixels the font is made at 1024 and the outlines are enlarged 4 times.
        const double scale = pixels > kMaxFontPixels ? p / kMaxFontPixels : 1.0;
        DrawOutlines(settings, std::min(pixels, kMaxFontPixels), scale, py, compiling != 0);
    }
    glPopAttrib();
}

void CQVSimpleText::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* dc = settings.pDC;
    if (dc == NULL)
        return;
    const QVPoint2<double> corners[4] = {m_ptPosition, m_ptLowerRight, m_ptUpperRight, m_ptUpperLeft};
    POINT d[4];
    for (int i = 0; i < 4; ++i)
    {
        double x = 0, y = 0;
        QVWorldToDevice(settings, corners[i], &x, &y);
        d[i].x = QVSaturateInt(x);
        d[i].y = QVSaturateInt(y);
    }
    const double p = _GetHeightInDeviceUnit(settings);
    const int pixels = Pixels(p);
    if (pixels > 4)
    {
        // Beyond the measuring limit the face is drawn at that limit: such a
        // text covers the window many times over.
        SelectedFont selected(dc, _CreateFont(std::min(pixels, 16 * kMaxFontPixels), TRUE));
        if (selected.font == NULL)
            return;
        const int oldRop = dc->SetROP2(R2_COPYPEN);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        // Makes the reference point the bottom of the cell, which is where the text position lies
        // in the corner layout.
        const UINT oldAlign = dc->SetTextAlign(TA_BOTTOM);
        const COLORREF oldColor = dc->SetTextColor(GetColor());
        dc->TextOut(d[0].x, d[0].y, m_strText);
        dc->SetTextColor(oldColor);
        dc->SetTextAlign(oldAlign);
        dc->SetBkMode(oldMode);
        dc->SetROP2(oldRop);
    }
    if (m_bHighlighted)
    {
        CPen pen(PS_DOT, 1, RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        const int oldMode = dc->SetBkMode(OPAQUE);
        // Below 5 pixels the four corner handles would crowd together, so one at the position
        // stands for them all.
        if (pixels < 5)
            QVDrawHandle(settings, d[0].x, d[0].y);
        else
        {
            // Polyline does not close the figure, so the first corner is repeated.
            const POINT outline[5] = {d[0], d[1], d[2], d[3], d[0]};
            dc->Polyline(outline, 5);
            for (const POINT& q : d)
                QVDrawHandle(settings, q.x, q.y);
        }
        dc->SetBkMode(oldMode);
        // The dotted pen is a local and must be out of the DC before its destructor runs.
        dc->SelectObject(oldPen);
    }
}

// ---------------------------------------------------------------- property sheet

void CQVSimpleText::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // Deletes the page of an earlier dialog that never reached EndPropertyDlg.
    delete m_pSimpleTextPropertyPage;
    m_pSimpleTextPropertyPage = new CQVSimpleTextPropertyPage;
    if (list)
        m_pSimpleTextPropertyPage->SetObject(list);
    else
        m_pSimpleTextPropertyPage->SetObject(this);
    if (sheet)
    {
        // The sheet must be closed before EndPropertyDlg, which deletes this page.
        sheet->AddPage(m_pSimpleTextPropertyPage);
        sheet->SetActivePage(m_pSimpleTextPropertyPage);
    }
}

void CQVSimpleText::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pSimpleTextPropertyPage)
        return;
    // UpdateObject reads the page, so it has to come before the delete; after a cancel the text
    // stays as it was.
    if (ok)
        m_pSimpleTextPropertyPage->UpdateObject();
    delete m_pSimpleTextPropertyPage;
    m_pSimpleTextPropertyPage = NULL;
}

// ---------------------------------------------------------------- quick select

namespace
{
tagQV_QS_PROPERTY Property(UINT id, int kind, std::vector<tagQV_QS_OPERATOR> ops)
{
    tagQV_QS_PROPERTY p;
    p.strName.LoadString(id);
    p.nValueType = kind;
    p.Operators = std::move(ops);
    return p;
}

// Compares by display name, since that is what a query carries. An empty name means the string did
// not load, and it must not match an empty query.
bool Named(const tagQV_QS_SELECTED_ITEM* query, UINT id)
{
    CString name;
    name.LoadString(id);
    return !name.IsEmpty() && query->strPropertyName == name;
}
} // namespace

// Fills the combo with the values offered for the queried property and returns 1. Properties it
// does not handle, and null arguments, go to the base class.
BOOL CQVSimpleText::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo)
{
    if (query == NULL || combo == NULL)
        return CQVDrwGeneral::QuickSelectPropertyValueCallBack(query, combo);
    if (Named(query, IDS_QV_QS_TEXT_ITALIC) || Named(query, IDS_QV_QS_TEXT_AUTODELETE))
    {
        // Entry 0 "是" (42190), entry 1 "否" (42191), as QuickSelect compares them.
        for (UINT id : {42190u, 42191u})
        {
            CString text;
            text.LoadString(id);
            combo->AddString(text);
        }
        return 1;
    }
    if (Named(query, IDS_QV_QS_TEXT_FONT))
    {
        CWaitCursor wait;
        LOGFONT lf = {};
        lf.lfCharSet = DEFAULT_CHARSET;
        // The empty face and the default character set ask for fonts of every name and character
        // set; the callback receives the combo as its last parameter.
        EnumFontFamiliesEx(NULL, &lf, &CQVFontComboBox::EnumTruetypeFontCallBackEx, (LPARAM)combo, 0);
        return 1;
    }
    return CQVDrwGeneral::QuickSelectPropertyValueCallBack(query, combo);
}

void CQVSimpleText::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    // Ordering operators are offered for numbers only. The yes or no properties offer just
    // equality, since choosing the other entry already expresses the opposite.
    const std::vector<tagQV_QS_OPERATOR> all = {QV_QS_EQUAL, QV_QS_NOT_EQUAL,   QV_QS_LESS,
                                                QV_QS_LESS_EQUAL, QV_QS_GREATER, QV_QS_GREATER_EQUAL};
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_CONTENT, QV_QS_VALUE_TEXT, {QV_QS_EQUAL, QV_QS_NOT_EQUAL}));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_X, QV_QS_VALUE_DOUBLE, all));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_Y, QV_QS_VALUE_DOUBLE, all));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_HEIGHT, QV_QS_VALUE_DOUBLE, all));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_ROTATION, QV_QS_VALUE_DOUBLE, all));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_ITALIC, QV_QS_VALUE_LIST, {QV_QS_EQUAL}));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_AUTODELETE, QV_QS_VALUE_LIST, {QV_QS_EQUAL}));
    family.Properties.push_back(Property(IDS_QV_QS_TEXT_FONT, QV_QS_VALUE_LIST, {QV_QS_EQUAL, QV_QS_NOT_EQUAL}));
    // Comes last so that the text's own properties precede the common ones.
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

// Finds the property by name and compares its current value using the query's operator. A name not
// known here is passed to the base class, which holds the common properties.
BOOL CQVSimpleText::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    if (Named(query, IDS_QV_QS_TEXT_CONTENT))
        return QVCompareString(query->nOperator, m_strText, query->strValue) ? 1 : 0;
    if (Named(query, IDS_QV_QS_TEXT_FONT))
        return QVCompareString(query->nOperator, m_strFontName, query->strValue) ? 1 : 0;
    // Collects the numeric properties so that one loop serves them all; the rotation is compared
    // as stored, so 370 degrees does not equal 10.
    const struct
    {
        UINT id;
        double value;
    } numbers[] = {{IDS_QV_QS_TEXT_X, m_ptPosition.x},
                   {IDS_QV_QS_TEXT_Y, m_ptPosition.y},
                   {IDS_QV_QS_TEXT_HEIGHT, m_dHeight},
                   {IDS_QV_QS_TEXT_ROTATION, m_dRotateAngle}};
    for (const auto& n : numbers)
        if (Named(query, n.id))
            return QVCompareDouble(query->nOperator, n.value, query->dValue) ? 1 : 0;
    // The choices are "是" (entry 0) and "否" (entry 1).
    if (Named(query, IDS_QV_QS_TEXT_ITALIC))
        return QVCompareInt(query->nOperator, m_bItalic ? 0 : 1, query->nValue) ? 1 : 0;
    // The flag is turned into the index of its combo entry: any nonzero value becomes 0 and zero
    // becomes 1.
    if (Named(query, IDS_QV_QS_TEXT_AUTODELETE))
        return QVCompareInt(query->nOperator, m_bAutoDeletable ? 0 : 1, query->nValue) ? 1 : 0;
    return CQVDrwGeneral::QuickSelect(query);
}
