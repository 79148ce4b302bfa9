// The client-area image.

#include "fw_gdi_internal.h"

using namespace fwgdi;

// m_pData has to exist before Resize runs, since Resize flushes the image and so reads the painter
// pointer in it.
CClientImage::CClientImage(int width, int height, COLORREF fill) : m_pData(new FwImageData)
{
    Resize(width, height, fill);
}

CClientImage::~CClientImage()
{
    // A QPainter must be ended and gone before the QImage it paints on is destroyed, hence this
    // order.
    if (m_pData->pPainter) {
        m_pData->pPainter->end();
        delete m_pData->pPainter;
    }
    delete m_pData;
}

int CClientImage::Width() const { return m_pData->img.width(); }
int CClientImage::Height() const { return m_pData->img.height(); }

// Old pixels are dropped, not scaled or kept. Negative sizes become 0, which leaves a null image
// that Fill and BeginPaint skip.
void CClientImage::Resize(int width, int height, COLORREF fill)
{
    FwFlushImage(this);
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    m_pData->img = QImage(width, height, QImage::Format_RGB32);
    Fill(fill);
}

void CClientImage::Fill(COLORREF colour)
{
    if (m_pData->img.isNull()) return;
    if (m_pData->pPainter) {
        m_pData->pPainter->save();
        // The painter may still carry a raster op and a clip from earlier drawing. Source mode
        // with clipping off overwrites every pixel, and restore then gives the drawing code its
        // settings back.
        m_pData->pPainter->setCompositionMode(QPainter::CompositionMode_Source);
        m_pData->pPainter->setClipping(false);
        m_pData->pPainter->fillRect(m_pData->img.rect(), ToQColor(colour));
        m_pData->pPainter->restore();
    } else {
        m_pData->img.fill(ToQColor(colour));
    }
}

COLORREF CClientImage::GetPixel(int x, int y) const
{
    const QImage& img = m_pData->img;
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return CLR_INVALID;
    return FromQRgb(((const QRgb*)img.constScanLine(y))[x]);
}

const BYTE* CClientImage::Bits() const { return m_pData->img.constBits(); }
// Unlike constBits, bits() detaches: if the QImage data is shared, Qt copies it first, so earlier
// pointers may no longer refer to this image.
BYTE* CClientImage::Bits() { return m_pData->img.bits(); }
int CClientImage::BytesPerLine() const { return (int)m_pData->img.bytesPerLine(); }

BOOL CClientImage::SamePixels(const CClientImage& other) const
{
    const QImage& a = m_pData->img;
    const QImage& b = other.m_pData->img;
    if (a.size() != b.size()) return FALSE;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = (const QRgb*)a.constScanLine(y);
        const QRgb* rb = (const QRgb*)b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x]) return FALSE;
    }
    return TRUE;
}

void CClientImage::CopyFrom(const CClientImage& other)
{
    FwFlushImage(this);
    // copy() makes a deep copy, so later drawing on either image does not show in the other. The
    // size comes along; the changed callback does not.
    m_pData->img = other.m_pData->img.copy();
}

BOOL CClientImage::SavePng(const char* utf8Path) const
{
    return m_pData->img.save(QString::fromUtf8(utf8Path), "PNG") ? TRUE : FALSE;
}

BOOL CClientImage::LoadPng(const char* utf8Path)
{
    // Loading into a local first means a failed load leaves the current pixels and any open
    // painter alone. The conversion keeps the 32-bit layout that GetPixel and SamePixels cast to.
    QImage loaded;
    if (!loaded.load(QString::fromUtf8(utf8Path), "PNG")) return FALSE;
    FwFlushImage(this);
    m_pData->img = loaded.convertToFormat(QImage::Format_RGB32);
    return TRUE;
}

void CClientImage::SetChangedCallback(void (*fn)(void*), void* context)
{
    m_pData->pfnChanged = fn;
    m_pData->pChangedContext = context;
}

QImage& FwQImage(CClientImage* pImage) { return pImage->Data()->img; }
const QImage& FwQImage(const CClientImage* pImage) { return pImage->Data()->img; }

// nPainters is left as it is, so a DC in the middle of painting still owes its EndPaint. The
// painter BeginPaint creates next starts with default clip and mode.
void FwFlushImage(CClientImage* pImage)
{
    FwImageData* d = pImage->Data();
    if (d->pPainter) {
        // Other DCs still hold the image: end this burst of painting and let
        // the next drawing call begin a fresh one.
        d->pPainter->end();
        delete d->pPainter;
        d->pPainter = nullptr;
    }
}
