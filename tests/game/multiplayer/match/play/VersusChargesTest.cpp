// The insurgent abilities' charges of a competitive match, earned from the other region as its game reports it:
// the peer sends the other region's summary, turns pass, and the local region's pools and the buttons' cooldowns
// show what was earned.

#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/world/Simulator.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using AbilityType = MultiplayerMatchDriver::AbilityType;
using Target = KorvunPacket::Target;

struct VersusRig : MatchRig {
    VersusRig()
        : MatchRig(true)
    {
        Region().rebelCampChargePool = 0;
        Region().rebelAttackMissionChargePool = 0;
        Region().rebelSpawnChargePool = 0;
    }
    /// The other game's summary: each field by its name.
    void Reports(const std::vector<std::pair<std::string, PacketValue>>& fields)
    {
        for (const auto& [name, value] : fields)
            peer.transport->SendProperty(Target::Player, name, value);
        Settle();
    }
    /// Game turns pass; the match charges at the first quarter of each.
    void TurnsPass(int32_t turns)
    {
        for (int32_t i = 0; i < turns; ++i) {
            Simulator::SetGameturn(Simulator::gameturn() + 1);
            driver->SimulateQ0(Region(), *fixture.world);
        }
    }
    /// The turn on which the pool first holds a charge, within `limit` turns; 0 when it never does.
    int32_t TurnsUntilCharged(const int32_t& pool, int32_t limit)
    {
        for (int32_t turn = 1; turn <= limit; ++turn) {
            TurnsPass(1);
            if (pool > 0) return turn;
        }
        return 0;
    }
};

TEST(VersusCharges, EachInsurgentAbilityChargesAtTheRateTheOtherRegionsReportGives)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, PacketValue>> report;
        int32_t WorldSimulation::*pool;
        int32_t firstChargeTurn; ///< 0: none within 100 turns.
    };
    const std::vector<std::pair<std::string, PacketValue>> oneCamp { { "opponent_num_rebel_base_ever", 1 },
        { "opponent_num_rebel_base", 1 }, { "opponentRebelsNeeded", 10 }, { "coop_opponent_total_rebels", 9 } };
    auto with = [&](std::vector<std::pair<std::string, PacketValue>> more) {
        auto report = oneCamp;
        report.insert(report.end(), more.begin(), more.end());
        return report;
    };
    const Case cases[] = {
        { "attack mission before the insurgency", {}, &WorldSimulation::rebelAttackMissionChargePool, 0 },
        { "attack mission once the insurgency started", { { "coop_opponent_insurgency_started", true } },
            &WorldSimulation::rebelAttackMissionChargePool, 40 },
        { "deployment with nothing reported", {}, &WorldSimulation::rebelSpawnChargePool, 0 },
        { "deployment with one camp", oneCamp, &WorldSimulation::rebelSpawnChargePool, 40 },
        { "deployment with two camps", with({ { "opponent_num_rebel_base", 2 } }),
            &WorldSimulation::rebelSpawnChargePool, 34 }, // 1.2 a turn
        { "deployment against few insurgents", with({ { "coop_opponent_total_rebels", 4 } }),
            &WorldSimulation::rebelSpawnChargePool, 7 }, // 6 a turn
        { "deployment against a strong insurgency", with({ { "opponent_insurgent_capability", 2.0f } }),
            &WorldSimulation::rebelSpawnChargePool, 20 },
        { "deployment while negotiations export", with({ { "opponent_temp_negotiation_mod_export", 0.5f } }),
            &WorldSimulation::rebelSpawnChargePool, 0 },
        { "deployment when the need is covered", with({ { "opponentRebelsNeeded", 0 } }),
            &WorldSimulation::rebelSpawnChargePool, 0 },
        { "first camp at the insurgency's turn", { { "opponentGameTurn", 30 }, { "opponentInvasionShock", 30 } },
            &WorldSimulation::rebelCampChargePool, 1 },
        { "first camp before the insurgency's turn", { { "opponentGameTurn", 20 }, { "opponentInvasionShock", 30 } },
            &WorldSimulation::rebelCampChargePool, 0 },
        { "camp with nothing reported", {}, &WorldSimulation::rebelCampChargePool, 0 },
        // 0.06 / 2 a turn with one camp standing, and no insurgents beyond the other region's reach.
        { "camp with one camp standing",
            with({ { "opponent_max_num_rebel_base", 3.0f }, { "coop_opponent_total_rebels", 0 } }),
            &WorldSimulation::rebelCampChargePool, 34 },
        { "camp at the other region's limit", with({ { "opponent_max_num_rebel_base", 1.0f } }),
            &WorldSimulation::rebelCampChargePool, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusRig rig;
        if (std::string(c.name).starts_with("camp with")) rig.Region().initialRebelBaseCharge = true;
        rig.Reports(c.report);
        EXPECT_EQ(rig.TurnsUntilCharged(rig.Region().*c.pool, 100), c.firstChargeTurn);
    }
}

TEST(VersusCharges, AButtonShowsReadyWhileItsPoolHoldsAChargeAndItsChargerStartsAgain)
{
    VersusRig rig;
    rig.Reports({ { "coop_opponent_insurgency_started", true } });
    rig.TurnsPass(20);
    EXPECT_FLOAT_EQ(rig.driver->InsurgentAbilityCooldown(AbilityType::RebelAttackMission), 0.5f);
    rig.TurnsPass(20);
    EXPECT_EQ(rig.Region().rebelAttackMissionChargePool, 1);
    EXPECT_FLOAT_EQ(rig.driver->rebelAttackMissionCharger().GetCooldown(), 1.0f);
    EXPECT_FLOAT_EQ(rig.driver->InsurgentAbilityCooldown(AbilityType::RebelAttackMission), 0.0f);
    rig.driver->interactor()->SendActiveAbility(GiftCard::Type::RebelAttackMission, 2);
    EXPECT_EQ(rig.Region().rebelAttackMissionChargePool, 0);
    EXPECT_FLOAT_EQ(rig.driver->InsurgentAbilityCooldown(AbilityType::RebelAttackMission), 1.0f);
    // The negotiations' export takes charge back.
    VersusRig falling;
    falling.Reports(
        { { "opponent_num_rebel_base_ever", 1 }, { "opponent_num_rebel_base", 1 }, { "opponentRebelsNeeded", 10 },
            { "coop_opponent_total_rebels", 9 }, { "opponent_temp_negotiation_mod_export", 0.5f } });
    falling.TurnsPass(4);
    EXPECT_FLOAT_EQ(falling.driver->rebelSpawnCharger().accumulatedCharge, -1.0f);
}

TEST(VersusCharges, ACampPlayedWaitsLongerTheLessItsTargetsInsurgentsReach)
{
    struct Case {
        float reach;
        int32_t waits;
    };
    for (const Case c : { Case { 0.0f, 60 }, Case { 0.11f, 30 }, Case { 0.22f, 0 }, Case { 0.3f, 0 } }) {
        SCOPED_TRACE(c.reach);
        VersusRig rig;
        // The other region's zone as its minimap record says: Charlie's insurgents reach that far.
        MultiplayerZoneMetadata charlie;
        charlie.zoneIndex = 2;
        charlie.rebel_reach = c.reach;
        // The minimap keeps data only of a zone the other game has added.
        rig.peer.transport->SendMethod(Target::Player, "MinimapAddZone",
            { eng::Vector2 { 0.0f, 0.0f }, PacketValues {}, 2, std::string("Charlie") });
        rig.peer.transport->SendMethod(Target::Player, "MinimapUpdateZoneData", { charlie });
        ASSERT_TRUE(rig.PumpUntil([&] { return rig.driver->opponentRegion()->zones.contains(2); }));
        rig.Region().rebelCampChargePool = 1;
        rig.driver->interactor()->SendActiveAbility(GiftCard::Type::RebelCamp, 2);
        EXPECT_EQ(rig.Region().rebelCampChargePool, 0);
        EXPECT_EQ(rig.driver->rebelCampCharger().extraTurnsToWait, c.waits);
        // With one camp standing and room for more, charging resumes once the wait is over.
        rig.Region().initialRebelBaseCharge = true;
        rig.Reports({ { "opponent_num_rebel_base_ever", 1 }, { "opponent_num_rebel_base", 1 },
            { "opponent_max_num_rebel_base", 3.0f }, { "coop_opponent_total_rebels", 0 } });
        EXPECT_EQ(rig.TurnsUntilCharged(rig.Region().rebelCampChargePool, 200), c.waits + 34);
    }
}

} // namespace
} // namespace korvun::game
