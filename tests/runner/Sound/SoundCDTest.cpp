// CD audio and the raw media command: the exact command strings each
// built-in sends, and the numbers read back from the answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Function/Function_Sound.h"
#include "RecordingMedia.h"

namespace {

struct Disc {
    bool present = false;
    int tracks = 0;
    const char* mode = "";
    const char* position = "";
    const char* length = "";
};

const Disc NO_DISC{};
const Disc STOPPED_AT_TRACK_4{true, 10, "stopped", "04:00:00:00", "3000000"};
const Disc PLAYING_AT_TRACK_4{true, 10, "playing", "04:00:00:00", "3000000"};
const Disc PLAYING_AT_2_03_45{true, 10, "playing", "02:03:45:10", "3000000"};

void Insert(RecordingMedia& media, const Disc& disc) {
    media.answers["status cdaudio media present"] = disc.present ? "true" : "false";
    media.answers["status cdaudio number of tracks"] = std::to_string(disc.tracks);
    media.answers["status cdaudio mode"] = disc.mode;
    media.answers["status cdaudio position"] = disc.position;
    media.answers["status cdaudio length wait"] = disc.length;
    media.answers["status cdaudio length track 2"] = "245000";
}

DynValue Call(BuiltinFunction function, const std::vector<double>& arguments) {
    std::vector<DynValue> args;
    for (double a : arguments) args.push_back(Value_Real(a));
    DynValue result = Value_Undefined();
    function(&result, nullptr, nullptr, int(args.size()), args.data());
    return result;
}

constexpr double NO_RESULT = NAN;

struct CdCase {
    const char* label;
    BuiltinFunction function;
    std::vector<double> arguments;
    Disc disc;
    double result;
    // The last commands sent, in order.
    std::vector<std::string> last;
};

const CdCase CD_CASES[] = {
    {"no disc: no tracks", F_CdNumber, {}, NO_DISC, 0, {"status cdaudio media present"}},
    {"no disc: no track", F_CdTrack, {}, NO_DISC, 0, {"set cdaudio time format tmsf wait", "open cdaudio",
                                                       "status cdaudio media present"}},
    {"no disc: no length", F_CdLength, {}, NO_DISC, 0, {"status cdaudio media present",
                                                         "set cdaudio time format tmsf wait"}},
    {"no disc: no position", F_CdPosition, {}, NO_DISC, 0, {"status cdaudio media present",
                                                             "set cdaudio time format tmsf wait"}},
    {"no disc: no play", F_CdPlay, {1, 3}, NO_DISC, NO_RESULT, {"open cdaudio", "status cdaudio media present"}},
    {"play to a track before the last", F_CdPlay, {3, 5}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"status cdaudio number of tracks", "play cdaudio from 3 to 6"}},
    {"play to the last track", F_CdPlay, {3, 10}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"status cdaudio number of tracks", "play cdaudio from 3"}},
    {"play backwards sends only the time format", F_CdPlay, {5, 3}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"status cdaudio media present", "set cdaudio time format tmsf wait"}},
    {"play from track 0 starts at 1", F_CdPlay, {0, 2}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"play cdaudio from 1 to 3"}},
    {"track count", F_CdNumber, {}, STOPPED_AT_TRACK_4, 10, {"status cdaudio number of tracks"}},
    {"current track", F_CdTrack, {}, STOPPED_AT_TRACK_4, 4, {"status cdaudio position"}},
    {"track position", F_CdTrackPosition, {}, PLAYING_AT_2_03_45, 225000, {"status cdaudio position"}},
    {"disc length", F_CdLength, {}, STOPPED_AT_TRACK_4, 3000000,
     {"status cdaudio length wait", "set cdaudio time format tmsf wait"}},
    {"track length", F_CdTrackLength, {2}, STOPPED_AT_TRACK_4, 245000,
     {"set cdaudio time format milliseconds wait", "open cdaudio", "status cdaudio media present",
      "status cdaudio length track 2", "set cdaudio time format tmsf wait"}},
    {"length of a track past the last", F_CdTrackLength, {11}, STOPPED_AT_TRACK_4, 0,
     {"status cdaudio number of tracks"}},
    {"playing", F_CdPlaying, {}, PLAYING_AT_TRACK_4, 1, {"status cdaudio mode"}},
    {"stopped counts as paused", F_CdPaused, {}, STOPPED_AT_TRACK_4, 1, {"status cdaudio mode"}},
    {"present", F_CdPresent, {}, STOPPED_AT_TRACK_4, 1, {"open cdaudio", "status cdaudio media present"}},
    {"seek while stopped", F_CdSetPosition, {90000}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"status cdaudio mode", "seek cdaudio to 90000", "set cdaudio time format tmsf"}},
    {"track position while stopped", F_CdSetTrackPosition, {125000}, STOPPED_AT_TRACK_4, NO_RESULT,
     {"status cdaudio mode", "seek cdaudio to 4:2:5", "set cdaudio time format tmsf"}},
    {"track position while playing", F_CdSetTrackPosition, {125000}, PLAYING_AT_TRACK_4, NO_RESULT,
     {"status cdaudio mode", "play cdaudio from 4:2:5", "set cdaudio time format tmsf"}},
    {"stop", F_CdStop, {}, PLAYING_AT_TRACK_4, NO_RESULT, {"status cdaudio media present", "stop cdaudio"}},
    {"pause", F_CdPause, {}, PLAYING_AT_TRACK_4, NO_RESULT, {"pause cdaudio"}},
    {"resume", F_CdResume, {}, STOPPED_AT_TRACK_4, NO_RESULT, {"play cdaudio"}},
    {"no disc: no stop", F_CdStop, {}, NO_DISC, NO_RESULT, {"open cdaudio", "status cdaudio media present"}},
    {"open door", F_CdOpenDoor, {}, NO_DISC, NO_RESULT, {"open cdaudio", "set cdaudio door open"}},
    {"close door", F_CdCloseDoor, {}, NO_DISC, NO_RESULT, {"open cdaudio", "set cdaudio door closed"}},
    {"init", F_CdInit, {}, NO_DISC, NO_RESULT, {"close cdaudio", "open cdaudio"}},
};

TEST(SoundCD, EachBuiltinSendsItsCommandsAndReadsItsAnswer) {
    for (const CdCase& c : CD_CASES) {
        SCOPED_TRACE(c.label);
        RecordingMedia media;
        Insert(media, c.disc);
        DynValue result = Call(c.function, c.arguments);
        if (std::isnan(c.result)) {
            EXPECT_EQ(Value_Kind(&result), VALUE_UNDEFINED);
        } else {
            ASSERT_EQ(Value_Kind(&result), VALUE_REAL);
            EXPECT_EQ(result.real, c.result);
        }
        std::vector<std::string> sent = media.Take();
        ASSERT_GE(sent.size(), c.last.size());
        EXPECT_EQ(std::vector<std::string>(sent.end() - long(c.last.size()), sent.end()), c.last);
        Value_Release(&result);
    }
}

TEST(SoundCD, PlayAsksForPresenceAndTrackCountBeforePlaying) {
    RecordingMedia media;
    Insert(media, STOPPED_AT_TRACK_4);
    Call(F_CdPlay, {3, 5});
    EXPECT_EQ(media.Take(), (std::vector<std::string>{
                                "open cdaudio", "status cdaudio media present", "set cdaudio time format tmsf wait",
                                "open cdaudio", "open cdaudio", "status cdaudio media present",
                                "status cdaudio number of tracks", "play cdaudio from 3 to 6"}));
}

// Every CD command shares one answer buffer: a query that fails reads the
// answer of the one before it.
TEST(SoundCD, FailedQueryReadsTheEarlierAnswer) {
    RecordingMedia media;
    Insert(media, STOPPED_AT_TRACK_4);
    media.failing.insert("status cdaudio number of tracks");
    DynValue tracks = Call(F_CdNumber, {});
    EXPECT_EQ(tracks.real, 0.0);  // "true" reads as no number
    media.failing.clear();
    media.failing.insert("status cdaudio media present");
    DynValue present = Call(F_CdPresent, {});
    EXPECT_EQ(present.real, 0.0);  // an "open" answers nothing, and that stays
}

TEST(SoundCD, RawCommandGivesTheAnswerText) {
    RecordingMedia media;
    media.answers["status MediaFile1 mode"] = "playing";
    DynValue command = Value_Undefined();
    Value_SetString(&command, "status MediaFile1 mode");
    DynValue result = Value_Undefined();
    F_MCICommand(&result, nullptr, nullptr, 1, &command);
    ASSERT_EQ(Value_Kind(&result), VALUE_STRING);
    EXPECT_STREQ(Value_GetStringText(&result), "playing");
    Value_Release(&result);

    Value_SetString(&command, "close nothing");
    F_MCICommand(&result, nullptr, nullptr, 1, &command);
    EXPECT_STREQ(Value_GetStringText(&result), "");
    EXPECT_EQ(media.Take().back(), "close nothing");
    Value_Release(&result);
    Value_Release(&command);
}

}  // namespace
