// JSON.parse: the JSON text of an object to a new script object.
#pragma once

#include "Code/Value.h"

class CInstance;

// JSON.parse(text): a SyntaxError for text that is not one JSON object,
// naming the position of anything that follows it. A reviver is ignored.
void JS_JSON_parse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
