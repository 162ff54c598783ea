#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/campaign/ScoreCard.h"
#include "game/tokens/Infrastructure.h"

#include "tests/game/tokens/TokenWorld.h"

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
    bool challenge_without_project;
    bool dont_give_a_dam;
};

void PrintTo(const DamWinCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamGameEndTest : public ::testing::TestWithParam<DamWinCase>, public TokenWorldRig { };

TEST_P(DamGameEndTest, AWinBeforeTheDamIsFinishedEarnsItsAchievementOnTheDamMapOnly)
{
    const DamWinCase& c = GetParam();
    fixture.world->launchdata->meta = c.map;
    if (c.challenge_without_project) {
        fixture.world->launchdata->challenge = std::make_shared<Challenge>(9, 1, false);
        fixture.Region().region_has_lip = false;
    }
    if (c.dam_health) {
        Dam& dam = SpawnAs<Dam>("Delta", Dam::kTemplatePath);
        fixture.harness.Step(1);
        dam.health = *c.dam_health;
    }
    const ScoreCard card(true, fixture.world->ScoreCardValues(fixture.Region()), 0, ScoreCard::CustomReason::None);
    fixture.world->DoUnlocks(card);
    static_cast<void>(ExitData::TakeAll());
    const std::vector<std::string>& earned = fixture.world->results->achievements;
    EXPECT_EQ(std::count(earned.begin(), earned.end(), "dont_give_a_dam"), c.dont_give_a_dam ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Dam, DamGameEndTest,
    ::testing::Values(DamWinCase { "UnfinishedDam", &Launcher::AzureDam(), 0.4f, false, true },
        DamWinCase { "FinishedDam", &Launcher::AzureDam(), 1.0f, false, false },
        DamWinCase { "NoDamStanding", &Launcher::AzureDam(), std::nullopt, false, false },
        DamWinCase { "OtherMap", &Launcher::FloodPlains(), 0.4f, false, false },
        DamWinCase { "ChallengeWithoutProject", &Launcher::AzureDam(), 0.4f, true, false }),
    [](const ::testing::TestParamInfo<DamWinCase>& param_info) { return std::string(param_info.param.name); });

} // namespace
} // namespace korvun::game::test
