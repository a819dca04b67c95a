// What the bombs, the power bomb's blast and the charge-bomb burst share.
#pragma once

// The detonation of a lying or flying bomb: its explosion, sound and light,
// bubbles when it lies under the liquid's surface, and its end.
void Bomb_Detonate(rt::Ctx& c);

// What a bomb explosion or a blast quarter does to the block it overlaps
// (the collision's other instance), as the block: a solid showing one of
// the weaknesses a bomb cannot break is uncovered; a shot block breaks
// with its link group; the other kinds a blast reaches break.
void Blast_RevealBlock(rt::Ctx& c);
void Blast_BreakShotBlock(rt::Ctx& c);
void Blast_BreakBlock(rt::Ctx& c);

// A blast's collision event with a block kind it breaks.
#define BLAST_BREAKS(OBJECT, BLOCK, ROUTINE)                                        \
    void qvl_Object_##OBJECT##_Collision_##BLOCK(CInstance* self, CInstance* other) { \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Collision_" #BLOCK};          \
        ROUTINE(c);                                                                  \
    }
