/*
 * Carries centre, radius and, for arcs, two angles between drawing objects and the edit boxes of
 * two property pages. SetObject binds one object or a list and, for a list, compares the objects
 * to flag values that differ. OnInitDialog loads the members and fills the boxes, OnKillActive
 * reads the boxes back, and UpdateObject writes the members to the objects. Values, flags and
 * control ids are parallel arrays with one slot order, which lets the templates at the top serve
 * both pages. A flagged slot is left out when a list is written.
 */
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
// The ids must stay in the order of the page's enum: slot 3, M_START, pairs with box 1056 in the
// exchange, in the list read and in the blanking of mixed values.
const int kArcIds[CQVArcPropertyPage::M_COUNT] = {1051, 1052, 1054, 1056, 1057};
const int kCircleIds[CQVCirclePropertyPage::M_COUNT] = {1051, 1052, 1054};

// A radius must be a positive length: zero or less makes the object vanish
// and become unpickable.
BOOL RadiusOk(CWnd* page, int id, double r)
{
    // Written as r > 0 so that a NaN, which fails any comparison, is refused along with zero and
    // negative values.
    if (r > 0)
        return TRUE;
    QVPositivePrompt(page, id);
    return FALSE;
}

// Centre and radius lead both the arc's and the circle's values (the first
// three slots, the radius checked); the arc adds its angles after them.
const int V_CX = 0, V_CY = 1, V_RADIUS = 2;
// Stops the build if either enum is reordered, because the shared templates index both pages'
// arrays with the V_ constants.
static_assert(CQVArcPropertyPage::M_CX == V_CX && CQVArcPropertyPage::M_CY == V_CY &&
                  CQVArcPropertyPage::M_RADIUS == V_RADIUS && CQVCirclePropertyPage::M_CX == V_CX &&
                  CQVCirclePropertyPage::M_CY == V_CY && CQVCirclePropertyPage::M_RADIUS == V_RADIUS,
              "centre and radius lead both pages' values");

// N is deduced from ids and values together, so arrays of different lengths do not compile.
template <int N>
void ExchangeValues(CPropertyPage* page, CDataExchange* pDX, const int (&ids)[N], double (&values)[N])
{
    for (int i = 0; i < N; ++i)
    {
        DDX_Text_Fix(pDX, ids[i], values[i]);
        // Checked only on the way from the boxes to the members, so an object with a bad radius
        // can still be shown. Fail() leaves by exception: for an arc, the angle slots after a
        // refused radius are not read.
        if (i == V_RADIUS && pDX->m_bSaveAndValidate && !RadiusOk(page, ids[i], values[i]))
            pDX->Fail();
    }
}

// Compares o with the reference object f. A slot whose flag ends up set is skipped later by
// WriteCentreRadiusList.
template <class T, int N>
void MarkCentreRadius(int (&multi)[N], const T* f, const T* o)
{
    SetMultiDoubleFlag(multi[V_CX], f->GetCenter().x, o->GetCenter().x);
    SetMultiDoubleFlag(multi[V_CY], f->GetCenter().y, o->GetCenter().y);
    SetMultiDoubleFlag(multi[V_RADIUS], f->GetRadius(), o->GetRadius());
}

template <class T, int N>
void LoadCentreRadius(const T* o, double (&values)[N])
{
    values[V_CX] = o->GetCenter().x;
    values[V_CY] = o->GetCenter().y;
    values[V_RADIUS] = o->GetRadius();
}

template <class T, int N>
void WriteCentreRadius(T* o, const double (&values)[N])
{
    o->SetCenter(QVPoint2<double>(values[V_CX], values[V_CY]));
    o->SetRadius(values[V_RADIUS]);
}

// List mode: a coordinate is written with each object's own other one.
template <class T, int N>
void WriteCentreRadiusList(T* o, const double (&values)[N], const int (&multi)[N])
{
    // With centres (1, 2) and (5, 6), X given as 3 and Y flagged, the objects move to (3, 2) and
    // (3, 6).
    if (!multi[V_CX])
        o->SetCenter(QVPoint2<double>(values[V_CX], o->GetCenter().y));
    // The centre is fetched again here, so an X written just above is carried along and not put
    // back.
    if (!multi[V_CY])
        o->SetCenter(QVPoint2<double>(o->GetCenter().x, values[V_CY]));
    if (!multi[V_RADIUS])
        o->SetRadius(values[V_RADIUS]);
}

// Leaving a page in list mode: every edit read and the radius checked
// before anything is kept, so a refusal keeps the page and its values.
template <int N>
BOOL KillActiveList(CWnd* page, const int (&ids)[N], double (&values)[N], int (&multi)[N], int radius)
{
    // v starts from the current values, while flags starts unset: QVReadPageList has to fill each
    // flag before it returns TRUE.
    double v[N];
    std::memcpy(v, values, sizeof v);
    int flags[N];
    if (!QVReadPageList(page, ids, v, flags))
        return FALSE;
    // A flagged radius will not be written, so its value needs no check.
    if (!flags[radius] && !RadiusOk(page, ids[radius], v[radius]))
        return FALSE;
    // From here the flags tell which boxes gave no value, replacing the differences found by
    // SetObject. A value that was mixed at first is thus written to the whole list once the user
    // has typed one.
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
    // The angles are compared in radians, as the objects hold them, before any conversion to
    // degrees.
    QVBindPageList(*this, pList, [this](CQVArc* f, CQVArc* o) {
        MarkCentreRadius(m_bMulti, f, o);
        SetMultiDoubleFlag(m_bMulti[M_START], f->GetStartAngle(), o->GetStartAngle());
        SetMultiDoubleFlag(m_bMulti[M_END], f->GetEndAngle(), o->GetEndAngle());
    });
}

void CQVArcPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeValues(this, pDX, kArcIds, m_dValue);
}

BOOL CQVArcPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    LoadCentreRadius(m_pObject, m_dValue);
    // Radians and their degree form are kept side by side, index 0 for the start and 1 for the
    // end, for the comparison in UpdateObject.
    m_dLoadedRad[0] = m_pObject->GetStartAngle();
    m_dLoadedRad[1] = m_pObject->GetEndAngle();
    m_dLoadedDeg[0] = m_dValue[M_START] = m_dLoadedRad[0] * kToDeg;
    m_dLoadedDeg[1] = m_dValue[M_END] = m_dLoadedRad[1] * kToDeg;
    // Must come before the loop: the exchange fills all the boxes, flagged ones included, and
    // would overwrite what SetWindow_Multi does to them.
    UpdateData(FALSE);
    for (int i = 0; i < M_COUNT; ++i)
        SetWindow_Multi(this, m_bMulti[i], kArcIds[i]);
    return TRUE;
}

BOOL CQVArcPropertyPage::OnKillActive()
{
    // For one object the base class runs DoDataExchange, radius check included. A list goes
    // through KillActiveList instead, where a box may be left without a value.
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    return KillActiveList(this, kArcIds, m_dValue, m_bMulti, M_RADIUS);
}

BOOL CQVArcPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVArcPropertyPage::UpdateObject()
{
    // Converting to degrees and back can change the last digits. A value still equal to the loaded
    // degrees therefore returns the stored radians: 1.0 shown as 57.29577951308232 goes back as
    // exactly 1.0, while a typed 90 becomes 90 * kToRad, about 1.5708.
    auto rad = [this](int i) {
        const int k = i - M_START;
        return m_dValue[i] == m_dLoadedDeg[k] ? m_dLoadedRad[k] : m_dValue[i] * kToRad;
    };
    QVPageUpdate(
        *this,
        [&](CQVArc* o) {
            WriteCentreRadius(o, m_dValue);
            o->SetStartAngle(rad(M_START));
            o->SetEndAngle(rad(M_END));
        },
        [this](CQVArc* o) {
            // The loaded radians belong to m_pObject alone, so a list gets the converted degrees
            // and each unflagged angle becomes the same for all its objects.
            WriteCentreRadiusList(o, m_dValue, m_bMulti);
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
    // The circle has no slots beyond the shared three, so the common comparison is enough.
    QVBindPageList(*this, pList, [this](CQVCircle* f, CQVCircle* o) { MarkCentreRadius(m_bMulti, f, o); });
}

void CQVCirclePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    ExchangeValues(this, pDX, kCircleIds, m_dValue);
}

BOOL CQVCirclePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    // The same order as on the arc's page: members first, then the exchange, then the flagged
    // boxes.
    LoadCentreRadius(m_pObject, m_dValue);
    UpdateData(FALSE);
    for (int i = 0; i < M_COUNT; ++i)
        SetWindow_Multi(this, m_bMulti[i], kCircleIds[i]);
    return TRUE;
}

BOOL CQVCirclePropertyPage::OnKillActive()
{
    // The base class path would exchange all three boxes as plain numbers; the list path keeps the
    // flags up to date too.
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    return KillActiveList(this, kCircleIds, m_dValue, m_bMulti, M_RADIUS);
}

BOOL CQVCirclePropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVCirclePropertyPage::UpdateObject()
{
    // Nothing is converted here, so the values go back as read and no loaded copy has to be kept.
    QVPageUpdate(
        *this,
        [this](CQVCircle* o) { WriteCentreRadius(o, m_dValue); },
        [this](CQVCircle* o) { WriteCentreRadiusList(o, m_dValue, m_bMulti); });
}

BOOL CQVCirclePropertyPage::OnApply() { return QVPageApply(*this); }

void CQVCirclePropertyPage::OnChangeEdit() { SetModified(TRUE); }
