// The analysis-settings dialog's logic: what it shows when it opens, when
// the user switches between searching and verifying or picks a surface,
// what OK stores, what it refuses, and how it follows undo while hidden.
#include <gtest/gtest.h>

#include <memory>

#include <deque>
#include <string>
#include <vector>

#include "QVAnalysisSettingForm.h"
#include "QVLine.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelGraphicData.h"
#include "SkarvelRunRules.h"

namespace
{
typedef CQVAnalysisSettingForm Form;

// The form selects by position, so the order of these lists is part of what is tested. In the
// circle list the index equals the method's number. In the polyline list 0 is thrust, 1 Janbu and
// 2 Bishop, and in the plane list index 2 stands for the plane method.
const std::vector<CString> kSearchList = {"圆弧滑动面", "折线滑动面"};
const std::vector<CString> kCircle = {"简化毕肖甫法", "瑞典圆弧法", "不平衡推力传递法", "简化Janbu法"};
const std::vector<CString> kPLine = {"不平衡推力传递法", "简化Janbu法", "简化毕肖甫法"};
const std::vector<CString> kPlane = {"不平衡推力传递法", "简化Janbu法", "平面滑动法"};
// One placeholder entry, so the surface list is not empty when there is nothing to verify.
const std::vector<CString> kNone = {"无自定义滑动面"};

// The user's surfaces of a document, each of its list's class; the form
// reads only names and identities.
class Surfaces
{
public:
    // The list gets a bare pointer while m_objects keeps ownership, so an object outlives its
    // removal from the list. The returned pointer lets a test compare identities where names are
    // equal.
    template <class T>
    CQVDrwGeneral* Add(CQVDrwList* list, const char* name)
    {
        m_objects.emplace_back(new T);
        m_objects.back()->SetName(name);
        list->AddTail(m_objects.back().get());
        return m_objects.back().get();
    }

private:
    std::vector<std::unique_ptr<CQVDrwGeneral>> m_objects;
};

// A closing bar after each entry keeps the boundaries visible, so {"B2", "C"} gives "B2|C|" and an
// empty list gives an empty string. A failed comparison then prints the whole list at once.
std::string Join(const std::vector<CString>& v)
{
    std::string s;
    for (const CString& c : v)
        s += std::string(c.GetString()) + "|";
    return s;
}
} // namespace

// The opening table: stored kind and surfaces -> mode, lists, selections.
TEST(AnalysisSettingForm, Opening)
{
    // A verifying kind whose reference is null opens as a search of the matching shape: kind 2
    // becomes the circle search, kind 5 the polyline search. The stored method is looked up in the
    // list shown, so thrust (2) is index 0 among the polyline methods but would be index 2 among
    // the circle ones. Kinds 6 and 9 select no surface and differ in the method list they bring.
    const struct
    {
        const char* what;
        int kind, method;
        int givenArc, givenPLine, givenPlane; // index into the document's lists, -1 none
        int mode;
        std::vector<CString> surfaces;
        int surface;
        std::vector<CString> methods;
        // -1 when the stored method is not in the list, as for the Swedish method on a polyline
        // search.
        int methodSel;
    } cases[] = {
        {"circle search", 0, 0, -1, -1, -1, Form::MODE_SEARCH, kSearchList, 0, kCircle, 0},
        {"given arc deleted", 2, 1, -1, -1, -1, Form::MODE_SEARCH, kSearchList, 0, kCircle, 1},
        {"Swedish on a polyline search", 1, 1, -1, -1, -1, Form::MODE_SEARCH, kSearchList, 1, kPLine, -1},
        {"polyline search, Janbu", 1, 3, -1, -1, -1, Form::MODE_SEARCH, kSearchList, 1, kPLine, 1},
        {"structural plane deleted", 5, 2, -1, -1, -1, Form::MODE_SEARCH, kSearchList, 1, kPLine, 0},
        {"reserved kind", 6, 0, -1, -1, -1, Form::MODE_SEARCH, kSearchList, -1, kPLine, 2},
        {"given arc", 2, 1, 0, -1, -1, Form::MODE_VERIFY, {"A", "B", "C"}, 1, kCircle, 1},
        {"given polyline", 3, 3, -1, 0, -1, Form::MODE_VERIFY, {"A", "B", "C"}, 2, kPLine, 1},
        {"structural plane", 5, 6, -1, -1, 0, Form::MODE_VERIFY, {"A", "B", "C"}, 0, kPlane, 2},
        {"no given surface", 4, 0, -1, -1, -1, Form::MODE_VERIFY, {"A", "B", "C"}, 0, kCircle, 0},
        {"a kind of a damaged file", 9, 0, -1, -1, -1, Form::MODE_SEARCH, kSearchList, -1, kCircle, 0},
    };
    for (const auto& c : cases)
    {
        // New data for each row, so no reference or kind carries over from the row before.
        CSkarvelGraphicData gd;
        Surfaces s;
        // All three surfaces exist in every row, even the ones called deleted; what those rows
        // lack is the reference. The expected order A, B, C is planes, arcs, polylines.
        CQVDrwGeneral* a = s.Add<CQVJointPLine>(gd.m_pJointPLineList, "A");
        CQVDrwGeneral* b = s.Add<CQVSlideArc>(gd.m_pCustomArcList, "B");
        CQVDrwGeneral* p = s.Add<CQVPLine>(gd.m_pCustomPLineList, "C");
        gd.m_nSlipSurfaceKind = c.kind;
        gd.m_nMethod = c.method;
        if (c.givenArc >= 0)
            SkarvelSetReference(gd.m_pGivenArc, b);
        if (c.givenPLine >= 0)
            SkarvelSetReference(gd.m_pGivenPLine, p);
        if (c.givenPlane >= 0)
            SkarvelSetReference(gd.m_pJointPLine, a);
        Form f;
        f.Open(gd);
        EXPECT_EQ(f.m_nMode, c.mode) << c.what;
        EXPECT_EQ(Join(f.m_Surfaces), Join(c.surfaces)) << c.what;
        EXPECT_EQ(f.m_nSurface, c.surface) << c.what;
        EXPECT_EQ(Join(f.m_Methods), Join(c.methods)) << c.what;
        EXPECT_EQ(f.m_nMethod, c.methodSel) << c.what;
        EXPECT_EQ(f.m_bSearchControlsEnabled, c.mode == Form::MODE_SEARCH) << c.what;
    }
}

// Follows values from the data into the form and back, with one form opened twice to show that a
// second opening takes the new data.
TEST(AnalysisSettingForm, OpeningTakesTheValues)
{
    CSkarvelGraphicData gd;
    gd.m_nStressMode = 5; // only 0 and 1 are taken
    gd.m_bEarthquake = 1;
    gd.m_dSeismicCoefficient = 0.2;
    gd.m_nSearchMethod = SKARVEL_SEARCH_GA;
    gd.m_nSlices = 40;
    Form f;
    f.Open(gd);
    EXPECT_EQ(f.m_nStressMode, 0);
    EXPECT_TRUE(f.m_bSeismicEnabled);
    EXPECT_EQ(f.m_dSeismicCoefficient, 0.2);
    EXPECT_EQ(Join(f.m_SearchMethods), "单纯形法|遗传算法|");
    EXPECT_EQ(f.m_nSearchMethod, 1);
    EXPECT_EQ(f.m_nSlices, 40);
    // Segments and dynamic display were not set above, so these two lines check the defaults.
    EXPECT_EQ(f.m_nSegments, 5);
    EXPECT_TRUE(f.m_bDynamicDisplay);
    // A number that belongs to no known optimiser leaves the list without a selection.
    gd.m_nSearchMethod = 7;
    f.Open(gd);
    EXPECT_EQ(f.m_nSearchMethod, -1);

    // Unchecking the earthquake greys the coefficient and keeps it for OK.
    f.OnEarthquake(FALSE);
    EXPECT_FALSE(f.m_bSeismicEnabled);
    // Starts at 1 so that the later comparison with 0 proves a successful store writes the
    // refusal.
    UINT refusal = 1;
    ASSERT_EQ(f.Store(gd, &refusal), Form::STORED);
    EXPECT_EQ(refusal, 0u);
    EXPECT_FALSE(gd.m_bEarthquake);
    EXPECT_EQ(gd.m_dSeismicCoefficient, 0.2);
    EXPECT_EQ(gd.m_nSearchMethod, 7); // no selection keeps the stored value
}

// Covers which surface and method come up when the user turns to verifying. The given surface of
// the stored kind is selected if there is one, otherwise the first in the order planes, arcs,
// polylines. The method follows the class of that surface: thrust for a plane, Bishop for an arc,
// Janbu for a polyline. Without surfaces the placeholder appears with the circle methods.
TEST(AnalysisSettingForm, SwitchingToVerifying)
{
    const struct
    {
        const char* what;
        int kind;
        bool plane, arc, pline; // surfaces in the document
        bool givenArc, givenPLine;
        std::vector<CString> surfaces;
        int surface;
        std::vector<CString> methods;
        int methodSel;
    } cases[] = {
        {"no surfaces", 0, false, false, false, false, false, kNone, 0, kCircle, 0},
        {"a plane first", 0, true, true, false, false, false, {"A", "B"}, 0, kPlane, 0},
        {"arcs before polylines", 1, false, true, true, false, false, {"B", "C"}, 0, kCircle, 0},
        {"polylines only", 0, false, false, true, false, false, {"C"}, 0, kPLine, 1},
        {"the given polyline", 3, true, true, true, false, true, {"A", "B", "C"}, 2, kPLine, 1},
        {"the given arc", 2, true, true, true, true, false, {"A", "B", "C"}, 1, kCircle, 0},
        {"kind 2, arcs but none given", 2, true, true, false, false, false, {"A", "B"}, 0, kCircle, 0},
    };
    for (const auto& c : cases)
    {
        CSkarvelGraphicData gd;
        Surfaces s;
        if (c.plane)
            s.Add<CQVJointPLine>(gd.m_pJointPLineList, "A");
        // Stays null when the row has no such surface; the rows that set a reference also create
        // its object.
        CQVDrwGeneral* b = c.arc ? s.Add<CQVSlideArc>(gd.m_pCustomArcList, "B") : nullptr;
        CQVDrwGeneral* p = c.pline ? s.Add<CQVPLine>(gd.m_pCustomPLineList, "C") : nullptr;
        if (c.givenArc)
            SkarvelSetReference(gd.m_pGivenArc, b);
        if (c.givenPLine)
            SkarvelSetReference(gd.m_pGivenPLine, p);
        gd.m_nSlipSurfaceKind = c.kind;
        Form f;
        f.Open(gd);
        // The rows with a given surface are already verifying after the opening, so for them this
        // checks that choosing the mode again keeps the surface selected.
        f.OnVerify(gd);
        EXPECT_EQ(f.m_nMode, Form::MODE_VERIFY) << c.what;
        EXPECT_FALSE(f.m_bSearchControlsEnabled) << c.what;
        EXPECT_EQ(Join(f.m_Surfaces), Join(c.surfaces)) << c.what;
        EXPECT_EQ(f.m_nSurface, c.surface) << c.what;
        EXPECT_EQ(Join(f.m_Methods), Join(c.methods)) << c.what;
        EXPECT_EQ(f.m_nMethod, c.methodSel) << c.what;
    }
}

// One form and one set of data go through all the steps, so each step starts from what the one
// before left. Selections are written to the form's fields directly, in the place of the user.
TEST(AnalysisSettingForm, PickingSurfacesAndStoring)
{
    CSkarvelGraphicData gd;
    Surfaces s;
    CQVDrwGeneral* a = s.Add<CQVJointPLine>(gd.m_pJointPLineList, "A");
    CQVDrwGeneral* b = s.Add<CQVSlideArc>(gd.m_pCustomArcList, "B");
    CQVDrwGeneral* c = s.Add<CQVPLine>(gd.m_pCustomPLineList, "C");
    Form f;
    f.Open(gd);

    // Searching: the second surface brings the polyline list with Janbu.
    f.OnSurfaceChanged(1);
    EXPECT_EQ(Join(f.m_Methods), Join(kPLine));
    EXPECT_EQ(f.m_nMethod, 1);

    // Verifying: the arc B brings the circle list with Bishop.
    f.OnVerify(gd);
    // Position 1 among A, B, C is the arc, whereas position 1 while searching meant the polyline
    // search.
    f.OnSurfaceChanged(1);
    EXPECT_EQ(Join(f.m_Methods), Join(kCircle));
    // Index 2 of the circle list, which has to be stored as the thrust method.
    f.m_nMethod = 2;
    f.m_nStressMode = 1;
    f.m_nSegments = 8;
    f.m_bDynamicDisplay = 0;
    f.m_nSearchMethod = 1;
    // A null refusal pointer is accepted when the caller does not want the id.
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_GIVEN_ARC);
    EXPECT_EQ(SkarvelAsObject(gd.m_pGivenArc), b);
    EXPECT_EQ(gd.m_nMethod, SKARVEL_METHOD_THRUST);
    EXPECT_EQ(gd.m_nStressMode, 1);
    EXPECT_EQ(gd.m_nPLineSegments, 8);
    EXPECT_FALSE(gd.m_bDynamicDisplay);
    EXPECT_EQ(gd.m_nSearchMethod, SKARVEL_SEARCH_GA);

    // The plane and the polyline by their positions.
    f.OnSurfaceChanged(0);
    EXPECT_EQ(Join(f.m_Methods), Join(kPlane));
    f.m_nMethod = 2; // 平面滑动法
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_JOINT);
    EXPECT_EQ(SkarvelAsObject(gd.m_pJointPLine), a);
    EXPECT_EQ(gd.m_nMethod, SKARVEL_METHOD_PLANE);
    // The method index was 2 for the plane, which would mean Bishop in the polyline list. Picking
    // the polyline has to reset it to 1, and the stored Janbu below shows that it did.
    f.OnSurfaceChanged(2);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_GIVEN_PLINE);
    EXPECT_EQ(SkarvelAsObject(gd.m_pGivenPLine), c);
    EXPECT_EQ(gd.m_nMethod, SKARVEL_METHOD_JANBU);

    // Back to searching: circle search with Bishop.
    f.OnSearch();
    EXPECT_TRUE(f.m_bSearchControlsEnabled);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    // The polyline was the last surface stored, so the circle and Bishop come from the switch to
    // searching and not from the data.
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_SEARCH_ARC);
    EXPECT_EQ(gd.m_nMethod, SKARVEL_METHOD_BISHOP);
}

// The placeholder entry stands for no surface, so storing it has to succeed and give the kind that
// names none. SkarvelCheckRunSettings answers 0 for that kind before testing anything else.
TEST(AnalysisSettingForm, OkWithoutUserSurfacesStoresKindFour)
{
    CSkarvelGraphicData gd;
    Form f;
    f.Open(gd);
    f.OnVerify(gd);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_GIVEN_NONE);
}

// The Swedish method is missing from the polyline list, so the form opens with no method selected.
// Storing must then leave the old value alone and not write an index of -1 or a default.
TEST(AnalysisSettingForm, AMethodNotShownIsKept)
{
    CSkarvelGraphicData gd;
    gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_PLINE;
    gd.m_nMethod = SKARVEL_METHOD_SWEDISH;
    Form f;
    f.Open(gd);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(gd.m_nMethod, SKARVEL_METHOD_SWEDISH);
    // The run refuses what the dialog kept.
    EXPECT_EQ(SkarvelCheckRunSettings(gd), (UINT)IDS_SKARVEL_RUN_METHOD_UNFIT);
}

// Slices and segments out of range are refused and store nothing.
TEST(AnalysisSettingForm, RangesAreRefused)
{
    // Both ends of each range are tried from inside and outside: 10000 and 1 slices pass while
    // 10001 and 0 do not, and likewise 50 and 1 against 51 and 0 segments. Negative counts are
    // refused like 0.
    const struct
    {
        int slices, segments;
        UINT refusal;
    } cases[] = {{0, 5, IDS_SKARVEL_RUN_SLICES_RANGE},     {10001, 5, IDS_SKARVEL_RUN_SLICES_RANGE},
                 {-7, 5, IDS_SKARVEL_RUN_SLICES_RANGE},    {100, 0, IDS_SKARVEL_RUN_SEGMENTS_RANGE},
                 {100, 51, IDS_SKARVEL_RUN_SEGMENTS_RANGE}, {100, -2, IDS_SKARVEL_RUN_SEGMENTS_RANGE},
                 {10000, 50, 0},                            {1, 1, 0}};
    for (const auto& c : cases)
    {
        CSkarvelGraphicData gd;
        Form f;
        f.Open(gd);
        f.m_nSlices = c.slices;
        f.m_nSegments = c.segments;
        // A marker outside the range tests, 0 in new data. If a store wrote some fields before
        // refusing, it would show here.
        f.m_bSeepage = 1;
        UINT refusal = 0;
        const Form::StoreResult r = f.Store(gd, &refusal);
        EXPECT_EQ(refusal, c.refusal) << c.slices << " " << c.segments;
        EXPECT_EQ(r, c.refusal ? Form::REFUSED : Form::STORED);
        EXPECT_EQ(gd.m_bSeepage, c.refusal ? 0 : 1); // nothing stored on a refusal
    }
}

// Undo or redo while the dialog is hidden replaces the surfaces: OK and a
// re-show refill the dialog instead of storing a surface that is gone.
TEST(AnalysisSettingForm, ChangedSurfacesRefillTheDialog)
{
    CSkarvelGraphicData gd;
    Surfaces s;
    s.Add<CQVSlideArc>(gd.m_pCustomArcList, "B");
    Form f;
    f.Open(gd);
    f.OnVerify(gd);
    // FALSE means the surfaces are the ones the form already shows, so nothing was refilled.
    EXPECT_FALSE(f.Reshow(gd));

    // The same name, another object (what reading a snapshot makes).
    gd.m_pCustomArcList->RemoveAll();
    CQVDrwGeneral* b2 = s.Add<CQVSlideArc>(gd.m_pCustomArcList, "B");
    // Changed behind the form's back. Had the form stored its own count, 77 would be overwritten;
    // a refill shows it instead.
    gd.m_nSlices = 77;
    EXPECT_EQ(f.Store(gd, nullptr), Form::REFILLED);
    EXPECT_EQ(gd.m_pGivenArc, nullptr);
    EXPECT_EQ(gd.m_nSlipSurfaceKind, SKARVEL_SURFACE_SEARCH_ARC);
    EXPECT_EQ(f.m_nSlices, 77); // shown afresh
    // The refill went by the stored kind, a circle search, so verifying has to be chosen again
    // before the new arc can be stored.
    f.OnVerify(gd);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(SkarvelAsObject(gd.m_pGivenArc), b2);

    // A renamed surface and a new one are seen at the next show.
    b2->SetName("B2");
    EXPECT_TRUE(f.Reshow(gd));
    EXPECT_EQ(Join(f.m_Surfaces), "B2|");
    EXPECT_EQ(f.m_nSurface, 0);
    // An addition counts as a change too, even though the selected arc is untouched.
    s.Add<CQVPLine>(gd.m_pCustomPLineList, "C");
    EXPECT_TRUE(f.Reshow(gd));
    EXPECT_EQ(Join(f.m_Surfaces), "B2|C|");
}

// Two surfaces of one name: OK stores the one at the chosen position,
// reopening selects the first of that name.
TEST(AnalysisSettingForm, SameNamesSelectTheFirst)
{
    CSkarvelGraphicData gd;
    Surfaces s;
    s.Add<CQVSlideArc>(gd.m_pCustomArcList, "X");
    CQVDrwGeneral* second = s.Add<CQVSlideArc>(gd.m_pCustomArcList, "X");
    Form f;
    f.Open(gd);
    f.OnVerify(gd);
    // Position 1 is the second of the two, which the names could not show; the stored pointer is
    // compared for that reason.
    f.OnSurfaceChanged(1);
    ASSERT_EQ(f.Store(gd, nullptr), Form::STORED);
    EXPECT_EQ(SkarvelAsObject(gd.m_pGivenArc), second);
    f.Open(gd);
    EXPECT_EQ(f.m_nSurface, 0);
}
