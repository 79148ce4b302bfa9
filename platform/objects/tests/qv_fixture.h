#pragma once
// Byte fixtures of the object archives, written by hand in tests/data/ as
// annotated text: one field a line, a comment after '#'. Tokens:
//   ff 00 ...    raw bytes in hex
//   w:N          WORD          i:N  32-bit int     u:N  DWORD (0x.. allowed)
//   f:X          float         d:X  double
//   s:"text"     archive string: BYTE length, then the CP936 bytes
//   a:"text"     the bytes of the text, no length
//   @name.hex    the bytes of another fixture of the folder
// Plus the store and load helpers the archive tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fw_archive.h"
#include "fw_file.h"
#include "fw_string.h"

namespace qvtest
{

inline std::string DataPath(const std::string& name)
{
    return std::string(QV_SOURCE_DIR) + "/platform/objects/tests/data/" + name;
}

template <class T>
void PutLE(std::vector<BYTE>& out, T v)
{
    BYTE b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

inline std::vector<BYTE> ReadFixture(const std::string& name)
{
    std::ifstream in(DataPath(name));
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::vector<BYTE> out;
    std::string line;
    while (std::getline(in, line))
    {
        // Comments start at a '#' outside quotes.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == '#' && !quoted)
            {
                line.resize(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string t;
        while (words >> t)
        {
            if (t[0] == '@')
            {
                std::vector<BYTE> inner = ReadFixture(t.substr(1));
                out.insert(out.end(), inner.begin(), inner.end());
            }
            else if (t.size() > 2 && t[1] == ':')
            {
                std::string v = t.substr(2);
                if (t[0] == 's' || t[0] == 'a')
                {
                    // the text runs to the closing quote, blanks included
                    while (v.size() < 2 || v.back() != '"')
                    {
                        std::string more;
                        if (!(words >> more))
                            break;
                        v += " " + more;
                    }
                    std::string text = FwUtf8ToCP936(v.substr(1, v.size() - 2));
                    if (t[0] == 's')
                        out.push_back((BYTE)text.size());
                    out.insert(out.end(), text.begin(), text.end());
                }
                else if (t[0] == 'w')
                    PutLE<uint16_t>(out, (uint16_t)std::strtoul(v.c_str(), nullptr, 0));
                else if (t[0] == 'i')
                    PutLE<int32_t>(out, (int32_t)std::strtol(v.c_str(), nullptr, 0));
                else if (t[0] == 'u')
                    PutLE<uint32_t>(out, (uint32_t)std::strtoul(v.c_str(), nullptr, 0));
                else if (t[0] == 'f')
                    PutLE<float>(out, std::strtof(v.c_str(), nullptr));
                else if (t[0] == 'd')
                    PutLE<double>(out, std::strtod(v.c_str(), nullptr));
                else
                    ADD_FAILURE() << "bad token " << t << " in " << name;
            }
            else
                out.push_back((BYTE)std::strtoul(t.c_str(), nullptr, 16));
        }
    }
    return out;
}

// The archive of one object (through WriteObject), with nothing after it.
inline std::vector<BYTE> StoreObject(const CObject* object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
    }
    return std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Loads one object through ReadObject; the record must end exactly where the
// bytes end (a sentinel after them must come next).
inline CObject* LoadObject(std::vector<BYTE> bytes, const CRuntimeClass* cls = nullptr)
{
    PutLE<int32_t>(bytes, 0x5A5A5A5A);
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    CObject* object = ar.ReadObject(cls);
    LONG sentinel = 0;
    ar >> sentinel;
    EXPECT_EQ(sentinel, 0x5A5A5A5A) << "the archive is out of step after the object";
    return object;
}

} // namespace qvtest
