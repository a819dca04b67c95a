// Writing and loading saved games. A load is checked in full before it
// touches the running game: the header must come from this game, the
// globals and input state are put back from a snapshot when a later section
// fails, and every room record is parsed once into scratch rooms before
// the real rooms are replaced.

#include <cstring>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Record.h"
#include "Function/Function_GameSave.h"
#include "Graphics/Graphics_Screen.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Class.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_Access.h"

namespace {

constexpr int32_t SAVE_BUFFER_SIZE = 0x20000;
constexpr const char* FOREIGN_SAVE = "Save game format has changed";
constexpr const char* DAMAGED_SAVE = "the saved game is damaged";

int32_t g_queuedBuffer = -1;
int32_t g_fileBuffer = -1;

struct SavedHeader {
    int32_t gameId = 0;
    int32_t room = -1;
    int32_t newRoom = ROOM_CHANGE_NONE;
    int32_t transitionKind = 0;
    int32_t score = 0;
    uint8_t showScore = 0;
    uint8_t captionSet = 0;
    char* captionScore = nullptr;
    int32_t lives = 0;
    uint8_t showLives = 0;
    char* captionLives = nullptr;
    double health = 0.0;
    uint8_t showHealth = 0;
    char* captionHealth = nullptr;
    int32_t cursorSprite = -1;
    int32_t frameCount = 0;
    uint8_t drawEvents = 1;

    SavedHeader() = default;
    SavedHeader(const SavedHeader&) = delete;
    SavedHeader& operator=(const SavedHeader&) = delete;
    ~SavedHeader() {
        MemoryManager_Free(captionScore);
        MemoryManager_Free(captionLives);
        MemoryManager_Free(captionHealth);
    }
};

void WriteReal64(IBuffer* buffer, double value) {
    DynValue v = Value_Real(value);
    buffer->Write(buffer_f64, &v);
}

bool ReadReal64(IBuffer* buffer, double* out) {
    DynValue v = Value_Undefined();
    if (buffer->Read(buffer_f64, &v) != BUFFER_OK) return false;
    bool ok = Value_Kind(&v) == VALUE_REAL;
    if (ok) *out = v.real;
    Value_Release(&v);
    return ok;
}

// False for another format version; nothing else is read then.
bool ReadHeader(IBuffer* buffer, SavedHeader* h) {
    int32_t version = 0;
    BufferRecordReader in(buffer, true);
    in.Int(&version);
    if (!in.Ok() || version != GAMESAVE_VERSION) return false;
    in.Int(&h->gameId);
    in.Int(&h->room);
    in.Int(&h->newRoom);
    in.Int(&h->transitionKind);
    in.Int(&h->score);
    in.Flag(&h->showScore);
    in.Flag(&h->captionSet);
    in.Text(&h->captionScore);
    in.Int(&h->lives);
    in.Flag(&h->showLives);
    in.Text(&h->captionLives);
    if (!in.Ok() || !ReadReal64(buffer, &h->health)) return false;
    in.Flag(&h->showHealth);
    in.Text(&h->captionHealth);
    in.Int(&h->cursorSprite);
    in.Int(&h->frameCount);
    in.Flag(&h->drawEvents);
    return in.Ok();
}

char* TakeText(char** text) {
    char* taken = *text;
    *text = nullptr;
    return taken;
}

void ApplyHeader(SavedHeader* h) {
    Run_NewRoom = h->newRoom;
    g_RunGame.transitionKind = h->transitionKind;
    g_RunGame.score = h->score;
    g_RunGame.showScore = h->showScore != 0;
    g_RunGame.lives = h->lives;
    g_RunGame.showLives = h->showLives != 0;
    g_RunGame.health = h->health;
    g_RunGame.showHealth = h->showHealth != 0;
    Run_FreeCaptions();
    g_RunGame.captionScore = TakeText(&h->captionScore);
    g_RunGame.captionLives = TakeText(&h->captionLives);
    g_RunGame.captionHealth = TakeText(&h->captionHealth);
    g_RunGame.cursorSprite = h->cursorSprite;
    Run_FrameCount = h->frameCount;
    g_RunGame.drawEventEnabled = h->drawEvents != 0;
}

struct RoomsPrefix {
    int32_t count = 0;
    int32_t lastInstance = 0;
    int32_t lastTile = 0;
};

// The smallest room record: a flag per slot is 4 bytes.
bool ReadRoomsPrefix(IBuffer* buffer, RoomsPrefix* p) {
    BufferRecordReader in(buffer, true);
    in.Count(&p->count, 4);
    in.Int(&p->lastInstance);
    in.Int(&p->lastTile);
    return in.Ok();
}

// Parses every room record into a scratch room that is thrown away, so a
// damaged section is found before any real room is touched.
bool CheckRooms(IBuffer* buffer) {
    RoomsPrefix prefix;
    if (!ReadRoomsPrefix(buffer, &prefix)) return false;
    const int32_t savedLastTile = LastTileID;
    const int32_t savedLastInstance = LastInstanceID;
    bool ok = true;
    for (int32_t i = 0; ok && i < prefix.count; ++i) {
        uint8_t present = 0;
        BufferRecordReader in(buffer, true);
        in.Flag(&present);
        ok = in.Ok();
        if (!ok || !present) continue;
        CRoom* scratch = new CRoom();
        ok = scratch->LoadRecord(buffer, false);
        delete scratch;
    }
    LastTileID = savedLastTile;
    SetLastInstanceID(savedLastInstance);
    return ok;
}

// The current room's instances leave their layers, the object lists and
// the id map; every other room's instances go with their rooms.
void ClearRunningInstances() {
    if (CRoom* room = Run_CurrentRoom) {
        for (CInstance* i = room->active.first; i; i = i->next) Layer_RemoveInstance(room, i);
        room->ClearActive();
        room->ClearDeactivated();
    }
    Object_ClearInstanceLists();
    InstanceHash_Clear(1);
}

// Replaces the live rooms from a section CheckRooms accepted: every slot
// gets the saved room or none.
void ApplyRooms(IBuffer* buffer, int32_t currentRoom) {
    ClearRunningInstances();
    Run_CurrentRoom = nullptr;
    RoomsPrefix prefix;
    ReadRoomsPrefix(buffer, &prefix);
    const int32_t slots = prefix.count > Run_RoomCopyCount() ? prefix.count : Run_RoomCopyCount();
    for (int32_t i = 0; i < slots; ++i) {
        uint8_t present = 0;
        if (i < prefix.count) BufferRecordReader(buffer, true).Flag(&present);
        CRoom* room = nullptr;
        if (present) {
            room = new CRoom();
            room->LoadRecord(buffer, i == currentRoom);
            // A saved room holds no layers: it takes its asset's again, and
            // they are bound to its instances when it becomes the live room.
            if (RoomLayerMode) Room_CopyLayers(room, Room_Get(i));
        }
        Run_SetRoomCopy(i, room);
    }
    SetLastInstanceID(prefix.lastInstance);
    LastTileID = prefix.lastTile;

    Run_CurrentRoom = Run_GetRoomCopy(currentRoom);
    Run_RoomIndex = Run_CurrentRoom ? currentRoom : -1;
    if (!Run_CurrentRoom) return;
    GR_Window_SizeToRoom();
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) {
        if (!Instance_FindById(i->id)) InstanceHash_Add(i->id, i);
        // Saved between a destroy and the removal: it goes at the next one.
        Room_CountArrivingMark(i);
    }
    for (CInstance* i = Run_CurrentRoom->deactivated.first; i; i = i->next)
        if (!Instance_FindById(i->id)) InstanceHash_Add(i->id, i);
    // With every instance findable by id, the layers' instance elements bind
    // to theirs and the others go on layers of their depth.
    Room_ActivateLayers(Run_CurrentRoom);
}

// A scratch grow buffer, freed with its id.
struct Scratch {
    int32_t id;
    Scratch() : id(Buffer_Create(1024, buffer_grow, 1)) {}
    ~Scratch() { Buffer_Free(id); }
    IBuffer* get() const { return Buffer_Get(id); }
};

bool Load(IBuffer* buffer) {
    SavedHeader header;
    if (!ReadHeader(buffer, &header)) {
        g_RunnerConsole->Output("WARNING: Game load failed, %s\n", DAMAGED_SAVE);
        return false;
    }
    if (header.gameId != g_GameHeader.gameId) {
        ReportRuntimeError(FOREIGN_SAVE, false);
        return false;
    }

    Scratch globals, keys;
    Variable_SaveGlobals(globals.get());
    IO_SaveVirtualKeys(keys.get());
    auto restore = [&] {
        globals.get()->Seek(0, 0);
        Variable_LoadGlobals(globals.get());
        keys.get()->Seek(0, 0);
        IO_LoadVirtualKeys(keys.get());
    };

    if (!Variable_LoadGlobals(buffer)) {
        restore();
        return false;
    }
    const int32_t roomsAt = buffer->GetPosition();
    if (!CheckRooms(buffer) || !IO_LoadVirtualKeys(buffer)) {
        restore();
        g_RunnerConsole->Output("WARNING: Game load failed, %s\n", DAMAGED_SAVE);
        return false;
    }
    const int32_t end = buffer->GetPosition();
    buffer->Seek(0, roomsAt);
    ApplyRooms(buffer, header.room);
    buffer->Seek(0, end);
    ApplyHeader(&header);
    return true;
}

void FreeFileBuffer() {
    if (g_fileBuffer >= 0) Buffer_Free(g_fileBuffer);
    g_fileBuffer = -1;
}

}  // namespace

void GameSave_WriteHeader(IBuffer* buffer) {
    BufferRecordWriter out(buffer);
    out.Int(GAMESAVE_VERSION);
    out.Int(g_GameHeader.gameId);
    out.Int(Run_RoomIndex);
    out.Int(Run_NewRoom);
    out.Int(g_RunGame.transitionKind);
    out.Int(int32_t(g_RunGame.score));
    out.Flag(g_RunGame.showScore);
    out.Flag(0);
    out.Text(g_RunGame.captionScore);
    out.Int(int32_t(g_RunGame.lives));
    out.Flag(g_RunGame.showLives);
    out.Text(g_RunGame.captionLives);
    WriteReal64(buffer, g_RunGame.health);
    out.Flag(g_RunGame.showHealth);
    out.Text(g_RunGame.captionHealth);
    out.Int(g_RunGame.cursorSprite);
    out.Int(Run_FrameCount);
    out.Flag(g_RunGame.drawEventEnabled);
}

void GameSave_WriteRooms(IBuffer* buffer) {
    BufferRecordWriter out(buffer);
    // The live rooms: the current one and the persistent rooms visited.
    const int32_t count = Run_RoomCopyCount();
    out.Int(count);
    out.Int(LastInstanceID);
    out.Int(LastTileID);
    for (int32_t i = 0; i < count; ++i) {
        CRoom* room = Run_GetRoomCopy(i);
        BufferRecordWriter(buffer).Flag(room != nullptr);
        if (room) room->SaveRecord(buffer);
    }
}

namespace {
void WriteAll(IBuffer* buffer) {
    GameSave_WriteHeader(buffer);
    Variable_SaveGlobals(buffer);
    GameSave_WriteRooms(buffer);
    IO_SaveVirtualKeys(buffer);
}
}  // namespace

void GameSave_ToFile(const char* name) {
    if (!name) return;
    int32_t id = Buffer_Create(SAVE_BUFFER_SIZE, buffer_grow, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) return;
    WriteAll(buffer);
    uint8_t* bytes = nullptr;
    int32_t length = 0;
    // Up to where the writing ended: the rest of the block is padding.
    buffer->CopyRange(&bytes, &length, 0, buffer->GetPosition());
    if (bytes && !LoadSave_WriteSaveFile(name, bytes, size_t(length)))
        g_RunnerConsole->Output("WARNING: Game save failed, %s could not be written\n", name);
    MemoryManager_Free(bytes);
    Buffer_Free(id);
}

bool GameSave_ToBuffer(int32_t id) {
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) return false;
    WriteAll(buffer);
    return true;
}

bool GameLoad_FromFile(const char* name) {
    if (!name) {
        g_RunnerConsole->Output("WARNING: Game load failed, null filename passed\n");
        return false;
    }
    size_t size = 0;
    uint8_t* bytes = nullptr;
    char path[LOADSAVE_PATH_SIZE] = {};
    if (LoadSave_SaveFileExists(name)) {
        LoadSave_TranslateSavePath(path, sizeof path, name);
        bytes = LoadSave_ReadSaveFile(name, &size);
    } else if (LoadSave_BundleFileExists(name)) {
        LoadSave_TranslateBundlePath(path, sizeof path, name);
        bytes = LoadSave_ReadBundleFile(name, &size);
    }
    if (!bytes || size > size_t(INT32_MAX)) {
        MemoryManager_Free(bytes);
        g_RunnerConsole->Output("WARNING: Game load failed, %s not found\n", path);
        return false;
    }
    // Fixed at the file's size, so a save cut short fails its reads.
    int32_t id = Buffer_Create(int32_t(size > 0 ? size : 1), buffer_fixed, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) {
        MemoryManager_Free(bytes);
        return false;
    }
    buffer->WriteBlock(bytes, 1, int32_t(size));
    buffer->Seek(0, 0);
    MemoryManager_Free(bytes);
    if (!GameLoad_FromBuffer(id)) {
        Buffer_Free(id);
        return false;
    }
    g_fileBuffer = id;
    return true;
}

bool GameLoad_FromBuffer(int32_t id) {
    if (g_fileBuffer >= 0) {
        g_RunnerConsole->Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    if (!Buffer_Get(id)) {
        g_RunnerConsole->Output("WARNING: No buffer available for %d\n", id);
        return false;
    }
    g_queuedBuffer = id;
    return true;
}

bool GameLoad_IsQueued() { return g_queuedBuffer >= 0; }

bool GameLoad_ProcessQueued() {
    if (g_queuedBuffer < 0) return false;
    IBuffer* buffer = Buffer_Get(g_queuedBuffer);
    g_queuedBuffer = -1;
    // The game may have deleted its buffer before the step came.
    bool ok = buffer && Load(buffer);
    FreeFileBuffer();
    return ok;
}

void GameLoad_Reset() {
    g_queuedBuffer = -1;
    FreeFileBuffer();
}

// ---- built-ins --------------------------------------------------------------------------------

void F_GameSave(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GameSave_ToFile(Arg_GetString(args, 0)); }

void F_GameLoad(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GameLoad_FromFile(Arg_GetString(args, 0)); }

void F_GameSaveBuffer(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GameSave_ToBuffer(Arg_GetInt32(args, 0));
}

void F_GameLoadBuffer(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GameLoad_FromBuffer(Arg_GetInt32(args, 0));
}
