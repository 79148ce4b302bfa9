/*
 * Shows and edits the position and marker style of one point or of a list of points. SetObject
 * binds the target and, for a list, compares the points value by value into m_bMulti; OnInitDialog
 * loads the bound point and passes those flags on to the controls. In list mode OnKillActive reads
 * the controls back into values and fresh flags, and UpdateObject writes just the values whose
 * flag is clear. SetObject has to run before the dialog is created.
 */
#include "PositionPropertyPage.h"

#include "QVDoc.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "QVPosition.h"
#include "fw_msgbox.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CQVPositionPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVPositionPropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1051, &CQVPositionPropertyPage::OnChange)
    ON_CONTROL(EN_CHANGE, 1052, &CQVPositionPropertyPage::OnChange)
    ON_CONTROL(CBN_SELCHANGE, 1082, &CQVPositionPropertyPage::OnChange)
END_MESSAGE_MAP()

CQVPositionPropertyPage::CQVPositionPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dX(0), m_dY(0),
      m_iStyle(-1), m_bMulti{}, m_bLockWarned(0)
{
}

CQVPositionPropertyPage::~CQVPositionPropertyPage() {}

void CQVPositionPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVPositionPropertyPage::SetObject(CQVDrwList* pList)
{
    QVBindPageList(*this, pList, [this](CQVPosition* f, CQVPosition* o) {
        SetMultiDoubleFlag(m_bMulti[M_X], f->GetPos().x, o->GetPos().x);
        SetMultiDoubleFlag(m_bMulti[M_Y], f->GetPos().y, o->GetPos().y);
        SetMultiIntFlag(m_bMulti[M_STYLE], f->GetOption(), o->GetOption());
    });
}

void CQVPositionPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1051, m_dX);
    DDX_Text_Fix(pDX, 1052, m_dY);
    // A stored style outside the list shows no selection and is kept.
    int style = m_iStyle;
    DDX_CBIndex(pDX, 1082, style);
    // While saving, -1 means that no entry is selected, and m_iStyle keeps its former value.
    if (!pDX->m_bSaveAndValidate || style >= 0)
        m_iStyle = style;
}

BOOL CQVPositionPropertyPage::OnInitDialog()
{
    // Before the first exchange, so the style index lands on the drawn items.
    m_comboStyle.SubclassDlgItem(1082, this);
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    // The style chooser holds one entry per marker style (drawn by the
    // owner-drawn style combo once it is attached; empty until then).
    CComboBox* combo = (CComboBox*)GetDlgItem(1082);
    if (combo && combo->GetCount() == 0)
        for (int i = 0; i < STYLE_COUNT; ++i)
            combo->AddString("");
    if (!m_pObject)
        return TRUE;
    m_dX = m_pObject->GetPos().x;
    m_dY = m_pObject->GetPos().y;
    const int option = m_pObject->GetOption();
    // Index and option are the same number, so 10 selects the last entry, while 11 has none and
    // becomes -1.
    m_iStyle = (m_bMulti[M_STYLE] || option < 0 || option >= STYLE_COUNT) ? -1 : option;
    UpdateData(FALSE);
    SetWindow_Multi(this, m_bMulti[M_X], 1051);
    SetWindow_Multi(this, m_bMulti[M_Y], 1052);
    SetWindow_ComboMulti(this, m_bMulti[M_STYLE], 1082);
    return TRUE;
}

BOOL CQVPositionPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    // Locals take the input, so a refused X or Y returns FALSE with the members and flags
    // unchanged.
    int flags[M_COUNT] = {};
    double x = m_dX, y = m_dY;
    int style = m_iStyle;
    if (!GetWindow_Double(this, 1051, flags[M_X], x) || !GetWindow_Double(this, 1052, flags[M_Y], y))
        return FALSE;
    GetWindow_ComboInt(this, 1082, flags[M_STYLE], style);
    std::memcpy(m_bMulti, flags, sizeof flags);
    m_dX = x;
    m_dY = y;
    m_iStyle = style;
    return TRUE;
}

BOOL CQVPositionPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVPositionPropertyPage::UpdateObject()
{
    QVPageUpdate(
        *this,
        [this](CQVPosition* o) {
            o->SetPos(QVPoint2<double>(m_dX, m_dY));
            // An index of -1 leaves the point's own option in place, even one outside the list.
            if (m_iStyle >= 0)
                o->SetOption(m_iStyle);
        },
        [this](CQVPosition* o) {
            // X and Y are set in separate steps, each keeping the point's other coordinate. With X
            // mixed and Y entered as 4, a point at (1, 2) becomes (1, 4).
            if (!m_bMulti[M_X])
                o->SetPos(QVPoint2<double>(m_dX, o->GetPos().y));
            if (!m_bMulti[M_Y])
                o->SetPos(QVPoint2<double>(o->GetPos().x, m_dY));
            if (!m_bMulti[M_STYLE] && m_iStyle >= 0)
                o->SetOption(m_iStyle);
        });
}

BOOL CQVPositionPropertyPage::OnApply() { return QVPageApply(*this); }

void CQVPositionPropertyPage::OnChange() { SetModified(TRUE); }
