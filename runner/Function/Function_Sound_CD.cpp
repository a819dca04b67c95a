// CD audio and raw media-command built-ins. They have no audio gate: the
// media layer answers whether or not a sound path is chosen.
#include "Function/Function_Sound.h"

#include "Sound/Sound_CD.h"

namespace {

void SetFlag(DynValue* result, bool on) { Value_SetReal(result, on ? 1.0 : 0.0); }

}  // namespace

void F_CdInit(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Init(); }
void F_CdPresent(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetFlag(result, CD_Present()); }
void F_CdNumber(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, CD_GetTrackCount());
}
void F_CdPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetFlag(result, CD_Playing()); }
void F_CdPaused(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetFlag(result, CD_Paused()); }
void F_CdTrack(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, CD_GetTrack()); }
void F_CdLength(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, CD_GetLength()); }
void F_CdTrackLength(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, CD_GetTrackLength(Arg_GetInt32(args, 0)));
}
void F_CdPosition(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, CD_GetPosition());
}
void F_CdTrackPosition(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, CD_GetTrackPosition());
}
void F_CdPlay(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t first = Arg_GetInt32(args, 0);
    CD_Play(first, Arg_GetInt32(args, 1));
}
void F_CdStop(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Stop(); }
void F_CdPause(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Pause(); }
void F_CdResume(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Resume(); }
void F_CdSetPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CD_SetPosition(Arg_GetInt32(args, 0));
}
void F_CdSetTrackPosition(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CD_SetTrackPosition(Arg_GetInt32(args, 0));
}
void F_CdOpenDoor(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_OpenDoor(); }
void F_CdCloseDoor(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_CloseDoor(); }

void F_MCICommand(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    char answer[MCI_ANSWER_SIZE];
    MCI_Command(Arg_GetString(args, 0), answer);
    Value_SetString(result, answer);
}
