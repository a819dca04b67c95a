#include "Runner/Runner_Options.h"

#include <cstring>

#include "Base/IniFile.h"
#include "Code/Code_NumberParse.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"

GameOptions g_GameOptions = {};
EngineIniOptions g_EngineIniOptions = {true, true, true, true};

namespace {

constexpr const char* TAG_OPTIONS = "Files/Option/Option_Main";

// The word at byte `offset`.
uint32_t Word(const uint8_t* data, size_t offset) {
    const uint8_t* p = data + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A zero-terminated text that lies wholly inside the container, or null.
const char* ContainerText(const uint8_t* container, size_t containerSize, uint32_t offset) {
    if (offset == 0 || offset >= containerSize) return nullptr;
    const void* end = std::memchr(container + offset, 0, containerSize - offset);
    return end ? reinterpret_cast<const char*>(container + offset) : nullptr;
}

char* CopyText(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_OPTIONS, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

void FreeConstants() {
    GameOptions& o = g_GameOptions;
    for (int32_t i = 0; i < o.constantCount; ++i) {
        MemoryManager_Free(o.constantNames[i]);
        MemoryManager_Free(o.constantValues[i]);
    }
    MemoryManager_Free(o.constantNames);
    MemoryManager_Free(o.constantValues);
    o.constantNames = nullptr;
    o.constantValues = nullptr;
    o.constantCount = 0;
}

bool BadRecord(const char* what) {
    g_RunnerConsole->Output("OPTN: %s lies outside the data\n", what);
    return false;
}

// The constant pairs: the count at byte `countAt`, pairs after it. Every
// offset is checked before anything is copied.
bool LoadConstants(const uint8_t* data, size_t size, size_t countAt, const uint8_t* container,
                   size_t containerSize) {
    using namespace IFF_Options;
    if (countAt + 4 > size) return BadRecord("the constant count");
    uint32_t count = Word(data, countAt);
    size_t first = countAt + 4;
    if (count > (size - first) / CONSTANT_SIZE) return BadRecord("a constant");
    for (uint32_t i = 0; i < count; ++i) {
        for (size_t k = 0; k < 2; ++k)
            if (!ContainerText(container, containerSize, Word(data, first + i * CONSTANT_SIZE + 4 * k)))
                return BadRecord("a constant's text");
    }
    if (count == 0) return true;

    GameOptions& o = g_GameOptions;
    o.constantNames = static_cast<char**>(MemoryManager_Alloc(count * sizeof(char*), TAG_OPTIONS, __LINE__, true));
    o.constantValues = static_cast<char**>(MemoryManager_Alloc(count * sizeof(char*), TAG_OPTIONS, __LINE__, true));
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = ContainerText(container, containerSize, Word(data, first + i * CONSTANT_SIZE));
        const char* value = ContainerText(container, containerSize, Word(data, first + i * CONSTANT_SIZE + 4));
        o.constantNames[i] = CopyText(name);
        o.constantValues[i] = CopyText(value);
        o.constantCount = int32_t(i + 1);
        if (std::strcmp(name, "VersionMajor") == 0) o.versionMajor = Number_ParseInt32(value);
        if (std::strcmp(name, "VersionMinor") == 0) o.versionMinor = Number_ParseInt32(value);
    }
    return true;
}

bool LoadNewFormat(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize,
                   int32_t byteCodeVersion) {
    using namespace IFF_Options;
    if (size < NEW_CONSTANT_COUNT + 4) return BadRecord("the option record");
    if (int32_t(Word(data, NEW_VERSION)) != NEW_FORMAT_VERSION) return false;
    uint32_t text13 = Word(data, NEW_TEXT_13);
    if (text13 != 0 && !ContainerText(container, containerSize, text13)) return BadRecord("text 13");

    GameOptions& o = g_GameOptions;
    uint64_t f = uint64_t(Word(data, NEW_FLAGS)) | uint64_t(Word(data, NEW_FLAGS + 4)) << 32;
    auto bit = [f](int n) { return (f >> n & 1) != 0; };
    o.flags = f;
    o.fullScreen = bit(BIT_FULLSCREEN) && !g_CommandLine.inAWindow;
    o.option1 = bit(1);
    o.newAudio = bit(BIT_NEW_AUDIO);
    o.option3 = bit(3);
    o.showCursor = bit(BIT_SHOW_CURSOR);
    o.value4 = int32_t(Word(data, NEW_VALUE_4));
    o.option5 = bit(5);
    o.option6 = bit(6);
    o.windowColour = Word(data, NEW_WINDOW_COLOUR);
    o.setDisplayMode = bit(BIT_SET_DISPLAY_MODE);
    o.colourDepth = int32_t(Word(data, NEW_COLOUR_DEPTH));
    o.resolution = int32_t(Word(data, NEW_RESOLUTION));
    o.frequency = int32_t(Word(data, NEW_FREQUENCY));
    o.option8 = bit(8);
    o.value9 = int32_t(Word(data, NEW_VALUE_9));
    o.altEnterSwitchesFullScreen = bit(BIT_ALT_ENTER);
    for (int i = 0; i < 5; ++i) o.options10To14[i] = bit(10 + i);
    o.value10 = int32_t(Word(data, NEW_VALUE_10));
    o.freezeWhenInactive = bit(BIT_FREEZE_INACTIVE);
    o.option16 = bit(16);
    o.text13 = text13 ? reinterpret_cast<const char*>(container + text13) : nullptr;
    o.option17 = bit(17);
    o.value14 = Word(data, NEW_VALUE_14) != 0 ? 1 : 0;
    o.option18 = bit(18);
    o.option20 = bit(20);
    o.everyErrorFatal = bit(BIT_ERRORS_FATAL);
    o.unsetVariablesAreErrors = bit(BIT_UNSET_IS_ERROR);
    if (byteCodeVersion > 4) o.option23 = bit(BIT_OPTION_23);
    o.option24 = bit(24);
    o.option25 = bit(25);
    o.spatialIndex = bit(BIT_SPATIAL_INDEX);
    return LoadConstants(data, size, NEW_CONSTANT_COUNT, container, containerSize);
}

bool LoadOldFormat(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize,
                   int32_t byteCodeVersion) {
    using namespace IFF_Options;
    if (size < (OLD_CONSTANT_COUNT + 1) * OLD_WORD_SIZE) return BadRecord("the option record");
    uint32_t text13 = Word(data, OLD_TEXT_13 * OLD_WORD_SIZE);
    if (text13 != 0 && !ContainerText(container, containerSize, text13)) return BadRecord("text 13");

    // Word n of the old format is the option in row n of the option table.
    GameOptions& o = g_GameOptions;
    auto value = [data](size_t w) { return int32_t(Word(data, w * OLD_WORD_SIZE)); };
    auto on = [&value](size_t w) { return value(w) != 0; };
    o.flags = 0;
    o.fullScreen = on(0) && !g_CommandLine.inAWindow;
    o.option1 = on(1);
    o.newAudio = on(2);
    o.option3 = on(3);
    o.showCursor = on(4);
    o.value4 = value(OLD_VALUE_4);
    o.option5 = on(6);
    o.option6 = on(7);
    o.windowColour = uint32_t(value(OLD_WINDOW_COLOUR));
    o.setDisplayMode = on(9);
    o.colourDepth = value(OLD_COLOUR_DEPTH);
    o.resolution = value(OLD_RESOLUTION);
    o.frequency = value(OLD_FREQUENCY);
    o.option8 = on(13);
    o.value9 = value(OLD_VALUE_9);
    o.altEnterSwitchesFullScreen = on(15);
    for (size_t i = 0; i < 5; ++i) o.options10To14[i] = on(16 + i);
    o.value10 = value(OLD_VALUE_10);
    o.freezeWhenInactive = on(22);
    o.option16 = on(23);
    o.text13 = text13 ? reinterpret_cast<const char*>(container + text13) : nullptr;
    o.option17 = on(27);
    o.value14 = on(OLD_VALUE_14) ? 1 : 0;
    o.option18 = on(29);
    o.option20 = on(31);
    o.everyErrorFatal = on(32);
    o.unsetVariablesAreErrors = on(33);
    if (byteCodeVersion > 4) o.option23 = on(34);
    o.option24 = false;
    o.option25 = false;
    return LoadConstants(data, size, OLD_CONSTANT_COUNT * OLD_WORD_SIZE, container, containerSize);
}
}  // namespace

void Options_SetDefaults() {
    FreeConstants();
    GameOptions& o = g_GameOptions;
    o.flags = 0;
    o.fullScreen = false;
    o.option1 = false;
    o.option3 = false;
    o.showCursor = true;
    o.value4 = 100;
    o.option5 = false;
    o.option6 = false;
    o.windowColour = 0xFFFFFF;
    o.setDisplayMode = false;
    o.colourDepth = 0;
    o.resolution = 0;
    o.frequency = 0;
    o.option8 = false;
    o.value9 = 0;
    o.altEnterSwitchesFullScreen = true;
    for (bool& option : o.options10To14) option = true;
    o.value10 = 0;
    o.freezeWhenInactive = false;
    o.option16 = true;
    o.text13 = nullptr;
    o.option17 = false;
    o.value14 = 255;
    o.option18 = true;
    o.option20 = false;
    o.everyErrorFatal = false;
    o.unsetVariablesAreErrors = false;
    o.versionMajor = 0;
    o.versionMinor = 0;
}

bool Option_Load(const uint8_t* data, size_t size, const uint8_t* container, size_t containerSize,
                 int32_t byteCodeVersion) {
    if (!data || size < 4) return BadRecord("the option record");
    FreeConstants();
    if (int32_t(Word(data, IFF_Options::NEW_MARKER)) < 0)
        return LoadNewFormat(data, size, container, containerSize, byteCodeVersion);
    return LoadOldFormat(data, size, container, containerSize, byteCodeVersion);
}

void ReadOptionsIni(IniFile* options) {
    if (!options) return;
    Options_ReadWindowsSection(options);

    auto flag = [options](const char* key, bool* target) {
        if (options->GetKey("DEFAULT", key)) *target = options->ReadInt("DEFAULT", key, 0) != 0;
    };
    EngineIniOptions& e = g_EngineIniOptions;
    e = {true, true, true, true};
    flag("OrientLandscape", &e.orientLandscape);
    flag("OrientLandscapeFlipped", &e.orientLandscapeFlipped);
    flag("OrientPortrait", &e.orientPortrait);
    flag("OrientPortraitFlipped", &e.orientPortraitFlipped);

    CommandLineOptions& c = g_CommandLine;
    if (options->GetKey("DEFAULT", "Debug")) {
        c.debug = options->ReadInt("DEFAULT", "Debug", 0) != 0;
        if (c.debug) {
            c.debugOverlayFlags = DEBUG_OVERLAY_SHOWN;
            c.physicsAssertHandler = true;
        }
    }
    flag("Trace", &c.trace);
}
