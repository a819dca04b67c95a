#include "IO/IO_RecordFrame.h"

#include <cstring>

namespace {

constexpr size_t AT_LAST_CHAR = 0;
constexpr size_t AT_TEXT = 2;
constexpr size_t AT_LAST_KEY = AT_TEXT + 2 * IO_TEXT_UNITS;
constexpr size_t AT_CURRENT_KEY = AT_LAST_KEY + 4;
constexpr size_t AT_KEY_HELD = AT_CURRENT_KEY + 4;
constexpr size_t AT_KEY_RELEASED = AT_KEY_HELD + IO_KEY_COUNT;
constexpr size_t AT_KEY_PRESSED = AT_KEY_RELEASED + IO_KEY_COUNT;
constexpr size_t AT_MOUSE_LAST = AT_KEY_PRESSED + IO_KEY_COUNT;
constexpr size_t AT_MOUSE_CURRENT = AT_MOUSE_LAST + 4 * IO_MOUSE_DEVICES;
constexpr size_t AT_MOUSE_HELD = AT_MOUSE_CURRENT + 4 * IO_MOUSE_DEVICES;
constexpr size_t AT_MOUSE_RELEASED = AT_MOUSE_HELD + IO_MOUSE_FLAGS;
constexpr size_t AT_MOUSE_PRESSED = AT_MOUSE_RELEASED + IO_MOUSE_FLAGS;
constexpr size_t AT_WHEEL_UP = AT_MOUSE_PRESSED + IO_MOUSE_FLAGS;
constexpr size_t AT_WHEEL_DOWN = AT_WHEEL_UP + IO_MOUSE_DEVICES;
constexpr size_t AT_CURSOR = AT_WHEEL_DOWN + IO_MOUSE_DEVICES;
constexpr size_t AT_RAW_X = AT_CURSOR + 8;
constexpr size_t AT_RAW_Y = AT_RAW_X + 4;
static_assert(AT_KEY_HELD == 2060 && AT_MOUSE_LAST == 2828 && AT_WHEEL_UP == 2998 && AT_CURSOR == 3018);
static_assert(AT_RAW_Y + 4 == size_t(IO_FRAME_BYTES));

void PutU16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void PutS32(uint8_t* at, int32_t value) {
    uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}

uint16_t GetU16(const uint8_t* at) { return uint16_t(at[0] | (at[1] << 8)); }

int32_t GetS32(const uint8_t* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(at[i]) << (8 * i);
    return int32_t(v);
}

bool FlagsValid(const uint8_t* at, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (at[i] > 1) return false;
    return true;
}

bool TextTerminated(const uint8_t* frame) {
    for (int32_t i = 0; i < IO_TEXT_UNITS; ++i)
        if (GetU16(frame + AT_TEXT + 2 * i) == 0) return true;
    return false;
}

bool ButtonsValid(const uint8_t* at) {
    for (int32_t d = 0; d < IO_MOUSE_DEVICES; ++d)
        if (uint32_t(GetS32(at + 4 * d)) > uint32_t(IO_MOUSE_BUTTONS)) return false;
    return true;
}

}  // namespace

void IO_EncodeFrame(const IO_StepState& s, uint8_t* frame) {
    PutU16(frame + AT_LAST_CHAR, s.lastChar);
    for (int32_t i = 0; i < IO_TEXT_UNITS; ++i) PutU16(frame + AT_TEXT + 2 * i, s.text[i]);
    PutS32(frame + AT_LAST_KEY, s.lastKey);
    PutS32(frame + AT_CURRENT_KEY, s.currentKey);
    std::memcpy(frame + AT_KEY_HELD, s.keyHeld, IO_KEY_COUNT);
    std::memcpy(frame + AT_KEY_RELEASED, s.keyReleased, IO_KEY_COUNT);
    std::memcpy(frame + AT_KEY_PRESSED, s.keyPressed, IO_KEY_COUNT);
    for (int32_t d = 0; d < IO_MOUSE_DEVICES; ++d) {
        PutS32(frame + AT_MOUSE_LAST + 4 * d, s.mouseLast[d]);
        PutS32(frame + AT_MOUSE_CURRENT + 4 * d, s.mouseCurrent[d]);
    }
    std::memcpy(frame + AT_MOUSE_HELD, s.mouseHeld, IO_MOUSE_FLAGS);
    std::memcpy(frame + AT_MOUSE_RELEASED, s.mouseReleased, IO_MOUSE_FLAGS);
    std::memcpy(frame + AT_MOUSE_PRESSED, s.mousePressed, IO_MOUSE_FLAGS);
    std::memcpy(frame + AT_WHEEL_UP, s.wheelUp, IO_MOUSE_DEVICES);
    std::memcpy(frame + AT_WHEEL_DOWN, s.wheelDown, IO_MOUSE_DEVICES);
    PutS32(frame + AT_CURSOR, s.cursorX);
    PutS32(frame + AT_CURSOR + 4, s.cursorY);
    PutS32(frame + AT_RAW_X, s.rawMouseX);
    PutS32(frame + AT_RAW_Y, s.rawMouseY);
}

bool IO_DecodeFrame(const uint8_t* frame, IO_StepState* s) {
    bool valid = TextTerminated(frame) && uint32_t(GetS32(frame + AT_CURRENT_KEY)) < uint32_t(IO_KEY_COUNT) &&
                 FlagsValid(frame + AT_KEY_HELD, 3 * IO_KEY_COUNT) && ButtonsValid(frame + AT_MOUSE_LAST) &&
                 ButtonsValid(frame + AT_MOUSE_CURRENT) && FlagsValid(frame + AT_MOUSE_HELD, AT_CURSOR - AT_MOUSE_HELD);
    if (!valid) return false;

    s->lastChar = GetU16(frame + AT_LAST_CHAR);
    for (int32_t i = 0; i < IO_TEXT_UNITS; ++i) s->text[i] = GetU16(frame + AT_TEXT + 2 * i);
    s->lastKey = GetS32(frame + AT_LAST_KEY);
    s->currentKey = GetS32(frame + AT_CURRENT_KEY);
    std::memcpy(s->keyHeld, frame + AT_KEY_HELD, IO_KEY_COUNT);
    std::memcpy(s->keyReleased, frame + AT_KEY_RELEASED, IO_KEY_COUNT);
    std::memcpy(s->keyPressed, frame + AT_KEY_PRESSED, IO_KEY_COUNT);
    for (int32_t d = 0; d < IO_MOUSE_DEVICES; ++d) {
        s->mouseLast[d] = GetS32(frame + AT_MOUSE_LAST + 4 * d);
        s->mouseCurrent[d] = GetS32(frame + AT_MOUSE_CURRENT + 4 * d);
    }
    std::memcpy(s->mouseHeld, frame + AT_MOUSE_HELD, IO_MOUSE_FLAGS);
    std::memcpy(s->mouseReleased, frame + AT_MOUSE_RELEASED, IO_MOUSE_FLAGS);
    std::memcpy(s->mousePressed, frame + AT_MOUSE_PRESSED, IO_MOUSE_FLAGS);
    std::memcpy(s->wheelUp, frame + AT_WHEEL_UP, IO_MOUSE_DEVICES);
    std::memcpy(s->wheelDown, frame + AT_WHEEL_DOWN, IO_MOUSE_DEVICES);
    s->cursorX = GetS32(frame + AT_CURSOR);
    s->cursorY = GetS32(frame + AT_CURSOR + 4);
    s->rawMouseX = GetS32(frame + AT_RAW_X);
    s->rawMouseY = GetS32(frame + AT_RAW_Y);
    return true;
}
