/*
 * Links the settings dialog to the graphic data by surface name: Open lists the names and picks a
 * selection, and Store turns the selected text back into an object. Both walk SurfacesOf, so they
 * see the surfaces in the same order. No surface pointer is kept in between, so a surface renamed
 * after Open is no longer found by its old text.
 */
#include "QVPushForceSettingForm.h"

#include "QVDrwGeneral.h"
#include "SkarvelGraphicData.h"

namespace
{
// The surfaces in the list's order: arcs, polylines, structural planes.
std::vector<CQVDrwGeneral*> SurfacesOf(const CSkarvelGraphicData& gd)
{
    std::vector<CQVDrwGeneral*> out;
    for (const CQVDrwList* list : {gd.m_pCustomArcList, gd.m_pCustomPLineList, gd.m_pJointPLineList})
    {
        POSITION pos = list->GetHeadPosition();
        while (pos)
            out.push_back(list->GetNext(pos));
    }
    return out;
}
} // namespace

CQVPushForceSettingForm::CQVPushForceSettingForm() : m_nSurface(-1), m_dSafetyFactor(1.0) {}

void CQVPushForceSettingForm::Open(const CSkarvelGraphicData& gd)
{
    m_dSafetyFactor = gd.m_dSpecifiedSafetyFactor;
    m_Surfaces.clear();
    for (CQVDrwGeneral* obj : SurfacesOf(gd))
        m_Surfaces.push_back(obj->GetName());
    if (m_Surfaces.empty())
        m_Surfaces.push_back("无自定义滑动面");

    // Index 0 stands when no thrust surface is stored or its name is not in the list; with equal
    // names the earliest entry is taken.
    m_nSurface = 0;
    if (CQVDrwGeneral* stored = gd.m_pThrustSurface)
    {
        const CString name = stored->GetName();
        for (size_t i = 0; i < m_Surfaces.size(); ++i)
            if (m_Surfaces[i] == name)
            {
                m_nSurface = (int)i;
                break;
            }
    }
}

CString CQVPushForceSettingForm::SelectedText() const
{
    // The range test covers -1 and an index left over from a longer list; both give an empty text.
    return m_nSurface >= 0 && m_nSurface < (int)m_Surfaces.size() ? m_Surfaces[(size_t)m_nSurface] : CString();
}

BOOL CQVPushForceSettingForm::Store(CSkarvelGraphicData& gd) const
{
    const CString text = SelectedText();
    for (CQVDrwGeneral* obj : SurfacesOf(gd))
        if (obj->GetName() == text)
        {
            gd.m_pThrustSurface = obj;
            gd.m_dSpecifiedSafetyFactor = m_dSafetyFactor;
            return TRUE;
        }
    return FALSE;
}
