#include "Function/Function_Texture.h"

#include <cmath>

#include "Background/Background_Main.h"
#include "Code/Code_Link.h"
#include "Font/Font_Class.h"
#include "Font/Font_Main.h"
#include "Function/Function_Graphics_Matrix.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/TexturesM.h"
#include "Object/Instance.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

double HandleOf(const TPageEntry* entry) { return entry ? double(TPage_GetHandle(entry)) : -1.0; }

// Eight values: the entry's UV rectangle on its page, its target offset and
// the trimmed part of the full frame; count 4 stops after the rectangle.
void EntryUVs(DynValue* result, const TPageEntry* entry, int count) {
    double v[8] = {0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0};
    const TextureEntry* page = entry ? GR_Texture_GetEntry(entry->texturePage) : nullptr;
    if (page && page->texture && page->texture->width > 0 && page->texture->height > 0) {
        const double tw = 1.0 / page->texture->width, th = 1.0 / page->texture->height;
        v[0] = entry->sourceX * tw;
        v[1] = entry->sourceY * th;
        v[2] = (entry->sourceX + entry->targetWidth) * tw;
        v[3] = (entry->sourceY + entry->targetHeight) * th;
        v[4] = entry->targetX;
        v[5] = entry->targetY;
        v[6] = entry->boundingWidth ? double(entry->sourceWidth) / entry->boundingWidth : 1.0;
        v[7] = entry->boundingHeight ? double(entry->sourceHeight) / entry->boundingHeight : 1.0;
    }
    Array_CreateFromReals(result, count, v);
}

// Texture ids (and −1) against entry handles, as the UV built-ins tell them.
bool IsTextureId(int64_t value, bool anyNegative) {
    if (value < 0) return anyNegative || value == -1;
    return value <= GR_Texture_Count();
}

// The sprite of argument 0 and its frame (argument 1; negative: the
// calling instance's image_index rounded down), or the report.
CSprite* SpriteFrame(CInstance* self, DynValue* args, int32_t* frame) {
    CSprite* sprite = Sprite_Exists(Arg_GetInt32(args, 0)) ? Sprite_Get(Arg_GetInt32(args, 0)) : nullptr;
    if (!sprite) {
        ReportRuntimeError("Trying to get texture from non-existing sprite.", false);
        return nullptr;
    }
    *frame = Arg_GetInt32(args, 1);
    if (*frame < 0) *frame = self ? int32_t(std::floor(self->image_index)) : 0;
    return sprite;
}

CBackground* BackgroundArg(DynValue* args) {
    CBackground* background = Background_Get(Arg_GetInt32(args, 0));
    if (!background) ReportRuntimeError("Trying to get texture from non-existing background.", false);
    return background;
}

CFontLF* FontArg(DynValue* args) {
    CFontLF* font = Font_Exists(Arg_GetInt32(args, 0)) ? Font_Get(Arg_GetInt32(args, 0)) : nullptr;
    if (!font) ReportRuntimeError("trying to get texture from non-existing font", false);
    return font;
}

int32_t TextureIdArg(DynValue* args) {
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    return value >= 0 && value < TEXTURE_ID_LIMIT ? int32_t(value) : -1;
}

}  // namespace

#define BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance*, int, DynValue* args)

BUILTIN(F_SpriteGetTexture) {
    int32_t frame = 0;
    CSprite* sprite = SpriteFrame(self, args, &frame);
    if (!sprite) return;
    if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
        ReportRuntimeError(sprite->GetKind() == SPRITE_KIND_VECTOR
                               ? "sprite_get_texture: not supported for vector sprites"
                               : "sprite_get_texture: not supported for skeleton based sprites",
                           false);
        Value_SetReal(result, -1.0);
        return;
    }
    Value_SetReal(result, double(sprite->GetTexture(frame)));
}

BUILTIN(F_SpriteGetUVs) {
    int32_t frame = 0;
    CSprite* sprite = SpriteFrame(self, args, &frame);
    if (!sprite) return;
    if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
        ReportRuntimeError("sprite_get_uvs: not supported for vector sprites", false);
        return;
    }
    EntryUVs(result, sprite->GetFrameCount() > 0 ? sprite->GetPageEntry(frame) : nullptr, 8);
}

BUILTIN(F_BackgroundGetTexture) {
    if (CBackground* background = BackgroundArg(args)) Value_SetReal(result, double(background->GetTexture()));
}

BUILTIN(F_BackgroundGetUVs) {
    if (CBackground* background = BackgroundArg(args)) EntryUVs(result, background->GetPageEntry(), 4);
}

BUILTIN(F_FontGetTexture) {
    CFontLF* font = FontArg(args);
    if (!font) return;
    const TPageEntry* entry = font->GetPageEntry();
    Value_SetReal(result, entry ? HandleOf(entry) : double(font->GetOwnTexture()));
}

BUILTIN(F_FontGetUVs) {
    if (CFontLF* font = FontArg(args)) EntryUVs(result, font->GetPageEntry(), 4);
}

BUILTIN(F_TextureGetUVs) {
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    EntryUVs(result, IsTextureId(value, false) ? nullptr : TPage_FromHandle(value), 8);
}

BUILTIN(F_TextureExists) {
    const int64_t value = Arg_GetPtrOrNumber(args, 0);
    Value_SetReal(result, value >= 0 && value < TEXTURE_ID_LIMIT && GR_Texture_Exists(int32_t(value)) ? 1.0 : 0.0);
}

BUILTIN(F_TextureGetWidth) { Value_SetReal(result, GR_Texture_GetUVWidth(TextureIdArg(args))); }
BUILTIN(F_TextureGetHeight) { Value_SetReal(result, GR_Texture_GetUVHeight(TextureIdArg(args))); }

BUILTIN(F_TexturePreload) { GR_Texture_Preload(TextureIdArg(args)); }

BUILTIN(F_TextureSetPriority) { GR_Texture_SetPriority(TextureIdArg(args), Arg_GetFloat(args, 1)); }

BUILTIN(F_TextureGlobalScale) {
    const double n = Arg_GetReal(args, 0);
    // The range is checked before the conversion, which is undefined outside it.
    const int64_t whole = n >= 1.0 && n <= 1073741824.0 ? int64_t(n) : 0;
    if (whole < 1 || n != double(whole) || (whole & (whole - 1)) != 0) {
        VMError("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
        return;
    }
    GR_TextureGlobalScale = int32_t(whole);
}

#undef BUILTIN
