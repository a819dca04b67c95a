// The fixed-function 3D built-ins: immediate primitives and shapes, lights
// and the lighting switch (d3d_ and draw_light_ families), and 3D models.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

#define F3D(name) void name(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args)

// Primitives and shapes (Function_3D.cpp).
F3D(F_D3DPrimitiveBegin);
F3D(F_D3DPrimitiveBeginTexture);
F3D(F_D3DPrimitiveEnd);
F3D(F_D3DVertex);
F3D(F_D3DVertexColour);
F3D(F_D3DVertexTexture);
F3D(F_D3DVertexTextureColour);
F3D(F_D3DVertexNormal);
F3D(F_D3DVertexNormalColour);
F3D(F_D3DVertexNormalTexture);
F3D(F_D3DVertexNormalTextureColour);
F3D(F_D3DDrawBlock);
F3D(F_D3DDrawCylinder);
F3D(F_D3DDrawCone);
F3D(F_D3DDrawEllipsoid);
F3D(F_D3DDrawWall);
F3D(F_D3DDrawFloor);

// Lights (Function_3D_Light.cpp).
F3D(F_D3DLightDefineAmbient);
F3D(F_D3DLightDefineDirection);
F3D(F_D3DLightDefinePoint);
F3D(F_D3DLightEnable);
F3D(F_D3DSetLighting);
F3D(F_DrawLightGetAmbient);
F3D(F_DrawLightGet);
F3D(F_DrawGetLighting);

// Models (Function_3D_Model.cpp).
F3D(F_D3DModelCreate);
F3D(F_D3DModelDestroy);
F3D(F_D3DModelClear);
F3D(F_D3DModelLoad);
F3D(F_D3DModelSave);
F3D(F_D3DModelDraw);
F3D(F_D3DModelPrimitiveBegin);
F3D(F_D3DModelPrimitiveEnd);
F3D(F_D3DModelVertex);
F3D(F_D3DModelVertexColour);
F3D(F_D3DModelVertexTexture);
F3D(F_D3DModelVertexTextureColour);
F3D(F_D3DModelVertexNormal);
F3D(F_D3DModelVertexNormalColour);
F3D(F_D3DModelVertexNormalTexture);
F3D(F_D3DModelVertexNormalTextureColour);
F3D(F_D3DModelBlock);
F3D(F_D3DModelCylinder);
F3D(F_D3DModelCone);
F3D(F_D3DModelEllipsoid);
F3D(F_D3DModelWall);
F3D(F_D3DModelFloor);

#undef F3D
