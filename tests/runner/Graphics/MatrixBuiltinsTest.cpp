// The matrix and matrix-stack built-ins, without a device.
#include <gtest/gtest.h>

#include <cmath>

#include "BuiltinCalls.h"
#include "Function/Function_Registration.h"
#include "Graphics/Graphics_Matrix_Stack.h"

namespace {

const std::vector<double> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void ExpectMatrix(const std::vector<double>& got, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << what << " element " << i;
}

bool Fatal(const std::string& errors, const char* message) {
    return errors.find("FATAL ") != std::string::npos && errors.find(message) != std::string::npos;
}

class MatrixBuiltins : public testing::Test, public BuiltinCalls {
protected:
    void SetUp() override {
        Code_Function_Free();
        Init3DFunctions(RegistrationFlags{.newFormat = true});
    }
    void TearDown() override { Code_Function_Free(); }
};

TEST_F(MatrixBuiltins, MatrixTypesAboveTwoAndNegativeOnesAreFatal) {
    for (double type : {3.0, -1.0}) {
        DynValue r = Call("matrix_get", {R(type)});
        EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_UNDEFINED));
        EXPECT_TRUE(Fatal(Errors(), "Illegal matrix type")) << type;
        Call("matrix_set", {R(type), MakeArray(IDENTITY)});
        EXPECT_TRUE(Fatal(Errors(), "Illegal matrix type")) << type;
    }
    Call("matrix_set", {R(1), MakeArray({1, 2, 3})});
    EXPECT_TRUE(Fatal(Errors(), "Illegal matrix"));
    Call("matrix_set", {R(1), R(5)});
    EXPECT_TRUE(Fatal(Errors(), "Illegal matrix"));
    std::vector<double> world = Array("matrix_get", {R(2)});
    Call("matrix_set", {R(2), MakeArray({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1})});
    EXPECT_EQ(Array("matrix_get", {R(2)}), world) << "nothing is set without a device";
    EXPECT_EQ(Errors(), "");
}

TEST_F(MatrixBuiltins, BuildNegatesItsRotationsAndChecksItsArguments) {
    std::vector<double> m = Array("matrix_build", {R(0), R(0), R(0), R(90), R(0), R(0), R(1), R(1), R(1)});
    ExpectMatrix({m.begin() + 4, m.begin() + 12}, {0, 0, -1, 0, 0, 1, 0, 0}, "rows 1 and 2");
    ExpectMatrix(Array("matrix_build", {R(5), R(6), R(7), R(0), R(0), R(0), R(2), R(2), R(2)}),
                 {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1}, "scale and translation");

    Call("matrix_build", {R(0), R(0), R(0)});
    EXPECT_TRUE(Fatal(Errors(), "Illegal argument count or type"));
    DynValue r = Call("matrix_build", {R(0), R(0), R(0), R(0), MakeString("90"), R(0), R(1), R(1), R(1)});
    EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_UNDEFINED));
    EXPECT_TRUE(Fatal(Errors(), "Illegal argument type"));
}

TEST_F(MatrixBuiltins, ProjectionBuildersRefuseOrFlattenDegenerateSizes) {
    ExpectMatrix(Array("matrix_build_projection_ortho", {R(0), R(10), R(1), R(100)}), IDENTITY, "ortho");
    ExpectMatrix(Array("matrix_build_projection_perspective_fov", {R(60), R(1), R(5), R(5)}), IDENTITY, "fov");
    EXPECT_EQ(Errors(), "");

    struct Case {
        const char* name;
        std::vector<double> args;
        const char* message;
    } cases[] = {
        {"matrix_build_projection_perspective",
         {0, 10, 1, 100},
         "matrix_build_projection_perspective() - can't have width or height of zero"},
        {"matrix_build_projection_perspective",
         {10, 0, 1, 100},
         "matrix_build_projection_perspective() - can't have width or height of zero"},
        {"matrix_build_projection_perspective_fov",
         {0, 1, 1, 100},
         "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"},
        {"matrix_build_projection_perspective_fov",
         {60, 0, 1, 100},
         "matrix_build_projection_perspective_fov() - can't have fov or aspect of zero"},
    };
    for (const Case& c : cases) {
        std::vector<DynValue> args;
        for (double d : c.args) args.push_back(R(d));
        DynValue r = Call(c.name, args);
        EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_UNDEFINED)) << c.name;
        EXPECT_TRUE(Fatal(Errors(), c.message)) << c.name;
    }

    std::vector<double> fov = Array("matrix_build_projection_perspective_fov", {R(90), R(2), R(1), R(101)});
    EXPECT_NEAR(fov[0], 0.5, 1e-6);
    EXPECT_NEAR(fov[5], 1.0, 1e-6);
}

TEST_F(MatrixBuiltins, MultiplyAndTransformReadSixteenValuesOrNothing) {
    DynValue translate = MakeArray({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1});
    DynValue scale = MakeArray({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    DynValue product = Call("matrix_multiply", {translate, scale});
    Value_TakeArrayShare(&product, product.arr);
    EXPECT_EQ(Elements(Call("matrix_transform_vertex", {product, R(1), R(2), R(3)})),
              (std::vector<double>{22, 44, 66}));

    Call("matrix_multiply", {MakeArray(IDENTITY)});
    EXPECT_TRUE(Fatal(Errors(), "Illegal argument count"));
    Call("matrix_multiply", {MakeArray(IDENTITY), R(1)});
    EXPECT_TRUE(Fatal(Errors(), "Illegal argument type"));
    Call("matrix_multiply", {MakeArray(IDENTITY), MakeArray({1, 2, 3})});
    EXPECT_TRUE(Fatal(Errors(), "Illegal matrix"));
    Call("matrix_transform_vertex", {R(0), R(1), R(2), R(3)});
    EXPECT_TRUE(Fatal(Errors(), "Illegal argument type"));
    DynValue r = Call("matrix_transform_vertex", {MakeArray({1, 2, 3}), R(1), R(2), R(3)});
    EXPECT_EQ(Value_Kind(&r), uint32_t(VALUE_UNDEFINED)) << "a short array is never read past its end";
    EXPECT_TRUE(Fatal(Errors(), "Illegal matrix"));
}

TEST_F(MatrixBuiltins, TheStackHoldsFiftyPushesAboveItsBase) {
    EXPECT_EQ(Real("matrix_stack_is_empty", {}), 1.0);
    for (int i = 0; i < 50; ++i) Call("matrix_stack_push", {});
    EXPECT_EQ(Errors(), "");
    Call("matrix_stack_push", {});
    EXPECT_TRUE(Fatal(Errors(), "matrix_stack_push() - stack is full"));
    EXPECT_EQ(g_MatrixStack.top, 50);
    DynValue untouched = Value_Undefined();
    int32_t id = -1;
    ASSERT_TRUE(Code_Function_Find("matrix_stack_is_empty", &id));
    Builtin_CallById(nullptr, nullptr, &untouched, 0, id, nullptr);
    EXPECT_EQ(Value_Kind(&untouched), uint32_t(VALUE_UNDEFINED)) << "not empty: the result is not written";

    Call("matrix_stack_clear", {});
    Call("matrix_stack_push", {});
    Call("matrix_stack_pop", {});
    EXPECT_EQ(Real("matrix_stack_is_empty", {}), 1.0);
    Call("matrix_stack_set", {MakeArray({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1})});
    Call("matrix_stack_pop", {});
    ExpectMatrix(Array("matrix_stack_top", {}), IDENTITY, "popping the base leaves the identity");
}

TEST_F(MatrixBuiltins, PushMultipliesTheTopByItsArgument) {
    Call("matrix_stack_set", {MakeArray({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1})});
    Call("matrix_stack_push", {MakeArray({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1})});
    ExpectMatrix(Array("matrix_stack_top", {}), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1}, "base x argument");
    Call("matrix_stack_pop", {});
    ExpectMatrix(Array("matrix_stack_top", {}), {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, "the base");
    EXPECT_EQ(Errors(), "");
}

TEST_F(MatrixBuiltins, RejectedStackArgumentsLeaveTheStackAsItWas) {
    Call("matrix_stack_push", {R(3)});
    std::string errors = Errors();
    EXPECT_NE(errors.find("matrix_stack_push() - argument must be matrix"), std::string::npos);
    EXPECT_EQ(errors.find("FATAL "), std::string::npos);
    Call("matrix_stack_push", {MakeArray({1, 2}), R(0)});
    EXPECT_TRUE(Fatal(Errors(), "matrix_stack_multiply() - matrix not valid"));
    EXPECT_EQ(g_MatrixStack.top, 0) << "a rejected push raises nothing";

    Call("matrix_stack_set", {R(3)});
    errors = Errors();
    EXPECT_NE(errors.find("matrix_stack_set() - expects matrix"), std::string::npos);
    EXPECT_EQ(errors.find("FATAL "), std::string::npos);
    Call("matrix_stack_set", {MakeArray({1, 2, 3})});
    EXPECT_TRUE(Fatal(Errors(), "matrix_stack_set() - Illegal matrix"));
    ExpectMatrix(Array("matrix_stack_top", {}), IDENTITY, "unchanged");
}

}  // namespace
