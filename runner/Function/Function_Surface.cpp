// Every built-in that needs an existing surface and finds none reports one
// runtime error and does nothing else; drawing built-ins leave their result
// untouched.
#include "Function/Function_Surface.h"

#include "Graphics/Graphics_Colour.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics/Graphics_Surface.h"
#include "Graphics_API/PNG_Main.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Runner/Runner_Error.h"

namespace {

constexpr const char* TAG = "Files/Function/Function_Surface";
constexpr int32_t MAX_SURFACE_SIZE = 8192;

void Error(const char* message) { ReportRuntimeError(message, false); }

// The surface of argument `index`, or the report.
bool Existing(DynValue* args, int index) {
    if (GR_Surface_Exists(Arg_GetInt32(args, index))) return true;
    Error("Trying to use non-existing surface.");
    return false;
}

int32_t I(DynValue* args, int index) { return Arg_GetInt32(args, index); }
float F(DynValue* args, int index) { return Arg_GetFloat(args, index); }
uint32_t Colour(DynValue* args, int index) { return uint32_t(Arg_GetInt32(args, index)); }

void SetTruth(DynValue* result, bool truth) { Value_SetReal(result, truth ? 1.0 : 0.0); }

// A rectangle of the surface in the bytes of a PNG file (red first); false
// when it cannot be read or written.
bool SaveRect(int32_t id, const char* fileName, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!fileName || width <= 0 || height <= 0) return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    auto* pixels = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, TAG, __LINE__, false));
    bool saved = false;
    if (GR_Surface_ReadRect(id, x, y, width, height, pixels)) {
        for (size_t i = 0; i < bytes; i += 4) {
            const uint8_t blue = pixels[i];
            pixels[i] = pixels[i + 2];
            pixels[i + 2] = blue;
        }
        saved = write_png_file(fileName, pixels, width, height);
    }
    MemoryManager_Free(pixels);
    return saved;
}

// The pixel as a colour value with the alpha in bits 24-31; 0 when it
// cannot be read.
uint32_t Pixel(int32_t id, int32_t x, int32_t y) {
    uint8_t bgra[4];
    if (!GR_Surface_ReadRect(id, x, y, 1, 1, bgra)) return 0;
    return uint32_t(bgra[3]) << 24 | uint32_t(bgra[0]) << 16 | uint32_t(bgra[1]) << 8 | bgra[2];
}

float RoomWidth() { return Run_CurrentRoom ? float(Run_CurrentRoom->width) : 0.0f; }
float RoomHeight() { return Run_CurrentRoom ? float(Run_CurrentRoom->height) : 0.0f; }

}  // namespace

void F_SurfaceCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, GR_Surface_Create(I(args, 0), I(args, 1), -1));
}

void F_SurfaceCreateExt(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Error("surface_create_ext() not supported");
    Value_SetReal(result, -1.0);
}

void F_SurfaceCreateSpecial(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, GR_Surface_CreateFormat(I(args, 0), I(args, 1), -1, I(args, 2)));
}

void F_SurfaceResize(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t id = I(args, 0), width = I(args, 1), height = I(args, 2);
    if (width < 0 || width > MAX_SURFACE_SIZE || height < 1 || height > MAX_SURFACE_SIZE) {
        Error("Invalid surface dimensions");
        return;
    }
    if (id == g_AppSurface.id) {
        GR_AppSurface_RequestResize(width, height);
        Value_SetReal(result, 1.0);
        return;
    }
    if (!GR_Surface_Exists(id)) {
        Error("Surface does not exist");
        return;
    }
    SetTruth(result, GR_Surface_Resize(id, width, height));
}

void F_SurfaceFree(DynValue*, CInstance*, CInstance*, int, DynValue* args) { GR_Surface_Free(I(args, 0), false); }

void F_SurfaceExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTruth(result, GR_Surface_Exists(I(args, 0)));
}

void F_SurfaceGetWidth(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, GR_Surface_Get_Width(I(args, 0)));
}

void F_SurfaceGetHeight(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, GR_Surface_Get_Height(I(args, 0)));
}

void F_SurfaceGetTexture(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t texture = GR_Surface_Get_Texture(I(args, 0));
    Value_SetReal(result, 0.0);
    result->ptr = reinterpret_cast<void*>(intptr_t(texture));
    result->flags = 0;
    result->kind = VALUE_PTR;
}

void F_SurfaceSetTarget(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTruth(result, GR_Surface_Set_Target_Ext(0, I(args, 0)));
}

void F_SurfaceSetTargetExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTruth(result, GR_Surface_Set_Target_Ext(I(args, 0), I(args, 1)));
}

void F_SurfaceResetTarget(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetTruth(result, GR_Surface_Reset_Target());
}

void F_DrawSurface(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0)) GR_Draw_Surface(I(args, 0), F(args, 1), F(args, 2));
}

void F_DrawSurfaceExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Ext(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Colour(args, 6),
                            F(args, 7));
}

void F_DrawSurfaceStretched(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Stretched(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), 0xFFFFFFu,
                                  GR_Draw_Get_Alpha());
}

void F_DrawSurfaceStretchedExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Stretched(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Colour(args, 5),
                                  F(args, 6));
}

void F_DrawSurfacePart(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Part_Ext(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                                 1.0f, 1.0f, 0xFFFFFFu, GR_Draw_Get_Alpha());
}

void F_DrawSurfacePartExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Part_Ext(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                                 F(args, 7), F(args, 8), Colour(args, 9), F(args, 10));
}

void F_DrawSurfaceGeneral(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_General(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                                F(args, 7), F(args, 8), F(args, 9), Colour(args, 10), Colour(args, 11),
                                Colour(args, 12), Colour(args, 13), F(args, 14));
}

void F_DrawSurfaceTiled(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Tiled(I(args, 0), F(args, 1), F(args, 2), 1.0f, 1.0f, true, true, 0.0f, 0.0f, RoomWidth(),
                              RoomHeight(), 0xFFFFFFu, GR_Draw_Get_Alpha());
}

void F_DrawSurfaceTiledExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0))
        GR_Draw_Surface_Tiled(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), true, true, 0.0f, 0.0f,
                              RoomWidth(), RoomHeight(), Colour(args, 5), F(args, 6));
}

void F_SurfaceSave(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!Existing(args, 0)) return;
    const int32_t id = I(args, 0);
    SaveRect(id, Arg_GetString(args, 1), 0, 0, GR_Surface_Get_Width(id), GR_Surface_Get_Height(id));
}

void F_SurfaceSavePart(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0)) SaveRect(I(args, 0), Arg_GetString(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5));
}

void F_SurfaceGetPixelExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0)) Value_SetReal(result, double(Pixel(I(args, 0), I(args, 1), I(args, 2))));
}

void F_SurfaceGetPixel(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Existing(args, 0)) Value_SetReal(result, double(Pixel(I(args, 0), I(args, 1), I(args, 2)) & 0xFFFFFFu));
}

void F_SurfaceCopy(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!Existing(args, 0) || !Existing(args, 3)) return;
    const int32_t source = I(args, 3);
    GR_Surface_Copy(I(args, 0), I(args, 1), I(args, 2), source, 0, 0, GR_Surface_Get_Width(source),
                    GR_Surface_Get_Height(source));
}

void F_SurfaceCopyPart(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (!Existing(args, 0) || !Existing(args, 3)) return;
    GR_Surface_Copy(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5), I(args, 6), I(args, 7));
}
