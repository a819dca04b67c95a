// Screen-edge shades anchored to view 0's corner, wherever the instance is:
// a coloured haze over the top of the view, or black shadows along its edges
// (the black ones at the instance's alpha).

namespace {

void Shade(rt::Ctx& c, const rt::Asset& picture, double dx, double dy, double xscale, double yscale,
           const rt::Val& alpha) {
    MARK(c); bi::draw_background_ext(c, picture, c[bv::view_xview][0] + dx, c[bv::view_yview][0] + dy, xscale, yscale, 0,
                                     -1, alpha);
}

}  // namespace

void qvl_Object_oScrUpperGreenShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrUpperGreenShadow_Draw_0"};
    Shade(c, bg::bgGreenUpperShade, 0, 0, 20, 1, 1);
}

void qvl_Object_oScrUpperRedShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrUpperRedShadow_Draw_0"};
    Shade(c, bg::bgRedUpperShade, 0, 0, 20, 1, 1);
}

void qvl_Object_oScrUpperBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrUpperBGShadow_Draw_0"};
    Shade(c, bg::bgBlackUpperShade, 0, 0, 20, 1, c[bv::image_alpha]);
}

void qvl_Object_oScrLowerBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrLowerBGShadow_Draw_0"};
    Shade(c, bg::bgBlackUpperShade, 0, 240, 20, -1, c[bv::image_alpha]);
}

void qvl_Object_oSrcHorizontalBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSrcHorizontalBGShadow_Draw_0"};
    Shade(c, bg::bgBlackUpperShade, 0, 0, 20, 1, c[bv::image_alpha]);
    Shade(c, bg::bgBlackUpperShade, 0, 240, 20, -1, c[bv::image_alpha]);
}

void qvl_Object_oScrLeftBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrLeftBGShadow_Draw_0"};
    Shade(c, bg::bgBlackLeftShade, 0, 0, 1, 20, c[bv::image_alpha]);
}

void qvl_Object_oScrRightBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrRightBGShadow_Draw_0"};
    Shade(c, bg::bgBlackLeftShade, 320, 0, -1, 20, c[bv::image_alpha]);
}

void qvl_Object_oScrVerticalBGShadow_Draw_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oScrVerticalBGShadow_Draw_0"};
    Shade(c, bg::bgBlackLeftShade, 0, 0, 1, 20, c[bv::image_alpha]);
    Shade(c, bg::bgBlackLeftShade, 320, 0, -1, 20, c[bv::image_alpha]);
}
