#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <unistd.h>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Function/Function_Math.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"
#include "support/Values.h"

namespace {

// Calls with the arguments as given: values in the list are not released,
// so arrays stay with the test.
DynValue Call(BuiltinFunction f, std::initializer_list<DynValue> list) {
    std::vector<DynValue> args(list);
    DynValue result = Value_Undefined();
    f(&result, nullptr, nullptr, int(args.size()), args.data());
    return result;
}

DynValue R(double d) { return Value_Real(d); }

int32_t BuiltinId(const char* name) {
    int32_t id = -1;
    if (!Code_Function_Find(name, &id)) {
        InitMathFunctions();
        Code_Function_Find(name, &id);
    }
    return id;
}

class MathArrayTest : public testing::Test {
protected:
    void SetUp() override {
        m_arraySetId = BuiltinId("array_set");
        m_bytesBefore = MemoryManager_BytesInUse();
        ArrayIndexError = {};
        // Rows of 3 and 2 elements: [10, 11, 12] and [20, 21].
        for (int32_t j = 0; j < 3; ++j) Value_SetReal(Value_ArrayElementForWrite(&m_array, j), 10 + j);
        for (int32_t j = 0; j < 2; ++j)
            Value_SetReal(Value_ArrayElementForWrite(&m_array, ARRAY_ROW_STRIDE + j), 20 + j);
    }
    void TearDown() override {
        Value_Release(&m_array);
        EXPECT_EQ(MemoryManager_BytesInUse(), m_bytesBefore) << "array memory leaked";
    }

    double Element(int32_t row, int32_t element) const {
        const ValueArray* a = m_array.arr;
        if (row >= a->rowCount || element >= a->rows[row].count) return -999;
        return Value_GetReal(&a->rows[row].elements[element]);
    }

    DynValue m_array = Value_Undefined();
    int32_t m_arraySetId = -1;

private:
    int32_t m_bytesBefore = 0;
};

TEST_F(MathArrayTest, LengthsAndHeight) {
    DynValue empty = Value_Undefined();
    empty.kind = VALUE_ARRAY;
    empty.arr = nullptr;
    struct Case {
        const char* what;
        BuiltinFunction f;
        std::vector<DynValue> args;
        double expected;
    };
    const Case cases[] = {
        {"length_1d", F_ArrayLength1d, {m_array}, 3},
        {"length_1d of a real", F_ArrayLength1d, {R(4)}, 0},
        {"length_1d of an array kind without a record", F_ArrayLength1d, {empty}, 0},
        {"length_2d of row 1", F_ArrayLength2d, {m_array, R(1)}, 2},
        {"length_2d of row -1", F_ArrayLength2d, {m_array, R(-1)}, 0},
        {"length_2d of row 99", F_ArrayLength2d, {m_array, R(99)}, 0},
        {"length_2d of a real", F_ArrayLength2d, {R(1), R(0)}, 0},
        {"height_2d", F_ArrayHeight2d, {m_array}, 2},
        {"height_2d with two arguments", F_ArrayHeight2d, {m_array, R(0)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DynValue> args = c.args;
        DynValue result = Value_Undefined();
        c.f(&result, nullptr, nullptr, int(args.size()), args.data());
        EXPECT_EQ(result.kind, VALUE_REAL);
        EXPECT_EQ(result.real, c.expected);
    }
}

TEST_F(MathArrayTest, GetCopiesElementsByFlatIndex) {
    DynValue text = MakeString("shared");
    Value_ArraySetElement(&m_array, &text, 1);
    DynValue got = Call(F_ArrayGet, {m_array, R(1)});
    ASSERT_EQ(got.kind, VALUE_STRING);
    EXPECT_EQ(got.str, text.str);
    EXPECT_EQ(text.str->refCount, 3) << "the test, the array and the copy";
    Value_Release(&got);
    Value_Release(&text);

    DynValue second = Call(F_ArrayGet, {m_array, R(ARRAY_ROW_STRIDE + 1)});
    EXPECT_EQ(second.real, 21.0);
    DynValue twoD = Call(F_ArrayGet2D, {m_array, R(1), R(0)});
    EXPECT_EQ(twoD.real, 20.0);

    EXPECT_EQ(Call(F_ArrayGet, {R(3), R(0)}).kind, VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_ArrayGet2D, {m_array, R(1)}).kind, VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_ArrayGet2D, {R(0), R(1), R(0)}).kind, VALUE_UNDEFINED);

    ErrorCapture capture;
    DynValue outside = Call(F_ArrayGet2D, {m_array, R(5), R(0)});
    EXPECT_FALSE(capture.Raised()) << "no range message for the 2D form";
    EXPECT_EQ(outside.kind, VALUE_REAL);
    EXPECT_EQ(outside.real, 0.0);
}

TEST_F(MathArrayTest, GetOutOfRangeNamesTheIndexAndTheBounds) {
    struct Case {
        double index;
        const char* message;
    };
    const Case cases[] = {
        {5, "array_get :: Index \\[0,5\\] out of range \\[2,3\\]"},
        {3 * ARRAY_ROW_STRIDE + 1, "array_get :: Index \\[3,1\\] out of range \\[2,-1\\]"},
        {-1, "array_get :: Index \\[0,-1\\] out of range \\[2,3\\]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                Call(F_ArrayGet, {m_array, R(c.index)});
            },
            testing::ExitedWithCode(1), c.message);
    }

    // The slot read's "whole array" index is an index like any other here.
    ErrorCapture capture;
    DynValue lowest = Call(F_ArrayGet, {m_array, R(INT32_MIN)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(lowest.kind, VALUE_REAL);
}

TEST_F(MathArrayTest, SetThroughTheTableWritesTheCallersArray) {
    int32_t id = m_arraySetId;
    ASSERT_GE(id, 0);
    DynValue index = R(2);
    DynValue value = MakeString("new");
    DynValue* args[] = {&m_array, &index, &value};
    DynValue result = Value_Undefined();
    Builtin_CallById(nullptr, nullptr, &result, 3, id, args);
    EXPECT_EQ(result.kind, VALUE_UNDEFINED);
    ASSERT_EQ(m_array.arr->rows[0].elements[2].kind, VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&m_array.arr->rows[0].elements[2]), "new");

    index = R(7);
    Builtin_CallById(nullptr, nullptr, &result, 3, id, args);
    EXPECT_EQ(m_array.arr->rows[0].count, 8) << "the row grows to the index";
    EXPECT_EQ(Element(0, 5), 0.0);
    EXPECT_EQ(value.str->refCount, 3);
    Value_Release(&value);
}

TEST_F(MathArrayTest, PreAndPostForms) {
    DynValue pre = Call(F_ArraySetPre, {m_array, R(0), R(7)});
    EXPECT_EQ(pre.real, 7.0);
    EXPECT_EQ(Element(0, 0), 7.0);

    DynValue post = Call(F_ArraySetPost, {m_array, R(0), R(8)});
    EXPECT_EQ(post.real, 7.0) << "the old content";
    EXPECT_EQ(Element(0, 0), 8.0);

    DynValue grown = Call(F_ArraySetPost, {m_array, R(4), R(9)});
    EXPECT_EQ(grown.kind, VALUE_REAL);
    EXPECT_EQ(grown.real, 0.0);
    EXPECT_EQ(Element(0, 4), 9.0);

    Call(F_ArraySet2D, {m_array, R(2), R(1), R(5)});
    EXPECT_EQ(m_array.arr->rowCount, 3);
    EXPECT_EQ(Element(2, 1), 5.0);
    EXPECT_EQ(Call(F_ArraySet2DPre, {m_array, R(1), R(1), R(6)}).real, 6.0);
    EXPECT_EQ(Element(1, 1), 6.0);
    EXPECT_EQ(Call(F_ArraySet2DPost, {m_array, R(1), R(1), R(4)}).real, 6.0);
    EXPECT_EQ(Element(1, 1), 4.0);
    EXPECT_EQ(Call(F_ArrayGet2D, {m_array, R(2), R(1)}).real, 5.0);
}

TEST_F(MathArrayTest, TwoDimensionalIndicesNeverWrapIntoAnotherElement) {
    // 134218 * 32000 wraps past 2^32 to 8704, an element of row 0.
    Call(F_ArraySet2D, {m_array, R(134218), R(0), R(1)});
    EXPECT_EQ(m_array.arr->rowCount, 2);
    EXPECT_EQ(m_array.arr->rows[0].count, 3);
    EXPECT_EQ(Call(F_ArrayGet2D, {m_array, R(134218), R(0)}).real, 0.0);
}

TEST_F(MathArrayTest, SetErrors) {
    struct Case {
        BuiltinFunction f;
        std::vector<DynValue> args;
        const char* message;
    };
    const Case cases[] = {
        {F_ArraySet, {R(5), R(0), R(1)}, "array_set :: argument 0 is not an array"},
        {F_ArraySet, {m_array, R(0)}, "array_set :: takes 3 arguments"},
        {F_ArraySetPre, {R(5), R(0), R(1)}, "array_set :: argument 0 is not an array"},
        {F_ArraySetPost, {m_array, R(0), R(1), R(2)}, "array_set :: takes 3 arguments"},
        {F_ArraySet, {}, "array_set :: takes 3 arguments"},
        {F_ArraySet2D, {R(5), R(0), R(0), R(1)}, "array_set_2d :: argument 0 is not an array"},
        {F_ArraySet2D, {m_array, R(0), R(1)}, "array_set_2d :: takes 4 arguments"},
        {F_ArraySet2DPost, {MakeInt32(1), R(0), R(0), R(1)}, "array_set_2d :: argument 0 is not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                std::vector<DynValue> args = c.args;
                DynValue result = Value_Undefined();
                c.f(&result, nullptr, nullptr, int(args.size()), args.data());
            },
            testing::ExitedWithCode(1), c.message);
    }

    ErrorCapture capture;
    DynValue result = Call(F_ArraySetPost, {R(5), R(0), R(1)});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(result.kind, VALUE_UNDEFINED) << "the result stays as it was";
}

}  // namespace
