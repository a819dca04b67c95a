#include "game/core/sound/SoundGame.h"

#include "support/BuildPaths.h"

#include <fstream>
#include <iterator>

namespace soundtest {

namespace {

// One encoded track serves every sound, effects included (the game's sounds
// are streamed unless their fragment says otherwise); players run only a
// pass at a time when a test pumps them, so no test reaches a track's end.
const std::string& TrackBytes(GameHarness& h) {
    static std::string bytes;
    if (bytes.empty()) {
        h.PutOggTrack("track.ogg", 20.0);
        std::ifstream file(h.GameFolder() + "track.ogg", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return bytes;
}

}  // namespace

void SoundGame::PrepareGameFolder() {
    const std::string& bytes = TrackBytes(h);
    std::ifstream manifest(kGameLinkManifest);
    std::string kind, name, rest;
    while (manifest >> kind && std::getline(manifest >> std::ws, rest)) {
        if (kind != "sound") continue;
        name = rest.substr(0, rest.find(' '));
        if (Installed(name)) h.PutFile(name + ".ogg", bytes);
    }
}

int SoundGame::Voices(const rt::Asset& sound) {
    int count = 0;
    for (int32_t i = 0; i < g_AudioVoices.Length(); ++i) {
        const CAudioVoice* voice = g_AudioVoices.Get(i);
        if (voice && voice->active && !voice->stopped && voice->stop_request == 0 &&
            voice->sound_id == sound.id) {
            ++count;
        }
    }
    return count;
}

}  // namespace soundtest
