#pragma once
// Helpers of the circle, arc and text tests: byte fixtures written as
// commented hex, storing and loading through the archive, and a scene that
// renders objects both ways into one client image.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw_archive.h"
#include "fw_file.h"
#include "fw_gdi.h"
#include "fw_gl.h"

#include "QVDrawSetting.h"
#include "QVDrwGeneral.h"
#include "VorlaneTestUtil.h"

namespace qvtest
{

// tests/data/<name>: hex bytes, '#' starts a comment to the end of the line.
inline std::vector<BYTE> HexFixture(const char* name)
{
    const std::string path = std::string(QV_SOURCE_DIR) + "/platform/objects/tests/data/" + name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "missing fixture " << path;
    std::vector<BYTE> bytes;
    std::string line;
    while (std::getline(in, line))
    {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string w;
        while (words >> w)
            bytes.push_back((BYTE)std::stoul(w, nullptr, 16));
    }
    return bytes;
}

inline std::vector<BYTE> Store(CObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << object;
        ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    std::vector<BYTE> bytes((size_t)n);
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)n);
    return bytes;
}

// The object read back, or NULL when the archive raised its exception.
inline CObject* Load(const std::vector<BYTE>& bytes)
{
    std::vector<BYTE> copy(bytes);
    CMemFile file(copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    CObject* object = nullptr;
    try
    {
        ar >> object;
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return nullptr;
    }
    catch (CFileException* e)
    {
        e->Delete();
        return nullptr;
    }
    return object;
}

inline void FreeList(CQVDrwList* list)
{
    if (!list)
        return;
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

// A world window of w x h units on a w x h pixel image: one unit, one pixel,
// y up in the world and down on the image.
struct Scene
{
    int w, h;
    CClientImage img;
    CImageDC dc;
    tagQVDRAWSETTING settings;

    Scene(int width = 100, int height = 100) : w(width), h(height), img(width, height, RGB(255, 255, 255)), dc(&img)
    {
        settings.CurrentWindow.xmin = 0;
        settings.CurrentWindow.ymin = 0;
        settings.CurrentWindow.xmax = width;
        settings.CurrentWindow.ymax = height;
        settings.SizeInfo.dPickSize = 1.0;
        settings.SizeInfo.dApertureSize = 2.0;
        settings.pDC = &dc;
    }

    // One OpenGL pass: white background, the window mapped onto the image,
    // draw() inside, the frame read back into the image.
    template <class F>
    void GL(F draw)
    {
        HGLRC rc = wglCreateContext(dc.GetSafeHdc());
        ASSERT_NE(rc, nullptr) << FwGLError();
        ASSERT_TRUE(wglMakeCurrent(dc.GetSafeHdc(), rc));
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, 0, h, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_LINE_STIPPLE);
        draw();
        glDisable(GL_LINE_STIPPLE);
        EXPECT_TRUE(SwapBuffers(dc.GetSafeHdc()));
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
    }

    void Clear() { img.Fill(RGB(255, 255, 255)); }

    // Pixel of world point (x, y) (cell centre).
    COLORREF At(double x, double y) const { return img.GetPixel((int)x, h - 1 - (int)y); }

    // Whether colour c is within one pixel of world point (x, y): edges of
    // rasterised outlines may fall on either neighbour.
    bool Near(double x, double y, COLORREF c) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.GetPixel((int)x + dx, h - 1 - (int)y + dy) == c)
                    return true;
        return false;
    }

    int Count(COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const
    {
        return CountPixels(img, c, x0, y0, x1, y1);
    }

    // Writes the picture beside the build for a look when a check fails.
    void Save(const char* name) const { img.SavePng((std::string("/tmp/") + name + ".png").c_str()); }
};

} // namespace qvtest
