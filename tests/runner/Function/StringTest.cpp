#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Math.h"
#include "Runner/Runner_Error.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

// An argument list for one call; the values are released with it.
struct Args {
    std::vector<DynValue> values;
    ~Args() {
        for (DynValue& v : values) Value_Release(&v);
    }
};

DynValue S(const char* text) { return MakeString(text); }
DynValue N(double d) { return Value_Real(d); }
// A value whose text reads as null without an error.
DynValue Null() {
    DynValue v = Value_Undefined();
    v.obj = nullptr;
    v.kind = VALUE_OBJECT;
    return v;
}

DynValue Call(BuiltinFunction f, Args& args) {
    DynValue result = Value_Undefined();
    f(&result, nullptr, nullptr, int(args.values.size()), args.values.data());
    return result;
}

std::string Text(BuiltinFunction f, std::vector<DynValue> values) {
    Args args{std::move(values)};
    DynValue result = Call(f, args);
    std::string text = "<not a string>";
    if (Value_Kind(&result) == VALUE_STRING && result.str && result.str->text) {
        text = result.str->text;
        EXPECT_EQ(size_t(result.str->length), text.size()) << "record length";
    }
    Value_Release(&result);
    return text;
}

double Real(BuiltinFunction f, std::vector<DynValue> values) {
    Args args{std::move(values)};
    DynValue result = Call(f, args);
    EXPECT_EQ(Value_Kind(&result), VALUE_REAL);
    double d = result.real;
    Value_Release(&result);
    return d;
}

struct TextCase {
    const char* name;
    BuiltinFunction function;
    std::vector<DynValue> args;
    std::string expected;
};

struct RealCase {
    const char* name;
    BuiltinFunction function;
    std::vector<DynValue> args;
    double expected;
};

void ExpectTexts(std::vector<TextCase> cases) {
    for (TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.function, std::move(c.args)), c.expected);
    }
}

void ExpectReals(std::vector<RealCase> cases) {
    for (RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Real(c.function, std::move(c.args)), c.expected);
    }
}

TEST(StringBuiltins, ConvertCharactersAndCodePoints) {
    ExpectTexts({
        {"chr 65", F_Chr, {N(65)}, "A"},
        {"chr 233", F_Chr, {N(233)}, "\xC3\xA9"},
        {"chr 0x20AC", F_Chr, {N(0x20AC)}, "\xE2\x82\xAC"},
        {"chr 0", F_Chr, {N(0)}, ""},
        {"chr -1", F_Chr, {N(-1)}, "\x7F"},
        {"chr -128", F_Chr, {N(-128)}, ""},
        {"chr 0x10041", F_Chr, {N(0x10041)}, "\xE0\x81\x81"},
        {"ansi_char 0x141", F_AnsiChar, {N(0x141)}, "A"},
        {"ansi_char 0xE9", F_AnsiChar, {N(0xE9)}, "\xE9"},
        {"ansi_char 0", F_AnsiChar, {N(0)}, ""},
    });
    ExpectReals({
        {"ord e-acute", F_Ord, {S("\xC3\xA9")}, 233},
        {"ord euro", F_Ord, {S("\xE2\x82\xAC" "a")}, 0x20AC},
        {"ord empty", F_Ord, {S("")}, 0},
        {"ord null", F_Ord, {Null()}, 0},
    });
}

TEST(StringBuiltins, StringGivesTheTextFormAndSharesTexts) {
    ExpectTexts({
        {"integer real", F_String, {N(2)}, "2"},
        {"fraction", F_String, {N(3.14159)}, "3.14"},
        {"undefined", F_String, {Value_Undefined()}, "undefined"},
        {"null text", F_String, {Null()}, "null"},
    });

    Args args{{S("h\xC3\xA9llo")}};
    DynValue result = Call(F_String, args);
    EXPECT_EQ(result.str, args.values[0].str);
    EXPECT_EQ(args.values[0].str->refCount, 2);
    Value_Release(&result);
}

TEST(StringBuiltins, FormatPrintsAFixedFieldWhateverItsSize) {
    ExpectTexts({
        {"pi", F_StringFormat, {N(3.14159), N(5), N(2)}, "   3.14"},
        {"two", F_StringFormat, {N(2), N(3), N(0)}, "  2"},
        {"text passes", F_StringFormat, {S("text"), N(3), N(0)}, "text"},
        {"narrow field", F_StringFormat, {N(-12.5), N(1), N(1)}, "-12.5"},
        {"negative width pads right", F_StringFormat, {N(3.5), N(-6), N(1)}, "3.5  "},
        {"negative decimals print none", F_StringFormat, {N(3.7), N(5), N(-1)}, "   4"},
        {"ties round to even", F_StringFormat, {N(0.125), N(0), N(2)}, "0.12"},
    });

    // Texts far beyond the old 256-byte buffer come out whole.
    std::string huge = Text(F_StringFormat, {N(1e308), N(0), N(2)});
    EXPECT_EQ(huge.size(), 309u + 3u);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");

    // Absurd widths and precisions are held to 4096 characters.
    std::string wide = Text(F_StringFormat, {N(1), N(2000000000), N(0)});
    EXPECT_EQ(wide.size(), 4096u);
    EXPECT_EQ(wide.back(), '1');
    std::string precise = Text(F_StringFormat, {N(1), N(0), N(2147483647)});
    EXPECT_EQ(precise.size(), 2u + 4096u);
    std::string wrapped = Text(F_StringFormat, {N(1), N(2147483647), N(2147483647)});
    EXPECT_EQ(wrapped.size(), 2u + 4096u);
}

TEST(StringBuiltins, MeasureAndSearchInCharacters) {
    ExpectReals({
        {"length", F_StringLength, {S("h\xC3\xA9llo")}, 5},
        {"length null", F_StringLength, {Null()}, 0},
        {"byte length", F_StringByteLength, {S("h\xC3\xA9llo")}, 6},
        {"byte length null", F_StringByteLength, {Null()}, 0},
        {"pos", F_StringPos, {S("l"), S("hello")}, 3},
        {"pos after multibyte", F_StringPos, {S("l"), S("h\xC3\xA9llo")}, 3},
        {"pos multibyte", F_StringPos, {S("\xE2\x82\xAC"), S("a\xC3\xA9\xE2\x82\xAC")}, 3},
        {"pos empty needle", F_StringPos, {S(""), S("hello")}, 0},
        {"pos absent", F_StringPos, {S("z"), S("hello")}, 0},
        {"pos null", F_StringPos, {Null(), S("hello")}, 0},
        {"count overlapping", F_StringCount, {S("aa"), S("aaaa")}, 3},
        {"count aa in aaa", F_StringCount, {S("aa"), S("aaa")}, 2},
        {"count multibyte", F_StringCount, {S("\xC3\xA9"), S("\xC3\xA9\xC3\xA9")}, 2},
        {"count empty needle", F_StringCount, {S(""), S("a\xC3\xA9" "c")}, 3},
        {"count in empty", F_StringCount, {S("a"), S("")}, 0},
        {"count null", F_StringCount, {S("a"), Null()}, 0},
        {"count none", F_StringCount, {S("x"), S("abc")}, 0},
    });
}

TEST(StringBuiltins, ReadCharactersAndBytesByPosition) {
    ExpectTexts({
        {"char_at 0", F_StringCharAt, {S("abc"), N(0)}, "a"},
        {"char_at multibyte", F_StringCharAt, {S("a\xE2\x82\xAC" "c"), N(2)}, "\xE2\x82\xAC"},
        {"char_at after multibyte", F_StringCharAt, {S("\xC3\xA9" "bc"), N(2)}, "b"},
        {"char_at past end", F_StringCharAt, {S("abc"), N(4)}, ""},
        {"char_at null", F_StringCharAt, {Null(), N(1)}, ""},
    });
    ExpectReals({
        {"ord_at", F_StringOrdAt, {S("a\xC3\xA9"), N(2)}, 0xE9},
        {"ord_at below 1", F_StringOrdAt, {S("abc"), N(-7)}, 'a'},
        {"ord_at past end", F_StringOrdAt, {S("abc"), N(4)}, -1},
        {"ord_at null", F_StringOrdAt, {Null(), N(1)}, -1},
        {"byte_at signed", F_StringByteAt, {S("\xC3\xA9"), N(1)}, -61},
        {"byte_at continuation", F_StringByteAt, {S("\xC3\xA9"), N(2)}, -87},
        {"byte_at below 1", F_StringByteAt, {S("abc"), N(0)}, 'a'},
        {"byte_at past end", F_StringByteAt, {S("abc"), N(99)}, 'c'},
        {"byte_at empty", F_StringByteAt, {S(""), N(1)}, 0},
    });
}

TEST(StringBuiltins, SetByteAtReportsPositionsOutsideTheText) {
    ErrorCapture capture;
    g_ErrorOccurred = false;
    EXPECT_EQ(Text(F_StringSetByteAt, {S("abc"), N(2), N(65)}), "aAc");
    EXPECT_EQ(Text(F_StringSetByteAt, {S("abc"), N(3), N(0x1E9)}), "ab\xE9");
    EXPECT_FALSE(g_ErrorOccurred);

    for (double position : {0.0, 4.0, -1.0}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(Text(F_StringSetByteAt, {S("abc"), N(position), N(65)}), "abc");
        EXPECT_TRUE(g_ErrorOccurred);
        g_ErrorOccurred = false;
    }
}

TEST(StringBuiltins, CopyDeleteAndInsertWorkOnCharacters) {
    const char* word = "h\xC3\xA9l\xE2\x82\xAC" "o";  // h é l € o
    ExpectTexts({
        {"copy", F_StringCopy, {S("hello"), N(2), N(3)}, "ell"},
        {"copy from 0", F_StringCopy, {S("hello"), N(0), N(2)}, "he"},
        {"copy to end", F_StringCopy, {S("hello"), N(4), N(99)}, "lo"},
        {"copy past end", F_StringCopy, {S("hello"), N(9), N(2)}, ""},
        {"copy negative count", F_StringCopy, {S("hello"), N(2), N(-2)}, ""},
        {"copy multibyte", F_StringCopy, {S(word), N(2), N(3)}, "\xC3\xA9l\xE2\x82\xAC"},
        {"copy null", F_StringCopy, {Null(), N(1), N(2)}, ""},
        {"delete", F_StringDelete, {S("hello"), N(2), N(2)}, "hlo"},
        {"delete none", F_StringDelete, {S("hello"), N(2), N(0)}, "hello"},
        {"delete past end", F_StringDelete, {S("hello"), N(9), N(1)}, "hello"},
        {"delete to end", F_StringDelete, {S("hello"), N(4), N(99)}, "hel"},
        {"delete multibyte", F_StringDelete, {S(word), N(2), N(3)}, "ho"},
        {"insert first", F_StringInsert, {S("XY"), S("hello"), N(1)}, "XYhello"},
        {"insert past end", F_StringInsert, {S("XY"), S("hello"), N(99)}, "helloXY"},
        {"insert below 1", F_StringInsert, {S("XY"), S("hello"), N(-5)}, "XYhello"},
        {"insert multibyte", F_StringInsert, {S("\xE2\x82\xAC"), S(word), N(3)},
         "h\xC3\xA9\xE2\x82\xAC" "l\xE2\x82\xAC" "o"},
        {"insert into null", F_StringInsert, {S("XY"), Null(), N(1)}, "XY"},
    });
}

TEST(StringBuiltins, CaseMappingFollowsUnicodeNotTheLocale) {
    ExpectTexts({
        {"lower", F_StringLower, {S("\xC3\x80\xC3\x89\xC3\x8E Stra\xC3\x9F" "e \xCE\xA3")},
         "\xC3\xA0\xC3\xA9\xC3\xAE stra\xC3\x9F" "e \xCF\x83"},
        {"upper", F_StringUpper, {S("h\xC3\xA9llo \xC3\xBF")}, "H\xC3\x89LLO \xC5\xB8"},
        // U+0250 (two bytes) upper-cases to U+2C6F (three): the result grows.
        {"upper grows", F_StringUpper, {S("\xC9\x90\xC9\x90")}, "\xE2\xB1\xAF\xE2\xB1\xAF"},
        // The Kelvin sign (three bytes) lower-cases to k (one).
        {"lower shrinks", F_StringLower, {S("\xE2\x84\xAA")}, "k"},
        {"lower null", F_StringLower, {Null()}, ""},
    });
}

TEST(StringBuiltins, RepeatAndFilter) {
    ExpectTexts({
        {"repeat", F_StringRepeat, {S("ab"), N(3)}, "ababab"},
        {"repeat multibyte", F_StringRepeat, {S("\xC3\xA9"), N(2)}, "\xC3\xA9\xC3\xA9"},
        {"repeat 0", F_StringRepeat, {S("ab"), N(0)}, ""},
        {"repeat negative", F_StringRepeat, {S("ab"), N(-3)}, ""},
        {"letters", F_StringLetters, {S("a1\xC3\xA9-B")}, "aB"},
        {"digits", F_StringDigits, {S("a1\xC3\xA9-2")}, "12"},
        {"letters and digits", F_StringLettersdigits, {S("a1\xC3\xA9-B\xD9\xA3" "9")}, "a1B9"},
    });

    ErrorCapture capture;
    g_ErrorOccurred = false;
    EXPECT_EQ(Text(F_StringRepeat, {S("abcd"), N(2000000000)}), "");
    EXPECT_TRUE(g_ErrorOccurred);
    g_ErrorOccurred = false;
}

TEST(StringBuiltins, ReplaceFirstOrAll) {
    ExpectTexts({
        {"first", F_StringReplace, {S("aXbXc"), S("X"), S("--")}, "a--bXc"},
        {"all", F_StringReplaceAll, {S("aXbXc"), S("X"), S("--")}, "a--b--c"},
        {"no rescan", F_StringReplaceAll, {S("aaa"), S("a"), S("aa")}, "aaaaaa"},
        {"multibyte", F_StringReplaceAll, {S("\xC3\xA9t\xC3\xA9"), S("\xC3\xA9"), S("e")}, "ete"},
        {"empty needle", F_StringReplaceAll, {S("abc"), S(""), S("x")}, "abc"},
        {"absent", F_StringReplace, {S("abc"), S("z"), S("x")}, "abc"},
        {"null text", F_StringReplaceAll, {Null(), S("a"), S("x")}, ""},
    });
}

}  // namespace
