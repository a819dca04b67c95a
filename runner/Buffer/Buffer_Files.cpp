// A buffer's ways out of memory: whole files in the save folder, base64
// text, and digests of a byte range.

#include <cstdio>

#include "Base/Digest_MD5.h"
#include "Base/Digest_SHA1.h"
#include "Buffer/IBuffer.h"
#include "IO/LoadSave.h"
#include "Support/Support_Base64.h"

namespace {

bool IsWebAddress(const char* name) {
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

// Calls `digest` on the bytes of a range: a wrap buffer's range may run
// round the seam (in pieces), any other is cut at the end.
template <typename Digest>
void DigestRange(const IBuffer& buffer, int32_t offset, int32_t rangeSize, Digest digest) {
    int64_t size = buffer.size;
    int64_t count = rangeSize < 0 ? size : rangeSize;
    if (buffer.kind == buffer_wrap) {
        int64_t at = offset % size;
        if (at < 0) at += size;
        while (count > 0) {
            int64_t n = count < size - at ? count : size - at;
            digest(buffer.data + at, size_t(n));
            count -= n;
            at = 0;
        }
        return;
    }
    int64_t at = offset < 0 ? 0 : (offset > size - 1 ? size - 1 : offset);
    if (count > size - at) count = size - at;
    if (count > 0) digest(buffer.data + at, size_t(count));
}

}  // namespace

bool IBuffer::Save(const char* name, int32_t offset, int32_t rangeSize) {
    uint8_t* copy;
    int32_t length;
    CopyRange(&copy, &length, offset, rangeSize);
    bool written = LoadSave_WriteSaveFile(name, copy, size_t(length));
    MemoryManager_Free(copy);
    return written;
}

bool IBuffer::Load(const char* name, int32_t sourceOffset, int32_t sourceSize, int32_t destinationOffset) {
    if (!name || IsWebAddress(name)) return false;
    size_t length = 0;
    uint8_t* bytes = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &length)
                                                   : LoadSave_ReadBundleFile(name, &length);
    if (!bytes) return false;
    WriteBytes(bytes, int32_t(length), sourceOffset, sourceSize, destinationOffset);
    MemoryManager_Free(bytes);
    return true;
}

void IBuffer::Base64Encode(DynValue* out, int32_t offset, int32_t rangeSize) {
    uint8_t* copy;
    int32_t length;
    CopyRange(&copy, &length, offset, rangeSize);
    size_t textSize = Base64_EncodedLength(size_t(length)) + 1;
    char* text = static_cast<char*>(MemoryManager_Alloc(textSize, BUFFER_MEMORY_TAG, __LINE__, false));
    Base64_Encode(copy, size_t(length), text);
    Value_SetString(out, text);
    MemoryManager_Free(text);
    MemoryManager_Free(copy);
}

bool IBuffer::Base64Decode(const char* text, int32_t offset, int32_t count) {
    if (!text) return false;
    size_t capacity = Base64_DecodeCapacity(std::strlen(text));
    auto* bytes = static_cast<uint8_t*>(MemoryManager_Alloc(capacity, BUFFER_MEMORY_TAG, __LINE__, true));
    // Only the decoded bytes go in: the block's spare room is not data.
    int64_t decoded = int64_t(Base64_Decode(text, capacity, bytes, false));
    if (decoded > INT32_MAX) decoded = INT32_MAX;
    if (decoded > 0) WriteBytes(bytes, int32_t(decoded), 0, count, offset);
    MemoryManager_Free(bytes);
    return true;
}

void IBuffer::MD5(DynValue* out, int32_t offset, int32_t rangeSize) {
    if (!out || size <= 0) return;
    MD5Context context;
    MD5Init(&context);
    DigestRange(*this, offset, rangeSize, [&](const uint8_t* at, size_t n) { MD5Update(&context, at, n); });
    MD5Final(&context);
    char text[33];
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", context.digest[i]);
    Value_SetString(out, text);
}

void IBuffer::SHA1(DynValue* out, int32_t offset, int32_t rangeSize) {
    if (!out || size <= 0) return;
    SHA1Context context;
    SHA1Reset(&context);
    DigestRange(*this, offset, rangeSize, [&](const uint8_t* at, size_t n) { SHA1Input(&context, at, n); });
    SHA1Result(&context);
    char text[41];
    for (int i = 0; i < 5; ++i) std::snprintf(text + 8 * i, 9, "%08x", context.digest[i]);
    Value_SetString(out, text);
}
