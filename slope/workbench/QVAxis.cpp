/*
 * Presents seven parts as one drawing object: storing, highlighting, measuring, drawing and
 * hit-testing an axis all come down to asking each part in turn. The parts lay themselves out from
 * one shared axis line, and some also from the tick sets, through pointers to sibling members that
 * every constructor and the assignment set again. Drawing marks the bounding box stale and
 * CalcBoundingBox renews it. Property editing is a pair of calls around one page pointer shared by
 * the whole class.
 */
#include "QVAxis.h"

#include "QVClassIcons.h"
#include "SkarvelChartPages.h"
#include "SkarvelModule.h"

// The versionable flag lets MFC load objects stored under another schema number and leaves telling
// them apart to Serialize; without it such a load throws.
IMPLEMENT_SERIAL(CQVAxis, CQVDrwGeneral, VERSIONABLE_SCHEMA | SKARVEL_AXIS_SCHEMA)

int CQVAxis::m_iClassID = 1001;
int CQVAxis::m_nImage = -1;
// Being static, it allows one open axis page at a time, whichever axis opened it.
CObject* CQVAxis::m_pPropertyPage = nullptr;

namespace
{
enum
{
    IDS_SKARVEL_AXIS = 1, // "坐标轴"
    IDB_SKARVEL_AXIS = 4002
};
} // namespace

CQVAxis::CQVAxis()
{
    // The class icon joins the trees' image list at its first GetImageIndex.
    SetLinks();
}

CQVAxis::CQVAxis(const CQVAxis& other) : CQVDrwGeneral(other)
{
    m_AxisLine = other.m_AxisLine;
    m_MajorLabel = other.m_MajorLabel;
    m_MinorLabel = other.m_MinorLabel;
    m_MajorTick = other.m_MajorTick;
    m_MinorTick = other.m_MinorTick;
    m_AxisStrokes = other.m_AxisStrokes;
    m_Title = other.m_Title;
    // Runs after the parts are copied, so no link can stay on the members of other, which may be
    // destroyed first.
    SetLinks();
}

CQVAxis& CQVAxis::operator=(const CQVAxis& other)
{
    if (this == &other)
        return *this;
    CQVDrwGeneral::operator=(other);
    m_AxisLine = other.m_AxisLine;
    m_MajorLabel = other.m_MajorLabel;
    m_MinorLabel = other.m_MinorLabel;
    m_MajorTick = other.m_MajorTick;
    m_MinorTick = other.m_MinorTick;
    m_AxisStrokes = other.m_AxisStrokes;
    m_Title = other.m_Title;
    SetLinks();
    return *this;
}

CQVAxis::~CQVAxis() = default;

// The links are plain addresses of members, valid as long as this axis lives at its place; a new
// part that needs the line or ticks must be added here.
void CQVAxis::SetLinks()
{
    m_Title.SetAxisLine(&m_AxisLine);
    m_MajorLabel.SetAxisLine(&m_AxisLine);
    m_MinorLabel.SetAxisLine(&m_AxisLine);
    m_MajorTick.SetAxisLine(&m_AxisLine);
    m_MinorTick.SetAxisLine(&m_AxisLine);
    m_AxisStrokes.SetAxisLine(&m_AxisLine);
    m_MinorTick.SetMajorTick(&m_MajorTick);
    m_AxisStrokes.SetMajorTick(&m_MajorTick);
    m_AxisStrokes.SetMinorTick(&m_MinorTick);
    m_MajorLabel.SetTick(&m_MajorTick);
    m_MinorLabel.SetTick(&m_MinorTick);
}

// The order of the part calls is the file format and differs from the declaration order; changing
// it makes stored axes unreadable.
void CQVAxis::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsLoading())
    {
        // The members read with the schema the base took.
        const UINT schema = ar.GetObjectSchema();
        // In MFC, GetObjectSchema hands the number out once and leaves -1 behind, so it is put
        // back for the parts.
        ar.SetObjectSchema(schema);
    }
    m_AxisLine.Serialize(ar);
    m_AxisStrokes.Serialize(ar);
    m_MajorTick.Serialize(ar);
    m_MinorTick.Serialize(ar);
    m_Title.Serialize(ar);
    m_MajorLabel.Serialize(ar);
    m_MinorLabel.Serialize(ar);
}

CQVDrwGeneral* CQVAxis::Copy() const { return new CQVAxis(*this); }
int CQVAxis::GetClassID() const { return m_iClassID; }
void CQVAxis::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_SKARVEL_AXIS); }
int CQVAxis::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, IDB_SKARVEL_AXIS); }

void CQVAxis::Highlight(BOOL on, BOOL syncTree)
{
    CQVDrwGeneral::Highlight(on, syncTree);
    m_AxisLine.m_bHighlighted = on;
    m_MajorTick.m_bHighlighted = on;
    m_MinorTick.m_bHighlighted = on;
    m_AxisStrokes.m_bHighlighted = on;
    m_Title.m_bHighlighted = on;
    m_MajorLabel.m_bHighlighted = on;
    m_MinorLabel.m_bHighlighted = on;
}

void CQVAxis::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // Frees a page left by a call that EndPropertyDlg never followed; deleting null does nothing.
    delete m_pPropertyPage;
    CQVAxisPropertyPage* page = new CQVAxisPropertyPage;
    m_pPropertyPage = page;
    if (list)
        page->SetObject(list);
    else
        page->SetObject(this);
    if (sheet)
    {
        // The sheet only keeps the pointer; the page is deleted in EndPropertyDlg.
        sheet->AddPage(page);
        sheet->SetActivePage(page);
    }
}

void CQVAxis::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    CQVAxisPropertyPage* page = static_cast<CQVAxisPropertyPage*>(m_pPropertyPage);
    // The edits are taken over before the page goes; on cancel they are dropped with it.
    if (page && ok)
        page->UpdateObject();
    delete page;
    m_pPropertyPage = nullptr;
}

void CQVAxis::CalcBoundingBox(const tagQVDRAWSETTING& settings)
{
    QVRect2<double> box, part;
    m_AxisLine.GetBoundingBox(&box);
    // Reset before each call, so a part that writes no box cannot pass on the previous one's.
    part = QVRect2<double>();
    m_MajorTick.GetBoundingBox(&part);
    UnionBlock(box, part);
    part = QVRect2<double>();
    m_MinorTick.GetBoundingBox(&part);
    UnionBlock(box, part);
    if (m_Title.IsShown())
        UnionBlock(box, m_Title.GetBoundingBox(settings));
    part = QVRect2<double>();
    m_AxisStrokes.GetBoundingBox(&part);
    UnionBlock(box, part);
    UnionBlock(box, m_MajorLabel.GetBoundingBox(settings));
    UnionBlock(box, m_MinorLabel.GetBoundingBox(settings));
    m_rcBoundingBox = box;
    m_bBoxDirty = 0;
}

void CQVAxis::Draw(const tagQVDRAWSETTING&) {}

void CQVAxis::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    // Texts first, lines after; the parts lay themselves out anew.
    const CAxisDrawScope scope(settings);
    m_Title.GDI_Draw(settings);
    m_MajorLabel.GDI_Draw(settings);
    m_MinorLabel.GDI_Draw(settings);
    m_AxisLine.GDI_Draw(settings.pDC, settings.pView);
    m_MajorTick.GDI_Draw(settings.pDC, settings.pView);
    m_MinorTick.GDI_Draw(settings.pDC, settings.pView);
    m_AxisStrokes.GDI_Draw(settings.pDC, settings.pView);
    // The new layout may have moved the parts, so the stored box no longer counts.
    m_bBoxDirty = 1;
}

BOOL CQVAxis::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_AxisLine.IsPointOn(settings, p) || m_MajorTick.IsPointOn(settings, p) ||
           m_MinorTick.IsPointOn(settings, p) || m_AxisStrokes.IsPointOn(settings, p) ||
           m_Title.IsPointOn(settings, p) || m_MajorLabel.IsPointOn(settings, p) ||
           m_MinorLabel.IsPointOn(settings, p);
}

// Returns TRUE even for a null text, so a caller can ask without a buffer. An axis from (2, 3) to
// (10, 3) gives "StartPt(2.0000, 3.0000), EndPt(10.0000, 3.0000)".
BOOL CQVAxis::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text)
        text->Format("StartPt(%.4f, %.4f), EndPt(%.4f, %.4f)", m_AxisLine.m_ptStart.x, m_AxisLine.m_ptStart.y,
                     m_AxisLine.m_ptEnd.x, m_AxisLine.m_ptEnd.y);
    return TRUE;
}
