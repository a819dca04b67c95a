// Drawing vector frames: every object's shape goes to the shared vertex
// batch as triangles in the sprite's transform, with optional anti-aliased
// fringes, and clipping layers drawn into the stencil buffer. Drawing
// allocates nothing: transformed points go into buffers that live for the
// whole run, and the clip-mask stack is sized when the data is read.
#include <algorithm>
#include <cmath>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_Matrix_Transform.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/GPUState.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Vector.h"

bool GR_VectorAntiAlias = false;
float GR_VectorAntiAliasLevel = 1.0f;

void GR_Vector_SetAntiAliasLevel(float level) {
    GR_VectorAntiAliasLevel = level > 1.0f ? 1.0f : level >= 0.0f ? level : 0.0f;
}

namespace {

constexpr float PI_F = 3.1415927410125732f;

// Device numbering of the stencil and addressing values used here.
constexpr uint32_t CMP_EQUAL = 3;
constexpr uint32_t CMP_ALWAYS = 8;
constexpr uint32_t STENCIL_KEEP = 1;
constexpr uint32_t STENCIL_INCREMENT = 7;
constexpr uint32_t STENCIL_DECREMENT = 8;
constexpr uint32_t ADDRESS_WRAP = 0;
constexpr uint32_t ADDRESS_CLAMP = 1;

// Triangles are handed to the batch in runs of at most this many vertices.
constexpr int32_t VERTEX_RUN = 3 * 8192;

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16);

VectorPoint g_fillInner[VECTOR_MAX_POINTS];
VectorPoint g_fillOuter[VECTOR_MAX_POINTS];
VectorPoint g_lineInner[VECTOR_MAX_POINTS];
VectorPoint g_lineOuter[VECTOR_MAX_POINTS];

VectorPoint Apply(const Matrix& m, float x, float y) {
    return {x * m.m[0] + y * m.m[4] + m.m[12], x * m.m[1] + y * m.m[5] + m.m[13]};
}
VectorPoint ApplyLinear(const Matrix& m, float x, float y) { return {x * m.m[0] + y * m.m[4], x * m.m[1] + y * m.m[5]}; }

Matrix Translate(float x, float y) {
    Matrix m = Matrix_Identity();
    m.At(3, 0) = x;
    m.At(3, 1) = y;
    return m;
}
Matrix Scale(float x, float y) {
    Matrix m = Matrix_Identity();
    m.At(0, 0) = x;
    m.At(1, 1) = y;
    return m;
}
Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix out;
    Matrix_Multiply(&out, &a, &b);
    return out;
}

uint32_t Argb(const int32_t bgra[4]) {
    return uint32_t(bgra[3]) << 24 | uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | uint32_t(bgra[0]);
}

// Fill (or line) colour and fringe colour of an object. A solid colour is
// 0xAARRGGBB; textured fills take the draw colour alone.
void ObjectColours(const VectorObject& object, const uint32_t* solid, const uint8_t colour[4],
                   const uint8_t colourNoAlpha[4], uint32_t* inner, uint32_t* outer) {
    int32_t in[4], out[4];
    for (int k = 0; k < 4; ++k) {
        const int64_t multiply = std::clamp<int64_t>(object.multiply[k], -65536, 65536);
        const int64_t add = std::clamp<int64_t>(object.add[k], -65536, 65536);
        if (solid) {
            const int64_t c = int64_t(*solid >> (8 * k) & 0xFF);
            in[k] = int32_t(std::clamp<int64_t>((c * colour[k]) / 256 * multiply / 256 + add, 0, 255));
            out[k] = int32_t(std::clamp<int64_t>((c * colourNoAlpha[k]) / 256 * multiply / 256 + add, 0, 255));
        } else {
            in[k] = int32_t(std::clamp<int64_t>(colour[k] * multiply / 256 + add, 0, 255));
            out[k] = int32_t(std::clamp<int64_t>(colourNoAlpha[k] * multiply / 256 + add, 0, 255));
        }
    }
    *inner = Argb(in);
    *outer = Argb(out);
}

// Hands `count` triangles to the batch in runs; write(t, v) fills the three
// vertices of triangle t.
template <typename Vertex, typename Write>
void EmitTriangles(DeviceTexture* texture, int32_t count, Write write) {
    int32_t t = 0;
    while (t < count) {
        const int32_t run = std::min(count - t, VERTEX_RUN / 3);
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, texture, int32_t(sizeof(Vertex)), run * 3));
        if (!v) return;
        for (int32_t i = 0; i < run; ++i, ++t) write(t, v + 3 * i);
    }
}

// Points through M into `inner`; with a fringe factor the outer points
// move by offset × f through M's linear part.
int32_t TransformPoints(const std::vector<VectorPoint>& points, const std::vector<VectorPoint>& offsets,
                        const Matrix& m, bool fringe, float f, VectorPoint* inner, VectorPoint* outer) {
    const int32_t n = int32_t(std::min<size_t>(points.size(), VECTOR_MAX_POINTS));
    for (int32_t i = 0; i < n; ++i) inner[i] = Apply(m, points[size_t(i)].x, points[size_t(i)].y);
    if (fringe) {
        const int32_t offsetCount = int32_t(std::min<size_t>(offsets.size(), size_t(n)));
        for (int32_t i = 0; i < offsetCount; ++i) {
            VectorPoint d = ApplyLinear(m, offsets[size_t(i)].x * f, offsets[size_t(i)].y * f);
            outer[i] = {inner[i].x + d.x, inner[i].y + d.y};
        }
    }
    return n;
}

// The solid triangles of a fill or a line, fringe first.
int32_t EmitSolid(const std::vector<uint16_t>& triangles, const std::vector<uint16_t>& edges, bool fringe,
                  const VectorPoint* inner, const VectorPoint* outer, uint32_t colour, uint32_t fringeColour) {
    const float z = GR_Depth;
    DeviceTexture* white = GR_D3D_WhiteTexture();
    int32_t emitted = 0;
    if (fringe && !edges.empty()) {
        const int32_t count = int32_t(edges.size() / 2) * 2;
        EmitTriangles<ColourVertex>(white, count, [&](int32_t t, ColourVertex* v) {
            const uint16_t i = edges[size_t(t / 2) * 2], j = edges[size_t(t / 2) * 2 + 1];
            if (t % 2 == 0) {
                v[0] = {inner[i].x, inner[i].y, z, colour};
                v[1] = {inner[j].x, inner[j].y, z, colour};
                v[2] = {outer[i].x, outer[i].y, z, fringeColour};
            } else {
                v[0] = {outer[i].x, outer[i].y, z, fringeColour};
                v[1] = {inner[j].x, inner[j].y, z, colour};
                v[2] = {outer[j].x, outer[j].y, z, fringeColour};
            }
        });
        emitted += count;
    }
    const int32_t count = int32_t(triangles.size() / 3);
    EmitTriangles<ColourVertex>(white, count, [&](int32_t t, ColourVertex* v) {
        for (int k = 0; k < 3; ++k) {
            const VectorPoint& p = inner[triangles[size_t(t) * 3 + size_t(k)]];
            v[k] = {p.x, p.y, z, colour};
        }
    });
    return emitted + count;
}

// The texture coordinates of a gradient or bitmap fill at an untransformed point.
struct FillMapping {
    const Matrix* fill;
    const Matrix* after;  // gradients: into the texture's 0..1 square
    float su, sv;         // bitmaps: 1 / the texture's size
    void Map(float x, float y, float* u, float* v) const {
        VectorPoint p = Apply(*fill, x, y);
        if (after) p = Apply(*after, p.x, p.y);
        *u = p.x * su;
        *v = p.y * sv;
    }
};

int32_t EmitTextured(const VectorSubshape& s, bool fringe, float f, DeviceTexture* texture, const FillMapping& map,
                     const VectorPoint* inner, const VectorPoint* outer, uint32_t colour, uint32_t fringeColour) {
    const float z = GR_Depth;
    int32_t emitted = 0;
    auto put = [&](TexturedVertex& v, const VectorPoint& at, int32_t i, bool isOuter) {
        float px = s.points[size_t(i)].x, py = s.points[size_t(i)].y;
        if (isOuter) {
            px += s.offsets[size_t(i)].x * f;
            py += s.offsets[size_t(i)].y * f;
        }
        float u, w;
        map.Map(px, py, &u, &w);
        v = {at.x, at.y, z, isOuter ? fringeColour : colour, u, w};
    };
    if (fringe && !s.edges.empty()) {
        const int32_t count = int32_t(s.edges.size() / 2) * 2;
        EmitTriangles<TexturedVertex>(texture, count, [&](int32_t t, TexturedVertex* v) {
            const uint16_t i = s.edges[size_t(t / 2) * 2], j = s.edges[size_t(t / 2) * 2 + 1];
            if (t % 2 == 0) {
                put(v[0], inner[i], i, false);
                put(v[1], inner[j], j, false);
                put(v[2], outer[i], i, true);
            } else {
                put(v[0], outer[i], i, true);
                put(v[1], inner[j], j, false);
                put(v[2], outer[j], j, true);
            }
        });
        emitted += count;
    }
    const int32_t count = int32_t(s.triangles.size() / 3);
    EmitTriangles<TexturedVertex>(texture, count, [&](int32_t t, TexturedVertex* v) {
        for (int k = 0; k < 3; ++k) {
            const uint16_t i = s.triangles[size_t(t) * 3 + size_t(k)];
            put(v[k], inner[i], i, false);
        }
    });
    return emitted + count;
}

// Half the larger screen length, in pixels, of the object's unit vectors.
float ScreenUnit(const Matrix& m) {
    const Matrix& all = GR_TransformMatrices[MATRIX_WORLD_VIEW_PROJECTION];
    int32_t vx = 0, vy = 0, vw = 0, vh = 0;
    GR_D3D_GetViewport(&vx, &vy, &vw, &vh);
    auto screen = [&](float x, float y) {
        const VectorPoint p = Apply(m, x, y);
        const float cx = p.x * all.m[0] + p.y * all.m[4] + all.m[12];
        const float cy = p.x * all.m[1] + p.y * all.m[5] + all.m[13];
        const float cw = p.x * all.m[3] + p.y * all.m[7] + all.m[15];
        const float w = cw != 0.0f ? cw : 1.0f;
        return VectorPoint{cx / w * float(vw), cy / w * float(vh)};
    };
    const VectorPoint o = screen(0, 0), ux = screen(1, 0), uy = screen(0, 1);
    const float lx = std::hypot(ux.x - o.x, ux.y - o.y), ly = std::hypot(uy.x - o.x, uy.y - o.y);
    return std::max(lx, ly) * 0.5f;
}

}  // namespace

int32_t CSprite::DrawVectorObject(const VectorObject& object, const Matrix& world, const Matrix& gradient,
                                  const uint8_t colour[4], const uint8_t colourNoAlpha[4], bool antiAlias) {
    if (!m_vector || object.draw == 0) return 0;
    const std::vector<VectorItem>& library = m_vector->library;
    if (object.item < 0 || size_t(object.item) >= library.size()) return 0;
    const VectorItem& item = library[size_t(object.item)];
    if (item.type != VECTORITEM_SHAPE) return 0;

    const Matrix m = Product(object.matrix, world);
    float f = 0.0f;
    if (antiAlias) {
        const float s = ScreenUnit(m);
        f = s != 0.0f ? GR_VectorAntiAliasLevel / s : GR_VectorAntiAliasLevel;
    }
    int32_t emitted = 0;
    for (const VectorGroup& group : item.groups)
        for (const VectorSubshape& s : group.subshapes) {
            if (s.fill >= 0 && size_t(s.fill) < group.fills.size() && !s.triangles.empty()) {
                const VectorFill& fill = group.fills[size_t(s.fill)];
                TransformPoints(s.points, s.offsets, m, antiAlias, f, g_fillInner, g_fillOuter);
                uint32_t inner = 0, outer = 0;
                if (fill.type == VECTORFILL_SOLID) {
                    ObjectColours(object, &fill.colour, colour, colourNoAlpha, &inner, &outer);
                    emitted += EmitSolid(s.triangles, s.edges, antiAlias, g_fillInner, g_fillOuter, inner, outer);
                } else if (fill.type == VECTORFILL_GRADIENT || fill.type == VECTORFILL_BITMAP) {
                    int32_t textureId = fill.texture;
                    bool clamp = true;
                    if (fill.type == VECTORFILL_BITMAP) {
                        const bool named = fill.bitmap >= 0 && size_t(fill.bitmap) < library.size();
                        textureId = named ? library[size_t(fill.bitmap)].texture : -1;
                        clamp = fill.kind == 1 || fill.kind == 3;
                    }
                    const TextureEntry* entry = textureId >= 0 ? GR_Texture_GetEntry(textureId) : nullptr;
                    if (!entry || !entry->texture) continue;
                    ObjectColours(object, nullptr, colour, colourNoAlpha, &inner, &outer);
                    g_GPUState.SetSamplerState(0, GPUSAMPLER_ADDRESSU, clamp ? ADDRESS_CLAMP : ADDRESS_WRAP);
                    g_GPUState.SetSamplerState(0, GPUSAMPLER_ADDRESSV, clamp ? ADDRESS_CLAMP : ADDRESS_WRAP);
                    FillMapping map{&fill.matrix, nullptr, 1.0f, 1.0f};
                    if (fill.type == VECTORFILL_GRADIENT)
                        map.after = &gradient;
                    else {
                        map.su = entry->texelWidth;
                        map.sv = entry->texelHeight;
                    }
                    emitted += EmitTextured(s, antiAlias, f, entry->texture, map, g_fillInner, g_fillOuter, inner,
                                            outer);
                }
            }
            if (s.line >= 0 && size_t(s.line) < group.lineColours.size() && !s.lineTriangles.empty()) {
                TransformPoints(s.linePoints, s.lineOffsets, m, antiAlias, f, g_lineInner, g_lineOuter);
                uint32_t inner = 0, outer = 0;
                ObjectColours(object, &group.lineColours[size_t(s.line)], colour, colourNoAlpha, &inner, &outer);
                emitted += EmitSolid(s.lineTriangles, s.lineEdges, antiAlias, g_lineInner, g_lineOuter, inner, outer);
            }
        }
    return emitted;
}

void CSprite::DrawVectorFrame(int32_t frame, float originX, float originY, float x, float y, float xscale,
                              float yscale, float angle, uint32_t colour, float alpha) {
    if (!m_vector || m_vector->timeline.frames.empty()) return;
    const int32_t count = int32_t(m_vector->timeline.frames.size());
    int32_t f = frame % count;
    if (f < 0) f += count;
    const VectorFrame& current = m_vector->timeline.frames[size_t(f)];

    CGPUState& gpu = g_GPUState;
    const uint32_t savedU = gpu.GetSamplerState(0, GPUSAMPLER_ADDRESSU);
    const uint32_t savedV = gpu.GetSamplerState(0, GPUSAMPLER_ADDRESSV);
    const uint32_t savedRef = gpu.GetState(GPUSTATE_STENCILREF);
    const uint32_t savedEnable = gpu.GetState(GPUSTATE_STENCILENABLE);
    const uint32_t savedFunc = gpu.GetState(GPUSTATE_STENCILFUNC);
    const uint32_t savedPass = gpu.GetState(GPUSTATE_STENCILPASS);
    const uint32_t savedWrite = gpu.GetState(GPUSTATE_COLORWRITEENABLE);
    const uint32_t savedZWrite = gpu.GetState(GPUSTATE_ZWRITEENABLE);

    const uint32_t argb = MakeColourWithAlpha(colour, alpha);
    const uint8_t withAlpha[4] = {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)};
    const uint8_t noAlpha[4] = {withAlpha[0], withAlpha[1], withAlpha[2], 0};

    const float radians = angle * PI_F / 180.0f;
    Matrix rotate = Matrix_Identity();
    rotate.At(0, 0) = std::cos(radians);
    rotate.At(0, 1) = -std::sin(radians);
    rotate.At(1, 0) = std::sin(radians);
    rotate.At(1, 1) = std::cos(radians);
    const Matrix world =
        Product(Product(Product(Translate(-originX / VECTOR_SCALE, -originY / VECTOR_SCALE),
                                Scale(xscale * VECTOR_SCALE, yscale * VECTOR_SCALE)),
                        rotate),
                Translate(x, y));
    static const Matrix gradient = Product(Scale(1.0f / 32768.0f, 1.0f / 32768.0f), Translate(0.5f, 0.5f));

    auto writesOff = [&] {
        gpu.SetState(GPUSTATE_COLORWRITEENABLE, 0);
        gpu.SetState(GPUSTATE_ZWRITEENABLE, 0);
    };
    auto clipTo = [&](int32_t active) {
        gpu.SetState(GPUSTATE_STENCILREF, uint32_t(active));
        gpu.SetState(GPUSTATE_STENCILFUNC, CMP_EQUAL);
        gpu.SetState(GPUSTATE_STENCILPASS, STENCIL_KEEP);
        gpu.SetState(GPUSTATE_COLORWRITEENABLE, savedWrite);
        gpu.SetState(GPUSTATE_ZWRITEENABLE, savedZWrite);
    };

    std::vector<const VectorObject*>& masks = m_vector->maskStack;
    int32_t active = 0;
    for (const VectorObject& object : current.objects) {
        for (int32_t i = active - 1; i >= 0; --i) {
            if (masks[size_t(i)]->clipDepth >= object.depth) continue;
            gpu.SetState(GPUSTATE_STENCILFUNC, CMP_ALWAYS);
            gpu.SetState(GPUSTATE_STENCILPASS, STENCIL_DECREMENT);
            writesOff();
            DrawVectorObject(*masks[size_t(i)], world, gradient, withAlpha, noAlpha, false);
            std::copy(masks.begin() + i + 1, masks.begin() + active, masks.begin() + i);
            --active;
            clipTo(active);
        }
        const bool isMask = object.clipDepth >= 1 && size_t(active) < masks.size();
        if (isMask) {
            masks[size_t(active++)] = &object;
            gpu.SetState(GPUSTATE_STENCILENABLE, 1);
            gpu.SetState(GPUSTATE_STENCILFUNC, CMP_ALWAYS);
            gpu.SetState(GPUSTATE_STENCILPASS, STENCIL_INCREMENT);
            writesOff();
        }
        if (active == 0) gpu.SetState(GPUSTATE_STENCILENABLE, 0);
        DrawVectorObject(object, world, gradient, withAlpha, noAlpha, GR_VectorAntiAlias && !isMask);
        if (isMask) clipTo(active);
    }
    for (int32_t i = 0; i < active; ++i) {
        gpu.SetState(GPUSTATE_STENCILFUNC, CMP_ALWAYS);
        gpu.SetState(GPUSTATE_STENCILPASS, STENCIL_DECREMENT);
        writesOff();
        DrawVectorObject(*masks[size_t(i)], world, gradient, withAlpha, noAlpha, false);
    }

    gpu.SetSamplerState(0, GPUSAMPLER_ADDRESSU, savedU);
    gpu.SetSamplerState(0, GPUSAMPLER_ADDRESSV, savedV);
    gpu.SetState(GPUSTATE_STENCILREF, savedRef);
    gpu.SetState(GPUSTATE_STENCILENABLE, savedEnable);
    gpu.SetState(GPUSTATE_STENCILFUNC, savedFunc);
    gpu.SetState(GPUSTATE_STENCILPASS, savedPass);
    gpu.SetState(GPUSTATE_COLORWRITEENABLE, savedWrite);
    gpu.SetState(GPUSTATE_ZWRITEENABLE, savedZWrite);
}

void CSprite::DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                              float regionX, float regionY, float regionWidth, float regionHeight, uint32_t colour,
                              float alpha) {
    if (xscale == 0.0f || yscale == 0.0f || !m_vector) return;
    const float tw = std::fabs(xscale) * float(m_width), th = std::fabs(yscale) * float(m_height);
    float ux = float(m_originX) * xscale, uy = float(m_originY) * yscale;
    if (xscale < 0.0f) ux += tw;
    if (yscale < 0.0f) uy += th;
    // Tiles of zero size would never cover the region.
    if ((htiled && tw <= 0.0f) || (vtiled && th <= 0.0f)) return;
    auto start = [](float position, float regionStart, float offset, float size) {
        float wrapped = Sprite_WrapFloat(position - regionStart - offset, size);
        if (wrapped > 0.0f) wrapped -= size;
        return regionStart + wrapped;
    };
    const float x0 = htiled ? start(x, regionX, ux, tw) : x - ux;
    const float y0 = vtiled ? start(y, regionY, uy, th) : y - uy;
    // Counts that are not finite or not positive draw no tiles.
    auto tiles = [](float region, float size) {
        const double n = std::ceil(double(region) / double(size)) + 1.0;
        return n >= 1.0 && n < double(INT32_MAX) ? int32_t(n) : 0;
    };
    const int32_t columns = htiled ? tiles(regionWidth, tw) : 1;
    const int32_t rows = vtiled ? tiles(regionHeight, th) : 1;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            DrawVectorFrame(frame, float(m_originX), float(m_originY), x0 + float(column) * tw + ux,
                            y0 + float(row) * th + uy, xscale, yscale, 0.0f, colour, alpha);
}
