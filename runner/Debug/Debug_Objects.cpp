#include "Debug/Debug_Objects.h"

#include "Debug/Debug_Value.h"
#include "Graphics/Graphics_ReadBack.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_Texture.h"
#include "Object/Object_Table.h"
#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "script_objects/JS_Iterate.h"
#include "script_objects/JS_Object.h"
#include "script_objects/JS_Object_Names.h"

ZqObjectBase* Debug_FindLiveObject(uint64_t handle) {
    if (handle == 0) return nullptr;
    const GlobalObjectTable& table = g_GlobalObjectTable;
    for (int32_t i = 0; i < table.capacity && table.items; ++i) {
        ZqObjectBase* object = table.items[i];
        if (object && uint64_t(reinterpret_cast<uintptr_t>(object)) == handle) return object;
    }
    return nullptr;
}

void Debug_WriteObjectProperties(IBuffer* b, ZqObjectBase* object, bool enabled) {
    if (!enabled || !object) return Debug_WriteU32(b, 0);
    PatchedCount list(b);
    CPropertyIterator* it = new CPropertyIterator();
    it->includeInternal = true;
    it->walkPrototypes = false;
    it->Init(object, 0);
    DynValue name = Value_Undefined();
    while (it->Next(&name)) {
        const char* text = Value_GetStringText(&name);
        const char* key = text ? text : "";
        // A stored property reads as a raw copy the object keeps owning; an
        // accessor's getter hands back a value of its own.
        DynValue stored = Value_Undefined();
        JS_Object_GetOwnPropertyRaw(object, &stored, key);
        const bool fromGetter = JS_IsAccessorValue(&stored);
        DynValue value = Value_Undefined();
        JS_Object_GetOwnProperty(object, &value, key);
        DebugBuffer_WriteString(b, key);
        Debug_WriteValue(b, &value);
        if (fromGetter) Value_Release(&value);
        ++list.count;
    }
    Value_Release(&name);
    delete it;
    list.Finish();
}

void Debug_WriteObjectReply(IBuffer* b, uint64_t handle) {
    Debug_WriteU64(b, handle);
    ZqObjectBase* object = Debug_FindLiveObject(handle);
    if (!object) return Debug_WriteU32(b, 0);
    Debug_WriteU32(b, 1);
    Debug_WriteObjectProperties(b, object, true);
}

void Debug_WriteImage(IBuffer* b, int32_t id, bool isTexture) {
    int32_t texture = id;
    int32_t surface = -1;
    if (!isTexture) {
        SurfaceRecord* record = GR_Surface_Get(id);
        texture = record ? record->texture : -1;
        surface = record ? id : -1;
    }
    TextureEntry* entry = texture >= 0 ? GR_Texture_GetEntry(texture) : nullptr;
    uint8_t* pixels = nullptr;
    int32_t width = entry ? entry->width : 0;
    int32_t height = entry ? entry->height : 0;
    if (entry && entry->texture && width > 0 && height > 0)
        pixels = GR_D3D_ReadTextureRegion(entry->texture, 0, 0, width, height);
    if (!pixels) return Debug_WriteS32(b, -1);
    Debug_WriteS32(b, texture);
    Debug_WriteS32(b, surface);
    Debug_WriteU32(b, uint32_t(width));
    Debug_WriteU32(b, uint32_t(height));
    Debug_WriteU32(b, uint32_t(width) * uint32_t(height) * 4u);
    b->WriteBlock(pixels, 1, width * height * 4);
    MemoryManager_Free(pixels);
}
