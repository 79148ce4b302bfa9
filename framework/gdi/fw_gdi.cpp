// Device contexts and GDI objects over the toolkit's raster painter.
//
// The painter works on 32-bit images without antialiasing, so every raster
// operation is exact on the pixels. GDI objects are plain records behind
// handles; they hold nothing of the toolkit, so objects that live until exit
// never keep toolkit objects alive.

#include "fw_gdi_qt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>

#include <cmath>
#include <map>
#include <vector>

// ---------------------------------------------------------------------------
// Handles

namespace {

// Counting starts at 1, so zero is not a valid kind.
enum GdiKind { kPen = 1, kBrush, kFont, kBitmap };

// One record type serves all four kinds. The kind tells which fields carry meaning; the others
// keep their defaults. The kind itself has no default, so records are made through NewObj, which
// sets it.
struct FwGdiObj {
    GdiKind kind;
    bool stock = false;
    CGdiObject* pOwner = nullptr;  // the wrapper that made it (NULL for stock objects)
    LOGPEN pen{};
    // Dash lengths copied from the caller's array. MakePen reads them for PS_USERSTYLE and ignores
    // them for other styles.
    std::vector<DWORD> userStyle;
    LOGBRUSH brush{};
    LOGFONT font{};
    CClientImage* pImage = nullptr;  // bitmaps: owned
};

// A handle is the address of its record. Nothing is looked up or checked here, so a caller must
// test for null before following the result.
FwGdiObj* Obj(HGDIOBJ h) { return (FwGdiObj*)h; }

FwGdiObj* NewObj(GdiKind k)
{
    FwGdiObj* o = new FwGdiObj;
    o->kind = k;
    return o;
}

// Stock objects: made once, never freed (plain records only).
FwGdiObj* StockObj(int index)
{
    // The table is indexed by the stock number and filled on first request. Repeated calls give
    // the same pointer, which StockWrapper relies on for its map key.
    static FwGdiObj* table[DEFAULT_GUI_FONT + 1] = {};
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    if (table[index]) return table[index];
    FwGdiObj* o = nullptr;
    auto brush = [&](UINT style, COLORREF c) {
        o = NewObj(kBrush);
        o->brush.lbStyle = style;
        o->brush.lbColor = c;
    };
    auto pen = [&](UINT style, COLORREF c) {
        o = NewObj(kPen);
        o->pen.lopnStyle = style;
        // Width 0 makes MakePen choose the one-pixel cosmetic line.
        o->pen.lopnWidth.x = 0;
        o->pen.lopnColor = c;
    };
    switch (index) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
        // The stock fonts share one size: height -12 becomes 12 pixels in MakeFont. The face name
        // stays empty, so the toolkit's default family is used unless the style hint below changes
        // the match.
        o = NewObj(kFont);
        o->font.lfHeight = -12;
        o->font.lfWeight = FW_NORMAL;
        o->font.lfCharSet = DEFAULT_CHARSET;
        if (index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT)
            o->font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    // A number inside the range but without a stock object ends here. Its table slot stays null,
    // so asking again gives the same answer.
    default:
        return nullptr;
    }
    // This flag keeps the shared record alive: FreeObj and both DeleteObject functions leave stock
    // records alone.
    o->stock = true;
    table[index] = o;
    return o;
}

// One wrapper per stock handle, so SelectObject can hand back a CGdiObject*.
CGdiObject* StockWrapper(FwGdiObj* o)
{
    // The map is held by pointer and not deleted, so no destructor at exit can take the wrappers
    // away from code that still uses them.
    static std::map<FwGdiObj*, CGdiObject*>* wrappers = new std::map<FwGdiObj*, CGdiObject*>;
    auto it = wrappers->find(o);
    if (it != wrappers->end()) return it->second;
    CGdiObject* w = nullptr;
    switch (o->kind) {
    case kPen: w = new CPen; break;
    case kBrush: w = new CBrush; break;
    case kFont: w = new CFont; break;
    case kBitmap: w = new CBitmap; break;
    }
    // The handle is set directly and pOwner stays null, so FromHandle keeps coming back to this
    // map for the record.
    w->m_hObject = o;
    (*wrappers)[o] = w;
    return w;
}

// Frees a bitmap's image together with its record. DCs keep plain pointers to selected records, so
// an object must be selected out of its DCs before it gets here.
void FreeObj(FwGdiObj* o)
{
    if (!o || o->stock) return;
    delete o->pImage;
    delete o;
}

// The default bitmap of a memory DC: one black pixel, as on Windows.
FwGdiObj* DefaultBitmap()
{
    // Built on the first call and then shared: each new memory DC starts on this same image. The
    // stock flag keeps it from being freed when a program deletes the old bitmap that SelectObject
    // returned.
    static FwGdiObj* o = [] {
        FwGdiObj* b = NewObj(kBitmap);
        b->stock = true;
        b->pImage = new CClientImage(1, 1, RGB(0, 0, 0));
        return b;
    }();
    return o;
}

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

}  // namespace

// ---------------------------------------------------------------------------
// Client-area image

CClientImage::CClientImage(int width, int height, COLORREF fill) : m_pData(new FwImageData)
{
    // Resize already reads m_pData, so the data must exist before the constructor body runs, hence
    // the initialiser.
    Resize(width, height, fill);
}

CClientImage::~CClientImage()
{
    // The painter refers to the image, so it must end before the image goes. A DC still holding a
    // painter share must be flushed or deleted earlier, because EndPaint follows its pImage
    // pointer.
    if (m_pData->pPainter) {
        m_pData->pPainter->end();
        delete m_pData->pPainter;
    }
    delete m_pData;
}

int CClientImage::Width() const { return m_pData->img.width(); }
int CClientImage::Height() const { return m_pData->img.height(); }

void CClientImage::Resize(int width, int height, COLORREF fill)
{
    // An open painter is bound to the old pixels and must be closed before they are replaced. DCs
    // keep their shares, and the next drawing call opens a painter on the new image.
    FwFlushImage(this);
    // Negative sizes count as zero. A zero side gives a null image, on which Fill and BeginPaint
    // do nothing.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    // The new image's pixels are uninitialised until the Fill that follows.
    m_pData->img = QImage(width, height, QImage::Format_RGB32);
    Fill(fill);
}

void CClientImage::Fill(COLORREF colour)
{
    if (m_pData->img.isNull()) return;
    // With a painter open, the fill goes through it, so the burst of painting is not interrupted.
    // The save and restore pair protects the state that drawing code has set on the painter.
    if (m_pData->pPainter) {
        m_pData->pPainter->save();
        m_pData->pPainter->setCompositionMode(QPainter::CompositionMode_Source);
        // The clip of whichever DC drew last may still be set; without this line only that part
        // would be filled.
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
    // Out-of-range points answer CLR_INVALID before the row pointer is formed. A null image has
    // width and height 0, so each point on it takes this path.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return CLR_INVALID;
    return FromQRgb(((const QRgb*)img.constScanLine(y))[x]);
}

// The const version reads in place. The other one goes through bits(), which first makes a private
// copy if the pixel data is shared with another QImage.
const BYTE* CClientImage::Bits() const { return m_pData->img.constBits(); }
BYTE* CClientImage::Bits() { return m_pData->img.bits(); }
int CClientImage::BytesPerLine() const { return (int)m_pData->img.bytesPerLine(); }

BOOL CClientImage::SamePixels(const CClientImage& other) const
{
    const QImage& a = m_pData->img;
    const QImage& b = other.m_pData->img;
    // The row loops use the size of the first image for both, so unequal sizes must leave here.
    // Two empty images compare equal.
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
    // This image's painter is closed before its pixels are replaced. The copy is deep, so later
    // drawing on one image does not show in the other, and the size follows the source.
    FwFlushImage(this);
    m_pData->img = other.m_pData->img.copy();
}

BOOL CClientImage::SavePng(const char* utf8Path) const
{
    return m_pData->img.save(QString::fromUtf8(utf8Path), "PNG") ? TRUE : FALSE;
}

void CClientImage::SetChangedCallback(void (*fn)(void*), void* context)
{
    // One callback is kept, and a new one replaces it. EndPaint calls it when the last painting DC
    // lets go; null switches it off.
    m_pData->pfnChanged = fn;
    m_pData->pChangedContext = context;
}

// Gives a reference to the live image, not a copy. Code that writes through it while a painter is
// open must flush first.
QImage& FwQImage(CClientImage* pImage) { return pImage->Data()->img; }
const QImage& FwQImage(const CClientImage* pImage) { return pImage->Data()->img; }

void FwFlushImage(CClientImage* pImage)
{
    // The share count and the DCs' painting flags stay as they are, and the changed callback is
    // not called here. A DC that already has a share gets a new painter from BeginPaint without
    // being counted again.
    FwImageData* d = pImage->Data();
    if (d->pPainter) {
        // Other DCs still hold the image: end this burst of painting and let
        // the next drawing call begin a fresh one.
        d->pPainter->end();
        delete d->pPainter;
        d->pPainter = nullptr;
    }
}

// ---------------------------------------------------------------------------
// DC state

struct FwDCAttributes {
    // The three objects are borrowed, not owned. SaveDC copies these pointers too, so an object
    // that is part of a saved level must stay alive until that level is restored or dropped.
    FwGdiObj* pen = nullptr;
    FwGdiObj* brush = nullptr;
    FwGdiObj* font = nullptr;
    int rop = R2_COPYPEN;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    // Kept in logical coordinates and converted by Dev when a line is drawn.
    CPoint pos;
    CPoint vpOrg;
    CPoint winOrg;
    // While this is false, clipRect is not read. The rectangle is logical and Prepare converts it
    // at each drawing call, so a later change of origin moves the clip with it.
    bool clip = false;
    CRect clipRect;
};

// The record behind an HDC; the handle is its address. The image and the bitmap are borrowed and
// must outlive their use by the DC.
struct FwDCState {
    CClientImage* pImage = nullptr;  // window image, or the selected bitmap's image
    bool memory = false;
    FwGdiObj* bitmap = nullptr;      // memory DCs
    bool painting = false;           // this DC holds a share of the image's painter
    FwDCAttributes a;
    // One entry for each SaveDC. The selected bitmap and image lie outside the attributes, so
    // RestoreDC does not bring them back.
    std::vector<FwDCAttributes> saved;
};

namespace {

void InitAttributes(FwDCAttributes& a)
{
    a = FwDCAttributes();
    // Pen, brush and font are set to stock objects from the start. The drawing methods follow
    // these pointers without a null test and depend on it.
    a.pen = StockObj(BLACK_PEN);
    a.brush = StockObj(WHITE_BRUSH);
    a.font = StockObj(SYSTEM_FONT);
}

QPainter* BeginPaint(FwDCState* s)
{
    if (!s || !s->pImage) return nullptr;
    FwImageData* d = s->pImage->Data();
    if (d->img.isNull()) return nullptr;
    // A DC joins the image once, however many calls it makes. Two DCs drawing on one image give
    // nPainters 2 but share a single painter.
    if (!s->painting) {
        s->painting = true;
        ++d->nPainters;
    }
    // The painter stays open between calls until FwFlushImage closes it, so it may carry state
    // from another DC. Each drawing call must therefore set the clip, mode, pen and brush it
    // needs.
    if (!d->pPainter) {
        d->pPainter = new QPainter(&d->img);
        d->pPainter->setRenderHint(QPainter::Antialiasing, false);
        d->pPainter->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return d->pPainter;
}

void EndPaint(FwDCState* s)
{
    // A DC that has not painted since its last EndPaint stops here, so it neither changes the
    // count nor triggers the callback.
    if (!s || !s->painting || !s->pImage) return;
    s->painting = false;
    FwImageData* d = s->pImage->Data();
    // With two DCs painting, the first call takes the count from 2 to 1 and the painter stays
    // open. The second takes it to 0, closes the painter and reports the change.
    if (--d->nPainters <= 0) {
        d->nPainters = 0;
        FwFlushImage(s->pImage);
        // Called after the painter is gone, so the callback can read or replace the image.
        if (d->pfnChanged) d->pfnChanged(d->pChangedContext);
    }
}

// Composition mode of a binary raster operation; false means "draw nothing".
bool ApplyRop(QPainter* p, int rop, QColor& colour)
{
    // Sets the mode on the painter and may also change the colour. Call it before making a pen or
    // brush from that colour; on false the mode is left as it was and the caller must skip the
    // drawing.
    switch (rop) {
    // Black and white ignore the pen, so the colour is replaced and copied.
    case R2_BLACK: colour = Qt::black; p->setCompositionMode(QPainter::CompositionMode_Source); break;
    case R2_WHITE: colour = Qt::white; p->setCompositionMode(QPainter::CompositionMode_Source); break;
    case R2_NOP: return false;
    case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    // Drawing the same shape twice in this mode restores the old pixels.
    case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOTCOPYPEN: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    case R2_NOTMERGEPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case R2_NOTMASKPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination); break;
    // The NOT belongs to the pen here and to the destination in the next case. With pen 0xF0 on
    // 0xCC, this gives 0x0F and 0xCC, that is 0x0C; the next gives 0xF0 and 0x33, that is 0x30.
    case R2_MASKNOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndDestination); break;
    case R2_MASKPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case R2_MERGENOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
    case R2_MERGEPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
    case R2_COPYPEN:
    default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
    }
    return true;
}

// The pen of the DC as the toolkit's pen (NoPen for PS_NULL).
QPen MakePen(const FwGdiObj* o, const QColor& colour)
{
    // The style word packs four things: line style, cosmetic or geometric type, end cap and join.
    // Each is taken out with its own mask.
    const UINT style = o->pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL) return QPen(Qt::NoPen);
    const bool geometric = (o->pen.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    const int width = o->pen.lopnWidth.x;
    QPen pen(colour);
    pen.setWidth(width <= 1 ? 0 : width);  // 0: cosmetic one-pixel line
    if (width <= 1) {
        pen.setCapStyle(Qt::FlatCap);
    } else {
        switch (o->pen.lopnStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (o->pen.lopnStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
    }
    // Dash patterns in pixels for cosmetic pens and in pen widths for
    // geometric ones, as the Windows pens draw them.
    QList<qreal> dashes;
    // The toolkit measures dashes in pen widths, and in pixels for a cosmetic pen. A geometric
    // PS_DASH pen 4 wide therefore gets 12 pixels on and 4 off from {3, 1}, while a one-pixel
    // cosmetic pen gets 18 on and 6 off.
    switch (style) {
    case PS_DASH: dashes = geometric ? QList<qreal>{3, 1} : QList<qreal>{18, 6}; break;
    case PS_DOT: dashes = geometric ? QList<qreal>{1, 1} : QList<qreal>{3, 3}; break;
    case PS_DASHDOT: dashes = geometric ? QList<qreal>{3, 1, 1, 1} : QList<qreal>{9, 6, 3, 6}; break;
    case PS_DASHDOTDOT:
        dashes = geometric ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3};
        break;
    case PS_ALTERNATE: dashes = {1, 1}; break;
    case PS_USERSTYLE:
        // A zero length is raised to 1.
        for (DWORD d : o->userStyle) dashes.append(d ? (qreal)d : 1.0);
        // The toolkit wants dash and gap in pairs, so an odd list repeats its last entry: {5, 2,
        // 3} becomes {5, 2, 3, 3}.
        if (dashes.size() % 2) dashes.append(dashes.last());
        break;
    // Solid pens leave the list empty, and the test below then keeps the toolkit's solid line.
    default: break;
    }
    if (!dashes.isEmpty()) pen.setDashPattern(dashes);
    return pen;
}

QBrush MakeBrush(const FwGdiObj* o, const QColor& colour)
{
    // NoBrush paints nothing, so a missing or null brush needs no special case in callers that
    // pass the result straight to the painter.
    if (!o || o->brush.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    if (o->brush.lbStyle == BS_HATCHED) {
        Qt::BrushStyle st = Qt::HorPattern;
        switch (o->brush.lbHatch) {
        case HS_VERTICAL: st = Qt::VerPattern; break;
        case HS_FDIAGONAL: st = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: st = Qt::BDiagPattern; break;
        case HS_CROSS: st = Qt::CrossPattern; break;
        case HS_DIAGCROSS: st = Qt::DiagCrossPattern; break;
        // HS_HORIZONTAL lands here and keeps the horizontal pattern set above.
        default: break;
        }
        return QBrush(colour, st);
    }
    // Styles other than null and hatched are painted solid in the given colour.
    return QBrush(colour);
}

QFont MakeFont(const FwGdiObj* o)
{
    QFont f;
    const LOGFONT& lf = o->font;
    // The name field may be full to its last byte with no terminator. The extra zero byte ends the
    // string even then.
    char face[LF_FACESIZE + 1] = {};
    memcpy(face, lf.lfFaceName, LF_FACESIZE);
    // The record keeps the name in code page 936, as CreateFont stored it, while the toolkit needs
    // Unicode. An empty name leaves the toolkit's default family.
    if (face[0]) f.setFamily(QString::fromUtf8(FwCP936ToUtf8(face).c_str()));
    // The sign of the height makes no difference here: -16 and 16 both give 16 pixels. Zero
    // becomes 12, since the toolkit accepts only positive pixel sizes.
    f.setPixelSize(lf.lfHeight == 0 ? 12 : std::abs((int)lf.lfHeight));
    // Weights are reduced to two steps: 600 is drawn normal, 700 and above bold. Zero leaves the
    // font's default.
    if (lf.lfWeight > 0) f.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // The low two bits hold the pitch and the higher bits the family, so the family must be masked
    // off before comparing.
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) f.setStyleHint(QFont::Monospace);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QPoint Dev(const FwDCState* s, int x, int y)
{
    // Logical to device is a pure shift. With window origin (100, 50) and viewport origin (10,
    // 10), the point (120, 60) becomes (30, 20). The map mode takes no part, so one unit is one
    // pixel.
    return QPoint(x - s->a.winOrg.x + s->a.vpOrg.x, y - s->a.winOrg.y + s->a.vpOrg.y);
}

// Prepares the painter for one drawing call of this DC.
QPainter* Prepare(FwDCState* s)
{
    QPainter* p = BeginPaint(s);
    if (!p) return nullptr;
    // The painter is shared, so a clip left by an earlier call or another DC must be dropped
    // before this DC's own is set.
    p->setClipping(false);
    if (s->a.clip) {
        // The clip's right and bottom are exclusive, but a QRect made from two points includes
        // both. Taking 1 off makes left 0, right 10 cover the pixels 0 to 9.
        QRect r(Dev(s, s->a.clipRect.left, s->a.clipRect.top),
                Dev(s, s->a.clipRect.right - 1, s->a.clipRect.bottom - 1));
        p->setClipRect(r);
    }
    return p;
}

// Fills a closed shape with the brush, then draws its outline with the pen,
// each under the DC's raster operation (GDI's order).
template <class DrawFn>
void FillAndOutline(QPainter* p, FwDCState* s, DrawFn draw)
{
    // The draw function can run twice, so it must only draw and leave pen, brush and mode alone.
    // ApplyRop runs for each pass because fill and outline have their own colours; R2_NOP skips
    // both.
    QColor fill = ToQColor(s->a.brush->brush.lbColor);
    if (s->a.brush->brush.lbStyle != BS_NULL && ApplyRop(p, s->a.rop, fill)) {
        // The pen is off during the fill; otherwise the outline would be drawn twice and cancel
        // itself in the XOR modes.
        p->setPen(Qt::NoPen);
        p->setBrush(MakeBrush(s->a.brush, fill));
        draw();
    }
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (ApplyRop(p, s->a.rop, c)) {
        QPen pen = MakePen(s->a.pen, c);
        if (pen.style() != Qt::NoPen) {
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            draw();
        }
    }
}

// Sets one attribute of the DC and answers the previous value (none without a DC).
template <class T>
T SetAttribute(FwDCState* s, T FwDCAttributes::*field, T value, T none)
{
    // The member pointer picks the field, so one function serves setters that accept any value.
    // Setters that check their range, such as SetROP2, do it themselves.
    if (!s) return none;
    T old = s->a.*field;
    s->a.*field = value;
    return old;
}

}  // namespace

// ---------------------------------------------------------------------------
// GDI objects

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CImageDC, CDC)

namespace {

// Frees the wrapper's object and gives it a fresh one of the kind, owned by it.
FwGdiObj* Renew(CGdiObject* w, GdiKind k)
{
    // The old object is released before the new one is stored. The result is not null, so the
    // Create functions write into it directly and should check their arguments before calling
    // this.
    w->DeleteObject();
    FwGdiObj* o = NewObj(k);
    o->pOwner = w;
    w->m_hObject = o;
    return o;
}

// Copies one record of the object out; the record's size, or 0 without one.
template <class T>
int CopyRecord(HGDIOBJ h, T FwGdiObj::*field, T* out)
{
    // The record's kind is not checked. The typed wrappers pass the field that belongs to their
    // own class.
    if (!h || !out) return 0;
    *out = Obj(h)->*field;
    return (int)sizeof(T);
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    FwGdiObj* o = Obj(m_hObject);
    // The wrapper forgets the handle first, so a second call, or the destructor after an explicit
    // call, finds nothing to free.
    m_hObject = nullptr;
    if (o->stock) return TRUE;
    // Only the owning wrapper frees the record. If another wrapper has since taken the handle
    // through Attach, this one just lets go.
    if (o->pOwner == this) FreeObj(o);
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // The lookup comes before the release, so an invalid index leaves the current object in place.
    FwGdiObj* o = StockObj(index);
    if (!o) return FALSE;
    DeleteObject();
    m_hObject = o;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h) return FALSE;
    DeleteObject();
    m_hObject = h;
    // Ownership moves to this wrapper. An earlier owner may still hold the handle, but its
    // DeleteObject no longer frees the record. Stock records stay without an owner.
    if (!Obj(h)->stock) Obj(h)->pOwner = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    // The record survives without an owner, and the caller takes over its lifetime: pass the
    // handle to Attach or to the global DeleteObject.
    if (h && Obj(h)->pOwner == this) Obj(h)->pOwner = nullptr;
    m_hObject = nullptr;
    return h;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h) return nullptr;
    FwGdiObj* o = Obj(h);
    // An owned object gives back the very wrapper the program made, so pointers returned by
    // SelectObject can be compared with it. Records without an owner get a wrapper from the map.
    if (o->pOwner) return o->pOwner;
    return StockWrapper(o);
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    FwGdiObj* o = Renew(this, kPen);
    o->pen.lopnStyle = (UINT)nPenStyle;
    // Negative widths count as 0, which draws as one pixel.
    o->pen.lopnWidth.x = nWidth < 0 ? 0 : nWidth;
    o->pen.lopnColor = crColor;
    return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    if (!pLogBrush) return FALSE;
    // Makes a plain pen from the brush's colour first, then refines the new record.
    if (!CreatePen(nPenStyle, nWidth, pLogBrush->lbColor)) return FALSE;
    FwGdiObj* o = Obj(m_hObject);
    // A null brush means an invisible pen. Only the line style bits are replaced; type, cap and
    // join bits stay.
    if (pLogBrush->lbStyle == BS_NULL) o->pen.lopnStyle = (o->pen.lopnStyle & ~PS_STYLE_MASK) | PS_NULL;
    // The lengths are copied, so the caller's array may go away after the call.
    if (lpStyle && nStyleCount > 0) o->userStyle.assign(lpStyle, lpStyle + nStyleCount);
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor) : FALSE;
}

int CPen::GetLogPen(LOGPEN* p) const { return CopyRecord(m_hObject, &FwGdiObj::pen, p); }

CBrush::CBrush(COLORREF c) { CreateSolidBrush(c); }
CBrush::CBrush(int nIndex, COLORREF c) { CreateHatchBrush(nIndex, c); }

BOOL CBrush::CreateSolidBrush(COLORREF c)
{
    // Solid and hatched brushes are both built as a LOGBRUSH and created in CreateBrushIndirect,
    // so that is the one place where a brush record is filled.
    LOGBRUSH lb{BS_SOLID, c, 0};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF c)
{
    LOGBRUSH lb{BS_HATCHED, c, (ULONG_PTR)nIndex};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return FALSE;
    Renew(this, kBrush)->brush = *lb;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* p) const { return CopyRecord(m_hObject, &FwGdiObj::brush, p); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return FALSE;
    // The whole record is copied, including fields that MakeFont does not use. GetLogFont
    // therefore gives back what was passed in.
    Renew(this, kFont)->font = *lf;
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char* lpszFacename)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    // The name is converted to code page 936 to match what MakeFont expects. A null name leaves
    // the field zeroed, which means the default family.
    if (lpszFacename) FwCopyToCP936Field(lf.lfFaceName, LF_FACESIZE, lpszFacename);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC)
{
    // tenths of a point at 96 pixels per inch
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // A size of 90 is 9 points: 9 * 96 / 72 = 12 pixels. A size of 105 gives 14. The result is
    // passed on negative, the GDI form for character height without internal leading.
    const int pixels = (int)std::lround(nPointSize / 10.0 * dpi / 72.0);
    return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, lpszFaceName);
}

int CFont::GetLogFont(LOGFONT* p) const { return CopyRecord(m_hObject, &FwGdiObj::font, p); }

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight)
{
    // Tested before Renew, so a bad size leaves the wrapper's present bitmap untouched. The DC
    // argument is ignored: bitmaps here are 32-bit and start black.
    if (nWidth <= 0 || nHeight <= 0) return FALSE;
    Renew(this, kBitmap)->pImage = new CClientImage(nWidth, nHeight, RGB(0, 0, 0));
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || (nBitcount != 1 && nBitcount != 32))
        return FALSE;
    if (!CreateCompatibleBitmap(nullptr, nWidth, nHeight)) return FALSE;
    // Without source bits the bitmap stays black.
    if (!lpBits) return TRUE;
    QImage& img = FwQImage(Obj(m_hObject)->pImage);
    const BYTE* src = (const BYTE*)lpBits;
    if (nBitcount == 1) {
        // A width of 17 needs (17 + 15) / 16 = 2 words, so 4 bytes for each row.
        const int stride = ((nWidth + 15) / 16) * 2;  // rows padded to 16 bits
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                // The leftmost pixel is the highest bit of its byte. For x = 10 this reads byte 1
                // and shifts by 5.
                const bool on = (src[y * stride + x / 8] >> (7 - x % 8)) & 1;
                img.setPixel(x, y, on ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
    } else {
        // Source rows are packed with no padding. Copying row by row leaves the row stride of the
        // destination to the image.
        for (int y = 0; y < nHeight; ++y) memcpy(img.scanLine(y), src + (size_t)y * nWidth * 4, (size_t)nWidth * 4);
    }
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* p) const
{
    if (!m_hObject || !p) return 0;
    // The format reported is that of the stored image, so a bitmap made from 1-bit data also
    // answers 32 bits per pixel.
    CClientImage* img = Obj(m_hObject)->pImage;
    p->bmType = 0;
    p->bmWidth = img ? img->Width() : 0;
    p->bmHeight = img ? img->Height() : 0;
    p->bmWidthBytes = img ? img->BytesPerLine() : 0;
    p->bmPlanes = 1;
    p->bmBitsPixel = 32;
    // Points into the live image, not at a copy. Do not keep it beyond the life of the bitmap.
    p->bmBits = img ? (LPVOID)img->Bits() : nullptr;
    return (int)sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const
{
    CClientImage* img = m_hObject ? Obj(m_hObject)->pImage : nullptr;
    return img ? CSize(img->Width(), img->Height()) : CSize(0, 0);
}

// The image still belongs to the bitmap; the caller must not delete it.
CClientImage* CBitmap::GetImage() const { return m_hObject ? Obj(m_hObject)->pImage : nullptr; }

HGDIOBJ GetStockObject(int nIndex) { return StockObj(nIndex); }

BOOL DeleteObject(HGDIOBJ h)
{
    if (!h) return FALSE;
    FwGdiObj* o = Obj(h);
    if (o->stock) return TRUE;
    if (o->pOwner) {
        // The owner's handle is cleared before the record is freed, so the wrapper's destructor
        // does not free it a second time.
        o->pOwner->m_hObject = nullptr;
        o->pOwner = nullptr;
    }
    FreeObj(o);
    return TRUE;
}

COLORREF GetSysColor(int nIndex)
{
    // A fixed palette, independent of the desktop's settings, so drawing gives the same pixels
    // everywhere. Unlisted indexes get a light grey.
    switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    default: return RGB(200, 200, 200);
    }
}

// ---------------------------------------------------------------------------
// CDC

CDC::CDC() = default;

CDC::~CDC()
{
    // A DC that was merely attached belongs to someone else, so its state is left alone.
    if (m_bOwnsState) DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    // The DC's state records no wrapper; the framework's temporary objects
    // are replaced by one permanent wrapper per handle.
    static std::map<HDC, CDC*>* wrappers = new std::map<HDC, CDC*>;
    if (!hDC) return nullptr;
    auto it = wrappers->find(hDC);
    if (it != wrappers->end()) return it->second;
    CDC* dc = new CDC;
    dc->m_hDC = dc->m_hAttribDC = hDC;
    (*wrappers)[hDC] = dc;
    return dc;
}

BOOL CDC::AttachImage(CClientImage* pImage)
{
    // The image is borrowed and must outlive its use by this DC. A null image is refused before
    // the old state is dropped.
    if (!pImage) return FALSE;
    if (m_bOwnsState) DeleteDC();
    FwDCState* s = new FwDCState;
    InitAttributes(s->a);
    s->pImage = pImage;
    // The handle is the address of the state, which State() and FwImageOfDC turn back into a
    // pointer.
    m_hDC = m_hAttribDC = (HDC)s;
    m_bOwnsState = TRUE;
    return TRUE;
}

CClientImage* CDC::GetImage() const { return State() ? State()->pImage : nullptr; }

BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_bOwnsState) DeleteDC();
    FwDCState* s = new FwDCState;
    InitAttributes(s->a);
    // This flag is what lets SelectObject accept a bitmap.
    s->memory = true;
    // A new memory DC has a drawing area of one pixel, so select a bitmap before drawing anything
    // larger.
    s->bitmap = DefaultBitmap();
    s->pImage = s->bitmap->pImage;
    m_hDC = m_hAttribDC = (HDC)s;
    m_bOwnsState = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    FwDCState* s = State();
    if (!s) return FALSE;
    // The painter share is given back while the state still knows its image. Without this the
    // count would stay too high and the painter would not be closed by the other DCs.
    EndPaint(s);
    // A borrowed state is left to its owner; this wrapper just forgets it.
    if (m_bOwnsState) delete s;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsState = FALSE;
    return TRUE;
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC) return FALSE;
    if (m_bOwnsState) DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    // The handle stays the property of whoever made it, so neither DeleteDC nor the destructor
    // will free its state.
    m_bOwnsState = FALSE;
    return TRUE;
}

HDC CDC::Detach()
{
    // The state lives on behind the returned handle, with its attributes and painter share
    // unchanged. This wrapper no longer frees it.
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsState = FALSE;
    return h;
}

// Gives up this DC's painter share and keeps its attributes. If it was the last share, the image
// reports its change; the next drawing call joins again.
void CDC::Flush() { EndPaint(State()); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    FwDCState* s = State();
    if (!s || !pObject || !pObject->m_hObject) return nullptr;
    FwGdiObj* o = Obj(pObject->m_hObject);
    FwGdiObj* old = nullptr;
    // The record's kind decides the slot, not the C++ type of the pointer. The DC does not take
    // ownership, so the object must stay alive while selected.
    switch (o->kind) {
    case kPen: old = s->a.pen; s->a.pen = o; break;
    case kBrush: old = s->a.brush; s->a.brush = o; break;
    case kFont: old = s->a.font; s->a.font = o; break;
    case kBitmap:
        // A window DC must keep its own image, so bitmaps are refused there.
        if (!s->memory || !o->pImage) return nullptr;
        // The share is counted on the old image, so it must be returned before pImage changes.
        // Otherwise the wrong image's count would be lowered later.
        EndPaint(s);
        old = s->bitmap;
        s->bitmap = o;
        s->pImage = o->pImage;
        break;
    }
    return CGdiObject::FromHandle(old);
}

// The casts hold because the old object comes from the same slot, and so has the same kind, as the
// new one.
CPen* CDC::SelectObject(CPen* p) { return (CPen*)SelectObject((CGdiObject*)p); }
CBrush* CDC::SelectObject(CBrush* p) { return (CBrush*)SelectObject((CGdiObject*)p); }
CFont* CDC::SelectObject(CFont* p) { return (CFont*)SelectObject((CGdiObject*)p); }
CBitmap* CDC::SelectObject(CBitmap* p) { return (CBitmap*)SelectObject((CGdiObject*)p); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    FwGdiObj* o = StockObj(nIndex);
    // SelectObject takes a wrapper, so the stock record goes in through its permanent one. An
    // unknown index changes nothing.
    return o ? SelectObject(StockWrapper(o)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return State() ? (CPen*)CGdiObject::FromHandle(State()->a.pen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return State() ? (CBrush*)CGdiObject::FromHandle(State()->a.brush) : nullptr; }
CFont* CDC::GetCurrentFont() const { return State() ? (CFont*)CGdiObject::FromHandle(State()->a.font) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const
{
    // A window DC has no bitmap to report and answers null.
    return State() && State()->memory ? (CBitmap*)CGdiObject::FromHandle(State()->bitmap) : nullptr;
}

int CDC::SetROP2(int nDrawMode)
{
    if (!State()) return 0;
    int old = State()->a.rop;
    // A mode out of range is ignored and the current one is still returned. The valid modes start
    // above 0, so 0 tells the caller that there is no DC.
    if (nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE) State()->a.rop = nDrawMode;
    return old;
}
int CDC::GetROP2() const { return State() ? State()->a.rop : 0; }

COLORREF CDC::SetTextColor(COLORREF c) { return SetAttribute(State(), &FwDCAttributes::text, c, (COLORREF)CLR_INVALID); }
COLORREF CDC::GetTextColor() const { return State() ? State()->a.text : CLR_INVALID; }

COLORREF CDC::SetBkColor(COLORREF c) { return SetAttribute(State(), &FwDCAttributes::bk, c, (COLORREF)CLR_INVALID); }
COLORREF CDC::GetBkColor() const { return State() ? State()->a.bk : CLR_INVALID; }

int CDC::SetBkMode(int m)
{
    if (!State()) return 0;
    int old = State()->a.bkMode;
    // Any other value leaves the mode alone; the return value is the same in both cases.
    if (m == TRANSPARENT || m == OPAQUE) State()->a.bkMode = m;
    return old;
}
int CDC::GetBkMode() const { return State() ? State()->a.bkMode : 0; }

UINT CDC::SetTextAlign(UINT f) { return SetAttribute(State(), &FwDCAttributes::align, f, 0u); }
UINT CDC::GetTextAlign() const { return State() ? State()->a.align : 0; }

int CDC::SetMapMode(int m) { return SetAttribute(State(), &FwDCAttributes::mapMode, m, 0); }
int CDC::GetMapMode() const { return State() ? State()->a.mapMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y) { return SetAttribute(State(), &FwDCAttributes::vpOrg, CPoint(x, y), CPoint()); }
CPoint CDC::GetViewportOrg() const { return State() ? State()->a.vpOrg : CPoint(); }

CPoint CDC::SetWindowOrg(int x, int y) { return SetAttribute(State(), &FwDCAttributes::winOrg, CPoint(x, y), CPoint()); }
CPoint CDC::GetWindowOrg() const { return State() ? State()->a.winOrg : CPoint(); }

int CDC::SaveDC()
{
    if (!State()) return 0;
    State()->saved.push_back(State()->a);
    // The result is the new level, counted from 1, and can be handed to RestoreDC.
    return (int)State()->saved.size();
}

BOOL CDC::RestoreDC(int n)
{
    FwDCState* s = State();
    if (!s || s->saved.empty()) return FALSE;
    // A negative number counts back from the newest level. With three saved, -1 means level 3 and
    // -3 means level 1; -4 gives 0 and is refused below.
    int level = n < 0 ? (int)s->saved.size() + n + 1 : n;
    if (level < 1 || level > (int)s->saved.size()) return FALSE;
    s->a = s->saved[level - 1];
    // The restored level and those above it are dropped. Restoring level 2 of 3 leaves one saved.
    s->saved.resize(level - 1);
    return TRUE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    const CClientImage* img = State() ? State()->pImage : nullptr;
    const int w = img ? img->Width() : 0, h = img ? img->Height() : 0;
    switch (nIndex) {
    case HORZRES: case PHYSICALWIDTH: return w;
    case VERTRES: case PHYSICALHEIGHT: return h;
    // Millimetres at 96 pixels per inch: 960 pixels give 960 * 25.4 / 96 = 254.
    case HORZSIZE: return (int)std::lround(w * 25.4 / 96.0);
    case VERTSIZE: return (int)std::lround(h * 25.4 / 96.0);
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

int CDC::GetClipBox(LPRECT r) const
{
    const FwDCState* s = State();
    if (!s || !r || !s->pImage) return 0;
    // The image's bounds in logical coordinates, the reverse of Dev. With window origin 100,
    // viewport origin 10 and a width of 200, x runs from 90 to 290, and Dev maps 90 to pixel 0.
    CRect full(s->a.winOrg.x - s->a.vpOrg.x, s->a.winOrg.y - s->a.vpOrg.y,
               s->a.winOrg.x - s->a.vpOrg.x + s->pImage->Width(),
               s->a.winOrg.y - s->a.vpOrg.y + s->pImage->Height());
    CRect c = full;
    if (s->a.clip) IntersectRect(&c, &full, &s->a.clipRect);
    *r = c;
    return IsRectEmpty(&c) ? 1 /*NULLREGION*/ : 2 /*SIMPLEREGION*/;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return 0;
    CRect r(x1, y1, x2, y2);
    // The clip can only shrink here. The first call has nothing to intersect with and takes the
    // rectangle as it is.
    if (s->a.clip) IntersectRect(&r, &s->a.clipRect, &r);
    s->a.clip = true;
    s->a.clipRect = r;
    return IsRectEmpty(&r) ? 1 : 2;
}

int CDC::SelectClipRgn(void* pRgn)
{
    if (!State()) return 0;
    // A null region lifts the clip. The old rectangle stays stored but is not read until
    // IntersectClipRect sets a new one.
    if (!pRgn) State()->a.clip = false;
    return 2;
}

CPoint CDC::MoveTo(int x, int y) { return SetAttribute(State(), &FwDCAttributes::pos, CPoint(x, y), CPoint()); }

CPoint CDC::GetCurrentPosition() const { return State() ? State()->a.pos : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    const CPoint from = s->a.pos;
    // The position moves before any painting, so it advances even when the pen is null, the
    // operation is R2_NOP or there is nothing to paint on.
    s->a.pos = CPoint(x, y);
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (!ApplyRop(p, s->a.rop, c)) return TRUE;
    QPen pen = MakePen(s->a.pen, c);
    if (pen.style() == Qt::NoPen) return TRUE;
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    const QPoint a = Dev(s, from.x, from.y), b = Dev(s, x, y);
    if (a == b) return TRUE;  // GDI draws nothing for a zero-length cosmetic line
    // A one-pixel GDI line leaves out its last pixel; so does the
    // toolkit's cosmetic line with a flat cap (XOR rubber bands rely on it).
    p->drawLine(a, b);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n)
{
    if (!State() || !pts || n < 2) return FALSE;
    // The segments are drawn with MoveTo and LineTo, which both move the position. With one-pixel
    // lines each segment leaves its last pixel to the next one, so under XOR a joint is not drawn
    // twice.
    CPoint save = State()->a.pos;
    MoveTo(pts[0].x, pts[0].y);
    for (int i = 1; i < n; ++i) LineTo(pts[i].x, pts[i].y);
    State()->a.pos = save;  // Polyline leaves the current position alone
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    FwDCState* s = State();
    if (!s || !pts || n < 2) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QPolygon poly;
    // Both passes below use the same converted points. The toolkit closes the shape itself, so the
    // first point need not be repeated.
    for (int i = 0; i < n; ++i) poly << Dev(s, pts[i].x, pts[i].y);
    FillAndOutline(p, s, [&] { p->drawPolygon(poly); });
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // A rectangle under 2 pixels in either direction draws nothing, yet counts as success.
    if (x2 - x1 < 2 || y2 - y1 < 2) return TRUE;
    const QPoint tl = Dev(s, x1, y1);
    const int w = x2 - x1, h = y2 - y1;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    QPen pen = MakePen(s->a.pen, c);
    // Settled before the fill, because the filled area depends on whether an outline will follow.
    const bool hasPen = pen.style() != Qt::NoPen;
    // GDI fills inside the outline: with a pen the outline covers the
    // rectangle's own left/top and right-1/bottom-1 pixels.
    QColor fill = ToQColor(s->a.brush->brush.lbColor);
    if (s->a.brush->brush.lbStyle != BS_NULL && ApplyRop(p, s->a.rop, fill)) {
        // For a 10 by 10 rectangle at 0, the fill covers pixels 1 to 8 inside an outline on 0 and
        // 9. Keeping them apart matters for XOR, where overlapping pixels would be changed twice.
        // Without a pen the fill covers 0 to 8.
        QRect inner = hasPen ? QRect(tl.x() + 1, tl.y() + 1, w - 2, h - 2) : QRect(tl.x(), tl.y(), w - 1, h - 1);
        if (inner.width() > 0 && inner.height() > 0) p->fillRect(inner, MakeBrush(s->a.brush, fill));
    }
    if (hasPen && ApplyRop(p, s->a.rop, c)) {
        // The pen was made before ApplyRop, which may have replaced the colour for R2_BLACK or
        // R2_WHITE.
        pen.setColor(c);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // The toolkit's outline reaches one pixel beyond the given width, hence the 1 taken off.
        p->drawRect(QRect(tl.x(), tl.y(), w - 1, h - 1));
    }
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    const QPoint tl = Dev(s, std::min(x1, x2), std::min(y1, y2));
    // One less than the GDI box, because the toolkit's outline extends one pixel further. A box
    // from 0 to 10 gets width 9.
    const QRect r(tl.x(), tl.y(), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    FillAndOutline(p, s, [&] { p->drawEllipse(r); });
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (!ApplyRop(p, s->a.rop, c)) return TRUE;
    QPen pen = MakePen(s->a.pen, c);
    if (pen.style() == Qt::NoPen) return TRUE;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    // Screen y grows downwards and the angle is measured upwards, so y is negated. A point
    // straight above the centre gives 90 degrees. The origins are not needed, since a shift does
    // not change angles.
    const double a0 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
    double a1 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
    double span = a1 - a0;
    // Keeps the sweep counter-clockwise: from 90 to 0 degrees the difference -90 becomes 270.
    // Equal angles give 360, the whole ellipse.
    if (span <= 0) span += 360.0;
    const QPoint tl = Dev(s, std::min(x1, x2), std::min(y1, y2));
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    // The toolkit counts in sixteenths of a degree, so 90 degrees is passed as 1440.
    p->drawArc(QRect(tl.x(), tl.y(), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1), (int)std::lround(a0 * 16),
               (int)std::lround(span * 16));
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* pBrush)
{
    FwDCState* s = State();
    if (!s || !r || !pBrush || !pBrush->m_hObject) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    FwGdiObj* b = Obj(pBrush->m_hObject);
    // Here the brush comes from the argument, not from the DC, and a null one paints nothing.
    if (b->brush.lbStyle == BS_NULL) return;
    // This fill copies whatever raster operation the DC has set.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint tl = Dev(s, r->left, r->top);
    p->fillRect(QRect(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top),
                MakeBrush(b, ToQColor(b->brush.lbColor)));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF clr)
{
    if (r) FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    FwDCState* s = State();
    if (!s) return;
    // Set before the size test, so an empty rectangle still changes the background colour.
    s->a.bk = clr;  // the framework fills through the background colour and leaves it set
    QPainter* p = Prepare(s);
    if (!p || cx <= 0 || cy <= 0) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint tl = Dev(s, x, y);
    p->fillRect(QRect(tl.x(), tl.y(), cx, cy), ToQColor(clr));
}

void CDC::FrameRect(LPCRECT r, CBrush* pBrush)
{
    // An empty rectangle is refused, because its edge strips would fall outside it.
    if (!r || r->right - r->left < 1 || r->bottom - r->top < 1) return;
    CRect t(r->left, r->top, r->right, r->top + 1), b(r->left, r->bottom - 1, r->right, r->bottom),
        l(r->left, r->top, r->left + 1, r->bottom), rt(r->right - 1, r->top, r->right, r->bottom);
    // The corners belong to two strips each. Painting them twice gives the same pixel, since
    // FillRect copies rather than combines.
    FillRect(&t, pBrush);
    FillRect(&b, pBrush);
    FillRect(&l, pBrush);
    FillRect(&rt, pBrush);
}

void CDC::InvertRect(LPCRECT r)
{
    FwDCState* s = State();
    if (!s || !r) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    // The mode ignores the source, so the white below has no effect on the result. Inverting twice
    // restores the pixels.
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    const QPoint tl = Dev(s, r->left, r->top);
    p->fillRect(QRect(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top), Qt::white);
}

void CDC::DrawFocusRect(LPCRECT r)
{
    // A dotted XOR frame: drawn twice it disappears.
    FwDCState* s = State();
    if (!s || !r) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QPoint tl = Dev(s, r->left, r->top);
    const int w = r->right - r->left, h = r->bottom - r->top;
    // Every second pixel is flipped, starting at the corner: a width of 7 touches offsets 0, 2, 4
    // and 6.
    for (int i = 0; i < w; i += 2) {
        p->fillRect(QRect(tl.x() + i, tl.y(), 1, 1), Qt::white);
        // In a rectangle one pixel high, top and bottom are the same row, and a second XOR would
        // undo the first. The width test below does the same for the sides.
        if (h > 1) p->fillRect(QRect(tl.x() + i, tl.y() + h - 1, 1, 1), Qt::white);
    }
    // Starts at 2 and stops before the last row, because the corners belong to the horizontal
    // edges and must not be flipped again. A height of 5 leaves offset 2.
    for (int j = 2; j < h - 1; j += 2) {
        p->fillRect(QRect(tl.x(), tl.y() + j, 1, 1), Qt::white);
        if (w > 1) p->fillRect(QRect(tl.x() + w - 1, tl.y() + j, 1, 1), Qt::white);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    FwDCState* s = State();
    if (!s) return CLR_INVALID;
    QPainter* p = Prepare(s);
    if (!p) return CLR_INVALID;
    const QPoint d = Dev(s, x, y);
    // A point outside the image reports failure. A point inside the image but outside the clip is
    // not painted, though the colour is still returned.
    if (d.x() < 0 || d.y() < 0 || d.x() >= s->pImage->Width() || d.y() >= s->pImage->Height())
        return CLR_INVALID;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(d.x(), d.y(), 1, 1), ToQColor(c));
    return c;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF c) { return SetPixel(x, y, c) != CLR_INVALID; }

COLORREF CDC::GetPixel(int x, int y) const
{
    const FwDCState* s = State();
    if (!s || !s->pImage) return CLR_INVALID;
    // The point is converted like a drawing call's, but the clip does not matter for reading.
    const QPoint d = Dev(s, x, y);
    return s->pImage->GetPixel(d.x(), d.y());
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, (const char*)str, str.GetLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int n)
{
    FwDCState* s = State();
    if (!s || !text) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    // The count is in bytes of UTF-8, not characters; a negative one reads up to the terminator.
    const QString qs = QString::fromUtf8(text, n < 0 ? -1 : n);
    const QFont f = MakeFont(s->a.font);
    p->setFont(f);
    const QFontMetrics fm(f);
    const int width = fm.horizontalAdvance(qs);
    QPoint org = Dev(s, x, y);
    // With this flag the text starts at the current position, and the x and y arguments are
    // ignored.
    if (s->a.align & TA_UPDATECP) org = Dev(s, s->a.pos.x, s->a.pos.y);
    int left = org.x();
    // TA_CENTER includes the bit of TA_RIGHT, so the whole value is compared, and first. With a
    // width of 41 at x = 100, centred text starts at 80 and right-aligned text at 59. TA_BASELINE
    // and TA_BOTTOM overlap in the same way.
    if ((s->a.align & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (s->a.align & TA_RIGHT) left -= width;
    int top = org.y();
    if ((s->a.align & TA_BASELINE) == TA_BASELINE) top -= fm.ascent();
    else if (s->a.align & TA_BOTTOM) top -= fm.height();
    const double angle = s->a.font->font.lfEscapement / 10.0;
    // The mode and rotation would otherwise stay on the shared painter and affect the next call.
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Escapement is in tenths of a degree, counter-clockwise, while the toolkit turns clockwise;
    // 900 therefore becomes a rotation of -90. The two shifts make the reference point the centre
    // of the turn.
    if (angle != 0.0) {
        p->translate(org);
        p->rotate(-angle);
        p->translate(-org);
    }
    // The background goes first, under the same rotation, so it turns with the text and does not
    // cover it.
    if (s->a.bkMode == OPAQUE) p->fillRect(QRect(left, top, width, fm.height()), ToQColor(s->a.bk));
    p->setPen(ToQColor(s->a.text));
    // The toolkit places text by its baseline, so the ascent is added to the top edge.
    p->drawText(QPoint(left, top + fm.ascent()), qs);
    p->restore();
    if (s->a.align & TA_UPDATECP) s->a.pos.x += width;
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT r, UINT fmt)
{
    FwDCState* s = State();
    if (!s || !r) return 0;
    const QString qs = QString::fromUtf8((const char*)str);
    const QFont f = MakeFont(s->a.font);
    const QFontMetrics fm(f);
    int flags = 0;
    // DT_LEFT and DT_TOP are zero and cannot be tested as bits, so they are what remains in the
    // two else branches.
    if (fmt & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (fmt & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (fmt & DT_VCENTER) flags |= Qt::AlignVCenter;
    else if (fmt & DT_BOTTOM) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (fmt & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (fmt & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    const QPoint tl = Dev(s, r->left, r->top);
    const QRect box(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top);
    const QRect need = fm.boundingRect(box, flags, qs);
    // Measuring changes the right and bottom edges and returns before a painter is opened, so it
    // leaves the image unchanged and takes no share.
    if (fmt & DT_CALCRECT) {
        r->right = r->left + need.width();
        r->bottom = r->top + need.height();
        return need.height();
    }
    QPainter* p = Prepare(s);
    if (!p) return 0;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(f);
    // The rectangle narrows the DC's clip instead of replacing it. The restore below takes it off
    // again.
    if (!(fmt & DT_NOCLIP)) p->setClipRect(box, Qt::IntersectClip);
    // The background covers the measured text, not the whole rectangle.
    if (s->a.bkMode == OPAQUE) p->fillRect(need, ToQColor(s->a.bk));
    p->setPen(ToQColor(s->a.text));
    p->drawText(box, flags, qs);
    p->restore();
    return need.height();
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent((const char*)str, str.GetLength()); }

CSize CDC::GetTextExtent(const char* text, int n) const
{
    if (!State() || !text) return CSize(0, 0);
    // Uses the same font and advance width as TextOut, so measured and drawn widths agree. No
    // painter is needed.
    const QFontMetrics fm(MakeFont(State()->a.font));
    return CSize(fm.horizontalAdvance(QString::fromUtf8(text, n)), fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!State() || !tm) return FALSE;
    const QFont f = MakeFont(State()->a.font);
    const QFontMetrics fm(f);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    // The part of the line height beyond the font's pixel size: a 12-pixel font with a height of
    // 15 gives 3. MakeFont sets a pixel size in each case, so the value is defined.
    tm->tmInternalLeading = fm.height() - f.pixelSize();
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    // A weight of 0 means the default and is reported as normal.
    tm->tmWeight = State()->a.font->font.lfWeight ? State()->a.font->font.lfWeight : FW_NORMAL;
    return TRUE;
}

namespace {

// Composition of a block-transfer raster operation; false for those that
// need no source (handled by the caller).
bool BltMode(DWORD rop, QPainter::CompositionMode& mode)
{
    // The mode is written when the answer is true and must not be used otherwise. With source 0xF0
    // on 0xCC, SRCERASE gives 0xF0 and 0x33, that is 0x30; NOTSRCERASE gives 0x0F and 0x33, that
    // is 0x03.
    switch (rop) {
    case SRCCOPY: mode = QPainter::CompositionMode_Source; return true;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; return true;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    default: return false;
    }
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    const QPoint tl = Dev(s, x, y);
    const QRect r(tl.x(), tl.y(), w, h);
    switch (rop) {
    case BLACKNESS: p->setCompositionMode(QPainter::CompositionMode_Source); p->fillRect(r, Qt::black); break;
    case WHITENESS: p->setCompositionMode(QPainter::CompositionMode_Source); p->fillRect(r, Qt::white); break;
    // The colour has no effect in this mode; the fill just marks the area to invert.
    case DSTINVERT: p->setCompositionMode(QPainter::RasterOp_NotDestination); p->fillRect(r, Qt::white); break;
    case PATCOPY:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        // The pattern operations use the brush selected in the DC; a null brush paints nothing.
        p->fillRect(r, MakeBrush(s->a.brush, ToQColor(s->a.brush->brush.lbColor)));
        break;
    case PATINVERT:
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(r, MakeBrush(s->a.brush, ToQColor(s->a.brush->brush.lbColor)));
        break;
    // StretchBlt sends here each code that BltMode does not know, so an unsupported operation ends
    // in this FALSE.
    default: return FALSE;
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, DWORD rop)
{
    return StretchBlt(x, y, w, h, pSrcDC, xs, ys, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, int ws, int hs, DWORD rop)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter::CompositionMode mode;
    // Handled before the source DC is looked at, so BLACKNESS and the like work with a null
    // source.
    if (!BltMode(rop, mode)) return PatBlt(x, y, w, h, rop);
    FwDCState* src = pSrcDC ? (FwDCState*)pSrcDC->m_hDC : nullptr;
    if (!src || !src->pImage) return FALSE;
    // Copy the source first: it may be the destination image itself, and
    // painting on one image while reading it is not defined.
    EndPaint(src);
    // The source point is shifted by the source DC's own origins, and the target point below by
    // this DC's.
    const QPoint stl = Dev(src, xs, ys);
    // Where the requested area reaches past the source image, the copy is filled with black.
    const QImage part = FwQImage(src->pImage).copy(QRect(stl.x(), stl.y(), ws, hs));
    // Called after the source has been released: if both are the same DC, it gave up its share
    // above and joins again here.
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    p->setCompositionMode(mode);
    const QPoint tl = Dev(s, x, y);
    // The copy is scaled to the target rectangle when the sizes differ; BitBlt passes equal sizes,
    // so its pixels go over one to one.
    p->drawImage(QRect(tl.x(), tl.y(), w, h), part);
    return TRUE;
}

// The image is borrowed. For a memory DC the answer changes when another bitmap is selected, so do
// not keep it across SelectObject.
CClientImage* FwImageOfDC(HDC hDC) { return hDC ? ((FwDCState*)hDC)->pImage : nullptr; }
