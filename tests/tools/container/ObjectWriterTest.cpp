// The byte layout of the OBJT and TMLN records, down to the action words the
// runner does not read.
#include <gtest/gtest.h>

#include <vector>

#include "ContainerRecords_Objects.h"
#include "Runner/Container_Format.h"
#include "support/ContainerBytes.h"

namespace {

using namespace container;

using containerbytes::ChunkData;
using containerbytes::Word;

// The fourteen words of a "run code" action with code id `code`.
void ExpectRunCodeAction(const std::vector<uint8_t>& bytes, uint32_t record, int32_t code) {
    const uint32_t expected[] = {1, 603, 7, 0, 0, 1, 2};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(Word(bytes, record + 4 * i), expected[i]) << i;
    const uint32_t name = Word(bytes, record + IFF_Action::NAME);
    EXPECT_EQ(Word(bytes, name - 4), 0u);  // the empty text
    EXPECT_EQ(int32_t(Word(bytes, record + IFF_Action::CODE_ID)), code);
    EXPECT_EQ(Word(bytes, record + IFF_Action::ARGUMENT_COUNT), 1u);
    EXPECT_EQ(int32_t(Word(bytes, record + IFF_Action::WHO)), -1);
    for (size_t at : {IFF_Action::RELATIVE, IFF_Action::NOT, IFF_Action::RESERVED})
        EXPECT_EQ(Word(bytes, record + at), 0u);
}

TEST(ObjectWriter, EventsAreNumberedActionListsOfRunCodeActionsUnderTheirTypes) {
    ObjectDesc object;
    object.events = {{3, 2, {40, 41}}, {7, 13, {42}}};
    object.typeLists = 9;
    ContainerWriter writer;
    WriteObjects(writer, {std::nullopt, object}, 15);
    std::vector<uint8_t> bytes = writer.Build();

    const size_t objt = ChunkData(bytes, IFF_TAG_OBJT);
    ASSERT_EQ(Word(bytes, objt), 2u);
    EXPECT_EQ(Word(bytes, objt + 4), 0u);
    const uint32_t record = Word(bytes, objt + 8);
    EXPECT_EQ(Word(bytes, record + IFF_Object::NAME), 0u);
    EXPECT_EQ(int32_t(Word(bytes, record + IFF_Object::PARENT)), -100);
    const size_t events = record + IFF_Object::SHAPE_POINTS;
    ASSERT_EQ(Word(bytes, events), 9u);

    const uint32_t steps = Word(bytes, events + 4 + 4 * 3);
    ASSERT_EQ(Word(bytes, steps), 1u);
    const uint32_t entry = Word(bytes, steps + 4);
    EXPECT_EQ(Word(bytes, entry + IFF_Object::EVENT_NUMBER), 2u);
    const uint32_t actions = entry + IFF_Object::EVENT_ACTIONS;
    ASSERT_EQ(Word(bytes, actions), 2u);
    ExpectRunCodeAction(bytes, Word(bytes, actions + 4), 40);
    ExpectRunCodeAction(bytes, Word(bytes, actions + 8), 41);
    EXPECT_EQ(Word(bytes, Word(bytes, events + 4)), 0u);  // no Create events
}

TEST(ObjectWriter, TimeLineMomentsPointAtActionLists) {
    ContainerWriter writer;
    WriteTimeLines(writer, {TimeLineDesc{"tl", {{0, {5}}, {30, {6}}}}});
    std::vector<uint8_t> bytes = writer.Build();
    const size_t tmln = ChunkData(bytes, IFF_TAG_TMLN);
    const uint32_t record = Word(bytes, tmln + 4);
    EXPECT_EQ(Word(bytes, Word(bytes, record + IFF_TimeLine::NAME) - 4), 2u);
    ASSERT_EQ(Word(bytes, record + IFF_TimeLine::MOMENT_COUNT), 2u);
    const size_t second = record + IFF_TimeLine::MOMENTS + IFF_TimeLine::MOMENT_SIZE;
    EXPECT_EQ(Word(bytes, second + IFF_TimeLine::MOMENT_TIME), 30u);
    const uint32_t actions = Word(bytes, second + IFF_TimeLine::MOMENT_ACTIONS);
    ASSERT_EQ(Word(bytes, actions), 1u);
    ExpectRunCodeAction(bytes, Word(bytes, actions + 4), 6);
}

}  // namespace
