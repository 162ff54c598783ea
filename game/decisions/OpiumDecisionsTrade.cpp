/*
 * Builds six narrative cards about the opium trade and carries out whatever the player picks. A
 * method acts on the phase flag that is set: it answers whether the card belongs on this map,
 * whether the world (or a zone) allows it now, or it lays out title, text and options. Options are
 * lambdas taking an outcome flag: texts, costs and odds are issued on both kinds of call, while
 * results and direct changes to the region wait until the flag is true. Numbers drawn while a card
 * is laid out travel to its options through a shared pointer, so the text and the effect quote the
 * same value. The cards influence one another through the region's shared state, chiefly opium
 * production, the field spawn delay, corruption and the insurgents' strength.
 */
#include "game/decisions/OpiumDecisions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand;
using korvun::engine::Rand1;

// The worse the trade, the worse the odds: both the lobbying and the statement option derive their
// chance of failure from total production, which has to exceed 1.8 before this card can appear.
// Spraying involves no roll here but costs a very large amount of support.
std::optional<bool> OpiumDecisions::opium_international_pressure()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        // The tests run left to right and stop at the first failure, so no random number is drawn
        // while the map state rules the card out, and NarrativeDraw is called only after the 4%
        // roll has passed. The turn test is strict: turn 300 still fails and 301 passes.
        const WorldSimulation& region = global();
        return region.opium_enabled && Simulator::gameturn() > 300 && region.opium_total_production > 1.8f
            && Utils::Chance(0.04f) && NarrativeDraw();
    }
    if (present_decision) {
        struct Card {
            float lobby_fail_chance = 0.0f;
            int32_t dollar_cost = 0;
        };
        // The lambdas capture this pointer by value, so the drawn numbers live as long as any
        // option still holds them. Capturing a plain local by reference would leave the options
        // reading a dead stack frame once this method returns.
        auto card = std::make_shared<Card>();
        DecisionTitle("Damning report on drug trade");
        DecisionDescription("The scale of the opium trade in {region} has drawn the attention of an international "
                            "body, which demands action. How should {operation} proceed?");
        DecisionIcon("drugs");
        // Fixed when the card is laid out, so a later change in production does not alter the odds
        // already quoted. At a production of 2.0 the failure chance is 0.8 and the option shows
        // the complement, 0.2.
        card->lobby_fail_chance = 0.4f * global().opium_total_production;
        card->dollar_cost = Rand::Int(6, 8);
        AddOption("lobby", [this, card](bool outcome) {
            OptionTitle("Hire Lobbyists");
            Flavour("Hire a team to present the fight against the drug trade in a good light abroad.");
            AddCost(outcome, card->dollar_cost);
            Flavour("{0} {1}", { default_chance(1.0f - card->lobby_fail_chance), Text("Lobbyists succeed") });
            // Everything above this point also runs when the option is merely being described.
            // Rolls and reputation changes must stay below it, or showing the card would already
            // alter the region.
            if (!outcome) return;
            WorldSimulation& region = global();
            if (Utils::Chance(card->lobby_fail_chance)) {
                ResultBad(DecisionOutcomeTitle("International Community Angered"),
                    DecisionOutcomeDescription(
                        "Lobbyists failed to positively spin {operation_s} efforts.\nLoses {0} reputation.",
                        { std::to_string(2) }));
                region.auth_change_other -= 2.0f;
            } else {
                ResultGood(DecisionOutcomeTitle("International Community Appeased"),
                    DecisionOutcomeDescription("Lobbyists positively spin {operation_s} efforts.\nGain {0} reputation.",
                        { std::to_string(4) }));
                region.auth_change_other += 4.0f;
            }
        });
        AddOption("defend", [this](bool outcome) {
            WorldSimulation& region = global();
            // A diplomacy team softens the effect of production on the odds. At a production of
            // 2.0 the statement succeeds with 1 - 0.2 * 2 = 0.6 with the team and 0.4 without it.
            const float f = region.diplomacy_team ? 0.2f : 0.3f;
            const float success = 1.0f - f * region.opium_total_production;
            // The reputation at stake grows with production and is cut to a whole number, so the
            // text and the deduction agree. A production of 2.0 gives floor(5.0) = 5, and from 5.5
            // upwards the loss stays at 12.
            const auto loss = static_cast<int32_t>(
                std::clamp(std::floor(region.opium_total_production * 2.0f + 1.0f), 0.0f, 12.0f));
            // With this partner the statement cannot backfire: the warning is left out of the text
            // and the roll below is overruled. The roll is still drawn, so the partner changes how
            // it is read and not whether it happens.
            const bool civilServant = world.partner == &Partner::CivilServant();
            OptionTitle("Public Statement");
            Flavour("Address the concerns of the international community in a public statement.");
            if (!civilServant) Flavour("{0} Statement backfires.", { default_chance(1.0f - success) });
            // The effect is handed over as a lambda instead of being run here, because this line
            // is also reached when the option is only described. The 2 reputation comes on top of
            // the good result, which grants none itself.
            PartnerBonus(outcome, Partner::CivilServant(),
                Text("Diplomatic experience ensures positive reception from the international community.\nGain {0} "
                     "Reputation.",
                    { std::to_string(2) }),
                [this] { global().auth_change_other += 2.0f; });
            if (!outcome) return;
            const bool held = Utils::Chance(success);
            if (held || civilServant) {
                ResultGood(DecisionOutcomeTitle("Public Statement successful"),
                    DecisionOutcomeDescription("{operation_s} statement appeases the international community."));
            } else {
                ResultBad(DecisionOutcomeTitle("Public Statement backfires"),
                    DecisionOutcomeDescription("{operation_s} public response has angered it's partners in the "
                                               "coalition.\nLose {0} Reputation.",
                        { std::to_string(loss) }));
                region.auth_change_other -= static_cast<float>(loss);
            }
        });
        AddOption("spray", [this](bool outcome) {
            OptionTitle("Take Direct Action");
            Flavour("Spray herbicide from crop-dusting aircraft over the poppy fields and the farmland around them.");
            Flavour("Destroy {0} Poppy Fields.", { std::to_string(global().opium_num_fields) });
            GlobalSupportFall(outcome, support_fall_mega);
            if (!outcome) return;
            // This factor stretches the wait for new poppy fields: above 1 slows them, below 1
            // speeds them up. It is multiplied and not set, so it stacks with the other cards; a
            // factor of 1.0 becomes 1.3 here, and 1.3 * 1.09 = 1.417 if the kingpin card's tank
            // bonus follows.
            global().opium_field_spawn_delay_mod *= 1.3f;
            int32_t destroyed = 0;
            // Counts the zones that report a removal instead of reusing the region's field total
            // from the description, so the result states what was really destroyed.
            for (ZoneController* z : world.zones)
                if (z->local().remove_opium_field()) ++destroyed;
            ResultGood(DecisionOutcomeTitle("Poppy Fields Destroyed"),
                DecisionOutcomeDescription("{0} Poppy Fields destroyed by herbicides.", { std::to_string(destroyed) }));
            // Posted in addition to the good result above, since this option brings both outcomes
            // at once. The support itself has already been charged by GlobalSupportFall, and this
            // text merely names it.
            ResultBad(DecisionOutcomeTitle("Collateral Damage"),
                DecisionOutcomeDescription(
                    "Agricultural land in the region has been devastated.\n{0}.", { support_fall_mega.name }));
        });
    }
    return std::nullopt;
}

// A storyline that can return: observing raises both the haul and the bribe of the next sighting,
// while a raid or a deal ends it for good. The history comes from the recorded option counts, so
// the option names used in the lookups must match those passed to AddOption, or the chain breaks.
std::optional<bool> OpiumDecisions::opium_smugglers()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        // Either closing option ends the chain, so this test comes before the random draws. Past
        // it, an earlier answer to this card can only have been "observe", which is what the
        // higher chance below relies on.
        if (DecisionOption("opium_smugglers", "cut_deal") + DecisionOption("opium_smugglers", "raid") >= 1)
            return false;
        // Rare before the first sighting was answered; watched traffickers come back far more readily.
        const float c = DecisionOption("opium_smugglers") < 1 ? 0.01f : 0.1f;
        return region.opium_enabled && Simulator::gameturn() > 140 && region.opium_total_production > 0.2f
            && NarrativeDraw() && Utils::Chance(c);
    }
    if (condition_local) {
        // The zone must lie on the map's edge with a road or tarmac tag, be fully scouted, and be
        // free of rebels and of control by either side. One of the two tags is enough.
        const ZoneSimulate& here = local();
        const auto& tags = zone->tags;
        const bool road = std::find(tags.begin(), tags.end(), "road") != tags.end()
            || std::find(tags.begin(), tags.end(), "tarmac") != tags.end();
        return zone->is_on_edge_of_map && here.full_intel && road && here.rebel_rebel <= 0 && !here.zone_gov_control
            && !here.zone_rebel_control;
    }
    if (present_decision) {
        struct Card {
            int32_t num_observe = 0;
            float kg = 0.0f;
            int32_t dollarBonus = 0;
        };
        auto card = std::make_shared<Card>();
        // Read once for the whole card, so the haul, the bribe, the raid reward and the lock on
        // observing all work from the same count, even after "observe" has been chosen.
        card->num_observe = DecisionOption("opium_smugglers", "observe");
        // The haul grows by 100 kg per observation, with a small random spread. The extra 20 from
        // the second observation on keeps even the lowest draw above the 300 kg that the raid's
        // achievement asks for: 200 + 100 - 10 + 20 = 310, where it would otherwise be 290. One
        // observation yields at most 220.
        card->kg = 100.0f * static_cast<float>(card->num_observe) + 100.0f
            + 10.0f * static_cast<float>(Rand1::Int(-1, 2)) + (card->num_observe >= 2 ? 20.0f : 0.0f);
        // Halves go to the even amount.
        card->dollarBonus = static_cast<int32_t>(std::nearbyint(
            (1.0f + 0.5f * static_cast<float>(card->num_observe)) * static_cast<float>(Rand1::Int(5, 6))));
        DecisionTitle("Large-scale opium trafficking detected");
        DecisionDescription(Locale::Text("Traffickers have been seen moving {0:N0} kg of opium out of {zone}. How "
                                         "should {operation} proceed?",
            card->kg));
        DecisionIcon("drugs");
        AddOption("raid", [this, card](bool outcome) {
            // The option is still described in full when locked, because Locked is followed by the
            // usual title and texts. The same opium_start flag is a condition for the bank card to
            // appear.
            if (!global().opium_start)
                Locked(Text("Counter Narcotics needed"),
                    Text("{operation} needs the Counter Narcotics initiative to choose this option."));
            OptionTitle("Raid");
            Flavour(Locale::Text("Arrest the traffickers and destroy {0:N0}kg of opium.", card->kg));
            // Patience pays: 0, 2 or 4 reputation after none, one or two observations. The cap of
            // 6 would be reached at three, which the lock on "observe" holds back.
            GiveReputation(outcome, std::min(2 * card->num_observe, 6));
            if (!outcome) return;
            WorldSimulation& region = global();
            // Takes back 0.08 per observation, a little less than the 0.1 that each observation
            // added. Two observations followed by a raid therefore leave the insurgents 0.2 - 0.16
            // = 0.04 stronger, and a raid at the first sighting changes nothing here.
            region.rebel_max_strength_local -= 0.1f * static_cast<float>(card->num_observe) * 0.8f;
            region.MultiplyOpiumProduction(0.75f);
            ResultGood(DecisionOutcomeTitle("Traffickers Arrested"),
                DecisionOutcomeDescription(
                    "The traffickers were arrested and the halt to their trade has set back opium production."));
            if (card->kg >= 300.0f) world.Achievements().Unlock(Achievement::its_medicinal());
        });
        AddOption("cut_deal", [this, card](bool outcome) {
            const float production = global().opium_total_production;
            OptionTitle("Cut Deal");
            Flavour("Turn a blind eye to the trafficking in return for a bribe.");
            GiveMoney(outcome, card->dollarBonus);
            // The expression simplifies to 0.92 + 0.032 * production, so corruption is close to
            // certain from the start. A production of 1.0 gives 0.952, and from 2.5 upwards the
            // limit of 1 takes over.
            corruption_increase(outcome, corruption_medium, std::min(1.0f, 0.6f + 0.32f * (1.0f + 0.1f * production)));
            bad_international_pr(outcome, 0.55f, 3.0f);
            universal_justice_check(outcome, 1.0f, support_fall_high);
            PartnerBonus(outcome, Partner::Smuggler(),
                Text("A lifetime of dodgy dealing makes it easy to negotiate a ‘convenience fee’ from the "
                     "traffickers.\nGain {0}.",
                    { Locale::Money(2) }),
                [this] { global().dollar_currency += 2.0f; });
            if (!outcome) return;
            global().rebel_max_strength_local += 0.075f;
            ResultNeutral(DecisionOutcomeTitle("Funds Received"),
                DecisionOutcomeDescription(
                    "Traffickers have paid you, and will continue to transport opium.\n{operation} gains {0}.",
                    { Locale::Money(card->dollarBonus) }));
        });
        AddOption("observe", [this, card](bool outcome) {
            // Locks once two observations are on record, which also bounds the haul, the bribe and
            // the raid reward computed from that count.
            if (card->num_observe > 1)
                Locked(Text("Surveillance Complete"), Text("No additional intel can be collected."));
            OptionTitle("Observe");
            Flavour("Start surveillance of the traffickers to prepare a later raid.");
            Flavour("Allow trafficking to continue.");
            if (!outcome) return;
            global().rebel_max_strength_local += 0.1f;
            ResultNeutral(DecisionOutcomeTitle("Surveillance of traffickers begins"),
                DecisionOutcomeDescription("The trafficking goes on and grows. The security services will report "
                                           "further breaches."));
        });
    }
    return std::nullopt;
}

// The two trials pull in opposite directions: corruption ruins a fair one and secures a rigged
// one, while extradition avoids the verdict roll for a fixed loss of support. The card needs at
// least two fields and stability below 0.65.
std::optional<bool> OpiumDecisions::opium_kingpin()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && region.opium_num_fields > 1 && region.stability_perc < 0.65f
            && Utils::Chance(0.004f) && NarrativeDraw();
    }
    if (present_decision) {
        DecisionTitle("Drug Kingpin captured");
        DecisionDescription(
            "A drug kingpin is held at {operation_s} HQ. With a long record of bribing officials he may "
            "yet escape his sentence. How should {operation} proceed?");
        DecisionIcon("drugs");
        AddOption("fair_trial", [this](bool outcome) {
            WorldSimulation& region = global();
            // Corruption counts double, and stability is lifted by 0.2 so that an unstable region
            // keeps some chance. Corruption of 0.1 with stability of 0.5 gives 0.8 * 0.7 = 0.56;
            // at a corruption of 0.5 the first factor is zero and conviction is out of reach.
            const float p = (1.0f - 2.0f * region.corruption_max) * (region.stability_perc + 0.2f);
            OptionTitle("Fair Trial");
            Flavour("Follow every procedure to the letter of the law.");
            Flavour("{0} Successful Trial.", { default_chance(p) });
            if (!outcome) return;
            if (!Utils::Chance(p)) {
                // Passing true is right here because the early return has already handled the
                // description. The verdict's consequences are thus applied without being announced
                // beforehand; the player sees only the odds.
                GlobalSupportFall(true, support_fall_medium);
                region.opium_field_spawn_delay_mod *= 0.95f;
                ResultBad(DecisionOutcomeTitle("Kingpin Released"),
                    DecisionOutcomeDescription(
                        "High corruption and witness tampering prevented the kingpin's conviction."));
            } else {
                GlobalSupportBoost(true, support_medium);
                GiveReputation(true, 2);
                ResultGood(DecisionOutcomeTitle("Trial Successful"),
                    Text("The kingpin was found guilty.") + "\n" + Text("Gain {0} Reputation.", { std::to_string(2) }));
            }
        });
        AddOption("show_trial", [this](bool outcome) {
            WorldSimulation& region = global();
            // Must be computed before GainCorruption below, so that the bribe paid for this trial
            // cannot improve its own odds. With stability at 0.5, corruption of 0.1 gives about
            // 0.14 and 0.2 gives about 0.53, against 0.56 and 0.42 for the fair trial. However
            // corrupt the region, the chance stops at 0.83.
            const float p
                = std::min(6.0f * std::pow(region.corruption_max, 1.4f) - 0.2f * region.stability_perc, 0.83f);
            OptionTitle("Show Trial");
            Flavour("Bribe the judges to make sure of a conviction.");
            GainCorruption(outcome, corruption_vhigh);
            universal_justice_check(outcome, 0.65f, support_fall_medium);
            Flavour("{0} Successful Trial.", { default_chance(p) });
            if (outcome) {
                if (Utils::Chance(p)) {
                    GlobalSupportBoost(true, support_medium);
                    GiveReputation(true, 2);
                    ResultGood(DecisionOutcomeTitle("Trial Successful"),
                        DecisionOutcomeDescription("The kingpin was found guilty."));
                } else {
                    GlobalSupportFall(true, support_fall_high);
                    // Fields return sooner than after a failed fair trial, which uses 0.95, so the
                    // exposed bribery costs more on both counts: support and spawn delay.
                    region.opium_field_spawn_delay_mod *= 0.92f;
                    ResultBad(DecisionOutcomeTitle("Trial Collapses"),
                        DecisionOutcomeDescription("Reporters exposed the bribery and the kingpin walks free."));
                }
            }
            // Placed outside the verdict branches, so the bonus does not depend on how the trial
            // ended. After a collapsed trial the two factors nearly cancel: 0.92 * 1.09 is about
            // 1.003.
            PartnerBonus(outcome, Partner::TankCommander(),
                Text("The kingpin was ‘accidentally’ run over by a tank.\nOpium Production decreased."), [this] {
                    global().opium_field_spawn_delay_mod *= 1.09f;
                    world.Achievements().Unlock(Achievement::tragic_accident());
                });
        });
        AddOption("extradition", [this](bool outcome) {
            OptionTitle("Extradition");
            Flavour("Send the kingpin abroad to face a military tribunal.");
            GlobalSupportFall(outcome, support_fall_medium);
            universal_justice_check(outcome, 0.7f, support_fall_medium);
            if (!outcome) return;
            // Reputation is granted only after the choice and is not listed in the description,
            // unlike the support loss and the justice check above, which receive the outcome flag
            // and so run on both calls.
            GiveReputation(true, 2);
            ResultNeutral(DecisionOutcomeTitle("Trial Successful"),
                DecisionOutcomeDescription(
                    "The kingpin was imprisoned.\nGain 2 Reputation.\n{0}.", { support_fall_medium.name }));
        });
    }
    return std::nullopt;
}

// The plainest of the cards: any production at all can trigger it, at 0.4% per test. Its options
// hand nearly all of their effects to shared helpers, which receive the outcome flag and therefore
// have to be called on both kinds of call.
std::optional<bool> OpiumDecisions::opium_addiction_rising()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && region.opium_total_production > 0.0f && Utils::Chance(0.004f) && NarrativeDraw();
    }
    if (present_decision) {
        // A single number needs no struct, but it still has to be shared so that the price quoted
        // and the price charged are the same draw.
        auto cost = std::make_shared<int32_t>(0);
        DecisionTitle("Opium addiction rising");
        DecisionDescription("The growing drug trade is turning many people into addicts, and the public demands "
                            "action. How does {operation} respond?");
        DecisionIcon("drugs");
        *cost = Rand1::Int(6, 7);
        AddOption("action", [this, cost](bool outcome) {
            static constexpr const char* kAction
                = "Open rehabilitation clinics, crack down on dealers and provide treatment for addicts.";
            OptionTitle("Take Action");
            Flavour(kAction);
            AddCost(outcome, *cost);
            GlobalSupportBoost(outcome, support_high);
            if (outcome) ResultGood(DecisionOutcomeTitle("Locals Rehabilitated"), DecisionOutcomeDescription(kAction));
        });
        AddOption("coverup", [this](bool outcome) {
            OptionTitle("Cover Up");
            Flavour("Close the opium dens and arrest the addicts.");
            GainCorruption(outcome, corruption_medium);
            // The helper's return value decides whether the quiet ending is posted, so it must be
            // called on both kinds of call and its answer not replaced by a test of the outcome
            // flag.
            if (cover_up(outcome, 0.65f, 4.0f))
                ResultNeutral(DecisionOutcomeTitle("Addicts Arrested"),
                    DecisionOutcomeDescription("The addicts were quietly moved on, but the problem remains."));
        });
        AddOption("ignore", [this](bool outcome) {
            OptionTitle("Ignore");
            Flavour("Ignore the issue.");
            generic_regional_support_level_fall(outcome, 0.9f, support_fall_high);
            bad_international_pr(outcome, 0.8f, 2.0f);
            if (outcome) ResultNeutral(DecisionOutcomeTitle("Ignored"), DecisionOutcomeDescription("No action taken."));
        });
    }
    return std::nullopt;
}

// Prevention costs money and threats risk driving locals to the insurgents, while ignoring the
// matter gambles on a lasting loss of army strength. The card requires national soldiers to exist
// as well as some opium production.
std::optional<bool> OpiumDecisions::opium_soldier_using_opium()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && region.total_nat_soldiers > 0 && region.opium_total_production > 0.0f
            && Utils::Chance(0.004f) && NarrativeDraw();
    }
    if (present_decision) {
        struct Card {
            int32_t cost = 0;
            float addiction_chance = 0.0f;
        };
        auto card = std::make_shared<Card>();
        DecisionTitle("National Soldiers found using opium");
        DecisionDescription("Opium use in the military units is climbing fast, raising fears of addiction and of a "
                            "loss of combat effectiveness. How should {operation} proceed?");
        DecisionIcon("natsoldiers");
        card->cost = Rand1::Int(4, 5);
        const WorldSimulation& region = global();
        // Instability and production both raise the risk, which is fixed when the card is laid
        // out. Stability of 0.5 with production of 2.0 gives 0.8 - 0.5 + 0.2 = 0.5; high stability
        // can push the value to zero or below, and the roll then has nothing to win on.
        card->addiction_chance = 0.8f - region.stability_perc + 0.1f * region.opium_total_production;
        AddOption("prevent", [this, card](bool outcome) {
            OptionTitle("Prevent");
            Flavour("Place counter-narcotics officials in the military bases.");
            AddCost(outcome, card->cost);
            if (outcome)
                ResultGood(DecisionOutcomeTitle("Opium use drops"),
                    DecisionOutcomeDescription("Opium use amongst the soldiers has reduced."));
        });
        AddOption("threaten", [this](bool outcome) {
            OptionTitle("Threaten");
            Flavour("Announce severe punishment for any soldier caught with opium.");
            generic_locals_join_insurgents(outcome, 0.65f, 2);
            if (outcome)
                ResultGood(DecisionOutcomeTitle("Opium use drops"),
                    DecisionOutcomeDescription("Opium use amongst the soldiers has reduced."));
        });
        AddOption("ignore", [this, card](bool outcome) {
            const bool warlord = world.partner == &Partner::Warlord();
            OptionTitle("Ignore");
            Flavour("No action is taken.");
            // With the warlord as partner the soldiers are given opium deliberately, so addiction
            // is quoted as certain to match the branch below that skips the roll.
            Flavour("{0} Soldiers become addicted.", { default_chance(warlord ? 1.0f : card->addiction_chance) });
            PartnerBonus(outcome, Partner::Warlord(),
                Text("Distribute opium to soldiers as a 'performance bonus'.\nSoldiers take longer to become "
                     "restless."),
                [this] { global().warlord_deployment_time += 22; });
            if (!outcome) return;
            if (!warlord)
                ResultNeutral(DecisionOutcomeTitle("Ignored"), DecisionOutcomeDescription("No action taken."));
            // The warlord test comes first, so addiction follows without a draw. For anyone else
            // the "Ignored" result has already been posted, and a failed gamble adds this bad one
            // after it.
            if (warlord || Utils::Chance(card->addiction_chance)) {
                ResultBad(DecisionOutcomeTitle("Opium Addiction"),
                    DecisionOutcomeDescription("Unchecked opium use has weakened the National Soldiers."));
                // Multiplies the current strength, so repeated addiction compounds: twice leaves
                // 0.85 * 0.85 = 0.7225 of the starting value.
                global().nat_soldier_strength_mult *= 0.85f;
            }
        });
    }
    return std::nullopt;
}

// Offers a sure small blow to the insurgents, a payment with corruption attached, or a gamble on a
// blow three times as large. It requires opium_start and a turn after 200.
std::optional<bool> OpiumDecisions::opium_bank_facilitating_trade()
{
    if (condition_enable) return OnOpiumMap();
    if (condition_global) {
        const WorldSimulation& region = global();
        return region.opium_enabled && region.opium_start && Simulator::gameturn() > 200
            && region.opium_total_production > 0.0f && Utils::Chance(0.004f) && NarrativeDraw();
    }
    if (present_decision) {
        struct Card {
            int32_t cost = 0;
            int32_t billonaire_blackmail_bonus = 0;
        };
        auto card = std::make_shared<Card>();
        DecisionTitle("International Bank facilitating Opium Trade");
        DecisionDescription("Investigators found that Gilt & Thorne International Bank has been laundering the "
                            "Insurgents' money. How does {operation} respond?");
        DecisionIcon("drugs");
        card->cost = Rand1::Int(4, 5);
        if (world.partner == &Partner::Billionaire()) card->billonaire_blackmail_bonus = Rand1::Int(1, 2);
        // Comes second on purpose of order: when both conditions hold, this draw of 2 to 5
        // replaces the partner's 1 to 2 and is not added to it. When neither holds, the bonus
        // stays 0 and the blackmail option passes that on.
        if (global().billionaire_excess_fund_investment) card->billonaire_blackmail_bonus = Rand1::Int(2, 5);
        AddOption("report", [this, card](bool outcome) {
            OptionTitle("Report");
            Flavour("Hand the evidence to the international financial authorities.");
            AddCost(outcome, card->cost);
            Flavour("Decrease Insurgent Capability.");
            PartnerBonus(outcome, Partner::Banker(),
                Text("Persuade authorities that seized funds should be remitted to {operation}.\nGain {0}.",
                    { Locale::Money(5) }),
                [this] { global().dollar_currency += 5.0f; });
            if (!outcome) return;
            global().rebel_max_strength_local -= 1.0f;
            ResultGood(DecisionOutcomeTitle("Reported"),
                DecisionOutcomeDescription(
                    "Evidence handed over to international authorities.\nDecrease Insurgent Capability."));
        });
        AddOption("blackmail", [this, card](bool outcome) {
            OptionTitle("Blackmail");
            Flavour("Threaten to expose the bank unless it makes a large donation.");
            GiveMoney(outcome, 4);
            GainCorruption(outcome, corruption_medium);
            bad_international_pr(outcome, 0.8f, static_cast<float>(Rand1::Int(4, 5)));
            PayBillionaireDividend(outcome, static_cast<float>(card->billonaire_blackmail_bonus));
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Bank blackmailed"),
                    DecisionOutcomeDescription(
                        "Facing exposure, the bank reluctantly donated funds.\nGain {0}.", { Locale::Money(4) }));
        });
        AddOption("infiltrate", [this](bool outcome) {
            // Heavy production hides the money trail: a production of 1.0 gives 0.55, and at 3.2
            // the chance is down to zero. It is read afresh on each call, so the roll uses
            // production as it stands when the option is chosen.
            const float p = 0.8f - 0.25f * global().opium_total_production;
            OptionTitle("Infiltrate");
            Flavour("Follow the money through the financial system to find the Insurgents' other backers and "
                    "accounts.");
            Flavour("Significantly decrease Insurgent Capability.");
            Flavour("{0} Infiltration attempt succeeds.", { default_chance(p) });
            if (!outcome) return;
            // Failure leaves the region's values untouched in this option and only reports the bad
            // result. Success lowers the insurgents' strength by 3.0, against the guaranteed 1.0
            // for reporting the bank.
            if (!Utils::Chance(p)) {
                ResultBad(DecisionOutcomeTitle("Infiltration fails"),
                    DecisionOutcomeDescription("Failed to track the money through the financial system."));
                return;
            }
            ResultGood(DecisionOutcomeTitle("Infiltrated"),
                DecisionOutcomeDescription("Successfully tracked the money through the financial system.\n"
                                           "Significantly decrease Insurgent Capability."));
            global().rebel_max_strength_local -= 3.0f;
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
