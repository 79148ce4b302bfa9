// The command window without a drawing view: a stand-in view answers the
// current and default command and records the messages sent to it, so what
// is typed, parsed and prompted can be read from the window's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "QVAction.h"
#include "QVCmdView.h"
#include "QVDoc.h"
#include "fw_winapp.h"
#include "fw_winmsg.h"

namespace
{
// Records what the window hands to a command.
class CRecordingAction : public CQVAction
{
public:
    std::vector<std::string> calls;
    int nCharAnswer = 1;
    std::vector<UINT> chars;

    int OnChar(UINT nChar, UINT, UINT) override
    {
        chars.push_back(nChar);
        return nCharAnswer;
    }
    void OnInput(int n) override { calls.push_back("int " + std::to_string(n)); }
    void OnInput(double d) override
    {
        char buf[64];
        snprintf(buf, sizeof buf, "real %.17g", d);
        calls.push_back(buf);
    }
    void OnInput(const CString& s) override { calls.push_back(std::string("string ") + s.GetString()); }
    void OnInput(const QVPoint2<double>& p) override
    {
        char buf[96];
        snprintf(buf, sizeof buf, "point %.12g,%.12g", p.x, p.y);
        calls.push_back(buf);
    }
};

class CTestCmdView : public CQVCmdView
{
public:
    CRecordingAction defaultAction;
    CRecordingAction otherAction;
    CQVAction* pCurrent = &defaultAction;
    BOOL bHasView = TRUE;
    std::vector<MSG> sent;
    MSG lastCmd{};

    BOOL HasView() const override { return bHasView; }
    CQVAction* GetCurrentAction() const override { return pCurrent; }
    CQVAction* GetDefaultAction() const override { return const_cast<CRecordingAction*>(&defaultAction); }
    void SendToView(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        MSG m{};
        m.message = message;
        m.wParam = wParam;
        m.lParam = lParam;
        sent.push_back(m);
    }
    MSG GetViewLastCmdMsg() const override { return lastCmd; }

    void Type(const char* utf8)
    {
        // Code points, as the layer delivers typed text.
        const CString s(utf8);
        for (int i = 0; i < s.GetLength();)
        {
            const unsigned char c = (unsigned char)s[i];
            UINT cp = c;
            int n = 1;
            if (c >= 0xF0)
            {
                cp = c & 0x07;
                n = 4;
            }
            else if (c >= 0xE0)
            {
                cp = c & 0x0F;
                n = 3;
            }
            else if (c >= 0xC0)
            {
                cp = c & 0x1F;
                n = 2;
            }
            for (int k = 1; k < n; ++k)
                cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
            OnChar(cp, 1, 0);
            i += n;
        }
    }
    void Enter() { OnChar(13, 1, 0); }
    std::string Last() { return GetLines().GetLineText(GetLines().GetLineCount() - 1).GetString(); }
    std::string Line(int i) { return GetLines().GetLineText(i).GetString(); }
    int Lines() { return GetLines().GetLineCount(); }
    COLORREF ColorOfLine(int i) { return GetLines().GetLine(i).empty() ? 0 : GetLines().GetLine(i).front().color; }
};

// A window with the platform's 32 keywords, showing "命令:".
struct Window
{
    CQVDoc doc;
    CTestCmdView w;
    Window()
    {
        doc.RegisterCommands(&w);
        w.ReparseCommand();
        w.Prompt(CString(), 10);
    }
};

std::vector<std::string> SymbolNames(const CLexicalAnalyser& lexer)
{
    std::vector<std::string> names;
    for (int i = 0; i < lexer.GetSymbolCount(); ++i)
        names.push_back(lexer.GetSymbol(i).m_strName.GetString());
    return names;
}
} // namespace

TEST(CommandWindow, PunctuationFirstThenKeywordsInTheirPlace)
{
    CTestCmdView w;
    tagQV_CMD_ITEM undo = {41228, 57643, FALSE}; // "undo,u"
    w.AddCommandItem(undo);
    w.ReparseCommand();
    EXPECT_EQ(SymbolNames(w.GetLexer()), (std::vector<std::string>{"undo", "u", "'", "@", "<", ",", "-"}));

    Window full;
    EXPECT_EQ(full.doc.RegisterCommands(nullptr), -1);
    EXPECT_EQ(full.w.GetCommandItemCount(), 32);
    // Every keyword and alias of the 32 items, besides the punctuation.
    EXPECT_EQ(full.w.GetLexer().GetSymbolCount(), 5 + 2 * 32);
}

TEST(CommandWindow, LinesAtTheDefaultCommand)
{
    struct Case
    {
        const char* typed;
        UINT command; // 0: the red unknown-command line
    };
    const Case cases[] = {
        {"l", 42550},  {"line", 42550}, {"LINE", 42550}, {"line,", 42550}, {"'line", 42550},
        {"z", 42528},  {"rec", 42551},  {"-line", 0},    {"line-", 0},     {"line1", 0},
        {"foo", 0},    {"10,20", 0},    {"line@", 0},    {"3", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Window win;
        CTestCmdView& w = win.w;
        w.Type(c.typed);
        w.Enter();
        if (c.command)
        {
            ASSERT_EQ(w.sent.size(), 1u);
            EXPECT_EQ(w.sent[0].message, (UINT)WM_COMMAND);
            EXPECT_EQ(w.sent[0].wParam, (WPARAM)c.command);
            continue;
        }
        EXPECT_TRUE(w.sent.empty());
        CString expected;
        expected.Format(40001, CString(c.typed).MakeLower());
        const int n = w.Lines();
        EXPECT_EQ(w.Line(n - 2), expected.GetString());
        EXPECT_EQ(w.ColorOfLine(n - 2), (COLORREF)255);
        EXPECT_EQ(w.Last(), "命令:");
        EXPECT_EQ(w.ColorOfLine(n - 1), w.m_crDefault); // red for one line only
    }
}

TEST(CommandWindow, LinesInsideACommand)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.Prompt(CString("第一点:"), 10);
    const char* lines[] = {"10,20", "@5,0", "@10<90", "-5,-5", "3", "3.5", "-3", "1,2,3", "'line", "1:100", "abc"};
    for (const char* l : lines)
    {
        w.Type(l);
        w.Enter();
        w.Prompt(CString("下一点:"), 10);
    }
    w.Type("'z");
    w.Enter();
    // @10<90 from (15,20): the y of cos(90°)·10 is a rounding error away.
    ASSERT_EQ(w.otherAction.calls.size(), 11u);
    EXPECT_EQ(w.otherAction.calls[0], "point 10,20");
    EXPECT_EQ(w.otherAction.calls[1], "point 15,20");
    EXPECT_EQ(w.otherAction.calls[2], "point 15,30");
    EXPECT_EQ(w.otherAction.calls[3], "point -5,-5");
    EXPECT_EQ(w.otherAction.calls[4], "int 3");
    EXPECT_EQ(w.otherAction.calls[5], "real 3.5");
    EXPECT_EQ(w.otherAction.calls[6], "int -3");
    EXPECT_EQ(w.otherAction.calls[7], "string 1,2,3");
    EXPECT_EQ(w.otherAction.calls[8], "string 'line"); // line is not transparent
    EXPECT_EQ(w.otherAction.calls[9], "string 1:100"); // the typed part stays whole
    EXPECT_EQ(w.otherAction.calls[10], "string abc");
    ASSERT_EQ(w.sent.size(), 1u); // 'z starts zoom over the command
    EXPECT_EQ(w.sent[0].wParam, (WPARAM)42528);
    EXPECT_DOUBLE_EQ(w.GetLastPoint().x, -5.0);
}

TEST(CommandWindow, TheCommandSeesEveryCharacterFirst)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.otherAction.nCharAnswer = 0; // it takes them all
    w.Type("ab");
    w.Enter();
    EXPECT_EQ(w.Last(), "命令:");
    EXPECT_EQ(w.otherAction.chars, (std::vector<UINT>{'a', 'b', 13}));
    EXPECT_TRUE(w.otherAction.calls.empty());

    // A blank is an Enter before the command is asked, so a command that
    // swallows characters still ends on "pan  ".
    w.otherAction.chars.clear();
    w.Type(" ");
    EXPECT_EQ(w.otherAction.chars, (std::vector<UINT>{13}));
}

TEST(CommandWindow, EmptyEnterAtTheDefaultCommandRepeatsTheLastCommand)
{
    Window win;
    CTestCmdView& w = win.w;
    w.Enter(); // nothing before the first command
    EXPECT_TRUE(w.sent.empty());
    w.lastCmd.message = WM_COMMAND;
    w.lastCmd.wParam = 42550;
    w.Enter();
    ASSERT_EQ(w.sent.size(), 1u);
    EXPECT_EQ(w.sent[0].wParam, (WPARAM)42550);

    // Inside a command an empty Enter is the command's alone.
    w.pCurrent = &w.otherAction;
    w.Enter();
    EXPECT_EQ(w.sent.size(), 1u);
}

TEST(CommandWindow, InputIsWhatFollowsTheLastPrompt)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.Prompt(CString("比例 1:"), 10);
    w.Type("1:100");
    CString prompt;
    EXPECT_EQ(std::string(w.GetLastInputString(&prompt).GetString()), "1:100");
    EXPECT_EQ(std::string(prompt.GetString()), "比例 1:");

    // Entered: input is empty until the next prompt, the prompt part stays.
    w.Enter();
    EXPECT_TRUE(w.GetLastInputString(&prompt).IsEmpty());
    EXPECT_EQ(std::string(prompt.GetString()), "比例 1:");

    // A red line without ":" last, then a typed point: still read as input.
    w.SetColor(255);
    w.Prompt(CString("添加对象失败（不允许添加）！"), 10);
    w.Type("3,4");
    w.Enter();
    EXPECT_EQ(w.otherAction.calls.back(), "point 3,4");
}

TEST(CommandWindow, PromptRules)
{
    Window win;
    CTestCmdView& w = win.w;
    const int n = w.Lines();
    w.Prompt(CString(), 10); // "命令:" is there already
    EXPECT_EQ(w.Lines(), n + 1); // the line end was typed, then a fresh "命令:"
    EXPECT_EQ(w.Last(), "命令:");
    w.Prompt(CString(), ' ');
    EXPECT_EQ(w.Last(), "命令: "); // held already: nothing more

    // Esc at the default command: the cancel text on the same line, then
    // Finish's empty prompt gives a new "命令:" line.
    w.Prompt(CString(), 10);
    CString cancel;
    AfxLoadString(42003, cancel);
    w.Prompt(cancel, ' ');
    EXPECT_EQ(w.Last(), "命令:   *取消*");
    w.Prompt(CString(), 10);
    EXPECT_EQ(w.Last(), "命令:");

    // The colour serves one prompt line.
    w.SetColor(255);
    w.Prompt(CString("红"), 10);
    w.Prompt(CString("黑"), 10);
    EXPECT_EQ(w.ColorOfLine(w.Lines() - 2), (COLORREF)255);
    EXPECT_EQ(w.ColorOfLine(w.Lines() - 1), w.m_crDefault);
}

TEST(CommandWindow, TheWindowIsEmptiedAt500LinesBeforeThePrompt)
{
    Window win;
    CTestCmdView& w = win.w;
    while (w.Lines() < CQVCmdView::kMaxLines)
        w.Prompt(CString("x:"), 10);
    EXPECT_EQ(w.Lines(), 500);
    w.Prompt(CString("下一点:"), 10);
    EXPECT_EQ(w.Lines(), 2); // the line end, then the prompt
    EXPECT_EQ(w.Last(), "下一点:");
    w.Type("7,8");
    EXPECT_EQ(std::string(w.GetLastInputString().GetString()), "7,8");
}

TEST(CommandWindow, BackspaceNeverEatsThePrompt)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.Prompt(CString("点:"), 10);
    w.Type("a点");
    // The key decides; its WM_CHAR 8 is no second deletion.
    w.OnKeyDown(VK_BACK, 1, 0);
    w.OnChar(8, 1, 0);
    EXPECT_EQ(w.Last(), "点:a");
    // A lone WM_CHAR 8, as a command file gives it, deletes once.
    w.OnChar(8, 1, 0);
    EXPECT_EQ(w.Last(), "点:");
    for (int i = 0; i < 3; ++i)
    {
        w.OnKeyDown(VK_BACK, 1, 0);
        w.OnChar(8, 1, 0);
        w.OnChar(8, 1, 0);
    }
    EXPECT_EQ(w.Last(), "点:");
    EXPECT_EQ(w.GetTypedCount(), 0);
}

TEST(CommandWindow, ArrowsBrowseAndTypingReturnsToTheEnd)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.Prompt(CString("a:"), 10);
    w.Prompt(CString("b:"), 10);
    const int last = w.Lines() - 1;
    w.OnKeyDown(VK_UP, 1, 0);
    w.OnKeyDown(VK_UP, 1, 0);
    EXPECT_EQ(w.GetPromptLine(), last - 2);
    w.OnKeyDown(VK_LEFT, 1, 0);
    w.OnKeyDown(VK_DELETE, 1, 0);
    w.Type("5");
    EXPECT_EQ(w.GetPromptLine(), last);
    EXPECT_EQ(w.Last(), "b:5");
    EXPECT_EQ(w.Line(last - 1), "a:");
}

TEST(CommandWindow, QuoteModeBelongsToOneWindowAndEndsWithTheLine)
{
    Window a, b;
    a.w.pCurrent = &a.w.otherAction;
    b.w.pCurrent = &b.w.otherAction;
    a.w.Prompt(CString("文字:"), 10);
    b.w.Prompt(CString("文字:"), 10);
    a.w.Type("\"a b");
    EXPECT_TRUE(a.w.IsQuoteMode());
    EXPECT_FALSE(b.w.IsQuoteMode());
    b.w.Type("x y");
    ASSERT_EQ(b.w.otherAction.calls.size(), 1u); // the blank ended b's line
    EXPECT_EQ(b.w.otherAction.calls[0], "string x");
    a.w.Enter(); // an unterminated quote ends with the line
    EXPECT_FALSE(a.w.IsQuoteMode());
    ASSERT_EQ(a.w.otherAction.calls.size(), 1u);
    EXPECT_EQ(a.w.otherAction.calls[0], "string \"a b");
    a.w.Prompt(CString("文字:"), 10);
    a.w.Type("c d");
    EXPECT_EQ(a.w.otherAction.calls.back(), "string c");
}

TEST(CommandWindow, ALongInputIsReadWhole)
{
    Window win;
    CTestCmdView& w = win.w;
    w.pCurrent = &w.otherAction;
    w.Prompt(CString("文字:"), 10);
    w.SetStringMode(1);
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "点a "; // 5 bytes each: 500 bytes, blanks kept in string mode
    w.Type(text.c_str());
    w.Enter();
    ASSERT_EQ(w.otherAction.calls.size(), 1u);
    EXPECT_EQ(w.otherAction.calls[0], "string " + text); // case and blanks kept
}

TEST(CommandWindow, WithoutAViewTextIsTypedAndNothingParsed)
{
    Window win;
    CTestCmdView& w = win.w;
    w.bHasView = FALSE;
    w.Type("line");
    w.Enter();
    EXPECT_TRUE(w.sent.empty());
    EXPECT_EQ(w.Last(), "命令:line");
}

TEST(CommandWindow, TypingAfterAKeywordThatStartedNothingIsNewInput)
{
    Window win;
    CTestCmdView& w = win.w;
    w.Type("rec"); // the view has no such command yet: no new prompt follows
    w.Enter();
    ASSERT_EQ(w.sent.size(), 1u);
    w.Type("3,4");
    w.Enter();
    EXPECT_EQ(w.sent.size(), 1u); // not an empty Enter repeating a command
    CString expected;
    expected.Format(40001, CString("3,4"));
    EXPECT_EQ(w.Line(w.Lines() - 2), expected.GetString());
}

// The control in a window shows exactly the model, whenever it is brought up
// to date: after every step, only at the end of a burst, or by the update
// the window posts to itself.
namespace
{
struct ShownWindow : Window
{
    ShownWindow()
    {
        static int argc = 1;
        static char arg0[] = "VorlaneTests";
        static char* argv[] = {arg0, nullptr};
        static const BOOL app = AfxWinInit(argc, argv);
        (void)app;
        const DWORD style = WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN;
        EXPECT_TRUE(w.Create(style, CRect(0, 0, 400, 120), nullptr, 220));
        w.LimitText(CQVCmdView::kTextLimit);
    }
    ~ShownWindow() { w.DestroyWindow(); }

    // Every line's text, and the colour at the start of every run.
    void ExpectControlShowsModel(const char* when)
    {
        SCOPED_TRACE(when);
        const CQVCmdLines& lines = w.GetLines();
        ASSERT_EQ(w.GetLineCount(), lines.GetLineCount());
        long nChars = lines.GetLineCount() - 1;
        for (int i = 0; i < lines.GetLineCount(); ++i)
        {
            nChars += lines.GetLineChars(i);
            ASSERT_EQ(std::string(w.FwGetLineText(i).GetString()), std::string(lines.GetLineText(i).GetString()))
                << "line " << i;
            long at = w.LineIndex(i);
            for (const CQVCmdLines::Run& run : lines.GetLine(i))
            {
                EXPECT_EQ(w.FwGetCharColor(at), run.color) << "line " << i;
                at += CString(run.text.c_str()).GetLength() -
                      (long)std::count_if(run.text.begin(), run.text.end(),
                                          [](char c) { return ((unsigned char)c & 0xC0) == 0x80; });
            }
        }
        EXPECT_EQ(lines.GetCharCount(), nChars);
        EXPECT_EQ(w.GetTextLength(), nChars);
    }
};

// One step of a session: prompts in colour, typing (CJK, one character
// outside the BMP), Backspace, Enter, and enough lines to pass the history.
void Step(CTestCmdView& w, int i)
{
    switch (i % 7)
    {
    case 0:
        w.SetColor(RGB(255, 0, 0));
        w.Prompt(CString("红色:"), 10);
        break;
    case 1:
        w.Type("点a\xF0\x9F\x98\x80");
        break;
    case 2:
        w.OnKeyDown(VK_BACK, 1, 0);
        w.OnChar(8, 1, 0);
        break;
    case 3:
        w.Prompt(CString(" 后"), ' ');
        break;
    case 4:
        w.Type("12,5");
        w.Enter();
        break;
    default:
        w.Prompt(CString(("第" + std::to_string(i) + "点:").c_str()), 10);
        break;
    }
}
} // namespace

TEST(CommandWindow, TheControlShowsTheModelWheneverItIsUpdated)
{
    const int kSteps = CQVCmdView::kMaxLines * 3; // the window is emptied on the way
    {
        ShownWindow win;
        win.w.pCurrent = &win.w.otherAction;
        for (int i = 0; i < kSteps; ++i)
        {
            Step(win.w, i);
            win.w.UpdateControl();
            if (i % 701 == 0 || i + 1 == kSteps)
                win.ExpectControlShowsModel(("step " + std::to_string(i)).c_str());
            if (HasFatalFailure())
                return;
        }
        EXPECT_LE(win.w.GetLines().GetLineCount(), CQVCmdView::kMaxLines);
    }
    // In bursts of different lengths, some of them passing an emptying.
    for (int burst : {3, 50, CQVCmdView::kMaxLines * 3})
    {
        ShownWindow win;
        win.w.pCurrent = &win.w.otherAction;
        for (int i = 0; i < kSteps; ++i)
        {
            Step(win.w, i);
            if (i % burst == burst - 1)
                win.w.UpdateControl();
        }
        win.w.UpdateControl();
        win.ExpectControlShowsModel(("bursts of " + std::to_string(burst)).c_str());
        // Emptied, and the posted update alone shows it.
        win.w.ClearAll();
        win.w.Prompt(CString("新:"), 10);
        win.w.Type("x");
        QCoreApplication::sendPostedEvents(); // what the event loop delivers first
        win.ExpectControlShowsModel("after ClearAll");
    }
}
