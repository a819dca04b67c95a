// The start-up of a run of the game: the controller placed in the first room
// gives every game-wide global and its own variables their start values,
// loads the modifiers, swaps in the language fonts, builds the version text
// and reads the sand-block maps.
#include <initializer_list>

#include "core/controller/SandMaps.h"

namespace {

// The runner's os_type of Android, where the palette resources start unset.
constexpr double OS_ANDROID = 4;

// The fonts of "lang/fonts" that replace the interface fonts: the font file
// is tested, its size read from "sizes.ini", the font replaced, then the
// offsets that belong to it read.
void ReplaceFont(rt::Ctx& c, rt::GVar font, const char* file, const char* sizeKey, double defaultSize) {
    MARK(c); rt::Val size = bi::ini_read_real(c, "Sizes", sizeKey, defaultSize);
    MARK(c); bi::font_replace(c, c[font], file, size, 0, 0, 32, 255);
}

void ReplaceInterfaceFonts(rt::Ctx& c) {
    MARK(c); bi::ini_open(c, "lang/fonts/sizes.ini");
    MARK(c); rt::Val present = bi::file_exists(c, "lang/fonts/04b09.ttf");
    if (rt::set(present)) {
        ReplaceFont(c, gv::fontGUI, "lang/fonts/04b09.ttf", "04b09_(large)", 16);
        ReplaceFont(c, gv::fontSubScr, "lang/fonts/04b09.ttf", "04b09_(small)", 8);
        MARK(c); c[iv::GUIOffset] = bi::ini_read_real(c, "Offsets", "04b09_(large)_offset", 0);
        MARK(c); c[iv::subScrHeaderOffset] = bi::ini_read_real(c, "Offsets", "04b09_(small)_offset", 0);
    }
    MARK(c); present = bi::file_exists(c, "lang/fonts/Acknowledge_TT_BRK.ttf");
    if (rt::set(present)) ReplaceFont(c, gv::fontGUI2, "lang/fonts/Acknowledge_TT_BRK.ttf", "Acknowledge_TT_BRK", 13);
    MARK(c); present = bi::file_exists(c, "lang/fonts/uni_05_53.ttf");
    if (rt::set(present)) ReplaceFont(c, gv::fontMenuSmall, "lang/fonts/uni_05_53.ttf", "uni_05_53", 8);
    MARK(c); present = bi::file_exists(c, "lang/fonts/04b24.ttf");
    if (rt::set(present)) {
        ReplaceFont(c, gv::fontMenuTiny, "lang/fonts/04b24.ttf", "04b24", 16);
        MARK(c); c[iv::subScrItemOffset] = bi::ini_read_real(c, "Offsets", "04b24_offset", -6);
    }
    MARK(c); present = bi::file_exists(c, "lang/fonts/Glasstown_NBP.ttf");
    if (rt::set(present)) ReplaceFont(c, gv::fontMenuSmall2, "lang/fonts/Glasstown_NBP.ttf", "Glasstown_NBP", 16);
    MARK(c); bi::ini_close(c);
}

// "V" and the version's parts; trailing zero parts are dropped, and a zero
// third part is written only before a non-zero fourth.
void MakeVersionText(rt::Ctx& c) {
    MARK(c); c[gv::fontVersion] = bi::font_add_sprite_ext(c, spr::sVersionFont, "V.0123456789", 1, 1);
    MARK(c); const rt::Val version = "1.5.0.0";
    MARK(c); rt::Val major = bi::string_char_at(c, version, 1);
    MARK(c); rt::Val minor = bi::string_char_at(c, version, 3);
    MARK(c); c[gv::kt4v_version] = rt::Val("V") + major + "." + minor;
    MARK(c); rt::Val third = bi::string_char_at(c, version, 5);
    MARK(c); rt::Val fourth = bi::string_char_at(c, version, 7);
    MARK(c); rt::Val length = bi::string_length(c, version);
    if (third != rt::Val("0") && length - 5 >= 0) {
        MARK(c); c[gv::kt4v_version] += rt::Val(".") + third;
    }
    if (third != rt::Val("0") && fourth != rt::Val("0") && length - 7 >= 0) {
        MARK(c); c[gv::kt4v_version] += rt::Val(".") + fourth;
    }
    if (third == rt::Val("0") && fourth != rt::Val("0") && length - 7 >= 0) {
        MARK(c); c[gv::kt4v_version] += rt::Val(".") + third + "." + fourth;
    }
}

void SetControlFlags(rt::Ctx& c) {
    const rt::IVar flags[] = {
        iv::kLeft,     iv::kLeftPressed,     iv::kLeftPushedSteps,     iv::kLeftReleased,
        iv::kRight,    iv::kRightPressed,    iv::kRightPushedSteps,    iv::kRightReleased,
        iv::kUp,       iv::kUpPressed,       iv::kUpPushedSteps,       iv::kUpReleased,
        iv::kDown,     iv::kDownPressed,     iv::kDownPushedSteps,     iv::kDownReleased,
        iv::kJump,     iv::kJumpPressed,     iv::kJumpPushedSteps,     iv::kJumpReleased,
        iv::kAim,      iv::kAimPressed,      iv::kAimPushedSteps,      iv::kAimReleased,
        iv::kAim2,     iv::kAim2Pressed,     iv::kAim2PushedSteps,     iv::kAim2Released,
        iv::kFire,     iv::kFirePressed,     iv::kFirePushedSteps,     iv::kFireReleased,
        iv::kMissile,  iv::kMissilePressed,  iv::kMissilePushedSteps,  iv::kMissileReleased,
        iv::kSelect,   iv::kSelectPressed,   iv::kSelectPushedSteps,   iv::kSelectReleased,
        iv::kStart,    iv::kStartPressed,    iv::kStartPushedSteps,    iv::kStartReleased,
        iv::kWalk,     iv::kWalkPressed,     iv::kWalkPushedSteps,     iv::kWalkReleased,
        iv::kMorph,    iv::kMorphPressed,    iv::kMorphPushedSteps,    iv::kMorphReleased,
        iv::kMenu1,    iv::kMenu1Pressed,    iv::kMenu1PushedSteps,    iv::kMenu1Released,
        iv::kMenu2,    iv::kMenu2Pressed,    iv::kMenu2PushedSteps,    iv::kMenu2Released,
        iv::kExit,
    };
    for (rt::IVar flag : flags) {
        MARK(c); c[flag] = 0;
    }
}

// Three suits in each of the three colour sets: red, green, blue.
void SetTrailColours(rt::Ctx& c) {
    const struct {
        rt::IVar variable;
        double value;
    } components[] = {
        {iv::Trail_P_R, 255},      {iv::Trail_P_G, 255},      {iv::Trail_P_B, 0},
        {iv::Trail_V_R, 0},        {iv::Trail_V_G, 255},      {iv::Trail_V_B, 0},
        {iv::Trail_G_R, 0},        {iv::Trail_G_G, 255},      {iv::Trail_G_B, 255},
        {iv::Trail_P_R_F, 0},      {iv::Trail_P_G_F, 160},    {iv::Trail_P_B_F, 240},
        {iv::Trail_V_R_F, 237},    {iv::Trail_V_G_F, 255},    {iv::Trail_V_B_F, 135},
        {iv::Trail_G_R_F, 239},    {iv::Trail_G_G_F, 183},    {iv::Trail_G_B_F, 255},
        {iv::Trail_P_R_F_QT, 0},   {iv::Trail_P_G_F_QT, 160}, {iv::Trail_P_B_F_QT, 240},
        {iv::Trail_V_R_F_QT, 135}, {iv::Trail_V_G_F_QT, 255}, {iv::Trail_V_B_F_QT, 135},
        {iv::Trail_G_R_F_QT, 239}, {iv::Trail_G_G_F_QT, 183}, {iv::Trail_G_B_F_QT, 255},
    };
    for (const auto& component : components) {
        MARK(c); c[component.variable] = component.value;
    }
}

void SetAll(rt::Ctx& c, std::initializer_list<rt::IVar> variables, double value) {
    for (rt::IVar v : variables) {
        MARK(c); c[v] = value;
    }
}

void SetAll(rt::Ctx& c, std::initializer_list<rt::GVar> variables, double value) {
    for (rt::GVar v : variables) {
        MARK(c); c[v] = value;
    }
}

}  // namespace

void qvl_Object_oControl_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Create_0"};
    MARK(c); bi::randomize(c);

    MARK(c); c[iv::targetx] = 48;
    MARK(c); c[iv::targety] = 432;
    MARK(c); c[iv::targetroom] = 238;
    MARK(c); c[iv::screen_surface] = -1;
    MARK(c); c[gv::targetroom] = 0;
    MARK(c); c[gv::classicmode] = 0;
    MARK(c); c[gv::godmode] = 0;
    MARK(c); c[gv::enablecontrol] = 1;
    SetAll(c, {gv::floormaterial, gv::snd, gv::moverobj, gv::roomtime, gv::bigquakeshaking, gv::saveslot, gv::save_room,
               gv::waterlevel, gv::watertype, gv::wateroffset, gv::monstersleft, gv::gametime, gv::etanks,
               gv::itemstaken, gv::difficulty, gv::darkness, gv::controltype, gv::vibL, gv::vibR, gv::qbg},
           0);
    SetAll(c, {iv::black, iv::quitgame, iv::reloadgame}, 0);
    MARK(c); c[gv::gotolog] = -1;
    MARK(c); c[gv::tiptext] = "";
    MARK(c); c[iv::displaygui] = 1;

    MARK(c); c[iv::guifont1] = bi::font_add_sprite(c, spr::sGUIFont1, 48, 0, 1);
    MARK(c); c[iv::guifont1a] = bi::font_add_sprite(c, spr::sGUIFont1A, 48, 0, 1);
    MARK(c); c[gv::guifont2] = bi::font_add_sprite(c, spr::sGUIFont2, 48, 0, 0);

    MARK(c); c[iv::showfps] = 0;
    MARK(c); c[gv::creditsmenuopt] = 0;
    SetAll(c, {iv::hudflash, iv::hudflashfx, iv::hpalarm}, 0);
    MARK(c); c[iv::init] = 1;
    MARK(c); c[bv::alarm][0] = 2;
    MARK(c); c[bv::alarm][2] = 1;

    SetAll(c, {iv::nofade, iv::spr, iv::sprx, iv::spry, iv::aspr1, iv::asprx, iv::aspry, iv::aspr2, iv::aspr2x,
               iv::aspr2y, iv::aspr2a, iv::mirror, iv::imgindex, iv::sprblend, iv::armmsl},
           0);
    const rt::IVar mapRows[] = {iv::m1,  iv::m2,  iv::m3,  iv::m4,  iv::m5,  iv::m6,  iv::m7,  iv::m8,
                                iv::m9,  iv::m10, iv::m11, iv::m12, iv::m13, iv::m14, iv::m15, iv::dm1,
                                iv::dm2, iv::dm3, iv::dm4, iv::dm5, iv::dm6, iv::dm7, iv::dm8, iv::dm9,
                                iv::dm10, iv::dm11, iv::dm12, iv::dm13, iv::dm14, iv::dm15};
    for (rt::IVar row : mapRows) {
        MARK(c); c[row] = "0";
    }
    SetAll(c, {iv::moffx, iv::moffy, iv::markfr}, 0);
    SetControlFlags(c);
    SetAll(c, {iv::display_scale, iv::displayx, iv::displayy, iv::gui_surface}, 0);
    SetAll(c, {gv::opfullscreen, gv::opscale, gv::opwritelog, gv::opapril}, 0);

    SetTrailColours(c);

    if (c[bv::os_type] == OS_ANDROID) {
        SetAll(c, {iv::PowerPalette, iv::OstrelPalette, iv::GravityPalette, iv::AlphaPalette, iv::GammaPalette,
                   iv::ZetaPalette, iv::OmegaPalette, iv::QueenPalette, iv::ZetaBlur, iv::QueenDead,
                   iv::QueenBloodDrop, iv::QueenBloodParticle},
               -1);
    }

    MARK(c); scr::scr_load_mods(c);

    MARK(c); c[gv::percent1M] = 129;
    MARK(c); c[gv::percent1SM] = 211;
    MARK(c); c[gv::percent1PB] = 275;
    MARK(c); c[gv::percent2M] = 128;
    MARK(c); c[gv::percent2SM] = 210;
    MARK(c); c[gv::percent2PB] = 274;
    SetAll(c, {iv::pressed_key, iv::shader_on, iv::palette_number}, 0);
    MARK(c); c[iv::mod_defaultfilter] = 1;

    MARK(c); scr::scr_default_global_items(c);

    MARK(c); c[gv::lastSpawnRoom] = -1;
    MARK(c); c[gv::roomsSinceLastSpawn] = 0;
    MARK(c); c[gv::lastBramwickSound] = -1;
    MARK(c); c[iv::mod_previous_room] = c[bv::room];
    MARK(c); c[gv::gamemode] = 0;
    MARK(c); c[gv::fontGUI] = fnt::fontGUIDefault;
    MARK(c); c[gv::fontGUI2] = fnt::fontGUI2Default;
    MARK(c); c[gv::fontMenuSmall] = fnt::fontMenuSmallDefault;
    MARK(c); c[gv::fontMenuTiny] = fnt::fontMenuTinyDefault;
    MARK(c); c[gv::fontMenuSmall2] = fnt::fontMenuSmall2Default;
    MARK(c); c[gv::fontSubScr] = fnt::fontSubScrDefault;
    SetAll(c, {iv::GUIOffset, iv::subScrHeaderOffset, iv::subScrItemOffset}, 0);

    ReplaceInterfaceFonts(c);
    MakeVersionText(c);

    MARK(c); c[gv::gamestarted] = 0;
    MARK(c); c[gv::wave_height] = 1;

    const rt::GVar maps[sand::MAP_COUNT] = {gv::sand_map, gv::sandcrn0_map, gv::sandcrn1_map, gv::sandcrn2_map,
                                            gv::sandcrn3_map};
    for (int n = 0; n < sand::MAP_COUNT; ++n) {
        MARK(c); c[maps[n]] = bi::ds_map_create(c);
        MARK(c); bi::ds_map_read(c, c[maps[n]], sand::Maps::texts[n]);
    }

    SetAll(c, {iv::shader_on, iv::palette_number, iv::pressed_key, iv::seed, iv::mod_IGT}, 0);
    MARK(c); scr::pal_swap_init_system(c, 1);
}
