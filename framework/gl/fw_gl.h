#pragma once
// The rendering-context calls of the windowing layer, over one process-wide
// OpenGL compatibility context.
//
// There is one context for the whole process, made on first use and kept
// current on the user-interface thread until the last rendering context
// handed out is deleted. "Making a view's context current on its DC" binds
// one shared framebuffer object, grown to the largest client area seen, with
// the viewport set to the DC's client image; "swapping buffers" reads the
// frame back into that image, over which the GDI overlay then draws. So the
// same code renders with a display and headless.
//
// Code of the system includes <GL/gl.h> and <GL/glu.h> for the drawing calls.

#include "fw_gdi.h"
#include "fw_types.h"
#include "fw_export.h"

// Pixel format descriptor, with its Windows layout (40 bytes).
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040

// Pixel formats: one format (1) serves every DC.
FW_API int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
FW_API BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
FW_API int GetPixelFormat(HDC hdc);
FW_API int DescribePixelFormat(HDC hdc, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);

// Rendering contexts. wglCreateContext hands out a reference to the shared
// context (NULL when no OpenGL compatibility context can be made; the reason
// is then in FwGLError()). wglMakeCurrent(dc, rc) binds the frame of the DC's
// client image; wglMakeCurrent(NULL, NULL) unbinds it (the context itself
// stays current on the thread).
FW_API HGLRC wglCreateContext(HDC hdc);
FW_API BOOL wglDeleteContext(HGLRC hglrc);
FW_API BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
FW_API HGLRC wglGetCurrentContext();
FW_API HDC wglGetCurrentDC();
FW_API BOOL wglShareLists(HGLRC a, HGLRC b);  // one context: lists are always shared
// glFinish, then the frame is read into the DC's client image.
FW_API BOOL SwapBuffers(HDC hdc);

// The same calls on framework objects.
FW_API BOOL FwGLAvailable();
FW_API const char* FwGLError();
// The number of live rendering-context references (the context is released
// when it falls to 0).
FW_API int FwGLContextRefs();

// Font outlines as display lists (wglUseFontOutlines). Each of the count
// characters first, first + 1, ... (Unicode code points) of the DC's font
// becomes list listBase + i: the glyph of the unrotated font with its em
// square mapped to 1.0, as filled triangles (format WGL_FONT_POLYGONS,
// non-zero winding) or one line loop per contour (WGL_FONT_LINES), ending
// with a translation by its advance. Deviation and extrusion are not
// understood (0 is flat, as asked). FALSE when the DC has no font or a list
// cannot be made; lists already built stay.
#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1
struct POINTFLOAT {
    FLOAT x;
    FLOAT y;
};
struct GLYPHMETRICSFLOAT {
    FLOAT gmfBlackBoxX;
    FLOAT gmfBlackBoxY;
    POINTFLOAT gmfptGlyphOrigin;
    FLOAT gmfCellIncX;
    FLOAT gmfCellIncY;
};
typedef GLYPHMETRICSFLOAT* LPGLYPHMETRICSFLOAT;
FW_API BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation,
                               FLOAT extrusion, int format, LPGLYPHMETRICSFLOAT lpgmf);
// The same glyph emitted at once instead of into a list (for drawing while
// another list is being compiled, where lists cannot be made).
FW_API BOOL FwGLEmitFontOutline(HDC hdc, DWORD ch, int format, LPGLYPHMETRICSFLOAT lpgmf);
