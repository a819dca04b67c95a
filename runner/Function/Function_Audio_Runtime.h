// The audio engine's built-ins for sounds made while the game runs: audio
// groups, buffer sounds, play queues, streams, recording and sync groups.
// While audio is off each returns at once with its result left undefined,
// except audio_stop_recording, which always answers.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_AudioGroupLoad(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupUnload(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupIsLoaded(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupLoadProgress(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupName(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupStopAll(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGroupSetGain(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioCreateBufferSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioFreeBufferSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioCreatePlayQueue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioFreePlayQueue(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioQueueSound(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStartRecording(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStopRecording(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetRecorderCount(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioGetRecorderInfo(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioCreateStream(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioDestroyStream(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioCreateSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioDestroySyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPlayInSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStartSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioStopSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioPauseSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioResumeSyncGroup(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSyncGroupGetTrackPos(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSyncGroupIsPlaying(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_AudioSyncGroupDebug(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
