// Byte code that comes from a container built with the writer: the loader
// writes variable and function ids and the string table into it, and the
// scripts run it.
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Object.h"
#include "Code/Code_Variable.h"
#include "Code/VM_CodeTable.h"
#include "Code/VM_Exec.h"
#include "Script/Script_Class.h"
#include "runner/Code/VMAssembler.h"
#include "runner/Runner/LoadTestFixture.h"

namespace {

using namespace container;
using namespace vmasm;

void SumArguments(DynValue* result, CInstance*, CInstance*, int argc, DynValue* args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i) sum += args[i].real;
    Value_SetReal(result, sum);
}

void Unused(DynValue* result, CInstance*, CInstance*, int, DynValue*) { Value_SetReal(result, -1000.0); }

class VMContainerTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        m_savedCompiled = g_GameIsCompiled;
        g_GameIsCompiled = false;
        // Not the first entry: an operand the loader left alone reads 0.
        int32_t id = -1;
        if (!Code_Function_Find("vm_container_unused", &id)) Code_Function_Add("vm_container_unused", Unused, -1, false);
        if (!Code_Function_Find("vm_container_sum", &id)) Code_Function_Add("vm_container_sum", SumArguments, -1, false);
    }
    void TearDown() override {
        LoadTest::TearDown();
        g_GameIsCompiled = m_savedCompiled;
    }

    // Runs script `index` of the loaded game.
    static DynValue RunScript(int32_t index) {
        DynValue result = Value_Undefined();
        CScript* script = Script_Get(index);
        EXPECT_NE(script, nullptr);
        if (!script) return result;
        EXPECT_TRUE(script->Prepare());
        CCode* code = script->GetCode();
        EXPECT_NE(VM_CodeOf(code), nullptr);
        VM_ExecCode(code, nullptr, nullptr, &result, nullptr, 0, nullptr, nullptr);
        return result;
    }

    bool m_savedCompiled = true;
};

TEST_F(VMContainerTest, ScriptsRunWithTheIdsAndStringsTheLoaderFilledIn) {
    ContainerWriter writer;
    WriteGame(writer);
    WriteScripts(writer, {ScriptDesc{"scr_sum", 0}, ScriptDesc{"scr_text", 1}});

    // score = 40; return vm_container_sum(5, 2) + score
    Assembler sum;
    sum.PushI(40);
    int32_t store = sum.Position();
    sum.Pop(TARGET_GLOBAL, 0, VM_TYPE_INT32);
    sum.PushD(2.0), sum.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE), sum.PushD(5.0), sum.Conv(VM_TYPE_DOUBLE, VM_TYPE_VALUE);
    int32_t call = sum.Position();
    sum.Call(0, 2);
    int32_t read = sum.Position();
    sum.PushVar(TARGET_GLOBAL, 0);
    sum.Binary(0x0C, VM_TYPE_VALUE, VM_TYPE_VALUE), sum.Ret(VM_TYPE_VALUE);

    Assembler text;  // return "from the table" + "!"
    text.PushS(writer.StringIndex("from the table")), text.PushS(writer.StringIndex("!"));
    text.Binary(0x0C, VM_TYPE_STRING, VM_TYPE_STRING), text.Conv(VM_TYPE_STRING, VM_TYPE_VALUE), text.Ret(VM_TYPE_VALUE);

    std::vector<size_t> starts = WriteCode(writer, {{"gml_Script_scr_sum", sum.Bytes(), 2, 0}, {"gml_Script_scr_text", text.Bytes(), 0, 0}}, 15);
    WriteVariables(writer, {4, 2, 2},
                   {{"score", VARIABLE_KIND_GLOBAL, 3, {starts[0] + size_t(store), starts[0] + size_t(read)}}}, 15);
    WriteFunctions(writer, {{"vm_container_sum", {starts[0] + size_t(call)}}}, {}, 15);
    std::vector<uint8_t> bytes = writer.Build();

    ASSERT_TRUE(Load(bytes)) << Log();
    DynValue r = RunScript(0);
    EXPECT_EQ(Value_Kind(&r), VALUE_REAL);
    EXPECT_EQ(r.real, 47.0);

    DynValue t = RunScript(1);
    ASSERT_EQ(Value_Kind(&t), VALUE_STRING);
    EXPECT_STREQ(t.str->text, "from the table!");
    Value_Release(&t);
}

}  // namespace
