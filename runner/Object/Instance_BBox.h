// The conversions the bounding box and the collision tests share.
#pragma once

#include <cstdint>

class CInstance;
class CSprite;

// The sprite whose box and masks an instance collides with: its mask when
// mask_index is 0 or more, else its sprite; null when that names no sprite.
CSprite* Instance_GetMaskSprite(const CInstance* instance);

// To the nearest integer, ties to even; saturated at the 32-bit limits, NaN
// as 0, so a wild position cannot make a wild conversion.
int32_t Instance_RoundCoordinate(double value);
// Toward zero, saturated the same way.
int32_t Instance_TruncateCoordinate(double value);
// The bounding box's conversion: rounding, or truncation in spatial mode.
int32_t Instance_BoxCoordinate(double value);

// The frame a precise test looks at: image_index toward zero, saturated.
int32_t Instance_MaskFrame(const CInstance* instance);
