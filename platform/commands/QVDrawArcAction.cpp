/*
 * Builds one arc from clicks, typed numbers and option words, as a state machine over m_arcMethod
 * and m_arcState. Init puts it at method 1, state 0; a click stores a point and moves the state
 * on, while OnInput takes a number as a measure or switches the method on a word. ArcAt works out
 * the arc for a point in the current state and serves both the preview in OnMouseMove and several
 * of the clicks, so the two agree. NewArc is the common end: it takes off the rubber figure, fills
 * the object from _NewArc and finishes the command.
 */
#include "QVDrawArcAction.h"

#include <cmath>

#include "QVArc.h"
#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVRubberFigure.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawArcAction, CQVAction)

int CQVDrawArcAction::s_nNameCounter = 1;

namespace
{
const double kTwoPi = 6.283185307179586;
const double kDegree = 0.017453292519943295;

double Distance(const QVPoint2<double>& a, const QVPoint2<double>& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The direction of p seen from c, brought to [0, 2pi) by adding 2pi when negative.
double Direction(const QVPoint2<double>& c, const QVPoint2<double>& p)
{
    double a = std::atan2(p.y - c.y, p.x - c.x);
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

// Adds one turn at most: -pi/2 becomes 3pi/2, and a value of 0 or more passes through unchanged.
double Normalised(double a) { return a < 0.0 ? a + kTwoPi : a; }
} // namespace

// The rubber arc belongs to the command, stays out of the document and is reused for each preview.
// A radius of -1 means that no number was typed.
CQVDrawArcAction::CQVDrawArcAction()
    : m_arcMethod(1), m_presetMethod(0), m_arcState(0), m_dRadius(-1.0), m_dStartAngle(0.0),
      m_pRubberArc(new CQVArc), m_bRubberArc(0)
{
}

CQVDrawArcAction::~CQVDrawArcAction()
{
    delete m_pRubberArc;
}

int CQVDrawArcAction::Init(CQVView* pView, CQVAction* pPrev)
{
    // The base Init runs first because the steps below already use the view. The preset is cleared
    // further down, so SetArcMethod has an effect only when it is called after Init.
    CQVAction::Init(pView, pPrev);
    Prompt(41205, 10);
    Prompt(42029, 10);
    SetInputState(INPUT_POINT);
    m_dRadius = -1.0;
    m_presetMethod = 0;
    m_arcMethod = 1;
    m_arcState = 0;
    m_bRubberArc = 0;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

// Both outputs are written even when the result is FALSE. Centre (0,0) and start (3,4) give radius
// 5 and start angle 0.927.
BOOL CQVDrawArcAction::RadiusAndStart(double* radius, double* start) const
{
    *radius = Distance(m_ptStart, m_ptCenter);
    *start = Direction(m_ptCenter, m_ptStart);
    return *radius > 0.0;
}

// Changes no member, so the preview can ask it on each mouse move. On FALSE the outputs may be
// partly written and must not be used.
BOOL CQVDrawArcAction::ArcAt(const QVPoint2<double>& pt, QVPoint2<double>* center, double* radius, double* start,
                             double* end) const
{
    *center = m_ptCenter;
    switch (m_arcState)
    {
    // Two points are stored by now and pt is the third. PPPtoArc replaces the centre put in above,
    // since method 1 has none of its own.
    case 2:
        return m_arcMethod == 1 && CQVArc::PPPtoArc(m_ptStart, m_ptSecond, pt, *center, *radius, *start, *end) &&
               *radius > 0.0;
    // In method 1 just the start point is known here, too little for an arc, so the user sees a
    // rubber line alone.
    case 1:
        if (m_arcMethod != 2 && m_arcMethod != 5)
            return FALSE;
        *end = Direction(m_ptCenter, pt);
        return RadiusAndStart(radius, start);
    // The pointer's direction from the centre is taken as the size of the angle, not as its end: a
    // start at 30 degrees and a pointer straight above the centre (90) end the arc at 120.
    case 4:
        if (!RadiusAndStart(radius, start))
            return FALSE;
        *end = *start + Direction(m_ptCenter, pt);
        return TRUE;
    case 5:
    {
        if (!RadiusAndStart(radius, start))
            return FALSE;
        // A chord is 2r sin(sweep/2), hence the asin of half the chord over r. Radius 5 and chord
        // 6 give asin(0.6) = 0.6435 and a sweep of 1.287 rad. Above r the asin has no value, so no
        // arc is previewed.
        const double half = Distance(pt, m_ptStart) / 2;
        if (half > *radius)
            return FALSE;
        *end = *start + 2 * std::asin(half / *radius);
        return TRUE;
    }
    case 7:
        *radius = m_dRadius >= 0.0 ? m_dRadius : Distance(m_ptStart, m_ptCenter);
        *start = m_dStartAngle;
        *end = Direction(m_ptCenter, pt);
        return *radius > 0.0;
    default:
        return FALSE;
    }
}

void CQVDrawArcAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    QVPoint2<double> c;
    double r = 0.0, s = 0.0, e = 0.0;
    switch (m_arcState)
    {
    case 0:
        // Method 1 passes here before a centre is known, so the comparison with m_ptCenter is
        // limited to method 5.
        if (m_arcMethod == 5 && Distance(pt, m_ptCenter) == 0.0)
        {
            ErrorMessage(); // a start point on the centre gives no radius
            break;
        }
        m_ptStart = pt;
        m_arcState = 1;
        if (m_arcMethod == 1)
            Prompt(42030, 10);
        else
        {
            Prompt(42035, 10);
            // The word "start" is accepted in method 5 and state 1 alone, so the state has to be
            // set before this point and the centre already given.
            if (m_presetMethod == 8)
            {
                // The centre-radius-angles menu command goes straight on to
                // the start angle, as if "s" and Enter were typed.
                if (CQVCmdView* pCmd = GetCommandView())
                {
                    pCmd->OnChar('s', 1, 0);
                    pCmd->OnChar(13, 1, 0);
                }
                else
                    OnInput(CString("s"));
            }
        }
        break;
    // Method 1 stores the point and goes on; methods 2 and 5 finish here, where pt gives the
    // direction of the end but not the radius.
    case 1:
        if (m_arcMethod == 1)
        {
            m_ptSecond = pt;
            m_arcState = 2;
            Prompt(42031, 10);
        }
        else if (ArcAt(pt, &c, &r, &s, &e))
            NewArc(c, r, s, e);
        else
            ErrorMessage();
        break;
    case 2:
        // Collinear points give no arc: the end point is asked again.
        if (ArcAt(pt, &c, &r, &s, &e))
            NewArc(c, r, s, e);
        else
            ErrorMessage();
        break;
    // Method 2 has its start point and returns to state 1 for the end; method 5 still needs the
    // start point and goes to state 0.
    case 3:
        if (m_arcMethod == 2 && Distance(pt, m_ptStart) == 0.0)
        {
            ErrorMessage(); // a centre on the start point gives no radius
            break;
        }
        m_ptCenter = pt;
        if (m_arcMethod == 2)
        {
            m_arcState = 1;
            Prompt(42035, 10);
        }
        else
        {
            m_arcState = 0;
            Prompt(42034, 10);
        }
        break;
    case 4:
        if (ArcAt(pt, &c, &r, &s, &e))
            NewArc(c, r, s, e);
        else
            ErrorMessage();
        break;
    // Unlike the preview, which shows nothing for a chord over the diameter, the click hands it to
    // EndByChord, which ends the command.
    case 5:
        if (RadiusAndStart(&r, &s))
            EndByChord(Distance(pt, m_ptStart));
        else
            ErrorMessage();
        break;
    case 6:
        m_dStartAngle = Direction(m_ptCenter, pt);
        m_arcState = 7;
        Prompt(42039, 10);
        break;
    case 7:
        // -1 means the radius was shown by the start point, so the distance is taken now.
        if (m_dRadius < 0.0)
            m_dRadius = Distance(m_ptStart, m_ptCenter);
        if (m_dRadius > 0.0)
            NewArc(m_ptCenter, m_dRadius, m_dStartAngle, Direction(m_ptCenter, pt));
        else
            ErrorMessage();
        break;
    default:
        break;
    }
    // Also reached after NewArc or EndByChord has called Finish, so the command object must still
    // exist at this point.
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Callers make sure that the radius is above 0, because half is divided by it. A chord equal to
// the diameter still counts: half / r is 1 and the sweep is pi.
void CQVDrawArcAction::EndByChord(double chord)
{
    double r = 0.0, s = 0.0;
    RadiusAndStart(&r, &s);
    const double half = chord / 2;
    if (half <= r)
    {
        NewArc(m_ptCenter, r, s, s + 2 * std::asin(half / r));
        return;
    }
    // Longer than the diameter: the command ends without an arc.
    SetTextColor(RGB(255, 0, 0));
    Prompt(42009, 10);
    Finish();
}

void CQVDrawArcAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    // The old figure must go before m_pRubberArc is changed: it is erased by drawing it again with
    // the same geometry.
    if (m_bClearFlag)
        ClearRubber();
    QVPoint2<double> c;
    double r = 0.0, s = 0.0, e = 0.0;
    if (ArcAt(pt, &c, &r, &s, &e))
    {
        m_pRubberArc->SetCenter(c);
        m_pRubberArc->SetRadius(r);
        m_pRubberArc->SetStartAngle(s);
        m_pRubberArc->SetEndAngle(e);
        if (m_pDoc)
            m_pRubberArc->SetColor(m_pDoc->GetCurColor(), TRUE);
        XorRubber();
        m_bRubberArc = 1;
    }
    // The radius or direction being given, from the centre or the start point.
    const bool fromCentre = (m_arcState == 0 && m_arcMethod == 5) || (m_arcState == 1 && m_arcMethod != 1) ||
                            m_arcState == 4 || m_arcState == 6 || m_arcState == 7;
    const bool fromStart = (m_arcState == 1 && m_arcMethod == 1) || (m_arcState == 3 && m_arcMethod == 2) ||
                           m_arcState == 5;
    if (fromCentre || fromStart)
    {
        RubberLineFirstPoint(0, fromCentre ? m_ptCenter : m_ptStart);
        RubberLineRubberPoint(QVMK_TYPED, pt);
    }
    m_bClearFlag = 1;
    m_ptCursor = pt;
}

void CQVDrawArcAction::XorRubber()
{
    qvrubber::OnClientDC(m_pView, m_pDoc, [&](const tagQVDRAWSETTING& st) { m_pRubberArc->DrawRubber(st); });
}

void CQVDrawArcAction::ClearRubber()
{
    // The flag keeps the drawing in pairs: an extra XorRubber with no arc shown would put one on
    // the screen instead of removing it.
    if (m_bRubberArc)
    {
        XorRubber();
        m_bRubberArc = 0;
    }
    CQVAction::ClearRubber();
}

void CQVDrawArcAction::OnInput(int n)
{
    OnInput((double)n);
}

void CQVDrawArcAction::OnInput(double d)
{
    double r = 0.0, s = 0.0;
    if ((m_arcMethod == 4 || m_arcMethod == 7) && m_arcState == 5)
    {
        if (d > 0.0 && RadiusAndStart(&r, &s))
            EndByChord(d);
        else
            ErrorMessage(); // no chord of length 0 or less
    }
    else if (m_arcMethod == 5 && m_arcState == 0)
    {
        // The negated test also refuses a NaN.
        if (!(d > 0.0))
        {
            ErrorMessage(); // no radius of 0 or less
            return;
        }
        // A typed radius stands in for the start point: m_ptStart is not set on this path, so the
        // later states must take the radius from m_dRadius.
        m_dRadius = d;
        m_arcMethod = 8;
        m_arcState = 6;
        Prompt(42038, 10);
    }
    else if (m_arcMethod == 8 && m_arcState == 6)
    {
        m_dStartAngle = d * kDegree; // as typed, not normalised
        m_arcState = 7;
        Prompt(42039, 10);
    }
    else if (m_arcMethod == 8 && m_arcState == 7)
    {
        if (m_dRadius < 0.0)
            m_dRadius = Distance(m_ptStart, m_ptCenter);
        if (m_dRadius > 0.0)
            NewArc(m_ptCenter, m_dRadius, m_dStartAngle, d * kDegree);
        else
            ErrorMessage();
    }
    else if ((m_arcMethod == 3 || m_arcMethod == 6) && m_arcState == 4)
    {
        // The degrees keep their sign: from a start at 0, 90 ends the arc at 1.571 and -90 at
        // -1.571.
        if (RadiusAndStart(&r, &s))
            NewArc(m_ptCenter, r, Normalised(s), Normalised(s) + d * kDegree);
        else
            ErrorMessage();
    }
    else
        CQVAction::OnInput(d);
}

void CQVDrawArcAction::OnInput(const CString& str)
{
    // The same word leads to two methods: before a start point is given it means method 5, after
    // one it means method 2.
    if (m_arcMethod == 1 && m_arcState == 0 && KeywordCompare(str, "center"))
    {
        Prompt(42033, 10);
        m_arcMethod = 5;
        m_arcState = 3;
    }
    else if (m_arcMethod == 1 && m_arcState == 1 && KeywordCompare(str, "center"))
    {
        ClearRubber();
        Prompt(42033, 10);
        m_arcMethod = 2;
        m_arcState = 3;
    }
    else if ((m_arcMethod == 2 || m_arcMethod == 5) && m_arcState == 1 && KeywordCompare(str, "angle"))
    {
        Prompt(42036, 10);
        // The method number keeps record of whether the start point or the centre came first; the
        // geometry of 3 and 6 is the same.
        m_arcMethod = m_arcMethod == 2 ? 3 : 6;
        m_arcState = 4;
    }
    else if ((m_arcMethod == 2 || m_arcMethod == 5) && m_arcState == 1 && KeywordCompare(str, "length"))
    {
        Prompt(42037, 10);
        m_arcMethod = m_arcMethod == 2 ? 4 : 7;
        m_arcState = 5;
    }
    else if (m_arcMethod == 5 && m_arcState == 1 && KeywordCompare(str, "start"))
    {
        Prompt(42038, 10);
        m_arcMethod = 8;
        m_arcState = 6;
    }
    else
        CQVAction::OnInput(str);
}

CQVArc* CQVDrawArcAction::_NewArc()
{
    if (!m_pDoc)
        return nullptr;
    CString text, name;
    AfxLoadString(42032, text);
    // The counter is shared by the arc commands of the process, and a number is used up even when
    // the object is not kept.
    name.Format("%s%d", text, s_nNameCounter++);
    CQVArc* pArc = nullptr;
    m_pDoc->NewObject(pArc);
    pArc->SetName(name);
    // Here rather than after the geometry, so a derived command's own
    // properties (set after this base step) are the ones that stay.
    m_pDoc->AssignProperty(pArc);
    return pArc;
}

void CQVDrawArcAction::NewArc(const QVPoint2<double>& center, double radius, double start, double end)
{
    ClearRubber();
    if (CQVArc* pArc = _NewArc())
    {
        pArc->SetCenter(center);
        pArc->SetRadius(radius);
        pArc->SetStartAngle(start);
        pArc->SetEndAngle(end);
        FinishNewObject(pArc, FALSE);
    }
    Finish();
}
