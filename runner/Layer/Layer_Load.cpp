// The layer records inside a ROOM record. Every offset and count is checked
// against the container; a record that lies outside it is skipped.
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_LoadReader.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr size_t LAYER_HEAD_SIZE = 36;
constexpr size_t BACKGROUND_SIZE = 36;
constexpr size_t TILE_RECORD_SIZE = 48;
constexpr size_t SPRITE_RECORD_SIZE = 40;

enum : int32_t { KIND_BACKGROUND = 1, KIND_INSTANCES = 2, KIND_ASSETS = 3, KIND_TILEMAP = 4 };

uint32_t U32(const IFF_Reader& form, size_t at) {
    uint32_t v = 0;
    form.U32(at, &v);
    return v;
}
int32_t I32(const IFF_Reader& form, size_t at) { return int32_t(U32(form, at)); }
float F32(const IFF_Reader& form, size_t at) {
    float v = 0.0f;
    form.F32(at, &v);
    return v;
}
const char* Text(const IFF_Reader& form, uint32_t offset) {
    const char* text = nullptr;
    return form.String(offset, &text) ? text : nullptr;
}

void LoadBackground(CRoom* room, CLayer* layer, const IFF_Reader& form, uint32_t at) {
    if (!form.Fits(at + LAYER_HEAD_SIZE, BACKGROUND_SIZE)) return;
    auto* element = static_cast<CLayerBackgroundElement*>(Layer_NewElement(LAYER_ELEMENT_BACKGROUND));
    auto* d = new LayerBackgroundData();
    d->visible = I32(form, at + 36) != 0;
    d->flag = I32(form, at + 40) != 0;
    d->sprite = I32(form, at + 44);
    d->htiled = I32(form, at + 48) != 0;
    d->vtiled = I32(form, at + 52) != 0;
    const bool stretch = I32(form, at + 56) != 0;
    const uint32_t colour = U32(form, at + 60);
    d->blend = colour & 0xFFFFFFu;
    d->alpha = float(colour >> 24) / 255.0f;
    d->frame = F32(form, at + 64);
    d->speed = F32(form, at + 68);
    if (stretch)
        if (CSprite* sprite = Sprite_Get(d->sprite)) {
            if (sprite->GetWidth() > 0) d->xscale = float(double(room->width) / double(sprite->GetWidth()));
            if (sprite->GetHeight() > 0) d->yscale = float(double(room->height) / double(sprite->GetHeight()));
        }
    element->data = d;
    element->name = layer->name;
    Layer_AddElement(room, layer, element, false);
}

void LoadInstances(CRoom* room, CLayer* layer, const IFF_Reader& form, uint32_t at) {
    uint32_t count = 0;
    if (!form.Count(at + LAYER_HEAD_SIZE, 4, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        auto* element = static_cast<CLayerInstanceElement*>(Layer_NewElement(LAYER_ELEMENT_INSTANCE));
        element->instanceId = I32(form, at + 40 + 4 * size_t(i));
        element->id = NextLayerElementId++;
        Layer_AppendElement(room, layer, element);
    }
}

// The record offsets of a list {count, offsets}, each checked to hold `size` bytes.
template <typename Each>
void ForEachRecord(const IFF_Reader& form, uint32_t list, size_t size, Each each) {
    uint32_t count = 0;
    if (list == 0 || !form.Count(list, 4, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = U32(form, list + 4 + 4 * size_t(i));
        if (form.Record(record, size)) each(record);
    }
}

void LoadAssets(CRoom* room, CLayer* layer, const IFF_Reader& form, uint32_t at) {
    if (!form.Fits(at + LAYER_HEAD_SIZE, 8)) return;
    ForEachRecord(form, U32(form, at + 36), TILE_RECORD_SIZE, [&](uint32_t r) {
        auto* tile = static_cast<CLayerTileElement*>(Layer_NewElement(LAYER_ELEMENT_TILE));
        tile->x = float(I32(form, r));
        tile->y = float(I32(form, r + 4));
        tile->sprite = I32(form, r + 8);
        tile->left = I32(form, r + 12);
        tile->top = I32(form, r + 16);
        tile->width = I32(form, r + 20);
        tile->height = I32(form, r + 24);
        tile->xscale = F32(form, r + 36);
        tile->yscale = F32(form, r + 40);
        const uint32_t colour = U32(form, r + 44);
        tile->blend = colour & 0xFFFFFFu;
        tile->alpha = float(colour >> 24) / 255.0f;
        tile->visible = true;
        Layer_AddElement(room, layer, tile, false);
    });
    ForEachRecord(form, U32(form, at + 40), SPRITE_RECORD_SIZE, [&](uint32_t r) {
        auto* sprite = static_cast<CLayerSpriteElement*>(Layer_NewElement(LAYER_ELEMENT_SPRITE));
        sprite->name = Text(form, U32(form, r));
        sprite->sprite = I32(form, r + 4);
        sprite->x = float(I32(form, r + 8));
        sprite->y = float(I32(form, r + 12));
        sprite->xscale = F32(form, r + 16);
        sprite->yscale = F32(form, r + 20);
        const uint32_t colour = U32(form, r + 24);
        sprite->blend = colour & 0xFFFFFFu;
        sprite->alpha = float(colour >> 24) / 255.0f;
        sprite->speed = F32(form, r + 28);
        sprite->frame = F32(form, r + 32);
        sprite->angle = F32(form, r + 36);
        sprite->id = NextLayerElementId++;
        Layer_AppendElement(room, layer, sprite);
    });
}

void LoadTilemap(CRoom* room, CLayer* layer, const IFF_Reader& form, uint32_t at) {
    if (!form.Fits(at + LAYER_HEAD_SIZE, 12)) return;
    const int32_t width = I32(form, at + 40);
    const int32_t height = I32(form, at + 44);
    if (width < 0 || height < 0) return;
    const uint64_t cells = uint64_t(width) * uint64_t(height);
    if (!form.Fits(at + 48, size_t(cells * 4))) return;
    auto* map = static_cast<CLayerTilemapElement*>(Layer_NewElement(LAYER_ELEMENT_TILEMAP));
    map->tileset = I32(form, at + 36);
    map->width = width;
    map->height = height;
    // The words are read out rather than used in place: the container bytes
    // are neither aligned for 32-bit access nor in our byte order on every host.
    if (cells > 0) {
        map->cells = new uint32_t[cells];
        map->ownsCells = true;
        for (uint64_t i = 0; i < cells; ++i) map->cells[i] = U32(form, at + 48 + 4 * size_t(i));
    }
    map->name = layer->name;
    Layer_AddElement(room, layer, map, false);
}

}  // namespace

void Room_LoadLayers(CRoom* room, const IFF_Reader& form, uint32_t list) {
    Layer_InitPools();
    uint32_t count = 0;
    if (!room || list == 0 || !form.Count(list, 4, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = U32(form, list + 4 + 4 * size_t(i));
        if (!form.Record(at, LAYER_HEAD_SIZE)) continue;
        CLayer* layer = Layer_NewLayer();
        layer->name = Text(form, U32(form, at));
        layer->id = I32(form, at + 4);
        const int32_t kind = I32(form, at + 8);
        layer->depth = I32(form, at + 12);
        layer->x = F32(form, at + 16);
        layer->y = F32(form, at + 20);
        layer->hspeed = F32(form, at + 24);
        layer->vspeed = F32(form, at + 28);
        layer->visible = I32(form, at + 32) != 0;
        switch (kind) {
        case KIND_BACKGROUND: LoadBackground(room, layer, form, at); break;
        case KIND_INSTANCES: LoadInstances(room, layer, form, at); break;
        case KIND_ASSETS: LoadAssets(room, layer, form, at); break;
        case KIND_TILEMAP: LoadTilemap(room, layer, form, at); break;
        default: break;
        }
        Layer_Insert(room, layer);
        if (layer->id > MaxLoadedLayerId) MaxLoadedLayerId = layer->id;
    }
}
