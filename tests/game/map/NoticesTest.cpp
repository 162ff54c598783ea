/*
 * Checks the floating notices, the signed value popups and the pooled support arrows that the map
 * shows over its zones. RunningMap builds a world with its headquarters placed, adds the notices
 * to it and hands out the three components the tests work on. The tests then add items directly or
 * raise the world's events, step the harness at ten frames a second and look at what is still
 * alive. The speed setting is shared by the whole world, and the tests pause it to separate what
 * follows game time from what follows frames.
 */
#include "game/map/zones/Notifications.h"
#include "game/map/zones/SupportArrow2d.h"
#include "game/map/zones/SupportArrows.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/view/CustomColors.h"
#include "game/view/VerticalNotification.h"
#include "game/view/WorldMapNotification.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace korvun::game::test {
namespace {

using test_support::HasText;
using test_support::LogCapture;

/// A game whose clock runs (the headquarters stands), with the game's own data for the notices' templates.
struct RunningMap {
    // Both members below are complete before this body runs, so the packaged data is already in
    // place when AddMapNotices needs its templates.
    RunningMap()
    {
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        AddMapNotices(*fixture.world, nullptr);
    }
    Notifications& Notices() const { return Of<Notifications>(); }
    VerticalNotifications& Values() const { return Of<VerticalNotifications>(); }
    SupportArrows& Arrows() const { return Of<SupportArrows>(); }
    // Throws instead of returning null, so a world without the component fails the test with a
    // message and the callers can use the reference directly.
    template <class T> T& Of() const
    {
        T* found = fixture.world->GetEntity().Get<T>();
        if (found == nullptr) throw std::runtime_error("the map has no notices");
        return *found;
    }

    FixtureWorld fixture;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
};

TEST(MapNotices, ANoticeFadesInRisesAndGoesOverItsAnimation)
{
    RunningMap map; // ten frames a second
    ZoneController& alpha = map.fixture.Zone("Alpha");
    WorldMapNotification* shown = map.Notices().Add(
        alpha, "Built", Notifications::kNoticeIcon, Notifications::GreenPastel, Notifications::GrayText, 2.0f);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text->Text(), "Built");
    ASSERT_EQ(map.Notices().Live().size(), 1u);
    // The reference points into the live collection and is valid only while the notice is there.
    // That is why the loop below checks for an empty collection again after each step, before it
    // reads the bundle.
    const Notifications::Bundle& bundle = *map.Notices().Live().begin();
    const eng::Vector2 spawn = bundle.trans->AnchoredPosition();
    // Without a map camera a notice stands on its map point: the phone rises 30 map units over the animation,
    // fully shown from a fifth of it to two fifths, and goes once it is over.
    bool saw_full = false, saw_rising = false, saw_falling = false;
    while (!map.Notices().Live().empty()) {
        map.fixture.harness.Step(1);
        if (map.Notices().Live().empty()) break;
        // A frame is 0.1 s of a 2 s animation, so p grows by 0.05. The small gaps between the
        // ranges below, 0.19 to 0.2 and 0.4 to 0.41, leave room for rounding at the turning
        // points.
        const float p = (Simulator::realtimeSinceStartup() - bundle.spawntime) / bundle.animationTime;
        SCOPED_TRACE(p);
        ASSERT_LE(p, 1.0f) << "a notice past its animation is gone";
        const float seen = bundle.group->alpha;
        if (p >= 0.2f && p <= 0.4f) {
            EXPECT_NEAR(seen, 1.0f, 1e-4f);
            saw_full = true;
        } else if (p > 0.0f && p < 0.19f) {
            EXPECT_LT(seen, 1.0f);
            saw_rising = true;
        } else if (p > 0.41f && p < 1.0f) {
            EXPECT_GT(seen, 0.0f);
            EXPECT_LT(seen, 1.0f);
            saw_falling = true;
        }
        // The climb is linear in p: halfway through, at p = 0.5, the notice stands 15 units above
        // its start.
        EXPECT_NEAR(bundle.trans->AnchoredPosition().y - spawn.y, 30.0f * p, 1e-3f);
    }
    // Without these flags the loop could pass having sampled no frame in one of the three phases.
    EXPECT_TRUE(saw_full && saw_rising && saw_falling);
    EXPECT_GE(Simulator::realtimeSinceStartup(), 2.0f);

    // The rules' notices come up over their zone with their label.
    map.fixture.world->events.mapNotification.Invoke("Seismic activity", alpha.local());
    ASSERT_EQ(map.Notices().Live().size(), 1u);
    const Notifications::Bundle& rules = *map.Notices().Live().begin();
    EXPECT_EQ(rules.notificationObject->text->Text(), "Seismic activity");
    EXPECT_EQ(rules.zone.Get(), &alpha);
    // The event carries no duration, so a notice raised by the rules gets the default one.
    EXPECT_EQ(rules.animationTime, Notifications::kNoticeSeconds);
}

TEST(MapNotices, NoticesStandStillWhileTheGamePausesItselfAndWarnOnceWhenCrowded)
{
    RunningMap map;
    ZoneController& bravo = map.fixture.Zone("Bravo");
    map.Notices().Add(bravo, "Held", Notifications::kNoticeIcon, Notifications::Gray, Notifications::GrayText, 2.0f);
    // Three frames bring the notice to 0.3 / 2 = 0.15 of its animation, where it is still fading
    // in. If the pause failed to hold it, its alpha would visibly change.
    map.fixture.harness.Step(3);
    ASSERT_EQ(map.Notices().Live().size(), 1u);
    const Notifications::Bundle& held = *map.Notices().Live().begin();
    const float before = held.group->alpha;
    map.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Pause);
    map.fixture.harness.Step(10);
    EXPECT_FLOAT_EQ(held.group->alpha, before);

    LogCapture log;
    // The held notice counts as well, so the 50th of these makes 51 and the last makes 53. The
    // game is still paused, so none expires meanwhile.
    for (int i = 0; i < 52; ++i)
        map.Notices().Add(bravo, "More", Notifications::kNoticeIcon, Notifications::Red, Notifications::GrayText, 2.0f);
    const std::vector<std::string> warnings = log.At("Warning");
    EXPECT_EQ(
        std::count(warnings.begin(), warnings.end(), "There are 51 notications active - which seems a bit high."), 1);
    // The first count asks for the exact text at 51. This one matches any number, so a second
    // warning at 52 or 53 would fail here.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                  [](const std::string& line) { return line.find("notications active") != std::string::npos; }),
        1);
}

TEST(MapValues, AValueFloatsUpWithItsSignAndStyleThenGoes)
{
    RunningMap map;
    ZoneController& alpha = map.fixture.Zone("Alpha");
    EXPECT_EQ(map.Values().Add(&alpha, 0.7f, VerticalNotifications::Peace()), nullptr) << "below 1 shows nothing";
    EXPECT_EQ(map.Values().Add(&alpha, 0, VerticalNotifications::Peace()), nullptr);
    const struct {
        int32_t value;
        const char* text;
        eng::Color background;
    } cases[] = { { -3, "-3", CustomColors::NegativePopup }, { 3, "+3", CustomColors::PositivePeace } };
    // Both values use the Peace style, but only the positive one gets its colour. A negative value
    // takes the common negative background.
    for (const auto& c : cases) {
        korvun::ui::VerticalNotification* shown = map.Values().Add(&alpha, c.value, VerticalNotifications::Peace());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->label->Text(), c.text);
        EXPECT_EQ(shown->background->color, c.background);
    }
    // The world's values come up in the authority style.
    map.fixture.world->events.zoneNotification.Invoke(alpha.local(), 2.0f);
    // Two popups come from the loop and one from the event, and the two refused values above must
    // have added nothing. New ones go to the end, so the last is the event's.
    ASSERT_EQ(map.Values().notifications.size(), 3u);
    korvun::ui::VerticalNotification& authority = **std::prev(map.Values().notifications.end());
    EXPECT_EQ(authority.label->Text(), "+2");
    EXPECT_EQ(authority.background->color, CustomColors::PositiveAuthority);
    const float start = authority.GetEntity().Get<eng::UiRect>()->AnchoredPosition().y;

    // Paused, nothing rises; running, they rise 25 units in about 2.9 s of game time and go.
    map.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Pause);
    map.fixture.harness.Step(10);
    EXPECT_FLOAT_EQ(authority.GetEntity().Get<eng::UiRect>()->AnchoredPosition().y, start);
    map.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Play);
    // At ten frames a second, 200 frames leave ample time for the climb. The popups are gone
    // afterwards, so `authority` must not be used past this point.
    map.fixture.harness.Step(200);
    EXPECT_TRUE(map.Values().notifications.empty());

    LogCapture log;
    // A missing zone does not lose the value: the popup is still made, at the origin, and a
    // warning names its label and icon.
    korvun::ui::VerticalNotification* lost = map.Values().Add(nullptr, 5, VerticalNotifications::Authority());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->spawnPosition, (eng::Vector3 { 0.0f, 0.0f, 0.0f }));
    EXPECT_TRUE(HasText(log.Lines(), "Warning",
        "Can't add vertical notification '+5' with icon 'notification icons/icon_authority_white' to a 'null' zone. "
        "Showing at at (0, 0) instead."));
}

TEST(SupportArrowPool, TheWorldHasNoArrowsUntilTheMapMakesThemAndThenTheOnesMade)
{
    // A bare fixture is used because RunningMap's constructor already gives the world its arrows,
    // and the null result below could not be seen there.
    FixtureWorld fixture;
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    WorldController& world = *fixture.world;
    EXPECT_EQ(SupportArrows::Of(world), nullptr) << "a world without its map's looks has no arrows";
    SupportArrows& made = AddSupportArrows(world);
    EXPECT_EQ(SupportArrows::Of(world), &made);
    EXPECT_EQ(&AddSupportArrows(world), &made) << "the map's arrows are made once";
    EXPECT_EQ(SupportArrows::Of(world), &made);
}

TEST(SupportArrowPool, ArrowsAskedForAgainAreReusedAndTheRestDissolve)
{
    RunningMap map;
    // The turns are stepped by hand here: the game stands still, so that its own clock dissolves nothing.
    map.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Pause);
    SupportArrows& pool = map.Arrows();
    WorldController& world = *map.fixture.world;
    const eng::Color half { 0.0f, 1.0f, 1.0f, 0.5f };
    SupportArrow* first = pool.ShowArrow("support", half, { 0, 0, 0 }, { 100, 0, 0 });
    SupportArrow* second = pool.ShowArrow("support", half, { 0, 0, 0 }, { 0, 100, 0 });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "within a turn every call claims an arrow of its own";
    // The arrows fade in over these frames although the game is paused, so the fade does not wait
    // for game time.
    map.fixture.harness.Step(10);
    ASSERT_NE(eng::Handle<SupportArrow>(first).Get(), nullptr);
    EXPECT_NEAR(dynamic_cast<SupportArrow2d*>(first)->Alpha(), 0.5f, 1e-4f) << "it fades in only to its colour's alpha";
    EXPECT_TRUE(first->IsShown());

    // SimulateQ0 ends a turn. Arrows claimed during it become free to be claimed again, and those
    // nobody claimed are released.
    pool.SimulateQ0(world.global(), world);
    EXPECT_EQ(pool.ShowArrow("support", half, { 0, 0, 0 }, { 100, 0, 0 }), first);
    EXPECT_EQ(pool.ShowArrow("support", half, { 0, 0, 0 }, { 0, 100, 0 }), second);
    pool.SimulateQ0(world.global(), world);
    EXPECT_EQ(pool.ShowArrow("support", half, { 0, 0, 0 }, { 100, 0, 0 }), first);
    // The third turn claims only the first arrow. The handle is taken before the turn ends because
    // the raw pointer cannot tell whether its arrow still exists.
    eng::Handle<SupportArrow> gone(second);
    pool.SimulateQ0(world.global(), world);
    // The pool forgets the released arrow at once, while its fade-out is given the next 20 frames
    // to finish.
    EXPECT_EQ(pool.arrows.size(), 1u);
    map.fixture.harness.Step(20);
    EXPECT_EQ(gone.Get(), nullptr) << "the arrow nobody asked for faded out and went";
    EXPECT_NE(eng::Handle<SupportArrow>(first).Get(), nullptr);

    // The result is the number of arrows removed, so an unknown name gives 0 and leaves the pool
    // as it was.
    EXPECT_EQ(pool.RemoveArrow("nothing"), 0);
    EXPECT_EQ(pool.arrows.size(), 1u);
    EXPECT_EQ(pool.RemoveArrow("support"), 1);
    EXPECT_TRUE(pool.arrows.empty());
}

} // namespace
} // namespace korvun::game::test
