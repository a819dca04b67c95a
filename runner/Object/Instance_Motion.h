// What the game step does to an instance's motion and animation each step.
// The motion, bounding-box, collision and save operations themselves are
// members of CInstance (Object/Instance.h).
#pragma once

#include "Object/Instance.h"

// image_index += image_speed (scaled by the sprite's playback speed over the
// game speed in the new asset format); an index whose truncation reaches the
// frame count, or that drops below 0, wraps by one frame count and raises
// Animation End. An instance without a sprite has 0 frames, so it wraps, and
// raises the event, every step.
void Instance_AdvanceAnimation(CInstance* instance);
