// The particle built-ins of the "Particle.." group: thin conversions of the
// arguments onto the particle types, systems, emitters and effects. Bad ids
// do nothing; the queries then answer 0 (part_emitter_create -1).
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_PartTypeCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeShape(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeSprite(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeScale(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeLife(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeStep(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeDeath(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeSpeed(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeDirection(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeOrientation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeGravity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColorMix(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColorRgb(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColorHsv(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColor1(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColor2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeColor3(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeAlpha1(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeAlpha2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeAlpha3(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartTypeBlend(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemDrawOrder(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemDepth(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemAutomaticUpdate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemAutomaticDraw(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemUpdate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartSystemDrawit(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartParticlesCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartParticlesCreateColor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartParticlesClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartParticlesCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterDestroy(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterDestroyAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterRegion(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterBurst(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_PartEmitterStream(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EffectCreateBelow(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EffectCreateAbove(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_EffectClear(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
