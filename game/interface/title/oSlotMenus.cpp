// The box menus of a save slot: the slot's actions, the erase and overwrite
// confirmations, and the two difficulty menus that start a new game.
#include "interface/title/SlotBox.h"

using namespace title;

namespace {

void SlotMenu1_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        MARK(c); c[gv::newgame] = 0;
        MARK(c); scr::room_change(c, rm::rm_loading, 0);
    }
    if (c[gv::curropt] == 1 || c[gv::curropt] == 2) {
        MARK(c); bi::event_user(c, 1);
    }
}

void SlotMenu1_Close(rt::Ctx& c) {
    if (c[gv::curropt] == 1) {
        MARK(c); bi::instance_create(c, 0, -200, obj::oSlotMenuCopy);
    }
    if (c[gv::curropt] == 2) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oSlotMenuErase);
    }
    if (c[gv::curropt] == 10) Box_HandBack(c);
}

// The difficulty chosen, and the damage factor that goes with it.
void Difficulty_Confirm(rt::Ctx& c) {
    MARK(c); c[gv::difficulty] = c[gv::curropt];
    const rt::Val cursor = c[gv::curropt];
    const int choice = cursor.i32();
    MARK(c); c.of(obj::oControl)[iv::mod_quorel] = choice == 3 ? 1 : 0;
    MARK(c); c.of(obj::oControl)[iv::mod_diffmult] = choice == 3 ? 4 : choice == 2 ? 2 : 1;
    if (choice == 3) {
        MARK(c); c[gv::difficulty] = 2;
    }
    Box_StartNewGame(c);
}

void Erase_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        MARK(c); scr::erase_save(c);
        MARK(c); c[gv::curropt] = 10;
        MARK(c); bi::event_user(c, 1);
    }
    if (c[gv::curropt] == 1) {
        MARK(c); c[gv::curropt] = 10;
        MARK(c); bi::event_user(c, 1);
    }
}

void Overwrite_Confirm(rt::Ctx& c) {
    if (c[gv::curropt] == 0) {
        WITH(c, obj::oSlotMenuCopy) {
            MARK(c); bi::event_user(c, 0);
        }
        MARK(c); bi::event_user(c, 1);
    }
    if (c[gv::curropt] == 1) {
        MARK(c); bi::event_user(c, 1);
    }
}

void Overwrite_Cancel(rt::Ctx& c) {
    MARK(c); scr::sfx_play(c, snd::sndMenuCancel);
    MARK(c); bi::event_user(c, 1);
}

void Overwrite_Close(rt::Ctx& c) {
    WITH(c, obj::oSlotMenuCopy) {
        MARK(c); c[bv::alarm][0] = 5;
    }
}

const BoxShape PLAIN{};
const BoxShape QUOREL_SHAPE{1, 10, 0, 0};

}  // namespace

#define BOX_EVENTS(OBJECT, QUESTION, SHAPE, ...)                                                              \
    void qvl_Object_##OBJECT##_Other_10(CInstance* self, CInstance* other) {                                    \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Other_10"};                                              \
        Box_BuildOptions(c, {__VA_ARGS__}, QUESTION);                                                                   \
    }                                                                                                           \
    void qvl_Object_##OBJECT##_Other_11(CInstance* self, CInstance* other) {                                    \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Other_11"};                                              \
        Box_StartClosing(c, QUESTION);                                                                          \
    }                                                                                                           \
    void qvl_Object_##OBJECT##_Draw_0(CInstance* self, CInstance* other) {                                      \
        rt::Ctx c{self, other, "qvl_Object_" #OBJECT "_Draw_0"};                                                \
        Box_Draw(c, SHAPE);                                                                                     \
    }

void qvl_Object_oSlotMenu1_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu1_Create_0"};
    Box_Create(c, {.firstCursor = 0,
                   .lastitem = 2,
                   .texts = {{iv::continuestr, "Title", "GameSlot_Continue"},
                             {iv::copystr, "Title", "GameSlot_Copy"},
                             {iv::erasestr, "Title", "GameSlot_Erase"}}});
}

void qvl_Object_oSlotMenu1_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu1_Step_0"};
    Box_Step(c, {SlotMenu1_Confirm, nullptr, SlotMenu1_Close});
}

BOX_EVENTS(oSlotMenu1, false, PLAIN, iv::continuestr, iv::copystr, iv::erasestr)

void qvl_Object_oSlotMenu2_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu2_Create_0"};
    MARK(c); c.of(obj::oControl)[iv::mod_quorel] = 0;
    Box_Create(c, {.firstCursor = 1,
                   .lastitem = 2,
                   .texts = {{iv::d0str, "Title", "GameSlot_Easy"},
                             {iv::d1str, "Title", "GameSlot_Normal"},
                             {iv::d2str, "Title", "GameSlot_Hard"}}});
}

void qvl_Object_oSlotMenu2_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu2_Step_0"};
    Box_Step(c, {Difficulty_Confirm, nullptr, Box_HandBackIfCancelled});
}

void qvl_Object_oSlotMenu2_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu2_Destroy_0"};
}

BOX_EVENTS(oSlotMenu2, false, PLAIN, iv::d0str, iv::d1str, iv::d2str)

void qvl_Object_oSlotMenu_Quorel_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_Quorel_Create_0"};
    MARK(c); c.of(obj::oControl)[iv::mod_quorel] = 0;
    Box_Create(c, {.firstCursor = 1,
                   .lastitem = 3,
                   .startHeight = -11,
                   .texts = {{iv::d0str, "Title", "GameSlot_Easy"},
                             {iv::d1str, "Title", "GameSlot_Normal"},
                             {iv::d2str, "Title", "GameSlot_Hard"},
                             {iv::d3str, "Title-Additions", "GameSlot_NewGame_Quorel"}},
                   .fourthPlace = true});
}

void qvl_Object_oSlotMenu_Quorel_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_Quorel_Step_0"};
    Box_Step(c, {Difficulty_Confirm, nullptr, Box_HandBackIfCancelled, -11});
}

void qvl_Object_oSlotMenu_Quorel_Destroy_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenu_Quorel_Destroy_0"};
}

BOX_EVENTS(oSlotMenu_Quorel, false, QUOREL_SHAPE, iv::d0str, iv::d1str, iv::d2str, iv::d3str)

void qvl_Object_oSlotMenuErase_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuErase_Create_0"};
    Box_Create(c, {.firstCursor = 1,
                   .lastitem = 1,
                   .texts = {{iv::lblstr, "Title", "GameSlot_EraseConfirm"},
                             {iv::yesstr, "GlobalOptions", "Yes"},
                             {iv::nostr, "GlobalOptions", "No"}},
                   .question = true});
}

void qvl_Object_oSlotMenuErase_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuErase_Step_0"};
    Box_Step(c, {Erase_Confirm, nullptr, Box_HandBack});
}

BOX_EVENTS(oSlotMenuErase, true, PLAIN, iv::lblstr, iv::yesstr, iv::nostr)

void qvl_Object_oSlotMenuOverwrite_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuOverwrite_Create_0"};
    Box_Create(c, {.firstCursor = 1,
                   .lastitem = 1,
                   .texts = {{iv::lblstr, "Title", "GameSlot_OverwriteConfirm"},
                             {iv::yesstr, "GlobalOptions", "Yes"},
                             {iv::nostr, "GlobalOptions", "No"}},
                   .question = true,
                   .placeBySlot = false});
}

void qvl_Object_oSlotMenuOverwrite_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oSlotMenuOverwrite_Step_0"};
    Box_Step(c, {Overwrite_Confirm, Overwrite_Cancel, Overwrite_Close});
}

BOX_EVENTS(oSlotMenuOverwrite, true, PLAIN, iv::lblstr, iv::yesstr, iv::nostr)
