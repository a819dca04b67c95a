#include "ContainerRecords_Rooms.h"

#include <stdexcept>

#include "ContainerRecords.h"

namespace container {

namespace {

// A list {count, offsets} of entries written right after it by `write`.
template <typename Item, typename Write>
size_t WriteList(ChunkWriter& chunk, const std::vector<Item>& items, size_t entrySize, Write write) {
    const size_t list = chunk.Size();
    std::vector<size_t> slots = BeginList(chunk, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t entry = chunk.Size();
        write(chunk, items[i]);
        if (chunk.Size() - entry != entrySize) throw std::logic_error("room entry layout out of step");
        chunk.SetRef(slots[i], chunk.Tag(), entry);
    }
    return list;
}

void WriteBackground(ChunkWriter& chunk, const RoomBackgroundDesc& b) {
    chunk.U32(b.visible);
    chunk.U32(b.foreground);
    chunk.I32(b.index);
    chunk.I32(b.x);
    chunk.I32(b.y);
    chunk.U32(b.htiled);
    chunk.U32(b.vtiled);
    chunk.I32(b.hspeed);
    chunk.I32(b.vspeed);
    chunk.U32(b.stretch);
}

void WriteView(ChunkWriter& chunk, const RoomViewDesc& v) {
    chunk.U32(v.visible);
    chunk.I32(v.x);
    chunk.I32(v.y);
    chunk.I32(v.width);
    chunk.I32(v.height);
    chunk.I32(v.portX);
    chunk.I32(v.portY);
    chunk.I32(v.portWidth);
    chunk.I32(v.portHeight);
    chunk.I32(v.hborder);
    chunk.I32(v.vborder);
    chunk.I32(v.hspeed);
    chunk.I32(v.vspeed);
    chunk.I32(v.object);
}

void WriteInstance(ChunkWriter& chunk, const RoomInstanceDesc& i) {
    chunk.I32(i.x);
    chunk.I32(i.y);
    chunk.I32(i.object);
    chunk.I32(i.id);
    chunk.I32(i.code);
    chunk.F32(i.xscale);
    chunk.F32(i.yscale);
    chunk.U32(i.colour);
    chunk.F32(i.angle);
}

void WriteTile(ChunkWriter& chunk, const RoomTileDesc& t) {
    chunk.I32(t.x);
    chunk.I32(t.y);
    chunk.I32(t.background);
    chunk.I32(t.left);
    chunk.I32(t.top);
    chunk.I32(t.width);
    chunk.I32(t.height);
    chunk.I32(t.depth);
    chunk.I32(t.id);
    chunk.F32(t.xscale);
    chunk.F32(t.yscale);
    chunk.U32(t.colour);
}

void WriteLayerBackground(ChunkWriter& chunk, const RoomLayerBackgroundDesc& b) {
    chunk.U32(b.visible);
    chunk.U32(b.flag);
    chunk.I32(b.sprite);
    chunk.U32(b.htiled);
    chunk.U32(b.vtiled);
    chunk.U32(b.stretch);
    chunk.U32(b.colour);
    chunk.F32(b.frame);
    chunk.F32(b.speed);
}

void WriteLayerTile(ChunkWriter& chunk, const RoomLayerTileDesc& t) {
    chunk.I32(t.x);
    chunk.I32(t.y);
    chunk.I32(t.sprite);
    chunk.I32(t.left);
    chunk.I32(t.top);
    chunk.I32(t.width);
    chunk.I32(t.height);
    chunk.U32(0);
    chunk.U32(0);
    chunk.F32(t.xscale);
    chunk.F32(t.yscale);
    chunk.U32(t.colour);
}

void WriteLayerSprite(ChunkWriter& chunk, const RoomLayerSpriteDesc& s) {
    if (s.name)
        chunk.String(*s.name);
    else
        chunk.NoString();
    chunk.I32(s.sprite);
    chunk.I32(s.x);
    chunk.I32(s.y);
    chunk.F32(s.xscale);
    chunk.F32(s.yscale);
    chunk.U32(s.colour);
    chunk.F32(s.speed);
    chunk.F32(s.frame);
    chunk.F32(s.angle);
}

constexpr size_t LAYER_TILE_SIZE = 48;
constexpr size_t LAYER_SPRITE_SIZE = 40;

void WriteLayer(ChunkWriter& chunk, const RoomLayerDesc& layer) {
    if (layer.name)
        chunk.String(*layer.name);
    else
        chunk.NoString();
    chunk.I32(layer.id);
    chunk.I32(layer.kind);
    chunk.I32(layer.depth);
    chunk.F32(layer.x);
    chunk.F32(layer.y);
    chunk.F32(layer.hspeed);
    chunk.F32(layer.vspeed);
    chunk.U32(layer.visible);
    switch (RoomLayerKind(layer.kind)) {
    case RoomLayerKind::Background: WriteLayerBackground(chunk, layer.background); break;
    case RoomLayerKind::Instances:
        chunk.U32(uint32_t(layer.instances.size()));
        for (int32_t id : layer.instances) chunk.I32(id);
        break;
    case RoomLayerKind::Assets: {
        const size_t tiles = chunk.U32(0);
        const size_t sprites = chunk.U32(0);
        chunk.SetRef(tiles, chunk.Tag(), WriteList(chunk, layer.tiles, LAYER_TILE_SIZE, WriteLayerTile));
        chunk.SetRef(sprites, chunk.Tag(), WriteList(chunk, layer.sprites, LAYER_SPRITE_SIZE, WriteLayerSprite));
        break;
    }
    case RoomLayerKind::Tilemap: {
        chunk.I32(layer.tileset);
        chunk.I32(layer.width);
        chunk.I32(layer.height);
        const size_t count = layer.width > 0 && layer.height > 0 ? size_t(layer.width) * size_t(layer.height) : 0;
        for (size_t i = 0; i < count; ++i) chunk.U32(i < layer.cells.size() ? layer.cells[i] : 0);
        break;
    }
    default: break;
    }
}

size_t WriteLayers(ChunkWriter& chunk, const std::vector<RoomLayerDesc>& layers) {
    const size_t list = chunk.Size();
    std::vector<size_t> slots = BeginList(chunk, layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const size_t record = chunk.Size();
        WriteLayer(chunk, layers[i]);
        chunk.SetRef(slots[i], chunk.Tag(), record);
    }
    return list;
}

size_t WriteRoom(ChunkWriter& chunk, const RoomDesc& room, int bytecodeVersion) {
    const size_t record = room.name ? chunk.String(*room.name) : chunk.NoString();
    if (room.caption)
        chunk.String(*room.caption);
    else
        chunk.NoString();
    chunk.I32(room.width);
    chunk.I32(room.height);
    chunk.I32(room.speed);
    chunk.U32(room.persistent);
    chunk.U32(room.colour);
    chunk.U32(room.showColour);
    chunk.I32(room.creationCode);
    chunk.U16(room.flags);
    chunk.I16(room.recordFormat);
    const size_t backgrounds = chunk.U32(0);
    const size_t views = chunk.U32(0);
    const size_t instances = chunk.U32(0);
    const size_t tiles = chunk.U32(0);
    size_t layers = 0;
    if (bytecodeVersion >= IFF_Room::FIRST_VERSION_PHYSICS) {
        chunk.U32(room.physics);
        chunk.I32(room.physicsTop);
        chunk.I32(room.physicsLeft);
        chunk.I32(room.physicsRight);
        chunk.I32(room.physicsBottom);
        chunk.F32(room.gravityX);
        chunk.F32(room.gravityY);
        chunk.F32(room.pixelsToMetres);
        if (room.recordFormat >= IFF_Room::FIRST_LAYER_FORMAT) layers = chunk.U32(0);
    }

    chunk.SetRef(backgrounds, chunk.Tag(), WriteList(chunk, room.backgrounds, IFF_Room::BACKGROUND_SIZE, WriteBackground));
    chunk.SetRef(views, chunk.Tag(), WriteList(chunk, room.views, IFF_Room::VIEW_SIZE, WriteView));
    chunk.SetRef(instances, chunk.Tag(), WriteList(chunk, room.instances, IFF_Room::INSTANCE_SIZE, WriteInstance));
    chunk.SetRef(tiles, chunk.Tag(), WriteList(chunk, room.tiles, IFF_Room::TILE_SIZE, WriteTile));
    if (layers && !room.layers.empty()) chunk.SetRef(layers, chunk.Tag(), WriteLayers(chunk, room.layers));
    return record;
}

}  // namespace

std::vector<size_t> WriteRooms(ContainerWriter& writer, const std::vector<std::optional<RoomDesc>>& rooms,
                               int bytecodeVersion) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_ROOM);
    std::vector<size_t> slots = BeginList(chunk, rooms.size());
    std::vector<size_t> records(rooms.size(), 0);
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (!rooms[i]) continue;
        records[i] = WriteRoom(chunk, *rooms[i], bytecodeVersion);
        chunk.SetRef(slots[i], IFF_TAG_ROOM, records[i]);
    }
    return records;
}

}  // namespace container
