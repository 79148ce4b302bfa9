// Device contexts on a window's client image (first form).

#include "fw_windc.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CClientDC::CClientDC(CWnd*) : m_hWnd(nullptr) {}
CClientDC::~CClientDC() {}
CPaintDC::CPaintDC(CWnd*) : m_ps{}, m_hWnd(nullptr) {}
CPaintDC::~CPaintDC() {}
CWindowDC::CWindowDC(CWnd*) : m_hWnd(nullptr) {}
CWindowDC::~CWindowDC() {}
