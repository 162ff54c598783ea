/*
 * Checks the record behind one zone project by loading small sheets into it and writing it back as
 * text. Loading does more than copy cells: it computes the build points and turns words into enum
 * values. The core zone lists are read from a sheet but left out when one is written, so a round
 * trip loses them. Most tests go through LoadRow, which also checks that the row loads without
 * errors.
 */
#include "customscenarios/ZoneActionVariables.h"

#include "foundation/data/CSVContainer.h"
#include "foundation/data/CSVWriter.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

using korvun::engine::CSVContainer;
using korvun::engine::Requirement;
using CoreZone = sources::CoreZoneType::Type;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The header of the zone-project sheet: its 53 columns in order.
constexpr std::string_view kActionsHeader
    = R"("short_name","name","news_title_success","news_title_destroyed","cost_to_build",)"
      R"("priority_type","local_intel_req","min_gov_reach_req","local_gov_perception_change",)"
      R"("local_hostile_perception_gov_change","local_global_gov_perception_max_change",)"
      R"("local_global_hostile_perception_max_change","local_new_intel_rating_change",)"
      R"("local_new_intel_bonus_change","local_build_point_bonus_change","local_road_network_change",)"
      R"("police_mod_on_security_change","local_rebel_kill_on_destroy_count","destroy_chance",)"
      R"("gov_reach_rand_spread","max_fire_cap","ident","number_of_simple_builders","priority_amount",)"
      R"("disabled","parent_tech","action_family","build_family","priority_target","tech_icon",)"
      R"("local_hostile_supporter_req","local_neutral_supporter_req","local_urban_req","local_city_req",)"
      R"("local_farm_req","local_mountain_req","local_desert_req","local_grassland_req",)"
      R"("local_forest_req","actions_required","techs_required","actions_prohibited",)"
      R"("minimum_time_to_do","base_terrain_have_either","base_terrain_have_not",)"
      R"("terrain_detail_have_all","terrain_detail_have_not","connection_have_either",)"
      R"("connection_have_not","tag_have_all","tag_have_not",)"
      R"("local_global_urban_civilian_terrain_mod_change",)"
      R"("local_global_rural_civilian_terrain_mod_change")";

// Row 0 is the first row below the header. A sheet may name just a few columns; the others keep
// the defaults of a new record.
ZoneActionVariables LoadRow(std::string_view sheet)
{
    CSVContainer csv(sheet, "actions.csv", true, 0);
    ZoneActionVariables action;
    EXPECT_THAT(csv.Load(0, action), IsEmpty());
    return action;
}

TEST(ZoneActionVariablesTest, SheetHeaderHasTheFiftyThreeColumnsInOrder)
{
    // The span only views this vector, so it has to be a named object that lives through the
    // conversion.
    const std::vector<ZoneActionVariables> none;
    const Error<std::string> text = korvun::engine::CSVWriter<ZoneActionVariables>(std::span(none)).ConvertToString();

    ASSERT_FALSE(text.HasError());
    // With no rows the header is still written, and the exact comparison shows that no line break
    // follows it.
    EXPECT_EQ(text.GetValue(), kActionsHeader);
}

TEST(ZoneActionVariablesTest, NewRecordHasTheDefaultsOfASheetRow)
{
    const ZoneActionVariables action;

    EXPECT_EQ(action.number_of_simple_builders, 1);
    EXPECT_FLOAT_EQ(action.priority_amount, 1.0f);
    EXPECT_EQ(action.gov_reach_rand_spread, 1);
    // The largest 32-bit signed value, so by default the cap is as high as the type allows.
    EXPECT_EQ(action.max_fire_cap, 2147483647);
    // This default also decides the blank-cell case of the build points test below.
    EXPECT_EQ(action.minimum_time_to_do, 3);
    EXPECT_FALSE(action.local_intel_req);
    EXPECT_EQ(action.local_forest_req, Requirement::Optional);
    EXPECT_EQ(action.priority_type, TechVariables::ZoneActionPriorityType::None);
    EXPECT_THAT(action.core_zone_have_either, IsEmpty());
}

struct BuildPointsCase {
    std::string_view minimumTime;
    float expected;
};

class BuildPointsTest : public ::testing::TestWithParam<BuildPointsCase> { };

TEST_P(BuildPointsTest, CostIsSpreadOverTheMinimumTime)
{
    // Builds a header and one row with quoted cells, for example "12","4". The temporary string
    // lives until the call has returned, which is long enough for the view passed to LoadRow.
    const ZoneActionVariables action = LoadRow(std::string(R"("cost_to_build","minimum_time_to_do")") + "\n\"12\",\""
        + std::string(GetParam().minimumTime) + "\"");

    EXPECT_FLOAT_EQ(action.max_build_points, GetParam().expected);
}

// The cost of 12 is divided by the minimum time: 12 / 4 = 3. Zero and negative times count as 1
// and give the full 12, which also avoids dividing by zero. A blank cell leaves the default time
// of 3, so 12 / 3 = 4.
INSTANTIATE_TEST_SUITE_P(MinimumTimes, BuildPointsTest,
    ::testing::Values(BuildPointsCase { "4", 3.0f }, BuildPointsCase { "1", 12.0f }, BuildPointsCase { "0", 12.0f },
        BuildPointsCase { "-5", 12.0f }, BuildPointsCase { "", 4.0f }));

TEST(ZoneActionVariablesTest, CoreZoneColumnsAreReadIgnoringCaseAndSkipUnknownKinds)
{
    test_support::LogCapture log;

    const ZoneActionVariables action = LoadRow(R"("ident","core_zone_have_either","core_zone_have_not")"
                                               "\n"
                                               R"("well","urban, Coastal,Remote","RURAL")");

    // The unknown word is left out and reading goes on, so "Remote" after it still arrives. This
    // is a warning and not a load error; LoadRow has already checked that there were none. The
    // blank before "Coastal" is trimmed, as the message shows.
    EXPECT_THAT(action.core_zone_have_either, ElementsAre(CoreZone::Urban, CoreZone::Remote));
    EXPECT_THAT(action.core_zone_have_not, ElementsAre(CoreZone::Rural));
    EXPECT_TRUE(
        log.Contains("Warning", "Could not parse 'Coastal' into a CoreZoneType from column 'core_zone_have_either'"));
}

TEST(ZoneActionVariablesTest, CoreZoneKindsAreNeverWritten)
{
    ZoneActionVariables action = LoadRow(R"("ident","core_zone_have_either")"
                                         "\n"
                                         R"("well","Urban")");
    // Makes sure the list is filled before writing; otherwise its absence from the text would
    // prove nothing.
    ASSERT_THAT(action.core_zone_have_either, ElementsAre(CoreZone::Urban));

    const std::vector<ZoneActionVariables> rows { action };
    const Error<std::string> text = korvun::engine::CSVWriter<ZoneActionVariables>(std::span(rows)).ConvertToString();
    ASSERT_FALSE(text.HasError());
    // The shared prefix covers both core zone columns, in the header as well as in the row.
    EXPECT_THAT(text.GetValue(), ::testing::Not(HasSubstr("core_zone")));

    CSVContainer reread(text.GetValue(), "actions.csv", true, 0);
    ZoneActionVariables again;
    EXPECT_THAT(reread.Load(0, again), IsEmpty());
    // Loading the written text gives an empty list, so the zone kinds do not survive a save to the
    // sheet.
    EXPECT_THAT(again.core_zone_have_either, IsEmpty());
}

TEST(ZoneActionVariablesTest, RequirementReadsItsWordsAndIsWrittenByMemberName)
{
    const ZoneActionVariables action = LoadRow(R"("local_forest_req","local_city_req","local_desert_req")"
                                               "\n"
                                               R"("no","YES","Optional")");

    // Words are read without regard to case, so "no" and "YES" are both understood.
    EXPECT_EQ(action.local_forest_req, Requirement::No);
    EXPECT_EQ(action.local_city_req, Requirement::Yes);
    EXPECT_EQ(action.local_desert_req, Requirement::Optional);
    const std::vector<ZoneActionVariables> rows { action };
    const std::string text
        = korvun::engine::CSVWriter<ZoneActionVariables>(std::span(rows)).ConvertToString().GetValue();
    // Seven neighbouring columns in header order: urban, city, farm, mountain, desert, grassland,
    // forest. City is "Yes", forest is "No", and the columns not named in the sheet come out as
    // "Optional". The spelling is the enum member's, not the one that was read.
    EXPECT_THAT(text, HasSubstr(R"("Optional","Yes","Optional","Optional","Optional","Optional","No")"));
}

} // namespace
} // namespace com::korvunworks::foundation
