#include "Function/Function_3D.h"
#include "Graphics/Graphics_Model.h"

namespace {

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }

// Appends one command with the values the built-in's arguments give from
// argument `first` on; integers where the command kind keeps them.
void Add(DynValue* args, int32_t kind, int first, int count) {
    C3DModel* model = Model3D_Get(Arg_GetInt32(args, 0));
    if (!model) return;
    Model3DCommand command;
    command.kind = kind;
    const bool hasClosedFlag = kind == MODEL_CYLINDER || kind == MODEL_CONE;
    for (int i = 0; i < count; ++i) {
        if (!Model3DCommand_IsInteger(kind, i)) command.values[i].f = F(args, first + i);
        else if (hasClosedFlag && i == 8) command.values[i].i = Arg_GetBool(args, first + i) ? 1 : 0;
        else command.values[i].i = Arg_GetInt32(args, first + i);
    }
    model->AddCommand(command);
}

}  // namespace

void F_D3DModelCreate(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, double(Model3D_Create()));
}

void F_D3DModelDestroy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Model3D_Destroy(Arg_GetInt32(args, 0));
}

void F_D3DModelClear(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Model3D_Clear(Arg_GetInt32(args, 0)); }

void F_D3DModelLoad(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    if (!Model3D_Get(id)) return;
    Value_SetReal(result, Model3D_Load(id, Arg_GetString(args, 1)) ? 1.0 : 0.0);
}

void F_D3DModelSave(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t id = Arg_GetInt32(args, 0);
    if (Model3D_Get(id)) Model3D_Save(id, Arg_GetString(args, 1));
}

void F_D3DModelDraw(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Model3D_Draw(Arg_GetInt32(args, 0), F(args, 1), F(args, 2), F(args, 3), int64_t(Arg_GetPtrOrNumber(args, 4)));
}

// The kind is kept as given, a float; the replay rounds it to a kind.
void F_D3DModelPrimitiveBegin(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_PRIMITIVE_BEGIN, 1, 1);
}

void F_D3DModelPrimitiveEnd(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_PRIMITIVE_END, 1, 0);
}

void F_D3DModelVertex(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_VERTEX, 1, 3); }

void F_D3DModelVertexColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_COLOUR, 1, 5);
}

void F_D3DModelVertexTexture(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_TEXTURE, 1, 5);
}

void F_D3DModelVertexTextureColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_TEXTURE_COLOUR, 1, 7);
}

void F_D3DModelVertexNormal(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_NORMAL, 1, 6);
}

void F_D3DModelVertexNormalColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_NORMAL_COLOUR, 1, 8);
}

void F_D3DModelVertexNormalTexture(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_NORMAL_TEXTURE, 1, 8);
}

void F_D3DModelVertexNormalTextureColour(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_VERTEX_NORMAL_TEXTURE_COLOUR, 1, 10);
}

void F_D3DModelBlock(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_BLOCK, 1, 8); }

void F_D3DModelCylinder(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_CYLINDER, 1, 10); }

void F_D3DModelCone(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_CONE, 1, 10); }

void F_D3DModelEllipsoid(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Add(args, MODEL_ELLIPSOID, 1, 9);
}

void F_D3DModelWall(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_WALL, 1, 8); }

void F_D3DModelFloor(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Add(args, MODEL_FLOOR, 1, 8); }
