#include "Physics/Physics_Variables.h"

#include <cmath>

#include "Object/Instance.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Room.h"
#include "Room/Room_Class.h"
#include "Variable/Variable_BuiltIn_Routines.h"

namespace builtin {

namespace {

b2Body* BodyOf(CInstance* self) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    return object ? object->body : nullptr;
}

// The body and the world's scale, for the variables that convert units.
bool ScaledBody(CInstance* self, b2Body** body, float* scale) {
    *body = BodyOf(self);
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!*body || !world) return false;
    *scale = world->scale;
    return true;
}

double Degrees(float radians) { return double(float(radians * 180.0f / PHYSICS_PI)); }

float StepsPerSecond() { return Physics_FrameRate(Run_CurrentRoom); }

bool SetPosition(CInstance* self, DynValue* v, bool isX) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    b2Vec2 p = body->GetPosition();
    (isX ? p.x : p.y) = Single(v) * scale;
    Physics_ObjectOf(self)->SetPosition(p.x, p.y);
    return true;
}

bool SetVelocity(CInstance* self, DynValue* v, bool isX, bool perStep) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    b2Vec2 velocity = body->GetLinearVelocity();
    float value = Single(v) * scale;
    if (perStep) value *= StepsPerSecond();
    (isX ? velocity.x : velocity.y) = value;
    Physics_ObjectOf(self)->SetLinearVelocity(velocity.x, velocity.y);
    return true;
}

bool GetVelocity(CInstance* self, DynValue* out, bool isX, bool perStep) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    const b2Vec2 velocity = body->GetLinearVelocity();
    float value = (isX ? velocity.x : velocity.y) / scale;
    if (perStep) value /= StepsPerSecond();
    Result(out, value);
    return true;
}

template <typename Fn>
bool ReadBody(CInstance* self, DynValue* out, Fn fn) {
    b2Body* body = BodyOf(self);
    if (!body) return false;
    Result(out, fn(body));
    return true;
}

template <typename Fn>
bool WriteBody(CInstance* self, Fn fn) {
    b2Body* body = BodyOf(self);
    if (!body) return false;
    fn(body);
    return true;
}

bool ContactValue(CInstance* self, int32_t i, DynValue* out, bool point, bool isX) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) return false;
    float x = 0.0f;
    float y = 0.0f;
    const bool found = point ? world->GetContactPoint(self, i, &x, &y) : world->GetContactNormal(self, i, &x, &y);
    if (!found) return false;
    Result(out, isX ? x : y);
    return true;
}

}  // namespace

bool Get_phy_rotation(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return Degrees(b->GetAngle()); });
}
bool Set_phy_rotation(CInstance* self, int32_t, DynValue* v) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) return false;
    object->SetAngle(Single(v));
    return true;
}

bool Get_phy_angular_velocity(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return Degrees(b->GetAngularVelocity()); });
}
bool Set_phy_angular_velocity(CInstance* self, int32_t, DynValue* v) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    if (!object || !object->body) return false;
    object->SetAngularVelocity(Single(v));
    return true;
}

bool Get_phy_position_x(CInstance* self, int32_t, DynValue* out) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    Result(out, body->GetPosition().x / scale);
    return true;
}
bool Set_phy_position_x(CInstance* self, int32_t, DynValue* v) { return SetPosition(self, v, true); }
bool Get_phy_position_y(CInstance* self, int32_t, DynValue* out) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    Result(out, body->GetPosition().y / scale);
    return true;
}
bool Set_phy_position_y(CInstance* self, int32_t, DynValue* v) { return SetPosition(self, v, false); }

bool Get_phy_linear_velocity_x(CInstance* self, int32_t, DynValue* out) { return GetVelocity(self, out, true, false); }
bool Set_phy_linear_velocity_x(CInstance* self, int32_t, DynValue* v) { return SetVelocity(self, v, true, false); }
bool Get_phy_linear_velocity_y(CInstance* self, int32_t, DynValue* out) { return GetVelocity(self, out, false, false); }
bool Set_phy_linear_velocity_y(CInstance* self, int32_t, DynValue* v) { return SetVelocity(self, v, false, false); }
bool Get_phy_speed_x(CInstance* self, int32_t, DynValue* out) { return GetVelocity(self, out, true, true); }
bool Set_phy_speed_x(CInstance* self, int32_t, DynValue* v) { return SetVelocity(self, v, true, true); }
bool Get_phy_speed_y(CInstance* self, int32_t, DynValue* out) { return GetVelocity(self, out, false, true); }
bool Set_phy_speed_y(CInstance* self, int32_t, DynValue* v) { return SetVelocity(self, v, false, true); }

bool Get_phy_angular_damping(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->GetAngularDamping(); });
}
bool Set_phy_angular_damping(CInstance* self, int32_t, DynValue* v) {
    return WriteBody(self, [v](b2Body* b) { b->SetAngularDamping(Single(v)); });
}
bool Get_phy_linear_damping(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->GetLinearDamping(); });
}
bool Set_phy_linear_damping(CInstance* self, int32_t, DynValue* v) {
    return WriteBody(self, [v](b2Body* b) { b->SetLinearDamping(Single(v)); });
}

bool Get_phy_bullet(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->IsBullet() ? 1.0 : 0.0; });
}
bool Set_phy_bullet(CInstance* self, int32_t, DynValue* v) {
    return WriteBody(self, [v](b2Body* b) { b->SetBullet(Real(v) > 0.5); });
}
bool Get_phy_fixed_rotation(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->IsFixedRotation() ? 1.0 : 0.0; });
}
bool Set_phy_fixed_rotation(CInstance* self, int32_t, DynValue* v) {
    return WriteBody(self, [v](b2Body* b) { b->SetFixedRotation(Real(v) > 0.5); });
}
bool Get_phy_active(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->IsEnabled() ? 1.0 : 0.0; });
}
bool Set_phy_active(CInstance* self, int32_t, DynValue* v) {
    return WriteBody(self, [v](b2Body* b) { b->SetEnabled(Real(v) > 0.5); });
}

bool Get_phy_mass(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->GetMass(); });
}
bool Get_phy_inertia(CInstance* self, int32_t, DynValue* out) {
    // The library already reports the inertia about the body origin.
    return ReadBody(self, out, [](b2Body* b) { return b->GetInertia(); });
}
bool Get_phy_com_x(CInstance* self, int32_t, DynValue* out) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    Result(out, body->GetWorldCenter().x / scale);
    return true;
}
bool Get_phy_com_y(CInstance* self, int32_t, DynValue* out) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    Result(out, body->GetWorldCenter().y / scale);
    return true;
}
bool Get_phy_speed(CInstance* self, int32_t, DynValue* out) {
    b2Body* body = nullptr;
    float scale = 0.0f;
    if (!ScaledBody(self, &body, &scale)) return false;
    const float steps = StepsPerSecond();
    const float sx = body->GetLinearVelocity().x / scale / steps;
    const float sy = body->GetLinearVelocity().y / scale / steps;
    const float sum = float(sx * sx) + float(sy * sy);
    Result(out, std::sqrt(sum));
    return true;
}
bool Get_phy_dynamic(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->GetType() == b2_dynamicBody ? 1.0 : 0.0; });
}
bool Get_phy_kinematic(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->GetType() == b2_kinematicBody ? 1.0 : 0.0; });
}
bool Get_phy_sleeping(CInstance* self, int32_t, DynValue* out) {
    return ReadBody(self, out, [](b2Body* b) { return b->IsAwake() ? 0.0 : 1.0; });
}
bool Get_phy_position_xprevious(CInstance* self, int32_t, DynValue* out) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!object || !world) return false;
    Result(out, object->previous_x / world->scale);
    return true;
}
bool Get_phy_position_yprevious(CInstance* self, int32_t, DynValue* out) {
    CPhysicsObject* object = Physics_ObjectOf(self);
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!object || !world) return false;
    Result(out, object->previous_y / world->scale);
    return true;
}

bool Get_phy_collision_points(CInstance* self, int32_t, DynValue* out) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) return false;
    Result(out, world->GetContactPointCount(self));
    return true;
}
bool Get_phy_collision_x(CInstance* self, int32_t i, DynValue* out) { return ContactValue(self, i, out, true, true); }
bool Get_phy_collision_y(CInstance* self, int32_t i, DynValue* out) { return ContactValue(self, i, out, true, false); }
bool Get_phy_col_normal_x(CInstance* self, int32_t i, DynValue* out) { return ContactValue(self, i, out, false, true); }
bool Get_phy_col_normal_y(CInstance* self, int32_t i, DynValue* out) { return ContactValue(self, i, out, false, false); }

}  // namespace builtin
