#include "Runner/Runner_Load.h"

#include <cstring>

#include "Base/IniFile.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Graphics/Graphics_TPage.h"
#include "IO/LoadSave.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadData.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Variable/Variable_BuiltIn.h"

namespace {

constexpr const char* TAG_WAD = "WAD file";
constexpr const char* TAG_LOAD = "Files/Runner/Runner_Load";

// The container as loaded. Readers patch it in place and keep pointers into
// it for the whole run, so it never moves; what a patch replaces is logged,
// and the next pass over the same bytes puts the pristine words back first.
uint8_t* g_working = nullptr;
size_t g_size = 0;
bool g_workingUsed = false;

struct PatchRecord {
    uint32_t offset;
    uint32_t original;
};
PatchRecord* g_patches = nullptr;
size_t g_patchCount = 0;
size_t g_patchCapacity = 0;

void ForgetPatches() {
    MemoryManager_Free(g_patches);
    g_patches = nullptr;
    g_patchCount = 0;
    g_patchCapacity = 0;
}

void UndoPatches() {
    for (size_t i = g_patchCount; i-- > 0;) IFF_WriteU32(g_working + g_patches[i].offset, g_patches[i].original);
    g_patchCount = 0;
}

uint8_t* g_debugFile = nullptr;
char* g_firstGameFile = nullptr;
// "options.ini" beside the game file, open for the whole run.
IniFile* g_engineOptions = nullptr;

char* CopyText(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_LOAD, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

// Takes ownership of a block of game data.
void KeepGameData(uint8_t* data, size_t size) {
    g_working = data;
    g_size = size;
    g_workingUsed = false;
}

bool IsForm(const uint8_t* data, size_t size) {
    uint32_t magic = 0;
    if (!IFF_Reader(data, size).U32(IFF_Form::MAGIC, &magic)) return false;
    return magic == IFF_TAG_FORM || magic == IFF_TAG_FORM_REVERSED;
}

void AnnounceGameData() {
    if (!IsForm(g_working, g_size)) return;
    g_RunnerConsole->Output("IFF wad found\n");
    IFF_WadFound(g_working, g_size);
}

// The path with everything from its last separator ('/', else '\')
// replaced by `tail`; false without a separator.
bool ReplaceFileName(char* out, size_t size, const char* path, const char* tail) {
    const char* cut = std::strrchr(path, '/');
    if (!cut) cut = std::strrchr(path, '\\');
    if (!cut) return false;
    size_t head = size_t(cut - path);
    size_t rest = std::strlen(tail);
    if (head + rest + 1 > size) return false;
    std::memcpy(out, path, head);
    std::memcpy(out + head, tail, rest + 1);
    return true;
}

// The path with everything from its last '.' replaced by `extension`.
bool ReplaceExtension(char* out, size_t size, const char* path, const char* extension) {
    const char* dot = std::strrchr(path, '.');
    size_t head = dot ? size_t(dot - path) : std::strlen(path);
    size_t rest = std::strlen(extension);
    if (head + rest + 1 > size) return false;
    std::memcpy(out, path, head);
    std::memcpy(out + head, extension, rest + 1);
    return true;
}

void ReadEngineOptions(const char* gamePath) {
    char iniPath[LOADSAVE_PATH_SIZE];
    if (!ReplaceFileName(iniPath, sizeof iniPath, gamePath, "/options.ini")) return;
    g_RunnerConsole->Output("Checking if INIFile %s Exists\n", iniPath);
    if (!LoadSave_FileExists(iniPath)) {
        g_RunnerConsole->Output("!!!!No INI File %s\n", iniPath);
        return;
    }
    IniFile* options = new IniFile(iniPath, true);
    LoadSave_OptionsHook();
    ReadOptionsIni(options);
    g_engineOptions = options;
}

// The debug side file: the DBGI, SCPT and INST chunks for the debugger.
void LoadDebugInfo(const uint8_t* data, size_t size) {
    IFF_Reader form(data, size);
    uint32_t formSize = 0;
    if (!form.U32(IFF_Form::SIZE, &formSize) || formSize != size - IFF_Form::FIRST_CHUNK) return;
    g_DebugInfo.file = data;
    g_DebugInfo.fileSize = size;
    size_t offset = IFF_Form::FIRST_CHUNK;
    uint32_t tag = 0;
    uint32_t chunkSize = 0;
    while (form.U32(offset, &tag) && form.U32(offset + IFF_Form::CHUNK_SIZE, &chunkSize)) {
        size_t start = offset + IFF_Form::CHUNK_HEADER_SIZE;
        if (!form.Fits(start, chunkSize)) break;
        g_RunnerConsole->Output("Process Chunk: %s   %d\n", IFF_TagText(tag).text, int32_t(chunkSize));
        if (chunkSize > 0) {
            const uint8_t* chunk = data + start;
            if (tag == IFF_TAG_DBGI) g_DebugInfo.dbgi = chunk, g_DebugInfo.dbgiSize = chunkSize;
            if (tag == IFF_TAG_SCPT) g_DebugInfo.scpt = chunk, g_DebugInfo.scptSize = chunkSize;
            if (tag == IFF_TAG_INST && chunkSize >= 4) {
                g_DebugInfo.inst = chunk;
                g_DebugInfo.instCount = int32_t(IFF_ReadU32(chunk));
            }
        }
        offset = start + chunkSize;
    }
}

void ReadDebugSideFile(const char* gamePath) {
    char sidePath[LOADSAVE_PATH_SIZE];
    if (!ReplaceExtension(sidePath, sizeof sidePath, gamePath, ".zqdebug")) return;
    if (!LoadSave_BundleFileExists(sidePath)) return;
    size_t size = 0;
    uint8_t* data = LoadSave_ReadBundleFile(sidePath, &size);
    if (!data) return;
    g_debugFile = data;
    LoadDebugInfo(data, size);
}

void SetGameFolders(const char* path) {
    Variable_SetProgramDirectory(path);
    char folder[LOADSAVE_PATH_SIZE];
    if (!ReplaceFileName(folder, sizeof folder, path, "/")) return;
    SaveArea_SetGameFolder(folder);
    SaveArea_SetProgramDirectory(folder);
}

}  // namespace

bool RunnerLoadGame(const char* path) {
    if (!path) path = "";
    g_RunnerConsole->Output("RunnerLoadGame: %s\n", path);
    Runner_FreeGameData();

    const CompiledGameLink* link = g_CompiledGameLink;
    if (link && link->container) {
        g_RunnerConsole->Output("Reading File %s\n", path);
        uint8_t* copy = static_cast<uint8_t*>(MemoryManager_Alloc(link->containerSize ? link->containerSize : 1,
                                                                  TAG_WAD, __LINE__, false));
        std::memcpy(copy, link->container, link->containerSize);
        KeepGameData(copy, link->containerSize);
        AnnounceGameData();
        return true;
    }
    if (!*path) return false;

    SetGameFolders(path);
    char filePath[LOADSAVE_PATH_SIZE];
    bool inBundle = LoadSave_BundleFileExists(path);
    bool translated = inBundle ? LoadSave_TranslateBundlePath(filePath, sizeof filePath, path)
                               : LoadSave_TranslateSavePath(filePath, sizeof filePath, path);
    if (!translated) {
        g_RunnerConsole->Output("FAILED to load File %s\n", path);
        return false;
    }
    g_RunnerConsole->Output("RunnerLoadGame() - %s\n", filePath);

    ReadEngineOptions(filePath);
    ReadDebugSideFile(filePath);

    g_RunnerConsole->Output("Reading File %s\n", filePath);
    MemoryManager_PushTag(TAG_WAD);
    size_t size = 0;
    uint8_t* data = LoadSave_ReadFile(filePath, &size);
    MemoryManager_PopTag();
    if (!data) {
        g_RunnerConsole->Output("FAILED to load File %s\n", filePath);
        return false;
    }
    g_RunnerConsole->Output("Loaded File %s(%d)\n", filePath, int32_t(size));
    KeepGameData(data, size);
    AnnounceGameData();
    if (!g_firstGameFile) g_firstGameFile = CopyText(filePath);
    return true;
}

bool RunnerLoadGameFromMemory(const uint8_t* data, size_t size) {
    Runner_FreeGameData();
    if (!data) return false;
    uint8_t* copy = static_cast<uint8_t*>(MemoryManager_Alloc(size ? size : 1, TAG_WAD, __LINE__, false));
    std::memcpy(copy, data, size);
    KeepGameData(copy, size);
    AnnounceGameData();
    return true;
}

const uint8_t* Runner_GameData() { return g_working; }
size_t Runner_GameDataSize() { return g_size; }
const char* Runner_FirstGameFile() { return g_firstGameFile; }

uint8_t* Runner_GameDataForPass() {
    if (g_workingUsed) UndoPatches();
    g_workingUsed = true;
    return g_working;
}

uint8_t* Runner_GameDataWritable() {
    g_workingUsed = true;
    return g_working;
}

void IFF_PatchU32(uint8_t* at, uint32_t value) {
    if (g_working && at >= g_working && at < g_working + g_size) {
        if (g_patchCount == g_patchCapacity) {
            g_patchCapacity = g_patchCapacity ? g_patchCapacity * 2 : 256;
            MemoryManager_ReallocPtr(g_patches, g_patchCapacity * sizeof(PatchRecord), TAG_LOAD, __LINE__);
        }
        g_patches[g_patchCount++] = {uint32_t(at - g_working), IFF_ReadU32(at)};
    }
    IFF_WriteU32(at, value);
}

void Runner_FreeGameData() {
    // The byte code's table names its entries with texts of the data, and
    // its string list reads them there.
    VM_CodeTable_Reset();
    g_VMStringText = nullptr;
    IFF_ForgetChunks();
    TPage_FreeEntries();
    ForgetPatches();
    MemoryManager_Free(g_working);
    g_working = nullptr;
    g_size = 0;
    g_workingUsed = false;
    MemoryManager_Free(g_debugFile);
    g_debugFile = nullptr;
    g_DebugInfo = {};
    delete g_engineOptions;
    g_engineOptions = nullptr;
}

IniFile* Runner_EngineOptions() { return g_engineOptions; }
