#include "Sound/Audio_Main.h"
#include "Sound/Audio_Ogg.h"
#include "Sound/Audio_Sound.h"
#include "Sound/Audio_Voice.h"

void COggAudio::Update(CAudioVoice* const* voices, int32_t voiceCount) {
    for (int32_t p = 0; p < player_count; ++p) {
        COggThread& player = players[p];
        if (!player.IsRunning()) continue;
        player.FlushLog();
        for (int32_t c = 0; c < player.ChannelCount(); ++c) {
            int32_t source = player.Channel(c)->source_index;
            if (source >= voiceCount) break;
            CAudioVoice* voice = voices[source];
            // The player has let the channel go: the voice is free again.
            if (voice && voice->active && voice->ogg && !player.IsInUse(c)) Audio_ReleaseVoice(voice);
        }
    }

    for (int32_t slot = Audio_GetStreamCount() - 1; slot >= 0; --slot) {
        CAudioSound* stream = Audio_GetStreamSlot(slot);
        if (stream && stream->destroyed && CountStreamUsers(stream) == 0) Audio_FreeStreamSlot(slot);
    }
    UpdateSyncGroups();
}
