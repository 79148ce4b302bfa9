#include "QVArcShared.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "QVGLPolygonPatterns.h"

namespace qvarc
{

namespace
{
const double kTwoPi = 6.283185307179586;

template <class Seq>
auto SizeOf(const Seq& s, int) -> decltype((int)s.GetSize())
{
    return (int)s.GetSize();
}
template <class Seq>
auto SizeOf(const Seq& s, long) -> decltype((int)s.size())
{
    return (int)s.size();
}
} // namespace

int DrawnSegments(int stored)
{
    return stored >= 1 && stored <= 65536 ? stored : 64;
}

const unsigned char* FillStipple(int k)
{
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    if (table == NULL || k < 0 || k >= SizeOf(table->GetPatterns(), 0))
        return NULL;
    // The record is its 32-byte name followed by the 128-byte mask.
    return reinterpret_cast<const unsigned char*>(&table->GetPattern(k)) + 32;
}

void BeginFill(int fill, unsigned outline)
{
    if (fill >= -1)
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        const unsigned char* stipple = fill >= 0 ? FillStipple(fill) : NULL;
        if (stipple != NULL)
        {
            glEnable(GL_POLYGON_STIPPLE);
            glPolygonStipple(stipple);
        }
        else
            glDisable(GL_POLYGON_STIPPLE);
        glBegin(GL_POLYGON);
    }
    else
        glBegin(outline);
}

void DrawCached(int& listId, int& listValid, void (*emit)(const void*), const void* object)
{
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT);
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0)
        emit(object);
    else
    {
        if (!listValid || listId == 0 || !glIsList((GLuint)listId))
        {
            ReleaseList(listId, listValid);
            listId = (int)glGenLists(1);
            if (listId != 0)
            {
                glNewList((GLuint)listId, GL_COMPILE);
                emit(object);
                glEndList();
                listValid = 1;
            }
        }
        if (listId != 0)
            glCallList((GLuint)listId);
        else
            emit(object); // no name to be had: draw without a cache
    }
    glPopAttrib();
}

void ReleaseList(int& listId, int& listValid)
{
    // A name exists only once a context made it; the context then stays
    // current for the life of the process.
    if (listId != 0 && glIsList((GLuint)listId))
        glDeleteLists((GLuint)listId, 1);
    listId = 0;
    listValid = 0;
}

int PenWidth(float thickness)
{
    if (!(thickness > 0.0f))
        return 0;
    if (thickness >= 32767.0f)
        return 32767;
    return static_cast<int>(thickness);
}

double Distance(const QVPoint2<double>& centre, double radius, const QVPoint2<double>& p)
{
    return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius);
}

bool OffsetRadius(const QVPoint2<double>& centre, double radius, double distance, const QVPoint2<double>& side,
                  double* result)
{
    const double rho = std::hypot(side.x - centre.x, side.y - centre.y);
    double r;
    if (distance == -1.0)
        r = rho;
    else
        r = rho > radius ? radius + distance : radius - distance;
    if (r < 0.0)
        return false;
    *result = r;
    return true;
}

QVPoint2<double> MirrorPoint(const QVPoint2<double>& x, const QVPoint2<double>& p, const QVPoint2<double>& q)
{
    const double rho = std::hypot(x.x - p.x, x.y - p.y);
    const double theta = std::atan2(x.y - p.y, x.x - p.x);
    const double phi = std::atan2(q.y - p.y, q.x - p.x);
    return QVPoint2<double>(p.x + rho * std::cos(2 * phi - theta), p.y + rho * std::sin(2 * phi - theta));
}

double AngleAbout(const QVPoint2<double>& centre, const QVPoint2<double>& p)
{
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    if (a < 0.0)
        a += kTwoPi;
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

void SortAndMerge(double* values, int& n, double tolerance)
{
    std::sort(values, values + n);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (kept == 0 || values[i] - values[kept - 1] > tolerance)
            values[kept++] = values[i];
    n = kept;
}

} // namespace qvarc
