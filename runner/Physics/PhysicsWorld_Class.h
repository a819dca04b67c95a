// A room's physics world: the library world, the pixel/metre scale, the
// update rate, the 32 collision categories, the contact stack that turns
// library contacts into Collision events, and the debug renderer.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CInstance;
class CPhysicsFixture;
class CPhysicsObject;
class CPhysicsWorld;

constexpr int32_t PHYSICS_CATEGORY_COUNT = 32;
constexpr int32_t PHYSICS_MAX_MANIFOLDS = 8;
constexpr float PHYSICS_PI = 3.1415927f;
constexpr const char* PHYSICS_NO_WORLD = "The current room does not have a physics world representation";
constexpr const char* PHYSICS_NO_OBJECT = "The instance does not have an associated physics representation";

struct PhysicsCategorySlot {
    int32_t object_index;  // -1: free
    uint32_t category_bits;
    uint32_t mask_bits;
};

struct PhysicsWorldManifold {
    float normal_x, normal_y;
    float point_x[2], point_y[2];
};

struct PhysicsContact {
    int32_t manifold_count;
    b2Fixture* fixture_a;  // null once the fixture was removed
    b2Fixture* fixture_b;
    b2Manifold manifolds[PHYSICS_MAX_MANIFOLDS];
    PhysicsWorldManifold world_manifolds[PHYSICS_MAX_MANIFOLDS];
};

class CRunnerContactListener final : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* owner) : m_world(owner) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    CPhysicsWorld* m_world;
};

// The library's filter only holds 16 category bits; ours are 32 and live in
// the fixture's user data (category << 32 | mask), the group index staying
// in the library filter.
class CRunnerContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// Fixture user data holding our 32-bit filter.
uintptr_t Physics_PackFilter(uint32_t category, uint32_t mask);
uint32_t Physics_FixtureCategory(const b2Fixture* fixture);
uint32_t Physics_FixtureMask(const b2Fixture* fixture);

class CPhysicsDebugRender;

class CPhysicsWorld {
public:
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // Settings and gravity of the other world; no bodies, joints,
    // categories or particles.
    explicit CPhysicsWorld(const CPhysicsWorld& other);
    ~CPhysicsWorld();
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    void SetGravity(float gx, float gy);
    // One frame: path bodies, sub-steps, write-back, collision events.
    // `room` holds the instances that follow paths.
    void Step(float frameRate, bool anyOnPath, class CRoom* room);

    int32_t AssignCollisionCategory(int32_t objectIndex);
    int32_t FindCollisionCategory(int32_t objectIndex);
    void RefreshCollisionFilters();

    // Fixture index or -1.
    int32_t BindFixture(CPhysicsFixture* definition, CInstance* instance, float offsetX, float offsetY);
    // Destroys the body and its joints; forgets its fixtures in the contact stack.
    void DestroyBody(CPhysicsObject* object);

    // Contact stack.
    void PushContact(b2Contact* contact);
    PhysicsContact* PopContact();
    void DispatchContacts();
    void ForgetFixture(const b2Fixture* fixture);
    int32_t GetContactPointCount(const CInstance* instance) const;
    bool GetContactPoint(const CInstance* instance, int32_t i, float* x, float* y) const;
    bool GetContactNormal(const CInstance* instance, int32_t i, float* x, float* y) const;

    // Debug draw of the whole world with the script's flags.
    void DrawDebug(uint32_t scriptFlags);

    // Every physics object of this world, so the world can take them all
    // down with it whichever room their instances are in by then.
    void Register(CPhysicsObject* object);
    void Unregister(CPhysicsObject* object);

    PhysicsContact* contacts;
    int32_t contact_count;
    int32_t contact_capacity;
    PhysicsContact* current_contact;
    b2World* world;
    CPhysicsDebugRender* debug_render;
    CRunnerContactListener* contact_listener;
    CRunnerContactFilter contact_filter;
    int32_t update_speed;
    int32_t iterations;
    float scale;
    bool paused;
    PhysicsCategorySlot categories[PHYSICS_CATEGORY_COUNT];
    void* joints;     // owned by the joint hooks
    void* particles;  // owned by the particle hooks
    CPhysicsObject* objects;  // intrusive list of the bodies' wrappers

private:
    void Init(float scale, int32_t updateSpeed, b2Vec2 gravity);
    bool ContactInvolves(const CInstance* instance) const;
    // The stored manifold and point within it of overall point i.
    bool FindPoint(int32_t i, int32_t* manifold, int32_t* point) const;
};
