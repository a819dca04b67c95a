#include <cmath>
#include <string>

#include "Graphics/Graphics_TPage.h"
#include "ContainerRecords_SkeletonSprites.h"
#include "ContainerRecords_VectorSprites.h"
#include "SpriteFixture.h"

namespace {

using container::SpriteDesc;
using container::SpriteForm;

TEST_F(SpriteTest, APlainRecordLoadsItsFieldsFramesAndMasks) {
    SpriteDesc desc = Sprite("sPlayer", 3, {{"#........#", "..........", ".#.......#"}}, 4, 2);
    desc.bboxLeft = 1, desc.bboxTop = 0, desc.bboxRight = 9, desc.bboxBottom = 2;
    desc.transparent = false, desc.smooth = true, desc.preload = false, desc.bboxMode = 2, desc.precise = false;
    desc.frames[1] = std::nullopt;
    ASSERT_TRUE(Load(Game({std::nullopt, desc}))) << Log();

    ASSERT_EQ(Sprite_Count(), 2);
    EXPECT_EQ(Sprite_Get(0), nullptr);
    CSprite* sprite = Sprite_Get(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_STREQ(sprite->GetName(), "sPlayer");
    EXPECT_EQ(sprite->GetName(), Sprite_GetName(1)) << "the sprite names the table's copy";
    EXPECT_EQ(sprite->GetIndex(), 1);
    EXPECT_EQ(sprite->GetWidth(), 10);
    EXPECT_EQ(sprite->GetHeight(), 3);
    EXPECT_EQ(sprite->GetOriginX(), 4);
    EXPECT_EQ(sprite->GetOriginY(), 2);
    SpriteRect box = sprite->GetBBox();
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 9);
    EXPECT_EQ(box.bottom, 2);
    EXPECT_FALSE(sprite->GetTransparent());
    EXPECT_TRUE(sprite->GetSmooth());
    EXPECT_FALSE(sprite->GetPreload());
    EXPECT_EQ(sprite->GetBBoxMode(), 2);
    EXPECT_FALSE(sprite->GetPrecise());
    EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_BITMAP);
    EXPECT_EQ(sprite->GetPlaybackSpeed(), 30.0f);
    // Corners (4, 2), (6, 2), (4, 1), (6, 1) from the origin: sqrt(40) rounds up to 7.
    EXPECT_EQ(sprite->GetCullRadius(), 7);

    // Frames are the TPAG entries (read after SPRT), wrapping both ways.
    ASSERT_EQ(sprite->GetFrameCount(), 3);
    EXPECT_TRUE(sprite->HasGameDataEntries());
    ASSERT_NE(sprite->GetPageEntry(0), nullptr);
    EXPECT_EQ(sprite->GetPageEntry(0), TPage_Get(0));
    EXPECT_EQ(sprite->GetPageEntry(1), nullptr) << "a frame without an entry";
    EXPECT_EQ(sprite->GetPageEntry(2), TPage_Get(2));
    EXPECT_EQ(sprite->GetPageEntry(-1), TPage_Get(2));
    EXPECT_EQ(sprite->GetPageEntry(5), TPage_Get(2));
    EXPECT_EQ(sprite->GetPageEntry(-3), TPage_Get(0));

    // One packed mask of rows of 2 bytes, kept packed until first needed.
    EXPECT_EQ(sprite->GetPackedMaskCount(), 1);
    EXPECT_FALSE(sprite->GetSeparateMasks());
    EXPECT_FALSE(sprite->MasksReady());
    sprite->UnpackMasks();
    ASSERT_TRUE(sprite->MasksReady());
    ASSERT_EQ(sprite->GetMaskCount(), 1);
    const SpriteMask* mask = sprite->GetMask(0);
    ASSERT_EQ(mask->byteCount, 30);
    std::string rows;
    for (int i = 0; i < 30; ++i) rows += mask->bytes[i] ? '#' : '.';
    EXPECT_EQ(rows, "#........#" ".........." ".#.......#");
}

TEST(SpriteMaskPacking, ARowOfWidthTenIsTwoBytesMostSignificantBitFirst) {
    std::vector<uint8_t> mask(20, 0);
    mask[9] = 1;       // row 0, column 9: bit 6 of the second byte
    mask[10 + 0] = 1;  // row 1, column 0: bit 7 of the third byte
    std::vector<uint8_t> packed = container::PackSpriteMask(mask, 10, 2);
    EXPECT_EQ(packed, (std::vector<uint8_t>{0x00, 0x40, 0x80, 0x00}));
}

TEST_F(SpriteTest, EveryRecordFormReadsItsFrameCountKindAndSpeed) {
    struct Case {
        const char* what;
        SpriteForm form;
        int32_t major;
        int frames;
        int masks;
        int32_t kind;
        int32_t wantFrames;
        bool wantSeparate;
        float wantSpeed;
    } cases[] = {
        {"plain, old format", SpriteForm::Plain, 1, 3, 1, 0, 3, false, 30.0f},
        {"plain, separate masks", SpriteForm::Plain, 1, 3, 3, 0, 3, true, 30.0f},
        {"plain, new format", SpriteForm::Plain, 2, 2, 2, 0, 2, true, 30.0f},
        {"plain without frames, new format", SpriteForm::Plain, 2, 0, 0, 0, 0, true, 30.0f},
        {"count after a 0, new format", SpriteForm::PlainCountAfter, 2, 4, 1, 0, 4, false, 30.0f},
        {"extended, new format", SpriteForm::Extended, 2, 2, 1, 0, 2, false, 12.5f},
        {"extended, old format: no frames", SpriteForm::Extended, 1, 0, 1, 0, 0, false, 30.0f},
        {"extended vector", SpriteForm::Extended, 2, 0, 0, 1, 0, true, 12.5f},
        {"extended skeleton", SpriteForm::Extended, 2, 0, 0, 2, 0, true, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<const char*>> masks(size_t(c.masks), {"#..#", "....", "....", "#..#"});
        SpriteDesc desc = Sprite("s", c.frames, masks);
        desc.form = c.form;
        desc.kind = c.kind;
        desc.playbackSpeed = 12.5f;
        desc.body = {1, 2, 3, 4, 5, 6, 7, 8};
        // A vector record is read: it needs real (here empty) vector data.
        if (c.kind == 1) desc.body = container::VectorSpriteBytes({});
        // A skeleton record is read too: an empty block loads as a sprite without frames.
        if (c.kind == 2) desc.body = container::SkeletonSpriteBody({});
        ASSERT_TRUE(Load(Game({desc}, c.major))) << Log();
        CSprite* sprite = Sprite_Get(0);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetFrameCount(), c.wantFrames);
        EXPECT_EQ(sprite->GetKind(), c.kind);
        EXPECT_EQ(sprite->GetPackedMaskCount(), c.masks);
        EXPECT_EQ(sprite->GetSeparateMasks(), c.wantSeparate);
        EXPECT_EQ(sprite->GetPlaybackSpeed(), c.wantSpeed);
        if (c.wantFrames > 0) {
            EXPECT_EQ(sprite->GetPageEntry(c.wantFrames - 1), TPage_Get((c.wantFrames - 1) % 4));
        }
        Sprite_Free();
        Runner_FreeGameData();
    }
}

TEST(SpriteCullRadius, IsTheFarthestCornerRoundedUp) {
    struct Case {
        int32_t width, height, originX, originY, radius;
    } cases[] = {
        {10, 10, 0, 0, 15},  // sqrt(200) = 14.14
        {10, 10, 5, 5, 8},   // sqrt(50) = 7.07
        {10, 10, 10, 10, 15},
        {6, 8, 0, 0, 10},    // exactly 10
        {4, 4, -3, 0, 9},    // the origin left of the frame: sqrt(49 + 16) = 8.06
        {1, 1, 0, 0, 2},
        {0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0x7FFFFFFF},  // held to the integer range
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sprite_CullRadius(c.width, c.height, c.originX, c.originY), c.radius)
            << c.width << " x " << c.height << " origin " << c.originX << ", " << c.originY;
}

}  // namespace
