/*
 * Runs the peace talks with the Insurgents as three kinds of decision card: a first contact, five
 * issue rounds and a final deal. Solo and co-operative play share the same bodies, told apart by a
 * coop flag. A body either answers whether its card may appear or builds the card, whose option
 * actions later change the region returned by global(). Contact sets taliban_negotiation_started,
 * which the rounds and the final deal require. Presenting a round or a final deal raises
 * peace_round_underway and answering it lowers the flag, so two such cards cannot be open
 * together; total_negotiation_points paces them.
 */
#include "game/decisions/PeaceDecisions.h"

#include "game/world/GameDifficulty.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "game/decisions/PeaceTerms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using namespace peace_terms;

// Built once, on the first call, and shared from then on. All seven rows carry the "peace" token
// and a deadline of 20. The five issue rounds have a maxfire of 1 and a repeat interval of 0,
// while contact and the final deal have -1 with intervals of 50 and 10. The values are positional,
// so a new one must follow the order given below.
const MethodTable<PeaceDecisions, VeskoDecisionAttribute>& PeaceDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<PeaceDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(PeaceDecisions, taliban_contact, -1, 5, true, 50, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_1, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_2, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_3, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_4, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_issue_5, 1, 5, true, 0, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
        KORVUN_METHOD(PeaceDecisions, taliban_peace_final, -1, 1, true, 10, 20, false, std::nullopt, "peace", true,
            std::nullopt, 1.0f),
    };
    return table;
}

/// What one negotiating round is about and how its stances are called.
struct PeaceDecisions::PeaceIssue {
    const char* title;
    const char* description;
    // Key handed to AddOption for this stance; the title beside it is separate wording and goes
    // through Locale::OptionTitle first.
    const char* concessionIdent;
    const char* concessionTitle;
    // Read by the concession stance alone, where it adds a justice check. It is true for issues 1
    // and 2.
    bool fairness;
    const char* compromiseIdent;
    const char* compromiseTitle;
    const char* hardLineIdent;
    const char* hardLineTitle;
};

// Takes the difficulty from the region's rules. Code shared with co-operative play calls the
// overload below with PeaceDifficulty instead, because a match has its own difficulty.
const NamedFloat& PeaceDecisions::HardLineSupportFall(const char* option)
{
    return HardLineSupportFall(option, RulesDifficulty(global()));
}

// Picks how hard support falls after a tough stance, by difficulty alone. A value outside the four
// cases is logged and treated as low, so callers get a usable reference whatever they pass; the
// option name serves the log line only.
const NamedFloat& PeaceDecisions::HardLineSupportFall(const char* option, int32_t difficulty)
{
    switch (difficulty) {
    case Difficulty::Casual:
    case Difficulty::Normal:
        return support_fall_low;
    case Difficulty::Brutal:
        return support_fall_medium;
    case Difficulty::MegaBrutal:
        return support_fall_mega;
    default:
        break;
    }
    Log::Error("Failed to select support_fall difficulty in {0}, defaulting to low", option);
    return support_fall_low;
}

// Same rules-difficulty shortcut as for the hard line, with the chance passed through unchanged.
const NamedFloat& PeaceDecisions::DelaySupportFall(float chance, const char* option)
{
    return DelaySupportFall(chance, option, RulesDifficulty(global()));
}

// Picks how hard support falls after a delay. On the two upper difficulties the size also depends
// on the chance, and the comparison is strict: on MegaBrutal 0.6 gives support_fall_vhigh, while
// exactly 0.5 still gives support_fall_medium.
const NamedFloat& PeaceDecisions::DelaySupportFall(float chance, const char* option, int32_t difficulty)
{
    switch (difficulty) {
    case Difficulty::Casual:
    case Difficulty::Normal:
        return support_fall_low;
    case Difficulty::Brutal:
        return chance > 0.5f ? support_fall_medium : support_fall_low;
    case Difficulty::MegaBrutal:
        return chance > 0.5f ? support_fall_vhigh : support_fall_medium;
    default:
        break;
    }
    Log::Error("Failed to select support_fall difficulty in {0}, defaulting to low", option);
    return support_fall_low;
}

// Solo entry point. The false also selects the "taliban_contact" key, under which earlier answers
// are counted.
std::optional<bool> PeaceDecisions::taliban_contact()
{
    return PeaceContact(false);
}

// The one place that decides which difficulty the talks follow. Shared code should ask here rather
// than call RulesDifficulty, or a co-operative card would follow the region's rules instead of the
// match.
int32_t PeaceDecisions::PeaceDifficulty(bool coop) const
{
    return coop ? MatchDifficulty() : RulesDifficulty(global());
}

// Books a Reputation change, negative for a loss. Co-operative callers hand over the whole amount
// for both partners and leave the split to ShareReputation; solo adds the amount to
// auth_change_other directly.
void PeaceDecisions::PeaceReputation(bool coop, float whole)
{
    if (coop)
        ShareReputation(whole);
    else
        global().auth_change_other += whole;
}

// Chooses between the solo and the shared support fall. The outcome flag is passed on, so option
// actions call this on both passes and not just when the answer is applied.
void PeaceDecisions::PeaceSupportFall(bool coop, bool outcome, float chance, const NamedFloat& fall)
{
    if (coop)
        multiplayer_generic_regional_support_level_fall(outcome, chance, fall);
    else
        generic_regional_support_level_fall(outcome, chance, fall);
}

// Does nothing in solo play or when no partnerGame is set, which lets the option actions call it
// without checking either.
void PeaceDecisions::PeaceRelay(bool coop, const RelayMessage& message)
{
    if (coop && partnerGame) partnerGame->SendImmediateMethod(message);
}

// Shared body of the contact card. With condition_global set it returns whether the card may
// appear; with present_decision set it builds the card and returns no value.
std::optional<bool> PeaceDecisions::PeaceContact(bool coop)
{
    // Solo and co-operative answers are counted under separate keys, so threats made in one kind
    // of game do not wear down the gain in the other.
    const char* ident = coop ? "taliban_contact_coop" : "taliban_contact";
    if (condition_global) {
        const WorldSimulation& region = global();
        // The timer must have run out, and talks must not be under way already. A contact delay
        // other than zero blocks the card unless the Insurgents are already open to peace.
        // Co-operative play also needs this region to hold the negotiator flag.
        return (!coop || region.coop_peace_negotiator) && !region.disable_peace && region.contact_timer <= 0.0f
            && !region.taliban_negotiation_started && !region.unofficial_contact
            && (region.taliban_contact_delay == 0.0f || region.taliban_open_to_peace);
    }
    if (present_decision) {
        // Values fixed when the card is presented. The threaten action keeps them through a shared
        // pointer, so they outlive this call and the random part of baseChance is not drawn again
        // each time the action runs.
        struct Card {
            int32_t threatGain = 3;
            float baseChance = 0.0f;
        };
        auto card = std::make_shared<Card>();
        const WorldSimulation& state = global();
        // Counts earlier threats, which shrink the gain in a campaign or match: with 0 to 2
        // threats 5 - threats is clamped to 3, with 3 it is 2, and from 4 on it stays at 1.
        const int32_t threats = DecisionOption(ident, "threaten");
        // Threats wear thin over a campaign, and between partners who both hear them.
        if (coop || world.launch().isCampaign()) card->threatGain = std::clamp(5 - threats, 1, 3);
        // A first contact leaves baseChance at zero, so a first threat carries no risk to support.
        const bool answeredBefore = DecisionOption(ident) > 0;
        if (answeredBefore && !coop) card->baseChance = BaseSupportFallChance(state);
        if (answeredBefore && coop) {
            // The less supported of the two regions sets the risk. With supporters at 0.1 and 0.3
            // and a draw of 0.2, the base is 0.1; from 0.25 upwards it is floored at zero.
            const float supporters = std::min(state.gov_supporter_perc, PartnerView(state).gov_supporter_perc);
            card->baseChance = std::max(0.0f, Rand::Float(0.05f, 0.25f) - supporters);
            // Added after the floor, so strong support does not cancel it. Growth is faster than
            // linear: 1 threat adds 0.1 and 4 threats add 0.8.
            if (MatchDifficulty() == Difficulty::MegaBrutal || world.launch().isCampaign())
                card->baseChance += 0.1f * std::pow(static_cast<float>(threats), 1.5f);
        }
        if (answeredBefore) {
            DecisionTitle("Contact re-established with Insurgent leaders");
            DecisionDescription("Communications with the Insurgent leadership in {region} have been re-established. "
                                "What should {operation} do now?");
        } else {
            DecisionTitle("Unofficial contact with Insurgent leaders");
            DecisionDescription("There is an opportunity to establish contact with the Insurgent leadership in "
                                "{region}. What should {operation} do?");
        }
        DecisionIcon("rebelsymbol");
        // Called with outcome false, the action stops after the wording; with true it goes on to
        // roll for a refusal and change the region.
        AddOption("explore_peace", [this, coop, ident](bool outcome) {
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
            // MegaBrutal rolls against the square, so 0.5 becomes 0.25. The loss below is still
            // worked out from r itself.
            const float drawn = PeaceDifficulty(coop) == Difficulty::MegaBrutal ? r * r : r;
            if (r > 0.0f && Utils::Chance(drawn)) {
                // A likelier refusal costs more, and earlier attempts soften it. With r at 0.8 and
                // a count of 1 the loss is 6.4 - 2 = 4.4; with r at 0.3 and a count of 0 the 0.9
                // is raised to the minimum of 1.
                const float loss = std::clamp(
                    10.0f * r * r - 2.0f * static_cast<float>(DecisionOption(ident, "explore_peace")), 1.0f, 15.0f);
                PeaceReputation(coop, -loss);
                ResultBad(DecisionOutcomeTitle("Insurgents refuse peace talks"),
                    Locale::Text("This rejection has reduced your Reputation by {0:F0}. Insurgents who believe they "
                                 "are winning avoid talks; military defeats and stabilised zones bring them to the "
                                 "table.",
                        loss));
                region.unofficial_contact = false;
                // Keeps the contact card away until the timer has run back down to zero.
                region.contact_timer = 120.0f;
                return;
            }
            ResultGood(DecisionOutcomeTitle("Insurgents agree to start peace talks"),
                DecisionOutcomeDescription("Agreeing a deal will take the negotiators a long time. Negotiations go "
                                           "quicker when the Insurgents feel threatened."));
            // These flags hand over from this card to the next: the started flag closes the
            // contact condition and is required by the issue rounds and the final deal.
            region.taliban_open_to_peace = true;
            region.taliban_negotiation_started = true;
            region.peace_talks_start_date = Simulator::gameturn();
            region.unofficial_contact = true;
            // A head start that counts towards the average PeaceIssue compares with the round
            // length, so the first round comes sooner.
            region.total_negotiation_points += 2.0f;
        });
        AddOption("do_nothing", [this, coop, ident](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Delay");
            Flavour("Now is not the right time to talk. Talks may be held in the future.");
            // The readier the Insurgents are to talk, the more a delay costs. With a refusal
            // chance of 0.3 the fall has a chance of 0.7, which is over the 0.5 step in
            // DelaySupportFall.
            const float c = 1.0f - RefusalChance(region);
            PeaceSupportFall(
                coop, outcome, c, DelaySupportFall(c, "taliban_contact do_nothing", PeaceDifficulty(coop)));
            if (!outcome) return;
            // Repeated stalling lengthens the wait, and threats count as well: 2 delays and 1
            // threat give 160.
            region.contact_timer = 130.0f
                + 10.0f * static_cast<float>(DecisionOption(ident, "do_nothing") + DecisionOption(ident, "threaten"));
            ResultNeutral(DecisionOutcomeTitle("Contact delayed"),
                DecisionOutcomeDescription(
                    "{operation} refuses to negotiate, but says it will consider talks in the future."));
        });
        AddOption("threaten", [this, card, coop, ident](bool outcome) {
            WorldSimulation& region = global();
            const std::string gain = std::to_string(card->threatGain);
            OptionTitle("Threaten");
            Flavour("Standing up to the Insurgents will impress the international community.");
            Flavour("Gain {0} Reputation.", { gain });
            Flavour("Insurgents will be antagonised (Insurgent Capability slightly increased).");
            // Read before the outcome branch because both the new timer and the support risk at
            // the end depend on it.
            const int32_t earlierThreats = DecisionOption(ident, "threaten");
            if (outcome) {
                // Threats keep the Insurgents away longer than delays do: 1 earlier threat and 1
                // earlier delay give 300, where the delay option would give 150.
                region.contact_timer
                    = 220.0f + 40.0f * static_cast<float>(earlierThreats + DecisionOption(ident, "do_nothing"));
                ResultNeutral(DecisionOutcomeTitle("Threaten Military repercussions"),
                    DecisionOutcomeDescription("Standing up to the Insurgents impressed the international "
                                               "community.\nGain {0} Reputation.\nAntagonise Insurgents.",
                        { gain }));
                PeaceReputation(coop, static_cast<float>(card->threatGain));
                region.rebel_max_strength_local += 1.0f;
                region.max_num_rebel_base += 0.3f;
                // Sends the partner's region the same two increases that were just applied here,
                // strength first and bases second.
                PeaceRelay(coop, { "receive_taliban_contact_threaten", { int32_t { 1 }, 0.3f } });
            }
            // The difficulty's numeric value is used as a multiplier below, so renumbering the
            // Difficulty constants would change these chances.
            const int32_t d = PeaceDifficulty(coop);
            float chance = 0.0f;
            if (coop) {
                chance = card->baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d);
            } else {
                chance = card->baseChance * 0.2f * static_cast<float>(d);
                // The first two earlier threats add nothing here; 4 of them add 0.2.
                if (d == Difficulty::MegaBrutal) chance += 0.1f * static_cast<float>(std::max(0, earlierThreats - 2));
            }
            // Stands outside the outcome branch on purpose of its own flag: it must run on both
            // passes, with outcome telling it which one this is.
            PeaceSupportFall(coop, outcome, chance, HardLineSupportFall("taliban_contact threaten", d));
        });
    }
    return std::nullopt;
}

// Shared body of the five issue rounds. The parameter needs the struct keyword because this method
// has the same name as the type and hides it inside the class.
std::optional<bool> PeaceDecisions::PeaceIssue(const struct PeaceIssue& issue, bool coop)
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // Adding one counts the round being waited for and keeps the divisor above zero when none
        // is complete.
        const float average
            = region.total_negotiation_points / static_cast<float>(region.negotiation_rounds_complete + 1);
        // The average must beat a threshold drawn afresh on each check, between 80% and 100% of
        // the round length. With a length of 10, 2 rounds complete and 27 points, the average is
        // 9, which passes when the draw is below 0.9.
        return average > region.negotiation_round_length() * Rand::Float(0.8f, 1.0f)
            && region.taliban_negotiation_started && !region.peace_round_underway && !region.taliban_walk_out;
    }
    if (present_decision) {
        // Holds back the other rounds and the final deal until an answer clears it. An option
        // action that forgot to clear it would stall the talks.
        global().peace_round_underway = true;
        DecisionTitle(issue.title);
        DecisionDescription(issue.description);
        DecisionIcon("peace");
        // Translated once here; the option actions keep their own copies of the strings, so
        // nothing refers back to these locals.
        const std::string concession = Locale::OptionTitle(issue.concessionTitle);
        const std::string compromise = Locale::OptionTitle(issue.compromiseTitle);
        const std::string hardLine = Locale::OptionTitle(issue.hardLineTitle);
        AddOption(issue.concessionIdent, PeaceConcessionOption(concession, issue.fairness, coop));
        AddOption(issue.compromiseIdent, PeaceCompromiseOption(compromise, coop));
        AddOption(issue.hardLineIdent, PeaceHardLineOption(hardLine, coop));
    }
    return std::nullopt;
}

// Looks up a round by its number, counted from 1. Numbers outside 1 to 5 make at() throw,
// including 0, which wraps to a huge index. The array is static, so the returned reference stays
// valid.
const struct PeaceDecisions::PeaceIssue& PeaceDecisions::PeaceIssueContent(int32_t number)
{
    // The idents reach AddOption exactly as written. Their pattern is not uniform, so they cannot
    // be built from the issue number.
    static const std::array<struct PeaceIssue, 5> issues { {
        { "Peace: Political Participation",
            "How would the Insurgents take part in politics in future? What should {operation} negotiators offer?",
            "political Tali 1", "Insurgents to govern", true, "poltical neutral 1", "Insurgents set up party",
            "political gov 1", "Insurgents banned" },
        { "Peace: Transitional Justice",
            "How would an amnesty with the Insurgents work? What should {operation} negotiators offer?",
            "political Tali 2", "Full Insurgent amnesty", true, "poltical neutral 2",
            "Imprison some Insurgents leaders", "political gov 2", "Imprison all Insurgents leaders" },
        { "Peace: Victim Reparations",
            "How should the victims of the conflict be compensated? What should our negotiators offer?",
            "political Tali 3", "Government apologises", false, "poltical neutral 3", "Both sides apologise",
            "political gov 3", "Insurgents apologise" },
        { "Peace: Decommissioning",
            "What should the Insurgents do with their guns after a deal? What should {operation} negotiators offer?",
            "political Tali 4", "Insurgents keep all weapons", false, "political neutral 4",
            "Insurgents hand in heavy weapons", "political gov 4", "Insurgents hand in all weapons" },
        { "Peace: Future {int_partner} Presence",
            "Should {int_partner} forces stay in the region after a deal? What should {operation} negotiators offer?",
            "political Tali 5", "All International presence withdrawn", false, "poltical neutral 5",
            "Most International forces withdrawn", "political gov", "International forces remain indefinitely" },
    } };
    return issues.at(static_cast<size_t>(number - 1));
}

// The number picks the row of PeaceIssueContent, and false selects solo play; the four methods
// after this differ in the number alone.
std::optional<bool> PeaceDecisions::taliban_peace_issue_1()
{
    return PeaceIssue(PeaceIssueContent(1), false);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_2()
{
    return PeaceIssue(PeaceIssueContent(2), false);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_3()
{
    return PeaceIssue(PeaceIssueContent(3), false);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_4()
{
    return PeaceIssue(PeaceIssueContent(4), false);
}

std::optional<bool> PeaceDecisions::taliban_peace_issue_5()
{
    return PeaceIssue(PeaceIssueContent(5), false);
}

// The three solo makers fix the coop flag at false and leave the work to the shared makers further
// down.
BaseGameDecisions::OptionAction PeaceDecisions::peace_negotiations_protaliban_option(
    const std::string& title, bool fairness_check)
{
    return PeaceConcessionOption(title, fairness_check, false);
}

BaseGameDecisions::OptionAction PeaceDecisions::peace_negotiations_neutral_option(const std::string& title)
{
    return PeaceCompromiseOption(title, false);
}

BaseGameDecisions::OptionAction PeaceDecisions::peace_negotiations_progov_option(const std::string& title)
{
    return PeaceHardLineOption(title, false);
}

// Co-operative counterparts of the three makers above: the flag is true, which doubles the
// Reputation amounts and sends effects to the partner.
BaseGameDecisions::OptionAction PeaceDecisions::multiplayer_peace_negotiations_protaliban_option(
    const std::string& title, bool fairness_check)
{
    return PeaceConcessionOption(title, fairness_check, true);
}

BaseGameDecisions::OptionAction PeaceDecisions::multiplayer_peace_negotiations_neutral_option(const std::string& title)
{
    return PeaceCompromiseOption(title, true);
}

BaseGameDecisions::OptionAction PeaceDecisions::multiplayer_peace_negotiations_progov_option(const std::string& title)
{
    return PeaceHardLineOption(title, true);
}

// Makes the action for giving in. The action keeps copies of the title and flags but holds this
// object by pointer, so the object must outlive the card.
BaseGameDecisions::OptionAction PeaceDecisions::PeaceConcessionOption(
    const std::string& title, bool fairness_check, bool coop)
{
    return [this, title, fairness_check, coop](bool outcome) {
        WorldSimulation& region = global();
        // Partners see and are locked against the whole cost, though each pays half.
        const int32_t cost = (coop ? 2 : 1) * ReputationCost(0.12f, region.authority(), 7);
        // Checked before the outcome guard and against the same figure that is shown and charged
        // below, so the three agree.
        reputation_funds_check(cost);
        OptionTitle(title);
        Flavour("{operation} gives the Insurgent negotiators what they want. Giving in makes {operation} seem very "
                "weak.");
        Flavour("Lose {0} Reputation.", { std::to_string(cost) });
        Flavour("Increase Insurgent negotiation speed.");
        // Runs on both passes with a chance of 1. Solo and co-operative play exclude each other
        // here, so at most one justice check is made.
        if (fairness_check && coop) multiplayer_universal_justice_check(outcome, 1.0f, support_fall_high);
        if (fairness_check && !coop) universal_justice_check(outcome, 1.0f, support_fall_high);
        if (!outcome) return;
        ResultNeutral(title,
            DecisionOutcomeDescription(
                "Peace negotiations continue.\nLose {0} Reputation.\nIncrease negotiation speed.",
                { std::to_string(cost) }));
        PeaceReputation(coop, -static_cast<float>(cost));
        // Concessions add to the modifier, while the final card's tougher answers multiply it
        // down.
        region.negotiation_modifier += 0.1f;
        const int32_t d = PeaceDifficulty(coop);
        // Casual rewards giving in with weaker Insurgents, Normal does neither, and the upper
        // difficulties risk bad publicity. The second test relies on Brutal and MegaBrutal being
        // ordered above Normal.
        if (d == Difficulty::Casual) {
            region.rebel_max_strength_local -= 1.0f;
            // Reuses the threat's message with a negative strength, so the partner's region is
            // eased as well; the second parameter leaves out a change to the bases.
            PeaceRelay(coop, { "receive_taliban_contact_threaten", { int32_t { -1 }, int32_t { 0 } } });
        } else if (d >= Difficulty::Brutal) {
            // Solo takes a default-built view, so the sums below can be written once for both
            // kinds of game.
            const PartnerView partner = coop ? PartnerView(region) : PartnerView();
            const float m = region.deal_compromise_mod();
            // May be zero, hence the test before the integer division below, which would otherwise
            // be undefined.
            const int32_t zones = region.num_zones + partner.totalZones;
            const float q = zones > 0
                ? static_cast<float>((2 * (region.num_zone_rebel_control + partner.rebelZones)) / zones)
                : 0.0f;
            // A lower compromise modifier raises both the second and the third argument. With q at
            // 0, m at 1 gives 0.6 and 5.3 in solo play, while m at 0.5 gives 0.7 and 5.6. A match
            // doubles the third.
            bad_international_pr(true, (0.1f / m + 0.5f) * (1.0f - q), (coop ? 2.0f : 1.0f) * (0.3f / m + 5.0f));
        }
        // Closing a round takes all three steps: the flag lets the next card appear, the count
        // raises the divisor in PeaceIssue so that more points are needed, and CountAnswer records
        // how the issue was answered.
        region.peace_round_underway = false;
        region.negotiation_rounds_complete += 1;
        CountAnswer(region, kConcessionWeight);
    };
}

// Makes the action for the middle course. It costs less than a concession, leaves the negotiation
// modifier alone, and in solo play can also cost money.
BaseGameDecisions::OptionAction PeaceDecisions::PeaceCompromiseOption(const std::string& title, bool coop)
{
    return [this, title, coop](bool outcome) {
        WorldSimulation& region = global();
        const int32_t cost = (coop ? 2 : 1) * ReputationCost(0.05f, region.authority(), 3);
        reputation_funds_check(cost);
        OptionTitle(title);
        Flavour("{operation} and the Insurgents compromise on the issue. Compromising makes {operation} seem weak.");
        Flavour("Lose {0} Reputation.", { std::to_string(cost) });
        if (!coop && IsBillionaire(world)) AddCost(outcome, Price(kCompromisePrice, RulesDifficulty(region)));
        if (outcome) {
            PeaceReputation(coop, -static_cast<float>(cost));
            ResultNeutral(title,
                DecisionOutcomeDescription(
                    "Peace negotiations continue.\nLose {0} Reputation.", { std::to_string(cost) }));
            region.peace_round_underway = false;
            region.negotiation_rounds_complete += 1;
            // A compromise is weighted lower on Brutal and MegaBrutal, 0.7 against 0.8, which
            // again relies on the order of the Difficulty constants.
            CountAnswer(region, PeaceDifficulty(coop) > Difficulty::Normal ? 0.7f : 0.8f);
        }
        // Runs on both passes, with half the value the hard line uses.
        NegotiationObjection(outcome, 0.5f, PeaceDifficulty(coop));
    };
}

// Makes the action for standing firm: Reputation now, in exchange for Insurgents who grow stronger
// the more rounds have been completed.
BaseGameDecisions::OptionAction PeaceDecisions::PeaceHardLineOption(const std::string& title, bool coop)
{
    return [this, title, coop](bool outcome) {
        WorldSimulation& region = global();
        // Partners see the whole gain, though each books half.
        const std::string gain = coop ? "8" : "4";
        OptionTitle(title);
        Flavour("{operation} takes a hard line and demands concessions from the Insurgents.");
        Flavour("Gain {0} Reputation.", { gain });
        Flavour("Antagonise Insurgents.");
        bool penalty = false;
        if (!coop && IsBillionaire(world)) {
            const int32_t money = Price(kHardLinePrice, RulesDifficulty(region));
            // Lack of money does not lock the option. It stays open, and the penalty flag turns
            // the unpaid price into extra Insurgent strength below.
            if (region.dollar_currency < static_cast<float>(money)) {
                penalty = true;
                Flavour("Costs ${0}. Insufficient Funds.\nIncrease Insurgent Capability.", { std::to_string(money) });
            } else {
                AddCost(outcome, money);
            }
        }
        if (outcome) {
            // Counts the rounds finished before this one, as the counter goes up at the end. In a
            // first round it is 0, so strength rises by 1 and the bases and starting spawn stay as
            // they are.
            const auto n = static_cast<float>(region.negotiation_rounds_complete);
            // A region without rebels takes 40% of the escalation. With n at 3, a factor of 1 adds
            // 4 strength, 0.6 bases and 3 to the spawn; a factor of 0.4 adds 2.2, 0.24 and,
            // rounded up, 2.
            const float k = region.total_rebels() < 1 ? 0.4f : 1.0f;
            // The partner's factor comes from its own rebels, so the two regions can escalate by
            // different amounts. It is used in the relayed messages alone.
            const float kp = PartnerView(region).total_rebels < 1 ? 0.4f : 1.0f;
            PeaceReputation(coop, coop ? 8.0f : 4.0f);
            ResultNeutral(title,
                DecisionOutcomeDescription(
                    "Peace negotiations continue.\nGain {0} Reputation.\nAntagonise Insurgents.", { gain }));
            if (penalty) {
                // Comes on top of the regular escalation that follows. The flag can be set in solo
                // play only, so nothing is relayed for it.
                region.rebel_max_strength_local += 0.2f;
                region.max_num_rebel_base += 0.3f;
            }
            region.rebel_max_strength_local += k * n + 1.0f;
            region.max_num_rebel_base += 0.2f * k * n;
            PeaceRelay(coop, { "receive_taliban_contact_threaten", { kp * n + 1.0f, 0.2f * kp * n } });
            region.rebel_base_starting_spawn += static_cast<int32_t>(std::ceil(k * n));
            PeaceRelay(coop,
                { "receive_multiplayer_peace_negotiations_progov_option",
                    { static_cast<int32_t>(std::ceil(kp * n)) } });
            region.peace_round_underway = false;
            region.negotiation_rounds_complete += 1;
            CountAnswer(region, kHardLineWeight);
        }
        NegotiationObjection(outcome, 1.0f, PeaceDifficulty(coop));
    };
}

std::optional<bool> PeaceDecisions::taliban_peace_final()
{
    return PeaceFinal(false);
}

// Shared body of the final card, split like the others into a condition check and a presentation.
std::optional<bool> PeaceDecisions::PeaceFinal(bool coop)
{
    const char* ident = coop ? "taliban_peace_final_coop" : "taliban_peace_final";
    if (condition_global) {
        const WorldSimulation& region = global();
        if (region.total_negotiation_points < region.required_negotiation_points) return false;
        if (!region.taliban_negotiation_started) return false;
        // Even when enough points are gathered, 3 checks in 10 fail at random, so the card does
        // not appear at a predictable moment.
        if (!Utils::Chance(0.7f)) return false;
        if (region.taliban_walk_out || region.peace_or_control_victory()) return false;
        return !region.peace_round_underway;
    }
    if (present_decision) {
        WorldSimulation& state = global();
        const int32_t answered = DecisionOption(ident);
        // Shared by the two tougher answers, so both work from the value fixed when the card was
        // presented.
        auto baseChance = std::make_shared<float>(0.0f);
        // With fewer than two earlier answers the base chance stays at zero, and demanding or
        // rejecting then puts no support at risk. On MegaBrutal the addition grows quickly: 4
        // answers add 0.8.
        if (answered >= 2) {
            *baseChance = BaseSupportFallChance(state);
            if (PeaceDifficulty(coop) == Difficulty::MegaBrutal)
                *baseChance += 0.1f * std::pow(static_cast<float>(answered), 1.5f);
        }
        state.peace_round_underway = true;
        DecisionTitle("Peace negotiations complete");
        DecisionDescription("A potential agreement is ready to be presented to the leadership on both sides. How "
                            "should {operation} proceed?");
        DecisionIcon("peace");
        AddOption("agree deal", [this, coop](bool outcome) {
            WorldSimulation& region = global();
            // The co-operative deal ends both regions' war: it is weighed on both.
            const PartnerView partner = coop ? PartnerView(region) : PartnerView();
            OptionTitle("Agree peace deal");
            // The price is 90% of the money held, rounded up and at least 1: 1000 costs 900, and
            // an empty account is still charged 1.
            if (!coop && IsBillionaire(world))
                AddCost(outcome, std::max(1, static_cast<int32_t>(std::ceil(0.9f * region.dollar_currency))));
            const float m = region.deal_compromise_mod();
            // The words carry their own trailing space because the sentence below joins {0}
            // directly to "on top". A modifier of 0.3 reads "significantly ", 0.5 reads as nothing
            // and 0.9 as "slightly ".
            const std::string word = Text(m < 0.4f ? "significantly " : (m < 0.8f ? "" : "slightly "));
            const auto zones = static_cast<float>(region.num_zones + partner.totalZones);
            const int32_t rebels = region.total_rebels() + partner.total_rebels;
            const int32_t rebelZones = region.num_zone_rebel_control + partner.rebelZones;
            const int32_t contestingZones = region.num_zone_rebels_contesting + partner.contestingZones;
            // Three shares of the loss: rebels to disband, zones to take over, and a one-sided
            // deal. 10 rebels give 0.23; 2 contested and 1 controlled zone out of 10 give 0.5; a
            // modifier of 0.8 gives 0.2, and 1 or more gives 0.
            float b = 0.023f * static_cast<float>(rebels);
            float c = static_cast<float>(contestingZones + 3 * rebelZones) / zones;
            float d = 1.0f - std::min(m, 1.0f);
            const float e = b + c + d;
            // Without any share there is nothing to divide, and the divisions by e below would be
            // 0 by 0.
            if (e != 0.0f) {
                const float a = region.authority();
                // The shares combine by multiplication and are capped so that the loss stops at
                // min_post_peace_rep. With the shares above, 50 Reputation would lose 34.6, but a
                // minimum of 20 caps that at 30.
                const float taken = std::min(
                    a - a * (1.0f - b) * (1.0f - c) * (1.0f - d), a - static_cast<float>(region.min_post_peace_rep));
                // Turns each share into Reputation points that together make up the amount taken:
                // 30 splits into about 7.4, 16.1 and 6.5. From here on b, c and d are points, no
                // longer fractions.
                b = b / e * taken;
                c = c / e * taken;
                d = d / e * taken;
            }
            Flavour("Sign the negotiated peace deal.\nIt will become significantly easier to stabilise the "
                    "region.\nMay reduce Reputation.");
            // The offer lapses at the card's deadline, so a card left to decide itself never signs the peace.
            if (const EngagedDecision* card = decision(); card != nullptr && card->timeleft() <= 0)
                Locked(Text("Offer lapsed"),
                    Text("The Insurgents waited too long for an answer and withdrew the deal. Demand concessions or "
                         "reject it to reopen the talks."));
            if (!outcome) return;
            region.peace_round_underway = false;
            ResultGood(DecisionOutcomeTitle("Permanent peace agreed"),
                DecisionOutcomeDescription("{operation} and the Insurgents have agreed a permanent peace deal which "
                                           "takes effect immediately.\nSignificantly easier to stabilise the region."));
            // The region is marked as at peace before further decisions are stopped.
            region.peace_complete = true;
            region.peace_completed_date = Simulator::gameturn();
            StopPresentingDecisions();
            world.playerSettings().Get().cloud.peace_deals_total += 1;
            // A reason is reported only if it cost something. An undefined value also fails these
            // comparisons, so no message shows it.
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
            // Partners each take half of the stability cost.
            float cost = (b + c + d) * (coop ? 0.5f : 1.0f);
            // With no zones at all, c is 0 divided by 0, and the scaling spreads that to b and d.
            // It has to be caught before the subtraction, as NaN would stick in the region's
            // running total.
            if (std::isnan(cost)) {
                Log::Warning("Warning: NaN when setting global.stab_change_rebel_activity! Probably due to a division "
                             "by 0. Setting to 0 by default.");
                // The partner must still stop, and must not be handed the undefined cost.
                cost = 0.0f;
                if (!coop) region.stab_change_rebel_activity = 0.0f;
            }
            // The loss goes into the stability figure, not through PeaceReputation. A loss of 30
            // takes 30 here in solo play; in a match it takes 15 here, and the same 15 is sent to
            // the partner.
            region.stab_change_rebel_activity -= cost;
            PeaceRelay(coop, { "receive_taliban_final_agree", { cost } });
        });
        AddOption("demand_concessions", [this, baseChance, coop, ident](bool outcome) {
            WorldSimulation& region = global();
            // Each earlier demand is worth less: 4, 3, 2, then 1 from there on, doubled in a
            // match.
            const int32_t gain = (coop ? 2 : 1) * std::max(1, 4 - DecisionOption(ident, "demand_concessions"));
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
                PeaceReputation(coop, static_cast<float>(gain));
                region.auto_spawn_rebels += 1;
                region.rebel_base_starting_spawn += 1;
                region.rebel_max_strength_local += 3.0f;
                region.max_num_rebel_base += 1.0f;
                // The answer is counted while the points are still whole; the split comes after
                // it.
                CountAnswer(region, kDemandWeight);
                // Sets 35% of the points aside and takes them off the total, so 40 points become
                // 26 with 14 held in temp_negotiation_points. The final card returns once the
                // total meets the required points again.
                region.temp_negotiation_points = 0.35f * region.total_negotiation_points;
                region.total_negotiation_points -= region.temp_negotiation_points;
                region.negotiation_modifier *= 0.8f;
                PeaceRelay(coop, { "receive_taliban_final_concessions", {} });
            }
            const int32_t d = PeaceDifficulty(coop);
            // Runs on both passes. With a base of 0.5, a draw of 0.2 and d at 2 the chance is 0.2.
            PeaceSupportFall(coop, outcome, *baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d),
                HardLineSupportFall("peace_final demand_concessions", d));
        });
        AddOption("tear_up_deal", [this, baseChance, coop, ident](bool outcome) {
            WorldSimulation& region = global();
            // Falls faster than the gain for demanding: 10, 7, 4, then 1 from there on, doubled in
            // a match.
            const int32_t gain = (coop ? 2 : 1) * std::max(1, 10 - 3 * DecisionOption(ident, "tear_up_deal"));
            OptionTitle("Reject deal");
            // Shared by the option's description and its result, so both name the same effects.
            const char* text = "Claim the deal is outrageous and completely restart negotiations.\nGain {0} Reputation "
                               "for standing up to the Insurgents.\nSignificantly antagonise Insurgents.";
            Flavour(text, { std::to_string(gain) });
            if (outcome) {
                region.peace_round_underway = false;
                ResultNeutral(
                    DecisionOutcomeTitle("Deal rejected"), DecisionOutcomeDescription(text, { std::to_string(gain) }));
                PeaceReputation(coop, static_cast<float>(gain));
                region.auto_spawn_rebels += 3;
                region.rebel_base_starting_spawn += 2;
                region.rebel_max_strength_local += 5.0f;
                region.max_num_rebel_base += 2.0f;
                CountAnswer(region, kRejectWeight);
                // Unlike a demand for concessions, this sets all the points aside and leaves the
                // total at zero, so talks start over. The copy must be taken before the
                // subtraction.
                region.temp_negotiation_points = region.total_negotiation_points;
                region.total_negotiation_points -= region.temp_negotiation_points;
                region.negotiation_modifier *= 0.7f;
                // In a match the partner is told of the rejection; the rejected flag, the Arcade
                // bonus and the achievement belong to solo play.
                if (coop) {
                    PeaceRelay(coop, { "receive_taliban_final_reject", {} });
                } else {
                    region.peace_rejected = true;
                    if (region.isArcade()) region.rebel_graveyard_speed_multi += 0.5f;
                    world.Achievements().Unlock(Achievement::reject_peace());
                }
            }
            const int32_t d = PeaceDifficulty(coop);
            // Half as risky again as demanding concessions at the same draw, with the same base
            // chance.
            PeaceSupportFall(coop, outcome, *baseChance * Rand::Float(0.15f, 0.25f) * static_cast<float>(d) * 1.5f,
                HardLineSupportFall("peace_final tear_up_deal", d));
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
