#include "ContainerRecords.h"

#include <stdexcept>

namespace container {

namespace {

void OptionalString(ChunkWriter& chunk, const std::optional<std::string>& text) {
    if (text)
        chunk.String(*text);
    else
        chunk.NoString();
}

void Constants(ChunkWriter& chunk, const OptionsDesc& options) {
    chunk.U32(uint32_t(options.constants.size()));
    for (const auto& [name, value] : options.constants) {
        chunk.String(name);
        chunk.String(value);
    }
}

void WriteOldOptions(ChunkWriter& chunk, const OptionsDesc& options) {
    using namespace IFF_Options;
    std::vector<uint32_t> words(OLD_CONSTANT_COUNT, 0);
    for (const FlagWord& flag : OLD_FLAG_WORDS) words[flag.word] = (options.flags >> flag.bit) & 1;
    words[OLD_VALUE_4] = uint32_t(options.value4);
    words[OLD_WINDOW_COLOUR] = options.windowColour;
    words[OLD_COLOUR_DEPTH] = uint32_t(options.colourDepth);
    words[OLD_RESOLUTION] = uint32_t(options.resolution);
    words[OLD_FREQUENCY] = uint32_t(options.frequency);
    words[OLD_VALUE_9] = uint32_t(options.value9);
    words[OLD_VALUE_10] = uint32_t(options.value10);
    words[OLD_VALUE_14] = uint32_t(options.value14);
    for (size_t i = 0; i < words.size(); ++i) {
        if (i == OLD_TEXT_13)
            OptionalString(chunk, options.text13);
        else
            chunk.U32(words[i]);
    }
    Constants(chunk, options);
}

void WriteNewOptions(ChunkWriter& chunk, const OptionsDesc& options) {
    using namespace IFF_Options;
    chunk.I32(-1);
    chunk.I32(options.newFormatVersion);
    chunk.U64(options.flags);
    // Words 4 to 14; 11 and 12 carry nothing.
    chunk.I32(options.value4);
    chunk.U32(options.windowColour);
    chunk.I32(options.colourDepth);
    chunk.I32(options.resolution);
    chunk.I32(options.frequency);
    chunk.I32(options.value9);
    chunk.I32(options.value10);
    chunk.U32(0);
    chunk.U32(0);
    OptionalString(chunk, options.text13);
    chunk.I32(options.value14);
    if (chunk.Size() != NEW_CONSTANT_COUNT) throw std::logic_error("OPTN layout out of step with the format");
    Constants(chunk, options);
}

// Threads the chain of occurrences through their operands: each operand
// keeps its `keepMask` bits and carries the distance to the next one.
void ThreadOccurrences(ChunkWriter& code, const std::vector<size_t>& occurrences, uint32_t keepMask) {
    for (size_t k = 0; k < occurrences.size(); ++k) {
        size_t operand = occurrences[k] + IFF_Instruction::SIZE;
        int64_t next = k + 1 < occurrences.size() ? int64_t(occurrences[k + 1]) - int64_t(occurrences[k]) : 0;
        uint32_t old = code.GetU32(operand);
        code.SetU32(operand, (old & keepMask) | (uint32_t(int32_t(next)) & ~keepMask));
    }
}

size_t FirstOccurrence(ChunkWriter& chunk, const std::vector<size_t>& occurrences) {
    if (occurrences.empty()) return chunk.U32(0);
    return chunk.Ref(IFF_TAG_CODE, occurrences.front());
}

}  // namespace

void WriteHeader(ContainerWriter& writer, const HeaderDesc& header) {
    if (header.tag != IFF_TAG_GEN8) writer.Rename(IFF_TAG_GEN8, header.tag);
    ChunkWriter& chunk = writer.Chunk(header.tag);
    chunk.U32(uint32_t(header.debugFlag) | uint32_t(header.bytecodeVersion) << IFF_Header::VERSION_SHIFT);
    chunk.String(header.fileName);
    chunk.String(header.configName);
    chunk.I32(header.lastInstanceId);
    chunk.I32(header.lastTileId);
    chunk.I32(header.gameId);
    chunk.Raw(header.guid, sizeof header.guid);
    chunk.String(header.gameName);
    chunk.I32(header.major);
    chunk.I32(header.minor);
    chunk.I32(header.release);
    chunk.I32(header.build);
    chunk.I32(header.windowWidth);
    chunk.I32(header.windowHeight);
    chunk.U32(header.infoFlags);
    for (uint32_t word : header.keptWords) chunk.U32(word);
    chunk.U64(header.timestamp);
    chunk.String(header.displayName);
    chunk.U64(header.targetMask);
    chunk.U64(header.functionClassification);
    chunk.I32(header.steamAppId);
    chunk.I32(header.debuggerPort);
    if (chunk.Size() != IFF_Header::ROOM_COUNT) throw std::logic_error("GEN8 layout out of step with the format");
    chunk.U32(uint32_t(header.roomOrder.size()));
    for (int32_t room : header.roomOrder) chunk.I32(room);
    if (header.major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR &&
        header.bytecodeVersion >= IFF_Header::FIRST_VERSION_SPEED_BLOCK) {
        size_t block = chunk.Size();
        while (chunk.Size() < block + IFF_Header::SPEED_BLOCK_FPS) chunk.U32(0);
        chunk.F32(header.gameSpeed);
    }
}

void WriteOptions(ContainerWriter& writer, const OptionsDesc& options) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_OPTN);
    if (options.oldFormat)
        WriteOldOptions(chunk, options);
    else
        WriteNewOptions(chunk, options);
}

void WriteLanguages(ContainerWriter& writer, const std::vector<std::string>& keys,
                    const std::vector<LanguageDesc>& languages) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_LANG);
    chunk.U32(1);
    chunk.U32(uint32_t(languages.size()));
    chunk.U32(uint32_t(keys.size()));
    for (const std::string& key : keys) chunk.String(key);
    for (const LanguageDesc& language : languages) {
        if (language.texts.size() != keys.size())
            throw std::invalid_argument("language " + language.name + " needs one text per key");
        chunk.String(language.name);
        chunk.String(language.region);
        for (const std::string& text : language.texts) chunk.String(text);
    }
}

void WriteScripts(ContainerWriter& writer, const std::vector<std::optional<ScriptDesc>>& scripts) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_SCPT);
    std::vector<size_t> slots = BeginList(chunk, scripts.size());
    for (size_t i = 0; i < scripts.size(); ++i) {
        if (!scripts[i]) continue;
        size_t record = chunk.String(scripts[i]->name);
        chunk.I32(scripts[i]->codeIndex);
        chunk.SetRef(slots[i], IFF_TAG_SCPT, record);
    }
}

std::vector<size_t> BeginList(ChunkWriter& chunk, size_t count) {
    chunk.U32(uint32_t(count));
    std::vector<size_t> slots(count);
    for (size_t& slot : slots) slot = chunk.U32(0);
    return slots;
}

std::vector<size_t> WriteTexturePageEntries(ContainerWriter& writer, const std::vector<TexturePageEntryDesc>& entries) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_TPAG);
    std::vector<size_t> slots = BeginList(chunk, entries.size());
    std::vector<size_t> records(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const TexturePageEntryDesc& e = entries[i];
        records[i] = chunk.I16(e.sourceX);
        for (int16_t field : {e.sourceY, e.sourceWidth, e.sourceHeight, e.targetX, e.targetY, e.targetWidth,
                              e.targetHeight, e.boundingWidth, e.boundingHeight, e.page})
            chunk.I16(field);
        chunk.SetRef(slots[i], IFF_TAG_TPAG, records[i]);
    }
    return records;
}

void WriteGlobals(ContainerWriter& writer, const std::vector<int32_t>& codeIds) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_GLOB);
    chunk.U32(uint32_t(codeIds.size()));
    for (int32_t id : codeIds) chunk.I32(id);
}

std::vector<size_t> WriteCode(ContainerWriter& writer, const std::vector<CodeDesc>& entries, int bytecodeVersion) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_CODE);
    std::vector<size_t> slots = BeginList(chunk, entries.size());
    std::vector<size_t> starts(entries.size());
    bool current = bytecodeVersion >= 15;
    std::vector<size_t> codeOffsetFields(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const CodeDesc& entry = entries[i];
        size_t record = chunk.String(entry.name);
        chunk.U32(uint32_t(entry.code.size()));
        if (current) {
            chunk.U16(entry.locals);
            chunk.U16(entry.arguments);
            codeOffsetFields[i] = chunk.I32(0);
            chunk.U32(0);
        } else {
            starts[i] = chunk.Raw(entry.code.data(), entry.code.size());
        }
        chunk.SetRef(slots[i], IFF_TAG_CODE, record);
    }
    // From version 15 the code follows the entries, each found through an
    // offset counted from its own field.
    if (current) {
        for (size_t i = 0; i < entries.size(); ++i) {
            starts[i] = chunk.Raw(entries[i].code.data(), entries[i].code.size());
            chunk.SetU32(codeOffsetFields[i], uint32_t(int32_t(starts[i] - codeOffsetFields[i])));
        }
    }
    return starts;
}

void WriteVariables(ContainerWriter& writer, const VariableCountsDesc& counts, const std::vector<VariableDesc>& variables,
                    int bytecodeVersion) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_VARI);
    ChunkWriter& code = writer.Chunk(IFF_TAG_CODE);
    bool current = bytecodeVersion >= 15;
    uint32_t keepMask = current ? ~IFF_Variables::ID_MASK : ~((1u << IFF_Variables::OLD_CHAIN_BITS) - 1);
    if (current) {
        chunk.I32(counts.globals);
        chunk.I32(counts.instances);
        chunk.I32(counts.locals);
    }
    for (const VariableDesc& variable : variables) {
        chunk.String(variable.name);
        if (current) {
            chunk.I32(variable.kind);
            chunk.I32(variable.id);
        }
        chunk.U32(uint32_t(variable.occurrences.size()));
        FirstOccurrence(chunk, variable.occurrences);
        ThreadOccurrences(code, variable.occurrences, keepMask);
    }
}

void WriteFunctions(ContainerWriter& writer, const std::vector<FunctionDesc>& functions,
                    const std::vector<LocalNamesDesc>& locals, int bytecodeVersion) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_FUNC);
    ChunkWriter& code = writer.Chunk(IFF_TAG_CODE);
    bool current = bytecodeVersion >= 15;
    if (current) chunk.U32(uint32_t(functions.size()));
    for (const FunctionDesc& function : functions) {
        chunk.String(function.name);
        chunk.U32(uint32_t(function.occurrences.size()));
        FirstOccurrence(chunk, function.occurrences);
        ThreadOccurrences(code, function.occurrences, 0);
    }
    if (!current) return;
    chunk.U32(uint32_t(locals.size()));
    for (const LocalNamesDesc& entry : locals) {
        chunk.U32(uint32_t(entry.names.size()));
        chunk.String(entry.codeName);
        for (size_t k = 0; k < entry.names.size(); ++k) {
            chunk.U32(uint32_t(k));
            chunk.String(entry.names[k]);
        }
    }
}

}  // namespace container
