// Instances made while the script object layer is on see the built-in
// variables that are not reserved names as accessor properties.
#include <gtest/gtest.h>

#include "Variable/Variable_List.h"
#include "runner/Object/EventGame.h"
#include "script_objects/JS_Object_Names.h"

namespace {

class InstanceObjectMode : public EventGame {
protected:
    void TearDown() override {
        g_ObjectLayerEnabled = false;
        EventGame::TearDown();
    }
};

TEST_F(InstanceObjectMode, BuiltinVariablesBecomeAccessorsExceptTheReservedNames) {
    Boot({Object("thing", {})});
    g_ObjectLayerEnabled = true;
    CInstance* thing = Add(0);
    ASSERT_NE(thing->named, nullptr);
    VariableListNode* x = thing->named->Find("x");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(JS_IsAccessorValue(&x->value));
    EXPECT_EQ(x->value.flags, 1u);
    EXPECT_EQ(thing->named->Find("score"), nullptr);

    g_ObjectLayerEnabled = false;
    CInstance* plain = Add(0);
    EXPECT_EQ(plain->named, nullptr);
}

}  // namespace
