/*
 * Checks an event that calls its listeners in the order they were added. Listeners append to one
 * shared log, and most tests compare that log with the exact calls expected. A listener is either
 * an object with a member function, found again by that pair, or a callable, found again by the
 * token Add returned. Each Raise works with the listeners present when it began, so changes made
 * from inside a listener show from the next Raise on, nested ones included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"

namespace platform {
namespace {

struct Visitor {
    std::vector<std::string>* log;
    std::string name;
    void Heard(int value) { log->push_back(name + std::to_string(value)); }
    void Other(int value) { log->push_back(name + "other" + std::to_string(value)); }
};

class Events : public ::testing::Test {
protected:
    std::vector<std::string> heard;
    Event<int> event;
    Visitor a{&heard, "a"};
    Visitor b{&heard, "b"};
};

TEST_F(Events, CalledInOrderOfAddition_TwiceWhenAddedTwice)
{
    event.Add(&a, &Visitor::Heard);
    event.Add([this](int v) { heard.push_back("fn" + std::to_string(v)); });
    event.Add(&a, &Visitor::Heard);

    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "fn1", "a1"}));
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST_F(Events, Remove_RemovesOneRegistration_TheLastAdded)
{
    event.Add(&a, &Visitor::Heard);
    const ListenerToken first = event.Add([this](int) { heard.push_back("first"); });
    event.Add(&a, &Visitor::Heard);
    event.Add([this](int) { heard.push_back("last"); });

    EXPECT_TRUE(event.Remove(&a, &Visitor::Heard));
    // The pair was added twice and one removal takes away one registration, so the other is still
    // there.
    EXPECT_TRUE(event.Contains(&a, &Visitor::Heard));
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "last"}));

    EXPECT_TRUE(event.Remove(&a, &Visitor::Heard));
    EXPECT_FALSE(event.Remove(&a, &Visitor::Heard));
    EXPECT_FALSE(event.Contains(&a, &Visitor::Heard));
}

TEST_F(Events, MemberListenerIdentity_IsObjectAndMethod)
{
    event.Add(&a, &Visitor::Heard);

    EXPECT_TRUE(event.Contains(&a, &Visitor::Heard));
    EXPECT_FALSE(event.Contains(&a, &Visitor::Other));
    EXPECT_FALSE(event.Contains(&b, &Visitor::Heard));
    EXPECT_FALSE(event.Remove(&b, &Visitor::Heard));
    EXPECT_FALSE(event.Remove(&a, &Visitor::Other));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(Events, Tokens_AreDistinctPerRegistration)
{
    // Adding the same callable twice makes two registrations, each with its own token, so removing
    // one leaves the other. A default token belongs to no registration and removes nothing.
    auto handler = [this](int) { heard.push_back("x"); };
    const ListenerToken t1 = event.Add(handler);
    const ListenerToken t2 = event.Add(handler);
    EXPECT_FALSE(t1 == t2);

    EXPECT_TRUE(event.Remove(t2));
    event.Raise(0);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(event.Remove(ListenerToken{}));
}

TEST_F(Events, AddDuringRaise_TakesEffectFromNextRaise)
{
    event.Add([this](int v) {
        heard.push_back("adder" + std::to_string(v));
        // Added on the first value only, so b is registered once.
        if (v == 1) event.Add(&b, &Visitor::Heard);
    });

    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1"}));
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder1", "adder2", "b2"}));
}

TEST_F(Events, RemoveDuringRaise_TakesEffectFromNextRaise)
{
    // Captured by reference, because the token exists only after the listener that uses it has
    // been added.
    ListenerToken later;
    event.Add([&](int v) {
        heard.push_back("remover" + std::to_string(v));
        if (v == 1) {
            event.Remove(later);
            event.Remove(&a, &Visitor::Heard);
        }
    });
    event.Add(&a, &Visitor::Heard);
    later = event.Add([this](int v) { heard.push_back("later" + std::to_string(v)); });

    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover1", "a1", "later1"}));
    // Both removals are already counted, although the removed listeners were still called in the
    // Raise that was running. Only the remover is left.
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"remover1", "a1", "later1", "remover2"}));
}

TEST_F(Events, ListenerRemovingItselfAndClearDuringRaise)
{
    ListenerToken self;
    self = event.Add([&](int) {
        heard.push_back("once");
        event.Remove(self);
    });
    event.Add([&](int v) {
        heard.push_back("clearer");
        // Clearing on 2 still lets a hear that value, as it belonged to the running Raise; 3
        // reaches nobody.
        if (v == 2) event.Clear();
    });
    event.Add(&a, &Visitor::Heard);

    event.Raise(1);
    event.Raise(2);
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "clearer", "a1", "clearer", "a2"}));
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(Events, NestedRaise_SeesChangesMadeBeforeItBegan)
{
    event.Add([&](int v) {
        heard.push_back("outer" + std::to_string(v));
        // The guard also ends the recursion. The inner Raise starts after b was added and so calls
        // it, while the outer one began earlier and does not: the log has b2 but no b1.
        if (v == 1) {
            event.Add(&b, &Visitor::Heard);
            event.Raise(2);
        }
    });

    event.Raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer1", "outer2", "b2"}));
}

TEST_F(Events, Copy_StartsWithNoListeners)
{
    event.Add(&a, &Visitor::Heard);
    // Listeners stay with the event they were added to, so raising the copy must not reach those
    // of the original.
    Event<int> copy = event;

    EXPECT_FALSE(copy.HasListeners());
    copy.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.ListenerCount(), 1u);
}

} // namespace
} // namespace platform
