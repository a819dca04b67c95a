// The event being run: the place a runtime error names.
#pragma once

extern int g_EventType;
extern int g_EventNumber;
extern int g_EventObject;
extern int g_EventActionNumber;

// Event type of a time-line moment; the event number is the moment's time.
constexpr int EVENT_TYPE_TIMELINE = 100000;
extern const char* g_EventTimeLineName;

// Event type while a shader compiles.
constexpr int EVENT_TYPE_SHADER = -1;
extern const char* g_EventShaderName;
extern bool g_EventShaderFragment;

const char* GetEventName(int type, int number);
