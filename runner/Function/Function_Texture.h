// The texture built-ins of the "Graphic.." group. A texture value is a
// texture id (below TEXTURE_ID_LIMIT), a texture-page handle
// (TPAGE_HANDLE_BASE + entry index) or −1, held by scripts as a number.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define TEXTURE_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

TEXTURE_BUILTIN(F_SpriteGetTexture);
TEXTURE_BUILTIN(F_SpriteGetUVs);
TEXTURE_BUILTIN(F_BackgroundGetTexture);
TEXTURE_BUILTIN(F_BackgroundGetUVs);
TEXTURE_BUILTIN(F_FontGetTexture);
TEXTURE_BUILTIN(F_FontGetUVs);
TEXTURE_BUILTIN(F_TextureGetUVs);
TEXTURE_BUILTIN(F_TextureExists);
TEXTURE_BUILTIN(F_TextureGetWidth);
TEXTURE_BUILTIN(F_TextureGetHeight);
TEXTURE_BUILTIN(F_TexturePreload);
TEXTURE_BUILTIN(F_TextureSetPriority);
TEXTURE_BUILTIN(F_TextureGlobalScale);

#undef TEXTURE_BUILTIN
