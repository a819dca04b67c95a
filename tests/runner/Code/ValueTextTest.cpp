#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"

namespace {

std::string TextOf(DynValue* v) {
    char* text = Value_ToNewText(v);
    std::string s = text;
    Code_Free(text);
    return s;
}

TEST(ValueText, Scalars) {
    struct Case {
        DynValue value;
        const char* text;
    } cases[] = {
        {Value_Real(5.0), "5"},
        {Value_Real(2.5), "2.50"},
        {Value_Real(-0.126), "-0.13"},
        {Value_Real(1e15), "1000000000000000"},
        {Value_Real(1e20), "100000000000000000000.00"},
        {Value_Real(std::nan("")), "NaN"},
        {Value_Real(INFINITY), "inf"},
        {Value_Undefined(), "undefined"},
    };
    for (Case& c : cases) EXPECT_EQ(TextOf(&c.value), c.text);

    DynValue b = Value_Undefined();
    Value_SetBool(&b, true);
    EXPECT_EQ(TextOf(&b), "1");
    b.real = std::nan("");
    EXPECT_EQ(TextOf(&b), "1");
    Value_SetBool(&b, false);
    EXPECT_EQ(TextOf(&b), "0");

    DynValue i = Value_Undefined();
    Value_SetInt32(&i, -12);
    EXPECT_EQ(TextOf(&i), "-12");
    Value_SetInt64(&i, 1LL << 40);
    EXPECT_EQ(TextOf(&i), "1099511627776");

    DynValue null = Value_Undefined();
    null.kind = VALUE_OBJECT;
    null.obj = nullptr;
    EXPECT_EQ(TextOf(&null), "null");

    DynValue s = Value_Undefined();
    Value_SetString(&s, "héllo");
    EXPECT_EQ(TextOf(&s), "héllo");
    Value_Release(&s);
}

TEST(ValueText, ArraysAndSelfReference) {
    DynValue a = Value_Undefined();
    Value_SetReal(Value_ArrayElementForWrite(&a, 0), 1);
    Value_SetReal(Value_ArrayElementForWrite(&a, 1), 2);
    EXPECT_EQ(TextOf(&a), "{ { 1,2 },  }");

    DynValue empty = Value_Undefined();
    empty.kind = VALUE_ARRAY;
    empty.arr = ValueArray_New(&empty);
    EXPECT_EQ(TextOf(&empty), "{  }");
    Value_Release(&empty);

    // An array that holds itself prints its inner occurrence empty. The
    // element shares the record without owning it; drop that share by hand
    // before releasing, as nothing else can break the cycle.
    DynValue* slot = Value_ArrayElementForWrite(&a, 2);
    Value_Assign(slot, &a);
    EXPECT_EQ(TextOf(&a), "{ { 1,2,{  } },  }");
    EXPECT_EQ(TextOf(&a), "{ { 1,2,{  } },  }");  // printable again in the next call
    a.arr->rows[0].elements[2].kind = VALUE_UNDEFINED;
    --a.arr->refCount;
    Value_Release(&a);
}

TEST(ValueText, UnsetIsAnError) {
    ErrorCapture capture;
    DynValue unset = Value_Undefined();
    unset.kind = VALUE_UNSET;
    EXPECT_EQ(TextOf(&unset), "");
    EXPECT_TRUE(capture.Raised());
}

TEST(ValueText, TextBufferGrowsAndKeepsEverything) {
    TextBuffer buffer = {};
    std::string expected;
    DynValue v = Value_Undefined();
    for (int i = 0; i < 200; ++i) {
        Value_SetReal(&v, i);
        buffer.AppendValue(&v);
        expected += std::to_string(i);
    }
    EXPECT_EQ(buffer.length, int32_t(expected.size()));
    EXPECT_EQ(std::string(buffer.data), expected);
    buffer.Free();
    EXPECT_EQ(buffer.data, nullptr);
}

TEST(ValueText, AppendStringGrowsTheBlock) {
    int32_t capacity = 4;
    char* start = static_cast<char*>(Code_Alloc(size_t(capacity)));
    char* cursor = start;
    Text_AppendString(&cursor, &start, &capacity, "abc");
    EXPECT_EQ(capacity, 4);
    Text_AppendString(&cursor, &start, &capacity, "defgh");
    EXPECT_EQ(capacity, 10);  // needed 9: twice the old capacity would be 8
    EXPECT_STREQ(start, "abcdefgh");
    EXPECT_EQ(cursor, start + 8);
    Code_Free(start);
}

}  // namespace
