// Tiles and tile maps drawn on a display-less device and probed pixel by
// pixel: the cell bits (index, mirror, flip, rotate), the tile set's
// columns, borders and animation table, the map's and the global mask, the
// layer offset, and the animation frame advanced by the layer update.
#include <gtest/gtest.h>

#include "../Graphics/FrameDrawFixture.h"
#include "Background/Background_Main.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Textures.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"

#define DECL(fn) void fn(DynValue*, CInstance*, CInstance*, int, DynValue*);
DECL(F_TilemapDraw)
DECL(F_DrawTile)

namespace {

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF;
constexpr uint32_t YELLOW = 0xFFFF00, CYAN = 0x00FFFF, BORDER = 0xFF00FF, BLACK = 0;
constexpr uint32_t MIRROR = 0x10000000, FLIP = 0x20000000, ROTATE = 0x40000000;
constexpr int TILE = 8, BORDER_SIZE = 1, COLUMNS = 2;

// Four tiles of 8 × 8 in two columns, each framed by a one-pixel border:
// tile 1 has a red, green, blue and white quarter (top-left, top-right,
// bottom-right, bottom-left), tile 2 is yellow, tile 3 cyan.
uint32_t TileSetPixel(int x, int y) {
    const int stride = TILE + 2 * BORDER_SIZE;
    const int tx = x % stride - BORDER_SIZE, ty = y % stride - BORDER_SIZE;
    if (tx < 0 || ty < 0 || tx >= TILE || ty >= TILE) return BORDER;
    switch ((x / stride) + (y / stride) * COLUMNS) {
    case 1: {
        const bool right = tx >= TILE / 2, bottom = ty >= TILE / 2;
        return bottom ? (right ? BLUE : WHITE) : (right ? GREEN : RED);
    }
    case 2: return YELLOW;
    case 3: return CYAN;
    default: return BLACK;
    }
}

DynValue R(double d) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    return v;
}

void Call(void (*fn)(DynValue*, CInstance*, CInstance*, int, DynValue*), std::vector<DynValue> args) {
    DynValue result = Value_Undefined();
    fn(&result, nullptr, nullptr, int(args.size()), args.data());
    Value_Release(&result);
}

class TilemapDraw : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game()));
        ASSERT_NE(Background_Get(0), nullptr);
        m_saved = Run_CurrentRoom;
        Run_CurrentRoom = &room;
        LayerTargetRoom = -1;
        TilemapGlobalMask = 0x7FFFFFFF;
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        TilemapGlobalMask = 0x7FFFFFFF;
        Run_CurrentRoom = m_saved;
        Code_Function_Free();
        LoadTest::TearDown();
    }
    static std::vector<uint8_t> Game() {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.major = 2;
        WriteGame(writer, header);
        const int16_t size = int16_t(COLUMNS * (TILE + 2 * BORDER_SIZE));
        std::vector<size_t> entries =
            container::WriteTexturePageEntries(writer, {{0, 0, size, size, 0, 0, size, size, size, size, 0}});
        container::BackgroundTileSetDesc set;
        set.tileWidth = set.tileHeight = TILE;
        set.borderX = set.borderY = BORDER_SIZE;
        set.columns = COLUMNS;
        set.framesPerTile = 2;
        set.tileCount = 4;
        set.tileIds = {0, 0, 1, 1, 2, 3, 3, 3};  // tile 2 animates yellow, cyan
        set.extra[0] = 100000;                   // microseconds per frame
        container::BackgroundDesc animated;
        animated.name = "ts_quarters";
        animated.pageEntry = entries[0];
        animated.tileSet = set;
        container::BackgroundDesc still = animated;
        still.name = "ts_still";
        still.tileSet->extra[0] = 0;
        container::WriteBackgrounds(writer, {animated, still}, true);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) pixels.push_back(0xFF000000u | TileSetPixel(x, y));
        container::WriteTexturePages(writer, {{0, size, size, pixels, {}}});
        return writer.Build();
    }
    // The corner pixels of an 8 × 8 cell: top-left, top-right, bottom-right,
    // bottom-left.
    static std::vector<uint32_t> Corners(int x, int y) {
        return {Pixel(x, y), Pixel(x + TILE - 1, y), Pixel(x + TILE - 1, y + TILE - 1), Pixel(x, y + TILE - 1)};
    }
    CLayerTilemapElement* Map(CLayer* layer, int32_t tileset, int32_t width, int32_t height,
                              std::vector<uint32_t> cells) {
        auto* map = static_cast<CLayerTilemapElement*>(Layer_NewElement(LAYER_ELEMENT_TILEMAP));
        map->tileset = tileset;
        map->width = width;
        map->height = height;
        map->cells = new uint32_t[cells.size()];
        std::copy(cells.begin(), cells.end(), map->cells);
        map->ownsCells = true;
        Layer_AddElement(&room, layer, map, true);
        return map;
    }
    CRoom room;
    CRoom* m_saved = nullptr;
    CapturedConsole m_errors{g_GameConsole};
};

using Quad = std::vector<uint32_t>;

TEST_F(TilemapDraw, CellBitsTurnTheTileInsideItsCell) {
    const struct {
        const char* name;
        uint32_t word;
        Quad corners;
    } cases[] = {
        {"plain", 1, {RED, GREEN, BLUE, WHITE}},
        {"uninterpreted bits kept out of the index", 1 | 0x0FF80000 | 0x80000000, {RED, GREEN, BLUE, WHITE}},
        {"mirror", 1 | MIRROR, {GREEN, RED, WHITE, BLUE}},
        {"flip", 1 | FLIP, {WHITE, BLUE, GREEN, RED}},
        {"mirror and flip", 1 | MIRROR | FLIP, {BLUE, WHITE, RED, GREEN}},
        {"rotate", 1 | ROTATE, {WHITE, RED, GREEN, BLUE}},
        {"rotate mirrored", 1 | ROTATE | MIRROR, {BLUE, GREEN, RED, WHITE}},
        {"rotate flipped", 1 | ROTATE | FLIP, {RED, WHITE, BLUE, GREEN}},
        {"second column, second row", 3, {CYAN, CYAN, CYAN, CYAN}},
        {"empty", 0 | MIRROR, {BLACK, BLACK, BLACK, BLACK}},
    };
    for (const auto& c : cases) {
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
        Call(F_DrawTile, {R(0), R(double(int32_t(c.word))), R(0), R(16), R(8)});
        EXPECT_EQ(Corners(16, 8), c.corners) << c.name;
        // Nothing leaks out of the cell, whatever the bits.
        EXPECT_EQ(Pixel(15, 7), BLACK) << c.name;
        EXPECT_EQ(Pixel(24, 16), BLACK) << c.name;
        EXPECT_EQ(Pixel(15, 12), BLACK) << c.name;
        EXPECT_EQ(Pixel(24, 12), BLACK) << c.name;
    }
}

TEST_F(TilemapDraw, DrawTileFramesWrapAndBadArgumentsDrawNothing) {
    const struct {
        int32_t set;
        uint32_t word;
        double frame;
        uint32_t colour;
        const char* log;
    } cases[] = {
        {0, 2, 0, YELLOW, nullptr},
        {0, 2, 1, CYAN, nullptr},
        {0, 2, 3, CYAN, nullptr},
        {0, 2, -1, CYAN, nullptr},
        {0, 4, 0, BLACK, "draw_tile() - tile index outside tile set count\n"},
        {7, 1, 0, BLACK, "draw_tile() - couldn't find specified tilemap\n"},
    };
    for (const auto& c : cases) {
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
        Call(F_DrawTile, {R(c.set), R(double(c.word)), R(c.frame), R(4), R(4)});
        EXPECT_EQ(Pixel(8, 8), c.colour) << "word " << c.word << " frame " << c.frame;
        if (c.log) {
            EXPECT_TRUE(Logged(c.log)) << c.log;
        }
    }
    Call(F_DrawTile, {R(0), R(1), R(0), R(4)});
    EXPECT_NE(m_errors.text.find("draw_tile() - wrong number of arguments"), std::string::npos);
}

TEST_F(TilemapDraw, LayerPassDrawsCellsWithMasksOffsetAndFrame) {
    CLayer* layer = Layer_Create(&room, 0, "tiles");
    layer->x = 4;
    layer->y = 2;
    CLayerTilemapElement* map = Map(layer, 0, 3, 2, {1, 0, 2, 3, 1 | ROTATE, 0x80000002});
    map->x = 4;
    Layer_DrawRoom(&room);
    const int ox = 8, oy = 2;
    EXPECT_EQ(Corners(ox, oy), (Quad{RED, GREEN, BLUE, WHITE}));
    EXPECT_EQ(Pixel(ox + 12, oy + 4), BLACK) << "an empty cell";
    EXPECT_EQ(Pixel(ox + 20, oy + 4), YELLOW);
    EXPECT_EQ(Pixel(ox + 4, oy + 12), CYAN);
    EXPECT_EQ(Corners(ox + 8, oy + 8), (Quad{WHITE, RED, GREEN, BLUE}));
    EXPECT_EQ(Pixel(ox + 20, oy + 12), YELLOW) << "bit 31 is masked off";
    EXPECT_EQ(Pixel(ox - 1, oy + 4), BLACK);

    // The map's mask drops the rotation, the next frame shows the second
    // entry of each tile, and the global mask turns index 3 into 2 and 1 into 0.
    map->mask = 0x7FFFFFFF & ~ROTATE;
    map->frame = 1;
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    Layer_DrawRoom(&room);
    EXPECT_EQ(Corners(ox + 8, oy + 8), (Quad{RED, GREEN, BLUE, WHITE}));
    EXPECT_EQ(Pixel(ox + 20, oy + 4), CYAN);
    TilemapGlobalMask = 0x7FFFFFFE;
    GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
    Layer_DrawRoom(&room);
    EXPECT_EQ(Pixel(ox + 4, oy + 4), BLACK);
    EXPECT_EQ(Pixel(ox + 4, oy + 12), CYAN) << "index 2 at frame 1";
}

TEST_F(TilemapDraw, MapsLargerThanTheViewStillCoverItToTheEdges) {
    const struct {
        float x, y;
    } origins[] = {{-36, -36}, {-3, -5}, {-1000, -1000}};
    for (const auto& o : origins) {
        CRoom fresh;
        CLayer* layer = Layer_Create(&fresh, 0, "tiles");
        layer->x = o.x;
        layer->y = o.y;
        auto* map = static_cast<CLayerTilemapElement*>(Layer_NewElement(LAYER_ELEMENT_TILEMAP));
        map->tileset = 0;
        map->width = map->height = 200;
        map->cells = new uint32_t[200 * 200];
        std::fill(map->cells, map->cells + 200 * 200, 2u);
        map->ownsCells = true;
        Layer_AddElement(&fresh, layer, map, true);
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 1);
        Layer_DrawRoom(&fresh);
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {W / 2, H / 2}})
            EXPECT_EQ(Pixel(x, y), YELLOW) << o.x << "," << o.y << " at " << x << "," << y;
    }
}

TEST_F(TilemapDraw, TilemapDrawUsesTheGivenPositionAndReportsBadMaps) {
    CLayer* layer = Layer_Create(&room, 0, "tiles");
    layer->x = 30;
    layer->visible = false;
    CLayerTilemapElement* map = Map(layer, 0, 2, 1, {2, 1 | MIRROR});
    Call(F_TilemapDraw, {R(map->id), R(20), R(24)});
    EXPECT_EQ(Pixel(24, 28), YELLOW);
    EXPECT_EQ(Corners(28, 24), (Quad{GREEN, RED, WHITE, BLUE}));
    EXPECT_EQ(Pixel(54, 28), BLACK) << "the layer's offset is not added";

    Call(F_TilemapDraw, {R(9999), R(0), R(0)});
    EXPECT_TRUE(Logged("tilemap_draw() - couldn't find specified tilemap\n"));
    CLayerTilemapElement* hollow = Map(layer, 0, 0, 0, {});
    delete[] hollow->cells;
    hollow->cells = nullptr;
    Call(F_TilemapDraw, {R(hollow->id), R(0), R(0)});
    EXPECT_NE(m_errors.text.find("tilemap_draw() - tilemap element corrupted"), std::string::npos);
    Call(F_TilemapDraw, {R(map->id), R(0)});
    EXPECT_NE(m_errors.text.find("tilemap_draw() - wrong number of arguments"), std::string::npos);
}

TEST_F(TilemapDraw, LayerUpdateAdvancesTheFrameByTheTileSetsFrameTime) {
    CLayer* layer = Layer_Create(&room, 0, "tiles");
    layer->timing.SetFPS(30);  // steps of 33333 microseconds
    CLayerTilemapElement* animated = Map(layer, 0, 1, 1, {2});
    CLayerTilemapElement* still = Map(layer, 1, 1, 1, {2});
    CLayerTilemapElement* orphan = Map(layer, 5, 1, 1, {2});
    orphan->frame = 1;
    const struct {
        int steps;
        int32_t frame;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 0}, {10, 1}};
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.steps; ++done) Layer_UpdateRoom(&room);
        EXPECT_EQ(animated->frame, c.frame) << c.steps << " steps";
        EXPECT_EQ(still->frame, 0) << "a tile set without a frame time stays on its first frame";
        EXPECT_EQ(orphan->frame, 1) << "a map without a tile set keeps its frame";
    }
}

}  // namespace
