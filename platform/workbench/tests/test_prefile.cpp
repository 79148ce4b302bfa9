// The .pre archive of the platform document: its bytes, reading back, import
// into a document that holds objects, export, and damaged files.
#include <gtest/gtest.h>

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "fw_modal.h"
#include "fw_wnd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{

typedef std::vector<BYTE> Bytes;

// Little-endian writer of the archive's primitive forms, for fixtures built by hand.
struct Writer
{
    Bytes b;
    Writer& Byte(int v)
    {
        b.push_back((BYTE)v);
        return *this;
    }
    Writer& Word(unsigned v)
    {
        return Byte(v & 0xFF).Byte((v >> 8) & 0xFF);
    }
    Writer& Dword(unsigned v)
    {
        return Word(v & 0xFFFF).Word(v >> 16);
    }
    Writer& Int(int v) { return Dword((unsigned)v); }
    Writer& Float(float f)
    {
        unsigned u;
        std::memcpy(&u, &f, 4);
        return Dword(u);
    }
    Writer& Double(double d)
    {
        unsigned long long u;
        std::memcpy(&u, &d, 8);
        return Dword((unsigned)(u & 0xFFFFFFFFu)).Dword((unsigned)(u >> 32));
    }
    // a CString shorter than 255 bytes: BYTE length, then the bytes
    Writer& Str(const char* s)
    {
        Byte((int)std::strlen(s));
        for (const char* p = s; *p; ++p)
            Byte(*p);
        return *this;
    }
    // a class name in a new-class record: WORD length, then the bytes
    Writer& Name(const char* s)
    {
        Word((unsigned)std::strlen(s));
        for (const char* p = s; *p; ++p)
            Byte(*p);
        return *this;
    }
    size_t Size() const { return b.size(); }
};

struct LineValues
{
    int id;
    const char* name;
    const char* layer;
    float rgb[3];
    int byLayer;
    WORD add[2];
    int related;
    double from[2];
    double to[2];
};

const LineValues kLines[3] = {
    {1, "", "0", {0.0f, 0.0f, 0.0f}, 1, {0, 1}, -1, {0.0, 0.0}, {10.0, 0.0}},
    {2, "", "Soil", {1.0f, 0.0f, 0.0f}, 0, {1, 1}, -1, {1.5, 2.0}, {3.0, 4.0}},
    {3, "crest", "Soil", {0.0f, 0.5f, 1.0f}, 0, {1, 2}, 2, {-1.0, -1.0}, {5.0, 5.0}},
};

// The base record of a drawing object and the line's own four doubles.
void WriteLine(Writer& w, const LineValues& v)
{
    w.Int(0);                                              // highlighted
    w.Int(0);                                              // deleted
    w.Float(v.rgb[0]).Float(v.rgb[1]).Float(v.rgb[2]);     // red, green, blue
    w.Str(v.name);                                         // name
    w.Int(0);                                              // type
    w.Int(1);                                              // visible
    w.Str(v.layer);                                        // layer name
    w.Int(1);                                              // stipple factor
    w.Word(0xFFFF);                                        // stipple pattern (solid)
    w.Float(1.0f);                                         // thickness
    w.Word(v.add[0]).Word(v.add[1]);                       // add stage, increment
    w.Word(0xFFFF).Word(0xFFFF);                           // excavation stage, increment: never
    w.Int(v.byLayer);                                      // colour by layer
    w.Int(1);                                              // box dirty
    w.Double(0).Double(0).Double(0).Double(0);             // box, never computed
    w.Int(0);                                              // lock count
    w.Int(v.id);                                           // id
    w.Int(-2);                                             // fill mode: none
    w.Int(0);                                              // tmp
    w.Int(-1);                                             // workspace tree id
    w.Int(0);                                              // AutoManul (schema 1+)
    w.Dword(0);                                            // extend data (schema 4+)
    w.Int(0);                                              // auto-delete (schema 6+)
    w.Int(v.related);                                      // related drawing id (schema 9+)
    w.Int(0);                                              // related direction
    w.Int(0);                                              // order begin/end
    w.Double(v.from[0]).Double(v.from[1]);                 // from point
    w.Double(v.to[0]).Double(v.to[1]);                     // to point
}

// Offsets of the parts of the fixture, for the damaged copies.
struct Layout
{
    size_t firstObjectData;
    size_t lineClassName;
    size_t thirdObjectEnd;
    size_t steps;
    size_t layers;
    size_t layerSchema;
    size_t currents;
    size_t nextID;
    size_t settings;
};

// The fixture document's file, built from the layout of the platform part
// and the archive encoding. shortGrid: a grid record of an older, shorter
// layout (24 bytes: no dGridY).
Bytes Fixture(Layout* layout = nullptr, bool shortGrid = false)
{
    Writer w;
    Layout l{};
    // 1 draw list
    w.Word(3);                                             // count
    w.Word(0xFFFF);                                        // new class
    w.Word(9);                                             // schema 9
    l.lineClassName = w.Size();
    w.Name("CQVLine");                                     // class index 1
    l.firstObjectData = w.Size();
    WriteLine(w, kLines[0]);                               // object index 2
    w.Word(0x8001);                                        // known class 1
    WriteLine(w, kLines[1]);                               // object index 3
    w.Word(0x8001);
    WriteLine(w, kLines[2]);                               // object index 4
    l.thirdObjectEnd = w.Size();
    // 2 step-number table
    l.steps = w.Size();
    w.Word(2).Word(1).Word(2);                             // count 2: stage 0 one increment, stage 1 two
    // 3 layer manager
    l.layers = w.Size();
    w.Word(2);                                             // count
    w.Word(0xFFFF);                                        // new class
    l.layerSchema = w.Size();
    w.Word(0);                                             // schema 0
    w.Name("CQVLayer");                                    // class index 5
    w.Int(1).Dword(0xFFFFFF).Str("").Str("0");             // visible, white, no line type, "0"
    w.Word(0x8005);                                        // known class 5
    w.Int(0).Dword(0x204080).Str("").Str("Soil");          // hidden, RGB(0x80,0x40,0x20), "Soil"
    // 4-10 current properties and next id
    l.currents = w.Size();
    w.Int(1);                                              // current layer
    w.Int(3);                                              // current type
    w.Int(2);                                              // current stage index: (1, 2)
    w.Word(1).Word(2);                                     // current stage, increment
    w.Dword(0xFF8000);                                     // current colour RGB(0, 128, 255)
    l.nextID = w.Size();
    w.Int(5);                                              // next id (4 was given to a line deleted before saving)
    // 11-21 drawing settings, sized records
    l.settings = w.Size();
    w.Dword(40).Dword(0);                                  // header: size, filter mask
    w.Int(1).Int(1).Int(0).Int(0).Int(1).Int(0);           //   ortho on, tips, node/element numbers off, hide border, reserved
    w.Double(5.0);                                         //   point size
    w.Dword(40).Dword(0).Double(0).Double(0).Double(420).Double(297); // user window
    w.Dword(40).Dword(0).Double(-10).Double(-5).Double(100).Double(50); // current window
    w.Dword(shortGrid ? 24 : 32).Int(1).Int(1).Dword(0).Double(5.0); // grid: shown, snap, reserved, x step
    if (!shortGrid)
        w.Double(2.5);                                     //   y step
    w.Dword(24).Int(0).Double(30.0).Dword(0x461).Int(1);   // snap: angle snap off, 30 degrees, modes, on
    w.Dword(88).Dword(0);                                  // sizes: size, reserved
    w.Double(0).Double(0).Double(0).Double(0);             //   world sizes, not derived yet
    w.Int(3).Int(7).Int(12).Int(12);                       //   pick, grip, aperture, marker pixels
    w.Double(6).Double(1).Double(10).Double(8);            //   symbol sizes
    w.Dword(20).Int(0).Int(3).Int(0).Int(0);               // units: 3 decimals
    w.Dword(40).Float(1).Float(1).Float(1);                // colours: background white
    w.Float(0).Float(0).Float(1).Float(0).Float(0).Float(1); //   grip, snap marker blue
    w.Dword(12).Word(1).Word(1).Int(0);                    // stage: one stage after the first, 1 increment, all stages
    w.Dword(68);                                           // font: size, then 64 bytes of face name
    const char face[] = "SimSun";
    for (int i = 0; i < 64; i++)
        w.Byte(i < (int)sizeof face - 1 ? face[i] : 0);
    w.Dword(16).Int(1).Int(1).Int(1);                      // right button is Enter
    if (layout)
        *layout = l;
    return w.b;
}

// The fixture document, made through the document's operations.
void BuildFixtureDoc(CQVDoc& doc)
{
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayerManager()->AddLayer("Soil", 0, RGB(0x80, 0x40, 0x20));
    CWordArray steps;
    steps.Add(1);
    steps.Add(2);
    doc.SetStepNumberArray(steps);
    for (const LineValues& v : kLines)
    {
        CQVLine* p = nullptr;
        doc.NewObject(p);
        ASSERT_EQ(p->GetID(), v.id);
        p->SetName(v.name);
        p->SetLayerName(v.layer);
        p->SetColor(v.rgb, v.byLayer);
        p->SetAddStage(v.add[0], v.add[1]);
        p->SetExcStage(0xFFFF, 0xFFFF);
        p->SetRelatedDrwID(v.related);
        p->FromPoint(v.from[0], v.from[1]);
        p->ToPoint(v.to[0], v.to[1]);
    }
    CQVLine* pGone = nullptr;
    doc.NewObject(pGone); // id 4, deleted: never stored
    pGone->Delete();

    doc.SetCurLayer(1);
    doc.SetCurType(3);
    doc.SetCurStage((WORD)1, (WORD)2);
    doc.SetCurColor(RGB(0, 128, 255));
    doc.SetOrthoMode(1);
    tagQVWINDOWRECT cur = doc.GetCurrentWindowRect();
    cur.xmin = -10;
    cur.ymin = -5;
    cur.xmax = 100;
    cur.ymax = 50;
    doc.SetCurrentWindowRect(cur);
    tagQVGRIDINFO grid = doc.GetGridInfo();
    grid.bShowGrid = 1;
    grid.bGridSnap = 1;
    grid.dGridX = 5.0;
    grid.dGridY = 2.5;
    doc.SetGridInfo(grid);
    tagQVUNITINFO units = doc.GetUnitInfo();
    units.nDecimals = 3;
    doc.SetUnitInfo(units);
    tagQVSTAGEINFO stage = doc.GetStageInfo();
    stage.wStageCount = 1;
    doc.SetStageInfo(stage);
    tagQVFONTINFO font = doc.GetFontInfo();
    QVSetFontFaceName(font, "SimSun");
    doc.SetFontInfo(font);
}

Bytes StoreDoc(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

void LoadDoc(CQVDoc& doc, Bytes bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
    }
    file.Detach();
}

// A fresh folder per test for the files it writes.
class PreFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/qv_prefile_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }
    std::string Write(const char* name, const Bytes& bytes) const
    {
        std::string p = Path(name);
        std::ofstream(p, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
        return p;
    }
    static Bytes ReadFile(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    static int Messages() { return AfxGetMessageBoxRecorder().GetCount(); }

    std::string m_dir;
};

template <class T>
bool SameRecord(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

CQVLine* LineAt(CQVDoc& doc, int index)
{
    POSITION pos = doc.GetDrawList()->FindIndex(index);
    return pos ? DYNAMIC_DOWNCAST(CQVLine, doc.GetDrawList()->GetAt(pos)) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- bytes and read-back

TEST_F(PreFileTest, WritesTheLayoutByteForByte)
{
    CQVDoc doc;
    BuildFixtureDoc(doc);
    const Bytes stored = StoreDoc(doc);
    const Bytes expected = Fixture();
    ASSERT_EQ(stored.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
        ASSERT_EQ(stored[i], expected[i]) << "first difference at byte " << i;
    doc.DeleteContents();
}

TEST_F(PreFileTest, ReadsBackEverythingItWrote)
{
    CQVDoc doc;
    BuildFixtureDoc(doc);
    const Bytes stored = StoreDoc(doc);

    CQVDoc back;
    back.DeleteContents(); // as the framework's open does
    LoadDoc(back, stored);

    ASSERT_EQ(back.GetDrawList()->GetCount(), 3);
    for (int i = 0; i < 3; i++)
    {
        CQVLine* p = LineAt(back, i);
        ASSERT_NE(p, nullptr);
        const LineValues& v = kLines[i];
        EXPECT_EQ(p->GetID(), v.id);
        EXPECT_EQ(p->GetLayerName(), CString(v.layer));
        EXPECT_EQ(p->IsColorByLayer(), v.byLayer);
        EXPECT_EQ(p->GetRelatedDrwID(), v.related);
        EXPECT_EQ(p->FromPoint().x, v.from[0]);
        EXPECT_EQ(p->ToPoint().y, v.to[1]);
        WORD s, inc;
        p->GetAddStage(&s, &inc);
        EXPECT_EQ(s, v.add[0]);
        EXPECT_EQ(inc, v.add[1]);
    }
    CQVLayerManager* m = back.GetLayerManager();
    ASSERT_EQ(m->GetNumLayers(), 2);
    EXPECT_EQ(m->GetLayer(0)->GetName(), CString("0"));
    EXPECT_EQ(m->GetLayer(1)->GetName(), CString("Soil"));
    EXPECT_EQ(m->GetLayer(1)->IsLayerOn(), 0);
    EXPECT_EQ(m->GetLayer(1)->GetColor(), RGB(0x80, 0x40, 0x20));
    ASSERT_EQ(back.GetStepNumberArray().GetSize(), 2);
    EXPECT_EQ(back.GetStepNumberArray()[1], 2);
    EXPECT_EQ(back.GetCurLayer(), 1);
    EXPECT_EQ(back.GetCurType(), 3);
    EXPECT_EQ(back.GetCurStage(), 2);
    WORD s, inc;
    back.GetCurStage(&s, &inc);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(inc, 2);
    EXPECT_EQ(back.GetCurColor(), RGB(0, 128, 255));

    // all eleven settings records
    EXPECT_TRUE(SameRecord(back.GetDrawSetting().dwSize, doc.GetDrawSetting().dwSize));
    EXPECT_EQ(std::memcmp(&back.GetDrawSetting(), &doc.GetDrawSetting(), 40), 0); // header
    EXPECT_TRUE(SameRecord(back.GetUserDefinedWindowRect(), doc.GetUserDefinedWindowRect()));
    EXPECT_TRUE(SameRecord(back.GetCurrentWindowRect(), doc.GetCurrentWindowRect()));
    EXPECT_TRUE(SameRecord(back.GetGridInfo(), doc.GetGridInfo()));
    EXPECT_TRUE(SameRecord(back.GetSnapInfo(), doc.GetSnapInfo()));
    EXPECT_TRUE(SameRecord(back.GetSizeInfo(), doc.GetSizeInfo()));
    EXPECT_TRUE(SameRecord(back.GetUnitInfo(), doc.GetUnitInfo()));
    EXPECT_TRUE(SameRecord(back.GetColorInfo(), doc.GetColorInfo()));
    EXPECT_TRUE(SameRecord(back.GetStageInfo(), doc.GetStageInfo()));
    EXPECT_TRUE(SameRecord(back.GetFontInfo(), doc.GetFontInfo()));
    EXPECT_TRUE(SameRecord(back.GetRButtonInfo(), doc.GetRButtonInfo()));
    EXPECT_EQ(back.GetDrawSetting().pDocument, &back); // run-time pointers stay the reader's

    // and what was read writes the same bytes again
    EXPECT_EQ(StoreDoc(back), stored);

    // the next id continues after the file's: the next object gets 5
    CQVLine* pNew = nullptr;
    back.NewObject(pNew);
    EXPECT_EQ(pNew->GetID(), 5);
    pNew->Delete();
    back.DeleteContents();
    doc.DeleteContents();
}

TEST_F(PreFileTest, ShorterStoredRecordKeepsTheNewerFieldsDefaults)
{
    CQVDoc back;
    back.DeleteContents();
    LoadDoc(back, Fixture(nullptr, true));
    EXPECT_EQ(back.GetGridInfo().dwSize, 32u);   // the reader's own size word
    EXPECT_EQ(back.GetGridInfo().dGridX, 5.0);   // stored
    EXPECT_EQ(back.GetGridInfo().dGridY, 10.0);  // not stored: the default
    EXPECT_EQ(back.GetSnapInfo().dwOSnapMode, 0x461u); // the records after it stay in step
    EXPECT_EQ(back.GetUnitInfo().nDecimals, 3);
    EXPECT_EQ(back.GetRButtonInfo().bRightClickIsEnter, 1);
    back.DeleteContents();
}

// A stored next id at or below a stored object's id would hand that id out again.
TEST_F(PreFileTest, StoredNextIdBelowTheObjectsIsRaised)
{
    Layout l;
    Bytes bytes = Fixture(&l);
    bytes[l.nextID] = 2; // next id 2 while ids 1 to 3 are stored
    CQVDoc back;
    back.DeleteContents();
    LoadDoc(back, bytes);
    CQVLine* pNew = nullptr;
    back.NewObject(pNew);
    EXPECT_EQ(pNew->GetID(), 4);
    back.DeleteContents();
}

// ---------------------------------------------------------------- import and export

TEST_F(PreFileTest, ImportIntoADocumentWithObjectsGivesFreshIdsAndRewritesReferences)
{
    const std::string file = Write("model.pre", Fixture());
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 0; i < 3; i++)
    {
        CQVLine* p = nullptr;
        doc.NewObject(p); // ids 1, 2, 3: the same ids as the file's objects
        p->SetLayerName("0");
    }
    const int nMessages = Messages();

    ASSERT_TRUE(QVImportPreFile(&doc, file.c_str()));
    EXPECT_EQ(Messages(), nMessages);
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 6);
    const int expectedIds[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(LineAt(doc, i)->GetID(), expectedIds[i]) << i;
    // the file's third line referred to its second, now id 5
    EXPECT_EQ(LineAt(doc, 5)->GetRelatedDrwID(), 5);
    EXPECT_EQ(doc.GetObjectByID(5), LineAt(doc, 4));
    EXPECT_EQ(LineAt(doc, 3)->FromPoint().x, 0.0);
    EXPECT_EQ(LineAt(doc, 4)->FromPoint().x, 1.5);
    // the file's layers, stage table and settings replace the document's
    EXPECT_EQ(doc.GetLayerManager()->GetNumLayers(), 2);
    EXPECT_EQ(doc.GetStepNumberArray().GetSize(), 2);
    EXPECT_EQ(doc.GetGridInfo().dGridX, 5.0);
    CQVLine* pNew = nullptr;
    doc.NewObject(pNew);
    EXPECT_EQ(pNew->GetID(), 7);
    doc.DeleteContents();
}

TEST_F(PreFileTest, ImportIntoAnEmptyDocumentKeepsTheStoredIds)
{
    const std::string file = Write("model.pre", Fixture());
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(QVImportPreFile(&doc, file.c_str()));
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 3);
    EXPECT_EQ(LineAt(doc, 2)->GetID(), 3);
    EXPECT_EQ(LineAt(doc, 2)->GetRelatedDrwID(), 2);
    doc.DeleteContents();
}

TEST_F(PreFileTest, EmptyOrMissingFileChangesNothing)
{
    CQVDoc doc;
    BuildFixtureDoc(doc);
    const Bytes before = StoreDoc(doc);

    const std::string empty = Write("empty.pre", Bytes());
    int n = Messages();
    EXPECT_TRUE(QVImportPreFile(&doc, empty.c_str()));
    EXPECT_EQ(Messages(), n);
    EXPECT_EQ(StoreDoc(doc), before);

    n = Messages();
    EXPECT_FALSE(QVImportPreFile(&doc, Path("missing.pre").c_str()));
    EXPECT_EQ(Messages(), n + 1);
    EXPECT_EQ(StoreDoc(doc), before);
    doc.DeleteContents();
}

TEST_F(PreFileTest, ExportWritesThePlatformPart)
{
    CQVDoc doc;
    BuildFixtureDoc(doc);
    const std::string file = Path("out.pre");
    ASSERT_TRUE(QVExportPreFile(&doc, file.c_str()));
    EXPECT_EQ(ReadFile(file), Fixture());

    const int n = Messages();
    EXPECT_FALSE(QVExportPreFile(&doc, Path("no/such/folder/out.pre").c_str()));
    EXPECT_EQ(Messages(), n + 1);
    doc.DeleteContents();
}

// A document whose files report a write error when they are closed.
class CFailingCloseDoc : public CQVDoc
{
public:
    class CFailingCloseFile : public CFile
    {
    public:
        void Close() override
        {
            CFile::Close();
            AfxThrowFileException(CFileException::diskFull, ENOSPC, "disk");
        }
    };
    CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) override
    {
        CFile* pFile = new CFailingCloseFile;
        if (!pFile->Open(lpszFileName, nOpenFlags, pError))
        {
            delete pFile;
            return nullptr;
        }
        return pFile;
    }
};

// The framework frees a file whose closing failed: the export reports once,
// frees nothing twice and keeps the older file.
TEST_F(PreFileTest, AWriteErrorWhenClosingKeepsTheOlderExport)
{
    const std::string file = Write("out.pre", Bytes{1, 2, 3});
    CFailingCloseDoc doc;
    BuildFixtureDoc(doc);
    const int n = Messages();
    EXPECT_FALSE(QVExportPreFile(&doc, file.c_str()));
    EXPECT_EQ(Messages(), n + 1);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->nIDHelp, (UINT)AFX_IDP_FAILED_TO_SAVE_DOC);
    EXPECT_EQ(ReadFile(file), (Bytes{1, 2, 3}));
    doc.DeleteContents();
}

// The commands ask for the file through the framework's modal answerer.
TEST_F(PreFileTest, CommandsAskForTheFile)
{
    CQVDoc doc;
    BuildFixtureDoc(doc);
    const std::string file = Path("cmd.pre");

    CQVScriptedAnswerer answers;
    CQVModalAnswererScope scope(&answers);
    answers.AnswerFileDialog(IDOK, file.c_str());
    doc.OnFilePreOut();
    ASSERT_EQ(answers.GetAskedCount(), 1);
    const CQVModalRequest& asked = answers.GetAsked(0);
    EXPECT_EQ(asked.m_nKind, QVMODAL_FILEDIALOG);
    EXPECT_FALSE(asked.m_bOpenFileDialog);
    EXPECT_EQ(asked.m_strDefExt, CString("PRE"));
    EXPECT_EQ(asked.m_strFilter, CString("璟峦图形文件(*.PRE)|*.PRE|All Files (*.*)|*.*||"));
    EXPECT_EQ(ReadFile(file), Fixture());

    CQVDoc target;
    ASSERT_TRUE(target.OnNewDocument());
    answers.AnswerFileDialog(IDCANCEL);
    target.OnFilePreIn();
    EXPECT_EQ(target.GetDrawList()->GetCount(), 0);
    answers.AnswerFileDialog(IDOK, file.c_str());
    target.OnFilePreIn();
    EXPECT_TRUE(answers.GetLastAsked()->m_bOpenFileDialog);
    EXPECT_EQ(target.GetDrawList()->GetCount(), 3);
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    target.DeleteContents();
    doc.DeleteContents();
}

// ---------------------------------------------------------------- damaged files

TEST_F(PreFileTest, DamagedFilesAreReportedAndChangeNothing)
{
    Layout l;
    const Bytes good = Fixture(&l);
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + (long)n); };
    auto with = [&](size_t at, std::initializer_list<BYTE> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + (long)at);
        return b;
    };
    auto inserted = [&](size_t at, std::initializer_list<BYTE> bytes) {
        Bytes b = good;
        b.insert(b.begin() + (long)at, bytes.begin(), bytes.end());
        return b;
    };

    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases = {
        {"one byte", cut(1)},
        {"count only", cut(2)},
        {"inside the class name", cut(l.lineClassName + 4)},
        {"inside the first object", cut(l.firstObjectData + 30)},
        {"before the step table", cut(l.steps)},
        {"inside the layers", cut(l.layers + 12)},
        {"before the current properties", cut(l.currents)},
        {"inside the settings", cut(l.settings + 100)},
        {"last byte missing", cut(good.size() - 1)},
        {"unknown class", with(l.lineClassName + 8, {'X'})},          // "CQVLinX"
        {"layer of another schema", with(l.layerSchema, {0x01, 0x00})}, // plain schema 0 stored as 1
        {"huge object count", inserted(0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge step count", inserted(l.steps, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"huge layer count", inserted(l.layers, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    // a count of 4 whose last entry is a null object, and one whose last
    // entry refers back to the first line (object index 2)
    {
        Bytes b = with(0, {0x04, 0x00});
        b.insert(b.begin() + (long)l.thirdObjectEnd, {0x00, 0x00});
        cases.push_back({"null entry", b});
        Bytes d = with(0, {0x04, 0x00});
        d.insert(d.begin() + (long)l.thirdObjectEnd, {0x02, 0x00});
        cases.push_back({"same object twice", d});
        Bytes e = with(0, {0x04, 0x00});
        e.insert(e.begin() + (long)l.thirdObjectEnd, {0x40, 0x00});
        cases.push_back({"back reference out of range", e});
    }
    cases.erase(std::remove_if(cases.begin(), cases.end(), [&](const Case& c) { return c.bytes == good; }),
                cases.end());

    for (const Case& k : cases)
    {
        const std::string file = Write("damaged.pre", k.bytes);

        // import: reported once, the document exactly as it was
        CQVDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        CQVLine* p = nullptr;
        doc.NewObject(p);
        p->FromPoint(7, 7);
        p->SetLayerName("0");
        const Bytes before = StoreDoc(doc);
        int n = Messages();
        EXPECT_FALSE(QVImportPreFile(&doc, file.c_str())) << k.what;
        EXPECT_EQ(Messages(), n + 1) << k.what;
        EXPECT_EQ(StoreDoc(doc), before) << k.what;
        doc.DeleteContents();

        // open: reported once, the document empty
        CQVDoc opened;
        n = Messages();
        EXPECT_FALSE(opened.OnOpenDocument(file.c_str())) << k.what;
        EXPECT_EQ(Messages(), n + 1) << k.what;
        EXPECT_EQ(opened.GetDrawList()->GetCount(), 0) << k.what;
        EXPECT_EQ(opened.GetLayerManager()->GetNumLayers(), 0) << k.what;
    }
}

// ---------------------------------------------------------------- wait cursor

namespace
{
// What the wait-cursor calls saw: the code and the document's object count.
std::vector<std::pair<int, int>> g_waits;
CQVDoc* g_waitDoc = nullptr;
void RecordWait(int nCode) { g_waits.emplace_back(nCode, g_waitDoc ? g_waitDoc->GetDrawList()->GetCount() : -1); }
} // namespace

// Import and export show the wait cursor around the read or write and end it
// whatever happened; a file that cannot be opened shows none.
TEST_F(PreFileTest, ImportAndExportShowTheWaitCursorWhileTheyWork)
{
    CQVDoc source;
    BuildFixtureDoc(source);
    const std::string file = Path("wait.pre");
    ASSERT_TRUE(QVExportPreFile(&source, file.c_str()));
    const Bytes fixture = Fixture();
    const std::string damaged = Write("damaged.pre", Bytes(fixture.begin(), fixture.begin() + 10));

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    g_waitDoc = &doc;
    AfxSetWaitCursorHandler(&RecordWait);
    struct Rows
    {
        const char* what;
        std::function<void()> run;
        std::vector<std::pair<int, int>> waits;
    };
    const Rows rows[] = {
        // begun before the read, ended after the objects arrived
        {"import", [&] { EXPECT_TRUE(QVImportPreFile(&doc, file.c_str())); }, {{1, 0}, {-1, 3}}},
        {"damaged import", [&] { EXPECT_FALSE(QVImportPreFile(&doc, damaged.c_str())); }, {{1, 3}, {-1, 3}}},
        {"missing file", [&] { EXPECT_FALSE(QVImportPreFile(&doc, Path("none.pre").c_str())); }, {}},
        {"export", [&] { EXPECT_TRUE(QVExportPreFile(&doc, Path("out.pre").c_str())); }, {{1, 3}, {-1, 3}}},
        {"export to no folder", [&] { EXPECT_FALSE(QVExportPreFile(&doc, Path("no/out.pre").c_str())); }, {}},
    };
    for (const Rows& r : rows)
    {
        SCOPED_TRACE(r.what);
        g_waits.clear();
        r.run();
        EXPECT_EQ(g_waits, r.waits);
    }
    AfxSetWaitCursorHandler(&AfxDoWaitCursor);
    g_waitDoc = nullptr;
    doc.DeleteContents();
    source.DeleteContents();
}
