#include "Room/Room_Main.h"

#include <cstdio>
#include <cstring>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Internal.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"

namespace {

constexpr const char* UNDEFINED_NAME = "<undefined>";

struct RoomTable {
    int32_t count;
    CRoom** rooms;
    char** names;
    int32_t orderCount;
    int32_t* order;
};

RoomTable g_table = {0, nullptr, nullptr, 0, nullptr};

// The rooms and their names; the order stays (the header sets it).
void FreeRooms() {
    for (int32_t i = 0; i < g_table.count; ++i) {
        delete g_table.rooms[i];
        MemoryManager_Free(g_table.names[i]);
    }
    MemoryManager_Free(g_table.rooms);
    MemoryManager_Free(g_table.names);
    g_table.rooms = nullptr;
    g_table.names = nullptr;
    g_table.count = 0;
}

void Resize(int32_t count) {
    MemoryManager_ReallocPtr(g_table.rooms, size_t(count) * sizeof(CRoom*), TAG_ROOM_MAIN, __LINE__);
    MemoryManager_ReallocPtr(g_table.names, size_t(count) * sizeof(char*), TAG_ROOM_MAIN, __LINE__);
    for (int32_t i = g_table.count; i < count; ++i) {
        g_table.rooms[i] = nullptr;
        g_table.names[i] = nullptr;
    }
    g_table.count = count;
}

// Appends a room under the name "__newroom<index>"; returns its index.
int32_t AppendNewRoom(CRoom* room) {
    const int32_t index = g_table.count;
    char name[32];
    std::snprintf(name, sizeof name, "__newroom%d", index);
    Resize(index + 1);
    room->SetName(name);
    g_table.rooms[index] = room;
    g_table.names[index] = String_Duplicate(name);
    return index;
}

}  // namespace

void Room_Init() {
    FreeRooms();
    Room_SetOrder(nullptr, 0);
}

bool Room_Load(const IFF_ChunkContext& chunk) {
    FreeRooms();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count) || count > uint32_t(INT32_MAX))
        return IFF_Fail(chunk.tag, "the room count runs past the end of the chunk");
    Resize(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (record == 0) continue;
        auto* room = new CRoom();
        const char* fault = nullptr;
        if (!room->Load(form, record, g_GameHeader.bytecodeVersion, g_GameHeader.newFormat, &fault)) {
            delete room;
            FreeRooms();
            return IFF_Fail(chunk.tag, "room %u %s", i, fault);
        }
        g_table.rooms[i] = room;
        g_table.names[i] = room->name ? String_Duplicate(room->name) : nullptr;
    }
    return true;
}

void Room_SetOrder(const uint8_t* words, int32_t count) {
    MemoryManager_Free(g_table.order);
    g_table.order = nullptr;
    g_table.orderCount = 0;
    if (!words || count <= 0) return;
    g_table.order =
        static_cast<int32_t*>(MemoryManager_Alloc(size_t(count) * sizeof(int32_t), TAG_ROOM_MAIN, __LINE__, false));
    for (int32_t i = 0; i < count; ++i) g_table.order[i] = int32_t(IFF_ReadU32(words + 4 * size_t(i)));
    g_table.orderCount = count;
}

int32_t Room_Count() { return g_table.count; }

CRoom* Room_Get(int32_t index) {
    if (index < 0 || index >= g_table.count) return nullptr;
    return g_table.rooms[index];
}

bool Room_Exists(int32_t index) { return Room_Get(index) != nullptr; }

const char* Room_GetName(int32_t index) {
    if (!Room_Exists(index)) return UNDEFINED_NAME;
    return g_table.names[index] ? g_table.names[index] : "";
}

int32_t Room_Find(const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < g_table.count; ++i)
        if (g_table.rooms[i] && g_table.names[i] && std::strcmp(g_table.names[i], name) == 0) return i;
    return -1;
}

int32_t Room_First() { return g_table.orderCount > 0 ? g_table.order[0] : -1; }

int32_t Room_Last() { return g_table.orderCount > 0 ? g_table.order[g_table.orderCount - 1] : -1; }

int32_t Room_Previous(int32_t room) {
    const int32_t n = g_table.orderCount;
    if (n < 2) return -1;
    for (int32_t i = 1; i < n; ++i)
        if (g_table.order[i] == room) return g_table.order[i - 1];
    return g_table.order[n - 2];
}

int32_t Room_Next(int32_t room) {
    const int32_t n = g_table.orderCount;
    if (n < 2) return -1;
    for (int32_t i = n - 2; i >= 0; --i)
        if (g_table.order[i] == room) return g_table.order[i + 1];
    return g_table.order[1];
}

int32_t Room_Add() {
    auto* room = new CRoom();
    room->MakeEmptyRecord();
    return AppendNewRoom(room);
}

int32_t Room_Duplicate(int32_t index) {
    const CRoom* source = Room_Get(index);
    if (!source) return -1;
    auto* room = new CRoom();
    room->owns_defs = 1;
    room->CopyFrom(source, false);
    return AppendNewRoom(room);
}

bool Room_Assign(int32_t target, int32_t source) {
    if (!Room_Exists(target) || !Room_Exists(source)) return false;
    if (target == source) return true;
    // The table keeps definitions only: the placed instances are created
    // when the room is entered, not into the room being played now.
    auto* room = new CRoom();
    room->CopyFrom(g_table.rooms[source], false);
    room->SetName(g_table.names[target]);
    delete g_table.rooms[target];
    g_table.rooms[target] = room;
    return true;
}

void RoomTable_Free() {
    Run_CurrentRoom = nullptr;
    Room_Init();
}
