// A notice box that replaces whatever box is showing: notices never queue.

DynValue* qvl_Script_make_notification(CInstance* self, CInstance* other, DynValue* result, int argc,
                                       DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_make_notification", result, argc, args};
    WITH(c, obj::oNotification) {
        MARK(c); bi::instance_destroy(c);
    }
    MARK(c); c[iv::notif] = bi::instance_create(c, 0, 0, obj::oNotification);
    MARK(c); c.of(c[iv::notif])[iv::text1] = c.arg(0);
    MARK(c); c.of(c[iv::notif])[iv::text2] = c.arg(1);
    MARK(c); c.of(c[iv::notif])[bv::alarm][0] = c.arg(2);
    MARK(c); c.of(c[iv::notif])[iv::btn1_name] = c.arg(3);
    MARK(c); c.of(c[iv::notif])[iv::btn2_name] = c.arg(4);
    return c.ret();
}
