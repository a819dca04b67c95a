// The colour, shape, primitive and tile built-ins of the "Graphic.." group.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define DRAW_BUILTIN(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

// Colour state and colour arithmetic.
DRAW_BUILTIN(F_DrawSetColour);
DRAW_BUILTIN(F_DrawSetAlpha);
DRAW_BUILTIN(F_DrawGetColour);
DRAW_BUILTIN(F_DrawGetAlpha);
DRAW_BUILTIN(F_MakeColourRGB);
DRAW_BUILTIN(F_MakeColourHSV);
DRAW_BUILTIN(F_ColourGetRed);
DRAW_BUILTIN(F_ColourGetGreen);
DRAW_BUILTIN(F_ColourGetBlue);
DRAW_BUILTIN(F_ColourGetHue);
DRAW_BUILTIN(F_ColourGetSaturation);
DRAW_BUILTIN(F_ColourGetValue);
DRAW_BUILTIN(F_MergeColour);

// Clearing, shapes and the primitive builder.
DRAW_BUILTIN(F_DrawClear);
DRAW_BUILTIN(F_DrawClearAlpha);
DRAW_BUILTIN(F_DrawPoint);
DRAW_BUILTIN(F_DrawPointColour);
DRAW_BUILTIN(F_DrawLine);
DRAW_BUILTIN(F_DrawLineColour);
DRAW_BUILTIN(F_DrawLineWidth);
DRAW_BUILTIN(F_DrawLineWidthColour);
DRAW_BUILTIN(F_DrawRectangle);
DRAW_BUILTIN(F_DrawRectangleColour);
DRAW_BUILTIN(F_DrawRoundRect);
DRAW_BUILTIN(F_DrawRoundRectExt);
DRAW_BUILTIN(F_DrawRoundRectColour);
DRAW_BUILTIN(F_DrawRoundRectColourExt);
DRAW_BUILTIN(F_DrawTriangle);
DRAW_BUILTIN(F_DrawTriangleColour);
DRAW_BUILTIN(F_DrawCircle);
DRAW_BUILTIN(F_DrawCircleColour);
DRAW_BUILTIN(F_DrawEllipse);
DRAW_BUILTIN(F_DrawEllipseColour);
DRAW_BUILTIN(F_DrawArrow);
DRAW_BUILTIN(F_DrawButton);
DRAW_BUILTIN(F_DrawHealthbar);
DRAW_BUILTIN(F_DrawSetCirclePrecision);
DRAW_BUILTIN(F_DrawPrimitiveBegin);
DRAW_BUILTIN(F_DrawPrimitiveBeginTexture);
DRAW_BUILTIN(F_DrawPrimitiveEnd);
DRAW_BUILTIN(F_DrawVertex);
DRAW_BUILTIN(F_DrawVertexColour);
DRAW_BUILTIN(F_DrawVertexTexture);
DRAW_BUILTIN(F_DrawVertexTextureColour);

// Tiles of the current room.
DRAW_BUILTIN(F_TileGetX);
DRAW_BUILTIN(F_TileGetY);
DRAW_BUILTIN(F_TileGetLeft);
DRAW_BUILTIN(F_TileGetTop);
DRAW_BUILTIN(F_TileGetWidth);
DRAW_BUILTIN(F_TileGetHeight);
DRAW_BUILTIN(F_TileGetDepth);
DRAW_BUILTIN(F_TileGetVisible);
DRAW_BUILTIN(F_TileGetXScale);
DRAW_BUILTIN(F_TileGetYScale);
DRAW_BUILTIN(F_TileGetBlend);
DRAW_BUILTIN(F_TileGetAlpha);
DRAW_BUILTIN(F_TileGetBackground);
DRAW_BUILTIN(F_TileSetVisible);
DRAW_BUILTIN(F_TileSetBackground);
DRAW_BUILTIN(F_TileSetRegion);
DRAW_BUILTIN(F_TileSetPosition);
DRAW_BUILTIN(F_TileSetDepth);
DRAW_BUILTIN(F_TileSetScale);
DRAW_BUILTIN(F_TileSetBlend);
DRAW_BUILTIN(F_TileSetAlpha);
DRAW_BUILTIN(F_TileGetCount);
DRAW_BUILTIN(F_TileGetId);
DRAW_BUILTIN(F_TileGetIds);
DRAW_BUILTIN(F_TileGetIdsAtDepth);
DRAW_BUILTIN(F_TileAdd);
DRAW_BUILTIN(F_TileExists);
DRAW_BUILTIN(F_TileDelete);
DRAW_BUILTIN(F_TileLayerHide);
DRAW_BUILTIN(F_TileLayerShow);
DRAW_BUILTIN(F_TileLayerDelete);
DRAW_BUILTIN(F_TileLayerShift);
DRAW_BUILTIN(F_TileLayerFind);
DRAW_BUILTIN(F_TileLayerDeleteAt);
DRAW_BUILTIN(F_TileLayerDepth);

#undef DRAW_BUILTIN
