#pragma once

#include "game/initiatives/TechCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/WorldSimulation.h"
#include "tests/game/world/WorldTestRig.h"

#include "foundation/data/CSVContainer.h"

#include <memory>
#include <string>

namespace korvun::game::test {

/// A card on a world that is never started, loaded from a few sheet rows of the test's own.
struct CardRig {
    explicit CardRig(const std::string& rows = std::string())
        : launch(std::make_shared<LaunchData>(Launcher::FloodPlains()))
        , card(*clock.world)
    {
        clock.world->launchdata = launch;
        Load(rows);
    }
    /// Rows under the header "ident,tab_classification,..." of the test's choosing: the first line is the header.
    void Load(const std::string& sheet)
    {
        korvun::engine::CSVContainer csv(Quoted(sheet), "test initiatives", true, 0);
        card.InitFromSheet(csv, *launch);
    }
    /// The sheet rules quote every cell; tests write only the cells that hold a comma in quotes.
    static std::string Quoted(const std::string& sheet)
    {
        std::string out, cell;
        bool quoted = false, inQuotes = false;
        const auto close = [&]() {
            out += quoted ? cell : "\"" + cell + "\"";
            cell.clear();
            quoted = false;
        };
        for (const char c : sheet) {
            if (c == '"') {
                inQuotes = !inQuotes;
                quoted = true;
                cell += c;
            } else if (!inQuotes && (c == ',' || c == '\n')) {
                close();
                out += c;
            } else {
                cell += c;
            }
        }
        if (!cell.empty()) close();
        return out;
    }
    Tech& Get(const std::string& ident)
    {
        Tech* tech = card.Find(ident);
        if (tech == nullptr) throw std::logic_error("no initiative " + ident + " in the test sheet");
        return *tech;
    }
    WorldSimulation& region() { return *clock.world->simulation; }

    ClockRig clock;
    std::shared_ptr<LaunchData> launch;
    ui::TechCard card;
};

} // namespace korvun::game::test
