// JSON text of data-structure maps: a map with everything nested in it
// (marked list and map ids) becomes a JSON object, and a JSON object
// becomes a new map with nested maps and lists. The json_* built-ins of the
// "File.." family and the secure map save and load both go through here.
#pragma once

#include <cstdint>

#include "Code/Value.h"

struct json_object;

// When the id names a live map: frees the text the slot holds and stores a
// new memory-manager text of the map's JSON. A missing map leaves the slot.
void JSON_EncodeMap(int32_t mapId, char** text);
// Parses the text; -1 when it is not a JSON object. With a negative map id
// the members go into a new map whose id is returned; otherwise they are
// added to that map (existing keys keep their values) and -1 is returned.
int32_t JSON_DecodeToMap(const char* text, int32_t mapId);

// The conversions themselves; the JSON values are new references the
// caller releases.
json_object* JSON_FromValue(const DynValue* value);
json_object* JSON_FromMap(int32_t mapId);
json_object* JSON_FromList(int32_t listId);
// A member or element that is not an object or an array; objects and
// arrays give new nested maps and lists (marked ids).
void JSON_ToValue(json_object* json, DynValue* out);
int32_t JSON_ObjectToNewMap(json_object* object);
int32_t JSON_ArrayToNewList(json_object* array);
