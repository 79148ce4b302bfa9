// The exported curve-chaining functions over the platform's
// drawing objects; the algorithms are the templates of QVCurveChain.h.
#include "QVCurveChain.h"

#include "QVArc.h"
#include "QVDrwGeneral.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVStrokes.h"

namespace
{
// Adapts the drawing objects to the chaining templates. The casts below are unchecked, so the
// line, arc and polyline accessors may be called only after the matching Is test has answered
// true; the templates keep to that order.
struct QVDrwChainTraits
{
    static BOOL GetStartPoint(CQVDrwGeneral* o, QVPoint2<double>* p) { return o->GetStartPoint(p); }
    static BOOL GetEndPoint(CQVDrwGeneral* o, QVPoint2<double>* p) { return o->GetEndPoint(p); }
    static bool IsLine(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVLine)); }
    static void SetLinePoints(CQVDrwGeneral* o, const QVPoint2<double>& from, const QVPoint2<double>& to)
    {
        CQVLine* line = static_cast<CQVLine*>(o);
        line->FromPoint(from);
        line->ToPoint(to);
    }

    // What ConvertToStrokes reads of a drawing object.
    static bool IsDeleted(const CQVDrwGeneral* o) { return o->IsDeleted() != FALSE; }
    // IsKindOf also accepts derived classes, so an object of a class derived from CQVArc is read
    // as an arc.
    static bool IsArc(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVArc)); }
    static bool IsPolyLine(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVPolyLine)); }
    static void GetLinePoints(CQVDrwGeneral* o, QVPoint2<double>& from, QVPoint2<double>& to)
    {
        const CQVLine* line = static_cast<const CQVLine*>(o);
        from = line->FromPoint();
        to = line->ToPoint();
    }
    static void GetArc(CQVDrwGeneral* o, QVPoint2<double>& centre, double& radius, double& start, double& end)
    {
        const CQVArc* arc = static_cast<const CQVArc*>(o);
        centre = arc->GetCenter();
        radius = arc->GetRadius();
        start = arc->GetStartAngle();
        end = arc->GetEndAngle();
    }
    // The vertices every polyline operation reads (a stored count above the
    // array's size reaches no further than the array).
    static void GetPolyLinePoints(CQVDrwGeneral* o, CQVPointArray& points)
    {
        static_cast<CQVPolyLine*>(o)->ConvertToPoints(points, 0);
    }
};
} // namespace

// Moves the curves that continue from end out of one list into the other and answers the point
// reached. From (0,0), the lines (0,0)-(1,0) and (1,0)-(2,0) both move and the answer is (2,0).
QVPoint2<double> SearchCurve(QVPoint2<double> end, CTypedPtrList<CObList, CQVDrwGeneral*>*& from,
                             CTypedPtrList<CObList, CQVDrwGeneral*>*& to, int direction)
{
    return QVSearchCurveT<CQVDrwGeneral, QVDrwChainTraits>(end, from, to, direction);
}

// Answers 1 for an open chain, 2 for a closed one and 0 for an empty list or curves that do not
// all join. A single curve answers 1 without a closure test.
int ConvertToContinousCurve(CTypedPtrList<CObList, CQVDrwGeneral*>*& list)
{
    return QVConvertToContinousCurveT<CQVDrwGeneral, QVDrwChainTraits>(list);
}

// The answer counts lines and arcs only, so 0 does not prove that strokes was left unchanged.
int ConvertToStrokes(const CTypedPtrList<CObList, CQVDrwGeneral*>* list, CQVStrokes* strokes)
{
    if (list == NULL || strokes == NULL)
        return 0;
    return QVConvertToStrokesT<CQVDrwGeneral, CQVStrokes, QVDrwChainTraits>(list, strokes);
}
