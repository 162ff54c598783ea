/*
 * Checks that the events a game world raises have listeners, both in the headless runner's setup
 * and in a game started from the menus in either layout. A table pairs each event's name with a
 * function that counts its listeners, and a helper returns the names that have none, leaving out
 * those that the setup at hand is not expected to answer. The worlds must be fully assembled
 * before the count is taken, since listeners are attached while the systems and screens come up.
 * Further tests follow two events through to what the player sees: the popup for a scenario file
 * and the peace value floating over a zone.
 */
#include "game/decisions/GameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/hud/EndOfGameRecord.h"
#include "game/map/zones/VerticalNotifications.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/session/GameSystems.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/view/GameView.h"
#include "game/view/VerticalNotification.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "eng/core/Scenes.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/menus/MenuStartedGame.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvun::game::test {
namespace {

// The member is a template argument, so events of different types all yield a plain function with
// one signature, which is what lets them share a table.
template <auto Member> size_t ListenersOf(const WorldEvents& events)
{
    return (events.*Member).ListenerCount();
}

// Pairs an event with its counter. The name is also the key looked up in the two exemption lists,
// so it must be spelled the same there; otherwise the exemption does not apply.
struct WorldEvent {
    std::string_view name;
    size_t (*listeners)(const WorldEvents&);
};

/// Every event the world raises.
constexpr WorldEvent kWorldEvents[] = {
    { "zoneNotification", &ListenersOf<&WorldEvents::zoneNotification> },
    { "trigger", &ListenersOf<&WorldEvents::trigger> },
    { "sound", &ListenersOf<&WorldEvents::sound> },
    { "effect", &ListenersOf<&WorldEvents::effect> },
    { "statistic", &ListenersOf<&WorldEvents::statistic> },
    { "achievement", &ListenersOf<&WorldEvents::achievement> },
    { "mapNotification", &ListenersOf<&WorldEvents::mapNotification> },
    { "news", &ListenersOf<&WorldEvents::news> },
    { "revealRebels", &ListenersOf<&WorldEvents::revealRebels> },
    { "overlay", &ListenersOf<&WorldEvents::overlay> },
    { "hammerSpawned", &ListenersOf<&WorldEvents::hammerSpawned> },
    { "zoneSelected", &ListenersOf<&WorldEvents::zoneSelected> },
    { "turnStepped", &ListenersOf<&WorldEvents::turnStepped> },
    { "floodRivers", &ListenersOf<&WorldEvents::floodRivers> },
    { "performanceWarning", &ListenersOf<&WorldEvents::performanceWarning> },
    { "scenarioFileDuringGame", &ListenersOf<&WorldEvents::scenarioFileDuringGame> },
    { "resultsRecorded", &ListenersOf<&WorldEvents::resultsRecorded> },
    { "gameOver", &ListenersOf<&WorldEvents::gameOver> },
    { "analytics", &ListenersOf<&WorldEvents::analytics> },
};

/// What only a game screen answers (its effects, overlays, news strip, selection, map widgets and the notices
/// over the map and its zones); the headless runner has no screen.
constexpr std::string_view kHeardOnlyOnScreen[]
    = { "effect", "overlay", "news", "zoneSelected", "turnStepped", "mapNotification", "zoneNotification" };

/// What only a running tutorial answers: it teaches the first builders' hammer.
constexpr std::string_view kHeardOnlyInTutorials[] = { "hammerSpawned" };

// Takes the array by reference so that its length is deduced, which lets lists of different sizes
// use one function.
template <size_t N> bool Lists(const std::string_view (&list)[N], std::string_view name)
{
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

/// The events of the assembled world that nothing hears, but for those the lists name.
std::vector<std::string> Unheard(const WorldController& world, bool hasScreen)
{
    std::vector<std::string> unheard;
    for (const WorldEvent& event : kWorldEvents) {
        // Tutorial events are passed over in both setups, screen events only when there is no
        // screen. So "hammerSpawned" is never reported, while "effect" is reported if a game with
        // a screen leaves it without a listener.
        if (Lists(kHeardOnlyInTutorials, event.name) || (!hasScreen && Lists(kHeardOnlyOnScreen, event.name))) continue;
        if (event.listeners(world.events) == 0) unheard.emplace_back(event.name);
    }
    return unheard;
}

TEST(WorldEventsHeardTest, TheHeadlessRunnersGameHearsEveryEventItsRulesRaise)
{
    // As the runner starts a game: an official level loaded in the engine, then the game's systems.
    FixtureWorld fixture(FixtureLaunch(1, nullptr, Launcher::FloodPlains()), 10, "levels/FloodPlains2d",
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    // The systems attach their listeners to the finished world, so this has to come before the
    // count.
    AddGameSystems(*fixture.world);
    std::optional<EndOfGameRecord> ending;
    // Recording the end is the runner's own listening, added on top of the game systems. The
    // connection is kept in a local so that it still exists when the listeners are counted.
    const eng::Connection heard = RecordTheEnd(*fixture.world, ending);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // names of the unheard events.
    EXPECT_EQ(Unheard(*fixture.world, false), std::vector<std::string>());
}

TEST(WorldEventsHeardTest, AScenarioFileOpenedDuringTheHeadlessRunnersGameAsksToSaveAndCloseItFirst)
{
    FixtureWorld fixture(FixtureLaunch(1, nullptr, Launcher::FloodPlains()), 10, "levels/FloodPlains2d",
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    // The headless world brings no game screen, so the test supplies a canvas before a popup is
    // asked for.
    eng::CreateEntity("Canvas").Add<eng::Canvas>();
    AddGameSystems(*fixture.world);
    // The link goes first, while no popup exists, so the empty result belongs to it alone. The
    // file path that follows must then account for the single popup.
    fixture.world->HandleLaunchQueryInGame("https://example.org/scenario");
    EXPECT_TRUE(fixture.harness.GetScenes().FindAllOfType<MenuPopup>().empty()) << "a link is only logged";
    fixture.world->HandleLaunchQueryInGame("/data/user/0/scenario.zip");
    const std::vector<MenuPopup*> shown = fixture.harness.GetScenes().FindAllOfType<MenuPopup>();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0]->description->Text(),
        "Save and close this game to test a Vesko Scenario. Return to the Vesko Scenario Creator app and "
        "press Test to try again.");
    // The exact list of labels also shows that the popup offers no second choice.
    EXPECT_EQ(LabelsFromTheLeft(*shown[0]), std::vector<std::string> { "OK" });
}

/// A game the window starts on the layout: the menus' launch, the loader, the level and its game screen.
WorldController* StartWindowsGame(eng::test::Harness& harness)
{
    // Only starts the launch; loading goes on over the following frames, which is why the caller
    // gets its world after the loop below.
    DoRUV::StartGameWithLauncher(harness.GetScenes(), std::make_shared<LaunchData>(Launcher::FloodPlains()));
    for (int frame = 0; frame < 40 && harness.GetScenes().FindOfType<GameView>() == nullptr; ++frame)
        harness.Step();
    // The view may appear before the rest of the screen has settled, so a few more frames pass
    // before the interface is examined.
    harness.Step(4);
    const GameInterface* interface = harness.GetScenes().FindOfType<GameInterface>();
    // Covers both ways to fail: no interface at all, or one that holds a reason for refusing,
    // which is added to the message. Callers get null and must check it before going on.
    if (interface == nullptr || interface->refused) {
        ADD_FAILURE() << "the game screen did not come up: " << (interface != nullptr ? *interface->refused : "");
        return nullptr;
    }
    return harness.GetScenes().FindOfType<WorldController>();
}

// The layout type's boolean is handed to the base fixture, so each test below runs once for false,
// the phone, and once for true, the desktop.
template <class Layout> class WindowGameHearsTest : public MenuStartedGame<Layout::value> {
};
using WindowLayouts = ::testing::Types<std::false_type, std::true_type>;
// Gives the two runs readable names in the test output in place of an index.
struct LayoutName {
    template <class Layout> static std::string GetName(int) { return Layout::value ? "Desktop" : "Phone"; }
};
TYPED_TEST_SUITE(WindowGameHearsTest, WindowLayouts, LayoutName);

TYPED_TEST(WindowGameHearsTest, TheWindowsGameHearsEveryEventItsRulesRaise)
{
    // The base class depends on the template parameter, so its harness has to be reached through
    // this.
    WorldController* world = StartWindowsGame(this->harness);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Unheard(*world, true), std::vector<std::string>());
    // The world hands out its decisions through a base type. The cast is checked because the peace
    // event belongs to the derived class and is not in the table of world events.
    auto* decisions = dynamic_cast<GameDecisions*>(DecisionsOf(*world));
    ASSERT_NE(decisions, nullptr);
    EXPECT_GT(decisions->peaceProgressShown.ListenerCount(), 0U) << "the decisions' peace progress is unheard";
}

TYPED_TEST(WindowGameHearsTest, PeaceProgressFromADecisionFloatsOverItsZoneWithThePeaceIcon)
{
    WorldController* world = StartWindowsGame(this->harness);
    ASSERT_NE(world, nullptr);
    auto* decisions = dynamic_cast<GameDecisions*>(DecisionsOf(*world));
    ASSERT_NE(decisions, nullptr);
    const VerticalNotifications* values = world->GetEntity().Get<VerticalNotifications>();
    ASSERT_NE(values, nullptr);
    ASSERT_FALSE(world->zones.empty());
    ZoneController& zone = *world->zones.front();
    // The starting count is kept so the test does not depend on whether the opening frames already
    // floated something.
    const size_t before = values->notifications.size();

    // As an option chosen on a card in that zone moves the peace process on.
    decisions->zone = &zone;
    // A fraction of 0.25 is shown as 25 points. The 0.004 that follows is only 0.4 of a point, so
    // the list grows by one entry, not two.
    decisions->add_peace_perc(0.25f);
    decisions->add_peace_perc(0.004f); // under a whole point: nothing floats
    ASSERT_EQ(values->notifications.size(), before + 1);
    // The newest notification is at the back, and with only one added it must be the one for 0.25.
    const korvun::ui::VerticalNotification* shown = values->notifications.back().Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->label->Text(), "+25");
    ASSERT_NE(shown->icon->sprite, nullptr);
    EXPECT_EQ(shown->icon->sprite, eng::Resources::LoadSprite(GameDecisions::kPeaceIcon));
    EXPECT_EQ(shown->spawnPosition.x, zone.position().x);
    EXPECT_EQ(shown->spawnPosition.y, zone.position().y);
    // The small step is not shown but still counts: 0.25 and 0.004 add up to 0.254. The tolerance
    // allows for float rounding and is far below 0.004, so losing that step would fail here.
    EXPECT_NEAR(world->simulation->negotiation_peace_perc, 0.254f, 1e-5f);
}

} // namespace
} // namespace korvun::game::test
