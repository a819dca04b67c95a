// The test the controller and the input layer make of flags, switches and
// counts: a value is set when its whole part (cut toward zero) is above 0,
// so 0.7 is not set though it is on in a plain condition.
#pragma once

#include "runtime/Game.h"

inline bool IsSet(const rt::Val& v) { return rt::tr(v) && v > 0; }
