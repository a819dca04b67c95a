// The records of the chunks the runner reads today, written from plain
// descriptions. Owners of the other asset kinds add their writers here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ContainerWriter.h"

namespace container {

// A list chunk: the count, then one offset per record, each to be set with
// SetRef once its record has been written (0 stays for a missing one).
// Returns the positions of the offset words.
std::vector<size_t> BeginList(ChunkWriter& chunk, size_t count);

// TPAG: texture-page entries, eleven signed 16-bit values each. Returns the
// position of each entry in the TPAG chunk, for references from sprites,
// backgrounds and fonts (Ref(IFF_TAG_TPAG, position)).
struct TexturePageEntryDesc {
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0;
    int16_t boundingWidth = 0, boundingHeight = 0;
    int16_t page = 0;  // index of the TXTR page
};
std::vector<size_t> WriteTexturePageEntries(ContainerWriter& writer, const std::vector<TexturePageEntryDesc>& entries);

// The game header. The defaults are those of this game's container.
struct HeaderDesc {
    uint32_t tag = IFF_TAG_GEN8;
    uint8_t debugFlag = 1;
    uint8_t bytecodeVersion = 15;
    std::string fileName = "game";
    std::string configName = "Default";
    int32_t lastInstanceId = 100000;
    int32_t lastTileId = 10000000;
    int32_t gameId = 0;
    uint8_t guid[16] = {};
    std::string gameName = "game";
    int32_t major = 1;
    int32_t minor = 0;
    int32_t release = 0;
    int32_t build = 0;
    int32_t windowWidth = 320;
    int32_t windowHeight = 240;
    uint32_t infoFlags = IFF_Header::INFO_KEEP_ASPECT | IFF_Header::INFO_RESIZABLE;
    uint32_t keptWords[5] = {};
    uint64_t timestamp = 0;
    std::string displayName = "game";
    uint64_t targetMask = 0;
    uint64_t functionClassification = 0;
    int32_t steamAppId = 0;
    int32_t debuggerPort = 6502;
    std::vector<int32_t> roomOrder;
    // Written after the room order in the new format from byte-code
    // version 14: the game speed at its place in the block.
    float gameSpeed = 60.0f;
};
void WriteHeader(ContainerWriter& writer, const HeaderDesc& header);

// The game options (OPTN). `flags` uses the new format's bits; the old
// format writes each flag it carries as a word.
struct OptionsDesc {
    bool oldFormat = false;
    int32_t newFormatVersion = IFF_Options::NEW_FORMAT_VERSION;
    uint64_t flags = 0xcc7a24;
    int32_t value4 = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t colourDepth = 0;
    int32_t resolution = 0;
    int32_t frequency = 0;
    int32_t value9 = 0;
    int32_t value10 = 0;
    std::optional<std::string> text13;
    int32_t value14 = 255;
    std::vector<std::pair<std::string, std::string>> constants;
};
void WriteOptions(ContainerWriter& writer, const OptionsDesc& options);

// LANG: keys, and per language its name, region and one text per key.
struct LanguageDesc {
    std::string name;
    std::string region;
    std::vector<std::string> texts;
};
void WriteLanguages(ContainerWriter& writer, const std::vector<std::string>& keys,
                    const std::vector<LanguageDesc>& languages);

// SCPT: the script of each slot (a missing one leaves the slot empty).
struct ScriptDesc {
    std::string name;
    int32_t codeIndex = 0;
};
void WriteScripts(ContainerWriter& writer, const std::vector<std::optional<ScriptDesc>>& scripts);

// GLOB: the code ids of the global initialisation code.
void WriteGlobals(ContainerWriter& writer, const std::vector<int32_t>& codeIds);

// CODE: entries in the layout of `bytecodeVersion`. Returns, per entry, the
// position of its first instruction in the CODE chunk, for references.
struct CodeDesc {
    std::string name;
    std::vector<uint8_t> code;
    uint16_t locals = 0;
    uint16_t arguments = 0;
};
std::vector<size_t> WriteCode(ContainerWriter& writer, const std::vector<CodeDesc>& entries, int bytecodeVersion);

// A name referred to by instructions of the CODE chunk: the positions of
// those instructions there. The writer threads the chain of occurrences
// through their operands.
struct VariableDesc {
    std::string name;
    int32_t kind = -1;  // instance -1, global -5, built-in -6
    int32_t id = 0;
    std::vector<size_t> occurrences;
};
struct VariableCountsDesc {
    int32_t globals = 0;
    int32_t instances = 0;
    int32_t locals = 0;
};
void WriteVariables(ContainerWriter& writer, const VariableCountsDesc& counts, const std::vector<VariableDesc>& variables,
                    int bytecodeVersion);

struct FunctionDesc {
    std::string name;
    std::vector<size_t> occurrences;
};
// The local-variable names of one code entry.
struct LocalNamesDesc {
    std::string codeName;
    std::vector<std::string> names;
};
void WriteFunctions(ContainerWriter& writer, const std::vector<FunctionDesc>& functions,
                    const std::vector<LocalNamesDesc>& locals, int bytecodeVersion);

}  // namespace container
