#include "world/map/MapGrid.h"

#include "Code/ValueArray.h"
#include "Object/ZqObjectBase.h"

namespace worldmap {

rt::Val GridCell(rt::GVar grid, const rt::Val& x, const rt::Val& y) noexcept {
    DynValue* slot = GlobalInstance->GetSlotRef(grid.slot);
    const DynValue* element = Value_ArrayElement(slot, x.i32() * ARRAY_ROW_STRIDE + y.i32());
    if (!element || element == slot) return rt::Val();
    return rt::Val(*element);
}

bool IsChar(const rt::Val& v, char ch) noexcept {
    const char* text = v.text();
    return text && text[0] == ch && text[1] == '\0';
}

}  // namespace worldmap
