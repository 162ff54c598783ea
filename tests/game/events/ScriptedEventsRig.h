#pragma once

#include "game/events/GameEvents.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/world/EventDialog.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/world/FixtureWorld.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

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

    /// The dialog of that title, or none.
    const game::EventDialog* Dialog(const std::string& title) const
    {
        const auto& dialogs = fixture.world->dialogs;
        const auto found = std::find_if(
            dialogs.begin(), dialogs.end(), [&](const game::EventDialog& d) { return d.title == title; });
        return found == dialogs.end() ? nullptr : &*found;
    }

    game::test::FixtureWorld fixture;
    GameEvents events { *fixture.world };
};

} // namespace korvun::test
