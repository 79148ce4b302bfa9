#pragma once
// Helpers shared by the framework's tests.
#include "fw_gdi.h"

namespace fwtest
{

// Pixels of colour c in columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (image
// rows, top first); x1 or y1 below 0 stands for the image's width or height.
inline int CountPixels(const CClientImage& img, COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    if (x1 < 0) x1 = img.Width();
    if (y1 < 0) y1 = img.Height();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.GetPixel(x, y) == c;
    return n;
}

}  // namespace fwtest
