// Pixels to cells over a tile set read from newer-format game data: the
// map's and layer's offsets, the right and bottom edges, and the tile-count
// check when writing.
#include <gtest/gtest.h>

#include "../Runner/LoadTestFixture.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Backgrounds.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"

#define DECL(fn) void fn(DynValue*, CInstance*, CInstance*, int, DynValue*);
DECL(F_TilemapGetCellXAtPixel)
DECL(F_TilemapGetCellYAtPixel)
DECL(F_TilemapSetAtPixel)
DECL(F_TilemapGetAtPixel)
DECL(F_TilemapGetTileWidth)

namespace {

DynValue R(double d) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    return v;
}

double Call(void (*fn)(DynValue*, CInstance*, CInstance*, int, DynValue*), std::vector<DynValue> args) {
    DynValue result = Value_Undefined();
    fn(&result, nullptr, nullptr, int(args.size()), args.data());
    const double r = Value_Kind(&result) == VALUE_REAL ? result.real : -12345.0;
    Value_Release(&result);
    return r;
}

class TilemapPixel : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.major = 2;
        WriteGame(writer, header);
        container::BackgroundDesc tiles;
        tiles.name = "ts_ground";
        container::BackgroundTileSetDesc set;
        set.tileWidth = set.tileHeight = 16;
        set.columns = 4;
        set.framesPerTile = 1;
        set.tileCount = 8;
        set.tileIds = {0, 1, 2, 3, 4, 5, 6, 7};
        tiles.tileSet = set;
        container::WriteBackgrounds(writer, {tiles}, true);
        ASSERT_TRUE(Load(writer.Build()));
        m_saved = Run_CurrentRoom;
        Run_CurrentRoom = &m_room;
        LayerTargetRoom = -1;
        CLayer* layer = Layer_Create(&m_room, 0, "ground");
        layer->x = 100;
        auto* map = static_cast<CLayerTilemapElement*>(Layer_NewElement(LAYER_ELEMENT_TILEMAP));
        map->tileset = 0;
        map->x = 8;
        map->width = map->height = 10;
        map->cells = new uint32_t[100]();
        map->ownsCells = true;
        m_map = Layer_AddElement(&m_room, layer, map, true);
    }
    void TearDown() override {
        Run_CurrentRoom = m_saved;
        Layer_SetRoomLayerMode(false);
        Code_Function_Free();
        LoadTest::TearDown();
    }
    CRoom m_room;
    CRoom* m_saved = nullptr;
    int32_t m_map = -1;
};

TEST_F(TilemapPixel, ColumnsRowsAndEdges) {
    ASSERT_EQ(Call(F_TilemapGetTileWidth, {R(m_map)}), 16);
    const struct {
        double x, y, column, row;
    } cases[] = {
        {108, 0, 0, 0}, {267.9, 159.9, 9, 9}, {268, 0, -1, -1}, {107.9, 0, -1, -1}, {124, 16, 1, 1}, {150, -0.1, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(F_TilemapGetCellXAtPixel, {R(m_map), R(c.x), R(c.y)}), c.column) << c.x << "," << c.y;
        EXPECT_EQ(Call(F_TilemapGetCellYAtPixel, {R(m_map), R(c.x), R(c.y)}), c.row) << c.x << "," << c.y;
    }
}

TEST_F(TilemapPixel, WritesCheckTheTileCountAndReadBackEveryBit) {
    Call(F_TilemapSetAtPixel, {R(m_map), R(double(0x10000007)), R(267), R(159)});
    EXPECT_EQ(Call(F_TilemapGetAtPixel, {R(m_map), R(260), R(150)}), double(0x10000007));
    Call(F_TilemapSetAtPixel, {R(m_map), R(8), R(108), R(0)});  // index 8 of 8 tiles: refused
    EXPECT_EQ(Call(F_TilemapGetAtPixel, {R(m_map), R(108), R(0)}), 0);
    EXPECT_TRUE(Logged("tilemap_set_at_pixel() - tile index outside tile set count\n"));
}

}  // namespace
