// The physics built-ins of the "Physics.." group: world, fixture definitions,
// per-instance fixtures, forces and debug drawing. Joints and physics
// particles have their own family files.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_PhysicsWorldCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsWorldGravity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsWorldUpdateSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsWorldUpdateIterations(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsWorldDrawDebug(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsPauseEnable(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetKinematic(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetAwake(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetDensity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetRestitution(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetFriction(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetCollisionGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetSensor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetLinearDamping(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetAngularDamping(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetCircleShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetBoxShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetEdgeShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetPolygonShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureSetChainShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureAddPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureBind(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureBindExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsFixtureDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyForce(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyImpulse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyAngularImpulse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyLocalForce(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyLocalImpulse(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsApplyTorque(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsMassProperties(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsDrawDebug(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsTestOverlap(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsRemoveFixture(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsGetFriction(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsGetDensity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsGetRestitution(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsSetFriction(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsSetDensity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsSetRestitution(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
