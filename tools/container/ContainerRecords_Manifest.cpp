#include "ContainerRecords_Manifest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Fonts.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Paths.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerRecords_Shaders.h"
#include "ContainerRecords_Sounds.h"
#include "ContainerRecords_Sprites.h"

namespace container {

namespace {

// Indices size the writer's tables: a typing slip must not ask for gigabytes.
constexpr int32_t MAX_INDEX = 65536;

[[noreturn]] void Fault(int line, const std::string& what) {
    throw std::invalid_argument("manifest line " + std::to_string(line) + ": " + what);
}

int32_t Int(int line, std::string_view text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Fault(line, "\"" + std::string(text) + "\" is not a number");
    return value;
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// The kinds of asset and the properties the writer stores for each.
struct KindKeys {
    const char* kind;
    std::initializer_list<const char*> keys;
};
const KindKeys KIND_KEYS[] = {
    {"object", {"parent", "depth", "persistent", "visible", "solid", "sprite", "mask"}},
    {"sprite", {"size", "origin", "bbox"}},
    {"sound", {}},
    {"room", {"size", "speed", "persistent"}},
    {"background", {}},
    {"font", {}},
    {"shader", {}},
    {"timeline", {}},
    {"path", {}},
};

const KindKeys* FindKind(std::string_view kind) {
    for (const KindKeys& known : KIND_KEYS)
        if (kind == known.kind) return &known;
    return nullptr;
}

bool KnownKey(const KindKeys& kind, std::string_view key) {
    for (const char* known : kind.keys)
        if (key == known) return true;
    return false;
}

// The object events by the word of their function names, in the order of
// their type numbers.
const char* const EVENT_NAMES[] = {"Create", "Destroy", "Alarm", "Step", "Collision", "Keyboard",
                                   "Mouse",  "Other",   "Draw",  "KeyPress", "KeyRelease", "Trigger"};

int32_t EventType(std::string_view name) {
    for (size_t i = 0; i < std::size(EVENT_NAMES); ++i)
        if (name == EVENT_NAMES[i]) return int32_t(i);
    return -1;
}

// The slots of one kind, filled from the manifest by index. Two assets of a
// kind on one index, or under one name, would leave one of them unreachable.
template <typename Desc>
std::vector<std::optional<Desc>> Slots(const Manifest& manifest, std::string_view kind) {
    std::vector<std::optional<Desc>> slots;
    std::map<std::string_view, int32_t> names;
    for (const ManifestAsset& asset : manifest.assets) {
        if (asset.kind != kind) continue;
        if (asset.index < 0 || asset.index >= MAX_INDEX)
            throw std::invalid_argument(asset.kind + " " + asset.name + ": index " + std::to_string(asset.index) +
                                        " lies outside 0 … " + std::to_string(MAX_INDEX - 1));
        if (size_t(asset.index) >= slots.size()) slots.resize(size_t(asset.index) + 1);
        if (slots[size_t(asset.index)] || !names.emplace(asset.name, asset.index).second)
            throw std::invalid_argument(asset.kind + " " + asset.name + ": its name or its index " +
                                        std::to_string(asset.index) + " is taken twice");
        slots[size_t(asset.index)].emplace();
    }
    return slots;
}

class Properties {
public:
    explicit Properties(const ManifestAsset& asset) : m_asset(asset) {}

    const std::string* Get(const char* key) const {
        auto found = m_asset.properties.find(key);
        return found == m_asset.properties.end() ? nullptr : &found->second;
    }
    std::optional<bool> Flag(const char* key) const {
        const std::string* value = Get(key);
        if (!value) return std::nullopt;
        if (*value == "yes") return true;
        if (*value == "no") return false;
        Fail(key, *value);
    }
    std::optional<int32_t> Number(const char* key) const {
        const std::string* value = Get(key);
        if (!value) return std::nullopt;
        int32_t number = 0;
        auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
        if (error != std::errc() || end != value->data() + value->size()) Fail(key, *value);
        return number;
    }
    // "L,T,R,B" (bounding boxes).
    std::optional<std::array<int32_t, 4>> Box(const char* key) const {
        const std::string* value = Get(key);
        if (!value) return std::nullopt;
        std::array<int32_t, 4> box{};
        const char* at = value->data();
        const char* end = value->data() + value->size();
        for (size_t i = 0; i < box.size(); ++i) {
            auto [next, error] = std::from_chars(at, end, box[i]);
            const bool last = i + 1 == box.size();
            if (error != std::errc() || (last ? next != end : next == end || *next != ',')) Fail(key, *value);
            at = next + 1;
        }
        if (box[0] > box[2] || box[1] > box[3]) Fail(key, *value);
        return box;
    }
    // "AxB" (sizes) or "A,B" (origins), split at `separator`.
    std::optional<std::pair<int32_t, int32_t>> Pair(const char* key, char separator) const {
        const std::string* value = Get(key);
        if (!value) return std::nullopt;
        size_t cut = value->find(separator);
        int32_t a = 0, b = 0;
        const char* text = value->data();
        if (cut == std::string::npos || std::from_chars(text, text + cut, a).ptr != text + cut ||
            std::from_chars(text + cut + 1, text + value->size(), b).ptr != text + value->size())
            Fail(key, *value);
        return std::make_pair(a, b);
    }
    // "WxH", both above 0.
    std::optional<std::pair<int32_t, int32_t>> Size(const char* key) const {
        const auto size = Pair(key, 'x');
        if (size && (size->first <= 0 || size->second <= 0)) Fail(key, *Get(key));
        return size;
    }
    // The index of the named asset of `kind`; -1 for "none".
    int32_t Index(const char* key, const char* kind, const std::map<std::string, int32_t>& indices) const {
        const std::string* value = Get(key);
        if (!value || *value == "none") return -1;
        auto found = indices.find(*value);
        if (found == indices.end())
            throw std::invalid_argument(m_asset.kind + " " + m_asset.name + ": " + key + " " + *value + " is no " + kind +
                                        " of the manifest");
        return found->second;
    }

private:
    [[noreturn]] void Fail(const char* key, const std::string& value) const {
        throw std::invalid_argument(m_asset.kind + " " + m_asset.name + ": " + key + "=" + value + " cannot be read");
    }
    const ManifestAsset& m_asset;
};

std::map<std::string, int32_t> IndicesOf(const Manifest& manifest, std::string_view kind) {
    std::map<std::string, int32_t> indices;
    for (const ManifestAsset& asset : manifest.assets)
        if (asset.kind == kind) indices.emplace(asset.name, asset.index);
    return indices;
}

void CheckCodeId(const Manifest& manifest, const std::string& what, int32_t codeId) {
    if (codeId < 0 || (manifest.codeCount > 0 && codeId >= manifest.codeCount))
        throw std::invalid_argument(what + ": code id " + std::to_string(codeId) + " lies outside the code table");
}

// Gives objects their events, time lines their moments and rooms their
// creation code, each entry running one function of the code table.
void AttachCode(const Manifest& manifest, std::vector<std::optional<ObjectDesc>>& objects,
                std::vector<std::optional<TimeLineDesc>>& timeLines, std::vector<std::optional<RoomDesc>>& rooms) {
    const std::map<std::string, int32_t> objectIndices = IndicesOf(manifest, "object");
    const std::map<std::string, int32_t> timeLineIndices = IndicesOf(manifest, "timeline");
    const std::map<std::string, int32_t> roomIndices = IndicesOf(manifest, "room");
    auto indexOf = [](const std::map<std::string, int32_t>& indices, const std::string& name, const char* kind,
                      const std::string& what) {
        auto found = indices.find(name);
        if (found == indices.end()) throw std::invalid_argument(what + ": " + name + " is no " + kind + " of the manifest");
        return size_t(found->second);
    };

    for (const ManifestEvent& e : manifest.events) {
        const std::string what = "event " + e.object + " " + e.event + " " + std::to_string(e.number);
        CheckCodeId(manifest, what, e.codeId);
        const int32_t type = EventType(e.event);
        if (type < 0) throw std::invalid_argument(what + ": \"" + e.event + "\" is no event");
        ObjectDesc& object = *objects[indexOf(objectIndices, e.object, "object", what)];
        for (const ObjectEventDesc& listed : object.events)
            if (listed.type == type && listed.number == uint32_t(e.number))
                throw std::invalid_argument(what + ": the object has that event twice");
        object.events.push_back(ObjectEventDesc{type, uint32_t(e.number), {e.codeId}});
    }
    // The runner looks events up within their type's list; keep each list in
    // number order whatever order the manifest lists them in.
    for (std::optional<ObjectDesc>& object : objects)
        if (object)
            std::stable_sort(object->events.begin(), object->events.end(), [](const auto& a, const auto& b) {
                return a.type != b.type ? a.type < b.type : a.number < b.number;
            });

    for (const ManifestMoment& m : manifest.moments) {
        const std::string what = "moment " + m.timeLine + " " + std::to_string(m.number);
        CheckCodeId(manifest, what, m.codeId);
        if (m.number < 0 || m.time < 0) throw std::invalid_argument(what + ": its number and time are not negative");
        TimeLineDesc& timeLine = *timeLines[indexOf(timeLineIndices, m.timeLine, "time line", what)];
        for (const MomentDesc& listed : timeLine.moments)
            if (listed.time == m.time) throw std::invalid_argument(what + ": the time line has time " + std::to_string(m.time) + " twice");
        timeLine.moments.push_back(MomentDesc{m.time, {m.codeId}});
    }
    // Moments run in time order.
    for (std::optional<TimeLineDesc>& timeLine : timeLines)
        if (timeLine)
            std::sort(timeLine->moments.begin(), timeLine->moments.end(),
                      [](const MomentDesc& a, const MomentDesc& b) { return a.time < b.time; });

    for (const auto& [room, codeId] : manifest.roomCode) {
        const std::string what = "room " + room;
        CheckCodeId(manifest, what, codeId);
        RoomDesc& desc = *rooms[indexOf(roomIndices, room, "room", what)];
        if (desc.creationCode >= 0) throw std::invalid_argument(what + ": it has creation code twice");
        desc.creationCode = codeId;
    }
}

}  // namespace

Manifest ReadManifest(std::string_view text) {
    Manifest manifest;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        std::vector<std::string_view> f = Fields(line);
        if (f.empty() || f[0][0] == '#') continue;
        auto need = [&](size_t count) {
            if (f.size() != count) Fault(number, std::string(f[0]) + " takes " + std::to_string(count - 1) + " fields");
        };
        if (f[0] == "variables") {
            need(3);
            manifest.globalSlots = Int(number, f[1]);
            manifest.instanceSlots = Int(number, f[2]);
        } else if (f[0] == "global" || f[0] == "instance") {
            need(3);
            const int32_t slot = Int(number, f[2]);
            const int32_t limit = f[0] == "global" ? manifest.globalSlots : manifest.instanceSlots;
            if (slot < 0 || slot >= limit) Fault(number, std::string(f[1]) + ": slot " + std::string(f[2]) + " lies outside the counts");
            (f[0] == "global" ? manifest.globals : manifest.instances).emplace_back(std::string(f[1]), slot);
        } else if (f[0] == "script") {
            need(4);
            manifest.scripts.push_back(ManifestScript{std::string(f[1]), Int(number, f[2]), Int(number, f[3])});
            if (manifest.scripts.back().index < 0) Fault(number, "a script index is not negative");
            if (manifest.scripts.back().index >= MAX_INDEX) Fault(number, "a script index must be below " + std::to_string(MAX_INDEX));
            if (manifest.scripts.back().codeId < 0) Fault(number, "a code id is not negative");
        } else if (f[0] == "code_count") {
            need(2);
            manifest.codeCount = Int(number, f[1]);
        } else if (f[0] == "code") {
            need(3);
            manifest.code.emplace_back(Int(number, f[1]), std::string(f[2]));
        } else if (f[0] == "event") {
            need(5);
            if (EventType(f[2]) < 0) Fault(number, "\"" + std::string(f[2]) + "\" is no event");
            manifest.events.push_back(ManifestEvent{std::string(f[1]), std::string(f[2]), Int(number, f[3]), Int(number, f[4])});
            if (manifest.events.back().number < 0) Fault(number, "an event number is not negative");
        } else if (f[0] == "moment") {
            need(5);
            manifest.moments.push_back(
                ManifestMoment{std::string(f[1]), Int(number, f[2]), Int(number, f[3]), Int(number, f[4])});
        } else if (f[0] == "room_code") {
            need(3);
            manifest.roomCode.emplace_back(std::string(f[1]), Int(number, f[2]));
        } else if (const KindKeys* kind = FindKind(f[0])) {
            if (f.size() < 3) Fault(number, std::string(f[0]) + " needs a name and an index");
            ManifestAsset asset{std::string(f[0]), std::string(f[1]), Int(number, f[2]), {}};
            if (asset.index < 0) Fault(number, "an asset index is not negative");
            if (asset.index >= MAX_INDEX) Fault(number, "an asset index must be below " + std::to_string(MAX_INDEX));
            for (size_t i = 3; i < f.size(); ++i) {
                size_t equals = f[i].find('=');
                if (equals == std::string_view::npos) Fault(number, "\"" + std::string(f[i]) + "\" is not key=value");
                std::string key(f[i].substr(0, equals));
                if (!KnownKey(*kind, key)) Fault(number, asset.kind + " " + asset.name + ": no property \"" + key + "\"");
                asset.properties[key] = std::string(f[i].substr(equals + 1));
            }
            manifest.assets.push_back(std::move(asset));
        } else {
            Fault(number, "unknown item \"" + std::string(f[0]) + "\"");
        }
    }
    return manifest;
}

void WriteManifest(ContainerWriter& writer, const HeaderDesc& header, const Manifest& manifest) {

    std::vector<VariableDesc> variables;
    for (const auto& [name, slot] : manifest.globals) variables.push_back(VariableDesc{name, -5, slot, {}});
    for (const auto& [name, slot] : manifest.instances) variables.push_back(VariableDesc{name, -1, slot, {}});
    WriteVariables(writer, VariableCountsDesc{manifest.globalSlots, manifest.instanceSlots, 0}, variables,
                   header.bytecodeVersion);

    const std::map<std::string, int32_t> objectIndices = IndicesOf(manifest, "object");
    const std::map<std::string, int32_t> spriteIndices = IndicesOf(manifest, "sprite");

    auto objects = Slots<ObjectDesc>(manifest, "object");
    auto sprites = Slots<SpriteDesc>(manifest, "sprite");
    auto sounds = Slots<SoundDesc>(manifest, "sound");
    auto rooms = Slots<RoomDesc>(manifest, "room");
    auto timeLines = Slots<TimeLineDesc>(manifest, "timeline");
    auto paths = Slots<PathDesc>(manifest, "path");
    auto backgrounds = Slots<BackgroundDesc>(manifest, "background");
    auto fonts = Slots<FontDesc>(manifest, "font");
    auto shaders = Slots<ShaderDesc>(manifest, "shader");
    for (const ManifestAsset& asset : manifest.assets) {
        const Properties p(asset);
        const size_t i = size_t(asset.index);
        if (asset.kind == "object") {
            ObjectDesc& o = *objects[i];
            o.name = asset.name;
            const int32_t sprite = p.Index("sprite", "sprite", spriteIndices);
            o.sprite = sprite < 0 ? 0xFFFFFFFFu : uint32_t(sprite);
            o.mask = p.Index("mask", "sprite", spriteIndices);
            const int32_t parent = p.Index("parent", "object", objectIndices);
            o.parent = parent < 0 ? IFF_Object::PARENT_NONE : parent;
            o.depth = p.Number("depth").value_or(0);
            o.persistent = p.Flag("persistent").value_or(false);
            o.visible = p.Flag("visible").value_or(true);
            o.solid = p.Flag("solid").value_or(false);
        } else if (asset.kind == "sprite") {
            SpriteDesc& s = *sprites[i];
            s.name = asset.name;
            const auto size = p.Size("size").value_or(std::make_pair(16, 16));
            s.width = size.first;
            s.height = size.second;
            const auto origin = p.Pair("origin", ',').value_or(std::make_pair(0, 0));
            s.originX = origin.first;
            s.originY = origin.second;
            const auto box = p.Box("bbox").value_or(std::array<int32_t, 4>{0, 0, s.width - 1, s.height - 1});
            s.bboxLeft = box[0];
            s.bboxTop = box[1];
            s.bboxRight = box[2];
            s.bboxBottom = box[3];
        } else if (asset.kind == "sound") {
            SoundDesc& s = *sounds[i];
            s.name = asset.name;
            // A streamed sound names its file and needs no image in the
            // container; nothing opens it until it plays.
            s.kind = 100;
            s.type = ".ogg";
            s.fileName = asset.name + ".ogg";
        } else if (asset.kind == "room") {
            RoomDesc& r = *rooms[i];
            r.name = asset.name;
            const auto size = p.Size("size").value_or(std::make_pair(header.windowWidth, header.windowHeight));
            r.width = size.first;
            r.height = size.second;
            r.speed = p.Number("speed").value_or(60);
            r.persistent = p.Flag("persistent").value_or(false);
        } else if (asset.kind == "background") {
            // No picture: the runner draws nothing for it until art is made.
            BackgroundDesc& b = *backgrounds[i];
            b.name = asset.name;
            b.transparent = true;
        } else if (asset.kind == "font") {
            // No glyphs yet: text in it draws nothing until art is made.
            FontDesc& f = *fonts[i];
            f.name = asset.name;
            f.displayName = asset.name;
        } else if (asset.kind == "timeline") {
            timeLines[i]->name = asset.name;
        } else if (asset.kind == "path") {
            paths[i]->name = asset.name;
        } else if (asset.kind == "shader") {
            // No GLSL texts yet: the runner reports it not compiled and the
            // game draws without it.
            shaders[i]->name = asset.name;
        }
    }
    AttachCode(manifest, objects, timeLines, rooms);

    std::vector<std::optional<ScriptDesc>> scripts;
    for (const ManifestScript& script : manifest.scripts) {
        if (script.index < 0 || script.index >= MAX_INDEX)
            throw std::invalid_argument("script " + script.name + ": index " + std::to_string(script.index) +
                                        " lies outside 0 … " + std::to_string(MAX_INDEX - 1));
        if (size_t(script.index) >= scripts.size()) scripts.resize(size_t(script.index) + 1);
        if (scripts[size_t(script.index)])
            throw std::invalid_argument("script " + script.name + ": its index " + std::to_string(script.index) +
                                        " is taken twice");
        scripts[size_t(script.index)] = ScriptDesc{script.name, script.codeId};
    }

    WriteObjects(writer, objects, header.bytecodeVersion);
    WriteSprites(writer, sprites, header.major >= 2);
    WriteSounds(writer, sounds);
    WriteRooms(writer, rooms, header.bytecodeVersion);
    WriteBackgrounds(writer, backgrounds, header.major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR);
    if (!fonts.empty()) WriteFonts(writer, fonts);
    WriteTimeLines(writer, timeLines);
    if (!paths.empty()) WritePaths(writer, paths);
    if (!scripts.empty()) WriteScripts(writer, scripts);
    // The shader table has no empty slots: a missing record shifts every
    // later shader's index.
    std::vector<ShaderDesc> shaderList;
    for (size_t i = 0; i < shaders.size(); ++i) {
        if (!shaders[i])
            throw std::invalid_argument("shader index " + std::to_string(i) +
                                        " has no shader: shader indices run from 0 without gaps");
        shaderList.push_back(*shaders[i]);
    }
    if (!shaderList.empty()) WriteShaders(writer, shaderList);
}

}  // namespace container
