#include "Graphics/Graphics_Shader.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Graphics/Graphics_3D_Light.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_Console.h"

namespace {

// Never destroyed: a process that ends by exit() after a load still holds
// its records, like the other asset tables.
std::vector<ShaderRecord*>& g_shaders = *new std::vector<ShaderRecord*>();
ShaderRecord* g_pending = nullptr;
ShaderRecord* g_current = nullptr;
bool g_dirty = false;

void FreeRecord(ShaderRecord* s) {
    ShaderM_FreeProgram(s);
    std::free(s->errorText);
    delete[] s->attributeNames;
    delete s;
}

// Reads the record at `record`; a null result sets *fault.
ShaderRecord* ReadRecord(const IFF_Reader& form, uint32_t record, const char** fault) {
    using namespace IFF_Shader;
    uint32_t nameOffset = 0, type = 0, attributes = 0;
    if (!form.Record(record, ATTRIBUTES) || !form.U32(record + NAME, &nameOffset) ||
        !form.U32(record + TYPE, &type) || !form.U32(record + ATTRIBUTE_COUNT, &attributes)) {
        *fault = "runs past the end of the game data";
        return nullptr;
    }
    const size_t namesAt = size_t(record) + ATTRIBUTES;
    if (!form.Fits(namesAt, size_t(attributes) * 4)) {
        *fault = "has more attribute names than the game data holds";
        return nullptr;
    }
    auto* s = new ShaderRecord{};
    s->type = int32_t(type & ~TYPE_EXTENDED);
    s->baseTextureRegister = -1;
    s->uniformMatrices = s->uniformLightsDirection = s->uniformLightsPosRange = -1;
    s->uniformLightsColour = s->uniformAmbientColour = s->uniformLightingEnabled = -1;
    bool ok = form.String(nameOffset, &s->name) && s->name;
    for (size_t i = 0; ok && i < SOURCE_COUNT; ++i) {
        uint32_t text = 0;
        ok = form.U32(record + SOURCES + 4 * i, &text) && form.String(text, &s->sources[i]);
    }
    if (!ok) {
        *fault = "has a name or source text that is no string of the game data";
        FreeRecord(s);
        return nullptr;
    }
    s->attributeCount = int32_t(attributes);
    s->attributeNames = attributes ? new const char*[attributes]() : nullptr;
    for (uint32_t i = 0; i < attributes; ++i) {
        uint32_t text = 0;
        if (!form.U32(namesAt + 4 * size_t(i), &text) || !form.String(text, &s->attributeNames[i]) ||
            !s->attributeNames[i]) {
            *fault = "has an attribute name that is no string of the game data";
            FreeRecord(s);
            return nullptr;
        }
    }
    if (!(type & TYPE_EXTENDED)) return s;

    const size_t ext = namesAt + 4 * size_t(attributes);
    int32_t version = 0;
    if (!form.I32(ext + EXT_VERSION, &version) ||
        (version >= FIRST_VERSION_BLOCKS && !form.Fits(ext, version >= FIRST_VERSION_EXTRA ? EXT_SIZE_V2 : EXT_SIZE_V1))) {
        *fault = "has an extended part that runs past the end of the game data";
        FreeRecord(s);
        return nullptr;
    }
    for (size_t i = 0; version >= FIRST_VERSION_BLOCKS && i < EXT_BLOCK_COUNT; ++i) {
        uint32_t offset = 0, length = 0;
        form.U32(ext + EXT_BLOCKS + EXT_BLOCK_SIZE * i, &offset);
        form.U32(ext + EXT_BLOCKS + EXT_BLOCK_SIZE * i + 4, &length);
        if (offset == 0) continue;
        if (!form.Fits(offset, length)) {
            *fault = "has a data block outside the game data";
            FreeRecord(s);
            return nullptr;
        }
        s->blocks[i] = {form.Data() + offset, length};
    }
    const size_t extras[2] = {EXT_EXTRA_FIRST, EXT_EXTRA_SECOND};
    for (size_t i = 0; version >= FIRST_VERSION_EXTRA && i < 2; ++i) {
        uint32_t offset = 0;
        form.U32(ext + extras[i], &offset);
        if (offset == 0) continue;
        if (offset >= form.Size()) {
            *fault = "has a data reference outside the game data";
            FreeRecord(s);
            return nullptr;
        }
        s->extra[i] = form.Data() + offset;
    }
    return s;
}

// The lighting state as a shader's reserved uniforms receive it.
void SendLights(const ShaderRecord* s) {
    const LightTableData& t = LightTable;
    const uint32_t a = t.ambient;
    const double ambient[4] = {double(a & 0xFF) / 255.0, double((a >> 8) & 0xFF) / 255.0,
                               double((a >> 16) & 0xFF) / 255.0, double(a >> 24) / 255.0};
    ShaderM_SetUniformFArray(s->uniformAmbientColour, 4, ambient);
    double direction[LIGHT_COUNT * 4], posRange[LIGHT_COUNT * 4], colour[LIGHT_COUNT * 4];
    for (int32_t i = 0; i < LIGHT_COUNT; ++i)
        for (int32_t k = 0; k < 4; ++k) {
            direction[i * 4 + k] = t.direction[i][k];
            posRange[i * 4 + k] = t.positionRange[i][k];
            colour[i * 4 + k] = double(t.colour[i][k] * t.enabled[i]);
        }
    ShaderM_SetUniformFArray(s->uniformLightsDirection, LIGHT_COUNT * 4, direction);
    ShaderM_SetUniformFArray(s->uniformLightsColour, LIGHT_COUNT * 4, colour);
    ShaderM_SetUniformFArray(s->uniformLightsPosRange, LIGHT_COUNT * 4, posRange);
    const double lighting[4] = {double(t.lighting), 0.0, 0.0, 0.0};
    ShaderM_SetUniformB(s->uniformLightingEnabled, 1, lighting);
}

}  // namespace

bool Shader_Load(const IFF_ChunkContext& chunk) {
    Shader_FreeAll();
    IFF_Reader data = chunk.Chunk();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!data.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the shader count runs past the end of the chunk");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        data.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (record == 0) continue;
        const char* fault = nullptr;
        ShaderRecord* s = ReadRecord(form, record, &fault);
        if (!s) {
            Shader_FreeAll();
            return IFF_Fail(chunk.tag, "shader %u %s", i, fault);
        }
        s->index = int32_t(g_shaders.size());
        g_shaders.push_back(s);
        if (!ShaderM_Compile(s) && !s->errorText) {
            g_RunnerConsole->Output("Invalid shader (is it marked as incompatible type for this target?) \"%s\":\n",
                                    s->name);
            s->errorText = strdup(SHADER_INVALID_TEXT);
        }
    }
    return true;
}

void Shader_FreeAll() {
    if (g_current || g_pending) {
        GR_Batch_Flush();
        ShaderM_Bind(nullptr);
    }
    g_pending = g_current = nullptr;
    g_dirty = false;
    for (ShaderRecord* s : g_shaders) FreeRecord(s);
    g_shaders.clear();
}

int32_t Shader_Count() { return int32_t(g_shaders.size()); }

ShaderRecord* Shader_Get(int32_t index) {
    return index >= 0 && size_t(index) < g_shaders.size() ? g_shaders[size_t(index)] : nullptr;
}

bool Shader_Exists(int32_t index) { return Shader_Get(index) != nullptr; }

int32_t Shader_Find(const char* name) {
    if (!name) return -1;
    for (const ShaderRecord* s : g_shaders)
        if (s && std::strcmp(s->name, name) == 0) return s->index;
    return -1;
}

void GR_Shader_SetPending(ShaderRecord* shader) {
    if (shader == g_pending) return;
    g_pending = shader;
    g_dirty = g_pending != g_current;
}

void GR_Shader_Apply() {
    GR_Batch_Flush();
    g_dirty = false;
    g_current = g_pending;
    ShaderM_Bind(g_current);
    if (!g_current) return;
    SendLights(g_current);
}

bool GR_Shader_IsDirty() { return g_dirty; }

void GR_Shader_Set(ShaderRecord* shader) {
    GR_Shader_SetPending(shader);
    if (g_dirty) GR_Shader_Apply();
}

void GR_Shader_Reset() {
    GR_Batch_Flush();
    GR_Shader_Set(nullptr);
}
ShaderRecord* GR_Shader_GetPending() { return g_pending; }
ShaderRecord* GR_Shader_GetCurrent() { return g_current; }
