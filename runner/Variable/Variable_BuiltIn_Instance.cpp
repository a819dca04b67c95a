// The built-in variables that belong to one instance: position, motion
// fields, identity, flags, depth, alarms, sprite and image, paths and time
// lines. Every routine refuses (false) when there is no instance; a write
// that goes through an instance setter leaves change detection, the bounding
// box mark and the spatial queue to that setter.
#include "IO/LoadSaveFOpen_Async.h"
#include "Object/Instance.h"
#include "Layer/Layer_Main.h"
#include "Room/Room_Class.h"
#include "Run/Run_Step.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Variable/Variable_BuiltIn_Routines.h"
#include "host/gpu/Gpu.h"

namespace builtin {

namespace {

template <typename Field>
bool GetField(CInstance* self, DynValue* out, Field CInstance::*field) {
    if (!self) return false;
    Result(out, double(self->*field));
    return true;
}

// A single-precision field stored as assigned, with nothing else to do.
bool SetSingleField(CInstance* self, DynValue* value, float CInstance::*field) {
    if (!self) return false;
    self->*field = Single(value);
    return true;
}

// solid, visible, persistent: any value that does not round to 0 sets the
// flag, negative ones included.
bool SetNonZeroFlag(CInstance* self, DynValue* value, uint8_t CInstance::*field) {
    if (!self) return false;
    self->*field = SingleRounded(value) != 0 ? 1 : 0;
    return true;
}

bool SetRoundedFlag(CInstance* self, DynValue* value, uint8_t CInstance::*field) {
    if (!self) return false;
    self->*field = RoundedFlag(value) ? 1 : 0;
    return true;
}

// A number of the instance's sprite scaled in double by an image scale; 0
// when the sprite index names no sprite.
bool GetSpriteMeasure(CInstance* self, DynValue* out, int32_t (CSprite::*measure)() const, float scale) {
    if (!self) return false;
    const CSprite* sprite = Sprite_Get(self->sprite_index);
    Result(out, sprite ? double(float((sprite->*measure)())) * double(scale) : 0.0);
    return true;
}

// The setters only mark the box out of date, so a run of moves costs one
// recomputation, here, at the next read.
bool GetBoundingEdge(CInstance* self, DynValue* out, int32_t CInstance::*edge) {
    if (!self) return false;
    self->RefreshBoundingBox();
    Result(out, double(self->*edge));
    return true;
}

}  // namespace

// ---- motion and position ----------------------------------------------------------------

bool Get_x(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::x); }
bool Set_x(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetPosition(Single(value), self->y);
    return true;
}
bool Get_y(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::y); }
bool Set_y(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetPosition(self->x, Single(value));
    return true;
}

bool Get_xprevious(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::xprevious); }
bool Set_xprevious(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::xprevious); }
bool Get_yprevious(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::yprevious); }
bool Set_yprevious(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::yprevious); }
bool Get_xstart(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::xstart); }
bool Set_xstart(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::xstart); }
bool Get_ystart(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::ystart); }
bool Set_ystart(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::ystart); }

// The motion setters keep the polar and Cartesian forms in step.
bool Get_hspeed(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::hspeed); }
bool Set_hspeed(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetHSpeed(Single(value));
    return true;
}
bool Get_vspeed(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::vspeed); }
bool Set_vspeed(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetVSpeed(Single(value));
    return true;
}
bool Get_direction(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::direction); }
bool Set_direction(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetDirection(Single(value));
    return true;
}
bool Get_speed(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::speed); }
bool Set_speed(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetSpeed(Single(value));
    return true;
}

bool Get_friction(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::friction); }
bool Set_friction(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::friction); }
bool Get_gravity(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::gravity); }
bool Set_gravity(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::gravity); }
bool Get_gravity_direction(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::gravity_direction);
}
bool Set_gravity_direction(CInstance* self, int32_t, DynValue* v) {
    return SetSingleField(self, v, &CInstance::gravity_direction);
}

// ---- identity, flags, depth, alarms -----------------------------------------------------

bool Get_object_index(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::object_index); }
bool Get_id(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::id); }

bool Get_solid(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::solid); }
bool Set_solid(CInstance* self, int32_t, DynValue* v) { return SetNonZeroFlag(self, v, &CInstance::solid); }
bool Get_visible(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::visible); }
bool Set_visible(CInstance* self, int32_t, DynValue* v) { return SetNonZeroFlag(self, v, &CInstance::visible); }
bool Get_persistent(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::persistent); }
bool Set_persistent(CInstance* self, int32_t, DynValue* v) {
    return SetNonZeroFlag(self, v, &CInstance::persistent);
}

bool Get_depth(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::depth); }
// The room re-sorts by depth after the pass; assigning the current depth
// must not cost a re-sort.
bool Set_depth(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    float depth = Single(value);
    if (depth == self->depth) return true;
    self->depth = depth;
    DepthChangedList.AddUnique(self);
    Layer_OnInstanceDepthChanged(Run_CurrentRoom, self);
    return true;
}

// The layers the runner makes for depths without a name are its own
// business: an instance on one reads as on no layer.
bool Get_layer(CInstance* self, int32_t, DynValue* out) {
    if (!self) return false;
    const CLayer* layer = self->on_layer ? Layer_FindById(Run_CurrentRoom, self->layer_id) : nullptr;
    Result(out, layer && !layer->dynamic ? double(layer->id) : -1.0);
    return true;
}
// An id that names no layer of the room leaves the instance off every layer
// with that id kept.
bool Set_layer(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    Layer_RemoveInstance(Run_CurrentRoom, self);
    self->layer_id = Real_ToInt32(Real(value));
    if (CLayer* layer = Layer_FindById(Run_CurrentRoom, self->layer_id))
        Layer_AddInstanceElement(Run_CurrentRoom, layer, self);
    return true;
}

bool Get_alarm(CInstance* self, int32_t arrayIndex, DynValue* out) {
    if (!self) return false;
    Result(out, double(self->GetAlarm(uint32_t(Element(arrayIndex, INSTANCE_ALARM_COUNT)))));
    return true;
}
bool Set_alarm(CInstance* self, int32_t arrayIndex, DynValue* value) {
    if (!self) return false;
    self->SetAlarm(uint32_t(Element(arrayIndex, INSTANCE_ALARM_COUNT)), SingleRounded(value));
    return true;
}

bool Get_bbox_left(CInstance* self, int32_t, DynValue* out) { return GetBoundingEdge(self, out, &CInstance::bbox_left); }
bool Get_bbox_right(CInstance* self, int32_t, DynValue* out) {
    return GetBoundingEdge(self, out, &CInstance::bbox_right);
}
bool Get_bbox_top(CInstance* self, int32_t, DynValue* out) { return GetBoundingEdge(self, out, &CInstance::bbox_top); }
bool Get_bbox_bottom(CInstance* self, int32_t, DynValue* out) {
    return GetBoundingEdge(self, out, &CInstance::bbox_bottom);
}

// ---- sprite and image ---------------------------------------------------------------------

bool Get_sprite_index(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::sprite_index); }
bool Set_sprite_index(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetSpriteIndex(Value_GetInt32(value));
    return true;
}

bool Get_image_index(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_index); }
bool Set_image_index(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::image_index); }

// -1 while the image animates; a NaN speed counts as animating.
bool Get_image_single(CInstance* self, int32_t, DynValue* out) {
    if (!self) return false;
    Result(out, self->image_speed == 0.0f ? double(self->image_index) : -1.0);
    return true;
}
bool Set_image_single(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    double frame = Real(value);
    if (frame < 0.0) {
        self->image_speed = 1.0f;
    } else {
        self->image_index = float(frame);
        self->image_speed = 0.0f;
    }
    return true;
}

bool Get_image_number(CInstance* self, int32_t, DynValue* out) {
    if (!self) return false;
    Result(out, double(self->GetImageNumber()));
    return true;
}

bool Get_sprite_width(CInstance* self, int32_t, DynValue* out) {
    return self && GetSpriteMeasure(self, out, &CSprite::GetWidth, self->image_xscale);
}
bool Get_sprite_height(CInstance* self, int32_t, DynValue* out) {
    return self && GetSpriteMeasure(self, out, &CSprite::GetHeight, self->image_yscale);
}
bool Get_sprite_xoffset(CInstance* self, int32_t, DynValue* out) {
    return self && GetSpriteMeasure(self, out, &CSprite::GetOriginX, self->image_xscale);
}
bool Get_sprite_yoffset(CInstance* self, int32_t, DynValue* out) {
    return self && GetSpriteMeasure(self, out, &CSprite::GetOriginY, self->image_yscale);
}

bool Get_image_xscale(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_xscale); }
bool Set_image_xscale(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetImageXScale(Single(value));
    return true;
}
bool Get_image_yscale(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_yscale); }
bool Set_image_yscale(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetImageYScale(Single(value));
    return true;
}
bool Get_image_angle(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_angle); }
bool Set_image_angle(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetImageAngle(Single(value));
    return true;
}

bool Get_image_alpha(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_alpha); }
bool Set_image_alpha(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::image_alpha); }
bool Get_image_speed(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_speed); }
bool Set_image_speed(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::image_speed); }

bool Get_image_blend(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::image_blend); }
bool Set_image_blend(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    // Through 64 bits, so a colour with the top bit set keeps its bits.
    self->image_blend = uint32_t(Real_ToInt64(RoundHalfEven(double(Single(value)))));
    return true;
}

bool Get_mask_index(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::mask_index); }
bool Set_mask_index(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetMaskIndex(SingleRounded(value));
    return true;
}

// ---- paths and time lines -------------------------------------------------------------------

bool Get_path_index(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::path_index); }

bool Get_path_position(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::path_position);
}
bool Set_path_position(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetPathPosition(Single(value));
    return true;
}
bool Get_path_positionprevious(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::path_positionprevious);
}
bool Set_path_positionprevious(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetPathPositionPrevious(Single(value));
    return true;
}
bool Get_path_speed(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::path_speed); }
bool Set_path_speed(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->SetPathSpeed(Single(value));
    return true;
}
bool Get_path_scale(CInstance* self, int32_t, DynValue* out) { return GetField(self, out, &CInstance::path_scale); }
bool Set_path_scale(CInstance* self, int32_t, DynValue* v) { return SetSingleField(self, v, &CInstance::path_scale); }
bool Get_path_orientation(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::path_orientation);
}
bool Set_path_orientation(CInstance* self, int32_t, DynValue* v) {
    return SetSingleField(self, v, &CInstance::path_orientation);
}
bool Get_path_endaction(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::path_endaction);
}
bool Set_path_endaction(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->path_endaction = SingleRounded(value);
    return true;
}

bool Get_timeline_index(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::timeline_index);
}
bool Set_timeline_index(CInstance* self, int32_t, DynValue* value) {
    if (!self) return false;
    self->timeline_index = SingleRounded(value);
    return true;
}
bool Get_timeline_position(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::timeline_position);
}
bool Set_timeline_position(CInstance* self, int32_t, DynValue* v) {
    return SetSingleField(self, v, &CInstance::timeline_position);
}
bool Get_timeline_speed(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::timeline_speed);
}
bool Set_timeline_speed(CInstance* self, int32_t, DynValue* v) {
    return SetSingleField(self, v, &CInstance::timeline_speed);
}
bool Get_timeline_running(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::timeline_running);
}
bool Set_timeline_running(CInstance* self, int32_t, DynValue* v) {
    return SetRoundedFlag(self, v, &CInstance::timeline_running);
}
bool Get_timeline_loop(CInstance* self, int32_t, DynValue* out) {
    return GetField(self, out, &CInstance::timeline_loop);
}
bool Set_timeline_loop(CInstance* self, int32_t, DynValue* v) {
    return SetRoundedFlag(self, v, &CInstance::timeline_loop);
}

// ---- runner-wide values of the instance group ----------------------------------------------

bool Get_async_load(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_AsyncLoadMapId));
    return true;
}

// The sample counts the device offered when graphics started; 0 without a
// device.
bool Get_display_aa(CInstance*, int32_t, DynValue* out) {
    Result(out, double(gpu::MultisampleMask()));
    return true;
}

bool Get_delta_time(CInstance*, int32_t, DynValue* out) {
    Result(out, double(GameStep_Delta));
    return true;
}

bool Get_webgl_enabled(CInstance*, int32_t, DynValue* out) {
    Result(out, 1.0);
    return true;
}

}  // namespace builtin
