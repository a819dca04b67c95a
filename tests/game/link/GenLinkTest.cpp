// The generator that merges the vocabulary, asset and code fragments: stable
// numbering, and faults that name the fragment line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class GenLink : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("gen_link_" + std::to_string(getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "out");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Fragment(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
        m_fragments.push_back((m_dir / name).string());
    }

    // Runs the generator over the fragments; its exit code.
    int Run() {
        std::vector<std::string> args = {kPython, kGameLinkGenerator, (m_dir / "out").string()};
        args.insert(args.end(), m_fragments.begin(), m_fragments.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (m_dir / "stderr").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) const {
        std::ifstream in(m_dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Has(const std::string& file, const std::string& text) const {
        return Read(file).find(text) != std::string::npos;
    }

    fs::path m_dir;
    std::vector<std::string> m_fragments;
};

TEST_F(GenLink, PinnedNumbersHoldAndTheRestFillTheFreeOnesInNameOrder) {
    Fragment("b.vocab", "instance zeta\ninstance state 1\nglobal event\nbuiltin x\nfunction instance_create\n");
    Fragment("a.vocab", "instance alpha\ninstance state\ninstance default\n");
    Fragment("core.assets", "object oSolid -\nobject oWall 0 parent=oSolid sprite=sWall\nsprite sWall -\n"
                            "room initroom 0\ntimeline tlIntro -\n");
    Fragment("game.code", "script scr_move 3\nevent oWall Step 0 built\nmoment tlIntro 0 30\nroom initroom 3691\n"
                          "instance initroom 3692\n");
    ASSERT_EQ(Run(), 0) << Read("stderr");
    const std::string manifest = Read("out/link.manifest");
    for (const char* line : {"instance alpha 0\n", "instance state 1\n", "instance default 2\n", "instance zeta 3\n",
                             "global event 0\n", "object oWall 0 parent=oSolid sprite=sWall\n", "object oSolid 1\n",
                             "sprite sWall 0\n", "script scr_move 3 0\n", "code 1 qvl_Object_oWall_Step_0\n",
                             "code 2 Timeline_tlIntro_0\n", "code 3691 qvl_Room_initroom_Create\n",
                             "code 3692 qvl_RoomCC_initroom_3692_Create\n", "variables 357 2120\n",
                             "event oWall Step 0 1\n", "moment tlIntro 0 30 2\n", "room_code initroom 3691\n"})
        EXPECT_NE(manifest.find(line), std::string::npos) << line << manifest;
    EXPECT_TRUE(Has("out/link/Vocabulary_Names.h", "namespace iv { inline constexpr rt::IVar default_{2}; }"));
    EXPECT_TRUE(Has("out/link/Vocabulary_Names.h", "rt::Script scr_move{\"scr_move\", 0}"));
    EXPECT_TRUE(Has("out/link/Link_Tables.cpp", "void qvl_Object_oWall_Step_0(CInstance*, CInstance*);"));
    EXPECT_TRUE(Has("out/link/Link_Tables.cpp", "{\"qvl_Script_scr_move\", nullptr},"));

    // The same names in other fragments and another order number the same.
    const std::string first = manifest;
    m_fragments = {};
    Fragment("z.vocab", "instance default\ninstance state 1\ninstance alpha\ninstance zeta\nglobal event\n"
                        "builtin x\nfunction instance_create\n");
    Fragment("core.assets", "timeline tlIntro -\nsprite sWall -\nroom initroom 0\n"
                            "object oWall 0 parent=oSolid sprite=sWall\nobject oSolid -\n");
    Fragment("game.code", "script scr_move 3\nevent oWall Step 0 built\nmoment tlIntro 0 30\nroom initroom 3691\n"
                          "instance initroom 3692\n");
    ASSERT_EQ(Run(), 0) << Read("stderr");
    EXPECT_EQ(Read("out/link.manifest"), first);
}

// Subsystems built apart each declare the scripts of others they call; the
// owner's line, built or pinned, stands for every declaration.
TEST_F(GenLink, ScriptsDeclaredByTheirCallersFoldIntoOneEntry) {
    Fragment("core.assets", "room initroom 0\n");
    Fragment("a.code", "script sfx_play\nscript get_text\nscript only_called\n");
    Fragment("b.code", "script sfx_play built\nscript only_called\n");
    Fragment("c.code", "script get_text 7\nscript sfx_play\n");
    ASSERT_EQ(Run(), 0) << Read("stderr");
    const std::string manifest = Read("out/link.manifest");
    for (const char* name : {"qvl_Script_sfx_play\n", "qvl_Script_get_text\n", "qvl_Script_only_called\n"}) {
        const size_t first = manifest.find(name);
        EXPECT_NE(first, std::string::npos) << name;
        EXPECT_EQ(manifest.find(name, first + 1), std::string::npos) << name << " has two entries";
    }
    EXPECT_TRUE(Has("out/link/Link_Tables.cpp", "DynValue* qvl_Script_sfx_play(")) << "the built line stands";
    EXPECT_TRUE(Has("out/link.manifest", "script get_text 7 "));
}

TEST_F(GenLink, FaultsNameTheFragmentLine) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"a.vocab", "instance hp 1\ninstance hp 2\n", "a.vocab:2: instance variable hp is pinned to 1 elsewhere"},
        {"a.vocab", "instance hp 1\ninstance mp 1\n", "instance variable mp and hp share 1"},
        {"a.vocab", "global g 357\n", "a.vocab:1: global variable g: 357 lies outside 0 … 356"},
        {"a.vocab", "function random\n", "a.vocab:1: random is written by hand in game/runtime"},
        {"a.vocab", "variable v\n", "a.vocab:1: not a vocabulary line: variable v"},
        {"a.vocab", "instance hp 1_0\n", "a.vocab:1: \"1_0\" is not a number"},
        {"a.vocab", "builtin x\ninstance x\n", "a.vocab:2: x is a built-in variable, not a user variable"},
        {"a.code", "built\n", "a.code:1: not a code line: built"},
        {"a.assets", "object oA 0 colour=red\n", "a.assets:1: object oA: unknown property \"colour=red\""},
        {"a.assets", "object oC 1 sprite=sNone\n", "object oC: sprite sNone is no sprite of the manifest"},
        // A name is listed once, whatever its kind: the runner finds assets by name.
        {"a.assets", "object oB 1\nobject oB 1\n", "a.assets:2: object oB: the name is listed at "},
        {"a.assets", "object oB 1\nsprite oB 0\n", "a.assets:2: sprite oB: the name is listed at "},
        {"a.assets", "sprite sA 0 frames=8 frames=8\n", "a.assets:1: sprite sA: frames is given twice"},
        {"a.assets", "sprite sA 0 frames=eight\n", "a.assets:1: sprite sA: frames=eight cannot be read"},
        {"a.assets", "sprite sA 0 frames=65536\n", "a.assets:1: sprite sA: frames=65536 cannot be read"},
        {"a.assets", "sprite sA 0 size=-4x4\n", "a.assets:1: sprite sA: size=-4x4 cannot be read"},
        {"a.assets", "sprite sA 0 mask=round\n", "a.assets:1: sprite sA: mask=round cannot be read"},
        {"a.assets", "background bA 0 tiles=16x16\n", "a.assets:1: background bA: unknown property \"tiles=16x16\""},
        {"a.assets", "sound sA 0 group=music\n", "a.assets:1: sound sA: group music is no audiogroup of the manifest"},
        {"a.assets", "path pA 0 points=0,0\n", "a.assets:1: path pA: points=0,0 cannot be read"},
        {"a.assets", "room r2 1 colour=256,0,0\n", "a.assets:1: room r2: colour=256,0,0 cannot be read"},
        {"a.assets", "tile r 10000001 bNone\n", "a.assets:1: tile r 10000001: bNone is no background of the manifest"},
        {"a.assets", "roombg r 8 bNone\n", "a.assets:1: roombg r 8: slot 8 lies outside 0 … 7"},
        {"a.assets", "roomview r 0 follow=oNone\n", "a.assets:1: roomview r 0: follow oNone is no object of the manifest"},
        {"a.assets", "place r 100001 oA\nplace r 100001 oA\n", "a.assets:2: place r 100001 is listed at "},
        {"a.assets", "place r x oA\n", "a.assets:1: \"x\" is not a number"},
        {"a.assets", "tile r 1\n", "a.assets:1: tile takes ROOM NUMBER BACKGROUND [key=value ...]"},
        {"a.assets", "object 9lives 0\n", "a.assets:1: \"9lives\" is not a name"},
        {"a.assets", "shader shA 0 source=shNone\n", "a.assets:1: shader shA: source=shNone: "},
        {"a.assets", "shader shA 0 source=sub/shA\n", "a.assets:1: shader shA: source=sub/shA cannot be read"},
        {"a.code", "room r 3690\n", "a.code:1: room code id 3690 lies outside 3691 … 9565"},
        {"a.code", "room r 9566\n", "a.code:1: room code id 9566 lies outside 3691 … 9565"},
        {"a.code", "room r 3691\ninstance r 3691\n", "a.code:2: code id 3691 is taken by qvl_Room_r_Create"},
        {"a.code", "script s\nscript s\n", "a.code:2: qvl_Script_s is listed twice"},
        {"a.code", "script s built\nscript s 4 built\n", "a.code:2: qvl_Script_s is listed twice"},
        {"a.code", "event oA Step 0\nevent oA Step 0\n", "a.code:2: qvl_Object_oA_Step_0 is listed twice"},
        {"a.code", "event oA Tick 0\n", "a.code:1: \"Tick\" is no event"},
        {"a.code", "event oA Step -1\n", "a.code:1: event number -1 is negative"},
        {"a.code", "moment t 0\n", "a.code:1: not a code line: moment t 0"},
        // The code's owner must be an asset, or the container could not attach it.
        {"a.code", "event oGhost Step 0\n", "a.code:1: oGhost is no object of the manifest"},
        {"a.code", "moment tNone 0 10\n", "a.code:1: tNone is no timeline of the manifest"},
        {"a.code", "instance rNone 4000\n", "a.code:1: rNone is no room of the manifest"},
        {"a.code", "moment t 0 10\nmoment t 1 10\n", "a.code:2: Timeline_t_1 and Timeline_t_0 share time 10"},
        {"a.code", "room r 3691\nroom r 3692\n", "a.code:2: room r has creation code qvl_Room_r_Create already"},
    };
    for (const Case& c : cases) {
        m_fragments = {};
        Fragment("owners.assets", "object oA 0\ntimeline t 0\nroom r 0\n");
        Fragment(c.file, c.text);
        EXPECT_EQ(Run(), 1) << c.text;
        EXPECT_NE(Read("stderr").find(c.message), std::string::npos) << c.text << " -> " << Read("stderr");
    }
}

TEST_F(GenLink, AShaderNamesBothItsSourceFilesByTheirFullPath) {
    fs::create_directories(m_dir / "assets");
    fs::create_directories(m_dir / "shaders");
    for (const char* file : {"shA.vsh", "shA.fsh", "shB.vsh"}) std::ofstream(m_dir / "shaders" / file) << "void main() {}\n";
    Fragment("assets/s.assets", "shader shA 0 source=shA\nshader shB 1 source=shB\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(Has("stderr", "s.assets:2: shader shB: source=shB: " + (m_dir / "shaders" / "shB.fsh").string() +
                                  " does not exist"))
        << Read("stderr");
    std::ofstream(m_dir / "shaders" / "shB.fsh") << "void main() {}\n";
    ASSERT_EQ(Run(), 0) << Read("stderr");
    EXPECT_TRUE(Has("out/link.manifest", "shader shA 0 source=" + (m_dir / "shaders" / "shA").string() + "\n"));
    EXPECT_TRUE(Has("out/link.manifest", "shader shB 1 source=" + (m_dir / "shaders" / "shB").string() + "\n"));
}

}  // namespace
