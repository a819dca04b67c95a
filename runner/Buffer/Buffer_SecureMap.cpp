#include "Buffer/Buffer_SecureMap.h"

#include <cstdio>
#include <cstring>

#include "Base/Digest_SHA1.h"
#include "Buffer/IBuffer.h"
#include "Function/Function_File_JSON.h"
#include "Function/Pellux_Platform.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_Base64.h"

namespace {

constexpr const char* TAG_SECURE = "Files/Buffer/Buffer_SecureMap";
constexpr const char* EMPTY_MAP_JSON = "{ }";

// The two mixing constants of the header, one per parity of the insertion
// position; this build's own values, so texts of builds with other values
// do not load here.
constexpr uint8_t MIX_ODD = 0x43;
constexpr uint8_t MIX_EVEN = 0x48;

void* Alloc(size_t size) { return MemoryManager_Alloc(size, TAG_SECURE, __LINE__, true); }

void AppendDigest(char* out, const SHA1Context& context, int word) {
    std::snprintf(out, 9, "%08x", context.digest[word]);
}

}  // namespace

char* SecureMap_MakeHeader() {
    char* machine = nullptr;
    GetMachineGUID(&machine);
    size_t length = std::strlen(machine);

    size_t at = length > 0 ? static_cast<unsigned char>(machine[2 % length]) % length : 0;
    int mixed = int(static_cast<signed char>(length > 0 ? machine[at] : 0)) ^ ((at & 1) ? MIX_ODD : MIX_EVEN);
    char digits[16];
    int digitCount = std::snprintf(digits, sizeof digits, "%03d", mixed);

    // The identifier with the digits put in at the insertion position.
    auto* mixedId = static_cast<char*>(Alloc(length + size_t(digitCount) + 1));
    std::memcpy(mixedId, machine, at);
    std::memcpy(mixedId + at, digits, size_t(digitCount));
    std::memcpy(mixedId + at + size_t(digitCount), machine + at, length - at + 1);

    SHA1Context first, second;
    SHA1Reset(&first);
    SHA1Input(&first, mixedId, length + size_t(digitCount) + 1);
    SHA1Result(&first);
    SHA1Reset(&second);
    SHA1Input(&second, digits, size_t(digitCount) + 1);
    SHA1Result(&second);

    auto* header = static_cast<char*>(Alloc(SECURE_MAP_HEADER_LENGTH + 1));
    for (int i = 0; i < 5; ++i) {
        AppendDigest(header + 16 * i, first, i);
        AppendDigest(header + 16 * i + 8, second, i);
    }
    MemoryManager_Free(mixedId);
    MemoryManager_Free(machine);
    return header;
}

bool SecureMap_CheckHeader(const char* text) {
    if (!text) return false;
    char* header = SecureMap_MakeHeader();
    bool same = std::strncmp(text, header, SECURE_MAP_HEADER_LENGTH) == 0;
    MemoryManager_Free(header);
    return same;
}

char* SecureMap_MakeText(int32_t mapId, int32_t* length) {
    char* json = nullptr;
    JSON_EncodeMap(mapId, &json);
    const char* body = json ? json : EMPTY_MAP_JSON;
    size_t bodyLength = std::strlen(body) + 1;  // the terminator travels too
    size_t encodedLength = Base64_EncodedLength(bodyLength);

    auto* text = static_cast<char*>(Alloc(SECURE_MAP_HEADER_LENGTH + encodedLength + 1));
    char* header = SecureMap_MakeHeader();
    std::memcpy(text, header, SECURE_MAP_HEADER_LENGTH);
    Base64_Encode(body, bodyLength, text + SECURE_MAP_HEADER_LENGTH);
    MemoryManager_Free(header);
    MemoryManager_Free(json);
    *length = int32_t(SECURE_MAP_HEADER_LENGTH + encodedLength);
    return text;
}

int32_t SecureMap_Read(IBuffer* source, int32_t total) {
    auto* header = static_cast<char*>(Alloc(SECURE_MAP_HEADER_LENGTH + 1));
    source->ReadBlock(header, 1, SECURE_MAP_HEADER_LENGTH);
    bool ours = SecureMap_CheckHeader(header);
    MemoryManager_Free(header);
    if (!ours || total < SECURE_MAP_HEADER_LENGTH) return -1;

    // The body, with room for a terminator whatever it holds.
    int64_t bodyLimit = int64_t(total) - SECURE_MAP_HEADER_LENGTH + 1;
    auto* body = static_cast<char*>(Alloc(size_t(bodyLimit) + 1));
    source->ReadBlock(body, 1, int32_t(bodyLimit));
    size_t capacity = Base64_DecodeCapacity(size_t(bodyLimit));
    auto* decoded = static_cast<char*>(Alloc(capacity));
    Base64_Decode(body, capacity, decoded, true);
    int32_t id = JSON_DecodeToMap(decoded, -1);
    MemoryManager_Free(decoded);
    MemoryManager_Free(body);
    return id;
}
