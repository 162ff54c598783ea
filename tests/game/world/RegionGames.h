#pragma once

#include "game/tokens/Depots.h"
#include "game/tokens/Fort.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VIP.h"
#include "game/tokens/WorldTokens.h"
#include "tests/game/world/FixtureWorld.h"

#include "customscenarios/Scenario.h"

#include "eng/res/SceneFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// What stands in a zone once a new game's set-up is over.
struct ZoneAtStart {
    std::string ident;
    size_t garrisons = 0;
    size_t embassies = 0;
    size_t depots = 0;
    bool government = false;
    bool insurgents = false;

    bool operator==(const ZoneAtStart&) const = default;
};

/// New games of custom scenarios' regions on the fixture level, one after another in one program: the level's
/// scene file is read once and the packaged data's templates parsed once (the worlds only read them), while
/// each game gets a fresh engine, world, persistent folder and program-wide state, so nothing one region sets
/// up is seen by the next.
class RegionGames {
public:
    /// The fixture level's zones.
    static constexpr int32_t kZones = 6;

    /// The region's game set up (the headquarters in Echo, two frames run), zone by zone in the level's order.
    std::vector<ZoneAtStart> Play(const com::korvunworks::foundation::RegionVariables& region)
    {
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.hasRegionLab = true;
        scenario->region = region;
        std::shared_ptr<LaunchData> launch = FixtureLaunch();
        launch->scenario = scenario;
        FixtureWorld fixture(launch, 10, "levels/Fixture2d", WorldFixtureFolder(), m_level);
        AddTokenSystems(*fixture.world);
        ZoneController& echo = fixture.Zone("Echo");
        fixture.world->tokens->SpawnToken(echo, echo.position(), Headquarter::kTemplatePath, true);
        fixture.harness.Step(2);
        std::vector<ZoneAtStart> zones;
        for (ZoneController* zone : fixture.world->zones) {
            ZoneAtStart& at = zones.emplace_back();
            at.ident = zone->ident();
            at.government = zone->local().zone_gov_control;
            at.insurgents = zone->local().zone_rebel_control;
            for (const Token* token : zone->tokens) {
                if (token->destroyAndDissipate) continue;
                if (token->templatePath == Fort::kTemplatePath) ++at.garrisons;
                if (token->templatePath == VIP::kTemplatePath) ++at.embassies;
                if (token->templatePath == TankDepot::kTemplatePath
                    || token->templatePath == SpecialistDepot::kTemplatePath)
                    ++at.depots;
            }
        }
        return zones;
    }

private:
    /// Held for every game, so that the worlds' own scopes of the same folder leave its templates parsed.
    test_support::ScopedPackagedData m_data { WorldFixtureFolder() };
    std::shared_ptr<eng::KeptSceneFiles> m_level = std::make_shared<eng::KeptSceneFiles>();
};

} // namespace korvun::game::test
