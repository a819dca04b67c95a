#include "Platform/MemoryManager.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#include "Code/Code_Function.h"
#include "Platform/Mutex.h"
#include "Platform/NameIdMap.h"
#include "Platform/SmallBlockPool.h"

#if defined(KT4V_SANITIZE)
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr const char* ALLOC_TAG = "Files/Platform/MemoryManager";

// ---- Blocks ----------------------------------------------------------------

constexpr size_t SMALL_LIMIT = 128;
constexpr size_t HEADER_SIZE = 16;
constexpr uint32_t GUARD_FRONT = 0xDEADC0DE;
constexpr uint32_t GUARD_BACK = 0xBAADB00B;

// The last header word tells a large block, which counts in the byte total,
// from a small request served with a header because the pools are bypassed.
constexpr uint32_t MARK_LARGE = 0;
constexpr uint32_t MARK_SMALL = 1;

// The sanitizers only see blocks that come straight from malloc.
#if defined(KT4V_SANITIZE)
constexpr bool USE_POOLS = false;
#else
constexpr bool USE_POOLS = true;
#endif

struct BlockHeader {
    uint32_t size;
    uint32_t guardFront;
    uint32_t guardBack;
    uint32_t mark;
};
static_assert(sizeof(BlockHeader) == HEADER_SIZE);

// Never destroyed: blocks may be freed by destructors that run at exit.
union PoolSet {
    SmallBlockPool pools[5];
    constexpr PoolSet() : pools{{8, 131072}, {16, 262144}, {32, 262144}, {64, 524288}, {128, 524288}} {}
    ~PoolSet() {}
};

constinit PoolSet g_pools;
constinit uint32_t g_bytesInUse = 0;  // read as a signed 32-bit total

// ---- Tags -------------------------------------------------------------------

constexpr int TAG_SLOTS = 32;

constinit const char* g_tags[TAG_SLOTS] = {};
constinit int g_tagDepth = 0;
constinit thread_local bool t_tagging = false;

// ---- Allocation log ---------------------------------------------------------

constexpr size_t LOG_BUFFER_SIZE = 1048576;
constexpr size_t RECORD_BUFFER_SIZE = 16384;
constexpr size_t LOG_PATH_SIZE = 2048;
constexpr size_t EVENT_TEXT_SIZE = 512;
// More frames than a record can hold, so an overlong call stack shows.
constexpr int LOG_FRAME_CAPACITY = 2048;

struct MemoryLog {
    bool open = false;
    bool busy = false;  // set while the log writer's own allocations happen
    bool exitHookSet = false;
    char path[LOG_PATH_SIZE] = {};
    unsigned char* buffer = nullptr;
    size_t fill = 0;
    unsigned char record[RECORD_BUFFER_SIZE] = {};
    size_t recordFill = 0;
    MemoryLogFrame frames[LOG_FRAME_CAPACITY] = {};
    NameIdMap names;
    int32_t nextNameId = 0;
};

constinit MemoryLog g_log;
constinit MemoryLogStackProvider g_stackProvider = nullptr;

// Created on first use: the manager serves allocations made while other
// translation units are still being initialised, and is never torn down.
Mutex& ManagerMutex() {
    alignas(Mutex) static unsigned char storage[sizeof(Mutex)];
    static Mutex* const mutex = new (storage) Mutex("MemoryManagerMutex");
    return *mutex;
}

using ManagerLock = std::lock_guard<Mutex>;

void ConsoleLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ConsoleLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

void NewHandler() { OutOfMemoryHandler(0); }

[[maybe_unused]] const bool g_newHandlerInstalled = (std::set_new_handler(NewHandler), true);

int SizeClassIndex(size_t size) { return size <= 8 ? 0 : int(std::bit_width(size - 1)) - 3; }

bool ReadHeader(const void* p, BlockHeader* header) {
    uintptr_t address = reinterpret_cast<uintptr_t>(p);
    if (address < HEADER_SIZE) return false;
    const unsigned char* at = static_cast<const unsigned char*>(p) - HEADER_SIZE;
#if defined(KT4V_SANITIZE)
    // A foreign heap block is preceded by the allocator's red zone.
    if (__asan_region_is_poisoned(const_cast<unsigned char*>(at), HEADER_SIZE)) return false;
#endif
    std::memcpy(header, at, HEADER_SIZE);
    return header->guardFront == GUARD_FRONT && header->guardBack == GUARD_BACK;
}

SmallBlockPool* PoolOf(const void* p) {
    if constexpr (USE_POOLS) {
        for (SmallBlockPool& pool : g_pools.pools)
            if (pool.Contains(p)) return &pool;
    }
    return nullptr;
}

// The bytes a block can hold, or 0 when the manager did not make it.
size_t CapacityOf(const void* p) {
    if (SmallBlockPool* pool = PoolOf(p)) return pool->ClassSize();
    BlockHeader header;
    if (ReadHeader(p, &header)) return header.size;
    return 0;
}

// Blocks this large (the game data, big buffers) are filled whole soon after
// they are made. Mapping them in huge pages takes one fault per 2 MB instead
// of one per 4 KB: under a virtual machine a 64 MB container otherwise spends
// half a second in page faults before the loader reads a byte.
constexpr size_t HUGE_PAGE_BYTES = size_t(2) << 20;
constexpr size_t HUGE_PAGE_BLOCK = 2 * HUGE_PAGE_BYTES;

void AdviseHugePages(unsigned char* raw, size_t bytes) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(raw) + page - 1) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(raw) + bytes;
    // Only advice: a kernel without transparent huge pages maps small ones.
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

unsigned char* AllocHeaderBlock(size_t size, uint32_t mark) {
    unsigned char* raw = static_cast<unsigned char*>(std::malloc(size + HEADER_SIZE));
    if (!raw) OutOfMemoryHandler(size);
    if (size >= HUGE_PAGE_BLOCK) AdviseHugePages(raw, size + HEADER_SIZE);
    BlockHeader header{uint32_t(size), GUARD_FRONT, GUARD_BACK, mark};
    std::memcpy(raw, &header, HEADER_SIZE);
    return raw + HEADER_SIZE;
}

void* AllocSmall(size_t size, bool zero) {
    int index = SizeClassIndex(size);
    uint32_t classSize = 8u << index;
    if constexpr (USE_POOLS) {
        SmallBlockPool& pool = g_pools.pools[index];
        void* block = pool.Allocate();
        if (!block) OutOfMemoryHandler(pool.ChunkBytes());
        if (zero) std::memset(block, 0, classSize);
        return block;
    } else {
        unsigned char* block = AllocHeaderBlock(classSize, MARK_SMALL);
        std::memset(block, zero ? 0 : 0x78, classSize);
        return block;
    }
}

void* AllocLarge(size_t size, bool zero) {
    unsigned char* block = AllocHeaderBlock(size, MARK_LARGE);
    g_bytesInUse += uint32_t(size);
    if (zero) std::memset(block, 0, size);
    return block;
}

// ---- Allocation log writing -------------------------------------------------

void PutU32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void PutU64(unsigned char* at, uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void LogAppendToFile(const void* data, size_t n) {
    FILE* file = std::fopen(g_log.path, "ab");
    if (!file) return;
    std::fwrite(data, 1, n, file);
    std::fclose(file);
}

void LogFlushBuffer() {
    if (!g_log.fill) return;
    LogAppendToFile(g_log.buffer, g_log.fill);
    g_log.fill = 0;
}

void LogWrite(const void* data, size_t n) {
    if (g_log.fill + n >= LOG_BUFFER_SIZE) {
        LogFlushBuffer();
        if (n >= LOG_BUFFER_SIZE) {
            LogAppendToFile(data, n);
            return;
        }
    }
    std::memcpy(g_log.buffer + g_log.fill, data, n);
    g_log.fill += n;
}

void LogWriteRecord(const char* tag, const void* payload, size_t length) {
    unsigned char head[8];
    std::memcpy(head, tag, 4);
    PutU32(head + 4, uint32_t(length));
    LogWrite(head, sizeof head);
    LogWrite(payload, length);
}

bool RecordFits(size_t n) {
    if (g_log.recordFill + n <= RECORD_BUFFER_SIZE) return true;
    ConsoleLine("block too big (> 16384 bytes)\n");
    return false;
}

void RecordPutU32(uint32_t value) {
    if (!RecordFits(4)) return;
    PutU32(g_log.record + g_log.recordFill, value);
    g_log.recordFill += 4;
}

void RecordPutU64(uint64_t value) {
    if (!RecordFits(8)) return;
    PutU64(g_log.record + g_log.recordFill, value);
    g_log.recordFill += 8;
}

// The id of a name, announcing it with a "NAME" record the first time.
int32_t LogNameId(const char* name) {
    if (!name) return -1;
    int32_t id;
    if (g_log.names.Find(name, &id)) return id;
    id = g_log.nextNameId++;
    g_log.names.Insert(name, id);
    LogWriteRecord("NAME", name, std::strlen(name));
    return id;
}

const char* LogContextName() {
    if (g_CurrentBuiltin) return g_CurrentBuiltin->name;
    if (g_tagDepth >= 1 && g_tagDepth < TAG_SLOTS) return g_tags[g_tagDepth];
    return nullptr;
}

void LogAllocation(const void* p, size_t size) {
    if (!g_log.open || g_log.busy) return;
    g_log.busy = true;
    g_log.recordFill = 0;
    RecordPutU64(reinterpret_cast<uintptr_t>(p));
    RecordPutU32(uint32_t(size));
    RecordPutU32(0);

    int32_t nameId = -1;
    int frameCount = 0;
    if (t_tagging) {
        nameId = LogNameId(LogContextName());
        if (g_stackProvider)
            frameCount = std::clamp(g_stackProvider(g_log.frames, LOG_FRAME_CAPACITY), 0, LOG_FRAME_CAPACITY);
    }
    RecordPutU32(uint32_t(nameId));
    size_t depthAt = g_log.recordFill;
    RecordPutU32(0);
    // The depth counts the pairs actually written, so a reader never runs
    // past the record when the call stack is too deep for it.
    uint32_t depth = 0;
    for (int i = 0; i < frameCount && RecordFits(8); ++i, ++depth) {
        RecordPutU32(uint32_t(LogNameId(g_log.frames[i].name)));
        RecordPutU32(uint32_t(g_log.frames[i].line));
    }
    PutU32(g_log.record + depthAt, depth);
    LogWriteRecord("ALLC", g_log.record, g_log.recordFill);
    g_log.busy = false;
}

void LogFree(const void* p) {
    if (!g_log.open || g_log.busy) return;
    unsigned char payload[8];
    PutU64(payload, reinterpret_cast<uintptr_t>(p));
    LogWriteRecord("FREE", payload, sizeof payload);
}

void LogClose() {
    if (!g_log.open) return;
    LogFlushBuffer();
    g_log.open = false;
    MemoryManager_Free(g_log.buffer);
    g_log.buffer = nullptr;
    g_log.fill = 0;
    g_log.names.Clear();
    g_log.nextNameId = 0;
}

void LogCloseAtExit() { MemoryManager_OpenLog(nullptr); }

}  // namespace

void* MemoryManager_Alloc(size_t size, const char* file, int line, bool zero) {
    if (size == 0 || size > UINT32_MAX - HEADER_SIZE) return nullptr;
    ManagerLock lock(ManagerMutex());
    void* block = size <= SMALL_LIMIT ? AllocSmall(size, zero) : AllocLarge(size, zero);
    LogAllocation(block, size);
    return block;
}

void MemoryManager_Free(void* p) {
    if (!p) return;
    ManagerLock lock(ManagerMutex());
    LogFree(p);
    if (SmallBlockPool* pool = PoolOf(p)) {
        pool->Release(p);
        return;
    }
    BlockHeader header;
    if (ReadHeader(p, &header)) {
        if (header.mark == MARK_LARGE) g_bytesInUse -= header.size;
        // A second free of the same pointer must not pass for a live block.
        unsigned char* raw = static_cast<unsigned char*>(p) - HEADER_SIZE;
        std::memset(raw + offsetof(BlockHeader, guardFront), 0, sizeof header.guardFront);
        std::free(raw);
        return;
    }
    std::free(p);
}

void* MemoryManager_Realloc(void* p, size_t size, const char* file, int line) {
    if (!p) return MemoryManager_Alloc(size, file, line, true);
    ManagerLock lock(ManagerMutex());
    size_t capacity = CapacityOf(p);
    if (!capacity) {
        ConsoleLine("Why are we reallocing a block that we didn't alloc?!\n");
        std::abort();
    }
    if (size <= capacity) return p;
    // Too large to describe: the old block stays as it was, as with realloc.
    void* grown = MemoryManager_Alloc(size, file, line, true);
    if (!grown) return nullptr;
    std::memcpy(grown, p, capacity);
    MemoryManager_Free(p);
    return grown;
}

bool MemoryManager_IsOwnBlock(const void* p) {
    if (!p) return false;
    ManagerLock lock(ManagerMutex());
    return CapacityOf(p) != 0;
}

size_t MemoryManager_BlockCapacity(const void* p) {
    if (!p) return 0;
    ManagerLock lock(ManagerMutex());
    return CapacityOf(p);
}

void MemoryManager_PushTag(const char* name) {
    if (!t_tagging) return;
    ++g_tagDepth;
    if (g_tagDepth >= 1 && g_tagDepth < TAG_SLOTS) g_tags[g_tagDepth] = name;
}

void MemoryManager_PopTag() {
    if (t_tagging && g_tagDepth > 0) --g_tagDepth;
}

int MemoryManager_TagDepth() { return g_tagDepth; }

int32_t MemoryManager_BytesInUse() {
    ManagerLock lock(ManagerMutex());
    return int32_t(g_bytesInUse);
}

void MemoryManager_PrintTotal() {
    int32_t total = MemoryManager_BytesInUse();
    ConsoleLine("Total memory used = %d(0x%08x) bytes\n", total, uint32_t(total));
}

void MemoryManager_LogEvent(const char* format, ...) {
    if (!format) return;
    ManagerLock lock(ManagerMutex());
    if (!g_log.open) return;
    char text[EVENT_TEXT_SIZE + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    text[EVENT_TEXT_SIZE] = '\0';
    LogWriteRecord("EVNT", text, n < 0 ? 0 : std::min(size_t(n), EVENT_TEXT_SIZE));
}

void MemoryManager_SetThreadTagging(bool on) { t_tagging = on; }

void MemoryManager_Init(const char* commandLine) {
    ManagerMutex();
    if (!commandLine) return;
    const char* at = std::strstr(commandLine, "-memlog ");
    if (!at) return;
    at += 8;
    char path[LOG_PATH_SIZE];
    size_t n = 0;
    while (n < LOG_PATH_SIZE - 1 && at[n] && at[n] != ' ' && at[n] != '\t') {
        path[n] = at[n];
        ++n;
    }
    path[n] = '\0';
    if (n) MemoryManager_OpenLog(path);
}

void MemoryManager_OpenLog(const char* path) {
    ManagerLock lock(ManagerMutex());
    LogClose();
    if (!path || !*path) return;
    size_t length = std::strlen(path);
    FILE* file = length < LOG_PATH_SIZE ? std::fopen(path, "wb") : nullptr;
    if (!file) {
        ConsoleLine("Could not create the memory log \"%s\"\n", path);
        return;
    }
    std::fclose(file);
    std::memcpy(g_log.path, path, length + 1);
    g_log.buffer = static_cast<unsigned char*>(MemoryManager_Alloc(LOG_BUFFER_SIZE, ALLOC_TAG, __LINE__, false));
    g_log.fill = 0;
    g_log.nextNameId = 0;
    g_log.open = true;
    if (!g_log.exitHookSet) {
        std::atexit(LogCloseAtExit);
        g_log.exitHookSet = true;
    }
}

void MemoryManager_FlushLog() {
    ManagerLock lock(ManagerMutex());
    if (g_log.open) LogFlushBuffer();
}

void MemoryManager_SetStackProvider(MemoryLogStackProvider provider) {
    ManagerLock lock(ManagerMutex());
    g_stackProvider = provider;
}

void OutOfMemoryHandler(size_t size) {
    // Formatted on the stack and written unbuffered: the heap has nothing left.
    char line[64];
    int n = std::snprintf(line, sizeof line, "Out of Memory allocating %lld bytes\n", static_cast<long long>(size));
    std::fflush(stdout);
    if (n > 0) {
        [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, line, size_t(n));
    }
    std::_Exit(-1);
}
