// Actions over sounds, rooms, the game, dialogs, replaced assets, the tests
// of the action_if family, scripts and inherited events, CD audio and the
// window.
#include <cmath>
#include <cstring>

#include "Background/Background_Main.h"
#include "Code/Code_Link.h"
#include "Base/Common_Random.h"
#include "Function/Function_Action.h"
#include "Function/Function_Dialog.h"
#include "Function/Function_GameSave.h"
#include "Function/Function_Window.h"
#include "Graphics/Graphics_Screen.h"
#include "Graphics_API/Graphics_API_Device.h"
#include "Graphics_API/Graphics_API_Window.h"
#include "IO/File_Program.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave.h"
#include "IO/LoadSave_Path.h"
#include "Main/Main_Dialogs.h"
#include "Object/Instance.h"
#include "Object/Instance_Life.h"
#include "Object/Instance_Query.h"
#include "Object/Object_Class.h"
#include "Object/Object_Find.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap_Splash.h"
#include "Room/Room_Class.h"
#include "Room/Room_Main.h"
#include "Run/Run_Command.h"
#include "Run/Run_Event.h"
#include "Run/Run_State.h"
#include "Run/Run_Timing.h"
#include "Runner/Runner_Error.h"
#include "Runner/Runner_Options.h"
#include "Script/Script_Main.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "Sound/Sound_CD.h"
#include "Sound/Sound_Hardware.h"
#include "Sound/Sound_Legacy.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"
#include "Support/Support_Various.h"

namespace {

constexpr int SCRIPT_ARGUMENTS = 5;
constexpr double DICE_SCALE = 1000.0;
constexpr double ALIGNED_TOLERANCE = 0.001;
constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_MIDDLE = 3;
constexpr int32_t WINDOW_CURSOR_ARROW = 0;
constexpr int32_t WINDOW_CURSOR_NONE = -1;

float F(DynValue* args, int i) { return Arg_GetFloat(args, i); }
int32_t I(DynValue* args, int i) { return Arg_GetInt32(args, i); }

void SetTest(DynValue* result, bool value) { Value_SetReal(result, value ? 1.0 : 0.0); }

const char* TextOf(DynValue* args, int i) {
    return Value_Kind(&args[i]) == VALUE_STRING ? Value_GetStringText(&args[i]) : nullptr;
}

// A readable file of the save or game area (names that leave them are
// refused by the translation).
bool FileExists(const char* name) {
    return name && *name && (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name));
}

// Addresses only: the action opens web pages, not programs or documents.
bool IsWebAddress(const char* text) {
    return std::strncmp(text, "http://", 7) == 0 || std::strncmp(text, "https://", 8) == 0 ||
           std::strncmp(text, "mailto:", 7) == 0;
}

}  // namespace

char* Action_LegacyText(DynValue* value) {
    char* text = Value_ToNewText(value);
    String_HashToNewline(text);
    return text;
}

void Action_PlaySound(int32_t sound, bool loop) {
    if (Audio_IsNewSystem()) {
        Audio_PlaySound(sound, 1.0, loop ? 1 : 0);
        return;
    }
    CSound* record = Sound_Get(sound);
    if (!record) {
        ReportRuntimeError("Trying to play non-existing sound.", false);
        return;
    }
    SoundHW_Play(record->fileName, record->GetHardwareId(), loop);
}

bool Action_CompareValues(const DynValue* a, const DynValue* b, int32_t operation) {
    if (Value_Kind(a) != Value_Kind(b)) {
        ReportRuntimeError("Cannot compare arguments.", false);
        return false;
    }
    int order = 0;
    if (Value_Kind(a) == VALUE_STRING) {
        const char* ta = Value_GetStringText(a);
        const char* tb = Value_GetStringText(b);
        if (a->str == b->str)
            order = 0;
        else if (!ta || !tb)
            order = !ta && !tb ? 0 : !ta ? 1 : -1;
        else
            order = std::strcmp(ta, tb);  // compares as unsigned characters
    } else {
        DynValue ca = *a;
        DynValue cb = *b;
        const double difference = Value_GetReal(&ca) - Value_GetReal(&cb);
        order = difference < 0.0 ? -1 : difference > 0.0 ? 1 : 0;
    }
    switch (operation) {
    case 1:
        return order < 0;
    case 2:
        return order > 0;
    case 3:
        return order <= 0;
    case 4:
        return order >= 0;
    default:
        return order == 0;
    }
}

// ---- sounds --------------------------------------------------------------------------------------

void F_ActionSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Action_PlaySound(I(args, 0), Arg_GetBool(args, 1));
}

void F_ActionEndSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t sound = I(args, 0);
    if (Audio_IsNewSystem()) {
        Audio_StopSound(sound);
        return;
    }
    CSound* record = Sound_Get(sound);
    if (!record) {
        ReportRuntimeError("Trying to stop non-existing sound.", false);
        return;
    }
    SoundHW_Stop(record->fileName, record->GetHardwareId());
}

void F_ActionIfSound(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t sound = I(args, 0);
    if (Audio_IsNewSystem()) {
        SetTest(result, Audio_IsPlaying(sound));
        return;
    }
    CSound* record = Sound_Get(sound);
    SetTest(result, record && SoundHW_IsPlaying(record->fileName, record->GetHardwareId()));
}

// ---- rooms and the game --------------------------------------------------------------------------

void F_ActionAnotherRoom(DynValue*, CInstance*, CInstance*, int, DynValue* args) { Command_GotoRoom(I(args, 0)); }
void F_ActionCurrentRoom(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_RestartRoom(); }
void F_ActionPreviousRoom(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_PreviousRoom(); }
void F_ActionNextRoom(DynValue*, CInstance*, CInstance*, int, DynValue*) { Command_NextRoom(); }

void F_ActionIfPreviousRoom(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetTest(result, Run_RoomIndex != Room_First());
}

void F_ActionIfNextRoom(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    SetTest(result, Run_RoomIndex != Room_Last());
}

void F_ActionSleep(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const double milliseconds = Arg_GetReal(args, 0);
    if (Arg_GetBool(args, 1)) {
        GR_Draw_Screen();
        GR_D3D_FinishFrame(true);
        GR_D3D_StartFrame();
    }
    Timing_Sleep(int64_t(std::rint(milliseconds * 1000.0)));
}

void F_ActionMessage(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    char* text = Action_LegacyText(&args[0]);
    ShowMessageBox(text ? text : "");
    Code_Free(text);
    IO_Clear();
}

void F_ActionShowInfo(DynValue*, CInstance*, CInstance*, int, DynValue*) { IO_Clear(); }

void F_ActionShowVideo(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    // The video back end shows nothing, so the file, screen and loop choices
    // have nobody to go to.
    (void)Arg_GetBool(args, 1);
    (void)Arg_GetBool(args, 2);
    Splash_Show_Video();
    IO_Clear();
}

void F_ActionEndGame(DynValue*, CInstance*, CInstance*, int, DynValue*) { Run_NewRoom = ROOM_CHANGE_END_GAME; }
void F_ActionRestartGame(DynValue*, CInstance*, CInstance*, int, DynValue*) { Run_NewRoom = ROOM_CHANGE_RESTART; }

void F_ActionSaveGame(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GameSave_ToFile(Arg_GetString(args, 0));
}

void F_ActionLoadGame(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    GameLoad_FromFile(Arg_GetString(args, 0));
}

// ---- replacing assets ------------------------------------------------------------------------------

namespace {

// The file of a replace action, or null after its message.
const char* ReplacementFile(bool assetExists, DynValue* args, int at) {
    if (!assetExists) {
        ReportRuntimeError("Trying to replace non-existing resource.", false);
        return nullptr;
    }
    const char* file = Arg_GetString(args, at);
    if (!FileExists(file)) {
        ReportRuntimeError("File does not exist.", false);
        return nullptr;
    }
    return file;
}

}  // namespace

void F_ActionReplaceSprite(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = I(args, 0);
    const char* file = ReplacementFile(Sprite_Exists(index), args, 1);
    if (!file) return;
    const CSprite* sprite = Sprite_Get(index);
    Sprite_Replace(index, file, I(args, 2), sprite->GetPrecise(), sprite->GetTransparent(), sprite->GetSmooth(),
                   sprite->GetOriginX(), sprite->GetOriginY());
}

void F_ActionReplaceSound(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = I(args, 0);
    const char* file = ReplacementFile(Sound_Exists(index), args, 1);
    if (!file) return;
    char path[LOADSAVE_PATH_SIZE];
    const bool translated = LoadSave_SaveFileExists(file) ? LoadSave_TranslateSavePath(path, sizeof path, file)
                                                          : LoadSave_TranslateBundlePath(path, sizeof path, file);
    if (!translated) return;
    const CSound* sound = Sound_Get(index);
    Sound_Replace(index, path, sound->kind, sound->preload);
}

void F_ActionReplaceBackground(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t index = I(args, 0);
    const char* file = ReplacementFile(Background_Exists(index), args, 1);
    if (!file) return;
    CBackground* background = Background_Get(index);
    const bool transparent = background->GetTransparent();
    background->LoadFromFile(file, transparent, background->GetSmooth(), background->GetPreload(), !transparent);
}

// ---- tests -----------------------------------------------------------------------------------------

void F_ActionIfEmpty(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return SetTest(result, false);
    const float x = Action_Rel(F(args, 0), self->x);
    const float y = Action_Rel(F(args, 1), self->y);
    SetTest(result, I(args, 2) == 0 ? Collision_PlaceFree(self, x, y) : Collision_PlaceEmpty(self, x, y));
}

void F_ActionIfCollision(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return SetTest(result, false);
    const float x = Action_Rel(F(args, 0), self->x);
    const float y = Action_Rel(F(args, 1), self->y);
    SetTest(result, I(args, 2) == 0 ? !Collision_PlaceEmpty(self, x, y) : !Collision_PlaceFree(self, x, y));
}

void F_ActionIf(DynValue* result, CInstance*, CInstance*, int, DynValue* args) { Value_Copy(result, &args[0]); }

void F_ActionIfNumber(DynValue* result, CInstance* self, CInstance* other, int, DynValue* args) {
    const double count = Instance_Number(self, other, I(args, 0));
    SetTest(result, Action_CompareNumber(count, Arg_GetReal(args, 1), I(args, 2)));
}

void F_ActionIfObject(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return SetTest(result, false);
    const float x = Action_Rel(F(args, 1), self->x);
    const float y = Action_Rel(F(args, 2), self->y);
    SetTest(result, Collision_PlaceMeeting(self, I(args, 0), x, y));
}

void F_ActionIfQuestion(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    char* text = Action_LegacyText(&args[0]);
    SetTest(result, ShowQuestionDialog("", text ? text : ""));
    Code_Free(text);
    IO_Clear();
}

void F_ActionIfDice(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const double sides = Arg_GetReal(args, 0);
    if (sides <= 1.0) return SetTest(result, true);
    SetTest(result, Random_Int(int32_t(std::rint(sides * DICE_SCALE))) <= uint32_t(DICE_SCALE));
}

void F_ActionIfMouse(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t button = I(args, 0);
    if (button >= MOUSE_LEFT && button <= MOUSE_MIDDLE) {
        SetTest(result, IO_MouseButtonDown(button, 0) || IO_MouseButtonReleased(button, 0));
        return;
    }
    SetTest(result, IO_MouseButton(0) == 0);
}

void F_ActionIfAligned(DynValue* result, CInstance* self, CInstance*, int, DynValue* args) {
    if (!self) return SetTest(result, true);
    const double hsnap = Arg_GetReal(args, 0);
    const double vsnap = Arg_GetReal(args, 1);
    bool aligned = true;
    if (hsnap > 0.0 && std::fabs(self->x - std::rint(self->x / hsnap) * hsnap) >= ALIGNED_TOLERANCE) aligned = false;
    if (vsnap > 0.0 && std::fabs(self->y - std::rint(self->y / vsnap) * vsnap) >= ALIGNED_TOLERANCE) aligned = false;
    SetTest(result, aligned);
}

void F_ActionExecuteScript(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    DynValue values[SCRIPT_ARGUMENTS];
    for (int i = 0; i < SCRIPT_ARGUMENTS; ++i) {
        Value_SetUndefined(&values[i]);
        if (i + 1 < argc) Value_CopyConstruct(&values[i], &args[i + 1]);
    }
    ScriptArgumentFrame frame{SCRIPT_ARGUMENTS, values};
    DynValue local = Value_Undefined();
    const bool hadError = g_ErrorOccurred;
    g_ErrorOccurred = false;
    const bool ran = Script_Perform(I(args, 0), self, other, SCRIPT_ARGUMENTS, &local, &frame);
    const bool failed = g_ErrorOccurred;
    g_ErrorOccurred = failed || hadError;
    if (failed && g_ErrorCapture) ReportRuntimeError(Error_LastText(), false);
    if (ran) {
        Value_Release(result);
        *result = local;
    }
    for (DynValue& v : values) Value_Release(&v);
}

void F_ActionInherited(DynValue*, CInstance* self, CInstance* other, int, DynValue*) {
    if (g_EventType == EVENT_TYPE_TIMELINE) return;
    const CObject* object = Object_FindByIndex(g_EventObject);
    if (!object || !Object_Exists(object->parent_index)) return;
    Instance_PerformEventAs(self, other, object->parent_index, g_EventType, g_EventNumber);
}

void F_ActionIfVariable(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    SetTest(result, Action_CompareValues(&args[0], &args[1], I(args, 2)));
}

// ---- CD audio ---------------------------------------------------------------------------------------

void F_ActionCdPlay(DynValue*, CInstance*, CInstance*, int, DynValue* args) { CD_Play(I(args, 0), I(args, 1)); }
void F_ActionCdStop(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Stop(); }
void F_ActionCdPause(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Pause(); }
void F_ActionCdResume(DynValue*, CInstance*, CInstance*, int, DynValue*) { CD_Resume(); }
void F_ActionCdPresent(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetTest(result, CD_Present()); }
void F_ActionCdPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue*) { SetTest(result, CD_Playing()); }

// ---- the window --------------------------------------------------------------------------------------

void F_ActionSetCursor(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    g_RunGame.cursorSprite = I(args, 0);
    const bool show = I(args, 1) > 0;
    g_GameOptions.showCursor = show;
    GR_Window_Set_Cursor(show ? WINDOW_CURSOR_ARROW : WINDOW_CURSOR_NONE);
}

void F_ActionWebpage(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* address = TextOf(args, 0);
    if (!address || !IsWebAddress(address) || !Program_OpenWithDesktop(address))
        ReportRuntimeError("Failed to open the webpage.", false);
}

void F_ActionFullscreen(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const int32_t mode = I(args, 0);
    if (mode == 1)
        GR_Window_Set_Fullscreen(false);
    else if (mode == 2)
        GR_Window_Set_Fullscreen(true);
    else
        GR_Window_Set_Fullscreen(!GR_Window_Get_Fullscreen());
}

void F_ActionSnapshot(DynValue* result, CInstance* self, CInstance* other, int argc, DynValue* args) {
    F_ScreenSave(result, self, other, argc, args);
}
