// The vertex-format and vertex-buffer built-ins, and the buffer built-ins
// that convert between vertex buffers and binary buffers. The writers,
// vertex_submit and vertex_freeze come in a checked set (registered at
// start) and an unchecked set for release mode.
#pragma once

#include "Code/Code_Function.h"
#include "Code/Value.h"

void F_VertexFormatBegin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatDelete(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddPosition3D(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddNormal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddTexcoord(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFormatAddCustom(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_VertexCreateBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexCreateBufferExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexDeleteBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexBegin(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexEnd(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexGetNumber(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexGetBufferSize(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexCreateBufferFromBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexCreateBufferFromBufferExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// The checked writers, vertex_submit and vertex_freeze.
void F_VertexPosition(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexPosition3D(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexColour(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexArgb(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexTexcoord(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexNormal(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFloat1(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFloat2(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFloat3(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFloat4(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexUByte4(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexSubmit(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_VertexFreeze(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

void F_BufferCreateFromVertexBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferCreateFromVertexBufferExt(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);
void F_BufferCopyFromVertexBuffer(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args);

// Binds the writers, vertex_submit and vertex_freeze to the checked set
// (release mode off) or the unchecked one.
void Vertex_SelectWriters(bool checked);
