/*
 * Drives token handles with a simulated mouse and checks where the token ends up and what is left
 * behind. In the usual path a press touches the token, the first move creates a drag token that
 * follows the pointer and tracks the zone beneath it, and the release moves the real token and
 * removes the drag token. A tap creates the drag token at once, and the next touch finishes the
 * drag. Several tests end by checking that the global active ability count is back at 0, since a
 * drag that kept its hold would outlast the gesture. Experts get their own fixture, because the
 * state of a zone decides whether they may enter it.
 */
#include "tests/game/tokens/TokenHandleSteps.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

TEST_F(DesktopHandles, PressingAndMovingASoldiersHandleDragsItThroughADragTokenIntoTheZoneOfTheDrop)
{
    IntSoldier& soldier = Deploy("Delta");
    // A cast to a reference throws if the handle is of another kind, so the test stops here and
    // does not go on with a null pointer.
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    const eng::Vector2 from = soldier.position();
    const eng::Vector2 grip = At(badge);
    const eng::Vector2 drop = fixture.Zone("Charlie").position();
    // Makes sure that the drop really lies outside Delta; otherwise the changes of zone below
    // would prove nothing.
    ASSERT_NE(fixture.world->GetZoneAt(drop, false), &fixture.Zone("Delta"));

    mouse.Press(grip);
    EXPECT_TRUE(soldier.isMoving) << "pressing the handle is touching the soldier";
    EXPECT_EQ(badge.dragToken(), nullptr) << "no drag token before the first move";
    // Reads the grip point taken before the press, so the move is exactly 20 to the right of where
    // the button went down.
    mouse.MoveTo({ grip.x + 20.0f, grip.y });
    ASSERT_NE(badge.dragToken(), nullptr);
    EXPECT_TRUE(badge.isEngaged);
    EXPECT_FALSE(badge.GraphicsShown()) << "the drag token stands in for the handle's graphics";
    EXPECT_FLOAT_EQ(soldier.position().x, from.x) << "the soldier itself stays while the drag token moves";
    mouse.MoveTo(drop);
    EXPECT_EQ(badge.dragToken()->current, &fixture.Zone("Charlie"));
    EXPECT_FLOAT_EQ(badge.dragToken()->worldPosition.x, drop.x);
    mouse.Release(drop);

    EXPECT_EQ(soldier.zone(), &fixture.Zone("Charlie"));
    EXPECT_EQ(badge.dragToken(), nullptr);
    EXPECT_FALSE(badge.isEngaged);
    EXPECT_TRUE(badge.GraphicsShown());
    EXPECT_FALSE(soldier.isMoving);
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0) << "the drag's hold on time is let go";
    // The zone, the flags and the drag token are checked straight after the release, while the
    // handle's own position is compared after a step.
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(At(badge).x, Above(soldier).x) << "the handle went with its soldier";
}

TEST_F(DesktopHandles, ATapOnTheHandlePicksTheSoldierUpAndTheNextTouchEndsTheDrag)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    mouse.Tap(At(badge));
    ASSERT_NE(badge.dragToken(), nullptr) << "a tap makes the drag token at once";
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));

    const eng::Vector2 drop = fixture.Zone("Charlie").position();
    // This gesture starts 30 to the right of Charlie's centre and not on the handle, so it is the
    // drag token left by the tap that carries the soldier there.
    mouse.Drag({ drop.x + 30.0f, drop.y }, drop);
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Charlie"));
    EXPECT_EQ(badge.dragToken(), nullptr);
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
}

TEST_F(DesktopHandles, ADropOffTheMapLeavesTheSoldierWhereItWas)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    const eng::Vector2 from = soldier.position();
    mouse.Drag(At(badge), { 900.0f, 900.0f });
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));
    // The zone alone would not be enough: a drop inside the soldier's own zone also keeps the zone
    // but moves the soldier. Comparing both coordinates rules that out.
    EXPECT_FLOAT_EQ(soldier.position().x, from.x);
    EXPECT_FLOAT_EQ(soldier.position().y, from.y);
    EXPECT_TRUE(badge.GraphicsShown());
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
}

TEST_F(DesktopHandles, AHandleThatIsNotDraggableMakesNoDragToken)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    badge.isDraggable = false;
    mouse.Drag(At(badge), fixture.Zone("Charlie").position());
    EXPECT_TRUE(DragTokens().empty());
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));
    // The tap is tried as well as the drag, because a tap makes a drag token without any move and
    // so needs its own check.
    mouse.Tap(At(badge));
    EXPECT_TRUE(DragTokens().empty());
}

TEST_F(DesktopHandles, ADropOnTheSoldiersOwnZoneMovesItWithinTheZoneToThePointOfTheDrop)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    // Shifted by 20 and -10 so that both coordinates change. The assertion below confirms that the
    // point is still in Delta, which this case depends on.
    const eng::Vector2 drop { soldier.position().x + 20.0f, soldier.position().y - 10.0f };
    ASSERT_EQ(fixture.world->GetZoneAt(drop, false), &fixture.Zone("Delta"));
    mouse.Drag(At(badge), drop);
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));
    EXPECT_FLOAT_EQ(soldier.position().x, drop.x);
    EXPECT_FLOAT_EQ(soldier.position().y, drop.y);
    // A move that left and entered the same zone could unbalance the counter; 0 would mean a
    // missing arrival and 2 a missing departure.
    EXPECT_EQ(fixture.Zone("Delta").local().num_int_soldiers, 1) << "counted once, still in its zone";
}

TEST_F(DesktopHandles, AHandleThatIsNotDraggableButPassesTouchesOnLetsTheSoldierBeDraggedItself)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    badge.isDraggable = false;
    // With dragging off and this flag on, the touches reach the soldier itself. No drag token is
    // made, and the zone under the pointer is tracked in the soldier's hover.
    badge.useTokenEvents = true;
    const eng::Vector2 drop = fixture.Zone("Charlie").position();
    mouse.Press(At(badge));
    mouse.MoveTo({ At(badge).x + 10.0f, At(badge).y });
    EXPECT_TRUE(DragTokens().empty());
    EXPECT_EQ(soldier.hover, &fixture.Zone("Delta")) << "the soldier itself follows the pointer";
    mouse.MoveTo(drop);
    mouse.Release(drop);
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Charlie"));
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
}

TEST_F(DesktopHandles, ARunningDragMarksTheHandlesOfTheTokensItMayAndMayNotBeDroppedOn)
{
    AddTokenSystems(*fixture.world);
    TokenAttachments* bar = TokenAttachments::Of(fixture.world);
    ASSERT_NE(bar, nullptr);
    TokenAttachmentButton& tanks = *bar->GetInstance(Token::AttachmentType::Tank);
    // Puts one tank in stock and refreshes its button before the drag is started from it.
    tanks.IncreaseAvailable(1);
    bar->ReloadGUI(tanks);
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& soldierBadge = *soldier.tokenHandle();
    TokenHandle& hqBadge = *hq->tokenHandle();
    EXPECT_FALSE(soldierBadge.ApplicableIndicatorShown());
    EXPECT_FALSE(soldierBadge.InapplicableIndicatorShown());

    // This drag comes from the attachment button, so the touch events are handed to it directly
    // and the mouse is not used. Begin and move share one point, and the markers are checked
    // between the move and the end.
    UITokenToken& drag = tanks.StartDrag(soldier.position());
    korvun::engine::TouchEvent touch;
    touch.world = soldier.position();
    drag.TouchBegin(touch);
    drag.TouchMove(touch);
    // Holds references, so the same table serves both loops: the first sees the markers during the
    // drag, the second sees them after it.
    struct Case {
        const char* what;
        Token& token;
        TokenHandle& badge;
        bool applicable;
    };
    const Case during[] = {
        { "a soldier takes a tank", soldier, soldierBadge, true },
        { "the headquarters does not", *hq, hqBadge, false },
    };
    for (const Case& c : during) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.token.applicableIndicatorActive, c.applicable);
        // Exactly one marker is expected on each badge. For the headquarters applicable is false,
        // so the first marker must be hidden and the second shown.
        EXPECT_EQ(c.badge.ApplicableIndicatorShown(), c.applicable);
        EXPECT_EQ(c.badge.InapplicableIndicatorShown(), !c.applicable);
    }
    drag.TouchEnd(touch);
    for (const Case& c : during) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.badge.ApplicableIndicatorShown()) << "the drag's end takes the markers away";
        EXPECT_FALSE(c.badge.InapplicableIndicatorShown());
    }
}

TEST_F(DesktopHandles, AHandleTemplateWithoutMarkersIgnoresThem)
{
    Token& marker = Spawn("Alpha");
    auto* bare = marker.SpawnTokenHandle("ExpertTokenHandle");
    ASSERT_NE(bare, nullptr);
    // Removes the marker from this one handle; the template it was spawned from is not touched.
    eng::Destroy(bare->GetEntity().GetTransform().Find(TokenHandle::kApplicableIndicator)->GetEntity());
    fixture.harness.Step(1);
    marker.ApplicableIndicatorActive(true);
    // The state belongs to the token and is set even though the handle has nothing to show it
    // with.
    EXPECT_TRUE(marker.applicableIndicatorActive);
    EXPECT_FALSE(bare->ApplicableIndicatorShown());
    marker.InapplicableIndicatorActive(true);
    EXPECT_TRUE(bare->InapplicableIndicatorShown()) << "the other marker is still there";
}

/// The desktop fixture with every zone revealed and quiet, so an expert may go anywhere.
class DesktopExperts : public DesktopHandles {
protected:
    // Tests that need a closed zone have to undo this for that zone themselves.
    DesktopExperts() { RevealAndQuietEveryZone(*fixture.world); }
    Expert& Place(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        // Throws on failure for want of a way to return an empty reference. The expert is marked
        // as discovered before the two steps, so they already run with it visible to the game.
        auto* expert = tokens->SpawnToken<Expert>(into, into.position(), Expert::kTemplatePath, true);
        if (expert == nullptr) throw std::runtime_error("no expert");
        expert->SetDiscovered(true);
        fixture.harness.Step(2);
        return *expert;
    }
};

TEST_F(DesktopExperts, PressingAndMovingAnExpertsHandleSendsTheExpertToTheZoneOfTheDrop)
{
    Expert& expert = Place("Delta");
    auto& badge = dynamic_cast<ExpertTokenHandle&>(*expert.tokenHandle());
    const eng::Vector2 grip = At(badge);
    const eng::Vector2 drop = fixture.Zone("Charlie").position();
    mouse.Press(grip);
    EXPECT_EQ(badge.dragToken(), nullptr);
    mouse.MoveTo({ grip.x + 20.0f, grip.y });
    ASSERT_NE(badge.dragToken(), nullptr);
    EXPECT_FALSE(badge.GraphicsShown());
    mouse.MoveTo(drop);
    // The drag token has already taken Charlie as its zone before the button is let go, so pointer
    // and drag token agree here. The next test covers the case where they differ.
    EXPECT_EQ(badge.dragToken()->current, &fixture.Zone("Charlie"));
    mouse.Release(drop);
    EXPECT_EQ(expert.zone(), &fixture.Zone("Charlie"));
    EXPECT_EQ(badge.dragToken(), nullptr);
    EXPECT_TRUE(badge.GraphicsShown());
    EXPECT_FALSE(expert.isMoving);
    EXPECT_EQ(GlobalState::IsActiveAbility().Count(), 0);
}

TEST_F(DesktopExperts, AUnitLetGoOutsideTheZoneItWasDraggedToIsPlacedAtThatZonesCentre)
{
    // The unit is made by a function so that it is spawned when its case runs. Spawning both
    // beforehand would put two units in Delta at the same time.
    struct Case {
        const char* kind;
        std::function<Token&()> place;
    };
    // The return type is spelled out because a lambda without it would return by value, and the
    // case needs the very token that stands in the world.
    const Case cases[] = {
        { "soldier", [this]() -> Token& { return Deploy("Delta"); } },
        { "expert", [this]() -> Token& { return Place("Delta"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Token& unit = c.place();
        auto& badge = dynamic_cast<UnitTokenHandle&>(*unit.tokenHandle());
        const eng::Vector2 grip = At(badge);
        const eng::Vector2 target = fixture.Zone("Charlie").position();
        // Three zones take part: the unit starts in Delta, is dragged to Charlie and the button is
        // released over Bravo. Charlie, the last zone the drag token reached, has to win.
        const eng::Vector2 late = fixture.Zone("Bravo").position();
        mouse.Press(grip);
        mouse.MoveTo({ grip.x + 20.0f, grip.y });
        mouse.MoveTo(target);
        ASSERT_NE(badge.dragToken(), nullptr);
        ASSERT_EQ(badge.dragToken()->current, &fixture.Zone("Charlie"));
        // Created after the moves, so the message looked for below has to come from the release.
        test_support::LogCapture log;
        // The pointer is let go over another zone before the drag token followed it there.
        mouse.Release(late);
        EXPECT_EQ(unit.zone(), &fixture.Zone("Charlie"));
        EXPECT_FLOAT_EQ(unit.position().x, target.x);
        EXPECT_FLOAT_EQ(unit.position().y, target.y);
        EXPECT_TRUE(
            log.Contains("Info", "Mouse moved outside of destination before token placed. Using zone centre instead."));
        // Clears the unit away and lets two steps pass, so the next case does not start with the
        // previous unit still standing in Charlie.
        EXPECT_TRUE(tokens->DestroyToken(unit));
        fixture.harness.Step(2);
    }
}

TEST_F(DesktopExperts, AnExpertShutInItsCompoundCannotBePickedUpThroughItsHandle)
{
    Expert& expert = Place("Delta");
    auto& badge = dynamic_cast<ExpertTokenHandle&>(*expert.tokenHandle());
    // Fort mode is what blocks the handle here, and squareFillShown is the visible sign that it
    // took effect.
    expert.SetFortMode(true);
    ASSERT_TRUE(expert.squareFillShown);
    mouse.Drag(At(badge), fixture.Zone("Charlie").position());
    EXPECT_TRUE(DragTokens().empty());
    EXPECT_EQ(expert.zone(), &fixture.Zone("Delta"));
    mouse.Tap(At(badge));
    EXPECT_TRUE(DragTokens().empty()) << "nor by a tap";

    // Serves as the counter-check: the same tap on the same badge works once fort mode is off, so
    // the refusals above were not caused by missing the handle.
    expert.SetFortMode(false);
    ASSERT_FALSE(expert.squareFillShown);
    mouse.Tap(At(badge));
    EXPECT_FALSE(DragTokens().empty()) << "out of its compound it is picked up again";
}

TEST_F(DesktopExperts, AnExpertsDropOnAZoneItMayNotEnterLeavesItWhereItWas)
{
    Expert& expert = Place("Delta");
    TokenHandle& badge = *expert.tokenHandle();
    // The fixture has revealed and quieted every zone, so Charlie has to be closed again by hand.
    // The assertion on CanMove confirms that these three values are enough to keep the expert out.
    fixture.Zone("Charlie").local().full_intel = false;
    fixture.Zone("Charlie").local().zone_rebel_control = true;
    fixture.Zone("Charlie").local().rebels_present = true;
    WorldSimulation& region = fixture.Region();
    ASSERT_FALSE(expert.CanMove(region, *fixture.world, fixture.Zone("Charlie")));
    const eng::Vector2 from = expert.position();
    mouse.Drag(At(badge), fixture.Zone("Charlie").position());
    EXPECT_EQ(expert.zone(), &fixture.Zone("Delta"));
    // An unchanged position shows that the refused drop did not shift the expert inside Delta
    // either.
    EXPECT_FLOAT_EQ(expert.position().x, from.x);
    EXPECT_TRUE(badge.GraphicsShown());
}

} // namespace
} // namespace korvun::game::test
