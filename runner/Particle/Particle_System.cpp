#include <cmath>
#include <vector>

#include "Base/Common_Random.h"
#include "Graphics/Graphics_Colour.h"
#include "Particle/Particle_Main.h"
#include "Particle/Particle_Math.h"
#include "Profiler/Profiler.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"

ParticleLayerHooks g_ParticleLayerHooks{};

namespace {

constexpr int32_t GROW_BY = 100;
// Generations of particles born within one update that may still spawn.
constexpr int32_t MAX_SPAWN_GENERATIONS = 8;

std::vector<CParticleSystem*> g_systems;

float Uniform() { return float(Random_Real(1.0)); }

// The shared triangle wave of the wiggles, -1..1 over p in [0, 4).
float Tri(float p) { return (p > 2.0f ? 4.0f - p : p) - 1.0f; }

// A spawn count: n > 0 gives n; n < 0 gives one with chance 1 in -n.
int32_t SpawnCount(int32_t n) {
    if (n > 0) return n;
    if (n < 0) return int32_t(Random_Real(1.0) * double(-n)) == 0 ? 1 : 0;
    return 0;
}

void AddLayerElement(int32_t id, CParticleSystem& system) {
    if (g_ParticleLayerHooks.addElement) system.layerElement = g_ParticleLayerHooks.addElement(id, system.depth);
}

void RemoveLayerElement(CParticleSystem& system) {
    if (system.layerElement >= 0 && g_ParticleLayerHooks.removeElement)
        g_ParticleLayerHooks.removeElement(system.layerElement);
    system.layerElement = -1;
}

void InitParticle(CParticle& p, const CParticleType& t, int32_t type, float x, float y) {
    p = CParticle{};
    p.alive = 1;
    p.type = type;
    p.x = p.xprevious = x;
    p.y = p.yprevious = y;
    p.speed = Particle_RandomInRange(t.speedMin, t.speedMax, 0);
    p.direction = Particle_RandomInRange(t.directionMin, t.directionMax, 0);
    p.angle = Particle_RandomInRange(t.orientationMin, t.orientationMax, 0);
    p.life = int32_t(Particle_RandomInRange(float(t.lifeMin), float(t.lifeMax), 0));
    p.age = 0;
    switch (t.colourMode) {
        case 3: {
            const auto r = uint32_t(int32_t(Particle_RandomInRange(float(t.colour[0]), float(t.colour[1]), 0)));
            const auto g = uint32_t(int32_t(Particle_RandomInRange(float(t.colour[2]), float(t.colour[3]), 0)));
            const auto b = uint32_t(int32_t(Particle_RandomInRange(float(t.colour[4]), float(t.colour[5]), 0)));
            p.colour = r | g << 8 | b << 16;
            break;
        }
        case 4: {
            const auto h = int32_t(Particle_RandomInRange(float(t.colour[0]), float(t.colour[1]), 0));
            const auto s = int32_t(Particle_RandomInRange(float(t.colour[2]), float(t.colour[3]), 0));
            const auto v = int32_t(Particle_RandomInRange(float(t.colour[4]), float(t.colour[5]), 0));
            p.colour = Colour_HSVToColour(h, s, v);
            break;
        }
        case 5:
            p.colour = GR_Merge_Colour(uint32_t(t.colour[0]), uint32_t(t.colour[1]), Uniform());
            break;
        default:
            p.colour = uint32_t(t.colour[0]);
            break;
    }
    p.alpha = t.alpha1;
    p.size = Particle_RandomInRange(t.sizeMin, t.sizeMax, 0);
    p.firstFrame = t.randomFrame ? int32_t(Random_Int(10000)) : 0;
    p.seed = int32_t(Random_Int(100000));
}

// The index of the first particle made, or -1 when nothing was made.
int32_t CreateParticles(int32_t id, float x, float y, int32_t type, int32_t number) {
    CParticleSystem* system = ParticleSystem_Get(id);
    if (!system) {
        g_RunnerConsole->Output("part_particles_create :: particle system does not exist!\n");
        return -1;
    }
    const CParticleType* t = ParticleType_Get(type);
    if (!t) {
        g_RunnerConsole->Output("part_particles_create :: particle type does not exist!\n");
        return -1;
    }
    const int32_t first = system->count;
    for (int32_t i = 0; i < number; ++i) {
        if (system->count >= int32_t(system->particles.size())) system->particles.resize(size_t(system->count) + GROW_BY);
        InitParticle(system->particles[size_t(system->count)], *t, type, x, y);
        ++system->count;
    }
    return first;
}

void SpawnAndAge(int32_t id, CParticleSystem& system) {
    // Spawned particles are appended and aged in this same pass. Types that
    // spawn each other (or die at once into their own kind) would append
    // for ever, so particles born too many generations deep in one pass age
    // and die without spawning.
    int32_t lastType = -1;
    const CParticleType* t = nullptr;
    int32_t generation = 0, generationEnd = system.count;
    for (int32_t i = 0; i < system.count; ++i) {
        if (i == generationEnd) {
            ++generation;
            generationEnd = system.count;
        }
        const bool spawns = generation < MAX_SPAWN_GENERATIONS;
        CParticle& p = system.particles[size_t(i)];
        p.age += 1;
        if (p.type != lastType) {
            lastType = p.type;
            t = ParticleType_Get(p.type);
        }
        const float px = p.x, py = p.y;
        const int32_t ownType = p.type;
        if (p.age >= p.life) {
            p.alive = 0;
            if (t && spawns) {
                const int32_t n = SpawnCount(t->deathNumber);
                if (n > 0) CreateParticles(id, px, py, t->deathType, n);
            }
            continue;
        }
        if (!t || !spawns) continue;
        const int32_t n = SpawnCount(t->stepNumber);
        if (n <= 0) continue;
        if (t->stepType == ownType) {
            ReportRuntimeError("Error: a particle cannot spawn another of the same type", false);
            continue;
        }
        CreateParticles(id, px, py, t->stepType, n);
    }
    int32_t kept = 0;
    CParticle* particles = system.particles.data();
    for (int32_t i = 0; i < system.count; ++i) {
        if (!particles[i].alive) continue;
        if (kept != i) particles[kept] = particles[i];
        ++kept;
    }
    system.count = kept;
}

// What the motion of one type needs per particle, worked out once.
struct MotionOfType {
    const CParticleType* type = nullptr;
    int32_t id = -1;
    float gx = 0.0f, gy = 0.0f;  // the gravity as a motion vector

    const CParticleType* Get(int32_t wanted) {
        if (wanted == id) return type;
        id = wanted;
        type = ParticleType_Get(wanted);
        if (type && type->gravityAmount != 0.0f) {
            float sine, cosine;
            Particle_SinCosDeg(type->gravityDirection, sine, cosine);
            gx = type->gravityAmount * cosine;
            gy = -type->gravityAmount * sine;
        }
        return type;
    }
};

void Move(CParticle& p, const CParticleType& t, const MotionOfType& m) {
    p.xprevious = p.x;
    p.yprevious = p.y;
    p.speed = std::max(p.speed + t.speedIncrease, 0.0f);
    p.direction += t.directionIncrease;
    p.angle += t.orientationIncrease;
    float sine, cosine;
    bool known = false;  // sine and cosine are those of the stored direction
    if (t.gravityAmount != 0.0f) {
        Particle_SinCosDeg(p.direction, sine, cosine);
        const float vx = p.speed * cosine + m.gx;
        const float vy = -p.speed * sine + m.gy;
        p.speed = std::sqrt(vx * vx + vy * vy);
        if (p.speed > 0.0f) {
            cosine = vx / p.speed;
            sine = -vy / p.speed;
            known = true;
        }
        if (vx == 0.0f) {
            if (vy > 0.0f) p.direction = 270.0f;
            else if (vy < 0.0f) p.direction = 90.0f;
        } else {
            float dir = -Particle_Atan2Deg(vy, vx);
            if (dir < 0.0f) dir += 360.0f;
            if (dir >= 360.0f) dir -= 360.0f;
            p.direction = dir;
        }
    }
    float speed = p.speed;
    if (t.speedWiggle != 0.0f) speed += t.speedWiggle * Tri(float((p.age + 4 * p.seed) % 20) / 5.0f);
    if (t.directionWiggle != 0.0f)
        Particle_SinCosDeg(p.direction + t.directionWiggle * Tri(float((p.age + 3 * p.seed) % 24) / 6.0f), sine,
                           cosine);
    else if (!known)
        Particle_SinCosDeg(p.direction, sine, cosine);
    p.x += cosine * speed;
    p.y -= sine * speed;
}

void Appear(CParticle& p, const CParticleType& t) {
    p.size = std::max(p.size + t.sizeIncrease, 0.0f);
    const float life = float(p.life);
    if (t.colourMode == 1) {
        p.colour = GR_Merge_Colour(uint32_t(t.colour[0]), uint32_t(t.colour[1]), std::min(float(p.age) / life, 1.0f));
    } else if (t.colourMode == 2) {
        const float k = 2.0f * float(p.age) / life;
        if (k < 1.0f) p.colour = GR_Merge_Colour(uint32_t(t.colour[0]), uint32_t(t.colour[1]), k);
        else if (k <= 2.0f) p.colour = GR_Merge_Colour(uint32_t(t.colour[1]), uint32_t(t.colour[2]), k - 1.0f);
        else p.colour = uint32_t(t.colour[2]);
    }
    const float c = p.life < 1 ? 1.0f : 2.0f * float(p.age) / life;
    p.alpha = c < 1.0f ? (1.0f - c) * t.alpha1 + c * t.alpha2 : (2.0f - c) * t.alpha2 + (c - 1.0f) * t.alpha3;
}

void ResetFields(CParticleSystem& s) {
    s.particles.clear();
    s.particles.shrink_to_fit();
    s.count = 0;
    s.emitters.clear();
    s.oldToNew = 1;
    s.depth = 0.0f;
    s.x = s.y = 0.0f;
    s.automaticUpdate = 1;
    s.automaticDraw = 1;
}

}  // namespace

float Particle_RandomInRange(float min, float max, int32_t distribution) {
    const float r = max - min;
    if (r <= 0.0f) return min;
    if (distribution != 1 && distribution != 2) return min + Uniform() * r;
    float x;
    do {
        x = (Uniform() - 0.5f) * 6.0f;
    } while (!(Uniform() < std::exp(-0.5f * x * x)));
    constexpr float SIXTH = 0.16666667f;
    if (distribution == 1) return min + (x + 3.0f) * SIXTH * r;
    if (x < 0.0f) x += 6.0f;
    return min + x * SIXTH * r;
}

int32_t ParticleSystem_Create() {
    auto* system = new CParticleSystem();
    int32_t id = -1;
    for (size_t i = 0; i < g_systems.size(); ++i) {
        if (!g_systems[i]) {
            g_systems[i] = system;
            id = int32_t(i);
            break;
        }
    }
    if (id < 0) {
        g_systems.push_back(system);
        id = int32_t(g_systems.size() - 1);
    }
    AddLayerElement(id, *system);
    return id;
}

CParticleSystem* ParticleSystem_Get(int32_t id) {
    return id >= 0 && size_t(id) < g_systems.size() ? g_systems[size_t(id)] : nullptr;
}

bool ParticleSystem_Exists(int32_t id) { return ParticleSystem_Get(id) != nullptr; }
int32_t ParticleSystem_TableSize() { return int32_t(g_systems.size()); }

void ParticleSystem_Destroy(int32_t id) {
    if (CParticleSystem* system = ParticleSystem_Get(id)) {
        RemoveLayerElement(*system);
        delete system;
        g_systems[size_t(id)] = nullptr;
    }
}

void ParticleSystem_Clear(int32_t id) {
    if (CParticleSystem* system = ParticleSystem_Get(id)) {
        RemoveLayerElement(*system);
        ResetFields(*system);
        // A cleared system is still alive and must stay drawable on layers.
        AddLayerElement(id, *system);
    }
}

void ParticleSystem_DrawOrder(int32_t id, bool oldToNew) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) s->oldToNew = oldToNew;
}

void ParticleSystem_SetDepth(int32_t id, float depth) {
    CParticleSystem* s = ParticleSystem_Get(id);
    if (!s) return;
    s->depth = depth;
    if (s->layerElement >= 0 && g_ParticleLayerHooks.moveElement)
        g_ParticleLayerHooks.moveElement(s->layerElement, depth);
}

void ParticleSystem_Position(int32_t id, float x, float y) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) {
        s->x = x;
        s->y = y;
    }
}

void ParticleSystem_AutoUpdate(int32_t id, bool on) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) s->automaticUpdate = on;
}

void ParticleSystem_AutoDraw(int32_t id, bool on) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) s->automaticDraw = on;
}

int32_t ParticleSystem_GetLayerElement(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    return s ? s->layerElement : -1;
}

void ParticleSystem_SetLayerElement(int32_t id, int32_t elementId) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) s->layerElement = elementId;
}

void ParticleSystem_ClearParticles(int32_t id) {
    if (CParticleSystem* s = ParticleSystem_Get(id)) s->count = 0;
}

int32_t ParticleSystem_Count(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    return s ? s->count : 0;
}

void ParticleSystem_CreateParticles(int32_t id, float x, float y, int32_t type, int32_t number) {
    CreateParticles(id, x, y, type, number);
}

void ParticleSystem_CreateParticlesColour(int32_t id, float x, float y, int32_t type, uint32_t colour,
                                          int32_t number) {
    const int32_t first = CreateParticles(id, x, y, type, number);
    if (first < 0) return;
    CParticleSystem* s = ParticleSystem_Get(id);
    for (int32_t i = first; i < s->count; ++i) s->particles[size_t(i)].colour = colour;
}

void ParticleSystem_Update(int32_t id) {
    CParticleSystem* system = ParticleSystem_Get(id);
    if (!system) return;
    SpawnAndAge(id, *system);
    // Motion and appearance touch only the particle itself, so one pass
    // does both.
    MotionOfType motion;
    CParticle* particles = system->particles.data();
    for (int32_t i = 0; i < system->count; ++i) {
        CParticle& p = particles[i];
        if (const CParticleType* t = motion.Get(p.type)) {
            Move(p, *t, motion);
            Appear(p, *t);
        }
    }
    for (size_t e = 0; e < system->emitters.size(); ++e) {
        const CParticleEmitter& emitter = system->emitters[e];
        if (emitter.inUse && emitter.streamNumber != 0)
            ParticleEmitter_Burst(id, int32_t(e), emitter.streamType, emitter.streamNumber);
    }
}

void Particle_UpdateAll() {
    Profiler::ProfileScope mark(PROFILE_KIND_PHASE, PROFILE_PHASE_PARTICLE_UPDATE);
    for (size_t id = 0; id < g_systems.size(); ++id)
        if (g_systems[id] && g_systems[id]->automaticUpdate) ParticleSystem_Update(int32_t(id));
}

void Particle_DeleteAll() {
    for (size_t id = 0; id < g_systems.size(); ++id) ParticleSystem_Destroy(int32_t(id));
    g_systems.clear();
    Effect_ForgetSystems();
    ParticleType_DestroyAll();
}
