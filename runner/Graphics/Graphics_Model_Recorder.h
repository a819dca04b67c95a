// The graphics recorder: a 3D model's commands replayed once per texture
// into triangle, line and point lists, kept in static device vertex
// buffers and drawn from them with at most three draw calls.
#pragma once

#include <cstdint>
#include <vector>

#include "Graphics/Graphics_3D_Primitive.h"
#include "Graphics_API/Graphics_API_Batch.h"

struct DeviceTexture;

// The colour key of a recording without vertices in the draw colour.
constexpr int32_t RECORDER_FIXED_COLOURS = 1;
constexpr int32_t RECORDER_NEW = -2;

class CGraphicsRecorder {
public:
    struct List {
        std::vector<Vertex3D> vertices;
        VertexBufferRecord buffer = {};  // no device buffer until first drawn
        bool built = false;
    };

    CGraphicsRecorder* next = nullptr;
    CGraphicsRecorder* previous = nullptr;
    // The even draw colour the recording was made with, or the fixed key.
    int32_t colourKey = RECORDER_NEW;
    int64_t textureKey = -1;
    DeviceTexture* texture = nullptr;
    List triangles, lines, points;

    ~CGraphicsRecorder() { Free(); }

    // Turns a primitive of kind 1..6 into list entries; strips and fans too
    // short for one line or triangle add nothing.
    void AddPrimitive(int32_t kind, int32_t count, const Vertex3D* vertices);
    // Room for n more vertices (capacity doubled until they fit); n = -1
    // shrinks the capacity to the count.
    static void Reserve(List* list, int32_t n);
    // Vertices in the recorded draw colour take the new one (its lowest bit
    // cleared); nothing happens to a recording without such vertices.
    void Recolour(uint32_t colour);
    // Draws the lists translated by (x, y, z) with texture repeat on.
    void Draw(float x, float y, float z);
    void ReleaseBuffers();
    void Free();
};

// While set, finished immediate primitives go here instead of the batch.
extern CGraphicsRecorder* ActiveRecorder;

// Called by the vertex routines that take the draw colour: a recording
// then follows the draw colour when it changes.
void Recorder_NoteCurrentColour();
// Clears the note and reports whether any vertex took the draw colour
// since the last call.
bool Recorder_TakeCurrentColourNote();
