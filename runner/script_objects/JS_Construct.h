// The objects the script layer makes for script code and for the runner:
// Boolean and error objects, the hooks behind object, property-pair and
// array literals, the "resource" object that names every asset, and
// Math.random. Which built-in variables script objects see as accessors is
// IsBuiltinVariableName's (Variable/Variable_BuiltIn.h).
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CInstance;
class ZqObjectBase;

// Prototypes of the objects made here; the builders of the built-in objects
// set them at start-up, null before.
extern ZqObjectBase* JS_BooleanPrototype;
extern ZqObjectBase* JS_ErrorPrototype;
extern ZqObjectBase* JS_EvalErrorPrototype;
extern ZqObjectBase* JS_RangeErrorPrototype;
extern ZqObjectBase* JS_ReferenceErrorPrototype;
extern ZqObjectBase* JS_SyntaxErrorPrototype;
extern ZqObjectBase* JS_TypeErrorPrototype;
extern ZqObjectBase* JS_URIErrorPrototype;

// The object makers overwrite `result` without releasing what it held, as
// JS_NewObject does.

// new Boolean(value): a Boolean object holding ToBoolean of args[0] (false
// without arguments).
void JS_BooleanConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// Boolean(value): a VALUE_BOOL.
void JS_BooleanCall(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// An error object of the kind in `result`: "name" the kind's name, "message"
// args[0] read as a string argument (the empty text without arguments or
// for an object argument). The throwers of the layer make theirs with it.
void JS_NewError(const char* kindName, ZqObjectBase* prototype, DynValue* result, CInstance* self, CInstance* other,
                 int argc, DynValue* args);

// The seven error constructors.
void JS_ErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_EvalErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_RangeErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_ReferenceErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_SyntaxErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_TypeErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void JS_URIErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// "@@NewObject@@" (name, value, name, value, ...): a plain object with one
// property per pair; a trailing name without a value is ignored.
void JS_Hook_NewObject(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@NewProperty@@" (setter, getter): an accessor pair.
void JS_Hook_NewProperty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
// "@@NewQVLArray@@" (values ...): a script-language array of copies.
void JS_Hook_NewQVLArray(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Math.random: rand() / 32767 of the standard library's generator, so 1.0
// is a possible result.
void JS_Math_random(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// One asset kind as the resource object reads it. A kind whose manager has
// not installed its routines contributes nothing.
struct JSResourceKind {
    int32_t (*count)();
    bool (*exists)(int32_t index);
    const char* (*name)(int32_t index);
};

// The kinds in the order the resource object takes them: a name used by two
// kinds ends with the later kind's index.
enum JSResourceKindIndex : int32_t {
    JS_RESOURCE_OBJECTS,
    JS_RESOURCE_SPRITES,
    JS_RESOURCE_SOUNDS,
    JS_RESOURCE_AUDIO,
    JS_RESOURCE_BACKGROUNDS,
    JS_RESOURCE_PATHS,
    JS_RESOURCE_FONTS,
    JS_RESOURCE_TIMELINES,
    JS_RESOURCE_SCRIPTS,
    JS_RESOURCE_ROOMS,
    JS_RESOURCE_SHADERS,
    JS_RESOURCE_KIND_COUNT
};
// Objects and scripts are filled in; the other asset managers install theirs.
extern JSResourceKind JS_ResourceKinds[JS_RESOURCE_KIND_COUNT];

// The global object's "resource" property: an object with one enumerable
// property per existing asset, its value the asset's index. Called once
// after the game data is loaded.
void JS_AddResourceObject();
