/*
 * Checks how pooled builders are sent to zones and how projects gather points, finish, are
 * cancelled or are lost with their zone. CommenceNewActions starts projects with builders from the
 * pool; GiveBuildPoints then adds points, completes what is done and drops the projects of a lost
 * zone. These steps must keep the pool, the families' counts and the zones' records in step.
 * Several tests play a turn before they change something, since what ZoneActions read on that turn
 * must not hide the change on the next. The game turn is shared through Simulator, so it is set to
 * 10 before turns are played.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "game/world/Simulator.h"

#include "foundation/core/Rand.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace korvun::game::projects::test {
namespace {

// Row cells follow this order. A test that needs more columns appends their names to this header,
// and Sheet then leaves those out of the empty columns it adds.
const std::string kHeader = "\"ident\",\"short_name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\","
                            "\"priority_type\",\"action_family\",\"build_family\",\"core_zone_have_either\","
                            "\"max_fire_cap\",\"priority_target\"";

// Both projects cost 2 points and take at least 3 turns, figures the timing in the tests below is
// worked out from. One is for rural zones and one for urban ones, so a remote zone has nothing to
// build.
std::string Catalogue()
{
    return Sheet(kHeader,
        {
            R"("well","Well","water_1","2","3","Water","water","water","Rural","10","")",
            R"("city_pump","Pump","water_1","2","3","Water","pump","pump","Urban","10","urban")",
        });
}

/// Two rural projects of the action family "water", each its own build family.
std::string TwoWellsOfOneFamily()
{
    return Sheet(kHeader,
        {
            R"("well","Well","water_1","9","9","Water","water","well","Rural","10","")",
            R"("deep_well","Deep well","water_1","9","9","Water","water","deep","Rural","10","")",
        });
}

size_t At(Builder builder)
{
    return static_cast<size_t>(builder);
}

/// A rig where only pooled builders start projects: the unlimited simple builders are sent home.
struct BuildingRig : ProjectsRig {
    // The base builds the world and reads the sheet first, so this body can change both. With the
    // simple pool at 0, nothing starts until a test adds builders or starts a project itself. One
    // build point per zone makes a turn's gain easy to count.
    BuildingRig()
        : ProjectsRig(Catalogue())
    {
        projects->global_builder_pool[At(Builder::Simple)] = 0;
        Simulator::SetGameturn(10);
        for (ZoneController* zone : fixture.world->zones)
            zone->local().build_point_actual = 1.0f;
    }
    // Starting comes before giving points, so a project gets its first points on the turn it
    // starts. The game turn moves on last: after this returns, the turn just played is gameturn()
    // - 1.
    void Turn()
    {
        projects->CommenceNewActions(fixture.Region(), *fixture.world);
        projects->GiveBuildPoints(fixture.Region(), *fixture.world);
        Simulator::SetGameturn(Simulator::gameturn() + 1);
    }
    int32_t Pool(Builder builder) const { return projects->global_builder_pool[At(builder)]; }
};

TEST(ZoneProjectBuilding, WithoutFreeBuildersNothingStarts)
{
    BuildingRig rig;
    rig.Turn();
    for (ZoneController* zone : rig.fixture.world->zones)
        EXPECT_TRUE(rig.projects->Of(*zone).active.empty()) << zone->ident();
}

TEST(ZoneProjectBuilding, ABuilderStartsWhereTheProjectWeighsMostAndComesBackWhenItIsDone)
{
    BuildingRig rig;
    rig.projects->AddBuilders(Builder::Rural, 1);
    // Delta's reach puts it far ahead of the other rural zones.
    rig.Zone("Delta").local().gov_reach = 5.0f;
    // Played as turn 10. The start takes the one rural builder and one of the well's 10 starts,
    // leaving 0 and 9.
    rig.Turn();
    LocalActions& delta = rig.Local("Delta");
    ASSERT_EQ(delta.active.size(), 1u);
    EXPECT_EQ(delta.active[0].action, &rig.Project("well"));
    EXPECT_EQ(delta.active[0].builder, Builder::Rural);
    EXPECT_EQ(rig.Pool(Builder::Rural), 0);
    EXPECT_EQ(rig.Project("well").max_fire_cap, 9);
    EXPECT_TRUE(delta.started.Get(rig.Project("well").index));
    EXPECT_EQ(rig.projects->counts["Delta"].started, 1);

    // Its points are there after two turns, but it needs three since its start.
    rig.Turn();
    rig.Turn();
    EXPECT_EQ(delta.active.size(), 1u);
    EXPECT_GE(delta.active[0].build_points, 2.0f);
    // Turn 12 was the last one played, two turns after the start on turn 10, and the well needs
    // three. Points alone are thus not enough to finish it.
    EXPECT_LT(delta.active[0].progress(Simulator::gameturn() - 1), 1.0f);
    // Turn 13 is the third since the start, so the well completes here. Completion frees the
    // builder and its place in the build family, and adds 1 to the card's count for water_1.
    rig.Turn();
    EXPECT_TRUE(delta.active.empty());
    EXPECT_TRUE(delta.completed.Get(rig.Project("well").index));
    ASSERT_EQ(delta.history.size(), 1u);
    EXPECT_EQ(delta.history[0].turn, 13);
    EXPECT_FALSE(delta.history[0].forced);
    EXPECT_EQ(rig.Pool(Builder::Rural), 1);
    EXPECT_EQ(rig.projects->active_build_families[At(Builder::Rural)]["water"], 0);
    EXPECT_EQ(rig.projects->counts["Delta"].completed, 1);
    EXPECT_EQ(rig.card.completed["water_1"], 1);
}

TEST(ZoneProjectBuilding, EveryKindWithBuildersAndRoomInItsFamiliesStartsAProjectAndTheOthersStartNone)
{
    struct Case {
        std::vector<Builder> pooled; ///< one builder each
        // Compared whole, so a kind that is not named must have started nothing. An entry with 0
        // would not match, as only kinds with a start get a key.
        std::map<Builder, int32_t> starts; ///< projects started by each kind
        std::vector<Builder> full = {}; ///< kinds whose action families take no builder
    };
    // When rural and generic builders are both there and rural is full, the generic one still
    // starts a project, so a full kind must not hold back the others. With rural and urban both
    // full, both builders stay unused and the map is empty.
    const std::vector<Case> cases {
        { { Builder::Rural }, { { Builder::Rural, 1 } } },
        { { Builder::Urban }, { { Builder::Urban, 1 } } },
        { { Builder::Generic }, { { Builder::Generic, 1 } } },
        { { Builder::Remote }, {} }, // no project of the catalogue is for a remote zone
        { { Builder::Rural, Builder::Urban }, { { Builder::Rural, 1 }, { Builder::Urban, 1 } } },
        { { Builder::Urban, Builder::Generic }, { { Builder::Urban, 1 }, { Builder::Generic, 1 } } },
        { { Builder::Rural, Builder::Generic }, { { Builder::Generic, 1 } }, { Builder::Rural } },
        { { Builder::Rural, Builder::Generic }, { { Builder::Rural, 1 } }, { Builder::Generic } },
        { { Builder::Rural, Builder::Urban, Builder::Generic }, { { Builder::Urban, 1 } },
            { Builder::Rural, Builder::Generic } },
        { { Builder::Rural, Builder::Urban }, {}, { Builder::Rural, Builder::Urban } },
    };
    for (const Case& c : cases) {
        BuildingRig rig;
        for (const Builder kind : c.pooled)
            rig.projects->AddBuilders(kind, 1);
        for (const Builder kind : c.full)
            rig.projects->max_builders_per_action_family[At(kind)] = 0;
        rig.Turn();
        std::map<Builder, int32_t> starts;
        for (ZoneController* zone : rig.fixture.world->zones)
            for (const LocalZoneAction& running : rig.projects->Of(*zone).active) {
                ++starts[running.builder];
                EXPECT_TRUE(ZoneActions::CanZoneUseBuilder(*zone, running.builder)) << zone->ident();
            }
        EXPECT_EQ(starts, c.starts) << c.pooled.size() << " kinds, the first " << BuilderName(c.pooled.front()) << ", "
                                    << c.full.size() << " of them full";
    }
}

TEST(ZoneProjectBuilding, BuildersOfATurnGoToTheZonesOfTheHighestWeightsTheFirstInTheWorldsOrderAmongEqualOnes)
{
    struct Case {
        const char* name;
        std::map<std::string, float> reach; ///< of the rural zones, which alone may build a well
        int32_t builders;
        std::set<std::string> building;
    };
    // The higher weight wins, and a tie goes to the zone earlier in the world's list. In "the last
    // ahead" Echo leads with 0.9 and takes the first builder; Alpha and Delta are level at 0.5, so
    // the second goes to Alpha.
    const std::vector<Case> cases {
        { "one builder, all alike", { { "Alpha", 0.5f }, { "Delta", 0.5f }, { "Echo", 0.5f } }, 1, { "Alpha" } },
        { "two builders, all alike", { { "Alpha", 0.5f }, { "Delta", 0.5f }, { "Echo", 0.5f } }, 2,
            { "Alpha", "Delta" } },
        { "the last ahead", { { "Alpha", 0.5f }, { "Delta", 0.5f }, { "Echo", 0.9f } }, 2, { "Alpha", "Echo" } },
        { "the first behind", { { "Alpha", 0.2f }, { "Delta", 0.5f }, { "Echo", 0.5f } }, 2, { "Delta", "Echo" } },
        { "the middle ahead", { { "Alpha", 0.5f }, { "Delta", 0.7f }, { "Echo", 0.5f } }, 1, { "Delta" } },
        { "a builder each", { { "Alpha", 0.3f }, { "Delta", 0.2f }, { "Echo", 0.1f } }, 3,
            { "Alpha", "Delta", "Echo" } },
    };
    for (const Case& c : cases) {
        BuildingRig rig;
        // The fixture's rural zones are alike in all else a zone's weight reads (their stability is set alike as
        // well), so the reach alone orders them.
        for (const auto& [ident, reach] : c.reach) {
            rig.Zone(ident).local().gov_reach = reach;
            rig.Zone(ident).local().stability = 0.5f;
        }
        // A build family takes one builder of a kind unless told otherwise.
        rig.projects->max_builders_per_build_family[At(Builder::Rural)] = 3;
        rig.projects->AddBuilders(Builder::Rural, c.builders);
        // Only the choice of zones is looked at, so no points are given and the turn does not
        // move.
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        std::set<std::string> building;
        for (ZoneController* zone : rig.fixture.world->zones)
            if (!rig.projects->Of(*zone).active.empty()) building.insert(zone->ident());
        EXPECT_EQ(building, c.building) << c.name;
    }
}

TEST(ZoneProjectBuilding, ARebuiltProjectGathersFourTenthsOfTheZonesPoints)
{
    BuildingRig rig;
    ZoneAction& well = rig.Project("well");
    // The record of destroyed projects goes by catalogue index. It must be set before points are
    // given: the zone's 1.0 point then counts as 1.0 * 0.4 = 0.4.
    rig.Local("Alpha").destroyed_previously.Add(well.index);
    rig.projects->StartAction(well, rig.Zone("Alpha"), Builder::Generic, -1, 0.0f);
    rig.projects->GiveBuildPoints(rig.fixture.Region(), *rig.fixture.world);
    EXPECT_FLOAT_EQ(rig.Local("Alpha").active[0].build_points, 0.4f);
}

TEST(ZoneProjectBuilding, AZoneLostToTheInsurgentsDropsItsProjectsAndGivesBuildersBackButNotStarts)
{
    BuildingRig rig;
    ZoneAction& well = rig.Project("well");
    rig.projects->AddBuilders(Builder::Rural, 1);
    rig.projects->StartAction(well, rig.Zone("Alpha"), Builder::Rural, -1, 0.0f);
    EXPECT_EQ(rig.Pool(Builder::Rural), 0);
    rig.Zone("Alpha").local().zone_rebel_control = true;
    // Setting the flag leaves the zone's list as it was; the loss is carried out when points are
    // given. The builder returns and the started mark is cleared, while max_fire_cap stays 9: the
    // start is spent.
    rig.projects->GiveBuildPoints(rig.fixture.Region(), *rig.fixture.world);
    EXPECT_TRUE(rig.Local("Alpha").active.empty());
    EXPECT_FALSE(rig.Local("Alpha").started.Get(well.index));
    EXPECT_EQ(rig.Pool(Builder::Rural), 1);
    EXPECT_EQ(well.max_fire_cap, 9);
}

TEST(ZoneProjectBuilding, AForcedProjectTakesNoBuilderAndGivesNoneBack)
{
    BuildingRig rig;
    // Only city_pump fits an urban zone, so there is one candidate. A forced start leaves the
    // starts at 10, where a builder's start would have made them 9.
    const auto forced = rig.projects->ForceBegin(rig.Zone("Bravo"), false, false, false, false, true,
        com::korvunworks::foundation::TechVariables::Tab::Civilian, true);
    ASSERT_NE(forced.started, nullptr);
    EXPECT_EQ(forced.candidates, 1);
    EXPECT_EQ(forced.started->action, &rig.Project("city_pump"));
    EXPECT_EQ(rig.Project("city_pump").max_fire_cap, 10);
    // Started on turn 10, the pump is done on turn 13, the fourth played. The pool must still be 0
    // afterwards, or completing a forced project would have created a builder.
    for (int turn = 0; turn < 4; ++turn)
        rig.Turn();
    LocalActions& bravo = rig.Local("Bravo");
    ASSERT_EQ(bravo.history.size(), 1u);
    EXPECT_TRUE(bravo.history[0].forced);
    EXPECT_EQ(rig.Pool(Builder::Generic), 0);
}

TEST(ZoneProjectBuilding, ARemoteZoneWithTwoProjectsIsOfferedNoMore)
{
    const std::string sheet = Sheet(kHeader,
        {
            R"("a","A","water_1","9","9","Water","a","a","Remote","10","")",
            R"("b","B","water_1","9","9","Water","b","b","Remote","10","")",
            R"("c","C","water_1","9","9","Water","c","c","Remote","10","")",
        });
    ProjectsRig rig(sheet);
    // Two projects are the most a remote zone takes, and those of generic builders count towards
    // it. The three rows share no family, so it is this limit that keeps "c" out. Foxtrot, the
    // other remote zone, is still free, which is why the remote list is not empty.
    rig.projects->StartAction(rig.Project("a"), rig.Zone("Charlie"), Builder::Generic, -1, 0.0f);
    rig.projects->StartAction(rig.Project("b"), rig.Zone("Charlie"), Builder::Generic, -1, 0.0f);
    const auto candidates = rig.projects->ComputeApplicableZones(rig.fixture.Region(), rig.Project("c"));
    for (const auto& list : candidates)
        for (const auto& [weight, zone] : list)
            EXPECT_NE(zone, &rig.Zone("Charlie")) << weight;
    EXPECT_FALSE(candidates[At(Builder::Remote)].empty());
}

TEST(ZoneProjectBuilding, AZoneBuildingOneProjectOfAFamilyIsOfferedNoOtherOfIt)
{
    const std::string sheet = TwoWellsOfOneFamily();
    struct Case {
        const char* name;
        bool forced;
    };
    for (const Case& c : { Case { "started by a builder", false }, Case { "forced", true } }) {
        ProjectsRig rig(sheet);
        rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
        Simulator::SetGameturn(10);
        // A forced start may pick either well, as both fit Delta; whichever it picks, the other
        // shares the action family "water" and must be refused there.
        if (c.forced) {
            ASSERT_NE(rig.projects
                          ->ForceBegin(rig.Zone("Delta"), false, false, false, false, true,
                              com::korvunworks::foundation::TechVariables::Tab::Civilian, true)
                          .started,
                nullptr)
                << c.name;
        } else {
            rig.projects->StartAction(rig.Project("well"), rig.Zone("Delta"), Builder::Generic, -1, 0.0f);
        }
        // Delta's reach would put it far ahead of the other rural zones.
        rig.Zone("Delta").local().gov_reach = 5.0f;
        rig.projects->AddBuilders(Builder::Rural, 1);
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        // Delta leads by weight yet still holds one project. The empty pool shows that the builder
        // was put to work in another zone instead of staying idle.
        EXPECT_EQ(rig.Local("Delta").active.size(), 1u) << c.name;
        EXPECT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], 0) << c.name << ": the builder went elsewhere";
    }
}

TEST(ZoneProjectBuilding, FamiliesReadOnEarlierTurnsOfferWhatAFreshReadingOffers)
{
    const std::string sheet = TwoWellsOfOneFamily();
    using Step = std::function<void(ProjectsRig&)>;
    // Apply with +1 records the well as completed in Delta without building it, and -1 takes that
    // back.
    const auto apply = [](int32_t dir) -> Step {
        return [dir](ProjectsRig& r) { r.Project("well").Apply(*r.projects, r.Zone("Delta"), dir); };
    };
    // The steps run after these helpers have returned, so they capture their arguments by value.
    // StartAction is told the project, zone and builder directly, which lets it start the well
    // although it is disabled for the builders' own choice.
    const auto start = [](const char* zone) -> Step {
        return [zone](ProjectsRig& r) {
            r.projects->StartAction(r.Project("well"), r.Zone(zone), Builder::Generic, -1, 0.0f);
        };
    };
    const auto cancel = [](const char* zone) -> Step {
        return [zone](ProjectsRig& r) {
            // A copy, because the builder kind is read after CancelAction, when the zone's list
            // need no longer hold the entry.
            LocalZoneAction running = r.Local(zone).active.at(0);
            EXPECT_TRUE(r.projects->CancelAction(running, r.Zone(zone), false));
            // The builder it gives back is sent home, so none but the rural one starts anything.
            r.projects->AddBuilders(running.builder, -1);
        };
    };
    const auto insurgents = [](const char* zone, int32_t count) -> Step {
        return [zone, count](ProjectsRig& r) { r.Zone(zone).local().rebel_rebel = count; };
    };
    struct Case {
        const char* name;
        std::vector<Step> steps; ///< made in turn before the rural builder is sent
        bool delta; ///< whether the deep well starts in Delta, the family's only zone it may not lack
    };
    // In the last three cases insurgents close Delta while its families change or should stay as
    // they are. Delta is passed over on that turn, so what was kept about it must neither lose the
    // running well nor miss its cancellation or completion.
    const std::vector<Case> cases {
        { "the well completed", { apply(+1) }, false },
        { "the well completed and undone", { apply(+1), apply(-1) }, true },
        { "nothing changed", {}, true },
        { "the well under way in Delta", { start("Delta") }, false },
        { "the well started in Delta and cancelled", { start("Delta"), cancel("Delta") }, true },
        { "the well under way in Alpha", { start("Alpha") }, true },
        { "insurgents in Delta", { insurgents("Delta", 3) }, false },
        { "the well under way in Delta while insurgents held it for a turn",
            { start("Delta"), insurgents("Delta", 3), insurgents("Delta", 0) }, false },
        { "the well cancelled in Delta while insurgents held it",
            { start("Delta"), insurgents("Delta", 3), cancel("Delta"), insurgents("Delta", 0) }, true },
        { "the well completed while insurgents held Delta",
            { insurgents("Delta", 3), apply(+1), insurgents("Delta", 0) }, false },
    };
    struct Outcome {
        std::string zone; ///< where the rural builder started the deep well
        int32_t nextDraw = 0;
    };
    // `kept`: a turn without builders follows each step, so the next turn reads the zones' families as kept.
    const auto play = [&sheet](const Case& c, bool kept) {
        ProjectsRig rig(sheet);
        rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
        // Both runs get the same seed, so a run that made more or fewer draws than the other shows
        // up in its next one.
        rig.projects->rng = std::make_shared<korvun::engine::Rand>(5);
        Simulator::SetGameturn(10);
        // Delta's reach puts it far ahead of the other rural zones.
        rig.Zone("Delta").local().gov_reach = 5.0f;
        // Disabled after reading, so the well keeps its place in the catalogue for the steps, but
        // builders are left with the deep well alone.
        rig.Project("well").disabled = true;
        const auto turn = [&rig] { rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world); };
        if (kept) turn();
        for (const Step& step : c.steps) {
            step(rig);
            if (kept) turn();
        }
        // Added only now, so the turns between the steps could not spend it.
        rig.projects->AddBuilders(Builder::Rural, 1);
        turn();
        Outcome outcome;
        // Names are joined, so a second start would give something like "DeltaEcho", which matches
        // no single zone.
        for (ZoneController* zone : rig.fixture.world->zones)
            for (const LocalZoneAction& running : rig.projects->Of(*zone).active)
                if (running.action == &rig.Project("deep_well")) outcome.zone += zone->ident();
        outcome.nextDraw = rig.projects->rng->RandomInt(0, 1 << 30);
        return outcome;
    };
    // The same case is played with and without turns in between. Equal zones and equal next draws
    // show that families kept from earlier turns lead to the same result as a new reading. The
    // checks after that hold the shared answer to the expected one, as both runs could be wrong
    // alike.
    for (const Case& c : cases) {
        const Outcome kept = play(c, true);
        const Outcome fresh = play(c, false);
        EXPECT_EQ(kept.zone, fresh.zone) << c.name;
        EXPECT_EQ(kept.nextDraw, fresh.nextDraw) << c.name << ": the same draws were made";
        EXPECT_FALSE(kept.zone.empty()) << c.name << ": the deep well started somewhere";
        EXPECT_EQ(kept.zone == "Delta", c.delta) << c.name << ": Delta is offered the family it lacks";
    }
}

TEST(ZoneProjectBuilding, AProjectWaitingForAnInitiativeStartsOnTheTurnAfterTheInitiativeIsApplied)
{
    struct Case {
        const char* name;
        std::vector<std::string> needed; ///< the well's required initiatives, besides its own
        std::map<std::string, bool> card; ///< the card's initiatives besides water_1: applied or not
        bool startsBefore; ///< on the turn before the card's initiatives below are applied
        bool startsAfter;
    };
    const std::vector<Case> cases {
        { "needing none but its own", {}, {}, true, true },
        { "needing one not applied", { "wells" }, { { "wells", false } }, false, true },
        { "needing two, one applied", { "wells", "pumps" }, { { "wells", true }, { "pumps", false } }, false, true },
        { "needing one the card lacks", { "wells" }, {}, false, false },
    };
    for (const Case& c : cases) {
        BuildingRig rig;
        test_support::LogCapture log;
        ZoneAction& well = rig.Project("well");
        // These come on top of water_1, which the rig has already put on the card as applied.
        well.techs_required = c.needed;
        for (const auto& [ident, applied] : c.card)
            rig.card.initiatives[ident] = { applied, com::korvunworks::foundation::TechVariables::Tab::Civilian };
        rig.projects->AddBuilders(Builder::Rural, 1);
        rig.Turn();
        EXPECT_EQ(rig.Pool(Builder::Rural) == 0, c.startsBefore) << c.name;
        // Only entries the card has are applied, so the initiative it lacks stays absent and the
        // well of the last case does not start on the second turn either.
        for (auto& [ident, initiative] : rig.card.initiatives)
            initiative.applied = true;
        rig.Turn();
        // A well begun on turn 10 is still under way after turn 11, so its builder is not back yet
        // and the pool stays 0 in the first case as well.
        EXPECT_EQ(rig.Pool(Builder::Rural) == 0, c.startsBefore || c.startsAfter) << c.name;
        int32_t wells = 0;
        for (ZoneController* zone : rig.fixture.world->zones)
            for (const LocalZoneAction& running : rig.projects->Of(*zone).active)
                if (running.action == &well) ++wells;
        EXPECT_EQ(wells, c.startsBefore || c.startsAfter ? 1 : 0) << c.name;
        // The warning is expected in the last case alone; an initiative that is on the card but
        // not applied is no reason for it.
        EXPECT_EQ(log.CountContaining("Warning", "uses tech 'wells' which doesn't exist") > 0,
            c.card.empty() && !c.needed.empty())
            << c.name << ": a missing initiative is reported";
    }
}

TEST(ZoneProjectBuilding, AFamilyWhoseBuildersOfAKindAreAtTheirMostIsOfferedNoMoreOfThatKind)
{
    // A rural builder builds a well in Alpha: its build family "wells" and action family "water" each hold one.
    const std::string sheet = Sheet(kHeader,
        {
            R"("well","Well","water_1","9","9","Water","water","wells","Rural","10","")",
            R"("same_build","Deep well","water_1","9","9","Water","deep","wells","Rural","10","")",
            R"("same_action","Pump","water_1","9","9","Water","water","pumps","Rural","10","")",
            R"("neither","Clinic","water_1","9","9","Health","clinic","clinics","Rural","10","")",
        });
    struct Case {
        const char* project;
        bool started;
    };
    for (const Case& c : { Case { "same_build", false }, Case { "same_action", false }, Case { "neither", true } }) {
        ProjectsRig rig(sheet);
        rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
        // Makes the action family as strict as the build family, which takes one builder of a kind
        // by default.
        rig.projects->max_builders_per_action_family[At(Builder::Rural)] = 1;
        Simulator::SetGameturn(10);
        // A turn before reads the families' builders while none works.
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        rig.projects->AddBuilders(Builder::Rural, 1);
        rig.projects->StartAction(rig.Project("well"), rig.Zone("Alpha"), Builder::Rural, -1, 0.0f);
        // The well has used the first builder, so this one is free while both families of the well
        // are full. The limits count builders over the whole map: Delta and Echo are empty, and
        // still neither same_build nor same_action may start there.
        rig.projects->AddBuilders(Builder::Rural, 1);
        // Only the case's project can take the free builder: "well" is at its build family's most too.
        for (const char* other : { "same_build", "same_action", "neither" })
            if (std::string(other) != c.project) rig.Project(other).disabled = true;
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        int32_t starts = 0;
        for (ZoneController* zone : rig.fixture.world->zones)
            for (const LocalZoneAction& running : rig.projects->Of(*zone).active)
                if (running.action == &rig.Project(c.project)) ++starts;
        EXPECT_EQ(starts, c.started ? 1 : 0) << c.project;
        EXPECT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], c.started ? 0 : 1) << c.project;
    }
}

TEST(ZoneProjectBuilding, AFamilysBuildersCountedOnAnEarlierTurnFollowEveryStartAndEveryReturn)
{
    // "well" and "pump" share the action family "water", which takes at most one rural builder.
    const std::string sheet = Sheet(kHeader,
        {
            R"("well","Well","water_1","9","9","Water","water","wells","Rural","10","")",
            R"("pump","Pump","water_1","9","9","Water","water","pumps","Rural","10","")",
        });
    struct Case {
        const char* name;
        std::function<void(ProjectsRig&)> meanwhile; ///< after the well started in Alpha
        bool pumpStarts;
    };
    const auto play = [&sheet](const Case& c, bool counted) {
        ProjectsRig rig(sheet);
        rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
        rig.projects->max_builders_per_action_family[At(Builder::Rural)] = 1;
        Simulator::SetGameturn(10);
        // `counted`: a turn without builders counts the families' builders first, so the writes below must keep
        // the counts it read in step.
        if (counted) rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        rig.projects->AddBuilders(Builder::Rural, 1);
        // This start must raise the family's count at once, and a cancellation or loss that
        // follows must lower it again, also in the run that counted while no builder worked.
        rig.projects->StartAction(rig.Project("well"), rig.Zone("Alpha"), Builder::Rural, -1, 0.0f);
        c.meanwhile(rig);
        // Otherwise a returned builder could start the well again and take the family's one place
        // from the pump.
        rig.Project("well").disabled = true;
        // After a cancellation or loss this makes two free builders, yet only one pump may start,
        // since the family takes one.
        rig.projects->AddBuilders(Builder::Rural, 1);
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        int32_t pumps = 0;
        for (ZoneController* zone : rig.fixture.world->zones)
            for (const LocalZoneAction& running : rig.projects->Of(*zone).active)
                if (running.action == &rig.Project("pump")) ++pumps;
        return pumps;
    };
    const auto cancelled = [](ProjectsRig& rig) {
        LocalZoneAction running = rig.Local("Alpha").active.at(0);
        EXPECT_TRUE(rig.projects->CancelAction(running, rig.Zone("Alpha"), false));
    };
    // Points are given while insurgents hold Alpha, which is what drops the well and frees its
    // builder. Alpha stays lost, so the pump must find another rural zone.
    const auto lost = [](ProjectsRig& rig) {
        rig.Zone("Alpha").local().zone_rebel_control = true;
        rig.projects->GiveBuildPoints(rig.fixture.Region(), *rig.fixture.world);
    };
    for (const Case& c : { Case { "the well still under way", [](ProjectsRig&) {}, false },
             Case { "the well cancelled", cancelled, true }, Case { "the well lost with its zone", lost, true } }) {
        const int32_t counted = play(c, true);
        EXPECT_EQ(counted, play(c, false)) << c.name << ": as a count made afresh";
        EXPECT_EQ(counted, c.pumpStarts ? 1 : 0) << c.name;
    }
}

TEST(ZoneProjectBuilding, WhatAZoneGainsBetweenTurnsIsOfferedOnTheNextTurn)
{
    // A well is built nowhere by builders; an oasis well needs the zone's tag, irrigation a completed well.
    const std::string sheet = Sheet(kHeader + ",\"tag_have_all\",\"actions_required\",\"actions_prohibited\"",
        {
            R"("well","Well","water_1","9","9","Water","water","wells","Rural","10","","","","")",
            R"("oasis_well","Oasis well","water_1","9","9","Water","oasis","oases","Rural","10","","oasis","","")",
            R"("irrigation","Irrigation","water_1","9","9","Water","fields","fields","Rural","10","","","well","")",
            R"("pasture","Pasture","water_1","9","9","Water","herds","herds","Rural","10","","","","dam")",
            R"("dam","Dam","water_1","9","9","Water","dams","dams","Rural","10","","","","")",
        });
    struct Case {
        const char* name;
        const char* project; ///< the one project Delta is offered once the change is made
        std::function<void(ProjectsRig&)> before; ///< what stands on the first turn, none when nothing
        std::function<void(ProjectsRig&)> change; ///< made between the two turns
    };
    const std::vector<Case> cases {
        { "the tag the project needs", "oasis_well", nullptr,
            [](ProjectsRig& r) { r.Zone("Delta").tags.push_back("oasis"); } },
        { "the tag the project needs, gained on a turn insurgents closed the zone", "oasis_well", nullptr,
            [](ProjectsRig& r) {
                // The tag arrives while three insurgents close Delta, and a turn is played in that
                // state. Once they are gone, the tag must be seen although the zone was refused on
                // the turn it came.
                ZoneSimulate& delta = r.Zone("Delta").local();
                delta.rebel_rebel = 3;
                r.Zone("Delta").tags.push_back("oasis");
                r.projects->CommenceNewActions(r.fixture.Region(), *r.fixture.world);
                delta.rebel_rebel = 0;
            } },
        { "the tag the project needs, gained on a turn the zone's reach refused the project", "oasis_well", nullptr,
            [](ProjectsRig& r) {
                // Here the refusal comes from the reach: 0 is below the 0.25 the project asks for,
                // and the later 0.5 is above it. The tag gained meanwhile must count on the next
                // turn all the same.
                ZoneSimulate& delta = r.Zone("Delta").local();
                delta.gov_reach = 0.0f;
                r.Project("oasis_well").min_gov_reach_req = 0.25f;
                r.Zone("Delta").tags.push_back("oasis");
                r.projects->CommenceNewActions(r.fixture.Region(), *r.fixture.world);
                delta.gov_reach = 0.5f;
            } },
        { "a tag that is written in place of one the project refuses", "oasis_well",
            [](ProjectsRig& r) {
                // Delta holds the tag the project needs and one it refuses. The change overwrites
                // the second, so there are two tags before and after, and a look at their number
                // alone would miss it.
                r.Zone("Delta").tags.push_back("oasis");
                r.Zone("Delta").tags.push_back("salt");
                r.Project("oasis_well").tag_have_not = { "salt" };
            },
            [](ProjectsRig& r) { r.Zone("Delta").tags.back() = "sand"; } },
        { "the project its rules require", "irrigation", nullptr,
            [](ProjectsRig& r) { r.Project("well").Apply(*r.projects, r.Zone("Delta"), +1); } },
        { "the loss of the project its rules prohibit", "pasture",
            [](ProjectsRig& r) {
                // The dam has to stand in all three rural zones, or the pasture would start in one
                // of them on the first turn. Only Delta's is then undone.
                for (const char* zone : { "Alpha", "Delta", "Echo" })
                    r.Project("dam").Apply(*r.projects, r.Zone(zone), +1);
            },
            [](ProjectsRig& r) { r.Project("dam").Apply(*r.projects, r.Zone("Delta"), -1); } },
    };
    for (const Case& c : cases) {
        ProjectsRig rig(sheet);
        rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
        Simulator::SetGameturn(10);
        // The list names the sheet's rows in full; a row left out here would stay open to the
        // builder and could take it.
        for (const char* other : { "well", "oasis_well", "irrigation", "pasture", "dam" })
            if (std::string(other) != c.project) rig.Project(other).disabled = true;
        // An empty std::function tests as false; calling it would throw.
        if (c.before) c.before(rig);
        rig.projects->AddBuilders(Builder::Rural, 1);
        // The first turn asks every rural zone and keeps what it learnt; none may take the project yet.
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        // The builder must still be free here, or the second turn could start nothing and the
        // checks on Delta would say little.
        ASSERT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], 1) << c.name << ": started too early";
        c.change(rig);
        // The change reached Delta alone, so the other rural zones still refuse the project and
        // the builder can only go there.
        rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
        const LocalActions& delta = rig.Local("Delta");
        ASSERT_EQ(delta.active.size(), 1u) << c.name;
        EXPECT_EQ(delta.active[0].action, &rig.Project(c.project)) << c.name;
        EXPECT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], 0) << c.name;
    }
}

TEST(ZoneProjectBuilding, ProjectsReadIntoTheCatalogueAfterATurnAreOfferedOnTheNext)
{
    ProjectsRig rig(Sheet(kHeader, { R"("well","Well","water_1","9","9","Water","water","wells","Rural","10","")" }));
    rig.projects->global_builder_pool[At(Builder::Simple)] = 0;
    Simulator::SetGameturn(10);
    // The first turn keeps the zones it weighed for the well, by the well's place in the catalogue.
    rig.projects->AddBuilders(Builder::Rural, 1);
    rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
    ASSERT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], 0);
    korvun::engine::CSVContainer more(
        Sheet(kHeader,
            {
                R"("pump","Pump","water_1","9","9","Water","pump","pumps","Urban","10","")",
                R"("deep_well","Deep well","water_1","9","9","Water","deep","deep","Rural","10","")",
            }),
        "more projects", true, 0);
    // Reading adds to the catalogue and keeps the well, which is still under way. One new row is
    // for urban zones and one for rural ones, so zones kept under the wrong place could send a
    // builder where it cannot work, which the zone check in the loop below would show.
    rig.projects->InitWithCSV(more);
    rig.projects->AddBuilders(Builder::Rural, 1);
    rig.projects->AddBuilders(Builder::Urban, 1);
    rig.projects->CommenceNewActions(rig.fixture.Region(), *rig.fixture.world);
    std::map<std::string, std::string> builtIn;
    for (ZoneController* zone : rig.fixture.world->zones)
        for (const LocalZoneAction& running : rig.projects->Of(*zone).active) {
            // Checked before the write, which would otherwise replace the first zone of a project
            // started twice without a trace.
            EXPECT_FALSE(builtIn.contains(running.action->ident)) << running.action->ident << " twice";
            builtIn[running.action->ident] = zone->ident();
            EXPECT_TRUE(ZoneActions::CanZoneUseBuilder(*zone, running.builder)) << zone->ident();
        }
    // Stops the test before the lookups below, which would insert an empty zone name for a project
    // that did not start.
    ASSERT_EQ(builtIn.size(), 3u);
    EXPECT_EQ(builtIn["pump"], "Bravo");
    EXPECT_EQ(rig.Zone(builtIn["deep_well"]).core_zone_type, CoreZoneType::Rural);
    EXPECT_EQ(rig.projects->global_builder_pool[At(Builder::Rural)], 0);
    EXPECT_EQ(rig.projects->global_builder_pool[At(Builder::Urban)], 0);
}

TEST(ZoneProjectBuilding, CancellingTwiceIsRefusedWithItsReason)
{
    BuildingRig rig;
    LocalZoneAction& started
        = rig.projects->StartAction(rig.Project("well"), rig.Zone("Alpha"), Builder::Generic, -1, 0);
    // Both calls use this copy, as the first cancellation may take away the entry that the
    // reference points at.
    LocalZoneAction copy = started;
    EXPECT_TRUE(rig.projects->CancelAction(copy, rig.Zone("Alpha"), true));
    // Capturing starts after the first cancellation, so the warning can only come from the second.
    test_support::LogCapture log;
    EXPECT_FALSE(rig.projects->CancelAction(copy, rig.Zone("Alpha"), true));
    EXPECT_TRUE(log.Contains("Warning", "Canceling already canceled action 'well'"));
}

} // namespace
} // namespace korvun::game::projects::test
