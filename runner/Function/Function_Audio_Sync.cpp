// Sync group built-ins.
#include "Function/Function_Audio_Runtime.h"

#include "Sound/Audio_Main.h"
#include "Sound/Audio_SyncGroup.h"

void F_AudioCreateSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_CreateSyncGroup(Arg_GetInt32(args, 0) > 0));
}

void F_AudioDestroySyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_DestroySyncGroup(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_AudioPlayInSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t group = Arg_GetInt32(args, 0);
    Value_SetReal(result, Audio_PlayInSyncGroup(group, Arg_GetInt32(args, 1)));
}

void F_AudioStartSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_StartSyncGroup(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_AudioStopSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_StopSyncGroup(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_AudioPauseSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_PauseSyncGroup(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_AudioResumeSyncGroup(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_ResumeSyncGroup(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}

void F_AudioSyncGroupGetTrackPos(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_SyncGroupGetTrackPos(Arg_GetInt32(args, 0)));
}

void F_AudioSyncGroupIsPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_SyncGroupIsPlaying(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_AudioSyncGroupDebug(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_SyncGroupDebug(Arg_GetInt32(args, 0));
    Value_SetReal(result, 0.0);
}
