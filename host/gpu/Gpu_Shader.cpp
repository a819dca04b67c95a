#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

namespace {

// The fixed-function path: per-vertex lighting, one texture stage, alpha
// test and fog. The vertex stage moves pixel centres to whole coordinates,
// where the renderer's matrices expect them.
constexpr char VERTEX_SOURCE[] = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Colour;
layout(location = 3) in vec2 a_TexCoord;
uniform mat4 u_WorldViewProj;
uniform mat4 u_WorldView;
uniform vec2 u_PixelFix;
uniform int u_FogSource;
SHADE out vec4 v_Colour;
out vec2 v_TexCoord;
#if FOG
out float v_FogDistance;
#endif
#if LIGHTING
layout(location = 1) in vec3 a_Normal;
uniform mat4 u_World;
uniform mat3 u_NormalMatrix;
uniform vec3 u_LitBase;
uniform int u_LightCount;
// Enabled lights only. Position w is 1 for a point light; a directional
// light holds the unit vector towards it with w 0.
uniform vec4 u_LightPosition[8];
uniform vec4 u_LightColour[8];
uniform vec4 u_LightAttenuation[8];  // a0, a1, a2, range
vec4 Lit(vec4 colour) {
    vec3 p = (u_World * vec4(a_Position, 1.0)).xyz;
    vec3 n = u_NormalMatrix * a_Normal;
    vec3 sum = u_LitBase;
    for (int i = 0; i < u_LightCount; ++i) {
        vec3 towards = u_LightPosition[i].xyz;
        float weight = 1.0;
        if (u_LightPosition[i].w != 0.0) {
            towards -= p;
            float d = length(towards);
            vec4 a = u_LightAttenuation[i];
            if (d > a.w) continue;
            towards = d > 0.0 ? towards / d : vec3(0.0);
            float divisor = a.x + a.y * d + a.z * d * d;
            weight = divisor > 0.0 ? 1.0 / divisor : 1.0;
        }
        sum += u_LightColour[i].rgb * colour.rgb * (max(dot(n, towards), 0.0) * weight);
    }
    return vec4(clamp(sum, 0.0, 1.0), colour.a);
}
#endif
void main() {
    vec4 p = u_WorldViewProj * vec4(a_Position, 1.0);
    gl_Position = vec4(p.xy + u_PixelFix * p.w, p.z, p.w);
#if LIGHTING
    v_Colour = Lit(a_Colour);
#else
    v_Colour = a_Colour;
#endif
    v_TexCoord = a_TexCoord;
#if FOG
    vec3 eye = (u_WorldView * vec4(a_Position, 1.0)).xyz;
    v_FogDistance = u_FogSource == 3 ? length(eye) : eye.z;
#endif
}
)";

constexpr char FRAGMENT_SOURCE[] = R"(
SHADE in vec4 v_Colour;
in vec2 v_TexCoord;
#if FOG
in float v_FogDistance;
#endif
uniform sampler2D u_Texture;
uniform int u_AlphaFunc;
uniform int u_AlphaRef;
uniform int u_FogMode;
uniform int u_FogSource;
uniform vec4 u_FogColour;
uniform vec3 u_FogParams;
out vec4 o_Colour;
bool AlphaPasses(int a) {
    switch (u_AlphaFunc) {
        case 1: return false;
        case 2: return a < u_AlphaRef;
        case 3: return a == u_AlphaRef;
        case 4: return a <= u_AlphaRef;
        case 5: return a > u_AlphaRef;
        case 6: return a != u_AlphaRef;
        case 7: return a >= u_AlphaRef;
        default: return true;
    }
}
void main() {
    vec4 c = v_Colour;
#if TEXTURE_MODE == 1
    c *= texture(u_Texture, v_TexCoord);
#elif TEXTURE_MODE == 2
    c = texture(u_Texture, v_TexCoord);
#endif
#if ALPHA_TEST
    if (!AlphaPasses(int(floor(clamp(c.a, 0.0, 1.0) * 255.0 + 0.5)))) discard;
#endif
#if FOG
    {
        float d = u_FogSource == 0 ? gl_FragCoord.z : u_FogSource == 1 ? 1.0 / gl_FragCoord.w : v_FogDistance;
        float f;
        if (u_FogMode == 3) f = (u_FogParams.y - d) * u_FogParams.x;
        else if (u_FogMode == 1) f = exp(-d * u_FogParams.z);
        else f = exp(-(d * u_FogParams.z) * (d * u_FogParams.z));
        c.rgb = mix(u_FogColour.rgb, c.rgb, clamp(f, 0.0, 1.0));
    }
#endif
    o_Colour = c;
}
)";

// What a variant number holds; see PROGRAM_VARIANTS.
struct Variant {
    bool flat;
    int textureMode;  // 0 none, 1 modulated by the vertex colour, 2 replacing it
    bool alphaTest;
    bool fog;
    bool lighting;
};

Variant Decode(int variant) {
    return {variant % 2 == 1, variant / 2 % 3, variant / 6 % 2 == 1, variant / 12 % 2 == 1,
            variant >= detail::UNLIT_VARIANTS};
}

int Encode(const Variant& v) {
    return int(v.flat) + 2 * v.textureMode + 6 * int(v.alphaTest) + 12 * int(v.fog) +
           detail::UNLIT_VARIANTS * int(v.lighting);
}

GLuint Compile(GLenum kind, const Variant& v, const char* body) {
    char header[192];
    std::snprintf(header, sizeof header,
                  "#version 330 core\n#define SHADE %s\n#define TEXTURE_MODE %d\n#define ALPHA_TEST %d\n#define FOG %d\n"
                  "#define LIGHTING %d\n",
                  v.flat ? "flat" : "", v.textureMode, int(v.alphaTest), int(v.fog), int(v.lighting));
    const char* parts[2] = {header, body};
    return detail::CompileShader(kind, 2, parts);
}

// The stages depend on fewer options than the programs: the vertex stage
// on shading, fog and lighting, the fragment stage on all but lighting. Each
// distinct stage is compiled once and shared by the programs that use it.
int VertexStageOf(const Variant& v) { return int(v.flat) + 2 * int(v.fog) + 4 * int(v.lighting); }
int FragmentStageOf(int variant) { return variant % detail::UNLIT_VARIANTS; }

bool EnsureStages(int variant) {
    const Variant v = Decode(variant);
    GLuint& vs = g_Device.vertexStages[VertexStageOf(v)];
    GLuint& fs = g_Device.fragmentStages[FragmentStageOf(variant)];
    if (!vs) vs = ::gpu::Compile(GL_VERTEX_SHADER, v, VERTEX_SOURCE);
    if (!fs) fs = ::gpu::Compile(GL_FRAGMENT_SHADER, v, FRAGMENT_SOURCE);
    return vs && fs;
}

bool Build(detail::Program* p, int variant) {
    if (!EnsureStages(variant)) return false;
    p->name = glCreateProgram();
    glAttachShader(p->name, g_Device.vertexStages[VertexStageOf(Decode(variant))]);
    glAttachShader(p->name, g_Device.fragmentStages[FragmentStageOf(variant)]);
    glLinkProgram(p->name);
    GLint ok = 0;
    glGetProgramiv(p->name, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p->name);
        p->name = 0;
        return false;
    }
    p->worldViewProj = glGetUniformLocation(p->name, "u_WorldViewProj");
    p->worldView = glGetUniformLocation(p->name, "u_WorldView");
    p->pixelFix = glGetUniformLocation(p->name, "u_PixelFix");
    p->alphaFunc = glGetUniformLocation(p->name, "u_AlphaFunc");
    p->alphaRef = glGetUniformLocation(p->name, "u_AlphaRef");
    p->fogMode = glGetUniformLocation(p->name, "u_FogMode");
    p->fogSource = glGetUniformLocation(p->name, "u_FogSource");
    p->fogColour = glGetUniformLocation(p->name, "u_FogColour");
    p->fogParams = glGetUniformLocation(p->name, "u_FogParams");
    p->world = glGetUniformLocation(p->name, "u_World");
    p->normalMatrix = glGetUniformLocation(p->name, "u_NormalMatrix");
    p->litBase = glGetUniformLocation(p->name, "u_LitBase");
    p->lightCount = glGetUniformLocation(p->name, "u_LightCount");
    p->lightPosition = glGetUniformLocation(p->name, "u_LightPosition");
    p->lightColour = glGetUniformLocation(p->name, "u_LightColour");
    p->lightAttenuation = glGetUniformLocation(p->name, "u_LightAttenuation");
    glUseProgram(p->name);
    glUniform1i(glGetUniformLocation(p->name, "u_Texture"), 0);
    g_Device.currentProgram = -1;
    return true;
}

uint32_t State(int id) { return g_Device.renderStates[id]; }

// The world matrix and the inverse transpose of its 3 x 3 part (the
// cofactors over the determinant) for normals; a flattening world leaves
// normals zero.
void SendWorld(const detail::Program& p) {
    const float* w = g_Device.transforms[TRANSFORM_WORLD];
    glUniformMatrix4fv(p.world, 1, GL_FALSE, w);
    auto a = [w](int r, int c) { return w[r * 4 + c]; };
    float cof[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r * 3 + c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    float det = a(0, 0) * cof[0] + a(0, 1) * cof[1] + a(0, 2) * cof[2];
    float normal[9] = {};
    if (det != 0.0f)
        for (int i = 0; i < 9; ++i) normal[i] = cof[i] / det;
    // Read column-major, the row-vector matrix is the one GLSL multiplies with.
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
}

void SendTransforms(const detail::Program& p) {
    const float(*t)[16] = g_Device.transforms;
    float worldView[16], all[16];
    detail::Multiply(worldView, t[TRANSFORM_WORLD], t[TRANSFORM_VIEW]);
    detail::Multiply(all, worldView, t[TRANSFORM_PROJECTION]);
    // Row-vector matrices read column-major are the transposes GLSL multiplies with.
    glUniformMatrix4fv(p.worldViewProj, 1, GL_FALSE, all);
    glUniformMatrix4fv(p.worldView, 1, GL_FALSE, worldView);
    detail::SendPixelFix(p.pixelFix);
    if (p.world >= 0) SendWorld(p);
}

// Each channel of a device colour word (0xAARRGGBB) in 0..1: red, green, blue.
void Channels(uint32_t c, float out[3]) {
    out[0] = float((c >> 16) & 255) / 255.0f;
    out[1] = float((c >> 8) & 255) / 255.0f;
    out[2] = float(c & 255) / 255.0f;
}

void SendLights(const detail::Program& p) {
    const Material& m = g_Device.material;
    float ambient[3];
    Channels(State(RS_AMBIENT), ambient);
    glUniform3f(p.litBase, m.emissive[0] + m.ambient[0] * ambient[0], m.emissive[1] + m.ambient[1] * ambient[1],
                m.emissive[2] + m.ambient[2] * ambient[2]);
    float position[MAX_LIGHTS][4] = {}, colour[MAX_LIGHTS][4] = {}, attenuation[MAX_LIGHTS][4] = {};
    int n = 0;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (!g_Device.lightEnabled[i]) continue;
        const Light& l = g_Device.lights[i];
        if (l.type == LIGHT_POINT) {
            position[n][0] = l.position[0];
            position[n][1] = l.position[1];
            position[n][2] = l.position[2];
            position[n][3] = 1.0f;
            attenuation[n][0] = l.attenuation0;
            attenuation[n][1] = l.attenuation1;
            attenuation[n][2] = l.attenuation2;
            attenuation[n][3] = l.range;
        } else if (l.type == LIGHT_DIRECTIONAL) {
            const float* d = l.direction;
            float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            if (length > 0.0f)
                for (int k = 0; k < 3; ++k) position[n][k] = -d[k] / length;
        } else {
            continue;
        }
        for (int k = 0; k < 4; ++k) colour[n][k] = l.diffuse[k];
        ++n;
    }
    glUniform1i(p.lightCount, n);
    glUniform4fv(p.lightPosition, MAX_LIGHTS, &position[0][0]);
    glUniform4fv(p.lightColour, MAX_LIGHTS, &colour[0][0]);
    glUniform4fv(p.lightAttenuation, MAX_LIGHTS, &attenuation[0][0]);
}

// The fog mode (0 off, 1 exp, 2 exp2, 3 linear) and the source of the fog
// distance (0 depth, 1 w, 2 eye depth, 3 eye distance). Table fog reads the
// pixel's depth (its w under a perspective projection); vertex fog the eye
// depth or, with range fog, the distance.
void FogSetup(int* mode, int* source) {
    *mode = 0;
    *source = 0;
    if (!State(RS_FOGENABLE)) return;
    if (State(RS_FOGTABLEMODE)) {
        *mode = int(State(RS_FOGTABLEMODE));
        *source = g_Device.transforms[TRANSFORM_PROJECTION][11] != 0.0f ? 1 : 0;
    } else if (State(RS_FOGVERTEXMODE)) {
        *mode = int(State(RS_FOGVERTEXMODE));
        *source = State(RS_RANGEFOGENABLE) ? 3 : 2;
    }
    if (*mode > 3) *mode = 3;
}

int CurrentVariant() {
    int fogMode, fogSource;
    FogSetup(&fogMode, &fogSource);
    const bool alphaTest = State(RS_ALPHATESTENABLE) && State(RS_ALPHAFUNC) != CMP_ALWAYS;
    return Encode({State(RS_SHADEMODE) == 1, g_Device.stages[0] ? (g_Device.modulate ? 1 : 2) : 0, alphaTest,
                   fogMode != 0, State(RS_LIGHTING) != 0});
}

void SendShading(const detail::Program& p) {
    glUniform1i(p.alphaFunc, State(RS_ALPHATESTENABLE) ? int(State(RS_ALPHAFUNC)) : int(CMP_ALWAYS));
    glUniform1i(p.alphaRef, int(State(RS_ALPHAREF) & 0xFFu));
    int mode, source;
    FogSetup(&mode, &source);
    glUniform1i(p.fogMode, mode);
    glUniform1i(p.fogSource, source);
    uint32_t c = State(RS_FOGCOLOR);
    glUniform4f(p.fogColour, float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f, float(c & 255) / 255.0f, float(c >> 24) / 255.0f);
    float start = detail::BitsFloat(State(RS_FOGSTART));
    float end = detail::BitsFloat(State(RS_FOGEND));
    glUniform3f(p.fogParams, end != start ? 1.0f / (end - start) : 0.0f, end, detail::BitsFloat(State(RS_FOGDENSITY)));
    // The ambient light is a render state.
    if (p.litBase >= 0) SendLights(p);
}

}  // namespace

namespace detail {

GLuint CompileShader(GLenum kind, GLsizei count, const char* const* parts) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, count, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    glDeleteShader(shader);
    return 0;
}

// Half a pixel right and down puts pixel centres on whole coordinates.
// Edges lying exactly on a row of centres belong to the rows below them
// for the renderer and to the rows above for GL, so the vertical shift
// stops a hair short of half a pixel, above what rasterization snaps.
void SendPixelFix(GLint location) {
    if (location < 0) return;
    const int* v = g_Device.viewport;
    constexpr float SHORT_OF_HALF = 1.0f - 1.0f / 64.0f;
    glUniform2f(location, v[2] > 0 ? 1.0f / float(v[2]) : 0.0f, v[3] > 0 ? -SHORT_OF_HALF / float(v[3]) : 0.0f);
}

// The unlit variants are built with the device, so a device whose shaders
// cannot compile fails at creation and no compile lands in the middle of a
// 2D frame. The lit ones wait for the first lit draw: most games never make
// one, and every device creation would pay for them.
bool CreatePrograms(const char** reason) {
    g_Device.currentProgram = -1;
    g_Device.variantStamp = 0;
    bool ok = true;
    for (int v = 0; ok && v < UNLIT_VARIANTS; ++v) ok = Build(&g_Device.programs[v], v);
    if (!ok && reason) *reason = "The device's shaders could not be compiled.";
    return ok;
}

void DestroyPrograms() {
    for (Program& p : g_Device.programs) {
        if (p.name) glDeleteProgram(p.name);
        p = Program{};
    }
    for (GLuint& s : g_Device.vertexStages) {
        if (s) glDeleteShader(s);
        s = 0;
    }
    for (GLuint& s : g_Device.fragmentStages) {
        if (s) glDeleteShader(s);
        s = 0;
    }
}

void UseProgram() {
    // The game's own shader replaces the fixed-function path while set.
    if (g_Device.userProgram) {
        UseUserProgram();
        return;
    }
    if (g_Device.variantStamp != g_Device.shadingVersion) {
        g_Device.variant = CurrentVariant();
        g_Device.variantStamp = g_Device.shadingVersion;
    }
    int which = g_Device.variant;
    // A lit variant that cannot be built draws unlit.
    if (!g_Device.programs[which].name && !Build(&g_Device.programs[which], which)) which %= UNLIT_VARIANTS;
    Program& p = g_Device.programs[which];
    if (g_Device.currentProgram != which) {
        glUseProgram(p.name);
        g_Device.currentProgram = which;
    }
    if (p.transformStamp != g_Device.transformVersion) {
        SendTransforms(p);
        p.transformStamp = g_Device.transformVersion;
        // Table fog's source follows the projection.
        p.shadingStamp = 0;
    }
    if (p.shadingStamp != g_Device.shadingVersion) {
        SendShading(p);
        p.shadingStamp = g_Device.shadingVersion;
        p.lightStamp = g_Device.lightVersion;
    }
    if (p.lightStamp != g_Device.lightVersion) {
        if (p.litBase >= 0) SendLights(p);
        p.lightStamp = g_Device.lightVersion;
    }
}

}  // namespace detail
}  // namespace gpu
