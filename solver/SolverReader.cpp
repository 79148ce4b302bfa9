/*
 * Turns characters from a C stream into numbers in two stages. A state machine gathers the token
 * in m_token, with one grammar for both kinds of number and a flag that shuts out the point and
 * exponent for integers; the conversion then must use up the whole token before the caller's
 * variable is written.
 */
#include "SolverReader.h"

#include <charconv>
#include <system_error>

namespace {
inline bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
}  // namespace

// Collects the longest prefix that can still become a number, as the C
// library's scanf does; the character that ends it is pushed back. The token
// is complete only in an accepting state.
bool CQVSolverReader::Scan(bool integer)
{
    m_token.clear();
    if (!m_f)
        return false;
    int c;
    do {
        c = std::getc(m_f);
    } while (c != EOF && IsBlank(c));

    enum State { Start, Sign, Int, DotNoInt, Frac, Exp, ExpSign, ExpDigit };
    State st = Start;
    // The first pass uses the non-blank character left by the skip loop; getc runs only between
    // passes.
    for (;; c = std::getc(m_f)) {
        if (c == EOF)
            break;
        State next;
        bool ok = true;
        switch (st) {
        case Start:
            if (c == '+' || c == '-') next = Sign;
            else if (IsDigit(c)) next = Int;
            else if (c == '.' && !integer) next = DotNoInt;
            else ok = false;
            break;
        case Sign:
            if (IsDigit(c)) next = Int;
            else if (c == '.' && !integer) next = DotNoInt;
            else ok = false;
            break;
        case Int:
            if (IsDigit(c)) next = Int;
            else if (c == '.' && !integer) next = Frac;
            else if ((c == 'e' || c == 'E') && !integer) next = Exp;
            else ok = false;
            break;
        // A point with no digit before it needs one after it: "." fails, while "5." goes from Int
        // to Frac and is accepted.
        case DotNoInt:
            if (IsDigit(c)) next = Frac;
            else ok = false;
            break;
        case Frac:
            if (IsDigit(c)) next = Frac;
            else if (c == 'e' || c == 'E') next = Exp;
            else ok = false;
            break;
        case Exp:
            if (c == '+' || c == '-') next = ExpSign;
            else if (IsDigit(c)) next = ExpDigit;
            else ok = false;
            break;
        case ExpSign:
        case ExpDigit:
            if (IsDigit(c)) next = ExpDigit;
            else ok = false;
            break;
        }
        if (!ok) {
            // Only this one character goes back, since ungetc guarantees no more. After a failure
            // such as "1e+x" the stream stands at "x" and "1e+" is lost. ReadInt on "1.5" yields 1
            // and leaves ".5" for the next read.
            std::ungetc(c, m_f);
            break;
        }
        m_token.push_back(static_cast<char>(c));
        st = next;
    }
    return st == Int || st == Frac || st == ExpDigit;
}

namespace {
// Converts a whole token; from_chars takes no leading '+', and consults no
// locale.
template <class T, class... Format>
bool Convert(const std::string& token, T& v, Format... format)
{
    const char* b = token.data();
    const char* e = b + token.size();
    if (b != e && *b == '+')
        ++b;
    // Parsed into a local, so an out-of-range token such as "99999999999" for a 32-bit int leaves
    // v untouched.
    T value{};
    const auto res = std::from_chars(b, e, value, format...);
    if (res.ec != std::errc() || res.ptr != e)
        return false;
    v = value;
    return true;
}
}  // namespace

bool CQVSolverReader::ReadInt(int& v)
{
    return Scan(true) && Convert(m_token, v);
}

bool CQVSolverReader::ReadDouble(double& v)
{
    return Scan(false) && Convert(m_token, v, std::chars_format::general);
}
