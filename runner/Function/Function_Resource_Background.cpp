// The background operations of the "Resource.." group, and the moving of
// sprite and background textures into and out of video memory.
#include <cstdio>

#include "Background/Background_Main.h"
#include "Code/ValueArray.h"
#include "Function/Function_Resource.h"
#include "Function/Function_Resource_Http.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/PNG_Main.h"
#include "Graphics_API/TexturesM.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

void Error(const char* text) { ReportRuntimeError(text, false); }

void Console(const char* format, int32_t value) {
    if (g_RunnerConsole) g_RunnerConsole->Output(format, value);
}

// Whether a script's file name names a readable file of the save or game
// area (names that leave them are refused by the translation).
bool FileExists(const char* fileName) {
    if (!fileName) return false;
    size_t size = 0;
    uint8_t* data = LoadSave_ReadSaveFile(fileName, &size);
    if (!data) data = LoadSave_ReadBundleFile(fileName, &size);
    MemoryManager_Free(data);
    return data != nullptr;
}

// A texture value: an id of the texture table, or a page-entry handle
// whose page field is the id. −1 when it names no device texture.
DeviceTexture* TextureOf(int64_t handle) {
    if (handle < 0) return nullptr;
    int64_t id = handle;
    if (handle >= TPAGE_HANDLE_BASE) {
        const TPageEntry* entry = TPage_FromHandle(handle);
        if (!entry) return nullptr;
        id = entry->texturePage;
    }
    if (id < 0 || id > INT32_MAX) return nullptr;
    const TextureEntry* texture = GR_Texture_GetEntry(int32_t(id));
    return texture ? texture->texture : nullptr;
}

void Move(DeviceTexture* texture, bool prefetch) {
    if (!texture) return;
    if (prefetch)
        GR_D3D_Texture_Prefetch(texture);
    else
        GR_D3D_Texture_Flush(texture);
}

void MoveSprite(const CSprite* sprite, bool prefetch) {
    for (int32_t i = 0; i < sprite->GetFrameCount(); ++i) {
        const TPageEntry* entry = sprite->GetPageEntry(i);
        if (!entry) continue;
        const TextureEntry* texture = GR_Texture_GetEntry(entry->texturePage);
        Move(texture ? texture->texture : nullptr, prefetch);
    }
}

struct MoveNames {
    const char* single;  // "sprite_prefetch" …
    const char* multi;
    bool sprites;
    bool prefetch;
};

void MoveOne(DynValue* result, DynValue* args, const MoveNames& names) {
    Value_SetReal(result, -1.0);
    const int32_t index = Arg_GetInt32(args, 0);
    char line[128];
    if (names.sprites) {
        const CSprite* sprite = Sprite_Get(index);
        if (!sprite) {
            std::snprintf(line, sizeof line, "%s: Sprite id %%d not found\n", names.single);
            Console(line, index);
            Value_SetReal(result, 0.0);
            return;
        }
        if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
            std::snprintf(line, sizeof line, "%s: not supported for vector sprites (sprite id %%d)\n", names.single);
            Console(line, index);
            return;
        }
        MoveSprite(sprite, names.prefetch);
    } else {
        const CBackground* background = Background_Get(index);
        if (!background) {
            if (names.prefetch) Console("background_prefetch: Background id %d not found\n", index);
            Value_SetReal(result, 0.0);
            return;
        }
        Move(TextureOf(background->GetTexture()), names.prefetch);
    }
    Value_SetReal(result, 0.0);
}

void MoveMany(DynValue* result, DynValue* args, const MoveNames& names) {
    Value_SetReal(result, -1.0);
    // The background flush writes no lines at all.
    const bool quiet = !names.sprites && !names.prefetch;
    char line[128];
    if (Value_Kind(&args[0]) != VALUE_ARRAY) {
        std::snprintf(line, sizeof line, "%s: parameter should be array of sprite indices\n", names.multi);
        if (!quiet) Console(line, 0);
        return;
    }
    const ValueArray* array = args[0].arr;
    if (!array || array->rowCount != 1 || !array->rows) {
        std::snprintf(line, sizeof line, "%s: array parameter invalid\n", names.multi);
        if (!quiet) Console(line, 0);
        return;
    }
    const ValueArrayRow& row = array->rows[0];
    for (int32_t i = 0; i < row.count; ++i) {
        DynValue* element = &row.elements[i];
        const uint32_t kind = Value_Kind(element);
        if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64) {
            std::snprintf(line, sizeof line, "%s: array entry %%d has wrong type\n", names.multi);
            if (!quiet) Console(line, i);
            continue;
        }
        const int32_t index = Value_GetInt32(element);
        if (names.sprites) {
            const CSprite* sprite = Sprite_Get(index);
            if (!sprite) {
                std::snprintf(line, sizeof line, "%s: Sprite id %%d not found\n", names.multi);
                Console(line, index);
                continue;
            }
            if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
                std::snprintf(line, sizeof line, "%s: not supported for vector sprites (sprite id %%d)\n",
                              names.multi);
                Console(line, index);
                return;
            }
            MoveSprite(sprite, names.prefetch);
        } else {
            const CBackground* background = Background_Get(index);
            if (!background) {
                std::snprintf(line, sizeof line, "%s: Background id %%d not found\n", names.multi);
                if (!quiet) Console(line, index);
                continue;
            }
            Move(TextureOf(background->GetTexture()), names.prefetch);
        }
    }
    Value_SetReal(result, 0.0);
}

constexpr MoveNames SPRITE_PREFETCH{"sprite_prefetch", "sprite_prefetch_multi", true, true};
constexpr MoveNames SPRITE_FLUSH{"sprite_flush", "sprite_flush_multi", true, false};
constexpr MoveNames BACKGROUND_PREFETCH{"background_prefetch", "background_prefetch_multi", false, true};
constexpr MoveNames BACKGROUND_FLUSH{"background_flush", "background_flush_multi", false, false};

}  // namespace

void F_BackgroundAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* file = Arg_GetString(args, 0);
    if (Resource_IsUrl(file)) {
        const bool removeBackground = Arg_GetBool(args, 1);
        Value_SetReal(result, double(Background_AddFromUrl(file, removeBackground, Arg_GetBool(args, 2), true)));
        return;
    }
    // A missing file takes no slot.
    if (!FileExists(file)) {
        Value_SetReal(result, -1.0);
        return;
    }
    const bool removeBackground = Arg_GetBool(args, 1);
    const int32_t index = Background_AddEmpty();
    Background_Get(index)->LoadFromFile(file, removeBackground, Arg_GetBool(args, 2), true, !removeBackground);
    Value_SetReal(result, double(index));
}

void F_BackgroundReplace(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CBackground* background = Background_Get(Arg_GetInt32(args, 0));
    if (!background) {
        Error("Trying to replace non-existing background.");
        Value_SetReal(result, 0.0);
        return;
    }
    const char* file = Arg_GetString(args, 1);
    if (Resource_IsUrl(file)) {
        Background_ReplaceFromUrl(Arg_GetInt32(args, 0), file, Arg_GetBool(args, 2), Arg_GetBool(args, 3), true);
        Value_SetReal(result, 0.0);
        return;
    }
    if (!FileExists(file)) {
        Value_SetReal(result, 0.0);
        return;
    }
    const bool removeBackground = Arg_GetBool(args, 2);
    const bool loaded =
        background->LoadFromFile(file, removeBackground, Arg_GetBool(args, 3), true, !removeBackground);
    Value_SetReal(result, loaded ? 1.0 : 0.0);
}

void F_BackgroundCreateFromScreen(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    // The slot is taken before the grab, so its index is the result either way.
    const int32_t index = Background_AddEmpty();
    Value_SetReal(result, double(index));
    TBitmap* bitmap = GR_Screen_Grab_Bitmap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                            Arg_GetInt32(args, 3));
    if (!bitmap) return;
    const bool removeBackground = Arg_GetInt32(args, 4) > 0;
    Background_Get(index)->CreateFromBitmap(bitmap, removeBackground, Arg_GetInt32(args, 5) > 0, false,
                                            !removeBackground);
    delete bitmap;
}

void F_BackgroundCreateFromSurface(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Background_AddEmpty();
    Value_SetReal(result, double(index));
    TBitmap* bitmap = GR_Surface_Grab_Bitmap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                             Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
    if (!bitmap) return;
    const bool removeBackground = Arg_GetBool(args, 5);
    Background_Get(index)->CreateFromBitmap(bitmap, removeBackground, Arg_GetBool(args, 6), true,
                                            !removeBackground);
    delete bitmap;
}

void F_BackgroundDuplicate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CBackground* source = Background_Get(Arg_GetInt32(args, 0));
    if (!source) {
        Error("Trying to duplicate non-existing background.");
        Value_SetReal(result, -1.0);
        return;
    }
    const int32_t index = Background_AddEmpty();
    CBackground* copy = Background_Get(index);
    copy->Assign(*Background_Get(Arg_GetInt32(args, 0)));
    copy->CreateBitmapFromTexture();
    Value_SetReal(result, double(index));
}

void F_BackgroundAssign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CBackground* destination = Background_Get(Arg_GetInt32(args, 0));
    const CBackground* source = Background_Get(Arg_GetInt32(args, 1));
    // An empty destination slot cannot be refilled through the table's
    // interface, so it counts as a failed assign.
    if (!destination || !source) {
        Error("Error assigning a background.");
        return;
    }
    destination->Assign(*source);
}

void F_BackgroundSave(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CBackground* background = Background_Get(Arg_GetInt32(args, 0));
    const char* file = Arg_GetString(args, 1);
    if (!background || !file) {
        Error("Trying to save non-existing background bitmap.");
        return;
    }
    TBitmap* bitmap = background->GetBitmap() ? background->GetBitmap()->ToTBitmap() : nullptr;
    if (!bitmap) {
        if (g_RunnerConsole) g_RunnerConsole->Output("background_save() failed - no bitmap data available\n");
        return;
    }
    uint8_t* rows = nullptr;
    int32_t rowSize = 0;
    uint8_t* pixels = bitmap->GetScanline(0, &rows, &rowSize);
    write_png_file(file, rows ? rows : pixels, background->GetWidth(), background->GetHeight());
    bitmap->ReleaseScanline();
    delete bitmap;
}

void F_SpritePrefetch(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveOne(result, args, SPRITE_PREFETCH);
}
void F_SpriteFlush(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveOne(result, args, SPRITE_FLUSH);
}
void F_SpritePrefetchMulti(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveMany(result, args, SPRITE_PREFETCH);
}
void F_SpriteFlushMulti(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveMany(result, args, SPRITE_FLUSH);
}
void F_BackgroundPrefetch(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveOne(result, args, BACKGROUND_PREFETCH);
}
void F_BackgroundFlush(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveOne(result, args, BACKGROUND_FLUSH);
}
void F_BackgroundPrefetchMulti(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveMany(result, args, BACKGROUND_PREFETCH);
}
void F_BackgroundFlushMulti(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    MoveMany(result, args, BACKGROUND_FLUSH);
}
