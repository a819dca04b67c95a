#include "script_objects/JS_Construct.h"

#include "Base/Common_Random.h"
#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "Code/ValueArray.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Object/ZqObjectBase.h"
#include "Script/Script_Main.h"
#include "Variable/Variable_List.h"
#include "script_objects/JS_Convert.h"
#include "script_objects/JS_Object.h"

ZqObjectBase* JS_BooleanPrototype = nullptr;
ZqObjectBase* JS_ErrorPrototype = nullptr;
ZqObjectBase* JS_EvalErrorPrototype = nullptr;
ZqObjectBase* JS_RangeErrorPrototype = nullptr;
ZqObjectBase* JS_ReferenceErrorPrototype = nullptr;
ZqObjectBase* JS_SyntaxErrorPrototype = nullptr;
ZqObjectBase* JS_TypeErrorPrototype = nullptr;
ZqObjectBase* JS_URIErrorPrototype = nullptr;

namespace {

constexpr uint32_t LITERAL_FLAGS = JS_PROP_ALL;
constexpr uint32_t PROTOTYPE_SLOT_FLAGS = JS_PROP_CONFIGURABLE | JS_PROP_WRITABLE;

// Turns the new plain object in `result` into one of a built-in class: its
// prototype, class and extensibility, and a prototype slot of its own whose
// "constructor" leads back to it.
ZqObjectBase* MakeClassObject(DynValue* result, ZqObjectBase* prototype, const char* className) {
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = result->obj;
    object->AddObjectProperty("[[Prototype]]", prototype, 0);
    object->AddStringProperty("[[Class]]", className, 0);
    object->AddBoolProperty("[[Extensible]]", true, 0);

    ZqObjectBase* slotPrototype = ZqObjectBase_Allocate(g_InstanceSlotCount, VALUE_UNSET, false);
    slotPrototype->AddObjectProperty("constructor", object, PROTOTYPE_SLOT_FLAGS);
    slotPrototype->AddObjectProperty("[[Prototype]]", JS_ObjectPrototype, 0);
    DynValue* slot = object->GetSlotRefDirect(JS_SLOT_PROTOTYPE);
    Value_Release(slot);
    slot->obj = slotPrototype;
    slot->flags = PROTOTYPE_SLOT_FLAGS;
    slot->kind = VALUE_OBJECT;
    return object;
}

}  // namespace

// ---- Boolean ---------------------------------------------------------------------

void JS_BooleanConstruct(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    bool primitive = argc > 0 && JS_ToBoolean(&args[0]);
    ZqObjectBase* object = MakeClassObject(result, JS_BooleanPrototype, "Boolean");
    object->AddBoolProperty("[[PrimitiveValue]]", primitive, 0);
}

void JS_BooleanCall(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetBool(result, argc > 0 && JS_ToBoolean(&args[0]));
}

// ---- errors ------------------------------------------------------------------------

void JS_NewError(const char* kindName, ZqObjectBase* prototype, DynValue* result, CInstance*, CInstance*, int argc,
                 DynValue* args) {
    const char* message = argc > 0 ? Arg_GetString(args, 0) : nullptr;
    ZqObjectBase* object = MakeClassObject(result, prototype, "Error");
    object->AddStringProperty("message", message ? message : "", 0);
    object->AddStringProperty("name", kindName, 0);
}

void JS_ErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("Error", JS_ErrorPrototype, result, self, other, argc, args);
}

void JS_EvalErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("EvalError", JS_EvalErrorPrototype, result, self, other, argc, args);
}

void JS_RangeErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("RangeError", JS_RangeErrorPrototype, result, self, other, argc, args);
}

void JS_ReferenceErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("ReferenceError", JS_ReferenceErrorPrototype, result, self, other, argc, args);
}

void JS_SyntaxErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("SyntaxError", JS_SyntaxErrorPrototype, result, self, other, argc, args);
}

void JS_TypeErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("TypeError", JS_TypeErrorPrototype, result, self, other, argc, args);
}

void JS_URIErrorConstruct(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    JS_NewError("URIError", JS_URIErrorPrototype, result, self, other, argc, args);
}

// ---- literal hooks -----------------------------------------------------------------

void JS_Hook_NewObject(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    JS_NewObject(result, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = result->obj;
    for (int k = 0; 2 * k + 1 < argc; ++k) {
        DynValue* nameValue = &args[2 * k];
        DynValue* value = &args[2 * k + 1];
        const char* name = Value_Kind(nameValue) == VALUE_STRING ? Value_GetStringText(nameValue) : nullptr;
        if (!name) continue;

        int32_t slot = Code_Variable_FindSlotByName(object, name);
        if (slot != -1 && slot < object->slot_count) {
            DynValue* property = object->GetSlotRefDirect(slot);
            Value_Assign(property, value);
            property->flags = LITERAL_FLAGS;
            continue;
        }
        // Inserted without a search: of two pairs with one name, the later
        // one sits nearer the bucket's head and is the one found.
        if (!object->named) object->named = new CVariableList();
        VariableListNode* node = CVariableList::NewNode(name);
        Value_CopyConstruct(&node->value, value);
        node->value.flags = LITERAL_FLAGS;
        object->named->Insert(node);
    }
}

void JS_Hook_NewProperty(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    ZqObjectBase* pair = ZqObjectBase_Allocate(2, VALUE_UNSET, false);
    pair->sort = OBJECT_SORT_ACCESSOR;
    // Slot 0 the getter (argument 1), slot 1 the setter (argument 0).
    for (int32_t slot = 0; slot < 2; ++slot) {
        int argument = 1 - slot;
        if (argument >= argc || Value_Kind(&args[argument]) != VALUE_OBJECT) continue;
        DynValue* accessor = pair->GetSlotRefDirect(slot);
        accessor->obj = args[argument].obj;
        accessor->flags = 0;
        accessor->kind = VALUE_ACCESSOR;
    }
    result->obj = pair;
    result->flags = 0;
    result->kind = VALUE_OBJECT;
}

void JS_Hook_NewQVLArray(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    result->arr = ValueArray_New(result);
    for (int i = 0; i < argc; ++i) Value_ArraySetElement(result, &args[i], i);
}

// ---- Math.random -----------------------------------------------------------------

void JS_Math_random(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(StdRand_Next()) / double(STDRAND_MAX));
}

// ---- resource object ---------------------------------------------------------------

JSResourceKind JS_ResourceKinds[JS_RESOURCE_KIND_COUNT] = {
    {Object_Count, Object_Exists, Object_GetName},
    {}, {}, {}, {}, {}, {}, {},
    {Script_Count, Script_Exists, Script_GetName},
    {}, {},
};

void JS_AddResourceObject() {
    DynValue resources;
    Value_SetUndefined(&resources);
    JS_NewObject(&resources, nullptr, nullptr, 0, nullptr);
    ZqObjectBase* object = resources.obj;

    for (const JSResourceKind& kind : JS_ResourceKinds) {
        if (!kind.count || !kind.exists || !kind.name) continue;
        int32_t count = kind.count();
        for (int32_t index = 0; index < count; ++index) {
            if (!kind.exists(index)) continue;
            const char* name = kind.name(index);
            if (!name) continue;
            DynValue value = Value_Real(double(index));
            object->AddValueProperty(name, &value, JS_PROP_ENUMERABLE);
        }
    }
    if (GlobalInstance) GlobalInstance->AddObjectProperty("resource", object, JS_PROP_ENUMERABLE);
}
