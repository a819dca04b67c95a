#include "Function/Function_Service.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Code/Code_Function.h"
#include "Function/Pellux_Platform.h"
#include "IO/LoadSave.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Platform/MemoryManager.h"
#include "Platform/Mutex.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG = "Files/Function/Pellux_Functions";
constexpr const char* CACHE_FILE = "achievementcache.dat";
constexpr size_t PATH_SIZE = 1024;

struct AchievementCacheEntry {
    AchievementCacheEntry* next;
    AchievementCacheEntry* previous;
    int32_t kind;
    char* name;
    uint32_t value;  // float bits
};

struct AchievementCache {
    AchievementCacheEntry* head = nullptr;
    AchievementCacheEntry* tail = nullptr;
    int32_t count = 0;
    bool serviceAvailable = false;
};

AchievementCache g_cache;
// Held while the cache changes, for back ends that answer from other threads.
Mutex g_cacheLock("comsachievementcache");

// The cache lives in the save folder only; before the game has one (or
// when the platform has no player) there is nothing to load or keep.
bool CacheFileName(char* out, size_t size) {
    const char* player = Platform_GetPlayerId();
    if (!player || !*SaveArea_GetSaveRoot()) return false;
    std::snprintf(out, size, "%s%s", player, CACHE_FILE);
    return true;
}

uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void WriteU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

void Report(const char* message) { ReportRuntimeError(message, false); }

bool IsReal(const DynValue& v) {
    const uint32_t kind = Value_Kind(&v);
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
}

// The check shared by the built-ins that post: a name and a number.
bool CheckPostArguments(int argc, DynValue* args) {
    if (argc != 2) {
        Report("Illegal argument count");
        return false;
    }
    if (Value_Kind(&args[0]) != VALUE_STRING || !IsReal(args[1])) {
        Report("Illegal argument type");
        return false;
    }
    return true;
}

bool CheckCloudArguments(int argc, DynValue* args) {
    if (argc != 2) {
        Report("Illegal argument count");
        return false;
    }
    if (Value_Kind(&args[0]) != VALUE_STRING && Value_Kind(&args[1]) != VALUE_STRING) {
        Report("Illegal argument type");
        return false;
    }
    return true;
}

void FailedToOpen(const char* name) {
    if (g_RunnerConsole) g_RunnerConsole->Output("ERROR!!! :: Failed to open file: %s\n", name);
}

// Appends without writing the file; false when the cache is full.
bool AppendEntry(int32_t kind, const char* name, float value) {
    std::lock_guard<Mutex> lock(g_cacheLock);
    if (g_cache.count > ACHIEVEMENT_CACHE_LIMIT) return false;
    auto* entry =
        static_cast<AchievementCacheEntry*>(MemoryManager_Alloc(sizeof(AchievementCacheEntry), TAG, __LINE__, true));
    entry->kind = kind;
    entry->name = String_Duplicate(name ? name : "");
    std::memcpy(&entry->value, &value, sizeof value);
    entry->previous = g_cache.tail;
    if (g_cache.tail)
        g_cache.tail->next = entry;
    else
        g_cache.head = entry;
    g_cache.tail = entry;
    ++g_cache.count;
    return true;
}

}  // namespace

void Pellux_Init() {
    AchievementCache_Load();
    Platform_AchievementsInit();
    g_cache.serviceAvailable = false;
}

void AchievementCache_Flush() { AchievementCache_Save(); }

void AchievementCache_Load() {
    if (g_cache.head) return;
    char name[PATH_SIZE];
    if (!CacheFileName(name, sizeof name) || !LoadSave_SaveFileExists(name)) return;
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(name, &size);
    if (!data) return;
    size_t offset = 0;
    while (offset + 4 < size) {
        const uint32_t kind = ReadU32(data + offset);
        const uint8_t* text = data + offset + 4;
        const void* zero = std::memchr(text, 0, size - offset - 4);
        if (!zero) break;
        const size_t length = size_t(static_cast<const uint8_t*>(zero) - text);
        if (offset + length + 9 > size) break;
        uint32_t bits = ReadU32(text + length + 1);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // The file already holds these records: writing it back once per
        // record would only leave a shorter file behind if the run stopped
        // half-way through the load.
        AppendEntry(int32_t(kind), reinterpret_cast<const char*>(text), value);
        offset += length + 9;
    }
    MemoryManager_Free(data);
}

void AchievementCache_Add(int32_t kind, const char* name, float value) {
    if (AppendEntry(kind, name, value)) AchievementCache_Save();
}

void AchievementCache_Save() {
    std::lock_guard<Mutex> lock(g_cacheLock);
    char name[PATH_SIZE];
    if (!g_cache.head || !CacheFileName(name, sizeof name)) return;
    size_t size = 0;
    for (AchievementCacheEntry* e = g_cache.head; e; e = e->next) size += std::strlen(e->name) + 9;
    auto* data = static_cast<uint8_t*>(MemoryManager_Alloc(size, TAG, __LINE__, false));
    size_t offset = 0;
    for (AchievementCacheEntry* e = g_cache.head; e; e = e->next) {
        const size_t length = std::strlen(e->name);
        WriteU32(data + offset, uint32_t(e->kind));
        std::memcpy(data + offset + 4, e->name, length + 1);
        WriteU32(data + offset + 5 + length, e->value);
        offset += length + 9;
    }
    LoadSave_WriteSaveFile(name, data, size);
    MemoryManager_Free(data);
}

int32_t AchievementCache_Count() { return g_cache.count; }

void AchievementCache_Clear() {
    std::lock_guard<Mutex> lock(g_cacheLock);
    for (AchievementCacheEntry* e = g_cache.head; e;) {
        AchievementCacheEntry* next = e->next;
        MemoryManager_Free(e->name);
        MemoryManager_Free(e);
        e = next;
    }
    g_cache = AchievementCache{};
}

void F_AchievementAvailable(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_cache.serviceAvailable ? 1 : 0);
}

// The service is never there on this platform, so a post only checks its call.
void F_AchievementPost(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (CheckPostArguments(argc, args)) Value_SetReal(result, 0);
}

void F_AchievementIncrement(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (CheckPostArguments(argc, args)) Value_SetReal(result, 0);
}

void F_AchievementPostScore(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (CheckPostArguments(argc, args)) Value_SetReal(result, 0);
}

void F_AchievementEvent(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (g_RunnerConsole) g_RunnerConsole->Output("Calling F_Pellux_AchievementEvent\n");
    Value_SetReal(result, 0);
}

void F_AchievementNothing(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void F_AchievementZero(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0); }

void F_CloudFileSave(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!CheckCloudArguments(argc, args)) return;
    const char* name = Arg_GetString(args, 0);
    Arg_GetString(args, 1);
    Value_SetReal(result, 0);
    char path[PATH_SIZE] = "";
    bool found = false;
    if (LoadSave_SaveFileExists(name))
        found = LoadSave_TranslateSavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name))
        found = LoadSave_TranslateBundlePath(path, sizeof path, name);
    if (!found) {
        FailedToOpen(name);
        return;
    }
    FILE* file = LoadSave_fopenUTF8(path, "rb");
    if (!file) {
        FailedToOpen(path);
        return;
    }
    // The platform has no cloud to hand the contents to, so they are not read.
    std::fclose(file);
    Value_SetReal(result, g_HttpRequestCount);
}

void F_CloudStringSave(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (!CheckCloudArguments(argc, args)) return;
    Arg_GetString(args, 0);
    Arg_GetString(args, 1);
    Value_SetReal(result, g_HttpRequestCount);
}

void F_CloudSynchronise(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, g_HttpRequestCount);
}
