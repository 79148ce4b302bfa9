#include "QVAction.h"

IMPLEMENT_DYNAMIC(CQVAction, CObject)

int CQVAction::m_bPromptFlag = 1;

CQVAction::CQVAction()
    : m_pView(nullptr), m_pDoc(nullptr), m_pPrevAction(nullptr), m_bTransparent(0), m_bClearFlag(0),
      m_bObjectSnap(0), m_bUndo(1), m_inputState(INPUT_NONE), m_nSavedCursor(0), m_bRubberDrawn(0),
      m_bEmbedded(0)
{
}
CQVAction::~CQVAction() {}
void CQVAction::Serialize(CArchive&) {}
void CQVAction::EndInView(CQVView*) {}
int CQVAction::Init(CQVView*, CQVAction*) { return 1; }
void CQVAction::Finish() {}
void CQVAction::OnLButtonDown(UINT, const QVPoint2<double>&) {}
void CQVAction::OnLButtonUp(UINT, const QVPoint2<double>&) {}
void CQVAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVAction::OnRButtonDown(UINT, const QVPoint2<double>&) {}
void CQVAction::OnRButtonUp(UINT, const QVPoint2<double>&) {}
int CQVAction::OnChar(UINT, UINT, UINT) { return 1; }
void CQVAction::OnInput(int) {}
void CQVAction::OnInput(double) {}
void CQVAction::OnInput(const CString&) {}
void CQVAction::OnInput(const QVPoint2<double>&) {}
int CQVAction::OnSetCursor(CWnd*, UINT, UINT) { return 0; }
void CQVAction::OnDefault() {}
void CQVAction::ClearRubber() {}
void CQVAction::ErrorMessage() {}
int CQVAction::PrepareTransparent(CQVAction*) { return TRUE; }
void CQVAction::SetClearFlag(int bClear) { m_bClearFlag = bClear; if (!bClear) m_bRubberDrawn = 0; }
void CQVAction::SetTextColor(COLORREF) {}
CQVCmdView* CQVAction::GetCommandView() const { return nullptr; }
BOOL CQVAction::FinishNewObject(CQVDrwGeneral*) { return FALSE; }
BOOL CQVAction::KeywordCompare(const CString&, const char*) { return FALSE; }
void CQVAction::Prompt(UINT, char) {}
void CQVAction::Prompt(CString&, char) {}
void CQVAction::SetStringInputMode(int) {}
QVPoint2<double> CQVAction::ProjectRubberPoint(UINT, const QVPoint2<double>& pt) const { return pt; }
void CQVAction::RubberLineFirstPoint(UINT, const QVPoint2<double>&) {}
void CQVAction::RubberLineRubberPoint(UINT, const QVPoint2<double>&) {}
void CQVAction::RubberLineSecondPoint(UINT, const QVPoint2<double>&) {}
void CQVAction::RubberLineGetPoints(QVPoint2<double>*, QVPoint2<double>*) const {}
void CQVAction::ClearRubberLine() {}
void CQVAction::XorRubberLine() {}
