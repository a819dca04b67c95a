// The devices behind the slots: start-up, the per-frame poll, the scans on
// device changes, and shutdown. Controllers sit at fixed player positions;
// joysticks come and go, each driving one of eight pads handed out from a
// pool, so a pad stays in its slot while its device changes.
#include <cstring>

#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Joystick.h"
#include "IO/Gamepad_Layout.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadState.h"
#include "host/input/Input.h"

namespace {

constexpr const char* TAG_GAMEPAD = "Files/IO/Gamepad_Class";
// The game header's function-usage bit that says the game reads gamepads.
constexpr uint64_t FUNCTION_USAGE_GAMEPAD = 4;

// One attached joystick.
struct DInputPadEntry {
    DInputPadEntry* next;
    int32_t id;
    input::JoystickDevice* device;
    int32_t buttonCount;
    input::JoystickState state;
    char* productName;  // memory-manager copy
    CGamepad* pad;      // null when no pad was free
};

// The live device list; new entries go to its head.
DInputPadEntry* g_devices = nullptr;

// Free joystick pads; the top is handed out next.
struct DInputPadPool {
    CGamepad* pads[GAMEPAD_JOYSTICK_PADS];
    int32_t count;
};
DInputPadPool g_pool = {};

bool g_loadTried = false;
bool g_supported = false;
bool g_warned = false;

// The values of one poll, reused by every pad.
float g_buttons[GAMEPAD_JOYSTICK_BUTTONS];
float g_axes[GAMEPAD_JOYSTICK_AXES];

bool JoysticksOn() { return !g_CommandLine.noDirectInput; }

bool ControllersRead() {
    return g_supported && (g_GameHeader.functionClassification & FUNCTION_USAGE_GAMEPAD) != 0;
}

CGamepad* PoolTake() { return g_pool.count > 0 ? g_pool.pads[--g_pool.count] : nullptr; }

void PoolGiveBack(CGamepad* pad) {
    if (g_pool.count < GAMEPAD_JOYSTICK_PADS) g_pool.pads[g_pool.count++] = pad;
}

char* CopyName(const char* text) {
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_GAMEPAD, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

// Enumeration: every device found goes to the head of the list being built.
void AddEntry(const input::JoystickInfo& info, void* context) {
    auto** head = static_cast<DInputPadEntry**>(context);
    auto* entry = static_cast<DInputPadEntry*>(MemoryManager_Alloc(sizeof(DInputPadEntry), TAG_GAMEPAD, __LINE__, true));
    entry->id = info.id;
    entry->productName = CopyName(info.name);
    entry->next = *head;
    *head = entry;
}

void FreeEntry(DInputPadEntry* entry) {
    input::Joystick_Close(entry->device);
    MemoryManager_Free(entry->productName);
    MemoryManager_Free(entry);
}

bool SetupDevice(DInputPadEntry* entry) {
    entry->device = input::Joystick_Open(entry->id);
    if (!entry->device) return false;
    entry->buttonCount = input::Joystick_ButtonCount(entry->device);
    return true;
}

// Sets up every entry of the list, dropping those that fail; the number kept.
int32_t SetupAll(DInputPadEntry** head) {
    int32_t count = 0;
    for (DInputPadEntry** link = head; *link;) {
        DInputPadEntry* entry = *link;
        if (SetupDevice(entry)) {
            ++count;
            link = &entry->next;
        } else {
            *link = entry->next;
            FreeEntry(entry);
        }
    }
    return count;
}

// Unlinks the entry of that device from the list; null when it is not there.
DInputPadEntry* TakeById(DInputPadEntry** head, int32_t id) {
    for (DInputPadEntry** link = head; *link; link = &(*link)->next) {
        DInputPadEntry* entry = *link;
        if (entry->id == id) {
            *link = entry->next;
            entry->next = nullptr;
            return entry;
        }
    }
    return nullptr;
}

void MakeSlots(int32_t count) {
    GamepadSlots.pads =
        static_cast<CGamepad**>(MemoryManager_Alloc(size_t(count) * sizeof(CGamepad*), TAG_GAMEPAD, __LINE__, true));
    GamepadSlots.count = count;
    for (int32_t i = 0; i < GAMEPAD_CONTROLLER_SLOTS; ++i)
        GamepadSlots.pads[i] = new CGamepad(GAMEPAD_CONTROLLER_BUTTONS, GAMEPAD_CONTROLLER_AXES);
}

const char* ControllerDescription(int kind) {
    switch (kind) {
        case input::KIND_GAMEPAD: return "Xbox 360 Controller (XInput STANDARD GAMEPAD)";
        case input::KIND_WHEEL: return "Xbox 360 Controller (XInput WHEEL)";
        case input::KIND_ARCADE_STICK: return "Xbox 360 Controller (XInput ARCADE STICK)";
        case input::KIND_FLIGHT_STICK: return "Xbox 360 Controller (XInput FLIGHT STICK)";
        case input::KIND_DANCE_PAD: return "Xbox 360 Controller (XInput DANCE PAD)";
        case input::KIND_GUITAR: return "Xbox 360 Controller (XInput GUITAR)";
        case input::KIND_DRUM_KIT: return "Xbox 360 Controller (XInput DRUM KIT)";
        default: return nullptr;
    }
}

void PollJoysticks() {
    for (DInputPadEntry* entry = g_devices; entry; entry = entry->next) {
        if (!input::Joystick_Read(entry->device, &entry->state)) {
            if (entry->pad) entry->pad->SetConnected(false);
            continue;
        }
        if (!entry->pad) continue;
        Gamepad_JoystickValues(entry->state, entry->buttonCount, g_buttons, g_axes);
        entry->pad->Update(g_buttons, g_axes);
        entry->pad->SetConnected(true);
    }
}

void PollControllers() {
    for (int32_t i = 0; i < GAMEPAD_CONTROLLER_SLOTS; ++i) {
        CGamepad* pad = GamepadSlots.pads[i];
        if (!pad->m_connected) continue;
        input::ControllerState state;
        if (!input::Controller_GetState(i, &state)) {
            pad->SetDescription("");
            pad->SetConnected(false);
            continue;
        }
        Gamepad_ControllerValues(state, g_buttons, g_axes);
        pad->Update(g_buttons, g_axes);
        input::Controller_SetRumble(i, uint16_t(pad->m_motorLeft * 65535.0f), uint16_t(pad->m_motorRight * 65535.0f));
    }
}

}  // namespace

void Gamepad_LoadXInput() {
    if (g_loadTried) return;
    g_loadTried = true;
    g_supported = input::Start();
}

bool Gamepad_IsSupported() { return g_supported; }

void Gamepad_WarnNoXInput() {
    if (g_supported || g_warned) return;
    g_warned = true;
    g_RunnerConsole->Output("!!!!! xinput1_3.dll not found. Gamepad support disabled\n");
}

int32_t Gamepad_Init() {
    if (GamepadSlots.count > 0) Gamepad_End();
    input::Refresh();
    if (!JoysticksOn()) {
        MakeSlots(GAMEPAD_CONTROLLER_SLOTS);
        Gamepad_ScanXInput();
        return -1;
    }

    int32_t devices = -1;
    DInputPadEntry* list = nullptr;
    if (input::IsStarted() && input::Joystick_Enumerate(AddEntry, &list)) devices = SetupAll(&list);
    g_devices = list;

    CGamepad* pads[GAMEPAD_JOYSTICK_PADS];
    for (CGamepad*& pad : pads) pad = new CGamepad(GAMEPAD_JOYSTICK_BUTTONS, GAMEPAD_JOYSTICK_AXES);
    g_pool.count = 0;
    for (int32_t k = GAMEPAD_JOYSTICK_PADS - 1; k >= 0; --k) PoolGiveBack(pads[k]);

    MakeSlots(GAMEPAD_SLOT_COUNT);
    for (DInputPadEntry* entry = g_devices; entry; entry = entry->next) {
        entry->pad = PoolTake();
        if (!entry->pad) break;
        entry->pad->SetDescription(entry->productName);
    }
    for (int32_t k = 0; k < GAMEPAD_JOYSTICK_PADS; ++k) GamepadSlots.pads[GAMEPAD_CONTROLLER_SLOTS + k] = pads[k];

    Gamepad_ScanXInput();
    return devices;
}

void Gamepad_Poll() {
    if (GamepadSlots.count == 0) return;
    input::Update();
    if (JoysticksOn()) PollJoysticks();
    if (ControllersRead()) PollControllers();
}

void Gamepad_ScanXInput() {
    if (!ControllersRead() || GamepadSlots.count < GAMEPAD_CONTROLLER_SLOTS) return;
    for (int32_t i = 0; i < GAMEPAD_CONTROLLER_SLOTS; ++i) {
        CGamepad* pad = GamepadSlots.pads[i];
        input::ControllerState state;
        if (!input::Controller_GetState(i, &state)) {
            if (pad->m_connected) pad->SetDescription("");
            pad->SetConnected(false);
            continue;
        }
        if (pad->m_connected) continue;
        pad->SetConnected(true);
        int kind = 0;
        if (input::Controller_GetKind(i, &kind)) pad->SetDescription(ControllerDescription(kind));
    }
}

void Gamepad_RescanDirectInput() {
    if (GamepadSlots.count == 0 || !JoysticksOn() || !input::IsStarted()) return;
    DInputPadEntry* fresh = nullptr;
    if (!input::Joystick_Enumerate(AddEntry, &fresh)) return;

    DInputPadEntry* remaining = g_devices;
    g_devices = nullptr;
    for (DInputPadEntry* entry = fresh; entry;) {
        DInputPadEntry* next = entry->next;
        if (DInputPadEntry* kept = TakeById(&remaining, entry->id)) {
            kept->next = g_devices;
            g_devices = kept;
            FreeEntry(entry);
        } else if (!SetupDevice(entry)) {
            FreeEntry(entry);
        } else {
            entry->next = g_devices;
            g_devices = entry;
            entry->pad = PoolTake();
            if (entry->pad) {
                entry->pad->SetDescription(entry->productName);
                entry->pad->SetConnected(true);
            }
        }
        entry = next;
    }
    while (remaining) {
        DInputPadEntry* gone = remaining;
        remaining = gone->next;
        if (gone->pad) {
            gone->pad->SetConnected(false);
            gone->pad->SetDescription("");
            PoolGiveBack(gone->pad);
        }
        FreeEntry(gone);
    }
}

void Gamepad_OnDevicesChanged() {
    Joystick_OnDevicesChanged();
    input::Refresh();
    Gamepad_ScanXInput();
    if (JoysticksOn()) Gamepad_RescanDirectInput();
}

void Gamepad_End() {
    for (int32_t i = 0; i < GamepadSlots.count; ++i) delete GamepadSlots.pads[i];
    MemoryManager_Free(GamepadSlots.pads);
    GamepadSlots = {0, nullptr};
    while (g_devices) {
        DInputPadEntry* entry = g_devices;
        g_devices = entry->next;
        FreeEntry(entry);
    }
    g_pool.count = 0;
    input::CloseAll();
    Joystick_Reset();
}

void Gamepad_ReadOptions(IniFile*) {}
