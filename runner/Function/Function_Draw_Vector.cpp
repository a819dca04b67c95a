#include "Function/Function_Draw_Vector.h"

#include "Sprite/Sprite_Vector.h"

void F_DrawEnableSwfAA(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_VectorAntiAlias = Arg_GetBool(args, 0);
}

void F_DrawSetSwfAALevel(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GR_Vector_SetAntiAliasLevel(Arg_GetFloat(args, 0));
}

void F_DrawGetSwfAALevel(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(GR_VectorAntiAliasLevel));
}
