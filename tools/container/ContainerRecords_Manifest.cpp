#include "ContainerRecords_Manifest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "ContainerRecords_AudioGroups.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_ManifestAssets.h"
#include "ContainerRecords_ManifestValues.h"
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
    {"sprite", {"size", "origin", "bbox", "frames", "speed", "mask", "separate", "polygon"}},
    {"sound", {"kind", "file", "group", "volume", "pitch"}},
    {"room", {"size", "speed", "persistent", "colour", "showcolour", "views"}},
    {"background", {"size", "tile", "border", "count", "columns", "frames", "frametime"}},
    {"font", {"face", "size", "bold", "italic", "first", "last"}},
    {"shader", {"source"}},
    {"timeline", {}},
    {"path", {"points", "smooth", "closed", "precision"}},
};

// The lines that belong to an asset: whether they name an asset after their
// number, and their keys.
struct PartKeys {
    const char* kind;
    bool named;
    std::initializer_list<const char*> keys;
};
const PartKeys PART_KEYS[] = {
    {"audiogroup", false, {}},
    {"roombg", true, {"visible", "foreground", "at", "tile", "speed", "stretch"}},
    {"roomview", false, {"visible", "view", "port", "border", "speed", "follow"}},
    {"tile", true, {"at", "src", "depth"}},
    {"place", true, {"at", "code"}},
    {"tilelayer", true, {"name", "depth", "at", "speed", "visible", "size", "cells"}},
};

const PartKeys* FindPart(std::string_view kind) {
    for (const PartKeys& known : PART_KEYS)
        if (kind == known.kind) return &known;
    return nullptr;
}

const KindKeys* FindKind(std::string_view kind) {
    for (const KindKeys& known : KIND_KEYS)
        if (kind == known.kind) return &known;
    return nullptr;
}

bool KnownKey(std::initializer_list<const char*> keys, std::string_view key) {
    for (const char* known : keys)
        if (key == known) return true;
    return false;
}

// key=value fields from `first` on.
std::map<std::string, std::string> ReadProperties(int line, const std::vector<std::string_view>& f, size_t first,
                                                  const std::string& what, std::initializer_list<const char*> keys) {
    std::map<std::string, std::string> properties;
    for (size_t i = first; i < f.size(); ++i) {
        size_t equals = f[i].find('=');
        if (equals == std::string_view::npos) Fault(line, "\"" + std::string(f[i]) + "\" is not key=value");
        std::string key(f[i].substr(0, equals));
        if (!KnownKey(keys, key)) Fault(line, what + ": no property \"" + key + "\"");
        if (!properties.emplace(key, std::string(f[i].substr(equals + 1))).second)
            Fault(line, what + ": " + key + " is given twice");
    }
    return properties;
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

std::map<std::string, int32_t> IndicesOf(const Manifest& manifest, std::string_view kind) {
    std::map<std::string, int32_t> indices;
    for (const ManifestAsset& asset : manifest.assets)
        if (asset.kind == kind) indices.emplace(asset.name, asset.index);
    return indices;
}

// The audio groups by name: audiogroup_default is group 0 whether listed or not.
std::map<std::string, int32_t> AudioGroups(const Manifest& manifest) {
    std::map<std::string, int32_t> groups{{"audiogroup_default", 0}};
    std::map<int32_t, std::string> taken{{0, "audiogroup_default"}};
    for (const ManifestPart& part : manifest.parts) {
        if (part.kind != "audiogroup") continue;
        const std::string what = "audiogroup " + part.owner;
        if (part.number < 0 || part.number >= MAX_INDEX)
            throw std::invalid_argument(what + ": " + std::to_string(part.number) + " lies outside 0 … " +
                                        std::to_string(MAX_INDEX - 1));
        auto [at, added] = taken.emplace(part.number, part.owner);
        if (!added && at->second != part.owner)
            throw std::invalid_argument(what + ": group " + std::to_string(part.number) + " is " + at->second + "'s");
        auto [named, fresh] = groups.emplace(part.owner, part.number);
        if (!fresh && named->second != part.number)
            throw std::invalid_argument(what + ": it is group " + std::to_string(named->second) + " already");
    }
    return groups;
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
            asset.properties = ReadProperties(number, f, 3, asset.kind + " " + asset.name, kind->keys);
            manifest.assets.push_back(std::move(asset));
        } else if (const PartKeys* part = FindPart(f[0])) {
            const size_t fields = part->named ? 4 : 3;
            if (f.size() < fields)
                Fault(number, std::string(f[0]) + (part->named ? " needs a room, a number and a name" : " needs a name and a number"));
            ManifestPart p{std::string(f[0]), std::string(f[1]), Int(number, f[2]),
                           part->named ? std::string(f[3]) : std::string(), {}, number};
            p.properties = ReadProperties(number, f, fields, p.kind + " " + p.owner + " " + std::to_string(p.number), part->keys);
            manifest.parts.push_back(std::move(p));
        } else {
            Fault(number, "unknown item \"" + std::string(f[0]) + "\"");
        }
    }
    return manifest;
}

void WriteManifest(ContainerWriter& writer, HeaderDesc& header, const Manifest& manifest) {
    PlaceholderPages pages;
    WriteManifest(writer, header, manifest, pages);
}

std::vector<size_t> WriteManifest(ContainerWriter& writer, HeaderDesc& header, const Manifest& manifest,
                                  PlaceholderPages& pages) {

    std::vector<VariableDesc> variables;
    for (const auto& [name, slot] : manifest.globals) variables.push_back(VariableDesc{name, -5, slot, {}});
    for (const auto& [name, slot] : manifest.instances) variables.push_back(VariableDesc{name, -1, slot, {}});
    WriteVariables(writer, VariableCountsDesc{manifest.globalSlots, manifest.instanceSlots, 0}, variables,
                   header.bytecodeVersion);

    const bool newFormat = header.major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR;
    ManifestIndices indices{IndicesOf(manifest, "object"), IndicesOf(manifest, "sprite"),
                            IndicesOf(manifest, "background"), IndicesOf(manifest, "room"), AudioGroups(manifest)};

    auto objects = Slots<ObjectDesc>(manifest, "object");
    auto sprites = Slots<SpriteDesc>(manifest, "sprite");
    auto sounds = Slots<SoundDesc>(manifest, "sound");
    auto rooms = Slots<RoomDesc>(manifest, "room");
    auto timeLines = Slots<TimeLineDesc>(manifest, "timeline");
    auto paths = Slots<PathDesc>(manifest, "path");
    auto backgrounds = Slots<BackgroundDesc>(manifest, "background");
    auto fonts = Slots<FontDesc>(manifest, "font");
    auto shaders = Slots<ShaderDesc>(manifest, "shader");
    std::vector<std::optional<std::vector<uint8_t>>> audio;
    std::vector<std::pair<int32_t, int32_t>> backgroundSizes(backgrounds.size());
    for (const ManifestAsset& asset : manifest.assets) {
        const ManifestValues p(asset.kind + " " + asset.name, asset.properties);
        const size_t i = size_t(asset.index);
        if (asset.kind == "object") {
            ObjectDesc& o = *objects[i];
            o.name = asset.name;
            const int32_t sprite = p.Index("sprite", "sprite", indices.sprites);
            o.sprite = sprite < 0 ? 0xFFFFFFFFu : uint32_t(sprite);
            o.mask = p.Index("mask", "sprite", indices.sprites);
            const int32_t parent = p.Index("parent", "object", indices.objects);
            o.parent = parent < 0 ? IFF_Object::PARENT_NONE : parent;
            o.depth = p.Number("depth").value_or(0);
            o.persistent = p.Flag("persistent").value_or(false);
            o.visible = p.Flag("visible").value_or(true);
            o.solid = p.Flag("solid").value_or(false);
        } else if (asset.kind == "sprite") {
            sprites[i] = BuildSprite(asset, newFormat, pages);
        } else if (asset.kind == "sound") {
            sounds[i] = BuildSound(asset, indices.audioGroups, audio);
        } else if (asset.kind == "room") {
            rooms[i] = BuildRoom(asset, header);
        } else if (asset.kind == "background") {
            backgrounds[i] = BuildBackground(asset, newFormat, pages);
            backgroundSizes[i] = p.Size("size").value_or(std::make_pair(16, 16));
        } else if (asset.kind == "font") {
            fonts[i] = BuildFont(asset, pages);
        } else if (asset.kind == "timeline") {
            timeLines[i]->name = asset.name;
        } else if (asset.kind == "path") {
            paths[i] = BuildPath(asset);
        } else if (asset.kind == "shader") {
            shaders[i] = BuildShader(asset);
        }
    }
    const PlacedIds placed = AddRoomParts(manifest, indices, header, backgrounds, backgroundSizes, rooms);
    // Ids the game hands out later follow those the rooms place.
    header.lastInstanceId = std::max(header.lastInstanceId, placed.instance + 1);
    header.lastTileId = std::max(header.lastTileId, placed.tile + 1);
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

    // The pictures' entries, named until now by their place in the list.
    std::vector<size_t> entries;
    if (!pages.Empty()) {
        entries = pages.Write(writer);
        auto resolve = [&](std::optional<size_t>& entry) {
            if (entry) entry = entries[*entry];
        };
        for (auto& sprite : sprites)
            if (sprite)
                for (auto& frame : sprite->frames) resolve(frame);
        for (auto& background : backgrounds)
            if (background) resolve(background->pageEntry);
        for (auto& font : fonts)
            if (font) resolve(font->pageEntry);
    }
    std::vector<std::optional<std::string>> groupNames;
    for (const auto& [name, index] : indices.audioGroups) {
        if (size_t(index) >= groupNames.size()) groupNames.resize(size_t(index) + 1);
        groupNames[size_t(index)] = name;
    }
    WriteAudioGroups(writer, groupNames);
    if (!audio.empty()) WriteAudio(writer, audio);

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
    return entries;
}

}  // namespace container
