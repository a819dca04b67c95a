#include "Function/Function_Timeline.h"

#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"

namespace {

CTimeLine* TimeLineArg(DynValue* args) { return TimeLine_Get(Arg_GetInt32(args, 0)); }

}  // namespace

void F_TimelineExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, TimeLine_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_TimelineGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, TimeLine_GetName(Arg_GetInt32(args, 0)));
}

void F_TimelineAdd(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, TimeLine_Add());
}

void F_TimelineDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!TimeLine_Delete(Arg_GetInt32(args, 0))) {
        ReportRuntimeError("Trying to delete non-existing timeline.", false);
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, 1.0);
}

void F_TimelineMomentClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CTimeLine* timeLine = TimeLineArg(args)) timeLine->DeleteMoment(Arg_GetInt32(args, 1));
}

void F_TimelineClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (CTimeLine* timeLine = TimeLineArg(args)) timeLine->Clear();
}

void F_TimelineMomentAdd(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    g_RunnerConsole->Output("timeline_moment_add :: deprecated function\n");
}

void F_TimelineMomentAddScript(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CTimeLine* timeLine = TimeLineArg(args);
    const int32_t time = Arg_GetInt32(args, 1);
    if (timeLine && timeLine->FindMoment(time) < 0) timeLine->InsertMoment(time, Arg_GetInt32(args, 2));
}

void F_TimelineSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CTimeLine* timeLine = TimeLineArg(args);
    Value_SetReal(result, timeLine ? timeLine->GetCount() : -1);
}

void F_TimelineMaxMoment(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CTimeLine* timeLine = TimeLineArg(args);
    if (!timeLine) {
        Value_SetReal(result, -1.0);
        return;
    }
    const int32_t count = timeLine->GetCount();
    Value_SetReal(result, count > 0 ? timeLine->GetMomentTime(count - 1) : 0);
}
