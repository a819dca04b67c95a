#include <gtest/gtest.h>

#include <vector>

#include "Object/Instance_Motion.h"
#include "runner/Object/SpriteEventGame.h"

namespace {

class InstanceAnimation : public SpriteEventGame {};

TEST_F(InstanceAnimation, TheFrameWrapsByTheFrameCountAndRaisesAnimationEnd) {
    const int32_t log = Code("log", Log);
    BootWithSprites({Object("animated", {Event(EVENT_OTHER, 7, log)})});
    struct Case {
        const char* what;
        int32_t sprite;
        float start, speed;
        std::vector<float> frames;  // image_index after each step
        std::vector<size_t> ends;   // events seen after each step
    } cases[] = {
        {"forwards over two frames", S_TWO_FRAMES, 0, 0.5f, {0.5f, 1, 1.5f, 0, 0.5f}, {0, 0, 0, 1, 1}},
        {"backwards", S_TWO_FRAMES, 0.5f, -0.5f, {0, 1.5f, 1}, {0, 1, 1}},
        {"a step past the end keeps the remainder", S_TWO_FRAMES, 1.5f, 0.75f, {0.25f}, {1}},
        {"no sprite: every step ends", -1, 0, 1, {1, 2}, {1, 2}},
        {"standing still on the last frame", S_TWO_FRAMES, 1, 0, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        CInstance* instance = Add(0);
        instance->SetSpriteIndex(c.sprite);
        instance->image_index = c.start;
        instance->image_speed = c.speed;
        seen.clear();
        for (size_t step = 0; step < c.frames.size(); ++step) {
            Instance_AdvanceAnimation(instance);
            EXPECT_FLOAT_EQ(instance->image_index, c.frames[step]) << c.what << " step " << step;
            EXPECT_EQ(seen.size(), c.ends[step]) << c.what << " step " << step;
        }
        m_room->RemoveInstance(instance);
    }
}

}  // namespace
