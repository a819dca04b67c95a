#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Base/Common_Random.h"
#include "Code/Code_Function.h"
#include "Code/Code_Operators.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Data_Structures.h"

bool g_DsGridReleaseMode = false;

namespace {

// A clipped rectangle or disk of cells; x0 > x1 or y0 > y1 when empty.
struct Area {
    int32_t x0, x1, y0, y1;
    bool disk;
    double xm, ym, r2;

    bool Has(int32_t x, int32_t y) const {
        if (!disk) return true;
        double dx = double(x) - xm, dy = double(y) - ym;
        return dy * dy + dx * dx <= r2;
    }
};

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

Area RegionArea(const CDS_Grid* g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Area a{};
    a.x0 = Max(0, Min(x1, x2));
    a.x1 = Min(g->m_Width - 1, Max(x1, x2));
    a.y0 = Max(0, Min(y1, y2));
    a.y1 = Min(g->m_Height - 1, Max(y1, y2));
    return a;
}

// floor(c - r) .. ceil(c + r) clipped to 0 .. size - 1, in doubles so that
// far-off or non-finite disks clip to nothing instead of overflowing.
void DiskRange(double c, double r, int32_t size, int32_t* first, int32_t* last) {
    double lo = std::floor(c - r), hi = std::ceil(c + r);
    if (!(lo <= hi) || hi < 0.0 || lo > double(size - 1)) {
        *first = 0;
        *last = -1;
        return;
    }
    *first = lo < 0.0 ? 0 : int32_t(lo);
    *last = hi > double(size - 1) ? size - 1 : int32_t(hi);
}

Area DiskArea(const CDS_Grid* g, double xm, double ym, double r) {
    Area a{};
    DiskRange(xm, r, g->m_Width, &a.x0, &a.x1);
    DiskRange(ym, r, g->m_Height, &a.y0, &a.y1);
    a.disk = true;
    a.xm = xm;
    a.ym = ym;
    a.r2 = r * r;
    return a;
}

template <typename Visit>
void Scan(const CDS_Grid* g, const Area& a, Visit visit) {
    for (int32_t x = a.x0; x <= a.x1; ++x)
        for (int32_t y = a.y0; y <= a.y1; ++y)
            if (a.Has(x, y)) visit(g->Cell(x, y), x, y);
}

template <typename Visit>
bool ScanUntil(const CDS_Grid* g, const Area& a, Visit visit) {
    for (int32_t x = a.x0; x <= a.x1; ++x)
        for (int32_t y = a.y0; y <= a.y1; ++y)
            if (a.Has(x, y) && visit(g->Cell(x, y), x, y)) return true;
    return false;
}

double CellReal(DynValue* cell) { return cell->kind == VALUE_REAL ? cell->real : Arg_GetReal(cell, 0); }

// The rectangle's sum, the hot statistic: no membership test, and reals
// added without a call. The additions run column by column, as their
// rounding depends on the order.
double SumRectangle(const CDS_Grid* g, const Area& a) {
    double sum = 0.0;
    for (int32_t x = a.x0; x <= a.x1; ++x) {
        DynValue* cell = g->Cell(x, a.y0);
        for (int32_t y = a.y0; y <= a.y1; ++y, cell += g->m_Width) sum += CellReal(cell);
    }
    return sum;
}

double SumArea(const CDS_Grid* g, const Area& a) {
    if (!a.disk) return SumRectangle(g, a);
    double sum = 0.0;
    Scan(g, a, [&](DynValue* cell, int32_t, int32_t) {
        if (cell->kind == VALUE_REAL) sum += cell->real;
    });
    return sum;
}

double MeanArea(const CDS_Grid* g, const Area& a) {
    double sum = 0.0;
    int64_t count = 0;
    Scan(g, a, [&](DynValue* cell, int32_t, int32_t) {
        if (cell->kind != VALUE_REAL) return;
        sum += cell->real;
        ++count;
    });
    return count ? sum / double(count) : 0.0;
}

void Extreme(const CDS_Grid* g, const Area& a, int sign, const char* warning, DynValue* result) {
    DynValue* best = nullptr;
    bool mix = false;
    Scan(g, a, [&](DynValue* cell, int32_t, int32_t) {
        if (!best) {
            best = cell;
            return;
        }
        bool bestText = Value_Kind(best) == VALUE_STRING, cellText = Value_Kind(cell) == VALUE_STRING;
        if ((!bestText && cellText) || (g_DsGridReleaseMode && bestText && !cellText)) mix = true;
        if (Value_Compare(best, cell, DsPrecision) * sign < 0) best = cell;
    });
    if (!best) return;
    if (mix) g_RunnerConsole->Output("%s", warning);
    Value_Assign(result, best);
}

// 0: exists, 1: x, 2: y.
double Search(const CDS_Grid* g, const Area& a, DynValue* value, int what) {
    double found = what == 0 ? 0.0 : -1.0;
    ScanUntil(g, a, [&](DynValue* cell, int32_t x, int32_t y) {
        if (Value_Compare(cell, value, DsPrecision) != 0) return false;
        found = what == 0 ? 1.0 : what == 1 ? double(x) : double(y);
        return true;
    });
    return found;
}

const char* const WARN_MAX = "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n";
const char* const WARN_MIN = "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n";
const char* const WARN_DISK_MIN =
    "Warning:: ds_grid_get_disk_min called on grid with mix of strings and numerical values\n";

// The row sort's key column and direction; sorting runs on the main thread only.
const CDS_Grid* g_sortGrid;
int32_t g_sortColumn;
int g_sortDirection;

int CompareRows(const void* a, const void* b) {
    DynValue* ca = g_sortGrid->Cell(g_sortColumn, *static_cast<const int32_t*>(a));
    DynValue* cb = g_sortGrid->Cell(g_sortColumn, *static_cast<const int32_t*>(b));
    return Value_Compare(ca, cb, DsPrecision) * g_sortDirection;
}

}  // namespace

void DsGrid_ApplyOp(int32_t op, DynValue* cell, DynValue* value) {
    switch (op) {
    case DS_GRID_OP_SET:
        Value_Assign(cell, value);
        return;
    case DS_GRID_OP_ADD: {
        bool cellText = cell->kind == VALUE_STRING, valueText = value->kind == VALUE_STRING;
        if (cellText && valueText) {
            char* joined = String_Concat(Value_GetStringText(cell), Value_GetStringText(value));
            Value_SetString(cell, joined);
            MemoryManager_Free(joined);
        } else if (cellText || valueText) {
            Value_Assign(cell, value);
        } else {
            double sum = Arg_GetReal(cell, 0) + Arg_GetReal(value, 0);
            Value_SetReal(cell, sum);
        }
        return;
    }
    case DS_GRID_OP_MULTIPLY:
        if (cell->kind == VALUE_STRING || value->kind == VALUE_STRING) return;
        {
            double product = Arg_GetReal(cell, 0) * Arg_GetReal(value, 0);
            Value_SetReal(cell, product);
        }
        return;
    default:
        return;
    }
}

// ---- size ------------------------------------------------------------------------

bool CDS_Grid::SizeAllowed(int32_t width, int32_t height) {
    return int64_t(Max(width, 0)) * Max(height, 0) <= DS_MAX_VALUES;
}

void CDS_Grid::SetSize(int32_t width, int32_t height) {
    if (m_Cells) {
        int64_t cells = int64_t(m_Width) * m_Height;
        for (int64_t i = 0; i < cells; ++i) Value_Release(&m_Cells[i]);
        MemoryManager_Free(m_Cells);
        m_Cells = nullptr;
    }
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    m_Width = width;
    m_Height = height;
    if (width == 0 || height == 0) return;
    // Zero-filled cells are the real 0.
    m_Cells = static_cast<DynValue*>(
        MemoryManager_Alloc(size_t(width) * size_t(height) * sizeof(DynValue), DS_MEMORY_TAG, __LINE__, true));
}

void CDS_Grid::Resize(int32_t width, int32_t height) {
    DynValue* old = m_Cells;
    int32_t oldWidth = m_Width, oldHeight = m_Height;
    m_Cells = nullptr;
    SetSize(width, height);
    int32_t keepWidth = Min(oldWidth, m_Width), keepHeight = Min(oldHeight, m_Height);
    for (int32_t y = 0; y < keepHeight; ++y)
        for (int32_t x = 0; x < keepWidth; ++x) Value_Assign(Cell(x, y), &old[x + int64_t(y) * oldWidth]);
    int64_t oldCells = int64_t(oldWidth) * oldHeight;
    for (int64_t i = 0; old && i < oldCells; ++i) Value_Release(&old[i]);
    MemoryManager_Free(old);
}

void CDS_Grid::Copy(const CDS_Grid* source) {
    if (source == this) return;
    SetSize(source->m_Width, source->m_Height);
    int64_t cells = int64_t(m_Width) * m_Height;
    for (int64_t i = 0; i < cells; ++i) Value_Assign(&m_Cells[i], &source->m_Cells[i]);
}

void CDS_Grid::Clear(const DynValue* value) {
    // The value may be one of the cells: work from a copy.
    DynValue copy;
    Value_CopyConstruct(&copy, value);
    for (int32_t y = 0; y < m_Height; ++y)
        for (int32_t x = 0; x < m_Width; ++x) Value_Assign(Cell(x, y), &copy);
    Value_Release(&copy);
}

// ---- operations on cells -------------------------------------------------------------

void CDS_Grid::OpCell(int32_t id, int32_t op, int32_t x, int32_t y, DynValue* value) {
    if (!Contains(x, y)) {
        g_RunnerConsole->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", id, x, y, m_Width,
                                m_Height);
        return;
    }
    DsGrid_ApplyOp(op, Cell(x, y), value);
}

void CDS_Grid::OpRegion(int32_t op, int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) {
    Scan(this, RegionArea(this, x1, y1, x2, y2), [&](DynValue* cell, int32_t, int32_t) { DsGrid_ApplyOp(op, cell, value); });
}

void CDS_Grid::OpDisk(int32_t op, double xm, double ym, double r, DynValue* value) {
    Scan(this, DiskArea(this, xm, ym, r), [&](DynValue* cell, int32_t, int32_t) { DsGrid_ApplyOp(op, cell, value); });
}

void CDS_Grid::OpGridRegion(int32_t op, const CDS_Grid* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t x, int32_t y) {
    int64_t sx0 = Max(0, Min(x1, x2)), sx1 = Min(source->m_Width - 1, Max(x1, x2));
    int64_t sy0 = Max(0, Min(y1, y2)), sy1 = Min(source->m_Height - 1, Max(y1, y2));
    int64_t tx = x, ty = y;
    if (tx < 0) {
        sx0 -= tx;
        tx = 0;
    }
    if (ty < 0) {
        sy0 -= ty;
        ty = 0;
    }
    if (sx1 > sx0 + (m_Width - 1 - tx)) sx1 = sx0 + (m_Width - 1 - tx);
    if (sy1 > sy0 + (m_Height - 1 - ty)) sy1 = sy0 + (m_Height - 1 - ty);
    if (sx0 > sx1 || sy0 > sy1) return;
    // Within one grid, walk away from the direction of the move so that no
    // source cell is overwritten before it is read.
    int64_t stepX = sx0 < tx ? -1 : 1, stepY = sy0 < ty ? -1 : 1;
    int64_t firstX = stepX > 0 ? sx0 : sx1, firstY = stepY > 0 ? sy0 : sy1;
    int64_t columns = sx1 - sx0 + 1, rows = sy1 - sy0 + 1;
    for (int64_t ci = 0, i = firstX; ci < columns; ++ci, i += stepX) {
        for (int64_t rj = 0, j = firstY; rj < rows; ++rj, j += stepY) {
            int64_t dx = tx + i - sx0, dy = ty + j - sy0;
            if (i < 0 || i >= source->m_Width || j < 0 || j >= source->m_Height) continue;
            if (dx < 0 || dx >= m_Width || dy < 0 || dy >= m_Height) continue;
            DsGrid_ApplyOp(op, Cell(int32_t(dx), int32_t(dy)), source->Cell(int32_t(i), int32_t(j)));
        }
    }
}

// ---- statistics and searches -----------------------------------------------------------

double CDS_Grid::GetSum(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return SumArea(this, RegionArea(this, x1, y1, x2, y2));
}

double CDS_Grid::GetMean(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return MeanArea(this, RegionArea(this, x1, y1, x2, y2));
}

double CDS_Grid::GetDiskSum(double xm, double ym, double r) const { return SumArea(this, DiskArea(this, xm, ym, r)); }

double CDS_Grid::GetDiskMean(double xm, double ym, double r) const {
    return MeanArea(this, DiskArea(this, xm, ym, r));
}

void CDS_Grid::GetMax(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* result) const {
    Extreme(this, RegionArea(this, x1, y1, x2, y2), 1, WARN_MAX, result);
}

void CDS_Grid::GetMin(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* result) const {
    Extreme(this, RegionArea(this, x1, y1, x2, y2), -1, WARN_MIN, result);
}

void CDS_Grid::GetDiskMax(double xm, double ym, double r, DynValue* result) const {
    Extreme(this, DiskArea(this, xm, ym, r), 1, WARN_MAX, result);
}

void CDS_Grid::GetDiskMin(double xm, double ym, double r, DynValue* result) const {
    Extreme(this, DiskArea(this, xm, ym, r), -1, WARN_DISK_MIN, result);
}

double CDS_Grid::ValueExists(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const {
    return Search(this, RegionArea(this, x1, y1, x2, y2), value, 0);
}

double CDS_Grid::ValueX(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const {
    return Search(this, RegionArea(this, x1, y1, x2, y2), value, 1);
}

double CDS_Grid::ValueY(int32_t x1, int32_t y1, int32_t x2, int32_t y2, DynValue* value) const {
    return Search(this, RegionArea(this, x1, y1, x2, y2), value, 2);
}

double CDS_Grid::ValueDiskExists(double xm, double ym, double r, DynValue* value) const {
    return Search(this, DiskArea(this, xm, ym, r), value, 0);
}

double CDS_Grid::ValueDiskX(double xm, double ym, double r, DynValue* value) const {
    return Search(this, DiskArea(this, xm, ym, r), value, 1);
}

double CDS_Grid::ValueDiskY(double xm, double ym, double r, DynValue* value) const {
    return Search(this, DiskArea(this, xm, ym, r), value, 2);
}

// ---- reordering --------------------------------------------------------------------------

void CDS_Grid::SortByColumn(int32_t x, bool ascending) {
    if (x < 0 || x >= m_Width || m_Height < 2) return;
    auto* rows = static_cast<int32_t*>(
        MemoryManager_Alloc(size_t(m_Height) * sizeof(int32_t), DS_MEMORY_TAG, __LINE__, false));
    for (int32_t i = 0; i < m_Height; ++i) rows[i] = i;
    g_sortGrid = this;
    g_sortColumn = x;
    g_sortDirection = ascending ? 1 : -1;
    std::qsort(rows, size_t(m_Height), sizeof(int32_t), CompareRows);
    size_t rowBytes = size_t(m_Width) * sizeof(DynValue);
    auto* sorted = static_cast<DynValue*>(
        MemoryManager_Alloc(rowBytes * size_t(m_Height), DS_MEMORY_TAG, __LINE__, false));
    for (int32_t i = 0; i < m_Height; ++i) std::memcpy(&sorted[size_t(i) * m_Width], Cell(0, rows[i]), rowBytes);
    MemoryManager_Free(m_Cells);
    MemoryManager_Free(rows);
    m_Cells = sorted;
}

void CDS_Grid::Shuffle() {
    int64_t swaps = int64_t(m_Width) * m_Height * 8;
    for (int64_t k = 0; k < swaps; ++k) {
        int32_t x1 = int32_t(Random_Int(m_Width));
        int32_t x2 = int32_t(Random_Int(m_Width));
        int32_t y1 = int32_t(Random_Int(m_Height));
        int32_t y2 = int32_t(Random_Int(m_Height));
        if (x1 == x2 && y1 == y2) continue;
        DynValue t = *Cell(x1, y1);
        *Cell(x1, y1) = *Cell(x2, y2);
        *Cell(x2, y2) = t;
    }
}
