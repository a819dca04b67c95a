// The log book's state for a new game, and the older list builder of the
// earlier log page, which nothing in the game creates any more.

namespace {

// The entries found and unread at the start of a game.
constexpr int START_ENTRIES[] = {0, 1, 4, 5, 10, 20, 30};

void ClearTrooperLogs(rt::Ctx& c) {
    for (int k = 0; k <= 7; ++k) {
        MARK(c); c[gv::l][k] = 0;
    }
}

}  // namespace

DynValue* qvl_Script_reset_logs_list(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_reset_logs_list", result, argc, args};
    for (int k = 49; k >= 0; --k) {
        MARK(c); c[gv::log][k] = 0;
        MARK(c); c[gv::newlog][k] = 0;
    }
    for (int n : START_ENTRIES) {
        MARK(c); c[gv::log][n] = 1;
        MARK(c); c[gv::newlog][n] = 1;
    }
    ClearTrooperLogs(c);
    return c.ret();
}

DynValue* qvl_Script_reset_logs(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_reset_logs", result, argc, args};
    constexpr int RANGES[][2] = {{0, 5}, {10, 16}, {20, 38}, {41, 45}};
    for (const auto& range : RANGES) {
        for (int n = range[0]; n <= range[1]; ++n) {
            MARK(c); c[gv::log][n] = 0;
        }
    }
    for (int n : START_ENTRIES) {
        MARK(c); c[gv::log][n] = 1;
    }
    ClearTrooperLogs(c);
    return c.ret();
}

DynValue* qvl_Script_load_logs(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_logs", result, argc, args};
    return c.ret();
}

DynValue* qvl_Script_create_log_category(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_log_category", result, argc, args};
    WITH(c, obj::oLog) {
        MARK(c); bi::instance_destroy(c);
    }
    constexpr double RANGES[][2] = {{6, 0}, {10, 10}, {10, 20}, {9, 30}, {4, 40}};
    for (int category = 0; category < 5; ++category) {
        if (c.arg(0) == category) {
            MARK(c); c[iv::min_log] = RANGES[category][0];
            MARK(c); c[iv::dlognum] = RANGES[category][1];
        }
    }
    MARK(c); c[iv::lbl] = 0;
    MARK(c); c[iv::i] = c[iv::dlognum];
    REPEAT(c[iv::min_log]) {
        // An updated entry is listed like a found one: its first page.
        if (c[gv::log][c[iv::i]] == 1 || c[gv::log][c[iv::i]] == 2) {
            MARK(c); c[iv::upd][c[iv::lbl]] =
                scr::create_log_obj(c, c[iv::lbl], c[iv::txt][c[iv::i]], c[iv::pic][c[iv::i]],
                                    c[iv::logobj][c[iv::i]], c[iv::sep], c[iv::i]);
            MARK(c); c[iv::lbl] += 1;
        }
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); c[iv::max_log] = c[iv::dlognum] + c[iv::lbl] - 1;
    MARK(c); c[gv::curropt] = 0;
    return c.ret();
}

DynValue* qvl_Script_create_log_obj(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_create_log_obj", result, argc, args};
    MARK(c); c[iv::label] = bi::instance_create(c, 32, 64 + c.arg(0) * c.arg(4), obj::oLog);
    MARK(c); c.of(c[iv::label])[iv::ltext] = c.arg(1);
    MARK(c); c.of(c[iv::label])[iv::lpic] = c.arg(2);
    MARK(c); c.of(c[iv::label])[iv::optionid] = c.arg(3);
    MARK(c); c.of(c[iv::label])[iv::logid] = c.arg(0);
    MARK(c); c.of(c[iv::label])[iv::clognum] = c.arg(5);
    MARK(c); return c.ret(c[iv::label]);
}
