#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

TEST(Value, RecordIsSixteenBytesAndHoldsFullPointers) {
    static_assert(sizeof(DynValue) == 16);
    int anchor = 0;
    DynValue v = Value_Undefined();
    v.kind = VALUE_PTR;
    v.ptr = &anchor;
    EXPECT_EQ(Value_GetPtr(&v), intptr_t(&anchor));
    EXPECT_EQ(Value_GetInt64(&v), int64_t(intptr_t(&anchor)));
}

TEST(Value, AssignSharesStringsByCount) {
    DynValue a = MakeString("hello");
    DynValue b = Value_Undefined();
    Value_Assign(&b, &a);
    ASSERT_EQ(a.str, b.str);
    EXPECT_EQ(a.str->refCount, 2);

    Value_Assign(&a, &a);  // self-assignment changes nothing
    EXPECT_EQ(a.str->refCount, 2);

    DynValue c = MakeString("other");
    ValueString* other = c.str;
    Value_Assign(&c, &a);  // the old record of c is dropped first
    EXPECT_EQ(a.str->refCount, 3);
    EXPECT_NE(c.str, other);

    Value_Release(&a);
    Value_Release(&b);
    EXPECT_EQ(c.str->refCount, 1);
    EXPECT_STREQ(Value_GetStringText(&c), "hello");
    Value_Release(&c);
    EXPECT_EQ(c.kind, VALUE_UNDEFINED);
}

TEST(Value, CopyOfKindWithoutPayloadKeepsDestinationBits) {
    DynValue d = Value_Real(42.0);
    DynValue u = Value_Undefined();
    u.i64 = 0x1234;
    Value_Assign(&d, &u);
    EXPECT_EQ(d.kind, VALUE_UNDEFINED);
    EXPECT_EQ(d.real, 42.0);
}

TEST(Value, MarksTravelWithTheValueAndConversionsIgnoreThem) {
    DynValue list = Value_Real(3.0);
    list.kind = VALUE_MARK_LIST;
    DynValue copy = Value_Undefined();
    Value_Assign(&copy, &list);
    EXPECT_EQ(copy.kind, VALUE_MARK_LIST);
    EXPECT_EQ(Value_GetReal(&copy), 3.0);
    EXPECT_EQ(Value_GetInt32(&copy), 3);
}

TEST(Value, ConversionTable) {
    struct Case {
        DynValue value;
        double real;
        int32_t i32;
        int64_t i64;
    };
    const double nan = std::nan("");
    Case cases[] = {
        {Value_Real(3.99), 3.99, 3, 3},
        {Value_Real(-3.99), -3.99, -3, -3},
        {Value_Real(nan), nan, INT32_MIN, INT64_MIN},
        {Value_Real(1e300), 1e300, INT32_MIN, INT64_MIN},
        {MakeString("12abc"), 12, 12, 12},
        {MakeString("abc"), 0, 0, 0},
        {MakeString("  2.5e1"), 25, 2, 2},
        {MakeString("99999999999"), 99999999999.0, INT32_MAX, 99999999999},
        {MakeInt32(-7), -7, -7, -7},
        {MakeInt64(0x100000005), double(0x100000005), 5, 0x100000005},
        {Value_Undefined(), 0, 0, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.value.kind);
        double r = Value_GetReal(&c.value);
        if (std::isnan(c.real))
            EXPECT_TRUE(std::isnan(r));
        else
            EXPECT_EQ(r, c.real);
        EXPECT_EQ(Value_GetInt32(&c.value), c.i32);
        EXPECT_EQ(Value_GetInt64(&c.value), c.i64);
        Value_Release(&c.value);
    }
    DynValue hex = MakeString("ff");
    EXPECT_EQ(Value_GetPtr(&hex), 255);
    Value_Release(&hex);
}

TEST(Value, ConversionErrorsYieldZero) {
    ErrorCapture capture;
    DynValue unset = Value_Undefined();
    unset.kind = VALUE_UNSET;
    DynValue null = Value_Undefined();
    null.kind = VALUE_NULL;
    EXPECT_EQ(Value_GetReal(&unset), 0.0);
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Value_GetInt32(&null), 0);
    EXPECT_TRUE(capture.Raised());
    DynValue ptr = Value_Undefined();
    ptr.kind = VALUE_PTR;
    EXPECT_EQ(Value_GetReal(&ptr), 0.0);
    EXPECT_TRUE(capture.Raised());
}

TEST(Value, EmptyArrayConvertsThroughANewElementZero) {
    DynValue a = Value_Undefined();
    a.kind = VALUE_ARRAY;
    a.arr = ValueArray_New(&a);
    EXPECT_EQ(Value_GetReal(&a), 0.0);
    ASSERT_EQ(a.arr->rowCount, 1);
    ASSERT_EQ(a.arr->rows[0].count, 1);
    EXPECT_EQ(a.arr->rows[0].elements[0].kind, VALUE_REAL);
    Value_Release(&a);
}

TEST(Value, CompiledTruthAndComparisons) {
    DynValue half = Value_Real(0.5);
    DynValue above = Value_Real(0.500001);
    DynValue nan = Value_Real(std::nan(""));
    EXPECT_FALSE(Value_IsTrue(&half));
    EXPECT_TRUE(Value_IsTrue(&above));
    EXPECT_FALSE(Value_IsTrue(&nan));

    DynValue near = Value_Real(1.0 + 5e-11);
    EXPECT_TRUE(Value_EqualsReal(&near, 1.0));
    EXPECT_FALSE(Value_LessReal(&near, 1.0 + 1e-10));
    EXPECT_TRUE(Value_LessReal(&half, 1.0));
    EXPECT_FALSE(Value_EqualsReal(&nan, 1.0));
    EXPECT_FALSE(Value_LessReal(&nan, 1.0));
}

TEST(Value, IncrementsInPlace) {
    DynValue b = Value_Undefined();
    Value_SetBool(&b, true);
    Value_AddOneInPlace(&b);
    EXPECT_EQ(b.kind, VALUE_BOOL);
    EXPECT_EQ(b.real, 2.0);

    DynValue i = MakeInt32(INT32_MAX);
    Value_IncrementInPlace(&i);
    EXPECT_EQ(i.i32, INT32_MIN);

    // The loop step takes the kind word whole: a marked real does not move.
    DynValue marked = Value_Real(1.0);
    marked.kind = VALUE_MARK_MAP;
    Value_IncrementInPlace(&marked);
    EXPECT_EQ(marked.real, 1.0);
    Value_AddOneInPlace(&marked);
    EXPECT_EQ(marked.real, 2.0);

    ErrorCapture capture;
    DynValue s = MakeString("x");
    Value_AddOneInPlace(&s);
    EXPECT_TRUE(capture.Raised());
    EXPECT_STREQ(Value_GetStringText(&s), "x");
    Value_Release(&s);
}

TEST(Value, HashByKind) {
    DynValue r = Value_Real(-7.9);
    EXPECT_EQ(Value_Hash(&r), uint32_t(-7));
    DynValue s = MakeString("abc");
    EXPECT_EQ(Value_Hash(&s), 0xCADBBE3Du);
    Value_Release(&s);
    DynValue u = Value_Undefined();
    EXPECT_EQ(Value_Hash(&u), 0u);
}

TEST(Value, StringHelpers) {
    char* ab = String_Concat(nullptr, "ab");
    EXPECT_STREQ(ab, "ab");
    MemoryManager_Free(ab);
    EXPECT_EQ(String_Concat(nullptr, nullptr), nullptr);
    char* joined = String_Concat("ab", "cd");
    EXPECT_STREQ(joined, "abcd");
    MemoryManager_Free(joined);
    EXPECT_EQ(String_LengthBounded("abc", 2), 2u);
    EXPECT_EQ(String_LengthBounded("abc", 10), 3u);

    DynValue v = Value_Undefined();
    EXPECT_TRUE(Value_SetString(&v, nullptr));
    ASSERT_NE(v.str, nullptr);
    EXPECT_EQ(v.str->length, 0);
    EXPECT_EQ(Value_GetStringText(&v), nullptr);
    EXPECT_EQ(Value_GetReal(&v), 0.0);
    Value_Release(&v);
}

TEST(Value, SharedRuntimeStringAndNullRecord) {
    ValueString* kept = ValueString_New("Health: ");
    DynValue v = Value_Undefined();
    Value_SetValueString(&v, kept);
    EXPECT_EQ(kept->refCount, 2);
    Value_Release(&v);
    EXPECT_EQ(kept->refCount, 1);
    EXPECT_EQ(ValueString_ReleaseNullSafe(kept), nullptr);

    Value_SetValueString(&v, nullptr);
    EXPECT_STREQ(Value_GetStringText(&v), "");
    Value_Release(&v);
}

TEST(Value, ReleasingLastHolderReturnsMemory) {
    int32_t before = MemoryManager_BytesInUse();
    std::string longText(1000, 'x');
    DynValue a = MakeString(longText.c_str());
    DynValue b = Value_Undefined();
    Value_Assign(&b, &a);
    EXPECT_GT(MemoryManager_BytesInUse(), before);
    Value_Release(&a);
    EXPECT_GT(MemoryManager_BytesInUse(), before);
    Value_Release(&b);
    EXPECT_EQ(MemoryManager_BytesInUse(), before);
}

}  // namespace
