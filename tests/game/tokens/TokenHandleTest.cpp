/*
 * Checks the desktop badges of tokens: which handle a token gets, when it shows, how touches pass
 * through it, how it fades, and what its bar and tooltip say. A typical case spawns a token from a
 * template, lets a few frames pass, changes the token, the zoom or the pointer, and then reads the
 * handle. The loops over rows destroy nothing, so tokens of earlier rows stay in the world while
 * later rows run. Layout, zoom and interface area are state of the shared world and have to be set
 * before the spawn or check that relies on them. The closing case measures badge positions in
 * pixels through an engine camera.
 */
#include "tests/game/tokens/TokenHandleSteps.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

/// Where a handle and its token's model show for one token state, zoom and pointer.
struct HandleVisibilityCase {
    const char* what;
    bool discovered;
    bool hasModel;
    // Compared with WorldTokens::kHandleZoom: a value above it counts as zoomed out, the threshold
    // itself and anything below as zoomed in.
    float zoom;
    // Written straight to the token's isPointerOver flag, so no pointer event takes part and the
    // visibility rule is tested without a hover.
    bool pointerOver;
    bool handleShown;
    bool modelShown;
};

// Deploy leaves the token discovered and two frames old, so the handle is already bound and placed
// when the position checks run. Above adds kOffsetAbove to the screen position of the token, which
// makes the comparison independent of where the zone lies.
TEST_F(DesktopHandles, EachTokenGetsTheHandleItsTemplateNamesAboveItAndThePhoneLayoutNone)
{
    IntSoldier& soldier = Deploy("Delta");
    auto* badge = dynamic_cast<SoldierTokenHandle*>(soldier.tokenHandle());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->soldier(), &soldier);
    EXPECT_EQ(badge->world, fixture.world);
    EXPECT_FLOAT_EQ(At(*badge).x, Above(soldier).x);
    EXPECT_FLOAT_EQ(At(*badge).y, Above(soldier).y);
    EXPECT_FLOAT_EQ(badge->GetEntity().GetTransform().Position().z, 0.0f) << "on the interface's plane";
    EXPECT_EQ(badge->GetEntity().GetTransform().Parent(), screen->GetRoot(TokenHandle::kLayerRoot));
    EXPECT_EQ(badge->screenspace.Get(), screen);
    // Asking again has to return the existing badge. A second one would leave two badges over one
    // soldier, with the token knowing just one of them.
    EXPECT_EQ(soldier.SpawnTokenHandle("SoldierTokenHandle"), badge) << "one handle per token";

    auto* hq_badge = dynamic_cast<HeadquarterTokenHandle*>(hq->tokenHandle());
    ASSERT_NE(hq_badge, nullptr);
    EXPECT_EQ(hq_badge->headquarter(), hq);
    EXPECT_EQ(badge->dragToken(), nullptr);

    // The handle follows its token once the token has moved.
    soldier.Relocate({ soldier.position().x + 10.0f, soldier.position().y });
    // The badge is re-placed in a frame and not inside Relocate, so one step has to pass before
    // its position is compared.
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(At(*badge).x, Above(soldier).x);

    // The layout is read when a token is spawned, so the flag has to change before the next
    // Deploy. The soldier in Delta was spawned earlier and is not looked at again.
    fixture.world->desktopLayout = false;
    IntSoldier& phone = Deploy("Alpha");
    EXPECT_EQ(phone.tokenHandle(), nullptr) << "the phone layout has no handles";
}

// Walks a soldier through the visibility rule: a discovered token's handle shows when the view is
// zoomed out, when there is no model to show, or when the pointer is over the token. The model
// shows when zoomed in and present, so both can be up together.
TEST_F(DesktopHandles, AHandleShowsByZoomModelAndPointerAndNeverForAnUndiscoveredToken)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    const HandleVisibilityCase cases[] = {
        { "zoomed out: the handle stands in for the model", true, true, 1.0f, false, true, false },
        { "zoomed in with a model: the model, no handle", true, true, 0.2f, false, false, true },
        { "zoomed in with a model, pointer over it: both", true, true, 0.2f, true, true, true },
        { "zoomed in without a model: the handle all the same", true, false, 0.2f, false, true, false },
        { "just at the threshold counts as zoomed in", true, true, WorldTokens::kHandleZoom, false, false, true },
    };
    for (const HandleVisibilityCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The two flags are plain fields, so they go in first and the zoom call after them makes
        // the token work out its visibility. Three rows in a row use 0.2 with different results,
        // so ZoomCamera has to re-evaluate even when the zoom stays the same.
        soldier.hasModel = c.hasModel;
        soldier.isPointerOver = c.pointerOver;
        ZoomCamera(c.zoom);
        EXPECT_EQ(badge.IsActive(), c.handleShown);
        EXPECT_EQ(soldier.ModelShown(), c.modelShown);
    }

    // The last row left the camera at the threshold, which counts as zoomed in. Going back to 1.0
    // makes sure that the missing discovery is what hides the next handle, and not the zoom.
    ZoomCamera(1.0f);
    auto* hidden = tokens->SpawnToken<IntSoldier>(
        fixture.Zone("Alpha"), fixture.Zone("Alpha").position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->discovered());
    // The handle exists from the spawn on and is merely inactive, so discovery has to switch it on
    // and not create it.
    ASSERT_NE(hidden->tokenHandle(), nullptr);
    EXPECT_FALSE(hidden->tokenHandle()->IsActive()) << "an undiscovered token shows no handle";
    // A further zoom change, still on the zoomed-out side, re-runs the visibility rule; it must
    // not bring up the handle of an undiscovered token.
    ZoomCamera(0.9f);
    EXPECT_FALSE(hidden->tokenHandle()->IsActive());
    hidden->SetDiscovered(true);
    EXPECT_TRUE(hidden->tokenHandle()->IsActive()) << "discovery shows it";
}

TEST_F(DesktopHandles, TouchingTheHeadquartersHandleIsTouchingTheHeadquarters)
{
    TokenHandle& badge = *hq->tokenHandle();
    // Press and release at the badge's own position, which lies kOffsetAbove over the
    // headquarters, so the touch gets to the token by way of its handle.
    mouse.Tap(At(badge));
    EXPECT_EQ(fixture.world->selected, &fixture.Zone("Echo")) << "the tap clicked the headquarters";
    mouse.Press(At(badge));
    // isMoving says that the token is held, not that it may change zone: it turns true for the
    // locked headquarters as well, and the zone check after the move shows that it stays in Echo.
    EXPECT_TRUE(hq->isMoving);
    mouse.MoveTo(fixture.Zone("Alpha").position());
    EXPECT_EQ(hq->zone(), &fixture.Zone("Echo")) << "the headquarters is locked in place";
    mouse.Release(fixture.Zone("Alpha").position());
    EXPECT_FALSE(hq->isMoving);
}

// Destroys a soldier in the middle of a drag from its badge. The handle has to go with the token,
// and the release that still follows has to cope with a token that no longer exists.
TEST_F(DesktopHandles, ARemovedTokenTakesItsHandleAlong)
{
    IntSoldier& soldier = Deploy("Delta");
    // An eng::Handle reads null once its object is gone. A plain reference to the badge would
    // dangle after the destruction and could not be tested.
    eng::Handle<TokenHandle> badge(*soldier.tokenHandle());
    mouse.Press(At(*badge.Get()));
    // Twenty units sideways with the button still down, so the token is destroyed during a move
    // and not between two taps.
    mouse.MoveTo({ At(*badge.Get()).x + 20.0f, At(*badge.Get()).y });
    ASSERT_TRUE(tokens->DestroyToken(soldier));
    fixture.harness.Step(2);
    EXPECT_EQ(badge.Get(), nullptr);
    mouse.Release(fixture.Zone("Charlie").position());
    // Either answer is fine: no drag token is left, or the one left points at no zone. DragTokens
    // already skips those that have ended.
    EXPECT_TRUE(DragTokens().empty() || DragTokens().front()->current == nullptr);
}

TEST_F(DesktopHandles, EveryKindOfTokenGetsTheKindOfHandleItsTemplateNames)
{
    struct Case {
        const char* templatePath;
        const char* zone;
        // BoundAs also calls the typed accessor of the handle, while Of compares token() for kinds
        // listed here without one. Wrapping both in one function type lets the rows mix them.
        std::function<bool(TokenHandle&, Token&)> isItsKind;
    };
    const Case cases[] = {
        { Expert::kTemplatePath, "Alpha", BoundAs(&ExpertTokenHandle::expert) },
        { "prefabs/tokens/Archaeologist", "Alpha", BoundAs(&ExpertTokenHandle::expert) },
        { "prefabs/tokens/Field Operative", "Alpha", BoundAs(&ExpertTokenHandle::expert) },
        { GenericLIP::kTemplatePath, "Bravo", BoundAs(&InfrastructureTokenHandle::infrastructure) },
        { Dam::kTemplatePath, "Bravo", BoundAs(&InfrastructureTokenHandle::infrastructure) },
        { LampDepot::kTemplatePath, "Charlie", BoundAs(&LampDepotTokenHandle::lampDepot) },
        { SpecialistDepot::kTemplatePath, "Charlie", BoundAs(&SpecialistDepotTokenHandle::specialist) },
        { TankDepot::kTemplatePath, "Charlie", BoundAs(&TankDepotTokenHandle::tankDepot) },
        { Convoy::kTemplatePath, "Delta", Of<ConvoyTokenHandle>() },
        { Fort::kTemplatePath, "Delta", Of<FillStatusHandle>() },
        { RebelBase::kTemplatePath, "Foxtrot", Of<FillStatusHandle>() },
        { CaveToken::kTemplatePath, "Charlie", Of<FillStatusHandle>() },
        { OpiumField::kTemplatePath, "Delta", Of<FillStatusHandle>() },
        { VIP::kTemplatePath, "Alpha", Of<FillStatusHandle>() },
        { Bubble::kTemplatePath, "Bravo", Of<FillStatusHandle>() },
        { DecisionToken::kTemplatePath, "Bravo", Of<DecisionTokenHandle>() },
        { GenericBuildingToken::kTemplatePath, "Bravo", Of<GenericBuildingHandle>() },
        { "prefabs/tokens/PlagueBuildingToken", "Bravo", Of<GenericBuildingHandle>() },
        { GiftToken::kTemplatePath, "Alpha", Of<GiftTokenHandle>() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        ZoneController& into = fixture.Zone(c.zone);
        // No frame passes between this spawn and the checks, so kind, binding, height, rectangle
        // and tooltip all have to be in place when SpawnToken returns. The tokens are not
        // discovered here either: a handle is built whether or not it may show yet.
        Token* token = tokens->SpawnToken(into, into.position(), c.templatePath, true);
        ASSERT_NE(token, nullptr);
        ASSERT_NE(token->tokenHandle(), nullptr);
        EXPECT_TRUE(c.isItsKind(*token->tokenHandle(), *token));
        EXPECT_FLOAT_EQ(At(*token->tokenHandle()).y, Above(*token).y);
        EXPECT_NE(token->tokenHandle()->rectangle.Get(), nullptr) << "an interface element";
        EXPECT_NE(token->tokenHandle()->Tooltip(), nullptr);
    }
}

// A handle is tied to its token in two ways: token() answers whatever it is bound to, while a
// typed accessor such as expert() answers null when that token is of another class. Callers of a
// typed accessor therefore have to expect null.
TEST_F(DesktopHandles, AHandleBoundToAnotherKindOfTokenAnswersNoneForItsKind)
{
    Token& marker = Spawn("Alpha");
    ASSERT_EQ(marker.tokenHandle(), nullptr) << "the bare marker's template names no handle";
    // The marker is no expert, yet the handle is built and bound all the same; the kind of token
    // is tested on access and not when the handle is made.
    auto* badge = marker.SpawnTokenHandle<ExpertTokenHandle>("ExpertTokenHandle");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->token(), &marker);
    EXPECT_EQ(badge->expert(), nullptr);

    IntSoldier& soldier = Deploy("Delta");
    // Counterparts to the marker: with a token of the matching class the accessors give back that
    // very token, so the null above comes from the mismatch.
    auto* depot = tokens->SpawnToken<TankDepot>(
        fixture.Zone("Charlie"), fixture.Zone("Charlie").position(), TankDepot::kTemplatePath, true);
    ASSERT_NE(depot, nullptr);
    EXPECT_EQ(dynamic_cast<TankDepotTokenHandle&>(*depot->tokenHandle()).tankDepot(), depot);
    EXPECT_EQ(dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle()).soldier(), &soldier);
    EXPECT_EQ(marker.SpawnTokenHandle<SoldierTokenHandle>("NoSuchHandle"), nullptr)
        << "a second request answers the first handle, which is not a soldier's";
}

TEST_F(DesktopHandles, TouchingAProjectsOrADepotsHandleIsTouchingTheTokenWhateverItsFlagSays)
{
    struct Case {
        const char* templatePath;
        const char* zone;
    };
    const Case cases[] = {
        { GenericLIP::kTemplatePath, "Bravo" },
        { Dam::kTemplatePath, "Alpha" },
        { LampDepot::kTemplatePath, "Charlie" },
        { SpecialistDepot::kTemplatePath, "Delta" },
        { TankDepot::kTemplatePath, "Foxtrot" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        ZoneController& into = fixture.Zone(c.zone);
        Token* token = tokens->SpawnToken(into, into.position(), c.templatePath, true);
        ASSERT_NE(token, nullptr);
        // An undiscovered token keeps its handle inactive, and the press below needs an active one
        // to land on.
        token->SetDiscovered(true);
        fixture.harness.Step(2);
        TokenHandle& badge = *token->tokenHandle();
        // Guards the premise of the test: with the flag set, touches getting through would prove
        // nothing about these kinds of handle.
        ASSERT_FALSE(badge.useTokenEvents);
        ASSERT_TRUE(badge.IsActive());
        // Clears the selection left by the row before, so that a selected zone at the end of this
        // row can come from this tap alone.
        fixture.world->SetZoneSelected(nullptr, FailReason::None, false);

        mouse.Press(At(badge));
        EXPECT_TRUE(token->isMoving) << "the press reached the token";
        // Released where it was pressed, so the touch counts as a click: the zone gets selected
        // and the token stays where it was.
        mouse.Release(At(badge));
        EXPECT_FALSE(token->isMoving) << "so did the release";
        EXPECT_EQ(fixture.world->selected, &into) << "the tap clicked the token";
        EXPECT_EQ(token->zone(), &into);
    }
}

TEST_F(DesktopHandles, TheLampTellsWhetherItWasGivenAHandle)
{
    struct Case {
        bool desktopLayout;
        const char* zone;
        const char* line;
    };
    const Case cases[] = {
        { true, "Charlie", "Handle is not null" },
        { false, "Alpha", "Handle is null" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before the spawn, since that is when a token gets its handle or goes without.
        fixture.world->desktopLayout = c.desktopLayout;
        // Made anew for each row and before the spawn: lines logged while spawning are caught, and
        // the line of an earlier row cannot satisfy a later one.
        test_support::LogCapture log;
        auto* lamp = tokens->SpawnToken<LampDepot>(
            fixture.Zone(c.zone), fixture.Zone(c.zone).position(), LampDepot::kTemplatePath, true);
        ASSERT_NE(lamp, nullptr);
        // The line is looked for after one frame, so it may come from the spawn or from the lamp's
        // first frame.
        fixture.harness.Step(1);
        EXPECT_EQ(lamp->tokenHandle() != nullptr, c.desktopLayout);
        EXPECT_TRUE(log.Contains("Debug", c.line));
    }
}

TEST_F(DesktopHandles, AHandlesBarShowsItsTokensFillFromTheLeftAndATokenWithoutOneHidesIt)
{
    struct Case {
        const char* what;
        const char* templatePath;
        const char* zone;
        std::function<void(Token&)> set;
        // Between 0 and 1 for a visible bar. No value means that the handle must report no fill at
        // all, which is different from an empty bar at 0.
        std::optional<float> shown;
    };
    const Case cases[] = {
        { "the headquarters' health", Headquarter::kTemplatePath, "Alpha", [](Token& t) { t.health = 0.5f; }, 0.5f },
        { "a found depot's gathering", TankDepot::kTemplatePath, "Charlie",
            [](Token& t) {
                auto& depot = dynamic_cast<TankDepot&>(t);
                depot.fillVisible = true;
                depot.fillAmount = 0.25f;
            },
            0.25f },
        { "a depot not found yet", TankDepot::kTemplatePath, "Charlie",
            [](Token& t) { dynamic_cast<TankDepot&>(t).fillVisible = false; }, std::nullopt },
        { "a project's health, kept within the bar", GenericLIP::kTemplatePath, "Bravo",
            [](Token& t) { dynamic_cast<Infrastructure&>(t).look.fill = 1.5f; }, 1.0f },
        { "the VIP's shown health", VIP::kTemplatePath, "Foxtrot",
            [](Token& t) { dynamic_cast<VIP&>(t).fillAmount = 0.75f; }, 0.75f },
        { "a convoy has no fill", Convoy::kTemplatePath, "Delta", [](Token&) {}, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneController& into = fixture.Zone(c.zone);
        Token* token = tokens->SpawnToken(into, into.position(), c.templatePath, true);
        ASSERT_NE(token, nullptr);
        token->SetDiscovered(true);
        fixture.harness.Step(2);
        // The value is changed after the first frames have run, and one more frame lets the bar
        // pick it up. Set before them, it could be overwritten by the token's own start.
        c.set(*token);
        fixture.harness.Step(1);
        TokenHandle& badge = *token->tokenHandle();
        EXPECT_EQ(badge.ShownFill().has_value(), c.shown.has_value());
        // Rows without a fill end here. The second half of the condition keeps a failed
        // expectation above from becoming a read of an empty optional.
        if (!c.shown || !badge.ShownFill()) continue;
        EXPECT_FLOAT_EQ(*badge.ShownFill(), *c.shown);
        const eng::Transform* bar = badge.GetEntity().GetTransform().Find(TokenHandle::kFillBar);
        ASSERT_NE(bar, nullptr);
        // The bar shrinks about its middle, so it has to slide left by half of what it lost. At a
        // fill of 0.25 the middle sits at -0.375 of the width and the bar reaches 0.125 to either
        // side, which puts its left end at -0.5, the same as for a full bar. At 1.0 the shift is
        // 0.
        EXPECT_FLOAT_EQ(bar->LocalPosition().x, -TokenHandle::kFillBarWidth * 0.5f * (1.0f - *c.shown))
            << "the bar's left end stays put";
    }
}

TEST_F(DesktopHandles, ASoldiersHandleGlowsWhileThePointerIsOverIt)
{
    IntSoldier& soldier = Deploy("Delta");
    auto& badge = dynamic_cast<SoldierTokenHandle&>(*soldier.tokenHandle());
    const eng::Transform* shine = badge.GetEntity().GetTransform().Find(SoldierTokenHandle::kGlow);
    ASSERT_NE(shine, nullptr);
    korvun::engine::TouchEvent touch;
    touch.world = At(badge);
    struct Step {
        const char* what;
        bool enter;
        bool glows;
    };
    const Step steps[] = {
        { "the pointer comes over it", true, true },
        { "the pointer leaves", false, false },
        { "and comes back", true, true },
    };
    // Dark before any hover, so the first step shows a real change and not a glow that was on from
    // the start.
    EXPECT_FALSE(shine->GetEntity().ActiveSelf());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Entering has to claim the touch; leaving gives no answer to compare. The third step
        // repeats the first to show that leaving does not wear the glow out.
        if (step.enter)
            EXPECT_EQ(badge.HoverBegin(touch), TokenHandle::Outcome::Claim);
        else
            badge.HoverEnd(touch);
        // The flag and the glow's entity are compared separately, because one could change without
        // the other.
        EXPECT_EQ(badge.glow, step.glows);
        EXPECT_EQ(shine->GetEntity().ActiveSelf(), step.glows);
        EXPECT_EQ(badge.Tooltip()->onDisplay(), step.glows) << "the tooltip comes and goes with it";
    }
}

// The handle works on the convoy's own destination: a change on the convoy is read through the
// badge, a change through the badge is found on the convoy, and null clears it.
TEST_F(DesktopHandles, AConvoysHandleReadsAndSetsTheConvoysDestination)
{
    auto* convoy = tokens->SpawnToken<Convoy>(
        fixture.Zone("Delta"), fixture.Zone("Delta").position(), Convoy::kTemplatePath, true);
    ASSERT_NE(convoy, nullptr);
    auto& badge = dynamic_cast<ConvoyTokenHandle&>(*convoy->tokenHandle());
    convoy->destination = &fixture.Zone("Alpha");
    EXPECT_EQ(badge.destination(), &fixture.Zone("Alpha"));
    badge.SetDestination(&fixture.Zone("Charlie"));
    EXPECT_EQ(convoy->destination, &fixture.Zone("Charlie"));
    badge.SetDestination(nullptr);
    EXPECT_EQ(convoy->destination, nullptr);
}

// Differs from the soldier's rule in the row with model, zoom 0.2 and pointer over it: the
// soldier's handle comes up beside its model, the one of a rebel base or cave stays hidden.
// Without a model the handle still shows when zoomed in.
TEST_F(DesktopHandles, AnInsurgentSitesHandleFollowsTheZoomAloneAndNeverComesUpUnderThePointer)
{
    const HandleVisibilityCase cases[] = {
        { "zoomed out: the handle stands in", true, true, 1.0f, false, true, false },
        { "zoomed in with a model: the model", true, true, 0.2f, false, false, true },
        { "zoomed in with a model, pointer over it: still only the model", true, true, 0.2f, true, false, true },
        { "zoomed in without a model: the handle", true, false, 0.2f, true, true, false },
        { "undiscovered, zoomed out: nothing shows", false, true, 1.0f, false, false, true },
        { "undiscovered, zoomed in: the model", false, true, 0.2f, false, false, true },
    };
    for (const char* path : { RebelBase::kTemplatePath, CaveToken::kTemplatePath }) {
        SCOPED_TRACE(path);
        ZoneController& into = fixture.Zone("Foxtrot");
        for (const HandleVisibilityCase& c : cases) {
            SCOPED_TRACE(c.what);
            ZoomCamera(1.0f);
            // A fresh site for each row, so that discovery or visibility from the row before
            // cannot carry over. It is spawned zoomed out, and the row's own zoom follows once its
            // flags are set.
            Token* site = tokens->SpawnToken(into, into.position(), path, true);
            ASSERT_NE(site, nullptr);
            ASSERT_NE(site->tokenHandle(), nullptr);
            site->hasModel = c.hasModel;
            site->isPointerOver = c.pointerOver;
            // Rows that are not discovered leave the site as it was spawned.
            if (c.discovered) site->SetDiscovered(true);
            ZoomCamera(c.zoom);
            EXPECT_EQ(site->tokenHandle()->IsActive(), c.handleShown);
            EXPECT_EQ(site->ModelShown(), c.modelShown);
        }
        ZoomCamera(1.0f);
    }
}

TEST_F(DesktopHandles, UnderAModelAHandleFadesInAndOutWithThePointerFrameByFrame)
{
    // Fixes the length of a frame at a sixtieth of a second; the fractions of fifteen below hold
    // at this rate only.
    AtSixtyFramesASecond();
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    soldier.hasModel = true;
    ZoomCamera(0.2f);
    ASSERT_FALSE(badge.IsActive()) << "zoomed in the model stands in";
    korvun::engine::TouchEvent touch;
    touch.world = soldier.position();

    // A quarter of a second from one end to the other.
    struct Step {
        const char* what;
        int frames;
        float alpha;
        bool active;
    };
    // The hover goes to the soldier and not to the badge, which is inactive at this zoom: the
    // pointer comes over the model first.
    soldier.HoverBegin(touch);
    EXPECT_TRUE(badge.IsActive());
    EXPECT_FLOAT_EQ(badge.FadeAlpha(), 1.0f) << "never faded, it is shown at once";
    soldier.HoverEnd(touch);
    EXPECT_TRUE(badge.IsActive()) << "it stays while it fades";
    EXPECT_TRUE(badge.isFading);
    // The frame counts add up from row to row: 1, 5, 14 and 16 frames since the pointer left. The
    // last row goes one frame past the full fifteen, so the alpha has to stop at 0 and not run
    // below it.
    const Step out[] = {
        { "one frame out", 1, 1.0f - 1.0f / 15.0f, true },
        { "a third of the way", 4, 1.0f - 5.0f / 15.0f, true },
        { "just before the end", 9, 1.0f / 15.0f, true },
        { "faded out: put away", 2, 0.0f, false },
    };
    for (const Step& step : out) {
        SCOPED_TRACE(step.what);
        fixture.harness.Step(step.frames);
        EXPECT_NEAR(badge.FadeAlpha(), step.alpha, 1e-4f);
        EXPECT_EQ(badge.IsActive(), step.active);
    }
    EXPECT_FALSE(badge.isFading);

    // Unlike the first hover, which showed the badge at full alpha, this one follows a completed
    // fade-out and has to climb from 0.
    soldier.HoverBegin(touch);
    ASSERT_TRUE(badge.IsActive());
    EXPECT_NEAR(badge.FadeAlpha(), 0.0f, 1e-4f) << "the fade-in starts from hidden";
    // Adds up to 1, 10 and 15 frames, so the fade-in has to be complete exactly on its fifteenth
    // frame, with isFading cleared in that same frame.
    const Step in[] = {
        { "one frame in", 1, 1.0f / 15.0f, true },
        { "more than half", 9, 10.0f / 15.0f, true },
        { "shown", 5, 1.0f, true },
    };
    for (const Step& step : in) {
        SCOPED_TRACE(step.what);
        fixture.harness.Step(step.frames);
        EXPECT_NEAR(badge.FadeAlpha(), step.alpha, 1e-4f);
        EXPECT_EQ(badge.IsActive(), step.active);
    }
    EXPECT_FALSE(badge.isFading);
}

TEST_F(DesktopHandles, ZoomingOutFadesBackInAHandleThatFadedUnderItsModel)
{
    AtSixtyFramesASecond();
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    soldier.hasModel = true;
    ZoomCamera(0.2f);
    korvun::engine::TouchEvent touch;
    soldier.HoverBegin(touch);
    soldier.HoverEnd(touch);
    // Five frames more than a whole fade needs, so the badge is certainly put away at alpha 0
    // before the zoom changes.
    fixture.harness.Step(20);
    ASSERT_FALSE(badge.IsActive());
    ASSERT_NEAR(badge.FadeAlpha(), 0.0f, 1e-4f);

    ZoomCamera(0.8f);
    EXPECT_TRUE(badge.IsActive()) << "zoomed out the handle stands in for the model";
    EXPECT_FALSE(soldier.ModelShown());
    // Eight frames give 8/15, about 0.53. The next eight make sixteen, one more than needed, and
    // the alpha has to hold at 1.
    fixture.harness.Step(8);
    EXPECT_NEAR(badge.FadeAlpha(), 8.0f / 15.0f, 1e-4f);
    fixture.harness.Step(8);
    EXPECT_FLOAT_EQ(badge.FadeAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(badge.DrawnAlpha(), 1.0f);
}

TEST_F(DesktopHandles, ZoomedOutOrWithoutAModelAHandleNeverFadesWithThePointer)
{
    struct Case {
        const char* what;
        bool hasModel;
        float zoom;
    };
    const Case cases[] = {
        { "zoomed out with a model", true, 0.6f },
        { "zoomed in without a model", false, 0.1f },
    };
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    korvun::engine::TouchEvent touch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        soldier.hasModel = c.hasModel;
        ZoomCamera(c.zoom);
        soldier.HoverBegin(touch);
        soldier.HoverEnd(touch);
        // Time for a wrongly started fade to show itself: one still running would leave isFading
        // set, a finished one would leave the alpha at 0 and the badge inactive.
        fixture.harness.Step(20);
        EXPECT_TRUE(badge.IsActive());
        EXPECT_FLOAT_EQ(badge.FadeAlpha(), 1.0f);
        EXPECT_FALSE(badge.isFading);
    }
}

TEST_F(DesktopHandles, AHandlesDrawnAlphaIsItsOwnTimesTheFadeAndNothingWhileADragTokenStandsIn)
{
    AtSixtyFramesASecond();
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    // The badge's own alpha is kept apart from the fade. With the fade still at 1, the drawn value
    // equals the 0.5 set here.
    badge.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(badge.DrawnAlpha(), 0.5f);
    // Hiding the graphics brings the drawn alpha to 0 but must not touch the badge's own 0.5,
    // which the last check uses again after they are shown.
    badge.ShowGraphics(false);
    EXPECT_FLOAT_EQ(badge.DrawnAlpha(), 0.0f);
    badge.ShowGraphics(true);
    badge.fadeAlphaOut();
    fixture.harness.Step(5);
    // Five of fifteen frames leave the fade at 10/15, and half of that is drawn: about 0.333.
    EXPECT_NEAR(badge.DrawnAlpha(), 0.5f * (10.0f / 15.0f), 1e-4f);
}

TEST_F(DesktopHandles, AHandlesTooltipShowsItsTokensStatusOnHoverAndNothingForAnUndiscoveredToken)
{
    IntSoldier& soldier = Deploy("Delta");
    korvun::ui::ToolTip& tip = *soldier.tokenHandle()->Tooltip();
    // Taken from the token itself, so the test does not depend on the wording. It is checked for
    // being empty because an empty status would look just like the tooltip of the undiscovered
    // token.
    const std::string status = soldier.GetTopBarStatus().value().second;
    ASSERT_FALSE(status.empty());
    auto* hidden = tokens->SpawnToken<IntSoldier>(
        fixture.Zone("Alpha"), fixture.Zone("Alpha").position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(hidden, nullptr);
    ASSERT_FALSE(hidden->discovered());
    struct Case {
        const char* what;
        // A reference, so a row acts on the live token; two of the rows share the soldier.
        Token& token;
        bool moving;
        TokenHandle::Outcome answer;
        const char* textBefore;
        std::string textAfter;
        bool shown;
    };
    const Case cases[] = {
        { "an undiscovered token tells nothing", *hidden, false, TokenHandle::Outcome::Ignored, "", "", false },
        { "a standing token shows its status", soldier, false, TokenHandle::Outcome::Claim, "", status, true },
        { "a moving token keeps the status it had", soldier, true, TokenHandle::Outcome::Claim, "Earlier status",
            "Earlier status", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TokenHandle& badge = *c.token.tokenHandle();
        korvun::ui::ToolTip& shown_tip = *badge.Tooltip();
        // Puts a known text in first. For the moving token this is what tells a kept status from
        // one written again, since a rewrite would replace "Earlier status".
        shown_tip.SetText(c.textBefore);
        c.token.isMoving = c.moving;
        korvun::engine::TouchEvent touch;
        EXPECT_EQ(badge.HoverBegin(touch), c.answer);
        EXPECT_EQ(shown_tip.tooltip_Text, c.textAfter);
        EXPECT_EQ(shown_tip.onDisplay(), c.shown);
        badge.HoverEnd(touch);
        EXPECT_FALSE(shown_tip.onDisplay()) << "the pointer left";
        c.token.isMoving = false;
    }
    EXPECT_NE(&tip, hidden->tokenHandle()->Tooltip()) << "each badge has a tooltip of its own";
}

TEST_F(DesktopHandles, AHeldTokensTooltipStaysUpWhenThePointerLeavesItsHandleUntilItIsLetGo)
{
    IntSoldier& soldier = Deploy("Delta");
    TokenHandle& badge = *soldier.tokenHandle();
    korvun::ui::ToolTip& tip = *badge.Tooltip();
    korvun::engine::TouchEvent touch;
    touch.world = soldier.position();
    // Picking the token up writes its status into the tooltip and turns autoHide off. With
    // autoHide off, HoverEnd leaves the tooltip standing.
    soldier.TouchBegin(touch);
    EXPECT_FALSE(tip.autoHide);
    EXPECT_EQ(tip.tooltip_Text, soldier.GetTopBarStatus().value().second) << "picked up with its status";
    EXPECT_EQ(badge.HoverBegin(touch), TokenHandle::Outcome::Claim);
    badge.HoverEnd(touch);
    EXPECT_TRUE(tip.onDisplay()) << "the status stays up during the drag";
    soldier.TouchEnd(touch);
    EXPECT_TRUE(tip.autoHide);
    // Letting go turns autoHide back on; the tooltip is then taken down by this second HoverEnd.
    // The test makes no claim that TouchEnd hides it by itself.
    badge.HoverEnd(touch);
    EXPECT_FALSE(tip.onDisplay()) << "let go, the tooltip goes with the pointer again";
}

TEST_F(DesktopHandles, AHandlesTooltipIsKeptInsideTheMapInterfaceAreaTheWorldWasGiven)
{
    eng::Canvas& hud = eng::CreateEntity("Game Screen").Add<eng::Canvas>();
    eng::Entity& area = eng::CreateEntity("TooltipArea", &hud.Rect().GetTransform());
    eng::UiRect& rect = area.Add<eng::UiRect>();
    // Set before the soldier is deployed, because the tooltip is expected to have the area as its
    // parent as soon as its token is up.
    fixture.world->mapInterfaceArea = rect;
    IntSoldier& soldier = Deploy("Delta");
    ASSERT_TRUE(soldier.tokenHandle()->IsActive());
    EXPECT_EQ(soldier.tokenHandle()->Tooltip()->parent.Get(), &rect);

    // With the area cleared, a token deployed afterwards has to get a tooltip with no parent, and
    // not one still tied to the former area.
    fixture.world->mapInterfaceArea = {};
    IntSoldier& other = Deploy("Charlie");
    EXPECT_EQ(other.tokenHandle()->Tooltip()->parent.Get(), nullptr) << "no game view, no area";
}

// Uses the plain TokenWorld on purpose: unlike DesktopHandles, it makes no call to
// AnchorHandlesOnScreen. The missing screen space costs the token its handle and a warning, but
// the spawn itself has to succeed.
TEST_F(TokenWorld, InTheDesktopLayoutWithoutAScreenSpaceATokenGoesWithoutAHandleAndSaysWhy)
{
    fixture.world->desktopLayout = true;
    test_support::LogCapture log;
    auto* soldier = tokens->SpawnToken<IntSoldier>(
        fixture.Zone("Delta"), fixture.Zone("Delta").position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->tokenHandle(), nullptr);
    EXPECT_TRUE(log.Contains(
        "Warning", "There is no screen space to anchor token handles in; 'IntSoldier' goes without a handle."));
}

/// A map camera that moves only when the test moves it.
class StillMapCamera : public GameCamera {
public:
    // The same value that counts as zoomed out in the cases above, where a discovered token shows
    // its badge.
    float GetZoom() const override { return 1.0f; }
    void InterpolateAnimation(const Waypoint&, const Waypoint&, float) override { }
    Waypoint MakeWaypoint(float speed) const override { return Waypoint({}, 1.0f, speed); }
    // Touches are turned down, so they cannot pan the camera.
    Outcome TouchBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
};

/// The desktop layout on an 800 x 600 screen whose map camera, 10 units before the map, shows 200 units of its
/// height around the origin: three pixels a unit.
class HandlesThroughAMapCamera : public TokenWorld {
protected:
    HandlesThroughAMapCamera()
    {
        fixture.harness.GetBackend().GetRender().SetScreenSize(800, 600);
        eng::Entity& camera_entity = eng::CreateEntity("Map Camera");
        camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
        view = &camera_entity.Add<eng::Camera>();
        // The orthographic size is half the visible height: 100 means 200 units over 600 pixels,
        // or 3 pixels a unit. The pixel numbers in the test below follow from this and the screen
        // size set first.
        view->orthographicSize = 100.0f;
        map_camera = &camera_entity.Add<StillMapCamera>();
        // The camera component needs its engine camera before AnchorHandlesOnScreen is given it to
        // place badges by.
        map_camera->cam = eng::Handle<eng::Camera>(*view);
        AnchorHandlesOnScreen(map_camera);
        fixture.world->desktopLayout = true;
        fixture.harness.Step(1);
    }
    ~HandlesThroughAMapCamera() override { GlobalState::Reset(); }

    /// The pixel the camera shows the token at, raised by the badge's offset.
    eng::Vector2 Expected(const Token& token) const
    {
        // Asks the camera anew at each call, so after a pan or a move it answers the new pixel,
        // while a result stored earlier keeps the old one.
        const eng::Vector3 p = view->WorldToScreenPoint(token.GetEntity().GetTransform().Position());
        return { p.x, p.y + TokenHandle::kOffsetAbove };
    }
    static eng::Vector3 Placed(const TokenHandle& handle) { return handle.GetEntity().GetTransform().Position(); }

    eng::Camera* view = nullptr;
    StillMapCamera* map_camera = nullptr;
};

TEST_F(HandlesThroughAMapCamera, ABadgeSitsWhereTheCameraShowsItsTokenAndMovesOnlyWithACameraChangeOrItsToken)
{
    ZoneController& delta = fixture.Zone("Delta");
    auto* soldier = tokens->SpawnToken<IntSoldier>(delta, delta.position(), IntSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    soldier->SetDiscovered(true);
    fixture.harness.Step(2);
    TokenHandle& badge = *soldier->tokenHandle();
    ASSERT_TRUE(badge.IsActive());
    // Stored before the camera moves; the later checks measure their shifts in pixels against it.
    const eng::Vector2 first = Expected(*soldier);
    EXPECT_NEAR(Placed(badge).x, first.x, 1e-3f);
    EXPECT_NEAR(Placed(badge).y, first.y, 1e-3f);
    EXPECT_FLOAT_EQ(Placed(badge).z, 0.0f);
    EXPECT_NEAR(first.x, 400.0f + 3.0f * soldier->position().x, 1e-3f) << "three pixels a unit from the middle";

    // The camera pans 20 units right and 10 down; until it tells of the change, the badge stays.
    eng::Transform& rig = view->GetTransform();
    rig.SetLocalPosition({ 20, -10, -10 });
    fixture.harness.Step(1);
    EXPECT_NEAR(Placed(badge).x, first.x, 1e-3f) << "no frame walks the badges";
    // Listeners re-place the badges during this call, with no frame in between. A camera that
    // moves without calling it leaves them at their old pixels.
    map_camera->InvokeChangeListeners();
    // A view moved 20 units to the right shows the token 20 * 3 = 60 pixels further left; 10 units
    // down shows it 30 pixels higher.
    EXPECT_NEAR(Placed(badge).x, first.x - 60.0f, 1e-3f);
    EXPECT_NEAR(Placed(badge).y, first.y + 30.0f, 1e-3f);

    // The token's own move re-places its badge in the next frame.
    soldier->Relocate({ soldier->position().x + 5.0f, soldier->position().y });
    fixture.harness.Step(1);
    EXPECT_NEAR(Placed(badge).x, Expected(*soldier).x, 1e-3f);
    // Five units to the right add 15 pixels to the 60 lost in the pan, which leaves -45. The check
    // before it asks the camera, while this one pins the number down independently.
    EXPECT_NEAR(Placed(badge).x, first.x - 45.0f, 1e-3f);
}

} // namespace
} // namespace korvun::game::test
