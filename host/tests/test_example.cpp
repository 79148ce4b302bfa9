// The example drawing is what the program makes from the example command
// file: made again here, it holds the same objects as the committed one,
// which opens as any saved drawing does.
#include <gtest/gtest.h>

#include <vector>

#include "fw_core.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"

#include "host_process.h"

namespace
{
std::string Example(const char* name)
{
    return std::string(QV_SOURCE_DIR) + "/examples/" + name;
}

// Each live object's class and stored bytes, in list order.
std::vector<std::pair<std::string, std::vector<BYTE>>> Objects(CQVDoc& doc)
{
    std::vector<std::pair<std::string, std::vector<BYTE>>> out;
    CQVDrwList* list = doc.GetDrawList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = list->GetNext(pos);
        if (obj->IsDeleted())
            continue;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            obj->Serialize(ar);
            ar.Close();
        }
        out.emplace_back(obj->GetRuntimeClass()->m_lpszClassName,
                         std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength()));
    }
    return out;
}
} // namespace

TEST(Example, TheCommittedDrawingHoldsWhatTheCommandFileMakes)
{
    qvhost::TempDir dir;
    const qvhost::Result r =
        qvhost::Run({"--play", Example("slope-outline.txt"), "--save", dir.File("made.pre"), "--quit"});
    ASSERT_EQ(r.status, 0) << r.err;

    CQVDoc made, committed;
    made.m_bAutoDelete = committed.m_bAutoDelete = FALSE;
    ASSERT_TRUE(made.OnOpenDocument(dir.File("made.pre").c_str()));
    ASSERT_TRUE(committed.OnOpenDocument(Example("slope-outline.pre").c_str()));
    const auto a = Objects(made), b = Objects(committed);
    // The outline (6 segments), the layer boundary and the water table (3).
    EXPECT_EQ(a.size(), 10u);
    EXPECT_EQ(a, b);
}
