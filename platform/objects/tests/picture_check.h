#pragma once
// Pictures checked against reference PNGs in tests/data. On a mismatch the
// picture made is written beside the reference as <name>.got.png, with
// <name>.diff.png (differing pixels red over a faded reference), so the
// change can be looked at. QV_UPDATE_PICTURES=1 writes the references.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fw_gdi.h"

namespace qvtest
{

inline std::string PicturePath(const char* name, const char* suffix)
{
    return std::string(QV_SOURCE_DIR) + "/platform/objects/tests/data/" + name + suffix;
}

// Number of pixels differing from the reference; -1 when there is none to read.
inline int PictureDifference(const CClientImage& got, const char* name)
{
    const std::string ref = PicturePath(name, ".png");
    if (std::getenv("QV_UPDATE_PICTURES"))
        got.SavePng(ref.c_str());
    CClientImage expected;
    if (!expected.LoadPng(ref.c_str()))
    {
        got.SavePng(PicturePath(name, ".got.png").c_str());
        return -1;
    }
    if (expected.Width() != got.Width() || expected.Height() != got.Height())
    {
        got.SavePng(PicturePath(name, ".got.png").c_str());
        return got.Width() * got.Height();
    }
    CClientImage diff(got.Width(), got.Height());
    int differing = 0;
    CImageDC dc(&diff);
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
        {
            const COLORREF e = expected.GetPixel(x, y);
            if (got.GetPixel(x, y) != e)
            {
                ++differing;
                dc.SetPixel(x, y, RGB(255, 0, 0));
            }
            else
            {
                const int grey = 192 + (GetRValue(e) + GetGValue(e) + GetBValue(e)) / 12;
                dc.SetPixel(x, y, RGB(grey, grey, grey));
            }
        }
    dc.Flush();
    if (differing > 0)
    {
        got.SavePng(PicturePath(name, ".got.png").c_str());
        diff.SavePng(PicturePath(name, ".diff.png").c_str());
    }
    return differing;
}

} // namespace qvtest

#define EXPECT_PICTURE(image, name)                                                                                    \
    EXPECT_EQ(qvtest::PictureDifference(image, name), 0)                                                               \
        << "picture " << name << " differs; see " << qvtest::PicturePath(name, ".got.png") << " and "                  \
        << qvtest::PicturePath(name, ".diff.png")
