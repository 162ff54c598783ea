#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "game/decisions/PartnerGame.h"

#include "eng/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

class Partner;
class Token;

/// A magnitude an option applies, with the effect line it shows for it.
struct NamedFloat {
    std::string name; ///< Localised when the decisions were made.
    float value = 0.0f;
};

/// The part of a campaign's record that links its maps through one decision narrative: which offer the campaign
/// carries, from which map on, how much of it is left and the turn it was last offered at. It lives with the
/// campaign and so carries over from map to map.
struct CampaignNarrative {
    enum class DecisionNarrative : int32_t { NONE = 0, CAREPACKAGE = 1, GRANT = 2, REFUGEES = 3 };
    DecisionNarrative d_narrative_enabled = DecisionNarrative::NONE;
    int32_t d_narrative_map = 0; ///< The map the offer first arrives on.
    int32_t d_narrative_size = 2; ///< Parts of the offer still to place; 0 once all is taken.
    int32_t d_narrative_turn = 0; ///< The game turn the offer was last presented at.
    int32_t mapNumber = 1; ///< The map being played: maps won + 1.
};

/// The ident and limits of one built-in decision.
struct BuiltInDecision {
    std::string ident;
    VeskoDecisionAttribute meta;
};

/// The built-in decisions of every theme, in registration order.
class BuiltInTable {
public:
    explicit BuiltInTable(std::vector<BuiltInDecision> entries)
        : m_entries(std::move(entries))
    {
    }
    const std::vector<BuiltInDecision>& Entries() const { return m_entries; }

private:
    std::vector<BuiltInDecision> m_entries;
};

class PeaceDecisions;
class AirstrikeDecisions;
class CampaignNarrativeDecisions;
class SecurityDecisions;
class VolcanoMapDecisions;
class OilMapDecisions;
class SocietyDecisions;
class GovernanceDecisions;
class CivilProjectDecisions;
class DamMapDecisions;
class InsurgencyDecisions;
class OpiumDecisions;
class DepotDecisions;
class ReinforcementDecisions;
class WithdrawalDecisions;
class SurgeDecisions;
class DisasterDecisions;
class AirDropDecisions;
class GenieDecisions;
class ScenarioMechanicDecisions;

/// The game's own decisions, one method each, with the builders their options are made of. One per game.
///
/// The decisions are split by theme into sibling classes (game/decisions/DecisionTheme.h) that all share this
/// object's state: it owns them, makes each with a reference to itself, and registers their tables in one order.
/// What other systems and the partner's game call by name stays here: the outcome builders, the generic
/// consequences, the aid options, the Garrisons' placement, the withdrawal of a unit's card, the genie's tables,
/// the relays and the helpers several themes call.
class GameDecisions : public BaseGameDecisions {
public:
    explicit GameDecisions(WorldController& worldcontroller);
    ~GameDecisions() override;

    /// The built-in decisions in declaration order, then the launched scenario's own.
    void LoadDecisions(const com::korvunworks::foundation::Scenario* scenario) override;

    /// Every built-in decision with its limits, in the order they are registered.
    static const BuiltInTable& Table();

    /// Makes the world's decision system of this kind; the one it has when it already has one; none when the
    /// world's order has no place for it.
    static BaseGameDecisions* AddTo(WorldController& world);

    /// The adverb that sizes a magnitude against a top value in five bands ("slightly "); none for 0 or less.
    static std::optional<std::string> default_scale(float arg, float top_band_max_five);
    /// The italic chance label a chance line starts with; below half a percent shows as less than 1%.
    static std::string default_chance(float arg);

    // ---- Shared outcome builders: the line always, the effect and result only when chosen ----

    void AddCost(bool outcome, int32_t cost);
    void GiveMoney(bool outcome, int32_t cost);
    void dollar_bonus(bool outcome, int32_t change);
    void GiveReputation(bool outcome, int32_t reputation);
    void auth_loss(bool outcome, int32_t change);
    void region_support_gain(bool outcome, const NamedFloat& support_gain);
    void region_support_fall(bool outcome, const NamedFloat& support_fall);
    void GlobalSupportBoost(bool outcome, const NamedFloat& change);
    void GlobalSupportFall(bool outcome, const NamedFloat& change);
    void LocalSupportBoost(bool outcome, const NamedFloat& change);
    void LocalSupportFall(bool outcome, const NamedFloat& change);
    void GainCorruption(bool outcome, const NamedFloat& change);
    void dollar_funds_check(int32_t dollar_cost);
    void reputation_funds_check(int32_t reputation_cost);
    void no_extend_check();
    void intel_check();
    void security_check();
    /// The governor's extra effect, only when `partner` governs this game.
    void PartnerBonus(bool outcome, const Partner& partner, const std::string& outcomeDescription,
        const std::function<void()>& outcomeFunction);
    /// Moves the peace process on at once; complete at 1.
    void add_peace_perc(float value);
    /// The governor Billionaire's dividend: his line always, the money and his corruption when chosen.
    void PayBillionaireDividend(bool outcome, float dividend);

    /// Peace progress to float over a zone, in whole percentage points (never 0), with its icon: the map's
    /// notification layer shows it.
    eng::Event<const ZoneController&, int32_t, const std::string&> peaceProgressShown;
    static constexpr const char* kPeaceIcon = "notification icons/icon_peace";

    // ---- Generic consequences: a chance line always, drawn and applied only when chosen ----

    void corruption_increase(bool outcome, const NamedFloat& corruption_amount, float chance);
    /// True when the cover-up held (chosen and not found out).
    bool cover_up(bool outcome, float chance, float rep_cost);
    void cost_overrun(bool outcome, int32_t dollar_cost, float chance_mod, float impact_mod);
    void generic_conservative_backlash(bool outcome, float chance_mod, float impact_mod);
    void generic_local_support_level_fall(bool outcome, float chance_mod, const NamedFloat& loc_support_fall);
    /// True when the support fell (chosen, and the draw went against the region).
    bool generic_regional_support_level_fall(bool outcome, float chance_mod, const NamedFloat& support_fall);
    void insurgents_help_locals(bool outcome, float chance_mod);
    void generic_good_pr(bool outcome, float chance_mod, float impact);
    void generic_regional_protests(bool outcome, float chance_mod, float impact);
    void generic_locals_join_insurgents(bool outcome, float chance_mod, int32_t rebel_strength_increase);
    /// True when the pledge's hypocrisy angered the people (chosen, pledged, and the draw went against it).
    bool universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount);
    void generic_foreign_strength_reduce(bool outcome, float chance, float strength_reduce);
    void bad_international_pr(bool outcome, float chance_mod, float impact);
    /// True only when the warlord got away (chosen, and the draw went his way).
    bool warlord_escapes_arrest(bool outcome);
    void farmers_bankrupted(bool outcome, float chance, int32_t insurgents_join);
    void insurgent_negotiate_object(bool outcome, float chance);
    /// A hostage's fate: released (good) or lost (bad), exactly one result when chosen.
    void person_release_or_kill(bool outcome, const std::string& release_title, const std::string& kill_title,
        float chance_mod, int32_t reputation_outcome, float release_rep_mod, bool military_response);

    /// Whether the initiative of that ident is applied in this game. The initiatives grid answers it once it
    /// joins the game; without it nothing counts as applied.
    /// Asked by a view of the ident, as the decisions ask with literals: no text is made for a question.
    std::function<bool(std::string_view ident)> initiativeApplied;
    bool IsInitiativeApplied(std::string_view ident) const { return initiativeApplied && initiativeApplied(ident); }

    /// The game turn the initiative of that ident was last applied (-1 while never); none when the game has no
    /// such initiative. The initiatives grid answers it once it joins the game.
    std::function<std::optional<int32_t>(std::string_view ident)> initiativeAppliedTurn;
    std::optional<int32_t> InitiativeAppliedTurn(std::string_view ident) const;

    /// Up to that many Garrisons on the best sites (known, quiet zones near soldiers and Insurgents); free.
    void SpawnGarrisons(int32_t numGarrisons);
    /// Takes away the open card of that decision about the soldier, without any choice or count; answers whether
    /// there was one.
    bool RemoveEngagedWithdrawalDecision(const Token* soldier, const std::string& ident);

    // ---- Story cards: what the narrative decisions of every theme share ----

    /// The draw every story card makes, rarer while the insurgency is strong.
    bool NarrativeDraw() const;
    /// Whether the game's scripted event of that ident has fired; never in a game without events.
    bool StoryEventFired(std::string_view ident) const;
    /// Fires the event system's trigger of that name, which tells a story on (in that zone, when given).
    void FireStoryTrigger(const std::string& name, ZoneController* storyZone = nullptr);

    // ---- The aid a natural disaster's card offers ----

    OptionAction send_basic_aid(int32_t dollar_cost, const NamedFloat& support_gain);
    /// More aid, paid now and felt at the zone's next step; the zone must be known.
    OptionAction send_Unlimited_aid(int32_t dollar_cost, const NamedFloat& support_gain);
    OptionAction no_aid();

    // ---- The campaign ----

    /// The campaign record of a campaign game, handed over before the decisions are loaded; none otherwise.
    CampaignNarrative* campaign_narrative = nullptr;

    // ---- Multiplayer relays: outcomes that also weigh on the co-operative partner's region ----

    /// Where the co-operative outcomes go; none outside a co-operative match, and then nothing is sent.
    PartnerGame* partnerGame = nullptr;

    void multiplayer_generic_regional_support_level_fall(
        bool outcome, float chance_mod, const NamedFloat& support_fall);
    void multiplayer_universal_justice_check(bool outcome, float chance_mod, const NamedFloat& support_fall_amount);
    /// The talks' setback, on the lower of the two players' difficulties; it sends nothing.
    void multiplayer_insurgent_negotiate_object(bool outcome, float chance);

    /// Members the partner's messages call by name; each applies its change to this region and shows nothing.
    void receive_multiplayer_generic_regional_support_level_fall(float value);
    void receive_taliban_contact_threaten(float rebel_max_strength_local, float max_num_rebel_base);
    void receive_multiplayer_peace_negotiations_progov_option(int32_t value);
    void receive_multiplayer_universal_justice_outcome(float value);
    /// The partner signed: no new card comes in this game either, and this region pays its half.
    void receive_taliban_final_agree(float rep_cost);
    void receive_taliban_final_concessions();
    void receive_taliban_final_reject();

    /// Calls the receiver the message names, its whole numbers widened where the member takes floating point;
    /// answers whether it was applied. An unknown name, a wrong count or a lossy conversion is not applied.
    bool ReceiveMethod(const RelayMessage& message);
    /// The receivers the partner's messages may call: each name with its number of parameters.
    static std::vector<std::pair<std::string_view, size_t>> RelayReceivers();
    /// The partner's last known difficulty, 0 (Casual) until its first update; the lower of the two counts.
    int32_t MatchDifficulty() const;

    // ---- The genie's wishes ----

    struct Upside;
    struct Downside;
    struct Wish;
    /// The tables of benefits and penalties, made anew on every call (game/decisions/GenieWishes.h).
    std::vector<Upside> GetUpsides();
    std::vector<Downside> GetDownsides();

    /// The civil projects, whose option builders other content may offer too.
    CivilProjectDecisions& civilProjects() { return *m_civilProjects; }

    // ---- Presets ----

    const NamedFloat corruption_low;
    const NamedFloat corruption_medium;
    const NamedFloat corruption_high;
    const NamedFloat corruption_vhigh;
    const NamedFloat support_low;
    const NamedFloat support_medium;
    const NamedFloat support_high;
    const NamedFloat support_vhigh;
    const NamedFloat support_fall_low;
    const NamedFloat support_fall_medium;
    const NamedFloat support_fall_high;
    const NamedFloat support_fall_vhigh;
    const NamedFloat support_fall_mega;
    const NamedFloat loc_support_low;
    const NamedFloat loc_support_medium;
    const NamedFloat loc_support_high;
    const NamedFloat loc_support_vhigh;
    const NamedFloat loc_support_fall_low;
    const NamedFloat loc_support_fall_medium;
    const NamedFloat loc_support_fall_high;
    const NamedFloat loc_support_fall_vhigh;

    /// Turns between the air drops.
    static constexpr int32_t AIRDROP_DELAY = 30;

private:
    friend class DecisionTheme;

    /// Calls `visit(theme, table)` for every table of built-in decisions, in the order the framework considers
    /// them each turn (and saves their records in): `theme` picks the object that answers the table's methods.
    template <class Visit> static void EachTable(Visit&& visit);

    std::unique_ptr<PeaceDecisions> m_peace;
    std::unique_ptr<AirstrikeDecisions> m_airstrikes;
    std::unique_ptr<CampaignNarrativeDecisions> m_campaign;
    std::unique_ptr<SecurityDecisions> m_security;
    std::unique_ptr<VolcanoMapDecisions> m_volcanoMap;
    std::unique_ptr<OilMapDecisions> m_oilMap;
    std::unique_ptr<SocietyDecisions> m_society;
    std::unique_ptr<GovernanceDecisions> m_governance;
    std::unique_ptr<CivilProjectDecisions> m_civilProjects;
    std::unique_ptr<DamMapDecisions> m_damMap;
    std::unique_ptr<InsurgencyDecisions> m_insurgency;
    std::unique_ptr<OpiumDecisions> m_opium;
    std::unique_ptr<DepotDecisions> m_depots;
    std::unique_ptr<ReinforcementDecisions> m_reinforcements;
    std::unique_ptr<WithdrawalDecisions> m_withdrawals;
    std::unique_ptr<SurgeDecisions> m_surge;
    std::unique_ptr<DisasterDecisions> m_disasters;
    std::unique_ptr<AirDropDecisions> m_airDrops;
    std::unique_ptr<GenieDecisions> m_genie;
    std::unique_ptr<ScenarioMechanicDecisions> m_scenarioMechanics;

    /// The chance line of a consequence, unless its chance is 0 or less (also when undefined) or below `least`;
    /// answers whether the consequence happens (only ever when chosen).
    bool ChanceLine(bool outcome, float p, const std::string& sentence, const std::vector<std::string>& more = {},
        float least = 0.0f);
    /// The Insurgents' objections that set the talks back, at that difficulty.
    void NegotiationObjection(bool outcome, float chance, int32_t difficulty);
};

} // namespace korvun::game
