/*
 * Holds the compiled parts of the collections: the class macros, the element serialisers for
 * strings and object pointers, and the constructors and destructors of the named classes. CObList
 * writes and reads its objects directly, while the two void pointer collections refuse to be
 * stored at all. The other named classes define no Serialize here and use the one of their CList
 * or CArray base.
 */
#include "fw_coll.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)

void SerializeElements(CArchive& ar, CString* pElements, int nCount)
{
    for (int i = 0; i < nCount; i++) {
        if (ar.IsStoring()) ar << pElements[i];
        else ar >> pElements[i];
    }
}

void SerializeElements(CArchive& ar, CObject** pElements, int nCount)
{
    for (int i = 0; i < nCount; i++) {
        if (ar.IsStoring()) ar.WriteObject(pElements[i]);
        else pElements[i] = ar.ReadObject(nullptr);
    }
}

CObList::CObList(int nBlockSize) : CList(nBlockSize) {}
CObList::~CObList() = default;

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)m_nCount);
        for (CNode* p = m_pNodeHead; p; p = p->pNext) ar.WriteObject(p->data);
    } else {
        // Loading appends and does not clear first, so objects already in the list stay in front:
        // a list of 2 that reads a count of 3 ends with 5.
        DWORD n = ar.ReadCount();
        while (n--) AddTail(ar.ReadObject(nullptr));
    }
}

CPtrList::CPtrList(int nBlockSize) : CList(nBlockSize) {}
CPtrList::~CPtrList() = default;
void CPtrList::Serialize(CArchive&) { AfxThrowNotSupportedException(); }

CStringList::CStringList(int nBlockSize) : CList(nBlockSize) {}
CStringList::~CStringList() = default;

CByteArray::CByteArray() = default;
CByteArray::~CByteArray() = default;
CWordArray::CWordArray() = default;
CWordArray::~CWordArray() = default;
CDWordArray::CDWordArray() = default;
CDWordArray::~CDWordArray() = default;
CUIntArray::CUIntArray() = default;
CUIntArray::~CUIntArray() = default;
CStringArray::CStringArray() = default;
CStringArray::~CStringArray() = default;
CPtrArray::CPtrArray() = default;
CPtrArray::~CPtrArray() = default;
void CPtrArray::Serialize(CArchive&) { AfxThrowNotSupportedException(); }
CObArray::CObArray() = default;
CObArray::~CObArray() = default;
