#include "Debug/Debug_Instance.h"

#include <initializer_list>

#include "Debug/Debug_Value.h"
#include "Object/Instance.h"
#include "Physics/Physics_Variables.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

namespace {

using PhysicsGetter = bool (*)(CInstance*, int32_t, DynValue*);

double Read(PhysicsGetter get, CInstance* instance) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, 0.0);
    get(instance, 0, &v);
    double d = Value_Kind(&v) == VALUE_REAL || Value_Kind(&v) == VALUE_BOOL ? v.real : 0.0;
    Value_Release(&v);
    return d;
}

void WritePhysics(IBuffer* b, CInstance* instance) {
    // The u32 fields are flags; the others float32, in the client's order.
    struct Field {
        PhysicsGetter get;
        bool flag;
    };
    static const Field FIELDS[] = {
        {builtin::Get_phy_active, true},          {builtin::Get_phy_fixed_rotation, true},
        {builtin::Get_phy_angular_velocity, false}, {builtin::Get_phy_linear_velocity_x, false},
        {builtin::Get_phy_linear_velocity_y, false}, {builtin::Get_phy_speed_x, false},
        {builtin::Get_phy_speed_y, false},        {builtin::Get_phy_position_x, false},
        {builtin::Get_phy_position_y, false},     {builtin::Get_phy_rotation, false},
        {builtin::Get_phy_bullet, true},          {builtin::Get_phy_com_x, false},
        {builtin::Get_phy_com_y, false},          {builtin::Get_phy_dynamic, true},
        {builtin::Get_phy_kinematic, true},       {builtin::Get_phy_inertia, false},
        {builtin::Get_phy_mass, false},           {builtin::Get_phy_sleeping, true},
    };
    for (const Field& f : FIELDS) {
        double d = instance->physics_object ? Read(f.get, instance) : 0.0;
        if (f.flag)
            Debug_WriteU32(b, d != 0.0 ? 1u : 0u);
        else
            Debug_WriteF32(b, float(d));
    }
}

void WriteInstanceVariables(IBuffer* b, CInstance* instance) {
    SlotHashMap* map = instance->slot_map;
    if (!map) return Debug_WriteU32(b, 0);
    int32_t count = 0;
    for (int32_t i = 0; i < map->capacity; ++i)
        if (map->entries[i].hash != 0 && map->entries[i].value && Value_Kind(map->entries[i].value) != VALUE_UNSET)
            ++count;
    Debug_WriteU32(b, uint32_t(count));
    for (int32_t i = 0; i < map->capacity; ++i) {
        const SlotHashMap::Entry& e = map->entries[i];
        if (e.hash == 0 || !e.value || Value_Kind(e.value) == VALUE_UNSET) continue;
        Debug_WriteS32(b, 100000 + e.key);
        Debug_WriteValue(b, e.value);
    }
}

}  // namespace

void Debug_WriteInstanceBuiltins(IBuffer* b, CInstance* in) {
    Debug_WriteU32(b, uint32_t(in->id));
    Debug_WriteU32(b, uint32_t(in->object_index));
    for (float f : {in->x, in->y, in->direction, in->friction, in->gravity, in->gravity_direction, in->hspeed,
                    in->vspeed, in->speed, in->xprevious, in->yprevious})
        Debug_WriteF32(b, f);
    Debug_WriteU32(b, uint32_t(in->sprite_index));
    Debug_WriteF32(b, in->image_alpha);
    Debug_WriteF32(b, in->image_angle);
    Debug_WriteU32(b, in->image_blend);
    Debug_WriteF32(b, in->image_index);
    Debug_WriteU32(b, uint32_t(in->GetImageNumber()));
    Debug_WriteF32(b, in->image_speed);
    Debug_WriteF32(b, in->image_xscale);
    Debug_WriteF32(b, in->image_yscale);
    for (int32_t a = 0; a < 12; ++a) Debug_WriteU32(b, uint32_t(in->GetAlarm(uint32_t(a))));
    Debug_WriteU32(b, uint32_t(in->path_index));
    Debug_WriteF32(b, in->path_position);
    Debug_WriteF32(b, in->path_positionprevious);
    Debug_WriteU32(b, uint32_t(in->path_endaction));
    Debug_WriteF32(b, in->path_scale);
    Debug_WriteF32(b, in->path_speed);
    Debug_WriteF32(b, in->path_orientation);
    Debug_WriteF32(b, in->xstart);
    Debug_WriteF32(b, in->ystart);
    Debug_WriteU32(b, in->persistent ? 1u : 0u);
    Debug_WriteF32(b, in->depth);
    Debug_WriteU32(b, in->visible ? 1u : 0u);
    Debug_WriteS32(b, in->mask_index);
    Debug_WriteU32(b, in->solid ? 1u : 0u);
    in->RefreshBoundingBox();
    Debug_WriteS32(b, in->bbox_top);
    Debug_WriteS32(b, in->bbox_bottom);
    Debug_WriteS32(b, in->bbox_left);
    Debug_WriteS32(b, in->bbox_right);
    if (CSprite* sprite = Sprite_Get(in->sprite_index)) {
        Debug_WriteF32(b, float(sprite->GetWidth()) * in->image_xscale);
        Debug_WriteF32(b, float(sprite->GetHeight()) * in->image_yscale);
        Debug_WriteF32(b, float(sprite->GetOriginX()) * in->image_xscale);
        Debug_WriteF32(b, float(sprite->GetOriginY()) * in->image_yscale);
    } else {
        for (int i = 0; i < 4; ++i) Debug_WriteF32(b, 0.0f);
    }
    WritePhysics(b, in);
    Debug_WriteU32(b, uint32_t(in->timeline_index));
    Debug_WriteU32(b, in->timeline_running ? 1u : 0u);
    Debug_WriteF32(b, in->timeline_speed);
    Debug_WriteF32(b, in->timeline_position);
    Debug_WriteU32(b, in->timeline_loop ? 1u : 0u);
    WriteInstanceVariables(b, in);
}

void Debug_WriteInstanceReply(IBuffer* b, int32_t id) {
    Debug_WriteU32(b, uint32_t(id));
    // Ids are looked up in the live instance map; an id naming nothing gets 0.
    CInstance* instance = Instance_FindById(id);
    if (!instance) return Debug_WriteU32(b, 0);
    Debug_WriteU32(b, 1);
    Debug_WriteInstanceBuiltins(b, instance);
}
