// Stand-ins for the drawing view's members that the commands call, until
// the view's own sources are in the library. They are weak, so the view's
// definitions replace them as soon as they exist; delete this file then.
#include "QVView.h"

#define QV_PENDING __attribute__((weak))

QV_PENDING void CQVView::GL_LPtoDP(QVPoint2<double>*, int) const {}
QV_PENDING BOOL CQVView::IsLiveView(const CQVView*) { return FALSE; }
QV_PENDING void CQVView::PushWindowRect() {}
QV_PENDING BOOL CQVView::ZoomPrevious() { return FALSE; }
QV_PENDING QVRect2<double> CQVView::GetVisibleWindow() const { return QVRect2<double>(); }
QV_PENDING void CQVView::GetCurrentWindowCoord(tagQVWINDOWRECT*) const {}
QV_PENDING void CQVView::SetCurrentWindowCoord(const tagQVWINDOWRECT&) {}
