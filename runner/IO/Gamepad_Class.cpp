#include "IO/Gamepad_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "IO/LoadSaveFOpen_Async.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Data_Structures.h"

GamepadSlotTable GamepadSlots = {0, nullptr};

namespace {

constexpr const char* TAG_GAMEPAD = "Files/IO/Gamepad_Class";

float* NewValues(int32_t count) {
    return static_cast<float*>(MemoryManager_Alloc(size_t(count) * sizeof(float), TAG_GAMEPAD, __LINE__, true));
}

void PostConnectionEvent(const CGamepad* pad, bool connected) {
    const int32_t map = CreateDsMap(2, "event_type", 0.0, connected ? "gamepad discovered" : "gamepad lost",
                                    "pad_index", double(Gamepad_SlotOf(pad)), static_cast<const char*>(nullptr));
    CreateAsyncEventWithDsMap(map, GAMEPAD_SYSTEM_EVENT);
}

}  // namespace

void* CGamepad::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_GAMEPAD, __LINE__, true); }

void CGamepad::operator delete(void* block) { MemoryManager_Free(block); }

CGamepad::CGamepad(int32_t buttonCount, int32_t axisCount)
    : m_buttonCount(buttonCount),
      m_axisCount(axisCount),
      m_buttonsPrevious(NewValues(buttonCount)),
      m_buttons(NewValues(buttonCount)),
      m_axes(NewValues(axisCount)),
      m_axesPrevious(NewValues(axisCount)) {
    g_RunnerConsole->Output("GAMEPAD: %d axis values (last) at 0x%llx\n", axisCount,
                            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(m_axesPrevious)));
}

CGamepad::~CGamepad() {
    MemoryManager_Free(m_buttonsPrevious);
    MemoryManager_Free(m_buttons);
    MemoryManager_Free(m_axes);
    MemoryManager_Free(m_axesPrevious);
}

float CGamepad::AxisAsButton(int32_t index, const float* axes) const {
    index &= ~(GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_INDEX_IGNORED);
    const bool negative = (index & GAMEPAD_AXIS_NEGATIVE) != 0;
    index &= ~GAMEPAD_AXIS_NEGATIVE;
    if (index >= m_axisCount) return 0.0f;
    const float v = axes[index];
    if (negative) return v < -m_axisDeadZone ? std::fabs(v) : 0.0f;
    return v > m_axisDeadZone ? v : 0.0f;
}

bool CGamepad::ButtonDown(int32_t index) const {
    if (index < 0) return false;
    if (index & GAMEPAD_AXIS_AS_BUTTON) return AxisAsButton(index, m_axes) >= m_buttonThreshold;
    return index < m_buttonCount && m_buttons[index] >= m_buttonThreshold;
}

bool CGamepad::ButtonPressed(int32_t index) const {
    if (index < 0) return false;
    if (index & GAMEPAD_AXIS_AS_BUTTON)
        return AxisAsButton(index, m_axes) >= m_buttonThreshold &&
               AxisAsButton(index, m_axesPrevious) < m_buttonThreshold;
    return index < m_buttonCount && m_buttons[index] >= m_buttonThreshold &&
           m_buttonsPrevious[index] < m_buttonThreshold;
}

bool CGamepad::ButtonReleased(int32_t index) const {
    if (index < 0) return false;
    if (index & GAMEPAD_AXIS_AS_BUTTON)
        return AxisAsButton(index, m_axes) < m_buttonThreshold &&
               AxisAsButton(index, m_axesPrevious) >= m_buttonThreshold;
    return index < m_buttonCount && m_buttons[index] < m_buttonThreshold &&
           m_buttonsPrevious[index] >= m_buttonThreshold;
}

float CGamepad::ButtonValue(int32_t index) const {
    if (index < 0) return 0.0f;
    if (index & GAMEPAD_AXIS_AS_BUTTON) return AxisAsButton(index, m_axes);
    return index < m_buttonCount ? m_buttons[index] : 0.0f;
}

float CGamepad::AxisValue(int32_t index) const {
    if (index < 0) return 0.0f;
    if (index & GAMEPAD_BUTTON_AS_AXIS) {
        index &= ~GAMEPAD_BUTTON_AS_AXIS;
        return index < m_buttonCount ? m_buttons[index] : 0.0f;
    }
    float sign = 1.0f;
    if (index & GAMEPAD_AXIS_INVERT) {
        sign = -1.0f;
        index &= ~GAMEPAD_AXIS_INVERT;
    }
    if (index >= m_axisCount) return 0.0f;
    float v = m_axes[index];
    const float dz = m_axisDeadZone;
    if (dz > 0.0f) {
        // A dead zone of 1 leaves nothing to scale into.
        if (std::fabs(v) < dz || dz >= 1.0f) return 0.0f;
        const float scaled = (std::fabs(v) - dz) / (1.0f - dz);
        v = v < 0.0f ? -scaled : scaled;
    }
    return v * sign;
}

int32_t CGamepad::ButtonCount() const { return m_connected ? m_buttonCount : 0; }

int32_t CGamepad::AxisCount() const { return m_connected ? m_axisCount : 0; }

void CGamepad::Update(const float* buttons, const float* axes) {
    std::memcpy(m_buttonsPrevious, m_buttons, size_t(m_buttonCount) * sizeof(float));
    std::memcpy(m_buttons, buttons, size_t(m_buttonCount) * sizeof(float));
    std::memcpy(m_axesPrevious, m_axes, size_t(m_axisCount) * sizeof(float));
    std::memcpy(m_axes, axes, size_t(m_axisCount) * sizeof(float));
}

void CGamepad::SetConnected(bool connected) {
    if (connected == m_connected) return;
    m_connected = connected;
    PostConnectionEvent(this, connected);
    if (!connected) ClearValues();
}

void CGamepad::SetDescription(const char* text) {
    if (!text || std::strcmp(text, m_description) == 0) return;
    const size_t length = std::strlen(text);
    size_t n = std::min(length, size_t(GAMEPAD_DESCRIPTION_SIZE - 1));
    // The cut falls on a character boundary.
    if (n < length)
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(m_description, text, n);
    m_description[n] = '\0';
}

void CGamepad::SetVibration(float left, float right) {
    m_motorLeft = std::clamp(left, 0.0f, 1.0f);
    m_motorRight = std::clamp(right, 0.0f, 1.0f);
}

void CGamepad::SetColour(uint32_t) {}

void CGamepad::ClearValues() {
    std::memset(m_buttonsPrevious, 0, size_t(m_buttonCount) * sizeof(float));
    std::memset(m_buttons, 0, size_t(m_buttonCount) * sizeof(float));
    std::memset(m_axes, 0, size_t(m_axisCount) * sizeof(float));
    std::memset(m_axesPrevious, 0, size_t(m_axisCount) * sizeof(float));
}

CGamepad* Gamepad_Get(int32_t slot) {
    if (slot < 0 || slot >= GamepadSlots.count) return nullptr;
    return GamepadSlots.pads[slot];
}

int32_t Gamepad_SlotOf(const CGamepad* pad) {
    for (int32_t i = 0; i < GamepadSlots.count; ++i)
        if (GamepadSlots.pads[i] == pad) return i;
    return -1;
}

void Gamepad_PostDiscoveredEvents() {
    for (int32_t i = 0; i < GamepadSlots.count; ++i) {
        const CGamepad* pad = GamepadSlots.pads[i];
        if (pad && pad->m_connected) PostConnectionEvent(pad, true);
    }
}
