// The material library reader under libFuzzer, for every kind of library:
// a file it takes is written back by the writer and read again to as many
// records with the same names.
#include "fuzz_support.h"

#include <string>
#include <vector>

#include "SkarvelMaterialDlg.h"
#include "SkarvelMaterials.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Process::Get("material_fuzz");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int kind = SKARVEL_MAT_SOIL; kind <= SKARVEL_MAT_GEOTEXTILE; ++kind)
    {
        std::vector<SkarvelLibraryRecord> records;
        if (!SkarvelParseLibrary(kind, bytes, records))
        {
            if (!records.empty())
                qvfuzz::Process::Fail("a refused library left records");
            continue;
        }
        std::vector<SkarvelLibraryRecord> again;
        if (!SkarvelParseLibrary(kind, SkarvelFormatLibrary(kind, records), again) || again.size() != records.size())
            qvfuzz::Process::Fail("a library the reader took does not read back");
        for (size_t i = 0; i < records.size(); ++i)
            if (again[i].name != records[i].name)
                qvfuzz::Process::Fail("a name changed on the way back");
    }
    return 0;
}
