#include "Support/Support_DS_Runner.h"

#include "Function/Function_Data_Structures.h"

namespace {

DynValue KeyValue(const char* key) {
    DynValue v = Value_Undefined();
    Value_SetString(&v, key);
    return v;
}

DynValue TextValue(const char* text) {
    DynValue v = Value_Undefined();
    Value_SetString(&v, text);
    return v;
}

// Calls a built-in of the family the way compiled code would, then lets go
// of the arguments; gives the result as a real (0 when it is none).
double CallBuiltin(BuiltinFunction function, int argc, DynValue* args) {
    DynValue result = Value_Undefined();
    function(&result, nullptr, nullptr, argc, args);
    double real = Value_Kind(&result) == VALUE_REAL ? result.real : 0.0;
    Value_Release(&result);
    for (int i = 0; i < argc; ++i) Value_Release(&args[i]);
    return real;
}

void MapAdd(int32_t id, const char* key, const DynValue& value) {
    DynValue args[3] = {Value_Real(id), KeyValue(key), value};
    CallBuiltin(F_DsMapAdd, 3, args);
}

bool MapReplace(int32_t id, const char* key, const DynValue& value) {
    DynValue args[3] = {Value_Real(id), KeyValue(key), value};
    return CallBuiltin(F_DsMapReplace, 3, args) != 0.0;
}

// The direct adds skip the built-in's checks; a map that is not there adds
// nothing rather than being written through a null pointer.
bool MapAddDirect(int32_t id, const char* key, DynValue value) {
    CDS_Map* map = DsMap_Find(id);
    DynValue k = KeyValue(key);
    bool added = map && map->Add(&k, &value);
    Value_Release(&k);
    Value_Release(&value);
    return added;
}

template <typename T>
int32_t StoreNew(DsIdTable<T>& table, T* object) {
    int32_t id = table.Allocate();
    table.objects[id] = object;
    return id;
}

}  // namespace

CDS_Stack** DsStack_GetTable(int32_t* count) {
    *count = g_DsStackTable.count;
    return g_DsStackTable.objects;
}

CDS_Queue** DsQueue_GetTable(int32_t* count) {
    *count = g_DsQueueTable.count;
    return g_DsQueueTable.objects;
}

CDS_Priority** DsPriority_GetTable(int32_t* count) {
    *count = g_DsPriorityTable.count;
    return g_DsPriorityTable.objects;
}

CDS_Grid** DsGrid_GetTable(int32_t* count) {
    *count = g_DsGridTable.count;
    return g_DsGridTable.objects;
}

int32_t DsList_AllocId() { return g_DsListTable.Allocate(); }

int32_t DsMap_AllocId() { return g_DsMapTable.Allocate(); }

int32_t DsStack_CreateNew() { return StoreNew(g_DsStackTable, new CDS_Stack()); }

int32_t DsList_CreateNew() {
    DynValue result = Value_Undefined();
    F_DsListCreate(&result, nullptr, nullptr, 0, nullptr);
    int32_t id = Real_ToInt32(Value_GetReal(&result));
    Value_Release(&result);
    return id;
}

int32_t DsMap_CreateNew() { return StoreNew(g_DsMapTable, new CDS_Map()); }

int32_t DsGrid_CreateNew(int32_t width, int32_t height) {
    if (!CDS_Grid::SizeAllowed(width, height)) return -1;
    return StoreNew(g_DsGridTable, new CDS_Grid(width, height));
}

void DsMap_ClearById(int32_t id) {
    DynValue args[1] = {Value_Real(id)};
    CallBuiltin(F_DsMapClear, 1, args);
}

void DsMap_AddInt(int32_t id, const char* key, int32_t value) { MapAdd(id, key, Value_Real(value)); }

void DsMap_AddReal(int32_t id, const char* key, double value) { MapAdd(id, key, Value_Real(value)); }

void DsMap_AddInt64(int32_t id, const char* key, int64_t value) {
    DynValue v = Value_Undefined();
    Value_SetInt64(&v, value);
    MapAdd(id, key, v);
}

void DsMap_AddString(int32_t id, const char* key, const char* text) { MapAdd(id, key, TextValue(text)); }

void DsMap_AddList(int32_t id, const char* key, int32_t listId) {
    DynValue args[3] = {Value_Real(id), KeyValue(key), Value_Real(listId)};
    CallBuiltin(F_DsMapAddList, 3, args);
}

bool DsMap_AddRealDirect(int32_t id, const char* key, double value) { return MapAddDirect(id, key, Value_Real(value)); }

bool DsMap_AddStringDirect(int32_t id, const char* key, const char* text) {
    return MapAddDirect(id, key, TextValue(text));
}

bool DsMap_ReplaceReal(int32_t id, const char* key, double value) { return MapReplace(id, key, Value_Real(value)); }

bool DsMap_ReplaceString(int32_t id, const char* key, const char* text) {
    return MapReplace(id, key, TextValue(text));
}

void DsList_ClearById(int32_t id) {
    DynValue args[1] = {Value_Real(id)};
    CallBuiltin(F_DsListClear, 1, args);
}

void DsList_AddInt64(int32_t id, int64_t value) {
    DynValue args[2] = {Value_Real(id), Value_Undefined()};
    Value_SetInt64(&args[1], value);
    CallBuiltin(F_DsListAdd, 2, args);
}

void DsList_AddMap(int32_t listId, int32_t mapId) {
    DynValue add[2] = {Value_Real(listId), Value_Real(mapId)};
    CallBuiltin(F_DsListAdd, 2, add);
    CDS_List* list = g_DsListTable.Find(listId);
    if (!list) return;
    DynValue mark[2] = {Value_Real(listId), Value_Real(list->Size() - 1)};
    CallBuiltin(F_DsListMarkAsMap, 2, mark);
}
