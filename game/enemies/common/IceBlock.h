// The tumbling physics the frozen and the disabled copies share: gravity or
// buoyancy, bounces on the floor, slopes, ceiling and walls, the clamps, the
// pixel mover and the turn.
#pragma once

#include "enemies/common/Enemy.h"

struct IceBlockRules {
    bool liquid;      // buoyancy under a liquid surface
    bool shatters;    // a hard landing runs the copy's user event 0
    double floor;     // probe distances beyond the box
    double ceiling;
    double walls;
};

void IceBlock_Physics(rt::Ctx& c, const IceBlockRules& rules);

// A 16x16 terrain box centred on the origin, moved by the platform engine.
void IceBlock_Create(rt::Ctx& c);
