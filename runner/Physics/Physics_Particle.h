// Liquid-like and soft-body particles that live in a room's physics world and
// collide with its fixtures. The linked physics library has no particles of
// its own, so this store keeps them: flat arrays addressed by index (indices
// shift down when particles go), groups as contiguous index ranges held in a
// table of slots, and a simple pressure and viscosity step.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

class IBuffer;

// Particle flag bits that the step looks at; every other bit is kept as is.
constexpr uint32_t PHYSICS_PARTICLE_ZOMBIE = 1u << 1;
constexpr uint32_t PHYSICS_PARTICLE_WALL = 1u << 2;
constexpr uint32_t PHYSICS_PARTICLE_VISCOUS = 1u << 5;
// Group flag bit: the group moves as one rigid body.
constexpr uint32_t PHYSICS_PARTICLE_GROUP_RIGID = 1u << 1;

// Read-back data flags.
constexpr int32_t PHYSICS_PARTICLE_DATA_FLAGS = 1;
constexpr int32_t PHYSICS_PARTICLE_DATA_POSITION = 2;
constexpr int32_t PHYSICS_PARTICLE_DATA_VELOCITY = 4;
constexpr int32_t PHYSICS_PARTICLE_DATA_COLOUR = 8;
constexpr int32_t PHYSICS_PARTICLE_DATA_CATEGORY = 16;

struct PhysicsParticleColour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    // a << 24 | r << 16 | g << 8 | b, the form of read-back and drawing.
    uint32_t Packed() const { return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }
};

// A script colour (red in the low byte) and an alpha from 0 to 1.
PhysicsParticleColour PhysicsParticle_MakeColour(uint32_t scriptColour, double alpha);

struct PhysicsParticle {
    uint32_t flags;
    b2Vec2 position;  // metres
    b2Vec2 velocity;  // metres per second
    PhysicsParticleColour colour;
    int32_t category;  // 0: none
    int32_t group;     // slot in the group table, -1 for none
};

struct PhysicsParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    PhysicsParticleColour colour;
    float strength = 1.0f;
    int32_t category = 0;
};

struct PhysicsParticleGroup {
    uint32_t groupFlags;
    int32_t first, last;  // index range [first, last)
    b2Vec2 position;      // the group's transform
    float angle;
    float strength;
    int32_t category;
};

// One vertex of the particle quads: x, y, z, colour, u, v (24 bytes).
struct PhysicsParticleVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// What a quad of the sprite frame looks like around a particle, in pixels.
struct PhysicsParticleQuad {
    float left, top, right, bottom;  // corner offsets from the particle
    float u0, v0, u1, v1;
    float angle = 0.0f;              // radians; turned when abs(angle) >= 0.001
    bool useOwnColour = true;        // else `colour` for every particle
    uint32_t colour = 0;
};

class CPhysicsParticleSystem {
public:
    // Parameters (metres where they are lengths).
    int32_t maxCount = 0;  // 0: no limit
    float radius = 1.0f;
    float density = 1.0f;
    float damping = 1.0f;
    float gravityScale = 1.0f;
    float pressureStrength = 0.05f;
    float viscousStrength = 0.25f;

    int32_t Count() const { return int32_t(m_particles.size()); }
    const PhysicsParticle& Particle(int32_t index) const { return m_particles[size_t(index)]; }
    float Mass() const;  // of one particle

    // The new particle's index, or -1 when the maximum count is reached.
    int32_t CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity, PhysicsParticleColour colour,
                           int32_t category);
    void DestroyParticle(int32_t index);
    // Destroys every particle inside the shape placed by the transform; the
    // count destroyed.
    int32_t DestroyInShape(const b2Shape& shape, const b2Transform& transform);
    void SetFlags(int32_t index, uint32_t flags);
    void SetCategoryFlags(int32_t category, uint32_t flags);

    // The group being defined between group begin and group end.
    PhysicsParticleGroupDef groupDef;
    void SetShapeCircle(float radiusMetres);
    void SetShapeBox(float halfWidth, float halfHeight);
    void SetShapePolygon();
    bool AddShapePoint(b2Vec2 point);  // false unless an unfilled polygon
    // Fills the shape with particles and stores the group; the slot, or -1
    // (with `error` set) when the shape is missing or not a valid polygon.
    int32_t EndGroup(const char** error);
    bool JoinGroups(int32_t a, int32_t b);
    bool DeleteGroup(int32_t group);
    // Null for an id outside the table or an empty slot.
    const PhysicsParticleGroup* Group(int32_t group) const;
    void SetGroupFlags(int32_t group, uint32_t flags);
    int32_t GroupTableSize() const { return int32_t(m_groups.size()); }
    int32_t GroupCount(int32_t group) const;
    float GroupMass(int32_t group) const;
    float GroupInertia(int32_t group) const;
    b2Vec2 GroupCentre(int32_t group) const;
    b2Vec2 GroupLinearVelocity(int32_t group) const;
    float GroupAngularVelocity(int32_t group) const;

    // One library sub-step: gravity, pressure and viscosity between
    // particles, motion, and collision with the world's fixtures.
    void Step(b2World* world, float dt);

    // Writes particles [first, last) into the buffer at its position and puts
    // the position back; nothing for a range outside the particles.
    void WriteData(IBuffer* buffer, int32_t first, int32_t last, int32_t dataFlags, float scale) const;

    // The quads of the particles whose flags are 0 or meet `typeMask` and
    // whose category is `category` (any when 0): six vertices each.
    void BuildQuads(uint32_t typeMask, int32_t category, const PhysicsParticleQuad& quad, float scale,
                    std::vector<PhysicsParticleVertex>& out) const;

private:
    std::vector<PhysicsParticle> m_particles;
    std::vector<std::unique_ptr<PhysicsParticleGroup>> m_groups;
    std::unique_ptr<b2Shape> m_shape;
    bool m_polygonShape = false;
    std::vector<b2Vec2> m_polygonPoints;

    void RemoveWhere(const std::vector<bool>& doomed);
    void RefreshGroupRanges();
    int32_t FreeSlot();
    void ApplyRigidGroups();
    void CollideWithFixtures(b2World* world);
};

// Whether the library can make a convex polygon of these points (3 to 8
// points whose hull is not degenerate); it refuses others by assertion.
bool PhysicsParticle_ValidPolygon(const b2Vec2* points, int32_t count);
