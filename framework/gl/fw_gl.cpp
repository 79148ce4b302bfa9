// One OpenGL compatibility context for the process, made with EGL (Mesa's
// surfaceless platform first, then the default display with a 1x1
// pbuffer), and one framebuffer object that every view renders into.

#include "fw_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <string>
#include <vector>

#include "fw_gdi_qt.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <set>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer only. Mesa unloads its driver when the display
// is terminated; what the driver's globals still refer to is then reported as
// leaked at exit, from an unknown module that no suppression can name. The
// libraries loaded while a context is made are therefore pinned in memory,
// and what Mesa itself leaks is left to the suppression file of the test run.
std::set<std::string> LoadedLibraries()
{
    // Names are gathered into a set so that two snapshots can be compared by name.
    // ~PinLibrariesLoadedHere takes the second snapshot and looks each name up in the first.
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is reported with an empty name, which dlopen could not use to find
            // a library, so empty and null names are left out.
            if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            // Zero tells dl_iterate_phdr to go on; any other value would end the walk after this
            // library.
            return 0;
        },
        &names);
    return names;
}

// Works by scope: the constructor records what is loaded, the destructor pins what has been added
// since. It has to be constructed before the first EGL call that may load a driver, and it runs on
// every return from that scope.
struct PinLibrariesLoadedHere {
    const std::set<std::string> before = LoadedLibraries();
    ~PinLibrariesLoadedHere()
    {
        // RTLD_NOLOAD makes dlopen act only on a library that is still in memory, and
        // RTLD_NODELETE then keeps it there through later closes. The handle is not kept, since
        // nothing is to be closed.
        for (const std::string& name : LoadedLibraries())
            if (!before.count(name)) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
};
#endif

// State behind every call here. ctx tells whether a context exists, refs counts the handles given
// out, and bound with currentDC tells what the last successful wglMakeCurrent set. These move
// separately: a context can exist with no reference and nothing bound.
struct GLShared {
    bool tried = false;
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLContext ctx = EGL_NO_CONTEXT;
    // Stays EGL_NO_SURFACE when the context could be made current without a surface; both cases
    // pass through the same eglMakeCurrent call later.
    EGLSurface pbuffer = EGL_NO_SURFACE;
    std::string error;
    int refs = 0;
    HDC currentDC = nullptr;
    bool bound = false;

    GLuint fbo = 0, colour = 0, depth = 0;
    // Allocated size, not the size of the view being drawn; a view uses the lower left part of it.
    int fboW = 0, fboH = 0;

    // Entry points looked up at run time by MakeContext, once a context is current. They are set
    // again whenever the context is made anew.
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
};

GLShared& G()
{
    // The address of this object also serves as the HGLRC, so the handle keeps its value when the
    // context is released and made again.
    static GLShared* g = new GLShared;  // lives to the end; freed state is explicit
    return *g;
}

// The handle handed out for the shared context.
HGLRC TheRC() { return (HGLRC)&G(); }

// Tries one display from start to finish and undoes its own steps on failure, so the caller can go
// on to another display. g is written only at the end, which leaves ctx at EGL_NO_CONTEXT after a
// failure. On success the new context is current on the calling thread.
bool MakeOnDisplay(GLShared& g, EGLDisplay dpy, bool needPbuffer)
{
    EGLint major = 0, minor = 0;
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) return false;
    // The bound API decides what kind of context eglCreateContext makes; EGL's default is OpenGL
    // ES, so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(dpy);
        return false;
    }
    const EGLint withPbuffer[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    // A configuration that supports pbuffers is preferred even when none is required, because the
    // surfaceless eglMakeCurrent below can still fail and then needs one. Only without needPbuffer
    // is a configuration of any surface type accepted.
    if (!eglChooseConfig(dpy, withPbuffer, &cfg, 1, &n) || n < 1) {
        if (needPbuffer || !eglChooseConfig(dpy, anySurface, &cfg, 1, &n) || n < 1) {
            eglTerminate(dpy);
            return false;
        }
    }
    // No version asked: a desktop context without attributes is a
    // compatibility context, which the fixed-function drawing needs.
    EGLContext ctx = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, nullptr);
    if (ctx == EGL_NO_CONTEXT) {
        eglTerminate(dpy);
        return false;
    }
    EGLSurface surf = EGL_NO_SURFACE;
    // With needPbuffer the surfaceless attempt is skipped by the short circuit. Without it, a
    // refused attempt falls through to the 1x1 pbuffer, whose size does not matter because drawing
    // goes to the framebuffer object.
    if (needPbuffer || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surf = eglCreatePbufferSurface(dpy, cfg, pb);
        if (surf == EGL_NO_SURFACE || !eglMakeCurrent(dpy, surf, surf, ctx)) {
            if (surf != EGL_NO_SURFACE) eglDestroySurface(dpy, surf);
            eglDestroyContext(dpy, ctx);
            eglTerminate(dpy);
            return false;
        }
    }
    g.dpy = dpy;
    g.ctx = ctx;
    g.pbuffer = surf;
    return true;
}

// Gives the context, its pbuffer and the display back to EGL.
void ReleaseEGL(GLShared& g)
{
    // The context is made non-current first, since EGL puts off destroying one that is still
    // current on a thread.
    eglMakeCurrent(g.dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g.pbuffer != EGL_NO_SURFACE) eglDestroySurface(g.dpy, g.pbuffer);
    eglDestroyContext(g.dpy, g.ctx);
    eglTerminate(g.dpy);
    // MakeContext looks at ctx to decide whether to build, so resetting these lets a later call
    // start over.
    g.ctx = EGL_NO_CONTEXT;
    g.pbuffer = EGL_NO_SURFACE;
    g.dpy = EGL_NO_DISPLAY;
}

template <class T>
T Proc(const char* name)
{
    return reinterpret_cast<T>(eglGetProcAddress(name));
}

// Returns at once when a context exists; otherwise tries the displays in turn and then loads the
// framebuffer functions. A failure leaves ctx empty and the reason in error, and the next call
// tries again.
bool MakeContext()
{
    GLShared& g = G();
    if (g.ctx != EGL_NO_CONTEXT) return true;
#if defined(__SANITIZE_ADDRESS__)
    // Declared after the early return, so the library walk is paid for only when a context is
    // really being made.
    PinLibrariesLoadedHere pin;
#endif
    g.error.clear();
    // Asking without a display gives the client extensions. The answer is null where EGL does not
    // support that query, hence the test of ext before strstr.
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = Proc<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
    bool ok = false;
    if (ext && std::strstr(ext, "EGL_MESA_platform_surfaceless") && getPlatformDisplay)
        ok = MakeOnDisplay(g, getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr), false);
    if (!ok) ok = MakeOnDisplay(g, eglGetDisplay(EGL_DEFAULT_DISPLAY), true);
    if (!ok) {
        g.error = "No OpenGL compatibility context is available (EGL could make none on the "
                  "surfaceless platform nor on the default display).";
        return false;
    }
    g.genFramebuffers = Proc<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    g.deleteFramebuffers = Proc<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
    g.bindFramebuffer = Proc<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    g.framebufferRenderbuffer = Proc<PFNGLFRAMEBUFFERRENDERBUFFERPROC>("glFramebufferRenderbuffer");
    g.checkFramebufferStatus = Proc<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
    g.genRenderbuffers = Proc<PFNGLGENRENDERBUFFERSPROC>("glGenRenderbuffers");
    g.deleteRenderbuffers = Proc<PFNGLDELETERENDERBUFFERSPROC>("glDeleteRenderbuffers");
    g.bindRenderbuffer = Proc<PFNGLBINDRENDERBUFFERPROC>("glBindRenderbuffer");
    g.renderbufferStorage = Proc<PFNGLRENDERBUFFERSTORAGEPROC>("glRenderbufferStorage");
    // Checked before any caller can reach EnsureFramebuffer, which calls these pointers without
    // testing them.
    if (!g.genFramebuffers || !g.bindFramebuffer || !g.genRenderbuffers || !g.renderbufferStorage ||
        !g.framebufferRenderbuffer || !g.checkFramebufferStatus) {
        ReleaseEGL(g);
        g.error = "The OpenGL context has no framebuffer objects.";
        return false;
    }
    return true;
}

// Needs the context to be current. Names that are 0 are skipped, so it also serves when nothing
// has been made yet.
void DestroyFramebuffer(GLShared& g)
{
    if (g.fbo) g.deleteFramebuffers(1, &g.fbo);
    if (g.colour) g.deleteRenderbuffers(1, &g.colour);
    if (g.depth) g.deleteRenderbuffers(1, &g.depth);
    g.fbo = g.colour = g.depth = 0;
    g.fboW = g.fboH = 0;
}

void DestroyContext()
{
    GLShared& g = G();
    if (g.ctx == EGL_NO_CONTEXT) return;
    // Unbinding comes before deletion, and both come before ReleaseEGL, after which no GL call has
    // a context to act on.
    if (g.bound) g.bindFramebuffer(GL_FRAMEBUFFER, 0);
    DestroyFramebuffer(g);
    ReleaseEGL(g);
    g.bound = false;
    g.currentDC = nullptr;
}

// Grows the framebuffer to at least w by h (never shrinks it).
bool EnsureFramebuffer(int w, int h)
{
    GLShared& g = G();
    if (w <= g.fboW && h <= g.fboH && g.fbo) return true;
    // Each side grows by itself: with 800x600 allocated, a request for 640x700 gives 800x700.
    // Views of different shapes therefore do not make the buffer switch back and forth.
    const int nw = std::max(w, g.fboW), nh = std::max(h, g.fboH);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Tested before the old framebuffer is destroyed, so a request that is too large leaves the
    // existing one in place.
    if (maxSize > 0 && (nw > maxSize || nh > maxSize)) return false;
    DestroyFramebuffer(g);
    g.genFramebuffers(1, &g.fbo);
    g.genRenderbuffers(1, &g.colour);
    g.genRenderbuffers(1, &g.depth);
    g.bindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    g.bindRenderbuffer(GL_RENDERBUFFER, g.colour);
    g.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, nw, nh);
    g.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colour);
    g.bindRenderbuffer(GL_RENDERBUFFER, g.depth);
    // Depth and stencil share one packed renderbuffer, matching the 24 and 8 bits that
    // DescribePixelFormat reports.
    g.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, nw, nh);
    g.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    g.bindRenderbuffer(GL_RENDERBUFFER, 0);
    if (g.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        g.bindFramebuffer(GL_FRAMEBUFFER, 0);
        DestroyFramebuffer(g);
        g.error = "The OpenGL framebuffer could not be made.";
        return false;
    }
    // The size is recorded only once the framebuffer is complete, because the early return above
    // relies on it.
    g.fboW = nw;
    g.fboH = nh;
    return true;
}

}  // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) { return hdc && ppfd ? 1 : 0; }
// Nothing is stored: with a single format, GetPixelFormat can answer 1 for any DC that is not
// null.
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) { return hdc && format == 1; }
int GetPixelFormat(HDC hdc) { return hdc ? 1 : 0; }

int DescribePixelFormat(HDC, int format, UINT nBytes, LPPIXELFORMATDESCRIPTOR p)
{
    if (p && nBytes >= sizeof(PIXELFORMATDESCRIPTOR) && format == 1) {
        // Clearing first leaves the fields not set below at 0, among them cBlueShift, which with
        // red at 16 and green at 8 describes 0xRRGGBB.
        std::memset(p, 0, sizeof(*p));
        p->nSize = sizeof(PIXELFORMATDESCRIPTOR);
        p->nVersion = 1;
        p->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        p->iPixelType = PFD_TYPE_RGBA;
        p->cColorBits = 32;
        p->cRedBits = p->cGreenBits = p->cBlueBits = p->cAlphaBits = 8;
        p->cRedShift = 16;
        p->cGreenShift = 8;
        p->cDepthBits = 24;
        p->cStencilBits = 8;
    }
    // Returned even when p is null or too small, so a caller can ask for the count alone.
    return 1;  // the number of formats
}

HGLRC wglCreateContext(HDC hdc)
{
    // A reference is counted only after the context exists, so a failed call needs no matching
    // wglDeleteContext.
    if (!hdc || !MakeContext()) return nullptr;
    ++G().refs;
    return TheRC();
}

BOOL wglDeleteContext(HGLRC rc)
{
    GLShared& g = G();
    // The count is tested as well as the handle, because the handle value is still equal after the
    // last reference has gone.
    if (rc != TheRC() || g.refs <= 0) return FALSE;
    if (--g.refs == 0) DestroyContext();
    return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC rc)
{
    GLShared& g = G();
    if (!rc) {
        // Only the framebuffer is unbound. hdc is ignored on this path, and the call succeeds even
        // when nothing was bound.
        if (g.bound && g.ctx != EGL_NO_CONTEXT) g.bindFramebuffer(GL_FRAMEBUFFER, 0);
        g.bound = false;
        g.currentDC = nullptr;
        return TRUE;
    }
    if (rc != TheRC() || g.ctx == EGL_NO_CONTEXT || !hdc) return FALSE;
    // The context stays current on this thread all along; this only checks
    // that nothing else took the thread.
    if (eglGetCurrentContext() != g.ctx) {
        if (!eglMakeCurrent(g.dpy, g.pbuffer, g.pbuffer, g.ctx)) return FALSE;
    }
    CClientImage* img = FwImageOfDC(hdc);
    if (!img) return FALSE;
    // A client area of zero width or height still gets a 1x1 frame, so binding works for a
    // collapsed window.
    const int w = std::max(1, img->Width()), h = std::max(1, img->Height());
    if (!EnsureFramebuffer(w, h)) return FALSE;
    g.bindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    // The viewport covers this view alone: for a 300x200 image in an 800x600 framebuffer, drawing
    // and the read in SwapBuffers both use the 300x200 corner at the origin.
    glViewport(0, 0, w, h);
    g.bound = true;
    g.currentDC = hdc;
    return TRUE;
}

HGLRC wglGetCurrentContext() { return G().bound ? TheRC() : nullptr; }
HDC wglGetCurrentDC() { return G().bound ? G().currentDC : nullptr; }
BOOL wglShareLists(HGLRC a, HGLRC b) { return a == TheRC() && b == TheRC(); }

BOOL SwapBuffers(HDC hdc)
{
    GLShared& g = G();
    if (!g.bound || g.ctx == EGL_NO_CONTEXT) return FALSE;
    CClientImage* img = FwImageOfDC(hdc);
    if (!img || img->Width() <= 0 || img->Height() <= 0) return FALSE;
    glFinish();
    const int w = img->Width(), h = img->Height();
    std::vector<uint32_t> frame((size_t)w * h);
    // Saves the caller's pixel-store settings, which the pop after the read restores; the values
    // set between them make the rows tightly packed, as frame expects.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    // BGRA bytes read as a little-endian uint32_t give 0xAARRGGBB, so a pixel can be copied as one
    // word.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, frame.data());
    glPopClientAttrib();
    // The frame replaces the whole picture: end any painting first. GL rows
    // run bottom up; the image's run top down.
    FwFlushImage(img);
    QImage& q = FwQImage(img);
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = (uint32_t*)q.scanLine(y);
        // Turns the rows over: with h = 4, image row 0 takes GL row 3 and image row 3 takes GL row
        // 0.
        const uint32_t* src = frame.data() + (size_t)(h - 1 - y) * w;
        // Alpha is forced to 255, so whatever blending left in the frame's alpha does not make the
        // picture translucent.
        for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return TRUE;
}

// Makes the context if there is none, without adding a reference; it then stays until a later
// wglCreateContext reference is given back as the last one.
BOOL FwGLAvailable() { return MakeContext() ? TRUE : FALSE; }
// Points into the shared string, so the text has to be used or copied before a later call changes
// it.
const char* FwGLError() { return G().error.c_str(); }
int FwGLContextRefs() { return G().refs; }
