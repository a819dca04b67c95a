// An instance in a saved game: its fields in a fixed order as typed buffer
// values (flags as 32-bit integers 0 or 1), then its named variables in
// object mode, then its variable slots.
#include <initializer_list>

#include "Buffer/Buffer_Record.h"
#include "Code/Code_Serialise.h"
#include "Object/Instance.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_List.h"

namespace {

constexpr const char* SLOT_MISMATCH_WARNING = "WARNING! game_load variable mismatch - unpredictable results!\n";

// The same order for writing and reading; `io` is a BufferRecordWriter or
// a BufferRecordReader and `field` yields the field's address or value.
template <typename Io, typename Field>
void Fields(Io& io, Field field) {
    CInstance& i = *field;
    io.Real(field(i.image_index));
    io.Real(field(i.image_speed));
    io.Real(field(i.image_xscale));
    io.Real(field(i.image_yscale));
    io.Real(field(i.image_angle));
    io.Real(field(i.image_alpha));
    io.Unsigned(field(i.image_blend));
    io.Int(field(i.mask_index));
    io.Real(field(i.depth));
    io.Flag(field(i.precise));
    for (float* f : {&i.x, &i.y, &i.xstart, &i.ystart, &i.xprevious, &i.yprevious, &i.direction, &i.speed,
                     &i.friction, &i.gravity_direction, &i.gravity, &i.hspeed, &i.vspeed})
        io.Real(field(*f));
    for (int32_t* b : {&i.bbox_left, &i.bbox_right, &i.bbox_top, &i.bbox_bottom}) io.Int(field(*b));
    io.Flag(field(i.visible));
    io.Flag(field(i.solid));
    io.Flag(field(i.persistent));
    for (int32_t& a : i.alarm) io.Int(field(a));
    io.Flag(field(i.marked));
    io.Int(field(i.path_index));
    for (float* f : {&i.path_position, &i.path_positionprevious, &i.path_speed, &i.path_scale, &i.path_orientation})
        io.Real(field(*f));
    io.Int(field(i.path_endaction));
    io.Real(field(i.path_xstart));
    io.Real(field(i.path_ystart));
    io.Int(field(i.timeline_index));
    io.Real(field(i.timeline_prevposition));
    io.Real(field(i.timeline_position));
    io.Real(field(i.timeline_speed));
    io.Flag(field(i.timeline_running));
    io.Flag(field(i.timeline_loop));
    io.Flag(field(i.outside_room));
}

// Hands the writer the value of a field and the reader its address.
struct ValueOf {
    CInstance* instance;
    CInstance& operator*() const { return *instance; }
    template <typename T>
    T operator()(T& f) const { return f; }
};
struct AddressOf {
    CInstance* instance;
    CInstance& operator*() const { return *instance; }
    template <typename T>
    T* operator()(T& f) const { return &f; }
};

}  // namespace

bool CInstance::SaveRecord(IBuffer* buffer) {
    RefreshBoundingBox();
    BufferRecordWriter out(buffer);
    out.Int(id);
    out.Flag(deactivated);
    out.Int(object_index);
    out.Int(sprite_index);
    Fields(out, ValueOf{this});
    if (!out.Ok()) return false;

    if (g_ObjectLayerEnabled) {
        if (named) {
            if (!named->Save(buffer)) return false;
        } else {
            CVariableList empty;
            if (!empty.Save(buffer)) return false;
        }
    }
    if (slot_count > 0) {
        out.Int(slot_count);
        if (!out.Ok()) return false;
        for (int32_t n = 0; n < slot_count; ++n)
            if (!Value_Serialise(GetSlotRefDirect(n), buffer)) return false;
    }
    return true;
}

bool CInstance::LoadRecord(IBuffer* buffer, bool registerInstance) {
    BufferRecordReader in(buffer);
    int32_t objectIndex = 0;
    in.Int(&id);
    in.Flag(&deactivated);
    in.Int(&objectIndex);
    if (!in.Ok()) return false;
    SetObjectIndex(objectIndex, registerInstance && !deactivated);
    in.Int(&sprite_index);
    Fields(in, AddressOf{this});
    if (!in.Ok()) return false;

    if (g_ObjectLayerEnabled) {
        if (!named) named = new CVariableList();
        if (!named->Load(buffer)) return false;
    }
    if (slot_count > 0) {
        int32_t saved = 0;
        in.Int(&saved);
        if (!in.Ok() || saved < 0) return false;
        if (saved != slot_count) g_RunnerConsole->Output("%s", SLOT_MISMATCH_WARNING);
        for (int32_t n = 0; n < saved; ++n) {
            DynValue value = Value_Undefined();
            if (!Value_Deserialise(&value, buffer)) return false;
            // A flat slot array ends at its capacity; values past it have
            // nowhere to go.
            if (slots && n >= slot_capacity) {
                Value_Release(&value);
                continue;
            }
            DynValue* slot = GetSlotRefDirect(n);
            Value_Release(slot);
            *slot = value;
        }
    }
    return true;
}
