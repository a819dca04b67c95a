// The runner options that section "Windows" of the engine options file sets.
// The command line sets the same options; one given there keeps the file's
// key from changing it.
#pragma once

#include <cstdint>

class IniFile;

enum VertexBufferMethod : int32_t {
    VERTEX_BUFFER_SINGLE = 0,    // the default
    VERTEX_BUFFER_MULTIPLE = 1,  // "-multivb"
    VERTEX_BUFFER_NONE = 2,      // "-novb"
};

struct WindowsOptions {
    bool createTexturesOnDemand;
    VertexBufferMethod vertexBufferMethod;
    bool alternateSyncMethod;  // the manual frame synchronisation of "-manualvsync"
    int32_t sleepMargin;       // milliseconds of the frame wait

    // Set by the command line when it gave "-multivb" or "-novb",
    // "-manualvsync", "-sleepmargin".
    bool vertexBufferFromCommandLine;
    bool syncFromCommandLine;
    bool sleepMarginFromCommandLine;
};

// The program's start values: everything off, the single vertex buffer, a
// sleep margin of 10 milliseconds.
extern WindowsOptions g_WindowsOptions;

// Reads the "Windows" keys: CreateTexturesOnDemand, VertexBufferMethod,
// AlternateSyncMethod and SleepMargin, each a decimal integer; a missing key
// leaves its option as it is.
void Options_ReadWindowsSection(IniFile* options);
// Called once the options file has been read; nothing to do here.
void LoadSave_OptionsHook();
