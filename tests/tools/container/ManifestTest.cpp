// Containers built from the game's manifest, loaded by the runner, and the
// link references the loader resolves against them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Code/Code_Function.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Variable.h"
#include "ContainerDescription.h"
#include "Font/Font_Main.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Placeholders.h"
#include "Background/Background_Main.h"
#include "Graphics/Graphics_TPage.h"
#include "Code/Code_Object.h"
#include "Object/Object_Class.h"
#include "Object/Object_Event.h"
#include "Object/Object_Find.h"
#include "Room/Room_Class.h"
#include "Graphics/Graphics_Shader.h"
#include "Room/Room_Main.h"
#include "Run/Run_Event.h"
#include "Main/Main_Exit.h"
#include "Run/Run_State.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Load.h"
#include "Runner/Runner_LoadState.h"
#include "Script/Script_Class.h"
#include "Script/Script_Main.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Timeline/Timeline_Class.h"
#include "Timeline/Timeline_Main.h"
#include "Variable/Variable_BuiltIn.h"
#include "support/CapturedConsole.h"
#include "support/ContainerBytes.h"
#include "support/ErrorCapture.h"
#include "support/ProcessState.h"

namespace {

using container::BuildFromDescription;
using container::ReadManifest;

const char* const DESCRIPTION = "header name=linked width=320 height=240\nroom_order 0 2\noptions format=new\n";

const char* const MANIFEST =
    "variables 4 8\n"
    "global event 3\n"
    "instance state 5\n"
    "instance hp 0\n"
    "object oSolid 2 depth=0 visible=no\n"
    "object oWall 0 parent=oSolid depth=-5 persistent=yes sprite=sWall\n"
    "sprite sWall 1 size=32x16 origin=8,4 bbox=2,1,29,15\n"
    "sound sndHit 0\n"
    "room initroom 0\n"
    "room titleroom 2 size=640x480 speed=30 persistent=yes\n"
    "background bgSky 1\n"
    "font fntHud 0\n"
    "shader shPlain 0\n"
    "shader shGlow 1\n"
    "timeline tlIntro 0\n"
    "script scr_move 1 0\n"
    "code_count 4\n"
    "code 0 qvl_Script_scr_move\n"
    "code 1 qvl_Object_oWall_Step_0\n"
    "code 2 Timeline_tlIntro_0\n"
    "code 3 qvl_Room_titleroom_Create\n"
    "event oWall Step 0 1\n"
    "event oWall Collision 2 0\n"
    "moment tlIntro 1 90 0\n"
    "moment tlIntro 0 30 2\n"
    "room_code titleroom 3\n";

// A link record of references, installed as the loaded game's for the
// test's life.
class ManifestLink : public testing::Test {
protected:
    // The runner registers its built-in variables at start-up, before any
    // load; the variable names of earlier loads in this process are dropped,
    // since a load keeps the names of slots its own data leaves unnamed.
    void SetUp() override {
        Variable_BuiltIn_Init();
        Code_Variable_Init(0, 0, 0);
        s_exitCode = -1;
        Runner_SetExitHandler([](int code) { s_exitCode = code; });
    }
    void TearDown() override {
        Runner_SetExitHandler(nullptr);
        g_FatalErrorShown = false;
        Run_NewRoom = ROOM_CHANGE_NONE;
        g_CompiledGameLink = nullptr;
        g_CompiledAssetRefs = nullptr;
        ForgetLoadedGame();
    }

    bool Load(const std::string& manifest) {
        m_bytes = BuildFromDescription(m_description, ReadManifest(manifest));
        m_link.variableRefs = m_variables.data();
        m_link.functionRefs = m_functions.data();
        g_CompiledGameLink = &m_link;
        g_CompiledAssetRefs = m_assets.data();
        if (!RunnerLoadGameFromMemory(m_bytes.data(), m_bytes.size())) return false;
        GetResolution();
        return LoadGameData();
    }

    bool Logged(const std::string& text) const { return m_console.text.find(text) != std::string::npos; }

    static inline int s_exitCode = -1;

    CompiledVariableRef m_x{"x", 0}, m_state{"state", 0}, m_event{"event", 0}, m_nowhere{"nowhere", 0};
    CompiledFunctionRef m_create{"instance_create", 0}, m_unknown{"no_such_builtin", 0};
    CompiledAssetRef m_wall{"oWall", ASSET_KIND_OBJECT, -1}, m_sprite{"sWall", ASSET_KIND_SPRITE, -1},
        m_title{"titleroom", ASSET_KIND_ROOM, -1}, m_sky{"bgSky", ASSET_KIND_BACKGROUND, -1},
        m_hit{"sndHit", ASSET_KIND_SOUND, -1}, m_intro{"tlIntro", ASSET_KIND_TIMELINE, -1},
        m_glow{"shGlow", ASSET_KIND_SHADER, 4}, m_hud{"fntHud", ASSET_KIND_FONT, -1},
        m_ghost{"oGhost", ASSET_KIND_OBJECT, 7};
    std::vector<CompiledVariableRef*> m_variables{&m_x, &m_state, &m_event, nullptr};
    std::vector<CompiledFunctionRef*> m_functions{&m_create, nullptr};
    std::vector<CompiledAssetRef*> m_assets{&m_wall,  &m_sprite, &m_title, &m_sky, &m_hit,
                                              &m_intro, &m_glow,   &m_hud,   nullptr};
    CompiledGameLink m_link{};
    std::string m_description = DESCRIPTION;
    std::vector<uint8_t> m_bytes;
    CapturedConsole m_console{g_RunnerConsole};
};

TEST_F(ManifestLink, TheManifestsAssetsLoadAtTheirIndicesWithTheirProperties) {
    ASSERT_TRUE(Load(MANIFEST)) << m_console.text;
    CObject* wall = Object_FindByIndex(0);
    ASSERT_NE(wall, nullptr);
    EXPECT_STREQ(wall->name, "oWall");
    EXPECT_EQ(wall->parent_index, 2);
    EXPECT_EQ(wall->depth, -5);
    EXPECT_EQ(wall->sprite_index, 1);
    EXPECT_TRUE(wall->flags & OBJECT_FLAG_PERSISTENT);
    EXPECT_TRUE(wall->flags & OBJECT_FLAG_VISIBLE);
    EXPECT_FALSE(Object_FindByIndex(2)->flags & OBJECT_FLAG_VISIBLE);
    EXPECT_EQ(Object_FindByIndex(1), nullptr);

    CSprite* sprite = Sprite_Get(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetWidth(), 32);
    EXPECT_EQ(sprite->GetOriginX(), 8);
    EXPECT_EQ(sprite->GetOriginY(), 4);
    const SpriteRect box = sprite->GetBBox();
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.right, 29);
    EXPECT_EQ(box.bottom, 15);
    EXPECT_STREQ(Font_GetName(0), "fntHud");
    ASSERT_EQ(Shader_Count(), 2);
    EXPECT_EQ(Shader_Find("shGlow"), 1);

    // Code attaches to what runs it: object events, moments in time order,
    // the room's creation code.
    const std::pair<const CEvent*, int32_t> events[] = {{wall->GetOwnEvent(EVENT_STEP, 0), 1},
                                                        {wall->GetOwnEvent(EVENT_COLLISION, 2), 0}};
    for (const auto& [event, codeId] : events) {
        ASSERT_TRUE(event && event->code) << codeId;
        EXPECT_EQ(event->code->index, codeId);
    }
    EXPECT_EQ(wall->GetOwnEvent(EVENT_CREATE, 0), nullptr);
    CTimeLine* intro = TimeLine_Get(0);
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->GetCount(), 2);
    const std::pair<int32_t, int32_t> moments[] = {{30, 2}, {90, 0}};
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(intro->GetMomentTime(i), moments[i].first);
        const CEvent* event = reinterpret_cast<const CEvent*>(intro->GetMomentEvent(i));
        ASSERT_TRUE(event && event->code) << i;
        EXPECT_EQ(event->code->index, moments[i].second);
    }
    ASSERT_NE(Room_Get(2)->creation_code, nullptr);
    EXPECT_EQ(Room_Get(2)->creation_code->index, 3);
    EXPECT_EQ(Room_Get(0)->creation_code, nullptr);

    EXPECT_EQ(GameHeader_RoomAt(0), 0);
    EXPECT_EQ(GameHeader_RoomAt(1), 2);
    EXPECT_STREQ(Room_GetName(2), "titleroom");

    EXPECT_EQ(Code_Variable_FindGlobalName("event"), 3);
    EXPECT_EQ(Code_Variable_FindInstanceName("state"), 5);
    EXPECT_EQ(Code_Variable_FindInstanceName("hp"), 0);
    EXPECT_STREQ(Script_GetName(1), "scr_move");
}

// A shader's source= names its GLSL pair without the endings; the texts go
// into the record's desktop slots, which the runner compiles.
TEST_F(ManifestLink, AShaderCarriesTheTextsOfItsSourceFiles) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("manifest_shader_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string vertex = "void main() { gl_Position = vec4(0.0); }\n";
    const std::string fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    std::ofstream(dir / "glow.vsh") << vertex;
    std::ofstream(dir / "glow.fsh") << fragment;
    std::ofstream(dir / "empty.vsh") << vertex;
    std::ofstream(dir / "empty.fsh");
    std::string manifest = MANIFEST;
    const std::string glow = "shader shGlow 1\n";
    const std::string withSource = "shader shGlow 1 source=" + (dir / "glow").string() + "\n";
    manifest.replace(manifest.find(glow), glow.size(), withSource);
    const bool loaded = Load(manifest);
    std::string emptyError;
    try {
        BuildFromDescription(DESCRIPTION, ReadManifest("shader shE 0 source=" + (dir / "empty").string() + "\n"));
    } catch (const std::invalid_argument& error) {
        emptyError = error.what();
    }
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(loaded) << m_console.text;
    const ShaderRecord* withTexts = Shader_Get(1);
    ASSERT_NE(withTexts, nullptr);
    ASSERT_NE(withTexts->sources[IFF_Shader::GLSL_VERTEX], nullptr);
    ASSERT_NE(withTexts->sources[IFF_Shader::GLSL_FRAGMENT], nullptr);
    EXPECT_EQ(withTexts->sources[IFF_Shader::GLSL_VERTEX], vertex);
    EXPECT_EQ(withTexts->sources[IFF_Shader::GLSL_FRAGMENT], fragment);
    EXPECT_EQ(Shader_Get(0)->sources[IFF_Shader::GLSL_VERTEX], nullptr) << "no source=, no texts";
    EXPECT_EQ(emptyError, "shader shE: " + (dir / "empty.fsh").string() + " is empty");
}

// Placeholder frames and tiles each have a colour of their own, read back
// from the texture page at the entry the runner loaded for them (all on the
// first page: the runner has made no textures here, so entries still name
// no page of their own).
TEST_F(ManifestLink, EverySpriteFrameAndTileSetTileHasAColourOfItsOwn) {
    m_description = "header name=linked width=320 height=240 major=2\nroom_order 0\n";
    m_variables = {&m_x, nullptr};
    m_assets = {nullptr};
    ASSERT_TRUE(Load("sprite sWall 0 size=24x8 frames=300 mask=diamond separate=yes speed=12.5\n"
                     "sprite sBox 1 mask=rect\n"
                     "background tlSet 0 size=40x20 tile=8x8 border=1,1 columns=4 count=7 frames=3 frametime=250000\n"
                     "room initroom 0\n")) << m_console.text;
    CSprite* wall = Sprite_Get(0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetFrameCount(), 300);
    EXPECT_FLOAT_EQ(wall->GetPlaybackSpeed(), 12.5f);
    EXPECT_TRUE(wall->GetPrecise());
    EXPECT_FALSE(Sprite_Get(1)->GetPrecise()) << "a rectangle mask tests boxes only";
    for (int32_t frame : {0, 1, 2, 255, 256, 299}) {
        const TPageEntry* entry = wall->GetPageEntry(frame);
        ASSERT_NE(entry, nullptr) << frame;
        EXPECT_EQ(entry->boundingWidth, 24);
        EXPECT_EQ(entry->boundingHeight, 8);
        EXPECT_EQ(containerbytes::PagePixel(m_bytes, 0, entry->sourceX, entry->sourceY),
                  container::PlaceholderColour(frame))
            << frame;
    }

    const CBackground* set = Background_Get(0);
    ASSERT_NE(set, nullptr);
    const struct {
        const char* what;
        int64_t value, expected;
    } fields[] = {{"tile width", set->GetTileWidth(), 8},     {"tile height", set->GetTileHeight(), 8},
                  {"border x", set->GetBorderX(), 1},          {"border y", set->GetBorderY(), 1},
                  {"columns", set->GetTileColumns(), 4},        {"tiles", set->GetTileCount(), 7},
                  {"frames", set->GetFramesPerTile(), 3},       {"frame time", set->GetFrameTime(), 250000},
                  {"tile 2, frame 1", set->GetTileId(2 * 3 + 1), 3}, {"tile 6, frame 2", set->GetTileId(6 * 3 + 2), 1}};
    for (const auto& f : fields) EXPECT_EQ(f.value, f.expected) << f.what;
    const TPageEntry* entry = set->GetPageEntry();
    ASSERT_NE(entry, nullptr);
    // Tile 5 is the second row's second cell, inside its border.
    EXPECT_EQ(containerbytes::PagePixel(m_bytes, 0, entry->sourceX + 10 + 1, entry->sourceY + 10 + 1),
              container::PlaceholderColour(5));
}

TEST_F(ManifestLink, EveryReferenceResolvesByName) {
    ASSERT_TRUE(Load(MANIFEST)) << m_console.text;
    EXPECT_LT(m_x.id, VARIABLE_ID_USER_BASE);
    EXPECT_GE(m_state.id, VARIABLE_ID_USER_BASE);
    int32_t create = -1;
    ASSERT_TRUE(Code_Function_Find("instance_create", &create));
    EXPECT_EQ(m_create.id, create);
    const std::pair<const CompiledAssetRef*, int32_t> expected[] = {
        {&m_wall, 0}, {&m_sprite, 1}, {&m_title, 2}, {&m_sky, 1}, {&m_hit, 0}, {&m_intro, 0}, {&m_glow, 1}, {&m_hud, 0}};
    for (const auto& [ref, index] : expected) EXPECT_EQ(ref->id, index) << ref->name;
    EXPECT_FALSE(Logged("does not hold"));
}

TEST_F(ManifestLink, MissingVariablesAndAssetsFailTheLoadListingEveryName) {
    m_variables.insert(m_variables.begin(), &m_nowhere);
    m_assets.insert(m_assets.begin(), &m_ghost);
    std::string withoutState = MANIFEST;
    withoutState.erase(withoutState.find("instance state 5\n"), 17);
    EXPECT_FALSE(Load(withoutState));
    for (const char* line : {"  variable nowhere\n", "  variable state\n", "  object oGhost\n"})
        EXPECT_TRUE(Logged(line)) << line << m_console.text;
    EXPECT_EQ(m_ghost.id, -1);
    EXPECT_EQ(m_wall.id, 0) << "names after a missing one still resolve";
    // One fatal box names them all, and the game ends as on any load error.
    EXPECT_EQ(s_exitCode, 1);
    for (const char* line : {"Unable to find variable nowhere\n", "Unable to find variable state\n",
                             "Unable to find object oGhost\n"})
        EXPECT_NE(std::string(Error_LastText()).find(line), std::string::npos) << line << Error_LastText();
}

TEST_F(ManifestLink, AMissingBuiltinIsListedAndRaisesAnErrorNamingItWhenCalled) {
    m_functions.insert(m_functions.begin(), &m_unknown);
    ASSERT_TRUE(Load(MANIFEST)) << m_console.text;
    EXPECT_EQ(m_unknown.id, -1);
    EXPECT_TRUE(Logged("  built-in function no_such_builtin\n")) << m_console.text;
    EXPECT_EQ(s_exitCode, -1) << "a missing built-in only fails when it is called";

    ErrorCapture capture;
    DynValue result{};
    Builtin_CallByRef(nullptr, nullptr, &result, 0, m_unknown, nullptr);
    EXPECT_TRUE(capture.Raised());
}

TEST(Manifest, FaultsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"variables 2 2\nbogus x 1\n", "manifest line 2: unknown item \"bogus\""},
        {"variables 2 2\ninstance hp 2\n", "manifest line 2: hp: slot 2 lies outside the counts"},
        {"global score 0\n", "manifest line 1: score: slot 0 lies outside the counts"},
        {"object oA x\n", "manifest line 1: \"x\" is not a number"},
        {"object oA -1\n", "manifest line 1: an asset index is not negative"},
        {"object oA 0 depth\n", "manifest line 1: \"depth\" is not key=value"},
        {"sprite sA\n", "manifest line 1: sprite needs a name and an index"},
        {"code 1\n", "manifest line 1: code takes 2 fields"},
        {"event oA Tick 0 1\n", "manifest line 1: \"Tick\" is no event"},
        {"event oA Step -1 1\n", "manifest line 1: an event number is not negative"},
        {"moment tA 0 5\n", "manifest line 1: moment takes 4 fields"},
        {"object oA 0 colour=red\n", "manifest line 1: object oA: no property \"colour\""},
        {"background bA 0 speed=8\n", "manifest line 1: background bA: no property \"speed\""},
        {"sprite sA 0 size=8x8 size=8x8\n", "manifest line 1: sprite sA: size is given twice"},
        {"tile rA 1\n", "manifest line 1: tile needs a room, a number and a name"},
        {"tile rA 1 bA colour=red\n", "manifest line 1: tile rA 1: no property \"colour\""},
        {"object oA 65536\n", "manifest line 1: an asset index must be below 65536"},
        {"script s 65536 0\n", "manifest line 1: a script index must be below 65536"},
        {"script s 0 -1\n", "manifest line 1: a code id is not negative"},
    };
    for (const Case& c : cases) {
        try {
            ReadManifest(c.text);
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(Manifest, PropertiesTheWriterCannotUseStopTheBuild) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"object oA 0 parent=oNone\n", "object oA: parent oNone is no object of the manifest"},
        {"object oA 0 persistent=maybe\n", "object oA: persistent=maybe cannot be read"},
        {"sprite sA 0 size=16\n", "sprite sA: size=16 cannot be read"},
        {"room rA 0 speed=fast\n", "room rA: speed=fast cannot be read"},
        {"sprite sA 0 size=0x16\n", "sprite sA: size=0x16 is not a size above 0"},
        {"room rA 0 size=320x-1\n", "room rA: size=320x-1 is not a size above 0"},
        {"sprite sA 0 bbox=1,2,3\n", "sprite sA: bbox=1,2,3 cannot be read"},
        {"sprite sA 0 bbox=1,2,3,4,\n", "sprite sA: bbox=1,2,3,4, cannot be read"},
        {"sprite sA 0 bbox=9,0,2,8\n", "sprite sA: bbox=9,0,2,8 cannot be read"},
        {"object oA 0\nobject oB 0\n", "object oB: its name or its index 0 is taken twice"},
        {"room rA 0\nroom rA 1\n", "room rA: its name or its index 1 is taken twice"},
        {"script sA 0 0\nscript sB 0 1\n", "script sB: its index 0 is taken twice"},
        {"event oA Step 0 1\n", "event oA Step 0: oA is no object of the manifest"},
        {"object oA 0\nevent oA Step 0 1\nevent oA Step 0 2\n", "event oA Step 0: the object has that event twice"},
        {"code_count 4\nobject oA 0\nevent oA Draw 0 4\n", "event oA Draw 0: code id 4 lies outside the code table"},
        {"timeline tA 0\nmoment tA 0 5 1\nmoment tA 1 5 2\n", "moment tA 1: the time line has time 5 twice"},
        {"timeline tA 0\nmoment tA 0 -5 1\n", "moment tA 0: its number and time are not negative"},
        {"room rA 0\nroom_code rA 1\nroom_code rA 2\n", "room rA: it has creation code twice"},
        {"room_code rNone 1\n", "room rNone: rNone is no room of the manifest"},
        {"shader shA 1\n", "shader index 0 has no shader: shader indices run from 0 without gaps"},
        // Values no game could hold, named by their asset.
        {"background bA 0 size=-4x4\n", "background bA: size=-4x4 is not a size above 0"},
        {"sprite sA 0 frames=65536\n", "sprite sA: frames=65536 lies outside 1 … 65535"},
        {"sprite sA 0 frames=0\n", "sprite sA: frames=0 lies outside 1 … 65535"},
        {"sprite sA 0 polygon=0,0;4,4\n", "sprite sA: polygon=0,0;4,4 cannot be read"},
        {"sprite sA 0 polygon=0,0;4,;0,4\n", "sprite sA: polygon=0,0;4,;0,4 cannot be read"},
        {"sprite sA 0 mask=rect polygon=0,0;4,4;0,4\n", "sprite sA: polygon= shapes a precise mask, not mask=rect"},
        {"room rA 0\nbackground bA 0 size=32x16\ntile rA 10000001 bA src=16,0,17,16\n",
         "tile rA 10000001: src=16,0,17,16 lies outside its background bA of 32x16"},
        {"room rA 0\nbackground bA 0\ntile rA 10000001 bA src=-1,0,4,4\n",
         "tile rA 10000001: src=-1,0,4,4 lies outside its background bA of 16x16"},
        {"room rA 0\ntile rA 10000001 bNone\n", "tile rA 10000001: bNone is no background of the manifest"},
        {"room rA 0\nplace rA 100001 oNone\n", "place rA 100001: oNone is no object of the manifest"},
        {"object oA 0 sprite=sNone\n", "object oA: sprite sNone is no sprite of the manifest"},
        {"room rA 0\nroombg rA 8 bA\n", "roombg rA 8: slot 8 lies outside 0 … 7"},
        {"room rA 0\nroomview rA 0 view=0,0,-5,10\n", "roomview rA 0: view=0,0,-5,10 has a negative size"},
        {"background bA 0 size=32x16 tile=16x16 count=3\n", "background bA: tile sets need the newer container format"},
        {"sprite sA 0 speed=10\n", "sprite sA: speed= needs the newer container format, which has a playback speed"},
        {"audiogroup audiogroup_music 1\nsound sA 0 kind=plain group=audiogroup_music\n",
         "sound sA: a plain sound's data lies in its group's file, which the writer makes for group 0 only"},
        {"shader shA 0 source=/nonexistent/shA\n", "shader shA: /nonexistent/shA.vsh cannot be read"},
        {"font fA 0 face=NoSuchFace\n",
         "font fA: the font file /usr/share/fonts/truetype/dejavu/NoSuchFace.ttf cannot be read"},
    };
    for (const Case& c : cases) {
        try {
            BuildFromDescription(DESCRIPTION, ReadManifest(c.text));
            ADD_FAILURE() << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(Manifest, ADescriptionCannotListWhatTheManifestHolds) {
    struct Case {
        const char* description;
        const char* manifest;
        const char* message;
    };
    const Case cases[] = {
        {"variables 1 1 0\n", "variables 1 1\n", "the game's manifest holds the variables: the description cannot list them"},
        {"variable v -1 0\n", "variables 1 1\n", "the game's manifest holds the variables: the description cannot list them"},
        {"script s 0\n", "script t 0 0\n", "the game's manifest holds the scripts: the description cannot list them"},
        {"path p 0 0 4 0,0,100\n", "path q 0\n", "the game's manifest holds the paths: the description cannot list them"},
    };
    for (const Case& c : cases) {
        try {
            BuildFromDescription(std::string(DESCRIPTION) + c.description, ReadManifest(c.manifest));
            ADD_FAILURE() << c.description;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.description;
        }
    }
    // Scripts and paths the manifest leaves out still come from the description.
    EXPECT_NO_THROW(BuildFromDescription(std::string(DESCRIPTION) + "script s 0\npath p 0 0 4 0,0,100\n",
                                         ReadManifest("variables 1 1\n")));
}

}  // namespace
