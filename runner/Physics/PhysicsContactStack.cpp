// The contact stack: library contacts recorded during the sub-steps of a
// frame, merged per fixture pair, and raised as Collision events afterwards.
#include <cstring>

#include "Object/Instance.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Run/Run_Event.h"
#include "Runner/Runner_Console.h"

namespace {

CInstance* InstanceOf(const b2Fixture* fixture) {
    return reinterpret_cast<CInstance*>(const_cast<b2Fixture*>(fixture)->GetBody()->GetUserData().pointer);
}

int32_t PointCount(const PhysicsContact& entry, int32_t m) { return entry.manifolds[m].pointCount; }

}  // namespace

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) m_world->PushContact(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) { m_world->PushContact(contact); }

void CPhysicsWorld::PushContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    const b2Manifold* manifold = contact->GetManifold();
    b2WorldManifold wm;
    wm.Initialize(manifold, a->GetBody()->GetTransform(), a->GetShape()->m_radius, b->GetBody()->GetTransform(),
                  b->GetShape()->m_radius);
    PhysicsWorldManifold stored{wm.normal.x, wm.normal.y, {wm.points[0].x, wm.points[1].x},
                                {wm.points[0].y, wm.points[1].y}};
    for (int32_t i = 0; i < contact_count; ++i) {
        PhysicsContact& entry = contacts[i];
        if (!((entry.fixture_a == a && entry.fixture_b == b) || (entry.fixture_a == b && entry.fixture_b == a))) continue;
        if (entry.manifold_count >= PHYSICS_MAX_MANIFOLDS) {
            g_GameConsole->Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        entry.manifolds[entry.manifold_count] = *manifold;
        entry.world_manifolds[entry.manifold_count] = stored;
        ++entry.manifold_count;
        return;
    }
    if (contact_count == contact_capacity) {
        auto* grown = new PhysicsContact[size_t(contact_capacity + 10)];
        std::memcpy(static_cast<void*>(grown), contacts, size_t(contact_count) * sizeof(PhysicsContact));
        delete[] contacts;
        contacts = grown;
        contact_capacity += 10;
    }
    PhysicsContact& entry = contacts[contact_count++];
    entry.manifold_count = 1;
    entry.fixture_a = a;
    entry.fixture_b = b;
    entry.manifolds[0] = *manifold;
    entry.world_manifolds[0] = stored;
}

PhysicsContact* CPhysicsWorld::PopContact() { return contact_count > 0 ? &contacts[--contact_count] : nullptr; }

void CPhysicsWorld::DispatchContacts() {
    while (PhysicsContact* entry = PopContact()) {
        if (!entry->fixture_a || !entry->fixture_b) continue;
        CInstance* a = InstanceOf(entry->fixture_a);
        CInstance* b = InstanceOf(entry->fixture_b);
        if (!a || !b) continue;
        // Events of this entry can push nothing (the world does not step
        // during them), so the popped slot stays valid while they run.
        current_contact = entry;
        Instance_PerformEvent(a, b, EVENT_COLLISION, b->object_index);
        Instance_PerformEvent(b, a, EVENT_COLLISION, a->object_index);
        current_contact = nullptr;
    }
}

void CPhysicsWorld::ForgetFixture(const b2Fixture* fixture) {
    for (int32_t i = 0; i < contact_count; ++i) {
        if (contacts[i].fixture_a == fixture) contacts[i].fixture_a = nullptr;
        if (contacts[i].fixture_b == fixture) contacts[i].fixture_b = nullptr;
    }
    if (current_contact) {
        if (current_contact->fixture_a == fixture) current_contact->fixture_a = nullptr;
        if (current_contact->fixture_b == fixture) current_contact->fixture_b = nullptr;
    }
}

bool CPhysicsWorld::ContactInvolves(const CInstance* instance) const {
    if (!current_contact) return false;
    const b2Fixture* a = current_contact->fixture_a;
    const b2Fixture* b = current_contact->fixture_b;
    return (a && InstanceOf(a) == instance) || (b && InstanceOf(b) == instance);
}

int32_t CPhysicsWorld::GetContactPointCount(const CInstance* instance) const {
    if (!ContactInvolves(instance)) return 0;
    int32_t total = 0;
    for (int32_t m = 0; m < current_contact->manifold_count; ++m) total += PointCount(*current_contact, m);
    return total;
}

bool CPhysicsWorld::FindPoint(int32_t i, int32_t* manifold, int32_t* point) const {
    if (i < 0) return false;
    int32_t before = 0;
    for (int32_t m = 0; m < current_contact->manifold_count; ++m) {
        const int32_t count = PointCount(*current_contact, m);
        if (before + count > i) {
            *manifold = m;
            *point = i - before;
            return true;
        }
        before += count;
    }
    return false;
}

bool CPhysicsWorld::GetContactPoint(const CInstance* instance, int32_t i, float* x, float* y) const {
    int32_t m = 0;
    int32_t p = 0;
    if (!ContactInvolves(instance) || !FindPoint(i, &m, &p)) return false;
    const float invScale = 1.0f / scale;
    *x = current_contact->world_manifolds[m].point_x[p] * invScale;
    *y = current_contact->world_manifolds[m].point_y[p] * invScale;
    return true;
}

bool CPhysicsWorld::GetContactNormal(const CInstance* instance, int32_t i, float* x, float* y) const {
    int32_t m = 0;
    int32_t p = 0;
    if (!ContactInvolves(instance) || !FindPoint(i, &m, &p)) return false;
    *x = current_contact->world_manifolds[m].normal_x;
    *y = current_contact->world_manifolds[m].normal_y;
    return true;
}
