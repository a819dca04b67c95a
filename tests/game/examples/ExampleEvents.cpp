#include "game/examples/ExampleEvents.h"

#include <gtest/gtest.h>

#include "Run/Run_Event.h"

namespace example {

namespace bv {
rt::BVar x{{"x", -1}};
rt::BVar y{{"y", -1}};
rt::BVar id{{"id", -1}};
}  // namespace bv

namespace bi {
rt::Builtin instance_create{{"instance_create", -1}};
}  // namespace bi

namespace obj {
rt::Asset oExample{{"oExample", rt::ASSET_OBJECT, -1}};
rt::Asset oExampleMarker{{"oExampleMarker", rt::ASSET_OBJECT, -1}};
rt::Asset oExampleSpawn{{"oExampleSpawn", rt::ASSET_OBJECT, -1}};
}  // namespace obj

namespace {

// Leaves its with-loop by return: the caller's self and other are its own
// again afterwards.
rt::Val NewestSpawnId(rt::Ctx& c) {
    WITH(c, obj::oExampleSpawn) {
        MARK(c); return c[bv::id];
    }
    return rt::Val(rt::NOONE);
}

}  // namespace

void qvl_Object_oExample_Create_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExample_Create_0"};
    MARK(c); c[iv::speed] = 2;
    MARK(c); c[iv::steps] = 0.0;
    MARK(c); c[iv::made] = 0.0;
    // A spawn is a marker too, yet the loop visits only the markers it began with.
    WITH(c, obj::oExampleMarker) {
        MARK(c); bi::instance_create(c, c[bv::x], c[bv::y], obj::oExampleSpawn);
        MARK(c); c.of(rt::OTHER)[iv::made] += 1;
    }
}

void qvl_Object_oExample_Step_0(CInstance* self, CInstance* other) {
    rt::Ctx c{self, other, "qvl_Object_oExample_Step_0"};
    MARK(c); c[bv::x] += c[iv::speed];
    MARK(c); c[iv::steps] += 1;
    WITH(c, obj::oExampleMarker) {
        MARK(c); break;
    }
    MARK(c); c[iv::restoredAfterBreak] = c.self == self && c.other == other;
    MARK(c); rt::Val newest = NewestSpawnId(c);
    MARK(c); c[iv::restoredAfterReturn] = c.self == self && c.other == other && !newest.undefined();
    MARK(c); c[iv::firstSpawn] = scr::scr_exampleFirstSpawn(c);
    MARK(c); c[iv::spawnSeen] = c[iv::firstSpawn] == newest;
    if (rt::set(c[iv::steps] >= 3)) {
        MARK(c); scr::scr_exampleFail(c, c[iv::steps]);
    }
}

DynValue* qvl_Script_scr_exampleFirstSpawn(CInstance* self, CInstance* other, DynValue* result, int argc,
                                           DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_exampleFirstSpawn", result, argc, args};
    WITH(c, obj::oExampleSpawn) {
        MARK(c); return c.ret(c[bv::id]);
    }
    MARK(c); return c.ret(rt::NOONE);
}

DynValue* qvl_Script_scr_exampleFail(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_scr_exampleFail", result, argc, args};
    c.line(1); rt::Val label = "steps: ";
    c.line(2); rt::Val count = c.arg(0);
    c.line(FAIL_GAME_LINE); return c.ret(label + count);
}

gametest::Manifest ExampleGame(gametest::GameHarness& h) {
    EXPECT_EQ(h.Script("qvl_Script_scr_exampleFirstSpawn", qvl_Script_scr_exampleFirstSpawn),
              scr::scr_exampleFirstSpawn.codeId);
    EXPECT_EQ(h.Script("qvl_Script_scr_exampleFail", qvl_Script_scr_exampleFail), scr::scr_exampleFail.codeId);
    const int32_t create = h.Code("qvl_Object_oExample_Create_0", qvl_Object_oExample_Create_0);
    const int32_t step = h.Code("qvl_Object_oExample_Step_0", qvl_Object_oExample_Step_0);
    for (rt::BVar* v : {&bv::x, &bv::y, &bv::id}) h.Link().AddVariableRef(v);
    h.Link().AddFunctionRef(&bi::instance_create);
    for (rt::Asset* a : {&obj::oExample, &obj::oExampleMarker, &obj::oExampleSpawn}) h.AddAssetRef(a);

    gametest::Manifest m;
    m.sprites = {{.name = "sExample", .width = 8, .height = 8}};
    m.objects = {
        {.name = "oExample", .sprite = "sExample", .events = {{EVENT_CREATE, 0, create}, {EVENT_STEP, 0, step}}},
        {.name = "oExampleMarker", .sprite = "sExample"},
        {.name = "oExampleSpawn", .parent = "oExampleMarker", .sprite = "sExample"},
    };
    m.rooms = {{.name = "rmExample",
                .instances = {{"oExampleMarker", 10, 10}, {"oExampleMarker", 20, 30}, {"oExample", 100, 50}}}};
    return m;
}

}  // namespace example
