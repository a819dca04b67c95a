// The data-structure family of built-in functions: lists, maps, stacks,
// queues, priority queues and grids, registered by InitDsFunctions.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

// Registers the family in the order the compiled game links it by.
void InitDsFunctions();

// Points the "ds_grid_get" and "ds_grid_set" entries at the bounds-tested
// pair (guarded) or at the pair for release mode.
void DsGrid_SelectAccessors(bool guarded);

// The message of every built-in given an id that names no structure.
constexpr const char* DS_MISSING_MESSAGE = "Data structure with index does not exist.";

void F_DsSetPrecision(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackPush(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackPop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackTop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsStackRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueEnqueue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueDequeue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueHead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueTail(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsQueueRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListInsert(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListReplace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListFindIndex(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListFindValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListMarkAsList(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListMarkAsMap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListSort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListShuffle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListSetPost(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsListSetPre(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSetPre(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapSetPost(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapAddList(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapAddMap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapReplace(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapReplaceList(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapReplaceMap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapFindValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapFindPrevious(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapFindNext(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapFindFirst(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapFindLast(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsMapRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPrioritySize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityEmpty(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityChangePriority(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityFindPriority(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityDeleteValue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityDeleteMin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityFindMin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityDeleteMax(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityFindMax(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsPriorityRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Grid built-ins (Function_Data_Structures_Grid.cpp).
void F_DsGridCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridCopy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridResize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridWidth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridHeight(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetPre(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetPost(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridAdd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridMultiply(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridAddRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridMultiplyRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetDisk(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridAddDisk(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridMultiplyDisk(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetGridRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridAddGridRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridMultiplyGridRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetSum(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetMax(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetMin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetMean(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetDiskSum(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetDiskMax(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetDiskMin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetDiskMean(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueDiskExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueDiskX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridValueDiskY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridShuffle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridWrite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridRead(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSort(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridGetUnguarded(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_DsGridSetUnguarded(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
