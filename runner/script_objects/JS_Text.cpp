#include "script_objects/JS_Text.h"

#include "Code/Value.h"
#include "Object/ZqObjectBase.h"
#include "script_objects/JS_Function.h"
#include "script_objects/JS_Object.h"

// The object keeps a stamp of its own for printing, apart from the
// collector's visit stamp: a print must never make the collector believe an
// object was already marked.
void JS_AppendObjectText(ZqObjectBase* object, char** cursor, char** start, int32_t* capacity) {
    if (!object || object->text_stamp >= Value_TextBaseStamp()) return;
    object->text_stamp = Value_TextVisitCounter();

    DynValue toString;
    JS_Object_GetProperty(object, &toString, "toString");
    if (Value_Kind(&toString) != VALUE_OBJECT || !toString.obj || !JS_Object_IsCallable(toString.obj)) return;

    DynValue result;
    Value_SetUndefined(&result);
    JS_Call(object, &result, toString.obj, 0, nullptr);
    if (Value_Kind(&result) == VALUE_STRING) {
        const char* text = Value_GetStringText(&result);
        if (text) Text_AppendString(cursor, start, capacity, text);
    }
    Value_Release(&result);
}
