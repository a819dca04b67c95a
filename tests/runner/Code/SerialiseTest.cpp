#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Code/Code_Serialise.h"
#include "Code/ValueArray.h"
#include "support/MemoryBuffer.h"
#include "support/Values.h"

namespace {

// The expected bytes of a serialised value, written field by field.
struct Bytes {
    std::vector<uint8_t> data;

    Bytes& S32(int64_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(uint64_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& S64(int64_t v) { return S32(v & 0xFFFFFFFF).S32(uint64_t(v) >> 32); }
    Bytes& F64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i) data.push_back(uint8_t(u >> (8 * i)));
        return *this;
    }
    Bytes& Text(const char* t) {
        data.insert(data.end(), t, t + std::strlen(t) + 1);
        return *this;
    }
};

void SetElement(DynValue* array, int32_t index, const DynValue& v) { Value_ArraySetElement(array, &v, index); }

DynValue MakeArray(std::initializer_list<DynValue> elements) {
    DynValue a = Value_Undefined();
    Value_ArrayElementForWrite(&a, int32_t(elements.size()) - 1);
    int32_t i = 0;
    for (const DynValue& e : elements) SetElement(&a, i++, e);
    return a;
}

std::vector<uint8_t> Serialised(const DynValue& v) {
    MemoryBuffer buffer;
    EXPECT_TRUE(Value_Serialise(&v, &buffer));
    return buffer.Bytes();
}

// Set on the kind word of a value whose number follows it.
constexpr uint32_t NUMBER = 0x20000000;

// A fresh destination: undefined with a zero payload.
DynValue Fresh() { return Value_Undefined(); }

class ValueSerialise : public testing::Test {
protected:
    void SetUp() override { m_bytesBefore = MemoryManager_BytesInUse(); }
    void TearDown() override { EXPECT_EQ(MemoryManager_BytesInUse(), m_bytesBefore) << "memory leaked"; }

private:
    int32_t m_bytesBefore = 0;
};

TEST_F(ValueSerialise, WritesTheLayoutSavedGamesRelyOn) {
    DynValue x = MakeString("x");
    DynValue array = MakeArray({Value_Real(1.0), x});
    DynValue abc = MakeString("abc");
    DynValue nullString = MakeString(nullptr);
    DynValue marked = Value_Real(3.0);
    marked.kind |= VALUE_MARK_LIST;
    DynValue i32 = MakeInt32(77);
    DynValue i64 = MakeInt64(int64_t(1) << 40);
    DynValue yes = MakeBool(1.0);

    struct Case {
        const char* what;
        const DynValue* value;
        Bytes expected;
    } cases[] = {
        {"real", nullptr, Bytes().S32(0).F64(2.5)},
        {"string", &abc, Bytes().S32(1).Text("abc")},
        {"null text travels as code 4", &nullString, Bytes().S32(1).Text("\x04")},
        {"array of one row", &array, Bytes().S32(2).S32(1).S32(2).S32(0).F64(1.0).S32(1).Text("x")},
        {"marked real, then its number", &marked, Bytes().S32(int64_t(VALUE_MARK_LIST | NUMBER)).F64(3.0)},
        {"int32, then its number", &i32, Bytes().S32(VALUE_INT32 | NUMBER).S32(77)},
        {"int64, then its number", &i64, Bytes().S32(VALUE_INT64 | NUMBER).S64(int64_t(1) << 40)},
        {"bool, then its number", &yes, Bytes().S32(VALUE_BOOL | NUMBER).F64(1.0)},
    };
    DynValue real = Value_Real(2.5);
    cases[0].value = &real;
    for (const Case& c : cases) EXPECT_EQ(Serialised(*c.value), c.expected.data) << c.what;

    for (DynValue* v : {&x, &array, &abc, &nullString}) Value_Release(v);
}

TEST_F(ValueSerialise, NestedArraysAndStringsComeBackEqual) {
    DynValue inner = MakeArray({MakeBool(1.0), Value_Real(-0.25)});
    DynValue text = MakeString("héllo");
    DynValue outer = MakeArray({Value_Real(7.0), text, inner});
    // A second row, reached through the single-index form.
    SetElement(&outer, ARRAY_ROW_STRIDE + 1, Value_Real(9.0));

    MemoryBuffer buffer;
    ASSERT_TRUE(Value_Serialise(&outer, &buffer));
    buffer.Seek(0, 0);
    DynValue back = Fresh();
    ASSERT_TRUE(Value_Deserialise(&back, &buffer));
    EXPECT_EQ(buffer.GetPosition(), buffer.size) << "the whole value is consumed";

    ASSERT_EQ(back.kind, VALUE_ARRAY);
    ASSERT_EQ(back.arr->rowCount, 2);
    EXPECT_TRUE(ValueArray_IsOwner(back.arr, &back));
    ASSERT_EQ(back.arr->rows[0].count, 3);
    EXPECT_EQ(back.arr->rows[0].elements[0].real, 7.0);
    EXPECT_STREQ(Value_GetStringText(&back.arr->rows[0].elements[1]), "héllo");
    const DynValue& nested = back.arr->rows[0].elements[2];
    ASSERT_EQ(nested.kind, VALUE_ARRAY);
    EXPECT_EQ(nested.arr->rows[0].elements[0].kind, VALUE_BOOL);
    EXPECT_EQ(nested.arr->rows[0].elements[0].real, 1.0);
    EXPECT_EQ(nested.arr->rows[0].elements[1].real, -0.25);
    ASSERT_EQ(back.arr->rows[1].count, 2);
    EXPECT_EQ(back.arr->rows[1].elements[0].real, 0.0);
    EXPECT_EQ(back.arr->rows[1].elements[1].real, 9.0);

    for (DynValue* v : {&inner, &text, &outer, &back}) Value_Release(v);
}

TEST_F(ValueSerialise, NumbersOfEveryKindComeBackWithTheirPayloadAndMarks) {
    DynValue marked = Value_Real(12.0);
    marked.kind |= VALUE_MARK_MAP;
    const DynValue values[] = {MakeInt32(-5), MakeInt64(INT64_MIN + 3), MakeBool(1.0), marked};
    MemoryBuffer buffer;
    for (const DynValue& v : values) ASSERT_TRUE(Value_Serialise(&v, &buffer));
    buffer.Seek(0, 0);
    for (const DynValue& v : values) {
        DynValue back = Value_Undefined();
        back.i64 = 1234;
        ASSERT_TRUE(Value_Deserialise(&back, &buffer));
        EXPECT_EQ(back.kind, v.kind);
        EXPECT_EQ(back.i64, v.i64) << "kind " << v.kind;
    }
    EXPECT_EQ(buffer.GetPosition(), buffer.size);
}

TEST_F(ValueSerialise, OlderSavesWithKindWordsAloneStillRead) {
    MemoryBuffer buffer(Bytes().S32(VALUE_INT32).S32(int64_t(VALUE_MARK_LIST)).S32(0).F64(6.0).data);
    DynValue first = Value_Undefined(), second = Value_Undefined(), third = Fresh();
    first.i64 = 1234;
    second.i64 = 99;
    ASSERT_TRUE(Value_Deserialise(&first, &buffer));
    ASSERT_TRUE(Value_Deserialise(&second, &buffer));
    ASSERT_TRUE(Value_Deserialise(&third, &buffer)) << "the stream stays in step";
    EXPECT_EQ(first.kind, VALUE_INT32);
    EXPECT_EQ(first.i64, 1234);
    EXPECT_EQ(second.kind, VALUE_MARK_LIST);
    EXPECT_EQ(third.real, 6.0);
}

TEST_F(ValueSerialise, AnArrayWithoutRecordReadsBackAsAnEmptyArray) {
    DynValue empty = Value_Undefined();
    empty.kind = VALUE_ARRAY;
    MemoryBuffer buffer;
    DynValue after = Value_Real(4.0);
    ASSERT_TRUE(Value_Serialise(&empty, &buffer));
    ASSERT_TRUE(Value_Serialise(&after, &buffer));
    buffer.Seek(0, 0);

    DynValue first = Fresh(), second = Fresh();
    ASSERT_TRUE(Value_Deserialise(&first, &buffer));
    ASSERT_TRUE(Value_Deserialise(&second, &buffer)) << "the stream stays in step";
    ASSERT_EQ(first.kind, VALUE_ARRAY);
    EXPECT_EQ(first.arr->rowCount, 0);
    EXPECT_EQ(second.real, 4.0);
    Value_Release(&first);
}

TEST_F(ValueSerialise, ReferenceKindsWithoutPayloadHoldNoPointer) {
    MemoryBuffer buffer(Bytes().S32(VALUE_PTR).S32(VALUE_MARK_MAP | VALUE_STRING).data);
    for (int i = 0; i < 2; ++i) {
        DynValue v = Fresh();
        v.i64 = 0x1234;  // not a pointer: must not survive into a releasable kind
        ASSERT_TRUE(Value_Deserialise(&v, &buffer));
        EXPECT_EQ(v.ptr, nullptr);
        Value_Release(&v);
    }
}

TEST_F(ValueSerialise, CorruptDataFailsCleanlyAndLeavesTheValueUndefined) {
    std::vector<uint8_t> good = Bytes().S32(2).S32(2).S32(1).S32(1).Text("abc").S32(1).S32(0).F64(5.0).data;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"kind word cut", {0, 0}},
        {"real cut", Bytes().S32(0).S32(0).data},
        {"int64 cut", Bytes().S32(VALUE_INT64 | NUMBER).S32(1).data},
        {"a number on a kind that has none", Bytes().S32(VALUE_UNDEFINED | NUMBER).F64(1.0).data},
        {"string without bytes", Bytes().S32(1).data},
        {"negative row count", Bytes().S32(2).S32(-1).data},
        {"row count beyond the data", Bytes().S32(2).S32(0x7FFFFFFF).S32(0).data},
        {"element count beyond the data", Bytes().S32(2).S32(1).S32(100000000).S32(0).data},
        {"second row missing", Bytes().S32(2).S32(2).S32(1).S32(0).F64(1.0).data},
    };
    for (const Case& c : cases) {
        MemoryBuffer buffer(c.bytes);
        DynValue v = Fresh();
        EXPECT_FALSE(Value_Deserialise(&v, &buffer)) << c.what;
        EXPECT_EQ(v.kind, VALUE_UNDEFINED) << c.what;
    }
    // Every cut of a good array fails without leaking what was built.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        MemoryBuffer buffer(std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
        DynValue v = Fresh();
        EXPECT_FALSE(Value_Deserialise(&v, &buffer)) << "cut at " << cut;
        EXPECT_EQ(v.kind, VALUE_UNDEFINED);
    }
    MemoryBuffer whole(good);
    DynValue v = Fresh();
    EXPECT_TRUE(Value_Deserialise(&v, &whole));
    Value_Release(&v);
}

TEST_F(ValueSerialise, DeepNestingIsRefusedOnBothSides) {
    // Corrupt data of arrays in arrays, deeper than any game builds.
    Bytes deep;
    for (int i = 0; i <= VALUE_SERIALISE_MAX_DEPTH + 10; ++i) deep.S32(2).S32(1).S32(1);
    deep.S32(0).F64(1.0);
    MemoryBuffer buffer(deep.data);
    DynValue v = Fresh();
    EXPECT_FALSE(Value_Deserialise(&v, &buffer));
    EXPECT_EQ(v.kind, VALUE_UNDEFINED);

    // An array that holds itself.
    DynValue self = MakeArray({Value_Real(0.0)});
    SetElement(&self, 0, self);
    MemoryBuffer out;
    EXPECT_FALSE(Value_Serialise(&self, &out));
    SetElement(&self, 0, Value_Real(0.0));  // breaks the cycle so the record can go
    Value_Release(&self);
}

TEST_F(ValueSerialise, AFullBufferReportsTheWriteFailure) {
    DynValue text = MakeString("a text longer than the room");
    MemoryBuffer buffer;
    buffer.SetRoomLimit(8);
    EXPECT_FALSE(Value_Serialise(&text, &buffer));
    Value_Release(&text);
}

TEST(BufferWriteInt64, JoinsHighAndLowWords) {
    MemoryBuffer buffer;
    ASSERT_EQ(buffer.WriteInt64(0x89ABCDEFu, 0x01234567u), BUFFER_OK);
    EXPECT_EQ(buffer.Bytes(), (std::vector<uint8_t>{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}));
    EXPECT_EQ(buffer.scratch.kind, VALUE_UNDEFINED) << "the scratch value is released";
}

}  // namespace
