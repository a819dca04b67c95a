// The digest and base64 built-ins of the service group: MD5 and SHA-1 of
// texts (as UTF-8 bytes or as UTF-16 units) and of files, and base64 of
// texts. Every result is a string.

#include <cstdio>
#include <cstring>

#include "Base/Digest_MD5.h"
#include "Base/Digest_SHA1.h"
#include "Function/Function_Hash.h"
#include "Function/UTF8.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_Base64.h"

namespace {

constexpr const char* TAG_HASH = "Files/Function/Pellux_Functions";
constexpr size_t FILE_BLOCK = 2048;

// One digest over a sequence of byte runs.
struct Md5 {
    MD5Context context;
    Md5() { MD5Init(&context); }
    void Feed(const void* bytes, size_t n) { MD5Update(&context, bytes, n); }
    void Write(char* out) {
        MD5Final(&context);
        for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", context.digest[i]);
    }
};

struct Sha1 {
    SHA1Context context;
    Sha1() { SHA1Reset(&context); }
    void Feed(const void* bytes, size_t n) { SHA1Input(&context, bytes, n); }
    void Write(char* out) {
        if (!SHA1Result(&context)) std::memset(context.digest, 0, sizeof context.digest);
        for (int i = 0; i < 5; ++i) std::snprintf(out + 8 * i, 9, "%08x", context.digest[i]);
    }
};

const char* TextArg(DynValue* args) {
    const char* text = Arg_GetString(args, 0);
    return text ? text : "";
}

template <class Digest>
void OfUtf8(DynValue* result, DynValue* args) {
    const char* text = TextArg(args);
    Digest digest;
    digest.Feed(text, std::strlen(text));
    char out[41];
    digest.Write(out);
    Value_SetString(result, out);
}

// Two bytes per character, low byte first.
template <class Digest>
void OfUnicode(DynValue* result, DynValue* args) {
    const char* cursor = TextArg(args);
    Digest digest;
    while (*cursor) {
        uint32_t unit = UTF8_DecodeChar(&cursor);
        uint8_t pair[2] = {uint8_t(unit & 0xFF), uint8_t((unit >> 8) & 0xFF)};
        digest.Feed(pair, 2);
    }
    char out[41];
    digest.Write(out);
    Value_SetString(result, out);
}

// The file from the save folder when it is there, else from the game's folder.
FILE* OpenEither(const char* name) {
    char path[LOADSAVE_PATH_SIZE];
    if (LoadSave_SaveFileExists(name)) {
        if (!LoadSave_TranslateSavePath(path, sizeof path, name)) return nullptr;
    } else if (LoadSave_BundleFileExists(name)) {
        if (!LoadSave_TranslateBundlePath(path, sizeof path, name)) return nullptr;
    } else {
        return nullptr;
    }
    return LoadSave_fopenUTF8(path, "rb");
}

template <class Digest>
void OfFile(DynValue* result, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    FILE* file = name ? OpenEither(name) : nullptr;
    if (!file) {
        Value_SetString(result, "");
        return;
    }
    Digest digest;
    uint8_t block[FILE_BLOCK];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) digest.Feed(block, n);
    std::fclose(file);
    char out[41];
    digest.Write(out);
    Value_SetString(result, out);
}

}  // namespace

void F_MD5StringUTF8(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { OfUtf8<Md5>(result, args); }
void F_MD5StringUnicode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    OfUnicode<Md5>(result, args);
}
void F_MD5File(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { OfFile<Md5>(result, args); }
void F_SHA1StringUTF8(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { OfUtf8<Sha1>(result, args); }
void F_SHA1StringUnicode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    OfUnicode<Sha1>(result, args);
}
void F_SHA1File(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { OfFile<Sha1>(result, args); }

void F_Base64Encode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* text = TextArg(args);
    size_t length = std::strlen(text);
    auto* out = static_cast<char*>(MemoryManager_Alloc(Base64_EncodedLength(length) + 1, TAG_HASH, __LINE__, false));
    Base64_Encode(text, length, out);
    Value_SetString(result, out);
    MemoryManager_Free(out);
}

void F_Base64Decode(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* text = TextArg(args);
    size_t capacity = Base64_DecodeCapacity(std::strlen(text));
    auto* out = static_cast<char*>(MemoryManager_Alloc(capacity, TAG_HASH, __LINE__, true));
    Base64_Decode(text, capacity, out, true);
    // The result is a text: decoded bytes end at the first zero byte.
    Value_SetString(result, out);
    MemoryManager_Free(out);
}
