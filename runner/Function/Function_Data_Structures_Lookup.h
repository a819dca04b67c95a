// What the data-structure built-in files share: the id check every built-in
// starts with, and the hand-over of a structure's text form.
#pragma once

#include "Code/Code_Function.h"
#include "Support/Support_Data_Structures.h"

// Arg_GetInt32 with the common case inline: ids and positions are reals
// in range, which truncate toward zero directly.
inline int32_t Ds_ArgInt32(DynValue* args, int index) {
    const DynValue& v = args[index];
    if (v.kind == VALUE_REAL && v.real > -2147483649.0 && v.real < 2147483648.0) return int32_t(v.real);
    return Arg_GetInt32(args, index);
}

// Reports "Data structure with index does not exist." (not fatal).
void Ds_ReportMissing();

// The live object of an id, or null after the missing-id report.
template <typename T>
T* Ds_Find(DsIdTable<T>& table, int32_t id) {
    T* object = table.Find(id);
    if (!object) Ds_ReportMissing();
    return object;
}

template <typename T>
T* Ds_Lookup(DsIdTable<T>& table, DynValue* args, int index) {
    return Ds_Find(table, Ds_ArgInt32(args, index));
}

// Makes the result a string of a container's text and frees the text.
void Ds_WriteText(DynValue* result, char* text);
