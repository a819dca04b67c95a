// The item location table: the 88 places in the world where a major upgrade
// or an expansion tank lies, in table order (majors, then the missile, super
// missile, energy and power bomb tank locations). Each location is named by
// its home item and held in one variable of oControl.
#pragma once

#include <cstdint>

namespace modifiers {

struct ItemLocation {
    int32_t number;        // the location's home item
    rt::IVar variable;     // of oControl: the item that lies there now
    const rt::Asset* pickup;  // the pickup object of the home item
};

constexpr int LOCATION_COUNT = 88;
extern const ItemLocation LOCATIONS[LOCATION_COUNT];

// The location of the number truncated toward zero; null when none, and
// for a value that is no number.
const ItemLocation* LocationOf(const rt::Val& n);

}  // namespace modifiers
