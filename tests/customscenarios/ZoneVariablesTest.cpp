/*
 * Checks how zones are loaded from and saved to zones.json, how AllZonesVariables answers lookups
 * and resets its entries, and how the attribute table of ZoneVariables lines up with its reflected
 * fields. The file tests go through a fixture that writes JSON text into a temporary folder and
 * loads it from there. The other tests work in memory on lists they size themselves. Helpers that
 * scramble fields and list the differing ones let a test cover a whole entry without naming its
 * fields.
 */
#include "customscenarios/ZoneVariables.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "tests/customscenarios/GroupFieldChecks.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace com::korvunworks::foundation;
using customscenarios_test::AsJson;
using customscenarios_test::Carries;
using customscenarios_test::FieldsThatDiffer;
using customscenarios_test::ScrambleEveryField;
using customscenarios_test::WriteText;

/// A scenario folder holding only a zones file.
class ZonesFileTest : public ::testing::Test {
protected:
    std::string Root() const { return m_folder.Path().string(); }

    // The text must be on disk before the load starts. AllZonesVariables::Load takes the folder,
    // not the file, and returns something callable: the second pair of parentheses yields the
    // Error<>.
    Error<> Load(std::string_view text, AllZonesVariables& zones)
    {
        WriteText(m_folder.Path() / "zones.json", text);
        return zones.Load(Root())();
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. After a failed load the zones are still returned, so callers check the size
    // before indexing.
    AllZonesVariables Loaded(std::string_view text)
    {
        AllZonesVariables zones;
        const Error<> result = Load(text, zones);
        EXPECT_FALSE(result.HasError()) << result.ErrorText();
        return zones;
    }

private:
    // GoogleTest builds a new fixture for each test, so each one gets a folder object of its own.
    test_support::TempFolder m_folder { "scenario-zones" };
};

TEST_F(ZonesFileTest, EmptyObjectLoadsNoZones)
{
    AllZonesVariables zones = Loaded("{}");
    EXPECT_TRUE(zones.zones.empty());
    EXPECT_FALSE(zones.GetZoneVariables(0).has_value());
}

TEST_F(ZonesFileTest, EntryLeavingOutPopulationStartsWithAHundredPeople)
{
    AllZonesVariables zones = Loaded(R"({"zones": [{"r2rr": 3}, {}]})");
    ASSERT_EQ(zones.zones.size(), 2u);
    EXPECT_EQ(zones.zones[0].initial_population, 100);
    EXPECT_EQ(zones.zones[0].r2rr, 3);
    // A default-constructed zone is the yardstick: the empty entry {} must match it in every field
    // the helper compares.
    ZoneVariables fresh;
    EXPECT_EQ(FieldsThatDiffer(zones.zones[1], fresh), std::vector<std::string> {});
}

TEST_F(ZonesFileTest, LongZoneNameIsCutToTwentyCharacters)
{
    // The name has 27 characters. "Northern Highlands " takes 19 of the 20 allowed, so one letter
    // of the last word survives.
    AllZonesVariables zones = Loaded(R"({"zones": [{"real_zone_name": "Northern Highlands Province"}]})");
    ASSERT_EQ(zones.zones.size(), 1u);
    EXPECT_EQ(zones.zones[0].real_zone_name, "Northern Highlands P");
}

TEST_F(ZonesFileTest, ControlValueOutsideTheListIsKept)
{
    AllZonesVariables zones = Loaded(R"({"zones": [{"zone_control": 7}]})");
    ASSERT_EQ(zones.zones.size(), 1u);
    // Compared as a number because 7 has no named value to compare with; the load neither refuses
    // nor replaces it.
    EXPECT_EQ(static_cast<int64_t>(zones.zones[0].zone_control), 7);
}

TEST_F(ZonesFileTest, EntryThatIsNotAnObjectIsRefusedNamingTheFile)
{
    // Three wrong shapes: a number after a good entry, a null entry, and an object where the list
    // belongs. One good entry does not rescue the load.
    for (const char* text : { R"({"zones": [{"r2rr": 2}, 5]})", R"({"zones": [null]})", R"({"zones": {"r2rr": 2}})" }) {
        SCOPED_TRACE(text);
        AllZonesVariables zones;
        const Error<> result = Load(text, zones);
        ASSERT_TRUE(result.HasError());
        EXPECT_NE(result.ErrorText().find("zones.json"), std::string::npos) << result.ErrorText();
        EXPECT_NE(result.ErrorText().find("zones"), std::string::npos) << result.ErrorText();
    }
}

TEST_F(ZonesFileTest, EveryEntryComesBackAsSaved)
{
    AllZonesVariables saved;
    saved.zones.resize(3);
    for (size_t i = 0; i < saved.zones.size(); ++i) {
        ScrambleEveryField(saved.zones[i]);
        // Set after the scramble, which would otherwise overwrite them. Populations of 2000, 4000
        // and 6000 and the numbered names tell the entries apart, so a changed order shows up. The
        // names stay under the 20-character cut.
        saved.zones[i].initial_population = 2000 * static_cast<int32_t>(i + 1);
        saved.zones[i].real_zone_name = "Zone " + std::to_string(i);
    }
    ASSERT_FALSE(saved.Save(Root())().HasError());

    AllZonesVariables loaded;
    const Error<> result = loaded.Load(Root())();
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    EXPECT_EQ(AsJson(loaded), AsJson(saved));
}

TEST(AllZonesVariablesTest, ZoneVariablesAnswersOnlyInsideTheList)
{
    AllZonesVariables zones;
    zones.zones.resize(2);
    zones.zones[1].r2rr = 4;
    // With two entries the valid indexes are 0 and 1, so this tries the nearest index on either
    // side.
    EXPECT_FALSE(zones.GetZoneVariables(-1).has_value());
    EXPECT_FALSE(zones.GetZoneVariables(2).has_value());
    ASSERT_TRUE(zones.GetZoneVariables(1).has_value());
    EXPECT_EQ(zones.GetZoneVariables(1)->r2rr, 4);
}

TEST(AllZonesVariablesTest, InitialValuesReachEveryFieldOfEveryEntry)
{
    AllZonesVariables zones;
    zones.zones.resize(2);
    ZoneVariables fresh;
    for (ZoneVariables& entry : zones.zones) {
        ScrambleEveryField(entry);
        eng::Fields fields = eng::Fields::Of(entry);
        // Guards the checks after the reset: a field the scramble missed would already hold its
        // fresh value and pass without having been assigned.
        ASSERT_EQ(FieldsThatDiffer(entry, fresh).size(), fields.Size()) << "the scramble must reach every field";
    }
    zones.AssignInitialValues(AttributeBundleGenerator {});
    for (ZoneVariables& entry : zones.zones) {
        EXPECT_EQ(FieldsThatDiffer(entry, fresh), std::vector<std::string> {});
        EXPECT_EQ(entry.initial_population, 100);
        EXPECT_TRUE(entry.real_zone_name.empty());
    }
}

TEST(AllZonesVariablesTest, SubVariablesAreTheEntriesInZoneOrder)
{
    AllZonesVariables zones;
    zones.zones.resize(3);
    // The result points at the entries themselves, so resizing the zones list afterwards can leave
    // these pointers dangling.
    const std::vector<ScenarioVariables*> entries = zones.GetSubVariables();
    ASSERT_EQ(entries.size(), 3u);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i], &zones.zones[i]);
}

TEST(ZoneVariablesTest, EveryFieldHasOneEditorWithHelpTextInFileOrder)
{
    ZoneVariables zone;
    eng::Fields fields = eng::Fields::Of(zone);
    const AttributeTable& table = zone.Attributes();
    // Equal sizes make the index loop valid for both lists and rule out a surplus table row.
    ASSERT_EQ(table.size(), fields.Size());
    for (size_t i = 0; i < fields.Size(); ++i) {
        SCOPED_TRACE(fields[i].Name());
        EXPECT_EQ(table[i].field, fields[i].Name());
        EXPECT_TRUE(Carries<InputPropertyAttribute>(table, fields[i].Name()));
        EXPECT_TRUE(Carries<DescriptionAttribute>(table, fields[i].Name()));
    }
}

TEST(ZoneVariablesTest, PlacedStructuresHaveTheirOwnLoaderButEmbassyAndCampDoNot)
{
    // The zone is a temporary that dies at the end of this statement, so the table must live
    // outside the instance.
    const AttributeTable& table = ZoneVariables().Attributes();
    for (const char* placed : { "start_with_garrison", "has_blockade", "has_tunnel", "start_with_cave",
             "has_tank_depot", "has_remote_specialist" })
        EXPECT_TRUE(Carries<CustomLoaderAttribute>(table, placed)) << placed;
    for (const char* copied : { "has_vip", "has_rebel_base", "initial_population", "r2rr", "full_intel" })
        EXPECT_FALSE(Carries<CustomLoaderAttribute>(table, copied)) << copied;
}

} // namespace
