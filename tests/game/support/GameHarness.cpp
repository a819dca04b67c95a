#include "game/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Code/Code_Function.h"
#include "Code/Code_Variable.h"
#include "ContainerRecords.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerWriter.h"
#include "IO/Gamepad_Class.h"
#include "IO/Gamepad_Map.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_Area.h"
#include "Main/Main_Messages.h"
#include "Main/Main_Paths.h"
#include "Object/Instance.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Command.h"
#include "Run/Run_State.h"
#include "Variable/Variable_BuiltIn_Routines.h"
#include "Runner/Runner_Error.h"
#include "Variable/Variable_Access.h"
#include "support/AudioFixtures.h"
#include "support/BuildPaths.h"

namespace gametest {

namespace {

constexpr int32_t FIRST_PLACED_ID = 100001;

// Name to index for one kind of asset; the errors name what is missing.
class Names {
public:
    template <class T>
    Names(const char* kind, const std::vector<T>& items) : m_kind(kind) {
        for (size_t i = 0; i < items.size(); ++i) m_index.emplace(items[i].name, int32_t(i));
    }
    // -1 for an empty name; a missing one is listed as an error.
    int32_t Find(const std::string& name, const std::string& user, std::vector<std::string>& errors) const {
        if (name.empty()) return -1;
        auto found = m_index.find(name);
        if (found != m_index.end()) return found->second;
        errors.push_back(user + " names the " + m_kind + " " + name + ", which the manifest does not hold");
        return -1;
    }

private:
    const char* m_kind;
    std::map<std::string, int32_t> m_index;
};

container::SpriteDesc SpriteOf(const SpriteEntry& entry) {
    container::SpriteDesc sprite;
    sprite.name = entry.name;
    sprite.width = entry.width;
    sprite.height = entry.height;
    sprite.originX = entry.originX;
    sprite.originY = entry.originY;
    const std::vector<int32_t> box = entry.bbox.value_or(std::vector<int32_t>{0, 0, entry.width - 1, entry.height - 1});
    sprite.bboxLeft = box.at(0);
    sprite.bboxTop = box.at(1);
    sprite.bboxRight = box.at(2);
    sprite.bboxBottom = box.at(3);
    sprite.precise = entry.precise;
    sprite.frames.assign(size_t(std::max(entry.frames, 0)), std::nullopt);
    if (entry.precise) sprite.masks.push_back(std::vector<uint8_t>(size_t(entry.width) * size_t(entry.height), 1));
    return sprite;
}

}  // namespace

BuiltContainer BuildContainer(const Manifest& manifest) {
    BuiltContainer built;
    std::vector<std::string>& errors = built.errors;
    const Names sprites("sprite", manifest.sprites);
    const Names objects("object", manifest.objects);

    std::vector<std::optional<container::SpriteDesc>> spriteDescs;
    for (const SpriteEntry& entry : manifest.sprites) {
        if (entry.bbox && entry.bbox->size() != 4) errors.push_back("sprite " + entry.name + ": a box needs four sides");
        spriteDescs.push_back(SpriteOf(entry));
    }
    if (!errors.empty()) return built;

    std::vector<std::optional<container::ObjectDesc>> objectDescs;
    for (const ObjectEntry& entry : manifest.objects) {
        container::ObjectDesc object;
        object.name = entry.name;
        const std::string user = "object " + entry.name;
        const int32_t sprite = sprites.Find(entry.sprite, user, errors);
        object.sprite = sprite < 0 ? 0xFFFFFFFFu : uint32_t(sprite);
        object.mask = sprites.Find(entry.mask, user, errors);
        const int32_t parent = objects.Find(entry.parent, user, errors);
        object.parent = parent < 0 ? IFF_Object::PARENT_NONE : parent;
        object.depth = entry.depth;
        object.persistent = entry.persistent;
        object.visible = entry.visible;
        object.solid = entry.solid;
        for (const EventEntry& e : entry.events) object.events.push_back({e.type, e.number, {e.code}});
        objectDescs.push_back(std::move(object));
    }

    std::vector<std::optional<container::RoomDesc>> roomDescs;
    int32_t nextId = FIRST_PLACED_ID;
    for (const RoomEntry& entry : manifest.rooms)
        for (const PlacedEntry& placed : entry.instances) nextId = std::max(nextId, placed.id + 1);
    for (const RoomEntry& entry : manifest.rooms) {
        container::RoomDesc room;
        room.name = entry.name;
        room.width = entry.width;
        room.height = entry.height;
        room.speed = entry.speed;
        room.persistent = entry.persistent;
        room.creationCode = entry.creationCode;
        for (const PlacedEntry& placed : entry.instances) {
            container::RoomInstanceDesc instance;
            instance.object = objects.Find(placed.object, "room " + entry.name, errors);
            instance.x = placed.x;
            instance.y = placed.y;
            instance.id = placed.id != 0 ? placed.id : nextId++;
            instance.code = placed.code;
            room.instances.push_back(instance);
        }
        roomDescs.push_back(std::move(room));
    }
    if (manifest.rooms.empty()) errors.push_back("the manifest holds no room to start in");
    if (!errors.empty()) return built;

    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.lastInstanceId = nextId;
    for (size_t i = 0; i < roomDescs.size(); ++i) header.roomOrder.push_back(int32_t(i));
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, {});
    container::WriteSprites(writer, spriteDescs, header.major >= 2);
    container::WriteObjects(writer, objectDescs, header.bytecodeVersion);
    container::WriteRooms(writer, roomDescs, header.bytecodeVersion);
    built.bytes = writer.Build();
    return built;
}

double GameHarness::s_fpsReal = GameHarness::DEFAULT_FPS_REAL;

GameHarness::GameHarness()
    : m_padButtons(GAMEPAD_CONTROLLER_SLOTS), m_previousAssetRefs(g_CompiledAssetRefs) {
    m_link.SetSlots(16, 16);
    s_fpsReal = DEFAULT_FPS_REAL;
}

GameHarness::~GameHarness() {
    m_runner.End();
    if (!m_folderRoot.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folderRoot, ignored);
        if (m_previousDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        Main_ForgetSavePrePend();
        SaveArea_Reset();
    }
    if (m_fpsRealId >= 0 && m_fpsRealId < g_BuiltinVariableCount &&
        g_BuiltinVariables[m_fpsRealId].getter == GetFpsReal)
        g_BuiltinVariables[m_fpsRealId].getter = m_fpsRealGetter;
    IO_Clear();
    // A fatal error shown by this game must not silence the next one's.
    g_FatalErrorShown = false;
    Messages_Reset();
    g_CompiledAssetRefs = m_previousAssetRefs;
}

int32_t GameHarness::Code(const char* name, CompiledEventFunction function) {
    m_ownEntries = true;
    return m_link.AddEvent(name, function);
}

int32_t GameHarness::Script(const char* name, CompiledScriptFunction function) {
    m_ownEntries = true;
    return m_link.AddScript(name, function);
}

bool GameHarness::Boot(const Manifest& manifest) {
    BuiltContainer built = BuildContainer(manifest);
    for (const std::string& error : built.errors) ADD_FAILURE() << error;
    if (!built.errors.empty()) return false;
    m_manifest = manifest;
    return BootContainer(std::move(built.bytes));
}

void GameHarness::UseGameLink() {
    if (m_gameLink) return;
    m_gameLink = true;
    // The game's entries must keep their own ids.
    EXPECT_FALSE(m_ownEntries) << "the game's link is taken before the test adds code entries";
    CompiledGameLink game{};
    CompiledGameLink_Init(&game);
    // The game's record also names its asset references; the harness hands
    // them to the loader itself, with any the test adds.
    CompiledAssetRef** gameAssets = g_CompiledAssetRefs;
    g_CompiledAssetRefs = m_previousAssetRefs;
    m_link.SetSlots(game.globalSlots, game.instanceSlots);
    for (int32_t i = 0; i < game.codeCount; ++i)
        m_link.AddEvent(game.codeTable[i].name, reinterpret_cast<CompiledEventFunction>(game.codeTable[i].function));
    for (CompiledVariableRef** ref = game.variableRefs; ref && *ref; ++ref) m_link.AddVariableRef(*ref);
    for (CompiledFunctionRef** ref = game.functionRefs; ref && *ref; ++ref) m_link.AddFunctionRef(*ref);
    for (CompiledAssetRef** ref = gameAssets; ref && *ref; ++ref) AddAssetRef(*ref);
}

bool GameHarness::BootGame(const char* firstRoom) {
    UseGameLink();
    std::ifstream in(kGameLinkManifest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        container::Manifest manifest = container::ReadManifest(text.str());
        AddLines(manifest, container::ReadManifest(m_gameLines));
        return BootFromManifest(manifest, firstRoom, false);
    } catch (const std::exception& e) {
        ADD_FAILURE() << kGameLinkManifest << ": " << e.what();
        return false;
    }
}

bool GameHarness::BootManifest(const std::string& text, bool newFormat, const char* firstRoom) {
    try {
        return BootFromManifest(container::ReadManifest(text), firstRoom, newFormat);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return false;
    }
}

// A test's event stands in for the game's own event of that object, as a
// script fake stands in for the script, and a test's asset for the game's
// asset of that name; the test's code entries follow the game's.
void GameHarness::AddLines(container::Manifest& manifest, const container::Manifest& lines) {
    for (const container::ManifestEvent& added : lines.events)
        std::erase_if(manifest.events, [&](const container::ManifestEvent& e) {
            return e.object == added.object && e.event == added.event && e.number == added.number;
        });
    manifest.events.insert(manifest.events.end(), lines.events.begin(), lines.events.end());
    for (const container::ManifestAsset& added : lines.assets)
        std::erase_if(manifest.assets, [&](const container::ManifestAsset& a) {
            return a.kind == added.kind && a.name == added.name;
        });
    manifest.assets.insert(manifest.assets.end(), lines.assets.begin(), lines.assets.end());
    manifest.parts.insert(manifest.parts.end(), lines.parts.begin(), lines.parts.end());
    manifest.codeCount = std::max(manifest.codeCount, m_link.Record()->codeCount);
}

// The first room is the named one, or the lowest index; the others follow in
// their index order.
bool GameHarness::BootFromManifest(const container::Manifest& manifest, const char* firstRoom, bool newFormat) {
    std::vector<int32_t> rooms;
    int32_t first = -1;
    for (const container::ManifestAsset& asset : manifest.assets) {
        if (asset.kind != "room") continue;
        rooms.push_back(asset.index);
        if (firstRoom && asset.name == firstRoom) first = asset.index;
    }
    std::sort(rooms.begin(), rooms.end());
    if (!firstRoom && !rooms.empty()) first = rooms.front();
    if (first < 0) {
        ADD_FAILURE() << "the manifest holds no room " << (firstRoom ? firstRoom : "at all");
        return false;
    }
    container::HeaderDesc header;
    if (newFormat) header.major = IFF_Header::FIRST_NEW_FORMAT_MAJOR;
    header.roomOrder.push_back(first);
    for (int32_t room : rooms)
        if (room != first) header.roomOrder.push_back(room);
    container::ContainerWriter writer;
    container::WriteManifest(writer, header, manifest);
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, {});
    return BootContainer(writer.Build());
}

bool GameHarness::BootContainer(std::vector<uint8_t> bytes) {
    g_CompiledAssetRefs = m_assetRefs.data();
    if (m_folder.empty()) {
        m_runner.Boot(std::move(bytes), m_link);
    } else {
        PutFile("data.win", std::string(bytes.begin(), bytes.end()));
        Main_ForgetSavePrePend();
        m_link.SetContainer({});
        m_runner.BootCommandLine(m_link, ("kt4v -game " + m_folder + "data.win").c_str());
    }
    PinFpsReal();
    EXPECT_TRUE(m_runner.Running()) << "exit " << m_runner.Exited() << " " << m_runner.ExitCode() << "\n"
                                    << m_runner.GameConsole() << m_runner.RunnerConsole();
    return m_runner.Running();
}

const std::string& GameHarness::GameFolder() {
    if (!m_folder.empty()) return m_folder;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome) m_previousDataHome = dataHome;
    std::string pattern = (std::filesystem::temp_directory_path() / "kt4v_game_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a game folder from " << pattern;
        return m_folder;
    }
    m_folderRoot = pattern;
    // The save folder is <per-user data folder>/<game name>/.
    m_folder = m_folderRoot + "/game/";
    std::filesystem::create_directories(m_folder);
    setenv("XDG_DATA_HOME", m_folderRoot.c_str(), 1);
    return m_folder;
}

void GameHarness::PutFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = GameFolder() + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    EXPECT_TRUE(out.flush()) << "cannot write " << path;
}

void GameHarness::PutOggTrack(const std::string& name, double seconds) {
    constexpr int RATE = 22050;
    const std::vector<uint8_t> track = EncodeOggSine(RATE, 1, int(seconds * RATE), 440.0, 0.25);
    PutFile(name, std::string(track.begin(), track.end()));
}

int GameHarness::Step(int frames) {
    int ran = 0;
    while (ran < frames && m_runner.Running()) {
        FeedPads();
        PinFpsReal();
        ran += m_runner.Step(1);
    }
    return ran;
}

// The built-in table is registered again when the game restarts, so the
// pin is checked before every frame.
void GameHarness::PinFpsReal() {
    const int32_t id = Variable_BuiltIn_Find("fps_real");
    if (id < 0 || g_BuiltinVariables[id].getter == GetFpsReal) return;
    m_fpsRealId = id;
    m_fpsRealGetter = g_BuiltinVariables[id].getter;
    g_BuiltinVariables[id].getter = GetFpsReal;
}

bool GameHarness::GetFpsReal(CInstance*, int32_t, DynValue* out) {
    builtin::Result(out, s_fpsReal);
    return true;
}

int32_t GameHarness::Create(const char* object, double x, double y) {
    const int32_t index = Object_Find(object);
    EXPECT_GE(index, 0) << "no object " << object;
    CInstance* made = index >= 0 ? Command_Create(index, float(x), float(y)) : nullptr;
    return made ? made->id : -4;
}

void GameHarness::KeyDown(int32_t key) { IO_OnKeyDown(key, false); }
void GameHarness::KeyUp(int32_t key) { IO_OnKeyUp(key); }

void GameHarness::ButtonDown(int32_t slot, int32_t button) {
    ASSERT_TRUE(slot >= 0 && slot < GAMEPAD_CONTROLLER_SLOTS) << slot;
    std::vector<float>& held = m_padButtons[size_t(slot)];
    if (held.empty()) held.assign(GAMEPAD_CONTROLLER_BUTTONS, 0.0f);
    const int32_t index = Gamepad_MapButton(slot, button);
    ASSERT_TRUE(index >= 0 && index < GAMEPAD_CONTROLLER_BUTTONS) << button;
    held[size_t(index)] = 1.0f;
}

void GameHarness::ButtonUp(int32_t slot, int32_t button) {
    ASSERT_TRUE(slot >= 0 && slot < GAMEPAD_CONTROLLER_SLOTS) << slot;
    std::vector<float>& held = m_padButtons[size_t(slot)];
    const int32_t index = Gamepad_MapButton(slot, button);
    if (index >= 0 && size_t(index) < held.size()) held[size_t(index)] = 0.0f;
}

// The runner polls only the pads a device drives; the harness's pads have
// none, so their values are handed over once before every frame, which is
// where the poll would have put them.
void GameHarness::FeedPads() {
    for (int32_t slot = 0; slot < GAMEPAD_CONTROLLER_SLOTS; ++slot) {
        const std::vector<float>& held = m_padButtons[size_t(slot)];
        if (held.empty()) continue;
        CGamepad* pad = Gamepad_Get(slot);
        if (!pad) {
            ADD_FAILURE() << "the runner made no gamepad slot " << slot;
            return;
        }
        if (!pad->m_connected) {
            pad->SetDescription("Test Controller");
            pad->SetConnected(true);
        }
        std::vector<float> buttons(size_t(pad->m_buttonCount), 0.0f);
        for (size_t b = 0; b < held.size() && b < buttons.size(); ++b) buttons[b] = held[b];
        std::vector<float> axes(size_t(pad->m_axisCount), 0.0f);
        pad->Update(buttons.data(), axes.data());
    }
}

int32_t GameHarness::ObjectIndex(const char* name) const { return Object_Find(name); }
int32_t GameHarness::RoomIndex(const char* name) const { return Room_Find(name); }
int32_t GameHarness::CurrentRoom() const { return Run_RoomIndex; }
CInstance* GameHarness::Instance(int32_t id) const { return Instance_FindById(id); }

std::vector<CInstance*> GameHarness::InstancesOf(const char* object) const {
    std::vector<CInstance*> found;
    const int32_t index = Object_Find(object);
    EXPECT_GE(index, 0) << "no object " << object;
    if (index < 0 || !Run_CurrentRoom) return found;
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) {
        if (i->marked || i->deactivated) continue;
        const CObject* own = Object_FindByIndex(i->object_index);
        if (i->object_index == index || (own && own->IsDescendantOf(index))) found.push_back(i);
    }
    return found;
}

DynValue GameHarness::Slot(int32_t instanceId, int32_t slot, int32_t arrayIndex) const {
    DynValue out = Value_Undefined();
    CInstance* instance = Instance_FindById(instanceId);
    if (instance && !Variable_GetById(instance, VARIABLE_ID_USER_BASE + slot, arrayIndex, &out)) out = Value_Undefined();
    return out;
}

DynValue GameHarness::Slot(const char* object, int32_t slot, size_t nth) const {
    const std::vector<CInstance*> instances = InstancesOf(object);
    if (nth >= instances.size()) return Value_Undefined();
    return Slot(instances[nth]->id, slot);
}

DynValue GameHarness::Builtin(int32_t instanceId, const char* name, int32_t arrayIndex) const {
    DynValue out = Value_Undefined();
    const int32_t id = Code_Variable_Find(name);
    EXPECT_TRUE(id >= 0 && id < VARIABLE_ID_USER_BASE) << "no built-in variable " << name;
    CInstance* instance = Instance_FindById(instanceId);
    if (instance && id >= 0 && !Variable_GetById(instance, id, arrayIndex, &out)) out = Value_Undefined();
    return out;
}

DynValue GameHarness::Global(int32_t slot, int32_t arrayIndex) const {
    DynValue out = Value_Undefined();
    if (!Variable_GetGlobalById(VARIABLE_ID_USER_BASE + slot, arrayIndex, &out)) out = Value_Undefined();
    return out;
}

std::vector<std::string> GameHarness::GameConsoleLines() const {
    std::vector<std::string> lines;
    std::istringstream in(m_runner.GameConsole());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

DynValue GameHarness::CallBuiltin(const char* name, std::vector<DynValue> args, CInstance* self) {
    int32_t id = -1;
    EXPECT_TRUE(Code_Function_Find(name, &id)) << name;
    std::vector<DynValue*> pointers;
    for (DynValue& a : args) pointers.push_back(&a);
    DynValue result = Value_Undefined();
    if (id >= 0) Builtin_CallById(self, self, &result, int(args.size()), id, pointers.data());
    for (DynValue& a : args) Value_Release(&a);
    return result;
}

double GameHarness::Real(DynValue value) {
    double real = std::nan("");
    switch (Value_Kind(&value)) {
    case VALUE_REAL:
    case VALUE_BOOL: real = value.real; break;
    case VALUE_INT32: real = value.i32; break;
    case VALUE_INT64: real = double(value.i64); break;
    default: break;
    }
    Value_Release(&value);
    return real;
}

std::string GameHarness::Text(DynValue value) {
    std::string text;
    if (Value_Kind(&value) == VALUE_STRING) {
        const char* chars = Value_GetStringText(&value);
        text = chars ? chars : "";
    } else {
        text = "<kind " + std::to_string(Value_Kind(&value)) + ">";
    }
    Value_Release(&value);
    return text;
}

}  // namespace gametest
