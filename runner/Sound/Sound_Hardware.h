// The sound back end's start, frame update and end, which carry the audio
// engine's: the device and context are opened here, and the engine starts,
// ticks and stops inside them.
#pragma once

// Opens the default device and its context (nothing with "-noaudio"), then
// starts the audio engine.
void SoundHW_Init();
// Stops the engine, then closes the context and the device.
void SoundHW_Quit();
// Once per frame.
void Sound_Tick();
// The "Sound_Prepare" step of game preparation: the back end starts, then
// the engine prepares its sounds. Always true.
bool Sound_PrepareAll();
