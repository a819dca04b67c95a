#include <cmath>

#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_State.h"
#include "Graphics/Graphics_Texture_Quad.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Graphics_API/TexturesM.h"
#include "Particle/Particle_Main.h"
#include "Particle/Particle_Math.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

constexpr float SAME_DEPTH = 0.01f;
constexpr int32_t LAYOUT_TEXTURED_BYTES = 24;

DeviceTexture* g_shapeTextures[PARTICLE_SHAPE_COUNT + 1] = {};

// The plain white texture's "RAW " block; kept for creation on demand.
struct WhiteBlock {
    uint8_t bytes[RawImage::PIXELS + PARTICLE_SHAPE_SIZE * PARTICLE_SHAPE_SIZE * 4];
    WhiteBlock() {
        for (uint8_t& b : bytes) b = 255;
        const uint8_t head[16] = {'R', 'A', 'W', ' ', PARTICLE_SHAPE_SIZE, 0, 0, 0, PARTICLE_SHAPE_SIZE, 0, 0, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < sizeof head; ++i) bytes[i] = head[i];
    }
};

float Tri(float p) { return (p > 2.0f ? 4.0f - p : p) - 1.0f; }

void FreeShapeTextures() {
    for (DeviceTexture*& texture : g_shapeTextures) {
        GR_D3D_Texture_Free(texture);
        texture = nullptr;
    }
}

void DrawShape(const CParticle& p, const CParticleType& t, const CParticleSystem& s, float angle, float size) {
    auto* v = static_cast<TexturedVertex*>(
        GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, g_shapeTextures[t.shape], LAYOUT_TEXTURED_BYTES, 6));
    if (!v) return;
    const float hw = 0.5f * PARTICLE_SHAPE_SIZE * t.scaleX * size;
    const float hh = 0.5f * PARTICLE_SHAPE_SIZE * t.scaleY * size;
    const float cx = std::trunc(p.x + s.x), cy = std::trunc(p.y + s.y);
    float ox[4] = {-hw, hw, hw, -hw}, oy[4] = {-hh, -hh, hh, hh};
    if (std::fabs(angle) >= 0.01f) {
        float sn, c;
        Particle_SinCosDeg(angle, sn, c);
        for (int k = 0; k < 4; ++k) {
            const float dx = ox[k], dy = oy[k];
            ox[k] = dx * c + dy * sn;
            oy[k] = -dx * sn + dy * c;
        }
    }
    static constexpr float U[4] = {0.0f, 1.0f, 1.0f, 0.0f}, V[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr int ORDER[6] = {0, 1, 3, 1, 2, 3};
    const uint32_t colour = MakeColourWithAlpha(p.colour, p.alpha);
    const float z = GR_Depth;
    for (int k = 0; k < 6; ++k) {
        const int c = ORDER[k];
        v[k] = TexturedVertex{cx + ox[c], cy + oy[c], z, colour, U[c], V[c]};
    }
}

}  // namespace

void Particle_CreateShapeTextures() {
    static const WhiteBlock white;
    if (BuiltinImages_Count() == 0) {
        const std::vector<uint8_t>& bundle = BuiltinImages_Bundle();
        BuiltinImages_Init(bundle.data(), bundle.size());
    }
    FreeShapeTextures();
    for (int32_t k = 0; k < PARTICLE_SHAPE_COUNT; ++k) g_shapeTextures[k] = BuiltinImages_Get(k + 1);
    TextureImageInfo info{};
    g_shapeTextures[PARTICLE_WHITE_TEXTURE] = GR_D3D_Texture_CreateFromImage(white.bytes, sizeof white.bytes, &info, 0);
}

DeviceTexture* Particle_ShapeTexture(int32_t shape) {
    return shape >= 0 && shape <= PARTICLE_SHAPE_COUNT ? g_shapeTextures[shape] : nullptr;
}

void ParticleSystem_Draw(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    if (!s || s->count == 0) return;
    const bool interpolation = GR_D3D_GetTextureInterpolation();
    bool additive = false;
    const int32_t n = s->count;
    // Neighbouring particles are mostly of one type: look it up once.
    int32_t lastType = -1;
    const CParticleType* t = nullptr;
    CSprite* sprite = nullptr;
    for (int32_t k = 0; k < n; ++k) {
        const CParticle& p = s->particles[size_t(s->oldToNew ? k : n - 1 - k)];
        if (p.life <= 0) break;
        if (p.type != lastType) {
            lastType = p.type;
            t = ParticleType_Get(p.type);
            sprite = t && Sprite_Exists(t->sprite) ? Sprite_Get(t->sprite) : nullptr;
        }
        if (!t) continue;
        if (sprite ? sprite->GetFrameCount() <= 0 : (t->shape < 0 || t->shape >= PARTICLE_SHAPE_COUNT)) break;

        float angle = p.angle;
        if (t->orientationRelative) angle += p.direction;
        if (t->orientationWiggle != 0.0f) angle += t->orientationWiggle * Tri(float((p.age + 2 * p.seed) % 16) / 4.0f);
        float size = p.size;
        if (t->sizeWiggle != 0.0f) size += t->sizeWiggle * Tri(float((p.seed + p.age) % 16) / 4.0f);

        if (bool(t->additive) != additive) {
            additive = t->additive;
            GR_D3D_SetBlendMode(additive ? 1 : 0);
        }
        if (!sprite) {
            DrawShape(p, *t, *s, angle, size);
            continue;
        }
        int32_t frame = p.firstFrame;
        if (t->animate) frame += t->stretch ? int32_t(int64_t(sprite->GetFrameCount()) * p.age / p.life) : p.age;
        sprite->DrawExt(frame, p.x + s->x, p.y + s->y, t->scaleX * size, t->scaleY * size, angle, p.colour, p.alpha);
    }
    if (additive) GR_D3D_SetBlendMode(0);
    GR_D3D_SetTextureInterpolation(interpolation);
}

void ParticleSystem_DrawIfAutomatic(int32_t id) {
    const CParticleSystem* s = ParticleSystem_Get(id);
    if (s && s->automaticDraw) ParticleSystem_Draw(id);
}

float ParticleSystem_MaxDepth() { return ParticleSystem_NextDepthBelow(INFINITY); }

float ParticleSystem_NextDepthBelow(float depth) {
    float best = PARTICLE_NO_DEPTH;
    for (int32_t id = 0; id < ParticleSystem_TableSize(); ++id) {
        const CParticleSystem* s = ParticleSystem_Get(id);
        if (s && s->automaticDraw && s->depth < depth && s->depth > best) best = s->depth;
    }
    return best;
}

void ParticleSystem_DrawAtDepth(float depth) {
    for (int32_t id = 0; id < ParticleSystem_TableSize(); ++id) {
        const CParticleSystem* s = ParticleSystem_Get(id);
        if (s && s->automaticDraw && std::fabs(s->depth - depth) < SAME_DEPTH) ParticleSystem_Draw(id);
    }
}

void Particle_Shutdown() {
    Particle_DeleteAll();
    FreeShapeTextures();
}
