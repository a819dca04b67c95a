// The options file "config.ini": the built-in defaults, a new file made from
// them, every setting read back with the value a missing key stands for, the
// language index checked against the installed languages, the display
// settings applied and the joystick's axis bindings fitted to the device.

namespace {

// Where a setting lives: a global, a keyboard binding (a global whose 0 or 1
// would read as "no key" or "any key"), a hand-edited switch the game never
// writes, or an option of the controller instance.
enum Kind { GLOBAL, KEY, DEBUG, EXTRA };

struct Setting {
    const char* section;
    const char* key;
    rt::GVar global;
    rt::IVar extra;
    double missing;
    Kind kind;
};

// In the order the file is read and written.
const Setting SETTINGS[] = {
    {"Screen", "Fullscreen", gv::opfullscreen, {}, 1, GLOBAL},
    {"Screen", "Scale", gv::opscale, {}, 0, GLOBAL},
    {"Screen", "VSync", gv::opvsync, {}, 0, GLOBAL},
    {"Screen", "Language", gv::currentlanguage, {}, 0, GLOBAL},
    {"Screen", "ShowHUD", gv::opshowhud, {}, 1, GLOBAL},
    {"Screen", "ShowHUDMap", gv::ophudshowmap, {}, 1, GLOBAL},
    {"Screen", "ShowHUDCounter", gv::ophudshowvorcount, {}, 1, GLOBAL},
    {"Screen", "ShowHints", gv::ophudshowhints, {}, 1, GLOBAL},
    {"Screen", "ShowMedalMessage", gv::ophudshowmedalmsg, {}, 1, GLOBAL},
    {"Screen", "ShowLogMessage", gv::ophudshowlogmsg, {}, 1, GLOBAL},
    {"Screen", "LowEnergyNotificationStyle", gv::oplowhpstyle, {}, 0, GLOBAL},
    {"Sound", "SoundVolume", gv::opsoundvolume, {}, 100, GLOBAL},
    {"Sound", "MusicVolume", gv::opmusicvolume, {}, 100, GLOBAL},
    {"Sound", "SoundEffects", gv::opsoundfx, {}, 0, GLOBAL},
    {"Control", "EnableJoystick", gv::openablejoy, {}, 1, GLOBAL},
    {"Control", "JoystickDeadzone", gv::opdeadzone, {}, 50, GLOBAL},
    {"Control", "JoystickID", gv::opjoyid, {}, 1, GLOBAL},
    {"Control", "JoystickXAxis", gv::opjoybtn_xax, {}, 0, GLOBAL},
    {"Control", "JoystickYAxis", gv::opjoybtn_yax, {}, 1, GLOBAL},
    {"Control", "JoystickButtonA", gv::opjoybtn_a, {}, 1, GLOBAL},
    {"Control", "JoystickButtonB", gv::opjoybtn_b, {}, 2, GLOBAL},
    {"Control", "JoystickButtonX", gv::opjoybtn_x, {}, 9, GLOBAL},
    {"Control", "JoystickButtonL", gv::opjoybtn_l, {}, 3, GLOBAL},
    {"Control", "JoystickButtonL2", gv::opjoybtn_l2, {}, 7, GLOBAL},
    {"Control", "JoystickButtonR", gv::opjoybtn_r, {}, 4, GLOBAL},
    {"Control", "JoystickButtonR2", gv::opjoybtn_r2, {}, 8, GLOBAL},
    {"Control", "JoystickButtonSelect", gv::opjoybtn_sel, {}, 5, GLOBAL},
    {"Control", "JoystickButtonStart", gv::opjoybtn_str, {}, 6, GLOBAL},
    {"Control", "JoystickButtonMenuOK", gv::opjoybtn_menu1, {}, 6, GLOBAL},
    {"Control", "JoystickButtonMenuCancel", gv::opjoybtn_menu2, {}, 6, GLOBAL},
    {"Control", "EnableXBJoypad", gv::opxjoyenable, {}, 1, GLOBAL},
    {"Control", "XBJoypadDeadzone", gv::opxjoydz, {}, 20, GLOBAL},
    {"Control", "XBJoypadVibration", gv::opxjoyvib, {}, 1, GLOBAL},
    {"Control", "XBJoypadButtonA", gv::opxjoybtn_a, {}, 7, GLOBAL},
    {"Control", "XBJoypadButtonB", gv::opxjoybtn_b, {}, 9, GLOBAL},
    {"Control", "XBJoypadButtonX", gv::opxjoybtn_x, {}, 2, GLOBAL},
    {"Control", "XBJoypadButtonL", gv::opxjoybtn_l, {}, 11, GLOBAL},
    {"Control", "XBJoypadButtonL2", gv::opxjoybtn_l2, {}, 12, GLOBAL},
    {"Control", "XBJoypadButtonR", gv::opxjoybtn_r, {}, 8, GLOBAL},
    {"Control", "XBJoypadButtonR2", gv::opxjoybtn_r2, {}, 1, GLOBAL},
    {"Control", "XBJoypadButtonSelect", gv::opxjoybtn_sel, {}, 10, GLOBAL},
    {"Control", "XBJoypadButtonStart", gv::opxjoybtn_str, {}, 19, GLOBAL},
    {"Control", "XBJoypadButtonMenuOK", gv::opxjoybtn_menu1, {}, 7, GLOBAL},
    {"Control", "XBJoypadButtonMenuCancel", gv::opxjoybtn_menu2, {}, 9, GLOBAL},
    {"Control", "KeyboardButtonUp", gv::opkeybtn_up, {}, 38, KEY},
    {"Control", "KeyboardButtonDown", gv::opkeybtn_down, {}, 40, KEY},
    {"Control", "KeyboardButtonLeft", gv::opkeybtn_left, {}, 37, KEY},
    {"Control", "KeyboardButtonRight", gv::opkeybtn_right, {}, 39, KEY},
    {"Control", "KeyboardButtonA", gv::opkeybtn_a, {}, 88, KEY},
    {"Control", "KeyboardButtonB", gv::opkeybtn_b, {}, 90, KEY},
    {"Control", "KeyboardButtonX", gv::opkeybtn_x, {}, 9, KEY},
    {"Control", "KeyboardButtonL", gv::opkeybtn_l, {}, 68, KEY},
    {"Control", "KeyboardButtonL2", gv::opkeybtn_l2, {}, 67, KEY},
    {"Control", "KeyboardButtonR", gv::opkeybtn_r, {}, 17, KEY},
    {"Control", "KeyboardButtonR2", gv::opkeybtn_r2, {}, 32, KEY},
    {"Control", "KeyboardButtonSelect", gv::opkeybtn_select, {}, 65, KEY},
    {"Control", "KeyboardButtonStart", gv::opkeybtn_start, {}, 13, KEY},
    {"Control", "KeyboardButtonMenuOK", gv::opkeybtn_menu1, {}, 65, KEY},
    {"Control", "KeyboardButtonMenuCancel", gv::opkeybtn_menu2, {}, 13, KEY},
    {"Control", "AimStyle", gv::opaimstyle, {}, 0, GLOBAL},
    {"Control", "MissileStyle", gv::opmslstyle, {}, 0, GLOBAL},
    {"Control", "MorphStyle", gv::opmrpstyle, {}, 0, GLOBAL},
    {"Control", "SpiderballStyle", gv::opspdstyle, {}, 0, GLOBAL},
    {"Control", "AnalogWalk", gv::opanalogwalk, {}, 1, GLOBAL},
    {"Control", "AutoClimb", gv::opautoclimb, {}, 0, GLOBAL},
    {"Control", "AutoMorph", gv::opautomorph, {}, 0, GLOBAL},
    {"Control", "EnableExitButton", gv::opexitkeyenable, {}, 0, GLOBAL},
    {"Control", "KeyboardButtonExit", gv::opkeybtn_exit, {}, 27, KEY},
    {"Control", "JoystickButtonExit", gv::opjoybtn_exit, {}, 10, GLOBAL},
    {"Control", "XBJoypadButtonExit", gv::opxjoybtn_exit, {}, 20, GLOBAL},
    {"Debug", "IdLikeToUseTheDebugToolsPlease", gv::opdebug, {}, 0, DEBUG},
    {"Debug", "WriteLog", gv::opwritelog, {}, 0, DEBUG},
    {"Debug", "ForceAprilsFool", gv::opapril, {}, 0, DEBUG},
    {"Extras", "Controller", {}, iv::mod_buttonsconfig, 0, EXTRA},
    {"Extras", "EarlyBaby", {}, iv::mod_earlybaby, 0, EXTRA},
    {"Extras", "LowHealthWarning", {}, iv::mod_lowhealthwarning, 1, EXTRA},
    {"Extras", "QuorelSuitVKT", {}, iv::vkt_quorelsuit, 0, EXTRA},
    {"Extras", "ExtremeLabVorlaks", {}, iv::mod_vorlaksextremecheck, 0, EXTRA},
    {"Control", "JoystickDPadUp", gv::opjoybtn_padu, {}, 36, GLOBAL},
    {"Control", "JoystickDPadDown", gv::opjoybtn_padd, {}, 37, GLOBAL},
    {"Control", "JoystickDPadLeft", gv::opjoybtn_padl, {}, 38, GLOBAL},
    {"Control", "JoystickDPadRight", gv::opjoybtn_padr, {}, 39, GLOBAL},
    {"Control", "JoystickType", gv::opanalog_stick, {}, 0, GLOBAL},
    {"Control", "JoystickInvert", gv::opanalog_invert, {}, 0, GLOBAL},
    {"Control", "CompatibilityMode", gv::compatibilitymode, {}, 0, GLOBAL},
    {"Control", "RebindDPad", gv::dpad_rebind, {}, 0, GLOBAL},
};

// The built-in defaults put in place before the file is read.
struct Default {
    rt::GVar global;
    double value;
};

const Default DEFAULTS[] = {
    {gv::opfullscreen, 1},  {gv::opscale, 0},           {gv::opvsync, 0},          {gv::opshowhud, 1},
    {gv::ophudshowmap, 1},  {gv::ophudshowvorcount, 1}, {gv::ophudshowhints, 1},   {gv::ophudshowmedalmsg, 1},
    {gv::ophudshowlogmsg, 1}, {gv::oplowhpstyle, 0},    {gv::opsoundvolume, 100},  {gv::opmusicvolume, 100},
    {gv::opsoundfx, 1},     {gv::opaimstyle, 1},        {gv::opmslstyle, 1},       {gv::opspdstyle, 0},
    {gv::opwlkstyle, 1},    {gv::opmrpstyle, 1},        {gv::opautoclimb, 1},      {gv::opautomorph, 1},
    {gv::opanalogwalk, 1},  {gv::opexitkeyenable, 0},   {gv::opdebug, 0},          {gv::opwritelog, 0},
    {gv::compatibilitymode, 0},
};

void ReadSetting(rt::Ctx& c, const Setting& s) {
    MARK(c); rt::Val value = bi::ini_read_real(c, s.section, s.key, s.missing);
    if (s.kind == KEY && (value == 0 || value == 1)) {
        MARK(c); value = s.missing;
    }
    if (s.kind == EXTRA) {
        MARK(c); c.of(obj::oControl)[s.extra] = value;
        return;
    }
    MARK(c); c[s.global] = value;
}

// An index the language list cannot serve is 0, in memory and in the file.
void CheckLanguage(rt::Ctx& c) {
    MARK(c); const rt::Val count = bi::array_length_1d(c, c[gv::language]);
    MARK(c); const rt::Val fraction = bi::frac(c, c[gv::currentlanguage]);
    if (c[gv::currentlanguage] > count - 1 || c[gv::currentlanguage] < 0 || fraction != 0) {
        MARK(c); c[gv::currentlanguage] = 0;
        MARK(c); bi::ini_write_real(c, "Screen", "Language", c[gv::currentlanguage]);
    }
}

void FitAxes(rt::Ctx& c) {
    MARK(c); const rt::Val axes = bi::joystick_axes(c, c[gv::opjoyid]);
    if (c[gv::opjoybtn_xax] >= 4 && axes < 4) {
        MARK(c); c[gv::opjoybtn_xax] = 0;
    }
    if (c[gv::opjoybtn_xax] >= 2 && axes < 2) {
        MARK(c); c[gv::opjoybtn_xax] = 0;
    }
    if (c[gv::opjoybtn_yax] >= 4 && axes < 4) {
        MARK(c); c[gv::opjoybtn_yax] = 1;
    }
    if (c[gv::opjoybtn_yax] >= 2 && axes < 2) {
        MARK(c); c[gv::opjoybtn_yax] = 1;
    }
    MARK(c); const rt::Val pov = bi::joystick_has_pov(c, c[gv::opjoyid]);
    if (c[gv::opjoybtn_xax] >= 6 && !rt::set(pov)) {
        MARK(c); c[gv::opjoybtn_xax] = 0;
    }
    if (c[gv::opjoybtn_yax] >= 6 && !rt::set(pov)) {
        MARK(c); c[gv::opjoybtn_yax] = 1;
    }
}

}  // namespace

DynValue* qvl_Script_load_gameoptions(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_gameoptions", result, argc, args};
    for (const Default& d : DEFAULTS) {
        MARK(c); c[d.global] = d.value;
    }
    MARK(c); scr::set_default_keys(c);
    MARK(c); scr::set_default_joypad(c);
    MARK(c); scr::set_default_xjoypad(c);
    MARK(c); rt::Val exists = bi::file_exists(c, "config.ini");
    if (!rt::set(exists)) {
        MARK(c); scr::save_gameoptions(c);
    }
    MARK(c); exists = bi::file_exists(c, "config.ini");
    if (rt::set(exists)) {
        MARK(c); bi::ini_open(c, "config.ini");
        for (const Setting& s : SETTINGS) ReadSetting(c, s);
        CheckLanguage(c);
        MARK(c); bi::ini_close(c);
    }
    MARK(c); scr::apply_screenres(c);
    MARK(c); const rt::Val joystick = bi::joystick_exists(c, c[gv::opjoyid]);
    if (rt::set(joystick)) FitAxes(c);
    return c.ret();
}

DynValue* qvl_Script_save_gameoptions(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_save_gameoptions", result, argc, args};
    MARK(c); bi::ini_open(c, "config.ini");
    for (const Setting& s : SETTINGS) {
        if (s.kind == DEBUG) continue;
        if (s.kind == EXTRA) {
            MARK(c); bi::ini_write_real(c, s.section, s.key, c.of(obj::oControl)[s.extra]);
            continue;
        }
        MARK(c); bi::ini_write_real(c, s.section, s.key, c[s.global]);
    }
    MARK(c); bi::ini_close(c);
    return c.ret();
}
