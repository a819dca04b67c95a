#include "ContainerDescription.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>

#include "ContainerRecords.h"
#include "ContainerRecords_Manifest.h"
#include "ContainerRecords_Paths.h"

namespace container {

const char* const DESCRIPTION_FORMAT =
    "One item per line; '#' starts a comment line. Fields are separated by blanks;\n"
    "a field holding blanks is written in double quotes. Numbers are decimal or 0x hex.\n"
    "\n"
    "  header key=value ...      the game header; keys: tag (GEN8, GEN7, GENL), name,\n"
    "                            display, config, file, version, debug, game_id, major,\n"
    "                            minor, width, height, flags, last_instance_id,\n"
    "                            last_tile_id, port, speed\n"
    "  room_order N ...          rooms of the room order, appended\n"
    "  options key=value ...     the game options; keys: format (new, old), version,\n"
    "                            flags, colour, depth, resolution, frequency\n"
    "  constant NAME VALUE       a constant of the game options\n"
    "  script NAME CODE          a script and its code index\n"
    "  empty_script              an empty script slot\n"
    "  global CODE               a code id of the global initialisation code\n"
    "  key TEXT                  a language key\n"
    "  language NAME REGION TEXT ...   a language, one text per key\n"
    "  variables GLOBALS INSTANCES LOCALS   the variable counts\n"
    "  variable NAME KIND ID     a variable without references\n"
    "  path NAME KIND CLOSED PRECISION [X,Y,SPEED ...]   a path and its points\n"
    "  chunk TAG [HEX]           bytes appended to a chunk, made when missing\n"
    "\n"
    "Every chunk of a game's container is written, empty when nothing fills it;\n"
    "the header and the options are written with this game's defaults.\n";

namespace {

struct Line {
    int number;
    std::vector<std::string> fields;
};

std::vector<std::string> SplitFields(std::string_view text, int number) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
        if (i >= text.size()) break;
        std::string field;
        bool quoted = false;
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t' && text[i] != '\r'))) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                field += text[i];
            ++i;
        }
        if (quoted) throw std::invalid_argument("line " + std::to_string(number) + ": unclosed quote");
        fields.push_back(std::move(field));
    }
    return fields;
}

[[noreturn]] void Fault(const Line& line, const std::string& what) {
    throw std::invalid_argument("line " + std::to_string(line.number) + ": " + what);
}

int64_t Number(const Line& line, const std::string& text) {
    std::string_view digits = text;
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        Fault(line, "\"" + text + "\" is not a number");
    return negative ? -int64_t(value) : int64_t(value);
}

uint32_t Tag(const Line& line, const std::string& text) {
    if (text.size() != 4) Fault(line, "a tag has four letters: \"" + text + "\"");
    char letters[5] = {text[0], text[1], text[2], text[3], 0};
    return IFF_MakeTag(letters);
}

void Need(const Line& line, size_t count) {
    if (line.fields.size() < count + 1) Fault(line, line.fields[0] + " needs " + std::to_string(count) + " fields");
}

template <typename Apply>
void KeyValues(const Line& line, Apply apply) {
    for (size_t i = 1; i < line.fields.size(); ++i) {
        const std::string& field = line.fields[i];
        size_t equals = field.find('=');
        if (equals == std::string::npos) Fault(line, "\"" + field + "\" is not key=value");
        if (!apply(field.substr(0, equals), field.substr(equals + 1)))
            Fault(line, "unknown key \"" + field.substr(0, equals) + "\"");
    }
}

struct Description {
    HeaderDesc header;
    OptionsDesc options;
    std::vector<std::optional<ScriptDesc>> scripts;
    std::vector<int32_t> globals;
    std::vector<std::string> keys;
    std::vector<LanguageDesc> languages;
    std::optional<VariableCountsDesc> counts;
    std::vector<VariableDesc> variables;
    std::vector<std::optional<PathDesc>> paths;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> raw;
};

void ReadHeader(const Line& line, HeaderDesc& h) {
    KeyValues(line, [&](const std::string& key, const std::string& value) {
        auto number = [&] { return Number(line, value); };
        if (key == "tag") h.tag = Tag(line, value);
        else if (key == "name") h.gameName = value;
        else if (key == "display") h.displayName = value;
        else if (key == "config") h.configName = value;
        else if (key == "file") h.fileName = value;
        else if (key == "version") h.bytecodeVersion = uint8_t(number());
        else if (key == "debug") h.debugFlag = uint8_t(number());
        else if (key == "game_id") h.gameId = int32_t(number());
        else if (key == "major") h.major = int32_t(number());
        else if (key == "minor") h.minor = int32_t(number());
        else if (key == "width") h.windowWidth = int32_t(number());
        else if (key == "height") h.windowHeight = int32_t(number());
        else if (key == "flags") h.infoFlags = uint32_t(number());
        else if (key == "last_instance_id") h.lastInstanceId = int32_t(number());
        else if (key == "last_tile_id") h.lastTileId = int32_t(number());
        else if (key == "port") h.debuggerPort = int32_t(number());
        else if (key == "speed") h.gameSpeed = float(number());
        else return false;
        return true;
    });
}

void ReadOptions(const Line& line, OptionsDesc& o) {
    KeyValues(line, [&](const std::string& key, const std::string& value) {
        auto number = [&] { return Number(line, value); };
        if (key == "format") {
            if (value != "new" && value != "old") Fault(line, "format is new or old");
            o.oldFormat = value == "old";
        } else if (key == "version") o.newFormatVersion = int32_t(number());
        else if (key == "flags") o.flags = uint64_t(number());
        else if (key == "colour") o.windowColour = uint32_t(number());
        else if (key == "depth") o.colourDepth = int32_t(number());
        else if (key == "resolution") o.resolution = int32_t(number());
        else if (key == "frequency") o.frequency = int32_t(number());
        else return false;
        return true;
    });
}

std::vector<uint8_t> Hex(const Line& line, const std::string& text) {
    if (text.size() % 2) Fault(line, "hex bytes come in pairs of digits");
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto [end, error] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        if (error != std::errc() || end != text.data() + 2 * i + 2) Fault(line, "\"" + text + "\" is not hex");
    }
    return bytes;
}

PathDesc ReadPath(const Line& line) {
    const auto& f = line.fields;
    PathDesc path{f[1], int32_t(Number(line, f[2])), Number(line, f[3]) != 0, int32_t(Number(line, f[4])), {}};
    for (size_t i = 5; i < f.size(); ++i) {
        float values[3] = {};
        size_t at = 0;
        for (float& value : values) {
            const size_t end = std::min(f[i].find(',', at), f[i].size());
            auto [stop, error] = std::from_chars(f[i].data() + at, f[i].data() + end, value);
            if (error != std::errc() || stop != f[i].data() + end) Fault(line, "\"" + f[i] + "\" is not X,Y,SPEED");
            at = end + 1;
        }
        if (at <= f[i].size()) Fault(line, "\"" + f[i] + "\" is not X,Y,SPEED");
        path.points.push_back(PathPointDesc{values[0], values[1], values[2]});
    }
    return path;
}

void ReadLine(const Line& line, Description& d) {
    const std::string& item = line.fields[0];
    const auto& f = line.fields;
    if (item == "header") {
        ReadHeader(line, d.header);
    } else if (item == "room_order") {
        for (size_t i = 1; i < f.size(); ++i) d.header.roomOrder.push_back(int32_t(Number(line, f[i])));
    } else if (item == "options") {
        ReadOptions(line, d.options);
    } else if (item == "constant") {
        Need(line, 2);
        d.options.constants.emplace_back(f[1], f[2]);
    } else if (item == "script") {
        Need(line, 2);
        d.scripts.push_back(ScriptDesc{f[1], int32_t(Number(line, f[2]))});
    } else if (item == "empty_script") {
        d.scripts.emplace_back();
    } else if (item == "global") {
        Need(line, 1);
        d.globals.push_back(int32_t(Number(line, f[1])));
    } else if (item == "key") {
        Need(line, 1);
        d.keys.push_back(f[1]);
    } else if (item == "language") {
        Need(line, 2);
        d.languages.push_back(LanguageDesc{f[1], f[2], std::vector<std::string>(f.begin() + 3, f.end())});
    } else if (item == "variables") {
        Need(line, 3);
        d.counts = VariableCountsDesc{int32_t(Number(line, f[1])), int32_t(Number(line, f[2])),
                                      int32_t(Number(line, f[3]))};
    } else if (item == "variable") {
        Need(line, 3);
        d.variables.push_back(VariableDesc{f[1], int32_t(Number(line, f[2])), int32_t(Number(line, f[3])), {}});
    } else if (item == "path") {
        Need(line, 4);
        d.paths.push_back(ReadPath(line));
    } else if (item == "chunk") {
        Need(line, 1);
        d.raw.emplace_back(Tag(line, f[1]), f.size() > 2 ? Hex(line, f[2]) : std::vector<uint8_t>{});
    } else {
        Fault(line, "unknown item \"" + item + "\"");
    }
}

std::vector<uint8_t> Build(std::string_view text, const Manifest* manifest) {
    Description d;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view lineText = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        Line line{number, SplitFields(lineText, number)};
        if (line.fields.empty() || line.fields[0][0] == '#') continue;
        ReadLine(line, d);
    }

    // The manifest owns the variables and, when it lists any, the scripts
    // and paths: two writers of one list would leave a corrupt chunk.
    if (manifest) {
        if (d.counts || !d.variables.empty())
            throw std::invalid_argument("the game's manifest holds the variables: the description cannot list them");
        if (!manifest->scripts.empty() && !d.scripts.empty())
            throw std::invalid_argument("the game's manifest holds the scripts: the description cannot list them");
        for (const ManifestAsset& asset : manifest->assets)
            if (asset.kind == "path" && !d.paths.empty())
                throw std::invalid_argument("the game's manifest holds the paths: the description cannot list them");
    }

    ContainerWriter writer;
    if (manifest) WriteManifest(writer, d.header, *manifest);
    WriteHeader(writer, d.header);
    WriteOptions(writer, d.options);
    if (!d.languages.empty() || !d.keys.empty()) WriteLanguages(writer, d.keys, d.languages);
    if (!d.scripts.empty()) WriteScripts(writer, d.scripts);
    if (!d.globals.empty()) WriteGlobals(writer, d.globals);
    if (d.counts || !d.variables.empty())
        WriteVariables(writer, d.counts.value_or(VariableCountsDesc{}), d.variables, d.header.bytecodeVersion);
    if (!d.paths.empty()) WritePaths(writer, d.paths);
    for (const auto& [tag, bytes] : d.raw) writer.Chunk(tag).Raw(bytes.data(), bytes.size());
    return writer.Build();
}

}  // namespace

std::vector<uint8_t> BuildFromDescription(std::string_view text) { return Build(text, nullptr); }

std::vector<uint8_t> BuildFromDescription(std::string_view text, const Manifest& manifest) {
    return Build(text, &manifest);
}

}  // namespace container
