// Room services: the room change through the transition room, the clean-up
// of the persistent play objects, placed instances that remove themselves
// once their event or Vorlak is done, the floor material under the player,
// the screen shake and the effects of the escape sequence.
#include <initializer_list>

namespace {

// Destroys every instance of the object.
void DestroyAll(rt::Ctx& c, const rt::Asset& object) {
    WITH(c, object) {
        MARK(c); bi::instance_destroy(c);
    }
}

}  // namespace

DynValue* qvl_Script_room_change(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_room_change", result, argc, args};
    MARK(c); c[gv::targetroom] = c.arg(0);
    MARK(c); c[gv::transitiontype] = c.arg(1);
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 3);
        MARK(c); c[iv::fadedone] = 0;
    }
    MARK(c); bi::room_goto(c, rm::rm_transition);
    return c.ret();
}

DynValue* qvl_Script_remove_persistent_objects(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remove_persistent_objects", result, argc, args};
    DestroyAll(c, obj::oCharacter);
    DestroyAll(c, obj::oCamera);
    for (const rt::Asset* object : {&obj::oQuake, &obj::oBigQuake, &obj::oBigQuakeQueen, &obj::oNotification,
                                    &obj::oAreaIntro}) {
        MARK(c); rt::Val exists = bi::instance_exists(c, *object);
        if (rt::set(exists)) DestroyAll(c, *object);
    }
    return c.ret();
}

DynValue* qvl_Script_init_event_object(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_event_object", result, argc, args};
    MARK(c); c[iv::event] = c.arg(0);
    if (c[gv::event][c.arg(0)] > 0) {
        MARK(c); bi::instance_destroy(c);
    }
    return c.ret();
}

DynValue* qvl_Script_init_monster_trigger(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_monster_trigger", result, argc, args};
    if (c[gv::vordead][c.arg(0)] == 1) {
        MARK(c); bi::instance_destroy(c);
    } else {
        MARK(c); c[iv::myid] = c.arg(0);
        MARK(c); c[iv::facing] = c.arg(1);
        MARK(c); c[bv::image_xscale] = c[iv::facing];
    }
    return c.ret();
}

// The solid 8 pixels below the caller, else 2 pixels below and 6 to the
// right, else 6 to the left; its material, or 0 over a gap.
DynValue* qvl_Script_get_floor_material(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_floor_material", result, argc, args};
    MARK(c); c[iv::bl_id] = bi::instance_position(c, c[bv::x], c[bv::y] + 8, obj::oSolid);
    if (c[iv::bl_id] < 0) {
        MARK(c); c[iv::bl_id] = bi::instance_position(c, c[bv::x] + 6, c[bv::y] + 2, obj::oSolid);
    }
    if (c[iv::bl_id] < 0) {
        MARK(c); c[iv::bl_id] = bi::instance_position(c, c[bv::x] - 6, c[bv::y] + 2, obj::oSolid);
    }
    if (c[iv::bl_id] > 0) {
        MARK(c); return c.ret(c.of(c[iv::bl_id])[iv::material]);
    }
    MARK(c); return c.ret(0);
}

DynValue* qvl_Script_screen_shake(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_screen_shake", result, argc, args};
    MARK(c); rt::Val quake = bi::instance_create(c, 0, 0, obj::oQuake);
    MARK(c); c.of(quake)[iv::delay] = 0;
    MARK(c); c.of(quake)[iv::duration] = c.arg(0);
    MARK(c); c.of(quake)[iv::intensity] = c.arg(1);
    return c.ret();
}

DynValue* qvl_Script_make_escape_sequence_fx(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_escape_sequence_fx", result, argc, args};
    if (!(c[gv::event][203] > 0 && c[gv::event][203] < 9)) return c.ret();
    MARK(c); rt::Val fx = bi::instance_create(c, 0, 0, obj::oA4EscapeSeqFX);
    const rt::Val stage = c.arg(0);
    if (stage == 0) {
        MARK(c); c.of(fx)[iv::shaking] = 0;
        MARK(c); c.of(fx)[iv::explosions] = 0;
    }
    if (stage == 1) {
        MARK(c); c.of(fx)[iv::shaking] = 1;
        MARK(c); c.of(fx)[iv::explosions] = 0;
    }
    if (stage == 2) {
        MARK(c); c.of(fx)[iv::shaking] = 1;
        MARK(c); c.of(fx)[iv::explosions] = 1;
    }
    return c.ret();
}

DynValue* qvl_Script_make_escape_explosion(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_escape_explosion", result, argc, args};
    MARK(c); bi::instance_create(c, 800, 120, obj::oA4EscapeExplosion);
    return c.ret();
}
