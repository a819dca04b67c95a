// The object built-ins through the harness, and what deleting an object or
// changing a parent does to the instances and objects that point at it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Object/Object_CollisionPairs.h"
#include "Object/Object_Lists.h"
#include "runner/Object/EventGame.h"
#include "runner/Object/TestWorld.h"
#include "support/Values.h"

namespace {

using Ids = std::vector<int32_t>;

class ObjectBuiltins : public EventGame {
protected:
    static void DeleteOwnObject(CInstance* self, CInstance* other) {
        Log(self, other);
        Call("object_delete", self, other, {MakeInt32(g_EventObject)});
    }
    std::string Errors() {
        std::string text = m_harness.GameConsole().substr(m_errorsSeen);
        m_errorsSeen = m_harness.GameConsole().size();
        return text;
    }
    size_t m_errorsSeen = 0;
};

TEST_F(ObjectBuiltins, GettersReadTheRecordAndGiveTheMissingValuesForNoObject) {
    container::ObjectDesc a = Object("a", {});
    a.sprite = 7;
    a.visible = false;
    a.solid = true;
    a.depth = -5;
    a.persistent = true;
    a.mask = 3;
    a.usesPhysics = true;
    Boot({a});
    struct Case {
        const char* name;
        double existing;
        double missing;
    };
    const Case cases[] = {
        {"object_exists", 1, 0},         {"object_get_sprite", 7, -1},    {"object_get_solid", 1, 0},
        {"object_get_visible", 0, 0},    {"object_get_depth", -5, -1},    {"object_get_persistent", 1, 0},
        {"object_get_mask", 3, -1},      {"object_get_parent", -100, -1}, {"object_get_physics", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.name, nullptr, nullptr, {MakeInt32(0)}), c.existing) << c.name;
        EXPECT_EQ(Call(c.name, nullptr, nullptr, {MakeInt32(1)}), c.missing) << c.name;
        EXPECT_EQ(Call(c.name, nullptr, nullptr, {MakeInt32(-1)}), c.missing) << c.name;
    }
    EXPECT_EQ(CallText("object_get_name", {MakeInt32(0)}), "a");
    EXPECT_EQ(CallText("object_name", {MakeInt32(0)}), "a");
    EXPECT_EQ(CallText("object_get_name", {MakeInt32(4)}), "<undefined>");
}

TEST_F(ObjectBuiltins, SettersChangeTheDefaultsOfNewInstancesOnly) {
    Boot({Object("a", {})});
    CInstance* before = Add(0);
    Call("object_set_visible", nullptr, nullptr, {MakeInt32(0), MakeBool(false)});
    Call("object_set_solid", nullptr, nullptr, {MakeInt32(0), MakeBool(true)});
    Call("object_set_depth", nullptr, nullptr, {MakeInt32(0), MakeInt32(12)});
    Call("object_set_mask", nullptr, nullptr, {MakeInt32(0), MakeInt32(4)});
    Call("object_set_persistent", nullptr, nullptr, {MakeInt32(0), MakeBool(true)});
    Call("object_set_collisions", nullptr, nullptr, {MakeInt32(0), MakeBool(false)});
    Call("object_set_sprite", nullptr, nullptr, {MakeInt32(9), MakeInt32(4)});
    CInstance* after = Add(0);

    EXPECT_EQ(before->visible, 1);
    EXPECT_EQ(before->solid, 0);
    EXPECT_EQ(before->depth, 0.0f);
    EXPECT_EQ(after->visible, 0);
    EXPECT_EQ(after->solid, 1);
    EXPECT_EQ(after->depth, 12.0f);
    EXPECT_EQ(after->mask_index, 4);
    EXPECT_EQ(after->persistent, 1);
    EXPECT_EQ(Object_FindByIndex(0)->flags & OBJECT_FLAG_COLLISIONS, 0u);
    EXPECT_EQ(Call("object_get_sprite", nullptr, nullptr, {MakeInt32(0)}), -1);
    EXPECT_EQ(Errors(), "");
}

TEST_F(ObjectBuiltins, SetParentRefusesCyclesAndMissingParentsAndMovesInstancesBetweenAncestors) {
    const int32_t log = Code("log", Log);
    Boot({Object("grand", {Event(EVENT_STEP, 0, log)}), Object("parent", {}, 0), Object("child", {}, 1),
          Object("other", {})});
    CInstance* kid = Add(2);
    CObject* grand = Object_FindByIndex(0);
    CObject* other = Object_FindByIndex(3);
    EXPECT_EQ(Call("object_is_ancestor", nullptr, nullptr, {MakeInt32(2), MakeInt32(0)}), 1.0);
    EXPECT_EQ(Call("object_is_ancestor", nullptr, nullptr, {MakeInt32(2), MakeInt32(2)}), 0.0);

    Call("object_set_parent", nullptr, nullptr, {MakeInt32(0), MakeInt32(2)});
    EXPECT_NE(Errors().find("Creating a cycle in the parent relation."), std::string::npos);
    Call("object_set_parent", nullptr, nullptr, {MakeInt32(0), MakeInt32(40)});
    EXPECT_NE(Errors().find("Setting a non-existing parent."), std::string::npos);
    Call("object_set_parent", nullptr, nullptr, {MakeInt32(1), MakeInt32(1)});
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Call("object_get_parent", nullptr, nullptr, {MakeInt32(0)}), -100.0);
    EXPECT_EQ(Call("object_get_parent", nullptr, nullptr, {MakeInt32(1)}), 0.0);
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 3);

    Call("object_set_parent", nullptr, nullptr, {MakeInt32(2), MakeInt32(3)});
    EXPECT_EQ(TestWorld::Ids(grand->all_instances), Ids{});
    EXPECT_EQ(TestWorld::Ids(other->all_instances), Ids{kid->id});
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 2);

    Call("object_set_parent", nullptr, nullptr, {MakeInt32(1), MakeInt32(-1)});
    EXPECT_EQ(Call("object_get_parent", nullptr, nullptr, {MakeInt32(1)}), -1.0);
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 1);
    Instance_PerformEvent(kid, kid, EVENT_STEP, 0);
    EXPECT_TRUE(seen.empty());

    // The instance leaves exactly the lists it is in.
    m_room->RemoveInstance(kid);
    EXPECT_EQ(other->all_instances.count, 0);
}

TEST_F(ObjectBuiltins, ClearingAnEventLeavesItRunningAndBadArgumentsAreFatal) {
    Boot({Object("a", {Event(EVENT_STEP, 0, Code("log", Log))})});
    CInstance* a = Add(0);
    Call("object_event_clear", nullptr, nullptr, {MakeInt32(0), MakeInt32(EVENT_STEP), MakeInt32(0)});
    Instance_PerformEvent(a, a, EVENT_STEP, 0);
    EXPECT_EQ(seen.size(), 1u);
    Call("object_event_clear", nullptr, nullptr, {MakeInt32(0), MakeInt32(15), MakeInt32(0)});
    EXPECT_TRUE(TakeBackFatalError());
    EXPECT_NE(Errors().find("Invalid event argument"), std::string::npos);

    Call("object_event_add", nullptr, nullptr, {MakeInt32(0), MakeInt32(0), MakeInt32(0), MakeInt32(0)});
    Call("timeline_moment_add", nullptr, nullptr, {MakeInt32(0), MakeInt32(0), MakeInt32(0)});
    EXPECT_NE(m_harness.RunnerConsole().find("object_event_add :: deprecated function\n"), std::string::npos);
    EXPECT_NE(m_harness.RunnerConsole().find("timeline_moment_add :: deprecated function\n"), std::string::npos);
}

TEST_F(ObjectBuiltins, AddedObjectsTakeTheNextIndexAndDeletingAMissingOneIsAnError) {
    Boot({Object("a", {}), std::nullopt});
    EXPECT_EQ(Call("object_add", nullptr, nullptr), 2.0);
    EXPECT_EQ(CallText("object_get_name", {MakeInt32(2)}), "__newobject2");
    EXPECT_EQ(Call("object_exists", nullptr, nullptr, {MakeInt32(1)}), 0.0);

    EXPECT_EQ(Call("object_delete", nullptr, nullptr, {MakeInt32(1)}), 0.0);
    EXPECT_NE(Errors().find("Trying to delete non-existing object."), std::string::npos);
    EXPECT_FALSE(g_FatalErrorShown);
    EXPECT_EQ(Call("object_delete", nullptr, nullptr, {MakeInt32(2)}), 1.0);
    EXPECT_EQ(Call("object_exists", nullptr, nullptr, {MakeInt32(2)}), 0.0);
    EXPECT_EQ(Call("object_add", nullptr, nullptr), 3.0);
}

TEST_F(ObjectBuiltins, DeletingAnObjectUnhooksItsInstancesChildrenAndCollisionPairs) {
    const int32_t log = Code("log", Log);
    Boot({Object("grand", {}), Object("doomed", {Event(EVENT_STEP, 0, log), Event(EVENT_COLLISION, 3, log)}, 0),
          Object("child", {}, 1), Object("target", {})});
    CInstance* own = Add(1);
    CInstance* kid = Add(2);
    CObject* grand = Object_FindByIndex(0);
    CObject* child = Object_FindByIndex(2);
    ASSERT_EQ(g_CollisionPairs.count, 2);  // doomed, and child through it, each with target

    EXPECT_EQ(Call("object_delete", nullptr, nullptr, {MakeInt32(1)}), 1.0);
    EXPECT_EQ(own->object, nullptr);
    EXPECT_EQ(own->object_index, 1);
    EXPECT_EQ(kid->object, child);
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_EQ(child->parent_index, 1);
    EXPECT_EQ(grand->all_instances.count, 0);
    EXPECT_EQ(TestWorld::Ids(child->all_instances), Ids{kid->id});
    for (int32_t k = 0; k < g_CollisionPairs.count; ++k) {
        const CollisionPair& pair = g_CollisionPairs.pairs[k];
        EXPECT_EQ(pair.active, pair.first_index == 1 ? 0 : 1);
        EXPECT_NE(pair.first, grand);
        if (pair.first_index == 1) {
            EXPECT_EQ(pair.first, nullptr);
        }
    }

    Instance_PerformEvent(own, own, EVENT_STEP, 0);
    Instance_PerformEvent(kid, kid, EVENT_STEP, 0);
    EXPECT_TRUE(seen.empty());
    ObjectLists_Build();
    EXPECT_EQ(ObjectLists_Count(EVENT_STEP, 0), 0);
    m_room->RemoveInstance(kid);
    m_room->RemoveInstance(own);
    EXPECT_EQ(child->all_instances.count, 0);
}

TEST_F(ObjectBuiltins, AnObjectDeletedByItsOwnEventDuringAPassEndsThatObjectsWalk) {
    Boot({Object("doomed", {Event(EVENT_ALARM, 0, Code("delete", DeleteOwnObject))}),
          Object("bystander", {Event(EVENT_ALARM, 0, Code("log", Log))})});
    CInstance* first = Add(0);
    for (int i = 0; i < 2; ++i) Add(0)->SetAlarm(0, 1);
    first->SetAlarm(0, 1);
    CInstance* bystander = Add(1);
    bystander->SetAlarm(0, 1);

    m_harness.Step(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "doomed:2/0 self=" + std::to_string(first->id) + " other=" + std::to_string(first->id));
    EXPECT_EQ(seen[1].rfind("bystander:2/0", 0), 0u);
    EXPECT_FALSE(Object_FindByIndex(0));
    m_harness.Step(2);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
