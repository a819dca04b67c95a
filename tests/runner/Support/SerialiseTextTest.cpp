#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Data_Structures.h"
#include "Support/Support_Serialise.h"
#include "Support/Support_Stream.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

namespace {

std::string TakeText(char* text) {
    std::string out = text ? text : "<null>";
    MemoryManager_Free(text);
    return out;
}

std::string RecordHex(const DynValue& value) {
    CStream s(0);
    WriteValue(&s, &value);
    return TakeText(s.ToHexString());
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Reads one record of the given version from a hex text; `next` is the
// int32 that follows it, to show the reader stayed in step.
struct ReadResult {
    bool ok;
    DynValue value;
    int32_t next;
};

ReadResult ReadHex(const std::string& hex, int version = SERIALISE_VERSION_CURRENT) {
    CStream s(0);
    s.FromHexString(hex.c_str());
    ReadResult r{false, Value_Undefined(), 0};
    r.ok = ReadValue(&r.value, &s, version);
    r.next = s.ReadInteger();
    return r;
}

DynValue Marked(double id, uint32_t mark) {
    DynValue v = Value_Real(id);
    v.kind |= mark;
    return v;
}

class SerialiseTextTest : public testing::Test {
protected:
    void TearDown() override { Ds_DestroyAll(); }
    CapturedConsole log{g_RunnerConsole};
};

}  // namespace

// ---- value records -------------------------------------------------------------------

TEST_F(SerialiseTextTest, RecordsAreByteExactAndReadBack) {
    DynValue abc = MakeString("abc");
    DynValue noText = MakeString(nullptr);
    struct Case {
        DynValue value;
        const char* hex;
    } cases[] = {
        {Value_Real(1.0), "00000000000000000000F03F"},
        {MakeBool(1.0), "0D000000000000000000F03F"},
        {abc, "0100000003000000616263"},
        {noText, "0100000000000000"},
        {MakeInt32(-2), "07000000FEFFFFFF"},
        {MakeInt64(5), "0A0000000500000000000000"},
        {Value_Undefined(), "05000000"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(RecordHex(c.value), c.hex);
        for (const std::string& hex : {std::string(c.hex) + "2A000000", Lower(c.hex) + "2a000000"}) {
            ReadResult r = ReadHex(hex);
            EXPECT_TRUE(r.ok) << hex;
            EXPECT_EQ(r.value.kind, c.value.kind) << hex;
            EXPECT_EQ(RecordHex(r.value), c.hex) << hex;
            EXPECT_EQ(r.next, 42) << hex;
            Value_Release(&r.value);
        }
    }
    EXPECT_EQ(log.text, "");
    Value_Release(&abc);
    Value_Release(&noText);
}

TEST_F(SerialiseTextTest, ArraysRoundTripRowByRow) {
    // Two rows: [1, "x", [[undefined]]] and an empty one.
    const std::string hex =
        "02000000" "02000000"
        "03000000" "00000000000000000000F03F" "010000000100000078"
        "02000000" "01000000" "01000000" "05000000"
        "00000000";
    ReadResult r = ReadHex(hex + "2A000000");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(Value_Kind(&r.value), VALUE_ARRAY);
    ASSERT_EQ(r.value.arr->rowCount, 2);
    EXPECT_EQ(r.value.arr->rows[0].count, 3);
    EXPECT_EQ(r.value.arr->rows[1].count, 0);
    EXPECT_STREQ(r.value.arr->rows[0].elements[1].str->text, "x");
    EXPECT_EQ(RecordHex(r.value), hex);
    EXPECT_EQ(r.next, 42);
    Value_Release(&r.value);

    DynValue none = Value_Undefined();
    none.kind = VALUE_ARRAY;
    none.arr = nullptr;
    EXPECT_EQ(RecordHex(none), "0200000000000000") << "an array value without a record has no rows";
}

TEST_F(SerialiseTextTest, PointersKeepTheirKindButNotTheirAddress) {
    int target = 0;
    DynValue p;
    p.ptr = &target;
    p.flags = 0;
    p.kind = VALUE_PTR;
    std::string hex = RecordHex(p);
    ASSERT_EQ(hex.size(), 24u);
    ReadResult r = ReadHex(hex + "2A000000");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value.kind, uint32_t(VALUE_PTR));
    EXPECT_EQ(r.value.ptr, nullptr);
    EXPECT_EQ(r.next, 42);
}

TEST_F(SerialiseTextTest, UnsupportedKindWordsCarryNoPayloadEitherWay) {
    DynValue marked = Marked(3, VALUE_MARK_MAP);
    DynValue object = Value_Undefined();
    object.kind = VALUE_OBJECT;
    EXPECT_EQ(RecordHex(marked), "00000080");
    EXPECT_EQ(RecordHex(object), "06000000");
    EXPECT_EQ(log.text,
              "Attempting to WriteValue for unsupported type -2147483648\n"
              "Attempting to WriteValue for unsupported type 6\n");
    log.text.clear();

    ReadResult r = ReadHex("000000402A000000");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value.kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(r.next, 42);
    EXPECT_EQ(log.text, "Attempting to ReadValue for unsupported type 1073741824\n");
}

TEST_F(SerialiseTextTest, OlderRecordVersions) {
    struct Case {
        const char* hex;
        int version;
        uint32_t kind;
        double real;  // for reals and booleans
        const char* text;  // for strings
    } cases[] = {
        // The older ids' records: only reals, strings and arrays have payloads.
        {"07000000", SERIALISE_VERSION_OLD, VALUE_INT32, 0, nullptr},
        {"0D000000", SERIALISE_VERSION_OLD, VALUE_BOOL, 0, nullptr},
        {"00000000000000000000F03F", SERIALISE_VERSION_OLD, VALUE_REAL, 1, nullptr},
        {"0100000002000000686A", SERIALISE_VERSION_OLD, VALUE_STRING, 0, "hj"},
        // A zero payload that would be no value, or claim list or map 0, is undefined.
        {"00000080", SERIALISE_VERSION_OLD, VALUE_UNDEFINED, 0, nullptr},
        {"06000000", SERIALISE_VERSION_OLD, VALUE_UNDEFINED, 0, nullptr},
        // Legacy records: kind word, real and string whatever the kind.
        {"00000000000000000000084001000000" "7A", SERIALISE_VERSION_LEGACY, VALUE_REAL, 3, nullptr},
        {"01000000000000000000084001000000" "7A", SERIALISE_VERSION_LEGACY, VALUE_STRING, 0, "z"},
        {"07000000000000000000084000000000", SERIALISE_VERSION_LEGACY, VALUE_STRING, 0, nullptr},
    };
    for (const Case& c : cases) {
        ReadResult r = ReadHex(std::string(c.hex) + "2A000000", c.version);
        EXPECT_TRUE(r.ok) << c.hex;
        EXPECT_EQ(r.value.kind, c.kind) << c.hex;
        if (c.kind == VALUE_REAL || c.kind == VALUE_BOOL) {
            EXPECT_EQ(r.value.real, c.real) << c.hex;
        }
        if (c.kind == VALUE_STRING) {
            const char* text = r.value.str->text;
            if (c.text) {
                EXPECT_STREQ(text, c.text) << c.hex;
            } else {
                EXPECT_TRUE(!text || !*text) << c.hex;
            }
        }
        EXPECT_EQ(r.next, 42) << c.hex;
        Value_Release(&r.value);
    }
}

TEST_F(SerialiseTextTest, ImpossibleArrayCountsFailWithoutAllocating) {
    int32_t before = MemoryManager_BytesInUse();
    for (const char* hex : {
             "02000000FFFFFFFF",                  // negative row count
             "02000000FFFFFF7F",                  // 2^31 - 1 rows in no bytes
             "020000000100000000000010",          // 2^28 elements in one row
             "0200000001000000FEFFFFFF",          // negative element count
             "02000000010000000200000002000000FFFFFF7F05000000",  // a nested array's count
         }) {
        ReadResult r = ReadHex(hex);
        EXPECT_FALSE(r.ok) << hex;
        EXPECT_EQ(r.value.kind, uint32_t(VALUE_UNDEFINED)) << hex;
    }
    EXPECT_EQ(MemoryManager_BytesInUse(), before);

    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "020000000100000001000000";
    deep += "05000000";
    ReadResult r = ReadHex(deep);
    EXPECT_FALSE(r.ok) << "nesting without end is refused";
    EXPECT_EQ(r.value.kind, uint32_t(VALUE_UNDEFINED));
}

// ---- structure texts -------------------------------------------------------------------

TEST_F(SerialiseTextTest, ListTextsAreByteExactInEitherCase) {
    DynValue abc = MakeString("abc");
    DynValue one = Value_Real(1.0);
    struct Case {
        const DynValue* value;
        const char* hex;
    } cases[] = {
        {nullptr, "2E01000000000000"},
        {&one, "2E0100000100000000000000000000000000F03F"},
        {&abc, "2E010000010000000100000003000000616263"},
    };
    for (const Case& c : cases) {
        CDS_List list;
        if (c.value) list.Add(c.value);
        EXPECT_EQ(TakeText(list.WriteToString()), c.hex);
        for (const std::string& text : {std::string(c.hex), Lower(c.hex)}) {
            CDS_List read;
            DynValue junk = Value_Real(9);
            read.Add(&junk);
            ASSERT_TRUE(read.ReadFromString(text.c_str(), false)) << text;
            EXPECT_EQ(read.m_Capacity, read.m_Count) << "storage sized to the records";
            EXPECT_EQ(TakeText(read.WriteToString()), c.hex);
        }
    }
    Value_Release(&abc);
}

TEST_F(SerialiseTextTest, MapAndGridTextsAreByteExact) {
    CDS_Map map;
    DynValue a = MakeString("a");
    DynValue one = Value_Real(1.0);
    map.Add(&a, &one);
    const char* mapHex = "920100000100000001000000010000006100000000000000000000F03F";
    EXPECT_EQ(TakeText(map.WriteToString()), mapHex);
    CDS_Map mapRead;
    ASSERT_TRUE(mapRead.ReadFromString(Lower(mapHex).c_str(), false));
    ASSERT_EQ(mapRead.Size(), 1);
    EXPECT_EQ(mapRead.Find(&a)->value.real, 1.0);

    CDS_Grid grid(2, 1);
    DynValue two = Value_Real(2.0);
    grid.SetCell(0, 0, &one);
    grid.SetCell(1, 0, &two);
    const char* gridHex = "5A020000020000000100000000000000000000000000F03F000000000000000000000040";
    EXPECT_EQ(TakeText(grid.WriteToString()), gridHex);
    CDS_Grid gridRead(7, 7);
    ASSERT_TRUE(gridRead.ReadFromString(Lower(gridHex).c_str(), false));
    EXPECT_EQ(gridRead.m_Width, 2);
    EXPECT_EQ(gridRead.m_Height, 1);
    EXPECT_EQ(gridRead.Cell(1, 0)->real, 2.0);

    // Cells go column by column.
    CDS_Grid tall(2, 2);
    tall.SetCell(0, 1, &two);
    std::string tallHex = TakeText(tall.WriteToString());
    EXPECT_EQ(tallHex.substr(24 + 24, 24), "000000000000000000000040") << "(0, 1) is the second record";
    Value_Release(&a);
}

TEST_F(SerialiseTextTest, StackQueueAndPriorityRoundTrip) {
    DynValue values[] = {Value_Real(1), MakeString("two"), MakeInt64(3)};

    CDS_Stack stack;
    for (DynValue& v : values) stack.Push(&v);
    std::string stackHex = TakeText(stack.WriteToString());
    EXPECT_EQ(stackHex.substr(0, 16), "6600000003000000");
    CDS_Stack stackRead;
    ASSERT_TRUE(stackRead.ReadFromString(Lower(stackHex).c_str(), false));
    EXPECT_EQ(stackRead.Size(), 3);
    EXPECT_EQ(stackRead.Top()->i64, 3) << "bottom to top";
    EXPECT_EQ(TakeText(stackRead.WriteToString()), stackHex);

    CDS_Queue queue;
    for (DynValue& v : values) queue.Enqueue(&v);
    queue.Dequeue();
    std::string queueHex = TakeText(queue.WriteToString());
    EXPECT_EQ(queueHex.substr(0, 32), "CA000000030000000100000010000000") << "write, read, capacity";
    CDS_Queue queueRead;
    ASSERT_TRUE(queueRead.ReadFromString(queueHex.c_str(), false));
    EXPECT_EQ(queueRead.Size(), 2);
    EXPECT_STREQ(queueRead.Head()->str->text, "two");
    EXPECT_EQ(queueRead.m_Elements[0].real, 1.0) << "the dequeued slot travels too";
    EXPECT_EQ(TakeText(queueRead.WriteToString()), queueHex);

    CDS_Priority priority;
    DynValue p5 = Value_Real(5), p1 = Value_Real(1);
    priority.Add(&values[0], &p5);
    priority.Add(&values[1], &p1);
    std::string priorityHex = TakeText(priority.WriteToString());
    EXPECT_EQ(priorityHex.substr(0, 40), "F601000002000000000000000000000000001440") << "priorities first";
    CDS_Priority priorityRead;
    ASSERT_TRUE(priorityRead.ReadFromString(priorityHex.c_str(), false));
    EXPECT_STREQ(priorityRead.FindMin()->str->text, "two");
    EXPECT_EQ(TakeText(priorityRead.WriteToString()), priorityHex);

    for (DynValue& v : values) Value_Release(&v);
}

TEST_F(SerialiseTextTest, OlderIdsAndTheLegacyFlag) {
    CDS_List list;
    // Id 301: a kind-7 record has no payload, so the real after it is the next record.
    ASSERT_TRUE(list.ReadFromString("2D01000002000000" "07000000" "00000000000000000000F03F", false));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.GetElement(0)->kind, uint32_t(VALUE_INT32));
    EXPECT_EQ(list.GetElement(0)->i32, 0);
    EXPECT_EQ(list.GetElement(1)->real, 1.0);

    ASSERT_TRUE(list.ReadFromString("2E01000001000000" "01000000000000000000F03F01000000" "71", true));
    ASSERT_EQ(list.Size(), 1);
    EXPECT_STREQ(list.GetElement(0)->str->text, "q");

    // Map id 401 holds current records and ignores the legacy flag.
    CDS_Map map;
    ASSERT_TRUE(map.ReadFromString("910100000100000007000000050000000A0000000600000000000000", true));
    DynValue five = MakeInt32(5);
    ASSERT_NE(map.Find(&five), nullptr);
    EXPECT_EQ(map.Find(&five)->value.i64, 6);
}

TEST_F(SerialiseTextTest, MarkedValuesDoNotSurviveAText) {
    CDS_List list;
    DynValue marked = Marked(12345, VALUE_MARK_MAP);
    list.Add(&marked);
    std::string hex = TakeText(list.WriteToString());
    EXPECT_EQ(hex, "2E0100000100000000000080");
    CDS_List read;
    ASSERT_TRUE(read.ReadFromString(hex.c_str(), false));
    ASSERT_EQ(read.Size(), 1);
    EXPECT_EQ(read.GetElement(0)->kind, uint32_t(VALUE_UNDEFINED));
    EXPECT_EQ(log.text,
              "Attempting to WriteValue for unsupported type -2147483648\n"
              "Attempting to ReadValue for unsupported type -2147483648\n");
}

TEST_F(SerialiseTextTest, ColonMapText) {
    CDS_Map map;
    DynValue a = MakeString("a"), b = MakeString("b");
    ASSERT_TRUE(map.ReadFromString("1:61:3FF0000000000000,1:62:4000000000000000", false));
    EXPECT_EQ(map.Size(), 2);
    EXPECT_EQ(map.Find(&a)->value.real, 1.0);
    EXPECT_EQ(map.Find(&b)->value.real, 2.0);

    ASSERT_TRUE(map.ReadFromString("1:61:3FF0000000000000,1:61:4000000000000000,", false));
    EXPECT_EQ(map.Size(), 2) << "repeated keys are kept";
    EXPECT_EQ(map.Find(&a)->value.real, 1.0);

    ASSERT_TRUE(map.ReadFromString("2:4000:6869,0::", false));
    DynValue two = Value_Real(2.0), zero = Value_Real(0.0);
    EXPECT_STREQ(map.Find(&two)->value.str->text, "hi") << "bytes not given are zero";
    EXPECT_EQ(map.Find(&zero)->value.real, 0.0);

    for (const char* bad : {"1:61", "4:61:00", "1:6:00", "1:61:3FF00000000000000000", "1:61:00:00", "1:6G:00",
                            "1:61:00,x", "1:61,00"}) {
        EXPECT_FALSE(map.ReadFromString(bad, false)) << bad;
        EXPECT_EQ(map.Size(), 0) << bad;
    }
    Value_Release(&a);
    Value_Release(&b);
}

TEST_F(SerialiseTextTest, MalformedTextsChangeNothing) {
    const char* bad[] = {
        nullptr,
        "",
        "2F01000000000000",                  // another kind's id
        "2E010000FFFFFFFF",                  // negative count
        "2E010000FFFFFF7F",                  // a count the text cannot hold
        "2E01000002000000" "05000000",       // two records promised, one word left
        "2E01000001000000" "02000000FFFFFF7F",  // an array count inside a record
        "XYZ",
    };
    DynValue seven = Value_Real(7);
    for (const char* text : bad) {
        CDS_List list;
        list.Add(&seven);
        EXPECT_FALSE(list.ReadFromString(text, false)) << (text ? text : "null");
        ASSERT_EQ(list.Size(), 1);
        EXPECT_EQ(list.GetElement(0)->real, 7.0);
    }

    struct Case {
        const char* text;
        int kind;  // 0 stack, 1 queue, 2 priority, 3 grid, 4 map
    } others[] = {
        {"66000000FFFFFF7F", 0},
        {"CA000000020000000300000004000000", 1},  // read index past the write index
        {"CA00000005000000000000000400000000000000", 1},  // write index past the capacity
        {"CA000000000000000000000000000010", 1},  // a capacity the text cannot hold
        {"F6010000FFFFFF3F", 2},
        {"5A020000FFFFFF7FFFFFFF7F", 3},
        {"5A020000FFFFFFFF01000000", 3},
        {"92010000FFFFFF3F", 4},
        {"9201000001000000" "05000000", 4},
    };
    for (const Case& c : others) {
        bool read = true;
        switch (c.kind) {
        case 0: { CDS_Stack s; s.Push(&seven); read = s.ReadFromString(c.text, false); EXPECT_EQ(s.Size(), 1); break; }
        case 1: { CDS_Queue q; q.Enqueue(&seven); read = q.ReadFromString(c.text, false); EXPECT_EQ(q.Size(), 1); break; }
        case 2: { CDS_Priority p; p.Add(&seven, &seven); read = p.ReadFromString(c.text, false); EXPECT_EQ(p.Size(), 1); break; }
        case 3: { CDS_Grid g(1, 1); read = g.ReadFromString(c.text, false); EXPECT_EQ(g.m_Width, 1); break; }
        default: { CDS_Map m; read = m.ReadFromString(c.text, false); EXPECT_EQ(m.Size(), 0); break; }
        }
        EXPECT_FALSE(read) << c.text;
    }
}

TEST_F(SerialiseTextTest, TextsCutAtAFieldBoundaryReadZeros) {
    CDS_List list;
    ASSERT_TRUE(list.ReadFromString("2E01000002000000" "00000000000000000000F03F", false));
    ASSERT_EQ(list.Size(), 2);
    EXPECT_EQ(list.GetElement(0)->real, 1.0);
    EXPECT_EQ(list.GetElement(1)->kind, uint32_t(VALUE_REAL));
    EXPECT_EQ(list.GetElement(1)->real, 0.0);

    ASSERT_TRUE(list.ReadFromString("2E010000", false));
    EXPECT_EQ(list.Size(), 0);
}

TEST_F(SerialiseTextTest, DamagedTextsNeverBreakTheReader) {
    DynValue values[] = {Value_Real(1.5), MakeString("hello"), MakeInt64(-9), MakeInt32(4), Value_Undefined()};
    CDS_List source;
    for (DynValue& v : values) source.Add(&v);
    CDS_Grid grid(3, 2);
    grid.SetCell(2, 1, &values[1]);
    CDS_Map map;
    map.Add(&values[1], &values[2]);
    CDS_Queue queue;
    queue.Enqueue(&values[1]);
    CDS_Priority priority;
    priority.Add(&values[0], &values[3]);
    std::vector<std::string> texts = {TakeText(source.WriteToString()), TakeText(grid.WriteToString()),
                                      TakeText(map.WriteToString()), TakeText(queue.WriteToString()),
                                      TakeText(priority.WriteToString())};

    uint32_t state = 7;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const char digits[] = "0123456789ABCDEF";
    CDS_Map m;
    for (int round = 0; round < 2000; ++round) {
        std::string text = texts[round % texts.size()];
        int edits = 1 + int(next() % 4);
        for (int e = 0; e < edits; ++e) text[next() % text.size()] = digits[next() % 16];
        if (next() % 4 == 0) text.resize(next() % text.size());
        bool legacy = round % 5 == 0;
        CDS_List list;
        CDS_Grid g(1, 1);
        CDS_Queue q;
        CDS_Priority p;
        // Whatever is accepted writes out again as a well-formed text.
        if (list.ReadFromString(text.c_str(), legacy)) {
            CDS_List again;
            EXPECT_TRUE(again.ReadFromString(TakeText(list.WriteToString()).c_str(), false));
        }
        g.ReadFromString(text.c_str(), legacy);
        m.ReadFromString(text.c_str(), legacy);
        if (q.ReadFromString(text.c_str(), legacy)) {
            q.Enqueue(&values[0]);
            q.Dequeue();
        }
        p.ReadFromString(text.c_str(), legacy);
    }
    for (DynValue& v : values) Value_Release(&v);
}
