// The command-line lexer: token kinds and values, symbol order, keyword edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LexicalAnalyser.h"

namespace
{
// The symbols the command window gives the lexer: punctuation, then a few
// keywords with their kinds (13 + the item index).
enum
{
    K_COMMA = 8,
    K_MINUS,
    K_LESS,
    K_AT,
    K_QUOTE,
    K_LINE = 13 + 3,
    K_RECT = 13 + 4,
    K_REDRAW = 13 + 18,
    K_PAN = 13 + 30
};

struct Tok
{
    int kind;
    std::string text;
    double value; // int or real as a double; ignored for other kinds
};

std::vector<Tok> Lex(const char* line)
{
    CLexicalAnalyser lexer;
    for (const char* s : {",", "-", "<", "@", "'"})
        lexer.AddSymbol(CSymbol(s, K_COMMA + (int)(std::string(",-<@'").find(s[0]))));
    lexer.AddSymbol(CSymbol("line", K_LINE));
    lexer.AddSymbol(CSymbol("l", K_LINE));
    lexer.AddSymbol(CSymbol("rectangle", K_RECT));
    lexer.AddSymbol(CSymbol("rec", K_RECT));
    lexer.AddSymbol(CSymbol("redraw", K_REDRAW));
    lexer.AddSymbol(CSymbol("r", K_REDRAW));
    lexer.AddSymbol(CSymbol("pan", K_PAN));
    lexer.AddSymbol(CSymbol("p", K_PAN));
    lexer.Analyse(line);
    std::vector<Tok> out;
    CToken t;
    do
    {
        lexer.GetToken(&t);
        double v = t.m_nKind == TOKEN_INTEGER ? t.m_value.i : t.m_nKind == TOKEN_REAL ? t.m_value.d : 0.0;
        out.push_back({t.m_nKind, t.m_strText.str(), v});
    } while (t.m_nKind != TOKEN_END && t.m_nKind != TOKEN_NONE);
    return out;
}

std::string Kinds(const std::vector<Tok>& toks)
{
    std::string s;
    for (const Tok& t : toks)
        s += (s.empty() ? "" : " ") + std::to_string(t.kind);
    return s;
}
} // namespace

TEST(Lexer, TokenKindsOfTypicalLines)
{
    struct Case
    {
        const char* line;
        const char* kinds;
    } cases[] = {
        {"", "7"},
        {"   \t ", "7"},
        {"12,5", "2 8 2 7"},
        {"-3.5", "9 3 7"},
        {".5", "3 7"},
        {"0", "2 7"},
        {".", "5 7"},          // a real of value 0 is an error
        {"0.0", "5 7"},
        {"1.2.3", "5 7"},      // more than one point is a typo, not 1.2
        {"1.2.3,4", "5 8 2 7"},
        {"99999999999", "3 7"}, // beyond int: kept as a real
        {"rec", "17 7"},
        {"rectangle", "17 7"},
        {"rect", "1 7"},       // "rec" followed by a letter is not the keyword
        {"2p", "2 43 7"},
        {"line1", "1 7"},
        {"line,", "16 8 7"},
        {"10,20<", "2 8 2 10 7"},
        {"@10<90", "11 2 10 2 7"},
        {"'z", "12 1 7"},
        {"\"a b\"c", "4 1 7"},
        {"\"open", "4 7"},     // an unterminated quote runs to the end
        {"a\r\nb", "1 6 1 7"},
        {"#", "5 7"},
        {"\xe7\x82\xb9", "5 5 5 7"}, // each byte of a CJK character
        {"foo_bar9", "1 7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(Lex(c.line)), c.kinds) << '"' << c.line << '"';
}

TEST(Lexer, ValuesAndTexts)
{
    auto t = Lex("12,5");
    EXPECT_EQ(t[0].value, 12);
    EXPECT_EQ(t[0].text, "12");
    EXPECT_EQ(t[2].value, 5);
    EXPECT_DOUBLE_EQ(Lex(".5")[0].value, 0.5);
    EXPECT_DOUBLE_EQ(Lex("-3.5")[1].value, 3.5);
    EXPECT_DOUBLE_EQ(Lex("99999999999")[0].value, 99999999999.0);
    EXPECT_EQ(Lex("2147483647")[0].kind, TOKEN_INTEGER);
    EXPECT_EQ(Lex("2147483647")[0].value, 2147483647);
    EXPECT_EQ(Lex("2147483648")[0].kind, TOKEN_REAL);
    EXPECT_EQ(Lex("\"a b\"c")[0].text, "a b");
    EXPECT_EQ(Lex("\"a b\"c")[1].text, "c");

    // A 400-digit number is infinite as a double: an error, never a value.
    const std::string huge(400, '9');
    EXPECT_EQ(Kinds(Lex(huge.c_str())), "5 7");
    EXPECT_EQ(Kinds(Lex((huge + ".5").c_str())), "5 7");
}

TEST(Lexer, SymbolOrderKeepsTheSecondSymbolBehindTheFirst)
{
    CLexicalAnalyser lexer;
    for (const char* s : {",", "-", "<", "@", "'", "undo", "u"})
        lexer.AddSymbol(CSymbol(s, 8));
    std::string order;
    for (int i = 0; i < lexer.GetSymbolCount(); ++i)
        order += lexer.GetSymbol(i).m_strName.str() + " ";
    EXPECT_EQ(order, "undo u ' @ < , - ");
}

TEST(Lexer, SymbolAtTheEndOfTheLineAndPeekPastTheEnd)
{
    // The comparison is bounded by what is left of the line.
    EXPECT_EQ(Kinds(Lex("li")), "1 7");
    EXPECT_EQ(Kinds(Lex("l")), "16 7");

    CLexicalAnalyser lexer;
    lexer.Analyse("x");
    CToken t;
    EXPECT_EQ(lexer.GetToken(&t)->m_nKind, TOKEN_WORD);
    EXPECT_EQ(lexer.PeekToken(&t)->m_nKind, TOKEN_END);
    EXPECT_EQ(lexer.GetToken(&t)->m_nKind, TOKEN_END);
    EXPECT_EQ(lexer.GetToken(&t)->m_nKind, TOKEN_NONE);
    // A new line discards the old tokens.
    lexer.Analyse("3");
    EXPECT_EQ(lexer.GetToken(&t)->m_nKind, TOKEN_INTEGER);
}
