// Fixture definitions: templates of shape and material that scripts bind to
// instances. Deleting one leaves the bodies made from it alone.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

enum class PhysicsShapeKind { None, Circle, Box, Edge, Polygon, Chain };

class CPhysicsFixture {
public:
    explicit CPhysicsFixture(int32_t fixtureId);

    void SetCircle(float radius);
    // False for a box without area: the library cannot give it mass.
    bool SetBox(float halfWidth, float halfHeight);
    void SetEdge(float x1, float y1, float x2, float y2);
    void SetPolygon();
    void SetChain(bool loop);
    // The add-point rules; false when the point was refused or the polygon
    // check failed (the check's error already raised).
    bool AddPoint(float x, float y);
    // The library shape to bind from, built from the points where needed;
    // null with the error text in *error when there is none to make (*fatal:
    // whether the game cannot go on without it).
    const b2Shape* CompleteShape(const char* objectName, char* error, size_t errorSize, bool* fatal);

    float linear_damping = 0.0f;
    float angular_damping = 0.0f;
    bool awake = true;
    bool kinematic = false;
    bool chain_loop = false;
    int32_t id;
    PhysicsShapeKind kind = PhysicsShapeKind::None;
    std::vector<b2Vec2> points;
    float friction = 0.2f;
    float restitution = 0.0f;
    float density = 0.0f;
    bool sensor = false;
    int16_t group_index = 0;

private:
    bool CheckPolygon();
    b2CircleShape m_circle;
    b2PolygonShape m_polygon;
    b2EdgeShape m_edge;
    b2ChainShape m_chain;
};

// The table of definitions by id; ids are never reused within a run.
CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int32_t id);
void PhysicsFixture_Delete(int32_t id);
void PhysicsFixture_DeleteAll();
