#include "Object/Object_Find.h"

#include <cstring>

#include "Object/Object_Class.h"

bool Object_Exists(int32_t objectIndex) { return Object_FindByIndex(objectIndex) != nullptr; }

const char* Object_GetName(int objectIndex) {
    const CObject* object = Object_FindByIndex(objectIndex);
    if (!object) return "<undefined>";
    // Callers print the name: a nameless object reads as the empty text.
    return object->name ? object->name : "";
}

int32_t Object_Find(const char* name) {
    if (!name) return -1;
    ObjectHashIterator it;
    while (const CObject* object = it.Next())
        if (object->name && std::strcmp(object->name, name) == 0) return object->index;
    return -1;
}
