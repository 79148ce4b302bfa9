// The drawing file reader under libFuzzer. Each input is opened into a fresh
// document and imported into one that holds a line: a refused file leaves the
// first empty and the second as it was; a file that opens stores again.
#include "fuzz_support.h"

#include "fw_file.h"

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "VorlaneTestUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Process& process = qvfuzz::Process::Get("pre_fuzz");
    const char* path = process.Write(data, size).c_str();

    {
        CQVDoc doc;
        doc.m_bAutoDelete = FALSE;
        if (doc.OnOpenDocument(path))
            qvtest::ArchiveOf(doc);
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
        const std::string before = qvtest::ArchiveOf(doc);
        if (!QVImportPreFile(&doc, path) && qvtest::ArchiveOf(doc) != before)
            qvfuzz::Process::Fail("a refused import changed the document");
    }
    AfxGetMessageBoxRecorder().Clear();
    return 0;
}
