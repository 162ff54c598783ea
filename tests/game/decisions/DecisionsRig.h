#pragma once

#include "game/decisions/GameDecisions.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/decisions/CardChecks.h"
#include "tests/game/tokens/TokenWorld.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// The game's decisions and one more card, "workbench", that only comes when forced and offers whatever
/// options a test gives it: the builders are tried on it as an option of a real card.
class BenchDecisions : public GameDecisions {
public:
    using GameDecisions::GameDecisions;

    void LoadDecisions(const com::korvunworks::foundation::Scenario* scenario) override
    {
        GameDecisions::LoadDecisions(scenario);
        RegisterDecision(
            "workbench", [this] { return Workbench(); },
            VeskoDecisionAttribute(0, 0, false, 0, -1, true, std::nullopt, "default", false, std::nullopt, 1.0f));
    }

    std::vector<std::pair<std::string, OptionAction>> benchOptions;

private:
    std::optional<bool> Workbench()
    {
        if (condition_global) return false;
        if (present_decision) {
            DecisionTitle("Workbench");
            DecisionDescription("Options under test.");
            DecisionIcon("peace");
            for (const auto& [ident, action] : benchOptions)
                AddOption(ident, action);
        }
        return std::nullopt;
    }
};

/// The fixture world with its tokens, the headquarters in Echo and the game's decisions registered.
class DecisionsRig {
public:
    using Card = BaseGameDecisions::EngagedDecision;
    using Option = BaseGameDecisions::OptionBlock;

    /// With a campaign record, the game is a map of that campaign.
    explicit DecisionsRig(CampaignNarrative* campaign = nullptr)
    {
        WorldController& world = *tokens.fixture.world;
        world.PlaceNexus(tokens.fixture.Zone("Echo"));
        decisions = std::make_unique<BenchDecisions>(world);
        decisions->campaign_narrative = campaign;
        decisions->Setup(tokens.fixture.Region(), world, LoadPhase::SpawningPrimary);
        m_news = world.events.news.Connect([this](const std::string& line, int32_t) { news.push_back(line); });
    }

    /// The workbench card in the zone with one option made of the builder calls; refreshed once.
    Option& Bench(const std::string& zone, BaseGameDecisions::OptionAction action)
    {
        decisions->benchOptions = { { "try", std::move(action) } };
        card = decisions->ForceDecision("workbench", &Zone(zone), nullptr, {});
        if (!card) throw std::runtime_error("the workbench did not open");
        return *card->options.front();
    }
    /// The decision pass of quarter 3 at that game turn.
    void Turn(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        decisions->SimulateQ3(tokens.fixture.Region(), *tokens.fixture.world);
    }
    /// Chooses the bench's option: its results and the news line follow.
    void Choose(Option& option) { decisions->MakeDecision(*card, option); }

    /// The decisions made again, after a change to the launch or the governor that their registration reads.
    void RegisterAgain()
    {
        decisions.reset(); // its hooks on the world go before the new one sets its own
        decisions = std::make_unique<BenchDecisions>(World());
        decisions->Setup(Region(), World(), LoadPhase::SpawningPrimary);
    }
    /// The card of that decision forced in the zone (none: where the decision places it); none when it did not
    /// open.
    std::shared_ptr<Card> Force(const std::string& ident, const std::string& zone = "")
    {
        card = decisions->ForceDecision(ident, zone.empty() ? nullptr : &Zone(zone), nullptr, {});
        return card;
    }
    /// Chooses the forced card's option of that ident.
    void Choose(const std::string& ident) { decisions->MakeDecision(*card, test::OptionOf(*card, ident)); }
    /// Whether the region, or the zone, allows the decision now.
    bool RegionAllows(const std::string& ident) { return decisions->MeetsGlobalCondition(*decisions->Find(ident)); }
    bool ZoneAllows(const std::string& ident, const std::string& zone)
    {
        return decisions->meetsLocalCondition(*decisions->Find(ident), &Zone(zone));
    }

    ZoneController& Zone(const std::string& ident) const { return tokens.fixture.Zone(ident); }
    ZoneSimulate& Local(const std::string& ident) const { return Zone(ident).local(); }
    WorldSimulation& Region() const { return tokens.fixture.Region(); }
    WorldController& World() const { return *tokens.fixture.world; }

    TokenWorldRig tokens;
    std::unique_ptr<BenchDecisions> decisions;
    std::shared_ptr<Card> card;
    std::vector<std::string> news;

private:
    eng::Connection m_news;
};

} // namespace korvun::game::test
