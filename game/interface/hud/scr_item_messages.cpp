// The two ways a pickup is announced: a full-screen message in the item room,
// for which play stops and the room waits, persistent, with the player and
// the camera in it; or a short pop-up line while play goes on.

DynValue* qvl_Script_display_itemmsg(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_display_itemmsg", result, argc, args};
    MARK(c); c[gv::itmtext1] = c.arg(0);
    MARK(c); c[gv::itmtext2] = c.arg(1);
    MARK(c); c[gv::btn1_name] = c.arg(2);
    MARK(c); c[gv::btn2_name] = c.arg(3);
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::targetx] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[gv::targety] = c.of(obj::oCharacter)[bv::y];
    MARK(c); c[gv::offsetx] = 0;
    MARK(c); c[gv::offsety] = 0;
    MARK(c); c[gv::camstartx] = c.of(obj::oCamera)[bv::x];
    MARK(c); c[gv::camstarty] = c.of(obj::oCamera)[bv::y];
    WITH(c, obj::oCamera) {
        MARK(c); c[iv::targetx] = c[bv::x];
        MARK(c); c[iv::targety] = c[bv::y];
    }
    MARK(c); c[bv::room_persistent] = 1;
    MARK(c); c.of(obj::oCharacter)[bv::persistent] = 0;
    MARK(c); c.of(obj::oCamera)[bv::persistent] = 0;
    MARK(c); c[gv::currentroom] = c[bv::room];
    MARK(c); c[gv::transitiontype] = 3;
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 3);
    }
    MARK(c); bi::room_goto(c, rm::itemroom);
    return c.ret();
}

DynValue* qvl_Script_popup_text(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_popup_text", result, argc, args};
    WITH(c, obj::oPopupText) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); rt::Val popup = bi::instance_create(c, 0, 0, obj::oPopupText);
    MARK(c); c.of(popup)[iv::text] = c.arg(0);
    return c.ret();
}
