// The gpu_ built-ins of the newer data format, without a device.
#include <gtest/gtest.h>

#include <bit>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics_API/GPUState.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr double C_RED = 0x0000FF;
constexpr double C_ORANGE = 0x40A0FF;  // red FF, green A0, blue 40

class GPUBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        Init3DFunctions(RegistrationFlags{.newFormat = true});
        g_GPUState = CGPUState();
        g_GPUState.Reset();
        Ds_DestroyAll();
    }
    void TearDown() override {
        Ds_DestroyAll();
        Code_Function_Free();
    }
};

TEST_F(GPUBuiltins, BlendModesReadBackOnlyWhileColourAndAlphaAgree) {
    EXPECT_EQ(Real("gpu_get_blendmode", {}), 0.0);
    struct Case {
        double mode;
        double source, destination, readBack;
    } cases[] = {{1, 5, 2, 1}, {2, 5, 4, 2}, {3, 1, 4, 3}, {0, 5, 6, 0}, {7, 5, 6, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Real("gpu_set_blendmode", {R(c.mode)}), -1.0);
        EXPECT_EQ(Real("gpu_get_blendmode_src", {}), c.source) << c.mode;
        EXPECT_EQ(Real("gpu_get_blendmode_dest", {}), c.destination) << c.mode;
        EXPECT_EQ(Real("gpu_get_blendmode", {}), c.readBack) << c.mode;
    }
    Call("gpu_set_blendmode_ext_sepalpha", {R(5), R(2), R(2), R(2)});
    EXPECT_EQ(Real("gpu_get_blendmode", {}), -1.0);
    EXPECT_EQ(Array("gpu_get_blendmode_ext_sepalpha", {}), (std::vector<double>{5, 2, 2, 2}));
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_SEPARATEALPHABLENDENABLE), 1u);

    Call("gpu_set_blendmode_ext", {MakeArray({3, 4})});
    EXPECT_EQ(Array("gpu_get_blendmode_ext", {}), (std::vector<double>{3, 4}));
    EXPECT_EQ(Real("gpu_get_blendmode_srcalpha", {}), 3.0);
    EXPECT_EQ(Real("gpu_get_blendmode_destalpha", {}), 4.0);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_SEPARATEALPHABLENDENABLE), 0u);
    EXPECT_EQ(Errors(), "");
}

TEST_F(GPUBuiltins, FogStoresTheDeviceColourAndLeavesTheRestWhenSwitchedOff) {
    Call("gpu_set_fog", {R(1), R(C_ORANGE), R(10), R(20)});
    EXPECT_EQ(Array("gpu_get_fog", {}), (std::vector<double>{1, 0xFFFFA040u, 10, 20}));
    Call("gpu_set_fog", {R(0), R(C_RED), R(30), R(40)});
    EXPECT_EQ(Array("gpu_get_fog", {}), (std::vector<double>{0, 0xFFFFA040u, 10, 20}));
    Call("gpu_set_fog", {MakeArray({1, C_RED, 0.5, 1.5})});
    EXPECT_EQ(Array("gpu_get_fog", {}), (std::vector<double>{1, 0xFFFF0000u, 0.5, 1.5}));
    EXPECT_EQ(Errors(), "");

    Call("gpu_set_fog", {R(1), R(C_RED)});
    EXPECT_NE(Errors().find("gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))"),
              std::string::npos);
    Call("gpu_set_fog", {MakeArray({0, C_RED, 1})});
    EXPECT_NE(Errors().find("gpu_set_fog() - invalid array (must be 4 values)"), std::string::npos);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGENABLE), 1u) << "nothing set after an error";
}

TEST_F(GPUBuiltins, ColourWriteMaskAndSamplerSwitches) {
    Call("gpu_set_colorwriteenable", {R(1), R(0), R(1), R(0)});
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_COLORWRITEENABLE), 5u);
    EXPECT_EQ(Array("gpu_get_colorwriteenable", {}), (std::vector<double>{1, 0, 1, 0}));

    Call("gpu_set_texfilter", {R(0)});
    Call("gpu_set_texrepeat", {R(1)});
    for (int32_t stage = 0; stage < 8; ++stage) {
        EXPECT_EQ(g_GPUState.GetSamplerState(stage, GPUSAMPLER_MAGFILTER), 1u) << stage;
        EXPECT_EQ(g_GPUState.GetSamplerState(stage, GPUSAMPLER_MINFILTER), 1u) << stage;
        EXPECT_EQ(g_GPUState.GetSamplerState(stage, GPUSAMPLER_ADDRESSV), 0u) << stage;
    }
    EXPECT_EQ(Real("gpu_get_texfilter", {}), 0.0);
    Call("gpu_set_texfilter", {R(1)});
    EXPECT_EQ(Real("gpu_get_texfilter", {}), 1.0);
    EXPECT_EQ(Real("gpu_get_texrepeat", {}), 1.0);

    Call("gpu_set_texfilter_ext", {R(3), R(0)});
    Call("gpu_set_texrepeat_ext", {R(3), R(0)});
    Call("gpu_set_texfilter_ext", {R(8), R(0)});
    Call("gpu_set_texrepeat_ext", {R(-1), R(0)});
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {R(3)}), 0.0);
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {R(2)}), 1.0);
    EXPECT_EQ(Real("gpu_get_texrepeat_ext", {R(3)}), 0.0);
    EXPECT_EQ(Real("gpu_get_texrepeat_ext", {R(4)}), 1.0);
    EXPECT_EQ(Real("gpu_get_texfilter_ext", {R(8)}), 0.0) << "stages beyond 7 read 0";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GPUBuiltins, StatesComeBackAsUnsignedNumbers) {
    Call("gpu_set_zfunc", {R(-1)});
    EXPECT_EQ(Real("gpu_get_zfunc", {}), 4294967295.0);
    Call("gpu_set_cullmode", {R(2)});
    EXPECT_EQ(Real("gpu_get_cullmode", {}), 2.0);
    Call("gpu_set_alphatestref", {R(128)});
    Call("gpu_set_alphatestfunc", {R(7)});
    Call("gpu_set_alphatestenable", {R(1)});
    Call("gpu_set_blendenable", {R(0)});
    Call("gpu_set_ztestenable", {R(1)});
    Call("gpu_set_zwriteenable", {R(0)});
    EXPECT_EQ(Real("gpu_get_alphatestref", {}), 128.0);
    EXPECT_EQ(Real("gpu_get_alphatestfunc", {}), 7.0);
    EXPECT_EQ(Real("gpu_get_alphatestenable", {}), 1.0);
    EXPECT_EQ(Real("gpu_get_blendenable", {}), 0.0);
    EXPECT_EQ(Real("gpu_get_ztestenable", {}), 1.0);
    EXPECT_EQ(Real("gpu_get_zwriteenable", {}), 0.0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(GPUBuiltins, MisusedBuiltinsReportTheirOwnMessagesAndSetNothing) {
    struct Case {
        const char* name;
        int argc;
        double result;
        const char* message;
    } cases[] = {
        {"gpu_set_blendenable", 2, -1,
         "gpu_set_blendenable() - wrong number of parameters (takes a single true\\false parameter)"},
        {"gpu_set_zfunc", 0, -1, "gpu_set_zfunc() - should be passed a single parameter"},
        {"gpu_set_alphatestref", 2, -1,
         "gpu_set_alphatestenable() - wrong number of parameters (takes a single true\\false parameter)"},
        {"gpu_set_blendmode_ext", 3, -1, "gpu_set_blendmode_ext() - should be passed two parameters"},
        {"gpu_set_colorwriteenable", 2, -1, "gpu_set_colourwriteenable() - should be passed four parameters"},
        {"gpu_set_texfilter_ext", 1, -1,
         "gpu_set_texfilter_ext() - incorrect number of parameters, should be (stage,linear)"},
        {"gpu_get_zfunc", 1, 0, "gpu_get_zfunc() - shouldn't take any arguments"},
        {"gpu_get_blendmode", 1, -1, "gpu_get_blendmode() - shouldn't take any arguments"},
        {"gpu_get_colorwriteenable", 1, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments"},
        {"gpu_get_texrepeat_ext", 0, 0,
         "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index"},
        {"gpu_set_state", 0, -1, "gpu_set_state() - wrong number of arguments - should take ds_map"},
        {"gpu_set_state", 1, -1, "gpu_set_state() - ds_map index is invalid"},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args(size_t(c.argc), R(0));
        EXPECT_EQ(Real(c.name, args), c.result) << c.name;
        std::string errors = Errors();
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.name << ": " << errors;
        EXPECT_EQ(errors.find("FATAL "), std::string::npos) << c.name;
    }
    Call("gpu_set_blendmode_ext_sepalpha", {MakeArray({1, 2})});
    EXPECT_NE(Errors().find("gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)"), std::string::npos);
    CGPUState untouched;
    untouched.Reset();
    for (int32_t state = 0; state < GPU_RENDER_STATE_COUNT; ++state)
        EXPECT_EQ(g_GPUState.GetState(state), untouched.GetState(state)) << "state " << state;
    EXPECT_EQ(g_GPUState.GetSamplerState(0, GPUSAMPLER_MAGFILTER), 0u);
}

TEST_F(GPUBuiltins, StateMapsCarryFiftyKeysAndGoBackUnchanged) {
    Call("gpu_set_fog", {R(1), R(C_ORANGE), R(0.25), R(300)});
    Call("gpu_set_blendmode_ext_sepalpha", {R(5), R(2), R(2), R(2)});
    Call("gpu_set_texfilter_ext", {R(6), R(0)});
    Call("gpu_set_zfunc", {R(-2)});
    CGPUState before = g_GPUState;

    double id = Real("gpu_get_state", {});
    CDS_Map* map = DsMap_Find(int32_t(id));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Size(), 50);
    DynValue key = MakeString("sepalphaenable");
    ASSERT_NE(map->Find(&key), nullptr);
    EXPECT_EQ(map->Find(&key)->value.real, 1.0);
    Value_Release(&key);

    g_GPUState.Reset();
    Call("gpu_set_state", {R(id)});
    for (int32_t state = 0; state < GPU_RENDER_STATE_COUNT; ++state)
        EXPECT_EQ(g_GPUState.GetState(state), before.GetState(state)) << "state " << state;
    for (int32_t stage = 0; stage < GPU_SAMPLER_STAGES; ++stage) {
        for (int32_t kind = 0; kind < GPU_SAMPLER_KINDS; ++kind)
            EXPECT_EQ(g_GPUState.GetSamplerState(stage, kind), before.GetSamplerState(stage, kind));
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(GPUBuiltins, SamplerKeysReadTheirStageAfterThePrefix) {
    double id = CreateDsMap(0);
    CDS_Map* map = DsMap_Find(int32_t(id));
    ASSERT_NE(map, nullptr);
    map->AddEntry("addressu", 1, nullptr);
    map->AddEntry("magfilter12", 1, nullptr);
    map->AddEntry("minfilter7", 1, nullptr);
    map->AddEntry("ZFUNC", 1, nullptr);
    map->AddEntry("fogend", 2.5, nullptr);
    DynValue numberKey = R(9), value = R(3);
    map->Add(&numberKey, &value);
    Call("gpu_set_state", {R(id)});
    EXPECT_EQ(g_GPUState.GetSamplerState(0, GPUSAMPLER_ADDRESSU), 1u);
    EXPECT_EQ(g_GPUState.GetSamplerState(7, GPUSAMPLER_MINFILTER), 1u);
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_ZFUNC), 4u) << "keys are compared exactly";
    EXPECT_EQ(g_GPUState.GetState(GPUSTATE_FOGEND), std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(g_GPUState.GetState(9), 4u) << "a number key matches nothing";
    for (int32_t stage = 0; stage < 8; ++stage)
        EXPECT_EQ(g_GPUState.GetSamplerState(stage, GPUSAMPLER_MAGFILTER), 0u) << stage;
}

TEST_F(GPUBuiltins, PushAndPopThroughTheBuiltins) {
    Call("gpu_set_cullmode", {R(1)});
    Call("gpu_push_state", {});
    Call("gpu_set_cullmode", {R(2)});
    Call("gpu_pop_state", {});
    EXPECT_EQ(Real("gpu_get_cullmode", {}), 1.0);
}

}  // namespace
