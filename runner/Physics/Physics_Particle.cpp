#include "Physics/Physics_Particle.h"

#include <algorithm>
#include <cmath>

#include "Buffer/Buffer_Types.h"
#include "Buffer/IBuffer.h"
#include "Code/Value.h"

namespace {

// Particles of a group are laid on a grid of this fraction of a diameter.
constexpr float STRIDE = 0.75f;

float Cross(b2Vec2 a, b2Vec2 b) { return a.x * b.y - a.y * b.x; }

// The closest point to `p` on the segment a-b.
b2Vec2 ClosestOnSegment(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    float t = len2 > 0.0f ? b2Clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return a + t * e;
}

// Where a particle at `x` (world) must go to stand clear of the fixture's
// child shape, and the outward normal there; false when it is clear already.
bool Separation(const b2Fixture* fixture, int32_t child, b2Vec2 x, float r, b2Vec2* pushTo, b2Vec2* normal) {
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    b2Vec2 local = b2MulT(xf, x);
    b2Vec2 n(0.0f, -1.0f);
    b2Vec2 target;
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(shape);
        b2Vec2 d = local - c->m_p;
        float dist = d.Length();
        float reach = c->m_radius + r;
        if (dist >= reach) return false;
        if (dist > b2_epsilon) n = (1.0f / dist) * d;
        target = c->m_p + reach * n;
        break;
    }
    case b2Shape::e_polygon: {
        auto* poly = static_cast<const b2PolygonShape*>(shape);
        float reach = poly->m_radius + r;
        float best = -b2_maxFloat;
        int32_t edge = 0;
        for (int32_t i = 0; i < poly->m_count; ++i) {
            float s = b2Dot(poly->m_normals[i], local - poly->m_vertices[i]);
            if (s > best) {
                best = s;
                edge = i;
            }
        }
        if (best > reach) return false;
        if (best <= 0.0f) {
            n = poly->m_normals[edge];
            target = local + (reach - best) * n;
            break;
        }
        float nearest = b2_maxFloat;
        b2Vec2 closest = local;
        for (int32_t i = 0; i < poly->m_count; ++i) {
            b2Vec2 q = ClosestOnSegment(local, poly->m_vertices[i], poly->m_vertices[(i + 1) % poly->m_count]);
            float d = b2Distance(local, q);
            if (d < nearest) {
                nearest = d;
                closest = q;
            }
        }
        if (nearest >= reach) return false;
        n = nearest > b2_epsilon ? (1.0f / nearest) * (local - closest) : poly->m_normals[edge];
        target = closest + reach * n;
        break;
    }
    case b2Shape::e_edge:
    case b2Shape::e_chain: {
        b2EdgeShape edge;
        if (shape->GetType() == b2Shape::e_chain)
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        else
            edge = *static_cast<const b2EdgeShape*>(shape);
        float reach = edge.m_radius + r;
        b2Vec2 closest = ClosestOnSegment(local, edge.m_vertex1, edge.m_vertex2);
        float d = b2Distance(local, closest);
        if (d >= reach) return false;
        if (d > b2_epsilon) {
            n = (1.0f / d) * (local - closest);
        } else {
            b2Vec2 e = edge.m_vertex2 - edge.m_vertex1;
            n = b2Vec2(e.y, -e.x);
            if (n.Normalize() < b2_epsilon) n.Set(0.0f, -1.0f);
        }
        target = closest + reach * n;
        break;
    }
    default:
        return false;
    }
    *pushTo = b2Mul(xf, target);
    *normal = b2Mul(xf.q, n);
    return true;
}

class FixtureCollector final : public b2QueryCallback {
public:
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
        if (!fixture->IsSensor()) fixtures.push_back(fixture);
        return true;
    }
};

void WriteValue(IBuffer* buffer, int32_t type, double value) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, value);
    buffer->Write(type, &v);
}

}  // namespace

PhysicsParticleColour PhysicsParticle_MakeColour(uint32_t scriptColour, double alpha) {
    PhysicsParticleColour c;
    c.r = uint8_t(scriptColour & 255);
    c.g = uint8_t((scriptColour >> 8) & 255);
    c.b = uint8_t((scriptColour >> 16) & 255);
    double scaled = alpha * 255.0;
    c.a = std::isfinite(scaled) && std::fabs(scaled) < 2147483648.0 ? uint8_t(int32_t(scaled) & 255) : 0;
    return c;
}

bool PhysicsParticle_ValidPolygon(const b2Vec2* points, int32_t count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    std::vector<b2Vec2> unique;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int32_t i = 0; i < count; ++i) {
        if (!points[i].IsValid()) return false;
        bool close = false;
        for (const b2Vec2& u : unique)
            if (b2DistanceSquared(points[i], u) < weld) close = true;
        if (!close) unique.push_back(points[i]);
    }
    if (unique.size() < 3) return false;
    // Monotone chain hull without collinear points.
    std::sort(unique.begin(), unique.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(unique.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < unique.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], unique[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = unique[i];
    }
    for (size_t i = unique.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 1] - hull[k - 2], unique[i - 1] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = unique[i - 1];
    }
    size_t m = k - 1;
    if (m < 3) return false;
    float area = 0.0f;
    for (size_t i = 1; i + 1 < m; ++i) area += 0.5f * Cross(hull[i] - hull[0], hull[i + 1] - hull[0]);
    return area > 10.0f * b2_epsilon;
}

float CPhysicsParticleSystem::Mass() const {
    float stride = STRIDE * 2.0f * radius;
    return density * stride * stride;
}

int32_t CPhysicsParticleSystem::CreateParticle(uint32_t flags, b2Vec2 position, b2Vec2 velocity,
                                               PhysicsParticleColour colour, int32_t category) {
    if (maxCount > 0 && Count() >= maxCount) return -1;
    if (!position.IsValid() || !velocity.IsValid()) return -1;
    m_particles.push_back(PhysicsParticle{flags, position, velocity, colour, category, -1});
    return Count() - 1;
}

void CPhysicsParticleSystem::RemoveWhere(const std::vector<bool>& doomed) {
    size_t out = 0;
    for (size_t i = 0; i < m_particles.size(); ++i)
        if (!doomed[i]) m_particles[out++] = m_particles[i];
    if (out == m_particles.size()) return;
    m_particles.resize(out);
    RefreshGroupRanges();
}

void CPhysicsParticleSystem::RefreshGroupRanges() {
    for (auto& g : m_groups)
        if (g) g->first = g->last = 0;
    std::vector<bool> seen(m_groups.size(), false);
    for (int32_t i = 0; i < Count(); ++i) {
        int32_t slot = m_particles[size_t(i)].group;
        if (slot < 0 || slot >= GroupTableSize() || !m_groups[size_t(slot)]) continue;
        PhysicsParticleGroup& g = *m_groups[size_t(slot)];
        if (!seen[size_t(slot)]) {
            g.first = i;
            seen[size_t(slot)] = true;
        }
        g.last = i + 1;
    }
}

void CPhysicsParticleSystem::DestroyParticle(int32_t index) {
    if (index < 0 || index >= Count()) return;
    std::vector<bool> doomed(m_particles.size(), false);
    doomed[size_t(index)] = true;
    RemoveWhere(doomed);
}

int32_t CPhysicsParticleSystem::DestroyInShape(const b2Shape& shape, const b2Transform& transform) {
    std::vector<bool> doomed(m_particles.size(), false);
    int32_t count = 0;
    for (size_t i = 0; i < m_particles.size(); ++i)
        if (shape.TestPoint(transform, m_particles[i].position)) {
            doomed[i] = true;
            ++count;
        }
    RemoveWhere(doomed);
    return count;
}

void CPhysicsParticleSystem::SetFlags(int32_t index, uint32_t flags) {
    if (index >= 0 && index < Count()) m_particles[size_t(index)].flags = flags;
}

void CPhysicsParticleSystem::SetCategoryFlags(int32_t category, uint32_t flags) {
    for (PhysicsParticle& p : m_particles)
        if (category == 0 || p.category == category) p.flags = flags;
}

void CPhysicsParticleSystem::SetShapeCircle(float radiusMetres) {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = std::fabs(radiusMetres);
    m_shape = std::move(circle);
    m_polygonShape = false;
    m_polygonPoints.clear();
}

void CPhysicsParticleSystem::SetShapeBox(float halfWidth, float halfHeight) {
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(halfWidth, halfHeight);
    m_shape = std::move(box);
    m_polygonShape = false;
    m_polygonPoints.clear();
}

void CPhysicsParticleSystem::SetShapePolygon() {
    m_shape.reset();
    m_polygonShape = true;
    m_polygonPoints.clear();
}

bool CPhysicsParticleSystem::AddShapePoint(b2Vec2 point) {
    if (!m_polygonShape || int32_t(m_polygonPoints.size()) >= b2_maxPolygonVertices) return false;
    m_polygonPoints.push_back(point);
    return true;
}

int32_t CPhysicsParticleSystem::FreeSlot() {
    for (int32_t i = 0; i < GroupTableSize(); ++i)
        if (!m_groups[size_t(i)]) return i;
    int32_t size = GroupTableSize();
    m_groups.resize(size_t((size * 3 + 3) / 2));
    return size;
}

int32_t CPhysicsParticleSystem::EndGroup(const char** error) {
    *error = nullptr;
    if (m_polygonShape) {
        if (!PhysicsParticle_ValidPolygon(m_polygonPoints.data(), int32_t(m_polygonPoints.size()))) {
            *error = "3 <= count && count <= b2_maxPolygonVertices";
            return -1;
        }
        auto polygon = std::make_unique<b2PolygonShape>();
        polygon->Set(m_polygonPoints.data(), int32_t(m_polygonPoints.size()));
        m_shape = std::move(polygon);
    }
    if (!m_shape) {
        *error = "the particle group has no shape";
        return -1;
    }
    const PhysicsParticleGroupDef& def = groupDef;
    if (!def.position.IsValid() || !b2IsValid(def.angle) || !def.linearVelocity.IsValid() ||
        !b2IsValid(def.angularVelocity)) {
        *error = "the particle group's numbers are not finite";
        return -1;
    }
    int32_t slot = FreeSlot();
    auto group = std::make_unique<PhysicsParticleGroup>();
    group->groupFlags = def.groupFlags;
    group->position = def.position;
    group->angle = def.angle;
    group->strength = def.strength;
    group->category = def.category;
    group->first = group->last = Count();

    b2Transform xf(def.position, b2Rot(def.angle));
    b2Transform identity;
    identity.SetIdentity();
    float stride = STRIDE * 2.0f * radius;
    for (int32_t child = 0; child < m_shape->GetChildCount(); ++child) {
        b2AABB box;
        m_shape->ComputeAABB(&box, identity, child);
        // A runaway shape would otherwise ask for billions of particles.
        double cells = double((box.upperBound.x - box.lowerBound.x) / stride + 1.0f) *
                       double((box.upperBound.y - box.lowerBound.y) / stride + 1.0f);
        if (!(cells < 4.0e6)) {
            *error = "the particle group's shape is too large";
            m_particles.resize(size_t(group->first));
            return -1;
        }
        for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y; y += stride)
            for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x; x += stride) {
                b2Vec2 p(x, y);
                if (!m_shape->TestPoint(identity, p)) continue;
                if (maxCount > 0 && Count() >= maxCount) break;
                b2Vec2 world = b2Mul(xf, p);
                b2Vec2 v = def.linearVelocity + b2Cross(def.angularVelocity, world - def.position);
                m_particles.push_back(PhysicsParticle{def.flags, world, v, def.colour, def.category, slot});
            }
    }
    group->last = Count();
    m_groups[size_t(slot)] = std::move(group);
    return slot;
}

const PhysicsParticleGroup* CPhysicsParticleSystem::Group(int32_t group) const {
    if (group < 0 || group >= GroupTableSize()) return nullptr;
    return m_groups[size_t(group)].get();
}

void CPhysicsParticleSystem::SetGroupFlags(int32_t group, uint32_t flags) {
    if (Group(group)) m_groups[size_t(group)]->groupFlags = flags;
}

bool CPhysicsParticleSystem::JoinGroups(int32_t a, int32_t b) {
    if (a == b || !Group(a) || !Group(b)) return false;
    PhysicsParticleGroup& ga = *m_groups[size_t(a)];
    PhysicsParticleGroup& gb = *m_groups[size_t(b)];
    // Bring b's particles next to a's so that the joined group is one range.
    auto begin = m_particles.begin();
    if (gb.first >= ga.last)
        std::rotate(begin + ga.last, begin + gb.first, begin + gb.last);
    else
        std::rotate(begin + gb.first, begin + gb.last, begin + ga.last);
    for (PhysicsParticle& p : m_particles)
        if (p.group == b) p.group = a;
    m_groups[size_t(b)].reset();
    RefreshGroupRanges();
    return true;
}

bool CPhysicsParticleSystem::DeleteGroup(int32_t group) {
    if (!Group(group)) return false;
    std::vector<bool> doomed(m_particles.size(), false);
    for (size_t i = 0; i < m_particles.size(); ++i) doomed[i] = m_particles[i].group == group;
    m_groups[size_t(group)].reset();
    RemoveWhere(doomed);
    return true;
}

int32_t CPhysicsParticleSystem::GroupCount(int32_t group) const {
    const PhysicsParticleGroup* g = Group(group);
    return g ? g->last - g->first : 0;
}

float CPhysicsParticleSystem::GroupMass(int32_t group) const { return Mass() * float(GroupCount(group)); }

b2Vec2 CPhysicsParticleSystem::GroupCentre(int32_t group) const {
    const PhysicsParticleGroup* g = Group(group);
    if (!g || g->last <= g->first) return b2Vec2(0.0f, 0.0f);
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t i = g->first; i < g->last; ++i) sum += m_particles[size_t(i)].position;
    return (1.0f / float(g->last - g->first)) * sum;
}

b2Vec2 CPhysicsParticleSystem::GroupLinearVelocity(int32_t group) const {
    const PhysicsParticleGroup* g = Group(group);
    if (!g || g->last <= g->first) return b2Vec2(0.0f, 0.0f);
    b2Vec2 sum(0.0f, 0.0f);
    for (int32_t i = g->first; i < g->last; ++i) sum += m_particles[size_t(i)].velocity;
    return (1.0f / float(g->last - g->first)) * sum;
}

float CPhysicsParticleSystem::GroupInertia(int32_t group) const {
    const PhysicsParticleGroup* g = Group(group);
    if (!g) return 0.0f;
    b2Vec2 c = GroupCentre(group);
    float sum = 0.0f;
    for (int32_t i = g->first; i < g->last; ++i) sum += (m_particles[size_t(i)].position - c).LengthSquared();
    return Mass() * sum;
}

float CPhysicsParticleSystem::GroupAngularVelocity(int32_t group) const {
    const PhysicsParticleGroup* g = Group(group);
    if (!g) return 0.0f;
    b2Vec2 c = GroupCentre(group);
    b2Vec2 v = GroupLinearVelocity(group);
    float momentum = 0.0f, inertia = 0.0f;
    for (int32_t i = g->first; i < g->last; ++i) {
        b2Vec2 d = m_particles[size_t(i)].position - c;
        momentum += Cross(d, m_particles[size_t(i)].velocity - v);
        inertia += d.LengthSquared();
    }
    return inertia > 0.0f ? momentum / inertia : 0.0f;
}

void CPhysicsParticleSystem::ApplyRigidGroups() {
    for (int32_t slot = 0; slot < GroupTableSize(); ++slot) {
        const PhysicsParticleGroup* g = Group(slot);
        if (!g || !(g->groupFlags & PHYSICS_PARTICLE_GROUP_RIGID) || g->last <= g->first) continue;
        b2Vec2 c = GroupCentre(slot);
        b2Vec2 v = GroupLinearVelocity(slot);
        float w = GroupAngularVelocity(slot);
        for (int32_t i = g->first; i < g->last; ++i) {
            PhysicsParticle& p = m_particles[size_t(i)];
            p.velocity = v + b2Cross(w, p.position - c);
        }
    }
}

void CPhysicsParticleSystem::Step(b2World* world, float dt) {
    if (!(dt > 0.0f) || m_particles.empty()) return;
    {
        std::vector<bool> doomed(m_particles.size(), false);
        bool any = false;
        for (size_t i = 0; i < m_particles.size(); ++i)
            if (m_particles[i].flags & PHYSICS_PARTICLE_ZOMBIE) doomed[i] = any = true;
        if (any) RemoveWhere(doomed);
    }
    const b2Vec2 gravity = world ? gravityScale * world->GetGravity() : b2Vec2(0.0f, 0.0f);
    for (PhysicsParticle& p : m_particles)
        if (!(p.flags & PHYSICS_PARTICLE_WALL)) p.velocity += dt * gravity;

    // Neighbours through a grid of one diameter, found by sorted cell keys.
    const float diameter = 2.0f * radius;
    if (diameter > 0.0f) {
        auto cellOf = [&](b2Vec2 p) {
            // Kept in range: a far particle or a tiny radius must not overflow the key.
            auto key = [&](float v) { return int64_t(b2Clamp(std::floor(v / diameter), -1.0e15f, 1.0e15f)); };
            int64_t cx = key(p.x), cy = key(p.y);
            return std::pair<int64_t, int64_t>(cx, cy);
        };
        std::vector<std::pair<std::pair<int64_t, int64_t>, int32_t>> cells;
        cells.reserve(m_particles.size());
        for (int32_t i = 0; i < Count(); ++i) cells.push_back({cellOf(m_particles[size_t(i)].position), i});
        std::sort(cells.begin(), cells.end());
        const float push = pressureStrength * diameter / dt * 0.5f;
        for (const auto& [cell, i] : cells) {
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dx = -1; dx <= 1; ++dx) {
                    std::pair<int64_t, int64_t> key(cell.first + dx, cell.second + dy);
                    auto lo = std::lower_bound(cells.begin(), cells.end(), std::make_pair(key, INT32_MIN));
                    for (auto it = lo; it != cells.end() && it->first == key; ++it) {
                        int32_t j = it->second;
                        if (j <= i) continue;
                        PhysicsParticle& a = m_particles[size_t(i)];
                        PhysicsParticle& b = m_particles[size_t(j)];
                        b2Vec2 d = b.position - a.position;
                        float dist = d.Length();
                        if (dist >= diameter) continue;
                        b2Vec2 n = dist > b2_epsilon ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
                        float weight = 1.0f - dist / diameter;
                        bool wallA = a.flags & PHYSICS_PARTICLE_WALL, wallB = b.flags & PHYSICS_PARTICLE_WALL;
                        float shareA = wallA ? 0.0f : (wallB ? 1.0f : 0.5f);
                        float shareB = wallB ? 0.0f : (wallA ? 1.0f : 0.5f);
                        b2Vec2 impulse = (push * weight) * n;
                        // Damping takes out part of the approach speed.
                        float approach = b2Dot(b.velocity - a.velocity, n);
                        if (approach < 0.0f) impulse += (std::min(damping, 1.0f) * weight * approach) * n;
                        a.velocity -= (2.0f * shareA) * impulse;
                        b.velocity += (2.0f * shareB) * impulse;
                        if ((a.flags | b.flags) & PHYSICS_PARTICLE_VISCOUS) {
                            b2Vec2 dv = (viscousStrength * weight) * (b.velocity - a.velocity);
                            a.velocity += shareA * dv;
                            b.velocity -= shareB * dv;
                        }
                    }
                }
        }
    }
    ApplyRigidGroups();
    // No particle moves more than a diameter in a step, so none tunnels.
    const float maxSpeed = diameter / dt;
    for (PhysicsParticle& p : m_particles) {
        if (p.flags & PHYSICS_PARTICLE_WALL) {
            p.velocity.SetZero();
            continue;
        }
        float speed = p.velocity.Length();
        if (!std::isfinite(speed)) p.velocity.SetZero();  // an absurd gravity must not poison positions
        else if (speed > maxSpeed) p.velocity *= maxSpeed / speed;
        p.position += dt * p.velocity;
    }
    for (int32_t slot = 0; slot < GroupTableSize(); ++slot) {
        PhysicsParticleGroup* g = m_groups[size_t(slot)].get();
        if (!g || !(g->groupFlags & PHYSICS_PARTICLE_GROUP_RIGID)) continue;
        g->position += dt * GroupLinearVelocity(slot);
        g->angle += dt * GroupAngularVelocity(slot);
    }
    if (world) CollideWithFixtures(world);
}

void CPhysicsParticleSystem::CollideWithFixtures(b2World* world) {
    FixtureCollector collector;
    const float mass = Mass();
    for (PhysicsParticle& p : m_particles) {
        if (p.flags & PHYSICS_PARTICLE_WALL) continue;
        collector.fixtures.clear();
        b2AABB box;
        box.lowerBound = p.position - b2Vec2(radius, radius);
        box.upperBound = p.position + b2Vec2(radius, radius);
        world->QueryAABB(&collector, box);
        for (b2Fixture* fixture : collector.fixtures) {
            for (int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                b2Vec2 target, n;
                if (!Separation(fixture, child, p.position, radius, &target, &n)) continue;
                p.position = target;
                b2Body* body = fixture->GetBody();
                b2Vec2 bodyVelocity = body->GetLinearVelocityFromWorldPoint(p.position);
                float vn = b2Dot(p.velocity - bodyVelocity, n);
                if (vn < 0.0f) {
                    p.velocity -= vn * n;
                    if (body->GetType() == b2_dynamicBody) body->ApplyLinearImpulse((mass * vn) * n, p.position, true);
                }
            }
        }
    }
}

void CPhysicsParticleSystem::WriteData(IBuffer* buffer, int32_t first, int32_t last, int32_t dataFlags,
                                       float scale) const {
    if (first < 0 || first >= Count() || last < first || last > Count()) return;
    const double toPixels = scale != 0.0f ? double(1.0f / scale) : 1.0;
    int32_t position = buffer->GetPosition();
    for (int32_t i = first; i < last; ++i) {
        const PhysicsParticle& p = m_particles[size_t(i)];
        if (dataFlags & PHYSICS_PARTICLE_DATA_FLAGS) WriteValue(buffer, buffer_u32, p.flags);
        if (dataFlags & PHYSICS_PARTICLE_DATA_POSITION) {
            WriteValue(buffer, buffer_f32, p.position.x * toPixels);
            WriteValue(buffer, buffer_f32, p.position.y * toPixels);
        }
        if (dataFlags & PHYSICS_PARTICLE_DATA_VELOCITY) {
            WriteValue(buffer, buffer_f32, p.velocity.x * toPixels);
            WriteValue(buffer, buffer_f32, p.velocity.y * toPixels);
        }
        if (dataFlags & PHYSICS_PARTICLE_DATA_COLOUR) WriteValue(buffer, buffer_u32, p.colour.Packed());
        if (dataFlags & PHYSICS_PARTICLE_DATA_CATEGORY) WriteValue(buffer, buffer_s32, p.category);
    }
    buffer->Seek(0, position);
}

void CPhysicsParticleSystem::BuildQuads(uint32_t typeMask, int32_t category, const PhysicsParticleQuad& quad,
                                        float scale, std::vector<PhysicsParticleVertex>& out) const {
    const float toPixels = scale != 0.0f ? 1.0f / scale : 1.0f;
    const bool turned = std::fabs(quad.angle) >= 0.001f;
    const float c = std::cos(quad.angle), s = std::sin(quad.angle);
    for (const PhysicsParticle& p : m_particles) {
        if (p.flags != 0 && !(p.flags & typeMask)) continue;
        if (category != 0 && p.category != category) continue;
        float px = p.position.x * toPixels, py = p.position.y * toPixels;
        uint32_t colour = quad.useOwnColour ? p.colour.Packed() : quad.colour;
        auto corner = [&](float cx, float cy, float u, float v) {
            PhysicsParticleVertex vertex{};
            if (turned) {
                vertex.x = px + cx * c + cy * s;
                vertex.y = py + cy * c - cx * s;
            } else {
                vertex.x = px + cx;
                vertex.y = py + cy;
            }
            vertex.colour = colour;
            vertex.u = u;
            vertex.v = v;
            return vertex;
        };
        PhysicsParticleVertex tl = corner(quad.left, quad.top, quad.u0, quad.v0);
        PhysicsParticleVertex tr = corner(quad.right, quad.top, quad.u1, quad.v0);
        PhysicsParticleVertex br = corner(quad.right, quad.bottom, quad.u1, quad.v1);
        PhysicsParticleVertex bl = corner(quad.left, quad.bottom, quad.u0, quad.v1);
        out.insert(out.end(), {tl, tr, br, br, bl, tl});
    }
}
