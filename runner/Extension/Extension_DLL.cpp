#include "Extension/Extension_DLL.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "IO/LoadSaveFOpen_Async.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

bool g_ExternalCallsDisabled = false;

namespace {

constexpr const char* TAG_ARRAY = "Files/Platform/cARRAY_CLASS";
constexpr const char* TAG_DLL = "Files/Extension/Extension_DLL";
constexpr int TABLE_GROWTH = 5;
constexpr size_t PATH_SIZE = 1024;

struct ExternalFunction {
    char* libraryName;  // the resolved path
    void* libraryHandle;  // null once the library was released
    char* functionName;
    void* entryPoint;
    int32_t decorated;  // found under "_name@bytes"
    int32_t argumentCount;
    int32_t argumentTypes[DLL_MAX_ARGUMENTS];
    int32_t resultType;
};

struct FunctionTable {
    ExternalFunction** records = nullptr;
    int count = 0;
    int capacity = 0;
    char* gameFolder = nullptr;

    // At exit the records go; the libraries stay loaded, since code of a
    // library may still run from other exit handlers.
    ~FunctionTable() {
        for (int i = 0; i < count; ++i) DeleteRecord(records[i]);
        MemoryManager_Free(records);
        MemoryManager_Free(gameFolder);
    }

    static void DeleteRecord(ExternalFunction* f) {
        MemoryManager_Free(f->libraryName);
        MemoryManager_Free(f->functionName);
        MemoryManager_Free(f);
    }
};

FunctionTable g_table;

char* CopyText(const char* text) {
    size_t n = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(MM_ALLOC(n, TAG_DLL));
    std::memcpy(copy, text, n);
    return copy;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Appends the components of `path` to the absolute path in out[0..*length),
// resolving "." and ".." by their text; '\' counts as a separator. False
// when ".." climbs above the root or the result does not fit.
bool AppendComponents(const char* path, char* out, size_t* length) {
    const char* p = path;
    while (*p) {
        while (IsSeparator(*p)) ++p;
        const char* start = p;
        while (*p && !IsSeparator(*p)) ++p;
        size_t n = static_cast<size_t>(p - start);
        if (n == 0 || (n == 1 && start[0] == '.')) continue;
        if (n == 2 && start[0] == '.' && start[1] == '.') {
            if (*length == 0) return false;
            while (out[*length - 1] != '/') --*length;
            --*length;
            continue;
        }
        if (*length + 1 + n + 1 > PATH_SIZE) return false;
        out[(*length)++] = '/';
        std::memcpy(out + *length, start, n);
        *length += n;
    }
    return true;
}

// The absolute form of `path`, relative ones taken against `base`.
bool MakeAbsolute(const char* base, const char* path, char* out) {
    size_t length = 0;
    if (!IsSeparator(path[0]) && !AppendComponents(base, out, &length)) return false;
    if (!AppendComponents(path, out, &length)) return false;
    if (length == 0) out[length++] = '/';
    out[length] = '\0';
    return true;
}

// The path a library name loads from: inside the game folder, or refused.
bool ResolveLibraryPath(const char* name, char* out) {
    const char* folder = g_table.gameFolder;
    if (!folder || !name || !*name || !MakeAbsolute(folder, name, out)) return false;
    if (std::strcmp(folder, "/") == 0) return true;
    size_t n = std::strlen(folder);
    return std::strncmp(out, folder, n) == 0 && out[n] == '/';
}

// A library's constructors may change the current directory; the game's
// relative paths must not move with it.
void* LoadSharedLibrary(const char* path) {
    int cwd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    errno = 0;
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    int error = errno;
    if (cwd >= 0) {
        if (fchdir(cwd) != 0) g_RunnerConsole->Output("Could not restore the current directory\n");
        close(cwd);
    }
    if (!handle) {
        const char* detail = dlerror();
        g_RunnerConsole->Output("LoadLibraryA failed with error code %d\n", error != 0 ? error : ENOENT);
        if (detail) g_RunnerConsole->Output("%s\n", detail);
    }
    return handle;
}

void* LastHandleOf(const char* path) {
    void* handle = nullptr;
    for (int i = 0; i < g_table.count; ++i)
        if (std::strcmp(g_table.records[i]->libraryName, path) == 0) handle = g_table.records[i]->libraryHandle;
    return handle;
}

// The standard-call export name: the bytes the arguments take on the stack.
void* FindDecorated(void* handle, const char* name, int argumentCount, const int* argumentTypes) {
    int bytes = 0;
    for (int i = 0; i < argumentCount; ++i)
        bytes += argumentTypes[i] == 0 ? static_cast<int>(sizeof(double)) : static_cast<int>(sizeof(const char*));
    char decorated[PATH_SIZE];
    int n = std::snprintf(decorated, sizeof decorated, "_%s@%d", name, bytes);
    if (n < 0 || static_cast<size_t>(n) >= sizeof decorated) return nullptr;
    return dlsym(handle, decorated);
}

void AppendRecord(ExternalFunction* f) {
    if (g_table.count == g_table.capacity) {
        g_table.capacity += TABLE_GROWTH;
        g_table.records = static_cast<ExternalFunction**>(
            MM_REALLOC(g_table.records, sizeof(ExternalFunction*) * g_table.capacity, TAG_ARRAY));
    }
    g_table.records[g_table.count++] = f;
}

// ---- native calls -------------------------------------------------------------

// Every combination of number and text arguments up to the mixed limit has
// its own native signature, built here one argument at a time.
template <typename R, int Remaining, typename... A>
R CallMixed(void* entry, const int32_t* types, const double* numbers, const char* const* texts, A... args) {
    if constexpr (Remaining == 0) {
        return reinterpret_cast<R (*)(A...)>(entry)(args...);
    } else {
        constexpr int i = sizeof...(A);
        if (types[i] == 0) return CallMixed<R, Remaining - 1>(entry, types, numbers, texts, args..., numbers[i]);
        return CallMixed<R, Remaining - 1>(entry, types, numbers, texts, args..., texts[i]);
    }
}

template <typename R, int Count, typename... A>
R CallNumbers(void* entry, const double* numbers, A... args) {
    if constexpr (sizeof...(A) == Count)
        return reinterpret_cast<R (*)(A...)>(entry)(args...);
    else
        return CallNumbers<R, Count>(entry, numbers, args..., numbers[sizeof...(A)]);
}

template <typename R, int Count>
R CallWith(const ExternalFunction* f, const double* numbers, const char* const* texts) {
    if constexpr (Count <= DLL_MAX_MIXED_ARGUMENTS)
        return CallMixed<R, Count>(f->entryPoint, f->argumentTypes, numbers, texts);
    else
        return CallNumbers<R, Count>(f->entryPoint, numbers);
}

template <typename R>
using Caller = R (*)(const ExternalFunction*, const double*, const char* const*);

template <typename R, int... Count>
R InvokeWith(std::integer_sequence<int, Count...>, const ExternalFunction* f, const double* numbers,
             const char* const* texts) {
    static constexpr Caller<R> callers[] = {&CallWith<R, Count>...};
    return callers[f->argumentCount](f, numbers, texts);
}

template <typename R>
R Invoke(const ExternalFunction* f, const double* numbers, const char* const* texts) {
    return InvokeWith<R>(std::make_integer_sequence<int, DLL_MAX_ARGUMENTS + 1>(), f, numbers, texts);
}

// A number argument's double. Integer kinds carry no double in their
// payload, so they are converted rather than reinterpreted.
double NumberArgument(DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_INT32:
        return v->i32;
    case VALUE_INT64:
        return static_cast<double>(v->i64);
    default:
        return v->real;
    }
}

const char* TextArgument(const DynValue* v) {
    switch (Value_Kind(v)) {
    case VALUE_STRING:
        return v->str ? v->str->text : nullptr;
    case VALUE_PTR:
        return static_cast<const char*>(v->ptr);
    default:
        return nullptr;
    }
}

// A library's "RegisterCallbacks" export takes the routines with which it
// builds maps and hands them to the game's asynchronous events.
using RegisterCallbacksFunction = void (*)(decltype(&CreateAsyncEventWithDsMap), decltype(&CreateDsMap),
                                           decltype(&DsMap_ReplaceReal), decltype(&DsMap_ReplaceString));

void RegisterCallbacks(void* entry) {
    reinterpret_cast<RegisterCallbacksFunction>(entry)(&CreateAsyncEventWithDsMap, &CreateDsMap, &DsMap_ReplaceReal,
                                                       &DsMap_ReplaceString);
}

}  // namespace

void DLL_SetGameFolder(const char* folder) {
    MemoryManager_Free(g_table.gameFolder);
    g_table.gameFolder = nullptr;
    if (!folder || !*folder) return;
    char cwd[PATH_SIZE] = "/";
    if (!IsSeparator(folder[0]) && !getcwd(cwd, sizeof cwd)) return;
    char absolute[PATH_SIZE];
    if (MakeAbsolute(cwd, folder, absolute)) g_table.gameFolder = CopyText(absolute);
}

int DLL_Define(const char* libraryName, const char* functionName, int callingConvention, int argumentCount,
               const int* argumentTypes, int resultType) {
    if (!functionName || argumentCount < 0 || (argumentCount > 0 && !argumentTypes)) return -1;
    if (argumentCount > DLL_MAX_ARGUMENTS) {
        g_RunnerConsole->Output("ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n",
                                functionName, argumentCount);
        return -1;
    }
    if (argumentCount > DLL_MAX_MIXED_ARGUMENTS) {
        bool texts = false;
        for (int i = 0; i < argumentCount; ++i) {
            if (argumentTypes[i] == 0) continue;
            g_RunnerConsole->Output(
                "ERROR :: DLL_Define :: function %s has more than 4 parameters and they are not all numbers\n",
                functionName);
            texts = true;
        }
        if (texts) return -1;
    }

    char path[PATH_SIZE];
    if (!ResolveLibraryPath(libraryName, path)) {
        g_RunnerConsole->Output("ERROR :: DLL_Define :: library %s is not inside the game folder\n",
                                libraryName ? libraryName : "");
        return -1;
    }
    void* handle = LastHandleOf(path);
    bool loadedNow = false;
    if (!handle) {
        handle = LoadSharedLibrary(path);
        if (!handle) return -1;
        loadedNow = true;
    }

    int32_t decorated = 0;
    void* entry = dlsym(handle, functionName);
    if (!entry) {
        entry = FindDecorated(handle, functionName, argumentCount, argumentTypes);
        decorated = 1;
    }
    if (!entry) {
        // No record keeps the reference this definition took.
        if (loadedNow) dlclose(handle);
        return -1;
    }

    auto* f = static_cast<ExternalFunction*>(MM_ALLOC_ZERO(sizeof(ExternalFunction), TAG_DLL));
    f->libraryName = CopyText(path);
    f->libraryHandle = handle;
    f->functionName = CopyText(functionName);
    f->entryPoint = entry;
    f->decorated = decorated;
    f->argumentCount = argumentCount;
    for (int i = 0; i < argumentCount; ++i) f->argumentTypes[i] = argumentTypes[i];
    f->resultType = resultType;
    AppendRecord(f);
    if (std::strstr(functionName, "RegisterCallbacks")) RegisterCallbacks(entry);
    return g_table.count - 1;
}

void DLL_Call(int index, int argumentCount, DynValue* arguments, DynValue* result) {
    Value_SetReal(result, 0.0);
    if (index < 0 || index >= g_table.count) return;
    const ExternalFunction* f = g_table.records[index];
    if (argumentCount != f->argumentCount || !f->libraryHandle) return;

    double numbers[DLL_MAX_ARGUMENTS + 1] = {};
    const char* texts[DLL_MAX_ARGUMENTS + 1] = {};
    for (int i = 0; i < argumentCount; ++i) {
        numbers[i] = NumberArgument(&arguments[i]);
        texts[i] = TextArgument(&arguments[i]);
    }
    if (g_ExternalCallsDisabled) return;

    if (f->resultType == 0) {
        Value_SetReal(result, Invoke<double>(f, numbers, texts));
        return;
    }
    const char* text = Invoke<const char*>(f, numbers, texts);
    if (text) {
        Value_SetString(result, text);
    } else {
        Value_Release(result);
        result->kind = VALUE_STRING;
    }
}

void DLL_Free(const char* libraryName) {
    // Records keep resolved paths, so the name is resolved the same way.
    char path[PATH_SIZE];
    if (!ResolveLibraryPath(libraryName, path)) return;
    void* released = nullptr;
    for (int i = 0; i < g_table.count; ++i) {
        ExternalFunction* f = g_table.records[i];
        if (!f->libraryHandle || std::strcmp(f->libraryName, path) != 0) continue;
        if (!released) {
            released = f->libraryHandle;
            dlclose(released);
        }
        f->libraryHandle = nullptr;
    }
}

char* GetEnvironmentVariableUTF8(const char* name) {
    if (!name) return nullptr;
    const char* value = std::getenv(name);
    return value ? CopyText(value) : nullptr;
}
