/*
 * Checks the table of marked members, which gives chosen fields a title, category and description,
 * and the dump that logs them for an object. The table is looked up by type name and member name,
 * both as strings. The dump is run on a small local struct that offers its fields through Reflect,
 * and its output is read back from a log capture.
 */
#include "customscenarios/CreatorVariable.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::engine::test {
namespace {

/// Stands for the zone state of the world, which lives in a library above this one: the dump goes by the type's
/// own name.
struct ZoneSimulate {
    bool rebels_present = true;
    float unmarked = 3.0f;
    void Reflect(eng::Fields& f)
    {
        // The names given here are the keys for the lookup, so they must match the member names in
        // the table.
        f.Add("rebels_present", rebels_present);
        f.Add("unmarked", unmarked);
    }
};

TEST(CreatorVariableTest, TheFourMarkedMembersCarryTheirTitlesCategoriesAndDescriptions)
{
    struct Case {
        const char* type;
        const char* member;
        const char* title;
        CreatorVariable::Category category;
        const char* description;
    };
    const Case cases[] = {
        { "WorldSimulation", "dollar_currency", "Currency", CreatorVariable::Category::Cat3,
            "The spendable currency within the game" },
        { "ZoneSimulate", "rebels_present", "Rebels Present", CreatorVariable::Category::Cat2,
            "This is where rebels are found" },
        { "WorldController", "nexus", "HQ", CreatorVariable::Category::Cat1, "" },
        { "ZoneController", "simulation", "Zone Simulation", CreatorVariable::Category::Cat1,
            "The simulation logic for this zone" },
    };
    // With the count equal and each row found below, an extra mark added to the table fails here
    // until it gets a row.
    ASSERT_EQ(CreatorVariable::Marked().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const CreatorVariable* mark = CreatorVariable::Find(c.type, c.member);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->Title, c.title);
        EXPECT_EQ(mark->Cat, c.category);
        EXPECT_EQ(mark->Description, c.description);
        EXPECT_TRUE(mark->Modifiable);
    }
    // A known type with a member that has no mark gives null.
    EXPECT_EQ(CreatorVariable::Find("ZoneSimulate", "unmarked"), nullptr);
}

TEST(CreatorVariableTest, TheDumpLogsEachMarkedMemberWithItsValue)
{
    ZoneSimulate zone;
    // The capture has to exist before the dump runs, or the lines would be missed.
    test_support::LogCapture log;
    CreatorVariable::GetAttributes(zone);
    // The whole list is compared, so a line logged for the unmarked field would fail the test too.
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> {
            "Rebels Present", "1", "This is where rebels are found", "rebels_present has the value: True" }));
}

} // namespace
} // namespace korvun::engine::test
