// Numbers and texts made into the pieces screens draw: leading zeros, one
// field of a separated text, and step counts as clock texts.

DynValue* qvl_Script_to_string_lz(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_to_string_lz", result, argc, args};
    MARK(c); rt::Val text = bi::string(c, c.arg(0));
    if (c.arg(0) < 10) {
        MARK(c); return c.ret(rt::Val("0") + text);
    }
    MARK(c); return c.ret(text);
}

DynValue* qvl_Script_string_split(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_string_split", result, argc, args};
    MARK(c); rt::Val field = 0;
    MARK(c); rt::Val text = "";
    MARK(c); rt::Val length = bi::string_length(c, c.arg(0));
    // Every separator ends a field, so two in a row enclose an empty one.
    MARK(c); c[iv::i] = 1;
    while (c[iv::i] <= length) {
        MARK(c); rt::Val ch = bi::string_char_at(c, c.arg(0), c[iv::i]);
        if (ch == c.arg(2)) {
            MARK(c); field += 1;
        } else if (field == c.arg(1)) {
            MARK(c); text += ch;
        }
        MARK(c); c[iv::i] += 1;
    }
    MARK(c); return c.ret(text);
}

namespace {

// A clock's parts joined by their separators, each with its leading zero.
rt::Val ClockText(rt::Ctx& c, const rt::Val& a, const char* sep1, const rt::Val& b, const char* sep2,
                  const rt::Val& d) {
    MARK(c); rt::Val first = scr::to_string_lz(c, a);
    MARK(c); rt::Val second = scr::to_string_lz(c, b);
    MARK(c); rt::Val third = scr::to_string_lz(c, d);
    MARK(c); return first + sep1 + second + sep2 + third;
}

}  // namespace

DynValue* qvl_Script_steps_to_time(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_steps_to_time", result, argc, args};
    MARK(c); rt::Val seconds = bi::floor(c, c.arg(0) / 60);
    MARK(c); rt::Val hundredths = bi::floor(c, (c.arg(0) / 60 - seconds) * 100);
    MARK(c); rt::Val minutes = bi::floor(c, seconds / 60);
    MARK(c); rt::Val secondsOfMinute = seconds - minutes * 60;
    MARK(c); return c.ret(ClockText(c, minutes, ":", secondsOfMinute, ".", hundredths));
}

DynValue* qvl_Script_steps_to_time2(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_steps_to_time2", result, argc, args};
    MARK(c); rt::Val seconds = bi::floor(c, c.arg(0) / 60);
    MARK(c); rt::Val minutes = bi::floor(c, seconds / 60);
    MARK(c); rt::Val hours = bi::floor(c, minutes / 60);
    MARK(c); rt::Val secondsOfMinute = seconds - minutes * 60;
    MARK(c); rt::Val minutesOfHour = minutes - hours * 60;
    MARK(c); return c.ret(ClockText(c, hours, ":", minutesOfHour, ":", secondsOfMinute));
}
