#include <cstring>

#include "Platform/MemoryManager.h"
#include "Support/Support_Data_Structures.h"
#include "Support/Support_Serialise.h"

namespace {

constexpr int REAL_FIELD_MAX_DIGITS = 16;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Field {
    const char* start;
    size_t length;
};

// A field runs to the next ":" or "," or the end of the text.
const char* ScanField(const char* p, Field* field) {
    field->start = p;
    while (*p && *p != ':' && *p != ',') ++p;
    field->length = size_t(p - field->start);
    return p;
}

// Hex pairs only: a lone digit or a character that is not a digit would
// be read as something the writer never meant.
bool FieldValid(const Field& field, bool isString) {
    if (field.length % 2 != 0) return false;
    if (!isString && field.length > REAL_FIELD_MAX_DIGITS) return false;
    for (size_t i = 0; i < field.length; ++i)
        if (HexValue(field.start[i]) < 0) return false;
    return true;
}

uint8_t PairAt(const Field& field, size_t pair) {
    return uint8_t(HexValue(field.start[2 * pair]) << 4 | HexValue(field.start[2 * pair + 1]));
}

void FieldValue(const Field& field, bool isString, DynValue* out) {
    size_t bytes = field.length / 2;
    if (isString) {
        auto* text = static_cast<char*>(MemoryManager_Alloc(bytes + 1, DS_MEMORY_TAG, __LINE__, true));
        for (size_t i = 0; i < bytes; ++i) text[i] = char(PairAt(field, i));
        Value_SetString(out, text);
        MemoryManager_Free(text);
        return;
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < bytes; ++i) bits |= uint64_t(PairAt(field, i)) << (8 * (7 - i));
    double real;
    std::memcpy(&real, &bits, sizeof real);
    Value_SetReal(out, real);
}

// Walks the whole text; with a map, adds each entry to it.
bool ParseEntries(const char* text, CDS_Map* map) {
    DynValue key = Value_Undefined();
    DynValue value = Value_Undefined();
    const char* p = text;
    bool valid = true;
    while (valid) {
        int flags = *p - '0';
        if (flags < 0 || flags > 3 || p[1] != ':') {
            valid = false;
            break;
        }
        Field keyField;
        Field valueField;
        p = ScanField(p + 2, &keyField);
        if (*p != ':') {
            valid = false;
            break;
        }
        p = ScanField(p + 1, &valueField);
        bool keyIsString = (flags & 1) != 0;
        bool valueIsString = (flags & 2) != 0;
        if (*p == ':' || !FieldValid(keyField, keyIsString) || !FieldValid(valueField, valueIsString)) {
            valid = false;
            break;
        }
        if (map) {
            FieldValue(keyField, keyIsString, &key);
            FieldValue(valueField, valueIsString, &value);
            map->Insert(&key, &value);
        }
        if (*p == '\0' || p[1] == '\0') break;
        ++p;
    }
    Value_Release(&key);
    Value_Release(&value);
    return valid;
}

}  // namespace

bool DsMap_ReadColonText(CDS_Map* map, const char* text) {
    if (!map || !text || !ParseEntries(text, nullptr)) return false;
    ParseEntries(text, map);
    return true;
}
