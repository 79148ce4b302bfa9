/*
 * Decides whether the settings of an analysis run may reach the solver, and turns the solver's
 * numbers into result text and geometry. Settings are checked before the solver call, where the
 * first failed rule answers with the id of a module string and 0 lets the run go on. After the
 * call the text builders put the factor or thrust through one shared test, so an uncomputed value
 * gives a refusal instead of figures. The method lines are chosen apart from the builders and
 * handed in as finished text. The position functions turn the solver's vector into an arc or a
 * polyline by measuring along an ordered outline. Nothing here keeps state between calls.
 */
#include "SkarvelRunRules.h"

#include <chrono>
#include <cmath>

#include "QVGeometryTool.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"

// The finite test turns away NaN and both infinities. The comparison is strict, so 10000.0 itself
// is not computed while 9999.9 is; negative values pass.
BOOL SkarvelIsComputed(double value) { return std::isfinite(value) && value < SKARVEL_NO_SURFACE; }

// The circle case is a range test, so it relies on the four circle methods being numbered without
// a gap from Bishop to Janbu. The other kinds name their methods one by one, because theirs are
// not consecutive.
BOOL SkarvelMethodFitsSurface(int surfaceKind, int method)
{
    switch (surfaceKind)
    {
    case SKARVEL_SURFACE_SEARCH_ARC:
    case SKARVEL_SURFACE_GIVEN_ARC:
        return method >= SKARVEL_METHOD_BISHOP && method <= SKARVEL_METHOD_JANBU;
    case SKARVEL_SURFACE_SEARCH_PLINE:
    case SKARVEL_SURFACE_GIVEN_PLINE:
        return method == SKARVEL_METHOD_BISHOP || method == SKARVEL_METHOD_THRUST || method == SKARVEL_METHOD_JANBU;
    case SKARVEL_SURFACE_JOINT:
        return method == SKARVEL_METHOD_THRUST || method == SKARVEL_METHOD_JANBU || method == SKARVEL_METHOD_PLANE;
    default:
        return FALSE;
    }
}

// The order of the tests decides which refusal is shown: an unfit method together with 0 slices
// reports the method. A kind outside the five listed returns 0 before any other field is looked
// at, so 0 slices pass there.
UINT SkarvelCheckRunSettings(const CSkarvelGraphicData& gd)
{
    const int kind = gd.m_nSlipSurfaceKind;
    switch (kind)
    {
    case SKARVEL_SURFACE_SEARCH_ARC:
    case SKARVEL_SURFACE_SEARCH_PLINE:
    case SKARVEL_SURFACE_GIVEN_ARC:
    case SKARVEL_SURFACE_GIVEN_PLINE:
    case SKARVEL_SURFACE_JOINT:
        break;
    default:
        return 0; // no solver call
    }
    if (!SkarvelMethodFitsSurface(kind, gd.m_nMethod))
        return IDS_SKARVEL_RUN_METHOD_UNFIT;
    if (gd.m_nSlices < SKARVEL_MIN_SLICES || gd.m_nSlices > SKARVEL_MAX_SLICES)
        return IDS_SKARVEL_RUN_SLICES_RANGE;
    // The segment count matters to a polyline search alone. A given polyline with 0 stored
    // segments therefore passes.
    if (kind == SKARVEL_SURFACE_SEARCH_PLINE &&
        (gd.m_nPLineSegments < SKARVEL_MIN_PLINE_SEGMENTS || gd.m_nPLineSegments > SKARVEL_MAX_PLINE_SEGMENTS))
        return IDS_SKARVEL_RUN_SEGMENTS_RANGE;
    // Verifications skip this test, so an unknown optimiser left in the settings does not stop
    // them.
    if ((kind == SKARVEL_SURFACE_SEARCH_ARC || kind == SKARVEL_SURFACE_SEARCH_PLINE) &&
        gd.m_nSearchMethod != SKARVEL_SEARCH_SIMPLEX && gd.m_nSearchMethod != SKARVEL_SEARCH_GA)
        return IDS_SKARVEL_RUN_SEARCH_METHOD;
    return 0;
}

const char* SkarvelArcSearchMethodLine(int method)
{
    switch (method)
    {
    case SKARVEL_METHOD_BISHOP: return "圆弧滑动面—简化毕肖普法\n";
    case SKARVEL_METHOD_SWEDISH: return "圆弧滑动面—瑞典圆弧法\n";
    case SKARVEL_METHOD_THRUST: return "圆弧滑动面—不平衡推力传递法\n";
    case SKARVEL_METHOD_JANBU: return "圆弧滑动面—简化Janbu法\n";
    default: return nullptr;
    }
}

const char* SkarvelPLineSearchMethodLine(int method)
{
    switch (method)
    {
    case SKARVEL_METHOD_BISHOP: return "折线滑动面—简化毕肖普法\n";
    case SKARVEL_METHOD_THRUST: return "折线滑动面—不平衡推力传递法\n";
    case SKARVEL_METHOD_JANBU: return "折线滑动面—简化简布法\n";
    default: return "";
    }
}

// Null covers more than unknown methods: Janbu on a given arc, Bishop on a given polyline and the
// plane method on a structural plane fit their surface and still have no line here.
const char* SkarvelGivenSurfaceMethodLine(int surfaceKind, int method)
{
    switch (surfaceKind)
    {
    case SKARVEL_SURFACE_GIVEN_ARC:
        switch (method)
        {
        case SKARVEL_METHOD_BISHOP: return "自定义圆弧滑动面—简化毕肖普法\n";
        case SKARVEL_METHOD_SWEDISH: return "自定义圆弧滑动面—瑞典圆弧法\n";
        case SKARVEL_METHOD_THRUST: return "自定义圆弧滑动面—不平衡推力传递法\n";
        default: return nullptr;
        }
    case SKARVEL_SURFACE_GIVEN_PLINE:
        switch (method)
        {
        case SKARVEL_METHOD_THRUST: return "自定义折线滑动面—不平衡推力传递法\n";
        case SKARVEL_METHOD_JANBU: return "自定义折线滑动面—简化简布法\n";
        default: return nullptr;
        }
    case SKARVEL_SURFACE_JOINT:
        switch (method)
        {
        case SKARVEL_METHOD_THRUST: return "结构面—不平衡推力传递法\n";
        case SKARVEL_METHOD_JANBU: return "结构面—简化简布法\n";
        default: return nullptr;
        }
    default:
        return nullptr;
    }
}

namespace
{
CString RefusalLine(UINT id)
{
    CString s = SkarvelLoadString(id);
    s += "\n";
    return s;
}
} // namespace

// The method line brings its own line break, so the centre starts on a new line. With six
// decimals, a factor of 1.25 reads 1.250000.
CString SkarvelArcSearchText(double fs, const CString& methodText, const QVPoint2<double>& centre, double radius)
{
    if (!SkarvelIsComputed(fs))
        return RefusalLine(IDS_SKARVEL_RUN_NO_SURFACE_FOUND);
    CString text, centreText;
    text.Format("安全系数Fs:%lf\n", fs);
    centreText.Format("圆心坐标:(%lf,%lf)\n半径:%lf", centre.x, centre.y, radius);
    text += methodText;
    text += centreText;
    text += "\n";
    return text;
}

// After a method line the added break leaves an empty line at the end.
CString SkarvelPLineSearchText(double fs, const CString& methodText)
{
    if (!SkarvelIsComputed(fs))
        return RefusalLine(IDS_SKARVEL_RUN_NO_SURFACE_FOUND);
    CString text;
    text.Format("安全系数%lf\n", fs);
    text += methodText;
    text += "\n";
    return text;
}

// A computed arc or polyline returns early with a closing line break. Structural planes, and any
// refused surface, run on to the hint test.
CString SkarvelGivenSurfaceText(int surfaceKind, double fs, const CString& methodText, BOOL zeroStrengthHint)
{
    CString text;
    if (!SkarvelIsComputed(fs))
        text = RefusalLine(IDS_SKARVEL_RUN_INVALID_SURFACE);
    else
    {
        text.Format(surfaceKind == SKARVEL_SURFACE_GIVEN_ARC ? "安全系数:%lf\n" : "安全系数%lf\n", fs);
        text += methodText;
        if (surfaceKind != SKARVEL_SURFACE_JOINT)
        {
            text += "\n";
            return text;
        }
    }
    // The kind is tested again because a refused arc or polyline also gets here. For a structural
    // plane the hint follows a refusal as well as a result.
    if (surfaceKind == SKARVEL_SURFACE_JOINT && zeroStrengthHint)
        text += "\n\n提示:结构面的粘聚力和内摩擦角均为0,请检查!\n\n";
    return text;
}

// Neither answer ends in a line break, unlike the search texts. 12.34567 becomes 12.346.
CString SkarvelThrustText(double thrust)
{
    if (!SkarvelIsComputed(thrust))
        return SkarvelLoadString(IDS_SKARVEL_RUN_INVALID_THRUST);
    CString text;
    text.Format("剩余下滑力:%.3lfkN", thrust);
    return text;
}

CString SkarvelElapsedText(double seconds)
{
    CString text;
    text.Format("用时：%.3lf秒", seconds);
    return text;
}

// The clock's starting point is unspecified, so a single reading means nothing; subtract two of
// them. A difference of 2500 has to be divided by 1000 before it goes to SkarvelElapsedText, which
// takes seconds.
long long SkarvelTickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

BOOL SkarvelArcOfPositions(CQVDrwList& outline, const double* x, SkarvelArcGeometry* out)
{
    CQVGeometryTool tool;
    QVPoint2<double> a, b;
    // The null test comes first because the other operands read x. A negative answer for either
    // position ends the call with out untouched.
    if (!x || tool.PointAtDistance(x[0], &a, outline) < 0 || tool.PointAtDistance(x[1], &b, outline) < 0)
        return FALSE;
    SkarvelArcGeometry g;
    // The order matters: the centre needs the radius, and both angles need the centre.
    g.radius = x[2];
    g.centre = tool.UpperCircleCentre(a, b, g.radius);
    g.startAngle = tool.DirectionAngle(g.centre, a);
    g.endAngle = tool.DirectionAngle(g.centre, b);
    if (out)
        *out = g;
    return TRUE;
}

// The vector holds 2n-2 values. For 3 segments n is 4: x[0] places the start, (x[1],x[2]) and
// (x[3],x[4]) are the inner vertices, and x[5] places the end. For 1 segment the loop does not run
// and x[1] places the end.
BOOL SkarvelPLineOfPositions(CQVDrwList& outline, const double* x, int segments, CQVPointArray& vertices)
{
    // Emptied before the tests, so a failed call leaves no vertices of an earlier one behind.
    vertices.RemoveAll();
    if (!x || segments < 1)
        return FALSE;
    CQVGeometryTool tool;
    const int n = segments + 1;
    QVPoint2<double> first, last;
    if (tool.PointAtDistance(x[0], &first, outline) < 0 || tool.PointAtDistance(x[2 * n - 3], &last, outline) < 0)
        return FALSE;
    vertices.Add(first);
    for (int k = 1; k <= n - 2; ++k)
    {
        QVPoint2<double> inner(x[2 * k - 1], x[2 * k]);
        vertices.Add(inner);
    }
    vertices.Add(last);
    return TRUE;
}
