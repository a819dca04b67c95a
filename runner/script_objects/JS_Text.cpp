#include "script_objects/JS_Text.h"

// Objects get properties, and so a "toString", only when the object layer is
// switched on; until then every object prints as nothing.
void JS_AppendObjectText(ZqObjectBase*, char**, char**, int32_t*) {}
