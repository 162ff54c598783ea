/*
 * Builds six one-time society cards on women's rights, refugees, prisons and a corrupt judge. Two
 * of the subjects run over a pair of cards: the first fires story triggers and leaves its chosen
 * option on record, and the second waits for a story event and reads that record to lock options
 * or change risks. Option and trigger names are therefore links between methods, not just labels.
 * Costs are rolled when a card is built and shared with its callbacks, which describe an option on
 * any run but make their direct changes only when outcome is true.
 */
#include "game/decisions/SocietyDecisions.h"

#include "game/events/BaseGameEvents.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/progress/Achievement.h"
#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Rand1;

// The six rows carry identical limits, given by position in the order of the comment inside: a
// maxfire of 1, a deadline of 20 and the "narrative" mutex with a speed modifier of 1.5. A new
// card method needs its own row here as well as its declaration.
const MethodTable<SocietyDecisions, VeskoDecisionAttribute>& SocietyDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<SocietyDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(SocietyDecisions, womens_rights_1, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SocietyDecisions, womens_rights_2, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SocietyDecisions, refugee_resettlement_1, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SocietyDecisions, refugee_resettlement_2, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SocietyDecisions, prison_reform, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
        KORVUN_METHOD(SocietyDecisions, corrupt_official, 1, 6, true, 0, 20, false, std::nullopt, "default", true,
            "narrative", 1.5f),
    };
    return table;
}

// Opens the women's rights pair. What is chosen here decides which trigger fires and, through the
// option name, what womens_rights_2 will allow.
std::optional<bool> SocietyDecisions::womens_rights_1()
{
    // At least one zone must be under government control; the rare 0.5% roll is made before the
    // other tests.
    if (condition_global) return Utils::Chance(0.005f) && global().num_zone_gov_control >= 1 && NarrativeDraw();
    if (present_decision) {
        DecisionTitle("Women’s rights laws proposed");
        DecisionDescription("New laws would bring women's rights in {region} closer to international equality "
                            "standards. Will {operation} back them?");
        DecisionIcon("news_interview");
        AddOption("Refuse_reform", [this](bool outcome) {
            OptionTitle("No reform");
            Flavour("Refuse {operation} backing for the reforms.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Reform refused"),
                    DecisionOutcomeDescription("{operation} refused to back the reforms."));
                // The fail trigger belongs to refusal alone; the two reform options fire
                // decision_womens_rights_1 instead.
                FireStoryTrigger("decision_womens_rights_fail");
            }
            bad_international_pr(outcome, 1.0f, 2.0f);
        });
        AddOption("Back gradual reform", [this](bool outcome) {
            OptionTitle("Gradual reform");
            Flavour("Back a slow roll-out of the new laws.");
            Flavour("Increase Support Level in Urban zones.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Gradual reform backed"),
                    DecisionOutcomeDescription("{operation} backed a slow roll-out of the new laws.\nIncreased "
                                               "Support Level in Urban zones."));
                FireStoryTrigger("decision_womens_rights_1");
                global().urban_civilian_terrain_mod += 0.1f;
            }
            // Gradual reform still passes through the international reaction helper, but with a
            // first number of 0.1 where refusal passes 1.0.
            bad_international_pr(outcome, 0.1f, 2.0f);
        });
        // This option name is looked up by womens_rights_2, so renaming it here alone would lock
        // that card's funding option for good.
        AddOption("back_reform", [this](bool outcome) {
            OptionTitle("Full reform");
            Flavour("Instruct officials to implement the new laws rapidly.");
            Flavour("Gain {0} Reputation.", { std::to_string(4) });
            Flavour("Increase Support Level in Urban zones.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Full reform backed"),
                    DecisionOutcomeDescription("Officials were instructed to implement the new laws rapidly.\nGain "
                                               "{0} Reputation.\nIncreased Support Level in Urban zones.",
                        { std::to_string(4) }));
                WorldSimulation& region = global();
                // The 4 is repeated as a literal in the option text and the result text, which
                // must be kept in step with this line.
                region.auth_change_other += 4.0f;
                region.urban_civilian_terrain_mod += 0.1f;
                // Full and gradual reform fire the same trigger, so the story does not tell them
                // apart; the later card does so by asking which option was taken.
                FireStoryTrigger("decision_womens_rights_1");
            }
            generic_conservative_backlash(outcome, 1.0f, 1.0f);
        });
    }
    return std::nullopt;
}

// Answers to what the first card set in motion. It makes no chance roll of its own: the story
// event, one government-held zone and the narrative draw are enough.
std::optional<bool> SocietyDecisions::womens_rights_2()
{
    if (condition_global)
        return StoryEventFired("womens_rights_narrative") && global().num_zone_gov_control >= 1 && NarrativeDraw();
    if (present_decision) {
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Protests against new women's rights laws");
        DecisionDescription("Councillors from some zones are campaigning against the new equality laws. How will "
                            "{operation} respond?");
        DecisionIcon("news_interview");
        AddOption("Roll back new laws", [this](bool outcome) {
            WorldSimulation& region = global();
            // Reputation is the price of this option, so the check is on Reputation and uses the
            // same 4 that is deducted below.
            reputation_funds_check(4);
            OptionTitle("Roll back reforms");
            Flavour("{operation} stops supporting the reforms.");
            Flavour("Lose {0} Reputation.", { std::to_string(4) });
            Flavour("Decrease Support Level in Urban zones.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Support for new laws rolled back"),
                    DecisionOutcomeDescription("{operation} stopped supporting the reforms.\nLose {0} "
                                               "Reputation.\nDecreased Support Level in Urban zones.",
                        { std::to_string(4) }));
                region.auth_change_other -= 4.0f;
                region.urban_civilian_terrain_mod -= 0.1f;
            }
            // A count above zero means the earlier card was answered with full reform. Going back
            // on that passes 2.0 to the international reaction, against 0.5 after a weaker
            // commitment.
            const bool fullyBacked = DecisionOption("womens_rights_1", "back_reform") > 0;
            bad_international_pr(outcome, fullyBacked ? 2.0f : 0.5f, 3.0f);
            const bool policed
                = IsInitiativeApplied("local_militia") || IsInitiativeApplied("local_police_recruitment");
            // Either of the two policing initiatives is enough to halve the risk, from 0.6 to 0.3;
            // having both brings no further cut.
            const float p = policed ? 0.3f : 0.6f;
            Flavour("{0} Hate crime rise.", { default_chance(p) });
            // The roll is made only when the choice is carried out. On other runs the player just
            // reads the odds in the line above.
            if (outcome && Utils::Chance(p)) {
                ResultBad(DecisionOutcomeTitle("Crime rate rises"),
                    DecisionOutcomeDescription("Emboldened anti-equality protesters are targeting progressive "
                                               "women.\nDecrease Support Level, especially in Urban zones."));
                region.gov_perception_max -= 2.0f;
                // This comes on top of the cut already made for rolling back, so a crime rise
                // brings the urban modifier down by 0.2 in total.
                region.urban_civilian_terrain_mod -= 0.1f;
            }
        });
        AddOption(&Achievement::basic_right(), "Negotiate funding", [this, randomRange](bool outcome) {
            // Prices lie around 4: an offset of -1 gives 3 and an offset of 0 gives 4.
            const int32_t c = *randomRange + 4;
            dollar_funds_check(c);
            // The test is the reverse of the one in the roll-back option: fewer than one
            // full-reform answer locks this choice, which includes the case where only gradual
            // reform was backed.
            if (DecisionOption("womens_rights_1", "back_reform") < 1)
                Locked(Text("Not available"),
                    Text("This choice can only be selected if you have fully backed women's rights reforms in the "
                         "past."));
            OptionTitle("Engage critics");
            Flavour("Use engagement and education to convince the critics.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Critics won over"),
                    DecisionOutcomeDescription("Engagement and education convinced the critics."));
                global().dollar_currency -= static_cast<float>(c);
            }
            corruption_increase(outcome, corruption_low, 0.5f);
        });
        AddOption("Reject concerns", [this](bool outcome) {
            OptionTitle("Reject Concerns");
            Flavour("Continue to enforce the new laws.");
            Flavour("Decrease Support Level, especially in Remote and Rural areas.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Concerns rejected"),
                    DecisionOutcomeDescription("{operation} continued to enforce the new laws.\nDecreased Support "
                                               "Level, especially in Remote and Rural areas."));
                WorldSimulation& region = global();
                // Hostile perception rises across the region, while the terrain cuts fall on Rural
                // and Remote zones only; the urban modifier is left alone.
                region.hostile_perception_max += 1.0f;
                region.rural_civilian_terrain_mod -= 0.1f;
                region.remote_civilian_terrain_mod -= 0.1f;
            }
            // Runs on either outcome value, since the helper takes the flag itself.
            generic_locals_join_insurgents(outcome, 1.0f, 3);
        });
    }
    return std::nullopt;
}

// Opens the refugee pair. Its option names are read later by refugee_resettlement_2, where refusal
// closes one way out and full funding opens another.
std::optional<bool> SocietyDecisions::refugee_resettlement_1()
{
    if (condition_global) {
        const WorldSimulation& region = global();
        // Some progress must have been made first: a government-held zone and an average stability
        // progress strictly above 0.05.
        return Utils::Chance(0.005f) && region.num_zone_gov_control >= 1
            && region.average_zone_stability_progress > 0.05f && NarrativeDraw();
    }
    if (present_decision) {
        // One offset serves both paid options, so full support costs 3 more than limited help
        // whatever is drawn. An offset of -1 gives 4 and 7; an offset of 0 gives 5 and 8.
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Refugee crisis predicted");
        DecisionDescription("More and more people are being displaced by the conflict. How will {operation} "
                            "respond?");
        DecisionIcon("news_onsite");
        // The later card looks for this name and locks its pay-off option when it finds it.
        AddOption("decline_support", [this](bool outcome) {
            OptionTitle("Reject refugees");
            Flavour("Refuse to take refugees into the region and offer no assistance.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Refugees refused"),
                    DecisionOutcomeDescription(
                        "{operation} refused to take refugees into the region and offered no assistance."));
                // Refusal sets off the failure branch of the story, in place of the trigger shared
                // by the two funding options.
                FireStoryTrigger("decision_refugee_resettlement_fail");
            }
            bad_international_pr(outcome, 1.0f, 4.0f);
        });
        AddOption("Provide limited refugee help", [this, randomRange](bool outcome) {
            const int32_t c = *randomRange + 5;
            dollar_funds_check(c);
            OptionTitle("Limited preparation");
            Flavour("Provide a small amount of funding to re-house a limited number of refugees.");
            Flavour("Gain {0} Reputation.", { std::to_string(1) });
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Limited preparations made"),
                    DecisionOutcomeDescription("A small amount of funding was provided to re-house a limited "
                                               "number of refugees.\nGain {0} Reputation.",
                        { std::to_string(1) }));
                FireStoryTrigger("decision_refugee_resettlement_1");
                WorldSimulation& region = global();
                region.auth_change_other += 1.0f;
                region.dollar_currency -= static_cast<float>(c);
            }
            // The corruption risk goes with the size of the programme: low with 0.5 here, medium
            // with 0.7 for full support.
            corruption_increase(outcome, corruption_low, 0.5f);
        });
        // Only this name unlocks the land offer in the second card. Limited help fires the same
        // story trigger but does not count there.
        AddOption("full_support", [this, randomRange](bool outcome) {
            const int32_t c = *randomRange + 8;
            dollar_funds_check(c);
            OptionTitle("Prepare land");
            Flavour("Fund new refugee communities through farmland transitions, vocational training and markets.");
            Flavour("Gain {0} Reputation.", { std::to_string(2) });
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Land being prepared"),
                    DecisionOutcomeDescription("New refugee communities were funded through farmland transitions, "
                                               "vocational training and markets.\nGain {0} Reputation.",
                        { std::to_string(2) }));
                WorldSimulation& region = global();
                region.auth_change_other += 2.0f;
                region.dollar_currency -= static_cast<float>(c);
                FireStoryTrigger("decision_refugee_resettlement_1");
            }
            corruption_increase(outcome, corruption_medium, 0.7f);
        });
    }
    return std::nullopt;
}

// The second refugee card needs a story event and a fitting zone, then reads back the first card's
// answer to settle which options are open.
std::optional<bool> SocietyDecisions::refugee_resettlement_2()
{
    if (condition_global) {
        // Two routes lead here. After the normal story event the game must have reached turn 3,
        // whereas the failure event opens the card at any turn; the brackets keep the turn limit
        // on the first route only.
        const bool storyMovedOn = (Simulator::gameturn() >= 3 && StoryEventFired("refugee_resettlement_narrative"))
            || StoryEventFired("refugee_resettlement_failstate");
        return storyMovedOn && Utils::Chance(0.03f) && NarrativeDraw();
    }
    if (condition_local) {
        const ZoneSimulate& here = local();
        // The camp is placed in a Rural zone with no rebels in it or next to it, and away from any
        // active or picked eruption zone.
        return zone->core_zone_type == CoreZoneType::Rural && here.rebel_rebel + here.neighbours_with_rebels <= 0
            && !here.eruption_zone_active && !here.eruption_zone_picked;
    }
    if (present_decision) {
        // Shared by the two paid options, which add different bases to it: with -1 the pay-off
        // costs 7 and the land offer 2, with 0 they cost 8 and 3.
        const auto randomRange = std::make_shared<int32_t>(Rand1::Int(-1, 1));
        DecisionTitle("Refugee crisis reaches breaking point");
        DecisionDescription("The war keeps displacing people, and tensions at a refugee camp in {zone} have "
                            "reached a critical point.");
        DecisionIcon("news_onsite");
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do nothing");
            Flavour("Claim that {operation} can do nothing to help.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("Nothing done"),
                    DecisionOutcomeDescription("{operation} claimed it could do nothing to help."));
            bad_international_pr(outcome, 1.0f, 5.0f);
            ZoneSimulate& camp = local();
            // Good security lowers the risk but does not remove it: a level of 0.7 leaves 0.3, and
            // 0.95 is held at the floor of 0.1.
            float p = std::max(0.1f, 1.0f - camp.security_level_max);
            // A single soldier halves the risk and more bring no further cut, so 0.3 becomes 0.15.
            // Halving comes after the floor, which lets the risk go down to 0.05.
            if (camp.num_soldiers() >= 1) p *= 0.5f;
            if (p <= 0.0f) return;
            Flavour("{0} Violent clashes.", { default_chance(p) });
            // The odds are shown on every run, but the dice are thrown only once the choice is
            // made.
            if (!outcome || !Utils::Chance(p)) return;
            ResultBad(DecisionOutcomeTitle("Violent clashes"),
                DecisionOutcomeDescription("Fighting broke out around the camps and the locals blame "
                                           "{operation}.\nLose 3 Reputation.\nSignificantly increase hostile "
                                           "population."));
            // The hostile shift has a fixed part besides the share, so it is felt in an almost
            // empty zone as well: 100 neutral supporters give 4 + 1 = 5. The government side loses
            // 5% of its supporters in the next line, 2 out of 40.
            camp.n2r += 0.04f * camp.neutral_supporter + 1.0f;
            camp.n2g -= 0.05f * camp.gov_supporter;
            // The result text above names this loss of 3 in plain words, so both need changing
            // together.
            global().auth_change_other -= 3.0f;
        });
        AddOption("pay_off", [this, randomRange](bool outcome) {
            // Refusing the refugees on the first card closes this option. If that card was
            // answered in another way, the option stays open.
            if (DecisionOption("refugee_resettlement_1", "decline_support") > 0)
                Locked(Text("Not available"),
                    Text("This option can't be selected as you did not develop a refugee policy previously."));
            const int32_t c = *randomRange + 8;
            dollar_funds_check(c);
            OptionTitle("Pay off");
            Flavour("Pay a neighbouring region to take in the refugees instead.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Paid off"),
                    DecisionOutcomeDescription("A neighbouring region was paid to take in the refugees instead."));
                global().dollar_currency -= static_cast<float>(c);
            }
            // The overrun helper gets the agreed price and the region's corruption ceiling, so it
            // works from the same c that was just charged.
            cost_overrun(outcome, c, global().corruption_max, 0.5f);
        });
        AddOption(&Achievement::welcome_home(), "offer_land", [this, randomRange](bool outcome) {
            // Full support on the first card is required, and the lower base price of 3 below goes
            // with having paid for it then.
            if (DecisionOption("refugee_resettlement_1", "full_support") < 1)
                Locked(Text("Not available"),
                    Text("This option can only be selected if you have adequately financed refugee resettlement "
                         "in the past."));
            const int32_t c = *randomRange + 3;
            dollar_funds_check(c);
            OptionTitle("Give land");
            Flavour("Improve {operation_s} existing refugee aid and fast-track the settlement of those most at "
                    "risk.");
            Flavour("Gain {0} Reputation.", { std::to_string(4) });
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Land given"),
                    DecisionOutcomeDescription("{operation_s} existing refugee aid was improved and the settlement "
                                               "of those most at risk fast-tracked.\nGain {0} Reputation.",
                        { std::to_string(4) }));
                WorldSimulation& region = global();
                region.dollar_currency -= static_cast<float>(c);
                // The gain of 4 is written as a literal in the option and result texts too.
                region.auth_change_other += 4.0f;
            }
            // The zone that takes in the settlers has its own reaction, so this helper works on
            // local support and not on the region's.
            generic_local_support_level_fall(outcome, 0.8f, loc_support_fall_medium);
        });
    }
    return std::nullopt;
}

// Stands alone, with no story event before it and no trigger fired by its options. Full and
// limited reform are priced from one roll, while refusal costs no money.
std::optional<bool> SocietyDecisions::prison_reform()
{
    if (condition_global) return Utils::Chance(0.005f) && global().num_zone_gov_control >= 1 && NarrativeDraw();
    if (present_decision) {
        // Holds the rolled gain and cost of one card. The struct is local to this method because
        // no other card uses the pair.
        struct Card {
            int32_t reputation_gain = 0;
            int32_t dollar_cost = 0;
        };
        // Two callbacks share ownership of these numbers, which keeps them alive and unchanged
        // after the method returns.
        auto card = std::make_shared<Card>();
        card->reputation_gain = Rand1::Int(2, 4);
        card->dollar_cost = Rand1::Int(6, 9);
        DecisionTitle("Prison reforms considered");
        DecisionDescription("A review finds the prisons of {region} far below international standards and proposes "
                            "new policies on the care of prisoners and on judicial processes.");
        DecisionIcon("news");
        AddOption("back_reform", [this, card](bool outcome) {
            dollar_funds_check(card->dollar_cost);
            OptionTitle("Full reform");
            Flavour("Implement all of the recommendations at once.");
            Flavour("Gain {0} Reputation.", { std::to_string(card->reputation_gain) });
            Flavour("Costs ${0}.", { std::to_string(card->dollar_cost) });
            // All that follows is effect, so the callback stops here when it is only describing
            // the option.
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Full reform backed"),
                DecisionOutcomeDescription("All of the recommendations were implemented at once.\nGain {0} "
                                           "Reputation.",
                    { std::to_string(card->reputation_gain) }));
            WorldSimulation& region = global();
            // Adds the very number shown in the option text, turned into a float because the
            // region's totals are kept that way.
            region.auth_change_other += static_cast<float>(card->reputation_gain);
            region.dollar_currency -= static_cast<float>(card->dollar_cost);
        });
        AddOption("Refuse to back reform", [this](bool outcome) {
            OptionTitle("No reform");
            Flavour("Reject the proposals and keep the prison system unchanged.");
            if (outcome)
                ResultNeutral(DecisionOutcomeTitle("No reform"),
                    DecisionOutcomeDescription("The proposals were rejected and the prison system is unchanged."));
            bad_international_pr(outcome, 0.8f, 4.0f);
        });
        AddOption("Back gradual reform", [this, card](bool outcome) {
            // Limited reform costs two fifths of the rolled price, rounded down: a full cost of 6
            // gives 2.4 and so 2, and 8 gives 3.2 and so 3. Unlike full reform, it brings no
            // Reputation.
            const auto c = static_cast<int32_t>(std::floor(0.4f * static_cast<float>(card->dollar_cost)));
            dollar_funds_check(c);
            OptionTitle("Limited reform");
            Flavour("Roll out the most important recommendations slowly and ignore the rest.");
            Flavour("Costs ${0}.", { std::to_string(c) });
            if (!outcome) return;
            ResultNeutral(DecisionOutcomeTitle("Gradual reform backed"),
                DecisionOutcomeDescription("The most important recommendations are being rolled out slowly and "
                                           "the rest ignored."));
            global().dollar_currency -= static_cast<float>(c);
        });
    }
    return std::nullopt;
}

// The rarest card of the six, with a 0.1% roll and no demand on the state of the region. Its three
// options trade public support, Reputation and money against corruption.
std::optional<bool> SocietyDecisions::corrupt_official()
{
    if (condition_global) return Utils::Chance(0.001f) && NarrativeDraw();
    if (present_decision) {
        DecisionTitle("Judge at centre of corruption scandal");
        DecisionDescription("A newspaper has evidence that a prominent judge takes large bribes to throw rulings. "
                            "What will {operation} do?");
        DecisionIcon("corruption");
        AddOption("fire_them", [this](bool outcome) {
            WorldSimulation& region = global();
            OptionTitle("Arrest Them");
            Flavour("Hold the judge to account and remove them from office.");
            Flavour("Decrease Corruption Risk.");
            Flavour("Increase Support Level.");
            if (outcome) {
                ResultNeutral(DecisionOutcomeTitle("Arrested them"),
                    DecisionOutcomeDescription("The judge was held to account and removed from office.\nDecreased "
                                               "Corruption Risk.\nIncreased Support Level."));
                // Only the corruption ceiling is lowered here, by a tenth; the present level is
                // not touched by this line.
                region.corruption_max *= 0.9f;
                region.gov_perception_max += 3.0f;
            }
            // Wide government support makes a replacement easier to find: support of 0.5 leaves a
            // risk of 0.25, and from 0.75 upwards there is none.
            const float p = 0.75f - region.gov_supporter_perc;
            // Without a risk the callback ends here, so no warning with a zero or negative chance
            // is shown. The arrest's own effects have been applied by then.
            if (p <= 0.0f) return;
            Flavour("{0} No qualified replacement", { default_chance(p) });
            if (!outcome || !Utils::Chance(p)) return;
            ResultBad(DecisionOutcomeTitle("No qualified replacement found"),
                DecisionOutcomeDescription("No competent replacement judge could be found.\nLose 5 Reputation."));
            // Matches the loss of 5 named in the result text. It comes on top of the arrest, whose
            // gain in support is kept.
            region.auth_change_other -= 5.0f;
        });
        AddOption("do_nothing", [this](bool outcome) {
            OptionTitle("Do Nothing");
            Flavour("Ignore the judge's behaviour: no one is perfect.");
            Flavour("Decrease Support Level.");
            if (outcome) {
                ResultBad(DecisionOutcomeTitle("Do Nothing"),
                    DecisionOutcomeDescription("The judge's behaviour was ignored: no one is perfect.\nDecreased "
                                               "Support Level."));
                WorldSimulation& region = global();
                // Public opinion moves on both sides: the government's limit drops by 2 as the
                // hostile one rises by 2.
                region.gov_perception_max -= 2.0f;
                region.hostile_perception_max += 2.0f;
            }
            universal_justice_check(outcome, 1.0f, support_fall_high);
        });
        AddOption("cover_up", [this](bool outcome) {
            // The price is a fixed 5 with no roll, written out separately in this check, in the
            // option text and in the charge, so a new price has to be set in all three.
            dollar_funds_check(5);
            OptionTitle("Cover up");
            Flavour("Cover up the findings.");
            Flavour("Costs ${0}.", { std::to_string(5) });
            if (outcome) {
                ResultNeutral(
                    DecisionOutcomeTitle("Covered up"), DecisionOutcomeDescription("Covered up the findings."));
                global().dollar_currency -= 5.0f;
            }
            // A cover-up can backfire in two ways, abroad and through corruption. Both helpers run
            // whichever value outcome has, after the payment has been made if the option was
            // chosen.
            bad_international_pr(outcome, 0.5f, 5.0f);
            corruption_increase(outcome, corruption_medium, 0.8f);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
