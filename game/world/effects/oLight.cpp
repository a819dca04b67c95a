// Light sources: invisible instances the light engine draws as lights. The
// fixed kinds fade out on `fadeout`; the flash lights of shots and bombs fade
// once their alarm has rung; the player's light follows the player.

void qvl_Object_oLight_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight_Create_0"};
    MARK(c); c[iv::fadeout] = 0;
}

void qvl_Object_oLight_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight_Step_0"};
    if (!rt::set(c[iv::fadeout])) return;
    if (c[bv::image_alpha] > 0) {
        MARK(c); c[bv::image_alpha] -= 0.01;
    } else {
        MARK(c); bi::instance_destroy(c);
    }
}

namespace {

void LightCreate(rt::Ctx& c) {
    MARK(c); bi::event_inherited(c);
    MARK(c); c[bv::sprite_index] = spr::sLight0;
}

void LightScale(rt::Ctx& c, double scale) {
    MARK(c); c[bv::image_xscale] = scale;
    MARK(c); c[bv::image_yscale] = scale;
}

}  // namespace

void qvl_Object_oLight64_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight64_Create_0"};
    LightCreate(c);
}

void qvl_Object_oFlashlight64_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashlight64_Create_0"};
    LightCreate(c);
}

// Without a player the light keeps its place.
void qvl_Object_oFlashlight64_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFlashlight64_Step_0"};
    MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
    if (!rt::set(player)) return;
    MARK(c); c[bv::x] = c.of(obj::oCharacter)[bv::x];
    MARK(c); c[bv::y] = c.of(obj::oCharacter)[bv::y] - 12;
}

void qvl_Object_oLight32_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight32_Create_0"};
    LightCreate(c);
    LightScale(c, 0.5);
}

void qvl_Object_oLight16_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight16_Create_0"};
    LightCreate(c);
    LightScale(c, 0.25);
}

// The light pass replaces the colour with the grey of the alpha: these two
// shine white.
void qvl_Object_oLight64Red_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight64Red_Create_0"};
    LightCreate(c);
    MARK(c); c[bv::image_blend] = 0x0000FF;
}

void qvl_Object_oLight64Blue_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oLight64Blue_Create_0"};
    LightCreate(c);
    MARK(c); c[bv::image_blend] = 0xFF0000;
}

namespace {

void FadeLightStart(rt::Ctx& c) {
    MARK(c); c[iv::fade] = 0;
    MARK(c); c[bv::image_alpha] = 1;
}

void FadeLightStep(rt::Ctx& c) {
    if (!rt::set(c[iv::fade])) return;
    MARK(c); c[bv::image_alpha] -= c[iv::fadespeed];
    if (c[bv::image_alpha] <= 0) {
        MARK(c); bi::instance_destroy(c);
    }
}

}  // namespace

void qvl_Object_oFadeLight32_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight32_Create_0"};
    LightCreate(c);
    LightScale(c, 0.5);
    FadeLightStart(c);
}

void qvl_Object_oFadeLight64_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight64_Create_0"};
    LightCreate(c);
    FadeLightStart(c);
}

void qvl_Object_oFadeLight32_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight32_Alarm_0"};
    MARK(c); c[iv::fade] = 1;
}

void qvl_Object_oFadeLight64_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight64_Alarm_0"};
    MARK(c); c[iv::fade] = 1;
}

void qvl_Object_oFadeLight32_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight32_Step_0"};
    FadeLightStep(c);
}

void qvl_Object_oFadeLight64_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oFadeLight64_Step_0"};
    FadeLightStep(c);
}
