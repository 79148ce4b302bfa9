/*
 * Implements doubly linked lists and growable arrays as templates, with thin named classes and
 * typed pointer wrappers on top. List insertions end in InsertBefore or InsertAfter and single
 * removals in Unlink, which keep the head, tail and count in step. Array size changes go through
 * SetSize, apart from RemoveAt, which shortens the array in place. Both families store a count and
 * then pass their elements to SerializeElements, where overload resolution picks the stored form.
 * Collections of pointers release their own nodes or buffer but do not delete what the pointers
 * refer to.
 */
#pragma once
// Collections with the framework's interfaces.
//
// Lists: CList<TYPE, ARG_TYPE>, CObList, CPtrList, CStringList and
// CTypedPtrList<BASE, TYPE*>. A POSITION is an opaque pointer to a list node:
// it stays valid while other elements are inserted or removed, and becomes
// invalid only when its own element is removed.
//
// Arrays: CArray<TYPE, ARG_TYPE> and the framework's named arrays
// (CByteArray, CWordArray, CDWordArray, CUIntArray, CStringArray, CPtrArray,
// CObArray) and CTypedPtrArray<BASE, TYPE*>.
//
// Serialisation as the framework's: a count (CArchive::WriteCount) then the
// elements; lists and arrays of objects store object references
// (WriteObject); other elements go through SerializeElements, which stores
// plain (trivially copyable) types as their raw bytes and CString as archive
// strings. Give a type of your own a SerializeElements overload when raw bytes
// are not its stored form.
//
// CTypedPtrList/CTypedPtrArray return TYPE& by reinterpreting the base's
// CObject*/void* slot, as the framework does: TYPE must have its CObject base
// at offset 0 (single inheritance). FrameworkCore and its users build with
// -fno-strict-aliasing for this.

#include "fw_archive.h"
#include "fw_object.h"
#include "fw_string.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Gives POSITION a pointer type of its own, so that other object pointers do not convert to it by
// accident. The lists cast node addresses to and from it and do not read the field.
struct FwPosition__ {
    int unused;
};
typedef FwPosition__* POSITION;
// A marker value that is not a node address; Node() asserts that it is not given this value.
#define BEFORE_START_POSITION ((POSITION)-1L)

// ---------------------------------------------------------------------------
// Element helpers

template <class TYPE>
inline void ConstructElements(TYPE* pElements, int nCount)
{
    // Value-initialised: plain records start as zeros, as in the framework,
    // and classes run their default constructors.
    for (int i = 0; i < nCount; i++) ::new ((void*)(pElements + i)) TYPE();
}

// Ends the elements' lifetimes without freeing their memory, which stays the caller's job. A count
// of 0 does nothing, so a null pointer is fine then.
template <class TYPE>
inline void DestructElements(TYPE* pElements, int nCount)
{
    for (int i = 0; i < nCount; i++) pElements[i].~TYPE();
}

// Assigns, so the destination slots must already hold constructed elements. It runs upwards from
// index 0, so the destination must not overlap a later part of the source.
template <class TYPE>
inline void CopyElements(TYPE* pDest, const TYPE* pSrc, int nCount)
{
    for (int i = 0; i < nCount; i++) pDest[i] = pSrc[i];
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Default: raw bytes (the framework's bit-wise form). Loading checks that all
// bytes were there. Raw pointers and types that are not trivially copyable
// have no stored form: they raise CNotSupportedException (give such a type
// an overload of its own).
template <class TYPE>
inline void SerializeElements(CArchive& ar, TYPE* pElements, int nCount)
{
    // The test is made at compile time, so a collection of an unsupported type still compiles and
    // raises the exception when it is serialised. The throw comes before the count is looked at,
    // so storing an empty CArray of such a type raises it too.
    if constexpr (std::is_pointer_v<TYPE> || !std::is_trivially_copyable_v<TYPE>) {
        AfxThrowNotSupportedException();
    } else {
        // An empty array arrives here with a count of 0 and possibly a null pointer, and the
        // archive is left untouched.
        if (nCount <= 0) return;
        const size_t nBytes = (size_t)nCount * sizeof(TYPE);
        if (ar.IsStoring()) ar.Write((const void*)pElements, (UINT)nBytes);
        else ar.EnsureRead((void*)pElements, (UINT)nBytes);
    }
}

// Strings: each one in the archive's string form.
FW_CORE_API void SerializeElements(CArchive& ar, CString* pElements, int nCount);
// Object pointers: each one as an object reference.
FW_CORE_API void SerializeElements(CArchive& ar, CObject** pElements, int nCount);
// Pointers to classes derived from CObject: object references; loading an
// object of another class raises badClass.
template <class T>
    requires(std::is_base_of_v<CObject, T> && !std::is_same_v<CObject, T>)
inline void SerializeElements(CArchive& ar, T** pElements, int nCount)
{
    for (int i = 0; i < nCount; i++) {
        if (ar.IsStoring()) {
            ar.WriteObject(pElements[i]);
        } else {
            CObject* p = ar.ReadObject(NULL);
            // The cast checks the object's real class at run time. A null reference in the archive
            // gives a null p, which is accepted and stored as null; only a non-null object that
            // fails the cast raises the exception.
            T* t = dynamic_cast<T*>(p);
            if (p && !t) AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
            pElements[i] = t;
        }
    }
}

// ---------------------------------------------------------------------------
// CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    // The address of a node is what callers hold as a POSITION. Nodes are not moved or
    // reallocated, which is why positions survive changes elsewhere in the list.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size argument is accepted and ignored: each node is allocated on its own with new.
    explicit CList(int = 10) : m_pNodeHead(nullptr), m_pNodeTail(nullptr), m_nCount(0) {}
    virtual ~CList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The four head and tail accessors need a non-empty list, as there is no node to refer to
    // otherwise. The reference lasts until that node is removed.
    TYPE& GetHead() { ASSERT(m_pNodeHead); return m_pNodeHead->data; }
    const TYPE& GetHead() const { ASSERT(m_pNodeHead); return m_pNodeHead->data; }
    TYPE& GetTail() { ASSERT(m_pNodeTail); return m_pNodeTail->data; }
    const TYPE& GetTail() const { ASSERT(m_pNodeTail); return m_pNodeTail->data; }

    // Needs a non-empty list. The value is moved out before Unlink, because Unlink deletes the
    // node that holds it.
    TYPE RemoveHead()
    {
        ASSERT(m_pNodeHead);
        CNode* p = m_pNodeHead;
        TYPE v = std::move(p->data);
        Unlink(p);
        return v;
    }
    TYPE RemoveTail()
    {
        ASSERT(m_pNodeTail);
        CNode* p = m_pNodeTail;
        TYPE v = std::move(p->data);
        Unlink(p);
        return v;
    }

    // On an empty list GetHeadPosition and GetTailPosition give NULL, which the insert methods
    // take as a request to create the first node.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(const CList* pNewList)
    {
        ASSERT(pNewList);
        // walk backwards so the order is kept; safe when pNewList == this
        POSITION pos = pNewList->GetTailPosition();
        // The count is fixed before the first insertion, as the walk would not end by itself when
        // the list is added to itself. With A B, the first step inserts B and the second inserts
        // A, giving A B A B; by then pos points at the newly added B, and n reaching 0 stops the
        // loop.
        int n = pNewList->GetCount();
        while (pos && n-- > 0) AddHead(pNewList->GetPrev(pos));
    }
    void AddHead(CList* pNewList) { AddHead((const CList*)pNewList); }
    void AddTail(CList* pNewList) { AddTail((const CList*)pNewList); }
    void AddTail(const CList* pNewList)
    {
        ASSERT(pNewList);
        POSITION pos = pNewList->GetHeadPosition();
        // GetNext moves pos on before AddTail runs. For A B added to itself, the second step
        // leaves pos on the new A, so again the saved count, not the end of the list, ends the
        // loop.
        int n = pNewList->GetCount();
        while (pos && n-- > 0) AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        CNode* p = m_pNodeHead;
        while (p) {
            // The link must be read before the delete, since it lives in the node being freed.
            CNode* n = p->pNext;
            delete p;
            p = n;
        }
        // Resetting the ends and the count leaves a valid empty list that can be filled again.
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }

    // Returns the element at rPosition and moves rPosition to the following node, or to NULL after
    // the last one, so a loop runs while the position is not NULL. To remove elements during a
    // walk, keep a copy of the position before the call and pass that copy to RemoveAt: rPosition
    // has already left the node.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = (POSITION)p->pNext;
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = (POSITION)p->pNext;
        return p->data;
    }
    // Mirror of GetNext: returns the current element and steps towards the head, reaching NULL
    // after the first element.
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = (POSITION)p->pPrev;
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = (POSITION)p->pPrev;
        return p->data;
    }

    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    // Ends the life of this position and of references to its element; other positions stay
    // usable.
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // NULL position: at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // The node and its copy of the value are made before any link changes, so a failed
        // allocation or copy leaves the list as it was. It also lets newElement refer to an
        // element of this same list.
        CNode* pNew = new CNode{nullptr, nullptr, TYPE(newElement)};
        CNode* pOld = position ? Node(position) : m_pNodeHead;
        // Reached with a null pOld only when no position was given and the list is empty; the new
        // node is then both head and tail.
        if (!pOld) {
            m_pNodeHead = m_pNodeTail = pNew;
        } else {
            pNew->pNext = pOld;
            // The old back link must be used before it is overwritten below. Inserting X before B
            // in A B sets X's links to A and B, then points A forward to X and B back to X. With
            // no node before pOld, the head moves to X instead.
            pNew->pPrev = pOld->pPrev;
            if (pOld->pPrev) pOld->pPrev->pNext = pNew;
            else m_pNodeHead = pNew;
            pOld->pPrev = pNew;
        }
        m_nCount++;
        return (POSITION)pNew;
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* pNew = new CNode{nullptr, nullptr, TYPE(newElement)};
        CNode* pOld = position ? Node(position) : m_pNodeTail;
        // Same steps as InsertBefore with the directions swapped: a missing next node means that
        // the tail moves to the new node.
        if (!pOld) {
            m_pNodeHead = m_pNodeTail = pNew;
        } else {
            pNew->pPrev = pOld;
            pNew->pNext = pOld->pNext;
            if (pOld->pNext) pOld->pNext->pPrev = pNew;
            else m_pNodeTail = pNew;
            pOld->pNext = pNew;
        }
        m_nCount++;
        return (POSITION)pNew;
    }

    // First element equal to searchValue after startAfter (from the head
    // when NULL); NULL when none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const
    {
        // The search starts behind startAfter, so passing the last result back in finds duplicates
        // one by one. In 5 7 5, searching for 5 gives the first node, then the third, then NULL.
        CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
        for (; p; p = p->pNext)
            if (p->data == searchValue) return (POSITION)p;
        return NULL;
    }
    // Position of the nIndex-th element (0-based); NULL when out of range.
    POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount) return NULL;
        // Walks from the head, so the cost grows with the index. Index 0 returns the head without
        // a step, and index 2 takes two steps.
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0) p = p->pNext;
        return (POSITION)p;
    }

    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)m_nCount);
            for (CNode* p = m_pNodeHead; p; p = p->pNext) SerializeElements(ar, &p->data, 1);
        } else {
            // Loaded elements are appended to what the list already holds; call RemoveAll first to
            // replace the contents.
            DWORD n = ar.ReadCount();
            while (n--) {
                // Each element is read completely into a zeroed or default-constructed temporary
                // before it is added. If reading throws, the elements added so far stay in the
                // list and the partial one does not enter it.
                TYPE v{};
                SerializeElements(ar, &v, 1);
                AddTail(v);
            }
        }
    }

protected:
    // A plain cast back from POSITION. It cannot tell whether the node is still alive or which
    // list it belongs to, so callers must pass a current position of this list.
    static CNode* Node(POSITION pos)
    {
        ASSERT(pos != NULL && pos != BEFORE_START_POSITION);
        return (CNode*)pos;
    }
    // Joins the two neighbours, or moves the head or tail when there is none on that side.
    // Removing B from A B C points A forward to C and C back to A. The node must belong to this
    // list, whose ends and count are updated, and is deleted last because its links are read
    // first.
    void Unlink(CNode* p)
    {
        if (p->pPrev) p->pPrev->pNext = p->pNext;
        else m_pNodeHead = p->pNext;
        if (p->pNext) p->pNext->pPrev = p->pPrev;
        else m_pNodeTail = p->pPrev;
        delete p;
        m_nCount--;
    }

    // Head and tail are both null exactly when the count is 0. The head's pPrev and the tail's
    // pNext are null, which is what ends the walks.
    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    int m_nCount;
};

// The list of object pointers. Does not own its objects.
class FW_CORE_API CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10);
    virtual ~CObList();
    // count, then each object by reference
    virtual void Serialize(CArchive& ar);
};

// Holds bare addresses. Elements are void pointers, so the list has no type by which it could
// destroy what they point to.
class FW_CORE_API CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10);
    virtual ~CPtrList();
    virtual void Serialize(CArchive& ar);  // pointers have no stored form: CNotSupportedException
};

// Keeps a CString copy of each string. Serialize comes from CList and reaches the CString overload
// of SerializeElements.
class FW_CORE_API CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10);
    virtual ~CStringList();
    // Declaring AddHead and AddTail here hides the base versions of those names, so each accepted
    // argument form is repeated. The temporary CString lasts until the call returns, by which time
    // the node has its own copy.
    POSITION AddHead(const char* psz) { return CList::AddHead(CString(psz)); }
    POSITION AddTail(const char* psz) { return CList::AddTail(CString(psz)); }
    POSITION AddHead(const CString& s) { return CList::AddHead(s); }
    POSITION AddTail(const CString& s) { return CList::AddTail(s); }
    void AddHead(const CStringList* p) { CList::AddHead(p); }
    void AddTail(const CStringList* p) { CList::AddTail(p); }
    void AddHead(CStringList* p) { CList::AddHead(p); }
    void AddTail(CStringList* p) { CList::AddTail(p); }
    POSITION Find(const char* psz, POSITION startAfter = NULL) const { return CList::Find(CString(psz), startAfter); }
};

// ---------------------------------------------------------------------------
// CTypedPtrList<BASE_CLASS, TYPE>: BASE_CLASS is CObList or CPtrList.

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
public:
    // Adds no data, just casts around the base's slots. Serialize is also the base's: over CObList
    // the objects are stored, over CPtrList it raises CNotSupportedException.
    explicit CTypedPtrList(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The non-const form gives access to the slot itself, so assigning through it changes the
    // list; the const form returns the pointer by value. The same split holds for the other
    // accessors below.
    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }

    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(const CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(const CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }

    TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }

    POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
    // Compares addresses, so a different object with equal contents is not a match.
    POSITION Find(TYPE searchValue, POSITION startAfter = NULL) const { return BASE_CLASS::Find(searchValue, startAfter); }
};

// ---------------------------------------------------------------------------
// CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    // Starts without a buffer; the first SetSize above 0 allocates one.
    CArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    virtual ~CArray() { SetSize(0); }

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // Gives -1 for an empty array, so a loop that runs while the index is <= this value does no
    // steps.
    int GetUpperBound() const { return m_nSize - 1; }

    // nGrowBy -1 keeps the current grow step; 0 means a step that grows
    // with the array (size/8, between 4 and 1024).
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        ASSERT(nNewSize >= 0);
        if (nNewSize < 0) nNewSize = 0;
        // Stored before the branches, so a new step already counts for the growth done by this
        // call.
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        // Size 0 also gives the buffer back, unlike other reductions, which keep the capacity. The
        // grow step survives.
        if (nNewSize == 0) {
            DestructElements(m_pData, m_nSize);
            ::operator delete((void*)m_pData);
            m_pData = nullptr;
            m_nSize = m_nMaxSize = 0;
        } else if (m_pData == nullptr) {
            // The first allocation is exact, with no spare room.
            m_pData = Allocate(nNewSize);
            ConstructElements(m_pData, nNewSize);
            m_nSize = m_nMaxSize = nNewSize;
        } else if (nNewSize <= m_nMaxSize) {
            // Within the capacity the elements stay where they are: just the added slots are
            // constructed or the dropped ones destroyed.
            if (nNewSize > m_nSize) ConstructElements(m_pData + m_nSize, nNewSize - m_nSize);
            else if (nNewSize < m_nSize) DestructElements(m_pData + nNewSize, m_nSize - nNewSize);
            m_nSize = nNewSize;
        } else {
            int nGrow = m_nGrowBy;
            // Integer division with limits: 10 elements give 1, raised to 4; 100 give 12; 100000
            // give 12500, cut to 1024.
            if (nGrow == 0) nGrow = std::min(1024, std::max(4, m_nSize / 8));
            // Takes the larger of one grow step and the size asked for. With a capacity of 100 and
            // a step of 12, asking for 101 allocates 112, while asking for 200 allocates 200.
            int nNewMax = nNewSize < m_nMaxSize + nGrow ? m_nMaxSize + nGrow : nNewSize;
            // Allocating first means that running out of memory leaves the array unchanged.
            // Relocate then ends the lifetimes of the old elements, so the old buffer is freed
            // without DestructElements; calling it would destroy them twice.
            TYPE* pNew = Allocate(nNewMax);
            Relocate(pNew, m_pData, m_nSize);
            ConstructElements(pNew + m_nSize, nNewSize - m_nSize);
            ::operator delete((void*)m_pData);
            m_pData = pNew;
            m_nSize = nNewSize;
            m_nMaxSize = nNewMax;
        }
    }

    // Shrinks the capacity to the size by moving the elements to a new buffer, so pointers and
    // references into the array become invalid. When RemoveAt has emptied the array, pNew is null
    // and the buffer is just released.
    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize) return;
        TYPE* pNew = m_nSize ? Allocate(m_nSize) : nullptr;
        Relocate(pNew, m_pData, m_nSize);
        ::operator delete((void*)m_pData);
        m_pData = pNew;
        m_nMaxSize = m_nSize;
    }
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(int nIndex) const { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    TYPE& GetAt(int nIndex) { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    // Replaces an existing element and does not grow the array; SetAtGrow does that.
    void SetAt(int nIndex, ARG_TYPE newElement) { ASSERT(nIndex >= 0 && nIndex < m_nSize); m_pData[nIndex] = newElement; }
    TYPE& ElementAt(int nIndex) { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    const TYPE& ElementAt(int nIndex) const { ASSERT(nIndex >= 0 && nIndex < m_nSize); return m_pData[nIndex]; }
    // The pointer is null while there is no buffer and goes stale when SetSize or FreeExtra
    // replaces the buffer.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        ASSERT(nIndex >= 0);
        TYPE v(newElement);  // newElement may live in this array
        // Slots between the old end and nIndex are value-initialised. Setting index 5 in an array
        // of 2 makes its size 6, with default values at 2 to 4.
        if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(v);
    }
    int Add(ARG_TYPE newElement)
    {
        // The old size is the index just past the end, so SetAtGrow extends the array by one.
        int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    // Appends src; returns the index of its first element.
    int Append(const CArray& src)
    {
        int nOldSize = m_nSize;
        // Resizing also changes src when it is this array, so the old size is used for the copy.
        // With 3 elements the size becomes 6 and slots 0 to 2 are copied to 3 to 5. The data
        // pointer is read after SetSize, which may have replaced the buffer.
        if (&src == this) {
            SetSize(m_nSize * 2, -1);
            CopyElements(m_pData + nOldSize, m_pData, nOldSize);
        } else {
            SetSize(m_nSize + src.m_nSize, -1);
            CopyElements(m_pData + nOldSize, src.m_pData, src.m_nSize);
        }
        return nOldSize;
    }
    void Copy(const CArray& src)
    {
        // Copying onto itself would change nothing, so it stops here. Otherwise the old contents
        // are replaced, while the grow step stays this array's own.
        if (&src == this) return;
        SetSize(src.m_nSize, -1);
        CopyElements(m_pData, src.m_pData, src.m_nSize);
    }

    // The reference is valid until the buffer is replaced, so do not keep it across a call that
    // may grow the array.
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }

    // nCount copies of newElement at nIndex (the array grows when nIndex is
    // beyond its end).
    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        ASSERT(nIndex >= 0 && nCount >= 0);
        if (nCount <= 0) return;
        TYPE v(newElement);  // newElement may live in this array
        if (nIndex >= m_nSize) {
            // Inserting past the end leaves default values in the gap: one element at index 4 of
            // an array of 2 gives size 5, with defaults at 2 and 3.
            SetSize(nIndex + nCount, -1);
        } else {
            int nOldSize = m_nSize;
            SetSize(m_nSize + nCount, -1);
            // Moves the tail from its last element down, because source and target can overlap.
            // Inserting one X at index 1 of A B C moves C to slot 3, then B to slot 2; going
            // upwards, B would overwrite C first. The loop below then fills slot 1.
            std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
        }
        for (int i = 0; i < nCount; i++) m_pData[nIndex + i] = v;
    }
    void InsertAt(int nStartIndex, const CArray* pNewArray)
    {
        ASSERT(pNewArray && nStartIndex >= 0);
        if (!pNewArray || pNewArray->GetSize() == 0) return;
        // Opening the gap would shift the very elements being read, so a copy is inserted instead.
        // The nested call sees a different array and takes the normal path.
        if (pNewArray == this) {
            CArray copy;
            copy.Copy(*this);
            InsertAt(nStartIndex, &copy);
            return;
        }
        // Opens the whole gap in one go, filled with the first element, so the tail is shifted
        // once. The loop then overwrites the slots from the second element on.
        InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
        for (int i = 1; i < pNewArray->GetSize(); i++) SetAt(nStartIndex + i, pNewArray->GetAt(i));
    }
    void InsertAt(int nStartIndex, CArray* pNewArray) { InsertAt(nStartIndex, (const CArray*)pNewArray); }
    void RemoveAt(int nIndex, int nCount = 1)
    {
        ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= m_nSize);
        // A range that does not fit leaves the array unchanged.
        if (nIndex < 0 || nCount <= 0 || nIndex + nCount > m_nSize) return;
        // Closes the gap and then destroys the leftover slots at the end. Removing 2 at index 1
        // from A B C D E moves D and E to slots 1 and 2, destroys slots 3 and 4 and sets the size
        // to 3. The capacity is kept.
        std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
        DestructElements(m_pData + m_nSize - nCount, nCount);
        m_nSize -= nCount;
    }

    // count, then the elements (SerializeElements). Loading grows the array
    // as the data arrive, so a damaged count raises endOfFile instead of
    // asking for gigabytes.
    virtual void Serialize(CArchive& ar)
    {
        CObject::Serialize(ar);
        if (ar.IsStoring()) {
            ar.WriteCount((DWORD)m_nSize);
            SerializeElements(ar, m_pData, m_nSize);
        } else {
            DWORD nCount = ar.ReadCount();
            // Loading replaces the old contents, where CList appends to them.
            SetSize(0, -1);
            DWORD nDone = 0;
            while (nDone < nCount) {
                // Each chunk is at least 4096 elements or as many as are already loaded, cut to
                // what remains. A count of 20000 is read as 4096, 4096, 8192 and 3616.
                DWORD nChunk = std::max<DWORD>(4096, nDone);
                if (nChunk > nCount - nDone) nChunk = nCount - nDone;
                // The sum is made in 64 bits so that it cannot wrap, and is held to the largest
                // int because the array's sizes are ints.
                if ((unsigned long long)nDone + nChunk > 0x7FFFFFFFull) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
                SetSize((int)(nDone + nChunk), -1);
                SerializeElements(ar, m_pData + nDone, (int)nChunk);
                nDone += nChunk;
            }
        }
    }

protected:
    // Returns raw memory without constructing elements; the caller constructs them and frees the
    // block with the matching global operator delete. Failure throws std::bad_alloc.
    static TYPE* Allocate(int n)
    {
        return (TYPE*)::operator new((size_t)n * sizeof(TYPE));
    }
    // Moves n elements into raw, non-overlapping memory and leaves the source as raw memory too,
    // ready to be freed.
    static void Relocate(TYPE* pDest, TYPE* pSrc, int n)
    {
        if (n <= 0) return;
        // Trivially copyable types need no constructor or destructor calls, so one block copy
        // does; other types are moved and destroyed one by one.
        if constexpr (std::is_trivially_copyable_v<TYPE>) {
            std::memcpy((void*)pDest, (const void*)pSrc, (size_t)n * sizeof(TYPE));
        } else {
            for (int i = 0; i < n; i++) {
                ::new ((void*)(pDest + i)) TYPE(std::move(pSrc[i]));
                pSrc[i].~TYPE();
            }
        }
    }

    // Slots from 0 up to m_nSize hold live elements; those from there up to m_nMaxSize are raw
    // memory and must be constructed before use.
    TYPE* m_pData;
    int m_nSize;
    int m_nMaxSize;
    // Extra slots to add when growing; 0 selects the automatic step in SetSize.
    int m_nGrowBy;
};

// Elements are passed by value, and the generic SerializeElements stores them as one block of
// bytes after the count.
class FW_CORE_API CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray();
    virtual ~CByteArray();
};

// Stored as raw 16-bit values in the machine's own byte order, with no conversion per element.
class FW_CORE_API CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray();
    virtual ~CWordArray();
};

class FW_CORE_API CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray();
    virtual ~CDWordArray();
};

// UINT is 32 bits here, so the array stores as count + raw DWORDs.
class FW_CORE_API CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray();
    virtual ~CUIntArray();
};

// Serialize comes from CArray and writes each string through the CString overload, not as raw
// bytes.
class FW_CORE_API CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray();
    virtual ~CStringArray();
    // As in CStringList, these names hide the base versions, so both the char pointer and the
    // CString forms are spelled out.
    int Add(const char* psz) { return CArray::Add(CString(psz)); }
    int Add(const CString& s) { return CArray::Add(s); }
    void SetAt(int i, const char* psz) { CArray::SetAt(i, CString(psz)); }
    void SetAt(int i, const CString& s) { CArray::SetAt(i, s); }
    void SetAtGrow(int i, const char* psz) { CArray::SetAtGrow(i, CString(psz)); }
    void SetAtGrow(int i, const CString& s) { CArray::SetAtGrow(i, s); }
    void InsertAt(int i, const char* psz, int nCount = 1) { CArray::InsertAt(i, CString(psz), nCount); }
    void InsertAt(int i, const CString& s, int nCount = 1) { CArray::InsertAt(i, s, nCount); }
    void InsertAt(int i, const CStringArray* p) { CArray::InsertAt(i, p); }
};

class FW_CORE_API CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray();
    virtual ~CPtrArray();
    virtual void Serialize(CArchive& ar);  // pointers have no stored form: CNotSupportedException
};

// Does not own its objects.
class FW_CORE_API CObArray : public CArray<CObject*, CObject*> {
    // Serialize is CArray's; its element call picks the CObject** overload, so objects are stored
    // by reference.
    DECLARE_SERIAL(CObArray)
public:
    CObArray();
    virtual ~CObArray();
};

// ---------------------------------------------------------------------------
// CTypedPtrArray<BASE_CLASS, TYPE>: BASE_CLASS is CObArray or CPtrArray.

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    // Returns the pointer by value even on a non-const array; use ElementAt or operator[] to get
    // at the slot.
    TYPE GetAt(int nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE& ElementAt(int nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    // Takes an array of the same typed class, so pointers of another TYPE cannot be mixed in
    // through this call. Like Copy, it duplicates the pointers and not the objects.
    int Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
    void InsertAt(int nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    // Views the whole buffer of base pointers as an array of TYPE, without converting any element.
    TYPE* GetData() { return (TYPE*)BASE_CLASS::GetData(); }
    const TYPE* GetData() const { return (const TYPE*)BASE_CLASS::GetData(); }
    TYPE operator[](int nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
    TYPE& operator[](int nIndex) { return (TYPE&)BASE_CLASS::operator[](nIndex); }
};
