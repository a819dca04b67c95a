// The head variants of the zeta and omega stages of some rooms, drawn afresh
// in every run of the program: a map from room to head sprite each.
namespace {

// Gives the rooms, in order, the heads the shuffle left at their positions.
void FillHeads(rt::Ctx& c, const rt::Val& map, const rt::Val& rooms, const rt::Val& heads) {
    MARK(c); c[iv::i] = 0;
    for (;;) {
        MARK(c); rt::Val count = bi::ds_list_size(c, rooms);
        if (!(c[iv::i] < count)) break;
        MARK(c); rt::Val room = bi::ds_list_find_value(c, rooms, c[iv::i]);
        MARK(c); rt::Val head = bi::ds_list_find_value(c, heads, c[iv::i]);
        MARK(c); bi::ds_map_add(c, map, room, head);
        MARK(c); c[iv::i] += 1;
    }
}

}  // namespace

DynValue* qvl_Script_randomize_zeta_heads(CInstance* self, CInstance* other, DynValue* result, int argc,
                                          DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_randomize_zeta_heads", result, argc, args};
    MARK(c); c[gv::zeta_heads] = bi::ds_map_create(c);
    MARK(c); rt::Val rooms = bi::ds_list_create(c);
    MARK(c); bi::ds_list_add(c, rooms, rm::rm_a4h06, rm::rm_a4h13, rm::rm_a4a12, rm::rm_a5c12);
    MARK(c); rt::Val heads = bi::ds_list_create(c);
    MARK(c); bi::ds_list_add(c, heads, spr::sMZeta_Head, spr::sMZeta_Head_Armored, spr::sMZeta_Head_Bulky,
                             spr::sMZeta_Head_Elder, spr::sMZeta_Head_Pointy);
    MARK(c); bi::ds_list_shuffle(c, heads);
    FillHeads(c, c[gv::zeta_heads], rooms, heads);
    MARK(c); rt::Val chance = bi::irandom(c, 99);
    if (chance <= 2) {
        MARK(c); rt::Val count = bi::ds_list_size(c, rooms);
        MARK(c); rt::Val position = bi::irandom(c, count - 1);
        MARK(c); rt::Val room = bi::ds_list_find_value(c, rooms, position);
        MARK(c); bi::ds_map_replace(c, c[gv::zeta_heads], room, spr::sMZeta_Head_Legendary);
    }
    MARK(c); bi::ds_list_destroy(c, rooms);
    MARK(c); bi::ds_list_destroy(c, heads);
    return c.ret();
}

DynValue* qvl_Script_randomize_omega_types(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_randomize_omega_types", result, argc, args};
    MARK(c); c[gv::omega_types] = bi::ds_map_create(c);
    MARK(c); rt::Val rooms = bi::ds_list_create(c);
    MARK(c); bi::ds_list_add(c, rooms, rm::rm_a6b08, rm::rm_a6b10, rm::rm_a6b12);
    MARK(c); rt::Val heads = bi::ds_list_create(c);
    MARK(c); bi::ds_list_add(c, heads, spr::sMOmega_Head, spr::sMOmega_Head_Quorel, spr::sMOmega_Head_Crested);
    MARK(c); bi::ds_list_shuffle(c, heads);
    FillHeads(c, c[gv::omega_types], rooms, heads);
    MARK(c); bi::ds_map_add(c, c[gv::omega_types], rm::rm_a6a09B, spr::sMOmega_Head);
    MARK(c); bi::ds_list_destroy(c, rooms);
    MARK(c); bi::ds_list_destroy(c, heads);
    return c.ret();
}
