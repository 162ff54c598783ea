// The gifts partners give each other in a co-operative match: what the giver's game takes and sends, the box the
// receiver's game shows at its headquarters, what opening it gives, and a box that goes back unopened.

#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using AttachmentType = MultiplayerInteractor::AttachmentType;
using AbilityType = MultiplayerInteractor::AbilityType;

/// The gift boxes standing at the headquarters.
std::vector<GiftToken*> Boxes(MatchRig& rig)
{
    std::vector<GiftToken*> boxes;
    // Echo is the headquarters' zone in this fixture. A box that was opened or sent back is marked
    // activated and is left out, even while its token still stands on the map.
    for (Token* token : rig.fixture.Zone("Echo").tokens)
        if (auto* box = dynamic_cast<GiftToken*>(token); box != nullptr && !box->activated) boxes.push_back(box);
    return boxes;
}

// Opens the box by the same click handler a player's click reaches, on behalf of the rig's region.
void Open(MatchRig& rig, GiftToken& box)
{
    box.OnClick(rig.Region(), *rig.fixture.world, rig.fixture.Zone("Echo"));
}

/// Game turns pass and the boxes see it.
void TurnsPass(MatchRig& rig, int32_t turns)
{
    // Only the turn counter moves; no turn is played. The boxes compare it with their own age in
    // OnUpdate, so that has to be called by hand afterwards. Boxes returns its own list, which
    // stays whole while updates activate the boxes in it.
    Simulator::SetGameturn(Simulator::gameturn() + turns);
    for (GiftToken* box : Boxes(rig))
        box->OnUpdate();
}

/// The region's values a gift may change, before the box is opened.
struct Before {
    // Copied values, not a reference to the region, because opening a box changes the region in
    // place.
    int32_t coop_airstrike_count;
    int32_t coop_drone_count;
    int32_t coop_fort_count;
    float dollar_currency;
    // The base training turns and, below, the factor on them: together they give the duration
    // expected of a soldier who brings a way home.
    int32_t coop_train_time;
    float coop_train_time_mod;
};

TEST(MatchGifts, EachGiftFromThePartnerArrivesAsABoxAtTheHeadquartersAndOpensAsItsCardSays)
{
    struct Case {
        const char* name;
        PacketValues values;
        GiftCard::Type box;
        int32_t count;
        std::vector<float> meta;
        bool isReturn;
        /// What the opened box gave, given the region before.
        std::function<bool(MatchRig&, const Before&)> opened;
    };
    const auto trainee
        = [](Partisan party, std::vector<AttachmentType> attachments, float extra, float timer, float extended) {
              // Captures by value, since the checker is kept in the case table and runs long after
              // trainee has returned.
              return [=](MatchRig& r, const Before& before) {
                  const Deployment* deployment = Deployment::Of(r.fixture.world);
                  // Fails the case when the box trained nobody, and keeps back() from being called
                  // on an empty list.
                  if (deployment == nullptr || deployment->trainees.empty()) return false;
                  const Deployment::Trainee& t = *deployment->trainees.back();
                  // A gift that carries its soldier's way home trains for that too, at the co-op factor.
                  const bool carriesWay = party == Partisan::International ? timer != -1.0f : extra != 0.0f;
                  // With a base of 4 turns, a factor of 1.5 and a way of 3 turns this is 1.5 * (4
                  // + 3) = 10.5, which nearbyint takes to the even 10 in the default rounding
                  // mode. Without a way home the base stands alone, and the factor is not applied.
                  const int32_t turns = carriesWay
                      ? static_cast<int32_t>(
                          std::nearbyint(before.coop_train_time_mod * (before.coop_train_time + std::nearbyint(extra))))
                      : before.coop_train_time;
                  return t.party == party && t.attachments == attachments && t.duration == turns
                      && t.withdrawTimer == timer && t.withdrawExtendedCount == extended;
              };
          };
    // A national soldier's values are attachment, count, way home and the return flag. A coalition
    // soldier's are attachment, count, withdraw timer, times extended, way home and the flag, and
    // its box keeps the middle three as { 7, 2, 5 }. A timer of -1, or a national way of 0, means
    // there is nothing to carry, and the box's floatMeta stays empty.
    const Case cases[] = {
        { "ReceiveNatSoldier", { 1, 1, 3.0f, false }, GiftCard::Type::NatTank, 1, { 3.0f }, false,
            trainee(Partisan::National, { AttachmentType::Tank }, 3.0f, -1.0f, 0.0f) },
        { "ReceiveNatSoldier", { 0, 1, 0, true }, GiftCard::Type::NatSoldier, 1, {}, true,
            trainee(Partisan::National, {}, 0.0f, -1.0f, 0.0f) },
        { "ReceiveIntSoldier", { 4, 1, 7.0f, 2, 5.0f, false }, GiftCard::Type::IntUrban, 1, { 7.0f, 2.0f, 5.0f }, false,
            trainee(Partisan::International, { AttachmentType::UrbanSpecialist }, 5.0f, 7.0f, 2.0f) },
        { "ReceiveIntSoldier", { 2, 1, -1, 0, 0, true }, GiftCard::Type::IntRural, 1, {}, true,
            trainee(Partisan::International, { AttachmentType::RuralSpecialist }, 0.0f, -1.0f, 0.0f) },
        { "ReceiveIntSoldier", { 3, 1, -1, 0, 0, false }, GiftCard::Type::IntRemote, 1, {}, false,
            trainee(Partisan::International, { AttachmentType::RemoteSpecialist }, 0.0f, -1.0f, 0.0f) },
        { "ReceiveAirstrike", { 1, false }, GiftCard::Type::Airstrike, 1, {}, false,
            [](MatchRig& r, const Before& before) {
                return r.Region().coop_airstrike_count == before.coop_airstrike_count + 1;
            } },
        { "ReceiveDrone", { 2, true }, GiftCard::Type::Drone, 2, {}, true,
            [](MatchRig& r, const Before& before) {
                // The box holds 2, yet opening it adds one to the shared count. This mirrors
                // SendSupport, which lowers the giver's count by one whatever number it sends.
                return r.Region().coop_drone_count == before.coop_drone_count + 1;
            } },
        { "ReceiveFort", { 1, false }, GiftCard::Type::Fort, 1, {}, false,
            [](MatchRig& r, const Before& before) {
                return r.Region().coop_fort_count == before.coop_fort_count + 1;
            } },
        { "ReceiveMoney", { 10.0f, false }, GiftCard::Type::Money, 10, {}, false,
            [](MatchRig& r, const Before& before) {
                // Unlike the support gifts, money is paid out in full.
                return r.Region().dollar_currency == before.dollar_currency + 10.0f;
            } },
        // No card of the co-operative catalogue opens an expert: the box stands, and opening it gives nothing.
        { "ReceiveExpert", { 2 }, GiftCard::Type::Expert, 2, {}, false,
            [](MatchRig& r, const Before& before) {
                return r.Region().dollar_currency == before.dollar_currency
                    && Deployment::Of(r.fixture.world)->trainees.empty();
            } },
    };
    for (const Case& c : cases) {
        // Several cases share a message name, so the box's type is needed to tell them apart in a
        // failure.
        SCOPED_TRACE(std::string(c.name) + " " + GiftCard::TypeName(c.box));
        MatchRig rig;
        rig.FromPeer(c.name, c.values);
        const std::vector<GiftToken*> boxes = Boxes(rig);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->giftType, c.box);
        EXPECT_EQ(boxes[0]->state, GiftCard::TypeName(c.box));
        EXPECT_EQ(boxes[0]->count, c.count);
        EXPECT_EQ(boxes[0]->floatMeta, c.meta);
        EXPECT_EQ(boxes[0]->isReturn, c.isReturn);
        WorldSimulation& region = rig.Region();
        // A factor other than 1 makes the durations with and without a way home differ. It has to
        // be set before the region is copied into Before, which the expected duration is worked
        // out from.
        region.coop_train_time_mod = 1.5f;
        // The values follow the order of the fields in Before. The three counts have one type, so
        // two of them swapped would still compile and check the wrong gift.
        const Before before { region.coop_airstrike_count, region.coop_drone_count, region.coop_fort_count,
            region.dollar_currency, region.coop_train_time, region.coop_train_time_mod };
        Open(rig, *boxes[0]);
        EXPECT_TRUE(c.opened(rig, before));
        EXPECT_TRUE(Boxes(rig).empty());
    }
}

TEST(MatchGifts, SharedModifiersAndMessagesOfNoGiftChangeTheRegionAsTheirNamesSay)
{
    struct Case {
        const char* name;
        PacketValues values;
        std::function<bool(MatchRig&)> effect;
    };
    const Case cases[] = {
        { "CoopChangeAuthFromPerkTech", { 4.0f },
            [](MatchRig& r) { return r.Region().auth_change_perk_tech_purchases == 4.0f; } },
        { "TechRepDiscountReset", {},
            [](MatchRig& r) {
                return r.Region().supportCostDiscount == 0.0f
                    && std::abs(r.Region().supportCostDiscountReduction - 0.02f) < 1e-6f;
            } },
        // A soldier of an attachment no card gives, and a generic gift, leave no box.
        { "ReceiveIntSoldier", { 6, 1, -1, 0, 0, false }, [](MatchRig& r) { return Boxes(r).empty(); } },
        { "ReceiveNatSoldier", { -1, 1, 0, false }, [](MatchRig& r) { return Boxes(r).empty(); } },
        { "ReceiveGiftGeneric", { 3 }, [](MatchRig& r) { return Boxes(r).empty(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchRig rig;
        // A discount to lose, so that the reset case sees a real change to 0.
        rig.Region().supportCostDiscount = 0.3f;
        rig.FromPeer(c.name, c.values);
        EXPECT_TRUE(c.effect(rig));
        // An empty headquarters alone could also mean that the message found no receiver; this
        // count of 0 rules that out for the cases that leave no box.
        EXPECT_EQ(rig.transport.dropped().unaddressed, 0);
    }
}

TEST(MatchGifts, AnUnopenedGiftGoesBackAfterTwentyTurnsOnceAndAReturnedOneNeverDoes)
{
    MatchRig rig;
    rig.FromPeer("ReceiveIntSoldier", { 1, 1, 7.0f, 2, 5.0f, false });
    rig.FromPeer("ReceiveNatSoldier", { 0, 1, 0, false });
    rig.FromPeer("ReceiveDrone", { 3, false });
    rig.FromPeer("ReceiveMoney", { 10.0f, false });
    ASSERT_EQ(Boxes(rig).size(), 4u);
    // One turn short of the limit, to fix the exact turn on which the boxes go back.
    TurnsPass(rig, GiftToken::kReturnTurns - 1);
    EXPECT_EQ(Boxes(rig).size(), 4u);
    TurnsPass(rig, 1);
    // Money was the last gift to arrive, so its return is awaited before the other three are read.
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.peer.calls["ReceiveMoney"].size() == 1; }));
    // The gift goes back with the values it came with and only the return flag turned to true. The
    // times extended, sent as the whole number 2, come back as 2.0f because the box keeps them
    // among its floats.
    EXPECT_EQ(rig.peer.calls["ReceiveIntSoldier"], (std::vector<PacketValues> { { 1, 1, 7.0f, 2.0f, 5.0f, true } }));
    EXPECT_EQ(rig.peer.calls["ReceiveNatSoldier"], (std::vector<PacketValues> { { 0, 1, 0, true } }));
    EXPECT_EQ(rig.peer.calls["ReceiveDrone"], (std::vector<PacketValues> { { 3, true } }));
    EXPECT_EQ(rig.peer.calls["ReceiveMoney"], (std::vector<PacketValues> { { 10.0f, true } }));
    rig.fixture.harness.Step(1); // the returned boxes leave the map
    EXPECT_TRUE(Boxes(rig).empty());
    // Given back, a gift stays where it came back to.
    rig.FromPeer("ReceiveMoney", { 10.0f, true });
    TurnsPass(rig, 10 * GiftToken::kReturnTurns);
    // Gives a message sent by mistake the time to arrive; without it the count below could pass
    // too early.
    rig.Settle();
    EXPECT_EQ(Boxes(rig).size(), 1u);
    // The one call is the earlier return; the box marked as returned has added none in ten times
    // the limit.
    EXPECT_EQ(rig.peer.calls["ReceiveMoney"].size(), 1u);
}

TEST(MatchGifts, GivingASoldierTakesAReadyOneFromTheDeploymentElseOneFromTheMapWithItsWayHome)
{
    MatchRig rig;
    Deployment& deployment = *Deployment::Of(rig.fixture.world);
    ChatWindowManager& chat = *rig.driver->chat();
    MultiplayerInteractor& gifts = *rig.driver->interactor();
    // A trained national soldier waits in the deployment.
    deployment.SpawnTrainee(1, Partisan::National, 0);
    // The trainee was spawned with 0 turns to go and is ready at once, so the deployment supplies
    // the soldier and the map is not searched.
    gifts.SendSoldier(Partisan::National, AttachmentType::None, 1);
    EXPECT_TRUE(deployment.trainees.empty());
    // A coalition soldier far from the headquarters, with some of its tour done.
    auto* soldier = rig.fixture.world->tokens->SpawnToken<IntSoldier>(
        rig.fixture.Zone("Alpha"), rig.fixture.Zone("Alpha").position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    soldier->withdraw_timer = 12.0f;
    soldier->withdraw_extended_count = 1;
    // The deployment holds no coalition soldier, so this one comes from the map and takes along
    // its timer, its extension and its way to the headquarters.
    gifts.SendSoldier(Partisan::International, AttachmentType::None, 1);
    // None is left of either kind: nothing is sent.
    gifts.SendSoldier(Partisan::International, AttachmentType::Tank, 1);
    gifts.SendSoldier(Partisan::National, AttachmentType::None, 0);
    // The gift and the chat lines travel as separate messages, so both are awaited before either
    // is read.
    ASSERT_TRUE(
        rig.PumpUntil([&] { return !rig.peer.calls["ReceiveIntSoldier"].empty() && chat.messageHistory.size() == 2; }));
    // A soldier from the deployment is already at home, hence a way of 0.
    EXPECT_EQ(rig.peer.calls["ReceiveNatSoldier"], (std::vector<PacketValues> { { 0, 1, 0.0f, false } }));
    ASSERT_EQ(rig.peer.calls["ReceiveIntSoldier"].size(), 1u);
    const PacketValues& coalition = rig.peer.calls["ReceiveIntSoldier"][0];
    EXPECT_EQ(coalition[2], PacketValue(12.0f));
    EXPECT_EQ(coalition[3], PacketValue(1));
    // The way depends on the distance between the two zones, so the test asks only that it is a
    // float above 0.
    const float* travel = coalition[4].As<float>();
    ASSERT_NE(travel, nullptr);
    EXPECT_GT(*travel, 0.0f) << "Alpha is some way from Echo";
    // The soldier given away is not removed at once: it walks off the map as a withdrawing one.
    EXPECT_TRUE(soldier->isWithdrawing);
    // The two calls that sent nobody do not count.
    EXPECT_EQ(gifts.totalSentSoldiers, 2);
    // Both players' chats tell who sent what to whom.
    EXPECT_EQ(chat.messageHistory[0].eventType, ChatEventType::NatSoldier);
    EXPECT_EQ(chat.messageHistory[1].eventType, ChatEventType::IntSoldier);
    EXPECT_EQ(chat.messageHistory[1].messages, std::vector<std::string> { "Bruno" });
    EXPECT_EQ(rig.peer.calls["ChatMessageRecieve"].size(), 2u);
}

TEST(MatchGifts, TheSixthSoldierGivenInAMatchUnlocksItsAchievementAndFiveDoNot)
{
    MatchRig rig;
    Deployment& deployment = *Deployment::Of(rig.fixture.world);
    // Reads the settings anew on each call. They are shared by the whole app and not held by the
    // rig, so the test first asserts that the achievement is still locked.
    const auto unlocked = [] {
        return App::sharedSettings().progress.completedAchievements.Get(Achievement::shared_custody().ordinalValue);
    };
    ASSERT_FALSE(unlocked());
    // Six ready soldiers, one for each gift, so that no call comes up empty and the running total
    // matches the loop's number.
    deployment.SpawnTrainee(6, Partisan::National, 0);
    for (int given = 1; given <= 6; ++given) {
        rig.driver->interactor()->SendSoldier(Partisan::National, AttachmentType::None, 1);
        // Checked after every gift: false for 1 to 5 and true at 6, so unlocking too early fails
        // as surely as not unlocking.
        EXPECT_EQ(unlocked(), given == 6) << given;
    }
}

TEST(MatchGifts, ASupportGiftSendsItsCountAndTheSharedCountFallsByOne)
{
    MatchRig rig;
    rig.Region().coop_drone_count = 4;
    rig.driver->interactor()->SendSupport(AbilityType::Drone, 3);
    rig.driver->interactor()->SendSupport(AbilityType::Drone, 0);
    rig.driver->interactor()->SendSupport(AbilityType::Ping, 1);
    // 4 - 1 = 3: the gift of three drones costs one, while the gift of none and the ping, which is
    // no gift, cost nothing.
    EXPECT_EQ(rig.Region().coop_drone_count, 3);
    rig.driver->interactor()->ChargeOpponentForRepTech(2.0f, 9.0f);
    rig.driver->interactor()->ResetOpponentTechRepDiscount();
    // The reset is sent last, so its arrival is taken to mean that the messages before it are in.
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["TechRepDiscountReset"].empty(); }));
    EXPECT_EQ(rig.peer.calls["ReceiveDrone"], (std::vector<PacketValues> { { 3, false } }));
    // ChargeOpponentForRepTech splits its two amounts over two messages: the 2 goes out here and
    // the 9 under CoopChangeAuthFromPerkTech.
    EXPECT_EQ(rig.peer.calls["CoopChangeAuthRemote"], (std::vector<PacketValues> { { 2.0f } }));
    EXPECT_EQ(rig.peer.calls["CoopChangeAuthFromPerkTech"], (std::vector<PacketValues> { { 9.0f } }));
}

} // namespace
} // namespace korvun::game
