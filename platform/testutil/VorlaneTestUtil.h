#pragma once
// Helpers shared by the platform's tests: a line added to a document the way
// the drawing commands add one, and pixel counting in a client image. The
// OpenGL set-up of the sanitizer run comes with it.
#include "QVDoc.h"
#include "QVLine.h"
#include "fw_gdi.h"
#include "FwTestGL.h"

namespace qvtest
{

// A live line on the given layer, added in stage 0 with increment 1.
inline CQVLine* AddTestLine(CQVDoc& doc, double x1, double y1, double x2, double y2,
                            const char* layer = "0")
{
    CQVLine* line = nullptr;
    doc.NewObject(line);
    line->FromPoint(x1, y1);
    line->ToPoint(x2, y2);
    line->SetLayerName(layer);
    line->SetAddStage(0, 1);
    return line;
}

// Pixels of colour c in columns x0 .. x1 - 1 and rows y0 .. y1 - 1 (image
// rows, top first); x1 or y1 below 0 stands for the image's width or height.
inline int CountPixels(const CClientImage& img, COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1,
                       int y1 = -1)
{
    if (x1 < 0)
        x1 = img.Width();
    if (y1 < 0)
        y1 = img.Height();
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += img.GetPixel(x, y) == c;
    return n;
}

// Pixels of colour c in image row y.
inline int CountInRow(const CClientImage& img, int y, COLORREF c)
{
    return CountPixels(img, c, 0, y, -1, y + 1);
}

} // namespace qvtest
