// Vector sprite data read from game-data records and raw bytes: the library,
// the timeline, the sprite's size, box, origin and masks, the bitmap kinds
// and gradients, and data whose counts and lengths lie.
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../Graphics/ImageFixtures.h"
#include "ContainerRecords_Textures.h"
#include "Platform/MemoryManager.h"
#include "SpriteFixture.h"
#include "Sprite/Sprite_Vector.h"
#include "VectorSpriteFixture.h"

namespace {

using namespace vectorfixture;
using container::SpriteDesc;
using container::SpriteForm;

// A shape (id 7) with a solid, a gradient and a bitmap fill (naming bitmap
// 9, which comes later), a line; the bitmap 9; a shape (id 8) filled with
// bitmap 9. Two frames; bounds 1..20 × 2..30 pixels.
VectorSpriteDesc RichSprite() {
    VectorItemDesc first = Shape(7, {Solid(0x80112233u), Gradient(0, {{0, 0xFFFF0000u}, {255, 0xFF0000FFu}}, 0, 0, 10, 10),
                                     BitmapFill(9, 0, 1)},
                                 {Rectangle(0, 0, 10, 10, 0, true)});
    VectorSubshapeDesc line;
    line.line = 0;
    line.linePoints = {{0, 0}, {200, 0}, {200, 20}};
    line.lineTriangles = {{0, 1, 2}};
    line.lineEdges = {{0, 1}};
    line.lineOffsets = {{0, -1}, {0, -1}, {0, 1}};
    first.groups[0].lineColours = {0xFF445566u};
    first.groups[0].subshapes.push_back(line);
    VectorItemDesc bitmap = Bitmap(9, 2, 1, {0xFFFF0000u, 0x800000FFu});
    VectorItemDesc second = Shape(8, {BitmapFill(9, 1, 1)}, {Rectangle(0, 0, 4, 4, 0)});

    VectorObjectDesc placed = Place(0, 1);
    placed.matrix = {2, 0, 100, 0, 3, 200};
    placed.multiply = {128, 64, 32, 256};
    placed.add = {1, 2, 3, 4};
    placed.kept = {20, 40, 60, 80};
    VectorSpriteDesc sprite = Sprite({first, bitmap, second}, {{placed, Place(2, 2, 3)}, {Place(0, 1)}}, 20, 30);
    sprite.minX = 1 * TWIPS;
    sprite.minY = 2 * TWIPS;
    sprite.frames[0].minX = 1 * TWIPS;
    return sprite;
}

class VectorSpriteLoad : public SpriteTest {
protected:
    // A game whose one sprite is an extended kind-1 record of `data`.
    std::vector<uint8_t> VectorGame(const std::vector<uint8_t>& data, bool precise) {
        SpriteDesc desc;
        desc.name = "spr_vector";
        desc.form = SpriteForm::Extended;
        desc.kind = 1;
        desc.width = desc.height = 64;
        desc.bboxLeft = 3, desc.bboxTop = 4, desc.bboxRight = 50, desc.bboxBottom = 60;
        desc.originX = 5, desc.originY = 6;
        desc.precise = precise;
        desc.body = data;
        return Game({desc}, 2);
    }
};

TEST_F(VectorSpriteLoad, AGameDataRecordKeepsItsLibraryTimelineAndTransforms) {
    ASSERT_TRUE(Load(VectorGame(VectorSpriteBytes(RichSprite()), true))) << Log();
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_VECTOR);
    EXPECT_TRUE(sprite->IsVectorFromGameData());
    EXPECT_EQ(sprite->GetFrameCount(), 2);
    EXPECT_EQ(sprite->GetWidth(), 20);
    EXPECT_EQ(sprite->GetHeight(), 30);
    const VectorSpriteData* data = sprite->GetVectorData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->version, 6);

    ASSERT_EQ(data->library.size(), 3u);
    const VectorItem& first = data->library[0];
    EXPECT_EQ(first.type, VECTORITEM_SHAPE);
    EXPECT_EQ(first.id, 7);
    ASSERT_EQ(first.groups.size(), 1u);
    const VectorGroup& group = first.groups[0];
    ASSERT_EQ(group.fills.size(), 3u);
    EXPECT_EQ(group.fills[0].colour, 0x80112233u);
    ASSERT_EQ(group.fills[1].stops.size(), 2u);
    EXPECT_EQ(group.fills[1].stops[1].ratio, 255);
    EXPECT_EQ(group.fills[1].stops[1].colour, 0xFF0000FFu);
    EXPECT_EQ(group.fills[2].bitmap, -1) << "bitmap 9 comes after the shape";
    EXPECT_EQ(data->library[2].groups[0].fills[0].bitmap, 1);
    EXPECT_EQ(data->library[2].groups[0].fills[0].kind, 1);
    ASSERT_EQ(group.lineColours.size(), 1u);
    EXPECT_EQ(group.lineColours[0], 0xFF445566u);
    ASSERT_EQ(group.subshapes.size(), 2u);
    EXPECT_EQ(group.subshapes[0].points[2].x, 200.0f);
    EXPECT_EQ(group.subshapes[0].triangles, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(group.subshapes[0].edges.size(), 8u);
    EXPECT_EQ(group.subshapes[1].lineTriangles, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(group.subshapes[1].lineEdges, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(data->library[1].type, VECTORITEM_BITMAP);
    EXPECT_EQ(data->library[1].id, 9);

    const VectorTimeline& timeline = data->timeline;
    EXPECT_FLOAT_EQ(timeline.minX, 1.0f);
    EXPECT_FLOAT_EQ(timeline.maxY, 30.0f);
    ASSERT_EQ(timeline.frames.size(), 2u);
    EXPECT_FLOAT_EQ(timeline.frames[0].minX, 1.0f);
    ASSERT_EQ(timeline.frames[0].objects.size(), 2u);
    const VectorObject& placed = timeline.frames[0].objects[0];
    // Blue, green, red, alpha.
    EXPECT_EQ(std::vector<int32_t>(placed.multiply, placed.multiply + 4), (std::vector<int32_t>{32, 64, 128, 256}));
    EXPECT_EQ(std::vector<int32_t>(placed.add, placed.add + 4), (std::vector<int32_t>{3, 2, 1, 4}));
    EXPECT_FLOAT_EQ(placed.kept[1], 2.0f);
    EXPECT_EQ(placed.matrix.At(0, 0), 2.0f);
    EXPECT_EQ(placed.matrix.At(1, 1), 3.0f);
    EXPECT_EQ(placed.matrix.At(3, 0), 100.0f);
    EXPECT_EQ(placed.matrix.At(3, 1), 200.0f);
    EXPECT_EQ(placed.matrix.At(2, 2), 1.0f);
    EXPECT_EQ(timeline.frames[0].objects[1].clipDepth, 3);
    EXPECT_EQ(data->maskObjects, 1);

    // Precise: the box is the timeline's bounds and the origin the record's.
    EXPECT_EQ(sprite->GetBBox().left, 1);
    EXPECT_EQ(sprite->GetBBox().top, 2);
    EXPECT_EQ(sprite->GetBBox().right, 20);
    EXPECT_EQ(sprite->GetBBox().bottom, 30);
    EXPECT_EQ(sprite->GetOriginX(), 5);
    // The farthest box corner (20, 30) from (5, 6): sqrt(225 + 576) = 28.3.
    EXPECT_EQ(sprite->GetCullRadius(), 28);
}

TEST_F(VectorSpriteLoad, AGameDataRecordWithoutPreciseCollisionKeepsItsBoxAndOrigin) {
    ASSERT_TRUE(Load(VectorGame(VectorSpriteBytes(RichSprite()), false))) << Log();
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetBBox().left, 3);
    EXPECT_EQ(sprite->GetBBox().top, 4);
    EXPECT_EQ(sprite->GetBBox().right, 50);
    EXPECT_EQ(sprite->GetBBox().bottom, 60);
    EXPECT_EQ(sprite->GetOriginX(), 5);
    EXPECT_EQ(sprite->GetOriginY(), 6);
    EXPECT_FALSE(sprite->GetPrecise());
    EXPECT_FALSE(sprite->MasksReady());
}

TEST(VectorSpriteRead, EachVersionReadsTheArraysItHolds) {
    struct Case {
        int32_t version;
        size_t edges, lineEdges;
    } cases[] = {{4, 0, 0}, {5, 8, 0}, {6, 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VectorSubshapeDesc fill = Rectangle(0, 0, 4, 4, 0, c.version >= 5);
        VectorSubshapeDesc line;
        line.line = 0;
        line.linePoints = {{0, 0}, {20, 0}, {20, 20}};
        line.lineTriangles = {{0, 1, 2}};
        if (c.version >= 6) {
            line.lineEdges = {{0, 1}};
            line.lineOffsets = {{0, -1}, {0, -1}, {0, 1}};
        }
        VectorItemDesc shape = Shape(1, {Solid(0xFFFFFFFFu)}, {fill, line});
        shape.groups[0].lineColours = {0xFF000000u};
        std::vector<uint8_t> bytes = VectorSpriteBytes(Sprite({shape}, {{Place(0, 1)}}, 4, 4, c.version));
        CSprite sprite;
        const char* fault = nullptr;
        ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0, &fault)) << fault;
        const VectorGroup& group = sprite.GetVectorData()->library[0].groups[0];
        EXPECT_EQ(sprite.GetVectorData()->version, c.version);
        EXPECT_EQ(group.subshapes[0].edges.size(), c.edges);
        EXPECT_EQ(group.subshapes[1].lineEdges.size(), c.lineEdges);
        EXPECT_EQ(group.subshapes[1].lineTriangles.size(), 3u);
    }
}

TEST(VectorSpriteRead, MasksComeFromRunsAndSetTheSize) {
    const std::vector<uint8_t> mask = {1, 1, 0, 0, 0,  //
                                       0, 1, 1, 1, 0,  //
                                       0, 0, 0, 1, 1};
    VectorSpriteDesc desc = Sprite({Shape(1, {Solid(0xFFFFFFFFu)}, {Rectangle(0, 0, 5, 3, 0)})},
                                   {{Place(0, 1)}, {Place(0, 1)}}, 40, 40);
    desc.width = 5;
    desc.height = 3;
    desc.masks = {VectorMaskRuns(mask), VectorMaskRuns(std::vector<uint8_t>(15, 1))};
    std::vector<uint8_t> bytes = VectorSpriteBytes(desc);
    CSprite sprite;
    const char* fault = nullptr;
    ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 2, 1, &fault)) << fault;
    EXPECT_EQ(sprite.GetWidth(), 5);
    EXPECT_EQ(sprite.GetHeight(), 3);
    EXPECT_TRUE(sprite.GetPrecise());
    ASSERT_TRUE(sprite.MasksReady());
    ASSERT_EQ(sprite.GetMaskCount(), 2);
    ASSERT_EQ(sprite.GetMask(0)->byteCount, 15);
    EXPECT_EQ(std::vector<uint8_t>(sprite.GetMask(0)->bytes, sprite.GetMask(0)->bytes + 15), mask);
    EXPECT_EQ(sprite.GetMask(1)->bytes[14], 1);
    EXPECT_EQ(sprite.GetOriginX(), 2);
    EXPECT_EQ(sprite.GetBBox().right, 40);
    EXPECT_EQ(sprite.GetBBoxMode(), SPRITE_BBOX_AUTOMATIC);
    // At (100, 100) with origin (2, 1) mask pixel (1, 0) lies at (99, 99).
    const SpriteRect box = {98, 99, 102, 101};
    EXPECT_TRUE(sprite.PreciseCollisionPoint(0, box, 100, 100, 1, 1, 0, 99, 99));
    EXPECT_FALSE(sprite.PreciseCollisionPoint(0, box, 100, 100, 1, 1, 0, 100, 99));
    EXPECT_TRUE(sprite.PreciseCollisionPoint(1, box, 100, 100, 1, 1, 0, 100, 99)) << "frame 1 has its own mask";

    // Without masks a sprite not from the game data is not precise.
    desc.masks.clear();
    bytes = VectorSpriteBytes(desc);
    ASSERT_TRUE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0, &fault)) << fault;
    EXPECT_FALSE(sprite.GetPrecise());
    EXPECT_EQ(sprite.GetWidth(), 40);
}

TEST(VectorSpriteRead, GradientColoursMixBetweenStops) {
    VectorFill gradient;
    gradient.type = VECTORFILL_GRADIENT;
    EXPECT_EQ(VectorSprite_GradientColour(gradient, 100), 0u) << "no stops: transparent black";
    gradient.stops = {{0, 0xFFFF0000u}, {255, 0xFF0000FFu}};
    struct Case {
        int32_t ratio;
        uint32_t colour;
    } cases[] = {
        {128, 0xFE7F007Fu},  // d = 128: half of each end, each half truncated
        {0, 0xFFFF0000u},    {255, 0xFF0000FFu}, {-40, 0xFFFF0000u}, {999, 0xFF0000FFu},
    };
    for (const Case& c : cases) EXPECT_EQ(VectorSprite_GradientColour(gradient, c.ratio), c.colour) << c.ratio;

    gradient.stops = {{64, 0x80204060u}, {64, 0xFF000000u}, {192, 0x00FFFFFFu}};
    EXPECT_EQ(VectorSprite_GradientColour(gradient, 10), 0x80204060u) << "below the first stop";
    EXPECT_EQ(VectorSprite_GradientColour(gradient, 200), 0x00FFFFFFu) << "past the last stop";
    // Between the second and third: d = (128 - 64) * 256 / 128 = 128.
    EXPECT_EQ(VectorSprite_GradientColour(gradient, 128), 0x7F7F7F7Fu);
}

TEST(VectorSpriteRead, WrapFloatKeepsValuesInTheTile) {
    EXPECT_FLOAT_EQ(Sprite_WrapFloat(13.0f, 5.0f), 3.0f);
    EXPECT_FLOAT_EQ(Sprite_WrapFloat(-2.0f, 5.0f), 3.0f);
    EXPECT_FLOAT_EQ(Sprite_WrapFloat(7.0f, 0.0f), 7.0f);
    EXPECT_FLOAT_EQ(Sprite_WrapFloat(7.0f, -1.0f), 7.0f);
}

TEST(VectorSpriteRead, BitmapKindsDecodeToPixels) {
    std::vector<uint8_t> jpeg = imagefixtures::SolidJpeg(4, 2, 0, 0, 255);
    std::vector<uint8_t> alphaPlane(8, 0x40);
    std::vector<uint8_t> alpha(compressBound(8));
    uLongf packed = alpha.size();
    ASSERT_EQ(compress(alpha.data(), &packed, alphaPlane.data(), 8), Z_OK);
    alpha.resize(packed);
    const std::vector<uint8_t> brokenAlpha = {1, 2, 3, 4};
    // Two rows of three indices, each row padded to four bytes; index 5 is past the table.
    const std::vector<uint8_t> mapped = {0, 1, 5, 9, 1, 0, 0, 9};
    const std::vector<uint8_t> table = {255, 0, 0, 255, 0, 255, 0, 128};
    const std::vector<uint8_t> direct = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> png = container::EncodePNG(2, 1, {0xFF00FF00u, 0x7F0000FFu});
    const size_t split = 20;
    const std::vector<uint8_t> tables(jpeg.begin(), jpeg.begin() + split), rest(jpeg.begin() + split, jpeg.end());
    const std::vector<uint8_t> none;

    struct Case {
        const char* what;
        int32_t kind, width, height;
        const std::vector<uint8_t>&data, &alpha, &table, &jpegTables;
        int32_t wantWidth, wantHeight;
        uint32_t first, last;  // 0 for no pixels
    } cases[] = {
        {"JPEG joined to its tables", 0, 0, 0, rest, none, none, tables, 4, 2, 0xFF0000FEu, 0xFF0000FEu},
        {"JPEG", 1, 0, 0, jpeg, none, none, none, 4, 2, 0xFF0000FEu, 0xFF0000FEu},
        {"JPEG with an alpha plane", 2, 0, 0, jpeg, alpha, none, none, 4, 2, 0x400000FEu, 0x400000FEu},
        {"JPEG whose alpha plane does not inflate", 2, 0, 0, jpeg, brokenAlpha, none, none, 4, 2, 0xFF0000FEu,
         0xFF0000FEu},
        {"PNG", 3, 0, 0, png, none, none, none, 2, 1, 0xFF00FF00u, 0x7F0000FFu},
        {"colour-mapped", 5, 3, 2, mapped, none, table, none, 3, 2, 0xFFFF0000u, 0xFFFF0000u},
        {"direct colour", 7, 2, 1, direct, none, none, none, 2, 1, 0x04010203u, 0x08050607u},
        {"direct colour larger than its bytes", 9, 2, 2, direct, none, none, none, 0, 0, 0, 0},
        {"colour-mapped larger than its bytes", 8, 4, 3, mapped, none, table, none, 0, 0, 0, 0},
        {"unknown kind", 10, 2, 1, direct, none, none, none, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t w = -1, h = -1;
        uint32_t* pixels = VectorSprite_DecodeBitmap(c.kind, c.width, c.height, c.data.data(), c.data.size(),
                                                     c.alpha.data(), c.alpha.size(), c.table.data(), c.table.size(),
                                                     c.jpegTables.data(), c.jpegTables.size(), &w, &h);
        if (c.wantWidth == 0) {
            EXPECT_EQ(pixels, nullptr);
            continue;
        }
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.wantWidth);
        EXPECT_EQ(h, c.wantHeight);
        // JPEG colours may come back a few steps off.
        const int tolerance = c.kind <= 2 ? 4 : 0;
        for (int shift = 0; shift < 32; shift += 8) {
            EXPECT_NEAR(int(pixels[0] >> shift & 0xFF), int(c.first >> shift & 0xFF), tolerance) << shift;
            EXPECT_NEAR(int(pixels[size_t(w) * size_t(h) - 1] >> shift & 0xFF), int(c.last >> shift & 0xFF), tolerance)
                << shift;
        }
        if (c.kind == 5) {
            EXPECT_EQ(pixels[1], 0x8000FF00u);
            EXPECT_EQ(pixels[2], 0u) << "an index past the table";
        }
        MemoryManager_Free(pixels);
    }
}

// Each case changes the fixture so that one count, length or index lies.
TEST(VectorSpriteRead, DataThatLiesFailsWithItsReason) {
    struct Case {
        const char* fault;
        void (*lie)(VectorSpriteDesc&);
        uint32_t firstWord;  // written over the first word when not 0
    } cases[] = {
        {"has more library items than the data holds", [](VectorSpriteDesc& d) { d.itemCountOverride = 0x7FFFFFFF; }, 0},
        {"has more library items than the data holds", [](VectorSpriteDesc& d) { d.itemCountOverride = -1000; }, 0},
        {"has more frames than the data holds", [](VectorSpriteDesc& d) { d.frameCountOverride = 1 << 30; }, 0},
        {"has subshape arrays that run past the end of the data",
         [](VectorSpriteDesc& d) { d.items[0].groups[0].subshapes[0].countOverride[0] = 0x10000000; }, 0},
        {"has a negative array count",
         [](VectorSpriteDesc& d) { d.items[0].groups[0].subshapes[0].countOverride[2] = -5; }, 0},
        {"has a triangle naming a point it does not have",
         [](VectorSpriteDesc& d) { d.items[0].groups[0].subshapes[0].triangles[1] = {0, 2, 4}; }, 0},
        {"has a fill edge naming a point or offset it does not have",
         [](VectorSpriteDesc& d) { d.items[0].groups[0].subshapes[0].offsets.resize(2); }, 0},
        {"has a mask whose runs cannot cover its size",
         [](VectorSpriteDesc& d) {
             d.width = 100000;
             d.height = 100000;
             d.masks = {{0x7F, 0xFF}};
         },
         0},
        {"has JPEG tables that run past the end of the data", [](VectorSpriteDesc&) {}, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        VectorSpriteDesc desc = Sprite({Shape(1, {Solid(0xFFFFFFFFu)}, {Rectangle(0, 0, 4, 4, 0, true)})},
                                       {{Place(0, 1)}}, 4, 4);
        c.lie(desc);
        std::vector<uint8_t> bytes = VectorSpriteBytes(desc);
        if (c.firstWord) std::memcpy(bytes.data(), &c.firstWord, 4);
        CSprite sprite;
        const char* fault = nullptr;
        EXPECT_FALSE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0, &fault));
        EXPECT_STREQ(fault, c.fault);
        EXPECT_EQ(sprite.GetVectorData(), nullptr);
    }
}

TEST(VectorSpriteRead, EveryCutOfTheDataFailsWithoutReadingPastIt) {
    const std::vector<uint8_t> full = VectorSpriteBytes(RichSprite());
    for (size_t cut = 0; cut < full.size(); ++cut) {
        // A block of exactly the cut's size, so a read past it is caught.
        std::vector<uint8_t> bytes(full.begin(), full.begin() + cut);
        CSprite sprite;
        const char* fault = nullptr;
        ASSERT_FALSE(sprite.LoadVectorData(bytes.data(), bytes.size(), 0, 0, &fault)) << cut;
        ASSERT_NE(fault, nullptr) << cut;
    }
    CSprite sprite;
    const char* fault = nullptr;
    EXPECT_TRUE(sprite.LoadVectorData(full.data(), full.size(), 0, 0, &fault)) << fault;
}

TEST_F(VectorSpriteLoad, ARecordThatLiesFailsTheLoadWithItsReason) {
    VectorSpriteDesc desc = RichSprite();
    desc.frameCountOverride = 0x40000000;
    EXPECT_FALSE(Load(VectorGame(VectorSpriteBytes(desc), true)));
    EXPECT_TRUE(Logged("Bad SPRT chunk: sprite 0 has more frames than the data holds")) << Log();
    EXPECT_EQ(Sprite_Get(0), nullptr);
}

}  // namespace
