// zip_unzip and the archive extraction behind it.

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Function/Function_File_Builtins.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Console.h"

namespace {

// One entry is held whole before it is written; an archive that claims or
// inflates to more than this is not a game's data and is not written.
constexpr uint64_t ENTRY_LIMIT = uint64_t(512) * 1024 * 1024;
constexpr size_t READ_BLOCK = 64 * 1024;
constexpr size_t PATH_LIMIT = 1023;

// An entry lands inside the destination only when its name is relative and
// has no parent-folder step; both separators count, as archives made on
// either kind of system use them.
bool StaysInside(const char* name) {
    if (!name || !name[0] || name[0] == '/' || name[0] == '\\') return false;
    if (std::strlen(name) > 1 && name[1] == ':') return false;
    const char* part = name;
    for (const char* p = name;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            if (p - part == 2 && part[0] == '.' && part[1] == '.') return false;
            if (*p == '\0') return true;
            part = p + 1;
        }
    }
}

// The whole entry, read until the archive has no more of it.
bool ReadEntry(zip_t* archive, zip_uint64_t index, uint64_t size, std::vector<uint8_t>* out) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    out->clear();
    out->reserve(size_t(size));
    uint8_t block[READ_BLOCK];
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(entry, block, sizeof block);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (out->size() + uint64_t(n) > ENTRY_LIMIT) {
            ok = false;
            break;
        }
        out->insert(out->end(), block, block + n);
    }
    zip_fclose(entry);
    if (ok && out->size() < size) g_RunnerConsole->Output("read underflow detected\n");
    return ok;
}

const char* TextArg(DynValue* args, int index) {
    return Value_Kind(&args[index]) == VALUE_STRING ? Value_GetStringText(&args[index]) : nullptr;
}

}  // namespace

int32_t Command_Unzip(const char* zipPath, const char* folder, char* names, int32_t nameCount, int32_t stride) {
    int error = 0;
    zip_t* archive = zipPath ? zip_open(zipPath, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        g_RunnerConsole->Output("Unable to open %s for decompression\n", zipPath ? zipPath : "");
        return 0;
    }
    zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<uint8_t> bytes;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name) continue;
        std::string path = std::string(folder) + "/" + name;
        if (names && i < nameCount && stride > 0)
            std::snprintf(names + size_t(i) * size_t(stride), size_t(stride), "%s", path.c_str());
        zip_stat_t status;
        zip_stat_init(&status);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE)) continue;
        if (status.size == 0 || !StaysInside(name) || path.size() > PATH_LIMIT) continue;
        if (status.size > ENTRY_LIMIT || !ReadEntry(archive, zip_uint64_t(i), status.size, &bytes) ||
            !LoadSave_WriteSaveFile(path.c_str(), bytes.data(), bytes.size()))
            g_RunnerConsole->Output("UNZIP: Failed to write compressed file entry :o\n");
    }
    zip_discard(archive);
    return int32_t(count);
}

void F_ZipUnzip(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    Value_SetReal(result, 0.0);
    const char* zipName = TextArg(args, 0);
    const char* destination = TextArg(args, 1);
    if (!zipName || !destination) return;
    char zipPath[LOADSAVE_PATH_SIZE];
    char folder[LOADSAVE_PATH_SIZE];
    // A refused destination would put every entry at the root of the file
    // system, so nothing is extracted.
    if (!LoadSave_TranslateSavePath(folder, sizeof folder, destination) || !folder[0]) return;
    // A refused archive name leaves an empty path, which fails to open.
    if (!LoadSave_SaveFileExists(zipName) && LoadSave_BundleFileExists(zipName))
        LoadSave_TranslateBundlePath(zipPath, sizeof zipPath, zipName);
    else
        LoadSave_TranslateSavePath(zipPath, sizeof zipPath, zipName);
    result->real = Command_Unzip(zipPath, folder, nullptr, 0, 0);
}
