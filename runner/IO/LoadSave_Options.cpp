#include "IO/LoadSave_Options.h"

#include "Base/IniFile.h"

WindowsOptions g_WindowsOptions = {
    false, VERTEX_BUFFER_SINGLE, false, 10, false, false, false,
};

namespace {

constexpr const char* SECTION = "Windows";

bool ReadKey(IniFile* options, const char* key, int32_t* value) {
    if (!options->GetKey(SECTION, key)) return false;
    *value = options->ReadInt(SECTION, key, 0);
    return true;
}

}  // namespace

void Options_ReadWindowsSection(IniFile* options) {
    if (!options) return;
    WindowsOptions& o = g_WindowsOptions;
    int32_t value = 0;

    if (ReadKey(options, "CreateTexturesOnDemand", &value)) o.createTexturesOnDemand = value != 0;

    if (!o.vertexBufferFromCommandLine && ReadKey(options, "VertexBufferMethod", &value)) {
        if (value == VERTEX_BUFFER_SINGLE || value == VERTEX_BUFFER_MULTIPLE || value == VERTEX_BUFFER_NONE)
            o.vertexBufferMethod = VertexBufferMethod(value);
    }

    if (!o.syncFromCommandLine && ReadKey(options, "AlternateSyncMethod", &value)) o.alternateSyncMethod = value != 0;

    if (!o.sleepMarginFromCommandLine && ReadKey(options, "SleepMargin", &value))
        o.sleepMargin = value < 0 ? 0 : value;
}

void LoadSave_OptionsHook() {}
