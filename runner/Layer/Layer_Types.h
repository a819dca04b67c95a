// The records of room layers: a layer, the element head shared by every
// element kind, and the kind-specific element records. Every field starts at
// the value given here, also when a record comes back from its pool.
#pragma once

#include <cstdint>

#include "Run/Run_Timing.h"

class CInstance;

enum LayerElementKind : uint32_t {
    LAYER_ELEMENT_BACKGROUND = 1,
    LAYER_ELEMENT_INSTANCE = 2,
    LAYER_ELEMENT_RESERVED = 3,
    LAYER_ELEMENT_SPRITE = 4,
    LAYER_ELEMENT_TILEMAP = 5,
    LAYER_ELEMENT_PARTICLES = 6,
    LAYER_ELEMENT_TILE = 7,
};

struct CLayer;

struct CLayerElement {
    uint32_t kind = 0;
    int32_t id = -1;
    bool active = false;
    const char* name = nullptr;  // never owned: game data or the layer's name
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;
};

struct LayerBackgroundData {
    bool visible = true;
    bool flag = false;  // kept from the room data; nothing here reads it
    int32_t sprite = -1;
    bool htiled = false;
    bool vtiled = false;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t blend = 0xFFFFFFFFu;
    float alpha = 1.0f;
    float frame = 0.0f;
    float speed = 1.0f;
};

struct CLayerBackgroundElement : CLayerElement {
    CLayerBackgroundElement() { kind = LAYER_ELEMENT_BACKGROUND; }
    LayerBackgroundData* data = nullptr;  // owned
};

struct CLayerInstanceElement : CLayerElement {
    CLayerInstanceElement() { kind = LAYER_ELEMENT_INSTANCE; }
    int32_t instanceId = -1;
    CInstance* instance = nullptr;
};

struct CLayerSpriteElement : CLayerElement {
    CLayerSpriteElement() { kind = LAYER_ELEMENT_SPRITE; }
    int32_t sprite = -1;
    float frame = 0.0f;
    float speed = 1.0f;
    float xscale = 1.0f;
    float yscale = 1.0f;
    float angle = 0.0f;
    uint32_t blend = 0xFFFFFFFFu;
    float alpha = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
};

// Cell word bits.
constexpr uint32_t TILE_INDEX_MASK = 0x0007FFFFu;
constexpr uint32_t TILE_MIRROR = 0x10000000u;
constexpr uint32_t TILE_FLIP = 0x20000000u;
constexpr uint32_t TILE_ROTATE = 0x40000000u;
constexpr uint32_t TILEMAP_MASK_DEFAULT = 0x7FFFFFFFu;

struct CLayerTilemapElement : CLayerElement {
    CLayerTilemapElement() { kind = LAYER_ELEMENT_TILEMAP; }
    int32_t tileset = -1;
    float x = 0.0f;
    float y = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frame = 0;
    uint32_t* cells = nullptr;  // row order; freed only when ownsCells
    bool ownsCells = false;     // false: the words lie inside the game data
    uint32_t mask = TILEMAP_MASK_DEFAULT;
};

struct CLayerParticleElement : CLayerElement {
    CLayerParticleElement() { kind = LAYER_ELEMENT_PARTICLES; }
    int32_t systemId = -1;
};

struct CLayerTileElement : CLayerElement {
    CLayerTileElement() { kind = LAYER_ELEMENT_TILE; }
    bool visible = false;
    int32_t sprite = -1;
    float x = 0.0f;
    float y = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t blend = 0xFFFFFFFFu;
    float alpha = 1.0f;
    int32_t left = 0;
    int32_t top = 0;
};

struct LayerElementList {
    CLayerElement* head = nullptr;
    CLayerElement* tail = nullptr;
    int32_t count = 0;
};

struct CLayer {
    int32_t id = -1;
    int32_t depth = 0;
    float x = 0.0f;
    float y = 0.0f;
    float hspeed = 0.0f;
    float vspeed = 0.0f;
    bool visible = true;
    bool dynamic = false;
    const char* name = nullptr;
    bool ownsName = false;  // false: null or text inside the game data
    int32_t beginScript = -1;
    int32_t endScript = -1;
    int32_t shader = -1;
    CTiming timing;  // restarted when the layer is made and at every room start
    LayerElementList elements;
    CLayer* next = nullptr;
    CLayer* prev = nullptr;
};
