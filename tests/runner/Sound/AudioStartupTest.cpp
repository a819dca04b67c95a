// The engine inside a booted runner: it starts with the game's preparation
// on the default device, ticks with the frames and is gone after the pass.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ContainerRecords.h"
#include "ContainerRecords_Sounds.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Voice.h"
#include "support/AudioFixtures.h"
#include "support/RunnerHarness.h"

namespace {

std::vector<uint8_t> GameWithASound() {
    container::ContainerWriter writer;
    container::HeaderDesc header;
    header.roomOrder = {0};
    container::WriteHeader(writer, header);
    container::WriteOptions(writer, container::OptionsDesc{});
    container::SoundDesc sound;
    sound.name = "tone";
    sound.fileName = "tone.wav";
    container::WriteSounds(writer, {sound});
    container::WriteAudio(writer, {MakeSineWav(22050, 1, 16, 22050, 441.0)});
    return writer.Build();
}

TEST(AudioStartup, TheEngineRunsFromPreparationToTheEndOfThePass) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameWithASound(), link);
    ASSERT_TRUE(harness.Running());
    EXPECT_TRUE(Audio_IsNewSystem());
    ASSERT_NE(g_Audio.sources, nullptr);
    EXPECT_EQ(g_Audio.sourceCount, 128);
    EXPECT_TRUE(g_Audio.sounds.Get(0)->HasALBuffer());

    int32_t id = Audio_PlaySound(Audio_Find("tone"), 1.0, 1);
    CAudioVoice* voice = Audio_FindVoice(id);
    ASSERT_NE(voice, nullptr);
    Audio_StopSound(id);
    EXPECT_EQ(harness.Step(1), 1);
    EXPECT_FALSE(voice->active) << "the frame tick ran the audio tick";

    harness.End();
    EXPECT_EQ(g_Audio.sources, nullptr);
    EXPECT_EQ(Audio_GetSoundCount(), 0);
    EXPECT_EQ(g_AudioVoices.Length(), 0);
}

TEST(AudioStartup, NoAudioLeavesTheEngineOff) {
    RunnerHarness harness;
    TestLink link;
    harness.Boot(GameWithASound(), link, "kt4v -noaudio");
    ASSERT_TRUE(harness.Running());
    EXPECT_FALSE(Audio_IsNewSystem());
    EXPECT_EQ(g_Audio.sources, nullptr);
    EXPECT_EQ(Audio_PlaySound(0, 1.0, 0), -1);
    EXPECT_EQ(harness.Step(2), 2);
    harness.End();
}

}  // namespace
