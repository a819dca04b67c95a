#include "world/map/MapGrid.h"

#include "Code/ValueArray.h"
#include "Object/ZqObjectBase.h"

namespace worldmap {

int32_t GridIndex(const rt::Val& x, const rt::Val& y) noexcept { return x.i32() * ARRAY_ROW_STRIDE + y.i32(); }

rt::Val GridCell(rt::GVar grid, const rt::Val& x, const rt::Val& y) noexcept {
    DynValue* slot = GlobalInstance->GetSlotRef(grid.slot);
    const DynValue* element = Value_ArrayElement(slot, GridIndex(x, y));
    if (!element || element == slot) return rt::Val();
    return rt::Val(*element);
}

namespace {
// Null for a negative index, which names no cell.
DynValue* CellForWrite(rt::GVar grid, int32_t index) noexcept {
    DynValue* element = Value_ArrayElementForWrite(GlobalInstance->GetSlotRef(grid.slot), index);
    if (element && Value_NeedsRelease(element)) Value_Free(element);
    return element;
}
}  // namespace

void SetGridText(rt::GVar grid, int32_t index, const char* text) noexcept {
    if (DynValue* cell = CellForWrite(grid, index)) Value_SetString(cell, text);
}

void SetGridReal(rt::GVar grid, int32_t index, double value) noexcept {
    if (DynValue* cell = CellForWrite(grid, index)) Value_SetReal(cell, value);
}

bool IsChar(const rt::Val& v, char ch) noexcept {
    const char* text = v.text();
    return text && text[0] == ch && text[1] == '\0';
}

}  // namespace worldmap
