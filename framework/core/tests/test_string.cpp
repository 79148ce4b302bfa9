// CString holds UTF-8 and behaves as the framework's string on bytes; the
// CP936 helpers measure and cut texts the way files and fixed fields see them.

#include "fw_core.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// 璟 峦 文: two CP936 bytes each, three UTF-8 bytes each
const char* const kJing = "\xE7\x92\x9F";
// Escapes fix the UTF-8 bytes whatever encoding the compiler assumes for the source.
const char* const kLuan = "\xE5\xB3\xA6";
const char* const kWen = "\xE6\x96\x87";
}  // namespace

TEST(CString, ConstructionAndAttributes)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_STREQ((const char*)empty, "");
    // The four forms are a copy, a repeated character, the first two bytes of a longer text, and a
    // null pointer, which counts as empty text.
    CString a("abc"), b('x', 3), c("abcdef", 2), n((const char*)nullptr);
    EXPECT_EQ(a.GetLength(), 3);
    EXPECT_EQ(b, "xxx");
    EXPECT_EQ(c, "ab");
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(a.GetAt(1), 'b');
    EXPECT_EQ(a[2], 'c');
    a.SetAt(0, 'A');
    EXPECT_EQ(a, "Abc");
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
    CString u(kJing);
    EXPECT_EQ(u.GetLength(), 3) << "lengths count UTF-8 bytes";
}

TEST(CString, ConcatenationAndComparison)
{
    CString a("ab");
    a += "cd";
    a += 'e';
    a += CString("f");
    EXPECT_EQ(a, "abcdef");
    EXPECT_EQ(CString("x") + "y", "xy");
    EXPECT_EQ("x" + CString("y"), "xy");
    EXPECT_EQ(CString("x") + 'z', "xz");
    EXPECT_EQ('w' + CString("x"), "wx");

    // byte-wise on unsigned bytes: upper case first, UTF-8 after ASCII
    EXPECT_LT(CString("A"), CString("a"));
    EXPECT_LT(CString("a"), "b");
    // The first byte is 0xE7; compared as a signed char it would be negative and sort before "z".
    EXPECT_GT(CString(kJing), "z");
    // The result is exactly -1, 0 or 1, not just a value with the right sign.
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abd").Compare("abc"), 1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abd"), -1);
    EXPECT_TRUE(CString("a") != "b");
    EXPECT_TRUE("a" == CString("a"));
    EXPECT_TRUE(CString("a") <= "a" && CString("a") >= "a");
}

TEST(CString, ExtractionClampsLikeTheFramework)
{
    CString s("Hello World");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Left(100), "Hello World");
    // A negative count is taken as 0, and one past the end as the whole string.
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(5), "World");
    EXPECT_EQ(s.Right(100), "Hello World");
    EXPECT_EQ(s.Mid(6), "World");
    EXPECT_EQ(s.Mid(6, 3), "Wor");
    EXPECT_EQ(s.Mid(6, 100), "World");
    EXPECT_EQ(s.Mid(100), "");
    // The negative start moves to 0 while the count stays 2, giving "He".
    EXPECT_EQ(s.Mid(-3, 2), "He");
    // The argument is a set of characters, not a substring: H, e, l and l belong to it and the o
    // ends the span.
    EXPECT_EQ(s.SpanIncluding("leH"), "Hell");
    EXPECT_EQ(s.SpanExcluding(" "), "Hello");
}

TEST(CString, Searching)
{
    // The commas are at indexes 1, 3 and 4, and the final c is at 5.
    CString s("a,b,,c");
    EXPECT_EQ(s.Find(','), 1);
    EXPECT_EQ(s.Find(',', 2), 3);
    EXPECT_EQ(s.Find(',', 5), -1);
    EXPECT_EQ(s.Find(',', 100), -1);
    EXPECT_EQ(s.Find(",,"), 3);
    // The start index is itself searched, so a match beginning exactly there is found.
    EXPECT_EQ(s.Find("b,", 2), 2);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind(','), 4);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest match in the string wins, not the first character of the set: b at 2 comes
    // before c at 5.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    // Positions are byte offsets: the first character fills 0 to 2, the comma is at 3 and the next
    // character starts at 4.
    CString u = CString(kJing) + "," + kLuan;
    EXPECT_EQ(u.Find(','), 3);
    EXPECT_EQ(u.Find(kLuan), 4);
}

TEST(CString, Modification)
{
    CString s("a-b-c");
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_EQ(s, "a+b+c");
    EXPECT_EQ(s.Replace("+", "--"), 2);
    EXPECT_EQ(s, "a--b--c");
    EXPECT_EQ(s.Replace("--", ""), 2);
    EXPECT_EQ(s, "abc");
    // An empty pattern would match everywhere, so it replaces nothing and returns 0.
    EXPECT_EQ(s.Replace("", "x"), 0);
    CString r("aXbXX");
    EXPECT_EQ(r.Remove('X'), 3);
    EXPECT_EQ(r, "ab");
    // Insert returns the new length, not the position.
    EXPECT_EQ(r.Insert(1, '-'), 3);
    EXPECT_EQ(r, "a-b");
    // An index beyond the end appends.
    r.Insert(100, "!");
    EXPECT_EQ(r, "a-b!");
    r.Delete(1, 2);
    EXPECT_EQ(r, "a!");

    CString c = CString("MiXed ") + kWen;
    c.MakeUpper();
    EXPECT_EQ(c, CString("MIXED ") + kWen) << "only ASCII letters change case";
    c.MakeLower();
    EXPECT_EQ(c, CString("mixed ") + kWen);
    CString rev = CString("ab") + kJing;
    // Reversing byte by byte would turn E7 92 9F into 9F 92 E7, which is not valid UTF-8.
    rev.MakeReverse();
    EXPECT_EQ(rev, CString(kJing) + "ba") << "characters stay whole";
}

TEST(CString, Trimming)
{
    CString s(" \t\r\n text \n ");
    s.TrimLeft();
    EXPECT_EQ(s, "text \n ");
    s.TrimRight();
    EXPECT_EQ(s, "text");
    CString t("xxabxx");
    t.Trim('x');
    EXPECT_EQ(t, "ab");
    CString u("-+a+-");
    // The string lists characters to strip in any order, so the leading "-+" goes although it is
    // not the sequence "+-".
    u.TrimLeft("+-");
    EXPECT_EQ(u, "a+-");
    u.TrimRight("+-");
    EXPECT_EQ(u, "a");
    CString all("   ");
    all.Trim();
    EXPECT_TRUE(all.IsEmpty());
    CString w = CString(" ") + kWen + " ";
    // Only the blanks may go; the bytes above 0x7F in the character must not be taken for white
    // space.
    w.Trim();
    EXPECT_EQ(w, kWen);
}

TEST(CString, FormatIsPrintfStyleAndTakesStrings)
{
    CString s;
    s.Format("%d|%5.2f|%s|%c|%x", 42, 3.14159, "str", 'q', 255u);
    EXPECT_EQ(s, "42| 3.14|str|q|ff");
    CString name("layer");
    // A CString and a std::string can both be passed for %s without a cast.
    s.Format("%s-%s", name, std::string("std"));
    EXPECT_EQ(s, "layer-std");
    // The new text must be complete before the old one is released, since both arguments read from
    // s.
    s.Format("%s%s", s, s);  // arguments pointing into the result
    EXPECT_EQ(s, "layer-stdlayer-std");
    s.Format("%lf", 0.5);
    EXPECT_EQ(s, "0.500000");
    CString big;
    // The zero-padded width makes 300 characters, more than a small fixed buffer would hold.
    big.Format("%0300d", 1);
    EXPECT_EQ(big.GetLength(), 300);
    s.AppendFormat(" %d", 7);
    EXPECT_EQ(s, "0.500000 7");
}

TEST(CString, LoadStringOfAnUnknownIdFails)
{
    CString s("keep");
    // The check relies on no registered module holding a string with this id.
    EXPECT_FALSE(s.LoadString(0xFFFE));
}

TEST(CString, BufferAccess)
{
    CString s;
    // The caller writes straight into the string's storage and must stay within the 10 characters
    // asked for.
    char* p = s.GetBuffer(10);
    std::strcpy(p, "hello");
    // Without a length, ReleaseBuffer measures up to the NUL, so the text written must be
    // terminated.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    // Asking for 0 does not shrink the string: "hello" is still there, and ReleaseBuffer(2) is
    // what cuts it to "ha".
    p = s.GetBuffer(0);
    p[1] = 'a';
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ha");
    // The length is already 4 after this call, so no ReleaseBuffer follows; the first two
    // characters are kept and the two new ones must be filled in.
    p = s.GetBufferSetLength(4);
    p[2] = 'x';
    p[3] = 'y';
    EXPECT_EQ(s, "haxy");
}

TEST(CString, CP936ByteLength)
{
    EXPECT_EQ(FwCP936Length(""), 0);
    EXPECT_EQ(FwCP936Length("abc"), 3);
    EXPECT_EQ(FwCP936Length(kJing), 2);
    // CP936 needs 1 + 2 + 2 + 1 = 6 bytes where the UTF-8 text has 8.
    EXPECT_EQ(FwCP936Length((CString("a") + kJing + kLuan + "b").GetString()), 6);
    EXPECT_EQ(FwCP936Length("\xE2\x82\xAC"), 1) << "the euro sign is the single byte 0x80 in CP936";
    EXPECT_EQ(FwCP936Length("\xF0\x9F\x98\x80"), 1) << "a character CP936 lacks becomes '?'";
}

TEST(CString, CP936CutNeverSplitsACharacter)
{
    const CString text = CString("a") + kJing + kLuan + "b";  // CP936: 1 + 2 + 2 + 1 bytes
    struct Case {
        int max;
        CString want;
    };
    // The limits count CP936 bytes although the text is UTF-8. At 4, "a" and one character use 3
    // bytes and the last byte stays unused; a negative limit acts as 0.
    const Case cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a"},  // 璟 would need bytes 2 and 3
        {3, CString("a") + kJing},
        {4, CString("a") + kJing},
        {5, CString("a") + kJing + kLuan},
        {6, text},
        {100, text},
        {-1, ""},
    };
    for (const Case& c : cases) {
        CString cut = FwCP936Cut(text, c.max);
        EXPECT_EQ(cut, c.want) << "max " << c.max;
        // The limit is raised to 0 here because a length cannot be below a negative max.
        EXPECT_LE(FwCP936Length(cut), std::max(c.max, 0));
    }
}

TEST(CString, CP936FixedFieldsAreCutAndTerminated)
{
    char field[128];
    // Filling with Z first exposes any byte the copy leaves unwritten.
    std::memset(field, 'Z', sizeof field);
    CString longName('n', 130);
    // One byte is kept for the NUL, so 127 of the 130 characters fit; the return value does not
    // count the terminator.
    EXPECT_EQ(FwCopyToCP936Field(field, 128, longName), 127);
    EXPECT_EQ(field[126], 'n');
    EXPECT_EQ(field[127], '\0');
    EXPECT_EQ(FwCP936FieldToString(field, 128), CString('n', 127));

    std::memset(field, 'Z', sizeof field);
    // 未命名 ("unnamed") in CP936, the rest NUL
    EXPECT_EQ(FwCopyToCP936Field(field, 128, "\xE6\x9C\xAA\xE5\x91\xBD\xE5\x90\x8D"), 6);
    const unsigned char want[] = {0xCE, 0xB4, 0xC3, 0xFC, 0xC3, 0xFB};
    EXPECT_EQ(std::memcmp(field, want, 6), 0);
    // The whole rest of the field is zeroed, not just the byte after the text, so no old bytes
    // remain in it.
    for (int i = 6; i < 128; i++) ASSERT_EQ(field[i], '\0');
    EXPECT_EQ(FwCP936FieldToString(field, 128), "\xE6\x9C\xAA\xE5\x91\xBD\xE5\x90\x8D");

    // an odd limit falls before a double-byte character
    char small[4];
    // Of the 4 bytes 3 are usable: "a" and the first character fill them, and the second character
    // is dropped whole.
    EXPECT_EQ(FwCopyToCP936Field(small, 4, (CString("a") + kJing + kLuan).GetString()), 3);
    EXPECT_EQ(FwCP936FieldToString(small, 4), CString("a") + kJing);

    // a field without a NUL is read to its end
    const char full[3] = {'a', 'b', 'c'};
    // The size argument bounds the read, so a completely filled field needs no terminator.
    EXPECT_EQ(FwCP936FieldToString(full, 3), "abc");
}

TEST(CString, CP936ConversionRoundTripsAndReplacesWhatItCannotHold)
{
    const CString text = CString("x ") + kJing + kLuan + kWen + " (*.pre)";
    std::string cp = FwUtf8ToCP936(text.str());
    EXPECT_EQ(cp.size(), 16u);  // 2 + 3 characters of 2 bytes + 8
    EXPECT_EQ(FwCP936ToUtf8(cp), text.str());
    // The literal is split because "\x80b" would be read as one longer hex escape. The four bytes
    // of the character become a single '?'.
    EXPECT_EQ(FwUtf8ToCP936("a\xF0\x9F\x98\x80" "b"), "a?b");
    // Only the bad byte is replaced and decoding resumes right after it, so the b survives.
    EXPECT_EQ(FwUtf8ToCP936("a\xFF" "b"), "a?b") << "invalid UTF-8";
    EXPECT_EQ(FwCP936ToUtf8("a\xFF" "b"), "a?b") << "invalid CP936";
    EXPECT_EQ(FwCP936ToUtf8("a\xCE"), "a?") << "a lead byte cut off at the end";
    // The explicit length 4 is needed because the text contains a NUL byte. Low byte first, 9F 74
    // is the unit 0x749F, which takes three bytes in UTF-8.
    EXPECT_EQ(FwUtf16LEToUtf8(std::string("a\0\x9F\x74", 4)), "a\xE7\x92\x9F");
}
