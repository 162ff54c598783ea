#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/data/Context.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace korvun::game::test {

/// A small decision content class: each decision reads its conditions in a fixed order, stopping at the first
/// that is on, as every decision method must. Tests set the limits and the state the methods answer from
/// before the decisions are registered (`Setup` in the load phase `SpawningPrimary`).
class TestDecisions : public BaseGameDecisions {
public:
    explicit TestDecisions(WorldController& of)
        : BaseGameDecisions(of)
    {
        // Every field of the limits, in their declaration order.
        limits.emplace("refugee_camp",
            VeskoDecisionAttribute(-1, 0, true, 0, 5, false, std::nullopt, "peace", true, std::nullopt, 1.0f));
        limits.emplace("press_visit",
            VeskoDecisionAttribute(-1, 0, false, 0, 4, false, std::nullopt, "default", false, "narrative", 1.5f));
        limits.emplace("radio_interview",
            VeskoDecisionAttribute(-1, 0, false, 0, 4, false, std::nullopt, "default", false, "narrative", 1.5f));
        limits.emplace("emergency_airlift",
            VeskoDecisionAttribute(0, 0, false, 0, -1, true, std::nullopt, "airdrop", false, std::nullopt, 1.0f));
        limits.emplace("supply_convoy",
            VeskoDecisionAttribute(1, 0, false, 0, 6, false, "Convoy_Arrived", "default", false, std::nullopt, 1.0f));
    }

    void LoadDecisions(const com::korvunworks::foundation::Scenario*) override
    {
        for (const char* ident : registered)
            RegisterDecision(
                ident, [this, name = std::string(ident)] { return Ask(name); }, limits.at(ident));
    }

    /// The decisions LoadDecisions registers, in this order.
    std::vector<const char*> registered { "refugee_camp", "press_visit", "radio_interview", "emergency_airlift",
        "supply_convoy", "flood_relief", "idle_rumour" };
    std::map<std::string, VeskoDecisionAttribute> limits {
        { "flood_relief", VeskoDecisionAttribute() },
        { "idle_rumour", VeskoDecisionAttribute() },
    };

    // What the methods answer from.
    std::set<std::string> campZones { "Bravo" }; ///< Zones whose local condition holds for the camp.
    bool campStillNeeded = true; ///< The camp card's validity.
    bool pressAllowed = false;
    int32_t money = 100; ///< The camp's "expand" option is locked below 50.
    bool optionsAddResults = true;
    int32_t extraSaved = 7; ///< The camp's own value written by its save hook.

    // What the methods did.
    int32_t failHooks = 0;
    int32_t commonOutcomes = 0;
    std::map<std::string, int32_t> applied; ///< Option ident -> times applied.
    std::vector<int32_t> seedsSeen; ///< The card seed at each presentation.

private:
    std::optional<bool> Ask(const std::string& ident)
    {
        if (ident == "refugee_camp") return RefugeeCamp();
        if (ident == "flood_relief") return FloodRelief();
        if (ident == "idle_rumour") return std::nullopt;
        if (ident == "supply_convoy") return Regional(true);
        return Regional(ident == "emergency_airlift" || pressAllowed);
    }

    std::optional<bool> RefugeeCamp()
    {
        if (condition_local) return campZones.contains(zone->ident());
        if (valid_check) return campStillNeeded;
        if (on_valid_check_fail) {
            ++failHooks;
            return std::nullopt;
        }
        if (present_decision) {
            seedsSeen.push_back(decision()->persistentSeed);
            DecisionTitle("Refugees at {zone}");
            DecisionDescription("Families have gathered outside {zone}.");
            DecisionIcon("city");
            AddOption("build", [this](bool outcome) { Option("build", "Build a camp", outcome); });
            AddOption("refuse", [this](bool outcome) { Option("refuse", "Turn them away", outcome); });
            AddOption("expand", [this](bool outcome) {
                if (money < 50) Locked("Not enough funds", "The camp needs 50.");
                Option("expand", "Build a large camp", outcome);
            });
            // Added last but ranked first.
            std::unique_ptr<OptionBlock> lobby
                = CreateOption("lobby", [this](bool outcome) { Option("lobby", "Ask the coalition", outcome); });
            lobby->priority = 10.0f;
            AddOption(std::move(lobby));
            return std::nullopt;
        }
        if (always_outcome) {
            ++commonOutcomes;
            return std::nullopt;
        }
        if (condition_serialize) {
            if (korvun::engine::Context* context = GetCurrentSerializationContext()) context->Serialize(extraSaved);
            return std::nullopt;
        }
        return std::nullopt;
    }

    void Option(const std::string& ident, const std::string& title, bool outcome)
    {
        OptionTitle(title);
        Flavour("In {zone}");
        if (!outcome) return;
        ++applied[ident];
        world.simulation->dollar_currency -= 10.0f;
        if (optionsAddResults) ResultGood(title + " done", "The families are housed.");
    }

    /// A region-wide decision with two options.
    std::optional<bool> Regional(bool allowed)
    {
        if (condition_global) return allowed;
        if (present_decision) {
            DecisionTitle("Visitors");
            DecisionDescription("Someone wants a word.");
            DecisionIcon("news");
            AddOption("accept", [this](bool outcome) { Option("accept", "Accept", outcome); });
            AddOption("decline", [this](bool outcome) { Option("decline", "Decline", outcome); });
            return std::nullopt;
        }
        return std::nullopt;
    }

    /// Switched off for this game by its enable answer.
    std::optional<bool> FloodRelief()
    {
        if (condition_enable) return false;
        if (condition_global) return true;
        return std::nullopt;
    }
};

} // namespace korvun::game::test
