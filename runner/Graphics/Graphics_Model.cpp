#include "Graphics/Graphics_Model.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Code/Code_NumberParse.h"
#include "Graphics/Graphics_3D_Primitive.h"
#include "Graphics/Graphics_Model_Recorder.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr char FORMAT_VERSION[] = "100";
constexpr int64_t LOWEST_PAGE_HANDLE = 16385;

std::vector<C3DModel*> g_models;

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Lines as the model reader sees them: runs of CR, LF and NUL separate
// them, so no line is empty; a last line without a line end counts.
class LineReader {
public:
    LineReader(const char* text, size_t size) : m_end(text + size), m_at(text) {}
    bool Next(std::string* line) {
        while (m_at < m_end && IsLineEnd(*m_at)) ++m_at;
        if (m_at >= m_end) return false;
        const char* start = m_at;
        while (m_at < m_end && !IsLineEnd(*m_at)) ++m_at;
        line->assign(start, size_t(m_at - start));
        return true;
    }

private:
    const char* m_end;
    const char* m_at;
};

int32_t TruncateToInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return int32_t(v);
}

// "%d" then up to ten "%f": false when the line does not start with a
// whole number; values the line lacks stay 0.
bool ParseCommand(const std::string& line, Model3DCommand* out) {
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const char* digits = p + (*p == '+' || *p == '-');
    if (*digits < '0' || *digits > '9') return false;
    out->kind = Number_ParseInt32(p);
    p = digits;
    while (*p >= '0' && *p <= '9') ++p;
    for (int32_t i = 0; i < 10; ++i) {
        const char* end = p;
        const double v = Number_ParseReal(p, &end);
        if (end == p) break;
        p = end;
        if (Model3DCommand_IsInteger(out->kind, i)) out->values[i].i = TruncateToInt(v);
        else out->values[i].f = float(v);
    }
    return true;
}

DeviceTexture* DrawTexture(int64_t texture) {
    if (texture == -1) return nullptr;
    if (texture < LOWEST_PAGE_HANDLE) return texture >= 0 ? GR_Texture_Get(int32_t(texture)) : nullptr;
    const TPageEntry* entry = TPage_FromHandle(texture);
    return entry ? GR_Texture_Get(entry->texturePage) : nullptr;
}

int32_t RoundKind(float value) {
    if (!(value > -1e9f && value < 1e9f)) return 0;
    return int32_t(std::nearbyint(value));
}

}  // namespace

bool Model3DCommand_IsInteger(int32_t kind, int32_t index) {
    switch (kind) {
        case MODEL_VERTEX_COLOUR: return index == 3;
        case MODEL_VERTEX_TEXTURE_COLOUR: return index == 5;
        case MODEL_VERTEX_NORMAL_COLOUR: return index == 6;
        case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR: return index == 8;
        case MODEL_CYLINDER:
        case MODEL_CONE: return index == 8 || index == 9;
        case MODEL_ELLIPSOID: return index == 8;
        default: return false;
    }
}

void C3DModel::AddCommand(const Model3DCommand& command) {
    if (m_commands.size() == m_commands.capacity()) m_commands.reserve(m_commands.empty() ? 32 : m_commands.size() * 2);
    m_commands.push_back(command);
}

void C3DModel::Clear() {
    m_commands.clear();
    m_commands.shrink_to_fit();
    while (m_first) {
        CGraphicsRecorder* next = m_first->next;
        delete m_first;
        m_first = next;
    }
    m_last = nullptr;
    m_recordingCount = 0;
}

std::string C3DModel::SaveText() const {
    std::string text;
    char field[64];
    // Lines end as the game's own platform writes text files.
    std::snprintf(field, sizeof field, "%s\r\n%d\r\n", FORMAT_VERSION, Count());
    text += field;
    for (const Model3DCommand& c : m_commands) {
        std::snprintf(field, sizeof field, "%d", c.kind);
        text += field;
        for (int32_t i = 0; i < 10; ++i) {
            const double v = Model3DCommand_IsInteger(c.kind, i) ? double(c.values[i].i) : double(c.values[i].f);
            std::snprintf(field, sizeof field, " %10.4f", v);
            text += field;
        }
        text += "\r\n";
    }
    return text;
}

bool C3DModel::Save(const char* name) const {
    const std::string text = SaveText();
    return LoadSave_WriteSaveFile(name, text.data(), text.size());
}

bool C3DModel::Load(const char* path) {
    Clear();
    size_t size = 0;
    uint8_t* data = LoadSave_ReadFile(path, &size);
    if (!data) return false;
    const bool ok = LoadText(reinterpret_cast<const char*>(data), size, path);
    MemoryManager_Free(data);
    return ok;
}

bool C3DModel::LoadText(const char* text, size_t size, const char* name) {
    Clear();
    LineReader lines(text, size);
    std::string line;
    if (!lines.Next(&line) || line != FORMAT_VERSION) return false;
    if (!lines.Next(&line)) {
        g_RunnerConsole->Output("d3d_model_load - %s has no command count\n", name);
        return false;
    }
    const int32_t count = Number_ParseInt32(line.c_str());
    if (count < 0) {
        g_RunnerConsole->Output("d3d_model_load - %s has a command count of %d\n", name, count);
        return false;
    }
    // The commands grow with the lines actually there, never with the count
    // the file claims.
    std::vector<Model3DCommand> commands;
    while (int32_t(commands.size()) < count && lines.Next(&line)) {
        Model3DCommand command;
        if (!ParseCommand(line, &command)) {
            g_RunnerConsole->Output("d3d_model_load - %s: command %d is not a command line\n", name,
                                    int32_t(commands.size()) + 1);
            return false;
        }
        commands.push_back(command);
    }
    if (int32_t(commands.size()) < count) {
        g_RunnerConsole->Output("d3d_model_load - %s claims %d commands but holds %d\n", name, count,
                                int32_t(commands.size()));
        return false;
    }
    m_commands = std::move(commands);
    return true;
}

void C3DModel::Replay(CGraphicsRecorder* node, int64_t texture) const {
    ActiveRecorder = node;
    Recorder_TakeCurrentColourNote();
    for (const Model3DCommand& c : m_commands) {
        auto f = [&c](int i) { return c.values[i].f; };
        auto n = [&c](int i) { return c.values[i].i; };
        switch (c.kind) {
            case MODEL_PRIMITIVE_BEGIN: GR_Prim3D_Begin(RoundKind(f(0)), texture); break;
            case MODEL_PRIMITIVE_END: GR_Prim3D_End(); break;
            case MODEL_VERTEX: GR_Prim3D_Vertex(f(0), f(1), f(2)); break;
            case MODEL_VERTEX_COLOUR: GR_Prim3D_VertexColour(f(0), f(1), f(2), uint32_t(n(3)), f(4)); break;
            case MODEL_VERTEX_TEXTURE: GR_Prim3D_VertexTexture(f(0), f(1), f(2), f(3), f(4)); break;
            case MODEL_VERTEX_TEXTURE_COLOUR:
                GR_Prim3D_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), uint32_t(n(5)), f(6));
                break;
            case MODEL_VERTEX_NORMAL: GR_Prim3D_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5)); break;
            case MODEL_VERTEX_NORMAL_COLOUR:
                GR_Prim3D_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), uint32_t(n(6)), f(7));
                break;
            case MODEL_VERTEX_NORMAL_TEXTURE:
                GR_Prim3D_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7));
                break;
            case MODEL_VERTEX_NORMAL_TEXTURE_COLOUR:
                GR_Prim3D_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), uint32_t(n(8)),
                                                    f(9));
                break;
            case MODEL_BLOCK: GR_Prim3D_DrawBlock(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            case MODEL_CYLINDER:
                GR_Prim3D_DrawCylinder(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8) != 0, n(9));
                break;
            case MODEL_CONE:
                GR_Prim3D_DrawCone(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8) != 0, n(9));
                break;
            case MODEL_ELLIPSOID:
                GR_Prim3D_DrawEllipsoid(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), n(8));
                break;
            case MODEL_WALL: GR_Prim3D_DrawWall(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            case MODEL_FLOOR: GR_Prim3D_DrawFloor(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7)); break;
            default: break;  // a kind this reader does not know draws nothing
        }
    }
    if (!Recorder_TakeCurrentColourNote()) node->colourKey = RECORDER_FIXED_COLOURS;
    ActiveRecorder = nullptr;
}

void C3DModel::Draw(float x, float y, float z, int64_t texture) {
    const int32_t current = int32_t(GR_DrawColour & ~1u);
    CGraphicsRecorder* node = m_first;
    while (node && node->textureKey != texture) node = node->next;
    if (node) {
        if (node->colourKey != RECORDER_FIXED_COLOURS && node->colourKey != current) node->Recolour(uint32_t(current));
    } else {
        node = new CGraphicsRecorder;
        node->textureKey = texture;
        node->colourKey = current;
        node->texture = DrawTexture(texture);
        node->previous = m_last;
        if (m_last) m_last->next = node;
        else m_first = node;
        m_last = node;
        ++m_recordingCount;
        Replay(node, texture);
    }
    node->Draw(x, y, z);
}

int32_t Model3D_Create() {
    for (size_t i = 0; i < g_models.size(); ++i)
        if (!g_models[i]) {
            g_models[i] = new C3DModel;
            return int32_t(i);
        }
    if (g_models.size() == g_models.capacity()) g_models.reserve(g_models.size() + 16);
    g_models.push_back(new C3DModel);
    return int32_t(g_models.size() - 1);
}

C3DModel* Model3D_Get(int32_t id) {
    if (id < 0 || size_t(id) >= g_models.size()) return nullptr;
    return g_models[size_t(id)];
}

void Model3D_Destroy(int32_t id) {
    C3DModel* model = Model3D_Get(id);
    if (!model) return;
    delete model;
    g_models[size_t(id)] = nullptr;
}

void Model3D_Clear(int32_t id) {
    if (C3DModel* model = Model3D_Get(id)) model->Clear();
}

bool Model3D_Load(int32_t id, const char* name) {
    C3DModel* model = Model3D_Get(id);
    if (!model) return false;
    char path[LOADSAVE_PATH_SIZE];
    bool found = false;
    if (LoadSave_SaveFileExists(name)) found = LoadSave_TranslateSavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name)) found = LoadSave_TranslateBundlePath(path, sizeof path, name);
    if (!found) {
        g_RunnerConsole->Output("d3d_model_load - unable to find file %s\n", name);
        return false;
    }
    model->Load(path);
    return true;
}

void Model3D_Save(int32_t id, const char* name) {
    if (const C3DModel* model = Model3D_Get(id)) model->Save(name);
}

void Model3D_Draw(int32_t id, float x, float y, float z, int64_t texture) {
    if (C3DModel* model = Model3D_Get(id)) model->Draw(x, y, z, texture);
}

void Model3D_FreeAll() {
    for (C3DModel*& model : g_models) {
        delete model;
        model = nullptr;
    }
    g_models.clear();
    g_models.shrink_to_fit();
}
