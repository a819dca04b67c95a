#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JSBuiltinObjectsFixture.h"
#include "script_objects/JS_StringPrototype.h"

namespace {

using jstest::BuiltinObjectsTest;
using jstest::TextOf;

const char* const GRIN = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

class StringPrototype : public BuiltinObjectsTest {
protected:
    ZqObjectBase* String(const char* text) { return Construct(JS_StringConstruct, {Str(text)}); }

    // The elements of an Array as texts, "<hole>" for anything else.
    std::vector<std::string> Elements(const DynValue& array) {
        std::vector<std::string> texts;
        if (Value_Kind(&array) != VALUE_OBJECT) return {"<not an array>"};
        DynValue length = Value_Undefined();
        JS_Object_Get(array.obj, &length, "length");
        for (int i = 0; i < int(length.real); ++i) {
            DynValue element = Value_Undefined();
            JS_Object_Get(array.obj, &element, std::to_string(i).c_str());
            texts.push_back(Value_Kind(&element) == VALUE_STRING ? TextOf(element) : "<hole>");
        }
        return texts;
    }
};

// Records its arguments and answers a fixed text.
std::vector<std::string>& ReplacerLog() {
    static std::vector<std::string> log;
    return log;
}
void Replacer(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    for (int i = 0; i < argc; ++i)
        ReplacerLog().push_back(Value_Kind(&args[i]) == VALUE_REAL ? std::to_string(int(args[i].real))
                                                                    : TextOf(args[i]));
    Value_SetReal(result, 42);
}

TEST_F(StringPrototype, FromCharCodeJoinsSurrogatePairs) {
    struct Case {
        std::vector<double> units;
        std::string expected;
    };
    const Case cases[] = {
        {{72, 105}, "Hi"},
        {{}, ""},
        {{0xD83D, 0xDE00}, GRIN},
        {{0xD800, 65}, "A"},
        {{65601}, "A"},
        {{-65535}, "\x01"},
        {{0xD83D}, "\xED\xA0\xBD"},           // a lone high surrogate at the end
        {{0xDE00, 66}, "\xED\xB8\x80" "B"},   // a lone low surrogate
        {{0xE9}, "\xC3\xA9"},
        {{0x20AC}, "\xE2\x82\xAC"},
        {{65, 0, 66}, "A"},
        {{1e300, 66}, ""},  // 1e300 is a multiple of 65536: a zero unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<DynValue> args;
        for (double d : c.units) args.push_back(Value_Real(d));
        DynValue result = Value_Undefined();
        JS_String_fromCharCode(&result, nullptr, nullptr, int(args.size()), args.data());
        EXPECT_EQ(TextOf(result), std::string(c.expected.c_str()));
        Value_Release(&result);
    }
    DynValue unit = Value_Undefined();
    DynValue big = Value_Real(-1.5);
    JS_ToUint16(&unit, &big);
    EXPECT_EQ(unit.real, 65535);
}

TEST_F(StringPrototype, CharactersByUtf16Unit) {
    ZqObjectBase* s = String((std::string("a") + GRIN + "\xC3\xA9").c_str());
    struct Case {
        double position;
        const char* at;
        double code;
    };
    const Case cases[] = {
        {0, "a", 'a'},        {1, "\xED\xA0\xBD", 0xD83D}, {2, "\xED\xB8\x80", 0xDE00},
        {3, "\xC3\xA9", 0xE9}, {4, "", 0},                  {-1, "", 0},
        {99, "", 0},          {1e12, "", 0},               {0.9, "a", 'a'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(TextOf(Call(JS_String_charAt, s, {Value_Real(c.position)})), c.at);
        EXPECT_EQ(Call(JS_String_charCodeAt, s, {Value_Real(c.position)}).real, c.code);
    }
    EXPECT_EQ(TextOf(Call(JS_String_charAt, s)), "a");
    EXPECT_EQ(TextOf(CallMember(s, "concat", {Str("b"), Value_Real(1.5), MakeBool(1)})),
              std::string("a") + GRIN + "\xC3\xA9" "b1.5true");
}

TEST_F(StringPrototype, ReplaceExpandsDollarPatterns) {
    struct Case {
        const char* text;
        const char* search;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"abc", "b", "[$&]", "a[b]c"},
        {"abc", "b", "$$", "a$c"},
        {"abc", "b", "$`", "aac"},
        {"abc", "b", "$'", "acc"},
        {"abc", "b", "$1$", "a$1$c"},
        {"abc", "x", "y", "abc"},
        {"abab", "b", "-", "a-ab"},
        {"abc", "", "-", "-abc"},
        {"abc", "c", "$`$'!", "abab!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.search + " / " + c.pattern);
        EXPECT_EQ(TextOf(Call(JS_String_replace, String(c.text), {Str(c.search), Str(c.pattern)})), c.expected);
    }
    // A replacement longer than any fixed scratch text is kept whole.
    const std::string longText(17000, 'x');
    const std::string replaced = TextOf(Call(JS_String_replace, String(("<" + longText + ">").c_str()),
                                             {Str("<"), Str("$'")}));
    EXPECT_EQ(replaced.size(), 2 * longText.size() + 2);
}

TEST_F(StringPrototype, ReplaceCallsAReplacerWithTheByteOffset) {
    ReplacerLog().clear();
    ZqObjectBase* replacer = NewNative(Replacer);
    ZqObjectBase* s = String((std::string(GRIN) + "x-y-").c_str());
    DynValue function = jstest::ObjectValue(replacer);
    EXPECT_EQ(TextOf(Call(JS_String_replace, s, {Str("-"), function})), std::string(GRIN) + "x42y-");
    EXPECT_EQ(ReplacerLog(), (std::vector<std::string>{"-", "5", std::string(GRIN) + "x-y-"}));
}

TEST_F(StringPrototype, SplitByBytes) {
    struct Case {
        const char* text;
        std::vector<DynValue> args;
        std::vector<std::string> expected;
    };
    const DynValue comma = Str(",");
    const DynValue empty = Str("");
    const Case cases[] = {
        {"a,b,,c", {comma}, {"a", "b", "", "c"}},
        {"a,b,,c", {comma, Value_Real(2)}, {"a", "b"}},
        {"a,b,,c", {comma, Value_Real(0)}, {}},
        {"a,b,,c", {comma, Value_Real(4294967295.0)}, {"a", "b", "", "c"}},
        {"a,b,,c", {comma, Value_Undefined()}, {"a", "b", "", "c"}},
        {"a,b", {}, {"a,b"}},
        {"a,b", {Value_Undefined()}, {"a,b"}},
        {"", {comma}, {""}},
        {"", {empty}, {}},
        {"abc", {empty}, {"a", "b", "c"}},
        {"abc", {empty, Value_Real(2)}, {"a", "b"}},
        {",a,", {comma}, {"", "a", ""}},
        {"a<>b<>", {Str("<>")}, {"a", "b", ""}},
        {"\xC3\xA9", {empty}, {"\xC3", "\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<DynValue> args = c.args;
        DynValue result = Value_Undefined();
        ZqObjectBase* s = String(c.text);
        {
            ErrorCapture capture;
            JS_String_split(&result, JS_AsInstance(s), JS_AsInstance(s), int(args.size()), args.data());
        }
        ASSERT_FALSE(JS_ExceptionThrown);
        Keep(result);
        EXPECT_STREQ(JS_Object_GetClass(result.obj), "Array");
        EXPECT_EQ(Elements(result), c.expected);
    }
}

TEST_F(StringPrototype, ThisMustHaveText) {
    Call(JS_String_toString, JS_StringPrototype);
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    Call(JS_String_toString, NewObject());
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    EXPECT_EQ(TextOf(Call(JS_String_toString, String("kept"))), "kept");
    EXPECT_EQ(TextOf(CallMember(String("kept"), "valueOf")), "kept");

    ZqObjectBase* bare = Unconvertible().obj;
    const BuiltinFunction members[] = {JS_String_charAt, JS_String_concat, JS_String_replace, JS_String_split};
    for (BuiltinFunction member : members) {
        Call(member, bare, {Str(",")});
        EXPECT_EQ(Thrown(), "TypeError: NoMessage");
    }
    for (const char* name : {"match", "search", "toLocaleUpperCase"}) {
        CallMember(String("x"), name);
        EXPECT_EQ(Thrown(), "ReferenceError: unimplemented function") << name;
    }
}

TEST_F(StringPrototype, PrototypeMembersAndConstructor) {
    EXPECT_STREQ(JS_Object_GetClass(JS_StringPrototype), "[[String]]");
    struct Case {
        const char* name;
        double length;
    };
    const Case cases[] = {{"charAt", 1}, {"indexOf", 1}, {"replace", 1}, {"slice", 2},
                          {"split", 2},  {"substring", 2}, {"trim", 0},  {"toUpperCase", 0}};
    for (const Case& c : cases) {
        DynValue member = Value_Undefined();
        JS_Object_GetOwnPropertyRaw(JS_StringPrototype, &member, c.name);
        ASSERT_EQ(Value_Kind(&member), uint32_t(VALUE_OBJECT)) << c.name;
        EXPECT_EQ(member.flags, 6u) << c.name;
        DynValue length = Value_Undefined();
        JS_Object_Get(member.obj, &length, "length");
        EXPECT_EQ(length.real, c.length) << c.name;
    }
    ZqObjectBase* constructor = Global("String");
    ASSERT_NE(constructor, nullptr);
    DynValue fromCharCode = Value_Undefined();
    JS_Object_Get(constructor, &fromCharCode, "fromCharCode");
    ASSERT_EQ(Value_Kind(&fromCharCode), uint32_t(VALUE_OBJECT));
    EXPECT_EQ(TextOf(CallMember(constructor, "fromCharCode", {Value_Real(79), Value_Real(75)})), "OK");
    EXPECT_EQ(JS_PeekSlot(constructor, JS_SLOT_PROTOTYPE).obj, JS_StringPrototype);

    // A String object reaches the members of both halves of the prototype.
    ZqObjectBase* s = String("Hello");
    EXPECT_EQ(TextOf(CallMember(s, "toUpperCase")), "HELLO");
    EXPECT_EQ(CallMember(s, "indexOf", {Str("l")}).real, 2);
    EXPECT_EQ(TextOf(CallMember(s, "charAt", {Value_Real(1)})), "e");
}

}  // namespace
