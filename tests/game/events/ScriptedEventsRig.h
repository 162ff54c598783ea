#pragma once

#include "game/events/GameEvents.h"

#include "game/view/BottomBar.h"
#include "game/view/GameView.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/EventDialog.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::test {

/// The game's scripted events registered on the fixture world, fired pass by pass by hand. Every tip shows
/// (tip tier 0) and no event waits for the recent-event counter unless a case sets it.
class ScriptedEventsRig {
public:
    explicit ScriptedEventsRig(std::shared_ptr<game::LaunchData> launch = game::test::FixtureLaunch())
        : fixture(std::move(launch))
    {
        game::App::sharedSettings().tipTier = 0;
        game::App::sharedSettings().eventTipFiredOnce.clear();
        events.LoadEvents(nullptr);
    }

    game::WorldSimulation& Region() const { return fixture.Region(); }
    game::ZoneController& Zone(const std::string& ident) const { return fixture.Zone(ident); }

    /// One firing pass at that game turn, long enough after the last event for every event.
    void Pass(int32_t turn = 30)
    {
        game::Simulator::SetGameturn(turn);
        events.turnsSinceLastEvent = 100;
        events.SimulateQ1(fixture.Region(), *fixture.world);
    }

    /// One firing pass in which only that event is asked (the others keep their places for later passes), so a
    /// case sees its event's own answer and not which other event happened to fire first.
    void PassOnly(const std::string& ident, int32_t turn = 30)
    {
        std::vector<BaseGameEvents::Bundle*> others;
        std::vector<BaseGameEvents::Bundle*> alone;
        for (BaseGameEvents::Bundle* bundle : events.events)
            (bundle->ident == ident ? alone : others).push_back(bundle);
        events.events = alone;
        Pass(turn);
        for (BaseGameEvents::Bundle* bundle : events.events)
            if (std::find(others.begin(), others.end(), bundle) == others.end()) others.push_back(bundle);
        events.events = others;
    }

    /// The event is registered for this game, waiting or active.
    bool Registered(const std::string& ident) const { return events.lookup.count(ident) != 0; }

    /// The event waits for its trigger.
    bool Waiting(const std::string& ident) const
    {
        return std::any_of(events.eventsPendingTrigger.begin(), events.eventsPendingTrigger.end(),
            [&](const BaseGameEvents::Bundle* bundle) { return bundle->ident == ident; });
    }

    /// The dialog of that title, or none.
    const game::EventDialog* Dialog(const std::string& title) const
    {
        const auto& dialogs = fixture.world->dialogs;
        const auto found = std::find_if(
            dialogs.begin(), dialogs.end(), [&](const game::EventDialog& d) { return d.title == title; });
        return found == dialogs.end() ? nullptr : &*found;
    }

    /// A text as the events localise it, with {zone} standing for that zone's name (none: "N/A").
    static std::string Expected(std::string text, const game::ZoneController* zone)
    {
        const std::string name = zone != nullptr ? zone->simulation->real_zone_name : std::string("N/A");
        for (size_t at = text.find("{zone}"); at != std::string::npos; at = text.find("{zone}", at + name.size()))
            text.replace(at, 6, name);
        return korvun::engine::Locale::Text(text);
    }

    /// The game's own screen over the world, as a new game opens it: its region bars hidden.
    void OpenGameScreen()
    {
        {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            screen = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView")).Get<game::GameView>();
        }
        ASSERT_NE(screen, nullptr);
        screen->Join(*fixture.world);
        EXPECT_FALSE(ScreenShows(game::RegionBar::Stability)) << "a new game starts without the stability bar";
        EXPECT_FALSE(ScreenShows(game::RegionBar::Reputation)) << "a new game starts without the reputation bar";
    }

    /// Whether the game screen's bottom bar shows that bar of the region.
    bool ScreenShows(game::RegionBar bar) const
    {
        const game::BottomBar* bottom = screen != nullptr ? screen->bottomBar.Get() : nullptr;
        if (bottom == nullptr) return false;
        return bar == game::RegionBar::Stability ? bottom->StabilityBarShown() : bottom->AuthorityBarShown();
    }

    /// Fires the event on its own once, through its trigger on the zone first when it has one: what a case
    /// needs fired before the event it shows.
    void FireFirst(const std::string& ident, const char* trigger = nullptr, const char* zone = nullptr)
    {
        if (trigger != nullptr) events.Trigger(trigger, zone != nullptr ? &Zone(zone) : nullptr);
        PassOnly(ident);
        ASSERT_EQ(events.EventCount(ident), 1) << ident << " should have fired first";
    }

    game::test::FixtureWorld fixture;
    GameEvents events { *fixture.world };
    game::GameView* screen = nullptr;
};

inline constexpr const char* kTitleOfTheCase = "";

/// One case of a theme's table: the world arranged so that the event's conditions or trigger hold, and what
/// its firing must show. A case with no title expects the event not to fire.
struct ScriptedEventCase {
    const char* name; ///< What the case shows.
    const char* ident;
    std::function<void(ScriptedEventsRig&)> arrange;
    const char* trigger = nullptr; ///< Fired before the pass, with `zone`.
    const char* zone = nullptr; ///< The zone the trigger names and the dialog points at; none for neither.
    /// The dialog's title as written, placeholders included; none: no firing; kTitleOfTheCase: it fires and
    /// the case's check reads its dialog (a title made of values the case computes).
    const char* title = nullptr;
    const char* image = nullptr;
    std::function<void(ScriptedEventsRig&)> check = nullptr; ///< What else the outcome changed.
    int32_t turn = 30;
    bool dialogWithoutZone = false; ///< The trigger names `zone` but the dialog points at none.
    const char* dialogZone = nullptr; ///< The zone the dialog points at when the event chose it itself.
};

/// Runs each case on a fresh fixture world: arrange, trigger, one pass with only the event asked, then the
/// firing, the dialog (title, picture, zone) and the case's own checks.
inline void RunScriptedEventCases(
    const std::vector<ScriptedEventCase>& cases,
    const std::function<std::shared_ptr<game::LaunchData>()>& launch = [] { return game::test::FixtureLaunch(); })
{
    for (const ScriptedEventCase& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + ": " + c.name);
        ScriptedEventsRig rig(launch());
        ASSERT_TRUE(rig.Registered(c.ident));
        if (c.arrange) c.arrange(rig);
        game::ZoneController* zone = c.zone != nullptr ? &rig.Zone(c.zone) : nullptr;
        if (c.trigger != nullptr) {
            // Other events may wait for the same trigger ("first_taliban_flee" releases two tips).
            EXPECT_GE(rig.events.Trigger(c.trigger, zone), 1) << "the event waits for it";
        }
        game::ZoneController* dialogZone = c.dialogZone != nullptr ? &rig.Zone(c.dialogZone)
            : c.dialogWithoutZone                                  ? nullptr
                                                                   : zone;
        const size_t before = rig.fixture.world->dialogs.size();
        rig.PassOnly(c.ident, c.turn);
        if (c.title == nullptr) {
            EXPECT_EQ(rig.events.EventCount(c.ident), 0) << "fired where it must not";
            EXPECT_EQ(rig.fixture.world->dialogs.size(), before);
        } else {
            // An event that re-arms itself is back among the waiting ones with its firing taken back.
            EXPECT_EQ(rig.events.EventCount(c.ident), rig.Waiting(c.ident) ? 0 : 1);
            const game::EventDialog* dialog = rig.Dialog(ScriptedEventsRig::Expected(c.title, dialogZone));
            // By its text: two units' copies of the empty literal need not share an address.
            if (std::string_view(c.title) == kTitleOfTheCase) {
                // The case's check reads the dialog.
            } else if (dialog == nullptr) {
                ADD_FAILURE() << "no dialog \"" << ScriptedEventsRig::Expected(c.title, dialogZone) << "\"";
            } else {
                EXPECT_EQ(dialog->image, c.image);
                EXPECT_EQ(dialog->zone, dialogZone);
                EXPECT_TRUE(dialog->allowInteraction);
                EXPECT_EQ(dialog->text.find('{'), std::string::npos) << "a placeholder left in: " << dialog->text;
            }
        }
        if (c.check) c.check(rig);
    }
}

} // namespace korvun::test
