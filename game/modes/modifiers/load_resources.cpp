// The player's own pictures in place of the game's: the title logo of the
// current language, the animated title background, the suit, Quorel and
// Vorlak palettes, the space-jump trails and spider-ball glows, and the
// morph-ball trail colours read from the top-left pixel of an image.
#include <cstdint>
#include <initializer_list>

namespace {

constexpr double OS_ANDROID = 4;

// The number made of the digits among `count` characters after position
// `at` of the name; none gives 0.
rt::Val DigitsAfter(rt::Ctx& c, const rt::Val& name, const rt::Val& at, int count) {
    rt::Val text = "";
    for (int n = 1; n <= count; ++n) {
        MARK(c); rt::Val character = bi::string_char_at(c, name, at + n);
        MARK(c); text += character;
    }
    MARK(c); rt::Val digits = bi::string_digits(c, text);
    if (digits == rt::Val("")) return 0;
    MARK(c); rt::Val number = bi::real(c, digits);
    return number;
}

void SetFromLetter(rt::Ctx& c, const rt::Val& name, const rt::Val& lower, const char* letter, int count,
                   rt::IVar variable) {
    MARK(c); rt::Val at = bi::string_pos(c, letter, lower);
    if (at == 0) return;
    rt::Val number = DigitsAfter(c, name, at, count);
    MARK(c); c.of(obj::oControl)[variable] = number;
}

void TitleLogo(rt::Ctx& c) {
    MARK(c); rt::Val folder = c[bv::program_directory] + "/lang/titles";
    MARK(c); rt::Val exists = bi::directory_exists(c, folder);
    if (!rt::set(exists)) return;
    MARK(c); rt::Val name = bi::file_find_first(c, folder + "/" + "*.png", 0);
    while (name != rt::Val("")) {
        MARK(c); rt::Val language = scr::get_text(c, "Header", "Language");
        MARK(c); rt::Val lowerLanguage = bi::string_lower(c, language);
        MARK(c); rt::Val lower = bi::string_lower(c, name);
        MARK(c); rt::Val at = bi::string_pos(c, lowerLanguage, lower);
        if (at != 0) {
            SetFromLetter(c, name, lower, "x", 3, iv::mod_xcoordinate);
            SetFromLetter(c, name, lower, "y", 3, iv::mod_ycoordinate);
            MARK(c); c[iv::bck] = bi::background_add(c, folder + "/" + name, 0, 0);
            // An image that cannot be read leaves the game's own logo.
            if (c[iv::bck] == -1) {
                MARK(c); bi::show_debug_message(c, rt::Val("load_resources: cannot load the title image ") + name);
            } else {
                MARK(c); bi::background_assign(c, bg::bgKT4VTitle, c[iv::bck]);
                MARK(c); bi::background_delete(c, c[iv::bck]);
            }
        }
        MARK(c); name = bi::file_find_next(c);
    }
    MARK(c); bi::file_find_close(c);
}

void TitleAnimation(rt::Ctx& c) {
    MARK(c); rt::Val exists = bi::directory_exists(c, c[bv::program_directory]);
    if (!rt::set(exists)) return;
    MARK(c); rt::Val name = bi::file_find_first(c, c[bv::program_directory] + "/" + "*.png", 0);
    while (name != rt::Val("")) {
        MARK(c); rt::Val at = bi::string_pos(c, "titlebackground", name);
        if (at != 0) {
            MARK(c); c.of(obj::oControl)[iv::mod_backgroundframes] = 1;
            MARK(c); c.of(obj::oControl)[iv::mod_backgroundspeed] = 60;
            MARK(c); rt::Val lower = bi::string_lower(c, name);
            SetFromLetter(c, name, lower, "f", 2, iv::mod_backgroundframes);
            SetFromLetter(c, name, lower, "s", 2, iv::mod_backgroundspeed);
            MARK(c); c[iv::spr] = bi::sprite_add(c, c[bv::program_directory] + "/" + name,
                                                 c.of(obj::oControl)[iv::mod_backgroundframes], 0, 0, 0, 0);
            if (c[iv::spr] == -1) {
                MARK(c); bi::show_debug_message(c, rt::Val("load_resources: cannot load the title animation ") + name);
            } else {
                MARK(c); bi::sprite_assign(c, spr::sTitleAnimated, c[iv::spr]);
                MARK(c); bi::sprite_delete(c, c[iv::spr]);
            }
        }
        MARK(c); name = bi::file_find_next(c);
    }
    MARK(c); bi::file_find_close(c);
}

struct PaletteFile {
    const char* file;
    rt::IVar variable;
};

// A palette variable's earlier sprite goes before the variable is reset, so
// runs do not pile sprites up.
void LoadPalettes(rt::Ctx& c, rt::Target owner, std::initializer_list<PaletteFile> palettes) {
    for (const PaletteFile& p : palettes) {
        MARK(c); rt::Val held = owner[p.variable];
        MARK(c); rt::Val exists = bi::sprite_exists(c, held);
        if (!held.undefined() && held >= 0 && rt::set(exists)) {
            MARK(c); bi::sprite_delete(c, held);
        }
        MARK(c); owner[p.variable] = -1;
    }
    for (const PaletteFile& p : palettes) {
        MARK(c); rt::Val present = bi::file_exists(c, p.file);
        if (rt::set(present)) {
            MARK(c); owner[p.variable] = bi::sprite_add(c, p.file, 1, 0, 0, 0, 0);
        }
    }
}

void ReplaceSprites(rt::Ctx& c) {
    const struct {
        const char* file;
        const rt::Asset* sprite;
        bool keepOrigin;
    } replaced[] = {
        {"mods/palettes/suits/quorel_power.png", &spr::sPalQuorel0, false},
        {"mods/palettes/suits/quorel_ostrel.png", &spr::sPalQuorel1, false},
        {"mods/palettes/suits/quorel_gravity.png", &spr::sPalQuorel2, false},
        {"mods/palettes/suits/SpaceJumpTrails/power.png", &spr::sSpaceJumpTrail, true},
        {"mods/palettes/suits/SpaceJumpTrails/ostrel.png", &spr::sSpaceJumpTrailOstrel, true},
        {"mods/palettes/suits/SpaceJumpTrails/gravity.png", &spr::sSpaceJumpTrailGravity, true},
        {"mods/palettes/suits/SpaceJumpTrails/quorel_power.png", &spr::sSpaceJumpTrail_quorel, true},
        {"mods/palettes/suits/SpaceJumpTrails/quorel_ostrel.png", &spr::sSpaceJumpTrailOstrel_quorel, true},
        {"mods/palettes/suits/SpaceJumpTrails/quorel_gravity.png", &spr::sSpaceJumpTrailGravity_quorel, true},
        {"mods/palettes/suits/SpiderBallGlow/power.png", &spr::sSpiderballFX, true},
        {"mods/palettes/suits/SpiderBallGlow/ostrel.png", &spr::sSpiderballFXOstrel, true},
        {"mods/palettes/suits/SpiderBallGlow/gravity.png", &spr::sSpiderballFXGravity, true},
        {"mods/palettes/suits/SpiderBallGlow/quorel_power.png", &spr::sSpiderballFX_quorel, true},
        {"mods/palettes/suits/SpiderBallGlow/quorel_ostrel.png", &spr::sSpiderballFXOstrel_quorel, true},
        {"mods/palettes/suits/SpiderBallGlow/quorel_gravity.png", &spr::sSpiderballFXGravity_quorel, true},
    };
    for (const auto& r : replaced) {
        MARK(c); rt::Val present = bi::file_exists(c, r.file);
        if (!rt::set(present)) continue;
        rt::Val xorigin = 0, yorigin = 0;
        if (r.keepOrigin) {
            MARK(c); xorigin = bi::sprite_get_xoffset(c, *r.sprite);
            MARK(c); yorigin = bi::sprite_get_yoffset(c, *r.sprite);
        }
        MARK(c); bi::sprite_replace(c, *r.sprite, r.file, 1, 0, 0, xorigin, yorigin);
    }
}

// The top-left pixel of the sprite, drawn on the surface, into red, green
// and blue.
void ReadColour(rt::Ctx& c, const rt::Val& surface, const rt::Val& sprite, rt::IVar red, rt::IVar green,
                rt::IVar blue) {
    MARK(c); bi::draw_clear_alpha(c, 0, 0);
    MARK(c); bi::draw_sprite(c, sprite, 0, 0, 0);
    MARK(c); rt::Val pixel = bi::surface_getpixel_ext(c, surface, 0, 0);
    const int64_t colour = int64_t(pixel.real());
    MARK(c); c[red] = double(colour & 255);
    MARK(c); c[green] = double((colour >> 8) & 255);
    MARK(c); c[blue] = double((colour >> 16) & 255);
}

void TrailColours(rt::Ctx& c) {
    const struct {
        const char* file;
        rt::IVar red, green, blue;
    } files[] = {
        {"mods/palettes/suits/MorphTrailColors/power.png", iv::Trail_P_R, iv::Trail_P_G, iv::Trail_P_B},
        {"mods/palettes/suits/MorphTrailColors/ostrel.png", iv::Trail_V_R, iv::Trail_V_G, iv::Trail_V_B},
        {"mods/palettes/suits/MorphTrailColors/gravity.png", iv::Trail_G_R, iv::Trail_G_G, iv::Trail_G_B},
        {"mods/palettes/suits/MorphTrailColors/quorel_power.png", iv::Trail_P_R_F, iv::Trail_P_G_F, iv::Trail_P_B_F},
        {"mods/palettes/suits/MorphTrailColors/quorel_ostrel.png", iv::Trail_V_R_F, iv::Trail_V_G_F, iv::Trail_V_B_F},
        {"mods/palettes/suits/MorphTrailColors/quorel_gravity.png", iv::Trail_G_R_F, iv::Trail_G_G_F,
         iv::Trail_G_B_F},
    };
    MARK(c); rt::Val surface = bi::surface_create(c, 4, 4);
    MARK(c); bi::surface_set_target(c, surface);
    for (const auto& f : files) {
        MARK(c); rt::Val present = bi::file_exists(c, f.file);
        if (!rt::set(present)) continue;
        MARK(c); rt::Val sprite = bi::sprite_add(c, f.file, 1, 0, 0, 0, 0);
        // An image that cannot be decoded leaves the row's colours.
        if (sprite == -1) continue;
        ReadColour(c, surface, sprite, f.red, f.green, f.blue);
        MARK(c); bi::sprite_delete(c, sprite);
    }
    const struct {
        const rt::Asset* sprite;
        rt::IVar red, green, blue;
    } builtIn[] = {
        {&spr::sMorphTrailPower_vkt, iv::Trail_P_R_F_QT, iv::Trail_P_G_F_QT, iv::Trail_P_B_F_QT},
        {&spr::sMorphTrailOstrel_vkt, iv::Trail_V_R_F_QT, iv::Trail_V_G_F_QT, iv::Trail_V_B_F_QT},
        {&spr::sMorphTrailGravity_vkt, iv::Trail_G_R_F_QT, iv::Trail_G_G_F_QT, iv::Trail_G_B_F_QT},
    };
    for (const auto& b : builtIn) ReadColour(c, surface, *b.sprite, b.red, b.green, b.blue);
    MARK(c); bi::surface_reset_target(c);
    MARK(c); bi::surface_free(c, surface);
}

}  // namespace

DynValue* qvl_Script_load_resources(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_load_resources", result, argc, args};
    if (c[bv::os_type] == OS_ANDROID) return c.ret();
    TitleLogo(c);
    TitleAnimation(c);
    LoadPalettes(c, c.of(obj::oControl),
                 {{"mods/palettes/suits/power.png", iv::PowerPalette},
                  {"mods/palettes/suits/ostrel.png", iv::OstrelPalette},
                  {"mods/palettes/suits/gravity.png", iv::GravityPalette}});
    ReplaceSprites(c);
    TrailColours(c);
    MARK(c); bi::ini_open(c, "mods/palettes/vorlaks/config.ini");
    MARK(c); c[iv::VorlakPalettesQuorelOnly] = bi::ini_read_real(c, "PaletteMode", "QuorelOnly", 1);
    MARK(c); bi::ini_close(c);
    // Only the controller keeps Vorlak palettes: another caller's die with it.
    if (c[bv::object_index] == obj::oControl) {
        LoadPalettes(c, c.of(rt::SELF),
                     {{"mods/palettes/vorlaks/alpha.png", iv::AlphaPalette},
                      {"mods/palettes/vorlaks/gamma.png", iv::GammaPalette},
                      {"mods/palettes/vorlaks/zeta.png", iv::ZetaPalette},
                      {"mods/palettes/vorlaks/omega.png", iv::OmegaPalette},
                      {"mods/palettes/vorlaks/queen.png", iv::QueenPalette}});
    } else {
        for (rt::IVar v : {iv::AlphaPalette, iv::GammaPalette, iv::ZetaPalette, iv::OmegaPalette, iv::QueenPalette}) {
            MARK(c); c[v] = -1;
        }
    }
    return c.ret();
}
