#include "Function/Function_Particle.h"

#include "Particle/Particle_Main.h"

// Argument readers of this family: ids, counts, colours, shapes and kinds as
// integers, coordinates, sizes, speeds, angles and alphas as floats.
#define I(k) Arg_GetInt32(args, k)
#define F(k) Arg_GetFloat(args, k)
#define B(k) Arg_GetBool(args, k)
#define R(v) Value_SetReal(result, double(v))

void F_PartTypeCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) { R(ParticleType_Create()); }

void F_PartTypeDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Destroy(I(0)); }

void F_PartTypeExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { R(ParticleType_Exists(I(0)) ? 1 : 0); }

void F_PartTypeClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Reset(I(0)); }

void F_PartTypeShape(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Shape(I(0), I(1)); }

void F_PartTypeSprite(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Sprite(I(0), I(1), B(2), B(3), B(4)); }

void F_PartTypeSize(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Size(I(0), F(1), F(2), F(3), F(4)); }

void F_PartTypeScale(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Scale(I(0), F(1), F(2)); }

void F_PartTypeLife(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Life(I(0), I(1), I(2)); }

void F_PartTypeStep(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Step(I(0), I(1), I(2)); }

void F_PartTypeDeath(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Death(I(0), I(1), I(2)); }

void F_PartTypeSpeed(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Speed(I(0), F(1), F(2), F(3), F(4)); }

void F_PartTypeDirection(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Direction(I(0), F(1), F(2), F(3), F(4)); }

void F_PartTypeOrientation(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Orientation(I(0), F(1), F(2), F(3), F(4), B(5)); }

void F_PartTypeGravity(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Gravity(I(0), F(1), F(2)); }

void F_PartTypeColorMix(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_ColourMix(I(0), I(1), I(2)); }

void F_PartTypeColorRgb(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_ColourRGB(I(0), I(1), I(2), I(3), I(4), I(5), I(6)); }

void F_PartTypeColorHsv(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_ColourHSV(I(0), I(1), I(2), I(3), I(4), I(5), I(6)); }

void F_PartTypeColor1(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Colour1(I(0), I(1)); }

void F_PartTypeColor2(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Colour2(I(0), I(1), I(2)); }

void F_PartTypeColor3(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Colour3(I(0), I(1), I(2), I(3)); }

void F_PartTypeAlpha1(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Alpha1(I(0), F(1)); }

void F_PartTypeAlpha2(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Alpha2(I(0), F(1), F(2)); }

void F_PartTypeAlpha3(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Alpha3(I(0), F(1), F(2), F(3)); }

void F_PartTypeBlend(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleType_Blend(I(0), B(1)); }

void F_PartSystemCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) { R(ParticleSystem_Create()); }

void F_PartSystemDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_Destroy(I(0)); }

void F_PartSystemExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { R(ParticleSystem_Exists(I(0)) ? 1 : 0); }

void F_PartSystemClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_Clear(I(0)); }

void F_PartSystemDrawOrder(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_DrawOrder(I(0), B(1)); }

void F_PartSystemDepth(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_SetDepth(I(0), F(1)); }

void F_PartSystemPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_Position(I(0), F(1), F(2)); }

void F_PartSystemAutomaticUpdate(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_AutoUpdate(I(0), B(1)); }

void F_PartSystemAutomaticDraw(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_AutoDraw(I(0), B(1)); }

void F_PartSystemUpdate(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_Update(I(0)); }

void F_PartSystemDrawit(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_Draw(I(0)); }

void F_PartParticlesCreate(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_CreateParticles(I(0), F(1), F(2), I(3), I(4)); }

void F_PartParticlesCreateColor(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_CreateParticlesColour(I(0), F(1), F(2), I(3), uint32_t(I(4)), I(5)); }

void F_PartParticlesClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleSystem_ClearParticles(I(0)); }

void F_PartParticlesCount(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { R(ParticleSystem_Count(I(0))); }

void F_PartEmitterCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { R(ParticleEmitter_Create(I(0))); }

void F_PartEmitterDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_Destroy(I(0), I(1)); }

void F_PartEmitterDestroyAll(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_DestroyAll(I(0)); }

void F_PartEmitterExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { R(ParticleEmitter_Exists(I(0), I(1)) ? 1 : 0); }

void F_PartEmitterClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_Clear(I(0), I(1)); }

void F_PartEmitterRegion(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_Region(I(0), I(1), F(2), F(3), F(4), F(5), I(6), I(7)); }

void F_PartEmitterBurst(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_Burst(I(0), I(1), I(2), I(3)); }

void F_PartEmitterStream(DynValue*, CInstance*, CInstance*, int, DynValue* args) { ParticleEmitter_Stream(I(0), I(1), I(2), I(3)); }

void F_EffectCreateBelow(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Effect_Create(true, I(0), F(1), F(2), I(3), uint32_t(I(4))); }

void F_EffectCreateAbove(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Effect_Create(false, I(0), F(1), F(2), I(3), uint32_t(I(4))); }

void F_EffectClear(DynValue*, CInstance*, CInstance*, int, DynValue*) { Effect_Clear(); }

#undef I
#undef F
#undef B
#undef R
