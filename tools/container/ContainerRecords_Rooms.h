// ROOM: rooms with their background slots, views, placed instances and
// tiles. Each list is written after its room's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

struct RoomBackgroundDesc {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    int32_t x = 0;
    int32_t y = 0;
    bool htiled = true;
    bool vtiled = true;
    int32_t hspeed = 0;
    int32_t vspeed = 0;
    bool stretch = false;
};

struct RoomViewDesc {
    bool visible = false;
    int32_t x = 0, y = 0, width = 640, height = 480;
    int32_t portX = 0, portY = 0, portWidth = 640, portHeight = 480;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t object = -1;
};

struct RoomInstanceDesc {
    int32_t x = 0;
    int32_t y = 0;
    int32_t object = 0;
    int32_t id = 0;
    int32_t code = -1;  // code id of the creation code
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    float angle = 0.0f;
};

struct RoomTileDesc {
    int32_t x = 0, y = 0;
    int32_t background = 0;
    int32_t left = 0, top = 0, width = 16, height = 16;
    int32_t depth = 1000000;
    int32_t id = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
};

// Layers of the newer record format: the kind decides which part is written.
enum class RoomLayerKind : int32_t { Background = 1, Instances = 2, Assets = 3, Tilemap = 4 };

struct RoomLayerBackgroundDesc {
    bool visible = true;
    bool flag = false;
    int32_t sprite = -1;
    bool htiled = false;
    bool vtiled = false;
    bool stretch = false;
    uint32_t colour = 0xFFFFFFFF;  // low 24 bits blend, top byte alpha
    float frame = 0.0f;
    float speed = 1.0f;
};

struct RoomLayerTileDesc {
    int32_t x = 0, y = 0;
    int32_t sprite = -1;
    int32_t left = 0, top = 0, width = 16, height = 16;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
};

struct RoomLayerSpriteDesc {
    std::optional<std::string> name;
    int32_t sprite = -1;
    int32_t x = 0, y = 0;
    float xscale = 1.0f;
    float yscale = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    float speed = 1.0f;
    float frame = 0.0f;
    float angle = 0.0f;
};

struct RoomLayerDesc {
    std::optional<std::string> name;
    int32_t id = 0;
    int32_t kind = int32_t(RoomLayerKind::Instances);  // other values write only the common part
    int32_t depth = 0;
    float x = 0.0f, y = 0.0f;
    float hspeed = 0.0f, vspeed = 0.0f;
    bool visible = true;
    RoomLayerBackgroundDesc background;  // kind Background
    std::vector<int32_t> instances;      // kind Instances: placed instance ids
    std::vector<RoomLayerTileDesc> tiles;      // kind Assets
    std::vector<RoomLayerSpriteDesc> sprites;  // kind Assets
    int32_t tileset = -1;                // kind Tilemap
    int32_t width = 0, height = 0;
    std::vector<uint32_t> cells;         // width x height words, row order (missing ones written 0)
};

struct RoomDesc {
    std::optional<std::string> name;  // none writes the offset 0
    std::optional<std::string> caption = std::string();
    int32_t width = 640;
    int32_t height = 480;
    int32_t speed = 30;
    bool persistent = false;
    uint32_t colour = 0xC0C0C0;
    bool showColour = true;
    int32_t creationCode = -1;
    uint16_t flags = 0;        // IFF_Room::FLAG_*
    int16_t recordFormat = 0;  // 2 or more: the record carries a layer list offset
    std::vector<RoomBackgroundDesc> backgrounds = std::vector<RoomBackgroundDesc>(IFF_Room::SLOT_LISTS);
    std::vector<RoomViewDesc> views = std::vector<RoomViewDesc>(IFF_Room::SLOT_LISTS);
    std::vector<RoomInstanceDesc> instances;
    std::vector<RoomTileDesc> tiles;
    // Written from byte-code version 6.
    bool physics = false;
    int32_t physicsTop = 0, physicsLeft = 0, physicsRight = 640, physicsBottom = 480;
    float gravityX = 0.0f;
    float gravityY = 10.0f;
    float pixelsToMetres = 0.1f;
    // Written when the record format carries a layer list (byte-code version 6 on).
    std::vector<RoomLayerDesc> layers;
};

// The slot of each room (a missing one writes the offset 0). Returns the
// position of each record in the ROOM chunk (missing ones: 0).
std::vector<size_t> WriteRooms(ContainerWriter& writer, const std::vector<std::optional<RoomDesc>>& rooms,
                               int bytecodeVersion);

}  // namespace container
