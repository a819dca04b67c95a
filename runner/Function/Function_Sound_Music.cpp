// The retired music built-ins: they only say so on the console.
#include "Function/Function_Sound.h"

#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"

namespace {

void Retired(const char* line) {
    if (!Audio_IsOff()) g_RunnerConsole->Output("%s", line);
}

}  // namespace

void F_AudioPlayMusic(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Retired("audio_play_music :: deprecated function\n");
}
void F_AudioStopMusic(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Retired("audio_stop_music :: deprecated function\n");
}
void F_AudioPauseMusic(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Retired("audio_pause_music :: deprecated function\n");
}
void F_AudioResumeMusic(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Retired("audio_resume_music :: deprecated function\n");
}
void F_AudioMusicGain(DynValue*, CInstance*, CInstance*, int, DynValue*) {
    Retired("audio_music_gain :: deprecated function\n");
}
void F_AudioMusicIsPlaying(DynValue* result, CInstance*, CInstance*, int, DynValue*) {
    if (Audio_IsOff()) return;
    Retired("audio_music_is_playing :: deprecated function\n");
    Value_SetReal(result, 0.0);
}
