#include "QVDrawLineAction.h"

IMPLEMENT_DYNAMIC(CQVDrawLineAction, CQVAction)

int CQVDrawLineAction::s_nNameCounter = 1;

CQVDrawLineAction::CQVDrawLineAction() : m_bHasFirstPoint(0) {}
CQVDrawLineAction::~CQVDrawLineAction() {}
int CQVDrawLineAction::Init(CQVView* pView, CQVAction* pPrev) { return CQVAction::Init(pView, pPrev); }
void CQVDrawLineAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
void CQVDrawLineAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVDrawLineAction::OnDefault() {}
void CQVDrawLineAction::ErrorMessage() {}
CQVLine* CQVDrawLineAction::AddLine(const QVPoint2<double>&, const QVPoint2<double>&) { return nullptr; }
