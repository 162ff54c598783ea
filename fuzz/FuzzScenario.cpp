// A shared custom scenario's region group: the bytes as its "region.json". Refused with a reason naming the
// file, or read (a null value taking its initial value); a region whose counts the fixture map cannot hold is
// refused naming the field; one that fits sets a game up on the fixture level, whose new-game set-up ends with
// no more garrisons, embassies or depots than the map has zones.

#include "fuzz/FuzzSupport.h"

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
#include <cstdint>
#include <memory>
#include <string>

namespace {

/// The zones of the fixture level, the map every fitting region is set up on.
constexpr int32_t kFixtureZones = 6;

size_t Standing(const korvun::game::WorldController& world, const char* templatePath)
{
    size_t count = 0;
    for (const korvun::game::ZoneController* zone : world.zones)
        for (const korvun::game::Token* token : zone->tokens)
            if (token->templatePath == templatePath && !token->destroyAndDissipate) ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using com::korvunworks::foundation::RegionVariables;
    using com::korvunworks::foundation::Scenario;
    vesko_fuzz::Environment::Get();
    const std::string text(vesko_fuzz::Text(data, size));

    RegionVariables region;
    const com::korvunworks::foundation::Error<> read = region.ReadText(text, "region.json");
    if (read.HasError()) {
        if (read.ErrorText().find("region.json") == std::string::npos)
            vesko_fuzz::Broken("a region refused without naming its file");
        return 0;
    }
    const com::korvunworks::foundation::Error<> fits = region.CheckCounts(kFixtureZones, "region.json");
    if (fits.HasError()) {
        if (fits.ErrorText().rfind("region.json: \"", 0) != 0) vesko_fuzz::Broken("counts refused without the field");
        return 0;
    }
    for (const int32_t count : { region.initial_gov_zones, region.initial_rebel_zones, region.num_forts_start,
             region.num_vips_start, region.num_tank_depos, region.num_specialist_depos, region.num_caves_start })
        if (count > kFixtureZones) vesko_fuzz::Broken("a count past the map passed the check");

    auto scenario = std::make_shared<Scenario>();
    scenario->meta.hasRegionLab = true;
    scenario->region = region;
    std::shared_ptr<korvun::game::LaunchData> launch = korvun::game::test::FixtureLaunch();
    launch->scenario = scenario;
    // The level's scene file is the same for every input: read once, built for each world.
    static const std::shared_ptr<eng::KeptSceneFiles> level = std::make_shared<eng::KeptSceneFiles>();
    korvun::game::test::FixtureWorld fixture(launch, 10, "levels/Fixture2d", {}, level);
    korvun::game::AddTokenSystems(*fixture.world);
    korvun::game::ZoneController& echo = fixture.Zone("Echo");
    fixture.world->tokens->SpawnToken(echo, echo.position(), korvun::game::Headquarter::kTemplatePath, true);
    fixture.harness.Step(2);
    const korvun::game::WorldController& world = *fixture.world;
    const size_t zones = world.zones.size();
    if (Standing(world, korvun::game::Fort::kTemplatePath) > zones) vesko_fuzz::Broken("more garrisons than zones");
    if (Standing(world, korvun::game::VIP::kTemplatePath) > zones) vesko_fuzz::Broken("more embassies than zones");
    if (Standing(world, korvun::game::TankDepot::kTemplatePath)
            + Standing(world, korvun::game::SpecialistDepot::kTemplatePath)
        > zones)
        vesko_fuzz::Broken("more depots than zones");
    return 0;
}
