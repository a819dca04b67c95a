// The hex texts of the six data-structure kinds. Each reader checks the
// whole text (its counts against the bytes it holds, every record walked)
// before it touches the structure, so a malformed text gives false and
// leaves the structure as it was; only then is the structure cleared and
// filled.
#include <cstring>

#include "Support/Support_Data_Structures.h"
#include "Support/Support_Serialise.h"
#include "Support/Support_Stream.h"

namespace {

constexpr int32_t ID_STACK = 102;
constexpr int32_t ID_QUEUE = 202;
constexpr int32_t ID_LIST = 302;
constexpr int32_t ID_MAP = 402;
constexpr int32_t ID_PRIORITY = 502;
constexpr int32_t ID_GRID = 602;

// Decodes the text and reads its format id: the current one, or the older
// one just below it. The record version follows from the id and the
// legacy flag.
bool OpenText(CStream& stream, const char* text, int32_t currentId, bool legacy, int* version) {
    if (!text || !stream.FromHexString(text)) return false;
    int32_t id = stream.ReadInteger();
    if (id != currentId && id != currentId - 1) return false;
    if (legacy)
        *version = SERIALISE_VERSION_LEGACY;
    else
        *version = id == currentId ? SERIALISE_VERSION_CURRENT : SERIALISE_VERSION_OLD;
    return true;
}

// Whether `count` records follow and are all well formed; the stream's
// position is where it was.
bool RecordsValid(CStream& stream, int64_t count, int version) {
    if (!Serialise_CountFits(&stream, count)) return false;
    int64_t start = stream.GetPosition();
    bool valid = true;
    for (int64_t i = 0; i < count && valid; ++i) valid = SkipValue(&stream, version);
    stream.SetPosition(start);
    return valid;
}

void ReadRecords(CStream& stream, DynValue* values, int32_t count, int version) {
    for (int32_t i = 0; i < count; ++i) ReadValue(&values[i], &stream, version);
}

void WriteRecords(CStream& stream, const DynValue* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i) WriteValue(&stream, &values[i]);
}

// Lists and stacks keep the same storage and write the same text.
char* SequenceToText(int32_t id, const DynValue* elements, int32_t count) {
    CStream stream(0);
    stream.WriteInteger(id);
    stream.WriteInteger(count);
    WriteRecords(stream, elements, count);
    return stream.ToHexString();
}

template <typename Sequence>
bool SequenceFromText(Sequence& sequence, const char* text, bool legacy, int32_t id, DynValue*& elements,
                      int32_t& capacity, int32_t& count) {
    CStream stream(0);
    int version;
    if (!OpenText(stream, text, id, legacy, &version)) return false;
    int32_t records = stream.ReadInteger();
    if (!RecordsValid(stream, records, version)) return false;
    sequence.Clear();
    DsValues_Resize(elements, capacity, records);
    capacity = records;
    ReadRecords(stream, elements, records, version);
    count = records;
    return true;
}

}  // namespace

// ---- list and stack ----------------------------------------------------------------

char* CDS_List::WriteToString() const { return SequenceToText(ID_LIST, m_Elements, m_Count); }

bool CDS_List::ReadFromString(const char* text, bool legacy) {
    return SequenceFromText(*this, text, legacy, ID_LIST, m_Elements, m_Capacity, m_Count);
}

char* CDS_Stack::WriteToString() const { return SequenceToText(ID_STACK, m_Elements, m_Count); }

bool CDS_Stack::ReadFromString(const char* text, bool legacy) {
    return SequenceFromText(*this, text, legacy, ID_STACK, m_Elements, m_Capacity, m_Count);
}

// ---- queue ---------------------------------------------------------------------------

// Every storage slot is written, the ones outside read..write included.
char* CDS_Queue::WriteToString() const {
    CStream stream(0);
    stream.WriteInteger(ID_QUEUE);
    stream.WriteInteger(m_Write);
    stream.WriteInteger(m_Read);
    stream.WriteInteger(m_Capacity);
    WriteRecords(stream, m_Elements, m_Capacity);
    return stream.ToHexString();
}

bool CDS_Queue::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int version;
    if (!OpenText(stream, text, ID_QUEUE, legacy, &version)) return false;
    int32_t write = stream.ReadInteger();
    int32_t read = stream.ReadInteger();
    int32_t capacity = stream.ReadInteger();
    if (read < 0 || read > write || write > capacity) return false;
    if (!RecordsValid(stream, capacity, version)) return false;
    Clear();
    // Storage past the capacity was released by the clear and stays so.
    if (capacity > m_Storage) {
        DsValues_Resize(m_Elements, m_Storage, capacity);
        m_Storage = capacity;
    }
    m_Capacity = capacity;
    ReadRecords(stream, m_Elements, capacity, version);
    m_Write = write;
    m_Read = read;
    return true;
}

// ---- priority queue ------------------------------------------------------------------

char* CDS_Priority::WriteToString() const {
    CStream stream(0);
    stream.WriteInteger(ID_PRIORITY);
    stream.WriteInteger(m_Count);
    WriteRecords(stream, m_Priorities, m_Count);
    WriteRecords(stream, m_Values, m_Count);
    return stream.ToHexString();
}

bool CDS_Priority::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int version;
    if (!OpenText(stream, text, ID_PRIORITY, legacy, &version)) return false;
    int32_t count = stream.ReadInteger();
    if (count < 0 || !RecordsValid(stream, 2 * int64_t(count), version)) return false;
    Clear();
    DsValues_Resize(m_Priorities, m_PriorityCapacity, count);
    m_PriorityCapacity = count;
    DsValues_Resize(m_Values, m_ValueCapacity, count);
    m_ValueCapacity = count;
    ReadRecords(stream, m_Priorities, count, version);
    ReadRecords(stream, m_Values, count, version);
    m_Count = count;
    return true;
}

// ---- grid ----------------------------------------------------------------------------

// Column by column: x outer, y inner.
char* CDS_Grid::WriteToString() const {
    CStream stream(0);
    stream.WriteInteger(ID_GRID);
    stream.WriteInteger(m_Width);
    stream.WriteInteger(m_Height);
    for (int32_t x = 0; x < m_Width; ++x)
        for (int32_t y = 0; y < m_Height; ++y) WriteValue(&stream, Cell(x, y));
    return stream.ToHexString();
}

bool CDS_Grid::ReadFromString(const char* text, bool legacy) {
    CStream stream(0);
    int version;
    if (!OpenText(stream, text, ID_GRID, legacy, &version)) return false;
    int32_t width = stream.ReadInteger();
    int32_t height = stream.ReadInteger();
    if (width < 0 || height < 0 || !RecordsValid(stream, int64_t(width) * height, version)) return false;
    SetSize(0, 0);
    SetSize(width, height);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) ReadValue(Cell(x, y), &stream, version);
    return true;
}

// ---- map -----------------------------------------------------------------------------

char* CDS_Map::WriteToString() const {
    CStream stream(0);
    stream.WriteInteger(ID_MAP);
    stream.WriteInteger(m_Count);
    for (CDS_MapElement* e = FindFirst(); e; e = Next(e)) {
        WriteValue(&stream, &e->key);
        WriteValue(&stream, &e->value);
    }
    return stream.ToHexString();
}

// The map is emptied whatever the text holds; the legacy flag plays no part
// (both map ids hold current records).
bool CDS_Map::ReadFromString(const char* text, bool legacy) {
    DeleteAll();
    if (!text || std::strlen(text) < 2) return false;
    if (text[1] == ':') return DsMap_ReadColonText(this, text);

    CStream stream(0);
    int version;
    if (!OpenText(stream, text, ID_MAP, false, &version)) return false;
    int32_t count = stream.ReadInteger();
    if (count < 0 || !RecordsValid(stream, 2 * int64_t(count), SERIALISE_VERSION_CURRENT)) return false;
    DynValue key = Value_Undefined();
    DynValue value = Value_Undefined();
    for (int32_t i = 0; i < count; ++i) {
        ReadValue(&key, &stream, SERIALISE_VERSION_CURRENT);
        ReadValue(&value, &stream, SERIALISE_VERSION_CURRENT);
        Add(&key, &value);
    }
    Value_Release(&key);
    Value_Release(&value);
    return true;
}
