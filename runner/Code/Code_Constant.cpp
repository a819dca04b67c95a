#include "Code/Code_Constant.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "Background/Background_Main.h"
#include "Code/Code_Function.h"
#include "Code/Code_NumberParse.h"
#include "Code/ValueArray.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_Shader.h"
#include "Main/Main_Dialogs.h"
#include "Object/Object_Find.h"
#include "Path/Path_Main.h"
#include "Platform/MemoryManager.h"
#include "Platform/Platform_Routines.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_Options.h"
#include "Script/Script_Find.h"
#include "Sound/Audio_Main.h"
#include "Sound/Sound_Legacy.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Main.h"

namespace {

constexpr const char* TAG = "Files/Code/Code_Constant";
constexpr size_t MESSAGE_SIZE = 1024;

struct ConstantTable {
    int32_t count;
    char** names;
    DynValue* values;
};
constinit ConstantTable g_constants = {0, nullptr, nullptr};

char* CopyName(const char* name) {
    size_t n = std::strlen(name) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG, __LINE__, false));
    std::memcpy(copy, name, n);
    return copy;
}

// The copy a table entry or a lookup result takes: payloads of the kinds
// that have one; every other kind keeps only its kind and flags.
void CopyValue(DynValue* dst, const DynValue* src) {
    dst->i64 = 0;
    Value_CopyConstruct(dst, src);
}

// Both arrays grow by one entry; the values move as raw bytes, and an
// entry that owns its array keeps owning it (the tag moves with it).
void Grow() {
    const int32_t count = g_constants.count;
    auto* names = static_cast<char**>(MemoryManager_Alloc((count + 1) * sizeof(char*), TAG, __LINE__, true));
    auto* values = static_cast<DynValue*>(MemoryManager_Alloc((count + 1) * sizeof(DynValue), TAG, __LINE__, true));
    for (int32_t i = 0; i < count; ++i) {
        names[i] = g_constants.names[i];
        values[i] = g_constants.values[i];
    }
    MemoryManager_Free(g_constants.names);
    MemoryManager_Free(g_constants.values);
    g_constants.names = names;
    g_constants.values = values;
}

// A value text that is a number as a whole (blanks around it allowed) is
// that number; any other text is the constant's string. No text reads 0.
DynValue ConstantValue(const char* text) {
    DynValue value = Value_Real(0.0);
    if (!text) return value;
    char* trimmed = nullptr;
    String_TrimCopy(&trimmed, text);
    const char* end = nullptr;
    const double number = Number_ParseReal(trimmed ? trimmed : "", &end);
    if (trimmed && *trimmed && end && *end == '\0')
        value.real = number;
    else
        Value_SetString(&value, text);
    MemoryManager_Free(trimmed);
    return value;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The asset finders, in the order asset_get_index tries them.
using AssetFinder = int32_t (*)(const char*);
int32_t FindScript(const char* name) { return Script_Find(name); }
constexpr AssetFinder ASSET_FINDERS[] = {
    Sprite_Find, Sound_Find, Object_Find, Audio_Find, Background_Find, Path_Find,
    Font_Find,   TimeLine_Find, FindScript, Room_Find, Shader_Find,
};

}  // namespace

void Code_Constant_Add(const char* name, const DynValue* value) {
    if (!name || !value) return;
    Grow();
    const int32_t i = g_constants.count++;
    g_constants.names[i] = CopyName(name);
    CopyValue(&g_constants.values[i], value);
}

void Code_Constant_AddReal(const char* name, double value) {
    DynValue v = Value_Real(value);
    Code_Constant_Add(name, &v);
}

const DynValue* Code_Constant_Find(const char* name) {
    if (!name) return nullptr;
    for (int32_t i = g_constants.count - 1; i >= 0; --i) {
        if (strcasecmp(g_constants.names[i], name) == 0) return &g_constants.values[i];
    }
    return nullptr;
}

bool Code_ResolveAssetOrConstant(const char* name, DynValue* result) {
    Value_SetReal(result, -1.0);
    if (!name) return false;
    for (AssetFinder find : ASSET_FINDERS) {
        int32_t index = find(name);
        if (index >= 0) {
            Value_SetReal(result, double(index));
            return true;
        }
    }
    for (int32_t i = g_constants.count - 1; i >= 0; --i) {
        if (std::strcmp(g_constants.names[i], name) == 0) {
            Value_Release(result);
            CopyValue(result, &g_constants.values[i]);
            return true;
        }
    }
    return false;
}

bool Code_Constant_IsValidName(const char* text) {
    if (!text || !*text) return false;
    if (!IsLetter(text[0]) && text[0] != '_') return false;
    for (const char* p = text + 1; *p; ++p) {
        if (!IsLetter(*p) && !IsDigit(*p) && *p != '_') return false;
    }
    return true;
}

bool Code_Constant_Define(const char* name, const char* valueText) {
    char* trimmed = nullptr;
    String_TrimCopy(&trimmed, name);
    bool valid = Code_Constant_IsValidName(trimmed);
    if (valid) {
        DynValue value = ConstantValue(valueText);
        Code_Constant_Add(trimmed, &value);
        Value_Release(&value);
    } else {
        char message[MESSAGE_SIZE];
        std::snprintf(message, sizeof message, "Constant name %s  is not valid.", trimmed ? trimmed : "");
        ShowMessageBox(message);
    }
    MemoryManager_Free(trimmed);
    return valid;
}

bool Code_Constant_Prepare() {
    const GameOptions& options = g_GameOptions;
    for (int32_t i = 0; i < options.constantCount; ++i) {
        const char* value = options.constantValues ? options.constantValues[i] : nullptr;
        if (!Code_Constant_Define(options.constantNames[i], value)) return false;
    }
    return true;
}

void Code_Constant_Free() {
    for (int32_t i = 0; i < g_constants.count; ++i) {
        MemoryManager_Free(g_constants.names[i]);
        Value_Release(&g_constants.values[i]);
    }
    MemoryManager_Free(g_constants.names);
    MemoryManager_Free(g_constants.values);
    g_constants = ConstantTable{0, nullptr, nullptr};
}

int32_t Code_Constant_Count() { return g_constants.count; }

const char* Code_Constant_At(int32_t index, const DynValue** value) {
    if (index < 0 || index >= g_constants.count) return nullptr;
    *value = &g_constants.values[index];
    return g_constants.names[index];
}

void F_AssetGetIndex(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Code_ResolveAssetOrConstant(Arg_GetString(args, 0), result);
}
