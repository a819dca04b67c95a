#include <gtest/gtest.h>

#include <cmath>

#include "runner/script_objects/JSBuiltinsFixture.h"
#include "script_objects/JS_Array_Members.h"

using jsbuiltins::BuiltinsTest;

namespace {

class JSArrayTest : public BuiltinsTest {
protected:
    // Stores are new objects, sized as asked, not ones earlier tests freed.
    void SetUp() override {
        ZqObjectBase_EmptyPool();
        BuiltinsTest::SetUp();
    }
    DynValue Hole() {
        DynValue v;
        v.i64 = 0;
        v.flags = 0;
        v.kind = VALUE_UNSET;
        return v;
    }
    static uint32_t Kind(DynValue v) { return Value_Kind(&v); }
    static ZqObjectBase* Store(const DynValue& array) { return JS_ArrayStoreOf(array.obj); }
    static void SetLength(const DynValue& array, double n) {
        DynValue value = Value_Real(n);
        JS_Object_Put(array.obj, &value, "length", false);
    }
};

TEST_F(JSArrayTest, ConstructorTakesALengthOrElements) {
    ErrorCapture capture;
    struct Case {
        std::vector<DynValue> args;
        const char* shown;  // null: RangeError "NoMessage"
    };
    const Case cases[] = {
        {{Value_Real(3)}, "3:"},
        {{MakeInt32(2)}, "2:"},
        {{Value_Real(3.5)}, nullptr},
        {{Value_Real(-1)}, nullptr},
        {{MakeInt64(int64_t(1) << 33)}, nullptr},
        {{Str("3")}, "1:3"},
        {{Value_Real(1), Value_Real(2)}, "2:1|2"},
        {{}, "0:"},
    };
    for (const Case& c : cases) {
        DynValue made = Value_Undefined();
        JS_ArrayConstruct(&made, nullptr, nullptr, int(c.args.size()), const_cast<DynValue*>(c.args.data()));
        if (!c.shown) {
            EXPECT_TRUE(capture.Raised());
            EXPECT_EQ(Thrown(), "RangeError: NoMessage");
            continue;
        }
        EXPECT_FALSE(capture.Raised());
        EXPECT_EQ(Show(made), c.shown);
    }
    // new Array(3) holds three holes, which join leaves out with their
    // separators.
    DynValue three = New("Array", {Value_Real(3)});
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(Value_Kind(&Store(three)->slots[k]), VALUE_UNSET);
}

// A script picks any length up to 2^32 - 1; none of these may allocate
// gigabytes, and each says why it was refused.
TEST_F(JSArrayTest, HugeLengthsAreRefusedWithARangeError) {
    ErrorCapture capture;
    DynValue huge = New("Array", {Value_Real(4294967295.0)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "RangeError: Unable to resize array");
    EXPECT_NE(Value_Kind(&huge), VALUE_OBJECT);

    DynValue array = Array({Value_Real(1)});
    SetLength(array, 4e9);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "RangeError: Unable to resize array");
    EXPECT_EQ(Store(array)->slot_count, 1);

    DynValue value = Value_Real(7);
    JS_Object_Put(array.obj, &value, "300000000", false);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Store(array)->slot_count, 1);
    EXPECT_LE(Store(array)->slot_capacity, 2);

    DynValue pushed = Call(array, "push", {Value_Real(2)});
    EXPECT_EQ(Number(pushed), 2.0);
}

TEST_F(JSArrayTest, StoringFarBeyondTheCapacityGrowsToExactlyThatIndex) {
    DynValue array = Array({Value_Real(1), Value_Real(2)});
    ZqObjectBase* store = Store(array);
    const int32_t capacity = store->slot_capacity;
    DynValue value = Value_Real(9);
    ASSERT_TRUE(JS_ArrayStore_SetElement(store, 10, &value));
    EXPECT_EQ(store->slot_capacity, 11);
    EXPECT_EQ(store->slot_count, 11);
    ASSERT_TRUE(JS_ArrayStore_SetElement(store, 11, &value));
    EXPECT_EQ(store->slot_capacity, 16);  // 11 * 3 / 2
    EXPECT_GT(store->slot_capacity, capacity);
    // The skipped slots become undefined, except the one just below the
    // index, which stays a hole.
    EXPECT_EQ(Value_Kind(&store->slots[2]), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(&store->slots[8]), VALUE_UNDEFINED);
    EXPECT_EQ(Value_Kind(&store->slots[9]), VALUE_UNSET);
}

TEST_F(JSArrayTest, ElementsAndLengthReadThroughTheObjectProtocol) {
    DynValue array = Array({Str("a"), Hole(), Str("c")});
    DynValue inherited = Value_Real(42);
    JS_ArrayPrototype->AddValueProperty("1", &inherited, 7);
    JS_ArrayPrototype->AddValueProperty("5", &inherited, 7);
    EXPECT_EQ(Number(Get(array, "length")), 3.0);
    EXPECT_EQ(Text(Get(array, "0")), "a");
    // A hole reads through to the prototype; an index past the end does not.
    EXPECT_EQ(Number(Get(array, "1")), 42.0);
    EXPECT_EQ(Kind(Get(array, "5")), VALUE_UNDEFINED);
    EXPECT_EQ(Text(Get(array, "")), "a");
}

TEST_F(JSArrayTest, SettingLengthReleasesOrAddsElements) {
    DynValue b = Str("b-text");
    const int32_t shares = b.str->refCount;
    DynValue array = Array({Str("a"), b, Str("c")});
    EXPECT_EQ(b.str->refCount, shares + 1);
    SetLength(array, 1);
    EXPECT_EQ(b.str->refCount, shares);
    EXPECT_EQ(Show(array), "1:a");
    SetLength(array, 5);
    EXPECT_EQ(Show(array), "5:a||||");
    for (int32_t k = 1; k < 5; ++k) EXPECT_EQ(Value_Kind(&Store(array)->slots[k]), VALUE_UNDEFINED);
}

TEST_F(JSArrayTest, JoinAndToString) {
    struct Case {
        std::vector<DynValue> elements;
        const char* separator;  // null: no argument
        const char* joined;
    };
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    const Case cases[] = {
        {{Value_Real(1), Hole(), Value_Real(3)}, nullptr, "1,3"},
        {{Value_Real(1), Value_Undefined(), Value_Real(3)}, nullptr, "1,,3"},
        {{Value_Real(1), null, Str("x")}, "--", "1----x"},
        {{Hole(), Hole(), Value_Real(2)}, nullptr, "2"},
        {{}, nullptr, ""},
        {{Value_Real(1.5), Value_Real(2)}, "", "1.52"},
    };
    for (const Case& c : cases) {
        DynValue array = Array({});
        for (size_t k = 0; k < c.elements.size(); ++k)
            JS_ArrayStore_SetElementFlags(Store(array), uint32_t(k), &c.elements[k], 7);
        DynValue joined = c.separator ? Call(array, "join", {Str(c.separator)}) : Call(array, "join");
        EXPECT_EQ(Take(joined), c.joined) << (c.separator ? c.separator : "(default)");
    }
    DynValue nested = Array({Value_Real(1), Array({Value_Real(2), Value_Real(3)})});
    EXPECT_EQ(Take(Call(nested, "toString")), "1,2,3");
}

TEST_F(JSArrayTest, SearchesAreStrict) {
    DynValue array = Array({Value_Real(1), Value_Real(2), Value_Real(1)});
    struct Case {
        const char* member;
        std::vector<DynValue> args;
        double index;
    };
    const Case cases[] = {
        {"indexOf", {Value_Real(2)}, 1},          {"indexOf", {Str("2")}, -1},
        {"indexOf", {Value_Real(1), MakeInt32(-1)}, -1}, {"indexOf", {Value_Real(1), Value_Real(1)}, 2},
        {"indexOf", {}, -1},                       {"lastIndexOf", {Value_Real(1), Value_Real(10)}, 2},
        {"lastIndexOf", {Value_Real(1), Value_Real(1)}, 0}, {"lastIndexOf", {Value_Real(1), Value_Real(-1)}, -1},
    };
    for (const Case& c : cases) {
        DynValue result = Value_Undefined();
        DynValue member = Get(array, c.member);
        JS_Call(array.obj, &result, member.obj, int(c.args.size()), const_cast<DynValue*>(c.args.data()));
        EXPECT_EQ(Number(result), c.index) << c.member << " case " << (&c - cases);
    }
}

TEST_F(JSArrayTest, PushPopShiftUnshift) {
    DynValue array = Array({Value_Real(3)});
    EXPECT_EQ(Number(Call(array, "unshift", {Value_Real(1), Str("two")})), 3.0);
    EXPECT_EQ(Show(array), "3:1|two|3");
    EXPECT_EQ(Number(Call(array, "push", {Value_Real(4), Value_Real(5)})), 5.0);
    EXPECT_EQ(Show(array), "5:1|two|3|4|5");
    EXPECT_EQ(Number(Call(array, "pop")), 5.0);
    EXPECT_EQ(Number(Call(array, "shift")), 1.0);
    // The string moved by unshift and shift is still whole, and elements
    // that unshift made can be overwritten.
    EXPECT_EQ(Take(Call(array, "shift")), "two");
    EXPECT_EQ(Show(array), "2:3|4");

    DynValue empty = Array({});
    EXPECT_EQ(Kind(Call(empty, "pop")), VALUE_UNDEFINED);
    EXPECT_EQ(Kind(Call(empty, "shift")), VALUE_UNDEFINED);
    EXPECT_EQ(Show(empty), "0:");
}

TEST_F(JSArrayTest, SliceSpliceReverseConcat) {
    auto five = [&] { return Array({Value_Real(1), Value_Real(2), Value_Real(3), Value_Real(4), Value_Real(5)}); };
    EXPECT_EQ(Show(Call(five(), "slice", {Value_Real(-2)})), "2:4|5");
    EXPECT_EQ(Show(Call(five(), "slice", {Value_Real(1), Value_Real(2)})), "1:2");
    EXPECT_EQ(Show(Call(five(), "slice", {Value_Real(3), Value_Real(1)})), "0:");

    DynValue holey = Array({Value_Real(1), Hole(), Value_Real(3)});
    DynValue copy = Call(holey, "slice");
    EXPECT_EQ(Show(copy), "3:1|3");
    EXPECT_EQ(Value_Kind(&Store(copy)->slots[1]), VALUE_UNSET);

    struct Case {
        std::vector<DynValue> args;
        const char* removed;
        const char* left;
    };
    const Case cases[] = {
        {{Value_Real(1), Value_Real(2)}, "2:2|3", "3:1|4|5"},
        {{Value_Real(1), Value_Real(0), Str("a"), Str("b")}, "0:", "7:1|a|b|2|3|4|5"},
        {{Value_Real(-2), Value_Real(1), Str("x")}, "1:4", "5:1|2|3|x|5"},
        {{Value_Real(0), Value_Real(99)}, "5:1|2|3|4|5", "0:"},
        {{Value_Real(2), Value_Real(2), Str("y")}, "2:3|4", "4:1|2|y|5"},
    };
    for (const Case& c : cases) {
        DynValue array = five();
        DynValue removed = Value_Undefined();
        DynValue member = Get(array, "splice");
        JS_Call(array.obj, &removed, member.obj, int(c.args.size()), const_cast<DynValue*>(c.args.data()));
        EXPECT_EQ(Show(removed), c.removed) << "case " << (&c - cases);
        EXPECT_EQ(Show(array), c.left) << "case " << (&c - cases);
    }

    DynValue reversed = Array({Value_Real(1), Hole(), Value_Real(3), Value_Real(4)});
    Call(reversed, "reverse");
    EXPECT_EQ(Show(reversed), "4:4|3||1");

    DynValue joined = Call(Array({Value_Real(1)}), "concat",
                           {Value_Real(2), Array({Value_Real(3), Hole(), Value_Real(4)})});
    EXPECT_EQ(Show(joined), "4:1|2|3|4");
    EXPECT_EQ(Value_Kind(&Store(joined)->slots[1]), VALUE_STRING);
}

TEST_F(JSArrayTest, SortOrdersWithAndWithoutACompareFunction) {
    DynValue plain = Array({Value_Undefined(), Str("b"), Str("a"), Value_Real(10), Value_Real(9)});
    Call(plain, "sort");
    EXPECT_EQ(Show(plain), "5:10|9|a|b|");
    EXPECT_EQ(Value_Kind(&Store(plain)->slots[4]), VALUE_UNDEFINED);

    auto numeric = [](DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
        Value_SetReal(result, args[0].real - args[1].real);
    };
    DynValue compare = jsbuiltins::ObjectValue(JS_NewNativeFunction(numeric, 2, false));
    DynValue numbers = Array({Value_Real(10), Value_Real(9), Value_Real(1), Value_Real(100), Value_Real(5)});
    Call(numbers, "sort", {compare});
    EXPECT_EQ(Show(numbers), "5:1|5|9|10|100");

    // 0.4 truncates to 0: every pair is equal, so nothing moves below the
    // first partition's swaps of equal elements.
    auto small = [](DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0.4); };
    DynValue equal = jsbuiltins::ObjectValue(JS_NewNativeFunction(small, 2, false));
    DynValue one = Array({Value_Real(2), Value_Real(1)});
    Call(one, "sort", {equal});
    EXPECT_EQ(Show(one), "2:2|1");

    ErrorCapture capture;
    Call(numbers, "sort", {Value_Real(3)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Thrown(), "TypeError: Could not call comparison function from Array.prototype.sort");
}

// The compare function runs script code; one that grows the array being
// sorted moves its element store, and the sort must not write into the
// old one.
TEST_F(JSArrayTest, SortSurvivesACompareFunctionThatGrowsTheArray) {
    static DynValue s_target;
    auto grow = [](DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
        ZqObjectBase* store = JS_ArrayStoreOf(s_target.obj);
        DynValue filler = Value_Real(0);
        JS_ArrayStore_SetElement(store, uint32_t(store->slot_count + 40), &filler);
        Value_SetReal(result, args[0].real - args[1].real);
    };
    s_target = Array({Value_Real(3), Value_Real(1), Value_Real(2)});
    DynValue compare = jsbuiltins::ObjectValue(JS_NewNativeFunction(grow, 2, false));
    Call(s_target, "sort", {compare});
    ZqObjectBase* store = Store(s_target);
    EXPECT_EQ(store->slots[0].real, 1.0);
    EXPECT_EQ(store->slots[1].real, 2.0);
    EXPECT_EQ(store->slots[2].real, 3.0);
    EXPECT_GT(store->slot_count, 40);
}

TEST_F(JSArrayTest, SortDefaultComparisonTable) {
    DynValue undefined = Value_Undefined();
    DynValue a = Str("a"), b = Str("b"), ten = Value_Real(10), nine = Value_Real(9);
    EXPECT_EQ(JS_SortCompareDefault(nullptr, &undefined, &a), 1);
    EXPECT_EQ(JS_SortCompareDefault(nullptr, &a, &undefined), -1);
    EXPECT_EQ(JS_SortCompareDefault(nullptr, &a, &b), -1);
    EXPECT_EQ(JS_SortCompareDefault(nullptr, &b, &b), 0);
    EXPECT_EQ(JS_SortCompareDefault(nullptr, &ten, &nine), -1);
    EXPECT_EQ(JS_SortErrorCode(1), -5);
    EXPECT_EQ(JS_SortErrorCode(2), -4);
    EXPECT_EQ(JS_SortErrorCode(0), 0);
}

void Add(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue joined = Value_Undefined();
    if (Value_Kind(&args[0]) == VALUE_STRING) {
        std::string text = std::string(Value_GetStringText(&args[0])) + Value_GetStringText(&args[1]);
        Value_SetString(&joined, text.c_str());
        Value_Assign(result, &joined);
        Value_Release(&joined);
        return;
    }
    EXPECT_EQ(argc, 4);
    Value_SetReal(result, args[0].real + args[1].real);
}

void IsEven(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetBool(result, std::fmod(args[0].real, 2.0) == 0.0);
}

void Double(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, args[0].real * 2);
}

int g_visits = 0;
void Visit(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ++g_visits;
    Value_Release(result);
}

TEST_F(JSArrayTest, IterationMembers) {
    auto fn = [](BuiltinFunction routine) { return jsbuiltins::ObjectValue(JS_NewNativeFunction(routine, 1, false)); };
    DynValue empty = Array({});
    EXPECT_EQ(Number(Call(empty, "every", {fn(IsEven)})), 1.0);
    EXPECT_EQ(Number(Call(empty, "some", {fn(IsEven)})), 0.0);

    DynValue numbers = Array({Value_Real(2), Hole(), Value_Real(3), Value_Real(4)});
    EXPECT_EQ(Number(Call(numbers, "every", {fn(IsEven)})), 0.0);
    EXPECT_EQ(Number(Call(numbers, "some", {fn(IsEven)})), 1.0);
    g_visits = 0;
    EXPECT_EQ(Kind(Call(numbers, "forEach", {fn(Visit)})), VALUE_UNDEFINED);
    EXPECT_EQ(g_visits, 3);
    EXPECT_EQ(Show(Call(numbers, "map", {fn(Double)})), "4:4|6|8");
    EXPECT_EQ(Show(Call(numbers, "filter", {fn(IsEven)})), "2:2|4");

    DynValue three = Array({Value_Real(1), Value_Real(2), Value_Real(3)});
    EXPECT_EQ(Number(Call(three, "reduce", {fn(Add)})), 6.0);
    EXPECT_EQ(Number(Call(three, "reduce", {fn(Add), Value_Real(10)})), 16.0);
    DynValue letters = Array({Str("a"), Str("b"), Str("c")});
    EXPECT_EQ(Take(Call(letters, "reduceRight", {fn(Add)})), "cba");
    EXPECT_EQ(Kind(Call(empty, "reduce", {fn(Add)})), VALUE_UNDEFINED);

    ErrorCapture capture;
    const char* members[] = {"every", "some", "forEach", "map", "filter", "reduce", "reduceRight"};
    for (const char* member : members) {
        Call(numbers, member, {Value_Real(1)});
        EXPECT_TRUE(capture.Raised()) << member;
        EXPECT_EQ(Thrown(), std::string("TypeError: Could not call comparison function from Array.prototype.") + member);
    }
}

TEST_F(JSArrayTest, IsArrayAndPrototypeShape) {
    DynValue isArray = Get(Global("Array"), "isArray");
    DynValue args[] = {Array({})};
    DynValue result = Value_Undefined();
    JS_Call(nullptr, &result, isArray.obj, 1, args);
    EXPECT_EQ(result.kind, uint32_t(VALUE_BOOL));
    EXPECT_EQ(result.real, 1.0);
    args[0] = jsbuiltins::ObjectValue(JS_ArrayPrototype);
    JS_Call(nullptr, &result, isArray.obj, 1, args);
    EXPECT_EQ(result.real, 0.0);
    EXPECT_STREQ(JS_Object_GetClass(JS_ArrayPrototype), "[[Array]]");
    DynValue prototype = jsbuiltins::ObjectValue(JS_ArrayPrototype);
    EXPECT_EQ(Number(Get(Get(prototype, "splice"), "length")), 2.0);
    EXPECT_EQ(Get(Global("Array"), "isArray").obj, isArray.obj);
    EXPECT_EQ(Get(prototype, "constructor").obj, Global("Array").obj);
}

}  // namespace
