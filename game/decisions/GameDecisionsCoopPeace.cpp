#include "game/decisions/GameDecisions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/platform/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "game/decisions/PeaceTerms.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using namespace peace_terms;

namespace {

/// The partner's region as of its last quarter update; all zero until the first has arrived.
struct PartnerView {
    explicit PartnerView(const WorldSimulation& region)
    {
        const WorldSimulation* partner = region.opponentWorld;
        if (!partner) return;
        gov_supporter_perc = partner->gov_supporter_perc;
        total_rebels = partner->total_rebels();
        rebelZones = partner->num_zone_rebel_control;
        contestingZones = partner->num_zone_rebels_contesting;
        totalZones = partner->num_zones;
    }
    float gov_supporter_perc = 0.0f;
    int32_t total_rebels = 0;
    int32_t rebelZones = 0;
    int32_t contestingZones = 0;
    int32_t totalZones = 0;
};

constexpr const char* kContact = "taliban_contact_coop";
constexpr const char* kFinal = "taliban_peace_final_coop";

} // namespace

bool GameDecisions::InCoopMatch() const
{
    const LaunchData& launch = world.launch();
    return launch.isMultiplayer() && launch.multiplayerMetadata && launch.multiplayerMetadata->isCoop();
}

void GameDecisions::ShareReputation(float whole)
{
    global().auth_change_other += whole / 2.0f;
    if (partnerGame) partnerGame->ChargeOpponentForAuthChange(whole / 2.0f);
}

std::optional<bool> GameDecisions::taliban_contact_coop()
{
    if (condition_enable) return InCoopMatch();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.coop_peace_negotiator && !region.disable_peace && region.contact_timer <= 0.0f
            && !region.taliban_negotiation_started && !region.unofficial_contact
            && (region.taliban_contact_delay == 0.0f || region.taliban_open_to_peace);
    }
    if (present_decision) {
        struct Card {
            int32_t threatGain = 3;
            float baseChance = 0.0f;
        };
        auto card = std::make_shared<Card>();
        const WorldSimulation& state = global();
        const int32_t matchDifficulty = MatchDifficulty();
        const int32_t threats = DecisionOption(kContact, "threaten");
        card->threatGain = std::clamp(5 - threats, 1, 3);
        const bool answeredBefore = DecisionOption(kContact) > 0;
        if (answeredBefore) {
            const float supporters = std::min(state.gov_supporter_perc, PartnerView(state).gov_supporter_perc);
            card->baseChance = std::max(0.0f, Rand::Float(0.05f, 0.25f) - supporters);
            if (matchDifficulty == Difficulty::MegaBrutal || world.launch().isCampaign())
                card->baseChance += 0.1f * std::pow(static_cast<float>(threats), 1.5f);
            DecisionTitle("Contact re-established with Insurgent leaders");
            DecisionDescription("Communications with the Insurgent leadership in {region} have been re-established. "
                                "What should {operation} do now?");
        } else {
            DecisionTitle("Unofficial contact with Insurgent leaders");
            DecisionDescription("There is an opportunity to establish contact with the Insurgent leadership in "
                                "{region}. What should {operation} do?");
        }
        DecisionIcon("rebelsymbol");
        AddOption("explore_peace", [this](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Try to talk");
            Flavour("{operation} tries to get the Insurgents to begin negotiations. They will only negotiate if they "
                    "think it is in their best interests.");
            const float r = RefusalChance(region);
            if (r > 0.0f)
                Flavour("{0} Insurgents refuses talks.", { default_chance(r) });
            else
                Flavour("No chance of Insurgents refusing talks.");
            if (!outcome) return;
            const float drawn = MatchDifficulty() == Difficulty::MegaBrutal ? r * r : r;
            if (r > 0.0f && Utils::Chance(drawn)) {
                const float loss = std::clamp(
                    10.0f * r * r - 2.0f * static_cast<float>(DecisionOption(kContact, "explore_peace")), 1.0f, 15.0f);
                ShareReputation(-loss);
                ResultBad(DecisionOutcomeTitle("Insurgents refuse peace talks"),
                    Locale::Text("This rejection has reduced your Reputation by {0:F0}. Insurgents who believe they "
                                 "are winning avoid talks; military defeats and stabilised zones bring them to the "
                                 "table.",
                        loss));
                region.unofficial_contact = false;
                region.contact_timer = 120.0f;
                return;
            }
            ResultGood(DecisionOutcomeTitle("Insurgents agree to start peace talks"),
                DecisionOutcomeDescription("Agreeing a deal will take the negotiators a long time. Negotiations go "
                                           "quicker when the Insurgents feel threatened."));
            region.taliban_open_to_peace = true;
            region.taliban_negotiation_started = true;
            region.peace_talks_start_date = Simulator::gameturn();
            region.unofficial_contact = true;
            region.total_negotiation_points += 2.0f;
        });
        AddOption("do_nothing", [this](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Delay");
            Flavour("Now is not the right time to talk. Talks may be held in the future.");
            const float c = 1.0f - RefusalChance(region);
            multiplayer_generic_regional_support_level_fall(
                outcome, c, DelaySupportFall(c, "taliban_contact do_nothing", MatchDifficulty()));
            if (!outcome) return;
            region.contact_timer = 130.0f
                + 10.0f
                    * static_cast<float>(DecisionOption(kContact, "do_nothing") + DecisionOption(kContact, "threaten"));
            ResultNeutral(DecisionOutcomeTitle("Contact delayed"),
                DecisionOutcomeDescription(
                    "{operation} refuses to negotiate, but says it will consider talks in the future."));
        });
        AddOption("threaten", [this, card](bool outcome) {
            WorldSimulation& region = global();
            const std::string gain = std::to_string(card->threatGain);
            OptionTitle("Threaten");
            Flavour("Standing up to the Insurgents will impress the international community.");
            Flavour("Gain {0} Reputation.", { gain });
            Flavour("Insurgents will be antagonised (Insurgent Capability slightly increased).");
            if (outcome) {
                region.contact_timer = 220.0f
                    + 40.0f
                        * static_cast<float>(
                            DecisionOption(kContact, "threaten") + DecisionOption(kContact, "do_nothing"));
                ResultNeutral(DecisionOutcomeTitle("Threaten Military repercussions"),
                    DecisionOutcomeDescription("Standing up to the Insurgents impressed the international "
                                               "community.\nGain {0} Reputation.\nAntagonise Insurgents.",
                        { gain }));
                ShareReputation(static_cast<float>(card->threatGain));
                region.rebel_max_strength_local += 1.0f;
                region.max_num_rebel_base += 0.3f;
                if (partnerGame)
                    partnerGame->SendImmediateMethod({ "receive_taliban_contact_threaten", { int32_t { 1 }, 0.3f } });
            }
            const int32_t d = MatchDifficulty();
            const float chance = card->baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d);
            multiplayer_generic_regional_support_level_fall(
                outcome, chance, HardLineSupportFall("taliban_contact threaten", d));
        });
    }
    return std::nullopt;
}

std::optional<bool> GameDecisions::taliban_peace_issue_1_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(1), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_2_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(2), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_3_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(3), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_4_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(4), true);
}

std::optional<bool> GameDecisions::taliban_peace_issue_5_coop()
{
    if (condition_enable) return InCoopMatch();
    return PeaceIssue(PeaceIssueContent(5), true);
}

BaseGameDecisions::OptionAction GameDecisions::multiplayer_peace_negotiations_protaliban_option(
    const std::string& title, bool fairness_check)
{
    return [this, title, fairness_check](bool outcome) {
        WorldSimulation& region = global();
        // Shown whole and locked against the whole, though each player pays half.
        const int32_t cost = 2 * ReputationCost(0.12f, region.authority(), 7);
        reputation_funds_check(cost);
        OptionTitle(title);
        Flavour("{operation} gives the Insurgent negotiators what they want. Giving in makes {operation} seem very "
                "weak.");
        Flavour("Lose {0} Reputation.", { std::to_string(cost) });
        Flavour("Increase Insurgent negotiation speed.");
        if (fairness_check) multiplayer_universal_justice_check(outcome, 1.0f, support_fall_high);
        if (!outcome) return;
        ResultNeutral(title,
            DecisionOutcomeDescription(
                "Peace negotiations continue.\nLose {0} Reputation.\nIncrease negotiation speed.",
                { std::to_string(cost) }));
        ShareReputation(-static_cast<float>(cost));
        region.negotiation_modifier += 0.1f;
        const int32_t d = MatchDifficulty();
        if (d == Difficulty::Casual) {
            region.rebel_max_strength_local -= 1.0f;
            if (partnerGame)
                partnerGame->SendImmediateMethod(
                    { "receive_taliban_contact_threaten", { int32_t { -1 }, int32_t { 0 } } });
        } else if (d >= Difficulty::Brutal) {
            const PartnerView partner(region);
            const float m = region.deal_compromise_mod();
            const int32_t zones = region.num_zones + partner.totalZones;
            const float q = zones > 0
                ? static_cast<float>((2 * (region.num_zone_rebel_control + partner.rebelZones)) / zones)
                : 0.0f;
            bad_international_pr(true, (0.1f / m + 0.5f) * (1.0f - q), 2.0f * (0.3f / m + 5.0f));
        }
        region.peace_round_underway = false;
        region.negotiation_rounds_complete += 1;
        CountAnswer(region, kConcessionWeight);
    };
}

BaseGameDecisions::OptionAction GameDecisions::multiplayer_peace_negotiations_neutral_option(const std::string& title)
{
    return [this, title](bool outcome) {
        WorldSimulation& region = global();
        const int32_t cost = 2 * ReputationCost(0.05f, region.authority(), 3);
        reputation_funds_check(cost);
        OptionTitle(title);
        Flavour("{operation} and the Insurgents compromise on the issue. Compromising makes {operation} seem weak.");
        Flavour("Lose {0} Reputation.", { std::to_string(cost) });
        if (outcome) {
            ShareReputation(-static_cast<float>(cost));
            ResultNeutral(title,
                DecisionOutcomeDescription(
                    "Peace negotiations continue.\nLose {0} Reputation.", { std::to_string(cost) }));
            region.peace_round_underway = false;
            region.negotiation_rounds_complete += 1;
            CountAnswer(region, MatchDifficulty() > Difficulty::Normal ? 0.7f : 0.8f);
        }
        multiplayer_insurgent_negotiate_object(outcome, 0.5f);
    };
}

BaseGameDecisions::OptionAction GameDecisions::multiplayer_peace_negotiations_progov_option(const std::string& title)
{
    return [this, title](bool outcome) {
        WorldSimulation& region = global();
        OptionTitle(title);
        Flavour("{operation} takes a hard line and demands concessions from the Insurgents.");
        Flavour("Gain {0} Reputation.", { "8" });
        Flavour("Antagonise Insurgents.");
        if (outcome) {
            const auto n = static_cast<float>(region.negotiation_rounds_complete);
            const float k = region.total_rebels() < 1 ? 0.4f : 1.0f;
            const float kp = PartnerView(region).total_rebels < 1 ? 0.4f : 1.0f;
            ShareReputation(8.0f);
            ResultNeutral(title,
                DecisionOutcomeDescription(
                    "Peace negotiations continue.\nGain {0} Reputation.\nAntagonise Insurgents.", { "8" }));
            region.rebel_max_strength_local += k * n + 1.0f;
            region.max_num_rebel_base += 0.2f * k * n;
            if (partnerGame)
                partnerGame->SendImmediateMethod(
                    { "receive_taliban_contact_threaten", { kp * n + 1.0f, 0.2f * kp * n } });
            region.rebel_base_starting_spawn += static_cast<int32_t>(std::ceil(k * n));
            if (partnerGame)
                partnerGame->SendImmediateMethod({ "receive_multiplayer_peace_negotiations_progov_option",
                    { static_cast<int32_t>(std::ceil(kp * n)) } });
            region.peace_round_underway = false;
            region.negotiation_rounds_complete += 1;
            CountAnswer(region, kHardLineWeight);
        }
        multiplayer_insurgent_negotiate_object(outcome, 1.0f);
    };
}

std::optional<bool> GameDecisions::taliban_peace_final_coop()
{
    if (condition_enable) return InCoopMatch();
    if (condition_global) {
        const WorldSimulation& region = global();
        if (region.total_negotiation_points < region.required_negotiation_points) return false;
        if (!region.taliban_negotiation_started) return false;
        if (!Utils::Chance(0.7f)) return false;
        if (region.taliban_walk_out || region.peace_or_control_victory()) return false;
        return !region.peace_round_underway;
    }
    if (present_decision) {
        WorldSimulation& state = global();
        const int32_t answered = DecisionOption(kFinal);
        auto baseChance = std::make_shared<float>(0.0f);
        if (answered >= 2) {
            *baseChance = BaseSupportFallChance(state);
            if (MatchDifficulty() == Difficulty::MegaBrutal)
                *baseChance += 0.1f * std::pow(static_cast<float>(answered), 1.5f);
        }
        state.peace_round_underway = true;
        DecisionTitle("Peace negotiations complete");
        DecisionDescription("A potential agreement is ready to be presented to the leadership on both sides. How "
                            "should {operation} proceed?");
        DecisionIcon("peace");
        AddOption("agree deal", [this](bool outcome) {
            WorldSimulation& region = global();
            const PartnerView partner(region);
            OptionTitle("Agree peace deal");
            const float m = region.deal_compromise_mod();
            const std::string word = Text(m < 0.4f ? "significantly " : (m < 0.8f ? "" : "slightly "));
            const auto zones = static_cast<float>(region.num_zones + partner.totalZones);
            const int32_t rebels = region.total_rebels() + partner.total_rebels;
            const int32_t rebelZones = region.num_zone_rebel_control + partner.rebelZones;
            const int32_t contestingZones = region.num_zone_rebels_contesting + partner.contestingZones;
            float b = 0.023f * static_cast<float>(rebels);
            float c = static_cast<float>(contestingZones + 3 * rebelZones) / zones;
            float d = 1.0f - std::min(m, 1.0f);
            const float e = b + c + d;
            if (e != 0.0f) {
                const float a = region.authority();
                const float taken = std::min(
                    a - a * (1.0f - b) * (1.0f - c) * (1.0f - d), a - static_cast<float>(region.min_post_peace_rep));
                b = b / e * taken;
                c = c / e * taken;
                d = d / e * taken;
            }
            Flavour("Sign the negotiated peace deal.\nIt will become significantly easier to stabilise the "
                    "region.\nMay reduce Reputation.");
            if (!outcome) return;
            region.peace_round_underway = false;
            ResultGood(DecisionOutcomeTitle("Permanent peace agreed"),
                DecisionOutcomeDescription("{operation} and the Insurgents have agreed a permanent peace deal which "
                                           "takes effect immediately.\nSignificantly easier to stabilise the region."));
            region.peace_complete = true;
            region.peace_completed_date = Simulator::gameturn();
            StopPresentingDecisions();
            App::sharedSettings().cloud.peace_deals_total += 1;
            if (b > 0.0f)
                ResultBad(DecisionOutcomeTitle("Reputation falls"),
                    Locale::Text(
                        "The process to disband {0} Insurgents reduces your Reputation by {1:F0}.", rebels, b));
            if (c > 0.0f)
                ResultBad(DecisionOutcomeTitle("Reputation falls"),
                    Locale::Text("The Insurgents control/are active in {0} zones. Taking over the zones reduces your "
                                 "Reputation by {1:F0}.",
                        rebelZones + contestingZones, c));
            if (d > 0.0f)
                ResultBad(DecisionOutcomeTitle("Reputation falls"),
                    Locale::Text("People feel the Insurgents came out {0}on top in the negotiations. This reduces your "
                                 "Reputation by {1:F0}.",
                        word, d));
            float half = (b + c + d) * 0.5f;
            if (std::isnan(half)) {
                Log::Warning("Warning: NaN when setting global.stab_change_rebel_activity! Probably due to a division "
                             "by 0. Setting to 0 by default.");
                // The partner must still stop, and must not be handed the undefined cost.
                half = 0.0f;
            }
            region.stab_change_rebel_activity -= half;
            if (partnerGame) partnerGame->SendImmediateMethod({ "receive_taliban_final_agree", { half } });
        });
        AddOption("demand_concessions", [this, baseChance](bool outcome) {
            WorldSimulation& region = global();
            const int32_t gain = 2 * std::max(1, 4 - DecisionOption(kFinal, "demand_concessions"));
            OptionTitle("Demand concessions");
            Flavour("Reopen negotiations to demand a better deal.\nGain {0} Reputation for standing up to the "
                    "Insurgents.\nAntagonise Insurgents.",
                { std::to_string(gain) });
            if (outcome) {
                region.peace_round_underway = false;
                ResultNeutral(DecisionOutcomeTitle("Demand additional concessions from the Insurgents"),
                    DecisionOutcomeDescription("Reopened negotiations to get a better deal.\nGain {0} Reputation for "
                                               "standing up to the Insurgents.\nAntagonise Insurgents.",
                        { std::to_string(gain) }));
                ShareReputation(static_cast<float>(gain));
                region.auto_spawn_rebels += 1;
                region.rebel_base_starting_spawn += 1;
                region.rebel_max_strength_local += 3.0f;
                region.max_num_rebel_base += 1.0f;
                CountAnswer(region, kDemandWeight);
                region.temp_negotiation_points = 0.35f * region.total_negotiation_points;
                region.total_negotiation_points -= region.temp_negotiation_points;
                region.negotiation_modifier *= 0.8f;
                if (partnerGame) partnerGame->SendImmediateMethod({ "receive_taliban_final_concessions", {} });
            }
            const int32_t d = MatchDifficulty();
            multiplayer_generic_regional_support_level_fall(outcome,
                *baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d),
                HardLineSupportFall("peace_final demand_concessions", d));
        });
        AddOption("tear_up_deal", [this, baseChance](bool outcome) {
            WorldSimulation& region = global();
            const int32_t gain = 2 * std::max(1, 10 - 3 * DecisionOption(kFinal, "tear_up_deal"));
            OptionTitle("Reject deal");
            const char* text = "Claim the deal is outrageous and completely restart negotiations.\nGain {0} Reputation "
                               "for standing up to the Insurgents.\nSignificantly antagonise Insurgents.";
            Flavour(text, { std::to_string(gain) });
            if (outcome) {
                region.peace_round_underway = false;
                ResultNeutral(
                    DecisionOutcomeTitle("Deal rejected"), DecisionOutcomeDescription(text, { std::to_string(gain) }));
                ShareReputation(static_cast<float>(gain));
                region.auto_spawn_rebels += 3;
                region.rebel_base_starting_spawn += 2;
                region.rebel_max_strength_local += 5.0f;
                region.max_num_rebel_base += 2.0f;
                CountAnswer(region, kRejectWeight);
                region.temp_negotiation_points = region.total_negotiation_points;
                region.total_negotiation_points -= region.temp_negotiation_points;
                region.negotiation_modifier *= 0.7f;
                if (partnerGame) partnerGame->SendImmediateMethod({ "receive_taliban_final_reject", {} });
            }
            const int32_t d = MatchDifficulty();
            multiplayer_generic_regional_support_level_fall(outcome,
                *baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d) * 1.5f,
                HardLineSupportFall("peace_final tear_up_deal", d));
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
