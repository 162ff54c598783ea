#include "game/session/GameSystems.h"

#include "game/app/platform/StoreCallbackPump.h"
#include "game/events/BaseGameEvents.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/TechCard.h"
#include "game/map/ZoneLooks.h"
#include "game/missions/MissionController.h"
#include "game/services/WorldServices.h"
#include "game/tokens/WorldTokens.h"
#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvun::game::test {
namespace {

/// Every system the game adds, as the world answers for it; none where one is missing.
std::vector<const void*> Systems(WorldController& world)
{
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
    const std::vector<const void*> first = Systems(*fixture.world);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i], nullptr) << "system " << i << " is missing";
    for (const ZoneController* zone : fixture.world->zones)
        EXPECT_NE(LookOf(*zone), nullptr) << zone->ident() << " has no look";
    EXPECT_EQ(fixture.harness.GetScenes().FindAllOfType<StoreCallbackPump>(true).size(), 1u)
        << "the store's answers are delivered while the game runs";

    AddGameSystems(*fixture.world);
    EXPECT_EQ(Systems(*fixture.world), first) << "a second call replaced a system";
}

} // namespace
} // namespace korvun::game::test
