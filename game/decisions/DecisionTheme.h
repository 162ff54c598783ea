/*
 * Gives decision methods a common vocabulary: references bound to the fields of GameDecisions, and
 * short methods that forward to it. A decision method reads the condition flags to learn what is
 * being asked, then either answers or fills the current card with texts and options. The option
 * actions in turn use the outcome builders and the simulations to carry out a choice. Apart from
 * its references a theme base holds no state, so a write made through one theme is seen by the
 * others at once, and the GameDecisions it was made with must outlive it.
 */
#pragma once

#include "game/decisions/GameDecisions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

// Only pointers and references to these types appear below, so declarations are enough. Code that
// looks inside one must include its header, as DecisionTheme.cpp does for ZoneSimulate.
class Achievement;
class Partner;
class WorldController;
class WorldSimulation;
class ZoneController;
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
    // Option actions capture the theme's this pointer, so a theme has to stay where it was made.
    // With the copy operations deleted, no move operations are generated either.
    DecisionTheme(const DecisionTheme&) = delete;
    DecisionTheme& operator=(const DecisionTheme&) = delete;
    // Virtual, so that a theme deleted through a pointer to this base also runs the destructor of
    // the derived class.
    virtual ~DecisionTheme() = default;

    /// Neither chosen to erupt nor erupting: a zone the ordinary cards may still come to.
    static bool ClearOfEruption(const ZoneSimulate& zone);

protected:
    using Condition = CoreEventSystem::Condition;
    using OptionAction = BaseGameDecisions::OptionAction;
    using OptionBlock = BaseGameDecisions::OptionBlock;
    using EngagedDecision = BaseGameDecisions::EngagedDecision;

    // Protected, so only a derived theme can be made. A reference cannot be left unbound: each one
    // added below also needs an entry in the constructor's initialiser list.
    explicit DecisionTheme(GameDecisions& decisions);

    // The target of the forwarding methods below. Call through it directly for anything on
    // GameDecisions that has no forwarder here.
    GameDecisions& shared;
    // Bound to the world object itself for the theme's whole life. The zone below is a reference
    // to a pointer instead: it follows when GameDecisions moves to another zone, and assigning to
    // it here moves the current zone for all themes.
    WorldController& world;
    /// The current zone: that of the question being answered, or the one an outcome made current.
    ZoneController*& zone;

    // ---- The questions the framework asks ----

    Condition& condition_enable;
    // These flags are live, not copies, and a decision method is run again for different
    // questions. It tests the flag it cares about and answers through its optional result: false
    // is a no, and an empty optional gives no answer. Work done outside such a test would be
    // repeated for each question.
    Condition& condition_global;
    Condition& condition_local;
    Condition& present_decision;
    Condition& valid_check;
    Condition& always_outcome;
    Condition& on_valid_check_fail;
    Condition& condition_serialize;

    // The const covers only the theme's own references. The simulation that comes back is
    // writable, which is how an option pays out, for instance by adding to
    // global().dollar_currency.
    WorldSimulation& global() const { return shared.global(); }
    ZoneSimulate& local() const { return shared.local(); }

    // ---- The card being built ----

    void DecisionTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        // Acts on whichever card GameDecisions is building at the moment, so it belongs under the
        // present_decision test.
        shared.DecisionTitle(str, parameters);
    }
    void DecisionDescription(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.DecisionDescription(str, parameters);
    }
    void DecisionIcon(const std::string& image) { shared.DecisionIcon(image); }
    // Takes over the option and leaves the caller's pointer empty, so finish setting the option up
    // before this call. One made with CreateOption and never passed here is destroyed with its
    // pointer.
    void AddOption(std::unique_ptr<OptionBlock> option) { shared.AddOption(std::move(option)); }
    // The action must cope with being run more than once: with outcome false it should only set
    // its texts, and with outcome true it also carries out the choice. It may run after the
    // decision method has returned, so it must not capture that method's locals by reference.
    void AddOption(const std::string& ident, OptionAction action) { shared.AddOption(ident, std::move(action)); }
    void AddOption(const Achievement* achievement, const std::string& ident, OptionAction action)
    {
        shared.AddOption(achievement, ident, std::move(action));
    }
    /// A new option of the current card, not yet added.
    std::unique_ptr<OptionBlock> CreateOption(const std::optional<std::string>& ident, OptionAction action)
    {
        return shared.CreateOption(ident, std::move(action));
    }
    int32_t CountOptions() const { return shared.CountOptions(); }
    /// The card being built, checked or decided.
    EngagedDecision* decision() const { return shared.decision(); }
    /// The card's marker stands at, and follows, this map object.
    void SetPosition(BaseGameDecisions::TrackedPosition position) { shared.SetPosition(std::move(position)); }
    void OptionTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        // Called before the action tests its outcome, so that the title is set both when the
        // option is merely shown and when it is chosen.
        shared.OptionTitle(str, parameters);
    }
    // Parameters fill the numbered places in the text: "Gain ${0}" with the parameter "6" reads
    // "Gain $6". Named places such as {zone} are not passed here.
    void Flavour(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        shared.Flavour(str, parameters);
    }
    void Locked(const std::string& title, const std::string& body) { shared.Locked(title, body); }
    // Belongs after the outcome test, since it reports what a choice led to. Leave partner null
    // when the result concerns no partner.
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
    // Only returns the finished text and sets nothing on the card; pass it on to ResultGood,
    // ResultBad or ResultNeutral.
    std::string DecisionOutcomeTitle(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return shared.DecisionOutcomeTitle(str, parameters);
    }
    std::string DecisionOutcomeDescription(const std::string& str, const std::vector<std::string>& parameters = {})
    {
        return shared.DecisionOutcomeDescription(str, parameters);
    }

    // ---- The counts ----

    int32_t NumFired(std::string_view decision) const { return shared.NumFired(decision); }
    int32_t DecisionOption(std::string_view decision) const { return shared.DecisionOption(decision); }
    // The option is a std::string while the decision is a string_view. A string_view does not
    // convert to a string by itself, so an option held as one must be converted by the caller.
    int32_t DecisionOption(std::string_view decision, const std::string& option) const
    {
        return shared.DecisionOption(decision, option);
    }
    int32_t LastDecisionMade(std::string_view decision) const { return shared.LastDecisionMade(decision); }
    void StopPresentingDecisions() { shared.StopPresentingDecisions(); }
    /// The saving or loading context while a decision's save hook runs.
    korvun::engine::Context* GetCurrentSerializationContext() { return shared.GetCurrentSerializationContext(); }

    // ---- What the themes share: texts, presets, outcome builders, consequences and the partner ----

    static std::string default_chance(float arg) { return GameDecisions::default_chance(arg); }

    // The presets are read-only here and keep their NamedFloat type, because the consequence
    // methods below take that and not a bare number. Being references, they follow the values on
    // GameDecisions.
    const NamedFloat& corruption_low;
    const NamedFloat& corruption_medium;
    const NamedFloat& corruption_high;
    const NamedFloat& corruption_vhigh;
    const NamedFloat& support_medium;
    const NamedFloat& support_high;
    const NamedFloat& support_vhigh;
    const NamedFloat& support_fall_low;
    const NamedFloat& support_fall_medium;
    const NamedFloat& support_fall_high;
    const NamedFloat& support_fall_vhigh;
    const NamedFloat& support_fall_mega;
    // The local presets have the same type as the ones above, so the compiler accepts either kind
    // in LocalSupportFall or GlobalSupportFall. Choosing the matching one is up to the caller.
    const NamedFloat& loc_support_low;
    const NamedFloat& loc_support_medium;
    const NamedFloat& loc_support_high;
    const NamedFloat& loc_support_vhigh;
    const NamedFloat& loc_support_fall_low;
    const NamedFloat& loc_support_fall_medium;
    const NamedFloat& loc_support_fall_high;
    const NamedFloat& loc_support_fall_vhigh;

    // The leading bool of these methods is the option action's own outcome, handed on unchanged.
    // Call them before any early return on a false outcome; placed after it they would only ever
    // receive true.
    void AddCost(bool outcome, int32_t cost) { shared.AddCost(outcome, cost); }
    void GiveMoney(bool outcome, int32_t cost) { shared.GiveMoney(outcome, cost); }
    void dollar_bonus(bool outcome, int32_t change) { shared.dollar_bonus(outcome, change); }
    void GiveReputation(bool outcome, int32_t reputation) { shared.GiveReputation(outcome, reputation); }
    void auth_loss(bool outcome, int32_t change) { shared.auth_loss(outcome, change); }
    void region_support_gain(bool outcome, const NamedFloat& gain) { shared.region_support_gain(outcome, gain); }
    void region_support_fall(bool outcome, const NamedFloat& fall) { shared.region_support_fall(outcome, fall); }
    void GlobalSupportBoost(bool outcome, const NamedFloat& change) { shared.GlobalSupportBoost(outcome, change); }
    void GlobalSupportFall(bool outcome, const NamedFloat& change) { shared.GlobalSupportFall(outcome, change); }
    void LocalSupportBoost(bool outcome, const NamedFloat& change) { shared.LocalSupportBoost(outcome, change); }
    void LocalSupportFall(bool outcome, const NamedFloat& change) { shared.LocalSupportFall(outcome, change); }
    void GainCorruption(bool outcome, const NamedFloat& change) { shared.GainCorruption(outcome, change); }
    // Takes no outcome, unlike the methods above, so it cannot tell showing the option from
    // choosing it.
    void dollar_funds_check(int32_t dollar_cost) { shared.dollar_funds_check(dollar_cost); }
    void reputation_funds_check(int32_t reputation_cost) { shared.reputation_funds_check(reputation_cost); }
    void no_extend_check() { shared.no_extend_check(); }
    void intel_check() { shared.intel_check(); }
    void PartnerBonus(bool outcome, const Partner& partner, const std::string& outcomeDescription,
        const std::function<void()>& outcomeFunction)
    {
        shared.PartnerBonus(outcome, partner, outcomeDescription, outcomeFunction);
    }
    void add_peace_perc(float value) { shared.add_peace_perc(value); }

    void corruption_increase(bool outcome, const NamedFloat& corruption_amount, float chance)
    {
        shared.corruption_increase(outcome, corruption_amount, chance);
    }
    // The reputation cost is a float here, whereas GiveReputation takes whole numbers.
    bool cover_up(bool outcome, float chance, float rep_cost) { return shared.cover_up(outcome, chance, rep_cost); }
    void cost_overrun(bool outcome, int32_t dollar_cost, float chance_mod, float impact_mod)
    {
        shared.cost_overrun(outcome, dollar_cost, chance_mod, impact_mod);
    }
    void generic_conservative_backlash(bool outcome, float chance_mod, float impact_mod)
    {
        shared.generic_conservative_backlash(outcome, chance_mod, impact_mod);
    }
    void generic_local_support_level_fall(bool outcome, float chance_mod, const NamedFloat& loc_support_fall)
    {
        shared.generic_local_support_level_fall(outcome, chance_mod, loc_support_fall);
    }
    bool generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall)
    {
        return shared.generic_regional_support_level_fall(outcome, chance_mod, support_fall);
    }
    void generic_good_pr(bool outcome, float chance_mod, float impact)
    {
        shared.generic_good_pr(outcome, chance_mod, impact);
    }
    void generic_regional_protests(bool outcome, float chance_mod, float impact)
    {
        shared.generic_regional_protests(outcome, chance_mod, impact);
    }
    void generic_locals_join_insurgents(bool outcome, float chance_mod, int32_t rebel_strength_increase)
    {
        shared.generic_locals_join_insurgents(outcome, chance_mod, rebel_strength_increase);
    }
    bool universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount)
    {
        return shared.universal_justice_check(outcome, chance_mod, support_fall_amount);
    }
    void generic_foreign_strength_reduce(bool outcome, float chance, float strength_reduce)
    {
        shared.generic_foreign_strength_reduce(outcome, chance, strength_reduce);
    }
    void bad_international_pr(bool outcome, float chance_mod, float impact)
    {
        shared.bad_international_pr(outcome, chance_mod, impact);
    }
    bool warlord_escapes_arrest(bool outcome) { return shared.warlord_escapes_arrest(outcome); }
    void farmers_bankrupted(bool outcome, float chance, int32_t insurgents_join)
    {
        shared.farmers_bankrupted(outcome, chance, insurgents_join);
    }
    // Mind the order of the arguments: the two titles share a type, and the numbers after them
    // convert into one another, so a swapped pair still compiles.
    void person_release_or_kill(bool outcome, const std::string& release_title, const std::string& kill_title,
        float chance_mod, int32_t reputation_outcome, float release_rep_mod, bool military_response)
    {
        shared.person_release_or_kill(
            outcome, release_title, kill_title, chance_mod, reputation_outcome, release_rep_mod, military_response);
    }

    void PayBillionaireDividend(bool outcome, float dividend) { shared.PayBillionaireDividend(outcome, dividend); }

    bool IsInitiativeApplied(std::string_view ident) const { return shared.IsInitiativeApplied(ident); }
    // Empty when there is no turn to give. In an if, an optional that holds turn 0 still counts as
    // true, so test the optional first and read the number afterwards.
    std::optional<int32_t> InitiativeAppliedTurn(std::string_view ident) const
    {
        return shared.InitiativeAppliedTurn(ident);
    }
    bool NarrativeDraw() const { return shared.NarrativeDraw(); }
    bool StoryEventFired(std::string_view ident) const { return shared.StoryEventFired(ident); }
    // Without a zone the trigger is passed on with a null one, not with the current zone.
    void FireStoryTrigger(const std::string& name, ZoneController* storyZone = nullptr)
    {
        shared.FireStoryTrigger(name, storyZone);
    }
    void NegotiationObjection(bool outcome, float chance, int32_t difficulty)
    {
        shared.NegotiationObjection(outcome, chance, difficulty);
    }

    /// The campaign record of a campaign game; none otherwise.
    CampaignNarrative*& campaign_narrative;
    // A reference to the pointer, so a partner's game set or cleared after the theme was made is
    // noticed. Test it for null before use.
    PartnerGame*& partnerGame;
    int32_t MatchDifficulty() const { return shared.MatchDifficulty(); }
    // Returns nothing, while generic_regional_support_level_fall gives a bool. A decision that
    // branches on that result cannot simply switch to this one; the same holds for the two justice
    // checks.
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
