#pragma once
// The one way an owning list or member reads an object from an archive.
#include "fw_archive.h"

#include "VorlaneExport.h"

// Reads an object of the class (or one derived from it) that the caller
// will own and free. It must be made from the stream right here: a back
// reference names an object somebody already owns (an earlier entry, a part
// of another object, or the object being read), and taking it as well would
// free it twice. A back reference is refused with the archive's bad-index
// exception; a null reference answers null, for the caller to take or
// refuse.
VORLANE_API CObject* QVReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass);

template <class T>
T* QVReadOwned(CArchive& ar, const CRuntimeClass* pClass)
{
    return static_cast<T*>(QVReadOwnedObject(ar, pClass));
}
