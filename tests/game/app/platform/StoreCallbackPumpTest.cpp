/*
 * Shows that answers queued by the desktop store reach a subscriber only when a running pump meets
 * a frame step, and that asking for the pump twice leaves one in the scenes. The test installs its
 * own store as the shared one, steps the harness by hand and compares the received answers after
 * each step.
 */
#include "game/app/platform/StoreCallbackPump.h"

#include "platform/DesktopStore.h"

#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"
#include "tests/platform/DesktopStoreTestAccess.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace korvun::game {
namespace {

TEST(StoreCallbackPump, TheStoresAnswersArriveAtTheNextFrameFromOnePump)
{
    test_support::PersistentTempFolder folder;
    eng::test::Harness harness;
    platform::DesktopStoreTestAccess::SetShared(
        std::make_shared<platform::DesktopStore>(folder.Path() / "store.json", 7));
    platform::DesktopStore& store = platform::DesktopStore::Shared();
    std::vector<bool> received;
    store.AddStatsReceived([&](bool ok) { received.push_back(ok); });

    store.RequestCurrentStats();
    harness.Step(1);
    EXPECT_TRUE(received.empty()) << "no pump, no answers";

    StoreCallbackPump::EnsureRunning();
    StoreCallbackPump::EnsureRunning();
    EXPECT_EQ(harness.GetScenes().FindAllOfType<StoreCallbackPump>(true).size(), 1u);
    harness.Step(1);
    EXPECT_EQ(received, (std::vector<bool> { true }));
    store.RequestCurrentStats();
    EXPECT_EQ(received.size(), 1u) << "an answer waits for the frame";
    harness.Step(1);
    EXPECT_EQ(received, (std::vector<bool> { true, true }));
    // The subscriber captures a local by reference, so the shared slot is cleared before the test
    // returns.
    platform::DesktopStoreTestAccess::SetShared(nullptr);
}

} // namespace
} // namespace korvun::game
