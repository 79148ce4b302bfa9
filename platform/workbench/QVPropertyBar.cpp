#include "QVPropertyBar.h"

#include "QVView.h"

IMPLEMENT_DYNCREATE(CQVPropertyBar, CBCGToolBar)

CQVPropertyBar::CQVPropertyBar() : m_pView(nullptr), m_pDoc(nullptr) {}

CQVPropertyBar::~CQVPropertyBar() {}

void CQVPropertyBar::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView ? pView->GetDocument() : nullptr;
}

BOOL CQVPropertyBar::AssignProperty(CQVDrwGeneral*)
{
    // Without controls there is nothing to give: the object keeps the
    // document's current properties it was made with.
    return TRUE;
}

CBCGColorMenuButton* CQVPropertyBar::GetColorMenuButton() { return nullptr; }
CQVLayerComboBox* CQVPropertyBar::GetLayerComboBox() { return nullptr; }
CQVStageComboBox* CQVPropertyBar::GetStageComboBox() { return nullptr; }
CQVTypeComboBox* CQVPropertyBar::GetTypeComboBox() { return nullptr; }
