#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "IO/IO_RecordFrame.h"
#include "support/CapturedConsole.h"

namespace {

constexpr int32_t KEY_A = 0x41;
constexpr int32_t KEY_S = 0x53;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class PlaybackTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        m_path = testing::TempDir() + "input_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec";
        std::remove(m_path.c_str());
    }
    void TearDown() override {
        InputTest::TearDown();
        std::remove(m_path.c_str());
    }

    void Open(bool playback) {
        IO_Clear();
        IO_Update();
        g_CommandLine.recordInput = !playback;
        g_CommandLine.playbackInput = playback;
        g_CommandLine.inputFile = m_path.data();
        IO_OpenRecordFile();
    }

    // The frame the recording holds for the current step state.
    static std::vector<uint8_t> Snapshot() {
        std::vector<uint8_t> frame(IO_FRAME_BYTES);
        IO_EncodeFrame(g_IOStep, frame.data());
        return frame;
    }

    std::string m_path;
};

// The live input of a short session, one entry per step.
const std::vector<std::function<void()>> SESSION = {
    [] { IO_OnKeyDown(KEY_A, false); IO_OnChar('h'); IO_OnMouseMove(10, 20); },
    [] { IO_OnChar('i'); IO_OnMouseDown(1, 11, 21); IO_OnWheelUp(); },
    [] { IO_OnKeyDown(KEY_S, false); IO_OnKeyUp(KEY_S); IO_OnMouseUp(1, 12, 22); },
    [] {},
    [] { IO_OnKeyUp(KEY_A); IO_OnKeyDown(KEY_S, false); IO_OnChar(8); },
};

TEST_F(PlaybackTest, RecordingWritesOneFrameOfTheStepStatePerStep) {
    Open(false);
    ASSERT_EQ(IO_GetRecordMode(), IO_RecordMode::Record);
    std::vector<uint8_t> expected;
    for (const auto& step : SESSION) {
        step();
        IO_Update();
        std::vector<uint8_t> frame = Snapshot();
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    std::vector<uint8_t> file = ReadFile(m_path);
    ASSERT_EQ(file.size(), SESSION.size() * IO_FRAME_BYTES) << "written at once, without buffering";
    EXPECT_EQ(file, expected);

    // Fields at their places in the first frame.
    const struct {
        size_t offset;
        std::vector<uint8_t> bytes;
    } fields[] = {
        {0, {'h', 0}},                 // last character
        {2, {'h', 0, 0, 0}},           // typed text, terminated
        {2052, {KEY_A, 0, 0, 0}},      // last key
        {2056, {KEY_A, 0, 0, 0}},      // current key
        {2060 + KEY_A, {1}},           // held
        {2572 + KEY_A, {1}},           // pressed
        {2316 + KEY_A, {0}},           // released
        {3026, {10, 0, 0, 0, 20, 0}},  // raw mouse x and y
    };
    for (const auto& f : fields)
        for (size_t i = 0; i < f.bytes.size(); ++i) EXPECT_EQ(file[f.offset + i], f.bytes[i]) << "offset " << f.offset + i;
    const uint8_t* second = file.data() + IO_FRAME_BYTES;
    EXPECT_EQ(second[2908], 1) << "left button held";
    EXPECT_EQ(second[2968], 1) << "left button pressed";
    EXPECT_EQ(second[2998], 1) << "wheel up";
    EXPECT_EQ(second[2868], 1) << "current button of device 0";
}

TEST_F(PlaybackTest, PlaybackReproducesTheStepsThenFreezes) {
    Open(false);
    std::vector<std::vector<uint8_t>> recorded;
    for (const auto& step : SESSION) {
        step();
        IO_Update();
        recorded.push_back(Snapshot());
    }
    IO_CloseRecordFile();

    IO_OnMouseMove(300, 200);
    IO_Update();
    Open(true);
    ASSERT_EQ(IO_GetRecordMode(), IO_RecordMode::Playback);
    for (size_t i = 0; i < recorded.size(); ++i) {
        IO_OnKeyDown(0x5A, false);  // live input is not read during playback
        IO_Update();
        std::vector<uint8_t> now = Snapshot();
        // The cursor's screen position is read live while recording; compare
        // everything but it.
        for (size_t b = 0; b < now.size(); ++b)
            if (b < 3018 || b >= 3026) ASSERT_EQ(now[b], recorded[i][b]) << "step " << i << " byte " << b;
    }
    EXPECT_STREQ(IO_GetKeyboardString(), "h");
    EXPECT_EQ(IO_GetMouseX(0), 300) << "device positions keep their live value";
    EXPECT_EQ(IO_GetRawMouseX(), 10) << "the raw position of the last frame";

    for (int extra = 0; extra < 3; ++extra) {
        IO_Update();
        EXPECT_TRUE(IO_KeyDown(KEY_S)) << "held keys stay held";
        EXPECT_FALSE(IO_KeyPressed(KEY_S));
        EXPECT_FALSE(IO_KeyReleased(KEY_A));
        EXPECT_FALSE(IO_KeyDown(0x5A));
    }
}

TEST_F(PlaybackTest, BadFilesStopPlaybackWithAMessage) {
    std::vector<uint8_t> good(2 * IO_FRAME_BYTES, 0);
    good[2060 + KEY_A] = 1;                   // first frame: A held
    good[2572 + KEY_A] = 1;                   //              and pressed
    good[IO_FRAME_BYTES + 2060 + KEY_A] = 1;  // second frame: A held
    std::vector<uint8_t> truncated = good;
    truncated.resize(truncated.size() + 1000, 0);
    std::vector<uint8_t> foreign(IO_FRAME_BYTES, 0xFF);
    std::vector<uint8_t> badText(IO_FRAME_BYTES, 0);
    for (size_t i = 2; i < 2052; ++i) badText[i] = 'x';  // no terminator in the text
    std::vector<uint8_t> badKey(IO_FRAME_BYTES, 0);
    badKey[2056] = 0x00;
    badKey[2057] = 0x01;  // current key 256
    const std::vector<uint8_t> image = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int framesPlayed;
        const char* message;
    } cases[] = {
        {"complete frames", good, 2, nullptr},
        {"a frame cut short", truncated, 2, "ends inside a frame"},
        {"shorter than a frame", image, 0, "ends inside a frame"},
        {"flags that are not 0 or 1", foreign, 0, "is not an input recording"},
        {"a text without its end", badText, 0, "is not an input recording"},
        {"a current key out of range", badKey, 0, "is not an input recording"},
        {"empty", {}, 0, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        WriteFile(m_path, c.bytes);
        CapturedConsole console(g_RunnerConsole);
        Open(true);
        for (int step = 0; step < 4; ++step) IO_Update();
        if (c.message)
            EXPECT_NE(console.text.find(c.message), std::string::npos) << c.name << ": " << console.text;
        else
            EXPECT_EQ(console.text, "") << c.name;
        EXPECT_EQ(IO_KeyDown(KEY_A), c.framesPlayed > 0) << c.name << ": the last good frame stays";
        EXPECT_FALSE(IO_KeyPressed(KEY_A)) << c.name;
        EXPECT_EQ(IO_GetCurrentKey(), 0) << c.name << ": nothing of a bad frame was taken";
    }
}

TEST_F(PlaybackTest, AFileThatCannotBeOpenedDoesNothing) {
    g_CommandLine.recordInput = true;
    g_CommandLine.playbackInput = true;  // both asked for: playback
    std::string missing = testing::TempDir() + "no/such/folder/input.rec";
    g_CommandLine.inputFile = missing.data();
    CapturedConsole console(g_RunnerConsole);
    IO_OpenRecordFile();
    EXPECT_EQ(IO_GetRecordMode(), IO_RecordMode::Playback);
    IO_OnKeyDown(KEY_A, false);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(KEY_A));
    EXPECT_EQ(console.text, "");

    g_CommandLine.playbackInput = false;
    IO_OpenRecordFile();
    EXPECT_EQ(IO_GetRecordMode(), IO_RecordMode::Record);
    IO_Update();
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(KEY_A)) << "recording without a file still reads the live input";
}

TEST(InputFrameTest, DecodingRefusesBadBytesAndKeepsTheState) {
    IO_StepState state = {};
    state.lastKey = 77;
    std::vector<uint8_t> frame(IO_FRAME_BYTES, 0);
    const struct {
        size_t offset;
        uint8_t value;
        bool accepted;
    } cases[] = {
        {2060, 1, true},   {2060, 2, false}, {2571, 1, true},  {2827, 7, false}, {2828, 3, true},
        {2828, 4, false},  {2868, 9, false}, {2908, 1, true},  {3017, 2, false}, {3018, 0xFF, true},
        {3033, 0xFF, true}, {2052, 0xFF, true},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = frame;
        bytes[c.offset] = c.value;
        IO_StepState out = state;
        EXPECT_EQ(IO_DecodeFrame(bytes.data(), &out), c.accepted) << c.offset;
        if (!c.accepted) EXPECT_EQ(out.lastKey, 77) << c.offset;
    }
}

}  // namespace
