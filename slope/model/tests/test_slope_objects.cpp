// The slope model's own drawing objects: class identity, the stored fields
// after each base, copies, tooltips with and without materials, the nail's
// direction angle, the load's tail and the structural plane's arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "skarvel_test_util.h"

namespace
{
typedef QVPoint2<double> P;

ByteVec Store(CObject& o)
{
    return StoreBytes([&](CArchive& ar) { o.Serialize(ar); });
}

template <class T>
std::unique_ptr<T> Reload(const ByteVec& bytes)
{
    auto obj = std::make_unique<T>();
    LoadBytes(bytes, [&](CArchive& ar) { obj->Serialize(ar); });
    return obj;
}

// Through the archive's object form: the class is found by its stored name
// and schema, as when a document is read.
CObject* ThroughObjectForm(CObject* obj)
{
    const ByteVec bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(obj); });
    CObject* back = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { back = ar.ReadObject(nullptr); });
    return back;
}

std::string Tip(CQVDrwGeneral& o)
{
    tagQVDRAWSETTING ds;
    CString s;
    EXPECT_TRUE(o.GetTipText(ds, &s));
    return std::string(s.GetString());
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST(SlopeObjects, EachClassAnswersItsIdNameAndSchemaAndComesBackByName)
{
    const struct
    {
        CQVDrwGeneral* obj;
        int id;
        const char* name;
        UINT schema;
    } cases[] = {
        {new CQVWaterLevelLine, 1001, "地下水位线", 9}, {new CQVOutLine, 1002, "边坡轮廓线", 15},
        {new CQVSoilNail, 1007, "土钉", 15},            {new CQVSoilAnchor, 1008, "土锚", 15},
        {new CQVGeoTextile, 1009, "土工布", 15},        {new CQVAntiSlidePile, 1010, "抗滑桩", 15},
        {new CQVRetainingWall, 1011, "挡土墙", 15},     {new CQVConcentrationLoad, 1012, "集中荷载", 9},
        {new CQVSoilArea, 1005, "土层", 9},             {new CQVSlideArc, 1004, "圆弧滑裂面", 9},
        {new CQVPLine, 1014, "折线型滑动面", 9},        {new CQVJointPLine, 1015, "折线型滑动面", 9},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CQVDrwGeneral> obj(c.obj);
        const CRuntimeClass* rc = obj->GetRuntimeClass();
        EXPECT_EQ(obj->GetClassID(), c.id) << rc->m_lpszClassName;
        CString name;
        obj->GetClassNameA(name);
        EXPECT_EQ(std::string(name.GetString()), c.name) << rc->m_lpszClassName;
        EXPECT_EQ(rc->m_wSchema & 0xFF, c.schema) << rc->m_lpszClassName;
        std::unique_ptr<CObject> back(ThroughObjectForm(obj.get()));
        ASSERT_NE(back, nullptr) << rc->m_lpszClassName;
        EXPECT_EQ(back->GetRuntimeClass(), rc);
        std::unique_ptr<CQVDrwGeneral> copy(obj->Copy());
        EXPECT_EQ(copy->GetRuntimeClass(), rc);
    }
}

// Each class stores its base's record and then exactly its own fields.
TEST(SlopeObjects, OwnFieldsFollowTheBaseRecord)
{
    CQVSoilNail nail;
    nail.FromPoint(P(1, 2));
    nail.ToPoint(P(3, -4));
    nail.SetSoilNailTypeNo(2);
    nail.SetSlopeNo(7);
    CQVLine line;
    line = nail;
    EXPECT_EQ(Store(nail), Bytes().raw(Store(line)).l(2).l(7).v);

    CQVGeoTextile geo;
    geo.SetGeoTextileTypeNo(5);
    CQVLine geoLine;
    geoLine = geo;
    EXPECT_EQ(Store(geo), Bytes().raw(Store(geoLine)).l(5).v);

    CQVOutLine out;
    CQVLine outLine;
    outLine = out;
    EXPECT_EQ(Store(out), Bytes().raw(Store(outLine)).l(-1).v); // a new segment has no soil

    CQVWaterLevelLine water;
    water.FromPoint(P(0, 14));
    CQVLine waterLine;
    waterLine = water;
    EXPECT_EQ(Store(water), Store(waterLine));

    CQVSoilAnchor anchor;
    anchor.SetStartPt(P(1, 2));
    anchor.SetIntersectPt(P(3, 4));
    anchor.SetEndPt(P(5, 6));
    anchor.SetSoilAnchorTypeNo(1);
    anchor.SetFreeLineColor(0x112233);
    anchor.SetFreeLineThickness(1.5f);
    anchor.SetAnchorLineColor(0x445566);
    anchor.SetAnchorLineThickness(2.5f);
    CQVDrwGeneral base;
    base = anchor;
    EXPECT_EQ(Store(anchor), Bytes()
                                 .raw(Store(base))
                                 .dbl(1).dbl(2).dbl(3).dbl(4).dbl(5).dbl(6)
                                 .l(1).d(0x112233).f(1.5f).d(0x445566).f(2.5f)
                                 .v);

    CQVConcentrationLoad load; // direction down and 10 kN until the creator sets them
    load.ToPoint(P(5, 2));
    CQVLine loadLine;
    loadLine = load;
    EXPECT_EQ(Store(load), Bytes().raw(Store(loadLine)).dbl(0).dbl(0).dbl(0).dbl(0.25).l(1).dbl(10.0).v);

    CQVSoilArea area;
    CQVPlane plane;
    plane = area;
    EXPECT_EQ(Store(area), Bytes().raw(Store(plane)).l(-1).v);

    CQVSlideArc arc;
    CQVArc plainArc;
    plainArc = arc;
    EXPECT_EQ(Store(arc), Bytes().raw(Store(plainArc)).dbl(-1.0).l(0).v);

    CQVPLine pl;
    CQVPolyLine plainPl;
    plainPl = pl;
    EXPECT_EQ(Store(pl), Bytes().raw(Store(plainPl)).dbl(0.0).l(3).v);

    CQVJointPLine joint;
    joint.AddSegmentStrength(10.0, 20.0);
    CQVPolyLine plainJoint;
    plainJoint = joint;
    EXPECT_EQ(Store(joint), Bytes().raw(Store(plainJoint)).w(1).dbl(10.0).w(1).dbl(20.0).dbl(0.0).l(3).v);
}

// Reading gives back every own field; fields that no constructor set are
// never stored undefined (the defaults above), and the stroke caches are
// rebuilt from the read points.
TEST(SlopeObjects, ReadingGivesBackPointsIndexesAndValues)
{
    CQVSoilNail nail;
    nail.FromPoint(P(1, 2));
    nail.ToPoint(P(3, 4));
    nail.SetSoilNailTypeNo(3);
    nail.SetSlopeNo(9);
    auto n2 = Reload<CQVSoilNail>(Store(nail));
    EXPECT_EQ(n2->FromPoint().x, 1);
    EXPECT_EQ(n2->ToPoint().y, 4);
    EXPECT_EQ(n2->GetSoilNailTypeNo(), 3);
    EXPECT_EQ(n2->GetSlopeNo(), 9);

    CQVRetainingWall wall;
    wall.SetRetainingWallTypeNo(4);
    EXPECT_EQ(Reload<CQVRetainingWall>(Store(wall))->GetRetainingWallTypeNo(), 4);
    CQVAntiSlidePile pile;
    pile.SetAntiSlidePileTypeNo(6);
    EXPECT_EQ(Reload<CQVAntiSlidePile>(Store(pile))->GetAntiSlidePileTypeNo(), 6);

    CQVSoilAnchor anchor;
    anchor.SetStartPt(P(0.1, 0.2));
    anchor.SetIntersectPt(P(1.0 / 3, 2.0 / 3));
    anchor.SetEndPt(P(-7, 1e-9));
    anchor.SetFreeLineThickness(0.3f);
    auto a2 = Reload<CQVSoilAnchor>(Store(anchor));
    EXPECT_EQ(Store(*a2), Store(anchor));
    EXPECT_EQ(a2->GetIntersectPt().x, 1.0 / 3);
    EXPECT_EQ(a2->GetFreeLineThickness(), 0.3f);

    CQVWaterLevelLine water;
    water.FromPoint(P(0, 0));
    water.ToPoint(P(10, 0));
    auto w2 = Reload<CQVWaterLevelLine>(Store(water));
    EXPECT_TRUE(w2->GetSymbols().GetStrokeList().IsEmpty());
    w2->BuildSymbols();
    EXPECT_EQ(w2->GetSymbols().GetStrokeList().GetCount(), 8); // two triangles, two circles

    CQVSlideArc arc;
    arc.SetSafetyFactor(1.25);
    arc.SetMethod(1);
    auto arc2 = Reload<CQVSlideArc>(Store(arc));
    EXPECT_EQ(arc2->GetSafetyFactor(), 1.25);
    EXPECT_EQ(arc2->GetMethod(), 1);
}

TEST(SlopeObjects, NailDirectionAngleAndLength)
{
    const struct
    {
        P a, b;
        double degrees;
    } cases[] = {
        {P(0, 0), P(1, -1), 315.0}, {P(0, 0), P(-1, 0), 180.0}, {P(0, 0), P(1, 0), 0.0},
        {P(0, 0), P(0, 1), 90.0},   {P(2, 2), P(1, 1), 225.0},
        {P(5, 5), P(5 + 0.5e-5, 5 - 0.5e-5), 0.0}, // within g_tolerance: 0, never NaN
    };
    for (const auto& c : cases)
    {
        CQVSoilNail nail;
        nail.FromPoint(c.a);
        nail.ToPoint(c.b);
        EXPECT_NEAR(nail.GetDirectionAngle(), c.degrees, 1e-9) << c.b.x << "," << c.b.y;
        EXPECT_NEAR(nail.GetLength(), std::hypot(c.b.x - c.a.x, c.b.y - c.a.y), 1e-12);
    }
    CQVSoilAnchor anchor; // the same rule from start to end point
    anchor.SetStartPt(P(0, 0));
    anchor.SetEndPt(P(1, -1));
    EXPECT_NEAR(anchor.GetDirectionAngle(), 315.0, 1e-9);
}

// A copied nail keeps its type but not its SlopeNo; copies of the other
// classes keep every own field and share nothing with their source.
TEST(SlopeObjects, CopiesKeepTheirOwnFields)
{
    CQVSoilNail nail;
    nail.SetSoilNailTypeNo(2);
    nail.SetSlopeNo(5);
    std::unique_ptr<CQVSoilNail> nc(static_cast<CQVSoilNail*>(nail.Copy()));
    EXPECT_EQ(nc->GetSoilNailTypeNo(), 2);
    EXPECT_EQ(nc->GetSlopeNo(), CQVSoilNail().GetSlopeNo());

    CQVConcentrationLoad load;
    load.SetHeadLength(0.5);
    load.SetHeadWidth(0.2);
    load.SetDisplayLength(3.0);
    load.SetArrowRatio(0.4);
    load.SetDirection(2);
    load.SetMagnitude(25.0);
    std::unique_ptr<CQVConcentrationLoad> lc(static_cast<CQVConcentrationLoad*>(load.Copy()));
    EXPECT_EQ(Store(*lc), Store(load));

    CQVOutLine out;
    out.SetSoilTypeNo(1);
    std::unique_ptr<CQVOutLine> oc(static_cast<CQVOutLine*>(out.Copy()));
    EXPECT_EQ(oc->GetSoilTypeNo(), 1);

    CQVSoilArea area;
    area.SetSoilTypeNo(3);
    std::unique_ptr<CQVSoilArea> ac(static_cast<CQVSoilArea*>(area.Copy()));
    EXPECT_EQ(ac->GetSoilTypeNo(), 3);

    CQVPLine pl;
    pl.SetSafetyFactor(1.5);
    pl.SetMethod(2);
    std::unique_ptr<CQVPLine> pc(static_cast<CQVPLine*>(pl.Copy()));
    EXPECT_EQ(pc->GetSafetyFactor(), 1.5);
    EXPECT_EQ(pc->GetMethod(), 2);

    CQVSoilAnchor anchor;
    anchor.SetEndPt(P(4, 4));
    anchor.SetSoilAnchorTypeNo(7);
    std::unique_ptr<CQVSoilAnchor> anc(static_cast<CQVSoilAnchor*>(anchor.Copy()));
    EXPECT_EQ(Store(*anc), Store(anchor));
}

// A structural plane with 4 vertices stores 3 values per array; its copy
// owns arrays of its own, and a segment without an entry reads 0.0.
TEST(SlopeObjects, StructuralPlaneArraysAreOwnedAndBounded)
{
    auto joint = std::make_unique<CQVJointPLine>();
    for (int i = 0; i < 4; ++i)
        joint->AddPoint(P(i, -i));
    for (int i = 0; i < 3; ++i)
        joint->AddSegmentStrength(10.0 + i, 20.0 + i);
    auto back = Reload<CQVJointPLine>(Store(*joint));
    ASSERT_EQ(back->GetCohesionArray().GetSize(), 3);
    EXPECT_EQ(back->GetFrictionArray()[2], 22.0);

    std::unique_ptr<CQVJointPLine> copy(static_cast<CQVJointPLine*>(joint->Copy()));
    EXPECT_NE(&copy->GetCohesionArray(), &joint->GetCohesionArray());
    joint.reset();
    EXPECT_EQ(copy->GetCohesionArray()[1], 11.0);

    copy->AddPoint(P(9, 9)); // a vertex added later: segment 4 has no entry
    EXPECT_EQ(copy->GetSegmentCohesion(3), 0.0);
    EXPECT_EQ(copy->GetSegmentFriction(3), 0.0);
    EXPECT_EQ(copy->GetSegmentCohesion(-1), 0.0);
}

// A damaged count (0xFFFF, then a huge 32-bit count) ends at the file's end
// with the archive's exception, never with an allocation of that size.
TEST(SlopeObjects, DamagedArrayCountEndsWithTheArchiveException)
{
    CQVPolyLine base;
    const ByteVec bytes = Bytes().raw(Store(base)).w(0xFFFF).d(0x7FFFFFF0).dbl(1.0).v;
    CQVJointPLine joint;
    bool threw = false;
    try
    {
        LoadBytes(bytes, [&](CArchive& ar) { joint.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

// Without an active slope document the lookups give each kind's default
// record: "未命名" for soil and nails, an empty name for the others.
TEST(SlopeObjects, TooltipsWithTheDefaultRecords)
{
    CQVSoilNail nail;
    nail.SetName("土钉1");
    nail.FromPoint(P(0, 0));
    nail.ToPoint(P(3, 4));
    EXPECT_EQ(Tip(nail), "土钉1,类型:未命名,长度:5.0,起点坐标(0.000,0.000),终点坐标(3.000,4.000)");

    CQVGeoTextile geo;
    geo.SetName("土工布1");
    geo.SetGeoTextileTypeNo(99);
    geo.ToPoint(P(1, 0));
    EXPECT_EQ(Tip(geo), "土工布1,类型:,长度:1.0,起点坐标(0.000,0.000),终点坐标(1.000,0.000)");

    CQVSoilAnchor anchor;
    anchor.SetName("土锚1");
    anchor.SetEndPt(P(0, 2));
    EXPECT_EQ(Tip(anchor),
              "土锚1,类型:,长度:2.0,起点坐标(0.000,0.000),终点坐标(0.000,2.000),非锚固段长:0.0,锚固段长:0.0");

    CQVSoilArea area;
    area.SetName("土层1");
    EXPECT_EQ(Tip(area), "土层1,土层种类:未命名,容重0.00,粘聚力0.00,内摩擦角0.00");

    CQVOutLine out;
    EXPECT_EQ(Tip(out), "边坡轮廓线");
    CQVWaterLevelLine water;
    EXPECT_EQ(Tip(water), "地下水位线");
    CQVConcentrationLoad load;
    EXPECT_EQ(Tip(load), "集中荷载");
}

// Factors: a new arc and a new polyline are "未知"; a computed factor shows
// four decimals. A polyline's 0.0 is its not-computed value.
TEST(SlopeObjects, SlipSurfaceTooltipsShowTheFactor)
{
    CQVSlideArc arc;
    arc.SetName("自定义圆弧滑动面1");
    EXPECT_TRUE(EndsWith(Tip(arc), ",安全系数:未知"));
    EXPECT_EQ(Tip(arc).rfind("自定义圆弧滑动面1,圆心:", 0), 0u);
    arc.SetSafetyFactor(1.23456);
    EXPECT_TRUE(EndsWith(Tip(arc), ",安全系数:1.2346"));
    arc.SetSafetyFactor(0.0);
    EXPECT_TRUE(EndsWith(Tip(arc), ",安全系数:0.0000"));

    CQVPLine pl;
    pl.SetName("自定义折线滑动面1");
    EXPECT_TRUE(EndsWith(Tip(pl), ",安全系数:未知"));
    EXPECT_EQ(Tip(pl).rfind("自定义折线滑动面1,顶点数: 0", 0), 0u);
    pl.SetSafetyFactor(1.23456);
    EXPECT_TRUE(EndsWith(Tip(pl), ",安全系数:1.2346"));

    CQVJointPLine joint;
    joint.SetName("岩层结构面1");
    EXPECT_EQ(Tip(joint).rfind("岩层结构面1,顶点数: 0", 0), 0u);
    EXPECT_EQ(Tip(joint).find("安全系数"), std::string::npos);
}

// The tail follows from the application point, the direction and the drawn
// length; it is derived at reading too, so stored bytes never depend on
// whether the load was drawn.
TEST(SlopeObjects, LoadTailFromDirectionAndLength)
{
    const struct
    {
        int direction;
        double display;
        P tail;
    } cases[] = {
        {1, 0.0, P(5, 12)}, {1, 3.0, P(5, 5)}, {0, 0.0, P(5, -8)},
        {2, 0.0, P(15, 2)}, {3, 2.0, P(3, 2)},
    };
    for (const auto& c : cases)
    {
        CQVConcentrationLoad load;
        load.SetMagnitude(10.0);
        load.SetDisplayLength(c.display);
        load.SetDirection(c.direction);
        load.ToPoint(P(5, 2));
        load.UpdateTail();
        EXPECT_EQ(load.FromPoint().x, c.tail.x) << c.direction;
        EXPECT_EQ(load.FromPoint().y, c.tail.y) << c.direction;
        tagQVDRAWSETTING ds;
        const QVRect2<double> box = load.GetBoundingBox(ds);
        EXPECT_EQ(box.xmin, std::min(5.0, c.tail.x));
        EXPECT_EQ(box.xmax, std::max(5.0, c.tail.x));
        EXPECT_EQ(box.ymin, std::min(2.0, c.tail.y));
        EXPECT_EQ(box.ymax, std::max(2.0, c.tail.y));
    }

    CQVConcentrationLoad stale;
    stale.ToPoint(P(5, 2)); // tail never computed
    auto read = Reload<CQVConcentrationLoad>(Store(stale));
    EXPECT_EQ(read->FromPoint().y, 12.0);

    CQVConcentrationLoad damaged; // a direction outside 0-3 keeps the stored tail
    damaged.FromPoint(P(1, 1));
    damaged.ToPoint(P(5, 2));
    damaged.SetDirection(7);
    damaged.UpdateTail();
    EXPECT_EQ(damaged.FromPoint().x, 1.0);
}

TEST(SlopeObjects, AnchorHitsEitherPartOnlyAndSoilAreaNeverSnaps)
{
    CQVSoilAnchor anchor;
    anchor.SetStartPt(P(0, 0));
    anchor.SetIntersectPt(P(10, 0));
    anchor.SetEndPt(P(10, 10));
    tagQVDRAWSETTING ds;
    ds.SizeInfo.dPickSize = 0.1;
    EXPECT_TRUE(anchor.IsPointOn(ds, P(5, 0.01)));
    EXPECT_TRUE(anchor.IsPointOn(ds, P(10.01, 5)));
    EXPECT_FALSE(anchor.IsPointOn(ds, P(5, 5))); // on the start-to-end chord, on neither part
    const QVRect2<double> box = anchor.GetBoundingBox(ds);
    EXPECT_EQ(box.xmin, 0.0);
    EXPECT_EQ(box.ymax, 10.0);

    CQVSoilArea area;
    P out;
    EXPECT_EQ(area.Snap(ds, 0xFFFF, P(0, 0), &out), -1.0);
    CQVSoilArea other;
    EXPECT_FALSE(area.IsSame(&other, 1.0));
}

// Moving a groundwater line's end empties its symbols; the next build puts
// them at the new end.
TEST(SlopeObjects, GroundwaterSymbolsFollowTheLine)
{
    CQVWaterLevelLine water;
    water.FromPoint(P(0, 0));
    water.ToPoint(P(10, 0));
    water.BuildSymbols();
    water.ToPoint(P(20, 5));
    EXPECT_TRUE(water.GetSymbols().GetStrokeList().IsEmpty());
    water.BuildSymbols();
    QVRect2<double> box;
    const_cast<CQVStrokes&>(water.GetSymbols()).GetBoundingBox(&box);
    EXPECT_NEAR(box.xmax, 20.3, 1e-9);
    EXPECT_NEAR(box.ymax, 5.6, 1e-9);
}
