// The drawing file reader under libFuzzer. Each input is opened into a fresh
// document and imported into one that holds a line: a refused file leaves the
// first empty and the second as it was; a file that opens stores again.
#include "fuzz_support.h"

#include "fw_file.h"

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVLine.h"

namespace
{
std::string Stored(CQVDoc& doc)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    std::string out((size_t)mf.GetLength(), '\0');
    mf.SeekToBegin();
    if (!out.empty())
        mf.Read(out.data(), (UINT)out.size());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Process& process = qvfuzz::Process::Get("pre_fuzz");
    const char* path = process.Write(data, size).c_str();

    {
        CQVDoc doc;
        doc.m_bAutoDelete = FALSE;
        if (doc.OnOpenDocument(path))
            Stored(doc);
        else if (doc.GetDrawList()->GetCount() != 0 || doc.GetLayerManager()->GetNumLayers() != 0)
            qvfuzz::Process::Fail("a refused file left objects in the document");
    }
    {
        CQVDoc doc;
        doc.m_bAutoDelete = FALSE;
        doc.OnNewDocument();
        CQVLine* line = nullptr;
        doc.NewObject(line);
        line->FromPoint(7, 7);
        line->SetLayerName("0");
        const std::string before = Stored(doc);
        if (!QVImportPreFile(&doc, path) && Stored(doc) != before)
            qvfuzz::Process::Fail("a refused import changed the document");
    }
    AfxGetMessageBoxRecorder().Clear();
    return 0;
}
