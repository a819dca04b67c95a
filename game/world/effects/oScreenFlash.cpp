// Screen flashes: a white rectangle added over view 0 at a falling alpha. The
// two kinds differ only in their starting strength and rectangle.

namespace {

void FlashStep(rt::Ctx& c) {
    if (c[iv::alpha] > 0) {
        MARK(c); c[iv::alpha] -= 0.05;
    }
    if (c[iv::alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
}

void FlashDraw(rt::Ctx& c, double width, double height) {
    MARK(c); bi::draw_set_blend_mode(c, 1);
    MARK(c); bi::draw_set_colour(c, 0xFFFFFF);
    MARK(c); bi::draw_set_alpha(c, c[iv::alpha]);
    MARK(c); const rt::Val left = c[bv::view_xview][0];
    MARK(c); const rt::Val top = c[bv::view_yview][0];
    MARK(c); bi::draw_rectangle(c, left, top, left + width, top + height, false);
    MARK(c); bi::draw_set_blend_mode(c, 0);
}

}  // namespace

void qvl_Object_oScreenFlash_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash_Create_0"};
    MARK(c); c[iv::alpha] = 0.6;
}

void qvl_Object_oScreenFlash_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash_Step_0"};
    FlashStep(c);
}

void qvl_Object_oScreenFlash_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash_Draw_0"};
    FlashDraw(c, 320, 240);
}

void qvl_Object_oScreenFlash2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash2_Create_0"};
    MARK(c); c[iv::alpha] = 0.3;
}

void qvl_Object_oScreenFlash2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash2_Step_0"};
    FlashStep(c);
}

void qvl_Object_oScreenFlash2_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScreenFlash2_Draw_0"};
    FlashDraw(c, 325, 245);
}
