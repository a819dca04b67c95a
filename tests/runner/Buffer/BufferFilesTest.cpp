#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Buffer/IBuffer.h"
#include "runner/IO/SaveAreaFixture.h"

namespace {

using BufferFiles = SaveAreaFixture;

std::string Text(const IBuffer& b) { return std::string(reinterpret_cast<const char*>(b.data), size_t(b.size)); }

void Put(IBuffer& b, const std::string& text) { std::memcpy(b.data, text.data(), text.size()); }

TEST_F(BufferFiles, SaveWritesARangeIntoTheSaveFolder) {
    Buffer_Standard b(6, buffer_fixed, 1);
    Put(b, "abcdef");
    EXPECT_TRUE(b.Save("slot/whole.bin", 0, -1));
    EXPECT_TRUE(b.Save("part.bin", 2, 3));
    EXPECT_TRUE(b.Save("tail.bin", -5, 100));
    EXPECT_EQ(ReadFile(m_save + "slot/whole.bin"), "abcdef");
    EXPECT_EQ(ReadFile(m_save + "part.bin"), "cde");
    EXPECT_EQ(ReadFile(m_save + "tail.bin"), "abcdef");
    EXPECT_FALSE(b.Save("/etc/kt4v-never.bin", 0, -1));
    EXPECT_FALSE(Exists("/etc/kt4v-never.bin"));
}

TEST_F(BufferFiles, LoadLooksInTheSaveFolderFirstThenTheGameFolder) {
    WriteFile(m_game + "/data.bin", "GAME");
    WriteFile(m_game + "/both.bin", "GAME");
    WriteFile(m_save + "both.bin", "SAVE");
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {{"data.bin", "GAME"}, {"both.bin", "SAVE"}};
    for (const Case& c : cases) {
        Buffer_Standard b;
        ASSERT_TRUE(b.Load(c.name, 0, -1, 0)) << c.name;
        EXPECT_EQ(Text(b), c.expected);
        EXPECT_EQ(b.kind, buffer_grow);
        EXPECT_EQ(b.alignment, 1);
    }
    Buffer_Standard b;
    EXPECT_FALSE(b.Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(b.Load("../outside.bin", 0, -1, 0));
}

TEST_F(BufferFiles, PartialLoadsCutAtTheFileAndTheBuffer) {
    WriteFile(m_save + "five.bin", "12345");
    struct Case {
        const char* what;
        int32_t kind, size, sourceOffset, sourceSize, destinationOffset;
        std::string expected;
    } cases[] = {
        {"middle", buffer_fixed, 4, 1, 2, 1, std::string("\0" "23\0", 4)},
        {"past the file's end", buffer_fixed, 4, 3, 100, 0, std::string("45\0\0", 4)},
        {"offset beyond the file", buffer_fixed, 4, 9, 2, 0, std::string("5\0\0\0", 4)},
        {"cut at the buffer", buffer_fixed, 3, 0, -1, 1, std::string("\0" "12", 3)},
        {"outside the buffer", buffer_fixed, 3, 0, -1, 3, std::string(3, '\0')},
        {"grows", buffer_grow, 2, 0, -1, 3, std::string("\0\0\0" "12345", 8)},
        {"wraps", buffer_wrap, 4, 0, -1, 2, std::string("3452", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Buffer_Standard b(c.size, c.kind, 1);
        EXPECT_TRUE(b.Load("five.bin", c.sourceOffset, c.sourceSize, c.destinationOffset));
        EXPECT_EQ(Text(b), c.expected);
    }
}

TEST_F(BufferFiles, WebAddressesEmptyAndOversizedFilesLeaveTheBufferAlone) {
    Buffer_Standard b(3, buffer_fixed, 1);
    Put(b, "xyz");
    for (const char* name : {"https://example.com/a.bin", "http://example.com/a.bin"}) EXPECT_FALSE(b.Load(name, 0, -1, 0));
    EXPECT_EQ(Text(b), "xyz");

    WriteFile(m_save + "empty.bin", "");
    EXPECT_TRUE(b.Load("empty.bin", 0, -1, 0));
    EXPECT_EQ(Text(b), "xyz");

    // A sparse file larger than any buffer: refused without reading it.
    int fd = open((m_save + "huge.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(3) << 30), 0);
    close(fd);
    Buffer_Standard loaded;
    EXPECT_FALSE(loaded.Load("huge.bin", 0, -1, 0));
    EXPECT_EQ(loaded.size, 0);
}

TEST_F(BufferFiles, Base64OfARangeAndBack) {
    Buffer_Standard b(5, buffer_fixed, 1);
    Put(b, "hello");
    DynValue text = Value_Undefined();
    struct Case {
        int32_t offset, size;
        const char* expected;
    } cases[] = {{0, -1, "aGVsbG8="}, {1, 2, "ZWw="}, {4, 9, "bw=="}, {-3, 1, "aA=="}};
    for (const Case& c : cases) {
        b.Base64Encode(&text, c.offset, c.size);
        EXPECT_STREQ(Value_GetStringText(&text), c.expected) << c.offset;
    }
    Value_Release(&text);

    // Only the decoded bytes go in, however large the decoding block is.
    Buffer_Standard decoded;
    EXPECT_TRUE(decoded.Base64Decode("AQID", 0, -1));
    EXPECT_EQ(decoded.size, 3);
    EXPECT_EQ(Text(decoded), "\x01\x02\x03");
    Buffer_Standard into(4, buffer_fixed, 1);
    EXPECT_TRUE(into.Base64Decode("aGVsbG8=", 1, 2));
    EXPECT_EQ(Text(into), std::string("\0he\0", 4));
    EXPECT_FALSE(into.Base64Decode(nullptr, 0, -1));
}

TEST_F(BufferFiles, DigestsOfARangeIncludingRoundTheSeam) {
    Buffer_Standard b(3, buffer_fixed, 1);
    Put(b, "abc");
    DynValue digest = Value_Undefined();
    b.MD5(&digest, 0, -1);
    EXPECT_STREQ(Value_GetStringText(&digest), "900150983cd24fb0d6963f7d28e17f72");
    b.SHA1(&digest, 0, -1);
    EXPECT_STREQ(Value_GetStringText(&digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
    b.SHA1(&digest, 1, 100);  // "bc"
    EXPECT_STREQ(Value_GetStringText(&digest), "5b2505039ac5af9e197f5dad04113906a9cf9a2a");

    Buffer_Standard wrap(3, buffer_wrap, 1);
    Put(wrap, "cab");
    wrap.MD5(&digest, 1, 3);  // "ab" then "c"
    EXPECT_STREQ(Value_GetStringText(&digest), "900150983cd24fb0d6963f7d28e17f72");
    Value_Release(&digest);

    DynValue untouched = Value_Real(5);
    Buffer_Standard empty;
    empty.MD5(&untouched, 0, -1);
    EXPECT_EQ(untouched.real, 5);
}

}  // namespace
