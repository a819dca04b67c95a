// What several of the cave species share: the debris a robot throws,
// the end of an enemy shot, and the terrain probes read as flags.
#pragma once

#include "enemies/common/Enemy.h"

// `count` debris pieces at the enemy's position.
void Species_Debris(rt::Ctx& c, int count);

// One hit in ten throws a debris piece.
void Species_HitDebris(rt::Ctx& c);

// A shot that hits the player hurts it through the projectile parent and
// ends.
void Species_ShotHitsPlayer(rt::Ctx& c);

// The one-shot effect a shot leaves where it ends.
void Species_Impact(rt::Ctx& c, const rt::Asset& sprite);

// A terrain probe of the platform engine at the given distance.
bool Species_Touches(rt::Ctx& c, const rt::Script& probe, double distance);

// A patroller turns back at a wall within 2 pixels ahead of it.
void Species_TurnAtWalls(rt::Ctx& c);

// The patrollers' turn timer: rearmed with `timer`, so a `timer` of 0 turns
// only once.
void Species_TimedTurn(rt::Ctx& c);

// The lava room while its lava is present.
bool Species_InLavaRoom(rt::Ctx& c);
