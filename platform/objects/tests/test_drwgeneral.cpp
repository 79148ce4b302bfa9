// The drawing-object base: attributes, copying, soft delete, locks, culling,
// the stored record of the common attributes (byte for byte, old schemas
// included) and the common quick-select answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fw_archive.h"
#include "fw_file.h"
#include "fw_resource.h"

#include "QVDrwGeneral.h"
#include "QVLine.h"

// ---------------------------------------------------------------- strings
// The texts the objects load, as the library's string table holds them. The
// test module joins the resource chain once per process.

static const AFX_STRING_ENTRY kObjectStrings[] = {
    {41000, "起点:(%g,%g),  终点:(%g,%g)"},
    {42016, "直线"},
    {42115, "所有对象"},
    {42116, "名称"},
    {42117, "层"},
    {42118, "类型"},
    {42119, "起始步"},
    {42120, "终止步"},
    {42121, "线宽"},
    {42122, "线型"},
    {42123, "填充模式"},
    {42124, "所有"},
    {42143, "起点X坐标"},
    {42144, "起点Y坐标"},
    {42145, "终点X坐标"},
    {42146, "终点Y坐标"},
    {42147, "长度"},
};

// Static, so the address given to AfxRegisterResourceModule stays valid until the process ends.
// The entry count is worked out from the array, so a string added to the table is picked up
// without a second edit.
static AFX_RESOURCE_MODULE g_objectStringsModule = {
    "VorlaneObjectTests", kObjectStrings, (UINT)(sizeof(kObjectStrings) / sizeof(kObjectStrings[0])),
    nullptr, 0, nullptr, FALSE};

// Has external linkage, unlike the helpers below. The quick-select tests call it before anything
// else, because the family and property names they compare are loaded from this string table.
void QVTestRegisterObjectStrings()
{
    AfxRegisterResourceModule(&g_objectStringsModule);
}

namespace
{

// Opens the protected attributes that have no accessor of their own and
// counts the Update hook.
class Probe : public CQVDrwGeneral
{
public:
    // Counts calls of the override below, so a test can tell how often a setter reached the hook.
    int updates = 0;
    void Update() override { ++updates; }
    BOOL BoxDirty() const { return m_bBoxDirty; }
    // With dirty FALSE the given box counts as up to date, so a culling test can place an object
    // without giving it any geometry.
    void SetBox(const QVRect2<double>& box, BOOL dirty)
    {
        m_rcBoundingBox = box;
        m_bBoxDirty = dirty;
    }
};

// Returns the bytes that one object and the sentinel take in an archive. The tests compare them
// with the fixture or feed them back to Load.
std::vector<BYTE> Store(const CObject* object)
{
    CMemFile file;
    {
        // The inner scope matters: the archive buffers its output and flushes it when destroyed,
        // so it must be gone before the file's bytes are read below.
        CArchive ar(&file, CArchive::store);
        ar << object;
        ar << (LONG)0x5A5A5A5A; // sentinel: the record must end exactly before it
    }
    // Copied out, because the file and its buffer end with this function.
    return std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Loads one object and checks that the sentinel follows it.
CObject* Load(std::vector<BYTE> bytes)
{
    // The file reads straight from the vector's memory, which is why the bytes are taken by value:
    // the function has its own writable copy that outlives both file and archive.
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CObject* object = nullptr;
    // The archive creates the object from the class name in the record, and the caller has to
    // delete it.
    ar >> object;
    LONG sentinel = 0;
    ar >> sentinel;
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and so cannot
    // be used in a function that returns a pointer.
    EXPECT_EQ(sentinel, 0x5A5A5A5A) << "the archive is out of step after the object";
    return object;
}

// One stored field with its expected bytes. The label is printed when a byte differs, and for the
// schema row it is also the key by which FixtureBytes finds it.
struct Field
{
    const char* what;
    std::vector<BYTE> bytes;
    int minSchema; // read only from archives of this schema on
};

// One line as stored: the framework's new-class record, the 33 common fields
// in stored order, then the line's two points.
std::vector<Field> LineFixture()
{
    // Numbers are stored low byte first: 2.5f is 0x40200000 and so appears as 00 00 20 40. A
    // string is one length byte followed by its CP936 bytes without a terminator, so two Chinese
    // characters and a digit give 2 + 2 + 1 = 5. With the 13 bytes of class record in front and
    // the sentinel behind, the whole comes to 189 bytes.
    return {
        {"new-class tag", {0xFF, 0xFF}, 0},
        {"schema 9", {0x09, 0x00}, 0},
        {"class name length", {0x07, 0x00}, 0},
        {"class name", {'C', 'Q', 'V', 'L', 'i', 'n', 'e'}, 0},
        {"1 highlighted = 1", {0x01, 0x00, 0x00, 0x00}, 0},
        {"2 deleted = 0", {0x00, 0x00, 0x00, 0x00}, 0},
        {"3 red = 1.0f", {0x00, 0x00, 0x80, 0x3F}, 0},
        {"4 green = 0.5f", {0x00, 0x00, 0x00, 0x3F}, 0},
        {"5 blue = 0.25f", {0x00, 0x00, 0x80, 0x3E}, 0},
        {"6 name \"直线1\": length 5, CP936", {0x05, 0xD6, 0xB1, 0xCF, 0xDF, 0x31}, 0},
        {"7 type = 3", {0x03, 0x00, 0x00, 0x00}, 0},
        {"8 visible = 1", {0x01, 0x00, 0x00, 0x00}, 0},
        {"9 layer \"层A\": length 3, CP936", {0x03, 0xB2, 0xE3, 0x41}, 0},
        {"10 stipple factor = 2", {0x02, 0x00, 0x00, 0x00}, 0},
        {"11 stipple pattern = 0xAAAA", {0xAA, 0xAA}, 0},
        {"12 thickness = 2.5f", {0x00, 0x00, 0x20, 0x40}, 0},
        {"13 add stage = 1", {0x01, 0x00}, 0},
        {"14 add increment = 2", {0x02, 0x00}, 0},
        {"15 excavation stage = 3", {0x03, 0x00}, 0},
        {"16 excavation increment = 0", {0x00, 0x00}, 0},
        {"17 colour by layer = 0", {0x00, 0x00, 0x00, 0x00}, 0},
        {"18 box dirty = 0", {0x00, 0x00, 0x00, 0x00}, 0},
        {"19 box min x = 1.0", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 0},
        {"20 box min y = 2.0", {0, 0, 0, 0, 0, 0, 0x00, 0x40}, 0},
        {"21 box max x = 3.0", {0, 0, 0, 0, 0, 0, 0x08, 0x40}, 0},
        {"22 box max y = 4.0", {0, 0, 0, 0, 0, 0, 0x10, 0x40}, 0},
        {"23 lock count = 1", {0x01, 0x00, 0x00, 0x00}, 0},
        {"24 id = 7", {0x07, 0x00, 0x00, 0x00}, 0},
        {"25 fill mode = -1", {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"26 tmp = 5", {0x05, 0x00, 0x00, 0x00}, 0},
        {"27 workspace tree id = -1", {0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"28 AutoManul = 1", {0x01, 0x00, 0x00, 0x00}, 1},
        {"29 extend data = 0x12345678", {0x78, 0x56, 0x34, 0x12}, 4},
        {"30 auto-delete = 1", {0x01, 0x00, 0x00, 0x00}, 6},
        {"31 related drawing id = 9", {0x09, 0x00, 0x00, 0x00}, 9},
        {"32 related direction = -1", {0xFF, 0xFF, 0xFF, 0xFF}, 9},
        {"33 order begin/end = 2", {0x02, 0x00, 0x00, 0x00}, 9},
        {"line from x = 1.0", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 0},
        {"line from y = 2.0", {0, 0, 0, 0, 0, 0, 0x00, 0x40}, 0},
        {"line to x = 3.0", {0, 0, 0, 0, 0, 0, 0x08, 0x40}, 0},
        {"line to y = 4.0", {0, 0, 0, 0, 0, 0, 0x10, 0x40}, 0},
        {"sentinel", {0x5A, 0x5A, 0x5A, 0x5A}, 0},
    };
}

// The fixture as an archive of the given schema: fields newer than it left out.
std::vector<BYTE> FixtureBytes(int schema)
{
    std::vector<BYTE> out;
    for (const Field& f : LineFixture())
    {
        // For schema 5 this drops the rows marked 6 and 9 and keeps those marked 0, 1 and 4.
        // Schema 0 loses all six later fields of 4 bytes each, leaving 165 of the 189 bytes.
        if (schema < f.minSchema)
            continue;
        // The row is recognised by its label, so the text here and in LineFixture must change
        // together; otherwise every archive would claim schema 9 whatever fields it holds.
        if (std::string(f.what) == "schema 9")
        {
            // The schema is a 16-bit number with the low byte first. The high byte is fixed at 0,
            // so this works for schemas up to 255.
            out.push_back((BYTE)schema);
            out.push_back(0);
            continue;
        }
        out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    }
    return out;
}

// The line the fixture describes.
CQVLine* FixtureLine()
{
    // Each value set below must match its row in LineFixture, as the layout test compares the two
    // byte by byte. The caller deletes the line.
    CQVLine* line = new CQVLine;
    line->Highlight(TRUE, FALSE);
    const float rgb[3] = {1.0f, 0.5f, 0.25f};
    // FALSE switches colour by layer off, which is what field 17 records.
    line->SetColor(rgb, FALSE);
    line->SetName("直线1");
    line->SetType(3);
    line->SetLayerName("层A");
    line->SetLineStipple(2, 0xAAAA);
    line->SetThickness(2.5f);
    line->SetAddStage(1, 2);
    line->SetExcStage(3, 0);
    line->FromPoint(1.0, 2.0);
    line->ToPoint(3.0, 4.0);
    tagQVDRAWSETTING ds;
    // Called for its side effect: it works out the box from the two end points and clears the
    // dirty flag, giving fields 18 to 22 their values. It must therefore come after FromPoint and
    // ToPoint.
    line->GetBoundingBox(ds);
    line->Lock();
    line->SetID(7);
    line->SetFillMode(-1);
    line->SetTmp(5);
    line->SetAutoManul(1);
    line->SetExtendData(0x12345678);
    line->SetAutoDelete(TRUE);
    line->SetRelatedDrwID(9);
    line->SetRelatedDirection(-1);
    line->SetOrderBegEnd(2);
    return line;
}

} // namespace

// ---------------------------------------------------------------- attributes

TEST(DrwGeneral, NewObjectHasTheDocumentedDefaults)
{
    Probe o;
    // Starts from 9, a value no default has, so a getter that wrote nothing would be noticed. The
    // stage variables below start from 1 for the same reason.
    float rgb[3] = {9, 9, 9};
    o.GetColor(rgb);
    EXPECT_EQ(rgb[0], 0.0f);
    EXPECT_EQ(rgb[2], 0.0f);
    int factor = 0;
    WORD pattern = 0;
    o.GetLineStipple(&factor, &pattern);
    WORD s = 1, i = 1;
    o.GetAddStage(&s, &i);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(pattern, 0xFFFF);
    EXPECT_EQ(o.GetThickness(), 1.0f);
    EXPECT_EQ(o.GetFillMode(), -2);
    EXPECT_EQ(o.GetRelatedDrwID(), -1);
    EXPECT_EQ(o.GetWorkspaceTreeID(), -1);
    EXPECT_TRUE(o.IsVisible());
    EXPECT_TRUE(o.IsColorByLayer());
    EXPECT_TRUE(o.IsStageValid());
    EXPECT_TRUE(o.BoxDirty());
    EXPECT_FALSE(o.IsHighlighted() || o.IsDeleted() || o.IsFiltered() || o.GetLock() || o.IsAutoDelete());
    // The default excavation stage is the pair (0xFFFF, 0xFFFF), which stands for no excavation at
    // all; the quick-select test below relies on the same default.
    EXPECT_TRUE(o.IsExcStage(0xFFFF, 0xFFFF)) << "a new object is never excavated";
    EXPECT_TRUE(o.IsAddedStage(0, 0));
    EXPECT_EQ(o.GetClassID(), 0);
    EXPECT_EQ(o.GetImageIndex(), -1);
}

TEST(DrwGeneral, ColourConvertsByTruncationWithRedInTheLowByte)
{
    CQVDrwGeneral o;
    const float rgb[3] = {1.0f, 0.5f, 0.0f};
    o.SetColor(rgb, TRUE);
    EXPECT_EQ(o.GetColor(), 0x7FFFu); // 255, 127 (127.5 truncated), 0

    // Red takes the low byte, green the next and blue the third, so (0x00, 0x80, 0xFF) packs to
    // 0xFF8000. Read back as floats, green is 128 / 255, about 0.502 and not exactly one half.
    o.SetColor(RGB(0x00, 0x80, 0xFF), FALSE); // 0xFF8000
    float back[3];
    o.GetColor(back);
    EXPECT_FLOAT_EQ(back[0], 0.0f);
    EXPECT_FLOAT_EQ(back[1], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(back[2], 1.0f);
    EXPECT_FALSE(o.IsColorByLayer());
    EXPECT_EQ(o.GetColor(), 0xFF8000u);
}

TEST(DrwGeneral, LockCountNeverGoesBelowZero)
{
    CQVDrwGeneral o;
    o.Lock();
    o.Lock();
    EXPECT_TRUE(o.GetLock());
    o.UnLock();
    o.UnLock();
    // One more UnLock than there were Locks: the count runs 1, 2, 1, 0 and stays at 0. Had it
    // dropped to -1, the Lock below would only bring it back to 0 and the object would still read
    // as unlocked.
    o.UnLock();
    EXPECT_FALSE(o.GetLock());
    o.Lock();
    EXPECT_TRUE(o.GetLock()) << "one Lock after the surplus UnLock locks again";
}

TEST(DrwGeneral, StyleSettersCallTheUpdateHook)
{
    Probe o;
    o.SetColor(RGB(1, 2, 3), TRUE);
    const float rgb[3] = {0.1f, 0.2f, 0.3f};
    o.SetColor(rgb, TRUE);
    o.SetLineStipple(2, 0x00FF);
    o.SetThickness(2.0f);
    o.SetFillMode(-1);
    o.Delete();
    // One call for each of the two SetColor forms, the stipple, the thickness, the fill mode and
    // Delete.
    EXPECT_EQ(o.updates, 6);
    // The box is marked clean first, so that the dirty flag seen at the end can only come from
    // Regenerate.
    o.SetBox(QVRect2<double>(0, 0, 1, 1), FALSE);
    tagQVDRAWSETTING ds;
    o.Regenerate(ds);
    EXPECT_EQ(o.updates, 7);
    EXPECT_TRUE(o.BoxDirty());
}

TEST(DrwGeneral, CopyDropsTreeLinkAndLockButKeepsEverythingElse)
{
    CQVLine line;
    line.Highlight(TRUE, FALSE);
    // An arbitrary non-null handle. The test only needs a value that differs from the null the
    // copy must hold.
    line.SetTreeItem(reinterpret_cast<HTREEITEM>(0x1234));
    line.Lock();
    line.SetID(42);
    line.SetName("a");
    line.SetTmp(3);
    line.SetExtendData(77);
    line.FromPoint(1, 1);

    // Copy returns a new object that belongs to the caller. Called on a CQVLine, it must give a
    // CQVLine, and the cast further down depends on that.
    CQVDrwGeneral* copy = line.Copy();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CQVLine))) << "Copy makes the object's own class";
    EXPECT_TRUE(copy->IsHighlighted());
    EXPECT_EQ(copy->GetTreeItem(), nullptr);
    EXPECT_EQ(copy->GetWorkspaceTree(), nullptr);
    EXPECT_EQ(copy->GetWorkspaceTreeID(), -1);
    EXPECT_FALSE(copy->GetLock());
    EXPECT_EQ(copy->GetID(), 42);
    EXPECT_EQ(copy->GetName(), "a");
    EXPECT_EQ(copy->GetTmp(), 3);
    EXPECT_EQ(copy->GetExtendData(), 77u);
    EXPECT_EQ(static_cast<CQVLine*>(copy)->FromPoint().x, 1.0);
    delete copy;

    CQVLine assigned;
    // Both sides are locked before the assignment, so an unlocked result shows that the target's
    // own count is cleared and the source's is not taken over.
    assigned.Lock();
    assigned = line;
    EXPECT_FALSE(assigned.GetLock()) << "assignment resets the lock count too";
    EXPECT_EQ(assigned.GetTreeItem(), nullptr);
}

TEST(DrwGeneral, SoftDeleteClearsHighlightAndTreeLinkAndReviveOnlyClearsTheMark)
{
    CQVDrwGeneral o;
    o.Highlight(TRUE, FALSE);
    o.SetTreeItem(reinterpret_cast<HTREEITEM>(0x10));
    o.Delete();
    EXPECT_TRUE(o.IsDeleted());
    EXPECT_FALSE(o.IsHighlighted());
    EXPECT_EQ(o.GetTreeItem(), nullptr);
    EXPECT_EQ(o.GetWorkspaceTreeID(), -1);
    // Revive does not undo the side effects of Delete: the highlight and the tree item are gone
    // and have to be set again by whoever needs them.
    o.Revive();
    EXPECT_FALSE(o.IsDeleted());
    EXPECT_FALSE(o.IsHighlighted());
    EXPECT_EQ(o.GetTreeItem(), nullptr);
}

TEST(DrwGeneral, AssignPropertyToCopiesDrawingPropertiesOnly)
{
    CQVDrwGeneral src;
    src.Highlight(TRUE, FALSE);
    src.SetVisible(FALSE);
    // FALSE makes the source's colour its own. The colour itself is copied below, but the by-layer
    // flag is not, so the target ends with the new colour and still reports colour by layer.
    src.SetColor(RGB(10, 20, 30), FALSE);
    src.SetLayerName("L");
    src.SetName("n");
    src.SetLineStipple(4, 0x0F0F);
    src.SetThickness(3.0f);
    src.SetType(6);
    src.SetAddStage(2, 1);
    src.SetExcStage(3, 2);
    src.SetTmp(9);
    src.SetFillMode(-1);
    src.SetID(5);
    src.SetExtendData(8);

    CQVDrwGeneral dst;
    // The target gets an ID and a lock that differ from the source's, so that copying either by
    // mistake would show.
    dst.SetID(11);
    dst.Lock();
    src.AssignPropertyTo(&dst);
    EXPECT_TRUE(dst.IsHighlighted());
    EXPECT_FALSE(dst.IsVisible());
    EXPECT_EQ(dst.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(dst.GetLayerName(), "L");
    EXPECT_EQ(dst.GetName(), "n");
    int f;
    WORD p;
    dst.GetLineStipple(&f, &p);
    EXPECT_EQ(f, 4);
    EXPECT_EQ(p, 0x0F0F);
    EXPECT_EQ(dst.GetThickness(), 3.0f);
    EXPECT_EQ(dst.GetType(), 6);
    EXPECT_TRUE(dst.IsAddedStage(2, 1));
    EXPECT_TRUE(dst.IsExcStage(3, 2));
    EXPECT_EQ(dst.GetTmp(), 9);
    // not copied
    EXPECT_TRUE(dst.IsColorByLayer());
    EXPECT_EQ(dst.GetFillMode(), -2);
    EXPECT_EQ(dst.GetID(), 11);
    EXPECT_TRUE(dst.GetLock());
    EXPECT_EQ(dst.GetExtendData(), 0u);
}

TEST(DrwGeneral, SwapExtendOptionExchangesOneAndTwo)
{
    const int cases[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
    for (const auto& c : cases)
    {
        int o = c[0];
        // The option is passed by reference and changed in place; values other than 1 and 2 come
        // back as they were.
        CQVDrwGeneral::SwapExtendOption(o);
        EXPECT_EQ(o, c[1]) << "option " << c[0];
    }
}

TEST(DrwGeneral, BaseGeometryAnswersNothingAndMirrorGivesAPlainCopy)
{
    CQVLine line;
    line.SetName("m");
    CQVDrwGeneral& base = line;
    // The qualified name bypasses virtual dispatch, so the base version runs although the object
    // is a line. Its result is a plain CQVDrwGeneral that keeps attributes such as the name but
    // has no line geometry.
    CQVDrwGeneral* mirrored = base.CQVDrwGeneral::Mirror(QVPoint2<double>(0, 0), QVPoint2<double>(1, 0));
    EXPECT_EQ(mirrored->GetRuntimeClass(), RUNTIME_CLASS(CQVDrwGeneral));
    EXPECT_EQ(mirrored->GetName(), "m");
    delete mirrored;

    CQVDrwGeneral o;
    tagQVDRAWSETTING ds;
    QVPoint2<double> p(5, 5);
    EXPECT_FALSE(o.GetStartPoint(&p));
    EXPECT_EQ(p.x, 5.0) << "out untouched";
    EXPECT_EQ(o.Offset(1.0, p), nullptr);
    EXPECT_EQ(o.Divide(3), nullptr);
    // The base has nothing to snap to and answers -1, which cannot be mistaken for a distance.
    EXPECT_EQ(o.Snap(ds, 0xFF, p, &p), -1.0);
    EXPECT_EQ(o.IntersectWith(&line, 3, &p, 1), 0);
    // The mark is set first because Filter has to clear it: it returns FALSE even with all bits
    // given and leaves the object unfiltered.
    o.SetFilter(TRUE);
    EXPECT_FALSE(o.Filter(0xFFFFFFFF));
    EXPECT_FALSE(o.IsFiltered());
    // (The property sheet has real pages: see the workbench's page tests.)
}

// ---------------------------------------------------------------- virtual order
// Modules built on their own call these operations through the virtual
// table, so each one must sit in its slot: inserting, dropping or reordering
// one breaks every derived class of another library. Under the Itanium ABI a
// pointer to a virtual member holds 1 + its byte offset in the table; the
// destructor takes two slots (1 and 2), so operation k (from 3 on) is slot k.

namespace
{
// Turns a pointer to a member function into its slot in the virtual table, or -1 for a function
// that is not virtual.
template <class M>
long Slot(M member)
{
    // Such a pointer is two words here, the function word and an adjustment of this. The assertion
    // stops the build where that layout does not hold.
    static_assert(sizeof(M) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw[2];
    // Copying the bytes reads the representation without a cast between unrelated pointer types,
    // which the language does not allow.
    std::memcpy(raw, &member, sizeof raw);
    if ((raw[0] & 1) == 0)
        return -1; // not virtual
    // In a 64-bit build slot 3 lies at byte offset 24, so the word holds 25 and (25 - 1) / 8 gives
    // 3 again.
    return (long)((raw[0] - 1) / (std::ptrdiff_t)sizeof(void*));
}
} // namespace

TEST(DrwGeneralInterface, VirtualOperationsKeepTheirSlots)
{
#if !(defined(__x86_64__) || defined(__i386__))
    // Other processors may encode this differently; the ARM variants of the ABI, for example, keep
    // the virtual flag in the second word.
    GTEST_SKIP() << "pointer-to-member layout checked on x86 only";
#else
    using G = CQVDrwGeneral;
    using L = CQVLine;
    struct Row
    {
        long slot;
        const char* name;
        long actual;
    };
// Overloaded operations need the static_cast in their row to choose one overload. Commas in those
// casts stand inside parentheses, so the preprocessor does not split the argument there.
#define QV_SLOT(k, name, member) Row{k, name, Slot(member)}
    // A new virtual operation has to go after the existing ones and get a row of its own. The slot
    // numbers are written out by hand so that they do not move along with a change in the class.
    const Row rows[] = {
        QV_SLOT(0, "GetRuntimeClass", &G::GetRuntimeClass),
        QV_SLOT(3, "Serialize", &G::Serialize),
        QV_SLOT(4, "AssertValid", &G::AssertValid),
        QV_SLOT(5, "Dump", &G::Dump),
        QV_SLOT(6, "Copy", &G::Copy),
        QV_SLOT(7, "GetName", &G::GetName),
        QV_SLOT(8, "IsHighlighted", &G::IsHighlighted),
        QV_SLOT(9, "IsDeleted", &G::IsDeleted),
        QV_SLOT(10, "GetColor()", static_cast<COLORREF (G::*)() const>(&G::GetColor)),
        QV_SLOT(11, "GetColor(float*)", static_cast<void (G::*)(float*) const>(&G::GetColor)),
        QV_SLOT(12, "GetType", &G::GetType),
        QV_SLOT(13, "IsVisible", &G::IsVisible),
        QV_SLOT(14, "GetLayerName", &G::GetLayerName),
        QV_SLOT(15, "GetLineStipple", &G::GetLineStipple),
        QV_SLOT(16, "GetThickness", &G::GetThickness),
        QV_SLOT(17, "GetAddStage", &G::GetAddStage),
        QV_SLOT(18, "GetExcStage", &G::GetExcStage),
        QV_SLOT(19, "IsFiltered", &G::IsFiltered),
        QV_SLOT(20, "IsColorByLayer", &G::IsColorByLayer),
        QV_SLOT(21, "GetClassID", &G::GetClassID),
        QV_SLOT(22, "GetClassNameA", &G::GetClassNameA),
        QV_SLOT(23, "GetTreeItem", &G::GetTreeItem),
        QV_SLOT(24, "GetWorkspaceTree", &G::GetWorkspaceTree),
        QV_SLOT(25, "GetWorkspaceTreeID", &G::GetWorkspaceTreeID),
        QV_SLOT(26, "GetImageIndex", &G::GetImageIndex),
        QV_SLOT(27, "GetLock", &G::GetLock),
        QV_SLOT(28, "GetID", &G::GetID),
        QV_SLOT(29, "GetFillMode", &G::GetFillMode),
        QV_SLOT(30, "GetTmp", &G::GetTmp),
        QV_SLOT(31, "GetRelatedDrwID", &G::GetRelatedDrwID),
        QV_SLOT(32, "GetRelatedDirection", &G::GetRelatedDirection),
        QV_SLOT(33, "GetOrderBegEnd", &G::GetOrderBegEnd),
        QV_SLOT(34, "GetAutoManul", &G::GetAutoManul),
        QV_SLOT(35, "GetExtendData", &G::GetExtendData),
        QV_SLOT(36, "CanHasBoundary", &G::CanHasBoundary),
        QV_SLOT(37, "IsStageValid", &G::IsStageValid),
        QV_SLOT(38, "IsFEMObject", &G::IsFEMObject),
        QV_SLOT(39, "SetName", &G::SetName),
        QV_SLOT(40, "Highlight", &G::Highlight),
        QV_SLOT(41, "Delete", &G::Delete),
        QV_SLOT(42, "Revive", &G::Revive),
        QV_SLOT(43, "SetColor(COLORREF)", static_cast<void (G::*)(COLORREF, BOOL)>(&G::SetColor)),
        QV_SLOT(44, "SetColor(const float*)", static_cast<void (G::*)(const float*, BOOL)>(&G::SetColor)),
        QV_SLOT(45, "SetType", &G::SetType),
        QV_SLOT(46, "SetVisible", &G::SetVisible),
        QV_SLOT(47, "SetLayerName", &G::SetLayerName),
        QV_SLOT(48, "SetLineStipple", &G::SetLineStipple),
        QV_SLOT(49, "SetThickness", &G::SetThickness),
        QV_SLOT(50, "SetAddStage", &G::SetAddStage),
        QV_SLOT(51, "SetExcStage", &G::SetExcStage),
        QV_SLOT(52, "SetFilter", &G::SetFilter),
        QV_SLOT(53, "SetTreeItem", &G::SetTreeItem),
        QV_SLOT(54, "SetWorkspaceTree", &G::SetWorkspaceTree),
        QV_SLOT(55, "Lock", &G::Lock),
        QV_SLOT(56, "UnLock", &G::UnLock),
        QV_SLOT(57, "SetID", &G::SetID),
        QV_SLOT(58, "SetFillMode", &G::SetFillMode),
        QV_SLOT(59, "SetTmp", &G::SetTmp),
        QV_SLOT(60, "SetRelatedDrwID", &G::SetRelatedDrwID),
        QV_SLOT(61, "SetRelatedDirection", &G::SetRelatedDirection),
        QV_SLOT(62, "SetOrderBegEnd", &G::SetOrderBegEnd),
        QV_SLOT(63, "SetAutoManul", &G::SetAutoManul),
        QV_SLOT(64, "SetExtendData", &G::SetExtendData),
        QV_SLOT(65, "SetStageValid", &G::SetStageValid),
        QV_SLOT(66, "IsAddedStage", &G::IsAddedStage),
        QV_SLOT(67, "IsExcStage", &G::IsExcStage),
        QV_SLOT(68, "AssignPropertyTo", &G::AssignPropertyTo),
        QV_SLOT(69, "IsPureGDIObject", &G::IsPureGDIObject),
        QV_SLOT(70, "AllowMultiSelect", &G::AllowMultiSelect),
        QV_SLOT(71, "GetStartPoint", &G::GetStartPoint),
        QV_SLOT(72, "GetEndPoint", &G::GetEndPoint),
        QV_SLOT(73, "GetMidPoint", &G::GetMidPoint),
        QV_SLOT(74, "Move", &G::Move),
        QV_SLOT(75, "Offset", &G::Offset),
        QV_SLOT(76, "Mirror", &G::Mirror),
        QV_SLOT(77, "Trim", &G::Trim),
        QV_SLOT(78, "Extend", &G::Extend),
        QV_SLOT(79, "Scale", &G::Scale),
        QV_SLOT(80, "IntersectWith", &G::IntersectWith),
        QV_SLOT(81, "ModifyProperty", &G::ModifyProperty),
        QV_SLOT(82, "PreparePropertyDlg", &G::PreparePropertyDlg),
        QV_SLOT(83, "EndPropertyDlg", &G::EndPropertyDlg),
        QV_SLOT(84, "GetBoundingBox", &G::GetBoundingBox),
        QV_SLOT(85, "CalcBoundingBox", &G::CalcBoundingBox),
        QV_SLOT(86, "Update", &G::Update),
        QV_SLOT(87, "Regenerate", &G::Regenerate),
        QV_SLOT(88, "ConvertToPoints", &G::ConvertToPoints),
        QV_SLOT(89, "Draw", &G::Draw),
        QV_SLOT(90, "GDI_Draw", &G::GDI_Draw),
        QV_SLOT(91, "Snap", &G::Snap),
        QV_SLOT(92, "IsPointOn", &G::IsPointOn),
        QV_SLOT(93, "Divide", &G::Divide),
        QV_SLOT(94, "IsSame", &G::IsSame),
        QV_SLOT(95, "GetTipText", &G::GetTipText),
        QV_SLOT(96, "Filter", &G::Filter),
        QV_SLOT(97, "EnumQuickSelectFamilies", &G::EnumQuickSelectFamilies),
        QV_SLOT(98, "QuickSelectPropertyValueCallBack", &G::QuickSelectPropertyValueCallBack),
        QV_SLOT(99, "PrepareQuickSelectItem", &G::PrepareQuickSelectItem),
        QV_SLOT(100, "QuickSelect", &G::QuickSelect),
        // the line's overrides stay in the base's slots, its own follow the hundred
        QV_SLOT(91, "CQVLine::Snap", &L::Snap),
        QV_SLOT(100, "CQVLine::QuickSelect", &L::QuickSelect),
        QV_SLOT(101, "FromPoint(const QVPoint2&)", static_cast<void (L::*)(const QVPoint2<double>&)>(&L::FromPoint)),
        QV_SLOT(102, "FromPoint(double, double)", static_cast<void (L::*)(double, double)>(&L::FromPoint)),
        QV_SLOT(103, "FromPoint() const", static_cast<const QVPoint2<double>& (L::*)() const>(&L::FromPoint)),
        QV_SLOT(104, "ToPoint(const QVPoint2&)", static_cast<void (L::*)(const QVPoint2<double>&)>(&L::ToPoint)),
        QV_SLOT(105, "ToPoint(double, double)", static_cast<void (L::*)(double, double)>(&L::ToPoint)),
        QV_SLOT(106, "ToPoint() const", static_cast<const QVPoint2<double>& (L::*)() const>(&L::ToPoint)),
    };
#undef QV_SLOT
    // EXPECT lets the loop run on. An operation inserted in the middle moves all those after it,
    // so the first row reported shows where the order changed.
    for (const Row& r : rows)
        EXPECT_EQ(r.actual, r.slot) << r.name;
#endif
}

// ---------------------------------------------------------------- culling

TEST(DrwGeneral, HasBoundingCullsAgainstTheCurrentWindowBordersIncluded)
{
    tagQVDRAWSETTING ds; // current window 0,0 .. 420,297
    // The last three rows use the box that passes in the first one, so it is the flag alone that
    // rejects them. At the borders a box starting at x = 420 still counts as inside, while one
    // starting at y = 297.5 lies beyond the top at 297.
    struct Case
    {
        const char* what;
        QVRect2<double> box;
        BOOL visible, deleted, stageValid;
        BOOL expected;
    } cases[] = {
        {"inside", {10, 10, 20, 20}, 1, 0, 1, 1},
        {"touches the right border only", {420, 10, 430, 20}, 1, 0, 1, 1},
        {"touches the bottom border only", {10, -5, 20, 0}, 1, 0, 1, 1},
        {"left of the window", {-20, 10, -0.001, 20}, 1, 0, 1, 0},
        {"above the window", {10, 297.5, 20, 300}, 1, 0, 1, 0},
        {"covers the window", {-1000, -1000, 1000, 1000}, 1, 0, 1, 1},
        {"hidden", {10, 10, 20, 20}, 0, 0, 1, 0},
        {"deleted", {10, 10, 20, 20}, 1, 1, 1, 0},
        {"not in the current stage", {10, 10, 20, 20}, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Probe o;
        // Marked clean, so that HasBounding judges this box; a dirty box would make the object
        // count as visible, as the last check shows.
        o.SetBox(c.box, FALSE);
        o.SetVisible(c.visible);
        if (c.deleted)
            o.Delete();
        o.SetStageValid(c.stageValid);
        EXPECT_EQ(o.HasBounding(ds), c.expected) << c.what;
    }
    Probe boxless; // keeps no box: the base leaves it dirty, so it is always drawn
    EXPECT_TRUE(boxless.HasBounding(ds));
}

// ---------------------------------------------------------------- archive

TEST(DrwGeneralArchive, LineIsStoredInTheDocumentedByteLayout)
{
    CQVLine* line = FixtureLine();
    const std::vector<BYTE> stored = Store(line);
    const std::vector<BYTE> expected = FixtureBytes(9);
    // Checked first because the loop below indexes both vectors over the full length of the
    // fixture.
    ASSERT_EQ(stored.size(), expected.size());
    size_t at = 0;
    // Walking field by field, with at as the offset of the current one, lets a failure name the
    // field and not just a position in 189 bytes.
    for (const Field& f : LineFixture())
    {
        for (size_t k = 0; k < f.bytes.size(); ++k)
            ASSERT_EQ(stored[at + k], expected[at + k]) << "field: " << f.what << ", byte " << k;
        at += f.bytes.size();
    }
    delete line;
}

TEST(DrwGeneralArchive, StoredLineLoadsBackWithEveryStoredAttribute)
{
    CQVLine* original = FixtureLine();
    CObject* object = Load(Store(original));
    ASSERT_NE(object, nullptr);
    // Must hold before the static_cast, which does no check of its own.
    ASSERT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CQVLine));
    CQVLine* line = static_cast<CQVLine*>(object);
    // Comparing the stored bytes covers every field of the record at once, including those with no
    // separate check below.
    EXPECT_EQ(Store(line), Store(original)) << "a reloaded line stores the same bytes";
    EXPECT_EQ(line->GetName(), "直线1");
    EXPECT_EQ(line->GetLayerName(), "层A");
    EXPECT_TRUE(line->GetLock()) << "the lock count is stored as it was";
    EXPECT_EQ(line->GetID(), 7);
    EXPECT_TRUE(line->IsAutoDelete());
    EXPECT_EQ(line->GetOrderBegEnd(), 2);
    EXPECT_EQ(line->ToPoint().y, 4.0);
    EXPECT_TRUE(line->IsStageValid()) << "not stored: keeps the constructor's value";
    delete line;
    delete original;
}

TEST(DrwGeneralArchive, DefaultObjectRoundTripsToEqualAttributes)
{
    CQVDrwGeneral original;
    const std::vector<BYTE> bytes = Store(&original);
    CObject* object = Load(bytes);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CQVDrwGeneral));
    EXPECT_EQ(Store(object), bytes);
    delete object;
}

// Fields newer than the stored schema are not in the archive and keep their
// constructor defaults; the archive stays in step (the sentinel is checked).
TEST(DrwGeneralArchive, OlderSchemasReadOnlyTheFieldsTheyHave)
{
    // The schemas are picked around the steps in LineFixture: 1, 4, 6 and 9 each bring new fields,
    // while 5 and 8 are the last before the next step and must read like 4 and 6. For a field that
    // is absent the row gives the constructor's default, such as -1 for the related ID.
    struct Case
    {
        int schema;
        int autoManul;
        DWORD extendData;
        BOOL autoDelete;
        int related, direction, order;
    } cases[] = {
        {0, 0, 0, 0, -1, 0, 0},
        {1, 1, 0, 0, -1, 0, 0},
        {4, 1, 0x12345678, 0, -1, 0, 0},
        {5, 1, 0x12345678, 0, -1, 0, 0},
        {6, 1, 0x12345678, 1, -1, 0, 0},
        {8, 1, 0x12345678, 1, -1, 0, 0},
        {9, 1, 0x12345678, 1, 9, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "schema " << c.schema);
        CObject* object = Load(FixtureBytes(c.schema));
        ASSERT_NE(object, nullptr);
        CQVLine* line = static_cast<CQVLine*>(object);
        EXPECT_EQ(line->GetAutoManul(), c.autoManul);
        EXPECT_EQ(line->GetExtendData(), c.extendData);
        EXPECT_EQ(line->IsAutoDelete(), c.autoDelete);
        EXPECT_EQ(line->GetRelatedDrwID(), c.related);
        EXPECT_EQ(line->GetRelatedDirection(), c.direction);
        EXPECT_EQ(line->GetOrderBegEnd(), c.order);
        EXPECT_EQ(line->GetTmp(), 5) << "fields of every schema are read";
        EXPECT_EQ(line->FromPoint().x, 1.0) << "the line's own fields follow the base record";
        EXPECT_EQ(line->ToPoint().y, 4.0);
        delete line;
    }
}

TEST(DrwGeneralArchive, NegativeStoredLockCountLoadsAsUnlocked)
{
    std::vector<BYTE> bytes = FixtureBytes(9);
    // field 23 follows the fixed part: find it by its neighbours, lock 1 then id 7
    const BYTE lockThenId[] = {0x01, 0, 0, 0, 0x07, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(lockThenId), std::end(lockThenId));
    ASSERT_NE(at, bytes.end());
    // The 32-bit value -3 is 0xFFFFFFFD, written low byte first.
    const BYTE minusThree[] = {0xFD, 0xFF, 0xFF, 0xFF};
    // Overwrites the four bytes in place. The record keeps its length, so the sentinel check in
    // Load still holds.
    std::copy(std::begin(minusThree), std::end(minusThree), at);
    CQVLine* line = static_cast<CQVLine*>(Load(bytes));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->GetLock());
    // Had the count stayed at -3, this would only raise it to -2.
    line->Lock();
    EXPECT_TRUE(line->GetLock()) << "one Lock locks: the count did not start below 0";
    delete line;
}

TEST(DrwGeneralArchive, TruncatedRecordRaisesAnArchiveException)
{
    const std::vector<BYTE> full = FixtureBytes(9);
    // The cuts fall in different parts of the 189 bytes: one byte into the first field, one byte
    // into the type, inside the bounding box, and halfway through the line's last coordinate. The
    // final cut takes off the 4 sentinel bytes and 4 more, so the object itself is incomplete.
    for (size_t cut : {size_t(14), size_t(40), size_t(100), full.size() - 8})
    {
        std::vector<BYTE> part(full.begin(), full.begin() + (long)cut);
        CMemFile file(part.data(), (UINT)part.size());
        CArchive ar(&file, CArchive::load);
        // Starts as null, so the delete at the end of the loop does nothing when the read raises
        // before assigning it.
        CObject* object = nullptr;
        bool raised = false;
        try
        {
            ar >> object;
        }
        catch (CArchiveException* e)
        {
            raised = true;
            // The framework throws its exceptions as pointers, and the handler that ends one has
            // to free it through Delete.
            e->Delete();
        }
        EXPECT_TRUE(raised) << "cut at " << cut;
        delete object;
    }
}

// ---------------------------------------------------------------- quick select

namespace
{
// Shared with the callback below, which is a plain function and cannot capture anything. It keeps
// its content between tests, so it must be cleared before each enumeration.
std::vector<tagQV_QS_ITEM> g_families;
// The user value carries the address of the caller's int counter, so a long must be wide enough to
// hold a pointer.
int Collect(const tagQV_QS_ITEM* family, long user)
{
    g_families.push_back(*family);
    *reinterpret_cast<int*>(user) += 1;
    return 0;
}

// Fills in only the family, property and operator; the caller sets the value to compare with.
tagQV_QS_SELECTED_ITEM Query(const char* property, int op)
{
    tagQV_QS_SELECTED_ITEM q;
    q.strFamilyName = "所有对象";
    q.strPropertyName = property;
    q.nOperator = op;
    return q;
}
} // namespace

TEST(DrwGeneralQuickSelect, BaseFamilyHoldsExactlyTheNineCommonProperties)
{
    QVTestRegisterObjectStrings();
    CQVDrwGeneral o;
    int calls = 0;
    g_families.clear();
    EXPECT_TRUE(o.EnumQuickSelectFamilies(Collect, reinterpret_cast<long>(&calls)));
    // Must hold before the first family is read, since the vector would be empty if the callback
    // had not run.
    ASSERT_EQ(calls, 1);
    const tagQV_QS_ITEM& f = g_families[0];
    EXPECT_EQ(f.strName, "所有对象");
    // The three operator sets in use. Vectors compare element by element, so the order in which a
    // property lists its operators is checked too.
    const std::vector<tagQV_QS_OPERATOR> eq = {QV_QS_EQUAL}, eqne = {QV_QS_EQUAL, QV_QS_NOT_EQUAL},
                                         all = {QV_QS_EQUAL, QV_QS_NOT_EQUAL, QV_QS_LESS, QV_QS_LESS_EQUAL,
                                                QV_QS_GREATER, QV_QS_GREATER_EQUAL};
    struct Expected
    {
        const char* name;
        int kind;
        std::vector<tagQV_QS_OPERATOR> ops;
    } expected[] = {
        {"名称", QV_QS_VALUE_TEXT, eq},      {"层", QV_QS_VALUE_LIST, eqne},
        {"类型", QV_QS_VALUE_IMAGE, eqne},   {"起始步", QV_QS_VALUE_LIST, eqne},
        {"终止步", QV_QS_VALUE_LIST, eqne},  {"线宽", QV_QS_VALUE_DOUBLE, all},
        {"线型", QV_QS_VALUE_INT, all},      {"填充模式", QV_QS_VALUE_LIST, eqne},
        {"所有", QV_QS_VALUE_INT, eqne},
    };
    // Stops the test before the loop, which indexes nine entries in both lists.
    ASSERT_EQ(f.Properties.size(), 9u);
    for (size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(f.Properties[i].strName, expected[i].name);
        EXPECT_EQ(f.Properties[i].nValueType, expected[i].kind) << expected[i].name;
        EXPECT_EQ(f.Properties[i].Operators, expected[i].ops) << expected[i].name;
    }
}

TEST(DrwGeneralQuickSelect, CommonPropertiesAnswerQueries)
{
    QVTestRegisterObjectStrings();
    CQVDrwGeneral o;
    o.SetName("桩");
    o.SetLayerName("层1");
    o.SetType(2);
    o.SetAddStage(2, 1);
    o.SetThickness(1.0f);
    o.SetFillMode(-1);
    // default stipple 0xFFFF, excavation stage (0xFFFF, 0xFFFF)

    struct Case
    {
        const char* what;
        const char* property;
        int op;
        int nValue;
        double dValue;
        const char* text;
        BOOL expected;
    } cases[] = {
        {"name equal", "名称", QV_QS_EQUAL, 0, 0, "桩", 1},
        {"name differs", "名称", QV_QS_EQUAL, 0, 0, "桩2", 0},
        {"layer equal", "层", QV_QS_EQUAL, 0, 0, "层1", 1},
        {"layer not equal", "层", QV_QS_NOT_EQUAL, 0, 0, "层1", 0},
        {"type equal", "类型", QV_QS_EQUAL, 2, 0, "", 1},
        {"type not equal", "类型", QV_QS_NOT_EQUAL, 2, 0, "", 0},
        {"start step (2, 1)", "起始步", QV_QS_EQUAL, 2 * 65536 + 1, 0, "", 1},
        {"start step (2, 0)", "起始步", QV_QS_EQUAL, 2 * 65536, 0, "", 0},
        {"end step never", "终止步", QV_QS_EQUAL, (int)(0xFFFFu * 65536u + 0xFFFFu), 0, "", 1},
        {"width equal within g_zero", "线宽", QV_QS_EQUAL, 0, 1.0 + 1e-11, "", 1},
        {"width at least 0.5", "线宽", QV_QS_GREATER_EQUAL, 0, 0.5, "", 1},
        {"width below 0.5", "线宽", QV_QS_LESS, 0, 0.5, "", 0},
        {"stipple compared unsigned", "线型", QV_QS_EQUAL, 0xFFFF, 0, "", 1},
        {"stipple greater than 0", "线型", QV_QS_GREATER, 0, 0, "", 1},
        {"fill mode solid", "填充模式", QV_QS_EQUAL, -1, 0, "", 1},
        {"all with =", "所有", QV_QS_EQUAL, 12345, 0, "", 1},
        {"all with <", "所有", QV_QS_LESS, -7, 0, "", 1},
        {"unknown property", "起点X坐标", QV_QS_EQUAL, 0, 0, "", 0},
        {"empty property", "", QV_QS_EQUAL, 0, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        tagQV_QS_SELECTED_ITEM q = Query(c.property, c.op);
        // All three value members are set for every row, so a query holds nothing undefined
        // whichever of them the property looks at.
        q.nValue = c.nValue;
        q.dValue = c.dValue;
        q.strValue = c.text;
        EXPECT_EQ(o.QuickSelect(&q), c.expected) << c.what;
    }
}
