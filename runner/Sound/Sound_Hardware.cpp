#include "Sound/Sound_Hardware.h"

#include <AL/alut.h>

#include "Runner/Runner_Console.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Tick.h"

namespace {

bool g_initialised = false;

}  // namespace

void SoundHW_Init() {
    if (!Audio_IsOff() && !g_initialised) {
        if (alutInit(nullptr, nullptr)) {
            g_initialised = true;
        } else {
            // Without a device the game runs silent, as with "-noaudio".
            g_RunnerConsole->Output("ALUT Error : %s\n", alutGetErrorString(alutGetError()));
            Audio_SetNoDevice(true);
        }
    }
    Audio_Init();
}

void SoundHW_Quit() {
    Audio_Quit();
    Audio_SetNoDevice(false);
    if (!g_initialised) return;
    alutExit();
    g_initialised = false;
}

void Sound_Tick() {
    if (!Audio_IsOff()) Audio_Tick();
}

bool Sound_PrepareAll() {
    SoundHW_Init();
    Audio_Prepare();
    return true;
}
