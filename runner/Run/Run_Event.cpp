#include "Run/Run_Event.h"

int g_EventType = 0;
int g_EventNumber = 0;
int g_EventObject = -1;
int g_EventActionNumber = 0;
const char* g_EventTimeLineName = nullptr;
const char* g_EventShaderName = nullptr;
bool g_EventShaderFragment = false;

const char* GetEventName(int, int) { return "<undefined>"; }
