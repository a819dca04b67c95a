// The built-in variables of the game's state: the room being played and the
// room change, score, lives and health with their display, the game
// header's names, the directories, events, errors and the clock.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "Function/Function_Date.h"
#include "Main/Main_Paths.h"
#include "Platform/MemoryManager.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Command.h"
#include "Run/Run_Event.h"
#include "Run/Run_FrameTick.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_LoadState.h"
#include "Variable/Variable_BuiltIn.h"
#include "Variable/Variable_BuiltIn_Routines.h"

namespace {

constexpr const char* TAG = "Files/Variable/Variable_BuiltIn";
constexpr int32_t EVENT_NO_MORE_LIVES = 6;
constexpr int32_t EVENT_NO_MORE_HEALTH = 9;
constexpr int PWD_RULE_LENGTH = 73;
constexpr size_t PATH_TEXT_SIZE = 4096;

char* g_workingDirectory = nullptr;

using builtin::Result;

// A string result; a missing text reads as the empty text.
bool ResultText(DynValue* out, const char* text) {
    Value_SetString(out, text ? text : "");
    return true;
}

// A caption, shown by the score display: a string value gives its text,
// any other value its text form.
bool SetCaption(char** caption, DynValue* value) {
    char* converted = Value_Kind(value) == VALUE_STRING ? nullptr : Value_ToNewText(value);
    const char* text = converted ? converted : Value_GetStringText(value);
    if (!text) text = "";
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MemoryManager_Alloc(n, TAG, __LINE__, false));
    std::memcpy(copy, text, n);
    if (converted) Code_Free(converted);
    MemoryManager_Free(*caption);
    *caption = copy;
    return true;
}

// Stores a rounded count and runs the Other event of every instance once,
// on the step from above 0 to 0 or below; the event sees the new value.
void SetCountWithEvent(double* field, double value, int32_t event) {
    double old = *field;
    *field = value;
    if (old > 0.0 && value <= 0.0) Instance_PerformEventAll(EVENT_OTHER, event);
}

// The clock fields follow the date built-ins' time zone setting.
template <int std::tm::*Field>
bool GetClockField(DynValue* out, int offset) {
    std::tm now{};
    if (!Time_Now(&now)) return false;
    Result(out, double(now.*Field + offset));
    return true;
}

// The temporary-files folder from the environment, taken once.
const char* TempDirectory() {
    static char folder[PATH_TEXT_SIZE] = {};
    if (!folder[0]) {
        const char* found = nullptr;
        for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
            found = std::getenv(name);
            if (found && *found) break;
            found = nullptr;
        }
        std::strncpy(folder, found ? found : "/tmp", sizeof folder - 1);
    }
    return folder;
}

}  // namespace

namespace builtin {

// ---- script state and constant-like values ----------------------------------------------

bool Get_argument_relative(CInstance*, int32_t, DynValue* out) {
    Result(out, g_ArgumentRelative ? 1.0 : 0.0);
    return true;
}

bool Get_secure_mode(CInstance*, int32_t, DynValue* out) {
    Result(out, 0.0);
    return true;
}

// ---- room and room change ------------------------------------------------------------------

bool Get_room(CInstance*, int32_t, DynValue* out) {
    Result(out, double(Run_RoomIndex));
    return true;
}
// The value goes through the real conversion: its payload means a number
// only for the real kinds.
bool Set_room(CInstance*, int32_t, DynValue* value) {
    Command_GotoRoom(Rounded(value));
    return true;
}

bool Get_room_first(CInstance*, int32_t, DynValue* out) {
    Result(out, double(Room_First()));
    return true;
}
bool Get_room_last(CInstance*, int32_t, DynValue* out) {
    Result(out, double(Room_Last()));
    return true;
}

bool Get_transition_kind(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_RunGame.transitionKind));
    return true;
}
// Transitions are not drawn: the kind is taken, reported and put back to 0.
bool Set_transition_kind(CInstance*, int32_t, DynValue* value) {
    g_RunGame.transitionKind = Rounded(value);
    g_RunnerConsole->Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    g_RunGame.transitionKind = 0;
    return true;
}

bool Get_transition_steps(CInstance*, int32_t, DynValue* out) {
    Result(out, 0.0);
    return true;
}
bool Set_transition_steps(CInstance*, int32_t, DynValue*) { return true; }

// ---- score, lives, health and their display ----------------------------------------------------

bool Get_score(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.score);
    return true;
}
bool Set_score(CInstance*, int32_t, DynValue* value) {
    g_RunGame.score = double(Rounded(value));
    return true;
}

bool Get_lives(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.lives);
    return true;
}
bool Set_lives(CInstance*, int32_t, DynValue* value) {
    SetCountWithEvent(&g_RunGame.lives, double(Rounded(value)), EVENT_NO_MORE_LIVES);
    return true;
}

bool Get_health(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.health);
    return true;
}
bool Set_health(CInstance*, int32_t, DynValue* value) {
    SetCountWithEvent(&g_RunGame.health, Real(value), EVENT_NO_MORE_HEALTH);
    return true;
}

bool Get_show_score(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.showScore ? 1.0 : 0.0);
    return true;
}
bool Set_show_score(CInstance*, int32_t, DynValue* value) {
    g_RunGame.showScore = RoundedFlag(value);
    return true;
}
bool Get_show_lives(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.showLives ? 1.0 : 0.0);
    return true;
}
bool Set_show_lives(CInstance*, int32_t, DynValue* value) {
    g_RunGame.showLives = RoundedFlag(value);
    return true;
}
bool Get_show_health(CInstance*, int32_t, DynValue* out) {
    Result(out, g_RunGame.showHealth ? 1.0 : 0.0);
    return true;
}
bool Set_show_health(CInstance*, int32_t, DynValue* value) {
    g_RunGame.showHealth = RoundedFlag(value);
    return true;
}

bool Get_caption_score(CInstance*, int32_t, DynValue* out) { return ResultText(out, g_RunGame.captionScore); }
bool Set_caption_score(CInstance*, int32_t, DynValue* value) { return SetCaption(&g_RunGame.captionScore, value); }
bool Get_caption_lives(CInstance*, int32_t, DynValue* out) { return ResultText(out, g_RunGame.captionLives); }
bool Set_caption_lives(CInstance*, int32_t, DynValue* value) { return SetCaption(&g_RunGame.captionLives, value); }
bool Get_caption_health(CInstance*, int32_t, DynValue* out) { return ResultText(out, g_RunGame.captionHealth); }
bool Set_caption_health(CInstance*, int32_t, DynValue* value) {
    return SetCaption(&g_RunGame.captionHealth, value);
}

bool Get_cursor_sprite(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_RunGame.cursorSprite));
    return true;
}
bool Set_cursor_sprite(CInstance*, int32_t, DynValue* value) {
    g_RunGame.cursorSprite = Rounded(value);
    return true;
}

// ---- the game header's names and the directories ---------------------------------------------

bool Get_game_id(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_GameHeader.gameId));
    return true;
}
bool Get_game_guid(CInstance*, int32_t, DynValue* out) { return ResultText(out, ""); }
bool Get_game_display_name(CInstance*, int32_t, DynValue* out) { return ResultText(out, GameHeader_DisplayName()); }
bool Get_game_project_name(CInstance*, int32_t, DynValue* out) { return ResultText(out, g_GameHeader.gameName); }
bool Get_game_save_id(CInstance*, int32_t, DynValue* out) { return ResultText(out, GetSavePrePend()); }
bool Get_working_directory(CInstance*, int32_t, DynValue* out) { return ResultText(out, g_workingDirectory); }
bool Get_temp_directory(CInstance*, int32_t, DynValue* out) { return ResultText(out, TempDirectory()); }

// The executable's folder without its trailing separator.
bool Get_program_directory(CInstance*, int32_t, DynValue* out) {
    char folder[PATH_TEXT_SIZE];
    const char* path = GetExecutablePath();
    std::strncpy(folder, path ? path : "", sizeof folder - 1);
    folder[sizeof folder - 1] = '\0';
    char* slash = std::strrchr(folder, '/');
    char* backslash = std::strrchr(folder, '\\');
    char* separator = slash > backslash ? slash : backslash;
    if (separator)
        *separator = '\0';
    else
        folder[0] = '\0';
    return ResultText(out, folder);
}

// ---- instances, events, errors -----------------------------------------------------------------

bool Get_instance_count(CInstance*, int32_t, DynValue* out) {
    Result(out, Run_CurrentRoom ? double(Run_CurrentRoom->active.count) : 0.0);
    return true;
}

bool Get_event_type(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_EventType));
    return true;
}
bool Get_event_number(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_EventNumber));
    return true;
}
bool Get_event_object(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_EventObject));
    return true;
}
bool Get_event_action(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_EventActionNumber));
    return true;
}

bool Get_error_occurred(CInstance*, int32_t, DynValue* out) {
    Result(out, g_ErrorOccurred ? 1.0 : 0.0);
    return true;
}
// Through the real conversion, so a value of another kind is never read as
// a double; 0.5 and above set the flag, with no rounding.
bool Set_error_occurred(CInstance*, int32_t, DynValue* value) {
    g_ErrorOccurred = Real(value) >= 0.5;
    return true;
}

bool Get_error_last(CInstance*, int32_t, DynValue* out) { return ResultText(out, Error_LastText()); }
// A string is kept by count; any other value is kept as its text form.
bool Set_error_last(CInstance*, int32_t, DynValue* value) {
    if (Value_Kind(value) == VALUE_STRING) {
        Error_SetLast(value->str);
        return true;
    }
    char* text = Value_ToNewText(value);
    ValueString* record = ValueString_New(text ? text : "");
    Code_Free(text);
    Error_SetLast(record);
    ValueString_Release(record);
    return true;
}

// ---- clock ----------------------------------------------------------------------------------------

bool Get_fps(CInstance*, int32_t, DynValue* out) {
    Result(out, double(g_FrameLoop.fps));
    return true;
}

bool Get_current_time(CInstance*, int32_t, DynValue* out) {
    Result(out, double(Timing_GetTime() / 1000));
    return true;
}

bool Get_current_year(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_year>(out, 1900); }
bool Get_current_month(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_mon>(out, 1); }
bool Get_current_day(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_mday>(out, 0); }
bool Get_current_weekday(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_wday>(out, 0); }
bool Get_current_hour(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_hour>(out, 0); }
bool Get_current_minute(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_min>(out, 0); }
bool Get_current_second(CInstance*, int32_t, DynValue* out) { return GetClockField<&std::tm::tm_sec>(out, 0); }

}  // namespace builtin

// ---- the working directory ------------------------------------------------------------------------

void Variable_SetProgramDirectory(const char* gamePath) {
    if (g_workingDirectory || !gamePath) return;
    // A forward slash wins over any backslash, wherever each lies.
    const char* separator = std::strrchr(gamePath, '/');
    if (!separator) separator = std::strrchr(gamePath, '\\');
    size_t length = separator ? size_t(separator - gamePath) + 1 : 0;
    g_workingDirectory = static_cast<char*>(MemoryManager_Alloc(length + 2, TAG, __LINE__, true));
    if (!separator || separator == gamePath) return;
    std::memcpy(g_workingDirectory, gamePath, length);
    char rule[PWD_RULE_LENGTH + 1];
    std::memset(rule, '#', PWD_RULE_LENGTH);
    rule[PWD_RULE_LENGTH] = '\0';
    g_RunnerConsole->Output("%s\n", rule);
    g_RunnerConsole->Output("####!!!!$$$$$$ pwd - %s\n", g_workingDirectory);
    g_RunnerConsole->Output("%s\n", rule);
}

void Variable_FreeProgramDirectory() {
    MemoryManager_Free(g_workingDirectory);
    g_workingDirectory = nullptr;
}
