#include "Graphics/Graphics_Draw.h"

#include <algorithm>
#include <cmath>

#include "Background/Background_Main.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Primitive.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Room/Room_Tile.h"
#include "Run/Run_Event.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

CInstance* GR_DrawingInstance = nullptr;

namespace {

// Depths beyond this still draw in order, with this z.
constexpr float NEAREST_DRAW_Z = 11000.0f;

void SetDrawDepth(float depth) { GR_Set_Depth(std::min(depth, NEAREST_DRAW_Z)); }

// The per-event lists hold only the ordinary Draw event, so the others are
// looked for among the objects: far fewer than the instances in a big room.
bool AnyObjectHas(int32_t type, int32_t number) {
    ObjectHashIterator objects;
    for (const CObject* object = objects.Next(); object; object = objects.Next())
        if (object->HasEvent(type, number)) return true;
    return false;
}

bool Overlaps(float x0, float y0, float x1, float y1, const ViewBounds& rect) {
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float top = std::min(y0, y1), bottom = std::max(y0, y1);
    return left <= float(rect.right) && top <= float(rect.bottom) && right >= float(rect.left) &&
           bottom >= float(rect.top);
}

void DrawTileIfSeen(const RoomTile& tile, const ViewBounds& rect) {
    SetDrawDepth(tile.depth);
    if (Overlaps(tile.x, tile.y, tile.x + float(tile.width) * tile.xscale, tile.y + float(tile.height) * tile.yscale,
                 rect))
        Room_DrawTile(tile);
}

// Steps back from `instance` to the nearest drawable one (itself included).
CInstance* Drawable(CInstance* instance) {
    while (instance && !GR_Draw_IsDrawable(instance)) instance = instance->prev;
    return instance;
}

// Draws the automatically drawn particle systems at `depth` (with those
// within the same-depth margin) and answers the next depth below them.
float DrawParticleSystems(float depth) {
    constexpr float SAME_DEPTH = 0.01f;
    SetDrawDepth(depth);
    ParticleSystem_DrawAtDepth(depth);
    float next = ParticleSystem_NextDepthBelow(depth);
    while (next > PARTICLE_NO_DEPTH && depth - next < SAME_DEPTH) next = ParticleSystem_NextDepthBelow(next);
    return next;
}

}  // namespace

void GR_Draw_ClearToWindowColour() { GR_Draw_Clear(GR_Window_Get_Colour() & 0xFFFFFFu); }

bool GR_Draw_IsDrawable(const CInstance* instance) {
    return !instance->marked && !instance->deactivated && instance->visible;
}

void GR_Draw_Instance(CInstance* instance, bool floorFrame) {
    if (instance->object && instance->object->HasEvent(EVENT_DRAW, DRAW_EVENT_NORMAL)) {
        Instance_PerformEvent(instance, instance, EVENT_DRAW, DRAW_EVENT_NORMAL);
        return;
    }
    CSprite* sprite = Sprite_Get(instance->sprite_index);
    if (!sprite) return;
    GR_DrawingInstance = instance;
    if (instance->image_xscale == 1.0f && instance->image_yscale == 1.0f && instance->image_angle == 0.0f &&
        instance->image_blend == 0xFFFFFFu && instance->image_alpha == 1.0f) {
        const float index = floorFrame ? std::floor(instance->image_index) : instance->image_index;
        sprite->Draw(int32_t(index), instance->x, instance->y);
    } else {
        sprite->DrawExt(int32_t(instance->image_index), instance->x, instance->y, instance->image_xscale,
                        instance->image_yscale, instance->image_angle, instance->image_blend, instance->image_alpha);
    }
    GR_DrawingInstance = nullptr;
}

void GR_Draw_ByDepth(const ViewBounds& rect) {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    CInstance* instance = room->active.last;
    int32_t tile = 0;
    float particles = ParticleSystem_MaxDepth();
    for (;;) {
        instance = Drawable(instance);
        while (tile < room->tile_count && !room->tiles[tile].visible) ++tile;
        const bool tileLeft = tile < room->tile_count;
        // Particle systems go before instances and tiles that are nearer.
        if (particles > PARTICLE_NO_DEPTH && (!instance || particles > float(instance->depth)) &&
            (!tileLeft || particles > float(room->tiles[tile].depth))) {
            particles = DrawParticleSystems(particles);
            continue;
        }
        if (!instance && !tileLeft) break;
        if (tileLeft && (!instance || room->tiles[tile].depth > instance->depth)) {
            DrawTileIfSeen(room->tiles[tile], rect);
            ++tile;
        } else {
            // The instance may unlink itself while its event runs.
            CInstance* next = instance->prev;
            SetDrawDepth(instance->depth);
            GR_Draw_Instance(instance, true);
            instance = next;
        }
    }
    GR_Batch_Flush();
}

void GR_Draw_InstancesOnly() {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    // Outside 3D mode the instances keep the depth they find; particle
    // systems set their own and give it back.
    const float depth = GR_Depth;
    float particles = ParticleSystem_MaxDepth();
    for (CInstance* instance = room->active.last; instance;) {
        CInstance* next = instance->prev;
        if (next) Instance_PrefetchAhead(instance, next);
        if (GR_Draw_IsDrawable(instance)) {
            if (particles > PARTICLE_NO_DEPTH && particles > float(instance->depth)) {
                while (particles > PARTICLE_NO_DEPTH && particles > float(instance->depth))
                    particles = DrawParticleSystems(particles);
                GR_Set_Depth(depth);
            }
            if (GR_3DMode) SetDrawDepth(instance->depth);
            GR_Draw_Instance(instance, false);
        }
        instance = next;
    }
    while (particles > PARTICLE_NO_DEPTH) particles = DrawParticleSystems(particles);
}

bool GR_Draw_PreDraw_Event(const ViewBounds& rect, int32_t type, int32_t number, bool clearFirst) {
    GR_ViewBounds = rect;
    GR_D3D_InvalidateWorldBounds();
    if (!Run_CurrentRoom || !AnyObjectHas(type, number)) return false;
    bool cleared = false;
    for (CInstance* instance = Run_CurrentRoom->active.last; instance;) {
        CInstance* next = instance->prev;
        if (GR_Draw_IsDrawable(instance) && instance->object && instance->object->HasEvent(type, number)) {
            if (clearFirst && !cleared) {
                GR_Draw_ClearToWindowColour();
                cleared = true;
            }
            Instance_PerformEvent(instance, instance, type, number);
        }
        instance = next;
    }
    return cleared;
}

void GR_Draw_Event_All(const ViewBounds& rect, int32_t type, int32_t number) {
    GR_Draw_PreDraw_Event(rect, type, number, false);
}

void GR_Draw_Backgrounds(const ViewBounds& rect, bool foregrounds) {
    const CRoom* room = Run_CurrentRoom;
    if (!room) return;
    GR_ViewBounds = rect;
    for (const RoomBackground& slot : room->backgrounds) {
        if (!slot.visible || (slot.foreground != 0) != foregrounds) continue;
        const CBackground* background = Background_Get(slot.index);
        TPageEntry* entry = background ? background->GetPageEntry() : nullptr;
        if (!entry) continue;
        GR_TPage_DrawTiled(entry, 0.0f, 0.0f, slot.x, slot.y, slot.xscale, slot.yscale, slot.htiled != 0,
                           slot.vtiled != 0, slot.blend, slot.alpha);
    }
}
