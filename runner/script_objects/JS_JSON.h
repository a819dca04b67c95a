// JSON text of script objects: JSON.stringify, the object half of
// JSON.parse, and the JSON object.
#pragma once

#include "Code/Value.h"

class CInstance;
struct json_object;

// out becomes a new plain object holding the JSON object's members: numbers
// and booleans as reals, strings as strings, nested objects as new objects,
// arrays and null as the real 0; each member enumerable, configurable and
// writable. The old payload of out is not released.
void JS_ObjectFromJSON(json_object* node, DynValue* out);

// JSON.stringify(object): the JSON text of the object's own enumerable
// properties.
void JS_JSON_stringify(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// The JSON object, global "JSON".
void JS_InitJSON();
