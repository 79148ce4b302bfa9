/*
 * Turns the lists and settings of a slope document into a Word report; the figures are read and
 * formatted here, not computed. WriteReport checks the document, then a local Writer creates the
 * file and runs the sections in print order, after which the interface saves it. Sections send
 * paragraphs through Text and tables through Table and Cell, sharing one paragraph and one font
 * record that are refilled for each paragraph. A section with nothing to list still prints its
 * numbered heading, so the numbers 1 to 5 stay fixed. The picture of the model has to be on disk
 * before the report starts and is deleted by the end of it.
 */
#include "QVWordReport.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "fw_shell.h"
#include "fw_winmsg.h"

#include "QVBndFrc.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterials.h"
#include "SkarvelModule.h"
#include "WordInterface.h"
#include "fw_drives.h"

namespace
{
// Numbers of string resources passed to SkarvelLoadString. They are separate from the method and
// surface codes of the document, so the two switches below do the mapping; a change here must go
// with the resource table.
enum
{
    IDS_SURFACE_ARC = 23,
    IDS_SURFACE_PLINE = 24,
    IDS_SURFACE_CUSTOM_ARC = 25,
    IDS_SURFACE_CUSTOM_PLINE = 26,
    IDS_METHOD_BISHOP = 27,
    IDS_METHOD_SWEDISH = 28,
    IDS_METHOD_JANBU = 29,
    IDS_METHOD_PLANE = 30,
    IDS_METHOD_THRUST = 31,
    IDS_SURFACE_JOINT = 801
};

const char* const kChinese = "宋体";
const char* const kWestern = "Times New Roman";

// struct tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes 2025
// and 1. localtime_r fills the local buffer instead of a static one shared with other callers.
SkarvelReportTime LocalNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

CString Fmt2(double v)
{
    CString s;
    s.Format("%.2lf", v);
    return s;
}

// Maps the document's surface kind to its display text for the parameter table. The searched and
// the given variants of arc and polyline have separate texts.
CString SurfaceKindName(int kind)
{
    switch (kind)
    {
    case SKARVEL_SURFACE_SEARCH_ARC:
        return SkarvelLoadString(IDS_SURFACE_ARC);
    case SKARVEL_SURFACE_SEARCH_PLINE:
        return SkarvelLoadString(IDS_SURFACE_PLINE);
    case SKARVEL_SURFACE_GIVEN_ARC:
        return SkarvelLoadString(IDS_SURFACE_CUSTOM_ARC);
    case SKARVEL_SURFACE_GIVEN_PLINE:
        return SkarvelLoadString(IDS_SURFACE_CUSTOM_PLINE);
    case SKARVEL_SURFACE_JOINT:
        return SkarvelLoadString(IDS_SURFACE_JOINT);
    default:
        return CString(); // a kind without a text leaves the cell empty
    }
}

// The settings of one report and the calls it makes, in the report's order.
class Writer
{
public:
    // Graphic data is dereferenced straight away, so a Writer may only be made for a document that
    // has it; WriteReport tests this first. The interface and the document are borrowed and must
    // outlive the Writer.
    Writer(WordInterface& w, CSkarvelDoc* doc) : m_w(w), m_pDoc(doc), m_gd(*doc->GetGraphicData()) {}

    // The order of the calls is the order of the printed report. The document must be created
    // first, and the two shared format records must exist before the first Text call, which
    // dereferences them.
    void Run(const CString& path)
    {
        m_w.CreatDoc(path, 1);
        m_pf.reset(new ParagraphFormat{0, 0, 2.0f, 0.5f, 0.5f, 1.0f, 3, 0, 0, 1});
        m_fs.reset(new FontStyle{kChinese, kWestern, 5.0f, 0, 0, 0, 0, 0, 0, 0.0f});
        // Header cells and value cells differ only in the bold flag, the argument after the size.
        m_w.SetFontStyle(m_header, kChinese, kWestern, 5.0f, 1, 0, 0, 0, 0, 0, 0.0f);
        m_w.SetFontStyle(m_value, kChinese, kWestern, 5.0f, 0, 0, 0, 0, 0, 0, 0.0f);

        Text(kTitlePara, kTitleFont, "边坡稳定分析—计算报告", 1);
        // An empty std::function tests as false, so the local time is used until a clock is set.
        const SkarvelReportTime t = CQVWordReport::s_Clock ? CQVWordReport::s_Clock() : LocalNow();
        CString date;
        // The precision in %.2d pads with a zero: month 3, day 7 prints as "03-07".
        date.Format("%d-%.2d-%.2d %.2d:%.2d:%.2d", t.nYear, t.nMonth, t.nDay, t.nHour, t.nMinute, t.nSecond);
        Text(kTitlePara, kDateFont, date, 1);
        SoilLayers();
        Reinforcements();
        Loads();
        Parameters();
        Results();
        SlipSurfaces();
    }

private:
    enum Para
    {
        kTitlePara,
        kHeadingPara,
        kResultPara,
        kIndentedPara,
        kCaptionPara
    };
    enum Font
    {
        kTitleFont,
        kDateFont,
        kHeadingFont,
        kTextFont,
        kCaptionFont
    };

    // Loads the preset of one paragraph kind into the given record. The record is passed in
    // because the picture caption has one of its own beside the shared m_pf.
    void SetPara(ParagraphFormat& pf, Para p)
    {
        switch (p)
        {
        case kTitlePara:
            m_w.SetParaFormat(pf, 2.0f, 5.0f, 2.0f, 0.6f, 0.6f, 1.5f, 1, 1, 0, 1);
            break;
        case kHeadingPara:
            m_w.SetParaFormat(pf, 0, 0, 0, 0.5f, 0.5f, 1.0f, 3, 0, 0, 1);
            break;
        case kResultPara:
            m_w.SetParaFormat(pf, 0, 0, 2.0f, 0.5f, 0.5f, 1.0f, 0, 0, 0, 1);
            break;
        case kIndentedPara:
            m_w.SetParaFormat(pf, 2.0f, 0, 2.0f, 0.5f, 0.5f, 1.0f, 0, 0, 0, 1);
            break;
        case kCaptionPara:
            m_w.SetParaFormat(pf, 0, 0, 0, 0, 0, 1.0f, 1, 0, 0, 1);
            break;
        }
    }

    // Both arrays are indexed by the Font enum, so a new enumerator needs an entry at the same
    // position in each of them. kHeadingFont, for instance, is index 2: size 4.5 and bold.
    void SetFont(FontStyle& fs, Font f)
    {
        static const float kSize[] = {2.0f, 5.0f, 4.5f, 4.5f, 4.5f};
        static const int kBold[] = {1, 0, 1, 0, 1};
        m_w.SetFontStyle(fs, kChinese, kWestern, kSize[f], kBold[f], 0, 0, 0, 0, 0, 0.0f);
    }

    // Both records are refilled on each call, so a paragraph does not inherit the look of the one
    // before it. The callers pass mode 0 for a heading that is directly followed by a table and 1
    // for other paragraphs.
    void Text(Para p, Font f, const CString& text, int mode)
    {
        SetPara(*m_pf, p);
        SetFont(*m_fs, f);
        m_w.ExportTxt(text, 0, mode, m_pf.get(), m_fs.get());
    }

    // A table whose first row is the headers.
    void Table(const char* caption, const std::vector<const char*>& headers, int rows)
    {
        // One row more than the data needs, for the headers. Rows and columns count from 1: three
        // data rows give a table of four, with headers in row 1 and data in rows 2 to 4. This is
        // why the sections start their row counter at 2.
        m_w.CreatTable(rows + 1, (int)headers.size(), caption, 0, nullptr, nullptr);
        for (size_t c = 0; c < headers.size(); ++c)
            m_w.FillTable(1, (int)c + 1, headers[c], &m_header);
    }

    // A null style is passed here, whereas the header cells and the parameter table name theirs.
    void Cell(int row, int col, const CString& text) { m_w.FillTable(row, col, text, nullptr); }

    // Prints one row per entry of the soil area list, taking the figures from the soil type the
    // area refers to by number. The row count is fixed when the table is made, so the loop must
    // fill exactly one row for each entry.
    void SoilLayers()
    {
        CQVDrwList& list = *m_gd.m_pSoilAreaList;
        if (list.IsEmpty())
        {
            Text(kHeadingPara, kHeadingFont, "1.土层(无)", 1);
            return;
        }
        Text(kHeadingPara, kHeadingFont, "1.土层属性", 0);
        Table("土层", {"土层名", "土体类型", "容重(kN/m3)", "粘聚力(kPa)", "内摩擦角(°)"}, (int)list.GetCount());
        int row = 2;
        for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++row)
        {
            CQVDrwGeneral* obj = list.GetNext(pos);
            // An entry that is no soil area is looked up under number -1 instead of being skipped;
            // skipping it would leave the table a row short of its count.
            CQVSoilArea* area = dynamic_cast<CQVSoilArea*>(obj);
            const SoilType t = SkarvelLookup(m_gd.m_pSoilTypes, area ? area->GetSoilTypeNo() : -1);
            Cell(row, 1, obj->GetName());
            Cell(row, 2, SkarvelMaterialName(t));
            Cell(row, 3, Fmt2(t.dUnitWeight));
            Cell(row, 4, Fmt2(t.dCohesion));
            Cell(row, 5, Fmt2(t.dFrictionAngle));
        }
    }

    // Shared body of the five reinforcement tables. It fills columns 1 and 2 with the object's
    // name and the name of its material; lookup fetches the material record of an object, and fill
    // writes that record from column 3 on. The headers passed in must therefore start with name
    // and type and then follow the order used by fill. An empty list produces no table.
    template <class Obj, class Record, class Lookup, class Fill>
    void ReinforcementTable(CQVDrwList& list, const char* caption, const std::vector<const char*>& headers,
                            Lookup lookup, Fill fill)
    {
        if (list.IsEmpty())
            return;
        Table(caption, headers, (int)list.GetCount());
        int row = 2;
        for (POSITION pos = list.GetHeadPosition(); pos != NULL; ++row)
        {
            CQVDrwGeneral* obj = list.GetNext(pos);
            const Obj* o = dynamic_cast<const Obj*>(obj);
            // An entry of another class keeps this value-initialised record and gets an empty type
            // cell, but still takes its row, so the later rows stay aligned with the count.
            Record r{};
            if (o)
                r = lookup(*o);
            Cell(row, 1, obj->GetName());
            Cell(row, 2, o ? SkarvelMaterialName(r) : CString());
            fill(row, r);
        }
    }

    // Only when all five lists are empty does the "none" heading appear. Otherwise the lists that
    // have entries each get a table under one common heading.
    void Reinforcements()
    {
        CSkarvelGraphicData& g = m_gd;
        if (g.m_pSoilNailList->IsEmpty() && g.m_pSoilAnchorList->IsEmpty() && g.m_pAntiSlidePileList->IsEmpty() &&
            g.m_pRetainingWallList->IsEmpty() && g.m_pGeoTextileList->IsEmpty())
        {
            Text(kHeadingPara, kHeadingFont, "2.加筋结构(无)", 1);
            return;
        }
        Text(kHeadingPara, kHeadingFont, "2.加筋结构", 0);
        ReinforcementTable<CQVSoilNail, SoilNailType>(
            *g.m_pSoilNailList, "土钉",
            {"土钉名", "土钉类型", "钻孔直径(m)", "截面积(m2)", "抗拉强度(kPa)", "与岩土介质粘结力(kPa)",
             "水平间距(m)"},
            [&g](const CQVSoilNail& o) { return SkarvelLookup(g.m_pSoilNailTypes, o.GetSoilNailTypeNo()); },
            [&](int row, const SoilNailType& r) {
                CString s;
                // Five decimals, because a bar's section in square metres is tiny: 0.00049 prints
                // as "0.00049" here but would be "0.00" through Fmt2.
                s.Format("%.5lf", r.dDiameter);
                Cell(row, 3, s);
                s.Format("%.5lf", r.dArea);
                Cell(row, 4, s);
                Cell(row, 5, Fmt2(r.dTensileStrength));
                Cell(row, 6, Fmt2(r.dBondStrength));
                Cell(row, 7, Fmt2(r.dSpacing));
            });
        ReinforcementTable<CQVSoilAnchor, SoilAnchorType>(
            *g.m_pSoilAnchorList, "土锚",
            {"土锚名", "土锚类型", "非锚固段长度", "锚固段长度", "非锚固段截面积(m2)", "非锚固段抗剪强度(kPa)",
             "非锚固段抗拉强度(kPa)", "锚固段周边土体抗剪强度(kPa)", "锚固体直径"},
            [&g](const CQVSoilAnchor& o) { return SkarvelLookup(g.m_pSoilAnchorTypes, o.GetSoilAnchorTypeNo()); },
            [&](int row, const SoilAnchorType& r) {
                // The order of the array is the order of the headers from the third on; its seven
                // values land in columns 3 to 9. A new value needs a header and a higher loop
                // bound as well.
                const double v[] = {r.dFreeLength,          r.dAnchoredLength, r.dFreeArea, r.dFreeShearStrength,
                                    r.dFreeTensileStrength, r.dBondStrength,   r.dDiameter};
                for (int i = 0; i < 7; ++i)
                    Cell(row, 3 + i, Fmt2(v[i]));
            });
        ReinforcementTable<CQVAntiSlidePile, AntiSlidePileType>(
            *g.m_pAntiSlidePileList, "抗滑桩",
            {"抗滑桩名", "抗滑桩类型", "截面积(m2)", "抗剪强度(kPa)", "抗拉强度(kPa)"},
            [&g](const CQVAntiSlidePile& o) {
                return SkarvelLookup(g.m_pAntiSlidePileTypes, o.GetAntiSlidePileTypeNo());
            },
            [&](int row, const AntiSlidePileType& r) {
                Cell(row, 3, Fmt2(r.dArea));
                Cell(row, 4, Fmt2(r.dShearStrength));
                Cell(row, 5, Fmt2(r.dTensileStrength));
            });
        ReinforcementTable<CQVRetainingWall, RetainingWallType>(
            *g.m_pRetainingWallList, "挡土墙", {"挡土墙名", "挡土墙类型", "厚度(m2)", "抗剪强度(kPa)"},
            [&g](const CQVRetainingWall& o) {
                return SkarvelLookup(g.m_pRetainingWallTypes, o.GetRetainingWallTypeNo());
            },
            [&](int row, const RetainingWallType& r) {
                Cell(row, 3, Fmt2(r.dThickness));
                Cell(row, 4, Fmt2(r.dShearStrength));
            });
        ReinforcementTable<CQVGeoTextile, GeoTextileType>(
            *g.m_pGeoTextileList, "土工布", {"土工布名", "土工布类型", "每延米抗拉力(kN)", "粘结强度(kPa)"},
            [&g](const CQVGeoTextile& o) { return SkarvelLookup(g.m_pGeoTextileTypes, o.GetGeoTextileTypeNo()); },
            [&](int row, const GeoTextileType& r) {
                Cell(row, 3, Fmt2(r.dTensileStrength));
                Cell(row, 4, Fmt2(r.dBondStrength));
            });
    }

    // Both kinds of load are collected into vectors before anything is printed. The filtered
    // counts decide between the "none" heading and the tables, and they give the row counts, which
    // have to be known when a table is created. The vectors only point at objects held by the
    // lists.
    void Loads()
    {
        // The strip loads are gathered now, so a report before a run or after
        // an edit lists the live ones only.
        m_pDoc->UpdateDistributedLoads();
        std::vector<CQVConcentrationLoad*> points;
        for (POSITION pos = m_gd.m_pConcentrationLoadList->GetHeadPosition(); pos != NULL;)
        {
            CQVConcentrationLoad* l = dynamic_cast<CQVConcentrationLoad*>(m_gd.m_pConcentrationLoadList->GetNext(pos));
            // Deleted point loads can still be in the list, so the list's own count would be too
            // high for the table.
            if (l && !l->IsDeleted())
                points.push_back(l);
        }
        std::vector<CQVBndFrc*> strips;
        for (POSITION pos = m_gd.m_pDistributedLoadList->GetHeadPosition(); pos != NULL;)
            if (CQVBndFrc* f = dynamic_cast<CQVBndFrc*>(m_gd.m_pDistributedLoadList->GetNext(pos)))
                strips.push_back(f);
        if (points.empty() && strips.empty())
        {
            Text(kHeadingPara, kHeadingFont, "3.坡面荷载(无)", 1);
            return;
        }
        Text(kHeadingPara, kHeadingFont, "3.坡面荷载", 0);
        if (!points.empty())
        {
            static const char* const kDirection[] = {"上", "下", "左", "右"};
            Table("集中荷载", {"荷载名", "荷载作用点", "作用方向", "荷载大小(kN)"}, (int)points.size());
            for (size_t i = 0; i < points.size(); ++i)
            {
                const int row = (int)i + 2;
                CQVConcentrationLoad* l = points[i];
                CString at;
                at.Format("(%.2lf,%.2lf)", l->ToPoint().x, l->ToPoint().y);
                Cell(row, 1, l->GetName());
                Cell(row, 2, at);
                const int d = l->GetDirection();
                // The stored direction is an index into kDirection; a number outside 0 to 3 leaves
                // the cell empty instead of reading past the array.
                Cell(row, 3, d >= 0 && d <= 3 ? kDirection[d] : "");
                Cell(row, 4, Fmt2(l->GetMagnitude()));
            }
        }
        if (!strips.empty())
        {
            Table("分布荷载",
                  {"荷载名", "施加对象", "坐标类型", "起点Fn(Fx)", "终点Fn(Fx)", "起点Fs(Fy)", "终点Fs(Fy)"},
                  (int)strips.size());
            for (size_t i = 0; i < strips.size(); ++i)
            {
                const int row = (int)i + 2;
                CQVBndFrc* f = strips[i];
                CQVBndFrc* end = f->GetNode2Frc();
                CQVDrwGeneral* carrier = f->GetObjectA();
                const double* v = f->GetFrcValue();
                // A strip without a second node counts as uniform: the end columns repeat the
                // start values, so a start of 10 prints 10.00 under both. Columns 4 to 7 pair
                // start and end for the first component, then for the second, hence v[0], w[0],
                // v[1], w[1].
                const double* w = end ? end->GetFrcValue() : v;
                Cell(row, 1, f->GetName());
                Cell(row, 2, carrier ? carrier->GetName() : CString());
                Cell(row, 3, f->GetCoordOption() == 0 ? "局部坐标" : "整体坐标");
                Cell(row, 4, Fmt2(v[0]));
                Cell(row, 5, Fmt2(w[0]));
                Cell(row, 6, Fmt2(v[1]));
                Cell(row, 7, Fmt2(w[1]));
            }
        }
    }

    // Fills a fixed grid of four rows with two label and value pairs each: labels in columns 1 and
    // 3, the values to their right. Codes that match no known choice leave the value cell empty,
    // so an unexpected setting shows as a gap and not as a wrong word.
    void Parameters()
    {
        static const char* const kDirection[] = {"自动设定", "左->右", "右->左"};
        Text(kHeadingPara, kHeadingFont, "4.其它计算参数", 0);
        m_w.CreatTable(4, 4, "   ", 0, nullptr, nullptr);
        auto label = [&](int r, int c, const char* t) { m_w.FillTable(r, c, t, &m_header); };
        auto value = [&](int r, int c, const CString& t) { m_w.FillTable(r, c, t, &m_value); };
        label(1, 1, "滑动面类型");
        value(1, 2, SurfaceKindName(m_gd.m_nSlipSurfaceKind));
        label(1, 3, "分析方法");
        value(1, 4, SkarvelMethodName(m_gd.m_nMethod));
        label(2, 1, "滑动方向");
        const int d = m_gd.m_nSlipDirection;
        value(2, 2, d >= 0 && d <= 2 ? kDirection[d] : "");
        label(2, 3, "土条数");
        CString n;
        n.Format("%d", m_gd.m_nSlices);
        value(2, 4, n);
        label(3, 1, "计算应力模式");
        value(3, 2, m_gd.m_nStressMode == 0 ? "总应力法" : m_gd.m_nStressMode == 1 ? "有效应力法" : "");
        label(3, 3, "是否考虑地震力");
        // Three outcomes: 1 prints yes, 0 prints no, any other number prints nothing. The seepage
        // cell below has two, since any non-zero value there is a yes.
        value(3, 4, m_gd.m_bEarthquake == 1 ? "是" : m_gd.m_bEarthquake == 0 ? "否" : "");
        label(4, 1, "是否考虑渗流");
        value(4, 2, m_gd.m_bSeepage ? "是" : "否");
        label(4, 3, "水平地震系数");
        CString k;
        k.Format("%.4lf", m_gd.m_dSeismicCoefficient);
        value(4, 4, k);
    }

    // Places the picture of the model under its heading, with a caption style of its own. The
    // picture is not drawn here; it must already lie at the resolved path when the report is
    // started.
    void Results()
    {
        Text(kHeadingPara, kHeadingFont, "5.计算结果", 1);
        std::unique_ptr<PicCaptionStyle> cs(new PicCaptionStyle{
            {kChinese, kWestern, 5.0f, 0, 0, 0, 0, 0, 0, 0.0f}, {0, 0, 0, 0.3f, 0, 1.0f, 1, 1, 0, 1}, 1});
        SetPara(cs->para, kCaptionPara);
        SetFont(cs->font, kCaptionFont);
        PicFormat format = {{0.5f, 0.5f, 0.5f, 0.5f}, 0};
        const CString picture = AfxResolveDrivePath("C:\\ScreenPic.bmp");
        m_w.ExportPic(picture, "边坡稳定分析模型", 0, &format, cs.get());
        // ExportPic has to be finished with the file when it returns, because the file is deleted
        // right here, before the document is saved.
        std::remove(picture);
    }

    // Finds the name of the construction stage in which an object was added: the stage and
    // increment pair is turned into an index, and the index into a name. Used for the searched
    // surfaces.
    CString StageName(CQVDrwGeneral* obj)
    {
        WORD stage = 0, increment = 0;
        obj->GetAddStage(&stage, &increment);
        CString name;
        m_pDoc->GetStageName(m_pDoc->Stage2Index(stage, increment), &name);
        return name;
    }

    // Prints the method and the factor of safety as one text with a line break inside. The casts
    // give the variadic Format plain character pointers for its %s. A factor of 1.23456 prints as
    // 1.2346.
    void Factor(Para p, int method, double factor, const CString& prefix)
    {
        CString text;
        text.Format("%s%s\n安全系数Fs = %.4lf", (const char*)prefix, (const char*)SkarvelMethodName(method), factor);
        Text(p, kTextFont, text, 1);
    }

    void CentreLine(Para p, CQVSlideArc* arc)
    {
        CString text;
        text.Format("圆心坐标:(%.2lf,%.2lf),半径:%.2lf", arc->GetCenter().x, arc->GetCenter().y, arc->GetRadius());
        Text(p, kTextFont, text, 1);
    }

    // Starts a numbered group. The counter belongs to the caller and rises only when a group is
    // really printed, so the numbers have no gaps: with just searched arcs and joint surfaces
    // present, they become (1) and (2).
    void Block(int& number, const CString& title)
    {
        CString heading;
        heading.Format("(%d) 、", ++number);
        Text(kHeadingPara, kHeadingFont, heading + title, 1);
    }

    template <class S>
    static S* As(CQVDrwGeneral* o)
    {
        return dynamic_cast<S*>(o);
    }

    // Prints up to five groups, one for each list that has entries. Results of a search carry the
    // name of their stage in front of the method; given and joint surfaces print their own name
    // first and the factor indented below it. Arcs add a line with centre and radius, which
    // polylines do not have. Entries of an unexpected class are passed over, which is harmless
    // here because no row count depends on them.
    void SlipSurfaces()
    {
        CSkarvelGraphicData& g = m_gd;
        if (g.m_pDangerousArcList->IsEmpty() && g.m_pCustomArcList->IsEmpty() && g.m_pDangerousPLineList->IsEmpty() &&
            g.m_pCustomPLineList->IsEmpty() && g.m_pJointPLineList->IsEmpty())
        {
            Text(kHeadingPara, kTextFont, "无滑裂面!!!", 1);
            return;
        }
        int number = 0;
        if (!g.m_pDangerousArcList->IsEmpty())
        {
            Block(number, "最危险圆弧滑动面");
            for (POSITION pos = g.m_pDangerousArcList->GetHeadPosition(); pos != NULL;)
                if (CQVSlideArc* a = As<CQVSlideArc>(g.m_pDangerousArcList->GetNext(pos)))
                {
                    Factor(kResultPara, a->GetMethod(), a->GetSafetyFactor(), StageName(a) + "  ");
                    CentreLine(kResultPara, a);
                }
        }
        if (!g.m_pCustomArcList->IsEmpty())
        {
            Block(number, SkarvelLoadString(IDS_SURFACE_CUSTOM_ARC));
            for (POSITION pos = g.m_pCustomArcList->GetHeadPosition(); pos != NULL;)
                if (CQVSlideArc* a = As<CQVSlideArc>(g.m_pCustomArcList->GetNext(pos)))
                {
                    Text(kResultPara, kTextFont, a->GetName(), 1);
                    Factor(kIndentedPara, a->GetMethod(), a->GetSafetyFactor(), CString());
                    CentreLine(kIndentedPara, a);
                }
        }
        if (!g.m_pDangerousPLineList->IsEmpty())
        {
            Block(number, "最危险折线滑动面");
            for (POSITION pos = g.m_pDangerousPLineList->GetHeadPosition(); pos != NULL;)
                if (CQVPLine* l = As<CQVPLine>(g.m_pDangerousPLineList->GetNext(pos)))
                    Factor(kResultPara, l->GetMethod(), l->GetSafetyFactor(), StageName(l) + "  ");
        }
        if (!g.m_pCustomPLineList->IsEmpty())
        {
            Block(number, SkarvelLoadString(IDS_SURFACE_CUSTOM_PLINE));
            for (POSITION pos = g.m_pCustomPLineList->GetHeadPosition(); pos != NULL;)
                if (CQVPLine* l = As<CQVPLine>(g.m_pCustomPLineList->GetNext(pos)))
                {
                    Text(kResultPara, kTextFont, l->GetName(), 1);
                    Factor(kIndentedPara, l->GetMethod(), l->GetSafetyFactor(), CString());
                }
        }
        if (!g.m_pJointPLineList->IsEmpty())
        {
            Block(number, SkarvelLoadString(IDS_SURFACE_JOINT));
            for (POSITION pos = g.m_pJointPLineList->GetHeadPosition(); pos != NULL;)
                if (CQVJointPLine* l = As<CQVJointPLine>(g.m_pJointPLineList->GetNext(pos)))
                {
                    Text(kResultPara, kTextFont, l->GetName(), 1);
                    Factor(kIndentedPara, l->GetMethod(), l->GetSafetyFactor(), CString());
                }
        }
    }

    WordInterface& m_w;
    CSkarvelDoc* m_pDoc;
    CSkarvelGraphicData& m_gd;
    std::unique_ptr<ParagraphFormat> m_pf;
    std::unique_ptr<FontStyle> m_fs;
    // Table cells receive the addresses of these two, so they are members that live as long as the
    // Writer and not locals of a section.
    FontStyle m_header{}, m_value{};
};
} // namespace

std::function<SkarvelReportTime()> CQVWordReport::s_Clock;
// ShellExecute reports success by a value above 32; smaller values are error codes, so callers
// compare the result and do not test it for null.
std::function<HINSTANCE(const CString&)> CQVWordReport::s_Open = [](const CString& path) {
    return ShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
};

CString SkarvelMethodName(int method)
{
    switch (method)
    {
    case SKARVEL_METHOD_BISHOP:
        return SkarvelLoadString(IDS_METHOD_BISHOP);
    case SKARVEL_METHOD_SWEDISH:
        return SkarvelLoadString(IDS_METHOD_SWEDISH);
    case SKARVEL_METHOD_THRUST:
        return SkarvelLoadString(IDS_METHOD_THRUST);
    case SKARVEL_METHOD_JANBU:
        return SkarvelLoadString(IDS_METHOD_JANBU);
    case SKARVEL_METHOD_PLANE:
        return SkarvelLoadString(IDS_METHOD_PLANE);
    default:
        return CString();
    }
}

// The caller sets m_pDoc before writing; while it is null, WriteReport returns FALSE and produces
// no report.
CQVWordReport::CQVWordReport() : m_pDoc(nullptr) {}
CQVWordReport::~CQVWordReport() = default;

// Swaps the extension of the resolved path. The dot is cut only when it comes after the last
// slash, so a dot in a folder name survives: "/a.b/Report" would become "/a.b/Report.docx". With
// neither dot nor slash both searches give -1 and nothing is cut.
CString CQVWordReport::ReportPath()
{
    CString doc = AfxResolveDrivePath("C:\\Report.doc");
    // The binary .doc has no writer here: the report is Office Open XML.
    const int dot = doc.ReverseFind('.');
    const int slash = doc.ReverseFind('/');
    if (dot > slash)
        doc = doc.Left(dot);
    return doc + ".docx";
}

BOOL CQVWordReport::WriteReport()
{
    WordInterface word;
    const CString path = ReportPath();
    // The folder has to be there before the report is created in it.
    AfxCreateFolderOf(path);
    return WriteReport(word, path);
}

// Does the actual work for both overloads. Without a document or its graphic data, no Writer is
// made and the interface is not touched, but the picture is still removed.
BOOL CQVWordReport::WriteReport(WordInterface& word, const CString& path)
{
    if (!m_pDoc || !m_pDoc->GetGraphicData())
    {
        std::remove(AfxResolveDrivePath("C:\\ScreenPic.bmp"));
        return FALSE;
    }
    // The picture file goes whatever happens to the report.
    struct RemovePicture
    {
        // Runs on leaving the function, also when an exception cuts the report short before the
        // picture section. After a normal run the file is already gone, and the failed second
        // remove has no effect.
        ~RemovePicture() { std::remove(AfxResolveDrivePath("C:\\ScreenPic.bmp")); }
    } removePicture;
    Writer(word, m_pDoc).Run(path);
    // The result of the save is the result of the report; the picture guard above is destroyed
    // only after this call.
    return word.SaveDoc();
}
