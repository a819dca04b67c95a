// The runner's one heap layer: small blocks from size-class pools, larger
// blocks from the system heap behind a guarded 16-byte header, a running
// byte total, allocation-context tags and the optional "-memlog" log.
#pragma once

#include <cstddef>
#include <cstdint>

// Every call site names itself; the manager does not keep the file or line,
// but the allocation tags the system uses ("Files/Code/VM_Exec") are passed here.
void* MemoryManager_Alloc(size_t size, const char* file, int line, bool zero);
void MemoryManager_Free(void* p);
void* MemoryManager_Realloc(void* p, size_t size, const char* file, int line);
bool MemoryManager_IsOwnBlock(const void* p);

template <typename T>
T* MemoryManager_ReallocPtr(T*& p, size_t size, const char* file, int line) {
    p = static_cast<T*>(MemoryManager_Realloc(p, size, file, line));
    return p;
}

// The capacity of a block of the manager: its pool class, or the size in its header.
size_t MemoryManager_BlockCapacity(const void* p);

void MemoryManager_PushTag(const char* name);
void MemoryManager_PopTag();
int MemoryManager_TagDepth();

// Bytes held by live large blocks (pool blocks do not count).
int32_t MemoryManager_BytesInUse();
void MemoryManager_PrintTotal();
void MemoryManager_LogEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the calling thread takes part in tagging and in the context part
// of log records. Start-up sets it on the main thread; runner threads clear it.
void MemoryManager_SetThreadTagging(bool on);

// Opens the allocation log when the command line holds "-memlog <file>".
void MemoryManager_Init(const char* commandLine);
// Opens (creating it empty) or, with null, closes the allocation log; the
// buffered records are written out on close and at process exit.
void MemoryManager_OpenLog(const char* path);
void MemoryManager_FlushLog();

// The byte-code interpreter's call stack, as the allocation log records it:
// the provider fills up to `capacity` {name, line} pairs, innermost first,
// and returns how many it filled (0 when no byte code runs).
struct MemoryLogFrame {
    const char* name;
    int32_t line;
};
using MemoryLogStackProvider = int (*)(MemoryLogFrame* frames, int capacity);
void MemoryManager_SetStackProvider(MemoryLogStackProvider provider);

// Allocation failure of the system heap or of operator new.
[[noreturn]] void OutOfMemoryHandler(size_t size);

#define MM_ALLOC(size, tag) MemoryManager_Alloc((size), (tag), __LINE__, false)
#define MM_ALLOC_ZERO(size, tag) MemoryManager_Alloc((size), (tag), __LINE__, true)
#define MM_REALLOC(p, size, tag) MemoryManager_Realloc((p), (size), (tag), __LINE__)
