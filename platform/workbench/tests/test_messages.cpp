// The message functions outside modules call with a text and its length in
// bytes: they write one line into the command window of g_doc when it is a
// platform document that has one, in their colour, cut so that the line's
// code page 936 form fits 255 bytes; anything else writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVModule.h"

namespace
{
class CWindowedDoc : public CQVDoc
{
public:
    CQVCmdView* Attach()
    {
        m_pCommandView = new CQVCmdView;
        m_pCommandView->SetDocument(this);
        return m_pCommandView;
    }
};

// The lines of the window as text, and the colour of a line's first run.
std::vector<CString> Texts(const CQVCmdView* p)
{
    std::vector<CString> out;
    for (int i = 0; i < p->GetLines().GetLineCount(); ++i)
        out.push_back(p->GetLines().GetLineText(i));
    return out;
}

int FindLine(const CQVCmdView* p, const CString& text)
{
    const std::vector<CString> t = Texts(p);
    for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i)
        if (t[static_cast<size_t>(i)] == text)
            return i;
    return -1;
}

COLORREF ColourOf(const CQVCmdView* p, int i)
{
    const CQVCmdLines::Line& line = p->GetLines().GetLine(i);
    return line.empty() ? CLR_INVALID : line.front().color;
}

struct GDocScope
{
    explicit GDocScope(CDocument* p) { g_doc = p; }
    ~GDocScope() { g_doc = nullptr; }
};
} // namespace

TEST(MessageFunctions, NothingIsWrittenWithoutAPlatformDocumentThatHasAWindow)
{
    QV_MESSAGE("x", 1); // g_doc null
    CDocument foreign;
    {
        GDocScope scope(&foreign);
        QV_MESSAGE("x", 1);
        QV_ERROR_MESSAGE("x", 1);
    }
    CQVDoc bare;
    GDocScope scope(&bare);
    QV_MESSAGE1("x", 1);
    EXPECT_EQ(bare.GetCommandView(), nullptr);
}

TEST(MessageFunctions, ColoursAndTheNextPromptInTheDefaultColour)
{
    CWindowedDoc doc;
    CQVCmdView* pWindow = doc.Attach();
    GDocScope scope(&doc);

    QV_MESSAGE("green", 5);
    QV_ERROR_MESSAGE("red", 3);
    pWindow->SetColor(0x123456);
    QV_MESSAGE1("own", 3);
    pWindow->Prompt(CString("plain"), 10);

    struct Row
    {
        const char* text;
        COLORREF colour;
    };
    for (const Row& r : {Row{"green", 0x008000}, Row{"red", 0x0000FF}, Row{"own", 0x123456},
                         Row{"plain", pWindow->m_crDefault}})
    {
        SCOPED_TRACE(r.text);
        const int i = FindLine(pWindow, r.text);
        ASSERT_GE(i, 0);
        EXPECT_EQ(ColourOf(pWindow, i), r.colour);
    }
}

TEST(MessageFunctions, LengthsAreBoundedAndCutAtACharacter)
{
    CWindowedDoc doc;
    CQVCmdView* pWindow = doc.Attach();
    GDocScope scope(&doc);

    const int nLinesBefore = pWindow->GetLines().GetLineCount();
    QV_MESSAGE("ignored", -1);
    QV_MESSAGE(nullptr, 5);
    EXPECT_EQ(pWindow->GetLines().GetLineCount(), nLinesBefore);

    // Length 0: an empty line, which the window shows as its idle prompt.
    QV_MESSAGE("abc", 0);
    EXPECT_EQ(Texts(pWindow).back(), "命令:");

    const std::string ascii(300, 'a');
    QV_ERROR_MESSAGE(ascii.c_str(), 300);
    EXPECT_GE(FindLine(pWindow, CString(ascii.substr(0, 255).c_str())), 0);

    // 200 characters of two bytes each in code page 936 (three in UTF-8):
    // 127 fit in 255 bytes.
    std::string cjk;
    for (int i = 0; i < 200; ++i)
        cjk += "中";
    QV_MESSAGE(cjk.c_str(), static_cast<int>(cjk.size()));
    EXPECT_GE(FindLine(pWindow, CString(cjk.substr(0, 127 * 3).c_str())), 0);

    // A length that ends inside a character drops that character.
    QV_MESSAGE("ab中", 4);
    EXPECT_GE(FindLine(pWindow, CString("ab")), 0);
}
