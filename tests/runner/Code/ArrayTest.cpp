#include <gtest/gtest.h>

#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "support/ErrorCapture.h"

namespace {

// Writes through the compiled code's write access.
void Write(DynValue* v, int32_t index, double d) {
    DynValue* e = Value_ArrayElementForWrite(v, index);
    ASSERT_NE(e, nullptr);
    Value_SetReal(e, d);
}

double Read(DynValue* v, int32_t index) {
    DynValue* e = Value_ArrayElement(v, index);
    return e ? Value_GetReal(e) : -999.0;
}

class ArrayTest : public testing::Test {
protected:
    void SetUp() override {
        m_bytesBefore = MemoryManager_BytesInUse();
        ArrayIndexError = {};
    }
    void TearDown() override { EXPECT_EQ(MemoryManager_BytesInUse(), m_bytesBefore) << "array memory leaked"; }

private:
    int32_t m_bytesBefore = 0;
};

TEST_F(ArrayTest, WritesGrowToTheExactIndexWithRealZeros) {
    DynValue a = Value_Undefined();
    Write(&a, 5, 9.0);
    ASSERT_EQ(a.kind, VALUE_ARRAY);
    ASSERT_EQ(a.arr->rowCount, 1);
    ASSERT_EQ(a.arr->rows[0].count, 6);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(a.arr->rows[0].elements[j].kind, VALUE_REAL);
        EXPECT_EQ(a.arr->rows[0].elements[j].real, 0.0);
    }

    Write(&a, ARRAY_ROW_STRIDE * 2 + 1, 4.0);
    ASSERT_EQ(a.arr->rowCount, 3);
    EXPECT_EQ(a.arr->rows[1].count, 0);
    EXPECT_EQ(a.arr->rows[2].count, 2);
    EXPECT_EQ(Read(&a, ARRAY_ROW_STRIDE * 2 + 1), 4.0);
    Value_Release(&a);
}

TEST_F(ArrayTest, CopyOnWriteThroughTheOwner) {
    DynValue a = Value_Undefined();
    for (int j = 0; j < 100; ++j) Write(&a, j, j);  // large enough to count in the byte total
    DynValue b = Value_Undefined();
    Value_Assign(&b, &a);
    ASSERT_EQ(a.arr, b.arr);
    EXPECT_TRUE(ValueArray_IsOwner(a.arr, &a));
    EXPECT_FALSE(ValueArray_IsOwner(b.arr, &b));

    // The owner writes in place: b sees it.
    Write(&a, 1, 100.0);
    EXPECT_EQ(Read(&b, 1), 100.0);

    // Any other holder writes into a copy of its own.
    Write(&b, 2, 200.0);
    EXPECT_NE(a.arr, b.arr);
    EXPECT_EQ(Read(&a, 2), 2.0);
    EXPECT_EQ(Read(&b, 2), 200.0);
    EXPECT_EQ(a.arr->refCount, 1);
    EXPECT_EQ(b.arr->refCount, 1);

    Value_Release(&a);
    Value_Release(&b);
}

// Values move as raw bytes; the storage an owner moved out of may later hold
// another holder of the same array, which must still copy before writing.
TEST_F(ArrayTest, OwnershipMovesWithTheValueNotItsAddress) {
    DynValue place = Value_Undefined();
    Write(&place, 0, 1.0);
    DynValue global = Value_Undefined();
    Value_Assign(&global, &place);

    DynValue moved = place;  // the owner leaves its storage without a release
    Value_CopyConstruct(&place, &global);
    EXPECT_FALSE(ValueArray_IsOwner(place.arr, &place));
    Write(&place, 0, 99.0);
    EXPECT_EQ(Read(&global, 0), 1.0) << "a new holder at the old address wrote in place";
    EXPECT_NE(place.arr, global.arr);

    EXPECT_TRUE(ValueArray_IsOwner(moved.arr, &moved));
    Write(&moved, 0, 2.0);
    EXPECT_EQ(Read(&global, 0), 2.0) << "the owner still writes in place";

    for (DynValue* v : {&place, &global, &moved}) Value_Release(v);
}

TEST_F(ArrayTest, OwnershipKeepsTheLowFlagBitsOfTheHolder) {
    DynValue source = Value_Undefined();
    Write(&source, 0, 1.0);
    DynValue property = Value_Undefined();
    Value_Assign(&property, &source);
    property.flags |= 7;  // attributes a script-object property keeps there
    Write(&property, 0, 3.0);
    EXPECT_EQ(Read(&source, 0), 1.0);
    EXPECT_EQ(property.flags & ARRAY_OWNER_KEPT_FLAGS, 7u);
    EXPECT_TRUE(ValueArray_IsOwner(property.arr, &property));
    Value_Release(&property);
    Value_Release(&source);
}

TEST_F(ArrayTest, CloneSharesStringsAndNestedArrays) {
    DynValue a = Value_Undefined();
    DynValue* e = Value_ArrayElementForWrite(&a, 0);
    Value_SetString(e, "text");
    DynValue* inner = Value_ArrayElementForWrite(&a, 1);
    Write(inner, 0, 1.0);

    ValueArray* clone = ValueArray_Clone(a.arr, nullptr);
    EXPECT_EQ(clone->rows[0].elements[0].str, a.arr->rows[0].elements[0].str);
    EXPECT_EQ(a.arr->rows[0].elements[0].str->refCount, 2);
    EXPECT_EQ(a.arr->rows[0].elements[1].arr->refCount, 2);

    DynValue holder = Value_Undefined();
    holder.kind = VALUE_ARRAY;
    holder.arr = clone;
    Value_Release(&holder);
    Value_Release(&a);
}

TEST_F(ArrayTest, ReadErrors) {
    ErrorCapture capture;
    DynValue a = Value_Undefined();
    Write(&a, 1, 1.0);
    struct Case {
        int32_t index;
    } cases[] = {{3}, {-1}, {ARRAY_ROW_STRIDE}};
    for (const Case& c : cases) {
        EXPECT_EQ(Value_ArrayElement(&a, c.index), nullptr) << c.index;
        EXPECT_TRUE(capture.Raised()) << c.index;
    }
    DynValue r = Value_Real(2.0);
    EXPECT_EQ(Value_ArrayElement(&r, 0), &r);
    EXPECT_TRUE(capture.Raised());
    Value_Release(&a);
}

TEST_F(ArrayTest, NegativeWriteTouchesNoElement) {
    DynValue a = Value_Undefined();
    EXPECT_EQ(Value_ArrayElementForWrite(&a, -1), nullptr);
    EXPECT_EQ(Value_ArrayElementForWrite(&a, -ARRAY_ROW_STRIDE), nullptr);
    ASSERT_EQ(a.kind, VALUE_ARRAY);
    EXPECT_EQ(a.arr->rowCount, 1);
    EXPECT_EQ(a.arr->rows[0].count, 0);
    Value_Release(&a);
}

TEST_F(ArrayTest, SlotReadAndWrite) {
    DynValue slot = Value_Real(3.0);
    DynValue seven = Value_Real(7.0);
    Variable_WriteSlot(&slot, &seven, 2);  // a real slot becomes an array
    ASSERT_EQ(slot.kind, VALUE_ARRAY);

    DynValue out = Value_Undefined();
    EXPECT_TRUE(Variable_ReadSlot(&out, &slot, 2));
    EXPECT_EQ(out.real, 7.0);

    EXPECT_FALSE(Variable_ReadSlot(&out, &slot, 5));
    EXPECT_EQ(out.kind, VALUE_REAL);
    EXPECT_EQ(out.real, 0.0);
    EXPECT_TRUE(ArrayIndexError.pending);
    EXPECT_EQ(ArrayIndexError.element, 5);
    EXPECT_EQ(ArrayIndexError.elementCount, 3);

    EXPECT_TRUE(Variable_ReadSlot(&out, &slot, ARRAY_INDEX_NONE));
    EXPECT_EQ(out.arr, slot.arr);
    Value_Release(&out);

    {
        ErrorCapture capture;
        DynValue real = Value_Real(1.5);
        EXPECT_TRUE(Variable_ReadSlot(&out, &real, 0));
        EXPECT_TRUE(capture.Raised());
        EXPECT_EQ(out.real, 1.5);
    }
    Value_Release(&slot);
}

TEST_F(ArrayTest, IndexedWriteOverAStringSlotReleasesIt) {
    DynValue slot = Value_Undefined();
    std::string text(500, 's');
    Value_SetString(&slot, text.c_str());
    DynValue one = Value_Real(1.0);
    Variable_WriteSlot(&slot, &one, 0);
    EXPECT_EQ(slot.kind, VALUE_ARRAY);
    Value_Release(&slot);
}

TEST_F(ArrayTest, StoringAnElementIntoItsOwnArray) {
    DynValue a = Value_Undefined();
    DynValue* e = Value_ArrayElementForWrite(&a, 0);
    std::string text(300, 'q');
    Value_SetString(e, text.c_str());
    // The source is element 0; growing the row to 5000 moves the elements.
    Value_ArraySetElement(&a, &a.arr->rows[0].elements[0], 5000);
    EXPECT_STREQ(Value_GetStringText(&a.arr->rows[0].elements[5000]), text.c_str());

    // Assigning an element over the array that holds it.
    DynValue inner = Value_Undefined();
    Value_Assign(&inner, &a.arr->rows[0].elements[0]);
    Value_Assign(&a, &a.arr->rows[0].elements[0]);
    EXPECT_STREQ(Value_GetStringText(&a), text.c_str());
    Value_Release(&inner);
    Value_Release(&a);
}

}  // namespace
