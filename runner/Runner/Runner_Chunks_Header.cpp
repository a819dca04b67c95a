// The game header (GEN8): read once by the header pass for the window and
// the built-ins, and again by the full pass for ids and the room order.
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Code_Variable.h"
#include "Function/Function_Registration.h"
#include "IO/LoadSave_Area.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Timing.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Init.h"

namespace {

constexpr const char* TAG_HEADER = "Files/Runner/Runner_Header";

char* CopyText(const char* text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_HEADER, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

bool ReadText(const IFF_ChunkContext& chunk, size_t field, const char* what, const char** out) {
    uint32_t offset = 0;
    chunk.Chunk().U32(field, &offset);
    if (chunk.Form().String(offset, out)) return true;
    return IFF_Fail(chunk.tag, "the %s is no string of the game data", what);
}

// The header's fields up to the room count are present in every version.
bool CheckSize(const IFF_ChunkContext& chunk) {
    if (chunk.size >= IFF_Header::ROOM_ORDER) return true;
    return IFF_Fail(chunk.tag, "the header holds %u bytes, fewer than %u", uint32_t(chunk.size),
                    uint32_t(IFF_Header::ROOM_ORDER));
}

uint32_t Word(const IFF_Reader& data, size_t offset) {
    uint32_t value = 0;
    data.U32(offset, &value);
    return value;
}

uint64_t Word64(const IFF_Reader& data, size_t offset) {
    uint64_t value = 0;
    data.U64(offset, &value);
    return value;
}

// Window size and info flags, from byte-code version 8 on.
void ReadWindow(const IFF_Reader& data) {
    GameHeader& h = g_GameHeader;
    if (h.bytecodeVersion < IFF_Header::FIRST_VERSION_WINDOW) return;
    h.windowWidth = int32_t(Word(data, IFF_Header::WINDOW_WIDTH));
    h.windowHeight = int32_t(Word(data, IFF_Header::WINDOW_HEIGHT));
    h.infoFlags = Word(data, IFF_Header::INFO_FLAGS);
    if (g_CommandLine.inAWindow) h.infoFlags &= ~IFF_Header::INFO_FULLSCREEN;
}

}  // namespace

bool GetHeaderInformation(const IFF_ChunkContext& chunk) {
    g_RunnerConsole->Output("Get Header Information\n");
    if (!CheckSize(chunk)) return false;
    IFF_Reader data = chunk.Chunk();
    GameHeader& h = g_GameHeader;

    uint32_t flags = Word(data, IFF_Header::FLAGS);
    h.debugFlag = flags & IFF_Header::DEBUG_MASK;
    h.bytecodeVersion = int32_t((flags >> IFF_Header::VERSION_SHIFT) & IFF_Header::VERSION_MASK);
    const char* configName = nullptr;
    const char* gameName = nullptr;
    const char* displayName = nullptr;
    if (!ReadText(chunk, IFF_Header::CONFIG_NAME, "configuration name", &configName) ||
        !ReadText(chunk, IFF_Header::GAME_NAME, "game name", &gameName))
        return false;
    if (h.bytecodeVersion >= IFF_Header::FIRST_VERSION_DISPLAY_NAME &&
        !ReadText(chunk, IFF_Header::DISPLAY_NAME, "display name", &displayName))
        return false;

    MemoryManager_Free(h.configName);
    MemoryManager_Free(h.gameName);
    MemoryManager_Free(h.displayName);
    h.configName = CopyText(configName);
    h.gameName = CopyText(gameName);
    h.displayName = CopyText(displayName);
    h.gameId = int32_t(Word(data, IFF_Header::GAME_ID));
    h.major = int32_t(Word(data, IFF_Header::MAJOR));
    h.minor = int32_t(Word(data, IFF_Header::MINOR));

    ReadWindow(data);
    h.steam = (h.infoFlags & IFF_Header::INFO_STEAM) != 0 || g_ReturnGameOnError;
    if (h.bytecodeVersion >= IFF_Header::FIRST_VERSION_TARGET_MASK) h.targetMask = Word64(data, IFF_Header::TARGET_MASK);
    h.functionClassification = h.bytecodeVersion >= IFF_Header::FIRST_VERSION_CLASSIFICATION
                                   ? Word64(data, IFF_Header::FUNCTION_CLASSIFICATION)
                                   : ~uint64_t(0);
    if (h.bytecodeVersion >= IFF_Header::FIRST_VERSION_STEAM_APP_ID)
        h.steamAppId = int32_t(Word(data, IFF_Header::STEAM_APP_ID));
    if (h.bytecodeVersion >= IFF_Header::FIRST_VERSION_DEBUGGER_PORT)
        h.debuggerPort = int32_t(Word(data, IFF_Header::DEBUGGER_PORT));
    h.scriptObjects = (h.infoFlags & IFF_Header::INFO_SCRIPT_OBJECTS) != 0;
    h.bytecode15 = h.bytecodeVersion >= BYTECODE_VERSION_VARI_NAMES;
    h.headerVersion = 800;
    h.newFormat = h.major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR;

    g_GameDebugFlag = h.debugFlag;
    g_BytecodeVersion = h.bytecodeVersion;
    g_ObjectLayerEnabled = h.scriptObjects;
    Layer_SetRoomLayerMode(h.newFormat);
    if (h.gameName) SaveArea_SetGameName(h.gameName);

    g_RunnerConsole->Output("InitQVLFunctions\n");
    RegistrationFlags registration;
    registration.newFormat = h.newFormat;
    registration.steam = h.steam || g_CommandLine.steam;
    InitQVLFunctions(registration);
    return true;
}

bool Header_Load(const IFF_ChunkContext& chunk) {
    if (!CheckSize(chunk)) return false;
    IFF_Reader data = chunk.Chunk();
    GameHeader& h = g_GameHeader;

    uint32_t roomCount = 0;
    if (!data.Count(IFF_Header::ROOM_COUNT, 4, &roomCount) || roomCount > uint32_t(INT32_MAX))
        return IFF_Fail(chunk.tag, "the room order runs past the end of the header");
    size_t roomOrderEnd = IFF_Header::ROOM_ORDER + size_t(roomCount) * 4;
    bool speedBlock = h.newFormat && h.bytecodeVersion >= IFF_Header::FIRST_VERSION_SPEED_BLOCK;
    float speed = 0.0f;
    if (speedBlock && !data.F32(roomOrderEnd + IFF_Header::SPEED_BLOCK_FPS, &speed))
        return IFF_Fail(chunk.tag, "the game-speed block runs past the end of the header");

    h.gameId = int32_t(Word(data, IFF_Header::GAME_ID));
    std::memcpy(h.guid, chunk.Data() + IFF_Header::GUID, IFF_Header::GUID_SIZE);
    h.lastInstanceId = int32_t(Word(data, IFF_Header::LAST_INSTANCE_ID));
    h.lastTileId = int32_t(Word(data, IFF_Header::LAST_TILE_ID));
    SetLastInstanceID(h.lastInstanceId);
    SetLastTileID(h.lastTileId);
    if (h.scriptObjects) JS_Init();
    ReadWindow(data);
    for (size_t i = 0; i < IFF_Header::KEPT_WORD_COUNT; ++i) h.keptWords[i] = Word(data, IFF_Header::KEPT_WORDS + 4 * i);
    h.timestamp = Word64(data, IFF_Header::TIMESTAMP);
    h.roomCount = int32_t(roomCount);
    h.roomOrder = chunk.Data() + IFF_Header::ROOM_ORDER;
    Room_SetOrder(h.roomOrder, h.roomCount);
    h.loaded = true;
    h.hasGameSpeed = speedBlock;
    h.gameSpeed = speed;
    if (speedBlock) g_GameSpeedTiming.SetFPS(double(speed));
    return true;
}

void Header_Free() {
    GameHeader& h = g_GameHeader;
    MemoryManager_Free(h.configName);
    MemoryManager_Free(h.gameName);
    MemoryManager_Free(h.displayName);
    h.configName = nullptr;
    h.gameName = nullptr;
    h.displayName = nullptr;
    h.roomOrder = nullptr;
    h.roomCount = 0;
    h.loaded = false;
}

int32_t GameHeader_RoomAt(int32_t index) {
    const GameHeader& h = g_GameHeader;
    if (!h.roomOrder || index < 0 || index >= h.roomCount) return -1;
    return int32_t(IFF_ReadU32(h.roomOrder + 4 * size_t(index)));
}

const char* GameHeader_DisplayName() {
    return g_GameHeader.displayName ? g_GameHeader.displayName : GAME_DISPLAY_NAME_DEFAULT;
}
