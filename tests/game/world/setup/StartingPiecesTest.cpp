/*
 * Tests the rules that set garrisons, caves, tunnels, oil derricks, infrastructure projects and
 * the headquarters down in a new game, and the dialogs that greet the player. The rule tests
 * arrange zone flags on a rig, call one placement method of the region directly and compare the
 * returned zones with what then stands in the world. Random choice is pinned by a scripted source,
 * by asking for at least as many pieces as there are candidates, or by a seed. One test runs
 * through the clock instead, where the headquarters brings the pieces, and then saves and reloads
 * the world.
 */
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZonePositions.h"

#include "customscenarios/Scenario.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedRand.h"
#include "tests/support/TempFolder.h"

#include "foundation/core/Format.h"
#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fixture level: Alpha (rural, road), Bravo (urban), Charlie (remote, mountain), Delta (rural, desert),
// Echo (rural) and Foxtrot (remote, forest, mountain), all on the map's edge. Links: Alpha-Bravo, Alpha-Delta,
// Bravo-Charlie, Bravo-Delta, Bravo-Echo, Charlie-Echo, Delta-Echo, Echo-Foxtrot, and a closed Charlie-Foxtrot.

namespace korvun::game::test {
namespace {

using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using korvun::engine::Locale;

// Keeps the order of the input, so a test can check the order in which zones were picked as well
// as which ones.
std::vector<std::string> Idents(const std::vector<ZoneController*>& zones)
{
    std::vector<std::string> idents;
    for (const ZoneController* zone : zones)
        idents.push_back(zone->ident());
    return idents;
}

// Used where the picks come from an unscripted source and their order may vary; the argument is a
// copy, so the caller's list stays as it was.
std::vector<std::string> Sorted(std::vector<std::string> idents)
{
    std::sort(idents.begin(), idents.end());
    return idents;
}

// The chosen official scenario decides the headquarters zone: the tests below expect Alpha for
// SouthernTropics and Oscar, which the fixture level lacks, for EmbassyEvacuation. The preview and
// popup texts are set here so that the first dialog can be recognised.
std::shared_ptr<LaunchData> CoastScenarioLaunch(OfficialScenario official)
{
    auto scenario = NamedOfficialScenario(official);
    scenario->meta.preview = "scenario_preview";
    scenario->overview.first_popup_title = "Holding the coast";
    scenario->overview.first_popup_description = "Keep the harbour open.";
    return ScenarioLaunch(std::move(scenario));
}

/// Gives the zone a garrison spot and a project spot (both well inside its outline).
void GiveSpots(ZoneController& zone, eng::Vector2 fort, eng::Vector2 lip)
{
    ZonePositions& spots = zone.GetEntity().Add<ZonePositions>();
    spots.fort.position = fort;
    spots.fort.enabled = true;
    spots.lip.position = lip;
    spots.lip.enabled = true;
}

/// A fixture world with its token collection, the clock standing still and no zone known yet, so each case
/// sets up exactly the zone state its rule reads.
class StartingPieces {
public:
    explicit StartingPieces(std::shared_ptr<LaunchData> launch = FixtureLaunch())
        : fixture(std::move(launch))
    {
        AddTokenSystems(*fixture.world);
        // With the clock paused, pieces appear through the direct calls a test makes and not
        // through a clock phase running in between.
        fixture.Clock().Pause();
        // Known zones change the weights of garrisons, tunnels and derricks, so a zone left known
        // by the set-up would shift the running sums the cases are worked out from.
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = false;
    }

    ZoneSimulate& Local(const std::string& ident) { return fixture.Zone(ident).local(); }
    WorldSimulation& Region() { return fixture.Region(); }
    /// The tokens of that template standing in the zone.
    int TokensIn(const std::string& ident, const std::string& path)
    {
        int count = 0;
        // A token marked for removal can still be in the zone's list, so it is skipped to count
        // just those that remain standing.
        for (const Token* token : fixture.Zone(ident).tokens)
            if (token->templatePath == path && !token->destroyAndDissipate) ++count;
        return count;
    }
    /// Draws from a script while the case runs, so weights show in which zone a draw lands.
    void Script(test_support::ScriptedRand& scripted) { Region().rand = &scripted; }

    FixtureWorld fixture;
};

// Each case marks some zones and lists the ones that may still receive a garrison. Neighbours of
// an insurgent base are ruled out over closed links too, unlike the tunnel and derrick rules
// further down, where a closed link does not count.
TEST(StartingGarrisons, StayAwayFromInsurgentBasesTheHeadquartersEmbassiesAndInsurgentZones)
{
    struct Case {
        const char* name;
        std::function<void(StartingPieces&)> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "a base in Foxtrot rules out its neighbours Charlie and Echo, even across the closed link",
            [](StartingPieces& rig) { rig.Local("Foxtrot").has_rebel_base = true; }, { "Alpha", "Bravo", "Delta" } },
        { "the headquarters and the embassy zones are left out",
            [](StartingPieces& rig) {
                rig.Local("Echo").has_militairy_hq = true;
                rig.Local("Delta").has_vip = true;
            },
            { "Alpha", "Bravo", "Charlie", "Foxtrot" } },
        { "zones that start under insurgent control are left out",
            [](StartingPieces& rig) {
                rig.Local("Alpha").initial_rebel_control = true;
                rig.Local("Bravo").initial_rebel_control = true;
                rig.Local("Charlie").initial_rebel_control = true;
            },
            { "Delta", "Echo", "Foxtrot" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingPieces rig;
        c.arrange(rig);
        // Asking for exactly as many garrisons as there are candidates makes the result
        // independent of the draws. One more would bring in the fallback on any zone and add a
        // zone that the case means to rule out.
        rig.Region().num_forts_start = static_cast<int32_t>(c.expected.size());
        const std::vector<ZoneController*> placed = rig.Region().PlaceStartingGarrisons();
        EXPECT_EQ(Sorted(Idents(placed)), c.expected);
        for (const std::string& ident : c.expected) {
            EXPECT_EQ(rig.TokensIn(ident, Fort::kTemplatePath), 1) << ident;
            // A garrison also brings the intel of its zone to the full 1.0.
            EXPECT_FLOAT_EQ(rig.Local(ident).intel, 1.0f) << ident;
        }
    }
}

TEST(StartingGarrisons, FavourSuitableSitesBesideRemoteAndKnownZonesAndShunRemoteOnes)
{
    // Echo holds the headquarters and is known. Weights in zone order: Alpha 101 (a suitable site), Bravo
    // (1 + 100 for remote Charlie) x 10 for known Echo = 1010, Charlie 1 x 10 x 0.01 = 0.1, Delta 1 x 10 = 10,
    // Foxtrot 0.1 (its remote neighbour Charlie lies behind the closed link): running sums 101, 1111, 1111.1,
    // 1121.1, 1121.2.
    struct Case {
        float draw; ///< The unit draw of the pick.
        const char* expected;
    };
    // A draw is scaled by the total of 1121.2 and lands in the first zone whose running sum
    // exceeds it. 0.089 gives 99.8, still under Alpha's 101, while 0.091 gives 102.0 and falls to
    // Bravo; 0.995 gives 1115.6, inside Delta's stretch from 1111.1 to 1121.1. Charlie and Foxtrot
    // span just 0.1 each, so their draws are written as a point within the span divided by the
    // total.
    const std::vector<Case> cases {
        { 0.01f, "Alpha" },
        { 0.089f, "Alpha" },
        { 0.091f, "Bravo" },
        { 0.9f, "Bravo" },
        { 1111.05f / 1121.2f, "Charlie" },
        { 0.995f, "Delta" },
        { 1121.16f / 1121.2f, "Foxtrot" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + std::string(" at ") + std::to_string(c.draw));
        StartingPieces rig;
        rig.Local("Echo").has_militairy_hq = true;
        // Full intel on Echo multiplies its neighbours' weights by ten, while the headquarters
        // flag keeps Echo itself out of the draw. That is why the running sums have five terms and
        // not six.
        rig.Local("Echo").full_intel = true;
        rig.fixture.Zone("Alpha").tags.push_back("fort_suitable");
        // The region holds a pointer to this source, so it has to stay alive until the placement
        // call has returned.
        test_support::ScriptedRand scripted({ c.draw });
        rig.Script(scripted);
        rig.Region().num_forts_start = 1;
        EXPECT_EQ(Idents(rig.Region().PlaceStartingGarrisons()), std::vector<std::string> { c.expected });
    }
}

TEST(StartingGarrisons, FallBackOnAnyZoneOnceTheCandidatesRunOutAndAnnounceEachOne)
{
    StartingPieces rig;
    std::vector<std::string> news;
    const eng::Connection heard = rig.fixture.world->events.news.Connect(
        [&news](const std::string& line, int32_t priority) { news.push_back(line + "/" + std::to_string(priority)); });
    // Insurgent control over five zones leaves Foxtrot as the sole candidate, so the second of the
    // two garrisons has to come from the fallback.
    for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo" })
        rig.Local(ident).initial_rebel_control = true;
    // The second list feeds the integer draws. Index 2 in zone order is Charlie, which the
    // fallback accepts although it starts under insurgent control.
    test_support::ScriptedRand scripted({}, { 2 });
    rig.Script(scripted);
    rig.Region().num_forts_start = 2;
    const std::vector<ZoneController*> placed = rig.Region().PlaceStartingGarrisons();
    EXPECT_EQ(Idents(placed), (std::vector<std::string> { "Foxtrot", "Charlie" }))
        << "the only candidate first, then the zone the region's source names";
    ASSERT_FALSE(scripted.int_bounds.empty());
    // The fallback draws over all six zones, 0 up to but not including 6, and not over the
    // candidates that are left.
    EXPECT_EQ(scripted.int_bounds.back(), (std::pair<int32_t, int32_t> { 0, 6 }));
    EXPECT_EQ(news,
        (std::vector<std::string> {
            "Governor selected Foxtrot Woods for garrison./1", "Governor selected Charlie Heights for garrison./1" }));
}

TEST(StartingPieces, CountsPastTheMapPlaceNoMoreThanItsZonesHold)
{
    struct Case {
        const char* name;
        std::function<size_t(StartingPieces&)> place;
    };
    // The counts are far above the six zones, and 2147483647 is the largest int32_t, so adding
    // anything to it in that type, such as one depot count to the other, would overflow. A
    // placement has to be bounded by the zones it can use and not by the count.
    const std::vector<Case> cases {
        { "garrisons",
            [](StartingPieces& rig) {
                rig.Region().num_forts_start = 1000;
                return rig.Region().PlaceStartingGarrisons().size();
            } },
        { "embassies",
            [](StartingPieces& rig) {
                rig.Region().num_vips_start = 1000;
                return rig.Region().PlaceEmbassies().size();
            } },
        { "depots",
            [](StartingPieces& rig) {
                rig.Region().num_tank_depos = 2147483647;
                rig.Region().num_specialist_depos = 2147483647;
                return rig.Region().PlaceStartingDepots().size();
            } },
        { "a blob of zones",
            [](StartingPieces& rig) {
                return rig.Region().GenZoneBlob(rig.fixture.Zone("Alpha"), 2147483647, *rig.Region().rand).size();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingPieces rig;
        const size_t placed = c.place(rig);
        // The lower bound matters as well: a huge count must not be taken for a negative or empty
        // request and place nothing.
        EXPECT_GE(placed, 1U);
        EXPECT_LE(placed, rig.fixture.world->zones.size());
    }
}

// Candidates are mountain zones, which on this level means Charlie and Foxtrot, plus urban Bravo
// when the region asks for an urban cave. Garrisons are excluded in two ways: through the list
// passed in, for those placed a moment ago, and through the zone's own num_forts.
TEST(StartingCaves, GoToMountainsAwayFromTheHeadquartersGarrisonsAndOtherCaves)
{
    struct Case {
        const char* name;
        std::function<void(StartingPieces&)> arrange;
        std::vector<std::string> garrisonsJustPlaced;
        int32_t urban;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "both mountains", [](StartingPieces& rig) { rig.Local("Echo").has_militairy_hq = true; }, {}, 0,
            { "Charlie", "Foxtrot" } },
        { "not the headquarters' mountain", [](StartingPieces& rig) { rig.Local("Foxtrot").has_militairy_hq = true; },
            {}, 0, { "Charlie" } },
        { "not a garrison placed a moment ago", [](StartingPieces&) {}, { "Charlie" }, 0, { "Foxtrot" } },
        { "not a standing garrison", [](StartingPieces& rig) { rig.Local("Foxtrot").num_forts = 1; }, {}, 0,
            { "Charlie" } },
        { "not a zone that has a cave", [](StartingPieces& rig) { rig.fixture.Zone("Charlie").SpawnCave(); }, {}, 0,
            { "Foxtrot" } },
        { "an urban cave when the region asks for one", [](StartingPieces&) {}, {}, 1,
            { "Bravo", "Charlie", "Foxtrot" } },
        { "no urban cave in the headquarters' town",
            [](StartingPieces& rig) { rig.Local("Bravo").has_militairy_hq = true; }, {}, 1, { "Charlie", "Foxtrot" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingPieces rig;
        c.arrange(rig);
        std::vector<ZoneController*> garrisons;
        for (const std::string& ident : c.garrisonsJustPlaced)
            garrisons.push_back(&rig.fixture.Zone(ident));
        // Five is more than the candidates of any case, so the result is the whole candidate set
        // and the missing rest is simply not placed.
        rig.Region().num_caves_start = 5;
        // A count of 1 is what lets Bravo in; with 0 the town stays out even though five caves are
        // wanted and only two mountains exist.
        rig.Region().num_caves_start_urban = c.urban;
        const std::vector<ZoneController*> placed = rig.Region().PlaceStartingCaves(garrisons);
        EXPECT_EQ(Sorted(Idents(placed)), c.expected);
        for (const std::string& ident : c.expected)
            EXPECT_EQ(rig.TokensIn(ident, CaveToken::kTemplatePath), 1) << ident;
    }
}

TEST(StartingTunnels, NeverStandSideBySideNorNextToTheHeadquarters)
{
    // With the headquarters in Alpha the candidates are Charlie 1 x 0.8 (remote, on the edge), Echo 0.8 x 0.8
    // and Foxtrot 0.8: running sums 0.8, 1.44, 2.24. Charlie and Foxtrot share only a closed link.
    struct Case {
        const char* name;
        const char* headquarters;
        std::function<void(StartingPieces&)> arrange;
        std::deque<float> draws;
        std::vector<std::string> expected;
    };
    // With the headquarters in Alpha the total is 2.24. A draw of 0.2 gives 0.448, below Charlie's
    // 0.8; 0.5 gives 1.12, inside Echo's stretch up to 1.44; 0.9 gives 2.016 and reaches Foxtrot.
    // A known Charlie weighs 0.8 x 0.4 = 0.32, which lowers the total to 1.76, so 0.2 gives 0.352
    // and passes on to Echo. After each pick the openly linked neighbours drop out: Echo removes
    // both Charlie and Foxtrot, while either of those removes just Echo.
    const std::vector<Case> cases {
        { "every zone but Alpha touches the headquarters in Echo or is the town", "Echo", [](StartingPieces&) {}, {},
            { "Alpha" } },
        { "Charlie first leaves Foxtrot, behind the closed link", "Alpha", [](StartingPieces&) {}, { 0.2f },
            { "Charlie", "Foxtrot" } },
        { "Echo first takes its open neighbours out", "Alpha", [](StartingPieces&) {}, { 0.5f }, { "Echo" } },
        { "Foxtrot first leaves Charlie", "Alpha", [](StartingPieces&) {}, { 0.9f, 0.0f }, { "Foxtrot", "Charlie" } },
        { "a known Charlie weighs 0.32, so the same draw lands on Echo", "Alpha",
            [](StartingPieces& rig) { rig.Local("Charlie").full_intel = true; }, { 0.2f }, { "Echo" } },
        { "a zone beside a tunnel is no candidate", "Echo",
            [](StartingPieces& rig) { rig.Local("Delta").genericBuildingsPresent.Add(3); }, {}, {} },
        { "a cave rules its zone out", "Echo", [](StartingPieces& rig) { rig.fixture.Zone("Alpha").SpawnCave(); }, {},
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingPieces rig;
        // Set before the case's own arrangement, because the headquarters rules out its own zone
        // and the zones openly linked to it. Echo touches Bravo, Charlie, Delta and Foxtrot, which
        // leaves Alpha alone.
        rig.Local(c.headquarters).has_militairy_hq = true;
        c.arrange(rig);
        test_support::ScriptedRand scripted(c.draws);
        rig.Script(scripted);
        // Four tunnels never fit under the spacing rule on this level, so each case ends when its
        // candidates run out and not when the count is reached.
        rig.Region().num_tunnels_start = 4;
        const std::vector<ZoneController*> placed = rig.Region().PlaceStartingTunnels({});
        // Compared unsorted, since the scripted draws fix the order as well as the choice.
        EXPECT_EQ(Idents(placed), c.expected);
        for (const std::string& ident : c.expected)
            EXPECT_TRUE(rig.fixture.Zone(ident).HasGenericBuilding(WorldSimulation::kTunnelBuilding)) << ident;
    }
}

TEST(StartingOilDerricks, TakeOneOfTheFiveBestSitesAndKeepTheirNeighboursFree)
{
    // With the headquarters in Foxtrot the candidates are Delta (desert, 1.5), Charlie (remote, 1.2) and Alpha
    // (1): Echo touches the headquarters, Bravo is the town, and Charlie's link to Foxtrot is closed.
    struct Case {
        const char* name;
        std::function<void(StartingPieces&)> arrange;
        int32_t derricks;
        // Ranks count from zero in the list sorted by falling weight, and the list is built anew
        // after each pick.
        std::deque<int32_t> ranks; ///< Which of the top entries each draw takes.
        std::vector<std::string> expected;
    };
    const auto nothing = [](StartingPieces&) {};
    // Without changes the ranking is Delta 1.5, Charlie 1.2, Alpha 1. A known Delta weighs 1.5 x
    // 0.4 = 0.6 and falls behind Alpha, so rank 2 now finds it. Where three derricks are asked
    // for, fewer come back: taking Delta removes its neighbour Alpha, and only Charlie is left for
    // the second pick.
    const std::vector<Case> cases {
        { "the top site", nothing, 1, { 0 }, { "Delta" } },
        { "the second site", nothing, 1, { 1 }, { "Charlie" } },
        { "the third site", nothing, 1, { 2 }, { "Alpha" } },
        { "a known Delta weighs 0.6 and drops to the bottom",
            [](StartingPieces& rig) { rig.Local("Delta").full_intel = true; }, 1, { 2 }, { "Delta" } },
        { "Delta's neighbour Alpha leaves with it", nothing, 3, { 0, 0 }, { "Delta", "Charlie" } },
        { "a tunnel in Alpha rules out its neighbour Delta but not Alpha",
            [](StartingPieces& rig) { rig.Local("Alpha").genericBuildingsPresent.Add(3); }, 3, { 0, 0 },
            { "Charlie", "Alpha" } },
        { "zones under either side's control are left out",
            [](StartingPieces& rig) {
                rig.Local("Delta").initial_rebel_control = true;
                rig.Local("Charlie").force_gov_control = true;
            },
            3, { 0 }, { "Alpha" } },
        { "a zone with a derrick gets no second one",
            [](StartingPieces& rig) { rig.Local("Delta").genericBuildingsPresent.Add(9); }, 1, { 0 }, { "Charlie" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingPieces rig;
        rig.Local("Foxtrot").has_militairy_hq = true;
        c.arrange(rig);
        test_support::ScriptedRand scripted({}, c.ranks);
        rig.Script(scripted);
        rig.Region().num_oil_derricks = c.derricks;
        // Read before the placement, since the derrick itself raises the zone's attack priority by
        // 0.2 and the check below needs the earlier value.
        const float before = rig.Local(c.expected.front()).attack_priority;
        const std::vector<ZoneController*> placed = rig.Region().PlaceStartingOilDerricks({});
        EXPECT_EQ(Idents(placed), c.expected);
        EXPECT_NEAR(rig.Local(c.expected.front()).attack_priority, before + 0.2f, 1e-6f);
        for (const std::string& ident : c.expected)
            EXPECT_TRUE(rig.fixture.Zone(ident).HasGenericBuilding(WorldSimulation::kOilDerrickBuilding)) << ident;
    }
    // A separate run looks at the range of the draw. Only three sites qualify here, so the bound
    // is 3 and not the limit of five.
    StartingPieces rig;
    rig.Local("Foxtrot").has_militairy_hq = true;
    test_support::ScriptedRand scripted({}, { 0 });
    rig.Script(scripted);
    rig.Region().num_oil_derricks = 1;
    rig.Region().PlaceStartingOilDerricks({});
    EXPECT_EQ(scripted.int_bounds, (std::vector<std::pair<int32_t, int32_t>> { { 0, 3 } }))
        << "one draw among the top entries, at most five";
}

/// Two of each starting piece asked for, then the headquarters token set down in Echo: its start releases
/// the clock, and the clock's nexus phase sets the pieces down.
void StartWithTheHeadquartersInEcho(StartingPieces& rig, uint64_t seed)
{
    WorldSimulation& region = rig.Region();
    // The counts have to be in place before the headquarters token is spawned, because the start
    // phase it releases reads them.
    region.num_forts_start = 2;
    region.num_caves_start = 2;
    region.num_tunnels_start = 2;
    region.num_oil_derricks = 2;
    // The default source is shared, so it is seeded after the rig has been built; draws made
    // during construction then cannot shift the sequence that two runs are compared on.
    korvun::engine::Rand::Default().Seed(seed);
    ZoneController& echo = rig.fixture.Zone("Echo");
    rig.fixture.world->tokens->SpawnToken(echo, echo.position(), Headquarter::kTemplatePath, true);
    rig.fixture.harness.Step(2);
}

/// Per zone: garrisons, then whether it holds a cave, a tunnel and an oil derrick.
std::vector<std::string> PiecesByZone(StartingPieces& rig)
{
    std::vector<std::string> layout;
    for (ZoneController* zone : rig.fixture.world->zones) {
        const std::string ident = zone->ident();
        // The two flags print as 0 or 1, so a zone with one garrison and nothing else reads like
        // "Alpha:1000". One string per zone lets whole layouts be compared and shows the differing
        // zone when they do not match.
        layout.push_back(ident + ":" + std::to_string(rig.TokensIn(ident, Fort::kTemplatePath))
            + std::to_string(rig.TokensIn(ident, CaveToken::kTemplatePath))
            + std::to_string(zone->HasGenericBuilding(WorldSimulation::kTunnelBuilding))
            + std::to_string(zone->HasGenericBuilding(WorldSimulation::kOilDerrickBuilding)));
    }
    return layout;
}

TEST(StartingPiecesOnTheClock, ComeWithTheHeadquartersApartAndOnceOnly)
{
    test_support::TempFolder folder;
    const std::string file = (folder.Path() / "started.vesko.save").string();
    std::vector<std::string> first_run;
    {
        StartingPieces rig;
        StartWithTheHeadquartersInEcho(rig, 404);
        ASSERT_TRUE(rig.fixture.world->AreAllHQsPlaced());
        EXPECT_EQ(rig.fixture.world->tokens->GetTokens<Fort>().size(), 2u);
        // Caves, tunnels and derricks may share a zone with neither the headquarters nor a
        // garrison. This holds only if the clock places garrisons first and hands their zones on
        // to the later placements.
        for (ZoneController* zone : rig.fixture.world->zones) {
            const std::string ident = zone->ident();
            const bool other = rig.TokensIn(ident, CaveToken::kTemplatePath) > 0
                || zone->HasGenericBuilding(WorldSimulation::kTunnelBuilding)
                || zone->HasGenericBuilding(WorldSimulation::kOilDerrickBuilding);
            EXPECT_FALSE(other && zone->local().has_militairy_hq) << ident << " holds the headquarters";
            EXPECT_FALSE(other && rig.TokensIn(ident, Fort::kTemplatePath) > 0) << ident << " holds a garrison";
        }
        first_run = PiecesByZone(rig);
        // Saved after the pieces have been set down, so the file describes a game whose start
        // phase is already over.
        ASSERT_FALSE(SaveWorldToFile(*rig.fixture.world, file).HasError());
    }
    {
        // A second world with the same seed must repeat the layout exactly, which would fail if a
        // placement drew from some other source or depended on unordered data.
        StartingPieces again;
        StartWithTheHeadquartersInEcho(again, 404);
        EXPECT_EQ(PiecesByZone(again), first_run) << "the same seed sets the same pieces down";
    }
    // A loaded game keeps its pieces and places none again, not even when a headquarters is marked anew.
    StartingPieces resumed;
    ASSERT_FALSE(LoadWorldFromFile(*resumed.fixture.world, file).HasError());
    resumed.fixture.harness.Step(2);
    // The count still asks for two garrisons, so a reloaded world that places none is not merely
    // one with nothing left to ask for.
    EXPECT_EQ(resumed.Region().num_forts_start, 2);
    EXPECT_EQ(PiecesByZone(resumed), first_run);
    // Placing the nexus is what starts the pieces in a new game. Doing it again after a load must
    // leave the layout alone, otherwise each loaded game could gain a second set.
    resumed.fixture.world->PlaceNexus(resumed.fixture.Zone("Echo"));
    resumed.fixture.harness.Step(2);
    EXPECT_EQ(PiecesByZone(resumed), first_run);
}

TEST(InfrastructureProject, StandsOnTheProjectSpotOfAZoneWithASiteAndBegins)
{
    struct Case {
        const Launcher* map;
        const char* path;
    };
    // The map decides which kind of project is built: the flood plains get the generic one and
    // Azure Dam gets the dam, both by the same placement call.
    for (const Case& c : { Case { &Launcher::FloodPlains(), GenericLIP::kTemplatePath },
             Case { &Launcher::AzureDam(), Dam::kTemplatePath } }) {
        SCOPED_TRACE(c.path);
        StartingPieces rig(FixtureLaunch(1, nullptr, *c.map));
        // The tag marks Delta as having a site. No other zone is given it here, so the choice
        // needs no scripted draw.
        rig.fixture.Zone("Delta").tags.push_back("lip");
        // Offset from the zone's centre and from the garrison spot, so that a project put at
        // either of those would fail the position check.
        const eng::Vector2 spot = rig.fixture.Zone("Delta").position() + eng::Vector2 { 6.0f, -4.0f };
        GiveSpots(rig.fixture.Zone("Delta"), rig.fixture.Zone("Delta").position(), spot);
        ZoneController* placed = rig.Region().PlaceInfrastructureProject();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->ident(), "Delta");
        auto projects = rig.fixture.world->tokens->GetTokens<Infrastructure>();
        ASSERT_EQ(projects.size(), 1u);
        EXPECT_EQ(projects[0]->templatePath, c.path);
        EXPECT_EQ(projects[0]->position(), spot);
        // The project exists as soon as it is placed, but it starts and is checked for its
        // starting health after the harness has stepped.
        rig.fixture.harness.Step(2);
        EXPECT_TRUE(projects[0]->hasStarted);
        EXPECT_FLOAT_EQ(projects[0]->health, Infrastructure::kStartHealth);
        EXPECT_TRUE(rig.Local("Delta").has_vip) << "the project's zone is guarded like an embassy's";
    }
    // Without a tagged zone the call returns null and logs a warning, so a caller has to check the
    // result before using it.
    StartingPieces bare;
    test_support::LogCapture log;
    EXPECT_EQ(bare.Region().PlaceInfrastructureProject(), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "No zone has a site for the infrastructure project; none was placed."));
    EXPECT_TRUE(bare.fixture.world->tokens->GetTokens<Infrastructure>().empty());
}

TEST(BlackGoldDerricks, StandInOneZoneOfEachPairOrTheMissingZoneIsNamed)
{
    // The fixture level has Foxtrot of the pair Foxtrot-Golf and no zone of the other pairs.
    const std::vector<std::vector<std::string>> pairs { { "Xray", "Whisky" }, { "Papa", "November" },
        { "Foxtrot", "Golf" }, { "Tango", "Uniform" } };
    // A single seed draws only one side of the pair, so these flags gather over the eight seeds
    // whether both Foxtrot and Golf have come up.
    bool sawFoxtrot = false;
    bool sawGolf = false;
    for (uint64_t seed : { 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u }) {
        SCOPED_TRACE(seed);
        StartingPieces rig(FixtureLaunch(1, nullptr, Launcher::BlackGold()));
        korvun::engine::Rand::Default().Seed(seed);
        // Capture starts after the rig is built, which keeps warnings from the world's set-up out
        // of the count below.
        test_support::LogCapture log;
        const std::vector<ZoneController*> placed = rig.Region().PlaceBlackGoldDerricks();
        const std::vector<std::string> warnings = log.At("Warning");
        // Each of the four pairs ends in either a derrick or a warning. Drawing Foxtrot gives one
        // derrick and three warnings; drawing Golf gives four warnings and no derrick.
        ASSERT_EQ(warnings.size() + placed.size(), 4u);
        size_t next = 0;
        for (const std::vector<std::string>& pair : pairs) {
            // Foxtrot is the one zone of these pairs that the level has, so any placed derrick
            // must belong to this pair. It used up no warning, hence the index stays where it is
            // and the next pair reads the next message.
            if (pair[0] == "Foxtrot" && !placed.empty()) {
                sawFoxtrot = true;
                EXPECT_EQ(Idents(placed), std::vector<std::string> { "Foxtrot" });
                EXPECT_TRUE(rig.fixture.Zone("Foxtrot").HasGenericBuilding(WorldSimulation::kOilDerrickBuilding));
                continue;
            }
            ASSERT_LT(next, warnings.size());
            const std::string& warning = warnings[next++];
            sawGolf = sawGolf || warning.find("'Golf'") != std::string::npos;
            EXPECT_TRUE(warning == "Zone '" + pair[0] + "' does not exist. Oil Derrick not spawned."
                || warning == "Zone '" + pair[1] + "' does not exist. Oil Derrick not spawned.")
                << warning;
        }
    }
    EXPECT_TRUE(sawFoxtrot && sawGolf) << "both zones of a pair are drawn over the seeds";
}

TEST(ScenarioHeadquarters, StandsAtTheGarrisonSpotOfTheScenarioZoneOnceTheTokenCollectionJoins)
{
    FixtureWorld fixture(CoastScenarioLaunch(OfficialScenario::SouthernTropics));
    // The world's set-up ran before its token collection joined: the zone holds the headquarters already.
    EXPECT_EQ(fixture.world->nexusZone, &fixture.Zone("Alpha"));
    EXPECT_TRUE(fixture.Zone("Alpha").local().has_militairy_hq);
    const eng::Vector2 spot = fixture.Zone("Alpha").position() + eng::Vector2 { -5.0f, 3.0f };
    // The spot has to be known before the token systems are added, because adding them is what
    // sets the waiting headquarters token down.
    GiveSpots(fixture.Zone("Alpha"), spot, fixture.Zone("Alpha").position());
    AddTokenSystems(*fixture.world);
    auto headquarters = fixture.world->tokens->GetTokens<Headquarter>();
    ASSERT_EQ(headquarters.size(), 1u);
    EXPECT_EQ(headquarters[0]->zone(), &fixture.Zone("Alpha"));
    EXPECT_EQ(headquarters[0]->position(), spot);
    // The work that was held back until the token collection joined has been carried out and
    // cleared, so it cannot run a second time.
    EXPECT_TRUE(fixture.world->waitingForTokens.empty());
    for (const EventDialog& dialog : fixture.world->dialogs)
        EXPECT_NE(dialog.title, "Set up your HQ") << "the player does not place a scenario's headquarters";

    // A scenario zone the map lacks is reported and no headquarters stands.
    test_support::LogCapture log;
    // For a zone the map lacks, the launch still yields a usable world; the headquarters merely
    // counts as not placed.
    StartingPieces missing(CoastScenarioLaunch(OfficialScenario::EmbassyEvacuation));
    EXPECT_TRUE(log.Contains("Error", "The scenario's headquarters zone 'Oscar' does not exist."));
    EXPECT_FALSE(missing.fixture.world->AreAllHQsPlaced());
    EXPECT_TRUE(missing.fixture.world->tokens->GetTokens<Headquarter>().empty());
}

TEST(WelcomeDialogs, GreetThePlayerByLaunchAndAskForTheHeadquarters)
{
    // The quotation marks come from the locale, so the title is put together from the same parts
    // and not written out.
    const std::string operation = "Operation "
        + korvun::engine::Format("{0}{1}{2}", Locale::SingleQuoteStart(), "Hopeful Dawn", Locale::SingleQuoteEnd())
        + " must stabilise the region";
    // Launches are held as functions so that each case builds its own data, and changes such as
    // the speed run flag do not carry over into another case.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<LaunchData>()> launch;
        std::vector<std::pair<std::string, std::string>> expected; ///< (title, image) in the order asked.
    };
    // The region's name is taken from a launch on the same map, so the expected title follows the
    // map's own name.
    const auto welcome = [](const LaunchData& launch) { return "Welcome to " + launch.GetActualRegionName(); };
    const std::vector<Case> cases {
        { "a new game on the plains", [] { return FixtureLaunch(); },
            { { welcome(*FixtureLaunch()), "unflag" }, { operation, "unflag" }, { "Set up your HQ", "hq" } } },
        { "the cave map's picture", [] { return FixtureLaunch(1, nullptr, Launcher::Asadabad()); },
            { { welcome(*FixtureLaunch(1, nullptr, Launcher::Asadabad())), "cave" }, { operation, "unflag" },
                { "Set up your HQ", "hq" } } },
        { "a speed run",
            [] {
                std::shared_ptr<LaunchData> launch = FixtureLaunch();
                launch->isSpeedrun = true;
                return launch;
            },
            { { welcome(*FixtureLaunch()), "unflag" }, { "Speed Run started", "unflag" },
                { "Set up your HQ", "hq" } } },
        { "a scenario opens with its own first dialog",
            [] { return CoastScenarioLaunch(OfficialScenario::SouthernTropics); },
            { { "Holding the coast", "scenario_preview" }, { operation, "unflag" } } },
        { "a headquarters placed at random needs no asking",
            [] {
                std::shared_ptr<LaunchData> launch = FixtureLaunch();
                launch->staff.Add(launch_queries::StaffOrdinal("ArmchairArchitect"));
                return launch;
            },
            { { welcome(*FixtureLaunch()), "unflag" }, { operation, "unflag" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are queued while the world is being built, so neither token systems nor
        // clock steps are needed to see them.
        FixtureWorld fixture(c.launch());
        std::vector<std::pair<std::string, std::string>> shown;
        for (const EventDialog& dialog : fixture.world->dialogs) {
            shown.emplace_back(dialog.title, dialog.image);
            EXPECT_EQ(dialog.zone, nullptr);
            EXPECT_EQ(dialog.category, EventDialog::Category::Default);
        }
        EXPECT_EQ(shown, c.expected);
        // The request for a headquarters comes last when it is made at all, so looking at the
        // final title is enough. While it stands, the player may not deselect a zone; where the
        // scenario or the staff member settles the place, deselecting is allowed from the start.
        const bool asks = !shown.empty() && shown.back().first == "Set up your HQ";
        EXPECT_EQ(fixture.world->allowZoneDeselect, !asks);
    }
}

} // namespace
} // namespace korvun::game::test
