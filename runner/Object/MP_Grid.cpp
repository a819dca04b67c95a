#include "Object/MP_Grid.h"

#include <algorithm>

#include "Object/Instance.h"
#include "Path/Path_Class.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Motion/Motion_Grid";
constexpr int32_t QUEUE_FIRST_CAPACITY = 4096;
// Beyond this many cells a grid keeps none: its cell array would not be
// worth the memory, and the product of the counts must stay a 32-bit value.
constexpr int64_t MAX_CELLS = int64_t(1) << 26;
constexpr float ROUTE_SPEED = 100.0f;

CGrid** g_grids = nullptr;
int32_t g_gridCount = 0;

// The search queue of cell indices, shared by every grid; its capacity is a
// power of two, -1 until the first push.
int32_t* g_queue = nullptr;
int32_t g_queueCapacity = -1;
int32_t g_queueHead = 0;
int32_t g_queueTail = 0;
int32_t g_queueCount = 0;

void Queue_Empty() { g_queueHead = g_queueTail = g_queueCount = 0; }

void Queue_Push(int32_t cell) {
    if (g_queueCapacity < 0) {
        g_queue = static_cast<int32_t*>(MM_ALLOC(size_t(QUEUE_FIRST_CAPACITY) * sizeof(int32_t), TAG));
        g_queueCapacity = QUEUE_FIRST_CAPACITY;
        Queue_Empty();
    } else if (g_queueCount == g_queueCapacity) {
        const int32_t capacity = g_queueCapacity * 2;
        int32_t* grown = static_cast<int32_t*>(MM_ALLOC(size_t(capacity) * sizeof(int32_t), TAG));
        for (int32_t i = 0; i < g_queueCount; ++i) grown[i] = g_queue[(g_queueHead + i) & (g_queueCapacity - 1)];
        MemoryManager_Free(g_queue);
        g_queue = grown;
        g_queueCapacity = capacity;
        g_queueHead = 0;
        g_queueTail = g_queueCount;
    }
    g_queue[g_queueTail] = cell;
    g_queueTail = (g_queueTail + 1) & (g_queueCapacity - 1);
    ++g_queueCount;
}

int32_t Queue_Pop() {
    if (g_queueCount == 0) return -1;
    const int32_t cell = g_queue[g_queueHead];
    g_queueHead = (g_queueHead + 1) & (g_queueCapacity - 1);
    --g_queueCount;
    return cell;
}

struct Offset {
    int32_t dh;
    int32_t dv;
};
// Sides in search order: left, right, up, down.
constexpr Offset SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Corners in search order, each with the indices of its two flanking sides.
struct Corner {
    Offset offset;
    int32_t sideA;
    int32_t sideB;
};
constexpr Corner SEARCH_CORNERS[4] = {
    {{-1, 1}, 0, 3}, {{-1, -1}, 0, 2}, {{1, 1}, 1, 3}, {{1, -1}, 1, 2}};
// The walk back from the goal tries the corners in another order.
constexpr Offset WALK_CORNERS[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// Truncating toward zero, as the grid's rectangle operations do.
int32_t CellOf(int32_t coordinate, int32_t origin, int32_t size) { return (coordinate - origin) / size; }

}  // namespace

CGrid::CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight)
    : m_left(left),
      m_top(top),
      m_cellWidth(cellWidth),
      m_cellHeight(cellHeight),
      m_hcells(std::max(hcells, 0)),
      m_vcells(std::max(vcells, 0)),
      m_cells(nullptr),
      m_cellCount(0) {
    const int64_t count = int64_t(m_hcells) * m_vcells;
    if (count > MAX_CELLS) m_hcells = m_vcells = 0;
    m_cellCount = m_hcells * m_vcells;
    if (m_cellCount > 0) m_cells = static_cast<int32_t*>(MM_ALLOC_ZERO(size_t(m_cellCount) * sizeof(int32_t), TAG));
}

CGrid::~CGrid() { MemoryManager_Free(m_cells); }

void CGrid::ClearAll() { std::fill(m_cells, m_cells + m_cellCount, GRID_CELL_FREE); }

void CGrid::ClearCell(int32_t h, int32_t v) {
    if (Inside(h, v)) At(h, v) = GRID_CELL_FREE;
}

void CGrid::AddCell(int32_t h, int32_t v) {
    if (Inside(h, v)) At(h, v) = GRID_CELL_BLOCKED;
}

int32_t CGrid::GetCell(int32_t h, int32_t v) const { return Inside(h, v) ? At(h, v) : GRID_CELL_BLOCKED; }

void CGrid::FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value) {
    if (!HasGeometry()) return;
    const int32_t firstH = std::max(CellOf(std::min(x1, x2), m_left, m_cellWidth), 0);
    const int32_t lastH = std::min(CellOf(std::max(x1, x2), m_left, m_cellWidth), m_hcells - 1);
    const int32_t firstV = std::max(CellOf(std::min(y1, y2), m_top, m_cellHeight), 0);
    const int32_t lastV = std::min(CellOf(std::max(y1, y2), m_top, m_cellHeight), m_vcells - 1);
    for (int32_t h = firstH; h <= lastH; ++h)
        for (int32_t v = firstV; v <= lastV; ++v) At(h, v) = value;
}

void CGrid::ClearRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    FillRectangle(x1, y1, x2, y2, GRID_CELL_FREE);
}

void CGrid::AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    FillRectangle(x1, y1, x2, y2, GRID_CELL_BLOCKED);
}

void CGrid::AddInstance(CInstance* instance, bool precise) {
    if (!HasGeometry()) return;
    instance->RefreshBoundingBox();
    if (!precise) {
        FillRectangle(instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom,
                      GRID_CELL_BLOCKED);
        return;
    }
    const int32_t firstH = std::max(CellOf(instance->bbox_left, m_left, m_cellWidth), 0);
    const int32_t lastH = std::min(CellOf(instance->bbox_right, m_left, m_cellWidth), m_hcells - 1);
    const int32_t firstV = std::max(CellOf(instance->bbox_top, m_top, m_cellHeight), 0);
    const int32_t lastV = std::min(CellOf(instance->bbox_bottom, m_top, m_cellHeight), m_vcells - 1);
    for (int32_t h = firstH; h <= lastH; ++h)
        for (int32_t v = firstV; v <= lastV; ++v) {
            if (At(h, v) == GRID_CELL_BLOCKED) continue;
            const float x1 = float(m_left + h * m_cellWidth);
            const float y1 = float(m_top + v * m_cellHeight);
            if (instance->CollisionRectangle(x1, y1, x1 + float(m_cellWidth - 1), y1 + float(m_cellHeight - 1), true))
                At(h, v) = GRID_CELL_BLOCKED;
        }
}

bool CGrid::ContainsPoint(int32_t x, int32_t y) const {
    return int64_t(x) >= m_left && int64_t(x) < int64_t(m_left) + int64_t(m_cellWidth) * m_hcells &&
           int64_t(y) >= m_top && int64_t(y) < int64_t(m_top) + int64_t(m_cellHeight) * m_vcells;
}

void CGrid::Expand(int32_t h, int32_t v, bool allowdiag) {
    const int32_t next = At(h, v) + 1;
    bool sideOpen[4];
    for (int32_t i = 0; i < 4; ++i) sideOpen[i] = Open(h + SIDES[i].dh, v + SIDES[i].dv);
    bool cornerOpen[4] = {};
    if (allowdiag)
        for (int32_t i = 0; i < 4; ++i) {
            const Corner& corner = SEARCH_CORNERS[i];
            cornerOpen[i] = sideOpen[corner.sideA] && sideOpen[corner.sideB] &&
                            Open(h + corner.offset.dh, v + corner.offset.dv);
        }
    auto mark = [&](Offset offset) {
        const int32_t nh = h + offset.dh;
        const int32_t nv = v + offset.dv;
        At(nh, nv) = next;
        Queue_Push(nh * m_vcells + nv);
    };
    for (int32_t i = 0; i < 4; ++i)
        if (sideOpen[i]) mark(SIDES[i]);
    for (int32_t i = 0; i < 4; ++i)
        if (cornerOpen[i]) mark(SEARCH_CORNERS[i].offset);
}

void CGrid::BuildRoute(CPath* path, int32_t start, int32_t goal, int32_t xs, int32_t ys, int32_t xg, int32_t yg,
                       bool allowdiag) {
    path->Clear();
    path->SetKind(PATH_KIND_STRAIGHT);
    path->SetClosed(false);
    path->AddPoint(float(xg), float(yg), ROUTE_SPEED);
    int32_t h = goal / m_vcells;
    int32_t v = goal % m_vcells;
    auto holds = [&](int32_t nh, int32_t nv, int32_t value) { return Inside(nh, nv) && At(nh, nv) == value; };
    while (h * m_vcells + v != start) {
        const int32_t wanted = At(h, v) - 1;
        bool moved = false;
        for (const Offset& side : SIDES)
            if (!moved && holds(h + side.dh, v + side.dv, wanted)) {
                h += side.dh;
                v += side.dv;
                moved = true;
            }
        // A corner step back is taken only past two open sides, so the route
        // never cuts the corner of a blocked cell the search went around.
        for (int32_t i = 0; allowdiag && !moved && i < 4; ++i) {
            const Offset& corner = WALK_CORNERS[i];
            if (holds(h + corner.dh, v + corner.dv, wanted) && GetCell(h + corner.dh, v) != GRID_CELL_BLOCKED &&
                GetCell(h, v + corner.dv) != GRID_CELL_BLOCKED) {
                h += corner.dh;
                v += corner.dv;
                moved = true;
            }
        }
        if (!moved) break;
        if (h * m_vcells + v != start)
            path->AddPoint(float(m_left + h * m_cellWidth + m_cellWidth / 2),
                           float(m_top + v * m_cellHeight + m_cellHeight / 2), ROUTE_SPEED);
    }
    path->AddPoint(float(xs), float(ys), ROUTE_SPEED);
    path->Reverse();
}

void CGrid::ResetSearch() {
    for (int32_t i = 0; i < m_cellCount; ++i)
        if (m_cells[i] > 0) m_cells[i] = GRID_CELL_FREE;
}

bool CGrid::ComputePath(CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool allowdiag) {
    if (!path || !HasGeometry() || !ContainsPoint(xs, ys) || !ContainsPoint(xg, yg)) return false;
    const int32_t sh = CellOf(xs, m_left, m_cellWidth), sv = CellOf(ys, m_top, m_cellHeight);
    const int32_t gh = CellOf(xg, m_left, m_cellWidth), gv = CellOf(yg, m_top, m_cellHeight);
    if (At(sh, sv) == GRID_CELL_BLOCKED || At(gh, gv) == GRID_CELL_BLOCKED) return false;
    const int32_t start = sh * m_vcells + sv;
    const int32_t goal = gh * m_vcells + gv;
    Queue_Empty();
    At(sh, sv) = 1;
    Queue_Push(start);
    bool found = false;
    for (int32_t cell = Queue_Pop(); cell >= 0; cell = Queue_Pop()) {
        if (cell == goal) {
            found = true;
            break;
        }
        Expand(cell / m_vcells, cell % m_vcells, allowdiag);
    }
    if (found) BuildRoute(path, start, goal, xs, ys, xg, yg, allowdiag);
    ResetSearch();
    return found;
}

// ---- the grid table ---------------------------------------------------------------------

int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                          int32_t cellHeight) {
    int32_t id = 0;
    while (id < g_gridCount && g_grids[id]) ++id;
    if (id == g_gridCount) {
        MemoryManager_ReallocPtr(g_grids, size_t(g_gridCount + 1) * sizeof(CGrid*), TAG, __LINE__);
        ++g_gridCount;
    }
    g_grids[id] = new CGrid(left, top, hcells, vcells, cellWidth, cellHeight);
    return id;
}

CGrid* MotionGrid_Get(int32_t id) { return id >= 0 && id < g_gridCount ? g_grids[id] : nullptr; }

void MotionGrid_Destroy(int32_t id) {
    if (CGrid* grid = MotionGrid_Get(id)) {
        delete grid;
        g_grids[id] = nullptr;
    }
}

void MotionGrid_ClearAll(int32_t id) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearAll();
}

void MotionGrid_ClearCell(int32_t id, int32_t h, int32_t v) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearCell(h, v);
}

void MotionGrid_ClearRectangle(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearRectangle(x1, y1, x2, y2);
}

void MotionGrid_AddCell(int32_t id, int32_t h, int32_t v) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->AddCell(h, v);
}

int32_t MotionGrid_GetCell(int32_t id, int32_t h, int32_t v) {
    const CGrid* grid = MotionGrid_Get(id);
    return grid ? grid->GetCell(h, v) : GRID_CELL_BLOCKED;
}

void MotionGrid_AddRectangle(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->AddRectangle(x1, y1, x2, y2);
}

void MotionGrid_AddInstance(int32_t id, CInstance* instance, bool precise) {
    if (CGrid* grid = MotionGrid_Get(id); grid && instance) grid->AddInstance(instance, precise);
}

bool MotionGrid_Path(int32_t id, CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool allowdiag) {
    CGrid* grid = MotionGrid_Get(id);
    return grid && grid->ComputePath(path, xs, ys, xg, yg, allowdiag);
}

void MotionGrid_FreeAll() {
    for (int32_t i = 0; i < g_gridCount; ++i) delete g_grids[i];
    MemoryManager_Free(g_grids);
    g_grids = nullptr;
    g_gridCount = 0;
    MemoryManager_Free(g_queue);
    g_queue = nullptr;
    g_queueCapacity = -1;
    Queue_Empty();
}
