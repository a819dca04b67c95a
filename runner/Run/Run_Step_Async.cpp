// The asynchronous pass: finished requests become asynchronous Other events.
#include "IO/LoadSaveFOpen_Async.h"
#include "Object/Instance.h"
#include "Run/Run_Event.h"
#include "Run/Run_Step.h"

namespace {

// The asynchronous events the runner delivers.
bool IsDeliveredAsyncEvent(int32_t number) {
    return (number >= 60 && number <= 64) || number == 67 || (number >= 69 && number <= 75);
}

}  // namespace

void HandleAsyncEvents() { HandleAsyncRequests(); }

void PerformAsyncEvent(int32_t number) {
    if (!IsDeliveredAsyncEvent(number)) return;
    const uint64_t stamp = Instance_TakePassStamp();
    EventPass_ForEach(EVENT_OTHER, number, stamp, [number](CInstance* instance) {
        PerformEvent(instance, instance, instance->object_index, EVENT_OTHER, number);
    });
}
