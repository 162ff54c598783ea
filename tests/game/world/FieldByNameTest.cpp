/*
 * Checks that game data can reach the fields of the region and of a zone through their names. Perk
 * changes a field by name through Increment, Multiply and SetBool, and GetField hands out the
 * entry itself once its type is among those asked for. eng::Fields gives the list of fields that
 * the names are looked up in, so the packaged perk sheet can be held against it without applying a
 * perk. A name that is unknown or of the wrong type is refused with a warning and leaves the field
 * as it was.
 */
#include "tests/game/world/FixtureWorld.h"

#include "game/app/perks/Perk.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/CSVContainer.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

TEST(FieldsByNameTest, PerksAddToAndMultiplyRegionFieldsByName)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    WorldController& world = *fixture.world;
    // The starting value is read instead of written down, so the expectations hold whatever sum
    // the fixture level starts with.
    const float money = region.dollar_currency;
    EXPECT_TRUE(Perk::Increment(world, "dollar_currency", 2.5f));
    EXPECT_FLOAT_EQ(region.dollar_currency, money + 2.5f);
    EXPECT_TRUE(Perk::Multiply(world, "dollar_currency", 2.0f));
    EXPECT_FLOAT_EQ(region.dollar_currency, (money + 2.5f) * 2.0f);
    region.nat_soldier_train_time = 85;
    EXPECT_TRUE(Perk::Increment(world, "nat_soldier_train_time", 2.7f));
    EXPECT_EQ(region.nat_soldier_train_time, 87) << "85 + 2.7 cut toward zero";
    // Integer fields lose the fraction here too: 87 * 0.5 is 43.5 and is stored as 43, where
    // rounding to the nearest would give 44.
    EXPECT_TRUE(Perk::Multiply(world, "nat_soldier_train_time", 0.5f));
    EXPECT_EQ(region.nat_soldier_train_time, 43);
}

TEST(FieldsByNameTest, EveryPerkEffectNamesARegionFieldOfTheRightKind)
{
    // The packaged perk sheet against the region's own field list: the one list of its fields.
    const eng::IoValue<std::string> sheet
        = eng::ReadFileText(std::filesystem::path(VESKO_SOURCE_DIR) / "data/generated/Perks - perks.csv");
    ASSERT_FALSE(sheet.HasError()) << sheet.ErrorText();
    korvun::engine::CSVContainer csv(sheet.Value(), "generated/Perks - perks", true, 0);
    const std::vector<std::unique_ptr<Perk>> table = Perk::LoadTable(csv);
    ASSERT_FALSE(table.empty());
    ClockRig rig;
    eng::Fields region = eng::Fields::Of(*rig.world->simulation);
    // ASSERT_NE returns from the lambda only: an unknown key ends the check of its own list, while
    // the test goes on with the perk's other lists and the remaining perks.
    const auto check = [&region](const Perk& perk, const std::vector<std::string>& keys, std::set<std::string> kinds) {
        for (const std::string& key : keys) {
            const eng::FieldEntry* field = region.Find(key);
            ASSERT_NE(field, nullptr) << perk.title << ": no region field '" << key << "'";
            EXPECT_TRUE(kinds.count(field->TypeName())) << perk.title << ": '" << key << "' is " << field->TypeName();
        }
    };
    for (const std::unique_ptr<Perk>& perk : table) {
        check(*perk, perk->bool_enable, { "bool" });
        check(*perk, perk->bool_disable, { "bool" });
        check(*perk, perk->increment_key, { "float", "int32" });
        check(*perk, perk->multiply_key, { "float", "int32" });
        // Keys and values are two parallel lists, so a list that is one short would leave a key
        // without its amount.
        EXPECT_EQ(perk->increment_key.size(), perk->increment_value.size()) << perk->title;
        EXPECT_EQ(perk->multiply_key.size(), perk->multiply_value.size()) << perk->title;
        // The bounds are exclusive and catch slips in the sheet: a factor of 0, which would wipe
        // the field out, fails, and so does a percentage such as 110 typed where 1.1 was meant.
        for (float factor : perk->multiply_value) {
            EXPECT_GT(factor, 0.2f) << perk->title;
            EXPECT_LT(factor, 3.0f) << perk->title;
        }
        // Blocked perks are stored as text. An entry that does not start with a number makes stoi
        // throw, which fails the test as well, and a number has to be the ident of a perk in the
        // same table.
        for (const std::string& blocked : perk->perk_block) {
            const int32_t ident = std::stoi(blocked);
            EXPECT_TRUE(std::ranges::any_of(table, [ident](const auto& other) { return other->ident == ident; }))
                << perk->title << " blocks " << blocked;
        }
        for (int32_t difficulty : perk->difficulty_block) {
            EXPECT_GE(difficulty, 0);
            EXPECT_LE(difficulty, 3);
        }
    }
    // Proves that Find can fail. If it returned an entry for any name, the lookups above would
    // pass without checking anything.
    EXPECT_EQ(region.Find("no_such_field"), nullptr);
    ASSERT_NE(region.Find("dollar_currency"), nullptr);
    EXPECT_EQ(region.Find("dollar_currency")->TypeName(), "float");
    ASSERT_NE(region.Find("rebel_lethal"), nullptr);
    EXPECT_EQ(region.Find("rebel_lethal")->TypeName(), "bool");
}

TEST(FieldsByNameTest, InitiativesSwitchBooleansByName)
{
    FixtureWorld fixture;
    WorldSimulation& region = fixture.Region();
    // The switch has to start off, or the expectation after SetBool would hold even if nothing had
    // been written.
    ASSERT_FALSE(region.tank_combat_support);
    EXPECT_TRUE(Perk::SetBool(*fixture.world, "tank_combat_support", true));
    EXPECT_TRUE(region.tank_combat_support);
    EXPECT_TRUE(Perk::SetBool(*fixture.world, "soldier_can_enter_no_intel", false));
    EXPECT_FALSE(region.soldier_can_enter_no_intel);
}

TEST(FieldsByNameTest, UnknownNamesAndWrongKindsAreLoggedAndChangeNothing)
{
    FixtureWorld fixture;
    const float money = fixture.Region().dollar_currency;
    // Starts after the fixture is built, so messages from the set-up stay out of the count of
    // three warnings.
    test_support::LogCapture log;
    // The three calls fail in different ways: a misspelt name, a float field asked for as a bool,
    // and a field that exists but cannot be multiplied.
    EXPECT_FALSE(Perk::Increment(*fixture.world, "dollar_curency", 1.0f));
    EXPECT_FALSE(Perk::SetBool(*fixture.world, "dollar_currency", true));
    EXPECT_FALSE(Perk::Multiply(*fixture.world, "opname", 2.0f));
    EXPECT_FLOAT_EQ(fixture.Region().dollar_currency, money);
    const std::vector<std::string> warnings = log.At("Warning");
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Variable with name 'dollar_curency' does not exist on class 'WorldSimulation'");
    EXPECT_NE(warnings[1].find("Variable with name 'dollar_currency' does not have type"), std::string::npos);
    EXPECT_NE(warnings[2].find("Variable with name 'opname' does not have type"), std::string::npos);
}

TEST(FieldsByNameTest, EveryRegionAndZoneFieldIsListedOnceByItsName)
{
    FixtureWorld fixture;
    eng::Fields region = eng::Fields::Of(fixture.Region());
    eng::Fields zone = eng::Fields::Of(*fixture.Zone("Alpha").simulation);
    for (eng::Fields* fields : { &region, &zone }) {
        // insert reports false in its second member when the name is already in the set, which is
        // how a field listed twice shows up. The set is new for the region and for the zone, so
        // the two may share names.
        std::set<std::string> names;
        for (const eng::FieldEntry& entry : *fields)
            EXPECT_TRUE(names.insert(entry.Name()).second) << entry.Name() << " listed twice";
    }
    for (const char* name : { "dollar_currency", "starting_authority", "invasion_shock", "total_soldiers",
             "stability_perc", "corruption_max", "fort_hq_max_health", "invincible_fort_hq", "opname" })
        EXPECT_NE(region.Find(name), nullptr) << name;
    // Lookup is by exact spelling, so has_militairy_hq has to stay spelt as the field is.
    for (const char* name : { "stab_change_zone_takeover", "num_int_soldiers", "taliban_bias", "gov_supporter",
             "opium_production", "has_militairy_hq", "security_level_perc", "real_zone_name" })
        EXPECT_NE(zone.Find(name), nullptr) << name;
    eng::FieldEntry* persons = zone.Find("gov_supporter");
    ASSERT_NE(persons, nullptr);
    EXPECT_EQ(persons->Type(), eng::FieldType::Record);
}

TEST(FieldsByNameTest, ScenarioZoneVariablesReachZoneFieldsByName)
{
    FixtureWorld fixture;
    ZoneSimulate& local = *fixture.Zone("Delta").simulation;
    eng::Fields fields = eng::Fields::Of(local);
    constexpr std::array<eng::FieldType, 1> booleans { eng::FieldType::Bool };
    constexpr std::array<eng::FieldType, 1> floats { eng::FieldType::Float };
    eng::FieldEntry* vip = Perk::GetField(fields, "ZoneSimulate", "has_vip", booleans);
    eng::FieldEntry* bias = Perk::GetField(fields, "ZoneSimulate", "taliban_bias", floats);
    ASSERT_TRUE(vip != nullptr && bias != nullptr);
    // Value gives a reference into the zone itself, so writing through the entry changes local at
    // once, with no step to store it back.
    vip->Value<bool>() = true;
    bias->Value<float>() += 0.5f;
    EXPECT_TRUE(local.has_vip);
    // Delta starts with a bias of 1.1, so adding 0.5 through the entry leaves 1.6.
    EXPECT_FLOAT_EQ(local.taliban_bias, 1.1f + 0.5f);
    test_support::LogCapture log;
    // The same name that was found above is refused when only floats are accepted: the result is
    // null and one warning is logged.
    EXPECT_EQ(Perk::GetField(fields, "ZoneSimulate", "has_vip", floats), nullptr);
    EXPECT_EQ(log.At("Warning").size(), 1u);
}

TEST(FieldsByNameTest, TheGamesPerksApplyInTheSetUp)
{
    {
        // The perk table is read once, from the game's own data.
        test_support::ScopedPackagedData game_data(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        // This first use has to happen while the game's data folder is in scope. The fixture world
        // below switches to its own folder, and a table first read there would not come from the
        // game's data.
        ASSERT_FALSE(Perk::All().empty());
    }
    std::shared_ptr<LaunchData> launch = FixtureLaunch();
    // The recruiter joins the launch before the world is built from it, since the perks are looked
    // at straight after the set-up.
    launch->staff.Add(StaffNamed("MilitaryRecruiter"));
    FixtureWorld fixture(launch);
    EXPECT_TRUE(fixture.world->perks().IsEnabled(40)) << "the military recruiter's perk";
    // The counterpart to the line above: a perk that this launch does not bring stays off, so the
    // set-up is not simply enabling the whole table.
    EXPECT_FALSE(fixture.world->perks().IsEnabled(56));
}

} // namespace
} // namespace korvun::game::test
