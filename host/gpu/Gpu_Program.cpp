// The game's own shaders. Their texts are written for the older GLSL
// dialect the game's other targets compile; the device maps them to GLSL
// 3.30 core word by word (leaving comments alone), binds the vertex fields to the
// attribute names the game uses, and wraps the vertex stage's main so that
// pixel centres land where the renderer's matrices put them, and the
// fragment stage's so that the render states' alpha test still applies.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/gpu/Gpu_Internal.h"

namespace gpu {

using detail::g_Device;

struct UserProgram {
    GLuint name = 0;
    uint64_t generation = 0;
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        int base = UNIFORM_FLOAT;
        int columns = 1;
        int rows = 1;
        int elements = 1;
        int stage = -1;
    };
    std::vector<Uniform> uniforms;
    int matrices = -1;   // index of lf_Matrices
    GLint pixelFix = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
    uint32_t transformStamp = 0;
    uint32_t shadingStamp = 0;
};

namespace {

// The device's own names: the wrappers' uniforms and the renamed main.
constexpr char PIXEL_FIX[] = "lf_PixelFix";
constexpr char ALPHA_FUNC[] = "lf_AlphaFunc";
constexpr char ALPHA_REF[] = "lf_AlphaRef";
constexpr char USER_MAIN[] = "lf_UserMain";
constexpr char FRAG_COLOUR[] = "lf_FragColor";
constexpr char FRAG_DATA[] = "lf_FragData";
constexpr char BASE_TEXTURE[] = "lf_BaseTexture";
constexpr char MATRICES[] = "lf_Matrices";
constexpr int MATRIX_COUNT = 5;

// Vertex fields by attribute location (the fixed-function path's).
struct AttributeName {
    const char* name;
    GLuint location;
};
constexpr AttributeName ATTRIBUTES[] = {
    {"in_Position", 0}, {"in_Normal", 1}, {"in_Colour", 2}, {"in_Color", 2}, {"in_TextureCoord", 3},
};

std::string g_log;

// Words of the older dialect and what they are in 3.30 core.
struct Word {
    std::string_view from;
    const char* vertex;    // null: unchanged
    const char* fragment;
};
constexpr Word WORDS[] = {
    {"attribute", "in", nullptr},
    {"varying", "out", "in"},
    {"texture2D", "texture", "texture"},
    {"texture2DProj", "textureProj", "textureProj"},
    {"texture2DLod", "textureLod", "textureLod"},
    {"texture2DLodEXT", "textureLod", "textureLod"},
    {"texture2DProjLod", "textureProjLod", "textureProjLod"},
    {"texture2DGradEXT", "textureGrad", "textureGrad"},
    {"textureCube", "texture", "texture"},
    {"textureCubeLod", "textureLod", "textureLod"},
    {"textureCubeLodEXT", "textureLod", "textureLod"},
    {"gl_FragColor", nullptr, FRAG_COLOUR},
    {"gl_FragData", nullptr, FRAG_DATA},
    {"main", USER_MAIN, USER_MAIN},
};

// Extensions whose features 3.30 core has: their lines are dropped.
constexpr std::string_view CORE_EXTENSIONS[] = {"GL_OES_standard_derivatives", "GL_EXT_shader_texture_lod"};

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A preprocessor line the mapping drops: the text's own #version, and
// #extension lines for what core already has.
bool DroppedDirective(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line[i] != '#') return false;
    line.remove_prefix(i + 1);
    i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) return false;
    line.remove_prefix(i);
    if (line.substr(0, 7) == "version") return true;
    if (line.substr(0, 9) != "extension") return false;
    for (std::string_view e : CORE_EXTENSIONS)
        if (line.find(e) != std::string_view::npos) return true;
    return false;
}

// The text with every word of the older dialect replaced; *usedFragData
// and *usedFragColour tell which outputs the fragment stage must declare.
std::string MapWords(const char* text, bool vertex, bool* usedFragColour, bool* usedFragData) {
    std::string out;
    std::string_view s(text);
    out.reserve(s.size() + 64);
    size_t i = 0;
    bool lineStart = true;
    while (i < s.size()) {
        char c = s[i];
        if (lineStart) {
            size_t end = s.find('\n', i);
            std::string_view line = s.substr(i, end == std::string_view::npos ? s.size() - i : end - i);
            if (DroppedDirective(line)) {
                // Keep the line itself so that messages keep the game's line numbers.
                i += line.size();
                continue;
            }
            lineStart = false;
        }
        if (c == '\n') {
            out += c;
            ++i;
            lineStart = true;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            size_t end = s.find('\n', i);
            if (end == std::string_view::npos) end = s.size();
            out.append(s.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            end = end == std::string_view::npos ? s.size() : end + 2;
            out.append(s.substr(i, end - i));
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // A number's suffixes and exponents are no words.
            size_t start = i;
            while (i < s.size() && (IdentChar(s[i]) || s[i] == '.')) ++i;
            out.append(s.substr(start, i - start));
        } else if (IdentStart(c)) {
            size_t start = i;
            while (i < s.size() && IdentChar(s[i])) ++i;
            std::string_view word = s.substr(start, i - start);
            const char* to = nullptr;
            for (const Word& w : WORDS)
                if (w.from == word) to = vertex ? w.vertex : w.fragment;
            if (to == FRAG_COLOUR) *usedFragColour = true;
            if (to == FRAG_DATA) *usedFragData = true;
            out.append(to ? std::string_view(to) : word);
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string VertexText(const char* text) {
    bool unusedColour = false, unusedData = false;
    std::string body = MapWords(text, true, &unusedColour, &unusedData);
    std::string out = "#version 330 core\n#line 1\n";
    out += body;
    // The renderer's matrices put pixel centres on whole coordinates, as
    // the device the game was made for does; GL puts them on halves.
    out += "\nuniform vec2 ";
    out += PIXEL_FIX;
    out += ";\nvoid main() {\n    ";
    out += USER_MAIN;
    out += "();\n    gl_Position.xy += ";
    out += PIXEL_FIX;
    out += " * gl_Position.w;\n}\n";
    return out;
}

// The alpha test of the device the game was made for follows the pixel
// stage; here it follows the game's main, on the colour it wrote.
constexpr char ALPHA_TEST[] = R"(
uniform int lf_AlphaFunc;
uniform int lf_AlphaRef;
void main() {
    lf_UserMain();
    int a = int(floor(clamp(COLOUR.a, 0.0, 1.0) * 255.0 + 0.5));
    bool pass = true;
    switch (lf_AlphaFunc) {
        case 1: pass = false; break;
        case 2: pass = a < lf_AlphaRef; break;
        case 3: pass = a == lf_AlphaRef; break;
        case 4: pass = a <= lf_AlphaRef; break;
        case 5: pass = a > lf_AlphaRef; break;
        case 6: pass = a != lf_AlphaRef; break;
        case 7: pass = a >= lf_AlphaRef; break;
        default: break;
    }
    if (!pass) discard;
}
)";

std::string FragmentText(const char* text) {
    bool usedColour = false, usedData = false;
    std::string body = MapWords(text, false, &usedColour, &usedData);
    std::string out = "#version 330 core\n";
    if (usedColour) out += "layout(location = 0) out vec4 " + std::string(FRAG_COLOUR) + ";\n";
    else if (usedData) out += "layout(location = 0) out vec4 " + std::string(FRAG_DATA) + "[4];\n";
    out += "#line 1\n";
    out += body;
    if (!usedColour && !usedData) {
        // The colour goes to an output of the game's own naming.
        out += "\nvoid main() { ";
        out += USER_MAIN;
        out += "(); }\n";
        return out;
    }
    std::string wrapper = ALPHA_TEST;
    const std::string colour = usedColour ? FRAG_COLOUR : std::string(FRAG_DATA) + "[0]";
    wrapper.replace(wrapper.find("COLOUR"), 6, colour);
    out += wrapper;
    return out;
}

// A shader's or a program's info log, without its terminator.
template <typename GetValue, typename GetLog>
std::string InfoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) getLog(object, length, nullptr, text.data());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string ProgramLog(GLuint program) { return InfoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint CompileStage(GLenum kind, const std::string& text) {
    GLuint shader = glCreateShader(kind);
    const char* parts[1] = {text.c_str()};
    glShaderSource(shader, 1, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    g_log = ShaderLog(shader);
    if (g_log.empty()) g_log = "The shader did not compile.";
    glDeleteShader(shader);
    return 0;
}

struct TypeShape {
    GLenum type;
    int base, columns, rows;
};
constexpr TypeShape SHAPES[] = {
    {GL_FLOAT, UNIFORM_FLOAT, 1, 1},        {GL_FLOAT_VEC2, UNIFORM_FLOAT, 2, 1},
    {GL_FLOAT_VEC3, UNIFORM_FLOAT, 3, 1},   {GL_FLOAT_VEC4, UNIFORM_FLOAT, 4, 1},
    {GL_INT, UNIFORM_INT, 1, 1},            {GL_INT_VEC2, UNIFORM_INT, 2, 1},
    {GL_INT_VEC3, UNIFORM_INT, 3, 1},       {GL_INT_VEC4, UNIFORM_INT, 4, 1},
    {GL_UNSIGNED_INT, UNIFORM_UINT, 1, 1},  {GL_UNSIGNED_INT_VEC2, UNIFORM_UINT, 2, 1},
    {GL_UNSIGNED_INT_VEC3, UNIFORM_UINT, 3, 1}, {GL_UNSIGNED_INT_VEC4, UNIFORM_UINT, 4, 1},
    {GL_BOOL, UNIFORM_BOOL, 1, 1},          {GL_BOOL_VEC2, UNIFORM_BOOL, 2, 1},
    {GL_BOOL_VEC3, UNIFORM_BOOL, 3, 1},     {GL_BOOL_VEC4, UNIFORM_BOOL, 4, 1},
    {GL_FLOAT_MAT2, UNIFORM_FLOAT, 2, 2},   {GL_FLOAT_MAT3, UNIFORM_FLOAT, 3, 3},
    {GL_FLOAT_MAT4, UNIFORM_FLOAT, 4, 4},   {GL_FLOAT_MAT2x3, UNIFORM_FLOAT, 2, 3},
    {GL_FLOAT_MAT2x4, UNIFORM_FLOAT, 2, 4}, {GL_FLOAT_MAT3x2, UNIFORM_FLOAT, 3, 2},
    {GL_FLOAT_MAT3x4, UNIFORM_FLOAT, 3, 4}, {GL_FLOAT_MAT4x2, UNIFORM_FLOAT, 4, 2},
    {GL_FLOAT_MAT4x3, UNIFORM_FLOAT, 4, 3},
};
constexpr GLenum SAMPLER_TYPES[] = {
    GL_SAMPLER_1D, GL_SAMPLER_2D, GL_SAMPLER_3D, GL_SAMPLER_CUBE, GL_SAMPLER_2D_SHADOW, GL_SAMPLER_1D_SHADOW,
    GL_SAMPLER_2D_ARRAY, GL_SAMPLER_2D_RECT, GL_INT_SAMPLER_2D, GL_UNSIGNED_INT_SAMPLER_2D,
};

// Samplers beyond the device's stages read a unit no draw binds.
constexpr GLint UNUSED_UNIT = 14;

bool Describe(GLenum type, UserProgram::Uniform* u) {
    for (const TypeShape& s : SHAPES)
        if (s.type == type) {
            u->base = s.base;
            u->columns = s.columns;
            u->rows = s.rows;
            return true;
        }
    for (GLenum s : SAMPLER_TYPES)
        if (s == type) {
            u->base = UNIFORM_SAMPLER;
            return true;
        }
    return false;
}

// The uniforms of a linked program; samplers get their stages, the base
// texture stage 0.
void ReadUniforms(UserProgram* p) {
    GLint count = 0, longest = 0;
    glGetProgramiv(p->name, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(p->name, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> buffer(size_t(longest > 0 ? longest : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(p->name, GLuint(i), GLsizei(buffer.size()), &length, &size, &type, buffer.data());
        UserProgram::Uniform u;
        u.name.assign(buffer.data(), size_t(length));
        if (u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "[0]") == 0) u.name.resize(u.name.size() - 3);
        u.location = glGetUniformLocation(p->name, u.name.c_str());
        // Members of uniform blocks have no location.
        if (u.location < 0 || !Describe(type, &u)) continue;
        u.type = type;
        u.elements = size > 0 ? size : 1;
        if (u.name == PIXEL_FIX || u.name == ALPHA_FUNC || u.name == ALPHA_REF) {
            (u.name == PIXEL_FIX ? p->pixelFix : u.name == ALPHA_FUNC ? p->alphaFunc : p->alphaRef) = u.location;
            continue;
        }
        p->uniforms.push_back(std::move(u));
    }
    glUseProgram(p->name);
    GLint next = 1;
    for (UserProgram::Uniform& u : p->uniforms) {
        if (u.base != UNIFORM_SAMPLER) continue;
        GLint first = u.name == BASE_TEXTURE ? 0 : next;
        if (first != 0) next += u.elements;
        std::vector<GLint> units(size_t(u.elements));
        for (int e = 0; e < u.elements; ++e)
            units[size_t(e)] = first + e < detail::MAX_STAGES ? first + e : UNUSED_UNIT;
        glUniform1iv(u.location, u.elements, units.data());
        u.stage = first < detail::MAX_STAGES ? first : UNUSED_UNIT;
    }
    for (size_t i = 0; i < p->uniforms.size(); ++i)
        if (p->uniforms[i].name == MATRICES) p->matrices = int(i);
}

bool Alive(const UserProgram* p) { return p && p->name && g_Device.exists && p->generation == g_Device.generation; }

// glUseProgram(p) unless it is what GL already uses.
void Bind(UserProgram* p) {
    if (g_Device.currentProgram == -1 && g_Device.boundUser == p) return;
    glUseProgram(p->name);
    g_Device.currentProgram = -1;
    g_Device.boundUser = p;
}

const UserProgram::Uniform* UniformAt(const UserProgram* p, int index) {
    if (!Alive(p) || index < 0 || size_t(index) >= p->uniforms.size()) return nullptr;
    return &p->uniforms[size_t(index)];
}

// Sends `elements` elements of the uniform's shape from `values`.
void SendFloats(const UserProgram::Uniform& u, GLint location, int elements, const float* v) {
    switch (u.type) {
        case GL_FLOAT: glUniform1fv(location, elements, v); break;
        case GL_FLOAT_VEC2: glUniform2fv(location, elements, v); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, elements, v); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, elements, v); break;
        case GL_FLOAT_MAT2: glUniformMatrix2fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT2x3: glUniformMatrix2x3fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT2x4: glUniformMatrix2x4fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT3x2: glUniformMatrix3x2fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT3x4: glUniformMatrix3x4fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT4x2: glUniformMatrix4x2fv(location, elements, GL_FALSE, v); break;
        case GL_FLOAT_MAT4x3: glUniformMatrix4x3fv(location, elements, GL_FALSE, v); break;
        default: break;
    }
}

void SendInts(const UserProgram::Uniform& u, GLint location, int elements, const GLint* v) {
    switch (u.columns) {
        case 1: glUniform1iv(location, elements, v); break;
        case 2: glUniform2iv(location, elements, v); break;
        case 3: glUniform3iv(location, elements, v); break;
        default: glUniform4iv(location, elements, v); break;
    }
}

void SendUints(const UserProgram::Uniform& u, GLint location, int elements, const GLuint* v) {
    switch (u.columns) {
        case 1: glUniform1uiv(location, elements, v); break;
        case 2: glUniform2uiv(location, elements, v); break;
        case 3: glUniform3uiv(location, elements, v); break;
        default: glUniform4uiv(location, elements, v); break;
    }
}

// Truncation toward zero that stays defined for any double.
GLint ToInt(double d) {
    if (!(d == d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return GLint(d);
}

GLuint ToUint(double d) {
    if (!(d > 0.0)) return 0;
    if (d >= 4294967295.0) return 4294967295u;
    return GLuint(d);
}

// The cells converted by `convert` into a run of T, on the stack when few.
template <typename T, typename Convert, typename Sender>
void SendAs(const UserProgram::Uniform& u, int elements, const double* cells, Convert convert, Sender send) {
    constexpr size_t STACK_VALUES = 64;
    const size_t n = size_t(elements) * size_t(u.columns * u.rows);
    T stack[STACK_VALUES];
    std::vector<T> heap;
    T* v = n <= STACK_VALUES ? stack : (heap.resize(n), heap.data());
    for (size_t i = 0; i < n; ++i) v[i] = convert(cells[i]);
    send(u, u.location, elements, v);
}

// Sends the cells of `elements` elements (`cells` values each) starting
// at element 0, converted to the uniform's base type.
void Send(const UserProgram::Uniform& u, int elements, const double* cells) {
    switch (u.base) {
        case UNIFORM_FLOAT: return SendAs<float>(u, elements, cells, [](double d) { return float(d); }, SendFloats);
        case UNIFORM_UINT: return SendAs<GLuint>(u, elements, cells, ToUint, SendUints);
        default: return SendAs<GLint>(u, elements, cells, ToInt, SendInts);
    }
}

void SendMatrixUniforms(UserProgram* p) {
    // The same shift as the fixed-function path's.
    detail::SendPixelFix(p->pixelFix);
    if (p->matrices < 0) return;
    const float(*t)[16] = g_Device.transforms;
    float m[MATRIX_COUNT][16];
    std::memcpy(m[0], t[TRANSFORM_VIEW], sizeof m[0]);
    std::memcpy(m[1], t[TRANSFORM_PROJECTION], sizeof m[1]);
    std::memcpy(m[2], t[TRANSFORM_WORLD], sizeof m[2]);
    detail::Multiply(m[3], t[TRANSFORM_WORLD], t[TRANSFORM_VIEW]);
    detail::Multiply(m[4], m[3], t[TRANSFORM_PROJECTION]);
    SetUserUniformMatrices(p, p->matrices, m[0], MATRIX_COUNT);
}

}  // namespace

namespace detail {

void UseUserProgram() {
    UserProgram* p = g_Device.userProgram;
    Bind(p);
    if (p->transformStamp != g_Device.transformVersion) {
        SendMatrixUniforms(p);
        p->transformStamp = g_Device.transformVersion;
    }
    if (p->shadingStamp != g_Device.shadingVersion) {
        const uint32_t* rs = g_Device.renderStates;
        if (p->alphaFunc >= 0) glUniform1i(p->alphaFunc, rs[RS_ALPHATESTENABLE] ? GLint(rs[RS_ALPHAFUNC]) : GLint(CMP_ALWAYS));
        if (p->alphaRef >= 0) glUniform1i(p->alphaRef, GLint(rs[RS_ALPHAREF] & 0xFFu));
        p->shadingStamp = g_Device.shadingVersion;
    }
}

}  // namespace detail

UserProgram* CreateUserProgram(const char* vertex, const char* fragment, const char* const* attributes,
                               int attributeCount, int* failedStage, const char** log) {
    g_log.clear();
    int stage = STAGE_VERTEX;
    auto fail = [&](const char* text) -> UserProgram* {
        if (text) g_log = text;
        if (failedStage) *failedStage = stage;
        if (log) *log = g_log.c_str();
        return nullptr;
    };
    if (!g_Device.exists) return fail("There is no graphics device.");
    if (!vertex || !fragment) return fail("The shader has no source text.");
    GLuint vs = CompileStage(GL_VERTEX_SHADER, VertexText(vertex));
    if (!vs) return fail(nullptr);
    stage = STAGE_FRAGMENT;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, FragmentText(fragment));
    if (!fs) {
        glDeleteShader(vs);
        return fail(nullptr);
    }
    GLuint name = glCreateProgram();
    glAttachShader(name, vs);
    glAttachShader(name, fs);
    for (const AttributeName& a : ATTRIBUTES) glBindAttribLocation(name, a.location, a.name);
    // Names the shader declares bind as the same words do.
    for (int i = 0; attributes && i < attributeCount; ++i)
        for (const AttributeName& a : ATTRIBUTES)
            if (attributes[i] && std::strcmp(attributes[i], a.name) == 0) glBindAttribLocation(name, a.location, attributes[i]);
    glLinkProgram(name);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (!ok) {
        g_log = ProgramLog(name);
        glDeleteProgram(name);
        return fail(g_log.empty() ? "The shader's stages did not link." : nullptr);
    }
    auto* p = new UserProgram;
    p->name = name;
    p->generation = g_Device.generation;
    ReadUniforms(p);
    // ReadUniforms made it current to set its samplers.
    g_Device.currentProgram = -1;
    g_Device.boundUser = p;
    return p;
}

void FreeUserProgram(UserProgram* p) {
    if (!p) return;
    if (Alive(p)) {
        if (g_Device.userProgram == p) g_Device.userProgram = nullptr;
        if (g_Device.boundUser == p) {
            glUseProgram(0);
            g_Device.boundUser = nullptr;
            g_Device.currentProgram = -1;
        }
        glDeleteProgram(p->name);
    }
    delete p;
}

void SetUserProgram(UserProgram* p) { g_Device.userProgram = Alive(p) ? p : nullptr; }

UserProgram* GetUserProgram() { return g_Device.userProgram; }

int UserUniformCount(const UserProgram* p) { return p ? int(p->uniforms.size()) : 0; }

bool GetUserUniform(const UserProgram* p, int index, UniformDesc* out) {
    if (!p || !out || index < 0 || size_t(index) >= p->uniforms.size()) return false;
    const UserProgram::Uniform& u = p->uniforms[size_t(index)];
    *out = {u.name.c_str(), u.base, u.columns, u.rows, u.elements, u.stage};
    return true;
}

int FindUserUniform(const UserProgram* p, const char* name) {
    if (!p || !name) return -1;
    for (size_t i = 0; i < p->uniforms.size(); ++i)
        if (p->uniforms[i].name == name) return int(i);
    return -1;
}

bool SetUserUniformFirst(UserProgram* p, int index, const double* values, int count) {
    const UserProgram::Uniform* u = UniformAt(p, index);
    if (!u || u->base == UNIFORM_SAMPLER || !values || count < 1) return false;
    if (count > 4) count = 4;
    Bind(p);
    double cells[16] = {};
    if (u->rows > 1) {
        // A matrix keeps its other columns.
        float current[16] = {};
        glGetUniformfv(p->name, u->location, current);
        for (int i = 0; i < u->columns * u->rows; ++i) cells[i] = current[i];
        for (int i = 0; i < u->rows; ++i) cells[i] = i < count ? values[i] : 0.0;
    } else {
        for (int i = 0; i < u->columns && i < count; ++i) cells[i] = values[i];
    }
    Send(*u, 1, cells);
    return true;
}

bool SetUserUniformArray(UserProgram* p, int index, const double* values, int count) {
    const UserProgram::Uniform* u = UniformAt(p, index);
    if (!u || u->base == UNIFORM_SAMPLER || !values || count < 1) return false;
    const int cells = u->columns * u->rows;
    int elements = (count + cells - 1) / cells;
    if (elements > u->elements) elements = u->elements;
    std::vector<double> buffer(size_t(elements) * size_t(cells), 0.0);
    size_t take = buffer.size() < size_t(count) ? buffer.size() : size_t(count);
    std::memcpy(buffer.data(), values, take * sizeof(double));
    Bind(p);
    Send(*u, elements, buffer.data());
    return true;
}

bool SetUserUniformMatrices(UserProgram* p, int index, const float* matrices, int n) {
    const UserProgram::Uniform* u = UniformAt(p, index);
    if (!u || u->base == UNIFORM_SAMPLER || !matrices || n < 1) return false;
    if (u->type == GL_FLOAT_MAT4) {
        Bind(p);
        glUniformMatrix4fv(u->location, n < u->elements ? n : u->elements, GL_FALSE, matrices);
        return true;
    }
    std::vector<double> values(size_t(n) * 16);
    for (size_t i = 0; i < values.size(); ++i) values[i] = matrices[i];
    return SetUserUniformArray(p, index, values.data(), int(values.size()));
}

}  // namespace gpu
