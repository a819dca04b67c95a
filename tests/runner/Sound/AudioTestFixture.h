// The audio engine on a loopback device: sounds are loaded from containers
// the test builds, the engine starts over the loopback context, the Ogg
// players are pumped by hand and the tick is stepped by the test, so nothing
// depends on time.
#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Sounds.h"
#include "IO/LoadSaveFOpen_Async.h"
#include "Room/Room_Class.h"
#include "Runner/Container_Format.h"
#include "Runner/Runner_CommandLine.h"
#include "Runner/Runner_Console.h"
#include "Runner/Runner_LoadReader.h"
#include "Runner/Runner_LoadState.h"
#include "Runner/Runner_Options.h"
#include "Sound/Audio_Emitter.h"
#include "Sound/Audio_Group.h"
#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Tick.h"
#include "Sound/Audio_Voice.h"
#include "Support/Support_Data_Structures.h"
#include "support/AudioFixtures.h"
#include "support/CapturedConsole.h"

using SoundList = std::vector<std::optional<container::SoundDesc>>;
using ImageList = std::vector<std::optional<std::vector<uint8_t>>>;

constexpr int TEST_RATE = 22050;

// A WAV sound of `frames` frames at TEST_RATE.
inline std::vector<uint8_t> TestWav(int frames, int channels = 1) {
    return MakeSineWav(TEST_RATE, channels, 16, frames, 441.0);
}

inline container::SoundDesc WavSound(const std::string& name, int32_t audioIndex, float volume = 1.0f) {
    container::SoundDesc s;
    s.name = name;
    s.fileName = name + ".wav";
    s.audioIndex = audioIndex;
    s.volume = volume;
    return s;
}

inline container::SoundDesc OggSound(const std::string& name, int32_t kind, int32_t audioIndex) {
    container::SoundDesc s;
    s.name = name;
    s.kind = kind;
    s.type = ".ogg";
    s.fileName = name + ".ogg";
    s.audioIndex = audioIndex;
    return s;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        m_savedAudio = g_CommandLine.audio;
        m_savedNewAudio = g_GameOptions.newAudio;
        m_savedNewFormat = g_GameHeader.newFormat;
        g_CommandLine.audio = true;
        g_GameOptions.newAudio = true;
        // Fades count frames of the room's speed, not of a game-speed timer.
        g_GameHeader.newFormat = false;
        g_Audio.nextVoiceId = AUDIO_FIRST_VOICE_ID;
        g_Audio.defaultListenerMask = 1;
        m_loopback = std::make_unique<LoopbackAudio>(44100);
        ASSERT_TRUE(m_loopback->Ok());
        g_OggAudio.SetManualPump(true);
    }

    void TearDown() override {
        Audio_Quit();
        g_AudioGroups.Destroy();
        g_AudioEmitters.SetLength(0);
        delete g_AudioListener;
        g_AudioListener = nullptr;
        g_OggAudio.SetManualPump(false);
        DropEvents();
        SetRoomSpeed(0);
        m_loopback.reset();
        g_CommandLine.audio = m_savedAudio;
        g_GameOptions.newAudio = m_savedNewAudio;
        g_GameHeader.newFormat = m_savedNewFormat;
    }

    // Reads the sounds and their images as the container reader does, then
    // starts the engine and prepares the sounds.
    void Start(const SoundList& sounds, const ImageList& images) {
        container::ContainerWriter writer;
        container::WriteSounds(writer, sounds);
        container::WriteAudio(writer, images);
        m_container = writer.Build();
        ASSERT_TRUE(ReadChunks());
        Audio_Init();
        Audio_Prepare();
    }

    // The SOND and AUDO chunks of m_container through the engine's readers.
    bool ReadChunks() {
        IFF_Reader form(m_container.data(), m_container.size());
        size_t at = IFF_Form::FIRST_CHUNK;
        bool ok = true;
        while (at + IFF_Form::CHUNK_HEADER_SIZE <= m_container.size()) {
            uint32_t tag = IFF_ReadU32(m_container.data() + at);
            uint32_t size = IFF_ReadU32(m_container.data() + at + 4);
            const uint8_t* data = m_container.data() + at + IFF_Form::CHUNK_HEADER_SIZE;
            if (tag == IFF_TAG_SOND) ok = Audio_Load(data, size, m_container.data(), m_container.size()) && ok;
            if (tag == IFF_TAG_AUDO) ok = Audio_WAVs(data, size, m_container.data(), m_container.size(), 0) && ok;
            at += IFF_Form::CHUNK_HEADER_SIZE + size;
        }
        return ok;
    }

    // The engine limited to `count` voices (the channel count is a multiple of 4).
    static void UseChannels(int32_t count) { Audio_SetChannelCount(count); }

    static CAudioVoice* Voice(int32_t id) { return Audio_FindVoice(id); }
    static ALuint SourceOf(int32_t voiceId) {
        CAudioVoice* voice = Audio_FindVoice(voiceId);
        return voice ? Audio_Source(voice->source_index) : 0;
    }
    static ALint State(ALuint source) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
    static float SourceFloat(ALuint source, ALenum parameter) {
        float value = -1.0f;
        alGetSourcef(source, parameter, &value);
        return value;
    }

    std::vector<float> Render(int frames) { return m_loopback->Render(frames); }

    // Runs the tick `n` times, pumping the Ogg players before each.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g_OggAudio.Pump();
            Audio_Tick();
        }
    }

    // A current room of that speed (0: none).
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

    struct Event {
        int number;
        std::vector<std::pair<std::string, double>> values;
    };
    // The asynchronous events queued so far, with their numeric map entries;
    // they are taken off the queue.
    static std::vector<Event> TakeEvents(const std::vector<std::string>& keys) {
        std::vector<Event> events;
        for (HTTP_REQ_CONTEXT* r = g_pHttpHead; r; r = r->m_pNext) {
            int32_t mapId = -1;
            Event event{r->m_process(r, r->m_userData, &mapId), {}};
            CDS_Map* map = DsMap_Find(mapId);
            for (const std::string& key : keys) {
                DynValue k = Value_Undefined();
                Value_SetString(&k, key.c_str());
                CDS_MapElement* element = map ? map->Find(&k) : nullptr;
                event.values.emplace_back(key, element ? Value_GetReal(&element->value) : -12345.0);
                Value_Release(&k);
            }
            events.push_back(event);
        }
        DropEvents();
        return events;
    }
    static void DropEvents() {
        HTTP_REQ_CONTEXT* r = g_pHttpHead;
        g_pHttpHead = nullptr;
        while (r) {
            HTTP_REQ_CONTEXT* next = r->m_pNext;
            r->m_cleanup(r);
            delete r;
            r = next;
        }
    }

    const std::string& Log() const { return m_console.text; }
    bool Logged(const std::string& text) const { return m_console.text.find(text) != std::string::npos; }

    std::vector<uint8_t> m_container;

private:
    std::unique_ptr<LoopbackAudio> m_loopback;
    std::unique_ptr<CRoom> m_room;
    bool m_savedAudio = true;
    bool m_savedNewAudio = false;
    bool m_savedNewFormat = false;
    CapturedConsole m_console{g_RunnerConsole};
};
