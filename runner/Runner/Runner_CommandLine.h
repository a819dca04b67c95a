// The runner's command line: the tokenizer, the options it sets and the
// token list that parameter_count and parameter_string read.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t COMMAND_LINE_TOKEN_SIZE = 4096;  // a token keeps at most 4095 bytes
constexpr int32_t COMMAND_LINE_MAX_TOKENS = 100;

// Debug-overlay flags.
constexpr uint32_t DEBUG_OVERLAY_SHOWN = 0x2;
constexpr uint32_t DEBUG_OVERLAY_AUDIO = 0x10;

struct CommandLineOptions {
    bool debug;
    // "-debug" typed on the command line, never an options file: the remote
    // debugger's listener holds the first room until a debugger connects.
    bool debugLink;
    uint32_t debugOverlayFlags;
    bool physicsAssertHandler;  // "-debug": physics assertions go to the runner's handler
    bool trace;
    bool errorBoxes;            // cleared by "-noerrors"
    bool oldExec;               // cleared by "-oldexec"
    bool audio;                 // cleared by "-noaudio"
    bool inAWindow;
    bool recordInput;
    bool playbackInput;
    bool steam;
    bool softwareVertexProcessing;
    bool manualClears;          // "-intel"
    bool batchWorkaround;       // "-intel"
    bool networkDebug;
    bool vanillaGraphics;
    bool noVertexBuffer;        // "-novb"
    bool singleVertexBuffer;    // on in a fresh program; "-novb" leaves it
    bool compressTextures;
    bool noDirectInput;
    int32_t profileDumpFrames;

    // Memory-manager texts, null until their option is given. A text is
    // replaced only when its option is given again: a restart keeps it.
    char* gameFile;
    char* exitGame;             // the game to return to when this one ends
    char* directory;
    char* inputFile;            // shared by "-record" and "-playback"
    char* outputFile;           // the game console's file
    char* debugOutputFile;      // the runner console's file
    char* profileDumpFile;
    char* launchArgs;
};
extern CommandLineOptions g_CommandLine;

// Reads one token at `position` of `text` into the token buffer and appends
// a copy to the token list; returns the position after the token (the
// position unchanged at the end of the text).
const char* NextCommandLineToken(const char* position, const char* text);
// Resets the flags and the token list, then reads every option. A "-debug"
// counts only while no game file is known, so the caller sets the game found
// beside the executable first (CommandLine_SetGameFile).
void ParseCommandLine(const char* commandLine);

// The token list.
int32_t CommandLine_TokenCount();
// Token `index`, or an empty text outside the list.
const char* CommandLine_Token(int32_t index);

// Replaces the game file text (null clears it).
void CommandLine_SetGameFile(const char* path);
void CommandLine_SetExitGame(const char* path);
// Frees the texts and the token list (process end, and the tests).
void CommandLine_Free();
