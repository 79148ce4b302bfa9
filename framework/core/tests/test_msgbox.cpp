// The message-box sink and the numeric locale.
#include "fw_msgbox.h"
#include "fw_resource.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Every test starts from a clean default recorder.
class MessageBoxSink : public ::testing::Test {
protected:
    // The sink and the recorder are shared by the whole process, so a record or answer left by an
    // earlier test would shift the counts and indexes checked below.
    void SetUp() override
    {
        // A null sink uninstalls the current one and makes the recorder receive the boxes again.
        AfxSetMessageBoxSink(nullptr);
        // Clear forgets the chosen answers as well as the records, so each test begins with
        // default-button behaviour.
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        // The reset is repeated because a sink may be a local object of the test body, and its
        // pointer must not stay installed after that body returns.
        AfxSetMessageBoxSink(nullptr);
        AfxGetMessageBoxRecorder().Clear();
    }
    CQVMessageBoxRecorder& rec() { return AfxGetMessageBoxRecorder(); }
};

const AFX_STRING_ENTRY g_strings[] = {
    {40005, "警告：对象已锁定，几何属性无法修改!"},
};
// The 1 is the number of entries in g_strings and has to change with it.
AFX_RESOURCE_MODULE g_module = {"TestMsgBoxStrings", g_strings, 1, nullptr, 0, nullptr, FALSE};

}  // namespace

TEST_F(MessageBoxSink, TheDefaultSinkIsTheRecorder)
{
    EXPECT_EQ(AfxGetMessageBoxSink(), &rec());
}

TEST_F(MessageBoxSink, AfxMessageBoxRecordsTextTypeAndHelpIdWithTheApplicationsCaption)
{
    EXPECT_EQ(AfxMessageBox("请先绘制土层轮廓线!"), IDOK);
    EXPECT_EQ(AfxMessageBox("Can't find KWDxf.dll!", MB_OK | MB_ICONSTOP, 12), IDOK);
    // The count is asserted, not just expected, because the lines below index into the records.
    ASSERT_EQ(rec().GetCount(), 2);
    const QVMESSAGEBOXRECORD& first = rec().GetRecord(0);
    EXPECT_EQ(first.strText, "请先绘制土层轮廓线!");
    // The flag tells a box that passed no caption from one that passed an empty one; strCaption is
    // empty in both cases.
    EXPECT_TRUE(first.bAppCaption);
    EXPECT_TRUE(first.strCaption.IsEmpty());
    EXPECT_EQ(first.nType, MB_OK);
    EXPECT_EQ(first.nIDHelp, 0u);
    const QVMESSAGEBOXRECORD& second = *rec().GetLast();
    // MB_ICONSTOP and MB_ICONHAND are two names for one Win32 value, so the stored type still
    // compares equal.
    EXPECT_EQ(second.nType, MB_OK | MB_ICONHAND);
    EXPECT_EQ(second.nIDHelp, 12u);
}

TEST_F(MessageBoxSink, AfxMessageBoxWithAStringIdLoadsTheTextAlongTheChain)
{
    // The module has to be registered before the box is raised, since the id is looked up among
    // the registered modules.
    const HINSTANCE h = AfxRegisterResourceModule(&g_module);
    AfxMessageBox(40005, MB_ICONINFORMATION);
    AfxUnregisterResourceModule(h);
    ASSERT_EQ(rec().GetCount(), 1);
    EXPECT_EQ(rec().GetLast()->strText, "警告：对象已锁定，几何属性无法修改!");
    EXPECT_EQ(rec().GetLast()->nType, MB_ICONINFORMATION);
    EXPECT_EQ(rec().GetLast()->nIDHelp, 40005u);  // the help id defaults to the string id
}

TEST_F(MessageBoxSink, MessageBoxKeepsItsCaptionAndNullMeansError)
{
    MessageBox(nullptr, "Error in KWDxf.dll!", "KWDxf", MB_OK);
    MessageBox(nullptr, "Error", nullptr, MB_OK);
    ASSERT_EQ(rec().GetCount(), 2);
    EXPECT_EQ(rec().GetRecord(0).strCaption, "KWDxf");
    // A caption given to MessageBox is kept as text with the flag off, whereas AfxMessageBox
    // leaves the text empty and sets the flag.
    EXPECT_FALSE(rec().GetRecord(0).bAppCaption);
    EXPECT_EQ(rec().GetRecord(1).strCaption, "Error");
}

TEST_F(MessageBoxSink, WithoutAChosenAnswerTheDefaultButtonAnswers)
{
    struct Case {
        UINT nType;
        int nAnswer;
    };
    // With nothing queued or set, the default position picks from the buttons in screen order:
    // MB_YESNO has Yes then No, so MB_DEFBUTTON2 gives IDNO. Icon bits must not disturb that
    // choice.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // beyond the buttons: the first
        {MB_YESNO | MB_ICONQUESTION, IDYES},
    };
    for (const Case& c : cases) EXPECT_EQ(AfxMessageBox("?", c.nType), c.nAnswer) << std::hex << c.nType;
}

TEST_F(MessageBoxSink, AChosenAnswerAndQueuedAnswersAreUsedInOrder)
{
    // SetAnswer is the standing answer and queued ones go before it, although it is called first
    // here. Boxes 1 and 2 use up IDCANCEL and IDYES, then boxes 3 and 4 both fall back to IDNO.
    rec().SetAnswer(IDNO);
    rec().QueueAnswer(IDCANCEL);
    rec().QueueAnswer(IDYES);
    EXPECT_EQ(AfxMessageBox("1", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("2", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(AfxMessageBox("3", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("4", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(rec().GetRecord(0).nAnswer, IDCANCEL);
    EXPECT_EQ(rec().GetRecord(3).nAnswer, IDNO);
    rec().Clear();
    EXPECT_EQ(rec().GetCount(), 0);
    // IDNO would come back here if Clear kept the standing answer; the first button, Yes, answers
    // instead.
    EXPECT_EQ(AfxMessageBox("5", MB_YESNOCANCEL), IDYES);
}

TEST_F(MessageBoxSink, AnInstalledSinkTakesEveryBoxUntilRemoved)
{
    struct Counting : CQVMessageBoxSink {
        int n = 0;
        CString lastCaption;
        BOOL lastCaptionNull = FALSE;
        int ShowMessageBox(const char*, const char* pszCaption, UINT, UINT) override
        {
            n++;
            // Null is how AfxMessageBox tells a sink to use the application's caption. It is noted
            // separately because a CString has no null state.
            lastCaptionNull = pszCaption == nullptr;
            lastCaption = pszCaption;
            return IDRETRY;
        }
    } sink;
    {
        // The sink is declared outside this block so that it outlives its installation; leaving
        // the block puts the recorder back.
        CQVMessageBoxSinkScope scope(&sink);
        EXPECT_EQ(AfxGetMessageBoxSink(), &sink);
        EXPECT_EQ(AfxMessageBox("a", MB_RETRYCANCEL), IDRETRY);
        EXPECT_TRUE(sink.lastCaptionNull);
        // IDRETRY is no button of an MB_OK box, which shows that the sink's answer is passed back
        // unchecked.
        EXPECT_EQ(MessageBox(nullptr, "b", "cap", MB_OK), IDRETRY);
        EXPECT_EQ(sink.lastCaption, "cap");
    }
    EXPECT_EQ(sink.n, 2);
    EXPECT_EQ(rec().GetCount(), 0);
    EXPECT_EQ(AfxGetMessageBoxSink(), &rec());
    // installing the recorder itself is the same as removing a sink
    EXPECT_EQ(AfxSetMessageBoxSink(&rec()), &rec());
    EXPECT_EQ(AfxGetMessageBoxSink(), &rec());
}

TEST(MessageBoxButtons, ButtonsOfEachTypeInScreenOrder)
{
    // Three slots are needed because the larger box types have three buttons; the return value
    // says how many were filled.
    int b[3] = {0, 0, 0};
    EXPECT_EQ(AfxGetMessageBoxButtons(MB_OK, b), 1);
    EXPECT_EQ(b[0], IDOK);
    EXPECT_EQ(AfxGetMessageBoxButtons(MB_YESNOCANCEL | MB_ICONQUESTION, b), 3);
    EXPECT_EQ(b[0], IDYES);
    EXPECT_EQ(b[1], IDNO);
    EXPECT_EQ(b[2], IDCANCEL);
    EXPECT_EQ(AfxGetMessageBoxButtons(MB_ABORTRETRYIGNORE, b), 3);
    EXPECT_EQ(b[2], IDIGNORE);
    // A lone OK also counts as the cancel button, while a box with neither Cancel nor a lone OK
    // gives 0.
    EXPECT_EQ(AfxGetCancelMessageBoxButton(MB_OK), IDOK);
    EXPECT_EQ(AfxGetCancelMessageBoxButton(MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AfxGetCancelMessageBoxButton(MB_YESNO), 0);
    EXPECT_EQ(AfxGetCancelMessageBoxButton(MB_ABORTRETRYIGNORE), 0);
}

TEST(NumericLocale, FrameworkCoreSetsTheCLocaleForNumbersWhenLoaded)
{
    // A null locale name only queries the current setting and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST(NumericLocale, AfxSetNumericLocaleCUndoesALocaleWithADecimalComma)
{
    // A locale with a decimal comma, when the machine has one.
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "C.UTF-8"};
    const char* pszSet = nullptr;
    // setlocale returns null and leaves the locale alone when a name is not installed, so the
    // first available one stays in force.
    for (const char* c : candidates)
        if ((pszSet = std::setlocale(LC_NUMERIC, c)) != nullptr) break;
    AfxSetNumericLocaleC();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char buf[32];
    // Under a decimal comma this would print "1,50", and strtod would stop at the dot of "2.25"
    // and return 2.
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    EXPECT_STREQ(buf, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
    double d = 0;
    EXPECT_EQ(std::sscanf("3.75", "%lf", &d), 1);
    EXPECT_DOUBLE_EQ(d, 3.75);
}
