// The action-level particle system: one system of its own and 16 type and
// 16 emitter slots that the particle actions name by number, plus the
// effect action. Slot numbers come from the game and are checked: a number
// outside 0..15 reports an error and the action does nothing.
#include "Function/Function_Action.h"
#include "Object/Instance.h"
#include "Particle/Particle_Main.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_CRC32.h"

int32_t Action_ParticleSystem = -1;
int32_t Action_ParticleTypes[ACTION_PARTICLE_SLOTS] = {};
int32_t Action_ParticleEmitters[ACTION_PARTICLE_SLOTS] = {};

namespace {

constexpr const char* BAD_SLOT = "Particle action slot out of range (0 to 15): ";

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }

// The slot number, or -1 after the error.
int32_t Slot(DynValue* args, int i) {
    const int32_t slot = I(args, i);
    if (slot >= 0 && slot < ACTION_PARTICLE_SLOTS) return slot;
    ReportRuntimeError(String_WithInt(BAD_SLOT, slot), false);
    return -1;
}

void EnsureSystem() {
    if (Action_ParticleSystem < 0) Action_ParticleSystem = ParticleSystem_Create();
}

// The type of the slot named by argument 0, created when the slot has none;
// -1 for a bad slot.
int32_t TypeOf(DynValue* args) {
    const int32_t slot = Slot(args, 0);
    if (slot < 0) return -1;
    EnsureSystem();
    if (Action_ParticleTypes[slot] < 0) Action_ParticleTypes[slot] = ParticleType_Create();
    return Action_ParticleTypes[slot];
}

}  // namespace

void Action_ResetParticleState() {
    Action_ParticleSystem = -1;
    for (int i = 0; i < ACTION_PARTICLE_SLOTS; ++i) {
        Action_ParticleTypes[i] = 0;
        Action_ParticleEmitters[i] = 0;
    }
}

void F_ActionPartsystCreate(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    EnsureSystem();
    ParticleSystem_Clear(Action_ParticleSystem);
    ParticleSystem_SetDepth(Action_ParticleSystem, F(args, 0));
    for (int i = 0; i < ACTION_PARTICLE_SLOTS; ++i) {
        Action_ParticleTypes[i] = -1;
        Action_ParticleEmitters[i] = -1;
    }
}

void F_ActionPartsystDestroy(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (Action_ParticleSystem < 0) return;
    ParticleSystem_Destroy(Action_ParticleSystem);
    Action_ParticleSystem = -1;
}

void F_ActionPartsystClear(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (Action_ParticleSystem >= 0) ParticleSystem_ClearParticles(Action_ParticleSystem);
}

void F_ActionParttypeCreateOld(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type < 0) return;
    ParticleType_Shape(type, I(args, 1));
    ParticleType_Size(type, F(args, 2), F(args, 3), 0.0f, 0.0f);
    ParticleType_Colour2(type, I(args, 4), I(args, 5));
}

void F_ActionParttypeCreate(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type < 0) return;
    ParticleType_Shape(type, I(args, 1));
    ParticleType_Sprite(type, I(args, 2), true, false, false);
    ParticleType_Size(type, F(args, 3), F(args, 4), F(args, 5), 0.0f);
}

void F_ActionParttypeColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type < 0) return;
    if (I(args, 1) != 0)
        ParticleType_Colour2(type, I(args, 2), I(args, 3));
    else
        ParticleType_ColourMix(type, I(args, 2), I(args, 3));
    ParticleType_Alpha2(type, F(args, 4), F(args, 5));
}

void F_ActionParttypeLife(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type >= 0) ParticleType_Life(type, I(args, 1), I(args, 2));
}

void F_ActionParttypeSpeed(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type < 0) return;
    ParticleType_Speed(type, F(args, 1), F(args, 2), -F(args, 5), 0.0f);
    ParticleType_Direction(type, F(args, 3), F(args, 4), 0.0f, 0.0f);
}

void F_ActionParttypeGravity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t type = TypeOf(args);
    if (type >= 0) ParticleType_Gravity(type, F(args, 1), F(args, 2));
}

void F_ActionParttypeSecondary(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t stepSlot = Slot(args, 1);
    const int32_t deathSlot = Slot(args, 3);
    if (stepSlot < 0 || deathSlot < 0) return;
    const int32_t type = TypeOf(args);
    if (type < 0) return;
    ParticleType_Step(type, I(args, 2), Action_ParticleTypes[stepSlot]);
    ParticleType_Death(type, I(args, 4), Action_ParticleTypes[deathSlot]);
}

void F_ActionPartemitCreate(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t slot = Slot(args, 0);
    if (slot < 0) return;
    EnsureSystem();
    if (Action_ParticleEmitters[slot] < 0)
        Action_ParticleEmitters[slot] = ParticleEmitter_Create(Action_ParticleSystem);
    ParticleEmitter_Region(Action_ParticleSystem, Action_ParticleEmitters[slot], F(args, 2), F(args, 3), F(args, 4),
                           F(args, 5), I(args, 1), 0);
}

void F_ActionPartemitDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t slot = Slot(args, 0);
    if (slot < 0) return;
    EnsureSystem();
    if (Action_ParticleEmitters[slot] >= 0)
        ParticleEmitter_Destroy(Action_ParticleSystem, Action_ParticleEmitters[slot]);
}

namespace {

// Burst and stream: the emitter must exist; the type slot is passed through
// its table without being created.
void Emit(DynValue* args, void (*emit)(int32_t, int32_t, int32_t, int32_t)) {
    const int32_t emitterSlot = Slot(args, 0);
    const int32_t typeSlot = Slot(args, 1);
    if (emitterSlot < 0 || typeSlot < 0) return;
    EnsureSystem();
    if (Action_ParticleEmitters[emitterSlot] < 0) {
        ReportRuntimeError("The particle emitter must first be created.", false);
        return;
    }
    emit(Action_ParticleSystem, Action_ParticleEmitters[emitterSlot], Action_ParticleTypes[typeSlot], I(args, 2));
}

}  // namespace

void F_ActionPartemitBurst(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Emit(args, ParticleEmitter_Burst);
}

void F_ActionPartemitStream(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Emit(args, ParticleEmitter_Stream);
}

void F_ActionEffect(DynValue*, CInstance* self, CInstance*, int, DynValue* args) {
    const float x = self ? Action_Rel(F(args, 1), self->x) : F(args, 1);
    const float y = self ? Action_Rel(F(args, 2), self->y) : F(args, 2);
    Effect_Create(!Arg_GetBool(args, 5), I(args, 0), x, y, I(args, 3), uint32_t(I(args, 4)));
}
