// The language list and the text lookup. Nothing is cached: each lookup
// opens, reads and closes the language file of the current language, so a
// change of language reaches the next lookup at once.

DynValue* qvl_Script_init_languages(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_init_languages", result, argc, args};
    MARK(c); c[gv::currentlanguage] = 0;
    MARK(c); c[iv::i] = 0;
    MARK(c); rt::Val listPath = c[bv::working_directory] + "lang/languages.txt";
    MARK(c); c[iv::fid] = bi::file_text_open_read(c, listPath);
    // A list that cannot be opened never reports its end: it lists nothing.
    if (c[iv::fid] < 0) return c.ret();
    for (;;) {
        MARK(c); rt::Val atEnd = bi::file_text_eof(c, c[iv::fid]);
        if (rt::set(atEnd)) break;
        MARK(c); rt::Val name = bi::file_text_read_string(c, c[iv::fid]);
        MARK(c); rt::Val path = c[bv::working_directory] + "lang/" + name;
        MARK(c); rt::Val exists = bi::file_exists(c, path);
        if (rt::set(exists)) {
            MARK(c); c[gv::language][c[iv::i]] = path;
        } else {
            MARK(c); c[iv::i] -= 1;
        }
        MARK(c); bi::file_text_readln(c, c[iv::fid]);
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); bi::file_text_close(c, c[iv::fid]);
    return c.ret();
}

DynValue* qvl_Script_get_text(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_text", result, argc, args};
    // With no language at the current index there is no file to read: the
    // text is missing rather than the game stopped.
    MARK(c); rt::Val listed = bi::is_array(c, c[gv::language]);
    if (!rt::set(listed)) return c.ret("[!]");
    MARK(c); rt::Val count = bi::array_length_1d(c, c[gv::language]);
    if (!(c[gv::currentlanguage] > -1 && c[gv::currentlanguage] < count)) return c.ret("[!]");
    MARK(c); rt::Val file = c[gv::language][c[gv::currentlanguage]];
    MARK(c); rt::Val isName = bi::is_string(c, file);
    if (!rt::set(isName)) {
        MARK(c); file = "";
    }
    MARK(c); bi::ini_open(c, file);
    MARK(c); rt::Val text = bi::ini_read_string(c, c.arg(0), c.arg(1), "[!]");
    MARK(c); bi::ini_close(c);
    MARK(c); return c.ret(text);
}
