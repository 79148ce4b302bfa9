// Handles and stock objects.
//
// GDI objects are plain records behind handles; they hold nothing of the
// toolkit, so objects that live until exit never keep toolkit objects alive.

#include "fw_gdi_internal.h"

#include <map>

namespace fwgdi {

FwGdiObj* NewObj(GdiKind k)
{
    FwGdiObj* o = new FwGdiObj;
    o->kind = k;
    return o;
}

FwGdiObj* StockObj(int index)
{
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
        o = NewObj(kFont);
        o->font.lfHeight = -12;
        o->font.lfWeight = FW_NORMAL;
        o->font.lfCharSet = DEFAULT_CHARSET;
        if (index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT)
            o->font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        break;
    default:
        return nullptr;
    }
    o->stock = true;
    table[index] = o;
    return o;
}

CGdiObject* StockWrapper(FwGdiObj* o)
{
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
    w->m_hObject = o;
    (*wrappers)[o] = w;
    return w;
}

void FreeObj(FwGdiObj* o)
{
    if (!o || o->stock) return;
    delete o->pImage;
    delete o;
}

FwGdiObj* DefaultBitmap()
{
    static FwGdiObj* o = [] {
        FwGdiObj* b = NewObj(kBitmap);
        b->stock = true;
        b->pImage = new CClientImage(1, 1, RGB(0, 0, 0));
        return b;
    }();
    return o;
}

}  // namespace fwgdi

HGDIOBJ GetStockObject(int nIndex) { return fwgdi::StockObj(nIndex); }
