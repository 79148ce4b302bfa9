#pragma once
// The property-sheet pair every slope object implements alike: the base
// pages first, then the class's own page in its class's page slot. The
// pages edit the selection when the sheet is given one, so a list sheet
// changes every selected object.
#include "SkarvelPropertyPages.h"

#define SKARVEL_IMPLEMENT_OWN_PAGE(CLASS, BASE, PAGE)                                                  \
    void CLASS::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list) \
    {                                                                                                  \
        BASE::PreparePropertyDlg(settings, sheet, list);                                               \
        SkarvelAddOwnPage<PAGE>(m_pPropertyPage, this, sheet, list);                                   \
    }                                                                                                  \
    void CLASS::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)                              \
    {                                                                                                  \
        BASE::EndPropertyDlg(settings, ok);                                                            \
        SkarvelEndOwnPage<PAGE>(m_pPropertyPage, ok);                                                  \
    }
