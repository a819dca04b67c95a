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
#include "OggEncode.h"

namespace demo {

namespace {

using container::ManifestAsset;

constexpr int32_t TILE = 16;
constexpr int32_t FIRST_INSTANCE_ID = 100001;
constexpr int32_t FIRST_TILE_ID = 10000001;
constexpr double PI = 3.14159265358979323846;

// The background drawn behind the room, the clouds that scroll in front of
// it, and the tile set its floor and ledges are cut from (three 16 x 16
// tiles side by side: grass, earth, stone).
constexpr const char* BACKGROUND = "tlRock1AN";
constexpr const char* CLOUDS = "bgCloud1";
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

using container::Picture;

uint32_t& At(Picture& p, int32_t x, int32_t y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; }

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
            uint32_t& out = At(p, x, y);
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
            At(p, x, y) = seam ? 0xFF1A1E2A : Shade(0xFF2E3850, 0.8 + n / 160.0);
        }
    return p;
}

Picture TileSet() {
    Picture p = Blank(3 * TILE, TILE);
    for (int32_t y = 0; y < TILE; ++y)
        for (int32_t x = 0; x < TILE; ++x) {
            const double speck = 0.85 + (Noise(x, y) & 0x1F) / 200.0;
            At(p, GRASS * TILE + x, y) = y < 4 ? Shade(0xFF3CA040, speck) : Shade(0xFF7A5030, speck);
            At(p, EARTH * TILE + x, y) = Shade(0xFF7A5030, speck);
            const bool edge = x == 0 || y == 0 || x == TILE - 1 || y == TILE - 1;
            At(p, STONE * TILE + x, y) = edge ? 0xFF505868 : Shade(0xFF8890A0, speck);
        }
    return p;
}

// Soft clouds on a clear ground, wrapping left to right.
Picture Clouds() {
    Picture p = Blank(128, 32);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            const double wave = std::sin(2.0 * PI * x / p.width) * 4.0 + std::sin(6.0 * PI * x / p.width) * 2.0;
            const double edge = 16.0 + wave - y;
            if (edge > 0.0) At(p, x, y) = uint32_t(std::clamp(edge * 40.0, 0.0, 160.0)) << 24 | 0x00E8ECF4;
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

// A line that belongs to the first room.
void Part(container::Manifest& manifest, const char* kind, int32_t number, std::string named,
          std::map<std::string, std::string> properties) {
    manifest.parts.push_back(container::ManifestPart{kind, FIRST_ROOM, number, std::move(named), std::move(properties), 0});
}

std::string Text(int32_t a, int32_t b, char separator = ',') {
    return std::to_string(a) + separator + std::to_string(b);
}

}  // namespace

std::vector<uint8_t> Build(const container::Manifest& gameManifest) {
    container::Manifest manifest = gameManifest;
    auto find = [&](const char* kind, const std::string& name) -> ManifestAsset& {
        for (ManifestAsset& asset : manifest.assets)
            if (asset.kind == kind && asset.name == name) return asset;
        throw std::invalid_argument("the manifest holds no " + std::string(kind) + " " + name + ", which the demo uses");
    };

    container::HeaderDesc header;
    header.gameName = "demo";
    header.fileName = "demo";
    header.displayName = "kt4v demo";
    header.windowWidth = WINDOW_WIDTH;
    header.windowHeight = WINDOW_HEIGHT;
    // The game starts in initroom; the others follow in their index order.
    ManifestAsset& room = find("room", FIRST_ROOM);
    std::vector<int32_t> rooms;
    for (const ManifestAsset& asset : manifest.assets)
        if (asset.kind == "room" && asset.index != room.index) rooms.push_back(asset.index);
    std::sort(rooms.begin(), rooms.end());
    header.roomOrder.push_back(room.index);
    header.roomOrder.insert(header.roomOrder.end(), rooms.begin(), rooms.end());
    room.properties["size"] = Text(ROOM_WIDTH, ROOM_HEIGHT, 'x');
    room.properties["colour"] = "16,24,32";
    room.properties["views"] = "yes";

    // Pictures: the placed objects' sprites, the backgrounds and the tile set.
    container::PlaceholderPages pages;
    int32_t instanceId = FIRST_INSTANCE_ID;
    for (const Placed& placed : PLACED) {
        const ManifestAsset& object = find("object", placed.object);
        auto sprite = object.properties.find("sprite");
        if (sprite == object.properties.end() || sprite->second == "none")
            throw std::invalid_argument("object " + object.name + " has no sprite for the demo to draw");
        Part(manifest, "place", instanceId++, placed.object, {{"at", Text(placed.x, placed.y)}});
        ManifestAsset& asset = find("sprite", sprite->second);
        if (pages.Art(asset.name)) continue;
        const auto size = Pair(asset, "size", 'x').value_or(std::make_pair(16, 16));
        std::vector<Picture> frames;
        for (int32_t frame = 0; frame < SPRITE_FRAMES; ++frame)
            frames.push_back(SpriteFrame(size.first, size.second, placed.look, placed.colour, frame));
        asset.properties["frames"] = std::to_string(SPRITE_FRAMES);
        asset.properties["size"] = Text(size.first, size.second, 'x');
        pages.SetArt(asset.name, std::move(frames));
    }
    const std::pair<const char*, Picture> backgrounds[] = {
        {BACKGROUND, RockBackground()}, {CLOUDS, Clouds()}, {TILE_SET, TileSet()}};
    for (const auto& [name, picture] : backgrounds) {
        find("background", name).properties["size"] = Text(picture.width, picture.height, 'x');
        pages.SetArt(name, {picture});
    }

    // The rock behind everything, the clouds drifting left across the top
    // of the room, and view 0 keeping the orb at its middle.
    Part(manifest, "roombg", 0, BACKGROUND, {});
    Part(manifest, "roombg", 1, CLOUDS, {{"at", "0,24"}, {"tile", "x"}, {"speed", "-1,0"}});
    Part(manifest, "roomview", 0, "",
         {{"visible", "yes"},
          {"view", "0,0," + Text(VIEW_WIDTH, VIEW_HEIGHT)},
          {"port", "0,0," + Text(WINDOW_WIDTH, WINDOW_HEIGHT)},
          {"border", Text(VIEW_WIDTH / 2, VIEW_HEIGHT / 2)},
          {"follow", FOLLOWED_OBJECT}});

    // A floor of grass over earth, and stone ledges.
    int32_t tileId = FIRST_TILE_ID;
    auto tile = [&](int32_t x, int32_t y, TileKind kind) {
        Part(manifest, "tile", tileId++, TILE_SET,
             {{"at", Text(x, y)}, {"src", Text(kind * TILE, 0) + "," + Text(TILE, TILE)}});
    };
    for (int32_t x = 0; x < ROOM_WIDTH; x += TILE) {
        tile(x, ROOM_HEIGHT - 3 * TILE, GRASS);
        tile(x, ROOM_HEIGHT - 2 * TILE, EARTH);
        tile(x, ROOM_HEIGHT - TILE, EARTH);
    }
    for (int32_t x = 192; x < 256; x += TILE) tile(x, 240, STONE);
    for (int32_t x = 288; x < 352; x += TILE) tile(x, 270, STONE);

    // The music: a streamed track beside the container.
    int32_t sound = 0;
    for (const ManifestAsset& asset : manifest.assets)
        if (asset.kind == "sound") sound = std::max(sound, asset.index + 1);
    manifest.assets.push_back(ManifestAsset{"sound", MUSIC, sound, {{"kind", "stream"}, {"file", MUSIC_FILE}}});

    container::ContainerWriter writer;
    container::WriteManifest(writer, header, manifest, pages);
    // The header is written last: it carries the last ids handed out.
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, container::OptionsDesc{});
    return writer.Build();
}

std::vector<uint8_t> Music() {
    constexpr int RATE = 22050;
    // A slow arpeggio over a low drone, faded in and out at each note.
    constexpr double NOTES[] = {220.0, 277.18, 329.63, 440.0};
    constexpr int NOTE_FRAMES = RATE / 2;
    return EncodeOgg(RATE, 1, NOTE_FRAMES * 8, [&](int frame, int) {
        const int note = frame / NOTE_FRAMES;
        const double t = double(frame) / RATE;
        const double within = double(frame % NOTE_FRAMES) / NOTE_FRAMES;
        const double envelope = std::sin(PI * within);
        return float(0.2 * envelope * std::sin(2.0 * PI * NOTES[note % 4] * t) + 0.05 * std::sin(2.0 * PI * 110.0 * t));
    });
}

}  // namespace demo
