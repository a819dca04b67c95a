#include "Function/Function_Interaction.h"

#include <cstring>
#include <string>

#include "Code/Code_NumberParse.h"
#include "Function/Function_Dialog.h"
#include "IO/IO_Main.h"
#include "IO/LoadSave_PathList.h"
#include "host/dialogs/Dialogs.h"
#include "Platform/MemoryManager.h"
#include "Platform/TBitmap_Splash.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_Error.h"
#include "Support/Support_Various.h"

namespace {

// The text form of a value as dialogs show it: "#" breaks the line, "\#"
// stands for "#" itself.
std::string DialogText(DynValue* v) {
    char* text = Value_ToNewText(v);
    if (!text) return {};
    String_HashToNewline(text);
    std::string out = text;
    Code_Free(text);
    return out;
}

std::string PlainText(DynValue* v) {
    char* text = Value_ToNewText(v);
    std::string out = text ? text : "";
    Code_Free(text);
    return out;
}

std::string Prompt(DynValue* args) {
    const char* text = Arg_GetString(args, 0);
    if (!text) return {};
    char* copy = String_Duplicate(text);
    String_HashToNewline(copy);
    std::string out = copy;
    MemoryManager_Free(copy);
    return out;
}

void Unsupported(const char* line) { g_RunnerConsole->Output("%s", line); }

}  // namespace

void F_ShowMessage(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    Dialog_ShowMessageBox(DialogText(&args[0]).c_str());
    IO_Clear();
}

void F_ShowQuestion(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    bool yes = ShowQuestionDialog(Dialog_Caption(), DialogText(&args[0]).c_str());
    IO_Clear();
    Value_SetReal(result, yes ? 1.0 : 0.0);
}

void F_ShowMessageAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = DialogRequest_Message(Dialog_Caption(), DialogText(&args[0]).c_str());
    IO_Clear();
    Value_SetReal(result, double(id));
}

void F_ShowQuestionAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = DialogRequest_Question(Dialog_Caption(), DialogText(&args[0]).c_str());
    IO_Clear();
    Value_SetReal(result, double(id));
}

void F_GetString(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    char* answer = nullptr;
    bool ok = InputQuery_ShowModal(Dialog_Caption(), Prompt(args).c_str(), PlainText(&args[1]).c_str(), &answer);
    IO_Clear();
    Value_SetString(result, ok && answer ? answer : "");
    Code_Free(answer);
}

void F_GetInteger(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    char* answer = nullptr;
    bool ok = InputQuery_ShowModal(Dialog_Caption(), Prompt(args).c_str(), PlainText(&args[1]).c_str(), &answer);
    IO_Clear();
    if (ok) Value_SetReal(result, Number_ParseReal(answer ? answer : ""));
    Code_Free(answer);
}

void F_GetStringAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    int32_t id = DialogRequest_InputQuery(Dialog_Caption(), Prompt(args).c_str(), PlainText(&args[1]).c_str());
    Value_SetReal(result, double(id));
}

void F_GetLoginAsync(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    const char* name = Arg_GetString(args, 0);
    const char* password = Arg_GetString(args, 1);
    int32_t id = DialogRequest_Login(name ? name : "", password ? password : "");
    Value_SetReal(result, double(id));
}

void F_ShowError(DynValue*, CInstance*, CInstance*, int, DynValue* args) {
    const char* message = Arg_GetString(args, 0);
    ReportRuntimeError(message ? message : "", Arg_GetBool(args, 1));
}

namespace {

// A chosen path joins the allow list as an exact entry, so the game may
// open that one file although it lies outside its own folders.
void ChooseFile(DynValue* result, DynValue* args, bool save, bool extended) {
    dialogs::Request request;
    request.kind = save ? dialogs::Kind::SaveFile : dialogs::Kind::OpenFile;
    request.caption = Dialog_Caption();
    const char* filter = Arg_GetString(args, 0);
    const char* name = Arg_GetString(args, 1);
    request.filter = filter ? filter : "";
    request.defaultText = name ? name : "";
    if (extended) {
        const char* folder = Arg_GetString(args, 2);
        const char* title = Arg_GetString(args, 3);
        request.folder = folder ? folder : "";
        request.text = title ? title : "";
    }
    dialogs::Answer answer = Dialog_ShowModal(request);
    IO_Clear();
    if (!answer.ok || answer.text.empty()) {
        Value_SetString(result, "");
        return;
    }
    LoadSave_AddPathToList(save ? &g_LoadSaveSaveList : &g_LoadSaveReadList, answer.text.c_str(), false);
    Value_SetString(result, answer.text.c_str());
}

}  // namespace

void F_GetOpenFilename(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ChooseFile(result, args, false, false);
}
void F_GetSaveFilename(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ChooseFile(result, args, true, false);
}
void F_GetOpenFilenameExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ChooseFile(result, args, false, true);
}
void F_GetSaveFilenameExt(DynValue* result, CInstance*, CInstance*, int, DynValue* args) {
    ChooseFile(result, args, true, true);
}

void F_ShowInfo(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("show_info(str) not supported\n");
    IO_Clear();
}
void F_LoadInfo(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("load_info(str) not supported\n");
    Value_SetReal(result, 0.0);
}
void F_ShowMessageExt(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("show_message_ext(str,but1,but2,but3) not impleneted\n");
    IO_Clear();
    Value_SetReal(result, 1.0);
}
void F_ShowMenu(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("show_menu(str,default) not implemented.\n");
    IO_Clear();
    Value_SetReal(result, 0.0);
}
void F_ShowMenuPos(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("show_menu_pos(X,Y,str,default) not implemented.\n");
    IO_Clear();
    Value_SetReal(result, 0.0);
}
void F_GetColor(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("get_color(def) is not implemented\n");
    IO_Clear();
    Value_SetReal(result, 0.0);
}
void F_GetDirectory(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("get_directory(dname) not implemented.\n");
    IO_Clear();
    Value_SetString(result, "");
}
void F_GetDirectoryAlt(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    Unsupported("get_directory_alt(capt,root) not implemented.\n");
    IO_Clear();
    Value_SetString(result, "");
}

#define MESSAGE_STYLE(fn, line) \
    void fn(DynValue*, CInstance*, CInstance*, int, DynValue*) { Unsupported(line); }
MESSAGE_STYLE(F_MessageBackground, "message_background(back) not impleneted\n")
MESSAGE_STYLE(F_MessageButton, "message_button(spr) not impleneted\n")
MESSAGE_STYLE(F_MessageAlpha, "message_alpha(alpha) not impleneted\n")
MESSAGE_STYLE(F_MessageTextFont, "message_text_font(name,size,color,style) not impleneted\n")
MESSAGE_STYLE(F_MessageButtonFont, "message_button_font(name,size,color,style) not impleneted\n")
MESSAGE_STYLE(F_MessageInputFont, "message_input_font(name,size,color,style) not impleneted\n")
MESSAGE_STYLE(F_MessageMouseColor, "message_mouse_color(col) not impleneted\n")
MESSAGE_STYLE(F_MessageInputColor, "message_input_color(col) not impleneted\n")
MESSAGE_STYLE(F_MessagePosition, "message_position(x,y) not impleneted\n")
MESSAGE_STYLE(F_MessageSize, "message_size(w,h)not impleneted\n")
MESSAGE_STYLE(F_MessageCaption, "message_caption(show,str) not impleneted\n")
#undef MESSAGE_STYLE

void F_InteractionNoEffect(DynValue*, CInstance*, CInstance*, int, DynValue*) {}

void F_SplashShowVideo(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Splash_Show_Video();
    IO_Clear();
}
void F_SplashShowImage(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Splash_Show_Image();
    IO_Clear();
}
void F_SplashShowText(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Splash_Show_Text();
    IO_Clear();
}
