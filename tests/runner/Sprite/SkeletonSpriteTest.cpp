// Skeleton sprites read from the game data: drawing (pixels probed on the
// display-less device), animation frames and cross-fades, collisions against
// the bounding polygons, the skeleton built-ins, and blocks that lie.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "ContainerRecords_SkeletonSprites.h"
#include "ContainerRecords_Sprites.h"
#include "../Graphics/FrameDrawFixture.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Draw.h"
#include "IO/LoadSave.h"
#include "Object/Instance.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Sprite/Sprite_Skeleton.h"
#include "Sprite/Sprite_SkeletonFormat.h"
#include "Support/Support_Data_Structures.h"
#include "host/spine/SkeletonFixture.h"
#include "host/spine/Skeleton_Runtime.h"
#include "support/CapturedConsole.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLACK = 0x000000;

container::SkeletonSpriteDesc FixtureSkeleton() {
    container::SkeletonSpriteDesc desc;
    desc.json = skeletonfixture::Json();
    desc.atlas = skeletonfixture::Atlas();
    desc.pageImage = container::EncodePNG(skeletonfixture::PAGE_WIDTH, skeletonfixture::PAGE_HEIGHT,
                                          skeletonfixture::PagePixels());
    desc.pageWidth = skeletonfixture::PAGE_WIDTH;
    desc.pageHeight = skeletonfixture::PAGE_HEIGHT;
    return desc;
}

// An extended sprite record of kind skeleton with the given block.
container::SpriteDesc SkeletonRecord(const char* name, const std::vector<uint8_t>& body) {
    container::SpriteDesc skeleton;
    skeleton.name = name;
    skeleton.form = container::SpriteForm::Extended;
    skeleton.kind = IFF_Sprite::KIND_SKELETON;
    skeleton.body = body;
    return skeleton;
}

class SkeletonSprite : public FrameDrawTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gpu::DeviceExists());
        LoadTest::SetUp();
        ASSERT_TRUE(Load(Game(container::SkeletonSpriteBody(FixtureSkeleton())))) << Log();
        skeletonIndex = Sprite_Find("spr_skeleton");
        solidIndex = Sprite_Find("spr_solid");
        ASSERT_GE(skeletonIndex, 0);
        StartDrawing();
    }
    void TearDown() override {
        EndDrawing();
        GR_DrawingInstance = nullptr;
        Ds_DestroyAll();
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }

    // "spr_solid" is one opaque blue 8 x 8 frame; "spr_skeleton" the fixture.
    std::vector<uint8_t> Game(const std::vector<uint8_t>& body) {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::SpriteDesc solid;
        solid.name = "spr_solid";
        solid.width = solid.height = FRAME;
        solid.bboxRight = solid.bboxBottom = FRAME - 1;
        for (size_t p : WriteSolidFrames(writer, {0x0000FF})) solid.frames.push_back(p);
        container::WriteSprites(
            writer, {solid, SkeletonRecord("spr_skeleton", body), SkeletonRecord("spr_other", body)}, false);
        return writer.Build();
    }

    // Calls a built-in with `self` as the calling instance.
    DynValue Call(const char* name, std::vector<DynValue> args, CInstance* self = nullptr) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue*> pointers;
        for (DynValue& a : args) pointers.push_back(&a);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(self, self, &result, int(args.size()), id, pointers.data());
        for (DynValue& a : args) Value_Release(&a);
        kept.push_back(result);
        return result;
    }
    static DynValue S(const char* text) {
        DynValue v = Value_Undefined();
        Value_MakeString(&v, text);
        return v;
    }
    static DynValue R(double d) { return Value_Real(d); }
    static std::string Text(const DynValue& v) {
        const char* text = Value_GetStringText(&v);
        return text ? text : "";
    }
    static double Real(DynValue v) { return Value_GetReal(&v); }

    void DrawSkeleton(const char* animation, int32_t frame, float x, float y) {
        Call("draw_skeleton", {R(skeletonIndex), S(animation), S(""), R(frame), R(x), R(y), R(1), R(1), R(0),
                               R(0xFFFFFF), R(1)});
    }
    void Clear() {
        GR_Batch_Flush();
        GR_D3D_Clear(0xFF000000u, 1.0f, 0, 7);
    }

    ~SkeletonSprite() override {
        for (DynValue& v : kept) Value_Release(&v);
    }

    int32_t skeletonIndex = -1, solidIndex = -1;
    std::vector<DynValue> kept;
};

TEST_F(SkeletonSprite, TheRecordLoadsAsASkeletonSpriteWithEveryFrame) {
    CSprite* sprite = Sprite_Get(skeletonIndex);
    EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_SKELETON);
    EXPECT_EQ(sprite->GetFrameCount(), INT_MAX);
    ASSERT_NE(sprite->GetSkeleton(), nullptr);
    EXPECT_TRUE(sprite->GetSkeleton()->IsValid());
    EXPECT_TRUE(Logged("First region name: body, x: 0, y: 0")) << Log();
    EXPECT_TRUE(Logged("First page name: page.png, size: 32, 16")) << Log();

    const int32_t list = int32_t(Real(Call("ds_list_create", {})));
    Call("skeleton_animation_list", {R(skeletonIndex), R(list)});
    Call("skeleton_skin_list", {R(skeletonIndex), R(list)});
    Call("skeleton_slot_data", {R(skeletonIndex), R(list)});
    CDS_List* items = g_DsListTable.Find(list);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->Size(), 2 + 1 + 3);
    EXPECT_EQ(Text(*items->GetElement(0)), "wave");
    EXPECT_EQ(Text(*items->GetElement(1)), "idle");
    EXPECT_EQ(Text(*items->GetElement(2)), "default");
    CDS_Map* hand = DsMap_Find(int32_t(Value_GetReal(items->GetElement(4))));
    ASSERT_NE(hand, nullptr);
    DynValue key = S("bone");
    ASSERT_NE(hand->Find(&key), nullptr);
    EXPECT_EQ(Text(hand->Find(&key)->value), "arm");
    Value_Release(&key);
}

TEST_F(SkeletonSprite, DrawSkeletonShowsTheAnimationFrameItIsGiven) {
    // Frame 0: the hand straight out to the right of the body.
    DrawSkeleton("wave", 0, 20, 24);
    EXPECT_EQ(Pixel(20, 24), RED);
    EXPECT_EQ(Pixel(44, 24), GREEN);
    EXPECT_EQ(Pixel(32, 12), BLACK);
    // Frame 30 of 60 (30 frames a second, 2 s): the arm points up.
    Clear();
    DrawSkeleton("wave", 30, 20, 24);
    EXPECT_EQ(Pixel(20, 24), RED);
    EXPECT_EQ(Pixel(44, 24), BLACK);
    EXPECT_EQ(Pixel(32, 12), GREEN);
    // The same pose by time, and the hand held down by the other animation.
    Clear();
    Call("draw_skeleton_time", {R(skeletonIndex), S("wave"), S(""), R(1.0), R(20), R(24), R(1), R(1), R(0),
                                R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(32, 12), GREEN);
    Clear();
    DrawSkeleton("idle", 0, 20, 24);
    EXPECT_EQ(Pixel(32, 36), GREEN);
    // A missing or non-skeleton sprite draws nothing.
    Clear();
    Call("draw_skeleton", {R(solidIndex), S(""), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0xFFFFFF), R(1)});
    Call("draw_skeleton", {R(99), S(""), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(20, 24), BLACK);
}

TEST_F(SkeletonSprite, DrawSkeletonUsesTheCallersPoseOnlyForItsOwnSprite) {
    CInstance self(20.0f, 24.0f, 100709, -1, false);
    self.SetSpriteIndex(Sprite_Find("spr_other"));
    CSkeletonInstance* own = Skeleton_ForInstance(&self);
    own->Pose(30, 20, 24, 1, 1, 0, nullptr);
    Call("draw_skeleton", {R(skeletonIndex), S("wave"), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0xFFFFFF),
                           R(1)},
         &self);
    EXPECT_EQ(Pixel(44, 24), GREEN);
    EXPECT_EQ(own->Frame(), 30) << "another sprite's drawing leaves the caller's pose";
    // With its own sprite the caller's skeleton is posed (and without a name
    // track 0 goes back to the first animation).
    Call("skeleton_animation_set", {S("idle")}, &self);
    Call("draw_skeleton", {R(Sprite_Find("spr_other")), S(""), S(""), R(5), R(20), R(24), R(1), R(1), R(0),
                           R(0xFFFFFF), R(1)},
         &self);
    EXPECT_EQ(own->Frame(), 5);
    EXPECT_STREQ(own->GetAnimationName(0), "wave");
}

// Any of the pixels around (x, y) has the colour: lines may fall on either
// side of a pixel edge.
bool NearPixel(int x, int y, uint32_t colour) {
    GR_Batch_Flush();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((gputest::BackPixel(x + dx, y + dy) & 0xFFFFFFu) == colour) return true;
    return false;
}

TEST_F(SkeletonSprite, BoundingPolygonsDrawAsLinesInTheDrawColour) {
    const uint32_t saved = GR_Draw_Get_Colour();
    GR_Draw_Set_Colour(0x00FF00);
    Call("draw_skeleton_collision", {R(skeletonIndex), S("wave"), R(0), R(20), R(24), R(1), R(1), R(0), R(0)});
    // The box and the polygon share the edges x 12 .. 28, y 16 .. 24.
    EXPECT_TRUE(NearPixel(20, 16, GREEN));
    EXPECT_TRUE(NearPixel(20, 24, GREEN));
    EXPECT_TRUE(NearPixel(12, 20, GREEN));
    EXPECT_EQ(Pixel(20, 20), BLACK) << "outlines only";
    // An instance with collision drawing on draws its outlines with its sprite.
    Clear();
    CInstance self(40.0f, 24.0f, 100711, -1, false);
    self.SetSpriteIndex(skeletonIndex);
    Call("skeleton_collision_draw_set", {R(1)}, &self);
    GR_DrawingInstance = &self;
    Sprite_Get(skeletonIndex)->Draw(0, 40, 24);
    EXPECT_TRUE(NearPixel(40, 16, GREEN));
    EXPECT_EQ(Pixel(40, 26), RED) << "the body below the box";
    GR_Draw_Set_Colour(saved);
}

TEST_F(SkeletonSprite, ColourAlphaScaleAndFlipShapeTheDrawing) {
    // Colour 0x0000FF keeps red only: the green hand goes black.
    Call("draw_skeleton", {R(skeletonIndex), S("wave"), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0x0000FF),
                           R(1)});
    EXPECT_EQ(Pixel(20, 24), RED);
    EXPECT_EQ(Pixel(44, 24), BLACK);
    // A negative x scale mirrors the hand to the left; the body stays.
    Clear();
    Call("draw_skeleton", {R(skeletonIndex), S("wave"), S(""), R(0), R(40), R(24), R(-1), R(1), R(0),
                           R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(40, 24), RED);
    EXPECT_EQ(Pixel(16, 24), GREEN);
    EXPECT_EQ(Pixel(60, 24), BLACK);
    // Alpha 0 draws nothing visible.
    Clear();
    Call("draw_skeleton", {R(skeletonIndex), S("wave"), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0xFFFFFF),
                           R(0)});
    EXPECT_EQ(Pixel(20, 24), BLACK);
}

TEST_F(SkeletonSprite, AnInstanceAnimatesByFrameStepsAndCrossFadesOnMix) {
    CInstance instance(20.0f, 24.0f, 100700, -1, false);
    instance.SetSpriteIndex(skeletonIndex);
    CSkeletonInstance* skeleton = Skeleton_ForInstance(&instance);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(instance.GetImageNumber(), 60) << "2 s at 30 frames a second";
    skel::Bone* arm = skeleton->Skeleton()->FindBone("arm");

    skeleton->Pose(15, 20, 24, 1, 1, 0, nullptr);
    EXPECT_FLOAT_EQ(arm->rotation, 45.0f);
    // Frame steps wrap: 59 → 1 moves on 2 frames, not back 58.
    skeleton->Pose(59, 20, 24, 1, 1, 0, nullptr);
    skeleton->Pose(1, 20, 24, 1, 1, 0, nullptr);
    EXPECT_NEAR(arm->rotation, 3.0f, 1e-3);

    EXPECT_EQ(Real(Call("skeleton_animation_mix", {S("wave"), S("idle"), R(1.0)}, &instance)), 1.0);
    skeleton->Pose(30, 20, 24, 1, 1, 0, nullptr);  // the arm up
    EXPECT_FLOAT_EQ(arm->rotation, 90.0f);
    instance.image_index = 12.0f;
    EXPECT_EQ(Real(Call("skeleton_animation_set", {S("idle")}, &instance)), 1.0);
    EXPECT_EQ(instance.image_index, 0.0f);
    EXPECT_EQ(Text(Call("skeleton_animation_get", {}, &instance)), "idle");
    skeleton->Pose(15, 20, 24, 1, 1, 0, nullptr);  // 0.5 s: half way through the fade
    EXPECT_NEAR(arm->rotation, 0.0f, 1e-3);
    skeleton->Pose(30, 20, 24, 1, 1, 0, nullptr);  // 1 s: faded
    EXPECT_FLOAT_EQ(arm->rotation, -90.0f);

    // The drawing pass poses the instance's own skeleton.
    GR_DrawingInstance = &instance;
    Sprite_Get(skeletonIndex)->DrawExt(0, 20, 24, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Pixel(32, 36), GREEN);
}

TEST_F(SkeletonSprite, AnUnchangedPoseWithoutAnInstanceLeavesTheSkeletonAlone) {
    CSkeletonInstance skeleton(Sprite_Get(skeletonIndex)->GetSkeleton());
    skeleton.Pose(15, 20, 24, 1, 1, 0, nullptr);
    skel::Bone* arm = skeleton.Skeleton()->FindBone("arm");
    arm->rotation = 7.0f;
    skeleton.Pose(15, 20, 24, 1, 1, 0, nullptr);
    EXPECT_FLOAT_EQ(arm->rotation, 7.0f);
    EXPECT_FLOAT_EQ(arm->worldRotation, 45.0f) << "not even the world transform";
    // With an instance the unchanged pose still brings the world transform up to date.
    CInstance holder(20.0f, 24.0f, 100710, -1, false);
    skeleton.Pose(15, 20, 24, 1, 1, 0, &holder);
    EXPECT_FLOAT_EQ(arm->rotation, 7.0f);
    EXPECT_FLOAT_EQ(arm->worldRotation, 7.0f);
    skeleton.Pose(15, 21, 24, 1, 1, 0, nullptr);
    EXPECT_FLOAT_EQ(arm->rotation, 45.0f) << "a move applies the animation without advancing it";
    EXPECT_FLOAT_EQ(skeleton.Skeleton()->RootBone()->worldX, 21.0f);
    // A negative x scale flips the skeleton and keeps the root's scale positive.
    skeleton.Pose(15, 21, 24, -2, 1, 0, nullptr);
    EXPECT_TRUE(skeleton.Skeleton()->flipX);
    EXPECT_FLOAT_EQ(skeleton.Skeleton()->RootBone()->scaleX, 2.0f);
}

TEST_F(SkeletonSprite, CollisionsUseTheBoundingPolygons) {
    CInstance a(20.0f, 24.0f, 100701, -1, false);
    a.SetSpriteIndex(skeletonIndex);
    // The box covers the body's upper half: x 12 .. 28, y 16 .. 24.
    EXPECT_TRUE(a.CollisionPoint(20, 20, true));
    EXPECT_FALSE(a.CollisionPoint(20, 28, true));
    EXPECT_EQ(a.bbox_left, 12);
    EXPECT_EQ(a.bbox_top, 16);
    EXPECT_EQ(a.bbox_right, 28);
    EXPECT_EQ(a.bbox_bottom, 24);
    EXPECT_TRUE(a.CollisionLine(0, 20, 40, 20, true));
    EXPECT_FALSE(a.CollisionLine(0, 30, 40, 30, true));
    EXPECT_TRUE(a.CollisionRectangle(26, 22, 40, 40, true));
    EXPECT_TRUE(a.CollisionEllipse(14, 14, 26, 22, true));

    // Turned by 45 degrees, the corner of its box is outside the polygon.
    a.SetImageAngle(45.0f);
    EXPECT_TRUE(a.CollisionPoint(20, 21, true));
    EXPECT_FALSE(a.CollisionPoint(float(a.bbox_left) + 0.5f, float(a.bbox_top) + 0.5f, true));
    EXPECT_TRUE(a.CollisionPoint(float(a.bbox_left) + 0.5f, float(a.bbox_top) + 0.5f, false));
    a.SetImageAngle(0.0f);

    CInstance b(20.0f, 32.0f, 100702, -1, false);
    b.SetSpriteIndex(skeletonIndex);
    EXPECT_TRUE(a.CollisionInstance(&b, true)) << "the boxes share the edge y = 24";
    b.SetPosition(20.0f, 41.0f);
    EXPECT_FALSE(a.CollisionInstance(&b, true));

    CInstance c(24.0f, 18.0f, 100703, -1, false);
    c.SetSpriteIndex(solidIndex);
    EXPECT_TRUE(a.CollisionInstance(&c, true));
    EXPECT_TRUE(c.CollisionInstance(&a, true));
    c.SetPosition(29.0f, 18.0f);
    EXPECT_FALSE(a.CollisionInstance(&c, true));
}

TEST_F(SkeletonSprite, TheSkeletonBuiltinsWorkOnTheCallingInstance) {
    CInstance self(20.0f, 24.0f, 100704, -1, false);
    self.SetSpriteIndex(skeletonIndex);
    EXPECT_EQ(Text(Call("skeleton_animation_get", {}, &self)), "wave");
    EXPECT_EQ(Real(Call("skeleton_animation_get_duration", {S("wave")}, &self)), 2.0);
    {
        CapturedConsole console(g_GameConsole);
        EXPECT_EQ(Real(Call("skeleton_animation_get_duration", {S("nope")}, &self)), 0.0);
        EXPECT_EQ(console.text, "WARNING: Could not find animation \"nope\"\n");
    }
    EXPECT_EQ(Real(Call("skeleton_animation_set_ext", {S("idle"), R(1)}, &self)), 1.0);
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {R(1)}, &self)), "idle");
    Call("skeleton_animation_clear", {R(1)}, &self);
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {R(1)}, &self)), "");
    EXPECT_EQ(Text(Call("skeleton_animation_get_ext", {R(9)}, &self)), "");

    EXPECT_EQ(Text(Call("skeleton_skin_get", {}, &self)), "default");
    EXPECT_EQ(Real(Call("skeleton_skin_set", {S("nope")}, &self)), 1.0);
    EXPECT_EQ(Text(Call("skeleton_skin_get", {}, &self)), "default");

    EXPECT_EQ(Text(Call("skeleton_attachment_get", {S("hand")}, &self)), "hand");
    Call("skeleton_attachment_set", {S("hand"), S("body")}, &self);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {S("hand")}, &self)), "hand") << "body is not the hand's";
    Call("skeleton_attachment_set", {S("hand"), S("")}, &self);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {S("hand")}, &self)), "");
    // An attachment made from a sprite, set by the sprite's index.
    EXPECT_EQ(Real(Call("skeleton_attachment_create",
                        {S("spr_solid"), R(solidIndex), R(0), R(12), R(0), R(1), R(1), R(0)}, &self)),
              1.0);
    EXPECT_EQ(Real(Call("skeleton_attachment_create", {S("x"), R(solidIndex), R(-1), R(0), R(0), R(1), R(1), R(0)},
                        &self)),
              -1.0);
    Call("skeleton_attachment_set", {S("hand"), R(solidIndex)}, &self);
    EXPECT_EQ(Text(Call("skeleton_attachment_get", {S("hand")}, &self)), "spr_solid");
    GR_DrawingInstance = &self;
    Sprite_Get(skeletonIndex)->DrawExt(0, 20, 24, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(Pixel(44, 24), 0x0000FF) << "the sprite's blue frame on the hand";

    const int32_t map = int32_t(Real(Call("ds_map_create", {})));
    Call("ds_map_add", {R(map), S("x"), R(99)});
    EXPECT_EQ(Real(Call("skeleton_bone_data_get", {S("arm"), R(map)}, &self)), 1.0);
    EXPECT_EQ(Real(Call("ds_map_find_value", {R(map), S("x")})), 99.0) << "a key already there stays";
    EXPECT_EQ(Real(Call("ds_map_find_value", {R(map), S("length")})), 20.0);
    EXPECT_EQ(Text(Call("ds_map_find_value", {R(map), S("parent")})), "root");
    EXPECT_EQ(Real(Call("skeleton_bone_data_get", {S("nope"), R(map)}, &self)), 0.0);
    EXPECT_EQ(Real(Call("skeleton_bone_data_get", {S("arm"), R(map + 50)}, &self)), 0.0);

    const int32_t state = int32_t(Real(Call("ds_map_create", {})));
    Call("ds_map_add", {R(state), S("angle"), R(90)});
    EXPECT_EQ(Real(Call("skeleton_bone_state_set", {S("arm"), R(state)}, &self)), 1.0);
    const int32_t read = int32_t(Real(Call("ds_map_create", {})));
    Call("skeleton_bone_state_get", {S("arm"), R(read)}, &self);
    EXPECT_EQ(Real(Call("ds_map_find_value", {R(read), S("angle")})), 90.0);
    EXPECT_EQ(Real(Call("ds_map_find_value", {R(read), S("worldX")})), 32.0);
    EXPECT_EQ(Real(Call("skeleton_collision_draw_set", {R(1)}, &self)), 1.0);
    EXPECT_TRUE(Skeleton_ForInstance(&self)->drawCollision);

    // An instance without a skeleton sprite.
    CInstance plain(0.0f, 0.0f, 100705, -1, false);
    plain.SetSpriteIndex(solidIndex);
    EXPECT_EQ(Real(Call("skeleton_animation_set", {S("wave")}, &plain)), 0.0);
    EXPECT_EQ(Real(Call("skeleton_animation_mix", {S("wave"), S("idle"), R(1)}, &plain)), -1.0);
    EXPECT_EQ(Real(Call("skeleton_bone_state_get", {S("arm"), R(read)}, &plain)), -1.0);
    EXPECT_EQ(Text(Call("skeleton_skin_get", {}, &plain)), "");
    // Too few arguments change nothing.
    EXPECT_EQ(Real(Call("skeleton_attachment_create", {S("y")}, &self)), -1.0);
}

TEST_F(SkeletonSprite, TheListBuiltinsReportSpritesThatAreNoSkeletonAndMissingLists) {
    const struct {
        const char* name;
        int32_t sprite, list;
        const char* error;
    } cases[] = {
        {"skeleton_animation_list", solidIndex, 0, "skeleton_animation_list: Sprite is not a Skeleton"},
        {"skeleton_skin_list", -1, 0, "skeleton_skin_list: Sprite is not a Skeleton"},
        {"skeleton_slot_data", solidIndex, 0, "skeleton_slot_map: Sprite is not a Skeleton"},
        {"skeleton_skin_list", skeletonIndex, 12345, "Data structure with index does not exist."},
    };
    for (const auto& c : cases) {
        CapturedConsole errors(g_GameConsole);
        EXPECT_EQ(Real(Call(c.name, {R(c.sprite), R(c.list)})), -1.0) << c.name;
        EXPECT_NE(errors.text.find(c.error), std::string::npos) << c.name << ": " << errors.text;
        g_FatalErrorShown = false;
    }
}

TEST_F(SkeletonSprite, CopiedInstancesCarryTheirSkeletonState) {
    CInstance source(20.0f, 24.0f, 100706, -1, false);
    source.SetSpriteIndex(skeletonIndex);
    Call("skeleton_animation_set", {S("idle")}, &source);
    Call("skeleton_animation_mix", {S("idle"), S("wave"), R(0.25)}, &source);
    Call("skeleton_attachment_set", {S("hand"), S("")}, &source);
    Skeleton_ForInstance(&source)->Pose(3, 20, 24, 1, 1, 0, nullptr);
    CInstance copy(0.0f, 0.0f, 100707, -1, false);
    copy.CopyFrom(&source, false);
    CSkeletonInstance* copied = Skeleton_ForInstance(&copy);
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, Skeleton_ForInstance(&source));
    EXPECT_STREQ(copied->GetAnimationName(0), "idle");
    EXPECT_STREQ(copied->GetAttachmentName("hand"), "");
    EXPECT_EQ(copied->Frame(), 3);
    EXPECT_FLOAT_EQ(copied->Skeleton()->x, 20.0f);
}

TEST_F(SkeletonSprite, SpritesAddedFromJsonFilesAreSkeletons) {
    // The atlas names its page image, read from the same folder.
    std::string atlas = skeletonfixture::Atlas();
    atlas.replace(0, atlas.find('\n'), "skeleton_test_page.png");
    const std::string json = skeletonfixture::Json();
    const std::vector<uint8_t> png = container::EncodePNG(skeletonfixture::PAGE_WIDTH, skeletonfixture::PAGE_HEIGHT,
                                                          skeletonfixture::PagePixels());
    ASSERT_TRUE(LoadSave_WriteSaveFile("skeleton_test.atlas", atlas.data(), atlas.size()));
    ASSERT_TRUE(LoadSave_WriteSaveFile("skeleton_test.json", json.data(), json.size()));
    ASSERT_TRUE(LoadSave_WriteSaveFile("skeleton_test_page.png", png.data(), png.size()));
    ASSERT_TRUE(LoadSave_WriteSaveFile("skeleton_bad.atlas", atlas.data(), atlas.size()));
    ASSERT_TRUE(LoadSave_WriteSaveFile("skeleton_bad.json", "{\"bones\": 3}", 13));

    const int32_t before = Sprite_Count();
    const double index = Real(Call("sprite_add", {S("skeleton_test.JSON"), R(1), R(0), R(0), R(0), R(0)}));
    ASSERT_EQ(index, double(before));
    CSprite* sprite = Sprite_Get(int32_t(index));
    EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_SKELETON);
    EXPECT_EQ(sprite->GetFrameCount(), INT_MAX);
    EXPECT_TRUE(Logged("Default skin name: default")) << Log();
    Call("draw_skeleton", {R(index), S("wave"), S(""), R(0), R(20), R(24), R(1), R(1), R(0), R(0xFFFFFF), R(1)});
    EXPECT_EQ(Pixel(20, 24), RED);
    EXPECT_EQ(Pixel(44, 24), GREEN);

    // A description that does not load is tried as an image, which it is not either.
    EXPECT_EQ(Real(Call("sprite_add", {S("skeleton_bad.json"), R(1), R(0), R(0), R(0), R(0)})), -1.0);
    EXPECT_EQ(Sprite_Count(), before + 1);
    for (const char* name : {"skeleton_test.atlas", "skeleton_test.json", "skeleton_test_page.png",
                             "skeleton_bad.atlas", "skeleton_bad.json"})
        LoadSave_DeleteSaveFile(name);
}

// Blocks whose texts do not load leave a sprite without frames and a line;
// blocks whose lengths run past the data fail the load.
class SkeletonSpriteInput : public FrameDrawTest {
protected:
    void TearDown() override {
        Sprite_Free();
        Code_Function_Free();
        LoadTest::TearDown();
    }
    std::vector<uint8_t> Game(const std::vector<uint8_t>& body) {
        container::ContainerWriter writer;
        WriteGame(writer);
        container::WriteSprites(writer, {SkeletonRecord("spr_skeleton", body)}, false);
        return writer.Build();
    }
};

TEST_F(SkeletonSpriteInput, TextsThatDoNotLoadLeaveASpriteThatShowsNothing) {
    const struct {
        const char* what;
        std::string json;
        std::string atlas;
    } cases[] = {
        {"malformed JSON", "{\"bones\": [", skeletonfixture::Atlas()},
        {"no bones", "{\"slots\": []}", skeletonfixture::Atlas()},
        {"a missing attachment region",
         R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
             "skins": {"default": {"s": {"nope": {}}}}})",
         skeletonfixture::Atlas()},
        {"an atlas without pages", skeletonfixture::Json(), ""},
    };
    for (const auto& c : cases) {
        container::SkeletonSpriteDesc desc = FixtureSkeleton();
        desc.json = c.json;
        desc.atlas = c.atlas;
        ASSERT_TRUE(Load(Game(container::SkeletonSpriteBody(desc)))) << c.what << Log();
        CSprite* sprite = Sprite_Get(Sprite_Find("spr_skeleton"));
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->GetKind(), SPRITE_KIND_SKELETON) << c.what;
        EXPECT_EQ(sprite->GetSkeleton(), nullptr) << c.what;
        EXPECT_EQ(sprite->GetFrameCount(), 0) << c.what;
        EXPECT_TRUE(Logged("Error: ")) << c.what << Log();
        CInstance instance(0.0f, 0.0f, 100708, -1, false);
        instance.SetSpriteIndex(Sprite_Find("spr_skeleton"));
        EXPECT_EQ(Skeleton_ForInstance(&instance), nullptr) << c.what;
        EXPECT_FALSE(instance.CollisionPoint(0, 0, true)) << c.what;
        Sprite_Free();
        Code_Function_Free();
        Runner_FreeGameData();
    }
}

TEST_F(SkeletonSpriteInput, LengthsThatRunPastTheDataFailTheLoad) {
    const std::vector<uint8_t> good = container::SkeletonSpriteBody(FixtureSkeleton());
    const struct {
        const char* what;
        size_t word;  // which length word to raise
        uint32_t value;
    } cases[] = {
        {"a JSON length past the end", SkeletonBlock::JSON_LENGTH, 0x7FFFFFF0u},
        {"an atlas length past the end", SkeletonBlock::ATLAS_LENGTH, 0xFFFFFFFFu},
        {"an image length past the end", SkeletonBlock::IMAGE_LENGTH, 1u << 30},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> body = good;
        IFF_WriteU32(body.data() + c.word, c.value);
        EXPECT_FALSE(Load(Game(body))) << c.what;
        EXPECT_TRUE(Logged("skeleton data")) << c.what << Log();
        Sprite_Free();
        Code_Function_Free();
        Runner_FreeGameData();
    }
    EXPECT_FALSE(Load(Game({1, 2, 3}))) << "a block cut off before its five words";
}

TEST(SkeletonTextScrambling, TheKeyAdvancesAsItsSquarePlusItself) {
    std::vector<uint8_t> bytes = {'a', 'b', 'c', 0, 255};
    std::vector<uint8_t> scrambled = bytes;
    SkeletonBlock::Scramble(scrambled.data(), scrambled.size());
    uint8_t key = SkeletonBlock::TEXT_SEED;
    for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(uint8_t(scrambled[i] - key), bytes[i]);
        key = uint8_t(key * (key + 1));
    }
    SkeletonBlock::Unscramble(scrambled.data(), scrambled.size());
    EXPECT_EQ(scrambled, bytes);
}

}  // namespace
