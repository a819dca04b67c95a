// The remote debugger link: request packets in, reply packets out. The link
// is only ever opened on the loopback interface and only when the runner is
// started with the debug option; everything a client sends is bounds-checked
// and ids it names are looked up, never used as addresses.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t DEBUG_PACKET_MAGIC = 0xBE11C0DEu;
constexpr uint32_t DEBUG_PACKET_HEADER_WORD = 44;
constexpr int32_t DEBUG_PACKET_HEADER_SIZE = 16;
constexpr int32_t DEBUG_BUFFER_PART_SIZE = 1024;
constexpr int32_t DEBUG_REPLY_BUFFER_SIZE = 128 * 1024;

struct DebugState {
    bool connected = false;
    bool paused = false;
    int32_t stepRequest = -1;
    int32_t currentLine = -1;
    int32_t selectedInstance = -1;
    bool framePacing = true;
    bool profiling = false;
    double fpsSum = 0.0;
    int32_t fpsCount = 0;
    // The game was started to wait for a debugger: no room runs until one
    // has connected and resumed it.
    bool waitForDebugger = false;
    // The first mouse button as last seen, for picking on a press.
    bool mouseButton = false;
    // When the link was last served, and the frame rate it was given.
    int64_t lastServiceTime = 0;
    double lastFramesPerSecond = 0.0;
};

DebugState& Debug_State();
void Debug_ResetState();
// At the end of a pass: the client, the listener and the pings go, and the
// link's state starts over for the next pass.
void Debug_Shutdown();

// The start-up step: nothing listens unless the runner was started with the
// debug option. With it the link listens on the loopback interface, pings
// there until a debugger connects, and the game waits for it.
void Debug_InitRemoteInterface(bool debugOption);
// Once per frame: serves the debugger client, then adds the frame's rate to
// the status average unless paused. True while the debugger holds the game:
// the frame runs no game step.
bool Debug_Update(double framesPerSecond);
// From inside a long script: serves the link when it was last served more
// than half a second ago (or the clock went back).
void Debug_ServeFromScript();
// Holds the game at a break, serving the debugger: 1 when it asked for a
// step, 0 when it resumed (or left).
int32_t Debug_PausedLoop();
bool Debug_IsConnected();
// While the game is held: a press of the first mouse button selects the
// first active instance under the mouse (none: -1).
void Debug_PickInstance();
// A client passed the greeting (true) or left (false). Leaving clears its
// breakpoints and lets the game run on, paced and unprofiled.
void Debug_SetConnected(bool connected);
// Raised at start-up with the debug option once the link listens.
bool Debug_WaitingForDebugger();
// Bytes the memory manager holds for the game, less the link's own buffers.
int32_t Debug_HeapUsed();
void Debug_Resume(bool pause);
void Debug_Step(int32_t mode);

// One request packet. Returns true and fills `reply` when the command has a
// reply; false for a malformed packet (nothing is read past its checked
// size) and for commands that act without replying.
bool ProcessDebugPacket(const uint8_t* packet, int32_t size, std::vector<uint8_t>* reply);
