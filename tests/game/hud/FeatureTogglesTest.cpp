#include "game/hud/FeatureToggles.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/FileStrategy.h"

#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A fresh player folder, settings and cloud store.
struct FreshPlayer {
    std::filesystem::path SettingsFile() const { return folder.Path() / std::string(Constants::GameSettingsFile); }

    test_support::PersistentTempFolder folder { "vesko-toggles" };
    ScopedAppState state;
};

/// The toggles on their own object; no game-service endpoint is configured.
class FeatureTogglesTest : public testing::Test {
protected:
    static int32_t Stored()
    {
        return App::sharedSettings().cloud.GetInt(std::string(FeatureToggles::kPushTokenVersion), -100);
    }
    /// The settings file is written on a thread of its own: it is looked at once a write begun is done.
    static void WaitForSettingsWrite() { App::sharedSettings().fileStrategy->WaitForBackgroundWrite(); }

    eng::test::Harness harness;
    FeatureToggles& toggles = eng::CreateEntity("Toggles").Add<FeatureToggles>();
};

TEST_F(FeatureTogglesTest, WithoutAServerTheDefaultHoldsAndNothingIsSaved)
{
    const FreshPlayer player;
    test_support::LogCapture log;
    // The settings as the game holds them once loaded: a first load writes them once, on the next frame.
    static_cast<void>(App::sharedSettings());
    harness.Step(1);
    WaitForSettingsWrite();
    const bool existed = std::filesystem::exists(player.SettingsFile());
    const auto written
        = existed ? std::filesystem::last_write_time(player.SettingsFile()) : std::filesystem::file_time_type {};
    harness.Step(3);
    WaitForSettingsWrite();
    EXPECT_EQ(FeatureToggles::pushTokenVersion(), 1) << "no remote value and none stored";
    EXPECT_EQ(Stored(), -100) << "the failed fetch stores nothing";
    ASSERT_EQ(std::filesystem::exists(player.SettingsFile()), existed) << "and saves nothing";
    if (existed) {
        EXPECT_EQ(std::filesystem::last_write_time(player.SettingsFile()), written) << "and saves nothing";
    }
    EXPECT_TRUE(log.Contains("Info", "Remote Settings have not changed. Keys: ''"));
}

TEST_F(FeatureTogglesTest, AFetchedOrChangedValueIsStoredAndSavedAndAMissingOneKeepsTheStoredOne)
{
    struct Case {
        const char* name;
        bool fromServer;
        bool changed;
        std::map<std::string, int32_t> remote;
        int32_t storedBefore; ///< 0: nothing stored.
        int32_t expected;
        bool saved;
    };
    const std::vector<Case> cases {
        { "a value from the server", true, false, { { "push_token_version", 3 } }, 0, 3, true },
        { "a changed value", false, true, { { "push_token_version", 4 } }, 2, 4, true },
        { "the server has none: the stored one", true, true, { { "other", 9 } }, 2, 2, true },
        { "the server has none and none is stored", true, true, {}, 0, 1, true },
        { "no change: untouched", false, false, { { "push_token_version", 7 } }, 2, 2, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FreshPlayer player;
        if (c.storedBefore != 0) App::sharedSettings().cloud.SetInt("push_token_version", c.storedBefore);
        toggles.remote.values = c.remote;
        test_support::LogCapture log;
        toggles.HandleRemoteSettings(c.fromServer, c.changed, 200);
        EXPECT_EQ(FeatureToggles::pushTokenVersion(), c.expected);
        // The save writes in the background: the file is looked at once that write is done.
        if (c.saved) {
            EXPECT_FALSE(App::sharedSettings().Flush().HasError());
        }
        EXPECT_EQ(std::filesystem::exists(player.SettingsFile()), c.saved);
        if (!c.saved) {
            EXPECT_TRUE(log.Contains("Info", "Remote Settings have not changed. Keys: 'push_token_version'"));
            continue;
        }
        // What was saved is read back by the next run.
        App::ForgetSharedSettings();
        EXPECT_EQ(FeatureToggles::pushTokenVersion(), c.expected);
    }
}

} // namespace
} // namespace korvun::game::test
