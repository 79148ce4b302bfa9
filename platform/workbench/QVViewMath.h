#pragma once
// The drawing view's arithmetic that needs no window: the world/device
// mapping, the viewport size, zoom and scroll steps, grid snap and the grid's
// index range, the status-bar text, and the object-snap candidates with their
// marker state. CQVView holds the state and calls these; tests call them
// directly.
//
// Every world value that becomes an integer pixel goes through
// QVSaturateInt: out-of-range double-to-int is undefined behaviour, and the
// limits and zoom depth have no range checks of their own.
#include <functional>
#include <vector>

#include "fw_types.h"
#include "fw_string.h"
#include "fw_coll.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "QVDrawSetting.h"

class CDC;
class CQVDrwGeneral;
typedef CTypedPtrList<CObList, CQVDrwGeneral*> CQVDrwList;

// NaN gives 0; values beyond ±2^30 give ±2^30; the rest truncate toward zero.
VORLANE_API int QVSaturateInt(double v);

// The view's mapping of its world window onto a viewport of W × H pixels
// whose bottom-left corner is the client area's bottom-left corner; B is the
// client's bottom edge (device y grows downward, world y upward).
//
// While W, H or the window's extent along an axis is 0 the conversions leave
// their outputs unchanged: a minimised child has no size, and undo works there.
struct VORLANE_API CQVViewMapping
{
    tagQVWINDOWRECT window;
    int W = 0;
    int H = 0;
    int B = 0;

    bool CanMapX() const;
    bool CanMapY() const;

    void DPtoLP(double* x, double* y, int n) const;
    void LPtoDP(double* x, double* y, int n) const;
    void DPtoLP_SizeX(double* v, int n) const;
    void DPtoLP_SizeY(double* v, int n) const;
    void LPtoDP_SizeX(double* v, int n) const;
    void LPtoDP_SizeY(double* v, int n) const;
    // World to client pixel, each coordinate saturated and truncated.
    POINT ToPixel(const QVPoint2<double>& p) const;
    // The part of the window that falls on a client area cx × cy: the
    // viewport may reach past the top and right edges.
    QVRect2<double> VisibleWindow(int cx, int cy) const;
};

// Viewport size for a client area cx × cy: W and H cover the client and have
// the aspect of the limits (else of the current window, else 420 : 270).
// FALSE, W and H untouched, for an empty client.
VORLANE_API BOOL QVViewportSize(const tagQVWINDOWRECT& limits, const tagQVWINDOWRECT& current, int cx, int cy,
                                int* W, int* H);

// A window the view can show: finite, and wider and taller than
// 1e-12 × max(1, |coordinates|), so every conversion stays finite.
VORLANE_API BOOL QVIsUsableWindow(const tagQVWINDOWRECT& w);

// Scales the window about the world point c (factor > 1 zooms in) and
// accumulates the factor into scale. FALSE with nothing changed for a factor
// that is not finite or not > 0, beyond the scale guards (above 65535 only
// zooming out, below 1.5259e-05 only zooming in), or when the new window
// would not be usable.
VORLANE_API BOOL QVZoomWindow(tagQVWINDOWRECT& window, double& scale, double factor, const QVPoint2<double>& c);

// One scroll bar as SetScrollBar sets it: the bar's maximum and page, the
// position shown (clamped) and the view's own offset (not clamped).
struct tagQVSCROLLSTATE
{
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
    int nOffset = 0;
};
VORLANE_API void QVScrollState(const tagQVWINDOWRECT& limits, const CQVViewMapping& m, tagQVSCROLLSTATE* horz,
                               tagQVSCROLLSTATE* vert);

// One scroll action (SB_LINE*, SB_PAGE*, SB_THUMBTRACK) on the window: moves
// it by whole pixels and updates the offset. FALSE for any other code, or
// while the axis cannot be mapped, with nothing changed.
VORLANE_API BOOL QVScrollStep(tagQVWINDOWRECT& window, const CQVViewMapping& m, BOOL bVertical, UINT nSBCode,
                              int nTrackPos, int* pOffset);

// Nearest grid point, halves away from zero. A spacing that is not finite
// or not > 0 leaves that coordinate as it is. out may be &in.
VORLANE_API void QVGridSnap(const QVPoint2<double>& in, double dx, double dy, QVPoint2<double>* out);

// Indexes i of the grid lines x = lmin + i·d that lie inside both the limits
// [lmin, lmax] and the visible [vmin, vmax]. FALSE when there are none.
VORLANE_API BOOL QVGridIndexRange(double lmin, double lmax, double vmin, double vmax, double d, long long* pFirst,
                                  long long* pLast);

// "X=%.nf,Y=%.nf" with n clamped to 0..15.
VORLANE_API CString QVFormatXY(const QVPoint2<double>& p, int nDecimals);

// GL projection of the view: only the world window's visible part, mapped
// onto a client of cx × cy, so the GL viewport never exceeds the client or
// the GL limits and the picture matches the GDI conversions.
VORLANE_API void QVOrthoBounds(const CQVViewMapping& m, int cx, int cy, double* left, double* right, double* bottom,
                               double* top);

// ---------------------------------------------------------------- object snap

struct tagQVSNAPCANDIDATE
{
    double dDistance = 0.0;
    int nMode = 0;
    QVPoint2<double> point;
    int bTaken = 0;
};

// The modes tried on each object, in this order.
inline constexpr int kQVSnapModeOrder[7] = {0x400, 0x1, 0x2, 0x4, 0x10, 0x8, 0x20};

// Draws or erases (XOR) the marker of a mode at a world point.
typedef std::function<void(int nMode, const QVPoint2<double>& point)> QVSnapDrawFn;

// One view's object-snap state: the candidates of the last search, the
// marker chosen, its shown state (0 none, 1 chosen) and the cycle index.
// bOnScreen is the view's "an XOR marker is on the screen" flag: the marker
// is erased only while it is set, and every erase clears it.
class VORLANE_API CQVSnapState
{
public:
    std::vector<tagQVSNAPCANDIDATE> m_Candidates;
    QVPoint2<double> m_ShownPoint;
    int m_nShownMode = 0;
    int m_nShownState = 0;
    int m_nCycleIndex = 0;

    // Empties the candidates and collects those of the objects around p.
    void Collect(CQVDrwList* pObjects, const tagQVDRAWSETTING& settings, DWORD dwMode,
                 const QVPoint2<double>& p, double dAperture);
    // The candidate with the smallest distance, the first among equals,
    // NaN never; -1 for none.
    int Choose() const;
    // Search, steps after the collection: shows the chosen marker. TRUE when
    // a candidate was found.
    BOOL Show(BOOL& bOnScreen, const QVSnapDrawFn& draw);
    // Commit: the shown point into out, the marker erased, shown state 0.
    BOOL Commit(QVPoint2<double>* out, BOOL& bOnScreen, const QVSnapDrawFn& draw);
    // Cycle to the next candidate in order of distance.
    BOOL Cycle(BOOL& bOnScreen, const QVSnapDrawFn& draw);
    // Forgets the marker and the candidates, erasing the marker when shown.
    void Clear(BOOL& bOnScreen, const QVSnapDrawFn& draw);

private:
    void Erase(BOOL& bOnScreen, const QVSnapDrawFn& draw);
};

// ---------------------------------------------------------------- GDI figures of the overlay

// The XOR cursor at p: modes 2 and 3 the pick box of half size b, modes 1
// and 2 the crosshair of half length L; mode 0 nothing.
VORLANE_API void QVDrawCursorShape(CDC* pDC, POINT p, int nMode, int b, int L);
// The snap marker of a mode at p with half size f, in the pen and raster
// operation selected into the DC.
VORLANE_API void QVDrawSnapShape(CDC* pDC, int nMode, POINT p, int f);
