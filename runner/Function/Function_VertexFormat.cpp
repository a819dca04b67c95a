// vertex_format_begin ... vertex_format_end: building a vertex format element
// by element, and deleting formats.

#include <cstdio>

#include "Function/Function_Vertex.h"
#include "Function/Function_Vertex_Args.h"
#include "Graphics/VertexFormat.h"

using namespace vertex_args;

namespace {

void ErrorOf(const char* builtin, const char* text) {
    char message[160];
    std::snprintf(message, sizeof message, "%s(): %s", builtin, text);
    Error(message);
}

// Checks that an element may be added now; the misuse is reported in the
// name of the built-in.
bool MayAdd(const char* builtin) {
    if (!g_VertexFormatBuilder.format) {
        ErrorOf(builtin, "haven't started a new format.");
        return false;
    }
    if (g_VertexFormatBuilder.nextBit == 0) {
        ErrorOf(builtin, "Too many elements");
        return false;
    }
    return true;
}

void Add(int32_t type, int32_t usage) {
    VertexFormatBuilder& b = g_VertexFormatBuilder;
    b.format->AddElement(type, usage, b.nextBit);
    b.nextBit <<= 1;
}

// The five adders of a fixed type and usage.
void AddFixed(DynValue* result, int argc, const char* builtin, int32_t type, int32_t usage) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        ErrorOf(builtin, "Illegal argument count");
        return;
    }
    if (MayAdd(builtin)) Add(type, usage);
}

}  // namespace

void F_VertexFormatBegin(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        Error("vertex_format_begin(): Illegal argument count");
        return;
    }
    if (g_VertexFormatBuilder.format) {
        Error("vertex_format_begin(): Can't start a new format, still creating another one.");
        return;
    }
    g_VertexFormatBuilder = {VertexFormat_Create(), 1};
}

void F_VertexFormatDelete(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (argc != 1) {
        Fatal("vertex_format_delete(): Illegal argument count");
        return;
    }
    if (Value_Kind(&args[0]) != VALUE_REAL) {
        Fatal("vertex_format_delete(): Illegal argument type");
        return;
    }
    VertexFormat_Delete(Arg_GetUInt32(args, 0));
}

void F_VertexFormatEnd(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    Value_SetReal(result, -1.0);
    if (argc != 0) {
        Error("vertex_format_end(): Illegal argument count");
        return;
    }
    VertexFormat* format = g_VertexFormatBuilder.format;
    if (!format) {
        Error("vertex_format_end(): Can't end format, you haven't started one yet.");
        return;
    }
    VertexFormat_Register(format);
    VertexFormat_CreateDeclaration(format);
    g_VertexFormatBuilder = {nullptr, 0};
    result->real = format->id;
}

void F_VertexFormatAddPosition(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    AddFixed(result, argc, "vertex_format_add_position", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_POSITION);
}

void F_VertexFormatAddPosition3D(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    AddFixed(result, argc, "vertex_format_add_position_3d", VERTEX_TYPE_FLOAT3, VERTEX_USAGE_POSITION);
}

void F_VertexFormatAddColour(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    AddFixed(result, argc, "vertex_format_add_colour", VERTEX_TYPE_COLOUR, VERTEX_USAGE_COLOUR);
}

void F_VertexFormatAddNormal(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    AddFixed(result, argc, "vertex_format_add_normal", VERTEX_TYPE_FLOAT3, VERTEX_USAGE_NORMAL);
}

// Also behind vertex_format_add_texcoord, which therefore reports as this name.
void F_VertexFormatAddTexcoord(DynValue* result, CInstance*, CInstance*, int argc, DynValue*) {
    AddFixed(result, argc, "vertex_format_add_textcoord", VERTEX_TYPE_FLOAT2, VERTEX_USAGE_TEXCOORD);
}

void F_VertexFormatAddCustom(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    Value_SetReal(result, -1.0);
    if (!MayAdd("vertex_format_add_custom")) return;
    // Missing arguments count as a type and usage of 0, which are refused.
    int32_t type = argc > 0 ? Int(args, 0) : 0;
    int32_t usage = argc > 1 ? Int(args, 1) : 0;
    if (type < VERTEX_TYPE_FLOAT1 || type > VERTEX_TYPE_UBYTE4) {
        Error("vertex_format_add_custom(): illegal types");
        return;
    }
    if (usage < 1 || usage > VERTEX_USAGE_LAST) {
        Error("vertex_format_add_custom(): illegal usage");
        return;
    }
    Add(type, usage);
}
