// Virtual controllers and joysticks for display-less input tests. Each device
// is attached on creation and detached when the owner goes; values set here
// reach the input layer at its next update. Tests that find a real device
// attached skip, since they count devices.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <deque>
#include <vector>

class VirtualDevices {
public:
    // What a controller's rumble callback received.
    struct Rumble {
        int calls = 0;
        Uint16 low = 0, high = 0;
    };

    VirtualDevices() = default;
    VirtualDevices(const VirtualDevices&) = delete;
    VirtualDevices& operator=(const VirtualDevices&) = delete;
    ~VirtualDevices() {
        while (!m_devices.empty()) Detach(m_devices.back().id);
    }

    // True when any device that is not ours is attached.
    static bool RealDevicePresent() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (!SDL_JoystickIsVirtual(i)) return true;
        return false;
    }

    // A device with the gamepad layout: 15 buttons (a, b, x, y, back, guide,
    // start, left stick, right stick, left shoulder, right shoulder, pad up,
    // down, left, right) and 6 axes (left x, left y, right x, right y, left
    // trigger, right trigger).
    SDL_JoystickID AddController() { return AddController(nullptr); }

    // The same, with its rumble recorded in the returned record. The record
    // lives as long as the owner: closing a rumbling device stops it through
    // the callback.
    const Rumble* AddRumblingController() {
        Rumble* rumble = &m_rumbles.emplace_back();
        AddController(rumble);
        return rumble;
    }

    SDL_JoystickID AddJoystick(const char* name, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = Uint16(axes);
        desc.nbuttons = Uint16(buttons);
        desc.nhats = Uint16(hats);
        desc.name = name;
        return Attach(desc);
    }

    void Detach(SDL_JoystickID id) {
        for (size_t k = 0; k < m_devices.size(); ++k) {
            if (m_devices[k].id != id) continue;
            SDL_JoystickClose(m_devices[k].handle);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            m_devices.erase(m_devices.begin() + long(k));
            return;
        }
    }

    void Axis(SDL_JoystickID id, int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(Handle(id), axis, value); }
    void Button(SDL_JoystickID id, int button, bool down) {
        SDL_JoystickSetVirtualButton(Handle(id), button, down ? 1 : 0);
    }
    void Hat(SDL_JoystickID id, int hat, Uint8 value) { SDL_JoystickSetVirtualHat(Handle(id), hat, value); }

private:
    struct Device {
        SDL_JoystickID id;
        SDL_Joystick* handle;
    };

    static int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
        auto* rumble = static_cast<Rumble*>(userdata);
        ++rumble->calls;
        rumble->low = low;
        rumble->high = high;
        return 0;
    }

    SDL_JoystickID AddController(Rumble* rumble) {
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = 15;
        desc.name = "Test Controller";
        desc.userdata = rumble;
        if (rumble) desc.Rumble = RecordRumble;
        return Attach(desc);
    }

    SDL_JoystickID Attach(const SDL_VirtualJoystickDesc& desc) {
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        if (index < 0) return -1;
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        m_devices.push_back({id, handle});
        return id;
    }

    SDL_Joystick* Handle(SDL_JoystickID id) const {
        for (const Device& d : m_devices)
            if (d.id == id) return d.handle;
        ADD_FAILURE() << "no virtual device " << id;
        return nullptr;
    }

    std::deque<Rumble> m_rumbles;
    std::vector<Device> m_devices;
};
