// Selection and quick select over one document of lines on several layers
// and stages (plus one object of a module's class), as tables of queries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fw_resource.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLine.h"

namespace
{
// The library's strings that quick select matches by name (class display
// names and property names), as the library's string table holds them.
const AFX_STRING_ENTRY kQuickSelectStrings[] = {
    {42016, "直线"},     {42115, "所有对象"}, {42116, "名称"},     {42117, "层"},
    {42118, "类型"},     {42119, "起始步"},   {42120, "终止步"},   {42121, "线宽"},
    {42122, "线型"},     {42123, "填充模式"}, {42124, "所有"},     {42143, "起点X坐标"},
    {42144, "起点Y坐标"}, {42145, "终点X坐标"}, {42146, "终点Y坐标"}, {42147, "长度"},
};

// Family and property names are matched against registered strings, so tests that query by name
// derive from this fixture; the plain TEST cases here use numeric fields or ids and run without
// the table.
class QuickSelectStrings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The entry count is the array's byte size divided by the size of one entry, so it follows
        // kQuickSelectStrings (16 rows now) when a row is added or removed.
        m_module = {"QuickSelectTestStrings", kQuickSelectStrings,
                    (UINT)(sizeof kQuickSelectStrings / sizeof kQuickSelectStrings[0]), nullptr, 0, nullptr, FALSE};
        // Registration receives the address of m_module, which is why the record is a member and
        // not a local of SetUp: it has to last until TearDown gives the handle back.
        m_handle = AfxRegisterResourceModule(&m_module);
    }
    // Without this the table would still be registered when the next test runs.
    void TearDown() override { AfxUnregisterResourceModule(m_handle); }

    AFX_RESOURCE_MODULE m_module;
    HINSTANCE m_handle = nullptr;
};

// An object of a module's class (id 1001) far from the lines.
class CModuleObject : public CQVDrwGeneral
{
public:
    int GetClassID() const override { return 1001; }
    void CalcBoundingBox(const tagQVDRAWSETTING&) override
    {
        // Touches none of the lines, whose coordinates stay within 0 to 25 in x and -5 to 15 in y,
        // so this object turns up in a geometric query only when the rectangle is drawn around it.
        m_rcBoundingBox = QVRect2<double>(50, 50, 51, 51);
        m_bBoxDirty = FALSE;
    }
};

// The expected vectors below follow the order in which the constructor adds the objects: L1 to L6,
// then M. Each line covers a special case: L4 is highlighted, L5 hidden, L6 deleted. Adding or
// reordering objects here changes the results of nearly every table.
struct Model
{
    CQVDoc doc;
    CQVLine* L1;
    CQVLine* L2;
    CQVLine* L3;
    CQVLine* L4;
    CQVLine* L5;
    CQVLine* L6;
    CModuleObject* M;

    // NewObject sets the pointer it is given by reference and puts the line in the document, so
    // the order of the calls is the list order. The increment is fixed at 1; a line with stage 1
    // is therefore matched by the pair (1,1).
    CQVLine* Line(double x1, double y1, double x2, double y2, const char* layer, WORD stage, int type)
    {
        CQVLine* line = nullptr;
        doc.NewObject(line);
        line->FromPoint(x1, y1);
        line->ToPoint(x2, y2);
        line->SetLayerName(layer);
        line->SetAddStage(stage, 1);
        line->SetType(type);
        return line;
    }

    Model()
    {
        tagQVSIZEINFO sizes = doc.GetSizeInfo();
        // Sets the reach of SelectByPoint: with 0.5, the point (22, 0.3) still hits L3 at y = 0,
        // while (22, 0.8) misses it.
        sizes.dPickSize = 0.5;
        doc.SetSizeInfo(sizes);

        L1 = Line(0, 0, 10, 0, "A", 0, 1);
        L1->SetName("a1");
        L2 = Line(0, 5, 10, 5, "A", 1, 2);
        L3 = Line(20, 0, 25, 0, "B", 0, 1);
        L3->SetThickness(2.0f);
        // A COLORREF keeps red in its low byte, so 0x0000FF is pure red; the colour row of the
        // property test looks for it as fColor[0] = 1.0.
        L3->SetColor((COLORREF)0x0000FF, FALSE);
        L4 = Line(0, 0, 10, 0, "B", 1, 1); // on top of L1
        L4->Highlight(TRUE, FALSE);
        // Runs vertically through x = 5, across L1, L2 and L4, and comes later in the list than
        // they do. A query that forgot to check visibility would return it at (5, 0) and (5, 5).
        L5 = Line(5, -5, 5, 15, "C", 0, 1);
        L5->SetVisible(FALSE);
        // Has the same end points and layer as L2, so a query that fails to skip deleted objects
        // shows up as one extra result.
        L6 = Line(0, 5, 10, 5, "A", 0, 1);
        L6->Delete();
        // The module object enters through AddList, not NewObject, and lands behind the lines. The
        // list is a local that ends with the constructor, while the document keeps the object.
        CQVDrwList list;
        M = new CModuleObject;
        M->SetLayerName("A");
        list.AddTail(M);
        doc.AddList(&list);
    }
};

// Copies the pointers in list order so that a failed comparison also shows a wrong order. The list
// must not be null.
std::vector<CQVDrwGeneral*> Items(const CQVDrwList* list)
{
    std::vector<CQVDrwGeneral*> out;
    POSITION pos = list->GetHeadPosition();
    while (pos)
        out.push_back(list->GetNext(pos));
    return out;
}

// Takes ownership of a returned list.
std::vector<CQVDrwGeneral*> Take(CQVDrwList* list)
{
    // Frees the list but not the objects in it; they still belong to the model and are compared
    // again by later rows. An empty result has to arrive as an empty list, since Items would
    // dereference a null one.
    std::unique_ptr<CQVDrwList> owned(list);
    return Items(list);
}
} // namespace

TEST(QVDocSelect, SelectByPropertyTestsTheMaskedFields)
{
    Model m;
    auto item = [](DWORD mask) { tagQVDRAWITEM i; i.dwMask = mask; return i; };
    // Each row sets mask bits together with the fields they name, and an object must match all of
    // them: layer "A" alone gives L1, L2 and M, and adding type 2 leaves only L2.
    struct Row { const char* name; tagQVDRAWITEM item; std::vector<CQVDrwGeneral*> expected; };
    std::vector<Row> rows;
    // With no bit set nothing is compared, so the hidden L5 and the highlighted L4 are returned
    // too; only the deleted L6 is left out.
    rows.push_back({"mask 0: every live object", item(0), {m.L1, m.L2, m.L3, m.L4, m.L5, m.M}});
    { auto i = item(DI_LAYER); i.strLayerName = "A"; rows.push_back({"layer A", i, {m.L1, m.L2, m.M}}); }
    { auto i = item(DI_LAYER | DI_TYPE); i.strLayerName = "A"; i.nType = 2; rows.push_back({"layer and type", i, {m.L2}}); }
    { auto i = item(DI_ADDSTAGE); i.wAddStage = 1; i.wAddIncrement = 1; rows.push_back({"add stage", i, {m.L2, m.L4}}); }
    { auto i = item(DI_HIGHLIGHT); i.bHighlight = 1; rows.push_back({"highlighted", i, {m.L4}}); }
    { auto i = item(DI_VISIBLE); i.bVisible = 0; rows.push_back({"hidden", i, {m.L5}}); }
    { auto i = item(DI_THICKNESS); i.fThickness = 2.0f; rows.push_back({"thickness", i, {m.L3}}); }
    { auto i = item(DI_NAME); i.strName = "a1"; rows.push_back({"name", i, {m.L1}}); }
    { auto i = item(DI_COLOR); i.fColor[0] = 1.0f; rows.push_back({"colour", i, {m.L3}}); }
    { auto i = item(DI_FILLMODE); i.nFillMode = 5; rows.push_back({"fill mode is not tested", i, {m.L1, m.L2, m.L3, m.L4, m.L5, m.M}}); }
    { auto i = item(DI_EXCSTAGE); rows.push_back({"never excavated", i, {m.L1, m.L2, m.L3, m.L4, m.L5, m.M}}); }

    for (const Row& r : rows)
        EXPECT_EQ(Take(m.doc.SelectByProperty(r.item, nullptr)), r.expected) << r.name;
}

TEST(QVDocSelect, SelectByClassIdAppendsLiveObjectsOfTheClass)
{
    Model m;
    CQVDrwList out;
    EXPECT_EQ(m.doc.SelectByClassID(2, &out, nullptr), 5);
    // The result counts what this call added, not the length of the list: out already holds five
    // lines, the call returns 1, and the list then has six entries.
    EXPECT_EQ(m.doc.SelectByClassID(1001, &out, nullptr), 1);
    EXPECT_EQ(Items(&out), (std::vector<CQVDrwGeneral*>{m.L1, m.L2, m.L3, m.L4, m.L5, m.M}));
    EXPECT_EQ(m.doc.SelectByClassID(4, &out, nullptr), 0);
}

TEST(QVDocSelect, SelectByPointTakesTheTopmostEligibleObject)
{
    Model m;
    // Only matters where skipFiltered is 1: at (5, 5) L2 is found with the flag off and nothing is
    // found with it on.
    m.L2->SetFilter(TRUE);
    struct Row { double x, y; int skipFiltered, includeHighlighted; CQVDrwGeneral* expected; };
    const Row rows[] = {
        {5, 0, 0, 0, m.L1},   // L4 lies on top but is highlighted
        {5, 0, 0, 1, m.L4},   // later in the list wins
        {5, 5, 0, 0, m.L2},
        {5, 5, 1, 0, nullptr}, // L2 filtered; L6 there is deleted
        {5, 12, 0, 0, nullptr}, // only the hidden L5
        {22, 0.3, 0, 0, m.L3}, // within the pick distance
        {22, 0.8, 0, 0, nullptr},
        {100, 100, 0, 1, nullptr},
    };
    for (const Row& r : rows)
        EXPECT_EQ(m.doc.SelectByPoint(QVPoint2<double>(r.x, r.y), r.skipFiltered, 0, r.includeHighlighted, nullptr),
                  r.expected)
            << r.x << "," << r.y;
}

TEST(QVDocSelect, SelectByRectangleWindowCrossingAndOverlap)
{
    Model m;
    // Mode 0 wants the object wholly inside, 1 also takes one that the rectangle cuts, and 2
    // compares bounding boxes. L1 runs from x = 0 to 10, so the rectangle from 2 to 8 misses it in
    // mode 0 and takes it in modes 1 and 2. Edges count: in mode 2 a rectangle starting at x = 10
    // still takes L1.
    struct Row { const char* name; QVRect2<double> rect; int mode; int includeHighlighted; std::vector<CQVDrwGeneral*> expected; };
    const std::vector<Row> rows = {
        {"window around L1, L2", {-1, -1, 11, 6}, 0, 0, {m.L1, m.L2}},
        {"window with highlighted", {-1, -1, 11, 6}, 0, 1, {m.L1, m.L2, m.L4}},
        {"window cut by the lines", {2, -1, 8, 6}, 0, 0, {}},
        {"crossing takes them", {2, -1, 8, 6}, 1, 0, {m.L1, m.L2}},
        {"crossing near nothing", {12, 1, 18, 4}, 1, 0, {}},
        {"overlap of boxes", {2, -1, 8, 6}, 2, 0, {m.L1, m.L2}},
        {"overlap touching an edge", {10, 0, 12, 1}, 2, 0, {m.L1}},
        {"window bounds included", {0, 0, 10, 5}, 0, 0, {m.L1, m.L2}},
        {"module object by its box", {49, 49, 52, 52}, 0, 0, {m.M}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Take(m.doc.SelectByRectangle(r.rect, r.mode, 0, 0, r.includeHighlighted, nullptr)), r.expected)
            << r.name;
}

TEST(QVDocSelect, SelectedObjectsAndSelectAll)
{
    Model m;
    EXPECT_EQ(m.doc.GetFirstSelected(nullptr), m.L4);
    EXPECT_EQ(Take(m.doc.GetSelected(nullptr)), (std::vector<CQVDrwGeneral*>{m.L4}));

    m.L6->Highlight(TRUE, FALSE); // deleted: never selected
    // Six is L1 to L5 plus M; the highlight just set on the deleted L6 adds nothing to the count.
    EXPECT_EQ(m.doc.SelectAll(TRUE, nullptr), 6); // hidden objects included
    EXPECT_TRUE(m.L5->IsHighlighted());
    EXPECT_EQ(m.doc.GetFirstSelected(nullptr), m.L1);
    EXPECT_EQ(Take(m.doc.GetSelected(nullptr)).size(), 6u);

    // Clearing also reports the six objects it handled, although none is selected afterwards.
    EXPECT_EQ(m.doc.SelectAll(FALSE, nullptr), 6);
    EXPECT_EQ(m.doc.GetFirstSelected(nullptr), nullptr);

    CQVDrwList some;
    some.AddTail(m.L2);
    some.AddTail(m.L3);
    m.doc.HighlightList(&some, TRUE);
    m.doc.HighlightObject(m.L5, TRUE);
    // The result comes in document order, and HighlightObject adds to the earlier selection
    // instead of replacing it.
    EXPECT_EQ(Take(m.doc.GetSelected(nullptr)), (std::vector<CQVDrwGeneral*>{m.L2, m.L3, m.L5}));
    // A list argument narrows the search to its own members: L5 is highlighted as well but is not
    // in the list.
    EXPECT_EQ(Take(m.doc.GetSelected(&some)), (std::vector<CQVDrwGeneral*>{m.L2, m.L3}));
}

TEST(QVDocSelect, OneObjectOfEachClassAndMembership)
{
    Model m;
    // The first live object stands for its class, so the five lines give L1 alone.
    EXPECT_EQ(Take(m.doc.GetOneObjectOfEachClass(nullptr)), (std::vector<CQVDrwGeneral*>{m.L1, m.M}));
    EXPECT_TRUE(m.doc.InList(m.L1, nullptr));
    EXPECT_FALSE(m.doc.InList(m.L6, nullptr)); // deleted
    EXPECT_FALSE(m.doc.InList(nullptr, nullptr));
    CQVLine outsider;
    EXPECT_FALSE(m.doc.InList(&outsider, nullptr));
    CQVDrwList some;
    some.AddTail(m.L2);
    // When a list is passed it replaces the document as the place to look, so L1 is not found
    // although the document holds it.
    EXPECT_FALSE(m.doc.InList(m.L1, &some));
    EXPECT_TRUE(m.doc.InList(m.L2, &some));
}

TEST_F(QuickSelectStrings, QuickSelectQueries)
{
    Model m;
    // Fills what every query needs; a row then sets the value field that suits its property:
    // strValue for a layer, dValue for a length, nValue for a step. The step packs stage and
    // increment into one number, 1 * 65536 + 1 = 65537 for (1,1).
    auto query = [](const char* family, const char* property, int op) {
        tagQV_QS_SELECTED_ITEM q;
        q.strFamilyName = family;
        q.strPropertyName = property;
        q.nOperator = op;
        return q;
    };
    struct Row { const char* name; tagQV_QS_SELECTED_ITEM q; int includeHidden; std::vector<CQVDrwGeneral*> expected; };
    std::vector<Row> rows;
    { auto q = query("所有对象", "层", QV_QS_EQUAL); q.strValue = "A"; rows.push_back({"layer A of every class", q, 0, {m.L1, m.L2, m.M}}); }
    { auto q = query("所有对象", "层", QV_QS_NOT_EQUAL); q.strValue = "A"; rows.push_back({"not layer A", q, 1, {m.L3, m.L4, m.L5}}); }
    // This property matches every object without a value, so the two rows differ only in the
    // hidden L5.
    rows.push_back({"all, hidden skipped", query("所有对象", "所有", QV_QS_EQUAL), 0, {m.L1, m.L2, m.L3, m.L4, m.M}});
    rows.push_back({"all, hidden included", query("所有对象", "所有", QV_QS_EQUAL), 1, {m.L1, m.L2, m.L3, m.L4, m.L5, m.M}});
    { auto q = query("所有对象", "起始步", QV_QS_EQUAL); q.nValue = 1 * 65536 + 1; rows.push_back({"add stage (1,1)", q, 0, {m.L2, m.L4}}); }
    { auto q = query("直线", "长度", QV_QS_GREATER); q.dValue = 7.0; rows.push_back({"lines longer than 7", q, 0, {m.L1, m.L2, m.L4}}); }
    { auto q = query("直线", "长度", QV_QS_GREATER); q.dValue = 7.0; rows.push_back({"with the hidden one", q, 1, {m.L1, m.L2, m.L4, m.L5}}); }
    { auto q = query("直线", "层", QV_QS_EQUAL); q.strValue = "A"; rows.push_back({"lines only", q, 0, {m.L1, m.L2}}); }
    // Neither this property name nor the family name in the next row is in the registered table;
    // both queries must give an empty list, not null.
    rows.push_back({"unknown property", query("直线", "颜色", QV_QS_EQUAL), 0, {}});
    rows.push_back({"unknown family", query("圆", "所有", QV_QS_EQUAL), 0, {}});

    for (const Row& r : rows)
        EXPECT_EQ(Take(m.doc.QuickSelect(&r.q, r.includeHidden, nullptr)), r.expected) << r.name;
}

namespace
{
struct FamilyLog
{
    std::vector<std::string> names;
    std::vector<size_t> sizes;
};

// The callback has a single long for context, so the caller passes the address of its log in it.
// Returning 0 lets the enumeration go on to the next family.
int CollectFamily(const tagQV_QS_ITEM* family, long user)
{
    FamilyLog* log = reinterpret_cast<FamilyLog*>(user);
    log->names.push_back(family->strName.GetString());
    log->sizes.push_back(family->Properties.size());
    return 0;
}
} // namespace

TEST_F(QuickSelectStrings, QuickSelectFamiliesStartWithTheCommonOne)
{
    Model m;
    FamilyLog all;
    EXPECT_TRUE(m.doc.EnumQuickSelectFamilies(&CollectFamily, reinterpret_cast<long>(&all), FALSE));
    // common family, then one per class in list order (the module object
    // gives the base family under the base's name)
    EXPECT_EQ(all.names, (std::vector<std::string>{"所有对象", "直线", "所有对象"}));
    // The common family has nine properties; the line family adds the four end point coordinates
    // and the length, 9 + 5 = 14.
    EXPECT_EQ(all.sizes, (std::vector<size_t>{9, 14, 9}));

    FamilyLog selected;
    m.doc.EnumQuickSelectFamilies(&CollectFamily, reinterpret_cast<long>(&selected), TRUE);
    EXPECT_EQ(selected.names, (std::vector<std::string>{"所有对象", "直线"})); // only L4 is selected
}

TEST(QVDocSelect, ReOrderMovesOneObjectInTheDrawList)
{
    struct Row { int which; int flag; std::vector<int> order; };
    const Row rows[] = {
        {0, REORDER_BACKWARD, {0, 1, 2, 3}}, // the head stays
        {3, REORDER_FORWARD, {0, 1, 2, 3}},  // the tail stays
        {0, REORDER_TOBACK, {0, 1, 2, 3}},
        {3, REORDER_TOFRONT, {0, 1, 2, 3}},
        {1, REORDER_TOBACK, {1, 0, 2, 3}},
        {1, REORDER_TOFRONT, {0, 2, 3, 1}},
        {1, REORDER_BACKWARD, {1, 0, 2, 3}},
        {1, REORDER_FORWARD, {0, 2, 1, 3}},
        {2, 7, {0, 1, 2, 3}},                 // no such flag
        {-1, REORDER_TOBACK, {0, 1, 2, 3}},   // an object not in the list
    };
    for (const Row& r : rows)
    {
        // A fresh document for each row keeps one move from changing the starting order of the
        // next.
        CQVDoc doc;
        CQVLine* lines[4];
        for (CQVLine*& line : lines)
            doc.NewObject(line);
        CQVLine outsider;
        doc.ReOrderObjects(r.which < 0 ? static_cast<CQVDrwGeneral*>(&outsider) : lines[r.which],
                           static_cast<ReOrderFlag>(r.flag));
        std::vector<CQVDrwGeneral*> expected;
        for (int i : r.order)
            expected.push_back(lines[i]);
        EXPECT_EQ(Items(doc.GetDrawList()), expected) << r.which << " flag " << r.flag;
    }

    // The list form moves each object of the list in turn.
    CQVDoc doc;
    CQVLine* lines[4];
    for (CQVLine*& line : lines)
        doc.NewObject(line);
    CQVDrwList some;
    some.AddTail(lines[2]);
    some.AddTail(lines[3]);
    // Moving one at a time reverses the pair: 0 1 2 3 becomes 2 0 1 3 after the first move and 3 2
    // 0 1 after the second.
    doc.ReOrderObjects(&some, REORDER_TOBACK);
    EXPECT_EQ(Items(doc.GetDrawList()), (std::vector<CQVDrwGeneral*>{lines[3], lines[2], lines[0], lines[1]}));
}

TEST(QVDocSelect, LockAndFilterLists)
{
    Model m;
    CQVDrwList some;
    some.AddTail(m.L1);
    m.doc.LockSubList(TRUE, &some);
    // Locks nest: after two locks the first unlock leaves L1 locked, and only the second one frees
    // it.
    m.doc.LockSubList(TRUE, &some);
    m.doc.LockSubList(FALSE, &some);
    EXPECT_TRUE(m.L1->GetLock());
    m.doc.LockSubList(FALSE, &some);
    EXPECT_FALSE(m.L1->GetLock());

    tagQVDRAWSETTING setting = m.doc.GetDrawSetting();
    setting.dwFilterMask = 0x1; // the lines' bit
    m.doc.SetDrawSetting(setting);
    // Set beforehand so that the last check proves FilterObjects works out the flag anew and
    // clears it, instead of only adding flags.
    m.M->SetFilter(TRUE);
    m.doc.FilterObjects(nullptr);
    EXPECT_TRUE(m.L1->IsFiltered());
    EXPECT_TRUE(m.L5->IsFiltered());
    EXPECT_FALSE(m.M->IsFiltered()); // the base class filters nothing
}
