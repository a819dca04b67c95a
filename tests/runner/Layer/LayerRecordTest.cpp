// Layer records written by the container writer and read back into a room.
#include <gtest/gtest.h>

#include <vector>

#include "ContainerRecords_Rooms.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"
#include "support/ContainerBytes.h"

namespace {

using namespace container;
using containerbytes::ChunkData;
using containerbytes::Word;

TEST(LayerRecords, WrittenLayersReadBackWithEveryKind) {
    RoomDesc room;
    room.recordFormat = IFF_Room::FIRST_LAYER_FORMAT;
    RoomLayerDesc background;
    background.name = "Sky";
    background.id = 3;
    background.kind = int32_t(RoomLayerKind::Background);
    background.depth = 500;
    background.x = 4.5f;
    background.background.sprite = 99;  // no such sprite: scales stay 1 despite stretch
    background.background.stretch = true;
    background.background.colour = 0x80102030;
    RoomLayerDesc assets;
    assets.id = 9;
    assets.kind = int32_t(RoomLayerKind::Assets);
    assets.depth = 100;
    assets.tiles = {{1, 2, 7, 8, 9, 10, 11, 2.0f, 3.0f, 0xFF0000FF}};
    assets.sprites = {{std::string("tree"), 5, 30, 40, 1.0f, 1.0f, 0x00FFFFFF, 2.0f, 1.0f, 45.0f}};
    RoomLayerDesc map;
    map.name = "Ground";
    map.id = 5;
    map.kind = int32_t(RoomLayerKind::Tilemap);
    map.depth = 100;
    map.tileset = 2;
    map.width = 3;
    map.height = 2;
    map.cells = {1, 2, 3, 4, 5, 0x40000006};
    RoomLayerDesc unknown;
    unknown.id = 1;
    unknown.kind = 9;
    unknown.depth = -10;
    room.layers = {background, assets, map, unknown};

    ContainerWriter writer;
    WriteRooms(writer, {room}, 15);
    std::vector<uint8_t> bytes = writer.Build();
    const uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_ROOM) + 4);
    const uint32_t list = Word(bytes, record + IFF_Room::LAYERS);
    ASSERT_NE(list, 0u);

    MaxLoadedLayerId = 0;
    CRoom loaded;
    Room_LoadLayers(&loaded, IFF_Reader(bytes.data(), bytes.size()), list);
    std::vector<int32_t> order;
    for (CLayer* l = Layer_RoomData(&loaded)->head; l; l = l->next) order.push_back(l->id);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 9, 5, 3}));
    EXPECT_EQ(MaxLoadedLayerId, 9);
    EXPECT_EQ(Layer_FindById(&loaded, 1)->elements.count, 0);

    CLayer* sky = Layer_FindByName(&loaded, "sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->x, 4.5f);
    auto* bg = static_cast<CLayerBackgroundElement*>(sky->elements.head);
    ASSERT_EQ(bg->kind, uint32_t(LAYER_ELEMENT_BACKGROUND));
    EXPECT_EQ(bg->data->blend, 0x102030u);
    EXPECT_FLOAT_EQ(bg->data->alpha, 128.0f / 255.0f);
    EXPECT_EQ(bg->data->xscale, 1.0f);
    EXPECT_STREQ(bg->name, "Sky");

    CLayer* assetLayer = Layer_FindById(&loaded, 9);
    ASSERT_EQ(assetLayer->elements.count, 2);
    auto* tile = static_cast<CLayerTileElement*>(assetLayer->elements.head);
    ASSERT_EQ(tile->kind, uint32_t(LAYER_ELEMENT_TILE));
    EXPECT_EQ(tile->sprite, 7);
    EXPECT_EQ(tile->height, 11);
    EXPECT_EQ(tile->yscale, 3.0f);
    EXPECT_TRUE(tile->visible);
    auto* sprite = static_cast<CLayerSpriteElement*>(tile->next);
    ASSERT_EQ(sprite->kind, uint32_t(LAYER_ELEMENT_SPRITE));
    EXPECT_STREQ(sprite->name, "tree");
    EXPECT_EQ(sprite->y, 40.0f);
    EXPECT_EQ(sprite->angle, 45.0f);
    EXPECT_EQ(sprite->alpha, 0.0f);

    auto* cells = static_cast<CLayerTilemapElement*>(Layer_FindById(&loaded, 5)->elements.head);
    ASSERT_EQ(cells->kind, uint32_t(LAYER_ELEMENT_TILEMAP));
    EXPECT_EQ(cells->width, 3);
    EXPECT_EQ(cells->cells[5], 0x40000006u);
    EXPECT_EQ(cells->mask, 0x7FFFFFFFu);
}

TEST(LayerRecords, ARoomWithoutLayersWritesNoList) {
    RoomDesc room;
    room.recordFormat = IFF_Room::FIRST_LAYER_FORMAT;
    ContainerWriter writer;
    WriteRooms(writer, {room}, 15);
    std::vector<uint8_t> bytes = writer.Build();
    const uint32_t record = Word(bytes, ChunkData(bytes, IFF_TAG_ROOM) + 4);
    EXPECT_EQ(Word(bytes, record + IFF_Room::LAYERS), 0u);
}

}  // namespace
