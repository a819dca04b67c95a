// The physics particle built-ins, and the particle store of a world.
#pragma once

class CInstance;
class CPhysicsParticleSystem;
class CPhysicsWorld;
struct DynValue;

// The world's particle store, made on first use and freed with the world.
CPhysicsParticleSystem* PhysicsParticles_Of(CPhysicsWorld* world);

void F_PhysicsParticleCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDeleteRegionCircle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDeleteRegionBox(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDeleteRegionPoly(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetFlags(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetCategoryFlags(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetGroupFlags(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetGroupFlags(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupBegin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupCircle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupBox(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupPolygon(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupAddPoint(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupJoin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetData(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetMass(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetInertia(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetCentreX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetCentreY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetVelX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetVelY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetAngVel(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGroupGetAngle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDraw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleDrawExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetData(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetDataParticle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetMaxCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetRadius(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetDensity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetDamping(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleGetGravityScale(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetMaxCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetRadius(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetDensity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetDamping(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PhysicsParticleSetGravityScale(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
