#include "Object/Object_Event.h"

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG_EVENT = "Files/Object/Object_Event";
constexpr const char* EMPTY_NAME = "";

constinit CEvent* g_deferredEvents = nullptr;

}  // namespace

constinit int32_t g_EventCodeDepth = 0;

CEvent::~CEvent() { delete code; }

void* CEvent::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, TAG_EVENT, __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CEvent::operator delete(void* block) { MemoryManager_Free(block); }

bool CEvent::Load(const IFF_Reader& form, uint32_t actions, const char** fault) {
    uint32_t count = 0;
    if (!form.Record(actions, IFF_Action::OFFSETS) || !form.Count(actions + IFF_Action::COUNT, 4, &count)) {
        *fault = "has an action list outside the game data";
        return false;
    }
    if (count == 0) return true;
    uint32_t first = 0;
    int32_t codeId = 0;
    form.U32(actions + IFF_Action::OFFSETS, &first);
    if (!form.Record(first, IFF_Action::CODE_ID + 4) || !form.I32(first + IFF_Action::CODE_ID, &codeId)) {
        *fault = "has an action record outside the game data";
        return false;
    }
    if (!g_GameHasByteCode && !g_GameIsCompiled) return true;
    delete code;
    code = new CCode(codeId, false);
    name = EMPTY_NAME;
    return true;
}

bool CEvent::Execute(CInstance* self, CInstance* other) {
    bool relative = g_ArgumentRelative;
    g_ArgumentRelative = false;
    // The code may delete this event: nothing of it is read once it runs.
    CCode* running = code;
    DynValue result = Value_Undefined();
    ++g_EventCodeDepth;
    bool ok = Code_Execute_Report(self, other, running, &result, 0);
    if (--g_EventCodeDepth == 0) Event_FreeDeferred();
    Value_Release(&result);
    g_ArgumentRelative = relative;
    return ok;
}

void CEvent_Delete(CEvent* event) {
    if (!event) return;
    if (g_EventCodeDepth == 0) {
        delete event;
        return;
    }
    event->m_nextDeferred = g_deferredEvents;
    g_deferredEvents = event;
}

void Event_FreeDeferred() {
    while (CEvent* event = g_deferredEvents) {
        g_deferredEvents = event->m_nextDeferred;
        delete event;
    }
}
