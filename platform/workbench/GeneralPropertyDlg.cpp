/*
 * Shows and writes the attributes that drawing objects share: name, layer, type, stages, colour,
 * line style and fill. SetCurrentView supplies the document that fills the combo boxes and
 * translates stages to list positions, so it has to be called before the page is created.
 * SetObject binds one object or a list, flagging attributes that differ, and OnInitDialog loads
 * members and controls. The selection handlers store combo choices in the members at once, while
 * the edit boxes and the fill combo are read when the page is left. UpdateObject then writes the
 * members, skipping flagged attributes for a list.
 */
#include "GeneralPropertyDlg.h"

#include "QVDoc.h"
#include "QVGLPolygonPatterns.h"
#include "QVGeometry.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "QVView.h"
#include "bcg_colorbutton.h"
#include "fw_dlgs.h"
#include "fw_msgbox.h"

#include <cfloat>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CGeneralPropertyDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CGeneralPropertyDlg, CPropertyPage)
    ON_CONTROL(BN_CLICKED, 1021, &CGeneralPropertyDlg::OnButtonColor)
    ON_CONTROL(CBN_SELCHANGE, 1042, &CGeneralPropertyDlg::OnSelchangeComboLayer)
    ON_CONTROL(CBN_SELCHANGE, 1044, &CGeneralPropertyDlg::OnSelchangeComboStartStage)
    ON_CONTROL(CBN_SELCHANGE, 1045, &CGeneralPropertyDlg::OnSelchangeComboEndStage)
    ON_CONTROL(CBN_SELCHANGE, 1043, &CGeneralPropertyDlg::OnSelchangeComboType)
    ON_CONTROL(EN_CHANGE, 1041, &CGeneralPropertyDlg::OnChangeEditName)
    ON_CONTROL(EN_CHANGE, 1046, &CGeneralPropertyDlg::OnChangeEditName)
    ON_CONTROL(EN_CHANGE, 1047, &CGeneralPropertyDlg::OnChangeEditName)
    ON_CONTROL(EN_CHANGE, 1048, &CGeneralPropertyDlg::OnChangeEditName)
    ON_CONTROL(CBN_SELCHANGE, 1049, &CGeneralPropertyDlg::OnChangeEditName)
END_MESSAGE_MAP()

namespace
{
// Both words of the end stage set to this value mean that the object has no end stage; the combo
// shows it as its last entry.
const WORD kNever = 0xFFFF;

// Turns the object's WORD pattern into the signed short the page edits. 0xFFFF becomes -1, and the
// cast back to WORD on writing restores 0xFFFF.
void Stipple(CQVDrwGeneral* obj, int* factor, short* pattern)
{
    WORD w = 0;
    obj->GetLineStipple(factor, &w);
    *pattern = (short)w;
}
} // namespace

CGeneralPropertyDlg::CGeneralPropertyDlg()
    : CPropertyPage(IDD), m_nLinePattern(0), m_iPatternScale(0), m_fLineWidth(0), m_iFillIndex(-1), m_pView(NULL),
      m_pDoc(NULL), m_pObject(NULL), m_pList(NULL), m_color(0), m_wAddStage{0, 0}, m_wExcStage{0, 0}, m_iType(0),
      m_bInitialised(0), m_bListMode(0), m_bMulti{}, m_bLockWarned(0)
{
}

CGeneralPropertyDlg::~CGeneralPropertyDlg() {}

// Without a view m_pDoc is NULL: the layer, type and start stage lists then stay empty and no
// stage can be looked up.
void CGeneralPropertyDlg::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView ? pView->GetDocument() : NULL;
}

void CGeneralPropertyDlg::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CGeneralPropertyDlg::SetObject(CQVDrwList* pList)
{
    // Compares o with the first object. A difference in any attribute marks that attribute as
    // mixed for the whole list.
    QVBindPageList(*this, pList, [this](CQVDrwGeneral* first, CQVDrwGeneral* o) {
        int f0 = 0, f = 0;
        short p0 = 0, p = 0;
        Stipple(first, &f0, &p0);
        WORD a0[2], e0[2];
        first->GetAddStage(&a0[0], &a0[1]);
        first->GetExcStage(&e0[0], &e0[1]);
        // Once the names are known to differ, further comparisons are skipped and the flag stays
        // set.
        if (!m_bMulti[M_NAME] && std::strcmp(o->GetName(), first->GetName()) != 0)
            m_bMulti[M_NAME] = 1;
        if (!m_bMulti[M_LAYER] && std::strcmp(o->GetLayerName(), first->GetLayerName()) != 0)
            m_bMulti[M_LAYER] = 1;
        SetMultiIntFlag(m_bMulti[M_TYPE], first->GetType(), o->GetType());
        WORD a[2], e[2];
        o->GetAddStage(&a[0], &a[1]);
        o->GetExcStage(&e[0], &e[1]);
        // Both words of a stage share one flag, so a difference in either marks it. This needs
        // SetMultiIntFlag to leave a flag alone that is already set.
        SetMultiIntFlag(m_bMulti[M_ADD], a0[0], a[0]);
        SetMultiIntFlag(m_bMulti[M_ADD], a0[1], a[1]);
        SetMultiIntFlag(m_bMulti[M_EXC], e0[0], e[0]);
        SetMultiIntFlag(m_bMulti[M_EXC], e0[1], e[1]);
        SetMultiIntFlag(m_bMulti[M_COLOR], (int)first->GetColor(), (int)o->GetColor());
        SetMultiDoubleFlag(m_bMulti[M_WIDTH], first->GetThickness(), o->GetThickness());
        Stipple(o, &f, &p);
        SetMultiIntFlag(m_bMulti[M_PATTERN], p0, p);
        SetMultiIntFlag(m_bMulti[M_SCALE], f0, f);
        SetMultiIntFlag(m_bMulti[M_FILL], first->GetFillMode(), o->GetFillMode());
    });
}

void CGeneralPropertyDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1041, m_strName);
    DDX_Text_Fix(pDX, 1046, m_nLinePattern);
    DDX_Text_Fix(pDX, 1047, m_iPatternScale);
    // Has to follow the exchange of its own field, because a failed check reports on the control
    // prepared last.
    DDV_MinMaxInt(pDX, m_iPatternScale, 1, 256);
    DDX_Text_Fix(pDX, 1048, m_fLineWidth);
    // A fill mode that names no entry shows no selection; it is then kept.
    int fill = m_iFillIndex;
    DDX_CBIndex(pDX, 1049, fill);
    // Reading back -1, no selection, leaves the member as it was: an index of 40 in a shorter list
    // survives a visit to the page.
    if (!pDX->m_bSaveAndValidate || fill >= 0)
        m_iFillIndex = fill;
}

BOOL CGeneralPropertyDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    int nStages = 0;
    if (m_pDoc)
    {
        m_pDoc->RegisterLayers(Combo(1042));
        m_pDoc->RegisterStages(Combo(1044));
        // The count is also the position of the "never" entry added below. With three stages, they
        // take 0 to 2 and "never" takes 3. Start and end lists are filled by the same call, so
        // their positions can be compared.
        nStages = m_pDoc->RegisterStages(Combo(1045));
        m_pDoc->RegisterTypes(Combo(1043));
    }
    CString never;
    never.LoadString(41516);
    Combo(1045)->AddString(never);
    if (CQVGLPolygonPatterns* patterns = CQVDrwGeneral::GetGLPolygonPattern())
        patterns->RegisterPatterns(Combo(1049));
    else
    {
        // Stands in when there is no pattern table. Positions 0 and 1 match fill modes -2 and -1,
        // as the page uses mode + 2 as its index.
        Combo(1049)->AddString("不填充");
        Combo(1049)->AddString("实填充");
    }
    CBCGColorButton* button = ColorButton();
    if (button)
    {
        CString automatic, other;
        automatic.LoadString(41509);
        other.LoadString(41508);
        button->EnableAutomaticButton(automatic, RGB(255, 255, 255));
        button->EnableOtherButton(other);
        button->SetColumnsNumber(10);
    }
    CQVDrwGeneral* o = m_pObject;
    if (!o)
        return TRUE;

    m_strName = m_bMulti[M_NAME] ? CString() : o->GetName();

    // If the layer is not found in the list, nothing is selected, but m_strLayerName still holds
    // the object's layer and writing it changes nothing.
    Combo(1042)->SetCurSel(-1);
    if (m_bMulti[M_LAYER])
        m_strLayerName.Empty();
    else
    {
        m_strLayerName = o->GetLayerName();
        CComboBox* c = Combo(1042);
        for (int i = 0; i < c->GetCount(); ++i)
        {
            CString t;
            c->GetLBText(i, t);
            if (t == m_strLayerName)
            {
                c->SetCurSel(i);
                break;
            }
        }
    }

    // The stages are loaded even when mixed; the flag then just leaves the combo without a
    // selection.
    o->GetAddStage(&m_wAddStage[0], &m_wAddStage[1]);
    Combo(1044)->SetCurSel(m_bMulti[M_ADD] || !m_pDoc ? -1 : m_pDoc->Stage2Index(m_wAddStage[0], m_wAddStage[1]));
    o->GetExcStage(&m_wExcStage[0], &m_wExcStage[1]);
    if (m_bMulti[M_EXC])
        Combo(1045)->SetCurSel(-1);
    else if (m_wExcStage[0] == kNever && m_wExcStage[1] == kNever)
        Combo(1045)->SetCurSel(nStages);
    else
        Combo(1045)->SetCurSel(m_pDoc ? m_pDoc->Stage2Index(m_wExcStage[0], m_wExcStage[1]) : -1);

    if (m_bMulti[M_TYPE])
    {
        m_iType = -1;
        Combo(1043)->SetCurSel(-1);
    }
    else
    {
        m_iType = o->GetType();
        // The type number serves directly as list position, so RegisterTypes has to list the types
        // in number order from 0.
        Combo(1043)->SetCurSel(m_iType);
    }

    // 0, black, doubles as the mark for a mixed colour; OnKillActive reads it that way for a list.
    m_color = m_bMulti[M_COLOR] ? 0 : o->GetColor();
    if (button)
        button->SetColor(m_color);

    int factor = 0;
    short pattern = 0;
    Stipple(o, &factor, &pattern);
    m_fLineWidth = m_bMulti[M_WIDTH] ? 0.0f : o->GetThickness();
    m_nLinePattern = m_bMulti[M_PATTERN] ? 0 : pattern;
    m_iPatternScale = m_bMulti[M_SCALE] ? 0 : factor;
    // Modes start at -2 and positions at 0: mode 3 gives index 5, and UpdateObject subtracts 2
    // again. The -1 for a mixed fill is not written.
    m_iFillIndex = m_bMulti[M_FILL] ? -1 : o->GetFillMode() + 2;

    // Fills the edit boxes before the mixed ones are treated. The name and the combos need no such
    // call, being already empty or unselected.
    UpdateData(FALSE);
    SetWindow_Multi(this, m_bMulti[M_WIDTH], 1048);
    SetWindow_Multi(this, m_bMulti[M_PATTERN], 1046);
    SetWindow_Multi(this, m_bMulti[M_SCALE], 1047);
    return TRUE;
}

void CGeneralPropertyDlg::OnButtonColor()
{
    // The button has taken the user's choice; the automatic entry ("By
    // Layer") is white like any other colour.
    if (CBCGColorButton* button = ColorButton())
        m_color = button->GetColor();
    SetModified(TRUE);
}

// Checks the class before the cast, so a missing control or a plain button gives NULL, which the
// callers test for.
CBCGColorButton* CGeneralPropertyDlg::ColorButton() const
{
    CWnd* w = GetDlgItem(1021);
    return w && w->IsKindOf(RUNTIME_CLASS(CBCGColorButton)) ? (CBCGColorButton*)w : NULL;
}

void CGeneralPropertyDlg::OnSelchangeComboLayer()
{
    CComboBox* c = Combo(1042);
    const int sel = c->GetCurSel();
    // No selection means no new layer: the old name stays and the page is not marked as changed.
    if (sel < 0)
        return;
    c->GetLBText(sel, m_strLayerName);
    SetModified(TRUE);
}

void CGeneralPropertyDlg::OnSelchangeComboStartStage()
{
    const int sel = Combo(1044)->GetCurSel();
    if (sel >= 0 && m_pDoc)
        m_pDoc->Index2Stage(sel, &m_wAddStage[0], &m_wAddStage[1]);
    SetModified(TRUE);
}

void CGeneralPropertyDlg::OnSelchangeComboEndStage()
{
    CComboBox* end = Combo(1045);
    const int sel = end->GetCurSel();
    // The end must lie after the start in the list: with start position 2, end 2 is refused and 3
    // accepted. With no start selected (-1), any chosen end passes. A refusal leaves m_wExcStage
    // as it was.
    if (Combo(1044)->GetCurSel() < sel)
    {
        // The last entry is "never", which OnInitDialog adds after the stages; it has no stage to
        // look up.
        if (sel == end->GetCount() - 1)
        {
            m_wExcStage[0] = kNever;
            m_wExcStage[1] = kNever;
        }
        else if (m_pDoc)
            m_pDoc->Index2Stage(sel, &m_wExcStage[0], &m_wExcStage[1]);
        SetModified(TRUE);
    }
    else
        AfxMessageBox(40004, MB_OK | MB_ICONEXCLAMATION);
}

void CGeneralPropertyDlg::OnSelchangeComboType()
{
    const int sel = Combo(1043)->GetCurSel();
    if (sel >= 0)
        m_iType = sel;
    SetModified(TRUE);
}

void CGeneralPropertyDlg::OnChangeEditName() { SetModified(TRUE); }

BOOL CGeneralPropertyDlg::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    // The flags are built afresh from the controls: from here on a set flag means that no value
    // was given, so an attribute mixed at first is written once the user supplies one.
    int flags[M_COUNT] = {};
    CString name;
    GetDlgItem(1041)->GetWindowText(name);
    if (name.IsEmpty())
        flags[M_NAME] = 1;
    else
        m_strName = name;
    // Just the flags are wanted from these four combos; their handlers have already stored the
    // chosen layer, type and stages.
    int ignored = 0;
    GetWindow_ComboInt(this, 1042, flags[M_LAYER], ignored);
    GetWindow_ComboInt(this, 1043, flags[M_TYPE], ignored);
    GetWindow_ComboInt(this, 1044, flags[M_ADD], ignored);
    GetWindow_ComboInt(this, 1045, flags[M_EXC], ignored);
    // Black stands for "not given" in list mode.
    if (m_color == 0)
        flags[M_COLOR] = 1;
    double width = m_fLineWidth;
    int pattern = m_nLinePattern, scale = m_iPatternScale, fill = m_iFillIndex;
    if (!GetWindow_Double(this, 1048, flags[M_WIDTH], width))
        return FALSE;
    // The box is read as a double but the member is a float: 1e39 parses well, yet would not fit,
    // so it is refused before the cast.
    if (!flags[M_WIDTH] && std::fabs(width) > FLT_MAX)
    {
        AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL);
        return FALSE;
    }
    // The limits are those of a short, so the cast below loses nothing; a pattern of 0xFFFF is
    // entered as -1.
    if (!GetWindow_Int(this, 1046, flags[M_PATTERN], pattern, -32768, 32767))
        return FALSE;
    if (!GetWindow_Int(this, 1047, flags[M_SCALE], scale, 1, 256))
        return FALSE;
    GetWindow_ComboInt(this, 1049, flags[M_FILL], fill);
    // Reached after all the checks have passed, so a refused number leaves the old flags and
    // numbers in place.
    std::memcpy(m_bMulti, flags, sizeof m_bMulti);
    m_fLineWidth = (float)width;
    m_nLinePattern = (short)pattern;
    m_iPatternScale = scale;
    m_iFillIndex = fill;
    return TRUE;
}

BOOL CGeneralPropertyDlg::OnSetActive() { return QVPageSetActive(*this); }

void CGeneralPropertyDlg::UpdateObject()
{
    // Until OnInitDialog has run, the members hold the constructor's defaults, and writing them
    // would wipe the object's name, layer and stages.
    if (!m_bInitialised)
        return;
    BOOL lockedSeen = FALSE;
    if (!m_bListMode)
    {
        CQVDrwGeneral* o = m_pObject;
        if (!o)
            return;
        o->SetName(m_strName);
        o->SetLayerName(m_strLayerName);
        o->SetAddStage(m_wAddStage[0], m_wAddStage[1]);
        o->SetExcStage(m_wExcStage[0], m_wExcStage[1]);
        // A lock protects the type alone; the other attributes are still written, and the user is
        // told at the end.
        if (o->GetLock())
            lockedSeen = TRUE;
        else
            o->SetType(m_iType);
        o->SetColor(m_color, 0);
        o->SetLineStipple(m_iPatternScale, (WORD)m_nLinePattern);
        o->SetThickness(m_fLineWidth);
        if (m_iFillIndex >= 0)
            o->SetFillMode(m_iFillIndex - 2);
    }
    else if (m_pList)
    {
        for (POSITION pos = m_pList->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = m_pList->GetNext(pos);
            if (!m_bMulti[M_NAME])
                o->SetName(m_strName);
            if (!m_bMulti[M_LAYER])
                o->SetLayerName(m_strLayerName);
            if (!m_bMulti[M_ADD])
                o->SetAddStage(m_wAddStage[0], m_wAddStage[1]);
            if (!m_bMulti[M_EXC])
                o->SetExcStage(m_wExcStage[0], m_wExcStage[1]);
            if (!m_bMulti[M_TYPE] && m_iType >= 0)
            {
                if (o->GetLock())
                    lockedSeen = TRUE;
                else
                    o->SetType(m_iType);
            }
            if (!m_bMulti[M_COLOR])
                o->SetColor(m_color, 0);
            if (!m_bMulti[M_WIDTH])
                o->SetThickness(m_fLineWidth);
            int factor = 0;
            short pattern = 0;
            if (!m_bMulti[M_PATTERN])
            {
                // SetLineStipple takes factor and pattern together, so the object's own factor is
                // read first and passed back unchanged.
                Stipple(o, &factor, &pattern);
                o->SetLineStipple(factor, (WORD)m_nLinePattern);
            }
            if (!m_bMulti[M_SCALE])
            {
                // Read again, to pick up a pattern written just above. An object with factor 2 and
                // pattern 0x00FF, given scale 4 alone, ends with factor 4 and pattern 0x00FF.
                Stipple(o, &factor, &pattern);
                o->SetLineStipple(m_iPatternScale, (WORD)pattern);
            }
            if (!m_bMulti[M_FILL] && m_iFillIndex >= 0)
                o->SetFillMode(m_iFillIndex - 2);
        }
    }
    // Asked after the loop, so a list with five locked objects brings up one message and not five.
    if (lockedSeen && !m_bLockWarned)
    {
        m_bLockWarned = 1;
        AfxMessageBox(40007, MB_OK);
    }
}

BOOL CGeneralPropertyDlg::OnApply() { return QVPageApply(*this); }
