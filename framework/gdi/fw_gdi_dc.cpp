// Device contexts: making them, and selecting objects into them.

#include "fw_gdi_internal.h"

#include <map>

using namespace fwgdi;

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CImageDC, CDC)

CDC::CDC() = default;

CDC::~CDC()
{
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
    if (!pImage) return FALSE;
    if (m_bOwnsState) DeleteDC();
    FwDCState* s = new FwDCState;
    InitAttributes(s->a);
    s->pImage = pImage;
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
    s->memory = true;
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
    EndPaint(s);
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
    m_bOwnsState = FALSE;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsState = FALSE;
    return h;
}

void CDC::Flush() { EndPaint(State()); }

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    FwDCState* s = State();
    if (!s || !pObject || !pObject->m_hObject) return nullptr;
    FwGdiObj* o = Obj(pObject->m_hObject);
    FwGdiObj* old = nullptr;
    switch (o->kind) {
    case kPen: old = s->a.pen; s->a.pen = o; break;
    case kBrush: old = s->a.brush; s->a.brush = o; break;
    case kFont: old = s->a.font; s->a.font = o; break;
    case kBitmap:
        if (!s->memory || !o->pImage) return nullptr;
        EndPaint(s);
        old = s->bitmap;
        s->bitmap = o;
        s->pImage = o->pImage;
        break;
    }
    return CGdiObject::FromHandle(old);
}

CPen* CDC::SelectObject(CPen* p) { return (CPen*)SelectObject((CGdiObject*)p); }
CBrush* CDC::SelectObject(CBrush* p) { return (CBrush*)SelectObject((CGdiObject*)p); }
CFont* CDC::SelectObject(CFont* p) { return (CFont*)SelectObject((CGdiObject*)p); }
CBitmap* CDC::SelectObject(CBitmap* p) { return (CBitmap*)SelectObject((CGdiObject*)p); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    FwGdiObj* o = StockObj(nIndex);
    return o ? SelectObject(StockWrapper(o)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return State() ? (CPen*)CGdiObject::FromHandle(State()->a.pen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return State() ? (CBrush*)CGdiObject::FromHandle(State()->a.brush) : nullptr; }
CFont* CDC::GetCurrentFont() const { return State() ? (CFont*)CGdiObject::FromHandle(State()->a.font) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const
{
    return State() && State()->memory ? (CBitmap*)CGdiObject::FromHandle(State()->bitmap) : nullptr;
}
