// The boundary conditions' property pages on real widgets, driven by id
// through the answerer: their templates, which page an object opens, the
// constraint bits, the coordinate choices and labels, the list mode (mixed
// values kept, given ones written to every object), and the refusals that
// keep a page open with nothing written. Also the quick-select choices the
// objects put into a combo box.
#include "test_sheet_run.h"
#include "test_view_fixture.h"
#include "VorlaneTestUtil.h"

#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndPropertyPages.h"
#include "QVBndSpr.h"
#include "QVDrwBnd.h"
#include "QVGeometry.h"
#include "QVLocalResource.h"
#include "QVPolyLine.h"
#include "QVSimpleText.h"
#include "QVStyleCombos.h"
#include "fw_controls.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_modal.h"
#include "fw_propsheet.h"

#include <QComboBox>
#include <QWidget>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace viewtest;

namespace
{

// GetDlgItem's result is used unchecked, so the id must be on the page's template and the page
// must be open. Call it from inside a running step.
CString Text(CWnd* page, int id)
{
    CString s;
    page->GetDlgItem(id)->GetWindowText(s);
    return s;
}

// The combo and button readers cast without a check, so the id must name a control of that kind.
// Sel answers -1 when no entry is selected, which is how the pages show a mixed or unlisted
// option.
int Sel(CWnd* page, int id) { return ((CComboBox*)page->GetDlgItem(id))->GetCurSel(); }
int Count(CWnd* page, int id) { return ((CComboBox*)page->GetDlgItem(id))->GetCount(); }
// Answers one of three states: BST_UNCHECKED, BST_CHECKED, or BST_INDETERMINATE for a box over
// objects that differ.
int Check(CWnd* page, int id) { return ((CButton*)page->GetDlgItem(id))->GetCheck(); }
// Compares bit patterns, so a value that went through rounded text is caught: 0.1 + 0.2 is stored
// as 0.30000000000000004, and a field rewritten from the text "0.3" would fail here. It also tells
// 0.0 from -0.0.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// In the tests below, index 0 leaves the condition's page and index 1 comes back to it.
void Tab(CPropertySheet* s, int i) { AfxUserSelect(s, AFX_IDC_TAB_CONTROL, i); }

using qvtest::ArchiveOf;

// Keeps the combo's order, so a comparison with an expected list checks positions as well as
// texts. An empty combo gives an empty vector.
std::vector<std::string> Items(CComboBox* combo)
{
    std::vector<std::string> out;
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        CString t;
        combo->GetLBText(i, t);
        out.push_back(t.GetString());
    }
    return out;
}

// The global load-coordinate option for one test.
struct FrcCoordOption
{
    // The initializer runs before the constructor body, so this holds the option from before the
    // change. The destructor puts it back even when an ASSERT leaves the test early, and later
    // tests do not inherit the setting.
    int saved = g_GetFrcCoordOption();
    explicit FrcCoordOption(int option) { g_SetFrcCoordOption(option); }
    ~FrcCoordOption() { g_SetFrcCoordOption(saved); }
};

// The surroundings of a sheet run: a document with one view, the draw setting bound to that view,
// and the list for runs on several objects. The scene is declared first and so destroyed last,
// after the setting that refers to its view and the list of its objects.
struct Sheet
{
    ViewScene scene{200, 150};
    tagQVDRAWSETTING ds;
    CQVDrwList list;
    // Message boxes asked for during the latest Run only; each Run counts afresh.
    int boxes = 0;

    Sheet() { ds.pView = scene.AddView(); }

    template <class T>
    T* New()
    {
        // NewObject learns the class from the pointer's type and hands the object back through it.
        // The document holds the object, so tests do not delete what New returns.
        T* o = nullptr;
        scene.Doc()->NewObject(o);
        return o;
    }
    // Runs obj's sheet (on the list when asked) with one step that drives
    // it; answers what ModifyProperty answered. Every static page pointer
    // is cleared afterwards.
    BOOL Run(CQVDrwGeneral* obj, bool onList, const std::function<void(CPropertySheet*)>& step)
    {
        // A new answerer for each run, so the requests counted below belong to this run alone.
        CQVScriptedAnswerer answerer;
        // A null list means the page edits obj alone. With the list, the page works on the objects
        // added to it, and obj decides which page opens.
        const BOOL ok = RunPropertySheet(answerer, obj, ds, onList ? &list : nullptr, step);
        boxes = 0;
        // The answerer records other modal requests too, so only those of the message box kind are
        // counted.
        for (int i = 0; i < answerer.GetAskedCount(); ++i)
            if (answerer.GetAsked(i).m_nKind == QVMODAL_MESSAGEBOX)
                ++boxes;
        // The page accessors below read these pointers. One left set after the sheet has closed
        // would hand the next step a page that no longer exists.
        EXPECT_EQ(CQVBndDsp::m_pDspPropertyPage, nullptr);
        EXPECT_EQ(CQVBndFrc::m_pFrcPropertyPage, nullptr);
        EXPECT_EQ(CQVBndFrc::m_pTractionPropertyPage, nullptr);
        EXPECT_EQ(CQVBndPrp::m_pPrpPropertyPage, nullptr);
        EXPECT_EQ(CQVBndSpr::m_pSpr1PropertyPage, nullptr);
        EXPECT_EQ(CQVBndSpr::m_pSpr2PropertyPage, nullptr);
        return ok;
    }
};

void Set3(double* v, double a, double b, double c)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

// The type is a set of bits: 0x1 fixes X, 0x2 fixes Y, 0x8 fixes rotation, and 0x8000 is the
// flexible mode with given values. The values are X, Y and rotation in that order.
CQVBndDsp* Dsp(Sheet& s, int type, double x = 0, double y = 0, double r = 0)
{
    CQVBndDsp* d = s.New<CQVBndDsp>();
    d->SetConstraintType(type);
    double v[3];
    Set3(v, x, y, r);
    d->SetConstraintValue(v);
    return d;
}

// A distributed load from (0, 0) to (10, 0), its head in the document
// owning the link at the far node; node values (a, 0, 0) and (b, 0, 0).
CQVBndFrc* Traction(Sheet& s, double a, double b, int option)
{
    CQVBndFrc* head = s.New<CQVBndFrc>();
    // Type 2 is the distributed load, which has a second node; type 1 is the concentrated one.
    head->SetFrcType(2);
    // Only the head gets the coordinate option; the link keeps the one it was made with.
    head->SetCoordOption(option);
    double v[3];
    Set3(v, a, 0, 0);
    head->SetFrcValue(v);
    // Made with plain new, not through New: the head owns the link, so it must not also be entered
    // in the document as an object of its own.
    auto* link = new CQVBndFrc;
    link->SetFrcType(2);
    link->SetPosition(QVPoint2<double>(10, 0));
    Set3(v, b, 0, 0);
    link->SetFrcValue(v);
    head->SetNextFrc(link);
    return head;
}

// The spring counterpart of Traction, with the same shape: a head in the document and an owned
// link at (10, 0), carrying (a, 0, 0) and (b, 0, 0).
CQVBndSpr* Spring2(Sheet& s, double a, double b, int option)
{
    CQVBndSpr* head = s.New<CQVBndSpr>();
    head->SetSprType(2);
    head->SetCoordOption(option);
    double v[3];
    Set3(v, a, 0, 0);
    head->SetSprValue(v);
    auto* link = new CQVBndSpr;
    link->SetSprType(2);
    link->SetPosition(QVPoint2<double>(10, 0));
    Set3(v, b, 0, 0);
    link->SetSprValue(v);
    head->SetNextSpr(link);
    return head;
}

// These are functions because the static pointers are set only while a sheet is open. A step has
// to read them when it runs, not when the test is set up.
CWnd* DspPage() { return CQVBndDsp::m_pDspPropertyPage; }
CWnd* FrcPage() { return CQVBndFrc::m_pFrcPropertyPage; }
CWnd* TractionPage() { return CQVBndFrc::m_pTractionPropertyPage; }
CWnd* PrpPage() { return CQVBndPrp::m_pPrpPropertyPage; }
CWnd* Spr1Page() { return CQVBndSpr::m_pSpr1PropertyPage; }
CWnd* Spr2Page() { return CQVBndSpr::m_pSpr2PropertyPage; }

} // namespace

// ---------------------------------------------------------------- templates

TEST(BndPageTemplates, EachLoadsWithTheControlsThePagesUse)
{
    // Qt needs its application object before any widget is made.
    EnsureApp();
    CQVLocalResource guard;
    struct Control
    {
        int id;
        const char* cls;
        const char* text; // nullptr: not checked
        std::vector<std::string> items;
    };
    const std::vector<std::string> options = {"双向弹簧", "单向弹簧"};
    const std::vector<std::string> coord = {"与局部坐标系一致", "与整体坐标系一致"};
    const struct
    {
        UINT id;
        const char* caption;
        std::vector<Control> controls;
        std::vector<std::string> texts; // labels and groups, including those without an id
    } rows[] = {
        {272, "位移约束",
         {{1120, "QCheckBox", "X方向", {}}, {1121, "QCheckBox", "Y方向", {}}, {1122, "QCheckBox", "转动", {}},
          {1051, "QLineEdit", nullptr, {}}, {1052, "QLineEdit", nullptr, {}}, {1125, "QLineEdit", nullptr, {}},
          {1118, "QRadioButton", "固定约束", {}}, {1119, "QRadioButton", "柔性约束", {}}},
         {"固定", "指定位移", "X位移= ", "Y位移 = ", "转动位移= "}},
        {282, "集中荷载",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}},
          {1060, "QLineEdit", nullptr, {}}, {1061, "QLineEdit", nullptr, {}}},
         {"Fx=", "Fy=", "M=", "指定显示长度：", "箭头比例：", "说明：集中荷载的方向与整体坐标一致。"}},
        {284, "孔隙水压力", {{1080, "QLineEdit", nullptr, {}}}, {"孔隙水压力值："}},
        {283, "集中弹簧",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}},
          {1088, "QComboBox", nullptr, options}},
         {"Kx=", "Ky=", "Kθ=", "弹簧选项:", "说明：集中弹簧的方向与整体坐标一致。"}},
        {286, "分布弹簧",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}},
          {1113, "QLineEdit", nullptr, {}}, {1114, "QLineEdit", nullptr, {}}, {1115, "QLineEdit", nullptr, {}},
          {1062, "QLineEdit", nullptr, {}}, {1089, "QLabel", "Kn=", {}}, {1090, "QLabel", "Ks=", {}},
          {1091, "QLabel", "Kn=", {}}, {1092, "QLabel", "Ks=", {}}, {1083, "QComboBox", nullptr, coord},
          {1088, "QComboBox", nullptr, options}},
         {"起点(结点1)", "终点(结点2)", "Kθ=", "间距：", "坐标系选项:", "弹簧选项:"}},
        {285, "分布荷载",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}},
          {1113, "QLineEdit", nullptr, {}}, {1114, "QLineEdit", nullptr, {}}, {1115, "QLineEdit", nullptr, {}},
          {1060, "QLineEdit", nullptr, {}}, {1061, "QLineEdit", nullptr, {}}, {1062, "QLineEdit", nullptr, {}},
          {1084, "QLabel", "Fn=", {}}, {1085, "QLabel", "Fs=", {}}, {1086, "QLabel", "Fn=", {}},
          {1087, "QLabel", "Fs=", {}}, {1083, "QComboBox", nullptr, {}}},
         {"起点(结点1)", "终点(结点2)", "M=", "指定显示长度：", "箭头比例：", "间距：", "均布荷载坐标系选项:"}},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.id);
        QString error;
        // Built without a parent or a dialog class, so what is checked is the bare template,
        // before a page has filled or changed anything. The test owns the form and deletes it at
        // the end of the row.
        FwDialogForm f = FwBuildDialogForm(r.id, nullptr, &error);
        ASSERT_NE(f.form, nullptr) << error.toStdString();
        EXPECT_EQ(f.caption.toStdString(), r.caption);
        // insert answers false in second when the id was already there. Controls are looked up by
        // id, so a repeated one would leave it open which control a page reads.
        std::set<int> ids;
        for (const auto& c : f.controls)
            EXPECT_TRUE(ids.insert(c.first).second) << "id " << c.first << " twice";
        // Id 1 is IDOK. The OK, Cancel and Apply buttons the other tests click belong to the
        // sheet.
        EXPECT_EQ(FwFindControl(f.form, 1), nullptr) << "pages have no buttons";
        for (const Control& c : r.controls)
        {
            SCOPED_TRACE(c.id);
            QWidget* w = FwFindControl(f.form, c.id);
            // An ASSERT, because the lines below use the widget.
            ASSERT_NE(w, nullptr);
            EXPECT_STREQ(w->metaObject()->className(), c.cls);
            if (c.text)
            {
                // Read as a Qt property, so check boxes, radios and labels are handled alike
                // without a cast for each class.
                EXPECT_EQ(w->property("text").toString().toStdString(), c.text);
            }
            if (auto* combo = qobject_cast<QComboBox*>(w))
            {
                std::vector<std::string> items;
                for (int i = 0; i < combo->count(); ++i)
                    items.push_back(combo->itemText(i).toStdString());
                // Here an empty list in the table is a real expectation and not a skipped check.
                // Combo 1083 of template 285 must hold nothing, because the load page fills it
                // from the global coordinate option when it opens.
                EXPECT_EQ(items, c.items);
            }
        }
        // Labels without an id cannot be looked up, so the texts of all widgets are gathered and
        // searched. A set is enough, since a label such as "M=" may stand at both nodes.
        std::set<std::string> texts;
        for (QWidget* w : f.form->findChildren<QWidget*>())
        {
            // A group box keeps its caption in title and other widgets use text. A widget without
            // the property gives an invalid variant and is skipped.
            const QVariant t = w->property(w->inherits("QGroupBox") ? "title" : "text");
            if (t.isValid())
                texts.insert(t.toString().toStdString());
        }
        for (const std::string& t : r.texts)
            EXPECT_TRUE(texts.count(t)) << t;
        delete f.form;
    }
}

// ---------------------------------------------------------------- which page

TEST(BndPages, EachConditionOpensItsOwnPageAsTheActiveOne)
{
    Sheet s;
    CQVBndFrc* load1 = s.New<CQVBndFrc>();
    load1->SetFrcType(1);
    CQVBndSpr* spring1 = s.New<CQVBndSpr>();
    spring1->SetSprType(1);
    // Has no chain to a second node; its type alone must be enough to open the distributed page.
    CQVDrwBndFrc* strip = s.New<CQVDrwBndFrc>();
    strip->SetFrcType(2);
    const struct
    {
        CQVDrwGeneral* object;
        // Called inside the step, since the page does not exist yet when this table is built.
        std::function<CWnd*()> page;
        const char* caption;
    } rows[] = {
        {Dsp(s, 0x1), DspPage, "位移约束"},
        {load1, FrcPage, "集中荷载"},
        {Traction(s, 1, 2, 0), TractionPage, "分布荷载"},
        {strip, TractionPage, "分布荷载"}, // a load on a drawing object: the base class's pages
        {s.New<CQVBndPrp>(), PrpPage, "孔隙水压力"},
        {spring1, Spr1Page, "集中弹簧"},
        {Spring2(s, 1, 2, 0), Spr2Page, "分布弹簧"},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.caption);
        // A sheet ended by Cancel with nothing applied answers FALSE.
        EXPECT_FALSE(s.Run(r.object, false, [&](CPropertySheet* sheet) {
            EXPECT_EQ(sheet->GetPageCount(), 2);
            ASSERT_NE(r.page(), nullptr);
            // The sheet has two pages, and the condition's own must be in front without a tab
            // click. The tests below rely on this when they drive the page at once.
            EXPECT_EQ(sheet->GetActivePage(), r.page());
            EXPECT_EQ(((CPropertyPage*)r.page())->m_strCaption, CString(r.caption));
            AfxUserClick(sheet, IDCANCEL);
        }));
    }
}

// ---------------------------------------------------------------- displacement

// The constraint bits as the page writes them: one object in fixed mode
// keeps only the checked bits and its values; flexible is exactly 0x8000
// with the values; a list keeps every other bit of each object; a list of
// mixed modes with no mode chosen writes nothing at all.
TEST(DspPage, ConstraintBitsAndValues)
{
    const struct
    {
        const char* name;
        // One object is made per entry; more than one entry makes it a list run.
        std::vector<int> types;
        std::function<void(CPropertySheet*)> drive;
        std::vector<int> expectTypes;
        double expectX; // X value of every object afterwards
    } rows[] = {
        {"0x3 to flexible",
         {0x3},
         [](CPropertySheet* s) {
             EXPECT_FALSE(DspPage()->GetDlgItem(1051)->IsWindowEnabled()) << "fixed: values disabled";
             AfxUserClick(DspPage(), 1119);
             EXPECT_FALSE(DspPage()->GetDlgItem(1120)->IsWindowEnabled()) << "flexible: checks disabled";
             AfxUserSetText(DspPage(), 1051, "0.01");
             AfxUserClick(s, IDOK);
         },
         {0x8000},
         0.01},
        {"flexible back to fixed with Y only",
         {0x8000},
         [](CPropertySheet* s) {
             // Going back to fixed rebuilds the type from the checks. X and rotation are off
             // because 0x8000 carries neither bit, so checking Y gives exactly 0x2 and the
             // flexible bit goes.
             AfxUserClick(DspPage(), 1118);
             AfxUserSetCheck(DspPage(), 1121, BST_CHECKED);
             AfxUserClick(s, IDOK);
         },
         {0x2},
         5}, // the values are kept
        {"one object, fixed, untouched: other bits cleared", {0x5}, [](CPropertySheet* s) { AfxUserClick(s, IDOK); },
         {0x1}, 5},
        {"one object, a box left indeterminate keeps its bit",
         {0x3},
         [](CPropertySheet* s) {
             // From 0x3, the indeterminate X box leaves bit 0x1 as it is and the cleared Y box
             // removes 0x2, which gives 0x1.
             AfxUserSetCheck(DspPage(), 1120, BST_INDETERMINATE);
             AfxUserSetCheck(DspPage(), 1121, BST_UNCHECKED);
             AfxUserClick(s, IDOK);
         },
         {0x1},
         5},
        {"list 0x1 and 0x5 plus rotation",
         {0x1, 0x5},
         [](CPropertySheet* s) {
             // Both objects have 0x1 and neither has 0x2, so X shows checked and Y unchecked. They
             // differ only in 0x4, which none of the three boxes shows. Checking rotation adds 0x8
             // to both: 0x9 and 0xD.
             EXPECT_EQ(Check(DspPage(), 1120), BST_CHECKED);
             EXPECT_EQ(Check(DspPage(), 1121), BST_UNCHECKED);
             AfxUserSetCheck(DspPage(), 1122, BST_CHECKED);
             AfxUserClick(s, IDOK);
         },
         {0x9, 0xD},
         5},
        {"list of mixed modes, none chosen",
         {0x1, 0x8000},
         [](CPropertySheet* s) {
             // One object is fixed and the other flexible, so neither radio is on. X is
             // indeterminate because only the first object has its bit.
             EXPECT_EQ(Check(DspPage(), 1118), BST_UNCHECKED);
             EXPECT_EQ(Check(DspPage(), 1119), BST_UNCHECKED);
             EXPECT_EQ(Check(DspPage(), 1120), BST_INDETERMINATE);
             // A change that would add 0x2 if the page wrote anything. Without a chosen mode the
             // types must come out as they went in.
             AfxUserSetCheck(DspPage(), 1121, BST_CHECKED);
             AfxUserClick(s, IDOK);
         },
         {0x1, 0x8000},
         5},
        {"list of mixed modes, flexible chosen",
         {0x1, 0x8002},
         [](CPropertySheet* s) {
             // In a list, choosing flexible only adds 0x8000: 0x1 becomes 0x8001 and 0x8002 stays.
             // A single object's type is replaced outright, as in the first row, where 0x3 becomes
             // 0x8000.
             AfxUserClick(DspPage(), 1119);
             AfxUserSetText(DspPage(), 1051, "2");
             AfxUserClick(s, IDOK);
         },
         {0x8001, 0x8002}, // other bits kept in list mode
         2},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.name);
        Sheet s;
        std::vector<CQVBndDsp*> objs;
        for (int t : r.types)
        {
            objs.push_back(Dsp(s, t, 5, 6, 7));
            // Filled for a single object too, but Run passes the list on only when there are
            // several.
            s.list.AddTail(objs.back());
        }
        // OK answers TRUE even in the row where nothing is written: the answer tells how the sheet
        // ended, not whether an object changed.
        EXPECT_TRUE(s.Run(objs[0], objs.size() > 1, r.drive));
        for (size_t i = 0; i < objs.size(); ++i)
        {
            // Type 0x5 shows the difference between the two modes. Alone it ends as 0x1, because
            // bit 0x4 belongs to no box and is dropped; in a list the same type keeps 0x4 and ends
            // as 0xD.
            EXPECT_EQ(objs[i]->GetConstraintType(), r.expectTypes[i]) << i;
            EXPECT_EQ(objs[i]->GetConstraintValue()[0], r.expectX) << i;
            // No row types a Y value, so 6 must survive each of them, including those that write
            // X.
            EXPECT_EQ(objs[i]->GetConstraintValue()[1], 6.0) << i;
        }
        EXPECT_EQ(s.boxes, 0);
    }
}

// ---------------------------------------------------------------- loads

TEST(TractionPage, CoordinateEntriesFollowTheGlobalOptionAndAnUnlistedOptionIsKept)
{
    const struct
    {
        // Option 0 gives two entries, option 1 gives three, and any other value gives the single
        // error entry.
        int global;
        int entries;
        int stored;
        int selected;
    } rows[] = {
        {0, 2, 1, 1},
        {1, 3, 2, 2},
        {0, 2, 2, -1}, // option 2 has no entry here: shown unselected, kept on OK
        {7, 1, 2, -1}, // the error entry only
    };
    for (const auto& r : rows)
    {
        // Puts both options into one number that differs for each row: global 7 with stored 2 is
        // traced as 72.
        SCOPED_TRACE(r.global * 10 + r.stored);
        // Must be in place before the sheet opens, because the page fills its combo from the
        // global option at that time.
        FrcCoordOption global(r.global);
        Sheet s;
        CQVBndFrc* load = Traction(s, 1, 2, r.stored);
        EXPECT_TRUE(s.Run(load, false, [&](CPropertySheet* sheet) {
            EXPECT_EQ(Count(TractionPage(), 1083), r.entries);
            EXPECT_EQ(Sel(TractionPage(), 1083), r.selected);
            AfxUserClick(sheet, IDOK);
        }));
        // With no entry selected, OK must leave the stored option alone and not write the combo's
        // -1 into it.
        EXPECT_EQ(load->GetCoordOption(), r.stored);
    }
    FrcCoordOption global(7);
    Sheet s;
    CQVBndFrc* load = Traction(s, 1, 2, 0);
    s.Run(load, false, [&](CPropertySheet* sheet) {
        CString only;
        ((CComboBox*)TractionPage()->GetDlgItem(1083))->GetLBText(0, only);
        EXPECT_EQ(only, CString("g_SetFrcCoordOption(int)设置错误!"));
        AfxUserClick(sheet, IDCANCEL);
    });
}

// The load page names the components by its option when it opens and on
// every change; the spring page keeps the template's names until the
// option is changed.
TEST(DistributedPages, ComponentLabelsFollowTheCoordinateOption)
{
    // Option 1 gives the combo three entries, so index 2 can be chosen below.
    FrcCoordOption global(1);
    Sheet s;
    CQVBndFrc* load = Traction(s, 1, 2, 1);
    s.Run(load, false, [&](CPropertySheet* sheet) {
        CWnd* p = TractionPage();
        // Labels 1084 and 1086 name the first component, 1085 and 1087 the second. Each step
        // samples from these, so a pair left behind by a change shows up.
        EXPECT_EQ(Text(p, 1084), CString("Fx="));
        EXPECT_EQ(Text(p, 1087), CString("Fy="));
        AfxUserSelect(p, 1083, 0);
        EXPECT_EQ(Text(p, 1086), CString("Fn="));
        EXPECT_EQ(Text(p, 1085), CString("Fs="));
        // Both options along the global axes, 1 and 2, use the x and y names; only option 0 uses n
        // and s.
        AfxUserSelect(p, 1083, 2);
        EXPECT_EQ(Text(p, 1084), CString("Fx="));
        AfxUserClick(sheet, IDOK);
    });
    EXPECT_EQ(load->GetCoordOption(), 2);

    CQVBndSpr* spring = Spring2(s, 1, 2, 1);
    s.Run(spring, false, [&](CPropertySheet* sheet) {
        CWnd* p = Spr2Page();
        EXPECT_EQ(Sel(p, 1083), 1);
        EXPECT_EQ(Text(p, 1089), CString("Kn=")) << "the template's, whatever the option";
        EXPECT_EQ(Text(p, 1092), CString("Ks="));
        // Entry 1 is already selected, yet picking it again changes the labels. The page must
        // therefore react to the pick itself and not only to a different index.
        AfxUserSelect(p, 1083, 1);
        EXPECT_EQ(Text(p, 1089), CString("Kx="));
        EXPECT_EQ(Text(p, 1091), CString("Kx="));
        EXPECT_EQ(Text(p, 1090), CString("Ky="));
        AfxUserSelect(p, 1083, 0);
        EXPECT_EQ(Text(p, 1092), CString("Ks="));
        AfxUserClick(sheet, IDCANCEL);
    });
}

// In a list, a field shows a value only where the objects agree. Both loads have 1 at node 1, so
// 1110 shows "1"; node 2 has 4 and 5, so 1113 is blank. A field still blank on OK is left alone in
// each object, and a typed one is written to both.
TEST(TractionPage, ListKeepsMixedFieldsAndWritesGivenOnesThroughTheChain)
{
    FrcCoordOption global(0);
    Sheet s;
    CQVBndFrc* a = Traction(s, 1, 4, 0);
    CQVBndFrc* b = Traction(s, 1, 5, 1);
    // A value with no short decimal form, so a spacing written back from its displayed text would
    // lose its last bits. The first load keeps its default, which makes the field mixed.
    b->SetSpacing(0.1 + 0.2);
    s.list.AddTail(a);
    s.list.AddTail(b);
    EXPECT_TRUE(s.Run(a, true, [&](CPropertySheet* sheet) {
        CWnd* p = TractionPage();
        EXPECT_EQ(Sel(p, 1083), -1) << "mixed option";
        EXPECT_EQ(Text(p, 1110), CString("1"));
        EXPECT_EQ(Text(p, 1113), CString("")) << "mixed node 2";
        EXPECT_EQ(Text(p, 1062), CString(""));
        AfxUserSetText(p, 1111, "3");
        AfxUserSetText(p, 1061, "0.5");
        // Leaving the page checks its fields, so blank ones must pass as "no change" and must not
        // come back as 0 or as the first object's value.
        Tab(sheet, 0);
        Tab(sheet, 1);
        EXPECT_EQ(Text(p, 1113), CString("")) << "still blank after coming back";
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetCoordOption(), 0);
    EXPECT_EQ(b->GetCoordOption(), 1);
    for (CQVBndFrc* o : {a, b})
    {
        EXPECT_EQ(o->GetFrcValue()[1], 3.0);
        EXPECT_EQ(o->GetArrowPercent(), 0.5);
        // Field 1111 belongs to node 1, so the 3 typed there goes to the heads and must not run on
        // into the links.
        EXPECT_EQ(o->GetNode2Frc()->GetFrcValue()[1], 0.0) << "node 2's own second component";
    }
    EXPECT_EQ(a->GetNode2FrcValue()[0], 4.0);
    EXPECT_EQ(b->GetNode2FrcValue()[0], 5.0);
    EXPECT_TRUE(Same(b->GetSpacing(), 0.1 + 0.2));
    // The spacing a new load starts with. The blank field must not have replaced it with the other
    // load's value.
    EXPECT_EQ(a->GetSpacing(), 30.0);

    // one object: node 2 typed reaches the chain's last link
    EXPECT_TRUE(s.Run(a, false, [&](CPropertySheet* sheet) {
        AfxUserSetText(TractionPage(), 1113, "9");
        AfxUserClick(sheet, IDOK);
    }));
    // The value typed for node 2 lands on the link, while the head's own first component stays 1.
    EXPECT_EQ(a->GetNode2FrcValue()[0], 9.0);
    EXPECT_EQ(a->GetFrcValue()[0], 1.0);
}

// A distributed load or spring read from a file without its chain: node 2
// is this node, shown with node 1's values, and nothing is written to it.
TEST(DistributedPages, AConditionWithoutAChainShowsNodeOneForNodeTwo)
{
    for (const bool spring : {false, true})
    {
        SCOPED_TRACE(spring);
        Sheet s;
        double v[3];
        // Three different numbers, so the text of a field tells which component it was filled
        // from: 1113 must show 7 and 1115 must show 9.
        Set3(v, 7, 8, 9);
        CQVDrwGeneral* obj;
        if (spring)
        {
            CQVBndSpr* k = s.New<CQVBndSpr>();
            k->SetSprType(2);
            k->SetSprValue(v);
            obj = k;
        }
        else
        {
            CQVBndFrc* f = s.New<CQVBndFrc>();
            f->SetFrcType(2);
            f->SetFrcValue(v);
            obj = f;
        }
        auto page = [spring] { return spring ? Spr2Page() : TractionPage(); };
        EXPECT_TRUE(s.Run(obj, false, [&](CPropertySheet* sheet) {
            EXPECT_EQ(Text(page(), 1113), CString("7"));
            EXPECT_EQ(Text(page(), 1115), CString("9"));
            // Both nodes' fields are typed, with different numbers. If node 2's value were written
            // to this node as well, the 1 could overwrite the 2 expected below.
            AfxUserSetText(page(), 1113, "1");
            AfxUserSetText(page(), 1110, "2");
            AfxUserClick(sheet, IDOK);
        }));
        if (spring)
        {
            // Still no second node: OK must not create a link to hold the typed value.
            EXPECT_EQ(((CQVBndSpr*)obj)->GetNode2Spr(), nullptr);
            EXPECT_EQ(((CQVBndSpr*)obj)->GetSprValue()[0], 2.0);
        }
        else
        {
            EXPECT_EQ(((CQVBndFrc*)obj)->GetNode2Frc(), nullptr);
            EXPECT_EQ(((CQVBndFrc*)obj)->GetFrcValue()[0], 2.0);
        }
    }
}

// Apply is enabled by the edits and choices of the load and spring pages,
// and on the displacement page by its checks and radios but not its values.
TEST(BndPages, WhatEnablesApply)
{
    Sheet s;
    CQVBndFrc* load = s.New<CQVBndFrc>();
    load->SetFrcType(1);
    s.Run(load, false, [&](CPropertySheet* sheet) {
        // Filling the fields when the page opens must not count as an edit.
        EXPECT_FALSE(sheet->IsApplyEnabled());
        AfxUserSetText(FrcPage(), 1061, "1");
        EXPECT_TRUE(sheet->IsApplyEnabled());
        AfxUserClick(sheet, ID_APPLY_NOW);
        EXPECT_FALSE(sheet->IsApplyEnabled());
        AfxUserClick(sheet, IDCANCEL);
    });
    // Cancel closes the sheet but does not take back what Apply has already written.
    EXPECT_EQ(load->GetArrowPercent(), 1.0) << "applied before the Cancel";
    CQVBndSpr* spring = s.New<CQVBndSpr>();
    spring->SetSprType(1);
    s.Run(spring, false, [&](CPropertySheet* sheet) {
        AfxUserSelect(Spr1Page(), 1088, 1);
        EXPECT_TRUE(sheet->IsApplyEnabled());
        AfxUserClick(sheet, IDCANCEL);
    });
    // Starts in flexible mode, where the value fields are enabled, so typing a value is something
    // a user could do here.
    s.Run(Dsp(s, 0x8000), false, [&](CPropertySheet* sheet) {
        AfxUserSetText(DspPage(), 1051, "1");
        EXPECT_FALSE(sheet->IsApplyEnabled());
        AfxUserClick(DspPage(), 1118);
        EXPECT_TRUE(sheet->IsApplyEnabled());
        // Applied first to turn the button off again; otherwise the check box's own effect could
        // not be told from the radio's.
        AfxUserClick(sheet, ID_APPLY_NOW);
        AfxUserSetCheck(DspPage(), 1120, BST_CHECKED);
        EXPECT_TRUE(sheet->IsApplyEnabled());
        AfxUserClick(sheet, IDCANCEL);
    });
}

// Loads of both types share one class id, so a list may mix them; the page
// is the first object's, and a concentrated load in a distributed list
// has no second node to read or write.
TEST(TractionPage, AListWithAConcentratedLoadTakesOnlyItsNodeOne)
{
    Sheet s;
    CQVBndFrc* head = Traction(s, 1, 2, 0);
    CQVBndFrc* single = s.New<CQVBndFrc>();
    single->SetFrcType(1);
    s.list.AddTail(head);
    s.list.AddTail(single);
    EXPECT_TRUE(s.Run(head, true, [&](CPropertySheet* sheet) {
        // Blank although the distributed load has 2 there, because the concentrated one has no
        // value to agree with it.
        EXPECT_EQ(Text(TractionPage(), 1113), CString(""));
        AfxUserSetText(TractionPage(), 1110, "6");
        AfxUserSetText(TractionPage(), 1113, "8");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(single->GetFrcValue()[0], 6.0);
    // The 8 typed for node 2 went only to the distributed load, and no link was made for the
    // concentrated one.
    EXPECT_EQ(single->GetNextFrc(), nullptr);
    EXPECT_EQ(head->GetFrcValue()[0], 6.0);
    EXPECT_EQ(head->GetNode2FrcValue()[0], 8.0);
}

// The two runs build on each other. The first gives one load the length 6 while the other keeps 5,
// and that is why the length field is blank in the second.
TEST(FrcPage, OneObjectAndListWriteTheirValuesLockedOrNotAndAnUntouchedFieldStaysExact)
{
    Sheet s;
    CQVBndFrc* a = s.New<CQVBndFrc>();
    CQVBndFrc* b = s.New<CQVBndFrc>();
    double v[3];
    Set3(v, 0.1 + 0.2, 1, 2);
    a->SetFrcValue(v);
    Set3(v, 0.1 + 0.2, 3, 2);
    b->SetFrcValue(v);
    for (CQVBndFrc* o : {a, b})
    {
        o->SetFrcType(1);
        o->SetFrcLength(5);
        o->Lock(); // kept as designed: the boundary pages test no lock
        s.list.AddTail(o);
    }
    EXPECT_TRUE(s.Run(a, false, [&](CPropertySheet* sheet) {
        // Only the length is edited. The first component, which has no short decimal form, must
        // not be rewritten from its displayed text.
        AfxUserSetText(FrcPage(), 1060, "6");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_TRUE(Same(a->GetFrcValue()[0], 0.1 + 0.2));
    EXPECT_EQ(a->GetFrcLength(), 6.0);
    EXPECT_TRUE(s.Run(a, true, [&](CPropertySheet* sheet) {
        EXPECT_EQ(Text(FrcPage(), 1111), CString(""));
        EXPECT_EQ(Text(FrcPage(), 1060), CString(""));
        // Both loads had 2 here, so the field was not blank, and the new value replaces it in
        // both. The second component, 1 in one load and 3 in the other, stays as it was in each.
        AfxUserSetText(FrcPage(), 1112, "-4");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetFrcValue()[1], 1.0);
    EXPECT_EQ(b->GetFrcValue()[1], 3.0);
    EXPECT_EQ(a->GetFrcValue()[2], -4.0);
    EXPECT_EQ(b->GetFrcValue()[2], -4.0);
    EXPECT_TRUE(Same(b->GetFrcValue()[0], 0.1 + 0.2));
    EXPECT_EQ(a->GetFrcLength(), 6.0);
    EXPECT_EQ(b->GetFrcLength(), 5.0);
}

// ---------------------------------------------------------------- refusals

// A spacing that is not a positive number would never end the symbol walk,
// and a text that is no number must not become 0: each is refused with its
// prompt, the page stays, and Cancel leaves every object as it was.
TEST(BndPages, BadInputIsRefusedAndNothingChanges)
{
    const struct
    {
        const char* name;
        int page; // 0 load 285, 1 spring 286, 2 load 282
        int id;
        const char* typed;
    } rows[] = {
        {"load spacing 0", 0, 1062, "0"},      {"load spacing -5", 0, 1062, "-5"},
        {"spring spacing 0", 1, 1062, "0"},    {"spring spacing -5", 1, 1062, "-5"},
        {"load node 2 '1,5'", 0, 1113, "1,5"}, {"spring node 1 'x'", 1, 1110, "x"},
        {"force '1,5'", 2, 1110, "1,5"},       {"arrow scale 'inf'", 2, 1061, "inf"},
    };
    // Each input is tried on one object and on a list, since both ways of writing must refuse it
    // before they touch an object.
    for (const auto& r : rows)
        for (const bool onList : {false, true})
        {
            SCOPED_TRACE(std::string(r.name) + (onList ? " list" : " one"));
            Sheet s;
            std::vector<CQVDrwGeneral*> objs;
            for (int i = 0; i < 2; ++i)
            {
                CQVDrwGeneral* o;
                // Node 2 gets 2 in the first object and 3 in the second, so in list mode its field
                // starts blank and the bad text is typed into a mixed field.
                if (r.page == 0)
                    o = Traction(s, 1, 2 + i, 0);
                else if (r.page == 1)
                    o = Spring2(s, 1, 2 + i, 0);
                else
                {
                    CQVBndFrc* f = s.New<CQVBndFrc>();
                    f->SetFrcType(1);
                    o = f;
                }
                objs.push_back(o);
                s.list.AddTail(o);
            }
            // Taken after the objects are made and before the sheet opens. Comparing the whole
            // archived document catches a change in either object or in a chain, not only in the
            // field typed into.
            const std::string before = ArchiveOf(*s.scene.Doc());
            auto page = [&]() -> CWnd* { return r.page == 0 ? TractionPage() : r.page == 1 ? Spr2Page() : FrcPage(); };
            EXPECT_FALSE(s.Run(objs[0], onList, [&](CPropertySheet* sheet) {
                EXPECT_TRUE(AfxUserSetText(page(), r.id, r.typed));
                AfxUserClick(sheet, IDOK);
                EXPECT_EQ(sheet->GetActivePage(), page()) << "still open on the page";
                // Leaving the page has to check the same field again, or the bad text could get
                // past by way of the other tab.
                Tab(sheet, 0);
                EXPECT_EQ(sheet->GetActivePage(), page()) << "a tab switch is refused too";
                AfxUserClick(sheet, IDCANCEL);
            }));
            // One box for the refused OK and one for the refused tab switch. Cancel must not check
            // the fields, or there would be a third.
            EXPECT_EQ(s.boxes, 2);
            EXPECT_EQ(ArchiveOf(*s.scene.Doc()), before) << "the document as it was";
        }
}

// ---------------------------------------------------------------- springs

TEST(SpringPages, OptionsWrittenAndAnUnlistedOptionKept)
{
    Sheet s;
    CQVBndSpr* a = s.New<CQVBndSpr>();
    CQVBndSpr* b = s.New<CQVBndSpr>();
    for (CQVBndSpr* o : {a, b})
    {
        o->SetSprType(1);
        s.list.AddTail(o);
    }
    // The other spring keeps option 0, so the list is mixed.
    b->SetDirectionOption(1);
    // a mixed option shows no entry and stays; a typed stiffness goes to both
    EXPECT_TRUE(s.Run(a, true, [&](CPropertySheet* sheet) {
        EXPECT_EQ(Sel(Spr1Page(), 1088), -1);
        AfxUserSetText(Spr1Page(), 1111, "100");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetDirectionOption(), 0);
    EXPECT_EQ(b->GetDirectionOption(), 1);
    EXPECT_EQ(a->GetSprValue()[1], 100.0);
    EXPECT_EQ(b->GetSprValue()[1], 100.0);
    // an option the combo does not list (from a file) survives an untouched OK
    a->SetDirectionOption(5);
    // Option 5 has no entry, so nothing is selected and OK must not write -1 over it.
    EXPECT_TRUE(s.Run(a, false, [&](CPropertySheet* sheet) {
        EXPECT_EQ(Sel(Spr1Page(), 1088), -1);
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetDirectionOption(), 5);
    EXPECT_TRUE(s.Run(a, false, [&](CPropertySheet* sheet) {
        // An unlisted option is not locked in: a real choice replaces it.
        AfxUserSelect(Spr1Page(), 1088, 1);
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetDirectionOption(), 1);

    // the distributed page: every field of one object, node 2 through the chain
    CQVBndSpr* d = Spring2(s, 1, 2, 0);
    EXPECT_TRUE(s.Run(d, false, [&](CPropertySheet* sheet) {
        // The 2 comes from the link, not from the head, whose value is 1.
        EXPECT_EQ(Text(Spr2Page(), 1113), CString("2"));
        AfxUserSetText(Spr2Page(), 1062, "2.5");
        AfxUserSelect(Spr2Page(), 1083, 1);
        AfxUserSelect(Spr2Page(), 1088, 1);
        AfxUserSetText(Spr2Page(), 1110, "10");
        AfxUserSetText(Spr2Page(), 1113, "20");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(d->GetSpacing(), 2.5);
    EXPECT_EQ(d->GetCoordOption(), 1);
    EXPECT_EQ(d->GetDirectionOption(), 1);
    // Different numbers for the two nodes prove that each field reaches its own: 10 on the head
    // and 20 on the link.
    EXPECT_EQ(d->GetSprValue()[0], 10.0);
    EXPECT_EQ(d->GetNode2SprValue()[0], 20.0);
}

// ---------------------------------------------------------------- pore pressure

// Edited on several conditions, the value reaches every one of them (not a
// copy of the first); mixed values show blank and stay; and the page writes
// only when the sheet ends with OK, never on Apply.
TEST(PrpPage, ListModeWritesEveryObjectOnOkOnly)
{
    Sheet s;
    CQVBndPrp* a = s.New<CQVBndPrp>();
    CQVBndPrp* b = s.New<CQVBndPrp>();
    a->SetPrpValue(1);
    b->SetPrpValue(2);
    s.list.AddTail(a);
    s.list.AddTail(b);
    // as the properties command binds a list: through a copy of the first
    CQVDrwGeneral* copy = a->Copy();
    // The sheet is bound to the copy, while the list holds the originals, so results are read from
    // the list's objects. In this first run nothing is typed, and the blank field must leave 1 and
    // 2 as they are.
    EXPECT_TRUE(s.Run(copy, true, [&](CPropertySheet* sheet) {
        EXPECT_EQ(Text(PrpPage(), 1080), CString(""));
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetPrpValue(), 1.0);
    EXPECT_EQ(b->GetPrpValue(), 2.0);
    // The copy is not in the list, so 9.5 in both originals shows that the page writes through the
    // list.
    EXPECT_TRUE(s.Run(copy, true, [&](CPropertySheet* sheet) {
        AfxUserSetText(PrpPage(), 1080, "9.5");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetPrpValue(), 9.5);
    EXPECT_EQ(b->GetPrpValue(), 9.5);
    EXPECT_FALSE(s.Run(copy, true, [&](CPropertySheet* sheet) {
        AfxUserSetText(PrpPage(), 1080, "3");
        // Leaving the page accepts the typed 3 and Apply follows, yet neither may write it; the
        // Cancel after them then leaves 9.5 in place.
        Tab(sheet, 0);
        AfxUserClick(sheet, ID_APPLY_NOW);
        AfxUserClick(sheet, IDCANCEL);
    }));
    EXPECT_EQ(a->GetPrpValue(), 9.5);
    EXPECT_EQ(b->GetPrpValue(), 9.5);
    // The copy is not held by the document, so the test deletes it, and only after the last run
    // that is bound to it.
    delete copy;

    EXPECT_TRUE(s.Run(a, false, [&](CPropertySheet* sheet) {
        AfxUserSetText(PrpPage(), 1080, "-2");
        AfxUserClick(sheet, IDOK);
    }));
    EXPECT_EQ(a->GetPrpValue(), -2.0);
    // A run without the list must not reach the other condition, even though the list still holds
    // it.
    EXPECT_EQ(b->GetPrpValue(), 9.5);
}

// ---------------------------------------------------------------- quick-select choices

TEST(QuickSelectChoices, ObjectsFillTheComboWithTheirOwnChoices)
{
    EnsureApp();
    // Plain objects outside any document are enough, since the choices depend on the class and not
    // on the object's data.
    CQVBndDsp dsp;
    CQVBndFrc frc;
    CQVBndSpr spr;
    CQVPolyLine pline;
    CQVSimpleText text;
    const struct
    {
        CQVDrwGeneral* object;
        UINT property;
        // The callback answers 1 when it filled the combo and 0 when the property is not one it
        // offers choices for.
        BOOL answer;
        std::vector<std::string> items;
    } rows[] = {
        {&dsp, 42153, 1, {"X约束", "Y约束", "转动约束"}},
        {&frc, 42167, 1, {"集中力", "分布荷载"}},
        {&spr, 42174, 1, {"集中弹簧", "分布弹簧"}},
        {&pline, 42186, 1, {"是", "否"}},
        {&text, 42198, 1, {"是", "否"}},
        {&text, 42199, 1, {"是", "否"}},
        // another class's choice, or a property of the common ones: the base's answer
        {&dsp, 42167, 0, {}},
        {&frc, 42153, 0, {}},
        {&spr, 42186, 0, {}},
        {&pline, 42198, 0, {}},
        {&text, 42186, 0, {}},
        {&dsp, 42118, 0, {}}, // "类型": the document fills it
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.property);
        CComboBox combo;
        // Entries can be added only once the combo's window exists. A new one for each row keeps
        // an earlier row's entries out of the comparison.
        ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 1));
        tagQV_QS_SELECTED_ITEM query;
        // The query carries the property's name and not its id, so the name is loaded from the
        // same string resource.
        query.strPropertyName.LoadString(r.property);
        // Without this, a string that failed to load would match no property, and the rows that
        // expect 0 would pass for the wrong reason.
        ASSERT_FALSE(query.strPropertyName.IsEmpty());
        EXPECT_EQ(r.object->QuickSelectPropertyValueCallBack(&query, &combo), r.answer);
        // For an answer of 0 this also checks that nothing was put into the combo.
        EXPECT_EQ(Items(&combo), r.items);
    }
}

TEST(QuickSelectChoices, TheTextsFontListsTheInstalledFamilies)
{
    EnsureApp();
    CQVFontComboBox::m_bInit = 0; // the list is cached once per process: make it here
    CQVFontComboBox probe;
    ASSERT_TRUE(probe.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 1));
    // Builds the process-wide font list through the font combo itself, to give the reference that
    // the text object's choices are compared with.
    probe.BuildFonts();
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 2));
    tagQV_QS_SELECTED_ITEM query;
    query.strPropertyName.LoadString(42195); // "字体"
    CQVSimpleText text;
    EXPECT_TRUE(text.QuickSelectPropertyValueCallBack(&query, &combo));
    const std::vector<std::string> fonts = Items(&combo);
    // Two empty lists would also be equal, so the comparison below means something only if there
    // are fonts at all.
    EXPECT_FALSE(fonts.empty());
    EXPECT_EQ(fonts, Items(&probe));
    EXPECT_EQ(std::set<std::string>(fonts.begin(), fonts.end()).size(), fonts.size()) << "no duplicates";
    // On Windows a family name starting with @ is the variant for vertical writing and must not be
    // offered as a choice. Reading the first character is valid even for an empty name.
    for (const std::string& f : fonts)
        EXPECT_NE(f[0], '@') << f;
}
