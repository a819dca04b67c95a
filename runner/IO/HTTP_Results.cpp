// The maps that HTTP events carry, one builder per kind of result.
#include <cstdint>
#include <cstring>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/IBuffer.h"
#include "IO/HTTP_Request.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_DS_Runner.h"

namespace {

constexpr const char* TAG = "Files/IO/Win32/LoadSave";
constexpr size_t PATH_SIZE = 1024;

int32_t BeginMap(HTTP_REQ_CONTEXT* request) {
    const int32_t map = DsMap_CreateNew();
    DsMap_AddReal(map, "id", request->m_id);
    DsMap_AddString(map, "url", request->m_url ? request->m_url : "");
    return map;
}

void EndMap(int32_t map, HTTP_REQ_CONTEXT* request, bool ok) {
    DsMap_AddReal(map, "http_status", request->m_httpStatus);
    DsMap_AddReal(map, "response_headers", request->m_headerMapId);
    DsMap_AddReal(map, "status", ok ? 0 : -1);
}

int32_t Received(const HTTP_REQ_CONTEXT* request) { return request->m_data ? request->m_downloaded : 0; }

}  // namespace

int Http_ResultText(HTTP_REQ_CONTEXT* request, void*, int32_t* mapId) {
    const int32_t length = Received(request);
    char* text = static_cast<char*>(MemoryManager_Alloc(size_t(length) + 1, TAG, __LINE__, false));
    if (length > 0) std::memcpy(text, request->m_data, size_t(length));
    text[length] = '\0';
    const int32_t map = BeginMap(request);
    DsMap_AddString(map, "result", text);
    EndMap(map, request, length > 0);
    MemoryManager_Free(text);
    *mapId = map;
    return HTTP_EVENT;
}

int Http_ResultToBuffer(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId) {
    const int32_t length = Received(request);
    int32_t position = 0;
    // The game may have deleted the buffer while the request ran.
    if (IBuffer* buffer = Buffer_Get(int32_t(reinterpret_cast<intptr_t>(userData)))) {
        position = buffer->GetPosition();
        if (length > 0 && buffer->WriteBytes(request->m_data, length, 0, length, position)) {
            position += length;
            buffer->Seek(0, position);
        }
    }
    const int32_t map = BeginMap(request);
    DsMap_AddReal(map, "result", position);
    DsMap_AddReal(map, "contentLength", length);
    DsMap_AddReal(map, "sizeDownloaded", length);
    EndMap(map, request, length > 0);
    *mapId = map;
    return HTTP_EVENT;
}

int Http_ResultToFile(HTTP_REQ_CONTEXT* request, void* userData, int32_t* mapId) {
    const char* name = static_cast<const char*>(userData);
    const int32_t length = Received(request);
    // A failed request leaves whatever file was there before.
    auto* http = dynamic_cast<HTTP_REQ_CONTEXT_FULL*>(request);
    const bool written = name && request->m_data && !(http && http->errorText) &&
                         LoadSave_WriteSaveFile(name, request->m_data, size_t(length));
    char path[PATH_SIZE] = "";
    if (name) LoadSave_TranslateSavePath(path, sizeof path, name);
    const int32_t map = BeginMap(request);
    DsMap_AddString(map, "result", path);
    EndMap(map, request, written);
    *mapId = map;
    return HTTP_EVENT;
}

void Http_FreeUserData(HTTP_REQ_CONTEXT* request) {
    MemoryManager_Free(request->m_userData);
    request->m_userData = nullptr;
}
