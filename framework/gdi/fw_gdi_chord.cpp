// Chords: the arc of CDC::Arc closed by the segment between its ends.

#include "fw_gdi_internal.h"

#include <cmath>

using namespace fwgdi;

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Counter-clockwise on screen from the radial through (x3, y3) to the one
    // through (x4, y4); equal radials give the whole ellipse.
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a0 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
    const double a1 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
    double span = a1 - a0;
    if (span <= 0) span += 360.0;
    const QPoint tl = Dev(s, std::min(x1, x2), std::min(y1, y2));
    const QRect r(tl.x(), tl.y(), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    const int start = (int)std::lround(a0 * 16), length = (int)std::lround(span * 16);
    FillAndOutline(p, s, [&] { p->drawChord(r, start, length); });
    return TRUE;
}
