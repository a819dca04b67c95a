// The controller's game start (languages, options, statistics, per-run
// choices, save-slot migration, shader test), its empty game end, and its
// room start and end: the player brought into a started or loaded game, the
// travelling objects kept persistent, a pending quit or reload carried out,
// the room's lighting and the fade state.

#include <initializer_list>

namespace {

constexpr double OS_ANDROID = 4;

bool Exists(rt::Ctx& c, const char* name) {
    MARK(c); const rt::Val exists = bi::file_exists(c, name);
    return rt::set(exists);
}

// Old slot names are copied only when no slot exists under its present name.
void MigrateSaveSlots(rt::Ctx& c) {
    if (Exists(c, "save1") || Exists(c, "save2") || Exists(c, "save3")) return;
    const char* const slots[][2] = {{"saveX1", "save1"}, {"saveX2", "save2"}, {"saveX3", "save3"}};
    for (const auto& slot : slots) {
        if (Exists(c, slot[0]) && !Exists(c, slot[1])) {
            MARK(c); bi::file_copy(c, slot[0], slot[1]);
        }
    }
}

void TestShaders(rt::Ctx& c) {
    MARK(c); c[gv::shaders_compiled] = 0;
    MARK(c); const rt::Val supported = bi::shaders_are_supported(c);
    if (!rt::set(supported)) return;
    MARK(c); const rt::Val filter = bi::shader_is_compiled(c, sh::shPavrel);
    if (!rt::set(filter)) return;
    MARK(c); const rt::Val swap = bi::shader_is_compiled(c, sh::shPaletteSwap);
    if (rt::set(swap)) {
        MARK(c); c[gv::shaders_compiled] = 1;
    }
}

// The travelling objects' persistence, set on each that has an instance.
void SetTravellersPersistent(rt::Ctx& c, double persistent) {
    for (const rt::Asset* object : {&obj::oCharacter, &obj::oCamera, &obj::oNotification, &obj::oScanMonster}) {
        MARK(c); const rt::Val exists = bi::instance_exists(c, *object);
        if (rt::set(exists)) {
            MARK(c); c.of(*object)[bv::persistent] = persistent;
        }
    }
}

// Quit to the title or reload the last save; true when it was carried out.
bool CarryOutQuit(rt::Ctx& c) {
    if (!rt::set(c[iv::quitgame])) return false;
    MARK(c); c[iv::quitgame] = 0;
    MARK(c); scr::remove_persistent_objects(c);
    MARK(c); scr::sfx_stop_all(c);
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::darkness] = 0;
    if (c[iv::reloadgame] == 0) {
        MARK(c); scr::room_change(c, rm::titleroom, 1);
    } else {
        MARK(c); c[gv::newgame] = 0;
        MARK(c); bi::room_goto(c, rm::rm_loading);
    }
    return true;
}

}  // namespace

void qvl_Object_oControl_Other_2(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_2"};
    MARK(c); c[iv::debug] = 0;
    MARK(c); c[gv::ingame] = 0;
    MARK(c); c[gv::transitiontype] = 0;
    MARK(c); c[gv::transitionx] = 0;
    MARK(c); c[gv::transitiony] = 0;
    MARK(c); scr::init_languages(c);
    MARK(c); scr::load_gameoptions(c);
    MARK(c); scr::writelog(c, "Options Loaded");
    MARK(c); scr::init_stats(c);
    MARK(c); scr::randomize_zeta_heads(c);
    MARK(c); scr::randomize_omega_types(c);
    MARK(c); c[gv::mod_quorel_unlocked] = 0;
    MARK(c); c[gv::mod_gamebeaten] = 0;
    MARK(c); scr::load_resources(c);
    if (Exists(c, "data.sav")) {
        MARK(c); scr::load_stats(c);
    }
    if (Exists(c, "data.sav")) {
        if (Exists(c, "extras.sav")) {
            MARK(c); scr::load_stats2(c);
        } else {
            MARK(c); scr::save_stats2(c);
            MARK(c); scr::load_stats2(c);
        }
    }
    MigrateSaveSlots(c);
    TestShaders(c);
}

void qvl_Object_oControl_Other_3(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_3"};
}

void qvl_Object_oControl_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_4"};
    MARK(c); const rt::Val index = bi::string(c, c[bv::room]);
    MARK(c); scr::writelog(c, rt::Val("Loading Room ") + index);
    if (c[bv::room] != 17) {
        MARK(c); const rt::Val player = bi::instance_exists(c, obj::oCharacter);
        if (c[gv::ingame] == 1 && !rt::set(player)) {
            MARK(c); c[iv::player] = bi::instance_create(c, c[gv::save_x], c[gv::save_y], obj::oCharacter);
            MARK(c); c.of(c[iv::player])[iv::juststarted] = 100;
            MARK(c); scr::mus_intro_fanfare(c);
        }
        if (c[gv::ingame] == 1) {
            MARK(c); c[bv::room_persistent] = 0;
            if (CarryOutQuit(c)) return;
            MARK(c); scr::ApplyLightPreset(c);
            MARK(c); scr::Unmute_Loops(c);
            SetTravellersPersistent(c, 1);
        }
    }
    MARK(c); c[iv::malpha] = 1;
    MARK(c); c[iv::fadedone] = 0;
    if (c[bv::room] == 17) {
        MARK(c); c[iv::fadedone] = 1;
    }
    MARK(c); const rt::Val prompt = bi::instance_exists(c, obj::oPressStart);
    if (c[bv::room] == 1 && rt::set(prompt)) {
        MARK(c); c[gv::gamestarted] = 0;
        if (c[bv::os_type] == OS_ANDROID) {
            MARK(c); bi::os_powersave_enable(c, 1);
        }
    }
}

void qvl_Object_oControl_Other_5(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oControl_Other_5"};
    MARK(c); const rt::Val index = bi::string(c, c[bv::room]);
    MARK(c); scr::writelog(c, rt::Val("UnLoading Room ") + index);
    MARK(c); c[gv::roomtime] = 0;
    MARK(c); c[iv::fadedone] = 0;
}
