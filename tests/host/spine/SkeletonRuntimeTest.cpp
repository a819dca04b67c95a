// The skeleton runtime on its own: atlas text, the JSON description, bone
// transform inheritance, animation sampling, tracks and cross-fades, events,
// bounding polygons, and descriptions that lie.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/spine/Skeleton_Runtime.h"
#include "host/spine/SkeletonFixture.h"

namespace {

using namespace skel;

std::vector<std::string> g_pagePaths;

void RecordPage(AtlasPage* page, const char* path) {
    g_pagePaths.push_back(path);
    page->rendererObject = 42;
}

AtlasCallbacks Recording() {
    AtlasCallbacks callbacks;
    callbacks.createPage = RecordPage;
    return callbacks;
}

class SkeletonRuntime : public testing::Test {
protected:
    void SetUp() override {
        g_pagePaths.clear();
        Bone_SetYDown(true);
        std::string error;
        const char* text = skeletonfixture::Atlas();
        atlas.reset(Atlas::CreateFromText(text, std::strlen(text), "skel/", Recording(), &error));
        ASSERT_NE(atlas, nullptr) << error;
        json = std::make_unique<SkeletonJson>(atlas.get());
        const char* source = skeletonfixture::Json();
        data.reset(json->ReadSkeletonData(source, std::strlen(source)));
        ASSERT_NE(data, nullptr) << json->Error();
    }
    void TearDown() override { Bone_SetYDown(false); }

    // A skeleton at (x, y) in its setup pose with the default skin.
    std::unique_ptr<Skeleton> Posed(float x, float y) {
        auto skeleton = std::make_unique<Skeleton>(data.get());
        skeleton->SetSkin(data->defaultSkin);
        skeleton->SetSlotsToSetupPose();
        skeleton->x = x;
        skeleton->y = y;
        skeleton->UpdateWorldTransform();
        return skeleton;
    }

    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonJson> json;
    std::unique_ptr<SkeletonData> data;
};

TEST_F(SkeletonRuntime, TheAtlasReadsPagesAndRegionsAndCallsBackWithTheFolder) {
    ASSERT_EQ(atlas->pages.size(), 1u);
    EXPECT_EQ(atlas->pages[0]->name, "page.png");
    EXPECT_EQ(atlas->pages[0]->width, 32);
    EXPECT_EQ(atlas->pages[0]->height, 16);
    EXPECT_EQ(g_pagePaths, std::vector<std::string>{"skel/page.png"});
    AtlasRegion* hand = atlas->FindRegion("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->x, 16);
    EXPECT_EQ(hand->width, 8);
    EXPECT_FLOAT_EQ(hand->u, 0.5f);
    EXPECT_FLOAT_EQ(hand->u2, 0.75f);
    EXPECT_FLOAT_EQ(hand->v2, 0.5f);
    EXPECT_EQ(atlas->FindRegion("missing"), nullptr);
}

TEST_F(SkeletonRuntime, TheDescriptionHoldsBonesSlotsSkinsEventsAndAnimations) {
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[1]->parent, data->bones[0].get());
    EXPECT_FLOAT_EQ(data->bones[1]->x, 12.0f);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[1]->bone->name, "arm");
    ASSERT_NE(data->defaultSkin, nullptr);
    auto* hand = data->defaultSkin->GetAttachment(1, "hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->type, AttachmentType::Region);
    EXPECT_EQ(static_cast<RegionAttachment*>(hand)->rendererObject, 42) << "the page's texture";
    ASSERT_NE(data->FindAnimation("wave"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->duration, 2.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 1.0f);
    ASSERT_NE(data->FindEvent("step"), nullptr);
    EXPECT_EQ(data->FindEvent("step")->intValue, 7);
}

TEST_F(SkeletonRuntime, ChildBonesInheritPositionRotationAndScaleOnAYDownScreen) {
    auto skeleton = Posed(100, 50);
    Bone* root = skeleton->bones[0];
    Bone* arm = skeleton->bones[1];
    EXPECT_FLOAT_EQ(arm->worldX, 112.0f);
    EXPECT_FLOAT_EQ(arm->worldY, 50.0f);

    // A quarter turn of the root turns the arm counter-clockwise on the
    // screen: up, which is towards smaller y.
    root->rotation = 90;
    root->scaleX = root->scaleY = 2;
    skeleton->UpdateWorldTransform();
    EXPECT_NEAR(arm->worldX, 100.0f, 1e-4);
    EXPECT_NEAR(arm->worldY, 26.0f, 1e-4);
    EXPECT_FLOAT_EQ(arm->worldRotation, 90.0f);
    EXPECT_FLOAT_EQ(arm->worldScaleX, 2.0f);

    data->bones[1]->inheritRotation = false;
    data->bones[1]->inheritScale = false;
    skeleton->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(arm->worldRotation, 0.0f);
    EXPECT_FLOAT_EQ(arm->worldScaleX, 1.0f);

    // Flipping x mirrors the child around the skeleton's position.
    data->bones[1]->inheritRotation = data->bones[1]->inheritScale = true;
    root->rotation = 0;
    root->scaleX = root->scaleY = 1;
    skeleton->flipX = true;
    skeleton->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(arm->worldX, 88.0f);
}

TEST_F(SkeletonRuntime, RegionCornersFollowTheirBone) {
    auto skeleton = Posed(20, 24);
    const Slot* hand = skeleton->FindSlot("hand");
    ASSERT_NE(hand->attachment, nullptr);
    float corners[8];
    static_cast<const RegionAttachment*>(hand->attachment)->ComputeWorldVertices(*hand->bone, corners);
    // Corner 1 is the top-left on the screen with the texture's top-left.
    EXPECT_FLOAT_EQ(corners[2], 40.0f);
    EXPECT_FLOAT_EQ(corners[3], 20.0f);
    EXPECT_FLOAT_EQ(corners[6], 48.0f);
    EXPECT_FLOAT_EQ(corners[7], 28.0f);
    const float* uvs = static_cast<const RegionAttachment*>(hand->attachment)->uvs;
    EXPECT_FLOAT_EQ(uvs[2], 0.5f);
    EXPECT_FLOAT_EQ(uvs[3], 0.0f);
}

TEST_F(SkeletonRuntime, AnimationsInterpolateKeysAndHoldTheLastOne) {
    auto skeleton = Posed(0, 0);
    const Animation* wave = data->FindAnimation("wave");
    const struct {
        float time;
        float angle;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 45.0f}, {1.0f, 90.0f}, {1.5f, 90.0f}, {5.0f, 90.0f}};
    for (const auto& c : cases) {
        wave->Apply(*skeleton, -1, c.time, false, nullptr, 1.0f);
        EXPECT_FLOAT_EQ(skeleton->bones[1]->rotation, c.angle) << "at " << c.time;
    }
    // Looping wraps the time: 2.5 s shows 0.5 s.
    wave->Apply(*skeleton, -1, 2.5f, true, nullptr, 1.0f);
    EXPECT_FLOAT_EQ(skeleton->bones[1]->rotation, 45.0f);
}

TEST_F(SkeletonRuntime, TracksCrossFadeByTheMixTable) {
    auto skeleton = Posed(0, 0);
    AnimationStateData mixes(data.get());
    ASSERT_TRUE(mixes.SetMixByName("wave", "idle", 0.5f));
    EXPECT_FALSE(mixes.SetMixByName("wave", "missing", 0.5f));
    AnimationState state(&mixes);
    state.SetAnimationByName(0, "wave", true);
    state.Update(1.0f);
    state.Apply(*skeleton);
    EXPECT_FLOAT_EQ(skeleton->bones[1]->rotation, 90.0f);

    state.SetAnimationByName(0, "idle", true);
    state.Update(0.25f);
    state.Apply(*skeleton);
    EXPECT_NEAR(skeleton->bones[1]->rotation, 0.0f, 1e-4) << "half way from 90 to -90";
    state.Update(0.5f);
    state.Apply(*skeleton);
    EXPECT_FLOAT_EQ(skeleton->bones[1]->rotation, -90.0f);
    EXPECT_EQ(state.GetCurrent(0)->previous, nullptr) << "the fade is over";

    // Without a mix the new animation takes over at once; clearing empties the track.
    state.SetAnimationByName(0, "wave", true);
    state.Apply(*skeleton);
    EXPECT_FLOAT_EQ(skeleton->bones[1]->rotation, 0.0f);
    state.ClearTrack(0);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.SetAnimationByName(1, "missing", true), nullptr);
}

struct Heard {
    std::vector<std::string> events;
    int completes = 0;
};
Heard g_heard;

void Listen(AnimationState*, int32_t, EventType type, const Event* event, int32_t) {
    if (type == EventType::Event) g_heard.events.push_back(event->data->name + ":" + event->stringValue);
    if (type == EventType::Complete) ++g_heard.completes;
}

TEST_F(SkeletonRuntime, EventsFireOnceAsTheirTimePassesAlsoAcrossALoop) {
    g_heard = Heard();
    auto skeleton = Posed(0, 0);
    AnimationStateData mixes(data.get());
    AnimationState state(&mixes);
    state.listener = Listen;
    state.SetAnimationByName(0, "wave", true);
    const float steps[] = {0.25f, 0.25f, 0.25f, 1.5f};
    std::vector<size_t> counts;
    for (float step : steps) {
        state.Update(step);
        state.Apply(*skeleton);
        counts.push_back(g_heard.events.size());
    }
    // 0.25: none; 0.5: fires; 0.75: no more; 2.25 (looped to 0.25): none new.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 1}));
    EXPECT_EQ(g_heard.events[0], "step:left");
    EXPECT_EQ(g_heard.completes, 1);
    state.Update(0.5f);
    state.Apply(*skeleton);
    EXPECT_EQ(g_heard.events.size(), 2u) << "the next lap fires it again";
}

TEST_F(SkeletonRuntime, BoundsHoldTheVisibleBoundingPolygons) {
    auto skeleton = Posed(20, 24);
    SkeletonBounds bounds;
    bounds.Update(*skeleton, true);
    ASSERT_EQ(bounds.polygons.size(), 1u);
    // The box's upper half in bone space is above the bone on the screen.
    EXPECT_FLOAT_EQ(bounds.minX, 12.0f);
    EXPECT_FLOAT_EQ(bounds.maxX, 28.0f);
    EXPECT_FLOAT_EQ(bounds.minY, 16.0f);
    EXPECT_FLOAT_EQ(bounds.maxY, 24.0f);
    EXPECT_NE(bounds.ContainsPoint(20, 20), nullptr);
    EXPECT_EQ(bounds.ContainsPoint(20, 28), nullptr);
    EXPECT_NE(bounds.IntersectsSegment(0, 20, 40, 20), nullptr);
    EXPECT_EQ(bounds.IntersectsSegment(0, 30, 40, 30), nullptr);
    EXPECT_EQ(bounds.IntersectsSegment(18, 18, 22, 22), nullptr) << "wholly inside crosses no edge";

    skeleton->SetAttachment("hit", "");
    bounds.Update(*skeleton, true);
    EXPECT_TRUE(bounds.polygons.empty());
    EXPECT_FALSE(skeleton->SetAttachment("hit", "missing"));
    EXPECT_FALSE(skeleton->SetAttachment("nope", "hit"));
}

TEST_F(SkeletonRuntime, MeshesAndSkinnedMeshesComputeTheirWorldVertices) {
    const char* text = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 10}],
      "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
      "skins": {"default": {"s": {
        "m": {"type": "mesh", "path": "body", "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2],
              "vertices": [0, 0, 4, 0, 0, 4]},
        "w": {"type": "skinnedmesh", "path": "body", "uvs": [0, 0, 1, 1], "triangles": [0, 1, 1],
              "vertices": [1, 0, 1, 2, 1, 2, 0, 0, 0, 0.5, 1, 0, 0, 0.5]}}}}})";
    std::unique_ptr<SkeletonData> meshes(json->ReadSkeletonData(text, std::strlen(text)));
    ASSERT_NE(meshes, nullptr) << json->Error();
    Skeleton skeleton(meshes.get());
    skeleton.x = 100;
    skeleton.y = 100;
    skeleton.UpdateWorldTransform();
    auto* mesh = static_cast<MeshAttachment*>(meshes->defaultSkin->GetAttachment(0, "m"));
    float world[6];
    mesh->ComputeWorldVertices(*skeleton.bones[0], world);
    EXPECT_FLOAT_EQ(world[2], 104.0f);
    EXPECT_FLOAT_EQ(world[5], 96.0f) << "y up in bone space is up on the screen";
    // The body region spans u 0 .. 0.5 of the page.
    EXPECT_FLOAT_EQ(mesh->uvs[2], 0.5f);
    auto* skinned = static_cast<SkinnedMeshAttachment*>(meshes->defaultSkin->GetAttachment(0, "w"));
    float weighted[4];
    skinned->ComputeWorldVertices(skeleton.bones, weighted);
    EXPECT_FLOAT_EQ(weighted[0], 101.0f);
    EXPECT_FLOAT_EQ(weighted[2], 105.0f) << "half at the root, half at b";
}

TEST(SkeletonRuntimeInput, DescriptionsThatLieFailWithAReason) {
    const char* atlasText = skeletonfixture::Atlas();
    std::string error;
    std::unique_ptr<Atlas> atlas(Atlas::CreateFromText(atlasText, std::strlen(atlasText), "", AtlasCallbacks(), &error));
    ASSERT_NE(atlas, nullptr);
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
    const std::string slot = R"("slots": [{"name": "s", "bone": "root"}])";
    const struct {
        const char* what;
        std::string json;
    } cases[] = {
        {"not JSON", "{\"bones\": [{\"name\": "},
        {"not an object", "[1, 2]"},
        {"no bones", "{}"},
        {"a missing parent", R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})"},
        {"a second root", R"({"bones": [{"name": "root"}, {"name": "a"}]})"},
        {"a slot on a missing bone", "{" + bones + R"(, "slots": [{"name": "s", "bone": "nope"}]})"},
        {"a skin for a missing slot", "{" + bones + "," + slot + R"(, "skins": {"default": {"x": {"a": {}}}}})"},
        {"a missing region", "{" + bones + "," + slot + R"(, "skins": {"default": {"s": {"nope": {}}}}})"},
        {"an unknown attachment type",
         "{" + bones + "," + slot + R"(, "skins": {"default": {"s": {"body": {"type": "cloud"}}}}})"},
        {"a triangle past the vertices",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"body": {"type": "mesh", "uvs": [0,0,1,0,0,1],
                "vertices": [0,0,1,0,0,1], "triangles": [0, 1, 3]}}}}})"},
        {"uvs and vertices that differ",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"body": {"type": "mesh", "uvs": [0,0,1,0],
                "vertices": [0,0,1,0,0,1], "triangles": [0, 1, 0]}}}}})"},
        {"a weight count past the data",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"body": {"type": "skinnedmesh", "uvs": [0,0],
                "vertices": [1000000, 0, 0, 0, 1], "triangles": []}}}}})"},
        {"a weighted bone that does not exist",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"body": {"type": "skinnedmesh", "uvs": [0,0],
                "vertices": [1, 9, 0, 0, 1], "triangles": []}}}}})"},
        {"a bounding box with an odd count",
         "{" + bones + "," + slot +
             R"(, "skins": {"default": {"s": {"b": {"type": "boundingbox", "vertices": [0, 0, 1, 1, 2, 2, 3]}}}}})"},
        {"an animation of a missing bone",
         "{" + bones + R"(, "animations": {"a": {"bones": {"nope": {"rotate": [{"time": 0}]}}}}})"},
        {"an unknown bone timeline",
         "{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"spin": [{"time": 0}]}}}}})"},
        {"a key without a time",
         "{" + bones + R"(, "animations": {"a": {"bones": {"arm": {"rotate": [{"angle": 3}]}}}}})"},
        {"an event that was never declared", "{" + bones + R"(, "animations": {"a": {"events": [{"time": 0, "name": "x"}]}}})"},
    };
    for (const auto& c : cases) {
        SkeletonJson reader(atlas.get());
        std::unique_ptr<SkeletonData> data(reader.ReadSkeletonData(c.json.data(), c.json.size()));
        EXPECT_EQ(data, nullptr) << c.what;
        EXPECT_FALSE(reader.Error().empty()) << c.what;
    }
}

TEST(SkeletonRuntimeInput, AtlasTextsThatLieFail) {
    const char* cases[] = {
        "",
        "size: 3,3\n",
        "page.png\nsize: 32\n",
        "page.png\nsize: -4,4\n",
        "page.png\nsize: 32,16\nr\n  xy: 1, x\n",
        "page.png\nsize: 32,16\nr\n  size: 99999999, 1\n",
    };
    for (const char* text : cases) {
        std::string error;
        std::unique_ptr<Atlas> atlas(Atlas::CreateFromText(text, std::strlen(text), "", AtlasCallbacks(), &error));
        EXPECT_EQ(atlas, nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
