// The event being run: the place a runtime error names.
#pragma once

extern int g_EventType;
extern int g_EventNumber;
extern int g_EventObject;
extern int g_EventActionNumber;

// Event type of a time-line moment.
constexpr int EVENT_TYPE_TIMELINE = 100000;

const char* GetEventName(int type, int number);
