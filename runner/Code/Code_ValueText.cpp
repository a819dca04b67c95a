// The text form of values, as string() and the error reports print them.
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Code/Code_Link.h"
#include "Code/Value.h"
#include "Code/ValueArray.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Text.h"

namespace {

// Process-wide so that a structure reached twice in one top-level print is
// printed once: arrays remember the visit in which they were printed.
int32_t g_visitCounter = 0;
int32_t g_depth = 0;
int32_t g_baseStamp = 0;

// "%.2f" of the double, locale-independent.
void AppendReal(char** cursor, char** start, int32_t* capacity, double d) {
    char buffer[400];
    if (std::isnan(d)) {
        Text_AppendString(cursor, start, capacity, "NaN");
        return;
    }
    std::to_chars_result r;
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == double(int64_t(d)))
        r = std::to_chars(buffer, buffer + sizeof buffer - 1, int64_t(d));
    else if (std::isinf(d))
        r = {std::strcpy(buffer, d < 0 ? "-inf" : "inf") + (d < 0 ? 4 : 3), std::errc()};
    else
        r = std::to_chars(buffer, buffer + sizeof buffer - 1, d, std::chars_format::fixed, 2);
    *r.ptr = '\0';
    Text_AppendString(cursor, start, capacity, buffer);
}

void AppendArray(char** cursor, char** start, int32_t* capacity, ValueArray* a) {
    Text_AppendString(cursor, start, capacity, "{ ");
    if (a && a->visitStamp < g_baseStamp) {
        a->visitStamp = g_visitCounter;
        for (int32_t i = 0; i < a->rowCount; ++i) {
            Text_AppendString(cursor, start, capacity, "{ ");
            const ValueArrayRow& row = a->rows[i];
            for (int32_t j = 0; j < row.count; ++j) {
                if (j > 0) Text_AppendString(cursor, start, capacity, ",");
                // Rows may be regrown by a nested print through an object's
                // toString; index afresh on every element.
                Value_AppendText(cursor, start, capacity, &a->rows[i].elements[j]);
            }
            Text_AppendString(cursor, start, capacity, " }, ");
        }
    }
    Text_AppendString(cursor, start, capacity, " }");
}

}  // namespace

int32_t Value_TextVisitCounter() { return g_visitCounter; }
int32_t Value_TextBaseStamp() { return g_baseStamp; }

void Text_AppendString(char** cursor, char** start, int32_t* capacity, const char* text) {
    size_t length = std::strlen(text);
    size_t used = size_t(*cursor - *start);
    size_t needed = used + length + 1;
    if (size_t(*capacity) < needed) {
        size_t grown = std::max(size_t(*capacity) * 2, needed + 1);
        *start = static_cast<char*>(MemoryManager_Realloc(*start, grown, "Files/Code/Code_Main", __LINE__));
        *capacity = int32_t(grown);
        *cursor = *start + used;
    }
    std::memcpy(*cursor, text, length + 1);
    *cursor += length;
}

void Value_AppendText(char** cursor, char** start, int32_t* capacity, DynValue* v) {
    ++g_visitCounter;
    if (g_depth == 0) g_baseStamp = g_visitCounter;
    ++g_depth;

    char buffer[64];
    switch (Value_Kind(v)) {
    case VALUE_REAL:
        AppendReal(cursor, start, capacity, v->real);
        break;
    case VALUE_STRING:
        if (v->str && v->str->text) Text_AppendString(cursor, start, capacity, v->str->text);
        break;
    case VALUE_ARRAY:
        AppendArray(cursor, start, capacity, v->arr);
        break;
    case VALUE_PTR:
        std::snprintf(buffer, sizeof buffer, "%p", v->ptr);
        Text_AppendString(cursor, start, capacity, buffer);
        break;
    case VALUE_UNDEFINED:
        Text_AppendString(cursor, start, capacity, "undefined");
        break;
    case VALUE_OBJECT:
        if (!v->obj)
            Text_AppendString(cursor, start, capacity, "null");
        else
            JS_AppendObjectText(v->obj, cursor, start, capacity);
        break;
    case VALUE_INT32:
        std::snprintf(buffer, sizeof buffer, "%d", v->i32);
        Text_AppendString(cursor, start, capacity, buffer);
        break;
    case VALUE_INT64:
        std::snprintf(buffer, sizeof buffer, "%" PRId64, v->i64);
        Text_AppendString(cursor, start, capacity, buffer);
        break;
    case VALUE_BOOL:
        Text_AppendString(cursor, start, capacity, v->real == 0.0 ? "0" : "1");
        break;
    case VALUE_UNSET:
        VMError("STRING argument is unset");
        break;
    default:
        break;
    }
    --g_depth;
}

char* Value_ToNewText(DynValue* v) {
    int32_t capacity = 256;
    char* start = static_cast<char*>(Code_Alloc(size_t(capacity)));
    char* cursor = start;
    *cursor = '\0';
    Value_AppendText(&cursor, &start, &capacity, v);
    return start;
}

void TextBuffer::AppendValue(DynValue* v) {
    char* text = Value_ToNewText(v);
    int32_t n = int32_t(std::strlen(text));
    if (capacity - length - 1 < n + 1) {
        int32_t grown = (capacity ? capacity : n + 1) * 3 / 2;
        if (grown < length + n + 1) grown = (length + n + 1) * 3 / 2;
        char* block = static_cast<char*>(Code_Alloc(size_t(grown)));
        if (data) std::memcpy(block, data, size_t(capacity));
        Code_Free(data);
        data = block;
        capacity = grown;
    }
    std::memcpy(data + length, text, size_t(n) + 1);
    length += n;
    Code_Free(text);
}

void TextBuffer::Free() {
    Code_Free(data);
    data = nullptr;
    capacity = 0;
    length = 0;
}
