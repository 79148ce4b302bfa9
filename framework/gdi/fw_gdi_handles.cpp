// Handles and stock objects.
//
// GDI objects are plain records behind handles; they hold nothing of the
// toolkit, so objects that live until exit never keep toolkit objects alive.

#include "fw_gdi_internal.h"

#include <cassert>

namespace fwgdi {

FwGdiObj* NewObj(GdiKind k)
{
    FwGdiObj* o = new FwGdiObj;
    o->kind = k;
    return o;
}

// Builds a stock object the first time its index is asked for and keeps it in the table, so later
// calls return the same handle. An index that is out of range or has no case yields null and is
// not cached.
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
    // The flag makes DeleteObj, Hold and Release return at once, so the shared record stays valid
    // however often it is selected or deleted.
    o->stock = true;
    table[index] = o;
    return o;
}

// Each record caches one temporary wrapper, so repeated FromHandle calls on an unowned object give
// the same pointer. pOwner is not set here: deleting through this wrapper only lets go of the
// record.
CGdiObject* TempWrapper(FwGdiObj* o)
{
    if (o->pTemp) return o->pTemp;
    switch (o->kind) {
    case kPen: o->pTemp = new CPen; break;
    case kBrush: o->pTemp = new CBrush; break;
    case kFont: o->pTemp = new CFont; break;
    case kBitmap: o->pTemp = new CBitmap; break;
    }
    o->pTemp->m_hObject = o;
    return o->pTemp;
}

namespace {

// A wrapper handed out by FromHandle outlives its record: whoever still holds
// it finds an empty wrapper, and no later record, at whatever address, can
// ever be given it.
void Retire(CGdiObject* w)
{
    // The vector is allocated and never deleted, so no destructor runs on it at exit and the
    // retired wrappers stay allocated.
    static std::vector<CGdiObject*>* retired = new std::vector<CGdiObject*>;
    w->m_hObject = nullptr;
    retired->push_back(w);
}

void FreeObj(FwGdiObj* o)
{
    // Must come before the delete: it reads pTemp from the record and clears the wrapper's handle
    // while the record still exists.
    DropTempWrapper(o);
    delete o->pImage;
    delete o;
}

}  // namespace

void DropTempWrapper(FwGdiObj* o)
{
    if (!o->pTemp) return;
    Retire(o->pTemp);
    o->pTemp = nullptr;
}

// Empties the owning wrapper first, so that its destructor cannot delete the record again. A held
// record is only marked: with nHolds at 2, the first Release leaves 1 and the second reaches 0 and
// frees it.
void DeleteObj(FwGdiObj* o)
{
    if (!o || o->stock) return;
    if (o->pOwner) {
        o->pOwner->m_hObject = nullptr;
        o->pOwner = nullptr;
    }
    if (o->nHolds > 0)
        o->deletePending = true;
    else
        FreeObj(o);
}

void Hold(FwGdiObj* o)
{
    if (o && !o->stock) ++o->nHolds;
}

void Release(FwGdiObj* o)
{
    if (!o || o->stock) return;
    assert(o->nHolds > 0);
    // Reaching zero alone frees nothing. Without deletePending the object has merely been
    // deselected, and its handle is still good.
    if (--o->nHolds == 0 && o->deletePending) FreeObj(o);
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
