// Motion-planning grids: a coarse grid of cells laid over part of the room,
// cells blocked by hand, by rectangle or by the instances on them, and the
// shortest route through free cells written into a path. Grids are named by
// the index of their slot in the grid table; a destroyed grid's slot is
// reused by the next creation.
#pragma once

#include <cstdint>

class CInstance;
class CPath;

constexpr int32_t GRID_CELL_FREE = 0;
constexpr int32_t GRID_CELL_BLOCKED = -1;

class CGrid {
public:
    // Every cell free. A negative number of cells counts as none.
    CGrid(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth, int32_t cellHeight);
    virtual ~CGrid();
    CGrid(const CGrid&) = delete;
    CGrid& operator=(const CGrid&) = delete;

    void ClearAll();
    // Cells outside the grid are ignored, and read as blocked.
    void ClearCell(int32_t h, int32_t v);
    void AddCell(int32_t h, int32_t v);
    int32_t GetCell(int32_t h, int32_t v) const;
    // Room rectangles, corners in either order; clipped to the grid.
    void ClearRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void AddRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Blocks the cells under the instance's bounding box; with `precise`
    // only those whose rectangle the instance really meets.
    void AddInstance(CInstance* instance, bool precise);
    // A breadth-first search from the start point's cell to the goal's; the
    // route (start, cell centres, goal) replaces the path's points only when
    // found. Every cell is 0 or -1 again afterwards.
    bool ComputePath(CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool allowdiag);

    // A filled rectangle per cell: red when blocked, green when free.
    void Draw() const;

    int32_t HCells() const { return m_hcells; }
    int32_t VCells() const { return m_vcells; }

private:
    bool Inside(int32_t h, int32_t v) const { return h >= 0 && h < m_hcells && v >= 0 && v < m_vcells; }
    int32_t& At(int32_t h, int32_t v) { return m_cells[h * m_vcells + v]; }
    int32_t At(int32_t h, int32_t v) const { return m_cells[h * m_vcells + v]; }
    // Whether the cell qualifies for the next search ring: inside and free.
    bool Open(int32_t h, int32_t v) const { return Inside(h, v) && At(h, v) == GRID_CELL_FREE; }
    bool HasGeometry() const { return m_cellWidth > 0 && m_cellHeight > 0; }
    bool ContainsPoint(int32_t x, int32_t y) const;
    void FillRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value);
    void Expand(int32_t h, int32_t v, bool allowdiag);
    void BuildRoute(CPath* path, int32_t start, int32_t goal, int32_t xs, int32_t ys, int32_t xg, int32_t yg,
                    bool allowdiag);
    void ResetSearch();

    int32_t m_left;
    int32_t m_top;
    int32_t m_cellWidth;
    int32_t m_cellHeight;
    int32_t m_hcells;
    int32_t m_vcells;
    int32_t* m_cells;
    int32_t m_cellCount;
};

// The table; every routine but Create ignores an id that names no grid.
int32_t MotionGrid_Create(int32_t left, int32_t top, int32_t hcells, int32_t vcells, int32_t cellWidth,
                          int32_t cellHeight);
void MotionGrid_Destroy(int32_t id);
CGrid* MotionGrid_Get(int32_t id);
void MotionGrid_ClearAll(int32_t id);
void MotionGrid_ClearCell(int32_t id, int32_t h, int32_t v);
void MotionGrid_ClearRectangle(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddCell(int32_t id, int32_t h, int32_t v);
// -1 for no grid.
int32_t MotionGrid_GetCell(int32_t id, int32_t h, int32_t v);
void MotionGrid_AddRectangle(int32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void MotionGrid_AddInstance(int32_t id, CInstance* instance, bool precise);
// False for no grid.
bool MotionGrid_Path(int32_t id, CPath* path, int32_t xs, int32_t ys, int32_t xg, int32_t yg, bool allowdiag);
void MotionGrid_Draw(int32_t id);
// Destroys every grid, frees the table and the search queue (game end).
void MotionGrid_FreeAll();
