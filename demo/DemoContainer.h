// The demo container: the game's manifest (every variable and asset the
// compiled game names, so kt4v links with it) with generated pictures for a
// few of its sprites and backgrounds, a streamed music track, and a first
// room, initroom, described with the manifest's own lines: a tiled
// background, clouds scrolling on the second background slot, a floor and
// ledges of tiles, animated sprite instances and a view that follows one of
// them and scales its port to the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace container {
struct Manifest;
}

namespace demo {

// What initroom holds, for the demo's own checks.
constexpr int32_t ROOM_WIDTH = 480, ROOM_HEIGHT = 360;
constexpr int32_t WINDOW_WIDTH = 320, WINDOW_HEIGHT = 240;
constexpr int32_t VIEW_WIDTH = 240, VIEW_HEIGHT = 180;
constexpr int32_t SPRITE_FRAMES = 8;
// The instance the view follows.
constexpr const char* FOLLOWED_OBJECT = "oClawOrb";
constexpr int32_t FOLLOWED_X = 300, FOLLOWED_Y = 250;
constexpr const char* FIRST_ROOM = "initroom";
// The music, streamed from a file beside the container.
constexpr const char* MUSIC = "musDemo";
constexpr const char* MUSIC_FILE = "demo_music.ogg";

// The container's bytes. Throws std::invalid_argument when the manifest
// lacks a room, object, sprite or background the demo places.
std::vector<uint8_t> Build(const container::Manifest& manifest);

// The music's Ogg Vorbis image, written beside the container as MUSIC_FILE.
std::vector<uint8_t> Music();

}  // namespace demo
