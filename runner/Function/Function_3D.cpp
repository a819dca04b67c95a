#include "Function/Function_3D.h"

#include "Graphics/Graphics_3D_Primitive.h"

namespace {

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
uint32_t Colour(DynValue* args, int i) { return uint32_t(Arg_GetInt32(args, i)); }
int64_t Texture(DynValue* args, int i) { return int64_t(Arg_GetPtrOrNumber(args, i)); }

}  // namespace

void F_D3DPrimitiveBegin(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_Begin(Arg_GetInt32(args, 0), -1);
}

void F_D3DPrimitiveBeginTexture(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_Begin(Arg_GetInt32(args, 0), Texture(args, 1));
}

void F_D3DPrimitiveEnd(DynValue*, CInstance*, CInstance*, int, DynValue*) { GR_Prim3D_End(); }

void F_D3DVertex(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_Vertex(F(args, 0), F(args, 1), F(args, 2));
}

void F_D3DVertexColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexColour(F(args, 0), F(args, 1), F(args, 2), Colour(args, 3), F(args, 4));
}

void F_D3DVertexTexture(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

void F_D3DVertexTextureColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5),
                                  F(args, 6));
}

void F_D3DVertexNormal(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexNormal(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5));
}

void F_D3DVertexNormalColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexNormalColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                 Colour(args, 6), F(args, 7));
}

void F_D3DVertexNormalTexture(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexNormalTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                                  F(args, 7));
}

void F_D3DVertexNormalTextureColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_VertexNormalTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                        F(args, 6), F(args, 7), Colour(args, 8), F(args, 9));
}

void F_D3DDrawBlock(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawBlock(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                        F(args, 7), F(args, 8));
}

void F_D3DDrawCylinder(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawCylinder(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                           F(args, 7), F(args, 8), Arg_GetBool(args, 9), Arg_GetInt32(args, 10));
}

void F_D3DDrawCone(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawCone(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                       F(args, 7), F(args, 8), Arg_GetBool(args, 9), Arg_GetInt32(args, 10));
}

void F_D3DDrawEllipsoid(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawEllipsoid(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                            F(args, 7), F(args, 8), Arg_GetInt32(args, 9));
}

void F_D3DDrawWall(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawWall(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                       F(args, 7), F(args, 8));
}

void F_D3DDrawFloor(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Prim3D_DrawFloor(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Texture(args, 6),
                        F(args, 7), F(args, 8));
}
