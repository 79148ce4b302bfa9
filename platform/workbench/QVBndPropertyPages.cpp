/*
 * Edits boundary conditions, with one page class each for displacements, concentrated and
 * distributed loads, pore pressure, and concentrated and distributed springs. SetObject binds one
 * object or a list, whose objects are compared value by value into mixed flags, and must run
 * before the dialog is created. OnInitDialog loads the bound object into the members, sends them
 * to the controls and then marks the mixed ones. In list mode OnKillActive reads the controls into
 * locals and commits values and new flags together; UpdateObject merges the unflagged values into
 * each object. A single object relies on the ordinary data exchange and is written without flags.
 */
#include "QVBndPropertyPages.h"

#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndInputDlg.h"
#include "QVBndSpr.h"
#include "QVDoc.h"
#include "QVGeometry.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "fw_controls.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

#include <cmath>
#include <cstring>

namespace
{
// Shared by the load and spring pages. Index i is also the index in the three-value arrays, so the
// order of the ids must not change.
const int kNode1[3] = {1110, 1111, 1112};
const int kNode2[3] = {1113, 1114, 1115};
// The three displacement arrays run in parallel: index 0 is X, 1 is Y and 2 the rotation. The
// flags counted from M_FIXX and M_VALX follow the same order.
const int kDspChecks[3] = {1120, 1121, 1122};
const int kDspValues[3] = {1051, 1052, 1125};
const int kDspBits[3] = {QV_DSP_X, QV_DSP_Y, QV_DSP_ROTATION};

// The symbol walk steps by the spacing: zero, a negative or a non-finite
// value would never end it.
BOOL SpacingOk(CWnd* page, int id, double spacing)
{
    // The comparison alone would let infinity through, since it is greater than 0; isfinite stops
    // it. NaN fails both tests.
    if (std::isfinite(spacing) && spacing > 0)
        return TRUE;
    QVPositivePrompt(page, id);
    return FALSE;
}

// List mode: the edits read into values; an empty or untouched one raises
// its flag. FALSE (values and flags as they were) when a text is no number.
BOOL ReadEdits(CWnd* page, const int* ids, int n, double* values, int* flags)
{
    // The loop stops at the first refusal, when earlier edits have already been read into the
    // caller's arrays. Callers therefore pass locals and copy them to the members only after TRUE.
    for (int i = 0; i < n; ++i)
        if (!GetWindow_Double(page, ids[i], flags[i], values[i]))
            return FALSE;
    return TRUE;
}

// The three values of a node shown blank where mixed.
void BlankMixed(CWnd* page, const int* ids, const int* flags, int n)
{
    for (int i = 0; i < n; ++i)
        SetWindow_Multi(page, flags[i], ids[i]);
}

// The second node's values: those of the chain's last link, or this node's
// own when there is no chain.
const double* Node2Values(const CQVBndFrc* o)
{
    // The same object may thus supply both nodes' values: without a chain, the node 2 edits start
    // out equal to those of node 1.
    const CQVBndFrc* last = o->GetNode2Frc();
    return last ? last->GetFrcValue() : o->GetFrcValue();
}

const double* Node2Values(const CQVBndSpr* o)
{
    const CQVBndSpr* last = o->GetNode2Spr();
    return last ? last->GetSprValue() : o->GetSprValue();
}

// values[i] replaced by given[i] where the flag is clear.
void Merge(double* values, const double* given, const int* flags)
{
    // With own values {1, 2, 3}, given {9, 8, 7} and flags {0, 1, 0} the result is {9, 2, 7}: the
    // flagged middle value stays the object's own.
    for (int i = 0; i < 3; ++i)
        if (!flags[i])
            values[i] = given[i];
}

void RelabelLoad(CWnd* page, int option)
{
    // Both 0 and -1, the latter meaning no selection, give the local labels.
    const BOOL local = option < 1;
    for (int id : {1084, 1086})
        SetWindow_Text(page, id, local ? "Fn=" : "Fx=");
    for (int id : {1085, 1087})
        SetWindow_Text(page, id, local ? "Fs=" : "Fy=");
}

} // namespace

// ================================================================ displacement

IMPLEMENT_DYNCREATE(CQVDspPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVDspPropertyPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, 1118, &CQVDspPropertyPage::OnRadioFixed)
    ON_CONTROL(BN_CLICKED, 1119, &CQVDspPropertyPage::OnRadioFlexible)
    ON_CONTROL(BN_CLICKED, 1120, &CQVDspPropertyPage::OnClickFixed)
    ON_CONTROL(BN_CLICKED, 1121, &CQVDspPropertyPage::OnClickFixed)
    ON_CONTROL(BN_CLICKED, 1122, &CQVDspPropertyPage::OnClickFixed)
END_MESSAGE_MAP()

CQVDspPropertyPage::CQVDspPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_bFix{},
      m_dValue{}, m_nMode(-1), m_bMulti{}
{
}

void CQVDspPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVDspPropertyPage::SetObject(CQVDrwList* pList)
{
    QVBindPageList(*this, pList, [this](const CQVBndDsp* f, const CQVBndDsp* o) {
        // Each bit is compared by itself as 0 or 1. For two constraints that differ only in the
        // rotation bit, the X and Y comparisons see equal values and just the rotation's sees a
        // difference.
        const int t0 = f->GetConstraintType(), t = o->GetConstraintType();
        const double* v0 = f->GetConstraintValue();
        for (int i = 0; i < 3; ++i)
            SetMultiIntFlag(m_bMulti[M_FIXX + i], (t0 & kDspBits[i]) != 0, (t & kDspBits[i]) != 0);
        for (int i = 0; i < 3; ++i)
            SetMultiDoubleFlag(m_bMulti[M_VALX + i], v0[i], o->GetConstraintValue()[i]);
        SetMultiIntFlag(m_bMulti[M_MODE], (t0 & QV_DSP_FLEXIBLE) != 0, (t & QV_DSP_FLEXIBLE) != 0);
    });
}

void CQVDspPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Check(pDX, kDspChecks[i], m_bFix[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kDspValues[i], m_dValue[i]);
    // A mixed list has m_nMode -1, which shows neither button. Saving in that state yields -1
    // again, and the test below leaves m_nMode as it was.
    int mode = m_nMode;
    DDX_Radio(pDX, 1118, mode);
    if (pDX->m_bSaveAndValidate && mode >= 0)
        m_nMode = mode;
}

BOOL CQVDspPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    const int type = m_pObject->GetConstraintType();
    for (int i = 0; i < 3; ++i)
        m_bFix[i] = (type & kDspBits[i]) ? BST_CHECKED : BST_UNCHECKED;
    // Neither mode is preselected for a mixed list, so the user has to choose one before
    // UpdateObject writes.
    m_nMode = m_bMulti[M_MODE] ? -1 : ((type & QV_DSP_FLEXIBLE) ? 1 : 0);
    std::memcpy(m_dValue, m_pObject->GetConstraintValue(), sizeof m_dValue);
    // A mixed mode of -1 counts as not flexible here: the checks are enabled and the value edits
    // disabled.
    EnableDisplacementControls(this, m_nMode == 1);
    UpdateData(FALSE);
    // Done after UpdateData(FALSE), which would otherwise set the boxes back to the plain checked
    // or unchecked state held in m_bFix.
    for (int i = 0; i < 3; ++i)
        if (m_bMulti[M_FIXX + i])
            if (CButton* b = dynamic_cast<CButton*>(GetDlgItem(kDspChecks[i])))
                b->SetCheck(BST_INDETERMINATE);
    BlankMixed(this, kDspValues, m_bMulti + M_VALX, 3);
    return TRUE;
}

BOOL CQVDspPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flags[M_COUNT] = {};
    double values[3];
    // Starting from the members means that an edit left blank keeps its earlier number in
    // m_dValue, while its flag stops that number from being written.
    std::memcpy(values, m_dValue, sizeof values);
    if (!ReadEdits(this, kDspValues, 3, values, flags + M_VALX))
        return FALSE;
    int fix[3];
    std::memcpy(fix, m_bFix, sizeof fix);
    for (int i = 0; i < 3; ++i)
    {
        CButton* b = dynamic_cast<CButton*>(GetDlgItem(kDspChecks[i]));
        // A missing check box is treated like an indeterminate one: its bit is flagged and each
        // object keeps its own.
        const int state = b ? b->GetCheck() : BST_INDETERMINATE;
        if (state == BST_INDETERMINATE)
            flags[M_FIXX + i] = 1;
        else
            fix[i] = state;
    }
    int mode = m_nMode;
    // With neither button checked, the mode is flagged and UpdateObject leaves the entire list
    // untouched.
    if (IsDlgButtonChecked(1118))
        mode = 0;
    else if (IsDlgButtonChecked(1119))
        mode = 1;
    else
        flags[M_MODE] = 1;
    // Nothing below can refuse any more, so flags, values, checks and mode change together and
    // always describe the same input.
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    std::memcpy(m_dValue, values, sizeof m_dValue);
    std::memcpy(m_bFix, fix, sizeof m_bFix);
    m_nMode = mode;
    return TRUE;
}

BOOL CQVDspPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVDspPropertyPage::UpdateObject()
{
    // Until OnInitDialog has loaded the object, the members still hold the constructor's values;
    // writing those would replace the object's data with zeros.
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (!m_pObject || m_nMode < 0)
            return;
        // For a single object the flexible mode replaces the whole type, so its fixed bits are
        // dropped and the three values are written.
        if (m_nMode == 1)
        {
            m_pObject->SetConstraintType(QV_DSP_FLEXIBLE);
            m_pObject->SetConstraintValue(m_dValue);
            return;
        }
        // Fixed: only the checked bits, and the values stay as they were.
        // A box left indeterminate keeps the object's own bit.
        const int own = m_pObject->GetConstraintType();
        // Built from zero, so the flexible bit is dropped. With X checked, Y clear and the
        // rotation box indeterminate on an object that has the rotation bit, the type becomes
        // QV_DSP_X | QV_DSP_ROTATION.
        int type = 0;
        for (int i = 0; i < 3; ++i)
        {
            if (m_bFix[i] == BST_INDETERMINATE)
                type |= own & kDspBits[i];
            else if (m_bFix[i])
                type |= kDspBits[i];
        }
        m_pObject->SetConstraintType(type);
        return;
    }
    // No mode chosen for a mixed list: nothing at all is written.
    if (!m_pList || m_bMulti[M_MODE] || m_nMode < 0)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVBndDsp* o = (CQVBndDsp*)m_pList->GetNext(pos);
        // List mode starts from each object's own type and changes single bits, so bits that the
        // page does not handle and flagged ones survive. Going flexible keeps the fixed bits here,
        // unlike the single case.
        int type = o->GetConstraintType();
        if (m_nMode == 1)
            type |= QV_DSP_FLEXIBLE;
        else
            type &= ~QV_DSP_FLEXIBLE;
        for (int i = 0; i < 3; ++i)
        {
            // A mixed bit is skipped rather than cleared: an object with X fixed stays fixed in X,
            // and one without stays free.
            if (m_bMulti[M_FIXX + i])
                continue;
            if (m_bFix[i])
                type |= kDspBits[i];
            else
                type &= ~kDspBits[i];
        }
        o->SetConstraintType(type);
        // The values are merged in both modes, so an unflagged value reaches each object even when
        // the fixed mode was chosen.
        double v[3];
        std::memcpy(v, o->GetConstraintValue(), sizeof v);
        Merge(v, m_dValue, m_bMulti + M_VALX);
        o->SetConstraintValue(v);
    }
}

BOOL CQVDspPropertyPage::OnApply() { return QVPageApply(*this); }

void CQVDspPropertyPage::OnRadioFixed()
{
    // The choice itself is not stored here; the next exchange, or OnKillActive for a list, reads
    // it from the buttons.
    EnableDisplacementControls(this, FALSE);
    SetModified(TRUE);
}

void CQVDspPropertyPage::OnRadioFlexible()
{
    EnableDisplacementControls(this, TRUE);
    SetModified(TRUE);
}

void CQVDspPropertyPage::OnClickFixed() { SetModified(TRUE); }

// ================================================================ concentrated load

IMPLEMENT_DYNCREATE(CQVFrcPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVFrcPropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1110, &CQVFrcPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1111, &CQVFrcPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1112, &CQVFrcPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1060, &CQVFrcPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1061, &CQVFrcPropertyPage::OnChangeModified)
END_MESSAGE_MAP()

namespace
{
// Fx, Fy, M, arrow scale, display length: the flags' order.
const int kFrcIds[CQVFrcPropertyPage::M_COUNT] = {1110, 1111, 1112, 1061, 1060};
} // namespace

CQVFrcPropertyPage::CQVFrcPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dValue{},
      m_dArrowPercent(0), m_dFrcLength(0), m_bMulti{}
{
}

void CQVFrcPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVFrcPropertyPage::SetObject(CQVDrwList* pList)
{
    // Five values are compared separately, so loads that differ only in M still allow Fx, Fy, the
    // arrow scale and the display length to be set for the whole list.
    QVBindPageList(*this, pList, [this](const CQVBndFrc* f, const CQVBndFrc* o) {
        for (int i = 0; i < 3; ++i)
            SetMultiDoubleFlag(m_bMulti[M_FX + i], f->GetFrcValue()[i], o->GetFrcValue()[i]);
        SetMultiDoubleFlag(m_bMulti[M_ARROW], f->GetArrowPercent(), o->GetArrowPercent());
        SetMultiDoubleFlag(m_bMulti[M_LENGTH], f->GetFrcLength(), o->GetFrcLength());
    });
}

void CQVFrcPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kFrcIds[M_FX + i], m_dValue[i]);
    DDX_Text_Fix(pDX, 1060, m_dFrcLength);
    DDX_Text_Fix(pDX, 1061, m_dArrowPercent);
}

BOOL CQVFrcPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    std::memcpy(m_dValue, m_pObject->GetFrcValue(), sizeof m_dValue);
    m_dFrcLength = m_pObject->GetFrcLength();
    m_dArrowPercent = m_pObject->GetArrowPercent();
    // The exchange writes numbers into all five edits, so the mixed ones can be blanked only
    // afterwards.
    UpdateData(FALSE);
    BlankMixed(this, kFrcIds, m_bMulti, M_COUNT);
    return TRUE;
}

BOOL CQVFrcPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flags[M_COUNT] = {};
    // Laid out in the order of kFrcIds, with the arrow scale ahead of the display length. Swapping
    // the last two here would read the length edit into the arrow scale.
    double v[M_COUNT] = {m_dValue[0], m_dValue[1], m_dValue[2], m_dArrowPercent, m_dFrcLength};
    if (!ReadEdits(this, kFrcIds, M_COUNT, v, flags))
        return FALSE;
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    // The size is that of m_dValue, so only the first three of the five entries are copied; the
    // other two follow by name.
    std::memcpy(m_dValue, v, sizeof m_dValue);
    m_dArrowPercent = v[M_ARROW];
    m_dFrcLength = v[M_LENGTH];
    return TRUE;
}

BOOL CQVFrcPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVFrcPropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (!m_pObject)
            return;
        // No flags are consulted for a single object: each value was loaded from it or typed for
        // it.
        m_pObject->SetFrcValue(m_dValue);
        m_pObject->SetFrcLength(m_dFrcLength);
        m_pObject->SetArrowPercent(m_dArrowPercent);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVBndFrc* o = (CQVBndFrc*)m_pList->GetNext(pos);
        // The object's own three values are fetched first because SetFrcValue takes them all at
        // once; a flagged component then goes back unchanged.
        double v[3];
        std::memcpy(v, o->GetFrcValue(), sizeof v);
        Merge(v, m_dValue, m_bMulti + M_FX);
        o->SetFrcValue(v);
        if (!m_bMulti[M_ARROW])
            o->SetArrowPercent(m_dArrowPercent);
        if (!m_bMulti[M_LENGTH])
            o->SetFrcLength(m_dFrcLength);
    }
}

BOOL CQVFrcPropertyPage::OnApply() { return QVPageApply(*this); }

void CQVFrcPropertyPage::OnChangeModified() { SetModified(TRUE); }

// ================================================================ distributed load

IMPLEMENT_DYNCREATE(CQVTractionPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVTractionPropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1110, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1111, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1112, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1113, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1114, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1115, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1060, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1061, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1062, &CQVTractionPropertyPage::OnChangeModified)
    ON_CONTROL(CBN_SELCHANGE, 1083, &CQVTractionPropertyPage::OnSelchangeComboCoord)
END_MESSAGE_MAP()

namespace
{
// The edits in the flags' order from M_N1A: node 1, node 2, spacing, arrow
// scale, display length.
const int kTractionEdits[9] = {1110, 1111, 1112, 1113, 1114, 1115, 1062, 1061, 1060};
} // namespace

CQVTractionPropertyPage::CQVTractionPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dNode1{},
      m_dNode2{}, m_dFrcLength(0), m_dArrowPercent(0), m_dSpacing(0), m_nCoordOption(0), m_bMulti{}
{
}

void CQVTractionPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVTractionPropertyPage::SetObject(CQVDrwList* pList)
{
    QVBindPageList(*this, pList, [this](const CQVBndFrc* f, const CQVBndFrc* o) {
        SetMultiIntFlag(m_bMulti[M_COORD], f->GetCoordOption(), o->GetCoordOption());
        // Node 2 is compared through Node2Values, so chains of different lengths are judged by
        // their last links and not by the links between.
        for (int i = 0; i < 3; ++i)
        {
            SetMultiDoubleFlag(m_bMulti[M_N1A + i], f->GetFrcValue()[i], o->GetFrcValue()[i]);
            SetMultiDoubleFlag(m_bMulti[M_N2A + i], Node2Values(f)[i], Node2Values(o)[i]);
        }
        SetMultiDoubleFlag(m_bMulti[M_SPACING], f->GetSpacing(), o->GetSpacing());
        SetMultiDoubleFlag(m_bMulti[M_ARROW], f->GetArrowPercent(), o->GetArrowPercent());
        SetMultiDoubleFlag(m_bMulti[M_LENGTH], f->GetFrcLength(), o->GetFrcLength());
    });
}

void CQVTractionPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kNode1[i], m_dNode1[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kNode2[i], m_dNode2[i]);
    DDX_Text_Fix(pDX, 1060, m_dFrcLength);
    DDX_Text_Fix(pDX, 1061, m_dArrowPercent);
    DDX_Text_Fix(pDX, 1062, m_dSpacing);
    // Checked only while saving, so a stored spacing of 0 can still be displayed. Fail ends the
    // exchange, and the page is not left with a spacing that cannot end the symbol walk.
    if (pDX->m_bSaveAndValidate && !SpacingOk(this, 1062, m_dSpacing))
        pDX->Fail();
    QVExchangeChoice(pDX, 1083, m_nCoordOption);
}

BOOL CQVTractionPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    // The entries must exist before the UpdateData(FALSE) below, which selects one of them by
    // m_nCoordOption. This also runs without a bound object, so the combo is never left unfilled.
    FillFrcCoordOptions(dynamic_cast<CComboBox*>(GetDlgItem(1083)));
    if (!m_pObject)
        return TRUE;
    std::memcpy(m_dNode1, m_pObject->GetFrcValue(), sizeof m_dNode1);
    std::memcpy(m_dNode2, Node2Values(m_pObject), sizeof m_dNode2);
    m_dFrcLength = m_pObject->GetFrcLength();
    m_dArrowPercent = m_pObject->GetArrowPercent();
    m_dSpacing = m_pObject->GetSpacing();
    m_nCoordOption = m_pObject->GetCoordOption();
    UpdateData(FALSE);
    // Set once at the start, because OnSelchangeComboCoord relabels only when the user changes the
    // choice. A mixed list shows the labels of the bound object's option.
    RelabelLoad(this, m_pObject->GetCoordOption());
    SetWindow_ComboMulti(this, m_bMulti[M_COORD], 1083);
    BlankMixed(this, kTractionEdits, m_bMulti + M_N1A, 9);
    return TRUE;
}

BOOL CQVTractionPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flags[M_COUNT] = {};
    // The layout follows kTractionEdits: 0 to 2 are node 1, 3 to 5 node 2, then spacing, arrow
    // scale and display length. The copies back at the end rely on the same positions.
    double v[9];
    std::memcpy(v, m_dNode1, sizeof m_dNode1);
    std::memcpy(v + 3, m_dNode2, sizeof m_dNode2);
    v[6] = m_dSpacing;
    v[7] = m_dArrowPercent;
    v[8] = m_dFrcLength;
    if (!ReadEdits(this, kTractionEdits, 9, v, flags + M_N1A))
        return FALSE;
    // A blank spacing means that each object keeps its own, so there is nothing to check. An
    // entered 0 or -2 returns FALSE, and none of the input is committed.
    if (!flags[M_SPACING] && !SpacingOk(this, 1062, v[6]))
        return FALSE;
    int option = m_nCoordOption;
    // Read after the last point of refusal; the combo itself cannot hold the page back.
    GetWindow_ComboInt(this, 1083, flags[M_COORD], option);
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    std::memcpy(m_dNode1, v, sizeof m_dNode1);
    std::memcpy(m_dNode2, v + 3, sizeof m_dNode2);
    m_dSpacing = v[6];
    m_dArrowPercent = v[7];
    m_dFrcLength = v[8];
    m_nCoordOption = option;
    return TRUE;
}

BOOL CQVTractionPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVTractionPropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (!m_pObject)
            return;
        m_pObject->SetFrcLength(m_dFrcLength);
        m_pObject->SetSpacing(m_dSpacing);
        m_pObject->SetArrowPercent(m_dArrowPercent);
        m_pObject->SetCoordOption(m_nCoordOption);
        m_pObject->SetFrcValue(m_dNode1);
        // Sets the far end separately from this node's own values, so a load that varies along the
        // chain keeps two different ends.
        m_pObject->SetNode2FrcValue(m_dNode2);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVBndFrc* o = (CQVBndFrc*)m_pList->GetNext(pos);
        if (!m_bMulti[M_COORD])
            o->SetCoordOption(m_nCoordOption);
        double v[3];
        std::memcpy(v, o->GetFrcValue(), sizeof v);
        Merge(v, m_dNode1, m_bMulti + M_N1A);
        o->SetFrcValue(v);
        // Reloaded after node 1 has been set. Where there is no chain, Node2Values returns this
        // object's own values, so the merge starts from what was just written for node 1.
        std::memcpy(v, Node2Values(o), sizeof v);
        Merge(v, m_dNode2, m_bMulti + M_N2A);
        o->SetNode2FrcValue(v);
        // Spacing, arrow scale and length are single numbers with their own setters, so a flagged
        // one is simply not written and needs no merge.
        if (!m_bMulti[M_SPACING])
            o->SetSpacing(m_dSpacing);
        if (!m_bMulti[M_ARROW])
            o->SetArrowPercent(m_dArrowPercent);
        if (!m_bMulti[M_LENGTH])
            o->SetFrcLength(m_dFrcLength);
    }
}

BOOL CQVTractionPropertyPage::OnApply() { return QVPageApply(*this); }

void CQVTractionPropertyPage::OnChangeModified() { SetModified(TRUE); }

void CQVTractionPropertyPage::OnSelchangeComboCoord()
{
    SetModified(TRUE);
    const int sel = ComboSelectionOf(this, 1083);
    // Without a selection the last option is kept, so -1 never reaches the object through
    // m_nCoordOption.
    if (sel >= 0)
        m_nCoordOption = sel;
    RelabelLoad(this, sel);
}

// ================================================================ pore pressure

IMPLEMENT_DYNCREATE(CQVPrpPropertyPage, CPropertyPage)

CQVPrpPropertyPage::CQVPrpPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dValue(0),
      m_bMulti(0)
{
}

void CQVPrpPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVPrpPropertyPage::SetObject(CQVDrwList* pList)
{
    // The page has a single value, so one flag replaces the array that the other pages use.
    QVBindPageList(*this, pList, [this](const CQVBndPrp* f, const CQVBndPrp* o) {
        SetMultiDoubleFlag(m_bMulti, f->GetPrpValue(), o->GetPrpValue());
    });
}

void CQVPrpPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1080, m_dValue);
}

BOOL CQVPrpPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_dValue = m_pObject->GetPrpValue();
    UpdateData(FALSE);
    // Blanked after the exchange, so a mixed list does not appear to share the first value.
    SetWindow_Multi(this, m_bMulti, 1080);
    return TRUE;
}

BOOL CQVPrpPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flag = 0;
    double v = m_dValue;
    // A text that is no number keeps the page active, with m_dValue and m_bMulti unchanged.
    if (!GetWindow_Double(this, 1080, flag, v))
        return FALSE;
    m_bMulti = flag;
    m_dValue = v;
    return TRUE;
}

BOOL CQVPrpPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVPrpPropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (m_pObject)
            m_pObject->SetPrpValue(m_dValue);
        return;
    }
    // As this is the page's only value, a blank edit leaves nothing to write, and the list is not
    // walked at all.
    if (!m_pList || m_bMulti)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
        ((CQVBndPrp*)m_pList->GetNext(pos))->SetPrpValue(m_dValue);
}

// ================================================================ concentrated spring

IMPLEMENT_DYNCREATE(CQVSpr1PropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVSpr1PropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1110, &CQVSpr1PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1111, &CQVSpr1PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1112, &CQVSpr1PropertyPage::OnChangeModified)
    ON_CONTROL(CBN_SELCHANGE, 1088, &CQVSpr1PropertyPage::OnChangeModified)
END_MESSAGE_MAP()

CQVSpr1PropertyPage::CQVSpr1PropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dValue{},
      m_nDirectionOption(0), m_bMulti{}
{
}

void CQVSpr1PropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVSpr1PropertyPage::SetObject(CQVDrwList* pList)
{
    // The direction option and the three stiffness values are flagged apart, so one can be made
    // common to the list while the others stay different.
    QVBindPageList(*this, pList, [this](const CQVBndSpr* f, const CQVBndSpr* o) {
        SetMultiIntFlag(m_bMulti[M_OPTION], f->GetDirectionOption(), o->GetDirectionOption());
        for (int i = 0; i < 3; ++i)
            SetMultiDoubleFlag(m_bMulti[M_KX + i], f->GetSprValue()[i], o->GetSprValue()[i]);
    });
}

void CQVSpr1PropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kNode1[i], m_dValue[i]);
    QVExchangeChoice(pDX, 1088, m_nDirectionOption);
}

BOOL CQVSpr1PropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    std::memcpy(m_dValue, m_pObject->GetSprValue(), sizeof m_dValue);
    m_nDirectionOption = m_pObject->GetDirectionOption();
    // Both calls below must follow this exchange, which would otherwise fill the mixed combo and
    // edits with the bound object's values.
    UpdateData(FALSE);
    SetWindow_ComboMulti(this, m_bMulti[M_OPTION], 1088);
    BlankMixed(this, kNode1, m_bMulti + M_KX, 3);
    return TRUE;
}

BOOL CQVSpr1PropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flags[M_COUNT] = {};
    double v[3];
    // Preloaded, so that a component left blank holds its former number beside a raised flag
    // instead of an undefined one.
    std::memcpy(v, m_dValue, sizeof v);
    // kNode1 serves directly as the id list here, since this page has three edits and their flags
    // start at M_KX.
    if (!ReadEdits(this, kNode1, 3, v, flags + M_KX))
        return FALSE;
    int option = m_nDirectionOption;
    GetWindow_ComboInt(this, 1088, flags[M_OPTION], option);
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    std::memcpy(m_dValue, v, sizeof m_dValue);
    m_nDirectionOption = option;
    return TRUE;
}

BOOL CQVSpr1PropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVSpr1PropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (!m_pObject)
            return;
        m_pObject->SetSprValue(m_dValue);
        m_pObject->SetDirectionOption(m_nDirectionOption);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVBndSpr* o = (CQVBndSpr*)m_pList->GetNext(pos);
        double v[3];
        std::memcpy(v, o->GetSprValue(), sizeof v);
        // With all three edits blank this writes the spring's own values back, so changing only
        // the direction option leaves the stiffness as it was.
        Merge(v, m_dValue, m_bMulti + M_KX);
        o->SetSprValue(v);
        if (!m_bMulti[M_OPTION])
            o->SetDirectionOption(m_nDirectionOption);
    }
}

BOOL CQVSpr1PropertyPage::OnApply() { return QVPageApply(*this); }

void CQVSpr1PropertyPage::OnChangeModified() { SetModified(TRUE); }

// ================================================================ distributed spring

IMPLEMENT_DYNCREATE(CQVSpr2PropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVSpr2PropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1110, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1111, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1112, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1113, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1114, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1115, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(EN_CHANGE, 1062, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(CBN_SELCHANGE, 1088, &CQVSpr2PropertyPage::OnChangeModified)
    ON_CONTROL(CBN_SELCHANGE, 1083, &CQVSpr2PropertyPage::OnSelchangeComboCoord)
END_MESSAGE_MAP()

namespace
{
// The edits in the flags' order from M_N1A: node 1, node 2, spacing.
const int kSpr2Edits[7] = {1110, 1111, 1112, 1113, 1114, 1115, 1062};
} // namespace

CQVSpr2PropertyPage::CQVSpr2PropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dNode1{},
      m_dNode2{}, m_dSpacing(0), m_nCoordOption(0), m_nDirectionOption(0), m_bMulti{}
{
}

void CQVSpr2PropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVSpr2PropertyPage::SetObject(CQVDrwList* pList)
{
    // Seven numbers and two options are compared. For node 2 the value of the chain's last link
    // counts, or the object's own when it has no chain.
    QVBindPageList(*this, pList, [this](const CQVBndSpr* f, const CQVBndSpr* o) {
        SetMultiIntFlag(m_bMulti[M_OPTION], f->GetDirectionOption(), o->GetDirectionOption());
        SetMultiIntFlag(m_bMulti[M_COORD], f->GetCoordOption(), o->GetCoordOption());
        for (int i = 0; i < 3; ++i)
        {
            SetMultiDoubleFlag(m_bMulti[M_N1A + i], f->GetSprValue()[i], o->GetSprValue()[i]);
            SetMultiDoubleFlag(m_bMulti[M_N2A + i], Node2Values(f)[i], Node2Values(o)[i]);
        }
        SetMultiDoubleFlag(m_bMulti[M_SPACING], f->GetSpacing(), o->GetSpacing());
    });
}

void CQVSpr2PropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kNode1[i], m_dNode1[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, kNode2[i], m_dNode2[i]);
    DDX_Text_Fix(pDX, 1062, m_dSpacing);
    // The same rule as for distributed loads: a spacing must be finite and above 0 to be saved,
    // but any stored one can be shown.
    if (pDX->m_bSaveAndValidate && !SpacingOk(this, 1062, m_dSpacing))
        pDX->Fail();
    QVExchangeChoice(pDX, 1083, m_nCoordOption);
    QVExchangeChoice(pDX, 1088, m_nDirectionOption);
}

BOOL CQVSpr2PropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    std::memcpy(m_dNode1, m_pObject->GetSprValue(), sizeof m_dNode1);
    // Copied out of the object, so that edits to the node 2 members leave the chain alone until
    // UpdateObject runs.
    std::memcpy(m_dNode2, Node2Values(m_pObject), sizeof m_dNode2);
    m_dSpacing = m_pObject->GetSpacing();
    m_nCoordOption = m_pObject->GetCoordOption();
    m_nDirectionOption = m_pObject->GetDirectionOption();
    // The labels stay the template's until the option is changed.
    UpdateData(FALSE);
    SetWindow_ComboMulti(this, m_bMulti[M_OPTION], 1088);
    SetWindow_ComboMulti(this, m_bMulti[M_COORD], 1083);
    // Seven edits in the order of kSpr2Edits, with flags counted from M_N1A; the two combos have
    // flags of their own and are marked above.
    BlankMixed(this, kSpr2Edits, m_bMulti + M_N1A, 7);
    return TRUE;
}

BOOL CQVSpr2PropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    int flags[M_COUNT] = {};
    double v[7];
    // Positions 0 to 2 are node 1, 3 to 5 node 2 and 6 the spacing, matching kSpr2Edits and the
    // flags from M_N1A.
    std::memcpy(v, m_dNode1, sizeof m_dNode1);
    std::memcpy(v + 3, m_dNode2, sizeof m_dNode2);
    v[6] = m_dSpacing;
    if (!ReadEdits(this, kSpr2Edits, 7, v, flags + M_N1A))
        return FALSE;
    // The flag is tested first: for a blank edit v[6] still holds the earlier spacing, which is
    // not the user's input and will not be written.
    if (!flags[M_SPACING] && !SpacingOk(this, 1062, v[6]))
        return FALSE;
    int option = m_nDirectionOption, coord = m_nCoordOption;
    GetWindow_ComboInt(this, 1088, flags[M_OPTION], option);
    GetWindow_ComboInt(this, 1083, flags[M_COORD], coord);
    // Reached only when all seven edits were accepted, so UpdateObject never meets new flags
    // beside old values.
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    std::memcpy(m_dNode1, v, sizeof m_dNode1);
    std::memcpy(m_dNode2, v + 3, sizeof m_dNode2);
    m_dSpacing = v[6];
    m_nDirectionOption = option;
    m_nCoordOption = coord;
    return TRUE;
}

BOOL CQVSpr2PropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVSpr2PropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        if (!m_pObject)
            return;
        m_pObject->SetSpacing(m_dSpacing);
        m_pObject->SetCoordOption(m_nCoordOption);
        m_pObject->SetDirectionOption(m_nDirectionOption);
        m_pObject->SetSprValue(m_dNode1);
        m_pObject->SetNode2SprValue(m_dNode2);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVBndSpr* o = (CQVBndSpr*)m_pList->GetNext(pos);
        if (!m_bMulti[M_OPTION])
            o->SetDirectionOption(m_nDirectionOption);
        if (!m_bMulti[M_COORD])
            o->SetCoordOption(m_nCoordOption);
        double v[3];
        std::memcpy(v, o->GetSprValue(), sizeof v);
        Merge(v, m_dNode1, m_bMulti + M_N1A);
        o->SetSprValue(v);
        // v is reused for node 2 and so must be loaded afresh; otherwise flagged components would
        // carry over from node 1.
        std::memcpy(v, Node2Values(o), sizeof v);
        Merge(v, m_dNode2, m_bMulti + M_N2A);
        o->SetNode2SprValue(v);
        if (!m_bMulti[M_SPACING])
            o->SetSpacing(m_dSpacing);
    }
}

BOOL CQVSpr2PropertyPage::OnApply() { return QVPageApply(*this); }

void CQVSpr2PropertyPage::OnChangeModified() { SetModified(TRUE); }

void CQVSpr2PropertyPage::OnSelchangeComboCoord()
{
    SetModified(TRUE);
    const int sel = ComboSelectionOf(this, 1083);
    if (sel >= 0)
        m_nCoordOption = sel;
    // Passes the selection and not the member, so with nothing selected the labels turn local
    // while m_nCoordOption keeps its last value.
    RelabelSpringControls(this, sel);
}
