// The internal property names with their list hashes worked out at compile
// time, and the raw list look-ups of the object layer. Every property read
// asks for a hook by name; hashing those names once keeps reads cheap.
#pragma once

#include <cstdint>

#include "Code/Value.h"
#include "Object/ZqObjectBase.h"
#include "Variable/Variable_List.h"

struct JS_PropertyName {
    const char* text;
    uint32_t hash;  // CRC32_String of the text
};

constexpr uint32_t JS_NameHash(const char* text) {
    uint32_t crc = 0xFFFFFFFFu;
    for (; *text; ++text) {
        crc ^= static_cast<unsigned char>(*text);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc;
}

constexpr JS_PropertyName JS_MakeName(const char* text) { return {text, JS_NameHash(text)}; }

inline constexpr JS_PropertyName JS_NAME_PROTOTYPE = JS_MakeName("[[Prototype]]");
inline constexpr JS_PropertyName JS_NAME_CLASS = JS_MakeName("[[Class]]");
inline constexpr JS_PropertyName JS_NAME_EXTENSIBLE = JS_MakeName("[[Extensible]]");
inline constexpr JS_PropertyName JS_NAME_GET_OWN_PROPERTY = JS_MakeName("[[GetOwnProperty]]");
inline constexpr JS_PropertyName JS_NAME_DEFINE_OWN_PROPERTY = JS_MakeName("[[DefineOwnProperty]]");
inline constexpr JS_PropertyName JS_NAME_DELETE = JS_MakeName("[[Delete]]");
inline constexpr JS_PropertyName JS_NAME_CALL_SCRIPT = JS_MakeName("[[Call_Script]]");
inline constexpr JS_PropertyName JS_NAME_CALL_CPP = JS_MakeName("[[Call_Cpp]]");
inline constexpr JS_PropertyName JS_NAME_CALL_CPP_BUILTIN = JS_MakeName("[[Call_Cpp_Builtin]]");
inline constexpr JS_PropertyName JS_NAME_SCOPE = JS_MakeName("[[Scope]]");
inline constexpr JS_PropertyName JS_NAME_CONSTRUCT = JS_MakeName("[[Construct]]");
inline constexpr JS_PropertyName JS_NAME_HAS_INSTANCE = JS_MakeName("[[HasInstance]]");

// The list node of the name in the object's own list; null when absent.
inline VariableListNode* JS_FindNode(const ZqObjectBase* object, const JS_PropertyName& name) {
    if (!object || !object->named) return nullptr;
    for (VariableListNode* node = object->named->Head(int(name.hash & CVariableList::BUCKET_MASK)); node;
         node = node->next) {
        if (node->hash != name.hash || Value_Kind(&node->key) != VALUE_STRING) continue;
        const char* a = Value_GetStringText(&node->key);
        const char* b = name.text;
        if (!a) continue;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return node;
    }
    return nullptr;
}

inline DynValue* JS_FindEntry(const ZqObjectBase* object, const JS_PropertyName& name) {
    VariableListNode* node = JS_FindNode(object, name);
    return node ? &node->value : nullptr;
}

// The own "[[Prototype]]" object; null when absent or null.
inline ZqObjectBase* JS_PrototypeOf(const ZqObjectBase* object) {
    const DynValue* link = JS_FindEntry(object, JS_NAME_PROTOTYPE);
    if (!link || Value_Kind(link) != VALUE_OBJECT) return nullptr;
    return link->obj;
}

// The pointer an internal VALUE_PTR entry holds; null when absent or of another kind.
inline void* JS_FindPointer(const ZqObjectBase* object, const JS_PropertyName& name) {
    const DynValue* entry = JS_FindEntry(object, name);
    if (!entry || Value_Kind(entry) != VALUE_PTR) return nullptr;
    return entry->ptr;
}

// Value slot n as it reads, without making it: a slot the map has not made
// yet reads as payload 0 of the object's default kind.
inline DynValue JS_PeekSlot(const ZqObjectBase* object, int32_t n) {
    if (object->slot_map) {
        if (const DynValue* value = object->slot_map->Find(n)) return *value;
    } else if (object->slots && n >= 0 && n < object->slot_capacity) {
        return object->slots[n];
    }
    DynValue made;
    made.i64 = 0;
    made.flags = 0;
    made.kind = object->default_kind;
    return made;
}

// An object value whose object is an accessor pair.
inline bool JS_IsAccessorValue(const DynValue* value) {
    return Value_Kind(value) == VALUE_OBJECT && value->obj && value->obj->sort == OBJECT_SORT_ACCESSOR;
}
