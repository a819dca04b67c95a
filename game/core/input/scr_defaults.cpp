// The default bindings of the three input families, and the display
// settings: full screen, vertical sync and the window's size from a scale of
// the 320 x 240 base.

namespace {

constexpr double OS_ANDROID = 4;

struct Binding {
    rt::GVar global;
    double value;
};

const Binding KEYS[] = {
    {gv::opkeybtn_up, 38},     {gv::opkeybtn_down, 40},   {gv::opkeybtn_left, 37},   {gv::opkeybtn_right, 39},
    {gv::opkeybtn_a, 90},      {gv::opkeybtn_b, 88},      {gv::opkeybtn_x, 17},      {gv::opkeybtn_l, 16},
    {gv::opkeybtn_l2, 67},     {gv::opkeybtn_r, 65},      {gv::opkeybtn_r2, 32},     {gv::opkeybtn_select, 83},
    {gv::opkeybtn_start, 13},  {gv::opkeybtn_exit, 27},   {gv::opkeybtn_menu1, 90},  {gv::opkeybtn_menu2, 88},
};

const Binding JOYSTICK[] = {
    {gv::opjoybtn_xax, 0},     {gv::opjoybtn_yax, 1},     {gv::opjoybtn_a, 3},       {gv::opjoybtn_b, 4},
    {gv::opjoybtn_x, 8},       {gv::opjoybtn_l, 5},       {gv::opjoybtn_l2, 7},      {gv::opjoybtn_r, 2},
    {gv::opjoybtn_r2, 6},      {gv::opjoybtn_sel, 1},     {gv::opjoybtn_str, 10},    {gv::opjoybtn_exit, 9},
    {gv::opjoybtn_menu1, 3},   {gv::opjoybtn_menu2, 2},   {gv::opjoybtn_padu, 36},   {gv::opjoybtn_padd, 37},
    {gv::opjoybtn_padl, 38},   {gv::opjoybtn_padr, 39},   {gv::opanalog_stick, 0},   {gv::opanalog_invert, 0},
    {gv::dpad_rebind, 0},
};

const Binding XJOYPAD[] = {
    {gv::opxjoyenable, 1},      {gv::opanalogwalk, 1},      {gv::opxjoydz, 20},         {gv::opxjoyvib, 1},
    {gv::opxjoybtn_a, 32769},   {gv::opxjoybtn_b, 32771},   {gv::opxjoybtn_x, 32776},   {gv::opxjoybtn_l, 32773},
    {gv::opxjoybtn_l2, 32775},  {gv::opxjoybtn_r, 32770},   {gv::opxjoybtn_r2, 32774},  {gv::opxjoybtn_sel, 32772},
    {gv::opxjoybtn_str, 32778}, {gv::opxjoybtn_exit, 32780}, {gv::opxjoybtn_menu1, 32769},
    {gv::opxjoybtn_menu2, 32770},
};

template <size_t N>
void Assign(rt::Ctx& c, const Binding (&bindings)[N]) {
    for (const Binding& b : bindings) {
        MARK(c); c[b.global] = b.value;
    }
}

}  // namespace

DynValue* qvl_Script_set_default_keys(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_default_keys", result, argc, args};
    Assign(c, KEYS);
    return c.ret();
}

DynValue* qvl_Script_set_default_joypad(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_default_joypad", result, argc, args};
    MARK(c); c[gv::openablejoy] = 1;
    MARK(c); c[gv::opanalogwalk] = 1;
    MARK(c); c[gv::opdeadzone] = 50;
    // On Android a pad the controller's Begin Step chose keeps its number.
    if (c[bv::os_type] != OS_ANDROID || c.of(obj::oControl)[iv::init] >= 1) {
        MARK(c); c[gv::opjoyid] = 1;
    }
    Assign(c, JOYSTICK);
    return c.ret();
}

DynValue* qvl_Script_set_default_xjoypad(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_default_xjoypad", result, argc, args};
    Assign(c, XJOYPAD);
    return c.ret();
}

DynValue* qvl_Script_apply_screenres(CInstance* self, CInstance* other, DynValue* result, int argc,
                                     DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_apply_screenres", result, argc, args};
    MARK(c); bi::window_set_fullscreen(c, c[gv::opfullscreen]);
    MARK(c); bi::display_reset(c, 0, c[gv::opvsync]);
    if (c[gv::opfullscreen] == 0) {
        MARK(c); scr::set_window_scale(c, c[gv::opscale]);
    }
    return c.ret();
}

DynValue* qvl_Script_set_window_scale(CInstance* self, CInstance* other, DynValue* result, int argc,
                                      DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_window_scale", result, argc, args};
    MARK(c); const rt::Val s = bi::max(c, 1, c.arg(0));
    MARK(c); const rt::Val width = bi::round(c, 320 * s);
    MARK(c); const rt::Val height = bi::round(c, 240 * s);
    MARK(c); bi::window_set_size(c, width, height);
    return c.ret();
}

DynValue* qvl_Script_set_fullscreen(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_set_fullscreen", result, argc, args};
    MARK(c); bi::window_set_fullscreen(c, c.arg(0));
    return c.ret();
}
