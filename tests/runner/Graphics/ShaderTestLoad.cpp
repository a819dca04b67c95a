// The SHDR chunk through the writer and the reader, without a device:
// every field of a record, the extended part, skipped slots, and records
// whose offsets or counts lie.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../Runner/LoadTestFixture.h"
#include "ContainerRecords_Shaders.h"
#include "Graphics/Graphics_Shader.h"

namespace {

using container::ShaderDesc;

class ShaderLoad : public LoadTest {
protected:
    void TearDown() override {
        Shader_FreeAll();
        LoadTest::TearDown();
    }

    static std::vector<ShaderDesc> Shaders() {
        ShaderDesc plain = ShaderDesc::Glsl("sh_plain", "vertex text", "fragment text");
        plain.type = 2;
        plain.sources[IFF_Shader::HLSL9_VERTEX] = "hlsl vertex";
        ShaderDesc extended;
        extended.name = "sh_extended";
        extended.type = 1;
        extended.sources[IFF_Shader::GLSL_ES_VERTEX] = "es vertex";
        extended.sources[IFF_Shader::GLSL_ES_FRAGMENT] = "es fragment";
        extended.attributes = {"in_Position", "in_Normal"};
        extended.version = 2;
        extended.blocks[0] = {1, 2, 3};
        extended.blocks[2] = {9, 8, 7, 6, 5};
        extended.extra[1] = {42};
        return {plain, extended};
    }

    // The built game and the container offsets of each record.
    std::vector<uint8_t> Game(const std::vector<ShaderDesc>& shaders, std::vector<size_t>* records = nullptr) {
        container::ContainerWriter writer;
        WriteGame(writer);
        std::vector<size_t> at = container::WriteShaders(writer, shaders);
        std::vector<uint8_t> bytes = writer.Build();
        if (records) {
            const size_t chunk = ChunkData(bytes, IFF_TAG_SHDR);
            for (size_t& a : at) a += chunk;
            *records = at;
        }
        return bytes;
    }
};

TEST_F(ShaderLoad, RecordsKeepEveryFieldOfTheChunk) {
    ASSERT_TRUE(Load(Game(Shaders())));
    ASSERT_EQ(Shader_Count(), 2);
    const ShaderRecord* plain = Shader_Get(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->index, 0);
    EXPECT_STREQ(plain->name, "sh_plain");
    EXPECT_EQ(plain->type, 2);
    EXPECT_STREQ(plain->sources[IFF_Shader::GLSL_VERTEX], "vertex text");
    EXPECT_STREQ(plain->sources[IFF_Shader::GLSL_FRAGMENT], "fragment text");
    EXPECT_STREQ(plain->sources[IFF_Shader::HLSL9_VERTEX], "hlsl vertex");
    EXPECT_EQ(plain->sources[IFF_Shader::GLSL_ES_VERTEX], nullptr);
    ASSERT_EQ(plain->attributeCount, 3);
    EXPECT_STREQ(plain->attributeNames[2], "in_TextureCoord");
    EXPECT_EQ(plain->blocks[0].data, nullptr);

    const ShaderRecord* extended = Shader_Get(1);
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->type, 1) << "bit 31 is cleared";
    ASSERT_EQ(extended->attributeCount, 2);
    EXPECT_STREQ(extended->attributeNames[1], "in_Normal");
    ASSERT_NE(extended->blocks[0].data, nullptr);
    EXPECT_EQ(extended->blocks[0].length, 3u);
    EXPECT_EQ(std::memcmp(extended->blocks[0].data, "\x01\x02\x03", 3), 0);
    EXPECT_EQ(extended->blocks[1].data, nullptr);
    ASSERT_EQ(extended->blocks[2].length, 5u);
    EXPECT_EQ(extended->blocks[2].data[4], 5);
    EXPECT_EQ(extended->extra[0], nullptr);
    ASSERT_NE(extended->extra[1], nullptr);
    EXPECT_EQ(extended->extra[1][0], 42);

    EXPECT_EQ(Shader_Find("sh_extended"), 1);
    EXPECT_EQ(Shader_Find("sh_none"), -1);
    EXPECT_EQ(Shader_Get(2), nullptr);
    EXPECT_FALSE(Shader_Exists(-1));
}

TEST_F(ShaderLoad, WithoutADeviceNothingCompilesAndTheConsoleSaysWhy) {
    ASSERT_TRUE(Load(Game(Shaders())));
    for (int32_t i = 0; i < Shader_Count(); ++i) {
        const ShaderRecord* s = Shader_Get(i);
        EXPECT_STREQ(s->errorText, SHADER_INVALID_TEXT);
        EXPECT_EQ(s->program, nullptr);
        EXPECT_TRUE(Logged(std::string("Invalid shader (is it marked as incompatible type for this target?) \"") +
                           s->name + "\":\n"))
            << Log();
    }
}

TEST_F(ShaderLoad, AZeroOffsetAddsNoRecord) {
    std::vector<uint8_t> bytes = Game(Shaders());
    SetWord(bytes, ChunkData(bytes, IFF_TAG_SHDR) + IFF_List::OFFSETS, 0);
    ASSERT_TRUE(Load(bytes));
    ASSERT_EQ(Shader_Count(), 1);
    EXPECT_STREQ(Shader_Get(0)->name, "sh_extended");
    EXPECT_EQ(Shader_Get(0)->index, 0);
}

TEST_F(ShaderLoad, ReadingTheChunkAgainReplacesTheTable) {
    ASSERT_TRUE(Load(Game(Shaders())));
    ASSERT_TRUE(Load(Game({ShaderDesc::Glsl("sh_only", "v", "f")})));
    ASSERT_EQ(Shader_Count(), 1);
    EXPECT_EQ(Shader_Find("sh_plain"), -1);
    // A game without shaders has none.
    ASSERT_TRUE(Load(MinimalGame()));
    EXPECT_EQ(Shader_Count(), 0);
}

TEST_F(ShaderLoad, LyingRecordsFailTheChunkAndLeaveNoShaders) {
    using Patch = std::function<void(std::vector<uint8_t>&, const std::vector<size_t>&)>;
    const uint32_t huge = 0x7FFFFFF0u;
    const struct {
        const char* what;
        Patch patch;
        const char* message;
    } cases[] = {
        {"a record outside the data", [&](auto& b, auto&) { SetWord(b, ChunkData(b, IFF_TAG_SHDR) + 4, huge); },
         "Bad SHDR chunk: shader 0 runs past the end of the game data"},
        {"a name outside the data", [&](auto& b, auto& r) { SetWord(b, r[0] + IFF_Shader::NAME, huge); },
         "Bad SHDR chunk: shader 0 has a name or source text that is no string of the game data"},
        {"a source text outside the data",
         [&](auto& b, auto& r) { SetWord(b, r[1] + IFF_Shader::SOURCES + 4, huge); },
         "Bad SHDR chunk: shader 1 has a name or source text that is no string of the game data"},
        {"an attribute count past the end",
         [&](auto& b, auto& r) { SetWord(b, r[1] + IFF_Shader::ATTRIBUTE_COUNT, huge); },
         "Bad SHDR chunk: shader 1 has more attribute names than the game data holds"},
        {"an attribute name outside the data",
         [&](auto& b, auto& r) { SetWord(b, r[0] + IFF_Shader::ATTRIBUTES + 4, huge); },
         "Bad SHDR chunk: shader 0 has an attribute name that is no string of the game data"},
        {"a data block longer than the data",
         [&](auto& b, auto& r) {
             SetWord(b, r[1] + IFF_Shader::ATTRIBUTES + 8 + IFF_Shader::EXT_BLOCKS + 4, huge);
         },
         "Bad SHDR chunk: shader 1 has a data block outside the game data"},
        {"an extra block outside the data",
         [&](auto& b, auto& r) { SetWord(b, r[1] + IFF_Shader::ATTRIBUTES + 8 + IFF_Shader::EXT_EXTRA_SECOND, huge); },
         "Bad SHDR chunk: shader 1 has a data reference outside the game data"},
        {"a shader count past the chunk", [&](auto& b, auto&) { SetWord(b, ChunkData(b, IFF_TAG_SHDR), 1000); },
         "Bad SHDR chunk: the shader count runs past the end of the chunk"},
    };
    for (const auto& c : cases) {
        std::vector<size_t> records;
        std::vector<uint8_t> bytes = Game(Shaders(), &records);
        c.patch(bytes, records);
        EXPECT_FALSE(Load(bytes)) << c.what;
        EXPECT_TRUE(Logged(c.message)) << c.what << "\n" << Log();
        EXPECT_EQ(Shader_Count(), 0) << c.what;
    }
}

}  // namespace
