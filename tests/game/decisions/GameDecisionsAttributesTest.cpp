#include "game/decisions/GameDecisions.h"

#include "game/app/shell/LaunchData.h"

#include "tests/game/decisions/ArmedDecisionsRig.h"

#include "customscenarios/Scenario.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {
namespace {

/// A decision's eleven limits as the engine reads them.
struct AttributeRow {
    const char* ident;
    int32_t maxfire;
    int32_t recent_event_and_dec_counter;
    bool reset_event_counter;
    int32_t repeat_interval;
    int32_t deadline;
    bool do_not_serialize;
    std::optional<std::string> trigger;
    const char* token;
    bool kibana;
    std::optional<std::string> mutex;
    float mutex_speed_mod;
};

// The military decisions, in the order they are declared.
const AttributeRow kMilitaryRows[] = {
    { "tank_depot_collected", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "specialist_depot_collected_rural", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "specialist_depot_collected_remote", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "specialist_depot_collected_urban", 0, 0, false, 0, 20, false, std::nullopt, "default", true, std::nullopt,
        1.0f },
    { "auto_fort_placement", -1, 4, false, 0, 20, false, std::nullopt, "nat_soldier", true, std::nullopt, 1.0f },
    { "nat_soldier_down", -1, 1, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "afghan_air", 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f },
    { "nat_soldier_deserting", 1, 6, true, 0, 20, false, std::nullopt, "default", true, "narrative", 1.5f },
    { "expert_ready", -1, 0, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "int_soldier_withdraw", 0, 0, false, 0, 20, true, std::nullopt, "int_soldier", true, std::nullopt, 1.0f },
    { "warlord_soldier_withdraw", 0, 0, false, 0, 20, true, std::nullopt, "nat_soldier", true, std::nullopt, 1.0f },
    { "surge_happening", 1, 5, true, 0, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "iraq_military_resources", 1, 6, true, 0, 20, false, std::nullopt, "int_soldier", true, "narrative", 1.5f },
    { "collateral_risk_question", -1, 5, true, 40, 20, false, std::nullopt, "default", true, std::nullopt, 1.0f },
    { "airstrike_collateral_damage", -1, 0, true, 0, 21, false, std::nullopt, "default", true, std::nullopt, 1.0f },
};

TEST(GameDecisionsAttributesTest, TheMilitaryDecisionsFollowThePeaceProcessInOrderWithTheirLimits)
{
    const auto& table = GameDecisions::Table().Entries();
    size_t at = 0;
    while (at < table.size() && table[at].ident != kMilitaryRows[0].ident)
        ++at;
    ASSERT_LT(at, table.size()) << "the first military decision is declared";
    ASSERT_GT(at, 0u);
    EXPECT_EQ(table[at - 1].ident, "taliban_peace_final") << "they follow the peace process";
    for (const AttributeRow& row : kMilitaryRows) {
        SCOPED_TRACE(row.ident);
        ASSERT_LT(at, table.size());
        EXPECT_EQ(table[at].ident, row.ident);
        const VeskoDecisionAttribute& meta = table[at].meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent_event_and_dec_counter);
        EXPECT_EQ(meta.reset_event_counter, row.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, row.repeat_interval);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_EQ(meta.do_not_serialize, row.do_not_serialize);
        EXPECT_EQ(meta.trigger, row.trigger);
        EXPECT_EQ(meta.token, row.token);
        EXPECT_EQ(meta.kibana, row.kibana);
        EXPECT_EQ(meta.mutex, row.mutex);
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, row.mutex_speed_mod);
        ++at;
    }
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;

TEST(GameDecisionsAttributesTest, OfficialScenariosLeaveOutOrSilenceTheMilitaryCardsTheyHaveNoPlaceFor)
{
    struct Case {
        MetaVariables::OfficialScenario scenario;
        const char* ident;
        bool registered;
        bool regionAllows; ///< Asked only when registered.
    };
    const Case cases[] = {
        { MetaVariables::OfficialScenario::MadTanx, "surge_happening", false, false },
        { MetaVariables::OfficialScenario::OilControl, "iraq_military_resources", false, false },
        { MetaVariables::OfficialScenario::Omnigovernor, "expert_ready", true, false },
        { MetaVariables::OfficialScenario::Airdrop, "collateral_risk_question", true, false },
        { MetaVariables::OfficialScenario::FlyingFortress, "airstrike_collateral_damage", true, false },
        { MetaVariables::OfficialScenario::Plague, "airstrike_collateral_damage", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        test::ArmedDecisionsRig rig;
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.officialScenario = c.scenario;
        rig.World().launchdata->scenario = scenario;
        rig.Region().has_airstrike = true;
        rig.Region().airstrike_count = 1;
        rig.RegisterAgain();
        BaseGameDecisions::Decision* decision = rig.decisions->Find(c.ident);
        ASSERT_EQ(decision != nullptr, c.registered);
        if (decision != nullptr) {
            EXPECT_EQ(rig.decisions->MeetsGlobalCondition(*decision), c.regionAllows);
        }
        rig.World().launchdata->scenario = nullptr;
    }
}

} // namespace
} // namespace korvun::game
