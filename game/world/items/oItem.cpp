// The parent of every pickup: the activation delay, the collection on
// contact (record, count, map mark, the item message, removal) and the
// removal at room start of a pickup already collected.
#include "world/items/Items.h"

namespace items {

void MarkMapCell(rt::Ctx& c) {
    MARK(c); c[iv::sx] = bi::floor(c, c[bv::x] / 320);
    MARK(c); c[iv::sy] = bi::floor(c, (c[bv::y] - 8) / 240);
    MARK(c); c[iv::mapcellx] = c[iv::sx] + c[gv::mapoffsetx];
    MARK(c); c[iv::mapcelly] = c[iv::sy] + c[gv::mapoffsety];
    MARK(c); const rt::Val nearest = bi::distance_to_object(c, obj::oItem);
    if (nearest > 180) {
        MARK(c); c[gv::dmap](c[iv::mapcellx], c[iv::mapcelly]) = 2;
    }
}

}  // namespace items

void qvl_Object_oItem_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItem_Create_0"};
    MARK(c); c[bv::alarm][0] = 30;
    MARK(c); c[bv::image_speed] = 0.2;
    MARK(c); c[iv::active] = 0;
    MARK(c); c[iv::btn1_name] = "";
    MARK(c); c[iv::btn2_name] = "";
    MARK(c); c[iv::itemtype] = 0;
    MARK(c); c[iv::itemid] = 0;
    MARK(c); c[iv::text1] = "";
    MARK(c); c[iv::text2] = "";
}

void qvl_Object_oItem_Alarm_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItem_Alarm_0"};
    MARK(c); c[iv::active] = 1;
}

void qvl_Object_oItem_Collision_267(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItem_Collision_267"};
    if (c[iv::active] > 0.5) {
        MARK(c); bi::event_user(c, 0);
    }
}

// The collection. A child's grant runs after it, on the pickup already
// marked destroyed.
void qvl_Object_oItem_Other_10(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItem_Other_10"};
    MARK(c); c[gv::item][c[iv::itemid]] = 1;
    MARK(c); c[gv::itemstaken] = c[gv::itemstaken] + 1;
    items::MarkMapCell(c);
    WITH(c, obj::oControl) {
        MARK(c); bi::event_user(c, 2);
    }
    if (rt::set(c[bv::visible])) {
        MARK(c); c[iv::fade] = bi::instance_create(c, c[bv::x], c[bv::y], obj::oFXTrail);
        MARK(c); c.of(c[iv::fade])[bv::sprite_index] = c[bv::sprite_index];
        MARK(c); c.of(c[iv::fade])[iv::fadespeed] = 0.1;
    }
    MARK(c); c[gv::itemtype] = c[iv::itemtype];
    MARK(c); scr::display_itemmsg(c, c[iv::text1], c[iv::text2], c[iv::btn1_name], c[iv::btn2_name]);
    if (c[gv::veyra_message_item_id] == c[iv::itemid]) {
        MARK(c); c.of(obj::oControl)[iv::veyramessage] = c.of(obj::oControl)[iv::veyramessage] + 1;
    }
    MARK(c); bi::instance_destroy(c);
}

void qvl_Object_oItem_Other_4(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oItem_Other_4"};
    if (!(c[gv::item][c[iv::itemid]] > 0.5)) return;
    items::MarkMapCell(c);
    MARK(c); bi::instance_destroy(c);
}
