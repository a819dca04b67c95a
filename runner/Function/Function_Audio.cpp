// Playback and voice built-ins.
#include "Function/Function_Audio.h"

#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"

namespace {

void SetFlag(DynValue* result, bool on) { Value_SetReal(result, on ? 1.0 : 0.0); }

}  // namespace

void F_AudioSystem(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    SetFlag(result, Audio_IsNewSystem());
}

void F_AudioPlaySound(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t sound = Arg_GetInt32(args, 0);
    double priority = Arg_GetReal(args, 1);
    int32_t loop = Arg_GetInt32(args, 2);
    Value_SetReal(result, Audio_PlaySound(sound, priority, loop));
}

void F_AudioStopSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_StopSound(Arg_GetInt32(args, 0));
}

void F_AudioPauseSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_PauseSound(Arg_GetInt32(args, 0));
}

void F_AudioResumeSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_ResumeSound(Arg_GetInt32(args, 0));
}

void F_AudioPauseAll(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff() || !Audio_IsNewSystem()) return;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active) Audio_PauseVoice(voice);
    }
}

void F_AudioResumeAll(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff() || !Audio_IsNewSystem()) return;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active) Audio_ResumeVoice(voice);
    }
}

void F_AudioStopAll(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Audio_StopAll(false);
}

void F_AudioExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, Audio_Exists(Arg_GetInt32(args, 0)));
}

void F_AudioIsPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, Audio_IsPlaying(Arg_GetInt32(args, 0)));
}

void F_AudioIsPaused(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, Audio_IsPaused(Arg_GetInt32(args, 0)));
}

void F_AudioGetType(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetType(Arg_GetInt32(args, 0)));
}

void F_AudioGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetString(result, Audio_GetName(Arg_GetInt32(args, 0)));
}

void F_AudioSoundGain(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t id = Arg_GetInt32(args, 0);
    float gain = Arg_GetFloat(args, 1);
    int32_t milliseconds = Arg_GetInt32(args, 2);
    Audio_SetGain(id, gain, milliseconds);
}

void F_AudioSoundPitch(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t id = Arg_GetInt32(args, 0);
    Audio_SetPitch(id, Arg_GetFloat(args, 1));
}

void F_AudioSoundGetGain(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetGain(Arg_GetInt32(args, 0)));
}

void F_AudioSoundGetPitch(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetPitch(Arg_GetInt32(args, 0)));
}

void F_AudioSoundLength(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetLength(Arg_GetInt32(args, 0)));
}

void F_AudioSoundSetTrackPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t id = Arg_GetInt32(args, 0);
    Audio_SetTrackPos(id, Arg_GetFloat(args, 1));
}

void F_AudioSoundGetTrackPosition(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetTrackPos(Arg_GetInt32(args, 0)));
}

void F_AudioChannelNum(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_SetChannelCount(Arg_GetInt32(args, 0));
}

void F_AudioMasterGain(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_SetMasterGain(0, Arg_GetReal(args, 0));
}

void F_AudioSetMasterGain(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t listener = Arg_GetInt32(args, 0);
    Audio_SetMasterGain(listener, Arg_GetReal(args, 1));
}

void F_AudioGetMasterGain(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetMasterGain(Arg_GetInt32(args, 0)));
}

void F_AudioSoundGetListenerMask(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, double(Audio_GetSoundListenerMask(Arg_GetInt32(args, 0))));
}

void F_AudioSoundSetListenerMask(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t id = Arg_GetInt32(args, 0);
    Audio_SetSoundListenerMask(id, uint32_t(Arg_GetInt32(args, 1)));
}
