// A small skeleton of our own for the runtime and sprite tests: a root bone
// with a 16 x 16 red "body" and a bounding box over its upper half, and an
// "arm" bone 12 to the right carrying an 8 x 8 green "hand" 12 further out.
// "wave" turns the arm from 0 to 90 degrees over the first second and holds
// it for another (an event "step" at 0.5 s); "idle" holds it at -90.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skeletonfixture {

inline const char* Json() {
    return R"({
  "skeleton": {"width": 40, "height": 16},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 12, "length": 20}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "hand", "bone": "arm", "attachment": "hand"},
    {"name": "hit", "bone": "root", "attachment": "hit"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"width": 16, "height": 16}},
      "hand": {"hand": {"x": 12, "width": 8, "height": 8}},
      "hit": {"hit": {"type": "boundingbox", "vertices": [-8, 0, 8, 0, 8, 8, -8, 8]}}
    }
  },
  "events": {"step": {"int": 7, "string": "left"}},
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}, {"time": 2, "angle": 90}]}},
      "events": [{"time": 0.5, "name": "step"}]
    },
    "idle": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": -90}, {"time": 1, "angle": -90}]}}
    }
  }
})";
}

inline const char* Atlas() {
    return "page.png\n"
           "size: 32,16\n"
           "format: RGBA8888\n"
           "filter: Nearest,Nearest\n"
           "repeat: none\n"
           "body\n"
           "  rotate: false\n"
           "  xy: 0, 0\n"
           "  size: 16, 16\n"
           "  orig: 16, 16\n"
           "  offset: 0, 0\n"
           "  index: -1\n"
           "hand\n"
           "  rotate: false\n"
           "  xy: 16, 0\n"
           "  size: 8, 8\n"
           "  orig: 8, 8\n"
           "  offset: 0, 0\n"
           "  index: -1\n";
}

constexpr int32_t PAGE_WIDTH = 32, PAGE_HEIGHT = 16;

// The page as 0xAARRGGBB pixels: the body region red, the hand region green.
inline std::vector<uint32_t> PagePixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < PAGE_HEIGHT; ++y)
        for (int x = 0; x < PAGE_WIDTH; ++x)
            pixels.push_back(x < 16 ? 0xFFFF0000u : (x < 24 && y < 8) ? 0xFF00FF00u : 0u);
    return pixels;
}

}  // namespace skeletonfixture
