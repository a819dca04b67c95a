// A game booted in the runner harness whose events and time-line moments are
// test functions that write what they see to one log: the event state
// (owner object, type, number), self and other. The room is made by the
// fixture, so instances can be placed and frames stepped.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Code/Code_Function.h"
#include "ContainerRecords.h"
#include "ContainerRecords_Objects.h"
#include "ContainerWriter.h"
#include "Main/Main_Messages.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Room/Room_Class.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "Script/Script_Main.h"
#include "support/RunnerHarness.h"

class EventGame : public testing::Test {
public:
    static inline std::vector<std::string> seen;

    // "<owner>:<type>/<number> self=<id> other=<id>", with the object's
    // name standing for its index.
    static std::string Describe(CInstance* self, CInstance* other) {
        char text[256];
        std::snprintf(text, sizeof text, "%s:%d/%d self=%d other=%d",
                      g_EventType == EVENT_TYPE_TIMELINE ? g_EventTimeLineName : Object_GetNameOrIndex(g_EventObject),
                      g_EventType, g_EventNumber, self ? self->id : -1, other ? other->id : -1);
        return text;
    }
    static const char* Object_GetNameOrIndex(int index) {
        const CObject* object = Object_FindByIndex(index);
        return object && object->name ? object->name : "?";
    }

    // The event code every logged event runs.
    static void Log(CInstance* self, CInstance* other) { seen.push_back(Describe(self, other)); }

    // Calls a built-in by name as compiled code does; returns its real
    // result (NaN for any other kind), or its text with CallText.
    static double Call(const char* name, CInstance* self, CInstance* other, std::vector<DynValue> args = {}) {
        DynValue result = CallValue(name, self, other, std::move(args));
        double real = Value_Kind(&result) == VALUE_REAL ? result.real : std::nan("");
        Value_Release(&result);
        return real;
    }
    static std::string CallText(const char* name, std::vector<DynValue> args) {
        DynValue result = CallValue(name, nullptr, nullptr, std::move(args));
        const char* text = Value_Kind(&result) == VALUE_STRING ? Value_GetStringText(&result) : nullptr;
        std::string copy = text ? text : "<no text>";
        Value_Release(&result);
        return copy;
    }
    static DynValue CallValue(const char* name, CInstance* self, CInstance* other, std::vector<DynValue> args) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
        std::vector<DynValue*> pointers;
        for (DynValue& a : args) pointers.push_back(&a);
        DynValue result = Value_Undefined();
        if (id >= 0) Builtin_CallById(self, other, &result, int(args.size()), id, pointers.data());
        for (DynValue& a : args) Value_Release(&a);
        return result;
    }

protected:
    void SetUp() override { seen.clear(); }
    void TearDown() override {
        delete m_room;
        m_room = nullptr;
        m_harness.End();
        TakeBackFatalError();
        seen.clear();
    }

    int32_t Code(const char* name, CompiledEventFunction function) { return m_link.AddEvent(name, function); }

    // Boots a game holding the objects, time lines and scripts, with an
    // empty room of its own as the current room.
    void Boot(const std::vector<std::optional<container::ObjectDesc>>& objects,
              const std::vector<std::optional<container::TimeLineDesc>>& timeLines = {},
              const std::vector<std::optional<container::ScriptDesc>>& scripts = {}) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.roomOrder = {0};
        container::WriteHeader(writer, header);
        container::WriteOptions(writer, {});
        container::WriteObjects(writer, objects, header.bytecodeVersion);
        container::WriteTimeLines(writer, timeLines);
        if (!scripts.empty()) container::WriteScripts(writer, scripts);
        m_harness.Boot(writer.Build(), m_link);
        ASSERT_TRUE(m_harness.Running());
        if (!scripts.empty()) {
            ASSERT_TRUE(Script_Prepare());
        }
        m_room = new CRoom();
        Run_CurrentRoom = m_room;
    }

    CInstance* Add(int32_t objectIndex, float x = 0.0f, float y = 0.0f) {
        return m_room->AddInstance(x, y, objectIndex);
    }

    // An instance's Create event, as room start runs it.
    CInstance* Create(int32_t objectIndex) {
        CInstance* instance = Add(objectIndex);
        Instance_PerformEvent(instance, instance, EVENT_CREATE, 0);
        return instance;
    }

    // Takes back what a fatal error set, so the game can go on; true when
    // one was shown.
    static bool TakeBackFatalError() {
        bool shown = g_FatalErrorShown;
        g_FatalErrorShown = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        Messages_Reset();
        return shown;
    }

    static container::ObjectEventDesc Event(int32_t type, uint32_t number, int32_t code) {
        return container::ObjectEventDesc{type, number, {code}};
    }
    static container::ObjectDesc Object(const char* name, std::vector<container::ObjectEventDesc> events,
                                        int32_t parent = IFF_Object::PARENT_NONE) {
        container::ObjectDesc object;
        object.name = name;
        object.parent = parent;
        object.events = std::move(events);
        return object;
    }

    RunnerHarness m_harness;
    TestLink m_link;
    CRoom* m_room = nullptr;
};
