// The physics particle built-ins: single particles, groups, flags, region
// deletes, read-back into buffers and drawing with a sprite frame.

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "Code/Code_Function.h"
#include "Code/Value.h"
#include "Function/Function_Data_Structures.h"
#include "Graphics/Graphics_3D.h"
#include "Graphics/Graphics_TPage.h"
#include "Graphics/Graphics_Texture.h"
#include "Graphics_API/Graphics_API_Batch.h"
#include "Physics/PhysicsWorld_Class.h"
#include "Physics/Physics_Particle.h"
#include "Physics/Physics_Particle_Builtins.h"
#include "Physics/Physics_Room.h"
#include "Runner/Runner_Error.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr double PI = double(3.1415927f);

void Report(const char* message) { ReportRuntimeError(message, false); }

void ReportNamed(const char* name, const char* text) {
    char message[512];
    std::snprintf(message, sizeof message, "%s() %s", name, text);
    Report(message);
}

// The running world and its particles, or null after the message naming
// `name`.
struct Particles {
    CPhysicsWorld* world;
    CPhysicsParticleSystem* system;
    float scale;
    float toPixels() const { return scale != 0.0f ? 1.0f / scale : 1.0f; }
};

bool Get(const char* name, Particles& out) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world || !world->world) {
        ReportNamed(name, "The current room does not have a physics world representation");
        return false;
    }
    out.world = world;
    out.system = PhysicsParticles_Of(world);
    out.scale = world->scale;
    return true;
}

IBuffer* BufferArg(DynValue* args, int index) {
    IBuffer* buffer = Buffer_Get(Arg_GetInt32(args, index));
    if (!buffer) Report(BUFFER_ILLEGAL_INDEX);
    return buffer;
}

// Reports a failed library-style check the way the assertion hook words it.
void ReportCheck(const char* text) {
    char message[1024];
    std::snprintf(message, sizeof message, "%s %s", text, "");
    Report(message);
}

}  // namespace

void F_PhysicsParticleCreate(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_create", p)) return;
    b2Vec2 position(Arg_GetFloat(args, 1) * p.scale, Arg_GetFloat(args, 2) * p.scale);
    b2Vec2 velocity(Arg_GetFloat(args, 3) * p.scale, Arg_GetFloat(args, 4) * p.scale);
    PhysicsParticleColour colour = PhysicsParticle_MakeColour(Arg_GetUInt32(args, 5), Arg_GetReal(args, 6));
    Value_SetReal(result, p.system->CreateParticle(Arg_GetUInt32(args, 0), position, velocity, colour,
                                                   Arg_GetInt32(args, 7)));
}

void F_PhysicsParticleDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_delete", p)) p.system->DestroyParticle(Arg_GetInt32(args, 0));
}

void F_PhysicsParticleDeleteRegionCircle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_delete_region_circle", p)) return;
    b2CircleShape circle;
    circle.m_radius = Arg_GetFloat(args, 2) * p.scale;
    b2Transform xf(b2Vec2(Arg_GetFloat(args, 0) * p.scale, Arg_GetFloat(args, 1) * p.scale), b2Rot(0.0f));
    p.system->DestroyInShape(circle, xf);
}

void F_PhysicsParticleDeleteRegionBox(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_delete_region_box", p)) return;
    b2PolygonShape box;
    box.SetAsBox(Arg_GetFloat(args, 2) * p.scale, Arg_GetFloat(args, 3) * p.scale);
    b2Transform xf(b2Vec2(Arg_GetFloat(args, 0) * p.scale, Arg_GetFloat(args, 1) * p.scale), b2Rot(0.0f));
    p.system->DestroyInShape(box, xf);
}

void F_PhysicsParticleDeleteRegionPoly(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_delete_region_poly", p)) return;
    CDS_List* list = g_DsListTable.Find(Arg_GetInt32(args, 0));
    if (!list) {
        Report(DS_MISSING_MESSAGE);
        return;
    }
    if (list->Size() == 0) return;
    std::vector<b2Vec2> points;
    for (int32_t i = 0; i + 1 < list->Size() && points.size() < size_t(b2_maxPolygonVertices); i += 2) {
        float x = float(Value_GetReal(list->GetElement(i)));
        float y = float(Value_GetReal(list->GetElement(i + 1)));
        points.emplace_back(x * p.scale, y * p.scale);
    }
    if (!PhysicsParticle_ValidPolygon(points.data(), int32_t(points.size()))) {
        ReportCheck("3 <= count && count <= b2_maxPolygonVertices");
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(points.data(), int32_t(points.size()));
    b2Transform xf;
    xf.SetIdentity();
    p.system->DestroyInShape(polygon, xf);
}

void F_PhysicsParticleSetFlags(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_set_flags", p)) p.system->SetFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
}

void F_PhysicsParticleSetCategoryFlags(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_set_category_flags", p))
        p.system->SetCategoryFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
}

void F_PhysicsParticleSetGroupFlags(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_set_group_flags", p))
        p.system->SetGroupFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
}

void F_PhysicsParticleGetGroupFlags(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_get_group_flags", p)) return;
    const PhysicsParticleGroup* g = p.system->Group(Arg_GetInt32(args, 0));
    Value_SetReal(result, g ? double(g->groupFlags) : 0.0);
}

void F_PhysicsParticleGroupBegin(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_group_begin", p)) return;
    PhysicsParticleGroupDef& def = p.system->groupDef;
    def.flags = Arg_GetUInt32(args, 0);
    def.groupFlags = Arg_GetUInt32(args, 1);
    def.position.Set(Arg_GetFloat(args, 2) * p.scale, Arg_GetFloat(args, 3) * p.scale);
    def.angle = float(-Arg_GetFloat(args, 4) * PI / 180.0);
    def.linearVelocity.Set(Arg_GetFloat(args, 5) * p.scale, Arg_GetFloat(args, 6) * p.scale);
    def.angularVelocity = float(Arg_GetFloat(args, 7) * PI / 180.0);
    def.colour = PhysicsParticle_MakeColour(Arg_GetUInt32(args, 8), Arg_GetReal(args, 9));
    def.strength = Arg_GetFloat(args, 10);
    def.category = Arg_GetInt32(args, 11);
}

void F_PhysicsParticleGroupCircle(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_group_circle", p)) p.system->SetShapeCircle(std::fabs(Arg_GetFloat(args, 0) * p.scale));
}

void F_PhysicsParticleGroupBox(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_group_box", p)) return;
    float hw = Arg_GetFloat(args, 0), hh = Arg_GetFloat(args, 1);
    if (hw == 0.0f) hw = 1.0f;
    if (hh == 0.0f) hh = 1.0f;
    p.system->SetShapeBox(hw * p.scale, hh * p.scale);
}

void F_PhysicsParticleGroupPolygon(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Particles p;
    if (Get("physics_particle_group_polygon", p)) p.system->SetShapePolygon();
}

void F_PhysicsParticleGroupAddPoint(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_group_add_point", p))
        p.system->AddShapePoint(b2Vec2(Arg_GetFloat(args, 0) * p.scale, Arg_GetFloat(args, 1) * p.scale));
}

void F_PhysicsParticleGroupEnd(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_group_end", p)) return;
    const char* error = nullptr;
    int32_t slot = p.system->EndGroup(&error);
    if (slot < 0) {
        ReportCheck(error ? error : "the particle group could not be made");
        return;
    }
    Value_SetReal(result, slot);
}

void F_PhysicsParticleGroupJoin(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_group_join", p)) p.system->JoinGroups(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_PhysicsParticleGroupDelete(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_group_delete", p)) p.system->DeleteGroup(Arg_GetInt32(args, 0));
}

void F_PhysicsParticleGroupCount(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_group_count", p)) Value_SetReal(result, p.system->GroupCount(Arg_GetInt32(args, 0)));
}

void F_PhysicsParticleGroupGetData(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_group_get_data", p)) return;
    IBuffer* buffer = BufferArg(args, 1);
    if (!buffer) return;
    const PhysicsParticleGroup* g = p.system->Group(Arg_GetInt32(args, 0));
    if (g) p.system->WriteData(buffer, g->first, g->last, Arg_GetInt32(args, 2), p.scale);
}

// The group getters: 0 for an unknown group.
namespace {

enum class GroupValue { Mass, Inertia, CentreX, CentreY, VelX, VelY, AngVel, X, Y, Angle };

void GroupGetter(const char* name, GroupValue which, DynValue* result, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get(name, p)) return;
    int32_t id = Arg_GetInt32(args, 0);
    const PhysicsParticleGroup* g = p.system->Group(id);
    double value = 0.0;
    if (g) {
        const double k = p.toPixels();
        switch (which) {
        case GroupValue::Mass: value = p.system->GroupMass(id); break;
        case GroupValue::Inertia: value = p.system->GroupInertia(id); break;
        case GroupValue::CentreX: value = p.system->GroupCentre(id).x * k; break;
        case GroupValue::CentreY: value = p.system->GroupCentre(id).y * k; break;
        case GroupValue::VelX: value = p.system->GroupLinearVelocity(id).x * k; break;
        case GroupValue::VelY: value = p.system->GroupLinearVelocity(id).y * k; break;
        case GroupValue::AngVel: value = p.system->GroupAngularVelocity(id) * 180.0 / PI; break;
        case GroupValue::X: value = g->position.x * k; break;
        case GroupValue::Y: value = g->position.y * k; break;
        case GroupValue::Angle: value = g->angle * 180.0 / PI; break;
        }
    }
    Value_SetReal(result, value);
}

}  // namespace

#define GROUP_GETTER(fn, name, which) \
    void fn(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { GroupGetter(name, which, result, args); }
GROUP_GETTER(F_PhysicsParticleGroupGetMass, "physics_particle_group_get_mass", GroupValue::Mass)
GROUP_GETTER(F_PhysicsParticleGroupGetInertia, "physics_particle_group_get_inertia", GroupValue::Inertia)
GROUP_GETTER(F_PhysicsParticleGroupGetCentreX, "physics_particle_group_get_centre_x", GroupValue::CentreX)
GROUP_GETTER(F_PhysicsParticleGroupGetCentreY, "physics_particle_group_get_centre_y", GroupValue::CentreY)
GROUP_GETTER(F_PhysicsParticleGroupGetVelX, "physics_particle_group_get_vel_x", GroupValue::VelX)
GROUP_GETTER(F_PhysicsParticleGroupGetVelY, "physics_particle_group_get_vel_y", GroupValue::VelY)
GROUP_GETTER(F_PhysicsParticleGroupGetAngVel, "physics_particle_group_get_ang_vel", GroupValue::AngVel)
GROUP_GETTER(F_PhysicsParticleGroupGetX, "physics_particle_group_get_x", GroupValue::X)
GROUP_GETTER(F_PhysicsParticleGroupGetY, "physics_particle_group_get_y", GroupValue::Y)
GROUP_GETTER(F_PhysicsParticleGroupGetAngle, "physics_particle_group_get_angle", GroupValue::Angle)
#undef GROUP_GETTER

namespace {

// Draws the selected particles with a sprite frame; `ext` carries the scale,
// angle and single colour of the extended form.
void DrawParticles(DynValue* args, bool ext) {
    Particles p;
    if (!Get("physics_particles_draw", p)) return;
    CSprite* sprite = Sprite_Get(Arg_GetInt32(args, 2));
    if (!sprite) return;
    int32_t frame = Arg_GetInt32(args, 3);
    if (frame < 0 || frame >= sprite->GetFrameCount()) return;
    TPageEntry* entry = sprite->GetPageEntry(frame);
    if (!entry) return;
    TextureEntry* texture = GR_Texture_GetEntry(entry->texturePage);
    if (!texture || !texture->texture) return;

    PhysicsParticleQuad quad;
    float width = entry->targetWidth != 0 ? float(entry->targetWidth) : 1.0f;
    float height = entry->targetHeight != 0 ? float(entry->targetHeight) : 1.0f;
    float xscale = ext ? Arg_GetFloat(args, 4) : 1.0f;
    float yscale = ext ? Arg_GetFloat(args, 5) : 1.0f;
    quad.left = float(entry->targetX - sprite->GetOriginX()) * xscale;
    quad.top = float(entry->targetY - sprite->GetOriginY()) * yscale;
    quad.right = quad.left + width * xscale;
    quad.bottom = quad.top + height * yscale;
    quad.u0 = float(entry->sourceX) * texture->texelWidth;
    quad.v0 = float(entry->sourceY) * texture->texelHeight;
    quad.u1 = float(entry->sourceX + entry->sourceWidth) * texture->texelWidth;
    quad.v1 = float(entry->sourceY + entry->sourceHeight) * texture->texelHeight;
    if (ext) {
        quad.angle = float(Arg_GetFloat(args, 6) * PI / 180.0);
        uint32_t c = Arg_GetUInt32(args, 7);
        double alpha = std::floor(Arg_GetReal(args, 8) * 255.0);
        uint32_t a = alpha > 0.0 ? (alpha >= 255.0 ? 255u : uint32_t(alpha)) : 0u;
        quad.useOwnColour = false;
        quad.colour = a << 24 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    std::vector<PhysicsParticleVertex> vertices;
    p.system->BuildQuads(Arg_GetUInt32(args, 0), Arg_GetInt32(args, 1), quad, p.scale, vertices);
    if (vertices.empty()) return;
    for (PhysicsParticleVertex& v : vertices) v.z = GR_Depth;
    // The batch takes a bounded number of vertices per request.
    const int32_t perBatch = std::max<int32_t>(6, GR_Batch_MaxVerts() / 6 * 6);
    for (size_t at = 0; at < vertices.size(); at += size_t(perBatch)) {
        int32_t count = int32_t(std::min(vertices.size() - at, size_t(perBatch)));
        const int32_t layout = int32_t(sizeof(PhysicsParticleVertex));
        void* out = GR_Batch_AllocVerts(PRIMITIVE_TRIANGLELIST, texture->texture, layout, count);
        if (!out) return;
        std::memcpy(out, vertices.data() + at, size_t(count) * sizeof(PhysicsParticleVertex));
    }
}

}  // namespace

void F_PhysicsParticleDraw(DynValue*, CInstance*, CInstance*, int, DynValue* args) { DrawParticles(args, false); }

void F_PhysicsParticleDrawExt(DynValue*, CInstance*, CInstance*, int, DynValue* args) { DrawParticles(args, true); }

void F_PhysicsParticleCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_count", p)) Value_SetReal(result, p.system->Count());
}

void F_PhysicsParticleGetData(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_data", p)) return;
    IBuffer* buffer = BufferArg(args, 0);
    if (buffer) p.system->WriteData(buffer, 0, p.system->Count(), Arg_GetInt32(args, 1), p.scale);
}

void F_PhysicsParticleGetDataParticle(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (!Get("physics_particle_get_data_particle", p)) return;
    IBuffer* buffer = BufferArg(args, 1);
    int32_t index = Arg_GetInt32(args, 0);
    if (buffer && index >= 0 && index < INT32_MAX)
        p.system->WriteData(buffer, index, index + 1, Arg_GetInt32(args, 2), p.scale);
}

void F_PhysicsParticleGetMaxCount(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_max_count", p)) Value_SetReal(result, p.system->maxCount);
}

void F_PhysicsParticleGetRadius(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_radius", p)) Value_SetReal(result, p.system->radius * p.toPixels());
}

void F_PhysicsParticleGetDensity(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_density", p)) Value_SetReal(result, p.system->density);
}

void F_PhysicsParticleGetDamping(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_damping", p)) Value_SetReal(result, p.system->damping);
}

void F_PhysicsParticleGetGravityScale(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Value_SetReal(result, -1.0);
    Particles p;
    if (Get("physics_particle_gravity_scale", p)) Value_SetReal(result, p.system->gravityScale);
}

void F_PhysicsParticleSetMaxCount(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (Get("physics_particle_set_max_count", p)) p.system->maxCount = std::max(0, Arg_GetInt32(args, 0));
}

// Lengths and strengths the step divides by or multiplies through must stay
// finite and not negative.
namespace {
bool Usable(float value) { return std::isfinite(value) && value >= 0.0f; }
}  // namespace

void F_PhysicsParticleSetRadius(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_set_radius", p)) return;
    float radius = float(Arg_GetReal(args, 0)) * p.scale;
    if (!(Usable(radius) && radius > 0.0f)) {
        ReportCheck("radius > 0.0f");
        return;
    }
    p.system->radius = radius;
}

void F_PhysicsParticleSetDensity(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_set_density", p)) return;
    float density = float(Arg_GetReal(args, 0));
    if (!(Usable(density) && density > 0.0f)) {
        ReportCheck("density > 0.0f");
        return;
    }
    p.system->density = density;
}

void F_PhysicsParticleSetDamping(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_set_damping", p)) return;
    float damping = float(Arg_GetReal(args, 0));
    if (!Usable(damping)) {
        ReportCheck("damping >= 0.0f");
        return;
    }
    p.system->damping = damping;
}

void F_PhysicsParticleSetGravityScale(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Particles p;
    if (!Get("physics_particle_set_gravity_scale", p)) return;
    float scale = float(Arg_GetReal(args, 0));
    if (!std::isfinite(scale)) {
        ReportCheck("b2IsValid(gravityScale)");
        return;
    }
    p.system->gravityScale = scale;
}
