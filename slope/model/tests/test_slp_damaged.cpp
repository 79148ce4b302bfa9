// Damaged copies of the example model: each one either opens whole or is
// refused with the open-failure message, and a refused file leaves an empty
// document behind (no object, no role entry; the sanitizer run's leak check
// sees that nothing read before the damage stays allocated).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fw_docfile.h"
#include "fw_drives.h"
#include "fw_msgbox.h"

#include "QVLayer.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "skarvel_test_util.h"

namespace
{
ByteVec ReadExample()
{
    const std::string s = ReadWholeFile(std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp");
    return ByteVec(s.begin(), s.end());
}

int RoleEntries(CSkarvelGraphicData& gd)
{
    int n = 0;
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
        n += gd.GetRoleList(i)->GetCount();
    return n;
}

class SlpDamaged : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_work.path().c_str());
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        AfxGetMessageBoxRecorder().Clear();
        AfxSetDriveFolder('d', nullptr);
    }

    // Opens the bytes as a file into a fresh document and checks the two
    // allowed outcomes; answers whether it opened.
    bool ExpectWholeOrRefused(const ByteVec& bytes, const std::string& what)
    {
        const std::string path = m_work.file("damaged.slp");
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
        CQVMessageBoxRecorder& rec = AfxGetMessageBoxRecorder();
        rec.Clear();
        CSkarvelDoc doc;
        doc.m_bAutoDelete = FALSE;
        const bool opened = doc.OnOpenDocument(path.c_str()) != FALSE;
        if (opened)
        {
            EXPECT_EQ(rec.GetCount(), 0) << what;
            // Whole: what was read stores and opens again.
            const ByteVec again = StoreBytes([&](CArchive& ar) { doc.Serialize(ar); });
            CSkarvelDoc reread;
            EXPECT_NO_THROW(LoadBytes(again, [&](CArchive& ar) {
                ar.m_pDocument = &reread;
                reread.Serialize(ar);
            })) << what;
        }
        else
        {
            EXPECT_EQ(rec.GetCount(), 1) << what;
            if (rec.GetLast())
                EXPECT_EQ(rec.GetLast()->nIDHelp, (UINT)AFX_IDP_FAILED_TO_OPEN_DOC) << what;
            EXPECT_EQ(doc.GetDrawList()->GetCount(), 0) << what;
            EXPECT_EQ(doc.GetLayerManager()->GetNumLayers(), 0) << what;
            EXPECT_NE(doc.GetGraphicData(), nullptr) << what;
            EXPECT_NE(doc.GetGraphicSetting(), nullptr) << what;
            if (doc.GetGraphicData())
            {
                EXPECT_EQ(RoleEntries(*doc.GetGraphicData()), 0) << what;
                EXPECT_EQ(doc.GetGraphicData()->m_pGraph, nullptr) << what;
            }
        }
        return opened;
    }

    TempFolder m_work;
};
} // namespace

// Bytes 4269 up to 4307 of the example are the tail of one axis tick and the
// head of the next; repeated after themselves, the next tick's stroke list
// holds a back reference to a stroke the first tick already owns. Such a
// file was taken, and both ticks freed the one stroke.
TEST_F(SlpDamaged, AStrokeReferencedTwiceIsRefused)
{
    const ByteVec good = ReadExample();
    ASSERT_GT(good.size(), 4307u);
    ByteVec bad = good;
    bad.insert(bad.begin() + 4307, good.begin() + 4269, good.begin() + 4307);
    EXPECT_FALSE(ExpectWholeOrRefused(bad, "stroke referenced twice"));
}

// The sweep over damage of every kind. The offsets are spread with strides
// prime to the record sizes, so they land in every kind of field.
TEST_F(SlpDamaged, EveryDamagedCopyOpensWholeOrIsRefused)
{
    const ByteVec good = ReadExample();
    ASSERT_TRUE(ExpectWholeOrRefused(good, "the example itself"));
    const size_t n = good.size();
    int refused = 0, cases = 0;
    auto check = [&](const ByteVec& bytes, const std::string& what) {
        ++cases;
        if (!ExpectWholeOrRefused(bytes, what))
            ++refused;
    };

    for (size_t cut = 0; cut < n; cut += (cut < 64 ? 1 : 97))
        check(ByteVec(good.begin(), good.begin() + (long)cut), "cut at " + std::to_string(cut));
    for (size_t cut = n - 16; cut < n; ++cut)
        check(ByteVec(good.begin(), good.begin() + (long)cut), "cut at " + std::to_string(cut));

    for (size_t at = 0; at < n; at += 53)
        for (BYTE mask : {BYTE(0xFF), BYTE(0x01), BYTE(0x80)})
        {
            ByteVec b = good;
            b[at] ^= mask;
            check(b, "byte " + std::to_string(at) + " xor " + std::to_string(mask));
        }

    // A chunk repeated right after itself, or copied further on.
    for (size_t len : {size_t(2), size_t(6), size_t(39), size_t(211)})
        for (size_t at = 0; at + len <= n; at += 307)
        {
            ByteVec repeated = good;
            repeated.insert(repeated.begin() + (long)(at + len), good.begin() + (long)at,
                            good.begin() + (long)(at + len));
            check(repeated, "repeat " + std::to_string(len) + " at " + std::to_string(at));
            const size_t to = (at + 1009) % n;
            ByteVec copied = good;
            copied.insert(copied.begin() + (long)to, good.begin() + (long)at, good.begin() + (long)(at + len));
            check(copied, "copy " + std::to_string(len) + " from " + std::to_string(at) + " to " + std::to_string(to));
        }

    // Huge counts: a 32-bit 2^31 - 1 written over a field, and the archive's
    // long-count escape (0xFFFF then a 32-bit count) put in front of one.
    for (size_t at = 0; at + 4 <= n; at += 131)
    {
        ByteVec over = good;
        over[at] = 0xFF, over[at + 1] = 0xFF, over[at + 2] = 0xFF, over[at + 3] = 0x7F;
        check(over, "2^31-1 over " + std::to_string(at));
        ByteVec escaped = good;
        escaped.insert(escaped.begin() + (long)at, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
        check(escaped, "long count at " + std::to_string(at));
    }
    // Most copies are refused; some (a flipped colour, a changed double)
    // still open, which is right. Shown for whoever reads the log.
    std::printf("%d of %d damaged copies refused\n", refused, cases);
}
