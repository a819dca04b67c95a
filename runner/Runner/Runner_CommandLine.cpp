#include "Runner/Runner_CommandLine.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "Code/Code_NumberParse.h"
#include "Extension/Extension_DLL.h"
#include "IO/LoadSave_Options.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

CommandLineOptions g_CommandLine = {
    .debug = false,
    .debugLink = false,
    .debugOverlayFlags = 0,
    .physicsAssertHandler = false,
    .trace = false,
    .errorBoxes = true,
    .oldExec = true,
    .audio = true,
    .inAWindow = false,
    .recordInput = false,
    .playbackInput = false,
    .steam = false,
    .softwareVertexProcessing = false,
    .manualClears = false,
    .batchWorkaround = false,
    .networkDebug = false,
    .vanillaGraphics = false,
    .noVertexBuffer = false,
    .singleVertexBuffer = true,
    .compressTextures = false,
    .noDirectInput = false,
    .profileDumpFrames = 0,
    .gameFile = nullptr,
    .exitGame = nullptr,
    .directory = nullptr,
    .inputFile = nullptr,
    .outputFile = nullptr,
    .debugOutputFile = nullptr,
    .profileDumpFile = nullptr,
    .launchArgs = nullptr,
};

namespace {

constexpr const char* TAG_COMMAND_LINE = "Files/Main/Main_CommandLine";

char g_token[COMMAND_LINE_TOKEN_SIZE];
char* g_tokens[COMMAND_LINE_MAX_TOKENS];
int32_t g_tokenCount = 0;

char* CopyText(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG_COMMAND_LINE, __LINE__, false));
    std::memcpy(copy, text, n);
    return copy;
}

void ReplaceText(char*& target, const char* text) {
    char* copy = text ? CopyText(text) : nullptr;
    MemoryManager_Free(target);
    target = copy;
}

void FreeTokens() {
    for (int32_t i = 0; i < g_tokenCount; ++i) MemoryManager_Free(g_tokens[i]);
    g_tokenCount = 0;
}

void ResetState() {
    FreeTokens();
    g_token[0] = '\0';
    CommandLineOptions& o = g_CommandLine;
    o.debug = false;
    o.debugLink = false;
    o.debugOverlayFlags = 0;
    g_ExternalCallsDisabled = false;
    o.recordInput = false;
    o.playbackInput = false;
    o.oldExec = true;
    o.audio = true;
    o.inAWindow = false;
}

// Reads the next token as the option's text argument; at the end of the
// text the argument is the empty text.
const char* ReadText(const char* position, const char* text, char*& target) {
    position = NextCommandLineToken(position, text);
    ReplaceText(target, g_token);
    return position;
}

const char* ReadNumber(const char* position, const char* text, int32_t* target) {
    position = NextCommandLineToken(position, text);
    *target = Number_ParseInt32(g_token);
    return position;
}

// The launch arguments of a "rurarire:" token: what follows the scheme,
// without one trailing "/".
void SetLaunchArgs(const char* token) {
    static constexpr char LONG_FORM[] = "rurarire://";
    static constexpr char SHORT_FORM[] = "rurarire:";
    size_t length = std::strlen(token);
    bool trailingSlash = length > 0 && token[length - 1] == '/';
    const char* rest = std::strncmp(token, LONG_FORM, sizeof LONG_FORM - 1) == 0 ? token + sizeof LONG_FORM - 1
                                                                                 : token + sizeof SHORT_FORM - 1;
    size_t restLength = std::strlen(rest);
    if (trailingSlash && restLength > 0) --restLength;
    char* args = static_cast<char*>(MemoryManager_Alloc(restLength + 1, TAG_COMMAND_LINE, __LINE__, false));
    std::memcpy(args, rest, restLength);
    args[restLength] = '\0';
    MemoryManager_Free(g_CommandLine.launchArgs);
    g_CommandLine.launchArgs = args;
}

const char* HandleToken(const char* position, const char* text) {
    CommandLineOptions& o = g_CommandLine;
    const char* t = g_token;
    auto is = [t](const char* option) { return std::strcmp(t, option) == 0; };

    if (is("-debug")) {
        if (!o.gameFile) {
            o.debug = true;
            o.debugLink = true;
            o.debugOverlayFlags = DEBUG_OVERLAY_SHOWN;
            o.physicsAssertHandler = true;
        }
    } else if (is("-trace")) {
        o.trace = true;
    } else if (is("-ext")) {
        g_ExternalCallsDisabled = true;
    } else if (is("-noerrors")) {
        o.errorBoxes = false;
    } else if (is("-oldexec")) {
        o.oldExec = false;
    } else if (is("-noaudio")) {
        o.audio = false;
    } else if (is("-inawindow")) {
        o.inAWindow = true;
    } else if (is("-game")) {
        position = ReadText(position, text, o.gameFile);
    } else if (is("-exit")) {
        position = ReadText(position, text, o.exitGame);
    } else if (is("-dir")) {
        position = ReadText(position, text, o.directory);
    } else if (is("-record")) {
        o.recordInput = true;
        position = ReadText(position, text, o.inputFile);
    } else if (is("-steam")) {
        o.steam = true;
    } else if (is("-software")) {
        o.softwareVertexProcessing = true;
    } else if (is("-intel")) {
        o.manualClears = true;
        o.batchWorkaround = true;
    } else if (is("-audiodebug")) {
        o.debugOverlayFlags |= DEBUG_OVERLAY_AUDIO;
    } else if (is("-networkdebug")) {
        o.networkDebug = true;
    } else if (is("-vanillaGFX")) {
        o.vanillaGraphics = true;
    } else if (is("-playback")) {
        o.playbackInput = true;
        position = ReadText(position, text, o.inputFile);
    } else if (is("-output")) {
        position = ReadText(position, text, o.outputFile);
    } else if (is("-debugoutput")) {
        position = ReadText(position, text, o.debugOutputFile);
    } else if (is("-headless")) {
        g_Headless = true;
    } else if (is("-profiledump")) {
        position = ReadText(position, text, o.profileDumpFile);
        position = ReadNumber(position, text, &o.profileDumpFrames);
    } else if (std::strncmp(t, "rurarire:", 9) == 0) {
        SetLaunchArgs(t);
    } else if (is("-sleepmargin")) {
        position = ReadNumber(position, text, &g_WindowsOptions.sleepMargin);
        // A negative margin would add to the wait instead of leaving part
        // of it to the spinning loop.
        if (g_WindowsOptions.sleepMargin < 0) g_WindowsOptions.sleepMargin = 0;
        g_WindowsOptions.sleepMarginFromCommandLine = true;
    } else if (is("-multivb")) {
        g_WindowsOptions.vertexBufferMethod = VERTEX_BUFFER_MULTIPLE;
        g_WindowsOptions.vertexBufferFromCommandLine = true;
    } else if (is("-novb")) {
        o.noVertexBuffer = true;
        g_WindowsOptions.vertexBufferMethod = VERTEX_BUFFER_NONE;
        g_WindowsOptions.vertexBufferFromCommandLine = true;
    } else if (is("-compresstextures")) {
        o.compressTextures = true;
    } else if (is("-manualvsync")) {
        g_WindowsOptions.alternateSyncMethod = true;
        g_WindowsOptions.syncFromCommandLine = true;
    } else if (is("-nodirectinput")) {
        o.noDirectInput = true;
    }
    return position;
}

}  // namespace

const char* NextCommandLineToken(const char* position, const char* text) {
    g_token[0] = '\0';
    if (!text || !position || !*position) return position;
    while (*position && static_cast<unsigned char>(*position) <= 32) ++position;
    // Blanks at the end of the line are no token.
    if (!*position) return position;

    size_t length = 0;
    bool quoted = false;
    bool cut = false;
    unsigned char firstDropped = 0;
    for (; *position; ++position) {
        unsigned char c = static_cast<unsigned char>(*position);
        if (c <= 32 && !quoted) break;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // Bytes past the buffer are read and dropped, so an overlong token
        // ends where it would have ended and never spills into the next one.
        if (length < COMMAND_LINE_TOKEN_SIZE - 1) {
            g_token[length++] = char(c);
        } else if (!cut) {
            cut = true;
            firstDropped = c;
        }
    }
    // A cut inside a UTF-8 sequence drops the sequence's first bytes too.
    if (cut && (firstDropped & 0xC0) == 0x80) {
        while (length > 0 && (static_cast<unsigned char>(g_token[length - 1]) & 0xC0) == 0x80) --length;
        if (length > 0 && static_cast<unsigned char>(g_token[length - 1]) >= 0xC0) --length;
    }
    g_token[length] = '\0';

    if (g_tokenCount < COMMAND_LINE_MAX_TOKENS) g_tokens[g_tokenCount++] = CopyText(g_token);
    return position;
}

void ParseCommandLine(const char* commandLine) {
    ResetState();
    if (!commandLine) return;
    const char* position = commandLine;
    while (*position) {
        position = NextCommandLineToken(position, commandLine);
        position = HandleToken(position, commandLine);
    }
}

int32_t CommandLine_TokenCount() { return g_tokenCount; }

const char* CommandLine_Token(int32_t index) {
    return index >= 0 && index < g_tokenCount ? g_tokens[index] : "";
}

void CommandLine_SetGameFile(const char* path) { ReplaceText(g_CommandLine.gameFile, path); }

void CommandLine_SetExitGame(const char* path) { ReplaceText(g_CommandLine.exitGame, path); }

void CommandLine_Free() {
    FreeTokens();
    CommandLineOptions& o = g_CommandLine;
    for (char** text : {&o.gameFile, &o.exitGame, &o.directory, &o.inputFile, &o.outputFile, &o.debugOutputFile,
                        &o.profileDumpFile, &o.launchArgs}) {
        MemoryManager_Free(*text);
        *text = nullptr;
    }
}
