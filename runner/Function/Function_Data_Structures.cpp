#include "Function/Function_Data_Structures.h"

#include <cmath>

#include "Code/Code_Link.h"
#include "Function/Function_Buffer.h"
#include "Function/Function_Data_Structures_Lookup.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Data_Structures.h"

namespace {

struct DsBuiltin {
    const char* name;
    BuiltinFunction function;
    int argumentCount;
};

const DsBuiltin DS_BUILTINS[] = {
    {"ds_set_precision", F_DsSetPrecision, 1},
    {"ds_exists", F_DsExists, 2},
    {"ds_stack_create", F_DsStackCreate, 0},
    {"ds_stack_destroy", F_DsStackDestroy, 1},
    {"ds_stack_clear", F_DsStackClear, 1},
    {"ds_stack_copy", F_DsStackCopy, 2},
    {"ds_stack_size", F_DsStackSize, 1},
    {"ds_stack_empty", F_DsStackEmpty, 1},
    {"ds_stack_push", F_DsStackPush, -1},
    {"ds_stack_pop", F_DsStackPop, 1},
    {"ds_stack_top", F_DsStackTop, 1},
    {"ds_stack_write", F_DsStackWrite, 1},
    {"ds_stack_read", F_DsStackRead, 2},
    {"ds_queue_create", F_DsQueueCreate, 0},
    {"ds_queue_destroy", F_DsQueueDestroy, 1},
    {"ds_queue_clear", F_DsQueueClear, 1},
    {"ds_queue_copy", F_DsQueueCopy, 2},
    {"ds_queue_size", F_DsQueueSize, 1},
    {"ds_queue_empty", F_DsQueueEmpty, 1},
    {"ds_queue_enqueue", F_DsQueueEnqueue, -1},
    {"ds_queue_dequeue", F_DsQueueDequeue, 1},
    {"ds_queue_head", F_DsQueueHead, 1},
    {"ds_queue_tail", F_DsQueueTail, 1},
    {"ds_queue_write", F_DsQueueWrite, 1},
    {"ds_queue_read", F_DsQueueRead, 2},
    {"ds_list_create", F_DsListCreate, 0},
    {"ds_list_destroy", F_DsListDestroy, 1},
    {"ds_list_clear", F_DsListClear, 1},
    {"ds_list_copy", F_DsListCopy, 2},
    {"ds_list_size", F_DsListSize, 1},
    {"ds_list_empty", F_DsListEmpty, 1},
    {"ds_list_add", F_DsListAdd, -1},
    {"ds_list_insert", F_DsListInsert, 3},
    {"ds_list_replace", F_DsListReplace, 3},
    {"ds_list_delete", F_DsListDelete, 2},
    {"ds_list_find_index", F_DsListFindIndex, 2},
    {"ds_list_find_value", F_DsListFindValue, 2},
    {"ds_list_mark_as_list", F_DsListMarkAsList, 2},
    {"ds_list_mark_as_map", F_DsListMarkAsMap, 2},
    {"ds_list_sort", F_DsListSort, 2},
    {"ds_list_shuffle", F_DsListShuffle, 1},
    {"ds_list_write", F_DsListWrite, 1},
    {"ds_list_read", F_DsListRead, 2},
    {"ds_list_set", F_DsListSet, 3},
    {"ds_list_set_post", F_DsListSetPost, 3},
    {"ds_list_set_pre", F_DsListSetPre, 3},
    {"ds_map_create", F_DsMapCreate, 0},
    {"ds_map_destroy", F_DsMapDestroy, 1},
    {"ds_map_clear", F_DsMapClear, 1},
    {"ds_map_copy", F_DsMapCopy, 2},
    {"ds_map_size", F_DsMapSize, 1},
    {"ds_map_empty", F_DsMapEmpty, 1},
    {"ds_map_add", F_DsMapAdd, 3},
    {"ds_map_set", F_DsMapSet, 3},
    {"ds_map_set_pre", F_DsMapSetPre, 3},
    {"ds_map_set_post", F_DsMapSetPost, 3},
    {"ds_map_add_list", F_DsMapAddList, 3},
    {"ds_map_add_map", F_DsMapAddMap, 3},
    {"ds_map_replace", F_DsMapReplace, 3},
    {"ds_map_replace_list", F_DsMapReplaceList, 3},
    {"ds_map_replace_map", F_DsMapReplaceMap, 3},
    {"ds_map_delete", F_DsMapDelete, 2},
    {"ds_map_exists", F_DsMapExists, 2},
    {"ds_map_find_value", F_DsMapFindValue, 2},
    {"ds_map_find_previous", F_DsMapFindPrevious, 2},
    {"ds_map_find_next", F_DsMapFindNext, 2},
    {"ds_map_find_first", F_DsMapFindFirst, 1},
    {"ds_map_find_last", F_DsMapFindLast, 1},
    {"ds_map_write", F_DsMapWrite, 1},
    {"ds_map_read", F_DsMapRead, 2},
    {"ds_map_secure_save", F_DsMapSecureSave, 2},
    {"ds_map_secure_load", F_DsMapSecureLoad, 1},
    {"ds_map_secure_load_buffer", F_DsMapSecureLoadBuffer, 1},
    {"ds_map_secure_save_buffer", F_DsMapSecureSaveBuffer, 2},
    {"ds_priority_create", F_DsPriorityCreate, 0},
    {"ds_priority_destroy", F_DsPriorityDestroy, 1},
    {"ds_priority_clear", F_DsPriorityClear, 1},
    {"ds_priority_copy", F_DsPriorityCopy, 2},
    {"ds_priority_size", F_DsPrioritySize, 1},
    {"ds_priority_empty", F_DsPriorityEmpty, 1},
    {"ds_priority_add", F_DsPriorityAdd, 3},
    {"ds_priority_change_priority", F_DsPriorityChangePriority, 3},
    {"ds_priority_find_priority", F_DsPriorityFindPriority, 2},
    {"ds_priority_delete_value", F_DsPriorityDeleteValue, 2},
    {"ds_priority_delete_min", F_DsPriorityDeleteMin, 1},
    {"ds_priority_find_min", F_DsPriorityFindMin, 1},
    {"ds_priority_delete_max", F_DsPriorityDeleteMax, 1},
    {"ds_priority_find_max", F_DsPriorityFindMax, 1},
    {"ds_priority_write", F_DsPriorityWrite, 1},
    {"ds_priority_read", F_DsPriorityRead, 2},
    {"ds_grid_create", F_DsGridCreate, 2},
    {"ds_grid_destroy", F_DsGridDestroy, 1},
    {"ds_grid_copy", F_DsGridCopy, 2},
    {"ds_grid_resize", F_DsGridResize, 3},
    {"ds_grid_width", F_DsGridWidth, 1},
    {"ds_grid_height", F_DsGridHeight, 1},
    {"ds_grid_clear", F_DsGridClear, 2},
    {"ds_grid_set", F_DsGridSet, 4},
    {"ds_grid_set_pre", F_DsGridSetPre, 4},
    {"ds_grid_set_post", F_DsGridSetPost, 4},
    {"ds_grid_add", F_DsGridAdd, 4},
    {"ds_grid_multiply", F_DsGridMultiply, 4},
    {"ds_grid_set_region", F_DsGridSetRegion, 6},
    {"ds_grid_add_region", F_DsGridAddRegion, 6},
    {"ds_grid_multiply_region", F_DsGridMultiplyRegion, 6},
    {"ds_grid_set_disk", F_DsGridSetDisk, 5},
    {"ds_grid_add_disk", F_DsGridAddDisk, 5},
    {"ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5},
    {"ds_grid_set_grid_region", F_DsGridSetGridRegion, 8},
    {"ds_grid_add_grid_region", F_DsGridAddGridRegion, 8},
    {"ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8},
    {"ds_grid_get", F_DsGridGet, 3},
    {"ds_grid_get_sum", F_DsGridGetSum, 5},
    {"ds_grid_get_max", F_DsGridGetMax, 5},
    {"ds_grid_get_min", F_DsGridGetMin, 5},
    {"ds_grid_get_mean", F_DsGridGetMean, 5},
    {"ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4},
    {"ds_grid_get_disk_max", F_DsGridGetDiskMax, 4},
    {"ds_grid_get_disk_min", F_DsGridGetDiskMin, 4},
    {"ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4},
    {"ds_grid_value_exists", F_DsGridValueExists, 6},
    {"ds_grid_value_x", F_DsGridValueX, 6},
    {"ds_grid_value_y", F_DsGridValueY, 6},
    {"ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5},
    {"ds_grid_value_disk_x", F_DsGridValueDiskX, 5},
    {"ds_grid_value_disk_y", F_DsGridValueDiskY, 5},
    {"ds_grid_shuffle", F_DsGridShuffle, 1},
    {"ds_grid_write", F_DsGridWrite, 1},
    {"ds_grid_read", F_DsGridRead, 2},
    {"ds_grid_sort", F_DsGridSort, 3},
};
static_assert(sizeof DS_BUILTINS / sizeof DS_BUILTINS[0] == 130, "the family registers 130 built-ins");

// ---- shared operations of the five kinds ----------------------------------------------

template <typename T>
void Create(DsIdTable<T>& table, DynValue* result, T* object) {
    int32_t id = table.Allocate();
    table.objects[id] = object;
    Value_SetReal(result, double(id));
}

// Lists and maps forgive destroying an id whose slot is already empty.
template <typename T>
void Destroy(DsIdTable<T>& table, DynValue* args, bool forgiveEmptySlot) {
    int32_t id = Ds_ArgInt32(args, 0);
    if (forgiveEmptySlot && id >= 0 && id < table.count && !table.objects[id]) return;
    if (!Ds_Find(table, id)) return;
    table.Destroy(id);
}

template <typename T>
void CopyObject(DsIdTable<T>& table, DynValue* args) {
    T* destination = Ds_Lookup(table, args, 0);
    if (!destination) return;
    T* source = Ds_Lookup(table, args, 1);
    if (!source) return;
    destination->Copy(source);
}

template <typename T>
void Size(DsIdTable<T>& table, DynValue* result, DynValue* args) {
    if (T* o = Ds_Lookup(table, args, 0)) Value_SetReal(result, double(o->Size()));
}

template <typename T>
void Empty(DsIdTable<T>& table, DynValue* result, DynValue* args) {
    if (T* o = Ds_Lookup(table, args, 0)) Value_SetReal(result, o->Empty() ? 1.0 : 0.0);
}

template <typename T>
void Clear(DsIdTable<T>& table, DynValue* args) {
    if (T* o = Ds_Lookup(table, args, 0)) o->Clear();
}

// The reading built-ins of the stack, queue, list and map kinds take their
// legacy flag as an integer; the priority queue's reads it as a truth value.
bool LegacyFlag(int argc, DynValue* args, bool asTruth) {
    if (argc != 3) return false;
    return asTruth ? Arg_GetBool(args, 2) : Ds_ArgInt32(args, 2) > 0;
}

template <typename T>
void Read(DsIdTable<T>& table, int argc, DynValue* args, bool legacyAsTruth) {
    const char* text = Arg_GetString(args, 1);
    bool legacy = LegacyFlag(argc, args, legacyAsTruth);
    T* o = Ds_Lookup(table, args, 0);
    if (o && text) o->ReadFromString(text, legacy);
}

// A copy of a stored value; list and map lookups hide their ownership marks.
void CopyOut(DynValue* result, const DynValue* element, bool hideMarks) {
    if (!element) return;
    Value_Assign(result, element);
    if (hideMarks) result->kind &= VALUE_KIND_MASK;
}

// ---- nested values -------------------------------------------------------------------

// Checks a value given as a nested list or map id and marks it; false (after
// the message) when it names no live structure of that kind.
bool MarkNested(DynValue* value, uint32_t mark) {
    bool valid = value->kind == VALUE_REAL;
    if (valid) {
        int32_t id = Real_ToInt32(value->real);
        valid = mark == VALUE_MARK_LIST ? g_DsListTable.Find(id) != nullptr : g_DsMapTable.Find(id) != nullptr;
    }
    if (!valid) {
        ReportRuntimeError(mark == VALUE_MARK_LIST ? "Invalid list index for value" : "Invalid map index for value",
                           false);
        return false;
    }
    value->kind = mark;
    return true;
}

void MapAddNested(DynValue* result, DynValue* args, uint32_t mark, bool replace) {
    Value_SetReal(result, 0.0);
    CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0);
    if (!map || !MarkNested(&args[2], mark)) return;
    bool outcome = replace ? map->Replace(&args[1], &args[2]) : map->Add(&args[1], &args[2]);
    Value_SetReal(result, outcome ? 1.0 : 0.0);
}

void ListMark(DynValue* result, DynValue* args, uint32_t mark) {
    CDS_List* list = Ds_Lookup(g_DsListTable, args, 0);
    if (!list) return;
    DynValue* element = list->GetElement(Ds_ArgInt32(args, 1));
    if (!element) return;
    element->kind |= mark;
    CopyOut(result, element, true);
}

}  // namespace

void InitDsFunctions() {
    for (const DsBuiltin& b : DS_BUILTINS) Code_Function_Add(b.name, b.function, b.argumentCount, true);
}

void Ds_ReportMissing() { ReportRuntimeError(DS_MISSING_MESSAGE, false); }

void Ds_WriteText(DynValue* result, char* text) {
    Value_SetString(result, text);
    MemoryManager_Free(text);
}

// ---- kind-independent ----------------------------------------------------------------------

void F_DsSetPrecision(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    DsPrecision = std::fabs(Arg_GetReal(args, 0));
}

void F_DsExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = Ds_ArgInt32(args, 0);
    int32_t type = Ds_ArgInt32(args, 1);
    bool live = false;
    switch (type) {
    case 1: live = g_DsMapTable.Find(id) != nullptr; break;
    case 2: live = g_DsListTable.Find(id) != nullptr; break;
    case 3: live = g_DsStackTable.Find(id) != nullptr; break;
    case 4: live = g_DsQueueTable.Find(id) != nullptr; break;
    case 5: live = g_DsGridTable.Find(id) != nullptr; break;
    case 6: live = g_DsPriorityTable.Find(id) != nullptr; break;
    default: break;
    }
    Value_SetReal(result, live ? 1.0 : 0.0);
}

// ---- stack --------------------------------------------------------------------------------

void F_DsStackCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Create(g_DsStackTable, result, new CDS_Stack());
}
void F_DsStackDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Destroy(g_DsStackTable, args, false); }
void F_DsStackClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Clear(g_DsStackTable, args); }
void F_DsStackCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CopyObject(g_DsStackTable, args); }
void F_DsStackSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Size(g_DsStackTable, result, args); }
void F_DsStackEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Empty(g_DsStackTable, result, args);
}

void F_DsStackPush(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 2) {
        Ds_ReportMissing();
        return;
    }
    CDS_Stack* stack = Ds_Lookup(g_DsStackTable, args, 0);
    if (!stack) return;
    for (int i = 1; i < argc; ++i) stack->Push(&args[i]);
}

void F_DsStackPop(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Stack* stack = Ds_Lookup(g_DsStackTable, args, 0)) CopyOut(result, stack->Pop(), false);
}

void F_DsStackTop(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Stack* stack = Ds_Lookup(g_DsStackTable, args, 0)) CopyOut(result, stack->Top(), false);
}

void F_DsStackWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Stack* stack = Ds_Lookup(g_DsStackTable, args, 0)) Ds_WriteText(result, stack->WriteToString());
}

void F_DsStackRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    Read(g_DsStackTable, argc, args, false);
}

// ---- queue ---------------------------------------------------------------------------------

void F_DsQueueCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Create(g_DsQueueTable, result, new CDS_Queue());
}
void F_DsQueueDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Destroy(g_DsQueueTable, args, false); }
void F_DsQueueClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Clear(g_DsQueueTable, args); }
void F_DsQueueCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CopyObject(g_DsQueueTable, args); }
void F_DsQueueSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Size(g_DsQueueTable, result, args); }
void F_DsQueueEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Empty(g_DsQueueTable, result, args);
}

void F_DsQueueEnqueue(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 2) return;
    CDS_Queue* queue = Ds_Lookup(g_DsQueueTable, args, 0);
    if (!queue) return;
    for (int i = 1; i < argc; ++i) queue->Enqueue(&args[i]);
}

void F_DsQueueDequeue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Queue* queue = Ds_Lookup(g_DsQueueTable, args, 0)) CopyOut(result, queue->Dequeue(), false);
}

void F_DsQueueHead(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Queue* queue = Ds_Lookup(g_DsQueueTable, args, 0)) CopyOut(result, queue->Head(), false);
}

void F_DsQueueTail(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Queue* queue = Ds_Lookup(g_DsQueueTable, args, 0)) CopyOut(result, queue->Tail(), false);
}

void F_DsQueueWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Queue* queue = Ds_Lookup(g_DsQueueTable, args, 0)) Ds_WriteText(result, queue->WriteToString());
}

void F_DsQueueRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    Read(g_DsQueueTable, argc, args, false);
}

void DsQueue_DequeueById(int32_t id, DynValue* result) {
    if (id < 0) return;
    DynValue arg = Value_Real(double(id));
    F_DsQueueDequeue(result, nullptr, nullptr, 1, &arg);
}

int32_t DsQueue_SizeById(int32_t id) {
    if (id < 0) return 0;
    DynValue arg = Value_Real(double(id));
    DynValue size = Value_Undefined();
    F_DsQueueSize(&size, nullptr, nullptr, 1, &arg);
    return int32_t(std::lround(Value_GetReal(&size)));
}

// ---- list ------------------------------------------------------------------------------------

void F_DsListCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Create(g_DsListTable, result, new CDS_List());
}
void F_DsListDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Destroy(g_DsListTable, args, true); }
void F_DsListClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Clear(g_DsListTable, args); }
void F_DsListCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CopyObject(g_DsListTable, args); }
void F_DsListSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Size(g_DsListTable, result, args); }
void F_DsListEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Empty(g_DsListTable, result, args); }

void F_DsListAdd(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc < 2) {
        Ds_ReportMissing();
        return;
    }
    CDS_List* list = Ds_Lookup(g_DsListTable, args, 0);
    if (!list) return;
    for (int i = 1; i < argc; ++i) list->Add(&args[i]);
}

void F_DsListInsert(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) list->Insert(Ds_ArgInt32(args, 1), &args[2]);
}

void F_DsListReplace(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) list->Replace(Ds_ArgInt32(args, 1), &args[2]);
}

namespace {

// The set forms share the position check: a position no list can reach is
// refused with a runtime error instead of growing the list toward it.
bool ListSet(DynValue* args, DynValue* previous) {
    CDS_List* list = Ds_Lookup(g_DsListTable, args, 0);
    if (!list) return false;
    if (list->Set(Ds_ArgInt32(args, 1), &args[2], previous)) return true;
    ReportRuntimeError("ds_list_set: position is beyond the largest list size", false);
    return false;
}

}  // namespace

void F_DsListSet(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ListSet(args, nullptr); }

void F_DsListSetPost(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { ListSet(args, result); }

void F_DsListSetPre(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (ListSet(args, nullptr)) Value_Assign(result, &args[2]);
}

void F_DsListDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) list->Delete(Ds_ArgInt32(args, 1));
}

void F_DsListFindIndex(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) Value_SetReal(result, double(list->FindIndex(&args[1])));
}

void F_DsListFindValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) CopyOut(result, list->GetElement(Ds_ArgInt32(args, 1)), true);
}

void F_DsListMarkAsList(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ListMark(result, args, VALUE_MARK_LIST);
}

void F_DsListMarkAsMap(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ListMark(result, args, VALUE_MARK_MAP);
}

void F_DsListSort(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) list->Sort(Arg_GetBool(args, 1));
}

void F_DsListShuffle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) list->Shuffle();
}

void F_DsListWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_List* list = Ds_Lookup(g_DsListTable, args, 0)) Ds_WriteText(result, list->WriteToString());
}

void F_DsListRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) { Read(g_DsListTable, argc, args, false); }

// ---- map -------------------------------------------------------------------------------------

void F_DsMapCreate(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    CDS_Map* map = argc == 1 ? new CDS_Map(Ds_ArgInt32(args, 0)) : new CDS_Map();
    Create(g_DsMapTable, result, map);
}
void F_DsMapDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Destroy(g_DsMapTable, args, true); }
void F_DsMapClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Clear(g_DsMapTable, args); }
void F_DsMapCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CopyObject(g_DsMapTable, args); }
void F_DsMapSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Size(g_DsMapTable, result, args); }
void F_DsMapEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Empty(g_DsMapTable, result, args); }

void F_DsMapAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) Value_SetReal(result, map->Add(&args[1], &args[2]) ? 1.0 : 0.0);
}

void F_DsMapSet(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) map->Set(&args[1], &args[2], nullptr);
}

void F_DsMapSetPre(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_Assign(result, &args[2]);
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) map->Set(&args[1], &args[2], nullptr);
}

void F_DsMapSetPost(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) map->Set(&args[1], &args[2], result);
}

void F_DsMapAddList(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MapAddNested(result, args, VALUE_MARK_LIST, false);
}

void F_DsMapAddMap(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MapAddNested(result, args, VALUE_MARK_MAP, false);
}

void F_DsMapReplace(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0))
        Value_SetReal(result, map->Replace(&args[1], &args[2]) ? 1.0 : 0.0);
}

void F_DsMapReplaceList(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MapAddNested(result, args, VALUE_MARK_LIST, true);
}

void F_DsMapReplaceMap(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MapAddNested(result, args, VALUE_MARK_MAP, true);
}

void F_DsMapDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) map->Delete(&args[1]);
}

void F_DsMapExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) Value_SetReal(result, map->Exists(&args[1]) ? 1.0 : 0.0);
}

void F_DsMapFindValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0);
    if (!map) return;
    CDS_MapElement* e = map->Find(&args[1]);
    if (e) CopyOut(result, &e->value, true);
}

static void CopyKey(DynValue* result, const CDS_MapElement* e) {
    if (e) CopyOut(result, &e->key, true);
}

void F_DsMapFindPrevious(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) CopyKey(result, map->FindPrevious(&args[1]));
}

void F_DsMapFindNext(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) CopyKey(result, map->FindNext(&args[1]));
}

void F_DsMapFindFirst(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) CopyKey(result, map->FindFirst());
}

void F_DsMapFindLast(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) CopyKey(result, map->FindLast());
}

void F_DsMapWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Map* map = Ds_Lookup(g_DsMapTable, args, 0)) Ds_WriteText(result, map->WriteToString());
}

void F_DsMapRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) { Read(g_DsMapTable, argc, args, false); }

void DsMap_DestroyById(int32_t id) {
    DynValue arg = Value_Real(double(id));
    DynValue result = Value_Undefined();
    F_DsMapDestroy(&result, nullptr, nullptr, 1, &arg);
}

// ---- priority queue --------------------------------------------------------------------------

void F_DsPriorityCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Create(g_DsPriorityTable, result, new CDS_Priority());
}
void F_DsPriorityDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Destroy(g_DsPriorityTable, args, false);
}
void F_DsPriorityClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Clear(g_DsPriorityTable, args); }
void F_DsPriorityCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CopyObject(g_DsPriorityTable, args); }
void F_DsPrioritySize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Size(g_DsPriorityTable, result, args);
}
void F_DsPriorityEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Empty(g_DsPriorityTable, result, args);
}

void F_DsPriorityAdd(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) p->Add(&args[1], &args[2]);
}

void F_DsPriorityChangePriority(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) p->ChangePriority(&args[1], &args[2]);
}

void F_DsPriorityFindPriority(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) CopyOut(result, p->FindPriority(&args[1]), false);
}

void F_DsPriorityDeleteValue(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) p->DeleteValue(&args[1]);
}

void F_DsPriorityDeleteMin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) p->DeleteMin(result);
}

void F_DsPriorityFindMin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) CopyOut(result, p->FindMin(), false);
}

void F_DsPriorityDeleteMax(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) p->DeleteMax(result);
}

void F_DsPriorityFindMax(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) CopyOut(result, p->FindMax(), false);
}

void F_DsPriorityWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Priority* p = Ds_Lookup(g_DsPriorityTable, args, 0)) Ds_WriteText(result, p->WriteToString());
}

void F_DsPriorityRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    Read(g_DsPriorityTable, argc, args, true);
}
