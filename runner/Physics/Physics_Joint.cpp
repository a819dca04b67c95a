#include "Physics/Physics_Joint.h"

#include <box2d/box2d.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Runner/Runner_Error.h"

namespace {

// Ordered so that whole-world deletion runs in creation order.
std::map<int32_t, std::unique_ptr<CPhysicsJoint>> g_joints;
int32_t g_nextId = 1;

constexpr double PI = double(3.1415927f);

void Report(const char* message) { ReportRuntimeError(message, false); }

void WakeBoth(b2Joint* joint) {
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

bool UsesJoint(const b2Joint* gear, const b2Joint* joint) {
    auto* g = static_cast<const b2GearJoint*>(gear);
    return const_cast<b2GearJoint*>(g)->GetJoint1() == joint || const_cast<b2GearJoint*>(g)->GetJoint2() == joint;
}

void DestroyEntry(std::map<int32_t, std::unique_ptr<CPhysicsJoint>>::iterator it) {
    std::unique_ptr<CPhysicsJoint> wrapper = std::move(it->second);
    g_joints.erase(it);
    wrapper->world->DestroyJoint(wrapper->joint);
}

// Gears over `joint` in its world, which must be destroyed before it.
std::vector<int32_t> GearsOver(const CPhysicsJoint& target) {
    std::vector<int32_t> ids;
    if (target.kind != PHYSICS_JOINT_REVOLUTE && target.kind != PHYSICS_JOINT_PRISMATIC) return ids;
    for (auto& [id, j] : g_joints)
        if (j->kind == PHYSICS_JOINT_GEAR && j->world == target.world && UsesJoint(j->joint, target.joint))
            ids.push_back(id);
    return ids;
}

}  // namespace

int32_t PhysicsJoint_Register(b2World* world, b2Joint* joint, int32_t kind, float frequency, float dampingRatio) {
    int32_t id = g_nextId++;
    auto wrapper = std::make_unique<CPhysicsJoint>();
    wrapper->world = world;
    wrapper->joint = joint;
    wrapper->id = id;
    wrapper->kind = kind;
    wrapper->frequency = frequency;
    wrapper->dampingRatio = dampingRatio;
    g_joints[id] = std::move(wrapper);
    return id;
}

CPhysicsJoint* PhysicsJoint_Find(int32_t id) {
    auto it = g_joints.find(id);
    return it == g_joints.end() ? nullptr : it->second.get();
}

CPhysicsJoint* PhysicsJoint_FindByLibraryJoint(const b2Joint* joint) {
    for (auto& [id, j] : g_joints)
        if (j->joint == joint) return j.get();
    return nullptr;
}

bool PhysicsJoint_Delete(b2World* world, int32_t id) {
    auto it = g_joints.find(id);
    if (it == g_joints.end() || it->second->world != world || world->IsLocked()) return false;
    for (int32_t gear : GearsOver(*it->second)) {
        auto g = g_joints.find(gear);
        if (g != g_joints.end()) DestroyEntry(g);
    }
    it = g_joints.find(id);
    if (it != g_joints.end()) DestroyEntry(it);
    return true;
}

void PhysicsJoint_DeleteBodyJoints(b2World* world, b2Body* body) {
    if (!body) return;
    // Collect first: each deletion edits the body's joint list.
    std::vector<int32_t> ids;
    for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (CPhysicsJoint* j = PhysicsJoint_FindByLibraryJoint(e->joint)) ids.push_back(j->id);
    for (int32_t id : ids) PhysicsJoint_Delete(world, id);
}

void PhysicsJoint_DeleteWorldJoints(b2World* world) {
    std::vector<int32_t> ids;
    for (auto& [id, j] : g_joints)
        if (j->world == world && j->kind == PHYSICS_JOINT_GEAR) ids.push_back(id);
    for (auto& [id, j] : g_joints)
        if (j->world == world && j->kind != PHYSICS_JOINT_GEAR) ids.push_back(id);
    for (int32_t id : ids) PhysicsJoint_Delete(world, id);
}

int32_t PhysicsJoint_Count() { return int32_t(g_joints.size()); }

void PhysicsJoint_ApplySpring(CPhysicsJoint* j) {
    float stiffness = 0.0f, damping = 0.0f;
    b2Joint* joint = j->joint;
    bool spring = j->frequency > 0.0f && std::isfinite(j->frequency) && std::isfinite(j->dampingRatio);
    switch (j->kind) {
    case PHYSICS_JOINT_DISTANCE: {
        auto* d = static_cast<b2DistanceJoint*>(joint);
        if (spring) b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(),
                                      joint->GetBodyB());
        d->SetStiffness(stiffness);
        d->SetDamping(damping);
        float length = d->GetLength();
        // A spring works between free limits; without one the joint is rigid,
        // which the library expresses as equal limits.
        d->SetMaxLength(b2_maxFloat);
        d->SetMinLength(spring ? 0.0f : length);
        d->SetMaxLength(spring ? b2_maxFloat : length);
        break;
    }
    case PHYSICS_JOINT_WHEEL: {
        auto* w = static_cast<b2WheelJoint*>(joint);
        if (spring) b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(),
                                      joint->GetBodyB());
        w->SetStiffness(stiffness);
        w->SetDamping(damping);
        break;
    }
    case PHYSICS_JOINT_WELD: {
        auto* w = static_cast<b2WeldJoint*>(joint);
        if (spring) b2AngularStiffness(stiffness, damping, j->frequency, j->dampingRatio, joint->GetBodyA(),
                                       joint->GetBodyB());
        w->SetStiffness(stiffness);
        w->SetDamping(damping);
        break;
    }
    default:
        break;
    }
}

double PhysicsJoint_GetValue(CPhysicsJoint* j, int32_t selector, float scale, int32_t updateSpeed) {
    b2Joint* joint = j->joint;
    const double toPixels = scale != 0.0f ? double(1.0f / scale) : 1.0;
    const float invDt = float(updateSpeed);
    const int32_t kind = j->kind;
    switch (selector) {
    case 0: return joint->GetAnchorA().x * toPixels;
    case 1: return joint->GetAnchorA().y * toPixels;
    case 2: return joint->GetAnchorB().x * toPixels;
    case 3: return joint->GetAnchorB().y * toPixels;
    case 4: return joint->GetReactionForce(invDt).x;
    case 5: return joint->GetReactionForce(invDt).y;
    case 6: return joint->GetReactionTorque(invDt);
    case 7:
        if (kind == PHYSICS_JOINT_REVOLUTE) return static_cast<b2RevoluteJoint*>(joint)->GetMotorSpeed();
        if (kind == PHYSICS_JOINT_PRISMATIC) return static_cast<b2PrismaticJoint*>(joint)->GetMotorSpeed();
        if (kind == PHYSICS_JOINT_WHEEL) return static_cast<b2WheelJoint*>(joint)->GetMotorSpeed();
        return 0.0;
    case 8:
        if (kind == PHYSICS_JOINT_REVOLUTE) return static_cast<b2RevoluteJoint*>(joint)->GetJointAngle();
        if (kind == PHYSICS_JOINT_WELD) return static_cast<b2WeldJoint*>(joint)->GetReferenceAngle();
        return 0.0;
    case 9:
        if (kind == PHYSICS_JOINT_REVOLUTE) return static_cast<b2RevoluteJoint*>(joint)->GetMotorTorque(invDt);
        if (kind == PHYSICS_JOINT_WHEEL) return static_cast<b2WheelJoint*>(joint)->GetMotorTorque(invDt);
        return 0.0;
    case 10:
        if (kind == PHYSICS_JOINT_REVOLUTE) return static_cast<b2RevoluteJoint*>(joint)->GetMaxMotorTorque();
        if (kind == PHYSICS_JOINT_WHEEL) return static_cast<b2WheelJoint*>(joint)->GetMaxMotorTorque();
        return 0.0;
    case 11:
        if (kind == PHYSICS_JOINT_PRISMATIC)
            return static_cast<b2PrismaticJoint*>(joint)->GetJointTranslation() * toPixels;
        if (kind == PHYSICS_JOINT_WHEEL) return static_cast<b2WheelJoint*>(joint)->GetJointTranslation() * toPixels;
        return 0.0;
    case 12:
        if (kind == PHYSICS_JOINT_PRISMATIC) return static_cast<b2PrismaticJoint*>(joint)->GetJointSpeed();
        if (kind == PHYSICS_JOINT_WHEEL)
            return joint->GetBodyB()->GetAngularVelocity() - joint->GetBodyA()->GetAngularVelocity();
        return 0.0;
    case 13:
        if (kind == PHYSICS_JOINT_PRISMATIC) return static_cast<b2PrismaticJoint*>(joint)->GetMotorForce(invDt);
        return 0.0;
    case 14:
        if (kind == PHYSICS_JOINT_PRISMATIC) return static_cast<b2PrismaticJoint*>(joint)->GetMaxMotorForce();
        return 0.0;
    case 15:
        if (kind == PHYSICS_JOINT_DISTANCE) return static_cast<b2DistanceJoint*>(joint)->GetLength() * toPixels;
        if (kind == PHYSICS_JOINT_PULLEY) return static_cast<b2PulleyJoint*>(joint)->GetLengthA() * toPixels;
        return 0.0;
    case 16:
        if (kind == PHYSICS_JOINT_PULLEY) return static_cast<b2PulleyJoint*>(joint)->GetLengthB() * toPixels;
        return 0.0;
    case 17:
        if (kind == PHYSICS_JOINT_DISTANCE || kind == PHYSICS_JOINT_WHEEL || kind == PHYSICS_JOINT_WELD)
            return j->dampingRatio;
        return 0.0;
    case 18:
        if (kind == PHYSICS_JOINT_DISTANCE || kind == PHYSICS_JOINT_WHEEL || kind == PHYSICS_JOINT_WELD)
            return j->frequency;
        return 0.0;
    case 19:
        if (kind == PHYSICS_JOINT_REVOLUTE)
            return static_cast<b2RevoluteJoint*>(joint)->GetLowerLimit() * 180.0 / PI;
        return 0.0;
    case 20:
        if (kind == PHYSICS_JOINT_REVOLUTE)
            return static_cast<b2RevoluteJoint*>(joint)->GetUpperLimit() * 180.0 / PI;
        return 0.0;
    case 21:
        if (kind == PHYSICS_JOINT_REVOLUTE) return static_cast<b2RevoluteJoint*>(joint)->IsLimitEnabled() ? 1.0 : 0.0;
        return 0.0;
    case 22:
        if (kind == PHYSICS_JOINT_ROPE) return static_cast<b2DistanceJoint*>(joint)->GetMaxLength() * toPixels;
        return 0.0;
    case 23:
        if (kind == PHYSICS_JOINT_FRICTION) return static_cast<b2FrictionJoint*>(joint)->GetMaxTorque();
        return 0.0;
    case 24:
        if (kind == PHYSICS_JOINT_FRICTION) return static_cast<b2FrictionJoint*>(joint)->GetMaxForce();
        return 0.0;
    default:
        return 0.0;
    }
}

void PhysicsJoint_SetValue(CPhysicsJoint* j, int32_t selector, float value) {
    b2Joint* joint = j->joint;
    const int32_t kind = j->kind;
    if (!std::isfinite(value)) {
        if (selector >= 7 && selector <= 24) Report("physics_joint_set_value: the value is not a finite number");
        return;
    }
    switch (selector) {
    case 7:
        if (kind == PHYSICS_JOINT_REVOLUTE) {
            WakeBoth(joint);
            static_cast<b2RevoluteJoint*>(joint)->SetMotorSpeed(value);
        } else if (kind == PHYSICS_JOINT_PRISMATIC) {
            WakeBoth(joint);
            static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(value);
        } else if (kind == PHYSICS_JOINT_WHEEL) {
            WakeBoth(joint);
            static_cast<b2WheelJoint*>(joint)->SetMotorSpeed(value);
        }
        break;
    case 10:
        if (kind == PHYSICS_JOINT_REVOLUTE) {
            WakeBoth(joint);
            static_cast<b2RevoluteJoint*>(joint)->SetMaxMotorTorque(value);
        } else if (kind == PHYSICS_JOINT_WHEEL) {
            WakeBoth(joint);
            static_cast<b2WheelJoint*>(joint)->SetMaxMotorTorque(value);
        }
        break;
    case 14:
        if (kind == PHYSICS_JOINT_PRISMATIC) {
            WakeBoth(joint);
            static_cast<b2PrismaticJoint*>(joint)->SetMaxMotorForce(value);
        }
        break;
    case 15:
        if (kind == PHYSICS_JOINT_DISTANCE) {
            static_cast<b2DistanceJoint*>(joint)->SetLength(value);
            PhysicsJoint_ApplySpring(j);
        }
        break;
    case 17:
    case 18:
        if (kind == PHYSICS_JOINT_DISTANCE || kind == PHYSICS_JOINT_WHEEL || kind == PHYSICS_JOINT_WELD) {
            (selector == 17 ? j->dampingRatio : j->frequency) = value;
            PhysicsJoint_ApplySpring(j);
        }
        break;
    case 19:
    case 20:
        if (kind == PHYSICS_JOINT_REVOLUTE) {
            auto* r = static_cast<b2RevoluteJoint*>(joint);
            float lower = selector == 19 ? float(value * PI / 180.0) : r->GetLowerLimit();
            float upper = selector == 20 ? float(value * PI / 180.0) : r->GetUpperLimit();
            if (!(lower <= upper)) {
                Report("physics_joint_set_value: lower <= upper");
                break;
            }
            r->SetLimits(lower, upper);
        }
        break;
    case 21:
        if (kind == PHYSICS_JOINT_REVOLUTE) static_cast<b2RevoluteJoint*>(joint)->EnableLimit(value > 0.5f);
        break;
    case 22:
        if (kind == PHYSICS_JOINT_ROPE) {
            auto* d = static_cast<b2DistanceJoint*>(joint);
            float length = d->SetMaxLength(value);
            d->SetLength(length);
        }
        break;
    case 23:
    case 24:
        if (kind == PHYSICS_JOINT_FRICTION) {
            if (value < 0.0f) {
                Report(selector == 23 ? "physics_joint_set_value: torque >= 0.0f"
                                      : "physics_joint_set_value: force >= 0.0f");
                break;
            }
            auto* f = static_cast<b2FrictionJoint*>(joint);
            if (selector == 23) f->SetMaxTorque(value);
            else f->SetMaxForce(value);
        }
        break;
    default:
        break;
    }
}

void PhysicsJoint_EnableMotor(CPhysicsJoint* j, bool enable) {
    switch (j->kind) {
    case PHYSICS_JOINT_REVOLUTE:
        WakeBoth(j->joint);
        static_cast<b2RevoluteJoint*>(j->joint)->EnableMotor(enable);
        break;
    case PHYSICS_JOINT_PRISMATIC:
        WakeBoth(j->joint);
        static_cast<b2PrismaticJoint*>(j->joint)->EnableMotor(enable);
        break;
    case PHYSICS_JOINT_WHEEL:
        WakeBoth(j->joint);
        static_cast<b2WheelJoint*>(j->joint)->EnableMotor(enable);
        break;
    default:
        break;
    }
}
