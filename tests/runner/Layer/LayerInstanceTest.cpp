// Instances on layers and the layer built-ins, called by name in a booted
// game with room-layer mode on.
#include <gtest/gtest.h>

#include "Code/ValueArray.h"
#include "Layer/Layer_Main.h"
#include "Object/Instance.h"
#include "Room/Room_Main.h"
#include "Runner/Runner_Console.h"
#include "Variable/Variable_BuiltIn.h"
#include "runner/Object/EventGame.h"
#include "support/CapturedConsole.h"
#include "support/Values.h"

namespace {

// The reals of a one-row array result.
std::vector<double> Row(DynValue* v) {
    std::vector<double> out;
    if (Value_Kind(v) != VALUE_ARRAY || v->arr->rowCount < 1) return out;
    for (int32_t i = 0; i < v->arr->rows[0].count; ++i) out.push_back(v->arr->rows[0].elements[i].real);
    return out;
}

DynValue R(double d) {
    DynValue v = Value_Undefined();
    Value_SetReal(&v, d);
    return v;
}

class LayerGame : public EventGame {
protected:
    void SetUp() override {
        EventGame::SetUp();
        Boot({Object("thing", {})});
        Layer_SetRoomLayerMode(true);
        LastLayerId = 0;
        MaxLoadedLayerId = 0;
        LayerTargetRoom = -1;
    }
    void TearDown() override {
        Layer_SetRoomLayerMode(false);
        EventGame::TearDown();
    }
    CInstance* At(float depth) {
        CInstance* instance = Create(0);
        Layer_RemoveInstance(m_room, instance);
        instance->depth = depth;
        Layer_AddInstance(m_room, instance);
        return instance;
    }
    void SetDepth(CInstance* instance, float depth) {
        instance->depth = depth;
        Layer_OnInstanceDepthChanged(m_room, instance);
    }
    CLayer* LayerOf(CInstance* instance) { return Layer_FindById(m_room, instance->layer_id); }
    static double C(const char* name, std::vector<DynValue> args = {}) {
        return Call(name, nullptr, nullptr, std::move(args));
    }
};

TEST_F(LayerGame, InstancesLandOnDynamicLayersOfTheirTruncatedDepth) {
    struct Case {
        float depth;
        int32_t layerDepth;
    } cases[] = {{-0.5f, 0}, {99.9f, 99}, {-7.9f, -7}};
    for (const Case& c : cases) {
        CInstance* instance = At(c.depth);
        ASSERT_TRUE(instance->on_layer) << c.depth;
        EXPECT_EQ(LayerOf(instance)->depth, c.layerDepth) << c.depth;
        EXPECT_TRUE(LayerOf(instance)->dynamic);
    }
}

TEST_F(LayerGame, DepthChangesSplitFollowAndDropDynamicLayers) {
    CInstance* a = At(100);
    CInstance* b = At(100);
    CLayer* shared = LayerOf(a);
    const int32_t sharedId = shared->id;
    EXPECT_EQ(LayerOf(b), shared);

    SetDepth(a, 50);
    EXPECT_EQ(LayerOf(a)->depth, 50);
    EXPECT_NE(a->layer_id, sharedId);
    EXPECT_EQ(LayerOf(b)->id, sharedId);

    // Alone on its layer, b takes the layer along and merges into 150's.
    CInstance* c = At(150);
    const int32_t at150 = c->layer_id;
    SetDepth(b, 150);
    EXPECT_EQ(b->layer_id, at150);
    EXPECT_EQ(Layer_FindById(m_room, sharedId), nullptr);
    EXPECT_EQ(LayerOf(c)->elements.count, 2);

    // Moving up, it goes before the existing layer of 50 and stays apart.
    CInstance* d = At(300);
    SetDepth(d, 50);
    EXPECT_NE(d->layer_id, a->layer_id);
    EXPECT_EQ(LayerOf(d)->next, LayerOf(a));

    // The last instance going away drops its dynamic layer.
    const int32_t dLayer = d->layer_id;
    m_room->RemoveInstance(d);
    EXPECT_EQ(Layer_FindById(m_room, dLayer), nullptr);
}

TEST_F(LayerGame, NamedLayerFollowsItsOnlyInstanceAndLayerDepthMovesInstances) {
    const double named = C("layer_create", {R(10), MakeString("Heroes")});
    CInstance* hero = Create(0);
    C("layer_add_instance", {R(named), R(hero->id)});
    EXPECT_EQ(C("layer_has_instance", {R(named), R(hero->id)}), 1);
    SetDepth(hero, 20);
    EXPECT_EQ(C("layer_get_depth", {MakeString("heroes")}), 20);
    EXPECT_EQ(C("layer_get_id", {MakeString("HEROES")}), named);

    CInstance* other = Create(0);
    C("layer_add_instance", {R(named), R(other->id)});
    C("layer_depth", {R(named), R(-5)});
    EXPECT_EQ(hero->depth, -5.0f);
    EXPECT_EQ(other->depth, -5.0f);

    // On another layer: -1, not 0.
    const double second = C("layer_create", {R(0)});
    C("layer_add_instance", {R(second), R(other->id)});
    EXPECT_EQ(C("layer_has_instance", {R(named), R(other->id)}), -1);
    EXPECT_EQ(CallText("layer_get_name", {R(second)}), "");
}

TEST_F(LayerGame, LayerCreateIdsOrderAndGetAllSkipsDynamicLayers) {
    MaxLoadedLayerId = 7;
    EXPECT_EQ(C("layer_create", {R(100)}), 8);
    EXPECT_EQ(C("layer_create", {R(100), MakeString("late")}), 9);
    At(3);  // a dynamic layer
    C("layer_create", {R(-1)});
    DynValue all = CallValue("layer_get_all", nullptr, nullptr, {});
    EXPECT_EQ(Row(&all), (std::vector<double>{12, 8, 9}));  // 10 and 11 went to dynamic layers
    Value_Release(&all);

    CapturedConsole console(g_RunnerConsole);
    EXPECT_EQ(C("layer_get_visible", {R(1234)}), 0);
    EXPECT_EQ(console.text, "layer_get_visible() - could not find specified layer in current room\n");
    EXPECT_EQ(C("layer_get_depth", {R(1234)}), -1);
}

TEST_F(LayerGame, ElementBuiltinsActOnlyOnTheirKind) {
    const double layer = C("layer_create", {R(0), MakeString("bg")});
    const double map = C("layer_tilemap_create", {R(layer), R(0), R(0), R(-1), R(2), R(2)});
    const double sprite = C("layer_sprite_create", {R(layer), R(5), R(6), R(3)});
    const double background = C("layer_background_create", {R(layer), R(4)});
    EXPECT_EQ(C("layer_background_get_id", {R(layer)}), -1);  // script-made: no name
    EXPECT_EQ(C("layer_background_get_blend", {R(background)}), -1);
    EXPECT_EQ(C("layer_sprite_get_blend", {R(sprite)}), 4294967295.0);
    EXPECT_EQ(C("layer_background_get_visible", {R(9999)}), 1);
    EXPECT_EQ(C("layer_background_get_sprite", {R(9999)}), -1);
    EXPECT_EQ(C("layer_background_get_xscale", {R(9999)}), 1);

    CapturedConsole console(g_RunnerConsole);
    C("layer_sprite_x", {R(background), R(50)});
    EXPECT_EQ(console.text, "");
    EXPECT_EQ(C("layer_sprite_get_x", {R(sprite)}), 5);
    EXPECT_EQ(C("layer_tile_exists", {R(sprite)}), 1);
    EXPECT_EQ(C("layer_tile_exists", {R(layer), R(sprite)}), 0);
    EXPECT_EQ(C("layer_get_element_type", {R(map)}), 5);

    CInstance* instance = Create(0);
    const double target = C("layer_create", {R(4)});
    CLayerElement* element = nullptr;
    for (CLayerElement* e = LayerOf(instance)->elements.head; e; e = e->next) element = e;
    C("layer_element_move", {R(element->id), R(target)});
    EXPECT_EQ(C("layer_has_instance", {R(target), R(instance->id)}), 1);

    DynValue elements = CallValue("layer_get_all_elements", nullptr, nullptr, {R(layer)});
    EXPECT_EQ(Row(&elements), (std::vector<double>{map, sprite, background}));
    Value_Release(&elements);

    C("layer_tilemap_destroy", {R(sprite)});
    EXPECT_EQ(C("layer_sprite_exists", {R(layer), R(sprite)}), 0);
}

// The built-in variable as compiled code reads and writes it.
double GetLayer(CInstance* instance) {
    DynValue out = Value_Undefined();
    EXPECT_TRUE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("layer"), instance, ARRAY_INDEX_NONE, &out));
    return out.real;
}
void SetLayer(CInstance* instance, double value) {
    DynValue v = R(value);
    EXPECT_TRUE(Variable_BuiltIn_Set(Variable_BuiltIn_Find("layer"), instance, ARRAY_INDEX_NONE, &v));
}

TEST_F(LayerGame, LayerVariableMovesTheInstanceAndHidesDynamicLayers) {
    const double named = C("layer_create", {R(10), MakeString("covers")});
    CInstance* cover = At(-101);
    const int32_t dynamicId = cover->layer_id;
    EXPECT_EQ(GetLayer(cover), -1) << "a dynamic layer reads as none";

    SetLayer(cover, named + 0.75);
    EXPECT_EQ(GetLayer(cover), named);
    EXPECT_EQ(C("layer_has_instance", {R(named), R(cover->id)}), 1);
    EXPECT_EQ(Layer_FindById(m_room, dynamicId), nullptr) << "the emptied dynamic layer goes";

    SetLayer(cover, 99);
    EXPECT_FALSE(cover->on_layer);
    EXPECT_EQ(cover->layer_id, 99);
    EXPECT_EQ(GetLayer(cover), -1);
    EXPECT_EQ(C("layer_has_instance", {R(named), R(cover->id)}), -1);
}

TEST_F(LayerGame, InstanceCreateLayerPlacesOnTheNamedOrNumberedLayer) {
    const double front = C("layer_create", {R(-20), MakeString("Front")});
    const double back = C("layer_create", {R(30)});
    const struct {
        DynValue layer;
        double id;
        float depth;
    } cases[] = {{MakeString("front"), front, -20.0f}, {R(back), back, 30.0f}};
    for (const auto& c : cases) {
        const double made = C("instance_create_layer", {R(4), R(5), c.layer, R(0)});
        CInstance* instance = Instance_FindById(int32_t(made));
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->create_done);
        EXPECT_EQ(instance->depth, c.depth);
        EXPECT_EQ(instance->x, 4.0f);
        EXPECT_EQ(instance->layer_id, int32_t(c.id));
        EXPECT_EQ(C("layer_has_instance", {R(c.id), R(made)}), 1);
    }

    CapturedConsole console(g_GameConsole);
    const int32_t before = m_room->active.count;
    EXPECT_EQ(C("instance_create_layer", {R(0), R(0), MakeString("nowhere"), R(0)}), -1);
    EXPECT_EQ(C("instance_create_layer", {R(0), R(0), R(12345), R(0)}), -1);
    EXPECT_EQ(console.text, "Specified layer does not exist\nSpecified layer does not exist\n");
    EXPECT_EQ(m_room->active.count, before);
}

TEST_F(LayerGame, DeactivatedInstancesLeaveTheirLayerAndComeBack) {
    const double named = C("layer_create", {R(10), MakeString("doors")});
    CInstance* door = Create(0);
    C("layer_add_instance", {R(named), R(door->id)});
    CInstance* loose = At(40);
    const int32_t looseLayer = loose->layer_id;

    for (CInstance* instance : {door, loose}) C("instance_deactivate_object", {R(instance->id)});
    m_room->ProcessActivation();
    EXPECT_EQ(C("layer_has_instance", {R(named), R(door->id)}), -1);
    EXPECT_FALSE(door->on_layer);
    EXPECT_EQ(GetLayer(door), -1);
    EXPECT_EQ(Layer_FindById(m_room, looseLayer), nullptr) << "its dynamic layer emptied";

    C("instance_activate_all");
    m_room->ProcessActivation();
    EXPECT_EQ(C("layer_has_instance", {R(named), R(door->id)}), 1);
    EXPECT_EQ(GetLayer(door), named);
    ASSERT_TRUE(loose->on_layer);
    EXPECT_TRUE(LayerOf(loose)->dynamic);
    EXPECT_EQ(LayerOf(loose)->depth, 40);
}

TEST_F(LayerGame, TargetRoomEditsThatRoomOnly) {
    const int32_t index = Room_Add();
    CRoom* asset = Room_Get(index);
    ASSERT_NE(asset, nullptr);
    C("layer_set_target_room", {R(index)});
    const double made = C("layer_create", {R(1), MakeString("elsewhere")});
    EXPECT_NE(Layer_FindById(asset, int32_t(made)), nullptr);
    EXPECT_EQ(Layer_FindById(m_room, int32_t(made)), nullptr);
    // An unbound element there for a live instance leaves the live one alone
    // when that room's layer goes.
    CInstance* live = Create(0);
    const int32_t liveLayer = live->layer_id;
    C("layer_add_instance", {R(made), R(live->id)});
    EXPECT_EQ(live->layer_id, liveLayer);
    EXPECT_EQ(Layer_FindInstanceLayer(asset, live->id), int32_t(made));
    C("layer_destroy", {R(made)});
    EXPECT_TRUE(live->on_layer);
    EXPECT_EQ(live->layer_id, liveLayer);

    C("layer_reset_target_room");
    EXPECT_EQ(C("layer_exists", {R(made)}), 0);
    EXPECT_EQ(C("layer_get_target_room"), -1);
}

}  // namespace

namespace {

class LayerScripts : public EventGame {
protected:
    static void Note(const char* what, CInstance* self) {
        seen.push_back(std::string(what) + " self=" + std::to_string(self ? self->id : -1) +
                       " object=" + std::to_string(self ? self->object_index : -2));
    }
    void TearDown() override {
        Layer_SetRoomLayerMode(false);
        EventGame::TearDown();
    }
};

TEST_F(LayerScripts, BeginAndEndScriptsRunAroundEachVisibleLayerDeepestFirst) {
    const int32_t nearBegin = Code("near_begin", [](CInstance* s, CInstance*) { Note("near begin", s); });
    const int32_t nearEnd = Code("near_end", [](CInstance* s, CInstance*) { Note("near end", s); });
    const int32_t farBegin = Code("far_begin", [](CInstance* s, CInstance*) { Note("far begin", s); });
    const int32_t hiddenBegin = Code("hidden_begin", [](CInstance* s, CInstance*) { Note("hidden", s); });
    Boot({Object("thing", {})}, {},
         {container::ScriptDesc{"scr_near_begin", nearBegin}, container::ScriptDesc{"scr_near_end", nearEnd},
          container::ScriptDesc{"scr_far_begin", farBegin}, container::ScriptDesc{"scr_hidden", hiddenBegin}});
    Layer_SetRoomLayerMode(true);
    CLayer* near = Layer_Create(m_room, 0, "near");
    near->beginScript = 0;
    near->endScript = 1;
    Layer_Create(m_room, 50, "far")->beginScript = 2;
    CLayer* hidden = Layer_Create(m_room, 100, "hidden");
    hidden->beginScript = 3;
    hidden->visible = false;
    Room_ActivateLayers(m_room);
    Layer_DrawRoom(m_room);
    EXPECT_EQ(seen, (std::vector<std::string>{"far begin self=0 object=-1", "near begin self=0 object=-1",
                                              "near end self=0 object=-1"}));
    Room_DeactivateLayers(m_room);
    EXPECT_EQ(LayerScriptInstance, nullptr);
}

}  // namespace
