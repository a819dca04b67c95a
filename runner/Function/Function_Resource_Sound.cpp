// Sound-table built-ins. Queries follow whichever audio engine the game
// chose; adding, replacing and deleting only touch the legacy table, and
// files named by scripts are read only from the save or game folder.

#include <cstdio>

#include "Function/Function_Resource.h"
#include "IO/LoadSave.h"
#include "Runner/Runner_Error.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "Sound/Sound_Hardware.h"
#include "Sound/Sound_Legacy.h"

namespace {

constexpr const char* UNDEFINED_NAME = "<undefined>";

// The readable file a script names: the save folder's copy first, then the
// game folder's; null when neither holds it or the name leaves both.
const char* ConfinedFile(const char* name, char* out, size_t outSize) {
    if (!name || !*name) return nullptr;
    if (LoadSave_SaveFileExists(name) && LoadSave_TranslateSavePath(out, outSize, name)) return out;
    if (LoadSave_BundleFileExists(name) && LoadSave_TranslateBundlePath(out, outSize, name)) return out;
    return nullptr;
}

}  // namespace

void F_SoundExists(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    const bool exists = Audio_IsNewSystem() ? Audio_Exists(index) : Sound_Exists(index);
    Value_SetReal(result, exists ? 1.0 : 0.0);
}

void F_SoundGetName(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = Arg_GetInt32(args, 0);
    const char* name = Audio_IsNewSystem() ? Audio_GetName(index) : Sound_GetName(index);
    Value_SetString(result, name ? name : UNDEFINED_NAME);
}

void F_SoundGetKind(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CSound* sound = Sound_Get(Arg_GetInt32(args, 0));
    Value_SetReal(result, sound ? double(sound->kind) : -1.0);
}

void F_SoundGetPreload(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const CSound* sound = Sound_Get(Arg_GetInt32(args, 0));
    Value_SetReal(result, sound && sound->preload ? 1.0 : 0.0);
}

void F_SoundAdd(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsNewSystem()) return;
    char path[LOADSAVE_PATH_SIZE];
    const char* file = ConfinedFile(Arg_GetString(args, 0), path, sizeof path);
    Value_SetReal(result, file ? double(Sound_Add(file, Arg_GetInt32(args, 1), Arg_GetBool(args, 2))) : -1.0);
}

void F_SoundReplace(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsNewSystem()) return;
    const int32_t index = Arg_GetInt32(args, 0);
    char path[LOADSAVE_PATH_SIZE];
    const char* file = Sound_Exists(index) ? ConfinedFile(Arg_GetString(args, 1), path, sizeof path) : nullptr;
    // A file that is not there leaves the sound as it was.
    const bool replaced = file && Sound_Replace(index, file, Arg_GetInt32(args, 2), Arg_GetBool(args, 3));
    Value_SetReal(result, replaced ? 1.0 : 0.0);
}

void F_SoundDelete(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsNewSystem()) return;
    const int32_t index = Arg_GetInt32(args, 0);
    if (!Sound_Exists(index)) {
        ReportRuntimeError("Trying to delete non-existing sound.", false);
        Value_SetReal(result, 0.0);
        return;
    }
    Value_SetReal(result, Sound_Delete(index) ? 1.0 : 0.0);
}

// Discarding stops the sound and lets go of its back-end data; the next
// play, or a restore, loads it again from the record's own bytes.
void F_SoundDiscard(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsNewSystem()) return;
    CSound* sound = Sound_Get(Arg_GetInt32(args, 0));
    if (!sound || sound->hardwareId < 0) return;
    SoundHW_Stop(sound->fileName, sound->hardwareId);
    sound->hardwareId = -1;
}

void F_SoundRestore(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    if (Audio_IsNewSystem()) return;
    if (CSound* sound = Sound_Get(Arg_GetInt32(args, 0))) sound->GetHardwareId();
}
