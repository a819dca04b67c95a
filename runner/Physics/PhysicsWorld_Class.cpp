#include "Physics/PhysicsWorld_Class.h"

#include <cmath>
#include <cstdio>

#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Physics/PhysicsDebugRender.h"
#include "Physics/PhysicsFixture_Class.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/Physics_Hooks.h"
#include "Profiler/Profiler.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr int32_t CONTACT_GROWTH = 10;
constexpr int32_t OTHER_END_OF_PATH = 8;

CPhysicsObject* ObjectOf(b2Body* body) {
    auto* instance = reinterpret_cast<CInstance*>(body->GetUserData().pointer);
    return instance ? static_cast<CPhysicsObject*>(instance->physics_object) : nullptr;
}

bool HasCollisionWith(int32_t a, int32_t b) {
    const CObject* object = Object_FindByIndex(a);
    return object && object->FindEvent(EVENT_COLLISION, b) != nullptr;
}

// Objects that have a Collision event with `index` or that `index` has one with.
int32_t CountPartners(int32_t index, int32_t* partners) {
    int32_t count = 0;
    const int32_t total = Object_Count();
    for (int32_t j = 0; j < total; ++j) {
        if (!Object_FindByIndex(j)) continue;
        if (HasCollisionWith(index, j) || HasCollisionWith(j, index)) {
            if (partners) partners[count] = j;
            ++count;
        }
    }
    return count;
}

}  // namespace

uintptr_t Physics_PackFilter(uint32_t category, uint32_t mask) {
    return (uintptr_t(category) << 32) | uintptr_t(mask);
}

uint32_t Physics_FixtureCategory(const b2Fixture* fixture) {
    return uint32_t(const_cast<b2Fixture*>(fixture)->GetUserData().pointer >> 32);
}

uint32_t Physics_FixtureMask(const b2Fixture* fixture) {
    return uint32_t(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool CRunnerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const int16 groupA = a->GetFilterData().groupIndex;
    if (groupA == b->GetFilterData().groupIndex && groupA != 0) return groupA > 0;
    return (Physics_FixtureMask(a) & Physics_FixtureCategory(b)) != 0 &&
           (Physics_FixtureCategory(a) & Physics_FixtureMask(b)) != 0;
}

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t updateSpeed) { Init(worldScale, updateSpeed, b2Vec2(0.0f, 10.0f)); }

CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& other) {
    Init(other.scale, other.update_speed, other.world->GetGravity());
    iterations = other.iterations;
}

void CPhysicsWorld::Init(float worldScale, int32_t updateSpeed, b2Vec2 gravity) {
    contact_capacity = CONTACT_GROWTH;
    contacts = new PhysicsContact[size_t(contact_capacity)];
    contact_count = 0;
    current_contact = nullptr;
    update_speed = updateSpeed;
    iterations = 10;
    scale = worldScale;
    paused = false;
    joints = nullptr;
    particles = nullptr;
    objects = nullptr;
    for (PhysicsCategorySlot& slot : categories) slot = {-1, 0, 0};
    world = new b2World(gravity);
    contact_listener = new CRunnerContactListener(this);
    debug_render = new CPhysicsDebugRender(this);
    world->SetContactListener(contact_listener);
    world->SetContactFilter(&contact_filter);
    world->SetDebugDraw(debug_render);
}

CPhysicsWorld::~CPhysicsWorld() {
    PhysicsParticles_DestroyAll(this);
    world->SetContactListener(nullptr);
    delete contact_listener;
    contact_listener = nullptr;
    // Each wrapper clears its instance's link; the bodies go with the world.
    while (objects) {
        CPhysicsObject* object = objects;
        auto* instance = reinterpret_cast<CInstance*>(object->body->GetUserData().pointer);
        if (instance) instance->physics_object = nullptr;
        DestroyBody(object);
        delete object;
    }
    PhysicsJoints_DeleteAll(this);
    delete world;
    world = nullptr;
    delete debug_render;
    delete[] contacts;
}

void CPhysicsWorld::Register(CPhysicsObject* object) {
    object->prev_in_world = nullptr;
    object->next_in_world = objects;
    if (objects) objects->prev_in_world = object;
    objects = object;
}

void CPhysicsWorld::Unregister(CPhysicsObject* object) {
    if (object->prev_in_world)
        object->prev_in_world->next_in_world = object->next_in_world;
    else if (objects == object)
        objects = object->next_in_world;
    if (object->next_in_world) object->next_in_world->prev_in_world = object->prev_in_world;
    object->next_in_world = object->prev_in_world = nullptr;
}

void CPhysicsWorld::SetGravity(float gx, float gy) {
    world->SetGravity(b2Vec2(gx, gy));
    if (gx == 0.0f && gy == 0.0f) return;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
}

void CPhysicsWorld::Step(float frameRate, bool anyOnPath, CRoom* room) {
    Profiler::ProfileScope mark(PROFILE_KIND_PHASE, PROFILE_PHASE_PHYSICS_WORLD_UPDATE);
    if (!(frameRate > 0.0f)) return;
    if (anyOnPath && room) {
        const uint64_t stamp = Instance_TakePassStamp();
        CInstance* next = nullptr;
        for (CInstance* instance = room->active.first; instance; instance = next) {
            next = instance->next;
            if (instance->path_index < 0) continue;
            const bool ended = instance->AdvancePath();
            if (ended && instance->creation_stamp <= stamp)
                Instance_PerformEvent(instance, instance, EVENT_OTHER, OTHER_END_OF_PATH);
            auto* object = static_cast<CPhysicsObject*>(instance->physics_object);
            if (object && object->body->GetType() != b2_dynamicBody)
                object->SetPosition(instance->x * scale, instance->y * scale);
        }
    }
    if (paused) return;

    for (CPhysicsObject* object = objects; object; object = object->next_in_world) {
        const b2Vec2 p = object->body->GetPosition();
        object->previous_x = p.x;
        object->previous_y = p.y;
    }

    const float dt = update_speed > 0 ? 1.0f / float(update_speed) : 0.0f;
    for (float n = float(update_speed) / frameRate; n > 0.0f; n -= 1.0f) {
        const float stepTime = n > 1.0f ? dt : n * dt;
        world->Step(stepTime, iterations, iterations);
        PhysicsParticles_Step(this, stepTime);
    }
    world->ClearForces();

    const float invScale = 1.0f / scale;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        CPhysicsObject* object = ObjectOf(body);
        if (!object) continue;
        auto* instance = reinterpret_cast<CInstance*>(body->GetUserData().pointer);
        const float a = body->GetAngle();
        float ox = object->offset_x;
        float oy = object->offset_y;
        if (ox != 0.0f || oy != 0.0f) {
            const float c = std::cos(a);
            const float s = std::sin(a);
            const float rx = ox * c - oy * s;
            oy = oy * c + ox * s;
            ox = rx;
        }
        const b2Vec2 p = body->GetPosition();
        instance->SetPosition(p.x * invScale + ox, p.y * invScale + oy);
        instance->SetImageAngle(-a * 180.0f / PHYSICS_PI);
    }
    DispatchContacts();
}

int32_t CPhysicsWorld::AssignCollisionCategory(int32_t objectIndex) {
    for (int32_t i = 0; i < PHYSICS_CATEGORY_COUNT; ++i)
        if (categories[i].object_index == objectIndex) return i;
    for (int32_t i = 0; i < PHYSICS_CATEGORY_COUNT; ++i) {
        if (categories[i].object_index != -1) continue;
        categories[i] = {objectIndex, 1u << i, 0};
        return i;
    }
    const char* name = Object_FindByIndex(objectIndex) ? Object_GetName(objectIndex) : "<undefined>";
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Unable to assign a collision category for object %s.\nConsider using parenting to reduce collision "
                  "overheads where possible.",
                  name ? name : "<undefined>");
    ReportRuntimeError(text, false);
    return -1;
}

int32_t CPhysicsWorld::FindCollisionCategory(int32_t objectIndex) {
    const int32_t total = Object_Count();
    if (total <= 0) return -1;
    int32_t* partners = new int32_t[size_t(total)];
    const int32_t partnerCount = CountPartners(objectIndex, partners);
    int32_t slot = -1;
    if (partnerCount > 0) {
        int32_t owner = objectIndex;
        for (const CObject* current = Object_FindByIndex(owner); current && current->parent_index >= 0;) {
            const int32_t parent = current->parent_index;
            if (!Object_FindByIndex(parent) || CountPartners(parent, nullptr) != partnerCount) break;
            owner = parent;
            current = Object_FindByIndex(parent);
        }
        slot = AssignCollisionCategory(owner);
        if (slot >= 0) {
            for (int32_t p = 0; p < partnerCount; ++p)
                for (PhysicsCategorySlot& other : categories) {
                    if (other.object_index != partners[p]) continue;
                    categories[slot].mask_bits |= other.category_bits;
                    other.mask_bits |= categories[slot].category_bits;
                }
        }
    }
    delete[] partners;
    return slot;
}

void CPhysicsWorld::RefreshCollisionFilters() {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        CPhysicsObject* object = ObjectOf(body);
        if (!object || object->category_slot < 0) continue;
        const PhysicsCategorySlot& slot = categories[object->category_slot];
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->GetUserData().pointer = Physics_PackFilter(slot.category_bits, slot.mask_bits);
            // Re-filtering makes the library look at the pair again.
            fixture->Refilter();
        }
    }
}

int32_t CPhysicsWorld::BindFixture(CPhysicsFixture* definition, CInstance* instance, float offsetX, float offsetY) {
    const char* objectName = Object_GetName(instance->object_index);
    if (!objectName) objectName = "<undefined>";
    char error[1024];
    bool fatal = true;
    const b2Shape* shape = definition->CompleteShape(objectName, error, sizeof error, &fatal);
    if (!shape) {
        if (definition->kind == PhysicsShapeKind::None)
            ShowErrorMessage(error, true);
        else
            ReportRuntimeError(error, fatal);
        return -1;
    }
    const int32_t slot = FindCollisionCategory(instance->object_index);
    b2FixtureDef fd;
    fd.shape = shape;
    fd.friction = definition->friction;
    fd.restitution = definition->restitution;
    fd.density = definition->density;
    fd.isSensor = definition->sensor;
    fd.filter.groupIndex = definition->group_index;
    fd.userData.pointer =
        slot >= 0 ? Physics_PackFilter(categories[slot].category_bits, categories[slot].mask_bits) : 0;

    if (auto* existing = static_cast<CPhysicsObject*>(instance->physics_object)) {
        return existing->AddFixture(existing->body->CreateFixture(&fd));
    }

    b2BodyDef bd;
    if (definition->density > 0.0f)
        bd.type = b2_dynamicBody;
    else
        bd.type = definition->kinematic ? b2_kinematicBody : b2_staticBody;
    const float a = -instance->image_angle * PHYSICS_PI / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float rx = offsetX * c - offsetY * s;
    const float ry = offsetY * c + offsetX * s;
    bd.position.Set((instance->x - rx) * scale, (instance->y - ry) * scale);
    // The library asserts on these instead of reporting them.
    if (!bd.position.IsValid() || !std::isfinite(a) || !(definition->linear_damping >= 0.0f) ||
        !(definition->angular_damping >= 0.0f) || !std::isfinite(definition->linear_damping) ||
        !std::isfinite(definition->angular_damping)) {
        std::snprintf(error, sizeof error,
                      "Cannot bind the fixture to %s: its position and angle must be numbers and its dampings 0 or more",
                      objectName);
        ReportRuntimeError(error, false);
        return -1;
    }
    bd.angle = a;
    bd.linearDamping = definition->linear_damping;
    bd.angularDamping = definition->angular_damping;
    bd.awake = definition->awake;
    bd.allowSleep = true;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    b2Body* body = world->CreateBody(&bd);
    b2Fixture* fixture = body->CreateFixture(&fd);
    auto* object = new CPhysicsObject(this, body, offsetX, offsetY, slot);
    instance->physics_object = object;
    const int32_t index = object->AddFixture(fixture);
    RefreshCollisionFilters();
    return index;
}

void CPhysicsWorld::DestroyBody(CPhysicsObject* object) {
    if (!object->body) return;
    PhysicsJoints_DeleteForBody(this, object->body);
    for (b2Fixture* fixture = object->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) ForgetFixture(fixture);
    world->DestroyBody(object->body);
    object->body = nullptr;
    object->fixtures.clear();
    Unregister(object);
}
