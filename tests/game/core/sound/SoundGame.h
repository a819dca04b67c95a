// The game as kt4v carries it, booted in its first room, where the music
// controller stands, with every sound's stream file in the game
// folder. The Ogg players are pumped by hand, only where a test asks, so a
// track plays until the game or the test stops it: nothing depends on time.
#pragma once

#include <string>

#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Voice.h"
#include "game/core/controller/ControllerGame.h"

namespace soundtest {

using namespace controllertest;

class SoundGame : public ControllerGame {
protected:
    void SetUp() override {
        g_OggAudio.SetManualPump(true);
        ControllerGame::SetUp();
        music = h.InstancesOf("oMusicV2").at(0)->id;
    }
    void TearDown() override {
        h.End();
        g_OggAudio.SetManualPump(false);
        ControllerGame::TearDown();
    }
    const char* BootRoom() const override { return "initroom"; }
    void PrepareGameFolder() override;
    // The tracks whose files the scenario leaves out.
    virtual bool Installed(const std::string&) const { return true; }

    bool Playing(const rt::Asset& sound) { return Num(bi::audio_is_playing(Ctx(music), sound)) > 0.5; }
    bool Paused(const rt::Asset& sound) { return Num(bi::audio_is_paused(Ctx(music), sound)) > 0.5; }
    double Gain(const rt::Asset& sound) { return Num(bi::audio_sound_get_gain(Ctx(music), sound)); }
    // One pass of every track's player: pauses and resumes reach the source.
    static void Pump() { g_OggAudio.Pump(); }
    void Stop(const rt::Asset& sound) { bi::audio_stop_sound(Ctx(music), sound); }
    // Two steps with a pass of the players between them: a stopped track's
    // player lets go of it, and the next update frees its voice.
    void Settle() {
        h.Step(1);
        Pump();
        h.Step(1);
    }
    // The voices of the sound that play and are not asked to stop.
    static int Voices(const rt::Asset& sound);
    double Alarm(int n) { return Num(Get(music, bv::alarm, n)); }
    double Music(rt::IVar v) { return Num(Get(music, v)); }

    int32_t music = -1;
};

}  // namespace soundtest
