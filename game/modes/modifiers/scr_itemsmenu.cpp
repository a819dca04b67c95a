// The beam list of the pause sub-screen: five fixed rows, one per beam, of
// the beams the player owns; a beam not collected leaves its row empty.
namespace {

struct Beam {
    int item;
    rt::GVar flag;   // the button's frame
    rt::IVar label;  // the caller's text
};

const Beam CHARGE{10, gv::cbeam, iv::cbeam};
const Beam ICE{11, gv::ibeam, iv::ibeam};
const Beam WAVE{12, gv::wbeam, iv::wbeam};
const Beam KIRVEX{13, gv::sbeam, iv::sbeam};
const Beam PLASMA{14, gv::pbeam, iv::pbeam};

// Rows are 9 pixels apart from 46 above the caller; each label stands one
// pixel above its button.
void DrawRows(rt::Ctx& c, const Beam* const (&rows)[5]) {
    for (int row = 0; row < 5; ++row) {
        const Beam& beam = *rows[row];
        if (!rt::set(c[gv::item][beam.item])) continue;
        const double spriteOffset = 46 - 9 * row;
        MARK(c); rt::Val frame = bi::floor(c, c[beam.flag]);
        MARK(c); bi::draw_sprite(c, spr::sSubScrButton, frame, c[bv::x] - 28, c[bv::y] - spriteOffset);
        MARK(c); bi::draw_text(c, c[bv::x] - 20, c[bv::y] - (spriteOffset + 1) + c.of(obj::oControl)[iv::subScrItemOffset],
                               c[beam.label]);
    }
}

}  // namespace

DynValue* qvl_Script_scr_itemsmenu_swap(CInstance* self, CInstance* other, DynValue* result, int argc,
                                        DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_itemsmenu_swap", result, argc, args};
    DrawRows(c, {&CHARGE, &WAVE, &KIRVEX, &PLASMA, &ICE});
    return c.ret();
}

DynValue* qvl_Script_scr_itemsmenu_original(CInstance* self, CInstance* other, DynValue* result, int argc,
                                            DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_itemsmenu_original", result, argc, args};
    DrawRows(c, {&CHARGE, &ICE, &WAVE, &KIRVEX, &PLASMA});
    return c.ret();
}
