// The legacy sound path on a loopback device: sounds come from containers
// the test builds and are read by the chunk readers with the new audio
// system off; the music player speaks to a recording media layer, and the
// frame tick is stepped by the test.
#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Sounds.h"
#include "RecordingMedia.h"
#include "Room/Room_Class.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Chunks.h"
#include "Sound/Sound_Hardware.h"
#include "Sound/Sound_Legacy.h"
#include "support/AudioFixtures.h"
#include "support/CapturedConsole.h"

namespace legacy {

constexpr int RATE = 22050;

// A legacy SOND entry: the pan sits where newer entries keep the pitch, the
// preload flag where they keep the group.
inline container::SoundDesc Sound(const std::string& name, const std::string& fileName, int32_t kind,
                                  int32_t audioIndex, float volume = 1.0f, bool preload = false) {
    container::SoundDesc s;
    s.name = name;
    s.kind = kind;
    size_t dot = fileName.rfind('.');
    s.type = dot == std::string::npos ? "" : fileName.substr(dot);
    s.fileName = fileName;
    s.audioIndex = audioIndex;
    s.volume = volume;
    s.pitch = 0.0f;
    s.group = preload ? 1 : 0;
    return s;
}

inline std::vector<uint8_t> Wav(int frames = RATE) { return MakeSineWav(RATE, 1, 16, frames, 441.0); }

}  // namespace legacy

class SoundLegacyTest : public testing::Test {
protected:
    using SoundList = std::vector<std::optional<container::SoundDesc>>;
    using ImageList = std::vector<std::optional<std::vector<uint8_t>>>;

    void SetUp() override {
        m_savedAudio = g_CommandLine.audio;
        m_savedNewAudio = g_GameOptions.newAudio;
        m_savedNewFormat = g_GameHeader.newFormat;
        g_CommandLine.audio = true;
        g_GameOptions.newAudio = false;
        // Fades count frames of the room's speed, not of a game-speed timer.
        g_GameHeader.newFormat = false;
        m_loopback = std::make_unique<LoopbackAudio>(44100);
        ASSERT_TRUE(m_loopback->Ok());
    }

    void TearDown() override {
        SoundHW_Quit();
        SetRoomSpeed(0);
        m_loopback.reset();
        g_CommandLine.audio = m_savedAudio;
        g_GameOptions.newAudio = m_savedNewAudio;
        g_GameHeader.newFormat = m_savedNewFormat;
    }

    // The SOND and AUDO chunks through the runner's chunk readers, then the
    // preparation of the legacy sounds.
    void Load(const SoundList& sounds, const ImageList& images) {
        container::ContainerWriter writer;
        container::WriteSounds(writer, sounds);
        container::WriteAudio(writer, images);
        m_container = writer.Build();
        size_t at = IFF_Form::FIRST_CHUNK;
        while (at + IFF_Form::CHUNK_HEADER_SIZE <= m_container.size()) {
            IFF_ChunkContext chunk{IFF_ReadU32(m_container.data() + at), m_container.data(), m_container.size(),
                                   at + IFF_Form::CHUNK_HEADER_SIZE, IFF_ReadU32(m_container.data() + at + 4)};
            if (chunk.tag == IFF_TAG_SOND) {
                EXPECT_TRUE(Audio_ReadSoundChunk(chunk));
            }
            if (chunk.tag == IFF_TAG_AUDO) {
                EXPECT_TRUE(Audio_ReadAudioChunk(chunk));
            }
            at = chunk.offset + chunk.size;
        }
        Sound_Prepare();
    }

    static DynValue Call(BuiltinFunction function, std::vector<double> arguments) {
        std::vector<DynValue> args;
        for (double a : arguments) args.push_back(Value_Real(a));
        DynValue result = Value_Undefined();
        function(&result, nullptr, nullptr, int(args.size()), args.data());
        return result;
    }

    static HardwareSound* Record(int32_t sound) {
        const HardwareSoundSlot* slot = SoundHW_GetSlot(Sound_Get(sound)->hardwareId);
        return slot ? slot->record : nullptr;
    }
    static ALint State(ALuint source) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
    static float Gain(ALuint source) {
        float gain = -1.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        return gain;
    }

    void Render(int frames) { m_loopback->Render(frames); }

    void SetRoomSpeed(int32_t speed) {
        if (speed <= 0) {
            if (Run_CurrentRoom == m_room.get()) Run_CurrentRoom = nullptr;
            m_room.reset();
            return;
        }
        if (!m_room) m_room = std::make_unique<CRoom>();
        m_room->speed = speed;
        Run_CurrentRoom = m_room.get();
    }

    bool Logged(const std::string& text) const { return m_console.text.find(text) != std::string::npos; }

    RecordingMedia m_media;
    std::vector<uint8_t> m_container;

private:
    std::unique_ptr<LoopbackAudio> m_loopback;
    std::unique_ptr<CRoom> m_room;
    bool m_savedAudio = true;
    bool m_savedNewAudio = false;
    bool m_savedNewFormat = false;
    CapturedConsole m_console{g_RunnerConsole};
};
