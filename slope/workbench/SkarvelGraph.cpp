/*
 * Runs a rectangular chart frame by steering four axis objects as one. The loops for storing,
 * drawing, hit testing and highlighting take the axes from one table, in the order bottom, left,
 * top, right. The bottom and left axes hold the reference state: the corner getters read them and
 * the titles and tick labels belong to them, while the top and right axes repeat their scales and
 * ticks. ApplyGraphSetting passes a whole settings record through these setters, corners first.
 * The property page sits in a static pointer from PreparePropertyDlg until EndPropertyDlg.
 */
#include "SkarvelGraph.h"

#include "QVClassIcons.h"
#include "SkarvelChartPages.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"

IMPLEMENT_SERIAL(CSkarvelGraph, CQVDrwGeneral, VERSIONABLE_SCHEMA | SKARVEL_AXIS_SCHEMA)

int CSkarvelGraph::m_iClassID = 1002;
int CSkarvelGraph::m_nImage = -1;
CObject* CSkarvelGraph::m_pPropertyPage = nullptr;

namespace
{
enum
{
    IDS_SKARVEL_GRAPH = 5, // "图表框"
    IDB_SKARVEL_GRAPH = 4009
};
} // namespace

// Only the titles of the top and right axes are switched off here; hiding their tick labels is
// left to ShowMajorTickLabels and ShowMinorTickLabels.
CSkarvelGraph::CSkarvelGraph() : m_pDocument(nullptr)
{
    // The class icon joins the trees' image list at its first GetImageIndex.
    m_TopAxis.ShowTitle(FALSE);
    m_RightAxis.ShowTitle(FALSE);
}

// The axes are copied as values but the document pointer is shared, so a frame made by Copy
// redraws the same document when its property sheet ends.
CSkarvelGraph::CSkarvelGraph(const CSkarvelGraph& other)
    : CQVDrwGeneral(other), m_BottomAxis(other.m_BottomAxis), m_LeftAxis(other.m_LeftAxis),
      m_TopAxis(other.m_TopAxis), m_RightAxis(other.m_RightAxis), m_pDocument(other.m_pDocument)
{
}

CSkarvelGraph& CSkarvelGraph::operator=(const CSkarvelGraph& other)
{
    if (this == &other)
        return *this;
    CQVDrwGeneral::operator=(other);
    m_BottomAxis = other.m_BottomAxis;
    m_LeftAxis = other.m_LeftAxis;
    m_TopAxis = other.m_TopAxis;
    m_RightAxis = other.m_RightAxis;
    m_pDocument = other.m_pDocument;
    return *this;
}

CSkarvelGraph::~CSkarvelGraph() = default;

// The index must lie in 0 to 3, as nothing checks it. Serialize writes the axes in this order, so
// changing the table would load stored frames with their axes exchanged.
CQVAxis* CSkarvelGraph::Axes(int i)
{
    CQVAxis* const axes[4] = {&m_BottomAxis, &m_LeftAxis, &m_TopAxis, &m_RightAxis};
    return axes[i];
}

void CSkarvelGraph::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    // Each axis record in full, base record included (written inline),
    // read with the schema the frame's base took.
    const UINT schema = ar.IsLoading() ? ar.GetObjectSchema() : 0;
    for (int i = 0; i < 4; ++i)
    {
        // Reading the schema from an archive may use it up, so it is set again before each axis;
        // otherwise a later axis could read its record under a different number than the first.
        if (ar.IsLoading())
            ar.SetObjectSchema(schema);
        Axes(i)->Serialize(ar);
    }
}

CQVDrwGeneral* CSkarvelGraph::Copy() const { return new CSkarvelGraph(*this); }
int CSkarvelGraph::GetClassID() const { return m_iClassID; }
void CSkarvelGraph::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_SKARVEL_GRAPH); }
int CSkarvelGraph::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, IDB_SKARVEL_GRAPH); }
BOOL CSkarvelGraph::IsPureGDIObject() const { return TRUE; }

void CSkarvelGraph::Highlight(BOOL on, BOOL syncTree)
{
    CQVDrwGeneral::Highlight(on, syncTree);
    for (int i = 0; i < 4; ++i)
        Axes(i)->Highlight(on, syncTree);
}

void CSkarvelGraph::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // The frame's page edits this frame alone: a document has one.
    delete m_pPropertyPage;
    CQVSlopeGraphPropertyPage* page = new CQVSlopeGraphPropertyPage;
    m_pPropertyPage = page;
    page->SetObject(this);
    if (sheet)
    {
        sheet->AddPage(page);
        sheet->SetActivePage(page);
    }
}

// The page is read before it is deleted, and only after OK. Clearing the static pointer afterwards
// keeps the next PreparePropertyDlg from deleting the same page twice.
void CSkarvelGraph::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    CQVSlopeGraphPropertyPage* page = static_cast<CQVSlopeGraphPropertyPage*>(m_pPropertyPage);
    if (page && ok)
        page->UpdateObject();
    delete page;
    m_pPropertyPage = nullptr;
    // Whatever the sheet ended with, the frame may have moved: redraw and
    // zoom to the extents.
    if (m_pDocument)
    {
        // A null sender excludes no view from the update.
        m_pDocument->UpdateAllViews(nullptr, 1, nullptr);
        m_pDocument->ZoomToExtents();
    }
}

// The frame's box is the union of the four axis boxes, so whatever an axis counts into its own box
// widens the frame's too. Clearing the flag marks the result as current until GDI_Draw sets it
// again.
void CSkarvelGraph::CalcBoundingBox(const tagQVDRAWSETTING& settings)
{
    QVRect2<double> box;
    for (int i = 0; i < 4; ++i)
        UnionBlock(box, Axes(i)->GetBoundingBox(settings));
    m_rcBoundingBox = box;
    m_bBoxDirty = 0;
}

// Empty because the frame is a pure GDI object: its picture comes from GDI_Draw.
void CSkarvelGraph::Draw(const tagQVDRAWSETTING&) {}

void CSkarvelGraph::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    for (int i = 0; i < 4; ++i)
        Axes(i)->GDI_Draw(settings);
    m_bBoxDirty = 1;
}

// The frame is hit through its axes alone; the rectangle's interior is not tested, which leaves
// points inside it to the objects of the model.
BOOL CSkarvelGraph::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    for (int i = 0; i < 4; ++i)
        if (Axes(i)->IsPointOn(settings, p))
            return TRUE;
    return FALSE;
}

// The answer is TRUE even when text is null, so a caller can ask whether there is a tip without
// fetching it.
BOOL CSkarvelGraph::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text)
        *text = SkarvelLoadString(IDS_SKARVEL_GRAPH);
    return TRUE;
}

// ---------------------------------------------------------------- frame operations

QVPoint2<double> CSkarvelGraph::GetLowerLeftPt() const { return m_BottomAxis.GetStartPt(); }

// Moves just the two start points that meet in this corner. The other ends, and the top and right
// axes, keep their old places until SetUpperRightPt is called, so a move of this corner needs both
// calls.
void CSkarvelGraph::SetLowerLeftPt(QVPoint2<double> ll)
{
    m_BottomAxis.SetStartPt(ll);
    m_LeftAxis.SetStartPt(ll);
}

// No axis stores this corner for the getter: x comes from the end of the bottom axis and y from
// the end of the left one.
QVPoint2<double> CSkarvelGraph::GetUpperRightPt() const
{
    return QVPoint2<double>(m_BottomAxis.GetEndPt().x, m_LeftAxis.GetEndPt().y);
}

// Rebuilds the remaining points from the new corner and the two stored start points. With the
// lower left at (0, 0) and ur = (40, 30), the bottom axis ends at (40, 0), the left at (0, 30),
// the top runs from (0, 30) to (40, 30) and the right from (40, 0) to (40, 30).
void CSkarvelGraph::SetUpperRightPt(QVPoint2<double> ur)
{
    const QVPoint2<double> bottomStart = m_BottomAxis.GetStartPt();
    const QVPoint2<double> leftStart = m_LeftAxis.GetStartPt();
    m_BottomAxis.SetEndPt(QVPoint2<double>(ur.x, bottomStart.y));
    m_LeftAxis.SetEndPt(QVPoint2<double>(leftStart.x, ur.y));
    m_TopAxis.SetStartPt(QVPoint2<double>(bottomStart.x, ur.y));
    m_TopAxis.SetEndPt(ur);
    m_RightAxis.SetStartPt(QVPoint2<double>(ur.x, leftStart.y));
    m_RightAxis.SetEndPt(ur);
}

COLORREF CSkarvelGraph::GetFrameColor() { return m_BottomAxis.GetAxisLineColor(); }

void CSkarvelGraph::SetFrameColor(COLORREF c)
{
    for (int i = 0; i < 4; ++i)
    {
        CQVAxis* a = Axes(i);
        a->SetAxisLineColor(c);
        a->SetMajorTickColor(c);
        a->SetMinorTickColor(c);
        a->SetMajorTickLabelColor(c);
        a->SetMinorTickLabelColor(c);
    }
    // The top and right titles are hidden by the constructor, so their colour is left alone.
    m_BottomAxis.SetTitleColor(c);
    m_LeftAxis.SetTitleColor(c);
}

// Opposite axes must carry the same scale, or their ticks would no longer face each other across
// the frame; the value and interval setters therefore write in pairs.
void CSkarvelGraph::SetXStartValue(double v)
{
    m_BottomAxis.SetStartValue(v);
    m_TopAxis.SetStartValue(v);
}

void CSkarvelGraph::SetYStartValue(double v)
{
    m_LeftAxis.SetStartValue(v);
    m_RightAxis.SetStartValue(v);
}

void CSkarvelGraph::SetXEndValue(double v)
{
    m_BottomAxis.SetEndValue(v);
    m_TopAxis.SetEndValue(v);
}

void CSkarvelGraph::SetYEndValue(double v)
{
    m_LeftAxis.SetEndValue(v);
    m_RightAxis.SetEndValue(v);
}

void CSkarvelGraph::SetXMajorTickInterval(double v)
{
    m_BottomAxis.SetMajorTickInterval(v);
    m_TopAxis.SetMajorTickInterval(v);
}

void CSkarvelGraph::SetYMajorTickInterval(double v)
{
    m_LeftAxis.SetMajorTickInterval(v);
    m_RightAxis.SetMajorTickInterval(v);
}

void CSkarvelGraph::SetXMinorTickInterval(double v)
{
    m_BottomAxis.SetMinorTickInterval(v);
    m_TopAxis.SetMinorTickInterval(v);
}

void CSkarvelGraph::SetYMinorTickInterval(double v)
{
    m_LeftAxis.SetMinorTickInterval(v);
    m_RightAxis.SetMinorTickInterval(v);
}

// The top axis gets the opposite side because both axes run the same way while the frame lies on
// different sides of them. With s = 1 the bottom axis gets 1 and the top 0, and both sets of ticks
// point inwards.
void CSkarvelGraph::SetXTickSide(int s)
{
    m_BottomAxis.SetMajorTickSide(s);
    m_BottomAxis.SetMinorTickSide(s);
    m_TopAxis.SetMajorTickSide(!s);
    m_TopAxis.SetMinorTickSide(!s);
}

// With s = 0 the left axis gets 0 and the right 1, again inwards on both.
void CSkarvelGraph::SetYTickSide(int s)
{
    m_LeftAxis.SetMajorTickSide(s);
    m_LeftAxis.SetMinorTickSide(s);
    m_RightAxis.SetMajorTickSide(!s);
    m_RightAxis.SetMinorTickSide(!s);
}

void CSkarvelGraph::SetXTickLabelSide(int s)
{
    m_BottomAxis.SetMajorTickLabelSide(s);
    m_BottomAxis.SetMinorTickLabelSide(s);
}

void CSkarvelGraph::SetYTickLabelSide(int s)
{
    m_LeftAxis.SetMajorTickLabelSide(s);
    m_LeftAxis.SetMinorTickLabelSide(s);
}

void CSkarvelGraph::SetTitleHeight(double h)
{
    m_BottomAxis.SetTitleHeight(h);
    m_LeftAxis.SetTitleHeight(h);
}

void CSkarvelGraph::SetTitleOffset(double o)
{
    m_BottomAxis.SetTitleOffset(o);
    m_LeftAxis.SetTitleOffset(o);
}

void CSkarvelGraph::SetMajorTickLength(double v)
{
    for (int i = 0; i < 4; ++i)
        Axes(i)->SetMajorTickLength(v);
}

void CSkarvelGraph::SetMinorTickLength(double v)
{
    for (int i = 0; i < 4; ++i)
        Axes(i)->SetMinorTickLength(v);
}

// One height serves major and minor labels, and GetTickLabelHeight reads back the major one of the
// bottom axis.
void CSkarvelGraph::SetTickLabelHeight(double h)
{
    m_BottomAxis.SetMajorTickLabelHeight(h);
    m_BottomAxis.SetMinorTickLabelHeight(h);
    m_LeftAxis.SetMajorTickLabelHeight(h);
    m_LeftAxis.SetMinorTickLabelHeight(h);
}

void CSkarvelGraph::SetTickLabelOffset(double o)
{
    m_BottomAxis.SetMajorTickLabelOffset(o);
    m_BottomAxis.SetMinorTickLabelOffset(o);
    m_LeftAxis.SetMajorTickLabelOffset(o);
    m_LeftAxis.SetMinorTickLabelOffset(o);
}

void CSkarvelGraph::ShowMajorTicks(BOOL b)
{
    for (int i = 0; i < 4; ++i)
        Axes(i)->ShowMajorTicks(b);
}

void CSkarvelGraph::ShowMinorTicks(BOOL b)
{
    for (int i = 0; i < 4; ++i)
        Axes(i)->ShowMinorTicks(b);
}

// The top and right labels are switched off whatever b is, so showing labels never doubles the
// scale on the opposite sides.
void CSkarvelGraph::ShowMajorTickLabels(BOOL b)
{
    m_BottomAxis.ShowMajorTickLabels(b);
    m_LeftAxis.ShowMajorTickLabels(b);
    m_TopAxis.ShowMajorTickLabels(FALSE);
    m_RightAxis.ShowMajorTickLabels(FALSE);
}

void CSkarvelGraph::ShowMinorTickLabels(BOOL b)
{
    m_BottomAxis.ShowMinorTickLabels(b);
    m_LeftAxis.ShowMinorTickLabels(b);
    m_TopAxis.ShowMinorTickLabels(FALSE);
    m_RightAxis.ShowMinorTickLabels(FALSE);
}

void CSkarvelGraph::ApplyGraphSetting(const GraphSetting& r)
{
    SetName(FwCP936FieldToString(r.szName, SKARVEL_GRAPH_TEXT_SIZE));
    SetFrameColor(r.crFrameColor);
    SetColor(r.crFrameColor, 1);

    const QVPoint2<double> ll(r.dLowerLeftX, r.dLowerLeftY);
    const QVPoint2<double> ur(r.dUpperRightX, r.dUpperRightY);
    // This order matters: SetUpperRightPt takes the start points written by the line before it,
    // and would otherwise build the sides from the old corner.
    SetLowerLeftPt(ll);
    SetUpperRightPt(ur);

    SetTitleHeight(r.dTitleHeight);
    SetTitleOffset(r.dTitleOffset);
    SetTickLabelHeight(r.dTickLabelHeight);
    SetTickLabelOffset(r.dTickLabelOffset);
    SetMajorTickLength(r.dMajorTickLength);
    SetMinorTickLength(r.dMinorTickLength);
    SetXMajorTickInterval(r.dXMajorTickInterval);
    SetYMajorTickInterval(r.dYMajorTickInterval);
    SetXMinorTickInterval(r.dXMinorTickInterval);
    SetYMinorTickInterval(r.dYMinorTickInterval);

    // The scales show model coordinates.
    SetXStartValue(ll.x);
    SetYStartValue(ll.y);
    SetXEndValue(ur.x);
    SetYEndValue(ur.y);

    // Fixed sides: every tick points into the frame, the bottom and left
    // labels and titles lie outside it. The record's tick switches are not
    // used here.
    SetXTickLabelSide(1);
    SetYTickLabelSide(0);
    SetXTickSide(1);
    SetYTickSide(0);
    ShowMajorTicks(TRUE);
    ShowMinorTicks(TRUE);

    SetXTitle(FwCP936FieldToString(r.szXTitle, SKARVEL_GRAPH_TEXT_SIZE));
    SetYTitle(FwCP936FieldToString(r.szYTitle, SKARVEL_GRAPH_TEXT_SIZE));
    SetXTitleSide(1);
    SetYTitleSide(0);

    ShowMajorTickLabels(r.bShowMajorTickLabels);
    ShowMinorTickLabels(r.bShowMinorTickLabels);
}
