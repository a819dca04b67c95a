// The particle built-ins as compiled code calls them.
#include <cmath>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Function/Function_Registration.h"
#include "ParticleCoreFixture.h"
#include "support/BuiltinCall.h"

namespace {

class ParticleBuiltins : public ParticleCoreTest {
protected:
    void SetUp() override {
        ParticleCoreTest::SetUp();
        int32_t id;
        if (!Code_Function_Find("part_type_create", &id)) InitParticleFunctions();
    }
    void TearDown() override {
        m_calls.ReleaseAll();
        ParticleCoreTest::TearDown();
    }

    double Call(const char* name, std::vector<double> args = {}) {
        std::vector<DynValue> values;
        for (double a : args) values.push_back(Value_Real(a));
        DynValue r = m_calls.Call(name, values);
        return Value_Kind(&r) == VALUE_REAL ? r.real : std::nan("");
    }

    BuiltinCallKeeper m_calls;
};

TEST_F(ParticleBuiltins, EveryNameIsRegisteredInOrderWithItsArgumentCount) {
    const struct {
        const char* name;
        int count;
    } names[] = {
        {"part_type_create", 0}, {"part_type_destroy", 1}, {"part_type_exists", 1}, {"part_type_clear", 1},
        {"part_type_shape", 2}, {"part_type_sprite", 5}, {"part_type_size", 5}, {"part_type_scale", 3},
        {"part_type_life", 3}, {"part_type_step", 3}, {"part_type_death", 3}, {"part_type_speed", 5},
        {"part_type_direction", 5}, {"part_type_orientation", 6}, {"part_type_gravity", 3},
        {"part_type_color_mix", 3}, {"part_type_color_rgb", 7}, {"part_type_color_hsv", 7}, {"part_type_color1", 2},
        {"part_type_color2", 3}, {"part_type_color3", 4}, {"part_type_color", 4}, {"part_type_colour_mix", 3},
        {"part_type_colour_rgb", 7}, {"part_type_colour_hsv", 7}, {"part_type_colour1", 2},
        {"part_type_colour2", 3}, {"part_type_colour3", 4}, {"part_type_colour", 4}, {"part_type_alpha1", 2},
        {"part_type_alpha2", 3}, {"part_type_alpha3", 4}, {"part_type_alpha", 4}, {"part_type_blend", 2},
        {"part_system_create", 0}, {"part_system_destroy", 1}, {"part_system_exists", 1},
        {"part_system_clear", 1}, {"part_system_draw_order", 2}, {"part_system_depth", 2},
        {"part_system_position", 3}, {"part_system_automatic_update", 2}, {"part_system_automatic_draw", 2},
        {"part_system_update", 1}, {"part_system_drawit", 1}, {"part_particles_create", 5},
        {"part_particles_create_color", 6}, {"part_particles_create_colour", 6}, {"part_particles_clear", 1},
        {"part_particles_count", 1}, {"part_emitter_create", 1}, {"part_emitter_destroy", 2},
        {"part_emitter_destroy_all", 1}, {"part_emitter_exists", 2}, {"part_emitter_clear", 2},
        {"part_emitter_region", 8}, {"part_emitter_burst", 4}, {"part_emitter_stream", 4},
        {"effect_create_below", 5}, {"effect_create_above", 5}, {"effect_clear", 0},
    };
    int32_t previous = -1;
    for (const auto& n : names) {
        int32_t id = -1;
        ASSERT_TRUE(Code_Function_Find(n.name, &id)) << n.name;
        if (previous >= 0) EXPECT_EQ(id, previous + 1) << n.name;
        previous = id;
        const BuiltinFunctionEntry* entry = Code_Function_Entry(id);
        EXPECT_EQ(entry->argumentCount, n.count) << n.name;
    }
}

TEST_F(ParticleBuiltins, TypesThroughTheirBuiltins) {
    const double t = Call("part_type_create");
    EXPECT_EQ(t, 0);
    Call("part_type_life", {t, 10.7, 20.2});
    EXPECT_EQ(ParticleType_Get(0)->lifeMin, 10);
    EXPECT_EQ(ParticleType_Get(0)->lifeMax, 20);
    Call("part_type_sprite", {t, 3, 0, 1, 1});
    EXPECT_EQ(ParticleType_Get(0)->sprite, 3);
    EXPECT_EQ(ParticleType_Get(0)->animate, 0);
    EXPECT_EQ(ParticleType_Get(0)->randomFrame, 1);
    Call("part_type_orientation", {t, 1, 2, 3, 4, 1});
    EXPECT_EQ(ParticleType_Get(0)->orientationRelative, 1);
    Call("part_type_destroy", {t});
    EXPECT_EQ(Call("part_type_exists", {t}), 0);
    EXPECT_EQ(Call("part_type_create"), t);
}

TEST_F(ParticleBuiltins, SpellingsOfTheSameSetterBehaveAlike) {
    const struct {
        const char* a;
        const char* b;
        std::vector<double> args;
    } pairs[] = {
        {"part_type_alpha", "part_type_alpha3", {0.1, 0.2, 0.3}},
        {"part_type_color", "part_type_colour3", {0x10, 0x2000, 0x300000}},
        {"part_type_color_mix", "part_type_colour_mix", {0x10, 0x20}},
        {"part_type_color_hsv", "part_type_colour_hsv", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& p : pairs) {
        const double t1 = Call("part_type_create"), t2 = Call("part_type_create");
        std::vector<double> a1{t1}, a2{t2};
        a1.insert(a1.end(), p.args.begin(), p.args.end());
        a2.insert(a2.end(), p.args.begin(), p.args.end());
        Call(p.a, a1);
        Call(p.b, a2);
        const CParticleType *x = ParticleType_Get(int32_t(t1)), *y = ParticleType_Get(int32_t(t2));
        EXPECT_EQ(x->colourMode, y->colourMode) << p.a;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(x->colour[k], y->colour[k]) << p.a;
        EXPECT_EQ(x->alpha2, y->alpha2) << p.a;
    }
}

TEST_F(ParticleBuiltins, SystemsParticlesAndEmitters) {
    const double s = Call("part_system_create");
    const double t = Call("part_type_create");
    EXPECT_EQ(Call("part_system_exists", {s}), 1);
    EXPECT_EQ(Call("part_emitter_create", {s + 5}), -1);
    const double e = Call("part_emitter_create", {s});
    Call("part_emitter_region", {s, e, 0, 10, 0, 10, 1, 0});
    Call("part_emitter_burst", {s, e, t, 7});
    Call("part_particles_create_colour", {s, 1, 2, t, 0xABCDEF, 2});
    EXPECT_EQ(Call("part_particles_count", {s}), 9);
    EXPECT_EQ(ParticleSystem_Get(0)->particles[8].colour, 0xABCDEFu);
    Call("part_system_automatic_update", {s, 0});
    Call("part_system_update", {s});
    EXPECT_EQ(ParticleSystem_Get(0)->particles[0].age, 1) << "a manual update works with automatic update off";
    Call("part_particles_clear", {s});
    EXPECT_EQ(Call("part_particles_count", {s}), 0);
    EXPECT_EQ(Call("part_emitter_exists", {s, e}), 1);
    Call("part_system_destroy", {s});
    EXPECT_EQ(Call("part_system_exists", {s}), 0);
    EXPECT_EQ(Call("part_particles_count", {s}), 0);
    EXPECT_EQ(Call("part_emitter_exists", {s, e}), 0);
}

}  // namespace
