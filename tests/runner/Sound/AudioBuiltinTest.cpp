// The script side of the engine: the built-ins answer through their results,
// and with audio off every one of them leaves its result undefined.
#include "AudioTestFixture.h"

#include "Function/Function_Audio.h"

namespace {

class AudioBuiltinTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Start({WavSound("tone", 0)}, {TestWav(TEST_RATE)});
    }

    static DynValue Call(BuiltinFunction function, std::vector<double> arguments) {
        std::vector<DynValue> args;
        for (double a : arguments) args.push_back(Value_Real(a));
        DynValue result = Value_Undefined();
        function(&result, nullptr, nullptr, int(args.size()), args.data());
        return result;
    }
    static double Real(BuiltinFunction function, std::vector<double> arguments) {
        DynValue result = Call(function, std::move(arguments));
        EXPECT_EQ(Value_Kind(&result), VALUE_REAL);
        return result.real;
    }
};

struct BuiltinCase {
    const char* name;
    BuiltinFunction function;
    std::vector<double> arguments;
};

const BuiltinCase RESULT_BUILTINS[] = {
    {"audio_system", F_AudioSystem, {}},
    {"audio_play_sound", F_AudioPlaySound, {0, 1, 0}},
    {"audio_exists", F_AudioExists, {0}},
    {"audio_is_playing", F_AudioIsPlaying, {0}},
    {"audio_is_paused", F_AudioIsPaused, {0}},
    {"audio_get_type", F_AudioGetType, {0}},
    {"audio_get_name", F_AudioGetName, {0}},
    {"audio_sound_get_gain", F_AudioSoundGetGain, {0}},
    {"audio_sound_get_pitch", F_AudioSoundGetPitch, {0}},
    {"audio_sound_length", F_AudioSoundLength, {0}},
    {"audio_sound_get_track_position", F_AudioSoundGetTrackPosition, {0}},
    {"audio_get_master_gain", F_AudioGetMasterGain, {0}},
    {"audio_sound_get_listener_mask", F_AudioSoundGetListenerMask, {0}},
    {"audio_emitter_create", F_AudioEmitterCreate, {}},
    {"audio_emitter_exists", F_AudioEmitterExists, {0}},
    {"audio_emitter_get_gain", F_AudioEmitterGetGain, {0}},
    {"audio_emitter_get_pitch", F_AudioEmitterGetPitch, {0}},
    {"audio_emitter_get_x", F_AudioEmitterGetX, {0}},
    {"audio_emitter_get_vz", F_AudioEmitterGetVZ, {0}},
    {"audio_emitter_get_listener_mask", F_AudioEmitterGetListenerMask, {0}},
    {"audio_play_sound_on", F_AudioPlaySoundOn, {0, 0, 0, 1}},
    {"audio_play_sound_at", F_AudioPlaySoundAt, {0, 0, 0, 0, 100, 1000, 1, 0, 1}},
    {"audio_listener_get_data", F_AudioListenerGetData, {0}},
    {"audio_get_listener_mask", F_AudioGetListenerMask, {}},
    {"audio_get_listener_info", F_AudioGetListenerInfo, {0}},
    {"audio_get_listener_count", F_AudioGetListenerCount, {}},
};

TEST_F(AudioBuiltinTest, WithAudioOffEveryResultStaysUndefined) {
    g_CommandLine.audio = false;
    for (const BuiltinCase& c : RESULT_BUILTINS) {
        DynValue result = Call(c.function, c.arguments);
        EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED) << c.name;
        Value_Release(&result);
    }
    EXPECT_EQ(g_AudioVoices.Length(), 0);
}

TEST_F(AudioBuiltinTest, ResultsComeBackAsNumbersAndTexts) {
    EXPECT_EQ(Real(F_AudioSystem, {}), 1.0);
    double id = Real(F_AudioPlaySound, {0, 1, 1});
    EXPECT_EQ(id, 400001.0);
    EXPECT_EQ(Real(F_AudioIsPlaying, {id}), 1.0);
    DynValue name = Call(F_AudioGetName, {id});
    EXPECT_STREQ(Value_GetStringText(&name), "tone");
    Value_Release(&name);

    Call(F_AudioSoundSetListenerMask, {id, 2147483648.0});
    EXPECT_EQ(Real(F_AudioSoundGetListenerMask, {id}), 2147483648.0) << "masks are unsigned";
    Call(F_AudioSoundPitch, {0, 0.001});
    EXPECT_FLOAT_EQ(float(Real(F_AudioSoundGetPitch, {0})), 0.0039f);
    Call(F_AudioMasterGain, {0.5});
    EXPECT_EQ(Real(F_AudioGetMasterGain, {0}), 0.5);

    double emitter = Real(F_AudioEmitterCreate, {});
    Call(F_AudioEmitterPosition, {emitter, 1, 2, 3});
    Call(F_AudioEmitterVelocity, {emitter, 4, 5, 6});
    EXPECT_EQ(Real(F_AudioEmitterGetY, {emitter}), 2.0);
    EXPECT_EQ(Real(F_AudioEmitterGetVX, {emitter}), 4.0);
    double onEmitter = Real(F_AudioPlaySoundOn, {emitter, 0, 0, 5});
    EXPECT_EQ(onEmitter, 400002.0);
    Call(F_AudioStopAll, {});
    EXPECT_EQ(Real(F_AudioIsPlaying, {id}), 0.0) << "audio_stop_all requests stops";
    EXPECT_EQ(Real(F_AudioGetListenerCount, {}), 1.0);
}

TEST_F(AudioBuiltinTest, PauseAllAndResumeAllReachEveryActiveVoice) {
    double a = Real(F_AudioPlaySound, {0, 1, 1});
    double b = Real(F_AudioPlaySoundAt, {0, 10, 0, 0, 100, 1000, 1, 1, 1});
    Call(F_AudioPauseAll, {});
    EXPECT_EQ(Real(F_AudioIsPaused, {a}), 1.0);
    EXPECT_EQ(Real(F_AudioIsPaused, {b}), 1.0);
    Call(F_AudioResumeAll, {});
    EXPECT_EQ(Real(F_AudioIsPaused, {0}), 0.0);
    EXPECT_EQ(State(SourceOf(int32_t(b))), AL_PLAYING);
}

}  // namespace
