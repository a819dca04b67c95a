// The chunk index and the two passes over the container.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Background/Background_Main.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Code/Value.h"
#include "Extension/Extension_Main.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_Camera.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics/Graphics_TPage.h"
#include "Main/Main_Exit.h"
#include "Object/Instance.h"
#include "Object/Object_Load.h"
#include "Object/ZqObjectBase.h"
#include "Path/Path_Main.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Main.h"
#include "Run/Run_State.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadData.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Script/Script_Main.h"
#include "Sprite/Sprite_Main.h"
#include "Sound/Audio_Chunks.h"
#include "Timeline/Timeline_Main.h"

GameHeader g_GameHeader = {};
VariableCounts g_VariableCounts = {};
IFF_ListChunk g_CodeList = {};
IFF_ListChunk g_StringList = {};
IFF_ListChunk g_TPageList = {};
IFF_ListChunk g_TextureList = {};
IFF_ListChunk g_GlobalCode = {};
DebugInfo g_DebugInfo = {};

namespace {

constexpr const char* TAG_CHUNKS = "Files/Runner/Runner_Chunks";

// The chunks of the container the last pass walked, in file order.
IFF_Chunk* g_chunks = nullptr;
int32_t g_chunkCount = 0;
int32_t g_chunkCapacity = 0;

// The header pass's verdict on the container it walked, for the full pass
// that follows over the same bytes.
const uint8_t* g_headerPassData = nullptr;
size_t g_headerPassSize = 0;
bool g_headerPassFailed = false;

bool g_stopPass = false;

enum class FormState { Chunks, SizeMismatch, Bad };

void AddChunk(uint32_t tag, size_t offset, size_t size) {
    if (g_chunkCount == g_chunkCapacity) {
        g_chunkCapacity = g_chunkCapacity ? g_chunkCapacity * 2 : 32;
        MemoryManager_ReallocPtr(g_chunks, size_t(g_chunkCapacity) * sizeof(IFF_Chunk), TAG_CHUNKS, __LINE__);
    }
    g_chunks[g_chunkCount++] = {tag, uint32_t(offset), uint32_t(size)};
}

// Lists the chunks, checking that the FORM holds them exactly.
FormState IndexChunks(const uint8_t* data, size_t size) {
    g_chunkCount = 0;
    IFF_Reader form(data, size);
    uint32_t magic = 0;
    uint32_t formSize = 0;
    if (!form.U32(IFF_Form::MAGIC, &magic) || !form.U32(IFF_Form::SIZE, &formSize) ||
        (magic != IFF_TAG_FORM && magic != IFF_TAG_FORM_REVERSED)) {
        IFF_Fail(IFF_TAG_FORM, "the game data is not a FORM container");
        return FormState::Bad;
    }
    // Chunk offsets are 32-bit words.
    if (size > UINT32_MAX) {
        IFF_Fail(IFF_TAG_FORM, "the game data is larger than 4 GB");
        return FormState::Bad;
    }
    if (formSize != size - IFF_Form::FIRST_CHUNK) {
        g_RunnerConsole->Output("FORM size %u does not match the game data's %u bytes: no chunk is read\n", formSize,
                                uint32_t(size - IFF_Form::FIRST_CHUNK));
        return FormState::SizeMismatch;
    }
    size_t offset = IFF_Form::FIRST_CHUNK;
    while (offset < size) {
        uint32_t tag = 0;
        uint32_t chunkSize = 0;
        if (!form.U32(offset + IFF_Form::CHUNK_TAG, &tag) || !form.U32(offset + IFF_Form::CHUNK_SIZE, &chunkSize)) {
            IFF_Fail(IFF_TAG_FORM, "a chunk header is cut off at offset %u", uint32_t(offset));
            return FormState::Bad;
        }
        size_t start = offset + IFF_Form::CHUNK_HEADER_SIZE;
        if (!form.Fits(start, chunkSize)) {
            IFF_Fail(tag, "its %u bytes run past the end of the game data", chunkSize);
            return FormState::Bad;
        }
        AddChunk(tag, start, chunkSize);
        offset = start + chunkSize;
    }
    return FormState::Chunks;
}

IFF_ChunkContext ContextOf(const IFF_Chunk& chunk, uint8_t* data, size_t size) {
    return {chunk.tag, data, size, chunk.offset, chunk.size};
}

bool Nothing(const IFF_ChunkContext&) { return true; }

bool Options_Read(const IFF_ChunkContext& chunk) {
    IFF_Reader data = chunk.Chunk();
    int32_t marker = 0;
    int32_t version = 0;
    // A new-format record of another version leaves the defaults, as a
    // record this runner does not know; it is no damage.
    if (data.I32(IFF_Options::NEW_MARKER, &marker) && marker < 0 &&
        (!data.I32(IFF_Options::NEW_VERSION, &version) || version != IFF_Options::NEW_FORMAT_VERSION))
        return true;
    return Option_Load(chunk.Data(), chunk.size, chunk.form, chunk.formSize, g_GameHeader.bytecodeVersion);
}

bool Scripts_Read(const IFF_ChunkContext& chunk) {
    return Script_Load(chunk.Data(), chunk.size, chunk.form, chunk.formSize);
}

bool Header_Load700(const IFF_ChunkContext& chunk) {
    g_GameHeader.headerVersion = 700;
    return Header_Load(chunk);
}

using ChunkReader = bool (*)(const IFF_ChunkContext&);

struct ChunkEntry {
    uint32_t tag;
    ChunkReader headerPass;  // null: nothing in the header pass
    ChunkReader fullPass;
};

// Chunks of asset kinds whose readers are not part of the runner yet keep
// their bytes (IFF_FindChunk) for those readers.
const ChunkEntry CHUNK_TABLE[] = {
    {IFF_TAG_GEN8, GetHeaderInformation, Header_Load},
    {IFF_TAG_GEN7, GetHeaderInformation, Header_Load700},
    {IFF_TAG_GENL, GetHeaderInformation, Header_Load700},
    {IFF_TAG_OPTN, nullptr, Options_Read},
    {IFF_TAG_LANG, nullptr, Language_Load},
    {IFF_TAG_EXTN, nullptr, Extension_Load},
    {IFF_TAG_SOND, nullptr, Audio_ReadSoundChunk},
    {IFF_TAG_AGRP, nullptr, Audio_ReadGroupChunk},
    {IFF_TAG_SPRT, nullptr, Sprite_Load},
    {IFF_TAG_BGND, nullptr, Background_Load},
    {IFF_TAG_PATH, nullptr, Path_Load},
    {IFF_TAG_SCPT, nullptr, Scripts_Read},
    {IFF_TAG_GLOB, nullptr, Globals_Load},
    {IFF_TAG_SHDR, nullptr, Shader_Load},
    {IFF_TAG_FONT, nullptr, Font_Load},
    {IFF_TAG_TMLN, nullptr, TimeLine_Load},
    {IFF_TAG_OBJT, nullptr, Object_Load},
    {IFF_TAG_ROOM, nullptr, Room_Load},
    {IFF_TAG_TPAG, nullptr, TPage_Load},
    {IFF_TAG_CODE, Code_ReadList, Code_Load},
    {IFF_TAG_FUNC, nullptr, FUNC_Load},
    {IFF_TAG_TXTR, nullptr, Texture_Load},
    {IFF_TAG_AUDO, nullptr, Audio_ReadAudioChunk},
    {IFF_TAG_STRG, Strings_ReadList, Nothing},
    {IFF_TAG_VARI, VARI_Load, Nothing},
    {IFF_TAG_DAFL, nullptr, Nothing},
    {IFF_TAG_HELP, nullptr, Nothing},
    {IFF_TAG_RASP, nullptr, Nothing},
    {IFF_TAG_PSPS, nullptr, Nothing},
    {IFF_TAG_STAT, nullptr, Nothing},
};

const ChunkEntry* FindEntry(uint32_t tag) {
    for (const ChunkEntry& entry : CHUNK_TABLE)
        if (entry.tag == tag) return &entry;
    return nullptr;
}

void ResetHeaderPassState() {
    Header_Free();
    g_GameHeader = {};
    g_GameHeader.headerVersion = 800;
    g_VariableCounts = {};
    g_CodeList = {};
    g_StringList = {};
    g_GameHasByteCode = false;
}

void ResetFullPassState() {
    g_GameHeader.loaded = false;
    Language_Free();
    g_TPageList = {};
    TPage_FreeEntries();
    g_TextureList = {};
    g_GlobalCode = {};
}

// The holder of the global variables, sized for the larger of the global
// and instance slot counts (the link's counts win when it gives them).
void MakeGlobalInstance() {
    int32_t globals = g_VariableCounts.globals;
    int32_t instances = g_VariableCounts.instances;
    if (const CompiledGameLink* link = g_CompiledGameLink) {
        if (link->globalSlots > 0) globals = link->globalSlots;
        if (link->instanceSlots > 0) instances = link->instanceSlots;
    }
    g_InstanceSlotCount = instances;
    if (!GlobalInstance) GlobalInstance = ZqObjectBase_Allocate(std::max(globals, instances), VALUE_UNSET, false);
}

}  // namespace

bool IFF_FindChunk(uint32_t tag, IFF_Chunk* out) {
    for (int32_t i = 0; i < g_chunkCount; ++i) {
        if (g_chunks[i].tag == tag) {
            *out = g_chunks[i];
            return true;
        }
    }
    return false;
}

bool IFF_LoadFatal(const char* kind, const char* name) {
    char text[1024];
    std::snprintf(text, sizeof text, "Error on load\nUnable to find %s %s\n", kind, name);
    ShowErrorMessage(text, true);
    g_stopPass = true;
    if (g_ReturnGameOnError)
        Game_End_Direct();
    else
        Runner_Exit(1);
    return false;
}

bool IFF_StopPass() { return g_stopPass; }

void IFF_ForgetChunks() {
    Language_Free();
    Header_Free();
    MemoryManager_Free(g_chunks);
    g_chunks = nullptr;
    g_chunkCount = 0;
    g_chunkCapacity = 0;
    g_headerPassData = nullptr;
    g_headerPassSize = 0;
    g_headerPassFailed = false;
}

bool GetResolution(uint8_t* container, size_t size) {
    IFF_ResetLoadFailed();
    g_stopPass = false;
    ResetHeaderPassState();
    g_headerPassData = container;
    g_headerPassSize = size;
    // A damaged container is reported by the full pass.
    bool header = false;
    if (container && IndexChunks(container, size) == FormState::Chunks) {
        for (int32_t i = 0; i < g_chunkCount && !g_stopPass; ++i) {
            const IFF_Chunk& chunk = g_chunks[i];
            const ChunkEntry* entry = FindEntry(chunk.tag);
            if (chunk.size == 0 || !entry || !entry->headerPass) continue;
            const bool read = entry->headerPass(ContextOf(chunk, container, size));
            if (chunk.tag == IFF_TAG_GEN8 || chunk.tag == IFF_TAG_GEN7 || chunk.tag == IFF_TAG_GENL) header |= read;
        }
    }
    g_headerPassFailed = IFF_LoadFailed() || g_stopPass;
    IFF_ResetLoadFailed();
    return header;
}

bool GetResolution() { return GetResolution(Runner_GameDataForPass(), Runner_GameDataSize()); }

bool LoadGameData() {
    g_RunnerConsole->Output("LoadGameData()\n");
    return ProcessChunks(Runner_GameDataWritable(), Runner_GameDataSize());
}

bool ProcessChunks(uint8_t* container, size_t size) {
    g_RunnerConsole->Output("initialise everything!\n");
    IFF_ResetLoadFailed();
    g_stopPass = false;
    Script_FreeAll();
    Extension_Free();
    Sprite_Clear();
    Background_Clear();
    Path_Init();
    Shader_FreeAll();
    Code_ClearLocalNames();
    Font_Init();
    Room_Init();
    Options_SetDefaults();
    // Rooms with cameras set their plain views through a default camera.
    if (g_GameHeader.newFormat) {
        g_CameraManager.Clear();
        GR_Camera_InitDefault();
    }
    ResetFullPassState();
    if (!container) {
        g_RunnerConsole->Output("No game data is loaded\n");
        return false;
    }
    bool headerFailed = g_headerPassFailed && container == g_headerPassData && size == g_headerPassSize;
    MakeGlobalInstance();

    bool result = true;
    FormState state = IndexChunks(container, size);
    if (state == FormState::Bad) result = false;
    if (state == FormState::Chunks) {
        for (int32_t i = 0; i < g_chunkCount && !g_stopPass; ++i) {
            const IFF_Chunk& chunk = g_chunks[i];
            IFF_TagText tagText(chunk.tag);
            g_RunnerConsole->Output("Process Chunk: %s   %d\n", tagText.text, int32_t(chunk.size));
            const ChunkEntry* entry = FindEntry(chunk.tag);
            MemoryManager_PushTag(tagText.text);
            if (chunk.size > 0) {
                if (!entry) {
                    g_RunnerConsole->Output("unknown Chunk %s:%d\n", tagText.text, int32_t(chunk.tag));
                    result = false;
                } else if (!entry->fullPass(ContextOf(chunk, container, size))) {
                    result = false;
                }
            }
            MemoryManager_PopTag();
        }
        if (!g_GameHeader.loaded && result) {
            IFF_Fail(IFF_TAG_GEN8, "the game data has no header chunk");
            result = false;
        }
    }
    if (headerFailed) {
        g_RunnerConsole->Output("The game data's header chunks could not be read\n");
        result = false;
    }
    if (g_CompiledGameLink && !Code_Link_Resolve(g_CompiledGameLink)) result = false;
    return result && !IFF_LoadFailed() && !g_stopPass;
}
