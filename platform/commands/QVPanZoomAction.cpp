#include "QVPanZoomAction.h"

IMPLEMENT_DYNAMIC(CQVPanAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVZoomAction, CQVAction)

CQVPanAction::CQVPanAction() : m_bDragging(0), m_hCursor(nullptr) { SetTransparent(1); }
CQVPanAction::~CQVPanAction() {}
int CQVPanAction::PrepareTransparent(CQVAction*) { return FALSE; }
int CQVPanAction::Init(CQVView* pView, CQVAction* pPrev) { return CQVAction::Init(pView, pPrev); }
void CQVPanAction::Finish() {}
void CQVPanAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
void CQVPanAction::OnLButtonUp(UINT, const QVPoint2<double>&) {}
void CQVPanAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVPanAction::OnRButtonDown(UINT, const QVPoint2<double>&) {}
int CQVPanAction::OnChar(UINT, UINT, UINT) { return 0; }
int CQVPanAction::OnSetCursor(CWnd*, UINT, UINT) { return 0; }

CQVZoomAction::CQVZoomAction() : m_nMode(MODE_OPTION), m_nStep(0), m_hCursor(nullptr) { SetTransparent(1); }
CQVZoomAction::~CQVZoomAction() {}
int CQVZoomAction::PrepareTransparent(CQVAction*) { return FALSE; }
int CQVZoomAction::Init(CQVView* pView, CQVAction* pPrev) { return CQVAction::Init(pView, pPrev); }
void CQVZoomAction::Finish() {}
void CQVZoomAction::ErrorMessage() {}
void CQVZoomAction::XorRect(const QVPoint2<double>&) {}
void CQVZoomAction::ClearRubber() {}
void CQVZoomAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
void CQVZoomAction::OnLButtonUp(UINT, const QVPoint2<double>&) {}
void CQVZoomAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVZoomAction::OnRButtonDown(UINT, const QVPoint2<double>&) {}
int CQVZoomAction::OnChar(UINT, UINT, UINT) { return 1; }
void CQVZoomAction::RefuseFactor() {}
void CQVZoomAction::OnInput(int) {}
void CQVZoomAction::OnInput(double) {}
void CQVZoomAction::OnInput(const CString&) {}
void CQVZoomAction::OnInput(const QVPoint2<double>&) {}
int CQVZoomAction::OnSetCursor(CWnd*, UINT, UINT) { return 0; }
BOOL CQVZoomAction::GetScaleFactor(const CString&, double*) { return FALSE; }
void CQVZoomAction::ZoomWindow(const QVPoint2<double>&, const QVPoint2<double>&) {}
void CQVZoomAction::ZoomAll() {}
void CQVZoomAction::ZoomToBounds(const tagQVWINDOWRECT&, double) {}
void CQVZoomAction::ZoomExtent() {}
void CQVZoomAction::ZoomSelected() {}
void CQVZoomAction::ZoomPrevious() {}
