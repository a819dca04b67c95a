// The ready-made shapes, built from the immediate primitives so that a 3D
// model records them like any other primitive.
#include <algorithm>
#include <cmath>

#include "Graphics/Graphics_3D_Primitive.h"
#include "Graphics/Graphics_State.h"
#include "Graphics_API/Graphics_API_Batch.h"

namespace {

constexpr float PI_F = 3.1415927f;

// Flushes around the shape and keeps texture repeat on while it is built,
// whatever path the shape takes.
class ShapeScope {
public:
    ShapeScope() {
        GR_Batch_Flush();
        m_repeat = GR_D3D_GetTextureRepeat();
        GR_D3D_SetTextureRepeat(true);
    }
    ~ShapeScope() {
        GR_Batch_Flush();
        GR_D3D_SetTextureRepeat(m_repeat);
    }
    ShapeScope(const ShapeScope&) = delete;
    ShapeScope& operator=(const ShapeScope&) = delete;

private:
    bool m_repeat;
};

// The rim of an ellipse in the x-y plane: cos and sin of each step's angle.
struct Rim {
    int32_t steps;
    float c[129], s[129];
    explicit Rim(int32_t requested) : steps(std::clamp(requested, 3, 128)) {
        for (int32_t i = 0; i <= steps; ++i) {
            const float a = float(i) * 2.0f * PI_F / float(steps);
            c[i] = std::cos(a);
            s[i] = std::sin(a);
        }
    }
};

void Put(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    GR_Prim3D_VertexNormalTexture(x, y, z, nx, ny, nz, u, v);
}

// A cap of a cylinder or cone: a fan round the centre at height z.
void Cap(const Rim& rim, float cx, float cy, float rx, float ry, float z, bool top, int64_t texture, float V) {
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLEFAN, texture);
    const float nz = top ? 1.0f : -1.0f, v = top ? V : 0.0f;
    Put(cx, cy, z, 0, 0, nz, 0, v);
    for (int32_t k = 0; k <= rim.steps; ++k) {
        const int32_t i = top ? k : rim.steps - k;
        Put(cx + rim.c[i] * rx, cy + rim.s[i] * ry, z, 0, 0, nz, 0, v);
    }
    GR_Prim3D_End();
}

void RoundShape(bool cone, float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                float V, bool closed, int32_t steps) {
    ShapeScope scope;
    const Rim rim(steps);
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    const float rx = (x2 - x1) / 2.0f, ry = (y2 - y1) / 2.0f;
    if (closed && !cone) Cap(rim, cx, cy, rx, ry, z2, true, texture, V);
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLESTRIP, texture);
    for (int32_t i = 0; i <= rim.steps; ++i) {
        const float u = float(i) * H / float(rim.steps);
        const float px = cx + rim.c[i] * rx, py = cy + rim.s[i] * ry;
        if (cone) Put(cx, cy, z2, 0, 0, 1, u, V);
        else Put(px, py, z2, rim.c[i], rim.s[i], 0, u, V);
        Put(px, py, z1, rim.c[i], rim.s[i], 0, u, 0);
    }
    GR_Prim3D_End();
    if (closed) Cap(rim, cx, cy, rx, ry, z1, false, texture, V);
}

}  // namespace

void GR_Prim3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                         float V) {
    ShapeScope scope;
    // Each face's six corners in the order of the uv pairs below (the top
    // face runs its uv the other way round).
    static constexpr float UV[6][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr float UV_TOP[6][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    struct Corner {
        float x, y, z;
    };
    const Corner faces[6][6] = {
        {{x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y2, z1}, {x2, y1, z1}, {x1, y1, z1}},
        {{x1, y1, z2}, {x2, y1, z2}, {x2, y2, z2}, {x2, y2, z2}, {x1, y2, z2}, {x1, y1, z2}},
        {{x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}, {x2, y2, z2}, {x2, y2, z1}, {x1, y2, z1}},
        {{x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}, {x2, y1, z2}, {x2, y1, z1}, {x2, y2, z1}},
        {{x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}, {x1, y1, z2}, {x1, y1, z1}, {x2, y1, z1}},
        {{x1, y1, z1}, {x1, y1, z2}, {x1, y2, z2}, {x1, y2, z2}, {x1, y2, z1}, {x1, y1, z1}},
    };
    static constexpr float NORMALS[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLELIST, texture);
    for (int f = 0; f < 6; ++f) {
        const auto& uv = f == 1 ? UV_TOP : UV;
        for (int k = 0; k < 6; ++k) {
            const Corner& p = faces[f][k];
            Put(p.x, p.y, p.z, NORMALS[f][0], NORMALS[f][1], NORMALS[f][2], uv[k][0] * H, uv[k][1] * V);
        }
    }
    GR_Prim3D_End();
}

void GR_Prim3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                            float V, bool closed, int32_t steps) {
    RoundShape(false, x1, y1, z1, x2, y2, z2, texture, H, V, closed, steps);
}

void GR_Prim3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                        float V, bool closed, int32_t steps) {
    RoundShape(true, x1, y1, z1, x2, y2, z2, texture, H, V, closed, steps);
}

void GR_Prim3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                             float V, int32_t steps) {
    ShapeScope scope;
    const Rim rim(steps);
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f, cz = (z1 + z2) / 2.0f;
    const float rx = (x2 - x1) / 2.0f, ry = (y2 - y1) / 2.0f, rz = (z2 - z1) / 2.0f;
    const int32_t bands = (rim.steps + 1) / 2;
    for (int32_t k = 0; k < bands; ++k) {
        const float theta[2] = {float(k) * PI_F / float(bands), float(k + 1) * PI_F / float(bands)};
        const float vs[2] = {float(k) * V / float(bands), float(k + 1) * V / float(bands)};
        // Each edge of the band keeps one angle from the pole all the way round.
        const float st[2] = {std::sin(theta[0]), std::sin(theta[1])};
        const float ct[2] = {std::cos(theta[0]), std::cos(theta[1])};
        GR_Prim3D_Begin(PRIMITIVE_TRIANGLESTRIP, texture);
        for (int32_t i = 0; i <= rim.steps; ++i) {
            const float u = float(i) * H / float(rim.steps);
            for (int t = 0; t < 2; ++t) {
                const float nx = rim.c[i] * st[t], ny = rim.s[i] * st[t];
                Put(cx + nx * rx, cy + ny * ry, cz + ct[t] * rz, nx, ny, ct[t], u, vs[t]);
            }
        }
        GR_Prim3D_End();
    }
}

void GR_Prim3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                        float V) {
    ShapeScope scope;
    const float d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (d == 0.0f) return;
    const float nx = (y2 - y1) / d, ny = -(x2 - x1) / d;
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLEFAN, texture);
    Put(x1, y1, z1, nx, ny, 0, 0, 0);
    Put(x2, y2, z1, nx, ny, 0, H, 0);
    Put(x2, y2, z2, nx, ny, 0, H, V);
    Put(x1, y1, z2, nx, ny, 0, 0, V);
    GR_Prim3D_End();
}

void GR_Prim3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                         float V) {
    ShapeScope scope;
    const float d = std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
    if (d == 0.0f) return;
    const float nx = -(z2 - z1) / d, nz = (x2 - x1) / d;
    GR_Prim3D_Begin(PRIMITIVE_TRIANGLEFAN, texture);
    Put(x1, y1, z1, nx, 0, nz, 0, 0);
    Put(x1, y2, z1, nx, 0, nz, 0, V);
    Put(x2, y2, z2, nx, 0, nz, H, V);
    Put(x2, y1, z2, nx, 0, nz, H, 0);
    GR_Prim3D_End();
}
