/*
 * Checks events and the connections that keep their listeners attached. A connection owns its
 * listener's place in the list and gives it up when it is reset, destroyed or assigned over. The
 * harder cases change the list, or destroy the event itself, while an invocation is running. There
 * the invocation must finish, and captures must stay alive until no invocation can reach them.
 */
#include "eng/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

TEST(EventTest, ListenersRunInConnectionOrderWithTheArguments)
{
    Event<int, const std::string&> changed;
    std::vector<std::string> heard;
    Connection first = changed.Connect(
        [&](int id, const std::string& what) { heard.push_back("first " + std::to_string(id) + " " + what); });
    Connection second
        = changed.Connect([&](int id, const std::string&) { heard.push_back("second " + std::to_string(id)); });
    changed.Invoke(7, "zone");
    EXPECT_EQ(heard, (std::vector<std::string> { "first 7 zone", "second 7" }));
    EXPECT_EQ(changed.ListenerCount(), 2u);
}

TEST(EventTest, ConnectionDisconnectsWhenDestroyedOrMovedOver)
{
    Event<> ping;
    int calls = 0;
    {
        Connection scoped = ping.Connect([&] { ++calls; });
        ping.Invoke();
    }
    ping.Invoke();
    EXPECT_EQ(calls, 1);

    // The listeners add 1, 10 and 100, so the digits of the total show which of them ran: 11 after
    // the second, 111 after the third.
    Connection held = ping.Connect([&] { calls += 10; });
    Connection moved = std::move(held);
    EXPECT_FALSE(held.Connected());
    EXPECT_TRUE(moved.Connected());
    ping.Invoke();
    EXPECT_EQ(calls, 11);
    moved = ping.Connect([&] { calls += 100; }); // the old listener goes
    ping.Invoke();
    EXPECT_EQ(calls, 111);
    EXPECT_EQ(ping.ListenerCount(), 1u);
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless)
{
    // Declared outside the block so that it outlives the event; it then reads as disconnected, and
    // disconnecting it again does nothing.
    Connection orphan;
    {
        Event<> gone;
        orphan = gone.Connect([] {});
        EXPECT_TRUE(orphan.Connected());
    }
    EXPECT_FALSE(orphan.Connected());
    orphan.Disconnect();
}

TEST(EventTest, ListenersMayChangeTheListDuringInvoke)
{
    Event<> tick;
    std::vector<std::string> heard;
    std::optional<Connection> self;
    std::optional<Connection> later;
    std::optional<Connection> added;
    // This listener goes on using its captures after resetting its own connection, so the event
    // has to keep the callable alive until it returns.
    self = tick.Connect([&] {
        heard.push_back("self");
        self.reset(); // disconnects the running listener
        later.reset(); // and one that has not had its turn
        added = tick.Connect([&] { heard.push_back("added"); });
    });
    later = tick.Connect([&] { heard.push_back("later"); });
    tick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string> { "self" })) << "added listeners wait for the next Invoke";
    tick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string> { "self", "added" }));
}

TEST(EventTest, AListenerThatGrowsTheListAndDisconnectsItselfStillRunsToItsEnd)
{
    Event<> tick;
    std::vector<Connection> grown;
    std::optional<Connection> self;
    std::vector<std::string> heard;
    self = tick.Connect([&, own = std::string("own capture")] {
        for (int i = 0; i < 64; ++i) // enough to move the list's storage
            grown.push_back(tick.Connect([&] { heard.push_back("grown"); }));
        self.reset();
        heard.push_back(own); // its captures outlive its own disconnection and the list's growth
    });
    tick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string> { "own capture" }));
    tick.Invoke();
    // One entry from the first invocation plus one from each of the 64 added listeners, which did
    // not run in the invocation that added them.
    EXPECT_EQ(heard.size(), 65u);
    EXPECT_EQ(tick.ListenerCount(), 64u);
}

TEST(EventTest, ListenerMayDestroyTheEventItIsCalledFrom)
{
    auto owner = std::make_unique<Event<>>();
    int after = 0;
    Connection destroyer = owner->Connect([&] { owner.reset(); });
    Connection next = owner->Connect([&] { ++after; });
    // The first listener destroys the event while this call is running, so the call cannot rely on
    // the event's own storage to reach the second.
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1) << "the invocation finishes on the listeners it started with";
    EXPECT_FALSE(next.Connected());
}

TEST(EventTest, NestedInvokeCallsEachListenerAgain)
{
    Event<int> depth;
    std::vector<int> heard;
    Connection recurse = depth.Connect([&](int level) {
        heard.push_back(level);
        if (level < 2) depth.Invoke(level + 1);
    });
    depth.Invoke(0);
    EXPECT_EQ(heard, (std::vector<int> { 0, 1, 2 }));
}

TEST(EventTest, ADisconnectedListenersCapturesGoOnceNoInvokeRuns)
{
    struct Case {
        const char* name;
        int disconnectAtDepth; ///< 0: outside any Invoke
    };
    const Case cases[] = {
        { "disconnected between invokes", 0 },
        { "disconnected by a listener", 1 },
        { "disconnected in a nested invoke", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> tick;
        auto capture = std::make_shared<int>(1);
        const std::weak_ptr<int> watched = capture;
        std::optional<Connection> held = tick.Connect([capture](int) {});
        // From here the listener's capture holds the one strong reference, so the weak pointer
        // tells exactly when the event frees that capture.
        capture.reset();
        bool aliveInsideAfterDisconnect = false;
        Connection driver = tick.Connect([&](int depth) {
            // Goes down one invocation at a time until the wanted depth. For depth 2, Invoke(1)
            // calls Invoke(2), which resets the connection while both are still running.
            if (depth < c.disconnectAtDepth) tick.Invoke(depth + 1);
            if (depth == c.disconnectAtDepth) {
                held.reset();
                aliveInsideAfterDisconnect = !watched.expired();
            }
        });
        if (c.disconnectAtDepth == 0)
            held.reset();
        else
            tick.Invoke(1);
        if (c.disconnectAtDepth > 0) {
            EXPECT_TRUE(aliveInsideAfterDisconnect) << "a running Invoke may still reach the entry";
        }
        EXPECT_TRUE(watched.expired());
        // One deeper than the case's depth, so the driver neither nests nor resets again; it is
        // also the one listener left.
        tick.Invoke(c.disconnectAtDepth + 1);
        EXPECT_EQ(tick.ListenerCount(), 1u);
    }
}

} // namespace
} // namespace eng
