// The property pages of the slope objects and of the chart objects, driven
// by id through the scripted answerer in a slope document of the module's
// template: pages write what the user changed and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "fw_controls.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_propsheet.h"
#include "fw_ui.h"

#include "QVAxis.h"
#include "QVChildFrame.h"
#include "QVDrawingTree.h"
#include "QVView.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelChartPages.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"
#include "SkarvelPropertyPages.h"
#include "../../model/tests/skarvel_frame_fixture.h"
#include "../../../platform/workbench/tests/test_template_form.h"

namespace
{
// Compares the stored bits instead of the values, so even a last-digit rounding difference counts
// and 0.0 differs from -0.0. The tests that click OK without an edit use it because an approximate
// check would also accept coordinates that had been recomputed.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A null page or an id without a control gives the empty string instead of a crash. A comparison
// with "" therefore says nothing about whether the control exists; the template test checks the
// ids themselves.
CString Text(CWnd* page, int id)
{
    CString s;
    if (CWnd* w = page ? page->GetDlgItem(id) : nullptr)
        w->GetWindowText(s);
    return s;
}

// Unlike Text, this needs a valid page and an id that really is a combo box, because the cast is
// unchecked. The result is the zero-based index, or -1 when nothing is selected, which is how the
// pages show objects of different types.
int Sel(CWnd* page, int id) { return ((CComboBox*)page->GetDlgItem(id))->GetCurSel(); }

// Takes the record by value and returns the renamed copy, so a default record can be passed
// straight from the call that makes it. It fits any record type whose szName field holds
// SKARVEL_MAT_NAME_SIZE bytes.
template <class R>
R Named(R r, const char* name)
{
    FwCopyToCP936Field(r.szName, SKARVEL_MAT_NAME_SIZE, name);
    return r;
}

// A slope document of the module's template in the main frame, so that it
// is the active document the pages read their tables from.
class SlopePages : public ::testing::Test
{
protected:
    // The order matters: the application and its test drives come first, then the main frame, then
    // the module's template that opens the document. A failed ASSERT ends SetUp and skips the test
    // body, but TearDown still runs, so the members start as null.
    void SetUp() override
    {
        m_app = NewSkarvelTestApp();
        UseTestDrives(m_app, m_drive);
        m_frame = OpenTestMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        CMultiDocTemplate* templ = AddModuleTemplate(m_app);
        ASSERT_NE(templ, nullptr);
        m_doc = dynamic_cast<CSkarvelDoc*>(templ->OpenDocumentFile(nullptr));
        ASSERT_NE(m_doc, nullptr);
        // The pages find their type tables through the active document. If another document were
        // active, the records a test adds to gd would not show up in the combo boxes.
        ASSERT_EQ(g_GetActiveDocument(), m_doc);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_ds = m_doc->GetDrawSetting();
        // ModifyProperty receives m_ds by way of Run, so the view has to be in it before the first
        // sheet opens; the zoom test also reads its scale factor from here.
        m_ds.pView = dynamic_cast<CQVView*>(m_doc->GetNextView(pos));
        gd = m_doc->GetGraphicData();
    }
    // Runs also after a SetUp that stopped early, hence the check of m_frame. The window goes
    // before the application object is deleted, and the drive folders are reset because they are
    // set through global calls and would otherwise carry over into the next test.
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        AfxSetDriveFolder('c', nullptr);
        AfxSetDriveFolder('d', nullptr);
        delete m_app;
    }

    // The template object only supplies the values and may be a local that is changed and passed
    // again, as the pile test does. Tests must keep the returned pointer, which is the object in
    // the document.
    template <class T>
    T* Add(const T& templ, CQVDrwList* role)
    {
        return static_cast<T*>(m_doc->InsertModelObject(templ, role));
    }
    // The type is the zero-based index into the soil nail table, so 0 means the first record
    // added. Length and angle are not given but follow from the points: (0, 0) to (4, 3) is a nail
    // of length 5.
    CQVSoilNail* Nail(double x1, double y1, double x2, double y2, int type = 0)
    {
        CQVSoilNail n;
        n.FromPoint(x1, y1);
        n.ToPoint(x2, y2);
        n.SetSoilNailTypeNo(type);
        return Add(n, gd->m_pSoilNailList);
    }
    // An anchor record of the given free and anchored lengths, last in the table.
    void AddAnchorType(const char* name, double freeLength, double anchoredLength)
    {
        // The other fields keep their default values. The position in the table is the number that
        // Anchor takes as its type: after two calls the first record is type 0 and the second is
        // type 1.
        SoilAnchorType t = Named(SkarvelDefaultSoilAnchorType(), name);
        t.dFreeLength = freeLength;
        t.dAnchoredLength = anchoredLength;
        gd->m_pSoilAnchorTypes->Add(t);
    }
    // The free length runs from s to i and the anchored length from i to e. With (0, 0), (3, 0)
    // and (5, 0) they are 3 and 2, which fits a type added with those two lengths. Nothing here
    // checks that the points and the type agree.
    CQVSoilAnchor* Anchor(QVPoint2<double> s, QVPoint2<double> i, QVPoint2<double> e, int type)
    {
        CQVSoilAnchor a;
        a.SetStartPt(s);
        a.SetIntersectPt(i);
        a.SetEndPt(e);
        a.SetSoilAnchorTypeNo(type);
        return Add(a, gd->m_pSoilAnchorList);
    }
    // The point given is the load's ToPoint. UpdateTail comes last, once the point, the magnitude
    // and the direction are all set.
    CQVConcentrationLoad* Load(double x, double y, double magnitude, int direction)
    {
        CQVConcentrationLoad l;
        l.ToPoint(x, y);
        l.SetMagnitude(magnitude);
        l.SetDirection(direction);
        l.UpdateTail();
        return Add(l, gd->m_pConcentrationLoadList);
    }

    // Runs obj's sheet (on the list when one is given) with one step that
    // drives it; answers what the sheet ended with.
    BOOL Run(CQVDrwGeneral* obj, CQVDrwList* list, const std::function<void(CPropertySheet*)>& step)
    {
        // Each run starts with an empty list, so Boxes and the size checks after a run see only
        // the messages of that one sheet.
        boxes.clear();
        CQVScriptedAnswerer answerer;
        // The step decides how the sheet ends by clicking OK or Cancel in it. The IDCANCEL
        // returned below is the same in both cases and does not override an OK click, which is why
        // runs that end with OK still answer TRUE.
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
            CPropertySheet* sheet = AfxGetRequestSheet(r);
            EXPECT_NE(sheet, nullptr);
            if (sheet)
                step(sheet);
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&answerer);
        // Blocks until the sheet has closed, so the step has finished by the time this returns,
        // and the locals it captured by reference stay valid throughout.
        const BOOL ok = obj->ModifyProperty(m_ds, list);
        // The answerer records the sheet itself along with the message boxes, so the requests are
        // filtered by kind before their texts are kept.
        for (int i = 0; i < answerer.GetAskedCount(); ++i)
            if (answerer.GetAsked(i).m_nKind == QVMODAL_MESSAGEBOX)
                boxes.push_back(answerer.GetAsked(i).m_strText);
        return ok;
    }
    // Counts exact matches of the whole text. Together with the size of boxes, a test can tell one
    // expected message from the same message shown twice or from an additional one.
    int Boxes(const char* text) const
    {
        int n = 0;
        for (const CString& b : boxes)
            n += b == CString(text);
        return n;
    }
    // Loads the text from the string table, so the tests compare with the same resource text that
    // the message box shows and need no copy of it.
    static CString Prompt(UINT id)
    {
        CString s;
        s.LoadString(id);
        return s;
    }

    // Owned by the fixture and deleted at the end of TearDown, after the main frame has been
    // destroyed.
    CWinApp* m_app = nullptr;
    CQVMainFrame* m_frame = nullptr;
    CSkarvelDoc* m_doc = nullptr;
    // Borrowed from the document and valid only while that document lives.
    CSkarvelGraphicData* gd = nullptr;
    tagQVDRAWSETTING m_ds;
    TempFolder m_drive;
    // Texts of the message boxes shown during the latest Run, in the order they appeared.
    std::vector<CString> boxes;
};

// The classes keep their open page in a static CObject pointer. It is set only while a sheet is
// open and is null again afterwards, so read it inside the step. The cast is unchecked, and a null
// pointer stays null.
CWnd* Own(CObject* page) { return static_cast<CWnd*>(page); }
void Ok(CPropertySheet* s) { AfxUserClick(s, IDOK); }
} // namespace

// ---------------------------------------------------------------- templates

TEST(SlopePageTemplates, EachLoadsWithTheControlsThePagesUse)
{
    std::unique_ptr<CWinApp> app(NewSkarvelTestApp());
    // Declared after the application, so it is destroyed before it. This test does not use the
    // fixture and needs neither a document nor a main frame.
    CSkarvelLocalResource guard;
    const char* E = "QLineEdit";
    const char* C = "QComboBox";
    const struct
    {
        UINT id;
        const char* caption;
        std::vector<std::pair<int, const char*>> controls; // id, template class
        // Checked in both directions: an edit listed here must be read-only, and an edit of the
        // same row that is not listed must be writable. An empty list thus demands that the user
        // can type in every edit of the row.
        std::vector<int> readOnly;
        // Captions that must be present somewhere on the form. This is a subset test, so other
        // texts on the form do not fail it.
        std::vector<const char*> texts;
    } rows[] = {
        {4029, "圆弧滑动面计算结果", {{4095, E}, {4096, E}}, {4095, 4096}, {"安全系数:", "分析方法:"}},
        {4030, "折线滑动面计算结果", {{4097, E}, {4098, E}}, {4097, 4098}, {"安全系数:", "分析方法:"}},
        {4031,
         "土层力学参数",
         {{4104, C}, {4101, E}, {4102, E}, {4103, E}},
         {4101, 4102, 4103},
         {"土体类型:", "容重(kN/m3):", "粘聚力(kPa):", "内摩擦角(°):"}},
        {4032,
         "土钉属性",
         {{4107, C}, {4110, E}, {4111, E}, {4109, E}, {4105, E}, {4106, E}, {4112, E}, {4198, E}, {4199, E}, {4200, E}},
         {4110, 4111, 4109, 4105, 4106},
         {"土钉类型:", "周长(m):", "截面积(m2):", "抗剪强度(kPa):", "抗拉强度(kPa):", "与岩土介质粘结力(kPa):", "起点",
          "长度(m):", "方向角(°):"}},
        {4033,
         "土锚属性",
         {{4116, C},
          {4117, E},
          {4106, E},
          {4107, E},
          {4119, E},
          {4108, E},
          {4105, E},
          {4109, E},
          {4110, E},
          {4113, E},
          {4120, E}},
         {4117, 4106, 4107, 4119, 4108, 4105, 4109},
         {"土锚类型:", "非锚固段长度(m):", "锚固段长度(m):", "非锚固段钢筋截面积(m2):", "非锚固段钢筋抗剪强度(kPa):",
          "非锚固段钢筋抗拉强度(kPa):", "锚固段周边土体抗剪强度(kPa):", "锚固体直径(m):", "起点", "方向角(°):"}},
        {4034,
         "抗滑桩属性",
         {{4120, C}, {4122, E}, {4123, E}, {4105, E}},
         {4122, 4123, 4105},
         {"抗滑桩类型:", "截面积(m2):", "抗剪强度(kPa):", "抗拉强度(kPa):"}},
        {4035,
         "挡土墙属性",
         {{4124, C}, {4125, E}, {4127, E}},
         {4125, 4127},
         {"挡土墙类型:", "厚度(m):", "抗剪强度(kPa):"}},
        {4036, "土工布属性", {{4128, C}, {4129, E}}, {4129}, {"土工布类型:", "抗拉强度(kPa):"}},
        {4037,
         "集中荷载",
         {{4131, E}, {4132, E}, {4133, C}, {4134, E}, {4135, E}, {4136, E}},
         {},
         {"荷载作用点", "X:", "Y:", "荷载方向:", "荷载大小(kN):", "指定显示长度:", "箭头比例:"}},
        {4042,
         "结构面信息",
         {{4190, "CSpinButtonCtrl"},
          {4183, "QGroupBox"},
          {4175, E},
          {4176, E},
          {4177, E},
          {4178, E},
          {4179, E},
          {4180, E},
          {4181, E},
          {4182, E}},
         {4175, 4176, 4177, 4178, 4181, 4182},
         {"起点", "终点", "粘聚力c(KPa):", "内摩擦角(°):", "安全系数:", "分析方法:"}},
        {4008,
         "图框属性",
         {{4000, E},
          {4002, E},
          {4001, E},
          {4003, E},
          {4036, E},
          {4037, E},
          {4038, E},
          {4039, E},
          {4040, E},
          {4041, E},
          {4043, E},
          {4042, E},
          {4044, "QCheckBox"},
          {4021, "QCheckBox"},
          {4031, "QCheckBox"},
          {4045, "QCheckBox"}},
         {},
         {"左下角坐标: X", "右上角坐标: X", "Y", "X轴标题:", "Y轴标题:", "标题文字高度:", "刻度文字高度:",
          "主刻度线长度:", "次刻度线长度:", "标题文字轴距:", "刻度文字轴距:", "显示主刻度线", "显示次刻度线",
          "显示主刻度文字", "显示次刻度文字"}},
        {1002, "坐标轴", {{1053, E}, {1055, E}, {1054, E}, {1056, E}}, {}, {"起点", "终点", "X:", "Y:"}},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.id);
        FwDialogForm f = BuildCheckedForm(r.id, r.caption);
        ASSERT_NE(f.form, nullptr);
        for (const auto& c : r.controls)
        {
            QWidget* w = FwFindControl(f.form, c.first);
            ASSERT_NE(w, nullptr) << r.id << ": " << c.first;
            // The class name comes from a property stored on the widget, not from its C++ type.
            // That is how the spin control can be expected as "CSpinButtonCtrl" while the other
            // rows name Qt classes.
            EXPECT_EQ(w->property("templateClass").toString().toStdString(), c.second) << r.id << ": " << c.first;
            const bool ro = std::find(r.readOnly.begin(), r.readOnly.end(), c.first) != r.readOnly.end();
            // Compared as strings, because two const char pointers would be compared by address.
            // Only edits are checked for read-only; combo boxes, check boxes and the spin control
            // are left out.
            if (c.second == std::string(E))
            {
                EXPECT_EQ(w->property("readOnly").toBool(), ro) << r.id << ": " << c.first;
            }
        }
        // Labels, group box titles and check box texts go into one set, so a row can list a
        // caption without saying which kind of control carries it. A caption that occurs twice,
        // such as "X:" for two points, counts once.
        std::set<std::string> texts;
        for (QLabel* l : f.form->findChildren<QLabel*>())
            texts.insert(l->text().toStdString());
        for (QGroupBox* g : f.form->findChildren<QGroupBox*>())
            texts.insert(g->title().toStdString());
        for (QCheckBox* c : f.form->findChildren<QCheckBox*>())
            texts.insert(c->text().toStdString());
        for (const char* t : r.texts)
            EXPECT_TRUE(texts.count(t)) << r.id << ": " << t;
        // The form belongs to the caller, and deleting it also deletes the child widgets that were
        // looked up above.
        delete f.form;
    }
}

// ---------------------------------------------------------------- soil nail

TEST_F(SlopePages, ANailShowsItsLengthAndAngleAndTakesANewAngle)
{
    SoilNailType t = Named(SkarvelDefaultSoilNailType(), "钉A");
    t.dDiameter = 0.1;
    gd->m_pSoilNailTypes->Add(t);
    CQVSoilNail* nail = Nail(0, 0, 4, 3);
    CWnd* page = nullptr;
    // OK without an edit leaves the nail as it was, bit for bit.
    EXPECT_TRUE(Run(nail, nullptr, [&](CPropertySheet* s) {
        page = Own(CQVSoilNail::m_pPropertyPage);
        EXPECT_EQ(s->GetActivePage(), page) << "the class's page opens";
        EXPECT_EQ(Text(page, 4199), CString("5"));
        EXPECT_EQ(Text(page, 4200), CString("36.8699")); // atan2(3, 4) = 36.86989765 degrees
        EXPECT_EQ(Text(page, 4110), CString("0.1"));     // the diameter under "周长(m):"
        EXPECT_EQ(Sel(page, 4107), 0);
        Ok(s);
    }));
    // The page shows the angle rounded to 36.8699, and 5 * cos(36.8699°) is not exactly 4. The end
    // point keeps its bits only if an untouched page does not write back what it displays.
    EXPECT_TRUE(Same(nail->ToPoint().x, 4.0));
    EXPECT_TRUE(Same(nail->ToPoint().y, 3.0));
    EXPECT_EQ(CQVSoilNail::m_pPropertyPage, nullptr);

    // A text that is no number keeps the page and writes nothing.
    EXPECT_FALSE(Run(nail, nullptr, [&](CPropertySheet* s) {
        page = Own(CQVSoilNail::m_pPropertyPage);
        // The refused OK leaves the sheet open, so the step has to cancel it itself. That Cancel
        // is what makes Run answer FALSE.
        AfxUserSetText(page, 4200, "abc");
        Ok(s);
        EXPECT_EQ(s->GetActivePage(), page);
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ((int)boxes.size(), 1);
    EXPECT_EQ(boxes.front(), Prompt(AFX_IDP_PARSE_REAL));
    EXPECT_EQ(nail->ToPoint().x, 4.0);

    EXPECT_TRUE(Run(nail, nullptr, [&](CPropertySheet* s) {
        AfxUserSetText(Own(CQVSoilNail::m_pPropertyPage), 4200, "90");
        Ok(s);
    }));
    // The length of 5 is kept and the nail turns about its start point. The cosine of 90 degrees
    // comes out near 1e-16 instead of 0 in floating point, hence the tolerance.
    EXPECT_NEAR(nail->ToPoint().x, 0.0, 1e-12);
    EXPECT_NEAR(nail->ToPoint().y, 5.0, 1e-12);
}

TEST_F(SlopePages, NailsOfDifferentLengthsKeepThemUntilALengthIsTyped)
{
    SoilNailType t = Named(SkarvelDefaultSoilNailType(), "钉A");
    gd->m_pSoilNailTypes->Add(t);
    CQVSoilNail* a = Nail(0, 0, 4, 3); // length 5
    CQVSoilNail* b = Nail(0, 0, 0, 2); // length 2, straight up
    CQVDrwList list;
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVSoilNail::m_pPropertyPage);
        // The lengths 5 and 2 differ, so the field is blank, and a field left blank on OK keeps
        // each object's own value. Both nails start at (0, 0), so the start field below can show a
        // common value.
        EXPECT_EQ(Text(page, 4199), CString(""));
        EXPECT_EQ(Text(page, 4112), CString("0")) << "only what differs is empty";
        Ok(s);
    }));
    EXPECT_TRUE(Same(a->ToPoint().x, 4.0));
    EXPECT_TRUE(Same(b->ToPoint().y, 2.0));

    // A typo is refused, not read as 0 (nothing moves).
    EXPECT_FALSE(Run(a, &list, [&](CPropertySheet* s) {
        // The comma makes this an invalid number. Reading it as far as "1" or as 0 would shorten
        // both nails, so the whole text has to be rejected.
        AfxUserSetText(Own(CQVSoilNail::m_pPropertyPage), 4199, "1,5");
        Ok(s);
        EXPECT_EQ(s->GetActivePage(), Own(CQVSoilNail::m_pPropertyPage));
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(Boxes(Prompt(AFX_IDP_PARSE_REAL)), 1);
    EXPECT_TRUE(Same(a->ToPoint().x, 4.0));

    // 6 for both, each along its own direction.
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        AfxUserSetText(Own(CQVSoilNail::m_pPropertyPage), 4199, "6");
        Ok(s);
    }));
    EXPECT_NEAR(a->ToPoint().x, 4.8, 1e-12); // 6 * (4, 3) / 5
    EXPECT_NEAR(a->ToPoint().y, 3.6, 1e-12);
    EXPECT_NEAR(b->ToPoint().x, 0.0, 1e-12);
    EXPECT_NEAR(b->ToPoint().y, 6.0, 1e-12);
}

// ---------------------------------------------------------------- soil anchor

TEST_F(SlopePages, AnAnchorTakesTheLengthsOfTheTypeChosen)
{
    AddAnchorType("锚1", 3, 2);
    AddAnchorType("锚2", 4, 6);
    CQVSoilAnchor* a = Anchor({0, 0}, {3, 0}, {5, 0}, 0);
    EXPECT_TRUE(Run(a, nullptr, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVSoilAnchor::m_pPropertyPage);
        EXPECT_EQ(Text(page, 4117), CString("3"));
        // Choosing a type refreshes the read-only fields at once, before OK. The anchor itself
        // changes only on OK: its start and direction stay, the free length 4 puts the
        // intersection at x = 4, and the anchored length 6 puts the end at x = 10.
        AfxUserSelect(page, 4116, 1);
        EXPECT_EQ(Text(page, 4117), CString("4"));
        EXPECT_EQ(Text(page, 4106), CString("6"));
        Ok(s);
    }));
    EXPECT_EQ(a->GetSoilAnchorTypeNo(), 1);
    EXPECT_NEAR(a->GetIntersectPt().x, 4.0, 1e-12);
    EXPECT_NEAR(a->GetEndPt().x, 10.0, 1e-12);
    EXPECT_NEAR(a->GetEndPt().y, 0.0, 1e-12);
}

TEST_F(SlopePages, AnchorsOfDifferentTypesTurnWithTheirOwnLengths)
{
    AddAnchorType("锚1", 3, 2);
    AddAnchorType("锚2", 4, 6);
    CQVSoilAnchor* a = Anchor({0, 0}, {3, 0}, {5, 0}, 0);
    CQVSoilAnchor* b = Anchor({10, 0}, {14, 0}, {20, 0}, 1);
    CQVDrwList list;
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVSoilAnchor::m_pPropertyPage);
        // Types 0 and 1 differ, so nothing is selected and the lengths are blank. Both anchors
        // point along the x axis, so the angle is common and shows 0.
        EXPECT_EQ(Sel(page, 4116), -1);
        EXPECT_EQ(Text(page, 4117), CString(""));
        EXPECT_EQ(Text(page, 4120), CString("0"));
        AfxUserSetText(page, 4120, "270");
        Ok(s);
    }));
    EXPECT_EQ(a->GetSoilAnchorTypeNo(), 0);
    EXPECT_EQ(b->GetSoilAnchorTypeNo(), 1);
    // Each anchor turns straight down about its own start with the lengths of its own type: 3 and
    // 3 + 2 = 5 for the first, 4 and 4 + 6 = 10 for the second. A blank type must not give both
    // the same lengths.
    EXPECT_NEAR(a->GetIntersectPt().y, -3.0, 1e-12);
    EXPECT_NEAR(a->GetEndPt().y, -5.0, 1e-12);
    EXPECT_NEAR(b->GetIntersectPt().y, -4.0, 1e-12);
    EXPECT_NEAR(b->GetEndPt().y, -10.0, 1e-12);
    EXPECT_NEAR(b->GetEndPt().x, 10.0, 1e-12);
}

// ---------------------------------------------------------------- material only

TEST_F(SlopePages, PilesOfTwoTypesKeepTheirTypesAndASoilAreaTakesItsColour)
{
    AntiSlidePileType p1 = Named(SkarvelDefaultAntiSlidePileType(), "桩1");
    p1.dArea = 1.5;
    gd->m_pAntiSlidePileTypes->Add(p1);
    AntiSlidePileType p2 = Named(SkarvelDefaultAntiSlidePileType(), "桩2");
    gd->m_pAntiSlidePileTypes->Add(p2);
    // One local pile serves as the template for both objects; only its type number changes between
    // the two insertions.
    CQVAntiSlidePile pile;
    pile.FromPoint(0, 0);
    pile.ToPoint(0, 5);
    pile.SetAntiSlidePileTypeNo(0);
    CQVAntiSlidePile* a = Add(pile, gd->m_pAntiSlidePileList);
    pile.SetAntiSlidePileTypeNo(1);
    CQVAntiSlidePile* b = Add(pile, gd->m_pAntiSlidePileList);
    CQVDrwList list;
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVAntiSlidePile::m_pPropertyPage);
        EXPECT_EQ(Sel(page, 4120), -1);
        // All three fields are blank when the types differ, even the strengths, which both records
        // take unchanged from the default record. The page goes by the type and does not compare
        // the values.
        for (int id : {4122, 4123, 4105})
            EXPECT_EQ(Text(page, id), CString("")) << id;
        Ok(s);
    }));
    EXPECT_EQ(a->GetAntiSlidePileTypeNo(), 0);
    EXPECT_EQ(b->GetAntiSlidePileTypeNo(), 1);

    SoilType s1 = Named(SkarvelDefaultSoilType(), "粘土");
    s1.crColor = RGB(10, 20, 30);
    SoilType s2 = Named(SkarvelDefaultSoilType(), "砂土");
    s2.crColor = RGB(200, 100, 0);
    gd->m_pSoilTypes->Add(s1);
    gd->m_pSoilTypes->Add(s2);
    CQVSoilArea area;
    area.SetSoilTypeNo(0);
    CQVSoilArea* soil = Add(area, gd->m_pSoilAreaList);
    EXPECT_TRUE(Run(soil, nullptr, [&](CPropertySheet* s) {
        AfxUserSelect(Own(CQVSoilArea::m_pPropertyPage), 4104, 1);
        Ok(s);
    }));
    EXPECT_EQ(soil->GetSoilTypeNo(), 1);
    // The area takes its colour from the new type's record, so OK has to update both the type
    // number and the colour.
    EXPECT_EQ(soil->GetColor(), RGB(200, 100, 0));
}

// ---------------------------------------------------------------- concentrated load

TEST_F(SlopePages, LoadsWriteOnlyWhatIsGiven)
{
    CQVConcentrationLoad* a = Load(5, 2, 10, SKARVEL_LOAD_DOWN);
    CQVConcentrationLoad* b = Load(5, 2, 20, SKARVEL_LOAD_DOWN);
    CQVConcentrationLoad* c = Load(5, 2, 30, SKARVEL_LOAD_DOWN);
    CQVDrwList list;
    for (auto* l : {a, b, c})
        list.AddTail(l);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVConcentrationLoad::m_pPropertyPage);
        EXPECT_EQ(Text(page, 4134), CString(""));
        EXPECT_EQ(Sel(page, 4133), SKARVEL_LOAD_DOWN);
        Ok(s);
    }));
    // The magnitudes 10, 20 and 30 show as a blank field, and OK must not write that blank back as
    // 0 or as the first load's value.
    EXPECT_EQ(b->GetMagnitude(), 20.0);
    EXPECT_EQ(c->GetMagnitude(), 30.0);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        AfxUserSelect(Own(CQVConcentrationLoad::m_pPropertyPage), 4133, 2); // "左"
        Ok(s);
    }));
    for (auto* l : {a, b, c})
        EXPECT_EQ(l->GetDirection(), SKARVEL_LOAD_LEFT);
    EXPECT_EQ(c->GetMagnitude(), 30.0);

    // Two loads apart only in y: only Y is empty, and nothing moves.
    CQVConcentrationLoad* d = Load(7, 1, 10, SKARVEL_LOAD_DOWN);
    CQVConcentrationLoad* e = Load(7, 3, 10, SKARVEL_LOAD_DOWN);
    CQVDrwList two;
    two.AddTail(d);
    two.AddTail(e);
    EXPECT_TRUE(Run(d, &two, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVConcentrationLoad::m_pPropertyPage);
        EXPECT_EQ(Text(page, 4132), CString(""));
        // These fields are equal for both loads and must therefore be filled; a single differing
        // coordinate may not blank the others.
        for (int id : {4131, 4134, 4135, 4136})
            EXPECT_NE(Text(page, id), CString("")) << id;
        Ok(s);
    }));
    EXPECT_EQ(d->ToPoint().y, 1.0);
    EXPECT_EQ(e->ToPoint().y, 3.0);
    EXPECT_EQ(e->ToPoint().x, 7.0);
}

// ---------------------------------------------------------------- result pages

TEST_F(SlopePages, ResultPagesNameTheMethodOfTheLastRun)
{
    CQVSlideArc arcTempl;
    arcTempl.SetSafetyFactor(SKARVEL_ARC_NOT_COMPUTED);
    CQVSlideArc* arc = Add(arcTempl, gd->m_pCustomArcList);
    CQVPLine plTempl;
    plTempl.SetSafetyFactor(SKARVEL_PLINE_NOT_COMPUTED);
    CQVPLine* pl = Add(plTempl, gd->m_pCustomPLineList);
    // The rows mix two cases. A factor that marks the surface as not computed, -1 for the arc and
    // 0 for the polyline, hides the method whatever its number is. Otherwise the factor is shown
    // with four decimals, 1.23456 as 1.2346, and a method number without a name for that surface
    // gives an empty text.
    const struct
    {
        CQVDrwGeneral* obj;
        // The address of the static page pointer, not its value, because the pointer is still null
        // when this table is built. It is read inside the step, while the sheet is open.
        CObject** page;
        int factorId, methodId;
        double factor;
        int method;
        const char* factorText;
        const char* methodText;
    } rows[] = {
        {arc, &CQVSlideArc::m_pPropertyPage, 4095, 4096, -1.0, 0, "未计算", ""},
        {arc, &CQVSlideArc::m_pPropertyPage, 4095, 4096, 1.23456, 0, "1.2346", "简化毕肖普法"},
        {arc, &CQVSlideArc::m_pPropertyPage, 4095, 4096, 1.5, 2, "1.5000", "不平衡推力传递法"},
        {arc, &CQVSlideArc::m_pPropertyPage, 4095, 4096, 1.5, 5, "1.5000", ""},
        {pl, &CQVPLine::m_pPropertyPage, 4097, 4098, 0.0, 3, "未计算", ""},
        {pl, &CQVPLine::m_pPropertyPage, 4097, 4098, 0.9, 2, "0.9000", "不平衡推力传递法"},
        {pl, &CQVPLine::m_pPropertyPage, 4097, 4098, 0.9, 6, "0.9000", "平面滑动法"},
    };
    for (const auto& r : rows)
    {
        if (r.obj == arc)
        {
            arc->SetSafetyFactor(r.factor);
            arc->SetMethod(r.method);
        }
        else
        {
            pl->SetSafetyFactor(r.factor);
            pl->SetMethod(r.method);
        }
        Run(r.obj, nullptr, [&](CPropertySheet* s) {
            CWnd* page = Own(*r.page);
            // A fatal check inside a lambda leaves only the lambda, so the step ends here without
            // touching a null page while the outer loop goes on.
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(s->GetActivePage(), page);
            EXPECT_EQ(Text(page, r.factorId), CString(r.factorText)) << r.factor;
            EXPECT_EQ(Text(page, r.methodId), CString(r.methodText)) << r.method;
            Ok(s);
        });
    }
    EXPECT_EQ(pl->GetSafetyFactor(), 0.9) << "the pages change nothing";
}

// ---------------------------------------------------------------- structural plane

namespace
{
// Vertex i lies at (10 i, 20 - 5 i), so four vertices are (0, 20), (10, 15), (20, 10) and (30, 5).
// They form three segments, and each takes one cohesion and one friction value. The arrays may be
// passed shorter than that to test the padding.
CQVJointPLine PlaneOf(int vertices, std::vector<double> c, std::vector<double> phi)
{
    CQVJointPLine p;
    for (int i = 0; i < vertices; ++i)
        p.AddPoint(QVPoint2<double>(i * 10.0, 20.0 - i * 5.0));
    for (double v : c)
        p.GetCohesionArray().Add(v);
    for (double v : phi)
        p.GetFrictionArray().Add(v);
    return p;
}
} // namespace

TEST_F(SlopePages, AStructuralPlaneIsEditedSegmentBySegment)
{
    CQVJointPLine* plane = Add(PlaneOf(4, {1, 2, 3}, {10, 20, 30}), gd->m_pJointPLineList);
    ASSERT_EQ(plane->GetPoints().GetSize(), 4);
    // Runs twice on the same plane, first ending with Cancel and then with OK. The second pass
    // expects the original cohesion 2 in segment 2 again, so it also proves that the first pass
    // left nothing behind.
    auto step = [&](CPropertySheet* s, bool ok) {
        CWnd* page = Own(CQVJointPLine::m_pPropertyPage);
        EXPECT_EQ(Text(page, 4183), CString("结构面 1/ 3"));
        // The spin position counts backwards: with three segments, position 3 shows segment 1 and
        // position 2 shows segment 2. That is why each step moves the position down to reach the
        // next segment.
        EXPECT_EQ(((CSpinButtonCtrl*)page->GetDlgItem(4190))->GetPos32(), 3);
        EXPECT_EQ(Text(page, 4181), CString("未计算"));
        // The step that lowers the position shows the next segment.
        AfxUserSpin(page, 4190, TRUE);
        EXPECT_EQ(((CSpinButtonCtrl*)page->GetDlgItem(4190))->GetPos32(), 2);
        EXPECT_EQ(Text(page, 4183), CString("结构面 2/ 3"));
        EXPECT_EQ(Text(page, 4175), CString("10")); // vertex 2
        EXPECT_EQ(Text(page, 4177), CString("20")); // vertex 3
        EXPECT_EQ(Text(page, 4179), CString("2"));
        AfxUserSetText(page, 4179, "7.5");
        // Leaving a segment must take over its typed cohesion, because the 7.5 is expected in the
        // plane after OK although the page shows another segment by then.
        AfxUserSpin(page, 4190, TRUE);
        EXPECT_EQ(Text(page, 4183), CString("结构面 3/ 3"));
        AfxUserSetText(page, 4180, "oops");
        AfxUserSpin(page, 4190, TRUE); // wraps to segment 1; the bad text is refused
        EXPECT_EQ(Text(page, 4183), CString("结构面 1/ 3"));
        AfxUserClick(s, ok ? IDOK : IDCANCEL);
    };
    EXPECT_FALSE(Run(plane, nullptr, [&](CPropertySheet* s) { step(s, false); }));
    EXPECT_EQ(plane->GetCohesionArray()[1], 2.0) << "Cancel leaves the arrays";
    EXPECT_TRUE(Run(plane, nullptr, [&](CPropertySheet* s) { step(s, true); }));
    // The bad friction text is reported once, when its segment is left, and not again on OK. The
    // friction of segment 3 keeps its 30, while the valid 7.5 typed in segment 2 is still applied.
    EXPECT_EQ(Boxes(Prompt(AFX_IDP_PARSE_REAL)), 1);
    EXPECT_EQ(plane->GetCohesionArray()[1], 7.5);
    EXPECT_EQ(plane->GetFrictionArray()[2], 30.0);
    EXPECT_EQ(plane->GetCohesionArray()[0], 1.0);
}

TEST_F(SlopePages, ShortArraysArePaddedAndSeveralPlanesAreShownOnly)
{
    CQVJointPLine* shortPlane = Add(PlaneOf(4, {5}, {}), gd->m_pJointPLineList);
    EXPECT_TRUE(Run(shortPlane, nullptr, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVJointPLine::m_pPropertyPage);
        AfxUserSpin(page, 4190, TRUE);
        EXPECT_EQ(Text(page, 4179), CString("0"));
        Ok(s);
    }));
    // Three segments need three values in each array. OK fills the missing ones with 0 and keeps
    // the cohesion 5 that was there.
    ASSERT_EQ(shortPlane->GetCohesionArray().GetSize(), 3);
    ASSERT_EQ(shortPlane->GetFrictionArray().GetSize(), 3);
    EXPECT_EQ(shortPlane->GetCohesionArray()[0], 5.0);
    EXPECT_EQ(shortPlane->GetFrictionArray()[2], 0.0);

    CQVJointPLine* a = Add(PlaneOf(3, {1, 2}, {10, 20}), gd->m_pJointPLineList);
    CQVJointPLine* b = Add(PlaneOf(3, {3, 4}, {30, 40}), gd->m_pJointPLineList);
    CQVDrwList list;
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_TRUE(Run(a, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVJointPLine::m_pPropertyPage);
        // With several planes the page shows the first one's values with the fields disabled, and
        // OK must not copy them to the second plane, whose first cohesion stays 3.
        EXPECT_EQ(Text(page, 4179), CString("1"));
        EXPECT_FALSE(page->GetDlgItem(4179)->IsWindowEnabled());
        EXPECT_FALSE(page->GetDlgItem(4180)->IsWindowEnabled());
        Ok(s);
    }));
    EXPECT_EQ(b->GetCohesionArray()[0], 3.0);

    // A single vertex makes no segment, so there is nothing to show or edit, and OK must not pad
    // the empty arrays either.
    CQVJointPLine* bare = Add(PlaneOf(1, {}, {}), gd->m_pJointPLineList);
    EXPECT_TRUE(Run(bare, nullptr, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVJointPLine::m_pPropertyPage);
        EXPECT_EQ(Text(page, 4179), CString(""));
        EXPECT_FALSE(page->GetDlgItem(4179)->IsWindowEnabled());
        Ok(s);
    }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(bare->GetCohesionArray().GetSize(), 0);
}

// ---------------------------------------------------------------- chart frame and axes

TEST_F(SlopePages, TheFramePageRefusesCornersOutOfOrderAndKeepsTheSheetOpen)
{
    CSkarvelGraph* frame = gd->m_pGraph;
    ASSERT_NE(frame, nullptr);
    const char* xMessage = "警告：图框左下角X坐标大于等于右上角X坐标!";
    const char* yMessage = "警告：图框左下角Y坐标大于等于右上角Y坐标!";
    EXPECT_FALSE(Run(frame, nullptr, [&](CPropertySheet* s) {
        CWnd* page = Own(CSkarvelGraph::m_pPropertyPage);
        EXPECT_TRUE(page->GetDlgItem(4000)->IsWindowEnabled()) << "an empty model may resize the frame";
        AfxUserSetText(page, 4001, "0"); // upper-right x = lower-left x
        AfxUserSetText(page, 4036, "距离");
        Ok(s);
        EXPECT_EQ(s->GetActivePage(), page) << "the sheet stays open on the page";
        EXPECT_EQ(Text(page, 4036), CString("距离")) << "with what was typed";
        // Makes the x corners valid again so that only y is wrong, with -1 below the lower-left y.
        // Each refused OK then shows exactly one message, the one for its own axis.
        AfxUserSetText(page, 4001, "50");
        AfxUserSetText(page, 4003, "-1");
        Ok(s);
        EXPECT_EQ(s->GetActivePage(), page);
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(Boxes(xMessage), 1);
    EXPECT_EQ(Boxes(yMessage), 1);
    // The valid 50 typed before the second refusal must not get through either; both the frame and
    // the defaults record keep 40.
    EXPECT_EQ(frame->GetUpperRightPt().x, 40.0);
    EXPECT_EQ(m_doc->GetGraphicSetting()->m_GraphSetting.dUpperRightX, 40.0);

    EXPECT_TRUE(Run(frame, nullptr, [&](CPropertySheet* s) {
        CWnd* page = Own(CSkarvelGraph::m_pPropertyPage);
        AfxUserSetText(page, 4001, "50");
        AfxUserSetText(page, 4036, "距离");
        AfxUserSetCheck(page, 4031, BST_UNCHECKED);
        Ok(s);
    }));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(frame->GetUpperRightPt().x, 50.0);
    EXPECT_EQ(frame->GetXTitle(), CString("距离"));
    EXPECT_FALSE(frame->GetShowMajorTickLabels());
    EXPECT_EQ(m_doc->GetGraphicSetting()->m_GraphSetting.dUpperRightX, 50.0) << "the defaults record keeps it";
    CSkarvelGraph* fresh = gd->CreateDefaultGraph();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetUpperRightPt().x, 50.0) << "a new default frame takes the corners";
}

TEST_F(SlopePages, TheFramesCornersAreLockedOnceTheModelHasANailButNotForSlipSurfaces)
{
    CQVSlideArc arc;
    Add(arc, gd->m_pCustomArcList);
    // Opens the frame's sheet just to read whether the corner fields are enabled and then cancels
    // it. The fields are sampled inside the step because the page is gone once the sheet closes.
    // The title field must stay editable in both cases.
    auto enabled = [&]() {
        BOOL on = FALSE;
        Run(gd->m_pGraph, nullptr, [&](CPropertySheet* s) {
            CWnd* page = Own(CSkarvelGraph::m_pPropertyPage);
            on = page->GetDlgItem(4000)->IsWindowEnabled() && page->GetDlgItem(4003)->IsWindowEnabled();
            EXPECT_TRUE(page->GetDlgItem(4036)->IsWindowEnabled());
            AfxUserClick(s, IDCANCEL);
        });
        return on;
    };
    EXPECT_TRUE(enabled());
    Nail(1, 1, 2, 2);
    EXPECT_FALSE(enabled());
}

TEST_F(SlopePages, AnAxisListKeepsWhatIsLeftBlankAndRefusesATypo)
{
    // The list stores pointers to these two locals, so they have to stay in scope for as long as
    // the list is used.
    CQVAxis a, b;
    a.SetStartPt(QVPoint2<double>(0, 0));
    a.SetEndPt(QVPoint2<double>(10, 1));
    b.SetStartPt(QVPoint2<double>(0, 0));
    b.SetEndPt(QVPoint2<double>(20, 2));
    CQVDrwList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The sheet is opened on a copy that is not in the list. The checks on a and b therefore prove
    // that the changes go to the objects of the list and not just to the one being edited.
    CQVAxis editor(a);
    EXPECT_TRUE(Run(&editor, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVAxis::m_pPropertyPage);
        EXPECT_EQ(Text(page, 1056), CString(""));
        EXPECT_EQ(Text(page, 1054), CString(""));
        AfxUserSetText(page, 1054, "30");
        Ok(s);
    }));
    // The x of 30 replaces both 10 and 20, while the y field left blank keeps 1 and 2. The two
    // coordinates of one point are written independently.
    EXPECT_EQ(a.GetEndPt().x, 30.0);
    EXPECT_EQ(b.GetEndPt().x, 30.0);
    EXPECT_EQ(a.GetEndPt().y, 1.0);
    EXPECT_EQ(b.GetEndPt().y, 2.0);
    EXPECT_EQ(CQVAxis::m_pPropertyPage, nullptr);

    // A typo in a list field is refused, not read as 0: no axis moves.
    EXPECT_FALSE(Run(&editor, &list, [&](CPropertySheet* s) {
        CWnd* page = Own(CQVAxis::m_pPropertyPage);
        AfxUserSetText(page, 1053, "abc");
        Ok(s);
        EXPECT_EQ(s->GetActivePage(), page);
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(Boxes(Prompt(AFX_IDP_PARSE_REAL)), 1);
    EXPECT_EQ(a.GetStartPt().x, 0.0);
    EXPECT_EQ(b.GetStartPt().x, 0.0);
}

TEST_F(SlopePages, TheFramesSheetZoomsToTheExtentsAlsoOnCancel)
{
    CSkarvelGraph* frame = gd->m_pGraph;
    ASSERT_NE(frame, nullptr);
    const double before = m_ds.pView->GetScaleFactor();
    // A frame a quarter of the size: the extents shrink with it.
    frame->SetLowerLeftPt(QVPoint2<double>(0, 0));
    frame->SetUpperRightPt(QVPoint2<double>(10, 7.5));
    EXPECT_FALSE(Run(frame, nullptr, [&](CPropertySheet* s) { AfxUserClick(s, IDCANCEL); }));
    // The frame shrinks from 40 by 30 to 10 by 7.5, a quarter in each direction, so the scale
    // factor should fall far below half. The wide bound leaves room for margins around the
    // extents.
    EXPECT_LT(m_ds.pView->GetScaleFactor(), before * 0.5);
}

TEST_F(SlopePages, ALockedFrameChangesNothingAndSaysSoOnce)
{
    CSkarvelGraph* frame = gd->m_pGraph;
    ASSERT_NE(frame, nullptr);
    frame->Lock();
    // The sheet closes with OK although nothing could be written: a locked frame is reported by a
    // message but does not hold the sheet open.
    EXPECT_TRUE(Run(frame, nullptr, [&](CPropertySheet* s) {
        AfxUserSetText(Own(CSkarvelGraph::m_pPropertyPage), 4001, "60");
        Ok(s);
    }));
    EXPECT_EQ(Boxes(Prompt(40005)), 1) << "OK writes twice, the message shows once";
    EXPECT_EQ((int)boxes.size(), 1);
    EXPECT_EQ(frame->GetUpperRightPt().x, 40.0);
}

TEST_F(SlopePages, AnAnchorWhoseTypeNamesNoRecordKeepsItsLengths)
{
    // No anchor table at all: the lookup gives the default record, whose
    // lengths are 0; the anchor must not shrink to a point.
    CQVSoilAnchor* a = Anchor({0, 0}, {3, 0}, {5, 0}, 4);
    EXPECT_TRUE(Run(a, nullptr, [&](CPropertySheet* s) {
        AfxUserSetText(Own(CQVSoilAnchor::m_pPropertyPage), 4120, "90");
        Ok(s);
    }));
    // The unknown type number is kept as it is. The anchor turns to 90 degrees with the lengths
    // taken from its own points, 3 and then 2, so its end lies at y = 5.
    EXPECT_EQ(a->GetSoilAnchorTypeNo(), 4);
    EXPECT_NEAR(a->GetIntersectPt().y, 3.0, 1e-12);
    EXPECT_NEAR(a->GetEndPt().y, 5.0, 1e-12);
    EXPECT_NEAR(a->GetEndPt().x, 0.0, 1e-12);
}

TEST_F(SlopePages, NewSlopeObjectsAndTheFrameJoinTheDrawingTree)
{
    ASSERT_NE(m_doc->GetDrawingTree(), nullptr);
    ASSERT_NE(gd->m_pGraph, nullptr);
    EXPECT_NE(gd->m_pGraph->GetTreeItem(), nullptr);
    CQVSoilNail* nail = Nail(1, 1, 2, 2);
    ASSERT_NE(nail->GetTreeItem(), nullptr);
    // The tree item carries the object's address as its data, which links a tree entry back to the
    // object it stands for.
    EXPECT_EQ(m_doc->GetDrawingTree()->GetItemData(nail->GetTreeItem()), reinterpret_cast<DWORD_PTR>(nail));
    // Each item shows its class's icon.
    for (CQVDrwGeneral* obj : {static_cast<CQVDrwGeneral*>(nail), static_cast<CQVDrwGeneral*>(gd->m_pGraph)})
    {
        int image = -1, selected = -1;
        ASSERT_TRUE(m_doc->GetDrawingTree()->GetItemImage(obj->GetTreeItem(), image, selected));
        EXPECT_GE(image, 0);
        EXPECT_EQ(image, obj->GetImageIndex());
    }
    // The tree's id is stored, so a reopened model lists them again.
    EXPECT_EQ(nail->GetWorkspaceTreeID(), m_doc->GetDrawingTree()->GetTreeID());
}

TEST_F(SlopePages, OkWithoutAnEditLeavesAnAnchorBitIdentical)
{
    AddAnchorType("锚1", 3, 2);
    // 3 and 5 along (0.6, 0.8) from (0.1, 0.2): lengths 3 and 2 up to rounding.
    const QVPoint2<double> s(0.1, 0.2), i(0.1 + 1.8, 0.2 + 2.4), e(0.1 + 3.0, 0.2 + 4.0);
    CQVSoilAnchor* a = Anchor(s, i, e, 0);
    EXPECT_TRUE(Run(a, nullptr, [&](CPropertySheet* sheet) { Ok(sheet); }));
    // Rebuilding the points from the type's lengths 3 and 2 and the angle would come close but
    // could change the last bits, so a tolerance would not notice an unwanted rewrite here.
    EXPECT_TRUE(Same(a->GetIntersectPt().x, i.x));
    EXPECT_TRUE(Same(a->GetIntersectPt().y, i.y));
    EXPECT_TRUE(Same(a->GetEndPt().x, e.x));
    EXPECT_TRUE(Same(a->GetEndPt().y, e.y));
}
