// Shader assets: the records of the SHDR chunk, the shader scripts asked
// for (pending) and the one the device draws with (current), and the
// program side (ShaderM_): compiling a record's GLSL pair on the device,
// finding its uniforms and samplers, binding it and sending uniform values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Graphics/Graphics_Shader_Format.h"

struct IFF_ChunkContext;
namespace gpu {
struct UserProgram;
}

struct ShaderDataBlock {
    const uint8_t* data;  // inside the game data, or null
    uint32_t length;
};

struct ShaderRecord {
    int32_t index;
    const char* name;  // texts inside the game data
    int32_t type;      // the record's type word without bit 31
    const char* sources[IFF_Shader::SOURCE_COUNT];
    ShaderDataBlock blocks[IFF_Shader::EXT_BLOCK_COUNT];
    const uint8_t* extra[2];
    char* errorText;     // owned; null while the shader is fine
    uint8_t errorStage;  // 0 vertex, 1 fragment
    int32_t attributeCount;
    const char** attributeNames;  // owned array of texts inside the game data
    gpu::UserProgram* program;    // null unless compiled
    int32_t baseTextureRegister;  // the stage lf_BaseTexture reads, -1 none
    // Uniform indices of the reserved names, -1 when the shader lacks them.
    int32_t uniformMatrices;
    int32_t uniformLightsDirection;
    int32_t uniformLightsPosRange;
    int32_t uniformLightsColour;
    int32_t uniformAmbientColour;
    int32_t uniformLightingEnabled;
};

// The error text of a shader that did not compile for want of a message.
constexpr const char* SHADER_INVALID_TEXT = "Invalid shader";

// Reads the SHDR chunk: frees every record, then reads and compiles each
// one in order (a zero offset adds no record). A record whose offsets,
// texts or counts lie outside the game data empties the table and fails
// the chunk ("Bad SHDR chunk"). Compile failures keep the record.
bool Shader_Load(const IFF_ChunkContext& chunk);
// Frees every record and forgets the pending and current shader.
void Shader_FreeAll();

int32_t Shader_Count();
ShaderRecord* Shader_Get(int32_t index);  // null out of range
bool Shader_Exists(int32_t index);
// The first record with exactly that name, or -1.
int32_t Shader_Find(const char* name);

// Nothing when already pending; else pending := it, dirty when it is not
// the current one.
void GR_Shader_SetPending(ShaderRecord* shader);
// Flushes the batch and makes the pending shader current: binds it and
// sends it the lighting uniforms (the device keeps lf_Matrices up to date).
void GR_Shader_Apply();
bool GR_Shader_IsDirty();
// shader_set and shader_reset: the shader (null for none) becomes current at
// once; the reset first draws what was queued under the old one.
void GR_Shader_Set(ShaderRecord* shader);
void GR_Shader_Reset();
ShaderRecord* GR_Shader_GetPending();
ShaderRecord* GR_Shader_GetCurrent();

// Compiles the record's GLSL pair: false, with nothing changed, when the
// pair is missing or empty; false with the error text and stage (and a
// console line) when a stage fails.
bool ShaderM_Compile(ShaderRecord* shader);
void ShaderM_FreeProgram(ShaderRecord* shader);
// The uniform named "_" + name, else the one named name; -1 when none or
// no program.
int32_t ShaderM_FindUniform(const ShaderRecord* shader, const char* name);
// The same search giving the sampler's stage (-1 when none).
int32_t ShaderM_FindSampler(const ShaderRecord* shader, const char* name);
// Makes the shader (or none) the device's. A shader with an error text
// stops the game with that text (a fatal error in the shader's report).
void ShaderM_Bind(ShaderRecord* shader);

// Uploads to uniform `index` of the current shader; false, sending
// nothing, for a negative index, no current shader or program, or an index
// past its uniforms. Single values: count 1..4 components of `values`
// (missing ones 0) into the first register; the integer and boolean forms
// truncate toward zero.
bool ShaderM_SetUniformF(int32_t index, int32_t count, const double values[4]);
bool ShaderM_SetUniformI(int32_t index, int32_t count, const double values[4]);
bool ShaderM_SetUniformB(int32_t index, int32_t count, const double values[4]);
// count values, element after element.
bool ShaderM_SetUniformFArray(int32_t index, int32_t count, const double* values);
bool ShaderM_SetUniformIArray(int32_t index, int32_t count, const double* values);
// n matrices of 16 floats.
bool ShaderM_SetUniformMatrices(int32_t index, int32_t n, const float* matrices);
