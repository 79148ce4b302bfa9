// Sized records in archives. A sized record begins with its own
// size; the reader keeps the destination's size and layout whatever was stored.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "QVGeometry.h"
#include "fw_file.h"

namespace
{
// A record of `size` bytes: the size word, then bytes 4.. filled with `fill + i`.
std::vector<BYTE> Record(DWORD size, BYTE fill)
{
    std::vector<BYTE> r(size < 4 ? 4 : size);
    std::memcpy(r.data(), &size, 4);
    for (size_t i = 4; i < r.size(); ++i)
        r[i] = static_cast<BYTE>(fill + i);
    return r;
}

std::vector<BYTE> Bytes(CMemFile& file)
{
    std::vector<BYTE> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty())
        file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Stores the given records, then a sentinel DWORD, and returns the archive's bytes.
std::vector<BYTE> Store(std::vector<std::vector<BYTE>> records, DWORD sentinel = 0xA5A5F00D)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (auto& r : records)
            WriteSizedStructure(ar, r.data());
        ar << sentinel;
        ar.Close();
    }
    return Bytes(file);
}

void Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    read(ar);
    ar.Close();
}
} // namespace

TEST(QVSizedRecord, IsStoredAsItsSizeWordThenTheRestUnchanged)
{
    std::vector<BYTE> r = {12, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55};
    std::vector<BYTE> bytes = Store({r}, 0x04030201);
    std::vector<BYTE> expected = {
        0x0C, 0x00, 0x00, 0x00,                         // size 12, little-endian DWORD
        0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, // bytes 4..11 as they are
        0x01, 0x02, 0x03, 0x04,                         // the sentinel
    };
    EXPECT_EQ(bytes, expected);
}

TEST(QVSizedRecord, AShorterStoredRecordKeepsTheDestinationsTail)
{
    std::vector<BYTE> bytes = Store({Record(12, 0x10)});
    std::vector<BYTE> dest(40, 0xEE);
    DWORD own = 40;
    std::memcpy(dest.data(), &own, 4);
    DWORD sentinel = 0;
    Load(bytes, [&](CArchive& ar) {
        ReadSizedStructure(ar, dest.data());
        ar >> sentinel;
    });
    DWORD size = 0;
    std::memcpy(&size, dest.data(), 4);
    EXPECT_EQ(size, 40u);
    for (size_t i = 4; i < 12; ++i)
        EXPECT_EQ(dest[i], static_cast<BYTE>(0x10 + i)) << i;
    for (size_t i = 12; i < 40; ++i)
        EXPECT_EQ(dest[i], 0xEE) << i; // the tail keeps what the caller put there
    EXPECT_EQ(sentinel, 0xA5A5F00Du);
}

TEST(QVSizedRecord, ALongerStoredRecordDropsTheSurplusAndTheArchiveStaysInStep)
{
    std::vector<BYTE> bytes = Store({Record(60, 0x20), Record(16, 0x70)});
    std::vector<BYTE> dest(48, 0xEE); // 40-byte record and 8 guard bytes after it
    DWORD own = 40;
    std::memcpy(dest.data(), &own, 4);
    std::vector<BYTE> next = Record(16, 0);
    DWORD sentinel = 0;
    Load(bytes, [&](CArchive& ar) {
        ReadSizedStructure(ar, dest.data());
        ReadSizedStructure(ar, next.data());
        ar >> sentinel;
    });
    DWORD size = 0;
    std::memcpy(&size, dest.data(), 4);
    EXPECT_EQ(size, 40u);
    for (size_t i = 4; i < 40; ++i)
        EXPECT_EQ(dest[i], static_cast<BYTE>(0x20 + i)) << i;
    for (size_t i = 40; i < 48; ++i)
        EXPECT_EQ(dest[i], 0xEE) << i; // nothing written beyond the destination's size
    EXPECT_EQ(next, Record(16, 0x70));    // the next record is read from its own start
    EXPECT_EQ(sentinel, 0xA5A5F00Du);
}

TEST(QVSizedRecord, TheDestinationsSizeWordIsNeverOverwritten)
{
    for (DWORD stored : {4u, 8u, 40u, 100u})
    {
        std::vector<BYTE> bytes = Store({Record(stored, 0x30)});
        std::vector<BYTE> dest = Record(24, 0x00);
        DWORD sentinel = 0;
        Load(bytes, [&](CArchive& ar) {
            ReadSizedStructure(ar, dest.data());
            ar >> sentinel;
        });
        DWORD size = 0;
        std::memcpy(&size, dest.data(), 4);
        EXPECT_EQ(size, 24u) << stored;
        EXPECT_EQ(sentinel, 0xA5A5F00Du) << stored;
    }
}

TEST(QVSizedRecord, AStoredSizeBelowFourCopiesNothing)
{
    // Stored sizes 0 to 3 stand for records with no bytes after the size word.
    for (DWORD stored : {0u, 1u, 3u})
    {
        std::vector<BYTE> bytes = {static_cast<BYTE>(stored), 0, 0, 0, 0x0D, 0xF0, 0xA5, 0xA5};
        std::vector<BYTE> dest = Record(16, 0x40);
        const std::vector<BYTE> before = dest;
        DWORD sentinel = 0;
        Load(bytes, [&](CArchive& ar) {
            ReadSizedStructure(ar, dest.data());
            ar >> sentinel;
        });
        EXPECT_EQ(dest, before) << stored;
        EXPECT_EQ(sentinel, 0xA5A5F00Du) << stored;
    }
}

TEST(QVSizedRecord, ATruncatedArchiveRaisesEndOfFile)
{
    std::vector<BYTE> bytes = Store({Record(40, 0x50)});
    for (size_t cut : {size_t(0), size_t(2), size_t(4), size_t(20), size_t(39)})
    {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + cut);
        std::vector<BYTE> dest = Record(40, 0);
        bool raised = false;
        try
        {
            Load(part, [&](CArchive& ar) { ReadSizedStructure(ar, dest.data()); });
        }
        catch (CArchiveException* e)
        {
            raised = e->m_cause == CArchiveException::endOfFile;
            e->Delete();
        }
        EXPECT_TRUE(raised) << "cut at " << cut;
    }
}
