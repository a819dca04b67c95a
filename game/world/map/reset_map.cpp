// The two map grids as a whole: emptied at every new game and load, filled
// from the world's cells, or all marked seen. The counters stay in the
// caller's `i` and `j`.

DynValue* qvl_Script_reset_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_reset_map", result, argc, args};
    c.line(1); scr::writelog(c, "Reset map start");
    c.line(2); c[iv::i] = 0;
    c.line(3); REPEAT(80) {
        c.line(4); c[iv::j] = 0;
        c.line(5); REPEAT(80) {
            c.line(6); rt::Val text = bi::string(c, c[iv::i]);
            c.line(6); text = "Resetting " + text;
            c.line(6); text = text + ",";
            c.line(6); const rt::Val row = bi::string(c, c[iv::j]);
            c.line(6); text = text + row;
            c.line(6); scr::writelog(c, text);
            c.line(7); c[gv::map](c[iv::i], c[iv::j]) = "0";
            c.line(8); c[gv::dmap](c[iv::i], c[iv::j]) = 0;
            c.line(9); ++c[iv::j];
        }
        c.line(11); ++c[iv::i];
    }
    c.line(13); scr::writelog(c, "Reset map end");
    return c.ret();
}

DynValue* qvl_Script_init_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_map", result, argc, args};
    const rt::Script* const members[] = {
        &scr::map_init_01, &scr::map_init_02, &scr::map_init_03, &scr::map_init_04, &scr::map_init_05,
        &scr::map_init_06, &scr::map_init_07, &scr::map_init_08, &scr::map_init_09, &scr::map_init_10,
        &scr::map_init_11, &scr::map_init_12, &scr::map_init_13, &scr::map_init_14, &scr::map_init_15,
        &scr::map_init_16, &scr::map_init_17,
    };
    for (int32_t n = 0; n < 17; ++n) {
        c.line(n + 1); (*members[n])(c);
    }
    return c.ret();
}

DynValue* qvl_Script_show_all_map(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_show_all_map", result, argc, args};
    c.line(1); c[iv::i] = 0;
    c.line(2); REPEAT(80) {
        c.line(3); c[iv::j] = 0;
        c.line(4); REPEAT(80) {
            c.line(5); c[gv::dmap](c[iv::i], c[iv::j]) = 1;
            c.line(6); ++c[iv::j];
        }
        c.line(8); ++c[iv::i];
    }
    return c.ret();
}
