/*
 * Checks that AddGameSystems gives a started world its systems, that repeating the call replaces
 * none of them, and that they act on one another. The first test compares the systems' addresses
 * before and after a second call. The other two make a change in one system and read its effect in
 * another: a token in a zone changes project weights, and initiatives reach abilities, training,
 * perks and achievements. Each test builds a world of its own and adds the systems before reading
 * anything.
 */
#include "game/session/GameSystems.h"

#include "game/app/perks/PerkSystem.h"
#include "game/app/platform/StoreCallbackPump.h"
#include "game/app/progress/Achievement.h"
#include "game/events/BaseGameEvents.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/map/ZoneLooks.h"
#include "game/missions/MissionController.h"
#include "game/services/WorldServices.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/WorldTokens.h"
#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// Every system the game adds, as the world answers for it; none where one is missing.
std::vector<const void*> Systems(WorldController& world)
{
    // The systems have unrelated types, so they are held as plain addresses, which can be compared
    // as one list. The order is fixed because a failing test reports a system by its index here:
    // 2, for instance, is the world's tokens.
    return {
        world.GetEntity().Get<ZoneLooks>(),
        world.GetEntity().Get<WorldServices>(),
        world.tokens,
        projects::ZoneActions::Of(world),
        korvun::BaseGameEvents::Of(world),
        DecisionsOf(world),
        korvun::ui::TechCard::Of(world),
        MissionController::Of(world),
    };
}

TEST(GameSystemsTest, AStartedWorldGetsEverySystemOnceHoweverOftenItIsAsked)
{
    FixtureWorld fixture;
    AddGameSystems(*fixture.world);
    // Kept as the reference for the second call further down.
    const std::vector<const void*> first = Systems(*fixture.world);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i], nullptr) << "system " << i << " is missing";
    for (const ZoneController* zone : fixture.world->zones)
        EXPECT_NE(LookOf(*zone), nullptr) << zone->ident() << " has no look";
    EXPECT_EQ(fixture.harness.GetScenes().FindAllOfType<StoreCallbackPump>(true).size(), 1u)
        << "the store's answers are delivered while the game runs";

    // Comparing addresses catches a system that was swapped for a new object even if the new one
    // behaves the same.
    AddGameSystems(*fixture.world);
    EXPECT_EQ(Systems(*fixture.world), first) << "a second call replaced a system";
}

/// A zone's weight for the project among the kinds that may build it there; none where no kind is offered it.
std::optional<float> WeightIn(const projects::ZoneActions::Candidates& candidates, const ZoneController& zone)
{
    // Candidates are grouped by kind, and the first kind that lists the zone decides the weight.
    // Zones are matched by address, so the argument must be the world's own object and not a copy.
    for (const auto& kind : candidates)
        for (const auto& [weight, candidate] : kind)
            if (candidate == &zone) return weight;
    return std::nullopt;
}

TEST(GameSystemsTest, AnAidTeamInAZoneDrawsItsProjectsFiveTimesAsStrongly)
{
    // A sheet with a single project, restricted to rural zones, so that the weights read below
    // belong to it alone.
    const std::string sheet = projects::test::Sheet(
        "\"ident\",\"short_name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\",\"core_zone_have_either\"",
        { R"("well","Well","water_1","2","3","Rural")" });
    // The rig is handed AddGameSystems as its setup step, so the projects are weighed in a world
    // with the full set of systems.
    projects::test::ProjectsRig rig(sheet, [](WorldController& world) { AddGameSystems(world); });
    projects::ZoneAction& well = rig.Project("well");
    // The weights are taken before the team arrives, as the measure for those computed afterwards.
    const projects::ZoneActions::Candidates before = rig.projects->ComputeApplicableZones(rig.fixture.Region(), well);
    const std::optional<float> alpha = WeightIn(before, rig.Zone("Alpha"));
    const std::optional<float> delta = WeightIn(before, rig.Zone("Delta"));
    ASSERT_TRUE(alpha && delta) << "both rural zones may build the well";
    // A weight of zero would stay zero when multiplied by five, and the test would then pass
    // without the team having any effect.
    ASSERT_GT(*alpha, 0.0f);

    WorldController& world = *rig.fixture.world;
    ASSERT_NE(world.tokens, nullptr);
    ASSERT_NE(world.tokens->SpawnToken(
                  rig.Zone("Alpha"), rig.Zone("Alpha").position(), AbilitySystem::kDevAidBuilderTemplate, true),
        nullptr);
    // The candidates are computed again because the first result is a value that does not follow
    // later changes. A weight of 1 before would have to be 5 now.
    const projects::ZoneActions::Candidates after = rig.projects->ComputeApplicableZones(rig.fixture.Region(), well);
    EXPECT_EQ(WeightIn(after, rig.Zone("Alpha")), *alpha * 5.0f) << "the zone with the team";
    // Both sides are optionals here, so the check also fails if the zone has dropped out of the
    // candidates.
    EXPECT_EQ(WeightIn(after, rig.Zone("Delta")), delta) << "a zone without it";
}

/// Applies (or reverts) an initiative of the standard sheet as the card applies a bought one.
void Apply(korvun::ui::TechCard& card, const char* ident, int dir)
{
    Tech* tech = card.Find(ident);
    // A fatal assertion in a helper leaves only the helper. It keeps the null from being used
    // below, but the calling test goes on.
    ASSERT_NE(tech, nullptr) << ident;
    card.Apply(*tech, dir, true, false, false);
}

TEST(GameSystemsTest, AnInitiativeReachesTheAbilitiesTheTrainingQueueThePerksAndTheAchievements)
{
    // A real map, for the standard initiatives sheet of the packaged data.
    FixtureWorld fixture(FixtureLaunch(), 10, "levels/FloodPlains2d", std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    AddGameSystems(*fixture.world);
    WorldController& world = *fixture.world;
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
    ASSERT_NE(card, nullptr);
    AbilitySystem* abilities = world.GetEntity().Get<AbilitySystem>();
    ASSERT_NE(abilities, nullptr);
    // The abilities are loaded before the initiatives are applied, since those change abilities
    // that must already exist to be found.
    abilities->LoadAbilities();

    // The air strikes run by themselves once bought; the next initiative shortens their wait.
    Apply(*card, "airstrikes", 1);
    EXPECT_TRUE(abilities->IsUnlocked(AbilityType::Airstrike, { SubAbilityType::passive }));
    Apply(*card, "rapid_air_rotation", 1);
    // The modifier is a factor on the wait: 1 less 0.15 gives 0.85.
    EXPECT_FLOAT_EQ(abilities->Find(AbilityType::Airstrike)->aa_cooldown_modifier, 0.85f) << "15% shorter";

    // Faster training shortens the training of the units already in the queue.
    Deployment* queue = Deployment::Of(&world);
    ASSERT_NE(queue, nullptr);
    // The trainee is queued before the initiative is applied, with a duration of 6, so the 5 read
    // below shows that units already waiting are reached and not just later ones.
    queue->SpawnTrainee(1, Partisan::International, 6);
    ASSERT_EQ(queue->trainees.size(), 1u);
    Apply(*card, "coalition_replacement_1", 1);
    EXPECT_EQ(queue->trainees.front()->duration, 5);

    // A reputation-priced initiative brings its perk into the game.
    ASSERT_FALSE(world.perks().IsEnabled(14));
    // The perk was checked to be off just before, so finding it on afterwards is the work of this
    // initiative.
    Apply(*card, "hearts_and_minds_campaign", 1);
    EXPECT_TRUE(world.perks().IsEnabled(14));

    // Inflation past 15 earns its achievement.
    std::vector<std::string> achieved;
    // The connection is held in a variable for the rest of the test. It is declared after the list
    // it writes to, so it is destroyed first.
    const eng::Connection heard
        = world.events.achievement.Connect([&](const std::string& ident) { achieved.push_back(ident); });
    // Inflation is set directly to 16, just past the limit of 15, and the initiative applied next
    // is what makes the game look at it.
    world.simulation->civ_base_inflation = 16.0f;
    Apply(*card, "water_supplies", 1);
    // Comparing whole lists also demands that the achievement is reported once and that no other
    // comes with it.
    EXPECT_EQ(achieved, std::vector<std::string> { Achievement::inflation_high().iOSIdent });
}

} // namespace
} // namespace korvun::game::test
