// The game options of the OPTN chunk and the engine options file
// "options.ini" beside the game.
#pragma once

#include <cstddef>
#include <cstdint>

class IniFile;

struct GameOptions {
    uint64_t flags;  // the new format's flag word as read (0 for the old format)
    bool fullScreen;
    bool option1;
    bool newAudio;  // chooses the audio engine; not reset by the defaults
    bool option3;
    bool showCursor;
    int32_t value4;
    bool option5;
    bool option6;
    uint32_t windowColour;
    bool setDisplayMode;
    int32_t colourDepth;
    int32_t resolution;
    int32_t frequency;
    bool option8;
    int32_t value9;
    bool altEnterSwitchesFullScreen;
    bool options10To14[5];
    int32_t value10;
    bool freezeWhenInactive;
    bool option16;
    const char* text13;  // into the container; null for none
    bool option17;
    int32_t value14;
    bool option18;
    bool option20;
    bool everyErrorFatal;
    bool unsetVariablesAreErrors;
    bool option23;     // not reset
    bool option24;     // not reset
    bool option25;     // not reset
    bool spatialIndex; // collisions through the spatial index; not reset

    // The constant pairs, copies in runner memory.
    int32_t constantCount;
    char** constantNames;
    char** constantValues;
    // Set by the "VersionMajor" and "VersionMinor" constants.
    int32_t versionMajor;
    int32_t versionMinor;
};
extern GameOptions g_GameOptions;

// The defaults of the option table (the options marked "not reset" keep
// their values); frees the constant pairs.
void Options_SetDefaults();
// Reads the OPTN chunk (`data`, `size` bytes; layout in Container_Format.h)
// of the container; string offsets count from the container's first byte. False, with the defaults
// left in place, for a new-format version other than 2; false with a line on
// the runner console for a record or a string offset outside the data.
bool Option_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize,
                 int32_t byteCodeVersion);

// The DEFAULT keys of "options.ini".
struct EngineIniOptions {
    bool orientLandscape;
    bool orientLandscapeFlipped;
    bool orientPortrait;
    bool orientPortraitFlipped;
};
extern EngineIniOptions g_EngineIniOptions;

// The "Windows" section, then the DEFAULT keys: Orient* (1 when absent),
// Debug (a non-zero value does what "-debug" does), Trace.
void ReadOptionsIni(IniFile* options);
