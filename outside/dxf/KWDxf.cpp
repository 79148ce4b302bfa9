// KWDxf: reads a DXF file into a platform document and writes a document as
// DXF, over dxflib. The document loads this library by name when a DXF
// command runs, calls SerializeDXF and frees the library again.
//
// Import: lines, circles, arcs, texts (TEXT and MTEXT), points and polylines
// (LWPOLYLINE and POLYLINE with its VERTEX entities, closed flag kept) of the
// model space become document objects, on their DXF layer (added to the layer
// manager when the document lacks it) and with their colour. A polyline with
// an arc edge (a bulge) is refused whole, as the polyline holds straight
// edges only; so are meshes and spline-fit polylines. Everything else, and every entity whose class
// the document cannot make yet, is skipped and counted in one message. A text
// takes the entity's height and rotation too. Export:
// the document's lines, circles, arcs (degrees, counter-clockwise as the arc),
// texts (insertion point, height, rotation), polylines (LWPOLYLINE with the
// closed flag) and points, with their layers and colours (DXF R2000, texts in
// code page 936); other classes are skipped and counted. The same document
// gives the same bytes every time, and every handle written exists in the
// file.

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_dlgs.h"
#include "fw_docfile.h"

#include "QVArc.h"
#include "QVCircle.h"
#include "QVSimpleText.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace
{

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 57.29577951308232;
const char* const kTextStyle = "Standard";

// Texts of a DXF file: UTF-8 as newer files hold them, else code page 936
// as the system's own files are written.
bool IsUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size())
    {
        const unsigned char c = (unsigned char)s[i];
        size_t n;
        if (c < 0x80)
            n = 0;
        else if ((c >> 5) == 0x6)
            n = 1;
        else if ((c >> 4) == 0xE)
            n = 2;
        else if ((c >> 3) == 0x1E)
            n = 3;
        else
            return false;
        if (i + n >= s.size() && n > 0)
            return false;
        for (size_t k = 1; k <= n; k++)
            if ((((unsigned char)s[i + k]) >> 6) != 0x2)
                return false;
        i += n + 1;
    }
    return true;
}

CString FromDxf(const std::string& s)
{
    return CString(IsUtf8(s) ? s.c_str() : FwCP936ToUtf8(s).c_str());
}

COLORREF AciToColorref(int aci)
{
    aci = std::abs(aci);
    if (aci < 1 || aci > 255)
        aci = 7;
    return RGB((BYTE)(dxfColors[aci][0] * 255.0 + 0.5), (BYTE)(dxfColors[aci][1] * 255.0 + 0.5),
               (BYTE)(dxfColors[aci][2] * 255.0 + 0.5));
}

// DXF true colours are 0x00RRGGBB, COLORREF 0x00BBGGRR.
COLORREF TrueColorToColorref(int rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int ColorrefToTrueColor(COLORREF cr)
{
    return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
}

// The nearest colour of the index table (1 to 255), for readers without true colours.
int ColorrefToAci(COLORREF cr)
{
    int best = 7;
    double bestDist = 1e30;
    for (int i = 1; i <= 255; i++)
    {
        const double dr = dxfColors[i][0] * 255.0 - GetRValue(cr);
        const double dg = dxfColors[i][1] * 255.0 - GetGValue(cr);
        const double db = dxfColors[i][2] * 255.0 - GetBValue(cr);
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDist)
        {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

std::string ToDxf(const CString& s)
{
    return FwUtf8ToCP936(std::string_view(s.GetString()));
}

// ---------------------------------------------------------------- import

class CKWDxfReader : public DL_CreationAdapter
{
public:
    explicit CKWDxfReader(CQVDoc* pDoc) : m_pDoc(pDoc) {}

    int m_nAdded = 0;
    int m_nSkipped = 0;

    void addLayer(const DL_LayerData& data) override
    {
        const DL_Attributes attr = getAttributes();
        COLORREF cr = attr.getColor24() >= 0 ? TrueColorToColorref(attr.getColor24()) : AciToColorref(attr.getColor());
        const bool bOff = data.off || attr.getColor() < 0;
        CQVLayerManager* pManager = m_pDoc->GetLayerManager();
        const CString name = FromDxf(data.name);
        if (pManager && !pManager->GetLayer(name))
            pManager->AddLayer(name, bOff ? 0 : 1, cr);
    }

    void addBlock(const DL_BlockData&) override
    {
        EndPolyline();
        m_nBlockDepth++;
    }
    void endBlock() override
    {
        EndPolyline();
        if (m_nBlockDepth > 0)
            m_nBlockDepth--;
    }

    void addLine(const DL_LineData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        Placed(m_pDoc->AddLine(d.x1, d.y1, d.x2, d.y2, 0, 1.0));
    }

    void addCircle(const DL_CircleData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        Placed(m_pDoc->AddCircle(d.cx, d.cy, d.radius, 0, 1.0));
    }

    void addArc(const DL_ArcData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        Placed(m_pDoc->AddArc(d.cx, d.cy, d.radius, d.angle1 * kDegToRad, d.angle2 * kDegToRad, 0, 1.0));
    }

    void addText(const DL_TextData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        PlacedText(m_pDoc->AddSimpleText(d.ipx, d.ipy, FromDxf(d.text), 0, 1.0), d.height, d.angle);
    }

    void addMTextChunk(const std::string& text) override { m_strMText += text; }
    void addMText(const DL_MTextData& d) override
    {
        EndPolyline();
        const std::string text = m_strMText + d.text;
        m_strMText.clear();
        if (!Wanted())
            return;
        PlacedText(m_pDoc->AddSimpleText(d.ipx, d.ipy, FromDxf(text), 0, 1.0), d.height, d.angle);
    }

    void addPoint(const DL_PointData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        CQVPosition* p = nullptr;
        m_pDoc->NewObject(p);
        p->SetPos(QVPoint2<double>(d.x, d.y));
        Fresh(p);
        Styled(p);
    }

    // LWPOLYLINE and POLYLINE both arrive as a polyline followed by its
    // vertices; the polyline is made once its last vertex is known, before
    // the next entity, so the document keeps the file's order.
    void addPolyline(const DL_PolylineData& d) override
    {
        EndPolyline();
        if (!Wanted())
            return;
        m_bPolyline = true;
        m_polyAttr = getAttributes();
        // Polygon and polyface meshes (flags 16, 64) are surfaces, no
        // polyline; a spline-fit polyline (4) mixes its frame's control
        // points with the fitted ones, which dxflib does not tell apart.
        m_bPolyRefused = (d.flags & (4 | 16 | 64)) != 0;
        m_bPolyClosed = (d.flags & 1) != 0;
        m_polyPoints.RemoveAll();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!m_bPolyline)
            return;
        // The polyline keeps straight edges only: an arc edge is refused
        // with its polyline rather than drawn straight.
        if (d.bulge != 0.0)
            m_bPolyRefused = true;
        QVPoint2<double> p(d.x, d.y);
        m_polyPoints.Add(p);
    }
    void endSequence() override { EndPolyline(); }
    // A polyline still open at the end of the file (LWPOLYLINE last).
    void Finish() { EndPolyline(); }

    // Entities the document has no object for.
    void addXLine(const DL_XLineData&) override { Skip(); }
    void addRay(const DL_RayData&) override { Skip(); }
    void addEllipse(const DL_EllipseData&) override { Skip(); }
    void addSpline(const DL_SplineData&) override { Skip(); }
    void addInsert(const DL_InsertData&) override { Skip(); }
    void addTrace(const DL_TraceData&) override { Skip(); }
    void add3dFace(const DL_3dFaceData&) override { Skip(); }
    void addSolid(const DL_SolidData&) override { Skip(); }
    void addArcAlignedText(const DL_ArcAlignedTextData&) override { Skip(); }
    void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { Skip(); }
    void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { Skip(); }
    void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { Skip(); }
    void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override { Skip(); }
    void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override { Skip(); }
    void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override { Skip(); }
    void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override { Skip(); }
    void addLeader(const DL_LeaderData&) override { Skip(); }
    void addHatch(const DL_HatchData&) override { Skip(); }
    void addImage(const DL_ImageData&) override { Skip(); }

private:
    // Model-space entities only: block definitions are no part of the drawing.
    bool Wanted() { return m_nBlockDepth == 0 && !getAttributes().isInPaperSpace(); }
    void Skip()
    {
        EndPolyline();
        if (Wanted())
            m_nSkipped++;
    }

    // New objects exist from the first stage on and are never removed, as
    // the document's own AddLine makes them.
    static void Fresh(CQVDrwGeneral* p)
    {
        p->SetAddStage(0, 1);
        p->SetExcStage(0xFFFF, 0xFFFF);
    }

    void EndPolyline()
    {
        if (!m_bPolyline)
            return;
        m_bPolyline = false;
        const int n = (int)m_polyPoints.GetSize();
        if (m_bPolyRefused || n == 0 || n > QV_PLINE_MAX_POINTS)
        {
            m_nSkipped++;
            return;
        }
        CQVPolyLine* p = nullptr;
        m_pDoc->NewObject(p);
        p->SetPoints(m_polyPoints);
        p->SetClosed(m_bPolyClosed ? TRUE : FALSE);
        Fresh(p);
        Style(p, m_polyAttr);
        m_nAdded++;
        m_polyPoints.RemoveAll();
    }

    // Layer and colour of the entity being read. Colour 256 (by layer) and 0
    // (by block) take the layer's colour and stay coloured by layer.
    void Style(CQVDrwGeneral* pObj) { Style(pObj, getAttributes()); }
    void Style(CQVDrwGeneral* pObj, const DL_Attributes& attr)
    {
        const std::string layer = attr.getLayer().empty() ? std::string("0") : attr.getLayer();
        const CString name = FromDxf(layer);
        CQVLayerManager* pManager = m_pDoc->GetLayerManager();
        if (pManager && !pManager->GetLayer(name))
            pManager->AddLayer(name, 1, RGB(255, 255, 255));
        pObj->SetLayerName(name);

        const int aci = attr.getColor();
        if (attr.getColor24() >= 0)
            pObj->SetColor(TrueColorToColorref(attr.getColor24()), FALSE);
        else if (aci >= 1 && aci <= 255)
            pObj->SetColor(AciToColorref(aci), FALSE);
        else
        {
            CQVLayer* pLayer = pManager ? pManager->GetLayer(name) : NULL;
            pObj->SetColor(pLayer ? pLayer->GetColor() : RGB(255, 255, 255), TRUE);
        }
    }

    void Placed(CQVLine* p) { Styled(p); }
    void Placed(CQVCircle* p) { Styled(p); }
    void Placed(CQVArc* p) { Styled(p); }
    void Placed(CQVSimpleText* p) { Styled(p); }
    // dxflib gives text angles in radians; the text keeps degrees.
    void PlacedText(CQVSimpleText* p, double height, double angle)
    {
        if (p)
        {
            if (height > 0.0)
                p->SetHeight(height);
            p->SetRotateAngle(angle * kRadToDeg);
        }
        Placed(p);
    }
    void Styled(CQVDrwGeneral* pObj)
    {
        if (!pObj)
        {
            m_nSkipped++;
            return;
        }
        Style(pObj);
        m_nAdded++;
    }

    CQVDoc* m_pDoc;
    int m_nBlockDepth = 0;
    std::string m_strMText;

    // The polyline being read.
    bool m_bPolyline = false;
    bool m_bPolyRefused = false;
    bool m_bPolyClosed = false;
    DL_Attributes m_polyAttr;
    CQVPointArray m_polyPoints;
};

// ---------------------------------------------------------------- export

// Polylines (LWPOLYLINE, closed flag 1) and points (POINT), with layer and
// colour as for lines. FALSE for any other class, and for a polyline without
// a vertex, which DXF cannot hold.
bool WritePolyLineOrPoint(DL_Dxf& dxf, DL_WriterA& dw, CQVDrwGeneral* pObj)
{
    CQVPolyLine* pPoly = DYNAMIC_DOWNCAST(CQVPolyLine, pObj);
    CQVPosition* pPos = pPoly ? NULL : DYNAMIC_DOWNCAST(CQVPosition, pObj);
    if (!pPoly && !pPos)
        return false;
    CQVPointArray points;
    if (pPoly)
    {
        pPoly->ConvertToPoints(points, 0);
        if (points.GetSize() == 0)
            return false;
    }
    const COLORREF cr = pObj->GetColor();
    const DL_Attributes attr = pObj->IsColorByLayer()
                                   ? DL_Attributes(ToDxf(pObj->GetLayerName()), 256, -1, 0, "BYLAYER")
                                   : DL_Attributes(ToDxf(pObj->GetLayerName()), ColorrefToAci(cr),
                                                   ColorrefToTrueColor(cr), 0, "BYLAYER");
    if (pPos)
    {
        const QVPoint2<double>& p = pPos->GetPos();
        dxf.writePoint(dw, DL_PointData(p.x, p.y, 0.0), attr);
        return true;
    }
    const int n = (int)points.GetSize();
    dxf.writePolyline(dw, DL_PolylineData(n, 0, 0, pPoly->IsClosed() ? 1 : 0), attr);
    for (int i = 0; i < n; ++i)
        dxf.writeVertex(dw, DL_VertexData(points[i].x, points[i].y, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
    return true;
}

BOOL WriteDxf(CQVDoc* pDoc, const std::string& path, int* pSkipped)
{
    // The drawing goes to a file beside the target, which replaces the
    // target only once it is whole.
    CFwReplacingFile replacing(path.c_str());
    if (!replacing.IsReady())
        return FALSE;

    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(replacing.GetTempPath(), DL_Codes::AC1015));
    if (!dw)
        return FALSE;

    dxf.writeHeader(*dw);
    // Names and texts below are code page 936.
    dw->dxfString(9, "$DWGCODEPAGE");
    dw->dxfString(3, "ANSI_936");
    dw->sectionEnd();

    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();

    CQVLayerManager* pManager = pDoc->GetLayerManager();
    const int nLayers = pManager ? pManager->GetNumLayers() : 0;
    dw->tableLayers(nLayers);
    for (int i = 0; i < nLayers; i++)
    {
        CQVLayer* pLayer = pManager->GetLayer(i);
        const COLORREF cr = pLayer->GetColor();
        const int aci = ColorrefToAci(cr); // dxflib stores it negative for a layer that is off
        dxf.writeLayer(*dw, DL_LayerData(ToDxf(pLayer->GetName()), 0, !pLayer->IsLayerOn()),
                       DL_Attributes(std::string(), aci, ColorrefToTrueColor(cr), 0, "CONTINUOUS"));
    }
    dw->tableEnd();

    dw->tableStyle(1);
    // dxflib keeps the handle of this style for the dimension style's
    // reference (group 340) only when it is named exactly "Standard"; under
    // any other name that reference is uninitialised memory.
    dxf.writeStyle(*dw, DL_StyleData(kTextStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();

    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space0");
    dw->sectionEnd();

    dw->sectionEntities();
    int nSkipped = 0;
    CQVDrwList* pList = pDoc->GetDrawList();
    POSITION pos = pList->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsDeleted())
            continue;
        const COLORREF cr = pObj->GetColor();
        const DL_Attributes attr = pObj->IsColorByLayer()
                                       ? DL_Attributes(ToDxf(pObj->GetLayerName()), 256, -1, 0, "BYLAYER")
                                       : DL_Attributes(ToDxf(pObj->GetLayerName()), ColorrefToAci(cr),
                                                       ColorrefToTrueColor(cr), 0, "BYLAYER");
        if (CQVLine* pLine = DYNAMIC_DOWNCAST(CQVLine, pObj))
        {
            const QVPoint2<double>& a = pLine->FromPoint();
            const QVPoint2<double>& b = pLine->ToPoint();
            dxf.writeLine(*dw, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), attr);
        }
        else if (CQVCircle* pCircle = DYNAMIC_DOWNCAST(CQVCircle, pObj))
        {
            const QVPoint2<double>& c = pCircle->GetCenter();
            dxf.writeCircle(*dw, DL_CircleData(c.x, c.y, 0.0, pCircle->GetRadius()), attr);
        }
        else if (CQVArc* pArc = DYNAMIC_DOWNCAST(CQVArc, pObj))
        {
            const QVPoint2<double>& c = pArc->GetCenter();
            dxf.writeArc(*dw,
                         DL_ArcData(c.x, c.y, 0.0, pArc->GetRadius(), pArc->GetStartAngle() * kRadToDeg,
                                    pArc->GetEndAngle() * kRadToDeg),
                         attr);
        }
        else if (CQVSimpleText* pText = DYNAMIC_DOWNCAST(CQVSimpleText, pObj))
        {
            const QVPoint2<double>& p = pText->GetPosition();
            dxf.writeText(*dw,
                          DL_TextData(p.x, p.y, 0.0, p.x, p.y, 0.0, pText->GetHeight(), 1.0, 0, 0, 0,
                                      ToDxf(pText->GetText()), kTextStyle, pText->GetRotateAngle() * kDegToRad),
                          attr);
        }
        else if (!WritePolyLineOrPoint(dxf, *dw, pObj))
            nSkipped++;
    }
    dw->sectionEnd();

    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
    dw.reset();

    if (replacing.Commit() != 0)
        return FALSE;
    *pSkipped = nSkipped;
    return TRUE;
}

// The DXF file, from the framework's file dialog.
BOOL AskDxfFile(BOOL bOpen, std::string& path)
{
    CFileDialog dlg(bOpen, "dxf", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "AutoCAD DXF文件(*.dxf)|*.dxf|All Files (*.*)|*.*||");
    if (dlg.DoModal() != IDOK)
        return FALSE;
    path = dlg.GetPathName().GetString();
    return !path.empty();
}

} // namespace

// Reads a DXF file into the document; answers the number of objects added,
// or -1 when the file cannot be read. *pSkipped receives the entities skipped.
extern "C" VORLANE_API int KWDxfReadFile(CQVDoc* pDoc, const char* pszPath, int* pSkipped)
{
    CKWDxfReader reader(pDoc);
    DL_Dxf dxf;
    if (!dxf.in(std::string(pszPath), &reader))
        return -1;
    reader.Finish();
    if (pSkipped)
        *pSkipped = reader.m_nSkipped;
    return reader.m_nAdded;
}

// Writes the document as DXF; answers the number of objects skipped, or -1
// when the file cannot be written.
extern "C" VORLANE_API int KWDxfWriteFile(CQVDoc* pDoc, const char* pszPath)
{
    int nSkipped = 0;
    return WriteDxf(pDoc, std::string(pszPath), &nSkipped) ? nSkipped : -1;
}

extern "C" VORLANE_API int SerializeDXF(CQVDoc* pDoc, int nDirection)
{
    if (!pDoc)
        return 0;
    std::string path;
    if (!AskDxfFile(nDirection == 0, path))
        return 0;

    CString text;
    if (nDirection == 0)
    {
        int nSkipped = 0;
        const int nAdded = KWDxfReadFile(pDoc, path.c_str(), &nSkipped);
        if (nAdded < 0)
        {
            text.Format("打不开DXF文件：%s！", path.c_str());
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            return 0;
        }
        if (nSkipped > 0)
        {
            text.Format("DXF文件中有%d个图形对象不能读入，已跳过。", nSkipped);
            AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        }
        return nAdded;
    }

    const int nSkipped = KWDxfWriteFile(pDoc, path.c_str());
    if (nSkipped < 0)
    {
        text.Format("不能写入DXF文件：%s！", path.c_str());
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (nSkipped > 0)
    {
        text.Format("有%d个图形对象不能写入DXF文件，已跳过。", nSkipped);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    return 1;
}
