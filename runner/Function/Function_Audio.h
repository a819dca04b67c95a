// The audio engine's built-ins of the "Sound.." family: playback and voices,
// emitters, the listener and the falloff model. Each converts its arguments,
// calls one engine operation and stores the answer; while audio is off each
// returns at once with its result left undefined.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_AudioSystem(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPlaySound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStopSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPauseSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioResumeSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPauseAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioResumeAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStopAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioIsPlaying(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioIsPaused(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetType(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundPitch(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundGetGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundGetPitch(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundSetTrackPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundGetTrackPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioChannelNum(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioMasterGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSetMasterGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetMasterGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundGetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSoundSetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterCreate(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterFree(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterExists(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterVelocity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterPitch(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterFalloff(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetPitch(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetZ(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetVX(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetVY(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetVZ(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterGetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioEmitterSetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPlaySoundOn(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPlaySoundAt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioFalloffSetModel(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerVelocity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerOrientation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerSetPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerSetVelocity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerSetOrientation(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioListenerGetData(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSetListenerMask(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetListenerInfo(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetListenerCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
