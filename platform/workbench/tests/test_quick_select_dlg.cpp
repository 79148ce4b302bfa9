// The quick-select dialog on real widgets over a document of lines on two
// layers and three stages: the families, properties, operators and value
// lists it shows, the conditions it builds (stage pairs and fill modes
// packed as the objects compare them), and what Apply and OK do to its
// selection, the highlight and the count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fw_commctrl.h"
#include "fw_dialog.h"
#include "fw_modal.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVGeometry.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "QVQuickSelectDlg.h"
#include "test_view_fixture.h"

namespace
{
// A class of a module whose own property offers no operator.
class CNoOperatorObject : public CQVDrwGeneral
{
public:
    int GetClassID() const override { return 1001; }
    void GetClassNameA(CString& out) const override { out = "无运算符对象"; }
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override
    {
        tagQV_QS_PROPERTY p;
        p.strName = "标记";
        p.nValueType = QV_QS_VALUE_INT;
        family.Properties.push_back(p);
        CQVDrwGeneral::PrepareQuickSelectItem(family);
    }
};

// A class of a module with a choice property of its own, whose objects fill
// its list.
class CChoiceObject : public CQVDrwGeneral
{
public:
    int GetClassID() const override { return 1002; }
    void GetClassNameA(CString& out) const override { out = "材质对象"; }
    void PrepareQuickSelectItem(tagQV_QS_ITEM& family) override
    {
        tagQV_QS_PROPERTY p;
        p.strName = "材质";
        p.nValueType = QV_QS_VALUE_LIST;
        p.Operators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL};
        family.Properties.push_back(p);
        CQVDrwGeneral::PrepareQuickSelectItem(family);
    }
    BOOL QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo) override
    {
        if (query->strPropertyName != "材质")
            return FALSE;
        combo->AddString("砂岩");
        combo->AddString("泥岩");
        return TRUE;
    }
    BOOL QuickSelect(const tagQV_QS_SELECTED_ITEM* query) override
    {
        if (query->strPropertyName == "材质")
            return QVCompareInt(query->nOperator, m_nMaterial, query->nValue);
        return CQVDrwGeneral::QuickSelect(query);
    }
    int m_nMaterial = 0;
};

struct Model
{
    CQVDoc doc;
    CQVLine *L1, *L2, *L3, *L4;

    CQVLine* Line(const char* layer, WORD stage, WORD increment)
    {
        CQVLine* line = nullptr;
        doc.NewObject(line);
        line->FromPoint(0, 0);
        line->ToPoint(10, 0);
        line->SetLayerName(layer);
        line->SetAddStage(stage, increment);
        return line;
    }

    Model()
    {
        viewtest::EnsureApp();
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        doc.GetLayerManager()->AddLayer("A", TRUE, 0xFFFFFF);
        CWordArray steps; // stages 0 (1 increment), 1 (2 increments), 2 (1 increment)
        steps.Add(1);
        steps.Add(2);
        steps.Add(1);
        doc.SetStepNumberArray(steps);
        L1 = Line("0", 0, 1);
        L2 = Line("A", 1, 2);
        L3 = Line("A", 0, 1);
        L3->SetVisible(FALSE);
        L4 = Line("0", 1, 2);
        L4->SetExcStage(2, 1);
        L1->SetFillMode(-2);
    }
};

std::vector<std::string> ComboItems(CWnd* w)
{
    std::vector<std::string> out;
    auto* c = dynamic_cast<CComboBox*>(w);
    for (int i = 0; c && i < c->GetCount(); ++i)
    {
        CString s;
        c->GetLBText(i, s);
        out.push_back(s.GetString());
    }
    return out;
}

std::vector<std::string> ListItems(CWnd* w)
{
    std::vector<std::string> out;
    auto* l = dynamic_cast<CListBox*>(w);
    for (int i = 0; l && i < l->GetCount(); ++i)
    {
        CString s;
        l->GetText(i, s);
        out.push_back(s.GetString());
    }
    return out;
}

// Shown by the dialog's own code (the form itself is never on screen here).
bool Shown(CDialog* d, int id) { return (d->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

std::string Text(CDialog* d, int id)
{
    CString s;
    d->GetDlgItem(id)->GetWindowText(s);
    return s.GetString();
}

std::vector<CQVDrwGeneral*> Items(const CQVDrwList* list)
{
    std::vector<CQVDrwGeneral*> out;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        out.push_back(list->GetNext(pos));
    return out;
}

// Chooses the property of that name in the list, as the user would.
void ChooseProperty(CDialog* d, const char* name)
{
    const std::vector<std::string> names = ListItems(d->GetDlgItem(1000));
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
        {
            EXPECT_TRUE(AfxUserSelect(d, 1000, (int)i));
            return;
        }
    ADD_FAILURE() << "no property " << name;
}

INT_PTR RunQuickSelect(CQVQuickSelectDlg& dlg, std::function<void(CQVQuickSelectDlg*)> step)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&dlg, step](CQVModalRequest& r) {
        EXPECT_EQ(AfxGetRequestDialog(r), &dlg);
        step(&dlg);
        return IDCANCEL;
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(answerer.IsFinished());
    return result;
}
} // namespace

// The dialog opens on the family of all objects, its first property and
// operator, the typed-value edit, and a source that follows whether
// anything is selected.
TEST(QuickSelectDialog, OpensOnTheCommonFamilyWithTheSourcePreset)
{
    for (bool withSelection : {false, true})
    {
        SCOPED_TRACE(withSelection);
        Model m;
        if (withSelection)
            m.L3->Highlight(TRUE, FALSE);
        CQVQuickSelectDlg dlg;
        dlg.m_pDoc = &m.doc;
        RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
            const std::vector<std::string> families = ComboItems(d->GetDlgItem(1063));
            ASSERT_EQ(families.size(), 2u); // all objects, lines
            EXPECT_EQ(families[0], "所有对象");
            EXPECT_EQ(ListItems(d->GetDlgItem(1000)),
                      (std::vector<std::string>{"名称", "层", "类型", "起始步", "终止步", "线宽", "线型", "填充模式", "所有"}));
            EXPECT_EQ(ComboItems(d->GetDlgItem(1001)), (std::vector<std::string>{"= 等于"}));
            EXPECT_TRUE(Shown(d, 1015));
            EXPECT_FALSE(Shown(d, 1072));
            EXPECT_FALSE(Shown(d, 1073));
            EXPECT_EQ(d->GetCheckedRadioButton(1068, 1069), withSelection ? 1069 : 1068);
            EXPECT_EQ(d->GetCheckedRadioButton(1065, 1067), 1065);
            EXPECT_EQ(d->IsDlgButtonChecked(1064), (UINT)BST_CHECKED);
            EXPECT_EQ(Text(d, 1075), withSelection ? "1个选中的对象，其中1个隐藏的对象。" : "0个选中的对象，其中0个隐藏的对象。");
            ChooseProperty(d, "线宽");
            EXPECT_EQ(ComboItems(d->GetDlgItem(1001)),
                      (std::vector<std::string>{"= 等于", "<> 不等于", "< 小于", "<= 小于等于", "> 大于", ">= 大于等于"}));
        });
        delete dlg.m_pSelection;
    }
}

// The choice lists come from the document, and the condition carries what
// the objects compare: the list index, a stage pair packed as stage x 65536
// + increment ("始终存在" as 0xFFFFFFFF, without a signed overflow), and a
// fill list index less 2.
TEST(QuickSelectDialog, ChoiceListsAndThePackedConditions)
{
    Model m;
    CQVQuickSelectDlg dlg;
    dlg.m_pDoc = &m.doc;
    RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
        tagQV_QS_SELECTED_ITEM item;
        ChooseProperty(d, "层");
        EXPECT_FALSE(Shown(d, 1015));
        EXPECT_TRUE(Shown(d, 1072));
        EXPECT_EQ(ComboItems(d->GetDlgItem(1072)), (std::vector<std::string>{"0", "A"}));
        EXPECT_TRUE(AfxUserSelect(d, 1072, 1));
        ASSERT_TRUE(d->GetSelectedItem(&item));
        EXPECT_EQ(std::string(item.strValue), "A");
        EXPECT_EQ(item.nValue, 1);
        EXPECT_EQ(item.nOperator, QV_QS_EQUAL);

        ChooseProperty(d, "起始步");
        EXPECT_EQ(ComboItems(d->GetDlgItem(1072)),
                  (std::vector<std::string>{"施工步0", "施工步1, 增量步1", "施工步1, 增量步2", "施工步2"}));
        EXPECT_TRUE(AfxUserSelect(d, 1072, 2));
        ASSERT_TRUE(d->GetSelectedItem(&item));
        EXPECT_EQ(item.nValue, 1 * 65536 + 2);

        ChooseProperty(d, "终止步");
        const std::vector<std::string> ends = ComboItems(d->GetDlgItem(1072));
        ASSERT_EQ(ends.size(), 5u);
        EXPECT_EQ(ends.back(), "始终存在");
        EXPECT_TRUE(AfxUserSelect(d, 1072, 4));
        ASSERT_TRUE(d->GetSelectedItem(&item));
        EXPECT_EQ((DWORD)item.nValue, 0xFFFFFFFFu);

        ChooseProperty(d, "填充模式");
        EXPECT_EQ(ComboItems(d->GetDlgItem(1072)).at(0), "不填充");
        ASSERT_TRUE(d->GetSelectedItem(&item)); // the first entry is preselected
        EXPECT_EQ(item.nValue, -2);

        ChooseProperty(d, "类型");
        EXPECT_TRUE(Shown(d, 1073));
        EXPECT_FALSE(Shown(d, 1072));
        EXPECT_EQ(ComboItems(d->GetDlgItem(1073)).size(), 1u);
        ASSERT_TRUE(d->GetSelectedItem(&item));
        EXPECT_EQ(item.nValue, 0);
    });
    delete dlg.m_pSelection;
}

// Apply builds the selection by the operation and highlights it; adding
// twice keeps duplicates (and counts them), removing what is not selected
// changes nothing, and only value, family and property changes enable Apply
// again; OK applies a pending condition once.
TEST(QuickSelectDialog, ApplyOperationsAndTheCount)
{
    Model m;
    CQVQuickSelectDlg dlg;
    dlg.m_pDoc = &m.doc;
    const INT_PTR result = RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
        ChooseProperty(d, "层");
        EXPECT_TRUE(d->IsApplyEnabled());
        AfxUserSelect(d, 1072, 1); // "A"
        AfxUserClick(d, 1074);
        EXPECT_EQ(Items(d->m_pSelection), (std::vector<CQVDrwGeneral*>{m.L2, m.L3}));
        EXPECT_TRUE(m.L2->IsHighlighted());
        EXPECT_TRUE(m.L3->IsHighlighted());
        EXPECT_FALSE(m.L1->IsHighlighted());
        EXPECT_EQ(Text(d, 1075), "2个选中的对象，其中1个隐藏的对象。");
        EXPECT_FALSE(d->IsApplyEnabled());

        // operator, source, hidden and operation leave Apply off
        AfxUserClick(d, 1067); // add
        AfxUserSetCheck(d, 1064, BST_UNCHECKED);
        AfxUserClick(d, 1068);
        AfxUserSelect(d, 1001, 1);
        EXPECT_FALSE(d->IsApplyEnabled());
        AfxUserSelect(d, 1001, 0);
        AfxUserSetCheck(d, 1064, BST_CHECKED);
        AfxUserSelect(d, 1072, 1); // the value again
        EXPECT_TRUE(d->IsApplyEnabled());
        AfxUserClick(d, 1074);
        EXPECT_EQ(Items(d->m_pSelection), (std::vector<CQVDrwGeneral*>{m.L2, m.L3, m.L2, m.L3}));
        EXPECT_EQ(Text(d, 1075), "4个选中的对象，其中2个隐藏的对象。");

        // removing the objects of layer "0", none of them selected
        AfxUserClick(d, 1066);
        AfxUserSelect(d, 1072, 0);
        AfxUserClick(d, 1074);
        EXPECT_EQ(Items(d->m_pSelection).size(), 4u);
        // removing "A" takes every occurrence; OK applies the pending value
        AfxUserSelect(d, 1072, 1);
        AfxUserClick(d, 1069);
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dlg.m_pSelection->IsEmpty());
    EXPECT_FALSE(m.L2->IsHighlighted());
    delete dlg.m_pSelection;
}

// Searching only the current selection, and OK after an Apply with only the
// operator changed applies nothing more; Cancel after Apply keeps the
// highlight Apply gave.
TEST(QuickSelectDialog, SourceAndCancelAfterApply)
{
    Model m;
    m.L1->Highlight(TRUE, FALSE);
    m.L2->Highlight(TRUE, FALSE);
    CQVQuickSelectDlg dlg;
    dlg.m_pDoc = &m.doc;
    INT_PTR result = RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
        EXPECT_EQ(d->GetCheckedRadioButton(1068, 1069), 1069);
        ChooseProperty(d, "层");
        AfxUserSelect(d, 1072, 1); // "A": L2 of the selection, not L3
        AfxUserClick(d, 1074);
        EXPECT_EQ(Items(d->m_pSelection), (std::vector<CQVDrwGeneral*>{m.L2}));
        EXPECT_FALSE(m.L1->IsHighlighted());
        AfxUserSelect(d, 1001, 1); // "<>" would match L1 of the whole drawing
        AfxUserClick(d, 1068);
        AfxUserClick(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(m.L2->IsHighlighted());
    delete dlg.m_pSelection;

    CQVQuickSelectDlg again;
    again.m_pDoc = &m.doc;
    result = RunQuickSelect(again, [&](CQVQuickSelectDlg* d) {
        ChooseProperty(d, "层");
        AfxUserSelect(d, 1072, 1);
        AfxUserClick(d, 1074);
        AfxUserSelect(d, 1001, 1);
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Items(again.m_pSelection), (std::vector<CQVDrwGeneral*>{m.L2}));
    delete again.m_pSelection;
}

// A property without operators builds no condition: Apply stays off and OK
// only closes, leaving the selection as it was.
TEST(QuickSelectDialog, APropertyWithoutOperatorsAppliesNothing)
{
    Model m;
    CQVDrwList extra;
    extra.AddTail(new CNoOperatorObject);
    m.doc.AddList(&extra);
    m.L1->Highlight(TRUE, FALSE);
    CQVQuickSelectDlg dlg;
    dlg.m_pDoc = &m.doc;
    const INT_PTR result = RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
        const std::vector<std::string> families = ComboItems(d->GetDlgItem(1063));
        ASSERT_EQ(families.back(), "无运算符对象");
        EXPECT_TRUE(AfxUserSelect(d, 1063, (int)families.size() - 1));
        EXPECT_EQ(ListItems(d->GetDlgItem(1000)).at(0), "标记");
        EXPECT_EQ(d->GetDlgItem(1001) ? ComboItems(d->GetDlgItem(1001)).size() : 99u, 0u);
        tagQV_QS_SELECTED_ITEM item;
        EXPECT_FALSE(d->GetSelectedItem(&item));
        EXPECT_FALSE(d->IsApplyEnabled());
        AfxUserSetText(d, 1015, "3");
        EXPECT_FALSE(d->IsApplyEnabled());
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Items(dlg.m_pSelection), (std::vector<CQVDrwGeneral*>{m.L1}));
    EXPECT_TRUE(m.L1->IsHighlighted());
    delete dlg.m_pSelection;
}

// A choice property of a class of its own: the document asks the class's
// objects to fill the list, and the chosen index is the condition's value.
TEST(QuickSelectDialog, AClassOwnChoiceListComesFromItsObjects)
{
    Model m;
    auto* sandstone = new CChoiceObject;
    auto* mudstone = new CChoiceObject;
    mudstone->m_nMaterial = 1;
    CQVDrwList extra;
    extra.AddTail(sandstone);
    extra.AddTail(mudstone);
    m.doc.AddList(&extra);
    CQVQuickSelectDlg dlg;
    dlg.m_pDoc = &m.doc;
    const INT_PTR result = RunQuickSelect(dlg, [&](CQVQuickSelectDlg* d) {
        const std::vector<std::string> families = ComboItems(d->GetDlgItem(1063));
        ASSERT_EQ(families.back(), "材质对象");
        EXPECT_TRUE(AfxUserSelect(d, 1063, (int)families.size() - 1));
        EXPECT_EQ(ComboItems(d->GetDlgItem(1072)), (std::vector<std::string>{"砂岩", "泥岩"}));
        EXPECT_TRUE(AfxUserSelect(d, 1072, 1));
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Items(dlg.m_pSelection), (std::vector<CQVDrwGeneral*>{mudstone}));
    delete dlg.m_pSelection;
}
