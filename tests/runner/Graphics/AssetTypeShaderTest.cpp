// asset_get_type reaches the shader table after every other kind.
#include <gtest/gtest.h>

#include "../Runner/LoadTestFixture.h"
#include "BuiltinCalls.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Shaders.h"
#include "Graphics/Graphics_Shader.h"

namespace {

class AssetTypeShaders : public LoadTest {
protected:
    void TearDown() override {
        Shader_FreeAll();
        Code_Function_Free();
        LoadTest::TearDown();
    }
    static DynValue Text(const char* text) {
        DynValue v = Value_Undefined();
        Value_SetString(&v, text);
        return v;
    }
    BuiltinCalls calls;
};

TEST_F(AssetTypeShaders, AShaderNameIsType10UnlessAnEarlierKindHasIt) {
    container::ContainerWriter writer;
    WriteGame(writer);
    container::ObjectDesc object;
    object.name = "shared_name";
    container::WriteObjects(writer, {object}, container::HeaderDesc{}.bytecodeVersion);
    // Neither compiles without a device or sources; the records stay.
    container::WriteShaders(writer, {container::ShaderDesc::Glsl("sh_glow", "", ""),
                                     container::ShaderDesc::Glsl("shared_name", "", "")});
    ASSERT_TRUE(Load(writer.Build()));
    ASSERT_EQ(Shader_Count(), 2);
    EXPECT_EQ(calls.Real("asset_get_type", {Text("sh_glow")}), 10.0);
    EXPECT_EQ(calls.Real("asset_get_type", {Text("shared_name")}), 0.0) << "objects are searched first";
    EXPECT_EQ(calls.Real("asset_get_type", {Text("sh_missing")}), -1.0);
}

}  // namespace
