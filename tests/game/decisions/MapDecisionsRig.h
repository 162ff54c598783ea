#pragma once

#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/DecisionsRig.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The decisions rig playing one official map: the decisions are made again once the launch names the map, since
/// a map's decisions only register where it is played.
class MapDecisionsRig : public DecisionsRig {
public:
    explicit MapDecisionsRig(const Launcher& map)
    {
        World().launchdata->meta = &map;
        decisions = std::make_unique<BenchDecisions>(World());
        decisions->Setup(Region(), World(), LoadPhase::SpawningPrimary);
        Simulator::SetGameturn(100); // past the quiet opening that holds the narrative cards back
    }

    /// The card of that decision, forced in the zone (none: where the decision places it).
    std::shared_ptr<Card> Force(const std::string& ident, const std::string& zone = "")
    {
        card = decisions->ForceDecision(ident, zone.empty() ? nullptr : &Zone(zone), nullptr, {});
        return card;
    }
    /// Chooses the card's option of that ident.
    void Choose(const std::string& ident)
    {
        for (const auto& option : card->options)
            if (option->ident == ident) {
                decisions->MakeDecision(*card, *option);
                return;
            }
        throw std::runtime_error("no option " + ident);
    }
    Option& OptionOf(const std::string& ident) const
    {
        for (const auto& option : card->options)
            if (option->ident == ident) return *option;
        throw std::runtime_error("no option " + ident);
    }
    /// Whether the region allows the decision now.
    bool RegionAllows(const std::string& ident) { return decisions->MeetsGlobalCondition(*decisions->Find(ident)); }
    /// Whether the region ever allows it in that many tries (a per-turn chance is drawn each time).
    bool RegionEverAllows(const std::string& ident, int32_t tries)
    {
        for (int32_t i = 0; i < tries; ++i)
            if (RegionAllows(ident)) return true;
        return false;
    }
    bool ZoneEverAllows(const std::string& ident, const std::string& zone, int32_t tries)
    {
        for (int32_t i = 0; i < tries; ++i)
            if (decisions->meetsLocalCondition(*decisions->Find(ident), &Zone(zone))) return true;
        return false;
    }

    std::vector<std::string> Idents() const
    {
        std::vector<std::string> idents;
        for (const auto& option : card->options)
            idents.push_back(option->ident.value_or(""));
        return idents;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& option : card->options)
            titles.push_back(option->title);
        return titles;
    }
};

} // namespace korvun::game::test
