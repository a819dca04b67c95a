#include "Timeline/Timeline_Pass.h"

#include "Object/Instance.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"

namespace {

// A moment may change or delete the time line, so the record is looked up
// again before every moment and the walk ends with the moments.
bool MomentLeft(int32_t line, int32_t moment) {
    const CTimeLine* timeLine = TimeLine_Get(line);
    return timeLine && moment >= 0 && moment < timeLine->GetCount();
}

void RunMoments(CInstance* instance, const CTimeLine* timeLine) {
    const int32_t line = instance->timeline_index;
    const float position = instance->timeline_position;
    const float speed = instance->timeline_speed;
    const float target = position + speed;
    if (speed >= 0.0f) {
        const float from = speed == 0.0f ? instance->timeline_prevposition : position;
        const float to = speed == 0.0f ? position : target;
        const int32_t first = timeLine->FirstMomentAtOrAfter(from);
        const int32_t end = timeLine->FirstMomentAtOrAfter(to);
        for (int32_t moment = first; moment < end && MomentLeft(line, moment); ++moment)
            Instance_PerformTimeLineMoment(instance, instance, line, moment);
    } else {
        for (int32_t moment = timeLine->LastMomentAtOrBefore(position);
             MomentLeft(line, moment) && double(TimeLine_Get(line)->GetMomentTime(moment)) > double(target); --moment)
            Instance_PerformTimeLineMoment(instance, instance, line, moment);
    }

    if (instance->timeline_position == position) instance->timeline_position = target;
    instance->timeline_prevposition = position;
    const CTimeLine* after = TimeLine_Get(line);
    if (!instance->timeline_loop || !after || after->GetCount() == 0) return;
    const float last = float(after->GetMomentTime(after->GetCount() - 1));
    if (speed >= 0.0f && instance->timeline_position > last)
        instance->timeline_position = 0.0f;
    else if (speed < 0.0f && instance->timeline_position < 0.0f)
        instance->timeline_position = last;
}

}  // namespace

bool TimeLine_AnyRunning(const CRoom* room) {
    if (!room) return false;
    for (const CInstance* instance = room->active.first; instance; instance = instance->next)
        if (instance->timeline_running) return true;
    return false;
}

void HandleTimeLines() {
    CRoom* room = Run_CurrentRoom;
    if (!room) return;
    const uint64_t stamp = Instance_TakePassStamp();
    CInstance* next = nullptr;
    for (CInstance* instance = room->active.first; instance; instance = next) {
        next = instance->next;
        if (instance->marked || instance->deactivated || instance->creation_stamp > stamp) continue;
        if (!instance->timeline_running || instance->timeline_index < 0) continue;
        const CTimeLine* timeLine = TimeLine_Get(instance->timeline_index);
        if (!timeLine || timeLine->GetCount() == 0) continue;
        RunMoments(instance, timeLine);
    }
}
