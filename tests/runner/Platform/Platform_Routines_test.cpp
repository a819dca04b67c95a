#include "Platform/Platform_Routines.h"

#include <gtest/gtest.h>

#include "Code/Value.h"
#include "Platform/MemoryManager.h"

namespace {

TEST(StringTrimCopy, StripsBlanksAtBothEndsOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"  abc  ", "abc"},
        {"abc", "abc"},
        {"", ""},
        {"    ", ""},
        {"\t\r\n a b \x01\x1f", "a b"},
        // Bytes from 0x80 up read as negative and count as blanks.
        {"\xC3" "abc", "abc"},
        {"caf\xC3\xA9", "caf"},
        {"\xE2\x82\xAC", ""},
    };
    for (const Case& c : cases) {
        char* target = String_Duplicate("previous");
        String_TrimCopy(&target, c.text);
        ASSERT_NE(target, nullptr) << c.text;
        EXPECT_STREQ(target, c.trimmed) << c.text;
        MemoryManager_Free(target);
    }
}

TEST(StringTrimCopy, NullTextLeavesTheTargetNull) {
    char* target = String_Duplicate("previous");
    String_TrimCopy(&target, nullptr);
    EXPECT_EQ(target, nullptr);
    String_TrimCopy(&target, nullptr);
    EXPECT_EQ(target, nullptr);
}

TEST(StringTrimCopy, TrimsTheTargetsOwnString) {
    char* target = String_Duplicate("  own  ");
    String_TrimCopy(&target, target);
    EXPECT_STREQ(target, "own");
    MemoryManager_Free(target);
}

}  // namespace
