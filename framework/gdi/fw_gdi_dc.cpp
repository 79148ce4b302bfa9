// Device contexts: making them, and selecting objects into them.

#include "fw_gdi_internal.h"

#include <vector>

using namespace fwgdi;

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CImageDC, CDC)

CDC::CDC() = default;

CDC::~CDC()
{
    if (m_bOwnsState) DeleteDC();
}

namespace {

// As for GDI objects: a wrapper FromHandle made outlives its state, empty, so
// no later state at the same address is ever handed a stale wrapper.
void Retire(CDC* dc)
{
    static std::vector<CDC*>* retired = new std::vector<CDC*>;
    dc->m_hDC = dc->m_hAttribDC = nullptr;
    retired->push_back(dc);
}

}  // namespace

void fwgdi::DeleteState(FwDCState* s)
{
    EndPaint(s);  // reads the image, which the selected bitmap may own
    ReleaseAttributes(s->a);
    for (const FwDCAttributes& a : s->saved) ReleaseAttributes(a);
    Release(s->bitmap);
    if (s->pTemp) Retire(s->pTemp);
    delete s;
}

CDC* CDC::FromHandle(HDC hDC)
{
    // The state knows its wrappers: the CDC that made it, else one that
    // stands in for the framework's temporary objects.
    if (!hDC) return nullptr;
    FwDCState* s = (FwDCState*)hDC;
    if (s->pOwner) return s->pOwner;
    if (!s->pTemp) {
        s->pTemp = new CDC;
        s->pTemp->m_hDC = s->pTemp->m_hAttribDC = hDC;
    }
    return s->pTemp;
}

BOOL CDC::AttachImage(CClientImage* pImage)
{
    if (!pImage) return FALSE;
    if (m_bOwnsState) DeleteDC();
    FwDCState* s = new FwDCState;
    s->pOwner = this;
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
    s->pOwner = this;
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
    if (m_bOwnsState) {
        DeleteState(s);
    } else {
        EndPaint(s);
        if (s->pOwner == this) s->pOwner = nullptr;
        if (s->pTemp == this) {
            s->pTemp = nullptr;
            Retire(this);
        }
    }
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsState = FALSE;
    return TRUE;
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC) return FALSE;
    if (hDC == m_hDC) return TRUE;
    if (m_hDC) DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    FwDCState* s = State();
    m_bOwnsState = s->pOwner == nullptr;
    if (m_bOwnsState) s->pOwner = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h && State()->pOwner == this) State()->pOwner = nullptr;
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
    Hold(o);  // before letting go of the old one, which may be the same
    switch (o->kind) {
    case kPen: old = s->a.pen; s->a.pen = o; break;
    case kBrush: old = s->a.brush; s->a.brush = o; break;
    case kFont: old = s->a.font; s->a.font = o; break;
    case kBitmap:
        if (!s->memory || !o->pImage) {
            Release(o);
            return nullptr;
        }
        EndPaint(s);
        old = s->bitmap;
        s->bitmap = o;
        s->pImage = o->pImage;
        break;
    }
    // The wrapper first: an old object deleted while selected is freed by
    // the release, and its wrapper is then handed back empty.
    CGdiObject* pOld = CGdiObject::FromHandle(old);
    Release(old);
    return pOld;
}

CPen* CDC::SelectObject(CPen* p) { return (CPen*)SelectObject((CGdiObject*)p); }
CBrush* CDC::SelectObject(CBrush* p) { return (CBrush*)SelectObject((CGdiObject*)p); }
CFont* CDC::SelectObject(CFont* p) { return (CFont*)SelectObject((CGdiObject*)p); }
CBitmap* CDC::SelectObject(CBitmap* p) { return (CBitmap*)SelectObject((CGdiObject*)p); }

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    FwGdiObj* o = StockObj(nIndex);
    return o ? SelectObject(TempWrapper(o)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return State() ? (CPen*)CGdiObject::FromHandle(State()->a.pen) : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return State() ? (CBrush*)CGdiObject::FromHandle(State()->a.brush) : nullptr; }
CFont* CDC::GetCurrentFont() const { return State() ? (CFont*)CGdiObject::FromHandle(State()->a.font) : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const
{
    return State() && State()->memory ? (CBitmap*)CGdiObject::FromHandle(State()->bitmap) : nullptr;
}
