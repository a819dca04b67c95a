// Entries of the log book found or updated during play, scan notices that
// find them when their time runs out, the log pick-ups, and the hint flags.

namespace {

// A notice box with a Start-button prompt; one that is showing stays.
void RaiseLogNotice(rt::Ctx& c, const char* titleKey, const char* textKey) {
    MARK(c); c[iv::notif] = bi::instance_create(c, 0, 0, obj::oNotification);
    MARK(c); c.of(c[iv::notif])[iv::text1] = scr::get_text(c, "ScanEvents", titleKey);
    MARK(c); c.of(c[iv::notif])[iv::text2] = scr::get_text(c, "ScanEvents", textKey);
    MARK(c); c.of(c[iv::notif])[iv::btn1_name] = "Start";
    MARK(c); c.of(c[iv::notif])[iv::btn2_name] = "";
    MARK(c); c.of(c[iv::notif])[bv::alarm][0] = 360;
}

}  // namespace

DynValue* qvl_Script_add_log(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_add_log", result, argc, args};
    if (c[gv::log][c.arg(0)] != 0) return c.ret();
    MARK(c); c[gv::log][c.arg(0)] = 1;
    MARK(c); c[gv::newlog][c.arg(0)] = 1;
    MARK(c); c[gv::gotolog] = c.arg(0);
    if (c[gv::ophudshowlogmsg] > 0.5) RaiseLogNotice(c, "NewLog", "NewLog_Text");
    return c.ret();
}

DynValue* qvl_Script_update_log(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_update_log", result, argc, args};
    if (c[gv::log][c.arg(0)] != 1) return c.ret();
    MARK(c); c[gv::log][c.arg(0)] = 2;
    MARK(c); c[gv::newlog][c.arg(0)] = 1;
    MARK(c); c[gv::gotolog] = c.arg(0);
    if (c[gv::ophudshowlogmsg] > 0.5) RaiseLogNotice(c, "UpdateLog", "UpdateLog_Text");
    return c.ret();
}

DynValue* qvl_Script_add_trooper_log(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_add_trooper_log", result, argc, args};
    for (int k = 7; k >= 0; --k) {
        if (c[gv::l][k] == 0) {
            MARK(c); c[gv::l][k] = c.arg(0);
            break;
        }
    }
    if (c[gv::log][45] == 1) {
        MARK(c); c[gv::newlog][45] = 1;
        MARK(c); c[gv::gotolog] = 45;
        if (c[gv::ophudshowlogmsg] > 0.5) RaiseLogNotice(c, "UpdateLog", "UpdateLog_Text");
    } else {
        MARK(c); scr::add_log(c, 45);
    }
    return c.ret();
}

DynValue* qvl_Script_scan_log(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scan_log", result, argc, args};
    const bool finding = c[gv::log][c.arg(0)] == 0 && c.arg(3) == 0;
    bool updating = false;
    if (!finding && c[gv::log][c.arg(0)] == 1 && c.arg(3) == 1) {
        MARK(c); rt::Val scanning = bi::instance_exists(c, obj::oScanning);
        updating = !rt::set(scanning);
    }
    if (!finding && !updating) return c.ret();
    MARK(c); c[iv::lognumber] = bi::instance_create(c, 0, 0, obj::oScanning);
    MARK(c); c.of(c[iv::lognumber])[iv::mode] = c.arg(0);
    MARK(c); c.of(c[iv::lognumber])[iv::text] = c.arg(1);
    MARK(c); c.of(c[iv::lognumber])[bv::alarm][0] = c.arg(2);
    MARK(c); c.of(c[iv::lognumber])[iv::trooperlog] = c.arg(3);
    return c.ret();
}

DynValue* qvl_Script_create_log_trigger(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_log_trigger", result, argc, args};
    const rt::Val number = c.arg(1);
    if (c.arg(0) == 0) {
        if (c[gv::log][number] != 0) return c.ret();
    } else {
        MARK(c); rt::Val slots = bi::array_length_1d(c, c[gv::l]);
        for (rt::Val k = 0; k < slots; k += 1) {
            if (c[gv::l][k] == number) return c.ret();
        }
    }
    MARK(c); rt::Val trigger = bi::instance_create(c, c.arg(2), c.arg(3), obj::oLogTrigger);
    const bool entry = c.arg(0) == 0;
    const rt::Val yoffset = c.arg(4), visible = c.arg(5);
    WITH(c, trigger) {
        MARK(c); c[iv::yoffset] = yoffset;
        if (entry) {
            MARK(c); c[iv::lognum] = number;
        } else {
            MARK(c); c[iv::trooperlognum] = number;
        }
        MARK(c); bi::event_user(c, 0);
        MARK(c); c[bv::visible] = visible;
    }
    return c.ret();
}

DynValue* qvl_Script_reset_hints(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_reset_hints", result, argc, args};
    MARK(c); c[iv::i] = 0;
    REPEAT(20) {
        MARK(c); c[gv::hint][c[iv::i]] = 0;
        MARK(c); c[iv::i] += 1;
    }
    return c.ret();
}
