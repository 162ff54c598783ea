/*
 * Builds initiatives from small comma-separated tables, applies them to one region and checks what
 * moved in the region, the builder pools, the group counts and the booked outlets. CardRig parses
 * the table and owns the card and region, and a test then fetches an initiative by its ident and
 * calls Apply with 1 to apply or -1 to revert. Region fields that a result depends on are set
 * before the call, so the expected numbers can be worked out by hand. Where a test is about
 * messages or outlets, the capture or recorder has to be in place before the Apply that feeds it.
 */
#include "game/initiatives/Tech.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/initiatives/RecordingOutlets.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::sources::EnableDisableBool;
using test::CardRig;
using test::RecordingOutlets;

/// Every additive effect column: a revert takes each of them back.
const std::vector<std::string> kAdditiveColumns { "global_gov_perception_max", "visual_pro_gov",
    "global_hostile_perception_max", "visual_rebel_support", "max_generic_builder_change", "max_urban_builder_change",
    "max_rural_builder_change", "max_remote_builder_change", "build_point_remote_support_change",
    "build_point_urban_support_change", "build_point_rural_support_change", "rural_civilian_terrain_mod_change",
    "urban_civilian_terrain_mod_change", "remote_civilian_terrain_mod_change", "civilian_tech_time_discount_change",
    "civilian_tech_time_discount_num_change", "military_tech_time_discount_change", "stability_clampdown_change",
    "build_points_change", "nat_soldier_strength_mult_change", "soldier_unit_strength_mult_change",
    "soldier_n2g_sup_perception_change", "soldier_n2r_sup_perception_change", "airstrike_accuracy_change",
    "airstrike_strength_change", "corruption_reduction_perc_change", "num_anti_corrupt_team_change",
    "negotiation_modifier_change", "civilian_mutation_change", "tech_cost_mod_change", "pr_mod_change",
    "inflation_multiplier_change", "int_soldier_training_change", "nat_soldier_training_change", "support_cost_to_do" };

/// The region's plain values, bit for bit, by field name.
std::vector<std::pair<std::string, uint64_t>> Snapshot(WorldSimulation& region)
{
    // Fields of other types than float, int32_t and bool are skipped. Floats are kept as their
    // bits, so a revert that is off by the last digit, or leaves -0.0 for 0.0, shows as a
    // difference. Two snapshots of one region list the fields in the same order, which lets the
    // caller pair them by index.
    std::vector<std::pair<std::string, uint64_t>> values;
    eng::Fields fields = eng::Fields::Of(region);
    for (eng::FieldEntry& entry : fields) {
        if (const float* f = entry.TryValue<float>())
            values.emplace_back(entry.Name(), std::bit_cast<uint32_t>(*f));
        else if (const int32_t* i = entry.TryValue<int32_t>())
            values.emplace_back(entry.Name(), static_cast<uint32_t>(*i));
        else if (const bool* b = entry.TryValue<bool>())
            values.emplace_back(entry.Name(), *b ? 1u : 0u);
    }
    return values;
}

TEST(TechEffectsTest, ApplyingThenRevertingRestoresEveryRegionFieldExactly)
{
    // The table names only the group and the switch. The additive columns are filled in below
    // through the field list, so one loop reaches them all without a very wide table.
    CardRig rig("ident,tab_classification,init_group_1,change_bool_to_true\nall,Civilian,services,kill_player\n");
    Tech& tech = rig.Get("all");
    eng::Fields columns = eng::Fields::Of(tech);
    for (const std::string& column : kAdditiveColumns) {
        eng::FieldEntry* entry = columns.Find(column);
        // A column name that matches no field ends the test here, before the null entry is used.
        ASSERT_NE(entry, nullptr) << column;
        // A power of two small enough to add to and take from every region value without rounding.
        if (float* f = entry->TryValue<float>()) *f = 1.0f / 1024.0f;
        if (int32_t* i = entry->TryValue<int32_t>()) *i = 3;
    }
    WorldSimulation& region = rig.region();
    // Starting at 1 keeps the factor well above its floor at zero, where a clamp would lose part
    // of the change. It goes to 1 + 1/1024 and comes back exactly.
    region.tech_cost_mod = 1.0f;
    const auto before = Snapshot(region);
    // Taken as a copy, since it has to hold the numbers from before the apply.
    const std::array<int32_t, 5> pool = rig.card.outlets().global_builder_pool();
    tech.Apply(region, rig.card, 1, false);
    // Without this check the test would also pass if Apply did nothing at all, because an
    // untouched region equals its own snapshot.
    EXPECT_NE(Snapshot(region), before);
    EXPECT_TRUE(region.kill_player);
    EXPECT_EQ(rig.card.init_group_1.Item("services"), 1);
    tech.Apply(region, rig.card, -1, false);
    const auto after = Snapshot(region);
    // The sizes must agree before the loop indexes both lists by the same i.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].second, before[i].second) << before[i].first;
    // The pools and the group count live on the card and not in the region, so the snapshot
    // doesn't cover them.
    EXPECT_EQ(rig.card.outlets().global_builder_pool(), pool);
    EXPECT_EQ(rig.card.init_group_1.Item("services"), 0);
    EXPECT_FALSE(tech.is_applied);
}

TEST(TechEffectsTest, AnApplyMovesTheBuilderPoolsButNeverTheSimpleOne)
{
    // The row asks for 2 rural and 1 generic builders. Those numbers differ, so a change booked to
    // the wrong pool would show.
    CardRig rig("ident,tab_classification,max_rural_builder_change,max_generic_builder_change\nwells,Civilian,2,1\n");
    rig.Get("wells").Apply(rig.region(), rig.card, 1, false);
    const std::array<int32_t, 5>& pool = rig.card.outlets().global_builder_pool();
    EXPECT_EQ(pool[static_cast<size_t>(Builder::Rural)], 2);
    EXPECT_EQ(pool[static_cast<size_t>(Builder::Generic)], 1);
    EXPECT_EQ(pool[static_cast<size_t>(Builder::Simple)], 0);
}

TEST(TechEffectsTest, ARelativeInflationChangeIsMadeAgainOnARevert)
{
    // The two parts add up to 3. Applying -0.2 scales that by 0.8 to 2.4, and the revert scales by
    // 0.8 again instead of dividing, which gives 3 * 0.64 = 1.92. An apply and a revert therefore
    // don't cancel out for this column.
    CardRig rig("ident,tab_classification,inflation_change_perc\nbank,Government,-0.2\n");
    WorldSimulation& region = rig.region();
    region.civ_temp_inflation = 1.0f;
    region.gov_base_inflation = 2.0f;
    rig.Get("bank").Apply(region, rig.card, 1, false);
    rig.Get("bank").Apply(region, rig.card, -1, false);
    EXPECT_FLOAT_EQ(region.total_inflation(), 3.0f * 0.64f);
}

TEST(TechEffectsTest, SwitchesFollowTheDirectionAndAnUnknownOneIsReported)
{
    CardRig rig("ident,tab_classification,change_bool_to_true,change_bool_to_false\n"
                "purge,Government,kill_player,disable_peace\nodd,Government,spawn_expert,\n");
    WorldSimulation& region = rig.region();
    // Set beforehand so that clearing it on the apply can be seen.
    region.disable_peace = true;
    rig.Get("purge").Apply(region, rig.card, 1, false);
    EXPECT_TRUE(region.kill_player);
    EXPECT_FALSE(region.disable_peace);
    // A revert turns both lists round: what was set to true goes to false, and what was set to
    // false goes to true.
    rig.Get("purge").Apply(region, rig.card, -1, false);
    EXPECT_FALSE(region.kill_player);
    EXPECT_TRUE(region.disable_peace);
    test_support::LogCapture log;
    rig.Get("odd").Apply(region, rig.card, 1, false);
    EXPECT_TRUE(log.Contains("Warning",
        "Tech 'odd' can't set 'global.spawn_expert' to true. Variable is not found in the EnableDisable enums."));
    // The unknown switch is only reported. The apply carries on to its end and still marks the
    // initiative as applied.
    EXPECT_TRUE(rig.Get("odd").is_applied);
}

TEST(TechEffectsTest, CorruptionRisesOnApplyOnlyAndIsNotTakenBack)
{
    // The share is 0.1 and the fixed part 0, so with a maximum of 50 the change comes to 5.
    CardRig rig("ident,tab_classification,corruption_change_perc,base_corruption_change\nroads,Civilian,0.1,0\n");
    WorldSimulation& region = rig.region();
    region.corruption = 10.0f;
    region.corruption_max = 50.0f;
    // Asked for before the Apply, because the apply itself raises corruption_max and with it the
    // base of the sum.
    EXPECT_FLOAT_EQ(rig.Get("roads").ComputeCorruptionChange(region, 1), 5.0f);
    rig.Get("roads").Apply(region, rig.card, 1, true);
    // The maximum takes the whole 5, while the present corruption rises by less, from 10 to 12.
    EXPECT_FLOAT_EQ(region.corruption_max, 55.0f);
    EXPECT_FLOAT_EQ(region.corruption, 12.0f);
    rig.Get("roads").Apply(region, rig.card, -1, true);
    // A revert that took the change back would show a maximum below 55 here.
    EXPECT_FLOAT_EQ(region.corruption_max, 55.0f);
}

TEST(TechEffectsTest, APerkInitiativeCostsNoReputation)
{
    // Both rows cost 10 and differ only in the mark, so any difference in the result comes from
    // the perktech mark.
    CardRig rig("ident,tab_classification,sub_classification,support_cost_to_do\n"
                "favour,Government,perktech,10\nplain,Government,,10\n");
    WorldSimulation& region = rig.region();
    // Read once before both applies. The second expectation of exactly 10 below it also proves
    // that the first apply added nothing.
    const float other = region.auth_change_other;
    rig.Get("favour").Apply(region, rig.card, 1, false);
    EXPECT_FLOAT_EQ(region.auth_change_other, other);
    rig.Get("plain").Apply(region, rig.card, 1, false);
    EXPECT_FLOAT_EQ(region.auth_change_other, other - 10.0f);
}

TEST(TechEffectsTest, TheInitiativeCostFactorIsFlooredAtNothing)
{
    // 0.3 - 0.5 would be -0.2. The factor stops at 0 instead, and the drop is logged once.
    CardRig rig("ident,tab_classification,tech_cost_mod_change\ncheap,Government,-0.5\n");
    rig.region().tech_cost_mod = 0.3f;
    test_support::LogCapture log;
    rig.Get("cheap").Apply(rig.region(), rig.card, 1, false);
    EXPECT_FLOAT_EQ(rig.region().tech_cost_mod, 0.0f);
    EXPECT_EQ(log.CountContaining("Info", "tech_cost_mod dropped to"), 1);
}

TEST(TechEffectsTest, CommandsSoldiersAndAttachmentsActOnApplyOnly)
{
    // The first row trains one national soldier with a tank attachment, and the second runs a
    // command that spawns an expert.
    CardRig rig("ident,tab_classification,custom_command,nat_manpower_change,give_attachments\n"
                "tanks,Military,,1,Tank\nexperts,Civilian,spawn_expert,0,RuralSpecialist\n");
    auto outlets = std::make_unique<RecordingOutlets>();
    // The reference is taken before the pointer is moved away. The recorder itself stays where it
    // is and is then owned by the card, so the reference is good as long as the rig lives.
    RecordingOutlets& recorded = *outlets;
    rig.card.SetOutlets(std::move(outlets));
    WorldSimulation& region = rig.region();
    region.soldier_tank_training_oil = 1.5f;
    region.nat_soldier_train_time = 5;
    region.tank_attachment_training_mod = 2;
    rig.Get("tanks").Apply(region, rig.card, 1, false);
    ASSERT_EQ(recorded.trainees.size(), 1u);
    EXPECT_EQ(recorded.trainees[0].count, 1);
    EXPECT_TRUE(recorded.trainees[0].national);
    // The training time of 5 turns is multiplied by the tank modifier of 2, giving 10.
    EXPECT_EQ(recorded.trainees[0].turns, 10);
    rig.Get("experts").Apply(region, rig.card, 1, false);
    // The reverts run in the opposite order of the applies. Neither may book anything, so the
    // counts below are still those of the two applies.
    rig.Get("experts").Apply(region, rig.card, -1, false);
    rig.Get("tanks").Apply(region, rig.card, -1, false);
    const std::vector<RecordingOutlets::Trainee> expert { { 1, false, 5,
        RecordingOutlets::AttachmentType::RuralSpecialist } };
    // Compared as a whole list, so a second expert booked by the revert would fail here as well as
    // a wrong field.
    EXPECT_EQ(recorded.experts, expert);
    EXPECT_EQ(recorded.stocked.size(), 1u);
    EXPECT_EQ(recorded.trainees.size(), 1u);
}

} // namespace
} // namespace korvun::game
