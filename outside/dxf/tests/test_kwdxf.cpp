// The DXF filter's file steps: points and polylines read in as the
// document's own objects, export -> import -> export giving the same file,
// and exports that are the same bytes every time with every handle present,
// as an independent reader (ezdxf under Debian's own python) audits them.
#include "QVShell.h"

#include <gtest/gtest.h>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVDoc.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "QVSimpleText.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

extern "C" int KWDxfReadFile(CQVDoc* pDoc, const char* pszPath, int* pSkipped);
extern "C" int KWDxfWriteFile(CQVDoc* pDoc, const char* pszPath);

namespace
{

using qvtest::kPython;

class KWDxf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kwdxf_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override
    {
        const std::string cmd = "rm -rf '" + m_dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }

    // Runs a script with the file as its argument; stdout and stderr.
    std::string Python(const std::string& script, const std::string& file) const
    {
        const std::string scriptPath = m_dir + "/script.py";
        std::ofstream(scriptPath) << script;
        const std::string cmd =
            std::string("PYTHONIOENCODING=utf-8 ") + kPython + " '" + scriptPath + "' '" + file + "' 2>&1";
        return qvtest::ShellOutput(cmd);
    }
    bool HaveEzdxf() const { return Python("import ezdxf\nprint(\"ok\")\n", "") == "ok\n"; }

    std::string m_dir;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CQVDrwGeneral* At(CQVDoc& doc, int i)
{
    CQVDrwList* list = doc.GetDrawList();
    POSITION pos = list->FindIndex(i);
    return pos ? list->GetAt(pos) : nullptr;
}

// A document with one object of every class the filter writes, on several
// layers, by layer and with own colours.
void FillEveryClass(CQVDoc& doc)
{
    doc.GetLayerManager()->AddLayer("土层", 1, RGB(255, 0, 0));
    doc.GetLayerManager()->AddLayer("Water", 0, RGB(0, 0, 255));

    CQVLine* line = doc.AddLine(1.25, -2.5, 3e3, 4.125, 0, 1.0);
    line->SetLayerName("土层");
    line->SetColor(RGB(10, 200, 30), FALSE);
    CQVCircle* circle = doc.AddCircle(1.5, -2, 4, 0, 1.0);
    circle->SetLayerName("Water");
    circle->SetColor(RGB(0, 0, 255), TRUE);
    CQVArc* arc = doc.AddArc(10, 20, 5, 3 * 3.141592653589793 / 2, 3.141592653589793 / 2, 0, 1.0);
    arc->SetColor(RGB(255, 255, 0), FALSE);
    CQVSimpleText* text = doc.AddSimpleText(3, 4, "比例1:100", 0, 1.0);
    text->SetHeight(2.5);
    text->SetRotateAngle(30);
    text->SetLayerName("土层");
    text->SetColor(RGB(255, 0, 0), TRUE);

    CQVPolyLine* rect = nullptr; // a rectangle, as the rectangle command draws it
    doc.NewObject(rect);
    for (QVPoint2<double> p : {QVPoint2<double>(0, 0), QVPoint2<double>(4, 0), QVPoint2<double>(4, 3),
                               QVPoint2<double>(0, 3)})
        rect->AddPoint(p);
    rect->SetClosed(TRUE);
    rect->SetLayerName("土层");
    rect->SetColor(RGB(255, 0, 0), TRUE);
    CQVPolyLine* open = nullptr;
    doc.NewObject(open);
    open->AddPoint(QVPoint2<double>(-1.5, 2.25));
    open->AddPoint(QVPoint2<double>(7, 8));
    open->AddPoint(QVPoint2<double>(9.125, -0.5));
    open->SetLayerName("0");
    open->SetColor(RGB(10, 200, 30), FALSE);
    CQVPosition* point = nullptr;
    doc.NewObject(point);
    point->SetPos(QVPoint2<double>(12.5, -3.75));
    point->SetLayerName("Water");
    point->SetColor(RGB(0, 0, 255), TRUE);
}

} // namespace

// Points, LWPOLYLINEs and old-style POLYLINEs from another writer become
// positions and polylines with their vertices, closed flag, layer and
// colour, in the file's order; what the polyline cannot hold (arc edges,
// meshes, spline fits) is refused and counted.
TEST_F(KWDxf, PointsAndPolylinesComeInAsTheDocumentsObjects)
{
    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    const std::string file = Path("in.dxf");
    const char* script = "import sys, ezdxf\n"
                         "d = ezdxf.new(\"R2000\")\n"
                         "d.layers.add(\"Rock\", color=1)\n"
                         "m = d.modelspace()\n"
                         "m.add_point((5, -6), dxfattribs={\"layer\": \"Rock\"})\n"
                         "m.add_lwpolyline([(0, 0), (4, 0), (4, 3)], close=True, dxfattribs={\"color\": 3})\n"
                         "m.add_polyline2d([(1, 1), (2, 5), (7, 5.5)], dxfattribs={\"layer\": \"Rock\"})\n"
                         "m.add_lwpolyline([(0, 0, 0, 0, 1.0), (2, 0)])\n" // a half circle edge
                         "m.add_polyface().append_face([(0, 0), (1, 0), (1, 1)])\n"
                         "m.add_polyline2d([(0, 0), (3, 3), (6, 0)], dxfattribs={\"flags\": 4})\n" // spline-fit
                         "m.add_line((8, 8), (9, 9))\n"
                         "d.saveas(sys.argv[1])\n";
    ASSERT_EQ(Python(script, file), "");

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    int skipped = -1;
    ASSERT_EQ(KWDxfReadFile(&doc, file.c_str(), &skipped), 4);
    EXPECT_EQ(skipped, 3);

    CQVPosition* point = DYNAMIC_DOWNCAST(CQVPosition, At(doc, 0));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetPos().x, 5.0);
    EXPECT_EQ(point->GetPos().y, -6.0);
    EXPECT_EQ(point->GetLayerName(), CString("Rock"));
    EXPECT_TRUE(point->IsColorByLayer());
    EXPECT_EQ(point->GetColor(), RGB(255, 0, 0));

    struct Expected
    {
        int index;
        bool closed;
        double xs[3], ys[3];
        const char* layer;
        COLORREF color;
        bool byLayer;
    } polys[] = {
        {1, true, {0, 4, 4}, {0, 0, 3}, "0", RGB(0, 255, 0), false},
        {2, false, {1, 2, 7}, {1, 5, 5.5}, "Rock", RGB(255, 0, 0), true},
    };
    for (const Expected& e : polys)
    {
        CQVPolyLine* p = DYNAMIC_DOWNCAST(CQVPolyLine, At(doc, e.index));
        ASSERT_NE(p, nullptr) << e.index;
        EXPECT_EQ(p->IsClosed() != 0, e.closed) << e.index;
        ASSERT_EQ(p->GetNumPoints(), 3) << e.index;
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(p->GetPoints()[i].x, e.xs[i]) << e.index << " vertex " << i;
            EXPECT_EQ(p->GetPoints()[i].y, e.ys[i]) << e.index << " vertex " << i;
        }
        EXPECT_EQ(p->GetLayerName(), CString(e.layer)) << e.index;
        EXPECT_EQ(p->GetColor(), e.color) << e.index;
        EXPECT_EQ(p->IsColorByLayer() != 0, e.byLayer) << e.index;
    }
    // the line after the refused entities keeps its place
    EXPECT_NE(DYNAMIC_DOWNCAST(CQVLine, At(doc, 3)), nullptr);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 4);
    doc.DeleteContents();
}

// What the filter writes it reads back whole: exporting the read-back
// document gives the first export byte for byte.
TEST_F(KWDxf, ExportImportExportGivesTheSameFile)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    FillEveryClass(doc);
    const std::string first = Path("first.dxf");
    ASSERT_EQ(KWDxfWriteFile(&doc, first.c_str()), 0);

    CQVDoc back;
    ASSERT_TRUE(back.OnNewDocument());
    int skipped = -1;
    EXPECT_EQ(KWDxfReadFile(&back, first.c_str(), &skipped), doc.GetDrawList()->GetCount());
    EXPECT_EQ(skipped, 0);
    const std::string second = Path("second.dxf");
    ASSERT_EQ(KWDxfWriteFile(&back, second.c_str()), 0);
    EXPECT_TRUE(Slurp(first) == Slurp(second)) << "diff " << first << " " << second;
    back.DeleteContents();
    doc.DeleteContents();
}

// Two exports of one document are the same bytes, and every handle the
// file names exists in it (ezdxf's audit finds nothing to fix; the
// dimension style's text style reference is checked by name too).
TEST_F(KWDxf, ExportsAreRepeatableAndEveryHandleExists)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    FillEveryClass(doc);
    const std::string a = Path("a.dxf");
    const std::string b = Path("b.dxf");
    ASSERT_EQ(KWDxfWriteFile(&doc, a.c_str()), 0);
    ASSERT_EQ(KWDxfWriteFile(&doc, b.c_str()), 0);
    const std::string bytes = Slurp(a);
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == Slurp(b));
    doc.DeleteContents();

    if (!HaveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    const char* script = "import sys, ezdxf\n"
                         "from ezdxf import recover\n"
                         "d, pre = recover.readfile(sys.argv[1])\n"
                         "for e in pre.errors:\n"
                         "    print(\"READ|%s\" % e.message)\n"
                         "a = d.audit()\n"
                         "for e in a.errors + a.fixes:\n"
                         "    print(\"AUDIT|%s\" % e.message)\n"
                         "for s in d.dimstyles:\n"
                         "    print(\"DIMSTYLE|%s|%s\" % (s.dxf.name, s.dxf.get(\"dimtxsty\")))\n"
                         // every pointer group (320-369, 390-399, 480-481) names a handle (5, 105)
                         "t = open(sys.argv[1], encoding=\"latin-1\").read().splitlines()\n"
                         "tags = [(int(t[i]), t[i + 1].strip()) for i in range(0, len(t) - 1, 2)]\n"
                         "known = {v.upper() for c, v in tags if c in (5, 105)}\n"
                         "for c, v in tags:\n"
                         "    if (320 <= c <= 369 or 390 <= c <= 399 or 480 <= c <= 481) and v.upper() not in known:\n"
                         "        print(\"DANGLING|%d|%s\" % (c, v))\n";
    EXPECT_EQ(Python(script, a), "DIMSTYLE|Standard|Standard\n");
}
