// The layer update of each step and the drawing of a room by layer.
#include <algorithm>
#include <cmath>

#include "Background/Background_Main.h"
#include "Graphics/Graphics_Draw.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Script/Script_Main.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

void Layer_UpdateRoom(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    for (CLayer* layer = data->head; layer; layer = layer->next) {
        layer->timing.Update();
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        const float fps = float(layer->timing.GetFPS());
        for (CLayerElement* e = layer->elements.head; e; e = e->next) {
            if (e->kind == LAYER_ELEMENT_SPRITE) {
                auto* s = static_cast<CLayerSpriteElement*>(e);
                if (fps > 0.0f) s->frame += s->speed / fps;
            } else if (e->kind == LAYER_ELEMENT_BACKGROUND) {
                auto* b = static_cast<CLayerBackgroundElement*>(e);
                if (b->data && fps > 0.0f) b->data->frame += b->data->speed / fps;
            } else if (e->kind == LAYER_ELEMENT_TILEMAP) {
                auto* map = static_cast<CLayerTilemapElement*>(e);
                if (const CBackground* set = Background_Get(map->tileset)) {
                    // A tile set without a frame time or frames does not animate.
                    const int64_t frameTime = set->GetFrameTime();
                    const int64_t frames = set->GetFramesPerTile();
                    const int64_t elapsed = layer->timing.total < 0 ? 0 : layer->timing.total;
                    map->frame = frameTime > 0 && frames > 0 ? int32_t((elapsed / frameTime) % frames) : 0;
                }
            }
        }
    }
}

namespace {

constexpr uint32_t TILE_INDEX_MASK = 0x0007FFFFu;
constexpr uint32_t TILE_MIRROR = 0x10000000u;
constexpr uint32_t TILE_FLIP = 0x20000000u;
constexpr uint32_t TILE_ROTATE = 0x40000000u;

// The tile of the set's image that a cell word shows at an animation frame;
// 0 shows nothing.
int32_t ShownTile(const CBackground* set, uint32_t word, int32_t frame) {
    const uint32_t tile = word & TILE_INDEX_MASK;
    if (tile == 0) return 0;
    return set->GetTileId(int64_t(tile) * set->GetFramesPerTile() + frame);
}

// One tile of the set's image at (x, y): mirrored, flipped and turned a
// quarter clockwise as the word says, always inside the tile's own cell
// (a turned tile covers tile height × tile width from the same corner).
void DrawShownTile(const CBackground* set, int32_t shown, uint32_t word, float x, float y) {
    const int32_t columns = set->GetTileColumns();
    if (shown <= 0 || columns <= 0) return;
    const float w = float(set->GetTileWidth()), h = float(set->GetTileHeight());
    const float bx = float(set->GetBorderX()), by = float(set->GetBorderY());
    const float left = float(shown % columns) * (w + 2.0f * bx) + bx;
    const float top = float(shown / columns) * (h + 2.0f * by) + by;
    const float sx = (word & TILE_MIRROR) ? -1.0f : 1.0f;
    const float sy = (word & TILE_FLIP) ? -1.0f : 1.0f;
    constexpr uint32_t WHITE = 0xFFFFFFu;
    if (word & TILE_ROTATE)
        set->DrawGeneral(left, top, w, h, x + (h / 2 + sy * h / 2), y + (w / 2 - sx * w / 2), sx, sy, -90.0f, WHITE,
                         WHITE, WHITE, WHITE, 1.0f);
    else
        set->DrawGeneral(left, top, w, h, x + (w / 2 - sx * w / 2), y + (h / 2 - sy * h / 2), sx, sy, 0.0f, WHITE,
                         WHITE, WHITE, WHITE, 1.0f);
}

// A cell number from a position in cells, kept far inside the integer
// range (a map placed at a huge or undefined position draws nothing).
int64_t CellFloor(double cells) {
    if (!(cells > -1e15)) return cells != cells ? -1 : -1000000000000000;
    return cells > 1e15 ? 1000000000000000 : int64_t(std::floor(cells));
}

}  // namespace

void Layer_DrawTile(const CBackground* set, uint32_t word, int32_t frame, float x, float y) {
    if (!set) return;
    const int32_t frames = set->GetFramesPerTile();
    if (frames <= 0) return;
    frame %= frames;
    if (frame < 0) frame += frames;
    word &= TilemapGlobalMask;
    DrawShownTile(set, ShownTile(set, word, frame), word, x, y);
}

void Layer_DrawTilemap(const CLayer* layer, const CLayerTilemapElement* map, float x, float y) {
    const CBackground* set = map ? Background_Get(map->tileset) : nullptr;
    if (!set || !map->cells || map->width <= 0 || map->height <= 0) return;
    const float ox = layer ? map->x + layer->x : x;
    const float oy = layer ? map->y + layer->y : y;
    const float w = float(set->GetTileWidth()), h = float(set->GetTileHeight());
    const uint32_t mask = map->mask & TilemapGlobalMask;
    // Only the cells that can touch the visible rectangle; one cell of
    // slack on the right and bottom.
    int64_t firstColumn = 0, endColumn = map->width, firstRow = 0, endRow = map->height;
    if (w > 0.0f && h > 0.0f) {
        const ViewBounds& view = GR_D3D_GetWorldViewBounds();
        firstColumn = std::max<int64_t>(0, CellFloor((double(view.left) - ox) / w));
        endColumn = std::min<int64_t>(map->width, CellFloor((double(view.right) - ox + w) / w));
        firstRow = std::max<int64_t>(0, CellFloor((double(view.top) - oy) / h));
        endRow = std::min<int64_t>(map->height, CellFloor((double(view.bottom) - oy + h) / h));
    }
    for (int64_t row = firstRow; row < endRow; ++row)
        for (int64_t column = firstColumn; column < endColumn; ++column) {
            const uint32_t word = map->cells[size_t(column) + size_t(row) * size_t(map->width)] & mask;
            const int32_t shown = ShownTile(set, word, map->frame);
            if (shown > 0) DrawShownTile(set, shown, word, ox + float(column) * w, oy + float(row) * h);
        }
}

namespace {

void DrawBackground(const CRoom* room, const CLayer* layer, const LayerBackgroundData& d) {
    if (!d.visible) return;
    CSprite* sprite = Sprite_Get(d.sprite);
    if (!sprite) return;
    const int32_t frame = int32_t(std::floor(d.frame));
    if (d.htiled || d.vtiled)
        sprite->DrawTiled(frame, layer->x, layer->y, d.xscale, d.yscale, d.htiled, d.vtiled, 0.0f, 0.0f,
                          float(room->width), float(room->height), d.blend, d.alpha);
    else
        sprite->DrawExt(frame, layer->x, layer->y, d.xscale, d.yscale, 0.0f, d.blend, d.alpha);
}

void DrawElement(const CRoom* room, const CLayer* layer, CLayerElement* e) {
    switch (e->kind) {
    case LAYER_ELEMENT_BACKGROUND:
        if (auto* b = static_cast<CLayerBackgroundElement*>(e); b->data) DrawBackground(room, layer, *b->data);
        break;
    case LAYER_ELEMENT_INSTANCE: {
        CInstance* instance = static_cast<CLayerInstanceElement*>(e)->instance;
        if (instance && GR_Draw_IsDrawable(instance)) GR_Draw_Instance(instance, true);
        break;
    }
    case LAYER_ELEMENT_SPRITE: {
        auto* s = static_cast<CLayerSpriteElement*>(e);
        if (CSprite* sprite = Sprite_Get(s->sprite))
            sprite->DrawExt(int32_t(std::floor(s->frame)), s->x + layer->x, s->y + layer->y, s->xscale, s->yscale,
                            s->angle, s->blend & 0xFFFFFFu, s->alpha);
        break;
    }
    case LAYER_ELEMENT_TILE: {
        auto* t = static_cast<CLayerTileElement*>(e);
        if (!t->visible) break;
        if (CSprite* sprite = Sprite_Get(t->sprite))
            sprite->DrawPart(0, float(t->left), float(t->top), float(t->width), float(t->height), t->x + layer->x,
                             t->y + layer->y, t->xscale, t->yscale, t->blend & 0xFFFFFFu, t->alpha);
        break;
    }
    case LAYER_ELEMENT_TILEMAP:
        Layer_DrawTilemap(layer, static_cast<CLayerTilemapElement*>(e), 0.0f, 0.0f);
        break;
    case LAYER_ELEMENT_PARTICLES:
        ParticleSystem_DrawIfAutomatic(static_cast<CLayerParticleElement*>(e)->systemId);
        break;
    default: break;
    }
}

void RunLayerScript(int32_t script) {
    if (script < 0) return;
    CInstance* self = Layer_ScriptInstance();
    DynValue result = Value_Undefined();
    Script_Perform(script, self, self, 0, &result, nullptr);
    Value_Release(&result);
}

// Scripts and Draw events may destroy layers and elements, so the walk
// finds the layer and each next element by id again.
void DrawLayer(CRoom* room, int32_t layerId) {
    CLayer* layer = Layer_FindById(room, layerId);
    const int32_t endScript = layer->endScript;
    GR_Set_Depth(float(LayerDrawDepthForced ? LayerForcedDrawDepth : layer->depth));
    // A layer without a shader draws with whatever shader is current.
    ShaderRecord* shader = layer->shader >= 0 ? Shader_Get(layer->shader) : nullptr;
    if (shader) GR_Shader_Set(shader);
    RunLayerScript(layer->beginScript);
    layer = Layer_FindById(room, layerId);
    for (CLayerElement* e = layer ? layer->elements.head : nullptr; e;) {
        const int32_t following = e->next ? e->next->id : -1;
        DrawElement(room, layer, e);
        layer = Layer_FindById(room, layerId);
        CLayerElement* next = following < 0 ? nullptr : Layer_FindElementById(room, following);
        e = layer && next && next->layer == layer ? next : nullptr;
    }
    layer = Layer_FindById(room, layerId);
    RunLayerScript(layer ? layer->endScript : endScript);
    if (shader) GR_Shader_Reset();
}

}  // namespace

void Layer_DrawRoom(CRoom* room) {
    CRoomLayers* data = Layer_RoomData(room);
    if (!data) return;
    for (CLayer* layer = data->tail; layer;) {
        const int32_t nextId = layer->prev ? layer->prev->id : -1;
        if (layer->visible) DrawLayer(room, layer->id);
        layer = nextId < 0 ? nullptr : Layer_FindById(room, nextId);
    }
}
