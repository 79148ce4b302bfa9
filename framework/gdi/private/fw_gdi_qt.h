#pragma once
// Private to the layer: the toolkit side of images and device contexts, for
// the window layer (which shows the images) and the OpenGL read-back.

#include <QImage>
#include <QPainter>

#include "fw_gdi.h"

struct FwImageData {
    QImage img;
    int nPainters = 0;            // device contexts currently drawing on the image
    QPainter* pPainter = nullptr; // shared by every DC on the image
    void (*pfnChanged)(void*) = nullptr;
    void* pChangedContext = nullptr;
};

// The image's pixels as the toolkit's image (shared, not copied).
FW_API QImage& FwQImage(CClientImage* pImage);
FW_API const QImage& FwQImage(const CClientImage* pImage);
// Ends any painting on the image so that it can be read or replaced whole.
FW_API void FwFlushImage(CClientImage* pImage);

// The client image a DC draws on (NULL for none).
FW_API CClientImage* FwImageOfDC(HDC hDC);
