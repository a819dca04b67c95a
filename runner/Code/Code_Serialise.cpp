#include "Code/Code_Serialise.h"

#include <cstdint>

#include "Buffer/IBuffer.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_CODE_MAIN = "Files/Code/Code_Main";

// Kind words that carry a payload: compared whole, so a marked real or
// string is written as its kind word alone.
constexpr uint32_t KIND_WORD_REAL = VALUE_REAL;
constexpr uint32_t KIND_WORD_STRING = VALUE_STRING;
constexpr uint32_t KIND_WORD_ARRAY = VALUE_ARRAY;
// Set on the kind word of an int32, int64, bool or marked real, whose number
// follows it. Saves written before the flag hold such kind words alone and
// still read: their values keep the destination's payload, as they always did.
constexpr uint32_t KIND_WORD_NUMBER = 0x20000000;

// The buffer type of the number a kind word carries after KIND_WORD_NUMBER,
// or 0 when it carries none.
int32_t NumberType(uint32_t kindWord) {
    switch (kindWord & VALUE_KIND_MASK) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return buffer_f64;
    case VALUE_INT32:
        return buffer_s32;
    case VALUE_INT64:
        return buffer_u64;
    default:
        return 0;
    }
}

DynValue Int32Value(int32_t i) {
    DynValue v;
    v.i64 = 0;
    v.i32 = i;
    v.flags = 0;
    v.kind = VALUE_INT32;
    return v;
}

bool WriteInt32(IBuffer* buffer, int32_t i) {
    DynValue v = Int32Value(i);
    return buffer->Write(buffer_s32, &v) == BUFFER_OK;
}

bool WriteNumber(const DynValue* value, IBuffer* buffer, int32_t type) {
    DynValue number = type == buffer_s32 ? Int32Value(value->i32) : Value_Real(value->real);
    if (type == buffer_u64) {
        number.i64 = value->i64;
        number.kind = VALUE_INT64;
    }
    return WriteInt32(buffer, static_cast<int32_t>(value->kind | KIND_WORD_NUMBER)) &&
           buffer->Write(type, &number) == BUFFER_OK;
}

bool SerialiseAt(const DynValue* value, IBuffer* buffer, int depth) {
    uint32_t kindWord = value->kind;
    if (kindWord > KIND_WORD_ARRAY) {
        if (int32_t type = NumberType(kindWord)) return WriteNumber(value, buffer, type);
    }
    if (!WriteInt32(buffer, static_cast<int32_t>(kindWord))) return false;
    switch (kindWord) {
    case KIND_WORD_REAL:
        return buffer->Write(buffer_f64, value) == BUFFER_OK;
    case KIND_WORD_STRING:
        return buffer->WriteString(value->str ? value->str->text : nullptr) == BUFFER_OK;
    case KIND_WORD_ARRAY: {
        // A missing record is written as an array without rows: the reader
        // always expects a row count after this kind word.
        const ValueArray* a = value->arr;
        int32_t rowCount = a ? a->rowCount : 0;
        if (!WriteInt32(buffer, rowCount)) return false;
        if (rowCount > 0 && depth >= VALUE_SERIALISE_MAX_DEPTH) return false;
        for (int32_t r = 0; r < rowCount; ++r) {
            const ValueArrayRow& row = a->rows[r];
            if (!WriteInt32(buffer, row.count)) return false;
            for (int32_t e = 0; e < row.count; ++e)
                if (!SerialiseAt(&row.elements[e], buffer, depth + 1)) return false;
        }
        return true;
    }
    default:
        return true;
    }
}

// The read side. Every serialised value takes at least one 32-bit word (its
// kind word) and every array row at least one (its element count), so a
// count above the words the buffer can still deliver is corrupt data. The
// budget is fixed at the start and spent as words are read, which bounds
// what a corrupt buffer can make us allocate even when it wraps.
struct Reader {
    IBuffer* buffer;
    int64_t wordsLeft;

    bool Fail(const char* what) {
        g_RunnerConsole->Output("Corrupt serialised value: %s\n", what);
        return false;
    }

    bool ReadInt32(int32_t* out, const char* what) {
        if (wordsLeft <= 0) return Fail(what);
        DynValue v = Value_Real(0.0);
        int result = buffer->Read(buffer_s32, &v);
        if (result != BUFFER_OK || Value_Kind(&v) != VALUE_REAL) {
            Value_Release(&v);
            return Fail(what);
        }
        --wordsLeft;
        *out = Real_ToInt32(v.real);
        return true;
    }

    bool ReadCount(int32_t* out, const char* what) {
        if (!ReadInt32(out, what)) return false;
        if (*out < 0 || *out > wordsLeft) return Fail(what);
        return true;
    }

    bool Read(DynValue* value, int depth) {
        int32_t kindWord;
        if (!ReadInt32(&kindWord, "the data ends before a kind word")) {
            Value_SetUndefined(value);
            return false;
        }
        value->kind = static_cast<uint32_t>(kindWord);
        if (value->kind & KIND_WORD_NUMBER) return ReadNumber(value);
        switch (value->kind) {
        case KIND_WORD_REAL: {
            DynValue real = Value_Real(0.0);
            if (buffer->Read(buffer_f64, &real) != BUFFER_OK || Value_Kind(&real) != VALUE_REAL) {
                Value_Release(&real);
                Value_SetUndefined(value);
                return Fail("the data ends inside a real");
            }
            wordsLeft -= 2;
            value->real = real.real;
            return true;
        }
        case KIND_WORD_STRING: {
            char* text = buffer->ReadString();
            if (!text) {
                Value_SetUndefined(value);
                return Fail("the data ends before a string");
            }
            Value_MakeString(value, text);
            MemoryManager_Free(text);
            return true;
        }
        case KIND_WORD_ARRAY:
            return ReadArray(value, depth);
        default:
            // A kind that holds a reference but came without one must not
            // point at whatever the destination's payload held.
            if (Value_NeedsRelease(value)) value->ptr = nullptr;
            return true;
        }
    }

    bool ReadNumber(DynValue* value) {
        value->kind &= ~KIND_WORD_NUMBER;
        const int32_t type = NumberType(value->kind);
        DynValue number = Value_Real(0.0);
        if (!type || buffer->Read(type, &number) != BUFFER_OK) {
            Value_SetUndefined(value);
            return Fail("the data ends inside a number, or its kind has none");
        }
        wordsLeft -= type == buffer_s32 ? 1 : 2;
        if (type == buffer_f64) {
            value->real = number.real;
        } else if (type == buffer_s32) {
            value->i64 = 0;
            value->i32 = Real_ToInt32(number.real);
        } else {
            value->i64 = number.i64;
        }
        return true;
    }

    bool ReadArray(DynValue* value, int depth) {
        value->arr = nullptr;
        int32_t rowCount;
        if (!ReadCount(&rowCount, "array row count missing or impossible")) {
            Value_SetUndefined(value);
            return false;
        }
        if (rowCount > 0 && depth >= VALUE_SERIALISE_MAX_DEPTH) {
            Value_SetUndefined(value);
            return Fail("arrays nested too deeply");
        }
        ValueArray* a = ValueArray_New(value);
        value->arr = a;
        if (rowCount > 0) {
            a->rows = static_cast<ValueArrayRow*>(
                MemoryManager_Alloc(size_t(rowCount) * sizeof(ValueArrayRow), TAG_CODE_MAIN, __LINE__, true));
            a->rowCount = rowCount;
        }
        for (int32_t r = 0; r < rowCount; ++r) {
            int32_t count;
            if (!ReadCount(&count, "array element count missing or impossible")) return Discard(value);
            ValueArrayRow& row = a->rows[r];
            if (count > 0) {
                // Zero-filled elements are reals that hold nothing to release.
                row.elements = static_cast<DynValue*>(
                    MemoryManager_Alloc(size_t(count) * sizeof(DynValue), TAG_CODE_MAIN, __LINE__, true));
                row.count = count;
            }
            for (int32_t e = 0; e < count; ++e)
                if (!Read(&row.elements[e], depth + 1)) return Discard(value);
        }
        return true;
    }

    static bool Discard(DynValue* value) {
        Value_Release(value);
        return false;
    }
};

}  // namespace

bool Value_Serialise(const DynValue* value, IBuffer* buffer) { return SerialiseAt(value, buffer, 0); }

bool Value_Deserialise(DynValue* value, IBuffer* buffer) {
    int64_t bytes = buffer->kind == buffer_wrap ? buffer->size : int64_t(buffer->size) - buffer->position;
    Reader reader{buffer, bytes > 0 ? bytes / 4 : 0};
    return reader.Read(value, 0);
}
