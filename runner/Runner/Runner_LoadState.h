// What the two chunk passes keep of the loaded container: the game header,
// the tables of the header pass, the language table, and every chunk's
// bytes for the reader of its asset kind.
#pragma once

#include <cstddef>
#include <cstdint>

// The caption and game_display_name until a header names the game.
constexpr const char* GAME_DISPLAY_NAME_DEFAULT = "Made with Lumenforge: Ovanth";

struct GameHeader {
    bool loaded;               // set by Header_Load in the full pass
    int32_t headerVersion;     // 800, or 700 for a "GEN7" or "GENL" chunk
    uint32_t debugFlag;
    int32_t bytecodeVersion;
    bool bytecode15;           // byte-code version 15 or later
    bool newFormat;            // major version 2 or later: cameras and layers
    bool scriptObjects;        // info flag 0x8000
    bool steam;                // info flag 0x1000, or started by another game
    char* configName;          // memory-manager copies; null when absent
    char* gameName;
    char* displayName;
    int32_t lastInstanceId;
    int32_t lastTileId;
    int32_t gameId;
    uint8_t guid[16];
    int32_t major;
    int32_t minor;
    int32_t windowWidth;
    int32_t windowHeight;
    uint32_t infoFlags;        // 0x1 cleared by "-inawindow"
    uint32_t keptWords[5];
    uint64_t timestamp;
    uint64_t targetMask;
    uint64_t functionClassification;  // all ones below byte-code version 12
    int32_t steamAppId;
    int32_t debuggerPort;
    int32_t roomCount;
    const uint8_t* roomOrder;  // roomCount little-endian words inside the container
    bool hasGameSpeed;         // new format from byte-code version 14
    float gameSpeed;
};
extern GameHeader g_GameHeader;

// Room `index` of the room order; -1 outside it.
int32_t GameHeader_RoomAt(int32_t index);
// The display name, or the default while none was read.
const char* GameHeader_DisplayName();

// The variable counts of the VARI chunk (byte-code version 15): the
// instance count reads 2 when the chunk gives 0.
struct VariableCounts {
    int32_t globals;
    int32_t instances;
    int32_t locals;
};
extern VariableCounts g_VariableCounts;

// The language table of the LANG chunk; texts point into the container.
struct LanguageRecord {
    const char* name;
    const char* region;
    const char** strings;  // one per key
};
struct LanguageTable {
    int32_t keyCount;
    int32_t languageCount;
    const char** keys;
    LanguageRecord* languages;
    int32_t current;  // -1 without languages
};
extern LanguageTable g_Languages;

// A chunk of the loaded container, kept for the reader of its asset kind.
struct IFF_Chunk {
    uint32_t tag;
    uint32_t offset;  // of the chunk data, from the first byte of the container
    uint32_t size;
};
// The first chunk with the tag in the last container a pass walked; false
// when it has none.
bool IFF_FindChunk(uint32_t tag, IFF_Chunk* out);

// Lists of the header pass: offsets of their records and counts.
struct IFF_ListChunk {
    uint32_t offset;  // of the list's first offset word; 0 without a chunk
    uint32_t count;
};
extern IFF_ListChunk g_CodeList;     // CODE entries
extern IFF_ListChunk g_StringList;   // STRG strings
extern IFF_ListChunk g_TPageList;    // TPAG entries
extern IFF_ListChunk g_TextureList;  // TXTR pages
extern IFF_ListChunk g_GlobalCode;   // GLOB: code ids (words) rather than offsets

// The side file's debug information, for the remote debugger and the line
// tables of byte code. Offsets inside its chunks count from the file's start.
struct DebugInfo {
    const uint8_t* dbgi;
    const uint8_t* scpt;
    const uint8_t* inst;
    int32_t instCount;
    const uint8_t* file;
    size_t fileSize;
    size_t dbgiSize;
    size_t scptSize;
};
extern DebugInfo g_DebugInfo;
