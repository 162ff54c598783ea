#pragma once

#include "game/decisions/GameDecisions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class Achievement;
class Partner;
class WorldController;
class WorldSimulation;
class ZoneSimulate;

/// The base of every theme of the game's decisions (the peace process, the opium map, ...).
///
/// The themes share one state: the decision system that `GameDecisions` is, with the card being built, the
/// registered decisions and their counts, the open cards, the presets and the links to the partner's game and the
/// campaign. `GameDecisions` owns it and makes each theme with a reference to itself. A theme holds its own
/// decision methods, their limits and their option actions, and registers them when the game's decisions do.
///
/// The names below are those of the shared state, reached through that reference, so a decision method reads the
/// same inside a theme as it did on `GameDecisions`.
class DecisionTheme {
public:
    DecisionTheme(const DecisionTheme&) = delete;
    DecisionTheme& operator=(const DecisionTheme&) = delete;
    virtual ~DecisionTheme() = default;

protected:
    using Condition = CoreEventSystem::Condition;
    using OptionAction = BaseGameDecisions::OptionAction;
    using OptionBlock = BaseGameDecisions::OptionBlock;
    using EngagedDecision = BaseGameDecisions::EngagedDecision;

    explicit DecisionTheme(GameDecisions& decisions);

    GameDecisions& shared;
    WorldController& world;

    // ---- The questions the framework asks ----

    Condition& condition_enable;
    Condition& condition_global;
    Condition& condition_local;
    Condition& present_decision;
    Condition& valid_check;
    Condition& always_outcome;
    Condition& on_valid_check_fail;
    Condition& condition_serialize;

    WorldSimulation& global() const { return shared.global(); }
    ZoneSimulate& local() const { return shared.local(); }

    // ---- The card being built ----

    void DecisionTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.DecisionTitle(str, parameters);
    }
    void DecisionDescription(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.DecisionDescription(str, parameters);
    }
    void DecisionIcon(const std::string& image) { shared.DecisionIcon(image); }
    void AddOption(const std::string& ident, OptionAction action) { shared.AddOption(ident, std::move(action)); }
    void AddOption(const Achievement* achievement, const std::string& ident, OptionAction action)
    {
        shared.AddOption(achievement, ident, std::move(action));
    }
    void OptionTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.OptionTitle(str, parameters);
    }
    void Flavour(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.Flavour(str, parameters);
    }
    void Locked(const std::string& title, const std::string& body) { shared.Locked(title, body); }
    void ResultGood(const std::string& title, const std::string& body, const Partner* partner = nullptr)
    {
        shared.ResultGood(title, body, partner);
    }
    void ResultBad(const std::string& title, const std::string& body, const Partner* partner = nullptr)
    {
        shared.ResultBad(title, body, partner);
    }
    void ResultNeutral(const std::string& title, const std::string& body, const Partner* partner = nullptr)
    {
        shared.ResultNeutral(title, body, partner);
    }
    std::string Text(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return shared.Text(str, parameters);
    }
    std::string DecisionOutcomeTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return shared.DecisionOutcomeTitle(str, parameters);
    }
    std::string DecisionOutcomeDescription(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return shared.DecisionOutcomeDescription(str, parameters);
    }

    // ---- The counts ----

    int32_t NumFired(const std::string& decision) const { return shared.NumFired(decision); }
    int32_t DecisionOption(const std::string& decision) const { return shared.DecisionOption(decision); }
    int32_t DecisionOption(const std::string& decision, const std::string& option) const
    {
        return shared.DecisionOption(decision, option);
    }
    int32_t LastDecisionMade(const std::string& decision) const { return shared.LastDecisionMade(decision); }
    void StopPresentingDecisions() { shared.StopPresentingDecisions(); }

    // ---- What the themes share: texts, presets, outcome builders, consequences and the partner ----

    static std::string default_chance(float arg) { return GameDecisions::default_chance(arg); }

    const NamedFloat& corruption_low;
    const NamedFloat& corruption_medium;
    const NamedFloat& corruption_high;
    const NamedFloat& corruption_vhigh;
    const NamedFloat& support_low;
    const NamedFloat& support_medium;
    const NamedFloat& support_high;
    const NamedFloat& support_vhigh;
    const NamedFloat& support_fall_low;
    const NamedFloat& support_fall_medium;
    const NamedFloat& support_fall_high;
    const NamedFloat& support_fall_vhigh;
    const NamedFloat& support_fall_mega;
    const NamedFloat& loc_support_low;
    const NamedFloat& loc_support_medium;
    const NamedFloat& loc_support_high;
    const NamedFloat& loc_support_vhigh;
    const NamedFloat& loc_support_fall_low;
    const NamedFloat& loc_support_fall_medium;
    const NamedFloat& loc_support_fall_high;
    const NamedFloat& loc_support_fall_vhigh;

    void AddCost(bool outcome, int32_t cost) { shared.AddCost(outcome, cost); }
    void reputation_funds_check(int32_t reputation_cost) { shared.reputation_funds_check(reputation_cost); }

    void generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall)
    {
        shared.generic_regional_support_level_fall(outcome, chance_mod, support_fall);
    }
    bool universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount)
    {
        return shared.universal_justice_check(outcome, chance_mod, support_fall_amount);
    }
    void bad_international_pr(bool outcome, float chance_mod, float impact)
    {
        shared.bad_international_pr(outcome, chance_mod, impact);
    }
    void NegotiationObjection(bool outcome, float chance, int32_t difficulty)
    {
        shared.NegotiationObjection(outcome, chance, difficulty);
    }

    PartnerGame*& partnerGame;
    int32_t MatchDifficulty() const { return shared.MatchDifficulty(); }
    void multiplayer_generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall)
    {
        shared.multiplayer_generic_regional_support_level_fall(outcome, chance_mod, support_fall);
    }
    void multiplayer_universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount)
    {
        shared.multiplayer_universal_justice_check(outcome, chance_mod, support_fall_amount);
    }
};

} // namespace korvun::game
