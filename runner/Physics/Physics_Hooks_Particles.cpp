// The world's calls into its particle store: the store is made on first use,
// stepped with the bodies, drawn by the debug draw and freed with the world.
#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Hooks.h"
#include "Physics/Physics_Particle.h"
#include "Physics/Physics_Particle_Builtins.h"

CPhysicsParticleSystem* PhysicsParticles_Of(CPhysicsWorld* world) {
    if (!world->particles) world->particles = new CPhysicsParticleSystem();
    return static_cast<CPhysicsParticleSystem*>(world->particles);
}

void PhysicsParticles_DestroyAll(CPhysicsWorld* world) {
    if (!world) return;
    delete static_cast<CPhysicsParticleSystem*>(world->particles);
    world->particles = nullptr;
}

void PhysicsParticles_Step(CPhysicsWorld* world, float dt) {
    if (world && world->particles && world->world)
        static_cast<CPhysicsParticleSystem*>(world->particles)->Step(world->world, dt);
}

void PhysicsParticles_DebugDraw(CPhysicsWorld* world) {
    if (!world || !world->particles || world->scale == 0.0f) return;
    auto* system = static_cast<CPhysicsParticleSystem*>(world->particles);
    const float k = 1.0f / world->scale;
    const float r = system->radius * k;
    for (int32_t i = 0; i < system->Count(); ++i) {
        const PhysicsParticle& p = system->Particle(i);
        GR_Draw_Set_Colour(uint32_t(p.colour.r) | uint32_t(p.colour.g) << 8 | uint32_t(p.colour.b) << 16);
        float x = p.position.x * k, y = p.position.y * k;
        GR_Draw_Ellipse(x - r, y - r, x + r, y + r, true);
    }
}
