#include "Run/Run_Event.h"

#include <cstdio>

#include "Code/Value.h"
#include "Object/Object_Event.h"
#include "Object/Object_Find.h"
#include "Room/Room_Class.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Error.h"
#include "Script/Script_Main.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"

int g_EventType = 0;
int g_EventNumber = 0;
int g_EventObject = -1;
int g_EventActionNumber = 0;
const char* g_EventTimeLineName = nullptr;
const char* g_EventShaderName = nullptr;
bool g_EventShaderFragment = false;
bool g_ArgumentRelative = false;
int32_t g_EventDepth = 0;

namespace {

constexpr const char* DEPTH_FAILURE =
    "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting";

// The event of object `start` or of its nearest ancestor that has one; the
// walk follows parent indices and stops after as many steps as there are
// objects, so a cycle made at run time cannot hang it.
CEvent* FindInChain(int32_t start, int32_t type, int32_t number, int32_t* owner) {
    int32_t steps = Object_TableSize();
    int32_t index = start;
    for (const CObject* object = Object_FindByIndex(index); object && steps >= 0; --steps) {
        if (CEvent* event = object->GetOwnEvent(type, number)) {
            *owner = index;
            return event;
        }
        if (object->parent_index < 0) break;
        index = object->parent_index;
        object = Object_FindByIndex(index);
    }
    return nullptr;
}

// Events may run while the room changes only for what persists, and only of
// the kinds that creation, destruction, alarms and Other events need.
bool GuardAllows(const CInstance* self, int32_t type) {
    if (Run_NewRoom == ROOM_CHANGE_NONE) return true;
    const bool persists = self->persistent || (Run_CurrentRoom && Run_CurrentRoom->persistent);
    if (!persists) return false;
    return type == EVENT_CREATE || type == EVENT_DESTROY || type == EVENT_ALARM || type == EVENT_OTHER;
}

char g_keyName[64];
char g_eventName[512];

}  // namespace

// ---- lookup and dispatch ----------------------------------------------------------------

CEvent* FindEvent(int32_t objectIndex, int32_t type, int32_t number, int32_t* owner) {
    *owner = objectIndex;
    if (CEvent* event = FindInChain(objectIndex, type, number, owner)) return event;
    if (type != EVENT_COLLISION) return nullptr;
    const CObject* other = Object_FindByIndex(number);
    int32_t steps = Object_TableSize();
    while (other && other->parent_index >= 0 && steps-- >= 0) {
        const int32_t ancestor = other->parent_index;
        other = Object_FindByIndex(ancestor);
        if (!other) break;
        *owner = objectIndex;
        if (CEvent* event = FindInChain(objectIndex, EVENT_COLLISION, ancestor, owner)) return event;
    }
    *owner = objectIndex;
    return nullptr;
}

void PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t number) {
    int32_t owner = objectIndex;
    CEvent* event = FindEvent(objectIndex, type, number, &owner);
    if (!event) return;
    if (++g_EventDepth > EVENT_DEPTH_LIMIT) {
        ReportRuntimeError(DEPTH_FAILURE, true);
        --g_EventDepth;
        return;
    }
    const int savedObject = g_EventObject;
    const int savedType = g_EventType;
    const int savedNumber = g_EventNumber;
    g_EventObject = owner;
    g_EventType = type;
    g_EventNumber = number;
    event->Execute(self, other);
    --g_EventDepth;
    g_EventObject = savedObject;
    g_EventType = savedType;
    g_EventNumber = savedNumber;
}

void Instance_PerformEventAs(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t number) {
    if (!self || !GuardAllows(self, type)) return;
    PerformEvent(self, other, objectIndex, type, number);
}

void Instance_PerformEvent(CInstance* self, CInstance* other, int32_t type, int32_t number) {
    if (!self || !GuardAllows(self, type)) return;
    PerformEvent(self, other, self->object_index, type, number);
}

void Instance_PerformEventAll(int32_t type, int32_t number) {
    if (Run_NewRoom != ROOM_CHANGE_NONE || !Run_CurrentRoom) return;
    CInstance* next = nullptr;
    for (CInstance* instance = Run_CurrentRoom->active.first; instance; instance = next) {
        next = instance->next;
        if (instance->marked || instance->deactivated || !GuardAllows(instance, type)) continue;
        PerformEvent(instance, instance, instance->object_index, type, number);
    }
}

void Instance_PerformTimeLineMoment(CInstance* self, CInstance* other, int32_t line, int32_t moment) {
    if (Run_NewRoom != ROOM_CHANGE_NONE) return;
    CTimeLine* timeLine = TimeLine_Get(line);
    if (!timeLine) return;
    const uintptr_t entry = timeLine->GetMomentEvent(moment);
    const CEvent* event = CTimeLine::EventOfEntry(entry);
    if (entry == 0 || (event && !event->IsPresent())) return;
    const int savedObject = g_EventObject;
    const int savedType = g_EventType;
    const int savedNumber = g_EventNumber;
    const char* savedName = g_EventTimeLineName;
    g_EventObject = line;
    g_EventType = EVENT_TYPE_TIMELINE;
    g_EventNumber = timeLine->GetMomentTime(moment);
    g_EventTimeLineName = TimeLine_GetName(line);
    // The moment's code may change or delete the time line: nothing of it is
    // read once the code runs.
    if (CTimeLine::IsScriptEntry(entry)) {
        DynValue result = Value_Undefined();
        Script_Perform(CTimeLine::ScriptOfEntry(entry), self, other, 0, &result, nullptr);
        Value_Release(&result);
    } else {
        CTimeLine::EventOfEntry(entry)->Execute(self, other);
    }
    g_EventObject = savedObject;
    g_EventType = savedType;
    g_EventNumber = savedNumber;
    g_EventTimeLineName = savedName;
}

// ---- names -------------------------------------------------------------------------------

const char* KeyToName(int32_t key) {
    switch (key) {
    case 0: return "<no key>";
    case 1: return "<any key>";
    case 8: return "<Backspace>";
    case 9: return "<Tab>";
    case 13: return "<Enter>";
    case 16: return "<Shift>";
    case 17: return "<Ctrl>";
    case 18: return "<Alt>";
    case 27: return "<Escape>";
    case 32: return "<Space>";
    case 33: return "<Page Up>";
    case 34: return "<Page Down>";
    case 35: return "<End>";
    case 36: return "<Home>";
    case 37: return "<Left>";
    case 38: return "<Up>";
    case 39: return "<Right>";
    case 40: return "<Down>";
    case 45: return "<Insert>";
    case 46: return "<Delete>";
    case 106: return "Keypad *";
    case 107: return "Keypad +";
    case 109: return "Keypad -";
    case 110: return "Keypad .";
    case 111: return "Keypad /";
    default: break;
    }
    if ((key >= 48 && key <= 57) || (key >= 65 && key <= 90)) {
        std::snprintf(g_keyName, sizeof g_keyName, "%c-key", char(key));
        return g_keyName;
    }
    if (key >= 96 && key <= 105) {
        std::snprintf(g_keyName, sizeof g_keyName, "Keypad-%d", key - 96);
        return g_keyName;
    }
    if (key >= 112 && key <= 123) {
        std::snprintf(g_keyName, sizeof g_keyName, "F%d", key - 111);
        return g_keyName;
    }
    return "<unknown>";
}

const char* MouseEventName(int32_t number) {
    static constexpr const char* BUTTONS[] = {
        "Left Button",    "Right Button",    "Middle Button",  "No Button",     "Left Pressed",  "Right Pressed",
        "Middle Pressed", "Left Released",   "Right Released", "Middle Released", "Mouse Enter", "Mouse Leave",
    };
    static constexpr const char* JOYSTICK_1[] = {
        "Joystick 1 Left",     "Joystick 1 Right",    "Joystick 1 Up",       "Joystick 1 Down",
        "<unknown>",           "Joystick 1 Button 1", "Joystick 1 Button 2", "Joystick 1 Button 3",
        "Joystick 1 Button 4", "Joystick 1 Button 5", "Joystick 1 Button 6", "Joystick 1 Button 7",
        "Joystick 1 Button 8",
    };
    static constexpr const char* JOYSTICK_2[] = {
        "Joystick 2 Left",     "Joystick 2 Right",    "Joystick 2 Up",       "Joystick 2 Down",
        "<unknown>",           "Joystick 2 Button 1", "Joystick 2 Button 2", "Joystick 2 Button 3",
        "Joystick 2 Button 4", "Joystick 2 Button 5", "Joystick 2 Button 6", "Joystick 2 Button 7",
        "Joystick 2 Button 8",
    };
    static constexpr const char* GLOBAL[] = {
        "Glob Left Button",  "Glob Right Button",  "Glob Middle Button",  "Glob Left Pressed",  "Glob Right Pressed",
        "Glob Middle Pressed", "Glob Left Released", "Glob Right Released", "Glob Middle Released",
    };
    if (number >= 0 && number <= 11) return BUTTONS[number];
    if (number >= 16 && number <= 28) return JOYSTICK_1[number - 16];
    if (number >= 31 && number <= 43) return JOYSTICK_2[number - 31];
    if (number >= 50 && number <= 58) return GLOBAL[number - 50];
    if (number == 60) return "Mouse Wheel Up";
    if (number == 61) return "Mouse Wheel Down";
    return "<unknown>";
}

const char* OtherEventName(int32_t number) {
    static constexpr const char* FIXED[] = {
        "Outside Room", "Intersect Boundary", "Game Start",    "Game End",       "Room Start",
        "Room End",     "No More Lives",      "Animation End", "End Of Path",    "No More Health",
    };
    static char text[32];
    if (number >= 0 && number <= 9) return FIXED[number];
    if (number >= 10 && number <= 25) {
        std::snprintf(text, sizeof text, "User Defined %d", number - 10);
        return text;
    }
    if (number == 30) return "Close Button";
    if (number >= 40 && number <= 47) {
        std::snprintf(text, sizeof text, "Outside View %d", number - 40);
        return text;
    }
    if (number >= 50 && number <= 57) {
        std::snprintf(text, sizeof text, "Boundary View %d", number - 50);
        return text;
    }
    if (number == 58) return "Animation Update";
    return "<unknown>";
}

const char* AsyncEventName(int32_t number) {
    switch (number) {
    case 60: return "Image Loaded";
    case 61: return "Sound Loaded";
    case 62: return "HTTP";
    case 63: return "Dialog";
    case 67: return "Cloud";
    case 68: return "Networking";
    case 69: return "Steam";
    case 70: return "Social";
    case 71: return "Push";
    case 72: return "Save-Load";
    case 73: return "Audio Recording";
    case 74: return "Audio Playback";
    case 75: return "System Event";
    default: return "<unknown>";
    }
}

const char* GetEventName(int type, int number) {
    char* out = g_eventName;
    const size_t size = sizeof g_eventName;
    switch (type) {
    case EVENT_CREATE: return "Create Event";
    case EVENT_DESTROY: return "Destroy Event";
    case EVENT_ALARM: std::snprintf(out, size, "Alarm Event for alarm %d", number); break;
    case EVENT_STEP: std::snprintf(out, size, " Step Event%d", number); break;
    case EVENT_COLLISION: std::snprintf(out, size, " Step Event%s", Object_GetName(number)); break;
    case EVENT_KEYBOARD: std::snprintf(out, size, "Keyboard Event for %s Key", KeyToName(number)); break;
    case EVENT_MOUSE: std::snprintf(out, size, "Mouse Event for %s", MouseEventName(number)); break;
    case EVENT_OTHER:
        if (number < 60)
            std::snprintf(out, size, "Other Event: %s", OtherEventName(number));
        else
            std::snprintf(out, size, "Async Event: %s", AsyncEventName(number));
        break;
    case EVENT_DRAW: return "Draw Event";
    case EVENT_KEY_PRESS: std::snprintf(out, size, "Key Press Event for %s Key", KeyToName(number)); break;
    case EVENT_KEY_RELEASE: std::snprintf(out, size, "Key Release Event for %s Key", KeyToName(number)); break;
    default: return "<Unknown Event>";
    }
    return out;
}
