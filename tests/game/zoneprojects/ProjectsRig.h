#pragma once

#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/CSVContainer.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace korvun::game::projects::test {

/// The initiatives the rig's projects belong to: present or not, applied or not, and their counts.
class CardOfRecord : public ProjectInitiatives {
public:
    std::optional<Initiative> Find(const std::string& ident) const override
    {
        const auto found = initiatives.find(ident);
        if (found == initiatives.end()) return std::nullopt;
        return found->second;
    }
    bool CountCompleted(const std::string& ident, int32_t dir, int32_t) override
    {
        if (!initiatives.count(ident)) return false;
        completed[ident] += dir;
        return true;
    }
    std::map<std::string, Initiative> initiatives;
    std::map<std::string, int32_t> completed;
};

/// The fixture world (Alpha, Delta, Echo rural; Bravo urban; Charlie, Foxtrot remote) with its zone projects
/// read from a small sheet instead of the map's.
struct ProjectsRig {
    explicit ProjectsRig(const std::string& sheet)
        : ProjectsRig(sheet, [](WorldController&) {})
    {
    }
    /// The same, in a world that `assemble` first builds as a program does.
    ProjectsRig(const std::string& sheet, const std::function<void(WorldController&)>& assemble)
    {
        assemble(*fixture.world);
        projects = ZoneActions::AddTo(*fixture.world);
        if (projects == nullptr) throw std::runtime_error("the world has no place for zone projects");
        projects->actions.clear();
        korvun::engine::CSVContainer csv(sheet, "rig projects", true, 0);
        projects->InitWithCSV(csv);
        projects->initiatives = &card;
        card.initiatives["water_1"] = { true, com::korvunworks::foundation::TechVariables::Tab::Civilian };
        for (ZoneController* zone : fixture.world->zones) {
            ZoneSimulate& z = zone->local();
            z.rebel_rebel = 0;
            z.rebel_rebel_traveling = 0;
            z.gov_reach = 0.5f;
            z.intel = 2.0f;
        }
    }
    ZoneController& Zone(const std::string& ident) const { return fixture.Zone(ident); }
    LocalActions& Local(const std::string& ident) const { return projects->Of(Zone(ident)); }
    ZoneAction& Project(const std::string& ident) const
    {
        ZoneAction* found = projects->Lookup(ident);
        if (found == nullptr) throw std::runtime_error("no project " + ident);
        return *found;
    }

    game::test::FixtureWorld fixture;
    CardOfRecord card;
    ZoneActions* projects = nullptr;
};

/// A sheet header and rows; the text columns the header leaves out are added empty, as a sheet exported
/// with every column has them.
inline std::string Sheet(const std::string& header, std::initializer_list<std::string> rows)
{
    static const char* const kTextColumns[]
        = { "short_name", "name", "news_title_success", "news_title_destroyed", "action_family", "build_family",
              "priority_target", "tech_icon", "parent_tech", "actions_required", "techs_required", "actions_prohibited",
              "base_terrain_have_either", "base_terrain_have_not", "terrain_detail_have_all", "terrain_detail_have_not",
              "connection_have_either", "connection_have_not", "tag_have_all", "tag_have_not" };
    std::string extraHeader, extraCells;
    for (const char* column : kTextColumns)
        if (header.find("\"" + std::string(column) + "\"") == std::string::npos) {
            extraHeader += ",\"" + std::string(column) + "\"";
            extraCells += ",\"\"";
        }
    std::string text = header + extraHeader + "\n";
    for (const std::string& row : rows)
        text += row + extraCells + "\n";
    return text;
}

} // namespace korvun::game::projects::test
