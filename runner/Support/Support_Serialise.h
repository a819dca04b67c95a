// Value records inside a CStream and the hex texts of the data structures
// (the write and read built-ins of every kind). Save games keep their data
// this way, so the layouts are fixed: little-endian fields, each text the
// upper-case hex of the stream's bytes beginning with a format id.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class CDS_Map;
class CStream;

// Record versions: 0 current; 1 the legacy layout (kind word, real and
// string for every value); 2 the layout of the older format ids.
constexpr int SERIALISE_VERSION_CURRENT = 0;
constexpr int SERIALISE_VERSION_LEGACY = 1;
constexpr int SERIALISE_VERSION_OLD = 2;

// Appends one record in the current version.
void WriteValue(CStream* stream, const DynValue* value);

// Releases the value and reads one record into it. A record that cannot be
// genuine (a negative count, or one larger than the bytes left could hold)
// leaves the value undefined and gives false; the stream is then out of
// step and the rest of its records mean nothing. Reads past the end give
// zeros, as every stream read does.
bool ReadValue(DynValue* value, CStream* stream, int version);

// Walks one record without building it: the same checks as ReadValue and
// no allocation. Readers check a whole text this way before they change
// the structure they fill.
bool SkipValue(CStream* stream, int version);

// Whether `count` records, each at least one 32-bit word, can still come
// from the stream: the test made before a count read from a text sizes
// anything.
bool Serialise_CountFits(const CStream* stream, int64_t count);

// The older map text: entries "<flag digit>:<key field>:<value field>"
// separated by ","; flag bit 0 makes the key, bit 1 the value a string
// (its bytes as hex pairs), else a real (up to 16 hex digits, the most
// significant byte first, missing bytes zero). Keys may repeat. A text that
// does not keep to this adds nothing and gives false.
bool DsMap_ReadColonText(CDS_Map* map, const char* text);
