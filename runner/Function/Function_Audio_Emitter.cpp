// Emitter, listener and falloff built-ins.
#include "Function/Function_Audio.h"

#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"

namespace {

// N reals from argument `first` on, narrowed as the engine keeps them.
template <int N>
struct Reals {
    Reals(DynValue* args, int first) {
        for (int i = 0; i < N; ++i) v[i] = float(Arg_GetReal(args, first + i));
    }
    float v[N];
};

enum Axis { X, Y, Z };

void EmitterPosition(DynValue* result, DynValue* args, Axis axis) {
    if (Audio_IsOff()) return;
    float p[3];
    Audio_EmitterGetPosition(Arg_GetInt32(args, 0), &p[0], &p[1], &p[2]);
    Value_SetReal(result, p[axis]);
}

void EmitterVelocity(DynValue* result, DynValue* args, Axis axis) {
    if (Audio_IsOff()) return;
    float v[3];
    Audio_EmitterGetVelocity(Arg_GetInt32(args, 0), &v[0], &v[1], &v[2]);
    Value_SetReal(result, v[axis]);
}

}  // namespace

void F_AudioEmitterCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_CreateEmitter());
}

void F_AudioEmitterFree(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_FreeEmitter(Arg_GetInt32(args, 0));
}

void F_AudioEmitterExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_EmitterExists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_AudioEmitterPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Reals<3> p(args, 1);
    Audio_EmitterSetPosition(emitter, p.v[0], p.v[1], p.v[2]);
}

void F_AudioEmitterVelocity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Reals<3> v(args, 1);
    Audio_EmitterSetVelocity(emitter, v.v[0], v.v[1], v.v[2]);
}

void F_AudioEmitterGain(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Audio_EmitterSetGain(emitter, float(Arg_GetReal(args, 1)));
}

void F_AudioEmitterPitch(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Audio_EmitterSetPitch(emitter, float(Arg_GetReal(args, 1)));
}

void F_AudioEmitterFalloff(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Reals<3> f(args, 1);
    Audio_EmitterSetFalloff(emitter, f.v[0], f.v[1], f.v[2]);
}

void F_AudioEmitterGetGain(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_EmitterGetGain(Arg_GetInt32(args, 0)));
}

void F_AudioEmitterGetPitch(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_EmitterGetPitch(Arg_GetInt32(args, 0)));
}

void F_AudioEmitterGetX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterPosition(result, args, X);
}
void F_AudioEmitterGetY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterPosition(result, args, Y);
}
void F_AudioEmitterGetZ(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterPosition(result, args, Z);
}
void F_AudioEmitterGetVX(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterVelocity(result, args, X);
}
void F_AudioEmitterGetVY(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterVelocity(result, args, Y);
}
void F_AudioEmitterGetVZ(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    EmitterVelocity(result, args, Z);
}

void F_AudioEmitterGetListenerMask(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, double(Audio_EmitterGetListenerMask(Arg_GetInt32(args, 0))));
}

void F_AudioEmitterSetListenerMask(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    Audio_EmitterSetListenerMask(emitter, uint32_t(Arg_GetInt32(args, 1)));
}

void F_AudioPlaySoundOn(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t emitter = Arg_GetInt32(args, 0);
    int32_t sound = Arg_GetInt32(args, 1);
    int32_t loop = Arg_GetInt32(args, 2);
    double priority = Arg_GetReal(args, 3);
    Value_SetReal(result, Audio_PlaySoundOn(emitter, sound, loop, priority));
}

void F_AudioPlaySoundAt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t sound = Arg_GetInt32(args, 0);
    Reals<6> r(args, 1);
    int32_t loop = Arg_GetInt32(args, 7);
    double priority = Arg_GetReal(args, 8);
    Value_SetReal(result, Audio_PlaySoundAt(sound, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], loop, priority));
}

void F_AudioFalloffSetModel(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_SetFalloffModel(Arg_GetInt32(args, 0));
}

void F_AudioListenerPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Reals<3> p(args, 0);
    Audio_SetListenerPosition(0, p.v[0], p.v[1], p.v[2]);
}

void F_AudioListenerVelocity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Reals<3> v(args, 0);
    Audio_SetListenerVelocity(0, v.v[0], v.v[1], v.v[2]);
}

void F_AudioListenerOrientation(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Reals<6> o(args, 0);
    Audio_SetListenerOrientation(0, o.v[0], o.v[1], o.v[2], o.v[3], o.v[4], o.v[5]);
}

void F_AudioListenerSetPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t listener = Arg_GetInt32(args, 0);
    Reals<3> p(args, 1);
    Audio_SetListenerPosition(listener, p.v[0], p.v[1], p.v[2]);
}

void F_AudioListenerSetVelocity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t listener = Arg_GetInt32(args, 0);
    Reals<3> v(args, 1);
    Audio_SetListenerVelocity(listener, v.v[0], v.v[1], v.v[2]);
}

void F_AudioListenerSetOrientation(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t listener = Arg_GetInt32(args, 0);
    Reals<6> o(args, 1);
    Audio_SetListenerOrientation(listener, o.v[0], o.v[1], o.v[2], o.v[3], o.v[4], o.v[5]);
}

void F_AudioListenerGetData(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetListenerData(Arg_GetInt32(args, 0)));
}

void F_AudioGetListenerMask(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, double(Audio_GetListenerMask()));
}

void F_AudioSetListenerMask(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_SetListenerMask(uint32_t(Arg_GetInt32(args, 0)));
}

void F_AudioGetListenerInfo(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetListenerInfo(Arg_GetInt32(args, 0)));
}

void F_AudioGetListenerCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetListenerCount());
}
