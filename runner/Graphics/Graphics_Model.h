// 3D models: lists of recorded 3D drawing commands that are saved to and
// loaded from a small text file and drawn through the graphics recorder,
// one recording per texture they are drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGraphicsRecorder;

enum Model3DCommandKind : int32_t {
    MODEL_PRIMITIVE_BEGIN = 0,
    MODEL_PRIMITIVE_END = 1,
    MODEL_VERTEX = 2,
    MODEL_VERTEX_COLOUR = 3,
    MODEL_VERTEX_TEXTURE = 4,
    MODEL_VERTEX_TEXTURE_COLOUR = 5,
    MODEL_VERTEX_NORMAL = 6,
    MODEL_VERTEX_NORMAL_COLOUR = 7,
    MODEL_VERTEX_NORMAL_TEXTURE = 8,
    MODEL_VERTEX_NORMAL_TEXTURE_COLOUR = 9,
    MODEL_BLOCK = 10,
    MODEL_CYLINDER = 11,
    MODEL_CONE = 12,
    MODEL_ELLIPSOID = 13,
    MODEL_WALL = 14,
    MODEL_FLOOR = 15,
};

// A kind and ten 32-bit values; most are floats, the colours, the closed
// flag and the step counts are integers (Model3DCommand_IsInteger).
struct Model3DCommand {
    union Value {
        float f;
        int32_t i;
    };
    int32_t kind = 0;
    Value values[10] = {};
};

// Whether value index (0..9) of a command kind holds an integer.
bool Model3DCommand_IsInteger(int32_t kind, int32_t index);

class C3DModel {
public:
    C3DModel() = default;
    ~C3DModel() { Clear(); }
    C3DModel(const C3DModel&) = delete;
    C3DModel& operator=(const C3DModel&) = delete;

    void AddCommand(const Model3DCommand& command);
    // Frees every command and every recording.
    void Clear();
    // The model file's text: "100", the command count, one line per command.
    std::string SaveText() const;
    // Writes the file into the save folder (name as a script gives it).
    bool Save(const char* name) const;
    // Clears the model, then reads the file at an already translated path.
    // A missing file, a wrong first line or a broken or lying count leave
    // the model empty and give false; the last two say why on the console.
    bool Load(const char* path);
    bool LoadText(const char* text, size_t size, const char* nameForMessages);
    // Draws at (x, y, z) with a texture id, page-entry handle or -1.
    void Draw(float x, float y, float z, int64_t texture);

    int32_t Count() const { return int32_t(m_commands.size()); }
    const Model3DCommand& Command(int32_t i) const { return m_commands[size_t(i)]; }
    int32_t RecordingCount() const { return m_recordingCount; }
    // The recordings in the order they were made.
    const CGraphicsRecorder* FirstRecording() const { return m_first; }

private:
    void Replay(CGraphicsRecorder* node, int64_t texture) const;

    std::vector<Model3DCommand> m_commands;
    CGraphicsRecorder* m_first = nullptr;
    CGraphicsRecorder* m_last = nullptr;
    int32_t m_recordingCount = 0;
};

// The model table: ids index it; a freed slot is reused by the next create.
int32_t Model3D_Create();
// Null when the id names no model.
C3DModel* Model3D_Get(int32_t id);
void Model3D_Destroy(int32_t id);
void Model3D_Clear(int32_t id);
// Looks in the save folder, then the game's folder; true when the file was
// found (whatever it held). Otherwise the console names the file.
bool Model3D_Load(int32_t id, const char* name);
void Model3D_Save(int32_t id, const char* name);
void Model3D_Draw(int32_t id, float x, float y, float z, int64_t texture);
// Frees every model (tests, game end).
void Model3D_FreeAll();
