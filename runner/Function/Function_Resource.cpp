#include "Function/Function_Resource.h"
#include "Function/Function_Resource_Http.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Background/Background_Main.h"
#include "Code/Code_Link.h"
#include "Font/Font_Main.h"
#include "Graphics/Graphics_Image_Bitmap32.h"
#include "Graphics/Graphics_Shader.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/PNG_Main.h"
#include "Object/Instance.h"
#include "Object/Instance_Spatial.h"
#include "Object/Object_Find.h"
#include "Path/Path_Main.h"
#include "Platform/TBitmap.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Class.h"
#include "Script/Script_Find.h"
#include "Script/Script_Main.h"
#include "Sound/Audio_Main.h"
#include "Sound/Sound_Legacy.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "script_objects/JS_Function.h"

namespace {

constexpr double MISSING = -1.0;

// Flags that the resource built-ins read as integers: set above 0.
bool Flag(DynValue* args, int index) { return Arg_GetInt32(args, index) > 0; }

void ConsoleLine(const char* text) {
    if (g_RunnerConsole) g_RunnerConsole->Output("%s", text);
}

void Error(const char* text) { ReportRuntimeError(text, false); }

template <class Read>
void SpriteGet(DynValue* result, DynValue* args, Read read) {
    const CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    Value_SetReal(result, sprite ? double(read(sprite)) : MISSING);
}

// Instances showing the sprite get their box recomputed and their place in
// the spatial index updated.
void RefreshInstances(int32_t sprite) {
    if (!Sprite_Exists(sprite) || !Run_CurrentRoom) return;
    for (RoomInstanceList* list : {&Run_CurrentRoom->active, &Run_CurrentRoom->deactivated})
        for (CInstance* instance = list->first; instance; instance = instance->next)
            if (instance->sprite_index == sprite) {
                instance->bbox_dirty = 1;
                Instance_QueueSpatialUpdate(instance);
            }
}

// Sprites other than bitmap sprites refuse the editing built-ins.
bool IsBitmap(const CSprite* sprite) { return sprite->GetKind() == SPRITE_KIND_BITMAP; }

void SaveBitmap(const char* fileName, TBitmap* bitmap, int32_t width, int32_t height) {
    uint8_t* rows = nullptr;
    int32_t rowSize = 0;
    uint8_t* pixels = bitmap->GetScanline(0, &rows, &rowSize);
    write_png_file(fileName, rows ? rows : pixels, width, height);
    bitmap->ReleaseScanline();
}

template <class Read>
void BackgroundGet(DynValue* result, DynValue* args, Read read) {
    const CBackground* background = Background_Get(Arg_GetInt32(args, 0));
    Value_SetReal(result, background ? double(read(background)) : MISSING);
}

template <class Read>
void FontGet(DynValue* result, DynValue* args, double missing, Read read) {
    const CFontLF* font = Font_Get(Arg_GetInt32(args, 0));
    Value_SetReal(result, font ? double(read(font)) : missing);
}

}  // namespace

// ---- sprite queries -------------------------------------------------------------------

void F_SpriteExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Sprite_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_SpriteGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Sprite_GetName(Arg_GetInt32(args, 0)));
}

void F_SpriteGetNumber(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetFrameCount(); });
}
void F_SpriteGetWidth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetWidth(); });
}
void F_SpriteGetHeight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetHeight(); });
}
void F_SpriteGetTransparent(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetTransparent() ? 1 : 0; });
}
void F_SpriteGetSmooth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetSmooth() ? 1 : 0; });
}
void F_SpriteGetPreload(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetPreload() ? 1 : 0; });
}
void F_SpriteGetXOffset(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetOriginX(); });
}
void F_SpriteGetYOffset(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetOriginY(); });
}
void F_SpriteGetBBoxMode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetBBoxMode(); });
}
void F_SpriteGetBBoxLeft(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetBBox().left; });
}
void F_SpriteGetBBoxRight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetBBox().right; });
}
void F_SpriteGetBBoxTop(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetBBox().top; });
}
void F_SpriteGetBBoxBottom(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetBBox().bottom; });
}
void F_SpriteGetPrecise(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SpriteGet(result, args, [](const CSprite* s) { return s->GetPrecise() ? 1 : 0; });
}

// ---- sprite operations ----------------------------------------------------------------

void F_ResourceNothing(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, 0.0); }

void F_ResourceUnsupported(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ConsoleLine("unsupported function\n");
    Value_SetReal(result, -1.0);
}

void F_SpriteSetOffset(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) return;
    sprite->SetOrigin(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2));
    RefreshInstances(index);
}

void F_SpriteSetBBoxMode(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) return;
    sprite->SetBBoxMode(Arg_GetInt32(args, 1));
    RefreshInstances(index);
}

void F_SpriteSetBBox(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) return;
    sprite->SetBBox({Arg_GetInt32(args, 1), Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4)});
    RefreshInstances(index);
}

void F_SpriteSetPrecise(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite) return;
    const bool precise = Flag(args, 1);
    if (!IsBitmap(sprite) && precise && sprite->GetMaskCount() <= 0 && sprite->GetPackedMaskCount() <= 0) {
        Error("sprite_set_precise: can't set precise collision on vector sprite with no collision masks generated");
        return;
    }
    sprite->SetPrecise(precise);
    RefreshInstances(index);
}

void F_SpriteCollisionMask(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    CSprite* sprite = Sprite_Get(index);
    if (!sprite || sprite->GetFrameCount() <= 0) return;
    if (!IsBitmap(sprite)) {
        Error("sprite_collision_mask: not supported for vector sprites");
        return;
    }
    sprite->SetPrecise(true);
    sprite->SetCollisionMask(Flag(args, 1), Arg_GetInt32(args, 2),
                             {Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5), Arg_GetInt32(args, 6)},
                             Arg_GetInt32(args, 7), Arg_GetUInt32(args, 8));
}

void F_SpriteSetAlphaFromSprite(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    CSprite* other = Sprite_Get(Arg_GetInt32(args, 1));
    if (!sprite || !other) return;
    if (!IsBitmap(sprite)) {
        Error("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to change is a vector sprite");
        return;
    }
    if (!IsBitmap(other)) {
        Error("sprite_set_alpha_from_sprite: not supported with vector sprites - sprite to derive transparency from "
              "is a vector sprite");
        return;
    }
    sprite->SetAlphaFromSprite(other);
}

void F_SpriteAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* file = Arg_GetString(args, 0);
    if (Resource_IsUrl(file)) {
        Value_SetReal(result, double(Sprite_AddFromUrl(file, Arg_GetInt32(args, 1), false, Flag(args, 2),
                                                       Flag(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5))));
        return;
    }
    Value_SetReal(result, double(Sprite_Add(file, Arg_GetInt32(args, 1), false, Flag(args, 2), Flag(args, 3),
                                            Arg_GetInt32(args, 4), Arg_GetInt32(args, 5))));
}

void F_SpriteReplace(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Sprite_Exists(index)) {
        Value_SetReal(result, -1.0);
        return;
    }
    const char* file = Arg_GetString(args, 1);
    const bool loaded = Resource_IsUrl(file)
                            ? Sprite_ReplaceFromUrl(index, file, Arg_GetInt32(args, 2), true, Flag(args, 3),
                                                    Flag(args, 4), Arg_GetInt32(args, 5), Arg_GetInt32(args, 6))
                            : Sprite_Replace(index, file, Arg_GetInt32(args, 2), true, Flag(args, 3), Flag(args, 4),
                                             Arg_GetInt32(args, 5), Arg_GetInt32(args, 6));
    Value_SetReal(result, loaded ? 1.0 : 0.0);
}

namespace {

// A new sprite made from a grabbed rectangle; the index is the result even
// when nothing could be grabbed (the sprite then stays empty).
void CreateFromGrab(DynValue* result, TBitmap* (*grab)(DynValue*), DynValue* args, int flagsAt, bool preload) {
    const int32_t index = Sprite_AddEmpty();
    Value_SetReal(result, double(index));
    TBitmap* bitmap = grab(args);
    if (!bitmap) return;
    const bool removeBackground = Flag(args, flagsAt);
    Sprite_Get(index)->CreateFromBitmap(bitmap, true, removeBackground, Flag(args, flagsAt + 1), preload,
                                        Arg_GetInt32(args, flagsAt + 2), Arg_GetInt32(args, flagsAt + 3),
                                        !removeBackground);
    delete bitmap;
}

TBitmap* GrabScreen(DynValue* args) {
    return GR_Screen_Grab_Bitmap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                 Arg_GetInt32(args, 3));
}

TBitmap* GrabSurface(DynValue* args) {
    return GR_Surface_Grab_Bitmap(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                  Arg_GetInt32(args, 3), Arg_GetInt32(args, 4));
}

void AddFromGrab(DynValue* args, TBitmap* bitmap, int flagsAt, const char* vectorError) {
    CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    if (!sprite) {
        delete bitmap;
        return;
    }
    if (!IsBitmap(sprite)) {
        delete bitmap;
        Error(vectorError);
        return;
    }
    if (!bitmap) return;
    const bool removeBackground = Flag(args, flagsAt);
    sprite->AddFrameFromBitmap(bitmap, removeBackground, Flag(args, flagsAt + 1), !removeBackground);
    delete bitmap;
}

}  // namespace

void F_SpriteCreateFromScreen(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CreateFromGrab(result, GrabScreen, args, 4, true);
}

void F_SpriteCreateFromSurface(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    CreateFromGrab(result, GrabSurface, args, 5, false);
}

void F_SpriteAddFromScreen(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    if (!sprite) return;
    TBitmap* bitmap = IsBitmap(sprite) ? GR_Screen_Grab_Bitmap(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                                               Arg_GetInt32(args, 3), Arg_GetInt32(args, 4))
                                       : nullptr;
    AddFromGrab(args, bitmap, 5, "sprite_add_from_screen: not supported with vector sprites");
}

void F_SpriteAddFromSurface(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    if (!sprite) return;
    TBitmap* bitmap = IsBitmap(sprite) ? GR_Surface_Grab_Bitmap(Arg_GetInt32(args, 1), Arg_GetInt32(args, 2),
                                                                Arg_GetInt32(args, 3), Arg_GetInt32(args, 4),
                                                                Arg_GetInt32(args, 5))
                                       : nullptr;
    AddFromGrab(args, bitmap, 6, "sprite_add_from_surface: not supported with vector sprites");
}

void F_SpriteDuplicate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    const CSprite* sprite = Sprite_Get(index);
    if (!sprite) {
        Value_SetReal(result, -1.0);
        return;
    }
    if (sprite->GetKind() == SPRITE_KIND_VECTOR) {
        Error("sprite_duplicate: not supported for vector sprites");
        return;
    }
    if (sprite->GetKind() == SPRITE_KIND_SKELETON) {
        Error("sprite_duplicate: not supported for skeleton based sprites");
        return;
    }
    Value_SetReal(result, double(Sprite_Duplicate(index)));
}

namespace {

// The first refusal of an assign or merge between two sprites, or null.
const char* KindRefusal(const CSprite* destination, const CSprite* source, const char* verb) {
    static char text[160];
    const char* which = nullptr;
    if (destination->GetKind() == SPRITE_KIND_VECTOR)
        which = "vector sprites - destination sprite is a vector sprite";
    else if (source->GetKind() == SPRITE_KIND_VECTOR)
        which = "vector sprites - source sprite is a vector sprite";
    else if (destination->GetKind() == SPRITE_KIND_SKELETON)
        which = "skeleton based sprites - destination sprite is a skeleton sprite";
    else if (source->GetKind() == SPRITE_KIND_SKELETON)
        which = "skeleton based sprites - source sprite is a skeleton sprite";
    if (!which) return nullptr;
    std::snprintf(text, sizeof text, "%s: not supported for %s", verb, which);
    return text;
}

}  // namespace

void F_SpriteAssign(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t destination = Arg_GetInt32(args, 0), source = Arg_GetInt32(args, 1);
    const CSprite* to = Sprite_Get(destination);
    const CSprite* from = Sprite_Get(source);
    if (!to || !from) {
        Error("Cannot assign to or from non-existing sprite");
        return;
    }
    if (const char* refusal = KindRefusal(to, from, "sprite_assign")) {
        Error(refusal);
        return;
    }
    if (!Sprite_Assign(destination, source)) Error("Error assigning a sprite.");
}

void F_SpriteMerge(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CSprite* to = Sprite_Get(Arg_GetInt32(args, 0));
    const CSprite* from = Sprite_Get(Arg_GetInt32(args, 1));
    if (!to || !from) {
        Error("Cannot merge to or from non-existing sprite");
        return;
    }
    if (const char* refusal = KindRefusal(to, from, "sprite_merge")) {
        Error(refusal);
        return;
    }
    to->Merge(from);
}

void F_SpriteDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Sprite_Exists(index)) {
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, Sprite_Delete(index) ? 1.0 : 0.0);
}

void F_SpriteSave(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    if (!sprite) return;
    if (!IsBitmap(sprite)) {
        Error("sprite_save: not supported for vector sprites");
        return;
    }
    const char* file = Arg_GetString(args, 2);
    TBitmap* bitmap = sprite->GetFrameBitmap(Arg_GetInt32(args, 1));
    if (!bitmap) {
        ConsoleLine("sprite_save() failed - no bitmap data available\n");
        return;
    }
    if (file) SaveBitmap(file, bitmap, sprite->GetWidth(), sprite->GetHeight());
    delete bitmap;
}

void F_SpriteSaveStrip(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 0));
    const char* file = Arg_GetString(args, 1);
    if (!sprite || !file) return;
    if (!IsBitmap(sprite)) {
        Error("sprite_save_strip: not supported for vector sprites");
        return;
    }
    const int32_t count = sprite->GetFrameCount();
    if (count < 1) return;
    const int32_t width = sprite->GetWidth(), height = sprite->GetHeight();
    if (int64_t(width) * count > PNG_MAX_DIMENSION) {
        ConsoleLine("sprite_save_strip() failed - strip too wide\n");
        return;
    }
    CBitmap32 strip(width * count, height, 0);
    if (!strip.IsValid()) return;
    for (int32_t i = 0; i < count; ++i) {
        const CBitmap32* frame = sprite->GetFrameBitmapData(i);
        if (!frame || !frame->IsValid()) {
            ConsoleLine("sprite_save_strip() failed - Missing bitmap data\n");
            return;
        }
        const int32_t w = frame->GetWidth() < width ? frame->GetWidth() : width;
        const int32_t h = frame->GetHeight() < height ? frame->GetHeight() : height;
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(strip.GetPixels() + size_t(y) * size_t(strip.GetWidth()) + size_t(i) * size_t(width),
                        frame->GetPixels() + size_t(y) * size_t(frame->GetWidth()), size_t(w) * 4);
    }
    TBitmap* bitmap = strip.ToTBitmap();
    if (!bitmap) return;
    SaveBitmap(file, bitmap, strip.GetWidth(), height);
    delete bitmap;
}

// ---- backgrounds ------------------------------------------------------------------------

void F_BackgroundExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Background_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}
void F_BackgroundGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Background_GetName(Arg_GetInt32(args, 0)));
}
void F_BackgroundGetWidth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    BackgroundGet(result, args, [](const CBackground* b) { return b->GetWidth(); });
}
void F_BackgroundGetHeight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    BackgroundGet(result, args, [](const CBackground* b) { return b->GetHeight(); });
}
void F_BackgroundGetTransparent(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    BackgroundGet(result, args, [](const CBackground* b) { return b->GetTransparent() ? 1 : 0; });
}
void F_BackgroundGetSmooth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    BackgroundGet(result, args, [](const CBackground* b) { return b->GetSmooth() ? 1 : 0; });
}
void F_BackgroundGetPreload(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    BackgroundGet(result, args, [](const CBackground* b) { return b->GetPreload() ? 1 : 0; });
}

void F_BackgroundCreateColour(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Background_AddEmpty();
    Background_Get(index)->CreateColour(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetUInt32(args, 2), true);
    Value_SetReal(result, double(index));
}

void F_BackgroundCreateGradient(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Background_AddEmpty();
    Background_Get(index)->CreateGradient(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetUInt32(args, 2),
                                          Arg_GetUInt32(args, 3), Arg_GetInt32(args, 4), true);
    Value_SetReal(result, double(index));
}

void F_BackgroundDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Background_Exists(index)) {
        Error("Trying to delete non-existing background.");
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, Background_Delete(index) ? 1.0 : 0.0);
}

void F_BackgroundSetAlphaFromBackground(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    CBackground* background = Background_Get(Arg_GetInt32(args, 0));
    const CBackground* other = Background_Get(Arg_GetInt32(args, 1));
    if (background && other) background->SetAlphaFromBackground(other);
}

// ---- fonts --------------------------------------------------------------------------------

void F_FontExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Font_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}
void F_FontGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Font_GetName(Arg_GetInt32(args, 0)));
}
void F_FontGetFontName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CFontLF* font = Font_Get(Arg_GetInt32(args, 0));
    Value_SetString(result, font ? font->GetName() : nullptr);
}
void F_FontGetSize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FontGet(result, args, 0.0, [](const CFontLF* f) { return f->GetSize(); });
}
void F_FontGetBold(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FontGet(result, args, 0.0, [](const CFontLF* f) { return f->GetBold() ? 1 : 0; });
}
void F_FontGetItalic(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FontGet(result, args, 0.0, [](const CFontLF* f) { return f->GetItalic() ? 1 : 0; });
}
void F_FontGetFirst(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FontGet(result, args, MISSING, [](const CFontLF* f) { return f->GetFirst(); });
}
void F_FontGetLast(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FontGet(result, args, MISSING, [](const CFontLF* f) { return f->GetLast(); });
}

void F_FontAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, double(Font_Add(Arg_GetString(args, 0), Arg_GetInt32(args, 1), Arg_GetBool(args, 2),
                                          Arg_GetBool(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5))));
}

void F_FontAddSprite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t sprite = Arg_GetInt32(args, 0);
    if (!Sprite_Exists(sprite)) {
        Error("Trying to create font from non-existing sprite.");
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, double(Font_AddSprite(sprite, Arg_GetInt32(args, 1), Arg_GetBool(args, 2),
                                                Arg_GetInt32(args, 3))));
}

void F_FontAddSpriteExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t sprite = Arg_GetInt32(args, 0);
    if (!Sprite_Exists(sprite)) {
        Error("Trying to create font from non-existing sprite.");
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, double(Font_AddSpriteExt(sprite, Arg_GetString(args, 1), Arg_GetBool(args, 2),
                                                   Arg_GetInt32(args, 3))));
}

void F_FontReplace(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Font_Exists(index)) {
        Error("Trying to replace non-existing font.");
        Value_SetReal(result, 0.0);
        return;
    }
    const bool replaced = Font_Replace(index, Arg_GetString(args, 1), Arg_GetInt32(args, 2), Arg_GetBool(args, 3),
                                       Arg_GetBool(args, 4), Arg_GetInt32(args, 5), Arg_GetInt32(args, 6));
    Value_SetReal(result, replaced ? 1.0 : 0.0);
}

void F_FontReplaceSprite(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0), sprite = Arg_GetInt32(args, 1);
    if (!Font_Exists(index)) Error("Trying to replace non-existing font.");
    if (!Sprite_Exists(sprite)) {
        Error("Trying to replace font from non-existing sprite.");
        Value_SetReal(result, 0.0);
        return;
    }
    const bool replaced =
        Font_ReplaceSprite(index, sprite, Arg_GetInt32(args, 2), Arg_GetBool(args, 3), Arg_GetInt32(args, 4));
    Value_SetReal(result, replaced ? 1.0 : 0.0);
}

void F_FontReplaceSpriteExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0), sprite = Arg_GetInt32(args, 1);
    if (!Font_Exists(index)) Error("Trying to replace non-existing font.");
    if (!Sprite_Exists(sprite)) {
        Error("Trying to replace font from non-existing sprite.");
        Value_SetReal(result, 0.0);
        return;
    }
    const bool replaced =
        Font_ReplaceSpriteExt(index, sprite, Arg_GetString(args, 2), Arg_GetBool(args, 3), Arg_GetInt32(args, 4));
    Value_SetReal(result, replaced ? 1.0 : 0.0);
}

void F_FontDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Font_Exists(index)) {
        Error("Trying to delete non-existing font.");
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, Font_Delete(index) ? 1.0 : 0.0);
}

// ---- scripts and asset look-ups ----------------------------------------------------------

void F_ScriptExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, Script_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

void F_ScriptGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetString(result, Script_GetName(Arg_GetInt32(args, 0)));
}

void F_ScriptGetText(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CScript* script = Script_Get(Arg_GetInt32(args, 0));
    Value_SetString(result, script ? script->GetText() : nullptr);
}

void F_ScriptExecute(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    if (argc < 1) {
        Error("Trying to execute non-existing script.");
        return;
    }
    if (g_GameHeader.scriptObjects && Value_Kind(&args[0]) == VALUE_OBJECT && args[0].obj &&
        JS_Object_IsCallable(args[0].obj)) {
        JS_CallValue(reinterpret_cast<ZqObjectBase*>(self), result, &args[0], argc - 1, args + 1);
        return;
    }
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Script_Exists(index)) {
        Error("Trying to execute non-existing script.");
        return;
    }
    constexpr int MAX_ARGUMENTS = 16;
    const int n = argc > MAX_ARGUMENTS ? MAX_ARGUMENTS : argc;
    DynValue frameValues[MAX_ARGUMENTS - 1];
    for (int i = 0; i < MAX_ARGUMENTS - 1; ++i) Value_SetUndefined(&frameValues[i]);
    for (int i = 1; i < n; ++i) Value_CopyConstruct(&frameValues[i - 1], &args[i]);
    ScriptArgumentFrame frame{n - 1, frameValues};
    DynValue local = Value_Undefined();
    const int32_t savedCount = g_ArgumentCount;
    g_ArgumentCount = n - 1;
    // Only an error captured (marked, not shown) during the call is reported
    // here; a shown one has been reported already.
    const bool ran = Script_Perform(index, self, other, n - 1, &local, &frame);
    g_ArgumentCount = savedCount;
    if (!ran && g_ErrorCapture) Error(VM_LastErrorText());
    Value_Release(result);
    *result = local;
    for (int i = 0; i < MAX_ARGUMENTS - 1; ++i) Value_Release(&frameValues[i]);
}

void F_AssetGetType(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    const char* name = Arg_GetString(args, 0);
    if (!name) return;
    struct Kind {
        int32_t (*find)(const char*);
        double type;
    };
    static const Kind KINDS[] = {
        {Object_Find, 0},
        {Sprite_Find, 1},
        {Sound_Find, 2},
        {Audio_Find, 2},
        {Background_Find, 4},
        {Path_Find, 5},
        {Font_Find, 7},
        {TimeLine_Find, 8},
        {[](const char* n) { return int32_t(Script_Find(n)); }, 6},
        {Room_Find, 3},
        {Shader_Find, 10},
    };
    for (const Kind& kind : KINDS)
        if (kind.find(name) >= 0) {
            Value_SetReal(result, kind.type);
            return;
        }
}
