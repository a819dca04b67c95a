// The code of one event of an object, or of one moment of a time line.
#pragma once

#include <cstddef>
#include <cstdint>

class CCode;
class CInstance;
class IFF_Reader;

class CEvent {
public:
    CEvent() = default;
    // Deletes the code object.
    virtual ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Reads the action list at container offset `actions`: {count, offsets of
    // action records}. When the game has code, the event is bound to the code
    // id of the first action (replacing any code it had) and its name becomes
    // the empty text. False, with `fault` naming why and the event unchanged,
    // when the list or the first action record lies outside the container.
    bool Load(const IFF_Reader& form, uint32_t actions, const char** fault);
    bool Compile() const { return true; }
    // Runs the code for self and other with the relative flag cleared.
    bool Execute(CInstance* self, CInstance* other);
    // Kept for the built-in that clears an event: the event stays as it is.
    void Clear() {}

    // Lookups treat an event without a name as absent.
    bool IsPresent() const { return name != nullptr; }

    CCode* code = nullptr;       // owned; null when the game has no code
    const char* name = nullptr;  // the empty text once code is bound; not owned

private:
    friend void CEvent_Delete(CEvent* event);
    friend void Event_FreeDeferred();
    CEvent* m_nextDeferred = nullptr;
};

// How many event codes are running, nested.
extern int32_t g_EventCodeDepth;

// Deletes the event now, or, while event code runs (it may be this event's),
// once the outermost running code has returned. Null does nothing.
void CEvent_Delete(CEvent* event);
// Deletes the events whose deletion waited for the running code (run when
// the outermost code returns).
void Event_FreeDeferred();
