// Emitters, the listener and the falloff models; what the loopback device
// mixes shows the distance attenuation.
#include "AudioTestFixture.h"

#include "Support/Support_Data_Structures.h"

namespace {

class AudioEmitterTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Start({WavSound("tone", 0), WavSound("blip", 1)}, {TestWav(TEST_RATE), TestWav(100)});
    }

    static double MapReal(int32_t map, const char* key) {
        DynValue k = Value_Undefined();
        Value_SetString(&k, key);
        CDS_Map* m = DsMap_Find(map);
        CDS_MapElement* e = m ? m->Find(&k) : nullptr;
        Value_Release(&k);
        return e ? Value_GetReal(&e->value) : -999.0;
    }
    static std::string MapText(int32_t map, const char* key) {
        DynValue k = Value_Undefined();
        Value_SetString(&k, key);
        CDS_Map* m = DsMap_Find(map);
        CDS_MapElement* e = m ? m->Find(&k) : nullptr;
        Value_Release(&k);
        const char* text = e ? Value_GetStringText(&e->value) : nullptr;
        return text ? text : "";
    }
};

TEST_F(AudioEmitterTest, TheTableGrowsEightSlotsAtATimeAndFreedEmittersComeBackWithTheirSettings) {
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Audio_CreateEmitter(), i);
    EXPECT_EQ(g_AudioEmitters.Length(), 16);

    Audio_EmitterSetPosition(3, 10, 20, 30);
    Audio_EmitterSetFalloff(3, 5, 50, 2);
    Audio_EmitterSetGain(3, 0.25f);
    Audio_EmitterSetPitch(3, 1.5f);
    Audio_FreeEmitter(3);
    EXPECT_FALSE(Audio_EmitterExists(3));
    EXPECT_EQ(Audio_CreateEmitter(), 3);
    float x, y, z;
    Audio_EmitterGetPosition(3, &x, &y, &z);
    EXPECT_EQ(x + y + z, 60.0f);
    EXPECT_FLOAT_EQ(g_AudioEmitters.Get(3)->falloff_maximum, 50.0f);
    EXPECT_FLOAT_EQ(Audio_EmitterGetGain(3), 0.25f);
    EXPECT_FLOAT_EQ(Audio_EmitterGetPitch(3), 1.5f);

    EXPECT_EQ(Audio_CreateEmitter(), 9) << "a slot filled later starts from the defaults";
    EXPECT_FLOAT_EQ(g_AudioEmitters.Get(9)->falloff_reference, 100.0f);
    EXPECT_FLOAT_EQ(g_AudioEmitters.Get(9)->falloff_maximum, 100000.0f);
}

TEST_F(AudioEmitterTest, BadIndicesAndOutOfRangeValuesChangeNothing) {
    int32_t e = Audio_CreateEmitter();
    struct Getter {
        int32_t index;
        float gain, pitch;
        uint32_t mask;
    } const cases[] = {{-1, 0.0f, 1.0f, 1u}, {8, 0.0f, 1.0f, 1u}, {99, 0.0f, 1.0f, 1u}};
    for (const Getter& c : cases) {
        EXPECT_FLOAT_EQ(Audio_EmitterGetGain(c.index), c.gain);
        EXPECT_FLOAT_EQ(Audio_EmitterGetPitch(c.index), c.pitch);
        EXPECT_EQ(Audio_EmitterGetListenerMask(c.index), c.mask);
        EXPECT_FALSE(Audio_EmitterExists(c.index));
        float x = 5, y = 5, z = 5;
        Audio_EmitterGetVelocity(c.index, &x, &y, &z);
        EXPECT_EQ(x + y + z, 0.0f);
    }
    Audio_EmitterSetGain(e, -1.0f);
    EXPECT_FLOAT_EQ(Audio_EmitterGetGain(e), 1.0f);
    Audio_EmitterSetPitch(e, -1.0f);
    EXPECT_FLOAT_EQ(Audio_EmitterGetPitch(e), 1.0f);
    EXPECT_EQ(Audio_PlaySoundOn(5, 0, 0, 1.0), -1);
    EXPECT_TRUE(Logged("Audio_PlaySound Attempting to play sound on inactive emitter 5\n"));
    EXPECT_EQ(Audio_PlaySoundOn(8, 0, 0, 1.0), -1) << "outside the table: no message";
    EXPECT_FALSE(Logged("inactive emitter 8"));
}

TEST_F(AudioEmitterTest, VoicesOnAnEmitterTakeItsSettingsAndFollowIt) {
    int32_t e = Audio_CreateEmitter();
    Audio_EmitterSetPosition(e, 3, 4, 5);
    Audio_EmitterSetVelocity(e, 1, 0, 0);
    Audio_EmitterSetFalloff(e, 10, 200, 0.5f);
    Audio_EmitterSetListenerMask(e, 4);
    Audio_SetPitch(0, 0.5f);
    int32_t id = Audio_PlaySoundOn(e, 0, 1, 1.0);
    ALuint source = SourceOf(id);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 4u);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_REFERENCE_DISTANCE), 10.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_DISTANCE), 200.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_ROLLOFF_FACTOR), 0.5f);
    float p[3] = {};
    alGetSource3f(source, AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0] + p[1] + p[2], 12.0f);

    Audio_EmitterSetPitch(e, 2.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.0f) << "emitter pitch x sound pitch, at once";
    Audio_EmitterSetFalloff(e, 20, 300, 1.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_MAX_DISTANCE), 300.0f);

    Audio_EmitterSetPosition(e, -7, 0, 0);
    Audio_EmitterSetGain(e, 0.0f);
    alGetSource3f(source, AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], 3.0f) << "positions reach the sources with the tick";
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 1.0f);
    Tick();
    alGetSource3f(source, AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], -7.0f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.0f);
}

TEST_F(AudioEmitterTest, AFinishedVoiceLeavesItsEmitterOnTheNextTick) {
    int32_t e = Audio_CreateEmitter();
    int32_t id = Audio_PlaySoundOn(e, 1, 0, 1.0);
    CAudioVoice* voice = Voice(id);
    ASSERT_EQ(voice->emitter, g_AudioEmitters.Get(e));
    Render(4096);
    Tick();
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(voice->emitter, nullptr);
    EXPECT_EQ(g_AudioEmitters.Get(e)->voices.Get(0), nullptr);
}

TEST_F(AudioEmitterTest, FreeingAnEmitterRequestsAStopOfItsVoices) {
    int32_t e = Audio_CreateEmitter();
    int32_t a = Audio_PlaySoundOn(e, 0, 1, 1.0);
    int32_t b = Audio_PlaySoundOn(e, 0, 1, 1.0);
    CAudioVoice* voiceA = Voice(a);
    Audio_FreeEmitter(e);
    EXPECT_EQ(voiceA->stop_request, 1);
    EXPECT_EQ(Voice(b), nullptr);
    Tick();
    EXPECT_FALSE(voiceA->active);
    EXPECT_EQ(Audio_PlaySoundOn(e, 0, 0, 1.0), -1);
}

// What the listener at the origin hears from an emitter at a distance, as a
// fraction of what it hears at the reference distance.
TEST_F(AudioEmitterTest, FalloffModelsAttenuateWithDistance) {
    struct Case {
        int32_t model;
        float distance;
        float expected;
    } const cases[] = {
        {0, 400.0f, 1.0f},     // none
        {1, 400.0f, 0.25f},    // inverse: ref / (ref + factor (d - ref))
        {2, 50.0f, 1.0f},      // inverse clamped: nearer than the reference counts as the reference
        {3, 400.0f, 0.625f},   // linear: 1 - factor (d - ref) / (max - ref), max 900
        {4, 1800.0f, 0.0f},    // linear clamped: beyond the maximum counts as the maximum
        {5, 200.0f, 0.5f},     // exponent: (d / ref) ^ -factor
    };
    int32_t e = Audio_CreateEmitter();
    Audio_EmitterSetFalloff(e, 100, 900, 1);
    auto peakAt = [&](float distance) {
        Audio_EmitterSetPosition(e, distance, 0, 0);
        int32_t id = Audio_PlaySoundOn(e, 0, 1, 1.0);
        Tick();
        Render(2048);
        float peak = LoopbackAudio::Peak(Render(2048));
        Audio_StopAll(true);
        EXPECT_GT(id, 0);
        return peak;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Audio_SetFalloffModel(c.model);
        float reference = peakAt(100.0f);
        ASSERT_GT(reference, 0.01f);
        EXPECT_NEAR(peakAt(c.distance) / reference, c.expected, 0.03f);
    }
    Audio_SetFalloffModel(7);
    EXPECT_TRUE(Logged("Attempting to set audio falloff to unknown model\n"));
    ALint model = 0;
    model = alGetInteger(AL_DISTANCE_MODEL);
    EXPECT_EQ(model, AL_EXPONENT_DISTANCE);
}

TEST_F(AudioEmitterTest, PositionalVoicesHearTheirFalloff) {
    Audio_SetFalloffModel(1);
    int32_t nearId = Audio_PlaySoundAt(0, 0, 0, 100, 100, 1000, 1, 1, 1.0);
    Render(2048);
    float nearPeak = LoopbackAudio::Peak(Render(2048));
    Audio_StopAll(true);
    int32_t farId = Audio_PlaySoundAt(0, 0, 0, 500, 100, 1000, 1, 1, 1.0);
    Render(2048);
    float farPeak = LoopbackAudio::Peak(Render(2048));
    ALint relative = 1;
    alGetSourcei(SourceOf(farId), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE);
    EXPECT_GT(nearId, 0);
    EXPECT_NEAR(farPeak / nearPeak, 0.2f, 0.03f);
}

TEST_F(AudioEmitterTest, TheListenerIsIndexZeroAndReachesOpenALWithTheTick) {
    Audio_SetListenerPosition(1, 9, 9, 9);
    Audio_SetListenerPosition(0, 1, 2, 3);
    Audio_SetListenerVelocity(0, 4, 5, 6);
    Audio_SetListenerOrientation(0, 0, 0, -1, 0, 1, 0);
    float p[3] = {};
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], 0.0f);
    Tick();
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0] + p[1] + p[2], 6.0f);
    float o[6] = {};
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(o[2], -1.0f);

    int32_t data = Audio_GetListenerData(0);
    EXPECT_EQ(MapReal(data, "x"), 1.0);
    EXPECT_EQ(MapReal(data, "vz"), 6.0);
    EXPECT_EQ(MapReal(data, "lookat_z"), -1.0);
    EXPECT_EQ(MapReal(data, "up_y"), 1.0);
    EXPECT_EQ(Audio_GetListenerData(1), -1);

    int32_t info = Audio_GetListenerInfo(0);
    EXPECT_EQ(MapText(info, "name"), "default");
    EXPECT_EQ(MapReal(info, "mask"), 1.0);
    EXPECT_EQ(MapReal(info, "index"), 0.0);
    EXPECT_EQ(Audio_GetListenerInfo(1), -1);
    EXPECT_EQ(Audio_GetListenerCount(), 1);
    DsMap_DestroyById(data);
    DsMap_DestroyById(info);
}

}  // namespace
