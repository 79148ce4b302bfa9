#pragma once
// Makes the platform library's resources the current ones for the life of the
// guard, so that a menu, dialog or frame with an id that a module also uses is
// taken from the platform. Always a local variable.

#include "fw_types.h"
#include "VorlaneExport.h"

class VORLANE_API CQVLocalResource
{
public:
    CQVLocalResource();
    virtual ~CQVLocalResource();

    CQVLocalResource(const CQVLocalResource&) = delete;
    CQVLocalResource& operator=(const CQVLocalResource&) = delete;

private:
    HINSTANCE m_hOldResource; // current when the guard was made
};
