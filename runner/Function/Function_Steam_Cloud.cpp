// The remote-storage module: cloud files, file shares and the one-at-a-time
// workshop publish of a cloud file; and the screenshot hand-over, which
// resolves local files the same way.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Function/Function_Steam.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr int ALL_PLATFORMS = -1;

struct PublishState {
    bool inProgress = false;
    int pendingShares = 0;
    bool shareFailed = false;
    std::string file, preview, title, description;
};
PublishState g_publish;

class PublishHandler final : public SteamCallResultOf<RemoteStoragePublishFileResult_t> {
public:
    PublishHandler() { m_owned = true; }

protected:
    void OnRecord(RemoteStoragePublishFileResult_t* record, bool ioFailure) override {
        if (record->m_eResult != STEAM_RESULT_OK || ioFailure)
            g_RunnerConsole->Output("Error publishing to workshop - error code %d\n", record->m_eResult);
        else
            g_RunnerConsole->Output("workshop publish success\n");
        g_publish.inProgress = false;
    }
};
PublishHandler* g_publishHandler = nullptr;

void PublishSharedFiles() {
    ISteamRemoteStorage* storage = g_SteamInterfaces.remoteStorage;
    if (!storage || !g_publishHandler) {
        g_publish.inProgress = false;
        return;
    }
    const SteamAPICall_t call =
        storage->PublishWorkshopFile(g_publish.file.c_str(), g_publish.preview.c_str(), Steam_OwnAppId(),
                                     g_publish.title.c_str(), g_publish.description.c_str(), 0, nullptr, 0);
    g_publishHandler->Arm(call);
    // Without a call there is no result to end the publish.
    if (call == 0) g_publish.inProgress = false;
}

class CFileShareResultHandler final : public SteamCallResultOf<RemoteStorageFileShareResult_t> {
public:
    explicit CFileShareResultHandler(bool partOfPublish) : m_publish(partOfPublish) {}

protected:
    void OnRecord(RemoteStorageFileShareResult_t* record, bool ioFailure) override {
        if (!m_publish) {
            if (ioFailure)
                g_RunnerConsole->Output("File share failed : IO Failure\n");
            else if (record->m_eResult != STEAM_RESULT_OK)
                g_RunnerConsole->Output("File share failed with error: %d\n", record->m_eResult);
            else
                g_RunnerConsole->Output("File share success\n");
            return;
        }
        if (ioFailure) {
            g_RunnerConsole->Output("File share failed: IO Failure\n");
            g_publish.shareFailed = true;
        } else if (record->m_eResult != STEAM_RESULT_OK) {
            g_RunnerConsole->Output("File share failed with error: %d\n", record->m_eResult);
            g_publish.shareFailed = true;
        } else {
            g_RunnerConsole->Output("File share success\n");
        }
        if (--g_publish.pendingShares > 0) return;
        if (g_publish.shareFailed)
            g_publish.inProgress = false;
        else
            PublishSharedFiles();
    }

private:
    bool m_publish;
};

// The local file's path in the save area, else in the game's area.
bool ResolveLocalFile(const char* name, char* out, size_t outSize) {
    if (LoadSave_SaveFileExists(name) && LoadSave_TranslateSavePath(out, outSize, name)) return true;
    if (LoadSave_BundleFileExists(name) && LoadSave_TranslateBundlePath(out, outSize, name)) return true;
    return false;
}

}  // namespace

void Steam_RemoteStorage_Init() {
    Steam_RemoteStorage_Release();
    g_publish = PublishState{};
    g_publishHandler = new PublishHandler();
}

void Steam_RemoteStorage_Release() {
    delete g_publishHandler;  // unregisters from a call still waiting
    g_publishHandler = nullptr;
    g_publish = PublishState{};
}

double SteamCloud_IsEnabledForApp() {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s && s->IsCloudEnabledForApp() ? 1 : 0;
}

double SteamCloud_IsEnabledForAccount() {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s && s->IsCloudEnabledForAccount() ? 1 : 0;
}

double SteamCloud_FilePersisted(const char* name) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s && s->FilePersisted(name) ? 1 : 0;
}

double SteamCloud_GetQuotaTotal() {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    uint64_t total = 0, available = 0;
    if (s) s->GetQuota(&total, &available);
    return double(total);
}

double SteamCloud_GetQuotaFree() {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    uint64_t total = 0, available = 0;
    if (s) s->GetQuota(&total, &available);
    return double(available);
}

double SteamCloud_FileWrite(const char* name, const void* data, int32_t size) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    if (!s || size < 0) return 0;
    s->FileForget(name);
    if (!s->FileWrite(name, data, size)) return 0;
    s->SetSyncPlatforms(name, ALL_PLATFORMS);
    return 1;
}

double SteamCloud_FileWriteFile(const char* name, const char* localName) {
    char path[1024];
    if (!ResolveLocalFile(localName, path, sizeof path)) {
        g_RunnerConsole->Output("Failed to find local file %s\n", localName);
        return 0;
    }
    FILE* file = LoadSave_fopenUTF8(path, "rb");
    if (!file) {
        g_RunnerConsole->Output("ERROR!!! :: Failed to open file: %s\n", path);
        return 0;
    }
    std::vector<char> content;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size >= 0 && size < INT32_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
        content.resize(size_t(size) + 1, '\0');
        size = long(std::fread(content.data(), 1, size_t(size), file));
    } else {
        size = -1;
    }
    std::fclose(file);
    if (size < 0) return 0;
    return SteamCloud_FileWrite(name, content.data(), int32_t(size));
}

bool SteamCloud_FileRead(const char* name, std::string* text) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    if (!s) return false;
    if (!s->FileExists(name)) {
        g_RunnerConsole->Output("File read failed: file does not exist\n");
        return false;
    }
    const int32_t size = s->GetFileSize(name);
    if (size <= 0) return false;
    std::vector<char> bytes(size_t(size) + 1, '\0');
    if (s->FileRead(name, bytes.data(), size) < size) return false;
    text->assign(bytes.data());  // text ends at the first zero byte
    return true;
}

double SteamCloud_FileDelete(const char* name) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s && s->FileDelete(name) ? 1 : 0;
}

double SteamCloud_FileExists(const char* name) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s && s->FileExists(name) ? 1 : 0;
}

double SteamCloud_FileSize(const char* name) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    return s ? s->GetFileSize(name) : 0;
}

double SteamCloud_FileShare(const char* name) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    if (!g_SteamInterfaces.user || !g_SteamInterfaces.user->BLoggedOn()) {
        g_RunnerConsole->Output("File share failed: must be logged on\n");
        return 0;
    }
    if (!s || !s->FileExists(name)) {
        g_RunnerConsole->Output("File share failed: \"%s\" does not exist, must write first\n", name);
        return 0;
    }
    g_RunnerConsole->Output("Uploading %s to cloud...\n", name);
    (new CFileShareResultHandler(false))->Arm(s->FileShare(name));
    return 1;
}

double SteamCloud_PublishWorkshopFile(const char* file, const char* preview, const char* title,
                                      const char* description) {
    ISteamRemoteStorage* s = g_SteamInterfaces.remoteStorage;
    if (g_publish.inProgress) {
        g_RunnerConsole->Output("Workshop publish already in progress...\n");
        return 0;
    }
    if (!s || !s->FileExists(file)) {
        g_RunnerConsole->Output("Write file \"%s\" to remote storage first\n", file);
        return 0;
    }
    const bool withPreview = preview && *preview;
    if (withPreview && !s->FileExists(preview)) {
        g_RunnerConsole->Output("Write file \"%s\" to remote storage first\n", preview);
        return 0;
    }
    if (!g_SteamInterfaces.user || !g_SteamInterfaces.user->BLoggedOn()) {
        g_RunnerConsole->Output("Workshop publish error - user must be logged on\n");
        return 0;
    }
    g_RunnerConsole->Output("workshop publish - uploading to cloud...\n");
    // The texts and flags are in place before any share can answer.
    g_publish.inProgress = true;
    g_publish.shareFailed = false;
    g_publish.pendingShares = withPreview ? 2 : 1;
    g_publish.file = file;
    g_publish.preview = withPreview ? preview : "";
    g_publish.title = title ? title : "";
    g_publish.description = description ? description : "";
    int shares = 0;
    const auto share = [&](const char* name) {
        const SteamAPICall_t call = s->FileShare(name);
        if (call != 0) ++shares;
        (new CFileShareResultHandler(true))->Arm(call);
    };
    share(file);
    if (withPreview) share(preview);
    // A share that gave no call never answers; do not wait for it forever.
    if (shares < g_publish.pendingShares) {
        g_publish.pendingShares = shares;
        g_publish.shareFailed = true;
        if (shares == 0) g_publish.inProgress = false;
    }
    return 1;
}

double SteamScreenshots_Send(const char* file, int32_t width, int32_t height) {
    char path[1024];
    if (!ResolveLocalFile(file, path, sizeof path)) {
        g_RunnerConsole->Output("steam_send_screenshot: failed to find file %s\n", file);
        return -1;
    }
    ISteamScreenshots* s = g_SteamInterfaces.screenshots;
    if (!s) return -1;
    return double(s->AddScreenshotToLibrary(path, nullptr, width, height));
}
