// Draws the library's debug view of a world with the runner's primitives,
// in room pixels.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

// Script debug flags.
constexpr uint32_t PHY_DEBUG_SHAPES = 1;
constexpr uint32_t PHY_DEBUG_JOINTS = 2;
constexpr uint32_t PHY_DEBUG_COMS = 4;
constexpr uint32_t PHY_DEBUG_AABB = 8;
constexpr uint32_t PHY_DEBUG_COLLISION_PAIRS = 64;

// A library colour as 0xBBGGRR: each channel × 256, truncated, kept to 8 bits.
uint32_t Physics_ColourOf(const b2Color& colour);
// Script flags to the library's draw flags; the oriented-box and core-shape
// flags have nothing to draw.
uint32_t Physics_MapDebugFlags(uint32_t scriptFlags);

class CPhysicsDebugRender final : public b2Draw {
public:
    explicit CPhysicsDebugRender(CPhysicsWorld* owner) : m_world(owner) {}
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

private:
    float Inv() const;
    CPhysicsWorld* m_world;
};

// physics_draw_debug: the instance's circle and polygon fixtures and its
// joints, in the current draw colour.
void Physics_DrawBodyDebug(CPhysicsWorld* world, b2Body* body);
