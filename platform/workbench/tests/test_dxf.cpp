// The DXF bridge: the outside library found beside the platform library,
// its missing-library messages, and a round trip checked by an independent
// reader (ezdxf under Debian's own python).
#include "QVShell.h"

#include <gtest/gtest.h>

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "QVSimpleText.h"
#include "fw_modal.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using qvtest::kPython;

// The folder of libVorlane.so, where the build puts every library.
std::string LibraryFolder()
{
    // dladdr names the loaded object that contains the function's address, so the folder is found
    // wherever the build put it. The result is empty if the object cannot be named.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&QVLoadDxfLibrary), &info) || !info.dli_fname)
        return std::string();
    std::string self = info.dli_fname;
    // The slash is kept, so a file name can be appended directly. Without a slash, npos + 1 wraps
    // to 0 and the result is an empty string.
    return self.substr(0, self.find_last_of('/') + 1);
}

// Script and argument are put between single quotes for the shell, so neither may contain one; the
// scripts below use double quotes throughout. Standard error is merged into the result, so a
// Python traceback makes the callers' comparisons fail instead of vanishing. The encoding is fixed
// because layer names and texts are Chinese and the locale may not be UTF-8.
std::string RunPython(const std::string& script, const std::string& arg)
{
    return qvtest::ShellOutput(std::string("PYTHONIOENCODING=utf-8 ") + kPython + " -c '" + script + "' '" + arg + "' 2>&1");
}

// The exact comparison also covers a missing interpreter or a failed import, since their error
// text comes back in place of the expected word.
bool HaveEzdxf()
{
    return RunPython("import ezdxf; print(\"ok\")", "") == "ok\n";
}

// Gives each test its own temporary folder, the default library name and an empty message record.
// The name and the record are global, so they would otherwise leak from one test into the next.
class DxfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/qv_dxf_XXXXXX";
        // On failure the test body is skipped but TearDown still runs. m_dir is then empty and the
        // rm command there removes nothing.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        QVSetDxfLibraryName(nullptr);
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        // The missing-library test ends with the name still pointing at an unsuitable library, and
        // the setting outlives the fixture.
        QVSetDxfLibraryName(nullptr);
        std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }
    // Tests take this count before an action and compare it afterwards, so only messages from that
    // action matter.
    static int Messages() { return AfxGetMessageBoxRecorder().GetCount(); }
    static CString LastText()
    {
        const QVMESSAGEBOXRECORD* r = AfxGetMessageBoxRecorder().GetLast();
        return r ? r->strText : CString();
    }
    static UINT LastType()
    {
        const QVMESSAGEBOXRECORD* r = AfxGetMessageBoxRecorder().GetLast();
        // With no record the result has all bits set. Masked with MB_ICONMASK, it does not equal
        // MB_ICONSTOP, so a missing message fails the icon check too.
        return r ? r->nType : 0xFFFFFFFFu;
    }

    std::string m_dir;
};

// NewObject fills the pointer and enters the line in the document's draw list, so callers do not
// free it. The layer name is set without asking whether such a layer exists, which the tests use
// to make lines on unknown layers.
CQVLine* AddLine(CQVDoc& doc, double x1, double y1, double x2, double y2, const char* layer)
{
    CQVLine* p = nullptr;
    doc.NewObject(p);
    p->FromPoint(x1, y1);
    p->ToPoint(x2, y2);
    p->SetLayerName(layer);
    return p;
}

// Soft-deleted objects stay in the draw list, so its GetCount would include them. GetNext returns
// the current object and also advances the position, so it may be called only once per pass.
int CountLive(CQVDoc& doc)
{
    int n = 0;
    POSITION pos = doc.GetDrawList()->GetHeadPosition();
    while (pos)
        if (!doc.GetDrawList()->GetNext(pos)->IsDeleted())
            n++;
    return n;
}

} // namespace

TEST_F(DxfTest, LibraryIsFoundBesideThePlatformLibrary)
{
    void* h = QVLoadDxfLibrary();
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_NE(dlsym(h, QV_DXF_EXPORT_NAME), nullptr);
    // Gives back the reference that the load took; the caller owns the handle.
    dlclose(h);
}

// The texts stay those of the Windows library names, byte for byte.
TEST_F(DxfTest, MissingLibraryOrExportIsReported)
{
    // The two ways to fail: a path that cannot be loaded at all, and a library that loads but
    // lacks the function.
    struct Case
    {
        std::string library;
        const char* message;
    } cases[] = {
        {"/nonexistent/libKWDxf.so", "Can't find KWDxf.dll!"},
        {LibraryFolder() + "libFrameworkCore.so", "Error in KWDxf.dll!"}, // loads, has no SerializeDXF
    };
    for (const Case& k : cases)
    {
        QVSetDxfLibraryName(k.library.c_str());

        CQVDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        AddLine(doc, 0, 0, 1, 1, "0");
        AddLine(doc, 0, 0, 2, 2, "gone");    // names no layer
        AddLine(doc, 0, 0, 3, 3, "");         // names none
        AddLine(doc, 0, 0, 4, 4, "0")->Delete();
        // Leaves the document without any layer, so the export has to recreate this one before it
        // can move objects to it.
        doc.GetLayerManager()->DeleteLayer(CString("0"));

        // import: the message, and the document as it was
        int n = Messages();
        doc.OnFileDxfIn();
        EXPECT_EQ(Messages(), n + 1) << k.library;
        EXPECT_EQ(LastText(), CString(k.message));
        // The mask separates the icon from the button bits in the same value.
        EXPECT_EQ(LastType() & MB_ICONMASK, MB_ICONSTOP);
        // The soft-deleted line is still counted, which shows that the failed import did not purge
        // anything.
        EXPECT_EQ(doc.GetDrawList()->GetCount(), 4);
        EXPECT_EQ(doc.GetLayerManager()->GetNumLayers(), 0);

        // export: the same message after its repairs: deleted objects gone,
        // layer "0" back, every object on a known layer
        n = Messages();
        // The repairs stay in the document even though the library cannot be used, so a failed
        // export still changes it.
        doc.OnFileDxfOut();
        EXPECT_EQ(Messages(), n + 1);
        EXPECT_EQ(LastText(), CString(k.message));
        // Four lines less the deleted one. The two with unknown or empty layer names are kept and
        // moved, not dropped.
        ASSERT_EQ(doc.GetDrawList()->GetCount(), 3);
        CQVLayer* pZero = doc.GetLayerManager()->GetLayer(CString("0"));
        ASSERT_NE(pZero, nullptr);
        EXPECT_EQ(pZero->GetColor(), 0xFFFFFFu);
        EXPECT_EQ(pZero->IsLayerOn(), 1);
        POSITION pos = doc.GetDrawList()->GetHeadPosition();
        while (pos)
            EXPECT_EQ(doc.GetDrawList()->GetNext(pos)->GetLayerName(), CString("0"));
        doc.DeleteContents();
    }
}

// Export read by ezdxf, then imported back: coordinates, layers and colours survive.
TEST_F(DxfTest, RoundTripThroughAnIndependentReader)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayerManager()->AddLayer("土层", 1, RGB(255, 0, 0));
    // The second argument is the on state. This layer is switched off to show that the state
    // survives and that its line is still exported.
    doc.GetLayerManager()->AddLayer("Water", 0, RGB(0, 0, 255));
    AddLine(doc, 0, 0, 10, 0, "0");                                   // by layer
    // FALSE turns off colour by layer, so the line must carry its own colour through the file.
    AddLine(doc, 1.25, -2.5, 3e3, 4.125, "土层")->SetColor(RGB(10, 200, 30), FALSE);
    AddLine(doc, -7, 8, 9, -10, "Water");
    AddLine(doc, 5, 5, 6, 6, "nowhere"); // moved to layer "0" by the export

    const std::string file = Path("out.dxf");
    {
        CQVScriptedAnswerer answers;
        // While this scope lives, the file dialog is answered from the script instead of waiting
        // for a user. The inner block ends it before the import sets up its own answers.
        CQVModalAnswererScope scope(&answers);
        answers.AnswerFileDialog(IDOK, file.c_str());
        const int n = Messages();
        doc.OnFileDxfOut();
        // No new message box is the sign of success here, and the text of an unexpected one is
        // printed.
        EXPECT_EQ(Messages(), n) << LastText().GetString();
        EXPECT_EQ(answers.GetAskedCount(), 1);
    }

    // Prints one row per layer and entity with fields split by bars. %r writes a float in full, so
    // 3e3 comes back as 3000.0 and lost digits would show.
    const char* script =
        "import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "for l in d.layers:\n"
        "    print(\"LAYER|%s|%d|%s\" % (l.dxf.name, 1 if l.is_on() else 0, l.rgb))\n"
        "for e in d.modelspace():\n"
        "    if e.dxftype() == \"LINE\":\n"
        "        s, t = e.dxf.start, e.dxf.end\n"
        "        print(\"LINE|%s|%r|%r|%r|%r|%d|%s\" % (e.dxf.layer, s.x, s.y, t.x, t.y, e.dxf.color, e.rgb))\n"
        "    else:\n"
        "        print(\"OTHER|\" + e.dxftype())\n";
    const std::string out = RunPython(script, file);
    std::istringstream in(out);
    std::map<std::string, std::string> layers;
    std::vector<std::string> lines;
    std::string row;
    // A row such as "LAYER|Water|0|(0, 0, 255)" becomes the key "Water" with the value "0|(0, 0,
    // 255)". Anything with neither prefix, a line of a traceback included, is reported as a
    // failure.
    while (std::getline(in, row))
    {
        if (row.rfind("LAYER|", 0) == 0)
        {
            const std::string rest = row.substr(6);
            layers[rest.substr(0, rest.find('|'))] = rest.substr(rest.find('|') + 1);
        }
        else if (row.rfind("LINE|", 0) == 0)
            lines.push_back(row.substr(5));
        else
            ADD_FAILURE() << "reader: " << row;
    }
    // A layer missing from the output yields an empty string from the map, so the check fails
    // without any lookup error.
    EXPECT_EQ(layers["0"], "1|(255, 255, 255)");
    EXPECT_EQ(layers["土层"], "1|(255, 0, 0)");
    EXPECT_EQ(layers["Water"], "0|(0, 0, 255)");
    ASSERT_EQ(lines.size(), 4u) << out;
    // 256 is the DXF colour number for "by layer", and None means that no true colour was written.
    EXPECT_EQ(lines[0], "0|0.0|0.0|10.0|0.0|256|None");               // colour by layer
    EXPECT_EQ(lines[1], "土层|1.25|-2.5|3000.0|4.125|102|(10, 200, 30)"); // true colour, and the nearest index
    EXPECT_EQ(lines[2], "Water|-7.0|8.0|9.0|-10.0|256|None");
    EXPECT_EQ(lines[3], "0|5.0|5.0|6.0|6.0|256|None");

    // back into a new document
    CQVDoc back;
    ASSERT_TRUE(back.OnNewDocument());
    {
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerFileDialog(IDOK, file.c_str());
        const int n = Messages();
        back.OnFileDxfIn();
        EXPECT_EQ(Messages(), n) << LastText().GetString();
    }
    ASSERT_EQ(CountLive(back), 4);
    // FindIndex counts from 0, so this is the second line drawn. The cast gives null for an object
    // of another class, which the next check catches before it is used.
    CQVLine* p = DYNAMIC_DOWNCAST(CQVLine, back.GetDrawList()->GetAt(back.GetDrawList()->FindIndex(1)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLayerName(), CString("土层"));
    EXPECT_EQ(p->FromPoint().x, 1.25);
    EXPECT_EQ(p->ToPoint().x, 3000.0);
    EXPECT_EQ(p->GetColor(), RGB(10, 200, 30));
    EXPECT_FALSE(p->IsColorByLayer());
    CQVLine* q = DYNAMIC_DOWNCAST(CQVLine, back.GetDrawList()->GetAt(back.GetDrawList()->FindIndex(2)));
    EXPECT_EQ(q->GetLayerName(), CString("Water"));
    EXPECT_TRUE(q->IsColorByLayer());
    // An object coloured by layer answers with its layer's colour.
    EXPECT_EQ(q->GetColor(), RGB(0, 0, 255));
    CQVLayer* pWater = back.GetLayerManager()->GetLayer(CString("Water"));
    ASSERT_NE(pWater, nullptr);
    EXPECT_EQ(pWater->IsLayerOn(), 0);
    EXPECT_EQ(pWater->GetColor(), RGB(0, 0, 255));
    back.DeleteContents();
    doc.DeleteContents();
}

// Entities the document cannot hold yet are counted in one message.
TEST_F(DxfTest, ImportCountsSkippedEntitiesInOneMessage)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    const std::string file = Path("in.dxf");
    // Writes six entities of six kinds. The line comes first because the test later expects it at
    // the head of the draw list.
    const char* script =
        "import sys, ezdxf\n"
        "d = ezdxf.new(\"R2000\")\n"
        "d.layers.add(\"Rock\", color=1)\n"
        "m = d.modelspace()\n"
        "m.add_line((0, 0), (3, 4), dxfattribs={\"layer\": \"Rock\"})\n"
        "m.add_circle((1, 1), 2)\n"
        "m.add_arc((0, 0), 1, 0, 90)\n"
        "m.add_text(\"abc\", dxfattribs={\"insert\": (1, 2)})\n"
        "m.add_ellipse((5, 5), (2, 0), 0.5)\n"
        "m.add_xline((0, 0), (1, 1))\n"
        "d.saveas(sys.argv[1])\n";
    // A successful run prints nothing, so any output is an error text.
    ASSERT_EQ(RunPython(script, file), "");

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CQVScriptedAnswerer answers;
    CQVModalAnswererScope scope(&answers);
    answers.AnswerFileDialog(IDOK, file.c_str());
    const int n = Messages();
    doc.OnFileDxfIn();

    // Measured and not fixed, so the test does not depend on which kinds besides the line can be
    // imported. If four were added, the message would have to contain "2".
    const int added = CountLive(doc);
    ASSERT_GE(added, 1);
    CQVLine* p = DYNAMIC_DOWNCAST(CQVLine, doc.GetDrawList()->GetHead());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetLayerName(), CString("Rock"));
    EXPECT_EQ(p->ToPoint().y, 4.0);
    EXPECT_EQ(p->GetColor(), RGB(255, 0, 0)); // the layer's colour index 1
    ASSERT_NE(doc.GetLayerManager()->GetLayer(CString("Rock")), nullptr);

    // six entities: whatever the document did not make is counted once
    ASSERT_EQ(Messages(), n + 1);
    EXPECT_NE(std::string(LastText().GetString()).find(std::to_string(6 - added)), std::string::npos)
        << LastText().GetString();
    doc.DeleteContents();
}

namespace
{
// The outside library's file steps, reached as the document reaches it.
int KWDxfWriteFileForTest(CQVDoc* doc, const char* path)
{
    // The function is found by name at run time, so the compiler cannot check the cast: its
    // signature must match the library's by hand. A missing library or function gives -2, which no
    // caller expects.
    void* h = QVLoadDxfLibrary();
    auto fn = h ? (int (*)(CQVDoc*, const char*))dlsym(h, "KWDxfWriteFile") : nullptr;
    const int r = fn ? fn(doc, path) : -2;
    // Closed only after the call, because the function's code lives in the library.
    if (h)
        dlclose(h);
    return r;
}

// Returns the number of objects made and reports the rest through skipped. When the result is -2,
// skipped is left untouched.
int KWDxfReadFileForTest(CQVDoc* doc, const char* path, int* skipped)
{
    void* h = QVLoadDxfLibrary();
    auto fn = h ? (int (*)(CQVDoc*, const char*, int*))dlsym(h, "KWDxfReadFile") : nullptr;
    const int r = fn ? fn(doc, path, skipped) : -2;
    if (h)
        dlclose(h);
    return r;
}
} // namespace

// Circles, arcs, texts, polylines and points go out as their DXF entities
// and an independent reader finds their geometry, layers and colours.
TEST_F(DxfTest, ShapesAndTextsExportAsTheirEntities)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayerManager()->AddLayer("土层", 1, RGB(255, 0, 0));
    CQVCircle* circle = nullptr;
    doc.NewObject(circle);
    circle->SetCenter(QVPoint2<double>(1.5, -2));
    circle->SetRadius(4);
    circle->SetLayerName("土层");
    CQVArc* arc = nullptr;
    doc.NewObject(arc);
    arc->SetCenter(QVPoint2<double>(10, 20));
    arc->SetRadius(5);
    // The document keeps arc angles in radians while DXF uses degrees. The start is larger than
    // the end, so an export that sorted the two would write the other half of the circle.
    arc->SetStartAngle(3 * 3.141592653589793 / 2); // 270 degrees round through 0 to 90
    arc->SetEndAngle(3.141592653589793 / 2);
    arc->SetColor(RGB(10, 200, 30), FALSE);
    CQVSimpleText* text = nullptr;
    doc.NewObject(text);
    text->SetText("比例1:100");
    text->SetPosition(3, 4);
    text->SetHeight(2.5);
    // Text rotation is in degrees, unlike the arc angles above.
    text->SetRotateAngle(30);
    CQVPolyLine* poly = nullptr;
    doc.NewObject(poly);
    poly->AddPoint(QVPoint2<double>(0, 0));
    poly->AddPoint(QVPoint2<double>(4, 0));
    poly->AddPoint(QVPoint2<double>(4, 3));
    // The closing edge is a flag, not a repeated first point, so the reader must find three
    // vertices and closed set to 1.
    poly->SetClosed(TRUE);
    CQVPosition* point = nullptr;
    doc.NewObject(point);
    point->SetPos(QVPoint2<double>(7, 8));

    const std::string file = Path("shapes.dxf");
    ASSERT_EQ(KWDxfWriteFileForTest(&doc, file.c_str()), 0) << "nothing skipped";
    // Only the text rotation is rounded, to nine decimals; all other numbers must come back
    // exactly.
    const char* script =
        "import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "for e in d.modelspace():\n"
        "    t = e.dxftype()\n"
        "    if t == \"CIRCLE\":\n"
        "        print(\"CIRCLE|%s|%r|%r|%r|%d\" % (e.dxf.layer, e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.color))\n"
        "    elif t == \"ARC\":\n"
        "        print(\"ARC|%r|%r|%r|%r|%r|%s\" % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle, e.rgb))\n"
        "    elif t == \"TEXT\":\n"
        "        print(\"TEXT|%s|%r|%r|%r|%r\" % (e.dxf.text, e.dxf.insert.x, e.dxf.insert.y, e.dxf.height, round(e.dxf.rotation, 9)))\n"
        "    elif t == \"LWPOLYLINE\":\n"
        "        print(\"LWPOLYLINE|%d|%s\" % (e.closed, [tuple(p) for p in e.get_points(\"xy\")]))\n"
        "    elif t == \"POINT\":\n"
        "        print(\"POINT|%r|%r\" % (e.dxf.location.x, e.dxf.location.y))\n"
        "    else:\n"
        "        print(\"OTHER|\" + t)\n";
    const std::string out = RunPython(script, file);
    // The whole output is compared at once, so a missing, additional or reordered entity fails as
    // well as a wrong number.
    EXPECT_EQ(out, "CIRCLE|土层|1.5|-2.0|4.0|256\n"
                   "ARC|10.0|20.0|5.0|270.0|90.0|(10, 200, 30)\n"
                   "TEXT|比例1:100|3.0|4.0|2.5|30.0\n"
                   "LWPOLYLINE|1|[(0.0, 0.0), (4.0, 0.0), (4.0, 3.0)]\n"
                   "POINT|7.0|8.0\n");
    doc.DeleteContents();
}

// A DXF written by an independent writer comes in as circles, arcs and texts
// with their geometry, height, rotation, layers and colours.
TEST_F(DxfTest, CirclesArcsAndTextsImportWithTheirGeometry)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    const std::string file = Path("shapes_in.dxf");
    // The encoding is given explicitly because an R2000 file is otherwise written in a legacy code
    // page, and the text contains Chinese characters.
    const char* script =
        "import sys, ezdxf\n"
        "d = ezdxf.new(\"R2000\")\n"
        "d.layers.add(\"Rock\", color=1)\n"
        "m = d.modelspace()\n"
        "m.add_circle((1, 2), 3, dxfattribs={\"layer\": \"Rock\"})\n"
        "m.add_arc((4, 5), 6, 300, 45, dxfattribs={\"color\": 3})\n"
        "m.add_text(\"边坡 F=1.25\", dxfattribs={\"insert\": (7, 8), \"height\": 2.5, \"rotation\": 30, \"layer\": \"Rock\"})\n"
        "d.saveas(sys.argv[1], encoding=\"utf-8\")\n";
    ASSERT_EQ(RunPython(script, file), "");
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Starts at -1 so that the 0 expected below must have been written by the reader.
    int skipped = -1;
    ASSERT_EQ(KWDxfReadFileForTest(&doc, file.c_str(), &skipped), 3);
    EXPECT_EQ(skipped, 0);
    CQVDrwList* list = doc.GetDrawList();
    CQVCircle* c = DYNAMIC_DOWNCAST(CQVCircle, list->GetAt(list->FindIndex(0)));
    CQVArc* a = DYNAMIC_DOWNCAST(CQVArc, list->GetAt(list->FindIndex(1)));
    CQVSimpleText* t = DYNAMIC_DOWNCAST(CQVSimpleText, list->GetAt(list->FindIndex(2)));
    // Each cast gives null if the object at that place has another class, and all three pointers
    // are used below.
    ASSERT_TRUE(c && a && t);
    EXPECT_EQ(c->GetCenter().y, 2.0);
    EXPECT_EQ(c->GetRadius(), 3.0);
    EXPECT_EQ(c->GetLayerName(), CString("Rock"));
    EXPECT_EQ(c->GetColor(), RGB(255, 0, 0));
    EXPECT_TRUE(c->IsColorByLayer());
    EXPECT_EQ(a->GetRadius(), 6.0);
    // The factor is pi / 180, so 300 degrees is about 5.236. The start stays above the end, as an
    // arc through 0 needs.
    EXPECT_NEAR(a->GetStartAngle(), 300 * 0.017453292519943295, 1e-12);
    EXPECT_NEAR(a->GetEndAngle(), 45 * 0.017453292519943295, 1e-12);
    // Colour index 3 is green. It is set on the arc itself, so the arc is not coloured by its
    // layer.
    EXPECT_EQ(a->GetColor(), RGB(0, 255, 0));
    EXPECT_FALSE(a->IsColorByLayer());
    EXPECT_STREQ((const char*)t->GetText(), "边坡 F=1.25");
    EXPECT_EQ(t->GetPosition().x, 7.0);
    EXPECT_EQ(t->GetHeight(), 2.5);
    EXPECT_NEAR(t->GetRotateAngle(), 30.0, 1e-9);
    EXPECT_EQ(t->GetLayerName(), CString("Rock"));
    doc.DeleteContents();
}
