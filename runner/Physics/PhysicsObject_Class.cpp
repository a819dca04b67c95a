#include "Physics/PhysicsObject_Class.h"

#include "Physics/PhysicsWorld_Class.h"

CPhysicsObject::CPhysicsObject(CPhysicsWorld* owner, b2Body* libraryBody, float offsetX, float offsetY,
                               int32_t categorySlot)
    : world(owner),
      body(libraryBody),
      offset_x(offsetX),
      offset_y(offsetY),
      previous_x(libraryBody->GetPosition().x),
      previous_y(libraryBody->GetPosition().y),
      category_slot(categorySlot),
      fixture_count(0),
      fixtures(16),
      next_in_world(nullptr),
      prev_in_world(nullptr) {
    world->Register(this);
}

CPhysicsObject::~CPhysicsObject() {
    if (body) world->DestroyBody(this);
    world->Unregister(this);
}

int32_t CPhysicsObject::AddFixture(b2Fixture* fixture) {
    const int32_t index = fixture_count++;
    if (fixture && fixture->GetBody() == body) fixtures[index] = fixture;
    return index;
}

b2Fixture* CPhysicsObject::GetFixture(int32_t index) const {
    auto it = fixtures.find(index);
    return it == fixtures.end() ? nullptr : it->second;
}

bool CPhysicsObject::RemoveFixture(int32_t index) {
    auto it = fixtures.find(index);
    if (it == fixtures.end()) return false;
    world->ForgetFixture(it->second);
    body->DestroyFixture(it->second);
    fixtures.erase(it);
    return true;
}

void CPhysicsObject::SetPosition(float x, float y) {
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    body->SetAwake(true);
}

void CPhysicsObject::SetAngle(float degrees) {
    body->SetTransform(body->GetPosition(), degrees * PHYSICS_PI / 180.0f);
    body->SetAwake(true);
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy) {
    const bool moving = vx != 0.0f || vy != 0.0f;
    if (moving && body->GetType() == b2_staticBody) body->SetType(b2_kinematicBody);
    if (body->GetType() != b2_staticBody) body->SetLinearVelocity(b2Vec2(vx, vy));
    body->SetAwake(true);
}

void CPhysicsObject::SetAngularVelocity(float degreesPerSecond) {
    if (body->GetType() != b2_staticBody) body->SetAngularVelocity(degreesPerSecond * PHYSICS_PI / 180.0f);
    body->SetAwake(true);
}
