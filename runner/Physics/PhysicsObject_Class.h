// The per-instance wrapper of one library body and its fixtures.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>

class CInstance;
class CPhysicsWorld;

class CPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body, float offsetX, float offsetY, int32_t categorySlot);
    // Destroys the body (and its joints) in the world when it still exists.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    int32_t AddFixture(b2Fixture* fixture);
    bool RemoveFixture(int32_t index);
    b2Fixture* GetFixture(int32_t index) const;

    void SetPosition(float x, float y);
    void SetAngle(float degrees);
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degreesPerSecond);

    CPhysicsWorld* world;
    b2Body* body;
    float offset_x, offset_y;
    float previous_x, previous_y;
    int32_t category_slot;
    int32_t fixture_count;
    std::unordered_map<int32_t, b2Fixture*> fixtures;
    CPhysicsObject* next_in_world;
    CPhysicsObject* prev_in_world;
};
