// Audio group, buffer sound, play queue, stream and recording built-ins.
#include "Function/Function_Audio_Runtime.h"

#include "Sound/Audio_BufferSound.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Queue.h"
#include "Sound/Audio_Record.h"
#include "Sound/Audio_Stream.h"

namespace {

void SetFlag(DynValue* result, bool on) { Value_SetReal(result, on ? 1.0 : 0.0); }

}  // namespace

void F_AudioGroupLoad(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, g_AudioGroups.Load(Arg_GetInt32(args, 0)));
}

void F_AudioGroupUnload(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, g_AudioGroups.Unload(Arg_GetInt32(args, 0)));
}

void F_AudioGroupIsLoaded(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    SetFlag(result, g_AudioGroups.IsLoaded(Arg_GetInt32(args, 0)));
}

void F_AudioGroupLoadProgress(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, g_AudioGroups.GetProgress(Arg_GetInt32(args, 0)));
}

void F_AudioGroupName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetString(result, g_AudioGroups.GetName(Arg_GetInt32(args, 0)));
}

void F_AudioGroupStopAll(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Audio_GroupStopAll(Arg_GetInt32(args, 0));
}

void F_AudioGroupSetGain(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t group = Arg_GetInt32(args, 0);
    float gain = Arg_GetFloat(args, 1);
    Audio_GroupSetGain(group, gain, Arg_GetInt32(args, 2));
}

void F_AudioCreateBufferSound(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t buffer = Arg_GetInt32(args, 0);
    int32_t format = Arg_GetInt32(args, 1);
    int32_t rate = Arg_GetInt32(args, 2);
    int32_t offset = Arg_GetInt32(args, 3);
    int32_t length = Arg_GetInt32(args, 4);
    int32_t channels = Arg_GetInt32(args, 5);
    Value_SetReal(result, Audio_CreateBufferSound(buffer, format, rate, offset, length, channels));
}

void F_AudioFreeBufferSound(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_FreeBufferSound(Arg_GetInt32(args, 0)));
}

void F_AudioCreatePlayQueue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t format = Arg_GetInt32(args, 0);
    int32_t rate = Arg_GetInt32(args, 1);
    Value_SetReal(result, Audio_CreatePlayQueue(format, rate, Arg_GetInt32(args, 2)));
}

void F_AudioFreePlayQueue(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_FreePlayQueue(Arg_GetInt32(args, 0)));
}

void F_AudioQueueSound(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    int32_t queue = Arg_GetInt32(args, 0);
    int32_t buffer = Arg_GetInt32(args, 1);
    int32_t offset = Arg_GetInt32(args, 2);
    Value_SetReal(result, Audio_QueueSound(queue, buffer, offset, Arg_GetInt32(args, 3)));
}

void F_AudioStartRecording(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_StartRecording(Arg_GetInt32(args, 0)));
}

void F_AudioStopRecording(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Audio_StopRecording(Arg_GetInt32(args, 0)));
}

void F_AudioGetRecorderCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetRecorderCount());
}

void F_AudioGetRecorderInfo(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_GetRecorderInfo(Arg_GetInt32(args, 0)));
}

void F_AudioCreateStream(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_CreateStream(Arg_GetString(args, 0)));
}

void F_AudioDestroyStream(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsOff()) return;
    Value_SetReal(result, Audio_DestroyStream(Arg_GetInt32(args, 0)));
}
