#include "Support/Support_Serialise.h"

#include <algorithm>

#include "Code/Code_Serialise.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Stream.h"

namespace {

constexpr const char* TAG_SERIALISE = "Files/Support/Support_Data_Structures";

// Kind words are compared whole: a real that carries a nested-structure
// mark is not a plain real and has no record layout of its own.
constexpr uint32_t WORD_REAL = VALUE_REAL;
constexpr uint32_t WORD_STRING = VALUE_STRING;
constexpr uint32_t WORD_ARRAY = VALUE_ARRAY;
constexpr uint32_t WORD_PTR = VALUE_PTR;
constexpr uint32_t WORD_UNDEFINED = VALUE_UNDEFINED;
constexpr uint32_t WORD_INT32 = VALUE_INT32;
constexpr uint32_t WORD_INT64 = VALUE_INT64;
constexpr uint32_t WORD_BOOL = VALUE_BOOL;

const char* TextOf(const DynValue* value) { return value->str ? value->str->text : nullptr; }

void WriteAt(CStream* stream, const DynValue* value, int depth) {
    uint32_t word = value->kind;
    stream->WriteInteger(int32_t(word));
    switch (word) {
    case WORD_REAL:
    case WORD_BOOL:
        stream->WriteReal(value->real);
        break;
    case WORD_STRING:
        stream->WriteString(TextOf(value));
        break;
    case WORD_ARRAY: {
        // An array nested past the depth limit can only be one that holds
        // itself; it is cut off as an array without rows.
        const ValueArray* a = depth < VALUE_SERIALISE_MAX_DEPTH ? value->arr : nullptr;
        int32_t rowCount = a ? a->rowCount : 0;
        stream->WriteInteger(rowCount);
        for (int32_t r = 0; r < rowCount; ++r) {
            const ValueArrayRow& row = a->rows[r];
            stream->WriteInteger(row.count);
            for (int32_t e = 0; e < row.count; ++e) WriteAt(stream, &row.elements[e], depth + 1);
        }
        break;
    }
    case WORD_PTR:
        stream->WriteInt64(int64_t(reinterpret_cast<intptr_t>(value->ptr)));
        break;
    case WORD_UNDEFINED:
        break;
    case WORD_INT32:
        stream->WriteInteger(value->i32);
        break;
    case WORD_INT64:
        stream->WriteInt64(value->i64);
        break;
    default:
        g_RunnerConsole->Output("Attempting to WriteValue for unsupported type %d\n", int32_t(word));
        break;
    }
}

// Reads one record into `value`, or only walks it when `value` is null.
// `value` holds nothing to release on entry.
class RecordReader {
public:
    RecordReader(CStream* stream, int version) : m_stream(stream), m_version(version) {}

    bool Read(DynValue* value, int depth) {
        if (m_version == SERIALISE_VERSION_LEGACY) return ReadLegacy(value);
        uint32_t word = uint32_t(m_stream->ReadInteger());
        switch (word) {
        case WORD_REAL:
            SetReal(value, m_stream->ReadReal(), VALUE_REAL);
            return true;
        case WORD_STRING:
            return ReadString(value);
        case WORD_ARRAY:
            return ReadArray(value, depth);
        default:
            break;
        }
        if (m_version == SERIALISE_VERSION_OLD) return ReadOldPayloadless(value, word);
        switch (word) {
        case WORD_BOOL:
            SetReal(value, m_stream->ReadReal(), VALUE_BOOL);
            return true;
        case WORD_PTR:
            // An address from a text is never used as one: the value keeps
            // its kind and points nowhere.
            m_stream->ReadInt64();
            if (value) {
                value->ptr = nullptr;
                value->kind = VALUE_PTR;
            }
            return true;
        case WORD_UNDEFINED:
            return true;
        case WORD_INT32: {
            int32_t i = m_stream->ReadInteger();
            if (value) Value_SetInt32(value, i);
            return true;
        }
        case WORD_INT64: {
            int64_t i = m_stream->ReadInt64();
            if (value) Value_SetInt64(value, i);
            return true;
        }
        default:
            if (value) g_RunnerConsole->Output("Attempting to ReadValue for unsupported type %d\n", int32_t(word));
            return true;
        }
    }

private:
    static void SetReal(DynValue* value, double d, uint32_t kind) {
        if (!value) return;
        value->real = d;
        value->kind = kind;
    }

    bool ReadString(DynValue* value) {
        char* text = m_stream->ReadString();
        if (value) Value_MakeString(value, text);
        MemoryManager_Free(text);
        return true;
    }

    // The older layouts wrote nothing after kind words other than real,
    // string and array; the word comes back with a zero payload. Words whose
    // zero payload is no valid value (objects, vectors, marked reals that
    // would claim list or map 0) read as undefined instead.
    static bool ReadOldPayloadless(DynValue* value, uint32_t word) {
        if (!value) return true;
        switch (word) {
        case WORD_PTR:
        case WORD_INT32:
        case WORD_INT64:
        case WORD_BOOL:
        case VALUE_NULL:
            value->i64 = 0;
            value->kind = word;
            break;
        default:
            break;
        }
        return true;
    }

    bool ReadLegacy(DynValue* value) {
        uint32_t word = uint32_t(m_stream->ReadInteger());
        double real = m_stream->ReadReal();
        char* text = m_stream->ReadString();
        if (value) {
            if (word == WORD_REAL)
                SetReal(value, real, VALUE_REAL);
            else
                Value_MakeString(value, text);
        }
        MemoryManager_Free(text);
        return true;
    }

    bool ReadCount(int32_t* count) {
        *count = m_stream->ReadInteger();
        return Serialise_CountFits(m_stream, *count);
    }

    bool ReadArray(DynValue* value, int depth) {
        int32_t rowCount;
        if (!ReadCount(&rowCount) || (rowCount > 0 && depth >= VALUE_SERIALISE_MAX_DEPTH)) return false;
        ValueArray* a = nullptr;
        if (value) {
            value->kind = VALUE_ARRAY;
            a = ValueArray_New(value);
            value->arr = a;
            if (rowCount > 0) {
                a->rows = static_cast<ValueArrayRow*>(
                    MemoryManager_Alloc(size_t(rowCount) * sizeof(ValueArrayRow), TAG_SERIALISE, __LINE__, true));
                a->rowCount = rowCount;
            }
        }
        for (int32_t r = 0; r < rowCount; ++r) {
            int32_t count;
            if (!ReadCount(&count)) return false;
            DynValue* elements = nullptr;
            if (a && count > 0) {
                // Zero-filled elements are reals holding nothing to release,
                // so a failure part way leaves a releasable array.
                elements = static_cast<DynValue*>(
                    MemoryManager_Alloc(size_t(count) * sizeof(DynValue), TAG_SERIALISE, __LINE__, true));
                a->rows[r].elements = elements;
                a->rows[r].count = count;
            }
            for (int32_t e = 0; e < count; ++e) {
                DynValue* element = elements ? &elements[e] : nullptr;
                if (element) Value_SetUndefined(element);
                if (!Read(element, depth + 1)) return false;
            }
        }
        return true;
    }

    CStream* m_stream;
    int m_version;
};

}  // namespace

bool Serialise_CountFits(const CStream* stream, int64_t count) {
    int64_t left = std::max<int64_t>(stream->GetSize() - stream->GetPosition(), 0);
    return count >= 0 && count <= left / 4;
}

void WriteValue(CStream* stream, const DynValue* value) { WriteAt(stream, value, 0); }

bool ReadValue(DynValue* value, CStream* stream, int version) {
    Value_Release(value);
    RecordReader reader(stream, version);
    if (reader.Read(value, 0)) return true;
    Value_Release(value);
    return false;
}

bool SkipValue(CStream* stream, int version) {
    RecordReader reader(stream, version);
    return reader.Read(nullptr, 0);
}
