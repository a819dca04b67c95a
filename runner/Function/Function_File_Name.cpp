// The filename_* built-ins: parts of a path split at its last "\" or "/".
// Both separators are ASCII, so they never occur inside a UTF-8 sequence and
// a plain backward search finds the last character that is one.

#include <cctype>
#include <cstring>
#include <string>

#include "Function/Function_File_Builtins.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Error.h"

namespace {

const char* LastSeparator(const char* path) {
    const char* back = std::strrchr(path, '\\');
    const char* slash = std::strrchr(path, '/');
    return back > slash ? back : slash;
}

// The translated path of a bare name: the save folder's file when there is
// one, else the game folder's; empty when it is in neither.
std::string Located(const char* name) {
    char path[LOADSAVE_PATH_SIZE] = {};
    if (LoadSave_SaveFileExists(name))
        LoadSave_TranslateSavePath(path, sizeof path, name);
    else if (LoadSave_BundleFileExists(name))
        LoadSave_TranslateBundlePath(path, sizeof path, name);
    return path;
}

// The folder part of a path that holds a separator; `keepSeparator` keeps
// the separator that ends it (the one the path itself uses).
std::string FolderOf(const std::string& path, bool keepSeparator) {
    size_t cut = path.find_last_of("\\/");
    if (keepSeparator) return path.substr(0, cut + 1);
    std::string folder = path.substr(0, cut);
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

void FolderResult(DynValue* result, DynValue* args, bool keepSeparator, const char* nullMessage) {
    if (Value_Kind(&args[0]) != VALUE_STRING || !Value_GetStringText(&args[0])) {
        ReportRuntimeError(nullMessage, true);
        return;
    }
    const char* path = Value_GetStringText(&args[0]);
    std::string full = LastSeparator(path) ? std::string(path) : Located(path);
    Value_SetString(result, full.empty() ? "" : FolderOf(full, keepSeparator).c_str());
}

// The dot that starts the extension of the path's last part, or null.
const char* ExtensionDot(const char* path) {
    const char* dot = std::strrchr(path, '.');
    const char* separator = LastSeparator(path);
    return dot && (!separator || dot > separator) ? dot : nullptr;
}

const char* TextArg(DynValue* args, int index) {
    return Value_Kind(&args[index]) == VALUE_STRING ? Value_GetStringText(&args[index]) : nullptr;
}

}  // namespace

void F_FilenameName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* path = TextArg(args, 0);
    if (!path) path = "";
    const char* separator = LastSeparator(path);
    Value_SetString(result, separator ? separator + 1 : path);
}

void F_FilenamePath(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FolderResult(result, args, true, "null string passed to filename_path");
}

void F_FilenameDir(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    FolderResult(result, args, false, "null string passed to filename_dir");
}

void F_FilenameDrive(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* path = TextArg(args, 0);
    bool drive = path && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    Value_SetString(result, drive ? std::string(path, 2).c_str() : "");
}

void F_FilenameExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* path = TextArg(args, 0);
    const char* dot = path ? ExtensionDot(path) : nullptr;
    Value_SetString(result, dot ? dot : "");
}

void F_FilenameChangeExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* path = TextArg(args, 0);
    if (!path) {
        Value_SetString(result, "");
        return;
    }
    const char* extension = TextArg(args, 1);
    if (!extension) extension = "";
    // Only a dot in the last part starts an extension: a dotted folder name
    // must not be cut.
    const char* dot = ExtensionDot(path);
    std::string changed = dot ? std::string(path, size_t(dot - path)) : std::string(path);
    if (!dot && extension[0] != '\0' && extension[0] != '.') changed += '.';
    changed += extension;
    Value_SetString(result, changed.c_str());
}
