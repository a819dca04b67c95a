// A game booted in the test process, display-less, in one of two ways:
// - the game as kt4v carries it (BootGame): the compiled game's own link
//   record (code table, references, slot counts) on a container built from
//   the game's merged manifest (its objects with parents, depths and
//   persistence, its rooms, and placeholder sprites with the sizes and
//   origins the manifest knows), entering the room the test names first;
// - a small test manifest (Boot): sprites with their sizes, origins and
//   masks, objects with parents, depths and persistence, and rooms with
//   placed instances, whose events and scripts are C++ functions of the
//   harness's own code table.
// - a manifest in the generator's own format (BootManifest), every asset
//   property the game's fragments can give, with code ids from Code.
// A test may give the game a folder of its own (GameFolder): the harness
// then boots the container as a file in it, so it is the game folder and
// the save folder, holding what the scenario put there.
// Frames are stepped on the harness clock, so the measured frame rate is the
// room speed, and fps_real reads a value the test pins; keys and gamepad
// buttons are held and let go between frames; any instance's variables, the
// globals and the console lines can be read at any time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Value.h"
#include "Variable/Variable_BuiltIn.h"
#include "support/RunnerHarness.h"
#include "support/TestLink.h"

class CInstance;

namespace container {
struct Manifest;
}

namespace gametest {

// Placeholder sprite: no picture, only what collisions and origins need.
struct SpriteEntry {
    std::string name;
    int32_t width = 16, height = 16;
    int32_t originX = 0, originY = 0;
    // The collision box (left, top, right, bottom) when it is not the whole image.
    std::optional<std::vector<int32_t>> bbox{};
    // Precise masks get one fully solid frame mask of the sprite's size.
    bool precise = false;
    // Frames without pictures: the count drives animation ends and wraps.
    int32_t frames = 1;
};

struct EventEntry {
    int32_t type;
    uint32_t number;
    int32_t code;  // a code id returned by GameHarness::Code
};

struct ObjectEntry {
    std::string name;
    std::string parent{};  // empty: none
    std::string sprite{};  // empty: none
    std::string mask{};    // empty: the sprite's own
    int32_t depth = 0;
    bool persistent = false;
    bool visible = true;
    bool solid = false;
    std::vector<EventEntry> events{};
};

struct PlacedEntry {
    std::string object;
    int32_t x = 0, y = 0;
    int32_t id = 0;     // 0: the next free id from 100,001
    int32_t code = -1;  // instance creation code
};

struct RoomEntry {
    std::string name;
    int32_t width = 640, height = 480;
    int32_t speed = 30;
    bool persistent = false;
    int32_t creationCode = -1;
    std::vector<PlacedEntry> instances{};
};

// Indices follow the order of each list; the first room is entered first.
struct Manifest {
    std::vector<SpriteEntry> sprites;
    std::vector<ObjectEntry> objects;
    std::vector<RoomEntry> rooms;
};

// A built container, or the names it could not resolve.
struct BuiltContainer {
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
};
BuiltContainer BuildContainer(const Manifest& manifest);

class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Code-table entries; they keep their ids for the whole harness.
    int32_t Code(const char* name, CompiledEventFunction function);
    int32_t Script(const char* name, CompiledScriptFunction function);
    TestLink& Link() { return m_link; }
    // An asset reference the loader resolves by name, as it resolves the
    // game's own; it must outlive the harness.
    void AddAssetRef(CompiledAssetRef* ref) { m_assetRefs.insert(m_assetRefs.end() - 1, ref); }
    // Slot counts of the link record (user variables of instances and globals).
    void SetSlots(int32_t globalSlots, int32_t instanceSlots) { m_link.SetSlots(globalSlots, instanceSlots); }

    // Builds the container and starts the game: the first room is entered
    // by the first frame. False (with the reasons added as test failures)
    // when the manifest names something it does not hold.
    bool Boot(const Manifest& manifest);

    // Takes the compiled game's link record: its code table, its variable,
    // function and asset references and its slot counts. Entries added with
    // Code and Script afterwards follow the game's own ids.
    void UseGameLink();
    // The game as kt4v plays it: the game's link (taken when not yet) on a
    // container built from the game's merged manifest, entering `firstRoom`
    // first; the other rooms follow in their index order. False, with the
    // reasons as test failures, when the manifest cannot be read, lacks the
    // room, or the game does not start.
    bool BootGame(const char* firstRoom = "initroom");
    // Lines in the generator's manifest format that BootGame adds to the
    // game's own: instances a scenario places in the game's rooms ("place
    // ROOM ID OBJECT at=X,Y"), assets of its own or in place of the game's
    // (a room of the size a scenario needs), and events of objects whose owners have not
    // built them or that the test fakes, run by the test's code entries
    // ("event OBJECT EVENT NUMBER CODE_ID", the id from Code after
    // UseGameLink), in place of the game's own event.
    void AddGameLines(const std::string& lines) { m_gameLines += lines; }
    // A manifest in the generator's format (the lines of link.manifest; see
    // tools/gen/gen_link.py), its events and moments naming code ids from
    // Code, booted with the harness's link; the room of the lowest index is
    // entered first, or `firstRoom` when given. `newFormat` writes the newer
    // container format, which tile sets, tile layers and playback speeds
    // need. False, with the writer's reason as a test failure, when the
    // manifest is refused.
    bool BootManifest(const std::string& text, bool newFormat = false, const char* firstRoom = nullptr);
    // Starts the game on a container built elsewhere (the demo's), with the
    // harness's link.
    bool BootContainer(std::vector<uint8_t> bytes);

    // The test's own game folder (its full path, ending with "/"), made on
    // first use and removed with the harness. Every game booted from then
    // on is read from it as "data.win", so it is the game folder; and it is
    // the save folder of a game named "game", as every container the
    // harness builds is.
    const std::string& GameFolder();
    // A file of the game folder (an options file, language texts, a save).
    void PutFile(const std::string& name, const std::string& bytes);
    // A streamed track for the game folder: `seconds` of a quiet tone as Ogg
    // Vorbis.
    void PutOggTrack(const std::string& name, double seconds = 1.0);

    // The value fps_real reads from now on: a fast machine's rate until a
    // test says otherwise.
    static constexpr double DEFAULT_FPS_REAL = 1000.0;
    void SetFpsReal(double fps) { s_fpsReal = fps; }

    // Makes an instance of the object in the current room as compiled code
    // does (its Create event runs); its id, or -4 (noone) when none was made.
    int32_t Create(const char* object, double x, double y);
    // Runs up to `frames` frames, fewer when the game stops; how many ran.
    int Step(int frames);
    bool Running() const { return m_runner.Running(); }
    void End() { m_runner.End(); }
    const RunnerHarness& Runner() const { return m_runner; }

    // Input held from the next frame on, until let go.
    void KeyDown(int32_t key);
    void KeyUp(int32_t key);
    // Gamepad slots 0 to 3: the pad reads as connected from the next frame
    // on, with the button held (value 1) or let go. Buttons are named as
    // scripts name them (GP_FACE1 ...), or by the pad's own index below GP_FIRST.
    void ButtonDown(int32_t slot, int32_t button);
    void ButtonUp(int32_t slot, int32_t button);

    // Lookups in the running game.
    int32_t ObjectIndex(const char* name) const;
    int32_t RoomIndex(const char* name) const;
    int32_t CurrentRoom() const;
    CInstance* Instance(int32_t id) const;
    // The live instances of the current room whose object is `object` or a
    // descendant of it, in the room's order.
    std::vector<CInstance*> InstancesOf(const char* object) const;

    // Variable reads; a missing instance or unset variable gives undefined.
    // Each returned value is the caller's (Value_Release it, or use the
    // Real/Text forms).
    DynValue Slot(int32_t instanceId, int32_t slot, int32_t arrayIndex = ARRAY_INDEX_NONE) const;
    DynValue Slot(const char* object, int32_t slot, size_t nth = 0) const;
    DynValue Builtin(int32_t instanceId, const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE) const;
    DynValue Global(int32_t slot, int32_t arrayIndex = ARRAY_INDEX_NONE) const;
    // A built-in called by name as compiled code calls it, `self` being self
    // and other; the arguments are released, the result is the caller's.
    static DynValue CallBuiltin(const char* name, std::vector<DynValue> args, CInstance* self = nullptr);
    // A number's value (reals, bools and integers), NaN for any other kind;
    // the value is released.
    static double Real(DynValue value);
    // A value's text for strings, "<kind N>" otherwise; the value is released.
    static std::string Text(DynValue value);

    // The game's console (its debug messages and error reports) and the
    // runner's, each split into lines.
    std::vector<std::string> GameConsoleLines() const;
    std::vector<std::string> RunnerConsoleLines() const { return m_runner.RunnerLines(); }
    std::string GameConsole() const { return m_runner.GameConsole(); }
    const std::vector<std::string>& MessageBoxes() const { return m_runner.MessageBoxes(); }
    bool Exited() const { return m_runner.Exited(); }
    int ExitCode() const { return m_runner.ExitCode(); }

private:
    bool BootFromManifest(const container::Manifest& manifest, const char* firstRoom, bool newFormat);
    void AddLines(container::Manifest& manifest, const container::Manifest& lines);
    void FeedPads();
    void PinFpsReal();
    static bool GetFpsReal(CInstance* self, int32_t arrayIndex, DynValue* out);

    RunnerHarness m_runner;
    TestLink m_link;
    Manifest m_manifest;
    std::string m_gameLines;
    std::vector<std::vector<float>> m_padButtons;
    std::vector<CompiledAssetRef*> m_assetRefs{nullptr};  // null-terminated
    CompiledAssetRef** m_previousAssetRefs;
    bool m_gameLink = false;
    bool m_ownEntries = false;
    // The game folder's parent, which stands for the per-user data folder
    // while the harness lives; the value it replaced.
    std::string m_folderRoot;
    std::string m_folder;
    std::optional<std::string> m_previousDataHome;
    // The fps_real entry's own getter while the harness pins it.
    int32_t m_fpsRealId = -1;
    BuiltinVariableGetter m_fpsRealGetter = nullptr;
    static double s_fpsReal;
};

}  // namespace gametest
