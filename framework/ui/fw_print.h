#pragma once
// Printing and print preview of views, over Qt's print support.
//
// A page is printed through a printer DC drawing into an image of the page
// (the page's printable area in device pixels, at the printer's
// resolution, at most 300 dots per inch); GetDeviceCaps answers HORZRES and
// VERTRES (that size) and LOGPIXELSX/Y (that resolution), and IsPrinting is
// TRUE. Each finished page goes to the print target: the printer chosen in
// the print dialog, a PDF file, or (tests) images kept in memory.
//
// CView::OnFilePrint (57607; 57608 prints without the dialog) runs
// OnPreparePrinting, whose DoPreparePrinting asks the print dialog through
// the modal answerer (QVMODAL_PRINTDIALOG); a refused dialog prints
// nothing. Then OnBeginPrinting, per page OnPrepareDC and OnPrint (the
// base calls OnDraw), and OnEndPrinting. OnFilePrintPreview (57609) makes
// the pages the same way, shows them (QVMODAL_PRINTPREVIEW) and then runs
// OnEndPrinting.

#include "fw_gdi.h"
#include "fw_string.h"
#include "fw_types.h"

#include "fw_export.h"

struct FwPrintJob;  // private to the layer

// Written as the message header writes them, so including both is no redefinition.
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif
#define ID_FILE_PRINT_DIRECT 0xE108
#ifndef ID_FILE_PRINT_PREVIEW
#define ID_FILE_PRINT_PREVIEW 0xE109
#endif

struct FW_API CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The pages: 1 to 1 unless the view says more in OnPreparePrinting.
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    UINT GetFromPage() const { return m_nMinPage; }
    UINT GetToPage() const { return m_nMaxPage; }

    BOOL m_bDirect;            // no print dialog
    BOOL m_bPreview;           // making the preview's pages
    BOOL m_bContinuePrinting;  // OnPrepareDC may clear it to stop
    UINT m_nCurPage;
    CRect m_rectDraw;          // the page's printable area, device pixels
    LPVOID m_lpUserData;

    // The preview's pages while its window is asked for (tests look at them).
    int FwGetPreviewPageCount() const;
    const CClientImage* FwGetPreviewPage(int nIndex) const;

    FwPrintJob* m_pFwJob;      // the layer's

private:
    UINT m_nMinPage, m_nMaxPage;
};

// Where printing goes. The default (NULL) is the system's printers, chosen
// in the print dialog.
struct FwPrintTarget {
    enum Kind { Printer = 0, Pdf = 1, Image = 2 };
    Kind kind = Printer;
    CString strPdfPath;       // Pdf: the file written (A4, the whole sheet printable)
    int cxPage = 0, cyPage = 0;  // Image: the page in device pixels
    int nDpiX = 96, nDpiY = 96;  // Image and Pdf: the resolution
};
FW_API void FwSetPrintTarget(const FwPrintTarget* pTarget);
// The pages printed to an Image target since it was set, in order.
FW_API int FwGetPrintedPageCount();
FW_API const CClientImage* FwGetPrintedPage(int nIndex);
