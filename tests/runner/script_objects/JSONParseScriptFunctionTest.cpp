#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "JSBuiltinObjectsFixture.h"
#include "Script/Script_Main.h"
#include "script_objects/JS_JSONParse.h"
#include "script_objects/JS_ScriptFunction.h"

namespace {

using jstest::BuiltinObjectsTest;
using jstest::TextOf;

class JSONParseAndScriptFunctions : public BuiltinObjectsTest {};

TEST_F(JSONParseAndScriptFunctions, ParseMakesAnObjectOrASyntaxError) {
    DynValue parsed = Call(JS_JSON_parse, nullptr, {Str(" {\"a\":1, \"b\":{\"c\":\"d\"}} "), Str("reviver")});
    ASSERT_EQ(Value_Kind(&parsed), uint32_t(VALUE_OBJECT));
    Keep(parsed);
    DynValue a = Value_Undefined();
    JS_Object_Get(parsed.obj, &a, "a");
    EXPECT_EQ(a.kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(a.real, 1.0);
    DynValue b = Value_Undefined();
    JS_Object_Get(parsed.obj, &b, "b");
    ASSERT_EQ(Value_Kind(&b), uint32_t(VALUE_OBJECT));
    DynValue c = Value_Undefined();
    JS_Object_Get(b.obj, &c, "c");
    EXPECT_EQ(TextOf(c), "d");

    struct Case {
        const char* text;
        const char* thrown;
    };
    const Case cases[] = {
        {"{} x", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 3 of input"},
        {"{\"a\":1}}", "SyntaxError: JSON.parse - unexpected non-whitespace character at pos 7 of input"},
        {"{\"a\":", "SyntaxError: JSON.parse - error parsing input data"},
        {"", "SyntaxError: JSON.parse - error parsing input data"},
        {"[1, 2]", "SyntaxError: JSON.parse - error parsing input data"},
        {"5", "SyntaxError: JSON.parse - error parsing input data"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        DynValue left = Call(JS_JSON_parse, nullptr, {Str(k.text)});
        EXPECT_EQ(Thrown(), k.thrown);
        EXPECT_EQ(Value_Kind(&left), uint32_t(VALUE_UNDEFINED));
    }
    Call(JS_JSON_parse, nullptr, {Unconvertible()});
    EXPECT_EQ(Thrown(), "TypeError: Could not convert JSON.parse argument to string before parsing");
}

TEST_F(JSONParseAndScriptFunctions, FunctionTextNeedsAFunction) {
    ZqObjectBase* function = JS_NewNativeFunction(JS_NativeNothing, 0, false);
    Keep(function);
    EXPECT_EQ(TextOf(Call(JS_Function_toString, function)), "function () {}");
    Call(JS_Function_toString, NewObject());
    EXPECT_EQ(Thrown(), "TypeError: NoMessage");
}

// A container of one script slot named "scr_walk" and an empty slot.
class ScriptTable {
public:
    ScriptTable() {
        Word(0x4D524F46);  // "FORM"
        Word(8);
        const uint32_t name = uint32_t(m_form.size());
        m_form.insert(m_form.end(), "scr_walk", "scr_walk" + 9);
        const uint32_t record = uint32_t(m_form.size());
        Word(name);
        Word(0);
        std::vector<uint8_t> chunk;
        for (uint32_t w : {2u, record, 0u})
            for (int i = 0; i < 4; ++i) chunk.push_back(uint8_t(w >> (8 * i)));
        loaded = Script_Load(chunk.data(), chunk.size(), m_form.data(), m_form.size());
    }
    ~ScriptTable() { Script_FreeAll(); }

    bool loaded;

private:
    void Word(uint32_t w) {
        for (int i = 0; i < 4; ++i) m_form.push_back(uint8_t(w >> (8 * i)));
    }
    std::vector<uint8_t> m_form;
};

TEST_F(JSONParseAndScriptFunctions, ScriptReferenceMakesAConstructibleFunction) {
    ScriptTable scripts;
    ASSERT_TRUE(scripts.loaded);

    for (int32_t id : {100001, 100002, 99999}) {
        DynValue kept = Value_Real(7);
        DynValue argument = Value_Real(id);
        JS_NewScriptFunction(&kept, nullptr, nullptr, 1, &argument);
        EXPECT_EQ(kept.kind, uint32_t(VALUE_REAL)) << id;
        EXPECT_EQ(kept.real, 7) << id;
    }

    DynValue function = Call(JS_NewScriptFunction, nullptr, {Value_Real(100000)});
    ASSERT_EQ(Value_Kind(&function), uint32_t(VALUE_OBJECT));
    Keep(function);
    ZqObjectBase* f = function.obj;
    EXPECT_STREQ(JS_Object_GetClass(f), "Function");
    EXPECT_EQ(JS_Object_GetPrototype(f), JS_FunctionPrototype);
    EXPECT_TRUE(JS_Object_IsCallable(f));
    EXPECT_EQ(JS_Object_FindOwnEntry(f, "[[Call_Script]]")->ptr, Script_Get(0));
    EXPECT_EQ(Value_Kind(JS_Object_FindOwnEntry(f, "[[Scope]]")), uint32_t(VALUE_NULL));
    DynValue length = Value_Undefined();
    JS_Object_Get(f, &length, "length");
    EXPECT_EQ(length.real, 0);
    EXPECT_EQ(TextOf(CallMember(f, "toString")), "function () {}");

    // Its prototype slot holds a plain object that leads back to it.
    DynValue slot = JS_PeekSlot(f, JS_SLOT_PROTOTYPE);
    ASSERT_EQ(slot.kind, uint32_t(VALUE_OBJECT));
    EXPECT_EQ(slot.flags, 6u);
    DynValue constructor = Value_Undefined();
    JS_Object_GetOwnPropertyRaw(slot.obj, &constructor, "constructor");
    EXPECT_EQ(constructor.obj, f);
    EXPECT_EQ(constructor.flags, 6u);
    EXPECT_EQ(JS_Object_GetPrototype(slot.obj), JS_ObjectPrototype);
    DynValue instance = jstest::ObjectValue(NewObject());
    instance.obj->AddObjectProperty("[[Prototype]]", slot.obj, 0);
    EXPECT_EQ(JS_FunctionHasInstance(f, &instance), 1);
}

}  // namespace
