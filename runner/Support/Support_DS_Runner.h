// The native interface other subsystems use to build and walk data
// structures without a script's argument array: the maps and lists of
// asynchronous events, the id tables for the garbage collector, the
// debugger and the grid loaders, and the callbacks given to external
// libraries. Key and text arguments are UTF-8 C strings, copied.
#pragma once

#include <cstdint>

#include "Support/Support_Data_Structures.h"

// The kind's id table and its count of ids handed out; destroyed ids hold
// null. A view of the table, valid until the next create of the kind.
CDS_Stack** DsStack_GetTable(int32_t* count);
CDS_Queue** DsQueue_GetTable(int32_t* count);
CDS_Priority** DsPriority_GetTable(int32_t* count);
CDS_Grid** DsGrid_GetTable(int32_t* count);

// The lowest free id of the kind; the caller stores its new object in the slot.
int32_t DsList_AllocId();
int32_t DsMap_AllocId();

int32_t DsStack_CreateNew();
int32_t DsList_CreateNew();
int32_t DsMap_CreateNew();
// -1 when the size is past the grid cap.
int32_t DsGrid_CreateNew(int32_t width, int32_t height);

// These go through the map built-ins, so a missing map reports as a
// script's call would, and an existing key keeps its value.
void DsMap_ClearById(int32_t id);
void DsMap_AddInt(int32_t id, const char* key, int32_t value);
void DsMap_AddReal(int32_t id, const char* key, double value);
void DsMap_AddInt64(int32_t id, const char* key, int64_t value);
void DsMap_AddString(int32_t id, const char* key, const char* text);
// The list id stored as a real marked as a list; a list id that names no
// list reports "Invalid list index for value" and adds nothing.
void DsMap_AddList(int32_t id, const char* key, int32_t listId);

// For a map the caller has just made: the id is not tested. True when the
// pair was added (the key was absent).
bool DsMap_AddRealDirect(int32_t id, const char* key, double value);
bool DsMap_AddStringDirect(int32_t id, const char* key, const char* text);

// Set the key's value or add the pair; true when the key existed.
bool DsMap_ReplaceReal(int32_t id, const char* key, double value);
bool DsMap_ReplaceString(int32_t id, const char* key, const char* text);

void DsList_ClearById(int32_t id);
void DsList_AddInt64(int32_t id, int64_t value);
// Appends the map id and marks that element as a map, so the list owns it.
void DsList_AddMap(int32_t listId, int32_t mapId);
