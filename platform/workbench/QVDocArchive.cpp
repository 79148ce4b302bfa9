// The .pre archive of the platform document, .pre import and export, and the
// bridge to the outside DXF library.
//
// Layout of the platform part, in order: draw list (count, objects by
// reference), step-number table (count, WORDs), the layer manager's list
// (when the document has a manager), current layer, type and stage index
// (ints), current stage and increment (WORDs), current colour (DWORD), next
// id (int), then the header and the ten drawing-settings records as sized
// records. A module's document writes its own data after it.
//
// Reading never works on the document itself: the whole platform part is read
// into a CQVPreContent first and moved into the document only when it was
// read to its end, so a damaged file or stream leaves the document as it was.

#include "QVDocArchive.h"
#include "QVDrawingTree.h"

#include "QVDoc.h"
#include "QVLayer.h"
#include "QVLinePair.h"
#include "QVPlane.h"
#include "fw_dlgs.h"
#include "fw_docfile.h"

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include "QVOwnedRead.h"

// Everything the platform part of one archive holds, apart from any document.
// A friend of CQVDoc: its commit step writes the document's own fields.
struct CQVPreContent
{
    explicit CQVPreContent(const tagQVDRAWSETTING& current) : objects(10), settings(current) {}
    ~CQVPreContent()
    {
        while (!objects.IsEmpty())
            delete objects.RemoveHead();
    }
    CQVPreContent(const CQVPreContent&) = delete;
    CQVPreContent& operator=(const CQVPreContent&) = delete;

    // Whether the document keeps a layer list (its part of the archive).
    static BOOL DocHasLayers(const CQVDoc* pDoc) { return pDoc->m_pLayerManager != NULL; }
    // Moves what was read into the document. bImport: the document may
    // already hold objects, whose ids the file's objects must not take.
    void CommitTo(CQVDoc* pDoc, BOOL bImport);

    CQVDrwList objects; // owned until moved into a document
    CWordArray steps;
    CQVLayerManager layers;
    BOOL bLayers = FALSE;
    LONG nCurLayer = 0;
    LONG nCurType = 0;
    LONG nCurStage = 0;
    WORD wCurStage = 0;
    WORD wCurIncrement = 1;
    DWORD crCurColor = 0;
    LONG nNextID = 1;
    // Starts as the document's: a stored record shorter than today's keeps
    // the current values of the newer fields.
    tagQVDRAWSETTING settings;
};

namespace
{

[[noreturn]] void ThrowDamaged(CArchive& ar, int cause = CArchiveException::badIndex)
{
    AfxThrowArchiveException(cause, ar.m_strFileName);
}

void ReadPreContent(CArchive& ar, CQVPreContent& c, BOOL bLayers)
{
    // Every entry of the draw list must be a drawing object made from the
    // stream right here: a null entry or a back reference (to an entry
    // already read, or to an object owned by another one) would leave the
    // list holding a hole or one object twice.
    DWORD n = ar.ReadCount();
    while (n--)
    {
        CQVDrwGeneral* pOb = QVReadOwned<CQVDrwGeneral>(ar, RUNTIME_CLASS(CQVDrwGeneral));
        if (!pOb)
            ThrowDamaged(ar);
        c.objects.AddTail(pOb);
    }

    c.steps.Serialize(ar);

    c.bLayers = bLayers;
    if (bLayers)
        c.layers.Serialize(ar);

    ar >> c.nCurLayer >> c.nCurType >> c.nCurStage >> c.wCurStage >> c.wCurIncrement >> c.crCurColor >> c.nNextID;
    QVSerializeDrawSetting(ar, c.settings);
}

// References by id between the objects of one file, rewritten after the
// objects got fresh ids. A reference to an id the file does not hold would
// bind to whatever object of the document has that id: it is dropped.
void RemapImportedIds(CQVDrwList& objects, const std::unordered_map<int, int>& ids)
{
    POSITION pos = objects.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = objects.GetNext(pos);
        const int related = pObj->GetRelatedDrwID();
        if (related > 0)
        {
            auto it = ids.find(related);
            pObj->SetRelatedDrwID(it != ids.end() ? it->second : -1);
        }
        // Planes and pairs name their curves by id too.
        if (pObj->IsKindOf(RUNTIME_CLASS(CQVPlane)))
        {
            CQVPlane* pPlane = static_cast<CQVPlane*>(pObj);
            for (int i = -1; i < QV_PLANE_MAX_INNER; ++i)
            {
                CArray<int, int>& curves = i < 0 ? pPlane->GetOuterIDs() : pPlane->GetInnerIDs(i);
                CArray<int, int> kept;
                for (int k = 0; k < curves.GetSize(); ++k)
                {
                    auto it = ids.find(curves[k]);
                    if (it != ids.end())
                        kept.Add(it->second);
                }
                curves.Copy(kept);
            }
        }
        else if (pObj->IsKindOf(RUNTIME_CLASS(CQVLinePair)))
        {
            CQVLinePair* pPair = static_cast<CQVLinePair*>(pObj);
            auto it1 = ids.find(pPair->GetID1());
            auto it2 = ids.find(pPair->GetID2());
            pPair->SetIDs(it1 != ids.end() ? it1->second : 0, it2 != ids.end() ? it2->second : 0);
        }
    }
}

// The lowest id above start and above the id of every object of the list.
int NextIDAbove(const CQVDrwList& list, int start)
{
    int next = start;
    POSITION pos = list.GetHeadPosition();
    while (pos)
    {
        const int id = list.GetNext(pos)->GetID();
        if (id >= next && id < 0x7FFFFFFF)
            next = id + 1;
    }
    return next;
}

std::string g_strDxfLibraryName;

BOOL CallDxfLibrary(CQVDoc* pDoc, int nDirection)
{
    void* hLib = QVLoadDxfLibrary();
    if (!hLib)
    {
        AfxMessageBox("Can't find KWDxf.dll!", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    QV_SERIALIZE_DXF pfn = reinterpret_cast<QV_SERIALIZE_DXF>(dlsym(hLib, QV_DXF_EXPORT_NAME));
    if (!pfn)
    {
        AfxMessageBox("Error in KWDxf.dll!", MB_OK | MB_ICONSTOP);
        dlclose(hLib);
        return FALSE;
    }
    BOOL bOK = TRUE;
    try
    {
        pfn(pDoc, nDirection);
    }
    catch (CException* e)
    {
        e->Delete();
        AfxMessageBox("Error");
        bOK = FALSE;
    }
    catch (...)
    {
        AfxMessageBox("Error");
        bOK = FALSE;
    }
    dlclose(hLib);
    return bOK;
}

// The file of a .pre import or export, from the framework's file dialog.
BOOL AskPreFile(BOOL bOpen, CString& strPath)
{
    CFileDialog dlg(bOpen, "PRE", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "璟峦图形文件(*.PRE)|*.PRE|All Files (*.*)|*.*||");
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return !strPath.IsEmpty();
}

} // namespace

void CQVPreContent::CommitTo(CQVDoc* pDoc, BOOL bImport)
{
    CQVPreContent& c = *this;
    CQVDrwList& list = pDoc->m_DrawList;

    // The stored next id must lie above every stored id, or the next object
    // made would share an id with one of the file.
    int nNextID = NextIDAbove(c.objects, (int)c.nNextID);

    // Objects marked deleted keep their ids until they are purged, so they
    // count as well.
    if (bImport && !list.IsEmpty())
    {
        int next = NextIDAbove(list, pDoc->m_iNextID);
        std::unordered_map<int, int> ids;
        POSITION pos = c.objects.GetHeadPosition();
        while (pos)
        {
            CQVDrwGeneral* pObj = c.objects.GetNext(pos);
            ids.emplace(pObj->GetID(), next); // a repeated stored id keeps its first object
            pObj->SetID(next++);
        }
        RemapImportedIds(c.objects, ids);
        nNextID = next;
    }

    while (!c.objects.IsEmpty())
        list.AddTail(c.objects.RemoveHead());

    pDoc->m_StepNumberArray.Copy(c.steps);
    CQVLayerManager* pManager = pDoc->m_pLayerManager;
    if (c.bLayers && pManager)
        *pManager = c.layers;

    pDoc->m_iCurLayer = (int)c.nCurLayer;
    pDoc->m_iCurType = (int)c.nCurType;
    pDoc->m_iCurStage = (int)c.nCurStage;
    pDoc->m_wCurStage = c.wCurStage;
    pDoc->m_wCurIncrement = c.wCurIncrement;
    pDoc->m_crCurColor = (COLORREF)c.crCurColor;
    pDoc->m_iNextID = nNextID;

    // The run-time pointers stay the document's own.
    tagQVDRAWSETTING& ds = pDoc->m_DrawSetting;
    c.settings.dwReserved = ds.dwReserved;
    c.settings.pView = ds.pView;
    c.settings.pDocument = ds.pDocument;
    c.settings.pDC = ds.pDC;
    ds = c.settings;

    // Objects that refer to others by id (planes, pairs, boundary
    // conditions) take their pointers back now, so that a document without
    // a view holds them as well; the view's RegenerateAll repeats this.
    POSITION pos = list.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = list.GetNext(pos);
        if (!pObj->IsDeleted())
            pObj->RegenerateAfterRead(ds);
    }
}

// ---------------------------------------------------------------- the archive

void CQVDoc::Serialize(CArchive& ar)
{
    CleanDeletedObjects(NULL);

    if (ar.IsStoring())
    {
        m_DrawList.Serialize(ar);
        m_StepNumberArray.Serialize(ar);
        if (m_pLayerManager)
            m_pLayerManager->Serialize(ar);
        ar << (LONG)m_iCurLayer << (LONG)m_iCurType << (LONG)m_iCurStage << m_wCurStage << m_wCurIncrement
           << (DWORD)m_crCurColor << (LONG)m_iNextID;
        QVSerializeDrawSetting(ar, m_DrawSetting);
        return;
    }

    CQVPreContent content(m_DrawSetting);
    ReadPreContent(ar, content, m_pLayerManager != NULL);
    content.CommitTo(this, FALSE);
}

// ---------------------------------------------------------------- .pre import and export

BOOL QVImportPreFile(CQVDoc* pDoc, LPCTSTR lpszPathName)
{
    std::unique_ptr<CQVPreContent> content;
    // The wait cursor from the opened file to the end of the read (a failed
    // open shows none).
    BOOL bWaiting = FALSE;
    const FwLoadResult result = FwLoadThroughFile(
        pDoc, lpszPathName,
        [&](CArchive& ar) {
            pDoc->BeginWaitCursor();
            bWaiting = TRUE;
            if (ar.GetFile()->GetLength() == 0)
                return;
            content.reset(new CQVPreContent(pDoc->GetDrawSetting()));
            // The platform part only, whatever the document's class.
            ReadPreContent(ar, *content, CQVPreContent::DocHasLayers(pDoc));
        },
        nullptr);
    if (result == FW_LOAD_NOT_OPENED)
        return FALSE;
    // Only a file read to its end reaches the document.
    if (result == FW_LOAD_DONE && content)
        content->CommitTo(pDoc, TRUE);
    if (bWaiting)
        pDoc->EndWaitCursor();
    if (CQVWorkspaceTree* pTree = pDoc->GetDrawingTree())
        pTree->UpdateAll();
    pDoc->UpdateAllViews(NULL, 2);
    return result == FW_LOAD_DONE;
}

BOOL QVExportPreFile(CQVDoc* pDoc, LPCTSTR lpszPathName)
{
    // The platform part only, whatever the document's class.
    BOOL bWaiting = FALSE;
    const BOOL bSaved = FwSaveThroughReplacingFile(pDoc, lpszPathName, [pDoc, &bWaiting](CArchive& ar) {
        pDoc->BeginWaitCursor();
        bWaiting = TRUE;
        pDoc->CQVDoc::Serialize(ar);
    });
    if (bWaiting)
        pDoc->EndWaitCursor();
    return bSaved;
}

void CQVDoc::OnFilePreIn()
{
    CString strPath;
    if (!AskPreFile(TRUE, strPath))
        return;
    QVImportPreFile(this, strPath);
}

void CQVDoc::OnFilePreOut()
{
    CString strPath;
    if (!AskPreFile(FALSE, strPath))
        return;
    QVExportPreFile(this, strPath);
}

// ---------------------------------------------------------------- the DXF bridge

void QVSetDxfLibraryName(const char* pszName)
{
    g_strDxfLibraryName = pszName ? pszName : "";
}

void* QVLoadDxfLibrary()
{
    const std::string name = g_strDxfLibraryName.empty() ? std::string("libKWDxf.so") : g_strDxfLibraryName;
    if (name.find('/') != std::string::npos)
        return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);

    // Beside the platform library first (the build folder, or the installed
    // library folder), then wherever the loader looks.
    Dl_info info;
    std::memset(&info, 0, sizeof info);
    if (dladdr(reinterpret_cast<void*>(&QVLoadDxfLibrary), &info) && info.dli_fname)
    {
        std::string self = info.dli_fname;
        const std::string::size_type slash = self.find_last_of('/');
        if (slash != std::string::npos)
        {
            if (void* h = dlopen((self.substr(0, slash + 1) + name).c_str(), RTLD_NOW | RTLD_LOCAL))
                return h;
        }
    }
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void CQVDoc::OnFileDxfIn()
{
    CallDxfLibrary(this, 0);
}

void CQVDoc::OnFileDxfOut()
{
    CleanDeletedObjects(NULL);

    if (!m_pLayerManager)
        m_pLayerManager = new CQVLayerManager;
    if (!m_pLayerManager->GetLayer(CString("0")))
        m_pLayerManager->AddLayer(CString("0"), 1, RGB(255, 255, 255));

    const CString strZero("0");
    POSITION pos = m_DrawList.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = m_DrawList.GetNext(pos);
        const CString& strLayer = pObj->GetLayerName();
        if (strLayer.IsEmpty() || !m_pLayerManager->GetLayer(strLayer))
            pObj->SetLayerName(strZero);
    }

    CallDxfLibrary(this, 1);
}
