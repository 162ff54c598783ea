/*
 * Pins down how OverviewVariables behaves as a fresh record and as overview.json: its constructor
 * values, the values taken for missing keys, the cutting of perk titles and the numeric form of
 * enumerations. The loading tests hand a JSON text to LoadFrom, which writes it to the test's
 * folder and returns the record read from it. The round trip saves one record and loads it into
 * another.
 */
#include "customscenarios/OverviewVariables.h"
#include "eng/io/Json.h"

#include "tests/support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using com::korvunworks::foundation::Difficulty;
using com::korvunworks::foundation::Governor;
using com::korvunworks::foundation::Map;
using com::korvunworks::foundation::OverviewVariables;
using com::korvunworks::foundation::PerkVariables;
namespace sources = com::korvunworks::foundation::sources;

class OverviewGroupFile : public test_support::TempFolderTest {
protected:
    // Load() is given the folder and not the file, so the text must be written under the name
    // overview.json. A failed load is reported without ending the test, and the record is returned
    // as the load left it.
    OverviewVariables LoadFrom(const std::string& text) const
    {
        {
            // The inner block closes the stream, which puts the text into the file before Load()
            // opens it.
            std::ofstream out(folder / "overview.json", std::ios::binary);
            out << text;
        }
        OverviewVariables overview;
        const auto result = overview.Load(folder.string())();
        EXPECT_FALSE(result.HasError()) << result.error().value_or("");
        return overview;
    }
};

TEST(OverviewRecord, NewRecordHasItsConstructorValues)
{
    const OverviewVariables overview;
    EXPECT_TRUE(overview.enable_cheats);
    EXPECT_TRUE(overview.enable_advisors);
    EXPECT_EQ(overview.start_year, 2002);
    EXPECT_TRUE(overview.perks.empty());
    EXPECT_TRUE(overview.discouraged_advisors.empty());
    EXPECT_EQ(overview.GetFilename(), "overview.json");
}

// Two keys are given and the rest is left out, so the values below must come from the record's
// initial values. Changing an initial value changes what existing files without that key mean.
TEST_F(OverviewGroupFile, KeysLeftOutTakeTheirInitialValues)
{
    const OverviewVariables overview = LoadFrom(R"({"opname":"Sandstorm","enable_cheats":false})");
    EXPECT_EQ(overview.opname, "Sandstorm");
    EXPECT_FALSE(overview.enable_cheats);
    EXPECT_TRUE(overview.enable_advisors);
    EXPECT_EQ(static_cast<int32_t>(overview.start_month), 3);
    EXPECT_EQ(overview.start_year, 2002);
    EXPECT_EQ(overview.first_popup_title, "Welcome to {region}");
    EXPECT_EQ(overview.custom_gov_name, "Civil Servant");
    EXPECT_EQ(overview.custom_gov_icon, "governors/governor_civilservant");
    EXPECT_EQ(overview.difficulty, Difficulty::Type::Any);
}

// The one key given has nothing to do with cheats, so a missing bool has to take its initial true
// and not false.
TEST_F(OverviewGroupFile, WithoutCheatsKeyCheatsStayOn)
{
    EXPECT_TRUE(LoadFrom(R"({"start_month":7})").enable_cheats);
}

TEST_F(OverviewGroupFile, PerkEntriesAreCutAndCompleted)
{
    // Five characters above the 35 that a perk title may have, so the load must cut the text to
    // its first 35.
    const std::string fortyCharacters(40, 'p');
    // The pieces join to a list of two perks, the first with type 2 and the long title, the second
    // with nothing but a title. The second entry shows that a missing perkType becomes Rebel.
    const OverviewVariables overview
        = LoadFrom(R"({"perks":[{"perkType":2,"title":")" + fortyCharacters + R"("},{"title":"Short"}]})");
    ASSERT_EQ(overview.perks.size(), 2u);
    EXPECT_EQ(overview.perks[0].perkType, sources::Perk::Type::Map);
    EXPECT_EQ(overview.perks[0].title, std::string(35, 'p'));
    EXPECT_EQ(overview.perks[0].icon, "techicons/military_airstrikesNat");
    EXPECT_EQ(overview.perks[0].iconOverlay, "techoverlays/blank_40");
    EXPECT_EQ(overview.perks[1].perkType, sources::Perk::Type::Rebel);
    EXPECT_EQ(overview.perks[1].title, "Short");
}

TEST_F(OverviewGroupFile, WrittenThenReadBackEqualWithItsLists)
{
    OverviewVariables written;
    written.opname = "Sandstorm";
    written.difficulty = Difficulty::Type::Brutal;
    written.scenario_governor_selection = Governor::Type::Warlord;
    written.scenario_map_selection = Map::Type::HERAT;
    written.custom_gov_name = "Boss";
    written.discouraged_advisors = { 3, 17, 40 };
    PerkVariables perk;
    perk.perkType = sources::Perk::Type::Government;
    perk.title = "Dust";
    perk.description = "Nothing happens.";
    // The second perk is left as constructed, so an entry without any changes must also survive
    // the round trip.
    written.perks = { perk, PerkVariables {} };
    ASSERT_FALSE(written.Save(folder.string())().HasError());

    OverviewVariables read;
    ASSERT_FALSE(read.Load(folder.string())().HasError());
    // Comparing the JSON texts covers every written field at once. The lists are checked again
    // below, because the texts would also agree if a list were missing from both.
    EXPECT_EQ(eng::ToJsonText(read), eng::ToJsonText(written));
    EXPECT_EQ(read.discouraged_advisors, (std::vector<int32_t> { 3, 17, 40 }));
    ASSERT_EQ(read.GetSubVariables().size(), 2u);
    // The entry points into the record's own perks list, so it holds no longer than that list
    // stays alive and is not resized.
    EXPECT_EQ(read.GetSubVariables()[0], &read.perks[0]);
}

TEST_F(OverviewGroupFile, EnumerationsAreWrittenAsNumbers)
{
    OverviewVariables overview;
    overview.difficulty = Difficulty::Type::MegaBrutal;
    overview.scenario_map_selection = Map::Type::ERUPTION;
    const std::string text = eng::ToJsonText(overview);
    EXPECT_NE(text.find(R"("difficulty":4)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("scenario_map_selection":10)"), std::string::npos) << text;
    // The two lists are searched as one piece, which fixes their order in the file and that empty
    // lists are written as [] and not left out.
    EXPECT_NE(text.find(R"("perks":[],"discouraged_advisors":[])"), std::string::npos) << text;
}

} // namespace
