#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/Buffer/BufferFixture.h"

namespace {

// What an asynchronous event saw in async_load.
struct Delivered {
    int32_t event;
    double id, status, error;
};
std::vector<Delivered> g_delivered;

void Record(int32_t event) {
    CDS_Map* map = DsMap_Find(g_AsyncLoadMapId);
    ASSERT_NE(map, nullptr);
    Delivered d{event, -1, -1, -1};
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
        std::string key = Value_GetStringText(&e->key);
        double value = e->value.real;
        if (key == "id") d.id = value;
        if (key == "status") d.status = value;
        if (key == "error") d.error = value;
    }
    g_delivered.push_back(d);
}

class BufferAsync : public BufferFixture {
protected:
    void SetUp() override {
        BufferFixture::SetUp();
        g_delivered.clear();
        g_PerformAsyncEvent = Record;
    }

    // One asynchronous pass of the game step.
    std::vector<Delivered> Pass() {
        g_delivered.clear();
        HandleAsyncRequests();
        return g_delivered;
    }

    int32_t BufferOf(const std::string& text, int32_t kind = buffer_fixed) {
        int32_t id = NewBuffer(int32_t(text.size()), kind);
        std::memcpy(Buffer_Get(id)->data, text.data(), text.size());
        return id;
    }

    static std::string Contents(int32_t id) {
        IBuffer* b = Buffer_Get(id);
        return std::string(reinterpret_cast<char*>(b->data), size_t(b->size));
    }
};

TEST_F(BufferAsync, ASaveOutsideAGroupIsWrittenAndReportedInTheNextPass) {
    int32_t id = BufferOf("abcdef");
    double request = Real("buffer_save_async", {R(id), S("one.sav"), R(1), R(3)});
    ASSERT_GE(request, 0);
    // The bytes were taken when the save was asked for.
    Call("buffer_poke", {R(id), R(1), R(buffer_u8), R('X')});
    EXPECT_FALSE(Exists(m_save + "default/one.sav"));

    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].event, 72);
    EXPECT_EQ(events[0].id, request);
    EXPECT_EQ(events[0].status, 1);
    EXPECT_EQ(events[0].error, 0);
    EXPECT_EQ(ReadFile(m_save + "default/one.sav"), "bcd");
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    EXPECT_EQ(g_pHttpHead, nullptr);
    EXPECT_TRUE(Pass().empty());
}

TEST_F(BufferAsync, AGroupSavesAllItsFilesInOneRequest) {
    int32_t a = BufferOf("first");
    int32_t b = BufferOf("second");
    Call("buffer_async_group_begin", {S("slot1")});
    EXPECT_EQ(Real("buffer_async_group_option", {S("showdialog"), R(1)}), 1);
    EXPECT_EQ(Real("buffer_async_group_option", {S("subtitle"), S("Saving")}), 1);
    EXPECT_EQ(Real("buffer_async_group_option", {S("saveslotsize"), R(4)}), 0);
    EXPECT_EQ(Real("buffer_async_group_option", {S("colour"), R(4)}), 0);
    EXPECT_NE(runnerLog.text.find("unknown option colour passed to F_BUFFER_Async_Group_Option\n"), std::string::npos);
    EXPECT_EQ(Real("buffer_save_async", {R(a), S("a.dat"), R(0), R(-1)}), -1);
    EXPECT_EQ(Real("buffer_save_async", {R(b), S("sub/b.dat"), R(0), R(100)}), -1);
    double request = Real("buffer_async_group_end", {});
    ASSERT_GE(request, 0);

    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, request);
    EXPECT_EQ(events[0].status, 1);
    EXPECT_EQ(ReadFile(m_save + "slot1/a.dat"), "first");
    EXPECT_EQ(ReadFile(m_save + "slot1/sub/b.dat"), "second");
}

TEST_F(BufferAsync, LoadsFillTheirBuffersAndMissingFilesFailTheGroup) {
    WriteFile(m_save + "slot2/a.dat", "AAAA");
    WriteFile(m_save + "loose.dat", "LL");
    int32_t a = NewBuffer(1, buffer_fixed);
    int32_t b = NewBuffer(4, buffer_wrap);
    Call("buffer_async_group_begin", {S("slot2")});
    Real("buffer_load_async", {R(a), S("a.dat"), R(2), R(-1)});
    Real("buffer_load_async", {R(b), S("loose.dat"), R(3), R(-1)});
    double request = Real("buffer_async_group_end", {});

    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 1);
    EXPECT_EQ(events[0].id, request);
    // Loads grow any buffer to fit, and never wrap.
    EXPECT_EQ(Contents(a), std::string("\0\0AAAA", 6));
    EXPECT_EQ(Contents(b), std::string("\0\0\0LL", 5));

    double missing = Real("buffer_load_async", {R(a), S("nowhere.dat"), R(0), R(-1)});
    events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, missing);
    EXPECT_EQ(events[0].status, 0);
}

TEST_F(BufferAsync, ABufferDeletedBeforeThePassIsNotTouched) {
    WriteFile(m_save + "late.dat", "data");
    int32_t id = NewBuffer(4, buffer_fixed);
    Real("buffer_load_async", {R(id), S("late.dat"), R(0), R(-1)});
    Call("buffer_delete", {R(id)});
    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0);
}

TEST_F(BufferAsync, GroupMisuseIsAScriptError) {
    ErrorCapture capture;
    Call("buffer_async_group_begin", {S("bad/name")});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Real("buffer_async_group_end", {}), -1);  // no group was opened
    EXPECT_TRUE(capture.Raised());

    Call("buffer_async_group_begin", {S("g")});
    EXPECT_FALSE(capture.Raised());
    Call("buffer_async_group_begin", {S("h")});
    EXPECT_TRUE(capture.Raised());
    EXPECT_EQ(Real("buffer_async_group_end", {}), -1);  // nothing queued
    EXPECT_TRUE(capture.Raised());

    int32_t id = BufferOf("xy");
    Call("buffer_async_group_begin", {S("g")});
    Real("buffer_save_async", {R(id), S("s.dat"), R(0), R(-1)});
    EXPECT_EQ(Real("buffer_load_async", {R(id), S("l.dat"), R(0), R(-1)}), -1);
    EXPECT_TRUE(capture.Raised());
    EXPECT_GE(Real("buffer_async_group_end", {}), 0);
    EXPECT_FALSE(capture.Raised());
}

TEST_F(BufferAsync, ALoadMayNotMixTheGameFolderWithTheSaveFolder) {
    WriteFile(m_game + "/shipped.dat", "S");
    WriteFile(m_save + "saved.dat", "V");
    int32_t id = NewBuffer(2, buffer_grow);
    Call("buffer_async_group_begin", {S("mix")});
    Real("buffer_load_async", {R(id), S("shipped.dat"), R(0), R(-1)});
    Real("buffer_load_async", {R(id), S("saved.dat"), R(0), R(-1)});  // checked first: newest first
    ErrorCapture capture;
    EXPECT_EQ(Real("buffer_async_group_end", {}), -1);
    EXPECT_TRUE(capture.Raised());
    EXPECT_NE(runnerLog.text.find("LOAD: numFiles 2, numBundleFiles 1\n"), std::string::npos);
    EXPECT_TRUE(Pass().empty());

    // A single file of the game's folder is fine.
    Real("buffer_load_async", {R(id), S("shipped.dat"), R(1), R(-1)});
    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 1);
    EXPECT_EQ(Contents(id)[1], 'S');
}

TEST_F(BufferAsync, SavesOutsideTheSaveFolderFailTheGroup) {
    int32_t id = BufferOf("x");
    Real("buffer_save_async", {R(id), S("../../../../../../tmp/escape.dat"), R(0), R(-1)});
    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0);
}

TEST_F(BufferAsync, TemprlocAllowsOnlyFoldersOfTheSaveFolder) {
    const std::string outside = m_root + "/outside";
    for (const std::string& folder : {outside, m_save + "../elsewhere", std::string("/")}) {
        runnerLog.text.clear();
        EXPECT_EQ(Real("buffer_async_group_option", {S("temprloc"), S(folder.c_str())}), 0);
        EXPECT_NE(runnerLog.text.find("temprloc folder '" + folder + "' is outside the save folder: not allowed\n"),
                  std::string::npos)
            << folder;
    }
    EXPECT_EQ(g_LoadSaveSaveList, nullptr);
    int32_t id = BufferOf("x");
    std::string climb;
    for (int i = 0; i < 40; ++i) climb += "../";
    Real("buffer_save_async", {R(id), S((climb + outside + "/escape.dat").c_str()), R(0), R(-1)});
    std::vector<Delivered> events = Pass();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].status, 0);
    EXPECT_FALSE(Exists(outside + "/escape.dat"));

    EXPECT_EQ(Real("buffer_async_group_option", {S("temprloc"), S((m_save + "temp/").c_str())}), 0);
    ASSERT_NE(g_LoadSaveSaveList, nullptr);
    EXPECT_EQ(std::string(g_LoadSaveSaveList->path), m_save + "temp/");
}

}  // namespace
