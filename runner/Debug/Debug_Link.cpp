#include "Debug/Debug_Link.h"

#include <cstring>
#include <string>

#include "Buffer/Buffer_Manager.h"
#include "Buffer/Buffer_Types.h"
#include "Code/VM_Exec.h"
#include "Code/VM_Lines.h"
#include "Debug/Debug_Handles.h"
#include "Debug/Debug_Instance.h"
#include "Debug/Debug_Objects.h"
#include "Debug/Debug_Request.h"
#include "Debug/Debug_Server.h"
#include "Debug/Debug_Snapshot.h"
#include "Debug/Debug_Structure.h"
#include "Debug/Debug_Value.h"
#include "Debug/Debug_Watch.h"
#include "Function/Function_Window.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/IO_Main.h"
#include "Main/Main_Messages.h"
#include "Object/Instance.h"
#include "Platform/MemoryManager.h"
#include "Profiler/Profiler.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_Game.h"
#include "Run/Run_State.h"
#include "Room/Room_Class.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"

namespace {

DebugState g_State;

void WriteBufferPart(IBuffer* reply, const uint8_t* request, int32_t id, uint32_t part) {
    Debug_WriteU32(reply, uint32_t(id));
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer || buffer->GetData() == request) return Debug_WriteU32(reply, 0xFFFFFFFFu);
    int32_t size = buffer->size;
    int64_t offset = int64_t(part) * DEBUG_BUFFER_PART_SIZE;
    if (offset > size) offset = size > 0 ? int64_t((size - 1) / DEBUG_BUFFER_PART_SIZE) * DEBUG_BUFFER_PART_SIZE : 0;
    int32_t length = int32_t(size - offset);
    if (length > DEBUG_BUFFER_PART_SIZE) length = DEBUG_BUFFER_PART_SIZE;
    Debug_WriteU32(reply, uint32_t(size));
    Debug_WriteU32(reply, uint32_t(buffer->kind));
    Debug_WriteU32(reply, uint32_t(buffer->alignment));
    Debug_WriteU32(reply, uint32_t(buffer->GetPosition()));
    Debug_WriteU32(reply, uint32_t(offset));
    Debug_WriteU32(reply, uint32_t(length));
    if (length > 0) reply->WriteBlock(buffer->GetData() + offset, 1, length);
}

bool SetValue(RequestReader& in, IBuffer* reply) {
    uint32_t kind = in.U32();
    int32_t id = in.S32();
    int32_t index = in.S32();
    int32_t y = kind == 5 ? in.S32() : 0;
    uint32_t type = in.U32();
    DynValue value;
    Value_SetUndefined(&value);
    if (type == 1) {
        std::string text = in.Text();
        if (in.Ok()) Value_SetString(&value, text.c_str());
    } else {
        double d = in.F64();
        Value_SetReal(&value, d);
    }
    bool done = false;
    if (in.Ok()) {
        switch (kind) {
        case 0: done = Debug_SetDsListValue(id, index, &value); break;
        case 1: done = Debug_SetDsMapValue(id, index, &value); break;
        case 2: done = Debug_SetDsStackValue(id, index, &value); break;
        case 3: done = Debug_SetDsQueueValue(id, index, &value); break;
        case 4: done = Debug_SetDsPriorityValue(id, index, &value); break;
        case 5: done = Debug_SetDsGridValue(id, index, y, &value); break;
        default: break;
        }
    }
    Value_Release(&value);
    Debug_WriteU32(reply, done ? 1u : 0u);
    return in.Ok();
}

void WriteDataStructure(IBuffer* reply, uint32_t kind, int32_t id, int32_t start) {
    Debug_WriteU32(reply, kind);
    Debug_WriteU32(reply, uint32_t(id));
    Debug_WriteU32(reply, uint32_t(start < 0 ? 0 : start));
    switch (kind) {
    case 0: Debug_WriteDsList(reply, id, start); break;
    case 1: Debug_WriteDsMap(reply, id, start); break;
    case 2: Debug_WriteDsStack(reply, id, start); break;
    case 3: Debug_WriteDsQueue(reply, id, start); break;
    case 4: Debug_WriteDsPriority(reply, id, start); break;
    case 5: Debug_WriteDsGrid(reply, id, start); break;
    default: break;
    }
}

// Counts come from the client: a count larger than the request could hold
// stops at the first item that does not fit instead of looping on.
bool Debug_ReadCommand(uint32_t command, IBuffer* reply, RequestReader& in, const uint8_t* request) {
    switch (command) {
    case 1: {
        uint32_t token = in.U32();
        int32_t flags = in.S32();
        if (!in.Ok()) return false;
        Debug_WriteU32(reply, g_State.paused ? 1u : 0u);
        Debug_WriteU32(reply, token);
        int32_t average = g_State.fpsCount > 0 ? int32_t(g_State.fpsSum / g_State.fpsCount) : 0;
        g_State.fpsSum = 0.0;
        g_State.fpsCount = 0;
        Debug_WriteS32(reply, average);
        Debug_WriteU32(reply, uint32_t(Debug_HeapUsed()));
        Debug_WriteU64(reply, 0);
        Debug_WriteConsoleOutput(reply);
        g_State.profiling = (flags & 1) != 0;
        if (Profiler::State().initialised) Profiler::SetEnabled(g_State.profiling);
        g_State.framePacing = (flags & 2) == 0;
        g_FrameLoop.frameWaiting = g_State.framePacing;
        std::vector<uint8_t> profile;
        Profiler::WriteToDebugBuffer(profile);
        if (!profile.empty()) reply->WriteBlock(profile.data(), 1, int32_t(profile.size()));
        return true;
    }
    case 8: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t handle = in.U64();
            if (!in.Ok()) return false;
            Debug_WriteObjectReply(reply, handle);
        }
        return in.Ok();
    }
    case 10: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i)
            if (!Debug_ReadWatch(in, reply)) return false;
        return in.Ok();
    }
    case 7: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i) {
            int32_t id = in.S32();
            if (!in.Ok()) return false;
            Debug_WriteInstanceReply(reply, id);
        }
        return in.Ok();
    }
    case 11: {
        uint32_t flags = in.U32();
        if (!in.Ok()) return false;
        Debug_WriteU32(reply, g_State.paused ? 1u : 0u);
        if (!g_State.paused) {
            Debug_WriteShortUpdate(reply, flags);
        } else {
            Debug_WriteU32(reply, uint32_t(Debug_HeapUsed()));
            Debug_WriteU64(reply, 0);
            Debug_WriteFullUpdate(reply, flags);
        }
        return true;
    }
    case 12: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t handle = in.U64();
            int32_t firstRow = in.S32();
            if (!in.Ok()) return false;
            Debug_WriteArray(reply, handle, firstRow);
        }
        return in.Ok();
    }
    case 13: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t kind = in.U32();
            int32_t id = in.S32();
            int32_t start = in.S32();
            if (!in.Ok()) return false;
            WriteDataStructure(reply, kind, id, start);
        }
        return in.Ok();
    }
    case 16: {
        uint32_t count = in.U32();
        Debug_WriteU32(reply, count);
        for (uint32_t i = 0; i < count; ++i) {
            int32_t id = in.S32();
            uint32_t part = in.U32();
            if (!in.Ok()) return false;
            WriteBufferPart(reply, request, id, part);
        }
        return in.Ok();
    }
    case 17:
        return SetValue(in, reply);
    case 18: {
        int32_t count = in.S32();
        if (!in.Ok() || count < 0) return false;
        Debug_WriteU32(reply, uint32_t(count));
        for (int32_t i = 0; i < count; ++i) {
            int32_t id = in.S32();
            uint32_t isTexture = in.U32();
            if (!in.Ok()) return false;
            Debug_WriteImage(reply, id, isTexture != 0);
        }
        return true;
    }
    default:
        g_RunnerConsole->Output("Debug_ReadCommand: unknown command %d\n", int(command));
        return in.Ok();
    }
}

bool Debug_ReplyToCommand(uint32_t command, const uint8_t* packet, int32_t size, std::vector<uint8_t>* out) {
    Buffer_Standard reply(DEBUG_REPLY_BUFFER_SIZE, buffer_grow, 1);
    Debug_WriteU32(&reply, DEBUG_PACKET_MAGIC);
    Debug_WriteU32(&reply, 0);
    Debug_WriteU32(&reply, command);
    RequestReader in(packet, size);
    in.Skip(DEBUG_PACKET_HEADER_SIZE);
    bool ok;
    if (command == 19) {
        int32_t n = in.S32();
        ok = in.Ok() && n >= 0;
        if (ok) Debug_WriteU32(&reply, uint32_t(n));
        for (int32_t i = 0; ok && i < n; ++i) {
            int32_t sub = in.S32();
            if (!in.Ok()) break;
            Debug_WriteU32(&reply, uint32_t(sub));
            ok = Debug_ReadCommand(uint32_t(sub), &reply, in, packet);
        }
        ok = ok && in.Ok();
    } else {
        ok = Debug_ReadCommand(command, &reply, in, packet);
    }
    // A truncated request gets no reply rather than one built from guesses.
    if (!ok) return false;
    int32_t length = reply.GetPosition();
    std::memcpy(reply.GetData() + 4, &length, 4);
    out->assign(reply.GetData(), reply.GetData() + length);
    return true;
}

}  // namespace

DebugState& Debug_State() { return g_State; }
void Debug_ResetState() {
    g_State = DebugState{};
    g_VMDebuggerActive = false;
    g_VMStepMode = -1;
    Debug_ClearConsoleOutput();
}

void Debug_Shutdown() {
    Debug_CloseServer();
    Debug_ResetState();
    g_VMPausedLoop = nullptr;
    g_VMTimeSlice = nullptr;
}

void Debug_InitRemoteInterface(bool debugOption) {
    // The link can read and change the game: without the option nothing
    // listens, and with it only the loopback interface.
    if (!debugOption) return;
    if (!Debug_OpenServer(DEBUG_SERVER_PORT)) {
        g_RunnerConsole->Output("Debugger: cannot listen on port %d\n", DEBUG_SERVER_PORT);
        return;
    }
    g_VMPausedLoop = [](VMExecContext*) { Debug_PausedLoop(); };
    g_VMTimeSlice = Debug_ServeFromScript;
    Debug_StartPings(DEBUG_PING_PORT);
    // Only a link that listens can release the game again.
    g_State.waitForDebugger = true;
    g_State.paused = true;
}

bool Debug_WaitingForDebugger() { return g_State.waitForDebugger; }

void Debug_ServeFromScript() {
    constexpr int64_t SERVICE_INTERVAL = 500000;
    const int64_t now = Timing_GetTime();
    if (now - g_State.lastServiceTime > SERVICE_INTERVAL || now < g_State.lastServiceTime)
        Debug_Update(g_State.lastFramesPerSecond);
}

bool Debug_Update(double framesPerSecond) {
    if (!Debug_HasServer()) return false;
    g_State.lastServiceTime = Timing_GetTime();
    g_State.lastFramesPerSecond = framesPerSecond;
    // Requests read and patch byte code: the break words are out meanwhile.
    VM_ClearBreakpoints();
    Debug_ServeClients();
    g_VMDebuggerActive = g_State.connected;
    if (g_State.connected) VM_SetBreakpoints();
    if (g_State.waitForDebugger && !g_State.paused) {
        // The debugger let the game go: its first room starts now.
        g_State.waitForDebugger = false;
        g_RunGame.debuggerWait = false;
        Game_Start();
    }
    if (Debug_PingsEnabled()) Debug_SendPing(Timing_GetTime());
    if (g_State.paused) {
        Debug_PickInstance();
        return true;
    }
    g_State.fpsSum += framesPerSecond;
    ++g_State.fpsCount;
    return false;
}

void Debug_SetConnected(bool connected) {
    if (connected) {
        g_RunnerConsole->Output("Debugger connected\n");
        // What the consoles print from now on goes to the debugger too.
        g_State.connected = true;
        return;
    }
    g_State.connected = false;
    // Nothing the client asked for outlives it: the game runs on, paced.
    VMBreakpoint_Reset();
    Debug_Resume(false);
    g_State.stepRequest = -1;
    g_State.framePacing = true;
    g_FrameLoop.frameWaiting = true;
    g_State.profiling = false;
    Profiler::SetEnabled(false);
    g_VMDebuggerActive = false;
    g_RunnerConsole->Output("Debugger disconnected\n");
}

int32_t Debug_HeapUsed() {
    int64_t used = int64_t(MemoryManager_BytesInUse()) - DEBUG_REPLY_BUFFER_SIZE - Debug_ConsoleCapacity();
    return used > 0 ? int32_t(used) : 0;
}

int32_t Debug_PausedLoop() {
    g_State.paused = true;
    g_State.stepRequest = -1;
    for (;;) {
        Debug_PickInstance();
        ProcessMessages();
        Debug_ServeClients();
        if (g_State.stepRequest >= 0) return 1;
        if (!g_State.paused) return 0;
        Debug_WaitForClient(16);
    }
}

bool Debug_IsConnected() { return g_State.connected; }

void Debug_PickInstance() {
    const bool down = IO_MouseButtonDown(1, 0);
    if (down == g_State.mouseButton) return;
    g_State.mouseButton = down;
    if (!down) return;
    g_State.selectedInstance = -1;
    if (!Run_CurrentRoom) return;
    const float x = float(GR_Window_Views_Mouse_X(0));
    const float y = float(GR_Window_Views_Mouse_Y(0));
    for (CInstance* i = Run_CurrentRoom->active.first; i; i = i->next) {
        if (i->deactivated || i->marked) continue;
        if (i->CollisionPoint(x, y, true)) {
            g_State.selectedInstance = i->id;
            return;
        }
    }
}

void Debug_Resume(bool pause) {
    Profiler::SetPaused(pause);
    g_State.paused = pause;
    g_State.currentLine = -1;
    // The debugger had the focus: the game the player goes back to comes up.
    if (!pause) GR_Window_BringToFront();
}

void Debug_Step(int32_t mode) {
    // The step starts from the break location: its line, code and call depth.
    if (VMExecContext* context = g_VMCurrentContext; context && context->Source()) {
        g_VMStepLine = Code_LineNumberForOffset(Code_FindLineEntry(context->LineTable(), context->current),
                                                context->Source(), nullptr);
        g_VMStepSource = context->Source();
        g_VMStepDepth = context->depth;
    }
    if (mode >= 0 && mode <= 2) g_VMStepMode = mode;
    g_State.paused = false;
    g_State.stepRequest = mode;
}

bool ProcessDebugPacket(const uint8_t* packet, int32_t size, std::vector<uint8_t>* reply) {
    reply->clear();
    if (!packet || size < DEBUG_PACKET_HEADER_SIZE) return false;
    uint32_t header[4];
    std::memcpy(header, packet, sizeof header);
    // The stated size must be the bytes actually received; a larger one
    // would have the readers walk past the packet.
    if (header[0] != DEBUG_PACKET_MAGIC || header[1] != DEBUG_PACKET_HEADER_WORD || header[2] != uint32_t(size))
        return false;
    uint32_t command = header[3];
    switch (command) {
    case 2:
        Debug_SendGameStructure(reply);
        return true;
    case 3:
        Debug_Resume(true);
        return false;
    case 4:
        Debug_Resume(false);
        return false;
    case 6: {
        RequestReader in(packet, size);
        in.Skip(DEBUG_PACKET_HEADER_SIZE);
        uint32_t mode = in.U32();
        if (in.Ok()) Debug_Step(int32_t(mode));
        return false;
    }
    case 9: {
        RequestReader in(packet, size);
        in.Skip(DEBUG_PACKET_HEADER_SIZE);
        uint32_t count = in.U32();
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t handle = in.U64();
            uint32_t on = in.U32();
            if (!in.Ok()) break;
            // Only positions inside loaded byte code are patched.
            uint8_t* address = Debug_FindCodePosition(handle);
            if (!address) continue;
            if (on)
                VMBreakpoint_Add(address);
            else
                VMBreakpoint_Remove(address);
        }
        return false;
    }
    case 14:
        Run_NewRoom = ROOM_CHANGE_RESTART;
        return false;
    case 15: {
        const uint32_t words[4] = {DEBUG_PACKET_MAGIC, 16u, 15u, uint32_t(g_State.selectedInstance)};
        reply->assign(reinterpret_cast<const uint8_t*>(words), reinterpret_cast<const uint8_t*>(words) + 16);
        return true;
    }
    case 1:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
    case 18:
    case 19:
        return Debug_ReplyToCommand(command, packet, size, reply);
    default:
        g_RunnerConsole->Output("ProcessDebugPacket called with unknown command %d\n", int(command));
        return false;
    }
}
