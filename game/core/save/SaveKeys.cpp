#include "core/save/SaveKeys.h"

namespace save {

namespace {

std::string& FileKeySetting() {
    static std::string key = "XOR_Wm7pRtZe2LbVq9HsKc4NaYgJ5dUoTx8EfQw3MiBn6SvGh1ZrPk0";
    return key;
}

std::string& HeaderKeySetting() {
    static std::string key = "QUILTS_VOX";
    return key;
}

}  // namespace

const char* const SLOT_HEADER = "[KT4V SaveData V7.0]";
const char* const UNLOCK_HEADER = "[KT4V UnlockData V7.0]";

const std::string& FileKey() { return FileKeySetting(); }
const std::string& HeaderKey() { return HeaderKeySetting(); }

void SetKeys(const std::string& fileKey, const std::string& headerKey) {
    if (!fileKey.empty()) FileKeySetting() = fileKey;
    if (!headerKey.empty()) HeaderKeySetting() = headerKey;
}

}  // namespace save
