// DXF export of polylines and points, read back by an independent reader
// (ezdxf under Debian's own python): LWPOLYLINE with its vertices and closed
// flag, POINT with its position, both with layer and colour as lines have.
#include "QVShell.h"

#include <gtest/gtest.h>

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_modal.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using qvtest::kPython;

// Both arguments land inside single quotes in a shell command, so neither may contain a single
// quote itself; newlines and double quotes pass through unchanged. Standard error is merged into
// the result, so a Python traceback comes back as text instead of being lost.
std::string RunPython(const std::string& script, const std::string& arg)
{
    return qvtest::ShellOutput(std::string("PYTHONIOENCODING=utf-8 ") + kPython + " -c '" + script + "' '" + arg + "' 2>&1");
}

} // namespace

TEST(DxfPolylinePoint, ExportReadByAnIndependentReader)
{
    // If the import fails, a traceback comes back instead of the exact "ok" line, so the test is
    // skipped rather than failed.
    if (RunPython("import ezdxf; print(\"ok\")", "") != "ok\n")
        GTEST_SKIP() << "python3-ezdxf is not installed for " << kPython;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array; the
    // clean-up at the end uses the same buffer.
    char tmpl[] = "/tmp/qv_dxfpp_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/out.dxf";

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayerManager()->AddLayer("土层", 1, RGB(255, 0, 0));

    CQVPolyLine* closed = nullptr;
    doc.NewObject(closed);
    closed->SetLayerName("土层");
    // Three vertices only: closing is carried by the flag, and the first point must not come back
    // repeated as a fourth.
    for (QVPoint2<double> p : {QVPoint2<double>(0, 0), QVPoint2<double>(4, 0), QVPoint2<double>(4, 3)})
        closed->AddPoint(p);
    closed->SetClosed(TRUE);

    CQVPolyLine* open = nullptr;
    doc.NewObject(open);
    open->SetLayerName("0");
    open->SetColor(RGB(10, 200, 30), FALSE);
    open->AddPoint(QVPoint2<double>(-1.5, 2.25));
    open->AddPoint(QVPoint2<double>(7, 8));

    CQVPolyLine* empty = nullptr; // no vertex: DXF cannot hold it, skipped
    doc.NewObject(empty);
    empty->SetLayerName("0");

    CQVPosition* point = nullptr;
    doc.NewObject(point);
    point->SetLayerName("土层");
    point->SetPos(QVPoint2<double>(12.5, -3.75));

    {
        // The answer is queued before the export runs, because the file dialog is modal and takes
        // its path from here.
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerFileDialog(IDOK, file.c_str());
        doc.OnFileDxfOut();
        EXPECT_EQ(answers.GetAskedCount(), 1);
    }

    // Python strings here use double quotes only, to survive RunPython's quoting. %r prints
    // coordinates as floats, so 4 reads back as 4.0, and the OTHER branch turns any unexpected
    // entity into a mismatching row.
    const char* script =
        "import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "for e in d.modelspace():\n"
        "    t = e.dxftype()\n"
        "    if t == \"LWPOLYLINE\":\n"
        "        pts = \" \".join(\"%r,%r\" % (p[0], p[1]) for p in e.get_points(\"xy\"))\n"
        "        print(\"LWPOLYLINE|%s|%d|%d|%s|%s\" % (e.dxf.layer, 1 if e.closed else 0, e.dxf.color, e.rgb, pts))\n"
        "    elif t == \"POINT\":\n"
        "        p = e.dxf.location\n"
        "        print(\"POINT|%s|%d|%r|%r\" % (e.dxf.layer, e.dxf.color, p.x, p.y))\n"
        "    else:\n"
        "        print(\"OTHER|\" + t)\n";
    const std::string out = RunPython(script, file);
    std::istringstream in(out);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);)
        rows.push_back(row);
    // Rows follow creation order, with nothing between the open polyline and the point for the
    // empty one. Colour 256 is DXF's BYLAYER, expected where no colour was set; the open polyline
    // carries index 102 plus its exact RGB.
    const std::vector<std::string> expected = {
        "LWPOLYLINE|土层|1|256|None|0.0,0.0 4.0,0.0 4.0,3.0",
        "LWPOLYLINE|0|0|102|(10, 200, 30)|-1.5,2.25 7.0,8.0",
        "POINT|土层|256|12.5|-3.75",
    };
    EXPECT_EQ(rows, expected) << out;

    doc.DeleteContents();
    std::system((std::string("rm -rf '") + tmpl + "'").c_str());
}
