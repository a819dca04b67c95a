#include <cmath>

#include "Base/Common_Random.h"
#include "Particle/Particle_Main.h"
#include "Runner/Runner_Console.h"

namespace {

CParticleEmitter* EmitterInUse(int32_t system, int32_t index) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s || index < 0 || size_t(index) >= s->emitters.size()) return nullptr;
    CParticleEmitter& e = s->emitters[size_t(index)];
    return e.inUse ? &e : nullptr;
}

void ClearEmitter(CParticleEmitter& e) {
    e.xmin = e.xmax = e.ymin = e.ymax = 0.0f;
    e.shape = 0;
    e.distribution = 0;
    e.streamNumber = 0;
    e.streamType = 0;
}

// A point of the unit square inside the emitter's shape.
void PickPoint(const CParticleEmitter& e, float& u, float& v) {
    for (;;) {
        u = Particle_RandomInRange(0.0f, 1.0f, e.distribution);
        v = Particle_RandomInRange(0.0f, 1.0f, e.distribution);
        if (e.distribution == 2 && e.shape != 3) {
            if (Random_Real(1.0) < 0.5) u = float(Random_Real(1.0));
            else v = float(Random_Real(1.0));
        }
        switch (e.shape) {
            case 1:
                if ((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f) return;
                break;
            case 2:
                if (std::fabs(u - 0.5f) + std::fabs(v - 0.5f) <= 0.5f) return;
                break;
            case 3:
                v = u;
                return;
            default:
                return;
        }
    }
}

}  // namespace

int32_t ParticleEmitter_Create(int32_t system) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        if (!s->emitters[i].inUse) {
            s->emitters[i] = CParticleEmitter{};
            s->emitters[i].inUse = 1;
            return int32_t(i);
        }
    }
    CParticleEmitter e{};
    e.inUse = 1;
    s->emitters.push_back(e);
    return int32_t(s->emitters.size() - 1);
}

void ParticleEmitter_Destroy(int32_t system, int32_t index) {
    if (CParticleEmitter* e = EmitterInUse(system, index)) e->inUse = 0;
}

void ParticleEmitter_DestroyAll(int32_t system) {
    if (CParticleSystem* s = ParticleSystem_Get(system)) s->emitters.clear();
}

bool ParticleEmitter_Exists(int32_t system, int32_t index) { return EmitterInUse(system, index) != nullptr; }

void ParticleEmitter_Clear(int32_t system, int32_t index) {
    if (CParticleEmitter* e = EmitterInUse(system, index)) ClearEmitter(*e);
}

void ParticleEmitter_Region(int32_t system, int32_t index, float xmin, float xmax, float ymin, float ymax,
                            int32_t shape, int32_t distribution) {
    if (CParticleEmitter* e = EmitterInUse(system, index)) {
        e->xmin = xmin;
        e->xmax = xmax;
        e->ymin = ymin;
        e->ymax = ymax;
        e->shape = shape;
        e->distribution = distribution;
    }
}

void ParticleEmitter_Stream(int32_t system, int32_t index, int32_t type, int32_t number) {
    CParticleSystem* s = ParticleSystem_Get(system);
    if (!s) {
        g_RunnerConsole->Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    if (index < 0 || size_t(index) >= s->emitters.size()) {
        g_RunnerConsole->Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    s->emitters[size_t(index)].streamType = type;
    s->emitters[size_t(index)].streamNumber = number;
}

void ParticleEmitter_Burst(int32_t system, int32_t index, int32_t type, int32_t number) {
    CParticleEmitter* found = EmitterInUse(system, index);
    if (!found) return;
    if (number < 0) number = Random_Int(-number) == 0 ? 1 : 0;
    if (number <= 0) return;
    CParticleSystem* s = ParticleSystem_Get(system);
    if (size_t(s->count) + size_t(number) > s->particles.size()) s->particles.resize(size_t(s->count) + size_t(number));
    // The region is read from a copy while the particle array grows.
    const CParticleEmitter e = *found;
    for (int32_t i = 0; i < number; ++i) {
        float u, v;
        PickPoint(e, u, v);
        ParticleSystem_CreateParticles(system, e.xmin + (e.xmax - e.xmin) * u, e.ymin + (e.ymax - e.ymin) * v, type, 1);
    }
}
