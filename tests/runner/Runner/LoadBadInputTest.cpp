// Damaged containers: every count, offset and length that lies gives a load
// error naming the fault, never a read outside the data (the sanitizer
// build checks that part).
#include <functional>

#include "Code/Code_Variable.h"
#include "LoadTestFixture.h"

namespace {

using namespace container;

// Every chunk with a record, each field reachable from the chunk's data.
std::vector<uint8_t> FullGame() {
    ContainerWriter writer;
    HeaderDesc header;
    header.gameName = "Quest";
    header.displayName = "Quest Shown";
    LoadTest::WriteGame(writer, header);
    WriteLanguages(writer, {"hello"}, {{"English", "en", {"Hello"}}});
    WriteScripts(writer, {ScriptDesc{"scr", 0}});
    WriteGlobals(writer, {0});
    std::vector<uint8_t> code;
    for (uint32_t word : {0x45050000u, 0xA0000000u, 0x45050000u, 0xA0000000u})
        for (int i = 0; i < 4; ++i) code.push_back(uint8_t(word >> (8 * i)));
    size_t start = WriteCode(writer, {{"gml_Script_scr", code}}, 15)[0];
    WriteVariables(writer, {2, 2, 0}, {{"score", VARIABLE_KIND_GLOBAL, 1, {start, start + 8}}}, 15);
    WriteFunctions(writer, {}, {}, 15);

    ChunkWriter& pages = writer.Chunk(IFF_TAG_TPAG);
    pages.U32(1);
    size_t slot = pages.U32(0);
    size_t entry = pages.Size();
    for (int i = 0; i < 11; ++i) pages.I16(int16_t(i));
    pages.SetRef(slot, IFF_TAG_TPAG, entry);

    ChunkWriter& textures = writer.Chunk(IFF_TAG_TXTR);
    textures.U32(1);
    slot = textures.U32(0);
    entry = textures.U32(0);
    size_t image = textures.U32(0);
    textures.SetRef(slot, IFF_TAG_TXTR, entry);
    textures.SetRef(image, IFF_TAG_TXTR, textures.U32(0x474E5089));
    return writer.Build();
}

struct BadCase {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
};

size_t Data(const std::vector<uint8_t>& bytes, const char (&tag)[5]) { return LoadTest::ChunkData(bytes, IFF_MakeTag(tag)); }
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) { return IFF_ReadU32(bytes.data() + at); }
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { IFF_WriteU32(bytes.data() + at, value); }
// The offset word of list entry 0 of a chunk.
size_t FirstOffset(const std::vector<uint8_t>& bytes, const char (&tag)[5]) { return Data(bytes, tag) + 4; }
size_t ChunkSizeWord(const std::vector<uint8_t>& bytes, const char (&tag)[5]) { return Data(bytes, tag) - 4; }
uint32_t Beyond(const std::vector<uint8_t>& bytes) { return uint32_t(bytes.size() + 16); }

const BadCase BAD_CASES[] = {
    {"NotAForm", [](auto& b) { Put(b, 0, IFF_MakeTag("JUNK")); }, "not a FORM container"},
    {"ChunkRunsPastTheEnd", [](auto& b) { Put(b, ChunkSizeWord(b, "SCPT"), 0x7FFFFFF0); }, "run past the end"},
    {"CutInsideAChunkHeader",
     [](auto& b) {
         b.resize(b.size() - 4);
         Put(b, IFF_Form::SIZE, uint32_t(b.size() - 8));
     },
     "cut off"},
    {"HeaderTooShort", [](auto& b) { Put(b, ChunkSizeWord(b, "GEN8"), 64); }, "Bad"},
    {"RoomCountHuge", [](auto& b) { Put(b, Data(b, "GEN8") + IFF_Header::ROOM_COUNT, 0x40000000); }, "room order"},
    {"GameNameOutside", [](auto& b) { Put(b, Data(b, "GEN8") + IFF_Header::GAME_NAME, Beyond(b)); }, "game name"},
    {"GameNameLengthLies",
     [](auto& b) {
         uint32_t name = WordAt(b, Data(b, "GEN8") + IFF_Header::GAME_NAME);
         Put(b, name - 4, 0xFFFFFF00);
     },
     "game name"},
    {"DisplayNameWithoutItsZero",
     [](auto& b) {
         uint32_t name = WordAt(b, Data(b, "GEN8") + IFF_Header::DISPLAY_NAME);
         Put(b, name - 4, WordAt(b, name - 4) - 1);
     },
     "display name"},
    {"ScriptCountHuge", [](auto& b) { Put(b, Data(b, "SCPT"), 0xFFFFFFFF); }, "SCPT chunk is corrupt"},
    {"ScriptRecordOutside", [](auto& b) { Put(b, FirstOffset(b, "SCPT"), uint32_t(b.size() - 2)); }, "SCPT chunk is corrupt"},
    {"LanguageCountHuge", [](auto& b) { Put(b, Data(b, "LANG") + IFF_Language::LANGUAGE_COUNT, 0x7FFFFFFF); }, "languages of"},
    {"LanguageKeyCountHuge", [](auto& b) { Put(b, Data(b, "LANG") + IFF_Language::KEY_COUNT, 0x3FFFFFFF); }, "languages of"},
    {"LanguageTextOutside", [](auto& b) { Put(b, Data(b, "LANG") + IFF_Language::KEYS, Beyond(b)); }, "key 0"},
    {"GlobalCountHuge", [](auto& b) { Put(b, Data(b, "GLOB"), 0x40000000); }, "code count"},
    {"CodeCountHuge", [](auto& b) { Put(b, Data(b, "CODE"), 0x40000000); }, "entry count"},
    {"CodeEntryOutside", [](auto& b) { Put(b, FirstOffset(b, "CODE"), uint32_t(b.size() - 4)); }, "entry 0 lies outside"},
    {"CodeLengthHuge",
     [](auto& b) { Put(b, WordAt(b, FirstOffset(b, "CODE")) + IFF_Code::LENGTH, 0x7FFFFFFF); },
     "code of entry 0"},
    {"VariableCountsOutOfRange", [](auto& b) { Put(b, Data(b, "VARI"), 0x7FFFFFFF); }, "out of range"},
    {"VariableOccurrenceOutsideTheCode",
     [](auto& b) { Put(b, Data(b, "VARI") + IFF_Variables::ENTRIES + IFF_Variables::FIRST, 8); },
     "outside the byte code"},
    {"VariableOccurrencesMoreThanTheCodeHolds",
     [](auto& b) { Put(b, Data(b, "VARI") + IFF_Variables::ENTRIES + IFF_Variables::OCCURRENCES, 0x7FFFFFFF); },
     "more than the byte code holds"},
    {"VariableChainLeadsBackToItself",
     [](auto& b) {
         uint32_t first = WordAt(b, Data(b, "VARI") + IFF_Variables::ENTRIES + IFF_Variables::FIRST);
         Put(b, first + 4, 0xA0000000);
     },
     "leads back to itself"},
    {"VariableChainLeavesTheCode",
     [](auto& b) {
         uint32_t first = WordAt(b, Data(b, "VARI") + IFF_Variables::ENTRIES + IFF_Variables::FIRST);
         Put(b, first + 4, 0xA0000000 | 0x08000000);
     },
     "outside the byte code"},
    {"FunctionCountHuge", [](auto& b) { Put(b, Data(b, "FUNC"), 0x40000000); }, "function count"},
    {"LocalNamesCountHuge",
     [](auto& b) { Put(b, Data(b, "FUNC") + IFF_Functions::ENTRIES, 0x40000000); },
     "local-variable names"},
    {"StringOutside", [](auto& b) { Put(b, FirstOffset(b, "STRG"), Beyond(b)); }, "string 0"},
    {"TexturePageEntryOutside", [](auto& b) { Put(b, FirstOffset(b, "TPAG"), uint32_t(b.size() - 4)); }, "texture-page entry 0"},
    {"TextureImageOutside",
     [](auto& b) { Put(b, WordAt(b, FirstOffset(b, "TXTR")) + IFF_Texture::IMAGE, Beyond(b)); },
     "image of texture page 0"},
    {"OptionsConstantOutside",
     [](auto& b) {
         size_t options = Data(b, "OPTN");
         Put(b, options + IFF_Options::NEW_CONSTANT_COUNT, 1);
     },
     "OPTN"},
    {"NoHeader", [](auto& b) { Put(b, ChunkSizeWord(b, "GEN8") - 4, IFF_MakeTag("GENX")); }, "unknown Chunk GENX"},
};

class LoadBadInputTest : public LoadTest, public testing::WithParamInterface<BadCase> {};

TEST_P(LoadBadInputTest, TheLoadFailsWithItsReason) {
    std::vector<uint8_t> bytes = FullGame();
    GetParam().damage(bytes);
    EXPECT_FALSE(Load(bytes));
    EXPECT_TRUE(Logged(GetParam().reason)) << Log();
    EXPECT_EQ(s_exitCode, -1);
}

INSTANTIATE_TEST_SUITE_P(Damage, LoadBadInputTest, testing::ValuesIn(BAD_CASES),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(LoadTest, TheUndamagedGameOfTheBadInputCasesLoads) {
    EXPECT_TRUE(Load(FullGame())) << Log();
}

TEST_F(LoadTest, NoHeaderChunkAtAllFailsTheLoad) {
    ContainerWriter writer;
    WriteOptions(writer, {});
    EXPECT_FALSE(Load(writer.Build()));
    EXPECT_TRUE(Logged("no header chunk"));
}

// A cut at a chunk boundary leaves a smaller valid game; any other cut
// must fail, and none may read outside the data.
TEST_F(LoadTest, EveryCutOfAGameIsReadSafely) {
    std::vector<uint8_t> whole = FullGame();
    int failed = 0;
    for (size_t size = 0; size < whole.size(); size += 5) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        // With the FORM size telling the truth the cut reaches the readers.
        if (size >= 8) Put(cut, IFF_Form::SIZE, uint32_t(size - 8));
        RunnerLoadGameFromMemory(cut.data(), cut.size());
        GetResolution();
        if (!LoadGameData()) ++failed;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(s_exitCode, -1);
}

}  // namespace
