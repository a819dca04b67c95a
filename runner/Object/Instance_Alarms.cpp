#include "Object/Instance_Alarms.h"

#include "Object/Instance.h"
#include "Run/Run_Event.h"

void HandleAlarms() {
    const uint64_t stamp = Instance_TakePassStamp();
    for (int32_t number = 0; number < INSTANCE_ALARM_COUNT; ++number) {
        EventPass_ForEach(EVENT_ALARM, number, stamp, [number](CInstance* instance) {
            if (instance->alarm[number] < 0) return;
            if (--instance->alarm[number] == 0) Instance_PerformEvent(instance, instance, EVENT_ALARM, number);
        });
    }
}
