// SHDR: shaders with their name, type, source texts and attribute names,
// and the extended part (version, data blocks) when asked for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ContainerWriter.h"
#include "Graphics/Graphics_Shader_Format.h"

namespace container {

struct ShaderDesc {
    std::string name;
    int32_t type = 1;
    // The eight source texts by slot (IFF_Shader::GLSL_VERTEX ...); a
    // missing one writes the offset 0. The GLSL pair the runner compiles
    // goes in the desktop slots; ShaderDesc::Glsl fills them.
    std::array<std::optional<std::string>, IFF_Shader::SOURCE_COUNT> sources;
    std::vector<std::string> attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    // With a version the record is extended: from version 1 four data
    // blocks (empty ones write offset 0), from version 2 two extra data
    // references.
    std::optional<int32_t> version;
    std::array<std::vector<uint8_t>, IFF_Shader::EXT_BLOCK_COUNT> blocks;
    std::array<std::vector<uint8_t>, 2> extra;

    static ShaderDesc Glsl(std::string name, std::string vertex, std::string fragment) {
        ShaderDesc d;
        d.name = std::move(name);
        d.sources[IFF_Shader::GLSL_VERTEX] = std::move(vertex);
        d.sources[IFF_Shader::GLSL_FRAGMENT] = std::move(fragment);
        return d;
    }
};

// One record per shader, in order. Returns the position of each record in
// the SHDR chunk.
std::vector<size_t> WriteShaders(ContainerWriter& writer, const std::vector<ShaderDesc>& shaders);

}  // namespace container
