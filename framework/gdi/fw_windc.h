#pragma once
// Device contexts on a window's client image.
//
// CClientDC draws straight into the image; when the last DC on the image is
// released the window shows the change (at once outside a paint, with the
// paint otherwise). CPaintDC is the DC of WM_PAINT: it draws into the same
// image, and the paint shows the image when it ends. CWindowDC is the
// client DC (a window here has no non-client pixels of its own).

#include "fw_gdi.h"

class CWnd;

class FW_API CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class FW_API CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    struct PAINTSTRUCT {
        HDC hdc;
        BOOL fErase;
        RECT rcPaint;
    } m_ps;

protected:
    HWND m_hWnd;
};

class FW_API CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
