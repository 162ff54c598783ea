/*
 * Holds the fixtures shared by the launch-kind event cases: a quoted card of six initiatives, a
 * call that applies one of them, launch data for the volcano map and for matches, and a recorder
 * of news lines. A launch goes into a ScriptedEventsRig; where initiatives matter, kCard is joined
 * to that rig before Apply is called. The functions and the card are inline, so several test
 * sources can include them.
 */
#pragma once

// The campaign, volcano and match cases share one card and one way to launch each kind of game.

#include "game/events/GameEvents.h"

#include "game/campaign/ScoreCard.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldEvents.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "tests/game/events/EventCaseRig.h"
#include "tests/game/initiatives/CardRig.h"
#include "tests/game/world/OpponentReport.h"

#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::test {

/// The initiatives the crises and the volcano ask about.
inline const std::string kCard
    = game::test::CardRig::Quoted("ident,tab_classification,name,init_group_1,category,"
                                  "dollar_cost_to_do\n"
                                  "basic_sanitation,Civilian,Basic Sanitation,services,Basic,5\n"
                                  "advanced_sanitation,Civilian,Advanced Sanitation,services,"
                                  "Basic,5\n"
                                  "telecoms_1,Civilian,Telecoms 1,development,Basic,5\n"
                                  "telecoms_2,Civilian,Telecoms 2,development,Basic,5\n"
                                  "deploy_us_soldiers_1,Military,Coalition Soldiers,,Basic,5\n"
                                  "eruption_fast_move,Military,Rapid Evacuation,,Basic,5\n");

inline void Apply(ui::TechCard& card, const char* ident)
{
    // The ident has to be a row of the joined card, since Find's result is dereferenced at once.
    card.Apply(*card.Find(ident), 1, true, false, false);
}

inline std::shared_ptr<game::LaunchData> EruptionLaunch()
{
    return game::test::FixtureLaunch(1, nullptr, game::Launcher::Eruption());
}

inline std::shared_ptr<game::LaunchData> MatchLaunch(bool versus, const game::Partner* governor = nullptr)
{
    auto launch = game::test::FixtureLaunch(1, governor);
    launch->lobbyID = 7;
    launch->multiplayerMetadata = [&] {
        game::MultiplayerMetadata made;
        made.versus = versus;
        return made;
    }();
    return launch;
}

/// The news lines the world posts while the rig lives.
struct NewsLog {
    // The slot captures this, so the log must stay where it was built; after a move the slot would
    // still write to the old object.
    explicit NewsLog(ScriptedEventsRig& rig)
        : listening(rig.fixture.world->events.news.Connect(
            [this](const std::string& line, int32_t priority) { lines.emplace_back(line, priority); }))
    {
    }
    std::vector<std::pair<std::string, int32_t>> lines;
    // Declared after lines, so it is made once lines exists and destroyed before it.
    eng::Connection listening;
};

} // namespace korvun::test
