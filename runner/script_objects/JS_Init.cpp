#include "script_objects/JS_Init.h"

#include "script_objects/JS_Array.h"
#include "script_objects/JS_BooleanObject.h"
#include "script_objects/JS_DateObject.h"
#include "script_objects/JS_ErrorObjects.h"
#include "script_objects/JS_Function_Builtins.h"
#include "script_objects/JS_Global.h"
#include "script_objects/JS_JSON.h"
#include "script_objects/JS_MathObject.h"
#include "script_objects/JS_NumberObject.h"
#include "script_objects/JS_RegExpObject.h"
#include "script_objects/JS_StringPrototype.h"

void JS_Init() {
    JS_InitFunctionPrototype();
    JS_InitGlobalObject();
    JS_InitObjectPrototype();
    JS_InitArrayPrototype();
    JS_InitStringPrototype();
    JS_InitMathObject();
    JS_InitBooleanPrototype();
    JS_InitErrorPrototypes();
    JS_InitNumberPrototype();
    JS_InitDatePrototype();
    JS_InitRegExpPrototype();
    JS_InitJSON();
}
