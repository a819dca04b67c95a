#include "Timeline/Timeline_Class.h"

#include <algorithm>
#include <cstring>

#include "Object/Object_Event.h"
#include "Platform/MemoryManager.h"
#include "Run/Run_Event.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"

namespace {

constexpr const char* TAG_TIMELINE = "Files/Platform/cARRAY_CLASS";

void DeleteEntry(uintptr_t entry) {
    if (!CTimeLine::IsScriptEntry(entry)) CEvent_Delete(CTimeLine::EventOfEntry(entry));
}

}  // namespace

CTimeLine::CTimeLine() : m_count(0), m_entries(nullptr), m_times(nullptr) {}

CTimeLine::~CTimeLine() { Clear(); }

void* CTimeLine::operator new(size_t size) {
    void* block = MemoryManager_Alloc(size, "Files/Timeline/Timeline_Class", __LINE__, false);
    if (!block) OutOfMemoryHandler(size);
    return block;
}

void CTimeLine::operator delete(void* block) { MemoryManager_Free(block); }

void CTimeLine::SetLength(int32_t count) {
    if (count <= 0) {
        MemoryManager_Free(m_entries);
        MemoryManager_Free(m_times);
        m_entries = nullptr;
        m_times = nullptr;
        m_count = 0;
        return;
    }
    m_entries = static_cast<uintptr_t*>(
        MemoryManager_Realloc(m_entries, size_t(count) * sizeof(uintptr_t), TAG_TIMELINE, __LINE__));
    m_times = static_cast<int32_t*>(
        MemoryManager_Realloc(m_times, size_t(count) * sizeof(int32_t), TAG_TIMELINE, __LINE__));
    for (int32_t i = m_count; i < count; ++i) {
        m_entries[i] = 0;
        m_times[i] = 0;
    }
    m_count = count;
}

void CTimeLine::Clear() {
    for (int32_t i = 0; i < m_count; ++i) DeleteEntry(m_entries[i]);
    SetLength(0);
}

bool CTimeLine::Load(const IFF_Reader& form, uint32_t record, const char** fault) {
    Clear();
    uint32_t moments = 0;
    if (!form.Record(record, IFF_TimeLine::MOMENTS) ||
        !form.Count(record + IFF_TimeLine::MOMENT_COUNT, IFF_TimeLine::MOMENT_SIZE, &moments)) {
        *fault = "has a record outside the game data";
        return false;
    }
    // Empty entries until read: a failure part way deletes what was read.
    SetLength(int32_t(moments));
    for (int32_t i = 0; i < m_count; ++i) {
        const size_t at = record + IFF_TimeLine::MOMENTS + size_t(i) * IFF_TimeLine::MOMENT_SIZE;
        uint32_t actions = 0;
        form.I32(at + IFF_TimeLine::MOMENT_TIME, &m_times[i]);
        form.U32(at + IFF_TimeLine::MOMENT_ACTIONS, &actions);
        // Lookups by time rely on the order.
        if (i > 0 && m_times[i] <= m_times[i - 1]) {
            Clear();
            *fault = "has moments whose times do not ascend";
            return false;
        }
        auto* event = new CEvent();
        m_entries[i] = reinterpret_cast<uintptr_t>(event);
        if (!event->Load(form, actions, fault)) {
            Clear();
            return false;
        }
    }
    return true;
}

bool CTimeLine::Compile() {
    g_EventType = EVENT_TYPE_TIMELINE;
    for (int32_t i = 0; i < m_count; ++i) {
        g_EventNumber = m_times[i];
        const CEvent* event = EventOfEntry(m_entries[i]);
        if (event && !event->Compile()) return false;
    }
    return true;
}

int32_t CTimeLine::FindMoment(int32_t time) const {
    const int32_t* begin = m_times;
    const int32_t* end = m_times + m_count;
    const int32_t* at = std::lower_bound(begin, end, time);
    return at != end && *at == time ? int32_t(at - begin) : -1;
}

int32_t CTimeLine::FirstMomentAtOrAfter(double position) const {
    const int32_t* at =
        std::lower_bound(m_times, m_times + m_count, position, [](int32_t time, double p) { return time < p; });
    return int32_t(at - m_times);
}

int32_t CTimeLine::LastMomentAtOrBefore(double position) const {
    const int32_t* at =
        std::upper_bound(m_times, m_times + m_count, position, [](double p, int32_t time) { return p < time; });
    return int32_t(at - m_times) - 1;
}

void CTimeLine::InsertMoment(int32_t time, int32_t script) {
    const int32_t before = LastMomentAtOrBefore(time);
    if (before >= 0 && m_times[before] == time) return;
    const int32_t at = before + 1;
    SetLength(m_count + 1);
    std::memmove(m_entries + at + 1, m_entries + at, size_t(m_count - 1 - at) * sizeof(uintptr_t));
    std::memmove(m_times + at + 1, m_times + at, size_t(m_count - 1 - at) * sizeof(int32_t));
    m_entries[at] = ScriptEntry(script);
    m_times[at] = time;
}

void CTimeLine::DeleteMoment(int32_t time) {
    const int32_t at = FindMoment(time);
    if (at < 0) return;
    const uintptr_t entry = m_entries[at];
    std::memmove(m_entries + at, m_entries + at + 1, size_t(m_count - 1 - at) * sizeof(uintptr_t));
    std::memmove(m_times + at, m_times + at + 1, size_t(m_count - 1 - at) * sizeof(int32_t));
    SetLength(m_count - 1);
    DeleteEntry(entry);
}
