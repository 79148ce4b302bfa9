#pragma once
// CLexicalAnalyser: cuts one command-window line into tokens.
//
// It knows nothing of commands: the command window fills the symbol table
// with its punctuation and keywords, each with the token kind it wants back,
// and reads the tokens in order. Kinds 0 to 7 are the analyser's own (see
// the enum); a symbol reports its own kind, 8 and up.

#include "fw_core.h"

#include "VorlaneExport.h"

// Token kinds of the analyser itself.
enum
{
    TOKEN_NONE = 0,    // what peeking past the end yields
    TOKEN_WORD = 1,    // a letter, then letters, digits or "_"
    TOKEN_INTEGER = 2, // digits without a point, within int
    TOKEN_REAL = 3,    // digits and one point (or digits beyond int), finite and not 0
    TOKEN_STRING = 4,  // between double quotes (an unterminated one runs to the end)
    TOKEN_ERROR = 5,   // any other byte, and a number that cannot be a value
    TOKEN_EOL = 6,     // CR directly followed by LF
    TOKEN_END = 7,     // always the last token
    TOKEN_SYMBOL = 8   // first kind free for symbols
};

class VORLANE_API CSymbol
{
public:
    CSymbol() : m_nKind(0) {}
    CSymbol(const CString& strName, int nKind) : m_strName(strName), m_nKind(nKind) {}
    virtual ~CSymbol() {}

    CString m_strName; // the text to recognise
    int m_nKind;       // the kind reported when it is recognised
};

class VORLANE_API CToken
{
public:
    CToken() : m_nKind(TOKEN_NONE) { m_value.d = 0.0; }
    virtual ~CToken() {}

    int m_nKind;
    CString m_strText; // a word's, number's or quoted string's characters
    union {
        int i;    // kind 2
        double d; // kind 3
    } m_value;
};
static_assert(sizeof(CToken::m_value) == 8);

class VORLANE_API CLexicalAnalyser
{
public:
    CLexicalAnalyser();
    virtual ~CLexicalAnalyser();

    // Inserts a copy at its place: longer names first, among equal lengths
    // the later one first; the second symbol of a table always goes behind
    // the first.
    void AddSymbol(CSymbol symbol);
    // Replaces the tokens by those of the text, ending with a TOKEN_END; the
    // read position goes to the first.
    void Analyse(const char* text);
    CToken* PeekToken(CToken* pOut);
    CToken* GetToken(CToken* pOut);

    int GetSymbolCount() const { return m_symbols.GetSize(); }
    const CSymbol& GetSymbol(int i) const { return m_symbols[i]; }

protected:
    void AddToken(CToken token);
    // TRUE when [start, start + count) lies inside the text and is all ASCII
    // letters and digits.
    static BOOL IsAlnumRun(const CString& text, int start, int count);

private:
    // Reads the number starting at p; returns the position after it.
    int ReadNumber(const CString& text, int p);

    POSITION m_posCurrent;
    CArray<CSymbol, CSymbol&> m_symbols;
    CList<CToken, CToken&> m_tokens;
};
