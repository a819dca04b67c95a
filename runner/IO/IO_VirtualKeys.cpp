// Virtual keys: screen rectangles in GUI coordinates that act as a key or a
// mouse button while a pointer presses them.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Base/IniFile.h"
#include "Buffer/IBuffer.h"
#include "Code/Code_Constant.h"
#include "IO/Gamepad_Class.h"
#include "IO/IO_Main.h"
#include "IO/IO_VirtualKeys.h"

namespace {

constexpr const char* TAG = "Files/IO/IO_Main";
// Only this many entries can be hit: the hit mask is one 32-bit word.
constexpr int32_t HITTABLE_KEYS = 32;
constexpr int32_t ENTRY_INTS = 10;

IO_WindowToGUI g_WindowToGUI = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

char* CopyText(const char* text) {
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MM_ALLOC(n + 1, TAG));
    std::memcpy(copy, text, n + 1);
    return copy;
}

// A key or button named after a constant ("VK_LEFT", "MB_RIGHT"), kept to
// its low byte.
int32_t ConstantCode(const char* name) {
    const DynValue* value = Code_Constant_Find(name);
    if (!value) return 0;
    DynValue copy = *value;
    return Value_GetInt32(&copy) & 0xFF;
}

int32_t KeyFromOptions(const char* text) {
    if (!text) return 0;
    if (std::strncmp(text, "VK_", 3) == 0) return ConstantCode(text);
    if (std::strncmp(text, "MB_", 3) == 0 || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
    return static_cast<unsigned char>(text[0]);
}

int32_t ButtonFromOptions(const char* text) {
    return text && std::strncmp(text, "MB_", 3) == 0 ? ConstantCode(text) : 0;
}

bool Hit(const VirtualKey& key, int32_t gx, int32_t gy) {
    return key.left <= gx && gx < key.right && key.top <= gy && gy < key.bottom;
}

// Sets the pressed, held and released flags a covered or uncovered entry
// gives this step.
void ApplyEdge(uint8_t* pressed, uint8_t* held, uint8_t* released, bool now, bool edge) {
    *pressed |= uint8_t(now && edge);
    *held |= uint8_t(now && !edge);
    *released |= uint8_t(!now && edge);
}

bool WriteInt(IBuffer* buffer, int32_t type, int32_t value) {
    DynValue v = Value_Real(value);
    return buffer->Write(type, &v) == BUFFER_OK;
}

bool ReadInt(IBuffer* buffer, int32_t type, int32_t* out) {
    DynValue v = Value_Undefined();
    if (buffer->Read(type, &v) != BUFFER_OK) return false;
    *out = Value_GetInt32(&v);
    Value_Release(&v);
    return true;
}

bool ReadEntry(IBuffer* buffer, VirtualKey* key) {
    int32_t flags = 0, index = 0;
    int32_t ints[ENTRY_INTS];
    if (!ReadInt(buffer, buffer_s16, &flags) || !ReadInt(buffer, buffer_s16, &index)) return false;
    for (int32_t& value : ints)
        if (!ReadInt(buffer, buffer_s32, &value)) return false;
    *key = {uint16_t(flags), uint16_t(index), ints[0], ints[1], ints[2], ints[3], ints[4],
            ints[5], ints[6], ints[7], ints[8], ints[9]};
    return true;
}

}  // namespace

VirtualKeyTable g_VirtualKeys = {};

void IO_CreateVirtualKeys() {
    IO_FreeVirtualKeys();
    g_VirtualKeys.entries = static_cast<VirtualKey*>(MM_ALLOC_ZERO(sizeof(VirtualKey) * IO_VIRTUAL_KEY_MAX, TAG));
    g_VirtualKeys.count = IO_VIRTUAL_KEY_MAX;
    for (int32_t i = 0; i < IO_VIRTUAL_KEY_MAX; ++i) g_VirtualKeys.entries[i].index = uint16_t(i);
}

void IO_FreeVirtualKeys() {
    MemoryManager_Free(g_VirtualKeys.entries);
    g_VirtualKeys.entries = nullptr;
    g_VirtualKeys.count = 0;
}

void IO_FreeVirtualKeyTexture() {
    MemoryManager_Free(g_VirtualKeys.textureName);
    g_VirtualKeys.textureName = nullptr;
}

void IO_SetWindowToGUI(const IO_WindowToGUI& transform) { g_WindowToGUI = transform; }

void IO_ReadVirtualButtons(IniFile* options) {
    int32_t count = options->ReadInt("IO_VIRTUAL_BUTTONS", "NUM_BUTTONS", 0);
    IO_FreeVirtualKeyTexture();
    if (const char* texture = options->ReadString("IO_VIRTUAL_BUTTONS", "TEXTURE", nullptr))
        g_VirtualKeys.textureName = CopyText(texture);
    for (int32_t i = 0; i < count; ++i) {
        int32_t free = IO_FindFreeVirtualKey();
        // Once the table is full every later button is skipped as well.
        if (free < 0) break;
        char section[32];
        std::snprintf(section, sizeof section, "IO_BUTTON_%d", i);
        VirtualKey& key = g_VirtualKeys.entries[free];
        key.left = options->ReadInt(section, "X", 0);
        key.top = options->ReadInt(section, "Y", 0);
        key.width = options->ReadInt(section, "W", 0);
        key.height = options->ReadInt(section, "H", 0);
        key.u = options->ReadInt(section, "U", 0);
        key.v = options->ReadInt(section, "V", 0);
        key.right = key.left + key.width;
        key.bottom = key.top + key.height;
        key.key = KeyFromOptions(options->ReadString(section, "KEY", nullptr));
        key.button = ButtonFromOptions(options->ReadString(section, "BUTTON", nullptr));
        key.flags = VIRTUAL_KEY_ACTIVE;
    }
    Gamepad_ReadOptions(options);
}

int32_t IO_FindFreeVirtualKey() {
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i)
        if (g_VirtualKeys.entries[i].flags == 0) return i;
    return -1;
}

void IO_DeleteVirtualKey(int32_t index) {
    if (index >= 0 && index < g_VirtualKeys.count) g_VirtualKeys.entries[index].flags = 0;
}

void IO_ResetVirtualKeys() {
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) g_VirtualKeys.entries[i].flags = 0;
}

void IO_UpdateVirtualKeys() {
    if (!g_VirtualKeys.entries) return;
    int32_t hittable = g_VirtualKeys.count < HITTABLE_KEYS ? g_VirtualKeys.count : HITTABLE_KEYS;
    uint32_t hits = 0;
    for (int32_t slot = 0; slot < IO_POINTER_SLOTS; ++slot) {
        IO_PointerSlot pointer = IO_GetPointerSlot(true, slot);
        if (!(pointer.state & 0x80000000u)) continue;
        const IO_WindowToGUI& m = g_WindowToGUI;
        int32_t gx = int32_t(m.m11 * float(pointer.x) + m.m21 * float(pointer.y) + m.m41);
        int32_t gy = int32_t(m.m12 * float(pointer.x) + m.m22 * float(pointer.y) + m.m42);
        for (int32_t i = 0; i < hittable; ++i) {
            const VirtualKey& key = g_VirtualKeys.entries[i];
            if ((key.flags & VIRTUAL_KEY_ACTIVE) && Hit(key, gx, gy)) hits |= 1u << i;
        }
        pointer.state = 0;
        IO_SetPointerSlot(true, slot, pointer);
    }

    uint32_t changed = hits ^ g_IOStep.previousVirtualMask;
    for (int32_t i = 0; i < hittable; ++i) {
        const VirtualKey& key = g_VirtualKeys.entries[i];
        if (!(key.flags & VIRTUAL_KEY_ACTIVE)) continue;
        bool now = (hits >> i) & 1, edge = (changed >> i) & 1;
        if (key.key != 0) {
            if (uint32_t(key.key) >= uint32_t(IO_KEY_COUNT)) continue;
            ApplyEdge(&g_IOStep.keyPressed[key.key], &g_IOStep.keyHeld[key.key], &g_IOStep.keyReleased[key.key], now, edge);
        } else if (key.button >= 1 && key.button <= IO_MOUSE_BUTTONS) {
            int32_t b = key.button - 1;
            ApplyEdge(&g_IOStep.mousePressed[b], &g_IOStep.mouseHeld[b], &g_IOStep.mouseReleased[b], now, edge);
        }
    }
    g_IOStep.previousVirtualMask = hits;
}

void IO_SaveVirtualKeys(IBuffer* buffer) {
    WriteInt(buffer, buffer_s32, IO_VIRTUAL_KEY_BLOCK_TAG);
    WriteInt(buffer, buffer_s32, g_VirtualKeys.count);
    for (int32_t i = 0; i < g_VirtualKeys.count; ++i) {
        const VirtualKey& k = g_VirtualKeys.entries[i];
        WriteInt(buffer, buffer_s16, int16_t(k.flags));
        WriteInt(buffer, buffer_s16, int16_t(k.index));
        for (int32_t value : {k.left, k.top, k.right, k.bottom, k.width, k.height, k.u, k.v, k.key, k.button})
            WriteInt(buffer, buffer_s32, value);
    }
}

bool IO_LoadVirtualKeys(IBuffer* buffer) {
    int32_t tag = 0, count = 0;
    if (!ReadInt(buffer, buffer_s32, &tag) || tag != IO_VIRTUAL_KEY_BLOCK_TAG) return false;
    if (!ReadInt(buffer, buffer_s32, &count) || count < 0) return false;
    if (!g_VirtualKeys.entries) IO_CreateVirtualKeys();
    // The table keeps its fixed size: entries beyond it are read and dropped.
    for (int32_t i = 0; i < count; ++i) {
        VirtualKey key;
        if (!ReadEntry(buffer, &key)) return false;
        if (i < IO_VIRTUAL_KEY_MAX) g_VirtualKeys.entries[i] = key;
    }
    g_VirtualKeys.count = count < IO_VIRTUAL_KEY_MAX ? count : IO_VIRTUAL_KEY_MAX;
    return true;
}
