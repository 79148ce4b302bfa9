/*
 * Edits the two end points of a line, or of a list of lines, through four coordinate boxes.
 * SetObject binds the target and flags coordinates that differ within a list; OnInitDialog loads
 * the members and fills the boxes. OnKillActive reads the boxes back, and UpdateObject writes the
 * members to the lines, leaving out flagged coordinates for a list.
 */
#include "LinePropertyPage.h"

#include "QVDoc.h"
#include "QVGeometry.h"
#include "QVLine.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "fw_msgbox.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CLinePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CLinePropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1033, &CLinePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1030, &CLinePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1034, &CLinePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1031, &CLinePropertyPage::OnChangeEdit)
END_MESSAGE_MAP()

namespace
{
// In the order of the enum, start X, start Y, end X, end Y, and with the same pairing of box and
// member as in DoDataExchange.
const int kIds[CLinePropertyPage::M_COUNT] = {1033, 1030, 1034, 1031};
}

CLinePropertyPage::CLinePropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dStartX(0),
      m_dStartY(0), m_dEndX(0), m_dEndY(0), m_bMulti{}, m_bLockWarned(0)
{
}

CLinePropertyPage::~CLinePropertyPage() {}

void CLinePropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CLinePropertyPage::SetObject(CQVDrwList* pList)
{
    // Each coordinate is compared on its own, so lines that share just a start X still show that
    // value.
    QVBindPageList(*this, pList, [this](CQVLine* f, CQVLine* o) {
        const QVPoint2<double> s0 = f->FromPoint(), e0 = f->ToPoint();
        SetMultiDoubleFlag(m_bMulti[M_SX], s0.x, o->FromPoint().x);
        SetMultiDoubleFlag(m_bMulti[M_SY], s0.y, o->FromPoint().y);
        SetMultiDoubleFlag(m_bMulti[M_EX], e0.x, o->ToPoint().x);
        SetMultiDoubleFlag(m_bMulti[M_EY], e0.y, o->ToPoint().y);
    });
}

void CLinePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1033, m_dStartX);
    DDX_Text_Fix(pDX, 1030, m_dStartY);
    DDX_Text_Fix(pDX, 1034, m_dEndX);
    DDX_Text_Fix(pDX, 1031, m_dEndY);
}

BOOL CLinePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_dStartX = m_pObject->FromPoint().x;
    m_dStartY = m_pObject->FromPoint().y;
    m_dEndX = m_pObject->ToPoint().x;
    m_dEndY = m_pObject->ToPoint().y;
    // Goes before the loop, as it writes all four boxes and would undo the treatment of the
    // flagged ones.
    UpdateData(FALSE);
    for (int i = 0; i < M_COUNT; ++i)
        SetWindow_Multi(this, m_bMulti[i], kIds[i]);
    return TRUE;
}

BOOL CLinePropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    // The four members are lined up in enum order, because QVReadPageList works on arrays that run
    // parallel to kIds.
    double v[M_COUNT] = {m_dStartX, m_dStartY, m_dEndX, m_dEndY};
    if (!QVReadPageList(this, kIds, v, m_bMulti))
        return FALSE;
    m_dStartX = v[0];
    m_dStartY = v[1];
    m_dEndX = v[2];
    m_dEndY = v[3];
    return TRUE;
}

BOOL CLinePropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CLinePropertyPage::UpdateObject()
{
    QVPageUpdate(
        *this,
        [this](CQVLine* o) {
            o->FromPoint(m_dStartX, m_dStartY);
            o->ToPoint(m_dEndX, m_dEndY);
        },
        [this](CQVLine* o) {
            // FromPoint without arguments reads the point, with two it sets it. Start points (1,
            // 2) and (5, 6) with X given as 3 become (3, 2) and (3, 6).
            if (!m_bMulti[M_SX])
                o->FromPoint(m_dStartX, o->FromPoint().y);
            // The X is read after the step above, so when both coordinates are given both are
            // kept.
            if (!m_bMulti[M_SY])
                o->FromPoint(o->FromPoint().x, m_dStartY);
            if (!m_bMulti[M_EX])
                o->ToPoint(m_dEndX, o->ToPoint().y);
            if (!m_bMulti[M_EY])
                o->ToPoint(o->ToPoint().x, m_dEndY);
        });
}

BOOL CLinePropertyPage::OnApply() { return QVPageApply(*this); }

void CLinePropertyPage::OnChangeEdit() { SetModified(TRUE); }
