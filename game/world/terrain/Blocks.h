// The break that every breakable kind shares, in its parts: the chain and
// step blocks run them with their own additions in between.
#pragma once

// True when the block was already destroyed in this step.
bool Block_AlreadyBroken(rt::Ctx& c);
// Leaves an oDestroyedBlock of the type in the block's cell (its id in
// `block`) with the regrowth time given and the block's link group and
// delay; when it `regrows`, its alarm 0 is that time (-1 leaves it off).
void Block_LeaveRemnant(rt::Ctx& c, int type, const rt::Val& regentime, bool regrows);
// The break's sound, then the block destroys itself (and uncovers its tiles).
void Block_Crumble(rt::Ctx& c);
// The whole break of a plain kind.
void Block_Break(rt::Ctx& c, int type);
