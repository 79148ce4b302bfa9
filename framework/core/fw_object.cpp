/*
 * Gives objects run-time type information. A registry finds classes by name, while the links from
 * class to base class answer whether an object is of some kind. Static AFX_CLASSINIT objects enter
 * classes and remove them on destruction. An archive holds a class as schema and name, and loading
 * looks that name up again, so the class must be registered by then. One mutex guards the list of
 * classes, not the class records it points to.
 */
#include "fw_object.h"

#include "fw_archive.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// The process-wide registry of runtime classes. Built on first use (the first
// class that registers, from whichever library's static initialisation runs
// first) and never destroyed, so libraries unloaded late at exit can still
// take their classes out.
struct ClassRegistry {
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;  // registration order
};

ClassRegistry& Registry()
{
    static ClassRegistry* r = new ClassRegistry;
    return *r;
}

}  // namespace

void AfxRegisterClass(CRuntimeClass* pClass)
{
    if (!pClass) return;
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Duplicates are judged by address, so two different records with the same name both stay in
    // the list.
    if (std::find(r.classes.begin(), r.classes.end(), pClass) == r.classes.end()) r.classes.push_back(pClass);
}

void AfxUnregisterClass(CRuntimeClass* pClass)
{
    if (!pClass) return;
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.classes.erase(std::remove(r.classes.begin(), r.classes.end(), pClass), r.classes.end());
}

void AfxDoForAllClasses(void (*pfn)(const CRuntimeClass* pClass, void* pContext), void* pContext)
{
    if (!pfn) return;
    std::vector<CRuntimeClass*> copy;
    {
        ClassRegistry& r = Registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // The callbacks run on a copy after the lock is released. The mutex is not recursive, so a
        // pfn that called FromName or AfxRegisterClass under the lock would block itself. Classes
        // added during the walk are not visited.
        copy = r.classes;
    }
    for (CRuntimeClass* c : copy) pfn(c, pContext);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass) { AfxRegisterClass(pNewClass); }

AFX_CLASSINIT::~AFX_CLASSINIT() { AfxUnregisterClass(m_pClass); }

// ---------------------------------------------------------------------------
// CRuntimeClass

CObject* CRuntimeClass::CreateObject()
{
    if (!m_pfnCreateObject) return nullptr;
    // Only running out of memory becomes NULL; any other exception from a constructor reaches the
    // caller.
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (!pBaseClass) return FALSE;
    // The walk starts at the class itself, so a class counts as derived from itself. Classes are
    // compared by address, not by name, and the NULL base of CObject ends the loop.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (!lpszClassName) return nullptr;
    ClassRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // With equal names the class registered first wins, since the list is in registration order.
    for (CRuntimeClass* c : r.classes)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* lpszClassName)
{
    CRuntimeClass* c = FromName(lpszClassName);
    return c ? c->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const
{
    const size_t n = std::strlen(m_lpszClassName);
    ASSERT(n <= 0xFFFF);
    WORD nLen = (WORD)std::min<size_t>(n, 0xFFFF);
    // Narrowing to a WORD drops the VERSIONABLE_SCHEMA bit: 0x80000009 is stored as 9. Load reads
    // the fields in this same order, and the name goes out without a terminator.
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema = 0, nLen = 0;
    ar >> wSchema >> nLen;
    // Set before the name is looked up, so the caller learns the stored schema even when the class
    // is unknown and the result is NULL.
    if (pwSchemaNum) *pwSchemaNum = wSchema;
    std::string name(nLen, '\0');
    ar.EnsureRead(name.data(), nLen);  // a cut-off name raises endOfFile
    // FromName compares C strings and would stop at an embedded NUL, letting a longer stored name
    // match a shorter class name.
    if (name.find('\0') != std::string::npos) return nullptr;
    return FromName(name.c_str());
}

// ---------------------------------------------------------------------------
// CObject

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
// Written by hand because the IMPLEMENT_ macros need a base class, and CObject has none.
static const AFX_CLASSINIT _init_CObject(&CObject::classCObject);

// A derived class without the macros inherits this function from its nearest base that has them,
// and is reported as that base.
CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext&) const {}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}
