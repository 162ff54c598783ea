// What the other player of a competitive match does to the local region with its cards and initiatives: each
// message by its effect on the region, and a cave or building with no room going back to its sender.

#include "game/initiatives/TechCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;

// Counts the tokens in the zone that are a T or derive from it. A token flagged to_be_destroyed
// can still stand in the list, so it is skipped; otherwise a garrison that has just fallen could
// still be counted.
template <class T> size_t Count(ZoneController& zone)
{
    size_t found = 0;
    for (Token* token : zone.tokens)
        if (dynamic_cast<T*>(token) != nullptr && !token->to_be_destroyed) ++found;
    return found;
}

TEST(MatchVersusEffects, EachCardAndUpgradeOfTheOtherPlayerChangesTheLocalRegionAsItsMessageSays)
{
    // One message and the check of its effect. The values leave out the zone's index, which the
    // loop puts in front for the messages that need one; the effect is given Charlie, the zone
    // used for every case.
    struct Case {
        const char* name;
        PacketValues values;
        std::function<bool(MatchRig&, ZoneController&)> effect;
    };
    const int32_t minefield = static_cast<int32_t>(GenericBuildingToken::Type::MineField);
    // For results that come out of float arithmetic, such as 1.0 plus 0.1; values that are stored
    // as sent are compared exactly.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    const Case cases[] = {
        { "ReceiveCaveInZone", {}, [](MatchRig&, ZoneController& z) { return Count<CaveToken>(z) == 1; } },
        { "ReceiveRBuildingInZone", { minefield },
            [=](MatchRig&, ZoneController& z) { return z.HasGenericBuilding(minefield); } },
        { "ReceiveRebelInZone", { 3 }, [](MatchRig&, ZoneController& z) { return z.local().r2rr == 3.0f; } },
        { "ReceiveDestroyCampInZone", {}, [](MatchRig&, ZoneController& z) { return Count<RebelBase>(z) == 1; } },
        { "VersusReceiveDefense", { 1.1f },
            [](MatchRig& r, ZoneController&) { return r.Region().versus_rebel_defense == 1.1f; } },
        { "VersusReceiveWeaponTraining", { 0.6f },
            [](MatchRig& r, ZoneController&) { return r.Region().versus_rebel_weapons_training == 0.6f; } },
        { "VersusReceivePropaganda", { 1.4f },
            [](MatchRig& r, ZoneController&) { return r.Region().versus_rebel_propaganda == 1.4f; } },
        { "VersusReceiveGraveyardSpeed", { 1.4f },
            [](MatchRig& r, ZoneController&) {
                // The message carries only 1.4, yet it also cuts the graveyard from the 10 set in
                // the loop to 5.
                return r.Region().versus_rebel_graveyard_speed == 1.4f && r.Region().rebel_graveyard == 5.0f;
            } },
        { "VersusReceiveCampCapability", { 0.001f, 1.5f },
            [](MatchRig& r, ZoneController&) {
                // The two values land in two different fields, so their order in the message
                // matters.
                return r.Region().versus_rebel_camp_capability == 0.001f
                    && r.Region().versus_rebel_territory_auth_loss == 1.5f;
            } },
        { "VersusReceiveCampReach", {},
            [](MatchRig& r, ZoneController&) { return r.Region().versus_rebel_camp_reach; } },
        { "VersusReceiveInsurgentFunding", { 4.0f, 0.1f },
            [=](MatchRig& r, ZoneController&) {
                // The first value becomes the strength as it is, while the second raises the base
                // limit from the 1.0 set below to 1.1.
                return r.Region().rebel_max_strength_versus == 4.0f && near(r.Region().max_num_rebel_base, 1.1f);
            } },
        { "VersusReceiveStrongCamp", { 0.4f },
            [=](MatchRig& r, ZoneController&) { return near(r.Region().rebel_base_airstrike_damage, 0.4f); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case, so that no effect carries over into the next one's numbers.
        MatchRig rig(true);
        ZoneController& charlie = rig.fixture.Zone("Charlie");
        // These starting values must be in place before the message arrives, since the expected 5,
        // 1.1 and 0.4 are reached from them.
        rig.Region().rebel_graveyard = 10.0f;
        rig.Region().max_num_rebel_base = 1.0f;
        rig.Region().rebel_base_airstrike_damage = 1.0f;
        PacketValues values = c.values;
        // Only names that begin with "Receive" act on a zone and take its index first:
        // ReceiveRebelInZone with 3 goes out as Charlie's index, then 3. "VersusReceive..." names
        // act on the whole region and go out unchanged.
        if (std::string(c.name).starts_with("Receive")) values.insert(values.begin(), charlie.index);
        rig.FromPeer(c.name, values);
        EXPECT_TRUE(c.effect(rig, charlie));
        EXPECT_EQ(rig.transport.dropped().unaddressed, 0);
    }
}

TEST(MatchVersusEffects, ACaveOrBuildingWithNoRoomGoesBackAndItsCardReturnsToTheSendersHand)
{
    MatchRig rig(true);
    const int32_t charlie = rig.fixture.Zone("Charlie").index;
    const int32_t minefield = static_cast<int32_t>(GenericBuildingToken::Type::MineField);
    // The first round fills Charlie's room for a cave and a minefield; in the second both are
    // refused, so one of each goes back.
    for (int i = 0; i < 2; ++i) {
        rig.FromPeer("ReceiveCaveInZone", { charlie });
        rig.FromPeer("ReceiveRBuildingInZone", { charlie, minefield });
    }
    rig.FromPeer("ReceiveCaveInZone", { 999 });
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceiveReturnedBuilding"].empty(); }));
    EXPECT_EQ(rig.peer.calls["ReceiveReturnedCave"].size(), 1u) << "a zone that is none sends nothing back";
    // The return names the building's type but no zone, which is enough to give the sender the
    // right card.
    EXPECT_EQ(rig.peer.calls["ReceiveReturnedBuilding"], (std::vector<PacketValues> { { minefield } }));
    EXPECT_EQ(Count<CaveToken>(rig.fixture.Zone("Charlie")), 1u);
    // This side's returned cards come back into its hand.
    rig.FromPeer("ReceiveReturnedCave", {});
    // The message carries a building type and the hand holds card types, so the Tunnel building
    // has to come back as the Tunnel card, after the cave's.
    rig.FromPeer("ReceiveReturnedBuilding", { static_cast<int32_t>(GenericBuildingToken::Type::Tunnel) });
    EXPECT_EQ(rig.driver->interactor()->returnedCards,
        (std::vector<GiftCard::Type> { GiftCard::Type::BuildCave, GiftCard::Type::Tunnel }));
}

TEST(MatchVersusEffects, ASabotagedGarrisonFallsAndCostsItsZoneSecurityAsThePolicingUpgradeSays)
{
    // From 0.8, losing the garrison costs 0.5 with the policing upgrade and leaves 0.3; without it
    // the cost is 0.1 and 0.7 remains.
    for (const bool policing : { false, true }) {
        SCOPED_TRACE(policing);
        MatchRig rig(true);
        ZoneController& charlie = rig.fixture.Zone("Charlie");
        ZoneController& delta = rig.fixture.Zone("Delta");
        // Without a garrison in Charlie the message would change nothing, as Delta shows, so the
        // test stops here if none was placed.
        ASSERT_NE(rig.fixture.world->tokens->SpawnToken(charlie, Fort::kTemplatePath), nullptr);
        rig.Region().fort_policing_1 = policing;
        charlie.local().security_level = 0.8f;
        delta.local().security_level = 0.8f;
        rig.FromPeer("ReceiveDestroyFortInZone", { charlie.index });
        rig.FromPeer("ReceiveDestroyFortInZone", { delta.index });
        EXPECT_EQ(Count<Fort>(charlie), 0u);
        EXPECT_FLOAT_EQ(charlie.local().security_level, policing ? 0.3f : 0.7f);
        EXPECT_FLOAT_EQ(delta.local().security_level, 0.8f) << "no garrison, nothing changes";
    }
}

// The opposite direction to the tests above: the message starts at a local card's outlet and must
// reach the other game with both values unchanged and in order.
TEST(MatchVersusEffects, AnInitiativesMessageForTheOtherPlayerTravelsThroughTheMatch)
{
    MatchRig rig(true);
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*rig.fixture.world);
    ASSERT_NE(card, nullptr);
    card->outlets().SendToOpponent("VersusReceiveInsurgentFunding", { 4.0f, 0.1f });
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["VersusReceiveInsurgentFunding"].empty(); }));
    EXPECT_EQ(rig.peer.calls["VersusReceiveInsurgentFunding"][0], (PacketValues { 4.0f, 0.1f }));
}

} // namespace
} // namespace korvun::game
