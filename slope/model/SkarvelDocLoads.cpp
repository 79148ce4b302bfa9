// The strip loads of the analysis: the platform's loads on drawing lines.
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"

namespace
{
enum
{
    QV_CLASS_DRW_BND_FRC = 10 // the platform's load on a drawing object
};

// A load the analysis can take: live, carried by a live line, with the
// holder of its end values. The class id is shared with the loads on
// positions, which have neither, and an erased load is still in the draw
// list until the next purge.
BOOL IsStripLoad(CQVDrwGeneral* obj)
{
    if (!obj || obj->IsDeleted() || obj->GetClassID() != QV_CLASS_DRW_BND_FRC)
        return FALSE;
    auto* load = dynamic_cast<CQVDrwBndFrc*>(obj);
    if (!load || !load->GetNode2Frc())
        return FALSE;
    CQVDrwGeneral* carrier = load->GetObjectA();
    return carrier && !carrier->IsDeleted() && carrier->IsKindOf(RUNTIME_CLASS(CQVLine));
}
} // namespace

void CSkarvelDoc::UpdateDistributedLoads()
{
    CQVDrwList* loads = m_pGraphicData->m_pDistributedLoadList;
    loads->RemoveAll();
    CQVDrwList* all = GetDrawList();
    for (POSITION pos = all->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = all->GetNext(pos);
        if (IsStripLoad(obj))
            loads->AddTail(obj);
    }
}
