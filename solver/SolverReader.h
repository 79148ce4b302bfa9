// SolverReader.h — locale-independent number reading from the solver input
// stream ("stability.txt").
//
// The section readers read formatted input ("%d", "%lf"); under a
// decimal-comma process locale "%lf" would stop at the point of "1.2345".
// This scanner reads the same token syntax from the
// FILE* with getc and converts with std::from_chars, which never consults the
// locale. It reads one character past a number and pushes that one back with
// ungetc, as fscanf does, so the stream stays usable by later readers.
#pragma once

#include <cstdio>
#include <string>

class CQVSolverReader
{
public:
    explicit CQVSolverReader(std::FILE* f) : m_f(f) {}

    // Skips blanks and line breaks (line structure carries no meaning), then
    // reads a decimal integer [+-]?[0-9]+. On failure the target is left as
    // it was and false is returned.
    bool ReadInt(int& v);
    // Skips blanks, then reads [+-]?(digits[.digits]|.digits)([eE][+-]?digits)?.
    // Infinities, NaNs, hexadecimal forms and values out of the range of double
    // are not numbers here: every value read is finite.
    bool ReadDouble(double& v);

private:
    bool Scan(bool integer);

    std::FILE* m_f;
    std::string m_token;
};
