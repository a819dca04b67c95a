// Event dispatch takes no memory: the memory manager's allocation log shows
// no block taken or given back while events, inherited events, the alarm
// pass and time-line moments run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Object/Instance_Alarms.h"
#include "Platform/MemoryManager.h"
#include "Timeline/Timeline_Pass.h"
#include "runner/Object/EventGame.h"
#include "support/Values.h"

namespace {

class DispatchAllocation : public EventGame {
protected:
    static inline int s_runs = 0;

    static void Count(CInstance*, CInstance*) { ++s_runs; }
    static void Inherit(CInstance* self, CInstance* other) {
        ++s_runs;
        Call("event_inherited", self, other);
        Call("event_user", self, other, {MakeInt32(2)});
    }
    static void Rearm(CInstance* self, CInstance*) {
        ++s_runs;
        self->SetAlarm(1, 1);
    }

    // The tags of the records between the event records "<mark> begin" and
    // "<mark> end" of a closed log.
    static std::vector<std::string> TagsBetween(const std::string& path, const std::string& mark) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> tags;
        bool inside = false;
        for (size_t at = 0; at + 8 <= bytes.size();) {
            size_t length = size_t(bytes[at + 4]) | size_t(bytes[at + 5]) << 8 | size_t(bytes[at + 6]) << 16 |
                            size_t(bytes[at + 7]) << 24;
            std::string tag(bytes.begin() + long(at), bytes.begin() + long(at) + 4);
            std::string text(bytes.begin() + long(at) + 8, bytes.begin() + long(at + 8 + length));
            if (tag == "EVNT" && text == mark + " begin")
                inside = true;
            else if (tag == "EVNT" && text == mark + " end")
                return tags;
            else if (inside)
                tags.push_back(tag);
            at += 8 + length;
        }
        ADD_FAILURE() << "markers not found";
        return tags;
    }
};

TEST_F(DispatchAllocation, EventsPassesAndMomentsTakeNoMemory) {
    const int32_t count = Code("count", Count);
    Boot({Object("base", {Event(EVENT_STEP, 0, count), Event(EVENT_OTHER, 12, count)}),
          Object("heir", {Event(EVENT_STEP, 0, Code("inherit", Inherit)), Event(EVENT_ALARM, 1, Code("rearm", Rearm)),
                          Event(EVENT_COLLISION, 0, count)},
                 0)},
         {container::TimeLineDesc{"tl", {{0, {count}}, {1, {count}}, {2, {count}}}}});
    std::vector<CInstance*> heirs;
    for (int i = 0; i < 20; ++i) {
        CInstance* heir = Add(1);
        heir->SetAlarm(1, 1);
        heir->timeline_index = 0;
        heir->timeline_running = 1;
        heir->timeline_loop = 1;
        heirs.push_back(heir);
    }
    CInstance* base = Add(0);

    const std::string path =
        testing::TempDir() + "dispatch-memlog-" + std::to_string(getpid()) + ".bin";
    MemoryManager_OpenLog(path.c_str());
    auto round = [&] {
        for (CInstance* heir : heirs) {
            Instance_PerformEvent(heir, heir, EVENT_STEP, 0);
            Instance_PerformEvent(heir, base, EVENT_COLLISION, 0);
            Call("event_perform", heir, heir, {MakeInt32(EVENT_STEP), MakeInt32(0)});
        }
        HandleAlarms();
        HandleTimeLines();
        Instance_PerformEventAll(EVENT_OTHER, 12);
    };
    round();
    s_runs = 0;
    MemoryManager_LogEvent("dispatch begin");
    for (int i = 0; i < 10; ++i) round();
    MemoryManager_LogEvent("dispatch end");
    MemoryManager_OpenLog(nullptr);

    // Per round and heir: two Step events with their inherited and user
    // events (3 each), a collision and an alarm; a moment per heir; Other 12
    // for every instance.
    EXPECT_EQ(s_runs, 10 * (20 * (3 + 3 + 1 + 1 + 1) + 21));
    EXPECT_EQ(TagsBetween(path, "dispatch"), std::vector<std::string>{});
    std::filesystem::remove(path);
}

}  // namespace
