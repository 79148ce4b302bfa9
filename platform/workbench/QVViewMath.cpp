/*
 * Maps between world coordinates and client pixels, and builds zooming, scrolling, grid lines and
 * object snapping on that mapping. Zoom and scroll change only the world window; the mapping turns
 * the result into pixels, and doubles bound for an int are saturated first. Object snapping keeps
 * its state between calls: Collect fills the candidates, Show picks and draws one, then Cycle
 * moves on to the next, Commit hands the point over, or Clear drops everything. The marker is
 * removed by drawing it a second time, so the shown mode and point may change only after Erase has
 * run.
 */
#include "QVViewMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fw_gdi.h"

#include "QVDrwGeneral.h"

namespace
{
// About half the range of an int, so a marker's or cursor's half size can still be added to a
// saturated pixel without overflow.
constexpr double kPixelLimit = 1073741824.0; // 2^30

// Scroll codes with their Windows values (the layer's scroll bars use them too).
constexpr UINT kLineLeft = 0, kLineRight = 1, kPageLeft = 2, kPageRight = 3, kThumbTrack = 5;

// Adds in long long, where an int plus a scroll step cannot overflow, then clamps to the same
// bounds as QVSaturateInt. Repeated steps stop at the bound instead of wrapping round.
int AddSaturated(int a, long long b)
{
    const long long s = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(s, -static_cast<long long>(kPixelLimit),
                                                  static_cast<long long>(kPixelLimit)));
}
} // namespace

int QVSaturateInt(double v)
{
    // NaN must be caught first: both range comparisons below are false for it, and it would reach
    // the cast.
    if (std::isnan(v))
        return 0;
    if (v >= kPixelLimit)
        return static_cast<int>(kPixelLimit);
    if (v <= -kPixelLimit)
        return -static_cast<int>(kPixelLimit);
    return static_cast<int>(v);
}

// ---------------------------------------------------------------- mapping

bool CQVViewMapping::CanMapX() const { return W > 0 && window.xmax - window.xmin != 0.0; }
bool CQVViewMapping::CanMapY() const { return H > 0 && window.ymax - window.ymin != 0.0; }

// Converts points in place. With a window of 0..100 by 0..75, W = 800, H = 600 and B = 600, pixel
// (200, 150) gives x = 200 * 0.125 = 25 and y = (600 - 150) * 0.125 = 56.25.
void CQVViewMapping::DPtoLP(double* x, double* y, int n) const
{
    // One unmappable axis leaves both coordinates alone, so a point is never half converted. The
    // size conversions below test just their own axis.
    if (!CanMapX() || !CanMapY())
        return;
    const double sx = (window.xmax - window.xmin) / W, sy = (window.ymax - window.ymin) / H;
    for (int i = 0; i < n; ++i)
    {
        x[i] = window.xmin + sx * x[i];
        y[i] = window.ymin + (B - y[i]) * sy;
    }
}

// The inverse of DPtoLP: in the same example world (25, 56.25) gives x = 8 * 25 = 200 and y = 600
// - 8 * 56.25 = 150. Results stay fractional; ToPixel does the truncation.
void CQVViewMapping::LPtoDP(double* x, double* y, int n) const
{
    if (!CanMapX() || !CanMapY())
        return;
    const double kx = W / (window.xmax - window.xmin), ky = H / (window.ymax - window.ymin);
    for (int i = 0; i < n; ++i)
    {
        x[i] = kx * (x[i] - window.xmin);
        y[i] = B - ky * (y[i] - window.ymin);
    }
}

// The size conversions scale lengths, not positions: no origin is subtracted and y is not flipped,
// so a vertical length keeps its sign. Callers that need the downward direction of device y must
// negate it themselves, as QVScrollStep does.
void CQVViewMapping::DPtoLP_SizeX(double* v, int n) const
{
    if (!CanMapX())
        return;
    for (int i = 0; i < n; ++i)
        v[i] = v[i] * (window.xmax - window.xmin) / W;
}

void CQVViewMapping::DPtoLP_SizeY(double* v, int n) const
{
    if (!CanMapY())
        return;
    for (int i = 0; i < n; ++i)
        v[i] = v[i] * (window.ymax - window.ymin) / H;
}

void CQVViewMapping::LPtoDP_SizeX(double* v, int n) const
{
    if (!CanMapX())
        return;
    for (int i = 0; i < n; ++i)
        v[i] = v[i] * W / (window.xmax - window.xmin);
}

void CQVViewMapping::LPtoDP_SizeY(double* v, int n) const
{
    if (!CanMapY())
        return;
    for (int i = 0; i < n; ++i)
        v[i] = v[i] * H / (window.ymax - window.ymin);
}

POINT CQVViewMapping::ToPixel(const QVPoint2<double>& p) const
{
    double x = p.x, y = p.y;
    LPtoDP(&x, &y, 1);
    return POINT{QVSaturateInt(x), QVSaturateInt(y)};
}

QVRect2<double> CQVViewMapping::VisibleWindow(int cx, int cy) const
{
    // The lower left corner stays fixed, since the viewport is anchored there; only the right and
    // top edges move. With a window 0..420 wide, W = 933 and cx = 800, xmax becomes 420 * 800 /
    // 933, about 360.1. An axis without a viewport size keeps the window's full extent.
    QVRect2<double> r(window.xmin, window.ymin, window.xmax, window.ymax);
    if (W > 0)
        r.xmax = window.xmin + (window.xmax - window.xmin) * cx / W;
    if (H > 0)
        r.ymax = window.ymin + (window.ymax - window.ymin) * cy / H;
    return r;
}

void QVOrthoBounds(const CQVViewMapping& m, int cx, int cy, double* left, double* right, double* bottom,
                   double* top)
{
    const QVRect2<double> v = m.VisibleWindow(cx, cy);
    *left = v.xmin;
    *right = v.xmax;
    *bottom = v.ymin;
    *top = v.ymax;
}

// ---------------------------------------------------------------- viewport, zoom

BOOL QVViewportSize(const tagQVWINDOWRECT& limits, const tagQVWINDOWRECT& current, int cx, int cy, int* W, int* H)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    auto degenerate = [](const tagQVWINDOWRECT& w) {
        return std::fabs(w.xmax - w.xmin) < g_zero || std::fabs(w.ymax - w.ymin) < g_zero;
    };
    // One side of the result equals the client's and the other is stretched to keep the aspect. A
    // client of 800 x 600 with limits of 420 x 270 gives W = max(800, 933) = 933 and H = max(600,
    // 514) = 600.
    double lw = limits.xmax - limits.xmin, lh = limits.ymax - limits.ymin;
    // Both fallbacks exist because the lengths are used as divisors below; a zero extent must not
    // get that far.
    if (degenerate(limits))
    {
        lw = current.xmax - current.xmin;
        lh = current.ymax - current.ymin;
        if (degenerate(current))
        {
            lw = 420.0;
            lh = 270.0;
        }
    }
    *W = std::max(cx, QVSaturateInt(lw * cy / lh));
    *H = std::max(cy, QVSaturateInt(lh * cx / lw));
    return TRUE;
}

BOOL QVIsUsableWindow(const tagQVWINDOWRECT& w)
{
    const double c[4] = {w.xmin, w.ymin, w.xmax, w.ymax};
    // Starting at 1 gives windows close to the origin an absolute minimum size of 1e-12. With
    // coordinates near 1e6 the minimum grows to 1e-6, as the spacing of doubles grows too.
    double big = 1.0;
    for (double v : c)
    {
        if (!std::isfinite(v))
            return FALSE;
        big = std::max(big, std::fabs(v));
    }
    // Two finite edges can still differ by more than a double holds, so the differences are tested
    // for being finite as well. An inverted window fails because its extent is negative.
    const double dw = w.xmax - w.xmin, dh = w.ymax - w.ymin;
    const double least = 1e-12 * big;
    return std::isfinite(dw) && std::isfinite(dh) && dw > least && dh > least;
}

// The point c maps onto itself: (c + (factor - 1) * c) / factor = c. For a window 0..100, c.x = 50
// and factor 2, the edges become (0 + 50) / 2 = 25 and (100 + 50) / 2 = 75.
BOOL QVZoomWindow(tagQVWINDOWRECT& window, double& scale, double factor, const QVPoint2<double>& c)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return FALSE;
    // The guard looks at the scale before this step, so one step may pass the bound: 60000 with
    // factor 2 gives 120000, after which only zooming out is accepted.
    if ((scale > 65535.0 && factor > 1.0) || (scale < 1.5259e-05 && factor < 1.0))
        return FALSE;
    // Worked out in a copy, so a refused zoom leaves both window and scale as they were.
    tagQVWINDOWRECT w = window;
    w.xmin = (window.xmin + (factor - 1.0) * c.x) / factor;
    w.xmax = (window.xmax + (factor - 1.0) * c.x) / factor;
    w.ymin = (window.ymin + (factor - 1.0) * c.y) / factor;
    w.ymax = (window.ymax + (factor - 1.0) * c.y) / factor;
    if (!QVIsUsableWindow(w))
        return FALSE;
    window = w;
    scale *= factor;
    return TRUE;
}

// ---------------------------------------------------------------- scrolling

void QVScrollState(const tagQVWINDOWRECT& limits, const CQVViewMapping& m, tagQVSCROLLSTATE* horz,
                   tagQVSCROLLSTATE* vert)
{
    const tagQVWINDOWRECT& w = m.window;
    // An axis that cannot be mapped keeps range and offset 0, which fill turns into an empty bar.
    double rx = 0.0, ox = 0.0, ry = 0.0, oy = 0.0;
    if (m.CanMapX())
    {
        // The scroll range is the limits' extent in pixels at the current zoom. With limits
        // 0..400, window 100..200 and W = 800, kx is 8, so nMax = 3200, nOffset = 800 and nPage =
        // 800.
        const double kx = m.W / (w.xmax - w.xmin);
        rx = (limits.xmax - limits.xmin) * kx;
        ox = (w.xmin - limits.xmin) * kx;
    }
    if (m.CanMapY())
    {
        const double ky = m.H / (w.ymax - w.ymin);
        ry = (limits.ymax - limits.ymin) * ky;
        // Measured from the top edge, because a vertical bar counts downward while world y grows
        // upward.
        oy = (limits.ymax - w.ymax) * ky;
    }
    auto fill = [](tagQVSCROLLSTATE* s, double range, double offset, int page) {
        s->nMax = QVSaturateInt(range);
        s->nPage = page;
        s->nOffset = QVSaturateInt(offset);
        // The window may lie outside the limits, giving an offset below 0 or above nMax; only the
        // bar's position is clamped. The inner max keeps the upper bound from falling below 0,
        // which std::clamp requires.
        s->nPos = std::clamp(s->nOffset, 0, std::max(0, s->nMax));
    };
    fill(horz, rx, ox, m.W);
    fill(vert, ry, oy, m.H);
}

BOOL QVScrollStep(tagQVWINDOWRECT& window, const CQVViewMapping& m, BOOL bVertical, UINT nSBCode, int nTrackPos,
                  int* pOffset)
{
    if (nSBCode != kLineLeft && nSBCode != kLineRight && nSBCode != kPageLeft && nSBCode != kPageRight &&
        nSBCode != kThumbTrack)
        return FALSE;
    if (bVertical ? !m.CanMapY() : !m.CanMapX())
        return FALSE;
    // A tenth of the window, as a whole number of pixels.
    double s = 0.1 * (bVertical ? window.ymax - window.ymin : window.xmax - window.xmin);
    if (bVertical)
        m.LPtoDP_SizeY(&s, 1);
    else
        m.LPtoDP_SizeX(&s, 1);
    // Truncating to whole pixels and converting back keeps the world move and the pixel offset in
    // step. A window 100 wide on W = 805 gives 80.5, so 80 pixels, and s becomes about 9.94
    // instead of 10.
    const int c = QVSaturateInt(s);
    s = c;
    if (bVertical)
        m.DPtoLP_SizeY(&s, 1);
    else
        m.DPtoLP_SizeX(&s, 1);

    // World move along the axis (right, or up for the vertical bar) and offset change.
    double move = 0.0;
    long long dOffset = 0;
    switch (nSBCode)
    {
    case kLineLeft: // SB_LINEUP: the view shows what lies above
        move = bVertical ? s : -s;
        dOffset = -c;
        break;
    case kLineRight:
        move = bVertical ? -s : s;
        dOffset = c;
        break;
    // A page is five line steps, about half the window.
    case kPageLeft:
        move = bVertical ? 5 * s : -5 * s;
        dOffset = -5LL * c;
        break;
    case kPageRight:
        move = bVertical ? -5 * s : 5 * s;
        dOffset = 5LL * c;
        break;
    case kThumbTrack:
    {
        // Moves by the difference between the thumb and the current offset, so a repeated message
        // with the same position moves nothing. The vertical difference is reversed: a thumb
        // further down means a lower world y.
        double px = bVertical ? static_cast<double>(*pOffset) - nTrackPos
                              : static_cast<double>(nTrackPos) - *pOffset;
        if (bVertical)
            m.DPtoLP_SizeY(&px, 1);
        else
            m.DPtoLP_SizeX(&px, 1);
        move = px;
        // Subtracted in long long, as two ints of opposite sign can differ by more than an int
        // holds.
        dOffset = static_cast<long long>(nTrackPos) - *pOffset;
        break;
    }
    }
    if (bVertical)
    {
        window.ymin += move;
        window.ymax += move;
    }
    else
    {
        window.xmin += move;
        window.xmax += move;
    }
    *pOffset = AddSaturated(*pOffset, dOffset);
    return TRUE;
}

// ---------------------------------------------------------------- grid

void QVGridSnap(const QVPoint2<double>& in, double dx, double dy, QVPoint2<double>* out)
{
    auto snap = [](double v, double s) {
        if (!std::isfinite(s) || s <= 0.0)
            return v;
        // With a spacing of 5, 7.4 gives round(1.48) * 5 = 5, and 7.5 gives round(1.5) * 5 = 10.
        const double r = std::round(v / s) * s;
        // A tiny spacing can make v / s overflow; the coordinate is then returned unsnapped.
        return std::isfinite(r) ? r : v;
    };
    const QVPoint2<double> p(snap(in.x, dx), snap(in.y, dy));
    *out = p;
}

BOOL QVGridIndexRange(double lmin, double lmax, double vmin, double vmax, double d, long long* pFirst,
                      long long* pLast)
{
    if (!std::isfinite(d) || d <= 0.0)
        return FALSE;
    const double lo = std::max(lmin, vmin), hi = std::min(lmax, vmax);
    // Negated so that a NaN in lo or hi also ends here.
    if (!(lo <= hi))
        return FALSE;
    // Limits 0..100, visible 12..47 and d = 10 give a = ceil(1.2) = 2 and b = floor(4.7) = 4, the
    // lines at 20, 30 and 40. A visible band of 12..18 gives a = 2 and b = 1: no line falls inside
    // it.
    const double a = std::ceil((lo - lmin) / d), b = std::floor((hi - lmin) / d);
    // The bound on b keeps both casts within long long and below 2^53, up to which doubles hold
    // every whole number.
    if (!std::isfinite(a) || !std::isfinite(b) || a > b || b > 9e15)
        return FALSE;
    *pFirst = static_cast<long long>(a);
    *pLast = static_cast<long long>(b);
    return TRUE;
}

CString QVFormatXY(const QVPoint2<double>& p, int nDecimals)
{
    // In printf-style formatting a negative precision counts as not given and would print six
    // decimals.
    const int n = std::clamp(nDecimals, 0, 15);
    CString s;
    s.Format("X=%.*f,Y=%.*f", n, p.x, n, p.y);
    return s;
}

// ---------------------------------------------------------------- object snap

void CQVSnapState::Collect(CQVDrwList* pObjects, const tagQVDRAWSETTING& settings, DWORD dwMode,
                           const QVPoint2<double>& p, double dAperture)
{
    // Emptied before the early return, so a search with no modes or no objects leaves nothing to
    // choose and Show takes the old marker down. Candidates hold copies of points, not object
    // pointers, so the list may be deleted after this call.
    m_Candidates.clear();
    m_nCycleIndex = 0;
    if (dwMode == 0 || pObjects == NULL)
        return;
    // Copied into a vector because the intersection search below visits pairs by index.
    std::vector<CQVDrwGeneral*> objects;
    for (POSITION pos = pObjects->GetHeadPosition(); pos != NULL;)
        objects.push_back(pObjects->GetNext(pos));
    for (CQVDrwGeneral* pObj : objects)
    {
        for (int mode : kQVSnapModeOrder)
        {
            if ((dwMode & static_cast<DWORD>(mode)) == 0)
                continue;
            QVPoint2<double> found;
            const double d = pObj->Snap(settings, mode, p, &found);
            // Exactly -1.0 is the answer for no snap point of this mode.
            if (d == -1.0)
                continue;
            tagQVSNAPCANDIDATE c;
            // A nearest point counts as the aperture: any other kind found
            // inside the aperture beats it.
            c.dDistance = mode == static_cast<int>(OSNAP_NEAREST) ? dAperture : d;
            c.nMode = mode;
            c.point = found;
            m_Candidates.push_back(c);
        }
    }
    if (dwMode & OSNAP_INTERSECTION)
    {
        QVPoint2<double> pts[64];
        // With j starting at i + 1 each pair is tested once and no object against itself; n
        // objects cost n * (n - 1) / 2 tests.
        for (size_t i = 0; i < objects.size(); ++i)
            for (size_t j = i + 1; j < objects.size(); ++j)
            {
                // The clamp keeps the loop inside pts whatever count comes back.
                const int n = std::clamp(objects[i]->IntersectWith(objects[j], 0, pts, 64), 0, 64);
                for (int k = 0; k < n; ++k)
                {
                    const double d = std::hypot(pts[k].x - p.x, pts[k].y - p.y);
                    if (d < dAperture)
                    {
                        tagQVSNAPCANDIDATE c;
                        c.dDistance = d;
                        c.nMode = static_cast<int>(OSNAP_INTERSECTION);
                        c.point = pts[k];
                        m_Candidates.push_back(c);
                    }
                }
            }
    }
}

int CQVSnapState::Choose() const
{
    int best = -1;
    double bound = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m_Candidates.size(); ++i)
    {
        const double d = m_Candidates[i].dDistance;
        if (std::isnan(d))
            continue;
        // The first candidate is accepted even at infinite distance; later ones must be strictly
        // nearer. Distances 3, 2, 2 therefore give index 1.
        if (best < 0 ? d <= bound : d < bound)
        {
            best = static_cast<int>(i);
            bound = d;
        }
    }
    return best;
}

void CQVSnapState::Erase(BOOL& bOnScreen, const QVSnapDrawFn& draw)
{
    if (bOnScreen)
    {
        // Drawing the same marker at the same place again undoes the XOR, so this needs the mode
        // and point last drawn.
        draw(m_nShownMode, m_ShownPoint);
        bOnScreen = FALSE;
    }
}

BOOL CQVSnapState::Show(BOOL& bOnScreen, const QVSnapDrawFn& draw)
{
    const int i = Choose();
    if (i < 0)
    {
        if (m_nShownState == 1)
        {
            Erase(bOnScreen, draw);
            m_nShownState = 0;
        }
        return FALSE;
    }
    const tagQVSNAPCANDIDATE& c = m_Candidates[static_cast<size_t>(i)];
    if (m_nShownState == 1)
    {
        // The choice has not moved: leaving the marker alone avoids a flicker on each mouse move.
        if (std::fabs(c.point.x - m_ShownPoint.x) <= g_tolerance &&
            std::fabs(c.point.y - m_ShownPoint.y) <= g_tolerance)
            return TRUE;
        Erase(bOnScreen, draw);
    }
    m_ShownPoint = c.point;
    m_nShownMode = c.nMode;
    m_nShownState = 1;
    draw(m_nShownMode, m_ShownPoint);
    bOnScreen = TRUE;
    return TRUE;
}

BOOL CQVSnapState::Commit(QVPoint2<double>* out, BOOL& bOnScreen, const QVSnapDrawFn& draw)
{
    if (m_Candidates.empty())
        return FALSE;
    Erase(bOnScreen, draw);
    *out = m_ShownPoint;
    // The candidates stay, but with shown state 0 Cycle refuses until Show has drawn a marker
    // again.
    m_nShownState = 0;
    return TRUE;
}

BOOL CQVSnapState::Cycle(BOOL& bOnScreen, const QVSnapDrawFn& draw)
{
    // Counting only candidates with a real distance keeps the cycle index below the number that
    // can be taken, so every pass below finds one.
    int usable = 0;
    for (const tagQVSNAPCANDIDATE& c : m_Candidates)
        usable += std::isnan(c.dDistance) ? 0 : 1;
    if (usable == 0 || m_nShownState != 1)
        return FALSE;
    Erase(bOnScreen, draw);
    if (++m_nCycleIndex >= usable)
        m_nCycleIndex = 0;
    for (tagQVSNAPCANDIDATE& c : m_Candidates)
        c.bTaken = 0;
    int last = -1;
    // Takes the nearest untaken candidate m_nCycleIndex + 1 times. For distances 3, 1, 2 the first
    // Cycle after a search has index 1: the passes take 1, then 2, and 2 is shown. Ties go to the
    // earlier candidate, as in Choose, so index 0 is the one Show picked.
    for (int k = 0; k <= m_nCycleIndex; ++k)
    {
        int best = -1;
        for (size_t i = 0; i < m_Candidates.size(); ++i)
        {
            const tagQVSNAPCANDIDATE& c = m_Candidates[i];
            if (c.bTaken || std::isnan(c.dDistance))
                continue;
            if (best < 0 || c.dDistance < m_Candidates[static_cast<size_t>(best)].dDistance)
                best = static_cast<int>(i);
        }
        m_Candidates[static_cast<size_t>(best)].bTaken = 1;
        last = best;
    }
    const tagQVSNAPCANDIDATE& c = m_Candidates[static_cast<size_t>(last)];
    m_ShownPoint = c.point;
    m_nShownMode = c.nMode;
    m_nShownState = 1;
    draw(m_nShownMode, m_ShownPoint);
    bOnScreen = TRUE;
    return TRUE;
}

void CQVSnapState::Clear(BOOL& bOnScreen, const QVSnapDrawFn& draw)
{
    if (m_nShownState == 1)
        Erase(bOnScreen, draw);
    bOnScreen = FALSE;
    m_nShownState = 0;
    m_Candidates.clear();
    m_nCycleIndex = 0;
}

// ---------------------------------------------------------------- GDI figures

void QVDrawCursorShape(CDC* pDC, POINT p, int nMode, int b, int L)
{
    if (pDC == NULL || nMode == 0)
        return;
    if (nMode == 2 || nMode == 3)
    {
        // The first corner is repeated because Polyline does not close the figure.
        const POINT box[5] = {{p.x - b, p.y - b}, {p.x + b, p.y - b}, {p.x + b, p.y + b}, {p.x - b, p.y + b},
                              {p.x - b, p.y - b}};
        pDC->Polyline(box, 5);
    }
    if (nMode == 1 || nMode == 2)
    {
        pDC->MoveTo(p.x - L, p.y);
        pDC->LineTo(p.x + L, p.y);
        pDC->MoveTo(p.x, p.y - L);
        pDC->LineTo(p.x, p.y + L);
    }
}

void QVDrawSnapShape(CDC* pDC, int nMode, POINT p, int f)
{
    if (pDC == NULL)
        return;
    const int x = p.x, y = p.y;
    // Matches one exact mode value; a combination of flags draws nothing. The closed figures are
    // filled with the DC's current brush, so a caller wanting outlines selects a null brush first.
    switch (nMode)
    {
    case 0x1:
    case 0x20:
    case 0x400:
        pDC->Rectangle(x - f, y - f, x + f, y + f);
        break;
    case 0x2:
    {
        const POINT t[3] = {{x, y + f}, {x - f, y - f}, {x + f, y - f}};
        pDC->Polygon(t, 3);
        break;
    }
    case 0x4:
    {
        const POINT d[4] = {{x, y - f}, {x - f, y}, {x, y + f}, {x + f, y}};
        pDC->Polygon(d, 4);
        break;
    }
    case 0x8:
    {
        // Two triangles whose tips meet at the point, one opening downward and one upward.
        const POINT a[3] = {{x, y}, {x - f, y + f}, {x + f, y + f}};
        const POINT b[3] = {{x, y}, {x - f, y - f}, {x + f, y - f}};
        pDC->Polygon(a, 3);
        pDC->Polygon(b, 3);
        break;
    }
    case 0x10:
        pDC->Ellipse(x - f, y + f, x + f, y - f);
        break;
    case 0x40:
        pDC->MoveTo(x - f, y - f);
        pDC->LineTo(x + f, y + f);
        pDC->MoveTo(x - f, y + f);
        pDC->LineTo(x + f, y - f);
        break;
    default:
        break;
    }
}
