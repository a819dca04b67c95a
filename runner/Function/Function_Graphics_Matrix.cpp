#include "Function/Function_Graphics_Matrix.h"

#include <cmath>
#include <numbers>

#include "Code/ValueArray.h"
#include "Graphics/Graphics_Matrix.h"
#include "Graphics/Graphics_Matrix_Stack.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG_ARRAY = "Files/Code/Code_Main";

void Fatal(const char* message) { ReportRuntimeError(message, true); }

bool IsArray(const DynValue* v) { return Value_Kind(v) == VALUE_ARRAY && v->arr; }

// A matrix argument: an array whose first row holds exactly 16 values.
bool ReadMatrix(DynValue* v, Matrix* out) {
    if (!IsArray(v) || v->arr->rowCount < 1 || v->arr->rows[0].count != 16) return false;
    DynValue* elements = v->arr->rows[0].elements;
    for (int i = 0; i < 16; ++i) out->m[i] = float(Value_GetReal(&elements[i]));
    return true;
}

void ReturnMatrix(DynValue* result, const Matrix& m) {
    double values[16];
    for (int i = 0; i < 16; ++i) values[i] = m.m[i];
    Array_CreateFromReals(result, 16, values);
}

// Types 0..2 compared unsigned, so negative types are illegal too.
bool LegalType(int32_t type) { return uint32_t(type) <= uint32_t(MATRIX_WORLD); }

}  // namespace

void Array_CreateFromReals(DynValue* result, int n, const double* values) {
    Value_Release(result);
    result->kind = VALUE_ARRAY;
    result->arr = ValueArray_New(result);
    ValueArray* a = result->arr;
    a->rows = static_cast<ValueArrayRow*>(MemoryManager_Alloc(sizeof(ValueArrayRow), TAG_ARRAY, __LINE__, true));
    a->rowCount = 1;
    if (n <= 0) return;
    a->rows[0].count = n;
    a->rows[0].elements =
        static_cast<DynValue*>(MemoryManager_Alloc(size_t(n) * sizeof(DynValue), TAG_ARRAY, __LINE__, true));
    for (int i = 0; i < n; ++i) a->rows[0].elements[i] = Value_Real(values[i]);
}

void F_MatrixGet(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t type = Arg_GetInt32(args, 0);
    if (!LegalType(type)) {
        Fatal("Illegal matrix type");
        return;
    }
    Matrix m;
    GR_D3D_GetMatrix(type, &m);
    ReturnMatrix(result, m);
}

void F_MatrixSet(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    int32_t type = Arg_GetInt32(args, 0);
    if (!LegalType(type)) {
        Fatal("Illegal matrix type");
        return;
    }
    Matrix m;
    if (!ReadMatrix(&args[1], &m)) {
        Fatal("Illegal matrix");
        return;
    }
    GR_D3D_SetMatrix(type, &m);
}

void F_MatrixBuildIdentity(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnMatrix(result, Matrix_Identity());
}

void F_MatrixBuild(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 9) {
        Fatal("Illegal argument count or type");
        return;
    }
    double v[9];
    for (int i = 0; i < 9; ++i) {
        if (Value_Kind(&args[i]) != VALUE_REAL) {
            Fatal("Illegal argument type");
            return;
        }
        v[i] = args[i].real;
    }
    auto radians = [](double degrees) { return float(-degrees * double(DEGREES_TO_RADIANS)); };
    Matrix m;
    Matrix_Build(&m, float(v[0]), float(v[1]), float(v[2]), radians(v[3]), radians(v[4]), radians(v[5]), float(v[6]),
                 float(v[7]), float(v[8]));
    ReturnMatrix(result, m);
}

void F_MatrixBuildLookAt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Vec3 eye = {Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2)};
    Vec3 target = {Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5)};
    Vec3 up = {Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), Arg_GetFloat(args, 8)};
    Matrix m;
    Matrix_BuildLookAt(&m, &eye, &target, &up);
    ReturnMatrix(result, m);
}

void F_MatrixBuildProjectionOrtho(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Matrix m;
    Matrix_BuildOrthographic(&m, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                             Arg_GetFloat(args, 3));
    ReturnMatrix(result, m);
}

void F_MatrixBuildProjectionPerspective(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float width = Arg_GetFloat(args, 0), height = Arg_GetFloat(args, 1);
    if (width == 0.0f || height == 0.0f) {
        Fatal("matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    Matrix m;
    Matrix_BuildPerspective(&m, width, height, Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    ReturnMatrix(result, m);
}

void F_MatrixBuildProjectionPerspectiveFov(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    float fov = Arg_GetFloat(args, 0), aspect = Arg_GetFloat(args, 1);
    if (fov == 0.0f || aspect == 0.0f) {
        Fatal("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    Matrix m;
    Matrix_BuildPerspectiveFov(&m, float(double(fov) * std::numbers::pi / 180.0), aspect, Arg_GetFloat(args, 2),
                               Arg_GetFloat(args, 3));
    ReturnMatrix(result, m);
}

void F_MatrixMultiply(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 2) {
        Fatal("Illegal argument count");
        return;
    }
    if (!IsArray(&args[0]) || !IsArray(&args[1])) {
        Fatal("Illegal argument type");
        return;
    }
    Matrix a, b;
    if (!ReadMatrix(&args[0], &a) || !ReadMatrix(&args[1], &b)) {
        Fatal("Illegal matrix");
        return;
    }
    Matrix product;
    Matrix_Multiply(&product, &a, &b);
    ReturnMatrix(result, product);
}

void F_MatrixTransformVertex(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (!IsArray(&args[0])) {
        Fatal("Illegal argument type");
        return;
    }
    Matrix m;
    if (!ReadMatrix(&args[0], &m)) {
        Fatal("Illegal matrix");
        return;
    }
    Vec3 p = Matrix_TransformPoint(&m, Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    double values[3] = {p.x, p.y, p.z};
    Array_CreateFromReals(result, 3, values);
}

void F_FrustumBuild(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Matrix view, projection, viewProjection;
    GR_D3D_GetMatrix(MATRIX_VIEW, &view);
    GR_D3D_GetMatrix(MATRIX_PROJECTION, &projection);
    Matrix_Multiply(&viewProjection, &view, &projection);
    Frustum_ExtractPlanes(&viewProjection);
    Value_SetReal(result, 0.0);
}

void F_FrustumTestSphere(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    bool inside =
        Frustum_TestSphere(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2), Arg_GetFloat(args, 3));
    Value_SetReal(result, inside ? 1.0 : 0.0);
}

void F_DrawFlush(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    GR_Batch_Flush();
    Value_SetReal(result, 0.0);
}

void F_DrawTextureFlush(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, 0.0);
    GR_Batch_Flush();
    GR_D3D_Texture_FlushAll();
}

// ---- the scripts' matrix stack -------------------------------------------------------

void F_MatrixStackPush(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (g_MatrixStack.Full()) {
        Fatal("matrix_stack_push() - stack is full");
        return;
    }
    if (argc == 0) {
        g_MatrixStack.Push(nullptr);
        return;
    }
    if (argc == 1 && !IsArray(&args[0])) {
        ReportRuntimeError("matrix_stack_push() - argument must be matrix", false);
        return;
    }
    Matrix m;
    if (!ReadMatrix(&args[0], &m)) {
        Fatal("matrix_stack_multiply() - matrix not valid");
        return;
    }
    g_MatrixStack.Push(&m);
}

void F_MatrixStackPop(DynValue*, CInstance*, CInstance*, int, DynValue*) { g_MatrixStack.Pop(); }

void F_MatrixStackSet(DynValue*, CInstance*, CInstance*, int argc, DynValue* args) {
    if (argc != 1 || !IsArray(&args[0])) {
        ReportRuntimeError("matrix_stack_set() - expects matrix", false);
        return;
    }
    Matrix m;
    if (!ReadMatrix(&args[0], &m)) {
        Fatal("matrix_stack_set() - Illegal matrix");
        return;
    }
    g_MatrixStack.Top() = m;
}

void F_MatrixStackClear(DynValue*, CInstance*, CInstance*, int, DynValue*) { g_MatrixStack.Clear(); }

void F_MatrixStackTop(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    ReturnMatrix(result, g_MatrixStack.Top());
}

void F_MatrixStackIsEmpty(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (g_MatrixStack.top == 0) Value_SetReal(result, 1.0);
}
