#pragma once
// Chaining of curves into one continuous curve, and curves into strokes.
//
// The algorithms reach the curves only through a few operations of the
// drawing objects (the base object, lines, polylines, arcs) and of the stroke
// set, which come later. They are written here once, as templates
// over the object type and a traits class, so that they are tested now with
// test curves; the exported functions below are then one-line forwards with a
// traits struct over CQVDrwGeneral (IsKindOf(RUNTIME_CLASS(CQVLine)) ...).
#include "QVGeometry.h"

class CQVDrwGeneral;
class CQVStrokes;

// Exported functions over the platform's drawing objects.
// Defined where the classes they need exist (CQVDrwGeneral, CQVLine, CQVArc,
// CQVPolyLine, CQVStrokes), by forwarding to the templates below.
VORLANE_API QVPoint2<double> SearchCurve(QVPoint2<double> end, CTypedPtrList<CObList, CQVDrwGeneral*>*& from,
                                         CTypedPtrList<CObList, CQVDrwGeneral*>*& to, int direction);
VORLANE_API int ConvertToContinousCurve(CTypedPtrList<CObList, CQVDrwGeneral*>*& list);
VORLANE_API int ConvertToStrokes(const CTypedPtrList<CObList, CQVDrwGeneral*>* list, CQVStrokes* strokes);

// Traits a curve type provides (static members):
//   BOOL GetStartPoint(T*, QVPoint2<double>*), BOOL GetEndPoint(T*, QVPoint2<double>*)
//   bool IsDeleted(const T*), bool IsLine(const T*), bool IsArc(const T*), bool IsPolyLine(const T*)
//   void SetLinePoints(T*, const QVPoint2<double>& from, const QVPoint2<double>& to)
//   void GetLinePoints(T*, QVPoint2<double>& from, QVPoint2<double>& to)
//   void GetArc(T*, QVPoint2<double>& centre, double& radius, double& start, double& end)
//   void GetPolyLinePoints(T*, CArray<QVPoint2<double>, QVPoint2<double>&>& points)

template <class T, class Traits>
QVPoint2<double> QVSearchCurveT(QVPoint2<double> end, CTypedPtrList<CObList, T*>*& from,
                                CTypedPtrList<CObList, T*>*& to, int direction)
{
    const INT_PTR passes = from->GetCount();
    for (INT_PTR pass = 0; pass < passes; ++pass)
    {
        bool matched = false;
        POSITION pos = from->GetHeadPosition();
        while (pos != NULL)
        {
            POSITION here = pos;
            T* curve = from->GetNext(pos);
            QVPoint2<double> s, e;
            Traits::GetStartPoint(curve, &s);
            Traits::GetEndPoint(curve, &e);
            if (IsSamePoint(s, end, g_tolerance))
            {
                end = e;
                // Growing backwards, a line leaving the chain start is turned
                // round so that it runs into it. Other curves keep their direction.
                if (direction == 1 && Traits::IsLine(curve))
                    Traits::SetLinePoints(curve, e, s);
            }
            else if (IsSamePoint(e, end, g_tolerance))
            {
                end = s;
                if (direction == 2 && Traits::IsLine(curve))
                    Traits::SetLinePoints(curve, e, s);
            }
            else
                continue;
            to->AddTail(curve);
            from->RemoveAt(here);
            matched = true;
            break;
        }
        if (!matched)
            break; // nothing changed, so no later pass can match either
    }
    return end;
}

template <class T, class Traits>
int QVConvertToContinousCurveT(CTypedPtrList<CObList, T*>*& list)
{
    if (list->GetCount() == 0)
        return 0;
    if (list->GetCount() == 1)
        return 1;

    T* head = list->RemoveHead();
    QVPoint2<double> S, E;
    Traits::GetStartPoint(head, &S);
    Traits::GetEndPoint(head, &E);

    auto* backward = new CTypedPtrList<CObList, T*>;
    auto* forward = new CTypedPtrList<CObList, T*>;
    QVPoint2<double> chainEnd = QVSearchCurveT<T, Traits>(S, list, backward, 1);
    if (list->GetCount() > 0)
        chainEnd = QVSearchCurveT<T, Traits>(E, list, forward, 2);

    int result = 0;
    if (list->GetCount() == 0)
    {
        // Backward part from the last found to the first found, then the head,
        // then the forward part in the order found.
        POSITION pos = backward->GetTailPosition();
        while (pos != NULL)
            list->AddTail(backward->GetPrev(pos));
        list->AddTail(head);
        pos = forward->GetHeadPosition();
        while (pos != NULL)
            list->AddTail(forward->GetNext(pos));
        // A closed ring is used up by the backward search, which then ends at E.
        result = IsSamePoint(chainEnd, E, g_tolerance) ? 2 : 1;
    }
    // Otherwise the list keeps only the curves that belong to no chain.
    delete backward;
    delete forward;
    return result;
}

template <class T, class TStrokes, class Traits>
int QVConvertToStrokesT(const CTypedPtrList<CObList, T*>* list, TStrokes* strokes)
{
    int count = 0;
    POSITION pos = list->GetHeadPosition();
    while (pos != NULL)
    {
        T* object = list->GetNext(pos);
        if (Traits::IsDeleted(object))
            continue;
        if (Traits::IsLine(object))
        {
            QVPoint2<double> from, to;
            Traits::GetLinePoints(object, from, to);
            strokes->AddLine(from, to);
            ++count;
        }
        else if (Traits::IsArc(object))
        {
            QVPoint2<double> centre;
            double radius = 0.0, start = 0.0, end = 0.0;
            Traits::GetArc(object, centre, radius, start, end);
            strokes->AddArc(centre, radius, start, end);
            ++count;
        }
        else if (Traits::IsPolyLine(object))
        {
            // Polylines are added but not counted, as in the original.
            CArray<QVPoint2<double>, QVPoint2<double>&> points;
            Traits::GetPolyLinePoints(object, points);
            strokes->AddContinousLine(static_cast<int>(points.GetSize()), points.GetData());
        }
    }
    return count;
}
