// The "Sound.." registration: every name with its argument count and flag,
// in one table, and no routine of the family left unwritten.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "Code/Code_Function.h"
#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

struct CountRow {
    int argumentCount;
    const char* names;  // separated by spaces
};

const CountRow SOUND_NAMES[] = {
    {0, "sound_stop_all cd_init cd_present cd_number cd_playing cd_paused cd_track cd_length cd_position "
        "cd_track_position cd_stop cd_pause cd_resume cd_open_door cd_close_door audio_system audio_pause_all "
        "audio_resume_all audio_stop_all audio_emitter_create audio_get_listener_mask audio_get_listener_count "
        "audio_get_recorder_count audio_stop_music audio_pause_music audio_resume_music audio_music_is_playing"},
    {1, "sound_play sound_loop sound_stop sound_isplaying sound_background_tempo sound_global_volume "
        "sound_set_search_directory cd_track_length cd_set_position cd_set_track_position MCI_command "
        "audio_stop_sound audio_pause_sound audio_resume_sound audio_exists audio_is_playing audio_is_paused "
        "audio_get_type audio_get_name audio_sound_get_gain audio_sound_get_pitch audio_sound_length "
        "audio_sound_get_track_position audio_channel_num audio_master_gain audio_get_master_gain "
        "audio_sound_get_listener_mask audio_debug audio_emitter_free audio_emitter_exists audio_emitter_get_gain "
        "audio_emitter_get_pitch audio_emitter_get_x audio_emitter_get_y audio_emitter_get_z audio_emitter_get_vx "
        "audio_emitter_get_vy audio_emitter_get_vz audio_emitter_get_listener_mask audio_falloff_set_model "
        "audio_listener_get_data audio_set_listener_mask audio_get_listener_info audio_group_load "
        "audio_group_unload audio_group_is_loaded audio_group_load_progress audio_group_name audio_group_stop_all "
        "audio_free_buffer_sound audio_free_play_queue audio_start_recording audio_stop_recording "
        "audio_get_recorder_info audio_create_sync_group audio_destroy_sync_group audio_start_sync_group "
        "audio_stop_sync_group audio_pause_sync_group audio_resume_sync_group audio_sync_group_get_track_pos "
        "audio_sync_group_is_playing audio_sync_group_debug audio_create_stream audio_destroy_stream"},
    {2, "sound_volume sound_pan sound_effect_set cd_play audio_sound_pitch audio_sound_set_track_position "
        "audio_set_master_gain audio_sound_set_listener_mask audio_emitter_gain audio_emitter_pitch "
        "audio_emitter_set_listener_mask audio_play_in_sync_group audio_play_music audio_music_gain"},
    {3, "sound_fade sound_effect_gargle sound_3d_set_sound_distance audio_play_sound audio_sound_gain "
        "audio_listener_position audio_listener_velocity audio_group_set_gain audio_create_play_queue"},
    {4, "sound_effect_equalizer sound_3d_set_sound_position sound_3d_set_sound_velocity audio_emitter_position "
        "audio_emitter_velocity audio_emitter_falloff audio_play_sound_on audio_listener_set_position "
        "audio_listener_set_velocity audio_queue_sound"},
    {5, "sound_effect_reverb"},
    {6, "sound_effect_echo audio_listener_orientation audio_create_buffer_sound"},
    {7, "sound_effect_compressor sound_3d_set_sound_cone audio_listener_set_orientation"},
    {8, "sound_effect_chorus sound_effect_flanger"},
    {9, "audio_play_sound_at"},
};

// The names registered with flag 0; every other name has flag 1.
const char* FLAG_ZERO =
    "sound_play sound_loop sound_stop sound_stop_all sound_isplaying sound_volume sound_fade sound_pan "
    "sound_background_tempo sound_global_volume sound_set_search_directory audio_play_music audio_group_load "
    "audio_group_unload audio_group_is_loaded audio_group_load_progress audio_group_name audio_group_stop_all "
    "audio_group_set_gain audio_create_buffer_sound audio_free_buffer_sound audio_create_play_queue "
    "audio_free_play_queue audio_queue_sound audio_start_recording audio_stop_recording audio_get_recorder_count "
    "audio_get_recorder_info audio_create_sync_group audio_destroy_sync_group audio_play_in_sync_group "
    "audio_start_sync_group audio_stop_sync_group audio_pause_sync_group audio_resume_sync_group "
    "audio_sync_group_get_track_pos audio_sync_group_is_playing audio_sync_group_debug audio_create_stream "
    "audio_destroy_stream audio_debug";

std::set<std::string> Words(const char* text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.insert(w);
    return words;
}

TEST(SoundRegistration, EveryNameHasItsArgumentCountFlagAndRoutine) {
    Code_Function_Free();
    InitSoundFunctions();
    std::set<std::string> flagZero = Words(FLAG_ZERO);
    int named = 0;
    for (const CountRow& row : SOUND_NAMES) {
        for (const std::string& name : Words(row.names)) {
            SCOPED_TRACE(name);
            ++named;
            int32_t id = -1;
            ASSERT_TRUE(Code_Function_Find(name.c_str(), &id));
            const char* registered = "";
            BuiltinFunction function = nullptr;
            int argumentCount = -2;
            bool flag = false;
            Code_Function_GetInfo(id, &registered, &function, &argumentCount, &flag);
            EXPECT_EQ(argumentCount, row.argumentCount);
            EXPECT_EQ(flag, flagZero.count(name) == 0);
            EXPECT_NE(function, Function_NotYetBuilt);
        }
    }
    EXPECT_EQ(named, 135);
    EXPECT_EQ(Code_Function_Count(), 135);
    Code_Function_Free();
}

}  // namespace
