#include "world/effects/SurfaceOwners.h"

#include <vector>

#include "Graphics/Graphics_Surface.h"
#include "Object/Instance.h"

namespace effects {

namespace {

struct Held {
    CInstance* owner;
    int32_t slot;
    int32_t surface;
};

// A handful of entries at most (one engine, one filter per room).
std::vector<Held>& Table() {
    static std::vector<Held> table;
    return table;
}

void ReleaseOwned(CInstance* instance) {
    std::vector<Held>& table = Table();
    for (size_t i = 0; i < table.size();) {
        if (table[i].owner != instance) {
            ++i;
            continue;
        }
        if (GR_Surface_Exists(table[i].surface)) GR_Surface_Free(table[i].surface, false);
        table[i] = table.back();
        table.pop_back();
    }
}

void Install() {
    if (!g_InstanceDeletedHook) g_InstanceDeletedHook = ReleaseOwned;
}

}  // namespace

void SurfaceOwners_Hold(rt::Ctx& c, rt::IVar v, const rt::Val& surface) {
    Install();
    SurfaceOwners_Drop(c, v);
    Table().push_back({c.self, v.slot, surface.i32()});
}

void SurfaceOwners_Drop(rt::Ctx& c, rt::IVar v) {
    std::vector<Held>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].owner != c.self || table[i].slot != v.slot) continue;
        table[i] = table.back();
        table.pop_back();
        return;
    }
}

int SurfaceOwners_Count() { return int(Table().size()); }

}  // namespace effects
