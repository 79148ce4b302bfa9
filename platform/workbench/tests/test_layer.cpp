// Layers and the layer manager: look-ups, ownership, copies and the stored form.
#include <gtest/gtest.h>

#include "QVLayer.h"
#include "QVLine.h"

#include <vector>

namespace
{

std::vector<BYTE> Store(CObject& ob)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ob.Serialize(ar);
        ar.Close();
    }
    const BYTE* p = file.GetBuffer();
    return std::vector<BYTE>(p, p + file.GetLength());
}

// Loads bytes into ob; answers the archive exception's cause, or -1 when none was raised.
int Load(CObject& ob, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    int cause = -1;
    try
    {
        CArchive ar(&file, CArchive::load);
        ob.Serialize(ar);
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        e->Delete();
    }
    catch (CException* e)
    {
        cause = 1000;
        e->Delete();
    }
    file.Detach();
    return cause;
}

void Append(std::vector<BYTE>& v, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        v.push_back((BYTE)b);
}

} // namespace

TEST(Layer, ValuesAndColourConversions)
{
    CQVLayer plain;
    EXPECT_EQ(plain.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(plain.IsLayerOn(), 1);
    EXPECT_TRUE(plain.GetName().IsEmpty());
    EXPECT_TRUE(plain.GetLinetype().IsEmpty());

    CQVLayer layer("Soil", 0, RGB(10, 20, 30), "DASHED");
    CQVLayer copy(layer);
    EXPECT_EQ(copy.GetName(), CString("Soil"));
    EXPECT_EQ(copy.IsLayerOn(), 0);
    EXPECT_EQ(copy.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(copy.GetLinetype(), CString("DASHED"));

    // float to byte multiplies by 255 and truncates: 0.5 -> 127, 0.999 -> 254
    const float rgb[3] = {0.5f, 0.999f, 1.0f};
    layer.SetColor(rgb);
    EXPECT_EQ(layer.GetColor(), RGB(127, 254, 255));
    float back[3];
    layer.GetColor(back);
    EXPECT_FLOAT_EQ(back[0], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(back[2], 1.0f);
}

TEST(LayerManager, LookupsByIndexAndByExactName)
{
    CQVLayerManager m;
    CQVLayer* a = m.AddLayer("0", 1, RGB(255, 255, 255));
    CQVLayer* b = m.AddLayer("Rock", 1, RGB(255, 0, 0));
    CQVLayer* c = m.AddLayer("Rock", 0, RGB(0, 0, 255)); // a repeated name is accepted
    ASSERT_EQ(m.GetNumLayers(), 3);
    EXPECT_TRUE(a->GetLinetype().IsEmpty());

    struct Case
    {
        int index;
        CQVLayer* expected;
    } byIndex[] = {{-1, nullptr}, {0, a}, {2, c}, {3, nullptr}};
    for (const Case& k : byIndex)
        EXPECT_EQ(m.GetLayer(k.index), k.expected) << k.index;

    EXPECT_EQ(m.GetLayer(CString("Rock")), b); // the first of the name
    EXPECT_EQ(m.GetLayer(CString("rock")), nullptr); // case-sensitive
    EXPECT_EQ(m.GetLayer(CString("")), nullptr);
}

TEST(LayerManager, DeletesOnlyWhatItHolds)
{
    CQVLayerManager m;
    m.AddLayer("A", 1, 0);
    CQVLayer* b = m.AddLayer("B", 1, 0);
    CQVLayer stranger("B", 1, 0, "");

    EXPECT_FALSE(m.DeleteLayer(&stranger));
    EXPECT_FALSE(m.DeleteLayer((CQVLayer*)nullptr));
    EXPECT_FALSE(m.DeleteLayer(CString("C")));
    EXPECT_TRUE(m.DeleteLayer(b));
    EXPECT_EQ(m.GetNumLayers(), 1);
    EXPECT_TRUE(m.DeleteLayer(CString("A")));
    EXPECT_EQ(m.GetNumLayers(), 0);
}

TEST(LayerManager, CopyIsDeepAndKeepsOrder)
{
    CQVLayerManager m;
    m.AddLayer("0", 1, RGB(255, 255, 255));
    m.AddLayer("Water", 0, RGB(0, 0, 255))->SetLineType("DOT");

    CQVLayerManager copy(m);
    ASSERT_EQ(copy.GetNumLayers(), 2);
    EXPECT_NE(copy.GetLayer(1), m.GetLayer(1));
    EXPECT_EQ(copy.GetLayer(1)->GetName(), CString("Water"));
    EXPECT_EQ(copy.GetLayer(1)->GetLinetype(), CString("DOT"));
    copy.GetLayer(0)->SetName("changed");
    EXPECT_EQ(m.GetLayer(0)->GetName(), CString("0"));

    CQVLayerManager assigned;
    assigned.AddLayer("old", 1, 0);
    assigned = m;
    ASSERT_EQ(assigned.GetNumLayers(), 2);
    EXPECT_EQ(assigned.GetLayer(0)->GetName(), CString("0"));
}

// The stored form, byte for byte: visibility, colour, line type, name.
TEST(LayerManager, StoredBytesAndReadBack)
{
    CQVLayerManager m;
    m.AddLayer("AB", 0, 0x0000FF);
    m.AddLayer("C", 1, 0x123456)->SetLineType("X");

    std::vector<BYTE> expected;
    Append(expected, {0x02, 0x00});                                  // count 2 (WORD)
    Append(expected, {0xFF, 0xFF});                                  // new class tag
    Append(expected, {0x00, 0x00});                                  // schema 0
    Append(expected, {0x08, 0x00});                                  // class name length 8
    Append(expected, {'C', 'Q', 'V', 'L', 'a', 'y', 'e', 'r'});      // class name
    Append(expected, {0x00, 0x00, 0x00, 0x00});                      // visibility 0
    Append(expected, {0xFF, 0x00, 0x00, 0x00});                      // colour 0x0000FF
    Append(expected, {0x00});                                        // line type "" (length 0)
    Append(expected, {0x02, 'A', 'B'});                              // name "AB"
    Append(expected, {0x01, 0x80});                                  // object of class index 1 (0x8000 | 1)
    Append(expected, {0x01, 0x00, 0x00, 0x00});                      // visibility 1
    Append(expected, {0x56, 0x34, 0x12, 0x00});                      // colour 0x123456
    Append(expected, {0x01, 'X'});                                   // line type "X"
    Append(expected, {0x01, 'C'});                                   // name "C"
    EXPECT_EQ(Store(m), expected);

    // Reading into a manager that already holds layers leaves exactly the stored ones.
    CQVLayerManager r;
    r.AddLayer("stale", 1, 0);
    ASSERT_EQ(Load(r, expected), -1);
    ASSERT_EQ(r.GetNumLayers(), 2);
    EXPECT_EQ(r.GetLayer(0)->GetName(), CString("AB"));
    EXPECT_EQ(r.GetLayer(0)->IsLayerOn(), 0);
    EXPECT_EQ(r.GetLayer(0)->GetColor(), 0x0000FFu);
    EXPECT_TRUE(r.GetLayer(0)->GetLinetype().IsEmpty());
    EXPECT_EQ(r.GetLayer(1)->GetLinetype(), CString("X"));
    EXPECT_EQ(r.GetLayer(1)->GetColor(), 0x123456u);
}

// A damaged list raises the archive's exception and never leaves the manager
// owning a stranger or one layer twice.
TEST(LayerManager, DamagedListsAreRefused)
{
    CQVLayerManager m;
    m.AddLayer("A", 1, 0);
    const std::vector<BYTE> good = Store(m);

    std::vector<BYTE> twice = good;
    twice[0] = 2;                  // count 2 ...
    Append(twice, {0x02, 0x00});   // ... and the second entry refers back to the first layer (index 2)

    std::vector<BYTE> truncated(good.begin(), good.end() - 1);

    std::vector<BYTE> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}; // count 2^31 - 1 over the one layer
    huge.insert(huge.end(), good.begin() + 2, good.end());

    CQVLine line;
    CObList other;
    other.AddTail(&line);
    std::vector<BYTE> stranger = Store(other); // a line where a layer belongs
    other.RemoveAll();

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    } cases[] = {
        {"back reference", twice, CArchiveException::badIndex},
        {"truncated", truncated, CArchiveException::endOfFile},
        {"huge count", huge, CArchiveException::endOfFile},
        {"other class", stranger, CArchiveException::badClass},
    };
    for (const Case& k : cases)
    {
        CQVLayerManager r;
        EXPECT_EQ(Load(r, k.bytes), k.cause) << k.what;
        EXPECT_LE(r.GetNumLayers(), 1) << k.what;
    }
}
