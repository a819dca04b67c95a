// The numbered gamepad slots scripts read. Slots 0 to 3 are the controllers
// at the four player positions; slots 4 to 11 are eight joystick pads that
// stay in their slots for the whole run while the devices driving them come
// and go. Each pad keeps the current and the previous value of every button
// and axis, polled once per frame. Connecting and losing a pad reach the
// game as System Events. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class IniFile;

constexpr int32_t GAMEPAD_CONTROLLER_SLOTS = 4;
constexpr int32_t GAMEPAD_JOYSTICK_PADS = 8;
constexpr int32_t GAMEPAD_SLOT_COUNT = GAMEPAD_CONTROLLER_SLOTS + GAMEPAD_JOYSTICK_PADS;
constexpr int32_t GAMEPAD_CONTROLLER_BUTTONS = 16;
constexpr int32_t GAMEPAD_CONTROLLER_AXES = 4;
constexpr int32_t GAMEPAD_JOYSTICK_BUTTONS = 128;
constexpr int32_t GAMEPAD_JOYSTICK_AXES = 40;
constexpr int32_t GAMEPAD_DESCRIPTION_SIZE = 512;  // at most 511 bytes of text

// Index encoding of the reading operations.
constexpr int32_t GAMEPAD_AXIS_AS_BUTTON = 0x1000;  // in a button index: the rest is an axis
constexpr int32_t GAMEPAD_AXIS_NEGATIVE = 0x2000;   // with it: the axis's negative side
constexpr int32_t GAMEPAD_INDEX_IGNORED = 0x4000;
constexpr int32_t GAMEPAD_BUTTON_AS_AXIS = 0x1000;  // in an axis index: the rest is a button
constexpr int32_t GAMEPAD_AXIS_INVERT = 0x8000;

// The System Event number of the discovered and lost maps.
constexpr int32_t GAMEPAD_SYSTEM_EVENT = 75;

class CGamepad {
public:
    // All values zero, disconnected, threshold 0.5, no dead zone.
    CGamepad(int32_t buttonCount, int32_t axisCount);
    ~CGamepad();
    CGamepad(const CGamepad&) = delete;
    CGamepad& operator=(const CGamepad&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* block);

    bool ButtonDown(int32_t index) const;
    bool ButtonPressed(int32_t index) const;
    bool ButtonReleased(int32_t index) const;
    float ButtonValue(int32_t index) const;
    float AxisValue(int32_t index) const;
    // An axis read as a button against the given axis values.
    float AxisAsButton(int32_t index, const float* axes) const;
    // The counts while connected, 0 while not.
    int32_t ButtonCount() const;
    int32_t AxisCount() const;

    // The current values become the previous ones and these the current.
    void Update(const float* buttons, const float* axes);
    // Posts the discovered or lost event when the flag changes; losing the
    // pad clears its values.
    void SetConnected(bool connected);
    // Ignores null; keeps at most 511 bytes.
    void SetDescription(const char* text);
    // Each clamped to 0..1.
    void SetVibration(float left, float right);
    // Pads here have no light.
    void SetColour(uint32_t colour);
    void ClearValues();

    bool m_connected = false;
    int32_t m_buttonCount;
    int32_t m_axisCount;
    float* m_buttonsPrevious;
    float* m_buttons;
    float* m_axes;
    float* m_axesPrevious;
    float m_buttonThreshold = 0.5f;
    float m_axisDeadZone = 0.0f;
    float m_motorLeft = 0.0f;
    float m_motorRight = 0.0f;
    char m_description[GAMEPAD_DESCRIPTION_SIZE] = {};
};

// The slot table: GAMEPAD_SLOT_COUNT pads after Gamepad_Init
// (GAMEPAD_CONTROLLER_SLOTS with "-nodirectinput"), none before it and after
// Gamepad_End.
struct GamepadSlotTable {
    int32_t count;
    CGamepad** pads;
};
extern GamepadSlotTable GamepadSlots;

// The pad of a slot, or null outside the table.
CGamepad* Gamepad_Get(int32_t slot);
// The slot a pad sits in, -1 when it is in none.
int32_t Gamepad_SlotOf(const CGamepad* pad);

// Starts the controller services when the platform has them; at most once
// per process (the built-in registration runs it).
void Gamepad_LoadXInput();
// True when the controller services started.
bool Gamepad_IsSupported();
// Prints the one-time console warning when they did not.
void Gamepad_WarnNoXInput();

// Creates the slots after the main window exists and sets up the attached
// joysticks; the number set up, or -1 with "-nodirectinput".
int32_t Gamepad_Init();
// The per-frame poll of every pad (the input update).
void Gamepad_Poll();
// Controllers at the player positions: connects the ones that answer,
// disconnects the ones that stopped.
void Gamepad_ScanXInput();
// Joysticks: keeps the devices still attached, sets up new ones on free
// pads, gives the pads of vanished ones back.
void Gamepad_RescanDirectInput();
// What a device change runs: the legacy joystick presence check, the
// controller scan and, unless "-nodirectinput", the joystick rescan.
void Gamepad_OnDevicesChanged();
// A "gamepad discovered" event for every connected slot (game restart).
void Gamepad_PostDiscoveredEvents();
// Frees every pad and device (game end); the controller services stay up.
void Gamepad_End();
// Nothing to read from the engine options file.
void Gamepad_ReadOptions(IniFile* options);
