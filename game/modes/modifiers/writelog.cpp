// The game log "kt4v_log.txt": one time-stamped line per call while the
// option is on, the file closed after each line so nothing is lost.
DynValue* qvl_Script_writelog(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_writelog", result, argc, args};
    if (!(c[gv::opwritelog] == 1)) return c.ret();
    MARK(c); c[iv::lfid] = bi::file_text_open_append(c, "kt4v_log.txt");
    // With every file id taken there is nothing to write to.
    if (c[iv::lfid] == -1) return c.ret();
    MARK(c); rt::Val now = bi::date_current_datetime(c);
    MARK(c); rt::Val stamp = bi::date_datetime_string(c, now);
    MARK(c); rt::Val message = bi::string(c, c.arg(0));
    MARK(c); bi::file_text_write_string(c, c[iv::lfid], stamp + ": " + message);
    MARK(c); bi::file_text_writeln(c, c[iv::lfid]);
    MARK(c); bi::file_text_close(c, c[iv::lfid]);
    return c.ret();
}
