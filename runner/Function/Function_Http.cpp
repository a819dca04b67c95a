#include "Function/Function_Http.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "Code/Code_Function.h"
#include "IO/HTTP_Request.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr const char* TAG = "Files/Function/Function_File";
constexpr size_t PATH_SIZE = 1024;

// Only web addresses are fetched; the scheme is matched exactly as written.
bool IsWebAddress(const DynValue* value) {
    if (Value_Kind(value) != VALUE_STRING) return false;
    const char* text = Value_GetStringText(value);
    return text && (std::strncmp(text, "http://", 7) == 0 || std::strncmp(text, "https://", 8) == 0);
}

// Bytes that would end the request line or split the address.
bool HasControlBytes(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p < 0x20 || *p == 0x7F) return true;
    return false;
}

struct HeaderText {
    char* text = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    int32_t contentLength = -1;
    bool malformed = false;

    void Append(const char* piece) {
        const size_t n = std::strlen(piece);
        if (length + n + 1 > capacity) {
            capacity = (length + n + 1) * 2;
            text = static_cast<char*>(MemoryManager_Realloc(text, capacity, TAG, __LINE__));
        }
        std::memcpy(text + length, piece, n + 1);
        length += n;
    }
};

// "key: value" CR LF for every pair of strings, in the map's order. A CR or
// LF inside a key or value would let the script forge more headers or a
// second request, so it fails the request instead.
void BuildHeaderText(int32_t mapId, HeaderText* out) {
    CDS_Map* map = DsMap_Find(mapId);
    if (!map) return;
    for (CDS_MapElement* e = map->FindFirst(); e; e = map->Next(e)) {
        if (Value_Kind(&e->key) != VALUE_STRING || Value_Kind(&e->value) != VALUE_STRING) continue;
        const char* key = Value_GetStringText(&e->key);
        const char* value = Value_GetStringText(&e->value);
        if (!key || !value) continue;
        if (HasControlBytes(key) || std::strpbrk(value, "\r\n")) {
            out->malformed = true;
            continue;
        }
        out->Append(key);
        out->Append(": ");
        out->Append(value);
        out->Append("\r\n");
        if (std::strcmp(key, "Content-Length") == 0) {
            const long long length = std::strtoll(value, nullptr, 10);
            out->contentLength = length < 0 ? 0 : length > INT32_MAX ? INT32_MAX : int32_t(length);
        }
    }
}

// The next request id, which the built-ins return.
void SetId(DynValue* result, int32_t id) { Value_SetReal(result, id); }

}  // namespace

void F_HttpGet(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1);
    if (!IsWebAddress(&args[0])) return;
    const char* url = Value_GetStringText(&args[0]);
    SetId(result, g_HttpRequestCount);
    if (HasControlBytes(url))
        LoadSave_HttpFailed(url, "CrackUrl: the address holds control characters", Http_ResultText, nullptr, nullptr);
    else
        LoadSave_HttpGet(url, Http_ResultText, nullptr, nullptr);
}

void F_HttpPostString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1);
    if (!IsWebAddress(&args[0])) return;
    const char* url = Value_GetStringText(&args[0]);
    const char* body = Arg_GetString(args, 1);
    SetId(result, g_HttpRequestCount);
    if (HasControlBytes(url))
        LoadSave_HttpFailed(url, "CrackUrl: the address holds control characters", Http_ResultText, nullptr, nullptr);
    else
        LoadSave_HttpPost(url, body, Http_ResultText, nullptr, nullptr);
}

void F_HttpGetFile(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1);
    if (!IsWebAddress(&args[0])) return;
    const char* url = Value_GetStringText(&args[0]);
    const char* name = Arg_GetString(args, 1);
    char path[PATH_SIZE];
    // Made now, so the game can see the folder before the file arrives.
    if (LoadSave_TranslateSavePath(path, sizeof path, name)) CreateDirectoryForFile(path);
    SetId(result, g_HttpRequestCount);
    char* kept = String_Duplicate(name);
    if (HasControlBytes(url))
        LoadSave_HttpFailed(url, "CrackUrl: the address holds control characters", Http_ResultToFile,
                            Http_FreeUserData, kept);
    else
        LoadSave_HttpGet(url, Http_ResultToFile, Http_FreeUserData, kept);
}

void F_HttpRequest(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, -1);
    HeaderText headers;
    BuildHeaderText(Arg_GetInt32(args, 2), &headers);
    if (!IsWebAddress(&args[0])) {
        MemoryManager_Free(headers.text);
        return;
    }
    const char* url = Value_GetStringText(&args[0]);
    const char* method = Arg_GetString(args, 1);

    const uint8_t* body = nullptr;
    int32_t bodyLength = 0;
    AsyncProcessCallback process = Http_ResultText;
    void* userData = nullptr;
    if (Value_Kind(&args[3]) == VALUE_STRING) {
        const char* text = Value_GetStringText(&args[3]);
        body = reinterpret_cast<const uint8_t*>(text ? text : "");
        bodyLength = -1;
    } else {
        const int32_t bufferId = Arg_GetInt32(args, 3);
        if (IBuffer* buffer = Buffer_Get(bufferId)) {
            if (buffer->GetPosition() != 0) {
                body = buffer->data;
                if (headers.contentLength >= 0) {
                    bodyLength = headers.contentLength < buffer->size ? headers.contentLength : buffer->size;
                } else {
                    const void* zero = std::memchr(buffer->data, 0, size_t(buffer->size));
                    bodyLength = zero ? int32_t(static_cast<const uint8_t*>(zero) - buffer->data) : buffer->size;
                }
            } else {
                process = Http_ResultToBuffer;
                userData = reinterpret_cast<void*>(intptr_t(bufferId));
            }
        }
    }

    SetId(result, g_HttpRequestCount);
    const bool badMethod = !method || !*method || HasControlBytes(method) || std::strpbrk(method, " :");
    if (headers.malformed || badMethod || HasControlBytes(url))
        LoadSave_HttpFailed(url, "SendRequest: the header, method or address holds forbidden characters", process,
                            nullptr, userData);
    else
        LoadSave_HttpRequest(url, method, headers.text, body, process, nullptr, userData, bodyLength);
    MemoryManager_Free(headers.text);
}
