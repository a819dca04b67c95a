// Rebinding on the control pages: each family's rows map to binding globals;
// before a new value is stored, the member of the row's group that holds it
// takes the rebound control's old value, so the two controls swap.

#include <initializer_list>

namespace {

constexpr double OS_ANDROID = 4;

struct Row {
    int row;
    rt::GVar binding;
};

const Row KEY_ROWS[] = {
    {0, gv::opkeybtn_up},     {1, gv::opkeybtn_down},    {2, gv::opkeybtn_left},    {3, gv::opkeybtn_right},
    {4, gv::opkeybtn_a},      {5, gv::opkeybtn_b},       {6, gv::opkeybtn_l},       {7, gv::opkeybtn_l2},
    {8, gv::opkeybtn_r2},     {9, gv::opkeybtn_x},       {10, gv::opkeybtn_r},      {11, gv::opkeybtn_select},
    {12, gv::opkeybtn_start}, {13, gv::opkeybtn_menu1},  {14, gv::opkeybtn_menu2},
};

const Row JOY_ROWS[] = {
    {3, gv::opjoybtn_xax},    {4, gv::opjoybtn_yax},     {6, gv::opjoybtn_padu},    {7, gv::opjoybtn_padd},
    {8, gv::opjoybtn_padl},   {9, gv::opjoybtn_padr},    {10, gv::opjoybtn_a},      {11, gv::opjoybtn_b},
    {12, gv::opjoybtn_l},     {13, gv::opjoybtn_l2},     {14, gv::opjoybtn_r2},     {15, gv::opjoybtn_x},
    {16, gv::opjoybtn_r},     {17, gv::opjoybtn_sel},    {18, gv::opjoybtn_str},    {19, gv::opjoybtn_menu1},
    {20, gv::opjoybtn_menu2},
};

const Row XJOY_ROWS[] = {
    {3, gv::opxjoybtn_a},     {4, gv::opxjoybtn_b},      {5, gv::opxjoybtn_l},      {6, gv::opxjoybtn_l2},
    {7, gv::opxjoybtn_r2},    {8, gv::opxjoybtn_x},      {9, gv::opxjoybtn_r},      {10, gv::opxjoybtn_sel},
    {11, gv::opxjoybtn_str},  {12, gv::opxjoybtn_menu1}, {13, gv::opxjoybtn_menu2},
};

template <size_t N>
const Row* FindRow(const Row (&rows)[N], const rt::Val& row) {
    for (const Row& r : rows) {
        if (row == r.row) return &r;
    }
    return nullptr;
}

template <size_t N>
DynValue* Map(rt::Ctx& c, const Row (&rows)[N], const rt::Val& row) {
    const Row* r = FindRow(rows, row);
    if (r != nullptr) {
        MARK(c); c[r->binding] = c.arg(1);
    }
    return c.ret();
}

template <size_t N>
DynValue* GetBinding(rt::Ctx& c, const Row (&rows)[N], const rt::Val& row) {
    const Row* r = FindRow(rows, row);
    if (r == nullptr) return c.ret();
    MARK(c); return c.ret(c[r->binding]);
}

// The pad page on Android has one entry fewer above its bindings.
rt::Val XJoyRow(rt::Ctx& c) {
    if (c[bv::os_type] == OS_ANDROID) return c.arg(0) + 1;
    return c.arg(0);
}

// The first member of the group holding the value takes the rebound row's
// old binding, read through the family's get script.
DynValue* Resolve(rt::Ctx& c, std::initializer_list<rt::GVar> group, const rt::Script& get) {
    const rt::Val value = c.arg(0);
    for (rt::GVar member : group) {
        if (!(c[member] == value)) continue;
        // A row without a binding answers nothing: the old value is then 0.
        MARK(c); rt::Val old = get(c, c[gv::curropt]);
        if (old.undefined()) {
            MARK(c); old = 0;
        }
        MARK(c); c[member] = old;
        break;
    }
    return c.ret();
}

}  // namespace

DynValue* qvl_Script_map_kbkey(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_map_kbkey", result, argc, args};
    return Map(c, KEY_ROWS, c.arg(0));
}

DynValue* qvl_Script_map_joyaxisbtn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                    DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_map_joyaxisbtn", result, argc, args};
    return Map(c, JOY_ROWS, c.arg(0));
}

DynValue* qvl_Script_map_xjoybtn(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_map_xjoybtn", result, argc, args};
    return Map(c, XJOY_ROWS, XJoyRow(c));
}

DynValue* qvl_Script_get_control_keycode(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_control_keycode", result, argc, args};
    return GetBinding(c, KEY_ROWS, c.arg(0));
}

DynValue* qvl_Script_get_control_joyaxisbtn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_control_joyaxisbtn", result, argc, args};
    return GetBinding(c, JOY_ROWS, c.arg(0));
}

DynValue* qvl_Script_get_control_xjoybtn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                         DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_get_control_xjoybtn", result, argc, args};
    return GetBinding(c, XJOY_ROWS, XJoyRow(c));
}

DynValue* qvl_Script_remap_duplicate_kbkey(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_kbkey", result, argc, args};
    return Resolve(c,
                   {gv::opkeybtn_up, gv::opkeybtn_down, gv::opkeybtn_left, gv::opkeybtn_right, gv::opkeybtn_a,
                    gv::opkeybtn_b, gv::opkeybtn_l, gv::opkeybtn_l2, gv::opkeybtn_r2, gv::opkeybtn_x, gv::opkeybtn_r,
                    gv::opkeybtn_select, gv::opkeybtn_start},
                   scr::get_control_keycode);
}

DynValue* qvl_Script_remap_duplicate_kbkeymenu(CInstance* self, CInstance* other, DynValue* result, int argc,
                                               DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_kbkeymenu", result, argc, args};
    return Resolve(c, {gv::opkeybtn_menu1, gv::opkeybtn_menu2}, scr::get_control_keycode);
}

DynValue* qvl_Script_remap_duplicate_joyaxis(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_joyaxis", result, argc, args};
    return Resolve(c, {gv::opjoybtn_xax, gv::opjoybtn_yax}, scr::get_control_joyaxisbtn);
}

DynValue* qvl_Script_remap_duplicate_joybtn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_joybtn", result, argc, args};
    return Resolve(c,
                   {gv::opjoybtn_padu, gv::opjoybtn_padd, gv::opjoybtn_padl, gv::opjoybtn_padr, gv::opjoybtn_a,
                    gv::opjoybtn_b, gv::opjoybtn_l, gv::opjoybtn_l2, gv::opjoybtn_r2, gv::opjoybtn_x, gv::opjoybtn_r,
                    gv::opjoybtn_sel, gv::opjoybtn_str},
                   scr::get_control_joyaxisbtn);
}

DynValue* qvl_Script_remap_duplicate_joybtnmenu(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_joybtnmenu", result, argc, args};
    return Resolve(c, {gv::opjoybtn_menu1, gv::opjoybtn_menu2}, scr::get_control_joyaxisbtn);
}

DynValue* qvl_Script_remap_duplicate_xjoybtn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                             DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_xjoybtn", result, argc, args};
    return Resolve(c,
                   {gv::opxjoybtn_a, gv::opxjoybtn_b, gv::opxjoybtn_l, gv::opxjoybtn_l2, gv::opxjoybtn_r2,
                    gv::opxjoybtn_x, gv::opxjoybtn_r, gv::opxjoybtn_sel, gv::opxjoybtn_str},
                   scr::get_control_xjoybtn);
}

DynValue* qvl_Script_remap_duplicate_xjoybtnmenu(CInstance* self, CInstance* other, DynValue* result, int argc,
                                                 DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_remap_duplicate_xjoybtnmenu", result, argc, args};
    return Resolve(c, {gv::opxjoybtn_menu1, gv::opxjoybtn_menu2}, scr::get_control_xjoybtn);
}
