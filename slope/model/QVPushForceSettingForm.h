#pragma once
// The residual-thrust settings dialog's logic without its window: the
// surface list and its selection on opening, and what OK stores. OK is
// refused while the chosen text names no surface, so a thrust run always
// has its surface.
#include <vector>

#include "fw_string.h"
#include "fw_types.h"

#include "SkarvelExport.h"

class CSkarvelGraphicData;

class CSKARVEL_API CQVPushForceSettingForm
{
public:
    CQVPushForceSettingForm();

    // The names of the given arcs, polylines and structural planes, in that
    // order ("无自定义滑动面" alone without any); the stored thrust
    // surface's name is selected, else the first item. The factor is the
    // stored one.
    void Open(const CSkarvelGraphicData& gd);
    // The first surface whose name is the chosen text, searched in the
    // list's order, becomes the thrust surface, with the factor. FALSE, and
    // nothing stored, when no surface has that name.
    BOOL Store(CSkarvelGraphicData& gd) const;

    // The chosen text: the selected item's.
    CString SelectedText() const;

    std::vector<CString> m_Surfaces; // combo 4191
    int m_nSurface;                  // its selection, -1 none
    double m_dSafetyFactor;          // edit 4192
};
