#include "Extension/Extension_Main.h"

#include <cstdio>
#include <cstring>

#include "Code/Code_Constant.h"
#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Extension/Extension_Class.h"
#include "Extension/Extension_DLL.h"
#include "Extension/Extension_Format.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadReader.h"
#include "Script/Script_Find.h"
#include "Script/Script_Main.h"

namespace {

constexpr const char* TAG = "Files/Extension/Extension_Main";
// The engine maker's own package is never defined.
constexpr const char* RESERVED_PACKAGE = "PelluxGames";
constexpr int32_t NO_EXTERNAL_INDEX = -1;
constexpr size_t MESSAGE_SIZE = 1024;

struct ExtensionState {
    CExtensionPackage** packages = nullptr;
    int32_t packageCount = 0;
    // Per function id 0..largestId.
    int32_t largestId = 0;
    int32_t* externalIndex = nullptr;
    int32_t* callKind = nullptr;
    CExtensionFunction** functions = nullptr;

    ~ExtensionState() { Free(); }

    void FreeTables() {
        MemoryManager_Free(externalIndex);
        MemoryManager_Free(callKind);
        MemoryManager_Free(functions);
        externalIndex = nullptr;
        callKind = nullptr;
        functions = nullptr;
        largestId = 0;
    }

    void Free() {
        FreeTables();
        for (int32_t i = 0; i < packageCount; ++i) delete packages[i];
        MemoryManager_Free(packages);
        packages = nullptr;
        packageCount = 0;
    }
};

ExtensionState g_extensions;

// ---- the reader --------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(const IFF_Reader& form) : m_form(form) {}

    // The string at the reference word of `record`; false when outside.
    bool Text(uint32_t record, size_t field, const char** out) const {
        uint32_t offset = 0;
        return m_form.U32(record + field, &offset) && m_form.String(offset, out);
    }
    bool Word(uint32_t record, size_t field, int32_t* out) const { return m_form.I32(record + field, out); }
    // A record with a count word at `countField` and that many words after it.
    bool Counted(uint32_t record, size_t countField, uint32_t* count) const {
        return record != 0 && m_form.Fits(record, countField) &&
               m_form.Count(record + countField, IFF_Extension::WORD, count);
    }
    uint32_t Offset(uint32_t record, size_t listField, uint32_t i) const {
        uint32_t offset = 0;
        m_form.U32(record + listField + size_t(i) * IFF_Extension::WORD, &offset);
        return offset;
    }

    bool Function(uint32_t record, CExtensionFunction* function, int32_t* id) const {
        uint32_t argCount = 0;
        const char* name = nullptr;
        const char* external = nullptr;
        int32_t kind = 0;
        int32_t returnType = 0;
        if (!Counted(record, IFF_Extension::FUNCTION_ARG_COUNT, &argCount) ||
            !Text(record, IFF_Extension::FUNCTION_NAME, &name) || !Word(record, IFF_Extension::FUNCTION_ID, id) ||
            !Word(record, IFF_Extension::FUNCTION_KIND, &kind) ||
            !Word(record, IFF_Extension::FUNCTION_RETURN_TYPE, &returnType) ||
            !Text(record, IFF_Extension::FUNCTION_EXTERNAL_NAME, &external))
            return false;
        function->SetName(name);
        function->SetId(*id);
        function->SetKind(kind);
        function->SetReturnType(returnType);
        function->SetExternalName(external);
        function->SetArgCount(int32_t(argCount));
        for (uint32_t i = 0; i < argCount && i < uint32_t(EXTENSION_MAX_ARG_TYPES); ++i)
            function->SetArgType(int32_t(i), int32_t(Offset(record, IFF_Extension::FUNCTION_ARG_TYPES, i)));
        return true;
    }

    // False with the fault's description in `fault`.
    bool File(uint32_t record, CExtensionFile* file, char* fault, size_t faultSize) const {
        uint32_t count = 0;
        const char* name = nullptr;
        const char* finalName = nullptr;
        const char* initName = nullptr;
        int32_t kind = 0;
        if (!Counted(record, IFF_Extension::FILE_FUNCTION_COUNT, &count) ||
            !Text(record, IFF_Extension::FILE_NAME, &name) || !Text(record, IFF_Extension::FILE_FINAL, &finalName) ||
            !Text(record, IFF_Extension::FILE_INIT, &initName) || !Word(record, IFF_Extension::FILE_KIND, &kind)) {
            std::snprintf(fault, faultSize, "a file record at %u runs past the end of the game data", record);
            return false;
        }
        file->SetFileName(name);
        file->SetFinalFunction(finalName);
        file->SetInitFunction(initName);
        file->SetKind(kind);
        file->SetFunctionCount(int32_t(count));
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t offset = Offset(record, IFF_Extension::FILE_FUNCTIONS, i);
            if (offset == 0) continue;
            int32_t id = 0;
            if (!Function(offset, file->GetFunction(int32_t(i)), &id)) {
                std::snprintf(fault, faultSize, "a function record at %u runs past the end of the game data", offset);
                return false;
            }
            if (id < 0 || id >= EXTENSION_FUNCTION_ID_LIMIT) {
                std::snprintf(fault, faultSize, "function %s has the id %d, outside 0 to %d",
                              file->GetFunction(int32_t(i))->GetName() ? file->GetFunction(int32_t(i))->GetName() : "",
                              id, EXTENSION_FUNCTION_ID_LIMIT - 1);
                return false;
            }
        }
        return true;
    }

    bool Package(uint32_t record, CExtensionPackage* package, char* fault, size_t faultSize) const {
        uint32_t count = 0;
        const char* name = nullptr;
        const char* text1 = nullptr;
        const char* text2 = nullptr;
        if (!Counted(record, IFF_Extension::PACKAGE_FILE_COUNT, &count) ||
            !Text(record, IFF_Extension::PACKAGE_NAME, &name) || !Text(record, IFF_Extension::PACKAGE_TEXT1, &text1) ||
            !Text(record, IFF_Extension::PACKAGE_TEXT2, &text2)) {
            std::snprintf(fault, faultSize, "a package record at %u runs past the end of the game data", record);
            return false;
        }
        package->SetName(name);
        package->SetText1(text1);
        package->SetText2(text2);
        package->SetFileCount(int32_t(count));
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t offset = Offset(record, IFF_Extension::PACKAGE_FILES, i);
            if (offset != 0 && !File(offset, package->GetFile(int32_t(i)), fault, faultSize)) return false;
        }
        return true;
    }

private:
    IFF_Reader m_form;
};

// ---- calls -------------------------------------------------------------------------------------

bool IsDefined(int32_t id) { return id >= 0 && id <= g_extensions.largestId && g_extensions.functions; }

// A blank instance for calls from outside any instance; deleted on scope exit.
struct StandIn {
    CInstance* self;
    CInstance* other;
    CInstance* blank = nullptr;
    StandIn(CInstance* s, CInstance* o) : self(s), other(o) {
        if (self && other) return;
        blank = new CInstance(0.0f, 0.0f, 0, -1, false);
        if (!self) self = blank;
        if (!other) other = blank;
    }
    ~StandIn() { delete blank; }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
};

// Runs a game script with copies of the arguments. False when the run
// raised an error; the result is the script's.
bool RunScript(int32_t index, CInstance* self, CInstance* other, int argc, DynValue* args, DynValue* result) {
    DynValue* values = nullptr;
    if (argc > 0) {
        values = static_cast<DynValue*>(MM_ALLOC(sizeof(DynValue) * size_t(argc), TAG));
        for (int i = 0; i < argc; ++i) Value_CopyConstruct(&values[i], &args[i]);
    }
    ScriptArgumentFrame frame{argc, values};
    DynValue local = Value_Undefined();
    const bool hadError = g_ErrorOccurred;
    g_ErrorOccurred = false;
    StandIn instances(self, other);
    Script_Perform(index, instances.self, instances.other, argc, &local, &frame);
    const bool failed = g_ErrorOccurred;
    g_ErrorOccurred = failed || hadError;
    for (int i = 0; i < argc; ++i) Value_Release(&values[i]);
    MemoryManager_Free(values);
    if (result) {
        Value_Release(result);
        *result = local;
    } else {
        Value_Release(&local);
    }
    return !failed;
}

bool CallScriptFunction(const CExtensionFunction* function, int argc, DynValue* args, DynValue* result,
                        CInstance* self, CInstance* other) {
    const char* external = function->GetExternalName();
    const char* scriptName = external && *external ? external : function->GetName();
    const int32_t script = scriptName ? Script_Find(scriptName) : -1;
    if (script < 0) {
        char message[MESSAGE_SIZE];
        std::snprintf(message, sizeof message, "Extension function %s: there is no script %s",
                      function->GetName() ? function->GetName() : "", scriptName ? scriptName : "");
        ReportRuntimeError(message, false);
        return false;
    }
    RunScript(script, self, other, argc, args, result);
    return true;
}

// Defines one function of a library file through the external-call layer.
int32_t DefineLibraryFunction(const CExtensionFile* file, const CExtensionFunction* function) {
    int32_t types[DLL_MAX_ARGUMENTS + 1] = {};
    const int32_t count = function->GetArgCount();
    for (int32_t i = 0; i <= DLL_MAX_ARGUMENTS; ++i)
        types[i] = function->GetArgType(i) == IFF_Extension::TYPE_TEXT ? 1 : 0;
    const char* external = function->GetExternalName();
    return DLL_Define(file->GetFileName(), external ? external : "",
                      function->GetKind() != IFF_Extension::CONVENTION_CODE ? 1 : 0, count < 0 ? 0 : count, types,
                      function->GetReturnType() == IFF_Extension::TYPE_TEXT ? 1 : 0);
}

template <typename Visit>
void ForEachFunction(Visit visit) {
    for (int32_t p = 0; p < g_extensions.packageCount; ++p) {
        CExtensionPackage* package = g_extensions.packages[p];
        if (!package) continue;
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            CExtensionFile* file = package->GetFile(f);
            for (int32_t i = 0; i < file->GetFunctionCount(); ++i) visit(package, file, file->GetFunction(i));
        }
    }
}

bool RunFileFunctions(bool init) {
    for (int32_t p = 0; p < g_extensions.packageCount; ++p) {
        CExtensionPackage* package = g_extensions.packages[p];
        if (!package) continue;
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile* file = package->GetFile(f);
            const char* name = init ? file->GetInitFunction() : file->GetFinalFunction();
            if (!name || !*name) continue;
            const int32_t script = Script_Find(name);
            if (script >= 0) {
                if (!RunScript(script, nullptr, nullptr, 0, nullptr, nullptr)) {
                    ShowErrorMessage(Error_LastText(), true);
                    return false;
                }
                continue;
            }
            const CExtensionFunction* function = package->FindFunction(name);
            if (!function) {
                char message[MESSAGE_SIZE];
                std::snprintf(message, sizeof message,
                              init ? "Could not locate initialization function %s"
                                   : "Could not locate finalization function %s",
                              name);
                ShowErrorMessage(message, true);
                return false;
            }
            DynValue result = Value_Undefined();
            Extension_CallFunction(function->GetId(), 0, nullptr, &result);
            Value_Release(&result);
        }
    }
    return true;
}

}  // namespace

bool Extension_Load(const IFF_ChunkContext& chunk) {
    Extension_Free();
    const IFF_Reader list = chunk.Chunk();
    uint32_t count = 0;
    if (!list.Count(IFF_Extension::PACKAGE_COUNT, IFF_Extension::WORD, &count))
        return IFF_Fail(chunk.tag, "the package count runs past the end of the chunk");
    if (count == 0) return true;
    g_extensions.packages =
        static_cast<CExtensionPackage**>(MM_ALLOC_ZERO(sizeof(CExtensionPackage*) * size_t(count), TAG));
    g_extensions.packageCount = int32_t(count);
    const Reader reader(chunk.Form());
    char fault[MESSAGE_SIZE];
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        list.U32(IFF_Extension::PACKAGES + size_t(i) * IFF_Extension::WORD, &offset);
        if (offset == 0) continue;
        g_extensions.packages[i] = new CExtensionPackage();
        if (!reader.Package(offset, g_extensions.packages[i], fault, sizeof fault)) {
            Extension_Free();
            return IFF_Fail(chunk.tag, "package %u: %s", i, fault);
        }
    }
    return true;
}

bool Extension_Prepare() {
    g_extensions.FreeTables();
    for (int32_t p = 0; p < g_extensions.packageCount; ++p) {
        CExtensionPackage* package = g_extensions.packages[p];
        if (!package) continue;
        if (package->GetName() && std::strcmp(package->GetName(), RESERVED_PACKAGE) == 0) {
            delete package;
            g_extensions.packages[p] = nullptr;
            continue;
        }
        for (int32_t f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile* file = package->GetFile(f);
            for (int32_t c = 0; c < file->GetConstantCount(); ++c) {
                const CExtensionConstant* constant = file->GetConstant(c);
                if (constant->GetName()) Code_Constant_Define(constant->GetName(), constant->GetValue());
            }
        }
    }

    int32_t largest = 0;
    ForEachFunction([&](CExtensionPackage*, CExtensionFile*, CExtensionFunction* function) {
        if (function->GetId() > largest) largest = function->GetId();
    });
    // Ids read from the container are bounded by the reader; packages made
    // in code are held to the same bound.
    if (largest >= EXTENSION_FUNCTION_ID_LIMIT) largest = EXTENSION_FUNCTION_ID_LIMIT - 1;
    const size_t entries = size_t(largest) + 1;
    g_extensions.largestId = largest;
    g_extensions.externalIndex = static_cast<int32_t*>(MM_ALLOC(sizeof(int32_t) * entries, TAG));
    g_extensions.callKind = static_cast<int32_t*>(MM_ALLOC_ZERO(sizeof(int32_t) * entries, TAG));
    g_extensions.functions =
        static_cast<CExtensionFunction**>(MM_ALLOC_ZERO(sizeof(CExtensionFunction*) * entries, TAG));
    for (size_t i = 0; i < entries; ++i) g_extensions.externalIndex[i] = NO_EXTERNAL_INDEX;

    ForEachFunction([](CExtensionPackage* package, CExtensionFile* file, CExtensionFunction* function) {
        const int32_t id = function->GetId();
        if (id < 0 || id > g_extensions.largestId) return;
        function->SetPackage(package);
        g_extensions.functions[id] = function;
        if (file->GetKind() == IFF_Extension::KIND_LIBRARY) {
            g_extensions.externalIndex[id] = DefineLibraryFunction(file, function);
            g_extensions.callKind[id] = EXTENSION_CALL_LIBRARY;
        } else if (file->GetKind() == IFF_Extension::KIND_SCRIPT) {
            function->SetScriptName(nullptr);
            g_extensions.callKind[id] = EXTENSION_CALL_SCRIPT;
        }
    });
    return true;
}

bool Extension_CallFunction(int32_t id, int argc, DynValue* args, DynValue* result, CInstance* self,
                            CInstance* other) {
    if (!IsDefined(id)) return false;
    const CExtensionFunction* function = g_extensions.functions[id];
    if (!function) return false;
    switch (g_extensions.callKind[id]) {
    case EXTENSION_CALL_LIBRARY:
        DLL_Call(g_extensions.externalIndex[id], argc, args, result);
        return true;
    case EXTENSION_CALL_SCRIPT:
        return CallScriptFunction(function, argc, args, result, self, other);
    default:
        return false;
    }
}

bool Extension_CallById(int32_t codeId, int argc, DynValue* args, DynValue* result, CInstance* self,
                        CInstance* other) {
    return Extension_CallFunction(codeId - FUNCTION_ID_EXTENSION_BASE, argc, args, result, self, other);
}

bool Extension_RunInitFunctions() { return RunFileFunctions(true); }
bool Extension_RunFinalFunctions() { return RunFileFunctions(false); }

int32_t Extension_PackageCount() { return g_extensions.packageCount; }

CExtensionPackage* Extension_GetPackage(int32_t index) {
    return index >= 0 && index < g_extensions.packageCount ? g_extensions.packages[index] : nullptr;
}

int32_t Extension_LargestId() { return g_extensions.largestId; }

CExtensionFunction* Extension_GetFunction(int32_t id) { return IsDefined(id) ? g_extensions.functions[id] : nullptr; }

int32_t Extension_GetCallKind(int32_t id) { return IsDefined(id) ? g_extensions.callKind[id] : -1; }

int32_t Extension_GetExternalIndex(int32_t id) {
    return IsDefined(id) ? g_extensions.externalIndex[id] : NO_EXTERNAL_INDEX;
}

void Extension_Free() { g_extensions.Free(); }
