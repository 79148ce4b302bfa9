/*
 * Saves the resource handle in force before switching, so nested guards unwind in reverse order.
 */
#include "QVLocalResource.h"

#include "fw_resource.h"
#include "Vorlane_resources.h"

CQVLocalResource::CQVLocalResource()
    : m_hOldResource(AfxGetResourceHandle())
{
    AfxSetResourceHandle(QVGetResourceModule_Vorlane());
}

CQVLocalResource::~CQVLocalResource()
{
    AfxSetResourceHandle(m_hOldResource);
}
