// The front end's set-up choices as korvun-sim's options: the advisors, the operation's name and the simulation.
#include "tests/apps/korvun-sim/SimRun.h"

#include "game/app/tables/Staff.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::sim::test {
namespace {

using korvun::game::Staff;
using korvun::game::StaffCategory;

/// An advisor of the expansion's category of that slot.
const Staff& Expansion(size_t slot, size_t member = 0)
{
    // Slot and member count from 0, and neither is checked here, so a caller has to name a slot
    // and a member that the table holds.
    return *Staff::GetStaffCategories(static_cast<int32_t>(StaffCategory::CategoryType::TARVEN))[slot]->staff[member];
}

TEST(KorvunSimSetupChoicesTest, TheAdvisorsTheNameAndTheSimulationGoIntoTheGameAndItsSummary)
{
    const Staff& first = Expansion(0);
    const Staff& second = Expansion(3);
    struct Case {
        std::string options;
        std::vector<std::string> advisors;
        std::string name;
        bool realistic;
    };
    // The middle case gives one advisor by name and the other by ordinal, and expects both names
    // back in ascending ordinal order, whichever was typed first. Its operation name loses the
    // outer spaces and the braces, so "  Quiet {Harvest}  " comes back as "Quiet Harvest". The
    // last case shows that an empty advisor list hires nobody and is not an error.
    const Case cases[] = {
        { "", {}, "Hopeful Dawn", true },
        { "--advisors '" + first.name + "," + std::to_string(second.ordinal)
                + "' --operation-name '  Quiet {Harvest}  '" + " --realistic no",
            { first.ordinal < second.ordinal ? first.name : second.name,
                first.ordinal < second.ordinal ? second.name : first.name },
            "Quiet Harvest", false },
        { "--advisors '' --realistic yes", {}, "Hopeful Dawn", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 1 " + c.options);
        // A run that fails has no summary on its last line, so the test stops here instead of
        // handing the parser other text.
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
        EXPECT_EQ(summary.at("advisors").get<std::vector<std::string>>(), c.advisors);
        EXPECT_EQ(summary.at("operation_name"), c.name);
        EXPECT_EQ(summary.at("realistic"), c.realistic);
    }
}

TEST(KorvunSimSetupChoicesTest, ChoicesTheScreensWouldRefuseAreRefusedWithTheirReason)
{
    // Two members of one slot, which forces the clash. Index 2 here is the "slot 3 of 6" of the
    // expected reason, which counts from 1.
    const Staff& one = Expansion(2, 0);
    const Staff& other = Expansion(2, 1);
    struct Case {
        std::string options;
        std::string reason;
    };
    // A doubled comma and a single trailing comma are told apart: the first leaves an empty entry,
    // the second an unfinished list.
    const Case cases[] = {
        { "--advisors 'Court Jester'", "no advisor \"Court Jester\"" },
        { "--advisors '" + one.name + "," + other.name + "'",
            "--advisors: " + one.name + " and " + other.name + " both take slot 3 of 6; hire one advisor a slot" },
        { "--advisors '" + one.name + ",,'", "names an empty advisor" },
        { "--advisors '" + one.name + ",'", "ends with a comma" },
        { "--operation-name '{}<>'", "--operation-name \"{}<>\" has nothing left once cleaned" },
        { "--realistic maybe", "\"maybe\" is not yes or no" },
        { "--load /nonexistent/a.vesko.save --advisors '" + one.name + "'",
            "--load goes on with the saved game's own advisors" },
        { "--official-scenario UltraMegaBrutal --map FLOODPLAINS --realistic no",
            "arcade play is for standard games only" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The official scenario case names its own map, so it goes without the fixture level.
        const std::string level = c.options.starts_with("--official") ? "" : "--level " + FixtureLevel() + " ";
        const SimRun run = RunSim(level + "--turns 1 " + c.options);
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // The summary starts with the map, so its absence shows that no game was played.
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos);
    }
}

} // namespace
} // namespace korvun::sim::test
