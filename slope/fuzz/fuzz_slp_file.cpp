// The slope model reader under libFuzzer. Each input is opened into a fresh
// model: a refused file leaves no object, no role entry and no chart frame;
// one that opens stores, and what it stores opens again.
#include "fuzz_support.h"

#include "fw_file.h"

#include "QVLayer.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"

namespace
{
int RoleEntries(CSkarvelGraphicData& gd)
{
    int n = 0;
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
        n += gd.GetRoleList(i)->GetCount();
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Process& process = qvfuzz::Process::Get("slp_fuzz");
    const char* path = process.Write(data, size).c_str();

    CSkarvelDoc doc;
    doc.m_bAutoDelete = FALSE;
    if (doc.OnOpenDocument(path))
    {
        CMemFile mf;
        {
            CArchive ar(&mf, CArchive::store);
            doc.Serialize(ar);
            ar.Close();
        }
        mf.SeekToBegin();
        CSkarvelDoc again;
        CArchive ar(&mf, CArchive::load);
        ar.m_pDocument = &again;
        try
        {
            again.Serialize(ar);
        }
        catch (CException* e)
        {
            e->Delete();
            qvfuzz::Process::Fail("what an opened file stores does not open again");
        }
        ar.Close();
    }
    else
    {
        CSkarvelGraphicData* gd = doc.GetGraphicData();
        if (doc.GetDrawList()->GetCount() != 0 || doc.GetLayerManager()->GetNumLayers() != 0 || !gd ||
            !doc.GetGraphicSetting() || RoleEntries(*gd) != 0 || gd->m_pGraph != nullptr)
            qvfuzz::Process::Fail("a refused file left something in the model");
    }
    AfxGetMessageBoxRecorder().Clear();
    return 0;
}
