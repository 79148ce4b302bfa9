// The quick-select dialog.
#include "QVQuickSelectDlg.h"

#include <memory>

#include "QVDoc.h"
#include "QVDocStrings.h"
#include "QVDrwGeneral.h"

namespace
{
// The operator code 0 to 5 is the index here and the offset from IDS_QS_OPERATOR_FIRST: code 4
// pairs "= 等于" with string 42107. The array and the six string ids must keep the same order.
const char* const kOperatorNames[] = {"< 小于", "<= 小于等于", "> 大于", ">= 大于等于", "= 等于", "<> 不等于"};
const UINT IDS_QS_OPERATOR_FIRST = 42103;
const UINT IDS_QS_COUNT = 42130;

// Shows one of the three value controls, hiding the other two.
void ShowValueControl(CWnd* pShow, CWnd* pHide1, CWnd* pHide2)
{
    // The two hides come before the show, so no two value controls are visible at once. Controls
    // without a window yet are skipped.
    for (CWnd* w : {pHide1, pHide2})
        if (w->GetSafeHwnd() != NULL)
            w->ShowWindow(SW_HIDE);
    if (pShow->GetSafeHwnd() != NULL)
        pShow->ShowWindow(SW_SHOW);
}
} // namespace

// The edit and both value combos share OnChangeValue, since a change in whichever one is visible
// only has to re-check whether the condition is complete.
BEGIN_MESSAGE_MAP(CQVQuickSelectDlg, CDialog)
    ON_CBN_SELCHANGE(1063, &CQVQuickSelectDlg::OnSelchangeComboFamily)
    ON_LBN_SELCHANGE(1000, &CQVQuickSelectDlg::OnSelchangeListProperty)
    ON_BN_CLICKED(1074, &CQVQuickSelectDlg::OnButtonApply)
    ON_EN_CHANGE(1015, &CQVQuickSelectDlg::OnChangeValue)
    ON_CBN_SELCHANGE(1072, &CQVQuickSelectDlg::OnChangeValue)
    ON_CBN_SELCHANGE(1073, &CQVQuickSelectDlg::OnChangeValue)
END_MESSAGE_MAP()

CQVQuickSelectDlg::CQVQuickSelectDlg(CWnd* pParent) : CDialog(IDD_QV_QUICKSELECT_DLG, pParent) {}

// The DDX_Control lines attach the members to their windows on the first exchange. Until then the
// members have no window, which the GetSafeHwnd checks in this class allow for.
void CQVQuickSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1063, m_cbFamily);
    DDX_Control(pDX, 1000, m_lbProperty);
    DDX_Control(pDX, 1001, m_cbOperator);
    DDX_Control(pDX, 1015, m_edValue);
    DDX_Control(pDX, 1072, m_cbValue);
    DDX_Control(pDX, 1073, m_cbValueEx);
    DDX_Text(pDX, 1075, m_strCount);
    DDX_Radio(pDX, 1068, m_nSource);
    DDX_Check(pDX, 1064, m_bIncludeHidden);
    DDX_Radio(pDX, 1065, m_nOperation);
}

// Sets up the controls in dependency order: windows attached, families filled, working selection
// taken, then the remaining values shown by a second exchange.
BOOL CQVQuickSelectDlg::OnInitDialog()
{
    // The base call runs the first exchange and so attaches the controls. Everything below that
    // touches a combo or list needs this to have happened.
    CDialog::OnInitDialog();
    ShowValueControl(&m_edValue, &m_cbValue, &m_cbValueEx);
    // Must precede FillFamilies, whose chain of selection handlers turns Apply on again when the
    // first family and property give a complete condition.
    EnableApply(FALSE);
    FillFamilies();
    // Either branch yields a list that the dialog works on and the caller deletes. Without a
    // document it is a new empty one, so the code below can use m_pSelection without a null check.
    m_pSelection = m_pDoc != nullptr ? m_pDoc->GetSelected(nullptr) : new CQVDrwList;
    m_strCount = FormatCount();
    // An empty selection starts with source 0, all objects; otherwise the search starts inside the
    // current selection.
    m_nSource = m_pSelection->IsEmpty() ? 0 : 1;
    m_bIncludeHidden = 1;
    m_nOperation = 0;
    UpdateData(FALSE);
    return TRUE;
}

// Called once per family by the document's enumeration. It stores a copy, so the dialog doesn't
// depend on pFamily after the call returns.
int CQVQuickSelectDlg::AddFamilyCallBack(const tagQV_QS_ITEM* pFamily, long lUser)
{
    auto* pDlg = reinterpret_cast<CQVQuickSelectDlg*>(lUser);
    if (pDlg != nullptr && pFamily != nullptr)
        pDlg->m_Families.push_back(*pFamily);
    return 0;
}

// Rebuilds m_Families and the combo together. A combo position is used directly as an index into
// m_Families, so both must stay in the same order.
void CQVQuickSelectDlg::FillFamilies()
{
    m_Families.clear();
    m_cbFamily.ResetContent();
    m_lbProperty.ResetContent();
    m_cbOperator.ResetContent();
    if (m_pDoc == nullptr)
        return;
    m_pDoc->EnumQuickSelectFamilies(&CQVQuickSelectDlg::AddFamilyCallBack, reinterpret_cast<long>(this), 0);
    for (const tagQV_QS_ITEM& family : m_Families)
        m_cbFamily.AddString(family.strName);
    if (!m_Families.empty())
    {
        m_cbFamily.SetCurSel(0);
        // Setting the selection from code sends no selection-change notification, so the handler
        // is called directly. It fills the properties and, through OnSelchangeListProperty, the
        // operators and values.
        OnSelchangeComboFamily();
    }
}

CString CQVQuickSelectDlg::GetOperatorName(int nOperator)
{
    if (nOperator < 0 || nOperator > 5)
        return CString();
    return QVDocString(IDS_QS_OPERATOR_FIRST + (UINT)nOperator, kOperatorNames[nOperator]);
}

// Turns the two current selections into a pointer into m_Families, or null when either is missing
// or out of range. The pointer holds only until m_Families is refilled.
const tagQV_QS_PROPERTY* CQVQuickSelectDlg::SelectedProperty()
{
    const int family = m_cbFamily.GetSafeHwnd() != NULL ? m_cbFamily.GetCurSel() : -1;
    const int property = m_lbProperty.GetSafeHwnd() != NULL ? m_lbProperty.GetCurSel() : -1;
    if (family < 0 || family >= (int)m_Families.size())
        return nullptr;
    const std::vector<tagQV_QS_PROPERTY>& properties = m_Families[(size_t)family].Properties;
    if (property < 0 || property >= (int)properties.size())
        return nullptr;
    return &properties[(size_t)property];
}

void CQVQuickSelectDlg::OnSelchangeComboFamily()
{
    m_lbProperty.ResetContent();
    const int family = m_cbFamily.GetCurSel();
    if (family < 0 || family >= (int)m_Families.size())
        return;
    for (const tagQV_QS_PROPERTY& property : m_Families[(size_t)family].Properties)
        m_lbProperty.AddString(property.strName);
    if (m_lbProperty.GetCount() > 0)
    {
        m_lbProperty.SetCurSel(0);
        OnSelchangeListProperty();
    }
}

// Refills the operators and the value control for the chosen property. The item is built after the
// operators, because GetSelectedItem needs a chosen operator to succeed.
void CQVQuickSelectDlg::OnSelchangeListProperty()
{
    m_cbOperator.ResetContent();
    const tagQV_QS_PROPERTY* property = SelectedProperty();
    if (property == nullptr)
        return;
    for (int op : property->Operators)
        m_cbOperator.AddString(GetOperatorName(op));
    if (m_cbOperator.GetCount() > 0)
        m_cbOperator.SetCurSel(0);

    tagQV_QS_SELECTED_ITEM item;
    // At this point the item names the new property, while its value still comes from what the
    // value control held before. Apply builds a fresh item, so this one serves the list callbacks
    // and the enable state only.
    const BOOL built = GetSelectedItem(&item);
    switch (property->nValueType)
    {
    case QV_QS_VALUE_LIST:
        ShowValueControl(&m_cbValue, &m_edValue, &m_cbValueEx);
        m_cbValue.ResetContent();
        if (m_pDoc != nullptr)
            m_pDoc->QuickSelectPropertyValueCallBack(&item, &m_cbValue);
        if (m_cbValue.GetCount() > 0)
            m_cbValue.SetCurSel(0);
        break;
    case QV_QS_VALUE_IMAGE:
        ShowValueControl(&m_cbValueEx, &m_edValue, &m_cbValue);
        m_cbValueEx.ResetContent();
        if (m_pDoc != nullptr)
            m_pDoc->QuickSelectPropertyValueCallBack(&item, &m_cbValueEx);
        if (m_cbValueEx.GetCount() > 0)
            m_cbValueEx.SetCurSel(0);
        break;
    default:
        ShowValueControl(&m_edValue, &m_cbValue, &m_cbValueEx);
        m_edValue.SetWindowText("");
        break;
    }
    // A property without operators gives no condition: nothing to apply.
    EnableApply(built);
}

// All checks come before the first write to pItem, so a FALSE result leaves it untouched. Names
// and raw value are read first; stage and fill-mode properties then have their list index
// converted.
BOOL CQVQuickSelectDlg::GetSelectedItem(tagQV_QS_SELECTED_ITEM* pItem)
{
    const tagQV_QS_PROPERTY* property = SelectedProperty();
    const int op = m_cbOperator.GetSafeHwnd() != NULL ? m_cbOperator.GetCurSel() : -1;
    if (pItem == nullptr || property == nullptr || op < 0 || op >= (int)property->Operators.size())
        return FALSE;
    m_cbFamily.GetLBText(m_cbFamily.GetCurSel(), pItem->strFamilyName);
    m_lbProperty.GetText(m_lbProperty.GetCurSel(), pItem->strPropertyName);
    // The combo position is not the operator code: a property offering operators {4, 5} has code 5
    // at position 1.
    pItem->nOperator = property->Operators[(size_t)op];
    pItem->nValueType = property->nValueType;
    switch (property->nValueType)
    {
    case QV_QS_VALUE_INT:
        m_edValue.GetWindowText(pItem->strValue);
        // atoi and atof never fail: they read the leading number and give 0 when there is none, so
        // "12x" becomes 12.
        pItem->nValue = atoi(pItem->strValue);
        break;
    case QV_QS_VALUE_DOUBLE:
        m_edValue.GetWindowText(pItem->strValue);
        pItem->dValue = atof(pItem->strValue);
        break;
    case QV_QS_VALUE_TEXT:
        m_edValue.GetWindowText(pItem->strValue);
        break;
    case QV_QS_VALUE_LIST:
    case QV_QS_VALUE_IMAGE:
    {
        // Both combos are read through the common base class, so plain and image lists share one
        // path.
        CComboBox& combo = property->nValueType == QV_QS_VALUE_LIST ? m_cbValue : static_cast<CComboBox&>(m_cbValueEx);
        pItem->nValue = combo.GetCurSel();
        if (pItem->nValue >= 0 && pItem->nValue < combo.GetCount())
            combo.GetLBText(pItem->nValue, pItem->strValue);
        break;
    }
    default:
        break;
    }
    if (pItem->strPropertyName == QVDocString(QVDOC_STR_QS_ADDSTAGE, "起始步") ||
        pItem->strPropertyName == QVDocString(QVDOC_STR_QS_EXCSTAGE, "终止步"))
    {
        // A flat index as the objects compare stages: stage x 65536 +
        // increment, packed unsigned. "始终存在" (past the last index) is
        // (0xFFFF, 0xFFFF), whose product would overflow an int.
        WORD wStage = 0xFFFF, wIncrement = 0xFFFF;
        if (m_pDoc != nullptr)
            m_pDoc->Index2Stage(pItem->nValue, &wStage, &wIncrement);
        // Stage 2, increment 3 becomes 2 x 65536 + 3 = 131075. The initial 0xFFFF pair, used when
        // there is no document, gives 0xFFFFFFFF, which is -1 as an int.
        pItem->nValue = static_cast<int>(static_cast<DWORD>(wStage) * 65536u + wIncrement);
    }
    else if (pItem->strPropertyName == QVDocString(QVDOC_STR_QS_FILLMODE, "填充模式"))
    {
        // The fill list starts with "不填充" (-2) and "实填充" (-1).
        pItem->nValue -= 2;
    }
    return TRUE;
}

// Walks the whole list, so an object that stands in it twice is counted twice. A null selection
// gives zero for both numbers.
CString CQVQuickSelectDlg::FormatCount() const
{
    int total = 0, hidden = 0;
    if (m_pSelection != nullptr)
    {
        POSITION pos = m_pSelection->GetHeadPosition();
        while (pos)
        {
            CQVDrwGeneral* pObj = m_pSelection->GetNext(pos);
            ++total;
            if (!pObj->IsVisible())
                ++hidden;
        }
    }
    CString text;
    text.Format(QVDocString(IDS_QS_COUNT, "%d个选中的对象，其中%d个隐藏的对象。"), total, hidden);
    return text;
}

void CQVQuickSelectDlg::EnableApply(BOOL bEnable)
{
    if (CWnd* pApply = GetDlgItem(1074))
        pApply->EnableWindow(bEnable);
}

BOOL CQVQuickSelectDlg::IsApplyEnabled()
{
    CWnd* pApply = GetDlgItem(1074);
    return pApply != nullptr && pApply->IsWindowEnabled();
}

void CQVQuickSelectDlg::OnChangeValue()
{
    tagQV_QS_SELECTED_ITEM item;
    EnableApply(GetSelectedItem(&item));
}

// Runs the query, combines the matches with the working selection by the chosen operation, then
// refreshes count, highlight and views.
void CQVQuickSelectDlg::OnButtonApply()
{
    if (!UpdateData(TRUE))
        return;
    tagQV_QS_SELECTED_ITEM item;
    if (m_pDoc == nullptr || m_pSelection == nullptr || !GetSelectedItem(&item))
    {
        EnableApply(FALSE);
        return;
    }
    // The returned list is owned here and deleted by the unique_ptr. A null third argument
    // searches without restriction to the selection.
    std::unique_ptr<CQVDrwList> matches(
        m_pDoc->QuickSelect(&item, m_bIncludeHidden, m_nSource == 1 ? m_pSelection : nullptr));
    // The highlight is taken off while the list still holds the old objects. After the change,
    // those dropped from it could no longer be reached this way.
    m_pDoc->HighlightList(m_pSelection, 0);
    switch (m_nOperation)
    {
    case 0:
        m_pSelection->RemoveAll();
        // Appends the entries of the matches, so deleting that list later leaves the selection
        // intact.
        m_pSelection->AddTail(matches.get());
        break;
    case 1:
    {
        POSITION pos = matches->GetHeadPosition();
        while (pos)
        {
            CQVDrwGeneral* pMatch = matches->GetNext(pos);
            POSITION found;
            // Repeats until Find fails, because operation 2 can leave the same object in the
            // selection several times and one removal would leave it selected.
            while ((found = m_pSelection->Find(pMatch)) != nullptr)
                m_pSelection->RemoveAt(found);
        }
        break;
    }
    case 2:
        // A match already selected stands in the selection once more.
        m_pSelection->AddTail(matches.get());
        break;
    default:
        break;
    }
    matches.reset();
    m_strCount = FormatCount();
    UpdateData(FALSE);
    // Apply stays off until a condition control changes, which also keeps OnOK from running the
    // same operation a second time.
    EnableApply(FALSE);
    m_pDoc->HighlightList(m_pSelection, 1);
    m_pDoc->OnSelectionChanged();
    m_pDoc->UpdateAllViews(nullptr, 0);
}

void CQVQuickSelectDlg::OnOK()
{
    // Applies a condition that is still pending, so OK works without pressing Apply first.
    if (IsApplyEnabled())
        OnButtonApply();
    CDialog::OnOK();
}
