/*
 * Exercises how scenario groups, chiefly region and meta, are kept as JSON files in a folder. A
 * test either saves a group and reads it back, or writes a file by hand and loads it, then looks
 * at the fields, the text or the error. The fixture runs both directions against its temporary
 * folder through the base type ScenarioVariables. Loading gives absent keys their initial values
 * and keeps region numbers as typed; whether the region counts fit a map is a separate question,
 * put to CheckCounts after the load.
 */
#include "customscenarios/MetaVariables.h"
#include "customscenarios/OverviewVariables.h"
#include "customscenarios/RegionVariables.h"
#include "customscenarios/ZoneVariables.h"
#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::PerkVariables;
using com::korvunworks::foundation::RegionVariables;
using com::korvunworks::foundation::ScenarioVariables;
namespace fs = std::filesystem;

/// A scenario folder of its own, with helpers to write a group file by hand and to read one back as text.
class ScenarioGroupFile : public test_support::TempFolderTest {
protected:
    // Binary mode keeps the bytes as given. The stream creates no folders, so a name with a
    // subfolder in it needs that folder made first.
    void WriteGroupFile(const std::string& name, const std::string& text) const
    {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
    }
    std::string ReadGroupFile(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Save(root) only hands back something callable; the second pair of parentheses runs it and
    // yields the error state that the tests look at.
    com::korvunworks::foundation::Error<> Save(ScenarioVariables& group) const { return group.Save(root)(); }
    com::korvunworks::foundation::Error<> Load(ScenarioVariables& group) const { return group.Load(root)(); }

    std::string root = folder.string();
};

template <class Group> std::string JsonOf(Group& group)
{
    return eng::ToJsonText(group);
}

// The values differ from the initial ones (starting_intel_zones 2 against 6, max_num_rebel_base
// 1.75 against 1), so a key lost on the way shows up. 1.75 and 4.5 are exact in binary, which
// keeps rounding out of the comparison.
TEST_F(ScenarioGroupFile, RegionWrittenThenReadBackEqual)
{
    RegionVariables written;
    written.disable_map_features = true;
    written.initial_gov_zones = 3;
    written.starting_intel_zones = 2;
    written.max_num_rebel_base = 1.75f;
    written.num_vips_start = 1;
    written.intel_decay_mod = 4.5f;
    ASSERT_FALSE(Save(written).HasError());

    RegionVariables read;
    ASSERT_FALSE(Load(read).HasError());
    EXPECT_EQ(JsonOf(read), JsonOf(written));
}

// The records are built with different folders, yet their JSON must match: the folder belongs to
// the record that reads and is no part of the text.
TEST_F(ScenarioGroupFile, MetaWrittenThenReadBackEqualExceptItsFolder)
{
    MetaVariables written("folder_a");
    written.officialScenario = MetaVariables::OfficialScenario::Plague;
    written.title = "Dust Season";
    written.description = "Dry months.";
    written.previewIconBrowserYOffset = 0.25f;
    // Too large for 32 bits, so the file has to carry it as a 64-bit number for the records to
    // match.
    written.ticksLastSaved = 638'000'000'000'000'000;
    written.hasZoneLab = true;
    written.pcMusicOverride = "music/dust";
    ASSERT_FALSE(Save(written).HasError());

    MetaVariables read("folder_b");
    ASSERT_FALSE(Load(read).HasError());
    EXPECT_EQ(JsonOf(read), JsonOf(written));
    EXPECT_EQ(read.uniqueDir, "folder_b");
}

TEST_F(ScenarioGroupFile, WrittenCompactWithNumbersForEnumerationsAndEmptyTexts)
{
    MetaVariables meta("folder");
    meta.officialScenario = MetaVariables::OfficialScenario::Plague;
    meta.title = "T";
    ASSERT_FALSE(Save(meta).HasError());
    const std::string text = ReadGroupFile("meta.json");
    // Calling front() on an empty string is undefined, so the test has to stop here if nothing was
    // written.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '{') << "no byte-order mark";
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find("\": "), std::string::npos) << "no indentation";
    EXPECT_NE(text.find(R"("officialScenario":31)"), std::string::npos);
    EXPECT_NE(text.find(R"("description":"")"), std::string::npos);
    EXPECT_EQ(text.find("null"), std::string::npos);
    EXPECT_EQ(text.find("uniqueDir"), std::string::npos);
    // A backward search from position 0 can match only at the very start, so 0 means the text
    // begins with this prefix.
    EXPECT_EQ(text.rfind(R"({"officialScenario":31,"title":"T",)", 0), 0u) << "keys in file order";
}

// Loading does not merge into the old state: starting_intel_zones goes in as 99 and comes out as
// 6, max_num_rebel_base goes from 7 to 1.
TEST_F(ScenarioGroupFile, KeysTheFileLeavesOutTakeTheirInitialValues)
{
    WriteGroupFile("region.json", R"({"num_forts_start":3})");
    RegionVariables region;
    region.starting_intel_zones = 99; // a value from before the read does not survive it
    region.max_num_rebel_base = 7.0f;
    ASSERT_FALSE(Load(region).HasError());
    EXPECT_EQ(region.num_forts_start, 3);
    EXPECT_EQ(region.starting_intel_zones, 6);
    EXPECT_FLOAT_EQ(region.max_num_rebel_base, 1.0f);
    EXPECT_FLOAT_EQ(region.intel_change_mod, 1.0f);
}

// Loads each pair of texts into new groups and compares the resulting fields, so no initial value
// is spelled out here and changing one leaves this test alone.
TEST_F(ScenarioGroupFile, ANullValueIsAValueLeftOutAndTakesItsInitialValue)
{
    struct Case {
        const char* file;
        std::string withNulls;
        std::string leftOut;
    };
    const std::vector<Case> cases {
        { "region.json", R"({"num_forts_start":null,"starting_intel_zones":null,"num_caves_start":2})",
            R"({"num_caves_start":2})" },
        { "zones.json", R"({"zones":[{"initial_population":null,"r2rr":4,"real_zone_name":null}]})",
            R"({"zones":[{"r2rr":4}]})" },
        { "meta.json", R"({"title":null,"officialScenario":null,"description":"d","ticksCreated":5})",
            R"({"description":"d","ticksCreated":5})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withNulls);
        const auto read = [&](const std::string& text) {
            WriteGroupFile(c.file, text);
            std::unique_ptr<ScenarioVariables> group;
            // A case with another file name needs its own branch here; without one the pointer
            // stays null and is dereferenced below.
            if (std::string(c.file) == "region.json") group = std::make_unique<RegionVariables>();
            if (std::string(c.file) == "zones.json")
                group = std::make_unique<com::korvunworks::foundation::AllZonesVariables>();
            if (std::string(c.file) == "meta.json") group = std::make_unique<MetaVariables>("folder");
            const auto result = Load(*group);
            // The streamed error is evaluated only when the expectation fails, which is when there
            // is one to dereference.
            EXPECT_FALSE(result.HasError()) << *result.error();
            eng::Fields fields;
            group->Reflect(fields);
            return eng::FieldsToJsonText(fields);
        };
        const std::string withNulls = read(c.withNulls);
        EXPECT_EQ(withNulls, read(c.leftOut));
    }
}

// The table ends at 34, so 35 is the first number past it, while -1 lies below it and 2147483647
// is the largest 32-bit value. The final load of 34 pins the edge from the other side; a scenario
// added to the end of the table moves both numbers.
TEST_F(ScenarioGroupFile, AnOfficialScenarioNumberOutsideTheTableIsRefusedNamingIt)
{
    for (const char* number : { "2147483647", "35", "-1" }) {
        WriteGroupFile("meta.json", std::string(R"({"title":"Claims","officialScenario":)") + number + "}");
        MetaVariables meta("folder");
        const auto result = Load(meta);
        ASSERT_TRUE(result.HasError()) << number;
        EXPECT_NE(result.error()->find("officialScenario"), std::string::npos) << *result.error();
        EXPECT_NE(result.error()->find(number), std::string::npos) << *result.error();
        EXPECT_NE(result.error()->find("meta.json"), std::string::npos) << *result.error();
    }
    WriteGroupFile("meta.json", R"({"officialScenario":34})");
    MetaVariables last("folder");
    ASSERT_FALSE(Load(last).HasError());
    EXPECT_EQ(last.officialScenario, MetaVariables::OfficialScenario::InsurgentTide);
}

TEST_F(ScenarioGroupFile, MetaWithoutTitleIsUntitled)
{
    WriteGroupFile("meta.json", R"({"description":"x"})");
    MetaVariables meta("folder");
    meta.title = "Before";
    ASSERT_FALSE(Load(meta).HasError());
    EXPECT_EQ(meta.title, "Untitled Scenario");
    EXPECT_EQ(meta.preview, "events/unflag");
    EXPECT_EQ(meta.description, "x");
}

TEST_F(ScenarioGroupFile, UnknownKeysAreIgnored)
{
    WriteGroupFile("region.json", R"({"no_such_field":1,"num_caves_start":2,"nested":{"a":[1,2]}})");
    RegionVariables region;
    ASSERT_FALSE(Load(region).HasError());
    EXPECT_EQ(region.num_caves_start, 2);
}

TEST_F(ScenarioGroupFile, NumbersAreNeverClampedToTheSuggestedRange)
{
    WriteGroupFile("region.json", R"({"starting_intel_zones":-5,"num_forts_start":100000,"intel_decay_mod":-2.5})");
    RegionVariables region;
    ASSERT_FALSE(Load(region).HasError());
    EXPECT_EQ(region.starting_intel_zones, -5);
    EXPECT_EQ(region.num_forts_start, 100000);
    EXPECT_FLOAT_EQ(region.intel_decay_mod, -2.5f);
}

// Load does not know the map, so every row must load before CheckCounts may refuse it. Single
// counts are held against the 25 zones, and two pairs are added up as well: forts with vips, 20 +
// 6 = 26, and gov with rebel zones, 13 + 13 = 26. The first row shows that 25 forts and 25 gov
// zones are not added to each other, and that a count of -2147483648 passes this check.
TEST_F(ScenarioGroupFile, RegionCountsPastWhatTheMapHoldsAreRefusedNamingFieldValueAndBound)
{
    struct Case {
        std::string region;
        std::string refusal; ///< Empty: the counts fit a map of 25 zones.
    };
    const std::vector<Case> cases {
        { R"({"num_forts_start":25,"initial_gov_zones":25,"num_tank_depos":-2147483648})", "" },
        { R"({"num_forts_start":1000000})", "\"num_forts_start\" is 1000000, more than the 25 zones of the map" },
        { R"({"num_vips_start":2147483647})", "\"num_vips_start\" is 2147483647, more than the 25 zones" },
        { R"({"initial_gov_zones":2147483647})", "\"initial_gov_zones\" is 2147483647" },
        { R"({"initial_rebel_zones":26})", "\"initial_rebel_zones\" is 26" },
        { R"({"num_tank_depos":2147483647})", "\"num_tank_depos\" is 2147483647" },
        { R"({"num_specialist_depos":30})", "\"num_specialist_depos\" is 30" },
        { R"({"starting_intel_zones":26})", "\"starting_intel_zones\" is 26" },
        { R"({"num_caves_start":99,"num_caves_start_urban":0})", "\"num_caves_start\" is 99" },
        { R"({"num_forts_start":20,"num_vips_start":6})",
            "\"num_forts_start\" 20 and \"num_vips_start\" 6 together are 26, more than the 25 zones of the map" },
        { R"({"initial_gov_zones":13,"initial_rebel_zones":13})", "together are 26" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        WriteGroupFile("region.json", c.region);
        RegionVariables region;
        ASSERT_FALSE(Load(region).HasError()) << "the group reads whatever its map";
        const auto checked = region.CheckCounts(25, "Coast/region.json");
        if (c.refusal.empty()) {
            EXPECT_FALSE(checked.HasError()) << *checked.error();
            continue;
        }
        ASSERT_TRUE(checked.HasError());
        EXPECT_EQ(checked.error()->rfind("Coast/region.json: ", 0), 0U) << *checked.error();
        EXPECT_NE(checked.error()->find(c.refusal), std::string::npos) << *checked.error();
    }
}

TEST_F(ScenarioGroupFile, TitleIsCutToItsFirstTwentyFiveCharactersWithoutSplittingOne)
{
    // 30 characters, most of them two bytes long in UTF-8.
    const std::string title = "Ärger über Öl in Üsküdar ééééé";
    // The 25 characters kept take 30 bytes, since five of them need two. A cut after 25 bytes
    // would fall inside the ü of "Üsküdar" and leave half a character. The space at the end of the
    // kept text is not trimmed.
    WriteGroupFile("meta.json", R"({"title":")" + title + R"("})");
    MetaVariables meta("folder");
    ASSERT_FALSE(Load(meta).HasError());
    EXPECT_EQ(meta.title, "Ärger über Öl in Üsküdar ");
}

TEST_F(ScenarioGroupFile, FolderKeyInTheFileIsIgnored)
{
    WriteGroupFile("meta.json", R"({"uniqueDir":"../../elsewhere","title":"Named"})");
    MetaVariables meta("folder");
    ASSERT_FALSE(Load(meta).HasError());
    EXPECT_EQ(meta.uniqueDir, "folder");
    EXPECT_EQ(meta.title, "Named");
}

// The 42 shows that fields are not reset to their initial values until there is a file to read.
TEST_F(ScenarioGroupFile, MissingFileIsRefusedWithItsFullPathAndTheGroupIsUntouched)
{
    RegionVariables region;
    region.num_caves_start = 42;
    const auto result = Load(region);
    ASSERT_TRUE(result.HasError());
    EXPECT_EQ(result.error(), "Scenario .json file " + (folder / "region.json").string() + " does not exist.");
    EXPECT_EQ(region.num_caves_start, 42);
}

// Broken syntax and valid JSON that is not an object are treated alike. The text has to be
// accepted as an object before the first field is reset, or 42 and 1 would be lost.
TEST_F(ScenarioGroupFile, MalformedFileIsRefusedNamingTheFileAndTheGroupIsUntouched)
{
    const std::vector<std::string> texts { R"({"num_caves_start": )", "[1,2,3]", "", "\"text\"" };
    for (const std::string& text : texts) {
        WriteGroupFile("region.json", text);
        RegionVariables region;
        region.num_caves_start = 42;
        region.starting_intel_zones = 1;
        const auto result = Load(region);
        ASSERT_TRUE(result.HasError()) << text;
        EXPECT_NE(result.error()->find((folder / "region.json").string()), std::string::npos) << *result.error();
        EXPECT_EQ(region.num_caves_start, 42) << text;
        EXPECT_EQ(region.starting_intel_zones, 1) << text;
    }
}

// Unlike a malformed file, this one does change the group: num_forts_start is taken as 2 although
// the load reports an error. An error therefore does not mean that the group is as it was.
TEST_F(ScenarioGroupFile, ValueOfTheWrongKindIsReportedWithFileAndField)
{
    WriteGroupFile("region.json", R"({"num_caves_start":"many","num_forts_start":2})");
    RegionVariables region;
    const auto result = Load(region);
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.error()->find("region.json"), std::string::npos) << *result.error();
    EXPECT_NE(result.error()->find("num_caves_start"), std::string::npos) << *result.error();
    EXPECT_EQ(region.num_forts_start, 2);
    EXPECT_EQ(region.num_caves_start, 0);
}

// A perk is an entry in the overview's list, so both calls must fail, and the failed save must
// leave nothing behind in the folder.
TEST_F(ScenarioGroupFile, ListRecordHasNoFileOfItsOwn)
{
    PerkVariables perk;
    EXPECT_TRUE(perk.Save(root)().HasError());
    EXPECT_TRUE(perk.Load(root)().HasError());
    EXPECT_TRUE(fs::is_empty(folder));
}

// Neither level of the nested path exists before the first save; the second save then meets the
// file that the first one wrote.
TEST_F(ScenarioGroupFile, MissingFolderIsCreatedAndAnOldFileReplaced)
{
    const fs::path nested = folder / "custom_scenarios" / "new_one";
    RegionVariables region;
    region.num_caves_start = 1;
    ASSERT_FALSE(region.Save(nested.string())().HasError());
    region.num_caves_start = 2;
    ASSERT_FALSE(region.Save(nested.string())().HasError());
    RegionVariables read;
    ASSERT_FALSE(read.Load(nested.string())().HasError());
    EXPECT_EQ(read.num_caves_start, 2);
}

TEST_F(ScenarioGroupFile, WriteIntoAFileInsteadOfAFolderFailsAndSaysSo)
{
    WriteGroupFile("blocker", "x");
    RegionVariables region;
    EXPECT_TRUE(region.Save((folder / "blocker").string())().HasError());
    EXPECT_EQ(ReadGroupFile("blocker"), "x");
}

// The temporary folder stands in for the packaged data while the scoped object lives, so it has to
// outlast both loads. Absent keys become initial values as with a plain file, but the error for an
// absent resource names it without the .json ending.
TEST_F(ScenarioGroupFile, OfficialGroupIsReadFromItsResource)
{
    fs::create_directories(folder / "officialscenarios" / "Dust");
    WriteGroupFile("officialscenarios/Dust/region.json", R"({"num_tank_depos":2})");
    test_support::ScopedPackagedData packaged(folder);

    RegionVariables region;
    ASSERT_FALSE(region.LoadOfficial("officialscenarios/Dust")().HasError());
    EXPECT_EQ(region.num_tank_depos, 2);
    EXPECT_EQ(region.starting_intel_zones, 6);

    MetaVariables meta("officialscenarios/Dust");
    meta.title = "Kept";
    const auto missing = meta.LoadOfficial("officialscenarios/Dust")();
    ASSERT_TRUE(missing.HasError());
    EXPECT_EQ(missing.error(), "Scenario .json file officialscenarios/Dust/meta does not exist.");
    EXPECT_EQ(meta.title, "Kept");
}

} // namespace
