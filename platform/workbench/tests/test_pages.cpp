// The property sheet of the drawing objects: the general page and the line
// page, for one object and for a list, driven by id through the answerer;
// and the exchange of numbers every dialog uses.
#include "test_sheet_run.h"
#include "test_view_fixture.h"

#include "ArcCirclePropertyPages.h"
#include "GeneralPropertyDlg.h"
#include "QVSimpleText.h"
#include "SimpleTextPropertyPage.h"
#include "PositionPropertyPage.h"
#include "QVPosition.h"
#include "PLinePropertyPage.h"
#include "QVPolyLine.h"
#include "fw_commctrl.h"
#include "bcg_colorbutton.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "LinePropertyPage.h"
#include "QVLine.h"
#include "QVPageUtil.h"
#include "VorlaneTestUtil.h"
#include "fw_controls.h"
#include "fw_modal.h"
#include "fw_propsheet.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace viewtest;

namespace
{

// Fetches expected wording from the string table by id, so a reworded resource needs no change in
// the tests.
CString Str(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// The message boxes of the last runs (they come through the answerer).
std::vector<CString> g_boxes;

// Matches the whole text of a box against the raw resource string. A prompt that had numbers
// formatted into it does not match, and such cases are checked through the size of g_boxes
// instead.
int CountBoxes(UINT id)
{
    const CString text = Str(id);
    int n = 0;
    for (const CString& t : g_boxes)
        if (t == text)
            ++n;
    return n;
}

// Reads what a control currently displays. The page has to exist and contain the id, as the result
// of GetDlgItem is used without a check; in practice that means calling it from within a step.
CString Text(CWnd* page, int id)
{
    CString s;
    page->GetDlgItem(id)->GetWindowText(s);
    return s;
}

// Compares the bits, not the values, to show that a number did not make a round trip through its
// displayed text. It is stricter than ==, which would also accept 0.0 for -0.0.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The surroundings of one test: a scene with a view, the draw settings pointing at it, the list
// used in list mode and the prepared colour answers. Tests fill these in and then call Run one or
// more times; the objects and the collected message boxes carry over from one Run to the next.
struct Pages
{
    ViewScene scene{200, 150};
    CQVView* view = nullptr;
    tagQVDRAWSETTING ds;
    CQVDrwList list;
    // How many colour popups Run prepares an answer for, each answered with the colour in chosen.
    // Both have to be set before Run, because the answers are queued before the sheet is driven.
    int colorDialogs = 0;
    COLORREF chosen = 0;

    Pages()
    {
        view = scene.AddView();
        ds.pView = view;
        // g_boxes is global, so boxes left by an earlier test would otherwise be counted in this
        // one. Run appends without clearing, so a test with several runs clears it itself or
        // counts the total.
        g_boxes.clear();
    }
    CQVLine* Line(double x1, double y1, double x2, double y2)
    {
        return qvtest::AddTestLine(*scene.Doc(), x1, y1, x2, y2);
    }
    // Runs obj's sheet (on the list when one is given) with one step that
    // drives it; answers what ModifyProperty answered.
    BOOL Run(CQVDrwGeneral* obj, bool onList, const std::function<void(CPropertySheet*)>& step)
    {
        CQVScriptedAnswerer answerer;
        // The list pointer decides the mode: with null the sheet edits obj alone, even when the
        // test has put objects into list.
        const BOOL ok = RunPropertySheet(answerer, obj, ds, onList ? &list : nullptr, step,
                                         [this](CQVScriptedAnswerer& a) {
                                             for (int i = 0; i < colorDialogs; ++i)
                                                 a.Answer(QVMODAL_COLORPOPUP, [this](CQVModalRequest& r) {
                                                     // The popup's answer has two parts: the colour goes
                                                     // into the request, and the return code says that a
                                                     // colour was picked.
                                                     r.m_crResult = chosen;
                                                     return (int)BCGCOLOR_CHOSE_COLOR;
                                                 });
                                         });
        // The boxes are copied once the sheet has closed, so a step cannot count those of its own
        // run; the counts belong after Run.
        for (int i = 0; i < answerer.GetAskedCount(); ++i)
            if (answerer.GetAsked(i).m_nKind == QVMODAL_MESSAGEBOX)
                g_boxes.push_back(answerer.GetAsked(i).m_strText);
        // The page pointers are static members and have to be null again once the sheet is gone. A
        // stale one would let the next run talk to a destroyed page.
        EXPECT_EQ(CQVDrwGeneral::m_pGeneralPropertyDlg, nullptr);
        EXPECT_EQ(CQVLine::m_pLinePropertyPage, nullptr);
        return ok;
    }
};

// The accessors for the pages read those static pointers afresh at each call, so they give a page
// only while a sheet is open.
CWnd* General() { return CQVDrwGeneral::m_pGeneralPropertyDlg; }
CWnd* LinePage() { return CQVLine::m_pLinePropertyPage; }
// Switches pages as a user would. Index 0 is the general page and 1 the page of the object's own
// class.
void Tab(CPropertySheet* s, int i) { AfxUserSelect(s, AFX_IDC_TAB_CONTROL, i); }

} // namespace

// ---------------------------------------------------------------- numbers

TEST(PageNumbers, ShownWithTheDocumentsDecimalsAndNeverHanging)
{
    // Infinity and NaN are in the table because they have no finite number of digits before the
    // point, yet must still come back as text.
    const double inf = std::numeric_limits<double>::infinity();
    // With 4 decimals, 123.456789 becomes 123.4568: three digits before the point and four after,
    // seven significant ones in all. The rows around it pin the limits of that count, at least 1
    // and at most 15, or 6 for a float.
    const struct
    {
        double value;
        BOOL bFloat;
        int decimals; // -1: no platform document
        const char* shown;
    } rows[] = {
        {0.123456, FALSE, 4, "0.1235"},
        {123.456789, FALSE, 4, "123.4568"},
        {1234567.891, FALSE, 4, "1234567.891"}, // 7 + 4 digits
        {12345.678, FALSE, 12, "12345.678"},
        {10000.0 / 3, FALSE, 12, "3333.33333333333"}, // capped at 15 digits
        {1234.5678, TRUE, 4, "1234.57"},              // a float: 6 at most
        {0.30000000000000004, FALSE, -1, "0.3"},      // no document: 15 digits
        {0.5, FALSE, 0, "0.5"},                       // at least one digit
        {1.5, FALSE, 99, "1.5"},                      // a stored count past 15
        {inf, FALSE, 4, "inf"},
        {-inf, FALSE, 4, "-inf"},
        {std::nan(""), FALSE, 4, "nan"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(QVFormatFixDecimals(r.value, r.bFloat, r.decimals), CString(r.shown)) << r.value;
}

TEST(PageNumbers, ReadOnlyAsAFiniteDecimalNumber)
{
    // Zero is accepted as "0" or "0.0" but refused as ".0", "-0" or "+0", so these rows fix the
    // exact spelling and not just the value. 1e39 appears twice since it fits a double but exceeds
    // the largest float, about 3.4e38.
    const struct
    {
        const char* text;
        BOOL bFloat;
        BOOL ok;
        double value;
    } rows[] = {
        {".5", FALSE, TRUE, 0.5},
        {"0", FALSE, TRUE, 0},
        {"0.0", FALSE, TRUE, 0},
        {" \t-3e2 \t", FALSE, TRUE, -300},
        {"1e39", FALSE, TRUE, 1e39},
        {"1234567890123456789012345678901234567890", FALSE, TRUE, 1234567890123456789012345678901234567890.0},
        {".0", FALSE, FALSE, 0},
        {"-0", FALSE, FALSE, 0},
        {"+0", FALSE, FALSE, 0},
        {"abc", FALSE, FALSE, 0},
        {"1,5", FALSE, FALSE, 0},
        {"inf", FALSE, FALSE, 0},
        {"nan", FALSE, FALSE, 0},
        {"0x10", FALSE, FALSE, 0},
        {"1e999", FALSE, FALSE, 0},
        {"1e39", TRUE, FALSE, 0}, // beyond a float
        {"", FALSE, FALSE, 0},
        {".", FALSE, FALSE, 0},
        {"1e", FALSE, FALSE, 0},
    };
    for (const auto& r : rows)
    {
        // A start value that no row expects. It shows that a refused text leaves the caller's
        // variable untouched instead of setting it to 0.
        double v = -7;
        EXPECT_EQ(QVParseFix(r.text, r.bFloat, &v), r.ok) << r.text;
        EXPECT_EQ(v, r.ok ? r.value : -7) << r.text;
    }
}

// ---------------------------------------------------------------- line page

TEST(LinePage, OkWithoutAnEditLeavesTheLineBitIdentical)
{
    Pages p;
    const double x = 0.1 + 0.2, y = 1.0 / 3; // neither survives its shown text
    CQVLine* line = p.Line(x, y, 1.23456789, 2);
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        EXPECT_EQ(s->GetActivePage(), LinePage()) << "the class's page opens";
        // Showing the general page as well brings both pages into the OK that follows.
        Tab(s, 0);
        AfxUserClick(s, IDOK);
    }));
    // If OK had parsed the displayed text back, x would now be 0.3 instead of 0.30000000000000004,
    // and the bit comparison would fail.
    EXPECT_TRUE(Same(line->FromPoint().x, x));
    EXPECT_TRUE(Same(line->FromPoint().y, y));
    EXPECT_TRUE(Same(line->ToPoint().x, 1.23456789));
    EXPECT_EQ((int)g_boxes.size(), 0);
}

TEST(LinePage, OneLineTakesTheTypedPointAndABadNumberKeepsThePage)
{
    Pages p;
    CQVLine* line = p.Line(0, 0, 10, 0);
    // The run answers FALSE because Cancel ends it; the refused OK before it leaves the sheet
    // open.
    EXPECT_FALSE(p.Run(line, false, [&](CPropertySheet* s) {
        AfxUserSetText(LinePage(), 1031, "abc");
        AfxUserClick(s, IDOK);
        EXPECT_EQ(s->GetActivePage(), LinePage()) << "still open on the page";
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(CountBoxes(AFX_IDP_PARSE_REAL), 1);
    EXPECT_EQ(line->ToPoint().y, 0.0);

    // The same line is edited again with valid text. The two edits belong to different end points,
    // and both must arrive in a single OK.
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        AfxUserSetText(LinePage(), 1033, "5");
        AfxUserSetText(LinePage(), 1031, "-2.5");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(line->FromPoint().x, 5.0);
    EXPECT_EQ(line->ToPoint().y, -2.5);
}

TEST(LinePage, ListWritesAGivenCoordinateWithEachLinesOwnOther)
{
    Pages p;
    // Both lines start at x 7 but at different y, so the sheet has one shared and one mixed
    // coordinate to show. The end y of 0.1 + 0.2 is shared too, but it would lose bits if it were
    // written back from its text.
    CQVLine* a = p.Line(7, 1, 20, 0.1 + 0.2);
    CQVLine* b = p.Line(7, 2, 20, 0.1 + 0.2);
    p.list.AddTail(a);
    p.list.AddTail(b);
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        EXPECT_EQ(Text(LinePage(), 1033), CString("7"));
        EXPECT_EQ(Text(LinePage(), 1030), CString("")) << "mixed shows blank";
        AfxUserSetText(LinePage(), 1033, "5");
        // Leaving the page and returning makes it exchange its data in both directions. A blank
        // field has to survive that as "not given" and not turn into a number.
        Tab(s, 0);
        Tab(s, 1);
        EXPECT_EQ(Text(LinePage(), 1030), CString("")) << "still blank after coming back";
        AfxUserClick(s, IDOK);
    }));
    // The lines started at (7, 1) and (7, 2) and now start at (5, 1) and (5, 2): the typed x is
    // combined with the y of each line.
    EXPECT_EQ(a->FromPoint().x, 5.0);
    EXPECT_EQ(b->FromPoint().x, 5.0);
    EXPECT_EQ(a->FromPoint().y, 1.0);
    EXPECT_EQ(b->FromPoint().y, 2.0);
    EXPECT_TRUE(Same(a->ToPoint().y, 0.1 + 0.2)) << "an untouched field is not written";
    EXPECT_TRUE(Same(b->ToPoint().y, 0.1 + 0.2));
}

TEST(LinePage, ListRefusesAnInvalidNumberAndCancelChangesNothing)
{
    Pages p;
    CQVLine* a = p.Line(7, 1, 20, 0);
    CQVLine* b = p.Line(8, 2, 20, 0);
    p.list.AddTail(a);
    p.list.AddTail(b);
    EXPECT_FALSE(p.Run(a, true, [&](CPropertySheet* s) {
        // A blank field in list mode means "leave alone", but text that is not a number must not
        // be taken for blank. The comma is no decimal point here, so OK is refused.
        AfxUserSetText(LinePage(), 1033, "1,5");
        AfxUserClick(s, IDOK);
        EXPECT_EQ(s->GetActivePage(), LinePage());
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(CountBoxes(AFX_IDP_PARSE_REAL), 1);
    EXPECT_EQ(a->FromPoint().x, 7.0);
    EXPECT_EQ(b->FromPoint().x, 8.0);
}

TEST(LinePage, ALockedLineKeepsItsGeometry)
{
    // alone: one message for the run, although OK writes twice
    {
        Pages p;
        CQVLine* line = p.Line(0, 0, 10, 0);
        line->Lock();
        // OK still succeeds on a locked line: the lock is reported by message 40005 and the
        // geometry stays, but the sheet closes normally.
        EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
            AfxUserSetText(LinePage(), 1033, "5");
            AfxUserClick(s, IDOK);
        }));
        EXPECT_EQ(line->FromPoint().x, 0.0);
        EXPECT_EQ(CountBoxes(40005), 1);
    }
    // one of two: only the other moves, silently
    {
        Pages p;
        CQVLine* a = p.Line(0, 0, 10, 0);
        CQVLine* b = p.Line(0, 5, 10, 5);
        a->Lock();
        p.list.AddTail(a);
        p.list.AddTail(b);
        // The sheet is opened from the unlocked line b while the locked line a is in the list, so
        // the lock is met object by object during the write.
        EXPECT_TRUE(p.Run(b, true, [&](CPropertySheet* s) {
            AfxUserSetText(LinePage(), 1033, "5");
            AfxUserClick(s, IDOK);
        }));
        EXPECT_EQ(a->FromPoint().x, 0.0);
        EXPECT_EQ(b->FromPoint().x, 5.0);
        EXPECT_EQ((int)g_boxes.size(), 0);
    }
}

// ---------------------------------------------------------------- general page

TEST(GeneralPage, TemplatesCarryTheControlsTheCodeUses)
{
    Pages p;
    CQVLine* line = p.Line(0, 0, 10, 0);
    p.Run(line, false, [&](CPropertySheet* s) {
        Tab(s, 0);
        // These checks go through the framework's own window classes, because the page code casts
        // the results of GetDlgItem to them.
        for (int id : {1041, 1046, 1047, 1048})
            EXPECT_TRUE(General()->GetDlgItem(id)->IsKindOf(RUNTIME_CLASS(CEdit))) << id;
        for (int id : {1042, 1043, 1044, 1045, 1049})
            EXPECT_TRUE(General()->GetDlgItem(id)->IsKindOf(RUNTIME_CLASS(CComboBox))) << id;
        EXPECT_TRUE(General()->GetDlgItem(1021)->IsKindOf(RUNTIME_CLASS(CBCGColorButton)));
        for (int id : {1033, 1030, 1034, 1031})
            EXPECT_TRUE(LinePage()->GetDlgItem(id)->IsKindOf(RUNTIME_CLASS(CEdit))) << id;
        EXPECT_EQ(CQVDrwGeneral::m_pGeneralPropertyDlg->m_strCaption, CString("通用"));
        EXPECT_EQ(CQVLine::m_pLinePropertyPage->m_strCaption, CString("直线"));
        CComboBox* end = (CComboBox*)General()->GetDlgItem(1045);
        CString last;
        // The last entry of the end stage list is not a stage. It is the one selected for an
        // object whose stored end stage is the pair 0xFFFF, 0xFFFF.
        end->GetLBText(end->GetCount() - 1, last);
        EXPECT_EQ(last, Str(41516));
        CComboBox* fill = (CComboBox*)General()->GetDlgItem(1049);
        CString first;
        fill->GetLBText(0, first);
        EXPECT_EQ(first, CString("不填充"));
        AfxUserClick(s, IDCANCEL);
    });
}

TEST(GeneralPage, ListShowsMixedValuesBlankAndWritesOnlyWhatIsGiven)
{
    Pages p;
    CQVLine* a = p.Line(0, 0, 10, 0);
    CQVLine* b = p.Line(0, 5, 10, 5);
    a->SetThickness(1.0f);
    b->SetThickness(2.0f);
    a->SetColor(RGB(255, 0, 0), FALSE);
    b->SetColor(RGB(0, 0, 255), FALSE);
    a->SetLineStipple(3, 0x00FF);
    b->SetLineStipple(3, 0x0F0F);
    p.list.AddTail(a);
    p.list.AddTail(b);
    // blank stays unwritten
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        Tab(s, 0);
        // Width and pattern differ between the two lines and show blank, while the scale of 3 is
        // common to both and is shown.
        EXPECT_EQ(Text(General(), 1048), CString(""));
        EXPECT_EQ(Text(General(), 1046), CString(""));
        EXPECT_EQ(Text(General(), 1047), CString("3"));
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetThickness(), 1.0f);
    EXPECT_EQ(b->GetThickness(), 2.0f);
    // A colour has no blank text to mark it as mixed, so the test checks separately that OK did
    // not give both lines the same one.
    EXPECT_EQ(a->GetColor(), RGB(255, 0, 0)) << "a mixed colour is kept";
    EXPECT_EQ(b->GetColor(), RGB(0, 0, 255));
    // a typed width goes to both; a scale goes with each line's own pattern
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        Tab(s, 0);
        AfxUserSetText(General(), 1048, "3");
        AfxUserSetText(General(), 1047, "7");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetThickness(), 3.0f);
    EXPECT_EQ(b->GetThickness(), 3.0f);
    int f = 0;
    WORD w = 0;
    // Scale and pattern are stored by one call, so writing a new scale needs the pattern of the
    // line at hand: b gets 7 but keeps 0x0F0F and does not take 0x00FF from a.
    b->GetLineStipple(&f, &w);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(w, 0x0F0F);
    // a scale out of range is refused in list mode too
    EXPECT_FALSE(p.Run(a, true, [&](CPropertySheet* s) {
        Tab(s, 0);
        AfxUserSetText(General(), 1047, "300");
        AfxUserClick(s, IDOK);
        EXPECT_EQ(s->GetActivePage(), CQVDrwGeneral::m_pGeneralPropertyDlg);
        AfxUserClick(s, IDCANCEL);
    }));
    // The text of the box has the limits filled in and so differs from the raw resource. The total
    // of one box is what proves the refusal; the two earlier runs raised none.
    EXPECT_EQ(CountBoxes(AFX_IDP_PARSE_INT_RANGE), 0) << "(the range prompt is formatted)";
    EXPECT_EQ((int)g_boxes.size(), 1);
    a->GetLineStipple(&f, &w);
    EXPECT_EQ(f, 7);
}

TEST(GeneralPage, AnAllLockedListTakesEverythingButTheTypeWithOneWarning)
{
    Pages p;
    CQVLine* a = p.Line(0, 0, 10, 0);
    CQVLine* b = p.Line(0, 5, 10, 5);
    for (CQVLine* l : {a, b})
    {
        // Type 1 is in place before the lock, so that choosing entry 0 on the page is a real
        // change for the lock to refuse.
        l->SetType(1);
        l->Lock();
        p.list.AddTail(l);
    }
    p.chosen = RGB(0, 128, 0);
    p.colorDialogs = 1;
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        Tab(s, 0);
        AfxUserSetText(General(), 1041, "N");
        AfxUserSelect(General(), 1043, 0);
        // The button opens the colour popup, which takes the one answer prepared above.
        AfxUserClick(General(), 1021);
        AfxUserClick(s, IDOK);
    }));
    for (CQVLine* l : {a, b})
    {
        EXPECT_EQ(l->GetName(), CString("N"));
        EXPECT_EQ(l->GetType(), 1);
        EXPECT_EQ(l->GetColor(), RGB(0, 128, 0));
        // Writing a colour from this page also ends its link to the layer's colour.
        EXPECT_FALSE(l->IsColorByLayer());
    }
    // Two locked objects refuse the type, yet the user sees one warning for the whole list.
    EXPECT_EQ(CountBoxes(40007), 1);
}

TEST(GeneralPage, AnEndStageAtOrBeforeTheStartIsRefused)
{
    Pages p;
    CWordArray steps;
    // The first stage has one step and the second has two, which makes three entries in a flat
    // list: index 0 is the only step of the first stage, index 1 is the pair (1, 1) and index 2
    // the pair (1, 2).
    steps.Add(1);
    steps.Add(2);
    p.scene.Doc()->SetStepNumberArray(steps);
    CQVLine* line = p.Line(0, 0, 10, 0);
    line->SetAddStage(1, 1); // flat index 1
    line->SetExcStage(0xFFFF, 0xFFFF);
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        Tab(s, 0);
        CComboBox* end = (CComboBox*)General()->GetDlgItem(1045);
        EXPECT_EQ(end->GetCurSel(), end->GetCount() - 1) << "never removed";
        EXPECT_EQ(((CComboBox*)General()->GetDlgItem(1044))->GetCurSel(), 1);
        // Index 1 equals the start and index 0 lies before it. Both choices are refused with
        // message 40004, which gives the count of two below, and OK then finds the earlier
        // selection still in force.
        AfxUserSelect(General(), 1045, 1);
        AfxUserSelect(General(), 1045, 0);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(CountBoxes(40004), 2);
    WORD st = 0, inc = 0;
    line->GetExcStage(&st, &inc);
    EXPECT_EQ(st, 0xFFFF);
    EXPECT_EQ(inc, 0xFFFF);

    // Both runs share one Pages object, so the two boxes of the first run have to go before the
    // second is checked for none.
    g_boxes.clear();
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        Tab(s, 0);
        // Index 2 is the first entry after the start and is accepted; it is stored as stage 1,
        // step 2.
        AfxUserSelect(General(), 1045, 2);
        AfxUserClick(s, IDOK);
    }));
    line->GetExcStage(&st, &inc);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(inc, 2);
    EXPECT_EQ((int)g_boxes.size(), 0);
}

TEST(GeneralPage, APlainObjectShowsOnlyTheGeneralPageAndCancelWritesNothing)
{
    Pages p;
    // An object of the base class has no page of its own. It also lives outside the document, so
    // the sheet has to work from the object pointer alone.
    CQVDrwGeneral o;
    o.SetName("A");
    EXPECT_FALSE(p.Run(&o, false, [&](CPropertySheet* s) {
        EXPECT_EQ(s->GetPageCount(), 1);
        EXPECT_EQ(s->GetActivePage(), General());
        AfxUserSetText(General(), 1041, "B");
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(o.GetName(), CString("A"));
    EXPECT_TRUE(p.Run(&o, false, [&](CPropertySheet* s) {
        AfxUserSetText(General(), 1041, "B");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(o.GetName(), CString("B"));
}

// ---------------------------------------------------------------- arc and circle pages

TEST(ArcPage, AnglesInDegreesAndAnUntouchedAngleStaysExact)
{
    Pages p;
    CQVArc* arc = nullptr;
    p.scene.Doc()->NewObject(arc);
    arc->SetCenter(QVPoint2<double>(1, 2));
    arc->SetRadius(5);
    arc->SetStartAngle(0.1 + 0.2); // no shown text gives this back
    // Angles are stored in radians and shown in degrees, so a quarter turn appears as 90.
    arc->SetEndAngle(3.14159265358979323846 / 2);
    EXPECT_TRUE(p.Run(arc, false, [&](CPropertySheet* s) {
        CWnd* page = CQVArc::m_pArcPropertyPage;
        EXPECT_EQ(s->GetActivePage(), page);
        EXPECT_EQ(Text(page, 1057), CString("90"));
        AfxUserClick(s, IDOK);
    }));
    EXPECT_TRUE(Same(arc->GetStartAngle(), 0.1 + 0.2));
    EXPECT_TRUE(Same(arc->GetEndAngle(), 3.14159265358979323846 / 2));
    EXPECT_TRUE(p.Run(arc, false, [&](CPropertySheet* s) {
        AfxUserSetText(CQVArc::m_pArcPropertyPage, 1057, "180");
        AfxUserClick(s, IDOK);
    }));
    // Converting 180 degrees to radians may round in the last bits, so this comparison allows a
    // few units of difference, unlike the bit comparison for the untouched angles.
    EXPECT_DOUBLE_EQ(arc->GetEndAngle(), 3.14159265358979323846);
    EXPECT_EQ(arc->GetCenter().x, 1.0);
}

// A radius of zero or less would make the object vanish: refused in both
// modes, the page stays, and Cancel leaves the radii as they were.
TEST(ArcPage, ANonPositiveRadiusIsRefusedInBothModes)
{
    for (const char* typed : {"0", "-1"})
        for (const bool onList : {false, true})
        {
            // A new scene for each of the four combinations also empties g_boxes, so one box per
            // combination can be expected.
            Pages p;
            CQVCircle* a = nullptr;
            CQVCircle* b = nullptr;
            p.scene.Doc()->NewObject(a);
            p.scene.Doc()->NewObject(b);
            a->SetRadius(2);
            b->SetRadius(3);
            p.list.AddTail(a);
            p.list.AddTail(b);
            // The list is filled in both modes, but in single mode it is not passed on, and b
            // serves as a bystander that must keep its radius.
            EXPECT_FALSE(p.Run(a, onList, [&](CPropertySheet* s) {
                CWnd* page = CQVCircle::m_pCirclePropertyPage;
                AfxUserSetText(page, 1054, typed);
                AfxUserClick(s, IDOK);
                EXPECT_EQ(s->GetActivePage(), page) << typed << onList;
                AfxUserClick(s, IDCANCEL);
            }));
            EXPECT_EQ(g_boxes.size(), 1u) << typed << onList;
            EXPECT_EQ(a->GetRadius(), 2.0);
            EXPECT_EQ(b->GetRadius(), 3.0);
        }
}

TEST(CirclePage, ListWritesTheGivenRadiusAndKeepsMixedCentres)
{
    Pages p;
    CQVCircle* a = nullptr;
    CQVCircle* b = nullptr;
    p.scene.Doc()->NewObject(a);
    p.scene.Doc()->NewObject(b);
    a->SetCenter(QVPoint2<double>(1, 4));
    b->SetCenter(QVPoint2<double>(2, 4));
    // The centres share y 4 and differ in x, and the radii differ as well, so only one of the
    // three fields starts with a value.
    a->SetRadius(2);
    b->SetRadius(3);
    p.list.AddTail(a);
    p.list.AddTail(b);
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        CWnd* page = CQVCircle::m_pCirclePropertyPage;
        EXPECT_EQ(Text(page, 1051), CString(""));
        EXPECT_EQ(Text(page, 1052), CString("4"));
        EXPECT_EQ(Text(page, 1054), CString(""));
        AfxUserSetText(page, 1054, "7");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetRadius(), 7.0);
    EXPECT_EQ(b->GetRadius(), 7.0);
    EXPECT_EQ(a->GetCenter().x, 1.0);
    EXPECT_EQ(b->GetCenter().x, 2.0);
}

// ---------------------------------------------------------------- polyline page

namespace
{
// Builds a polyline whose vertex i lies at (i, 10 * i); four vertices give (0, 0), (1, 10), (2,
// 20) and (3, 30). A vertex can thus be recognised by its coordinates, and n of 0 gives a polyline
// without vertices.
CQVPolyLine* PLine(Pages& p, int n, BOOL closed = FALSE)
{
    CQVPolyLine* pl = nullptr;
    p.scene.Doc()->NewObject(pl);
    CQVPointArray pts;
    for (int i = 0; i < n; ++i)
    {
        QVPoint2<double> q(i, 10 * i);
        pts.Add(q);
    }
    pl->SetPoints(pts);
    pl->SetClosed(closed);
    return pl;
}
CWnd* PPage() { return CQVPolyLine::m_pPLinePropertyPage; }
} // namespace

TEST(PLinePage, TheSpinWrapsAndTypedVerticesSurvive)
{
    Pages p;
    CQVPolyLine* pl = PLine(p, 4);
    EXPECT_TRUE(p.Run(pl, false, [&](CPropertySheet* s) {
        // The page numbers vertices from 1, while the point array counts from 0: the vertex shown
        // as 4 is GetPoints()[3].
        std::vector<CString> seen{Text(PPage(), 1049)};
        for (int i = 0; i < 4; ++i)
        {
            AfxUserSpin(PPage(), 1050, TRUE);
            seen.push_back(Text(PPage(), 1049));
        }
        EXPECT_EQ(seen, (std::vector<CString>{"1", "2", "3", "4", "1"}));
        AfxUserSpin(PPage(), 1050, FALSE);
        EXPECT_EQ(Text(PPage(), 1049), CString("4")) << "down from 1 wraps to the last";
        EXPECT_EQ(Text(PPage(), 1051), CString("3"));
        // Typed text has to be taken over when the spin moves away, or the return to vertex 4
        // would show its old x of 3.
        AfxUserSetText(PPage(), 1051, "30");
        AfxUserSpin(PPage(), 1050, TRUE);  // to 1
        AfxUserSpin(PPage(), 1050, FALSE); // back to 4
        EXPECT_EQ(Text(PPage(), 1051), CString("30"));
        AfxUserSpin(PPage(), 1050, TRUE); // to 1
        // This edit tests the other way out: OK itself has to collect the vertex that is still on
        // display.
        AfxUserSetText(PPage(), 1052, "-5"); // typed, not moved away
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(pl->GetPoints()[3].x, 30.0);
    EXPECT_EQ(pl->GetPoints()[0].y, -5.0);
    // A vertex that was passed over without typing keeps its coordinates.
    EXPECT_EQ(pl->GetPoints()[1].y, 10.0);
}

TEST(PLinePage, ApplyThenCancelKeepsTheTypedVertex)
{
    Pages p;
    CQVPolyLine* pl = PLine(p, 3);
    EXPECT_FALSE(p.Run(pl, false, [&](CPropertySheet* s) {
        AfxUserSetText(PPage(), 1051, "7");
        // Apply writes to the object at once. Cancel afterwards discards nothing that Apply has
        // written, although the run as a whole answers FALSE.
        AfxUserClick(s, ID_APPLY_NOW);
        AfxUserClick(s, IDCANCEL);
    }));
    EXPECT_EQ(pl->GetPoints()[0].x, 7.0);
}

TEST(PLinePage, NoVerticesAndListModeTouchOnlyTheClosedFlag)
{
    {
        Pages p;
        CQVPolyLine* pl = PLine(p, 0);
        EXPECT_TRUE(p.Run(pl, false, [&](CPropertySheet* s) {
            EXPECT_EQ(Text(PPage(), 1051), CString(""));
            EXPECT_FALSE(PPage()->GetDlgItem(1051)->IsWindowEnabled());
            // With no vertices there is no number to wrap to, so the spin, Apply and OK must all
            // get by without touching a point. The closed flag can still be set.
            AfxUserSpin(PPage(), 1050, TRUE);
            AfxUserSetCheck(PPage(), 1048, BST_CHECKED);
            AfxUserClick(s, ID_APPLY_NOW);
            AfxUserClick(s, IDOK);
        }));
        EXPECT_EQ(pl->GetPoints().GetSize(), 0);
        EXPECT_TRUE(pl->IsClosed());
    }
    Pages p;
    CQVPolyLine* a = PLine(p, 3, TRUE);
    CQVPolyLine* b = PLine(p, 2, FALSE);
    p.list.AddTail(a);
    p.list.AddTail(b);
    // mixed: indeterminate, and leaving it so keeps both
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        EXPECT_EQ(((CButton*)PPage()->GetDlgItem(1048))->GetCheck(), BST_INDETERMINATE);
        // In list mode the polylines may have different numbers of vertices, here 3 and 2, so the
        // coordinate fields are disabled.
        EXPECT_FALSE(PPage()->GetDlgItem(1051)->IsWindowEnabled());
        AfxUserSpin(PPage(), 1050, TRUE);
        AfxUserClick(s, ID_APPLY_NOW);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_TRUE(a->IsClosed());
    EXPECT_FALSE(b->IsClosed());
    // Spinning and applying in list mode must not copy vertices from one polyline to the other: a
    // keeps its three points and b its own second one.
    EXPECT_EQ(a->GetPoints().GetSize(), 3);
    EXPECT_EQ(b->GetPoints()[1].y, 10.0);
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        // A definite tick, unlike the indeterminate state, counts as given and goes to both
        // objects.
        AfxUserSetCheck(PPage(), 1048, BST_CHECKED);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_TRUE(a->IsClosed());
    EXPECT_TRUE(b->IsClosed());
}

// The general page writes by-layer 0 with its colour, but only once shown:
// a sheet closed with OK on the line page leaves the by-layer colour alone.
TEST(GeneralPage, ANeverShownGeneralPageWritesNothing)
{
    Pages p;
    CQVLine* line = p.Line(0, 0, 10, 0);
    line->SetColor(RGB(1, 2, 3), TRUE);
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        // The page object exists as soon as the sheet is open, but its controls are filled when it
        // is first shown; until then this flag stays 0.
        EXPECT_EQ(CQVDrwGeneral::m_pGeneralPropertyDlg->m_bInitialised, 0);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_TRUE(line->IsColorByLayer());
    EXPECT_TRUE(p.Run(line, false, [&](CPropertySheet* s) {
        // Merely showing the page is enough. No colour is chosen here, and the OK still writes.
        Tab(s, 0);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_FALSE(line->IsColorByLayer()) << "shown, it writes by-layer 0";
}

// ---------------------------------------------------------------- point page

TEST(PositionPage, StyleAndCoordinatesWithAStoredStyleOutsideTheList)
{
    Pages p;
    CQVPosition* a = nullptr;
    CQVPosition* b = nullptr;
    p.scene.Doc()->NewObject(a);
    p.scene.Doc()->NewObject(b);
    a->SetPos(QVPoint2<double>(1, 5));
    b->SetPos(QVPoint2<double>(2, 5));
    // Both points share style 3 and y 5 but differ in x, so the list shows the first two and
    // leaves x blank.
    a->SetOption(3);
    b->SetOption(3);
    p.list.AddTail(a);
    p.list.AddTail(b);
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        CWnd* page = CQVPosition::m_pPositionPropertyPage;
        EXPECT_EQ(s->GetActivePage(), page);
        EXPECT_EQ(Text(page, 1051), CString(""));
        EXPECT_EQ(((CComboBox*)page->GetDlgItem(1082))->GetCurSel(), 3);
        AfxUserSetText(page, 1052, "9");
        AfxUserSelect(page, 1082, 6);
        AfxUserClick(s, IDOK);
    }));
    for (CQVPosition* o : {a, b})
    {
        EXPECT_EQ(o->GetPos().y, 9.0);
        EXPECT_EQ(o->GetOption(), 6);
    }
    EXPECT_EQ(a->GetPos().x, 1.0);
    EXPECT_EQ(b->GetPos().x, 2.0);

    // one point whose stored style names no entry: OK untouched keeps it
    a->SetOption(42);
    EXPECT_TRUE(p.Run(a, false, [&](CPropertySheet* s) {
        // The stored 42 lies past the end of the list, so nothing is selected. The page has to
        // treat -1 as "no choice" and not store it.
        EXPECT_EQ(((CComboBox*)CQVPosition::m_pPositionPropertyPage->GetDlgItem(1082))->GetCurSel(), -1);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetOption(), 42);
}

// ---------------------------------------------------------------- text page

namespace
{
// Creates a text with y 3 and height 2 fixed, so that two of them in a list agree on those and
// differ only in what the caller passes. Options 1 and 0 together make check box 1058
// indeterminate.
CQVSimpleText* NewText(Pages& p, const char* text, double x, int option)
{
    CQVSimpleText* t = nullptr;
    p.scene.Doc()->NewObject(t);
    t->SetText(text);
    t->SetPosition(x, 3);
    t->SetHeight(2);
    t->SetOption(option);
    return t;
}
CWnd* TPage() { return CQVSimpleText::m_pSimpleTextPropertyPage; }
} // namespace

TEST(TextPage, ALockedTextIsStillChanged)
{
    Pages p;
    CQVSimpleText* t = NewText(p, "abc", 1, 1);
    // The lock does not protect a text from this page, in contrast to a line, whose geometry stays
    // and is reported with a message.
    t->Lock();
    EXPECT_TRUE(p.Run(t, false, [&](CPropertySheet* s) {
        EXPECT_EQ(Text(TPage(), 1059), CString("abc"));
        AfxUserSetText(TPage(), 1059, "xyz");
        AfxUserSetText(TPage(), 1053, "4");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(t->GetText(), CString("xyz"));
    EXPECT_EQ(t->GetHeight(), 4.0);
    EXPECT_TRUE(g_boxes.empty());
}

TEST(TextPage, AHeightOfZeroIsRefusedInBothModes)
{
    // The same rule as for a radius: the zero is refused with one box, the page stays in front and
    // the stored heights of 2 remain.
    for (const bool onList : {false, true})
    {
        Pages p;
        CQVSimpleText* a = NewText(p, "a", 1, 1);
        CQVSimpleText* b = NewText(p, "b", 2, 0);
        p.list.AddTail(a);
        p.list.AddTail(b);
        EXPECT_FALSE(p.Run(a, onList, [&](CPropertySheet* s) {
            AfxUserSetText(TPage(), 1053, "0");
            AfxUserClick(s, IDOK);
            EXPECT_EQ(s->GetActivePage(), TPage()) << onList;
            AfxUserClick(s, IDCANCEL);
        }));
        EXPECT_EQ(g_boxes.size(), 1u) << onList;
        EXPECT_EQ(a->GetHeight(), 2.0);
        EXPECT_EQ(b->GetHeight(), 2.0);
    }
}

TEST(TextPage, ListKeepsMixedFieldsAndWritesGivenOnes)
{
    Pages p;
    CQVSimpleText* a = NewText(p, "a", 1, 1);
    CQVSimpleText* b = NewText(p, "b", 2, 0);
    p.list.AddTail(a);
    p.list.AddTail(b);
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        EXPECT_EQ(Text(TPage(), 1059), CString(""));
        EXPECT_EQ(((CButton*)TPage()->GetDlgItem(1058))->GetCheck(), BST_INDETERMINATE);
        // Only y is given. Each text must receive the 8 together with its own x, while the blank
        // text and the indeterminate box write nothing.
        AfxUserSetText(TPage(), 1052, "8");
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetText(), CString("a"));
    EXPECT_EQ(b->GetText(), CString("b"));
    EXPECT_EQ(a->GetOption(), 1);
    EXPECT_EQ(b->GetOption(), 0);
    EXPECT_EQ(a->GetPosition().y, 8.0);
    EXPECT_EQ(b->GetPosition().y, 8.0);
    EXPECT_EQ(b->GetPosition().x, 2.0);
}

// Kept as the design has it: in list mode black stands for "not given", so
// choosing black for a list keeps every object's colour.
TEST(GeneralPage, BlackChosenForAListKeepsEveryColour)
{
    Pages p;
    CQVLine* a = p.Line(0, 0, 10, 0);
    CQVLine* b = p.Line(0, 5, 10, 5);
    // Both lines have the same red, so it is the choice of black, and not a mixed colour, that
    // leads to nothing being written.
    a->SetColor(RGB(255, 0, 0), FALSE);
    b->SetColor(RGB(255, 0, 0), FALSE);
    p.list.AddTail(a);
    p.list.AddTail(b);
    p.chosen = RGB(0, 0, 0);
    p.colorDialogs = 1;
    EXPECT_TRUE(p.Run(a, true, [&](CPropertySheet* s) {
        Tab(s, 0);
        AfxUserClick(General(), 1021);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(b->GetColor(), RGB(255, 0, 0));
}

// ---------------------------------------------------------------- style and font choosers

TEST(PositionPage, StyleChooserIsTheOwnerDrawnMarkerCombo)
{
    Pages p;
    CQVPosition* a = nullptr;
    p.scene.Doc()->NewObject(a);
    a->SetOption(2);
    EXPECT_TRUE(p.Run(a, false, [&](CPropertySheet* s) {
        // The cast proves that the template creates the specialised combo box; a plain CComboBox
        // would give null.
        auto* combo = dynamic_cast<CQVPointStyleComboBox*>(CQVPosition::m_pPositionPropertyPage->GetDlgItem(1082));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(combo->IsOwnerDraw());
        EXPECT_EQ(combo->GetCount(), 11);
        // The stored style is the index in the list, so option 2 selects entry 2.
        EXPECT_EQ(combo->GetCurSel(), 2);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(a->GetOption(), 2);
}

TEST(TextPage, FontChooserListsTheInstalledFamiliesAndWritesTheChosenOne)
{
    Pages p;
    // A second combo box, filled outside the sheet, supplies the expected names, because the
    // installed fonts differ from machine to machine.
    CQVFontComboBox probe;
    ASSERT_TRUE(probe.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), nullptr, 1));
    probe.BuildFonts();
    // Two families are needed: the first is stored in the text and the second is chosen on the
    // page.
    ASSERT_GE(probe.GetCount(), 2);
    CString first, second;
    probe.GetLBText(0, first);
    probe.GetLBText(1, second);

    CQVSimpleText* t = NewText(p, "abc", 1, 1);
    t->SetFontName(first);
    EXPECT_TRUE(p.Run(t, false, [&](CPropertySheet* s) {
        auto* combo = dynamic_cast<CQVFontComboBox*>(TPage()->GetDlgItem(1056));
        ASSERT_NE(combo, nullptr);
        // The page's own list has to match the probe's in length, otherwise index 1 could name a
        // different family in each.
        EXPECT_EQ(combo->GetCount(), probe.GetCount());
        EXPECT_EQ(combo->GetCurSel(), 0);
        AfxUserSelect(TPage(), 1056, 1);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(t->GetFontName(), second);

    // a stored face the list lacks: no selection, and OK leaves it as it is
    t->SetFontName("No Such Face 7");
    EXPECT_TRUE(p.Run(t, false, [&](CPropertySheet* s) {
        // An unknown face is not replaced by the first entry: with nothing selected, OK has no
        // name to write and the stored one survives.
        EXPECT_EQ(((CComboBox*)TPage()->GetDlgItem(1056))->GetCurSel(), -1);
        AfxUserClick(s, IDOK);
    }));
    EXPECT_EQ(t->GetFontName(), CString("No Such Face 7"));
}
