// The joint built-ins: creation of every kind, motor switch, selector reads
// and writes, and deletion.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Object/Instance.h"
#include "Object/Instance_Life.h"
#include "Physics/PhysicsObject_Class.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Joint.h"
#include "Physics/Physics_Room.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* NO_WORLD = "The current room does not have a physics world representation";
constexpr const char* NO_JOINT = "A joint does not exist";
constexpr double PI = double(3.1415927f);

void Report(const char* message) { ReportRuntimeError(message, false); }

CInstance* FindInstance(CInstance* self, CInstance* other, int32_t target) {
    if (target == -1) return self;
    if (target == -2) return other;
    if (target >= 100000) return Instance_FindById(target);
    if (target >= 0) return Instance_Find(target, 0);
    return nullptr;
}

// The two bodies of a creation call, after the common checks; false (with
// the error raised) when the joint cannot be made.
struct JointStart {
    CPhysicsWorld* world = nullptr;
    b2Body* a = nullptr;
    b2Body* b = nullptr;
};

bool Start(const char* routine, CInstance* self, CInstance* other, int argc, DynValue* args, JointStart& out) {
    char message[256];
    CInstance* first = FindInstance(self, other, Arg_GetInt32(args, 0));
    if (!first) {
        std::snprintf(message, sizeof message, "Unable to find instance: %d", Arg_GetInt32(args, 0));
        Report(message);
        return false;
    }
    CInstance* second = FindInstance(self, other, Arg_GetInt32(args, 1));
    if (!second) {
        std::snprintf(message, sizeof message, "Unable to find instance: %d", Arg_GetInt32(args, 1));
        Report(message);
        return false;
    }
    out.world = Physics_CurrentWorld();
    CPhysicsObject* objectA = Physics_ObjectOf(first);
    CPhysicsObject* objectB = Physics_ObjectOf(second);
    out.a = objectA ? objectA->body : nullptr;
    out.b = objectB ? objectB->body : nullptr;
    if (!out.world || !out.world->world) {
        Report(NO_WORLD);
        return false;
    }
    if (!out.a || !out.b || out.a->GetWorld() != out.world->world || out.b->GetWorld() != out.world->world) {
        std::snprintf(message, sizeof message, "%s: An instance does not have an associated physics representation",
                      routine);
        Report(message);
        return false;
    }
    // The library cannot join a body to itself, nor change joints mid-step,
    // and non-finite numbers would spread through the solver.
    if (out.a == out.b) {
        std::snprintf(message, sizeof message, "%s: A joint needs two different bodies", routine);
        Report(message);
        return false;
    }
    if (out.world->world->IsLocked()) {
        std::snprintf(message, sizeof message, "%s: The physics world is in the middle of a step", routine);
        Report(message);
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        // Beyond this a value turns infinite once it is a scaled float.
        double value = Arg_GetReal(args, i);
        if (!std::isfinite(value) || std::fabs(value) > 1.0e18) {
            std::snprintf(message, sizeof message, "%s: Argument %d is not a finite number", routine, i);
            Report(message);
            return false;
        }
    }
    out.a->SetAwake(true);
    out.b->SetAwake(true);
    return true;
}

b2Vec2 Point(DynValue* args, int index, float scale) {
    return b2Vec2(Arg_GetFloat(args, index) * scale, Arg_GetFloat(args, index + 1) * scale);
}

void Finish(DynValue* result, const JointStart& s, b2JointDef& def, int32_t kind, float frequency = 0.0f,
            float dampingRatio = 0.0f) {
    b2Joint* joint = s.world->world->CreateJoint(&def);
    int32_t id = PhysicsJoint_Register(s.world->world, joint, kind, frequency, dampingRatio);
    PhysicsJoint_ApplySpring(PhysicsJoint_Find(id));
    Value_SetReal(result, id);
}

}  // namespace

void F_PhysicsJointDistanceCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_distance_create", self, other, argc, args, s)) return;
    b2DistanceJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale), Point(args, 4, s.world->scale));
    def.collideConnected = Arg_GetBool(args, 6);
    Finish(result, s, def, PHYSICS_JOINT_DISTANCE);
}

void F_PhysicsJointRopeCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_rope_distance_create", self, other, argc, args, s)) return;
    b2DistanceJointDef def;
    def.bodyA = s.a;
    def.bodyB = s.b;
    def.localAnchorA = s.a->GetLocalPoint(Point(args, 2, s.world->scale));
    def.localAnchorB = s.b->GetLocalPoint(Point(args, 4, s.world->scale));
    float maxLength = std::max(Arg_GetFloat(args, 6) * s.world->scale, b2_linearSlop);
    // Slack below the maximum, taut at it: the limits do the work, no spring.
    def.minLength = 0.0f;
    def.maxLength = maxLength;
    def.length = maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = Arg_GetBool(args, 7);
    Finish(result, s, def, PHYSICS_JOINT_ROPE);
}

void F_PhysicsJointRevoluteCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_revolute_create", self, other, argc, args, s)) return;
    b2RevoluteJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale));
    def.lowerAngle = float(Arg_GetFloat(args, 4) * PI / 180.0);
    def.upperAngle = float(Arg_GetFloat(args, 5) * PI / 180.0);
    if (!(def.lowerAngle <= def.upperAngle)) {
        Report("physics_joint_revolute_create: lower <= upper");
        return;
    }
    def.enableLimit = Arg_GetBool(args, 6);
    def.maxMotorTorque = Arg_GetFloat(args, 7);
    def.motorSpeed = Arg_GetFloat(args, 8);
    def.enableMotor = Arg_GetBool(args, 9);
    def.collideConnected = Arg_GetBool(args, 10);
    Finish(result, s, def, PHYSICS_JOINT_REVOLUTE);
}

void F_PhysicsJointPrismaticCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_prismatic_create", self, other, argc, args, s)) return;
    b2PrismaticJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale), b2Vec2(Arg_GetFloat(args, 4), Arg_GetFloat(args, 5)));
    def.lowerTranslation = Arg_GetFloat(args, 6) * s.world->scale;
    def.upperTranslation = Arg_GetFloat(args, 7) * s.world->scale;
    if (!(def.lowerTranslation <= def.upperTranslation)) {
        Report("physics_joint_prismatic_create: lower <= upper");
        return;
    }
    def.enableLimit = Arg_GetBool(args, 8);
    def.maxMotorForce = Arg_GetFloat(args, 9);
    def.motorSpeed = Arg_GetFloat(args, 10);
    def.enableMotor = Arg_GetBool(args, 11);
    def.collideConnected = Arg_GetBool(args, 12);
    Finish(result, s, def, PHYSICS_JOINT_PRISMATIC);
}

void F_PhysicsJointPulleyCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_pulley_create", self, other, argc, args, s)) return;
    float ratio = Arg_GetFloat(args, 10);
    if (!(ratio > b2_epsilon)) {
        Report("physics_joint_pulley_create: ratio > b2_epsilon");
        return;
    }
    b2PulleyJointDef def;
    b2Vec2 anchorA = b2Mul(s.a->GetTransform(), b2Vec2(Arg_GetFloat(args, 6), Arg_GetFloat(args, 7)));
    b2Vec2 anchorB = b2Mul(s.b->GetTransform(), b2Vec2(Arg_GetFloat(args, 8), Arg_GetFloat(args, 9)));
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale), Point(args, 4, s.world->scale), anchorA, anchorB, ratio);
    def.collideConnected = Arg_GetBool(args, 11);
    Finish(result, s, def, PHYSICS_JOINT_PULLEY);
}

void F_PhysicsJointWheelCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_wheel_create", self, other, argc, args, s)) return;
    b2WheelJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale), b2Vec2(Arg_GetFloat(args, 4), Arg_GetFloat(args, 5)));
    def.enableMotor = Arg_GetBool(args, 6);
    def.maxMotorTorque = Arg_GetFloat(args, 7);
    def.motorSpeed = Arg_GetFloat(args, 8);
    def.collideConnected = Arg_GetBool(args, 11);
    Finish(result, s, def, PHYSICS_JOINT_WHEEL, Arg_GetFloat(args, 9), Arg_GetFloat(args, 10));
}

void F_PhysicsJointGearCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_gear_create", self, other, argc, args, s)) return;
    CPhysicsJoint* first = PhysicsJoint_Find(Arg_GetInt32(args, 2));
    CPhysicsJoint* second = PhysicsJoint_Find(Arg_GetInt32(args, 3));
    if (!first || !second) {
        Report(NO_JOINT);
        return;
    }
    auto gearable = [](const CPhysicsJoint* j) {
        return j->kind == PHYSICS_JOINT_REVOLUTE || j->kind == PHYSICS_JOINT_PRISMATIC;
    };
    if (!gearable(first) || !gearable(second)) return;
    if (first->world != s.world->world || second->world != s.world->world) return;
    b2GearJointDef def;
    def.bodyA = s.a;
    def.bodyB = s.b;
    def.joint1 = first->joint;
    def.joint2 = second->joint;
    def.ratio = Arg_GetFloat(args, 4);
    def.collideConnected = false;
    Finish(result, s, def, PHYSICS_JOINT_GEAR);
}

void F_PhysicsJointWeldCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_weld_create", self, other, argc, args, s)) return;
    b2WeldJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale));
    def.referenceAngle = float(-Arg_GetFloat(args, 4) * PI / 180.0);
    def.collideConnected = Arg_GetBool(args, 7);
    Finish(result, s, def, PHYSICS_JOINT_WELD, Arg_GetFloat(args, 5), Arg_GetFloat(args, 6));
}

void F_PhysicsJointFrictionCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    JointStart s;
    if (!Start("physics_joint_friction_create", self, other, argc, args, s)) return;
    b2FrictionJointDef def;
    def.Initialize(s.a, s.b, Point(args, 2, s.world->scale));
    def.maxForce = Arg_GetFloat(args, 4);
    def.maxTorque = Arg_GetFloat(args, 5);
    if (def.maxForce < 0.0f || def.maxTorque < 0.0f) {
        Report("physics_joint_friction_create: force >= 0.0f");
        return;
    }
    def.collideConnected = Arg_GetBool(args, 6);
    Finish(result, s, def, PHYSICS_JOINT_FRICTION);
}

void F_PhysicsJointEnableMotor(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (!joint) {
        Report(NO_JOINT);
        return;
    }
    PhysicsJoint_EnableMotor(joint, Arg_GetBool(args, 1));
}

void F_PhysicsJointGetValue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (!joint) {
        Report(NO_JOINT);
        return;
    }
    // Pixels are those of the running room's world.
    CPhysicsWorld* world = Physics_CurrentWorld();
    float scale = world ? world->scale : 1.0f;
    int32_t updateSpeed = world ? world->update_speed : 60;
    Value_SetReal(result, PhysicsJoint_GetValue(joint, Arg_GetInt32(args, 1), scale, updateSpeed));
}

void F_PhysicsJointSetValue(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsJoint* joint = PhysicsJoint_Find(Arg_GetInt32(args, 0));
    if (!joint) {
        Report(NO_JOINT);
        return;
    }
    PhysicsJoint_SetValue(joint, Arg_GetInt32(args, 1), Arg_GetFloat(args, 2));
}

void F_PhysicsJointDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world || !world->world) {
        Report(NO_WORLD);
        return;
    }
    PhysicsJoint_Delete(world->world, Arg_GetInt32(args, 0));
}
