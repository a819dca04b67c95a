// What the Array members share: "length" and elements of `this` read,
// tested, written and deleted through the object protocol by decimal name.
#pragma once

#include <cstdint>

#include "Code/Value.h"

class ZqObjectBase;

namespace js_array {

// The decimal text of an index.
struct ElementName {
    char text[16];
    explicit ElementName(uint32_t index);
};

// "length" of the object as an unsigned or signed 32-bit integer.
uint32_t ReadLength(ZqObjectBase* object);
// Element k by [[Get]] into out as a counted copy (out holds nothing before).
void GetElement(ZqObjectBase* object, uint32_t k, DynValue* out);
// Element k exists on the object or its chain.
bool HasElement(ZqObjectBase* object, uint32_t k);
// [[Put]] of element k and of "length", throw flag off.
void PutElement(ZqObjectBase* object, uint32_t k, DynValue* value);
void PutLength(ZqObjectBase* object, double length);
// [[Delete]] of element k under the throw flag.
void DeleteElement(ZqObjectBase* object, uint32_t k);
// Defines element k of a new result Array with all attribute bits.
void DefineResultElement(ZqObjectBase* array, uint32_t k, const DynValue* value);

// An argument, undefined beyond argc.
inline DynValue ArgAt(int argc, DynValue* args, int index) {
    return index < argc ? args[index] : Value_Undefined();
}

}  // namespace js_array
