#include "Function/Function_File_JSON.h"

#include <json.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "Code/Code_Function.h"
#include "Code/ValueArray.h"
#include "Function/Function_File_Builtins.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr const char* TAG_JSON = "Files/Function/Function_File";
// Nesting deeper than this is a cycle of marked ids (or data no game
// makes); it is written as null rather than followed forever.
constexpr int MAX_DEPTH = 256;

json_object* FromValueAt(const DynValue* value, int depth);

json_object* FromMapAt(int32_t mapId, int depth) {
    CDS_Map* map = DsMap_Find(mapId);
    if (!map || depth > MAX_DEPTH) return nullptr;
    json_object* object = json_object_new_object();
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
        char number[32];
        const char* name = nullptr;
        if (Value_Kind(&e->key) == VALUE_STRING) {
            name = Value_GetStringText(&e->key);
            if (!name) name = "";
        } else if (Value_Kind(&e->key) == VALUE_REAL) {
            std::snprintf(number, sizeof number, "%" PRId64, Real_ToInt64(e->key.real));
            name = number;
        }
        if (name) json_object_object_add(object, name, FromValueAt(&e->value, depth + 1));
    }
    return object;
}

json_object* FromListAt(int32_t listId, int depth) {
    CDS_List* list = g_DsListTable.Find(listId);
    if (!list || depth > MAX_DEPTH) return nullptr;
    json_object* array = json_object_new_array();
    for (int32_t i = 0; i < list->Size(); ++i)
        json_object_array_add(array, FromValueAt(list->GetElement(i), depth + 1));
    return array;
}

json_object* FromValueAt(const DynValue* value, int depth) {
    uint32_t kind = Value_Kind(value);
    if (kind == VALUE_REAL && (value->kind & VALUE_MARK_MAP)) return FromMapAt(Real_ToInt32(value->real), depth);
    if (kind == VALUE_REAL && (value->kind & VALUE_MARK_LIST)) return FromListAt(Real_ToInt32(value->real), depth);
    switch (kind) {
    case VALUE_REAL:
        return json_object_new_double(value->real);
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return json_object_new_string(text ? text : "");
    }
    case VALUE_ARRAY: {
        if (depth > MAX_DEPTH) return nullptr;
        json_object* array = json_object_new_array();
        const ValueArray* a = value->arr;
        for (int32_t r = 0; a && r < a->rowCount; ++r)
            for (int32_t i = 0; i < a->rows[r].count; ++i)
                json_object_array_add(array, FromValueAt(&a->rows[r].elements[i], depth + 1));
        return array;
    }
    case VALUE_PTR: {
        char text[32];
        std::snprintf(text, sizeof text, "%0*" PRIXPTR, int(2 * sizeof(void*)), reinterpret_cast<uintptr_t>(value->ptr));
        return json_object_new_string(text);
    }
    case VALUE_UNDEFINED:
        return json_object_new_object();
    case VALUE_INT32:
        return json_object_new_int(value->i32);
    case VALUE_INT64:
        return json_object_new_int(int32_t(uint32_t(uint64_t(value->i64))));
    case VALUE_BOOL:
        return json_object_new_boolean(value->real != 0.0);
    default:
        return nullptr;
    }
}

// A nested structure's id as a value that owns it.
DynValue MarkedId(int32_t id, uint32_t mark) {
    DynValue v = Value_Real(id);
    v.kind |= mark;
    return v;
}

void AddMembers(CDS_Map* map, json_object* object) {
    json_object_object_foreach(object, name, member) {
        if (!member) continue;
        DynValue key = Value_Undefined(), value = Value_Undefined();
        Value_SetString(&key, name);
        JSON_ToValue(member, &value);
        if (!map->Add(&key, &value)) Ds_DestroyNested(&value);
        Value_Release(&key);
        Value_Release(&value);
    }
}

}  // namespace

json_object* JSON_FromValue(const DynValue* value) { return FromValueAt(value, 0); }
json_object* JSON_FromMap(int32_t mapId) { return FromMapAt(mapId, 0); }
json_object* JSON_FromList(int32_t listId) { return FromListAt(listId, 0); }

void JSON_ToValue(json_object* json, DynValue* out) {
    switch (json_object_get_type(json)) {
    case json_type_boolean:
        Value_SetReal(out, json_object_get_boolean(json) ? 1.0 : 0.0);
        break;
    case json_type_double:
    case json_type_int:
        Value_SetReal(out, json_object_get_double(json));
        break;
    case json_type_string:
        Value_SetString(out, json_object_get_string(json));
        break;
    case json_type_object:
        Value_Release(out);
        *out = MarkedId(JSON_ObjectToNewMap(json), VALUE_MARK_MAP);
        break;
    case json_type_array:
        Value_Release(out);
        *out = MarkedId(JSON_ArrayToNewList(json), VALUE_MARK_LIST);
        break;
    default:
        Value_Release(out);
        break;
    }
}

int32_t JSON_ObjectToNewMap(json_object* object) {
    int32_t id = DsMap_CreateNew();
    AddMembers(DsMap_Find(id), object);
    return id;
}

int32_t JSON_ArrayToNewList(json_object* array) {
    int32_t id = DsList_CreateNew();
    CDS_List* list = g_DsListTable.Find(id);
    size_t n = json_object_array_length(array);
    for (size_t i = 0; i < n; ++i) {
        json_object* element = json_object_array_get_idx(array, i);
        DynValue value = Value_Real(0.0);
        if (element) JSON_ToValue(element, &value);
        list->Add(&value);
        Value_Release(&value);
    }
    return id;
}

void JSON_EncodeMap(int32_t mapId, char** text) {
    json_object* object = JSON_FromMap(mapId);
    if (!object) return;
    const char* json = json_object_to_json_string(object);
    size_t n = std::strlen(json) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_JSON, __LINE__, false));
    std::memcpy(copy, json, n);
    json_object_put(object);
    MemoryManager_Free(*text);
    *text = copy;
}

int32_t JSON_DecodeToMap(const char* text, int32_t mapId) {
    if (!text) return -1;
    json_object* parsed = json_tokener_parse(text);
    if (!parsed) return -1;
    int32_t result = -1;
    if (json_object_get_type(parsed) == json_type_object) {
        if (mapId < 0) {
            result = JSON_ObjectToNewMap(parsed);
        } else if (CDS_Map* map = DsMap_Find(mapId)) {
            AddMembers(map, parsed);
        }
    }
    json_object_put(parsed);
    return result;
}

namespace {

// The text as one JSON string member "default" of an object. The text is
// escaped, so quotes and backslashes in it stay part of the value.
int32_t DecodeAsDefaultString(const char* text) {
    json_object* value = json_object_new_string(text);
    std::string wrapped = "{ \"default\" : ";
    wrapped += json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN);
    wrapped += " }";
    json_object_put(value);
    return JSON_DecodeToMap(wrapped.c_str(), -1);
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

void F_JsonEncode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    char* text = nullptr;
    JSON_EncodeMap(Arg_GetInt32(args, 0), &text);
    Value_SetString(result, text ? text : "");
    MemoryManager_Free(text);
}

void F_JsonDecode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Value_Kind(&args[0]) != VALUE_STRING) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", Arg_GetReal(args, 0));
        Value_SetReal(result, DecodeAsDefaultString(number));
        return;
    }
    const char* text = Value_GetStringText(&args[0]);
    if (!text) text = "";
    size_t length = std::strlen(text);
    size_t first = 0;
    while (first < length && IsJsonSpace(text[first])) ++first;
    size_t last = length;
    while (last > first && IsJsonSpace(text[last - 1])) --last;
    char open = first < last ? text[first] : '\0';
    char close = first < last ? text[last - 1] : '\0';

    int32_t id = -1;
    if (open == '{' && close == '}') {
        id = JSON_DecodeToMap(text, -1);
        // Braces around something that is not JSON fall back to a plain
        // string only when it holds no quote or backslash: with those it is
        // malformed JSON, not a word, and decoding it fails.
        if (id < 0 && !std::strpbrk(text, "\"\\")) id = DecodeAsDefaultString(text);
    } else if (open == '[' && close == ']') {
        // A malformed array fails outright: its wrapped form already holds
        // quotes, so no string fallback applies.
        std::string wrapped = std::string("{ \"default\" : ") + text + " }";
        id = JSON_DecodeToMap(wrapped.c_str(), -1);
    } else {
        id = DecodeAsDefaultString(text);
    }
    Value_SetReal(result, id);
}
