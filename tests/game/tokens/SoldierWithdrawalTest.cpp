/*
 * Checks which soldier the world gives up when a withdrawal is forced, and how it counts soldiers
 * that are leaving or have been asked to leave. Each test deploys soldiers into named zones, sets
 * their flags directly and then queries the world. Decisions reach the world through the fixture's
 * engaged list, so a test steers the candidate count and the sparing of zones by assigning to that
 * list. Where the choice may differ from call to call, the query is repeated and the set of
 * results is compared.
 */
#include "game/world/SoldierWithdrawal.h"
#include "game/tokens/SoldierKinds.h"

#include "tests/game/tokens/TokenWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = Token::AttachmentType;

class SoldierWithdrawal : public TokenWorld {
protected:
    SoldierWithdrawal()
    {
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // The lambda reads the member when it is called, so a test can reassign engaged at any
        // point without installing the callback again.
        fixture.world->events.engagedDecisions = [this] { return engaged; };
    }

    // Returns a reference, so a failed spawn has to throw: the ASSERT macros of GoogleTest work
    // only in functions that return void. The attachment is set after the spawn and before the two
    // steps.
    template <typename T> T& Deploy(const std::string& zone, AttachmentType attachment = AttachmentType::None)
    {
        ZoneController& into = fixture.Zone(zone);
        T* soldier = tokens->SpawnToken<T>(into, into.position(), T::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        soldier->attachment = attachment;
        fixture.harness.Step(2);
        return *soldier;
    }

    /// The soldiers a query picks over many draws.
    template <typename Query> std::set<Soldier*> Picks(Query query)
    {
        // A null result is kept as an element too, so comparing with { &first } also proves that
        // no draw came back empty.
        std::set<Soldier*> picked;
        // With two equally likely candidates, 40 draws miss one of them with a chance of about 2
        // in 10^12.
        for (int i = 0; i < 40; ++i)
            picked.insert(query());
        return picked;
    }

    std::vector<EngagedDecision> engaged;
};

TEST_F(SoldierWithdrawal, OnlyTheFirstSoldierMayBeTakenWhileFighting)
{
    WorldController& world = *fixture.world;
    EXPECT_EQ(world.GetForcedWithdrawableSoldier<IntSoldier>(), nullptr) << "no soldier of the kind";
    IntSoldier& first = Deploy<IntSoldier>("Alpha");
    first.isFighting = true;
    EXPECT_EQ(world.GetForcedWithdrawableSoldier<IntSoldier>(), &first);
    IntSoldier& second = Deploy<IntSoldier>("Bravo");
    second.isFighting = true;
    // Both soldiers fight here, yet each draw gives the one deployed first. Once the second stops
    // fighting, the draws return both.
    EXPECT_EQ(Picks([&] { return world.GetForcedWithdrawableSoldier<IntSoldier>(); }), (std::set<Soldier*> { &first }));
    second.isFighting = false;
    EXPECT_EQ(Picks([&] { return world.GetForcedWithdrawableSoldier<IntSoldier>(); }),
        (std::set<Soldier*> { &first, &second }));
    Deploy<NatSoldier>("Charlie");
    second.Withdraw();
    EXPECT_EQ(Picks([&] { return world.GetForcedWithdrawableSoldier<IntSoldier>(); }), (std::set<Soldier*> { &first }))
        << "neither a withdrawing soldier nor one of the other kind";
}

TEST_F(SoldierWithdrawal, InAMatchZonesAskedToLetASoldierGoAreSpared)
{
    WorldController& world = *fixture.world;
    world.launchdata->lobbyID = 7;
    IntSoldier& alpha = Deploy<IntSoldier>("Alpha", AttachmentType::Tank);
    IntSoldier& bravo = Deploy<IntSoldier>("Bravo", AttachmentType::Tank);
    // Has no attachment, so it is no candidate for a Tank query. Without that filter this idle
    // soldier would turn up in the results below.
    Deploy<IntSoldier>("Charlie");
    alpha.isFighting = true;
    bravo.isFighting = true;
    // Every candidate fights: that preference is skipped, the others still apply.
    engaged = { { "int_soldier_withdraw", &fixture.Zone("Alpha"), nullptr } };
    EXPECT_EQ(Picks([&] { return world.GetForcedWithdrawableSoldier<IntSoldier>(AttachmentType::Tank, world); }),
        (std::set<Soldier*> { &bravo }));
    // Both zones that hold a tank soldier are now named by a decision, so nobody is left to take.
    engaged.push_back({ "int_soldier_withdraw", &fixture.Zone("Bravo"), nullptr });
    EXPECT_EQ(world.GetForcedWithdrawableSoldier<IntSoldier>(AttachmentType::Tank, world), nullptr);
    engaged = { { "int_soldier_withdraw", nullptr, nullptr } };
    EXPECT_NE(world.GetForcedWithdrawableSoldier<IntSoldier>(AttachmentType::Tank, world), nullptr)
        << "a decision without a zone spares nobody";
}

TEST_F(SoldierWithdrawal, LeavingSoldiersAndAskedSoldiersAreCountedByKindAndAttachment)
{
    WorldController& world = *fixture.world;
    IntSoldier& tank = Deploy<IntSoldier>("Alpha", AttachmentType::Tank);
    IntSoldier& plain = Deploy<IntSoldier>("Bravo");
    NatSoldier& national = Deploy<NatSoldier>("Charlie", AttachmentType::Tank);
    tank.Withdraw();
    national.Withdraw();
    EXPECT_EQ(world.GetWithdrawingCount<IntSoldier>(AttachmentType::Tank), 1);
    EXPECT_EQ(world.GetWithdrawingCount<IntSoldier>(AttachmentType::None), 0);
    EXPECT_EQ(world.GetWithdrawingCount<NatSoldier>(AttachmentType::Tank), 1);

    EXPECT_EQ(world.GetWithdrawCandidateCount<IntSoldier>(AttachmentType::None), 0);
    // Of the three decisions one fits each kind: the first counts for IntSoldier with None, the
    // second for NatSoldier with Tank. The third has another event name and no token, and adds to
    // no count.
    engaged = { { "int_soldier_withdraw", plain.zone(), &plain },
        { "warlord_soldier_withdraw", national.zone(), &national }, { "some_event", nullptr, nullptr } };
    EXPECT_EQ(world.GetWithdrawCandidateCount<IntSoldier>(AttachmentType::None), 1);
    EXPECT_EQ(world.GetWithdrawCandidateCount<IntSoldier>(AttachmentType::Tank), 0)
        << "the national soldier's decision is not counted for coalition soldiers";
    EXPECT_EQ(world.GetWithdrawCandidateCount<NatSoldier>(AttachmentType::Tank), 1);
}

} // namespace
} // namespace korvun::game::test
