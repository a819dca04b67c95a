#include "script_objects/JS_JSONParse.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <json-c/json.h>

#include "script_objects/JS_Convert.h"
#include "script_objects/JS_JSON.h"
#include "script_objects/JS_Number.h"

void JS_JSON_parse(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    DynValue undefined = Value_Undefined();
    DynValue text = Value_Undefined();
    const int status = F_JS_ToString(&text, argc > 0 ? &args[0] : &undefined);
    if (status != JS_STATUS_OK) {
        if (status == JS_STATUS_REFUSED)
            JS_ThrowTypeError("Could not convert JSON.parse argument to string before parsing");
        Value_Release(&text);
        return;
    }
    const char* chars = Value_GetStringText(&text);
    if (!chars) chars = "";
    const size_t length = std::strlen(chars);

    // The tokener counts in int; no JSON text of a game comes near that.
    if (length > size_t(INT32_MAX)) {
        Value_Release(&text);
        JS_ThrowSyntaxError("JSON.parse - error parsing input data");
        return;
    }
    json_tokener* tokener = json_tokener_new();
    json_object* parsed = json_tokener_parse_ex(tokener, chars, int(length));
    const json_tokener_error error = json_tokener_get_error(tokener);
    const size_t end = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    Value_Release(&text);

    if (end < length) {
        char message[96];
        std::snprintf(message, sizeof message, "JSON.parse - unexpected non-whitespace character at pos %d of input",
                      int(end));
        JS_ThrowSyntaxError(message);
    } else if (error != json_tokener_success || !json_object_is_type(parsed, json_type_object)) {
        // Script objects are made from JSON objects only: other top-level
        // values get the parse error rather than a value that is not there.
        JS_ThrowSyntaxError("JSON.parse - error parsing input data");
    } else {
        Value_Release(result);
        JS_ObjectFromJSON(parsed, result);
    }
    json_object_put(parsed);
}
