// The abilities a player plays on the other region, each by its effect there, and what the player's own game keeps
// of the play: the charges, the chat line, the minimap's marks of the partner's pings and asks.

#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/missions/MissionController.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/VehicleSystem.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Engine.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using AbilityType = MultiplayerInteractor::AbilityType;
using Target = KorvunPacket::Target;

// Finds the active part of an ability in the rig's ability system and compares its last use with
// the simulator's current turn. A kind without an active part gives false, and so does one last
// used on an earlier turn.
bool UsedThisTurn(MatchRig& rig, AbilityType kind)
{
    const Ability::SubAbility* part
        = rig.fixture.world->GetEntity().Get<AbilitySystem>()->Find(kind, SubAbilityType::active);
    return part != nullptr && part->last_use == Simulator::gameturn();
}

// Counts the vehicles that cast to T, so a class derived from T counts as well. A world without a
// vehicle system counts as 0, which lets a case fail on its number instead of on a null pointer.
template <class T> size_t Vehicles(MatchRig& rig)
{
    const VehicleSystem* vehicles = rig.fixture.world->GetEntity().Get<VehicleSystem>();
    if (vehicles == nullptr) return 0;
    size_t found = 0;
    for (IVehicle* vehicle : vehicles->vehicles)
        if (dynamic_cast<T*>(vehicle) != nullptr) ++found;
    return found;
}

// Runs one row per kind, each on a new match, so that an exact count such as one jet or one
// garrison can't be met by an earlier row's play. The peer's message is the only trigger, and the
// row's own check then reads the receiving world.
TEST(MatchAbilities, EachAbilityFromTheOtherPlayerActsOnTheNamedZoneAsItsKindSays)
{
    struct Case {
        GiftCard::Type type;
        bool versus;
        AbilityType unlocked; ///< The receiving region's active ability the kind needs; none for the insurgents'.
        std::function<bool(MatchRig&, ZoneController&)> effect;
    };
    const Case cases[] = {
        { GiftCard::Type::Airstrike, false, AbilityType::Airstrike,
            [](MatchRig& r, ZoneController&) {
                return Vehicles<FighterJet>(r) == 1 && UsedThisTurn(r, AbilityType::Airstrike);
            } },
        { GiftCard::Type::Drone, false, AbilityType::Drone,
            [](MatchRig& r, ZoneController&) {
                return Vehicles<Drone>(r) == 1 && UsedThisTurn(r, AbilityType::Drone);
            } },
        { GiftCard::Type::Fort, false, AbilityType::Fort,
            [](MatchRig& r, ZoneController&) {
                return r.Region().potential_num_forts == 1 && UsedThisTurn(r, AbilityType::Fort);
            } },
        { GiftCard::Type::RebelCamp, true, AbilityType::None,
            [](MatchRig&, ZoneController& zone) {
                for (Token* token : zone.tokens)
                    if (dynamic_cast<RebelBase*>(token) != nullptr) return true;
                return false;
            } },
        { GiftCard::Type::RebelFocus, true, AbilityType::None,
            [](MatchRig& r, ZoneController& zone) { return r.driver->interactor()->versusRebelFocusZone == &zone; } },
        { GiftCard::Type::RebelAttackMission, true, AbilityType::None,
            [](MatchRig& r, ZoneController& zone) {
                // The insurgents' director starts it at the next turn's first quarter, whatever its own rules say.
                for (const auto& [at, kind] : MissionController::Of(*r.fixture.world)->forcedMissions)
                    if (kind->ident == "rebel_attack" && at == &zone) return true;
                return false;
            } },
        { GiftCard::Type::RebelSpawn, true, AbilityType::None,
            [](MatchRig& r, ZoneController& zone) {
                // The number of arrivals follows the region's need, held between 1 and 4: a need
                // of 0 gives 1, a need of 3 gives 3 and a need of 9 gives 4. The same number must
                // show both in the zone and in the region's trained count.
                const int32_t n = std::clamp(r.Region().rebels_needed, 1, 4);
                return zone.local().initial_rebels == n && zone.local().uprising_successful
                    && r.Region().rebels_trained_count == n;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GiftCard::TypeName(c.type));
        MatchRig rig(c.versus);
        ZoneController& charlie = rig.fixture.Zone("Charlie");
        // The zone's insurgents, and the region's trained count below, start from 0 because the
        // spawn row compares both with exactly the number that arrives.
        charlie.local().initial_rebels = 0;
        charlie.local().full_intel = true; // a garrison goes only where the player sees
        rig.Region().rebels_trained_count = 0;
        // The support kinds need their active part unlocked before the message comes, and
        // UsedThisTurn reads that same part afterwards. The insurgent kinds carry None and skip
        // this step.
        if (c.unlocked != AbilityType::None)
            rig.fixture.world->GetEntity().Get<AbilitySystem>()->Unlock(c.unlocked, SubAbilityType::active, true);
        // The message holds the card kind as a number, then the index of the zone in the receiving
        // world.
        rig.FromPeer("ReceiveActiveAbility", { static_cast<int32_t>(c.type), charlie.index });
        EXPECT_TRUE(c.effect(rig, charlie));
        // The effect alone would not show that the message was also counted as handled, so the
        // interactor's count of ignored messages must still be 0.
        EXPECT_EQ(rig.driver->interactor()->received().ignored, 0);
    }
}

// Uses two matches: a default one for the ping and a competitive one for the focus, which holds
// one zone at a time and works as a toggle on that zone.
TEST(MatchAbilities, APingHighlightsTheZoneWithARippleAndTwoFocusPlaysOnOneZoneClearTheFocus)
{
    MatchRig rig;
    ZoneController& delta = rig.fixture.Zone("Delta");
    // Both listeners append to a list instead of setting a flag, so a signal raised twice for one
    // ping would fail the comparisons below.
    std::vector<ZoneController*> highlighted;
    std::vector<std::string> effects;
    const eng::Connection highlight
        = rig.driver->interactor()->pingHighlight.Connect([&](ZoneController& zone) { highlighted.push_back(&zone); });
    // The effect's name and the zone's name are joined by "@", so one comparison proves both which
    // ripple was played and where.
    const eng::Connection ripple = rig.fixture.world->events.effect.Connect(
        [&](const std::string& effect, ZoneSimulate& zone) { effects.push_back(effect + "@" + zone.real_zone_name); });
    rig.FromPeer("ReceiveActiveAbility", { static_cast<int32_t>(GiftCard::Type::Ping), delta.index });
    EXPECT_EQ(highlighted, std::vector<ZoneController*> { &delta });
    EXPECT_EQ(effects, std::vector<std::string> { "PC/prefabs/particles/PingRipple@" + delta.local().real_zone_name });

    MatchRig versus(true);
    const int32_t focus = static_cast<int32_t>(GiftCard::Type::RebelFocus);
    // Alpha first and then Bravo shows that a focus on another zone replaces the old one; it
    // neither adds to it nor clears it.
    versus.FromPeer("ReceiveActiveAbility", { focus, versus.fixture.Zone("Alpha").index });
    versus.FromPeer("ReceiveActiveAbility", { focus, versus.fixture.Zone("Bravo").index });
    EXPECT_EQ(versus.driver->interactor()->versusRebelFocusZone, &versus.fixture.Zone("Bravo"));
    // The third play names the zone that already has the focus, and this is what sets the pointer
    // back to null.
    versus.FromPeer("ReceiveActiveAbility", { focus, versus.fixture.Zone("Bravo").index });
    EXPECT_EQ(versus.driver->interactor()->versusRebelFocusZone, nullptr);
}

// Rebuilds the map's zone groups for the desktop, then sends two pings to the same match and
// follows the highlight's members and its material's alpha frame by frame.
TEST(MatchAbilities, OnTheDesktopThePingedZonePulsesInTheZoneGroupsPingPlaceAndASecondPingMovesIt)
{
    MatchRig rig;
    // The fixture's map was dressed for the phone: it is dressed again as a desktop match's.
    rig.fixture.world->desktopLayout = true;
    // The old groups go first: each group's entity through its handle, where a slot may be empty,
    // then the component that holds the slots. A frame is stepped before AddZoneGroups runs, so
    // the new set is not added in the same frame as the removal.
    if (ZoneGroups* phone = rig.fixture.world->GetEntity().Get<ZoneGroups>()) {
        for (const eng::Handle<ZoneGroup>& slot : phone->groups)
            if (ZoneGroup* group = slot.Get()) eng::Destroy(group->GetEntity());
        eng::Destroy(*phone);
        rig.fixture.harness.Step(1);
    }
    ZoneGroups& groups = AddZoneGroups(*rig.fixture.world);
    MultiplayerPingZoneGroup* highlight = groups.PingHighlight();
    ASSERT_NE(highlight, nullptr) << "a match's desktop map holds the ping highlight";
    // The highlight must be the very object in the ping slot, not just some group of the same
    // type.
    ASSERT_EQ(groups.groups[ZoneGroups::kPingSlot].Get(), highlight);
    ASSERT_NE(highlight->meshRenderer.Get(), nullptr);
    // The colour is read before the first ping and serves as the reference for both pings; the
    // checks below are relative to its alpha and do not assume a fixed value.
    const eng::Color rest = highlight->meshRenderer->GetMaterial().MainColor();
    struct Ping {
        const char* zone;
    };
    // Both pings go to the same highlight on purpose. When Bravo is pinged, Delta is still the
    // member, so a size of 1 proves that the new zone took its place.
    for (const Ping ping : { Ping { "Delta" }, Ping { "Bravo" } }) {
        SCOPED_TRACE(ping.zone);
        ZoneController& zone = rig.fixture.Zone(ping.zone);
        rig.FromPeer("ReceiveActiveAbility", { static_cast<int32_t>(GiftCard::Type::Ping), zone.index });
        EXPECT_EQ(highlight->HighlightedZone(), &zone);
        EXPECT_TRUE(highlight->Contains(zone));
        EXPECT_EQ(highlight->Members().size(), 1u) << "one zone at a time";
        // The zones' standing never takes the place over: the pinged zone stays however it stands.
        rig.fixture.harness.Step(2);
        EXPECT_TRUE(highlight->Contains(zone));
        // Keeps the lowest alpha seen over 240 single frames, because a reading at one chosen
        // frame could miss the dip.
        float dimmest = 1.0f;
        for (int frame = 0; frame < 240; ++frame) {
            rig.fixture.harness.Step(1);
            dimmest = std::min(dimmest, highlight->meshRenderer->GetMaterial().MainColor().a);
        }
        // The dip must go more than a tenth below rest: with a resting alpha of 0.5, some frame
        // has to read under 0.45. The next check reads the last frame, by which time the pulse
        // must have ended within 0.001 of rest.
        EXPECT_LT(dimmest, 0.9f * rest.a) << "the band pulses";
        EXPECT_NEAR(highlight->meshRenderer->GetMaterial().MainColor().a, rest.a, 1e-3f) << "and comes to rest lit";
    }

    // A new rig keeps the phone layout, since desktopLayout was set only on the first world; there
    // PingHighlight gives null, so callers have to check it.
    MatchRig phone;
    EXPECT_EQ(AddZoneGroups(*phone.fixture.world).PingHighlight(), nullptr) << "the phone plays no match";
}

// The peer first describes its own map, then three plays go out: two airstrikes against a pool of
// one, and a ping. The pool, the chat and the messages heard by the peer are compared after that.
TEST(MatchAbilities, ASupportPlayedOnThePartnersZoneSpendsTheSharedChargeOnBothSidesAndTellsTheChat)
{
    MatchRig rig;
    // The partner's minimap knows its zone 4 as "Kandahar East".
    rig.peer.transport->SendMethod(Target::Player, "MinimapAddZone",
        { eng::Vector2 { 0.0f, 0.0f }, PacketValues {}, 4, std::string("Kandahar East") });
    rig.peer.transport->SendProperty(Target::Player, "mapName", std::string("Flood Plains"));
    // The chat lines are expected to carry the name the peer sent for zone 4, so the plays wait
    // until the record of the other region holds that zone.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.driver->opponentRegion()->zones.contains(4); }));
    // One charge for two airstrikes: the first takes the pool from 1 to 0 and the second must
    // leave it at 0, not at -1.
    rig.Region().airstrikeChargePool = 1;
    MultiplayerInteractor& play = *rig.driver->interactor();
    play.SendActiveAbility(GiftCard::Type::Airstrike, 4);
    play.SendActiveAbility(GiftCard::Type::Airstrike, 4);
    EXPECT_EQ(rig.Region().airstrikeChargePool, 0) << "never below nought";
    play.SendActiveAbility(GiftCard::Type::Ping, 4);
    ChatWindowManager& chat = *rig.driver->chat();
    // Three plays make three lines, so the airstrike played on an empty pool is still told to the
    // chat.
    ASSERT_TRUE(rig.PumpUntil([&] { return chat.messageHistory.size() == 3; }));
    EXPECT_EQ(chat.messageHistory[0].eventType, ChatEventType::AAAirstrike);
    EXPECT_EQ(chat.messageHistory[0].messages, std::vector<std::string> { "Kandahar East" });
    EXPECT_EQ(chat.messageHistory[2].eventType, ChatEventType::AAPing);
    // A ping's line holds the zone's name and then the map's name, while an airstrike's line holds
    // the zone's name alone.
    EXPECT_EQ(chat.messageHistory[2].messages, (std::vector<std::string> { "Kandahar East", "Flood Plains" }));
    // The partner's pool moves with this one's: it hears each change, and each play on its zone.
    EXPECT_EQ(rig.peer.calls["ReceiveActiveAbility"].size(), 3u);
    // Two changes for three plays: each airstrike sends one, even the one that found the pool at
    // 0, and the ping sends none because it uses no charge.
    ASSERT_EQ(rig.peer.calls["UpdateCharges"].size(), 2u);
    EXPECT_EQ(rig.peer.calls["UpdateCharges"][0], (PacketValues { static_cast<int32_t>(AbilityType::Airstrike), -1 }));
    // A competitive match keeps its pools to itself.
    MatchRig versus(true);
    versus.Region().airstrikeChargePool = 2;
    versus.driver->interactor()->UpdateChargeCount(static_cast<int32_t>(AbilityType::Airstrike), -1);
    // A message that must not come can't be waited for with PumpUntil. The match is settled first,
    // and only then does an empty list mean something.
    versus.Settle();
    EXPECT_EQ(versus.Region().airstrikeChargePool, 1);
    EXPECT_TRUE(versus.peer.calls["UpdateCharges"].empty());
}

// Covers both directions: first the player's own ask and ping on Echo going out, then the
// partner's coming in and being kept as marks.
TEST(MatchAbilities, APartnersPingsAndAsksOnItsOwnZonesMarkThemOnTheMinimapOneZoneAnAbility)
{
    MatchRig rig;
    MultiplayerInteractor& play = *rig.driver->interactor();
    ZoneController& echo = rig.fixture.Zone("Echo");
    // The ask goes before the ping, and the wait below watches only for the ping. The check on the
    // ask relies on the two arriving in the order sent.
    play.RequestDrone(echo);
    play.SendPingLocalZone(echo);
    ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["ReceivePingOnOpponentLocalZone"].empty(); }));
    EXPECT_EQ(rig.peer.calls["OpponentRequestedDrone"], (std::vector<PacketValues> { { echo.index } }));
    EXPECT_EQ(rig.peer.calls["ReceivePingOnOpponentLocalZone"], (std::vector<PacketValues> { { echo.index } }));
    // One line for two actions: the ask for a drone is told to the chat, and a ping on the
    // player's own zone is not.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.driver->chat()->messageHistory.size() == 1; }));
    EXPECT_EQ(rig.driver->chat()->messageHistory[0].eventType, ChatEventType::RequestDrone);
    EXPECT_EQ(rig.driver->chat()->messageHistory[0].messages, std::vector<std::string> { echo.local().real_zone_name });
    // The partner asks twice for a drone and once for a garrison, and pings its zone 5.
    rig.FromPeer("OpponentRequestedDrone", { 3 });
    rig.FromPeer("OpponentRequestedDrone", { 4 });
    rig.FromPeer("OpponentRequestedFort", { 3 });
    rig.FromPeer("ReceivePingOnOpponentLocalZone", { 5 });
    const MultiplayerInteractor::OpponentPointers& marks = play.opponentPointers();
    // The marks are keyed by ability, so the drone asked for in zone 4 replaces the one in zone 3,
    // while the garrison keeps its own zone 3.
    EXPECT_EQ(marks.requestedAbilityZones.at(AbilityType::Drone), 4);
    EXPECT_EQ(marks.requestedAbilityZones.at(AbilityType::Fort), 3);
    // An ability nobody asked for has no entry at all, so a reader must test for it before using
    // at(), which throws on a missing key.
    EXPECT_FALSE(marks.requestedAbilityZones.contains(AbilityType::Airstrike));
    EXPECT_EQ(marks.pingedZoneIndex, 5);
    // Four messages give four pulses: the count goes up with each message, including the drone ask
    // whose mark was later replaced.
    EXPECT_EQ(marks.uplinkPulses, 4);
}

} // namespace
} // namespace korvun::game
