// The clipboard seam over QClipboard, and the memory blocks of its data.

#include "fw_clipboard.h"

#include "fw_gdi.h"
#include "fw_wnd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <map>
#include <memory>

namespace {

// Keeps memory blocks in a table under made-up handle numbers, and sends clipboard calls to one
// installed service or, when none is installed, to one over QClipboard. A copy runs in a fixed
// order: allocate a block, lock it to write the picture, then open, empty, set and close.
// SetClipboardData checks the picture and turns it into top-down pixels before the service sees
// it. The table, the handle counter and the open flag are shared by all callers and have no
// locking here.
struct Block {
    std::vector<unsigned char> bytes;
    int locks = 0;
};
std::map<UINT_PTR, std::unique_ptr<Block>>& Blocks()
{
    static std::map<UINT_PTR, std::unique_ptr<Block>> m;
    return m;
}
UINT_PTR g_nextBlock = 0x10000;

Block* BlockOf(HGLOBAL h)
{
    auto it = Blocks().find((UINT_PTR)h);
    return it == Blocks().end() ? nullptr : it->second.get();
}

class QtClipboard : public CQVClipboard {
public:
    BOOL Open() override { return QGuiApplication::clipboard() != nullptr; }
    BOOL Empty() override
    {
        QGuiApplication::clipboard()->clear();
        return TRUE;
    }
    BOOL SetImage(int w, int h, const std::vector<DWORD>& pixels) override
    {
        QImage img(w, h, QImage::Format_RGB32);
        if (img.isNull()) return FALSE;
        // Copied row by row because QImage decides where each scan line starts; a pixel of this
        // format takes four bytes, the same as a DWORD.
        for (int y = 0; y < h; y++) std::memcpy(img.scanLine(y), &pixels[(size_t)y * (size_t)w], (size_t)w * 4);
        QGuiApplication::clipboard()->setImage(img);
        return TRUE;
    }
    void Close() override {}
};

QtClipboard g_qt;
CQVClipboard* g_pClipboard = nullptr;
bool g_bOpen = false;

CQVClipboard* Current() { return g_pClipboard ? g_pClipboard : &g_qt; }

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes)
{
    auto b = std::make_unique<Block>();
    try {
        b->bytes.assign(dwBytes, 0);  // always zeroed: no stale bytes can reach a file
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    (void)uFlags;
    const UINT_PTR h = g_nextBlock++;
    Blocks()[h] = std::move(b);
    return (HGLOBAL)h;
}
void* GlobalLock(HGLOBAL hMem)
{
    Block* b = BlockOf(hMem);
    // An empty block has no address to give, so it answers NULL and its lock count stays as it
    // was.
    if (!b || b->bytes.empty()) return nullptr;
    ++b->locks;
    return b->bytes.data();
}
BOOL GlobalUnlock(HGLOBAL hMem)
{
    Block* b = BlockOf(hMem);
    if (!b || b->locks == 0) return FALSE;
    // TRUE means locks remain: after two locks, the first unlock gives TRUE and the second FALSE.
    return --b->locks > 0;
}
size_t GlobalSize(HGLOBAL hMem)
{
    Block* b = BlockOf(hMem);
    return b ? b->bytes.size() : 0;
}
HGLOBAL GlobalFree(HGLOBAL hMem)
{
    auto it = Blocks().find((UINT_PTR)hMem);
    if (it == Blocks().end()) return hMem;
    Blocks().erase(it);
    return nullptr;
}

CQVClipboard::~CQVClipboard() = default;

CQVClipboard* AfxSetClipboard(CQVClipboard* pClipboard)
{
    CQVClipboard* old = g_pClipboard;
    g_pClipboard = pClipboard;
    return old;
}
CQVClipboard* AfxGetClipboard() { return Current(); }

BOOL OpenClipboard(HWND)
{
    if (g_bOpen) return FALSE;  // one owner at a time, as Windows'
    if (!Current()->Open()) return FALSE;
    g_bOpen = true;
    return TRUE;
}

BOOL EmptyClipboard() { return g_bOpen && Current()->Empty(); }

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    if (!g_bOpen || uFormat != CF_DIB) return nullptr;
    Block* b = BlockOf(hMem);
    if (!b || b->bytes.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, b->bytes.data(), sizeof bih);
    if (bih.biSize < sizeof bih || bih.biCompression != BI_RGB || (bih.biBitCount != 24 && bih.biBitCount != 32))
        return nullptr;
    // Widened before the sign is changed, so the lowest 32-bit height does not overflow.
    const long long w = bih.biWidth, h = bih.biHeight < 0 ? -(long long)bih.biHeight : bih.biHeight;
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return nullptr;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4
    // gives 16 bytes.
    const size_t stride = (size_t)((w * bih.biBitCount + 31) / 32 * 4);
    const size_t offset = bih.biSize + (size_t)bih.biClrUsed * 4;
    if (b->bytes.size() < offset + stride * (size_t)h) return nullptr;
    std::vector<DWORD> px((size_t)(w * h));
    const int bpp = bih.biBitCount / 8;
    for (long long y = 0; y < h; y++) {
        // A positive height means the last row is stored first: with 10 rows, output row 0 reads
        // stored row 9.
        const long long src = bih.biHeight > 0 ? h - 1 - y : y;
        const unsigned char* row = b->bytes.data() + offset + stride * (size_t)src;
        for (long long x = 0; x < w; x++) {
            const unsigned char* p = row + x * bpp;
            // Stored bytes run blue, green, red; a fourth byte is ignored and the pixel is made
            // opaque.
            px[(size_t)(y * w + x)] = 0xFF000000u | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
        }
    }
    return Current()->SetImage((int)w, (int)h, px) ? hMem : nullptr;
}

BOOL CloseClipboard()
{
    if (!g_bOpen) return FALSE;
    g_bOpen = false;
    Current()->Close();
    return TRUE;
}

SIZE AfxGetClipboardImageSize()
{
    SIZE s{0, 0};
    if (!QGuiApplication::clipboard()) return s;
    const QImage img = QGuiApplication::clipboard()->image();
    s.cx = img.width();
    s.cy = img.height();
    return s;
}

BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }
