#include "Runner/Runner_DebugInfo.h"

#include <cstdint>

#include "Code/VM_Exec.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"

namespace {

constexpr size_t WORD = 4;
constexpr size_t LINE_ENTRY_SIZE = 8;

// The place of a code index's entry in a list chunk; 0 when it has none.
uint32_t EntryOf(const uint8_t* chunk, size_t chunkSize, int32_t codeIndex) {
    IFF_Reader list(chunk, chunkSize);
    uint32_t count = 0;
    uint32_t at = 0;
    if (codeIndex < 0 || !list.Count(IFF_List::COUNT, WORD, &count) || uint32_t(codeIndex) >= count) return 0;
    list.U32(IFF_List::OFFSETS + WORD * size_t(codeIndex), &at);
    return at;
}

}  // namespace

VMBuffer* DebugInfo_LineTable(int32_t codeIndex) {
    const DebugInfo& info = g_DebugInfo;
    uint32_t at = EntryOf(info.dbgi, info.dbgiSize, codeIndex);
    IFF_Reader file(info.file, info.fileSize);
    uint32_t words = 0;
    if (at == 0 || !file.U32(at, &words) || !file.Fits(at + WORD, size_t(words) * WORD)) return nullptr;
    size_t entries = words * WORD / LINE_ENTRY_SIZE;
    if (entries == 0 || entries > size_t(INT32_MAX) / LINE_ENTRY_SIZE) return nullptr;
    return new VMBuffer(info.file + at + WORD, int32_t(entries * LINE_ENTRY_SIZE), 0);
}

const char* DebugInfo_SourceText(int32_t codeIndex) {
    const DebugInfo& info = g_DebugInfo;
    const char* text = nullptr;
    uint32_t at = EntryOf(info.scpt, info.scptSize, codeIndex);
    if (at == 0 || !IFF_Reader(info.file, info.fileSize).String(at, &text)) return nullptr;
    return text;
}
