/*
 * Supplies the Win32 scalar, handle, message and geometry types, with the macros and functions
 * that act on them. The packing macros move small values through 32-bit and pointer-wide words,
 * with casts and masks fixing the width at each step. The rectangle functions work on plain RECT
 * through pointers, while CSize, CPoint and CRect derive from the plain structs, add no data and
 * forward much of their work to those functions. A rectangle excludes its right and bottom edges,
 * and it is empty when its width or height is zero or negative. Compile-time checks stop the build
 * if a size drifts.
 */
#pragma once
// Win32 value types with their Windows widths.
//
// Everything that reaches a file keeps the width it has on Windows: LONG,
// DWORD, BOOL, COLORREF and int are 32 bits, WORD is 16. `long` is 64 bits on
// Linux and must never appear in a stored record, so LONG is int here and the
// archive rejects `long` at compile time (see fw_archive.h).

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "fw_export.h"


// ---------------------------------------------------------------------------
// Scalar types

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
// BOOL, INT and LONG are one and the same type to the compiler, so overloads cannot tell them
// apart. A BOOL can also hold nonzero values other than TRUE, so test it for nonzero.
typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef long long LONGLONG;            // deliberately not int64_t (that is `long`)
typedef unsigned long long ULONGLONG;
typedef DWORD COLORREF;

// These follow the pointer width, so they can carry a pointer in an integer but change size
// between 32-bit and 64-bit builds.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

// Characters are single bytes, so a count of TCHARs is also a count of bytes, and _T and TEXT
// leave their literals narrow.
typedef char TCHAR;
typedef unsigned char _TUCHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef UINT* LPUINT;
typedef DWORD* PDWORD;

#ifndef _T
#define _T(x) x
#endif
#ifndef TEXT
#define TEXT(x) x
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#ifndef PASCAL
#define PASCAL
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef AFX_CDECL
#define AFX_CDECL
#endif

static_assert(sizeof(BYTE) == 1);
static_assert(sizeof(WORD) == 2);
static_assert(sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4);
static_assert(sizeof(ULONG) == 4);
static_assert(sizeof(BOOL) == 4);
static_assert(sizeof(INT) == 4);
static_assert(sizeof(UINT) == 4);
static_assert(sizeof(SHORT) == 2);
static_assert(sizeof(COLORREF) == 4);
static_assert(sizeof(FLOAT) == 4);
static_assert(sizeof(DOUBLE) == 8);
static_assert(sizeof(LONGLONG) == 8);
static_assert(sizeof(WPARAM) == sizeof(void*));
static_assert(sizeof(LPARAM) == sizeof(void*));
static_assert(sizeof(LRESULT) == sizeof(void*));

// ---------------------------------------------------------------------------
// Handles: distinct opaque pointer types, as with STRICT on Windows.

typedef void* HANDLE;
// Each handle points to its own struct type, so passing an HDC where an HWND is expected fails to
// compile. The struct only gives the pointer a distinct type.
#define FW_DECLARE_HANDLE(name) \
    struct name##__ { int unused; }; \
    typedef struct name##__* name
#ifndef DECLARE_HANDLE
#define DECLARE_HANDLE(name) FW_DECLARE_HANDLE(name)
#endif

FW_DECLARE_HANDLE(HWND);
FW_DECLARE_HANDLE(HINSTANCE);
FW_DECLARE_HANDLE(HMENU);
FW_DECLARE_HANDLE(HICON);
FW_DECLARE_HANDLE(HBITMAP);
FW_DECLARE_HANDLE(HBRUSH);
FW_DECLARE_HANDLE(HPEN);
FW_DECLARE_HANDLE(HFONT);
FW_DECLARE_HANDLE(HDC);
FW_DECLARE_HANDLE(HRGN);
FW_DECLARE_HANDLE(HPALETTE);
FW_DECLARE_HANDLE(HACCEL);
FW_DECLARE_HANDLE(HGLRC);
FW_DECLARE_HANDLE(HKEY);
FW_DECLARE_HANDLE(HRSRC);
FW_DECLARE_HANDLE(HIMAGELIST);
FW_DECLARE_HANDLE(HDROP);
FW_DECLARE_HANDLE(HMONITOR);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// Being void*, this accepts any of the typed handles without a cast, but C++ needs a cast to turn
// it back into one.
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

// ---------------------------------------------------------------------------
// Colours

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// RGB(1, 2, 3) is 0x00030201: red is in the low byte, so the cast alone extracts it, while green
// is shifted down by 8 bits and blue by 16.
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The first argument becomes the low half: MAKELONG(0x5678, 0x1234) is 0x12345678. Both are cut to
// 16 bits first, so a negative low half cannot spill into the high one.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The step through DWORD stops sign extension when widening to 64 bits: a high half of 0x8000
// gives 0x80000000, not 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short restores the sign, so a low half of 0xFFFF gives -1 rather than 65535. Plain
// LOWORD would lose negative coordinates.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))

// ---------------------------------------------------------------------------
// Diagnostics (Release keeps assertions in this project)

#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
// The expression is still evaluated for its side effects, but its result is dropped and a false
// value goes unreported.
#define VERIFY(f) ((void)(f))
#endif
#ifndef TRACE
// The arguments vanish in preprocessing and are never evaluated, so they must not contain side
// effects the program relies on.
#define TRACE(...) ((void)0)
#endif
#ifndef TRACE0
// One guard covers all four macros, so whoever defines TRACE0 beforehand must define TRACE1 to
// TRACE3 as well.
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define TRACE3(s, a, b, c) ((void)0)
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif
#ifndef UNUSED
#define UNUSED(x) ((void)(x))
#endif
#ifndef _countof
// Works on true arrays only. An array parameter is really a pointer, and the division would then
// give a number unrelated to the element count.
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif

// ---------------------------------------------------------------------------
// Geometry records

struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;
typedef const POINT* LPCPOINT;

struct SIZE {
    LONG cx;
    LONG cy;
};
typedef SIZE* LPSIZE;
typedef const SIZE* LPCSIZE;

// The field order matters: CRect views left and top as one point, and right and bottom as another.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct POINTS {
    SHORT x;
    SHORT y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

static_assert(sizeof(POINT) == 8);
static_assert(sizeof(SIZE) == 8);
static_assert(sizeof(RECT) == 16);
static_assert(sizeof(POINTS) == 4);

// Win32 rectangle helpers (inline, same meaning as on Windows).
inline BOOL SetRect(LPRECT r, int l, int t, int rt, int b)
{
    if (!r) return FALSE;
    r->left = l; r->top = t; r->right = rt; r->bottom = b;
    return TRUE;
}
inline BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(LPRECT d, LPCRECT s)
{
    if (!d || !s) return FALSE;
    *d = *s;
    return TRUE;
}
// A null pointer counts as empty, and so does an inverted rectangle, such as one with left 10 and
// right 5.
inline BOOL IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Compares the four edges only, so two empty rectangles at different places are unequal. A null on
// either side gives FALSE, even when both are null.
inline BOOL EqualRect(LPCRECT a, LPCRECT b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
// Left and top are inside, right and bottom are not: {0, 0, 10, 10} contains (9, 9) but not (10,
// 10). Rectangles that share an edge therefore never both claim a point.
inline BOOL PtInRect(LPCRECT r, POINT p)
{
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    if (!r) return FALSE;
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
    return TRUE;
}
// Each side moves, so the width grows by twice dx: 10..20 inflated by 2 becomes 8..22. Negative
// amounts shrink without a limit and can invert the rectangle.
inline BOOL InflateRect(LPRECT r, int dx, int dy)
{
    if (!r) return FALSE;
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
    return TRUE;
}
inline BOOL IntersectRect(LPRECT d, LPCRECT a, LPCRECT b)
{
    if (!d || !a || !b) return FALSE;
    // The result is built in a local, so d may be the same rectangle as a or b.
    RECT r;
    r.left = a->left > b->left ? a->left : b->left;
    r.top = a->top > b->top ? a->top : b->top;
    r.right = a->right < b->right ? a->right : b->right;
    r.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
    // Rectangles that merely touch give zero width or height here, so they do not intersect, and d
    // is cleared to zeros rather than left inverted.
    if (IsRectEmpty(&r)) {
        SetRectEmpty(d);
        return FALSE;
    }
    *d = r;
    return TRUE;
}
inline BOOL UnionRect(LPRECT d, LPCRECT a, LPCRECT b)
{
    if (!d || !a || !b) return FALSE;
    // Empty inputs are left out of the union. Otherwise an all-zero rectangle would stretch the
    // result to the origin.
    const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        SetRectEmpty(d);
        return FALSE;
    }
    if (ea) { *d = *b; return TRUE; }
    if (eb) { *d = *a; return TRUE; }
    RECT r;
    r.left = a->left < b->left ? a->left : b->left;
    r.top = a->top < b->top ? a->top : b->top;
    r.right = a->right > b->right ? a->right : b->right;
    r.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    *d = r;
    return TRUE;
}
inline BOOL SubtractRect(LPRECT d, LPCRECT a, LPCRECT b)
{
    // Windows semantics: only when b covers a whole side of a does the result shrink.
    if (!d || !a || !b) return FALSE;
    // Starts from a copy of a, which is also the result when there is no overlap or when b only
    // cuts a corner or a middle strip.
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        // The overlap spans the full height, so a vertical edge may move: {0, 0, 10, 10} minus {6,
        // 0, 12, 10} overlaps in {6, 0, 10, 10}, and right becomes 6.
        if (i.top == a->top && i.bottom == a->bottom) {
            if (i.left == a->left) r.left = i.right;
            else if (i.right == a->right) r.right = i.left;
        } else if (i.left == a->left && i.right == a->right) {
            if (i.top == a->top) r.top = i.bottom;
            else if (i.bottom == a->bottom) r.bottom = i.top;
        }
    }
    *d = r;
    // When b covers a completely, left moves to right, leaving a zero-width rectangle that is not
    // all zeros, and the result is FALSE.
    return !IsRectEmpty(d);
}

// ---------------------------------------------------------------------------
// CSize, CPoint, CRect

class CPoint;
class CRect;

class CSize : public SIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    explicit CSize(POINT p) { cx = p.x; cy = p.y; }
    // Both halves are sign-extended: 0xFFFE0003 gives cx 3 and cy -2.
    explicit CSize(DWORD dwSize) { cx = (SHORT)LOWORD(dwSize); cy = (SHORT)HIWORD(dwSize); }

    BOOL operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    BOOL operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s) { cx += s.cx; cy += s.cy; }
    void operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; }
    void SetSize(int CX, int CY) { cx = CX; cy = CY; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // CPoint is only declared at this point, so the bodies of these two operators have to follow
    // its definition.
    inline CPoint operator+(POINT p) const;
    inline CPoint operator-(POINT p) const;
};

class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    explicit CPoint(SIZE s) { x = s.cx; y = s.cy; }
    explicit CPoint(DWORD dwPoint) { x = (SHORT)LOWORD(dwPoint); y = (SHORT)HIWORD(dwPoint); }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { x += p.x; y += p.y; }
    void Offset(SIZE s) { x += s.cx; y += s.cy; }
    void SetPoint(int X, int Y) { x = X; y = Y; }
    BOOL operator==(POINT p) const { return x == p.x && y == p.y; }
    BOOL operator!=(POINT p) const { return !(*this == p); }
    void operator+=(SIZE s) { x += s.cx; y += s.cy; }
    void operator-=(SIZE s) { x -= s.cx; y -= s.cy; }
    void operator+=(POINT p) { x += p.x; y += p.y; }
    void operator-=(POINT p) { x -= p.x; y -= p.y; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, whereas subtracting a size from a point gives a
    // point.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    inline CRect operator+(const RECT* r) const;
    inline CRect operator-(const RECT* r) const;
};

inline CPoint CSize::operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
inline CPoint CSize::operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    // A null pointer gives an all-zero rectangle instead of being dereferenced.
    CRect(LPCRECT r) { if (r) *(RECT*)this = *r; else left = top = right = bottom = 0; }
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    CRect(POINT tl, POINT br) { left = tl.x; top = tl.y; right = br.x; bottom = br.y; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(right - left, bottom - top); }
    // Returns a reference into this rectangle, so writing through it moves the corner. This relies
    // on left and top lying next to each other like the x and y of a CPoint.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, and edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    void SwapLeftRight() { LONG t = left; left = right; right = t; }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty: {5, 5, 5, 5} is empty but not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT tl, POINT br) { ::SetRect(this, tl.x, tl.y, br.x, br.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT r) { ::CopyRect(this, r); }
    BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }

    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE s) { ::InflateRect(this, s.cx, s.cy); }
    // The fields of r act as four separate margins, not as a position. The pointer must not be
    // null, as it is read without a check.
    void InflateRect(LPCRECT r) { left -= r->left; top -= r->top; right += r->right; bottom += r->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE s) { ::InflateRect(this, -s.cx, -s.cy); }
    void DeflateRect(LPCRECT r) { left += r->left; top += r->top; right -= r->right; bottom -= r->bottom; }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
    void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
    // The bottom edge is set first because Height() still needs the old top: 10..30 moved to 5
    // gives bottom 25, then top 5.
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT p) { MoveToX(p.x); MoveToY(p.y); }
    // Swaps inverted edges so that width and height are not negative. Do this before PtInRect or
    // IntersectRect, which treat an inverted rectangle as empty.
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    void operator=(const RECT& r) { left = r.left; top = r.top; right = r.right; bottom = r.bottom; }
    BOOL operator==(const RECT& r) const { return ::EqualRect(this, &r); }
    BOOL operator!=(const RECT& r) const { return !::EqualRect(this, &r); }
    void operator+=(POINT p) { OffsetRect(p.x, p.y); }
    void operator+=(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Adding a rectangle pointer grows the sides by its margins, while adding a point or a size
    // moves the rectangle.
    void operator+=(LPCRECT r) { InflateRect(r); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    void operator-=(LPCRECT r) { DeflateRect(r); }
    // Passing this as both target and source works because the function finishes its result before
    // writing it.
    void operator&=(const RECT& r) { ::IntersectRect(this, this, &r); }
    void operator|=(const RECT& r) { ::UnionRect(this, this, &r); }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p.x, p.y); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    CRect operator+(SIZE s) const { CRect r(*this); r.OffsetRect(s.cx, s.cy); return r; }
    CRect operator-(SIZE s) const { CRect r(*this); r.OffsetRect(-s.cx, -s.cy); return r; }
    CRect operator+(LPCRECT l) const { CRect r(*this); r.InflateRect(l); return r; }
    CRect operator-(LPCRECT l) const { CRect r(*this); r.DeflateRect(l); return r; }
    CRect operator&(const RECT& o) const { CRect r; ::IntersectRect(&r, this, &o); return r; }
    CRect operator|(const RECT& o) const { CRect r; ::UnionRect(&r, this, &o); return r; }
};

// Here the point moves a copy of r, unlike CRect plus a rectangle pointer, which inflates. A null
// r counts as the zero rectangle.
inline CRect CPoint::operator+(const RECT* r) const { CRect t(r); t.OffsetRect(x, y); return t; }
inline CRect CPoint::operator-(const RECT* r) const { CRect t(r); t.OffsetRect(-x, -y); return t; }

// A data member or virtual function added to these classes would break the casts in TopLeft and
// BottomRight, and these checks catch the change in size.
static_assert(sizeof(CPoint) == sizeof(POINT));
static_assert(sizeof(CSize) == sizeof(SIZE));
static_assert(sizeof(CRect) == sizeof(RECT));
