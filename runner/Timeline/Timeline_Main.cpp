#include "Timeline/Timeline_Main.h"

#include <cstdio>

#include "Run/Run_Event.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_LoadReader.h"
#include "Script/AssetTable.h"
#include "Timeline/Timeline_Class.h"

namespace {

constexpr const char* TAG_TIMELINE_MAIN = "Files/Timeline/Timeline_Main";
constexpr const char* NEW_NAME_PREFIX = "__newtimeline";

AssetTable<CTimeLine> g_timeLines{TAG_TIMELINE_MAIN, 0};
char g_deletedName[256];

}  // namespace

void TimeLine_Init() { g_timeLines.Clear(); }

bool TimeLine_Load(const IFF_ChunkContext& chunk) {
    TimeLine_Init();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the time-line count runs past the end of the chunk");
    g_timeLines.Reset(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (record == 0) continue;
        auto* timeLine = new CTimeLine();
        const char* fault = nullptr;
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        bool ok = timeLine->Load(form, record, &fault);
        if (ok && (!form.U32(record + IFF_TimeLine::NAME, &nameOffset) || !form.String(nameOffset, &name))) {
            fault = "has a name that is no string of the game data";
            ok = false;
        }
        if (!ok) {
            delete timeLine;
            TimeLine_Init();
            return IFF_Fail(chunk.tag, "time line %u %s", i, fault);
        }
        g_timeLines.Fill(int32_t(i), timeLine, name);
    }
    return true;
}

bool TimeLine_Prepare() {
    for (int32_t i = 0; i < g_timeLines.Count(); ++i) {
        CTimeLine* timeLine = g_timeLines.Get(i);
        if (!timeLine) continue;
        g_EventObject = i;
        if (!timeLine->Compile()) return false;
    }
    return true;
}

int32_t TimeLine_Count() { return g_timeLines.Count(); }

bool TimeLine_Exists(int32_t index) { return g_timeLines.Exists(index); }

CTimeLine* TimeLine_Get(int32_t index) { return g_timeLines.Get(index); }

const char* TimeLine_GetName(int32_t index) { return g_timeLines.GetName(index); }

int32_t TimeLine_Find(const char* name) { return g_timeLines.FindFirst(name); }

int32_t TimeLine_Add() { return g_timeLines.Append(new CTimeLine(), NEW_NAME_PREFIX); }

bool TimeLine_Delete(int32_t index) {
    // A moment of this time line may be running: its error reports keep the
    // name.
    const char* name = g_timeLines.NameOf(index);
    if (name && g_EventTimeLineName == name) {
        std::snprintf(g_deletedName, sizeof g_deletedName, "%s", name);
        g_EventTimeLineName = g_deletedName;
    }
    return g_timeLines.Delete(index);
}

void TimeLine_Shutdown() { g_timeLines.Clear(); }
