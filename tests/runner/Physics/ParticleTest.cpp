#include <cmath>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Types.h"
#include "Buffer/IBuffer.h"
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Physics/Physics_Particle.h"
#include "Physics/Physics_Particle_Builtins.h"
#include "PhysicsGame.h"
#include "Support/Support_DS_Runner.h"

namespace {

class ParticleTest : public PhysicsGame {
protected:
    void SetUp() override {
        PhysicsGame::SetUp();
        BootObjects(1, {});
    }
    void TearDown() override {
        Buffer_FreeAll();
        PhysicsGame::TearDown();
    }

    double P(const char* name, std::vector<double> args = {}) {
        std::vector<DynValue> values;
        for (double v : args) values.push_back(Value_Real(v));
        return Call(name, nullptr, std::move(values));
    }
    // One particle in pixels; its index.
    double Particle(double x, double y, double flags = 0, double category = 0, double colour = 0, double alpha = 1,
                    double vx = 0, double vy = 0) {
        return P("physics_particle_create", {flags, x, y, vx, vy, colour, alpha, category});
    }
    double BoxGroup(double x, double y, double hw, double hh, double category = 0, double groupFlags = 0) {
        P("physics_particle_group_begin", {0, groupFlags, x, y, 0, 0, 0, 0, 0xFF, 1, 1, category});
        P("physics_particle_group_box", {hw, hh, 0});
        return P("physics_particle_group_end");
    }
    CPhysicsParticleSystem& System() { return *PhysicsParticles_Of(World()); }

    // Reads `count` values of the types from the buffer's start.
    static std::vector<double> ReadBack(int32_t buffer, const std::vector<int32_t>& types) {
        IBuffer* b = Buffer_Get(buffer);
        b->Seek(0, 0);
        std::vector<double> out;
        for (int32_t type : types) {
            DynValue v = Value_Undefined();
            b->Read(type, &v);
            out.push_back(v.real);
        }
        b->Seek(0, 0);
        return out;
    }
};

TEST_F(ParticleTest, CreatedParticlesReadBackIntoABuffer) {
    // Scale 0.1: 30 pixels are 3 metres and come back as 30.
    EXPECT_EQ(Particle(10, 20, 1, 7, 0x0000FF, 0.5, 30, -40), 0.0);
    EXPECT_EQ(Particle(50, 60, 4, -2, 0xFF8000, 1.0), 1.0);
    EXPECT_EQ(P("physics_particle_count"), 2.0);
    int32_t buffer = Buffer_Create(256, 0, 1);
    EXPECT_EQ(P("physics_particle_get_data", {double(buffer), 31}), -1.0);
    const std::vector<int32_t> one{buffer_u32, buffer_f32, buffer_f32, buffer_f32, buffer_f32, buffer_u32, buffer_s32};
    std::vector<int32_t> both = one;
    both.insert(both.end(), one.begin(), one.end());
    std::vector<double> got = ReadBack(buffer, both);
    const double expected[] = {1, 10, 20, 30, -40, double(127u << 24 | 0xFF << 16), 7,
                               4, 50, 60, 0,  0,   double(255u << 24 | 0x00 << 16 | 0x80 << 8 | 0xFF), -2};
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-3) << "value " << i;
    EXPECT_EQ(Buffer_Get(buffer)->GetPosition(), 0);
}

TEST_F(ParticleTest, OneParticleWithPositionAndColourWritesThreeValuesInPlace) {
    Particle(1, 2);
    Particle(30, 40, 0, 0, 0x123456, 1);
    int32_t buffer = Buffer_Create(64, 0, 1);
    Buffer_Get(buffer)->Seek(0, 8);
    P("physics_particle_get_data_particle", {1, double(buffer), 2 | 8});
    EXPECT_EQ(Buffer_Get(buffer)->GetPosition(), 8);
    Buffer_Get(buffer)->Seek(0, 8);
    DynValue v = Value_Undefined();
    Buffer_Get(buffer)->Read(buffer_f32, &v);
    EXPECT_NEAR(v.real, 30, 1e-3);
    Buffer_Get(buffer)->Read(buffer_f32, &v);
    EXPECT_NEAR(v.real, 40, 1e-3);
    Buffer_Get(buffer)->Read(buffer_u32, &v);
    EXPECT_EQ(v.real, double(255u << 24 | 0x56 << 16 | 0x34 << 8 | 0x12));
    Buffer_Get(buffer)->Read(buffer_u32, &v);
    EXPECT_EQ(v.real, 0.0);  // nothing past the three values
    // Indices outside the particles write nothing.
    for (double index : {-1.0, 2.0}) {
        Buffer_Get(buffer)->Seek(0, 40);
        P("physics_particle_get_data_particle", {index, double(buffer), 31});
        Buffer_Get(buffer)->Seek(0, 40);
        Buffer_Get(buffer)->Read(buffer_u32, &v);
        EXPECT_EQ(v.real, 0.0) << index;
    }
    Error_SetLast(nullptr);
    EXPECT_EQ(P("physics_particle_get_data", {9999, 31}), -1.0);
    EXPECT_TRUE(LastErrorHas("Illegal Buffer Index"));
}

TEST_F(ParticleTest, FlagsByIndexAndByCategory) {
    struct Case {
        const char* what;
        const char* name;
        double target, flags;
        std::vector<uint32_t> after;  // flags of particles of categories 1, 2, 1
    };
    const Case cases[] = {
        {"one index", "physics_particle_set_flags", 1, 8, {0, 8, 0}},
        {"index out of range", "physics_particle_set_flags", 3, 8, {0, 0, 0}},
        {"category 1", "physics_particle_set_category_flags", 1, 16, {16, 0, 16}},
        {"category 0 is every particle", "physics_particle_set_category_flags", 0, 32, {32, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Particle(0, 0, 0, 1);
        Particle(10, 0, 0, 2);
        Particle(20, 0, 0, 1);
        P(c.name, {c.target, c.flags});
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(System().Particle(i).flags, c.after[size_t(i)]) << i;
        TearDown();
        SetUp();
    }
}

TEST_F(ParticleTest, GroupTableGrowsAndReusesFreedSlots) {
    const int32_t sizes[] = {1, 3, 3, 6, 6, 6, 10};
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(BoxGroup(100 * i, 0, 0, 0), double(i));
        EXPECT_EQ(System().GroupTableSize(), sizes[i]) << "after group " << i;
    }
    P("physics_particle_group_join", {1, 2});
    EXPECT_EQ(P("physics_particle_group_count", {1}), 2.0);
    EXPECT_EQ(P("physics_particle_group_count", {2}), 0.0);
    EXPECT_EQ(BoxGroup(0, 500, 0, 0), 2.0);
    EXPECT_EQ(P("physics_particle_count"), 8.0);
    P("physics_particle_group_delete", {4});
    EXPECT_EQ(P("physics_particle_count"), 7.0);
    EXPECT_EQ(BoxGroup(0, 600, 0, 0), 4.0);
}

TEST_F(ParticleTest, JoiningKeepsAGroupsParticlesTogether) {
    double g1 = BoxGroup(0, 0, 0, 0, 1);
    Particle(500, 500, 0, 9);  // between the two groups
    double g2 = BoxGroup(100, 0, 0, 0, 2);
    double g3 = BoxGroup(200, 0, 0, 0, 3);
    P("physics_particle_group_join", {g3, g1});
    EXPECT_EQ(P("physics_particle_group_count", {g3}), 2.0);
    int32_t buffer = Buffer_Create(64, 0, 1);
    P("physics_particle_group_get_data", {g3, double(buffer), 16});
    std::vector<double> categories = ReadBack(buffer, {buffer_s32, buffer_s32});
    EXPECT_EQ(categories, (std::vector<double>{3, 1}));
    EXPECT_EQ(P("physics_particle_group_count", {g2}), 1.0);
    P("physics_particle_group_get_data", {g2, double(buffer), 16});
    EXPECT_EQ(ReadBack(buffer, {buffer_s32}), std::vector<double>{2});
}

TEST_F(ParticleTest, GroupShapesAndTheirPlacement) {
    // A zero box is one pixel each way: at scale 0.1 only the group's own
    // position fits a particle.
    double g = BoxGroup(100, 50, 0, 0);
    EXPECT_EQ(P("physics_particle_group_count", {g}), 1.0);
    EXPECT_NEAR(P("physics_particle_group_get_x", {g}), 100, 1e-3);
    EXPECT_NEAR(P("physics_particle_group_get_centre_y", {g}), 50, 1e-3);

    // A circle of 100 pixels (10 m) at stride 1.5 m holds about π·10²/1.5² particles.
    P("physics_particle_group_begin", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
    P("physics_particle_group_circle", {-100, 0});
    double circle = P("physics_particle_group_end");
    EXPECT_NEAR(P("physics_particle_group_count", {circle}), 3.1415927 * 100 / 2.25, 10);
    EXPECT_NEAR(P("physics_particle_group_get_centre_x", {circle}), 0, 2);

    // The shape outlives the group: the next group reuses it.
    double again = P("physics_particle_group_end");
    EXPECT_EQ(P("physics_particle_group_count", {again}), P("physics_particle_group_count", {circle}));

    // Velocity and angular velocity of the definition reach the particles.
    P("physics_particle_group_begin", {0, 0, 0, 0, 0, 30, -60, 0, 0, 1, 1, 0});
    P("physics_particle_group_box", {30, 30, 0});
    double moving = P("physics_particle_group_end");
    EXPECT_NEAR(P("physics_particle_group_get_vel_x", {moving}), 30, 1e-3);
    EXPECT_NEAR(P("physics_particle_group_get_vel_y", {moving}), -60, 1e-3);
    EXPECT_GT(P("physics_particle_group_get_mass", {moving}), 0.0);
    // Unknown groups read 0.
    for (double id : {-1.0, 99.0}) {
        EXPECT_EQ(P("physics_particle_group_get_mass", {id}), 0.0);
        EXPECT_EQ(P("physics_particle_group_count", {id}), 0.0);
        EXPECT_EQ(P("physics_particle_get_group_flags", {id}), 0.0);
    }
}

TEST_F(ParticleTest, PolygonGroupsNeedAProperPolygon) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        bool made;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {50, 0}}, false},
        {"three in a line", {{0, 0}, {50, 0}, {100, 0}}, false},
        {"triangle", {{0, 0}, {100, 0}, {0, 100}}, true},
        {"square and extras beyond eight", {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                            {1000, 1000}, {-1000, 1000}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P("physics_particle_group_begin", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
        P("physics_particle_group_polygon", {0});
        for (auto [x, y] : c.points) P("physics_particle_group_add_point", {x, y, 0});
        Error_SetLast(nullptr);
        double g = P("physics_particle_group_end");
        EXPECT_EQ(g >= 0, c.made);
        EXPECT_EQ(std::string(Error_LastText()).empty(), c.made) << Error_LastText();
        if (c.made) EXPECT_LT(P("physics_particle_group_count", {g}), 60.0);  // the far points were dropped
        TearDown();
        SetUp();
    }
}

TEST_F(ParticleTest, RegionDeletes) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<double> args;  // the list's points for the polygon
        int32_t left;
    };
    const Case cases[] = {
        {"circle", "physics_particle_delete_region_circle", {20, 0, 15}, 7},
        {"box", "physics_particle_delete_region_box", {50, 0, 25, 5}, 5},
        {"polygon", "physics_particle_delete_region_poly", {-5, -5, 35, -5, 35, 5, -5, 5, 999}, 6},
        {"empty polygon list", "physics_particle_delete_region_poly", {}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t i = 0; i < 10; ++i) Particle(10 * i, 0, 0, i);
        if (std::string(c.name) == "physics_particle_delete_region_poly") {
            int32_t list = DsList_CreateNew();
            for (double v : c.args) DsList_AddInt64(list, int64_t(v));
            P(c.name, {double(list)});
        } else {
            P(c.name, c.args);
        }
        EXPECT_EQ(P("physics_particle_count"), double(c.left));
        TearDown();
        SetUp();
    }
    Error_SetLast(nullptr);
    P("physics_particle_delete_region_poly", {4242});
    EXPECT_TRUE(LastErrorHas("Data structure with index does not exist."));
}

TEST_F(ParticleTest, ParticlesFallAndSettleOnFixtures) {
    // A static floor 200 pixels wide with its top at y = 190.
    BoxAt(0, 100.0f, 200.0f, 100.0f, 10.0f, 0.0f);
    for (int32_t i = 0; i < 5; ++i) Particle(60 + 20 * i, 100);
    StepFrames(150);
    for (int32_t i = 0; i < System().Count(); ++i) {
        const PhysicsParticle& p = System().Particle(i);
        float y = p.position.y / World()->scale;
        EXPECT_LT(y, 190.0f) << i;  // not through the floor
        EXPECT_GT(y, 150.0f) << i;  // but down on it
        EXPECT_LT(std::fabs(p.velocity.y), 1.0f) << i;
    }
    // Wall particles stay put.
    Particle(300, 0, PHYSICS_PARTICLE_WALL);
    StepFrames(10);
    EXPECT_NEAR(System().Particle(System().Count() - 1).position.y, 0.0f, 1e-6);
    // Zombies are gone at the next step.
    P("physics_particle_set_flags", {0, PHYSICS_PARTICLE_ZOMBIE});
    StepFrames(1);
    EXPECT_EQ(P("physics_particle_count"), 5.0);
}

TEST_F(ParticleTest, AbsurdGravityLeavesPositionsFinite) {
    Particle(0, 0);
    Particle(5, 0);
    Call("physics_world_gravity", nullptr, {Value_Real(0), Value_Real(3e38)});
    StepFrames(3);
    for (int32_t i = 0; i < System().Count(); ++i) EXPECT_TRUE(System().Particle(i).position.IsValid()) << i;
}

TEST_F(ParticleTest, ParametersAreKeptInPixelsAndRefusedWhenUnusable) {
    P("physics_particle_set_radius", {5});
    EXPECT_NEAR(P("physics_particle_get_radius"), 5, 1e-4);
    P("physics_particle_set_max_count", {2});
    EXPECT_EQ(P("physics_particle_get_max_count"), 2.0);
    EXPECT_EQ(Particle(0, 0), 0.0);
    EXPECT_EQ(Particle(0, 0), 1.0);
    EXPECT_EQ(Particle(0, 0), -1.0);
    struct Case {
        const char* set;
        const char* get;
        double bad;
    };
    const Case cases[] = {
        {"physics_particle_set_radius", "physics_particle_get_radius", 0},
        {"physics_particle_set_density", "physics_particle_get_density", -1},
        {"physics_particle_set_damping", "physics_particle_get_damping", -1},
        {"physics_particle_set_gravity_scale", "physics_particle_get_gravity_scale", INFINITY},
    };
    for (const Case& c : cases) {
        double before = P(c.get);
        Error_SetLast(nullptr);
        P(c.set, {c.bad});
        EXPECT_FALSE(std::string(Error_LastText()).empty()) << c.set;
        EXPECT_EQ(P(c.get), before) << c.set;
        P(c.set, {0.5});
        EXPECT_NEAR(P(c.get), 0.5, 1e-4) << c.set;
    }
}

TEST_F(ParticleTest, WithoutAWorldEveryBuiltInSaysSo) {
    struct Case {
        const char* name;
        int args;
        const char* message;
        bool hasResult;
    };
    const Case cases[] = {
        {"physics_particle_create", 8, "physics_particle_create()", true},
        {"physics_particle_count", 0, "physics_particle_count()", true},
        {"physics_particle_get_data", 2, "physics_particle_data()", true},
        {"physics_particle_draw", 4, "physics_particles_draw()", false},
        {"physics_particle_draw_ext", 9, "physics_particles_draw()", false},
        {"physics_particle_group_end", 0, "physics_particle_group_end()", true},
        {"physics_particle_group_get_angle", 1, "physics_particle_group_get_angle()", true},
        {"physics_particle_get_radius", 0, "physics_particle_radius()", true},
        {"physics_particle_set_gravity_scale", 1, "physics_particle_set_gravity_scale()", false},
    };
    delete World();
    m_room->physics_world = nullptr;
    for (const Case& c : cases) {
        Error_SetLast(nullptr);
        double result = P(c.name, std::vector<double>(size_t(c.args), 0.0));
        const std::string text = Error_LastText();
        EXPECT_NE(text.find(std::string(c.message) + " The current room does not have a physics world representation"),
                  std::string::npos)
            << c.name << ": " << text;
        if (c.hasResult) EXPECT_EQ(result, -1.0) << c.name;
    }
}

TEST(ParticleQuads, SelectionAndCorners) {
    CPhysicsParticleSystem system;
    system.CreateParticle(0, b2Vec2(1.0f, 2.0f), b2Vec2(0, 0), PhysicsParticle_MakeColour(0x0000FF, 1.0), 0);
    system.CreateParticle(4, b2Vec2(3.0f, 2.0f), b2Vec2(0, 0), PhysicsParticle_MakeColour(0x00FF00, 1.0), 5);
    system.CreateParticle(8, b2Vec2(5.0f, 2.0f), b2Vec2(0, 0), PhysicsParticle_MakeColour(0xFF0000, 1.0), 5);
    PhysicsParticleQuad quad;
    quad.left = -4;
    quad.top = -2;
    quad.right = 4;
    quad.bottom = 2;
    quad.u0 = 0.25f;
    quad.v0 = 0.5f;
    quad.u1 = 0.75f;
    quad.v1 = 1.0f;
    struct Case {
        uint32_t mask;
        int32_t category;
        size_t quads;
    };
    // Flags 0 always qualify; others need a shared bit; category 0 is any.
    const Case cases[] = {{0, 0, 1}, {4, 0, 2}, {12, 0, 3}, {12, 5, 2}, {4, 7, 0}};
    for (const Case& c : cases) {
        std::vector<PhysicsParticleVertex> out;
        system.BuildQuads(c.mask, c.category, quad, 0.1f, out);
        EXPECT_EQ(out.size(), c.quads * 6) << c.mask << "/" << c.category;
    }
    std::vector<PhysicsParticleVertex> out;
    system.BuildQuads(0, 0, quad, 0.1f, out);
    ASSERT_EQ(out.size(), 6u);
    // Top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    const float xs[] = {6, 14, 14, 14, 6, 6}, ys[] = {18, 18, 22, 22, 22, 18};
    const float us[] = {0.25f, 0.75f, 0.75f, 0.75f, 0.25f, 0.25f}, vs[] = {0.5f, 0.5f, 1, 1, 1, 0.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[size_t(i)].x, xs[i], 1e-4) << i;
        EXPECT_NEAR(out[size_t(i)].y, ys[i], 1e-4) << i;
        EXPECT_EQ(out[size_t(i)].u, us[i]);
        EXPECT_EQ(out[size_t(i)].v, vs[i]);
        EXPECT_EQ(out[size_t(i)].colour, 0xFFFF0000u);
    }
    // Turned by 90 degrees: (cx, cy) goes to (px + cy, py - cx).
    quad.angle = 3.1415927f / 2.0f;
    quad.useOwnColour = false;
    quad.colour = 0x80112233u;
    out.clear();
    system.BuildQuads(0, 0, quad, 0.1f, out);
    EXPECT_NEAR(out[0].x, 10 - 2, 1e-3);
    EXPECT_NEAR(out[0].y, 20 + 4, 1e-3);
    EXPECT_EQ(out[0].colour, 0x80112233u);
}

TEST_F(ParticleTest, DrawingWithAnUnknownSpriteDrawsNothing) {
    Particle(10, 10);
    Error_SetLast(nullptr);
    P("physics_particle_draw", {0, 0, 12345, 0});
    P("physics_particle_draw_ext", {0, 0, -1, 0, 1, 1, 0, 0xFFFFFF, 1});
    EXPECT_TRUE(std::string(Error_LastText()).empty()) << Error_LastText();
    // The world's debug draw shows the particles too, each in its colour.
    Particle(20, 10, 0, 0, 0x336699, 1);
    GR_Draw_Set_Colour(0x336699);
    const uint32_t particleColour = GR_DrawColour;
    GR_Draw_Set_Colour(0);
    Call("physics_world_draw_debug", nullptr, {Value_Real(1)});
    EXPECT_EQ(GR_DrawColour, particleColour);
}

}  // namespace
