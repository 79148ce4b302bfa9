#include "ArcCirclePropertyPages.h"

#include "QVArc.h"
#include "QVCircle.h"
#include "QVDoc.h"
#include "QVGeometry.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

#include <cmath>
#include <cstring>

namespace
{
const double kToDeg = 57.29577951308232;
const double kToRad = 0.017453292519943295;
const int kArcIds[CQVArcPropertyPage::M_COUNT] = {1051, 1052, 1054, 1056, 1057};
const int kCircleIds[CQVCirclePropertyPage::M_COUNT] = {1051, 1052, 1054};

// A radius must be a positive length: zero or less makes the object vanish
// and become unpickable.
BOOL RadiusOk(CWnd* page, int id, double r)
{
    if (r > 0)
        return TRUE;
    QVPositivePrompt(page, id);
    return FALSE;
}

// Leaving a page in list mode: every edit read and the radius checked
// before anything is kept, so a refusal keeps the page and its values.
template <int N>
BOOL KillActiveList(CWnd* page, const int (&ids)[N], double (&values)[N], int (&multi)[N], int radius)
{
    double v[N];
    std::memcpy(v, values, sizeof v);
    int flags[N];
    if (!QVReadPageList(page, ids, v, flags))
        return FALSE;
    if (!flags[radius] && !RadiusOk(page, ids[radius], v[radius]))
        return FALSE;
    std::memcpy(values, v, sizeof v);
    std::memcpy(multi, flags, sizeof flags);
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------- arc

IMPLEMENT_DYNCREATE(CQVArcPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVArcPropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1051, &CQVArcPropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1052, &CQVArcPropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1054, &CQVArcPropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1056, &CQVArcPropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1057, &CQVArcPropertyPage::OnChangeEdit)
END_MESSAGE_MAP()

CQVArcPropertyPage::CQVArcPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dValue{},
      m_bMulti{}, m_bLockWarned(0), m_dLoadedDeg{}, m_dLoadedRad{}
{
}

CQVArcPropertyPage::~CQVArcPropertyPage() {}

void CQVArcPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVArcPropertyPage::SetObject(CQVDrwList* pList)
{
    QVBindPageList(*this, pList, [this](CQVArc* f, CQVArc* o) {
        SetMultiDoubleFlag(m_bMulti[M_CX], f->GetCenter().x, o->GetCenter().x);
        SetMultiDoubleFlag(m_bMulti[M_CY], f->GetCenter().y, o->GetCenter().y);
        SetMultiDoubleFlag(m_bMulti[M_RADIUS], f->GetRadius(), o->GetRadius());
        SetMultiDoubleFlag(m_bMulti[M_START], f->GetStartAngle(), o->GetStartAngle());
        SetMultiDoubleFlag(m_bMulti[M_END], f->GetEndAngle(), o->GetEndAngle());
    });
}

void CQVArcPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < M_COUNT; ++i)
    {
        DDX_Text_Fix(pDX, kArcIds[i], m_dValue[i]);
        if (i == M_RADIUS && pDX->m_bSaveAndValidate && !RadiusOk(this, kArcIds[i], m_dValue[i]))
            pDX->Fail();
    }
}

BOOL CQVArcPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_dValue[M_CX] = m_pObject->GetCenter().x;
    m_dValue[M_CY] = m_pObject->GetCenter().y;
    m_dValue[M_RADIUS] = m_pObject->GetRadius();
    m_dLoadedRad[0] = m_pObject->GetStartAngle();
    m_dLoadedRad[1] = m_pObject->GetEndAngle();
    m_dLoadedDeg[0] = m_dValue[M_START] = m_dLoadedRad[0] * kToDeg;
    m_dLoadedDeg[1] = m_dValue[M_END] = m_dLoadedRad[1] * kToDeg;
    UpdateData(FALSE);
    for (int i = 0; i < M_COUNT; ++i)
        SetWindow_Multi(this, m_bMulti[i], kArcIds[i]);
    return TRUE;
}

BOOL CQVArcPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    return KillActiveList(this, kArcIds, m_dValue, m_bMulti, M_RADIUS);
}

BOOL CQVArcPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVArcPropertyPage::UpdateObject()
{
    auto rad = [this](int i) {
        const int k = i - M_START;
        return m_dValue[i] == m_dLoadedDeg[k] ? m_dLoadedRad[k] : m_dValue[i] * kToRad;
    };
    QVPageUpdate(
        *this,
        [&](CQVArc* o) {
            o->SetCenter(QVPoint2<double>(m_dValue[M_CX], m_dValue[M_CY]));
            o->SetRadius(m_dValue[M_RADIUS]);
            o->SetStartAngle(rad(M_START));
            o->SetEndAngle(rad(M_END));
        },
        [this](CQVArc* o) {
            if (!m_bMulti[M_CX])
                o->SetCenter(QVPoint2<double>(m_dValue[M_CX], o->GetCenter().y));
            if (!m_bMulti[M_CY])
                o->SetCenter(QVPoint2<double>(o->GetCenter().x, m_dValue[M_CY]));
            if (!m_bMulti[M_RADIUS])
                o->SetRadius(m_dValue[M_RADIUS]);
            if (!m_bMulti[M_START])
                o->SetStartAngle(m_dValue[M_START] * kToRad);
            if (!m_bMulti[M_END])
                o->SetEndAngle(m_dValue[M_END] * kToRad);
        });
}

BOOL CQVArcPropertyPage::OnApply() { return QVPageApply(*this); }

void CQVArcPropertyPage::OnChangeEdit() { SetModified(TRUE); }

// ---------------------------------------------------------------- circle

IMPLEMENT_DYNCREATE(CQVCirclePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVCirclePropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1051, &CQVCirclePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1052, &CQVCirclePropertyPage::OnChangeEdit)
    ON_CONTROL(EN_CHANGE, 1054, &CQVCirclePropertyPage::OnChangeEdit)
END_MESSAGE_MAP()

CQVCirclePropertyPage::CQVCirclePropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dValue{},
      m_bMulti{}, m_bLockWarned(0)
{
}

CQVCirclePropertyPage::~CQVCirclePropertyPage() {}

void CQVCirclePropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVCirclePropertyPage::SetObject(CQVDrwList* pList)
{
    QVBindPageList(*this, pList, [this](CQVCircle* f, CQVCircle* o) {
        SetMultiDoubleFlag(m_bMulti[M_CX], f->GetCenter().x, o->GetCenter().x);
        SetMultiDoubleFlag(m_bMulti[M_CY], f->GetCenter().y, o->GetCenter().y);
        SetMultiDoubleFlag(m_bMulti[M_RADIUS], f->GetRadius(), o->GetRadius());
    });
}

void CQVCirclePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < M_COUNT; ++i)
    {
        DDX_Text_Fix(pDX, kCircleIds[i], m_dValue[i]);
        if (i == M_RADIUS && pDX->m_bSaveAndValidate && !RadiusOk(this, kCircleIds[i], m_dValue[i]))
            pDX->Fail();
    }
}

BOOL CQVCirclePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_dValue[M_CX] = m_pObject->GetCenter().x;
    m_dValue[M_CY] = m_pObject->GetCenter().y;
    m_dValue[M_RADIUS] = m_pObject->GetRadius();
    UpdateData(FALSE);
    for (int i = 0; i < M_COUNT; ++i)
        SetWindow_Multi(this, m_bMulti[i], kCircleIds[i]);
    return TRUE;
}

BOOL CQVCirclePropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    return KillActiveList(this, kCircleIds, m_dValue, m_bMulti, M_RADIUS);
}

BOOL CQVCirclePropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVCirclePropertyPage::UpdateObject()
{
    QVPageUpdate(
        *this,
        [this](CQVCircle* o) {
            o->SetCenter(QVPoint2<double>(m_dValue[M_CX], m_dValue[M_CY]));
            o->SetRadius(m_dValue[M_RADIUS]);
        },
        [this](CQVCircle* o) {
            if (!m_bMulti[M_CX])
                o->SetCenter(QVPoint2<double>(m_dValue[M_CX], o->GetCenter().y));
            if (!m_bMulti[M_CY])
                o->SetCenter(QVPoint2<double>(o->GetCenter().x, m_dValue[M_CY]));
            if (!m_bMulti[M_RADIUS])
                o->SetRadius(m_dValue[M_RADIUS]);
        });
}

BOOL CQVCirclePropertyPage::OnApply() { return QVPageApply(*this); }

void CQVCirclePropertyPage::OnChangeEdit() { SetModified(TRUE); }
