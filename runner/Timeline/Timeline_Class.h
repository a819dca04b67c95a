// A time line: moments in ascending time, each with code to run, either an
// event (the code of the game data) or a script added at run time.
#pragma once

#include <cstddef>
#include <cstdint>

class CEvent;
class IFF_Reader;

class CTimeLine {
public:
    CTimeLine();
    // Deletes the events (scripts are only named).
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Replaces the moments by those of the TMLN record at container offset
    // `record`. False, with `fault` naming why and no moments, when the record
    // lies or its times do not ascend.
    bool Load(const IFF_Reader& form, uint32_t record, const char** fault);
    // Compiles every event moment with the event state naming it.
    bool Compile();
    // Deletes every event and empties both arrays.
    void Clear();

    int32_t GetCount() const { return m_count; }
    // The entry of moment i: an event, or a script tagged as index × 2 + 1;
    // 0 out of range.
    uintptr_t GetMomentEvent(int32_t i) const { return i >= 0 && i < m_count ? m_entries[i] : 0; }
    // 0 out of range.
    int32_t GetMomentTime(int32_t i) const { return i >= 0 && i < m_count ? m_times[i] : 0; }
    // The moment at exactly that time, or -1.
    int32_t FindMoment(int32_t time) const;
    // The first moment whose time is at or after the position; the count when
    // the position lies beyond the last time.
    int32_t FirstMomentAtOrAfter(double position) const;
    // The last moment whose time is at or before the position; -1 when the
    // position lies before the first time.
    int32_t LastMomentAtOrBefore(double position) const;
    // A script moment where the ascending order puts it; nothing when a
    // moment already has that time.
    void InsertMoment(int32_t time, int32_t script);
    // Removes the moment at exactly that time (its event is deleted); nothing
    // when there is none.
    void DeleteMoment(int32_t time);

    static bool IsScriptEntry(uintptr_t entry) { return (entry & 1) != 0; }
    static int32_t ScriptOfEntry(uintptr_t entry) { return int32_t(intptr_t(entry) >> 1); }
    static uintptr_t ScriptEntry(int32_t script) { return uintptr_t(intptr_t(script) * 2 + 1); }
    static CEvent* EventOfEntry(uintptr_t entry) {
        return IsScriptEntry(entry) ? nullptr : reinterpret_cast<CEvent*>(entry);
    }

private:
    // Both arrays get exactly `count` entries (new ones empty); 0 frees them.
    void SetLength(int32_t count);

    int32_t m_count;       // moments: the length of both arrays
    uintptr_t* m_entries;  // per moment, a CEvent or a tagged script
    int32_t* m_times;      // per moment, its time, ascending
};
