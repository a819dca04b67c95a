#include "DemoContainer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "ContainerRecords.h"
#include "ContainerRecords_Backgrounds.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Placeholders.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerRecords_Sprites.h"
#include "ContainerWriter.h"

namespace demo {

namespace {

using container::ManifestAsset;

constexpr int32_t TILE = 16;
constexpr int32_t FIRST_INSTANCE_ID = 100001;
constexpr int32_t FIRST_TILE_ID = 10000001;
constexpr double PI = 3.14159265358979323846;

// The background drawn behind the room, and the tile set its floor and
// ledges are cut from (three 16 x 16 tiles side by side: grass, earth, stone).
constexpr const char* BACKGROUND = "tlRock1AN";
constexpr const char* TILE_SET = "tlSurface1";
enum TileKind { GRASS = 0, EARTH = 1, STONE = 2 };

// The animated instances: object, place, and how the placeholder is drawn.
enum class Look { Orb, Bubble, Turbine, Platform };
struct Placed {
    const char* object;
    int32_t x, y;
    Look look;
    uint32_t colour;
};
constexpr Placed PLACED[] = {
    {FOLLOWED_OBJECT, FOLLOWED_X, FOLLOWED_Y, Look::Orb, 0xFFE0C040},
    {"oCurrentBubble", 230, 190, Look::Bubble, 0xFF60C0F0},
    {"oCurrentBubble", 390, 175, Look::Bubble, 0xFF60C0F0},
    {"oCurrentBubble", 350, 225, Look::Bubble, 0xFF60C0F0},
    {"oA2SmallTurbine", 200, 296, Look::Turbine, 0xFFB0B0C0},
    {"oA2BigTurbine", 392, 296, Look::Turbine, 0xFFD08060},
    {"oA1MovingPlatform", 240, 200, Look::Platform, 0xFF80D080},
};

// ARGB helpers.
uint32_t Shade(uint32_t colour, double factor) {
    auto channel = [&](int shift) {
        const double value = double((colour >> shift) & 0xFF) * factor;
        return uint32_t(std::clamp(value, 0.0, 255.0)) << shift;
    };
    return (colour & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// A small deterministic hash for speckled surfaces.
uint32_t Noise(int32_t x, int32_t y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

struct Picture {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t& At(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture Blank(int32_t width, int32_t height) { return {width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)}; }

// One frame of an animated placeholder: the shape in its colour, with a mark
// that turns (or a size that pulses) from frame to frame.
Picture SpriteFrame(int32_t width, int32_t height, Look look, uint32_t colour, int32_t frame) {
    Picture p = Blank(width, height);
    const double turn = 2.0 * PI * frame / SPRITE_FRAMES;
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double radius = std::min(width, height) / 2.0;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double distance = std::sqrt(dx * dx + dy * dy);
            const double angle = std::atan2(dy, dx);
            uint32_t& out = p.At(x, y);
            switch (look) {
            case Look::Orb:
                if (distance <= radius) out = Shade(colour, 1.0 - 0.5 * distance / radius);
                if (std::hypot(dx - std::cos(turn) * radius * 0.5, dy - std::sin(turn) * radius * 0.5) < radius * 0.3)
                    out = 0xFFFFFFFF;
                break;
            case Look::Bubble: {
                const double r = radius * (0.6 + 0.4 * (0.5 + 0.5 * std::sin(turn)));
                if (distance <= r && distance >= r - 2.0) out = colour;
                else if (distance < r - 2.0) out = (colour & 0x00FFFFFF) | 0x50000000;
                break;
            }
            case Look::Turbine: {
                const double blade = std::fmod(angle - turn + 4.0 * PI, PI / 2.0);
                if (distance <= radius && (blade < PI / 8.0 || distance < radius * 0.25)) out = colour;
                else if (distance <= radius && distance >= radius - 1.0) out = Shade(colour, 0.5);
                break;
            }
            case Look::Platform:
                if (y >= height / 4 && y < height * 3 / 4)
                    out = ((x + frame * 2) / 4) % 2 ? colour : Shade(colour, 0.6);
                break;
            }
        }
    return p;
}

Picture RockBackground() {
    Picture p = Blank(32, 32);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const uint32_t n = Noise(x, y) & 0x1F;
            const bool seam = (y % 16 == 15) || ((x + (y / 16) * 8) % 16 == 15);
            p.At(x, y) = seam ? 0xFF1A1E2A : Shade(0xFF2E3850, 0.8 + n / 160.0);
        }
    return p;
}

Picture TileSet() {
    Picture p = Blank(3 * TILE, TILE);
    for (int32_t y = 0; y < TILE; ++y)
        for (int32_t x = 0; x < TILE; ++x) {
            const double speck = 0.85 + (Noise(x, y) & 0x1F) / 200.0;
            p.At(GRASS * TILE + x, y) = y < 4 ? Shade(0xFF3CA040, speck) : Shade(0xFF7A5030, speck);
            p.At(EARTH * TILE + x, y) = Shade(0xFF7A5030, speck);
            const bool edge = x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1;
            p.At(STONE * TILE + x, y) = edge ? 0xFF505868 : Shade(0xFF8890A0, speck);
        }
    return p;
}

std::optional<std::pair<int32_t, int32_t>> Pair(const ManifestAsset& asset, const char* key, char separator) {
    auto found = asset.properties.find(key);
    if (found == asset.properties.end()) return std::nullopt;
    const std::string& text = found->second;
    const size_t cut = text.find(separator);
    int32_t a = 0, b = 0;
    if (cut == std::string::npos || std::from_chars(text.data(), text.data() + cut, a).ptr != text.data() + cut ||
        std::from_chars(text.data() + cut + 1, text.data() + text.size(), b).ptr != text.data() + text.size())
        throw std::invalid_argument(asset.kind + " " + asset.name + ": " + key + "=" + text + " cannot be read");
    return std::make_pair(a, b);
}

// The manifest's assets of one kind, by index (gaps stay empty).
std::vector<const ManifestAsset*> OfKind(const container::Manifest& manifest, const std::string& kind) {
    std::vector<const ManifestAsset*> slots;
    for (const ManifestAsset& asset : manifest.assets) {
        if (asset.kind != kind) continue;
        if (size_t(asset.index) >= slots.size()) slots.resize(size_t(asset.index) + 1, nullptr);
        slots[size_t(asset.index)] = &asset;
    }
    return slots;
}

const ManifestAsset& Find(const std::vector<const ManifestAsset*>& slots, const std::string& kind,
                          const std::string& name) {
    for (const ManifestAsset* asset : slots)
        if (asset && asset->name == name) return *asset;
    throw std::invalid_argument("the manifest holds no " + kind + " " + name + ", which the demo uses");
}

// The manifest writer fills these chunks with records that have no
// pictures and rooms that are empty; the demo writes its own in their place.
constexpr uint32_t REPLACED[] = {IFF_TAG_SPRT, IFF_TAG_BGND, IFF_TAG_ROOM};
constexpr uint32_t HELD[] = {IFF_MakeTag("dSPR"), IFF_MakeTag("dBGN"), IFF_MakeTag("dROO")};

}  // namespace

std::vector<uint8_t> Build(const container::Manifest& manifest) {
    const std::vector<const ManifestAsset*> rooms = OfKind(manifest, "room");
    const std::vector<const ManifestAsset*> objects = OfKind(manifest, "object");
    const std::vector<const ManifestAsset*> sprites = OfKind(manifest, "sprite");
    const std::vector<const ManifestAsset*> backgrounds = OfKind(manifest, "background");

    container::HeaderDesc header;
    header.gameName = "demo";
    header.fileName = "demo";
    header.displayName = "kt4v demo";
    header.windowWidth = WINDOW_WIDTH;
    header.windowHeight = WINDOW_HEIGHT;
    // The game starts in initroom; the others follow in their index order.
    const int32_t first = Find(rooms, "room", FIRST_ROOM).index;
    header.roomOrder.push_back(first);
    for (const ManifestAsset* room : rooms)
        if (room && room->index != first) header.roomOrder.push_back(room->index);

    // Pictures: the placed objects' sprites, the background and the tile set.
    container::PlaceholderPages pages;
    auto add = [&](const Picture& picture) { return pages.AddPicture(picture.width, picture.height, picture.pixels); };
    std::map<int32_t, std::vector<size_t>> spriteFrames;  // sprite index -> entries
    for (const Placed& placed : PLACED) {
        const ManifestAsset& object = Find(objects, "object", placed.object);
        auto sprite = object.properties.find("sprite");
        if (sprite == object.properties.end() || sprite->second == "none")
            throw std::invalid_argument("object " + object.name + " has no sprite for the demo to draw");
        const ManifestAsset& asset = Find(sprites, "sprite", sprite->second);
        if (spriteFrames.count(asset.index)) continue;
        const auto size = Pair(asset, "size", 'x').value_or(std::make_pair(16, 16));
        for (int32_t frame = 0; frame < SPRITE_FRAMES; ++frame)
            spriteFrames[asset.index].push_back(
                add(SpriteFrame(size.first, size.second, placed.look, placed.colour, frame)));
    }
    const int32_t background = Find(backgrounds, "background", BACKGROUND).index;
    const int32_t tileSet = Find(backgrounds, "background", TILE_SET).index;
    const size_t backgroundEntry = add(RockBackground());
    const size_t tileSetEntry = add(TileSet());

    container::ContainerWriter writer;
    for (size_t i = 0; i < std::size(REPLACED); ++i) writer.Rename(REPLACED[i], HELD[i]);
    const std::vector<size_t> entries = container::WriteManifest(writer, header, manifest, pages);
    for (size_t i = 0; i < std::size(REPLACED); ++i) {
        writer.Remove(REPLACED[i]);
        writer.Rename(HELD[i], REPLACED[i]);
    }

    // Sprites as the manifest describes them, with frames where the demo drew some.
    std::vector<std::optional<container::SpriteDesc>> spriteDescs(sprites.size());
    for (const ManifestAsset* asset : sprites) {
        if (!asset) continue;
        container::SpriteDesc& s = spriteDescs[size_t(asset->index)].emplace();
        s.name = asset->name;
        const auto size = Pair(*asset, "size", 'x').value_or(std::make_pair(16, 16));
        const auto origin = Pair(*asset, "origin", ',').value_or(std::make_pair(0, 0));
        s.width = size.first;
        s.height = size.second;
        s.originX = origin.first;
        s.originY = origin.second;
        s.bboxRight = s.width - 1;
        s.bboxBottom = s.height - 1;
        auto frames = spriteFrames.find(asset->index);
        if (frames != spriteFrames.end())
            for (size_t entry : frames->second) s.frames.push_back(entries[entry]);
    }
    container::WriteSprites(writer, spriteDescs, header.major >= 2);

    std::vector<std::optional<container::BackgroundDesc>> backgroundDescs(backgrounds.size());
    for (const ManifestAsset* asset : backgrounds) {
        if (!asset) continue;
        container::BackgroundDesc& b = backgroundDescs[size_t(asset->index)].emplace();
        b.name = asset->name;
        b.transparent = true;
        if (asset->index == background) b.pageEntry = entries[backgroundEntry];
        if (asset->index == tileSet) b.pageEntry = entries[tileSetEntry];
    }
    container::WriteBackgrounds(writer, backgroundDescs, header.major >= 2);

    std::vector<std::optional<container::RoomDesc>> roomDescs(rooms.size());
    for (const ManifestAsset* asset : rooms) {
        if (!asset) continue;
        container::RoomDesc& r = roomDescs[size_t(asset->index)].emplace();
        r.name = asset->name;
        const auto size = Pair(*asset, "size", 'x').value_or(std::make_pair(header.windowWidth, header.windowHeight));
        r.width = size.first;
        r.height = size.second;
        auto speed = asset->properties.find("speed");
        r.speed = 60;
        if (speed != asset->properties.end() &&
            std::from_chars(speed->second.data(), speed->second.data() + speed->second.size(), r.speed).ptr !=
                speed->second.data() + speed->second.size())
            throw std::invalid_argument("room " + asset->name + ": speed=" + speed->second + " cannot be read");
        auto persistent = asset->properties.find("persistent");
        r.persistent = persistent != asset->properties.end() && persistent->second == "yes";
    }

    container::RoomDesc& room = *roomDescs[size_t(first)];
    room.width = ROOM_WIDTH;
    room.height = ROOM_HEIGHT;
    room.colour = 0x201810;
    room.flags = IFF_Room::FLAG_VIEWS_ENABLED;
    room.backgrounds[0].visible = true;
    room.backgrounds[0].index = background;
    container::RoomViewDesc& view = room.views[0];
    view.visible = true;
    view.width = VIEW_WIDTH;
    view.height = VIEW_HEIGHT;
    view.portWidth = WINDOW_WIDTH;
    view.portHeight = WINDOW_HEIGHT;
    view.hborder = VIEW_WIDTH / 2;
    view.vborder = VIEW_HEIGHT / 2;
    view.object = Find(objects, "object", FOLLOWED_OBJECT).index;

    int32_t instanceId = FIRST_INSTANCE_ID;
    for (const Placed& placed : PLACED) {
        container::RoomInstanceDesc instance;
        instance.object = Find(objects, "object", placed.object).index;
        instance.x = placed.x;
        instance.y = placed.y;
        instance.id = instanceId++;
        room.instances.push_back(instance);
    }
    header.lastInstanceId = instanceId;

    // A floor of grass over earth, and stone ledges.
    int32_t tileId = FIRST_TILE_ID;
    auto tile = [&](int32_t x, int32_t y, TileKind kind) {
        container::RoomTileDesc t;
        t.x = x;
        t.y = y;
        t.background = tileSet;
        t.left = kind * TILE;
        t.top = 0;
        t.width = TILE;
        t.height = TILE;
        t.id = tileId++;
        room.tiles.push_back(t);
    };
    for (int32_t x = 0; x < ROOM_WIDTH; x += TILE) {
        tile(x, ROOM_HEIGHT - 3 * TILE, GRASS);
        tile(x, ROOM_HEIGHT - 2 * TILE, EARTH);
        tile(x, ROOM_HEIGHT - TILE, EARTH);
    }
    for (int32_t x = 192; x < 256; x += TILE) tile(x, 240, STONE);
    for (int32_t x = 288; x < 352; x += TILE) tile(x, 270, STONE);
    header.lastTileId = tileId;
    container::WriteRooms(writer, roomDescs, header.bytecodeVersion);

    // The header is written last, in its own place: it carries the last ids
    // handed out.
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, container::OptionsDesc{});
    return writer.Build();
}

}  // namespace demo
