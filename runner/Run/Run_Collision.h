// The collision pass of the game step: every overlapping couple of instances
// whose objects are joined by a collision event runs the events of both,
// with solid instances moved back to where they were before the step moved
// them. Outside spatial mode the pairs of objects built with the per-event
// lists are walked; in spatial mode the instances that moved search the
// spatial index.
#pragma once

class CInstance;

// One pass over the current room.
void HandleCollisions();

// Moves both instances back and runs their collision events, each with the
// other as `other`; when either is solid, both then move on along their
// paths and by their speeds and, if they still overlap, back once more.
void Collision_SolidResponse(CInstance* a, CInstance* b);

// Frees the spatial pass's pair array (game end); it is made again on need.
void Collision_Free();
