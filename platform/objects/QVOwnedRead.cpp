/*
 * Reads one object for a sole owner; null passes through, a back reference throws.
 */
#include "QVOwnedRead.h"

CObject* QVReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass)
{
    BOOL bNew = FALSE;
    CObject* pOb = ar.ReadObject(pClass, &bNew);
    if (pOb != NULL && !bNew)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    return pOb;
}
