#include "Function/Function_Data_Structures.h"
#include "Function/Function_Data_Structures_Lookup.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Data_Structures.h"

namespace {

const char* const GRID_TOO_LARGE = "Error: a grid can not have more than 67108864 cells";

CDS_Grid* Grid(DynValue* args, int index = 0) { return Ds_Lookup(g_DsGridTable, args, index); }

// The guarded single-cell access: the cell of (x, y), or null after the
// console warning.
DynValue* GuardedCell(CDS_Grid* grid, int32_t id, int32_t x, int32_t y, const char* access) {
    if (grid->Contains(x, y)) return grid->Cell(x, y);
    g_RunnerConsole->Output("Grid %d, index out of bounds %s [%d,%d] - size is [%d,%d]\n", id, access, x, y,
                            grid->m_Width, grid->m_Height);
    return nullptr;
}

// Release mode drops the messages, not the tests that keep the access inside
// the grid's cells.
DynValue* QuietCell(DynValue* args) {
    CDS_Grid* grid = g_DsGridTable.Find(Ds_ArgInt32(args, 0));
    if (!grid) return nullptr;
    int32_t x = Ds_ArgInt32(args, 1), y = Ds_ArgInt32(args, 2);
    return grid->Contains(x, y) ? grid->Cell(x, y) : nullptr;
}

// ds_grid_set and its pre and post forms: the previous value goes to the
// result for post (1), the new one for pre (2).
void SetCell(DynValue* result, DynValue* args, int form) {
    int32_t id = Ds_ArgInt32(args, 0);
    CDS_Grid* grid = Ds_Find(g_DsGridTable, id);
    if (!grid) return;
    DynValue* cell = GuardedCell(grid, id, Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), "writing");
    if (!cell) return;
    if (form == 1) Value_Assign(result, cell);
    Value_Assign(cell, &args[3]);
    if (form == 2) Value_Assign(result, &args[3]);
}

void OpCell(DynValue* args, int32_t op) {
    int32_t id = Ds_ArgInt32(args, 0);
    if (CDS_Grid* grid = Ds_Find(g_DsGridTable, id)) grid->OpCell(id, op, Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), &args[3]);
}

void OpRegion(DynValue* args, int32_t op) {
    if (CDS_Grid* grid = Grid(args))
        grid->OpRegion(op, Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), Ds_ArgInt32(args, 3), Ds_ArgInt32(args, 4),
                       &args[5]);
}

void OpDisk(DynValue* args, int32_t op) {
    if (CDS_Grid* grid = Grid(args))
        grid->OpDisk(op, Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3), &args[4]);
}

void OpGridRegion(DynValue* args, int32_t op) {
    CDS_Grid* target = Grid(args, 0);
    if (!target) return;
    CDS_Grid* source = Grid(args, 1);
    if (!source) return;
    target->OpGridRegion(op, source, Ds_ArgInt32(args, 2), Ds_ArgInt32(args, 3), Ds_ArgInt32(args, 4),
                         Ds_ArgInt32(args, 5), Ds_ArgInt32(args, 6), Ds_ArgInt32(args, 7));
}

using RegionStatistic = double (CDS_Grid::*)(int32_t, int32_t, int32_t, int32_t) const;
using DiskStatistic = double (CDS_Grid::*)(double, double, double) const;
using RegionSearch = double (CDS_Grid::*)(int32_t, int32_t, int32_t, int32_t, DynValue*) const;
using DiskSearch = double (CDS_Grid::*)(double, double, double, DynValue*) const;
using RegionExtreme = void (CDS_Grid::*)(int32_t, int32_t, int32_t, int32_t, DynValue*) const;
using DiskExtreme = void (CDS_Grid::*)(double, double, double, DynValue*) const;

void Statistic(DynValue* result, DynValue* args, RegionStatistic f) {
    if (CDS_Grid* g = Grid(args))
        Value_SetReal(result, (g->*f)(Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), Ds_ArgInt32(args, 3),
                                      Ds_ArgInt32(args, 4)));
}

void Statistic(DynValue* result, DynValue* args, DiskStatistic f) {
    if (CDS_Grid* g = Grid(args))
        Value_SetReal(result, (g->*f)(Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3)));
}

void Search(DynValue* result, DynValue* args, RegionSearch f) {
    if (CDS_Grid* g = Grid(args))
        Value_SetReal(result, (g->*f)(Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), Ds_ArgInt32(args, 3),
                                      Ds_ArgInt32(args, 4), &args[5]));
}

void Search(DynValue* result, DynValue* args, DiskSearch f) {
    if (CDS_Grid* g = Grid(args))
        Value_SetReal(result, (g->*f)(Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3), &args[4]));
}

void Extreme(DynValue* result, DynValue* args, RegionExtreme f) {
    if (CDS_Grid* g = Grid(args))
        (g->*f)(Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), Ds_ArgInt32(args, 3), Ds_ArgInt32(args, 4), result);
}

void Extreme(DynValue* result, DynValue* args, DiskExtreme f) {
    if (CDS_Grid* g = Grid(args)) (g->*f)(Arg_GetReal(args, 1), Arg_GetReal(args, 2), Arg_GetReal(args, 3), result);
}

}  // namespace

void DsGrid_SelectAccessors(bool guarded) {
    g_DsGridReleaseMode = !guarded;
    Code_Function_Replace("ds_grid_set", guarded ? F_DsGridSet : F_DsGridSetUnguarded);
    Code_Function_Replace("ds_grid_get", guarded ? F_DsGridGet : F_DsGridGetUnguarded);
}

// ---- whole grid -----------------------------------------------------------------------------

void F_DsGridCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t width = Ds_ArgInt32(args, 0), height = Ds_ArgInt32(args, 1);
    if (!CDS_Grid::SizeAllowed(width, height)) {
        ReportRuntimeError(GRID_TOO_LARGE, false);
        Value_SetReal(result, -1.0);
        return;
    }
    int32_t id = g_DsGridTable.Allocate();
    g_DsGridTable.objects[id] = new CDS_Grid(width, height);
    Value_SetReal(result, double(id));
}

void F_DsGridDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = Ds_ArgInt32(args, 0);
    if (Ds_Find(g_DsGridTable, id)) g_DsGridTable.Destroy(id);
}

void F_DsGridCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CDS_Grid* target = Grid(args, 0);
    if (!target) return;
    if (CDS_Grid* source = Grid(args, 1)) target->Copy(source);
}

void F_DsGridResize(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CDS_Grid* grid = Grid(args);
    if (!grid) return;
    int32_t width = Ds_ArgInt32(args, 1), height = Ds_ArgInt32(args, 2);
    if (width <= 0 || height <= 0) {
        ReportRuntimeError("Error: Can not resize a grid with a dimension of <=0\n", true);
        return;
    }
    if (!CDS_Grid::SizeAllowed(width, height)) {
        ReportRuntimeError(GRID_TOO_LARGE, false);
        return;
    }
    grid->Resize(width, height);
}

void F_DsGridWidth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (CDS_Grid* grid = Grid(args)) Value_SetReal(result, double(grid->m_Width));
}

void F_DsGridHeight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    if (CDS_Grid* grid = Grid(args)) Value_SetReal(result, double(grid->m_Height));
}

void F_DsGridClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Grid* grid = Grid(args)) grid->Clear(&args[1]);
}

void F_DsGridShuffle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Grid* grid = Grid(args)) grid->Shuffle();
}

void F_DsGridSort(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Grid* grid = Grid(args)) grid->SortByColumn(Ds_ArgInt32(args, 1), Arg_GetBool(args, 2));
}

void F_DsGridWrite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (CDS_Grid* grid = Grid(args)) Ds_WriteText(result, grid->WriteToString());
}

void F_DsGridRead(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    const char* text = Arg_GetString(args, 1);
    bool legacy = argc == 3 && Ds_ArgInt32(args, 2) > 0;
    CDS_Grid* grid = Grid(args);
    if (grid && text) grid->ReadFromString(text, legacy);
}

// ---- cells --------------------------------------------------------------------------------------

void F_DsGridSet(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { SetCell(result, args, 0); }
void F_DsGridSetPost(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { SetCell(result, args, 1); }
void F_DsGridSetPre(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { SetCell(result, args, 2); }

void F_DsGridGet(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = Ds_ArgInt32(args, 0);
    CDS_Grid* grid = Ds_Find(g_DsGridTable, id);
    if (!grid) return;
    if (DynValue* cell = GuardedCell(grid, id, Ds_ArgInt32(args, 1), Ds_ArgInt32(args, 2), "reading"))
        Value_Assign(result, cell);
}

void F_DsGridSetUnguarded(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (DynValue* cell = QuietCell(args)) Value_Assign(cell, &args[3]);
}

void F_DsGridGetUnguarded(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (DynValue* cell = QuietCell(args)) Value_Assign(result, cell);
}

void F_DsGridAdd(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpCell(args, DS_GRID_OP_ADD); }
void F_DsGridMultiply(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpCell(args, DS_GRID_OP_MULTIPLY); }

// ---- regions and disks ------------------------------------------------------------------------

void F_DsGridSetRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpRegion(args, DS_GRID_OP_SET); }
void F_DsGridAddRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpRegion(args, DS_GRID_OP_ADD); }
void F_DsGridMultiplyRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    OpRegion(args, DS_GRID_OP_MULTIPLY);
}

void F_DsGridSetDisk(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpDisk(args, DS_GRID_OP_SET); }
void F_DsGridAddDisk(DynValue*, CInstance*, CInstance*, int, DynValue* args) { OpDisk(args, DS_GRID_OP_ADD); }
void F_DsGridMultiplyDisk(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    OpDisk(args, DS_GRID_OP_MULTIPLY);
}

void F_DsGridSetGridRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    OpGridRegion(args, DS_GRID_OP_SET);
}
void F_DsGridAddGridRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    OpGridRegion(args, DS_GRID_OP_ADD);
}
void F_DsGridMultiplyGridRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    OpGridRegion(args, DS_GRID_OP_MULTIPLY);
}

// ---- statistics and searches --------------------------------------------------------------------

void F_DsGridGetSum(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Statistic(result, args, &CDS_Grid::GetSum);
}
void F_DsGridGetMean(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Statistic(result, args, &CDS_Grid::GetMean);
}
void F_DsGridGetMax(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Extreme(result, args, &CDS_Grid::GetMax);
}
void F_DsGridGetMin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Extreme(result, args, &CDS_Grid::GetMin);
}
void F_DsGridGetDiskSum(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Statistic(result, args, &CDS_Grid::GetDiskSum);
}
void F_DsGridGetDiskMean(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Statistic(result, args, &CDS_Grid::GetDiskMean);
}
void F_DsGridGetDiskMax(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Extreme(result, args, &CDS_Grid::GetDiskMax);
}
void F_DsGridGetDiskMin(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Extreme(result, args, &CDS_Grid::GetDiskMin);
}

void F_DsGridValueExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueExists);
}
void F_DsGridValueX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueX);
}
void F_DsGridValueY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueY);
}
void F_DsGridValueDiskExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueDiskExists);
}
void F_DsGridValueDiskX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueDiskX);
}
void F_DsGridValueDiskY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Search(result, args, &CDS_Grid::ValueDiskY);
}
