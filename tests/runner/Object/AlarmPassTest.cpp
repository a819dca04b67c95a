// The alarm pass through the harness: each alarm event logs the step it
// runs in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Run/Run_State.h"
#include "runner/Object/EventGame.h"

namespace {

using Lines = std::vector<std::string>;

class AlarmPass : public EventGame {
protected:
    static void Fired(CInstance* self, CInstance*) {
        seen.push_back("f" + std::to_string(Run_FrameCount) + " alarm " + std::to_string(g_EventNumber) + " of " +
                       std::to_string(self->id));
    }
    static void ArmFromCreate(CInstance* self, CInstance*) {
        self->SetAlarm(0, 1);
        self->SetAlarm(1, 0);
        self->SetAlarm(3, 2);
    }
    // Alarm 3 sets itself again.
    static void Rearm(CInstance* self, CInstance* other) {
        Fired(self, other);
        self->SetAlarm(3, 2);
    }
    // Alarm 0 makes another instance of the same object, whose Create arms
    // its alarm 0 with 1.
    static void Spawn(CInstance* self, CInstance* other) {
        Fired(self, other);
        CInstance* made = Run_CurrentRoom->AddInstance(0.0f, 0.0f, self->object_index);
        Instance_PerformEvent(made, made, EVENT_CREATE, 0);
    }

    void BootTimers(CompiledEventFunction alarmZero) {
        const int32_t fired = Code("fired", Fired);
        Boot({Object("timer", {Event(EVENT_CREATE, 0, Code("arm", ArmFromCreate)),
                               Event(EVENT_ALARM, 0, Code("zero", alarmZero)), Event(EVENT_ALARM, 1, fired),
                               Event(EVENT_ALARM, 2, fired), Event(EVENT_ALARM, 3, Code("rearm", Rearm))}),
              Object("idle", {})});
    }
};

TEST_F(AlarmPass, AnAlarmOfOneFiresInTheNextStepAndZeroOrMinusOneNever) {
    BootTimers(Fired);
    CInstance* timer = Create(0);
    const std::string id = std::to_string(timer->id);
    m_harness.Step(1);
    EXPECT_EQ(seen, (Lines{"f0 alarm 0 of " + id}));
    EXPECT_EQ(timer->GetAlarm(0), 0);
    EXPECT_EQ(timer->GetAlarm(1), -1);
    EXPECT_EQ(timer->GetAlarm(2), -1);

    m_harness.Step(5);
    EXPECT_EQ(seen,
              (Lines{"f0 alarm 0 of " + id, "f1 alarm 3 of " + id, "f3 alarm 3 of " + id, "f5 alarm 3 of " + id}));
    EXPECT_EQ(timer->GetAlarm(0), -1);
}

TEST_F(AlarmPass, InstancesMadeDuringThePassWaitForTheNextStep) {
    BootTimers(Spawn);
    CInstance* timer = Create(0);
    m_harness.Step(1);
    ASSERT_EQ(seen.size(), 1u);
    CInstance* made = m_room->active.last;
    ASSERT_NE(made, timer);
    EXPECT_EQ(made->GetAlarm(0), 1);

    m_harness.Step(1);
    EXPECT_EQ(seen[1], "f1 alarm 0 of " + std::to_string(made->id));
}

TEST_F(AlarmPass, OnlyObjectsWithTheAlarmEventCountDown) {
    BootTimers(Fired);
    CInstance* idle = Add(1);
    idle->SetAlarm(0, 5);
    idle->SetAlarm(12, 3);
    m_harness.Step(3);
    EXPECT_EQ(idle->GetAlarm(0), 5);
    EXPECT_EQ(idle->GetAlarm(12), -1);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
