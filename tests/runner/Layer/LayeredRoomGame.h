// A newer-format game of one room: an instance layer naming the first
// placed instance and a tile map; the second instance has no layer of its
// own.
#pragma once

#include <cstdint>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"

inline std::vector<uint8_t> LayeredRoomGame() {
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.major = 2;
    header.roomOrder = {0};
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, {});
    container::ObjectDesc front;
    front.name = "oFront";
    front.depth = -10;
    container::ObjectDesc back;
    back.name = "oBack";
    back.depth = 10;
    container::WriteObjects(writer, {front, back}, header.bytecodeVersion);
    container::RoomDesc room;
    room.name = "rm_layers";
    room.recordFormat = IFF_Room::FIRST_LAYER_FORMAT;
    room.instances = {{8, 9, 0, 100100}, {1, 2, 1, 100101}};
    container::RoomLayerDesc actors;
    actors.name = "Actors";
    actors.id = 4;
    actors.depth = 0;
    actors.instances = {100100};
    container::RoomLayerDesc map;
    map.name = "Ground";
    map.id = 6;
    map.kind = int32_t(container::RoomLayerKind::Tilemap);
    map.depth = 200;
    map.width = map.height = 2;
    map.cells = {1, 2, 3, 4};
    room.layers = {actors, map};
    container::WriteRooms(writer, {room}, header.bytecodeVersion);
    return writer.Build();
}
