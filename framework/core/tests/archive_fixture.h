#pragma once
// Helpers of the archive tests: a builder for expected bytes written out by
// hand from the published encoding, storing/loading through a CMemFile, and
// the serial test classes.

#include "fw_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using ByteVec = std::vector<BYTE>;

// Expected archive bytes, little-endian, one call per field.
struct Bytes {
    ByteVec v;
    Bytes& b(BYTE x) { v.push_back(x); return *this; }
    Bytes& w(WORD x) { v.push_back((BYTE)(x & 0xFF)); v.push_back((BYTE)(x >> 8)); return *this; }
    Bytes& d(DWORD x)
    {
        for (int i = 0; i < 4; i++) v.push_back((BYTE)(x >> (8 * i)));
        return *this;
    }
    Bytes& l(LONG x) { return d((DWORD)x); }
    Bytes& f(float x) { DWORD u; std::memcpy(&u, &x, 4); return d(u); }
    Bytes& dbl(double x)
    {
        unsigned long long u;
        std::memcpy(&u, &x, 8);
        for (int i = 0; i < 8; i++) v.push_back((BYTE)(u >> (8 * i)));
        return *this;
    }
    Bytes& s(const char* text) { while (*text) v.push_back((BYTE)*text++); return *this; }
    Bytes& raw(std::initializer_list<int> bytes) { for (int x : bytes) v.push_back((BYTE)x); return *this; }
    Bytes& rep(BYTE c, size_t n) { v.insert(v.end(), n, c); return *this; }
};

template <class F>
ByteVec StoreBytes(F&& f)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        f(ar);
        ar.Close();
    }
    ByteVec out(mf.GetLength());
    mf.SeekToBegin();
    if (!out.empty()) mf.Read(out.data(), (UINT)out.size());
    return out;
}

// Loads with f; returns how many bytes the archive consumed.
template <class F>
size_t LoadBytes(const ByteVec& bytes, F&& f)
{
    CMemFile mf;
    if (!bytes.empty()) mf.Write(bytes.data(), (UINT)bytes.size());
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    f(ar);
    ar.Close();  // hands unread bytes back to the file
    return mf.GetPosition();
}

// Runs f on a loading archive over bytes; returns the cause of the
// CArchiveException it raised, -1 when none, -2 for another CException.
template <class F>
int LoadCause(const ByteVec& bytes, F&& f)
{
    try {
        LoadBytes(bytes, f);
    } catch (CArchiveException* e) {
        int c = e->m_cause;
        e->Delete();
        return c;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

// Owns what a test loaded (back references give the same pointer twice).
struct Owner {
    std::set<CObject*> objs;
    ~Owner()
    {
        for (CObject* p : objs) delete p;
    }
    template <class T>
    T* add(T* p)
    {
        if (p) objs.insert(p);
        return p;
    }
};

// Serial classes of the tests.

// non-versionable, schema 1: two LONGs
class CTestPoint : public CObject {
    DECLARE_SERIAL(CTestPoint)
public:
    CTestPoint() = default;
    CTestPoint(LONG x, LONG y) : m_x(x), m_y(y) {}
    virtual void Serialize(CArchive& ar);
    LONG m_x = 0, m_y = 0;
};

// versionable, schema 3: a string, and from schema 3 on a LONG
class CTestText : public CObject {
    DECLARE_SERIAL(CTestText)
public:
    CTestText() = default;
    CTestText(const char* name, LONG extra) : m_strName(name), m_lExtra(extra) {}
    virtual void Serialize(CArchive& ar);
    CString m_strName;
    LONG m_lExtra = -1;
    UINT m_nSchema = 12345;        // schema seen by GetObjectSchema while loading
    UINT m_nSecondCall = 12345;    // a second GetObjectSchema in the same object
};

// derived from CTestText, same versionable schema; reads the schema after its base
class CTestLabel : public CTestText {
    DECLARE_SERIAL(CTestLabel)
public:
    virtual void Serialize(CArchive& ar);
    WORD m_wFlags = 0;
    UINT m_nLabelSchema = 12345;
};

// versionable, schema 5: a child object reference, then the schema is read
class CTestNode : public CObject {
    DECLARE_SERIAL(CTestNode)
public:
    virtual void Serialize(CArchive& ar);
    CObject* m_pChild = nullptr;
    UINT m_nSchemaAfterChild = 12345;
};

// dynamic creation only: not serialisable
class CTestDynOnly : public CObject {
    DECLARE_DYNCREATE(CTestDynOnly)
};
