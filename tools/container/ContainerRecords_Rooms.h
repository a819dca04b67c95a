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
};

// The slot of each room (a missing one writes the offset 0). Returns the
// position of each record in the ROOM chunk (missing ones: 0).
std::vector<size_t> WriteRooms(ContainerWriter& writer, const std::vector<std::optional<RoomDesc>>& rooms,
                               int bytecodeVersion);

}  // namespace container
