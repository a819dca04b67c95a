// PATH: paths with their kind, closed flag, precision and control points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"

namespace container {

struct PathPointDesc {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 100.0f;
};

struct PathDesc {
    std::string name;
    int32_t kind = 0;  // 1 smooth, anything else straight
    bool closed = false;
    int32_t precision = 4;
    std::vector<PathPointDesc> points;
};

// The slot of each path (a missing one writes the offset 0). Returns the
// position of each record in the PATH chunk (missing ones: 0).
std::vector<size_t> WritePaths(ContainerWriter& writer, const std::vector<std::optional<PathDesc>>& paths);

}  // namespace container
