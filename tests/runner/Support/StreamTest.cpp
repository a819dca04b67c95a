#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "../IO/SaveAreaFixture.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"
#include "Support/Support_Stream.h"
#include "support/CapturedConsole.h"

namespace {

std::vector<uint8_t> Bytes(const CStream& s) { return {s.GetBuffer(), s.GetBuffer() + s.GetSize()}; }

std::string Hex(const CStream& s) {
    char* text = s.ToHexString();
    std::string out = text ? text : "<null>";
    MemoryManager_Free(text);
    return out;
}

// Compressible but not trivially so, and longer than one inflate chunk.
std::vector<uint8_t> SampleData(size_t size) {
    std::vector<uint8_t> data(size);
    uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        data[i] = uint8_t("abcdefgh"[(state >> 16) & 7]);
    }
    return data;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, data.data(), uLong(data.size())), Z_OK);
    out.resize(size);
    return out;
}

void Fill(CStream& s, const std::vector<uint8_t>& bytes) {
    s.Write(bytes.data(), int64_t(bytes.size()));
    s.SetPosition(0);
}

}  // namespace

TEST(StreamTest, HexTextRoundTripsAndAcceptsLowerCase) {
    CStream s(0);
    const uint8_t bytes[] = {0x00, 0xAB, 0x10};
    s.Write(bytes, 3);
    EXPECT_EQ(Hex(s), "00AB10");
    s.SetPosition(2);
    EXPECT_EQ(Hex(s), "00AB") << "only the bytes before the position";
    s.SetPosition(0);
    EXPECT_EQ(Hex(s), "<null>");

    CStream in(0);
    ASSERT_NE(in.FromHexString("00ab10"), nullptr);
    EXPECT_EQ(Bytes(in), std::vector<uint8_t>({0x00, 0xAB, 0x10}));
    EXPECT_EQ(in.GetPosition(), 0);
}

TEST(StreamTest, HexTextWithBadDigitsDecodesOnlyItsCountedPairs) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"ABC", {0xAB}},                  // a lone digit at the end is no pair
        {"A1ZZB2", {0xA1, 0x00}},         // two good pairs: the first four characters, a bad digit as zero bits
        {"ZZ", {}},                       // nothing counts
    };
    for (const Case& c : cases) {
        CStream s(0);
        s.FromHexString(c.text);
        EXPECT_EQ(Bytes(s), c.bytes) << c.text;
    }
    CStream kept(0);
    kept.WriteInteger(7);
    EXPECT_EQ(kept.FromHexString(""), nullptr);
    EXPECT_EQ(kept.GetSize(), 4) << "an empty text leaves the stream alone";
}

TEST(StreamTest, WriteGrowsToTwiceTheSizeOrTheEndOfTheWrite) {
    CStream s(4);
    const uint8_t five[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(s.Write(five, 5), 5);
    EXPECT_EQ(s.GetSize(), 8);
    s.SetPosition(20);
    EXPECT_EQ(s.Write(five, 1), 1);
    EXPECT_EQ(s.GetSize(), 21);
    EXPECT_EQ(s.GetBuffer()[10], 0) << "the gap reads as zeros";
    EXPECT_EQ(s.Write(nullptr, 3), 0);
    EXPECT_EQ(s.Write(five, 0), 0);
    s.SetPosition(-1);
    EXPECT_EQ(s.Write(five, 1), 0) << "never before the start";
}

TEST(StreamTest, TypedValuesAreLittleEndianAndReadZeroAtTheEnd) {
    CStream s(0);
    s.WriteInteger(302);
    s.WriteInt64(-2);
    s.WriteReal(1.0);
    std::string hex = Hex(s);
    EXPECT_EQ(hex, "2E010000FEFFFFFFFFFFFFFF000000000000F03F");

    CStream in(0);
    in.FromHexString(hex.c_str());
    EXPECT_EQ(in.ReadInteger(), 302);
    EXPECT_EQ(in.ReadInt64(), -2);
    EXPECT_EQ(in.ReadReal(), 1.0);
    EXPECT_EQ(in.ReadInteger(), 0);
    EXPECT_EQ(in.GetPosition(), 20) << "a read at the end does not move";

    in.SetPosition(18);  // two bytes left: F0 3F
    EXPECT_EQ(in.ReadInteger(), 0x3FF0);
    EXPECT_EQ(in.GetPosition(), 22);
    EXPECT_EQ(in.ReadInt64(), 0);
    in.SetPosition(-8);
    EXPECT_EQ(in.ReadInteger(), 0) << "nothing before the start";
}

TEST(StreamTest, SeekTakesItsOrigin) {
    CStream s(10);
    EXPECT_EQ(s.Seek(4, 0), 4);
    EXPECT_EQ(s.Seek(3, 1), 7);
    EXPECT_EQ(s.Seek(-2, 2), 8);
    EXPECT_EQ(s.Seek(100, 5), 8);
    EXPECT_EQ(s.Seek(5, 2), 15) << "not clamped";
}

TEST(StreamTest, StringsAreCountedAndCorruptCountsAllocateOnlyWhatIsThere) {
    CStream s(0);
    s.WriteString("abc");
    s.WriteString(nullptr);
    s.SetPosition(0);
    char* text = s.ReadString();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "abc");
    MemoryManager_Free(text);
    EXPECT_EQ(s.ReadString(), nullptr) << "a count of 0";
    EXPECT_EQ(s.GetPosition(), 11);

    struct Case {
        const char* hex;
        const char* expected;  // null: no text
        int64_t endPosition;
    } cases[] = {
        {"FFFFFF7F6869", "hi", 6},  // a count of 2^31 - 1 over two bytes
        {"FEFFFFFF6869", nullptr, 4},  // a negative count
        {"0500", "", 2},            // the count cut by the end: its bytes are the low ones
        {"05", "", 1},
    };
    for (const Case& c : cases) {
        CStream in(0);
        in.FromHexString(c.hex);
        char* got = in.ReadString();
        if (c.expected) {
            ASSERT_NE(got, nullptr) << c.hex;
            EXPECT_STREQ(got, c.expected) << c.hex;
            EXPECT_LE(MemoryManager_BlockCapacity(got), size_t(64)) << c.hex;
        } else {
            EXPECT_EQ(got, nullptr) << c.hex;
        }
        EXPECT_EQ(in.GetPosition(), c.endPosition) << c.hex;
        MemoryManager_Free(got);
    }
}

TEST(StreamTest, CopyFromMakesViewsAndCopies) {
    CStream source(0);
    source.FromHexString("000000000100000002000000030000000400000005000000");
    source.SetPosition(8);

    CStream view(0);
    EXPECT_EQ(view.CopyFrom(&source, 8, true), 8);
    EXPECT_TRUE(view.IsView());
    EXPECT_EQ(view.GetBuffer(), source.GetBuffer() + 8);
    EXPECT_EQ(view.GetSize(), 8);
    EXPECT_EQ(view.GetPosition(), 8);
    EXPECT_EQ(source.GetPosition(), 16);
    view.SetPosition(0);
    EXPECT_EQ(view.ReadInteger(), 2);
    view.SetPosition(8);
    view.WriteInteger(9);
    EXPECT_EQ(view.GetSize(), 8) << "a view never grows";

    CStream copy(0);
    EXPECT_EQ(copy.CopyFrom(&source, 100, false), 8) << "a copy takes what is left";
    EXPECT_EQ(source.GetPosition(), 24);
    copy.SetPosition(0);
    EXPECT_EQ(copy.ReadInteger(), 4);

    CStream whole(0);
    EXPECT_EQ(whole.CopyFrom(&source, 0, false), 24);
    EXPECT_EQ(source.GetPosition(), 24);
    EXPECT_EQ(Bytes(whole), Bytes(source));

    source.SetPosition(20);
    EXPECT_EQ(view.CopyFrom(&source, 50, true), 4) << "a view stops at the source's end";
    view.Free();
    EXPECT_NE(source.GetBuffer(), nullptr) << "freeing a view leaves the source's data";
}

TEST(StreamTest, InflatesWhatZlibDeflated) {
    std::vector<uint8_t> data = SampleData(100000);
    CStream source(0);
    Fill(source, Deflate(data));
    CStream out(0);
    EXPECT_EQ(CStream::Inflate(&source, &out), Z_OK);
    EXPECT_EQ(out.GetPosition(), int64_t(data.size()));
    EXPECT_EQ(0, std::memcmp(out.GetBuffer(), data.data(), data.size()));
}

TEST(StreamTest, InflateReportsTruncatedAndCorruptStreams) {
    std::vector<uint8_t> packed = Deflate(SampleData(50000));
    std::vector<uint8_t> cut(packed.begin(), packed.begin() + packed.size() / 2);
    std::vector<uint8_t> corrupt = packed;
    corrupt[0] = 0x00;  // no zlib header
    for (const auto& bytes : {cut, corrupt, std::vector<uint8_t>{}}) {
        CStream source(0);
        Fill(source, bytes);
        CStream out(0);
        EXPECT_EQ(CStream::Inflate(&source, &out), Z_DATA_ERROR);
    }
}

TEST(StreamTest, ZDecompressStreamReadsItsLengthAndRewinds) {
    CapturedConsole log(g_RunnerConsole);
    std::vector<uint8_t> data = SampleData(40000);
    std::vector<uint8_t> packed = Deflate(data);
    CStream source(0);
    source.WriteInteger(int32_t(packed.size()));
    source.Write(packed.data(), int64_t(packed.size()));
    source.WriteInteger(77);
    source.SetPosition(0);

    CStream* result = source.ZDecompressStream();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetPosition(), 0);
    EXPECT_EQ(0, std::memcmp(result->GetBuffer(), data.data(), data.size()));
    EXPECT_EQ(source.ReadInteger(), 77) << "the source stands after the compressed bytes";
    EXPECT_EQ(log.text, "ZDecompressStream " + std::to_string(packed.size()) + "\nDone ZDecompressStream\n");
    delete result;

    CStream cut(0);
    cut.WriteInteger(int32_t(packed.size()));
    cut.Write(packed.data(), int64_t(packed.size() / 3));
    cut.SetPosition(0);
    EXPECT_EQ(cut.ZDecompressStream(), nullptr);

    CStream empty(0);
    EXPECT_EQ(empty.ZDecompressStream(), nullptr);
}

TEST(StreamTest, ScramblerTableIsAPermutationOwnedByItsSeed) {
    uint8_t forward[256], inverse[256], other[256], otherInverse[256];
    Scramble_BuildTables(0x1234, forward, inverse);
    Scramble_BuildTables(0x1234, other, otherInverse);
    EXPECT_EQ(0, std::memcmp(forward, other, 256)) << "deterministic";
    bool seen[256] = {};
    int moved = 0;
    for (int i = 0; i < 256; ++i) {
        seen[forward[i]] = true;
        EXPECT_EQ(inverse[forward[i]], i);
        moved += forward[i] != i;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_GT(moved, 200);
    Scramble_BuildTables(0x1235, other, otherInverse);
    EXPECT_NE(0, std::memcmp(forward, other, 256));
}

TEST(StreamTest, UnscrambleUndoesTheTableOverItsRange) {
    const uint32_t seed = 987654321u;
    uint8_t forward[256], inverse[256];
    Scramble_BuildTables(seed, forward, inverse);
    std::vector<uint8_t> plain(300);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 7);

    struct Case {
        int64_t start, length, first, end;
    } cases[] = {
        {0, 0, 0, 300}, {10, -1, 10, 300}, {4, 100, 4, 104}, {250, 1000, 250, 300}, {-5, 10, 0, 5}, {400, 5, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stored = plain;
        for (int64_t i = c.first; i < c.end; ++i) stored[size_t(i)] = forward[stored[size_t(i)]];
        CStream s(0);
        Fill(s, stored);
        s.Unscramble(seed, c.start, c.length);
        EXPECT_EQ(Bytes(s), plain) << c.start << " " << c.length;
    }
}

class StreamFileTest : public SaveAreaFixture {};

TEST_F(StreamFileTest, LoadFilePrefersTheSaveFolderAndSkipsLeadingBytes) {
    WriteFile(m_game + "/data.bin", "HEADgame");
    CStream s(0);
    s.SetPosition(3);
    s.LoadFile("data.bin", 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.GetBuffer()), size_t(s.GetSize())), "game");
    EXPECT_EQ(s.GetPosition(), 3);

    WriteFile(m_save + "data.bin", "HEADsaved");
    s.LoadFile("data.bin", 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.GetBuffer()), size_t(s.GetSize())), "saved");

    s.LoadFile("data.bin", 100);
    EXPECT_EQ(s.GetSize(), 0);
    s.LoadFile("missing.bin", 0);
    EXPECT_EQ(s.GetSize(), 0);
    EXPECT_EQ(s.GetBuffer(), nullptr);
}
