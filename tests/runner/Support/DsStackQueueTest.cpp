#include "runner/Support/DsFixture.h"

namespace {

using DsSequence = DsFixture;

TEST_F(DsSequence, StackGrowsBySixteenAndPopsFromTheTop) {
    CDS_Stack stack;
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Top(), nullptr);
    for (int i = 0; i < 17; ++i) {
        DynValue v = R(i);
        stack.Push(&v);
        EXPECT_EQ(stack.m_Capacity, i < 16 ? 16 : 32);
    }
    EXPECT_EQ(stack.Top()->real, 16.0);
    EXPECT_EQ(stack.Pop()->real, 16.0);
    EXPECT_EQ(stack.Size(), 16);

    DynValue s = S("s");
    stack.Push(&s);  // reuses the popped slot
    CDS_Stack copy;
    copy.Copy(&stack);
    EXPECT_EQ(copy.Size(), 17);
    EXPECT_EQ(Show(copy.Top()), "s:s");
    stack.Clear();
    EXPECT_EQ(stack.m_Capacity, 0);
    EXPECT_EQ(s.str->refCount, 2);
}

TEST_F(DsSequence, QueueCompactsOnceTheReadIndexPassesHalf) {
    struct Case {
        int enqueued, dequeued;
        int write, read;
    } cases[] = {
        {20, 17, 3, 0},   // 17 > 16 and 17 > 10: compacted on the 17th
        {40, 17, 40, 17}, // 17 is not above 20
        {10, 10, 10, 10}, // never above 16
    };
    for (const Case& c : cases) {
        CDS_Queue queue;
        for (int i = 1; i <= c.enqueued; ++i) {
            DynValue v = R(i);
            queue.Enqueue(&v);
        }
        DynValue* last = nullptr;
        for (int i = 0; i < c.dequeued; ++i) last = queue.Dequeue();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->real, c.dequeued) << c.enqueued;
        EXPECT_EQ(queue.m_Write, c.write) << c.enqueued;
        EXPECT_EQ(queue.m_Read, c.read) << c.enqueued;
        if (c.enqueued > c.dequeued) {
            EXPECT_EQ(queue.Head()->real, c.dequeued + 1);
        }
        EXPECT_EQ(queue.Size(), c.enqueued - c.dequeued);
    }
}

TEST_F(DsSequence, QueueClearKeepsReleasedSlotsAndCopyTakesEverySlot) {
    CDS_Queue queue;
    EXPECT_EQ(queue.Dequeue(), nullptr);
    EXPECT_EQ(queue.Tail(), nullptr);
    DynValue s = S("s");
    for (int i = 0; i < 16; ++i) queue.Enqueue(&s);
    CDS_Queue copy;
    copy.Copy(&queue);
    EXPECT_EQ(copy.Size(), 16);
    EXPECT_EQ(Show(copy.Tail()), "s:s");

    queue.Clear();
    EXPECT_EQ(queue.m_Capacity, 0);
    DynValue one = R(1);
    queue.Enqueue(&one);
    EXPECT_EQ(queue.m_Capacity, 16);
    EXPECT_EQ(Value_Kind(&queue.m_Elements[1]), VALUE_UNDEFINED);  // released by the clear
    for (int i = 1; i < 20; ++i) queue.Enqueue(&one);
    EXPECT_EQ(Show(&queue.m_Elements[25]), "r:0");  // storage new to the queue
    EXPECT_EQ(s.str->refCount, 1 + 16);
}

TEST_F(DsSequence, PriorityTiesGoToTheLowestIndexAndTheLastFillsTheGap) {
    CDS_Priority queue;
    DynValue out = Value_Undefined();
    queue.DeleteMin(&out);
    EXPECT_EQ(Show(&out), "r:0");
    EXPECT_EQ(queue.FindMin(), nullptr);

    DynValue a = S("a"), b = S("b"), c = S("c"), one = R(1);
    queue.Add(&a, &one);
    queue.Add(&b, &one);
    queue.Add(&c, &one);
    std::string order;
    for (int i = 0; i < 3; ++i) {
        queue.DeleteMin(&out);
        order += Text(&out);
    }
    EXPECT_EQ(order, "acb");
    Value_Release(&out);
    EXPECT_TRUE(queue.Empty());
}

TEST_F(DsSequence, PriorityComparesWithinThePrecision) {
    CDS_Priority queue;
    DynValue values[] = {S("two"), S("near"), S("one")};
    DynValue priorities[] = {R(2), R(1.000000005), R(1)};
    for (int i = 0; i < 3; ++i) queue.Add(&values[i], &priorities[i]);
    EXPECT_EQ(Show(queue.FindMin()), "s:near");
    EXPECT_EQ(Show(queue.FindMax()), "s:two");

    DynValue three = R(3);
    queue.ChangePriority(&values[2], &three);
    EXPECT_EQ(Show(queue.FindMax()), "s:one");
    EXPECT_EQ(Show(queue.FindPriority(&values[1])), "r:1.000000005");
    queue.DeleteValue(&values[0]);
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_EQ(Show(&queue.m_Values[0]), "s:one");
    DynValue missing = S("none");
    EXPECT_EQ(queue.FindPriority(&missing), nullptr);
    queue.DeleteValue(&missing);
    EXPECT_EQ(queue.Size(), 2);

    CDS_Priority copy;
    copy.Copy(&queue);
    DynValue out = Value_Undefined();
    copy.DeleteMax(&out);
    EXPECT_EQ(Show(&out), "s:one");
    Value_Release(&out);
    EXPECT_EQ(queue.Size(), 2);
}

}  // namespace
