/*
 * Checks how the dam's condition carries over into the end of a game and into a saved one. The
 * first half is a table of wins that differ in map, dam health and challenge, each run through the
 * score card and the unlocks. The second half loads the real dam map, breaks the dam or leaves it
 * standing, saves, and compares the water in a second world that reads the save. There the looks
 * and water have to be added before the tokens.
 */
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/campaign/ScoreCard.h"
#include "game/map/ZoneLooks.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/tokens/Infrastructure.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

struct DamWinCase {
    const char* name;
    const Launcher* map;
    std::optional<float> dam_health; ///< None: no dam stands.
    // Also clears region_has_lip, so the region has no project although a dam is still spawned.
    bool challenge_without_project;
    // The expected outcome: whether the win earns the achievement of this name.
    bool dont_give_a_dam;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamWinCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamGameEndTest : public ::testing::TestWithParam<DamWinCase>, public TokenWorldRig { };

TEST_P(DamGameEndTest, AWinBeforeTheDamIsFinishedEarnsItsAchievementOnTheDamMapOnly)
{
    const DamWinCase& c = GetParam();
    // Replaces only the launch's map entry; the fixture's level stays loaded, so every case plays
    // on the same zones.
    fixture.world->launchdata->meta = c.map;
    if (c.challenge_without_project) {
        fixture.world->launchdata->challenge = std::make_shared<Challenge>(9, 1, false);
        fixture.Region().region_has_lip = false;
    }
    if (c.dam_health) {
        Dam& dam = SpawnAs<Dam>("Delta", Dam::kTemplatePath);
        fixture.harness.Step(1);
        // Set after the setup frame, and no turn follows, so the unlocks see exactly this health.
        dam.health = *c.dam_health;
    }
    const ScoreCard card(true, fixture.world->ScoreCardValues(fixture.Region()), 0, ScoreCard::CustomReason::None);
    fixture.world->DoUnlocks(card);
    // Reached through a static call and so not tied to this world; taking the data and dropping it
    // keeps it from reaching the next case.
    static_cast<void>(ExitData::TakeAll());
    const std::vector<std::string>& earned = fixture.world->results->achievements;
    // Counting also catches an achievement that is listed twice.
    EXPECT_EQ(std::count(earned.begin(), earned.end(), "dont_give_a_dam"), c.dont_give_a_dam ? 1 : 0);
}

// Each later case changes one condition of the first, the only one that earns the achievement. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Dam, DamGameEndTest,
    ::testing::Values(DamWinCase { "UnfinishedDam", &Launcher::AzureDam(), 0.4f, false, true },
        DamWinCase { "FinishedDam", &Launcher::AzureDam(), 1.0f, false, false },
        DamWinCase { "NoDamStanding", &Launcher::AzureDam(), std::nullopt, false, false },
        DamWinCase { "OtherMap", &Launcher::FloodPlains(), 0.4f, false, false },
        DamWinCase { "ChallengeWithoutProject", &Launcher::AzureDam(), 0.4f, true, false }),
    [](const ::testing::TestParamInfo<DamWinCase>& param_info) { return std::string(param_info.param.name); });

/// The dam map on the phone, drawn as the programs draw it: the looks and water first, then the pieces.
struct DamMap {
    DamMap()
        : fixture(FixtureLaunch(1, nullptr, Launcher::AzureDam()), 10, "levels/AzureDam2d",
            std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        AddZoneLooks(*fixture.world);
        tokens = &fixture.world->GetEntity().Add<WorldTokens>();
    }
    /// Which of the map's water bodies show their flood, by ident.
    std::vector<std::pair<std::string, bool>> Flooded() const
    {
        std::vector<std::pair<std::string, bool>> shown;
        if (const WaterAnimator* water = WaterAnimator::Of(*fixture.world))
            for (const eng::Handle<WaterController>& held : water->bodies)
                if (const WaterController* body = held.Get()) shown.emplace_back(body->ident, body->Flooded());
        return shown;
    }

    FixtureWorld fixture;
    // Points into the fixture's world and is valid only as long as that is.
    WorldTokens* tokens = nullptr;
};

TEST(DamFloodTest, ABrokenDamsFloodLiesOverTheRiversAgainInTheGameResumedFromItsSave)
{
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<std::pair<std::string, bool>> after_breaking;
    // The standing dam is the control: it would expose water that floods whatever the dam's state.
    for (const bool broken : { true, false }) {
        SCOPED_TRACE(broken ? "broken dam" : "standing dam");
        {
            DamMap game;
            game.fixture.world->PlaceNexus(*game.fixture.world->zones.front());
            game.fixture.harness.Step(1);
            const std::vector<Dam*> standing = game.tokens->GetTokens<Dam>();
            ASSERT_EQ(standing.size(), 1u) << "the dam map sets its dam up";
            Dam* dam = standing.front();
            ZoneController& site = *dam->zone();
            // Guards the loop below, which would pass without a single check on an empty list.
            ASSERT_FALSE(game.Flooded().empty()) << "the dam map has its river";
            for (const auto& [ident, flooded] : game.Flooded())
                EXPECT_FALSE(flooded) << ident << " floods before the dam broke";
            if (broken) dam->health = 0.0f;
            // Both cases run this same turn directly, so the health set just before is the only
            // difference between them.
            dam->OnSimulate(game.fixture.Region(), *game.fixture.world, site);
            ASSERT_EQ(dam->destroyed, broken);
            after_breaking = game.Flooded();
            for (const auto& [ident, flooded] : after_breaking)
                EXPECT_EQ(flooded, broken) << ident;
            ASSERT_FALSE(SaveWorldToFile(*game.fixture.world, quicksave).HasError());
        }
        DamMap resumed;
        ASSERT_FALSE(LoadWorldFromFile(*resumed.fixture.world, quicksave).HasError());
        // The fixture sets the fresh map's own dam up before the save is read, so the saved dam stands beside it.
        const std::vector<Dam*> dams = resumed.tokens->GetTokens<Dam>();
        // Counts destroyed dams instead of all dams, because the fresh one is in the list too and
        // still stands. With a broken dam saved the answer is 1, otherwise 0.
        EXPECT_EQ(std::ranges::count_if(dams, [](const Dam* dam) { return dam->destroyed; }), broken ? 1 : 0);
        // Idents, flood states and order must all match; the fresh map's standing dam must not
        // drain a flood read from the save.
        EXPECT_EQ(resumed.Flooded(), after_breaking) << "the resumed game shows the water as it was saved";
    }
}

} // namespace
} // namespace korvun::game::test
