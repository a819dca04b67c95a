// One frame of an input recording: the step state of one input update in a
// fixed little-endian layout of IO_FRAME_BYTES bytes.
#pragma once

#include <cstdint>

#include "IO/IO_Main.h"

void IO_EncodeFrame(const IO_StepState& state, uint8_t* frame);
// Reads a frame into the state; false, with the state untouched, when the
// bytes cannot be a frame (flags other than 0 and 1, a text without its
// terminator, a key or button out of range).
bool IO_DecodeFrame(const uint8_t* frame, IO_StepState* state);
