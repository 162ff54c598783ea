// The hand of cards of a two-player match as the card panel reads it: which kinds each mode holds and in what
// order, how many of each may be played, what playing one costs and sends, which of the other player's zones a
// competitive card may go to, and what an opened gift gives.

#include "game/matchrecords/lobby/PacketRecords.h"
#include "game/multiplayer/match/play/CardEffects.h"
#include "game/multiplayer/match/play/MatchGiftCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using AttachmentType = MultiplayerInteractor::AttachmentType;
using AbilityType = MultiplayerInteractor::AbilityType;
using Type = GiftCard::Type;

// Lists the kinds in the catalogue's own order and leaves out those whose card is null. Comparing
// the result with a written list therefore checks presence, absence and order at once.
std::vector<Type> Kinds(const GiftCard::Catalogue& cards)
{
    std::vector<Type> kinds;
    for (const auto& [type, card] : cards)
        if (card != nullptr) kinds.push_back(type);
    return kinds;
}

// Takes the card from the catalogue of the mode the rig's world is playing, so a competitive kind
// needs a rig made with true. A missing card throws with its kind's name, which fails the test
// clearly and lets callers use the reference unchecked.
GiftCard::Card& CardOf(MatchRig& rig, Type type)
{
    GiftCard::Card* card = GiftCard::GetCardsForCurrentGameMode(*rig.fixture.world).Get(type);
    if (card == nullptr) throw std::runtime_error(std::string("no card ") + GiftCard::TypeName(type));
    return *card;
}

// Checks the catalogues as the match made them, fills them again, and then compares the fixed
// properties of a few kinds from both modes.
TEST(MatchCards, EachModeHoldsItsKindsInThePanelsOrderAndBuildingItAgainKeepsExactlyThose)
{
    MatchRig rig;
    const std::vector<Type> coop { Type::IntSoldier, Type::IntRural, Type::IntRemote, Type::IntUrban, Type::IntTank,
        Type::NatSoldier, Type::NatRural, Type::NatRemote, Type::NatUrban, Type::NatTank, Type::Airstrike, Type::Money,
        Type::Drone, Type::Fort };
    const std::vector<Type> versus { Type::DestroyFort, Type::BuildCave, Type::Ambush, Type::Minefield, Type::Tunnel };
    // Both catalogues are expected to be full although this match plays only one mode, so the
    // filling does not depend on the mode.
    EXPECT_EQ(Kinds(GiftCard::coopCards()), coop);
    EXPECT_EQ(Kinds(GiftCard::versusCards()), versus);
    CardEffects effects(*rig.fixture.world);
    // The second filling must replace the cards or leave them as they are. If it added to them,
    // the lists compared below would hold repeated kinds.
    MatchGiftCard::FillCatalogues(*rig.fixture.world, *rig.driver->interactor(), effects, &rig.transport);
    EXPECT_EQ(Kinds(GiftCard::coopCards()), coop);
    EXPECT_EQ(Kinds(GiftCard::versusCards()), versus);

    // What the panel shows of a kind: its texts and how it is played. Every card is free and always offered.
    struct Case {
        Type type;
        const char* name;
        const char* description;
        bool targetZone;
        bool isGift;
        bool showNotification;
    };
    const Case cases[] = {
        { Type::IntRural, "Unit - Coalition Soldier", "Send a Coalition Soldier", false, true, false },
        { Type::IntTank, "Unit - Coalition Tank", "Send a Coalition Tank", false, true, false },
        { Type::NatUrban, "Unit - National Soldier", "Send a National Soldier", false, true, false },
        { Type::NatTank, "Unit - National Tank", "Send a National Tank", false, true, false },
        { Type::Money, "Economic Aid - $10", "Transfer $10 to the other player.", false, true, false },
        { Type::Drone, "<PH> Drone",
            "<PH> Authorise use of Unmanned Aerial Vehicles to provide surveillance capability and track threats on "
            "the ground.\nProvides temporary Intel on a zone and identifies enemy activity.",
            false, true, false },
        { Type::DestroyFort, "Garrison Sabotage", "Destroy a Garrison.\n\nCan only be used in unstable zones.", true,
            false, true },
        { Type::Tunnel, "Tunnel",
            "Create a Tunnel.\n\nInsurgents can move or flee from a Tunnel to any other Tunnel.\n\nCan only be built "
            "in zones with Insurgents present.",
            true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GiftCard::TypeName(c.type));
        // A row doesn't say which mode its kind belongs to, so the co-operative catalogue is asked
        // first and the competitive one is the fallback. The result is used without a null check,
        // so each row's kind must be in one of the two.
        const bool inCoop = GiftCard::coopCards().Get(c.type) != nullptr;
        GiftCard::Card& card = *(inCoop ? GiftCard::coopCards() : GiftCard::versusCards()).Get(c.type);
        EXPECT_EQ(card.name(), c.name);
        EXPECT_EQ(card.description(), c.description);
        EXPECT_EQ(card.targetZone(), c.targetZone);
        EXPECT_EQ(card.isGift(), c.isGift);
        EXPECT_EQ(card.showNotification(), c.showNotification);
        EXPECT_EQ(card.dollarCost(), 0);
        EXPECT_TRUE(card.Unlocked());
    }
}

// Tests the threshold from both sides and then follows one gift through the funds, the message and
// the opening.
TEST(MatchCards, TheMoneyCardIsInHandWhileTheFundsHoldTenAndGivingItSendsTen)
{
    MatchRig rig;
    GiftCard::Card& money = CardOf(rig, Type::Money);
    // Half a dollar short gives no card, and exactly 10 gives one, so the limit itself is enough.
    rig.Region().dollar_currency = 9.5f;
    EXPECT_EQ(money.HowManyAvailable(), 0);
    rig.Region().dollar_currency = 10.0f;
    EXPECT_EQ(money.HowManyAvailable(), 1);
    money.Send();
    // The card takes the whole 10, from 10 to 0, and the next line shows that the number in hand
    // is worked out from the funds as they now stand.
    EXPECT_EQ(rig.Region().dollar_currency, 0.0f);
    EXPECT_EQ(money.HowManyAvailable(), 0);
    EXPECT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceiveMoney"].empty(); }));
    EXPECT_EQ(rig.peer.calls["ReceiveMoney"], (std::vector<PacketValues> { { 10.0f, false } }));
    // Opened, a money gift is always the card's ten.
    const float before = rig.Region().dollar_currency;
    // The gift is opened with 3 in its data to show that this value is not used: the funds must
    // rise by 10, not by 3.
    money.Activate({ 3.0f });
    EXPECT_EQ(rig.Region().dollar_currency, before + 10.0f);
}

// The plain soldier card covers those left once the special kinds are taken out of the total, plus
// the trainees who are ready. Each special kind is read from its own count.
TEST(MatchCards, ASoldierCardCountsTheSoldiersOfItsKindOnTheMapAndReadyInTheDeployment)
{
    MatchRig rig;
    WorldSimulation& region = rig.Region();
    region.total_int_soldiers = 5;
    region.total_int_soldier_tank = 1;
    region.total_int_soldier_rural = 2;
    region.total_nat_soldiers = 1;
    // The last argument is the turns still to train: 0 makes these two ready at once, while the
    // national trainee below has 3 to go and must not be counted.
    Deployment::Of(rig.fixture.world)->SpawnTrainee(2, Partisan::International, 0);
    Deployment::Of(rig.fixture.world)->SpawnTrainee(1, Partisan::National, 3); // still training
    rig.fixture.harness.Step(1);
    struct Case {
        Type type;
        int32_t available;
    };
    // The plain international soldiers are 5 in total less 1 for tanks and 2 rural, which leaves
    // 2, plus the 2 ready trainees: 4. The national total is 1 and stays 1, because its trainee is
    // still in training. Kinds with no count set give 0.
    for (const Case& c : { Case { Type::IntSoldier, 4 }, Case { Type::IntTank, 1 }, Case { Type::IntRural, 2 },
             Case { Type::IntUrban, 0 }, Case { Type::NatSoldier, 1 }, Case { Type::NatTank, 0 } }) {
        SCOPED_TRACE(GiftCard::TypeName(c.type));
        EXPECT_EQ(CardOf(rig, c.type).HowManyAvailable(), c.available);
    }
}

// The way home is the last value of the gift's data. It is rounded, added to the base of 10 turns,
// multiplied by the factor and rounded again, with halves going to the even number both times. For
// 2.5 and 1.25 that is 2, then 12, then 15; for 3.5 and 0.75 it is 4, then 14, then 10.5, which
// becomes 10. Rounding halves up would give 16 and 11 instead.
TEST(MatchCards, AnOpenedSoldierGiftTrainsForItsWayAtThePartnersFactorRoundingHalvesToEven)
{
    struct Case {
        Type type;
        std::vector<float> meta;
        float factor;
        int32_t turns;
        float timer;
        float extended;
    };
    // Three values are the withdrawal timer, the count of extensions and the way home; a single
    // value is the way home alone. Without the first two, the trainee gets a timer of -1 and a
    // count of 0. With no values, the factors of 0.75 and 1.25 both leave the time at 10.
    const Case cases[] = {
        { Type::IntSoldier, { 12.0f, 1.0f, 2.5f }, 1.25f, 15, 12.0f, 1.0f },
        { Type::IntTank, { 4.0f, 0.0f, 3.5f }, 0.75f, 10, 4.0f, 0.0f },
        { Type::NatRural, { 3.5f }, 0.75f, 10, -1.0f, 0.0f },
        // Without its way home the gift trains the plain time, the factor left out.
        { Type::NatSoldier, {}, 0.75f, 10, -1.0f, 0.0f },
        { Type::IntRemote, {}, 1.25f, 10, -1.0f, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GiftCard::TypeName(c.type));
        MatchRig rig;
        // The base time and the factor are set on the receiving region before the gift is opened,
        // since the trainee's duration is fixed from them at that moment.
        rig.Region().coop_train_time = 10;
        rig.Region().coop_train_time_mod = c.factor;
        CardOf(rig, c.type).Activate(c.meta);
        const Deployment* deployment = Deployment::Of(rig.fixture.world);
        // Stops the test if no trainee was made, because the next line takes the last one from the
        // list and that is not allowed on an empty list.
        ASSERT_EQ(deployment->trainees.size(), 1u);
        const Deployment::Trainee& trainee = *deployment->trainees.back();
        EXPECT_EQ(trainee.duration, c.turns);
        EXPECT_EQ(trainee.withdrawTimer, c.timer);
        EXPECT_EQ(trainee.withdrawExtendedCount, c.extended);
    }
}

// With 0 charges the cooldown modifier is left alone, with 1 it becomes 1, and from 2 upwards it
// is 0.5. The row with 5 charges shows that more of them do not shorten it further.
TEST(MatchCards, TheAirstrikeChargesHeldSwitchItsPassiveSupportAndHalveItsCooldownFromTwo)
{
    struct Case {
        int32_t charges;
        bool passive;
        float modifier;
    };
    for (const Case& c :
        { Case { 0, false, 0.3f }, Case { 1, true, 1.0f }, Case { 2, true, 0.5f }, Case { 5, true, 0.5f } }) {
        SCOPED_TRACE(c.charges);
        MatchRig rig;
        Ability* airstrike = rig.fixture.world->GetEntity().Get<AbilitySystem>()->GetAbility(AbilityType::Airstrike);
        ASSERT_NE(airstrike, nullptr);
        airstrike->aa_cooldown_modifier = 0.3f; // a value only the card's refresh would change
        // The flag starts as the opposite of what is expected, so a row can pass only if the
        // refresh really writes it, in either direction.
        rig.Region().has_airstrike = !c.passive;
        rig.Region().coop_airstrike_count = c.charges;
        // This call is more than a query: asking the card for its number is what refreshes the
        // flag and the modifier, so it has to come before the two checks below.
        EXPECT_EQ(CardOf(rig, Type::Airstrike).HowManyAvailable(), 0) << "the panel never offers a support";
        EXPECT_EQ(rig.Region().has_airstrike, c.passive);
        EXPECT_FLOAT_EQ(airstrike->aa_cooldown_modifier, c.modifier);
    }
    // An opened drone gift is one more charge, and its passive support is on at once.
    MatchRig rig;
    // Here nothing asks for the number in hand first, so opening the gift has to turn on the
    // passive support by itself.
    CardOf(rig, Type::Drone).Activate({});
    EXPECT_EQ(rig.Region().coop_drone_count, 1);
    EXPECT_TRUE(rig.Region().drone_passive);
}

// Each row describes a zone only by the facts that matter to it and asks the card about that
// description. No zone is touched and no card is spent.
TEST(MatchCards, ACompetitiveCardGoesOnlyToAZoneItsRuleAccepts)
{
    MatchRig rig(true);
    // Starts from default metadata and lets the row change a few fields, so an empty setter stands
    // for a zone with no garrison, no buildings and no insurgents.
    const auto zone = [](std::function<void(MultiplayerZoneMetadata&)> set) {
        MultiplayerZoneMetadata meta;
        set(meta);
        return meta;
    };
    struct Case {
        const char* what;
        Type type;
        MultiplayerZoneMetadata meta;
        bool accepted;
    };
    // In many refusals the other conditions are met on purpose, so that just one rule can be the
    // cause. The sabotage under government control does have a garrison, and the second cave lies
    // in a zone the insurgents control.
    const Case cases[] = {
        { "government control refuses a sabotage", Type::DestroyFort,
            zone([](auto& m) { m.zone_gov_control = m.hasFort = true; }), false },
        { "government control refuses an ambush", Type::Ambush, zone([](auto& m) { m.zone_gov_control = true; }),
            false },
        { "government control refuses a cave", Type::BuildCave,
            zone([](auto& m) { m.zone_gov_control = m.zone_rebel_control = true; }), false },
        { "a garrison may be sabotaged", Type::DestroyFort, zone([](auto& m) { m.hasFort = true; }), true },
        { "no garrison, no sabotage", Type::DestroyFort, zone([](auto&) {}), false },
        { "a camp counts as insurgents for a cave", Type::BuildCave, zone([](auto& m) { m.hasCamp = true; }), true },
        { "hidden insurgents count for a cave", Type::BuildCave, zone([](auto& m) { m.total_rebels_inc_hidden = 1; }),
            true },
        { "a second cave is refused", Type::BuildCave, zone([](auto& m) { m.hasCave = m.zone_rebel_control = true; }),
            false },
        { "no insurgents, no cave", Type::BuildCave, zone([](auto&) {}), false },
        { "the headquarters refuses an ambush", Type::Ambush, zone([](auto& m) { m.hasHQ = true; }), false },
        { "the headquarters takes a sabotage", Type::DestroyFort, zone([](auto& m) { m.hasHQ = m.hasFort = true; }),
            true },
        { "an ambush goes where insurgents are not", Type::Ambush, zone([](auto&) {}), true },
        { "a minefield needs insurgents", Type::Minefield, zone([](auto&) {}), false },
        { "a minefield beside insurgents", Type::Minefield, zone([](auto& m) { m.zone_rebel_control = true; }), true },
        { "a second minefield is refused", Type::Minefield,
            zone([](auto& m) { m.hasMinefield = m.zone_rebel_control = true; }), false },
        { "a tunnel beside insurgents", Type::Tunnel, zone([](auto& m) { m.total_rebels_inc_hidden = 4; }), true },
        { "a second tunnel is refused", Type::Tunnel, zone([](auto& m) { m.hasTunnel = m.hasCamp = true; }), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CardOf(rig, c.type).CanZoneSend(c.meta), c.accepted);
    }
}

// Plays a cave and a tunnel from set counters, then compares the counters and the exact messages
// heard by the peer.
TEST(MatchCards, PlayingACompetitiveCardSpendsOneOfItsKindAndTellsTheOtherMapOfIt)
{
    MatchRig rig(true);
    // The number given to Listen matches how many values the message carries: the cave sends only
    // its zone, while a building sends its zone and its kind.
    for (const char* name : { "ReceiveCaveInZone", "ReceiveDestroyFortInZone" })
        rig.peer.Listen(name, 1);
    for (const char* name : { "ReceiveRebelInZone", "ReceiveRBuildingInZone" })
        rig.peer.Listen(name, 2);
    // The seven values are the zone, the title, the picture's name and the four numbers that end
    // each notice below.
    rig.peer.Listen("ReceiveZoneNotification", 7);
    WorldSimulation& region = rig.Region();
    region.versus_cave_card_max = 1;
    // A counter can stand below 0, and the card must then show 0 instead of -2.
    region.versus_ambush_card_max = -2;
    region.versus_tunnel_card_max = 2;
    EXPECT_EQ(CardOf(rig, Type::Ambush).HowManyAvailable(), 0) << "a counter below 0 shows no card";
    EXPECT_EQ(CardOf(rig, Type::BuildCave).HowManyAvailable(), 1);
    CardOf(rig, Type::BuildCave).Send(4);
    CardOf(rig, Type::Tunnel).Send(2);
    // Each play takes one from its own kind's counter: the cave goes from 1 to 0 and leaves the
    // hand, and the tunnel goes from 2 to 1.
    EXPECT_EQ(region.versus_cave_card_max, 0);
    EXPECT_EQ(CardOf(rig, Type::BuildCave).HowManyAvailable(), 0);
    EXPECT_EQ(region.versus_tunnel_card_max, 1);
    // Waits for both notices and for the tunnel's building message. The cave's message has no
    // condition of its own, and since the cave was played first it is expected to be there by
    // then.
    ASSERT_TRUE(rig.PumpUntil([&] {
        return rig.peer.calls["ReceiveZoneNotification"].size() == 2
            && !rig.peer.calls["ReceiveRBuildingInZone"].empty();
    }));
    EXPECT_EQ(rig.peer.calls["ReceiveCaveInZone"], (std::vector<PacketValues> { { 4 } }));
    // The tunnel goes out through the general building message, where the second value tells the
    // other game which building to make. The cave has a message of its own and needs no such
    // value.
    const int32_t tunnel = 3;
    EXPECT_EQ(rig.peer.calls["ReceiveRBuildingInZone"], (std::vector<PacketValues> { { 2, tunnel } }));
    // The notices are compared as a whole list, so their order counts as well: the cave was played
    // before the tunnel.
    const std::vector<PacketValues> notices {
        { 4, std::string("Cave!"), std::string("PC/BuildingIcons/token_cave3d_minimap"), 0.627f, 0.322f, 0.176f, 1.0f },
        { 2, std::string("Tunnel!"), std::string("PC/BuildingIcons/token_tunnel3d"), 0.627f, 0.322f, 0.176f, 1.0f },
    };
    EXPECT_EQ(rig.peer.calls["ReceiveZoneNotification"], notices);
    // A competitive card has no gift to open or give back, and a co-operative card played onto a zone tells none.
    EXPECT_TRUE(rig.peer.calls["ReceiveDestroyFortInZone"].empty());
}

// Goes through the competitive catalogue and looks for each notice's picture on disk, so a renamed
// or forgotten file fails here and not in a match.
TEST(MatchCards, EveryNoticeACompetitiveCardShowsTheOtherMapIsAPackagedPicture)
{
    MatchRig rig;
    CardEffects effects(*rig.fixture.world);
    MatchGiftCard::FillCatalogues(*rig.fixture.world, *rig.driver->interactor(), effects, &rig.transport);
    const std::filesystem::path data = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
    int notices = 0;
    // The competitive cards can be read from a co-operative rig because filling makes both
    // catalogues. Empty entries and cards without a notice are skipped, as they have no picture to
    // look for.
    for (const auto& [type, card] : GiftCard::versusCards()) {
        if (card == nullptr || !card->showNotification()) continue;
        SCOPED_TRACE(GiftCard::TypeName(type));
        // The other game loads the picture by this name; a missing file would show the store's placeholder.
        EXPECT_TRUE(std::filesystem::exists(data / (card->notificationIcon() + ".png"))) << card->notificationIcon();
        ++notices;
    }
    // Guards the loop itself: if the catalogue were empty or no card showed a notice, nothing
    // would be checked and the test would still pass. Five is the number of competitive kinds, so
    // each of them has a notice.
    EXPECT_EQ(notices, 5);
}

} // namespace
} // namespace korvun::game
