/*
 * Checks the achievement table and the controller that unlocks its entries. The table test walks
 * all entries for order, counts and lookup by ident, then compares a few in full. The controller
 * tests use a fixture with real settings, a service object that keeps its reports, a banner that
 * records calls and a list of logged events. An unlock passes from the controller to the settings
 * bit, the event callback, the service report and the banner queue, and each test looks at these
 * ends. While a game is set, queued banners need SimulateQ0 to appear and OnFinishedAnimation to
 * move on.
 */
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"

#include "customscenarios/Scenario.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/GameServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::Scenario;

TEST(AchievementTableTest, HoldsTheWholeTableInOrdinalOrder)
{
    const auto all = Achievement::GetAll();
    std::map<int32_t, int> byPoints;
    int total = 0;
    int blocked = 0;
    int multiplayer = 0;
    // Starting at -1 lets ordinal 0 pass the strict comparison, which also rules out duplicate
    // ordinals.
    int32_t previous = -1;
    for (const Achievement* achievement : all) {
        EXPECT_GT(achievement->ordinalValue, previous);
        // Ordinal 29 is a gap in the table, so from there on an ordinal is not the entry's
        // position in the list.
        EXPECT_NE(achievement->ordinalValue, 29);
        previous = achievement->ordinalValue;
        ++byPoints[achievement->points];
        total += achievement->points;
        blocked += achievement->blockDuringCampaign ? 1 : 0;
        if (achievement->multiplayer) {
            ++multiplayer;
            // Each multiplayer entry must also be blocked in campaigns, so the 50 blocked entries
            // counted below include these 17.
            EXPECT_TRUE(achievement->blockDuringCampaign) << achievement->iOSIdent;
            EXPECT_EQ(achievement->playIdent, "PLACEHOLDER");
        }
        // Comparing pointers also proves the idents unique: two entries sharing one ident could
        // not both be what Find returns.
        EXPECT_EQ(Achievement::Find(achievement->iOSIdent), achievement);
    }
    EXPECT_EQ(previous, 99);
    EXPECT_EQ(total, 880);
    // The counts add up to 99 entries, which is ordinals 0 to 99 without 29. The points agree with
    // the total above: 275 + 350 + 15 + 40 + 150 + 50 = 880.
    EXPECT_EQ(byPoints, (std::map<int32_t, int> { { 5, 55 }, { 10, 35 }, { 15, 1 }, { 20, 2 }, { 30, 5 }, { 50, 1 } }));
    EXPECT_EQ(blocked, 50);
    EXPECT_EQ(multiplayer, 17);

    // Literal copies of selected entries, including the first and last ordinals, so that an edited
    // text or a shifted ordinal shows up here.
    struct Row {
        const Achievement& achievement;
        int32_t ordinal;
        std::string ident;
        int32_t points;
        std::string title;
        std::string description;
    };
    const std::vector<Row> rows {
        { Achievement::pistachio_factory(), 0, "pistachio_factory", 5, "Super squirrel", "Build a pistachio factory" },
        { Achievement::azure_were(), 30, "azure_were", 5, "Azure were", "Beat Azure Dam on any difficulty" },
        { Achievement::embassy_rescue(), 46, "embassy_rescue", 5, "Last-Minute Rescue",
            "Save the Embassy from the insurgents at the last minute" },
        { Achievement::the_oil_must_flow(), 87, "the_oil_must_flow", 5, "The Oil Must Flow",
            "Stabilise all 4 Oil Derrick zones within 5 years" },
        { Achievement::brutal_win(), 20, "brutal_win", 50, "Glorious Genius",
            "Beat every standard map with every governor on Brutal difficulty" },
        { Achievement::come_with_me_if_you_want_to_live(), 99, "come_with_me_if_you_want_to_live", 5,
            "Come with me if you want to live", "Save a City in Devil's Peak" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.achievement.ordinalValue, row.ordinal);
        EXPECT_EQ(row.achievement.iOSIdent, row.ident);
        EXPECT_EQ(row.achievement.points, row.points);
        EXPECT_EQ(row.achievement.displayName, row.title);
        EXPECT_EQ(row.achievement.description, row.description);
    }
    EXPECT_EQ(Achievement::Find("no_such_thing"), nullptr);
}

/// Records what the controller does to the banner.
class RecordingBanner : public IAchievementBanner {
public:
    // Returns what SetShown last stored, so a controller that asks sees the effect of its own last
    // change.
    bool IsShown() const override { return shown; }
    void SetShown(bool value) override { shown = value; }
    void SetText(std::string value) override { texts.push_back(std::move(value)); }
    void Play(std::string_view state) override { states.emplace_back(state); }

    bool shown = false;
    std::vector<std::string> texts;
    std::vector<std::string> states;
};

class AchievementControllerTest : public ::testing::Test {
protected:
    AchievementControllerTest()
        : settings(std::make_unique<korvun::engine::FileStreamStrategy>("gamesettings.bin", folder.Path().string()))
        , services(std::make_shared<platform::GameServices>())
        , controller(settings, services, banner,
              [this](std::string_view event, std::string_view text) {
                  events.push_back(std::string(event) + ":" + std::string(text));
              })
        , launch(std::shared_ptr<const Scenario> {}, false)
    {
        services->SetLocalUserAuthenticated(true);
    }

    // Members are built in this order, whatever the initializer list says: the folder must exist
    // before the settings take its path, and the settings, services, banner and events before the
    // controller that is given them.
    test_support::TempFolder folder;
    GameSettings settings;
    std::shared_ptr<platform::GameServices> services;
    RecordingBanner banner;
    std::vector<std::string> events;
    AchievementController controller;
    LaunchData launch;
};

TEST_F(AchievementControllerTest, GamesThatDoNotCountRefuseUnlocks)
{
    struct Case {
        std::string name;
        std::function<void(LaunchData&)> prepare;
        const Achievement& achievement;
        bool unlocks;
    };
    // Most rows differ from another in one condition. For example, all_maps unlocks in a standard
    // game but not once a campaign is set, while first_lose still unlocks there. A lobbyID of 7
    // turns first_win off and shared_custody on.
    const std::vector<Case> cases {
        { "standard game", [](LaunchData&) {}, Achievement::first_win(), true },
        { "campaign-blocked in a standard game", [](LaunchData&) {}, Achievement::all_maps(), true },
        { "game modifier", [](LaunchData& l) { l.cheats.Set(3, true); }, Achievement::first_win(), false },
        { "tutorial", [](LaunchData& l) { l.tutorialMode = TutorialMode::Civilian; }, Achievement::first_win(), false },
        { "scenario", [](LaunchData& l) { l.scenario = std::make_shared<Scenario>(); }, Achievement::first_win(),
            false },
        { "multiplayer one alone", [](LaunchData&) {}, Achievement::shared_custody(), false },
        { "single-player one in a match", [](LaunchData& l) { l.lobbyID = 7; }, Achievement::first_win(), false },
        { "multiplayer one in a match", [](LaunchData& l) { l.lobbyID = 7; }, Achievement::shared_custody(), true },
        { "campaign-blocked in a campaign", [](LaunchData& l) { l.campaign = std::make_shared<Campaign>(); },
            Achievement::all_maps(), false },
        { "campaign-blocked in a challenge",
            [](LaunchData& l) { l.challenge = std::make_shared<Challenge>(1, 1, false); }, Achievement::caves(),
            false },
        { "free one in a campaign", [](LaunchData& l) { l.campaign = std::make_shared<Campaign>(); },
            Achievement::first_lose(), true },
    };
    for (const Case& c : cases) {
        // Each case edits its own launch data, so a modifier or campaign from one row cannot reach
        // the next.
        LaunchData game(std::shared_ptr<const Scenario> {}, false);
        c.prepare(game);
        // The settings and the event list belong to the fixture and outlast a round. Without
        // clearing them, the first_win bit set by the first case would still be read as unlocked
        // in the later cases that expect a refusal.
        settings.progress.completedAchievements.Clear();
        events.clear();
        // A new controller starts with no waiting banners, so the count below belongs to this case
        // alone.
        AchievementController inGame(settings, services, banner, [this](std::string_view e, std::string_view t) {
            events.push_back(std::string(e) + ":" + std::string(t));
        });
        inGame.SetGame(&game);
        inGame.Unlock(c.achievement);
        EXPECT_EQ(settings.progress.completedAchievements.Get(c.achievement.ordinalValue), c.unlocks) << c.name;
        // With a game set the banner is queued rather than shown, which is why an accepted unlock
        // leaves exactly one waiting.
        EXPECT_EQ(inGame.WaitingBanners(), c.unlocks ? 1u : 0u) << c.name;
        EXPECT_EQ(events.size(), c.unlocks ? 1u : 0u) << c.name;
    }
}

TEST_F(AchievementControllerTest, AnUnlockIsRecordedReportedAndBanneredOnce)
{
    controller.SetGame(&launch);
    // Tanks is asked for three times but may appear only once in the events and reports. Caves
    // then shows that a refused repeat does not stop a different unlock.
    controller.TryUnlock(false, Achievement::tanks());
    controller.Unlock(Achievement::tanks());
    controller.Unlock(Achievement::tanks());
    controller.Unlock(Achievement::caves());
    EXPECT_EQ(events, (std::vector<std::string> { "achievement:tanks", "achievement:caves" }));
    ASSERT_EQ(services->Reports().size(), 2u);
    EXPECT_EQ(services->Reports()[0].achievementId, "tanks");
    EXPECT_EQ(services->Reports()[0].percentComplete, 100.0);
    EXPECT_TRUE(settings.progress.completedAchievements.Get(Achievement::caves().ordinalValue));

    EXPECT_TRUE(banner.texts.empty()) << "in a game banners wait for the turn";
    controller.SimulateQ0();
    EXPECT_TRUE(banner.shown);
    EXPECT_TRUE(controller.IsListeningToBanner());
    controller.SimulateQ0(); // a banner already showing is left to finish
    // The end of the tanks banner starts the caves banner directly, without another SimulateQ0.
    controller.OnFinishedAnimation();
    EXPECT_EQ(banner.texts,
        (std::vector<std::string> { "Achievement Unlocked: Tanks!", "Achievement Unlocked: Dark holes" }));
    EXPECT_EQ(banner.states, (std::vector<std::string> { "awarded", "awarded" }));
    // Nothing is left in the queue now, so this end hides the banner and stops the listening.
    controller.OnFinishedAnimation();
    EXPECT_FALSE(banner.shown);
    EXPECT_FALSE(controller.IsListeningToBanner());
}

TEST_F(AchievementControllerTest, SignedOutPlayersAreNotReportedAndMenusShowBannersAtOnce)
{
    services->SetLocalUserAuthenticated(false);
    // No game is set in this test. In the main menu Unlock puts the banner up itself, so no
    // SimulateQ0 follows.
    controller.SetInMainMenu(true);
    controller.Unlock(Achievement::mission_accomplished());
    EXPECT_TRUE(services->Reports().empty());
    EXPECT_TRUE(banner.shown);
    EXPECT_EQ(banner.texts, (std::vector<std::string> { "Achievement Unlocked: Mission Accomplished" }));
}

} // namespace
} // namespace korvun::game
