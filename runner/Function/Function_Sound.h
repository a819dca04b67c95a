// The legacy sound_* built-ins, the CD and raw media-command built-ins, and
// the retired music built-ins of the "Sound.." family.
//
// The legacy functions serve only games that do not choose the audio engine:
// each returns at once while the new audio system is chosen or audio is off.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_SoundPlay(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundLoop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundStop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundStopAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundIsPlaying(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundVolume(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundFade(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundPan(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundBackgroundTempo(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundGlobalVolume(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundSetSearchDirectory(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectSet(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectChorus(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectCompressor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectEcho(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectFlanger(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectGargle(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectEqualizer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_SoundEffectReverb(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sound3DSetSoundPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sound3DSetSoundVelocity(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sound3DSetSoundDistance(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_Sound3DSetSoundCone(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_CdInit(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPresent(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdNumber(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPlaying(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPaused(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdTrack(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdTrackLength(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdTrackPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPlay(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdStop(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdPause(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdResume(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdSetPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdSetTrackPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdOpenDoor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_CdCloseDoor(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_MCICommand(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_AudioPlayMusic(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStopMusic(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPauseMusic(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioResumeMusic(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioMusicGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioMusicIsPlaying(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
