#include "game/tokens/TokenHandle.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/UIToken.h"

#include "game/world/GlobalState.h"
#include "tests/game/tokens/MapPointer.h"
#include "tests/game/tokens/TokenWorld.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture level in the desktop layout: the headquarters stands in Echo and soldiers may go where they like.
class DesktopHandles : public TokenWorld {
protected:
    DesktopHandles()
    {
        tokens->desktopLayout = true;
        ZoneController& echo = fixture.Zone("Echo");
        hq = tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true);
        if (hq == nullptr) throw std::runtime_error("no headquarters");
        fixture.harness.Step(2);
        fixture.Clock().Pause();
        fixture.Region().soldier_can_enter_no_intel = true;
    }
    ~DesktopHandles() override { GlobalState::ResetForNewGame(); }

    IntSoldier& Deploy(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* soldier = tokens->SpawnToken<IntSoldier>(into, into.position(), IntSoldier::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        soldier->SetDiscovered(true);
        fixture.harness.Step(2);
        return *soldier;
    }
    static eng::Vector2 At(const TokenHandle& handle)
    {
        const eng::Vector3 p = handle.GetEntity().GetTransform().Position();
        return { p.x, p.y };
    }
    std::vector<UITokenZone*> DragTokens() const
    {
        std::vector<UITokenZone*> found;
        for (UITokenZone* drag : eng::Engine::Current().GetScenes().FindAllOfType<UITokenZone>())
            if (!drag->ended) found.push_back(drag);
        return found;
    }

    Headquarter* hq = nullptr;
    MapPointer mouse { fixture };
};

TEST_F(DesktopHandles, EachTokenGetsTheHandleItsTemplateNamesAboveItAndThePhoneLayoutNone)
{
    IntSoldier& soldier = Deploy("Delta");
    auto* badge = dynamic_cast<SoldierTokenHandle*>(soldier.tokenHandle());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->soldier(), &soldier);
    EXPECT_EQ(badge->world, fixture.world);
    EXPECT_FLOAT_EQ(At(*badge).x, soldier.position().x);
    EXPECT_FLOAT_EQ(At(*badge).y, soldier.position().y + TokenHandle::kOffsetAbove);
    EXPECT_EQ(soldier.SpawnTokenHandle("SoldierTokenHandle"), badge) << "one handle per token";

    auto* hq_badge = dynamic_cast<HeadquarterTokenHandle*>(hq->tokenHandle());
    ASSERT_NE(hq_badge, nullptr);
    EXPECT_EQ(hq_badge->headquarter(), hq);
    EXPECT_EQ(badge->dragToken(), nullptr);

    // The handle follows its token once the token has moved.
    soldier.Relocate({ soldier.position().x + 10.0f, soldier.position().y });
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(At(*badge).x, soldier.position().x);

    tokens->desktopLayout = false;
    IntSoldier& phone = Deploy("Alpha");
    EXPECT_EQ(phone.tokenHandle(), nullptr) << "the phone layout has no handles";
}

TEST_F(DesktopHandles, AHandleShowsByZoomModelAndPointerAndNeverForAnUndiscoveredToken)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    struct Case {
        const char* what;
        bool discovered;
        bool hasModel;
        float zoom;
        bool pointerOver;
        bool handleShown;
        bool modelShown;
    };
    const Case cases[] = {
        { "zoomed out: the handle stands in for the model", true, true, 1.0f, false, true, false },
        { "zoomed in with a model: the model, no handle", true, true, 0.2f, false, false, true },
        { "zoomed in with a model, pointer over it: both", true, true, 0.2f, true, true, true },
        { "zoomed in without a model: the handle all the same", true, false, 0.2f, false, true, false },
        { "just at the threshold counts as zoomed in", true, true, WorldTokens::kHandleZoom, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        soldier.hasModel = c.hasModel;
        soldier.isPointerOver = c.pointerOver;
        tokens->OnCameraChange(c.zoom);
        EXPECT_EQ(badge.IsActive(), c.handleShown);
        EXPECT_EQ(soldier.ModelShown(), c.modelShown);
    }

    tokens->OnCameraChange(1.0f);
    auto* hidden = tokens->SpawnToken<IntSoldier>(
        fixture.Zone("Alpha"), fixture.Zone("Alpha").position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->discovered());
    ASSERT_NE(hidden->tokenHandle(), nullptr);
    EXPECT_FALSE(hidden->tokenHandle()->IsActive()) << "an undiscovered token shows no handle";
    tokens->OnCameraChange(0.9f);
    EXPECT_FALSE(hidden->tokenHandle()->IsActive());
    hidden->SetDiscovered(true);
    EXPECT_TRUE(hidden->tokenHandle()->IsActive()) << "discovery shows it";
}

TEST_F(DesktopHandles, PressingAndMovingASoldiersHandleDragsItThroughADragTokenIntoTheZoneOfTheDrop)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    const eng::Vector2 from = soldier.position();
    const eng::Vector2 grip = At(badge);
    const eng::Vector2 drop = fixture.Zone("Charlie").position();
    ASSERT_NE(fixture.world->GetZoneAt(drop, false), &fixture.Zone("Delta"));

    mouse.Press(grip);
    EXPECT_TRUE(soldier.isMoving) << "pressing the handle is touching the soldier";
    EXPECT_EQ(badge.dragToken(), nullptr) << "no drag token before the first move";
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
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(At(badge).x, soldier.position().x) << "the handle went with its soldier";
}

TEST_F(DesktopHandles, ATapOnTheHandlePicksTheSoldierUpAndTheNextTouchEndsTheDrag)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    mouse.Tap(At(badge));
    ASSERT_NE(badge.dragToken(), nullptr) << "a tap makes the drag token at once";
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));

    const eng::Vector2 drop = fixture.Zone("Charlie").position();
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
    mouse.Tap(At(badge));
    EXPECT_TRUE(DragTokens().empty());
}

TEST_F(DesktopHandles, ADropOnTheSoldiersOwnZoneMovesItWithinTheZoneToThePointOfTheDrop)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    const eng::Vector2 drop { soldier.position().x + 20.0f, soldier.position().y - 10.0f };
    ASSERT_EQ(fixture.world->GetZoneAt(drop, false), &fixture.Zone("Delta"));
    mouse.Drag(At(badge), drop);
    EXPECT_EQ(soldier.zone(), &fixture.Zone("Delta"));
    EXPECT_FLOAT_EQ(soldier.position().x, drop.x);
    EXPECT_FLOAT_EQ(soldier.position().y, drop.y);
    EXPECT_EQ(fixture.Zone("Delta").local().num_int_soldiers, 1) << "counted once, still in its zone";
}

TEST_F(DesktopHandles, AHandleThatIsNotDraggableButPassesTouchesOnLetsTheSoldierBeDraggedItself)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    badge.isDraggable = false;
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

TEST_F(DesktopHandles, TouchingTheHeadquartersHandleIsTouchingTheHeadquarters)
{
    TokenHandle& badge = *hq->tokenHandle();
    mouse.Tap(At(badge));
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Echo")) << "the tap clicked the headquarters";
    mouse.Press(At(badge));
    EXPECT_TRUE(hq->isMoving);
    mouse.MoveTo(fixture.Zone("Alpha").position());
    EXPECT_EQ(hq->zone(), &fixture.Zone("Echo")) << "the headquarters is locked in place";
    mouse.Release(fixture.Zone("Alpha").position());
    EXPECT_FALSE(hq->isMoving);
}

TEST_F(DesktopHandles, ARemovedTokenTakesItsHandleAlong)
{
    IntSoldier& soldier = Deploy("Delta");
    eng::Handle<TokenHandle> badge(*soldier.tokenHandle());
    mouse.Press(At(*badge.Get()));
    mouse.MoveTo({ At(*badge.Get()).x + 20.0f, At(*badge.Get()).y });
    ASSERT_TRUE(tokens->DestroyToken(soldier));
    fixture.harness.Step(2);
    EXPECT_EQ(badge.Get(), nullptr);
    mouse.Release(fixture.Zone("Charlie").position());
    EXPECT_TRUE(DragTokens().empty() || DragTokens().front()->current == nullptr);
}

} // namespace
} // namespace korvun::game::test
