// The chain of new-game menus an empty slot opens: the kind of game, the
// random modes, the classic mode's item placement; each confirm writes its
// setting and replaces the box by the next menu, which ends in a difficulty
// menu.
#include "interface/title/SlotBox.h"

using namespace title;

namespace {

// The parasite mode's difficulty menu once that mode is unlocked.
void Next(rt::Ctx& c, const rt::Asset* next) {
    Box_DestroyOptions(c);
    if (next) {
        MARK(c); bi::instance_create(c, 0, 0, *next);
    } else if (c[gv::mod_quorel_unlocked] == 1) {
        MARK(c); bi::instance_create(c, 0, 0, obj::oSlotMenu_Quorel);
    } else {
        MARK(c); bi::instance_create(c, 0, 0, obj::oSlotMenu2);
    }
    MARK(c); bi::instance_destroy(c);
}

void SetMode(rt::Ctx& c, double mode) {
    MARK(c); c[gv::gamemode] = mode;
}

void NormalOnly_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        SetMode(c, 1);
        Next(c, nullptr);
    }
}

void Gametypes_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        SetMode(c, 1);
        Next(c, nullptr);
    } else if (c[gv::curropt] == 1) {
        SetMode(c, 2);
        Next(c, nullptr);
    } else if (c[gv::curropt] == 2) {
        Next(c, &obj::oSlotMenu_random);
    }
}

void Random_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        SetMode(c, 3);
        Next(c, &obj::oSlotMenu_classic);
    } else if (c[gv::curropt] == 1) {
        SetMode(c, 5);
        Next(c, nullptr);
    } else if (c[gv::curropt] == 2) {
        SetMode(c, 4);
        Next(c, nullptr);
    }
}

void Classic_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0 || c[gv::curropt] == 1) {
        MARK(c); c.of(obj::oControl)[iv::mod_randomitems] = c[gv::curropt];
        Next(c, nullptr);
    }
}

const BoxShape FULL{1, 0, 1, 0};
const BoxShape CLASSIC{1, -11, 0, 0};
const BoxShape NORMAL_ONLY{3, 3, 0, 4};

}  // namespace

#define MODE_EVENTS(OBJECT, SHAPE, CONFIRM, CLOSED_AT, ...)                                                    \
    void qvl_Object_##OBJECT##_Step_0(CInstance* self, CInstance* other) {                                      \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Step_0"};                                                \
        Box_Step(c, {CONFIRM, nullptr, Box_HandBackIfCancelled, CLOSED_AT});                                    \
    }                                                                                                           \
    void qvl_Object_##OBJECT##_Other_10(CInstance* self, CInstance* other) {                                    \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Other_10"};                                              \
        Box_BuildOptions(c, {__VA_ARGS__}, false);                                                                      \
    }                                                                                                           \
    void qvl_Object_##OBJECT##_Other_11(CInstance* self, CInstance* other) {                                    \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Other_11"};                                              \
        Box_StartClosing(c, false);                                                                             \
    }                                                                                                           \
    void qvl_Object_##OBJECT##_Draw_0(CInstance* self, CInstance* other) {                                      \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Draw_0"};                                                \
        Box_Draw(c, SHAPE);                                                                                     \
    }

void qvl_Object_oSlotMenu_normal_only_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_normal_only_Create_0"};
    Box_Create(c, {.firstCursor = 0,
                   .lastitem = 0,
                   .startHeight = -9,
                   .texts = {{iv::d0str, "Title-Additions", "GameSlot_NewGame_NormalGame"}}});
}

MODE_EVENTS(oSlotMenu_normal_only, NORMAL_ONLY, NormalOnly_Confirm, 4, iv::d0str)

void qvl_Object_oSlotMenu_gametypes_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_gametypes_Create_0"};
    Box_Create(c, {.firstCursor = 0,
                   .lastitem = 2,
                   .texts = {{iv::d0str, "Title-Additions", "GameSlot_NewGame_NormalGame"},
                             {iv::d1str, "Title-Additions", "GameSlot_NewGame_NewGamePlus"},
                             {iv::d2str, "Title-Additions", "GameSlot_NewGame_RandomGamePlus"}}});
}

void qvl_Object_oSlotMenu_gametypes_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_gametypes_Destroy_0"};
}

MODE_EVENTS(oSlotMenu_gametypes, FULL, Gametypes_Confirm, 4, iv::d0str, iv::d1str, iv::d2str)

void qvl_Object_oSlotMenu_random_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_random_Create_0"};
    Box_Create(c, {.firstCursor = 0,
                   .lastitem = 2,
                   .texts = {{iv::d0str, "Title-Additions", "GameSlot_NewGame_ClassicMode"},
                             {iv::d1str, "Title-Additions", "GameSlot_NewGame_SplitRandom"},
                             {iv::d2str, "Title-Additions", "GameSlot_NewGame_KT4Vandom"}}});
}

void qvl_Object_oSlotMenu_random_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_random_Destroy_0"};
}

MODE_EVENTS(oSlotMenu_random, FULL, Random_Confirm, 4, iv::d0str, iv::d1str, iv::d2str)

void qvl_Object_oSlotMenu_classic_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_classic_Create_0"};
    Box_Create(c, {.firstCursor = 0,
                   .lastitem = 1,
                   .startHeight = 9,
                   .texts = {{iv::d0str, "Title-Additions", "GameSlot_NewGame_PowerupsOnly"},
                             {iv::d1str, "Title-Additions", "GameSlot_NewGame_StartingPaths"}}});
}

void qvl_Object_oSlotMenu_classic_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_classic_Destroy_0"};
}

MODE_EVENTS(oSlotMenu_classic, CLASSIC, Classic_Confirm, 9, iv::d0str, iv::d1str)
