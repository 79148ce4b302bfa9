/*
 * Edits one text, or a list of them, through members that stand between the controls and the
 * objects. For a list, SetObject marks in m_bMulti the fields whose values differ, and
 * OnInitDialog shows those as mixed. OnKillActive then rebuilds the marks from the controls, where
 * a mark now means "leave alone", and UpdateObject writes only the unmarked fields. A single text
 * takes the ordinary dialog exchange instead and gets its fields written without regard to the
 * marks.
 */
#include "SimpleTextPropertyPage.h"

#include "QVDoc.h"
#include "QVPageBind.h"
#include "QVPageUtil.h"
#include "QVSimpleText.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CQVSimpleTextPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVSimpleTextPropertyPage, CPropertyPage)
    ON_CONTROL(EN_CHANGE, 1051, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(EN_CHANGE, 1052, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(EN_CHANGE, 1053, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(EN_CHANGE, 1055, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(EN_CHANGE, 1059, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(CBN_SELCHANGE, 1056, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(BN_CLICKED, 1057, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(BN_CLICKED, 1058, &CQVSimpleTextPropertyPage::OnChange)
    ON_CONTROL(BN_CLICKED, 1060, &CQVSimpleTextPropertyPage::OnChange)
END_MESSAGE_MAP()

namespace
{
// A height of zero or less makes the text vanish and become unpickable.
BOOL HeightOk(CWnd* page, double h)
{
    // Written as h > 0 so that a NaN is refused as well.
    if (h > 0)
        return TRUE;
    QVPositivePrompt(page, 1053);
    return FALSE;
}
int State(BOOL b) { return b ? BST_CHECKED : BST_UNCHECKED; }
} // namespace

CQVSimpleTextPropertyPage::CQVSimpleTextPropertyPage()
    : CPropertyPage(IDD), m_pObject(NULL), m_pList(NULL), m_bInitialised(0), m_bListMode(0), m_dX(0), m_dY(0),
      m_dHeight(0), m_dAngle(0), m_iItalic(0), m_iHollow(0), m_iAutoDelete(0), m_bMulti{}
{
}

CQVSimpleTextPropertyPage::~CQVSimpleTextPropertyPage() {}

void CQVSimpleTextPropertyPage::SetObject(CQVDrwGeneral* pObject) { QVBindPageObject(*this, pObject); }

void CQVSimpleTextPropertyPage::SetObject(CQVDrwList* pList)
{
    // Compares a pair of texts and only ever sets flags, so one difference found anywhere in the
    // list stays marked.
    QVBindPageList(*this, pList, [this](CQVSimpleText* f, CQVSimpleText* o) {
        if (std::strcmp(f->GetText(), o->GetText()) != 0)
            m_bMulti[M_TEXT] = 1;
        SetMultiDoubleFlag(m_bMulti[M_X], f->GetPosition().x, o->GetPosition().x);
        SetMultiDoubleFlag(m_bMulti[M_Y], f->GetPosition().y, o->GetPosition().y);
        if (std::strcmp(f->GetFontName(), o->GetFontName()) != 0)
            m_bMulti[M_FONT] = 1;
        SetMultiDoubleFlag(m_bMulti[M_HEIGHT], f->GetHeight(), o->GetHeight());
        SetMultiDoubleFlag(m_bMulti[M_ANGLE], f->GetRotateAngle(), o->GetRotateAngle());
        SetMultiIntFlag(m_bMulti[M_ITALIC], f->IsItalic() != 0, o->IsItalic() != 0);
        // The box is the reverse of the option: hollow means GetOption() is zero. The ! also
        // reduces any non-zero value to one, so options 1 and 2 count as equal, just as != 0 does
        // for the other two flags.
        SetMultiIntFlag(m_bMulti[M_HOLLOW], !f->GetOption(), !o->GetOption());
        SetMultiIntFlag(m_bMulti[M_AUTODELETE], f->AutoDeletable() != 0, o->AutoDeletable() != 0);
    });
}

void CQVSimpleTextPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1059, m_strText);
    DDX_CBString(pDX, 1056, m_strFont);
    DDX_Text_Fix(pDX, 1051, m_dX);
    DDX_Text_Fix(pDX, 1052, m_dY);
    DDX_Text_Fix(pDX, 1053, m_dHeight);
    // Tested on saving only, so that loading an object never prompts. Fail() throws, and the
    // controls exchanged after this one are then not read.
    if (pDX->m_bSaveAndValidate && !HeightOk(this, m_dHeight))
        pDX->Fail();
    DDX_Text_Fix(pDX, 1055, m_dAngle);
    DDV_MinMaxDouble(pDX, m_dAngle, 0, 360);
    DDX_Check(pDX, 1057, m_iItalic);
    DDX_Check(pDX, 1058, m_iHollow);
    DDX_Check(pDX, 1060, m_iAutoDelete);
}

BOOL CQVSimpleTextPropertyPage::OnInitDialog()
{
    // The families must be listed before the font name is exchanged.
    if (m_comboFont.SubclassDlgItem(1056, this) && m_comboFont.GetCount() == 0)
        m_comboFont.BuildFonts();
    // The base class already exchanges data here, with members not yet loaded from the object; the
    // UpdateData below shows the real values.
    CPropertyPage::OnInitDialog();
    // Until now the members hold the constructor's values, a height of 0 among them. UpdateObject
    // does nothing while this is 0, so a page never opened can't write them to a text.
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    CQVSimpleText* o = m_pObject;
    // Mixed texts show as an empty box, which OnKillActive takes as "leave alone".
    m_strText = m_bMulti[M_TEXT] ? CString() : o->GetText();
    m_strFont = o->GetFontName();
    m_dX = o->GetPosition().x;
    m_dY = o->GetPosition().y;
    m_dHeight = o->GetHeight();
    m_dAngle = o->GetRotateAngle();
    m_iItalic = m_bMulti[M_ITALIC] ? BST_INDETERMINATE : State(o->IsItalic());
    m_iHollow = m_bMulti[M_HOLLOW] ? BST_INDETERMINATE : State(!o->GetOption());
    m_iAutoDelete = m_bMulti[M_AUTODELETE] ? BST_INDETERMINATE : State(o->AutoDeletable());
    UpdateData(FALSE);
    // Must follow UpdateData(FALSE), which would write the first values back over the mixed
    // display.
    SetWindow_Multi(this, m_bMulti[M_X], 1051);
    SetWindow_Multi(this, m_bMulti[M_Y], 1052);
    SetWindow_Multi(this, m_bMulti[M_HEIGHT], 1053);
    SetWindow_Multi(this, m_bMulti[M_ANGLE], 1055);
    SetWindow_ComboMulti(this, m_bMulti[M_FONT], 1056);
    return TRUE;
}

BOOL CQVSimpleTextPropertyPage::OnKillActive()
{
    if (!m_bListMode)
        return CPropertyPage::OnKillActive();
    // Starts from zero rather than from m_bMulti: a value typed into a mixed field makes that
    // field count for the whole list.
    int flags[M_COUNT] = {};
    CString text;
    GetDlgItem(1059)->GetWindowText(text);
    // For a list an empty box keeps each object's own text, so a list can't be given an empty text
    // here.
    if (text.IsEmpty())
        flags[M_TEXT] = 1;
    CString font = m_strFont;
    CComboBox* combo = (CComboBox*)GetDlgItem(1056);
    const int sel = combo ? combo->GetCurSel() : -1;
    if (sel < 0)
        flags[M_FONT] = 1;
    else
        combo->GetLBText(sel, font);
    double x = m_dX, y = m_dY, h = m_dHeight, a = m_dAngle;
    if (!GetWindow_Double(this, 1051, flags[M_X], x) || !GetWindow_Double(this, 1052, flags[M_Y], y) ||
        !GetWindow_Double(this, 1053, flags[M_HEIGHT], h))
        return FALSE;
    // A height left alone reaches no object, so it is not tested.
    if (!flags[M_HEIGHT] && !HeightOk(this, h))
        return FALSE;
    if (!GetWindow_Double(this, 1055, flags[M_ANGLE], a))
        return FALSE;
    int states[3];
    // The three arrays run in parallel: index 0 is hollow, 1 italic, 2 auto-delete. This is not
    // the order of the M_ flags, and the reads from states below rely on it. A missing control
    // counts as undetermined and leaves its field alone.
    const int ids[3] = {1058, 1057, 1060};
    const int which[3] = {M_HOLLOW, M_ITALIC, M_AUTODELETE};
    for (int i = 0; i < 3; ++i)
    {
        CButton* box = (CButton*)GetDlgItem(ids[i]);
        states[i] = box ? box->GetCheck() : BST_INDETERMINATE;
        if (states[i] == BST_INDETERMINATE)
            flags[which[i]] = 1;
    }
    // Members and flags are replaced only after every check has passed. A return of FALSE above
    // leaves the page's state as it was, never half updated.
    std::memcpy(m_bMulti, flags, sizeof flags);
    m_strText = text;
    m_strFont = font;
    m_dX = x;
    m_dY = y;
    m_dHeight = h;
    m_dAngle = a;
    m_iHollow = states[0];
    m_iItalic = states[1];
    m_iAutoDelete = states[2];
    return TRUE;
}

BOOL CQVSimpleTextPropertyPage::OnSetActive() { return QVPageSetActive(*this); }

void CQVSimpleTextPropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bListMode)
    {
        CQVSimpleText* o = m_pObject;
        if (!o)
            return;
        o->SetText(m_strText);
        o->SetFontName(m_strFont);
        o->SetHeight(m_dHeight);
        if (m_iItalic != BST_INDETERMINATE)
            o->SetItalic(m_iItalic == BST_CHECKED);
        // A checked box clears the option, the reverse of the other two boxes.
        if (m_iHollow != BST_INDETERMINATE)
            o->SetOption(m_iHollow != BST_CHECKED);
        o->SetRotateAngle(m_dAngle);
        o->SetPosition(m_dX, m_dY);
        if (m_iAutoDelete != BST_INDETERMINATE)
            o->SetAutoDeletable(m_iAutoDelete == BST_CHECKED);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        // The cast is unchecked, so the list may hold nothing but CQVSimpleText objects.
        CQVSimpleText* o = (CQVSimpleText*)m_pList->GetNext(pos);
        if (!m_bMulti[M_TEXT])
            o->SetText(m_strText);
        if (!m_bMulti[M_FONT])
            o->SetFontName(m_strFont);
        // X and Y are applied separately, each with the text's own other coordinate. Setting only
        // X to 5 moves texts at (1, 2) and (3, 4) to (5, 2) and (5, 4).
        if (!m_bMulti[M_X])
            o->SetPosition(m_dX, o->GetPosition().y);
        if (!m_bMulti[M_Y])
            o->SetPosition(o->GetPosition().x, m_dY);
        if (!m_bMulti[M_HEIGHT])
            o->SetHeight(m_dHeight);
        if (!m_bMulti[M_ANGLE])
            o->SetRotateAngle(m_dAngle);
        if (!m_bMulti[M_HOLLOW])
            o->SetOption(m_iHollow != BST_CHECKED);
        if (!m_bMulti[M_ITALIC])
            o->SetItalic(m_iItalic == BST_CHECKED);
        if (!m_bMulti[M_AUTODELETE])
            o->SetAutoDeletable(m_iAutoDelete == BST_CHECKED);
    }
}

BOOL CQVSimpleTextPropertyPage::OnApply() { return QVPageApply(*this); }

// Marks the page as changed, which enables Apply. No value is read here; the members keep theirs
// until the controls are read.
void CQVSimpleTextPropertyPage::OnChange() { SetModified(TRUE); }
