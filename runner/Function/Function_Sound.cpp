// Legacy sound built-ins over the legacy sound table.
#include "Function/Function_Sound.h"

#include "Runner/Runner_Error.h"
#include "Sound/Audio_Main.h"
#include "Sound/Sound_Hardware.h"
#include "Sound/Sound_Legacy.h"

namespace {

constexpr const char* NO_SOUND = "Sound does not exist.";

bool LegacyOff() { return Audio_IsOff() || Audio_IsNewSystem(); }

// The sound the first argument names; a missing one is reported.
CSound* SoundArg(DynValue* args) {
    CSound* sound = Sound_Get(Arg_GetInt32(args, 0));
    if (!sound) ReportRuntimeError(NO_SOUND, false);
    return sound;
}

// The effect and 3-D functions: the sound is looked up and loaded and the
// arguments are checked (`kinds` has 'i' for an integer, 'r' for a real
// after the sound index), but nothing changes. `newSystemGate`: they also
// stand aside under the new audio system.
void SoundNoEffect(DynValue* args, const char* kinds, bool newSystemGate) {
    if (Audio_IsOff() || (newSystemGate && Audio_IsNewSystem())) return;
    CSound* sound = SoundArg(args);
    if (!sound) return;
    for (int i = 0; kinds[i]; ++i) {
        if (kinds[i] == 'i') Arg_GetInt32(args, i + 1);
        else Arg_GetReal(args, i + 1);
    }
    sound->GetHardwareId();
}

void Play(DynValue* args, bool loop) {
    if (LegacyOff()) return;
    if (CSound* sound = SoundArg(args)) Sound_Play(sound, loop);
}

}  // namespace

void F_SoundPlay(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Play(args, false); }

void F_SoundLoop(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Play(args, true); }

void F_SoundStop(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    if (CSound* sound = SoundArg(args)) SoundHW_Stop(sound->fileName, sound->hardwareId);
}

void F_SoundStopAll(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    if (LegacyOff()) return;
    SoundHW_StopAll();
}

void F_SoundIsPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    CSound* sound = Sound_Get(Arg_GetInt32(args, 0));
    bool playing = sound && SoundHW_IsPlaying(sound->fileName, sound->hardwareId);
    Value_SetReal(result, playing ? 1.0 : 0.0);
}

void F_SoundVolume(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    CSound* sound = SoundArg(args);
    if (!sound) return;
    sound->volume = Arg_GetReal(args, 1);
    SoundHW_SetVolume(sound->hardwareId, float(sound->volume), 1);
}

void F_SoundFade(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    CSound* sound = SoundArg(args);
    if (!sound) return;
    double volume = Arg_GetReal(args, 1);
    SoundHW_SetVolume(sound->hardwareId, float(volume), Arg_GetInt32(args, 2));
}

void F_SoundPan(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    CSound* sound = SoundArg(args);
    if (!sound) return;
    Arg_GetReal(args, 1);
    sound->GetHardwareId();
}

void F_SoundBackgroundTempo(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    Arg_GetReal(args, 0);
}

void F_SoundGlobalVolume(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    g_SoundHardware.SetMasterVolume(Arg_GetFloat(args, 0));
}

void F_SoundSetSearchDirectory(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (LegacyOff()) return;
    Arg_GetString(args, 0);
}

void F_SoundEffectSet(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SoundNoEffect(args, "i", true); }
void F_SoundEffectChorus(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrrriri", true);
}
void F_SoundEffectCompressor(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrrrrr", true);
}
void F_SoundEffectEcho(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SoundNoEffect(args, "rrrri", true); }
void F_SoundEffectFlanger(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrrriri", true);
}
void F_SoundEffectGargle(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SoundNoEffect(args, "ii", true); }
void F_SoundEffectEqualizer(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrr", true);
}
void F_SoundEffectReverb(DynValue*, CInstance*, CInstance*, int, DynValue* args) { SoundNoEffect(args, "rrrr", true); }
void F_Sound3DSetSoundPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrr", true);
}
void F_Sound3DSetSoundVelocity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrr", false);
}
void F_Sound3DSetSoundDistance(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rr", false);
}
void F_Sound3DSetSoundCone(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    SoundNoEffect(args, "rrriir", false);
}
