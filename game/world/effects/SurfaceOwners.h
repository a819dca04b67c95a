// Surfaces that belong to an instance: the light map and the refraction
// filter's frame copy. Instances of a room that ends are deleted without
// their Destroy event, so the surfaces they hold are released when the
// instance is deleted, whatever removed it.
#pragma once

#include "runtime/Game.h"

namespace effects {

// Records `surface` as the instance's own in the slot `v` (replacing what the
// slot held: a lost surface is simply forgotten).
void SurfaceOwners_Hold(rt::Ctx& c, rt::IVar v, const rt::Val& surface);
// The instance no longer owns what the slot held (it freed it itself).
void SurfaceOwners_Drop(rt::Ctx& c, rt::IVar v);
// Surfaces still held by live owners (tests, benchmarks).
int SurfaceOwners_Count();

}  // namespace effects
