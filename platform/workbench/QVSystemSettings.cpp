/*
 * Keeps the scroll bar flag in one global object, with Resume and Save sharing the section and
 * entry constants so that what one writes the other finds.
 */
#include "QVSystemSettings.h"

#include "fw_winapp.h"

CQVSystemSettings m_gSystemSettings;

namespace {
const char kSection[] = "Settings";
const char kEntry[] = "ShowScrollBar";
} // namespace

CQVSystemSettings& CQVSystemSettings::operator=(const CQVSystemSettings& other)
{
    m_bShowScrollBar = other.m_bShowScrollBar;
    return *this;
}

void CQVSystemSettings::Resume()
{
    if (CWinApp* pApp = AfxGetApp())
        m_bShowScrollBar = static_cast<int>(pApp->GetProfileInt(kSection, kEntry, m_bShowScrollBar));
}

void CQVSystemSettings::Save()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(kSection, kEntry, m_bShowScrollBar);
}
