#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ErrorCapture.h"
#include "JSConversionFixture.h"
#include "Platform/MemoryManager.h"
#include "support/Values.h"
#include "script_objects/JS_Number.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_String.h"

namespace {

using namespace jstest;

const char* const GRIN = "\xF0\x9F\x98\x80";  // U+1F600

std::string TextOf(const DynValue& v) { return v.str && v.str->text ? v.str->text : ""; }

std::string Substring(const C_UTF16String& s, int32_t start, int32_t count) {
    DynValue out = Value_Undefined();
    s.SubstringToValue(&out, start, count);
    std::string text = TextOf(out);
    Value_Release(&out);
    return text;
}

TEST(JSString, Utf16UnitsOfUtf8Text) {
    C_UTF16String grin(GRIN);
    ASSERT_EQ(grin.length, 2);
    EXPECT_EQ(grin.units[0], 0xD83D);
    EXPECT_EQ(grin.units[1], 0xDE00);
    EXPECT_EQ(Substring(grin, 0, 2), GRIN);
    // Lone surrogates at the ends of a run are written as they are.
    EXPECT_EQ(Substring(grin, 0, 1), "\xED\xA0\xBD");
    EXPECT_EQ(Substring(grin, 1, 1), "\xED\xB8\x80");

    // A high surrogate followed by anything but a low one is dropped.
    C_UTF16String broken("\xED\xA0\xBDx");
    ASSERT_EQ(broken.length, 2);
    EXPECT_EQ(Substring(broken, 0, 2), "x");

    C_UTF16String cyrillic("\xD0\x9F\xD1\x80\xD0\xB8");  // three Cyrillic letters
    EXPECT_EQ(cyrillic.length, 3);
    EXPECT_EQ(cyrillic.units[1], 0x0440);

    C_UTF16String empty("");
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(Substring(empty, 0, 5), "");
    // Runs outside the text are cut to it.
    C_UTF16String abc("abc");
    EXPECT_EQ(Substring(abc, 1, 99), "bc");
    EXPECT_EQ(Substring(abc, -4, 2), "ab");

    DynValue value = MakeString((std::string("a") + GRIN).c_str());
    const uint16_t expected[] = {'a', 0xD83D, 0xDE00, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(JS_Utf16UnitAt(&value, i), expected[i]) << i;
    EXPECT_EQ(JS_Utf16UnitAt(&value, -1), 0);
    Value_Release(&value);
}

TEST(JSString, Utf8ReaderStopsAtTheTerminator) {
    Utf8Reader reader("a\xE2\x82");  // a three-byte sequence cut short
    EXPECT_EQ(reader.length, 3);
    EXPECT_EQ(reader.Next(), uint32_t('a'));
    EXPECT_NE(reader.Next(), 0u);
    EXPECT_EQ(reader.Next(), 0u);
    EXPECT_EQ(reader.Next(), 0u);

    char out[8];
    EXPECT_EQ(Utf8_Encode(out, 0x110000), out);
    EXPECT_EQ(Utf8_Encode(out, 0x10FFFF) - out, 4);
}

TEST(JSString, IndexOfUnits) {
    C_UTF16String abc("abc");
    C_UTF16String none("");
    C_UTF16String c("c");
    C_UTF16String bc("bc");
    EXPECT_EQ(abc.IndexOf(none, 10), 3);
    EXPECT_EQ(abc.IndexOf(none, 1), 1);
    EXPECT_EQ(abc.IndexOf(c, 0), 2);
    EXPECT_EQ(abc.IndexOf(bc, 1), 1);
    EXPECT_EQ(abc.IndexOf(bc, 2), -1);
    EXPECT_EQ(abc.IndexOf(c, 3), -1);
}

TEST(JSString, RadixDigits) {
    char text[1100];
    JS_IntegerToRadixText(text, 255, 16);
    EXPECT_STREQ(text, "ff");
    JS_IntegerToRadixText(text, 0, 10);
    EXPECT_STREQ(text, "0");
    JS_IntegerToRadixText(text, 35, 36);
    EXPECT_STREQ(text, "z");
    JS_IntegerToRadixText(text, 1.7976931348623157e308, 2);
    EXPECT_EQ(std::strlen(text), 1024u);
    EXPECT_EQ(std::string(text, 53), std::string(53, '1'));
    JS_IntegerToRadixText(text, 10, 1);
    EXPECT_STREQ(text, "");

    JS_FractionToRadixText(text, 0.5, 2, 20);
    EXPECT_STREQ(text, "1");
    JS_FractionToRadixText(text, 0.5, 3, 10);
    EXPECT_STREQ(text, "1111111111");
    JS_FractionToRadixText(text, 0.0, 10, 10);
    EXPECT_STREQ(text, "");

    EXPECT_EQ(JS_DigitValue('Z', 36), 35);
    EXPECT_EQ(JS_DigitValue('z', 36), 35);
    EXPECT_EQ(JS_DigitValue('a', 10), -1);
    EXPECT_EQ(JS_DigitValue('9', 10), 9);
    EXPECT_EQ(JS_DigitValue('1', 1), -1);
    EXPECT_TRUE(JS_IsRadixDigit('F', 16));
    EXPECT_FALSE(JS_IsRadixDigit('g', 16));
}

TEST(JSString, LiteralMatches) {
    struct Case {
        const char* text;
        int32_t position;
        const char* literal;
        int32_t end;  // -1: no match
    };
    const Case cases[] = {
        {"abc", 1, "bc", 3}, {"abc", 2, "bc", -1}, {"abc", 0, "", 0},
        {"abc", 3, "", 3},   {"abc", 0, "b", -1},  {"abc", -1, "a", -1},
    };
    for (const Case& c : cases) {
        JS_MatchState* match = JS_MatchLiteralAt(c.text, c.position, c.literal);
        if (c.end < 0) {
            EXPECT_EQ(match, nullptr) << c.literal << " at " << c.position;
            continue;
        }
        ASSERT_NE(match, nullptr) << c.literal << " at " << c.position;
        EXPECT_EQ(match->endIndex, c.end);
        EXPECT_EQ(match->captureCount, 0);
        MemoryManager_Free(match);
    }
}

TEST(JSString, TextBufferGrowsAndKeepsItsText) {
    TextBuffer buffer{};
    // The first byte must leave room for the terminator.
    buffer.Append("x");
    EXPECT_GE(buffer.capacity, 2);
    std::string expected = "x";
    for (int i = 0; i < 200; ++i) {
        const std::string piece = std::to_string(i) + ",";
        buffer.Append(piece.c_str());
        expected += piece;
        ASSERT_GT(buffer.capacity, buffer.length);
    }
    EXPECT_EQ(buffer.length, int32_t(expected.size()));
    EXPECT_EQ(std::string(buffer.data), expected);
    buffer.Free();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.capacity, 0);
    EXPECT_EQ(buffer.length, 0);

    TextBuffer empty{};
    EXPECT_EQ(*empty.Reserve(0), '\0');
    empty.Free();
}

TEST(JSString, ScratchTextIsCutAtItsEnd) {
    ScratchText scratch;
    scratch.Init();
    scratch.Append("ab");
    scratch.AppendChar('c');
    EXPECT_STREQ(scratch.data, "abc");
    const std::string big(40000, 'x');
    scratch.Append(big.c_str());
    scratch.AppendChar('y');
    EXPECT_EQ(scratch.length, ScratchText::CAPACITY - 1);
    EXPECT_EQ(std::strlen(scratch.data), size_t(ScratchText::CAPACITY - 1));
    scratch.Free();
}

// ---- String objects and members ---------------------------------------------

// The toString that String.prototype gives String objects.
void PrimitiveText(DynValue* result, CInstance* self, CInstance*, int, DynValue*) {
    if (DynValue* text = JS_Object_FindOwnEntry(JS_AsObject(self), "[[PrimitiveValue]]")) Value_Assign(result, text);
}

class JSStringObjects : public ObjectLayerTest {
protected:
    ZqObjectBase* NewString(const char* text) {
        DynValue argument = MakeString(text);
        DynValue object = Value_Undefined();
        JS_StringConstruct(&object, nullptr, nullptr, 1, &argument);
        Value_Release(&argument);
        EXPECT_EQ(object.kind, uint32_t(VALUE_OBJECT));
        Keep(object);
        object.obj->AddObjectProperty("toString", NewNative(PrimitiveText), 0);
        return object.obj;
    }

    // The member on a String object of the text; the result's text, or its
    // number as text.
    std::string Call(BuiltinFunction member, const char* self, std::vector<DynValue> args) {
        DynValue result = Value_Undefined();
        member(&result, JS_AsInstance(NewString(self)), nullptr, int(args.size()), args.data());
        std::string text;
        if (result.kind == VALUE_STRING)
            text = TextOf(result);
        else if (result.kind == VALUE_REAL)
            text = std::to_string(int(result.real));
        else
            text = "<kind " + std::to_string(result.kind) + ">";
        Value_Release(&result);
        for (DynValue& a : args) Value_Release(&a);
        return text;
    }
};

TEST_F(JSStringObjects, StringObjectExposesUnitsAsProperties) {
    ZqObjectBase* abc = NewString("abc");
    EXPECT_STREQ(JS_Object_GetClass(abc), "String");

    DynValue length = Value_Undefined();
    JS_Object_Get(abc, &length, "length");
    EXPECT_EQ(length.real, 3.0);
    for (const char* index : {"0", "1", "2"}) {
        DynValue* entry = JS_Object_FindOwnEntry(abc, index);
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->flags & JS_PROP_ENUMERABLE, JS_PROP_ENUMERABLE);
    }
    EXPECT_EQ(JS_Object_FindOwnEntry(abc, "3"), nullptr);

    DynValue out = Value_Undefined();
    JS_Object_GetOwnProperty(abc, &out, "1");
    EXPECT_EQ(out.kind, uint32_t(VALUE_STRING));
    EXPECT_EQ(TextOf(out), "b");
    EXPECT_EQ(out.flags, JS_PROP_ENUMERABLE);
    JS_Object_GetOwnProperty(abc, &out, "3");
    EXPECT_EQ(out.kind, uint32_t(VALUE_UNDEFINED));
    JS_Object_GetOwnProperty(abc, &out, "01");
    EXPECT_EQ(out.kind, uint32_t(VALUE_UNSET));
    JS_Object_GetOwnProperty(abc, &out, "-1");
    EXPECT_EQ(out.kind, uint32_t(VALUE_UNSET));
    JS_Object_GetOwnProperty(abc, &out, "length");
    EXPECT_EQ(out.real, 3.0);

    // A character above U+FFFF is two units, each read alone.
    ZqObjectBase* grin = NewString(GRIN);
    JS_Object_Get(grin, &length, "length");
    EXPECT_EQ(length.real, 2.0);
    JS_Object_GetOwnProperty(grin, &out, "1");
    EXPECT_EQ(TextOf(out), "\xED\xB8\x80");
}

TEST_F(JSStringObjects, ConstructorAndCall) {
    DynValue made = Value_Undefined();
    JS_StringConstruct(&made, nullptr, nullptr, 0, nullptr);
    Keep(made);
    DynValue text = Value_Undefined();
    JS_Object_Get(made.obj, &text, "[[PrimitiveValue]]");
    EXPECT_EQ(TextOf(text), "");
    JS_Object_Get(made.obj, &text, "length");
    EXPECT_EQ(text.real, 0.0);

    DynValue result = Value_Undefined();
    JS_StringCall(&result, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(TextOf(result), "");
    DynValue number = Value_Real(12.5);
    JS_StringCall(&result, nullptr, nullptr, 1, &number);
    EXPECT_EQ(TextOf(result), "12.5");
    DynValue unset = Value_Undefined();
    unset.kind = VALUE_UNSET;
    JS_StringCall(&result, nullptr, nullptr, 1, &unset);
    EXPECT_EQ(TextOf(result), "");
    Value_Release(&result);

    // An argument that has no text throws.
    DynValue none = ObjectValue(NewObject());
    ErrorCapture capture;
    DynValue failed = Value_Undefined();
    JS_StringConstruct(&failed, nullptr, nullptr, 1, &none);
    EXPECT_TRUE(capture.Raised());
    ASSERT_EQ(JS_ExceptionValue.kind, uint32_t(VALUE_OBJECT));
    Keep(JS_ExceptionValue.obj);
    DynValue message = Value_Undefined();
    JS_Object_Get(JS_ExceptionValue.obj, &message, "message");
    EXPECT_EQ(TextOf(message), "Could not convert argument to a string in new String");
}

TEST_F(JSStringObjects, MembersWorkOnUnits) {
    const std::string grinText = std::string("a") + GRIN + "b";
    struct Case {
        const char* name;
        BuiltinFunction member;
        std::string self;
        std::vector<DynValue> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"indexOf empty from 10", JS_String_indexOf, "abc", {MakeString(""), Value_Real(10)}, "3"},
        {"indexOf", JS_String_indexOf, "abcabc", {MakeString("c"), Value_Real(3)}, "5"},
        {"indexOf after a pair", JS_String_indexOf, grinText, {MakeString("b")}, "3"},
        {"indexOf none", JS_String_indexOf, "abc", {MakeString("d")}, "-1"},
        {"lastIndexOf at -1", JS_String_lastIndexOf, "abc", {MakeString("c"), Value_Real(-1)}, "-1"},
        {"lastIndexOf", JS_String_lastIndexOf, "abcabc", {MakeString("abc")}, "3"},
        {"lastIndexOf from 2", JS_String_lastIndexOf, "abcabc", {MakeString("abc"), Value_Real(2)}, "0"},
        {"lastIndexOf longer", JS_String_lastIndexOf, "ab", {MakeString("abc")}, "-1"},
        {"localeCompare less", JS_String_localeCompare, "abc", {MakeString("abd")}, "-1"},
        {"localeCompare equal", JS_String_localeCompare, "abc", {MakeString("abc")}, "0"},
        {"localeCompare bytes", JS_String_localeCompare, "\xC3\xA9", {MakeString("z")}, "1"},
        {"slice -2", JS_String_slice, "abc", {Value_Real(-2)}, "bc"},
        {"slice 1 -1", JS_String_slice, "abc", {Value_Real(1), Value_Real(-1)}, "b"},
        {"slice backwards", JS_String_slice, "abc", {Value_Real(2), Value_Real(1)}, ""},
        {"slice half a pair", JS_String_slice, grinText, {Value_Real(1), Value_Real(2)}, "\xED\xA0\xBD"},
        {"slice a pair", JS_String_slice, grinText, {Value_Real(1), Value_Real(3)}, GRIN},
        {"substring 2 0", JS_String_substring, "abc", {Value_Real(2), Value_Real(0)}, "ab"},
        {"substring clamps", JS_String_substring, "abc", {Value_Real(-5), Value_Real(99)}, "abc"},
        {"substring NaN", JS_String_substring, "abc", {MakeString("x"), Value_Undefined()}, "abc"},
        {"toUpperCase", JS_String_toUpperCase, "a\xC3\x9F\xC3\xA9z", {}, "A\xC3\x9F\xC3\x89Z"},
        {"toLowerCase", JS_String_toLowerCase, "\xC3\x80" "B\xD0\x9F", {}, "\xC3\xA0" "b\xD0\xBF"},
        {"toUpperCase beyond BMP", JS_String_toUpperCase, GRIN, {}, GRIN},
        {"trim", JS_String_trim, " \t\xC2\xA0x y\xE2\x80\xA9\r\n", {}, "x y"},
        {"trim keeps vertical tab", JS_String_trim, "\vx ", {}, "\vx"},
        {"trim spaces only", JS_String_trim, "    ", {}, ""},
        {"trim empty", JS_String_trim, "", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.member, c.self.c_str(), c.args), c.expected) << c.name;
    }
}

TEST_F(JSStringObjects, MembersThrowWhenSelfHasNoText) {
    ZqObjectBase* plain = NewObject();
    ErrorCapture capture;
    DynValue result = Value_Real(1.0);
    JS_String_trim(&result, JS_AsInstance(plain), nullptr, 0, nullptr);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(result.real, 1.0);
    Keep(JS_ExceptionValue.obj);
}

}  // namespace
