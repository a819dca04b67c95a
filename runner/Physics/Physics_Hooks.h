// The world's calls into joints and physics particles, whose state the world
// owns (CPhysicsWorld::joints, CPhysicsWorld::particles) but whose code lives
// with those features.
#pragma once

class CPhysicsWorld;
class b2Body;

// Before the body is destroyed: deletes the wrappers of its joints.
void PhysicsJoints_DeleteForBody(CPhysicsWorld* world, b2Body* body);
// World destruction, before the library world goes.
void PhysicsJoints_DeleteAll(CPhysicsWorld* world);
// physics_draw_debug: the body's joints, in the current draw colour.
void PhysicsJoints_DrawForBody(CPhysicsWorld* world, b2Body* body);

void PhysicsParticles_DestroyAll(CPhysicsWorld* world);
// Once per library sub-step, after the bodies moved.
void PhysicsParticles_Step(CPhysicsWorld* world, float dt);
// physics_world_draw_debug with shapes on.
void PhysicsParticles_DebugDraw(CPhysicsWorld* world);
