// The randomizer's pools: runner lists of item numbers that a pass builds in
// a fixed order, shuffles, and draws from at their last position. Order is
// behaviour: equal pools and an equal generator state give equal placements.
#pragma once

#include <initializer_list>

namespace randomizer {

// A new list holding the numbers in order.
rt::Val NewList(rt::Ctx& c, std::initializer_list<int> numbers);
void Append(rt::Ctx& c, const rt::Val& list, std::initializer_list<int> numbers);
// The entry at the last position (undefined for an empty list).
rt::Val Last(rt::Ctx& c, const rt::Val& list);
// Sets the location variable of oControl to the last entry, then deletes it.
void DrawInto(rt::Ctx& c, const rt::Val& list, rt::IVar location);
void DrawInto(rt::Ctx& c, const rt::Val& list, std::initializer_list<rt::IVar> locations);
// Fills the locations, in order, with the plain draw from `list_locations`.
void DrawPool(rt::Ctx& c, std::initializer_list<rt::IVar> locations);

// The generator's seed on entry to a pass, and the seed the pass draws from:
// the clock's, or the manual seed when the player set one; `seed` records it.
rt::Val SeedPass(rt::Ctx& c);

}  // namespace randomizer
