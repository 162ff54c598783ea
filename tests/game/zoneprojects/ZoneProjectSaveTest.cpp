/*
 * Builds a small played game, serializes it into a save context and reads it back into a freshly
 * built rig, comparing file bytes as well as single fields. One helper both writes and reads,
 * since the context handed to it decides the direction. The loading tests cover a save of the
 * current version, a V3 save, and a save naming a project that the loading rig's sheet lacks. The
 * turn number is global to the simulator, so building the played game sets it for the whole
 * process.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "game/world/Simulator.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvun::game::projects::test {
namespace {

using korvun::engine::LoadContext;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;

// The two rows below fill these nine columns in order: the well costs 9, takes at least 5 turns
// and has a fire cap of 6, against 2, 3 and 4 for the school.
const std::string kHeader = "\"ident\",\"short_name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\","
                            "\"priority_type\",\"action_family\",\"build_family\",\"max_fire_cap\"";
const std::string kWell = R"("well","Well","water_1","9","5","Water","water","water","6")";
const std::string kSchool = R"("school","School","water_1","2","3","Education","edu","edu","4")";

/// The zone records in the world's order and then the chapter, as the world writes them.
void SerializeAll(ProjectsRig& rig, korvun::engine::Context& context)
{
    // Saving and loading share this loop, so a zone's record is read at the place where it was
    // written as long as both rigs hold their zones in the same order.
    for (ZoneController* zone : rig.fixture.world->zones)
        rig.projects->Of(*zone).Serialize(context, context.phase);
    rig.projects->Serialize(context, context.phase);
}

// Serializes into a fresh context on each call, so two rigs can be compared as whole files. That
// also catches a difference in a field that no expectation names.
std::vector<uint8_t> Bytes(ProjectsRig& rig, SerializationVersion version)
{
    SaveContext save(version, false);
    SerializeAll(rig, save);
    return save.ToFileBytes();
}

/// A game with a well under construction in Alpha, a school completed in Bravo and Bravo asking for water.
std::unique_ptr<SaveContext> PlayedGame(SerializationVersion version, std::vector<uint8_t>* bytes = nullptr)
{
    ProjectsRig rig(Sheet(kHeader, { kWell, kSchool }));
    // Two rural builders enter the pool and the well takes one, hence the pool of 1 expected after
    // loading. The start turn 9 is passed in and differs from the current turn 12, so a load that
    // stamped the current turn would be noticed.
    Simulator::SetGameturn(12);
    rig.projects->AddBuilders(Builder::Rural, 2);
    rig.projects->StartAction(rig.Project("well"), rig.Zone("Alpha"), Builder::Rural, 9, 3.5f);
    ZoneAction& school = rig.Project("school");
    // Completes the school without going through StartAction, so the history entry the tests look
    // for is added by hand.
    school.Apply(*rig.projects, rig.Zone("Bravo"), +1);
    rig.Local("Bravo").history.push_back({ 11, &school, true, true });
    LocalActions& bravo = rig.Local("Bravo");
    bravo.priority_water.target = 3.0f;
    // A value on a priority that is not the active one: a current save has to bring 0.5 back,
    // while a V3 save leaves 0.
    bravo.priority_security.actual = 0.5f;
    rig.projects->BeginPriority(rig.Zone("Bravo"), bravo.priority_water);
    auto save = std::make_unique<SaveContext>(version, false);
    SerializeAll(rig, *save);
    // The rig is serialized a second time into a context of its own, so the comparison relies on
    // saving leaving the game unchanged.
    if (bytes != nullptr) *bytes = Bytes(rig, version);
    return save;
}

TEST(ZoneProjectSaves, AGameReadsBackToTheSameProjectsPoolsAndPriorities)
{
    std::vector<uint8_t> saved;
    const std::unique_ptr<SaveContext> save = PlayedGame(korvun::engine::CurrentSerializationVersion, &saved);

    ProjectsRig rig(Sheet(kHeader, { kWell, kSchool }));
    LoadContext load(*save);
    ASSERT_FALSE(load.LoadError().HasError()) << load.LoadError().ErrorText();
    SerializeAll(rig, load);
    // Saving the loaded game again has to give the same file, byte for byte.
    EXPECT_EQ(Bytes(rig, korvun::engine::CurrentSerializationVersion), saved);

    LocalActions& alpha = rig.Local("Alpha");
    ASSERT_EQ(alpha.active.size(), 1u);
    EXPECT_EQ(alpha.active[0].action, &rig.Project("well"));
    EXPECT_EQ(alpha.active[0].start_turn, 9);
    EXPECT_FLOAT_EQ(alpha.active[0].build_points, 3.5f);
    EXPECT_EQ(rig.projects->global_builder_pool[static_cast<size_t>(Builder::Rural)], 1);
    EXPECT_EQ(rig.projects->active_build_families[static_cast<size_t>(Builder::Rural)]["water"], 1);
    LocalActions& bravo = rig.Local("Bravo");
    EXPECT_EQ(bravo.active_priority, &bravo.priority_water);
    EXPECT_FLOAT_EQ(bravo.priority_security.actual, 0.5f);
    EXPECT_TRUE(bravo.completed.Get(rig.Project("school").index));
    EXPECT_TRUE(bravo.families.Contains("edu"));
    ASSERT_EQ(bravo.history.size(), 1u);
    EXPECT_TRUE(bravo.history[0].forced);
    EXPECT_EQ(rig.projects->active_priorities.GetOrDefault(PriorityType::Water, 0), 1);

    // The clock's set-up runs again for a loaded game; the counts still match the zones.
    rig.projects->Setup(rig.fixture.Region(), *rig.fixture.world, LoadPhase::SpawningPrimary);
    EXPECT_EQ(rig.projects->active_priorities.GetOrDefault(PriorityType::Water, 0), 1);
    // Bravo alone asks for water, so the other zones count under None: zone count minus one.
    // Counting on top of the loaded numbers would give 2 for Water above.
    EXPECT_EQ(rig.projects->active_priorities.GetOrDefault(PriorityType::None, 0),
        static_cast<int32_t>(rig.fixture.world->zones.size()) - 1);
}

// Bravo was saved asking for water and with a security value of 0.5. Under V3 neither comes back,
// so the loaded zone keeps the none priority and the 0 it was constructed with.
TEST(ZoneProjectSaves, AnEarlySaveKeepsTheConstructorPrioritiesAndHasNoStartedBits)
{
    const std::unique_ptr<SaveContext> save = PlayedGame(SerializationVersion::V3);
    ProjectsRig rig(Sheet(kHeader, { kWell, kSchool }));
    LoadContext load(*save);
    ASSERT_FALSE(load.LoadError().HasError()) << load.LoadError().ErrorText();
    SerializeAll(rig, load);
    LocalActions& bravo = rig.Local("Bravo");
    EXPECT_EQ(bravo.active_priority, &bravo.priority_none);
    EXPECT_FLOAT_EQ(bravo.priority_security.actual, 0.0f);
    EXPECT_FALSE(bravo.history.at(0).forced) << "saves before version 4 carry no forced flag";
    // Only the restarted well sets its bit again.
    EXPECT_TRUE(rig.Local("Alpha").started.Get(rig.Project("well").index));
    EXPECT_FALSE(bravo.started.Get(rig.Project("school").index));
}

TEST(ZoneProjectSaves, AProjectTheGameNoLongerHasIsSkippedAndTheRestStaysInStep)
{
    const std::unique_ptr<SaveContext> save = PlayedGame(korvun::engine::CurrentSerializationVersion);
    // The well's row is left out here although the save holds a well under construction.
    ProjectsRig rig(Sheet(kHeader, { kSchool }));
    test_support::LogCapture log;
    LoadContext load(*save);
    ASSERT_FALSE(load.LoadError().HasError()) << load.LoadError().ErrorText();
    SerializeAll(rig, load);
    EXPECT_TRUE(log.Contains("Warning", "Can't find action 'well' during deserialization. Creating dummy at hoc."));
    EXPECT_TRUE(log.Contains("Warning", "Can't find action 'well' during local action deserialization."));
    EXPECT_TRUE(rig.Local("Alpha").active.empty());
    // The pool was saved after the well took its builder and is read as it stands: dropping the
    // well does not hand the builder back, which would make 2.
    EXPECT_EQ(rig.projects->global_builder_pool[static_cast<size_t>(Builder::Rural)], 1);
    // The well's row had 6, so the 4 shows that the school still carries its own number after the
    // well's record was passed over.
    EXPECT_EQ(rig.Project("school").max_fire_cap, 4);
}

} // namespace
} // namespace korvun::game::projects::test
