#include "SkarvelMaterialChoice.h"

#include "fw_msgbox.h"

#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"

namespace
{
enum
{
    IDS_SKARVEL_MATERIAL_UNDEFINED = 17 // + kind
};
} // namespace

int SkarvelMaterialCount(const CSkarvelDoc& doc, int kind)
{
    const CSkarvelGraphicData* gd = doc.GetGraphicData();
    if (!gd)
        return 0;
    switch (kind)
    {
    case SKARVEL_KIND_SOIL: return (int)gd->m_pSoilTypes->GetSize();
    case SKARVEL_KIND_SOILNAIL: return (int)gd->m_pSoilNailTypes->GetSize();
    case SKARVEL_KIND_SOILANCHOR: return (int)gd->m_pSoilAnchorTypes->GetSize();
    case SKARVEL_KIND_RETAININGWALL: return (int)gd->m_pRetainingWallTypes->GetSize();
    case SKARVEL_KIND_ANTISLIDEPILE: return (int)gd->m_pAntiSlidePileTypes->GetSize();
    case SKARVEL_KIND_GEOTEXTILE: return (int)gd->m_pGeoTextileTypes->GetSize();
    default: return 0;
    }
}

BOOL SkarvelCheckMaterialDefined(CSkarvelDoc& doc, int kind)
{
    if (SkarvelMaterialCount(doc, kind) > 0)
        return TRUE;
    if (kind >= SKARVEL_KIND_SOIL && kind <= SKARVEL_KIND_GEOTEXTILE)
        AfxMessageBox(SkarvelLoadString(IDS_SKARVEL_MATERIAL_UNDEFINED + (UINT)kind), MB_OK);
    return FALSE;
}

int SkarvelChooseType(CSkarvelDoc&, int) { return IDOK; }
