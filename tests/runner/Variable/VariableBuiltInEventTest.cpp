// The lives and health variables run the Other events of every instance
// when they fall to 0 or below.
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/EventGame.h"

namespace {

class LivesAndHealth : public EventGame {
protected:
    // Assigns the value and returns the events it ran.
    std::vector<std::string> Assign(const char* name, double value) {
        seen.clear();
        DynValue v = Value_Real(value);
        EXPECT_TRUE(Variable_BuiltIn_Set(Variable_BuiltIn_Find(name), nullptr, ARRAY_INDEX_NONE, &v)) << name;
        return seen;
    }

    // The event code: logs the event with the value it sees.
    static void LogWithValues(CInstance* self, CInstance* other) {
        DynValue lives = Value_Undefined();
        DynValue health = Value_Undefined();
        Variable_BuiltIn_Get(Variable_BuiltIn_Find("lives"), self, ARRAY_INDEX_NONE, &lives);
        Variable_BuiltIn_Get(Variable_BuiltIn_Find("health"), self, ARRAY_INDEX_NONE, &health);
        char values[64];
        std::snprintf(values, sizeof values, " lives=%g health=%g", lives.real, health.real);
        seen.push_back(Describe(self, other) + values);
    }
};

TEST_F(LivesAndHealth, FallingToZeroRunsTheOtherEventOncePerInstance) {
    const int32_t log = Code("log", LogWithValues);
    Boot({Object("hero", {Event(EVENT_OTHER, 6, log), Event(EVENT_OTHER, 9, log)}), Object("rock", {})});
    CInstance* a = Add(0);
    CInstance* b = Add(0);
    Add(1);
    const std::string ids[] = {std::to_string(a->id), std::to_string(b->id)};

    // {variable, assigned, events expected as "number lives health"}.
    const struct {
        const char* name;
        double value;
        std::vector<std::string> events;
    } steps[] = {
        {"lives", 3, {}},
        {"lives", 0.4, {"7/6 lives=0 health=100"}},
        {"lives", 0, {}},
        {"lives", -1, {}},
        {"lives", 1, {}},
        {"lives", -2, {"7/6 lives=-2 health=100"}},
        {"health", 0.25, {}},
        {"health", 0, {"7/9 lives=-2 health=0"}},
        {"health", -5, {}},
        {"health", 50, {}},
        {"health", -0.5, {"7/9 lives=-2 health=-0.5"}},
    };
    for (const auto& step : steps) {
        std::vector<std::string> expected;
        for (const std::string& event : step.events) {
            std::string number = event.substr(0, event.find(' '));
            std::string values = event.substr(event.find(' '));
            for (const std::string& id : ids) expected.push_back("hero:" + number + " self=" + id + " other=" + id + values);
        }
        EXPECT_EQ(Assign(step.name, step.value), expected) << step.name << " = " << step.value;
    }
}

}  // namespace
