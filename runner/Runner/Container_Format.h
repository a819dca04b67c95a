// The layout of the game-data container: one "FORM" block of tagged chunks,
// every integer little-endian. The runner's chunk readers and the container
// writer of tools/container both take their offsets from here, so a record
// written by one is the record read by the other.
//
// Offsets stored inside chunks count from the first byte of the container;
// 0 means none. A string is {u32 length, bytes, 0} and is referred to by the
// offset of its first byte.
#pragma once

#include <cstddef>
#include <cstdint>

// A tag as the u32 its four letters make when read little-endian.
constexpr uint32_t IFF_MakeTag(const char (&letters)[5]) {
    return uint32_t(uint8_t(letters[0])) | uint32_t(uint8_t(letters[1])) << 8 |
           uint32_t(uint8_t(letters[2])) << 16 | uint32_t(uint8_t(letters[3])) << 24;
}

constexpr uint32_t IFF_TAG_FORM = IFF_MakeTag("FORM");
// The magic written in the other byte order.
constexpr uint32_t IFF_TAG_FORM_REVERSED = IFF_MakeTag("MROF");

constexpr uint32_t IFF_TAG_GEN8 = IFF_MakeTag("GEN8");
constexpr uint32_t IFF_TAG_GEN7 = IFF_MakeTag("GEN7");
constexpr uint32_t IFF_TAG_GENL = IFF_MakeTag("GENL");
constexpr uint32_t IFF_TAG_OPTN = IFF_MakeTag("OPTN");
constexpr uint32_t IFF_TAG_LANG = IFF_MakeTag("LANG");
constexpr uint32_t IFF_TAG_EXTN = IFF_MakeTag("EXTN");
constexpr uint32_t IFF_TAG_SOND = IFF_MakeTag("SOND");
constexpr uint32_t IFF_TAG_AGRP = IFF_MakeTag("AGRP");
constexpr uint32_t IFF_TAG_SPRT = IFF_MakeTag("SPRT");
constexpr uint32_t IFF_TAG_BGND = IFF_MakeTag("BGND");
constexpr uint32_t IFF_TAG_PATH = IFF_MakeTag("PATH");
constexpr uint32_t IFF_TAG_SCPT = IFF_MakeTag("SCPT");
constexpr uint32_t IFF_TAG_GLOB = IFF_MakeTag("GLOB");
constexpr uint32_t IFF_TAG_SHDR = IFF_MakeTag("SHDR");
constexpr uint32_t IFF_TAG_FONT = IFF_MakeTag("FONT");
constexpr uint32_t IFF_TAG_TMLN = IFF_MakeTag("TMLN");
constexpr uint32_t IFF_TAG_OBJT = IFF_MakeTag("OBJT");
constexpr uint32_t IFF_TAG_ROOM = IFF_MakeTag("ROOM");
constexpr uint32_t IFF_TAG_DAFL = IFF_MakeTag("DAFL");
constexpr uint32_t IFF_TAG_TPAG = IFF_MakeTag("TPAG");
constexpr uint32_t IFF_TAG_CODE = IFF_MakeTag("CODE");
constexpr uint32_t IFF_TAG_VARI = IFF_MakeTag("VARI");
constexpr uint32_t IFF_TAG_FUNC = IFF_MakeTag("FUNC");
constexpr uint32_t IFF_TAG_STRG = IFF_MakeTag("STRG");
constexpr uint32_t IFF_TAG_TXTR = IFF_MakeTag("TXTR");
constexpr uint32_t IFF_TAG_AUDO = IFF_MakeTag("AUDO");
constexpr uint32_t IFF_TAG_HELP = IFF_MakeTag("HELP");
constexpr uint32_t IFF_TAG_RASP = IFF_MakeTag("RASP");
constexpr uint32_t IFF_TAG_PSPS = IFF_MakeTag("PSPS");
constexpr uint32_t IFF_TAG_STAT = IFF_MakeTag("STAT");

// The debug-information side file's chunks.
constexpr uint32_t IFF_TAG_DBGI = IFF_MakeTag("DBGI");
constexpr uint32_t IFF_TAG_INST = IFF_MakeTag("INST");

// The chunks of a game's container, in the order they are written.
constexpr uint32_t IFF_CHUNK_ORDER[] = {
    IFF_TAG_GEN8, IFF_TAG_OPTN, IFF_TAG_LANG, IFF_TAG_EXTN, IFF_TAG_SOND, IFF_TAG_AGRP,
    IFF_TAG_SPRT, IFF_TAG_BGND, IFF_TAG_PATH, IFF_TAG_SCPT, IFF_TAG_GLOB, IFF_TAG_SHDR,
    IFF_TAG_FONT, IFF_TAG_TMLN, IFF_TAG_OBJT, IFF_TAG_ROOM, IFF_TAG_DAFL, IFF_TAG_TPAG,
    IFF_TAG_CODE, IFF_TAG_VARI, IFF_TAG_FUNC, IFF_TAG_STRG, IFF_TAG_TXTR, IFF_TAG_AUDO,
};

// The container: magic, the size of the rest, then chunks {tag, size, data}.
namespace IFF_Form {
constexpr size_t MAGIC = 0;
constexpr size_t SIZE = 4;
constexpr size_t FIRST_CHUNK = 8;
constexpr size_t CHUNK_TAG = 0;
constexpr size_t CHUNK_SIZE = 4;
constexpr size_t CHUNK_HEADER_SIZE = 8;
// The length word in front of a string's first byte.
constexpr size_t STRING_LENGTH_BEFORE = 4;
}  // namespace IFF_Form

// GEN8: byte offsets inside the chunk data (word k at byte 4k).
namespace IFF_Header {
constexpr size_t FLAGS = 0;               // bits 0-7 debug flag, 8-15 byte-code version
constexpr size_t FILE_NAME = 4;
constexpr size_t CONFIG_NAME = 8;
constexpr size_t LAST_INSTANCE_ID = 12;
constexpr size_t LAST_TILE_ID = 16;
constexpr size_t GAME_ID = 20;
constexpr size_t GUID = 24;               // 16 bytes
constexpr size_t GUID_SIZE = 16;
constexpr size_t GAME_NAME = 40;
constexpr size_t MAJOR = 44;
constexpr size_t MINOR = 48;
constexpr size_t RELEASE = 52;
constexpr size_t BUILD = 56;
constexpr size_t WINDOW_WIDTH = 60;       // byte-code version 8 on
constexpr size_t WINDOW_HEIGHT = 64;
constexpr size_t INFO_FLAGS = 68;
constexpr size_t KEPT_WORDS = 72;         // five words
constexpr size_t KEPT_WORD_COUNT = 5;
constexpr size_t TIMESTAMP = 92;          // 64 bits
constexpr size_t DISPLAY_NAME = 100;      // version 10 on
constexpr size_t TARGET_MASK = 104;       // 64 bits, version 11 on
constexpr size_t FUNCTION_CLASSIFICATION = 112;  // 64 bits, version 12 on
constexpr size_t STEAM_APP_ID = 120;      // version 13 on
constexpr size_t DEBUGGER_PORT = 124;     // version 14 on
constexpr size_t ROOM_COUNT = 128;
constexpr size_t ROOM_ORDER = 132;        // room count words
// New asset format with byte-code version 14 on: a block after the room
// order whose float at this offset is the game speed.
constexpr size_t SPEED_BLOCK_FPS = 40;
constexpr size_t SPEED_BLOCK_MIN_SIZE = 44;

constexpr uint32_t VERSION_SHIFT = 8;
constexpr uint32_t VERSION_MASK = 0xFF;
constexpr uint32_t DEBUG_MASK = 0xFF;

constexpr int32_t FIRST_VERSION_WINDOW = 8;
constexpr int32_t FIRST_VERSION_DISPLAY_NAME = 10;
constexpr int32_t FIRST_VERSION_TARGET_MASK = 11;
constexpr int32_t FIRST_VERSION_CLASSIFICATION = 12;
constexpr int32_t FIRST_VERSION_STEAM_APP_ID = 13;
constexpr int32_t FIRST_VERSION_DEBUGGER_PORT = 14;
constexpr int32_t FIRST_VERSION_SPEED_BLOCK = 14;
constexpr int32_t FIRST_NEW_FORMAT_MAJOR = 2;

// Info flags.
constexpr uint32_t INFO_FULLSCREEN = 0x1;
constexpr uint32_t INFO_VSYNC = 0x2;
constexpr uint32_t INFO_SOFTWARE_VERTEX = 0x4;
constexpr uint32_t INFO_INTERPOLATE = 0x8;
constexpr uint32_t INFO_KEEP_ASPECT = 0x10;
constexpr uint32_t INFO_SHOW_CURSOR = 0x20;
constexpr uint32_t INFO_RESIZABLE = 0x40;
constexpr uint32_t INFO_STEAM = 0x1000;
constexpr uint32_t INFO_ROAMING_SAVES = 0x2000;
constexpr uint32_t INFO_BORDERLESS = 0x4000;
constexpr uint32_t INFO_SCRIPT_OBJECTS = 0x8000;
}  // namespace IFF_Header

// OPTN. The new format (word 0 negative): byte offsets below; the flags
// are one 64-bit word. The old format: one word per option, a flag on when
// its word is not 0; the OLD_ values are word indices.
namespace IFF_Options {
constexpr size_t NEW_MARKER = 0;
constexpr size_t NEW_VERSION = 4;
constexpr int32_t NEW_FORMAT_VERSION = 2;
constexpr size_t NEW_FLAGS = 8;  // 64 bits
constexpr size_t NEW_VALUE_4 = 16;
constexpr size_t NEW_WINDOW_COLOUR = 20;
constexpr size_t NEW_COLOUR_DEPTH = 24;
constexpr size_t NEW_RESOLUTION = 28;
constexpr size_t NEW_FREQUENCY = 32;
constexpr size_t NEW_VALUE_9 = 36;
constexpr size_t NEW_VALUE_10 = 40;
constexpr size_t NEW_TEXT_13 = 52;  // a string offset
constexpr size_t NEW_VALUE_14 = 56;
constexpr size_t NEW_CONSTANT_COUNT = 60;
constexpr size_t NEW_CONSTANTS = 64;

constexpr size_t OLD_WORD_SIZE = 4;
constexpr size_t OLD_VALUE_4 = 5;
constexpr size_t OLD_WINDOW_COLOUR = 8;
constexpr size_t OLD_COLOUR_DEPTH = 10;
constexpr size_t OLD_RESOLUTION = 11;
constexpr size_t OLD_FREQUENCY = 12;
constexpr size_t OLD_VALUE_9 = 14;
constexpr size_t OLD_VALUE_10 = 21;
constexpr size_t OLD_TEXT_13 = 26;
constexpr size_t OLD_VALUE_14 = 28;
constexpr size_t OLD_CONSTANT_COUNT = 35;
constexpr size_t OLD_CONSTANTS = 36;

// A constant pair: {name offset, value offset}.
constexpr size_t CONSTANT_SIZE = 8;

// Flag bits of the new format.
constexpr int BIT_FULLSCREEN = 0;
constexpr int BIT_NEW_AUDIO = 2;
constexpr int BIT_SHOW_CURSOR = 4;
constexpr int BIT_SET_DISPLAY_MODE = 7;
constexpr int BIT_ALT_ENTER = 9;
constexpr int BIT_FREEZE_INACTIVE = 15;
constexpr int BIT_ERRORS_FATAL = 21;
constexpr int BIT_UNSET_IS_ERROR = 22;
constexpr int BIT_OPTION_23 = 23;
constexpr int BIT_SPATIAL_INDEX = 26;

// The old-format word of each flag bit that the old format carries.
struct FlagWord {
    int bit;
    size_t word;
};
constexpr FlagWord OLD_FLAG_WORDS[] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 6},   {6, 7},   {7, 9},
    {8, 13},  {9, 15},  {10, 16}, {11, 17}, {12, 18}, {13, 19}, {14, 20}, {15, 22},
    {16, 23}, {17, 27}, {18, 29}, {20, 31}, {21, 32}, {22, 33}, {23, 34},
};
}  // namespace IFF_Options

// LANG: {version, language count g, key count k, k key offsets, then g
// records {name offset, region offset, k string offsets}}.
namespace IFF_Language {
constexpr size_t VERSION = 0;
constexpr size_t LANGUAGE_COUNT = 4;
constexpr size_t KEY_COUNT = 8;
constexpr size_t KEYS = 12;
constexpr size_t RECORD_NAME = 0;
constexpr size_t RECORD_REGION = 4;
constexpr size_t RECORD_STRINGS = 8;
}  // namespace IFF_Language

// A chunk that is a list: a count, then that many offsets of records.
namespace IFF_List {
constexpr size_t COUNT = 0;
constexpr size_t OFFSETS = 4;
}  // namespace IFF_List

// SCPT record: {name offset, code index (or source text offset)}.
namespace IFF_Script {
constexpr size_t NAME = 0;
constexpr size_t CODE = 4;
constexpr size_t RECORD_SIZE = 8;
}  // namespace IFF_Script

// GLOB: a count, then that many code ids.
namespace IFF_Globals {
constexpr size_t COUNT = 0;
constexpr size_t CODE_IDS = 4;
}  // namespace IFF_Globals

// CODE: a list of entries. Below byte-code version 15 an entry is {name,
// length, code bytes}; from 15 on {name, length, locals u16, arguments u16,
// code offset counted from its own field, offset within a parent}.
namespace IFF_Code {
constexpr size_t NAME = 0;
constexpr size_t LENGTH = 4;
constexpr size_t OLD_CODE = 8;
constexpr size_t LOCALS = 8;
constexpr size_t ARGUMENTS = 10;
constexpr size_t CODE_OFFSET = 12;
constexpr size_t PARENT_OFFSET = 16;
constexpr size_t ENTRY_SIZE = 20;
}  // namespace IFF_Code

// Instruction words of byte code: opcode in the top byte; bit 0x40 of it
// says an operand follows, sized by the type nibble in bits 16-19.
namespace IFF_Instruction {
constexpr uint32_t OPERAND_FLAG = 0x40;
constexpr uint32_t OPCODE_SHIFT = 24;
constexpr uint32_t TYPE_SHIFT = 16;
constexpr uint32_t TYPE_MASK = 0xF;
constexpr size_t SIZE = 4;
}  // namespace IFF_Instruction

// VARI. Below byte-code version 15: 12-byte entries {name, occurrence count,
// first occurrence}. From 15: {global count, instance count, local count},
// then 20-byte entries {name, instance kind, variable id, occurrence count,
// first occurrence}.
namespace IFF_Variables {
constexpr size_t GLOBAL_COUNT = 0;
constexpr size_t INSTANCE_COUNT = 4;
constexpr size_t LOCAL_COUNT = 8;
constexpr size_t ENTRIES = 12;
constexpr size_t OLD_NAME = 0;
constexpr size_t OLD_OCCURRENCES = 4;
constexpr size_t OLD_FIRST = 8;
constexpr size_t OLD_ENTRY_SIZE = 12;
constexpr size_t NAME = 0;
constexpr size_t KIND = 4;
constexpr size_t ID = 8;
constexpr size_t OCCURRENCES = 12;
constexpr size_t FIRST = 16;
constexpr size_t ENTRY_SIZE = 20;
// Bits of an operand word that a patch replaces (the rest keep the kind).
constexpr uint32_t ID_MASK = 0x0FFFFFFF;
// The chain to the next occurrence: the old operand's low bits, signed.
constexpr int CHAIN_BITS = 28;
constexpr int OLD_CHAIN_BITS = 29;
}  // namespace IFF_Variables

// FUNC: 12-byte entries {name, occurrence count, first occurrence}; from
// byte-code version 15 after a count word, and followed by the local-name
// table.
namespace IFF_Functions {
constexpr size_t COUNT = 0;
constexpr size_t ENTRIES = 4;
constexpr size_t NAME = 0;
constexpr size_t OCCURRENCES = 4;
constexpr size_t FIRST = 8;
constexpr size_t ENTRY_SIZE = 12;
}  // namespace IFF_Functions

// STRG: a list of string records; each offset points at the length word.
// TPAG: a list of texture-page entries of eleven signed 16-bit values.
namespace IFF_TexturePage {
constexpr size_t PAGE = 20;
constexpr size_t ENTRY_SIZE = 22;
}  // namespace IFF_TexturePage

// TXTR: a list of entries {flags, offset of the encoded page image}.
namespace IFF_Texture {
constexpr size_t FLAGS = 0;
constexpr size_t IMAGE = 4;
constexpr size_t ENTRY_SIZE = 8;
}  // namespace IFF_Texture

// SOND: a list of 36-byte sound entries.
namespace IFF_Sound {
constexpr size_t NAME = 0;        // string offset
constexpr size_t KIND = 4;
constexpr size_t TYPE = 8;        // string offset: the file extension
constexpr size_t FILE_NAME = 12;  // string offset
constexpr size_t EFFECTS = 16;
constexpr size_t VOLUME = 20;     // f32
constexpr size_t PITCH = 24;      // f32
constexpr size_t GROUP = 28;
constexpr size_t AUDIO_INDEX = 32;
constexpr size_t ENTRY_SIZE = 36;
}  // namespace IFF_Sound

// AUDO: a list of entries {byte size, that many bytes of a file image}; the
// offsets count from the container (or from the start of a group file).
namespace IFF_Audio {
constexpr size_t ENTRY_SIZE_WORD = 0;
constexpr size_t ENTRY_IMAGE = 4;
}  // namespace IFF_Audio

// SPRT record: 32-bit words. The plain form (frame count 0 or more) goes on
// with the frames' texture-page entry offsets, a mask count and the packed
// masks; in the new asset format a plain record whose count is 0 carries
// its real count first. The extended form (count -1) holds a version word,
// a kind and, in the new format, a float playback speed before its body.
namespace IFF_Sprite {
constexpr size_t NAME = 0;
constexpr size_t WIDTH = 4;
constexpr size_t HEIGHT = 8;
constexpr size_t BBOX_LEFT = 12;
constexpr size_t BBOX_RIGHT = 16;
constexpr size_t BBOX_BOTTOM = 20;
constexpr size_t BBOX_TOP = 24;
constexpr size_t TRANSPARENT = 28;
constexpr size_t SMOOTH = 32;
constexpr size_t PRELOAD = 36;
constexpr size_t BBOX_MODE = 40;
constexpr size_t PRECISE = 44;
constexpr size_t ORIGIN_X = 48;
constexpr size_t ORIGIN_Y = 52;
constexpr size_t FRAME_COUNT = 56;
constexpr size_t HEADER_SIZE = 60;
// Plain form: the body starts here.
constexpr size_t PLAIN_BODY = 60;
// Extended form.
constexpr int32_t EXTENDED_MARK = -1;
constexpr size_t EXTENDED_VERSION = 60;
constexpr size_t EXTENDED_KIND = 64;
constexpr size_t EXTENDED_SPEED = 68;      // new format only
constexpr size_t EXTENDED_BODY_OLD = 68;
constexpr size_t EXTENDED_BODY_NEW = 72;
constexpr int32_t KIND_BITMAP = 0;
constexpr int32_t KIND_VECTOR = 1;
constexpr int32_t KIND_SKELETON = 2;
}  // namespace IFF_Sprite

// OBJT record: 32-bit words. The physics block (from USES_PHYSICS) is there
// from byte-code version 6; friction, awake and kinematic from version 9, so
// the shape points start at SHAPE_POINTS_OLD for versions 6 to 8. The event
// block follows the shape points (at NO_PHYSICS_EVENTS below version 6):
// a count of event-type lists, then one offset per list.
namespace IFF_Object {
constexpr size_t NAME = 0;
constexpr size_t SPRITE = 4;
constexpr size_t VISIBLE = 8;
constexpr size_t SOLID = 12;
constexpr size_t DEPTH = 16;
constexpr size_t PERSISTENT = 20;
constexpr size_t PARENT = 24;
constexpr size_t MASK = 28;
constexpr size_t NO_PHYSICS_EVENTS = 32;
constexpr size_t USES_PHYSICS = 32;
constexpr size_t IS_SENSOR = 36;
constexpr size_t COLLISION_SHAPE = 40;
constexpr size_t DENSITY = 44;            // f32
constexpr size_t RESTITUTION = 48;        // f32
constexpr size_t COLLISION_GROUP = 52;
constexpr size_t LINEAR_DAMPING = 56;     // f32
constexpr size_t ANGULAR_DAMPING = 60;    // f32
constexpr size_t SHAPE_POINT_COUNT = 64;
constexpr size_t FRICTION = 68;           // f32
constexpr size_t AWAKE = 72;
constexpr size_t KINEMATIC = 76;
constexpr size_t SHAPE_POINTS = 80;
constexpr size_t SHAPE_POINTS_OLD = 68;
constexpr size_t SHAPE_POINT_SIZE = 8;    // {f32 x, f32 y}
constexpr int32_t FIRST_VERSION_PHYSICS = 6;
constexpr int32_t FIRST_VERSION_FRICTION = 9;
// The parent word of an object without a parent.
constexpr int32_t PARENT_NONE = -100;
// A sprite word keeps bit 31 only when one of bits 28 to 30 is set.
constexpr uint32_t SPRITE_HIGH_BITS = 0x70000000;
constexpr uint32_t SPRITE_SIGN_BIT = 0x80000000;
// Event-type lists an object has room for.
constexpr uint32_t EVENT_TYPE_LISTS = 12;
// An event-type list is a list (IFF_List) of event entries; an entry is
// the event number followed by the event's action list.
constexpr size_t EVENT_NUMBER = 0;
constexpr size_t EVENT_ACTIONS = 4;
}  // namespace IFF_Object

// An action list: a count, then one offset per action record. An action
// record is fourteen words; the runner reads only the code id.
namespace IFF_Action {
constexpr size_t COUNT = 0;
constexpr size_t OFFSETS = 4;
constexpr size_t LIBRARY = 0;
constexpr size_t ACTION = 4;
constexpr size_t KIND = 8;
constexpr size_t USE_RELATIVE = 12;
constexpr size_t IS_QUESTION = 16;
constexpr size_t USE_APPLY_TO = 20;
constexpr size_t EXECUTION_TYPE = 24;
constexpr size_t NAME = 28;               // string offset
constexpr size_t CODE_ID = 32;
constexpr size_t ARGUMENT_COUNT = 36;
constexpr size_t WHO = 40;
constexpr size_t RELATIVE = 44;
constexpr size_t NOT = 48;
constexpr size_t RESERVED = 52;
constexpr size_t RECORD_SIZE = 56;
// The action that runs a piece of code.
constexpr int32_t LIBRARY_MAIN = 1;
constexpr int32_t ACTION_RUN_CODE = 603;
constexpr int32_t KIND_CODE = 7;
constexpr int32_t EXECUTION_CODE = 2;
}  // namespace IFF_Action

// TMLN record: {name offset, moment count n, n moments {time, offset of the
// moment's action list}}; the times ascend.
namespace IFF_TimeLine {
constexpr size_t NAME = 0;
constexpr size_t MOMENT_COUNT = 4;
constexpr size_t MOMENTS = 8;
constexpr size_t MOMENT_TIME = 0;
constexpr size_t MOMENT_ACTIONS = 4;
constexpr size_t MOMENT_SIZE = 8;
}  // namespace IFF_TimeLine

// ROOM record: 32-bit words except the 16-bit flags and record format. The
// physics block is read from byte-code version 6, the layer list offset
// when the record format is 2 or more in the newer data format. Each list
// offset points at a list (IFF_List) of entry offsets.
namespace IFF_Room {
constexpr size_t NAME = 0;              // string offset
constexpr size_t CAPTION = 4;           // string offset
constexpr size_t WIDTH = 8;
constexpr size_t HEIGHT = 12;
constexpr size_t SPEED = 16;
constexpr size_t PERSISTENT = 20;
constexpr size_t COLOUR = 24;
constexpr size_t SHOW_COLOUR = 28;
constexpr size_t CREATION_CODE = 32;    // code id, -1 none
constexpr size_t FLAGS = 36;            // 16 bits
constexpr size_t RECORD_FORMAT = 38;    // 16 bits
constexpr size_t BACKGROUNDS = 40;
constexpr size_t VIEWS = 44;
constexpr size_t INSTANCES = 48;
constexpr size_t TILES = 52;
constexpr size_t PHYSICS = 56;
constexpr size_t PHYSICS_TOP = 60;
constexpr size_t PHYSICS_LEFT = 64;
constexpr size_t PHYSICS_RIGHT = 68;
constexpr size_t PHYSICS_BOTTOM = 72;
constexpr size_t GRAVITY_X = 76;        // f32
constexpr size_t GRAVITY_Y = 80;        // f32
constexpr size_t PIXELS_TO_METRES = 84; // f32
constexpr size_t LAYERS = 88;
constexpr size_t OLD_RECORD_SIZE = 56;  // below byte-code version 6
constexpr size_t RECORD_SIZE = 88;
constexpr size_t LAYER_RECORD_SIZE = 92;
constexpr int32_t FIRST_VERSION_PHYSICS = 6;
constexpr int16_t FIRST_LAYER_FORMAT = 2;

constexpr uint16_t FLAG_VIEWS_ENABLED = 0x1;
constexpr uint16_t FLAG_CLEAR_WINDOW_FOR_VIEWS = 0x2;
constexpr uint16_t FLAG_KEEP_DISPLAY = 0x4;

constexpr uint32_t SLOT_LISTS = 8;      // background and view entries

// Background entry.
constexpr size_t BACKGROUND_VISIBLE = 0;
constexpr size_t BACKGROUND_FOREGROUND = 4;
constexpr size_t BACKGROUND_INDEX = 8;
constexpr size_t BACKGROUND_X = 12;
constexpr size_t BACKGROUND_Y = 16;
constexpr size_t BACKGROUND_HTILED = 20;
constexpr size_t BACKGROUND_VTILED = 24;
constexpr size_t BACKGROUND_HSPEED = 28;
constexpr size_t BACKGROUND_VSPEED = 32;
constexpr size_t BACKGROUND_STRETCH = 36;
constexpr size_t BACKGROUND_SIZE = 40;

// View entry.
constexpr size_t VIEW_VISIBLE = 0;
constexpr size_t VIEW_X = 4;
constexpr size_t VIEW_Y = 8;
constexpr size_t VIEW_WIDTH = 12;
constexpr size_t VIEW_HEIGHT = 16;
constexpr size_t VIEW_PORT_X = 20;
constexpr size_t VIEW_PORT_Y = 24;
constexpr size_t VIEW_PORT_WIDTH = 28;
constexpr size_t VIEW_PORT_HEIGHT = 32;
constexpr size_t VIEW_HBORDER = 36;
constexpr size_t VIEW_VBORDER = 40;
constexpr size_t VIEW_HSPEED = 44;
constexpr size_t VIEW_VSPEED = 48;
constexpr size_t VIEW_OBJECT = 52;
constexpr size_t VIEW_SIZE = 56;

// Placed-instance entry.
constexpr size_t INSTANCE_X = 0;
constexpr size_t INSTANCE_Y = 4;
constexpr size_t INSTANCE_OBJECT = 8;
constexpr size_t INSTANCE_ID = 12;
constexpr size_t INSTANCE_CODE = 16;    // code id, -1 none
constexpr size_t INSTANCE_XSCALE = 20;  // f32
constexpr size_t INSTANCE_YSCALE = 24;  // f32
constexpr size_t INSTANCE_COLOUR = 28;
constexpr size_t INSTANCE_ANGLE = 32;   // f32
constexpr size_t INSTANCE_SIZE = 36;

// Tile entry.
constexpr size_t TILE_X = 0;
constexpr size_t TILE_Y = 4;
constexpr size_t TILE_BACKGROUND = 8;
constexpr size_t TILE_LEFT = 12;
constexpr size_t TILE_TOP = 16;
constexpr size_t TILE_WIDTH = 20;
constexpr size_t TILE_HEIGHT = 24;
constexpr size_t TILE_DEPTH = 28;
constexpr size_t TILE_ID = 32;
constexpr size_t TILE_XSCALE = 36;      // f32
constexpr size_t TILE_YSCALE = 40;      // f32
constexpr size_t TILE_COLOUR = 44;
constexpr size_t TILE_SIZE = 48;
}  // namespace IFF_Room
