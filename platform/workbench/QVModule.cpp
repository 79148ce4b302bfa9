#include "QVModule.h"
#include "QVGLPolygonPatterns.h"

#include "QVBitmapTexts.h"
#include "QVChildFrame.h"
#include "QVClassIcons.h"
#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVLocalResource.h"
#include "QVMainFrame.h"
#include "QVView.h"

#include "fw_resource.h"
#include "bcgcb.h"
#include "fw_string.h"
#include "Vorlane_resources.h"

#include <cstring>

CDocument* g_doc = nullptr;

namespace {

constexpr COLORREF kMessageGreen = 0x008000;
constexpr COLORREF kMessageRed = 0x0000FF;
constexpr int kMessageBytes = 255; // the command window's line buffer, in code page 936

// The first nLength bytes of the text, without a character the byte count cut
// in two, then cut so that the CP936 form fits the line buffer. FALSE when the
// caller gave nothing usable.
BOOL MessageText(const char* pszText, int nLength, CString* pText)
{
    if (!pszText || nLength < 0)
        return FALSE;
    size_t n = strnlen(pszText, static_cast<size_t>(nLength));
    // Drop a UTF-8 sequence that the length cut in two.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(pszText);
    size_t start = n;
    while (start > 0 && n - start < 4 && (s[start - 1] & 0xC0) == 0x80)
        --start;
    if (start > 0)
    {
        const unsigned char lead = s[start - 1];
        const size_t want = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (n - (start - 1) < want)
            n = start - 1;
    }
    const CString whole(pszText, static_cast<int>(n));
    *pText = FwCP936Cut(whole, kMessageBytes);
    return TRUE;
}

CQVDoc* MessageDocument()
{
    if (!g_doc || !g_doc->IsKindOf(RUNTIME_CLASS(CQVDoc)))
        return nullptr;
    return static_cast<CQVDoc*>(g_doc);
}

// bSetColour FALSE keeps the command window's current prompt colour.
void WriteMessage(const char* pszText, int nLength, BOOL bSetColour, COLORREF colour)
{
    CQVDoc* pDoc = MessageDocument();
    if (!pDoc)
        return;
    CString text;
    if (!MessageText(pszText, nLength, &text))
        return;
    if (!pDoc->GetCommandView())
        return;
    if (bSetColour)
        pDoc->SetPromptTextColor(colour);
    pDoc->GetCommandView()->Prompt(text, 10);
}

} // namespace

void QV_MESSAGE(const char* pszText, int nLength)
{
    WriteMessage(pszText, nLength, TRUE, kMessageGreen);
}

void QV_MESSAGE1(const char* pszText, int nLength)
{
    WriteMessage(pszText, nLength, FALSE, 0);
}

void QV_ERROR_MESSAGE(const char* pszText, int nLength)
{
    WriteMessage(pszText, nLength, TRUE, kMessageRed);
}

void GetModuleInfo(CString* pDocString, CString* pTitle, CString* pDescription, HICON* phIcon)
{
    CQVLocalResource guard;
    if (pDocString)
        AfxLoadString(237, *pDocString);
    if (pTitle)
        AfxLoadString(41102, *pTitle);
    if (pDescription)
        AfxLoadString(41103, *pDescription);
    if (phIcon)
        *phIcon = AfxLoadIcon(237);
}

BOOL RegisterDocAndView(CRuntimeClass** ppDocClass, CRuntimeClass** ppFrameClass, CRuntimeClass** ppViewClass,
                        UINT* pnResourceID)
{
    *ppDocClass = RUNTIME_CLASS(CQVDoc);
    *ppFrameClass = RUNTIME_CLASS(CQVChildFrame);
    *ppViewClass = RUNTIME_CLASS(CQVView);
    *pnResourceID = 237;
    return TRUE;
}

BOOL QVHostPlayCommandFile(CWnd* pView, const char* pszPath)
{
    if (!pView || !pView->IsKindOf(RUNTIME_CLASS(CQVView)) || !pszPath)
        return FALSE;
    return QVPostCommandFile(pView, pszPath, FALSE);
}

void UnloadQVModule()
{
    // Detach order: kit, stipple table, bitmap font, the view's logo, resources.
    BCGCBCleanUp();
    delete CQVDrwGeneral::m_pPolygonPatterns;
    CQVDrwGeneral::SetGLPolygonPattern(nullptr);
    delete CQVDrwGeneral::m_pBitmapTexts;
    CQVDrwGeneral::SetGLBitmapTexts(nullptr);
    CQVView::ReleaseLogo();
    QVReleaseTreeImageList();
    QVUnloadResources_Vorlane();
}
