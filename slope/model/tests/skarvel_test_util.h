#pragma once
// Helpers of the slope model tests: expected archive bytes written out by
// hand, storing and loading through a memory file, and temporary folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fw_archive.h"
#include "fw_file.h"
#include "fw_string.h"

using ByteVec = std::vector<BYTE>;

// Expected bytes, little-endian, one call per field.
struct Bytes
{
    ByteVec v;
    Bytes& b(BYTE x) { v.push_back(x); return *this; }
    Bytes& w(WORD x) { v.push_back((BYTE)(x & 0xFF)); v.push_back((BYTE)(x >> 8)); return *this; }
    Bytes& d(DWORD x)
    {
        for (int i = 0; i < 4; i++)
            v.push_back((BYTE)(x >> (8 * i)));
        return *this;
    }
    Bytes& l(LONG x) { return d((DWORD)x); }
    Bytes& f(float x) { DWORD u; std::memcpy(&u, &x, 4); return d(u); }
    Bytes& dbl(double x)
    {
        unsigned long long u;
        std::memcpy(&u, &x, 8);
        for (int i = 0; i < 8; i++)
            v.push_back((BYTE)(u >> (8 * i)));
        return *this;
    }
    // A fixed-size text field: the CP936 form of utf8, then NUL up to n bytes.
    Bytes& field(const char* utf8, size_t n)
    {
        std::string s = FwUtf8ToCP936(utf8);
        v.insert(v.end(), s.begin(), s.end());
        v.insert(v.end(), n - s.size(), 0);
        return *this;
    }
    Bytes& zeros(size_t n) { v.insert(v.end(), n, 0); return *this; }
    // A short string in the archive's form: its CP936 length byte, then the bytes.
    Bytes& str(const char* utf8)
    {
        std::string s = FwUtf8ToCP936(utf8);
        v.push_back((BYTE)s.size());
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& raw(const ByteVec& bytes) { v.insert(v.end(), bytes.begin(), bytes.end()); return *this; }
};

inline ByteVec StoreBytes(const std::function<void(CArchive&)>& f)
{
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        f(ar);
        ar.Close();
    }
    ByteVec out((size_t)mf.GetLength());
    mf.SeekToBegin();
    if (!out.empty())
        mf.Read(out.data(), (UINT)out.size());
    return out;
}

inline void LoadBytes(const ByteVec& bytes, const std::function<void(CArchive&)>& f)
{
    CMemFile mf;
    if (!bytes.empty())
        mf.Write(bytes.data(), (UINT)bytes.size());
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    f(ar);
    ar.Close();
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder
{
public:
    TempFolder()
    {
        char tmpl[] = "/tmp/skarvel-test-XXXXXX";
        const char* p = mkdtemp(tmpl);
        EXPECT_NE(p, nullptr);
        m_path = p ? p : "/tmp";
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::string s;
    if (FILE* fp = std::fopen(path.c_str(), "rb"))
    {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
            s.append(buf, n);
        std::fclose(fp);
    }
    return s;
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* fp = std::fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
}
