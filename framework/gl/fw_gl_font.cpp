// wglUseFontOutlines over the GLU tessellator: the glyph paths of the
// toolkit's fonts, em-normalised, filled with the non-zero rule.

#include "fw_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <deque>

#include "fw_gdi_internal.h"

namespace {

// The em the outlines are taken at: fine enough that the flattened curves
// show no facets at the sizes the lists are drawn.
constexpr int kOutlineEm = 256;

// GLU keeps the vertex pointers it is given until gluTessEndPolygon. A deque does not move its
// elements on push_back, whereas a growing vector would leave those pointers dangling.
struct Tess {
    std::deque<std::array<GLdouble, 3>> vertices;  // stable addresses for the tessellator
};

void CALLBACK Begin(GLenum mode) { glBegin(mode); }
// Receives the last argument of gluTessVertex, or the pointer Combine stored in out; both refer to
// three doubles in Tess::vertices.
void CALLBACK Vertex(void* v) { glVertex3dv((const GLdouble*)v); }
void CALLBACK End() { glEnd(); }
// With an edge-flag callback the tessellator gives separate triangles only.
void CALLBACK EdgeFlag(GLboolean) {}
// Called where contours cross or points coincide and a new vertex is needed. Only the position
// matters here, so the neighbours and their weights are ignored. The new point goes into Tess to
// outlive this call; data is the pointer passed to gluTessBeginPolygon.
void CALLBACK Combine(const GLdouble coords[3], void*[4], const GLfloat[4], void** out, void* data)
{
    Tess* t = (Tess*)data;
    t->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = t->vertices.back().data();
}

bool GlyphPath(HDC hdc, DWORD ch, QPainterPath& path, double& advance)
{
    FwDCState* s = (FwDCState*)hdc;
    if (!s || !s->a.font) return false;
    // Works on a copy, so the font selected in the DC keeps its own height and angle.
    fwgdi::FwGdiObj unrotated = *s->a.font;  // outlines come from the unrotated font
    unrotated.font.lfEscapement = 0;
    unrotated.font.lfOrientation = 0;
    // A negative height asks for the em size; a positive one would mean the cell height.
    unrotated.font.lfHeight = -kOutlineEm;
    const char32_t cp = (char32_t)ch;
    const QString text = QString::fromUcs4(&cp, 1);
    if (text.isEmpty()) return false;
    // The layout maps the character to a glyph and may choose a substitute font for it, so the
    // outline is taken from the run's raw font and not from the one asked for.
    QTextLayout layout(text, fwgdi::MakeFont(&unrotated));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty() || runs[0].glyphIndexes().isEmpty()) return false;
    const QRawFont raw = runs[0].rawFont();
    if (!raw.isValid()) return false;
    const quint32 glyph = runs[0].glyphIndexes()[0];
    const double em = raw.pixelSize() > 0 ? raw.pixelSize() : kOutlineEm;
    QTransform t;
    // With an em of 256, a point 64 pixels above the baseline is y = -64 in Qt and becomes 0.25;
    // an advance of 128 becomes 0.5.
    t.scale(1.0 / em, -1.0 / em);  // em to 1.0, y up
    path = t.map(raw.pathForGlyph(glyph));
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    advance = adv.isEmpty() ? 0.0 : adv[0].x() / em;
    return true;
}

void Emit(const QPainterPath& path, double advance, int format)
{
    const QList<QPolygonF> contours = path.toSubpathPolygons();
    if (format == WGL_FONT_LINES) {
        for (const QPolygonF& c : contours) {
            glBegin(GL_LINE_LOOP);
            // A closed subpath repeats its first point at the end.
            const int n = (c.size() > 1 && c.first() == c.last()) ? c.size() - 1 : c.size();
            // Leaving out the repeated point avoids a zero-length edge, as the loop closes by
            // itself: A B C A has size 4 and sends 3 vertices.
            for (int i = 0; i < n; i++) glVertex2d(c[i].x(), c[i].y());
            glEnd();
        }
    } else if (!contours.isEmpty()) {
        Tess data;
        GLUtesselator* tess = gluNewTess();
        if (tess) {
            gluTessCallback(tess, GLU_TESS_BEGIN, (_GLUfuncptr)Begin);
            gluTessCallback(tess, GLU_TESS_VERTEX, (_GLUfuncptr)Vertex);
            gluTessCallback(tess, GLU_TESS_END, (_GLUfuncptr)End);
            gluTessCallback(tess, GLU_TESS_EDGE_FLAG, (_GLUfuncptr)EdgeFlag);
            gluTessCallback(tess, GLU_TESS_COMBINE_DATA, (_GLUfuncptr)Combine);
            // Counters such as the hole in an O run against the outer contour and cancel to 0,
            // while overlapping strokes of the same direction stay filled.
            gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
            // The outlines lie in the z = 0 plane; giving the normal saves the tessellator from
            // working it out and fixes the orientation of the triangles.
            gluTessNormal(tess, 0, 0, 1);
            gluTessBeginPolygon(tess, &data);
            for (const QPolygonF& c : contours) {
                gluTessBeginContour(tess);
                const int n = (c.size() > 1 && c.first() == c.last()) ? c.size() - 1 : c.size();
                for (int i = 0; i < n; i++) {
                    data.vertices.push_back({c[i].x(), c[i].y(), 0.0});
                    // The first pointer is the position to tessellate, the second what Vertex gets
                    // back; here they are the same array.
                    gluTessVertex(tess, data.vertices.back().data(), data.vertices.back().data());
                }
                gluTessEndContour(tess);
            }
            gluTessEndPolygon(tess);
            gluDeleteTess(tess);
        }
    }
    // Also done for a glyph without contours, such as a space, so calling the lists one after
    // another spaces out a text.
    glTranslated(advance, 0.0, 0.0);
}

void Metrics(const QPainterPath& path, double advance, LPGLYPHMETRICSFLOAT m)
{
    if (!m) return;
    // Since y was turned up, QRectF's bottom is the largest y: ink from -0.2 to 0.5 gives a height
    // of 0.7 and an origin y of 0.5.
    const QRectF r = path.boundingRect();  // y up already
    m->gmfBlackBoxX = (FLOAT)r.width();
    m->gmfBlackBoxY = (FLOAT)r.height();
    m->gmfptGlyphOrigin.x = (FLOAT)r.left();
    m->gmfptGlyphOrigin.y = (FLOAT)r.bottom();  // the top of the ink
    m->gmfCellIncX = (FLOAT)advance;
    m->gmfCellIncY = 0.0f;
}

}  // namespace

BOOL FwGLEmitFontOutline(HDC hdc, DWORD ch, int format, LPGLYPHMETRICSFLOAT lpgmf)
{
    QPainterPath path;
    double advance = 0;
    // Fails before any GL call, leaving lpgmf untouched.
    if (!GlyphPath(hdc, ch, path, advance)) return FALSE;
    Emit(path, advance, format);
    Metrics(path, advance, lpgmf);
    return TRUE;
}

BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT, FLOAT, int format,
                        LPGLYPHMETRICSFLOAT lpgmf)
{
    if (!hdc || (format != WGL_FONT_LINES && format != WGL_FONT_POLYGONS)) return FALSE;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0) return FALSE;  // lists do not nest
    for (DWORD i = 0; i < count; i++) {
        QPainterPath path;
        double advance = 0;
        // The path is fetched before glNewList, so a missing glyph returns without leaving a list
        // open.
        if (!GlyphPath(hdc, first + i, path, advance)) return FALSE;
        // GL_COMPILE records without executing, so the advance in Emit does not move the current
        // matrix while the lists are built.
        glNewList(listBase + i, GL_COMPILE);
        Emit(path, advance, format);
        glEndList();
        // When given, lpgmf must have room for count entries; entry i belongs to character first +
        // i.
        Metrics(path, advance, lpgmf ? lpgmf + i : nullptr);
    }
    return TRUE;
}
