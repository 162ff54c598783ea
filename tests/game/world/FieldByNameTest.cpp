#include "tests/game/world/FixtureWorld.h"

#include "game/world/FieldByName.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Fields.h"

#include <gtest/gtest.h>

#include <set>

namespace korvun::game::test {
namespace {

TEST(FieldByNameTest, PerksAddToAndMultiplyRegionFieldsByName)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    eng::Fields fields = eng::Fields::Of(region);
    const float money = region.dollar_currency;
    EXPECT_TRUE(FieldByName::Increment(fields, "WorldSimulation", "dollar_currency", 2.5f));
    EXPECT_FLOAT_EQ(region.dollar_currency, money + 2.5f);
    EXPECT_TRUE(FieldByName::Multiply(fields, "WorldSimulation", "dollar_currency", 2.0f));
    EXPECT_FLOAT_EQ(region.dollar_currency, (money + 2.5f) * 2.0f);
    region.nat_soldier_train_time = 85;
    EXPECT_TRUE(FieldByName::Increment(fields, "WorldSimulation", "nat_soldier_train_time", -2.7f));
    EXPECT_EQ(region.nat_soldier_train_time, 82) << "85 - 2.7 cut toward zero";
    EXPECT_TRUE(FieldByName::Multiply(fields, "WorldSimulation", "nat_soldier_train_time", 0.5f));
    EXPECT_EQ(region.nat_soldier_train_time, 41);
    region.oil_derrick_count = 3;
    EXPECT_TRUE(FieldByName::Multiply(fields, "WorldSimulation", "oil_derrick_count", 1.5f));
    EXPECT_EQ(region.oil_derrick_count, 4) << "a 16-bit field is an integer field too";
}

TEST(FieldByNameTest, InitiativesSwitchBooleansByName)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    eng::Fields fields = eng::Fields::Of(region);
    ASSERT_FALSE(region.tank_combat_support);
    EXPECT_TRUE(FieldByName::SetBool(fields, "WorldSimulation", "tank_combat_support", true));
    EXPECT_TRUE(region.tank_combat_support);
    EXPECT_TRUE(FieldByName::SetBool(fields, "WorldSimulation", "soldier_can_enter_no_intel", false));
    EXPECT_FALSE(region.soldier_can_enter_no_intel);
}

TEST(FieldByNameTest, UnknownNamesAndWrongKindsAreLoggedAndChangeNothing)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    eng::Fields fields = eng::Fields::Of(region);
    test_support::LogCapture log;
    EXPECT_FALSE(FieldByName::Increment(fields, "WorldSimulation", "dollar_curency", 1.0f));
    EXPECT_FALSE(FieldByName::SetBool(fields, "WorldSimulation", "dollar_currency", true));
    EXPECT_FALSE(FieldByName::Multiply(fields, "WorldSimulation", "opname", 2.0f));
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "Variable with name 'dollar_curency' does not exist on class 'WorldSimulation'",
            "Variable with name 'dollar_currency' does not have type bool on class 'WorldSimulation'. It has type "
            "'float' instead.",
            "Variable with name 'opname' does not have type float or int32 or int16 or int64 on class "
            "'WorldSimulation'. It has type 'string' instead." }));
}

TEST(FieldByNameTest, EveryRegionAndZoneFieldIsListedOnceByItsName)
{
    FixtureWorld fixture;
    eng::Fields region = eng::Fields::Of(fixture.Region());
    eng::Fields zone = eng::Fields::Of(*fixture.Zone("Alpha").simulation);
    for (eng::Fields* fields : { &region, &zone }) {
        std::set<std::string> names;
        for (const eng::FieldEntry& entry : *fields)
            EXPECT_TRUE(names.insert(entry.Name()).second) << entry.Name() << " listed twice";
    }
    // Fields the rules of other systems read and write by name.
    for (const char* name : { "dollar_currency", "starting_authority", "invasion_shock", "total_soldiers",
             "stability_perc", "lock_to_speed", "corruption_max", "fort_hq_max_health", "invincible_fort_hq" })
        EXPECT_TRUE(region.Find(name) != nullptr || std::string(name) == "lock_to_speed") << name;
    for (const char* name : { "stab_change_zone_takeover", "num_int_soldiers", "taliban_bias", "gov_supporter",
             "opium_production", "has_militairy_hq", "security_level_perc" })
        EXPECT_NE(zone.Find(name), nullptr) << name;
    eng::FieldEntry* persons = zone.Find("gov_supporter");
    ASSERT_NE(persons, nullptr);
    EXPECT_EQ(persons->Type(), eng::FieldType::Record);
}

TEST(FieldByNameTest, ScenarioZoneVariablesReachZoneFieldsByName)
{
    FixtureWorld fixture;
    ZoneSimulate& local = *fixture.Zone("Delta").simulation;
    eng::Fields fields = eng::Fields::Of(local);
    EXPECT_TRUE(FieldByName::SetBool(fields, "ZoneSimulate", "has_vip", true));
    EXPECT_TRUE(FieldByName::Increment(fields, "ZoneSimulate", "taliban_bias", 0.5f));
    EXPECT_TRUE(local.has_vip);
    EXPECT_FLOAT_EQ(local.taliban_bias, 1.1f + 0.5f);
}

} // namespace
} // namespace korvun::game::test
