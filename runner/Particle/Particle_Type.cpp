#include <initializer_list>
#include <vector>

#include "Particle/Particle_Main.h"

namespace {

std::vector<CParticleType*> g_types;

template <class Edit>
void Change(int32_t id, Edit edit) {
    if (CParticleType* type = ParticleType_Get(id)) edit(*type);
}

}  // namespace

void CParticleType::Reset() {
    sprite = -1;
    animate = 1;
    stretch = 0;
    randomFrame = 0;
    shape = 0;
    sizeMin = sizeMax = 1.0f;
    sizeIncrease = sizeWiggle = 0.0f;
    scaleX = scaleY = 1.0f;
    lifeMin = lifeMax = 100;
    deathType = deathNumber = 0;
    stepType = stepNumber = 0;
    speedMin = speedMax = speedIncrease = speedWiggle = 0.0f;
    directionMin = directionMax = directionIncrease = directionWiggle = 0.0f;
    gravityAmount = 0.0f;
    gravityDirection = 270.0f;
    orientationMin = orientationMax = orientationIncrease = orientationWiggle = 0.0f;
    orientationRelative = 0;
    colourMode = 0;
    colour[0] = colour[1] = colour[2] = 0xFFFFFF;
    alpha1 = alpha2 = alpha3 = 1.0f;
}

int32_t ParticleType_Create() {
    auto* type = new CParticleType();
    for (size_t i = 0; i < g_types.size(); ++i) {
        if (!g_types[i]) {
            g_types[i] = type;
            return int32_t(i);
        }
    }
    g_types.push_back(type);
    return int32_t(g_types.size() - 1);
}

CParticleType* ParticleType_Get(int32_t id) {
    return id >= 0 && size_t(id) < g_types.size() ? g_types[size_t(id)] : nullptr;
}

bool ParticleType_Exists(int32_t id) { return ParticleType_Get(id) != nullptr; }

void ParticleType_Destroy(int32_t id) {
    if (CParticleType* type = ParticleType_Get(id)) {
        delete type;
        g_types[size_t(id)] = nullptr;
    }
}

void ParticleType_DestroyAll() {
    for (CParticleType* type : g_types) delete type;
    g_types.clear();
    Effect_ForgetTypes();
}

void ParticleType_Reset(int32_t id) {
    Change(id, [](CParticleType& t) { t.Reset(); });
}

void ParticleType_Shape(int32_t id, int32_t shape) {
    Change(id, [=](CParticleType& t) {
        t.shape = shape;
        t.sprite = -1;
    });
}

void ParticleType_Sprite(int32_t id, int32_t sprite, bool animate, bool stretch, bool random) {
    Change(id, [=](CParticleType& t) {
        t.sprite = sprite;
        t.animate = animate;
        t.stretch = stretch;
        t.randomFrame = random;
    });
}

void ParticleType_Size(int32_t id, float min, float max, float increase, float wiggle) {
    Change(id, [=](CParticleType& t) {
        t.sizeMin = min;
        t.sizeMax = max;
        t.sizeIncrease = increase;
        t.sizeWiggle = wiggle;
    });
}

void ParticleType_Scale(int32_t id, float x, float y) {
    Change(id, [=](CParticleType& t) {
        t.scaleX = x;
        t.scaleY = y;
    });
}

void ParticleType_Life(int32_t id, int32_t min, int32_t max) {
    Change(id, [=](CParticleType& t) {
        t.lifeMin = min;
        t.lifeMax = max;
    });
}

void ParticleType_Step(int32_t id, int32_t number, int32_t type) {
    Change(id, [=](CParticleType& t) {
        t.stepNumber = number;
        t.stepType = type;
    });
}

void ParticleType_Death(int32_t id, int32_t number, int32_t type) {
    Change(id, [=](CParticleType& t) {
        t.deathNumber = number;
        t.deathType = type;
    });
}

void ParticleType_Speed(int32_t id, float min, float max, float increase, float wiggle) {
    Change(id, [=](CParticleType& t) {
        t.speedMin = min;
        t.speedMax = max;
        t.speedIncrease = increase;
        t.speedWiggle = wiggle;
    });
}

void ParticleType_Direction(int32_t id, float min, float max, float increase, float wiggle) {
    Change(id, [=](CParticleType& t) {
        t.directionMin = min;
        t.directionMax = max;
        t.directionIncrease = increase;
        t.directionWiggle = wiggle;
    });
}

void ParticleType_Orientation(int32_t id, float min, float max, float increase, float wiggle, bool relative) {
    Change(id, [=](CParticleType& t) {
        t.orientationMin = min;
        t.orientationMax = max;
        t.orientationIncrease = increase;
        t.orientationWiggle = wiggle;
        t.orientationRelative = relative;
    });
}

void ParticleType_Gravity(int32_t id, float amount, float direction) {
    Change(id, [=](CParticleType& t) {
        t.gravityAmount = amount;
        t.gravityDirection = direction;
    });
}

namespace {

void SetColours(int32_t id, int32_t mode, std::initializer_list<int32_t> values) {
    Change(id, [&](CParticleType& t) {
        t.colourMode = mode;
        int32_t k = 0;
        for (int32_t v : values) t.colour[k++] = v;
    });
}

}  // namespace

void ParticleType_Colour1(int32_t id, int32_t c) { SetColours(id, 0, {c}); }
void ParticleType_Colour2(int32_t id, int32_t c1, int32_t c2) { SetColours(id, 1, {c1, c2}); }
void ParticleType_Colour3(int32_t id, int32_t c1, int32_t c2, int32_t c3) { SetColours(id, 2, {c1, c2, c3}); }

void ParticleType_ColourRGB(int32_t id, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax, int32_t bmin,
                            int32_t bmax) {
    SetColours(id, 3, {rmin, rmax, gmin, gmax, bmin, bmax});
}

void ParticleType_ColourHSV(int32_t id, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax, int32_t vmin,
                            int32_t vmax) {
    SetColours(id, 4, {hmin, hmax, smin, smax, vmin, vmax});
}

void ParticleType_ColourMix(int32_t id, int32_t c1, int32_t c2) { SetColours(id, 5, {c1, c2}); }

void ParticleType_Alpha1(int32_t id, float a) { ParticleType_Alpha3(id, a, a, a); }
void ParticleType_Alpha2(int32_t id, float a, float b) { ParticleType_Alpha3(id, a, (a + b) / 2.0f, b); }

void ParticleType_Alpha3(int32_t id, float a, float b, float c) {
    Change(id, [=](CParticleType& t) {
        t.alpha1 = a;
        t.alpha2 = b;
        t.alpha3 = c;
    });
}

void ParticleType_Blend(int32_t id, bool additive) {
    Change(id, [=](CParticleType& t) { t.additive = additive; });
}
