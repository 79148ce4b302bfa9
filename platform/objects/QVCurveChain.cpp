// The exported curve-chaining functions over the platform's
// drawing objects; the algorithms are the templates of QVCurveChain.h.
#include "QVCurveChain.h"

#include "QVDrwGeneral.h"
#include "QVLine.h"

namespace
{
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
};
} // namespace

QVPoint2<double> SearchCurve(QVPoint2<double> end, CTypedPtrList<CObList, CQVDrwGeneral*>*& from,
                             CTypedPtrList<CObList, CQVDrwGeneral*>*& to, int direction)
{
    return QVSearchCurveT<CQVDrwGeneral, QVDrwChainTraits>(end, from, to, direction);
}

int ConvertToContinousCurve(CTypedPtrList<CObList, CQVDrwGeneral*>*& list)
{
    return QVConvertToContinousCurveT<CQVDrwGeneral, QVDrwChainTraits>(list);
}

// ConvertToStrokes joins here once CQVArc, CQVPolyLine and
// CQVStrokes exist: the same traits plus IsDeleted, IsArc,
// IsPolyLine, GetLinePoints, GetArc and GetPolyLinePoints, forwarding to
// QVConvertToStrokesT<CQVDrwGeneral, CQVStrokes, ...>.
