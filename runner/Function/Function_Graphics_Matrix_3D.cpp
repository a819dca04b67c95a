#include "Function/Function_Graphics_Matrix.h"
#include "Graphics/Graphics_3D.h"

namespace {

float F(DynValue* args, int index) { return Arg_GetFloat(args, index); }

void ReturnTruth(DynValue* result, bool truth) { Value_SetReal(result, truth ? 1.0 : 0.0); }

}  // namespace

void F_D3DStart(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_D3D_Set3DMode(true));
}

void F_D3DEnd(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_D3D_Set3DMode(false));
}

void F_D3DSetDepth(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GR_Set_Depth(F(args, 0)); }

void F_D3DSetProjection(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_3D_SetLookAt(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6), F(args, 7),
                    F(args, 8));
}

void F_D3DSetProjectionExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_3D_SetProjectionExt(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                           F(args, 7), F(args, 8), F(args, 9), F(args, 10), F(args, 11), F(args, 12));
}

void F_D3DSetProjectionOrtho(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_3D_SetProjectionOrtho(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

void F_D3DSetProjectionPerspective(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_3D_SetProjectionPerspective(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

void F_D3DTransformSetIdentity(DynValue*, CInstance*, CInstance*, int, DynValue*) { GR_Transform_SetIdentity(); }

void F_D3DTransformSetTranslation(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetTranslation(F(args, 0), F(args, 1), F(args, 2));
}

void F_D3DTransformSetScaling(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetScaling(F(args, 0), F(args, 1), F(args, 2));
}

void F_D3DTransformSetRotationX(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetRotationX(F(args, 0));
}

void F_D3DTransformSetRotationY(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetRotationY(F(args, 0));
}

void F_D3DTransformSetRotationZ(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetRotationZ(F(args, 0));
}

void F_D3DTransformSetRotationAxis(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_SetRotationAxis(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}

void F_D3DTransformAddTranslation(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddTranslation(F(args, 0), F(args, 1), F(args, 2));
}

void F_D3DTransformAddScaling(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddScaling(F(args, 0), F(args, 1), F(args, 2));
}

void F_D3DTransformAddRotationX(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddRotationX(F(args, 0));
}

void F_D3DTransformAddRotationY(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddRotationY(F(args, 0));
}

void F_D3DTransformAddRotationZ(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddRotationZ(F(args, 0));
}

void F_D3DTransformAddRotationAxis(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Transform_AddRotationAxis(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}

void F_D3DTransformStackClear(DynValue*, CInstance*, CInstance*, int, DynValue*) { GR_Transform_StackClear(); }

void F_D3DTransformStackEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_Transform_StackEmpty());
}

void F_D3DTransformStackPush(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_Transform_StackPush());
}

void F_D3DTransformStackPop(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_Transform_StackPop());
}

void F_D3DTransformStackTop(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_Transform_StackTop());
}

void F_D3DTransformStackDiscard(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnTruth(result, GR_Transform_StackDiscard());
}

void F_D3DTransformVertex(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float x = F(args, 0), y = F(args, 1), z = F(args, 2);
    GR_Transform_Vertex(&x, &y, &z);
    double values[3] = {x, y, z};
    Array_CreateFromReals(result, 3, values);
}
