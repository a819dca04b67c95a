#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Code/Code_Function.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Tests/MemoryManager_Log";

struct LogRecord {
    std::string tag;
    std::vector<unsigned char> payload;
};

uint32_t U32(const std::vector<unsigned char>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

uint64_t U64(const std::vector<unsigned char>& bytes, size_t at) {
    return uint64_t(U32(bytes, at)) | uint64_t(U32(bytes, at + 4)) << 32;
}

struct Allocation {
    uint64_t pointer = 0;
    uint32_t size = 0;
    int32_t nameId = -1;
    std::vector<std::pair<int32_t, int32_t>> frames;  // {name id, line}
};

// The "ALLC" payload, checked to hold exactly the pairs its depth announces.
Allocation ParseAllocation(const LogRecord& record) {
    const std::vector<unsigned char>& p = record.payload;
    Allocation a;
    if (p.size() < 24) {
        ADD_FAILURE() << "short ALLC record";
        return a;
    }
    a.pointer = U64(p, 0);
    a.size = U32(p, 8);
    EXPECT_EQ(U32(p, 12), 0u);
    a.nameId = int32_t(U32(p, 16));
    uint32_t depth = U32(p, 20);
    EXPECT_EQ(p.size(), 24 + size_t(depth) * 8);
    for (uint32_t i = 0; i < depth && 24 + i * 8 + 8 <= p.size(); ++i)
        a.frames.emplace_back(int32_t(U32(p, 24 + i * 8)), int32_t(U32(p, 28 + i * 8)));
    return a;
}

std::string Text(const LogRecord& record) { return std::string(record.payload.begin(), record.payload.end()); }

class MemoryLogTest : public testing::Test {
protected:
    void SetUp() override {
        m_path = testing::TempDir() + "memlog-" + std::to_string(getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
        MemoryManager_OpenLog(m_path.c_str());
    }

    void TearDown() override {
        MemoryManager_OpenLog(nullptr);
        MemoryManager_SetStackProvider(nullptr);
        std::filesystem::remove(m_path);
    }

    // Closes the log and reads every record of it.
    std::vector<LogRecord> CloseAndRead() {
        MemoryManager_OpenLog(nullptr);
        return ReadFile();
    }

    std::vector<LogRecord> ReadFile() {
        std::ifstream in(m_path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<LogRecord> records;
        size_t at = 0;
        while (at + 8 <= bytes.size()) {
            uint32_t length = U32(bytes, at + 4);
            if (at + 8 + length > bytes.size()) break;
            records.push_back({std::string(bytes.begin() + at, bytes.begin() + at + 4),
                               std::vector<unsigned char>(bytes.begin() + at + 8, bytes.begin() + at + 8 + length)});
            at += 8 + length;
        }
        EXPECT_EQ(at, bytes.size()) << "the log ends in the middle of a record";
        return records;
    }

    // The records between the event records "<mark> begin" and "<mark> end".
    static std::vector<LogRecord> Between(const std::vector<LogRecord>& records, const std::string& mark) {
        std::vector<LogRecord> slice;
        bool inside = false;
        for (const LogRecord& r : records) {
            if (r.tag == "EVNT" && Text(r) == mark + " begin") {
                inside = true;
            } else if (r.tag == "EVNT" && Text(r) == mark + " end") {
                return slice;
            } else if (inside) {
                slice.push_back(r);
            }
        }
        ADD_FAILURE() << "markers " << mark << " not found";
        return slice;
    }

    // Every name the log defines, indexed by id.
    static std::vector<std::string> Names(const std::vector<LogRecord>& records) {
        std::vector<std::string> names;
        for (const LogRecord& r : records)
            if (r.tag == "NAME") names.push_back(Text(r));
        return names;
    }

    std::string m_path;
};

TEST_F(MemoryLogTest, BuiltinNameIsAnnouncedOnceBeforeItsFirstAllocation) {
    BuiltinFunctionEntry entry{"test_builtin_with_allocations", nullptr, 0, 0, 0};
    BuiltinFunctionEntry* saved = g_CurrentBuiltin;
    MemoryManager_LogEvent("call begin");
    g_CurrentBuiltin = &entry;
    void* first = MemoryManager_Alloc(40, TAG, __LINE__, false);
    void* second = MemoryManager_Alloc(400, TAG, __LINE__, false);
    g_CurrentBuiltin = saved;
    MemoryManager_LogEvent("call end");
    MemoryManager_Free(first);
    MemoryManager_Free(second);

    std::vector<LogRecord> all = CloseAndRead();
    std::vector<LogRecord> call = Between(all, "call");
    ASSERT_EQ(call.size(), 3u);
    EXPECT_EQ(call[0].tag, "NAME");
    EXPECT_EQ(Text(call[0]), "test_builtin_with_allocations");
    ASSERT_EQ(call[1].tag, "ALLC");
    ASSERT_EQ(call[2].tag, "ALLC");

    std::vector<std::string> names = Names(all);
    Allocation a = ParseAllocation(call[1]);
    Allocation b = ParseAllocation(call[2]);
    EXPECT_EQ(a.pointer, reinterpret_cast<uintptr_t>(first));
    EXPECT_EQ(a.size, 40u);
    EXPECT_EQ(b.pointer, reinterpret_cast<uintptr_t>(second));
    EXPECT_EQ(b.size, 400u);
    ASSERT_GE(a.nameId, 0);
    ASSERT_LT(size_t(a.nameId), names.size());
    EXPECT_EQ(names[a.nameId], "test_builtin_with_allocations");
    EXPECT_EQ(b.nameId, a.nameId);
}

TEST_F(MemoryLogTest, ReallocationLogsTheNewBlockThenFreesTheOld) {
    void* p = MemoryManager_Alloc(100, TAG, __LINE__, false);
    MemoryManager_LogEvent("grow begin");
    EXPECT_EQ(MemoryManager_Alloc(0, TAG, __LINE__, false), nullptr);
    EXPECT_EQ(MemoryManager_Realloc(p, 120, TAG, __LINE__), p);
    void* q = MemoryManager_Realloc(p, 200, TAG, __LINE__);
    MemoryManager_Free(nullptr);
    MemoryManager_LogEvent("grow end");
    MemoryManager_Free(q);

    std::vector<LogRecord> grow = Between(CloseAndRead(), "grow");
    ASSERT_EQ(grow.size(), 2u);
    ASSERT_EQ(grow[0].tag, "ALLC");
    Allocation a = ParseAllocation(grow[0]);
    EXPECT_EQ(a.pointer, reinterpret_cast<uintptr_t>(q));
    EXPECT_EQ(a.size, 200u);
    ASSERT_EQ(grow[1].tag, "FREE");
    ASSERT_EQ(grow[1].payload.size(), 8u);
    EXPECT_EQ(U64(grow[1].payload, 0), reinterpret_cast<uintptr_t>(p));
}

TEST_F(MemoryLogTest, TagAtTheCurrentDepthNamesTheContext) {
    static const char* const tagNames[] = {
        "t01", "t02", "t03", "t04", "t05", "t06", "t07", "t08", "t09", "t10", "t11",
        "t12", "t13", "t14", "t15", "t16", "t17", "t18", "t19", "t20", "t21", "t22",
        "t23", "t24", "t25", "t26", "t27", "t28", "t29", "t30", "t31", "t32 never stored",
    };
    ASSERT_EQ(MemoryManager_TagDepth(), 0);
    MemoryManager_LogEvent("tags begin");
    void* untagged = MemoryManager_Alloc(8, TAG, __LINE__, false);
    for (int i = 0; i < 31; ++i) MemoryManager_PushTag(tagNames[i]);
    void* at31 = MemoryManager_Alloc(8, TAG, __LINE__, false);
    MemoryManager_PushTag(tagNames[31]);
    void* at32 = MemoryManager_Alloc(8, TAG, __LINE__, false);
    MemoryManager_PopTag();
    void* back31 = MemoryManager_Alloc(8, TAG, __LINE__, false);
    MemoryManager_PopTag();
    void* at30 = MemoryManager_Alloc(8, TAG, __LINE__, false);
    for (int i = 0; i < 30; ++i) MemoryManager_PopTag();
    MemoryManager_LogEvent("tags end");
    for (void* p : {untagged, at31, at32, back31, at30}) MemoryManager_Free(p);

    std::vector<LogRecord> all = CloseAndRead();
    std::vector<std::string> names = Names(all);
    std::vector<std::string> contexts;
    for (const LogRecord& r : Between(all, "tags")) {
        if (r.tag != "ALLC") continue;
        Allocation a = ParseAllocation(r);
        contexts.push_back(a.nameId < 0 ? "(none)" : names.at(a.nameId));
    }
    EXPECT_EQ(contexts, (std::vector<std::string>{"(none)", "t31", "(none)", "t31", "t30"}));
    for (const std::string& name : names) EXPECT_NE(name, tagNames[31]);
}

int TwoFrames(MemoryLogFrame* frames, int capacity) {
    if (capacity < 2) return 0;
    frames[0] = {"gml_Script_inner", 12};
    frames[1] = {"gml_Object_outer_Step_0", 40};
    return 2;
}

int ManyFrames(MemoryLogFrame* frames, int capacity) {
    for (int i = 0; i < capacity; ++i) frames[i] = {"gml_Script_recursive", i};
    return capacity;
}

TEST_F(MemoryLogTest, CallStackPairsNameEachFrame) {
    MemoryManager_SetStackProvider(TwoFrames);
    MemoryManager_LogEvent("stack begin");
    void* p = MemoryManager_Alloc(64, TAG, __LINE__, false);
    void* q = MemoryManager_Alloc(64, TAG, __LINE__, false);
    MemoryManager_LogEvent("stack end");
    MemoryManager_SetStackProvider(nullptr);
    MemoryManager_Free(p);
    MemoryManager_Free(q);

    std::vector<LogRecord> all = CloseAndRead();
    std::vector<std::string> names = Names(all);
    std::vector<LogRecord> stack = Between(all, "stack");
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack[0].tag, "NAME");
    EXPECT_EQ(stack[1].tag, "NAME");
    for (size_t i : {size_t(2), size_t(3)}) {
        ASSERT_EQ(stack[i].tag, "ALLC");
        Allocation a = ParseAllocation(stack[i]);
        EXPECT_EQ(a.nameId, -1);
        ASSERT_EQ(a.frames.size(), 2u);
        EXPECT_EQ(names.at(a.frames[0].first), "gml_Script_inner");
        EXPECT_EQ(a.frames[0].second, 12);
        EXPECT_EQ(names.at(a.frames[1].first), "gml_Object_outer_Step_0");
        EXPECT_EQ(a.frames[1].second, 40);
    }
}

TEST_F(MemoryLogTest, CallStackTooDeepForARecordIsCutToWhatFits) {
    MemoryManager_SetStackProvider(ManyFrames);
    testing::internal::CaptureStdout();
    void* p = MemoryManager_Alloc(16, TAG, __LINE__, false);
    std::string console = testing::internal::GetCapturedStdout();
    MemoryManager_SetStackProvider(nullptr);
    MemoryManager_Free(p);
    EXPECT_EQ(console, "block too big (> 16384 bytes)\n");

    std::vector<LogRecord> all = CloseAndRead();
    bool found = false;
    for (const LogRecord& r : all) {
        if (r.tag != "ALLC") continue;
        Allocation a = ParseAllocation(r);
        if (a.pointer != reinterpret_cast<uintptr_t>(p)) continue;
        found = true;
        EXPECT_EQ(r.payload.size(), 16384u);
        ASSERT_EQ(a.frames.size(), (16384u - 24u) / 8u);
        EXPECT_EQ(a.frames.back().second, int32_t(a.frames.size()) - 1);
    }
    EXPECT_TRUE(found);
}

TEST_F(MemoryLogTest, ThreadWithoutTaggingWritesNoContext) {
    BuiltinFunctionEntry entry{"builtin_seen_by_worker", nullptr, 0, 0, 0};
    BuiltinFunctionEntry* saved = g_CurrentBuiltin;
    g_CurrentBuiltin = &entry;
    MemoryManager_SetStackProvider(TwoFrames);
    void* fromWorker = nullptr;
    std::thread worker([&] { fromWorker = MemoryManager_Alloc(300, TAG, __LINE__, false); });
    worker.join();
    g_CurrentBuiltin = saved;
    MemoryManager_SetStackProvider(nullptr);
    MemoryManager_Free(fromWorker);

    std::vector<LogRecord> all = CloseAndRead();
    EXPECT_TRUE(Names(all).empty());
    bool found = false;
    for (const LogRecord& r : all) {
        if (r.tag != "ALLC") continue;
        Allocation a = ParseAllocation(r);
        if (a.pointer != reinterpret_cast<uintptr_t>(fromWorker)) continue;
        found = true;
        EXPECT_EQ(a.nameId, -1);
        EXPECT_TRUE(a.frames.empty());
    }
    EXPECT_TRUE(found);
}

TEST_F(MemoryLogTest, EventTextIsCutTo512Bytes) {
    std::string longText(600, 'e');
    MemoryManager_LogEvent("%s", longText.c_str());
    MemoryManager_LogEvent("SwitchRoom to %s", "rm_first");

    std::vector<std::string> events;
    for (const LogRecord& r : CloseAndRead())
        if (r.tag == "EVNT") events.push_back(Text(r));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::string(512, 'e'));
    EXPECT_EQ(events[1], "SwitchRoom to rm_first");
}

TEST_F(MemoryLogTest, BufferIsWrittenOutWhenFullOrFlushedAndNothingIsLost) {
    MemoryManager_FlushLog();
    EXPECT_EQ(std::filesystem::file_size(m_path), 0u);
    MemoryManager_LogEvent("first");
    EXPECT_EQ(std::filesystem::file_size(m_path), 0u);
    MemoryManager_FlushLog();
    EXPECT_EQ(std::filesystem::file_size(m_path), 8u + 5u);

    // About 2.5 MiB of events pass through the 1 MiB buffer.
    std::string filler(490, 'f');
    for (int i = 0; i < 5000; ++i) MemoryManager_LogEvent("%05d %s", i, filler.c_str());

    std::vector<LogRecord> all = CloseAndRead();
    std::vector<std::string> events;
    for (const LogRecord& r : all)
        if (r.tag == "EVNT") events.push_back(Text(r));
    ASSERT_EQ(events.size(), 5001u);
    EXPECT_EQ(events[0], "first");
    for (int i = 0; i < 5000; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%05d", i);
        ASSERT_EQ(events[i + 1].substr(0, 5), number);
        ASSERT_EQ(events[i + 1].size(), 496u);
    }
}

TEST_F(MemoryLogTest, ReopeningStartsANewLogWithNewNameIds) {
    MemoryManager_PushTag("first log tag");
    void* p = MemoryManager_Alloc(50, TAG, __LINE__, false);
    MemoryManager_PopTag();
    MemoryManager_Free(p);
    EXPECT_EQ(Names(CloseAndRead()), std::vector<std::string>{"first log tag"});

    MemoryManager_OpenLog(m_path.c_str());
    EXPECT_EQ(std::filesystem::file_size(m_path), 0u);
    MemoryManager_PushTag("second log tag");
    p = MemoryManager_Alloc(50, TAG, __LINE__, false);
    MemoryManager_PopTag();
    MemoryManager_Free(p);
    std::vector<LogRecord> all = CloseAndRead();
    EXPECT_EQ(Names(all), std::vector<std::string>{"second log tag"});
    for (const LogRecord& r : all) {
        if (r.tag == "ALLC" && ParseAllocation(r).pointer == reinterpret_cast<uintptr_t>(p)) {
            EXPECT_EQ(ParseAllocation(r).nameId, 0);
        }
    }
}

TEST(MemoryLogCommandLine, MemlogOptionNamesTheLogFile) {
    std::string path = testing::TempDir() + "memlog-cmd-" + std::to_string(getpid()) + ".bin";
    struct Case {
        std::string commandLine;
        bool opens;
    };
    const Case cases[] = {
        {"kt4v -memlog " + path + " -game data.win", true},
        {"kt4v -game data.win -memlog " + path, true},
        {"kt4v -memlog", false},
        {"kt4v -memlog  " + path, false},
        {"kt4v -game " + path, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        MemoryManager_Init(c.commandLine.c_str());
        MemoryManager_LogEvent("opened");
        MemoryManager_OpenLog(nullptr);
        EXPECT_EQ(std::filesystem::exists(path), c.opens) << c.commandLine;
        if (c.opens) {
            EXPECT_EQ(std::filesystem::file_size(path), 8u + 6u) << c.commandLine;
        }
    }
    std::filesystem::remove(path);
}

TEST(MemoryLogCommandLine, UnwritablePathIsReportedAndLeavesTheLogClosed) {
    testing::internal::CaptureStdout();
    MemoryManager_OpenLog("/nonexistent-folder/memlog.bin");
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, "Could not create the memory log \"/nonexistent-folder/memlog.bin\"\n");
    void* p = MemoryManager_Alloc(20, TAG, __LINE__, false);
    MemoryManager_Free(p);
    MemoryManager_FlushLog();
}

}  // namespace
