// What the firing control and the release shot share: the shot direction of
// an aim and the poses a shot may leave from.
#pragma once

// Calls `script` with the direction of the player's aimdirection (0 right,
// 1 left, 2 up-right, 3 up-left, 4 down-right, 5 down-left, 6 up, 7 down);
// an aim outside 0 to 7 calls nothing.
void Fire_Aimed(rt::Ctx& c, const rt::Script& script);

// The upright poses a press or release shot leaves from: standing, running,
// ducking, a straight jump, and the queen's grip on its third frame.
bool Fire_UprightPose(rt::Ctx& c);
// Hanging from a ledge and aiming away from the wall.
bool Fire_GripPose(rt::Ctx& c);
