// A shared custom scenario's region group: the bytes as its "region.json". Refused with a reason naming the
// file, or read (a null value taking its initial value); a region whose counts the fixture map cannot hold is
// refused naming the field; one that fits sets a game up on the fixture level, whose new-game set-up ends with
// no more garrisons, embassies or depots than the map has zones.

#include "fuzz/FuzzSupport.h"

#include "tests/game/world/RegionGames.h"

#include "customscenarios/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every input that fits sets a whole world up and reaches some 16,000 features, and libFuzzer's default
// (entropic) schedule pays for each rare one on every input with a search of its list: more than half of this
// target's time. The plain schedule reaches as many features in the same time (fuzz/README.md) at twice the
// inputs. A run that names -entropic itself keeps its own choice.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return vesko_fuzz::DefaultFlags(argc, argv, { "-entropic=0" });
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using com::korvunworks::foundation::RegionVariables;
    using korvun::game::test::RegionGames;
    vesko_fuzz::Environment::Get();
    const std::string text(vesko_fuzz::Text(data, size));

    RegionVariables region;
    const com::korvunworks::foundation::Error<> read = region.ReadText(text, "region.json");
    if (read.HasError()) {
        if (read.ErrorText().find("region.json") == std::string::npos)
            vesko_fuzz::Broken("a region refused without naming its file");
        return 0;
    }
    const com::korvunworks::foundation::Error<> fits = region.CheckCounts(RegionGames::kZones, "region.json");
    if (fits.HasError()) {
        if (fits.ErrorText().rfind("region.json: \"", 0) != 0) vesko_fuzz::Broken("counts refused without the field");
        return 0;
    }
    for (const int32_t count : { region.initial_gov_zones, region.initial_rebel_zones, region.num_forts_start,
             region.num_vips_start, region.num_tank_depos, region.num_specialist_depos, region.num_caves_start })
        if (count > RegionGames::kZones) vesko_fuzz::Broken("a count past the map passed the check");

    // Every world of the run is set up on the same level from the same data: read once, a fresh world each time.
    static RegionGames games;
    const std::vector<korvun::game::test::ZoneAtStart> zones = games.Play(region);
    size_t garrisons = 0;
    size_t embassies = 0;
    size_t depots = 0;
    for (const korvun::game::test::ZoneAtStart& zone : zones) {
        garrisons += zone.garrisons;
        embassies += zone.embassies;
        depots += zone.depots;
    }
    if (garrisons > zones.size()) vesko_fuzz::Broken("more garrisons than zones");
    if (embassies > zones.size()) vesko_fuzz::Broken("more embassies than zones");
    if (depots > zones.size()) vesko_fuzz::Broken("more depots than zones");
    return 0;
}
