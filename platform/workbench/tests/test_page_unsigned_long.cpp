// DDX_Text_Fix of an unsigned long (64 bits on Linux, 32 in the framework's
// meaning): shown as the number, read strictly within 0 to 4294967295 with
// the framework's integer prompt, and a refused text keeps the member.
#include <gtest/gtest.h>

#include "QVPageUtil.h"
#include "fw_dialog.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "test_view_fixture.h"

namespace
{

// Any template with one edit serves: 1080 is the only edit of 284.
constexpr int kEdit = 1080;

class CULongDlg : public CDialog
{
public:
    CULongDlg() : CDialog(284) {}
    unsigned long m_value = 4294967295UL;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text_Fix(pDX, kEdit, m_value); }
};

} // namespace

TEST(PageUnsignedLong, ReadWithinThirtyTwoBitsAndARefusalKeepsTheValue)
{
    viewtest::EnsureApp();
    CString prompt;
    prompt.LoadString(AFX_IDP_PARSE_INT);
    ASSERT_FALSE(prompt.IsEmpty());

    struct Case
    {
        const char* typed;
        bool ok;
        unsigned long value; // the member afterwards
    } cases[] = {
        {"4294967295", true, 4294967295UL}, // the largest DWORD
        {" 17\t", true, 17},
        {"0", true, 0},
        {"4294967296", false, 4294967295UL}, // one past 32 bits
        {"18446744073709551615", false, 4294967295UL},
        {"-1", false, 4294967295UL},
        {"12a", false, 4294967295UL},
        {"", false, 4294967295UL},
    };
    for (const Case& c : cases)
    {
        CULongDlg dlg;
        CQVMessageBoxRecorder boxes;
        CQVMessageBoxSinkScope sink(&boxes);
        CQVScriptedAnswerer answerer;
        CString shown;
        BOOL read = FALSE;
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
            dlg.GetDlgItemText(kEdit, shown);
            AfxUserSetText(&dlg, kEdit, c.typed);
            read = dlg.UpdateData(TRUE);
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&answerer);
        dlg.DoModal();
        EXPECT_STREQ(shown, "4294967295") << c.typed;
        EXPECT_EQ(read != FALSE, c.ok) << c.typed;
        EXPECT_EQ(dlg.m_value, c.value) << c.typed;
        ASSERT_EQ(boxes.GetCount(), c.ok ? 0 : 1) << c.typed;
        if (!c.ok)
        {
            EXPECT_STREQ(boxes.GetLast()->strText, prompt) << c.typed;
        }
    }
}
