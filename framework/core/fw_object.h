#pragma once
// CObject and runtime classes.
//
// Every class declared with DECLARE_DYNAMIC, DECLARE_DYNCREATE or
// DECLARE_SERIAL and implemented with the matching IMPLEMENT_ macro registers
// its CRuntimeClass in one process-wide registry that lives in FrameworkCore
// and is built on first use, so the classes of every shared library loaded
// into the process (at start-up or later with dlopen) are found by name when
// an archive is read. A library that is unloaded takes its classes out again.

#include "fw_types.h"

class CObject;
class CArchive;
class CDumpContext;

// The schema flag of classes whose objects accept older schemas: the archive
// then reports the stored schema through CArchive::GetObjectSchema instead of
// raising badSchema.
#define VERSIONABLE_SCHEMA (0x80000000u)

struct FW_CORE_API CRuntimeClass {
    // data (as the framework lays it out; initialised statically by the macros)
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                        // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();       // NULL: no dynamic creation
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;           // unused (the registry keeps its own list)

    // operations
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // registry look-ups by name (exact, case-sensitive)
    static CRuntimeClass* PASCAL FromName(const char* lpszClassName);
    static CObject* PASCAL CreateObject(const char* lpszClassName);

    // archive form of a class reference: schema WORD, name length WORD, name
    void Store(CArchive& ar) const;
    static CRuntimeClass* PASCAL Load(CArchive& ar, UINT* pwSchemaNum);
};

// Registry membership. IMPLEMENT_ macros make one static instance per class;
// the constructor registers the class, the destructor (library unload)
// removes it.
struct FW_CORE_API AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;
    CRuntimeClass* m_pClass;
};

FW_CORE_API void AfxRegisterClass(CRuntimeClass* pClass);
FW_CORE_API void AfxUnregisterClass(CRuntimeClass* pClass);
// Calls pfn for every registered class, in registration order.
FW_CORE_API void AfxDoForAllClasses(void (*pfn)(const CRuntimeClass* pClass, void* pContext), void* pContext);

class FW_CORE_API CObject {
public:
    // Virtual operations in the framework's order (the order is part of the
    // interface of classes derived in other libraries).
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;

private:
    // As in the framework: objects are not copied through the base class.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// The macros declare GetRuntimeClass without `override`, as the framework's
// do; clang's -Winconsistent-missing-override then asks the class's other
// overrides to go without it too.
#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                  \
public:                                              \
    static CRuntimeClass class##class_name;          \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name)   \
    DECLARE_DYNCREATE(class_name)    \
    friend CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                      \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name),    \
                                                   (UINT)(wSchema), pfnNew,                       \
                                                   RUNTIME_CLASS(base_class_name), nullptr};      \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }      \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                   \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// wSchema may carry VERSIONABLE_SCHEMA, e.g. IMPLEMENT_SERIAL(CQVLine, CQVDrwGeneral, VERSIONABLE_SCHEMA | 9)
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                  \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }                       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)      \
    CArchive& AFXAPI operator>>(CArchive& ar, class_name*& pOb)                                 \
    {                                                                                           \
        pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                            \
        return ar;                                                                              \
    }

#ifndef ASSERT_VALID
#define ASSERT_VALID(pOb) ((void)0)
#endif
#ifndef ASSERT_KINDOF
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#endif

// Checked downcast: NULL when the object is not of that class.
FW_CORE_API CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), (CObject*)(object)))
#define STATIC_DOWNCAST(class_name, object) \
    (ASSERT(!(object) || ((CObject*)(object))->IsKindOf(RUNTIME_CLASS(class_name))), ((class_name*)(object)))
