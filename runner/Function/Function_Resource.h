// The sprite, background, font, script and asset-lookup members of the
// "Resource.." group of built-ins.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define RESOURCE_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

// Sprite queries.
RESOURCE_BUILTIN(F_SpriteExists);
RESOURCE_BUILTIN(F_SpriteGetName);
RESOURCE_BUILTIN(F_SpriteGetNumber);
RESOURCE_BUILTIN(F_SpriteGetWidth);
RESOURCE_BUILTIN(F_SpriteGetHeight);
RESOURCE_BUILTIN(F_SpriteGetTransparent);
RESOURCE_BUILTIN(F_SpriteGetSmooth);
RESOURCE_BUILTIN(F_SpriteGetPreload);
RESOURCE_BUILTIN(F_SpriteGetXOffset);
RESOURCE_BUILTIN(F_SpriteGetYOffset);
RESOURCE_BUILTIN(F_SpriteGetBBoxMode);
RESOURCE_BUILTIN(F_SpriteGetBBoxLeft);
RESOURCE_BUILTIN(F_SpriteGetBBoxRight);
RESOURCE_BUILTIN(F_SpriteGetBBoxTop);
RESOURCE_BUILTIN(F_SpriteGetBBoxBottom);
RESOURCE_BUILTIN(F_SpriteGetPrecise);
// Sprite operations.
RESOURCE_BUILTIN(F_ResourceNothing);
RESOURCE_BUILTIN(F_ResourceUnsupported);
RESOURCE_BUILTIN(F_SpriteSetOffset);
RESOURCE_BUILTIN(F_SpriteSetBBoxMode);
RESOURCE_BUILTIN(F_SpriteSetBBox);
RESOURCE_BUILTIN(F_SpriteSetPrecise);
RESOURCE_BUILTIN(F_SpriteCollisionMask);
RESOURCE_BUILTIN(F_SpriteSetAlphaFromSprite);
RESOURCE_BUILTIN(F_SpriteAdd);
RESOURCE_BUILTIN(F_SpriteReplace);
RESOURCE_BUILTIN(F_SpriteCreateFromScreen);
RESOURCE_BUILTIN(F_SpriteCreateFromSurface);
RESOURCE_BUILTIN(F_SpriteAddFromScreen);
RESOURCE_BUILTIN(F_SpriteAddFromSurface);
RESOURCE_BUILTIN(F_SpriteDuplicate);
RESOURCE_BUILTIN(F_SpriteAssign);
RESOURCE_BUILTIN(F_SpriteMerge);
RESOURCE_BUILTIN(F_SpriteDelete);
RESOURCE_BUILTIN(F_SpriteSave);
RESOURCE_BUILTIN(F_SpriteSaveStrip);
// Background queries and the operations built so far.
RESOURCE_BUILTIN(F_BackgroundExists);
RESOURCE_BUILTIN(F_BackgroundGetName);
RESOURCE_BUILTIN(F_BackgroundGetWidth);
RESOURCE_BUILTIN(F_BackgroundGetHeight);
RESOURCE_BUILTIN(F_BackgroundGetTransparent);
RESOURCE_BUILTIN(F_BackgroundGetSmooth);
RESOURCE_BUILTIN(F_BackgroundGetPreload);
RESOURCE_BUILTIN(F_BackgroundCreateColour);
RESOURCE_BUILTIN(F_BackgroundCreateGradient);
RESOURCE_BUILTIN(F_BackgroundDelete);
RESOURCE_BUILTIN(F_BackgroundSetAlphaFromBackground);
RESOURCE_BUILTIN(F_BackgroundAdd);
RESOURCE_BUILTIN(F_BackgroundReplace);
RESOURCE_BUILTIN(F_BackgroundCreateFromScreen);
RESOURCE_BUILTIN(F_BackgroundCreateFromSurface);
RESOURCE_BUILTIN(F_BackgroundDuplicate);
RESOURCE_BUILTIN(F_BackgroundAssign);
RESOURCE_BUILTIN(F_BackgroundSave);
// Textures into and out of video memory.
RESOURCE_BUILTIN(F_SpritePrefetch);
RESOURCE_BUILTIN(F_SpriteFlush);
RESOURCE_BUILTIN(F_SpritePrefetchMulti);
RESOURCE_BUILTIN(F_SpriteFlushMulti);
RESOURCE_BUILTIN(F_BackgroundPrefetch);
RESOURCE_BUILTIN(F_BackgroundFlush);
RESOURCE_BUILTIN(F_BackgroundPrefetchMulti);
RESOURCE_BUILTIN(F_BackgroundFlushMulti);
// Fonts.
RESOURCE_BUILTIN(F_FontExists);
RESOURCE_BUILTIN(F_FontGetName);
RESOURCE_BUILTIN(F_FontGetFontName);
RESOURCE_BUILTIN(F_FontGetSize);
RESOURCE_BUILTIN(F_FontGetBold);
RESOURCE_BUILTIN(F_FontGetItalic);
RESOURCE_BUILTIN(F_FontGetFirst);
RESOURCE_BUILTIN(F_FontGetLast);
RESOURCE_BUILTIN(F_FontAdd);
RESOURCE_BUILTIN(F_FontAddSprite);
RESOURCE_BUILTIN(F_FontAddSpriteExt);
RESOURCE_BUILTIN(F_FontReplace);
RESOURCE_BUILTIN(F_FontReplaceSprite);
RESOURCE_BUILTIN(F_FontReplaceSpriteExt);
RESOURCE_BUILTIN(F_FontDelete);
// Scripts and asset look-ups.
RESOURCE_BUILTIN(F_ScriptExists);
RESOURCE_BUILTIN(F_ScriptGetName);
RESOURCE_BUILTIN(F_ScriptGetText);
RESOURCE_BUILTIN(F_ScriptExecute);
RESOURCE_BUILTIN(F_AssetGetType);

// Sound table.
RESOURCE_BUILTIN(F_SoundExists);
RESOURCE_BUILTIN(F_SoundGetName);
RESOURCE_BUILTIN(F_SoundGetKind);
RESOURCE_BUILTIN(F_SoundGetPreload);
RESOURCE_BUILTIN(F_SoundAdd);
RESOURCE_BUILTIN(F_SoundReplace);
RESOURCE_BUILTIN(F_SoundDelete);
RESOURCE_BUILTIN(F_SoundDiscard);
RESOURCE_BUILTIN(F_SoundRestore);

#undef RESOURCE_BUILTIN
