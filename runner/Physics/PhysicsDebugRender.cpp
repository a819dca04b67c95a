#include "Physics/PhysicsDebugRender.h"

#include <cmath>

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Primitive.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Hooks.h"

namespace {

uint32_t Channel(float value) { return uint32_t(int32_t(value * 256.0f)) & 0xFF; }

}  // namespace

uint32_t Physics_ColourOf(const b2Color& colour) {
    return Channel(colour.r) | Channel(colour.g) << 8 | Channel(colour.b) << 16;
}

uint32_t Physics_MapDebugFlags(uint32_t scriptFlags) {
    uint32_t flags = 0;
    if (scriptFlags & PHY_DEBUG_SHAPES) flags |= b2Draw::e_shapeBit;
    if (scriptFlags & PHY_DEBUG_JOINTS) flags |= b2Draw::e_jointBit;
    if (scriptFlags & PHY_DEBUG_COMS) flags |= b2Draw::e_centerOfMassBit;
    if (scriptFlags & PHY_DEBUG_AABB) flags |= b2Draw::e_aabbBit;
    if (scriptFlags & PHY_DEBUG_COLLISION_PAIRS) flags |= b2Draw::e_pairBit;
    return flags;
}

float CPhysicsDebugRender::Inv() const { return 1.0f / m_world->scale; }

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % count];
        GR_Draw_Line(a.x * k, a.y * k, b.x * k, b.y * k);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    for (int32 i = 2; i < count; ++i)
        GR_Draw_Triangle(v[0].x * k, v[0].y * k, v[i - 1].x * k, v[i - 1].y * k, v[i].x * k, v[i].y * k, false);
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& c, float radius, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    GR_Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& c, float radius, const b2Vec2&, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    GR_Draw_Ellipse((c.x - radius) * k, (c.y - radius) * k, (c.x + radius) * k, (c.y + radius) * k, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    GR_Draw_Line(p1.x * k, p1.y * k, p2.x * k, p2.y * k);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf) {
    const float k = Inv();
    const b2Vec2 p = xf.p;
    const float a = xf.q.GetAngle();
    GR_Draw_Set_Colour(0x0000FF);
    GR_Draw_Line(p.x * k, p.y * k, (p.x + 0.4f * std::cos(a)) * k, (p.y + 0.4f * std::sin(a)) * k);
    GR_Draw_Set_Colour(0xFF0000);
    GR_Draw_Line(p.x * k, p.y * k, (p.x - 0.4f * std::sin(a)) * k, (p.y + 0.4f * std::cos(a)) * k);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& colour) {
    GR_Draw_Set_Colour(Physics_ColourOf(colour));
    const float k = Inv();
    GR_Draw_Point(p.x * k, p.y * k);
}

void CPhysicsWorld::DrawDebug(uint32_t scriptFlags) {
    const uint32_t flags = Physics_MapDebugFlags(scriptFlags);
    debug_render->SetFlags(flags);
    if (flags) world->DebugDraw();
    if (scriptFlags & PHY_DEBUG_SHAPES) PhysicsParticles_DebugDraw(this);
    debug_render->SetFlags(0);
}

void Physics_DrawBodyDebug(CPhysicsWorld* world, b2Body* body) {
    const float k = 1.0f / world->scale;
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            const float r = shape->m_radius;
            GR_Draw_Ellipse((p.x - r) * k, (p.y - r) * k, (p.x + r) * k, (p.y + r) * k, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            const int32 n = polygon->m_count;
            for (int32 i = 0; i < n; ++i) {
                const b2Vec2 a = polygon->m_vertices[i];
                const b2Vec2 b = polygon->m_vertices[(i + 1) % n];
                GR_Draw_Line((p.x + a.x * c - a.y * s) * k, (p.y + a.y * c + a.x * s) * k, (p.x + b.x * c - b.y * s) * k,
                             (p.y + b.y * c + b.x * s) * k);
            }
        }
    }
    PhysicsJoints_DrawForBody(world, body);
}
