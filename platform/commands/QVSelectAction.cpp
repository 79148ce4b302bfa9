#include "QVSelectAction.h"

IMPLEMENT_DYNAMIC(CQVSelectAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVBoxSelectAction, CQVAction)

CQVSelectAction::CQVSelectAction() : m_bAutoBoxSelect(1), m_pfnFilter(nullptr) {}
CQVSelectAction::~CQVSelectAction() {}
int CQVSelectAction::Init(CQVView* pView, CQVAction* pPrev) { return CQVAction::Init(pView, pPrev); }
void CQVSelectAction::StartBoxSelect(UINT, const QVPoint2<double>&) {}
void CQVSelectAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
int CQVSelectAction::OnChar(UINT, UINT, UINT) { return 1; }

CQVBoxSelectAction::CQVBoxSelectAction() : m_bHasFirstCorner(0), m_pfnFilter(nullptr) { SetTransparent(1); }
CQVBoxSelectAction::~CQVBoxSelectAction() {}
CQVBoxSelectAction& CQVBoxSelectAction::Shared()
{
    static CQVBoxSelectAction box;
    return box;
}
int CQVBoxSelectAction::Init(CQVView* pView, CQVAction* pPrev) { return CQVAction::Init(pView, pPrev); }
void CQVBoxSelectAction::XorBox(const QVPoint2<double>&) {}
void CQVBoxSelectAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
void CQVBoxSelectAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVBoxSelectAction::ClearRubber() {}
void CQVBoxSelectAction::Finish() {}
