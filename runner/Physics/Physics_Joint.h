// Joints between the bodies of two physics instances. Scripts hold joints by
// integer ids that one counter hands out for the whole run; the table below
// owns the wrappers and maps ids to library joints.
#pragma once

#include <cstdint>

class CInstance;
class b2World;
class b2Body;
class b2Joint;

// Kinds as scripts and the wrapper see them. The rope is a library distance
// joint with a maximum length, so the wrapper keeps the kind itself.
enum PhysicsJointKind : int32_t {
    PHYSICS_JOINT_REVOLUTE = 1,
    PHYSICS_JOINT_PRISMATIC = 2,
    PHYSICS_JOINT_DISTANCE = 3,
    PHYSICS_JOINT_PULLEY = 4,
    PHYSICS_JOINT_GEAR = 6,
    PHYSICS_JOINT_WHEEL = 7,
    PHYSICS_JOINT_WELD = 8,
    PHYSICS_JOINT_FRICTION = 9,
    PHYSICS_JOINT_ROPE = 10,
};

struct CPhysicsJoint {
    b2World* world;
    b2Joint* joint;
    int32_t id;
    int32_t kind;
    // The library keeps stiffness and damping; scripts speak of a spring's
    // frequency and damping ratio, so those are kept here and converted.
    float frequency = 0.0f;
    float dampingRatio = 0.0f;
};

// Enters a new library joint under the next id and gives the id.
int32_t PhysicsJoint_Register(b2World* world, b2Joint* joint, int32_t kind, float frequency = 0.0f,
                              float dampingRatio = 0.0f);
CPhysicsJoint* PhysicsJoint_Find(int32_t id);
CPhysicsJoint* PhysicsJoint_FindByLibraryJoint(const b2Joint* joint);
// Removes the id, destroys the library joint and the wrapper; false when the
// id is unknown or belongs to another world. Gears built on the joint go
// first, since the library must never keep a gear over a destroyed joint.
bool PhysicsJoint_Delete(b2World* world, int32_t id);
// Every joint of the body, before the body is destroyed.
void PhysicsJoint_DeleteBodyJoints(b2World* world, b2Body* body);
// Every joint of the world, before the world is deleted.
void PhysicsJoint_DeleteWorldJoints(b2World* world);
int32_t PhysicsJoint_Count();

// Re-derives the library stiffness and damping from the wrapper's frequency
// and damping ratio (distance, wheel and weld joints).
void PhysicsJoint_ApplySpring(CPhysicsJoint* joint);

// Selector reads and writes; `scale` is the running world's metres per pixel
// and `updateSpeed` its steps per second. A write the library would refuse
// (limits out of order, a negative friction force) reports a runtime error
// and changes nothing.
double PhysicsJoint_GetValue(CPhysicsJoint* joint, int32_t selector, float scale, int32_t updateSpeed);
void PhysicsJoint_SetValue(CPhysicsJoint* joint, int32_t selector, float value);
void PhysicsJoint_EnableMotor(CPhysicsJoint* joint, bool enable);

// The built-ins.
struct DynValue;
#define PHYSICS_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)
PHYSICS_BUILTIN(F_PhysicsJointDistanceCreate);
PHYSICS_BUILTIN(F_PhysicsJointRopeCreate);
PHYSICS_BUILTIN(F_PhysicsJointRevoluteCreate);
PHYSICS_BUILTIN(F_PhysicsJointPrismaticCreate);
PHYSICS_BUILTIN(F_PhysicsJointPulleyCreate);
PHYSICS_BUILTIN(F_PhysicsJointWheelCreate);
PHYSICS_BUILTIN(F_PhysicsJointGearCreate);
PHYSICS_BUILTIN(F_PhysicsJointWeldCreate);
PHYSICS_BUILTIN(F_PhysicsJointFrictionCreate);
PHYSICS_BUILTIN(F_PhysicsJointEnableMotor);
PHYSICS_BUILTIN(F_PhysicsJointGetValue);
PHYSICS_BUILTIN(F_PhysicsJointSetValue);
PHYSICS_BUILTIN(F_PhysicsJointDelete);
