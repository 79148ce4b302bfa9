// Printing and print preview of views: a page image drawn through a printer
// DC, handed to QPrinter (a printer or a PDF file) or kept as an image.
#include "fw_print.h"

#include "fw_gdi_qt.h"
#include "fw_modal.h"
#include "fw_view.h"
#include "fw_wnd.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
// A page image is kept whole: beyond this resolution a sheet's image would
// take hundreds of megabytes for a picture captured from the screen.
constexpr int kMaxPrintDpi = 300;

// Each job copies this at construction, so changing the target does not redirect a job that
// already exists.
FwPrintTarget g_target;
std::vector<std::unique_ptr<CClientImage>> g_printed;

// The cast also gives null when there is no application object at all, so this can be asked at any
// time.
bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

// One run of printing, owned by its CPrintInfo. The order is Prepare, Begin, PrintPage for each
// page, End; an Image target passes through the same calls without printer or painter. The preview
// stops after Prepare and collects its pages in the preview list.
struct FwPrintJob {
    explicit FwPrintJob(const FwPrintTarget& t) : target(t) {}
    ~FwPrintJob()
    {
        // The painter has to end while its printer still exists. The leftover file is removed here
        // when End was not reached, as when Begin named it but the painter could not start.
        if (painter && painter->isActive()) painter->end();
        if (!pdfTemp.isEmpty()) std::remove(pdfTemp.toUtf8().constData());
    }

    FwPrintTarget target;
    std::unique_ptr<QPrinter> printer;  // the printer and PDF targets
    std::unique_ptr<QPainter> painter;
    std::vector<std::unique_ptr<CClientImage>> preview;
    QString pdfTemp;  // the PDF is written here, then renamed over its name
    int pages = 0;

    // The printer the target needs (none for images); FALSE when none can be had.
    bool Prepare()
    {
        if (target.kind == FwPrintTarget::Image) return target.cxPage > 0 && target.cyPage > 0;
        // DoPreparePrinting and the print commands both call this; keeping the first printer keeps
        // what the user chose in the dialog in between.
        if (printer) return true;
        if (!QGuiApplication::instance()) return false;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (target.kind == FwPrintTarget::Pdf) {
            if (target.strPdfPath.IsEmpty()) return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            // The PDF takes its resolution from nDpiX for both directions: 600 becomes 300, and 0
            // becomes 1.
            printer->setResolution(std::clamp(target.nDpiX, 1, kMaxPrintDpi));
            printer->setPageSize(QPageSize(QPageSize::A4));
            // Full page with zero margins makes the paint rectangle the whole sheet, so PageSize
            // at 96 dpi is about 794 by 1123 pixels.
            printer->setFullPage(true);
            printer->setPageMargins(QMarginsF(0, 0, 0, 0));
        }
        return printer->isValid();
    }
    int DpiX() const { return target.kind == FwPrintTarget::Image ? target.nDpiX : printer->resolution(); }
    int DpiY() const { return target.kind == FwPrintTarget::Image ? target.nDpiY : printer->resolution(); }
    QSize PageSize() const
    {
        if (target.kind == FwPrintTarget::Image) return QSize(target.cxPage, target.cyPage);
        // The margins are already taken off here, so pixel (0, 0) of the page image is the corner
        // of the printable area. Prepare must have made the printer first.
        return printer->pageLayout().paintRectPixels(printer->resolution()).size();
    }

    bool Begin()
    {
        if (target.kind == FwPrintTarget::Image) return true;
        if (!printer) return false;
        // This must come before the painter starts and before a PageDC is built, since PageSize
        // and the DPI are read from the printer: a 1200 dpi printer is drawn at 300, with a
        // sixteenth of the pixels.
        if (printer->resolution() > kMaxPrintDpi) printer->setResolution(kMaxPrintDpi);
        if (target.kind == FwPrintTarget::Pdf) {
            // Writing to "x.pdf.part" for "x.pdf" leaves an existing file untouched until the new
            // one is complete.
            pdfTemp = QString::fromUtf8(target.strPdfPath.GetString()) + QStringLiteral(".part");
            printer->setOutputFileName(pdfTemp);
        }
        painter = std::make_unique<QPainter>();
        return painter->begin(printer.get());
    }
    void PrintPage(const CClientImage& page)
    {
        if (target.kind == FwPrintTarget::Image) {
            // The caller wipes and redraws the same image for the next page, so a copy has to be
            // kept.
            auto copy = std::make_unique<CClientImage>(page.Width(), page.Height());
            copy->CopyFrom(page);
            g_printed.push_back(std::move(copy));
            return;
        }
        if (!painter || !painter->isActive()) return;
        // The painter starts on a first page already, so three pages need two calls of newPage.
        if (pages > 0) printer->newPage();
        painter->drawImage(QRect(0, 0, page.Width(), page.Height()), FwQImage(&page));
        ++pages;
    }
    // FALSE when the output could not be finished.
    bool End()
    {
        if (target.kind == FwPrintTarget::Image) return true;
        // Ending the painter completes the output, so it must precede the rename. A painter that
        // is missing or inactive counts as failure.
        const bool ok = painter && painter->isActive() && painter->end();
        if (target.kind == FwPrintTarget::Pdf && !pdfTemp.isEmpty()) {
            const QByteArray from = pdfTemp.toUtf8();
            const bool moved = ok && std::rename(from.constData(), target.strPdfPath.GetString()) == 0;
            if (!moved) std::remove(from.constData());
            pdfTemp.clear();
            return moved;
        }
        return ok;
    }
};

// ---------------------------------------------------------------------------
// CPrintInfo and the target

CPrintInfo::CPrintInfo()
    : m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1), m_rectDraw(0, 0, 0, 0),
      m_lpUserData(nullptr), m_pFwJob(nullptr), m_nMinPage(1), m_nMaxPage(1)
{
}
CPrintInfo::~CPrintInfo() { delete m_pFwJob; }

int CPrintInfo::FwGetPreviewPageCount() const { return m_pFwJob ? (int)m_pFwJob->preview.size() : 0; }
const CClientImage* CPrintInfo::FwGetPreviewPage(int nIndex) const
{
    if (!m_pFwJob || nIndex < 0 || nIndex >= (int)m_pFwJob->preview.size()) return nullptr;
    return m_pFwJob->preview[(size_t)nIndex].get();
}

void FwSetPrintTarget(const FwPrintTarget* pTarget)
{
    g_target = pTarget ? *pTarget : FwPrintTarget();
    // Pointers obtained from FwGetPrintedPage are invalid after this.
    g_printed.clear();
}
int FwGetPrintedPageCount() { return (int)g_printed.size(); }
const CClientImage* FwGetPrintedPage(int nIndex)
{
    return nIndex >= 0 && nIndex < (int)g_printed.size() ? g_printed[(size_t)nIndex].get() : nullptr;
}

// ---------------------------------------------------------------------------
// The view's side

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
// The base does not look at m_nCurPage, so with a range of several pages each one gets the same
// OnDraw.
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo) return FALSE;
    if (!pInfo->m_pFwJob) pInfo->m_pFwJob = new FwPrintJob(g_target);
    FwPrintJob* job = pInfo->m_pFwJob;
    if (!job->Prepare()) {
        AfxMessageBox("没有可用的打印机。", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Preview and direct printing need the job prepared but ask nothing.
    if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;

    CQVModalRequest request(QVMODAL_PRINTDIALOG);
    request.m_strCaption = "打印";
    request.m_pObject = pInfo;
    request.m_nCancelResult = IDCANCEL;
    std::unique_ptr<QPrintDialog> dlg;
    if (job->printer && job->target.kind == FwPrintTarget::Printer && HasWidgets()) {
        dlg = std::make_unique<QPrintDialog>(job->printer.get(), QApplication::activeWindow());
        request.m_pWidget = dlg.get();
        QPrintDialog* pDlg = dlg.get();
        request.m_fnRunReal = [pDlg]() { return pDlg->exec() == QDialog::Accepted ? IDOK : IDCANCEL; };
    } else {
        // A file or an image has nothing to choose.
        request.m_fnRunReal = []() { return IDOK; };
    }
    return AfxRunModal(request) == IDOK;
}

namespace {
// The printer DC: a page image of the job's page size and resolution.
struct PageDC {
    // Declared before the DC so that it is destroyed after it: the DC draws into this image. A
    // page size of zero is raised to 1 by 1.
    CClientImage page;
    CDC dc;
    explicit PageDC(FwPrintJob* job)
        : page(std::max(1, job->PageSize().width()), std::max(1, job->PageSize().height()), RGB(255, 255, 255))
    {
        dc.AttachImage(&page);
        dc.m_bPrinting = TRUE;
        dc.FwSetLogPixels(job->DpiX(), job->DpiY());
    }
};

// OnBeginPrinting, then each page through the printer DC (OnPrepareDC may
// stop early), handed to onPage. False when the view went meanwhile.
template <class PageFn>
bool DrawPages(CView* pView, CPrintInfo& info, PageDC& p, PageFn onPage)
{
    // The view's handlers may destroy the window and the view object with it. The handle is saved
    // beforehand so the check after each page does not touch pView.
    const UINT_PTR self = (UINT_PTR)pView->m_hWnd;
    info.m_rectDraw.SetRect(0, 0, p.page.Width(), p.page.Height());
    pView->OnBeginPrinting(&p.dc, &info);
    // The upper bound is read again on each turn, so a view that changes the maximum page in
    // OnBeginPrinting or OnPrepareDC is obeyed. With the minimum above the maximum no page is
    // drawn.
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
        pView->OnPrepareDC(&p.dc, &info);
        if (!info.m_bContinuePrinting) break;
        // All pages share one image; without the fill the previous page would show through.
        p.page.Fill(RGB(255, 255, 255));
        // Set again for each page, because the view may have changed the rectangle while preparing
        // or drawing the last one.
        info.m_rectDraw.SetRect(0, 0, p.page.Width(), p.page.Height());
        pView->OnPrint(&p.dc, &info);
        p.dc.Flush();
        onPage(p.page);
        if (!CWnd::FromHandle((HWND)self)) return false;
    }
    return true;
}
}  // namespace

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* pMsg = GetCurrentMessage();
    // Both print commands can share this handler; the id in the message being handled tells them
    // apart.
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT) info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info)) return;
    // An override of OnPreparePrinting may return TRUE without calling DoPreparePrinting, and then
    // no job exists yet.
    if (!info.m_pFwJob) info.m_pFwJob = new FwPrintJob(g_target);
    FwPrintJob* job = info.m_pFwJob;
    if (!job->Prepare() || !job->Begin()) {
        // Nothing printed; the view still frees what it prepared.
        CDC dc;
        OnEndPrinting(&dc, &info);
        AfxMessageBox("打印失败：打印机不能使用。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Built after Begin, so that the image has the size that goes with the capped resolution.
    PageDC p(job);
    // When the view is gone its OnEndPrinting must not be called. The job belongs to the local
    // info, so End below can still finish the pages already drawn without touching the view.
    if (DrawPages(this, info, p, [job](const CClientImage& page) { job->PrintPage(page); }))
        OnEndPrinting(&p.dc, &info);
    if (!job->End()) AfxMessageBox("打印失败：打印输出不能完成。", MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info)) return;
    if (!info.m_pFwJob) info.m_pFwJob = new FwPrintJob(g_target);
    FwPrintJob* job = info.m_pFwJob;
    if (!job->Prepare()) {
        CDC dc;
        OnEndPrinting(&dc, &info);
        return;
    }
    // The pages are made once, then shown; the window only paints them,
    // and OnEndPrinting follows the window.
    const UINT_PTR self = (UINT_PTR)m_hWnd;
    {
        PageDC p(job);
        const bool alive = DrawPages(this, info, p, [job](const CClientImage& page) {
            auto copy = std::make_unique<CClientImage>(page.Width(), page.Height());
            copy->CopyFrom(page);
            job->preview.push_back(std::move(copy));
        });
        if (!alive) return;

        CQVModalRequest request(QVMODAL_PRINTPREVIEW);
        request.m_strCaption = "打印预览";
        request.m_pObject = &info;
        request.m_nCancelResult = IDCANCEL;
        std::unique_ptr<QPrintPreviewDialog> dlg;
        std::unique_ptr<QPrinter> own;
        if (HasWidgets()) {
            QPrinter* pPrinter = job->printer.get();
            // An Image target has no printer, but the preview dialog needs one to lay out its
            // pages, so a temporary one is made.
            if (!pPrinter) {
                own = std::make_unique<QPrinter>(QPrinter::HighResolution);
                pPrinter = own.get();
            }
            dlg = std::make_unique<QPrintPreviewDialog>(pPrinter, QApplication::activeWindow());
            // Qt may emit this several times, for example when the page setup changes, so the
            // lambda only reads the stored pages and can be repeated.
            QObject::connect(dlg.get(), &QPrintPreviewDialog::paintRequested, dlg.get(), [job](QPrinter* p) {
                QPainter painter(p);
                const QRect area = p->pageLayout().paintRectPixels(p->resolution());
                for (size_t i = 0; i < job->preview.size(); i++) {
                    if (i > 0) p->newPage();
                    const QImage& img = FwQImage(job->preview[i].get());
                    // The page as printed, scaled to this printer's page.
                    const QSize s = img.size().scaled(area.size(), Qt::KeepAspectRatio);
                    // The smaller of the two ratios wins: a 1000 by 1400 image on a 500 by 800
                    // area is drawn at 500 by 700, from the top left corner.
                    painter.drawImage(QRect(QPoint(0, 0), s), img);
                }
            });
            request.m_pWidget = dlg.get();
            QPrintPreviewDialog* pDlg = dlg.get();
            request.m_fnRunReal = [pDlg]() { return pDlg->exec() == QDialog::Accepted ? IDOK : IDCANCEL; };
        }
        // The answer is not used: accepted or cancelled, the view gets its OnEndPrinting, unless
        // its window was closed while the preview was up.
        AfxRunModal(request);
        if (!CWnd::FromHandle((HWND)self)) return;
        OnEndPrinting(&p.dc, &info);
    }
}
