#include <cmath>

#include "Base/Common_Random.h"
#include "Particle/Particle_Main.h"
#include "Room/Room_Class.h"
#include "Run/Run_FrameTick.h"

namespace {

constexpr int32_t EFFECT_TYPE_COUNT = 35;
constexpr float BELOW_DEPTH = 100000.0f;
constexpr float BELOW_DEPTH_LAYERS = 50.0f;
constexpr float ABOVE_DEPTH = -100000.0f;

struct EffectState {
    int32_t below = -1;
    int32_t above = -1;
    bool typesMade = false;
    int32_t types[EFFECT_TYPE_COUNT] = {};
};
EffectState g_effect;

// The effect type of a kind and size (0 small, 1 medium, 2 large); kind 0
// has two per size, kinds 10 and 11 one for every size.
int32_t TypeOf(int32_t kind, int32_t size, int32_t second = 0) {
    if (kind == 0) return g_effect.types[size * 2 + second];
    if (kind <= 9) return g_effect.types[6 + (kind - 1) * 3 + size];
    return g_effect.types[33 + (kind - 10)];
}

void MakeTypes() {
    for (int32_t& type : g_effect.types) type = ParticleType_Create();
    g_effect.typesMade = true;
}

int32_t EnsureSystem(int32_t& id, float depth) {
    if (!ParticleSystem_Exists(id)) {
        id = ParticleSystem_Create();
        ParticleSystem_SetDepth(id, depth);
    }
    return id;
}

// Frame-based times scaled to the game's real speed.
struct Timing {
    float f;
    int32_t Steps(float steps) const { return int32_t(std::nearbyint(steps / f)); }
    void Life(int32_t type, float min, float max) const { ParticleType_Life(type, Steps(min), Steps(max)); }
};

void Emit(int32_t system, float x, float y, int32_t type, uint32_t colour, int32_t number) {
    ParticleSystem_CreateParticlesColour(system, x, y, type, colour, number);
}

// One value per size: small, medium, large.
template <class T>
T Pick(int32_t size, T small, T medium, T large) {
    return size == 0 ? small : size == 1 ? medium : large;
}

void Explosion(const Timing& tm, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const float F = tm.f;
    const int32_t a = TypeOf(0, size, 0), b = TypeOf(0, size, 1);
    ParticleType_Shape(a, 10);
    ParticleType_Orientation(a, 0, 360, 0, 0, false);
    ParticleType_Direction(a, 0, 360, 0, 0);
    ParticleType_Alpha3(a, 0.6f, 0.3f, 0.0f);
    const float s = Pick(size, 0.1f, 0.3f, 0.4f);
    ParticleType_Size(a, s, s, Pick(size, 0.05f, 0.1f, 0.2f) * F, 0);
    const float v = Pick(size, 2.0f, 4.0f, 7.0f) * F;
    ParticleType_Speed(a, v, v, Pick(size, -0.1f, -0.18f, -0.2f) * F, 0);
    tm.Life(a, Pick(size, 10.0f, 12.0f, 15.0f), Pick(size, 15.0f, 17.0f, 20.0f));
    Emit(sys, x, y, a, colour, 20);

    ParticleType_Shape(b, 10);
    ParticleType_Orientation(b, 0, 360, 0, 0, false);
    ParticleType_Alpha3(b, 0.8f, 0.4f, 0.0f);
    ParticleType_Size(b, s, s, Pick(size, 0.1f, 0.2f, 0.4f) * F, 0);
    const float life = Pick(size, 15.0f, 17.0f, 20.0f);
    tm.Life(b, life, life);
    Emit(sys, x, y, b, 0, 1);
}

void Ring(const Timing& tm, int32_t kind, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const int32_t t = TypeOf(kind, size);
    ParticleType_Shape(t, 6);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    ParticleType_Alpha3(t, 1.0f, 0.5f, 0.0f);
    const float grow = kind == 1 ? Pick(size, 0.15f, 0.25f, 0.4f) : Pick(size, 0.2f, 0.35f, 0.6f);
    ParticleType_Size(t, 0, 0, grow * tm.f, 0);
    if (kind == 2) ParticleType_Scale(t, 1.0f, 0.5f);
    tm.Life(t, Pick(size, 10.0f, 13.0f, 18.0f), Pick(size, 12.0f, 15.0f, 20.0f));
    Emit(sys, x, y, t, colour, 1);
}

void Firework(const Timing& tm, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const float F = tm.f;
    const int32_t t = TypeOf(3, size);
    ParticleType_Shape(t, 8);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    ParticleType_Size(t, 0.1f, 0.2f, 0, 0);
    ParticleType_Direction(t, 0, 360, 0, 0);
    ParticleType_Alpha3(t, 1.0f, 0.7f, 0.4f);
    ParticleType_Speed(t, 0.5f * F, Pick(size, 3.0f, 6.0f, 8.0f) * F, 0, 0);
    tm.Life(t, Pick(size, 15.0f, 20.0f, 30.0f), Pick(size, 25.0f, 30.0f, 40.0f));
    ParticleType_Gravity(t, Pick(size, 0.1f, 0.15f, 0.17f) * F, 270.0f);
    Emit(sys, x, y, t, colour, Pick(size, 75, 150, 250));
}

void Smoke(const Timing& tm, int32_t kind, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const float F = tm.f;
    const int32_t t = TypeOf(kind, size);
    ParticleType_Shape(t, 10);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    ParticleType_Size(t, Pick(size, 0.2f, 0.4f, 0.4f), Pick(size, 0.4f, 0.7f, 1.0f), -0.01f * F, 0);
    ParticleType_Alpha3(t, 0.4f, 0.2f, 0.0f);
    const float life = Pick(size, 25.0f, 30.0f, 50.0f);
    tm.Life(t, life, life);
    if (kind == 5) {
        ParticleType_Direction(t, 90, 90, 0, 0);
        ParticleType_Speed(t, Pick(size, 3.0f, 5.0f, 6.0f) * F, Pick(size, 4.0f, 6.0f, 7.0f) * F, 0, 0);
    }
    const int32_t d = Pick(size, 5, 15, 30);
    const int32_t n = Pick(size, 6, 11, 16);
    for (int32_t i = 0; i < n; ++i) {
        const float px = x - float(d) + float(Random_Int(2 * d));
        const float py = y - float(d) + float(Random_Int(2 * d));
        Emit(sys, px, py, t, colour, 1);
    }
}

void Flash(const Timing& tm, int32_t kind, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const int32_t t = TypeOf(kind, size);
    ParticleType_Shape(t, kind == 6 ? 4 : kind == 7 ? 9 : 8);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    const float s = Pick(size, 0.4f, 0.75f, 1.2f);
    // The small star's maximum is below its minimum: every one gets 0.4.
    ParticleType_Size(t, s, kind == 6 && size == 0 ? 0.3f : s, Pick(size, -0.02f, -0.03f, -0.04f) * tm.f, 0);
    const float life = Pick(size, 20.0f, 25.0f, 30.0f);
    tm.Life(t, life, life);
    Emit(sys, x, y, t, colour, 1);
}

void Cloud(const Timing& tm, int32_t sys, int32_t size, float x, float y, uint32_t colour) {
    const int32_t t = TypeOf(9, size);
    ParticleType_Shape(t, 10);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    ParticleType_Scale(t, 1.0f, 0.5f);
    ParticleType_Alpha3(t, 0.0f, 0.3f, 0.0f);
    tm.Life(t, 100.0f, 100.0f);
    const float s = Pick(size, 2.0f, 4.0f, 8.0f);
    ParticleType_Size(t, s, s, 0, 0);
    Emit(sys, x, y, t, colour, 1);
}

void Weather(const Timing& tm, int32_t kind, int32_t sys, int32_t size, uint32_t colour) {
    const float F = tm.f;
    const CRoom* room = Run_CurrentRoom;
    const float width = room ? float(room->width) : 0.0f;
    const float height = room ? float(room->height) : 0.0f;
    const int32_t t = TypeOf(kind, size);
    if (kind == 10) {
        ParticleType_Shape(t, 3);
        ParticleType_Size(t, 0.2f, 0.3f, 0, 0);
        ParticleType_Orientation(t, 0, 0, 0, 0, true);
        ParticleType_Speed(t, 7.0f * F, 7.0f * F, 0, 0);
        ParticleType_Direction(t, 260, 260, 0, 0);
        ParticleType_Alpha1(t, 0.4f);
        tm.Life(t, 0.2f * height, 0.2f * height);
    } else {
        ParticleType_Shape(t, 13);
        ParticleType_Size(t, 0.1f, 0.25f, 0, 0);
        ParticleType_Alpha1(t, 0.6f);
        ParticleType_Orientation(t, 0, 360, 0, 0, false);
        ParticleType_Speed(t, 2.5f * F, 3.0f * F, 0, 0);
        ParticleType_Direction(t, 240, 300, 0, 20);
        tm.Life(t, 0.5f * height, 0.5f * height);
    }
    const int32_t n = kind == 10 ? Pick(size, 2, 5, 9) : Pick(size, 1, 3, 7);
    const float shift = kind == 10 ? 0.0f : 60.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float px = float(Random_Real(1.0)) * 1.2f * width - shift;
        const float py = float(Random_Real(20.0)) - 30.0f;
        Emit(sys, px, py, t, colour, 1);
    }
}

}  // namespace

float Effect_SpeedFactor(int32_t roomSpeed, int32_t frameRate) {
    const float s = float(roomSpeed), r = float(frameRate);
    if (s > 30.0f && r > 30.0f) return s / r < 1.2f ? 30.0f / s : 30.0f / r;
    return 1.0f;
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    const float belowDepth = g_ParticleLayerHooks.addElement ? BELOW_DEPTH_LAYERS : BELOW_DEPTH;
    EnsureSystem(g_effect.below, belowDepth);
    EnsureSystem(g_effect.above, ABOVE_DEPTH);
    if (!g_effect.typesMade) MakeTypes();
    const int32_t sys = below ? g_effect.below : g_effect.above;
    const Timing tm{Effect_SpeedFactor(Run_CurrentRoom ? Run_CurrentRoom->speed : 0, g_FrameLoop.fps)};
    const int32_t s = size == 0 ? 0 : size == 2 ? 2 : 1;
    switch (kind) {
        case 0: Explosion(tm, sys, s, x, y, colour); break;
        case 1:
        case 2: Ring(tm, kind, sys, s, x, y, colour); break;
        case 3: Firework(tm, sys, s, x, y, colour); break;
        case 4:
        case 5: Smoke(tm, kind, sys, s, x, y, colour); break;
        case 6:
        case 7:
        case 8: Flash(tm, kind, sys, s, x, y, colour); break;
        case 9: Cloud(tm, sys, s, x, y, colour); break;
        case 10:
        case 11: Weather(tm, kind, sys, s, colour); break;
        default: break;
    }
}

void Effect_Clear() {
    ParticleSystem_ClearParticles(g_effect.below);
    ParticleSystem_ClearParticles(g_effect.above);
}

int32_t Effect_SystemBelow() { return g_effect.below; }
int32_t Effect_SystemAbove() { return g_effect.above; }
void Effect_ForgetTypes() { g_effect.typesMade = false; }

void Effect_ForgetSystems() {
    g_effect.below = -1;
    g_effect.above = -1;
}
