/*
 * Drives the map with a simulated pointer and checks how touches become bubbles, zone selections
 * and token drags. The fixture builds a world with zone looks and a token collection; a test then
 * presses, moves or taps and reads the outcome from the selected zone, the zones' token lists and
 * the named retains in GlobalState. Until a headquarters stands, a tap on a zone is about the
 * bubble, so tests of selection and dragging call PlaceNexus first. Frames pass only through
 * harness.Step or whatever the pointer helper runs, so spawned objects are given a step before
 * they are touched.
 */
#include "game/tokens/Bubble.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/WorldTokens.h"

#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "tests/game/tokens/MapPointer.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world before the headquarters stands, with its token collection and the mouse over the map.
class MapTouches : public testing::Test {
protected:
    MapTouches()
    {
        // The looks are added before any tap, since OutlinedZones() and the LookOf checks read
        // their highlights from them.
        AddZoneLooks(*fixture.world);
        tokens = &fixture.world->GetEntity().Add<WorldTokens>();
    }

    std::vector<Bubble*> Bubbles() const { return tokens->GetTokens<Bubble>(); }
    eng::Vector2 Centre(const std::string& zone) const { return fixture.Zone(zone).position(); }
    // Throws instead of asserting because gtest's fatal assertions need a void function, while
    // callers want a reference. The single step gives the token its first frame before the pointer
    // reaches it.
    Token& Spawn(const std::string& zone, const std::string& path = "prefabs/tokens/Draggable")
    {
        Token* token = tokens->SpawnToken(fixture.Zone(zone), Centre(zone), path, true);
        if (token == nullptr) throw std::runtime_error("no token from " + path);
        fixture.harness.Step(1);
        return *token;
    }
    // Lists idents in the order of world->zones, so a comparison with a literal vector depends on
    // that order. A zone without a look is skipped rather than dereferenced.
    std::vector<std::string> OutlinedZones() const
    {
        std::vector<std::string> outlined;
        for (ZoneController* zone : fixture.world->zones)
            if (LookOf(*zone) != nullptr && LookOf(*zone)->outlineShown) outlined.push_back(zone->ident());
        return outlined;
    }

    // Must stay above mouse: members are built in declaration order, and mouse's initializer takes
    // the fixture.
    FixtureWorld fixture;
    WorldTokens* tokens = nullptr;
    MapPointer mouse { fixture };
};

TEST_F(MapTouches, TheBubbleFollowsTouchesOnZonesAndItsTapPlacesTheHeadquartersWhichStartsTime)
{
    mouse.Tap({ -150.0f, 100.0f });
    ASSERT_EQ(Bubbles().size(), 1u);
    // Kept as a reference so that the address can be compared after the second tap. An equal
    // address shows that the bubble was moved, not replaced by a new one.
    Bubble& bubble = *Bubbles().front();
    EXPECT_EQ(bubble.zone(), &fixture.Zone("Alpha"));
    EXPECT_EQ(bubble.state, "place_hq");
    EXPECT_TRUE(bubble.discovered());
    EXPECT_FALSE(fixture.world->AreAllHQsPlaced());

    mouse.Tap({ 20.0f, -60.0f });
    ASSERT_EQ(Bubbles().size(), 1u) << "a second touch moves the one bubble";
    EXPECT_EQ(&bubble, Bubbles().front());
    EXPECT_EQ(bubble.zone(), &fixture.Zone("Echo"));
    // Moving has to take the bubble out of the old zone's list as well as change its own zone;
    // otherwise Alpha would still claim it.
    EXPECT_EQ(fixture.Zone("Alpha").tokens, std::vector<Token*> {});
    EXPECT_FLOAT_EQ(bubble.position().x, 20.0f);
    EXPECT_FLOAT_EQ(bubble.position().y, -60.0f);
    // Taken before any stepping and used twice: eight frames without a headquarters must leave it
    // unchanged, and eight frames after placement must exceed it.
    const int32_t turn = Simulator::gameturn();
    fixture.harness.Step(8);
    EXPECT_EQ(Simulator::gameturn(), turn) << "no time passes before the headquarters stands";

    // This tap lands on the bubble itself, not on bare ground, and so places the headquarters at
    // the bubble's exact spot, (20, -60), rather than at Echo's centre.
    mouse.Tap(bubble.position());
    fixture.harness.Step(2);
    EXPECT_TRUE(fixture.world->AreAllHQsPlaced());
    ASSERT_NE(fixture.world->nexus, nullptr);
    EXPECT_EQ(fixture.world->nexus->zone(), &fixture.Zone("Echo"));
    EXPECT_FLOAT_EQ(fixture.world->nexus->position().x, 20.0f);
    EXPECT_TRUE(Bubbles().empty());
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    fixture.harness.Step(8);
    EXPECT_GT(Simulator::gameturn(), turn) << "placing the headquarters starts time";
}

TEST_F(MapTouches, AHeadquartersTakenOffTheMapIsNotPlacedAgain)
{
    mouse.Tap(Centre("Echo"));
    ASSERT_EQ(Bubbles().size(), 1u);
    mouse.Tap(Bubbles().front()->position());
    fixture.harness.Step(2);
    ASSERT_NE(fixture.world->nexus, nullptr);
    tokens->DestroyToken(*fixture.world->nexus);
    fixture.harness.Step(1);
    // The world reports an unplaced headquarters just as it does at the start, yet the next tap
    // gives no bubble. That flag alone therefore does not decide whether a bubble may appear.
    ASSERT_FALSE(fixture.world->AreAllHQsPlaced());
    mouse.Tap(Centre("Charlie"));
    EXPECT_TRUE(Bubbles().empty()) << "the lost game cannot be saved by a new headquarters";
    EXPECT_EQ(fixture.world->nexus, nullptr);
}

TEST_F(MapTouches, ZonesThatCannotHoldTheHeadquartersGetNoBubble)
{
    test_support::LogCapture log;
    // Two separate reasons for refusal, one per zone, so the expected log count of 2 is one
    // message for each tap.
    fixture.Zone("Alpha").local().zone_rebel_control = true;
    fixture.Zone("Bravo").local().has_vip = true;
    mouse.Tap(Centre("Alpha"));
    mouse.Tap(Centre("Bravo"));
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(log.CountContaining("Info", "invalid hq location"), 2);
    // The counter-check: a tap on an ordinary zone still brings a bubble, so the empty result
    // above comes from the zones and not from a pointer that reaches nothing.
    mouse.Tap(Centre("Charlie"));
    EXPECT_EQ(Bubbles().size(), 1u);
}

TEST_F(MapTouches, ASpentBubbleOrASecondHeadquartersIsRefused)
{
    test_support::LogCapture log;
    mouse.Tap(Centre("Bravo"));
    ASSERT_EQ(Bubbles().size(), 1u);
    Bubble& bubble = *Bubbles().front();
    // A headquarters that came another way (a loaded game) makes the bubble's tap a second one.
    tokens->SpawnToken(fixture.Zone("Echo"), Centre("Echo"), Headquarter::kTemplatePath, true);
    fixture.harness.Step(1);
    // Called directly instead of through the pointer, so the outcome does not depend on what a tap
    // would hit now that a headquarters stands.
    bubble.OnClick(fixture.Region(), *fixture.world, fixture.Zone("Bravo"));
    EXPECT_TRUE(log.Contains("Warning", "Tried to place a second nexus. Second nexus is not placed."));
    EXPECT_EQ(tokens->GetTokens<Headquarter>().size(), 1u);
    EXPECT_TRUE(Bubbles().empty()) << "the bubble goes all the same";
    // The same reference is clicked again with no step in between. The collection no longer lists
    // the bubble, so it is the bubble's own state that has to turn the second click away.
    bubble.OnClick(fixture.Region(), *fixture.world, fixture.Zone("Bravo"));
    EXPECT_TRUE(log.Contains("Info", "Bubble clicked twice. Second click ignored."));
}

TEST_F(MapTouches, OnceTheHeadquartersStandsATouchSelectsAZoneAndASecondDeselectsIt)
{
    // Sets up the later phase without a bubble. This matters below: allowZoneDeselect is not
    // switched on by this route.
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    tokens->SpawnToken(fixture.Zone("Echo"), Centre("Echo"), Headquarter::kTemplatePath, true);
    fixture.harness.Step(1);
    mouse.Tap(Centre("Charlie"));
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Charlie"));
    // Selection is held in three places, the world's pointer, the zone's flag and the look's flag,
    // and they have to agree after each change.
    EXPECT_TRUE(fixture.Zone("Charlie").isSelected);
    EXPECT_TRUE(LookOf(fixture.Zone("Charlie"))->isSelected);
    mouse.Tap(Centre("Delta"));
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Delta"));
    EXPECT_FALSE(fixture.Zone("Charlie").isSelected);
    mouse.Tap(Centre("Delta"));
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Delta")) << "deselecting is allowed once the bubble placed it";
    // With the flag off, the repeated tap left Delta selected. Turning it on by hand makes the
    // same tap clear the selection, which isolates the flag as the cause.
    fixture.world->allowZoneDeselect = true;
    mouse.Tap(Centre("Delta"));
    EXPECT_EQ(fixture.world->selected, nullptr);
    EXPECT_FALSE(LookOf(fixture.Zone("Delta"))->isSelected);
}

TEST_F(MapTouches, ADraggedTokenOutlinesTheZonesItMayEnterAndMovesIntoTheOneItIsDroppedIn)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Token& token = Spawn("Alpha");
    const eng::Vector2 from = token.position();
    // The press alone starts the drag: the token is marked as moving and puts a retain under its
    // own id before the pointer has moved at all.
    mouse.Press(from);
    EXPECT_TRUE(token.isMoving);
    EXPECT_TRUE(GlobalState::IsActiveAbility().IsNamedRetainRetained(token.uniqueid())) << "time stands still";
    // A plain token may enter any zone here, its own included, so the count equals the whole map.
    EXPECT_EQ(OutlinedZones().size(), fixture.world->zones.size());
    mouse.MoveTo({ from.x + 60.0f, from.y });
    mouse.MoveTo({ -20.0f, 60.0f });
    EXPECT_EQ(token.hover, &fixture.Zone("Bravo"));
    EXPECT_TRUE(fixture.Zone("Bravo").isHovered);
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Bravo")) << "the hovered zone shows in the interface";
    // The token was grabbed at its own position, so there is no grab offset and the drop point can
    // be compared with the token's position directly.
    mouse.Release({ -20.0f, 60.0f });

    EXPECT_EQ(token.zone(), &fixture.Zone("Bravo"));
    // Both lists are checked because a move has to add to one zone and remove from the other; a
    // token in two lists would be counted twice.
    EXPECT_EQ(fixture.Zone("Bravo").tokens, std::vector<Token*> { &token });
    EXPECT_TRUE(fixture.Zone("Alpha").tokens.empty());
    EXPECT_FLOAT_EQ(token.position().x, -20.0f) << "dropped where it was let go, not recentred";
    EXPECT_FLOAT_EQ(token.position().y, 60.0f);
    EXPECT_FALSE(token.isMoving);
    EXPECT_EQ(token.hover, nullptr);
    EXPECT_FALSE(fixture.Zone("Bravo").isHovered);
    EXPECT_TRUE(OutlinedZones().empty());
    // The retain taken at the press must be given back at the drop, or time would go on standing
    // still.
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
}

/// A token that may enter only Bravo.
class BravoOnly : public Token {
    ENG_SCRIPT(BravoOnly, 10)

public:
    // Compares by ident, so even the zone the token already stands in is refused. That is why
    // Delta shows bars during the drag below.
    bool CanMove(WorldSimulation&, WorldController&, ZoneController& to) override { return to.ident() == "Bravo"; }
    // The candidate is null when the token is dropped over no zone; this is recorded as "none" so
    // that both kinds of refusal appear in one list.
    void CouldNotMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController* candidate) override
    {
        refused.push_back(candidate != nullptr ? candidate->ident() : "none");
    }
    // Idents of refused zones in the order of the refusals, which lets a test check the sequence
    // as well as the number.
    std::vector<std::string> refused;
};

TEST_F(MapTouches, ADropOutsideTheMapOrIntoARefusedZoneSnapsBackToThePickUpPoint)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    eng::Entity& made = eng::CreateEntity("Picky");
    // The collider gives the pointer something to hit; without it the press could not pick the
    // token up.
    made.Add<eng::BoxCollider2D>().SetSize({ 30.0f, 30.0f });
    BravoOnly& picky = made.Add<BravoOnly>();
    // This token does not come through SpawnToken, so its world and zone are set by hand before
    // its first frame.
    picky.world = fixture.world;
    picky.SetZone(&fixture.Zone("Delta"));
    made.GetTransform().SetPosition({ Centre("Delta").x, Centre("Delta").y, -5.0f });
    fixture.harness.Step(1);
    const eng::Vector2 from = picky.position();

    mouse.Press(from);
    EXPECT_EQ(OutlinedZones(), std::vector<std::string> { "Bravo" });
    EXPECT_TRUE(LookOf(fixture.Zone("Delta"))->barsShown) << "refused zones show their bars";
    mouse.MoveTo({ from.x, from.y + 40.0f });
    mouse.MoveTo({ 600.0f, 600.0f });
    // The point (600, 600) belongs to no zone, so this drop is refused with a null candidate.
    mouse.Release({ 600.0f, 600.0f });
    EXPECT_EQ(picky.zone(), &fixture.Zone("Delta"));
    EXPECT_FLOAT_EQ(picky.position().x, from.x);
    EXPECT_FLOAT_EQ(picky.position().y, from.y);

    // Starting again from the same point works only because the first refusal really put the token
    // back there.
    mouse.Drag(from, Centre("Echo"));
    EXPECT_EQ(picky.zone(), &fixture.Zone("Delta"));
    EXPECT_FLOAT_EQ(picky.position().x, from.x);
    // One entry per drop: "none" for the release off the map, then "Echo" for a real zone that
    // CanMove turned down.
    EXPECT_EQ(picky.refused, (std::vector<std::string> { "none", "Echo" }));
    EXPECT_FALSE(LookOf(fixture.Zone("Delta"))->barsShown);
}

TEST_F(MapTouches, ALockedTokenIsClickedButNeverDraggedAndHoldsNoDrag)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Token& token = Spawn("Charlie");
    token.lockMovement = true;
    const eng::Vector2 from = token.position();
    mouse.Press(from);
    EXPECT_TRUE(token.isMoving);
    // isMoving is set even for a locked token, but no retain is taken, so touching it does not
    // stop time.
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
    mouse.MoveTo({ from.x + 30.0f, from.y });
    EXPECT_FLOAT_EQ(token.position().x, from.x);
    mouse.Release({ from.x + 30.0f, from.y });
    EXPECT_EQ(token.zone(), &fixture.Zone("Charlie"));
    EXPECT_FALSE(token.isMoving);

    mouse.Tap(from);
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Charlie")) << "a tap clicks it: its zone is selected";
}

TEST_F(MapTouches, WithInteractionLimitedATokenIgnoresTouches)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Token& token = Spawn("Charlie");
    // A named retain that lives in GlobalState, not in the fixture. It is paired with the Release
    // at the end so that it does not outlast the test.
    GlobalState::LimitedInteraction().Retain("tutorial");
    mouse.Press(token.position());
    EXPECT_FALSE(token.isMoving);
    mouse.Release(token.position());
    // The only change between the two presses, so the different result can be put down to this
    // exemption.
    token.enabledDuringLimitedInteraction = true;
    mouse.Press(token.position());
    EXPECT_TRUE(token.isMoving);
    mouse.Release(token.position());
    GlobalState::LimitedInteraction().Release("tutorial");
}

TEST_F(MapTouches, ATokenRemovedDuringItsDragEndsTheDrag)
{
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    Token& token = Spawn("Alpha");
    mouse.Press(token.position());
    mouse.MoveTo({ token.position().x + 20.0f, token.position().y });
    ASSERT_EQ(GlobalState::IsActiveAbility().Count(), 1);
    // Destroyed with the pointer still down. The retain and the outlines must go at once, as the
    // checks follow without a step, and the token reference is not used after this.
    tokens->DestroyToken(token);
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
    EXPECT_TRUE(OutlinedZones().empty());
    // The pointer comes up with nothing left to drop; the release must cope with a drag that has
    // already ended.
    mouse.Release({ 0.0f, 0.0f });
}

} // namespace
} // namespace korvun::game::test
